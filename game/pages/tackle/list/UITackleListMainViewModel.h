#pragma once
// UITackleListMainViewModel: the tackle list page's view model. It loads the player's five
// inventories (tackles, tackle boxes, zavo, tickets, other items) from the domain
// services, turns each into cards two to a row for the list frame, keeps a flat cache of
// each list's cards from which the filter passes rebuild the shown rows, loads the tab
// counts, refreshes the header's balances and sets up the footer. It opens no dialog and
// changes no page: the page view calls its loads from the tab states, pull-to-refresh and
// the foreground reload, and its choice loads, saves and filters around the sort-filter
// dialogs.
//
// Every list load but the ticket load first reads the list's saved choices into the shared
// dialog view model and ends with the list's filter pass (filter, stable sort in the list
// frame's direction, the id list in display order, the rows, the frame's DisplayDataList).
// The ticket list has no choices, no filter and no sort. A save of choices reads the
// record, copies every field of the dialog view model into it and writes it back, all
// under the save name's lock, so a load running meanwhile loses nothing.
//
// Made once per page by Create: online this class, offline UITackleListTestMainViewModel,
// which answers every virtual operation at once with canned data. Nothing is caught here:
// a failing service call or save-file read fails the operation's task.
//
//   auto vm = UITackleListMainViewModel::Create(resolver);
//   co_await vm->LoadAsync("", {}, token);
//   co_await vm->OnGetTacklesApiAsync(false, token);   // rows in vm->TackleListData

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/pages/tackle/list/TackleListSortFilter.h"
#include "game/pages/tackle/params/UITackleListPageParameter.h"
#include "game/protocol/ValueObjects.h"
#include "game/ui/facade/UIProjectMainViewModelBase.h"
#include "game/ui/list/base/CommonListRows.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class ItemInfoService;
class TackleBoxInfoService;
class TicketInfoService;
class UICommonListFrameViewModel;
class UIPageFooterViewModel;
class UIPageHeaderViewModel;
class UISortFilterTackleListDialogViewModel;
class UISortFilterTackleBoxListDialogViewModel;
class UISortFilterZavoListDialogViewModel;
class UISortFilterOtherListDialogViewModel;

class UITackleListMainViewModel : public UIProjectMainViewModelBase,
                                  public std::enable_shared_from_this<UITackleListMainViewModel> {
 public:
  /// The page scope's factory: online this class, offline UITackleListTestMainViewModel;
  /// either way its collaborators come from the resolver.
  [[nodiscard]] static std::shared_ptr<UITackleListMainViewModel> Create(plat::di::IObjectResolver& resolver);

  UITackleListMainViewModel();
  ~UITackleListMainViewModel() override;

  /// Takes the shared view models and services from the resolver (those it lacks stay null).
  void Inject(plat::di::IObjectResolver& resolver);

  // --- shared view models -------------------------------------------------------------------
  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  std::shared_ptr<UIPageHeaderViewModel> PageHeaderViewModel;
  std::shared_ptr<UICommonListFrameViewModel> ListFrameViewModel;
  std::shared_ptr<UISortFilterTackleListDialogViewModel> SortFilterTackleListDialogViewModel;
  std::shared_ptr<UISortFilterTackleBoxListDialogViewModel> SortFilterTackleBoxListDialogViewModel;
  std::shared_ptr<UISortFilterZavoListDialogViewModel> SortFilterZavoListDialogViewModel;
  std::shared_ptr<UISortFilterOtherListDialogViewModel> SortFilterOtherListDialogViewModel;

  // --- what the page shows --------------------------------------------------------------------
  /// The tab to show; the page view sets it.
  UITackleListDisplayMode DisplayMode = UITackleListDisplayMode::Default;
  std::vector<std::shared_ptr<UICommonTackleListItemViewModel>> TackleListData;
  /// Every tackle card of the last load, in load order (unset until the first load).
  std::optional<TackleListTackleEntries> AllTackleDataList;
  std::vector<std::shared_ptr<UICommonTackleBoxListItemViewModel>> TackleBoxListData;
  std::optional<TackleListTackleBoxEntries> AllTackleBoxDataList;
  std::vector<std::shared_ptr<UICommonZavoListItemViewModel>> ZavoListData;
  std::optional<TackleListZavoEntries> AllZavoDataList;
  std::vector<std::shared_ptr<UICommonTicketListItemViewModel>> TicketListData;
  /// The ticket cards in the service's order; a tapped ticket's index is its position here.
  std::optional<TackleListTicketEntries> AllTicketDataList;
  std::vector<std::shared_ptr<UICommonOtherListItemViewModel>> OtherListData;
  std::optional<TackleListOtherEntries> AllOtherDataList;
  /// The shown tackles, tackle boxes and other items in display order (each a new list at
  /// every pass); the detail pages step through them.
  std::vector<TackleId> TackleIdList;
  std::optional<std::vector<TackleBoxId>> TackleBoxIdList;
  std::vector<ItemId> OtherItemIdList;
  /// The five inventory counts in tab order (unset until the first count load).
  std::optional<std::vector<std::int32_t>> CountList;

  // --- the page's loads -----------------------------------------------------------------------
  /// Sets the footer (launcher, TackleList selected, callbacks cleared after use) and the
  /// header (shown, values animated), then SetDisplayMode. Its arguments are not used.
  virtual plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);
  /// The footer settings of LoadAsync alone, and the header settings alone, for a page shown
  /// again after the page above it was popped.
  void InitializePageFooterViewModel();
  void InitializePageHeaderViewModel();
  /// Points the list frame at DisplayMode's list (another value leaves it) and names the
  /// five kinds the frame creates. Raises no change flag.
  void SetDisplayMode();

  /// Each loads one list (isForce: the services reload from the server), rebuilds its rows
  /// and cache and shows it.
  virtual plat::Task<> OnGetTacklesApiAsync(bool isForce, plat::CancellationToken token);
  virtual void FilterTackleListData();
  virtual plat::Task<> OnGetTackleBoxesApiAsync(bool isForce, plat::CancellationToken token);
  virtual void FilterTackleBoxListData();
  virtual plat::Task<> OnGetZavoApiAsync(bool isForce, plat::CancellationToken token);
  virtual void FilterZavoListData();
  virtual plat::Task<> OnGetTicketsApiAsync(bool isForce, plat::CancellationToken token);
  virtual plat::Task<> OnGetItemsApiAsync(bool isForce, plat::CancellationToken token);
  virtual void FilterOtherListData();
  /// CountList from the inventory stats: isForce asks the server, otherwise the service
  /// answers from the counts it keeps until its cache is cleared.
  virtual plat::Task<> OnGetInventoryStatsApiAsync(bool isForce, plat::CancellationToken token);
  /// The header's balances from the page-common information.
  virtual plat::Task<> OnGetHeaderInfoApiAsync(bool isForce, plat::CancellationToken token);

  /// Each cache anew from its list's current rows, row by row.
  void CreateAllTackleListDataCache();
  void CreateAllTackleBoxListDataCache();
  void CreateAllZavoListDataCache();
  void CreateAllTicketListDataCache();
  void CreateAllOtherListDataCache();

  // --- ordering and rows ----------------------------------------------------------------------
  /// Order the filtered entries, record the ids, rebuild the rows.
  void SortTackleListData(TackleListTackleEntries entries);
  void SortTackleBoxListData(TackleListTackleBoxEntries entries);
  void SortZavoListData(TackleListZavoEntries entries);
  void SortOtherListData(TackleListOtherEntries entries);
  /// Rebuild one row list (the same object) from the ordered entries and show it in the frame.
  void AddTacklesToList(const TackleListTackleEntries& entries);
  void AddTackleBoxesToList(const TackleListTackleBoxEntries& entries);
  void AddZavoToList(const TackleListZavoEntries& entries);
  void AddOthersToList(const TackleListOtherEntries& entries);

  // --- saved choices (not virtual: they work offline too) -------------------------------------
  /// The list's saved record (its defaults without a file) into its dialog view model.
  plat::Task<> LoadSortFilterTackleListDataAsync(plat::CancellationToken token);
  plat::Task<> LoadSortFilterTackleBoxListDataAsync(plat::CancellationToken token);
  plat::Task<> LoadSortFilterZavoListDataAsync(plat::CancellationToken token);
  plat::Task<> LoadSortFilterOtherListDataAsync(plat::CancellationToken token);
  /// Read, copy every field of the dialog view model in, write: under the save name's lock.
  plat::Task<> SaveSortFilterTackleListDataAsync(plat::CancellationToken token);
  plat::Task<> SaveSortFilterTackleBoxListDataAsync(plat::CancellationToken token);
  plat::Task<> SaveSortFilterZavoListDataAsync(plat::CancellationToken token);
  plat::Task<> SaveSortFilterOtherListDataAsync(plat::CancellationToken token);

 protected:
  std::shared_ptr<TackleBoxInfoService> _tackleBoxInfoService;
  std::shared_ptr<ItemInfoService> _itemInfoService;
  std::shared_ptr<TicketInfoService> _ticketInfoService;
  /// The base's PageCommonInfoService; used here only to clear its cache.
  std::shared_ptr<::nerolu::PageCommonInfoService> _pageCommonInfoService;

 private:
  // Saves of each list's choices begun so far; shared with running loads.
  struct ChoiceSaves {
    std::uint64_t tackles = 0, tackleBoxes = 0, zavo = 0, others = 0;
  };
  std::shared_ptr<ChoiceSaves> choiceSaves_ = std::make_shared<ChoiceSaves>();

  [[nodiscard]] bool IsAscendingOrder() const noexcept;
  void ShowRowsInFrame(CommonListRows rows);
};

}  // namespace nerolu
