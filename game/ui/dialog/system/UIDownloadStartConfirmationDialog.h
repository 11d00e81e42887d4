#pragma once
// UIDownloadStartConfirmationDialog, a system dialog: asks before a download of game assets
// and shows its size (the view model's DataSize, written by the opener). "Decision" closes
// with "Decision"; the base's cancel with "Cancel".

#include <cstdint>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/system/UIDownloadStartConfirmationDialogViewModel.h"
#include "platform/di/Container.h"

namespace nerolu {

class UIDownloadStartConfirmationDialog : public UIGameDialog<UIDownloadStartConfirmationDialog, UIDownloadStartConfirmationDialogViewModel> {
 public:
  UIDownloadStartConfirmationDialog() = default;
  UIDownloadStartConfirmationDialog(const UIDownloadStartConfirmationDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields
  /// ("dataSizeText": a UIText) and its handlers.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  /// The decision: closes with "Decision".
  void OnClickDecision();

  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;

  kiv::ComponentLink<UIText> dataSizeText;
};

/// The results UIDownloadStartConfirmationDialog closes with.
struct UIDownloadStartConfirmationDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
