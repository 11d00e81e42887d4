/*
 * Supplies the empty default, so a top with no work on a display change need not override it.
 */
#include "game/pages/wallet/UIWalletV2TopDisplayStateEnablerTarget.h"

namespace nerolu {

void UIWalletV2TopDisplayStateEnablerTarget::SetTargetEnable(
    bool, const std::shared_ptr<IChangeUIWalletV2TopDisplayExtraParameter>&) {}

}  // namespace nerolu
