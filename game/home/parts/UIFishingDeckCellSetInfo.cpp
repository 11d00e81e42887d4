/*
 * Draws the panel for one deck cell and passes the player's taps on to its view model.
 * InitializeAsync hooks up cards, buttons and tabs, then binds the view model; UpdateViewAsync
 * loads the three cards in turn and only afterwards sets slots, title, skill values and tab page.
 * The active flags of the empty-slot objects double as state: the Select methods read them to
 * choose a frame, so the Show and Hide methods must have run first. Taps and tab changes also
 * write back to the view model, which is what the next redraw starts from.
 */
#include "game/home/parts/UIFishingDeckCellSetInfo.h"

#include <stdexcept>
#include <string>

#include "framework/core/util/Kiv.h"
#include "game/app/style/StyleSettings.h"
#include "game/home/parts/HomeSetInfoText.h"
#include "game/ui/parts/home/UIFishingDeckCellSetInfoViewModel.h"
#include "game/ui/card/item/UIItemDetailInfo.h"
#include "game/ui/card/land/UILandDetailInfo.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/frame/tabs/UIPageListTab.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/control/Button.h"

namespace nerolu {

namespace {

/// The text colour of a style; a style the style tables lack draws in white (with one
/// warning), so that the page still opens.
plat::Color SetInfoTextColor(const char* styleName) {
  try {
    return Style::GetTextColor(kiv::Kiv::H(styleName));
  } catch (const std::out_of_range& missing) {
    // One flag serves every style and every panel, so if two styles are missing only the first one
    // looked up is logged.
    static bool warned = false;
    if (!warned) {
      warned = true;
      plat::Debug::LogWarning(std::string("the set-info panel draws in white: ") + missing.what() + " (" + styleName + ")");
    }
    return plat::Color{1, 1, 1, 1};
  }
}

}  // namespace

UIFishingDeckCellSetInfo::UIFishingDeckCellSetInfo()
    : plusColor_(SetInfoTextColor("TextEmphasisColor")), noneColor_(SetInfoTextColor("TextSub3Color")) {}

// A field left out of this list starts at its default in the copy. That is intended for the view
// model, the slot flags and buttonsConnected_: a copy starts unbound and connects its own buttons
// in its first InitializeAsync. Both colours are looked up again, not copied, so a new link field
// has to be added here by hand.
UIFishingDeckCellSetInfo::UIFishingDeckCellSetInfo(const UIFishingDeckCellSetInfo& other)
    : Cloneable(other),
      tackleDetailInfo(other.tackleDetailInfo),
      landDetailInfo(other.landDetailInfo),
      itemDetailInfo(other.itemDetailInfo),
      leftSelectBg(other.leftSelectBg),
      rightSelectBg(other.rightSelectBg),
      middleSelectBg(other.middleSelectBg),
      emptySelectBg(other.emptySelectBg),
      emptyItemSelectBg(other.emptyItemSelectBg),
      removeBtnObject(other.removeBtnObject),
      removeItemBtnObject(other.removeItemBtnObject),
      emptyTackle(other.emptyTackle),
      emptyItem(other.emptyItem),
      tabButton(other.tabButton),
      statusObject(other.statusObject),
      skillObject(other.skillObject),
      bonusValueText(other.bonusValueText),
      autoRepairValueText(other.autoRepairValueText),
      shieldValueText(other.shieldValueText),
      reelValueText(other.reelValueText),
      lureValueText(other.lureValueText),
      revivalValueText(other.revivalValueText),
      titleLocalizeStringEvent(other.titleLocalizeStringEvent),
      titleText(kiv::ComponentLink<UIText>::CopyFor(other.titleText, other)),
      plusColor_(SetInfoTextColor("TextEmphasisColor")),
      noneColor_(SetInfoTextColor("TextSub3Color")) {}

// A link that resolves to nothing is skipped, so a template may leave out any of these objects.
void UIFishingDeckCellSetInfo::SetShown(const kiv::ComponentLink<plat::RectTransform>& link, bool shown) {
  if (const auto target = link.Get(*this)) target->gameObject().SetActive(shown);
}

// Reads the object's own active flag. A missing object counts as not shown, so without an
// emptyTackle object SelectTackleDetail treats the slot as filled and uses the card's frame.
bool UIFishingDeckCellSetInfo::IsShown(const kiv::ComponentLink<plat::RectTransform>& link) const {
  const auto target = link.Get(*this);
  return target && target->gameObject().activeSelf();
}

// The body is in this source file, so the template can only be instantiated here, where the card
// types are complete.
template <class Card>
void UIFishingDeckCellSetInfo::SetCardShown(const kiv::ComponentLink<Card>& link, bool shown) {
  if (const auto card = link.Get(*this)) card->gameObject().SetActive(shown);
}

plat::Task<> UIFishingDeckCellSetInfo::InitializeAsync(std::shared_ptr<UIFishingDeckCellSetInfoViewModel> viewModel,
                                                       plat::CancellationToken token) {
  // The callbacks outlive this call inside the cards, buttons and tabs. Holding the panel weakly
  // avoids an ownership cycle and turns a tap that arrives after the panel is gone into a no-op.
  const std::weak_ptr<UIFishingDeckCellSetInfo> weak = WeakSelfOf(*this);
  // Turns a member function into a card callback; the locked pointer keeps the panel alive until
  // the handler returns.
  const auto forward = [weak](void (UIFishingDeckCellSetInfo::*select)(const std::shared_ptr<CommonListItemDetailInfoBase>&)) {
    return [weak, select](const std::shared_ptr<CommonListItemDetailInfoBase>& card) {
      if (auto self = weak.lock()) ((*self).*select)(card);
    };
  };
  // Plain assignment replaces the earlier callback, so calling InitializeAsync again does no harm
  // here.
  if (const auto card = tackleDetailInfo.Get(*this)) card->OnSelectAction = forward(&UIFishingDeckCellSetInfo::OnSelectTackleDetailInfo);
  if (const auto card = landDetailInfo.Get(*this)) card->OnSelectAction = forward(&UIFishingDeckCellSetInfo::OnSelectLandDetailInfo);
  if (const auto card = itemDetailInfo.Get(*this)) card->OnSelectAction = forward(&UIFishingDeckCellSetInfo::OnSelectItemDetailInfo);
  // AddListener adds to what is already there, unlike the assignments above. Without this flag a
  // second InitializeAsync would make one tap run its handler twice. The flag is set even if some
  // objects have no button, so a button added later stays unconnected.
  if (!buttonsConnected_) {
    // The buttons on the empty slots and the remove buttons (when their objects have one).
    buttonsConnected_ = true;
    const auto connect = [this, &weak](const kiv::ComponentLink<plat::RectTransform>& link,
                                       void (UIFishingDeckCellSetInfo::*click)()) {
      const auto target = link.Get(*this);
      const auto button = target ? target->gameObject().GetComponent<plat::Button>() : nullptr;
      if (!button) return;
      button->onClick().AddListener([weak, click] {
        if (auto self = weak.lock()) ((*self).*click)();
      });
    };
    connect(emptyTackle, &UIFishingDeckCellSetInfo::OnClickTackleEmptyBtn);
    connect(emptyItem, &UIFishingDeckCellSetInfo::OnClickItemEmptyBtn);
    connect(removeBtnObject, &UIFishingDeckCellSetInfo::OnClickRemoveTackleBtn);
    connect(removeItemBtnObject, &UIFishingDeckCellSetInfo::OnClickRemoveItemBtn);
  }
  if (const auto tabs = tabButton.Get(*this)) {
    tabs->OnClickFirstButtonAction = [weak] {
      if (auto self = weak.lock()) self->OnSelectStatus();
    };
    tabs->OnClickSecondButtonAction = [weak] {
      if (auto self = weak.lock()) self->OnSelectSkill();
    };
  }
  // Comes last because the first draw happens inside this call, and the cards and tabs should
  // already have their callbacks by then.
  co_await SetViewModelAsync(std::move(viewModel), std::move(token), true);
}

plat::Task<> UIFishingDeckCellSetInfo::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  // A view model of another type casts to null. The member is then null as well, and the tap
  // handlers, which test it, do nothing on the view model side.
  viewModel_ = std::dynamic_pointer_cast<UIFishingDeckCellSetInfoViewModel>(ViewModel());
  // The local copy keeps this view model alive across the awaits below, even if the member is
  // replaced meanwhile.
  const auto viewModel = viewModel_;
  if (!viewModel) co_return;
  const std::weak_ptr<UIFishingDeckCellSetInfo> weak = WeakSelfOf(*this);
  const auto tackle = tackleDetailInfo.Get(*this);
  const auto land = landDetailInfo.Get(*this);
  const auto item = itemDetailInfo.Get(*this);
  // The cards load one after another, each from its own view model, which is null for an empty
  // slot. Until the lock below, these steps use only locals and the token, because the panel may
  // be destroyed while a load is suspended.
  if (tackle) {
    plat::Task<> init = tackle->InitializeAsync(viewModel->TackleDetailInfoViewModel, token);
    co_await init;
  }
  if (land) {
    plat::Task<> init = land->InitializeAsync(viewModel->LandDetailInfoViewModel, token);
    co_await init;
  }
  if (item) {
    plat::Task<> init = item->InitializeAsync(viewModel->ItemDetailInfoViewModel, token);
    co_await init;
  }
  // From here on everything goes through self, not this: the lock proves that the panel survived
  // the awaits and holds it for the rest of the draw.
  const auto self = weak.lock();
  if (!self) co_return;
  // The slot is judged after the loads, so a tackle removed from this view model while they ran is
  // drawn as an empty slot.
  if (viewModel->TackleDetailInfoViewModel)
    self->ShowTackleDisplay();
  else
    self->HideTackleDisplay();
  const bool itemShown = viewModel->DisplayMode == UIFishingDeckCellSetInfoDisplayMode::ShowItemDetailInfo;
  if (viewModel->ItemDetailInfoViewModel && itemShown)
    self->ShowItemDisplay();
  else
    self->HideItemDisplay();
  // HideItemDisplay has just shown the empty slot, so this must follow it. In the hiding mode
  // neither the card nor its empty slot is visible, and IsSetItem is false even if the view model
  // holds an item.
  if (!itemShown) {
    self->SetCardShown(self->itemDetailInfo, false);
    self->SetShown(self->emptyItem, false);
  }
  // The cards have three different types, so each pointer is converted to the common base to share
  // one loop.
  for (const auto& card : {std::shared_ptr<CommonListItemDetailInfoBase>(tackle), std::shared_ptr<CommonListItemDetailInfoBase>(land),
                           std::shared_ptr<CommonListItemDetailInfoBase>(item)})
    if (card) card->SetEnableSelect(true);
  self->RefreshTitle();
  self->SetSkillValueText(viewModel->BonusValue, self->bonusValueText);
  self->SetSkillValueText(viewModel->AutoRepairValue, self->autoRepairValueText);
  self->SetSkillValueText(viewModel->ShieldValue, self->shieldValueText);
  self->SetSkillValueText(viewModel->ReelValue, self->reelValueText);
  self->SetSkillValueText(viewModel->LureValue, self->lureValueText);
  self->SetSkillValueText(viewModel->RevivalValue, self->revivalValueText);
  // This goes through the same methods as a tab tap, so the view model's status or skill action
  // runs on every redraw too, not just when the player switches.
  self->ApplyTabMode(viewModel->TabMode);
  // Only the tab control is hidden; the page chosen by TabMode above stays visible.
  if (const auto tabs = self->tabButton.Get(*self)) tabs->gameObject().SetActive(viewModel->IsEnableTabSwitch);
}

void UIFishingDeckCellSetInfo::RefreshTitle() {
  if (!titleLocalizeStringEvent || !viewModel_) return;
  // The argument has to be set before the refresh, and the refresh has to come before Text is
  // read, or the title would show the earlier position.
  titleLocalizeStringEvent->SetArguments({static_cast<std::int64_t>(viewModel_->DeckPosition.Value)});
  titleLocalizeStringEvent->RefreshString();
  if (const auto title = titleText.Get(*this)) title->SetText(titleLocalizeStringEvent->Text());
}

// The right frame belongs to the tackle card, the left to the land and the middle to the item. The
// slot's state is read once, at this call: an empty slot gets its own frame, a filled one the
// card's, and never both.
void UIFishingDeckCellSetInfo::SelectTackleDetail() {
  SetShown(leftSelectBg, false);
  SetShown(middleSelectBg, false);
  SetShown(emptyItemSelectBg, false);
  const bool empty = IsShown(emptyTackle);
  SetShown(emptySelectBg, empty);
  SetShown(rightSelectBg, !empty);
}

void UIFishingDeckCellSetInfo::SelectLandDetail() {
  SetShown(leftSelectBg, true);
  SetShown(rightSelectBg, false);
  SetShown(middleSelectBg, false);
  SetShown(emptySelectBg, false);
  SetShown(emptyItemSelectBg, false);
}

// Same choice as for the tackle, but driven by emptyItem. When the item is hidden altogether
// emptyItem is inactive too, so the middle frame would be chosen.
void UIFishingDeckCellSetInfo::SelectItemDetail() {
  SetShown(leftSelectBg, false);
  SetShown(rightSelectBg, false);
  SetShown(emptySelectBg, false);
  const bool empty = IsShown(emptyItem);
  SetShown(emptyItemSelectBg, empty);
  SetShown(middleSelectBg, !empty);
}

void UIFishingDeckCellSetInfo::UnSelect() {
  SetShown(leftSelectBg, false);
  SetShown(rightSelectBg, false);
  SetShown(middleSelectBg, false);
}

// Card, empty slot, remove button and flag change together here and in HideTackleDisplay. Changing
// one of them elsewhere would let IsSetTackle disagree with the screen.
void UIFishingDeckCellSetInfo::ShowTackleDisplay() {
  SetCardShown(tackleDetailInfo, true);
  SetShown(emptyTackle, false);
  SetShown(removeBtnObject, true);
  isSetTackle_ = true;
}

void UIFishingDeckCellSetInfo::HideTackleDisplay() {
  SetCardShown(tackleDetailInfo, false);
  SetShown(emptyTackle, true);
  SetShown(removeBtnObject, false);
  isSetTackle_ = false;
}

void UIFishingDeckCellSetInfo::ShowItemDisplay() {
  SetCardShown(itemDetailInfo, true);
  SetShown(emptyItem, false);
  SetShown(removeItemBtnObject, true);
  isSetItem_ = true;
}

void UIFishingDeckCellSetInfo::HideItemDisplay() {
  SetCardShown(itemDetailInfo, false);
  SetShown(emptyItem, true);
  SetShown(removeItemBtnObject, false);
  isSetItem_ = false;
}

void UIFishingDeckCellSetInfo::OnClickRemoveTackleBtn() {
  HideTackleDisplay();
  // While the land or the item has its frame, removing the tackle leaves the choice there.
  if (!IsShown(leftSelectBg) && !IsShown(middleSelectBg)) SetShown(emptySelectBg, true);
  if (viewModel_ && viewModel_->OnClickTackleDeSelectAction)
    ViewTasks().Adopt(viewModel_->OnClickTackleDeSelectAction(tackleDetailInfo.Get(*this)));
  // Cleared only after the action has been called, so the action can still read which tackle is
  // being removed when it starts. Clearing it also keeps the slot empty on the next redraw.
  if (viewModel_) viewModel_->TackleDetailInfoViewModel = nullptr;
}

void UIFishingDeckCellSetInfo::OnClickRemoveItemBtn() {
  HideItemDisplay();
  if (!IsShown(leftSelectBg) && !IsShown(rightSelectBg)) SetShown(emptyItemSelectBg, true);
  if (viewModel_ && viewModel_->OnClickItemDeSelectAction)
    ViewTasks().Adopt(viewModel_->OnClickItemDeSelectAction(itemDetailInfo.Get(*this)));
  // As with the tackle, the item's view model is still set when the action starts and is gone by
  // the next redraw.
  if (viewModel_) viewModel_->ItemDetailInfoViewModel = nullptr;
}

// The card object exists even while the slot is empty, merely inactive, so an empty slot takes the
// same path as a tap on the card.
void UIFishingDeckCellSetInfo::OnClickTackleEmptyBtn() { OnSelectTackleDetailInfo(tackleDetailInfo.Get(*this)); }

void UIFishingDeckCellSetInfo::OnClickItemEmptyBtn() { OnSelectItemDetailInfo(itemDetailInfo.Get(*this)); }

// The cast gives null for a card of another type, so the action has to cope with a null card.
void UIFishingDeckCellSetInfo::OnSelectTackleDetailInfo(const std::shared_ptr<CommonListItemDetailInfoBase>& card) {
  if (viewModel_ && viewModel_->OnClickTackleDetailAction)
    ViewTasks().Adopt(viewModel_->OnClickTackleDetailAction(std::dynamic_pointer_cast<UITackleDetailInfo>(card)));
}

void UIFishingDeckCellSetInfo::OnSelectLandDetailInfo(const std::shared_ptr<CommonListItemDetailInfoBase>& card) {
  if (viewModel_ && viewModel_->OnClickLandDetailAction)
    ViewTasks().Adopt(viewModel_->OnClickLandDetailAction(std::dynamic_pointer_cast<UILandDetailInfo>(card)));
}

void UIFishingDeckCellSetInfo::OnSelectItemDetailInfo(const std::shared_ptr<CommonListItemDetailInfoBase>& card) {
  if (viewModel_ && viewModel_->OnClickItemDetailAction)
    ViewTasks().Adopt(viewModel_->OnClickItemDetailAction(std::dynamic_pointer_cast<UIItemDetailInfo>(card)));
}

// A value outside the two modes leaves both pages as they are.
void UIFishingDeckCellSetInfo::ApplyTabMode(UIFishingDeckCellSetInfoTabMode mode) {
  if (mode == UIFishingDeckCellSetInfoTabMode::SkillMode)
    OnSelectSkill();
  else if (mode == UIFishingDeckCellSetInfoTabMode::StatusMode)
    OnSelectStatus();
}

void UIFishingDeckCellSetInfo::OnSelectStatus() {
  SetShown(statusObject, true);
  SetShown(skillObject, false);
  // The pages have already switched by now, so the tabs work even before a view model is bound.
  if (!viewModel_) return;
  // Stored before the action runs, so the action sees the new mode and a later redraw reopens this
  // page.
  viewModel_->TabMode = UIFishingDeckCellSetInfoTabMode::StatusMode;
  if (viewModel_->OnSelectStatusAction) viewModel_->OnSelectStatusAction();
}

void UIFishingDeckCellSetInfo::OnSelectSkill() {
  SetShown(statusObject, false);
  SetShown(skillObject, true);
  if (!viewModel_) return;
  viewModel_->TabMode = UIFishingDeckCellSetInfoTabMode::SkillMode;
  if (viewModel_->OnSelectSkillAction) viewModel_->OnSelectSkillAction();
}

void UIFishingDeckCellSetInfo::SetSkillValueText(float skillValue, const kiv::ComponentLink<UIText>& targetText) {
  const auto text = targetText.Get(*this);
  if (!text) return;
  const auto value = HomeSetInfoText::SkillValueText(skillValue);
  text->SetText(value.text);
  // The colour follows isNone, not the sign: 12.5 and -0.25 both use the plus colour, and so does
  // 0.001, which reads "0%". Only "-" gets the none colour.
  text->SetColor(value.isNone ? noneColor_ : plusColor_);
}

}  // namespace nerolu
