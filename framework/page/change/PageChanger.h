#pragma once
// PageChanger: the framework service that moves the application between pages. A page
// is a named screen (a main UI, optionally a back UI, a task, a main scene, additive
// scenes and added UIs) described by page settings assets; the page changer reads the
// settings tree into its page map at start-up, keeps the open pages in a page stack
// (top = current page) and the way back in a history stack, and brings pages up and
// down. It is a scene-object service; the container hands it the task container, the
// main-UI provider and the UI layer service (Construct).
//
// The members are defined in four files:
//   PageChanger.cpp         settings tree, page map, start-up, shutdown, accessors;
//   PageChangerStack.cpp    the stack operations (Push, Pop, PopAll, overlays,
//                           RemovePage, history, click guard, fades);
//   PageChangerAddUI.cpp    the added-UI steps those operations run, GetAddUI and
//                           SetAnimatablePageObject;
//   PageChangerChange.cpp   the page changes: Change, ChangePageName, ChangeFirstPage,
//                           ReloadPage, IsSamePage, IsSamePageName.
//
// Pages, events, tags and layers are keyed by Kiv::H of their names. Everything runs
// on the main thread as awaitable tasks. One change runs at a time: a change takes a
// serial number when it begins and only that change clears it, so a change started
// from the finish of another (a main UI's StartMainUI, say) is guarded like any other.
// A request while a change runs is dropped with a warning naming both pages; work that
// must not be lost (a return to the title, a reboot) waits with WaitPageChangeEndAsync.
// The operations hold the component alive while they wait, and its destruction cancels
// a change under way.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/core/event/CommonParameter.h"
#include "framework/core/util/Handle.h"
#include "framework/core/util/Kiv.h"
#include "framework/core/lifetime/LifeTime.h"
#include "framework/core/service/ServiceLifetimeEventReceiveServiceMonoBehaviorBase.h"
#include "framework/page/animation/IAnimatablePageObject.h"
#include "framework/page/parameter/IPageParameter.h"
#include "framework/page/scene/PageSceneViewControllerBase.h"
#include "framework/page/settings/PageSettings.h"
#include "framework/page/settings/PageSettingsBase.h"
#include "framework/page/change/PageTransitionType.h"
#include "framework/page/task/TaskBase.h"
#include "framework/presentation/asset/AddressableController.h"
#include "framework/ui/base/UIBase.h"
#include "framework/ui/main/UIMainBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/base/Color.h"
#include "platform/ui/event/EventSystem.h"

namespace kiv {

class TaskContainer;
class UIMainProvider;
class UILayer;

/// One transition of a page record (PageChanger::EventData).
struct PageChangerEventData {
  /// The transition's settings.
  PageEventData pageEventData;
  /// Kiv::H of the target page's name.
  std::int64_t NextPageNameHash = 0;
};

/// One added UI of a page record (PageChanger::AddUIData).
struct PageChangerAddUIData {
  /// Kiv::H of the layer name.
  std::int64_t LayerId = 0;
  /// Kiv::H of the instance's name without "(Clone)" (the template's name).
  std::int64_t UIId = 0;
  /// The address of the parts template; added UIs are matched between pages by it.
  std::string AssetGuid;
  /// The template's load handle, released when the instance is destroyed.
  AddressableController::AssetHandle<plat::GameObject> LoadUIHandle;
  /// The instance; expired once destroyed.
  std::weak_ptr<plat::RectTransform> LoadedUI;
};

/// The record of one registered page (PageChanger::PageData), made at load and reused
/// on every visit.
struct PageChangerPageData {
  /// Builds the record of `settings` listed under `category` (the event map is built
  /// from the event list; two events of one name throw std::invalid_argument).
  PageChangerPageData(std::shared_ptr<kiv::PageSettings> settings, std::string category);

  /// The page's token source: made new on every push, cancelled when popped.
  std::shared_ptr<plat::CancellationTokenSource> CancellationTokenSource;
  /// The page's settings asset.
  std::shared_ptr<kiv::PageSettings> PageSettings;
  /// The category of the node that lists the page ("Root" for a root leaf).
  std::string Category;
  /// The parameter of the latest push (null for none).
  std::shared_ptr<IPageParameter> PageParameter;
  /// Handles of the additive scenes loaded for the page.
  std::vector<Handle> LoadAddSceneHandleList;
  /// The main-UI provider's handle of the main UI.
  Handle LoadUIHandle;
  /// The main UI; expired when not loaded.
  std::weak_ptr<UIMainBase> LoadedUI;
  /// The instantiated back UI.
  std::weak_ptr<plat::RectTransform> LoadedBackUI;
  /// The parameter the main UI or the view controller left behind at the last pop.
  std::any PageParameterCache;
  /// The task container's handle of the task.
  Handle LoadTaskHandle;
  /// The page's task.
  std::weak_ptr<TaskBase> LoadedTask;
  /// The controller found in the page's freshly loaded main scene.
  std::weak_ptr<PageSceneViewControllerBase> ViewController;
  /// The added UIs.
  std::vector<PageChangerAddUIData> AddUIDataList;
  /// The transitions by Kiv::H of their event names.
  std::unordered_map<std::int64_t, PageChangerEventData> EventDataMap;
  /// The page's lifetime handle (a LifeTimeHandleStatePage with the page's name).
  std::shared_ptr<ILifeTimeHandle> PageLifeTimeHandle;
  /// Objects animated with the page while it is current, in registration order.
  std::vector<std::shared_ptr<IAnimatablePageObject>> AnimatablePageObjectList;
  /// Kiv::H of each entry of pageTagList, in order.
  std::vector<std::int64_t> pageTagHashList;

  /// The main UI when loaded, else null.
  [[nodiscard]] std::shared_ptr<UIMainBase> MainUI() const { return LoadedUI.lock(); }
  /// The task when loaded, else null.
  [[nodiscard]] std::shared_ptr<TaskBase> Task() const { return LoadedTask.lock(); }
  /// The view controller when set and alive, else null.
  [[nodiscard]] std::shared_ptr<PageSceneViewControllerBase> Controller() const { return ViewController.lock(); }
  /// The settings' page name.
  [[nodiscard]] const std::string& PageName() const { return PageSettings->pageName; }
  /// The page's cancel token (a default token before the first push).
  [[nodiscard]] plat::CancellationToken PageToken() const {
    return CancellationTokenSource ? CancellationTokenSource->Token() : plat::CancellationToken{};
  }

  /// True when pageTagList holds `tag` (ordinal).
  [[nodiscard]] bool ContainTag(std::string_view tag) const;
  /// True when pageTagHashList holds `tagHash`.
  [[nodiscard]] bool ContainTag(std::int64_t tagHash) const;
};

class PageChanger : public ServiceLifetimeEventReceiveServiceMonoBehaviorBase {
 public:
  using PageData = PageChangerPageData;
  using EventData = PageChangerEventData;
  using AddUIData = PageChangerAddUIData;

  /// How the page current before a push was left.
  enum class PageHistoryChangeKind : std::int32_t { Change = 0, Overlay = 1 };

  /// One page stack entry.
  struct PageStackData {
    std::int64_t PageNameHash = 0;
    /// The server-update count when the page was pushed or last shown again.
    std::int32_t ServerUpdateCount = 0;
  };

  /// One history entry: the page that was current when a push happened.
  struct PageHistoryStackData {
    std::int64_t PageNameHash = 0;
    PageHistoryChangeKind ChangeKind = PageHistoryChangeKind::Change;
  };

  /// The page map.
  using PageMap = std::unordered_map<std::int64_t, std::shared_ptr<PageData>>;

  static constexpr std::int64_t InvalidLayerIdHash = -1;
  static constexpr std::int64_t InvalidPageNameHash = -1;
  static constexpr std::string_view EventNameBack = "back";
  static constexpr std::string_view EventPop = "pop";
  /// The fade used when none is named.
  static constexpr std::string_view DefaultFadeName = "Color";

  /// Runs a fade: (fade key Kiv::H of the first part, every part of the fade name,
  /// token).
  using FadeAction = std::function<plat::Task<>(std::int64_t fadeKey, std::vector<std::string> parameters,
                                                plat::CancellationToken token)>;

  // --- set in the editor ---------------------------------------------------------------
  /// The scene loaded when a page names no scene of its own.
  plat::AssetReference defaultScene;
  /// The page ChangeFirstPage shows.
  std::string firstPageName;
  /// The root of the settings tree.
  plat::AssetReference pageSettings;
  /// The UI layers of main UIs, back UIs and debug UIs.
  std::string pageLayerName;
  std::string pageBackLayerName;
  std::string debugUILayerName;
  /// Shown while a change loads the next page; may be absent.
  std::weak_ptr<plat::GameObject> pageLoadingDisplayObject;
  /// The input event system switched by the pages' settings; may be absent.
  std::weak_ptr<plat::EventSystem> defaultEventSystem;
  /// The touch-blocking sheet under the top page's main UI; may be absent.
  std::weak_ptr<UIBase> clickGuardBack;
  /// Settings of the page debug launcher.
  bool IsPageDebugAllView = false;
  std::string DebugCategory;
  std::string DebugPageName;

  /// The fade-in and fade-out the stack operations run in place of the UI facade's
  /// (KivUI::FadeInAsync / FadeOutAsync with start time 0 and speed 1, which fade only
  /// when the fade provider holds the named fade); null: the facade's.
  FadeAction FadeInAction;
  FadeAction FadeOutAction;

  /// The lifetime handle of the page being pushed or shown (held weakly: the page keeps
  /// it); a LifeTimeHandleStatePage with the empty name before any page, once that page's
  /// data is gone and after a facade reset.
  [[nodiscard]] static std::shared_ptr<ILifeTimeHandle> PageLifeTimeHandle();

  PageChanger();
  PageChanger(const PageChanger&) = delete;
  PageChanger& operator=(const PageChanger&) = delete;

  /// The container's injection of the three collaborators (any may be null; start-up
  /// reports a missing one).
  void Construct(std::shared_ptr<TaskContainer> taskContainer, std::shared_ptr<UIMainProvider> uiMainProvider,
                 std::shared_ptr<UILayer> uiLayer);

  // --- start-up and shutdown ---------------------------------------------------------------
  /// Hashes the three layer names and, when the pageSettings reference is valid, loads
  /// the settings tree; a failing load fails start-up.
  plat::Task<> InitializeServiceAsync(plat::CancellationToken cancelToken) override;
  /// Subscribes to framework events, records the default camera colour and checks the
  /// collaborators ("F0004" task container, "F0005" main-UI provider, "F0009" UI layer,
  /// through KivEvent::OnError, which throws), switching off their lifetime deletion.
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken cancelToken) override;
  /// Counts PostServerDataUpdate events; ignores the others.
  void OnFrameworkEvent(const CommonParameter& eventParameter);
  /// Stops a change under way; with pages on the stack also cancels the top page's
  /// token source, disposes the service and ends the framework-event subscription.
  void Dispose() override;
  /// Stops a change under way (it ends with OperationCanceledException).
  void OnDestroy() override;

  /// Loads the settings tree whose root is at `rootAddress` into the page map.
  [[nodiscard]] plat::Task<> LoadSettingsAsync(std::string rootAddress, plat::CancellationToken token);
  /// Registers one page: null and disabled settings are skipped; a page whose name is
  /// already registered is dropped with a warning (the earlier one keeps the name).
  void AddPageMap(const std::string& category, std::shared_ptr<kiv::PageSettings> settings);

  // --- accessors ------------------------------------------------------------------------------
  /// The current page's record; null when there is none.
  [[nodiscard]] std::shared_ptr<PageData> CurrentPageData() const;
  /// The record of the page current before the running change; null when none.
  [[nodiscard]] std::shared_ptr<PageData> PrevPageData() const;
  /// The current page's name; empty without a current page.
  [[nodiscard]] std::string CurrentPageName() const;
  /// The current page's parameter, main UI and view controller; null without one.
  [[nodiscard]] std::shared_ptr<IPageParameter> CurrentPageParameter() const;
  [[nodiscard]] std::shared_ptr<UIMainBase> CurrentPageMainUI() const;
  [[nodiscard]] std::shared_ptr<PageSceneViewControllerBase> CurrentPageViewController() const;
  /// The page map.
  [[nodiscard]] const PageMap& AllPage() const noexcept { return pageMap_; }
  /// The record of `pageNameHash`; null when the map has none.
  [[nodiscard]] std::shared_ptr<PageData> FindPage(std::int64_t pageNameHash) const;
  /// The history, oldest first (back() is the newest entry).
  [[nodiscard]] const std::vector<PageHistoryStackData>& PageHistoryStack() const noexcept { return pageHistoryStack_; }
  [[nodiscard]] std::vector<PageHistoryStackData>& PageHistoryStack() noexcept { return pageHistoryStack_; }
  /// The page stack, bottom first (back() is the top, the current page).
  [[nodiscard]] const std::vector<PageStackData>& CurrentPageStack() const noexcept { return currentPageStack_; }
  [[nodiscard]] std::vector<PageStackData>& CurrentPageStack() noexcept { return currentPageStack_; }
  /// A change is running.
  [[nodiscard]] bool IsPageChanging() const noexcept { return activeChange_ != 0; }
  /// Completes once no change runs: at once when none does, else at the first Update
  /// check (one a frame) that finds none (a change that the finished one's page starts
  /// is waited for too). The wait holds the changer weakly: a changer destroyed or
  /// disposed meanwhile ends it. A cancelled token fails it.
  [[nodiscard]] plat::Task<> WaitPageChangeEndAsync(plat::CancellationToken token = {});
  /// The current page's and the previous page's hashes.
  [[nodiscard]] std::int64_t CurrentPageNameHash() const noexcept { return currentPageNameHash_; }
  void SetCurrentPageNameHash(std::int64_t hash) noexcept { currentPageNameHash_ = hash; }
  [[nodiscard]] std::int64_t PrevPageNameHash() const noexcept { return prevPageNameHash_; }
  void SetPrevPageNameHash(std::int64_t hash) noexcept { prevPageNameHash_ = hash; }
  /// PostServerDataUpdate events seen so far.
  [[nodiscard]] std::int32_t ServerUpdateCount() const noexcept { return serverUpdateCount_; }
  /// The default camera's background colour at start-up.
  [[nodiscard]] const plat::Color& DefaultCameraBgColor() const noexcept { return defaultCameraBgColor_; }
  void SetDefaultCameraBgColor(const plat::Color& color) noexcept { defaultCameraBgColor_ = color; }
  /// Skip applying the camera colour at the end of the next change (one shot).
  void SetDisableCameraBgColor() noexcept { isDisableCameraBgColor_ = true; }
  [[nodiscard]] bool IsDisableCameraBgColor() const noexcept { return isDisableCameraBgColor_; }
  void ClearDisableCameraBgColor() noexcept { isDisableCameraBgColor_ = false; }
  /// Kiv::H of "back" and "pop".
  [[nodiscard]] std::int64_t BackPageEventNameHash() const noexcept { return backPageEventNameHash_; }
  [[nodiscard]] std::int64_t PopPageEventNameHash() const noexcept { return popPageEventNameHash_; }
  /// Kiv::H of the main-UI, back-UI and debug-UI layer names.
  [[nodiscard]] std::int64_t MainUILayerNameHash() const noexcept { return mainUILayerNameHash_; }
  [[nodiscard]] std::int64_t MainUIBackLayerNameHash() const noexcept { return mainUIBackLayerNameHash_; }
  [[nodiscard]] std::int64_t DebugUILayerNameHash() const noexcept { return debugUILayerNameHash_; }
  /// The address of the main scene loaded last.
  [[nodiscard]] const std::string& CurrentLoadSceneAddress() const noexcept { return currentLoadSceneAddress_; }
  /// The framework-event subscription (invalid when none).
  [[nodiscard]] Handle EventHandle() const noexcept { return eventHandle_; }
  /// The collaborators.
  [[nodiscard]] const std::shared_ptr<TaskContainer>& GetTaskContainer() const noexcept { return taskContainer_; }
  [[nodiscard]] const std::shared_ptr<UIMainProvider>& GetUIMainProvider() const noexcept { return uiMainProvider_; }
  [[nodiscard]] const std::shared_ptr<UILayer>& GetUILayer() const noexcept { return uiLayer_; }

  /// Replaces the default scene or the settings root (nothing in the system calls them).
  void DefaultScene(plat::AssetReference scene) { defaultScene = std::move(scene); }
  void PageSettings(plat::AssetReference root) { pageSettings = std::move(root); }
  /// Does nothing.
  void SetEnablePageLauncher(bool isEnable);

  // --- page stack --------------------------------------------------------------------------
  /// Makes the page of `nextPageNameHash` the top page and brings it up (settings,
  /// scenes, UIs, task, hooks, open animations). A page not in the map: nothing.
  [[nodiscard]] plat::Task<> Push(std::int64_t currentPageNameHash, std::int64_t nextPageNameHash, bool isBack,
                                  std::shared_ptr<IPageParameter> pageParameter, bool isEnableFade,
                                  std::string fadeName, PageHistoryChangeKind changeKind, bool isNotPushPageHistory,
                                  std::shared_ptr<plat::CancellationTokenSource> tokenSource);
  /// Closes and removes the top page (close animations, tear-down, caching or deletion,
  /// scene restore, lifetime end, token cancelled). An empty stack: nothing.
  [[nodiscard]] plat::Task<> Pop(std::int64_t nextPageNameHash, bool isBack, bool isSkipLoadScene, bool isEnableFade,
                                 std::string fadeName, std::shared_ptr<plat::CancellationTokenSource> tokenSource);
  /// Pops until the stack is empty.
  [[nodiscard]] plat::Task<> PopAll(bool isBack, bool isEnableFade, std::string fadeName,
                                    std::shared_ptr<plat::CancellationTokenSource> tokenSource);
  /// Tells the covered page that the overlay `nextPageNameHash` is coming.
  [[nodiscard]] plat::Task<> PushOnlyBefore(std::int64_t nextPageNameHash, std::int64_t currentPageNameHash,
                                            std::shared_ptr<IPageParameter> pageParameter,
                                            std::shared_ptr<plat::CancellationTokenSource> tokenSource);
  /// Brings back the page revealed after the overlay `beforePageNameHash` was popped.
  [[nodiscard]] plat::Task<> PostPopOverlay(std::int64_t beforePageNameHash,
                                            std::shared_ptr<IPageParameter> pageParameter, bool isServerUpdate,
                                            std::shared_ptr<plat::CancellationTokenSource> tokenSource,
                                            bool isEnableFade, std::string fadeName);
  /// Releases a page left by an over-write change, without animations or hooks: its
  /// additive scenes, main UI, task, back UI, added UIs the current page did not take
  /// over and view controller; publishes its lifetime end and cancels its token source.
  void RemovePage(std::int64_t pageNameHash);
  /// Shows or hides the main UI objects of every stacked page except the top.
  void SetActiveUnderPage(bool isActive);
  /// Shows or hides one page's main UI object when it has one.
  void SetMainUIActive(PageData& pageData, bool isActive);
  /// Removes the newest history entry; throws std::out_of_range on an empty history.
  void PopPageHistory();
  /// Splits a fade name at "#": the first part names the fade ("Color" when the name
  /// is empty), and all parts are the fade's parameters.
  [[nodiscard]] static std::vector<std::string> SplitFadeName(std::string_view fadeName);

  // --- added UIs and animatable page objects -------------------------------------------------
  /// The added UI of the current page whose UIId is `addUIId` and, unless `layerId` is
  /// InvalidLayerIdHash, whose LayerId is `layerId`; null when none or no current page.
  [[nodiscard]] std::shared_ptr<plat::RectTransform> GetAddUI(std::int64_t addUIId,
                                                              std::int64_t layerId = InvalidLayerIdHash) const;
  /// The component T on that added UI's object; null when GetAddUI finds nothing.
  template <class T>
  [[nodiscard]] std::shared_ptr<T> GetAddUI(std::int64_t addUIId, std::int64_t layerId = InvalidLayerIdHash) const {
    auto rect = GetAddUI(addUIId, layerId);
    return rect ? rect->gameObject().GetComponent<T>() : nullptr;
  }
  /// Registers `object` with the current page (ignored without one).
  void SetAnimatablePageObject(std::shared_ptr<IAnimatablePageObject> object);

  // --- page changes (PageChangerChange.cpp) ------------------------------------------------------
  /// Fires the named page event of the top page ("back" and "pop" included); dropped
  /// with a warning while a change runs. A change cancelled through `tokenSource` ends with
  /// OperationCanceledException on the pages it began with (see ChangePageName).
  [[nodiscard]] plat::Task<> Change(std::string pageEventName, std::shared_ptr<IPageParameter> pageParameter,
                                    bool isNotPushPageHistory, bool isForceFadeEnable,
                                    std::shared_ptr<plat::CancellationTokenSource> tokenSource);
  /// The change itself, to `pageNameHash` (InvalidPageNameHash for "back" and "pop");
  /// dropped with a warning while a change runs, whatever `isDirectCall` says. When `cancelToken` is
  /// cancelled the change stops at its next wait, releases the pages it brought up,
  /// opens again the pages it took down, puts the history back as it was, runs its
  /// finish and ends with OperationCanceledException.
  [[nodiscard]] plat::Task<> ChangePageName(std::int64_t pageNameHash, std::int64_t pageEventNameHash,
                                            std::shared_ptr<IPageParameter> pageParameter, bool isOverlay,
                                            bool isOverlayBackPageInactive, PageTransitionType transitionType,
                                            bool isAllPopCurrentPage, bool isEnableFade, std::string fadeName,
                                            std::shared_ptr<plat::CancellationTokenSource> cancelToken,
                                            bool isDirectCall, bool isNotPushPageHistory);
  /// Starts the change to firstPageName without waiting.
  void ChangeFirstPage();
  /// Starts leaving and reopening the top page without waiting.
  void ReloadPage();
  /// True when the top page's event `pageEventName` leads to the top page itself.
  [[nodiscard]] bool IsSamePage(const std::string& pageEventName) const;
  /// True when the top page's name is `pageName` (ordinal).
  [[nodiscard]] bool IsSamePageName(const std::string& pageName) const;

 private:
  /// Makes `handle` (a page's) the current page's lifetime handle.
  void SetPageLifeTimeHandle(const std::shared_ptr<ILifeTimeHandle>& handle) noexcept;
  /// Takes the change serial; only EndChange with it clears IsPageChanging.
  /// `target` names the change in the warning of a request dropped meanwhile.
  [[nodiscard]] std::uint64_t BeginChange(std::string target) {
    activeChangeTarget_ = std::move(target);
    return activeChange_ = ++changeSerial_;
  }
  void EndChange(std::uint64_t serial) noexcept {
    if (activeChange_ == serial) activeChange_ = 0;
  }
  /// Logs that the request for `requested` is dropped because the change to the active
  /// target runs.
  void WarnDropped(const std::string& requested) const;
  /// What a change to `pageNameHash` (or, for "back" and "pop", by `pageEventNameHash`)
  /// is called in a warning: the page's name, or the event's with the page it leaves.
  [[nodiscard]] std::string DescribeChange(std::int64_t pageNameHash, std::int64_t pageEventNameHash) const;
  /// The same for the top page's event `pageEventName`.
  [[nodiscard]] std::string DescribeEvent(const std::string& pageEventName) const;
  /// ChangePageName once the change is owned by `serial`.
  plat::Task<> RunChange(std::uint64_t serial, std::int64_t pageNameHash, std::int64_t pageEventNameHash,
                         std::shared_ptr<IPageParameter> pageParameter, bool isOverlay, bool isOverlayBackPageInactive,
                         PageTransitionType transitionType, bool isAllPopCurrentPage, bool isEnableFade,
                         std::string fadeName, std::shared_ptr<plat::CancellationTokenSource> cancelToken,
                         bool isNotPushPageHistory);
  /// After a cancelled change: releases the pages it pushed, opens again the pages of
  /// `stackBefore` it took down and puts the history back.
  plat::Task<> RestoreAfterCancelAsync(std::vector<PageStackData> stackBefore,
                                       std::vector<PageHistoryStackData> historyBefore);
  /// The component is destroyed or disposed.
  [[nodiscard]] bool IsGone() const noexcept { return !IsAlive() || IsDisposed(); }

  /// The pages listed below `address`, in tree order, each with its category.
  using LoadedLeaves = std::vector<std::pair<std::string, std::shared_ptr<kiv::PageSettings>>>;
  plat::Task<LoadedLeaves> LoadSettingsRecursionAsync(std::string address, std::string category,
                                                      plat::CancellationToken token);
  void PlaceClickGuardUnderTop(PageData& top);
  void StartFade(bool isFadeIn, const std::string& fadeName, plat::CancellationToken token,
                 std::vector<plat::Task<>>& tasks) const;

  // Added-UI and animatable-object steps of the stack operations.
  plat::Task<> LoadAddUIAsync(PageData& pushed, PageData* left, plat::CancellationToken token);
  void StartAddUIOpen(PageData& pushed, bool isBack, std::vector<plat::Task<>>& tasks) const;
  void StartAddUIClose(PageData& popped, bool isBack, bool isHide, plat::CancellationToken token,
                       std::vector<plat::Task<>>& tasks) const;
  void RemoveAddUI(PageData& popped, const PageData* next);
  void ReleaseAddUI(AddUIData& data);
  void StartAddUIPushAnimation(PageData& covered, plat::CancellationToken token,
                               std::vector<plat::Task<>>& tasks) const;
  void ReturnAddUI(PageData& revealed, PageData* overlay);
  void StartAddUIPopAnimation(PageData& revealed, plat::CancellationToken token,
                              std::vector<plat::Task<>>& tasks) const;
  // Main UI and task tear-down shared by Pop and RemovePage.
  void ReleaseMainUI(PageData& page);
  void ReleaseTask(PageData& page);

  std::shared_ptr<TaskContainer> taskContainer_;
  std::shared_ptr<UIMainProvider> uiMainProvider_;
  std::shared_ptr<UILayer> uiLayer_;

  std::int64_t mainUILayerNameHash_ = InvalidLayerIdHash;
  std::int64_t mainUIBackLayerNameHash_ = InvalidLayerIdHash;
  std::int64_t debugUILayerNameHash_ = InvalidLayerIdHash;
  std::string currentLoadSceneAddress_;
  std::uint64_t changeSerial_ = 0;
  std::uint64_t activeChange_ = 0;
  /// The name of the change under way, for the warnings of dropped requests.
  std::string activeChangeTarget_;
  /// Pages pushed by the change under way (its cancellation releases them).
  std::vector<std::int64_t> pushedByChange_;
  /// Cancelled when the component is destroyed or disposed; every change observes it.
  plat::CancellationTokenSource lifeSource_;
  bool isDisableCameraBgColor_ = false;
  std::int64_t prevPageNameHash_ = 0;
  std::int64_t currentPageNameHash_ = 0;
  std::vector<PageStackData> currentPageStack_;
  std::vector<PageHistoryStackData> pageHistoryStack_;
  PageMap pageMap_;
  std::int64_t backPageEventNameHash_;
  std::int64_t popPageEventNameHash_;
  std::int32_t serverUpdateCount_ = 0;
  plat::Color defaultCameraBgColor_{1.0f, 1.0f, 1.0f, 1.0f};
  Handle eventHandle_;
};

}  // namespace kiv
