// The home pickers' sort-filter settings: each picker's own save file (kept apart from the
// list screens' files of the same record type) loaded into the shared dialog view model,
// and written back from it after a confirmed dialog.

#include <stdexcept>
#include <string>

#include "framework/core/util/Kiv.h"
#include "framework/data/api/KivDataApi.h"
#include "game/app/save/SaveFileLocks.h"
#include "game/app/save/SortFilterSaveFiles.h"
#include "game/home/viewmodel/UIHomeMainViewModel.h"
#include "game/protocol/save/SaveDataApis.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/sortfilter/viewmodels/SortFilterViewModels.h"

namespace nerolu {
namespace {

// Turns a missing settings object into a clear error at once, instead of a null access later in
// the coroutine.
template <class ViewModel>
ViewModel& HomeSortFilterSettings(const std::shared_ptr<ViewModel>& settings) {
  if (!settings) throw std::logic_error("the home page's sort-filter settings object is not registered");
  return *settings;
}

/// Read (defaults without a file), copy the settings in, write: the change and the start
/// of the write follow each other without an await.
template <class Record, class ViewModel>
plat::Task<> HomeSortFilterWrite(std::string saveName, std::shared_ptr<ViewModel> settings, plat::CancellationToken token) {
  // The name and the settings pointer are taken by value, so they live in the coroutine frame
  // across every await. The lock is a local held until the coroutine ends, so the read and the
  // write fall under the same one.
  auto lock = co_await SaveFileLocks::LockAsync(saveName, token);
  auto read = std::make_shared<GameSaveReadApi<Record>>();
  read->FileName = saveName;
  plat::Task<> reading = kiv::KivDataApi::ExecuteAsync(read, token);
  co_await reading;
  const std::shared_ptr<Record> record = read->GetResult();
  if (!record) throw std::logic_error("the sort-filter read gave no record");
  // The settings are taken after the waits for the lock and the read, so the record gets the
  // values they hold now and not those at the time of the call.
  settings->WriteSaveData(*record);
  auto write = std::make_shared<GameSaveWriteApi<Record>>();
  write->FileName = saveName;
  plat::Task<> writing = kiv::KivDataApi::ExecuteAsync(write, token);
  co_await writing;
}

}  // namespace

plat::Task<> UIHomeMainViewModel::LoadSortFilterTackleListDataAsync(plat::CancellationToken token) {
  auto& settings = HomeSortFilterSettings(SortFilterTackleListDialogViewModel);
  // Holds the settings object alive through the await: settings is only a reference, and the
  // member could be given another object in the meantime.
  auto keep = SortFilterTackleListDialogViewModel;
  auto record = co_await SortFilterSaveFiles::LoadHomeSortFilterTackleListDataAsync(token);
  // Reached only when the read succeeded; after an exception the settings keep their former
  // values.
  settings.LoadSaveData(record);
}

plat::Task<> UIHomeMainViewModel::LoadSortFilterLandListDataAsync(plat::CancellationToken token) {
  auto& settings = HomeSortFilterSettings(SortFilterLandListDialogViewModel);
  auto keep = SortFilterLandListDialogViewModel;
  auto record = co_await SortFilterSaveFiles::LoadHomeSortFilterLandListDataAsync(token);
  settings.LoadSaveData(record);
}

plat::Task<> UIHomeMainViewModel::LoadSortFilterItemListDataAsync(plat::CancellationToken token) {
  auto& settings = HomeSortFilterSettings(SortFilterItemListDialogViewModel);
  auto keep = SortFilterItemListDialogViewModel;
  auto record = co_await SortFilterSaveFiles::LoadHomeSortFilterItemListDataAsync(token);
  settings.LoadSaveData(record);
}

// The check comes first because HomeSortFilterWrite uses the pointer only after the lock and the
// read; a missing object fails here, before the file is touched.
plat::Task<> UIHomeMainViewModel::SaveSortFilterTackleListDataAsync(plat::CancellationToken token) {
  (void)HomeSortFilterSettings(SortFilterTackleListDialogViewModel);
  plat::Task<> save = HomeSortFilterWrite<UISortFilterTackleListData>(
      SavaDataConst::HomeSortFilterTackleListSaveFileName, SortFilterTackleListDialogViewModel, token);
  co_await save;
}

plat::Task<> UIHomeMainViewModel::SaveSortFilterLandListDataAsync(plat::CancellationToken token) {
  (void)HomeSortFilterSettings(SortFilterLandListDialogViewModel);
  plat::Task<> save = HomeSortFilterWrite<UISortFilterLandListData>(SavaDataConst::SortFilterLandListSaveFileName,
                                                                    SortFilterLandListDialogViewModel, token);
  co_await save;
}

plat::Task<> UIHomeMainViewModel::SaveSortFilterItemListDataAsync(plat::CancellationToken token) {
  (void)HomeSortFilterSettings(SortFilterItemListDialogViewModel);
  plat::Task<> save = HomeSortFilterWrite<UISortFilterItemCraftListData>(
      SavaDataConst::HomeSortFilterItemListSaveFileName, SortFilterItemListDialogViewModel, token);
  co_await save;
}

}  // namespace nerolu

namespace nerolu {

// Brings the saved settings into the view model, opens the dialog for the list on show and, once
// confirmed, saves and filters again. Filtering works on the cards already cached, so no cards are
// fetched.
plat::Task<> UIHomeMainViewModel::OnClickSortFilterBtnImplAsync(plat::CancellationToken token) {
  if (!ListFrameViewModel) co_return;
  // Read once, so loading, dialog, saving and filtering concern the same picker even if the
  // frame's type changes while the dialog is open.
  const CommonListType kind = ListFrameViewModel->DisplayType;
  if (kind != CommonListType::Tackle && kind != CommonListType::Land && kind != CommonListType::Item) co_return;
  auto open = OpenSortFilterDialog;
  if (!open) {
    // This lambda is not a coroutine and captures nothing: it hands back the dialog's own task.
    // The last return serves items, as the other types were turned away above.
    open = [](CommonListType type, plat::CancellationToken t) -> plat::Task<std::int64_t> {
      if (type == CommonListType::Tackle) return UIUtil::OpenSortFilterTackleListDialogAsync(std::move(t));
      if (type == CommonListType::Land) return UIUtil::OpenSortFilterLandListDialogAsync(std::move(t));
      return UIUtil::OpenSortFilterItemCraftListDialogAsync(std::move(t));
    };
  }
  if (kind == CommonListType::Tackle) {
    co_await LoadSortFilterTackleListDataAsync(token);
  } else if (kind == CommonListType::Land) {
    co_await LoadSortFilterLandListDataAsync(token);
  } else {
    co_await LoadSortFilterItemListDataAsync(token);
  }
  const std::int64_t result = co_await open(kind, token);
  // Any other result leaves the file and the shown list alone; the next load reads the file into
  // the settings again.
  if (result != kiv::Kiv::H("Decision")) co_return;
  if (kind == CommonListType::Tackle) {
    // The filter runs after the save, so if saving throws, the shown list stays as it was.
    co_await SaveSortFilterTackleListDataAsync(token);
    FilterTackleListData();
  } else if (kind == CommonListType::Land) {
    co_await SaveSortFilterLandListDataAsync(token);
    FilterLandListData();
  } else {
    co_await SaveSortFilterItemListDataAsync(token);
    FilterItemListData();
  }
}

}  // namespace nerolu
