/*
 * Supplies the parts in which the sort-filter dialogs differ, while the shared steps run in
 * UISortFilterDialogBase. Each dialog answers with a constant layout and with a view whose
 * pointers lead straight to the fields of its view model. Layout and view describe the same dialog
 * by position, so the pop-ups of one must stay in the order of the other. Two dialogs also collect
 * the item masters for their zavo buttons, one clears and covers its skill groups according to the
 * chosen type, and one replaces the availability shown at its first display.
 */
#include "game/ui/sortfilter/dialogs/SortFilterDialogs.h"

#include "game/protocol/ItemRecords.h"
#include "game/protocol/ShopRecords.h"
#include "game/ui/sortfilter/controls/SortFilterControls.h"

namespace nerolu {

namespace {

/// The fields of either tackle view model.
template <class VM>
SortFilterModelView TackleModelView(const std::shared_ptr<VM>& vm) {
  // Both tackle dialogs share this template, which needs only that their view models use the same
  // field names; no common base is required. Pop-ups are left to the caller because only one of
  // the two has them.
  SortFilterModelView view;
  // Without a view model the view stays default-constructed, so a user of it has to check before
  // following its pointers.
  if (!vm) return view;
  view.model = vm;
  // From here on the view holds addresses of the view model's own fields. They show its current
  // values and are valid only while that view model lives.
  view.sortKey = &vm->SortDisplayOrder;
  // The position in this list is what identifies a group, here lure, reel, rarity, available,
  // skill effect, skill range. get() takes the list object of this moment, so a view kept after
  // the view model replaces a list would point to the old one.
  view.lists = {vm->FilterDisplayLureList.get(),        vm->FilterDisplayReelList.get(),
                vm->FilterDisplayRarityList.get(),      vm->FilterDisplayAvailableList.get(),
                vm->FilterDisplaySkillEffectList.get(), vm->FilterDisplaySkillRangeList.get()};
  view.mintTop = &vm->FilterDisplayMintTimesTop;
  view.mintBottom = &vm->FilterDisplayMintTimesBottom;
  view.isSaveFilter = &vm->IsSaveFilter;
  return view;
}

}  // namespace

// --- tackle ---------------------------------------------------------------------------------------------------------

const SortFilterDialogLayout& UISortFilterTackleListDialog::DialogLayout() const {
  // Built once on the first call and shared by every object of this class, so it must not depend
  // on one dialog's state. Designated initialisers have to follow the member order of
  // SortFilterDialogLayout, and omitted members keep their defaults. The lure and reel rows spell
  // out the -1 only to reach usesIconSet behind it. Field, key and handler names are plain
  // strings, so the compiler does not catch a misspelling.
  static const SortFilterDialogLayout layout{
      .hasSort = true,
      .hasMintSlider = true,
      .checkBoxStoresAtOnce = false,
      .defaultScrollAreaHeight = DefaultScrollAreaHeight,
      .popups = {{"lureHelpPopup", "iBtn_TackleFilter_Lure", "OnClickLureIBtn", -1, true},
                 {"reelHelpPopup", "iBtn_TackleFilter_Reel", "OnClickReelIBtn", -1, true},
                 {"rarityHelpPopup", "iBtn_TackleFilter_Rarity", "OnClickRarityIBtn"},
                 {"availableHelpPopup", "iBtn_TackleFilter_Available", "OnClickAvailableIBtn"},
                 {"skillEffectHelpPopup", "iBtn_TackleFilter_SkillEffect", "OnClickSkillEffectIBtn"},
                 {"skillRangeHelpPopup", "iBtn_TackleFilter_SkillRange", "OnClickSkillRangeIBtn",
                  SkillRangePopupOverlapping},
                 {"mintTimesHelpPopup", "iBtn_TackleFilter_MintTimes", "OnClickMintTimesIBtn",
                  MintTimesPopupOverlapping}},
      .outClickHandler = "OnOutClickIBtn"};
  return layout;
}

// The pop-up view models are listed in the order of the layout's seven rows. Nothing else links
// the two, so a pop-up added or moved in one place must be added or moved in the other.
SortFilterModelView UISortFilterTackleListDialog::ModelView() {
  const auto vm = DialogViewModel();
  SortFilterModelView view = TackleModelView(vm);
  // This guards only the pop-up assignment; with no view model the empty view from TackleModelView
  // is returned.
  if (vm)
    view.popups = {vm->LureHelpPopupViewModel,        vm->ReelHelpPopupViewModel,        vm->RarityHelpPopupViewModel,
                   vm->AvailableHelpPopupViewModel,   vm->SkillEffectHelpPopupViewModel, vm->SkillRangeHelpPopupViewModel,
                   vm->MintTimesHelpPopupViewModel};
  return view;
}

const SortFilterDialogLayout& UISortFilterMarketTackleListDialog::DialogLayout() const {
  // With no pop-ups there is no page height to restore, so defaultScrollAreaHeight stays 0 and
  // outClickHandler empty.
  static const SortFilterDialogLayout layout{.hasSort = true, .hasMintSlider = true, .showsSelection = false};
  return layout;
}

SortFilterModelView UISortFilterMarketTackleListDialog::ModelView() { return TackleModelView(DialogViewModel()); }

// --- tackle box -------------------------------------------------------------------------------------------------------

const SortFilterDialogLayout& UISortFilterTackleBoxListDialog::DialogLayout() const {
  static const SortFilterDialogLayout layout{
      .popups = {{"rarityHelpPopup", "iBtn_TackleFilter_Rarity", "OnClickRarityIBtn"}}};
  return layout;
}

SortFilterModelView UISortFilterTackleBoxListDialog::ModelView() {
  SortFilterModelView view;
  const auto vm = DialogViewModel();
  if (!vm) return view;
  view.model = vm;
  view.sortKey = &vm->SortDisplayOrder;
  view.lists = {vm->FilterDisplayRarityList.get()};
  view.isSaveFilter = &vm->IsSaveFilter;
  view.popups = {vm->RarityHelpPopupViewModel};
  return view;
}

// --- other items ------------------------------------------------------------------------------------------------------

const SortFilterDialogLayout& UISortFilterOtherListDialog::DialogLayout() const {
  // The type pop-up keeps the default overlap of -1 and leaves the page height alone. For the
  // others the overlap comes off the pop-up's height: a skill range pop-up 500 high would leave
  // 500 - 354 = 146.
  static const SortFilterDialogLayout layout{
      .defaultScrollAreaHeight = DefaultScrollAreaHeight,
      .popups = {{"typeHelpPopup", "iBtn_OtherFilter_Type", "OnClickTypeIBtn"},
                 {"skillEffectHelpPopup", "iBtn_ItemCraft_SkillEffect", "OnClickSkillEffectIBtn",
                  SkillEffectPopupOverlapping},
                 {"skillRangeHelpPopup", "iBtn_ItemCraft_SkillRange", "OnClickSkillRangeIBtn",
                  SkillRangePopupOverlapping}},
      .outClickHandler = "OnOutClickIBtn"};
  return layout;
}

SortFilterModelView UISortFilterOtherListDialog::ModelView() {
  SortFilterModelView view;
  const auto vm = DialogViewModel();
  if (!vm) return view;
  view.model = vm;
  view.sortKey = &vm->SortDisplayOrder;
  // Type has to stay first and the two skill lists second and third, because OnClickFilterType
  // addresses the groups by these indexes.
  view.lists = {vm->FilterDisplayTypeList.get(), vm->FilterDisplaySkillEffectList.get(),
                vm->FilterDisplaySkillRangeList.get()};
  view.isSaveFilter = &vm->IsSaveFilter;
  view.popups = {vm->TypeHelpPopupViewModel, vm->SkillEffectHelpPopupViewModel, vm->SkillRangeHelpPopupViewModel};
  return view;
}

// Runs after the selection is shown and after each click in group 0, so the cover follows the type
// buttons in both cases.
void UISortFilterOtherListDialog::OnClickFilterType() {
  const auto groups = FilterGroups();
  const auto type = groups.empty() ? nullptr : groups[0];
  // Only buttons 0 and 1 are read. Button 0 on and 1 off covers the skills; both on, or 0 off,
  // uncovers them. A missing type group counts as uncovered.
  const bool coverSkills = type && type->IsOwnSelect(0) && !type->IsOwnSelect(1);
  // Called before the early return so that the overlay is also hidden when the rule no longer
  // holds.
  ShowObject(touchGuardOverlay, coverSkills);
  // Uncovering leaves the skill groups as they are; choices cleared earlier are not brought back.
  if (!coverSkills) return;
  // Groups 1 and 2 are skill effect and skill range; the second bound covers a dialog with fewer
  // groups.
  for (std::size_t g = 1; g <= 2 && g < groups.size(); ++g)
    if (groups[g]) groups[g]->ResetStateButtons();
}

// Hides the cover directly, without reading the type buttons.
void UISortFilterOtherListDialog::AfterResetSortFilter() { ShowObject(touchGuardOverlay, false); }

// --- zavo ---------------------------------------------------------------------------------------------------------------

const SortFilterDialogLayout& UISortFilterZavoListDialog::DialogLayout() const {
  static const SortFilterDialogLayout layout{
      .buildsZavoButtons = true,
      .defaultScrollAreaHeight = DefaultScrollAreaHeight,
      .popups = {{"zavoTypeHelpPopup", "iBtn_TokenCraft_ZavoType", "OnClickZavoTypeIBtn"}}};
  return layout;
}

SortFilterModelView UISortFilterZavoListDialog::ModelView() {
  SortFilterModelView view;
  const auto vm = DialogViewModel();
  if (!vm) return view;
  view.model = vm;
  view.sortKey = &vm->SortDisplayOrder;
  view.lists = {vm->FilterDisplayTypeList.get()};
  view.isSaveFilter = &vm->IsSaveFilter;
  view.popups = {vm->ZavoTypeHelpPopupViewModel};
  // Takes the address of the member itself, unlike the lists above, so a group view model assigned
  // later is seen through the view.
  view.zavoGroup = &vm->ZavoFilterButtonGroupViewModel;
  return view;
}

// Keeps the list's order and any duplicates, and skips null entries: of three items with the
// second null, the masters of the first and third are returned. Without a view model the result is
// empty.
std::vector<std::shared_ptr<ItemMaster>> UISortFilterZavoListDialog::ZavoMasters() {
  std::vector<std::shared_ptr<ItemMaster>> masters;
  if (const auto vm = DialogViewModel())
    for (const auto& item : vm->ZavoTypeList)
      if (item) masters.push_back(item->itemMaster);
  return masters;
}

// --- land -----------------------------------------------------------------------------------------------------------------

const SortFilterDialogLayout& UISortFilterLandListDialog::DialogLayout() const {
  static const SortFilterDialogLayout layout{
      .hasAvailabilitySlider = true,
      .popups = {{"availabilityHelpPopup", "iBtn_LandFilter_Availability", "OnClickAvailabilityIBtn"},
                 {"majorZavoHelpPopup", "iBtn_LandFilter_MajorZavo", "OnClickMajorZavoIBtn"}}};
  return layout;
}

SortFilterModelView UISortFilterLandListDialog::ModelView() {
  SortFilterModelView view;
  const auto vm = DialogViewModel();
  if (!vm) return view;
  view.model = vm;
  view.sortKey = &vm->SortDisplayOrder;
  view.lists = {vm->FilterDisplayMajorZavoList.get()};
  view.availability = &vm->FilterDisplayAvailability;
  view.isSaveFilter = &vm->IsSaveFilter;
  view.popups = {vm->AvailabilityHelpPopupViewModel, vm->MajorZavoHelpPopupViewModel};
  return view;
}

// The condition groups as (first display and not saved). With a stored value of 40, an unsaved
// first display shows AvailabilityAll, while a saved one, or any later display, shows 40. The flag
// is cleared in AfterShowSelection, so this must be asked before that step.
float UISortFilterLandListDialog::AvailabilityToShow(float stored, bool isSaveFilter) {
  return _isFirstDisplay && !isSaveFilter ? AvailabilityAll : stored;
}

// --- crafts -----------------------------------------------------------------------------------------------------------------

const SortFilterDialogLayout& UISortFilterItemCraftListDialog::DialogLayout() const {
  // Only the skill range pop-up carries an overlap here, and the tap-outside handler has its own
  // name, unlike the OnOutClickIBtn of the tackle and other-items dialogs.
  static const SortFilterDialogLayout layout{
      .hasSort = false,
      .defaultScrollAreaHeight = DefaultScrollAreaHeight,
      .popups = {{"skillEffectHelpPopup", "iBtn_ItemCraft_SkillEffect", "OnClickSkillEffectIBtn"},
                 {"skillRangeHelpPopup", "iBtn_ItemCraft_SkillRange", "OnClickSkillRangeIBtn",
                  SkillRangePopupOverlapping}},
      .outClickHandler = "OnOutClickSkillRangeIBtn"};
  return layout;
}

SortFilterModelView UISortFilterItemCraftListDialog::ModelView() {
  SortFilterModelView view;
  const auto vm = DialogViewModel();
  if (!vm) return view;
  view.model = vm;
  // sortKey is not set, in keeping with hasSort being false.
  view.lists = {vm->FilterDisplaySkillEffectList.get(), vm->FilterDisplaySkillRangeList.get()};
  view.isSaveFilter = &vm->IsSaveFilter;
  view.popups = {vm->SkillEffectHelpPopupViewModel, vm->SkillRangeHelpPopupViewModel};
  return view;
}

const SortFilterDialogLayout& UISortFilterTokenCraftListDialog::DialogLayout() const {
  static const SortFilterDialogLayout layout{
      .hasSort = false,
      .buildsZavoButtons = true,
      .defaultScrollAreaHeight = DefaultScrollAreaHeight,
      .popups = {{"zavoTypeHelpPopup", "iBtn_TokenCraft_ZavoType", "OnClickZavoTypeIBtn"}}};
  return layout;
}

SortFilterModelView UISortFilterTokenCraftListDialog::ModelView() {
  SortFilterModelView view;
  const auto vm = DialogViewModel();
  if (!vm) return view;
  view.model = vm;
  view.lists = {vm->FilterDisplayZavoTypeList.get()};
  view.isSaveFilter = &vm->IsSaveFilter;
  view.popups = {vm->ZavoTypeHelpPopupViewModel};
  view.zavoGroup = &vm->ZavoFilterButtonGroupViewModel;
  return view;
}

// Works like the zavo dialog's version, but draws on the recipe materials.
std::vector<std::shared_ptr<ItemMaster>> UISortFilterTokenCraftListDialog::ZavoMasters() {
  std::vector<std::shared_ptr<ItemMaster>> masters;
  if (const auto vm = DialogViewModel())
    for (const auto& material : vm->RecipeMaterialList)
      if (material) masters.push_back(material->itemMaster);
  return masters;
}

const SortFilterDialogLayout& UISortFilterAvatarCraftListDialog::DialogLayout() const {
  static const SortFilterDialogLayout layout{.hasSort = false, .decisionStoresSaveFilter = false};
  return layout;
}

SortFilterModelView UISortFilterAvatarCraftListDialog::ModelView() {
  SortFilterModelView view;
  const auto vm = DialogViewModel();
  if (!vm) return view;
  view.model = vm;
  view.lists = {vm->FilterDisplayGenderList.get()};
  // Still needed although the decision does not store it: checkBoxStoresAtOnce keeps its default
  // of true, so the check box writes this field.
  view.isSaveFilter = &vm->IsSaveFilter;
  return view;
}

}  // namespace nerolu
