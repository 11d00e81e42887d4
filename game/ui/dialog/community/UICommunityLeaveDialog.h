#pragma once
// UICommunityLeaveDialog, key "CommunityLeave": leaving the player's community. The first
// stage shows the community's name and id rows; "Leave" runs the page's leave preview and,
// when leaving is allowed, shows the confirmation stage ("Confirmation", the message naming
// the community, the button now "Decision"), whose press closes with "Decision". A refusal
// with reasons shows them in the framework's alert and keeps the first stage. A tap on the
// id row copies the id to the clipboard and says so in a notification. Cancel is the dialog
// base's.
//
// Handlers a template names: "OnClickLeaveButton", "OnClickCommunityIdButton" (the id row's
// button) and the base's "OnClickCancel". Template fields (paths from the dialog's object),
// besides the dialog base's: "headerText"
// (UIText), "communityNameButton" and "communityIdButton" (UIBlueSettingButton rows; the id
// row's object carries the button that copies), "buttonArea", "messageArea" (objects),
// "leaveButton" (UIButton), "leaveMessage" {"table", "key", "text" (the UIText it fills)}:
// the confirmation message, whose {0} is the community's name.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/button/UIBlueSettingButton.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/community/UICommunityLeaveDialogViewModel.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"
#include "platform/localization/LocalizeStringEvent.h"

namespace nerolu {

class UICommunityLeaveDialog : public UIGameDialog<UICommunityLeaveDialog, UICommunityLeaveDialogViewModel> {
 public:
  UICommunityLeaveDialog() = default;
  UICommunityLeaveDialog(const UICommunityLeaveDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<UIText> headerText;
  kiv::ComponentLink<UIBlueSettingButton> communityNameButton;
  kiv::ComponentLink<UIBlueSettingButton> communityIdButton;
  kiv::ComponentLink<plat::Transform> buttonArea;
  kiv::ComponentLink<plat::Transform> messageArea;
  kiv::ComponentLink<UIButton> leaveButton;
  /// The confirmation message's localised text ({0}: the community's name) and its label.
  std::shared_ptr<plat::LocalizeStringEvent> leaveMessage;
  kiv::ComponentLink<UIText> leaveMessageText;

  /// LoadAsync, the two rows together, the message's argument, then the view model bound.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// The first stage: the "Community" header, the rows shown, the message hidden, "Leave".
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;

  /// Copies the id row's text to the clipboard and shows the "copied" notification.
  void OnClickCommunityIdButton();
  /// Starts OnClickLeaveButtonImplAsync under the decision guard (on the dialog's
  /// destruction token); a press while it runs counts for nothing.
  void OnClickLeaveButton();
  plat::Task<> OnClickLeaveButtonImplAsync(plat::CancellationToken cancelToken);

  /// True while the confirmation stage is shown.
  [[nodiscard]] bool IsConfirmationStage() const;

};

/// The results UICommunityLeaveDialog closes with.
struct UICommunityLeaveDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
