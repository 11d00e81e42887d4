#pragma once
// UINoWalletDialog, a wallet dialog: the message that the player has no wallet, with a
// create-wallet button that closes with "Decision" (the opener then starts the creation).
//
// Template fields, besides the dialog base's: "messageText" (Text). Handler:
// "OnClickCreateWallet".

#include <cstdint>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/wallet/UINoWalletDialogViewModel.h"
#include "platform/di/Container.h"
#include "platform/ui/text/Text.h"

namespace nerolu {

class UINoWalletDialog : public UIGameDialog<UINoWalletDialog, UINoWalletDialogViewModel> {
 public:
  UINoWalletDialog() = default;
  UINoWalletDialog(const UINoWalletDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<plat::Text> messageText;

  /// The message label to MessageText.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  void OnClickCreateWallet();
};

/// The results UINoWalletDialog closes with.
struct UINoWalletDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
