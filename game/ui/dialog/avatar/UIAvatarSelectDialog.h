#pragma once
// UIAvatarSelectDialog, the avatar choice dialog (key "AvatarSelect"): the view (named for
// templates under its class name), the results it closes with, and its registrations.
//
// The grid shows the offered avatars with the current one checked; the confirm button
// stays disabled until an icon is pressed. The decision stores the chosen avatar through
// the view model's delegate, starts the opener's refresh and closes with "Decision".
//
// Template fields besides the dialog's: "profileIconButtonGroup" (the grid),
// "profileIconTemplate" (an inactive icon of the tree from which the grid makes its
// icons, used when the grid has no template of its own), "confirmBtn" (a UIButton, whose
// engine button names the handler "OnClickDecision").

#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/avatar/UIAvatarSelectDialogViewModel.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace nerolu {

class UIButton;
class UIProfileIconButtonGroup;

class UIAvatarSelectDialog : public UIGameDialog<UIAvatarSelectDialog, UIAvatarSelectDialogViewModel> {
 public:
  UIAvatarSelectDialog() = default;
  UIAvatarSelectDialog(const UIAvatarSelectDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);
  /// Reads the template fields above (the dialog's are read before them).
  static void ReadTemplateFields(UIAvatarSelectDialog& dialog, const nlohmann::json& j);

  kiv::ComponentLink<UIProfileIconButtonGroup> profileIconButtonGroup;
  kiv::ComponentLink<plat::Transform> profileIconTemplate;
  kiv::ComponentLink<UIButton> confirmBtn;

  /// Builds the grid from the view model (awaited), checks the icon of `SelectedAvatarId`
  /// and no other, makes every icon's press enable the confirm button, and disables it.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  /// Enables the confirm button (added to the press of every icon).
  void ActiveConfirmBtn();
  /// The decision, on the dialog's destruction token: the delegate for each selected icon
  /// in grid order (one after another), then the refresh started and not awaited, then the
  /// close with "Decision". A failing delegate leaves the dialog open.
  void OnClickDecision();
  /// The avatar ids of the selected icons, in grid order.
  [[nodiscard]] std::vector<std::int32_t> SelectedAvatarIds() const;

 private:
  plat::Task<> DecideAsync(plat::CancellationToken cancelToken);
};

/// The results UIAvatarSelectDialog closes with.
struct UIAvatarSelectDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
  static constexpr std::int64_t Cancel = kiv::Kiv::H("Cancel");
};

}  // namespace nerolu
