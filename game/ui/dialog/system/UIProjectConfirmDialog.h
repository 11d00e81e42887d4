#pragma once
// UIProjectConfirmDialog: the game's form of the framework's confirmation dialog, served
// under the framework's key "Confirm" and tinted by chain. The framework's confirmation
// opener fills its texts; the framework's decision closes it with "Decision", the base's
// cancel with "Cancel".
//
// Template fields (paths from the dialog's object), besides the dialog base's: "bgImage"
// (Image), "cancelButton" and "confirmButton" (UIButton; the base also binds its cancel to
// the button at "cancelButton"), "colorDataList" (colour entries,
// UIConfirmSwapDialogColorData.h). Handlers "OnClickDecision" and "OnClickCancel". Every chain kind needs an entry: a view update without one for the
// current chain leaves the pictures as they are and logs an error naming the chain.

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/dialog/UIConfirmDialog.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/swap/UIConfirmSwapDialogColorData.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

class UIProjectConfirmDialog : public UIGameDialog<UIProjectConfirmDialog, void, kiv::UIConfirmDialog> {
 public:
  UIProjectConfirmDialog() = default;
  UIProjectConfirmDialog(const UIProjectConfirmDialog& other);
  /// Names the view for templates under its class name, with its fields and handlers.
  static void RegisterComponent();

  kiv::ComponentLink<plat::Image> bgImage;
  kiv::ComponentLink<UIButton> cancelButton;
  kiv::ComponentLink<UIButton> confirmButton;
  std::vector<UIConfirmSwapDialogColorData> colorDataList;

  /// The entry the last view update applied; empty before one.
  [[nodiscard]] const std::optional<UIConfirmSwapDialogColorData>& ColorData() const noexcept { return colorData_; }

  /// The base's text drawing, then the current chain's entry: the background, both
  /// buttons' pictures and the cancel label in the chain's main colour.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;

 private:
  std::optional<UIConfirmSwapDialogColorData> colorData_;
};

}  // namespace nerolu
