#pragma once
// UIExternalLinkDialog, the dialog that asks whether to leave the game for an outside
// address (key "ExternalLink"): the view (named for templates under its class name), the
// results it closes with, and its registrations. The dialog itself opens nothing: its
// opener (ExternalLinkOpener) hands the address to the browser on "Decision".
//
// Template fields besides the dialog's: "externalLinkText" (a UIText), "goButton" (a
// UIButton, whose engine button names the handler "OnClickGoButton").

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/document/UIExternalLinkDialogViewModel.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace nerolu {

class UIButton;
class UIText;

class UIExternalLinkDialog : public UIGameDialog<UIExternalLinkDialog, UIExternalLinkDialogViewModel> {
 public:
  UIExternalLinkDialog() = default;
  UIExternalLinkDialog(const UIExternalLinkDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);
  /// Reads the template fields above (the dialog's are read before them).
  static void ReadTemplateFields(UIExternalLinkDialog& dialog, const nlohmann::json& j);

  kiv::ComponentLink<UIText> externalLinkText;
  kiv::ComponentLink<UIButton> goButton;

  /// Shows the address (the common text "None" for an empty one, with the go button
  /// disabled; otherwise the address with the go button enabled), awaits the view model's
  /// LoadAsync, then binds it. The drawing adds nothing to what this step set.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// The decision: closes with "Decision" on the dialog's destruction token.
  void OnClickGoButton();
};

/// The results UIExternalLinkDialog closes with.
struct UIExternalLinkDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
  static constexpr std::int64_t Cancel = kiv::Kiv::H("Cancel");
};

}  // namespace nerolu
