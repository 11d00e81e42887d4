// UIHome's swap zone: whole deck cells traded two at a time. The page keeps the pending
// swaps (an immediate undo cancels its swap), shows each swap at once on the cells, the edit
// cache and the deck cache, and on Ok sends the minimised deck in one setDeckItems, or
// nothing when the swaps cancel out; Cancel puts the displays, the edit cache and the deck
// cache back as they were on entry.

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "framework/presentation/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/deck/cell/FishingDeckCell.h"
#include "game/deck/cell/FishingDeckCellViewModel.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/deck/view/FishingDeck.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "game/home/page/UIHome.h"
#include "game/home/state/UIHomeStateConst.h"
#include "game/home/swap/HomeSwapPairs.h"
#include "game/home/viewmodel/UIHomeMainViewModel.h"
#include "game/protocol/DeckRecords.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "platform/async/TaskScope.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace nerolu {

struct UIHome::DeckEditState {
  bool isInSwapZone = false;
  bool isSelectDeckCell = false;
  std::vector<HomeSwapPairs::Pair> pendingSwapPairs;
  std::optional<std::vector<FishingDeckCellViewModel::DisplaySnapshot>> backupSnapshots;
  std::optional<std::array<ModifyDeckCellSetInfo, UIHomeDeckEditCache::ModifyDeckCacheLength>> backupCache;
  std::string swapTextKey;
};

namespace {

std::shared_ptr<FishingDeck> SwapDeckViewOf(const std::shared_ptr<FishingDeckService>& service) {
  return service ? service->GetFishingDeck() : nullptr;
}

}  // namespace

UIHome::DeckEditState& UIHome::DeckEdit() {
  if (!deckEdit_) deckEdit_ = std::make_shared<DeckEditState>();
  return *deckEdit_;
}

bool UIHome::IsInSwapZone() const noexcept { return deckEdit_ && deckEdit_->isInSwapZone; }

std::vector<std::pair<std::int32_t, std::int32_t>> UIHome::PendingSwapPairs() const {
  return deckEdit_ ? deckEdit_->pendingSwapPairs : std::vector<std::pair<std::int32_t, std::int32_t>>{};
}

std::string UIHome::SwapZoneTextKey() const { return deckEdit_ ? deckEdit_->swapTextKey : std::string(); }

void UIHome::ShowSwapZoneText(const char* key) {
  DeckEdit().swapTextKey = key;
  if (const auto area = swapTextArea.Get(*this))
    if (const auto text = area->gameObject().GetComponentInChildren<plat::Text>(true))
      text->set_text(kiv::KivLocalize::Str("HomeString", key));
}

void UIHome::OnClickSwapZoneButton() { ChangeState(UIHomeStateConst::SwapZone); }

// --- the cells' taps in the zone ----------------------------------------------------------------

void UIHome::OnSelectDeckCellInSwapZone(DeckPosition position) {
  auto& zone = DeckEdit();
  const auto& viewModel = services_.viewModel;
  if (!viewModel) return;
  if (!zone.isSelectDeckCell) {
    viewModel->CurrentSelectDeckPosition = position;
    ShowSwapZoneText("TargetZone");
    zone.isSelectDeckCell = true;
    return;
  }
  const DeckPosition first = viewModel->CurrentSelectDeckPosition;
  if (first == position) return;
  // The swap is shown at once: the cell view models, the edit entries and the deck cache
  // trade together, so Ok sends the deck shown.
  if (viewModel->SwapDeckCellDisplayContents(first, position)) {
    if (const auto deckView = SwapDeckViewOf(services_.deckService)) {
      for (const DeckPosition p : {first, position}) {
        const auto cell = deckView->GetCell(p);
        std::shared_ptr<FishingDeckCellViewModel> model;
        if (viewModel->FishingDeckViewModel)
          for (const auto& c : viewModel->FishingDeckViewModel->DeckCellViewModelList)
            if (c && c->DeckPosition == p) model = c;
        if (cell && model)
          ViewTasks().Start(
              [cell, model](plat::CancellationToken scope, plat::CancellationToken page) -> plat::Task<> {
                auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
                plat::Task<> init = cell->InitializeAsync(model, linked.Token(), true, false);
                co_await init;
              },
              PageToken());
      }
      deckView->UnSelectCell(false);
    }
  }
  HomeSwapPairs::AddOrCancelPendingSwapPair(zone.pendingSwapPairs, first.Value, position.Value);
  ShowSwapZoneText("SelectZone");
  zone.isSelectDeckCell = false;
}

void UIHome::OnUnSelectDeckCellInSwapZone() {
  ShowSwapZoneText("SelectZone");
  DeckEdit().isSelectDeckCell = false;
}

// --- backups ------------------------------------------------------------------------------------------

void UIHome::SaveSwapZoneBackup() {
  const auto& viewModel = services_.viewModel;
  if (!viewModel || !viewModel->FishingDeckViewModel) return;
  auto& zone = DeckEdit();
  std::vector<FishingDeckCellViewModel::DisplaySnapshot> snapshots;
  for (const auto& cell : viewModel->FishingDeckViewModel->DeckCellViewModelList)
    if (cell) snapshots.push_back(cell->CreateDisplaySnapshot());
  zone.backupSnapshots = std::move(snapshots);
  zone.backupCache = viewModel->ModifyDeckCache;
  viewModel->BackupDeckCacheForSwapZone();
}

void UIHome::RestoreSwapZoneBackup() {
  const auto& viewModel = services_.viewModel;
  auto& zone = DeckEdit();
  if (!viewModel || !zone.backupSnapshots || !zone.backupCache) return;
  viewModel->RestoreDeckCacheFromBackup();
  if (const auto& deck = viewModel->FishingDeckViewModel) {
    for (const auto& cell : deck->DeckCellViewModelList) {
      if (!cell) continue;
      for (const auto& snapshot : *zone.backupSnapshots)
        if (snapshot.deckPosition == cell->DeckPosition) {
          cell->ApplyDisplaySnapshot(snapshot);
          break;
        }
    }
  }
  viewModel->ModifyDeckCache = *zone.backupCache;
  const auto deckView = SwapDeckViewOf(services_.deckService);
  if (!deckView || !viewModel->FishingDeckViewModel) return;
  for (const auto& model : viewModel->FishingDeckViewModel->DeckCellViewModelList) {
    const auto cell = model ? deckView->GetCell(model->DeckPosition) : nullptr;
    if (!cell) continue;
    ViewTasks().Start(
        [cell, model](plat::CancellationToken scope, plat::CancellationToken page) -> plat::Task<> {
          auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
          plat::Task<> init = cell->InitializeAsync(model, linked.Token(), true, false);
          co_await init;
        },
        PageToken());
  }
}

// --- the state and its footers -------------------------------------------------------------------------

plat::Task<> UIHome::State_SwapZone(Machine& machine, std::any, plat::CancellationToken token) {
  auto viewModel = services_.viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UIHome> weak = WeakSelfOf(*this);
  auto& zone = DeckEdit();
  zone.isSelectDeckCell = machine.PrevStateId() == UIHomeStateConst::CenterDeckModify &&
                          viewModel->CurrentSelectDeckPosition.Value != DeckPosition::InvalidValue;
  zone.isInSwapZone = true;
  zone.pendingSwapPairs.clear();
  SaveSwapZoneBackup();
  SetTopButtonsActive(false, false);
  for (const auto* link :
       {&infoBtnObj, &autoZavoArea, &quickZavoLogo, &turboZavoLogo, &warningArea, &historyBtnObj, &swapZoneBtnObj})
    SetShown(*link, false);
  if (const auto image = whaleImage.Get(*this))
    if (auto* button = image->gameObject().parent()) button->SetActive(false);
  SetShown(swapTextArea, true);
  const auto deckView = SwapDeckViewOf(services_.deckService);
  if (zone.isSelectDeckCell) {
    ShowSwapZoneText("TargetZone");
  } else {
    ShowSwapZoneText("SelectZone");
    if (deckView) deckView->UnSelectCell(false);
  }
  SetSwapZoneFooter();
  {
    std::vector<plat::Task<>> moves;
    if (deckView) moves.push_back(deckView->PlayPositionAnimation(FishingDeckMoveState::Center, token));
    moves.push_back(PlayUIAnimationAsync("HomeDeckDown", token));
    plat::Task<> all = plat::WhenAll(std::move(moves));
    co_await all;
  }
  if (!weak.lock()) co_return;
  if (deckView) deckView->SetEnableToucheGesture(true);
}

void UIHome::SetSwapZoneFooter() {
  const auto footer = UIUtil::GetPageFooter();
  if (!footer) return;
  const std::weak_ptr<UIHome> weak = WeakSelfOf(*this);
  ViewTasks().Start(
      [footer, weak](plat::CancellationToken scope, plat::CancellationToken page) -> plat::Task<> {
        auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
        plat::Task<> open = footer->OpenConfirmButtonAsync(
            kiv::KivLocalize::CommonStr("Cancel"), kiv::KivLocalize::Str("HomeString", "Apply"),
            [weak] {
              if (auto home = weak.lock()) home->OnClickSwapZoneCancelButton();
            },
            [weak] {
              if (auto home = weak.lock()) home->OnClickSwapZoneDecisionButton();
            },
            false, linked.Token());
        co_await open;
      },
      PageToken());
}

void UIHome::OnClickSwapZoneCancelButton() {
  DeckEdit().isInSwapZone = false;
  RestoreSwapZoneBackup();
  ChangeState(UIHomeStateConst::CenterDeckIdle, {}, true, false, true);
}

void UIHome::OnClickSwapZoneDecisionButton() {
  if (const auto deckView = SwapDeckViewOf(services_.deckService)) {
    deckView->SetEnableToucheCell(false);
    deckView->SetEnableToucheGesture(false);
    deckView->UnSelectCell(false);
  }
  DeckEdit().isSelectDeckCell = false;
  SetShown(swapTextArea, true);
  ShowSwapZoneText("ChangeZone");
  const auto footer = UIUtil::GetPageFooter();
  if (!footer) return;
  const std::weak_ptr<UIHome> weak = WeakSelfOf(*this);
  ViewTasks().Start(
      [footer, weak](plat::CancellationToken scope, plat::CancellationToken page) -> plat::Task<> {
        auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
        plat::Task<> open = footer->OpenCenterAndBackButtonAsync(
            kiv::KivLocalize::CommonStr("Ok"),
            [weak] {
              if (auto home = weak.lock()) home->OnClickSwapZoneBackButton();
            },
            [weak] {
              if (auto home = weak.lock()) home->OnClickSwapZoneOkButton();
            },
            false, linked.Token());
        co_await open;
      },
      PageToken());
}

void UIHome::OnClickSwapZoneBackButton() {
  if (const auto deckView = SwapDeckViewOf(services_.deckService)) {
    deckView->SetEnableToucheCell(true);
    deckView->SetEnableToucheGesture(true);
  }
  ShowSwapZoneText("SelectZone");
  SetSwapZoneFooter();
}

void UIHome::OnClickSwapZoneOkButton() { StartPageTask(&UIHome::OnClickSwapZoneOkButtonImplAsync); }

plat::Task<> UIHome::OnClickSwapZoneOkButtonImplAsync(plat::CancellationToken token) {
  auto viewModel = services_.viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UIHome> weak = WeakSelfOf(*this);
  auto state = deckEdit_;
  if (!state) co_return;
  std::vector<HomeSwapPairs::Pair> pairs = state->pendingSwapPairs;
  HomeSwapPairs::MinimizePendingSwapPairs(pairs);
  state->pendingSwapPairs = pairs;
  if (!pairs.empty()) {
    plat::Task<> send = viewModel->SetDeckItemsAsync(viewModel->BuildSwapZoneDeckItemInputs(), token);
    co_await send;
    plat::Task<> reload = viewModel->ReloadDeckFromServerAndRefreshAsync(token);
    co_await reload;
    state->pendingSwapPairs.clear();
    auto self = weak.lock();
    if (!self) co_return;
    self->ViewTasks().Start([](plat::CancellationToken t) -> plat::Task<> {
      plat::Task<> note = kiv::KivUI::OpenNotificationAsync(kiv::KivLocalize::Str("HomeString", "ModifyDeck"), t);
      co_await note;
    });
  }
  auto self = weak.lock();
  if (!self) co_return;
  state->isInSwapZone = false;
  if (const auto deckView = SwapDeckViewOf(self->services_.deckService)) {
    deckView->SetEnableToucheCell(true);
    deckView->SetEnableToucheGesture(true);
  }
  if (const auto button = self->gameStartBtn.Get(*self)) button->set_interactable(viewModel->IsSetDeckTackle);
  self->ChangeState(UIHomeStateConst::Idle);
}

}  // namespace nerolu
