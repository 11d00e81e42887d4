// Part 0 of the dialog views' registrations (GameDialogViewRegistrations.h).

#include <nlohmann/json.hpp>

#include "game/ui/dialog/GameDialogViewRegistrations.h"
#include "game/ui/dialog/GameDialogViews.h"
#include "platform/assets/ComponentRegistry.h"

namespace nerolu::game_dialog_views {

namespace {

template <class T>
void RegisterGameDialogPart0(const char* name) {
  plat::ComponentRegistry::Register<T>(name, [](T& d, const nlohmann::json& j) { kiv::UIDialogBase::ReadTemplateFields(d, j); });
}

}  // namespace

void RegisterComponentsPart0() {
  RegisterGameDialogPart0<UISortFilterTackleListDialog>("UISortFilterTackleListDialog");
  RegisterGameDialogPart0<UISortFilterZavoListDialog>("UISortFilterZavoListDialog");
  RegisterGameDialogPart0<UISortFilterMarketTackleListDialog>("UISortFilterMarketTackleListDialog");
  RegisterGameDialogPart0<UISortFilterOtherListDialog>("UISortFilterOtherListDialog");
  RegisterGameDialogPart0<UISortFilterTokenCraftListDialog>("UISortFilterTokenCraftListDialog");
  RegisterGameDialogPart0<UISortFilterTackleBoxListDialog>("UISortFilterTackleBoxListDialog");
  RegisterGameDialogPart0<UISortFilterItemCraftListDialog>("UISortFilterItemCraftListDialog");
  RegisterGameDialogPart0<UISortFilterAvatarCraftListDialog>("UISortFilterAvatarCraftListDialog");
  RegisterGameDialogPart0<UISortFilterLandListDialog>("UISortFilterLandListDialog");
  RegisterGameDialogPart0<UITacklePowerUpDialog>("UITacklePowerUpDialog");
  RegisterGameDialogPart0<UITackleBoostDialog>("UITackleBoostDialog");
  RegisterGameDialogPart0<UITackleAddPointDialog>("UITackleAddPointDialog");
  RegisterGameDialogPart0<UITackleLevelUpDialog>("UITackleLevelUpDialog");
  RegisterGameDialogPart0<UITShopBuyDialog>("UITShopBuyDialog");
  RegisterGameDialogPart0<UITMarketBuyDialog>("UITMarketBuyDialog");
  RegisterGameDialogPart0<UITokenCraftDialog>("UITokenCraftDialog");
  RegisterGameDialogPart0<UIItemCraftDialog>("UIItemCraftDialog");
  RegisterGameDialogPart0<UIAvatarSelectDialog>("UIAvatarSelectDialog");
}

void RegisterViewModelsPart0(plat::di::ContainerBuilder& builder) {
  builder.Register<UISortFilterTackleListDialogViewModel>();
  builder.Register<UISortFilterZavoListDialogViewModel>();
  builder.Register<UISortFilterMarketTackleListDialogViewModel>();
  builder.Register<UISortFilterOtherListDialogViewModel>();
  builder.Register<UISortFilterTokenCraftListDialogViewModel>();
  builder.Register<UISortFilterTackleBoxListDialogViewModel>();
  builder.Register<UISortFilterItemCraftListDialogViewModel>();
  builder.Register<UISortFilterAvatarCraftListDialogViewModel>();
  builder.Register<UISortFilterLandListDialogViewModel>();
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
