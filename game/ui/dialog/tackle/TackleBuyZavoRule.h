#pragma once
// TackleBuyZavoRule: when an upgrade, unlock or new cell cannot be paid, the dialogs offer
// the buy-zavo button: shown exactly when the opening page allows it, the server's feature
// list holds "buy_zavo_button" and a local wallet exists (asked in that order, stopping at
// the first no); pressing it closes the dialog with "Cancel" while the button moves on to
// the wallet page. ApplyEnable draws an operation that may be refused with that offer.

#include <functional>
#include <memory>
#include <string>

#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/parts/wallet/UIBuyZavo.h"

namespace nerolu {

struct TackleBuyZavoRule {
  /// Whether the button is offered for a page that allows it (`isShowBuyZavoButton`).
  [[nodiscard]] static bool IsShown(bool isShowBuyZavoButton);
  /// Shows or hides `control` by the rule and gives it `cancel` as its action.
  static void Apply(const std::shared_ptr<UIBuyZavo>& control, bool isShowBuyZavoButton, std::function<void()> cancel);
  /// Hides `control`, its action left as it was (the action is possible).
  static void Hide(const std::shared_ptr<UIBuyZavo>& control);
  /// Whether the operation can be made: when `isEnable`, `error` hidden, `decision` taking
  /// presses and `control` hidden; otherwise `errorMessage` shown in `error`, `decision`
  /// off and `control` by the rule (Apply) with `cancel`.
  static void ApplyEnable(bool isEnable, const std::string& errorMessage, const std::shared_ptr<UIText>& error,
                          const std::shared_ptr<UIButton>& decision, const std::shared_ptr<UIBuyZavo>& control,
                          bool isShowBuyZavoButton, std::function<void()> cancel);
};

}  // namespace nerolu
