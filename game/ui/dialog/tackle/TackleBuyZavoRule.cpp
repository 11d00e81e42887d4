/*
 * Decides whether the buy-zavo button is offered and draws that decision on a dialog's controls.
 * The enable method is the full form: it sets the error line and the decision button, then hides
 * the offer or hands it to the rule.
 */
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
  // A control that is missing or already destroyed is left alone, and the action is dropped with
  // it.
  if (!control || !control->IsAlive()) return;
  control->gameObject().SetActive(shown);
  // The action is replaced even when the button is hidden, so no action from an earlier call stays
  // behind.
  control->OnClickBuyZavoButtonAction = std::move(cancel);
}

void TackleBuyZavoRule::Hide(const std::shared_ptr<UIBuyZavo>& control) {
  if (control && control->IsAlive()) control->gameObject().SetActive(false);
}

void TackleBuyZavoRule::ApplyEnable(bool isEnable, const std::string& errorMessage, const std::shared_ptr<UIText>& error,
                                    const std::shared_ptr<UIButton>& decision, const std::shared_ptr<UIBuyZavo>& control,
                                    bool isShowBuyZavoButton, std::function<void()> cancel) {
  const bool errorShown = !isEnable;
  if (error && error->IsAlive()) {
    error->gameObject().SetActive(errorShown);
    // The text is written only for a refusal; when enabled, the hidden line keeps its old text.
    if (errorShown) error->SetText(errorMessage);
  }
  if (decision) decision->SetInteractable(isEnable);
  if (isEnable) {
    Hide(control);
  } else {
    Apply(control, isShowBuyZavoButton, std::move(cancel));
  }
}

}  // namespace nerolu
