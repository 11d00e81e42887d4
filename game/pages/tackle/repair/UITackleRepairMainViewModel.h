#pragma once
// UITackleRepairMainViewModel: the tackle repair page's view model. It loads the player's
// tackles, keeps those that may be used up to repair the target (TackleRepairMaterials.h),
// filters and sorts them with the repair's own saved sort-filter choices, drops the tackles
// set in the deck, lays the rest out two cards to a row, asks the server for the repair's
// preview with a chosen material, commits the repair and fills the repair and rarity-up
// cut scenes' view models. The page view (UITackleRepair) drives it.
//
// The filter pass is awaited by whoever starts it and fails with its deck read; passes that
// overlap publish rows only from the latest one started. A preview answers for the material
// it was asked with: only the latest preview's answer is taken, and IsRepairReady holds only
// while that material is still the chosen one, so a commit never follows another
// material's preview.
//
// Made once per page by Create: online this class, offline UITackleRepairTestMainViewModel,
// which answers without the server. Nothing is caught here.
//
//   auto vm = UITackleRepairMainViewModel::Create(resolver);
//   co_await vm->LoadAsync("", parameter, token);           // rows in vm->TackleListViewModel
//   co_await vm->OnPrepareRepairingTackleApiAsync(target, material, token);

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/pages/tackle/list/TackleListSortFilter.h"
#include "game/protocol/ValueObjects.h"
#include "game/ui/facade/UIProjectMainViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class UICommonListFrameViewModel;
class UIPageFooterViewModel;
class UIPageHeaderViewModel;
class UIRarityUpCutSceneViewModel;
class UIRepairCutSceneViewModel;
class UIRepairDialogViewModel;
class UISortFilterTackleListDialogViewModel;
class UITackleDetailInfoViewModel;

class UITackleRepairMainViewModel : public UIProjectMainViewModelBase,
                                    public std::enable_shared_from_this<UITackleRepairMainViewModel> {
 public:
  /// The page scope's factory: online this class, offline UITackleRepairTestMainViewModel;
  /// either way its collaborators come from the resolver.
  [[nodiscard]] static std::shared_ptr<UITackleRepairMainViewModel> Create(plat::di::IObjectResolver& resolver);

  UITackleRepairMainViewModel();
  ~UITackleRepairMainViewModel() override;

  /// Takes the shared view models and services from the resolver (those it lacks stay null).
  void Inject(plat::di::IObjectResolver& resolver);

  // --- shared view models -------------------------------------------------------------------
  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  std::shared_ptr<UIPageHeaderViewModel> PageHeaderViewModel;
  std::shared_ptr<UICommonListFrameViewModel> ListFrameViewModel;
  std::shared_ptr<UISortFilterTackleListDialogViewModel> SortFilterTackleListDialogViewModel;
  std::shared_ptr<UIRepairDialogViewModel> RepairDialogViewModel;
  std::shared_ptr<UIRarityUpCutSceneViewModel> RarityUpCutSceneViewModel;
  std::shared_ptr<UIRepairCutSceneViewModel> RepairCutSceneViewModel;

  // --- what the page shows --------------------------------------------------------------------
  /// The tackle being repaired, the chosen material and the tackle as the repair returned it.
  std::shared_ptr<UITackleDetailInfoViewModel> TargetTackleDetailInfoViewModel;
  std::shared_ptr<UITackleDetailInfoViewModel> MaterialTackleDetailInfoViewModel;
  std::shared_ptr<UITackleDetailInfoViewModel> RepairedTackleDetailInfoViewModel;
  /// The shown rows, two cards a row (the same list object is refilled).
  std::vector<std::shared_ptr<UICommonTackleListItemViewModel>> TackleListViewModel;
  /// Every card that may serve as material, before filtering.
  TackleListTackleEntries AllTackleDataList;
  /// The tackles set in the deck, as the last deck read found them.
  std::vector<TackleId> TackleListSetInDeck;
  /// The shown materials' ids in display order.
  std::vector<TackleId> TackleIdList;
  /// The tackle detail page's arrow list from the parameter.
  std::vector<TackleId> TackleDetailTackleIdList;
  /// The hearts the last preview announced.
  float RepairedTackleHp = 0.0f;
  /// The last preview allowed the repair.
  bool IsEnableRepair = false;
  /// A repair was committed during this visit.
  bool IsRepairSuccess = false;
  /// The last preview said the tackle stays broken.
  bool NewBroken = false;
  /// The committed repair raised the tackle's rarity.
  bool IsRarityUp = false;
  /// The last preview's reasons, one per line.
  std::string AlertDialogMessage;
  /// The material the last preview answered for.
  TackleId PreviewedTackleId;
  /// Called each time the rows have been rebuilt; the page view sets it.
  std::function<void()> OnFilteredEndListAction;

  // --- the page's operations ------------------------------------------------------------------
  /// The target and the arrow list from a UITackleRepairPageParameter, the frame settings,
  /// the repair dialog's help, the tackles, then the list frame's kind.
  virtual plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);
  /// The saved choices and the tackles again, then the material list rebuilt.
  virtual plat::Task<> OnGetTacklesApiAsync(plat::CancellationToken token);
  /// Filters AllTackleDataList, sorts, reads the deck and rebuilds the rows; a pass that a
  /// later one overtook while it read the deck publishes nothing.
  virtual plat::Task<> FilterTackleListData(plat::CancellationToken token);
  /// Collects the deck's tackle ids into TackleListSetInDeck.
  virtual plat::Task<> OnGetDeckApiAsync(plat::CancellationToken token);
  /// The repair's preview with `consumingTackleId` as material.
  virtual plat::Task<> OnPrepareRepairingTackleApiAsync(TackleId tackleId, TackleId consumingTackleId,
                                                        plat::CancellationToken token);
  /// The repair itself.
  virtual plat::Task<> OnRepairTackleApiAsync(TackleId tackleId, TackleId consumingTackleId, plat::CancellationToken token);

  /// The repair's saved choices (their defaults without a file) into the dialog view model.
  plat::Task<> LoadSortFilterTackleListDataAsync(plat::CancellationToken token);
  /// Read, copy every field of the dialog view model in, write: under the save name's lock.
  plat::Task<> SaveSortFilterTackleListDataAsync(plat::CancellationToken token);

  /// Sets the material's card (null: none) and forgets whether a preview allowed it.
  void SetMaterial(std::shared_ptr<UITackleDetailInfoViewModel> material);
  /// The chosen material's id; empty without one.
  [[nodiscard]] TackleId MaterialTackleId() const;
  /// The last preview allowed the repair and answered for the material chosen now.
  [[nodiscard]] bool IsRepairReady() const;

  /// The material list anew from TackleListViewModel's rows.
  void CreateAllTackleListDataCache();
  /// Rebuilds TackleListViewModel from `entries` and shows it in the list frame.
  void AddTacklesToList(const TackleListTackleEntries& entries);
  /// The footer and header settings of LoadAsync alone.
  void InitializePageFooterViewModel();
  void InitializePageHeaderViewModel();

 protected:
  /// Starts a preview: its number (the answer of an older number is dropped).
  std::uint64_t BeginPreview() noexcept { return ++previewSequence_; }
  [[nodiscard]] bool IsLatestPreview(std::uint64_t sequence) const noexcept { return sequence == previewSequence_; }

  std::shared_ptr<::nerolu::PageCommonInfoService> _pageCommonInfoService;
  std::shared_ptr<::nerolu::DeckInfoService> _deckInfoService;
  std::shared_ptr<::nerolu::TackleInfoService> _tackleInfoService;

 private:
  [[nodiscard]] bool IsAscendingOrder() const noexcept;

  std::uint64_t filterSequence_ = 0;
  std::uint64_t previewSequence_ = 0;
  std::shared_ptr<std::uint64_t> choiceSaves_ = std::make_shared<std::uint64_t>(0);
};

}  // namespace nerolu
