#pragma once
// UITacklePowerUpDialog: confirms powering up a tackle's skill. It shows the picture, the
// skill's effect and range, the one cost row and the range one power-up can bring
// ("+0.1%〜+2%"); on a retry (tries left differ from the tries granted) also the increase
// the last power-up brought ("+1.5%") and the tries left. When the power-up is not
// possible it shows the reason and the buy-zavo offer (TackleBuyZavoRule). The decision
// runs the page's PowerUpApiAction once with the retry token and then closes with
// "Decision"; without a delegate, or when it fails, the dialog stays open.
//
// Template fields, besides the dialog base's: "urlImage" (UIUrlImage), "skillEffectValue",
// "skillRangeValue" (UISkillValue), "powerUpValueText", "rangeValueTxt" (UIText),
// "retryExplanation" ({"table", "key", "text"}: one whole-number argument, the tries left),
// "costPointValue" (UIConsumePointValue), "errorMessageText" (UIText), "buyZavoButton"
// (UIBuyZavo), "decisionButton" (UIButton). Handlers: "OnClickDecision", "OnClickCancel".

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/card/skill/UISkillValue.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/point/UIConsumePointValue.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/tackle/UITacklePowerUpDialogDisplayMode.h"
#include "game/ui/dialog/tackle/UITacklePowerUpDialogViewModel.h"
#include "game/ui/parts/wallet/UIBuyZavo.h"
#include "platform/di/Container.h"
#include "platform/localization/LocalizeStringEvent.h"

namespace nerolu {

class UITacklePowerUpDialog : public UIGameDialog<UITacklePowerUpDialog, UITacklePowerUpDialogViewModel> {
 public:
  /// A signed percentage without trailing zeros; zero as a blank and "0".
  static constexpr const char* PercentFormat = "+0.##; -0.##; 0;";
  /// The range of one power-up (U+301C between the bounds).
  static constexpr const char* RangePattern = "{0}%\u301C{1}%";

  UITacklePowerUpDialog() = default;
  UITacklePowerUpDialog(const UITacklePowerUpDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<UIUrlImage> urlImage;
  kiv::ComponentLink<UISkillValue> skillEffectValue;
  kiv::ComponentLink<UISkillValue> skillRangeValue;
  kiv::ComponentLink<UIText> powerUpValueText;
  kiv::ComponentLink<UIText> rangeValueTxt;
  std::shared_ptr<plat::LocalizeStringEvent> retryExplanation;
  kiv::ComponentLink<UIText> retryExplanationTxt;
  kiv::ComponentLink<UIConsumePointValue> costPointValue;
  kiv::ComponentLink<UIText> errorMessageText;
  kiv::ComponentLink<UIBuyZavo> buyZavoButton;
  kiv::ComponentLink<UIButton> decisionButton;

  /// The picture, the cost row and both skill values together, then the view model bound.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// The enable state, the error and the buy-zavo offer, then the display mode.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  void SetDisplayMode(UITacklePowerUpDialogDisplayMode mode);
  void SetRange(float min, float max);
  /// `value` in the signed percentage format, without the percent sign.
  [[nodiscard]] static std::string FormatPercent(float value);
  void OnClickDecision();
  plat::Task<> OnClickDecisionImplAsync(plat::CancellationToken token);
};

/// The results UITacklePowerUpDialog closes with.
struct UITacklePowerUpDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
