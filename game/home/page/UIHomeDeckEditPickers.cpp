// UIHome's side of the three deck pickers (tackles, lands, items) in the page's list frame:
// opening one from the set-info panel's slots, the frame's header, the taps that place a
// card on the edited cell through the edit cache and move the selected marks, the panel's
// copy of the chosen card, the remove buttons and the sort arrow. Each opening closes the
// loading overlay it opened on every way out, failures included.

#include <optional>
#include <utility>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/page/facade/KivPage.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/pages/UIDetailPageParameters.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/deck/view/FishingDeck.h"
#include "game/home/page/UIHome.h"
#include "game/home/parts/UIFishingDeckCellSetInfo.h"
#include "game/home/state/UIHomeStateConst.h"
#include "game/home/viewmodel/UIHomeMainViewModel.h"
#include "game/ui/card/item/UIItemDetailInfo.h"
#include "game/ui/card/land/UILandDetailInfo.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/base/CommonListUtil.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "game/ui/list/refresh/PullToRequestFunction.h"
#include "game/ui/list/tackle/UICommonTackleList.h"
#include "game/ui/parts/home/UIFishingDeckCellSetInfoViewModel.h"
#include "platform/async/Awaitables.h"
#include "platform/async/TaskScope.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace nerolu {
namespace {

/// The loading overlay of one picker opening, closed when the opening ends however it ends.
class PickerLoadingScope {
 public:
  // The scope's braces decide how long the overlay stays: DisplayTackleList ends it before its
  // dialog, while the land and item pickers hold it to the end of the method.
  PickerLoadingScope() { kiv::KivUI::OpenLoading(); }
  ~PickerLoadingScope() { kiv::KivUI::CloseLoading(); }
  PickerLoadingScope(const PickerLoadingScope&) = delete;
  PickerLoadingScope& operator=(const PickerLoadingScope&) = delete;
};

/// Visits every card of a picker: the placeable cache when there is one, else every row's cards.
template <class Card, class Row, class Visit>
void EachPickerCard(const std::vector<std::shared_ptr<Card>>& cache, const std::vector<std::shared_ptr<Row>>& rows,
                    std::optional<std::vector<typename Row::ListData>> Row::*entries, Visit&& visit) {
  // A non-empty cache wins and the rows are not looked at, so a card present in both is visited
  // once. The pointer to member names the row's entry list, which lets one walk serve all three
  // pickers.
  if (!cache.empty()) {
    for (const auto& card : cache)
      if (card) visit(*card);
    return;
  }
  for (const auto& row : rows) {
    // A row can be null or carry no entries, and an entry can lack its card; all of these are
    // skipped, so the visitor may take its reference without a test.
    if (!row || !((*row).*entries)) continue;
    for (const auto& entry : *((*row).*entries))
      if (entry.DetailInfo) visit(*entry.DetailInfo);
  }
}

void MarkSelected(auto& card, bool selected) {
  // Cards already in the wanted state raise no change. When the mark moves from one card to
  // another in a list of 200, just those two are redrawn.
  if (card.IsDisplaySelected == selected) return;
  card.IsDisplaySelected = selected;
  card.SetChanged();
}

void EnableConfirmButton() {
  if (const auto footer = UIUtil::GetPageFooter()) footer->SetInteractiveCenterButton(true);
}

/// The panel's copy of a chosen card: never a zone number or a selected frame.
template <class ViewModel>
void CopyIntoPanelCard(std::shared_ptr<ViewModel>& slot, const std::shared_ptr<ViewModel>& source) {
  // An existing slot object is refilled instead of replaced, so whoever already holds it sees the
  // new card through SetChanged.
  if (!slot) slot = std::make_shared<ViewModel>();
  slot->DeepCopy(source);
  // These resets must follow DeepCopy, which would otherwise bring the list card's values back.
  // They touch just the copy; the card in the list keeps its own zone number and frame.
  slot->ZoneNum = 0;
  slot->IsDisplaySelected = false;
  slot->SetChanged();
}

// Takes the common base class, so the tackle, land and item handlers share it. The area and the
// text are each optional.
void ShowSetInfo(CommonListItemDetailInfoBase& card) {
  card.SetSelectDisplay(true);
  if (const auto area = card.setInfoArea.Get(card)) area->gameObject().SetActive(true);
  if (const auto text = card.setInfoText.Get(card)) text->gameObject().SetActive(true);
}

/// Rows skip their entry animation (and one overlay level is open) while a refresh runs;
/// lowered when the refresh ends, however it ends.
class ListAnimationSkipScope {
 public:
  ListAnimationSkipScope() { CommonListUtil::SetListAnimationForceEnd(true); }
  ~ListAnimationSkipScope() {
    // After Release the destructor does nothing, so the flag is lowered once per scope, whether
    // the refresh ran to its end or was left early by an exception or cancellation.
    if (!released_) CommonListUtil::SetListAnimationForceEnd(false);
  }
  ListAnimationSkipScope(const ListAnimationSkipScope&) = delete;
  ListAnimationSkipScope& operator=(const ListAnimationSkipScope&) = delete;
  void Release() {
    if (released_) return;
    // Marked before the flag is lowered, so a second Release or the destructor cannot lower it
    // again.
    released_ = true;
    CommonListUtil::SetListAnimationForceEnd(false);
  }

 private:
  bool released_ = false;
};

}  // namespace

std::shared_ptr<UICommonListFrame> UIHome::CommonListFrame() const {
  // The argument includes inactive children. HideListArea deactivates the frame, and without this
  // ShowListArea could not find it again.
  return gameObject().GetComponentInChildren<UICommonListFrame>(true);
}

// The list area's entry and exit poses show and hide the list frame.
void UIHome::ShowListArea() {
  // The frame is activated before the entry animation starts, so there is something visible to
  // animate.
  if (const auto frame = CommonListFrame()) frame->gameObject().SetActive(true);
  StartPageTask(&UIHome::PlayEntryListAreaAsync);
}

plat::Task<> UIHome::PlayEntryListAreaAsync(plat::CancellationToken token) {
  // Not a coroutine itself: it hands the player's task straight back, and the clip name is turned
  // into a string of its own that the call can keep.
  return PlayAnimationAsync(listAnimationPlayer.Get(*this), std::string(EntryListAreaClip), false, false, std::move(token));
}

void UIHome::HideListArea() {
  // Hiding is immediate, with no exit animation to wait for.
  if (const auto frame = CommonListFrame()) frame->gameObject().SetActive(false);
}

// --- opening a picker ---------------------------------------------------------------------------

namespace {
bool PickerAlreadyShown(const std::shared_ptr<UICommonListFrame>& frame, CommonListType type) {
  // Both the visibility and the type must match. With the tackle list open, a tap on the tackle
  // slot is ignored, while a tap on the land slot switches the list.
  return frame && frame->gameObject().activeSelf() && frame->CurrentListType() == type;
}
}  // namespace

void UIHome::OnClickSetDeckTackle() {
  // Pickers open only while a cell is being edited, since a chosen card goes to the current cell.
  // Ignoring a picker that is already shown avoids a second fetch and a replay of the entry
  // animation.
  if (!CheckState(UIHomeStateConst::CenterDeckModify) || PickerAlreadyShown(CommonListFrame(), CommonListType::Tackle))
    return;
  StartPageTask(&UIHome::DisplayTackleList);
}

void UIHome::OnClickSetDeckLand() {
  if (!CheckState(UIHomeStateConst::CenterDeckModify) || PickerAlreadyShown(CommonListFrame(), CommonListType::Land))
    return;
  StartPageTask(&UIHome::DisplayLandList);
}

void UIHome::OnClickSetDeckItem() {
  if (!CheckState(UIHomeStateConst::CenterDeckModify) || PickerAlreadyShown(CommonListFrame(), CommonListType::Item))
    return;
  StartPageTask(&UIHome::DisplayItemList);
}

void UIHome::SetListFrameHeader(bool isItemList) {
  const auto frame = CommonListFrame();
  if (!frame) return;
  // The item list offers filtering only, so its arrow is hidden and its button reads Filter; the
  // other two lists show the arrow and SortFilter. Each opening sets both, because the same frame
  // is reused for all three lists.
  if (const auto arrow = frame->sortArrowButton.Get(*frame)) arrow->gameObject().SetActive(!isItemList);
  if (const auto button = frame->functionButton.Get(*frame))
    button->SetText(kiv::KivLocalize::CommonStr(isItemList ? "Filter" : "SortFilter"));
}

plat::Task<> UIHome::DisplayTackleList(plat::CancellationToken token) {
  auto viewModel = services_.viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UIHome> weak = WeakSelfOf(*this);
  SetShown(warningArea, false);
  {
    // The overlay is limited to this block so that it is closed before the dialog below asks for
    // an answer.
    PickerLoadingScope loading;
    // Opening passes false where the pull-to-refresh in DataLoadingAsync passes true.
    plat::Task<> fetch = viewModel->OnGetTacklesApiAsync(false, token);
    co_await fetch;
    auto self = weak.lock();
    if (!self) co_return;
    if (const auto panel = self->deckCellSetInfo.Get(*self)) panel->SelectTackleDetail();
    self->SetListFrameHeader(false);
    if (const auto frame = self->CommonListFrame()) {
      // The frame's remembered card belongs to the rows shown before, so it is cleared ahead of
      // the new ones.
      frame->SetCurrentSelectInfoForListType(CommonListType::Tackle, nullptr);
      frame->ChangeDisplayType(CommonListType::Tackle, CommonListRows::Of(viewModel->TackleListData),
                               [weak](PickerCard s, bool l, PickerCard c) -> plat::Task<> {
                                 if (auto home = weak.lock()) return home->OnSelectTackleList(std::move(s), l, std::move(c));
                                 return plat::Task<>::CompletedTask();
                               },
                               true);
    }
    self->ShowListArea();
    // The swap button and a list are not shown together; State_CenterDeckModify checks for an open
    // list before it brings the button back.
    self->SetShown(self->swapZoneBtnObj, false);
  }
  // The picker is already on screen at this point, so a player without tackles sees the empty list
  // behind the alert.
  if (viewModel->IsHaveTackle) co_return;
  auto alert = OpenNoTackleAlert;
  // The replaceable opener is used when one is set, otherwise the standard alert; both give the
  // hash of the button pressed.
  plat::Task<std::int64_t> dialog =
      alert ? alert(token)
            : kiv::KivUI::OpenAlertDialogAsync("ZONE", kiv::KivLocalize::Str("HomeString", "NoTackle"),
                                               kiv::KivLocalize::CommonStr("GoToStore"), "", token);
  const std::int64_t result = co_await dialog;
  // Just the Decision button leads to the shop. With another result the method ends and the picker
  // stays open.
  if (result == kiv::Kiv::H("Decision")) kiv::KivPage::ChangePageName("Shop", nullptr, true, false, false, "Color");
}

plat::Task<> UIHome::DisplayLandList(plat::CancellationToken token) {
  auto viewModel = services_.viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UIHome> weak = WeakSelfOf(*this);
  PickerLoadingScope loading;
  // Lands have a fetch of their own for this picker, while the pull-to-refresh uses
  // OnGetLandsApiAsync.
  plat::Task<> fetch = viewModel->OnGetLandsApiAsyncForDeckPickerAsync(token);
  co_await fetch;
  auto self = weak.lock();
  if (!self) co_return;
  // The panel's slot is highlighted only after the fetch has succeeded; if the fetch throws,
  // neither the highlight nor the list changes.
  if (const auto panel = self->deckCellSetInfo.Get(*self)) panel->SelectLandDetail();
  self->SetShown(self->warningArea, false);
  self->SetListFrameHeader(false);
  if (const auto frame = self->CommonListFrame()) {
    frame->SetCurrentSelectInfoForListType(CommonListType::Land, nullptr);
    frame->ChangeDisplayType(CommonListType::Land, CommonListRows::Of(viewModel->LandListData),
                             [weak](PickerCard s, bool l, PickerCard c) -> plat::Task<> {
                               if (auto home = weak.lock()) return home->OnSelectLandList(std::move(s), l, std::move(c));
                               return plat::Task<>::CompletedTask();
                             },
                             true);
  }
  self->ShowListArea();
  self->SetShown(self->swapZoneBtnObj, false);
}

plat::Task<> UIHome::DisplayItemList(plat::CancellationToken token) {
  auto viewModel = services_.viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UIHome> weak = WeakSelfOf(*this);
  SetShown(warningArea, false);
  PickerLoadingScope loading;
  plat::Task<> fetch = viewModel->OnGetItemsApiAsync(false, token);
  co_await fetch;
  auto self = weak.lock();
  if (!self) co_return;
  if (const auto panel = self->deckCellSetInfo.Get(*self)) panel->SelectItemDetail();
  // True selects the item header, the variant without the sort arrow.
  self->SetListFrameHeader(true);
  if (const auto frame = self->CommonListFrame()) {
    frame->SetCurrentSelectInfoForListType(CommonListType::Item, nullptr);
    frame->ChangeDisplayType(CommonListType::Item, CommonListRows::Of(viewModel->ItemListData),
                             [weak](PickerCard s, bool l, PickerCard c) -> plat::Task<> {
                               if (auto home = weak.lock()) return home->OnSelectItemList(std::move(s), l, std::move(c));
                               return plat::Task<>::CompletedTask();
                             },
                             true);
  }
  self->ShowListArea();
  self->SetShown(self->swapZoneBtnObj, false);
}

// --- taps on the cards -----------------------------------------------------------------------------

namespace {
void RestoreCurrentSelection(const std::shared_ptr<UICommonListFrame>& frame, const UIHome::PickerCard& current) {
  // Used for taps that do not change the deck: the frame is told that the earlier card is still
  // the selected one.
  if (frame) frame->SetCurrentSelectInfo(current);
}

/// Hides the deck and fires the detail page's event. Without a replacement for the page
/// change, an event the current page does not have changes nothing, and the deck stays
/// shown (nothing would show it again).
void OpenDetailPage(UIHome& page, const std::shared_ptr<FishingDeckService>& deckService, const std::string& pageEvent,
                    std::shared_ptr<kiv::IPageParameter> parameter) {
  if (!page.ChangeDetailPage) {
    const auto current = kiv::KivPage::GetCurrentPageData();
    // The event map is keyed by the hash of the event name, hence the conversion before the
    // lookup.
    if (!current || !current->EventDataMap.contains(kiv::Kiv::H(pageEvent))) {
      plat::Debug::LogWarning("home: no page for the event " + pageEvent);
      return;
    }
  }
  // Reached only after the event has been found or a replacement is in place, so the deck is not
  // hidden for a page change that is refused above.
  if (const auto deck = deckService ? deckService->GetFishingDeck() : nullptr) deck->SetActiveDeck(false);
  if (page.ChangeDetailPage) {
    page.ChangeDetailPage(pageEvent, std::move(parameter));
    return;
  }
  kiv::KivPage::ChangePage(pageEvent, std::move(parameter), true, false, false);
}
}  // namespace

plat::Task<> UIHome::OnSelectTackleList(PickerCard selectedInfo, bool isLong, PickerCard currentSelectInfo) {
  // A card of another kind, or a null one, fails the cast and the tap is ignored.
  const auto card = std::dynamic_pointer_cast<UITackleDetailInfo>(selectedInfo);
  const auto& viewModel = services_.viewModel;
  if (!card || !viewModel) co_return;
  const auto tapped = card->CurrentViewModel();
  if (!tapped) co_return;
  const TackleId id = tapped->TackleId;
  // A long tap is a look, not a pick: it opens the detail page with the full id list, restores the
  // earlier selection and leaves the edit cache untouched.
  if (isLong) {
    auto parameter = std::make_shared<UITackleDetailPageParameter>();
    parameter->TackleId = id;
    parameter->DisplayMode = UITackleDetailDisplayMode::HomeMode;
    parameter->TackleIdList = viewModel->TackleIdList;
    OpenDetailPage(*this, services_.deckService, "tackle_detail", std::move(parameter));
    RestoreCurrentSelection(CommonListFrame(), currentSelectInfo);
    co_return;
  }
  const TackleId effective = viewModel->GetEffectiveTackleIdForCurrentDeckCell();
  // The validity test matters for an empty cell, whose invalid id must not count as a match. A tap
  // on the tackle already in the cell changes nothing and does not enable Confirm.
  if (effective.IsValid() && effective == id) {
    RestoreCurrentSelection(CommonListFrame(), currentSelectInfo);
    co_return;
  }
  EnableConfirmButton();
  // The cache changes first, because the preview is calculated from the edited deck. The marks and
  // the panel follow, so they show the result of the pick.
  viewModel->ApplyTackleToCurrentCellWithSwap(id);
  viewModel->CalculateSkillEffectPreview();
  UpdateTackleSelectionDisplay(id);
  if (const auto& info = viewModel->DeckCellSetInfoViewModel) {
    // The panel gets a copy, so the zone number and frame it must not show can be cleared without
    // altering the list's card.
    CopyIntoPanelCard(info->TackleDetailInfoViewModel, tapped);
    info->SetChanged();
  }
  if (const auto panel = deckCellSetInfo.Get(*this)) {
    panel->ShowTackleDisplay();
    panel->SelectTackleDetail();
  }
  // Works on the tapped card's view, whereas UpdateTackleSelectionDisplay changed the view models.
  ShowSetInfo(*card);
  // The frame may report the tapped card itself as the previous one. Without the comparison, the
  // display just switched on by ShowSetInfo would be switched off again.
  if (const auto previous = std::dynamic_pointer_cast<UITackleDetailInfo>(currentSelectInfo); previous && previous != card)
    previous->SetSelectDisplay(false);
}

plat::Task<> UIHome::OnSelectLandList(PickerCard selectedInfo, bool isLong, PickerCard currentSelectInfo) {
  const auto card = std::dynamic_pointer_cast<UILandDetailInfo>(selectedInfo);
  const auto& viewModel = services_.viewModel;
  if (!card || !viewModel) co_return;
  const auto tapped = card->CurrentViewModel();
  if (!tapped) co_return;
  const LandId id = tapped->LandId;
  // As with tackles, a long tap opens the details and places nothing; the parameter here carries
  // no display mode.
  if (isLong) {
    auto parameter = std::make_shared<UILandDetailPageParameter>();
    parameter->LandId = id;
    parameter->LandIdList = viewModel->LandIdList;
    OpenDetailPage(*this, services_.deckService, "land_detail", std::move(parameter));
    RestoreCurrentSelection(CommonListFrame(), currentSelectInfo);
    co_return;
  }
  const auto& info = viewModel->DeckCellSetInfoViewModel;
  // The land in the cell is judged by the panel's copy, which State_CenterDeckModify fills and
  // each pick updates. A missing panel model, an empty slot or an invalid id all mean that the tap
  // counts as a new choice.
  if (info && info->LandDetailInfoViewModel && info->LandDetailInfoViewModel->LandId.IsValid() &&
      info->LandDetailInfoViewModel->LandId == id) {
    RestoreCurrentSelection(CommonListFrame(), currentSelectInfo);
    co_return;
  }
  EnableConfirmButton();
  // No skill preview is calculated here, unlike after a tackle or item pick.
  viewModel->ApplyLandToCurrentCellWithSwap(id);
  // The panel's position is brought in line with the cell that has just been edited, before
  // observers are told of the change below.
  if (info) info->DeckPosition = viewModel->CurrentSelectDeckPosition;
  UpdateLandSelectionDisplay(id);
  if (info) {
    CopyIntoPanelCard(info->LandDetailInfoViewModel, tapped);
    info->SetChanged();
  }
  ShowSetInfo(*card);
  if (const auto previous = std::dynamic_pointer_cast<UILandDetailInfo>(currentSelectInfo); previous && previous != card)
    previous->SetSelectDisplay(false);
}

plat::Task<> UIHome::OnSelectItemList(PickerCard selectedInfo, bool, PickerCard currentSelectInfo) {
  // A long tap places the item like a tap.
  const auto card = std::dynamic_pointer_cast<UIItemDetailInfo>(selectedInfo);
  const auto& viewModel = services_.viewModel;
  // The cast yields null for a card that is not an item, and such a tap ends here.
  if (!card || !viewModel) co_return;
  const auto tapped = card->CurrentViewModel();
  if (!tapped) co_return;
  const ItemId id = tapped->ItemId;
  const ItemId current = viewModel->GetCurrentDeckCellItemId();
  // An empty cell gives an invalid id and never counts as holding the tapped item.
  if (current.IsValid() && current == id) {
    RestoreCurrentSelection(CommonListFrame(), currentSelectInfo);
    co_return;
  }
  EnableConfirmButton();
  // Follows the same order as a tackle pick: cache, preview, marks, then the panel's copy.
  viewModel->ApplyItemToCurrentCellWithSwap(id);
  viewModel->CalculateSkillEffectPreview();
  UpdateItemSelectionDisplay(id);
  if (const auto& info = viewModel->DeckCellSetInfoViewModel) {
    CopyIntoPanelCard(info->ItemDetailInfoViewModel, tapped);
    info->SetChanged();
  }
  // The panel is switched to its item display first and its item slot highlighted after that.
  if (const auto panel = deckCellSetInfo.Get(*this)) {
    panel->ShowItemDisplay();
    panel->SelectItemDetail();
  }
  ShowSetInfo(*card);
  if (const auto previous = std::dynamic_pointer_cast<UIItemDetailInfo>(currentSelectInfo); previous && previous != card)
    previous->SetSelectDisplay(false);
}

// --- the selected marks ----------------------------------------------------------------------------------

void UIHome::UpdateTackleSelectionDisplay(const TackleId& tackleId) {
  const auto& vm = services_.viewModel;
  if (!vm) return;
  // One pass both sets and clears: the cards with this id become marked and the others lose their
  // mark. If the selection moves from tackle 5 to tackle 8, card 5 is cleared and card 8 marked,
  // with no need to know the old id.
  EachPickerCard(vm->AllTackleDataList, vm->TackleListData, &UICommonTackleListItemViewModel::TackleDetailDataList,
                 [&](UITackleDetailInfoViewModel& card) { MarkSelected(card, card.TackleId == tackleId); });
}

void UIHome::UpdateLandSelectionDisplay(const LandId& landId) {
  const auto& vm = services_.viewModel;
  if (!vm) return;
  // The same single pass for lands, so a land's earlier mark goes without a separate clearing
  // step.
  EachPickerCard(vm->AllLandDataList, vm->LandListData, &UICommonLandListItemViewModel::LandDetailDataList,
                 [&](UILandDetailInfoViewModel& card) { MarkSelected(card, card.LandId == landId); });
}

void UIHome::UpdateItemSelectionDisplay(const ItemId& itemId) {
  const auto& vm = services_.viewModel;
  if (!vm) return;
  EachPickerCard(vm->AllItemDataList, vm->ItemListData, &UICommonItemListItemViewModel::ItemDetailDataList,
                 [&](UIItemDetailInfoViewModel& card) { MarkSelected(card, card.ItemId == itemId); });
}

void UIHome::ClearTackleSelectionDisplay(const TackleId& tackleId) {
  const auto& vm = services_.viewModel;
  if (!vm) return;
  // Unlike the update above, this touches just the cards with the given id and leaves other marks
  // alone. A matching card is notified even if it was not marked.
  EachPickerCard(vm->AllTackleDataList, vm->TackleListData, &UICommonTackleListItemViewModel::TackleDetailDataList,
                 [&](UITackleDetailInfoViewModel& card) {
                   if (card.TackleId != tackleId) return;
                   card.IsDisplaySelected = false;
                   card.SetChanged();
                 });
}

void UIHome::ClearItemSelectionDisplay(const ItemId& itemId) {
  const auto& vm = services_.viewModel;
  if (!vm) return;
  EachPickerCard(vm->AllItemDataList, vm->ItemListData, &UICommonItemListItemViewModel::ItemDetailDataList,
                 [&](UIItemDetailInfoViewModel& card) {
                   if (card.ItemId != itemId) return;
                   card.IsDisplaySelected = false;
                   card.SetChanged();
                 });
}

// --- removing and sorting ------------------------------------------------------------------------------------

void UIHome::OnClickSetDeckDeSelectTackle(std::shared_ptr<UITackleDetailInfo> card) {
  ViewTasks().Start(
      [weak = WeakSelfOf(*this), card](plat::CancellationToken scope, plat::CancellationToken page) -> plat::Task<> {
        // The removal stops when either the view's task scope or the page is cancelled. The linked
        // source stays in this frame until the work is done.
        auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
        auto self = weak.lock();
        if (!self) co_return;
        plat::Task<> work = self->DeSelectTackleAsync(card, linked.Token());
        co_await work;
      },
      PageToken());
}

void UIHome::OnClickSetDeckDeSelectItem(std::shared_ptr<UIItemDetailInfo> card) {
  ViewTasks().Start(
      [weak = WeakSelfOf(*this), card](plat::CancellationToken scope, plat::CancellationToken page) -> plat::Task<> {
        auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
        auto self = weak.lock();
        if (!self) co_return;
        plat::Task<> work = self->DeSelectItemAsync(card, linked.Token());
        co_await work;
      },
      PageToken());
}

plat::Task<> UIHome::DeSelectTackleAsync(std::shared_ptr<UITackleDetailInfo> card, plat::CancellationToken token) {
  auto viewModel = services_.viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UIHome> weak = WeakSelfOf(*this);
  // With the list closed, the picker is opened first, so the player can choose a replacement
  // straight away. DisplayTackleList returns only after its alert has been answered, if it shows
  // one, and the removal waits for that.
  if (const auto frame = CommonListFrame(); !frame || !frame->gameObject().activeSelf()) {
    plat::Task<> open = DisplayTackleList(token);
    co_await open;
  }
  auto self = weak.lock();
  if (!self) co_return;
  // Stays invalid when there is no card or the card has no view model.
  TackleId id = InvalidIdOf<TackleId>();
  if (card) {
    card->SetSelectDisplay(false);
    if (const auto shown = card->CurrentViewModel()) id = shown->TackleId;
  }
  self->ClearTackleSelectionDisplay(id);
  if (const auto frame = self->CommonListFrame()) frame->SetCurrentSelectInfoForListType(CommonListType::Tackle, nullptr);
  // Works on the current cell and not on the id found above, so the tackle is taken off even when
  // the card was null.
  viewModel->RemoveTackleFromCurrentCellWithRestoreIfNeeded();
  // Calculated after the removal, so the preview no longer counts the tackle that was taken off.
  viewModel->CalculateSkillEffectPreview();
  // A removal is an edit like a pick, and has to be confirmed before it is saved.
  EnableConfirmButton();
}

plat::Task<> UIHome::DeSelectItemAsync(std::shared_ptr<UIItemDetailInfo> card, plat::CancellationToken token) {
  auto viewModel = services_.viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UIHome> weak = WeakSelfOf(*this);
  // The same opening step as for tackles, but the item picker shows no dialog, so only its fetch
  // delays the removal.
  if (const auto frame = CommonListFrame(); !frame || !frame->gameObject().activeSelf()) {
    plat::Task<> open = DisplayItemList(token);
    co_await open;
  }
  auto self = weak.lock();
  if (!self) co_return;
  ItemId id = InvalidIdOf<ItemId>();
  if (card) {
    card->SetSelectDisplay(false);
    if (const auto shown = card->CurrentViewModel()) id = shown->ItemId;
  }
  self->ClearItemSelectionDisplay(id);
  // The frame would otherwise go on passing the removed item's card to OnSelectItemList as the
  // current selection.
  if (const auto frame = self->CommonListFrame()) frame->SetCurrentSelectInfoForListType(CommonListType::Item, nullptr);
  viewModel->RemoveItemFromCurrentCell();
  viewModel->CalculateSkillEffectPreview();
  EnableConfirmButton();
}

void UIHome::OnClickSortArrow() {
  const auto frame = CommonListFrame();
  const auto& viewModel = services_.viewModel;
  if (!frame || !viewModel) return;
  // The frame's current type decides which list is filtered again; a type without a picker here is
  // ignored.
  switch (frame->CurrentListType()) {
    case CommonListType::Tackle:
      viewModel->FilterTackleListData();
      return;
    case CommonListType::Land:
      viewModel->FilterLandListData();
      return;
    case CommonListType::Item:
      viewModel->FilterItemListData();
      return;
    default:
      return;
  }
}

// --- pull-to-refresh ------------------------------------------------------------------------------------

void UIHome::RefreshItems(std::shared_ptr<PullToRequestFunction> refreshFunction) {
  ViewTasks().Start(
      [weak = WeakSelfOf(*this), refreshFunction](plat::CancellationToken scope, plat::CancellationToken page) -> plat::Task<> {
        auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
        auto self = weak.lock();
        if (!self) co_return;
        plat::Task<> work = self->DataLoadingAsync(refreshFunction, linked.Token());
        co_await work;
      },
      PageToken());
}

plat::Task<> UIHome::DataLoadingAsync(std::shared_ptr<PullToRequestFunction> refreshFunction, plat::CancellationToken token) {
  auto viewModel = services_.viewModel;
  const auto frame = CommonListFrame();
  if (!viewModel) co_return;
  const std::weak_ptr<UIHome> weak = WeakSelfOf(*this);
  // Created before the fetch, so the flag is already raised when the rows are rebuilt.
  ListAnimationSkipScope skip;
  if (refreshFunction) refreshFunction->StartLoading();
  // The type is read once, before the awaits, so the fetch, the rows and the tap handler all
  // belong to the same list. Without a frame it is Other, and nothing is fetched.
  const CommonListType type = frame ? frame->CurrentListType() : CommonListType::Other;
  CommonListRows rows;
  UICommonListBase::SelectAction onSelect;
  bool loaded = true;
  switch (type) {
    case CommonListType::Tackle: {
      plat::Task<> fetch = viewModel->OnGetTacklesApiAsync(true, token);
      co_await fetch;
      // The rows are taken after the fetch has completed, since that is when the list data is up
      // to date.
      rows = CommonListRows::Of(viewModel->TackleListData);
      // The tap handler is handed over again with the rows, because ChangeDisplayType takes both
      // together. It holds the page weakly, as at the first opening.
      onSelect = [weak](PickerCard s, bool l, PickerCard c) -> plat::Task<> {
        if (auto home = weak.lock()) return home->OnSelectTackleList(std::move(s), l, std::move(c));
        return plat::Task<>::CompletedTask();
      };
      break;
    }
    case CommonListType::Land: {
      plat::Task<> fetch = viewModel->OnGetLandsApiAsync(true, token);
      co_await fetch;
      rows = CommonListRows::Of(viewModel->LandListData);
      onSelect = [weak](PickerCard s, bool l, PickerCard c) -> plat::Task<> {
        if (auto home = weak.lock()) return home->OnSelectLandList(std::move(s), l, std::move(c));
        return plat::Task<>::CompletedTask();
      };
      break;
    }
    case CommonListType::Item: {
      plat::Task<> fetch = viewModel->OnGetItemsApiAsync(true, token);
      co_await fetch;
      rows = CommonListRows::Of(viewModel->ItemListData);
      onSelect = [weak](PickerCard s, bool l, PickerCard c) -> plat::Task<> {
        if (auto home = weak.lock()) return home->OnSelectItemList(std::move(s), l, std::move(c));
        return plat::Task<>::CompletedTask();
      };
      break;
    }
    default:
      loaded = false;
      break;
  }
  if (loaded) {
    // The end of the loading display is awaited before the rows are exchanged.
    if (refreshFunction) {
      plat::Task<> end = refreshFunction->EndLoading();
      co_await end;
    }
    // The shared pointer keeps the C++ object, but the engine object behind it can be destroyed
    // during the awaits, so its life is tested separately.
    if (frame && frame->IsAlive()) {
      // The refreshed rows carry new cards, so the remembered one is dropped first.
      frame->SetCurrentSelectInfoForListType(type, nullptr);
      frame->ChangeDisplayType(type, std::move(rows), std::move(onSelect), true);
    }
  }
  // The flag stays raised for one more frame, so rows built on that frame also skip their entry
  // animation.
  co_await plat::NextFrame(token);
  // The normal way out. If an await above throws, this line is not reached and the scope's
  // destructor lowers the flag.
  skip.Release();
}

}  // namespace nerolu
