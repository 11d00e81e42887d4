#pragma once
// UIWalletV2StandInWalletTop: the wallet tab's place until its view is built: shown, it
// announces itself loaded (PostLoadWalletTop) and shows nothing; reloads and the history
// refresh do nothing, and the return from a sub-page ends at once.

#include <any>
#include <memory>

#include "game/pages/wallet/IUIWalletV2TopSubPageOverlayBasePage.h"
#include "game/pages/wallet/IUIWalletV2WalletTopOperations.h"
#include "game/pages/wallet/UIWalletV2TopDisplayStateEnablerTarget.h"

namespace nerolu {

class UIWalletV2StandInWalletTop final
    : public plat::Cloneable<UIWalletV2StandInWalletTop, UIWalletV2TopDisplayStateEnablerTarget>,
      public IUIWalletV2WalletTopOperations,
      public IUIWalletV2TopSubPageOverlayBasePage {
 public:
  UIWalletV2StandInWalletTop() = default;
  UIWalletV2StandInWalletTop(const UIWalletV2StandInWalletTop& other) : Cloneable(other) {}

  void SetTargetEnable(bool isEnable,
                       const std::shared_ptr<IChangeUIWalletV2TopDisplayExtraParameter>& extraParameter) override;
  plat::Task<> ReloadDisplayAsync(bool, plat::CancellationToken) override { co_return; }
  plat::Task<> OnCompleteBridge(plat::CancellationToken) override { co_return; }
  void UpdateTransactionHistory() override {}
  plat::Task<> ReturnOverlayPageToBasePageAsync(int, std::any, plat::CancellationToken) override { co_return; }
};

}  // namespace nerolu
