#pragma once
// UITransactionSubmitDialog, a wallet dialog: the notice that a transaction was sent. In
// Wallet mode it takes the current chain's colours; in Spending mode always the NoChain
// entry, whatever the chain.
//
// Template fields, besides the dialog base's: "bgImage", "centerButton" (Image),
// "colorDataList" (UITransactionSubmitDialogColorData entries). Handler: "OnClickCenter".

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/wallet/UITransactionSubmitDialogColorData.h"
#include "game/ui/dialog/wallet/UITransactionSubmitDialogViewModel.h"
#include "platform/di/Container.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

class UITransactionSubmitDialog : public UIGameDialog<UITransactionSubmitDialog, UITransactionSubmitDialogViewModel> {
 public:
  UITransactionSubmitDialog() = default;
  UITransactionSubmitDialog(const UITransactionSubmitDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<plat::Image> bgImage;
  kiv::ComponentLink<plat::Image> centerButton;
  std::vector<UITransactionSubmitDialogColorData> colorDataList;

  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  void OnClickCenter();

  [[nodiscard]] const std::optional<UITransactionSubmitDialogColorData>& ColorData() const noexcept { return colorData_; }

 private:
  std::optional<UITransactionSubmitDialogColorData> colorData_;
};

/// The results UITransactionSubmitDialog closes with.
struct UITransactionSubmitDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
