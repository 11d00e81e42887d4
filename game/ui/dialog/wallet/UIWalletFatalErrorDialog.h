#pragma once
// UIWalletFatalErrorDialog, a wallet dialog: an error title and message with one button,
// coloured for the current chain. The button closes with its own result constant.
//
// Template fields, besides the dialog base's: "bgImage", "decisionButton" (Image), "titleText",
// "messageText" (Text), "colorDataList" (UIWalletFatalErrorDialogColorData entries).
// Handler: "OnClickDecision".

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/ui/base/ComponentLink.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/wallet/UIWalletFatalErrorDialogColorData.h"
#include "game/ui/dialog/wallet/UIWalletFatalErrorDialogViewModel.h"
#include "platform/di/Container.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/text/Text.h"

namespace nerolu {

class UIWalletFatalErrorDialog : public UIGameDialog<UIWalletFatalErrorDialog, UIWalletFatalErrorDialogViewModel> {
 public:
  UIWalletFatalErrorDialog() = default;
  UIWalletFatalErrorDialog(const UIWalletFatalErrorDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<plat::Image> bgImage;
  kiv::ComponentLink<plat::Image> decisionButton;
  kiv::ComponentLink<plat::Text> titleText;
  kiv::ComponentLink<plat::Text> messageText;
  std::vector<UIWalletFatalErrorDialogColorData> colorDataList;

  /// The two labels, then the current chain's colours.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  void OnClickDecision();

  [[nodiscard]] const std::optional<UIWalletFatalErrorDialogColorData>& ColorData() const noexcept { return colorData_; }

 private:
  std::optional<UIWalletFatalErrorDialogColorData> colorData_;
};

/// The results UIWalletFatalErrorDialog closes with.
struct UIWalletFatalErrorDialogResult {
  static constexpr std::int64_t Decision = static_cast<std::int64_t>(0xcf3ac2b5a4e040c3ULL);
};

}  // namespace nerolu
