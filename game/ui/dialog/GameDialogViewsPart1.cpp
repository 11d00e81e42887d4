// Part 1 of the dialog views' registrations (GameDialogViewRegistrations.h).

#include <nlohmann/json.hpp>

#include "game/ui/dialog/GameDialogViewRegistrations.h"
#include "game/ui/dialog/GameDialogViews.h"
#include "platform/assets/ComponentRegistry.h"

namespace nerolu::game_dialog_views {

namespace {

// The helper carries the part's number because the parts share a namespace: under one common name,
// the templates would be defined twice if two of these sources were compiled as a single
// translation unit.
template <class T>
void RegisterGameDialogPart1(const char* name) {
  plat::ComponentRegistry::Register<T>(name, [](T& d, const nlohmann::json& j) { kiv::UIDialogBase::ReadTemplateFields(d, j); });
}

}  // namespace

// Seventeen of the eighteen dialogs go through the helper, which reads the fields of
// kiv::UIDialogBase and nothing more; UIResultDialog is the exception.
void RegisterComponentsPart1() {
  RegisterGameDialogPart1<UIConfirmTackleSellDialog>("UIConfirmTackleSellDialog");
  RegisterGameDialogPart1<UIRevokeTackleSellDialog>("UIRevokeTackleSellDialog");
  RegisterGameDialogPart1<UIRepairDialog>("UIRepairDialog");
  RegisterGameDialogPart1<UITackleSellDialog>("UITackleSellDialog");
  RegisterGameDialogPart1<UIEditTacklePriceDialog>("UIEditTacklePriceDialog");
  RegisterGameDialogPart1<UIUnlockDialog>("UIUnlockDialog");
  RegisterGameDialogPart1<UISaleOfExhibitDialog>("UISaleOfExhibitDialog");
  RegisterGameDialogPart1<UIAddNewZoneDialog>("UIAddNewZoneDialog");
  RegisterGameDialogPart1<UIWhaleAppearanceDialog>("UIWhaleAppearanceDialog");
  // Registered by hand because the helper names kiv::UIDialogBase's reader. Here
  // ReadTemplateFields is looked up from UIResultDialog, so a reader declared in that class takes
  // precedence over the inherited one. Folding this into the helper would bypass it.
  plat::ComponentRegistry::Register<UIResultDialog>("UIResultDialog", [](UIResultDialog& d, const nlohmann::json& j) {
    UIResultDialog::ReadTemplateFields(d, j);
  });
  RegisterGameDialogPart1<UIMarketConfirmationDialog>("UIMarketConfirmationDialog");
  RegisterGameDialogPart1<UIMarketPurchaseDialog>("UIMarketPurchaseDialog");
  RegisterGameDialogPart1<UIBuyZavoDialog>("UIBuyZavoDialog");
  RegisterGameDialogPart1<UIAlertZavoButtonDialog>("UIAlertZavoButtonDialog");
  RegisterGameDialogPart1<UICapsuleCraftDialog>("UICapsuleCraftDialog");
  RegisterGameDialogPart1<UIAvatarCraftDialog>("UIAvatarCraftDialog");
  RegisterGameDialogPart1<UIGoogleAuthenticatorDialog>("UIGoogleAuthenticatorDialog");
  // Its view model is in RegisterViewModelsPart2.
  RegisterGameDialogPart1<UITransferTokenDialog>("UITransferTokenDialog");
}

// The list is not a mirror of the components above. It starts with the view model of a dialog from
// part 0, has none for UIRevokeTackleSellDialog, and leaves that of UITransferTokenDialog to part
// 2. Look a dialog up by name across the parts before adding a line, so that its view model is not
// registered twice.
void RegisterViewModelsPart1(plat::di::ContainerBuilder& builder) {
  builder.Register<UIAvatarSelectDialogViewModel>();
  builder.Register<UIConfirmTackleSellDialogViewModel>();
  builder.Register<UIRepairDialogViewModel>();
  builder.Register<UITackleSellDialogViewModel>();
  builder.Register<UIEditTacklePriceDialogViewModel>();
  builder.Register<UIUnlockDialogViewModel>();
  builder.Register<UISaleOfExhibitDialogViewModel>();
  builder.Register<UIAddNewZoneDialogViewModel>();
  builder.Register<UIWhaleAppearanceDialogViewModel>();
  builder.Register<UIResultDialogViewModel>();
  builder.Register<UIMarketConfirmationDialogViewModel>();
  builder.Register<UIMarketPurchaseDialogViewModel>();
  builder.Register<UIBuyZavoDialogViewModel>();
  builder.Register<UIAlertZavoButtonDialogViewModel>();
  builder.Register<UICapsuleCraftDialogViewModel>();
  builder.Register<UIAvatarCraftDialogViewModel>();
  builder.Register<UIGoogleAuthenticatorDialogViewModel>();
}

}  // namespace nerolu::game_dialog_views
