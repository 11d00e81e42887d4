#pragma once
// UIWalletV2TopDisplayStateEnablerTarget: the base of the wallet page's five tops. Its
// enabler calls SetTargetEnable before it changes the top's activity: a top being shown
// starts its work while still inactive, a top being hidden stops while still active.

#include <memory>

#include "game/pages/wallet/IChangeUIWalletV2TopDisplayExtraParameter.h"
#include "platform/engine/Component.h"

namespace nerolu {

class UIWalletV2TopDisplayStateEnablerTarget : public plat::Cloneable<UIWalletV2TopDisplayStateEnablerTarget> {
 public:
  UIWalletV2TopDisplayStateEnablerTarget() = default;
  UIWalletV2TopDisplayStateEnablerTarget(const UIWalletV2TopDisplayStateEnablerTarget& other) = default;

  /// Shown (true) or hidden (false) by a display change; `extraParameter` is the
  /// change's, handed to every top whichever is shown. Does nothing here.
  virtual void SetTargetEnable(bool isEnable,
                               const std::shared_ptr<IChangeUIWalletV2TopDisplayExtraParameter>& extraParameter);
};

}  // namespace nerolu
