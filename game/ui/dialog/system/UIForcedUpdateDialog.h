#pragma once
// UIForcedUpdateDialog, a system dialog: tells the player that this version may no longer be
// used and sends them to the new one. "Update" closes it and then opens the download address
// in the browser, or the store page when there is none; "DownloadUrl" opens the address at
// once without closing. The address is opened only when it is an absolute https address.

#include <cstdint>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/system/UIForcedUpdateDialogViewModel.h"
#include "platform/di/Container.h"
#include "platform/ui/text/Text.h"

namespace nerolu {

class UIForcedUpdateDialog : public UIGameDialog<UIForcedUpdateDialog, UIForcedUpdateDialogViewModel> {
 public:
  UIForcedUpdateDialog() = default;
  UIForcedUpdateDialog(const UIForcedUpdateDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields
  /// ("messageText": a UIText, "downloadUrlText": a label) and its handlers.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  /// The decision: closes with "Decision", then opens the address or the store page.
  void OnClickUpdate();
  /// Opens the address in the browser at once; the dialog stays open.
  void OnClickDownloadUrl();

  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;

  kiv::ComponentLink<UIText> messageText;
  kiv::ComponentLink<plat::Text> downloadUrlText;

 private:
  plat::Task<> OnClickUpdateImplAsync(plat::CancellationToken token);
};

/// The results UIForcedUpdateDialog closes with.
struct UIForcedUpdateDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
