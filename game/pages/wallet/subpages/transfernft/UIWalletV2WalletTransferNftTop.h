#pragma once
// UIWalletV2WalletTransferNftTop: the send-NFT sub-page of the wallet tab (overlay page
// TransferNft). The wallet tab puts the NFT into the shared view model before it opens
// the page. Each opening hides the page's common area, wires the view model to this top
// (cancel, completion, back), injects the form and loads it. After a confirmed send the
// wallet's id list of that NFT kind and its NT balance are marked out of date, and the
// completion wait ends by closing the sub-page.
//
// Template fields: "commonRoot", "walletWalletTransferNft" (paths from the top's object).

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
class UIWalletV2WalletTransferNft;
class UIWalletV2WalletTransferNftViewModel;

class UIWalletV2WalletTransferNftTop final
    : public plat::Cloneable<UIWalletV2WalletTransferNftTop, UIWalletV2TopSubPageOverlayTarget>,
      public plat::di::IInjectable {
 public:
  UIWalletV2WalletTransferNftTop() = default;
  UIWalletV2WalletTransferNftTop(const UIWalletV2WalletTransferNftTop& other);

  kiv::ComponentLink<plat::Transform> commonRoot;
  kiv::ComponentLink<UIWalletV2WalletTransferNft> walletWalletTransferNft;

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] int GetOverlayPageId() const override;
  void SetTargetEnable(bool isEnable) override;
  plat::Task<> LoadAsync(plat::CancellationToken cancel);
  void OnCancelTransfer() {}
  void OnCompleteTransfer();
  plat::Task<> TransferNftWaitCompletedAsync(plat::CancellationToken cancel);
  void OnBackButtonClick();

 protected:
  void OnDestroy() override;

 private:
  std::weak_ptr<plat::di::Container> _container;
  std::shared_ptr<UIWalletV2WalletTopViewModel> _walletTopViewModel;
  std::shared_ptr<UIWalletV2WalletTransferNftViewModel> _viewModel;
  kiv::OwnTaskScope tasks_;
};

}  // namespace nerolu
