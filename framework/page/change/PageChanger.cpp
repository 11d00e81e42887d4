/*
 * Builds the page map from the settings assets at start-up, answers lookups in it and shuts the
 * service down. InitializeServiceAsync loads the settings tree, and AddPageMap turns each enabled
 * page into a record. OnAllServiceInitializedAsync then requires the three collaborators, so
 * Construct has to come before it. The accessors look up the stored current and previous hashes at
 * each call, so a hash without a record gives null or an empty text.
 */
#include "framework/page/change/PageChanger.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/facade/FacadeSlot.h"
#include "framework/page/change/LifeTimeHandleStatePage.h"
#include "framework/page/settings/PageTransitionSettings.h"
#include "framework/page/task/TaskContainer.h"
#include "framework/ui/layer/UILayer.h"
#include "framework/ui/main/UIMainProvider.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/Application.h"

namespace kiv {

namespace {

constexpr const char* kSystemName = "PageChanger";

// The current page's lifetime handle: a page's, held weakly, or the empty-named one the
// facade makes for itself while no page's is bound.
FacadeSlot<ILifeTimeHandle> g_pageLifeTimeHandle{"PageChanger.PageLifeTimeHandle"};

// Forgets the handle of a page of `changer`, or the empty-named one (which the slot bound
// for itself).
void UnbindPageLifeTimeHandle(const void* changer) noexcept {
  g_pageLifeTimeHandle.Unbind(changer);
  g_pageLifeTimeHandle.Unbind(&g_pageLifeTimeHandle);
}

[[noreturn]] void ReportMissing(const char* errorCode) {
  // The noreturn promise rests on KivEvent::OnError throwing, and the dereferences that follow
  // each check in OnAllServiceInitializedAsync rest on it in turn.
  KivEvent::OnError(errorCode, kSystemName, "", "", true, plat::CurrentStackTrace());
}

}  // namespace

// --- page records -------------------------------------------------------------------------

PageChangerPageData::PageChangerPageData(std::shared_ptr<kiv::PageSettings> settings, std::string category)
    : PageSettings(std::move(settings)), Category(std::move(category)) {
  // Reads the member, because the parameter `settings` was moved from in the initializer list.
  for (const PageEventData& event : PageSettings->eventList) {
    const std::int64_t key = Kiv::H(event.eventName);
    // emplace leaves the map unchanged and returns false when the key exists. Keys are hashes, so
    // two different names with the same hash would be refused as well.
    if (!EventDataMap.emplace(key, PageChangerEventData{event, Kiv::H(event.pageName)}).second) {
      throw std::invalid_argument("page \"" + PageSettings->pageName + "\" lists the event \"" + event.eventName +
                                  "\" twice");
    }
  }
  PageLifeTimeHandle = std::make_shared<LifeTimeHandleStatePage>(PageSettings->pageName);
  pageTagHashList.reserve(PageSettings->pageTagList.size());
  for (const std::string& tag : PageSettings->pageTagList) pageTagHashList.push_back(Kiv::H(tag));
}

// Compares the texts themselves, whereas the overload below compares hashes and spares the caller
// the string.
bool PageChangerPageData::ContainTag(std::string_view tag) const {
  const auto& tags = PageSettings->pageTagList;
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool PageChangerPageData::ContainTag(std::int64_t tagHash) const {
  return std::find(pageTagHashList.begin(), pageTagHashList.end(), tagHash) != pageTagHashList.end();
}

// --- service ---------------------------------------------------------------------------------

std::shared_ptr<ILifeTimeHandle> PageChanger::PageLifeTimeHandle() {
  if (auto handle = g_pageLifeTimeHandle.Get()) return handle;
  // The name is empty rather than absent, since an unnamed handle would match the end of every
  // page. The slot has to own this handle: no page record keeps it alive.
  auto none = std::make_shared<LifeTimeHandleStatePage>("");
  g_pageLifeTimeHandle.BindOwned(none);
  return none;
}

void PageChanger::SetPageLifeTimeHandle(const std::shared_ptr<ILifeTimeHandle>& handle) noexcept {
  g_pageLifeTimeHandle.Bind(handle, this);
}


PageChanger::PageChanger() : backPageEventNameHash_(Kiv::H(EventNameBack)), popPageEventNameHash_(Kiv::H(EventPop)) {
  (void)PageLifeTimeHandle();  // binds the empty-named handle while no page's is bound
}

void PageChanger::Construct(std::shared_ptr<TaskContainer> taskContainer,
                            std::shared_ptr<UIMainProvider> uiMainProvider, std::shared_ptr<UILayer> uiLayer) {
  taskContainer_ = std::move(taskContainer);
  uiMainProvider_ = std::move(uiMainProvider);
  uiLayer_ = std::move(uiLayer);
}

plat::Task<> PageChanger::InitializeServiceAsync(plat::CancellationToken cancelToken) {
  // The hashes come before the early return below, so the layers are known even when no settings
  // tree is configured; start-up then succeeds with no pages loaded.
  mainUILayerNameHash_ = Kiv::H(pageLayerName);
  mainUIBackLayerNameHash_ = Kiv::H(pageBackLayerName);
  debugUILayerNameHash_ = Kiv::H(debugUILayerName);
  if (!pageSettings.RuntimeKeyIsValid()) co_return;
  plat::Task<> load = LoadSettingsAsync(pageSettings.RuntimeKey(), cancelToken);
  co_await load;
}

plat::Task<> PageChanger::OnAllServiceInitializedAsync(plat::CancellationToken cancelToken) {
  plat::Task<> base = ServiceLifetimeEventReceiveServiceMonoBehaviorBase::OnAllServiceInitializedAsync(cancelToken);
  co_await base;
  eventHandle_ = KivEvent::Subscribe(
      KivWeakOwner(this), KivEvent::Handler([this](const EventParameter& ep) { OnFrameworkEvent(ep); }),
      KivFrameworkEvent::EventAtt);
  // The default camera is not modelled by the headless engine; its colour at start-up
  // stays the opaque white that stands for "no camera provider".
  if (!taskContainer_) ReportMissing("F0004");
  taskContainer_->SetIsDisableLifeTimeDelete(true);
  if (!uiMainProvider_) ReportMissing("F0005");
  uiMainProvider_->IsDisableLifeTimeDelete = true;
  if (!uiLayer_) ReportMissing("F0009");
}

void PageChanger::OnFrameworkEvent(const CommonParameter& eventParameter) {
  // A stack entry keeps the count from when its page was last shown: an entry holding 2 while the
  // count is 3 means that one update arrived since.
  if (eventParameter.Id == KivFrameworkEvent::PostServerDataUpdate) ++serverUpdateCount_;
}

void PageChanger::OnDestroy() {
  // Dispose cancels the same source, so whichever of the two runs second finds it already
  // cancelled.
  if (!lifeSource_.IsCancellationRequested()) lifeSource_.Cancel();
  UnbindPageLifeTimeHandle(this);
  ServiceLifetimeEventReceiveServiceMonoBehaviorBase::OnDestroy();
}

void PageChanger::Dispose() {
  if (!lifeSource_.IsCancellationRequested()) lifeSource_.Cancel();
  UnbindPageLifeTimeHandle(this);
  if (currentPageStack_.empty()) return;
  if (auto top = FindPage(currentPageStack_.back().PageNameHash)) {
    // The source is null until the page's first push.
    if (top->CancellationTokenSource && !top->CancellationTokenSource->IsCancellationRequested()) {
      top->CancellationTokenSource->Cancel();
    }
  }
  ServiceLifetimeEventReceiveServiceMonoBehaviorBase::Dispose();
  KivEvent::UnSubscribe(eventHandle_);
}

// --- settings tree ----------------------------------------------------------------------------

plat::Task<> PageChanger::LoadSettingsAsync(std::string rootAddress, plat::CancellationToken token) {
  // The children of a node load at the same time; their pages are registered in tree
  // order once the whole tree has loaded, so that a duplicate name resolves the same
  // way on every run.
  LoadedLeaves leaves = co_await LoadSettingsRecursionAsync(std::move(rootAddress), "Root", token);
  for (auto& [category, settings] : leaves) AddPageMap(category, std::move(settings));
}

// A settings node returns the leaves of its children, a page asset returns itself, and an asset of
// another type returns nothing without an error. A page takes the category of the node that lists
// it: page A under a node of category "Shop" gives ("Shop", A). The strings are taken by value
// because the coroutine outlives the caller's arguments while it waits.
plat::Task<PageChanger::LoadedLeaves> PageChanger::LoadSettingsRecursionAsync(std::string address,
                                                                              std::string category,
                                                                              plat::CancellationToken token) {
  AddressableController::UntypedHandle handle = co_await AddressableController::LoadAssetAsync(address, token);
  // A failed load fails the tree (and with it the service's start-up).
  const std::any& asset = handle.Result();
  LoadedLeaves leaves;
  if (const auto* node = std::any_cast<std::shared_ptr<PageTransitionSettings>>(&asset); node && *node) {
    const std::shared_ptr<PageTransitionSettings> settings = *node;
    std::vector<plat::Task<LoadedLeaves>> children;
    for (const PageTransitionData& entry : settings->pageTransitionDataList) {
      // Skipping an entry leaves out everything below it too, as its asset is never loaded through
      // this entry.
      if (entry.isDevelop || entry.isDisable || !entry.pageSettings.RuntimeKeyIsValid()) continue;
      children.push_back(LoadSettingsRecursionAsync(entry.pageSettings.RuntimeKey(), settings->category, token));
    }
    // Every child is awaited (in order) even when an earlier one failed, so that no
    // child outlives this node; the first failure is passed on afterwards.
    std::exception_ptr failure;
    for (auto& child : children) {
      try {
        // Leaves are appended in list order, whichever child finishes loading first; AddPageMap
        // relies on this to choose between duplicates.
        LoadedLeaves childLeaves = co_await child;
        for (auto& leaf : childLeaves) leaves.push_back(std::move(leaf));
      } catch (...) {
        // Later failures are dropped, and so are the leaves gathered so far, because the rethrow
        // below leaves without returning them.
        if (!failure) failure = std::current_exception();
      }
    }
    if (failure) std::rethrow_exception(failure);
  } else if (const auto* page = std::any_cast<std::shared_ptr<kiv::PageSettings>>(&asset); page && *page) {
    leaves.emplace_back(category, *page);
  }
  co_return leaves;
}

void PageChanger::AddPageMap(const std::string& category, std::shared_ptr<kiv::PageSettings> settings) {
  // Disabled pages are turned away before the name check, so they do not reserve a name that an
  // enabled page also uses.
  if (!settings || settings->isDisable) return;
  const std::int64_t key = Kiv::H(settings->pageName);
  if (const auto it = pageMap_.find(key); it != pageMap_.end()) {
    plat::Debug::LogWarning("PageChanger: the page name \"" + settings->pageName + "\" (category \"" + category +
                       "\") is already registered under category \"" + it->second->Category +
                       "\"; the later page is dropped");
    return;
  }
  // The record's constructor throws when the page lists an event twice, and through
  // LoadSettingsAsync that fails the whole load. Pages registered before it stay in the map.
  pageMap_.emplace(key, std::make_shared<PageData>(std::move(settings), category));
}

// --- accessors ----------------------------------------------------------------------------------

std::shared_ptr<PageChanger::PageData> PageChanger::FindPage(std::int64_t pageNameHash) const {
  // Uses find because operator[] would insert a null record for an unknown hash.
  const auto it = pageMap_.find(pageNameHash);
  return it == pageMap_.end() ? nullptr : it->second;
}

// The hash starts at 0, which gives null unless a registered page name hashes to 0.
std::shared_ptr<PageChanger::PageData> PageChanger::CurrentPageData() const { return FindPage(currentPageNameHash_); }

std::shared_ptr<PageChanger::PageData> PageChanger::PrevPageData() const { return FindPage(prevPageNameHash_); }

std::string PageChanger::CurrentPageName() const {
  const auto page = CurrentPageData();
  return page ? page->PageName() : std::string();
}

std::shared_ptr<IPageParameter> PageChanger::CurrentPageParameter() const {
  const auto page = CurrentPageData();
  // This is the parameter stored in the record, which is reused on each visit.
  return page ? page->PageParameter : nullptr;
}

std::shared_ptr<UIMainBase> PageChanger::CurrentPageMainUI() const {
  const auto page = CurrentPageData();
  // Also null while the page has a record but its main UI is not loaded or is already destroyed.
  return page ? page->MainUI() : nullptr;
}

std::shared_ptr<PageSceneViewControllerBase> PageChanger::CurrentPageViewController() const {
  const auto page = CurrentPageData();
  // The record holds the controller weakly, so the result turns null once the controller is
  // destroyed; callers should not assume that a current page has one.
  return page ? page->Controller() : nullptr;
}

void PageChanger::SetEnablePageLauncher(bool) {}

}  // namespace kiv
