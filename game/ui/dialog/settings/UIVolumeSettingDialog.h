#pragma once
// UIVolumeSettingDialog, a settings dialog: three volume bars (music, sound effects, advert
// videos). Each opening gives every bar its own copy of the view model's volume, which the
// bar steps in place; nothing is heard and the view model keeps the loaded volumes until the
// decision, which takes the bars' copies back, applies the three volumes and closes with
// "Decision". Cancel (the base's), or a close that no one waits for, applies nothing and
// leaves the view model as it was loaded, so a later save of the settings record writes the
// stored volumes, not the abandoned steps.
//
// Template fields (paths from the dialog's object), besides the dialog base's:
// "bgmVolumeSetting", "seVolumeSetting", "adVolumeSetting" (UIVolumeSetting bars).
// Handlers: "OnClickDecision", "OnClickCancel".

#include <cstdint>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/display/UIVolumeSetting.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/settings/UIVolumeSettingDialogViewModel.h"
#include "platform/di/Container.h"

namespace nerolu {

class UIVolumeSettingDialog : public UIGameDialog<UIVolumeSettingDialog, UIVolumeSettingDialogViewModel> {
 public:
  UIVolumeSettingDialog() = default;
  UIVolumeSettingDialog(const UIVolumeSettingDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<UIVolumeSetting> bgmVolumeSetting;
  kiv::ComponentLink<UIVolumeSetting> seVolumeSetting;
  kiv::ComponentLink<UIVolumeSetting> adVolumeSetting;

  /// The three bars initialised together, each with a copy of the view model's bar view
  /// model, then the view model bound with a first drawing.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// Starts the decision (OnClickDecisionImplAsync) on the dialog's destruction token.
  void OnClickDecision();
  /// Takes the bars' copies back (music, sound effects, advert), applies the volumes
  /// with ProjectUtil::ChangeVolume and closes with "Decision".
  plat::Task<> OnClickDecisionImplAsync(plat::CancellationToken token);
};

/// The results UIVolumeSettingDialog closes with.
struct UIVolumeSettingDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
