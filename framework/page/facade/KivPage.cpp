/*
 * Forwards static page requests and queries to the page changer held in a process-wide slot. An
 * instance fills the slot on construction and empties it on Dispose, unless a later instance has
 * taken over. The static methods that need the changer fetch it anew through Changer on each call
 * and hold it in a local shared pointer while they use it. Page changes are started and forgotten,
 * so callers learn nothing of their outcome.
 */
#include "framework/page/facade/KivPage.h"

#include "framework/core/facade/FacadeSlot.h"

namespace kiv {

namespace {
FacadeSlot<PageChanger> g_rootPageChanger{"KivPage.PageChanger"};
// Records which instance bound last, so that Dispose can tell whether the shared slots are still
// its own.
FacadeSlot<const KivPage> g_kivPageOwner{"KivPage"};
}  // namespace

KivPage::KivPage(std::shared_ptr<PageChanger> pageChanger) : bound_(pageChanger), isBound_(true) {
  g_rootPageChanger.Bind(pageChanger, this);
  g_kivPageOwner.Bind(this);
}

KivPage::~KivPage() { Dispose(); }

void KivPage::Dispose() noexcept {
  if (!isBound_) return;
  isBound_ = false;
  // When instance B was built after A, the owner is B: disposing A must then leave B's page
  // changer in place, so it returns before unbinding.
  if (g_kivPageOwner.Raw() != this) return;
  g_rootPageChanger.Unbind(this);
  g_kivPageOwner.Unbind(this);
}

std::shared_ptr<PageChanger> KivPage::Changer() {
  return g_rootPageChanger.Get();
}

plat::Task<> KivPage::WaitPageChangeEndAsync(plat::CancellationToken token) {
  auto changer = Changer();
  if (!changer) return plat::Task<>::CompletedTask();
  return changer->WaitPageChangeEndAsync(std::move(token));
}

void KivPage::ChangePage(const std::string& pageEventName, std::shared_ptr<IPageParameter> pageParameter,
                         bool isCancelSamePage, bool isNotPushPageHistory, bool isForceFadeEnable) {
  auto changer = Changer();
  if (!changer) return;
  if (isCancelSamePage && changer->IsSamePage(pageEventName)) return;
  // forget: the change holds the page changer and takes its arguments by value
  changer->Change(pageEventName, std::move(pageParameter), isNotPushPageHistory, isForceFadeEnable, nullptr).Forget();
}

void KivPage::ChangePageName(const std::string& pageName, std::shared_ptr<IPageParameter> pageParameter,
                             bool isCancelSamePage, bool isNotPushPageHistory, bool isEnableFade,
                             std::string fadeName) {
  auto changer = Changer();
  if (!changer) return;
  // Compared by the text of the name, before it is hashed for the request below. With the flag
  // off, the current page can be requested again.
  if (isCancelSamePage && changer->IsSamePageName(pageName)) return;
  changer
      ->ChangePageName(Kiv::H(pageName), Kiv::HashEmpty, std::move(pageParameter), false, false,
                       PageTransitionType::OutAndIn, false, isEnableFade, std::move(fadeName), nullptr, true,
                       isNotPushPageHistory)
      .Forget();  // forget: the change holds the page changer and takes its arguments by value
}

void KivPage::HistoryBack() {
  if (auto changer = Changer()) {
    // forget: the change holds the page changer and takes its arguments by value
    changer->Change(std::string(PageChanger::EventNameBack), nullptr, false, false, nullptr).Forget();
  }
}

void KivPage::PopPageHistory() {
  if (auto changer = Changer()) changer->PopPageHistory();
}

std::string KivPage::CurrentPageName() {
  auto changer = Changer();
  return changer ? changer->CurrentPageName() : std::string();
}

bool KivPage::IsPageEnable() { return Changer() != nullptr; }

bool KivPage::IsCurrentPage(const std::string& pageName) {
  auto changer = Changer();
  if (!changer) return false;
  const auto page = changer->CurrentPageData();
  // The order of the tests matters, as the name is read through both pointers. A current page
  // without settings matches no name, not even an empty one.
  return page && page->PageSettings && page->PageSettings->pageName == pageName;
}

bool KivPage::IsPageEnd(const std::string& checkPageName, const std::string& endPageName) {
  return checkPageName == endPageName;
}

std::shared_ptr<PageChanger::PageData> KivPage::GetCurrentPageData() {
  auto changer = Changer();
  return changer ? changer->CurrentPageData() : nullptr;
}

std::shared_ptr<PageChanger::PageData> KivPage::GetPrevPageData() {
  auto changer = Changer();
  return changer ? changer->PrevPageData() : nullptr;
}

// The token belongs to the page that is current at this call, so callers should not keep it for
// use with a later page, and must test for nullopt before using it.
std::optional<plat::CancellationToken> KivPage::GetCurrentPageCancelToken() {
  const auto page = GetCurrentPageData();
  if (!page || !page->CancellationTokenSource) return std::nullopt;
  return page->CancellationTokenSource->Token();
}

std::shared_ptr<IPageParameter> KivPage::CurrentPageParameter() {
  auto changer = Changer();
  return changer ? changer->CurrentPageParameter() : nullptr;
}

std::shared_ptr<UIMainBase> KivPage::CurrentPageMainUI() {
  auto changer = Changer();
  return changer ? changer->CurrentPageMainUI() : nullptr;
}

std::shared_ptr<PageSceneViewControllerBase> KivPage::CurrentPageViewController() {
  auto changer = Changer();
  return changer ? changer->CurrentPageViewController() : nullptr;
}

std::shared_ptr<plat::RectTransform> KivPage::GetAddUI(std::int64_t addUIId, std::int64_t layerId) {
  auto changer = Changer();
  return changer ? changer->GetAddUI(addUIId, layerId) : nullptr;
}

void KivPage::SetAnimatablePageObject(std::shared_ptr<IAnimatablePageObject> animatablePageObject) {
  // Without a page changer the object is dropped, not kept for one that is bound later.
  if (auto changer = Changer()) changer->SetAnimatablePageObject(std::move(animatablePageObject));
}

void KivPage::SetDisableCameraBgColor() {
  if (auto changer = Changer()) changer->SetDisableCameraBgColor();
}

void KivPage::SetEnablePageLauncher(bool) {}

}  // namespace kiv
