/*
 * Handles a press in one of two ways, chosen by isBuyEth: open a guide address in the browser, or
 * run an asynchronous sequence that ends in a page change. That sequence runs in the task scope,
 * counts itself in runningSequences_ and holds the loading overlay open through a scope guard.
 */
#include "game/ui/parts/wallet/UIBuyZavo.h"

#include <cctype>
#include <string_view>
#include <utility>

#include "framework/page/facade/KivPage.h"
#include "framework/ui/facade/KivUI.h"
#include "game/domain/version/VersionInfo.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/dialog/document/ExternalLinkOpener.h"
#include "platform/engine/Application.h"
#include "platform/ui/base/Color.h"

namespace nerolu {

// The host's action is copied along with the settings, but the running count, tasks and listener
// are not.
UIBuyZavo::UIBuyZavo(const UIBuyZavo& other)
    : Cloneable(other),
      isBuyEth(other.isBuyEth),
      guidePageUrl(other.guidePageUrl),
      button(kiv::ComponentLink<plat::Button>::CopyFor(other.button, other)),
      OnClickBuyZavoButtonAction(other.OnClickBuyZavoButtonAction) {}

void UIBuyZavo::Awake() {
  const auto target = button.Get(*this);
  if (!target) return;
  std::weak_ptr<UIBuyZavo> weak = WeakSelfOf(*this);
  listener_ = target->onClick().AddListener([weak] {
    if (const auto self = weak.lock(); self && self->IsAlive()) self->OnClickBuyZavoButton();
  });
  boundButton_ = target;
}

void UIBuyZavo::OnEnable() {
  // This only ever hides the button; nothing here shows it again when the switch changes back.
  if (isBuyEth && VersionInfoUtil::IsGetEthButtonDisabled()) gameObject().SetActive(false);
}

void UIBuyZavo::OnDestroy() {
  if (const auto target = boundButton_.lock(); target && target->IsAlive()) target->onClick().RemoveListener(listener_);
  boundButton_.reset();
  tasks_.Dispose();
}

void UIBuyZavo::OnClickBuyZavoButton() {
  if (isBuyEth) {
    if (IsGuidePageAddress(guidePageUrl)) {
      ExternalLinkOpener::OpenInBrowser(guidePageUrl);
    } else {
      plat::Debug::LogWarning("The get-coin guide address is no https address and was not opened: \"" + guidePageUrl +
                              "\"");
    }
    return;
  }
  // The sequence runs on the control's destruction token; the token the scope passes to the lambda
  // is left unused.
  const plat::CancellationToken destroy = GetCancellationTokenOnDestroy();
  tasks_.Start([weak = WeakSelfOf(*this), destroy](plat::CancellationToken) -> plat::Task<> {
    const auto self = weak.lock();
    if (!self) co_return;
    plat::Task<> sequence = self->OpenWalletForBuyZavoAsync(destroy);
    co_await sequence;
  });
}

bool UIBuyZavo::IsGuidePageAddress(const std::string& address) {
  constexpr std::string_view scheme = "https://";
  // The bare scheme is 8 characters long, so an address needs at least 9 to name anything.
  if (address.size() <= scheme.size()) return false;
  for (std::size_t i = 0; i < scheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
  return ExternalLinkOpener::IsBrowsable(address);
}

plat::Task<> UIBuyZavo::OpenWalletForBuyZavoAsync(plat::CancellationToken cancel) {
  // The overlay closes once on every exit: a failing action, a cancelled fade, the control
  // destroyed meanwhile.
  struct BuyZavoLoadingGuard {
    explicit BuyZavoLoadingGuard(int& running) : running_(running) {
      ++running_;
      kiv::KivUI::OpenLoading();
    }
    ~BuyZavoLoadingGuard() {
      kiv::KivUI::CloseLoading(false);
      --running_;
    }
    // A copied guard would close the overlay and lower the count a second time.
    BuyZavoLoadingGuard(const BuyZavoLoadingGuard&) = delete;
    BuyZavoLoadingGuard& operator=(const BuyZavoLoadingGuard&) = delete;
    int& running_;
  };
  // Declared before the guard, so it is released after it: the guard's destructor still writes to
  // runningSequences_, a member of this object.
  const auto keepAlive = SharedSelf();
  BuyZavoLoadingGuard loading(runningSequences_);
  // Runs a copy, so the callable survives if the host replaces or clears the member during the
  // call. An exception leaves through the guard.
  if (const auto action = OnClickBuyZavoButtonAction) action();
  plat::Task<> fade = kiv::KivUI::ColorFadeOutAsync(plat::Color(1, 1, 1, 1), 0.0f, 1.0f, nullptr, cancel);
  co_await fade;
  // The facade's fade ends quietly on cancellation: no page change then.
  if (cancel.IsCancellationRequested()) co_return;
  auto parameter = std::make_shared<UIWalletV2TopPageParameter>();
  parameter->FromBuyZavo = true;
  // The values are positional, and the four flags share one type, so a swapped pair would still
  // compile. Their order is fromBuyZavo, isCancelSamePage, isNotPushPageHistory, isEnableFade.
  WalletPageChange change{WalletPageName, true, true, false, false, WalletPageFadeName, parameter};
  if (ChangePageHook) {
    ChangePageHook(change);
  } else {
    kiv::KivPage::ChangePageName(change.pageName, std::move(parameter), change.isCancelSamePage,
                                 change.isNotPushPageHistory, change.isEnableFade, change.fadeName);
  }
}

}  // namespace nerolu
