// The tackle list's filter passes, stable sorts and row rebuilds, and its saved choices:
// each list's record loaded into the shared dialog view model before each load and dialog,
// and written back from it after a decision.

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/KivDataModel.h"
#include "game/app/save/SaveFileLocks.h"
#include "game/pages/tackle/list/UITackleListMainViewModel.h"
#include "game/protocol/save/SaveDataApis.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/sortfilter/viewmodels/SortFilterViewModels.h"
#include "platform/crypto/CryptographicException.h"
#include "platform/numeric/Exceptions.h"

namespace nerolu {
namespace {

// The list's record as the file holds it, its defaults without a file, and its defaults
// too when the file is damaged (its contents do not decode): the choices then start over
// and the next save replaces the file. The caller holds the save name's lock.
template <class Record>
plat::Task<std::shared_ptr<Record>> TackleListReadChoicesAsync(std::string saveName, plat::CancellationToken token) {
  auto read = std::make_shared<GameSaveReadApi<Record>>();
  read->FileName = saveName;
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
  if (damaged) kiv::KivDataModel::Set<Record>(SaveFileOf<Record>::Default());
  std::shared_ptr<Record> record = read->GetResult();
  if (!record) throw std::logic_error("the sort-filter read gave no record");
  co_return record;
}

// Read the record into the dialog view model, unless a save of the list's choices began
// after `started`: the view model then holds newer choices than the file, which that
// save writes.
template <class Record, class ViewModel>
plat::Task<> TackleListLoadChoicesAsync(std::string saveName, std::shared_ptr<ViewModel> choices,
                                        std::shared_ptr<const std::uint64_t> saves, plat::CancellationToken token) {
  const std::uint64_t started = *saves;
  auto lock = co_await SaveFileLocks::LockAsync(saveName, token);
  const std::shared_ptr<Record> record = co_await TackleListReadChoicesAsync<Record>(saveName, token);
  if (*saves == started) choices->LoadSaveData(record);
}

// Read, copy every field of the dialog view model in, write, all under the save name's
// lock: the copy and the start of the write follow each other without an await, so no
// other read-change-write of the file lands in between.
template <class Record, class ViewModel>
plat::Task<> TackleListWriteChoicesAsync(std::string saveName, std::shared_ptr<ViewModel> choices,
                                         plat::CancellationToken token) {
  auto lock = co_await SaveFileLocks::LockAsync(saveName, token);
  const std::shared_ptr<Record> record = co_await TackleListReadChoicesAsync<Record>(saveName, token);
  choices->WriteSaveData(*record);
  auto write = std::make_shared<GameSaveWriteApi<Record>>();
  write->FileName = saveName;
  plat::Task<> writing = kiv::KivDataApi::ExecuteAsync(write, token);
  co_await writing;
}

// The list's cache of the last load, read in place (none before the first load).
template <class Entries>
const Entries& TackleListCacheOf(const std::optional<Entries>& cache) {
  static const Entries none;
  return cache ? *cache : none;
}

template <class ViewModel>
ViewModel& TackleListChoices(const std::shared_ptr<ViewModel>& choices) {
  if (!choices) throw std::logic_error("the tackle list's sort-filter dialog view model is not registered");
  return *choices;
}

}  // namespace

// --- filter passes ------------------------------------------------------------------------------

void UITackleListMainViewModel::FilterTackleListData() {
  const auto& choices = TackleListChoices(SortFilterTackleListDialogViewModel);
  SortTackleListData(FilterTackleListEntries(TackleListCacheOf(AllTackleDataList), choices));
}

void UITackleListMainViewModel::FilterTackleBoxListData() {
  const auto& choices = TackleListChoices(SortFilterTackleBoxListDialogViewModel);
  SortTackleBoxListData(FilterTackleBoxListEntries(TackleListCacheOf(AllTackleBoxDataList), choices));
}

void UITackleListMainViewModel::FilterZavoListData() {
  const auto& choices = TackleListChoices(SortFilterZavoListDialogViewModel);
  SortZavoListData(FilterZavoListEntries(TackleListCacheOf(AllZavoDataList), choices));
}

void UITackleListMainViewModel::FilterOtherListData() {
  const auto& choices = TackleListChoices(SortFilterOtherListDialogViewModel);
  SortOtherListData(FilterOtherListEntries(TackleListCacheOf(AllOtherDataList), choices));
}

// --- sorts --------------------------------------------------------------------------------------

void UITackleListMainViewModel::SortTackleListData(TackleListTackleEntries entries) {
  SortTackleListEntries(entries, TackleListChoices(SortFilterTackleListDialogViewModel).SortDisplayOrder, IsAscendingOrder());
  std::vector<TackleId> ids;
  ids.reserve(entries.size());
  for (const auto& entry : entries) ids.push_back(entry.DetailInfo->TackleId);
  TackleIdList = std::move(ids);
  AddTacklesToList(entries);
}

void UITackleListMainViewModel::SortTackleBoxListData(TackleListTackleBoxEntries entries) {
  SortTackleBoxListEntries(entries, TackleListChoices(SortFilterTackleBoxListDialogViewModel).SortDisplayOrder,
                           IsAscendingOrder());
  std::vector<TackleBoxId> ids;
  ids.reserve(entries.size());
  for (const auto& entry : entries) ids.push_back(entry.DetailInfo->TackleBoxId);
  TackleBoxIdList = std::move(ids);
  AddTackleBoxesToList(entries);
}

void UITackleListMainViewModel::SortZavoListData(TackleListZavoEntries entries) {
  SortZavoListEntries(entries, TackleListChoices(SortFilterZavoListDialogViewModel).SortDisplayOrder, IsAscendingOrder());
  AddZavoToList(entries);
}

void UITackleListMainViewModel::SortOtherListData(TackleListOtherEntries entries) {
  SortOtherListEntries(entries, TackleListChoices(SortFilterOtherListDialogViewModel).SortDisplayOrder, IsAscendingOrder());
  std::vector<ItemId> ids;
  ids.reserve(entries.size());
  for (const auto& entry : entries) ids.push_back(entry.DetailInfo->OtherItemId);
  OtherItemIdList = std::move(ids);
  AddOthersToList(entries);
}

// --- rows ---------------------------------------------------------------------------------------

void UITackleListMainViewModel::AddTacklesToList(const TackleListTackleEntries& entries) {
  PairTackleListRows(TackleListData, entries);
  ShowRowsInFrame(CommonListRows::Of(TackleListData));
}
void UITackleListMainViewModel::AddTackleBoxesToList(const TackleListTackleBoxEntries& entries) {
  PairTackleListRows(TackleBoxListData, entries);
  ShowRowsInFrame(CommonListRows::Of(TackleBoxListData));
}
void UITackleListMainViewModel::AddZavoToList(const TackleListZavoEntries& entries) {
  PairTackleListRows(ZavoListData, entries);
  ShowRowsInFrame(CommonListRows::Of(ZavoListData));
}
void UITackleListMainViewModel::AddOthersToList(const TackleListOtherEntries& entries) {
  PairTackleListRows(OtherListData, entries);
  ShowRowsInFrame(CommonListRows::Of(OtherListData));
}

// --- saved choices ------------------------------------------------------------------------------
//
// Each save counts itself before it waits for the lock, so that a load running meanwhile
// leaves the dialog view model to the save (a decision while a load runs loses nothing).

plat::Task<> UITackleListMainViewModel::LoadSortFilterTackleListDataAsync(plat::CancellationToken token) {
  TackleListChoices(SortFilterTackleListDialogViewModel);
  plat::Task<> load = TackleListLoadChoicesAsync<UISortFilterTackleListData>(
      SavaDataConst::TackleListSortFilterTackleListSaveFileName, SortFilterTackleListDialogViewModel,
      std::shared_ptr<const std::uint64_t>(choiceSaves_, &choiceSaves_->tackles), token);
  co_await load;
}

plat::Task<> UITackleListMainViewModel::SaveSortFilterTackleListDataAsync(plat::CancellationToken token) {
  TackleListChoices(SortFilterTackleListDialogViewModel);
  ++choiceSaves_->tackles;
  plat::Task<> save = TackleListWriteChoicesAsync<UISortFilterTackleListData>(SavaDataConst::TackleListSortFilterTackleListSaveFileName,
                                                       SortFilterTackleListDialogViewModel, token);
  co_await save;
}

plat::Task<> UITackleListMainViewModel::LoadSortFilterTackleBoxListDataAsync(plat::CancellationToken token) {
  TackleListChoices(SortFilterTackleBoxListDialogViewModel);
  plat::Task<> load = TackleListLoadChoicesAsync<UISortFilterTackleBoxListData>(
      SavaDataConst::TackleListSortFilterTackleBoxListSaveFileName, SortFilterTackleBoxListDialogViewModel,
      std::shared_ptr<const std::uint64_t>(choiceSaves_, &choiceSaves_->tackleBoxes), token);
  co_await load;
}

plat::Task<> UITackleListMainViewModel::SaveSortFilterTackleBoxListDataAsync(plat::CancellationToken token) {
  TackleListChoices(SortFilterTackleBoxListDialogViewModel);
  ++choiceSaves_->tackleBoxes;
  plat::Task<> save = TackleListWriteChoicesAsync<UISortFilterTackleBoxListData>(SavaDataConst::TackleListSortFilterTackleBoxListSaveFileName,
                                                       SortFilterTackleBoxListDialogViewModel, token);
  co_await save;
}

plat::Task<> UITackleListMainViewModel::LoadSortFilterZavoListDataAsync(plat::CancellationToken token) {
  TackleListChoices(SortFilterZavoListDialogViewModel);
  plat::Task<> load = TackleListLoadChoicesAsync<UISortFilterZavoListData>(
      SavaDataConst::TackleListSortFilterZavoListSaveFileName, SortFilterZavoListDialogViewModel,
      std::shared_ptr<const std::uint64_t>(choiceSaves_, &choiceSaves_->zavo), token);
  co_await load;
}

plat::Task<> UITackleListMainViewModel::SaveSortFilterZavoListDataAsync(plat::CancellationToken token) {
  TackleListChoices(SortFilterZavoListDialogViewModel);
  ++choiceSaves_->zavo;
  plat::Task<> save = TackleListWriteChoicesAsync<UISortFilterZavoListData>(SavaDataConst::TackleListSortFilterZavoListSaveFileName,
                                                       SortFilterZavoListDialogViewModel, token);
  co_await save;
}

plat::Task<> UITackleListMainViewModel::LoadSortFilterOtherListDataAsync(plat::CancellationToken token) {
  TackleListChoices(SortFilterOtherListDialogViewModel);
  plat::Task<> load = TackleListLoadChoicesAsync<UISortFilterOtherListData>(
      SavaDataConst::TackleListSortFilterOtherListSaveFileName, SortFilterOtherListDialogViewModel,
      std::shared_ptr<const std::uint64_t>(choiceSaves_, &choiceSaves_->others), token);
  co_await load;
}

plat::Task<> UITackleListMainViewModel::SaveSortFilterOtherListDataAsync(plat::CancellationToken token) {
  TackleListChoices(SortFilterOtherListDialogViewModel);
  ++choiceSaves_->others;
  plat::Task<> save = TackleListWriteChoicesAsync<UISortFilterOtherListData>(SavaDataConst::TackleListSortFilterOtherListSaveFileName,
                                                       SortFilterOtherListDialogViewModel, token);
  co_await save;
}

}  // namespace nerolu
