#pragma once
// UIBiometricAuthenticationDialog, key "BiometricAuthentication": the offer to switch
// biometric unlock on. Initialize takes the current chain's colour entry (the background
// and the decision button's picture); "OnClickDecision" closes with "Decision", the base's
// cancel with "Cancel". Its texts are the template's.
//
// Template fields (paths from the dialog's object), besides the dialog base's: "bgImage"
// (Image), "decisionButton" (UIButton), "colorDataList" (colour entries,
// UIBiometricAuthenticationDialogColorData.h). Every chain kind needs an entry: without one
// for the current chain the pictures stay as they are and an error names the chain.

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/auth/UIBiometricAuthenticationDialogColorData.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

class UIBiometricAuthenticationDialog : public UIGameDialog<UIBiometricAuthenticationDialog, void> {
 public:
  UIBiometricAuthenticationDialog() = default;
  UIBiometricAuthenticationDialog(const UIBiometricAuthenticationDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();

  kiv::ComponentLink<plat::Image> bgImage;
  kiv::ComponentLink<UIButton> decisionButton;
  std::vector<UIBiometricAuthenticationDialogColorData> colorDataList;

  /// Chooses its colours for the current chain; the returned task is already complete.
  plat::Task<> Initialize(plat::CancellationToken cancelToken);
  /// Closes with "Decision" (on the dialog's destruction token).
  void OnClickDecision();

  /// The entry the last Initialize applied; empty before one.
  [[nodiscard]] const std::optional<UIBiometricAuthenticationDialogColorData>& ColorData() const noexcept {
    return colorData_;
  }

 private:
  std::optional<UIBiometricAuthenticationDialogColorData> colorData_;
};

/// The results UIBiometricAuthenticationDialog closes with.
struct UIBiometricAuthenticationDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
  static constexpr std::int64_t Cancel = kiv::Kiv::H("Cancel");
};

}  // namespace nerolu
