#pragma once
// UIConfirmSwapDialog, a swap dialog: confirms the swap, runs it through the page's delegate
// and shows its error in place. A failed swap stores the error converted for display (once)
// and disables the confirm button for the rest of the opening; the player leaves with cancel.
// A press while the swap runs sends nothing more.
//
// Template fields, besides the dialog base's: "bgImage" (Image), "cancelButton",
// "confirmButton" (UIButton), "errorText" (object with a Text), "colorDataList"
// (UIConfirmSwapDialogColorData entries). Handlers: "OnClickConfirm", "OnClickCancel".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/dialog/UIConfirmDialog.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/swap/UIConfirmSwapDialogColorData.h"
#include "game/ui/dialog/swap/UIConfirmSwapDialogViewModel.h"
#include "platform/di/Container.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/text/Text.h"

namespace nerolu {

class UIConfirmSwapDialog : public UIGameDialog<UIConfirmSwapDialog, UIConfirmSwapDialogViewModel, kiv::UIConfirmDialog> {
 public:
  UIConfirmSwapDialog() = default;
  UIConfirmSwapDialog(const UIConfirmSwapDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<plat::Image> bgImage;
  kiv::ComponentLink<UIButton> cancelButton;
  kiv::ComponentLink<UIButton> confirmButton;
  kiv::ComponentLink<plat::Text> errorText;
  std::vector<UIConfirmSwapDialogColorData> colorDataList;

  /// The chain's colours; the error shown (and confirm unusable) while IsEnableSwap is false.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  /// Runs the swap: "Decision" on success, else the error in place.
  void OnClickConfirm();

  /// The player's text of a swap error: the localised cause for a cause's name, the
  /// confirmation's own message for a failed exact-input swap, else the text without its
  /// last colon-separated tail and trailing blanks.
  [[nodiscard]] static std::string GetDisplayErrorMessage(const std::string& errorText);

  [[nodiscard]] const std::optional<UIConfirmSwapDialogColorData>& ColorData() const noexcept { return colorData_; }

 private:
  std::optional<UIConfirmSwapDialogColorData> colorData_;
};

/// The results UIConfirmSwapDialog closes with.
struct UIConfirmSwapDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
