#pragma once
// UIWalletV2StandInSpendingTop: the spending tab's place until its view is built: shown,
// it announces itself loaded (PostLoadSpendingTop) and shows nothing; the backup steps end
// at once.

#include <memory>

#include "game/pages/wallet/IUIWalletV2SpendingTopOperations.h"
#include "game/pages/wallet/UIWalletV2TopDisplayStateEnablerTarget.h"

namespace nerolu {

class UIWalletV2StandInSpendingTop final
    : public plat::Cloneable<UIWalletV2StandInSpendingTop, UIWalletV2TopDisplayStateEnablerTarget>,
      public IUIWalletV2SpendingTopOperations {
 public:
  UIWalletV2StandInSpendingTop() = default;
  UIWalletV2StandInSpendingTop(const UIWalletV2StandInSpendingTop& other) : Cloneable(other) {}

  void SetTargetEnable(bool isEnable,
                       const std::shared_ptr<IChangeUIWalletV2TopDisplayExtraParameter>& extraParameter) override;
  plat::Task<> ImportGoogleDriveAsync() override { co_return; }
  plat::Task<> SavedEncryptionKeyAsync() override { co_return; }
};

}  // namespace nerolu
