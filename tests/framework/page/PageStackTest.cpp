// The page stack: what a push loads, sets up and opens (events, hooks, scenes, view
// controller, added scenes), what a pop closes, tears down, caches or deletes, the
// overlay halves with the click guard and the history, popping everything, and the
// release of a page left by an over-write change.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/async/Awaitables.h"
#include "platform/engine/Component.h"
#include "tests/framework/page/PageTestSupport.h"

namespace kiv::test {
namespace {

// Runs the page changer through pushes, pops and page changes, and compares what it left behind:
// the page stack, the history, the loaded scenes, the children of each layer and two ordered logs.
// Hooks write to HookLog and framework events land in `events`; both keep growing, so a test
// clears them after its setup to judge only the step that follows. Operations return tasks, and a
// test hands them to Run before it checks results. A second fixture further down swaps in its own
// page settings before the changer starts, for cases where scene loading and fade length decide
// the order.
class PageStackTest : public PageFixture {
 protected:
  // Null means either that the page holds no main UI or that its main UI is of another type, since
  // the cast fails quietly. The page itself is dereferenced unchecked, so the name must be one the
  // fixture knows.
  [[nodiscard]] std::shared_ptr<RecordingMainUI> MainUI(const std::string& page) const {
    return std::dynamic_pointer_cast<RecordingMainUI>(Page(page)->MainUI());
  }
  // Matches the whole entry, not a prefix: "Close:A" does not find "Close:A:hide".
  [[nodiscard]] bool Logged(const std::string& entry) const {
    return std::find(HookLog().begin(), HookLog().end(), entry) != HookLog().end();
  }
  // For hooks that must run exactly once, where Logged would also pass on a repeat.
  [[nodiscard]] std::size_t CountLogged(const std::string& entry) const {
    return static_cast<std::size_t>(std::count(HookLog().begin(), HookLog().end(), entry));
  }
  /// Fades the stack operations ran, as "in:Name|Parts" / "out:...".
  void RecordFades() {
    // Both recorders return a finished task, so a recorded fade takes no frames. They capture the
    // fixture and stay installed until replaced or set to null.
    changer->FadeInAction = [this](std::int64_t key, std::vector<std::string> parts, plat::CancellationToken) {
      fades.push_back("in:" + Joined(key, parts));
      return plat::Task<>::CompletedTask();
    };
    changer->FadeOutAction = [this](std::int64_t key, std::vector<std::string> parts, plat::CancellationToken) {
      fades.push_back("out:" + Joined(key, parts));
      return plat::Task<>::CompletedTask();
    };
  }
  // The changer splits a fade text at '#' and passes the hash of the first piece as key:
  // "Color#Black" arrives as {"Color", "Black"} and becomes "Color|Black|". The parts must not be
  // empty, because front() is read first.
  static std::string Joined(std::int64_t key, const std::vector<std::string>& parts) {
    // A key that is not the hash of the first part puts "?" in front, so the comparison in the
    // test fails without a separate check.
    std::string text = key == Kiv::H(parts.front()) ? "" : "?";
    for (const auto& part : parts) text += part + "|";
    return text;
  }

  // In the order the fades were started; tests clear it between steps.
  std::vector<std::string> fades;
};

// Starts from an empty stack, so hooks that name the previous page log nothing after the "<".
TEST_F(PageStackTest, PushBringsTheFirstPageUpWithItsUIsTaskSceneAndController) {
  PushPage("A");

  const auto a = Page("A");
  EXPECT_EQ(Stack(), (std::vector<std::string>{"A"}));
  EXPECT_EQ(changer->CurrentPageName(), "A");
  ASSERT_EQ(changer->PageHistoryStack().size(), 1u);
  EXPECT_EQ(changer->PageHistoryStack().back().PageNameHash, 0);  // nothing was current before
  EXPECT_EQ(changer->PageHistoryStack().back().ChangeKind, PageChanger::PageHistoryChangeKind::Change);
  // The static handle has to be the very one the page holds, so code that only knows the changer
  // can follow the current page's lifetime.
  EXPECT_EQ(PageChanger::PageLifeTimeHandle(), a->PageLifeTimeHandle);
  ASSERT_NE(a->CancellationTokenSource, nullptr);
  EXPECT_FALSE(a->PageToken().IsCancellationRequested());

  // Main UI in the page layer with the page's token; task switched on with it too.
  const auto ui = MainUI("A");
  ASSERT_NE(ui, nullptr);
  EXPECT_TRUE(a->LoadUIHandle.IsValid());
  EXPECT_EQ(LayerChildren("Page"), (std::vector<std::string>{"AMain"}));
  EXPECT_TRUE(ui->PageCancelToken.CanBeCanceled());
  const auto task = a->Task();
  ASSERT_NE(task, nullptr);
  EXPECT_TRUE(task->gameObject().activeSelf());
  EXPECT_TRUE(task->PageCancelToken.CanBeCanceled());
  EXPECT_EQ(changer->CurrentPageMainUI(), ui);

  // The page's own scene, and the controller found on one of its roots.
  EXPECT_EQ(changer->CurrentLoadSceneAddress(), "Scene/SceneA.scene");
  EXPECT_EQ(SceneChanger::SceneAddress(), "Scene/SceneA.scene");
  const auto controller = changer->CurrentPageViewController();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->gameObject().name(), "Deck");
  EXPECT_TRUE(controller->FrameworkEventHandle().IsValid());

  // The header added UI, under its layer.
  EXPECT_EQ(LayerChildren("Header"), (std::vector<std::string>{"UIPageHeader"}));
  EXPECT_NE(changer->GetAddUI(Kiv::H("UIPageHeader")), nullptr);

  // Comparing the full list fixes the order as well as the content: main UI, task and scene are
  // initialized before the page opens, and any extra hook would fail the test too.
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"InitializeMainUI:A<", "InitializeTask:A", "InitializeScene:A<",
                                                 "Open:A", "AfterPageEntry<"}));
  EXPECT_EQ(events, (std::vector<std::string>{"PrePageLoad:A", "PostPageLoad:A", "PreUIPageEntryAnimation:A"}));
}

TEST_F(PageStackTest, AnOrdinaryChangeTearsTheOldPageDownBeforeTheNewOneComesUp) {
  PushPage("A");
  // Taken while A is still up, because the check needs the token A ran with, and the change is
  // expected to cancel it.
  const auto oldToken = Page("A")->PageToken();
  // Held to compare instances later: a header destroyed and loaded again would have the same name
  // but a different pointer.
  const auto header = changer->GetAddUI(Kiv::H("UIPageHeader"));
  HookLog().clear();
  events.clear();

  OutAndIn("B");

  const auto a = Page("A");
  EXPECT_EQ(Stack(), (std::vector<std::string>{"B"}));
  EXPECT_TRUE(oldToken.IsCancellationRequested());
  EXPECT_EQ(a->MainUI(), nullptr);
  EXPECT_FALSE(a->LoadUIHandle.IsValid());
  EXPECT_EQ(a->Task(), nullptr);
  EXPECT_FALSE(a->LoadTaskHandle.IsValid());
  EXPECT_EQ(a->Controller(), nullptr);
  // A's own scene made way for the default scene; B names none, so it stays.
  EXPECT_EQ(changer->CurrentLoadSceneAddress(), "Scene/Default.scene");
  EXPECT_EQ(SceneChanger::SceneAddress(), "Scene/Default.scene");
  // B keeps the same header instance and adds its back UI.
  EXPECT_EQ(changer->GetAddUI(Kiv::H("UIPageHeader")), header);
  EXPECT_TRUE(Page("A")->AddUIDataList.empty());
  EXPECT_EQ(LayerChildren("PageBack"), (std::vector<std::string>{"BBack"}));
  EXPECT_EQ(LayerChildren("Page"), (std::vector<std::string>{"BMain"}));
  // Each entry names the page that was left, not the one entered: the push of A recorded 0 and the
  // change to B recorded A.
  ASSERT_EQ(changer->PageHistoryStack().size(), 2u);
  EXPECT_EQ(changer->PageHistoryStack().back().PageNameHash, Kiv::H("A"));

  // With the scene load skipped (an ordinary change), the controller's close animation is not played.
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"Close:A:hide", "TerminateMainUI:A>B", "TerminateScene",
                                                 "InitializeMainUI:B<A", "Open:B"}));
  // B's entry event comes twice, once before A's lifetime ends and once after B has loaded. A's
  // end must come before B's load events, which is what makes this an out-then-in change.
  EXPECT_EQ(events, (std::vector<std::string>{"PreUIPageEntryAnimation:B", "LifeTimePageEnd:A", "PrePageLoad:B",
                                              "PostPageLoad:B", "PreUIPageEntryAnimation:B"}));
}

// Each flag decides one thing: the fade chooses "keep" over "hide" for the main UI, back chooses
// BackClose over Close, and skipping the scene load leaves out the controller's close. The last
// row turns on fade and back but does not skip the scene, so it expects "BackClose:A:keep", a
// closed controller and one fade-out.
TEST_F(PageStackTest, PopClosesByFadeAndSceneRules) {
  struct Case {
    bool isEnableFade;
    bool isSkipLoadScene;
    bool isBack;
    const char* close;
    bool closesController;
  };
  const std::vector<Case> cases = {
      {false, true, false, "Close:A:hide", false},
      {true, true, false, "Close:A:keep", false},
      {false, false, false, "Close:A:hide", true},
      {true, false, true, "BackClose:A:keep", true},
  };
  // Every round needs an empty stack to push A onto; the round before proves that it left one.
  for (const Case& c : cases) {
    PushPage("A");
    RecordFades();
    HookLog().clear();
    fades.clear();
    // The first argument is the page being popped to. With the invalid hash there is none, which
    // is why the controller's entry ends in a bare ">".
    auto pop = changer->Pop(PageChanger::InvalidPageNameHash, c.isBack, c.isSkipLoadScene, c.isEnableFade,
                            "Color#Black", nullptr);
    Run(pop);
    EXPECT_TRUE(Logged(c.close)) << c.close;
    EXPECT_EQ(Logged("CloseViewController:A>"), c.closesController) << c.close;
    // The default scene comes back whether or not the close animation was skipped.
    EXPECT_TRUE(Logged("TerminateScene")) << c.close;
    EXPECT_EQ(SceneChanger::SceneAddress(), "Scene/Default.scene");
    EXPECT_EQ(fades, c.isEnableFade ? std::vector<std::string>{"out:Color|Black|"} : std::vector<std::string>{});
    EXPECT_TRUE(changer->CurrentPageStack().empty());
    // Removes the recorders so that the push opening the next round runs without them.
    changer->FadeInAction = nullptr;
    changer->FadeOutAction = nullptr;
  }
}

TEST_F(PageStackTest, PushFadesInUnlessThePageRefusesIt) {
  RecordFades();
  auto push = changer->Push(0, Kiv::H("A"), false, nullptr, true, "Wipe#0.5", PageChanger::PageHistoryChangeKind::Change,
                            false, nullptr);
  Run(push);
  EXPECT_EQ(fades, (std::vector<std::string>{"in:Wipe|0.5|"}));

  fades.clear();
  PopPage();
  // The push below asks for a fade just as the first one did; the flag in the page's own settings
  // has to win over that argument.
  Page("B")->PageSettings->isDisableFadeInInPageChanger = true;
  auto refused = changer->Push(0, Kiv::H("B"), false, nullptr, true, "Wipe", PageChanger::PageHistoryChangeKind::Change,
                               false, nullptr);
  Run(refused);
  EXPECT_TRUE(fades.empty());
}

// Caching keeps the instance and its load handle but not its state as an open page: the UI is
// hidden and detached on pop, then attached again on push, with its initialize hook run a second
// time.
TEST_F(PageStackTest, ACachedTemplateIsHiddenOnPopAndReusedWithItsHooksRunAgain) {
  PushPage("B");
  const auto ui = MainUI("B");
  ASSERT_NE(ui, nullptr);
  const auto parameter = std::make_shared<TestPageParameter>("left behind");
  // The main UI offers this object for caching when it closes; the second push gives no parameter,
  // so it is the only one the UI can receive.
  ui->parameterToCache = parameter;

  PopPage();
  // Gives the engine a frame to finish any destruction left pending by the pop. Without it, a UI
  // about to be destroyed could still pass as a cached one.
  engine.StepFrame();
  EXPECT_EQ(MainUI("B"), ui);
  EXPECT_TRUE(ui->IsAlive());
  EXPECT_FALSE(ui->gameObject().activeSelf());
  EXPECT_TRUE(LayerChildren("Page").empty());  // detached from the layer
  EXPECT_TRUE(provider->LoadedInfoMap().at(Page("B")->LoadUIHandle).IsCacheEnable);
  EXPECT_TRUE(LayerChildren("PageBack").empty());  // the back UI is not cached

  HookLog().clear();
  PushPage("B");
  EXPECT_EQ(MainUI("B"), ui);
  EXPECT_EQ(LayerChildren("Page"), (std::vector<std::string>{"BMain"}));  // back in its layer
  // Still a single entry: the second push reused the cached load instead of adding another.
  EXPECT_EQ(provider->LoadedInfoMap().size(), 1u);
  EXPECT_EQ(CountLogged("InitializeMainUI:B<B"), 1u);  // a pop leaves the current page hash as it was
  // Pushed without a parameter, the page sees the one its main UI left in the cache.
  EXPECT_EQ(ui->receivedParameter, parameter);
  // The cached parameter goes to the main UI only; the page's own field still shows that the push
  // brought none.
  EXPECT_EQ(Page("B")->PageParameter, nullptr);
}

// The order of precedence is the parameter's main scene, then the page's own, then the default.
// The stages build on one another, since each starts with whatever scene the previous pop left
// loaded.
TEST_F(PageStackTest, ScenesComeFromTheParameterTheSettingsOrTheDefault) {
  // C names no scene: pushed first, it brings the default scene, and its two added
  // scenes, the second made active.
  PushPage("C");
  const auto c = Page("C");
  ASSERT_EQ(c->LoadAddSceneHandleList.size(), 2u);
  EXPECT_EQ(plat::Engine::Current().scenes().GetActiveScene().name(), "AddTwo");
  EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"Default", "AddOne", "AddTwo"}));
  EXPECT_EQ(c->Controller(), nullptr);
  PopPage();
  // The pop has to release the added scenes as well as the page; otherwise they would show up in
  // the list checked after the next push.
  EXPECT_TRUE(c->LoadAddSceneHandleList.empty());
  EXPECT_FALSE(SceneChanger::IsAddSceneExist());

  // With the default scene loaded already, a page without a scene loads nothing.
  HookLog().clear();
  PushPage("B");
  EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"Default"}));
  PopPage();

  // A parameter's main scene wins over the page's own, and its added scenes follow.
  const auto parameter = std::make_shared<TestPageParameter>(
      "", "Scene/AddOne.scene", std::vector<IPageParameter::SceneData>{{"Scene/AddTwo.scene", true}}, true);
  // A names SceneA in its settings, yet AddOne becomes the main scene. AddTwo is flagged active in
  // the parameter, so it is the active scene although it is not the main one.
  PushPage("A", parameter);
  EXPECT_EQ(SceneChanger::SceneAddress(), "Scene/AddOne.scene");
  EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"AddOne", "AddTwo"}));
  EXPECT_EQ(plat::Engine::Current().scenes().GetActiveScene().name(), "AddTwo");
  EXPECT_EQ(Page("A")->LoadAddSceneHandleList.size(), 1u);
  EXPECT_EQ(Page("A")->PageParameter, parameter);
  EXPECT_EQ(changer->CurrentPageParameter(), parameter);
  EXPECT_EQ(MainUI("A")->receivedParameter, parameter);
}

TEST_F(PageStackTest, AnOverlayCoversThePageAndPopRevealsItWithoutReloading) {
  PushPage("A");
  const auto a = MainUI("A");
  HookLog().clear();
  events.clear();

  // Covering a page takes two calls: this one deals with the page about to be covered, and the
  // push after it brings up the overlay. Between them A must log that C was pushed over it.
  auto before = changer->PushOnlyBefore(Kiv::H("C"), Kiv::H("A"), nullptr, nullptr);
  Run(before);
  PushPage("C", nullptr, PageChanger::PageHistoryChangeKind::Overlay);

  EXPECT_EQ(Stack(), (std::vector<std::string>{"A", "C"}));
  ASSERT_EQ(changer->PageHistoryStack().size(), 2u);
  EXPECT_EQ(changer->PageHistoryStack().back().PageNameHash, Kiv::H("A"));
  EXPECT_EQ(changer->PageHistoryStack().back().ChangeKind, PageChanger::PageHistoryChangeKind::Overlay);
  // The guard lies directly under the overlay's main UI and above A's.
  EXPECT_TRUE(guard->gameObject().activeSelf());
  EXPECT_EQ(LayerChildren("Page"), (std::vector<std::string>{"AMain", "ClickGuard", "CMain"}));
  EXPECT_TRUE(Logged("OnPushPage:A<C"));
  // A's header stays with A: the overlay does not list it.
  EXPECT_EQ(Page("A")->AddUIDataList.size(), 1u);

  // Raises the changer's server update count while A is covered. A's stack entry still holds the
  // older count, so A counts as out of date when it is revealed.
  KivEvent::Publish(KivFrameworkEvent::PostServerDataUpdate, KivFrameworkEvent::EventAtt);
  HookLog().clear();
  events.clear();
  auto pop = changer->Pop(Kiv::H("A"), true, false, false, "Color", nullptr);
  Run(pop);
  // Must be read after the pop, since only then is A's entry at the back of the stack; before it,
  // the back would be C.
  const bool isServerUpdate = changer->CurrentPageStack().back().ServerUpdateCount < changer->ServerUpdateCount();
  // The second half of the pop, which notifies the revealed page. The server flag has to be passed
  // in, and it shows up as the ":server" ending in A's OnPopPage entry.
  auto reveal = changer->PostPopOverlay(Kiv::H("C"), nullptr, isServerUpdate, nullptr, false, "Color");
  Run(reveal);

  EXPECT_EQ(Stack(), (std::vector<std::string>{"A"}));
  EXPECT_EQ(changer->CurrentPageName(), "A");
  EXPECT_EQ(changer->PageHistoryStack().size(), 1u);
  EXPECT_EQ(MainUI("A"), a);
  EXPECT_FALSE(Logged("InitializeMainUI:A<C"));
  EXPECT_TRUE(Logged("BackClose:C:hide"));
  EXPECT_TRUE(Logged("OnPopPage:A<C:server"));
  // No PrePageLoad or PostPageLoad appears for A, which confirms that it was revealed and not
  // loaded again.
  EXPECT_EQ(events, (std::vector<std::string>{"PreUIPageEntryAnimation:A", "LifeTimePageEnd:C",
                                              "PreUIPageEntryAnimation:C"}));
}

TEST_F(PageStackTest, PopAllPopsFromTheTopEachWithItsOwnLifetimeEnd) {
  PushPage("A");
  PushPage("B");
  PushPage("C");
  events.clear();
  auto popAll = changer->PopAll(false, false, "Color", nullptr);
  Run(popAll);
  EXPECT_TRUE(changer->CurrentPageStack().empty());
  std::vector<std::string> ends;
  for (const auto& e : events) {
    // rfind with position 0 can match only at the start, so this is a prefix test that drops all
    // other events and keeps their order.
    if (e.rfind("LifeTimePageEnd:", 0) == 0) ends.push_back(e);
  }
  EXPECT_EQ(ends, (std::vector<std::string>{"LifeTimePageEnd:C", "LifeTimePageEnd:B", "LifeTimePageEnd:A"}));
  for (const char* page : {"A", "B", "C"}) EXPECT_TRUE(Page(page)->PageToken().IsCancellationRequested()) << page;
}

// Whether the shared header survives depends on the new page: B lists the same header and takes it
// over, C does not, so there it must go along with A.
TEST_F(PageStackTest, RemovePageReleasesTheOverwrittenPageWhole) {
  struct Case {
    const char* target;
    bool keepsHeader;
  };
  for (const Case& c : {Case{"B", true}, Case{"C", false}}) {
    PushPage("A");
    const auto a = Page("A");
    const auto token = a->PageToken();
    // Asserted non-null here so that the null check after the removal proves a release and not a
    // controller that was never found.
    const auto controller = a->Controller();
    ASSERT_NE(controller, nullptr);
    const auto header = changer->GetAddUI(Kiv::H("UIPageHeader"));
    ASSERT_NE(header, nullptr);
    // Copied out because the removal empties A's list; the copy still tells whether the header's
    // load is held.
    const auto headerHandle = a->AddUIDataList.front().LoadUIHandle;
    events.clear();

    // An over-write change: the top entry goes without pop processing, the target is pushed.
    changer->CurrentPageStack().pop_back();
    PushPage(c.target);
    // Runs after the push so that the new page has already claimed what it shares. In the reverse
    // order B's header would be released before B could keep it.
    changer->RemovePage(Kiv::H("A"));
    // Lets pending destruction finish before IsAlive is asked.
    engine.StepFrame();

    EXPECT_EQ(Stack(), (std::vector<std::string>{c.target})) << c.target;
    EXPECT_TRUE(token.IsCancellationRequested()) << c.target;
    EXPECT_EQ(a->MainUI(), nullptr);
    EXPECT_EQ(a->Task(), nullptr);
    EXPECT_EQ(a->Controller(), nullptr);
    EXPECT_TRUE(a->AddUIDataList.empty());
    EXPECT_NE(std::find(events.begin(), events.end(), "LifeTimePageEnd:A"), events.end());
    EXPECT_EQ(changer->GetAddUI(Kiv::H("UIPageHeader")) != nullptr, c.keepsHeader) << c.target;
    EXPECT_EQ(header->IsAlive(), c.keepsHeader) << c.target;
    EXPECT_EQ(headerHandle.IsValid(), c.keepsHeader) << c.target;
    EXPECT_EQ(LayerChildren("Page"), (std::vector<std::string>{std::string(c.target) + "Main"})) << c.target;

    PopPage();
    // The history is not emptied by the pop, so it is cleared by hand to give the next case a
    // fresh start.
    changer->PageHistoryStack().clear();
  }
}

// The push completes normally instead of throwing, and neither the stack, the history, the current
// name nor the events show a trace of it.
TEST_F(PageStackTest, PushOfAnUnknownPageChangesNothing) {
  PushPage("A");
  events.clear();
  auto push = changer->Push(Kiv::H("A"), Kiv::H("Nowhere"), false, nullptr, false, "Color",
                            PageChanger::PageHistoryChangeKind::Change, false, nullptr);
  Run(push);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"A"}));
  EXPECT_EQ(changer->PageHistoryStack().size(), 1u);
  EXPECT_EQ(changer->CurrentPageName(), "A");
  EXPECT_TRUE(events.empty());

  // A is still on the stack here and is taken off by this call. The Pop after it is the one that
  // meets an empty stack, and it has to finish without an error.
  auto popEmpty = changer->PopAll(false, false, "Color", nullptr);
  Run(popEmpty);
  auto popNothing = changer->Pop(PageChanger::InvalidPageNameHash, false, false, false, "Color", nullptr);
  Run(popNothing);
  EXPECT_TRUE(changer->CurrentPageStack().empty());
}

// An ordinary change closes the old page before loading the new one, so the target has to be
// looked up before any teardown. Otherwise an unknown name would leave no page at all.
TEST_F(PageStackTest, AnOrdinaryChangeToAnUnknownPageKeepsTheCurrentPage) {
  PushPage("A");
  HookLog().clear();
  auto change = changer->ChangePageName(Kiv::H("Nowhere"), Kiv::HashEmpty, nullptr, false, false,
                                        PageTransitionType::OutAndIn, false, false, "Color", nullptr, true, false);
  Run(change);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"A"}));
  EXPECT_EQ(changer->CurrentPageName(), "A");
  EXPECT_NE(MainUI("A"), nullptr);
  // A cancelled token would mean that A had been partly torn down, even with its main UI still
  // present.
  EXPECT_FALSE(Page("A")->PageToken().IsCancellationRequested());
  EXPECT_FALSE(Logged("TerminateMainUI:A>"));
}

TEST_F(PageStackTest, APageThatHidesThePagesBelowHidesTheGuardToo) {
  PushPage("A");
  Page("C")->PageSettings->isUnderPageDeActive = true;
  PushPage("C", nullptr, PageChanger::PageHistoryChangeKind::Overlay);
  EXPECT_FALSE(MainUI("A")->gameObject().activeSelf());
  EXPECT_FALSE(guard->gameObject().activeSelf());

  // Without the setting the pages below are shown again and the guard lies under the top.
  PopPage("A", true, false);
  // The settings object is shared by all pushes of C and survives the pop, so the flag stays on
  // until it is reset here.
  Page("C")->PageSettings->isUnderPageDeActive = false;
  PushPage("C", nullptr, PageChanger::PageHistoryChangeKind::Overlay);
  EXPECT_TRUE(MainUI("A")->gameObject().activeSelf());
  EXPECT_TRUE(guard->gameObject().activeSelf());
}

TEST_F(PageStackTest, HistoryRecordsChangesButNotBackOrUnrecordedPushes) {
  PushPage("A");
  PushPage("B", nullptr, PageChanger::PageHistoryChangeKind::Change, true);  // by "back"
  auto unrecorded = changer->Push(changer->CurrentPageNameHash(), Kiv::H("C"), false, nullptr, false, "Color",
                                  PageChanger::PageHistoryChangeKind::Change, true, nullptr);
  Run(unrecorded);
  // Three pushes but one entry, the one made by A: B came by "back", and C was pushed with the
  // flag that keeps it out of the history.
  EXPECT_EQ(changer->PageHistoryStack().size(), 1u);
  changer->PopPageHistory();
  EXPECT_TRUE(changer->PageHistoryStack().empty());
  // Popping an empty history is an error the caller can catch, unlike popping an empty page stack,
  // which does nothing.
  EXPECT_THROW(changer->PopPageHistory(), std::out_of_range);
}

/// Logs "Loaded:<object>" when its scene brings it up.
class SceneRecorder : public plat::Cloneable<SceneRecorder, plat::Behaviour> {
 public:
  SceneRecorder() = default;
  SceneRecorder(const SceneRecorder& other) = default;
  // Writes to the same log as the page hooks, so one list shows where each scene load falls
  // between them.
  void Awake() override { HookLog().push_back("Loaded:" + gameObject().name()); }
};

/// Two pages with scenes of their own: X (main UI, task, scene, two added scenes) and
/// Y (main UI, scene).
class ScenePagesTest : public PageFixture {
 protected:
  // Keeps the base SetUp from starting the changer, which would otherwise run with the default
  // pages; SetUp below starts it once the settings are replaced.
  ScenePagesTest() { startChanger = false; }
  void SetUp() override {
    PageFixture::SetUp();
    // The scene data names the component by this string, so it must be registered before any of
    // these scenes is loaded.
    plat::ComponentRegistry::Register<SceneRecorder>("SceneRecorder");
    const auto recorded = [](const char* name) {
      // The number of braces matters: nlohmann reads a list of string-keyed pairs as an object and
      // other lists as an array. The three levels after "components" give an array holding one
      // object; with one level fewer it would be a plain object.
      return nlohmann::json{{"name", name}, {"components", {{{"$type", "SceneRecorder"}}}}};
    };
    const auto controller = [](const char* name) {
      return nlohmann::json{{"name", name}, {"components", {{{"$type", "RecordingViewController"}}}}};
    };
    // Each main scene has a controller root with its own name, DeckX or DeckY, so a test can tell
    // which page's scene supplied the current controller.
    Put("Scene/SceneX.scene", nlohmann::json{{"name", "SceneX"}, {"roots", {recorded("XRoot"), controller("DeckX")}}});
    Put("Scene/SceneY.scene", nlohmann::json{{"name", "SceneY"}, {"roots", {recorded("YRoot"), controller("DeckY")}}});
    Put("Scene/AddX1.scene", nlohmann::json{{"name", "AddX1"}, {"roots", {recorded("AddOneRoot")}}});
    Put("Scene/AddX2.scene", nlohmann::json{{"name", "AddX2"}, {"roots", {recorded("AddTwoRoot")}}});
    // Both added scenes are marked not active, so they load without taking over as the active
    // scene.
    Put("Page/X.asset", nlohmann::json{{"$type", "PageSettings"},
                                       {"pageName", "X"},
                                       {"uiRef", "UI/AMain.prefab"},
                                       {"taskRef", "Task/ATask.prefab"},
                                       {"scene", "Scene/SceneX.scene"},
                                       {"pageAddSettings",
                                        {{"addSceneList",
                                          {{{"sceneRef", "Scene/AddX1.scene"}, {"isActive", false}},
                                           {{"sceneRef", "Scene/AddX2.scene"}, {"isActive", false}}}}}}});
    Put("Page/Y.asset", nlohmann::json{{"$type", "PageSettings"},
                                       {"pageName", "Y"},
                                       {"uiRef", "UI/CMain.prefab"},
                                       {"scene", "Scene/SceneY.scene"}});
    Put("Page/ScenesRoot.asset",
        nlohmann::json{{"$type", "PageTransitionSettings"},
                       {"category", "Main"},
                       {"pageTransitionDataList", {{{"pageSettings", "Page/X.asset"}}, {{"pageSettings", "Page/Y.asset"}}}}});
    // Has to be set before Start, together with the assets it refers to.
    changer->pageSettings = plat::AssetReference("Page/ScenesRoot.asset");
    Start();
  }

  /// A cross-fade change to `page`; the fade-out takes `fadeOutFrames` frames.
  void CrossFadeTo(const std::string& page, int fadeOutFrames) {
    // The frame count is captured by value because the action stays installed on the changer after
    // this method has returned.
    changer->FadeOutAction = [fadeOutFrames](std::int64_t, std::vector<std::string>, plat::CancellationToken token) {
      return WaitFrames(fadeOutFrames, std::move(token));
    };
    changer->FadeInAction = [](std::int64_t, std::vector<std::string>, plat::CancellationToken) {
      return plat::Task<>::CompletedTask();
    };
    auto change = changer->ChangePageName(Kiv::H(page), Kiv::HashEmpty, nullptr, false, false,
                                          PageTransitionType::CrossFade, false, true, "Color", nullptr, true, false);
    Run(change);
  }
  // A coroutine with value parameters, so the count and the token live in its own frame while it
  // is suspended. With zero frames the loop body is skipped and nothing is awaited.
  static plat::Task<> WaitFrames(int frames, plat::CancellationToken token) {
    for (int i = 0; i < frames; ++i) {
      auto frame = plat::NextFrame(token);
      co_await frame;
    }
  }
};

TEST_F(ScenePagesTest, AddedScenesLoadAfterTheMainUITaskAndMainScene) {
  PushPage("X");
  // The main scene is loaded in single mode, so scenes added before it would be gone.
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"InitializeMainUI:X<", "InitializeTask:X", "Loaded:XRoot",
                                                 "Loaded:AddOneRoot", "Loaded:AddTwoRoot", "InitializeScene:X<",
                                                 "Open:X", "AfterPageEntry<"}));
  // Checks the final state next to the load order above: the main scene and both added ones are
  // loaded together.
  EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"SceneX", "AddX1", "AddX2"}));
  EXPECT_EQ(Page("X")->LoadAddSceneHandleList.size(), 2u);
}

// In a cross-fade the old page's teardown overlaps the new page's load, so closing the old page
// must not unload the scene or drop the controller that now belongs to the new one.
TEST_F(ScenePagesTest, CrossFadesKeepTheNewPagesScene) {
  PushPage("X");
  struct Case {
    const char* name;
    const char* page;
    int fadeOutFrames;
    std::vector<std::string> scenes;
    const char* controller;
  };
  // The order of the cases counts: the first goes from X to Y, the second from Y back to X. A
  // fade-out of 30 frames keeps the old page open past the new scene's load, while 0 frames closes
  // it first.
  const Case cases[] = {
      {"the old page closes after the new one loaded its scene", "Y", 30, {"SceneY"}, "DeckY"},
      {"the old page is gone before the new one loads", "X", 0, {"SceneX", "AddX1", "AddX2"}, "DeckX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CrossFadeTo(c.page, c.fadeOutFrames);
    // A few extra frames let late teardown happen, so a scene or controller lost just after the
    // change would still be noticed.
    engine.StepFrames(3);
    EXPECT_EQ(Stack(), std::vector<std::string>{c.page});
    EXPECT_EQ(changer->CurrentLoadSceneAddress(), std::string("Scene/Scene") + c.page + ".scene");
    EXPECT_EQ(LoadedScenes(), c.scenes);
    const auto controller = changer->CurrentPageViewController();
    ASSERT_NE(controller, nullptr);
    // A pointer to the old page's controller could be non-null yet already destroyed, so being
    // alive is checked apart from the name.
    EXPECT_TRUE(controller->IsAlive());
    EXPECT_EQ(controller->gameObject().name(), c.controller);
  }
  EXPECT_TRUE(Page("Y")->LoadAddSceneHandleList.empty());
}

}  // namespace
}  // namespace kiv::test
