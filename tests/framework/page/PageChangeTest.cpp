// Page changes over a small page graph: A and B share a header added UI, C lists none;
// A opens B by "next", C as an overlay by "overlay" (by "cover" hiding A), C over-writing
// A by "replace", and itself by "self"; B opens C by "next" and by a cross-fade "fade";
// C returns to A popping everything by "restart". The tests follow
// ordinary, overlay, back, pop and over-write changes through the framework events,
// the main UIs' hooks, the stacks, the added UIs and the page facade.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/event/KivFrameworkEventParameterId.h"
#include "framework/core/lifetime/LifeTime.h"
#include "framework/page/debug/ChangePageLauncher.h"
#include "framework/page/debug/ChangePageLauncherListItem.h"
#include "framework/page/error/ErrorDisplayController.h"
#include "framework/page/boot/KivBootController.h"
#include "framework/page/facade/KivPage.h"
#include "framework/page/change/PageChanger.h"
#include "framework/page/change/PageChangerEventParameter.h"
#include "framework/page/debug/PageDebugUtil.h"
#include "framework/page/change/PageGraphicHooks.h"
#include "framework/page/scene/SceneChanger.h"
#include "framework/page/task/TaskContainer.h"
#include "framework/ui/layer/UILayer.h"
#include "framework/ui/main/UIMainBase.h"
#include "framework/ui/main/UIMainProvider.h"
#include "framework/ui/base/UIPartsBase.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "tests/framework/ui/UIProviderTestSupport.h"
#include "tests/support/FrameworkScope.h"

namespace kiv::test {
namespace {

/// What the page objects of one test did, in order.
std::vector<std::string>* g_log = nullptr;
/// Frames a main UI's set-up takes (0: it completes at once).
int g_initFrames = 0;
/// Called with the object's name when a main UI starts.
std::function<void(const std::string&)> g_onStart;
// Lines are dropped while g_log is null, so a page object that calls in after TearDown has
// detached the log does not write into a fixture's vector.
void Log(const std::string& line) {
  if (g_log != nullptr) g_log->push_back(line);
}

// Main UI for the five test pages: each hook writes a line to the shared log. Set-up and
// termination pass on to UIMainBase, while the covered, revealed and start hooks replace the base
// behaviour without calling it.
class RecordingPageUI : public plat::Cloneable<RecordingPageUI, UIMainBase> {
 public:
  RecordingPageUI() = default;
  RecordingPageUI(const RecordingPageUI& other) = default;
  // Writes one line on entry and another once the base set-up is through, so a test can tell a
  // set-up that began from one that finished. With g_initFrames at 3, three frame waits lie
  // between the two lines, which keeps the change running while a test steps the engine.
  plat::Task<> InitializeMainUIAsync(std::string before, std::string page, std::any parameter,
                                     plat::CancellationToken token) override {
    Log("init " + page + " from " + before);
    for (int i = 0; i < g_initFrames; ++i) {
      auto frame = plat::NextFrame(token);
      co_await frame;
    }
    // The page name goes in by copy because the line after the await still reads it; the parameter
    // is not needed again and is moved.
    plat::Task<> base = UIMainBase::InitializeMainUIAsync(before, page, std::move(parameter), token);
    co_await base;
    Log("init " + page + " done");
  }
  // Not a coroutine: the line is logged at the call and the base's task is handed back, so
  // "terminate A to B" marks the start of the termination and not its end.
  plat::Task<> TerminateMainUIAsync(std::string next, std::string page, plat::CancellationToken token) override {
    Log("terminate " + page + " to " + next);
    return UIMainBase::TerminateMainUIAsync(std::move(next), std::move(page), token);
  }
  plat::Task<> OnPushPageAsync(std::string before, std::string page, std::any, plat::CancellationToken) override {
    Log("covered " + page + " by " + before);
    return plat::Task<>::CompletedTask();
  }
  // The flag becomes a suffix: A revealed after C gives "revealed A after C", or "revealed A after
  // C updated" when server data changed while A was covered.
  plat::Task<> OnPopPageAsync(std::string before, std::string page, std::any, bool isServerUpdate,
                              plat::CancellationToken) override {
    Log("revealed " + page + " after " + before + (isServerUpdate ? " updated" : ""));
    return plat::Task<>::CompletedTask();
  }
  // Logs the game object's name, not the page name, so page B shows up as "start PageB". g_onStart
  // runs inside this call, while the changer is still finishing its change, which lets a test
  // start a nested change from there.
  void StartMainUI() override {
    Log("start " + gameObject().name());
    if (g_onStart) g_onStart(gameObject().name());
  }
};

// Added UI that logs each animation hook and completes at once, so it adds no frames to a change.
// Different words for open, back open, covered and revealed show which route the changer took for
// the same header instance.
class RecordingHeader : public plat::Cloneable<RecordingHeader, UIPartsBase> {
 public:
  RecordingHeader() = default;
  RecordingHeader(const RecordingHeader& other) = default;
  plat::Task<> OpenAsync(plat::CancellationToken) override {
    Log("header open");
    return plat::Task<>::CompletedTask();
  }
  plat::Task<> BackOpenAsync(plat::CancellationToken) override {
    Log("header back open");
    return plat::Task<>::CompletedTask();
  }
  plat::Task<> CloseAsync(bool, bool, plat::CancellationToken) override {
    Log("header close");
    return plat::Task<>::CompletedTask();
  }
  plat::Task<> BackCloseAsync(bool, bool, plat::CancellationToken) override {
    Log("header back close");
    return plat::Task<>::CompletedTask();
  }
  plat::Task<> OnPushOpenAnimationAsync(plat::CancellationToken) override {
    Log("header covered");
    return plat::Task<>::CompletedTask();
  }
  plat::Task<> OnPopOpenAnimationAsync(plat::CancellationToken) override {
    Log("header revealed");
    return plat::Task<>::CompletedTask();
  }
};

// Page object that keeps its calls in its own list instead of the shared log, so a test can
// compare the whole sequence. The callbacks it is given are ignored and each task is already
// complete.
class RecordingObject : public IAnimatablePageObject {
 public:
  plat::Task<> OpenAsync(std::function<void()>, plat::CancellationToken) override { return Note("open"); }
  plat::Task<> BackOpenAsync(std::function<void()>, plat::CancellationToken) override { return Note("back open"); }
  plat::Task<> CloseAsync(bool, std::function<void()>, plat::CancellationToken) override { return Note("close"); }
  plat::Task<> BackCloseAsync(bool, std::function<void()>, plat::CancellationToken) override {
    return Note("back close");
  }
  plat::Task<> OnPushOpenAnimationAsync(std::string next, std::string, plat::CancellationToken) override {
    return Note("covered by " + next);
  }
  plat::Task<> OnPopOpenAnimationAsync(std::string before, std::string, plat::CancellationToken) override {
    return Note("revealed after " + before);
  }
  std::vector<std::string> calls;

 private:
  plat::Task<> Note(std::string call) {
    calls.push_back(std::move(call));
    return plat::Task<>::CompletedTask();
  }
};

// Smallest event entry: a name and a target page. SetUp adds keys such as isOverlay or
// transitionType to the returned object for the other kinds of change; without them the event is
// an ordinary change.
nlohmann::json Event(const std::string& name, const std::string& page) {
  return {{"eventName", name}, {"pageName", page}};
}

/// A fade that takes `frames` frames and observes its token.
plat::Task<> FadeFrames(int frames, plat::CancellationToken token) {
  // The token goes into every frame wait, so a cancel can end the fade between two frames instead
  // of after the whole count. With zero frames the fade completes without waiting.
  for (int i = 0; i < frames; ++i) {
    auto frame = plat::NextFrame(token);
    co_await frame;
  }
}

// Brings up a changer with its layers, tasks and facade over pages written as JSON assets. Each
// test body starts with A open and with log and events empty, so whatever they hold was caused by
// the test itself.
class PageChangeTest : public ProviderFixture {
 protected:
  void SetUp() override {
    ProviderFixture::SetUp();
    // Attached before the first page opens; the lines that opening writes are cleared at the end
    // of SetUp.
    g_log = &log;
    g_initFrames = 0;
    g_onStart = nullptr;
    // The hooks are shared by the whole process, so they are emptied before one is set. The camera
    // hook captures this fixture, which is why TearDown empties them again.
    PageGraphicHooks::Current() = {};
    PageGraphicHooks::Current().SetCameraBgColor = [this](const plat::Color& c) { colours.push_back(c); };
    PageSettingsBase::RegisterSettingsTypes();
    // The registered names must equal the "$type" strings in the prefabs below, since those
    // strings are how a prefab names its component.
    plat::ComponentRegistry::Register<RecordingPageUI>("RecordingPageUI");
    plat::ComponentRegistry::Register<RecordingHeader>("RecordingHeader");
    // The five page prefabs differ only in name, and that name is what StartMainUI logs.
    for (const char* name : {"PageA", "PageB", "PageC", "PageD", "PageE"}) {
      Put(std::string("UI/") + name + ".prefab",
          nlohmann::json{{"name", name}, {"rect", true}, {"components", {{{"$type", "RecordingPageUI"}}}}});
    }
    Put("UI/UIPageHeader.prefab",
        nlohmann::json{{"name", "UIPageHeader"}, {"rect", true}, {"components", {{{"$type", "RecordingHeader"}}}}});
    // One fragment used by A, B and D. Because they list the same prefab on the same layer, the
    // changer can hand the live header from page to page instead of loading it again.
    const nlohmann::json header = {{"pageAddUIList", {{{"layerName", "Header"}, {"partsUiRef", "UI/UIPageHeader.prefab"}}}}};
    nlohmann::json overlay = Event("overlay", "C");
    overlay["isOverlay"] = true;
    nlohmann::json replace = Event("replace", "C");
    // Type 2 is the over-write: C takes A's place on the stack without A's pop processing.
    replace["transitionType"] = 2;
    nlohmann::json cover = Event("cover", "C");
    cover["isOverlay"] = true;
    // Same target as "overlay", but the covered page's main UI is also switched inactive until it
    // is revealed.
    cover["isOverlayBackPageInactive"] = true;
    // D lists the header as A does, so this overlay has to take the header from the page it
    // covers; C, listing none, leaves it where it is.
    nlohmann::json headerOverlay = Event("headerOverlay", "D");
    headerOverlay["isOverlay"] = true;
    nlohmann::json crossFade = Event("fade", "C");
    crossFade["transitionType"] = 1;
    // Over-writes A with A. It differs from "self", which names the same page but is an ordinary
    // change.
    nlohmann::json rewrite = Event("rewrite", "A");
    rewrite["transitionType"] = 2;
    nlohmann::json fadeNext = Event("fadeNext", "C");
    fadeNext["isEnableFade"] = true;
    nlohmann::json restart = Event("restart", "A");
    restart["isAllPopCurrentPage"] = true;
    // A names neither a camera colour nor multi-touch, so coming back to it must restore the
    // default colour and switch multi-touch off.
    Put("Pages/A.asset", nlohmann::json{{"$type", "PageSettings"},
                                        {"pageName", "A"},
                                        {"uiRef", "UI/PageA.prefab"},
                                        {"eventList",
                                         {Event("next", "B"), overlay, cover, headerOverlay, replace, Event("self", "A"),
                                          Event("broken", "E"), rewrite}},
                                        {"pageAddSettings", header}});
    // The only page with multi-touch and a camera colour of its own. Its list has an entry called
    // "back", yet going back takes its target from the history, as the empty next page in PageEnd
    // shows.
    Put("Pages/B.asset", nlohmann::json{{"$type", "PageSettings"},
                                        {"pageName", "B"},
                                        {"uiRef", "UI/PageB.prefab"},
                                        {"eventList", {Event("next", "C"), crossFade, fadeNext, Event("back", "A")}},
                                        {"isEnabledMultiTouch", true},
                                        {"isChangeCameraBgColor", true},
                                        {"cameraBgColor", {0.25, 0.5, 0.75, 1.0}},
                                        {"pageAddSettings", header}});
    Put("Pages/C.asset", nlohmann::json{{"$type", "PageSettings"},
                                        {"pageName", "C"},
                                        {"uiRef", "UI/PageC.prefab"},
                                        {"eventList", {Event("home", "A"), restart}}});
    Put("Pages/D.asset", nlohmann::json{{"$type", "PageSettings"},
                                        {"pageName", "D"},
                                        {"uiRef", "UI/PageD.prefab"},
                                        {"pageAddSettings", header}});
    // E lists the shared header first and a prefab that does not exist second. The order matters:
    // the header is already taken over when the second load fails, so the test can see what a
    // half-built list looks like.
    nlohmann::json broken = header;
    broken["pageAddUIList"].push_back({{"layerName", "Header"}, {"partsUiRef", "UI/Missing.prefab"}});
    Put("Pages/E.asset", nlohmann::json{{"$type", "PageSettings"},
                                        {"pageName", "E"},
                                        {"uiRef", "UI/PageE.prefab"},
                                        {"pageAddSettings", broken}});
    nlohmann::json entries = nlohmann::json::array();
    for (const char* page : {"A", "B", "C", "D", "E"}) entries.push_back({{"pageSettings", std::string("Pages/") + page + ".asset"}});
    Put("Pages/Root.asset",
        nlohmann::json{{"$type", "PageTransitionSettings"}, {"category", "Main"}, {"pageTransitionDataList", entries}});

    auto ui = plat::GameObject::CreateUI("UI");
    layer = ui->AddComponent<UILayer>();
    // The layer names are what the settings refer to: pages open on "Page" and the added header on
    // "Header". A layer is later looked up by the hash of its name.
    for (const char* name : {"Page", "Header"}) {
      layer->uiLayerList().push_back({plat::GameObject::CreateUI(name, ui.get())->GetComponent<plat::RectTransform>()});
    }

    auto host = plat::GameObject::Create("Framework");
    tasks = host->AddComponent<TaskContainer>();
    changer = host->AddComponent<PageChanger>();
    // The settings, the page layer and the first page are filled in before Construct and before
    // the framework scope starts, so both meet a changer that is already configured.
    changer->pageSettings = plat::AssetReference("Pages/Root.asset");
    changer->pageLayerName = "Page";
    changer->firstPageName = "A";
    changer->Construct(tasks, mainProvider, layer);
    framework.AddService(layer);
    framework.AddService(changer);
    framework.Start(engine);

    // Turns framework events into short strings so that tests can compare order and content.
    // Leaving A for B gives "PageEnd A>B"; when the target is not yet known the part after the
    // sign stays empty.
    eventHandle = KivEvent::Subscribe(
        dispatcher.get(),
        [this](const EventParameter& ep) {
          using E = KivFrameworkEvent;
          using P = KivFrameworkEventParameterId;
          if (ep.Id == E::PageEnd) {
            events.push_back("PageEnd " + ep.S(P::PageName) + ">" + ep.S(P::NextPageName));
          } else if (ep.Id == E::PrePageLoad) {
            events.push_back("PrePageLoad " + ep.S(P::PageName));
          } else if (ep.Id == E::PostPageLoad) {
            events.push_back("PostPageLoad " + ep.S(P::PageName));
          } else if (ep.Id == E::PostPopOverlayPage) {
            // Only this parameter type carries the revealed page and the server update flag. With
            // another type the cast gives null and the line ends in "-", so a wrong parameter
            // shows up as a mismatch and not as a crash.
            const auto* p = dynamic_cast<const PageChangerEventParameter*>(&ep);
            events.push_back(std::string("PostPopOverlayPage ") + (p && p->PageData ? p->PageData->PageName() : "-") +
                             (p && p->IsServerUpdate ? " updated" : ""));
          }
        },
        KivFrameworkEvent::EventAtt);
    // The end of a page's life time is published under another attribute and needs a subscription
    // of its own. Both append to the same vector, so the order between the two kinds is kept.
    lifeHandle = KivEvent::Subscribe(
        dispatcher.get(),
        [this](const EventParameter& ep) {
          if (ep.Id == LifeTime::Page) events.push_back("LifeTimePage " + ep.S(KivFrameworkEventParameterId::PageName));
        },
        Kiv::H("LifeTime"));

    // The static KivPage calls work through this object, so it has to exist before the first test
    // line and even before the check of the current page below.
    facade = std::make_unique<KivPage>(changer);
    changer->ChangeFirstPage();
    Settle();
    // An ASSERT inside Settle only leaves Settle, so this check is what ends SetUp, and with it
    // the test, when A did not come up.
    ASSERT_EQ(KivPage::CurrentPageName(), "A");
    // The colours are not cleared here; the test that reads them clears them itself.
    log.clear();
    events.clear();
  }
  void TearDown() override {
    // The facade goes first and the log is detached before the framework is disposed, so hooks
    // that run during the disposal record nothing. A test may have dropped the facade or disposed
    // the framework already, so both steps must bear being repeated.
    facade.reset();
    g_log = nullptr;
    g_onStart = nullptr;
    PageGraphicHooks::Current() = {};
    framework.Dispose();
    ProviderFixture::TearDown();
  }

  /// Runs frames until no change runs.
  void Settle() { ASSERT_TRUE(engine.RunUntil([this] { return !changer->IsPageChanging(); }, 600)); }
  /// Fires an event of the top page and waits for the change; returns its failure.
  std::exception_ptr Fire(const std::string& eventName) {
    // Starts the change without a parameter or a token source and drives frames until its task
    // ends. A null result says only that nothing was thrown, so callers check the stack as well.
    auto task = changer->Change(eventName, nullptr, false, false, nullptr);
    try {
      Run(task);
    } catch (...) {
      return std::current_exception();
    }
    return nullptr;
  }
  // Page names from the bottom of the stack to the top: an overlay C over A gives {"A", "C"}. An
  // entry whose hash matches no page becomes "?".
  [[nodiscard]] std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    for (const auto& entry : changer->CurrentPageStack()) {
      const auto page = changer->FindPage(entry.PageNameHash);
      names.push_back(page ? page->PageName() : "?");
    }
    return names;
  }
  // Oldest entry first, so back() is the page left last. A page left by opening an overlay is
  // marked: leaving A that way gives "A+overlay", leaving it by an ordinary change gives "A".
  [[nodiscard]] std::vector<std::string> History() const {
    std::vector<std::string> names;
    for (const auto& entry : changer->PageHistoryStack()) {
      const auto page = changer->FindPage(entry.PageNameHash);
      names.push_back((page ? page->PageName() : "-") +
                      (entry.ChangeKind == PageChanger::PageHistoryChangeKind::Overlay ? "+overlay" : ""));
    }
    return names;
  }
  // Page data is found by the hash of the name whether or not the page is open, so tests can ask
  // what is left of a closed page.
  [[nodiscard]] std::shared_ptr<PageChanger::PageData> Page(const char* name) const {
    return changer->FindPage(Kiv::H(name));
  }
  // Looks among the current page's added UIs only. While C covers A this gives null, although A
  // still holds a live header.
  [[nodiscard]] std::shared_ptr<plat::RectTransform> Header() const {
    return KivPage::GetAddUI(Kiv::H("UIPageHeader"));
  }
  [[nodiscard]] bool Contains(const std::vector<std::string>& lines, const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  std::shared_ptr<UILayer> layer;
  std::shared_ptr<TaskContainer> tasks;
  std::shared_ptr<UIMainProvider> mainProvider = std::make_shared<UIMainProvider>();
  // The framework scope holds the changer too, so a test that wants the object gone has to drop
  // this pointer and dispose the scope.
  std::shared_ptr<PageChanger> changer;
  test_support::FrameworkScope framework;
  std::unique_ptr<KivPage> facade;
  std::vector<std::string> log;
  std::vector<std::string> events;
  std::vector<plat::Color> colours;
  Handle eventHandle;
  Handle lifeHandle;
};


// An ordinary change swaps the top of the stack and puts the left page in the history: {"A"}
// becomes {"B"}. The shared header is closed once for A and opened once for B although it is one
// instance, and back reverses this with the back animations.
TEST_F(PageChangeTest, OrdinaryChangeHandsTheHeaderOnAndBackReturns) {
  const auto header = Header();
  ASSERT_TRUE(header);
  // Copied before the change, because afterwards the facade returns B's token. The token belongs
  // to one visit of a page and ends with it.
  const auto tokenOfA = *KivPage::GetCurrentPageCancelToken();
  ASSERT_EQ(Fire("next"), nullptr);
  EXPECT_EQ(Stack(), std::vector<std::string>{"B"});
  EXPECT_EQ(History().back(), "A");
  EXPECT_EQ(Header(), header) << "the same instance moved from A to B";
  EXPECT_TRUE(Page("A")->AddUIDataList.empty());
  EXPECT_TRUE(tokenOfA.IsCancellationRequested());
  EXPECT_EQ(std::count(log.begin(), log.end(), "header close"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "header open"), 1);
  EXPECT_TRUE(Contains(log, "terminate A to B"));
  EXPECT_TRUE(Contains(log, "init B from A"));
  // The main UI starts last, after set-up and header animations, so the page does not begin while
  // something is still opening.
  EXPECT_EQ(log.back(), "start PageB");
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "PageEnd A>B");
  EXPECT_TRUE(Contains(events, "LifeTimePage A"));
  EXPECT_TRUE(Contains(events, "PrePageLoad B"));
  EXPECT_EQ(events.back(), "PostPageLoad B");
  EXPECT_EQ(KivPage::GetPrevPageData(), Page("A"));

  // Taken after the change to B, so it counts A's entry. Back removes that entry and adds none for
  // B, which leaves the size one lower.
  const std::size_t historyBefore = changer->PageHistoryStack().size();
  events.clear();
  ASSERT_EQ(Fire("back"), nullptr);
  EXPECT_EQ(Stack(), std::vector<std::string>{"A"});
  EXPECT_EQ(changer->PageHistoryStack().size(), historyBefore - 1) << "back consumes its entry and pushes none";
  EXPECT_EQ(events.front(), "PageEnd B>") << "the target of \"back\" is found in the history after PageEnd";
  EXPECT_TRUE(Contains(log, "header back open"));
  EXPECT_EQ(Header(), header);
}

TEST_F(PageChangeTest, HeaderIsDestroyedWhenTheNextPageListsNone) {
  ASSERT_EQ(Fire("next"), nullptr);
  // Held weakly so that the test itself does not keep the header alive and hide a missing
  // destruction.
  const std::weak_ptr<plat::RectTransform> header = Header();
  ASSERT_FALSE(header.expired());
  // Copied out of B's list, since the change to C empties that list and a reference into it would
  // dangle.
  const AddressableController::UntypedHandle headerHandle = Page("B")->AddUIDataList.front().LoadUIHandle;
  ASSERT_EQ(Fire("next"), nullptr);  // B -> C
  engine.StepFrame();
  EXPECT_EQ(Stack(), std::vector<std::string>{"C"});
  EXPECT_FALSE(plat::IsAlive(header));
  EXPECT_EQ(Header(), nullptr);
  EXPECT_TRUE(Page("B")->AddUIDataList.empty());
  const auto& records = AddressableController::HandleAssetCache();
  EXPECT_FALSE(headerHandle.IsValid());
  EXPECT_EQ(std::count(records.begin(), records.end(), headerHandle), 0)
      << "the template's handle is released with the controller's record of it";
}

// A UI is matched by the hash of its name and by its layer. InvalidLayerIdHash stands for any
// layer, so the header is found with it and with "Header", but not with "Page".
TEST_F(PageChangeTest, AddedUIFoundByIdAndLayer) {
  struct Case {
    const char* name;
    std::int64_t uiId;
    std::int64_t layerId;
    bool found;
  };
  const Case cases[] = {
      {"its layer", Kiv::H("UIPageHeader"), Kiv::H("Header"), true},
      {"another layer", Kiv::H("UIPageHeader"), Kiv::H("Page"), false},
      {"any layer", Kiv::H("UIPageHeader"), PageChanger::InvalidLayerIdHash, true},
      {"another UI", Kiv::H("UIPageFooter"), PageChanger::InvalidLayerIdHash, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KivPage::GetAddUI(c.uiId, c.layerId) != nullptr, c.found);
  }
  const auto parts = KivPage::GetAddUI<RecordingHeader>(Kiv::H("UIPageHeader"));
  ASSERT_TRUE(parts);
  // The typed lookup yields the component on the header, whose object must hang directly under the
  // layer named in the page's settings.
  EXPECT_EQ(parts->gameObject().transform().parent(), layer->GetLayer(Kiv::H("Header")).get());
}

// An overlay adds to the stack and keeps the covered page loaded; back removes the top and calls
// the reveal hook instead of a set-up. The same main UI and header instances before and after
// prove that nothing was loaded again.
TEST_F(PageChangeTest, OverlayAndBackRevealTheCoveredPageWithoutReloading) {
  const auto mainUIOfA = KivPage::CurrentPageMainUI();
  const auto header = Header();
  ASSERT_EQ(Fire("overlay"), nullptr);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(History().back(), "A+overlay");
  EXPECT_TRUE(Contains(log, "covered A by C"));
  EXPECT_EQ(Header(), nullptr) << "C lists no header: A keeps it";
  EXPECT_EQ(Page("A")->AddUIDataList.size(), 1u);
  // Read while C is open, so it includes the overlay's entry, which back must consume.
  const std::size_t historyWithOverlay = changer->PageHistoryStack().size();

  log.clear();
  events.clear();
  ASSERT_EQ(Fire("back"), nullptr);
  EXPECT_EQ(Stack(), std::vector<std::string>{"A"});
  EXPECT_EQ(changer->PageHistoryStack().size(), historyWithOverlay - 1);
  EXPECT_TRUE(Contains(events, "PostPopOverlayPage A"));
  EXPECT_TRUE(Contains(log, "revealed A after C"));
  EXPECT_FALSE(Contains(log, "init A from C")) << "A is not reloaded";
  EXPECT_EQ(KivPage::CurrentPageMainUI(), mainUIOfA);
  EXPECT_EQ(Header(), header);
}

// The changer has to remember an update published while A is covered and pass it on when A comes
// up again. Each round ends on A alone, so the next one starts from the same stack.
TEST_F(PageChangeTest, ServerUpdateWhileCoveredIsReportedOnReveal) {
  struct Case {
    const char* event;
    bool isUpdated;
  };
  for (const Case& c : {Case{"back", false}, Case{"back", true}, Case{"pop", true}}) {
    SCOPED_TRACE(std::string(c.event) + (c.isUpdated ? " updated" : ""));
    ASSERT_EQ(Fire("overlay"), nullptr);
    if (c.isUpdated) KivEvent::Publish(KivFrameworkEvent::PostServerDataUpdate, KivFrameworkEvent::EventAtt);
    log.clear();
    events.clear();
    // C lists neither "back" nor "pop" among its events, so both are resolved by the changer
    // itself. Both reveal A with the update flag, but they differ in the event they publish.
    ASSERT_EQ(Fire(c.event), nullptr);
    EXPECT_EQ(Stack(), std::vector<std::string>{"A"});
    const std::string suffix = c.isUpdated ? " updated" : "";
    EXPECT_TRUE(Contains(log, "revealed A after C" + suffix));
    EXPECT_EQ(Contains(events, "PostPopOverlayPage A" + suffix), std::string(c.event) == "back")
        << "only back over an overlay publishes it";
  }
}

// An over-write skips the polite part of leaving, namely the termination hook and the header's
// closing animation, but still has to end A's life time and token and destroy its objects. The
// weak pointers let those objects go.
TEST_F(PageChangeTest, OverWriteReleasesTheLeftPageWhole) {
  const auto tokenOfA = *KivPage::GetCurrentPageCancelToken();
  const std::weak_ptr<UIMainBase> mainUIOfA = KivPage::CurrentPageMainUI();
  const std::weak_ptr<plat::RectTransform> header = Header();
  ASSERT_EQ(Fire("replace"), nullptr);
  engine.StepFrame();
  EXPECT_EQ(Stack(), std::vector<std::string>{"C"}) << "the depth stays the same";
  EXPECT_FALSE(Contains(log, "terminate A to C")) << "no pop processing";
  EXPECT_FALSE(Contains(log, "header close"));
  EXPECT_TRUE(Contains(events, "LifeTimePage A"));
  EXPECT_TRUE(tokenOfA.IsCancellationRequested());
  EXPECT_FALSE(plat::IsAlive(mainUIOfA));
  EXPECT_FALSE(plat::IsAlive(header)) << "C does not take the header over";
  EXPECT_TRUE(Page("A")->AddUIDataList.empty());
}

// Here the entry in the added UI list itself moves: from A's list to D's when the overlay opens,
// and back when it closes. The header sees covered and revealed animations, and stays the same
// live object throughout.
TEST_F(PageChangeTest, OverlayBorrowsTheHeaderAndGivesItBack) {
  const auto header = Header();
  ASSERT_EQ(Fire("headerOverlay"), nullptr);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"A", "D"}));
  EXPECT_EQ(Header(), header) << "D took A's header over";
  EXPECT_TRUE(Page("A")->AddUIDataList.empty());
  EXPECT_TRUE(Contains(log, "header covered"));
  log.clear();
  ASSERT_EQ(Fire("back"), nullptr);
  EXPECT_EQ(Stack(), std::vector<std::string>{"A"});
  EXPECT_EQ(Header(), header) << "given back to A";
  EXPECT_TRUE(Page("D")->AddUIDataList.empty());
  EXPECT_TRUE(Contains(log, "header revealed"));
  EXPECT_TRUE(header->IsAlive());
}

// E takes over A's header from its first entry and then fails on the second. The failure must
// reach the caller and must also release the guard, or every later change would be dropped.
TEST_F(PageChangeTest, AddedUIThatFailsToLoadFailsTheChange) {
  const auto header = Header();
  const std::exception_ptr failure = Fire("broken");
  EXPECT_NE(failure, nullptr);
  EXPECT_FALSE(changer->IsPageChanging());
  ASSERT_EQ(Page("E")->AddUIDataList.size(), 1u) << "the entry made before the failure stays";
  EXPECT_EQ(Page("E")->AddUIDataList.front().LoadedUI.lock(), header);
}

// The covered page is hidden through its game object's own active flag, not unloaded, so back only
// needs to switch the same object on again.
TEST_F(PageChangeTest, OverlayCanHideTheCoveredPage) {
  const auto mainUIOfA = KivPage::CurrentPageMainUI();
  ASSERT_EQ(Fire("cover"), nullptr);
  EXPECT_FALSE(mainUIOfA->gameObject().activeSelf());
  ASSERT_EQ(Fire("back"), nullptr);
  EXPECT_TRUE(mainUIOfA->gameObject().activeSelf()) << "shown again when revealed";
}

TEST_F(PageChangeTest, CrossFadeEndsWhenBothHalvesHave) {
  auto display = plat::GameObject::Create("Loading");
  changer->pageLoadingDisplayObject = display;
  ASSERT_EQ(Fire("next"), nullptr);
  log.clear();
  // Without a slow set-up both halves could end together and a wrong order would go unnoticed. Ten
  // frames leave a gap in which C could be started too early.
  g_initFrames = 10;  // the new page comes up well after the old one is gone
  ASSERT_EQ(Fire("fade"), nullptr);
  g_initFrames = 0;
  EXPECT_EQ(Stack(), std::vector<std::string>{"C"});
  // Gives the position of a line, or the size of the log when it is missing. A missing left-hand
  // line therefore fails the comparisons below, while a missing right-hand one would not, which is
  // why "start PageC" is checked first.
  const auto at = [&](const std::string& line) { return std::find(log.begin(), log.end(), line) - log.begin(); };
  ASSERT_TRUE(Contains(log, "terminate B to C"));
  ASSERT_TRUE(Contains(log, "init C from B"));
  EXPECT_EQ(log.back(), "start PageC") << "the new page starts after the old one is gone";
  EXPECT_LT(at("terminate B to C"), at("start PageC"));
  EXPECT_LT(at("init C done"), at("start PageC")) << "not started while it still sets itself up";
  EXPECT_FALSE(display->activeSelf());
}

TEST_F(PageChangeTest, ReloadReopensTheTopPage) {
  // Reload gives the test no task to wait on, so the end is found by stepping frames until the
  // changer is idle.
  changer->ReloadPage();
  Settle();
  EXPECT_EQ(Stack(), std::vector<std::string>{"A"});
  EXPECT_TRUE(Contains(log, "terminate A to A"));
  EXPECT_TRUE(Contains(log, "init A from A"));
}

// The stack is {"A", "C"} when C's "restart" leads to A. The covered A must go as well, leaving
// one entry and not a new A on top of the old one.
TEST_F(PageChangeTest, AllPopLeavesOnlyTheTarget) {
  ASSERT_EQ(Fire("overlay"), nullptr);
  ASSERT_EQ(Fire("restart"), nullptr);
  EXPECT_EQ(Stack(), std::vector<std::string>{"A"});
}

// The guard is taken inside the call to Change, before any frame runs, so a second request made
// right after the first already finds it. Dropped means gone: it is not queued for later.
TEST_F(PageChangeTest, OneChangeAtATime) {
  auto first = changer->Change("next", nullptr, false, false, nullptr);
  auto second = changer->Change("overlay", nullptr, false, false, nullptr);
  EXPECT_TRUE(second.IsCompleted()) << "dropped at once";
  KivPage::ChangePageName("C");  // dropped as well
  Run(first);
  // Extra frames give a request that was wrongly queued time to run and change the stack.
  engine.StepFrames(3);
  EXPECT_EQ(Stack(), std::vector<std::string>{"B"});
  ASSERT_EQ(Fire("next"), nullptr) << "a new change works after the first ended";
  EXPECT_EQ(Stack(), std::vector<std::string>{"C"});
}

// The warning names the target as far as it is known: an event with an entry gives its page, back
// gives the page it starts from, and an unknown event gives its own name. B is not up yet, so A is
// still the page the requests come from.
TEST_F(PageChangeTest, ADroppedRequestIsLoggedWithThePageAskedForAndThePageWhoseChangeRuns) {
  g_initFrames = 2;
  plat::MemoryLogSink sink;
  auto first = changer->Change("next", nullptr, false, false, nullptr);
  auto second = changer->Change("overlay", nullptr, false, false, nullptr);
  KivPage::ChangePageName("C");
  KivPage::HistoryBack();
  auto unknown = changer->Change("nowhere", nullptr, false, false, nullptr);
  EXPECT_TRUE(second.IsCompleted() && unknown.IsCompleted());
  std::vector<std::string> warnings;
  for (const auto& m : sink.OfType(plat::LogType::Warning)) warnings.push_back(m.condition);
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "PageChanger: the change to \"C\" is dropped: the change to \"B\" runs",
                          "PageChanger: the change to \"C\" is dropped: the change to \"B\" runs",
                          "PageChanger: the change to \"back\" from \"A\" is dropped: the change to \"B\" runs",
                          "PageChanger: the change to event \"nowhere\" of \"A\" is dropped: the change to \"B\" runs"}));

  // The change under way completes as it would have alone, and a later one is not dropped.
  Run(first);
  EXPECT_EQ(Stack(), std::vector<std::string>{"B"});
  EXPECT_TRUE(Contains(log, "init B done"));
  // Cleared so that the last check sees only warnings from the change to C, which runs alone.
  sink.Clear();
  ASSERT_EQ(Fire("next"), nullptr);
  EXPECT_EQ(Stack(), std::vector<std::string>{"C"});
  EXPECT_TRUE(sink.OfType(plat::LogType::Warning).empty());
}

// The wait has three ways to end: the change finishes, the waiter's token is cancelled, or the
// changer goes away. Cancelling a waiter ends that wait alone; the change and the other waiter go
// on.
TEST_F(PageChangeTest, WaitingForTheChangeEndsWithTheChangeOrTheChanger) {
  EXPECT_TRUE(KivPage::WaitPageChangeEndAsync().IsCompleted()) << "no change runs";
  g_initFrames = 3;
  auto first = changer->Change("next", nullptr, false, false, nullptr);
  auto waiting = KivPage::WaitPageChangeEndAsync();
  plat::CancellationTokenSource source;
  auto cancelled = changer->WaitPageChangeEndAsync(source.Token());
  source.Cancel();
  engine.StepFrame();
  ASSERT_TRUE(cancelled.IsCompleted());
  EXPECT_THROW(cancelled.Result(), plat::OperationCanceledException);
  while (changer->IsPageChanging()) {
    EXPECT_FALSE(waiting.IsCompleted());
    engine.StepFrame();
  }
  // The waiter may notice the end of the change a frame later than the flag does, so it gets one
  // more frame.
  engine.StepFrame();
  EXPECT_TRUE(waiting.IsCompleted());
  EXPECT_NO_THROW(Run(first));
  EXPECT_EQ(Stack(), std::vector<std::string>{"B"});

  // A changer destroyed during the change ends the wait.
  auto second = changer->Change("next", nullptr, false, false, nullptr);
  auto orphan = KivPage::WaitPageChangeEndAsync();
  // The two tasks end differently: the wait completes normally, since there is nothing left to
  // wait for, while the change itself reports a cancellation.
  plat::Object::DestroyImmediate(&changer->gameObject());
  engine.StepFrames(2);
  EXPECT_TRUE(orphan.IsCompleted());
  EXPECT_NO_THROW(orphan.Result());
  ASSERT_TRUE(engine.RunUntil([&] { return second.IsCompleted(); }, 600));
  EXPECT_THROW(Run(second), plat::OperationCanceledException);
}

// Both the return to the title and the reboot would destroy pages in the middle of a change, so
// each has to hold back until the changer is idle. The first half goes through the error display,
// the second calls the reboot directly.
TEST_F(PageChangeTest, AReturnToTitleAndARebootAskedForDuringAChangeHappenOnceItEnds) {
  // Scene changer and boot controller keep static state that outlives a test, so it is reset
  // before and after.
  SceneChanger::ResetForTest();
  KivBootController::ResetForTest();
  Put("Scene/Reboot.scene", nlohmann::json{{"name", "Reboot"}, {"roots", {{{"name", "RebootRoot"}}}}});
  Put("Scene/Restart.scene", nlohmann::json{{"name", "Restart"}, {"roots", {{{"name", "RestartRoot"}}}}});
  // The page objects outlive the reboot's scene loads, so the fixture can end them.
  plat::Object::DontDestroyOnLoad(&changer->gameObject());
  plat::Object::DontDestroyOnLoad(&layer->gameObject());
  auto bootHost = plat::GameObject::Create("Boot");
  plat::Object::DontDestroyOnLoad(bootHost.get());
  auto boot = bootHost->AddComponent<KivBootController>();
  boot->SetRebootScene(plat::AssetReference("Scene/Reboot.scene"));
  boot->SetReStartScene(plat::AssetReference("Scene/Restart.scene"));
  auto resident = plat::GameObject::Create("Resident");
  plat::Object::DontDestroyOnLoad(resident.get());
  // The reboot destroys what this list holds. The test keeps just a weak pointer, so the moment
  // the resident dies shows when the teardown really ran.
  KivBootController::RootLifeTimeList().push_back(resident);
  const std::weak_ptr<plat::GameObject> weakResident = resident;
  resident.reset();
  auto display = bootHost->AddComponent<ErrorDisplayController>();
  std::vector<std::string> seen;
  // Records the page and whether a change still ran. The expected text, "return to title on B"
  // without the suffix, proves both that B was up and that the changer was idle.
  display->OnReturnToTitleAction = [&] {
    seen.push_back("return to title on " + KivPage::CurrentPageName() +
                   (changer->IsPageChanging() ? " while changing" : ""));
    KivBootController::RebootGame();
  };

  g_initFrames = 3;
  auto change = changer->Change("next", nullptr, false, false, nullptr);
  auto report = display->ShowErrorDialogAsync("F0003", "GraphQLRequestSender", "", "request timeout", true,
                                              [&] { seen.push_back("callback"); }, "", {});
  EXPECT_EQ(seen, std::vector<std::string>{"callback"}) << "the dialog (none here) and its callback run at once";
  // As long as the change runs, only the callback may have been recorded and the resident must
  // live.
  while (changer->IsPageChanging()) {
    EXPECT_EQ(seen.size(), 1u) << "the return to the title waits for the change";
    EXPECT_TRUE(plat::IsAlive(weakResident)) << "no reboot has torn down";
    engine.StepFrame();
  }
  EXPECT_NO_THROW(Run(change)) << "the change under way completes normally";
  EXPECT_TRUE(Contains(log, "init B done"));
  Run(report);
  EXPECT_EQ(seen, (std::vector<std::string>{"callback", "return to title on B"}));
  EXPECT_FALSE(plat::IsAlive(weakResident)) << "the reboot ran once the change ended";
  ASSERT_TRUE(engine.RunUntil([] { return plat::Engine::Current().scenes().GetActiveScene().name() == "Restart"; }, 40));
  EXPECT_EQ(seen.size(), 2u);

  // A reboot asked for directly during a change waits for it as well.
  auto restarted = bootHost->AddComponent<KivBootController>();
  restarted->SetRebootScene(plat::AssetReference("Scene/Reboot.scene"));
  restarted->SetReStartScene(plat::AssetReference("Scene/Restart.scene"));
  ASSERT_EQ(KivBootController::Instance(), restarted);
  auto second = plat::GameObject::Create("Second");
  plat::Object::DontDestroyOnLoad(second.get());
  KivBootController::RootLifeTimeList().push_back(second);
  const std::weak_ptr<plat::GameObject> weakSecond = second;
  second.reset();
  auto back = changer->Change("back", nullptr, false, false, nullptr);
  KivBootController::RebootGame();
  // Giving up the instance and tearing down are separate steps: the first happens in the call, the
  // second waits until the change back to A has ended.
  EXPECT_EQ(KivBootController::Instance(), nullptr) << "forgotten at once: a second call does nothing";
  while (changer->IsPageChanging()) {
    EXPECT_TRUE(plat::IsAlive(weakSecond));
    engine.StepFrame();
  }
  EXPECT_NO_THROW(Run(back));
  EXPECT_EQ(Stack(), std::vector<std::string>{"A"});
  engine.StepFrame();
  EXPECT_FALSE(plat::IsAlive(weakSecond));
  KivBootController::ResetForTest();
  SceneChanger::ResetForTest();
}

// B's start hook runs while the first change is finishing, and a change begun there takes the
// guard for itself. The first change must then not release it on its way out, or a third request
// could run alongside the second.
TEST_F(PageChangeTest, AChangeStartedByTheFinishOfAnotherIsGuardedToo) {
  std::optional<plat::Task<>> nested;
  g_onStart = [&](const std::string& name) {
    // The check of nested matters at the end of the test: going back to B starts PageB again, and
    // without it yet another change would begin there.
    if (name == "PageB" && !nested) nested = changer->Change("next", nullptr, false, false, nullptr);
  };
  auto first = changer->Change("next", nullptr, false, false, nullptr);
  Run(first);
  ASSERT_TRUE(nested.has_value()) << "B started a change of its own";
  ASSERT_FALSE(nested->IsCompleted());
  EXPECT_TRUE(changer->IsPageChanging()) << "the first change's end leaves the second one's guard";
  auto intruder = changer->Change("back", nullptr, false, false, nullptr);
  EXPECT_TRUE(intruder.IsCompleted()) << "dropped while the second change runs";
  KivPage::ChangePageName("A");
  Run(*nested);
  engine.StepFrames(3);
  EXPECT_FALSE(changer->IsPageChanging());
  EXPECT_EQ(Stack(), std::vector<std::string>{"C"});
  EXPECT_EQ(History().back(), "B");
  ASSERT_EQ(Fire("back"), nullptr);
  EXPECT_EQ(Stack(), std::vector<std::string>{"B"});
}

// The token marks a visit, not a page: over-writing A with A cancels the old token and gives a
// fresh one, even though the main UI instance stays.
TEST_F(PageChangeTest, AnOverWriteToTheSamePageEndsTheEarlierVisitsToken) {
  const auto tokenBefore = *KivPage::GetCurrentPageCancelToken();
  const auto mainUI = KivPage::CurrentPageMainUI();
  ASSERT_EQ(Fire("rewrite"), nullptr);
  EXPECT_EQ(Stack(), std::vector<std::string>{"A"});
  EXPECT_TRUE(tokenBefore.IsCancellationRequested());
  ASSERT_TRUE(KivPage::GetCurrentPageCancelToken().has_value());
  EXPECT_FALSE(KivPage::GetCurrentPageCancelToken()->IsCancellationRequested());
  EXPECT_EQ(KivPage::CurrentPageMainUI(), mainUI) << "the page itself stays up";
}

// Cancels the same change from B to C at three stages and expects the same end each time: B
// usable, history as before, nothing of C. Each round goes from A to B and finally back to A, so
// the rounds do not affect each other.
TEST_F(PageChangeTest, ACancelledChangeLeavesTheUserOnAUsablePage) {
  // B's "fadeNext" leads to C with a fade-out of five frames that observes the change's token.
  changer->FadeOutAction = [](std::int64_t, std::vector<std::string>, plat::CancellationToken token) {
    return FadeFrames(5, std::move(token));
  };
  enum class At { BeforeThePop, InsideThePop, InsideThePush };
  struct Case {
    const char* name;
    At at;
  };
  for (const Case& c : {Case{"before the pop", At::BeforeThePop}, Case{"inside the pop", At::InsideThePop},
                        Case{"inside the push", At::InsideThePush}}) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Fire("next"), nullptr);
    ASSERT_EQ(Stack(), std::vector<std::string>{"B"});
    const auto historyBefore = History();
    auto source = std::make_shared<plat::CancellationTokenSource>();
    if (c.at == At::BeforeThePop) source->Cancel();
    // Cancels from inside C's pre-load event, when B has already been popped. The page check keeps
    // the handler off events for other pages, such as B's when it is brought back.
    Handle handle = KivEvent::Subscribe(
        dispatcher.get(),
        [&](const EventParameter& ep) {
          if (c.at == At::InsideThePush && ep.Id == KivFrameworkEvent::PrePageLoad &&
              ep.S(KivFrameworkEventParameterId::PageName) == "C") {
            source->Cancel();
          }
        },
        KivFrameworkEvent::EventAtt);
    log.clear();
    plat::MemoryLogSink sink;
    auto change = changer->Change("fadeNext", nullptr, false, false, source);
    if (c.at == At::InsideThePop) {
      // Two frames into a fade of five, so the cancel lands while B is still on its way out.
      engine.StepFrames(2);
      ASSERT_FALSE(change.IsCompleted());
      source->Cancel();
    }
    EXPECT_THROW(Run(change), plat::OperationCanceledException);
    // The handler refers to locals of this round and must be gone before they are.
    KivEvent::UnSubscribe(handle);
    std::vector<std::string> warnings;
    for (const auto& m : sink.OfType(plat::LogType::Warning)) warnings.push_back(m.condition);
    EXPECT_EQ(warnings, std::vector<std::string>{"PageChanger: the change to \"C\" is cancelled: \"B\" stays"});

    EXPECT_FALSE(changer->IsPageChanging());
    EXPECT_EQ(Stack(), std::vector<std::string>{"B"});
    EXPECT_EQ(KivPage::CurrentPageName(), "B");
    EXPECT_EQ(History(), historyBefore);
    const auto mainUI = KivPage::CurrentPageMainUI();
    ASSERT_TRUE(mainUI);
    EXPECT_TRUE(mainUI->IsAlive());
    EXPECT_TRUE(mainUI->gameObject().activeSelf());
    EXPECT_TRUE(Header() && Header()->IsAlive()) << "B's header is up";
    EXPECT_EQ(Page("C")->MainUI(), nullptr) << "nothing of C is left";
    ASSERT_TRUE(KivPage::GetCurrentPageCancelToken().has_value());
    EXPECT_FALSE(KivPage::GetCurrentPageCancelToken()->IsCancellationRequested());
    // Cancelled before the pop, B was never stopped and has no reason to start again, so the log
    // is read only for the two later stages.
    if (c.at != At::BeforeThePop) {
      EXPECT_EQ(log.back(), "start PageB") << "B was started again";
    }
    ASSERT_EQ(Fire("back"), nullptr) << "and the user can go back from it";
    EXPECT_EQ(Stack(), std::vector<std::string>{"A"});
  }
}

// Here the covered page was never taken down, so undoing the overlay must not load it again. It
// becomes current with its main UI, token and life time handle unchanged, and the inactive flag
// set by "cover" is lifted.
TEST_F(PageChangeTest, ACancelledOverlayLeavesTheCoveredPageCurrent) {
  const auto mainUIOfA = KivPage::CurrentPageMainUI();
  const auto tokenOfA = *KivPage::GetCurrentPageCancelToken();
  const auto historyBefore = History();
  auto source = std::make_shared<plat::CancellationTokenSource>();
  Handle handle = KivEvent::Subscribe(
      dispatcher.get(),
      [&](const EventParameter& ep) {
        if (ep.Id == KivFrameworkEvent::PrePageLoad) source->Cancel();
      },
      KivFrameworkEvent::EventAtt);
  auto change = changer->Change("cover", nullptr, false, false, source);
  EXPECT_THROW(Run(change), plat::OperationCanceledException);
  KivEvent::UnSubscribe(handle);
  EXPECT_TRUE(Contains(log, "covered A by C")) << "A was told of the overlay before it was cancelled";
  EXPECT_EQ(Stack(), std::vector<std::string>{"A"});
  EXPECT_EQ(History(), historyBefore);
  EXPECT_EQ(KivPage::CurrentPageName(), "A");
  EXPECT_EQ(KivPage::CurrentPageMainUI(), mainUIOfA) << "the covered page is not reloaded";
  EXPECT_TRUE(mainUIOfA->gameObject().activeSelf());
  EXPECT_FALSE(tokenOfA.IsCancellationRequested());
  EXPECT_EQ(Page("C")->MainUI(), nullptr);
  EXPECT_EQ(PageChanger::PageLifeTimeHandle(), Page("A")->PageLifeTimeHandle);
  // A full round trip shows that stack, history and guard are in order after the cancellation, not
  // merely that they look right.
  ASSERT_EQ(Fire("next"), nullptr);
  ASSERT_EQ(Fire("back"), nullptr);
  EXPECT_EQ(Stack(), std::vector<std::string>{"A"});
}

TEST_F(PageChangeTest, AChangerDestroyedMidChangeStops) {
  g_initFrames = 10;
  auto change = changer->Change("next", nullptr, false, false, nullptr);
  // Three of the ten set-up frames have passed, so the change is stopped in the middle of B's
  // set-up.
  engine.StepFrames(3);
  ASSERT_FALSE(change.IsCompleted());
  facade.reset();
  // The host is remembered before the test lets go of its pointers, because it is reached through
  // the changer and destroyed only afterwards. The weak pointer then tells whether the stopped
  // change still holds the changer.
  plat::GameObject* host = &changer->gameObject();
  const std::weak_ptr<PageChanger> weak = changer;
  changer.reset();
  tasks.reset();
  plat::Object::DestroyImmediate(host);
  ASSERT_TRUE(engine.RunUntil([&] { return change.IsCompleted(); }, 600));
  EXPECT_THROW(Run(change), plat::OperationCanceledException);
  framework.Dispose();  // the scope's own hold on the changer ends with it
  engine.StepFrames(3);
  EXPECT_TRUE(weak.expired()) << "nothing holds the changer once its change has stopped";
  EXPECT_FALSE(Contains(log, "start PageB")) << "a gone changer starts no page";
}

// An event without an entry ends in the call itself: no guard is taken and no PageEnd goes out, so
// listeners do not hear of a change that will not happen.
TEST_F(PageChangeTest, UnknownEventChangesNothing) {
  auto task = changer->Change("nowhere", nullptr, false, false, nullptr);
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_FALSE(changer->IsPageChanging());
  EXPECT_EQ(Stack(), std::vector<std::string>{"A"});
  EXPECT_TRUE(events.empty());
}

TEST_F(PageChangeTest, FailedChangeStillFinishes) {
  // With no history "back" has no target, which surfaces as std::out_of_range from the task. A
  // must stay on the stack and the guard must be free again.
  changer->PageHistoryStack().clear();
  const std::exception_ptr failure = Fire("back");
  ASSERT_NE(failure, nullptr);
  EXPECT_THROW(std::rethrow_exception(failure), std::out_of_range);
  EXPECT_FALSE(changer->IsPageChanging());
  EXPECT_EQ(Stack(), std::vector<std::string>{"A"});
  EXPECT_EQ(Fire("next"), nullptr) << "a failed change blocks nothing";
  EXPECT_EQ(Stack(), std::vector<std::string>{"B"});

  // Without a top page there is nothing to look the event up in: the change fails, while the
  // same-page check simply answers false.
  changer->CurrentPageStack().clear();
  EXPECT_NE(Fire("next"), nullptr) << "an empty stack fails the change";
  EXPECT_FALSE(changer->IsPageChanging());
  EXPECT_FALSE(changer->IsSamePage("next"));
}

// The event form follows the entry to its target: on A, "self" leads to A and counts as the same
// page, "next" leads to B and does not, and an event without an entry does not either.
TEST_F(PageChangeTest, SamePageChecks) {
  struct Case {
    const char* event;
    bool same;
  };
  for (const Case& c : {Case{"self", true}, Case{"next", false}, Case{"nowhere", false}}) {
    SCOPED_TRACE(c.event);
    EXPECT_EQ(changer->IsSamePage(c.event), c.same);
  }
  EXPECT_TRUE(changer->IsSamePageName("A"));
  EXPECT_FALSE(changer->IsSamePageName("a"));
  KivPage::ChangePage("self");
  EXPECT_FALSE(changer->IsPageChanging()) << "the same-page check drops it";
  KivPage::ChangePageName("A");
  EXPECT_FALSE(changer->IsPageChanging());
  // The last argument turns the same-page check off; it is on by default, as the dropped call
  // above shows.
  KivPage::ChangePage("self", nullptr, false);
  EXPECT_TRUE(changer->IsPageChanging()) << "without the check the page reopens";
  Settle();
  EXPECT_EQ(Stack(), std::vector<std::string>{"A"});
}

TEST_F(PageChangeTest, CameraColourFollowsThePageUnlessDisabledOnce) {
  // Opening A in SetUp may already have recorded a colour, so the list is emptied first.
  colours.clear();
  // Holds for one change: the first "next" sets no colour, "back" then sets the default for A, and
  // the second "next" sets B's own.
  KivPage::SetDisableCameraBgColor();
  ASSERT_EQ(Fire("next"), nullptr);
  EXPECT_TRUE(colours.empty()) << "the disabled change leaves the colour";
  ASSERT_EQ(Fire("back"), nullptr);
  ASSERT_EQ(colours.size(), 1u);
  EXPECT_EQ(colours.back(), changer->DefaultCameraBgColor()) << "A names no colour";
  EXPECT_FALSE(plat::Input::multiTouchEnabled()) << "A keeps multi-touch off";
  ASSERT_EQ(Fire("next"), nullptr);
  // The four components are exact in binary, so comparing them for equality after the trip through
  // JSON holds.
  EXPECT_EQ(colours.back(), plat::Color(0.25f, 0.5f, 0.75f, 1.0f));
  EXPECT_TRUE(plat::Input::multiTouchEnabled());
}

// The object stays registered while A is merely covered and is dropped once A is popped. Four
// changes therefore give three calls: the last "back" reopens A, but the object is no longer known
// to it.
TEST_F(PageChangeTest, AnimatableObjectPlaysUntilItsPageIsPopped) {
  auto object = std::make_shared<RecordingObject>();
  KivPage::SetAnimatablePageObject(object);
  ASSERT_EQ(Fire("overlay"), nullptr);
  ASSERT_EQ(Fire("back"), nullptr);
  ASSERT_EQ(Fire("next"), nullptr);
  ASSERT_EQ(Fire("back"), nullptr);
  EXPECT_EQ(object->calls, (std::vector<std::string>{"covered by C", "revealed after C", "close"}))
      << "not called again on the next visit";
}

TEST_F(PageChangeTest, FacadeReadsTheCurrentPage) {
  EXPECT_TRUE(KivPage::IsPageEnable());
  EXPECT_TRUE(KivPage::IsCurrentPage("A"));
  EXPECT_FALSE(KivPage::IsCurrentPage("a")) << "case-sensitive";
  EXPECT_FALSE(KivPage::IsCurrentPage("next")) << "page names, not event names";
  EXPECT_EQ(KivPage::GetCurrentPageData(), Page("A"));
  ASSERT_TRUE(KivPage::GetCurrentPageCancelToken().has_value());
  KivPage::HistoryBack();  // never checks for the same page
  EXPECT_TRUE(changer->IsPageChanging());
  Settle();
  // After disposal the static calls answer with neutral values, false, an empty name or null,
  // instead of reaching for the changer. TearDown later drops the object that is already disposed.
  facade->Dispose();
  EXPECT_FALSE(KivPage::IsPageEnable());
  EXPECT_EQ(KivPage::CurrentPageName(), "");
  EXPECT_FALSE(KivPage::IsCurrentPage("A"));
  EXPECT_EQ(KivPage::GetCurrentPageData(), nullptr);
}

TEST_F(PageChangeTest, DebugUtilChangesByName) {
  PageDebugUtil util(changer);
  PageDebugUtil::ChangePageNameImplAsync("C");
  Settle();
  EXPECT_EQ(Stack(), std::vector<std::string>{"C"});
  // The static call works through the living instance, so once that is disposed a request for A is
  // ignored and no change starts.
  util.Dispose();
  PageDebugUtil::ChangePageNameImplAsync("A");
  EXPECT_FALSE(changer->IsPageChanging());
}

TEST_F(PageChangeTest, LauncherRows) {
  auto launcherObject = plat::GameObject::CreateUI("Launcher");
  auto launcher = launcherObject->AddComponent<ChangePageLauncher>();
  struct Case {
    PageEventData event;
    std::string label;
  };
  PageEventData pop;
  pop.eventName = "close_all";
  // The label depends on the target and the overlay flag: this page name gives the "[P]:" prefix,
  // an overlay gives "[O]:", and a plain event shows its bare name.
  pop.pageName = "[Pop]";
  PageEventData overlay;
  overlay.eventName = "overlay";
  overlay.pageName = "C";
  overlay.isOverlay = true;
  PageEventData plain;
  plain.eventName = "next";
  plain.pageName = "B";
  for (const Case& c : {Case{pop, "[P]:close_all"}, Case{overlay, "[O]:overlay"}, Case{plain, "next"}}) {
    SCOPED_TRACE(c.label);
    auto row = plat::GameObject::CreateUI("Row", launcherObject.get());
    auto text = row->AddComponent<plat::Text>();
    auto item = row->AddComponent<ChangePageLauncherListItem>();
    item->buttonText = text;
    auto model = std::make_shared<ChangePageLauncherListItemViewModel>(c.event);
    auto update = item->UpdateItemData(std::any(model), launcher, {});
    EXPECT_TRUE(update.IsCompleted());
    EXPECT_EQ(text->text(), c.label);
    EXPECT_EQ(item->CurrentViewModel(), model);
  }
  // The close row destroys the launcher and never changes page, even without a facade.
  facade->Dispose();
  // The close row is recognised by its event name. Clicking it must not reach the page facade,
  // which is why the facade is disposed first.
  PageEventData close;
  close.eventName = ChangePageLauncher::CloseName;
  auto row = plat::GameObject::CreateUI("CloseRow", launcherObject.get());
  auto item = row->AddComponent<ChangePageLauncherListItem>();
  auto update = item->UpdateItemData(std::any(std::make_shared<ChangePageLauncherListItemViewModel>(close)),
                                     launcher, {});
  item->OnClickChangePageButton();
  // The launcher is checked a frame after the click. The test's own pointer keeps the C++ object
  // valid, so IsAlive can still be asked.
  engine.StepFrame();
  EXPECT_FALSE(launcherObject->IsAlive());
  EXPECT_FALSE(changer->IsPageChanging());
}

}  // namespace
}  // namespace kiv::test
