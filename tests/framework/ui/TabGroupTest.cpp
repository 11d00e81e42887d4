/*
 * Checks how a tab group switches between tabs and how a tab content runs its opening and closing
 * hooks. Tests build objects under a stepping engine, start a switch by a button press or a direct
 * call, advance frames, and then look at visibility and at a shared log of hook calls. Log entries
 * also carry whether the content object was active at that moment, so order and visibility are
 * checked together. A waiting switch moves on as frames are stepped, so its outcome is read after
 * stepping. A parameterised part opens a lone content with different data providers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/ui/tab/UITabGroup.h"
#include "platform/async/Awaitables.h"
#include "platform/async/CancellationToken.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/control/Button.h"

namespace kiv {
namespace {

using Log = std::vector<std::string>;

/// A content that writes every hook into a shared log. Its asynchronous provider and
/// its open-animation hook can be held for a number of frames.
class RecordingContent : public UITabContentBaseT<int> {
 public:
  // Borrowed pointer that must be set before the first hook runs, because Write dereferences it
  // without a check. The log has to outlive the last hook.
  Log* log = nullptr;
  std::string name;
  int animationFrames = 0;          // frames the open-animation hook waits (honouring the token)
  bool animationIgnoresToken = false;
  int providerFrames = 0;           // frames the async provider waits
  bool providerIgnoresToken = false;

  // Builds entries such as "B:openAnim+": the content name, the hook, then "+" if the object
  // itself is active or "-" if it is not. The suffix lets tests see whether a hook ran before or
  // after the content was shown.
  void Write(const std::string& what) { log->push_back(name + ":" + what + (gameObject().activeSelf() ? "+" : "-")); }

 protected:
  void OnOpenSync() override {
    Write("openSync");
    UITabContentBaseT<int>::OnOpenSync();
  }
  void OnOpenAnimationSync() override { Write("openAnimSync"); }
  void OnCloseSync() override { Write("closeSync"); }
  void OnCloseAnimationSync() override { Write("closeAnimSync"); }
  plat::Task<> OnPreOpenAsync(plat::CancellationToken token) override {
    Write("preOpen");
    plat::Task<> base = UITabContentBaseT<int>::OnPreOpenAsync(token);
    co_await base;
  }
  plat::Task<> OnOpenAnimationAsync(plat::CancellationToken token) override {
    Write("openAnim");
    if (animationFrames > 0) {
      // Named: gcc 12 destroys an awaited temporary twice when it throws.
      auto wait = plat::DelayFrame(animationFrames, animationIgnoresToken ? plat::CancellationToken{} : token);
      co_await wait;
    }
    plat::Task<> base = UITabContentBaseT<int>::OnOpenAnimationAsync(token);
    co_await base;
  }
  plat::Task<> OnPostOpenAsync(plat::CancellationToken token) override {
    Write("postOpen");
    plat::Task<> base = UITabContentBaseT<int>::OnPostOpenAsync(token);
    co_await base;
  }
  // The exception arrives as a pointer, which must not be null, and is rethrown here to reach its
  // text. Something not derived from std::exception would escape this hook.
  void OnDataLoadFailed(std::exception_ptr e) override {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      Write(std::string("failed(") + ex.what() + ")");
    }
  }
  void OnDataPreparedSync(int data) override { Write("dataSync(" + std::to_string(data) + ")"); }
  plat::Task<> OnDataPreparedAsync(int data, plat::CancellationToken token) override {
    Write("dataAsync(" + std::to_string(data) + ")");
    plat::Task<> base = UITabContentBaseT<int>::OnDataPreparedAsync(data, token);
    co_await base;
  }

 public:
  // The lambda is a plain function that returns the task of the static coroutine Provide. Its
  // captures are passed as parameters and so copied into the coroutine frame, which means that a
  // suspended provider does not depend on the lambda object staying alive.
  void UseAsyncProvider(int value, bool fail = false) {
    SetDataProviderAsync([this, value, fail](plat::CancellationToken token) -> plat::Task<int> {
      return Provide(this, value, fail, token);
    });
  }

 private:
  static plat::Task<int> Provide(RecordingContent* self, int value, bool fail, plat::CancellationToken token) {
    // Read when the provider runs, not when it is registered, so a test can set providerFrames
    // after Build has already called UseAsyncProvider.
    if (self->providerFrames > 0) {
      auto wait = plat::DelayFrame(self->providerFrames, self->providerIgnoresToken ? plat::CancellationToken{} : token);
      co_await wait;
    }
    if (fail) throw std::runtime_error("async provider");
    co_return value;
  }
};

// Handles to one tab's objects. content stays null for a tab built without content, so Shown must
// not be called for such a tab.
struct TabParts {
  std::shared_ptr<UITab> tab;
  std::shared_ptr<plat::Button> button;
  std::shared_ptr<plat::GameObject> selected;
  std::shared_ptr<plat::GameObject> deselected;
  std::shared_ptr<RecordingContent> content;
};

class TabGroupTest : public ::testing::Test {
 protected:
  /// A group of `count` tabs named A, B, C...; tabs listed in `withoutContent` have none.
  void Build(int count, const std::vector<int>& withoutContent = {}) {
    root = plat::GameObject::CreateUI("Screen");
    // The root stays inactive while the tree is assembled and is activated last, so by then the
    // tab list, the default tab, the buttons and the contents are already in place.
    root->SetActive(false);
    group = root->AddComponent<UITabGroup>();
    std::vector<std::shared_ptr<UITab>> list;
    for (int i = 0; i < count; ++i) {
      const std::string name(1, static_cast<char>('A' + i));
      TabParts parts;
      auto tabObject = plat::GameObject::CreateUI("Tab" + name, root.get());
      parts.button = tabObject->AddComponent<plat::Button>();
      // Starts switched off so that the first test can tell that setting up the group turned it
      // on.
      parts.button->set_interactable(false);
      parts.tab = tabObject->AddComponent<UITab>();
      parts.selected = plat::GameObject::CreateUI("On", tabObject.get());
      parts.deselected = plat::GameObject::CreateUI("Off", tabObject.get());
      parts.tab->set_button(parts.button);
      parts.tab->set_selectedVisualObject(parts.selected);
      parts.tab->set_deselectedVisualObject(parts.deselected);
      if (std::find(withoutContent.begin(), withoutContent.end(), i) == withoutContent.end()) {
        auto contentObject = plat::GameObject::CreateUI("Content" + name, root.get());
        parts.content = contentObject->AddComponent<RecordingContent>();
        parts.content->log = &log;
        parts.content->name = name;
        // The two providers return different numbers, so a logged value tells which one was used.
        // Tab C (i = 2) gives 12 from the synchronous provider and 22 from the asynchronous one.
        parts.content->SetDataProvider([i] { return 10 + i; });
        parts.content->UseAsyncProvider(20 + i);
        parts.tab->set_uiTabContent(parts.content);
      }
      tabs.push_back(parts);
      list.push_back(parts.tab);
    }
    group->set_uiTabs(list);
    group->set_defaultUITab(list.front());
    root->SetActive(true);
  }

  // Ten frames exceed the longest hold used with this fixture, which is 5 frames. Nothing here
  // checks that a task has ended, so a test that needs this asserts it itself.
  void Settle(int frames = 10) { engine.StepFrames(frames); }

  [[nodiscard]] bool Shown(int i) const { return tabs[i].content->gameObject().activeSelf(); }
  [[nodiscard]] bool LooksSelected(int i) const {
    return tabs[i].selected->activeSelf() && !tabs[i].deselected->activeSelf();
  }
  [[nodiscard]] bool LooksDeselected(int i) const {
    return !tabs[i].selected->activeSelf() && tabs[i].deselected->activeSelf();
  }
  // rfind with start position 0 can match at the front of the entry alone, which makes this a
  // prefix test. "B:close" picks up both "B:closeSync+" and "B:closeAnimSync+", in log order.
  [[nodiscard]] Log Entries(const std::string& prefix) const {
    Log out;
    for (const auto& e : log) {
      if (e.rfind(prefix, 0) == 0) out.push_back(e);
    }
    return out;
  }

  plat::Engine engine;
  Log log;
  std::shared_ptr<plat::GameObject> root;
  std::shared_ptr<UITabGroup> group;
  std::vector<TabParts> tabs;
};

TEST_F(TabGroupTest, CreationWiresButtonsAndInitializeSelectsTheDefault) {
  Build(3);
  for (const auto& t : tabs) EXPECT_TRUE(t.button->interactable());
  group->Initialize();
  Settle();
  EXPECT_EQ(group->CurrentSelectedUITab(), tabs[0].tab);
  EXPECT_TRUE(LooksSelected(0));
  EXPECT_TRUE(LooksDeselected(1));
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(Shown(1));
  EXPECT_FALSE(Shown(2));
  // The async path was used: the async provider's value reached the async hook.
  EXPECT_EQ(Entries("A:dataAsync"), Log{"A:dataAsync(20)-"});
}

TEST_F(TabGroupTest, ClickOnIdleTabHidesOldContentAtOnceAndOpensTheNewInOrder) {
  Build(3);
  group->Initialize();
  Settle();
  log.clear();
  ASSERT_TRUE(tabs[1].button->Press());
  Settle();
  EXPECT_EQ(group->CurrentSelectedUITab(), tabs[1].tab);
  EXPECT_TRUE(LooksDeselected(0));
  EXPECT_TRUE(LooksSelected(1));
  EXPECT_FALSE(Shown(0));
  EXPECT_TRUE(Shown(1));
  EXPECT_TRUE(Entries("A:").empty()) << "no close hooks for the hidden content";
  // Preparing and data loading happen while B is still hidden; the animation and post-open hooks
  // follow once it is shown. The value 21 is 20 + 1 from B's asynchronous provider.
  EXPECT_EQ(Entries("B:"), (Log{"B:preOpen-", "B:dataAsync(21)-", "B:openAnim+", "B:postOpen+"}));
}

TEST_F(TabGroupTest, ClickDuringOpeningSupersedesItQuietly) {
  Build(3);
  group->Initialize();
  Settle();
  tabs[1].content->animationFrames = 5;
  auto opening = group->SelectUITabAsync(1, plat::CancellationToken{});
  engine.StepFrames(2);
  ASSERT_FALSE(opening.IsCompleted());
  ASSERT_TRUE(tabs[2].button->Press());
  Settle();
  ASSERT_TRUE(opening.IsCompleted());
  // Being replaced by a later selection counts as a normal end for the waiting caller. If the
  // caller's own token is cancelled instead, the task reports cancellation, as
  // CancellingTheCallersTokenReachesTheCaller shows.
  EXPECT_TRUE(opening.IsCompletedSuccessfully());
  EXPECT_EQ(group->CurrentSelectedUITab(), tabs[2].tab);
  EXPECT_FALSE(Shown(1));
  EXPECT_TRUE(Shown(2));
  EXPECT_TRUE(LooksDeselected(1));
  EXPECT_TRUE(Entries("B:postOpen").empty());
}

TEST_F(TabGroupTest, SynchronousSwitchCancelsARunningOpening) {
  Build(3);
  group->Initialize();
  Settle();
  log.clear();
  tabs[1].content->animationFrames = 5;
  auto opening = group->SelectUITabAsync(1, plat::CancellationToken{});
  engine.StepFrames(2);
  group->SelectUITabSync(2);
  Settle();
  ASSERT_TRUE(opening.IsCompleted());
  EXPECT_TRUE(opening.IsCompletedSuccessfully());
  EXPECT_FALSE(Shown(0));
  EXPECT_FALSE(Shown(1));
  EXPECT_TRUE(Shown(2));
  EXPECT_TRUE(Entries("B:postOpen").empty());
  // The synchronous switch closes the old content with its hooks and loads synchronously.
  EXPECT_EQ(Entries("B:close"), (Log{"B:closeSync+", "B:closeAnimSync+"}));
  // 12 is C's synchronous value, 10 + 2. Here the data arrives after C is shown, while the
  // asynchronous path delivers it before.
  EXPECT_EQ(Entries("C:"), (Log{"C:openSync+", "C:dataSync(12)+", "C:openAnimSync+"}));
}

TEST_F(TabGroupTest, SupersededProviderThatIgnoresTheTokenNeverShowsItsContent) {
  Build(3);
  group->Initialize();
  Settle();
  tabs[1].content->providerFrames = 4;
  // The provider goes on to deliver its value after 4 frames, although its opening is superseded
  // after 1. Settle runs well past that point, so the late result is really produced and has to be
  // dropped.
  tabs[1].content->providerIgnoresToken = true;
  auto opening = group->SelectUITabAsync(1, plat::CancellationToken{});
  engine.StepFrames(1);
  group->SelectUITabSync(2);
  Settle();
  ASSERT_TRUE(opening.IsCompleted());
  EXPECT_TRUE(opening.IsCompletedSuccessfully());
  EXPECT_FALSE(Shown(1));
  EXPECT_TRUE(Shown(2));
}

TEST_F(TabGroupTest, CancellingTheCallersTokenReachesTheCaller) {
  Build(2);
  group->Initialize();
  Settle();
  tabs[1].content->animationFrames = 5;
  plat::CancellationTokenSource cts;
  auto opening = group->SelectUITabAsync(1, cts.Token());
  engine.StepFrames(2);
  cts.Cancel();
  Settle();
  ASSERT_TRUE(opening.IsCompleted());
  EXPECT_TRUE(opening.IsCanceled());

  plat::CancellationTokenSource cancelled;
  cancelled.Cancel();
  EXPECT_TRUE(group->SelectUITabAsync(0, cancelled.Token()).IsCanceled());
  // The group is already initialized, and a repeated InitializeAsync with a live token ends
  // successfully, so a cancelled token takes precedence over that shortcut.
  EXPECT_TRUE(group->InitializeAsync(cancelled.Token()).IsCanceled());
}

TEST_F(TabGroupTest, ClickOnTheCurrentTabOnlyReportsAReselection) {
  Build(2);
  group->Initialize();
  Settle();
  std::vector<UITab*> reselected;
  group->SetOnUITabReselected([&](UITab& tab) { reselected.push_back(&tab); });
  log.clear();
  ASSERT_TRUE(tabs[0].button->Press());
  Settle();
  EXPECT_EQ(reselected, std::vector<UITab*>{tabs[0].tab.get()});
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(Shown(0));
}

TEST_F(TabGroupTest, InitializationRunsOnceAndOutOfRangeIndexesChangeNothing) {
  Build(3);
  // Three tabs give the valid indexes 0 to 2, so 7 falls back to the default tab A and still
  // counts as the one initialization.
  group->Initialize(7);
  Settle();
  EXPECT_EQ(group->CurrentSelectedUITab(), tabs[0].tab);
  group->Initialize(tabs[2].tab);
  auto again = group->InitializeAsync(2, plat::CancellationToken{});
  Settle();
  EXPECT_TRUE(again.IsCompletedSuccessfully());
  EXPECT_EQ(group->CurrentSelectedUITab(), tabs[0].tab);
  log.clear();
  group->SelectUITabSync(7);
  group->SelectUITabSync(-1);
  auto outOfRange = group->SelectUITabAsync(7, plat::CancellationToken{});
  EXPECT_TRUE(outOfRange.IsCompletedSuccessfully());
  Settle();
  EXPECT_EQ(group->CurrentSelectedUITab(), tabs[0].tab);
  EXPECT_TRUE(log.empty());
}

TEST_F(TabGroupTest, InitializeAsyncAwaitsTheChosenTab) {
  Build(3);
  tabs[1].content->animationFrames = 3;
  auto init = group->InitializeAsync(1, plat::CancellationToken{});
  EXPECT_FALSE(init.IsCompleted());
  EXPECT_TRUE(group->IsInitialized());
  Settle();
  EXPECT_TRUE(init.IsCompletedSuccessfully());
  EXPECT_TRUE(Shown(1));
  EXPECT_FALSE(Shown(0));
  // A's content was still active when B was chosen, so it is closed through the synchronous hooks
  // even though the call is asynchronous. The exact match also shows that A is not opened first.
  EXPECT_EQ(Entries("A:"), (Log{"A:closeSync+", "A:closeAnimSync+"}));
}

TEST_F(TabGroupTest, TabWithoutContentSwitchesOnlyItsLooks) {
  Build(2, {1});
  group->Initialize();
  Settle();
  group->SelectUITabSync(1);
  EXPECT_TRUE(LooksSelected(1));
  EXPECT_TRUE(LooksDeselected(0));
  EXPECT_FALSE(Shown(0));
  auto back = group->SelectUITabAsync(0, plat::CancellationToken{});
  Settle();
  EXPECT_TRUE(back.IsCompletedSuccessfully());
  EXPECT_TRUE(LooksSelected(0));
  EXPECT_TRUE(LooksDeselected(1));
}

TEST_F(TabGroupTest, DestroyingTheGroupUnhooksTabsAndEndsItsTransition) {
  Build(2);
  group->Initialize();
  Settle();
  tabs[1].content->animationFrames = 5;
  ASSERT_TRUE(tabs[1].button->Press());
  engine.StepFrames(1);
  // Destroys the component while B's animation is held. The fixture's shared_ptr still keeps the
  // C++ object, so this covers destruction in the engine's sense rather than release of memory.
  plat::Object::DestroyImmediate(group.get());
  EXPECT_FALSE(tabs[0].tab->OnClicked());
  EXPECT_FALSE(tabs[1].tab->OnClicked());
  Settle();
  EXPECT_TRUE(Entries("B:postOpen").empty());
  EXPECT_TRUE(tabs[0].button->Press()) << "a click after the group is gone is harmless";
}

// ---- data flow of a content --------------------------------------------------------------

enum class Providers { None, Sync, Async, Both, SyncThrows, AsyncThrows };

// expected holds the whole log, compared in order, so a missing, extra or misplaced hook fails the
// case.
struct DataCase {
  const char* name;
  Providers providers;
  bool async;
  Log expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DataCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const DataCase& c, std::ostream* os) { *os << c.name; }

class TabContentDataTest : public ::testing::TestWithParam<DataCase> {
 protected:
  plat::Engine engine;
};

TEST_P(TabContentDataTest, OpensWithItsProviders) {
  const DataCase& c = GetParam();
  Log log;
  auto object = plat::GameObject::CreateUI("Content");
  object->SetActive(false);
  auto content = object->AddComponent<RecordingContent>();
  content->log = &log;
  content->name = "X";
  switch (c.providers) {
    case Providers::None: break;
    case Providers::Sync: content->SetDataProvider([] { return 1; }); break;
    case Providers::Async: content->UseAsyncProvider(2); break;
    case Providers::Both:
      content->SetDataProvider([] { return 1; });
      content->UseAsyncProvider(2);
      break;
    case Providers::SyncThrows:
      content->SetDataProvider([]() -> int { throw std::runtime_error("sync provider"); });
      break;
    case Providers::AsyncThrows: content->UseAsyncProvider(2, true); break;
  }
  if (c.async) {
    auto open = content->OpenAsync(plat::CancellationToken{});
    engine.StepFrames(3);
    ASSERT_TRUE(open.IsCompleted());
    // Holds for the throwing providers as well: a load failure goes to OnDataLoadFailed and the
    // opening carries on to its end.
    EXPECT_TRUE(open.IsCompletedSuccessfully());
  } else {
    content->Open();
  }
  EXPECT_TRUE(object->activeSelf());
  EXPECT_EQ(log, c.expected);
}

// The synchronous rows ignore the asynchronous provider, so with that one alone no data hook runs.
// The asynchronous rows prefer it (value 2 when both are set) and fall back to the synchronous
// provider (value 1). A throwing provider puts a failed entry in place of the data entry, and the
// animation hook still follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, TabContentDataTest,
    ::testing::Values(
        DataCase{"SyncNone", Providers::None, false, {"X:openSync+", "X:openAnimSync+"}},
        DataCase{"SyncSync", Providers::Sync, false, {"X:openSync+", "X:dataSync(1)+", "X:openAnimSync+"}},
        DataCase{"SyncAsyncOnly", Providers::Async, false, {"X:openSync+", "X:openAnimSync+"}},
        DataCase{"SyncBoth", Providers::Both, false, {"X:openSync+", "X:dataSync(1)+", "X:openAnimSync+"}},
        DataCase{"SyncThrows", Providers::SyncThrows, false,
                 {"X:openSync+", "X:failed(sync provider)+", "X:openAnimSync+"}},
        DataCase{"AsyncNone", Providers::None, true, {"X:preOpen-", "X:openAnim+", "X:postOpen+"}},
        DataCase{"AsyncSyncOnly", Providers::Sync, true, {"X:preOpen-", "X:dataAsync(1)-", "X:openAnim+", "X:postOpen+"}},
        DataCase{"AsyncBoth", Providers::Both, true, {"X:preOpen-", "X:dataAsync(2)-", "X:openAnim+", "X:postOpen+"}},
        DataCase{"AsyncSyncThrows", Providers::SyncThrows, true,
                 {"X:preOpen-", "X:failed(sync provider)-", "X:openAnim+", "X:postOpen+"}},
        DataCase{"AsyncThrows", Providers::AsyncThrows, true,
                 {"X:preOpen-", "X:failed(async provider)-", "X:openAnim+", "X:postOpen+"}}),
    [](const ::testing::TestParamInfo<DataCase>& info) { return std::string(info.param.name); });

TEST(TabContentTest, CancelledPreOpenLeavesTheContentHiddenAndFailedCloseLeavesItShown) {
  plat::Engine engine;
  Log log;
  auto object = plat::GameObject::CreateUI("Content");
  object->SetActive(false);
  auto content = object->AddComponent<RecordingContent>();
  content->log = &log;
  content->name = "X";
  content->providerFrames = 3;
  content->UseAsyncProvider(5);
  plat::CancellationTokenSource cts;
  auto open = content->OpenAsync(cts.Token());
  engine.StepFrames(1);
  cts.Cancel();
  engine.StepFrames(5);
  ASSERT_TRUE(open.IsCompleted());
  EXPECT_TRUE(open.IsCanceled());
  EXPECT_FALSE(object->activeSelf());
  for (const auto& entry : log) EXPECT_EQ(entry.find("failed"), std::string::npos) << "cancellation is no data error";

  object->SetActive(true);
  plat::CancellationTokenSource closed;
  closed.Cancel();
  // A token cancelled beforehand stops the close within the call, before the object is hidden. The
  // next close, with a default token, still works.
  auto close = content->CloseAsync(closed.Token());
  EXPECT_TRUE(close.IsCanceled());
  EXPECT_TRUE(object->activeSelf());
  auto done = content->CloseAsync(plat::CancellationToken{});
  engine.StepFrames(1);
  EXPECT_TRUE(done.IsCompletedSuccessfully());
  EXPECT_FALSE(object->activeSelf());
}

}  // namespace
}  // namespace kiv
