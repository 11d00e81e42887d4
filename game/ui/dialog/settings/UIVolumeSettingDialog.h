#pragma once
// UIVolumeSettingDialog, a settings dialog: three volume bars (music, sound effects, advert
// videos) over the view model's bar view models. The bars change their view models in place
// while the player steps them; nothing is heard until the decision, which takes the bars'
// view models back, applies the three volumes and closes with "Decision". Cancel (the base's)
// applies nothing.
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

  /// The three bars initialised together with the view model's bar view models, then the
  /// view model bound with a first drawing.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// Starts the decision (OnClickDecisionImplAsync) on the dialog's destruction token.
  void OnClickDecision();
  /// Takes the bars' view models back (music, sound effects, advert), applies the volumes
  /// with ProjectUtil::ChangeVolume and closes with "Decision".
  plat::Task<> OnClickDecisionImplAsync(plat::CancellationToken token);
};

/// The results UIVolumeSettingDialog closes with.
struct UIVolumeSettingDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
