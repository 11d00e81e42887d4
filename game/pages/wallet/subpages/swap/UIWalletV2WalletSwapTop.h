#pragma once
// UIWalletV2WalletSwapTop: the wallet tab's swap sub-page (overlay page 2). Opened by the
// overlay controller, it hides the page's common area, wires the shared swap view model to
// this page (token choice, the swap's end, the footer's back), injects and starts the swap
// form, and, when the wallet page asked for it, shows the buy-zavo guide: with no native
// token on this chain, the dialog that offers the other chain's bridge (when the wallet
// holds its native token there) or explains how to get some.
//
// A completed swap clears the balances it touched, waits behind the "Confirming" overlay
// for the swap's status (or 1000 ms without a hash), shows the submitted dialog and returns
// to the wallet tab. Every overlay this page opens is closed once however its work ends.
//
// Template fields (paths from the page's object): "commonRoot", "walletSwap".

#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "framework/core/lifetime/OwnTaskScope.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/pages/wallet/UIWalletV2TopSubPageOverlayTarget.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"
#include "platform/numeric/Decimal.h"

namespace nerolu {

class UIBridgeTokenViewModel;
class UIBuyZavoDialogViewModel;
class UIWalletV2TopLifeTimeScope;
class UIWalletV2TopMainViewModel;
class UIWalletV2WalletSwap;
class UIWalletV2WalletSwapViewModel;
class UIWalletV2WalletTopViewModel;

class UIWalletV2WalletSwapTop final : public plat::Cloneable<UIWalletV2WalletSwapTop, UIWalletV2TopSubPageOverlayTarget>,
                                      public plat::di::IInjectable {
 public:
  /// (this chain's native balance, the other chain's, the other chain's id or empty).
  using NativeBalances = std::tuple<plat::Decimal, plat::Decimal, std::string>;

  UIWalletV2WalletSwapTop() = default;
  UIWalletV2WalletSwapTop(const UIWalletV2WalletSwapTop& other);
  ~UIWalletV2WalletSwapTop() override;

  kiv::ComponentLink<plat::Transform> commonRoot;
  kiv::ComponentLink<UIWalletV2WalletSwap> walletSwap;

  void Inject(plat::di::IObjectResolver& resolver) override;

  [[nodiscard]] int GetOverlayPageId() const override;
  /// Opening (true) hides the common area and starts the page's load; closing does nothing.
  void SetTargetEnable(bool isEnable) override;

  plat::Task<> LoadAsync(plat::CancellationToken cancel);
  /// Back to the wallet tab.
  void OnBackAsync();
  plat::Task<> OnSelectToken(bool isFromToken, plat::CancellationToken cancel);
  void OnCancelSwap() {}
  void OnCompleteSwap();
  plat::Task<> SwapWaitCompletedAsync(std::string transactionHash, plat::CancellationToken cancel);
  plat::Task<> OpenBuyZavoDialogWithDisplayModeAsync(plat::CancellationToken cancel);
  plat::Task<NativeBalances> GetBaseAndEthereumNativeBalanceAsync(plat::CancellationToken cancel);
  /// The bridge row of the wallet tab's token list for `chainId`; none when there is none.
  [[nodiscard]] std::shared_ptr<UIBridgeTokenViewModel> GetBridgeTokenViewModelForChain(const std::string& chainId) const;

  [[nodiscard]] const std::shared_ptr<UIWalletV2WalletSwapViewModel>& SwapViewModel() const noexcept { return _swapViewModel; }

 protected:
  void OnDestroy() override;

 private:
  std::shared_ptr<UIWalletV2WalletTopViewModel> _walletTopViewModel;
  std::shared_ptr<UIWalletV2TopLifeTimeScope> _lifeTimeScope;
  std::shared_ptr<UIBuyZavoDialogViewModel> _buyZavoDialogViewModel;
  std::shared_ptr<UIWalletV2WalletSwapViewModel> _swapViewModel;
  std::shared_ptr<UIWalletV2TopMainViewModel> _mainViewModel;
  kiv::OwnTaskScope tasks_;
};

}  // namespace nerolu
