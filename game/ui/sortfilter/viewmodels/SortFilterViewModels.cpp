/*
 * Moves sort-filter choices between the saved records and the view models behind the dialogs. Each
 * LoadSaveData ignores a null record, copies the fields and calls SetChanged last; each
 * WriteSaveData goes the other way, into a record the caller supplies, and marks nothing as
 * changed. Chosen keys pass through two pairs of helpers, selected by overload according to
 * whether the record's field is a plain vector or an optional one. The tackle dialog and its
 * market twin share templates for this copying, while the other dialogs name their fields
 * directly.
 */
#include "game/ui/sortfilter/viewmodels/SortFilterViewModels.h"

namespace nerolu {

namespace {

// Gives a new, empty list at each call, so every filter group owns a separate object and a key
// added to one group cannot show up in another.
FilterKeyList NewSortFilterKeyList() { return std::make_shared<std::vector<std::string>>(); }
std::shared_ptr<UIHelpPopupViewModel> NewSortFilterHelp() { return std::make_shared<UIHelpPopupViewModel>(); }

/// The record's list copied into the view model's own list object (made when there is none).
void CopySortFilterListIn(FilterKeyList& list, const std::vector<std::string>& from) {
  // The assignment below goes through the pointer: the list object stays the same and only its
  // contents change. Code that already holds this FilterKeyList therefore sees the loaded keys,
  // whereas swapping the pointer would leave it with the old list.
  if (!list) list = NewSortFilterKeyList();
  *list = from;
}

/// The market record's list; an absent one reads as an empty list and the record stays as it is.
void CopySortFilterListIn(FilterKeyList& list, const std::optional<std::vector<std::string>>& from) {
  // Needed ahead of both branches, since clearing dereferences the list just as copying does.
  if (!list) list = NewSortFilterKeyList();
  if (from) {
    *list = *from;
  } else {
    // Clearing, rather than leaving the list alone, keeps the keys of an earlier load from
    // surviving into this one.
    list->clear();
  }
}

// The record receives its own copy of the keys, so later edits in the view model do not reach it.
// A null list empties the field, so keys the record already held do not outlast the write.
void PutSortFilterList(const FilterKeyList& list, std::vector<std::string>& into) {
  if (list) {
    into = *list;
  } else {
    into.clear();
  }
}

// Keeps null and empty apart: a null list makes the field absent, while an existing list without
// keys makes it present and empty. Since loading always leaves a list object behind, a field that
// was absent in the record is written back as a present, empty one.
void PutSortFilterList(const FilterKeyList& list, std::optional<std::vector<std::string>>& into) {
  if (list) {
    into = *list;
  } else {
    into.reset();
  }
}

// Works for any view model and record pair that uses these same field names; the type of each list
// field selects the matching copy helper. `d` is dereferenced without a test, so callers must turn
// away a null record first. Marking the view model as changed is also left to the caller.
template <class VM, class R>
void LoadTackleFields(VM& vm, const std::shared_ptr<R>& d) {
  vm.SortDisplayOrder = d->SortDisplayOrder;
  CopySortFilterListIn(vm.FilterDisplayLureList, d->FilterDisplayLureList);
  CopySortFilterListIn(vm.FilterDisplayReelList, d->FilterDisplayReelList);
  CopySortFilterListIn(vm.FilterDisplayRarityList, d->FilterDisplayRarityList);
  CopySortFilterListIn(vm.FilterDisplayAvailableList, d->FilterDisplayAvailableList);
  CopySortFilterListIn(vm.FilterDisplaySkillEffectList, d->FilterDisplaySkillEffectList);
  CopySortFilterListIn(vm.FilterDisplaySkillRangeList, d->FilterDisplaySkillRangeList);
  // The two bounds are copied as they stand, with no clamping and no check that the bottom lies
  // below the top.
  vm.FilterDisplayMintTimesTop = d->FilterDisplayMintTimesTop;
  vm.FilterDisplayMintTimesBottom = d->FilterDisplayMintTimesBottom;
  vm.IsSaveFilter = d->IsSaveFilter;
}

// The mirror of LoadTackleFields: a field added to one must be added to the other, or its value is
// lost between a save and the next load. Fields of the record not named here keep what the caller
// put in them.
template <class VM, class R>
void WriteTackleFields(const VM& vm, R& d) {
  d.SortDisplayOrder = vm.SortDisplayOrder;
  PutSortFilterList(vm.FilterDisplayLureList, d.FilterDisplayLureList);
  PutSortFilterList(vm.FilterDisplayReelList, d.FilterDisplayReelList);
  PutSortFilterList(vm.FilterDisplayRarityList, d.FilterDisplayRarityList);
  // The keys go out in the spelling they have in the view model; no upper-casing happens on the
  // way to the record, which matters for this group because its key is compared exactly.
  PutSortFilterList(vm.FilterDisplayAvailableList, d.FilterDisplayAvailableList);
  PutSortFilterList(vm.FilterDisplaySkillEffectList, d.FilterDisplaySkillEffectList);
  PutSortFilterList(vm.FilterDisplaySkillRangeList, d.FilterDisplaySkillRangeList);
  d.FilterDisplayMintTimesTop = vm.FilterDisplayMintTimesTop;
  d.FilterDisplayMintTimesBottom = vm.FilterDisplayMintTimesBottom;
  d.IsSaveFilter = vm.IsSaveFilter;
}

}  // namespace

// --- tackle list and its market twin --------------------------------------------------------------------

UISortFilterTackleListDialogViewModel::UISortFilterTackleListDialogViewModel()
    : kiv::ViewModelBase(true),
      FilterDisplayLureList(NewSortFilterKeyList()),
      FilterDisplayReelList(NewSortFilterKeyList()),
      FilterDisplayRarityList(NewSortFilterKeyList()),
      FilterDisplayAvailableList(NewSortFilterKeyList()),
      FilterDisplaySkillEffectList(NewSortFilterKeyList()),
      FilterDisplaySkillRangeList(NewSortFilterKeyList()),
      LureHelpPopupViewModel(NewSortFilterHelp()),
      ReelHelpPopupViewModel(NewSortFilterHelp()),
      RarityHelpPopupViewModel(NewSortFilterHelp()),
      AvailableHelpPopupViewModel(NewSortFilterHelp()),
      SkillEffectHelpPopupViewModel(NewSortFilterHelp()),
      SkillRangeHelpPopupViewModel(NewSortFilterHelp()),
      MintTimesHelpPopupViewModel(NewSortFilterHelp()) {}

// The resolver goes unused, as the constructor builds everything the view model needs. Each call
// makes a new instance, so sharing one between a page and its dialog depends on the holder keeping
// the returned pointer.
std::shared_ptr<UISortFilterTackleListDialogViewModel> UISortFilterTackleListDialogViewModel::Create(
    plat::di::IObjectResolver&) {
  return std::make_shared<UISortFilterTackleListDialogViewModel>();
}

void UISortFilterTackleListDialogViewModel::LoadSaveData(const std::shared_ptr<UISortFilterTackleListData>& data) {
  // A null record leaves the current choices in place and marks no change, so it does not act as a
  // reset.
  if (!data) return;
  LoadTackleFields(*this, data);
  // Comes after the whole copy, so that whatever responds to the mark finds the complete set of
  // choices and not a mix of old and new.
  SetChanged();
}

// Const, and without SetChanged: saving alters only the record passed in. Storing that record
// afterwards is up to the caller.
void UISortFilterTackleListDialogViewModel::WriteSaveData(UISortFilterTackleListData& data) const {
  WriteTackleFields(*this, data);
}

// Creates the same six key lists as the tackle dialog but no help pop-up view models, as this
// class has none.
UISortFilterMarketTackleListDialogViewModel::UISortFilterMarketTackleListDialogViewModel()
    : kiv::ViewModelBase(true),
      FilterDisplayLureList(NewSortFilterKeyList()),
      FilterDisplayReelList(NewSortFilterKeyList()),
      FilterDisplayRarityList(NewSortFilterKeyList()),
      FilterDisplayAvailableList(NewSortFilterKeyList()),
      FilterDisplaySkillEffectList(NewSortFilterKeyList()),
      FilterDisplaySkillRangeList(NewSortFilterKeyList()) {}

std::shared_ptr<UISortFilterMarketTackleListDialogViewModel> UISortFilterMarketTackleListDialogViewModel::Create(
    plat::di::IObjectResolver&) {
  return std::make_shared<UISortFilterMarketTackleListDialogViewModel>();
}

void UISortFilterMarketTackleListDialogViewModel::LoadSaveData(
    const std::shared_ptr<UISortFilterMarketTackleListData>& data) {
  if (!data) return;
  // The same template serves both tackle dialogs; with optional list fields in the record,
  // overload resolution picks the helper that reads an absent list as empty.
  LoadTackleFields(*this, data);
  SetChanged();
}

// After construction or a load the six lists exist, so the record gets six present lists, some
// perhaps empty. A field becomes absent only if the matching list pointer has been set to null.
void UISortFilterMarketTackleListDialogViewModel::WriteSaveData(UISortFilterMarketTackleListData& data) const {
  WriteTackleFields(*this, data);
}

// --- tackle box ---------------------------------------------------------------------------------------------

UISortFilterTackleBoxListDialogViewModel::UISortFilterTackleBoxListDialogViewModel()
    : kiv::ViewModelBase(true), FilterDisplayRarityList(NewSortFilterKeyList()), RarityHelpPopupViewModel(NewSortFilterHelp()) {}

// The rarity list and its help pop-up exist as soon as this returns, so a dialog can bind to them
// before any record has been loaded.
std::shared_ptr<UISortFilterTackleBoxListDialogViewModel> UISortFilterTackleBoxListDialogViewModel::Create(
    plat::di::IObjectResolver&) {
  return std::make_shared<UISortFilterTackleBoxListDialogViewModel>();
}

void UISortFilterTackleBoxListDialogViewModel::LoadSaveData(const std::shared_ptr<UISortFilterTackleBoxListData>& data) {
  if (!data) return;
  SortDisplayOrder = data->SortDisplayOrder;
  // Replaces the previous keys instead of adding to them: with "Epic" in the list and "Rare" in
  // the record, only "Rare" remains.
  CopySortFilterListIn(FilterDisplayRarityList, data->FilterDisplayRarityList);
  IsSaveFilter = data->IsSaveFilter;
  SetChanged();
}

// IsSaveFilter is stored like any other field and does not gate the write: the choices are copied
// even when it is false. A caller that wants to honour it has to test it before calling.
void UISortFilterTackleBoxListDialogViewModel::WriteSaveData(UISortFilterTackleBoxListData& data) const {
  data.SortDisplayOrder = SortDisplayOrder;
  PutSortFilterList(FilterDisplayRarityList, data.FilterDisplayRarityList);
  data.IsSaveFilter = IsSaveFilter;
}

// --- other items ----------------------------------------------------------------------------------------------

UISortFilterOtherListDialogViewModel::UISortFilterOtherListDialogViewModel()
    : kiv::ViewModelBase(true),
      FilterDisplayTypeList(NewSortFilterKeyList()),
      FilterDisplaySkillEffectList(NewSortFilterKeyList()),
      FilterDisplaySkillRangeList(NewSortFilterKeyList()),
      TypeHelpPopupViewModel(NewSortFilterHelp()),
      SkillEffectHelpPopupViewModel(NewSortFilterHelp()),
      SkillRangeHelpPopupViewModel(NewSortFilterHelp()) {}

std::shared_ptr<UISortFilterOtherListDialogViewModel> UISortFilterOtherListDialogViewModel::Create(
    plat::di::IObjectResolver&) {
  return std::make_shared<UISortFilterOtherListDialogViewModel>();
}

// The three lists are loaded independently, so skill-effect and skill-range keys stay in place
// whatever type keys the record holds.
void UISortFilterOtherListDialogViewModel::LoadSaveData(const std::shared_ptr<UISortFilterOtherListData>& data) {
  if (!data) return;
  SortDisplayOrder = data->SortDisplayOrder;
  CopySortFilterListIn(FilterDisplayTypeList, data->FilterDisplayTypeList);
  CopySortFilterListIn(FilterDisplaySkillEffectList, data->FilterDisplaySkillEffectList);
  CopySortFilterListIn(FilterDisplaySkillRangeList, data->FilterDisplaySkillRangeList);
  IsSaveFilter = data->IsSaveFilter;
  SetChanged();
}

// Keys are copied in list order with duplicates kept, so loading the record again restores the
// same lists.
void UISortFilterOtherListDialogViewModel::WriteSaveData(UISortFilterOtherListData& data) const {
  data.SortDisplayOrder = SortDisplayOrder;
  PutSortFilterList(FilterDisplayTypeList, data.FilterDisplayTypeList);
  PutSortFilterList(FilterDisplaySkillEffectList, data.FilterDisplaySkillEffectList);
  PutSortFilterList(FilterDisplaySkillRangeList, data.FilterDisplaySkillRangeList);
  data.IsSaveFilter = IsSaveFilter;
}

// --- zavo -----------------------------------------------------------------------------------------------------------

UISortFilterZavoListDialogViewModel::UISortFilterZavoListDialogViewModel()
    : kiv::ViewModelBase(true),
      FilterDisplayTypeList(NewSortFilterKeyList()),
      ZavoFilterButtonGroupViewModel(std::make_shared<UIZavoFilterButtonGroupViewModel>()),
      ZavoTypeHelpPopupViewModel(NewSortFilterHelp()) {}

// The constructor also makes the zavo button group, which is therefore present before the first
// load; ZavoTypeList starts empty until the page fills it.
std::shared_ptr<UISortFilterZavoListDialogViewModel> UISortFilterZavoListDialogViewModel::Create(
    plat::di::IObjectResolver&) {
  return std::make_shared<UISortFilterZavoListDialogViewModel>();
}

// Restores the chosen keys only. ZavoTypeList is left alone, and so is the button group, which
// this method does not bring in line with the loaded keys.
void UISortFilterZavoListDialogViewModel::LoadSaveData(const std::shared_ptr<UISortFilterZavoListData>& data) {
  if (!data) return;
  SortDisplayOrder = data->SortDisplayOrder;
  CopySortFilterListIn(FilterDisplayTypeList, data->FilterDisplayTypeList);
  IsSaveFilter = data->IsSaveFilter;
  SetChanged();
}

// The keys come from FilterDisplayTypeList alone, so a selection held only in the button group
// would not be saved. ZavoTypeList is not written either.
void UISortFilterZavoListDialogViewModel::WriteSaveData(UISortFilterZavoListData& data) const {
  data.SortDisplayOrder = SortDisplayOrder;
  PutSortFilterList(FilterDisplayTypeList, data.FilterDisplayTypeList);
  data.IsSaveFilter = IsSaveFilter;
}

// --- land -----------------------------------------------------------------------------------------------------------

UISortFilterLandListDialogViewModel::UISortFilterLandListDialogViewModel()
    : kiv::ViewModelBase(true),
      FilterDisplayMajorZavoList(NewSortFilterKeyList()),
      AvailabilityHelpPopupViewModel(NewSortFilterHelp()),
      MajorZavoHelpPopupViewModel(NewSortFilterHelp()) {}

std::shared_ptr<UISortFilterLandListDialogViewModel> UISortFilterLandListDialogViewModel::Create(
    plat::di::IObjectResolver&) {
  return std::make_shared<UISortFilterLandListDialogViewModel>();
}

void UISortFilterLandListDialogViewModel::LoadSaveData(const std::shared_ptr<UISortFilterLandListData>& data) {
  if (!data) return;
  SortDisplayOrder = data->SortDisplayOrder;
  CopySortFilterListIn(FilterDisplayMajorZavoList, data->FilterDisplayMajorZavoList);
  // Carried over without scaling or clamping, and written back the same way, so 5 in the record is
  // 5 in the view model.
  FilterDisplayAvailability = data->FilterDisplayAvailability;
  IsSaveFilter = data->IsSaveFilter;
  SetChanged();
}

// Major-zavo keys keep their case here, which matters because LandMajorZavoPasses compares them
// exactly with names such as "Epic".
void UISortFilterLandListDialogViewModel::WriteSaveData(UISortFilterLandListData& data) const {
  data.SortDisplayOrder = SortDisplayOrder;
  PutSortFilterList(FilterDisplayMajorZavoList, data.FilterDisplayMajorZavoList);
  data.FilterDisplayAvailability = FilterDisplayAvailability;
  data.IsSaveFilter = IsSaveFilter;
}

// --- crafts -----------------------------------------------------------------------------------------------------------

UISortFilterItemCraftListDialogViewModel::UISortFilterItemCraftListDialogViewModel()
    : kiv::ViewModelBase(true),
      FilterDisplaySkillEffectList(NewSortFilterKeyList()),
      FilterDisplaySkillRangeList(NewSortFilterKeyList()),
      SkillEffectHelpPopupViewModel(NewSortFilterHelp()),
      SkillRangeHelpPopupViewModel(NewSortFilterHelp()) {}

std::shared_ptr<UISortFilterItemCraftListDialogViewModel> UISortFilterItemCraftListDialogViewModel::Create(
    plat::di::IObjectResolver&) {
  return std::make_shared<UISortFilterItemCraftListDialogViewModel>();
}

// Restores two key lists and the save flag; the sort order of the record is passed over because
// this dialog has no field for it.
void UISortFilterItemCraftListDialogViewModel::LoadSaveData(const std::shared_ptr<UISortFilterItemCraftListData>& data) {
  if (!data) return;
  CopySortFilterListIn(FilterDisplaySkillEffectList, data->FilterDisplaySkillEffectList);
  CopySortFilterListIn(FilterDisplaySkillRangeList, data->FilterDisplaySkillRangeList);
  IsSaveFilter = data->IsSaveFilter;
  SetChanged();
}

// The record's sort order keeps the value the caller supplied, so passing in the existing record
// preserves it while a newly made one carries its default.
void UISortFilterItemCraftListDialogViewModel::WriteSaveData(UISortFilterItemCraftListData& data) const {
  PutSortFilterList(FilterDisplaySkillEffectList, data.FilterDisplaySkillEffectList);
  PutSortFilterList(FilterDisplaySkillRangeList, data.FilterDisplaySkillRangeList);
  data.IsSaveFilter = IsSaveFilter;
}

// RecipeMaterialList is not set up here and starts empty; the list of chosen keys and the button
// group are separate objects with no link made between them.
UISortFilterTokenCraftListDialogViewModel::UISortFilterTokenCraftListDialogViewModel()
    : kiv::ViewModelBase(true),
      FilterDisplayZavoTypeList(NewSortFilterKeyList()),
      ZavoFilterButtonGroupViewModel(std::make_shared<UIZavoFilterButtonGroupViewModel>()),
      ZavoTypeHelpPopupViewModel(NewSortFilterHelp()) {}

std::shared_ptr<UISortFilterTokenCraftListDialogViewModel> UISortFilterTokenCraftListDialogViewModel::Create(
    plat::di::IObjectResolver&) {
  return std::make_shared<UISortFilterTokenCraftListDialogViewModel>();
}

// RecipeMaterialList survives a load untouched, so the page may fill it before or after this call.
void UISortFilterTokenCraftListDialogViewModel::LoadSaveData(
    const std::shared_ptr<UISortFilterTokenCraftListData>& data) {
  if (!data) return;
  CopySortFilterListIn(FilterDisplayZavoTypeList, data->FilterDisplayZavoTypeList);
  IsSaveFilter = data->IsSaveFilter;
  SetChanged();
}

// Saves the chosen zavo keys and not the recipe materials, which the page supplies anew before
// each opening.
void UISortFilterTokenCraftListDialogViewModel::WriteSaveData(UISortFilterTokenCraftListData& data) const {
  PutSortFilterList(FilterDisplayZavoTypeList, data.FilterDisplayZavoTypeList);
  data.IsSaveFilter = IsSaveFilter;
}

// The gender list is the only object to create, as this dialog has neither help pop-ups nor a
// button group.
UISortFilterAvatarCraftListDialogViewModel::UISortFilterAvatarCraftListDialogViewModel()
    : kiv::ViewModelBase(true), FilterDisplayGenderList(NewSortFilterKeyList()) {}

std::shared_ptr<UISortFilterAvatarCraftListDialogViewModel> UISortFilterAvatarCraftListDialogViewModel::Create(
    plat::di::IObjectResolver&) {
  return std::make_shared<UISortFilterAvatarCraftListDialogViewModel>();
}

void UISortFilterAvatarCraftListDialogViewModel::LoadSaveData(
    const std::shared_ptr<UISortFilterAvatarCraftListData>& data) {
  if (!data) return;
  // The genders keep the record's spelling in the view model; AvatarCraftGenders returns
  // upper-cased copies and leaves its input unchanged.
  CopySortFilterListIn(FilterDisplayGenderList, data->FilterDisplayGenderList);
  IsSaveFilter = data->IsSaveFilter;
  SetChanged();
}

// An empty gender list is written as an empty list, so clearing the choice and saving removes the
// genders stored before.
void UISortFilterAvatarCraftListDialogViewModel::WriteSaveData(UISortFilterAvatarCraftListData& data) const {
  PutSortFilterList(FilterDisplayGenderList, data.FilterDisplayGenderList);
  data.IsSaveFilter = IsSaveFilter;
}

}  // namespace nerolu
