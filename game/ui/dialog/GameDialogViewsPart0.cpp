// Part 0 of the dialog views' registrations (GameDialogViewRegistrations.h).

#include <nlohmann/json.hpp>

#include "game/ui/dialog/GameDialogViewRegistrations.h"
#include "game/ui/dialog/GameDialogViews.h"
#include "platform/assets/ComponentRegistry.h"

namespace nerolu::game_dialog_views {

namespace {

// Registers T under `name` with a reader that fills the kiv::UIDialogBase part of the dialog from
// the template's JSON. The call is qualified, so the base's reader runs whatever T is: a static
// ReadTemplateFields that T declares itself would be passed over. A dialog with template fields of
// its own therefore needs its own registration, as the sort-filter dialogs have below.
template <class T>
void RegisterGameDialogPart0(const char* name) {
  plat::ComponentRegistry::Register<T>(name, [](T& d, const nlohmann::json& j) { kiv::UIDialogBase::ReadTemplateFields(d, j); });
}

/// A sort-filter dialog also reads its controls, pop-ups and button bindings.
template <class T>
void RegisterSortFilterDialogPart0(const char* name) {
  plat::ComponentRegistry::Register<T>(name, [](T& d, const nlohmann::json& j) {
    kiv::UIDialogBase::ReadTemplateFields(d, j);
    // Both readers get the same JSON object, so the base's keys and the sort-filter keys lie side
    // by side in one template entry and must not reuse a name for different things.
    UISortFilterDialogBase::ReadSortFilterFields(d, j);
  });
}

}  // namespace

// The string is what a template names, and nothing ties it to the C++ type at compile time: a
// mistyped one still builds and registers the dialog under the wrong name. When a class is
// renamed, its string and the templates that use it have to stay in step.
void RegisterComponentsPart0() {
  // These nine need the longer reader. Through RegisterGameDialogPart0 they would be registered as
  // well, but their controls, pop-ups and button bindings would stay unread.
  RegisterSortFilterDialogPart0<UISortFilterTackleListDialog>("UISortFilterTackleListDialog");
  RegisterSortFilterDialogPart0<UISortFilterZavoListDialog>("UISortFilterZavoListDialog");
  RegisterSortFilterDialogPart0<UISortFilterMarketTackleListDialog>("UISortFilterMarketTackleListDialog");
  RegisterSortFilterDialogPart0<UISortFilterOtherListDialog>("UISortFilterOtherListDialog");
  RegisterSortFilterDialogPart0<UISortFilterTokenCraftListDialog>("UISortFilterTokenCraftListDialog");
  RegisterSortFilterDialogPart0<UISortFilterTackleBoxListDialog>("UISortFilterTackleBoxListDialog");
  RegisterSortFilterDialogPart0<UISortFilterItemCraftListDialog>("UISortFilterItemCraftListDialog");
  RegisterSortFilterDialogPart0<UISortFilterAvatarCraftListDialog>("UISortFilterAvatarCraftListDialog");
  RegisterSortFilterDialogPart0<UISortFilterLandListDialog>("UISortFilterLandListDialog");
  RegisterGameDialogPart0<UITacklePowerUpDialog>("UITacklePowerUpDialog");
  RegisterGameDialogPart0<UITackleBoostDialog>("UITackleBoostDialog");
  RegisterGameDialogPart0<UITackleAddPointDialog>("UITackleAddPointDialog");
  RegisterGameDialogPart0<UITackleLevelUpDialog>("UITackleLevelUpDialog");
  RegisterGameDialogPart0<UITShopBuyDialog>("UITShopBuyDialog");
  RegisterGameDialogPart0<UITMarketBuyDialog>("UITMarketBuyDialog");
  RegisterGameDialogPart0<UITokenCraftDialog>("UITokenCraftDialog");
  RegisterGameDialogPart0<UIItemCraftDialog>("UIItemCraftDialog");
  // The view model of this dialog is registered by RegisterViewModelsPart1, not by the list below,
  // so the dialog depends on both parts having run.
  RegisterGameDialogPart0<UIAvatarSelectDialog>("UIAvatarSelectDialog");
}

void RegisterViewModelsPart0(plat::di::ContainerBuilder& builder) {
  builder.Register<UISortFilterTackleListDialogViewModel>(&UISortFilterTackleListDialogViewModel::Create);
  builder.Register<UISortFilterZavoListDialogViewModel>(&UISortFilterZavoListDialogViewModel::Create);
  builder.Register<UISortFilterMarketTackleListDialogViewModel>(&UISortFilterMarketTackleListDialogViewModel::Create);
  builder.Register<UISortFilterOtherListDialogViewModel>(&UISortFilterOtherListDialogViewModel::Create);
  builder.Register<UISortFilterTokenCraftListDialogViewModel>(&UISortFilterTokenCraftListDialogViewModel::Create);
  builder.Register<UISortFilterTackleBoxListDialogViewModel>(&UISortFilterTackleBoxListDialogViewModel::Create);
  builder.Register<UISortFilterItemCraftListDialogViewModel>(&UISortFilterItemCraftListDialogViewModel::Create);
  builder.Register<UISortFilterAvatarCraftListDialogViewModel>(&UISortFilterAvatarCraftListDialogViewModel::Create);
  builder.Register<UISortFilterLandListDialogViewModel>(&UISortFilterLandListDialogViewModel::Create);
  // No factory from here on: the making of these eight is left to the container, while the nine
  // above are made by their own Create.
  builder.Register<UITacklePowerUpDialogViewModel>();
  builder.Register<UITackleBoostDialogViewModel>();
  builder.Register<UITackleAddPointDialogViewModel>();
  builder.Register<UITackleLevelUpDialogViewModel>();
  builder.Register<UITShopBuyDialogViewModel>();
  builder.Register<UITMarketBuyDialogViewModel>();
  builder.Register<UITokenCraftDialogViewModel>();
  builder.Register<UIItemCraftDialogViewModel>();
}

}  // namespace nerolu::game_dialog_views
