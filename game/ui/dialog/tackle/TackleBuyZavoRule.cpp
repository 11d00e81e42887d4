#include "game/ui/dialog/tackle/TackleBuyZavoRule.h"

#include <utility>

#include "game/domain/version/VersionInfo.h"
#include "game/wallet/LocalUserWalletUtil.h"

namespace nerolu {

bool TackleBuyZavoRule::IsShown(bool isShowBuyZavoButton) {
  return isShowBuyZavoButton && VersionInfoUtil::IsBuyZavoButtonEnable() && LocalUserWalletUtil::IsWalletCreated();
}

void TackleBuyZavoRule::Apply(const std::shared_ptr<UIBuyZavo>& control, bool isShowBuyZavoButton,
                              std::function<void()> cancel) {
  const bool shown = IsShown(isShowBuyZavoButton);
  if (!control || !control->IsAlive()) return;
  control->gameObject().SetActive(shown);
  control->OnClickBuyZavoButtonAction = std::move(cancel);
}

void TackleBuyZavoRule::Hide(const std::shared_ptr<UIBuyZavo>& control) {
  if (control && control->IsAlive()) control->gameObject().SetActive(false);
}

}  // namespace nerolu
