/*
 * Shows one tackle box and runs what can be done with it: opening, selling, changing the price,
 * withdrawing the listing, transferring and stepping to a neighbouring box. InitializeMainUIAsync
 * loads the view model, fills the child controls and then starts the state machine, whose first
 * state picks the shelf or the sell layout. The sell, price and revoke buttons push states, while
 * opening and the arrows run as tasks that share one latch, so they cannot overlap. An arrow step
 * runs the whole initialization again on the same page. Since the page can be destroyed during a
 * wait, the long tasks keep the view model and lock a weak reference before touching the page
 * again.
 */
#include "game/pages/tackle/tackleboxdetail/UITackleBoxDetail.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "framework/core/util/Kiv.h"
#include "framework/page/parameter/IPageParameter.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/pages/tackle/detailflow/DetailArrowStep.h"
#include "game/pages/tackle/detailflow/DetailListingFlow.h"
#include "game/pages/tackle/detailflow/DetailStateSettings.h"
#include "game/pages/tackle/params/UITackleBoxDetailPageParameter.h"
#include "game/pages/tackle/tackleboxdetail/UITackleBoxDetailMainViewModel.h"
#include "game/pages/tackle/tackleboxdetail/UITackleBoxDetailStateConst.h"
#include "game/app/pages/UIDetailPageParameters.h"
#include "game/ui/card/label/UISellLabel.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/card/transfer/UITransferNFT.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/cutscene/UITackleBoxOpenCutSceneViewModel.h"
#include "game/ui/dialog/market/UIConfirmTackleSellDialogViewModel.h"
#include "game/ui/dialog/market/UIEditTacklePriceDialogViewModel.h"
#include "game/ui/dialog/market/UITackleSellDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/help/UIHelpPopup.h"
#include "game/ui/parts/wallet/UIWalletV2TopPageParameter.h"
#include "platform/async/TaskScope.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/control/Button.h"

namespace nerolu {

namespace {

using BoxConst = UITackleBoxDetailStateConst;
using BoxHold = std::shared_ptr<DetailFlowLatch::Hold>;

// This helper and the ones below accept a null control and do nothing, so a page laid out without
// one of its parts still works.
void SetBoxObjectActive(const std::shared_ptr<plat::Transform>& object, bool active) {
  if (object) object->gameObject().SetActive(active);
}

void SetBoxButtonActive(const std::shared_ptr<UIButton>& button, bool active) {
  if (button) button->gameObject().SetActive(active);
}

void SetBoxButtonInteractable(const std::shared_ptr<UIButton>& button, bool interactable) {
  if (button) button->SetInteractable(interactable);
}

// Null both for a missing button and for one whose object has no rect transform, so callers test a
// single pointer.
plat::RectTransform* BoxRectOf(const std::shared_ptr<UIButton>& button) {
  return button ? button->gameObject().rectTransformOrNull() : nullptr;
}

}  // namespace

// Copies the links, the state settings and the actions. What is not listed, such as buttonsWired_,
// is not carried over here, so a copy wires its own buttons. A new link member has to be added to
// this list by hand, or copies will lack it.
UITackleBoxDetail::UITackleBoxDetail(const UITackleBoxDetail& other)
    : Cloneable(other),
      raritySymbol(kiv::ComponentLink<UIRaritySymbol>::CopyFor(other.raritySymbol, other)),
      assetIdTxt(kiv::ComponentLink<UIText>::CopyFor(other.assetIdTxt, other)),
      sellLabel(kiv::ComponentLink<UISellLabel>::CopyFor(other.sellLabel, other)),
      urlImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.urlImage, other)),
      openlBtn(kiv::ComponentLink<UIButton>::CopyFor(other.openlBtn, other)),
      shelfModeButtons(kiv::ComponentLink<plat::Transform>::CopyFor(other.shelfModeButtons, other)),
      sellModeButtons(kiv::ComponentLink<plat::Transform>::CopyFor(other.sellModeButtons, other)),
      FooterButtonAreaObj(kiv::ComponentLink<plat::Transform>::CopyFor(other.FooterButtonAreaObj, other)),
      sellButton(kiv::ComponentLink<UIButton>::CopyFor(other.sellButton, other)),
      transferButton(kiv::ComponentLink<UIButton>::CopyFor(other.transferButton, other)),
      transferInactiveBtn(kiv::ComponentLink<plat::Transform>::CopyFor(other.transferInactiveBtn, other)),
      probabilityPopup(kiv::ComponentLink<UIHelpPopup>::CopyFor(other.probabilityPopup, other)),
      leftArrowButton(kiv::ComponentLink<UIButton>::CopyFor(other.leftArrowButton, other)),
      rightArrowButton(kiv::ComponentLink<UIButton>::CopyFor(other.rightArrowButton, other)),
      revokeButton(kiv::ComponentLink<UIButton>::CopyFor(other.revokeButton, other)),
      editPriceButton(kiv::ComponentLink<UIButton>::CopyFor(other.editPriceButton, other)),
      probabilityButton(kiv::ComponentLink<plat::Button>::CopyFor(other.probabilityButton, other)),
      transferInactiveButton(kiv::ComponentLink<plat::Button>::CopyFor(other.transferInactiveButton, other)),
      stateSettings(other.stateSettings),
      actions(other.actions) {
  // The cards sit in a vector of links, and each needs its own CopyFor call with the source page,
  // so they are copied one by one instead of in the list above.
  for (const auto& card : other.tackleDetailInfoArray)
    tackleDetailInfoArray.push_back(kiv::ComponentLink<UITackleDetailInfo>::CopyFor(card, other));
}

void UITackleBoxDetail::Inject(plat::di::IObjectResolver& resolver) {
  // May leave the view model null. The initialization then throws, while the click handlers that
  // use it just return.
  _viewModel = resolver.TryResolve<UITackleBoxDetailMainViewModel>();
}

// Remembers where the two footer buttons were laid out. SetDisplayMode overwrites their positions
// when only one is shown, so the originals have to be taken before the first state runs.
void UITackleBoxDetail::Awake() {
  UIMainBase::Awake();
  if (const auto* rect = BoxRectOf(sellButton.Get(*this))) sellButtonDefaultPosition = rect->anchoredPosition;
  if (const auto* rect = BoxRectOf(transferButton.Get(*this))) transferButtonDefaultPosition = rect->anchoredPosition;
}

// Runs on the first showing and again for each arrow step, so its parts must bear repeating. The
// order matters: state machine built, data loaded, controls filled, states started, view model
// bound.
plat::Task<> UITackleBoxDetail::InitializeMainUIAsync(std::string beforePageName, std::string, std::any parameter,
                                                      plat::CancellationToken token) {
  // The local pointer keeps the view model alive through the waits below even if the page goes
  // away. The weak reference is taken here, while the page certainly exists.
  const auto viewModel = _viewModel;
  if (!viewModel) throw std::logic_error("the tackle box detail page has no view model");
  const std::weak_ptr<UITackleBoxDetail> weak = WeakSelfOf(*this);
  WireButtons();
  // The settings are loaded once and kept, so an arrow step does not load them again. With an
  // empty stateSettings nothing is loaded and InitState passes a null pointer.
  if (!_loadedStateSettings && !stateSettings.empty()) {
    plat::Task<std::shared_ptr<const kiv::KivStateSettings>> load = LoadDetailStateSettingsAsync(stateSettings, token);
    auto settings = co_await load;
    if (const auto self = weak.lock()) self->_loadedStateSettings = std::move(settings);
  }
  {
    // The lock ends with this block, so the load that follows does not keep a closed page alive.
    // The parameter is cached here because the load call moves it away; an empty one leaves the
    // earlier cache in place.
    const auto self = weak.lock();
    if (!self) co_return;
    self->InitState(token);
    if (parameter.has_value()) self->SetPageParameterCache(parameter);
  }
  plat::Task<> loadVm = viewModel->LoadAsync(std::move(beforePageName), std::move(parameter), token);
  co_await loadVm;
  {
    const auto self = weak.lock();
    if (!self) co_return;
    if (const auto header = UIUtil::GetPageHeader(); header && viewModel->PageHeaderViewModel)
      header->SetDisplayMode(viewModel->PageHeaderViewModel->DisplayMode);
    // The child controls are initialized side by side and awaited as one. A control is added only
    // when both it and its view model exist; the footer, the minted-from cards and the popup need
    // no such pair. The page stays locked during this wait because the children belong to it.
    std::vector<plat::Task<>> parts;
    if (const auto footer = UIUtil::GetPageFooter()) parts.push_back(footer->InitializeAsync(token));
    if (const auto symbol = self->raritySymbol.Get(*self); symbol && viewModel->RaritySymbolViewModel)
      parts.push_back(symbol->InitializeAsync(viewModel->RaritySymbolViewModel, token));
    if (const auto label = self->sellLabel.Get(*self); label && viewModel->SellLabelViewModel)
      parts.push_back(label->InitializeAsync(viewModel->SellLabelViewModel, token));
    if (const auto image = self->urlImage.Get(*self); image && viewModel->UrlImageViewModel)
      parts.push_back(image->InitializeAsync(viewModel->UrlImageViewModel, token));
    parts.push_back(self->SetMintedFromTackleDetailInfoListAsync(viewModel->MintedFromTackleDetailInfoViewModelList, token));
    if (const auto popup = self->probabilityPopup.Get(*self))
      parts.push_back(popup->InitializeViewAsync(viewModel->ProbabilityPopupViewModel, token));
    plat::Task<> all = plat::WhenAll(std::move(parts));
    co_await all;
  }
  const auto self = weak.lock();
  if (!self) co_return;
  // A box without an id shows a bare "#"; an id of 123 shows "#123".
  if (const auto text = self->assetIdTxt.Get(*self)) text->SetText("#" + viewModel->TackleBoxId.Value.value_or(std::string()));
  // Stepping needs a neighbour: with one id in the list, or none, both arrows are disabled, and
  // from two ids on both are enabled.
  const bool arrows = viewModel->TackleBoxIdList.size() > 1;
  SetBoxButtonInteractable(self->leftArrowButton.Get(*self), arrows);
  SetBoxButtonInteractable(self->rightArrowButton.Get(*self), arrows);
  // Only a box on the shelf can be opened. This sets the state at load; a later listing or
  // withdrawal on the same page switches the button through the hooks further down.
  SetBoxButtonInteractable(self->openlBtn.Get(*self), viewModel->DisplayMode == UITackleBoxDetailDisplayMode::ShelfMode);
  // These two lines go together: either the transfer button can be pressed, or the object that
  // marks it as unavailable is shown.
  SetBoxButtonInteractable(self->transferButton.Get(*self), viewModel->IsTransferableToChain);
  SetBoxObjectActive(self->transferInactiveBtn.Get(*self), !viewModel->IsTransferableToChain);
  if (viewModel->TackleBoxOpenCutSceneViewModel) {
    // The page holds the view model, which holds the cut scene's view model, which holds this
    // action. A strong reference to the page would close that ring and none of them would be
    // freed.
    viewModel->TackleBoxOpenCutSceneViewModel->OnClickCloseBtnAction = [weak] {
      if (const auto page = weak.lock()) page->OnClickCloseBtn();
    };
  }
  // Has to follow the load, because State_InitStateSelect chooses its branch by the DisplayMode
  // that the view model holds at that moment.
  self->StartState();
  plat::Task<> bind = self->SetViewModelAsync(viewModel, token, true);
  co_await bind;
}

plat::Task<> UITackleBoxDetail::SetMintedFromTackleDetailInfoListAsync(
    std::vector<std::shared_ptr<UITackleDetailInfoViewModel>> list, plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  const std::weak_ptr<UITackleBoxDetail> weak = WeakSelfOf(*this);
  // The shorter of the two lengths bounds the loop: with 5 tackles and 3 cards only the first 3
  // tackles are shown, and an empty list does nothing.
  const std::size_t count = std::min(list.size(), tackleDetailInfoArray.size());
  for (std::size_t i = 0; i < count; ++i) {
    // Locked anew in each round, since the page may have gone while the previous card was loading.
    // A card that is not linked is skipped and its tackle is not moved to the next card.
    const auto self = weak.lock();
    if (!self) co_return;
    const auto card = self->tackleDetailInfoArray[i].Get(*self);
    if (!card) continue;
    // The display mode is set before the card is initialized. Boxes with parent tackles show them
    // as icons only.
    card->SetDisplayMode(viewModel && viewModel->HasParentTackles ? UITackleDetailInfo::DisplayMode::IconOnlyMode
                                                                  : UITackleDetailInfo::DisplayMode::None);
    plat::Task<> init = card->InitializeAsync(list[i], token);
    co_await init;
  }
}

// Called by the two edit states. The footer buttons follow the footer rule alone, while the mode
// decides which button group and whether the sell label is visible. The mode is also written back
// to the view model, so after a withdrawal it matches the layout again.
void UITackleBoxDetail::SetDisplayMode(UITackleBoxDetailDisplayMode mode) {
  const DetailPageFooterButtons shown = actions.FooterRule ? actions.FooterRule().Shown() : DetailPageFooterButtons{};
  const auto sell = sellButton.Get(*this);
  const auto transfer = transferButton.Get(*this);
  SetBoxButtonActive(sell, shown.sell);
  SetBoxButtonActive(transfer, shown.transfer);
  // The area around the buttons is hidden only when neither of them is shown.
  SetBoxObjectActive(FooterButtonAreaObj.Get(*this), shown.sell || shown.transfer);
  // A lone button is centred.
  if (auto* rect = BoxRectOf(sell))
    rect->anchoredPosition = shown.transfer ? sellButtonDefaultPosition : glm::vec2(0.0f, sellButtonDefaultPosition.y);
  // Only x changes. With a default of (120, 40) the button moves to (0, 40) when it is alone and
  // returns to (120, 40) once both are shown, which is why the stored default is used and not the
  // current position.
  if (auto* rect = BoxRectOf(transfer))
    rect->anchoredPosition =
        shown.sell ? transferButtonDefaultPosition : glm::vec2(0.0f, transferButtonDefaultPosition.y);
  if (_viewModel) _viewModel->DisplayMode = mode;
  const auto label = sellLabel.Get(*this);
  // A mode other than these two leaves the button groups and the label as they were.
  if (mode == UITackleBoxDetailDisplayMode::ShelfMode) {
    SetBoxObjectActive(shelfModeButtons.Get(*this), true);
    SetBoxObjectActive(sellModeButtons.Get(*this), false);
    if (label) label->gameObject().SetActive(false);
  } else if (mode == UITackleBoxDetailDisplayMode::SellMode) {
    SetBoxObjectActive(shelfModeButtons.Get(*this), false);
    SetBoxObjectActive(sellModeButtons.Get(*this), true);
    if (label) label->gameObject().SetActive(true);
  }
}

// --- handlers -----------------------------------------------------------------------------------

void UITackleBoxDetail::WireButtons() {
  // The initialization runs again on an arrow step, and a second round would add each listener
  // twice. The probability button would then toggle its popup twice per press and seem dead.
  if (buttonsWired_) return;
  buttonsWired_ = true;
  const std::weak_ptr<UITackleBoxDetail> weak = WeakSelfOf(*this);
  // The listeners hold the page weakly, so a button does not keep it alive and a press after its
  // end does nothing. Unlinked buttons are skipped.
  const auto wire = [weak](const std::shared_ptr<plat::Button>& button, void (UITackleBoxDetail::*handler)()) {
    if (!button) return;
    button->onClick().AddListener([weak, handler] {
      if (const auto self = weak.lock()) ((*self).*handler)();
    });
  };
  const auto wireUi = [&wire](const std::shared_ptr<UIButton>& button, void (UITackleBoxDetail::*handler)()) {
    if (button) wire(button->Button(), handler);
  };
  wireUi(openlBtn.Get(*this), &UITackleBoxDetail::OnClickOpenButton);
  wireUi(sellButton.Get(*this), &UITackleBoxDetail::OnClickSellButton);
  wireUi(transferButton.Get(*this), &UITackleBoxDetail::OnClickTransferButton);
  wireUi(revokeButton.Get(*this), &UITackleBoxDetail::OnClickRevokeButton);
  wireUi(editPriceButton.Get(*this), &UITackleBoxDetail::OnClickEditPriceButton);
  wireUi(leftArrowButton.Get(*this), &UITackleBoxDetail::OnClickLeftArrowButton);
  wireUi(rightArrowButton.Get(*this), &UITackleBoxDetail::OnClickRightArrowButton);
  wire(probabilityButton.Get(*this), &UITackleBoxDetail::OnClickProbabilityButton);
  wire(transferInactiveButton.Get(*this), &UITackleBoxDetail::OnClickInactiveTransferButton);
}

void UITackleBoxDetail::OnClickSellButton() { PushFlowState(BoxConst::TackleBoxSell); }
void UITackleBoxDetail::OnClickEditPriceButton() { PushFlowState(BoxConst::SellTackleBoxEditPrice); }
void UITackleBoxDetail::OnClickRevokeButton() { PushFlowState(BoxConst::SellTackleBoxRevoke); }

// Starts a page method as a task of the view and hands it the latch's hold, so the latch stays
// taken from the press until the work ends. The hold can only be moved, so it travels in a shared
// pointer and is moved out when the task begins.
void UITackleBoxDetail::StartHeldTask(DetailFlowLatch::Hold hold,
                                      plat::Task<> (UITackleBoxDetail::*work)(DetailFlowLatch::Hold,
                                                                              plat::CancellationToken)) {
  auto shared = std::make_shared<DetailFlowLatch::Hold>(std::move(hold));
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UITackleBoxDetail> self, plat::CancellationToken scope,
                                      plat::CancellationToken page, BoxHold held,
                                      plat::Task<> (UITackleBoxDetail::*body)(DetailFlowLatch::Hold,
                                                                              plat::CancellationToken)) -> plat::Task<> {
                                     // The work stops when either the view's scope or the page's
                                     // token is cancelled. The linked source is a local of this
                                     // coroutine, so the work is awaited here and not returned,
                                     // which would end the source too early.
                                     auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
                                     plat::Task<> run = ((*self.Lock()).*body)(std::move(*held), linked.Token());
                                     co_await run;
                                   }),
                    PageCancelToken, std::move(shared), work);
}

void UITackleBoxDetail::OnClickOpenButton() {
  // The hold is taken at the press, before any task starts, so a quick second press finds it taken
  // and is dropped instead of queued. The arrows use the same latch.
  auto hold = latch_.TryHold();
  if (!hold) return;
  StartHeldTask(std::move(*hold), &UITackleBoxDetail::OpenHeldAsync);
}

plat::Task<> UITackleBoxDetail::OpenHeldAsync(DetailFlowLatch::Hold hold, plat::CancellationToken token) {
  // Keeps the hold for as long as the body runs. It is let go on a normal end and also when the
  // opening throws or is cancelled, so the buttons do not stay blocked.
  const DetailFlowLatch::Hold held = std::move(hold);
  plat::Task<> open = OnClickOpenButtonImplAsync(std::move(token));
  co_await open;
}

plat::Task<> UITackleBoxDetail::OnClickOpenButtonImplAsync(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  // The action is copied before the wait, so nothing after it reads the page, which may be gone by
  // then.
  const auto play = actions.PlayTackleBoxOpenCutScene;
  plat::Task<> open = viewModel->OnOpenTackleBoxApiAsync(viewModel->TackleBoxId, token);
  co_await open;
  // The view model's flag tells whether the box could be opened. If it could not, no cut scene
  // plays, and since the page change hangs on that scene's close button, the page stays.
  if (!viewModel->IsEnableOpening || !play) co_return;
  plat::Task<> scene = play(token);
  co_await scene;
}

// Reached from the cut scene's close button through the action set during the initialization. It
// leads to the detail page of the tackle whose id the cut scene holds; without a cut scene view
// model the id stays empty.
void UITackleBoxDetail::OnClickCloseBtn() {
  const auto viewModel = _viewModel;
  if (!viewModel || !actions.ChangePage) return;
  auto parameter = std::make_shared<UITackleDetailPageParameter>();
  parameter->DisplayMode = UITackleDetailDisplayMode::ShelfMode;
  parameter->IsGetByOpeningTackleBox = true;
  if (viewModel->TackleBoxOpenCutSceneViewModel) parameter->TackleId = viewModel->TackleBoxOpenCutSceneViewModel->TackleId;
  actions.ChangePage("tackle_detail", std::move(parameter), true);
}

void UITackleBoxDetail::OnClickTransferButton() {
  const auto viewModel = _viewModel;
  // Refuses while an opening or an arrow step is running, because the box shown could change
  // underneath. It only looks at the latch and takes no hold, as the method has nothing to wait
  // for.
  if (!viewModel || !actions.ChangePage || latch_.IsHeld()) return;
  auto nft = std::make_shared<UITransferNFTViewModel>();
  nft->DisplayMode = UITransferNFTDisplayMode::Spending;
  nft->TransferNFTType = ENonFungibleTokenType::TACKLE_BOX;
  // The symbol and the image are shared with the wallet page, not copied, so both pages refer to
  // the same view model objects.
  nft->RaritySymbolViewModel = viewModel->RaritySymbolViewModel;
  nft->UrlImageViewModel = viewModel->UrlImageViewModel;
  nft->AssetId = viewModel->TackleBoxId.Value.value_or(std::string());
  auto parameter = std::make_shared<UIWalletV2TopPageParameter>();
  parameter->NftViewModel = std::move(nft);
  actions.ChangePage("wallet_v2_top", std::move(parameter), false);
}

void UITackleBoxDetail::OnClickInactiveTransferButton() {
  if (!actions.OpenAlert) return;
  plat::Task<std::int64_t> alert = actions.OpenAlert(kiv::KivLocalize::Str("TackleBoxDetailString", "TackleBoxDetail"),
                 kiv::KivLocalize::Str("TackleBoxDetailString", "TransferUnavailableReason"),
                 GetCancellationTokenOnDestroy());
  // forget: an alert with one button; its answer changes nothing, and the page's destruction ends it
  alert.Forget();
}

void UITackleBoxDetail::OnClickProbabilityButton() {
  if (const auto popup = probabilityPopup.Get(*this)) {
    // Flips the popup's own active flag, so the same button opens and closes it.
    auto& object = popup->gameObject();
    object.SetActive(!object.activeSelf());
  }
}

// Both arrows differ only in the step: this one leads to -1, the right one to +1.
void UITackleBoxDetail::OnClickLeftArrowButton() {
  auto hold = latch_.TryHold();
  if (!hold) return;
  StartHeldTask(std::move(*hold), &UITackleBoxDetail::StepLeftHeldAsync);
}

void UITackleBoxDetail::OnClickRightArrowButton() {
  auto hold = latch_.TryHold();
  if (!hold) return;
  StartHeldTask(std::move(*hold), &UITackleBoxDetail::StepRightHeldAsync);
}

plat::Task<> UITackleBoxDetail::StepLeftHeldAsync(DetailFlowLatch::Hold hold, plat::CancellationToken token) {
  const DetailFlowLatch::Hold held = std::move(hold);
  plat::Task<> step = OnClickArrowButtonImplAsync(-1, std::move(token));
  co_await step;
}

plat::Task<> UITackleBoxDetail::StepRightHeldAsync(DetailFlowLatch::Hold hold, plat::CancellationToken token) {
  const DetailFlowLatch::Hold held = std::move(hold);
  plat::Task<> step = OnClickArrowButtonImplAsync(+1, std::move(token));
  co_await step;
}

// Moves to the neighbour in the list and redraws this page in place, without a page change. It
// does nothing when DetailArrowStep finds no neighbour.
plat::Task<> UITackleBoxDetail::OnClickArrowButtonImplAsync(std::int32_t direction, plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const auto list = viewModel->TackleBoxIdList;
  const auto next = DetailArrowStep(list, viewModel->TackleBoxId, direction);
  if (!next) co_return;
  auto parameter = std::make_shared<UITackleBoxDetailPageParameter>();
  parameter->TackleBoxId = *next;
  // The whole list goes along with the new id, so the next step has the same neighbours to work
  // with.
  parameter->TackleBoxIdList = list;
  // The parameter is wrapped as a pointer to the base type on purpose: std::any remembers the
  // exact type stored, and a reader asking for the base pointer would not find a derived one.
  plat::Task<> redraw = InitializeMainUIAsync("TackleList", "TackleBoxDetail",
                                              std::shared_ptr<kiv::IPageParameter>(std::move(parameter)), token);
  co_await redraw;
}

// --- states -------------------------------------------------------------------------------------

void UITackleBoxDetail::RegisterStateFunctions(kiv::FunctionStateTable<UITackleBoxDetail>& table) {
  table.Add("State_InitStateSelect", &UITackleBoxDetail::State_InitStateSelect);
  table.Add("State_TackleBoxEdit", &UITackleBoxDetail::State_TackleBoxEdit);
  table.Add("State_SellTackleBoxEdit", &UITackleBoxDetail::State_SellTackleBoxEdit);
  table.Add("State_TackleBoxSell", &UITackleBoxDetail::State_TackleBoxSell);
  table.Add("State_SellTackleBoxEditPrice", &UITackleBoxDetail::State_SellTackleBoxEditPrice);
  table.Add("State_SellTackleBoxRevoke", &UITackleBoxDetail::State_SellTackleBoxRevoke);
  table.Add("State_AlertDialog", &UITackleBoxDetail::State_AlertDialog);
}

void UITackleBoxDetail::InitState(plat::CancellationToken token) {
  // The machine gets a raw pointer while the page's shared pointer keeps the settings alive. It is
  // null when the page has no state settings.
  BuildStateMachine(_loadedStateSettings.get(), std::move(token));
}

// The entry state: it shows nothing itself and only passes on to the matching edit state. With no
// view model, or with another mode, it changes to no state.
plat::Task<> UITackleBoxDetail::State_InitStateSelect(Machine&, std::any, plat::CancellationToken) {
  if (!_viewModel) co_return;
  if (_viewModel->DisplayMode == UITackleBoxDetailDisplayMode::SellMode) {
    ChangeState(BoxConst::SellTackleBoxEdit);
  } else if (_viewModel->DisplayMode == UITackleBoxDetailDisplayMode::ShelfMode) {
    ChangeState(BoxConst::TackleBoxEdit);
  }
}

plat::Task<> UITackleBoxDetail::State_TackleBoxEdit(Machine&, std::any, plat::CancellationToken) {
  SetDisplayMode(UITackleBoxDetailDisplayMode::ShelfMode);
  co_return;
}

plat::Task<> UITackleBoxDetail::State_SellTackleBoxEdit(Machine&, std::any, plat::CancellationToken) {
  SetDisplayMode(UITackleBoxDetailDisplayMode::SellMode);
  co_return;
}

// Selling and changing the price share one flow and the same hooks; only the flag differs, false
// here for a new listing and true for one that already exists.
plat::Task<> UITackleBoxDetail::State_TackleBoxSell(Machine&, std::any, plat::CancellationToken token) {
  return RunListingStateAsync(false, ListingHooks(), std::move(token));
}

plat::Task<> UITackleBoxDetail::State_SellTackleBoxEditPrice(Machine&, std::any, plat::CancellationToken token) {
  return RunListingStateAsync(true, ListingHooks(), std::move(token));
}

DetailListingHooks<UITackleBoxDetail> UITackleBoxDetail::ListingHooks() {
  DetailListingHooks<UITackleBoxDetail> hooks;
  if (const auto viewModel = _viewModel) {
    // The box id is read when the hook is called, not when the hooks are made. The captured
    // pointer keeps the view model alive for as long as the flow holds the hook.
    hooks.Prepare = [viewModel](std::string price, plat::CancellationToken t) {
      return viewModel->OnPrepareListingTackleBoxApiAsync(viewModel->TackleBoxId, std::move(price), std::move(t));
    };
  }
  // A listed box cannot be opened.
  hooks.ShowListed = [](UITackleBoxDetail& page) { SetBoxButtonInteractable(page.openlBtn.Get(page), false); };
  hooks.alertState = BoxConst::AlertDialog;
  hooks.sellState = BoxConst::SellTackleBoxEdit;
  return hooks;
}

// Hands the shared revoke flow two steps: the call that withdraws the listing and the return to
// the shelf. The second undoes what ShowListed did by enabling the open button, then changes to
// the shelf state, which redraws the layout.
plat::Task<> UITackleBoxDetail::State_SellTackleBoxRevoke(Machine&, std::any, plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  auto withdraw = [viewModel](plat::CancellationToken t) {
    return viewModel->OnCancelListingTackleBoxApiAsync(viewModel->TackleBoxId, std::move(t));
  };
  auto shelf = [](UITackleBoxDetail& page) {
    SetBoxButtonInteractable(page.openlBtn.Get(page), true);
    page.ChangeState(BoxConst::TackleBoxEdit);
  };
  return RunRevokeStateAsync(std::move(withdraw), std::move(shelf), std::move(token));
}

plat::Task<> UITackleBoxDetail::State_AlertDialog(Machine&, std::any, plat::CancellationToken token) {
  return RunAlertStateAsync(kiv::KivLocalize::Str("TackleBoxDetailString", "TackleBoxDetail"), std::move(token));
}

}  // namespace nerolu
