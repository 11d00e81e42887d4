/*
 * Loads and deletes stored sort-filter selections through two coroutine templates, which take the
 * save name's lock, run one data request and release the lock when they end. The public loads and
 * deletes only choose a record type and a save name for them. The table of selections binds the
 * same pairs into callbacks, so a caller can walk all the selections without knowing their record
 * types. A selection's record type and save name must therefore agree in three places: its table
 * row, its load and its delete.
 */
#include "game/app/save/SortFilterSaveFiles.h"

#include <utility>

#include "framework/data/api/KivDataApi.h"
#include "game/app/save/SaveFileLocks.h"
#include "game/protocol/save/SaveDataApis.h"

namespace nerolu {

namespace {

// Takes the name by value because a coroutine can outlive its caller's arguments; the string in
// its own frame stays valid across the awaits. T decides how the file is read, and nothing here
// checks that it suits the name.
template <class T>
plat::Task<std::shared_ptr<T>> LoadSelection(std::string saveName, plat::CancellationToken token) {
  // The lock must come before the move of saveName further down, which gives the text away. It
  // stays in the frame until the coroutine ends, so the read and the fetching of its result both
  // happen under it. The token is copied, as the request needs it too.
  auto lock = co_await SaveFileLocks::LockAsync(saveName, token);
  auto read = std::make_shared<GameSaveReadApi<T>>();
  read->FileName = std::move(saveName);
  // The frame keeps its own pointer to the request, because the result is fetched from that same
  // object after the run.
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(read, token);
  co_await run;
  co_return read->GetResult();
}

// The counterpart of LoadSelection, with no result to hand back: failure can show only as an
// exception from the awaited steps.
template <class T>
plat::Task<> DeleteSelection(std::string saveName, plat::CancellationToken token) {
  // This is the mutex the load of the same name takes, so a delete waits for a load under way and
  // the reverse. Selections with other names go on unhindered.
  auto lock = co_await SaveFileLocks::LockAsync(saveName, token);
  auto remove = std::make_shared<GameSaveDeleteApi<T>>();
  remove->FileName = std::move(saveName);
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(remove, token);
  // Awaiting here, instead of returning the task, keeps the lock held until the delete has
  // finished.
  co_await run;
}

// Reduces a stored record to its IsSaveFilter flag. The lock is already released when
// LoadSelection completes, so the answer describes the moment of the load; a delete that follows
// takes the lock anew.
template <class T>
plat::Task<bool> IsSaveFilter(std::string saveName, plat::CancellationToken token) {
  auto record = co_await LoadSelection<T>(std::move(saveName), std::move(token));
  // A null record answers false, the same as a record whose flag is off. In the clean-up loop both
  // lead to a delete.
  co_return record && record->IsSaveFilter;
}

// Erases the record type: T survives only inside the two callbacks, which lets rows with different
// records sit in one vector.
template <class T>
SortFilterSaveFiles::SortFilterSelection Selection(std::string name, const std::string& saveName) {
  // Both callbacks capture their own copy of the name, since the reference may be gone when they
  // are called. They are plain lambdas that pass the name by value into a coroutine, so a running
  // task does not depend on the callback object still existing.
  return SortFilterSaveFiles::SortFilterSelection{
      std::move(name), saveName,
      [saveName](plat::CancellationToken token) { return IsSaveFilter<T>(saveName, std::move(token)); },
      [saveName](plat::CancellationToken token) { return DeleteSelection<T>(saveName, std::move(token)); }};
}

using C = SavaDataConst;

}  // namespace

// Gives callers the shared table by const reference. Its order is part of the contract, so a new
// selection should be placed with the clean-up in mind and also needs its own load and delete
// below.
const std::vector<SortFilterSaveFiles::SortFilterSelection>& SortFilterSaveFiles::SortFilterSelections() {
  // Built once, on the first call. The save name, not the record type, tells the rows apart:
  // UISortFilterTackleListData serves the first, fourth and eleventh rows, each with a different
  // save name constant. The first string is just a label and is not used to find the file.
  static const std::vector<SortFilterSelection> selections{
      Selection<UISortFilterTackleListData>("HomeSortFilterTackleList", C::HomeSortFilterTackleListSaveFileName),
      Selection<UISortFilterLandListData>("HomeSortFilterLandList", C::SortFilterLandListSaveFileName),
      Selection<UISortFilterItemCraftListData>("HomeSortFilterItemList", C::HomeSortFilterItemListSaveFileName),
      Selection<UISortFilterTackleListData>("TackleListSortFilterTackleList",
                                            C::TackleListSortFilterTackleListSaveFileName),
      Selection<UISortFilterTackleBoxListData>("TackleListSortFilterTackleBoxList",
                                               C::TackleListSortFilterTackleBoxListSaveFileName),
      Selection<UISortFilterZavoListData>("TackleListSortFilterZavoList", C::TackleListSortFilterZavoListSaveFileName),
      Selection<UISortFilterOtherListData>("TackleListSortFilterOtherList",
                                           C::TackleListSortFilterOtherListSaveFileName),
      Selection<UISortFilterTokenCraftListData>("TokenCraftSortFilterTackleList",
                                                C::CraftSortFilterTokenCraftListSaveFileName),
      Selection<UISortFilterItemCraftListData>("ItemCraftSortFilterTackleList",
                                               C::CraftSortFilterItemCraftListSaveFileName),
      Selection<UISortFilterAvatarCraftListData>("AvatarCraftSortFilterTackleList",
                                                 C::CraftSortFilterAvatarCraftListSaveFileName),
      Selection<UISortFilterTackleListData>("TackleRepairSortFilterTackleList",
                                            C::TackleRepairSortFilterTackleListSaveFileName),
      Selection<UISortFilterMarketTackleListData>("SortFilterMarketTackleList",
                                                  C::SortFilterMarketTackleListSaveFileName),
  };
  return selections;
}

// This load and those after it are not coroutines: they return the helper's task directly, so
// locking and waiting happen in LoadSelection. The caller must await the task to get the record.
plat::Task<SortFilterSaveFiles::TackleList> SortFilterSaveFiles::LoadHomeSortFilterTackleListDataAsync(plat::CancellationToken token) {
  return LoadSelection<UISortFilterTackleListData>(C::HomeSortFilterTackleListSaveFileName, std::move(token));
}
// The save name constant has no "Home" in it, unlike the method; the table row and the delete use
// the same constant.
plat::Task<std::shared_ptr<UISortFilterLandListData>> SortFilterSaveFiles::LoadHomeSortFilterLandListDataAsync(
    plat::CancellationToken token) {
  return LoadSelection<UISortFilterLandListData>(C::SortFilterLandListSaveFileName, std::move(token));
}
// The home item list is stored as an item-craft record, the type the item-craft screen uses too,
// but under a separate save name, so the two selections do not overwrite each other.
plat::Task<std::shared_ptr<UISortFilterItemCraftListData>> SortFilterSaveFiles::LoadHomeSortFilterItemListDataAsync(
    plat::CancellationToken token) {
  return LoadSelection<UISortFilterItemCraftListData>(C::HomeSortFilterItemListSaveFileName, std::move(token));
}
plat::Task<SortFilterSaveFiles::TackleList> SortFilterSaveFiles::LoadTackleListSortFilterTackleListDataAsync(plat::CancellationToken token) {
  return LoadSelection<UISortFilterTackleListData>(C::TackleListSortFilterTackleListSaveFileName, std::move(token));
}
plat::Task<std::shared_ptr<UISortFilterTackleBoxListData>> SortFilterSaveFiles::LoadTackleListSortFilterTackleBoxListDataAsync(
    plat::CancellationToken token) {
  return LoadSelection<UISortFilterTackleBoxListData>(C::TackleListSortFilterTackleBoxListSaveFileName,
                                                      std::move(token));
}
plat::Task<std::shared_ptr<UISortFilterZavoListData>> SortFilterSaveFiles::LoadTackleListSortFilterZavoListDataAsync(
    plat::CancellationToken token) {
  return LoadSelection<UISortFilterZavoListData>(C::TackleListSortFilterZavoListSaveFileName, std::move(token));
}
plat::Task<std::shared_ptr<UISortFilterOtherListData>> SortFilterSaveFiles::LoadTackleListSortFilterOtherListDataAsync(
    plat::CancellationToken token) {
  return LoadSelection<UISortFilterOtherListData>(C::TackleListSortFilterOtherListSaveFileName, std::move(token));
}
// From here the method names end in TackleList although the records are for token, item and avatar
// crafting; the template argument shows what is really loaded.
plat::Task<std::shared_ptr<UISortFilterTokenCraftListData>> SortFilterSaveFiles::LoadTokenCraftSortFilterTackleListDataAsync(
    plat::CancellationToken token) {
  return LoadSelection<UISortFilterTokenCraftListData>(C::CraftSortFilterTokenCraftListSaveFileName, std::move(token));
}
plat::Task<std::shared_ptr<UISortFilterItemCraftListData>> SortFilterSaveFiles::LoadItemCraftSortFilterTackleListDataAsync(
    plat::CancellationToken token) {
  return LoadSelection<UISortFilterItemCraftListData>(C::CraftSortFilterItemCraftListSaveFileName, std::move(token));
}
plat::Task<std::shared_ptr<UISortFilterAvatarCraftListData>> SortFilterSaveFiles::LoadAvatarCraftSortFilterTackleListDataAsync(
    plat::CancellationToken token) {
  return LoadSelection<UISortFilterAvatarCraftListData>(C::CraftSortFilterAvatarCraftListSaveFileName,
                                                        std::move(token));
}
// Third user of the tackle-list record. Copying the constant from another tackle-list load would
// compile and silently share that screen's selection.
plat::Task<SortFilterSaveFiles::TackleList> SortFilterSaveFiles::LoadTackleRepairSortFilterTackleListDataAsync(plat::CancellationToken token) {
  return LoadSelection<UISortFilterTackleListData>(C::TackleRepairSortFilterTackleListSaveFileName, std::move(token));
}
plat::Task<std::shared_ptr<UISortFilterMarketTackleListData>> SortFilterSaveFiles::LoadSortFilterMarketTackleListDataAsync(
    plat::CancellationToken token) {
  return LoadSelection<UISortFilterMarketTackleListData>(C::SortFilterMarketTackleListSaveFileName, std::move(token));
}

// The deletes mirror the loads pair by pair. They remove the selection whatever its IsSaveFilter
// says; checking the flag first is up to the caller.
plat::Task<> SortFilterSaveFiles::DeleteHomeSortFilterTackleListDataAsync(plat::CancellationToken token) {
  return DeleteSelection<UISortFilterTackleListData>(C::HomeSortFilterTackleListSaveFileName, std::move(token));
}
plat::Task<> SortFilterSaveFiles::DeleteHomeSortFilterLandListDataAsync(plat::CancellationToken token) {
  return DeleteSelection<UISortFilterLandListData>(C::SortFilterLandListSaveFileName, std::move(token));
}
// Must name the item-craft record, as the load does, although the method speaks of an item list.
plat::Task<> SortFilterSaveFiles::DeleteHomeSortFilterItemListDataAsync(plat::CancellationToken token) {
  return DeleteSelection<UISortFilterItemCraftListData>(C::HomeSortFilterItemListSaveFileName, std::move(token));
}
plat::Task<> SortFilterSaveFiles::DeleteTackleListSortFilterTackleListDataAsync(plat::CancellationToken token) {
  return DeleteSelection<UISortFilterTackleListData>(C::TackleListSortFilterTackleListSaveFileName, std::move(token));
}
plat::Task<> SortFilterSaveFiles::DeleteTackleListSortFilterTackleBoxListDataAsync(plat::CancellationToken token) {
  return DeleteSelection<UISortFilterTackleBoxListData>(C::TackleListSortFilterTackleBoxListSaveFileName,
                                                        std::move(token));
}
plat::Task<> SortFilterSaveFiles::DeleteTackleListSortFilterZavoListDataAsync(plat::CancellationToken token) {
  return DeleteSelection<UISortFilterZavoListData>(C::TackleListSortFilterZavoListSaveFileName, std::move(token));
}
plat::Task<> SortFilterSaveFiles::DeleteTackleListSortFilterOtherListDataAsync(plat::CancellationToken token) {
  return DeleteSelection<UISortFilterOtherListData>(C::TackleListSortFilterOtherListSaveFileName, std::move(token));
}
plat::Task<> SortFilterSaveFiles::DeleteTokenCraftSortFilterTackleListDataAsync(plat::CancellationToken token) {
  return DeleteSelection<UISortFilterTokenCraftListData>(C::CraftSortFilterTokenCraftListSaveFileName,
                                                         std::move(token));
}
// Removes only the craft screen's selection; the home item list has the same record type but its
// own file.
plat::Task<> SortFilterSaveFiles::DeleteItemCraftSortFilterTackleListDataAsync(plat::CancellationToken token) {
  return DeleteSelection<UISortFilterItemCraftListData>(C::CraftSortFilterItemCraftListSaveFileName, std::move(token));
}
plat::Task<> SortFilterSaveFiles::DeleteAvatarCraftSortFilterTackleListDataAsync(plat::CancellationToken token) {
  return DeleteSelection<UISortFilterAvatarCraftListData>(C::CraftSortFilterAvatarCraftListSaveFileName,
                                                          std::move(token));
}
plat::Task<> SortFilterSaveFiles::DeleteTackleRepairSortFilterTackleListDataAsync(plat::CancellationToken token) {
  return DeleteSelection<UISortFilterTackleListData>(C::TackleRepairSortFilterTackleListSaveFileName,
                                                     std::move(token));
}
// Last in the table as well. The market has a record type of its own, so the plain tackle-list
// type does not fit here.
plat::Task<> SortFilterSaveFiles::DeleteSortFilterMarketTackleListDataAsync(plat::CancellationToken token) {
  return DeleteSelection<UISortFilterMarketTackleListData>(C::SortFilterMarketTackleListSaveFileName,
                                                           std::move(token));
}

}  // namespace nerolu
