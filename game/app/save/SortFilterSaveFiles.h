#pragma once
// SortFilterSaveFiles: the twelve stored sort-filter selections of the list screens, each a
// load that returns the stored selection (the data store's instance), or its defaults when
// none is stored, and a delete that removes the file and the store's record (no file is no
// error). The boot's clean-up walks them in order; the UI facade's load and delete members
// forward here.
//
// Each load and delete holds the save name's lock (SaveFileLocks) while it runs, so a
// delete of a selection and another caller's read-change-write of it do not interleave.
//
//   for (const auto& s : SortFilterSaveFiles::SortFilterSelections())
//     if (!co_await s.isSaveFilter(token)) deletes.push_back(s.remove(token));

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/protocol/save/SaveRecords.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class SortFilterSaveFiles {
 public:
  /// One stored selection: its name, its save file and its load (answering IsSaveFilter)
  /// and delete.
  struct SortFilterSelection {
    std::string name;
    std::string saveName;
    std::function<plat::Task<bool>(plat::CancellationToken)> isSaveFilter;
    std::function<plat::Task<>(plat::CancellationToken)> remove;
  };
  /// The twelve selections in the boot clean-up's order.
  [[nodiscard]] static const std::vector<SortFilterSelection>& SortFilterSelections();

  using TackleList = std::shared_ptr<UISortFilterTackleListData>;
  static plat::Task<TackleList> LoadHomeSortFilterTackleListDataAsync(plat::CancellationToken token);
  static plat::Task<std::shared_ptr<UISortFilterLandListData>> LoadHomeSortFilterLandListDataAsync(
      plat::CancellationToken token);
  static plat::Task<std::shared_ptr<UISortFilterItemCraftListData>> LoadHomeSortFilterItemListDataAsync(
      plat::CancellationToken token);
  static plat::Task<TackleList> LoadTackleListSortFilterTackleListDataAsync(plat::CancellationToken token);
  static plat::Task<std::shared_ptr<UISortFilterTackleBoxListData>> LoadTackleListSortFilterTackleBoxListDataAsync(
      plat::CancellationToken token);
  static plat::Task<std::shared_ptr<UISortFilterZavoListData>> LoadTackleListSortFilterZavoListDataAsync(
      plat::CancellationToken token);
  static plat::Task<std::shared_ptr<UISortFilterOtherListData>> LoadTackleListSortFilterOtherListDataAsync(
      plat::CancellationToken token);
  static plat::Task<std::shared_ptr<UISortFilterTokenCraftListData>> LoadTokenCraftSortFilterTackleListDataAsync(
      plat::CancellationToken token);
  static plat::Task<std::shared_ptr<UISortFilterItemCraftListData>> LoadItemCraftSortFilterTackleListDataAsync(
      plat::CancellationToken token);
  static plat::Task<std::shared_ptr<UISortFilterAvatarCraftListData>> LoadAvatarCraftSortFilterTackleListDataAsync(
      plat::CancellationToken token);
  static plat::Task<TackleList> LoadTackleRepairSortFilterTackleListDataAsync(plat::CancellationToken token);
  static plat::Task<std::shared_ptr<UISortFilterMarketTackleListData>> LoadSortFilterMarketTackleListDataAsync(
      plat::CancellationToken token);

  static plat::Task<> DeleteHomeSortFilterTackleListDataAsync(plat::CancellationToken token);
  static plat::Task<> DeleteHomeSortFilterLandListDataAsync(plat::CancellationToken token);
  static plat::Task<> DeleteHomeSortFilterItemListDataAsync(plat::CancellationToken token);
  static plat::Task<> DeleteTackleListSortFilterTackleListDataAsync(plat::CancellationToken token);
  static plat::Task<> DeleteTackleListSortFilterTackleBoxListDataAsync(plat::CancellationToken token);
  static plat::Task<> DeleteTackleListSortFilterZavoListDataAsync(plat::CancellationToken token);
  static plat::Task<> DeleteTackleListSortFilterOtherListDataAsync(plat::CancellationToken token);
  static plat::Task<> DeleteTokenCraftSortFilterTackleListDataAsync(plat::CancellationToken token);
  static plat::Task<> DeleteItemCraftSortFilterTackleListDataAsync(plat::CancellationToken token);
  static plat::Task<> DeleteAvatarCraftSortFilterTackleListDataAsync(plat::CancellationToken token);
  static plat::Task<> DeleteTackleRepairSortFilterTackleListDataAsync(plat::CancellationToken token);
  static plat::Task<> DeleteSortFilterMarketTackleListDataAsync(plat::CancellationToken token);
};

}  // namespace nerolu
