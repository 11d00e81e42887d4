#pragma once
// UIRecoveryPhraseErrorDialog, a wallet dialog: a one-button notice coloured for the current
// chain. It has no view model and no initialisation: the facade opens it by its key alone,
// and each opening applies the colour entry of the chain current then.
//
// Template fields, besides the dialog base's: "bgImage" (Image), "decisionButton" (Image of
// the button), "colorDataList" (UIRecoveryPhraseErrorDialogColorData entries). Handler:
// "OnClickDecision".

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/wallet/UIRecoveryPhraseErrorDialogColorData.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

class UIRecoveryPhraseErrorDialog : public UIGameDialog<UIRecoveryPhraseErrorDialog, void> {
 public:
  UIRecoveryPhraseErrorDialog() = default;
  UIRecoveryPhraseErrorDialog(const UIRecoveryPhraseErrorDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();

  kiv::ComponentLink<plat::Image> bgImage;
  kiv::ComponentLink<plat::Image> decisionButton;
  std::vector<UIRecoveryPhraseErrorDialogColorData> colorDataList;

  /// The current chain's colours, then the base's opening.
  plat::Task<> OpenAsync(plat::CancellationToken cancelToken) override;
  void OnClickDecision();

  /// The entry the last opening applied; empty before one or when none matched.
  [[nodiscard]] const std::optional<UIRecoveryPhraseErrorDialogColorData>& ColorData() const noexcept { return colorData_; }

 private:
  std::optional<UIRecoveryPhraseErrorDialogColorData> colorData_;
};

/// The results UIRecoveryPhraseErrorDialog closes with.
struct UIRecoveryPhraseErrorDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
