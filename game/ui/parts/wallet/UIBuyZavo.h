#pragma once
// UIBuyZavo: the buy-zavo button that dialogs and pages place where the player lacks zavo.
// Two forms, set in the template:
//   - the buy-zavo form (isBuyEth false): a press opens the loading overlay, runs the
//     host's OnClickBuyZavoButtonAction (a dialog closes itself with "Cancel" there), fades
//     the screen out to white, changes to the wallet page "WalletV2Top" (same-page check on,
//     history kept, fade flag off, fade "Color", the wallet told the visit is a buy-zavo
//     one) and closes the overlay once on every exit; a cancelled fade changes no page;
//   - the native-coin form (isBuyEth true): a press hands the guide page's address
//     (guidePageUrl) to the system browser, only when it is an https address (anything
//     else is logged and not opened), and runs no action; the button hides itself when it
//     becomes enabled while the server switches the get-coin button off.
// The page change hands the wallet page a UIWalletV2TopPageParameter with FromBuyZavo set.
// It goes through ChangePageHook when one is installed (an observer of the change in
// place of the page changer); without it through the page changer by name.
//
// Template fields: "isBuyEth" (flag), "guidePageUrl" (text), "button" (the engine button).

#include <functional>
#include <memory>
#include <string>

#include "framework/core/facade/FacadeSlot.h"
#include "framework/core/lifetime/OwnTaskScope.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/parts/wallet/UIWalletV2TopPageParameter.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/ui/control/Button.h"

namespace nerolu {

class UIBuyZavo : public plat::Cloneable<UIBuyZavo> {
 public:
  /// The page the buy-zavo form leaves for.
  static constexpr const char* WalletPageName = "WalletV2Top";
  /// The fade of that page change.
  static constexpr const char* WalletPageFadeName = "Color";

  /// One page change of the buy-zavo form, as the hook receives it.
  struct WalletPageChange {
    std::string pageName;
    /// The wallet page's parameter flag: the visit comes from a buy-zavo button.
    bool fromBuyZavo = true;
    bool isCancelSamePage = true;
    bool isNotPushPageHistory = false;
    bool isEnableFade = false;
    std::string fadeName;
    /// The wallet page's parameter (FromBuyZavo set, no NFT).
    std::shared_ptr<UIWalletV2TopPageParameter> parameter;
  };
  /// Takes the page change in place of the page changer; empty unless installed.
  static inline kiv::HookSlot<void(const WalletPageChange&)> ChangePageHook{"UIBuyZavo.ChangePage"};

  UIBuyZavo() = default;
  UIBuyZavo(const UIBuyZavo& other);

  /// The native-coin form.
  bool isBuyEth = false;
  /// The outside guide page of the native-coin form.
  std::string guidePageUrl;
  kiv::ComponentLink<plat::Button> button;
  /// Run by the buy-zavo form before the page is left; set by the host, may be empty.
  std::function<void()> OnClickBuyZavoButtonAction;

  /// The press handler (bound to `button` when the control wakes).
  void OnClickBuyZavoButton();
  /// The buy-zavo form's sequence, on `cancel`.
  plat::Task<> OpenWalletForBuyZavoAsync(plat::CancellationToken cancel);
  /// Whether the native-coin form may open `address`: an absolute https address the
  /// browser accepts.
  [[nodiscard]] static bool IsGuidePageAddress(const std::string& address);
  /// Presses whose sequence has not ended yet.
  [[nodiscard]] int RunningSequences() const noexcept { return runningSequences_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  plat::Button::ButtonClickedEvent::ListenerId listener_ = 0;
  std::weak_ptr<plat::Button> boundButton_;
  int runningSequences_ = 0;
  kiv::OwnTaskScope tasks_;
};

}  // namespace nerolu
