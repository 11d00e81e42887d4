// UIHome's swap zone: whole deck cells traded two at a time. The page keeps the pending
// swaps (an immediate undo cancels its swap), plays each swap on the two cells (their parts
// shrink, the edit cache and the deck cache trade, the parts grow back with the swapped
// contents), and on Ok sends the minimised deck in one setDeckItems, or nothing when the
// swaps cancel out; Cancel puts the displays, the edit cache and the deck cache back as they
// were on entry.

#include <array>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "framework/presentation/localize/KivLocalize.h"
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
#include "platform/async/Awaitables.h"
#include "platform/async/TaskScope.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/text/Text.h"

namespace nerolu {

// One object holds the swap zone's state from entry to Ok or Cancel. A tap selects a cell or
// completes a pair, the pair joins pendingSwapPairs, and the animation trades the caches while the
// two cells are shrunk. Cancel reads the two backups, while Ok reads the pairs to decide whether
// anything is sent. It is held by shared_ptr so that the animation and Ok coroutines can keep it
// beyond the page's own reference.
struct UIHome::DeckEditState {
  bool isInSwapZone = false;
  // True while a first cell is chosen and the next tap names its partner. The chosen position
  // itself is the view model's CurrentSelectDeckPosition.
  bool isSelectDeckCell = false;
  std::vector<HomeSwapPairs::Pair> pendingSwapPairs;
  // Both backups stay empty until the zone is first entered, and RestoreSwapZoneBackup does
  // nothing unless both are filled.
  std::optional<std::vector<FishingDeckCellViewModel::DisplaySnapshot>> backupSnapshots;
  std::optional<std::array<ModifyDeckCellSetInfo, UIHomeDeckEditCache::ModifyDeckCacheLength>> backupCache;
  // The localisation key of the prompt, not the translated text.
  std::string swapTextKey;
  // Set before the animation task starts and cleared only inside that task; while it is true a
  // further animated swap is refused.
  bool isSwapAnimationRunning = false;
};

namespace {

std::shared_ptr<FishingDeck> SwapDeckViewOf(const std::shared_ptr<FishingDeckService>& service) {
  return service ? service->GetFishingDeck() : nullptr;
}

// Finds the cell model by its position, not by its index, skipping null entries; null when no
// model has the position. RebuildDeckCellViewModelListFromCache can replace the list's contents,
// so a model found before it must be looked up again afterwards.
std::shared_ptr<FishingDeckCellViewModel> SwapCellModelOf(const std::shared_ptr<UIHomeMainViewModel>& viewModel,
                                                          DeckPosition position) {
  if (!viewModel || !viewModel->FishingDeckViewModel) return nullptr;
  for (const auto& c : viewModel->FishingDeckViewModel->DeckCellViewModelList)
    if (c && c->DeckPosition == position) return c;
  return nullptr;
}

/// Where a cell's parts stand before the swap: the tackle, bubble and spray grow back to it.
struct SwapCellLayout {
  glm::vec3 landScale{1.0f};
  glm::vec3 landPosition{0.0f};
  glm::vec3 tackleScale{1.0f};
  glm::vec3 tacklePosition{0.0f};
  glm::vec3 bubbleScale{1.0f};
  glm::vec3 bubblePosition{0.0f};
  glm::vec3 sprayScale{1.0f};
  glm::vec3 sprayPosition{0.0f};

  // The values are matched to the fields by order alone, and all of them are glm::vec3, so the
  // compiler would not notice two exchanged entries. Keep this list in step with the declarations.
  static SwapCellLayout Of(const FishingDeckCell& cell) {
    return {cell.LandLocalScale(),     cell.LandLocalPosition(),  cell.TackleLocalScale(), cell.TackleLocalPosition(),
            cell.BubbleLocalScale(),   cell.BubbleLocalPosition(), cell.SprayLocalScale(), cell.SprayLocalPosition()};
  }
  /// Puts the tackle, bubble and spray back at once, and the land at `land`.
  void PutBack(FishingDeckCell& cell, glm::vec3 land) const {
    // Only the land's scale is set here. Its position is left alone, so a land that has just been
    // initialised keeps the place it was given.
    cell.SetLandLocalScale(land);
    cell.SetTackleLocalScale(tackleScale);
    cell.SetTackleLocalPosition(tacklePosition);
    cell.SetBubbleLocalScale(bubbleScale);
    cell.SetBubbleLocalPosition(bubblePosition);
    cell.SetSprayLocalScale(sprayScale);
    cell.SetSprayLocalPosition(sprayPosition);
  }
};

/// The land, tackle, bubble and spray of `cell` tween to `land` and to the layout's parts.
void AddPartMoves(std::vector<plat::Task<>>& moves, FishingDeckCell& cell, glm::vec3 land, const SwapCellLayout& to,
                  plat::CancellationToken token) {
  // All four tweens share one duration, so a cell's parts arrive together.
  constexpr float duration = UIHome::SwapAnimConst::Duration;
  // The land only scales, and to the separate argument: landScale and landPosition of the target
  // layout are not read here. That lets the caller pair a new land's scale with the old layout of
  // the other parts.
  moves.push_back(cell.AnimateLandScaleAsync(land, duration, token));
  moves.push_back(cell.AnimateTackleScaleAndPositionAsync(to.tackleScale, to.tacklePosition, duration, token));
  moves.push_back(cell.AnimateBubbleScaleAndPositionAsync(to.bubbleScale, to.bubblePosition, duration, token));
  moves.push_back(cell.AnimateSprayScaleAndPositionAsync(to.sprayScale, to.sprayPosition, duration, token));
}

/// A layout with every part shrunk to nothing on the land's position.
SwapCellLayout ShrunkOnto(glm::vec3 landPosition) {
  // Tackle, bubble and spray share the land's position as well as the zero scale, so they seem to
  // be drawn into the land rather than vanish where they stand.
  const glm::vec3 zero = UIHome::SwapAnimConst::ZeroScale;
  return {zero, landPosition, zero, landPosition, zero, landPosition, zero, landPosition};
}

}  // namespace

// Creates the state on first use. The const queries test deckEdit_ themselves and answer false or
// empty, so asking about the zone never creates it.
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
  // The key is stored before the text is looked up, so SwapZoneTextKey reports the current prompt
  // even when the area or its text component is absent.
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
  // A second tap on the chosen cell changes nothing: the selection stands and the page still waits
  // for a target.
  if (first == position) return;
  SwapDeckCellDisplayWithAnimationAsync(first, position);
  // The pair is recorded in tap order: position 1 and then 3 gives (1, 3). Trading the same two
  // cells again straight away removes that entry instead of adding a second one.
  HomeSwapPairs::AddOrCancelPendingSwapPair(zone.pendingSwapPairs, first.Value, position.Value);
  ShowSwapZoneText("SelectZone");
  zone.isSelectDeckCell = false;
}

bool UIHome::IsSwapAnimationRunning() const noexcept { return deckEdit_ && deckEdit_->isSwapAnimationRunning; }

// --- the swap on the cells ---------------------------------------------------------------------

void UIHome::SwapDeckCellDisplay(DeckPosition posA, DeckPosition posB) {
  const auto& viewModel = services_.viewModel;
  // The deck cache trades too, so that Ok sends the deck shown.
  if (!viewModel || !viewModel->SwapDeckCellDisplayContents(posA, posB)) return;
  const auto deckView = SwapDeckViewOf(services_.deckService);
  if (!deckView) return;
  for (const DeckPosition p : {posA, posB}) {
    const auto cell = deckView->GetCell(p);
    const auto model = SwapCellModelOf(viewModel, p);
    if (!cell || !model) continue;
    ViewTasks().Start(
        [cell, model](plat::CancellationToken scope, plat::CancellationToken page) -> plat::Task<> {
          // The linked source cancels the load when either the view's scope or the page ends. It
          // is a local of the coroutine, so it lives until the awaited load has finished.
          auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
          plat::Task<> init = cell->InitializeAsync(model, linked.Token(), true, false);
          co_await init;
        },
        PageToken());
  }
  deckView->UnSelectCell(false);
}

void UIHome::SwapDeckCellDisplayWithAnimationAsync(DeckPosition posA, DeckPosition posB) {
  // The task takes its own reference to the state, so it can clear the running flag even if the
  // page has gone by then.
  auto state = deckEdit_;
  // A disposed task scope is ruled out before the flag is set, because only the started task
  // clears the flag.
  if (!state || state->isSwapAnimationRunning || ViewTasks().IsDisposed()) return;
  state->isSwapAnimationRunning = true;
  const std::weak_ptr<FishingDeck> deck = SwapDeckViewOf(services_.deckService);
  // Touches stay off for the whole animation, so no tap can choose a cell whose contents are
  // halfway through a trade.
  if (const auto d = deck.lock()) d->SetEnableToucheCell(false);
  const std::weak_ptr<UIHome> weak = WeakSelfOf(*this);
  ViewTasks().Start(
      [weak, state, deck, posA, posB](plat::CancellationToken scope, plat::CancellationToken page) -> plat::Task<> {
        // The exception, cancellation included, is kept until the flag and the touches are
        // restored, and then thrown on so that the task still ends as failed or cancelled.
        std::exception_ptr failure;
        try {
          auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
          // This strong reference lasts through the co_await, so the member coroutine's `this`
          // stays valid until it finishes.
          if (const auto home = weak.lock()) {
            plat::Task<> swap = home->SwapDeckCellDisplayWithAnimationCoreAsync(posA, posB, linked.Token());
            co_await swap;
          }
        } catch (...) {
          failure = std::current_exception();
        }
        // However the animation ended, the next swap and the cells' touches are free again.
        state->isSwapAnimationRunning = false;
        if (const auto d = deck.lock()) d->SetEnableToucheCell(true);
        if (failure) std::rethrow_exception(failure);
      },
      PageToken());
}

// Runs in a fixed order: record the layouts, shrink both cells, trade the data, initialise both
// views with the other's contents, then grow. The trade sits between the two tweens so that the
// change of pictures happens while nothing is visible.
plat::Task<> UIHome::SwapDeckCellDisplayWithAnimationCoreAsync(DeckPosition posA, DeckPosition posB,
                                                               plat::CancellationToken token) {
  // A copy of the pointer rather than a reference, since it is used again after several co_awaits.
  const auto viewModel = services_.viewModel;
  if (!viewModel || !viewModel->FishingDeckViewModel) co_return;
  const std::weak_ptr<UIHome> weak = WeakSelfOf(*this);
  const auto deckView = SwapDeckViewOf(services_.deckService);
  const auto cellA = deckView ? deckView->GetCell(posA) : nullptr;
  const auto cellB = deckView ? deckView->GetCell(posB) : nullptr;
  // Without both views and both models there is nothing to animate, but the trade itself must
  // still take place.
  if (!cellA || !cellB || !SwapCellModelOf(viewModel, posA) || !SwapCellModelOf(viewModel, posB)) {
    SwapDeckCellDisplay(posA, posB);
    co_return;
  }
  // Measured before the first tween, since afterwards the scales are zero and the parts have
  // moved. A layout belongs to the place, not to the contents: cell A grows back into layoutA
  // although it then shows what B held.
  const SwapCellLayout layoutA = SwapCellLayout::Of(*cellA);
  const SwapCellLayout layoutB = SwapCellLayout::Of(*cellB);
  cellA->HideZavoShadow();
  cellB->HideZavoShadow();
  {
    std::vector<plat::Task<>> shrink;
    AddPartMoves(shrink, *cellA, SwapAnimConst::ZeroScale, ShrunkOnto(layoutA.landPosition), token);
    AddPartMoves(shrink, *cellB, SwapAnimConst::ZeroScale, ShrunkOnto(layoutB.landPosition), token);
    plat::Task<> all = plat::WhenAll(std::move(shrink));
    co_await all;
  }
  if (!weak.lock()) co_return;
  // The deck cache trades first because the model list is then rebuilt from it; rebuilding earlier
  // would bring back the old contents.
  viewModel->ApplyTemporarySwapToDeckCache(posA, posB);
  viewModel->RebuildDeckCellViewModelListFromCache(false);
  // Looked up again, because the rebuild may have replaced the models checked at the start.
  const auto modelA = SwapCellModelOf(viewModel, posA);
  const auto modelB = SwapCellModelOf(viewModel, posB);
  if (!modelA || !modelB) {
    // The rebuilt list lost a cell: nothing is left to trade, and the parts must not stay
    // shrunk, so both cells stand in their layout again.
    layoutA.PutBack(*cellA, layoutA.landScale);
    layoutB.PutBack(*cellB, layoutB.landScale);
    cellA->ApplyZavoShadowForCurrentLand();
    cellB->ApplyZavoShadowForCurrentLand();
    co_return;
  }
  viewModel->SwapModifyCacheSlots(posA, posB);
  {
    std::vector<plat::Task<>> inits;
    inits.push_back(cellA->InitializeAsync(modelA, token, true, true));
    inits.push_back(cellB->InitializeAsync(modelB, token, true, true));
    plat::Task<> all = plat::WhenAll(std::move(inits));
    co_await all;
  }
  if (!weak.lock()) co_return;
  // The new lands bring their own scale; everything starts from nothing on the own land.
  // A land whose picture did not load set no scale and would stay shrunk for good: it
  // grows back to the scale it had before the swap.
  auto grownLandScale = [](const FishingDeckCell& cell, const SwapCellLayout& before) {
    // Example: a land that stood at 0.8 and still reads 0 in x and y after its load grows back to
    // 0.8, while one that the load set to 1.2 grows to 1.2.
    const glm::vec3 now = cell.LandLocalScale();
    return now.x == 0.0f && now.y == 0.0f ? before.landScale : now;
  };
  // The scales and land positions must be read before PutBack below, which sets both lands to zero
  // scale and would erase the values the new lands brought.
  const glm::vec3 landScaleA = grownLandScale(*cellA, layoutA);
  const glm::vec3 landScaleB = grownLandScale(*cellB, layoutB);
  const SwapCellLayout shrunkA = ShrunkOnto(cellA->LandLocalPosition());
  const SwapCellLayout shrunkB = ShrunkOnto(cellB->LandLocalPosition());
  shrunkA.PutBack(*cellA, SwapAnimConst::ZeroScale);
  shrunkB.PutBack(*cellB, SwapAnimConst::ZeroScale);
  cellA->ForceClearSelectionBlinkState();
  cellB->ForceClearSelectionBlinkState();
  {
    std::vector<plat::Task<>> grow;
    // The land grows to its new scale, while tackle, bubble and spray return to the scale and
    // position this cell had before the swap.
    AddPartMoves(grow, *cellA, landScaleA, layoutA, token);
    AddPartMoves(grow, *cellB, landScaleB, layoutB, token);
    plat::Task<> all = plat::WhenAll(std::move(grow));
    co_await all;
  }
  if (!weak.lock()) co_return;
  co_await plat::NextFrame(plat::PlayerLoopTiming::PostLateUpdate, token);
  if (!weak.lock()) co_return;
  for (const auto& cell : {cellA, cellB}) {
    cell->ApplyZavoShadowForCurrentLand();
    cell->UpdateToucheEventTrigger(false);
  }
  if (deckView) deckView->UnSelectCell(false);
}

// Drops the first choice, so the next tap picks a first cell again. Pairs already recorded are
// kept.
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

// Restores the data first and the views last, since each view is initialised from its model and
// would otherwise show the swapped contents. With no complete backup it changes nothing.
void UIHome::RestoreSwapZoneBackup() {
  const auto& viewModel = services_.viewModel;
  auto& zone = DeckEdit();
  if (!viewModel || !zone.backupSnapshots || !zone.backupCache) return;
  viewModel->RestoreDeckCacheFromBackup();
  if (const auto& deck = viewModel->FishingDeckViewModel) {
    for (const auto& cell : deck->DeckCellViewModelList) {
      if (!cell) continue;
      // Snapshots are matched by deck position, not by index, because swaps rebuild the model list
      // in between. A model whose position has no snapshot keeps its display.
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
  // Every cell is drawn again, not just the swapped ones, so there is no need to work out from the
  // pairs which cells changed.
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
  // A cell already chosen in CenterDeckModify counts as the first tap, so the next tap on another
  // cell completes a swap. Coming from any other state, or with an invalid position, the zone
  // starts with no selection.
  zone.isSelectDeckCell = machine.PrevStateId() == UIHomeStateConst::CenterDeckModify &&
                          viewModel->CurrentSelectDeckPosition.Value != DeckPosition::InvalidValue;
  zone.isInSwapZone = true;
  // Pairs from an earlier visit are dropped before the new backup is taken, so the pairs and the
  // backup describe the same starting deck.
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
    // The deck's move and the page animation run together, and the deck's gestures are enabled
    // only after both have ended.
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
  // The footer's callbacks hold the page weakly, so an open footer does not keep it alive, and a
  // press after the page has gone does nothing.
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
  // The flag drops before the restore and the state change, so IsInSwapZone already answers false
  // while they run.
  DeckEdit().isInSwapZone = false;
  RestoreSwapZoneBackup();
  ChangeState(UIHomeStateConst::CenterDeckIdle, {}, true, false, true);
}

// Apply sends nothing yet. It drops any half-made selection, locks the deck and replaces the
// footer with Ok and Back, so the order cannot change while the player confirms.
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

// Undoes the lock from Apply and returns to picking cells. The pending pairs and the backup are
// untouched, so Cancel still leads back to the deck as it was on entry.
void UIHome::OnClickSwapZoneBackButton() {
  if (const auto deckView = SwapDeckViewOf(services_.deckService)) {
    deckView->SetEnableToucheCell(true);
    deckView->SetEnableToucheGesture(true);
  }
  ShowSwapZoneText("SelectZone");
  SetSwapZoneFooter();
}

void UIHome::OnClickSwapZoneOkButton() { StartPageTask(&UIHome::OnClickSwapZoneOkButtonImplAsync); }

// Sends, reloads and then leaves the zone. If the send or the reload throws, the lines after it do
// not run: the pairs stay and the state does not change.
plat::Task<> UIHome::OnClickSwapZoneOkButtonImplAsync(plat::CancellationToken token) {
  auto viewModel = services_.viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UIHome> weak = WeakSelfOf(*this);
  auto state = deckEdit_;
  if (!state) co_return;
  std::vector<HomeSwapPairs::Pair> pairs = state->pendingSwapPairs;
  // Example: the swaps 1-2, 3-4, 1-2, 3-4 leave every cell where it began although none undoes the
  // one just before it. Such a list ends up empty here, and the request is skipped.
  HomeSwapPairs::MinimizePendingSwapPairs(pairs);
  state->pendingSwapPairs = pairs;
  if (!pairs.empty()) {
    // The pairs only decide whether to send. The inputs are built from the view model, whose
    // caches were traded as each swap played.
    plat::Task<> send = viewModel->SetDeckItemsAsync(viewModel->BuildSwapZoneDeckItemInputs(), token);
    co_await send;
    // The reload must follow the send, so that the page shows the deck as the server now holds it.
    plat::Task<> reload = viewModel->ReloadDeckFromServerAndRefreshAsync(token);
    co_await reload;
    state->pendingSwapPairs.clear();
    auto self = weak.lock();
    if (!self) co_return;
    // Started without the page token and not awaited, unlike the footer and cell tasks, so leaving
    // the zone does not wait for the notification.
    self->ViewTasks().Start([](plat::CancellationToken t) -> plat::Task<> {
      plat::Task<> note = kiv::KivUI::OpenNotificationAsync(kiv::KivLocalize::Str("HomeString", "ModifyDeck"), t);
      co_await note;
    });
  }
  // Reached with or without a request: an empty list still closes the zone, frees the touches and
  // goes to Idle.
  auto self = weak.lock();
  if (!self) co_return;
  state->isInSwapZone = false;
  if (const auto deckView = SwapDeckViewOf(self->services_.deckService)) {
    deckView->SetEnableToucheCell(true);
    deckView->SetEnableToucheGesture(true);
  }
  // Set after any reload, so the start button follows the deck that is now in place.
  if (const auto button = self->gameStartBtn.Get(*self)) button->set_interactable(viewModel->IsSetDeckTackle);
  self->ChangeState(UIHomeStateConst::Idle);
}

}  // namespace nerolu
