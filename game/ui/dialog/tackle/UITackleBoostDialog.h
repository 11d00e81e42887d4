#pragma once
// UITackleBoostDialog: confirms finishing a running level upgrade at once. It shows the
// picture, the levels, the one cost row and a count-down to the upgrade's end; when the
// count-down runs out the dialog closes with "Cancel", once, also when the end had already
// passed before the dialog opened (it then closes on its first frame). When the boost is
// not possible it shows the reason and the buy-zavo offer (TackleBuyZavoRule). The
// decision runs the page's BoostApiAction once and then closes with "Decision"; without a
// delegate, or when it fails, the dialog stays open.
//
// Template fields, besides the dialog base's: "urlImage" (UIUrlImage), "limitTimer"
// (UITimerText), "costPointValue" (UIConsumePointValue), "levelUpText" (UILevelUpText),
// "errorMessageText" (UIText), "buyZavoButton" (UIBuyZavo), "decisionButton" (UIButton).
// Handlers: "OnClickDecision", "OnClickCancel".

#include <cstdint>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/display/UILevelUpText.h"
#include "game/ui/controls/display/UITimerText.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/point/UIConsumePointValue.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/tackle/UITackleBoostDialogViewModel.h"
#include "game/ui/parts/wallet/UIBuyZavo.h"
#include "platform/di/Container.h"

namespace nerolu {

class UITackleBoostDialog : public UIGameDialog<UITackleBoostDialog, UITackleBoostDialogViewModel> {
 public:
  UITackleBoostDialog() = default;
  UITackleBoostDialog(const UITackleBoostDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<UIUrlImage> urlImage;
  kiv::ComponentLink<UITimerText> limitTimer;
  kiv::ComponentLink<UIConsumePointValue> costPointValue;
  kiv::ComponentLink<UILevelUpText> levelUpText;
  kiv::ComponentLink<UIText> errorMessageText;
  kiv::ComponentLink<UIBuyZavo> buyZavoButton;
  kiv::ComponentLink<UIButton> decisionButton;

  /// The count-down's end action attached first, then the levels, the count-down and the
  /// cost row together, then the view model bound with a first drawing.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  plat::Task<> OpenAsync(plat::CancellationToken cancelToken) override;
  /// The enable state, the error and the buy-zavo offer, then the picture.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  /// The count-down ran out: closes with "Cancel" (on the first frame of the showing when it
  /// ran out before the dialog opened).
  void OnTimerEnd();
  void OnClickDecision();
  plat::Task<> OnClickDecisionImplAsync(plat::CancellationToken token);

 protected:
  void Update() override;

 private:
  bool isShowing_ = false;
  bool isTimerEndPending_ = false;
};

/// The results UITackleBoostDialog closes with.
struct UITackleBoostDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
