// The craft page's filters (token by zavo name, item by skill effect and range, avatar by
// gender through the server) and its three saved filter choices.

#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/KivDataModel.h"
#include "game/app/save/SaveFileLocks.h"
#include "game/domain/recipe/RecipeInfo.h"
#include "game/pages/craft/UICraftMainViewModel.h"
#include "game/protocol/EnumText.h"
#include "game/protocol/ShopRecords.h"
#include "game/protocol/save/SavaDataConst.h"
#include "game/protocol/save/SaveDataApis.h"
#include "game/ui/card/recipe/UIRecipeDetailInfo.h"
#include "game/ui/card/skill/UISkillValue.h"
#include "game/ui/card/zavo/UIZavoCountDisplay.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "game/ui/sortfilter/matching/SortFilterMatching.h"
#include "game/ui/sortfilter/viewmodels/SortFilterViewModels.h"
#include "platform/crypto/CryptographicException.h"
#include "platform/numeric/Exceptions.h"

namespace nerolu {
namespace {

// A null key list reads as an empty one, meaning nothing chosen in that group. The static gives
// the function something to return by reference; otherwise the result refers into the dialog's own
// list and is valid only while that list stays in place.
const SortFilterKeys& CraftFilterKeys(const FilterKeyList& keys) {
  static const SortFilterKeys none;
  return keys ? *keys : none;
}

// The chosen keys in upper case, compared with the members' names.
SortFilterKeys CraftUpperKeys(const SortFilterKeys& keys) {
  SortFilterKeys upper;
  upper.reserve(keys.size());
  for (const auto& key : keys) upper.push_back(SortFilterUpper(key));
  return upper;
}

// Turns a null dialog model into a clear exception instead of a null dereference. The result
// refers to the object that the passed pointer owns.
template <class ViewModel>
ViewModel& CraftFilterChoices(const std::shared_ptr<ViewModel>& choices) {
  if (!choices) throw std::logic_error("the craft page's filter dialog view model is not registered");
  return *choices;
}

// The record of a save file: the file's, its defaults without a file, and its defaults
// too when the file is damaged (the next save replaces it). The caller holds the lock.
template <class Record>
plat::Task<std::shared_ptr<Record>> CraftReadChoicesAsync(std::string saveName, plat::CancellationToken token) {
  auto read = std::make_shared<GameSaveReadApi<Record>>();
  read->FileName = saveName;
  // The three exceptions caught here count as a damaged file. Another failure leaves the
  // coroutine, so a save stops before its write and the stored choices are not replaced by
  // defaults.
  bool damaged = false;
  try {
    plat::Task<> reading = kiv::KivDataApi::ExecuteAsync(read, token);
    co_await reading;
  } catch (const plat::FormatException&) {
    damaged = true;
  } catch (const plat::CryptographicException&) {
    damaged = true;
  } catch (const nlohmann::json::exception&) {
    damaged = true;
  }
  // This comes before GetResult is asked, so that a damaged file ends in the default record as
  // well.
  if (damaged) kiv::KivDataModel::Set<Record>(SaveFileOf<Record>::Default());
  std::shared_ptr<Record> record = read->GetResult();
  if (!record) throw std::logic_error("the craft filter read gave no record");
  co_return record;
}

// The name, dialog model and token come by value, because they have to live in the coroutine's
// frame across its waits. The lock is a local too and stays held until the end, so the dialog has
// its choices before a waiting save of the same file goes on. SetChanged follows LoadSaveData so
// that whoever it notifies finds the new choices.
template <class Record, class ViewModel>
plat::Task<> CraftLoadChoicesAsync(std::string saveName, std::shared_ptr<ViewModel> choices, plat::CancellationToken token) {
  if (!choices) throw std::logic_error("the craft page's filter dialog view model is not registered");
  auto lock = co_await SaveFileLocks::LockAsync(saveName, token);
  const std::shared_ptr<Record> record = co_await CraftReadChoicesAsync<Record>(saveName, token);
  choices->LoadSaveData(record);
  choices->SetChanged();
}

// Read, copy the dialog's choices into the held record, write it: under the save name's
// lock, so no other read-change-write of the file lands in between.
template <class Record, class ViewModel>
plat::Task<> CraftSaveChoicesAsync(std::string saveName, std::shared_ptr<ViewModel> choices, plat::CancellationToken token) {
  if (!choices) throw std::logic_error("the craft page's filter dialog view model is not registered");
  auto lock = co_await SaveFileLocks::LockAsync(saveName, token);
  const std::shared_ptr<Record> record = co_await CraftReadChoicesAsync<Record>(saveName, token);
  // WriteSaveData changes the record in place, and the write request below is given just the file
  // name. The change therefore has to be finished before the write starts.
  choices->WriteSaveData(*record);
  auto write = std::make_shared<GameSaveWriteApi<Record>>();
  write->FileName = saveName;
  plat::Task<> writing = kiv::KivDataApi::ExecuteAsync(write, token);
  co_await writing;
}

// An empty list stands in while the full one has no value, so filtering before the rows exist
// clears the display instead of throwing.
template <class Rows>
const Rows& CraftAllRows(const std::optional<Rows>& all) {
  static const Rows none;
  return all ? *all : none;
}

}  // namespace

// --- filters ------------------------------------------------------------------------------------

void UICraftMainViewModel::FilterTokenCraftListData() {
  const SortFilterKeys& zavo = CraftFilterKeys(CraftFilterChoices(SortFilterTokenCraftListDialogViewModel).FilterDisplayZavoTypeList);
  const TokenRows& all = CraftAllRows(AllTokenCraftListViewModelList);
  TokenCraftListViewModel.clear();
  // One vector serves all rows. It is cleared for each, since names left from the row before would
  // let a card pass by another card's zavo.
  std::vector<std::string> names;
  for (const auto& row : all) {
    names.clear();
    // The conditional yields a temporary pointer, which the const reference keeps alive for this
    // pass of the loop. A row without a card is still tested, with no names. A card with one entry
    // fished and one not gives just the fished name.
    const auto& card = row ? row->DetailInfo : nullptr;
    if (card && card->ZavoCountDisplayViewModelList)
      for (const auto& entry : card->ZavoCountDisplayViewModelList->ZavoCountDisplayViewModelList)
        if (entry && entry->IsFished) names.push_back(entry->ZavoName);
    if (TokenCraftFilterPasses(zavo, names)) TokenCraftListViewModel.push_back(row);
  }
}

// The two groups are joined by AND, and a group without keys lets a row through. With an effect
// chosen and no range, a skilled card needs matching effect data but may lack range data. A row
// without a card is dropped even when nothing is chosen.
void UICraftMainViewModel::FilterItemCraftListData() {
  const auto& choices = CraftFilterChoices(SortFilterItemCraftListDialogViewModel);
  const SortFilterKeys effect = CraftUpperKeys(CraftFilterKeys(choices.FilterDisplaySkillEffectList));
  const SortFilterKeys range = CraftUpperKeys(CraftFilterKeys(choices.FilterDisplaySkillRangeList));
  const ItemRows& all = CraftAllRows(AllItemCraftListViewModelList);
  ItemCraftListViewModel.clear();
  for (const auto& row : all) {
    const auto& card = row ? row->DetailInfo : nullptr;
    if (!card) continue;
    ItemSkillFacts facts;
    facts.hasSkill = card->HasSkill && card->SkillEffectData && card->SkillRangeData;
    if (card->SkillEffectData) facts.skillEffect = EnumText(card->SkillEffectData->ItemSkillEffectType);
    if (card->SkillRangeData) facts.skillRange = EnumText(card->SkillRangeData->ItemSkillRangeType);
    // A group's check needs only its own skill value.
    if (!effect.empty() && !(card->HasSkill && card->SkillEffectData && SortFilterKeyMatches(effect, facts.skillEffect))) continue;
    if (!range.empty() && !(card->HasSkill && card->SkillRangeData && ItemSkillRangeMatches(range, facts.skillRange))) continue;
    ItemCraftListViewModel.push_back(row);
  }
}

// Capsules have no filter choices, so the displayed list becomes a copy of the full one.
void UICraftMainViewModel::FilterCapsuleCraftListData() {
  const CapsuleRows& all = CraftAllRows(AllCapsuleCraftListViewModelList);
  CapsuleCraftListViewModel.assign(all.begin(), all.end());
}

// Without a chosen gender the loaded rows are shown and no request is made. With one, new rows are
// built from the server's answer. The shared pointer to this model keeps it alive while the answer
// is awaited.
plat::Task<> UICraftMainViewModel::FilterAvatarCraftListDataAsync(plat::CancellationToken token) {
  auto keep = shared_from_this();
  const SortFilterKeys genders =
      AvatarCraftGenders(CraftFilterKeys(CraftFilterChoices(SortFilterAvatarCraftListDialogViewModel).FilterDisplayGenderList));
  if (genders.empty()) {
    const AvatarRows& all = CraftAllRows(AllAvatarCraftListViewModelList);
    AvatarCraftListViewModel.assign(all.begin(), all.end());
    co_return;
  }
  if (!_recipeInfoService) throw std::logic_error("the craft page has no recipe service");
  RecipeInfoEntityList answer = co_await _recipeInfoService->GetAvatarGenderFilterRecipeAsync(genders, token);
  // Rows are gathered apart from the displayed list, which is replaced once the answer has been
  // read through. A request that throws leaves the former rows on show.
  AvatarRows rows;
  if (answer.List())
    for (const auto& entity : *answer.List()) {
      const auto& recipe = entity.Record();
      if (!recipe || recipe->kind.value_or(std::string()) != "AVATAR" || !recipe->materials) continue;
      // One material with an itemMaster is enough. A null entry, one without a master and one with
      // a master together give true; an empty list gives false, and the recipe is left out.
      bool revealed = false;
      for (const auto& material : *recipe->materials) revealed = revealed || (material && material->itemMaster);
      if (revealed) rows.push_back(MakeAvatarRow(*recipe));
    }
  AvatarCraftListViewModel.assign(rows.begin(), rows.end());
}

// --- saved choices ------------------------------------------------------------------------------

plat::Task<> UICraftMainViewModel::LoadSortFilterTokenCraftListDataAsync(plat::CancellationToken token) {
  // For one kind, load and save have to name the same record type, save name and dialog model. If
  // one of the pair is changed alone, choices are written where the load does not look.
  return CraftLoadChoicesAsync<UISortFilterTokenCraftListData>(SavaDataConst::CraftSortFilterTokenCraftListSaveFileName,
                                                               SortFilterTokenCraftListDialogViewModel, std::move(token));
}
plat::Task<> UICraftMainViewModel::LoadSortFilterItemCraftListDataAsync(plat::CancellationToken token) {
  return CraftLoadChoicesAsync<UISortFilterItemCraftListData>(SavaDataConst::CraftSortFilterItemCraftListSaveFileName,
                                                              SortFilterItemCraftListDialogViewModel, std::move(token));
}
plat::Task<> UICraftMainViewModel::LoadSortFilterAvatarCraftListDataAsync(plat::CancellationToken token) {
  return CraftLoadChoicesAsync<UISortFilterAvatarCraftListData>(SavaDataConst::CraftSortFilterAvatarCraftListSaveFileName,
                                                                SortFilterAvatarCraftListDialogViewModel, std::move(token));
}
plat::Task<> UICraftMainViewModel::SaveSortFilterTokenCraftListDataAsync(plat::CancellationToken token) {
  return CraftSaveChoicesAsync<UISortFilterTokenCraftListData>(SavaDataConst::CraftSortFilterTokenCraftListSaveFileName,
                                                               SortFilterTokenCraftListDialogViewModel, std::move(token));
}
plat::Task<> UICraftMainViewModel::SaveSortFilterItemCraftListDataAsync(plat::CancellationToken token) {
  return CraftSaveChoicesAsync<UISortFilterItemCraftListData>(SavaDataConst::CraftSortFilterItemCraftListSaveFileName,
                                                              SortFilterItemCraftListDialogViewModel, std::move(token));
}
plat::Task<> UICraftMainViewModel::SaveSortFilterAvatarCraftListDataAsync(plat::CancellationToken token) {
  return CraftSaveChoicesAsync<UISortFilterAvatarCraftListData>(SavaDataConst::CraftSortFilterAvatarCraftListSaveFileName,
                                                                SortFilterAvatarCraftListDialogViewModel, std::move(token));
}

}  // namespace nerolu
