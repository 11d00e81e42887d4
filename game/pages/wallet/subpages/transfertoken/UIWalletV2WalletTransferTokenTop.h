#pragma once
// UIWalletV2WalletTransferTokenTop: the send-token sub-page of the wallet tab (overlay page
// TransferToken). Each opening hides the page's common area, wires the shared view model
// to this top (token choice, cancel, completion, back), injects the form and loads it.
// After a confirmed send it clears the balances the send touched and runs the completion
// wait, which ends by closing the sub-page.
//
// Template fields: "commonRoot", "walletTransferToken" (paths from the top's object).

#include <memory>

#include "framework/core/lifetime/OwnTaskScope.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/pages/wallet/UIWalletV2TopSubPageOverlayTarget.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace nerolu {

class UIWalletV2WalletTopViewModel;
class UIWalletV2WalletTransferToken;
class UIWalletV2WalletTransferTokenViewModel;

class UIWalletV2WalletTransferTokenTop final
    : public plat::Cloneable<UIWalletV2WalletTransferTokenTop, UIWalletV2TopSubPageOverlayTarget>,
      public plat::di::IInjectable {
 public:
  UIWalletV2WalletTransferTokenTop() = default;
  UIWalletV2WalletTransferTokenTop(const UIWalletV2WalletTransferTokenTop& other);

  kiv::ComponentLink<plat::Transform> commonRoot;
  kiv::ComponentLink<UIWalletV2WalletTransferToken> walletTransferToken;

  /// Keeps the wallet page's container, its wallet tab view model and the shared view model.
  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] int GetOverlayPageId() const override;
  void SetTargetEnable(bool isEnable) override;
  plat::Task<> LoadAsync(plat::CancellationToken cancel);
  plat::Task<> OnSelectToken(plat::CancellationToken cancel);
  void OnCancelTransfer() {}
  void OnCompleteTransfer();
  plat::Task<> TransferTokenWaitCompletedAsync(plat::CancellationToken cancel);
  void OnBackButtonClick();

 protected:
  void OnDestroy() override;

 private:
  std::weak_ptr<plat::di::Container> _container;
  std::shared_ptr<UIWalletV2WalletTopViewModel> _walletTopViewModel;
  std::shared_ptr<UIWalletV2WalletTransferTokenViewModel> _viewModel;
  kiv::OwnTaskScope tasks_;
};

}  // namespace nerolu
