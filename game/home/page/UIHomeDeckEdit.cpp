// UIHome's deck editor states: the deck centred (CenterDeckIdle), one cell edited
// (CenterDeckModify), the add-cell confirmation (ConfirmAddDeckCell, stacked over the modify
// state) and the purchase of the cell (AddDeckCell); the deck view's move, select and
// add-cell actions that lead into them, and the modify state's footer with its confirm and
// back handlers. Every loading overlay a state opens is closed on every way out.

#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/deck/cell/FishingDeckCell.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/deck/view/FishingDeck.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/home/page/UIHome.h"
#include "game/home/parts/UIFishingDeckCellSetInfo.h"
#include "game/home/parts/UIHomeTickerAreas.h"
#include "game/home/preview/HomeSkillEffectPreview.h"
#include "game/home/state/UIHomeStateConst.h"
#include "game/home/viewmodel/UIHomeMainViewModel.h"
#include "game/protocol/DeckRecords.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/card/item/UIItemDetailInfo.h"
#include "game/ui/card/land/UILandDetailInfo.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/parts/home/UIFishingDeckCellSetInfoViewModel.h"
#include "platform/async/Awaitables.h"
#include "platform/async/TaskScope.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/control/Button.h"

namespace nerolu {
namespace {

/// Opens the loading overlay and closes it when the scope ends, failures and cancellation
/// included.
class HomeLoadingScope {
 public:
  // Held as a local of a coroutine, the scope lives in the coroutine frame, so the overlay stays
  // up across each co_await that follows its declaration and goes down at co_return or when an
  // exception leaves the body.
  HomeLoadingScope() { kiv::KivUI::OpenLoading(); }
  ~HomeLoadingScope() { kiv::KivUI::CloseLoading(); }
  // A copy would run the closing destructor a second time for an overlay that was opened once.
  HomeLoadingScope(const HomeLoadingScope&) = delete;
  HomeLoadingScope& operator=(const HomeLoadingScope&) = delete;
};

// A null service gives a null view, so callers need just one test, on the view.
std::shared_ptr<FishingDeck> DeckViewOf(const std::shared_ptr<FishingDeckService>& service) {
  return service ? service->GetFishingDeck() : nullptr;
}

// Text that yields no parsed value counts as 0, so the panel's value fields always receive a
// number.
float SummaryValue(const std::optional<std::string>& text) {
  return HomeSkillEffectPreview::ParseSkillValue(text).value_or(0.0f);
}

}  // namespace

// The keys are plain strings: renaming a method does not change its key, and the two have to be
// kept in step by hand. CenterDeckModify is the one state in this table that also registers an end
// function.
void UIHome::RegisterDeckEditStateFunctions(kiv::FunctionStateTable<UIHome>& table) {
  table.Add("State_CenterDeckIdle", &UIHome::State_CenterDeckIdle);
  table.Add("State_CenterDeckModify", &UIHome::State_CenterDeckModify);
  table.Add("State_End_CenterDeckModify", &UIHome::State_End_CenterDeckModify);
  table.Add("State_ConfirmAddDeckCell", &UIHome::State_ConfirmAddDeckCell);
  table.Add("State_AddDeckCell", &UIHome::State_AddDeckCell);
  table.Add("State_SwapZone", &UIHome::State_SwapZone);
}

// Each callback holds the page weakly and locks it when called. The view model that stores the
// callbacks therefore does not keep the page alive, and a call that arrives after the page is gone
// does nothing.
void UIHome::BindDeckEditActions() {
  const auto& viewModel = services_.viewModel;
  if (!viewModel || !viewModel->FishingDeckViewModel) return;
  const std::weak_ptr<UIHome> weak = WeakSelfOf(*this);
  auto& deck = *viewModel->FishingDeckViewModel;
  deck.OnMoveAction = [weak](FishingDeckMoveState state) {
    if (auto page = weak.lock()) page->OnMoveDeck(state);
  };
  deck.OnSelectDeckCellAction = [weak](DeckPosition position, bool isLongTap) {
    if (auto page = weak.lock()) page->OnSelectDeckCell(position, isLongTap);
  };
  deck.OnUnSelectDeckCellAction = [weak](bool isOtherCellSelect, DeckPosition position) {
    if (auto page = weak.lock()) page->OnUnSelectDeckCell(isOtherCellSelect, position);
  };
  deck.OnAddDeckCellAction = [weak](DeckPosition position) {
    if (auto page = weak.lock()) page->OnClickAddDeckCell(position);
  };
  // The set-info panel's slots open the pickers; its remove buttons take the tackle or item off.
  if (const auto& info = viewModel->DeckCellSetInfoViewModel) {
    // The slot's card is ignored because the pickers work on the cell stored in
    // CurrentSelectDeckPosition. A completed task goes back at once, since the picker runs as a
    // page task of its own and the click does not wait for it.
    info->OnClickTackleDetailAction = [weak](std::shared_ptr<UITackleDetailInfo>) {
      if (auto page = weak.lock()) page->OnClickSetDeckTackle();
      return plat::Task<>::CompletedTask();
    };
    info->OnClickLandDetailAction = [weak](std::shared_ptr<UILandDetailInfo>) {
      if (auto page = weak.lock()) page->OnClickSetDeckLand();
      return plat::Task<>::CompletedTask();
    };
    info->OnClickItemDetailAction = [weak](std::shared_ptr<UIItemDetailInfo>) {
      if (auto page = weak.lock()) page->OnClickSetDeckItem();
      return plat::Task<>::CompletedTask();
    };
    // The remove handlers do pass the card on: DeSelectTackleAsync and DeSelectItemAsync take from
    // it the id whose mark must go.
    info->OnClickTackleDeSelectAction = [weak](std::shared_ptr<UITackleDetailInfo> card) {
      if (auto page = weak.lock()) page->OnClickSetDeckDeSelectTackle(std::move(card));
      return plat::Task<>::CompletedTask();
    };
    info->OnClickItemDeSelectAction = [weak](std::shared_ptr<UIItemDetailInfo> card) {
      if (auto page = weak.lock()) page->OnClickSetDeckDeSelectItem(std::move(card));
      return plat::Task<>::CompletedTask();
    };
  }
}

// Without a state machine the push is dropped silently.
void UIHome::PushState(std::int64_t stateId, std::any parameter) {
  if (stateMachine_) stateMachine_->PushStateStack(stateId, std::move(parameter));
}

void UIHome::AllPopState() {
  if (stateMachine_) stateMachine_->AllPopStackState();
}

// --- the deck view's actions -------------------------------------------------------------------

void UIHome::OnMoveDeck(FishingDeckMoveState moveState) {
  // Default leads to Idle from whatever state the page is in, while Center counts only from Idle.
  // Without that check, a Center report arriving during CenterDeckModify would throw the user out
  // of the cell being edited.
  if (moveState == FishingDeckMoveState::Default)
    ChangeState(UIHomeStateConst::Idle);
  else if (moveState == FishingDeckMoveState::Center && CheckState(UIHomeStateConst::Idle))
    ChangeState(UIHomeStateConst::CenterDeckIdle);
}

void UIHome::OnClickAddDeckCell(DeckPosition) {
  if (!stateMachine_) return;
  // The confirmation can be the current state with an empty stack, or an entry in the stack, so
  // both places are checked. On a double tap the first call pushes the state, and the second finds
  // it and returns instead of stacking a second dialog.
  if (stateMachine_->StateStack().empty() && CheckState(UIHomeStateConst::ConfirmAddDeckCell)) return;
  for (const auto& stacked : stateMachine_->StateStack())
    if (stacked.StateId == UIHomeStateConst::ConfirmAddDeckCell) return;
  PushState(UIHomeStateConst::ConfirmAddDeckCell);
}

// Back drops the cached edits before it leaves, and goes one step out to CenterDeckIdle. Confirm
// saves the cache instead and goes on to Idle.
void UIHome::OnClickModifyDeckBackButton() {
  if (const auto& viewModel = services_.viewModel) viewModel->ClearModifyDeckCache();
  ChangeState(UIHomeStateConst::CenterDeckIdle);
}

void UIHome::SetCenterDeckModifyFooter() {
  const auto footer = UIUtil::GetPageFooter();
  if (!footer) return;
  const std::weak_ptr<UIHome> weak = WeakSelfOf(*this);
  // The footer opens in a task of its own, so State_CenterDeckModify can go on to its animations
  // without waiting for it.
  ViewTasks().Start(
      [footer, weak](plat::CancellationToken scope, plat::CancellationToken page) -> plat::Task<> {
        // Linking the tokens cancels the opening when either the view's task scope or the page
        // ends. The source is a local of the coroutine, so it outlives the await that uses its
        // token.
        auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
        // The order of the two callbacks matters: the first discards the edits and the second
        // saves them.
        plat::Task<> open = footer->OpenCenterAndBackButtonAsync(
            kiv::KivLocalize::CommonStr("Confirm"),
            [weak] {
              if (auto home = weak.lock()) home->OnClickModifyDeckBackButton();
            },
            [weak] {
              if (auto home = weak.lock()) home->OnClickModifyDeckConfirmButton();
            },
            false, linked.Token());
        co_await open;
      },
      PageToken());
}

void UIHome::OnClickModifyDeckConfirmButton() { StartPageTask(&UIHome::OnClickModifyDeckConfirmButtonImplAsync); }

plat::Task<> UIHome::OnClickModifyDeckConfirmButtonImplAsync(plat::CancellationToken token) {
  auto viewModel = services_.viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UIHome> weak = WeakSelfOf(*this);
  // The position is copied before the save starts, because a tap on another cell can overwrite
  // CurrentSelectDeckPosition while the save is awaited.
  const DeckPosition position = viewModel->CurrentSelectDeckPosition;
  const auto deckView = DeckViewOf(services_.deckService);
  // Held weakly, so a pending save does not keep a cell view alive; the view is touched afterwards
  // only if it still exists.
  const std::weak_ptr<FishingDeckCell> cell = deckView ? deckView->GetCell(position) : nullptr;
  // If the save throws, nothing below runs: no notification appears and the page stays in the
  // editor instead of changing to Idle.
  plat::Task<> save = viewModel->SaveModifyDeckCacheAsync(position, token);
  co_await save;
  // The page may have gone during the await, so it is locked again before its members are used.
  // The view model is a shared copy and survives on its own.
  auto self = weak.lock();
  if (!self) co_return;
  if (const auto shown = cell.lock()) {
    shown->ActiveBubble(false);
    shown->ActiveTackle(true);
  }
  // The notification runs in the view's task scope, so the change to Idle does not wait for it to
  // finish.
  self->ViewTasks().Start([](plat::CancellationToken t) -> plat::Task<> {
    plat::Task<> note = kiv::KivUI::OpenNotificationAsync(kiv::KivLocalize::Str("HomeString", "ModifyDeck"), t);
    co_await note;
  });
  // Read after the save, so the start button reflects the deck as it now stands.
  if (const auto button = self->gameStartBtn.Get(*self)) button->set_interactable(viewModel->IsSetDeckTackle);
  self->ChangeState(UIHomeStateConst::Idle);
}

// --- CenterDeckIdle -------------------------------------------------------------------------------

plat::Task<> UIHome::State_CenterDeckIdle(Machine&, std::any, plat::CancellationToken token) {
  // Copied, not bound by reference, so that the view model stays alive across the awaits even if
  // the page is destroyed.
  auto viewModel = services_.viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UIHome> weak = WeakSelfOf(*this);
  SetTopButtonsActive(false, false);
  for (const auto* link : {&infoBtnObj, &autoZavoArea, &quickZavoLogo, &turboZavoLogo, &warningArea, &historyBtnObj,
                           &swapTextArea, &campaignBannerArea})
    SetShown(*link, false);
  // The object switched off is the image's parent, which takes the image with it.
  if (const auto image = whaleImage.Get(*this))
    if (auto* button = image->gameObject().parent()) button->SetActive(false);

  viewModel->IsAddDeckCellEnable = co_await viewModel->CheckAddDeckCellEnableAsync(token);
  auto self = weak.lock();
  if (!self) co_return;
  // Swapping needs two cells: with a maximum of 1 the button stays hidden, with 2 it appears.
  self->SetShown(self->swapZoneBtnObj, viewModel->CurrentMaxDeckCellNum > 1);
  const auto deckView = DeckViewOf(self->services_.deckService);
  if (deckView) deckView->UnSelectCell(false);
  const auto footer = UIUtil::GetPageFooter();
  if (footer) {
    // The display mode and the back action are set before InitializeAsync and OpenAsync, so they
    // are in place by the time the footer opens.
    if (const auto& model = footer->CurrentViewModel()) {
      model->DisplayMode = UIPageFooterDisplayMode::ShowBackButton;
      model->IsAutoClearCallback = true;
      model->OnBackButtonAction = [weak] {
        if (auto home = weak.lock()) home->ChangeState(UIHomeStateConst::Idle);
      };
    }
    plat::Task<> init = footer->InitializeAsync(token);
    co_await init;
    self = weak.lock();
    if (!self) co_return;
  }
  {
    // The moves play together and the state waits for all of them. Missing parts are left out of
    // the list: with a deck view and a footer there are three tasks, with neither just the page's
    // own animation.
    std::vector<plat::Task<>> moves;
    if (deckView) moves.push_back(deckView->PlayPositionAnimation(FishingDeckMoveState::Center, token));
    moves.push_back(self->PlayUIAnimationAsync("HomeDeckDown", token));
    if (footer) moves.push_back(footer->OpenAsync(token));
    plat::Task<> all = plat::WhenAll(std::move(moves));
    co_await all;
  }
  if (!weak.lock()) co_return;
  // Touch gestures come on last, once the deck has reached the centre; enabled earlier, a drag
  // could meet the running position animation.
  if (deckView) deckView->SetEnableToucheGesture(true);
}

// --- CenterDeckModify ---------------------------------------------------------------------------------

void UIHome::OnSelectDeckCell(DeckPosition position, bool isLongTap) {
  (void)isLongTap;
  // Swap mode takes the tap before the edited position is written, so choosing cells to swap
  // leaves CurrentSelectDeckPosition alone.
  if (IsInSwapZone()) {
    OnSelectDeckCellInSwapZone(position);
    return;
  }
  // Stored before the state change, because State_CenterDeckModify reads the position from the
  // view model and gets no parameter.
  if (const auto& viewModel = services_.viewModel) viewModel->CurrentSelectDeckPosition = position;
  ChangeState(UIHomeStateConst::CenterDeckModify, {}, true, false, true);
}

void UIHome::OnUnSelectDeckCell(bool isOtherCellSelect, DeckPosition) {
  // When another cell takes over the selection, nothing is reset here; OnSelectDeckCell stores the
  // new position, and a reset to invalid or a change to CenterDeckIdle would work against it.
  if (isOtherCellSelect) return;
  // The position becomes invalid in swap mode too, since this comes before the swap check.
  if (const auto& viewModel = services_.viewModel) viewModel->CurrentSelectDeckPosition = DeckPosition(DeckPosition::InvalidValue);
  if (IsInSwapZone()) {
    OnUnSelectDeckCellInSwapZone();
    return;
  }
  ChangeState(UIHomeStateConst::CenterDeckIdle);
}

plat::Task<> UIHome::State_CenterDeckModify(Machine&, std::any, plat::CancellationToken token) {
  auto viewModel = services_.viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UIHome> weak = WeakSelfOf(*this);
  if (const auto news = newsArea.Get(*this)) news->gameObject().SetActive(false);
  if (const auto chat = chatArea.Get(*this)) chat->gameObject().SetActive(false);
  SetTopButtonsActive(false, false);
  // Unlike the list in State_CenterDeckIdle, this one leaves out warningArea, whose visibility
  // depends on the cell's land and is decided after the refresh.
  for (const auto* link :
       {&infoBtnObj, &autoZavoArea, &quickZavoLogo, &turboZavoLogo, &historyBtnObj, &swapTextArea, &campaignBannerArea})
    SetShown(*link, false);
  if (const auto image = whaleImage.Get(*this))
    if (auto* button = image->gameObject().parent()) button->SetActive(false);

  // From here to the end of the state the overlay covers the refresh, the filling of the panel and
  // the animations.
  HomeLoadingScope loading;
  // The refresh comes before the position and the deck cache are read, so the panel is not filled
  // from data that the refresh then replaces.
  plat::Task<> refresh = viewModel->RefreshDeckFromServerIfStaleAsync(token);
  co_await refresh;
  auto self = weak.lock();
  if (!self) co_return;
  // Read once and used for the rest of the state, so the warning, the three cards and the skill
  // values all belong to the same cell.
  const DeckPosition position = viewModel->CurrentSelectDeckPosition;
  {
    const auto land = viewModel->GetLandDetailInfoFromDeckApiCache(position);
    // The warning needs a land in the cell, an image view model on it and the exclamation flag; if
    // one of them is missing, the area is hidden.
    self->SetShown(self->warningArea,
                   land && land->LandImageViewModel && land->LandImageViewModel->IsExclamationEnabled);
  }
  const auto deckView = DeckViewOf(self->services_.deckService);
  if (deckView) deckView->SetEnableToucheGestureFlickSwipe(false);
  const auto panel = self->deckCellSetInfo.Get(*self);
  // Whatever the previously edited cell left behind goes first: the open picker, the panel's
  // highlighted slot and the edits that were not confirmed.
  self->HideListArea();
  if (panel) panel->UnSelect();
  viewModel->ClearModifyDeckCache();
  const auto footer = UIUtil::GetPageFooter();
  // Nothing has been changed yet, so Confirm starts disabled; EnableConfirmButton turns it on once
  // a card is placed or removed.
  if (footer) footer->SetInteractiveCenterButton(false);

  // Has to finish before the panel's display mode is chosen from IsHaveItem further down.
  plat::Task<> items = viewModel->CheckAndSetIsHaveItemAsync(token);
  co_await items;
  viewModel->IsAddDeckCellEnable = co_await viewModel->CheckAddDeckCellEnableAsync(token);
  self = weak.lock();
  if (!self) co_return;
  if (deckView) {
    // The add cell takes the place after the last one. With a maximum of 3 it shows at position 4
    // and the deck is scaled for 4 cells; when adding is not possible it is removed and the scale
    // is for 3.
    if (viewModel->IsAddDeckCellEnable) {
      deckView->DisplayAddCell(DeckPosition(viewModel->CurrentMaxDeckCellNum + 1));
      deckView->ChangeDeckScaleCellNum(viewModel->CurrentMaxDeckCellNum + 1);
    } else {
      deckView->UnDisplayAddCell();
      deckView->ChangeDeckScaleCellNum(viewModel->CurrentMaxDeckCellNum);
    }
  }
  if (const auto& info = viewModel->DeckCellSetInfoViewModel) {
    info->IsEnableTabSwitch = true;
    info->DeckPosition = position;
    info->TackleDetailInfoViewModel = viewModel->GetTackleDetailInfoFromDeckApiCache(position);
    info->LandDetailInfoViewModel = viewModel->GetLandDetailInfoFromDeckApiCache(position);
    info->ItemDetailInfoViewModel = viewModel->GetItemDetailInfoFromDeckApiCache(position);
    info->DisplayMode = viewModel->IsHaveItem ? UIFishingDeckCellSetInfoDisplayMode::ShowItemDetailInfo
                                              : UIFishingDeckCellSetInfoDisplayMode::HideItemDetailInfo;
    if (const auto& tackle = info->TackleDetailInfoViewModel) {
      tackle->IsUpgradingLevel = false;
      tackle->IsShowMintCoolTime = false;
    }
  }
  // The cache was cleared above and starts again from the server's deck, so later picks are
  // applied on top of the saved state.
  viewModel->InitializeModifyDeckCacheFromDeckApi();
  if (const auto& info = viewModel->DeckCellSetInfoViewModel) {
    // Without a valid tackle the summary is null and all six values become 0, even if the cell
    // holds a land or an item.
    const auto summary =
        viewModel->GetEffectiveTackleIdForCurrentDeckCell().IsValid() ? viewModel->GetDeckSkillEffectSummaryFromDeckApiCache(position) : nullptr;
    info->BonusValue = summary ? SummaryValue(summary->bonus) : 0.0f;
    info->AutoRepairValue = summary ? SummaryValue(summary->autoRepair) : 0.0f;
    info->ShieldValue = summary ? SummaryValue(summary->shield) : 0.0f;
    info->ReelValue = summary ? SummaryValue(summary->reelBoost) : 0.0f;
    info->LureValue = summary ? SummaryValue(summary->lureBoost) : 0.0f;
    info->RevivalValue = summary ? SummaryValue(summary->revival) : 0.0f;
    // Raised once after the fields are written, so observers do not see a half-filled panel.
    info->SetChanged();
  }
  self->SetCenterDeckModifyFooter();
  {
    std::vector<plat::Task<>> moves;
    if (deckView) moves.push_back(deckView->PlayPositionAnimation(FishingDeckMoveState::Center, token));
    moves.push_back(self->PlayUIAnimationAsync("HomeDeckDown", token));
    plat::Task<> all = plat::WhenAll(std::move(moves));
    co_await all;
  }
  self = weak.lock();
  if (!self) co_return;
  {
    const auto frame = self->CommonListFrame();
    // A picker hides the swap button when it opens, and one may have opened during the animation.
    // With a maximum of 2 the button returns if no list is visible and stays hidden if one is.
    const bool listShown = frame && frame->gameObject().activeInHierarchy();
    self->SetShown(self->swapZoneBtnObj, !listShown && viewModel->CurrentMaxDeckCellNum > 1);
  }
  // Repeated because SetCenterDeckModifyFooter has reopened the footer since the first call.
  if (footer) footer->SetInteractiveCenterButton(false);
}

void UIHome::State_End_CenterDeckModify(Machine&, const kiv::NextStateData* next) {
  // Moving from one edited cell to another skips the cleanup: the next entry sets the add cell and
  // the scale itself, and removing them in between would make the deck shrink and grow again. A
  // null next state does get the cleanup.
  if (next && next->StateId == UIHomeStateConst::CenterDeckModify) return;
  const auto& viewModel = services_.viewModel;
  if (const auto frame = CommonListFrame()) frame->SetCurrentSelectInfo(nullptr);
  if (const auto deckView = DeckViewOf(services_.deckService)) {
    deckView->UnDisplayAddCell();
    deckView->ChangeDeckScaleCellNum(viewModel ? viewModel->CurrentMaxDeckCellNum : 0);
  }
}

// --- adding a cell -------------------------------------------------------------------------------------

plat::Task<> UIHome::State_ConfirmAddDeckCell(Machine&, std::any, plat::CancellationToken token) {
  auto viewModel = services_.viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UIHome> weak = WeakSelfOf(*this);
  // Copied before the first await, because the page that owns the replaceable opener may be gone
  // when the await returns.
  auto open = OpenAddNewZoneDialog;
  viewModel->IsAddDeckCellEnable = co_await viewModel->CheckAddDeckCellEnableAsync(token);
  viewModel->FillAddNewZoneDialogViewModel();
  plat::Task<std::int64_t> dialog = open ? open(token) : UIUtil::OpenAddNewZoneDialogAsync(token);
  const std::int64_t result = co_await dialog;
  // The dialog reports the hash of the chosen button's name. A result other than these two changes
  // nothing.
  if (result == kiv::Kiv::H("Decision")) {
    viewModel->IsAddDeckCellEnable = co_await viewModel->CheckAddDeckCellEnableAsync(token);
    if (auto self = weak.lock()) self->PushState(UIHomeStateConst::AddDeckCell);
  } else if (result == kiv::Kiv::H("Cancel")) {
    HomeLoadingScope loading;
    // The overlay covers a short pause before the whole state stack is popped, and closes when
    // this branch ends.
    co_await plat::Delay(0.1, plat::DelayType::DeltaTime, plat::PlayerLoopTiming::Update, token);
    if (auto self = weak.lock()) self->AllPopState();
  }
}

plat::Task<> UIHome::State_AddDeckCell(Machine&, std::any, plat::CancellationToken token) {
  auto viewModel = services_.viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UIHome> weak = WeakSelfOf(*this);
  HomeLoadingScope loading;
  // If the purchase throws, the notification and the state change are both skipped, and the
  // overlay still closes.
  plat::Task<> add = viewModel->AddDeckCellAndSetLandAsync(token);
  co_await add;
  auto self = weak.lock();
  if (!self) co_return;
  self->ViewTasks().Start([](plat::CancellationToken t) -> plat::Task<> {
    plat::Task<> note = kiv::KivUI::OpenNotificationAsync(kiv::KivLocalize::Str("HomeString", "AddDeck"), t);
    co_await note;
  });
  // CenterDeckIdle asks again whether a further cell can be added and reads the cell maximum anew,
  // so nothing has to be updated here.
  self->ChangeState(UIHomeStateConst::CenterDeckIdle);
}

}  // namespace nerolu
