#pragma once
// UIGoogleAuthenticatorDialog, key "GoogleAuthenticator": the notice that an authenticator
// app has to be set up first. InitializeAsync takes a colour entry: the current chain's
// when the previous page is the wallet settings ("WalletSetting"), the chain-neutral
// (NoChain) one otherwise, also when no page is known; then binds its view model.
// "OnClickDecision" closes with "Decision", the base's cancel with "Cancel". Its texts are
// the template's.
//
// Template fields (paths from the dialog's object), besides the dialog base's: "bgImage"
// (Image), "footerCenterButtonList" (the decision button, UIButton), "colorDataList"
// (colour entries, UIGoogleAuthenticatorDialogColorData.h). Without the entry it needs the
// pictures stay as they are and an error names the chain.

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/auth/UIGoogleAuthenticatorDialogColorData.h"
#include "game/ui/dialog/auth/UIGoogleAuthenticatorDialogViewModel.h"
#include "platform/di/Container.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

class UIGoogleAuthenticatorDialog : public UIGameDialog<UIGoogleAuthenticatorDialog, UIGoogleAuthenticatorDialogViewModel> {
 public:
  /// The page after which the notice follows the chain's look.
  static constexpr const char* ChainColoredPrevPage = "WalletSetting";

  UIGoogleAuthenticatorDialog() = default;
  UIGoogleAuthenticatorDialog(const UIGoogleAuthenticatorDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<plat::Image> bgImage;
  kiv::ComponentLink<UIButton> footerCenterButtonList;
  std::vector<UIGoogleAuthenticatorDialogColorData> colorDataList;

  /// The colours as said above, then the view model bound with a forced view update.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// Closes with "Decision" (on the dialog's destruction token).
  void OnClickDecision();

  /// The entry the last InitializeAsync applied; empty before one.
  [[nodiscard]] const std::optional<UIGoogleAuthenticatorDialogColorData>& ColorData() const noexcept {
    return colorData_;
  }

 private:
  std::optional<UIGoogleAuthenticatorDialogColorData> colorData_;
};

/// The results UIGoogleAuthenticatorDialog closes with.
struct UIGoogleAuthenticatorDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
  static constexpr std::int64_t Cancel = kiv::Kiv::H("Cancel");
};

}  // namespace nerolu
