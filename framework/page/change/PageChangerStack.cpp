// PageChanger: the page stack. Push brings a page up on top of the stack, Pop takes
// the top page down, the overlay halves tell a covered page that an overlay comes and
// bring it back when the overlay goes, RemovePage releases a page that an over-write
// change left behind, and the history records how each page was left.

#include <exception>
#include <stdexcept>
#include <utility>

#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/event/KivFrameworkEventParameterId.h"
#include "framework/page/animation/AnimatablePageObjectRunner.h"
#include "framework/page/change/PageChanger.h"
#include "framework/page/change/PageChangerEventParameter.h"
#include "framework/page/scene/SceneChanger.h"
#include "framework/page/task/TaskContainer.h"
#include "framework/ui/facade/KivUI.h"
#include "framework/ui/layer/UILayer.h"
#include "framework/ui/main/UIMainProvider.h"
#include "platform/async/Awaitables.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GC.h"
#include "platform/engine/Object.h"

namespace kiv {

namespace {

// A null source gives a default token that no change cancels. RestoreAfterCancelAsync relies on
// this: it calls Push with a null source, so putting the pages back does not stop on the change
// that was just cancelled.
plat::CancellationToken PageChangerStackTokenOf(const std::shared_ptr<plat::CancellationTokenSource>& source) {
  return source ? source->Token() : plat::CancellationToken{};
}

// The page parameter as the page hooks receive it.
std::any ParameterAny(const std::shared_ptr<IPageParameter>& parameter) {
  // A null parameter becomes an empty any rather than an any holding a null pointer, so a hook can
  // test has_value(). The type stored is exactly the one CachedParameter casts back to.
  return parameter ? std::any(parameter) : std::any();
}

// The page parameter a cache holds; null when it holds none.
std::shared_ptr<IPageParameter> CachedParameter(const std::any& cache) {
  // The pointer form of any_cast gives null instead of throwing when the cache is empty or holds
  // another type. The match is exact: a shared_ptr to a class derived from IPageParameter would
  // also come back as null.
  const auto* parameter = std::any_cast<std::shared_ptr<IPageParameter>>(&cache);
  return parameter ? *parameter : nullptr;
}

// Gives a strong reference only while the object exists and still reports IsAlive, since a
// reference can outlast the engine object behind it. Push, Pop and the overlay halves ask again
// after a wait rather than keep an earlier answer, because the object may go meanwhile.
template <class T>
std::shared_ptr<T> Live(const std::weak_ptr<T>& weak) {
  auto strong = weak.lock();
  return strong && strong->IsAlive() ? strong : nullptr;
}

void SetObjectActive(plat::Component& component, bool isActive) { component.gameObject().SetActive(isActive); }

// Takes the tasks by value, so they live in this coroutine until all have ended. With no task it
// returns at once.
plat::Task<> AwaitAll(std::vector<plat::Task<>> tasks) {
  if (tasks.empty()) co_return;
  plat::Task<> all = plat::WhenAll(std::move(tasks));
  co_await all;
}

}  // namespace

// --- helpers ----------------------------------------------------------------------------------

std::vector<std::string> PageChanger::SplitFadeName(std::string_view fadeName) {
  // The result holds at least one part, which StartFade needs for parts.front(). Empty pieces are
  // kept: "a#b" gives {"a", "b"}, "a#" gives {"a", ""}, and an empty name gives the default fade
  // name alone.
  if (fadeName.empty()) return {std::string(DefaultFadeName)};
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t hash = fadeName.find('#', start);
    parts.emplace_back(fadeName.substr(start, hash == std::string_view::npos ? std::string_view::npos : hash - start));
    if (hash == std::string_view::npos) break;
    start = hash + 1;
  }
  return parts;
}

// Adds the fade to the caller's list without waiting for it, so that it runs beside the page's own
// animations. A FadeInAction or FadeOutAction that is set replaces the KivUI fade for its
// direction.
void PageChanger::StartFade(bool isFadeIn, const std::string& fadeName, plat::CancellationToken token,
                            std::vector<plat::Task<>>& tasks) const {
  std::vector<std::string> parts = SplitFadeName(fadeName);
  // The key is hashed from the first part before the parts are moved into the call. All parts, the
  // first included, are handed on.
  const std::int64_t key = Kiv::H(parts.front());
  const FadeAction& action = isFadeIn ? FadeInAction : FadeOutAction;
  if (action) {
    tasks.push_back(action(key, std::move(parts), std::move(token)));
  } else if (isFadeIn) {
    tasks.push_back(KivUI::FadeInAsync(key, std::move(parts), 0.0f, 1.0f, {}, std::move(token)));
  } else {
    tasks.push_back(KivUI::FadeOutAsync(key, std::move(parts), 0.0f, 1.0f, {}, std::move(token)));
  }
}

// Takes the guard and then the top page's UI out of the main UI layer and adds them again in that
// order, guard first. Swapping the two pairs would change which of them entered the layer last.
// Without a living guard or UI nothing changes.
void PageChanger::PlaceClickGuardUnderTop(PageData& top) {
  const auto guard = Live(clickGuardBack);
  const auto ui = Live(top.LoadedUI);
  if (!guard || !ui) return;
  guard->gameObject().SetActive(true);
  if (!uiLayer_) return;
  uiLayer_->RemoveLayer(*guard);
  uiLayer_->AddLayer(mainUILayerNameHash_, *guard);
  uiLayer_->RemoveLayer(*ui);
  uiLayer_->AddLayer(mainUILayerNameHash_, *ui);
}

void PageChanger::SetActiveUnderPage(bool isActive) {
  if (currentPageStack_.size() < 2) return;
  // The bound i + 1 < size leaves out the top page: with three pages on the stack, entries 0 and 1
  // are switched and entry 2 is not.
  for (std::size_t i = 0; i + 1 < currentPageStack_.size(); ++i) {
    if (auto page = FindPage(currentPageStack_[i].PageNameHash)) SetMainUIActive(*page, isActive);
  }
}

void PageChanger::SetMainUIActive(PageData& pageData, bool isActive) {
  if (auto ui = Live(pageData.LoadedUI)) SetObjectActive(*ui, isActive);
}

void PageChanger::PopPageHistory() {
  if (pageHistoryStack_.empty()) throw std::out_of_range("PageChanger: the page history is empty");
  pageHistoryStack_.pop_back();
}

// Ends in one of three states. A UI that is already gone just has its reference cleared; a cached
// one stays loaded but inactive and out of its layer, with LoadedUI and the handle kept so that
// the next Push finds it; any other is deleted and its handle made invalid.
void PageChanger::ReleaseMainUI(PageData& page) {
  if (!Live(page.LoadedUI)) {
    page.LoadedUI.reset();
    return;
  }
  if (!uiMainProvider_) return;
  if (page.PageSettings->isCacheTemplate) {
    uiMainProvider_->SetEnableCache(page.LoadUIHandle);
    if (auto ui = Live(page.LoadedUI)) {
      SetObjectActive(*ui, false);
      if (uiLayer_) uiLayer_->RemoveLayer(*ui);
    }
    return;
  }
  uiMainProvider_->Delete(page.LoadUIHandle, page.PageSettings->isCacheAsset);
  page.LoadUIHandle.SetInvalid();
  page.LoadedUI.reset();
}

// Follows ReleaseMainUI without the layer step. A cached task stays in LoadedTask, and that
// reference is what Push looks at when it decides whether to create a new one.
void PageChanger::ReleaseTask(PageData& page) {
  if (!Live(page.LoadedTask)) {
    page.LoadedTask.reset();
    return;
  }
  if (!taskContainer_) return;
  if (page.PageSettings->isCacheTemplate) {
    taskContainer_->SetEnableCache(page.LoadTaskHandle);
    if (auto task = Live(page.LoadedTask)) SetObjectActive(*task, false);
    return;
  }
  taskContainer_->Delete(page.LoadTaskHandle, page.PageSettings->isCacheAsset);
  page.LoadedTask.reset();
}

// --- push -------------------------------------------------------------------------------------

plat::Task<> PageChanger::Push(std::int64_t currentPageNameHash, std::int64_t nextPageNameHash, bool isBack,
                               std::shared_ptr<IPageParameter> pageParameter, bool isEnableFade,
                               std::string fadeName, PageHistoryChangeKind changeKind, bool isNotPushPageHistory,
                               std::shared_ptr<plat::CancellationTokenSource> tokenSource) {
  // Holds the page changer for as long as this coroutine is suspended, since members are used
  // after the waits below.
  const auto keepAlive = SharedSelf();
  const std::shared_ptr<PageData> page = FindPage(nextPageNameHash);
  // An unregistered page is turned away before the history, the stack or the current hash is
  // touched.
  if (!page) co_return;
  const plat::CancellationToken changeToken = PageChangerStackTokenOf(tokenSource);
  const std::shared_ptr<PageData> left = FindPage(currentPageNameHash);
  const std::string beforePageName = left ? left->PageName() : std::string();
  const std::string pageName = page->PageName();
  const kiv::PageSettings& settings = *page->PageSettings;

  // The entry must be written before currentPageNameHash_ is replaced, as it names the page being
  // left. Going from A to B stores {A, Change}; a later "back" reads A, removes the entry and
  // pushes A with isBack set, which adds no entry of its own.
  if (!isBack && !isNotPushPageHistory) pageHistoryStack_.push_back(PageHistoryStackData{currentPageNameHash_, changeKind});
  currentPageNameHash_ = nextPageNameHash;
  // Keeps the parameter as it was passed, without the cached fallback chosen further down.
  // RestoreAfterCancelAsync reads it to open the page again with the parameter of its last visit.
  page->PageParameter = pageParameter;
  // A page pushed again without having been popped (an over-write change to itself)
  // ends its earlier visit's work.
  if (page->CancellationTokenSource && !page->CancellationTokenSource->IsCancellationRequested()) {
    page->CancellationTokenSource->Cancel();
  }
  page->CancellationTokenSource = std::make_shared<plat::CancellationTokenSource>();
  // Noted before anything is loaded, so that a cancellation at any later wait lets
  // RestoreAfterCancelAsync recognise the page and remove it even when it is only half up.
  pushedByChange_.push_back(nextPageNameHash);
  // Must come before the creations below: PageLifeTimeHandle() is passed to the UI provider and
  // the task container when they create this page's UI and task.
  SetPageLifeTimeHandle(page->PageLifeTimeHandle);
  // The entry is stamped with the present update count. If a page is pushed at count 3 and the
  // count is 5 when the overlay above it goes, 3 < 5 makes RunChange report a server update and
  // then set the stamp to 5.
  currentPageStack_.push_back(PageStackData{nextPageNameHash, serverUpdateCount_});
  // Read after the new source is stored, so this visit does not start with the token of the
  // earlier one. Loading below mostly follows changeToken, while the page's own hooks and
  // animations follow this token.
  const plat::CancellationToken pageToken = page->PageToken();

  {
    EventParameter prePageLoad(KivFrameworkEvent::PrePageLoad);
    prePageLoad.AddAttribute(KivFrameworkEvent::EventAtt).AddParameter(KivFrameworkEventParameterId::PageName, pageName);
    KivEvent::Publish(prePageLoad);
    EventParameter localize(KivFrameworkEvent::OnLoadPageLocalizeData);
    localize.AddAttribute(KivFrameworkEvent::EventAtt)
        .AddParameter(KivFrameworkEventParameterId::PageLocalizeTable, settings.pageLocalizeTable);
    // Awaited so that the handlers of the localize event have finished before any UI of this page
    // is created.
    plat::Task<> publish = KivEvent::PublishAsync(localize, pageToken);
    co_await publish;
  }

  // Lower pages are hidden here, before loading starts. A page without this setting leaves them
  // alone for now and has them shown again, with the guard in place, once its opening animations
  // have been started.
  if (settings.isUnderPageDeActive) {
    if (auto guard = Live(clickGuardBack)) SetObjectActive(*guard, false);
    SetActiveUnderPage(false);
  }

  // Added UIs. (The page's added scenes are loaded after its main scene, below: a
  // main scene replaces every loaded scene, so scenes added before it would be gone.)
  if (settings.pageAddSettings) {
    // The left page goes in as a raw pointer, null when there is none. The shared pointer held in
    // this coroutine keeps its record alive across the wait.
    plat::Task<> addUI = LoadAddUIAsync(*page, left.get(), changeToken);
    co_await addUI;
  }

  // Main UI. One cached by an earlier visit is reused as it is, back in its layer
  // (the pop detached it).
  if (auto cached = Live(page->LoadedUI)) {
    if (uiLayer_) uiLayer_->AddLayer(mainUILayerNameHash_, *cached);
  } else if (settings.uiRef.RuntimeKeyIsValid() && uiMainProvider_) {
    page->LoadUIHandle = co_await uiMainProvider_->CreateAsync(settings.uiRef.RuntimeKey(), PageLifeTimeHandle(),
                                                              changeToken);
    // The page record keeps only a weak reference; the UI is reached and released through the
    // provider's handle. If Get returns null, LoadedUI is empty and the UI steps below are
    // skipped.
    const std::shared_ptr<UIMainBase> ui = uiMainProvider_->Get(page->LoadUIHandle);
    page->LoadedUI = ui;
    if (ui && uiLayer_) uiLayer_->AddLayer(mainUILayerNameHash_, *ui);
  }

  // Back UI.
  if (settings.uiBackRef.RuntimeKeyIsValid() && !Live(page->LoadedBackUI)) {
    auto handle = co_await AddressableController::LoadAssetAsync<plat::GameObject>(settings.uiBackRef.RuntimeKey(),
                                                                                   changeToken);
    auto rect = Kiv::InstantiatePrefab<plat::RectTransform>(handle.Result());
    // The instance is destroyed by the page itself in Pop or RemovePage, since no provider handle
    // is kept for it.
    page->LoadedBackUI = rect;
    if (rect && uiLayer_) uiLayer_->AddLayer(mainUIBackLayerNameHash_, *rect);
  }

  // Task.
  if (settings.taskRef.RuntimeKeyIsValid() && !Live(page->LoadedTask) && taskContainer_) {
    page->LoadTaskHandle = co_await taskContainer_->CreateAsync(settings.taskRef.RuntimeKey(), PageLifeTimeHandle(),
                                                               changeToken);
    page->LoadedTask = taskContainer_->Get(page->LoadTaskHandle);
  }

  // Without a parameter of its own, the page sees the one it left in the cache.
  std::shared_ptr<IPageParameter> parameter = pageParameter;
  // The cache is filled when a visit ends, from the main UI or the scene's view controller. A
  // parameter that was passed wins over it.
  if (!parameter) parameter = CachedParameter(page->PageParameterCache);

  if (auto ui = Live(page->LoadedUI)) {
    // The UI stays inactive while it initializes, and it gets its cancel token first so that the
    // initialization can use it. The task starts only after this has finished and one more frame
    // has passed.
    SetObjectActive(*ui, false);
    ui->PageCancelToken = pageToken;
    plat::Task<> initialize = ui->InitializeMainUIAsync(beforePageName, pageName, ParameterAny(parameter), pageToken);
    co_await initialize;
    auto frame = plat::NextFrame(plat::PlayerLoopTiming::Update, pageToken);
    co_await frame;
  }

  if (auto task = Live(page->LoadedTask)) {
    // Unlike the UI, the task is made active before its initialization runs.
    SetObjectActive(*task, true);
    task->PageCancelToken = pageToken;
    plat::Task<> initialize = task->InitializeTaskAsync(beforePageName, pageName, ParameterAny(parameter), pageToken);
    co_await initialize;
  }

  // Main scene: the parameter's, else the page's, else the default one when another is loaded.
  const std::string defaultAddress = defaultScene.RuntimeKey();
  // An empty address means no scene change. Only the default is compared with the loaded scene:
  // with "S" loaded and "D" as default, a page that names no scene gets "D", and with "D" loaded
  // it gets nothing. An address from the parameter or the page is loaded even if it is the current
  // one.
  std::string sceneAddress;
  if (parameter && !parameter->MainSceneAddress().empty()) {
    sceneAddress = parameter->MainSceneAddress();
  } else if (settings.scene.RuntimeKeyIsValid()) {
    sceneAddress = settings.scene.RuntimeKey();
  } else if (defaultScene.RuntimeKeyIsValid() && currentLoadSceneAddress_ != defaultAddress) {
    sceneAddress = defaultAddress;
  }
  bool isChangeScene = false;
  if (!sceneAddress.empty()) {
    SetMainUIActive(*page, true);
    // Set before the wait, because in a cross-fade the Pop of the old page compares its own scene
    // with this address. It then sees that its scene has been replaced and does not send the new
    // one back to the default.
    currentLoadSceneAddress_ = sceneAddress;
    plat::Task<> change = SceneChanger::ChangeSceneAsync(sceneAddress, {}, changeToken);
    co_await change;
    isChangeScene = true;
    SetMainUIActive(*page, false);
  }

  if (settings.pageAddSettings) {
    // The loop waits inside its body, so it walks a copy that a change to the settings cannot
    // disturb.
    const std::vector<SceneReferenceData> scenes = settings.pageAddSettings->addSceneList;
    for (const SceneReferenceData& scene : scenes) {
      const Handle handle = co_await SceneChanger::AddSceneAsync(scene.sceneRef.RuntimeKey(), changeToken);
      if (scene.isActive) SceneChanger::SetActiveAddScene(handle);
      // Recorded one by one: if a later scene fails to load, those already added are in the list
      // for RemovePage or Pop to take away.
      page->LoadAddSceneHandleList.push_back(handle);
    }
  }

  if (parameter) {
    if (const auto* scenes = parameter->AddSceneAddressList()) {
      const std::vector<IPageParameter::SceneData> list = *scenes;
      for (const auto& scene : list) {
        const Handle handle = co_await SceneChanger::AddSceneAsync(scene.SceneAddress, changeToken);
        // Honoured as the settings' own added scenes honour theirs.
        if (scene.IsActive) SceneChanger::SetActiveAddScene(handle);
        page->LoadAddSceneHandleList.push_back(handle);
      }
    }
  }

  if (isChangeScene) {
    // The view controller is looked up only after a main scene change, since it belongs to that
    // scene. The first root object that has one is used; without a scene or such an object,
    // ViewController keeps what it held.
    if (plat::Scene* scene = SceneChanger::SceneOf(SceneChanger::CurrentMainSceneData().LoadSceneHandle)) {
      for (const auto& root : scene->GetRootGameObjects()) {
        if (auto controller = root->GetComponent<PageSceneViewControllerBase>()) {
          page->ViewController = controller;
          break;
        }
      }
    }
    if (auto controller = Live(page->ViewController)) {
      plat::Task<> initialize =
          controller->InitializeSceneAsync(beforePageName, pageName, ParameterAny(parameter), pageToken);
      co_await initialize;
    }
  }

  {
    // Sent when the UI, the task and the scenes are ready but no opening animation has been
    // started yet.
    EventParameter postPageLoad(KivFrameworkEvent::PostPageLoad);
    postPageLoad.AddAttribute(KivFrameworkEvent::EventAtt)
        .AddParameter(KivFrameworkEventParameterId::PageCancelToken, pageToken)
        .AddParameter(KivFrameworkEventParameterId::PageName, pageName);
    KivEvent::Publish(postPageLoad);
  }

  // The animations are collected here and awaited together near the end. The guard, the loading
  // display and the entry event are dealt with in between, so none of these waits for an animation
  // to finish.
  std::vector<plat::Task<>> animations;
  if (auto ui = Live(page->LoadedUI)) {
    animations.push_back(isBack ? ui->BackOpenAsync(pageToken) : ui->OpenAsync(pageToken));
    animations.push_back(isBack ? ui->BackOpenMainUIAnimationAsync(beforePageName, pageName, ParameterAny(parameter),
                                                                   pageToken)
                                : ui->OpenMainUIAnimationAsync(beforePageName, pageName, ParameterAny(parameter),
                                                               pageToken));
  }
  // The page's setting suppresses only its own fade-in here. The fade-out in Pop does not ask it.
  if (isEnableFade && !settings.isDisableFadeInInPageChanger) StartFade(true, fadeName, pageToken, animations);
  StartAddUIOpen(*page, isBack, animations);
  AnimatablePageObjectRunner::StartOpen(*page, isBack, animations);
  const auto openController = isChangeScene ? Live(page->ViewController) : nullptr;
  if (openController) {
    animations.push_back(
        openController->OpenViewControllerAnimationAsync(beforePageName, pageName, ParameterAny(parameter), pageToken));
  }

  if (currentPageStack_.size() >= 2) {
    if (settings.isUnderPageDeActive) {
      if (auto guard = Live(clickGuardBack)) SetObjectActive(*guard, false);
    } else {
      SetActiveUnderPage(true);
      PlaceClickGuardUnderTop(*page);
    }
  }

  // Hides the display that RunChange may have shown before this Push. RunChange hides it again in
  // its finish, which covers a Push that fails before getting here.
  if (auto loading = Live(pageLoadingDisplayObject)) loading->SetActive(false);

  {
    PageChangerEventParameter entry(KivFrameworkEvent::PreUIPageEntryAnimation);
    entry.PageData = page;
    // The event carries the parameter the page really works with, which may be the cached one.
    entry.PageParameter = parameter;
    entry.IsServerUpdate = false;
    KivEvent::Publish(entry);
  }

  plat::Task<> all = AwaitAll(std::move(animations));
  co_await all;

  // The controller is held since before the animations, but its object may have been destroyed
  // while they ran, so it is asked again.
  if (openController && openController->IsAlive()) {
    plat::Task<> after = openController->OnAfterPageEntryAnimation(beforePageName, pageToken);
    co_await after;
  }
}

// --- pop --------------------------------------------------------------------------------------

plat::Task<> PageChanger::Pop(std::int64_t nextPageNameHash, bool isBack, bool isSkipLoadScene, bool isEnableFade,
                              std::string fadeName, std::shared_ptr<plat::CancellationTokenSource> tokenSource) {
  const auto keepAlive = SharedSelf();
  if (currentPageStack_.empty()) co_return;
  const plat::CancellationToken changeToken = PageChangerStackTokenOf(tokenSource);
  const PageStackData top = currentPageStack_.back();
  // The entry leaves the stack before the first wait. A cross-fade can therefore push the next
  // page while this one closes, PopAll is sure to make progress, and after a cancellation the
  // missing entry shows RestoreAfterCancelAsync which page to open again.
  currentPageStack_.pop_back();
  const std::shared_ptr<PageData> page = FindPage(top.PageNameHash);
  if (!page) co_return;
  const std::shared_ptr<PageData> next = nextPageNameHash == InvalidPageNameHash ? nullptr : FindPage(nextPageNameHash);
  const std::string nextPageName = next ? next->PageName() : std::string();
  const std::string pageName = page->PageName();
  const kiv::PageSettings& settings = *page->PageSettings;
  const plat::CancellationToken pageToken = page->PageToken();
  const std::string defaultAddress = defaultScene.RuntimeKey();
  // Whether the page's own scene is the one loaded, asked each time it matters: in a
  // cross-fade the next page's push may load its scene while this pop waits.
  const auto isOwnSceneLoaded = [&] {
    return settings.scene.RuntimeKeyIsValid() && settings.scene.RuntimeKey() == currentLoadSceneAddress_ &&
           currentLoadSceneAddress_ != defaultAddress;
  };

  std::vector<plat::Task<>> animations;
  // The fade follows the change's token, while the UI's closing animations follow the page's,
  // which is why the page's source is cancelled only at the very end.
  if (isEnableFade) StartFade(false, fadeName, changeToken, animations);
  if (auto ui = Live(page->LoadedUI)) {
    const bool isHide = !isEnableFade;
    animations.push_back(isBack ? ui->BackCloseAsync(isHide, false, pageToken) : ui->CloseAsync(isHide, false, pageToken));
    animations.push_back(isBack ? ui->BackCloseMainUIAnimationAsync(nextPageName, pageName, pageToken)
                                : ui->CloseMainUIAnimationAsync(nextPageName, pageName, pageToken));
  }
  StartAddUIClose(*page, isBack, !isEnableFade, changeToken, animations);
  AnimatablePageObjectRunner::StartClose(*page, isBack, !isEnableFade, changeToken, animations);
  // The flag is read only here and holds back the controller's closing animation. The scene switch
  // further down depends on isOwnSceneLoaded alone.
  if (!isSkipLoadScene && isOwnSceneLoaded()) {
    if (auto controller = Live(page->ViewController)) {
      animations.push_back(controller->CloseViewControllerAnimationAsync(nextPageName, pageName, pageToken));
    }
  }

  {
    PageChangerEventParameter entry(KivFrameworkEvent::PreUIPageEntryAnimation);
    // Null when the caller names no following page, as PopAll does, or names an unregistered one.
    entry.PageData = next;
    KivEvent::Publish(entry);
  }

  plat::Task<> all = AwaitAll(std::move(animations));
  co_await all;

  {
    // Sent after the closing animations have ended, so the page's localize table is not given up
    // while the page is still closing.
    EventParameter localize(KivFrameworkEvent::OnUnLoadPageLocalizeData);
    localize.AddAttribute(KivFrameworkEvent::EventAtt)
        .AddParameter(KivFrameworkEventParameterId::PageLocalizeTable, settings.pageLocalizeTable);
    plat::Task<> publish = KivEvent::PublishAsync(localize, pageToken);
    co_await publish;
  }
  plat::GC::Collect();

  if (auto ui = Live(page->LoadedUI)) {
    SetObjectActive(*ui, false);
    plat::Task<> terminate = ui->TerminateMainUIAsync(nextPageName, pageName, changeToken);
    co_await terminate;
    // Must sit between the termination and ReleaseMainUI, which may delete the UI. A UI that
    // cached nothing leaves the page's earlier cache as it is.
    if (ui->PageParameterCache.has_value()) page->PageParameterCache = ui->PageParameterCache;
  }
  ReleaseMainUI(*page);

  if (auto back = Live(page->LoadedBackUI)) plat::Object::Destroy(&back->gameObject());
  page->LoadedBackUI.reset();

  ReleaseTask(*page);

  if (isOwnSceneLoaded()) {
    if (auto controller = Live(page->ViewController)) {
      // The controller is ended and its cache read before the scene it lives in is replaced. When
      // both the UI and the controller hold a cache, the controller's is the one kept.
      controller->TerminateScene();
      if (controller->PageParameterCache.has_value()) page->PageParameterCache = controller->PageParameterCache;
    }
    page->ViewController.reset();
    // With the default noted as loaded, a following Push of a page that names no scene finds
    // nothing to change.
    currentLoadSceneAddress_ = defaultAddress;
    plat::Task<> change = SceneChanger::ChangeSceneAsync(defaultAddress, {}, changeToken);
    co_await change;
  }

  // The list is emptied before the first wait, so a RemovePage of the same page later does not
  // remove a scene twice.
  const std::vector<Handle> scenes = std::exchange(page->LoadAddSceneHandleList, {});
  for (Handle handle : scenes) {
    plat::Task<> remove = SceneChanger::RemoveAddSceneAsync(handle, changeToken);
    co_await remove;
  }

  RemoveAddUI(*page, next.get());

  KivEvent::OnLifeTimePageEnd(pageName);
  // Comes last because the closing animations and the localize event above run on this page's
  // token. The source stays in the record, and the next Push sees that it is cancelled and
  // replaces it.
  if (page->CancellationTokenSource && !page->CancellationTokenSource->IsCancellationRequested()) {
    page->CancellationTokenSource->Cancel();
  }

  // With two or more pages left, the guard moves under the new top. With one or none, RunChange
  // switches it off in its finish.
  if (currentPageStack_.size() >= 2) {
    if (auto newTop = FindPage(currentPageStack_.back().PageNameHash)) PlaceClickGuardUnderTop(*newTop);
  }
}

plat::Task<> PageChanger::PopAll(bool isBack, bool isEnableFade, std::string fadeName,
                                 std::shared_ptr<plat::CancellationTokenSource> tokenSource) {
  const auto keepAlive = SharedSelf();
  // Goes from the top page down. Once the stack is empty, the Pop of an OutAndIn change that
  // follows returns at once and only its Push does any work.
  while (!currentPageStack_.empty()) {
    plat::Task<> pop = Pop(InvalidPageNameHash, isBack, false, isEnableFade, fadeName, tokenSource);
    co_await pop;
  }
}

// --- overlays ---------------------------------------------------------------------------------

plat::Task<> PageChanger::PushOnlyBefore(std::int64_t nextPageNameHash, std::int64_t currentPageNameHash,
                                         std::shared_ptr<IPageParameter> pageParameter,
                                         std::shared_ptr<plat::CancellationTokenSource> tokenSource) {
  const auto keepAlive = SharedSelf();
  const std::shared_ptr<PageData> covered = FindPage(currentPageNameHash);
  if (!covered) co_return;
  const std::shared_ptr<UIMainBase> ui = Live(covered->LoadedUI);
  if (!ui) co_return;
  const plat::CancellationToken changeToken = PageChangerStackTokenOf(tokenSource);
  const std::shared_ptr<PageData> overlay = FindPage(nextPageNameHash);
  const std::string nextPageName = overlay ? overlay->PageName() : std::string();
  const std::string pageName = covered->PageName();

  // The covered page's hook finishes before its animations start. It receives the overlay's
  // parameter, and it runs on the change's token because the covered page's visit goes on beneath
  // the overlay.
  plat::Task<> hook = ui->OnPushPageAsync(nextPageName, pageName, ParameterAny(pageParameter), changeToken);
  co_await hook;

  std::vector<plat::Task<>> animations;
  animations.push_back(ui->OnPushOpenAnimationAsync(nextPageName, pageName, changeToken));
  StartAddUIPushAnimation(*covered, changeToken, animations);
  AnimatablePageObjectRunner::StartPushOpen(*covered, nextPageName, changeToken, animations);
  plat::Task<> all = AwaitAll(std::move(animations));
  co_await all;
}

plat::Task<> PageChanger::PostPopOverlay(std::int64_t beforePageNameHash, std::shared_ptr<IPageParameter> pageParameter,
                                         bool isServerUpdate,
                                         std::shared_ptr<plat::CancellationTokenSource> tokenSource,
                                         bool isEnableFade, std::string fadeName) {
  const auto keepAlive = SharedSelf();
  // Expects Pop to have removed the overlay already, so the last entry is the revealed page. With
  // A under overlay B and the history {A, Overlay}, the current page becomes A and that entry is
  // removed here; RunChange leaves it in place for this.
  if (currentPageStack_.empty()) co_return;
  currentPageNameHash_ = currentPageStack_.back().PageNameHash;
  PopPageHistory();
  const std::shared_ptr<PageData> revealed = FindPage(currentPageNameHash_);
  if (!revealed) co_return;
  const plat::CancellationToken changeToken = PageChangerStackTokenOf(tokenSource);
  const std::shared_ptr<PageData> overlay = FindPage(beforePageNameHash);
  const std::string beforePageName = overlay ? overlay->PageName() : std::string();
  const std::string pageName = revealed->PageName();
  // Push had set the overlay's handle. Without this, whatever is created next under
  // PageLifeTimeHandle() would be tied to the page that has gone.
  SetPageLifeTimeHandle(revealed->PageLifeTimeHandle);

  ReturnAddUI(*revealed, overlay.get());

  const std::shared_ptr<UIMainBase> ui = Live(revealed->LoadedUI);
  if (ui) {
    plat::Task<> hook =
        ui->OnPopPageAsync(beforePageName, pageName, ParameterAny(pageParameter), isServerUpdate, changeToken);
    co_await hook;
  }

  std::vector<plat::Task<>> animations;
  // Asked again because the UI may have been destroyed while its hook was awaited.
  if (auto live = Live(revealed->LoadedUI)) {
    animations.push_back(live->OnPopOpenAnimationAsync(beforePageName, pageName, changeToken));
  }
  if (isEnableFade) StartFade(true, fadeName, changeToken, animations);
  StartAddUIPopAnimation(*revealed, changeToken, animations);
  AnimatablePageObjectRunner::StartPopOpen(*revealed, beforePageName, changeToken, animations);

  {
    PageChangerEventParameter entry(KivFrameworkEvent::PreUIPageEntryAnimation);
    // Here the event names the overlay that went, whereas Push names the page that comes.
    entry.PageData = overlay;
    entry.PageParameter = pageParameter;
    entry.IsServerUpdate = isServerUpdate;
    KivEvent::Publish(entry);
  }

  plat::Task<> all = AwaitAll(std::move(animations));
  co_await all;
}

// --- over-write ---------------------------------------------------------------------------------

void PageChanger::RemovePage(std::int64_t pageNameHash) {
  // Runs without waiting and leaves currentPageStack_ alone: the OverWrite branch and
  // RestoreAfterCancelAsync take the entry off themselves. Unlike Pop, it does not switch the main
  // scene either.
  const std::shared_ptr<PageData> page = FindPage(pageNameHash);
  if (!page) return;
  // Released whole: nothing of the page outlives it (its token, view controller, added
  // UIs and back UI included), with no animations and no hooks.
  for (Handle handle : std::exchange(page->LoadAddSceneHandleList, {})) {
    // forget: the removal reads only the static scene table, by handle
    SceneChanger::RemoveAddSceneAsync(handle).Forget();
  }
  if (auto controller = Live(page->ViewController)) {
    controller->TerminateScene();
    if (controller->PageParameterCache.has_value()) page->PageParameterCache = controller->PageParameterCache;
  }
  page->ViewController.reset();
  // A page with isCacheTemplate set keeps its UI and task loaded but inactive, ready for its next
  // Push.
  ReleaseMainUI(*page);
  if (auto back = Live(page->LoadedBackUI)) plat::Object::Destroy(&back->gameObject());
  page->LoadedBackUI.reset();
  ReleaseTask(*page);
  // The added UIs that the page now on top took over have already moved to it.
  RemoveAddUI(*page, nullptr);
  page->AnimatablePageObjectList.clear();
  KivEvent::OnLifeTimePageEnd(page->PageName());
  // A page can arrive here after Pop has already cancelled its source, for instance when a
  // cancelled change is undone, so the source is cancelled only if that has not happened yet.
  if (page->CancellationTokenSource && !page->CancellationTokenSource->IsCancellationRequested()) {
    page->CancellationTokenSource->Cancel();
  }
}

}  // namespace kiv
