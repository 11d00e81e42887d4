/*
 * Shows one tackle on the detail page and turns clicks into server calls, dialogs, states and page
 * changes. InitializeMainUIAsync loads the view model, binds it to the widgets and then starts the
 * state machine; the arrow buttons run the same method again on the living page, so its steps must
 * stand being repeated. The view model is the shared record: server calls update it, and the page
 * reads it back after the await. A dialog action takes a hold on the latch at the click, and the
 * pushed state takes that hold over, so a second action cannot start in between. Coroutines that
 * touch the page after an await lock a weak pointer first, because the page may be gone by then.
 */
#include "game/pages/tackle/detail/UITackleDetail.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "framework/core/event/KivEvent.h"
#include "framework/core/util/Kiv.h"
#include "framework/page/parameter/IPageParameter.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/app/pages/UIDetailPageParameters.h"
#include "game/app/util/MarkerUtil.h"
#include "game/app/util/SmallUtilities.h"
#include "game/domain/ProjectSettings.h"
#include "game/pages/tackle/detail/UITackleDetailCheckLevel.h"
#include "game/pages/tackle/detail/UITackleDetailMainViewModel.h"
#include "game/pages/tackle/detail/UITackleDetailStateConst.h"
#include "game/pages/tackle/detailflow/DetailArrowStep.h"
#include "game/pages/tackle/detailflow/DetailListingFlow.h"
#include "game/pages/tackle/detailflow/DetailStateSettings.h"
#include "game/pages/tackle/params/UITackleDetailOverlayResultParameter.h"
#include "game/pages/tackle/params/UITackleMintPageParameter.h"
#include "game/pages/tackle/params/UITackleRepairPageParameter.h"
#include "game/ui/card/label/UISellLabel.h"
#include "game/ui/card/skill/UISkillValue.h"
#include "game/ui/card/skill/UITackleParts.h"
#include "game/ui/card/status/UITackleHp.h"
#include "game/ui/card/status/UITackleStatus.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/card/transfer/UITransferNFT.h"
#include "game/ui/controls/button/UIBuyButton.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/display/UITimerText.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/point/UIPointValue.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/cutscene/UITacklePowerUpCutSceneViewModel.h"
#include "game/ui/cutscene/UITackleUnlockCutSceneViewModel.h"
#include "game/ui/dialog/market/UIConfirmTackleSellDialogViewModel.h"
#include "game/ui/dialog/market/UIEditTacklePriceDialogViewModel.h"
#include "game/ui/dialog/market/UITackleSellDialogViewModel.h"
#include "game/ui/dialog/tackle/UITackleBoostDialogViewModel.h"
#include "game/ui/dialog/tackle/UITackleLevelUpDialogViewModel.h"
#include "game/ui/dialog/tackle/UITacklePowerUpDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/help/UIHelpPopup.h"
#include "game/ui/parts/wallet/UIWalletV2TopPageParameter.h"
#include "platform/async/TaskScope.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/text/Format.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/list/ScrollRect.h"

namespace nerolu {

namespace {

using DetailConst = UITackleDetailStateConst;
using UnlockMode = UITackleDetail::UITackleDetailSKillUnlockButtonMode;

// Dialogs answer with one of these two keys. The states compare the answer with both, and an
// answer that matches neither ends the state's function without a pop.
constexpr std::int64_t kTackleDetailDecision = kiv::Kiv::H("Decision");
constexpr std::int64_t kTackleDetailCancel = kiv::Kiv::H("Cancel");

// A link that resolves to nothing is skipped, so callers can pass the result of Get straight in.
// The switch works on the whole game object, not on the component alone.
template <class C>
void ShowTackleDetailPart(const std::shared_ptr<C>& component, bool shown) {
  if (component) component->gameObject().SetActive(shown);
}

// Changes the interactable flag and leaves visibility alone. A button that must also disappear
// needs ShowTackleDetailPart as well.
void SetTackleDetailInteractable(const std::shared_ptr<UIButton>& button, bool interactable) {
  if (button) button->SetInteractable(interactable);
}

// An id without a value becomes the empty text, so the marker calls and the published events
// receive a string in either case.
std::string TackleDetailIdText(const TackleId& id) { return id.Value.value_or(std::string()); }

/// The withdrawal of the tackle's listing, then its availabilities read again.
plat::Task<> TackleDetailWithdrawAsync(std::shared_ptr<UITackleDetailMainViewModel> viewModel,
                                       plat::CancellationToken token) {
  // The shared pointer is taken by value and lives in the coroutine's frame, so the view model
  // outlasts both calls even if the page is destroyed meanwhile.
  plat::Task<> cancel = viewModel->OnCancelListingTackleApiAsync(viewModel->TackleId, token);
  co_await cancel;
  // Read after the withdrawal has finished. State_SellTackleRevoke sets the shelf buttons from
  // these flags, and a read made earlier would describe the tackle while it was still listed.
  plat::Task<> read = viewModel->OnGetTackleMethodAvailabilitiesApiAsync(false, viewModel->TackleId, token);
  co_await read;
}

}  // namespace

UITackleDetail::UITackleDetail() = default;

// Each link is copied through CopyFor together with the page it came from, instead of plain member
// copying. Run-time fields such as _viewModel, scrollListenerId_ and _touchGuardCanvas are not in
// this list, so it carries none of them to the copy. A new link field has to be added here, or to
// the loops below if it is an array; otherwise the copy starts without it.
UITackleDetail::UITackleDetail(const UITackleDetail& other)
    : Cloneable(other),
#define NEROLU_COPY_LINK(name) name(decltype(name)::CopyFor(other.name, other))
      NEROLU_COPY_LINK(tackleDetailScrollView),
      NEROLU_COPY_LINK(raritySymbol),
      NEROLU_COPY_LINK(sellLabel),
      NEROLU_COPY_LINK(urlImage),
      NEROLU_COPY_LINK(zoneNumImage),
      NEROLU_COPY_LINK(txtTackleId),
      NEROLU_COPY_LINK(txtTackleLevelValue),
      NEROLU_COPY_LINK(txtTackleMintValue),
      NEROLU_COPY_LINK(tackleHp),
      NEROLU_COPY_LINK(tackleHpBalloon),
      NEROLU_COPY_LINK(tackleHpBalloonText),
      NEROLU_COPY_LINK(boostArea),
      NEROLU_COPY_LINK(BoostButton),
      NEROLU_COPY_LINK(limitTimer),
      NEROLU_COPY_LINK(mintBalloon),
      NEROLU_COPY_LINK(mintableTimer),
      NEROLU_COPY_LINK(pointBtn),
      NEROLU_COPY_LINK(pointIcon),
      NEROLU_COPY_LINK(txtPointIconValue),
      NEROLU_COPY_LINK(baseBtnSelectedFilterImg),
      NEROLU_COPY_LINK(lurePointValue),
      NEROLU_COPY_LINK(reelPointValue),
      NEROLU_COPY_LINK(linePointValue),
      NEROLU_COPY_LINK(rodPointValue),
      NEROLU_COPY_LINK(beforeUnlockSkillArea),
      NEROLU_COPY_LINK(afterUnlockSkillArea),
      NEROLU_COPY_LINK(unlockSkillBtn),
      NEROLU_COPY_LINK(unlockSkillInactiveBtn),
      NEROLU_COPY_LINK(keyIconObject),
      NEROLU_COPY_LINK(openKeyIconObject),
      NEROLU_COPY_LINK(keyIconAnimator),
      NEROLU_COPY_LINK(lightImgObject),
      NEROLU_COPY_LINK(concentrationLineImgObject),
      NEROLU_COPY_LINK(playableDirector),
      NEROLU_COPY_LINK(skillEffectValue),
      NEROLU_COPY_LINK(skillRangeValue),
      NEROLU_COPY_LINK(skillPowerValue),
      NEROLU_COPY_LINK(powerUpBtn),
      NEROLU_COPY_LINK(iconSkillPowerUpExclamation),
      NEROLU_COPY_LINK(lureHelpPopup),
      NEROLU_COPY_LINK(reelHelpPopup),
      NEROLU_COPY_LINK(attributesHelpPopup),
      NEROLU_COPY_LINK(skillHelpPopup),
      NEROLU_COPY_LINK(skillEffectHelpPopup),
      NEROLU_COPY_LINK(mintedFromHelpPopup),
      reelLureIconSpriteAsset(other.reelLureIconSpriteAsset),
      NEROLU_COPY_LINK(footerArea),
      NEROLU_COPY_LINK(shelfModeButtons),
      NEROLU_COPY_LINK(sellModeButtons),
      NEROLU_COPY_LINK(levelUpBtn),
      NEROLU_COPY_LINK(levelUpInactiveBtn),
      NEROLU_COPY_LINK(repairButton),
      NEROLU_COPY_LINK(repairInactiveBtn),
      NEROLU_COPY_LINK(mintButton),
      NEROLU_COPY_LINK(mintInactiveBtn),
      NEROLU_COPY_LINK(sellButton),
      NEROLU_COPY_LINK(sellInactiveBtn),
      NEROLU_COPY_LINK(transferButton),
      NEROLU_COPY_LINK(transferInactiveBtn),
      NEROLU_COPY_LINK(revokeButton),
      NEROLU_COPY_LINK(editPriceButton),
      NEROLU_COPY_LINK(leftArrowButton),
      NEROLU_COPY_LINK(rightArrowButton),
      NEROLU_COPY_LINK(touchGuard),
      NEROLU_COPY_LINK(touchGuardOver),
      NEROLU_COPY_LINK(hpButton),
      NEROLU_COPY_LINK(attributeBaseButton),
#undef NEROLU_COPY_LINK
      stateSettings(other.stateSettings),
      actions(other.actions) {
  // Array links are copied one by one in their old order, with unset entries kept. The position
  // matters: entry i is later paired with the i-th view model or the i-th level threshold.
  for (const auto& link : other.tacklePartsArray) tacklePartsArray.push_back(decltype(tacklePartsArray)::value_type::CopyFor(link, other));
  for (const auto& link : other.checkLevelArray) checkLevelArray.push_back(decltype(checkLevelArray)::value_type::CopyFor(link, other));
  for (const auto& link : other.tackleDetailInfoArray)
    tackleDetailInfoArray.push_back(decltype(tackleDetailInfoArray)::value_type::CopyFor(link, other));
}

// Both lookups may find nothing. Without the view model InitializeMainUIAsync throws and the
// handlers that need it do nothing; without the settings the reload after a long stay in the
// background is switched off.
void UITackleDetail::Inject(plat::di::IObjectResolver& resolver) {
  _viewModel = resolver.TryResolve<UITackleDetailMainViewModel>();
  _projectSettings = resolver.TryResolve<ProjectSettings>();
}

void UITackleDetail::Awake() {
  UIMainBase::Awake();
  // Uses the same sorting layer that PlayUnlockAnimation gives to the canvas it adds to
  // touchGuard. A page without this guard, or a guard without a canvas, is left as it is.
  if (const auto over = touchGuardOver.Get(*this)) {
    if (const auto canvas = over->gameObject().GetComponent<plat::Canvas>()) canvas->set_sortingLayerName("OverlayUI");
  }
}

// Returns the token of the latest initialisation, so an arrow step replaces it. State_TackleLvUp
// uses it for the work that must go on after its own state has been popped.
plat::CancellationToken UITackleDetail::FlowToken() const { return initToken_; }

// --- initialisation -----------------------------------------------------------------------------

plat::Task<> UITackleDetail::InitializeMainUIAsync(std::string beforePageName, std::string pageName,
                                                   std::any parameter, plat::CancellationToken token) {
  // A local copy of the pointer keeps the view model alive over the awaits below, whatever happens
  // to the page.
  const auto viewModel = _viewModel;
  // Stops before any widget is touched, since the steps below read the view model without further
  // checks.
  if (!viewModel) throw std::logic_error("the tackle detail page has no view model");
  const std::weak_ptr<UITackleDetail> weak = WeakSelfOf(*this);
  // Safe to call on each redraw, because WireButtons returns at once when the listeners are
  // already there.
  WireButtons();
  // pageName is moved because this is its last use. beforePageName and parameter are passed as
  // they are, since LoadAsync needs both further down.
  plat::Task<> base = UIMainBase::InitializeMainUIAsync(beforePageName, std::move(pageName), parameter, token);
  co_await base;
  // The settings are loaded once and then kept for later arrow steps. With an empty stateSettings
  // nothing is loaded, and InitState passes a null pointer on.
  if (!_loadedStateSettings && !stateSettings.empty()) {
    plat::Task<std::shared_ptr<const kiv::KivStateSettings>> load = LoadDetailStateSettingsAsync(stateSettings, token);
    auto settings = co_await load;
    if (const auto self = weak.lock()) self->_loadedStateSettings = std::move(settings);
  }
  {
    const auto self = weak.lock();
    if (!self) co_return;
    // Clears a request left by the tackle shown before. SetSkillUnlockButtonMode raises the flag
    // again if the new tackle needs the animation, and StartMainUI reads it.
    self->_isPlayUnlockAnimation = false;
    self->initToken_ = token;
    // Builds the machine from the settings loaded above, so it has to follow that load. The
    // machine is not started yet: StartState comes after the widgets are bound.
    self->InitState(token);
    if (parameter.has_value()) self->SetPageParameterCache(parameter);
  }
  // Last use of the name and the parameter, so both are moved in. Everything below reads what this
  // call puts into the view model.
  plat::Task<> loadVm = viewModel->LoadAsync(std::move(beforePageName), std::move(parameter), token);
  co_await loadVm;
  {
    const auto self = weak.lock();
    if (!self) co_return;
    if (const auto header = UIUtil::GetPageHeader(); header && viewModel->PageHeaderViewModel)
      header->SetDisplayMode(viewModel->PageHeaderViewModel->DisplayMode);
    // The icon asset has to be in the popup models before bindPopup hands those models to the
    // popups.
    if (viewModel->LurePopupViewModel) viewModel->LurePopupViewModel->IconSpriteAsset = self->reelLureIconSpriteAsset;
    if (viewModel->ReelPopupViewModel) viewModel->ReelPopupViewModel->IconSpriteAsset = self->reelLureIconSpriteAsset;
    // Gathers the initialisations of independent widgets, so that a single WhenAll waits for the
    // whole group before any text or mode is set.
    std::vector<plat::Task<>> parts;
    // The parts and the minted-from cards are set one after another, each list in order.
    parts.push_back(plat::BindWeak(weak, [](plat::WeakRef<UITackleDetail> page, plat::CancellationToken t,
                                            std::shared_ptr<UITackleDetailMainViewModel> model) -> plat::Task<> {
      // The list is copied, so the loop keeps working on the same models while it waits for each
      // part.
      const auto list = model->TacklePartsViewModelList;
      // Stops at the shorter of the two lists: with four models and three slots, three parts are
      // set and the fourth model is left out. An empty slot is skipped without shifting the rest,
      // so model 2 still goes to slot 2.
      for (std::size_t i = 0; i < list.size() && i < page->tacklePartsArray.size(); ++i) {
        const auto part = page->tacklePartsArray[i].Get(*page.Lock());
        if (!part) continue;
        plat::Task<> init = part->InitializeAsync(list[i], t);
        co_await init;
      }
    })(token, viewModel));
    // Needs both the widget and its model; if either is missing, no task is added for the pair.
    const auto bindPart = [&parts, &token](const auto& view, const auto& model) {
      if (view && model) parts.push_back(view->InitializeAsync(model, token));
    };
    bindPart(self->urlImage.Get(*self), viewModel->UrlImageViewModel);
    bindPart(self->raritySymbol.Get(*self), viewModel->RaritySymbolViewModel);
    bindPart(self->sellLabel.Get(*self), viewModel->SellLabelViewModel);
    // Checks the popup alone, unlike bindPart, so InitializeViewAsync receives the model even when
    // it is null.
    const auto bindPopup = [&parts, &token](const std::shared_ptr<UIHelpPopup>& popup, const auto& model) {
      if (popup) parts.push_back(popup->InitializeViewAsync(model, token));
    };
    bindPopup(self->lureHelpPopup.Get(*self), viewModel->LurePopupViewModel);
    bindPopup(self->reelHelpPopup.Get(*self), viewModel->ReelPopupViewModel);
    bindPopup(self->attributesHelpPopup.Get(*self), viewModel->AttributesPopupViewModel);
    bindPart(self->lurePointValue.Get(*self), viewModel->LurePointValueViewModel);
    bindPart(self->reelPointValue.Get(*self), viewModel->ReelPointValueViewModel);
    bindPart(self->linePointValue.Get(*self), viewModel->LinePointValueViewModel);
    bindPart(self->rodPointValue.Get(*self), viewModel->RodPointValueViewModel);
    bindPopup(self->skillHelpPopup.Get(*self), viewModel->SkillPopupViewModel);
    bindPopup(self->skillEffectHelpPopup.Get(*self), viewModel->SkillEffectHelpPopupViewModel);
    bindPopup(self->mintedFromHelpPopup.Get(*self), viewModel->MintedFromPopupViewModel);
    parts.push_back(plat::BindWeak(weak, [](plat::WeakRef<UITackleDetail> page, plat::CancellationToken t,
                                            std::shared_ptr<UITackleDetailMainViewModel> model) -> plat::Task<> {
      const auto list = model->MintedFromTackleDetailInfoViewModelList;
      for (std::size_t i = 0; i < list.size() && i < page->tackleDetailInfoArray.size(); ++i) {
        const auto card = page->tackleDetailInfoArray[i].Get(*page.Lock());
        if (!card) continue;
        // The card's mode is chosen before its initialisation: icon only when the tackle has
        // parents, none when it was not minted from others.
        card->SetDisplayMode(model->HasParentTackles ? UITackleDetailInfo::DisplayMode::IconOnlyMode
                                                     : UITackleDetailInfo::DisplayMode::None);
        plat::Task<> init = card->InitializeAsync(list[i], t);
        co_await init;
      }
    })(token, viewModel));
    plat::Task<> all = plat::WhenAll(std::move(parts));
    co_await all;
  }
  {
    const auto self = weak.lock();
    if (!self) co_return;
    // Applies the loaded mode before the state machine runs, so the buttons already fit the tackle
    // while the later steps are still waiting.
    self->SetDisplayMode(viewModel->DisplayMode);
    // SetDisplayMode leaves this label alone in market and home mode, so there the view model's
    // flag decides. The line has to come after that call, which sets the same label in shelf and
    // sell mode.
    ShowTackleDetailPart(self->sellLabel.Get(*self), viewModel->IsShowSellLabel);
    if (const auto text = self->txtTackleId.Get(*self)) text->SetText("#" + TackleDetailIdText(viewModel->TackleId));
    if (const auto zone = self->zoneNumImage.Get(*self)) {
      // Zone number 0 means no zone: the image is hidden and no icon is loaded. This also clears
      // the icon of the previous tackle after an arrow step.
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
    self->SetTackleLevelValue(viewModel->TackleLevelValue);
    // The last argument marks the tackle as broken, the inverse of IsAvailable;
    // OnClickTransferButton fills IsBroken in the same way.
    if (const auto hp = self->tackleHp.Get(*self)) hp->SetHp(viewModel->TackleHpData, 0.0f, !viewModel->IsAvailable);
    if (const auto text = self->tackleHpBalloonText.Get(*self))
      text->SetText(viewModel->displayDurability + "/" + viewModel->displayMaxDurability);
    ShowTackleDetailPart(self->tackleHpBalloon.Get(*self), false);
    // Has to change together with the balloon's visibility. OnClickHpButton flips this flag, so a
    // stale true would make the first tap hide a balloon that is already hidden.
    self->_isDisplayHpBalloon = false;
    self->SetTackleMintValue(viewModel->TackleMintValue, viewModel->TackleMintMaxValue);
    // The rows are compared with the level in the view model, not with the text set above, so the
    // view model must be loaded by now.
    self->SetSKillLevel(viewModel->DisplayLevelStandardArray, viewModel->SkillLevel);
    ShowTackleDetailPart(self->boostArea.Get(*self), viewModel->IsUpgradingLevel);
    ShowTackleDetailPart(self->BoostButton.Get(*self), viewModel->IsUpgradingLevel);
    // The footer rule decides whether sell and transfer appear at all. Without a rule the default
    // values of DetailPageFooterButtons apply. Whether the shown buttons react is set later, by
    // SetButtonInteractable.
    const DetailPageFooterButtons shown =
        self->actions.FooterRule ? self->actions.FooterRule().Shown() : DetailPageFooterButtons{};
    ShowTackleDetailPart(self->sellButton.Get(*self), shown.sell);
    ShowTackleDetailPart(self->transferButton.Get(*self), shown.transfer);
    // The popups were initialised above but start closed. After an arrow step this also closes one
    // that was left open on the previous tackle.
    for (const auto* popup : {&self->lureHelpPopup, &self->reelHelpPopup, &self->attributesHelpPopup,
                              &self->skillHelpPopup, &self->skillEffectHelpPopup, &self->mintedFromHelpPopup})
      ShowTackleDetailPart(popup->Get(*self), false);
    // Set before the timer receives this model, so the end of the countdown finds its handler. The
    // handler holds the page weakly: the page owns the view model, which owns the timer model, and
    // a strong pointer would close that circle and keep all of them alive.
    if (viewModel->LimitTimerTextViewModel)
      viewModel->LimitTimerTextViewModel->TimerEndAction = [weak] {
        if (const auto page = weak.lock()) page->OnUpdateLevel();
      };
    if (viewModel->MintableTimerTextViewModel)
      viewModel->MintableTimerTextViewModel->TimerEndAction = [weak] {
        if (const auto page = weak.lock()) page->OnFinishMintCoolTime();
      };
    // The countdown is started just for a tackle that is levelling up. In the other case the boost
    // area was hidden a few lines above.
    if (viewModel->IsUpgradingLevel) {
      if (const auto timer = self->limitTimer.Get(*self); timer && viewModel->LimitTimerTextViewModel) {
        plat::Task<> init = timer->InitializeAsync(viewModel->LimitTimerTextViewModel, token);
        co_await init;
      }
    }
  }
  {
    const auto self = weak.lock();
    if (!self) co_return;
    // Three cases, checked in this order: minting is possible, so no balloon; minting waits for
    // the cool time, so the balloon shows the countdown; minting is barred for another reason, so
    // no balloon. A tackle with both flags set falls under the first case.
    if (viewModel->IsEnableMint) {
      ShowTackleDetailPart(self->mintBalloon.Get(*self), false);
    } else if (viewModel->IsShowMintCoolTime) {
      ShowTackleDetailPart(self->mintBalloon.Get(*self), true);
      if (const auto timer = self->mintableTimer.Get(*self); timer && viewModel->MintableTimerTextViewModel) {
        plat::Task<> init = timer->InitializeAsync(viewModel->MintableTimerTextViewModel, token);
        co_await init;
      }
    } else {
      ShowTackleDetailPart(self->mintBalloon.Get(*self), false);
    }
  }
  {
    const auto self = weak.lock();
    if (!self) co_return;
    // The three skill values are filled before the area is switched, so the unlocked area does not
    // appear while its values are still loading. A value whose widget or model is missing is left
    // out.
    if (viewModel->IsUnlockedSkill) {
      std::vector<plat::Task<>> skill;
      if (const auto v = self->skillEffectValue.Get(*self); v && viewModel->SkillEffectViewModel)
        skill.push_back(v->InitializeAsync(viewModel->SkillEffectViewModel, token));
      if (const auto v = self->skillRangeValue.Get(*self); v && viewModel->SkillRangeViewModel)
        skill.push_back(v->InitializeAsync(viewModel->SkillRangeViewModel, token));
      if (const auto v = self->skillPowerValue.Get(*self); v && viewModel->SkillPowerViewModel)
        skill.push_back(v->InitializeAsync(viewModel->SkillPowerViewModel, token));
      plat::Task<> all = plat::WhenAll(std::move(skill));
      co_await all;
      if (const auto page = weak.lock()) page->SwitchSkillArea(true);
    } else {
      self->SwitchSkillArea(false);
      // ShowAnim, one of the possible modes, does not play anything here. It sets
      // _isPlayUnlockAnimation, and StartMainUI acts on it after the page is ready.
      self->SetSkillUnlockButtonMode(self->ChooseSkillUnlockButtonMode());
    }
  }
  {
    const auto self = weak.lock();
    if (!self) co_return;
    self->SetButtonInteractable();
    // Calls the toggle to get back to the default view: the flag goes from true to false, the
    // filter image is hidden, and the points show their totals again. When the flag is already
    // false the call must be skipped, since it would switch the wrong way.
    if (self->_isExclusionAttributeAddValue) self->OnClickAttributeBaseButton();
    // One scroll listener whatever the number of steps: the previous step's goes first.
    self->RemoveScrollListener();
    if (const auto scroll = self->tackleDetailScrollView.Get(*self)) {
      // The returned id is stored because RemoveScrollListener needs it to take off this one
      // listener and leave others in place.
      self->scrollListenerId_ = scroll->onValueChanged().AddListener([weak](glm::vec2 position) {
        if (const auto page = weak.lock()) page->OnScrollTackleDetail(position.x, position.y);
      });
    }
    plat::Task<> footer = self->InitializePageFooterAsync(token);
    co_await footer;
  }
  const auto self = weak.lock();
  if (!self) co_return;
  // Started after the widgets and the footer are ready. The first state reads DisplayMode from the
  // view model and moves on to the state for that mode, which calls SetDisplayMode again.
  self->StartState();
  // Takes a canvas off the guard that is still there, such as one added by PlayUnlockAnimation for
  // the tackle shown before.
  if (const auto guard = self->touchGuard.Get(*self)) {
    if (const auto canvas = guard->gameObject().GetComponent<plat::Canvas>()) plat::Object::Destroy(canvas);
  }
  ShowTackleDetailPart(self->touchGuardOver.Get(*self), false);
  plat::Task<> bind = self->SetViewModelAsync(viewModel, token, true);
  co_await bind;
}

void UITackleDetail::StartMainUI() {
  // The flag is set during initialisation when the unlock mode is ShowAnim. After an arrow step
  // OnClickArrowButtonImplAsync calls this method itself, so the animation also plays for a tackle
  // reached that way.
  if (_isPlayUnlockAnimation) PlayUnlockAnimation();
}

plat::Task<> UITackleDetail::BackCloseMainUIAnimationAsync(std::string nextPageName, std::string,
                                                           plat::CancellationToken token) {
  // The footer's animation belongs to the way back to the tackle list. For any other next page the
  // coroutine ends at once and the page closes without waiting.
  if (nextPageName != "TackleList") co_return;
  if (const auto footer = UIUtil::GetPageFooter()) {
    plat::Task<> exist = footer->PlayExistAnimation(std::move(token));
    co_await exist;
  }
}

// Sets up one of two footers: in market mode a centre button for buying with the price above it,
// otherwise the normal footer with a back button. After the first await the coroutine uses its
// locals and the weak pointer, not the page's members, so it may outlive the page.
plat::Task<> UITackleDetail::InitializePageFooterAsync(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  const auto footer = UIUtil::GetPageFooter();
  if (!viewModel || !footer) co_return;
  const std::weak_ptr<UITackleDetail> weak = WeakSelfOf(*this);
  if (viewModel->DisplayMode == UITackleDetailDisplayMode::MarketMode) {
    plat::Task<> open = footer->OpenCenterAndBackButtonAsync(
        kiv::KivLocalize::CommonStr("Buy"),
        [weak] {
          if (const auto page = weak.lock()) page->OnClickMarketBackButton();
        },
        nullptr, false, token);
    co_await open;
    // The price balloon needs the buy button's model. Without it the centre button is still
    // opened, just without a price.
    if (viewModel->BuyButtonViewModel) {
      plat::Task<> balloon = footer->OpenBalloonPriceAreaAsync(viewModel->BuyButtonViewModel->PriceValue,
                                                               viewModel->BuyButtonViewModel->TokenImage, token);
      co_await balloon;
    }
    // CurrentViewModel is read after the footer has been opened, so that the buy handler goes to
    // the model the footer holds then and not to one from an earlier page.
    if (const auto& current = footer->CurrentViewModel())
      current->OnCenterButtonAction = [weak] {
        if (const auto page = weak.lock()) page->OnClickBuyButton();
      };
    co_return;
  }
  plat::Task<> init = footer->InitializeAsync(token);
  co_await init;
  // Set after InitializeAsync has finished. The weak pointer keeps the model, which the page's
  // view model holds, from keeping the page alive in turn.
  if (viewModel->PageFooterViewModel)
    viewModel->PageFooterViewModel->OnBackButtonAction = [weak] {
      if (const auto page = weak.lock()) page->OnClickBackButton();
    };
}

// --- display ------------------------------------------------------------------------------------

void UITackleDetail::SetDisplayMode(UITackleDetailDisplayMode mode) {
  const auto viewModel = _viewModel;
  if (!viewModel) return;
  // Stored before the switch, because SetInteractablePowerUpBtn reads it back from the view model.
  // Coming from sell mode, the old value would still be there and the power-up button would stay
  // off on the shelf.
  viewModel->DisplayMode = mode;
  switch (mode) {
    case UITackleDetailDisplayMode::ShelfMode:
      // With no points left the button stays visible but does not react, and its badge is hidden;
      // with 2.5 left it reacts and shows the number.
      SetInteractablePointBtn(viewModel->RemainingPoint > 0.0f);
      // True here asks for the button and does not promise it: SetInteractablePowerUpBtn still
      // checks the level, the skill level and the mode.
      SetInteractablePowerUpBtn(true);
      ShowTackleDetailPart(footerArea.Get(*this), true);
      ShowTackleDetailPart(shelfModeButtons.Get(*this), true);
      ShowTackleDetailPart(sellModeButtons.Get(*this), false);
      ShowTackleDetailPart(sellLabel.Get(*this), false);
      break;
    case UITackleDetailDisplayMode::SellMode:
      // A listed tackle can be looked at but not changed, so both upgrade buttons are visible and
      // off.
      SetInteractablePointBtn(false);
      SetInteractablePowerUpBtn(false);
      ShowTackleDetailPart(footerArea.Get(*this), true);
      ShowTackleDetailPart(shelfModeButtons.Get(*this), false);
      ShowTackleDetailPart(sellModeButtons.Get(*this), true);
      ShowTackleDetailPart(sellLabel.Get(*this), true);
      break;
    // Both modes show the tackle without any actions: the two upgrade buttons and the whole footer
    // area disappear. The sell label is not touched here.
    case UITackleDetailDisplayMode::MarketMode:
    case UITackleDetailDisplayMode::HomeMode:
      ShowTackleDetailPart(pointBtn.Get(*this), false);
      ShowTackleDetailPart(powerUpBtn.Get(*this), false);
      ShowTackleDetailPart(footerArea.Get(*this), false);
      break;
  }
}

void UITackleDetail::SetInteractablePointBtn(bool value) {
  const auto button = pointBtn.Get(*this);
  // Shows the button whatever the value is, which also brings it back after a market or home view
  // has hidden it.
  ShowTackleDetailPart(button, true);
  SetTackleDetailInteractable(button, value);
  ShowTackleDetailPart(pointIcon.Get(*this), value);
  if (value && _viewModel) {
    // One decimal place, so 3 points read "3.0". The text is left as it was when the badge is
    // hidden, since nobody sees it then.
    if (const auto text = txtPointIconValue.Get(*this)) text->SetText(plat::Format("{0:F1}", _viewModel->RemainingPoint));
  }
}

void UITackleDetail::SetInteractablePowerUpBtn(bool value) {
  const auto button = powerUpBtn.Get(*this);
  ShowTackleDetailPart(button, true);
  // The mark starts hidden and is set once more at the end, where it follows the result of the
  // checks.
  ShowTackleDetailPart(iconSkillPowerUpExclamation.Get(*this), false);
  const auto viewModel = _viewModel;
  bool enabled = false;
  if (value && viewModel) {
    const auto& levels = viewModel->DisplayLevelStandardArray;
    const std::int32_t skill = viewModel->SkillLevel;
    // The current skill level is the index of the threshold for the next one. With thresholds 5,
    // 10 and 20 and skill level 1, the tackle needs level 10: at 10 the button is on, at 9 it is
    // off. The range checks stand first, so a skill level of 3 fails them and the list is not read
    // past its end.
    enabled = skill >= 0 && static_cast<std::size_t>(skill) < levels.size() &&
              viewModel->TackleLevelValue >= levels[static_cast<std::size_t>(skill)] && skill < _maxSkillLevel &&
              viewModel->DisplayMode == UITackleDetailDisplayMode::ShelfMode;
  }
  SetTackleDetailInteractable(button, enabled);
  ShowTackleDetailPart(iconSkillPowerUpExclamation.Get(*this), enabled);
}

void UITackleDetail::SwitchSkillArea(bool isUnlocked) {
  // The two areas are opposites, so one call is enough to swap them and both cannot be visible
  // together.
  ShowTackleDetailPart(beforeUnlockSkillArea.Get(*this), !isUnlocked);
  ShowTackleDetailPart(afterUnlockSkillArea.Get(*this), isUnlocked);
}

void UITackleDetail::SetSKillLevel(const std::vector<std::int32_t>& standardLevelValueList, std::int32_t skillLevel) {
  // Without a view model the level counts as 0, so a row that is not done and needs a higher level
  // shows as not reached.
  const std::int32_t level = _viewModel ? _viewModel->TackleLevelValue : 0;
  // Stops at the shorter list, so rows without a threshold keep what they showed before.
  for (std::size_t i = 0; i < standardLevelValueList.size() && i < checkLevelArray.size(); ++i) {
    const auto row = checkLevelArray[i].Get(*this);
    if (!row) continue;
    const std::int32_t needed = standardLevelValueList[i];
    row->SetLevel(needed);
    using Type = UITackleDetailCheckLevel::Type;
    // Example with thresholds 5, 10 and 20, skill level 1 and tackle level 12: row 0 is Done
    // because 0 < 1, row 1 is Now because 10 is reached, and row 2 is None because 20 is above 12.
    // At level 25 rows 1 and 2 are both Now.
    row->SetCheck(static_cast<std::int32_t>(i) < skillLevel ? Type::Done : needed > level ? Type::None : Type::Now);
  }
}

UnlockMode UITackleDetail::ChooseSkillUnlockButtonMode() const {
  const auto viewModel = _viewModel;
  if (!viewModel) return UnlockMode::Lock;
  const bool shelf = viewModel->DisplayMode == UITackleDetailDisplayMode::ShelfMode;
  // The marker records that the key animation has already run for this tackle, and
  // UnlockAnimationAsync writes it. An unlockable tackle on the shelf therefore gets ShowAnim the
  // first time and Unlock afterwards. Outside the shelf nothing can be unlocked, so the answer is
  // Inactive with the marker and Lock without it.
  if (viewModel->UnlockSkillAvailability) {
    const bool marked = MarkerUtil::IsTackleDetailUnlockMarker(TackleDetailIdText(viewModel->TackleId));
    if (marked) return shelf ? UnlockMode::Unlock : UnlockMode::Inactive;
    return shelf ? UnlockMode::ShowAnim : UnlockMode::Lock;
  }
  const auto& levels = viewModel->DisplayLevelStandardArray;
  // For a tackle that cannot be unlocked, the first threshold picks the look: with a threshold of
  // 5, level 4 gives Lock and level 5 gives Inactive. An empty list counts as below the first
  // threshold, and testing it first keeps front() from being called on nothing.
  const bool belowFirst = levels.empty() || viewModel->TackleLevelValue < levels.front();
  return belowFirst ? UnlockMode::Lock : UnlockMode::Inactive;
}

void UITackleDetail::SetSkillUnlockButtonMode(UnlockMode mode) {
  ShowTackleDetailPart(skillEffectHelpPopup.Get(*this), false);
  const auto button = unlockSkillBtn.Get(*this);
  // The modes combine three parts. The key icon is shown for Lock and ShowAnim; the cover, which
  // opens the reason when tapped, for Lock and Inactive; and the button itself reacts in Unlock
  // alone. ShowAnim leaves the button off until UnlockAnimationAsync turns it on.
  switch (mode) {
    case UnlockMode::Lock:
      SetTackleDetailInteractable(button, false);
      ShowTackleDetailPart(keyIconObject.Get(*this), true);
      ShowTackleDetailPart(unlockSkillInactiveBtn.Get(*this), true);
      break;
    case UnlockMode::ShowAnim:
      SetTackleDetailInteractable(button, false);
      ShowTackleDetailPart(keyIconObject.Get(*this), true);
      ShowTackleDetailPart(unlockSkillInactiveBtn.Get(*this), false);
      ShowTackleDetailPart(touchGuardOver.Get(*this), true);
      // Marks the animation as due and leaves the playing to StartMainUI, because this runs in the
      // middle of the initialisation.
      _isPlayUnlockAnimation = true;
      break;
    case UnlockMode::Unlock:
      SetTackleDetailInteractable(button, true);
      ShowTackleDetailPart(keyIconObject.Get(*this), false);
      ShowTackleDetailPart(unlockSkillInactiveBtn.Get(*this), false);
      break;
    case UnlockMode::Inactive:
      SetTackleDetailInteractable(button, false);
      ShowTackleDetailPart(keyIconObject.Get(*this), false);
      ShowTackleDetailPart(unlockSkillInactiveBtn.Get(*this), true);
      break;
  }
}

void UITackleDetail::PlayUnlockAnimation() {
  const auto animator = keyIconAnimator.Get(*this);
  // A key icon below an inactive parent counts as unable to play too. Going straight to the end
  // step still turns the unlock button on and writes the marker.
  if (!animator || !animator->gameObject().activeInHierarchy()) {
    // forget: the end step of a key animation that cannot play; the page's destruction ends it
    UnlockAnimationAsync().Forget();
    return;
  }
  // An arrow step would swap the tackle under the running animation, so both arrows are off until
  // UnlockAnimationAsync sets them again from the list.
  SetTackleDetailInteractable(leftArrowButton.Get(*this), false);
  SetTackleDetailInteractable(rightArrowButton.Get(*this), false);
  if (const auto guard = touchGuard.Get(*this)) {
    // The added canvas is remembered, so that the end step can destroy exactly this one. The check
    // below covers the case that no canvas could be added.
    _touchGuardCanvas = guard->gameObject().AddComponent<plat::Canvas>();
    if (_touchGuardCanvas) {
      _touchGuardCanvas->set_overrideSorting(true);
      _touchGuardCanvas->set_sortingLayerName("OverlayUI");
      _touchGuardCanvas->set_sortingOrder(1);
    }
  }
  ShowTackleDetailPart(openKeyIconObject.Get(*this), true);
  ShowTackleDetailPart(lightImgObject.Get(*this), true);
  ShowTackleDetailPart(concentrationLineImgObject.Get(*this), true);
  const auto director = playableDirector.Get(*this);
  // The timeline is stopped and the animator reset before the key is shown, so a second animation
  // on the same page starts from the beginning and not from the end pose of the first.
  if (director) director->Stop();
  animator->Rebind();
  animator->SetBool(_isDisplayKey, true);
  if (!director || !director->playableAsset()) {
    // forget: without a timeline the end signal never comes, so the end step runs now
    UnlockAnimationAsync().Forget();
    return;
  }
  // The listener stays on the director for as long as the director lives. Adding it again for the
  // next tackle would run the end step twice after one animation.
  if (!directorWired_) {
    directorWired_ = true;
    const std::weak_ptr<UITackleDetail> weak = WeakSelfOf(*this);
    director->stopped.Add([weak](plat::PlayableDirector&) {
      // forget: the key animation's end step; it ends with the page
      if (const auto page = weak.lock()) page->UnlockAnimationAsync().Forget();
    });
  }
  // Comes after the listener is in place, so the end of the timeline is not missed.
  director->Play();
}

plat::Task<> UITackleDetail::UnlockAnimationAsync() {
  const std::weak_ptr<UITackleDetail> weak = WeakSelfOf(*this);
  // From here the unlock button reacts. It is turned on before the marker is saved, so the player
  // does not have to wait for that call.
  SetTackleDetailInteractable(unlockSkillBtn.Get(*this), true);
  for (const auto* part : {&keyIconObject, &openKeyIconObject, &lightImgObject, &concentrationLineImgObject, &touchGuardOver})
    ShowTackleDetailPart(part->Get(*this), false);
  // Sets the arrows from the id list instead of simply turning them on, so they stay off when
  // there is just one tackle.
  SetArrowButtonInteractable();
  if (_viewModel) {
    // Once this is stored, ChooseSkillUnlockButtonMode answers Unlock for the tackle on the shelf
    // and the animation is not played again. The call runs on the page's destruction token, since
    // no state or flow token belongs to an animation.
    plat::Task<> mark = MarkerUtil::SetTackleDetailUnlockMarkerAsync(TackleDetailIdText(_viewModel->TackleId), true,
                                                                     GetCancellationTokenOnDestroy());
    co_await mark;
  }
  const auto self = weak.lock();
  if (!self) co_return;
  // The exchange empties the member while handing the canvas over, so a second run of this step
  // finds nothing to destroy.
  if (const auto canvas = std::exchange(self->_touchGuardCanvas, nullptr)) plat::Object::Destroy(canvas);
}

void UITackleDetail::SetTackleLevelValue(std::int32_t level) {
  if (const auto text = txtTackleLevelValue.Get(*this)) text->SetText(std::to_string(level));
}

void UITackleDetail::SetTackleMintValue(std::int32_t value, std::int32_t maxValue) {
  if (const auto text = txtTackleMintValue.Get(*this)) text->SetText(plat::Format("{0}/{1}", value, maxValue));
}

// Keeps a button and its inactive cover opposite to each other. When the action is not available,
// the button stops reacting and the cover appears; a tap on the cover goes to an OnClickInactive
// handler, which tells the player the reason. Change both through this method, or a tap may find
// no target or the wrong one.
void UITackleDetail::SetPair(const kiv::ComponentLink<UIButton>& button, const kiv::ComponentLink<plat::Button>& cover,
                             bool available) {
  SetTackleDetailInteractable(button.Get(*this), available);
  ShowTackleDetailPart(cover.Get(*this), !available);
}

void UITackleDetail::SetButtonInteractable() {
  // Done before the view model is checked, because this call copes without one and then turns the
  // arrows off.
  SetArrowButtonInteractable();
  const auto viewModel = _viewModel;
  if (!viewModel) return;
  // The flags are the ones last read from the server into the view model. After an action that can
  // change them, read the availabilities first and call this afterwards.
  SetPair(levelUpBtn, levelUpInactiveBtn, viewModel->LevelUpAvailability);
  SetPair(repairButton, repairInactiveBtn, viewModel->RepairAvailability);
  SetPair(mintButton, mintInactiveBtn, viewModel->MintAvailability);
  SetPair(transferButton, transferInactiveBtn, viewModel->TransferAvailability);
  SetPair(sellButton, sellInactiveBtn, viewModel->ListingAvailability);
}

void UITackleDetail::SetArrowButtonInteractable() {
  // One id has no neighbour to step to, so the arrows need at least two.
  const bool arrows = _viewModel && _viewModel->TackleIdList.size() > 1;
  SetTackleDetailInteractable(leftArrowButton.Get(*this), arrows);
  SetTackleDetailInteractable(rightArrowButton.Get(*this), arrows);
}

// May be called at any time: without a stored id it returns, and the id is dropped even if the
// scroll view is gone. Both the back button and each initialisation call it.
void UITackleDetail::RemoveScrollListener() {
  if (!scrollListenerId_) return;
  if (const auto scroll = tackleDetailScrollView.Get(*this)) scroll->onValueChanged().RemoveListener(*scrollListenerId_);
  scrollListenerId_.reset();
}

// --- handlers -----------------------------------------------------------------------------------

void UITackleDetail::WireButtons() {
  // Initialisation runs again for each arrow step on the same page. A second round of listeners
  // would make one tap run its handler twice.
  if (buttonsWired_) return;
  buttonsWired_ = true;
  const std::weak_ptr<UITackleDetail> weak = WeakSelfOf(*this);
  const auto wire = [weak](const std::shared_ptr<plat::Button>& button, void (UITackleDetail::*handler)()) {
    if (!button) return;
    // The listener holds the page weakly and the handler as a member pointer, so a tap that
    // arrives after the page is gone does nothing.
    button->onClick().AddListener([weak, handler] {
      if (const auto self = weak.lock()) ((*self).*handler)();
    });
  };
  // Unwraps the UIButton and passes its inner button on. Capturing wire by reference is fine
  // because wireUi is used inside this method alone; the stored listener has its own copies.
  const auto wireUi = [&wire](const std::shared_ptr<UIButton>& button, void (UITackleDetail::*handler)()) {
    if (button) wire(button->Button(), handler);
  };
  wire(hpButton.Get(*this), &UITackleDetail::OnClickHpButton);
  wire(attributeBaseButton.Get(*this), &UITackleDetail::OnClickAttributeBaseButton);
  wireUi(pointBtn.Get(*this), &UITackleDetail::OnClickAttributePointButton);
  wireUi(levelUpBtn.Get(*this), &UITackleDetail::OnClickLevelUpButton);
  wireUi(BoostButton.Get(*this), &UITackleDetail::OnClickBoostButton);
  wireUi(unlockSkillBtn.Get(*this), &UITackleDetail::OnClickUnlockSkillButton);
  wireUi(powerUpBtn.Get(*this), &UITackleDetail::OnClickSkillPowerUpButton);
  wireUi(sellButton.Get(*this), &UITackleDetail::OnClickSellButton);
  wireUi(revokeButton.Get(*this), &UITackleDetail::OnClickRevokeButton);
  wireUi(editPriceButton.Get(*this), &UITackleDetail::OnClickEditPriceButton);
  wireUi(repairButton.Get(*this), &UITackleDetail::OnClickRepairButton);
  wireUi(mintButton.Get(*this), &UITackleDetail::OnClickMintButton);
  wireUi(transferButton.Get(*this), &UITackleDetail::OnClickTransferButton);
  wireUi(leftArrowButton.Get(*this), &UITackleDetail::OnClickLeftArrowButton);
  wireUi(rightArrowButton.Get(*this), &UITackleDetail::OnClickRightArrowButton);
  // The covers are plain buttons without the UIButton wrapper, so they go through wire directly.
  wire(sellInactiveBtn.Get(*this), &UITackleDetail::OnClickInactiveSellButton);
  wire(mintInactiveBtn.Get(*this), &UITackleDetail::OnClickInactiveMintButton);
  wire(repairInactiveBtn.Get(*this), &UITackleDetail::OnClickInactiveRepairButton);
  wire(transferInactiveBtn.Get(*this), &UITackleDetail::OnClickInactiveTransferButton);
  wire(unlockSkillInactiveBtn.Get(*this), &UITackleDetail::OnClickInactiveUnlockSkillButton);
  wire(levelUpInactiveBtn.Get(*this), &UITackleDetail::OnClickInactiveLevelUpButton);
}

void UITackleDetail::OnClickHpButton() {
  const auto viewModel = _viewModel;
  if (!viewModel) return;
  // The text is built again at each tap, so it shows the durability the view model holds now, not
  // the one from the initialisation.
  if (const auto text = tackleHpBalloonText.Get(*this))
    text->SetText(viewModel->displayDurability + "/" + viewModel->displayMaxDurability);
  _isDisplayHpBalloon = !_isDisplayHpBalloon;
  ShowTackleDetailPart(tackleHpBalloon.Get(*this), _isDisplayHpBalloon);
}

// Switches the four point values between the current value alone and the total. The flag survives
// an arrow step, which is why InitializeMainUIAsync calls this once more when it finds the flag
// set.
void UITackleDetail::OnClickAttributeBaseButton() {
  _isExclusionAttributeAddValue = !_isExclusionAttributeAddValue;
  ShowTackleDetailPart(baseBtnSelectedFilterImg.Get(*this), _isExclusionAttributeAddValue);
  const auto token = GetCancellationTokenOnDestroy();
  for (const auto* value : {&lurePointValue, &reelPointValue, &linePointValue, &rodPointValue}) {
    const auto point = value->Get(*this);
    if (!point) continue;
    if (_isExclusionAttributeAddValue) {
      point->SetOnlyCurrentValue(token);
    } else {
      point->SetTotalPointValue(token);
    }
  }
}

void UITackleDetail::StartPreparedFlow(Preparation prepare, std::int64_t stateId) {
  // Taken at the tap, before the server is asked. A second tap during the request finds the latch
  // held and is dropped, so two dialogs cannot be queued.
  auto hold = latch_.TryHold();
  if (!hold) return;  // another action of the page runs
  // Put behind a shared pointer so it can travel as an argument of the task. The task moves it out
  // again as its first step.
  auto shared = std::make_shared<Hold>(std::move(*hold));
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UITackleDetail> self, plat::CancellationToken scope,
                                      plat::CancellationToken page, std::shared_ptr<Hold> held, Preparation step,
                                      std::int64_t state) -> plat::Task<> {
                                     // From here the coroutine owns the hold. If the request
                                     // throws or is cancelled, the local goes away with the
                                     // coroutine and the page accepts actions again.
                                     auto own = std::move(*held);
                                     // The request ends when either the view's task scope or the
                                     // page's own token is cancelled, whichever comes first.
                                     auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
                                     plat::Task<> prepared = ((*self.Lock()).*step)(linked.Token());
                                     co_await prepared;
                                     const auto page2 = self.Lock();
                                     // The hold goes on to the pushed state, which picks it up
                                     // with TakeHandedHold. Releasing it first and pushing
                                     // afterwards would leave a gap in which another tap could get
                                     // in.
                                     page2->latch_.PushWithHold(std::move(own), [&page2, state] { page2->PushState(state); });
                                   }),
                    PageCancelToken, std::move(shared), prepare, stateId);
}

plat::Task<> UITackleDetail::PrepareLevelUpAsync(plat::CancellationToken token) {
  // The pointer is not tested here or in the three methods below. Their click handlers start a
  // flow only when the view model is set, and a new caller has to do the same.
  const auto viewModel = _viewModel;
  plat::Task<> prepare = viewModel->OnPrepareUpgradingTackleLevelApiAsync(viewModel->TackleId, std::move(token));
  co_await prepare;
}

plat::Task<> UITackleDetail::PrepareBoostAsync(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  plat::Task<> prepare = viewModel->OnPrepareBoostingTackleLevelUpgradeAsync(viewModel->TackleId, std::move(token));
  co_await prepare;
}

plat::Task<> UITackleDetail::PrepareUnlockAsync(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  plat::Task<> prepare = viewModel->OnPrepareUnlockingTackleSkillApiAsync(viewModel->TackleId, std::move(token));
  co_await prepare;
}

plat::Task<> UITackleDetail::PreparePowerUpAsync(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  plat::Task<> prepare = viewModel->OnPreparePowerUpSkillApiAsync(viewModel->TackleId, std::move(token));
  co_await prepare;
}

// Needs no data from the server beforehand, so the state is pushed directly instead of through
// StartPreparedFlow. Selling, editing the price and revoking work the same way.
void UITackleDetail::OnClickAttributePointButton() { PushFlowState(DetailConst::TackleAddPoint); }
void UITackleDetail::OnClickLevelUpButton() {
  // The server call comes first and the state is pushed after it has succeeded, so the dialog
  // opens on fresh data. If the call fails, no state is pushed.
  if (_viewModel) StartPreparedFlow(&UITackleDetail::PrepareLevelUpAsync, DetailConst::TackleLvUp);
}
void UITackleDetail::OnClickBoostButton() {
  if (_viewModel) StartPreparedFlow(&UITackleDetail::PrepareBoostAsync, DetailConst::TackleBoost);
}
void UITackleDetail::OnClickUnlockSkillButton() {
  if (_viewModel) StartPreparedFlow(&UITackleDetail::PrepareUnlockAsync, DetailConst::TackleUnlockSkill);
}
void UITackleDetail::OnClickSkillPowerUpButton() {
  if (_viewModel) StartPreparedFlow(&UITackleDetail::PreparePowerUpAsync, DetailConst::TacklePowerUp);
}
void UITackleDetail::OnClickSellButton() { PushFlowState(DetailConst::TackleSell); }
void UITackleDetail::OnClickEditPriceButton() { PushFlowState(DetailConst::SellTackleEditPrice); }
void UITackleDetail::OnClickRevokeButton() { PushFlowState(DetailConst::SellTackleRevoke); }

void UITackleDetail::OnClickRepairButton() {
  const auto viewModel = _viewModel;
  // Leaving the page is refused while an action holds the latch, for example with a dialog open.
  // The latch is just tested, not taken, since no work follows on this page.
  if (!viewModel || !actions.ChangePage || latch_.IsHeld()) return;
  auto parameter = std::make_shared<UITackleRepairPageParameter>();
  parameter->TackleId = viewModel->TackleId;
  // The id list goes along with the id, so the next page knows the whole set and not just this
  // tackle.
  parameter->TackleIdList = viewModel->TackleIdList;
  actions.ChangePage("tackle_repair", std::move(parameter), false);
}

void UITackleDetail::OnClickMintButton() {
  const auto viewModel = _viewModel;
  if (!viewModel || !actions.ChangePage || latch_.IsHeld()) return;
  auto parameter = std::make_shared<UITackleMintPageParameter>();
  parameter->TackleId = viewModel->TackleId;
  parameter->TackleIdList = viewModel->TackleIdList;
  actions.ChangePage("tackle_mint", std::move(parameter), false);
}

void UITackleDetail::OnClickTransferButton() {
  const auto viewModel = _viewModel;
  if (!viewModel || !actions.ChangePage || latch_.IsHeld()) return;
  // The wallet page gets a view model put together from what is already loaded here, so no further
  // server call is made before the page change.
  auto nft = std::make_shared<UITransferNFTViewModel>();
  nft->DisplayMode = UITransferNFTDisplayMode::Spending;
  nft->TransferNFTType = ENonFungibleTokenType::TACKLE;
  nft->RaritySymbolViewModel = viewModel->RaritySymbolViewModel;
  nft->UrlImageViewModel = viewModel->UrlImageViewModel;
  nft->AssetId = TackleDetailIdText(viewModel->TackleId);
  auto status = std::make_shared<UITackleStatusViewModel>();
  status->Level = viewModel->TackleLevelValue;
  status->Hp = viewModel->TackleHpData;
  // The wallet side asks whether the tackle is broken, the view model whether it is available, so
  // the flag is turned around.
  status->IsBroken = !viewModel->IsAvailable;
  nft->TackleStatusViewModel = std::move(status);
  auto parameter = std::make_shared<UIWalletV2TopPageParameter>();
  parameter->NftViewModel = std::move(nft);
  actions.ChangePage("wallet_v2_top", std::move(parameter), false);
}

void UITackleDetail::OnClickLeftArrowButton() { StartArrowStep(-1); }
void UITackleDetail::OnClickRightArrowButton() { StartArrowStep(+1); }

void UITackleDetail::StartArrowStep(std::int32_t direction) {
  // Held for the whole redraw. Two quick taps on an arrow therefore move one tackle on, not two,
  // and no dialog can open over a half-drawn page.
  auto hold = latch_.TryHold();
  if (!hold) return;
  auto shared = std::make_shared<Hold>(std::move(*hold));
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UITackleDetail> self, plat::CancellationToken scope,
                                      plat::CancellationToken page, std::int32_t step,
                                      std::shared_ptr<Hold> held) -> plat::Task<> {
                                     // Moved into a local, so the hold is given back when this
                                     // coroutine ends, be it by success, error or cancellation.
                                     const Hold own = std::move(*held);
                                     auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
                                     plat::Task<> move = self->OnClickArrowButtonImplAsync(step, linked.Token());
                                     co_await move;
                                   }),
                    PageCancelToken, direction, std::move(shared));
}

plat::Task<> UITackleDetail::OnClickArrowButtonImplAsync(std::int32_t direction, plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const auto list = viewModel->TackleIdList;
  // An empty result means there is nothing to step to, and the page stays as it is.
  const auto next = DetailArrowStep(list, viewModel->TackleId, direction);
  if (!next) co_return;
  auto parameter = std::make_shared<UITackleDetailPageParameter>();
  parameter->DisplayMode = viewModel->DisplayMode;
  parameter->TackleId = *next;
  parameter->TackleIdList = list;
  // Marks the tackle as one not just taken out of a box; OnClickBackButton chooses its result kind
  // by the view model's flag of this name.
  parameter->IsGetByOpeningTackleBox = false;
  const std::weak_ptr<UITackleDetail> weak = WeakSelfOf(*this);
  // Redraws the living page instead of opening a new one, as if it had been entered from the list.
  // The pointer is converted to the interface type before it goes into the std::any, because
  // std::any gives back just the exact type that was stored.
  plat::Task<> redraw = InitializeMainUIAsync("TackleList", "TackleDetail",
                                              std::shared_ptr<kiv::IPageParameter>(std::move(parameter)), token);
  co_await redraw;
  // Called by hand because this redraw is not a normal page opening. Without it, a tackle whose
  // unlock animation is due would not play it.
  if (const auto self = weak.lock()) self->StartMainUI();
}

void UITackleDetail::OpenUnavailableAlertDialog(const std::string& reason) {
  // Without the action there is no way to show a dialog, and the tap has no effect. An empty
  // reason still opens the dialog, with the title line alone.
  if (!actions.OpenAlert) return;
  plat::Task<std::int64_t> alert = actions.OpenAlert(kiv::KivLocalize::Str("TackleDetailString", "TackleDetail"),
                 kiv::KivLocalize::Str("TackleDetailString", "UnavailableTitleMessage") + "\n\n<size=44px>" + reason +
                     "</size>",
                 GetCancellationTokenOnDestroy());
  // forget: an alert with one button; its answer changes nothing, and the page's destruction ends it
  alert.Forget();
}

void UITackleDetail::OnClickInactiveSellButton() {
  // The message is read at the tap, so it belongs to the latest availabilities. The five handlers
  // below follow the same pattern, each with the message of its own action.
  if (_viewModel) OpenUnavailableAlertDialog(_viewModel->ListingUnavailableMessage);
}
void UITackleDetail::OnClickInactiveMintButton() {
  if (_viewModel) OpenUnavailableAlertDialog(_viewModel->MintUnavailableMessage);
}
void UITackleDetail::OnClickInactiveRepairButton() {
  if (_viewModel) OpenUnavailableAlertDialog(_viewModel->RepairUnavailableMessage);
}
void UITackleDetail::OnClickInactiveTransferButton() {
  if (_viewModel) OpenUnavailableAlertDialog(_viewModel->TransferUnavailableMessage);
}
void UITackleDetail::OnClickInactiveUnlockSkillButton() {
  if (_viewModel) OpenUnavailableAlertDialog(_viewModel->UnlockSkillUnavailableMessage);
}
void UITackleDetail::OnClickInactiveLevelUpButton() {
  if (_viewModel) OpenUnavailableAlertDialog(_viewModel->LevelUpUnavailableMessage);
}

// The kind arrives as a number and is cast back without a range check, so callers must pass the
// value of a UITackleDetailResultKind entry.
void UITackleDetail::ChangeBack(std::int32_t resultKind) {
  if (!actions.ChangePage) return;
  auto result = std::make_shared<UITackleDetailOverlayResultParameter>(static_cast<UITackleDetailResultKind>(resultKind));
  actions.ChangePage("back", std::move(result), false);
}

void UITackleDetail::OnClickBackButton() {
  // Removed before the header is reset. A scroll event arriving after the reset could otherwise
  // turn the wallet area translucent again while the page is closing.
  RemoveScrollListener();
  if (const auto header = UIUtil::GetPageHeader()) header->ReSetWalletAreaTranslucent();
  // Without a view model the result is a plain Back.
  const bool fromBox = _viewModel && _viewModel->IsGetByOpeningTackleBox;
  ChangeBack(static_cast<std::int32_t>(fromBox ? UITackleDetailResultKind::OpenTackleBox : UITackleDetailResultKind::Back));
}

void UITackleDetail::OnClickMarketBackButton() { ChangeBack(static_cast<std::int32_t>(UITackleDetailResultKind::Back)); }
// Nothing is bought on this page. It closes with the Buy result and leaves the purchase to whoever
// receives that result.
void UITackleDetail::OnClickBuyButton() { ChangeBack(static_cast<std::int32_t>(UITackleDetailResultKind::Buy)); }

void UITackleDetail::OnScrollTackleDetail(float, float y) {
  const auto header = UIUtil::GetPageHeader();
  if (!header) return;
  // The limit itself belongs to the translucent side: a position of 0.85 switches the wallet area
  // to translucent, 0.9 restores it.
  if (y <= 0.85f) {
    header->SetWalletAreaTranslucent();
  } else {
    header->ReSetWalletAreaTranslucent();
  }
}

void UITackleDetail::OnEnterForeGround(float backGroundTimeSec) {
  UIMainBase::OnEnterForeGround(backGroundTimeSec);
  // Reloads after a stay strictly longer than the setting: with a limit of 60 seconds, 60 does
  // nothing and 61 reloads.
  if (!_projectSettings || backGroundTimeSec <= _projectSettings->reloadBackGroundTimeSec) return;
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UITackleDetail> self, plat::CancellationToken scope,
                                      plat::CancellationToken page) -> plat::Task<> {
                                     auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
                                     plat::Task<> reload = self->ReloadAsync(linked.Token());
                                     co_await reload;
                                   }),
                    PageCancelToken);
}

plat::Task<> UITackleDetail::ReloadAsync(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UITackleDetail> weak = WeakSelfOf(*this);
  // Reads the availabilities alone. The level, the points and the texts keep what was loaded when
  // the page was initialised or last updated.
  plat::Task<> read = viewModel->OnGetTackleMethodAvailabilitiesApiAsync(true, viewModel->TackleId, token);
  co_await read;
  if (const auto self = weak.lock()) self->SetButtonInteractable();
}

void UITackleDetail::OnFinishMintCoolTime() {
  // Called from the mint timer's end action, which cannot wait for a result, so the work is handed
  // to the view's tasks.
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UITackleDetail> self, plat::CancellationToken scope) -> plat::Task<> {
                                     plat::Task<> run = self->FinishMintCoolTimeAsync(scope);
                                     co_await run;
                                   }));
}

plat::Task<> UITackleDetail::FinishMintCoolTimeAsync(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UITackleDetail> weak = WeakSelfOf(*this);
  // Hidden at once, without waiting for the server, since the countdown in it has reached its end.
  ShowTackleDetailPart(mintBalloon.Get(*this), false);
  plat::Task<> detail = viewModel->OnGetTackleDetailApiAsync(true, viewModel->TackleId, token);
  co_await detail;
  // A lost page skips this one update and does not stop the coroutine; the second read still runs,
  // because it needs the view model alone.
  if (const auto self = weak.lock()) self->SetTackleMintValue(viewModel->TackleMintValue, viewModel->TackleMintMaxValue);
  plat::Task<> read = viewModel->OnGetTackleMethodAvailabilitiesApiAsync(true, viewModel->TackleId, token);
  co_await read;
  // The cool time affects minting, so just this pair is set anew. The flag must come from the read
  // above, as the earlier one was taken during the cool time.
  if (const auto self = weak.lock()) self->SetPair(self->mintButton, self->mintInactiveBtn, viewModel->MintAvailability);
}

void UITackleDetail::OnUpdateLevel() {
  // Used when the level-up timer ends and after a boost. The work runs among the view's tasks and
  // not on a state's token, so the pop that follows a boost does not cancel it.
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UITackleDetail> self, plat::CancellationToken scope) -> plat::Task<> {
                                     plat::Task<> run = self->OnUpdateLevelImpAsync(scope);
                                     co_await run;
                                   }));
}

plat::Task<> UITackleDetail::OnUpdateLevelImpAsync(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UITackleDetail> weak = WeakSelfOf(*this);
  // Has to come first: the level, the remaining points and the skill level used below are taken
  // from the view model this call refreshes.
  plat::Task<> detail = viewModel->OnGetTackleDetailApiAsync(true, viewModel->TackleId, token);
  co_await detail;
  {
    const auto self = weak.lock();
    if (!self) co_return;
    self->SetTackleLevelValue(viewModel->TackleLevelValue);
    self->SetInteractablePointBtn(viewModel->RemainingPoint > 0.0f);
    for (const auto& point : {viewModel->LurePointValueViewModel, viewModel->ReelPointValueViewModel,
                              viewModel->LinePointValueViewModel, viewModel->RodPointValueViewModel})
      if (point) point->SetChangedAll();
    self->SetSKillLevel(viewModel->DisplayLevelStandardArray, viewModel->SkillLevel);
    // The upgrade is over, so its countdown and the boost button go away.
    ShowTackleDetailPart(self->boostArea.Get(*self), false);
    ShowTackleDetailPart(self->BoostButton.Get(*self), false);
    // Set after the new level has arrived, because reaching the next threshold can make the
    // power-up possible.
    self->SetInteractablePowerUpBtn(true);
  }
  plat::Task<> read = viewModel->OnGetTackleMethodAvailabilitiesApiAsync(true, viewModel->TackleId, token);
  co_await read;
  {
    const auto self = weak.lock();
    if (!self) co_return;
    // Gives the level-up, sell and transfer buttons, which State_TackleLvUp switched off for the
    // time of the upgrade, their real flags again, and brings the mint button up to date.
    self->SetPair(self->levelUpBtn, self->levelUpInactiveBtn, viewModel->LevelUpAvailability);
    self->SetPair(self->mintButton, self->mintInactiveBtn, viewModel->MintAvailability);
    self->SetPair(self->sellButton, self->sellInactiveBtn, viewModel->ListingAvailability);
    self->SetPair(self->transferButton, self->transferInactiveBtn, viewModel->TransferAvailability);
  }
  const std::string id = TackleDetailIdText(viewModel->TackleId);
  const bool marked = MarkerUtil::IsTackleDetailUnlockMarker(id);
  // A skill that is already unlocked needs no key animation, so the marker is written without
  // playing it.
  if (viewModel->IsUnlockedSkill && !marked) {
    plat::Task<> mark = MarkerUtil::SetTackleDetailUnlockMarkerAsync(id, true, token);
    co_await mark;
  } else if (!viewModel->IsUnlockedSkill && !marked && !viewModel->DisplayLevelStandardArray.empty() &&
             viewModel->TackleLevelValue >= viewModel->DisplayLevelStandardArray.front()) {
    // Reached when the new level opens the first skill and the animation has not run yet: with a
    // first threshold of 5, going from 4 to 5 leads here. The animation is started directly,
    // because StartMainUI has already run for this tackle.
    if (const auto self = weak.lock()) {
      ShowTackleDetailPart(self->touchGuardOver.Get(*self), true);
      ShowTackleDetailPart(self->unlockSkillInactiveBtn.Get(*self), false);
      self->PlayUnlockAnimation();
    }
  }
  const auto self = weak.lock();
  if (!self) co_return;
  if (self->actions.Notify) self->actions.Notify(kiv::KivLocalize::Str("TackleDetailString", "SuccessfullyLevelUp"));
  auto parameters = std::make_shared<kiv::ParameterMap>();
  (*parameters)[kiv::Kiv::H("TackleId")] = id;
  // Ends what State_TackleLvUp announced with UpdateLevelUpTime. Both events carry the tackle's id
  // as text, so a listener can match them.
  kiv::KivEvent::Publish(kiv::Kiv::H("RemoveUpdateLevelUpTimeNotification"), std::move(parameters), kiv::Kiv::H("Project"));
}

// --- states -------------------------------------------------------------------------------------

void UITackleDetail::RegisterStateFunctions(kiv::FunctionStateTable<UITackleDetail>& table) {
  // The table is keyed by these texts, not by the function names. After renaming a function keep
  // its text, and give a new state function its own entry here.
  table.Add("State_InitStateSelect", &UITackleDetail::State_InitStateSelect);
  table.Add("State_TackleEdit", &UITackleDetail::State_TackleEdit);
  table.Add("State_SellTackleEdit", &UITackleDetail::State_SellTackleEdit);
  table.Add("State_TackleMarketBuy", &UITackleDetail::State_TackleMarketBuy);
  table.Add("State_TackleAddPoint", &UITackleDetail::State_TackleAddPoint);
  table.Add("State_TackleLvUp", &UITackleDetail::State_TackleLvUp);
  table.Add("State_TackleBoost", &UITackleDetail::State_TackleBoost);
  table.Add("State_TackleUnlockSkill", &UITackleDetail::State_TackleUnlockSkill);
  table.Add("State_TacklePowerUp", &UITackleDetail::State_TacklePowerUp);
  table.Add("State_TackleSell", &UITackleDetail::State_TackleSell);
  table.Add("State_SellTackleEditPrice", &UITackleDetail::State_SellTackleEditPrice);
  table.Add("State_SellTackleRevoke", &UITackleDetail::State_SellTackleRevoke);
  table.Add("State_AlertDialog", &UITackleDetail::State_AlertDialog);
}

void UITackleDetail::InitState(plat::CancellationToken token) {
  // Passes a bare pointer, which is null when no settings were given. The page's member owns the
  // settings, so they stay alive after this call.
  BuildStateMachine(_loadedStateSettings.get(), std::move(token));
}

plat::Task<> UITackleDetail::State_InitStateSelect(Machine&, std::any, plat::CancellationToken) {
  if (!_viewModel) co_return;
  // Forwards to the state that fits the loaded mode. Home mode has no state of its own, so the
  // machine stays here and none of the edit states is entered.
  switch (_viewModel->DisplayMode) {
    case UITackleDetailDisplayMode::ShelfMode:
      ChangeState(DetailConst::TackleEdit);
      break;
    case UITackleDetailDisplayMode::SellMode:
      ChangeState(DetailConst::SellTackleEdit);
      break;
    case UITackleDetailDisplayMode::MarketMode:
      ChangeState(DetailConst::TackleMarketBuy);
      break;
    default:
      break;
  }
}

plat::Task<> UITackleDetail::State_TackleEdit(Machine&, std::any, plat::CancellationToken) {
  // Applied at each entry, so the page also turns back from sell mode when State_SellTackleRevoke
  // changes to this state.
  SetDisplayMode(UITackleDetailDisplayMode::ShelfMode);
  co_return;
}

plat::Task<> UITackleDetail::State_SellTackleEdit(Machine&, std::any, plat::CancellationToken) {
  // ListingHooks names this state as its sellState, which is how a newly listed tackle changes the
  // page from shelf to sell mode.
  SetDisplayMode(UITackleDetailDisplayMode::SellMode);
  co_return;
}

plat::Task<> UITackleDetail::State_TackleMarketBuy(Machine&, std::any, plat::CancellationToken) {
  SetDisplayMode(UITackleDetailDisplayMode::MarketMode);
  co_return;
}

plat::Task<> UITackleDetail::State_TackleAddPoint(Machine&, std::any, plat::CancellationToken token) {
  // Takes over the hold that came with the push and keeps it until the function ends, so other
  // actions are refused while the dialog is open. It stands first so that an early return gives
  // the hold back as well.
  const auto hold = latch_.TakeHandedHold();
  const auto viewModel = _viewModel;
  // The function object is copied into the coroutine, so it stays valid while the dialog is open
  // even if the page goes away.
  const auto open = actions.OpenAddPointDialog;
  if (!viewModel || !open) co_return;
  const std::weak_ptr<UITackleDetail> weak = WeakSelfOf(*this);
  plat::Task<std::int64_t> dialog = open(token);
  const std::int64_t result = co_await dialog;
  const auto self = weak.lock();
  if (!self) co_return;
  if (result == kTackleDetailCancel) {
    self->PopState();
  } else if (result == kTackleDetailDecision) {
    // Points may have been spent in the dialog. If none are left, the button is switched off and
    // its badge hidden before the state is popped.
    self->SetInteractablePointBtn(viewModel->RemainingPoint > 0.0f);
    for (const auto& point : {viewModel->LurePointValueViewModel, viewModel->ReelPointValueViewModel,
                              viewModel->LinePointValueViewModel, viewModel->RodPointValueViewModel})
      if (point) point->SetChangedAll();
    if (self->actions.Notify) self->actions.Notify(kiv::KivLocalize::Str("TackleDetailString", "SuccessfullyAddPoint"));
    self->PopState();
  }
}

plat::Task<> UITackleDetail::State_TackleLvUp(Machine&, std::any, plat::CancellationToken token) {
  const auto hold = latch_.TakeHandedHold();
  const auto viewModel = _viewModel;
  const auto open = actions.OpenTackleLevelUpDialog;
  if (!viewModel || !open) co_return;
  const std::weak_ptr<UITackleDetail> weak = WeakSelfOf(*this);
  if (viewModel->TackleLevelUpDialogViewModel) {
    // Filled in before the dialog is opened with this model, so an upgrade that is not possible
    // shows its message and a disabled button from the start.
    viewModel->TackleLevelUpDialogViewModel->ErrorMessage = viewModel->AlertDialogMessage;
    viewModel->TackleLevelUpDialogViewModel->IsEnableLevelUp = viewModel->IsEnableLevelUp;
  }
  plat::Task<std::int64_t> dialog = open(token);
  const std::int64_t result = co_await dialog;
  if (result == kTackleDetailCancel) {
    if (const auto self = weak.lock()) self->PopState();
    co_return;
  }
  if (result != kTackleDetailDecision) co_return;
  viewModel->IsUpgradingLevel = true;
  // Waits for the new availabilities before the page changes. The view model is used through its
  // own pointer, so this read does not need the page.
  plat::Task<> read = viewModel->OnGetTackleMethodAvailabilitiesApiAsync(false, viewModel->TackleId, token);
  co_await read;
  {
    const auto self = weak.lock();
    if (!self) co_return;
    // Switched off outright instead of by the flags just read, since none of the three makes sense
    // during the upgrade. OnUpdateLevelImpAsync sets them from the flags again when the level-up
    // is done.
    self->SetPair(self->levelUpBtn, self->levelUpInactiveBtn, false);
    self->SetPair(self->sellButton, self->sellInactiveBtn, false);
    self->SetPair(self->transferButton, self->transferInactiveBtn, false);
    ShowTackleDetailPart(self->boostArea.Get(*self), true);
    ShowTackleDetailPart(self->BoostButton.Get(*self), true);
    // The end time is known to the boost dialog's model, so it is copied to the timer's model.
    // This must happen before InitializeAsync, or the countdown would start from the time of an
    // earlier upgrade.
    if (viewModel->LimitTimerTextViewModel && viewModel->TackleBoostDialogViewModel &&
        viewModel->TackleBoostDialogViewModel->LimitTimeData)
      viewModel->LimitTimerTextViewModel->LimitDateTimeValue =
          viewModel->TackleBoostDialogViewModel->LimitTimeData->LimitDateTimeValue;
    if (const auto timer = self->limitTimer.Get(*self); timer && viewModel->LimitTimerTextViewModel) {
      plat::Task<> init = timer->InitializeAsync(viewModel->LimitTimerTextViewModel, token);
      co_await init;
    }
  }
  const auto self = weak.lock();
  if (!self) co_return;
  if (self->actions.Notify) self->actions.Notify(kiv::KivLocalize::Str("TackleDetailString", "LevelUpInProgress"));
  self->PopState();
  // The pop cancels the state's own token: what is left runs on the page's.
  const auto rest = self->FlowToken();
  auto parameters = std::make_shared<kiv::ParameterMap>();
  (*parameters)[kiv::Kiv::H("Time")] = viewModel->LevelUpLimitTime;
  (*parameters)[kiv::Kiv::H("TackleId")] = TackleDetailIdText(viewModel->TackleId);
  kiv::KivEvent::Publish(kiv::Kiv::H("UpdateLevelUpTime"), std::move(parameters), kiv::Kiv::H("Project"));
  // Runs after the pop, so the page is usable without waiting for the header. The hold is a local
  // of this function and lasts until the call is done.
  plat::Task<> header = viewModel->OnGetHeaderInfoApiAsync(rest);
  co_await header;
}

plat::Task<> UITackleDetail::State_TackleBoost(Machine&, std::any, plat::CancellationToken token) {
  const auto hold = latch_.TakeHandedHold();
  const auto viewModel = _viewModel;
  const auto open = actions.OpenTackleBoostDialog;
  if (!viewModel || !open) co_return;
  const std::weak_ptr<UITackleDetail> weak = WeakSelfOf(*this);
  plat::Task<std::int64_t> dialog = open(token);
  const std::int64_t result = co_await dialog;
  if (result == kTackleDetailCancel) {
    if (const auto self = weak.lock()) self->PopState();
    co_return;
  }
  if (result != kTackleDetailDecision) co_return;
  // Waits before the pop, because it runs on the state's token, and the pop would cancel it.
  plat::Task<> header = viewModel->OnGetHeaderInfoApiAsync(token);
  co_await header;
  const auto self = weak.lock();
  if (!self) co_return;
  // Starts the same refresh as the end of the countdown. It is a task of the view, so the pop on
  // the next line leaves it running.
  self->OnUpdateLevel();
  self->PopState();
}

plat::Task<> UITackleDetail::State_TackleUnlockSkill(Machine&, std::any, plat::CancellationToken token) {
  const auto hold = latch_.TakeHandedHold();
  const auto viewModel = _viewModel;
  const auto open = actions.OpenUnlockDialog;
  if (!viewModel || !open) co_return;
  const std::weak_ptr<UITackleDetail> weak = WeakSelfOf(*this);
  plat::Task<std::int64_t> dialog = open(token);
  const std::int64_t result = co_await dialog;
  if (result == kTackleDetailCancel) {
    if (const auto self = weak.lock()) self->PopState();
    co_return;
  }
  if (result != kTackleDetailDecision) co_return;
  // The handler has to be on the scene's model before the scene is played, since the scene's OK
  // button calls it.
  if (viewModel->TackleUnlockCutSceneViewModel)
    viewModel->TackleUnlockCutSceneViewModel->OnOkButtonAction = [weak](plat::CancellationToken) -> plat::Task<> {
      const auto page = weak.lock();
      // The scene waits for a task, so a page that is gone answers with one that is already
      // complete.
      if (!page) return plat::Task<>::CompletedTask();
      // The lambda's pointer to the page ends with this return, so UnlockOkAsync does not rely on
      // it and locks its own weak pointer after waiting.
      return page->UnlockOkAsync();
    };
  const auto play = actions.PlayTackleUnlockCutScene;
  if (!play) co_return;
  plat::Task<> scene = play(token);
  co_await scene;
}

void UITackleDetail::OnClickUnlockOkButton() {
  // Runs the same step as the scene's OK action, for a caller that cannot wait for a task.
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UITackleDetail> self, plat::CancellationToken) -> plat::Task<> {
                                     plat::Task<> run = self->UnlockOkAsync();
                                     co_await run;
                                   }));
}

plat::Task<> UITackleDetail::UnlockOkAsync() {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  // The new skill's values are taken from the cut scene's model, not from the page's own skill
  // models.
  const auto scene = viewModel->TackleUnlockCutSceneViewModel;
  // Uses the page's destruction token, so the update does not depend on a state that may have
  // ended.
  const auto token = GetCancellationTokenOnDestroy();
  const std::weak_ptr<UITackleDetail> weak = WeakSelfOf(*this);
  // The explanation has to be in the popup's model before the popup is initialised with it below.
  if (viewModel->SkillEffectHelpPopupViewModel && scene && scene->SkillEffectViewModel)
    viewModel->SkillEffectHelpPopupViewModel->PopupStringContent =
        SkillEffectHelpPopupContent::Get(scene->SkillEffectViewModel->TackleSkillEffectType);
  std::vector<plat::Task<>> skill;
  if (scene) {
    if (const auto v = skillEffectValue.Get(*this); v && scene->SkillEffectViewModel)
      skill.push_back(v->InitializeAsync(scene->SkillEffectViewModel, token));
    if (const auto v = skillRangeValue.Get(*this); v && scene->SkillRangeViewModel)
      skill.push_back(v->InitializeAsync(scene->SkillRangeViewModel, token));
    if (const auto v = skillPowerValue.Get(*this); v && scene->SkillPowerViewModel)
      skill.push_back(v->InitializeAsync(scene->SkillPowerViewModel, token));
  }
  if (const auto popup = skillEffectHelpPopup.Get(*this))
    skill.push_back(popup->InitializeViewAsync(viewModel->SkillEffectHelpPopupViewModel, token));
  plat::Task<> all = plat::WhenAll(std::move(skill));
  co_await all;
  const auto self = weak.lock();
  if (!self) co_return;
  self->SetSKillLevel(viewModel->DisplayLevelStandardArray, viewModel->SkillLevel);
  self->SetInteractablePowerUpBtn(true);
  // Comes last, so the unlocked area appears with its values, check rows and power-up button
  // already set.
  self->SwitchSkillArea(true);
}

plat::Task<> UITackleDetail::State_TacklePowerUp(Machine&, std::any, plat::CancellationToken) {
  // This function returns at once, and a local hold would be given back with it while the dialog
  // is still open. The hold is therefore passed to the task that runs the dialogs.
  auto hold = std::make_shared<std::optional<Hold>>(latch_.TakeHandedHold());
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UITackleDetail> self, plat::CancellationToken,
                                      std::shared_ptr<std::optional<Hold>> held) -> plat::Task<> {
                                     // The press's one flow lasts until the first dialog and its cut scene end.
                                     const auto own = std::move(*held);
                                     plat::Task<> loop = self->OpenTacklePowerUpDialogRecursionAsync();
                                     co_await loop;
                                   }),
                    std::move(hold));
  co_return;
}

// One round of a chain: dialog, header refresh, cut scene. The scene's retry action calls this
// method again, so each round reads the remaining count anew, and the chain ends by cancel, by the
// finish action or when no attempt is left.
plat::Task<> UITackleDetail::OpenTacklePowerUpDialogRecursionAsync() {
  const auto viewModel = _viewModel;
  const auto open = actions.OpenTacklePowerUpDialog;
  if (!viewModel || !open) co_return;
  // With no attempt left, a retry ends here without opening another dialog.
  if (viewModel->PowerUpRemainingTimes < 1) co_return;
  // The chain may outlast the state's function, so it runs on the page's destruction token.
  const auto token = GetCancellationTokenOnDestroy();
  const std::weak_ptr<UITackleDetail> weak = WeakSelfOf(*this);
  if (viewModel->TacklePowerUpDialogViewModel)
    viewModel->TacklePowerUpDialogViewModel->RemainingTimes = viewModel->PowerUpRemainingTimes;
  plat::Task<std::int64_t> dialog = open(token);
  const std::int64_t result = co_await dialog;
  if (result == kTackleDetailCancel) {
    // Cancelling in any round pops the one state that the first round was started from.
    if (const auto self = weak.lock()) self->PopState();
    co_return;
  }
  if (result != kTackleDetailDecision) co_return;
  plat::Task<> header = viewModel->OnGetHeaderInfoApiAsync(token);
  co_await header;
  if (const auto scene = viewModel->TacklePowerUpCutSceneViewModel) {
    // Both actions are set in each round, before the scene is played. They hold the page weakly,
    // because the page owns this model through its view model.
    scene->RetryAction = [weak](plat::CancellationToken) -> plat::Task<> {
      const auto page = weak.lock();
      if (!page) return plat::Task<>::CompletedTask();
      return page->OpenTacklePowerUpDialogRecursionAsync();
    };
    scene->FinishActionAsync = [weak](plat::CancellationToken) -> plat::Task<> {
      const auto page = weak.lock();
      if (!page) return plat::Task<>::CompletedTask();
      return page->OnClickPowerUpFinishButton();
    };
  }
  const auto self = weak.lock();
  if (!self || !self->actions.PlayTacklePowerUpCutScene) co_return;
  plat::Task<> scene = self->actions.PlayTacklePowerUpCutScene(token);
  co_await scene;
}

plat::Task<> UITackleDetail::OnClickPowerUpFinishButton() {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UITackleDetail> weak = WeakSelfOf(*this);
  // The power value is refreshed first and waited for; the check rows and the power-up button
  // follow from the same view model.
  if (const auto value = skillPowerValue.Get(*this); value && viewModel->SkillPowerViewModel) {
    plat::Task<> init = value->InitializeAsync(viewModel->SkillPowerViewModel, GetCancellationTokenOnDestroy());
    co_await init;
  }
  const auto self = weak.lock();
  if (!self) co_return;
  self->SetSKillLevel(viewModel->DisplayLevelStandardArray, viewModel->SkillLevel);
  self->SetInteractablePowerUpBtn(true);
  if (viewModel->TacklePowerUpDialogViewModel) {
    // Clears what the finished chain left in the dialog's model, so the next power-up does not
    // start with its token or count.
    viewModel->TacklePowerUpDialogViewModel->RetryToken.clear();
    viewModel->TacklePowerUpDialogViewModel->RemainingTimes = 0;
  }
  // With 0 here OpenTacklePowerUpDialogRecursionAsync returns before opening a dialog, so the
  // chain stays closed until the count is raised again.
  viewModel->PowerUpRemainingTimes = 0;
}

plat::Task<> UITackleDetail::State_TackleSell(Machine&, std::any, plat::CancellationToken token) {
  // False stands for a first listing; State_SellTackleEditPrice passes true and shares the same
  // flow and hooks.
  return RunListingStateAsync(false, ListingHooks(), std::move(token));
}

plat::Task<> UITackleDetail::State_SellTackleEditPrice(Machine&, std::any, plat::CancellationToken token) {
  return RunListingStateAsync(true, ListingHooks(), std::move(token));
}

DetailListingHooks<UITackleDetail> UITackleDetail::ListingHooks() {
  DetailListingHooks<UITackleDetail> hooks;
  // The two server hooks own the view model and do not mention the page, so they stay valid if the
  // page goes away. Without a view model both are left empty.
  if (const auto viewModel = _viewModel) {
    hooks.Prepare = [viewModel](std::string price, plat::CancellationToken t) {
      return viewModel->OnPrepareListingTackleApiAsync(viewModel->TackleId, std::move(price), std::move(t));
    };
    hooks.AfterLabel = [viewModel](plat::CancellationToken t) {
      return viewModel->OnGetTackleMethodAvailabilitiesApiAsync(false, viewModel->TackleId, std::move(t));
    };
  }
  // A listed tackle's skill cannot be unlocked.
  hooks.ShowListed = [](UITackleDetail& page) {
    // Set by hand because SetDisplayMode does not touch the unlock button. State_SellTackleRevoke
    // puts the pair back from the real flag. The page comes in as an argument, so the hook does
    // not have to hold it.
    SetTackleDetailInteractable(page.unlockSkillBtn.Get(page), false);
    ShowTackleDetailPart(page.unlockSkillInactiveBtn.Get(page), true);
  };
  hooks.alertState = DetailConst::AlertDialog;
  hooks.sellState = DetailConst::SellTackleEdit;
  return hooks;
}

plat::Task<> UITackleDetail::State_SellTackleRevoke(Machine&, std::any, plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  // The withdrawal also reads the availabilities again, and the shelf step below depends on those
  // flags.
  auto withdraw = [viewModel](plat::CancellationToken t) { return TackleDetailWithdrawAsync(viewModel, std::move(t)); };
  auto shelf = [viewModel](UITackleDetail& page) {
    page.SetPair(page.levelUpBtn, page.levelUpInactiveBtn, viewModel->LevelUpAvailability);
    page.SetPair(page.repairButton, page.repairInactiveBtn, viewModel->RepairAvailability);
    page.SetPair(page.mintButton, page.mintInactiveBtn, viewModel->MintAvailability);
    page.SetPair(page.transferButton, page.transferInactiveBtn, viewModel->TransferAvailability);
    // Undoes what the ShowListed hook did to the unlock button when the tackle was put on sale.
    page.SetPair(page.unlockSkillBtn, page.unlockSkillInactiveBtn, viewModel->UnlockSkillAvailability);
    // Comes after the pairs are set. Entering TackleEdit switches the view model and the widgets
    // to shelf mode.
    page.ChangeState(DetailConst::TackleEdit);
  };
  return RunRevokeStateAsync(std::move(withdraw), std::move(shelf), std::move(token));
}

plat::Task<> UITackleDetail::State_AlertDialog(Machine&, std::any, plat::CancellationToken token) {
  // Reached through the alertState of ListingHooks. The page supplies just the dialog's title; the
  // rest is done by the shared alert flow.
  return RunAlertStateAsync(kiv::KivLocalize::Str("TackleDetailString", "TackleDetail"), std::move(token));
}

}  // namespace nerolu
