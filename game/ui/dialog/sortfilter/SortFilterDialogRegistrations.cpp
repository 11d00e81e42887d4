/*
 * Ties nine template component names to their dialog types. RegisterComponents makes one call per
 * dialog to a shared function template, which hands the component registry a field reader for that
 * type. No state is kept here.
 */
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
  // Both readers get the same instance and the same JSON object, so the general dialog fields and
  // the sort-filter fields sit side by side in one template entry.
  plat::ComponentRegistry::Register<T>(name, [](T& d, const nlohmann::json& j) {
    kiv::UIDialogBase::ReadTemplateFields(d, j);
    UISortFilterDialogBase::ReadSortFilterFields(d, j);
  });
}

}  // namespace

// Type and name are passed separately, so the compiler does not catch a mismatched pair.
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

}  // namespace nerolu
