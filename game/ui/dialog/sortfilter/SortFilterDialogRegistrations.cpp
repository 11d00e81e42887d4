#include "game/ui/dialog/sortfilter/SortFilterDialogRegistrations.h"

#include <nlohmann/json.hpp>

#include "framework/ui/dialog/UIDialogBase.h"
#include "game/ui/sortfilter/dialogs/SortFilterDialogs.h"
#include "platform/assets/ComponentRegistry.h"

namespace nerolu {

namespace {

/// A sort-filter dialog also reads its controls, pop-ups and button bindings.
template <class T>
void RegisterSortFilterDialog(const char* name) {
  plat::ComponentRegistry::Register<T>(name, [](T& d, const nlohmann::json& j) {
    kiv::UIDialogBase::ReadTemplateFields(d, j);
    UISortFilterDialogBase::ReadSortFilterFields(d, j);
  });
}

}  // namespace

void SortFilterDialogRegistrations::RegisterComponents() {
  RegisterSortFilterDialog<UISortFilterTackleListDialog>("UISortFilterTackleListDialog");
  RegisterSortFilterDialog<UISortFilterZavoListDialog>("UISortFilterZavoListDialog");
  RegisterSortFilterDialog<UISortFilterMarketTackleListDialog>("UISortFilterMarketTackleListDialog");
  RegisterSortFilterDialog<UISortFilterOtherListDialog>("UISortFilterOtherListDialog");
  RegisterSortFilterDialog<UISortFilterTokenCraftListDialog>("UISortFilterTokenCraftListDialog");
  RegisterSortFilterDialog<UISortFilterTackleBoxListDialog>("UISortFilterTackleBoxListDialog");
  RegisterSortFilterDialog<UISortFilterItemCraftListDialog>("UISortFilterItemCraftListDialog");
  RegisterSortFilterDialog<UISortFilterAvatarCraftListDialog>("UISortFilterAvatarCraftListDialog");
  RegisterSortFilterDialog<UISortFilterLandListDialog>("UISortFilterLandListDialog");
}

void SortFilterDialogRegistrations::RegisterViewModels(plat::di::ContainerBuilder& builder) {
  builder.Register<UISortFilterTackleListDialogViewModel>(&UISortFilterTackleListDialogViewModel::Create);
  builder.Register<UISortFilterZavoListDialogViewModel>(&UISortFilterZavoListDialogViewModel::Create);
  builder.Register<UISortFilterMarketTackleListDialogViewModel>(&UISortFilterMarketTackleListDialogViewModel::Create);
  builder.Register<UISortFilterOtherListDialogViewModel>(&UISortFilterOtherListDialogViewModel::Create);
  builder.Register<UISortFilterTokenCraftListDialogViewModel>(&UISortFilterTokenCraftListDialogViewModel::Create);
  builder.Register<UISortFilterTackleBoxListDialogViewModel>(&UISortFilterTackleBoxListDialogViewModel::Create);
  builder.Register<UISortFilterItemCraftListDialogViewModel>(&UISortFilterItemCraftListDialogViewModel::Create);
  builder.Register<UISortFilterAvatarCraftListDialogViewModel>(&UISortFilterAvatarCraftListDialogViewModel::Create);
  builder.Register<UISortFilterLandListDialogViewModel>(&UISortFilterLandListDialogViewModel::Create);
}

}  // namespace nerolu
