#pragma once
// UISaveRecoveryPhraseDialog, a wallet dialog: how the player keeps the recovery phrase, in a
// drive backup or written down. In "zh-CN" and "zh-Hant" the drive explanation's line spacing
// is its design spacing plus ZnCnLineSpacingOffset, applied once however often it redraws.
//
// Template fields, besides the dialog base's: "googleDriveText" (RichText). Handlers:
// "OnClickGoogleDrive", "OnClickRecoveryPhrase".

#include <cstdint>
#include <optional>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/wallet/UISaveRecoveryPhraseDialogViewModel.h"
#include "platform/di/Container.h"
#include "platform/ui/text/RichText.h"

namespace nerolu {

class UISaveRecoveryPhraseDialog : public UIGameDialog<UISaveRecoveryPhraseDialog, UISaveRecoveryPhraseDialogViewModel> {
 public:
  static constexpr float ZnCnLineSpacingOffset = 50.0f;

  UISaveRecoveryPhraseDialog() = default;
  UISaveRecoveryPhraseDialog(const UISaveRecoveryPhraseDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<plat::RichText> googleDriveText;

  /// Loads the view model, then binds it with an immediate redraw.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;

  void OnClickGoogleDrive();
  void OnClickRecoveryPhrase();

 private:
  std::optional<float> designLineSpacing_;
};

/// The results UISaveRecoveryPhraseDialog closes with.
struct UISaveRecoveryPhraseDialogResult {
  static constexpr std::int64_t GoogleDrive = kiv::Kiv::H("GoogleDrive");
  static constexpr std::int64_t RecoveryPhrase = kiv::Kiv::H("RecoveryPhrase");
};

}  // namespace nerolu
