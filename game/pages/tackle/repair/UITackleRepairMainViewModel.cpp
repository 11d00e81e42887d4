/*
 * Loads, filters and sorts the tackles that can serve as repair material, then previews and
 * commits a repair of the target tackle. Loading runs in a fixed order: stored sort-filter
 * choices, tackle list, split into target and materials, then a filter pass that drops tackles set
 * in decks and hands the rows to the list frame. Previews and filter passes carry sequence
 * numbers, so that an answer overtaken by a newer request is dropped. The choices have their own
 * save file, which is read and written under one lock. Each coroutine that awaits holds a shared
 * pointer to the view model until it ends.
 */
#include "game/pages/tackle/repair/UITackleRepairMainViewModel.h"

#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/data/save/KivSave.h"
#include "framework/device/analytics/KivAnalytics.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/app/save/SaveFileLocks.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/pages/tackle/detail/DetailPageTexts.h"
#include "game/pages/tackle/params/PageParameterOf.h"
#include "game/pages/tackle/params/UITackleRepairPageParameter.h"
#include "game/pages/tackle/repair/TackleRepairMaterials.h"
#include "game/pages/tackle/repair/UITackleRepairTestMainViewModel.h"
#include "game/protocol/DeckRecords.h"
#include "game/protocol/TackleRecords.h"
#include "game/protocol/save/SaveDataApis.h"
#include "game/ui/card/status/UITackleStatus.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/cutscene/UIRarityUpCutSceneViewModel.h"
#include "game/ui/cutscene/UIRepairCutSceneViewModel.h"
#include "game/ui/dialog/tackle/UIRepairDialogViewModel.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/help/UIHelpPopup.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/sortfilter/viewmodels/SortFilterViewModels.h"
#include "platform/crypto/CryptographicException.h"
#include "platform/di/Container.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/numeric/Exceptions.h"

namespace nerolu {
namespace {

using TackleRepairChoices = UISortFilterTackleListData;

// One name serves both as the file name and as the key of the file's lock, so the load and the
// save exclude each other.
const std::string& TackleRepairSaveName() { return SavaDataConst::TackleRepairSortFilterTackleListSaveFileName; }

// The repair's record read from its own file, held by the API itself: the data store keeps
// one record per type, which the tackle list's file of the same type also passes through,
// so the record is taken the moment the read stored it.
class TackleRepairChoicesReadApi final : public GameSaveReadApi<TackleRepairChoices> {
 public:
  TackleRepairChoicesReadApi() { FileName = TackleRepairSaveName(); }
  std::shared_ptr<TackleRepairChoices> Record;

  plat::Task<> ExecuteAsync(plat::CancellationToken token) override {
    plat::Task<> read = GameSaveReadApi<TackleRepairChoices>::ExecuteAsync(std::move(token));
    co_await read;
    // Nothing is awaited between the end of the read and this line, so the store's record is still
    // the one just read.
    Record = GetResult();
  }
};

// Writes the record it holds, never the store's record of the type.
class TackleRepairChoicesWriteApi final : public GameSaveWriteApi<TackleRepairChoices> {
 public:
  explicit TackleRepairChoicesWriteApi(std::shared_ptr<TackleRepairChoices> record) : record_(std::move(record)) {
    FileName = TackleRepairSaveName();
  }
  plat::Task<> ExecuteAsync(plat::CancellationToken token) override {
    plat::Task<> write = kiv::KivSave::WriteAsync<TackleRepairChoices>(FileName, *record_, std::move(token), Version);
    co_await write;
    // This override does not run the base class's ExecuteAsync, so it sets the result itself. The
    // line is reached only when the write did not throw.
    SetResultType(kiv::DataApiResultType::Success);
  }

 private:
  std::shared_ptr<TackleRepairChoices> record_;
};

// The record as the file holds it; the defaults without a file or when its contents do not
// decode (the next save replaces it). The caller holds the save name's lock.
plat::Task<std::shared_ptr<TackleRepairChoices>> TackleRepairReadChoicesAsync(plat::CancellationToken token) {
  auto read = std::make_shared<TackleRepairChoicesReadApi>();
  bool damaged = false;
  // Only contents that cannot be decoded count as damage. A failure of another kind leaves this
  // function, so the caller does not take the defaults for the file's contents.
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
  // Record is also null when the read ended without throwing but had nothing to give.
  if (damaged || !read->Record) co_return SaveFileOf<TackleRepairChoices>::Default();
  co_return read->Record;
}

// Turns a missing registration into a clear logic_error. The load and the save call it just for
// this check and drop the returned reference, so they fail before they take the lock.
UISortFilterTackleListDialogViewModel& TackleRepairChoicesOf(const std::shared_ptr<UISortFilterTackleListDialogViewModel>& choices) {
  if (!choices) throw std::logic_error("the tackle repair page's sort-filter dialog view model is not registered");
  return *choices;
}

// Gives an empty text when no localization system exists, because the lookup is then skipped.
std::string TackleRepairHelpText() {
  if (!plat::LocalizationSystem::CurrentOrNull()) return {};
  return kiv::KivLocalize::Str("HelpString", "iBtn_Repair_WhatIsRepair");
}

// A missing card or a card without a status counts as 0 hearts, so callers need no null checks.
float TackleRepairVmHpOf(const std::shared_ptr<UITackleDetailInfoViewModel>& card) {
  return card && card->TackleStatusViewModel ? card->TackleStatusViewModel->Hp : 0.0f;
}

}  // namespace

// The online or offline choice is made once, here; a later change of IsOnline does not swap an
// existing view model. Injection is done before the pointer is handed out.
std::shared_ptr<UITackleRepairMainViewModel> UITackleRepairMainViewModel::Create(plat::di::IObjectResolver& resolver) {
  std::shared_ptr<UITackleRepairMainViewModel> viewModel;
  if (kiv::Kiv::IsOnline())
    viewModel = std::make_shared<UITackleRepairMainViewModel>();
  else
    viewModel = std::make_shared<UITackleRepairTestMainViewModel>();
  viewModel->Inject(resolver);
  return viewModel;
}

// The three tackle view models start as empty objects rather than null, since LoadAsync writes the
// target's id through its pointer without a check.
UITackleRepairMainViewModel::UITackleRepairMainViewModel()
    : TargetTackleDetailInfoViewModel(std::make_shared<UITackleDetailInfoViewModel>()),
      MaterialTackleDetailInfoViewModel(std::make_shared<UITackleDetailInfoViewModel>()),
      RepairedTackleDetailInfoViewModel(std::make_shared<UITackleDetailInfoViewModel>()) {}

UITackleRepairMainViewModel::~UITackleRepairMainViewModel() = default;

// Each member may be null afterwards. Page parts such as the header, footer and dialogs are then
// skipped, while the deck service, the tackle service and the sort-filter dialog are required and
// throw on first use.
void UITackleRepairMainViewModel::Inject(plat::di::IObjectResolver& resolver) {
  PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
  PageHeaderViewModel = resolver.TryResolve<UIPageHeaderViewModel>();
  ListFrameViewModel = resolver.TryResolve<UICommonListFrameViewModel>();
  SortFilterTackleListDialogViewModel = resolver.TryResolve<UISortFilterTackleListDialogViewModel>();
  RepairDialogViewModel = resolver.TryResolve<UIRepairDialogViewModel>();
  RarityUpCutSceneViewModel = resolver.TryResolve<UIRarityUpCutSceneViewModel>();
  RepairCutSceneViewModel = resolver.TryResolve<UIRepairCutSceneViewModel>();
  // The members bear the names of their types and hide them inside the class, hence the full
  // qualification of the type argument.
  PageCommonInfoService = resolver.TryResolve<::nerolu::PageCommonInfoService>();
  DeckInfoService = resolver.TryResolve<::nerolu::DeckInfoService>();
  TackleInfoService = resolver.TryResolve<::nerolu::TackleInfoService>();
  _pageCommonInfoService = PageCommonInfoService;
  _deckInfoService = DeckInfoService;
  _tackleInfoService = TackleInfoService;
}

void UITackleRepairMainViewModel::InitializePageFooterViewModel() {
  if (!PageFooterViewModel) return;
  PageFooterViewModel->IsAutoClearCallback = false;
  PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowCenterButtonAndBackButton;
  PageFooterViewModel->SelectMode = UIPageFooterSelectMode::None;
}

void UITackleRepairMainViewModel::InitializePageHeaderViewModel() {
  if (PageHeaderViewModel) PageHeaderViewModel->DisplayMode = UIPageHeaderDisplayMode::Show;
}

plat::Task<> UITackleRepairMainViewModel::LoadAsync(std::string, std::any parameter, plat::CancellationToken token) {
  auto keep = shared_from_this();
  // Without a parameter of this type the target id and the id list stay as they were, so the page
  // reloads for the same target.
  if (const auto given = PageParameterOf<UITackleRepairPageParameter>(parameter)) {
    TargetTackleDetailInfoViewModel->TackleId = given->TackleId;
    TackleDetailTackleIdList = given->TackleIdList;
  }
  IsRepairSuccess = false;
  InitializePageFooterViewModel();
  InitializePageHeaderViewModel();
  if (RepairDialogViewModel) {
    auto help = std::make_shared<UIHelpPopupViewModel>();
    help->PopupStringContent = TackleRepairHelpText();
    RepairDialogViewModel->InformationViewModel = std::move(help);
  }
  // The target id must be set by now: the list is split into target and materials by it.
  plat::Task<> tackles = OnGetTacklesApiAsync(token);
  co_await tackles;
  // The rows are assigned again here because a filter pass that was overtaken returns without
  // touching the list frame.
  if (ListFrameViewModel) {
    ListFrameViewModel->DisplayDataList = CommonListRows::Of(TackleListViewModel);
    ListFrameViewModel->DisplayType = CommonListType::TackleRepair;
    ListFrameViewModel->CreateTypeList = {CommonListType::TackleRepair};
  }
}

// The order matters: the filter pass reads the choices loaded first, and it works on
// AllTackleDataList, which is built from the list fetched second.
plat::Task<> UITackleRepairMainViewModel::OnGetTacklesApiAsync(plat::CancellationToken token) {
  auto keep = shared_from_this();
  plat::Task<> choices = LoadSortFilterTackleListDataAsync(token);
  co_await choices;
  TackleListViewModel = co_await GetTacklesApiAsync(false, false, token);
  CreateAllTackleListDataCache();
  plat::Task<> filter = FilterTackleListData(token);
  co_await filter;
}

void UITackleRepairMainViewModel::CreateAllTackleListDataCache() {
  auto choice = ChooseTackleRepairMaterials(TackleListViewModel, TargetTackleDetailInfoViewModel->TackleId);
  // When the list does not hold the target, the old view model stays and keeps its TackleId; the
  // materials are replaced either way.
  if (choice.target) TargetTackleDetailInfoViewModel = std::move(choice.target);
  AllTackleDataList = std::move(choice.materials);
}

plat::Task<> UITackleRepairMainViewModel::FilterTackleListData(plat::CancellationToken token) {
  auto keep = shared_from_this();
  const auto& choices = TackleRepairChoicesOf(SortFilterTackleListDialogViewModel);
  // Each pass takes the next number. If pass 1 waits for the deck while pass 2 starts,
  // filterSequence_ is 2, so pass 1 finds 1 != 2 and leaves the ids and rows alone.
  const std::uint64_t run = ++filterSequence_;
  // Filtering and sorting work on a local list, with the choices as they stand when the pass
  // starts. Nothing shown changes until the deck has been read.
  TackleListTackleEntries entries = FilterTackleListEntries(AllTackleDataList, choices);
  SortTackleListEntries(entries, choices.SortDisplayOrder, IsAscendingOrder());
  plat::Task<> deck = OnGetDeckApiAsync(token);
  co_await deck;
  // A later pass started while this one read the deck: its rows are the ones to show.
  if (run != filterSequence_) co_return;
  // Needs TackleListSetInDeck as OnGetDeckApiAsync has just filled it, so it cannot move above
  // that await.
  RemoveTackleRepairDeckTackles(entries, TackleListSetInDeck, TargetTackleDetailInfoViewModel->TackleId);
  std::vector<TackleId> ids;
  ids.reserve(entries.size());
  for (const auto& entry : entries) ids.push_back(entry.DetailInfo->TackleId);
  // Set before the rows are published, so OnFilteredEndListAction already finds ids in the same
  // order as the entries.
  TackleIdList = std::move(ids);
  AddTacklesToList(entries);
}

// The rows are paired before the frame is told of the change, and the end action comes last, when
// both are up to date. It runs without a list frame too.
void UITackleRepairMainViewModel::AddTacklesToList(const TackleListTackleEntries& entries) {
  PairTackleListRows(TackleListViewModel, entries);
  if (ListFrameViewModel) {
    ListFrameViewModel->DisplayDataList = CommonListRows::Of(TackleListViewModel);
    ListFrameViewModel->SetChanged();
  }
  if (OnFilteredEndListAction) OnFilteredEndListAction();
}

plat::Task<> UITackleRepairMainViewModel::OnGetDeckApiAsync(plat::CancellationToken token) {
  auto keep = shared_from_this();
  const auto service = _deckInfoService;
  if (!service) throw std::logic_error("the tackle repair page has no deck service");
  const std::shared_ptr<DeckInfoDomain> deck = co_await service->GetDeckInfoAsync(false, token);
  // The ids are collected locally and stored at the end, so a failing deck read leaves the
  // previous set in place. Without a deck the set becomes empty, and items without a tackle are
  // skipped.
  std::vector<TackleId> ids;
  if (deck && deck->DeckItemEntityList().List())
    for (const auto& item : *deck->DeckItemEntityList().List()) {
      const auto& record = item.Record();
      if (record && record->tackle) ids.emplace_back(record->tackle->id);
    }
  TackleListSetInDeck = std::move(ids);
}

// Choosing a material withdraws the permission of the previous one until a new preview answers.
// Null means no material and becomes an empty view model, so the pointer is never left null here.
void UITackleRepairMainViewModel::SetMaterial(std::shared_ptr<UITackleDetailInfoViewModel> material) {
  MaterialTackleDetailInfoViewModel = material ? std::move(material) : std::make_shared<UITackleDetailInfoViewModel>();
  IsEnableRepair = false;
  PreviewedTackleId = TackleId();
}

TackleId UITackleRepairMainViewModel::MaterialTackleId() const {
  return MaterialTackleDetailInfoViewModel ? MaterialTackleDetailInfoViewModel->TackleId : TackleId();
}

// The flag alone is not enough, since SetMaterial does not cancel a running preview. If A's
// preview answers after B was chosen, IsEnableRepair may turn true, but PreviewedTackleId is A and
// the material is B, so the result is false.
bool UITackleRepairMainViewModel::IsRepairReady() const {
  const TackleId material = MaterialTackleId();
  return IsEnableRepair && material.Value && material.IsValid() && PreviewedTackleId == material;
}

plat::Task<> UITackleRepairMainViewModel::OnPrepareRepairingTackleApiAsync(TackleId tackleId, TackleId consumingTackleId,
                                                                           plat::CancellationToken token) {
  auto keep = shared_from_this();
  const auto service = _tackleInfoService;
  if (!service) throw std::logic_error("the tackle repair page has no tackle service");
  // The number is taken before the request is sent, so of two overlapping previews the one started
  // last wins, whichever answers first.
  const std::uint64_t sequence = BeginPreview();
  const std::shared_ptr<PrepareRepairingTackleResult> result =
      co_await service->PrepareRepairingTackleAsync(std::move(tackleId), consumingTackleId, token);
  // A newer preview was asked for meanwhile: its answer is the one that counts.
  if (!IsLatestPreview(sequence)) co_return;
  // Checked after the sequence test, so an empty answer to an overtaken preview is dropped and
  // raises no error.
  if (!result) throw std::runtime_error("the repair preview gave no answer");
  IsEnableRepair = result->repairable;
  if (result->newDurabilityHearts) RepairedTackleHp = DetailPageTexts::FloatOf(result->newDurabilityHearts);
  NewBroken = result->newBroken;
  AlertDialogMessage = DetailPageTexts::JoinReasons(result->reasons);
  // Ties the answer to the material it was asked for, which IsRepairReady compares. This is why
  // consumingTackleId is copied into the request above, while tackleId is moved.
  PreviewedTackleId = std::move(consumingTackleId);
}

plat::Task<> UITackleRepairMainViewModel::OnRepairTackleApiAsync(TackleId tackleId, TackleId consumingTackleId,
                                                                 plat::CancellationToken token) {
  auto keep = shared_from_this();
  const auto service = _tackleInfoService;
  if (!service) throw std::logic_error("the tackle repair page has no tackle service");
  const std::shared_ptr<RepairTackleResult> result =
      co_await service->RepairTackleApiAsync(std::move(tackleId), std::move(consumingTackleId), token);
  // Thrown before anything on the page changes: the caches, the repaired view model and
  // IsRepairSuccess keep their state.
  if (!result || !result->tackle) throw std::runtime_error("the repair gave no tackle");
  // The repair changed what the server holds, so the cached page info, and the deck info further
  // down, are dropped once the commit has succeeded.
  if (_pageCommonInfoService) _pageCommonInfoService->ClearPageCommonInfoCache();
  RepairedTackleDetailInfoViewModel = std::make_shared<UITackleDetailInfoViewModel>();
  RepairedTackleDetailInfoViewModel->SetTackle(*result->tackle);
  if (_deckInfoService) _deckInfoService->ClearCache();
  IsRarityUp = result->enhanced;
  const float repairedHp = TackleRepairVmHpOf(RepairedTackleDetailInfoViewModel);
  if (RepairCutSceneViewModel) {
    RepairCutSceneViewModel->IsRarityUp = IsRarityUp;
    // NewBroken is the value the last accepted preview left; the repair's own result does not set
    // it.
    RepairCutSceneViewModel->UrlImageViewModel = NewBroken ? RepairedTackleDetailInfoViewModel->UrlImageViewModel
                                                           : RepairedTackleDetailInfoViewModel->DefaultUrlImageViewModel;
    RepairCutSceneViewModel->TackleHp = repairedHp;
    RepairCutSceneViewModel->IsBroken = NewBroken;
  }
  IsRepairSuccess = true;
  kiv::AnalyticsEventParameters parameters;
  parameters.emplace("cp_rarity_up", IsRarityUp);
  kiv::KivAnalytics::SendEventCount("TackleRepair", &parameters);
  // The target's view model still holds the hearts from before the repair, because the result went
  // into a separate one. With 1 heart before and 3 after, the cut scene gets PreRepairTackleHp 1
  // and TackleHp 3.
  if (RepairCutSceneViewModel) RepairCutSceneViewModel->PreRepairTackleHp = TackleRepairVmHpOf(TargetTackleDetailInfoViewModel);
}

plat::Task<> UITackleRepairMainViewModel::LoadSortFilterTackleListDataAsync(plat::CancellationToken token) {
  auto keep = shared_from_this();
  auto choices = SortFilterTackleListDialogViewModel;
  TackleRepairChoicesOf(choices);
  const auto saves = choiceSaves_;
  // The counter is read before waiting for the lock. If it is 4 here and a save raises it to 5
  // during the wait or the read, the record read is not applied and the dialog keeps its newer
  // choices.
  const std::uint64_t started = *saves;
  auto lock = co_await SaveFileLocks::LockAsync(TackleRepairSaveName(), token);
  const std::shared_ptr<TackleRepairChoices> record = co_await TackleRepairReadChoicesAsync(token);
  // A save begun since this load started holds newer choices than the file; it writes them.
  if (*saves == started) choices->LoadSaveData(record);
}

plat::Task<> UITackleRepairMainViewModel::SaveSortFilterTackleListDataAsync(plat::CancellationToken token) {
  auto keep = shared_from_this();
  auto choices = SortFilterTackleListDialogViewModel;
  TackleRepairChoicesOf(choices);
  // Raised before the first await, so that a load already waiting for the lock or reading the file
  // notices this save.
  ++*choiceSaves_;
  auto lock = co_await SaveFileLocks::LockAsync(TackleRepairSaveName(), token);
  // The read, the change and the write happen under the same lock, so no other holder of it can
  // write in between. The choices are written onto the record as read, or onto the defaults when
  // the file is absent or damaged.
  const std::shared_ptr<TackleRepairChoices> record = co_await TackleRepairReadChoicesAsync(token);
  choices->WriteSaveData(*record);
  auto write = std::make_shared<TackleRepairChoicesWriteApi>(record);
  plat::Task<> writing = kiv::KivDataApi::ExecuteAsync(write, token);
  co_await writing;
}

// Without a list frame the order counts as not ascending.
bool UITackleRepairMainViewModel::IsAscendingOrder() const noexcept {
  return ListFrameViewModel && ListFrameViewModel->IsAscending;
}

}  // namespace nerolu
