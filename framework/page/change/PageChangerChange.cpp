// PageChanger: the page changes. A change is asked for by a page event of the top page
// (Change, "back" and "pop" included) or directly by a page-name hash (ChangePageName);
// one runs at a time and a request meanwhile is dropped with a warning naming the page
// asked for and the page whose change runs. Every change opens the
// loading overlay, publishes PageEnd, runs its branch (pop, back, overlay, OverWrite,
// OutAndIn, CrossFade) and then always runs the finish: the page's camera, light and
// input settings, the loading overlay closed, the change serial released, the new main
// UI and task started, and a failure of the branch raised to the caller. A cancelled
// change first puts the pages back as they were before it began.

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <vector>

#include "framework/core/event/EventParameter.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/event/KivFrameworkEventParameterId.h"
#include "framework/page/boot/KivBootController.h"
#include "framework/page/change/PageChanger.h"
#include "framework/page/change/PageChangerEventParameter.h"
#include "framework/page/change/PageGraphicHooks.h"
#include "framework/ui/facade/KivUI.h"
#include "framework/ui/layer/UILayer.h"
#include "platform/assets/AssetStore.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Application.h"
#include "platform/input/Input.h"

namespace kiv {

namespace {

/// Starts the asset system's unloading of unreferenced assets and waits, once a frame
/// in Update, until it is done; nothing without an asset system.
plat::Task<> UnloadUnusedAssetsAsync(plat::CancellationToken token) {
  plat::AssetStore* store = plat::AssetStore::CurrentOrNull();
  if (store == nullptr) co_return;
  plat::Task<> unload = store->UnloadUnusedAssets();
  auto done = plat::WaitUntil([&unload] { return unload.IsCompleted(); }, plat::PlayerLoopTiming::Update, token);
  co_await done;
  co_await unload;
}

plat::CancellationToken TokenOf(const std::shared_ptr<plat::CancellationTokenSource>& source) {
  return source ? source->Token() : plat::CancellationToken{};
}

// The change's own source, cancelled by the caller's token or the changer's life.
std::shared_ptr<plat::CancellationTokenSource> LinkedSource(
    const std::shared_ptr<plat::CancellationTokenSource>& caller, const plat::CancellationTokenSource& life) {
  return std::make_shared<plat::CancellationTokenSource>(
      plat::CancellationTokenSource::CreateLinkedTokenSource({TokenOf(caller), life.Token()}));
}

void SetActiveIfAlive(const std::weak_ptr<plat::GameObject>& object, bool isActive) {
  if (auto o = object.lock(); o && o->IsAlive()) o->SetActive(isActive);
}

}  // namespace

bool PageChanger::IsSamePage(const std::string& pageEventName) const {
  if (currentPageStack_.empty()) return false;
  const auto top = FindPage(currentPageStack_.back().PageNameHash);
  if (!top) return false;
  const auto it = top->EventDataMap.find(Kiv::H(pageEventName));
  if (it == top->EventDataMap.end()) return false;
  if (!FindPage(it->second.NextPageNameHash)) return false;
  return it->second.NextPageNameHash == Kiv::H(top->PageName());
}

bool PageChanger::IsSamePageName(const std::string& pageName) const {
  if (currentPageStack_.empty()) return false;
  const auto top = FindPage(currentPageStack_.back().PageNameHash);
  return top && top->PageName() == pageName;
}

void PageChanger::ChangeFirstPage() {
  ChangePageName(Kiv::H(firstPageName), Kiv::HashEmpty, nullptr, false, false, PageTransitionType::OutAndIn, false,
                 false, std::string(DefaultFadeName), nullptr, true, false)
      .Forget();  // forget: the change holds the page changer and takes its arguments by value
}

void PageChanger::ReloadPage() {
  if (currentPageStack_.empty()) return;
  ChangePageName(currentPageStack_.back().PageNameHash, Kiv::HashEmpty, nullptr, false, false,
                 PageTransitionType::OutAndIn, false, false, std::string(DefaultFadeName), nullptr, true, false)
      .Forget();  // forget: the change holds the page changer and takes its arguments by value
}

std::string PageChanger::DescribeChange(std::int64_t pageNameHash, std::int64_t pageEventNameHash) const {
  if (const auto page = pageNameHash == InvalidPageNameHash ? nullptr : FindPage(pageNameHash)) {
    return "\"" + page->PageName() + "\"";
  }
  const auto current = CurrentPageData();
  const std::string from = current ? " from \"" + current->PageName() + "\"" : std::string();
  if (pageEventNameHash == backPageEventNameHash_) return "\"back\"" + from;
  if (pageEventNameHash == popPageEventNameHash_) return "\"pop\"" + from;
  return "page #" + std::to_string(pageNameHash);
}

std::string PageChanger::DescribeEvent(const std::string& pageEventName) const {
  const std::int64_t eventHash = Kiv::H(pageEventName);
  if (eventHash != backPageEventNameHash_ && eventHash != popPageEventNameHash_ && !currentPageStack_.empty()) {
    if (const auto top = FindPage(currentPageStack_.back().PageNameHash)) {
      const auto it = top->EventDataMap.find(eventHash);
      if (it != top->EventDataMap.end() && FindPage(it->second.NextPageNameHash)) {
        return DescribeChange(it->second.NextPageNameHash, eventHash);
      }
      return "event \"" + pageEventName + "\" of \"" + top->PageName() + "\"";
    }
  }
  return DescribeChange(InvalidPageNameHash, eventHash);
}

void PageChanger::WarnDropped(const std::string& requested) const {
  plat::Debug::LogWarning("PageChanger: the change to " + requested + " is dropped: the change to " +
                          activeChangeTarget_ + " runs");
}

plat::Task<> PageChanger::WaitPageChangeEndAsync(plat::CancellationToken token) {
  if (!IsPageChanging()) co_return;
  const std::weak_ptr<PageChanger> weak = std::static_pointer_cast<PageChanger>(SharedSelf());
  const auto isEnded = [&weak] {
    const auto self = weak.lock();
    return !self || self->IsGone() || !self->IsPageChanging();
  };
  co_await plat::WaitUntil(isEnded, plat::PlayerLoopTiming::Update, token);
}

plat::Task<> PageChanger::Change(std::string pageEventName, std::shared_ptr<IPageParameter> pageParameter,
                                 bool isNotPushPageHistory, bool isForceFadeEnable,
                                 std::shared_ptr<plat::CancellationTokenSource> tokenSource) {
  if (IsPageChanging()) {
    WarnDropped(DescribeEvent(pageEventName));
    co_return;
  }
  const auto keepAlive = SharedSelf();
  const std::uint64_t serial = BeginChange(DescribeEvent(pageEventName));
  std::exception_ptr failure;
  try {
    if (currentPageStack_.empty()) throw std::out_of_range("PageChanger.Change: the page stack is empty");
    const PageStackData top = currentPageStack_.back();
    const std::int64_t eventHash = Kiv::H(pageEventName);
    const auto topPage = FindPage(top.PageNameHash);
    const bool isBack = eventHash == backPageEventNameHash_;
    if (isBack || eventHash == popPageEventNameHash_) {
      bool isEnableFade = isBack ? isForceFadeEnable : false;
      std::string fadeName(DefaultFadeName);
      if (topPage) {
        if (auto it = topPage->EventDataMap.find(eventHash); it != topPage->EventDataMap.end()) {
          isEnableFade = it->second.pageEventData.isEnableFade;
          fadeName = it->second.pageEventData.fadeName;
        }
      }
      plat::Task<> run =
          RunChange(serial, InvalidPageNameHash, eventHash, std::move(pageParameter), false, false,
                    PageTransitionType::OutAndIn, false, isEnableFade, std::move(fadeName), std::move(tokenSource),
                    false);
      co_await run;
    } else if (topPage) {
      const auto it = topPage->EventDataMap.find(eventHash);
      if (it != topPage->EventDataMap.end() && FindPage(it->second.NextPageNameHash)) {
        const PageEventData event = it->second.pageEventData;
        plat::Task<> run = RunChange(serial, it->second.NextPageNameHash, eventHash, std::move(pageParameter),
                                     event.isOverlay, event.isOverlayBackPageInactive, event.transitionType,
                                     event.isAllPopCurrentPage, event.isEnableFade, event.fadeName,
                                     std::move(tokenSource), isNotPushPageHistory);
        co_await run;
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }
  // The change's finish released the serial already; a change started since then
  // (from a StartMainUI, say) owns the guard now and keeps it.
  EndChange(serial);
  if (failure) std::rethrow_exception(failure);
}

plat::Task<> PageChanger::ChangePageName(std::int64_t pageNameHash, std::int64_t pageEventNameHash,
                                         std::shared_ptr<IPageParameter> pageParameter, bool isOverlay,
                                         bool isOverlayBackPageInactive, PageTransitionType transitionType,
                                         bool isAllPopCurrentPage, bool isEnableFade, std::string fadeName,
                                         std::shared_ptr<plat::CancellationTokenSource> cancelToken,
                                         bool isDirectCall, bool isNotPushPageHistory) {
  // Change reaches RunChange directly with the serial it holds, so every call here is
  // another caller's and is dropped while a change runs, direct or not.
  (void)isDirectCall;
  if (IsPageChanging()) {
    WarnDropped(DescribeChange(pageNameHash, pageEventNameHash));
    co_return;
  }
  const auto keepAlive = SharedSelf();
  const std::uint64_t serial = BeginChange(DescribeChange(pageNameHash, pageEventNameHash));
  plat::Task<> run = RunChange(serial, pageNameHash, pageEventNameHash, std::move(pageParameter), isOverlay,
                               isOverlayBackPageInactive, transitionType, isAllPopCurrentPage, isEnableFade,
                               std::move(fadeName), std::move(cancelToken), isNotPushPageHistory);
  co_await run;
}

plat::Task<> PageChanger::RunChange(std::uint64_t serial, std::int64_t pageNameHash, std::int64_t pageEventNameHash,
                                    std::shared_ptr<IPageParameter> pageParameter, bool isOverlay,
                                    bool isOverlayBackPageInactive, PageTransitionType transitionType,
                                    bool isAllPopCurrentPage, bool isEnableFade, std::string fadeName,
                                    std::shared_ptr<plat::CancellationTokenSource> callerToken,
                                    bool isNotPushPageHistory) {
  const auto keepAlive = SharedSelf();
  // The caller's token, and the component's life: a changer destroyed mid-change stops.
  const std::shared_ptr<plat::CancellationTokenSource> cancelToken = LinkedSource(callerToken, lifeSource_);
  const plat::CancellationToken token = cancelToken->Token();
  // Said here, once per change: the callers of a change take its cancellation quietly.
  const auto warnCancelled = [this](std::int64_t target, std::int64_t event) {
    plat::Debug::LogWarning("PageChanger: the change to " + DescribeChange(target, event) + " is cancelled: \"" +
                            CurrentPageName() + "\" stays");
  };
  try {
    token.ThrowIfCancellationRequested();
    co_await UnloadUnusedAssetsAsync(token);
  } catch (const plat::OperationCanceledException&) {
    EndChange(serial);
    warnCancelled(pageNameHash, pageEventNameHash);
    throw;
  } catch (...) {
    EndChange(serial);
    throw;
  }

  // Prologue.
  prevPageNameHash_ = currentPageNameHash_;
  const std::int64_t currentPageNameHash =
      currentPageStack_.empty() ? InvalidPageNameHash : currentPageStack_.back().PageNameHash;
  KivUI::OpenLoading();
  {
    const auto next = pageNameHash == InvalidPageNameHash ? nullptr : FindPage(pageNameHash);
    const auto current = CurrentPageData();
    EventParameter pageEnd(KivFrameworkEvent::PageEnd);
    pageEnd.AddAttribute(KivFrameworkEvent::EventAtt);
    pageEnd.AddParameter(KivFrameworkEventParameterId::PageName, current ? current->PageName() : std::string());
    pageEnd.AddParameter(KivFrameworkEventParameterId::NextPageName, next ? next->PageName() : std::string());
    KivEvent::Publish(pageEnd);
  }
  const bool isBack = pageEventNameHash == backPageEventNameHash_;
  const bool isPop = pageEventNameHash == popPageEventNameHash_;
  const std::vector<PageStackData> stackBefore = currentPageStack_;
  const std::vector<PageHistoryStackData> historyBefore = pageHistoryStack_;
  pushedByChange_.clear();

  // Body.
  std::exception_ptr failure;
  bool isCancelled = false;
  try {
    if (isAllPopCurrentPage) co_await PopAll(isBack, isEnableFade, fadeName, cancelToken);
    bool isDone = false;
    if (isPop) {
      if (currentPageStack_.size() < 2) throw std::out_of_range("PageChanger: \"pop\" needs two pages on the stack");
      const std::size_t revealedIndex = currentPageStack_.size() - 2;
      const std::int64_t revealedHash = currentPageStack_[revealedIndex].PageNameHash;
      const bool isServerUpdate = currentPageStack_[revealedIndex].ServerUpdateCount < serverUpdateCount_;
      co_await Pop(revealedHash, true, false, isEnableFade, fadeName, cancelToken);
      co_await PostPopOverlay(currentPageNameHash, pageParameter, isServerUpdate, cancelToken, isEnableFade,
                              fadeName);
      if (revealedIndex < currentPageStack_.size()) currentPageStack_[revealedIndex].ServerUpdateCount = serverUpdateCount_;
      if (auto revealed = FindPage(revealedHash)) SetMainUIActive(*revealed, true);
      isDone = true;
    } else if (isBack) {
      if (pageHistoryStack_.empty()) throw std::out_of_range("PageChanger: \"back\" with an empty page history");
      const PageHistoryStackData history = pageHistoryStack_.back();
      if (history.ChangeKind == PageHistoryChangeKind::Overlay) {
        if (currentPageStack_.size() < 2) {
          throw std::out_of_range("PageChanger: \"back\" over an overlay needs two pages on the stack");
        }
        const std::size_t revealedIndex = currentPageStack_.size() - 2;
        const std::int64_t revealedHash = currentPageStack_[revealedIndex].PageNameHash;
        const auto revealed = FindPage(revealedHash);
        if (revealed) SetMainUIActive(*revealed, true);
        const bool isServerUpdate = currentPageStack_[revealedIndex].ServerUpdateCount < serverUpdateCount_;
        PageChangerEventParameter popOverlay(KivFrameworkEvent::PostPopOverlayPage);
        popOverlay.PageData = revealed;
        popOverlay.PageParameter = pageParameter;
        popOverlay.IsServerUpdate = isServerUpdate;
        KivEvent::Publish(popOverlay);
        co_await Pop(revealedHash, true, false, isEnableFade, fadeName, cancelToken);
        co_await PostPopOverlay(currentPageNameHash, pageParameter, isServerUpdate, cancelToken, isEnableFade,
                                fadeName);
        if (revealedIndex < currentPageStack_.size()) {
          currentPageStack_[revealedIndex].ServerUpdateCount = serverUpdateCount_;
        }
        isDone = true;
      } else {
        pageNameHash = history.PageNameHash;
        pageHistoryStack_.pop_back();
      }
    }
    // A target that is not a registered page leaves the stack as it is.
    const auto target = isDone ? nullptr : FindPage(pageNameHash);
    if (!isDone && target) {
      if (isOverlay) {
        SetActiveIfAlive(pageLoadingDisplayObject, true);
        const auto covered = FindPage(currentPageNameHash);
        co_await PushOnlyBefore(pageNameHash, currentPageNameHash, pageParameter, cancelToken);
        co_await Push(currentPageNameHash, pageNameHash, isBack, pageParameter, isEnableFade, fadeName,
                      PageHistoryChangeKind::Overlay, isNotPushPageHistory, cancelToken);
        if (isOverlayBackPageInactive && covered && covered->MainUI()) SetMainUIActive(*covered, false);
      } else if (transitionType == PageTransitionType::OverWrite) {
        if (!currentPageStack_.empty()) currentPageStack_.pop_back();
        std::exception_ptr pushFailure;
        try {
          co_await Push(currentPageNameHash, pageNameHash, isBack, pageParameter, isEnableFade, fadeName,
                        PageHistoryChangeKind::Change, isNotPushPageHistory, cancelToken);
        } catch (...) {
          pushFailure = std::current_exception();
        }
        // The page left behind is released whole (RemovePage also cancels its token
        // source), even when the new page failed to come up.
        if (currentPageNameHash != pageNameHash) RemovePage(currentPageNameHash);
        if (pushFailure) std::rethrow_exception(pushFailure);
      } else if (transitionType == PageTransitionType::OutAndIn) {
        co_await Pop(pageNameHash, isBack, true, isEnableFade, fadeName, cancelToken);
        SetActiveIfAlive(pageLoadingDisplayObject, true);
        co_await Push(currentPageNameHash, pageNameHash, isBack, pageParameter, isEnableFade, fadeName,
                      PageHistoryChangeKind::Change, isNotPushPageHistory, cancelToken);
      } else if (transitionType == PageTransitionType::CrossFade) {
        // Both halves run at once and the change ends when both have: the finish must
        // not start the new page, or let another change in, while either still runs.
        plat::Task<> pop = Pop(pageNameHash, isBack, true, isEnableFade, fadeName, cancelToken);
        SetActiveIfAlive(pageLoadingDisplayObject, true);
        plat::Task<> push = Push(currentPageNameHash, pageNameHash, isBack, pageParameter, isEnableFade, fadeName,
                                 PageHistoryChangeKind::Change, isNotPushPageHistory, cancelToken);
        std::exception_ptr halfFailure;
        try {
          co_await pop;
        } catch (...) {
          halfFailure = std::current_exception();
        }
        try {
          co_await push;
        } catch (...) {
          if (!halfFailure) halfFailure = std::current_exception();
        }
        if (halfFailure) std::rethrow_exception(halfFailure);
      }
    }
  } catch (const plat::OperationCanceledException&) {
    failure = std::current_exception();
    isCancelled = true;
  } catch (...) {
    failure = std::current_exception();
  }
  if (isCancelled && !IsGone()) {
    // The user is left on the pages the change began with, usable and with the
    // history they had; putting them back is not itself cancellable.
    try {
      plat::Task<> restore = RestoreAfterCancelAsync(stackBefore, historyBefore);
      co_await restore;
    } catch (...) {
      failure = std::current_exception();
    }
    warnCancelled(pageNameHash, pageEventNameHash);
  }

  // Finish.
  const auto page = CurrentPageData();
  if (currentPageStack_.size() <= 1) {
    if (auto guard = clickGuardBack.lock(); guard && guard->IsAlive()) guard->gameObject().SetActive(false);
  }
  if (page) {
    const kiv::PageSettings& settings = *page->PageSettings;
    PageGraphicHooks& graphics = PageGraphicHooks::Current();
    if (isDisableCameraBgColor_) {
      isDisableCameraBgColor_ = false;
    } else if (graphics.SetCameraBgColor) {
      graphics.SetCameraBgColor(settings.isChangeCameraBgColor ? settings.cameraBgColor : defaultCameraBgColor_);
    }
    plat::Input::set_multiTouchEnabled(settings.isEnabledMultiTouch);
    if (graphics.SetEnableCamera) graphics.SetEnableCamera(!settings.isDisableDefaultCamera);
    if (graphics.SetPostProcessEnable) graphics.SetPostProcessEnable(settings.isEnabledPostEffect);
    if (graphics.SetEnableLight) graphics.SetEnableLight(!settings.isDisableDefaultLight);
    if (auto eventSystem = defaultEventSystem.lock(); eventSystem && eventSystem->IsAlive()) {
      eventSystem->gameObject().SetActive(!settings.isDisableDefaultEventSystem);
    }
  }
  SetActiveIfAlive(pageLoadingDisplayObject, false);
  KivUI::CloseLoading(false);
  if (uiLayer_) uiLayer_->DisableBootOverlay();
  try {
    // A cancelled change has stopped already; its pages are back and need no wait.
    const plat::CancellationToken unloadToken = isCancelled ? plat::CancellationToken{} : token;
    plat::Task<> unload = UnloadUnusedAssetsAsync(unloadToken);
    co_await unload;
  } catch (...) {
    if (!failure) failure = std::current_exception();
  }
  EndChange(serial);
  if (page && !IsGone()) {
    if (auto mainUI = page->MainUI(); mainUI && mainUI->IsAlive()) mainUI->StartMainUI();
    if (auto task = page->Task(); task && task->IsAlive()) task->StartTask();
    if (!failure && !isCancelled) KivBootController::NotePageReached();
  }
  if (failure) std::rethrow_exception(failure);
}

plat::Task<> PageChanger::RestoreAfterCancelAsync(std::vector<PageStackData> stackBefore,
                                                  std::vector<PageHistoryStackData> historyBefore) {
  const auto keepAlive = SharedSelf();
  // Pages this change brought up (whole or in part) go, without animations or hooks.
  std::vector<PageStackData> kept;
  for (const PageStackData& entry : currentPageStack_) {
    if (std::find(pushedByChange_.begin(), pushedByChange_.end(), entry.PageNameHash) != pushedByChange_.end()) {
      RemovePage(entry.PageNameHash);
    } else {
      kept.push_back(entry);
    }
  }
  currentPageStack_ = std::move(kept);
  // The stack as it was up to the first page the change took down, or left half down.
  std::size_t same = 0;
  while (same < stackBefore.size() && same < currentPageStack_.size() &&
         stackBefore[same].PageNameHash == currentPageStack_[same].PageNameHash) {
    ++same;
  }
  for (std::size_t i = same; i < currentPageStack_.size(); ++i) RemovePage(currentPageStack_[i].PageNameHash);
  currentPageStack_.resize(same);
  currentPageNameHash_ = currentPageStack_.empty() ? InvalidPageNameHash : currentPageStack_.back().PageNameHash;
  // Pages taken down are released of what is left of them and opened again, bottom
  // first, with the parameter of their last visit and no history entry.
  for (std::size_t i = same; i < stackBefore.size(); ++i) {
    const auto page = FindPage(stackBefore[i].PageNameHash);
    if (!page) continue;
    RemovePage(stackBefore[i].PageNameHash);
    plat::Task<> push = Push(currentPageNameHash_, stackBefore[i].PageNameHash, true, page->PageParameter, false,
                             std::string(DefaultFadeName), PageHistoryChangeKind::Change, true, nullptr);
    co_await push;
  }
  pageHistoryStack_ = std::move(historyBefore);
  if (same == stackBefore.size() && !currentPageStack_.empty()) {
    // The pages were all still up (an overlay that never came): the top one is current again.
    if (auto top = FindPage(currentPageStack_.back().PageNameHash)) {
      SetPageLifeTimeHandle(top->PageLifeTimeHandle);
      SetMainUIActive(*top, true);
      if (currentPageStack_.size() >= 2) PlaceClickGuardUnderTop(*top);
    }
  }
}

}  // namespace kiv
