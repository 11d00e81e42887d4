/*
 * Shows one owned item in detail and runs the selling, repricing, withdrawing and transferring
 * that start from it. InitializeMainUIAsync fills the page from the view model and then starts the
 * state machine; button handlers push states or start tasks, and the states drive the shared
 * listing flow through hooks. The arrow buttons go through the same initialization again with a
 * neighbouring item's id, so its steps must bear repetition. Coroutines hold the page weakly
 * across the longer awaits and stop when it is gone. DisplayMode in the view model decides between
 * the shelf and the sell layout.
 */
#include "game/pages/shop/otherdetail/UIOtherDetail.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/page/parameter/IPageParameter.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/app/util/SmallUtilities.h"
#include "game/pages/shop/otherdetail/UIOtherDetailMainViewModel.h"
#include "game/pages/shop/otherdetail/UIOtherDetailStateConst.h"
#include "game/pages/shop/params/UIOtherDetailPageParameter.h"
#include "game/pages/tackle/detailflow/DetailArrowStep.h"
#include "game/pages/tackle/detailflow/DetailListingFlow.h"
#include "game/pages/tackle/detailflow/DetailStateSettings.h"
#include "game/ui/card/label/UISellLabel.h"
#include "game/ui/card/skill/UISkillValue.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/card/transfer/UITransferNFT.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/market/UIConfirmTackleSellDialogViewModel.h"
#include "game/ui/dialog/market/UIEditTacklePriceDialogViewModel.h"
#include "game/ui/dialog/market/UITackleSellDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/help/UIHelpPopup.h"
#include "game/ui/parts/wallet/UIWalletV2TopPageParameter.h"
#include "platform/async/Awaitables.h"
#include "platform/async/TaskScope.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/text/Format.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/graphic/RawImage.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/RectGeometry.h"

namespace nerolu {

namespace {

using OtherConst = UIOtherDetailStateConst;

// These small setters accept an empty pointer, so a link that is not set in the scene turns its
// step into nothing.
void SetOtherObjectActive(const std::shared_ptr<plat::Transform>& object, bool active) {
  if (object) object->gameObject().SetActive(active);
}

template <class C>
void SetOtherComponentActive(const std::shared_ptr<C>& component, bool active) {
  if (component) component->gameObject().SetActive(active);
}

void SetOtherInteractable(const std::shared_ptr<UIButton>& button, bool interactable) {
  if (button) button->SetInteractable(interactable);
}

/// The withdrawal of the item's listing, then the item read again.
plat::Task<> OtherDetailWithdrawAsync(std::shared_ptr<UIOtherDetailMainViewModel> viewModel,
                                      plat::CancellationToken token) {
  // The listing is withdrawn before the item is read, so that the second answer carries the flags
  // as they are without the listing. If the withdrawal throws, nothing is read again. The view
  // model is a by-value parameter and so lives in the coroutine frame through both awaits.
  plat::Task<> cancel = viewModel->OnCancelListingItemApiAsync(viewModel->OtherItemId, token);
  co_await cancel;
  plat::Task<> reread = viewModel->OnGetOtherItemApiAsync(viewModel->OtherItemId.Value.value_or(std::string()), token);
  co_await reread;
}

}  // namespace

// Only the links, the settings address and the actions are carried over. The members left out,
// such as the view model, the loaded settings, the latch and the wired flag, start fresh, so the
// copy is injected and wired for itself. A new link member has to be added to this list too,
// otherwise it is empty in the copies.
UIOtherDetail::UIOtherDetail(const UIOtherDetail& other)
    : Cloneable(other),
      raritySymbol(kiv::ComponentLink<UIRaritySymbol>::CopyFor(other.raritySymbol, other)),
      assetIdTxt(kiv::ComponentLink<UIText>::CopyFor(other.assetIdTxt, other)),
      sellLabel(kiv::ComponentLink<UISellLabel>::CopyFor(other.sellLabel, other)),
      urlImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.urlImage, other)),
      titleText(kiv::ComponentLink<UIText>::CopyFor(other.titleText, other)),
      shelfModeButtons(kiv::ComponentLink<plat::Transform>::CopyFor(other.shelfModeButtons, other)),
      sellModeButtons(kiv::ComponentLink<plat::Transform>::CopyFor(other.sellModeButtons, other)),
      FooterButtonAreaObj(kiv::ComponentLink<plat::Transform>::CopyFor(other.FooterButtonAreaObj, other)),
      sellButton(kiv::ComponentLink<UIButton>::CopyFor(other.sellButton, other)),
      sellInactiveBtn(kiv::ComponentLink<plat::Button>::CopyFor(other.sellInactiveBtn, other)),
      transferButton(kiv::ComponentLink<UIButton>::CopyFor(other.transferButton, other)),
      transferInactiveBtn(kiv::ComponentLink<plat::Button>::CopyFor(other.transferInactiveBtn, other)),
      zoneNumImage(kiv::ComponentLink<plat::Image>::CopyFor(other.zoneNumImage, other)),
      weightArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.weightArea, other)),
      weightTxt(kiv::ComponentLink<UIText>::CopyFor(other.weightTxt, other)),
      skillArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.skillArea, other)),
      skillEffectRaritySymbol(kiv::ComponentLink<UIRaritySymbol>::CopyFor(other.skillEffectRaritySymbol, other)),
      skillRangeRaritySymbol(kiv::ComponentLink<UIRaritySymbol>::CopyFor(other.skillRangeRaritySymbol, other)),
      skillEffectValue(kiv::ComponentLink<UISkillValue>::CopyFor(other.skillEffectValue, other)),
      skillRangeValue(kiv::ComponentLink<UISkillValue>::CopyFor(other.skillRangeValue, other)),
      skillPowerValue(kiv::ComponentLink<UISkillValue>::CopyFor(other.skillPowerValue, other)),
      skillEffectHelpPopup(kiv::ComponentLink<UIHelpPopup>::CopyFor(other.skillEffectHelpPopup, other)),
      itemImage(kiv::ComponentLink<plat::RawImage>::CopyFor(other.itemImage, other)),
      noSkillImage(kiv::ComponentLink<plat::RawImage>::CopyFor(other.noSkillImage, other)),
      leftArrowButton(kiv::ComponentLink<UIButton>::CopyFor(other.leftArrowButton, other)),
      rightArrowButton(kiv::ComponentLink<UIButton>::CopyFor(other.rightArrowButton, other)),
      titleRect(kiv::ComponentLink<plat::Transform>::CopyFor(other.titleRect, other)),
      sellLabelRect(kiv::ComponentLink<plat::Transform>::CopyFor(other.sellLabelRect, other)),
      sellLabelCanvasGroup(kiv::ComponentLink<plat::CanvasGroup>::CopyFor(other.sellLabelCanvasGroup, other)),
      revokeButton(kiv::ComponentLink<UIButton>::CopyFor(other.revokeButton, other)),
      editPriceButton(kiv::ComponentLink<UIButton>::CopyFor(other.editPriceButton, other)),
      skillEffectInfoButton(kiv::ComponentLink<plat::Button>::CopyFor(other.skillEffectInfoButton, other)),
      stateSettings(other.stateSettings),
      actions(other.actions) {}

void UIOtherDetail::Inject(plat::di::IObjectResolver& resolver) {
  // An unresolved view model is not reported here; InitializeMainUIAsync throws for it.
  _viewModel = resolver.TryResolve<UIOtherDetailMainViewModel>();
}

void UIOtherDetail::Awake() {
  UIMainBase::Awake();
  // The paddings are remembered before SetDisplayMode changes them. It computes from these values,
  // so repeated calls do not add up.
  if (const auto buttons = shelfModeButtons.Get(*this)) {
    shelfModeButtonsLayoutGroup = buttons->gameObject().GetComponent<plat::HorizontalLayoutGroup>();
    if (shelfModeButtonsLayoutGroup) {
      shelfModeButtonsDefaultPaddingLeft = shelfModeButtonsLayoutGroup->paddingLeft;
      shelfModeButtonsDefaultPaddingRight = shelfModeButtonsLayoutGroup->paddingRight;
    }
  }
}

plat::Task<> UIOtherDetail::InitializeMainUIAsync(std::string beforePageName, std::string, std::any parameter,
                                                  plat::CancellationToken token) {
  // The view model is held strongly for the whole run, the page only weakly: after an await the
  // code locks it again and ends quietly if the page was destroyed meanwhile.
  const auto viewModel = _viewModel;
  if (!viewModel) throw std::logic_error("the other-item detail page has no view model");
  const std::weak_ptr<UIOtherDetail> weak = WeakSelfOf(*this);
  // Runs on each initialization, also on an arrow step, but takes effect only the first time.
  WireButtons();
  // The settings are loaded once per page object and reused by later initializations. With an
  // empty address nothing is loaded, and the state machine is built from a null pointer.
  if (!_loadedStateSettings && !stateSettings.empty()) {
    plat::Task<std::shared_ptr<const kiv::KivStateSettings>> load = LoadDetailStateSettingsAsync(stateSettings, token);
    auto settings = co_await load;
    if (const auto self = weak.lock()) self->_loadedStateSettings = std::move(settings);
  }
  {
    const auto self = weak.lock();
    if (!self) co_return;
    // The machine is built here but started only near the end, when the content it acts on is in
    // place.
    self->InitState(token);
    // Must come before LoadAsync, into which the parameter is moved.
    if (parameter.has_value()) self->SetPageParameterCache(parameter);
  }
  plat::Task<> loadVm = viewModel->LoadAsync(std::move(beforePageName), std::move(parameter), token);
  co_await loadVm;
  {
    const auto self = weak.lock();
    if (!self) co_return;
    if (const auto header = UIUtil::GetPageHeader(); header && viewModel->PageHeaderViewModel)
      header->SetDisplayMode(viewModel->PageHeaderViewModel->DisplayMode);
    const auto picture = self->urlImage.Get(*self);
    std::vector<plat::Task<>> skill;
    // The page has two layouts. An item with a skill shows the skill area and hides the weight and
    // the id; any other item does the reverse. Both branches set both sides, because an arrow step
    // may lead from one kind to the other on the same objects.
    if (viewModel->IsHasSkill) {
      SetOtherObjectActive(self->weightArea.Get(*self), false);
      SetOtherComponentActive(self->assetIdTxt.Get(*self), false);
      SetOtherObjectActive(self->skillArea.Get(*self), true);
      // The target image is chosen here, before urlImage is initialized further down, so that the
      // picture goes to the image this layout shows.
      if (picture) picture->SetItemImage(self->itemImage.Get(*self));
      SetOtherComponentActive(self->itemImage.Get(*self), true);
      SetOtherComponentActive(self->noSkillImage.Get(*self), false);
      // The help text depends on the kind of skill effect and is set before the popup's own
      // initialization below receives this view model.
      if (viewModel->SkillEffectHelpPopupViewModel && viewModel->SkillEffectData)
        viewModel->SkillEffectHelpPopupViewModel->PopupStringContent =
            SkillEffectHelpPopupContent::Get(viewModel->SkillEffectData->ItemSkillEffectType);
      // The skill parts are collected as tasks and awaited together; a part whose link or data is
      // missing is left out.
      if (const auto stars = self->skillEffectRaritySymbol.Get(*self); stars && viewModel->SkillEffectRaritySymbolViewModel)
        skill.push_back(stars->InitializeAsync(viewModel->SkillEffectRaritySymbolViewModel, token));
      if (const auto stars = self->skillRangeRaritySymbol.Get(*self); stars && viewModel->SkillRangeRaritySymbolViewModel)
        skill.push_back(stars->InitializeAsync(viewModel->SkillRangeRaritySymbolViewModel, token));
      if (const auto value = self->skillEffectValue.Get(*self); value && viewModel->SkillEffectData)
        skill.push_back(value->InitializeAsync(viewModel->SkillEffectData, token));
      if (const auto value = self->skillRangeValue.Get(*self); value && viewModel->SkillRangeData)
        skill.push_back(value->InitializeAsync(viewModel->SkillRangeData, token));
      if (const auto value = self->skillPowerValue.Get(*self); value && viewModel->SkillPowerData)
        skill.push_back(value->InitializeAsync(viewModel->SkillPowerData, token));
      if (const auto popup = self->skillEffectHelpPopup.Get(*self))
        skill.push_back(popup->InitializeViewAsync(viewModel->SkillEffectHelpPopupViewModel, token));
    } else {
      if (const auto text = self->assetIdTxt.Get(*self)) {
        // An id of "1024" shows as "#1024"; an item without an id value shows a lone "#".
        text->SetText("#" + viewModel->OtherItemId.Value.value_or(std::string()));
        text->gameObject().SetActive(true);
      }
      // At most five decimals and no trailing zeros: 1.5 gives "1.5kg" and 2 gives "2kg".
      if (const auto text = self->weightTxt.Get(*self))
        text->SetText(plat::Format("{0:0.#####}kg", viewModel->Weight));
      SetOtherObjectActive(self->weightArea.Get(*self), true);
      SetOtherObjectActive(self->skillArea.Get(*self), false);
      if (picture) picture->SetItemImage(self->noSkillImage.Get(*self));
      SetOtherComponentActive(self->noSkillImage.Get(*self), true);
      SetOtherComponentActive(self->itemImage.Get(*self), false);
    }
    // For an item without a skill the list is empty here.
    plat::Task<> skills = plat::WhenAll(std::move(skill));
    co_await skills;
  }
  {
    const auto self = weak.lock();
    if (!self) co_return;
    // The popup is hidden again after its initialization, so each item starts with the help
    // closed, even if it was open for the item before.
    SetOtherComponentActive(self->skillEffectHelpPopup.Get(*self), false);
    if (const auto zone = self->zoneNumImage.Get(*self)) {
      // A zone number of 0 means there is no zone to show: the image is hidden and no icon is
      // loaded.
      zone->gameObject().SetActive(viewModel->ZoneNum != 0);
      if (viewModel->ZoneNum != 0) {
        plat::Task<> icon = self->zoneIcon_.LoadAsync(zone, viewModel->ZoneNum, token);
        co_await icon;
      }
    }
  }
  {
    const auto self = weak.lock();
    if (!self) co_return;
    // The remaining parts do not depend on each other and are initialized together. The page goes
    // on only when all of them are done.
    std::vector<plat::Task<>> parts;
    if (const auto footer = UIUtil::GetPageFooter()) parts.push_back(footer->InitializeAsync(token));
    if (const auto symbol = self->raritySymbol.Get(*self); symbol && viewModel->RaritySymbolViewModel)
      parts.push_back(symbol->InitializeAsync(viewModel->RaritySymbolViewModel, token));
    if (const auto image = self->urlImage.Get(*self); image && viewModel->UIUrlImageViewModel)
      parts.push_back(image->InitializeAsync(viewModel->UIUrlImageViewModel, token));
    if (const auto label = self->sellLabel.Get(*self); label && viewModel->SellLabelViewModel)
      parts.push_back(label->InitializeAsync(viewModel->SellLabelViewModel, token));
    plat::Task<> all = plat::WhenAll(std::move(parts));
    co_await all;
  }
  const auto self = weak.lock();
  if (!self) co_return;
  // Set after the label's own initialization. Once the state machine runs, SetDisplayMode decides
  // again: on in sell mode, off in shelf mode.
  SetOtherComponentActive(self->sellLabel.Get(*self), viewModel->IsShowSellLabel);
  if (const auto title = self->titleText.Get(*self)) title->SetText(viewModel->OtherItemName);
  // With a single item in the list there is nowhere to step, so both arrows are disabled.
  const bool arrows = viewModel->OtherItemIdList.size() > 1;
  SetOtherInteractable(self->leftArrowButton.Get(*self), arrows);
  SetOtherInteractable(self->rightArrowButton.Get(*self), arrows);
  SetOtherInteractable(self->transferButton.Get(*self), viewModel->IsTransferableToChain);
  // The inactive button stands in for the disabled one, and a tap on it explains why the item
  // cannot be transferred. The matching pair for selling is set by SetDisplayMode and
  // SetListingButtons.
  SetOtherComponentActive(self->transferInactiveBtn.Get(*self), !viewModel->IsTransferableToChain);
  // Started as a task of the view and not awaited, because it waits until the page is active in
  // the hierarchy, and initialization should not wait for that.
  self->ViewTasks().Start(plat::BindWeak(weak,
                                         [](plat::WeakRef<UIOtherDetail> page, plat::CancellationToken scope,
                                            plat::CancellationToken pageToken) -> plat::Task<> {
                                           // Either token ends the task. The linked source is a
                                           // local of the coroutine, so it lives until the awaited
                                           // work is over.
                                           auto linked =
                                               plat::CancellationTokenSource::CreateLinkedTokenSource({scope, pageToken});
                                           plat::Task<> once = page->ExecuteOnceAfterLateUpdate(linked.Token());
                                           co_await once;
                                         }),
                          self->PageCancelToken);
  // Comes after the loading, since the states read DisplayMode and the listing flags from the view
  // model.
  self->StartState();
  plat::Task<> bind = self->SetViewModelAsync(viewModel, token, true);
  co_await bind;
}

plat::Task<> UIOtherDetail::ExecuteOnceAfterLateUpdate(plat::CancellationToken token) {
  // Waits until the page is visible and laid out, then fades the sell label if it covers the
  // title. The weak pointer is needed because the page may go away during either wait.
  const std::weak_ptr<UIOtherDetail> weak = WeakSelfOf(*this);
  auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({token, GetCancellationTokenOnDestroy()});
  // For a destroyed page the condition stays false for good, so it is the destruction token in the
  // linked source that ends this wait.
  co_await plat::WaitUntil(
      [&weak] {
        const auto page = weak.lock();
        return page && page->gameObject().activeInHierarchy();
      },
      linked.Token());
  // Waits for the end of a frame's late update, so that changes made there are included in the
  // measurement.
  co_await plat::Yield(plat::PlayerLoopTiming::PostLateUpdate, linked.Token());
  const auto self = weak.lock();
  // Checked again, because the page may have been hidden or destroyed between the two waits.
  if (!self || !self->gameObject().activeInHierarchy()) co_return;
  // The canvases and both rectangles are rebuilt at once, so that the corners read by
  // SetSellLabelAlpha match the present texts and not the previous layout.
  plat::Canvas::ForceUpdateCanvases();
  if (const auto title = self->titleRect.Get(*self); title && title->gameObject().rectTransformOrNull())
    plat::LayoutRebuilder::ForceRebuildLayoutImmediate(*title->gameObject().rectTransformOrNull());
  if (const auto label = self->sellLabelRect.Get(*self); label && label->gameObject().rectTransformOrNull())
    plat::LayoutRebuilder::ForceRebuildLayoutImmediate(*label->gameObject().rectTransformOrNull());
  self->SetSellLabelAlpha();
}

// Also called by the listing flow when a new listing's label shows, as the label may then cover
// the title. Without all three links and both rectangles the alpha is left unchanged.
void UIOtherDetail::SetSellLabelAlpha() {
  const auto title = titleRect.Get(*this);
  const auto label = sellLabelRect.Get(*this);
  const auto group = sellLabelCanvasGroup.Get(*this);
  if (!title || !label || !group) return;
  const auto* titleRectangle = title->gameObject().rectTransformOrNull();
  const auto* labelRectangle = label->gameObject().rectTransformOrNull();
  if (!titleRectangle || !labelRectangle) return;
  // World corners put both rectangles in one coordinate space, although they may have different
  // parents.
  const auto a = plat::GetWorldCorners(*titleRectangle);
  const auto b = plat::GetWorldCorners(*labelRectangle);
  // Corners 0 and 2 are the lower-left and the upper-right.
  const bool overlap = a[0].x < b[2].x && b[0].x < a[2].x && a[0].y < b[2].y && b[0].y < a[2].y;
  group->set_alpha(overlap ? SellLabelAlpha : 1.0f);
}

void UIOtherDetail::SetDisplayMode(UIOtherDetailDisplayMode mode) {
  // The footer rule is asked on each call, so the buttons follow its current answer. Without a
  // rule the default-constructed value decides. The area around the buttons is hidden when neither
  // is shown.
  const DetailPageFooterButtons shown = actions.FooterRule ? actions.FooterRule().Shown() : DetailPageFooterButtons{};
  SetOtherComponentActive(sellButton.Get(*this), shown.sell);
  SetOtherComponentActive(transferButton.Get(*this), shown.transfer);
  SetOtherObjectActive(FooterButtonAreaObj.Get(*this), shown.sell || shown.transfer);
  if (const auto layout = shelfModeButtonsLayoutGroup) {
    // With a default padding of 20 and a spacing of 30, a lone button gets 20 + 15 = 35 on both
    // sides. With a spacing of 25 the sum is 32.5, which rounds to 32. With both buttons or none,
    // the remembered paddings come back.
    if (shown.sell != shown.transfer) {
      // One button alone: half the spacing on either side centres it (rounded half to even).
      layout->paddingLeft = std::nearbyint(shelfModeButtonsDefaultPaddingLeft + layout->spacing / 2.0f);
      layout->paddingRight = std::nearbyint(shelfModeButtonsDefaultPaddingRight + layout->spacing / 2.0f);
    } else {
      layout->paddingLeft = shelfModeButtonsDefaultPaddingLeft;
      layout->paddingRight = shelfModeButtonsDefaultPaddingRight;
    }
  }
  // State_InitStateSelect reads this value to choose the editing state.
  if (_viewModel) _viewModel->DisplayMode = mode;
  if (mode == UIOtherDetailDisplayMode::SellMode) {
    SetOtherObjectActive(shelfModeButtons.Get(*this), false);
    SetOtherObjectActive(sellModeButtons.Get(*this), true);
    SetOtherComponentActive(sellLabel.Get(*this), true);
  } else if (mode == UIOtherDetailDisplayMode::ShelfMode) {
    SetOtherObjectActive(shelfModeButtons.Get(*this), true);
    SetOtherObjectActive(sellModeButtons.Get(*this), false);
    SetOtherComponentActive(sellLabel.Get(*this), false);
    // A page without a view model counts as not listable, so the inactive button shows.
    const bool listable = _viewModel && _viewModel->IsListableOnMarket;
    SetOtherInteractable(sellButton.Get(*this), listable);
    SetOtherComponentActive(sellInactiveBtn.Get(*this), !listable);
  }
}

// Refreshes the sell and the transfer pair from the view model without touching the layout. The
// withdrawal needs it, because SetDisplayMode renews only the sell pair and the transfer flag may
// have changed as well.
void UIOtherDetail::SetListingButtons() {
  const auto viewModel = _viewModel;
  if (!viewModel) return;
  SetOtherInteractable(sellButton.Get(*this), viewModel->IsListableOnMarket);
  SetOtherComponentActive(sellInactiveBtn.Get(*this), !viewModel->IsListableOnMarket);
  SetOtherInteractable(transferButton.Get(*this), viewModel->IsTransferableToChain);
  SetOtherComponentActive(transferInactiveBtn.Get(*this), !viewModel->IsTransferableToChain);
}

// --- handlers -----------------------------------------------------------------------------------

void UIOtherDetail::WireButtons() {
  // Initialization runs again on each arrow step; without this flag the listeners would pile up
  // and one tap would call its handler several times.
  if (buttonsWired_) return;
  buttonsWired_ = true;
  const std::weak_ptr<UIOtherDetail> weak = WeakSelfOf(*this);
  // The listener captures the page weakly, so the button does not keep its own page alive, and a
  // tap after the page's end does nothing.
  const auto wire = [weak](const std::shared_ptr<plat::Button>& button, void (UIOtherDetail::*handler)()) {
    if (!button) return;
    button->onClick().AddListener([weak, handler] {
      if (const auto self = weak.lock()) ((*self).*handler)();
    });
  };
  // A UIButton is wired through the plain button it contains; the inner call copes with an empty
  // one.
  const auto wireUi = [&wire](const std::shared_ptr<UIButton>& button, void (UIOtherDetail::*handler)()) {
    if (button) wire(button->Button(), handler);
  };
  wireUi(sellButton.Get(*this), &UIOtherDetail::OnClickSellButton);
  wire(sellInactiveBtn.Get(*this), &UIOtherDetail::OnClickInactiveSellButton);
  wireUi(transferButton.Get(*this), &UIOtherDetail::OnClickTransferButton);
  wire(transferInactiveBtn.Get(*this), &UIOtherDetail::OnClickInactiveTransferButton);
  wireUi(revokeButton.Get(*this), &UIOtherDetail::OnClickRevokeButton);
  wireUi(editPriceButton.Get(*this), &UIOtherDetail::OnClickEditPriceButton);
  wireUi(leftArrowButton.Get(*this), &UIOtherDetail::OnClickLeftArrowButton);
  wireUi(rightArrowButton.Get(*this), &UIOtherDetail::OnClickRightArrowButton);
  wire(skillEffectInfoButton.Get(*this), &UIOtherDetail::OnClickSkillEffectInformation);
}

void UIOtherDetail::OnClickSkillEffectInformation() {
  // Each tap flips the popup between shown and hidden; initialization leaves it hidden.
  if (const auto popup = skillEffectHelpPopup.Get(*this)) {
    auto& object = popup->gameObject();
    object.SetActive(!object.activeSelf());
  }
}

// The three handlers only push a state; the dialogs and server calls belong to the state functions
// of the same names.
void UIOtherDetail::OnClickSellButton() { PushFlowState(OtherConst::OtherSell); }
void UIOtherDetail::OnClickRevokeButton() { PushFlowState(OtherConst::SellOtherRevoke); }
void UIOtherDetail::OnClickEditPriceButton() { PushFlowState(OtherConst::SellOtherEditPrice); }

void UIOtherDetail::OnClickInactiveSellButton() {
  // This button is active only while the item cannot be listed, and the view model holds the
  // reason to show.
  if (_viewModel) OpenUnavailableAlertDialog(_viewModel->ListingUnavailableMessage);
}

void UIOtherDetail::OnClickInactiveTransferButton() {
  if (_viewModel) OpenUnavailableAlertDialog(_viewModel->TransferUnavailableMessage);
}

void UIOtherDetail::OpenUnavailableAlertDialog(const std::string& reason) {
  // The reason is placed under a general title in a smaller size. Without an OpenAlert action the
  // tap has no effect.
  if (!actions.OpenAlert) return;
  plat::Task<std::int64_t> alert = actions.OpenAlert(kiv::KivLocalize::Str("OtherDetailString", "OtherDetail"),
                 kiv::KivLocalize::Str("TackleDetailString", "UnavailableTitleMessage") + "\n\n<size=44px>" + reason +
                     "</size>",
                 GetCancellationTokenOnDestroy());
  // forget: an alert with one button; its answer changes nothing, and the page's destruction ends it
  alert.Forget();
}

void UIOtherDetail::OnClickTransferButton() {
  const auto viewModel = _viewModel;
  // The latch is only tested, not taken: a tap is ignored while an arrow step is running, since
  // the view model may then be changing to another item.
  if (!viewModel || !actions.ChangePage || latch_.IsHeld()) return;
  auto nft = std::make_shared<UITransferNFTViewModel>();
  nft->DisplayMode = UITransferNFTDisplayMode::Spending;
  nft->TransferNFTType = ENonFungibleTokenType::ITEM;
  // The wallet page receives the very rarity and picture view models this page uses, through
  // shared pointers, so they stay valid for as long as it holds them.
  nft->RaritySymbolViewModel = viewModel->RaritySymbolViewModel;
  nft->AssetId = viewModel->OtherItemId.Value.value_or(std::string());
  nft->UrlImageViewModel = viewModel->UIUrlImageViewModel;
  auto parameter = std::make_shared<UIWalletV2TopPageParameter>();
  parameter->NftViewModel = std::move(nft);
  actions.ChangePage("wallet_v2_top", std::move(parameter), false);
}

void UIOtherDetail::OnClickLeftArrowButton() { StartArrowStep(-1); }
void UIOtherDetail::OnClickRightArrowButton() { StartArrowStep(+1); }

void UIOtherDetail::StartArrowStep(std::int32_t direction) {
  // While a hold exists, further arrow taps are dropped and not queued, so two redraws started by
  // the arrows cannot mix.
  auto hold = latch_.TryHold();
  if (!hold) return;
  // The hold is wrapped in a shared pointer so that it can be passed along as an argument of the
  // task.
  auto shared = std::make_shared<DetailFlowLatch::Hold>(std::move(*hold));
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UIOtherDetail> self, plat::CancellationToken scope,
                                      plat::CancellationToken page, std::int32_t step,
                                      std::shared_ptr<DetailFlowLatch::Hold> held) -> plat::Task<> {
                                     auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
                                     // Moved into a local of the coroutine, the hold lives exactly
                                     // as long as the step, also when the step throws or is
                                     // cancelled.
                                     const DetailFlowLatch::Hold own = std::move(*held);
                                     plat::Task<> move = self->OnClickArrowButtonImplAsync(step, linked.Token());
                                     co_await move;
                                   }),
                    PageCancelToken, direction, std::move(shared));
}

plat::Task<> UIOtherDetail::OnClickArrowButtonImplAsync(std::int32_t direction, plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  // A copy, because the redraw reloads the view model, and its list may be replaced while this one
  // is still needed.
  const auto list = viewModel->OtherItemIdList;
  const auto next = DetailArrowStep(list, viewModel->OtherItemId, direction);
  // No neighbouring id means no step, and the page stays as it is.
  if (!next) co_return;
  auto parameter = std::make_shared<UIOtherDetailPageParameter>();
  parameter->OtherItemId = *next;
  parameter->OtherItemIdList = list;
  // The step redraws this same page instead of opening another. The pointer is converted to the
  // interface type first because std::any keeps the exact type it is given, and a cast to another
  // pointer type would fail.
  plat::Task<> redraw = InitializeMainUIAsync("TackleList", "OtherDetail",
                                              std::shared_ptr<kiv::IPageParameter>(std::move(parameter)), token);
  co_await redraw;
}

// --- states -------------------------------------------------------------------------------------

void UIOtherDetail::RegisterStateFunctions(kiv::FunctionStateTable<UIOtherDetail>& table) {
  // The strings are the keys under which the functions are registered. They do not follow the C++
  // names, so renaming a method alone leaves its key unchanged.
  table.Add("State_InitStateSelect", &UIOtherDetail::State_InitStateSelect);
  table.Add("State_OtherEdit", &UIOtherDetail::State_OtherEdit);
  table.Add("State_SellOtherEdit", &UIOtherDetail::State_SellOtherEdit);
  table.Add("State_OtherSell", &UIOtherDetail::State_OtherSell);
  table.Add("State_SellOtherEditPrice", &UIOtherDetail::State_SellOtherEditPrice);
  table.Add("State_SellOtherRevoke", &UIOtherDetail::State_SellOtherRevoke);
  table.Add("State_AlertDialog", &UIOtherDetail::State_AlertDialog);
}

void UIOtherDetail::InitState(plat::CancellationToken token) {
  // The machine gets a raw pointer, which stays valid because the page keeps the shared one in
  // _loadedStateSettings.
  BuildStateMachine(_loadedStateSettings.get(), std::move(token));
}

plat::Task<> UIOtherDetail::State_InitStateSelect(Machine&, std::any, plat::CancellationToken) {
  if (!_viewModel) co_return;
  // Sends the page on to the editing state for its mode. With any other mode, or without a view
  // model, no change is requested.
  if (_viewModel->DisplayMode == UIOtherDetailDisplayMode::SellMode) {
    ChangeState(OtherConst::SellOtherEdit);
  } else if (_viewModel->DisplayMode == UIOtherDetailDisplayMode::ShelfMode) {
    ChangeState(OtherConst::OtherEdit);
  }
}

plat::Task<> UIOtherDetail::State_OtherEdit(Machine&, std::any, plat::CancellationToken) {
  // The state only sets up the layout and ends; the next state comes from a button.
  SetDisplayMode(UIOtherDetailDisplayMode::ShelfMode);
  co_return;
}

plat::Task<> UIOtherDetail::State_SellOtherEdit(Machine&, std::any, plat::CancellationToken) {
  SetDisplayMode(UIOtherDetailDisplayMode::SellMode);
  co_return;
}

plat::Task<> UIOtherDetail::State_OtherSell(Machine&, std::any, plat::CancellationToken token) {
  // A new listing and a change of price share one flow, and the flag tells them apart: false here,
  // true in State_SellOtherEditPrice. The flow's task is returned directly, so this function adds
  // no coroutine of its own.
  return RunListingStateAsync(false, ListingHooks(), std::move(token));
}

plat::Task<> UIOtherDetail::State_SellOtherEditPrice(Machine&, std::any, plat::CancellationToken token) {
  return RunListingStateAsync(true, ListingHooks(), std::move(token));
}

DetailListingHooks<UIOtherDetail> UIOtherDetail::ListingHooks() {
  // Gathers what the shared flow needs to know about items. The hooks capture the view model and
  // receive the page as a parameter, so they do not keep the page alive. Without a view model,
  // Prepare and BeforeLabel keep their default values.
  DetailListingHooks<UIOtherDetail> hooks;
  if (const auto viewModel = _viewModel) {
    // The item id is read when the hook is called, not when it is built.
    hooks.Prepare = [viewModel](std::string price, plat::CancellationToken t) {
      return viewModel->OnPrepareListingItemApiAsync(viewModel->OtherItemId, std::move(price), std::move(t));
    };
    // A new listing reads the item again before its label shows.
    hooks.BeforeLabel = [viewModel](plat::CancellationToken t) {
      return viewModel->OnGetOtherItemApiAsync(viewModel->OtherItemId.Value.value_or(std::string()), std::move(t));
    };
  }
  hooks.ShowListed = [](UIOtherDetail& page) { page.SetSellLabelAlpha(); };
  // These two name the states of this page that the flow can use, for an alert and for a listed
  // item.
  hooks.alertState = OtherConst::AlertDialog;
  hooks.sellState = OtherConst::SellOtherEdit;
  return hooks;
}

plat::Task<> UIOtherDetail::State_SellOtherRevoke(Machine&, std::any, plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  // The view model is passed on by value, so the coroutine has its own reference and does not
  // depend on this lambda staying alive.
  auto withdraw = [viewModel](plat::CancellationToken t) { return OtherDetailWithdrawAsync(viewModel, std::move(t)); };
  auto shelf = [](UIOtherDetail& page) {
    // The buttons are renewed from the item just read before the shelf layout appears, so the
    // transfer button does not show the flag from the time of the listing.
    page.SetListingButtons();
    page.ChangeState(OtherConst::OtherEdit);
  };
  return RunRevokeStateAsync(std::move(withdraw), std::move(shelf), std::move(token));
}

plat::Task<> UIOtherDetail::State_AlertDialog(Machine&, std::any, plat::CancellationToken token) {
  // Only the title belongs to this page; the shared flow does the rest of the alert.
  return RunAlertStateAsync(kiv::KivLocalize::Str("OtherDetailString", "OtherDetail"), std::move(token));
}

}  // namespace nerolu
