// Part 2 of the dialog views' registrations (GameDialogViewRegistrations.h).

#include <nlohmann/json.hpp>

#include "game/ui/dialog/GameDialogViewRegistrations.h"
#include "game/ui/dialog/GameDialogViews.h"
#include "platform/assets/ComponentRegistry.h"

namespace nerolu::game_dialog_views {

namespace {

// The reader takes `d` as T& and hands it on to the base's reader, so T has to be a dialog derived
// from kiv::UIDialogBase. Nothing is read at registration: the lambda is only handed over, to be
// run with a component and its JSON.
template <class T>
void RegisterGameDialogPart2(const char* name) {
  plat::ComponentRegistry::Register<T>(name, [](T& d, const nlohmann::json& j) { kiv::UIDialogBase::ReadTemplateFields(d, j); });
}

}  // namespace

// For example, the UILoginDialog line ties the string "UILoginDialog" to that class: a template
// entry with "$type": "UILoginDialog" yields a UILoginDialog whose base dialog fields come from
// that same entry.
void RegisterComponentsPart2() {
  RegisterGameDialogPart2<UIBridgeTokenDialog>("UIBridgeTokenDialog");
  RegisterGameDialogPart2<UIConfirmBridgeTokenDialog>("UIConfirmBridgeTokenDialog");
  RegisterGameDialogPart2<UILoginDialog>("UILoginDialog");
  RegisterGameDialogPart2<UITransactionSubmitDialog>("UITransactionSubmitDialog");
  RegisterGameDialogPart2<UIConfirmTransferTokenDialog>("UIConfirmTransferTokenDialog");
  RegisterGameDialogPart2<UIConfirmTransferNFTDialog>("UIConfirmTransferNFTDialog");
  RegisterGameDialogPart2<UIConfirmCreateWalletDialog>("UIConfirmCreateWalletDialog");
  RegisterGameDialogPart2<UITransferNFTDialog>("UITransferNFTDialog");
  RegisterGameDialogPart2<UIReceiveWalletDialog>("UIReceiveWalletDialog");
  RegisterGameDialogPart2<UISlippageToleranceDialog>("UISlippageToleranceDialog");
  RegisterGameDialogPart2<UIBiometricAuthenticationDialog>("UIBiometricAuthenticationDialog");
  RegisterGameDialogPart2<UIConfirmSwapDialog>("UIConfirmSwapDialog");
  RegisterGameDialogPart2<UISwapTokenSelectDialog>("UISwapTokenSelectDialog");
  RegisterGameDialogPart2<UIAuthenticationDialog>("UIAuthenticationDialog");
  RegisterGameDialogPart2<UIWalletFatalErrorDialog>("UIWalletFatalErrorDialog");
  RegisterGameDialogPart2<UIRecoveryPhraseErrorDialog>("UIRecoveryPhraseErrorDialog");
  RegisterGameDialogPart2<UINoWalletDialog>("UINoWalletDialog");
  RegisterGameDialogPart2<UISaveRecoveryPhraseDialog>("UISaveRecoveryPhraseDialog");
}

// Must run while the container is still being built, since it writes to the builder. A dialog
// based on UIGameDialog asks for its view model with TryResolve, and its InitializeAsync completes
// without binding anything when the pointer is null. A line dropped here would thus show as a
// dialog that opens undrawn, not as a failed initialisation.
void RegisterViewModelsPart2(plat::di::ContainerBuilder& builder) {
  // Belongs to UITransferTokenDialog, whose component is registered in part 1.
  // UIBiometricAuthenticationDialog and UIRecoveryPhraseErrorDialog, registered above, have no
  // entry in this list.
  builder.Register<UITransferTokenDialogViewModel>();
  builder.Register<UIBridgeTokenDialogViewModel>();
  builder.Register<UIConfirmBridgeTokenDialogViewModel>();
  builder.Register<UILoginDialogViewModel>();
  builder.Register<UITransactionSubmitDialogViewModel>();
  builder.Register<UIConfirmTransferTokenDialogViewModel>();
  builder.Register<UIConfirmTransferNFTDialogViewModel>();
  builder.Register<UIConfirmCreateWalletDialogViewModel>();
  builder.Register<UITransferNFTDialogViewModel>();
  builder.Register<UIReceiveWalletDialogViewModel>();
  builder.Register<UISlippageToleranceDialogViewModel>();
  builder.Register<UIConfirmSwapDialogViewModel>();
  builder.Register<UISwapTokenSelectDialogViewModel>();
  builder.Register<UIAuthenticationDialogViewModel>();
  builder.Register<UIWalletFatalErrorDialogViewModel>();
  builder.Register<UINoWalletDialogViewModel>();
  builder.Register<UISaveRecoveryPhraseDialogViewModel>();
}

}  // namespace nerolu::game_dialog_views
