/*
 * Records what the page changer does to its collaborators and gives tests a ready object graph to
 * drive it with. The recording components append to one log shared by the whole process, while the
 * fixture collects framework and lifetime events in its own list, so hooks and events are each
 * ordered but not against one another. SetUp builds in dependency order: asset files, then layers,
 * task container and click guard, then the changer, then the event subscriptions, and the start
 * last. The push and pop helpers run the changer's tasks to completion, after which tests read the
 * stack, the loaded scenes and the layer children.
 */
#pragma once
// Shared by the page-changer tests: the fixture graph (pages A, B, C under a tree with
// a "Shop" node, an overlay event, a header added UI, scenes and a task) copied from
// tests/framework/page/fixtures into a temporary asset root, the framework objects the
// page changer needs (UI layers "Page", "PageBack", "Header"; task container; main-UI
// provider; click guard) kept over scene loads, and components that record the hooks
// the page changer calls.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/event/KivFrameworkEventParameterId.h"
#include "framework/page/change/PageChanger.h"
#include "framework/page/change/PageChangerEventParameter.h"
#include "framework/page/parameter/PageParameterBase.h"
#include "framework/page/scene/PageSceneViewControllerBase.h"
#include "framework/page/settings/PageSettingsBase.h"
#include "framework/page/scene/SceneChanger.h"
#include "framework/page/task/TaskBase.h"
#include "framework/page/task/TaskContainer.h"
#include "framework/ui/layer/UILayer.h"
#include "framework/ui/main/UIMainBase.h"
#include "framework/ui/main/UIMainProvider.h"
#include "framework/ui/base/UITouchGuard.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/Object.h"
#include "tests/framework/ui/UIProviderTestSupport.h"

namespace kiv::test {

/// What the recording components saw, in order ("Hook:Page" entries).
inline std::vector<std::string>& HookLog() {
  // A static inside an inline function is one object for the whole program, so components and
  // tests in different source files share it. It outlives a single test, which is why
  // PageFixture::SetUp clears it.
  static std::vector<std::string> log;
  return log;
}

/// A page main UI that records its hooks; it may leave a parameter in its cache.
class RecordingMainUI : public plat::Cloneable<RecordingMainUI, UIMainBase> {
 public:
  RecordingMainUI() = default;
  // Copies the base part alone: a clone starts with no parameter to cache, no received parameter
  // and an empty page name. A test therefore has to set parameterToCache on the live instance,
  // because a value set on the object it was cloned from is not carried over.
  RecordingMainUI(const RecordingMainUI& other) : Cloneable(other) {}

  /// What TerminateMainUIAsync leaves in PageParameterCache (nothing when null).
  std::shared_ptr<IPageParameter> parameterToCache;
  /// The parameter the latest InitializeMainUIAsync received.
  std::shared_ptr<IPageParameter> receivedParameter;
  // Set by InitializeMainUIAsync. The open and close hooks receive no page name, so their log
  // entries use this one and would end in an empty name if they ran before initialisation.
  std::string page;

  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken) override {
    page = pageName;
    // The pointer form of any_cast gives null instead of throwing when the any is empty or holds
    // another type. The match is exact: a std::shared_ptr<TestPageParameter> stored as such would
    // not be found here, although it converts to the interface pointer.
    const auto* p = std::any_cast<std::shared_ptr<IPageParameter>>(&parameter);
    // Assigned on each initialisation, so a page entered without a parameter clears the one kept
    // from an earlier entry.
    receivedParameter = p ? *p : nullptr;
    // "<" points back to the page before: entering B from A logs "InitializeMainUI:B<A", and an
    // empty name before it leaves "InitializeMainUI:B<".
    HookLog().push_back("InitializeMainUI:" + pageName + "<" + beforePageName);
    // The hook finishes within the call, so it adds no frame of its own to a page change.
    return plat::Task<>::CompletedTask();
  }
  plat::Task<> TerminateMainUIAsync(std::string nextPageName, std::string pageName, plat::CancellationToken) override {
    // ">" points on to the next page: leaving A for B logs "TerminateMainUI:A>B".
    HookLog().push_back("TerminateMainUI:" + pageName + ">" + nextPageName);
    // Without the check a null parameterToCache would overwrite whatever PageParameterCache
    // already holds.
    if (parameterToCache) PageParameterCache = parameterToCache;
    return plat::Task<>::CompletedTask();
  }
  plat::Task<> OnPushPageAsync(std::string beforePageName, std::string pageName, std::any,
                               plat::CancellationToken) override {
    HookLog().push_back("OnPushPage:" + pageName + "<" + beforePageName);
    return plat::Task<>::CompletedTask();
  }
  plat::Task<> OnPopPageAsync(std::string beforePageName, std::string pageName, std::any, bool isServerUpdate,
                              plat::CancellationToken) override {
    // The ":server" suffix appears only when isServerUpdate is true, so an ordinary pop from B
    // back to A logs "OnPopPage:A<B" when B is passed as the page before.
    HookLog().push_back("OnPopPage:" + pageName + "<" + beforePageName + (isServerUpdate ? ":server" : ""));
    return plat::Task<>::CompletedTask();
  }
  plat::Task<> OpenAsync(plat::CancellationToken) override {
    HookLog().push_back("Open:" + page);
    return plat::Task<>::CompletedTask();
  }
  plat::Task<> BackOpenAsync(plat::CancellationToken) override {
    HookLog().push_back("BackOpen:" + page);
    return plat::Task<>::CompletedTask();
  }
  // The second flag is unnamed and does not reach the log; a test can tell ":hide" from ":keep"
  // but cannot see that flag.
  plat::Task<> CloseAsync(bool isHide, bool, plat::CancellationToken) override {
    HookLog().push_back("Close:" + page + (isHide ? ":hide" : ":keep"));
    return plat::Task<>::CompletedTask();
  }
  plat::Task<> BackCloseAsync(bool isHide, bool, plat::CancellationToken) override {
    HookLog().push_back("BackClose:" + page + (isHide ? ":hide" : ":keep"));
    return plat::Task<>::CompletedTask();
  }
};

/// A page task that records its hooks.
class RecordingTask : public plat::Cloneable<RecordingTask, TaskBase> {
 public:
  RecordingTask() = default;
  RecordingTask(const RecordingTask& other) : Cloneable(other) {}
  // The unnamed first string is dropped, so the entry shows which page the task was initialised
  // for but not where the change came from.
  plat::Task<> InitializeTaskAsync(std::string, std::string pageName, std::any, plat::CancellationToken) override {
    HookLog().push_back("InitializeTask:" + pageName);
    return plat::Task<>::CompletedTask();
  }
};

/// A scene view controller that records its hooks and leaves a parameter behind.
class RecordingViewController : public plat::Cloneable<RecordingViewController, PageSceneViewControllerBase> {
 public:
  RecordingViewController() = default;
  // The notices are not copied, so each clone starts with an empty list.
  RecordingViewController(const RecordingViewController& other) : Cloneable(other) {}

  // Updates and background changes go here and not into HookLog, so stepping frames does not
  // disturb an exact comparison of the hook order.
  std::vector<std::string> notices;

  plat::Task<> InitializeSceneAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                    plat::CancellationToken token) override {
    // Logged before the base class runs, so the entry is present even when the base call fails.
    HookLog().push_back("InitializeScene:" + pageName + "<" + beforePageName);
    // Returns the base class's task, so whoever awaits this hook also waits for the base work. The
    // parameter is moved into that call and must not be read afterwards.
    return PageSceneViewControllerBase::InitializeSceneAsync(beforePageName, pageName, std::move(parameter), token);
  }
  void TerminateScene() override {
    HookLog().push_back("TerminateScene");
    PageSceneViewControllerBase::TerminateScene();
  }
  // Unlike InitializeSceneAsync and TerminateScene, this hook replaces the base behaviour and
  // completes at once.
  plat::Task<> CloseViewControllerAnimationAsync(std::string nextPageName, std::string pageName,
                                                 plat::CancellationToken) override {
    HookLog().push_back("CloseViewController:" + pageName + ">" + nextPageName);
    return plat::Task<>::CompletedTask();
  }
  plat::Task<> OnAfterPageEntryAnimation(std::string beforePageName, plat::CancellationToken) override {
    HookLog().push_back("AfterPageEntry<" + beforePageName);
    return plat::Task<>::CompletedTask();
  }
  // std::to_string writes six decimals, so a delta of 0.5 is recorded as "update:0.500000";
  // expected strings need the same form.
  void UpdateScene(float deltaTime) override { notices.push_back("update:" + std::to_string(deltaTime)); }
  void OnEnterBackGround() override { notices.push_back("background"); }
  void OnEnterForeGround(float seconds) override { notices.push_back("foreground:" + std::to_string(seconds)); }
};

/// A page parameter that may name scenes.
class TestPageParameter : public PageParameterBase {
 public:
  // hasAddScenes separates "an empty list" from "no list": with true, an empty addScenes is still
  // stored, while with false the list is left untouched even if addScenes has entries.
  explicit TestPageParameter(std::string label = {}, std::string mainScene = {},
                             std::vector<SceneData> addScenes = {}, bool hasAddScenes = false)
      : label(std::move(label)) {
    mainSceneAddress_ = std::move(mainScene);
    if (hasAddScenes) addSceneAddressList_ = std::move(addScenes);
  }
  std::string label;
};

/// The fixture graph with a started page changer (nothing pushed yet).
class PageFixture : public ProviderFixture {
 protected:
  void SetUp() override {
    ProviderFixture::SetUp();
    // The log is static, so entries of an earlier test in the same process would otherwise still
    // be in it.
    HookLog().clear();
    SceneChanger::ResetForTest();
    PageSettingsBase::RegisterSettingsTypes();
    // The registered name is the "$type" text by which an asset file asks for a component, so it
    // has to match the fixture files and be registered before they are loaded.
    plat::ComponentRegistry::Register<RecordingMainUI>("RecordingMainUI");
    plat::ComponentRegistry::Register<RecordingTask>("RecordingTask");
    plat::ComponentRegistry::Register<RecordingViewController>("RecordingViewController");
    const char* source = std::getenv("KIV_SOURCE_DIR");
    // Must come before the path is built, since a std::filesystem::path cannot be made from a null
    // pointer. A fatal failure in SetUp makes GoogleTest skip the test body, but TearDown still
    // runs.
    ASSERT_NE(source, nullptr) << "KIV_SOURCE_DIR names the repository";
    std::filesystem::create_directories(root());
    // Copies the contents of the fixtures folder, not the folder itself, so
    // fixtures/Page/Root.asset is found as "Page/Root.asset". Tests can change the copies without
    // touching the repository.
    std::filesystem::copy(std::filesystem::path(source) / "tests/framework/page/fixtures", root(),
                          std::filesystem::copy_options::recursive);

    // The framework's resident objects, kept over scene loads.
    frameworkRoot = plat::GameObject::CreateUI("Framework");
    // The layers, task container, click guard and changer are all created below this root, so the
    // one mark keeps the whole group when a main scene replaces the loaded scenes.
    plat::Object::DontDestroyOnLoad(frameworkRoot.get());
    layer = frameworkRoot->AddComponent<UILayer>();
    for (const char* name : {"Page", "PageBack", "Header"}) {
      auto rect = plat::GameObject::CreateUI(name, frameworkRoot.get())->GetComponent<plat::RectTransform>();
      layer->uiLayerList().push_back({rect});
    }
    taskContainer = plat::GameObject::Create("TaskContainer", frameworkRoot.get())->AddComponent<TaskContainer>();
    // The collaborators go through their start phases before the changer is even created, so
    // Construct and Start are handed services that are already running.
    StartServices(layer, taskContainer, provider);
    guard = plat::GameObject::CreateUI("ClickGuard", frameworkRoot.get())->AddComponent<UITouchGuard>();
    // Begins inactive, so a guard found active in a test was switched on after this point.
    guard->gameObject().SetActive(false);

    changer = plat::GameObject::Create("PageChanger", frameworkRoot.get())->AddComponent<PageChanger>();
    changer->defaultScene = plat::AssetReference("Scene/Default.scene");
    changer->firstPageName = "A";
    // rootAddress is read here, so a derived fixture that wants other settings has to change it
    // before calling this SetUp.
    changer->pageSettings = plat::AssetReference(rootAddress);
    changer->pageLayerName = "Page";
    changer->pageBackLayerName = "PageBack";
    changer->debugUILayerName = "Debug";
    changer->clickGuardBack = guard;
    changer->Construct(taskContainer, provider, layer);

    // Subscribed before the changer starts, so events published during Start are recorded as well.
    // The handler captures this and appends to events in the order the events arrive.
    eventHandle_ = KivEvent::Subscribe(
        dispatcher.get(),
        [this](const EventParameter& ep) {
          if (ep.Id == KivFrameworkEvent::PrePageLoad) events.push_back("PrePageLoad:" + NameOf(ep));
          if (ep.Id == KivFrameworkEvent::PostPageLoad) events.push_back("PostPageLoad:" + NameOf(ep));
          if (ep.Id == KivFrameworkEvent::PreUIPageEntryAnimation) {
            // The cast gives null for an event of another parameter type. That case, and a record
            // without page data, is logged as "-" instead of being dereferenced.
            const auto* record = dynamic_cast<const PageChangerEventParameter*>(&ep);
            events.push_back("PreUIPageEntryAnimation:" +
                             (record && record->PageData ? record->PageData->PageName() : std::string("-")));
          }
        },
        KivFrameworkEvent::EventAtt);
    // Shares the events list with the handler above, so a test can check where the end of the page
    // lifetime falls among the load events.
    lifeTimeHandle_ = KivEvent::Subscribe(
        dispatcher.get(),
        [this](const EventParameter& ep) {
          if (ep.Id == LifeTime::Page) events.push_back("LifeTimePageEnd:" + NameOf(ep));
        },
        LifeTime::EventAtt);
    if (startChanger) Start();
  }

  void TearDown() override {
    // Mirrors SetUp in reverse: the static scene records are dropped before the base fixture goes,
    // so they do not reach the next test.
    SceneChanger::ResetForTest();
    ProviderFixture::TearDown();
  }

  /// Runs both start phases of the page changer.
  void Start() { StartServices(changer); }

  /// Pushes `page` over the current page as an ordinary change.
  void PushPage(const std::string& page, std::shared_ptr<IPageParameter> parameter = nullptr,
                PageChanger::PageHistoryChangeKind kind = PageChanger::PageHistoryChangeKind::Change,
                bool isBack = false) {
    // Nothing is popped first, so the stack grows by one. The current top is handed over as the
    // page before, and kind decides how the history is changed.
    auto push = changer->Push(changer->CurrentPageNameHash(), Kiv::H(page), isBack, std::move(parameter), false,
                              "Color", kind, false, nullptr);
    Run(push);
  }
  /// Pops the top page towards `next` (empty: none).
  void PopPage(const std::string& next = {}, bool isBack = false, bool isSkipLoadScene = true,
               bool isEnableFade = false) {
    // An empty name is turned into the explicit invalid hash; hashing the empty string would ask
    // for a page with an empty name instead.
    auto pop = changer->Pop(next.empty() ? PageChanger::InvalidPageNameHash : Kiv::H(next), isBack, isSkipLoadScene,
                            isEnableFade, "Color", nullptr);
    Run(pop);
  }
  /// An ordinary change: pop the top page, then push `page`.
  void OutAndIn(const std::string& page, std::shared_ptr<IPageParameter> parameter = nullptr) {
    // Read before the pop, because afterwards the top is another page or none. With A and B on the
    // stack, OutAndIn("C") remembers B, the pop leaves A, and C is pushed with B, not A, as the
    // page before.
    const std::int64_t current = changer->CurrentPageNameHash();
    PopPage(page);
    auto push = changer->Push(current, Kiv::H(page), false, std::move(parameter), false, "Color",
                              PageChanger::PageHistoryChangeKind::Change, false, nullptr);
    Run(push);
  }

  [[nodiscard]] std::shared_ptr<PageChanger::PageData> Page(const std::string& name) const {
    return changer->FindPage(Kiv::H(name));
  }
  /// The page names on the stack, bottom first.
  [[nodiscard]] std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    for (const auto& entry : changer->CurrentPageStack()) {
      const auto page = changer->FindPage(entry.PageNameHash);
      // A stack entry whose page cannot be found becomes "?", so the list keeps the length and
      // order of the stack.
      names.push_back(page ? page->PageName() : "?");
    }
    return names;
  }
  /// The names of the active scene's loaded scenes, in load order.
  [[nodiscard]] std::vector<std::string> LoadedScenes() const {
    std::vector<std::string> names;
    plat::SceneManager& scenes = plat::Engine::Current().scenes();
    for (int i = 0; i < scenes.sceneCount(); ++i) names.push_back(scenes.GetSceneAt(i).name());
    return names;
  }
  /// The names of the children of a layer, in order.
  [[nodiscard]] std::vector<std::string> LayerChildren(const char* name) const {
    std::vector<std::string> names;
    // The layer is dereferenced without a check, so name has to be one of the layers made in
    // SetUp.
    for (const auto& child : layer->GetLayer(Kiv::H(name))->gameObject().children()) {
      // Skips destroyed children that are still listed under the layer.
      if (child->IsAlive()) names.push_back(child->name());
    }
    return names;
  }

  static constexpr std::int64_t PageNameId = KivFrameworkEventParameterId::PageName;
  /// The event's page name; empty when it carries none.
  static std::string NameOf(const EventParameter& ep) { return ep.HasParameter(PageNameId) ? ep.S(PageNameId) : ""; }

  std::string rootAddress = "Page/Root.asset";
  // Set to false before SetUp runs to get a changer that is constructed and observed but not
  // started; the test then calls Start itself once its own preparations are done.
  bool startChanger = true;
  std::shared_ptr<plat::GameObject> frameworkRoot;
  std::shared_ptr<UILayer> layer;
  std::shared_ptr<TaskContainer> taskContainer;
  std::shared_ptr<UIMainProvider> provider = std::make_shared<UIMainProvider>();
  std::shared_ptr<UITouchGuard> guard;
  std::shared_ptr<PageChanger> changer;
  std::vector<std::string> events;

 private:
  Handle eventHandle_;
  Handle lifeTimeHandle_;
};

}  // namespace kiv::test
