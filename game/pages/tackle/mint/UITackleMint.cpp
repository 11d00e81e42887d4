/*
 * Runs the page on which two parents are picked, previewed and minted. Initialization loads the
 * settings and data, wires the callbacks and starts a state machine that moves between the two
 * slots, the candidate list and an alert. A slot click records the side and opens the list;
 * Confirm puts the pending card into that slot and, once both slots are filled, asks for a
 * preview, and Mint works only while that preview matches the pair in the slots. A successful mint
 * plays a timeline whose signals start and end the bone following, and the end signal opens the
 * next page. Preview and mint share one latch, so they can't overlap, and coroutines that need the
 * page after an await go through a weak reference.
 */
#include "game/pages/tackle/mint/UITackleMint.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/page/facade/KivPage.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/pages/UIDetailPageParameters.h"
#include "game/app/style/StyleSettings.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/version/VersionInfo.h"
#include "game/pages/tackle/detailflow/DetailStateSettings.h"
#include "game/pages/tackle/mint/TackleMintGeometry.h"
#include "game/pages/tackle/mint/UITackleMintMainViewModel.h"
#include "game/pages/tackle/mint/UITackleMintStateConst.h"
#include "game/pages/tackle/params/UITackleBoxGetPageParameter.h"
#include "game/app/asset/AssetUtil.h"
#include "game/ui/card/base/CommonListItemDetailInfoBase.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/shop/UIAlertZavoButtonDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/help/UIHelpPopup.h"
#include "game/ui/list/base/CommonListUtil.h"
#include "game/ui/list/base/UICommonListBase.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/refresh/PullToRequestFunction.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "platform/async/Awaitables.h"
#include "platform/async/PlayerLoop.h"
#include "platform/async/TaskScope.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/SkeletonRenderer.h"
#include "platform/engine/Time.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/SkeletonAnimationClipAsset.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/control/ClickHandlerName.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/graphic/RawImage.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/RectGeometry.h"
#include "platform/ui/render/Camera.h"
#include "platform/ui/text/RichText.h"

namespace nerolu {

namespace {

using MintConst = UITackleMintStateConst;

// A null component is skipped, so scene links that are not set need no test at the call sites.
template <class T>
void MintViewSetActive(const std::shared_ptr<T>& component, bool active) {
  if (component) component->gameObject().SetActive(active);
}

// "-1" is the marker that ClearAllSelectedDisplay writes for no selection, so it counts as invalid
// just like a missing or empty id.
bool MintViewIdValid(const TackleId& id) { return id.Value && !id.Value->empty() && *id.Value != "-1"; }

// Without a localization system the label is empty, so the footer can still be opened.
std::string MintViewCommonText(std::string_view key) {
  return plat::LocalizationSystem::CurrentOrNull() ? kiv::KivLocalize::CommonStr(key) : std::string();
}

// A card of another type, or a null one, gives null, and OnSelectTackleList ignores the tap on
// that result.
std::shared_ptr<UITackleDetailInfoViewModel> MintViewCardModel(const UITackleMint::CardPtr& card) {
  const auto tackle = std::dynamic_pointer_cast<UITackleDetailInfo>(card);
  return tackle ? tackle->CurrentViewModel() : nullptr;
}

// A missing card or rarity symbol gives an empty text, so PlayMintAsync can build the animation
// arguments without null tests of its own.
std::string MintViewRarity(const std::shared_ptr<UITackleDetailInfoViewModel>& card) {
  return card && card->RaritySymbolViewModel ? card->RaritySymbolViewModel->RarityType : std::string();
}

}  // namespace

// Clones the scene wiring only. Component links go through CopyFor with the source page, while
// materials, timelines and the settings address are copied directly. Members not listed here, such
// as the view model, the state machine, the pending cards and the previewed pair, are not taken
// from the source. A new linked field has to be added to this list, or clones come up without it.
UITackleMint::UITackleMint(const UITackleMint& other)
    : Cloneable(other),
      contentsTackleList(kiv::ComponentLink<plat::Transform>::CopyFor(other.contentsTackleList, other)),
      listFrame(kiv::ComponentLink<UICommonListFrame>::CopyFor(other.listFrame, other)),
      dsrArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.dsrArea, other)),
      possessionValue(kiv::ComponentLink<UIText>::CopyFor(other.possessionValue, other)),
      zavoUnit(kiv::ComponentLink<UIText>::CopyFor(other.zavoUnit, other)),
      zavoValue(kiv::ComponentLink<UIText>::CopyFor(other.zavoValue, other)),
      squidValue(kiv::ComponentLink<UIText>::CopyFor(other.squidValue, other)),
      outlineTitleTMP(kiv::ComponentLink<plat::RichText>::CopyFor(other.outlineTitleTMP, other)),
      outlineMaterial(other.outlineMaterial),
      leftTackleUIUrlImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.leftTackleUIUrlImage, other)),
      rightTackleUIUrlImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.rightTackleUIUrlImage, other)),
      probabilityBtnObj(kiv::ComponentLink<plat::Transform>::CopyFor(other.probabilityBtnObj, other)),
      probabilityPopup(kiv::ComponentLink<UIHelpPopup>::CopyFor(other.probabilityPopup, other)),
      uiAreaCanvasGroup(kiv::ComponentLink<plat::CanvasGroup>::CopyFor(other.uiAreaCanvasGroup, other)),
      costValueAreaCanvasGroup(kiv::ComponentLink<plat::CanvasGroup>::CopyFor(other.costValueAreaCanvasGroup, other)),
      uiAreaDirector(kiv::ComponentLink<plat::PlayableDirector>::CopyFor(other.uiAreaDirector, other)),
      titleAreaDirector(kiv::ComponentLink<plat::PlayableDirector>::CopyFor(other.titleAreaDirector, other)),
      costValueAreaDirector(kiv::ComponentLink<plat::PlayableDirector>::CopyFor(other.costValueAreaDirector, other)),
      probabilityBtnDirector(kiv::ComponentLink<plat::PlayableDirector>::CopyFor(other.probabilityBtnDirector, other)),
      probabilityPopupDirector(kiv::ComponentLink<plat::PlayableDirector>::CopyFor(other.probabilityPopupDirector, other)),
      touchGuardObj(kiv::ComponentLink<plat::Transform>::CopyFor(other.touchGuardObj, other)),
      stateSettings(other.stateSettings),
      dsrArrowRect(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.dsrArrowRect, other)),
      dsrMeterCenterRect(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.dsrMeterCenterRect, other)),
      dsrNumText(kiv::ComponentLink<UIText>::CopyFor(other.dsrNumText, other)),
      dsrStatusText(kiv::ComponentLink<UIText>::CopyFor(other.dsrStatusText, other)),
      leftTackleImage(kiv::ComponentLink<plat::RawImage>::CopyFor(other.leftTackleImage, other)),
      rightTackleImage(kiv::ComponentLink<plat::RawImage>::CopyFor(other.rightTackleImage, other)),
      skeletonGraphic(kiv::ComponentLink<plat::SkeletonRenderer>::CopyFor(other.skeletonGraphic, other)),
      playableDirector(kiv::ComponentLink<plat::PlayableDirector>::CopyFor(other.playableDirector, other)),
      successTimeline(other.successTimeline),
      greatSuccessTimeline(other.greatSuccessTimeline),
      tackleSelectMaterial(other.tackleSelectMaterial),
      leftTackleDirector(kiv::ComponentLink<plat::PlayableDirector>::CopyFor(other.leftTackleDirector, other)),
      rightTackleDirector(kiv::ComponentLink<plat::PlayableDirector>::CopyFor(other.rightTackleDirector, other)),
      leftCollect(kiv::ComponentLink<plat::Transform>::CopyFor(other.leftCollect, other)),
      rightCollect(kiv::ComponentLink<plat::Transform>::CopyFor(other.rightCollect, other)),
      canvas(kiv::ComponentLink<plat::Canvas>::CopyFor(other.canvas, other)),
      spineBg(kiv::ComponentLink<plat::Transform>::CopyFor(other.spineBg, other)),
      contValuesRect(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.contValuesRect, other)) {}

// A view model that can't be resolved is not reported here; InitializeMainUIAsync throws when the
// pointer is null.
void UITackleMint::Inject(plat::di::IObjectResolver& resolver) { _viewModel = resolver.TryResolve<UITackleMintMainViewModel>(); }

void UITackleMint::Awake() {
  UIMainBase::Awake();
  // Sets the area's visibility before any data has loaded; InitializeMainUIAsync sets it again and
  // fills the meter in.
  MintViewSetActive(dsrArea.Get(*this), VersionInfoUtil::IsMintDsrEnable());
}

// --- page hooks -----------------------------------------------------------------------------------

plat::Task<> UITackleMint::InitializeMainUIAsync(std::string beforePageName, std::string, std::any parameter,
                                                 plat::CancellationToken token) {
  // The view model is held by a local strong pointer and the page by a weak one, so the awaits
  // below can outlast the page without keeping it alive.
  const auto viewModel = _viewModel;
  if (!viewModel) throw std::logic_error("the tackle mint page has no view model");
  const std::weak_ptr<UITackleMint> weak = WeakSelfOf(*this);
  // The cache is filled before LoadAsync takes the parameter by move further down. An empty
  // parameter leaves the earlier cache as it is.
  if (parameter.has_value()) SetPageParameterCache(parameter);
  // The settings are loaded once per page object and kept, so a later initialization skips this
  // await. An empty address leaves them unset, and InitState then creates no machine.
  if (!_loadedStateSettings && !stateSettings.empty()) {
    plat::Task<std::shared_ptr<const kiv::KivStateSettings>> load = LoadDetailStateSettingsAsync(stateSettings, token);
    auto settings = co_await load;
    if (const auto self = weak.lock()) self->_loadedStateSettings = std::move(settings);
  }
  {
    const auto self = weak.lock();
    if (!self) co_return;
    // InitState needs the settings loaded above. The machine is only created here; it starts after
    // the data load, because the top state's footer update reads the view model's slot flags.
    self->InitState(token);
    self->BindNamedButtons();
    MintViewSetActive(self->touchGuardObj.Get(*self), false);
    CommonListUtil::SetListAnimationForceEnd(false);
  }
  plat::Task<> load = viewModel->LoadAsync(std::move(beforePageName), std::move(parameter), token);
  co_await load;
  {
    const auto self = weak.lock();
    if (!self) co_return;
    if (const auto header = UIUtil::GetPageHeader(); header && viewModel->PageHeaderViewModel)
      header->SetDisplayMode(viewModel->PageHeaderViewModel->DisplayMode);
    // The page holds the view model, so a strong capture of the page in the view model's callbacks
    // would form a cycle and keep both alive. The handlers lock the weak pointer and do nothing
    // once the page is gone.
    if (viewModel->PageFooterViewModel)
      viewModel->PageFooterViewModel->OnInactiveCenterButtonAction = [weak] {
        if (const auto page = weak.lock()) page->OnClickInactiveMintBtn();
      };
    // The selection handler is set before the frame below is initialized with this view model, so
    // it is in place from the first card on.
    if (viewModel->ListFrameViewModel)
      viewModel->ListFrameViewModel->OnSelectAction = [weak](CardPtr card, bool isLong, CardPtr previous) {
        const auto page = weak.lock();
        if (!page) return plat::Task<>::CompletedTask();
        return page->OnSelectTackleList(std::move(card), isLong, std::move(previous));
      };
    // The list frame, the slot images and the footer are prepared as one group, and the steps
    // after the await run once the whole group is done. A missing frame or footer is left out of
    // the group.
    std::vector<plat::Task<>> parts;
    if (const auto frame = self->listFrame.Get(*self); frame && viewModel->ListFrameViewModel)
      parts.push_back(frame->InitializeAsync(viewModel->ListFrameViewModel, token));
    parts.push_back(self->SetTackleStatusAsync(token));
    if (const auto footer = UIUtil::GetPageFooter()) parts.push_back(footer->InitializeAsync(token));
      plat::Task<> all = plat::WhenAll(std::move(parts));
    co_await all;
    }
  const auto self = weak.lock();
  if (!self) co_return;
  if (plat::LocalizationSystem::CurrentOrNull()) {
    // Only the locales "zh-CN" and "zh-Hant" get the separate outline material; for others, or
    // when that material isn't set, the title keeps the one it has.
    const std::string locale = kiv::KivLocalize::GetSelectLocaleCode();
    if (const auto title = self->outlineTitleTMP.Get(*self); title && self->outlineMaterial && (locale == "zh-CN" || locale == "zh-Hant"))
      title->set_fontSharedMaterial(self->outlineMaterial);
  }
  if (VersionInfoUtil::IsMintDsrEnable()) {
    MintViewSetActive(self->dsrArea.Get(*self), true);
    // SetDsr reads DsrNum from the view model, so it has to come after LoadAsync.
    self->SetDsr();
  } else {
    MintViewSetActive(self->dsrArea.Get(*self), false);
  }
  // Without the wallet service there is no token name: the unit stays empty.
  if (const auto unit = self->zavoUnit.Get(*self))
    unit->SetText(LocalUserWalletUtil::IsServiceBound() ? LocalUserWalletUtil::GetTokenName(ETokenType::UT) : std::string());
  self->SetPossessionValue(viewModel->PossessionValue);
  // PlayMintAsync sets this flag and SetTackleSelect obeys it, so without the reset the pedestal
  // animations would stay off when the page is entered again after a mint.
  self->isSkipAnimation = false;
  if (const auto group = self->uiAreaCanvasGroup.Get(*self)) group->set_alpha(1.0f);
  if (const auto group = self->costValueAreaCanvasGroup.Get(*self)) group->set_alpha(1.0f);
  self->UpdateSpineBgScale();
  // Pull to refresh is taken from the frame's first list only. With no frame or no list, the
  // function found earlier, if there was one, is kept.
  if (const auto frame = self->listFrame.Get(*self)) {
    const auto lists = frame->CommonLists();
    if (!lists.empty() && lists[0]) self->_tackleMintRefreshFunction = lists[0]->RefreshFunction();
  }
  if (const auto refresh = self->_tackleMintRefreshFunction) {
    // The listener is stored in the refresh function itself, so it holds that function weakly; a
    // strong capture would make it own itself and never be freed.
    const std::weak_ptr<PullToRequestFunction> weakRefresh = refresh;
    refresh->OnRefresh().AddListener([weak, weakRefresh] {
      if (const auto page = weak.lock()) page->RefreshItems(weakRefresh.lock());
    });
  }
  // The flag limits the page to one frame action however often it is initialized. The action
  // returns true while the page lives and false once it is gone.
  if (!self->frameActionAdded_) {
    self->frameActionAdded_ = true;
    plat::PlayerLoop::Require().AddAction(plat::PlayerLoopTiming::PostLateUpdate, [weak] {
      const auto page = weak.lock();
      if (!page) return false;
      page->AfterLateUpdate();
      return true;
    });
  }
  // Entering the top state starts UpdateTopFooterAsync, so this waits until the view model is
  // loaded and the footer is prepared.
  self->StartState();
  plat::Task<> bind = self->SetViewModelAsync(viewModel, token, true);
  co_await bind;
}

plat::Task<> UITackleMint::OnPopPageAsync(std::string, std::string, std::any, bool, plat::CancellationToken token) {
  // A long press in the list opens the detail page, and returning from there has to bring back the
  // list's footer and not the top one. Confirm is then enabled only if
  // ApplySelectedStateForRefresh finds a marked card.
  const std::weak_ptr<UITackleMint> weak = WeakSelfOf(*this);
  if (const auto footer = UIUtil::GetPageFooter()) {
    plat::Task<> open = footer->OpenCenterAndBackButtonAsync(
        MintViewCommonText("Confirm"),
        [weak] {
          if (const auto page = weak.lock()) page->OnClickListBackBtn();
        },
        [weak] {
          if (const auto page = weak.lock()) page->OnClickConfirmBtn();
        },
        false, token);
    co_await open;
  }
  const auto self = weak.lock();
  if (!self) co_return;
  self->SetCenterButton(self->ApplySelectedStateForRefresh(), false);
}

// The cached parameter is dropped only on the way to the acquisition page. Other moves, such as
// the one to the detail page, leave it in the cache.
plat::Task<> UITackleMint::TerminateMainUIAsync(std::string nextPageName, std::string, plat::CancellationToken) {
  // The acquisition page is named by the page the event opens, not by the event.
  if (nextPageName == kTackleBoxGetPageName) ClearPageParameterCache();
  co_return;
}

// Starts a member coroutine as work of its own, and the caller doesn't wait for it. The arguments
// are stored as decayed copies, so work that outlives the calling function still owns what it was
// given.
template <class... Params, class... Args>
void UITackleMint::StartWork(plat::Task<> (UITackleMint::*work)(Params...), Args&&... args) {
  // The view's task scope ends the work with the view; the body holds the view per call.
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UITackleMint> self, plat::CancellationToken,
                                      plat::Task<> (UITackleMint::*body)(Params...), std::decay_t<Args>... values) -> plat::Task<> {
                                     // The pointer from Lock is a temporary that ends with this
                                     // statement. A body that suspends must therefore take its own
                                     // weak reference before its first await if it needs the page
                                     // afterwards.
                                     plat::Task<> run = ((*self.Lock()).*body)(std::move(values)...);
                                     co_await run;
                                   }),
                    work, std::forward<Args>(args)...);
}

// Replaces the top state's Mint and Back pair with Confirm and Back for the list;
// UpdateTopFooterAsync puts the former back when the list is popped. The handlers capture the page
// weakly, because the footer is shared and can outlast it.
plat::Task<> UITackleMint::OpenListFooterAsync(plat::CancellationToken token) {
  const std::weak_ptr<UITackleMint> weak = WeakSelfOf(*this);
  const auto footer = UIUtil::GetPageFooter();
  if (!footer) co_return;
  plat::Task<> open = footer->OpenCenterAndBackButtonAsync(
      MintViewCommonText("Confirm"),
      [weak] {
        if (const auto page = weak.lock()) page->OnClickListBackBtn();
      },
      [weak] {
        if (const auto page = weak.lock()) page->OnClickConfirmBtn();
      },
      false, std::move(token));
  co_await open;
}

// DataLoading starts this as separate work when a reload fails, so the error is rethrown without
// waiting for the pull animation. The pointer is taken by value to keep the function object alive
// until the end, and it must not be null.
plat::Task<> UITackleMint::EndRefreshAsync(std::shared_ptr<PullToRequestFunction> refreshFunction) {
  plat::Task<> end = refreshFunction->EndLoading();
  co_await end;
}

void UITackleMint::BindNamedButtons() {
  // A second pass would add a second listener to each button, and the probability button, which
  // toggles its popup, would then open and close it in one click.
  if (buttonsBound_) return;
  buttonsBound_ = true;
  static constexpr std::pair<std::string_view, void (UITackleMint::*)()> kHandlers[] = {
      {"OnclickLeftTackle", &UITackleMint::OnclickLeftTackle},
      {"OnclickRightTackle", &UITackleMint::OnclickRightTackle},
      {"OnClickProbabilityButton", &UITackleMint::OnClickProbabilityButton},
  };
  const std::weak_ptr<UITackleMint> weak = WeakSelfOf(*this);
  // Buttons are matched by the text in their ClickHandlerName component. An object without a
  // Button, or with a name that is not in the table, is skipped.
  for (const auto& named : gameObject().GetComponentsInChildren<plat::ClickHandlerName>(true)) {
    const auto button = named->gameObject().GetComponent<plat::Button>();
    if (!button) continue;
    for (const auto& [name, handler] : kHandlers) {
      if (named->handlerName != name) continue;
      (void)button->onClick().AddListener([weak, handler = handler] {
        if (const auto self = weak.lock(); self && self->IsAlive()) ((*self).*handler)();
      });
    }
  }
}

// The linked canvas wins; otherwise the search starts at the page's own object and climbs through
// the parents. With none found the result is null, and ExecuteLateUpdateLogic then moves nothing.
std::shared_ptr<plat::Canvas> UITackleMint::PageCanvas() const {
  if (auto linked = canvas.Get(*this)) return linked;
  for (const plat::GameObject* object = &gameObject(); object; object = object->parent())
    if (auto found = object->GetComponent<plat::Canvas>()) return found;
  return nullptr;
}

// --- state machine --------------------------------------------------------------------------------

void UITackleMint::RegisterStateFunctions(kiv::FunctionStateTable<UITackleMint>& table) {
  table.Add("State_Top", &UITackleMint::State_Top);
  table.Add("State_OnPop_Top", &UITackleMint::State_OnPop_Top);
  table.Add("State_TackleList", &UITackleMint::State_TackleList);
  table.Add("State_AlertDialog", &UITackleMint::State_AlertDialog);
}

void UITackleMint::InitState(plat::CancellationToken token) {
  // The member is emptied before the old machine is torn down, so a state call made during Release
  // or Dispose finds no machine and does nothing.
  if (const auto old = std::exchange(_stateMachine, nullptr)) {
    old->Release();
    old->Dispose();
  }
  // Without settings the page runs with no machine: pushes, pops and starts become no-ops, and
  // CheckState answers false.
  if (!_loadedStateSettings) return;
  const std::shared_ptr<UITackleMint> owner = WeakSelfOf(*this).lock();
  _stateMachine = Machine::Create(owner, "", nullptr, true, "", "", 0, true, std::move(token));
  _stateMachine->LoadSettings(*_loadedStateSettings);
}

void UITackleMint::StartState() {
  if (_stateMachine) _stateMachine->Start();
}
void UITackleMint::StopState() {
  if (_stateMachine) _stateMachine->Stop();
}
bool UITackleMint::CheckState(std::int64_t stateId) const {
  // A stacked state (the list, the alert) counts as the current one while it is on top.
  return _stateMachine && _stateMachine->GetCurrentStateIdWidthStack() == stateId;
}
void UITackleMint::PushState(std::int64_t stateId, std::any parameter) {
  // Works on a local copy of the pointer, so the call is not disturbed if InitState replaces the
  // member while the new state is being entered.
  if (const auto machine = _stateMachine) machine->PushStateStack(stateId, std::move(parameter));
}
void UITackleMint::PopState() {
  if (const auto machine = _stateMachine) machine->PopStateStack();
}
void UITackleMint::AllPopState() {
  if (const auto machine = _stateMachine) machine->AllPopStackState();
}

plat::Task<> UITackleMint::State_Top(Machine&, std::any, plat::CancellationToken) {
  MintViewSetActive(contentsTackleList.Get(*this), false);
  // The footer update runs as separate work, so entering the state doesn't wait for the footer to
  // open.
  StartWork(&UITackleMint::UpdateTopFooterAsync, PageCancelToken);
  co_return;
}

// Runs when a stacked state is popped and the top state shows again. The footer has to be rebuilt
// here because the list state had put its own buttons and handlers into it.
void UITackleMint::State_OnPop_Top(Machine&, const std::any&, const std::string&) {
  StartWork(&UITackleMint::UpdateTopFooterAsync, PageCancelToken);
  MintViewSetActive(contentsTackleList.Get(*this), false);
}

plat::Task<> UITackleMint::State_TackleList(Machine&, std::any, plat::CancellationToken token) {
  MintViewSetActive(contentsTackleList.Get(*this), true);
  StartWork(&UITackleMint::OpenListFooterAsync, std::move(token));
  // Confirm stays disabled until OnSelectTackleList reports a card. The marks are cleared as well,
  // so each visit to the list starts with nothing selected, even when the slot is already filled.
  SetCenterButton(false, false);
  SetProbabilityShown(false, false);
  ClearAllSelectedDisplay();
  co_return;
}

plat::Task<> UITackleMint::State_AlertDialog(Machine&, std::any, plat::CancellationToken token) {
  // The dialog's result is not used: once it closes, the whole stack is popped and the page is
  // back at the top state. The title is set first because the dialog's view model has to carry it
  // before opening.
  const std::weak_ptr<UITackleMint> weak = WeakSelfOf(*this);
  if (_viewModel && _viewModel->AlertZavoButtonDialogViewModel)
    _viewModel->AlertZavoButtonDialogViewModel->Title = kiv::KivLocalize::Str("TackleMintString", "TackleMint");
  plat::Task<std::int64_t> open = UIUtil::OpenAlertZavoButtonDialogAsync(std::move(token));
  (void)co_await open;
  if (const auto self = weak.lock()) self->AllPopState();
}

// --- footer and slots -----------------------------------------------------------------------------

void UITackleMint::SetCenterButton(bool interactable, bool showInactive) {
  // Three combinations are in use. (true, false) is a working button. (false, true) shows the
  // inactive overlay, whose click runs OnClickInactiveMintBtn and opens the alert. (false, false)
  // is a dead button, used while a pick or a preview is pending.
  if (const auto footer = UIUtil::GetPageFooter()) {
    footer->SetInteractiveCenterButton(interactable);
    footer->SetInactiveCenterButtonActive(showInactive);
  }
}

void UITackleMint::SetProbabilityShown(bool popup, bool button) {
  if (const auto p = probabilityPopup.Get(*this)) p->gameObject().SetActive(popup);
  MintViewSetActive(probabilityBtnObj.Get(*this), button);
}

// The comparison is ordered and reads the slots at the time of the call. After a preview of A and
// B, replacing B by C makes this false until C's own preview is recorded, and B with A does not
// count as A with B. Both slot models must exist, since they are read without a null test.
bool UITackleMint::IsPreviewOfCurrentPair() const {
  const auto& vm = _viewModel;
  return vm && _previewedPair && _previewedPair->first == vm->LeftTackleDetailInfoViewModel->TackleId &&
         _previewedPair->second == vm->RightTackleDetailInfoViewModel->TackleId;
}

// IsEnableMint describes the last preview that answered, so it means something only together with
// IsPreviewOfCurrentPair.
bool UITackleMint::IsMintAllowed() const {
  const auto& vm = _viewModel;
  return vm && vm->IsSetLeftTackle && vm->IsSetRightTackle && IsPreviewOfCurrentPair() && vm->IsEnableMint;
}

plat::Task<> UITackleMint::UpdateTopFooterAsync(plat::CancellationToken token) {
  const std::weak_ptr<UITackleMint> weak = WeakSelfOf(*this);
  if (const auto footer = UIUtil::GetPageFooter()) {
    plat::Task<> open = footer->OpenCenterAndBackButtonAsync(
        MintViewCommonText("Mint"),
        [weak] {
          if (const auto page = weak.lock()) page->OnClickBackBtn();
        },
        [weak] {
          if (const auto page = weak.lock()) page->OnClickMintBtn();
        },
        false, std::move(token));
    co_await open;
  }
  // The slot flags and the preview are read after the footer has opened, so a preview that answers
  // in the meantime is already taken into account.
  const auto self = weak.lock();
  if (!self) co_return;
  const auto viewModel = self->_viewModel;
  if (!viewModel) co_return;
  if (viewModel->PageFooterViewModel)
    viewModel->PageFooterViewModel->OnInactiveCenterButtonAction = [weak] {
      if (const auto page = weak.lock()) page->OnClickInactiveMintBtn();
    };
  if (viewModel->IsSetLeftTackle && viewModel->IsSetRightTackle) {
    // Until the pair's own preview answered, neither Mint nor the refusal's overlay.
    const bool answered = self->IsPreviewOfCurrentPair();
    self->SetCenterButton(answered && viewModel->IsEnableMint, answered && !viewModel->IsEnableMint);
    // The cost is written only when it belongs to the pair shown. While a preview is pending the
    // row keeps its previous text, and an incomplete pair resets it to zero below.
    if (answered) self->SetCostValue(viewModel->ZavoValue, viewModel->SquidValue);
    self->SetProbabilityShown(false, answered);
  } else {
    self->SetCenterButton(false, false);
    self->SetProbabilityShown(false, false);
    self->SetCostValue("0", 0);
  }
}

void UITackleMint::SetCostValue(const std::string& zavo, std::int32_t squid) {
  if (const auto text = zavoValue.Get(*this)) text->SetText(zavo);
  if (const auto text = squidValue.Get(*this)) text->SetText(std::to_string(squid));
}

void UITackleMint::SetPossessionValue(std::int32_t value) {
  if (const auto text = possessionValue.Get(*this)) text->SetText(std::to_string(value));
}

// No value means that no slot has been clicked yet; the view model receives the optional as it is.
std::optional<bool> UITackleMint::GetTargetIsLeft() const {
  switch (_selectedTackle) {
    case Tackle::LeftTackle: return true;
    case Tackle::RightTackle: return false;
    case Tackle::None: break;
  }
  return std::nullopt;
}

void UITackleMint::OnclickLeftTackle() {
  // The side is recorded first because GetTargetIsLeft reads it for the list data. A candidate
  // left over from an earlier visit that ended with Back is dropped, so Confirm can't bring it
  // into the slot.
  _selectedTackle = Tackle::LeftTackle;
  _pendingLeftTackleDetailInfoViewModel.reset();
  if (_viewModel) _viewModel->UpdateTackleListData(GetTargetIsLeft(), true);
  PushState(MintConst::TackleList);
}

void UITackleMint::OnclickRightTackle() {
  _selectedTackle = Tackle::RightTackle;
  _pendingRightTackleDetailInfoViewModel.reset();
  if (_viewModel) _viewModel->UpdateTackleListData(GetTargetIsLeft(), true);
  PushState(MintConst::TackleList);
}

// Back leaves the slots as they were. The pending card isn't cleared here but by the next click on
// the same slot.
void UITackleMint::OnClickListBackBtn() { AllPopState(); }

void UITackleMint::OnClickInactiveMintBtn() { PushState(MintConst::AlertDialog); }

// --- the candidate list ---------------------------------------------------------------------------

void UITackleMint::SetPendingTackleSelection(std::shared_ptr<UITackleDetailInfoViewModel> card) {
  // The card only waits here: the slot itself changes in OnClickConfirmBtnImplAsync. With no side
  // chosen the card is dropped.
  if (_selectedTackle == Tackle::LeftTackle)
    _pendingLeftTackleDetailInfoViewModel = std::move(card);
  else if (_selectedTackle == Tackle::RightTackle)
    _pendingRightTackleDetailInfoViewModel = std::move(card);
}

plat::Task<> UITackleMint::OnSelectTackleList(CardPtr card, bool isLongPress, CardPtr previous) {
  const auto model = MintViewCardModel(card);
  if (!model) co_return;
  // The id outlives the card objects, which a reload may replace; ApplySelectedStateForRefresh
  // uses it to find the same tackle again.
  _selectedTackleIdForList = model->TackleId;
  if (isLongPress) {
    SetPendingTackleSelection(model);
    SetCenterButton(true, false);
    // When the pressed card is already the selected one, UpdateTackleSelectedState must be
    // avoided: it ends by unselecting the previous card, which here is the same card, and the mark
    // would be lost.
    if (card == previous)
      UpdateSelectedDisplayByTackleId(model->TackleId, true, false, false);
    else
      UpdateTackleSelectedState(card, previous, true);
    // The press counts as a selection before the page changes, so on return OnPopPageAsync can
    // mark the card and enable Confirm. The id list handed over is the view model's whole
    // TackleIdList, not just the card's own id.
    auto parameter = std::make_shared<UITackleDetailPageParameter>();
    parameter->DisplayMode = UITackleDetailDisplayMode::HomeMode;
    parameter->TackleId = model->TackleId;
    if (_viewModel) parameter->TackleIdList = _viewModel->TackleIdList;
    kiv::KivPage::ChangePage("tackle_detail", parameter, true, false, false);
    co_return;
  }
  // Tapping the selected card again doesn't unselect it; only the frame's current selection is set
  // once more.
  if (card == previous) {
    if (const auto frame = listFrame.Get(*this)) frame->SetCurrentSelectInfo(card);
    co_return;
  }
  SetCenterButton(true, false);
  SetPendingTackleSelection(model);
  UpdateTackleSelectedState(card, previous, false);
}

void UITackleMint::UpdateTackleSelectedState(const CardPtr& card, const CardPtr& previous, bool update) {
  // The marks are changed without notifying the cards, so the previous card's view has to be told
  // on the next line that it is no longer selected. With `update` the list frame also takes the
  // new card as its current selection.
  if (const auto model = MintViewCardModel(card)) UpdateSelectedDisplayByTackleId(model->TackleId, true, false, false);
  if (std::dynamic_pointer_cast<UITackleDetailInfo>(previous)) previous->SetSelectDisplay(false);
  if (update)
    if (const auto frame = listFrame.Get(*this)) frame->SetCurrentSelectInfo(card);
}

// Marks the cards with the given id, unmarks the others and returns whether a card is marked.
// `valid` false unmarks all of them, and `notify` signals only cards whose mark changed. With
// `preserve`, an id that is not in the list leaves the marks alone. If card 7 is marked and 9 is
// absent, asking for 9 keeps 7 and returns true with `preserve`, but clears 7 and returns false
// without it.
bool UITackleMint::UpdateSelectedDisplayByTackleId(const TackleId& tackleId, bool valid, bool notify, bool preserve) {
  if (!_viewModel) return false;
  std::vector<std::shared_ptr<UITackleDetailInfoViewModel>> cards;
  // Null rows, rows without data and entries without a card are skipped, so the loops below can
  // use the pointers untested.
  for (const auto& row : _viewModel->TackleListViewModel)
    if (row && row->TackleDetailDataList)
      for (const auto& entry : *row->TackleDetailDataList)
        if (entry.DetailInfo) cards.push_back(entry.DetailInfo);
  if (preserve) {
    const bool present = valid && std::any_of(cards.begin(), cards.end(), [&](const auto& c) { return c->TackleId == tackleId; });
    if (!present) return std::any_of(cards.begin(), cards.end(), [](const auto& c) { return c->IsDisplaySelected; });
  }
  bool any = false;
  for (const auto& card : cards) {
    const bool selected = valid && card->TackleId == tackleId;
    if (selected != card->IsDisplaySelected) {
      card->IsDisplaySelected = selected;
      if (notify) card->SetChanged();
    }
    any = any || selected;
  }
  return any;
}

// A selection lives in three places: the marks on the cards, the frame's current card and the
// remembered id. All three have to be reset together, or a later refresh would bring the old mark
// back.
void UITackleMint::ClearAllSelectedDisplay() {
  UpdateSelectedDisplayByTackleId(TackleId(std::string("-1")), false, true, false);
  if (const auto frame = listFrame.Get(*this)) frame->SetCurrentSelectInfo(nullptr);
  _selectedTackleIdForList = TackleId(std::string("-1"));
}

// Falls back to the first marked card when no valid id is remembered. It has to run before a
// reload, which may replace the cards and their marks.
void UITackleMint::CacheSelectedTackleIdForList() {
  if (MintViewIdValid(_selectedTackleIdForList) || !_viewModel) return;
  for (const auto& row : _viewModel->TackleListViewModel)
    if (row && row->TackleDetailDataList)
      for (const auto& entry : *row->TackleDetailDataList)
        if (entry.DetailInfo && entry.DetailInfo->IsDisplaySelected) {
          _selectedTackleIdForList = entry.DetailInfo->TackleId;
          return;
        }
}

bool UITackleMint::ApplySelectedStateForRefresh() {
  if (!_viewModel) return false;
  const TackleId& left = _viewModel->LeftTackleDetailInfoViewModel->TackleId;
  const TackleId& right = _viewModel->RightTackleDetailInfoViewModel->TackleId;
  // The id is chosen by priority: the one remembered from the list, then the slot of the chosen
  // side, and, if no side was chosen, the left slot before the right. With the right side chosen,
  // "12" in its slot and "34" remembered, "34" is marked. A chosen side with an empty slot does
  // not fall back to the other slot.
  TackleId id(std::string("-1"));
  if (_selectedTackle == Tackle::LeftTackle)
    id = left;
  else if (_selectedTackle == Tackle::RightTackle)
    id = right;
  else if (MintViewIdValid(left))
    id = left;
  else if (MintViewIdValid(right))
    id = right;
  if (MintViewIdValid(_selectedTackleIdForList)) id = _selectedTackleIdForList;
  // With `preserve` on, an id that the reloaded list lacks leaves existing marks in place, and the
  // result then tells whether there are any. Callers use it to enable Confirm.
  return UpdateSelectedDisplayByTackleId(id, MintViewIdValid(id), true, true);
}

void UITackleMint::RefreshItems(const std::shared_ptr<PullToRequestFunction>& refreshFunction) {
  StartWork(&UITackleMint::DataLoading, refreshFunction, plat::CancellationToken());
}

plat::Task<> UITackleMint::DataLoading(std::shared_ptr<PullToRequestFunction> refreshFunction,
                                       plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UITackleMint> weak = WeakSelfOf(*this);
  // This switch is set through a static call and isn't tied to this page, so the failed, page-gone
  // and normal exits below all put it back to false. A new early return has to do the same.
  CommonListUtil::SetListAnimationForceEnd(true);
  CacheSelectedTackleIdForList();
  if (refreshFunction) refreshFunction->StartLoading();
  // A failed reload ends the pull animation and closes the loading overlay it opened.
  std::exception_ptr failure;
  try {
    plat::Task<> reload = viewModel->OnGetTacklesApiAsync(token, false);
    co_await reload;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    if (refreshFunction) StartWork(&UITackleMint::EndRefreshAsync, refreshFunction);
    CommonListUtil::SetListAnimationForceEnd(false);
    std::rethrow_exception(failure);
  }
  // The page is locked only for this one read. If it is gone, no side is passed and the view
  // model's list is still rebuilt, since the coroutine holds the view model itself.
  const auto targetIsLeft = [&] {
    const auto self = weak.lock();
    return self ? self->GetTargetIsLeft() : std::nullopt;
  }();
  viewModel->UpdateTackleListData(targetIsLeft, false);
  if (refreshFunction) {
    plat::Task<> end = refreshFunction->EndLoading();
    co_await end;
  }
  const auto self = weak.lock();
  if (!self) {
    CommonListUtil::SetListAnimationForceEnd(false);
    co_return;
  }
  // The marks go onto the new cards before the rows are handed to the frame, so the list is shown
  // with the selection already in place.
  const bool marked = self->ApplySelectedStateForRefresh();
  if (const auto frame = self->listFrame.Get(*self)) {
    CommonListRows rows = CommonListRows::Of(viewModel->TackleListViewModel);
    frame->ChangeDisplayType(
        CommonListType::TackleMint, std::move(rows),
        [weak](CardPtr card, bool isLong, CardPtr previous) {
          const auto page = weak.lock();
          if (!page) return plat::Task<>::CompletedTask();
          return page->OnSelectTackleList(std::move(card), isLong, std::move(previous));
        },
        false);
  }
  // Confirm follows the marks after the reload: if no card is marked any more, it goes dead until
  // a new pick.
  self->SetCenterButton(marked, false);
  CommonListUtil::SetListAnimationForceEnd(false);
}

// --- confirm, mint and back -----------------------------------------------------------------------

void UITackleMint::StartFlow(plat::Task<> (UITackleMint::*work)(std::shared_ptr<DetailFlowLatch::Hold>, plat::CancellationToken)) {
  // The latch admits one flow at a time, so a second click on Confirm or Mint during a preview or
  // a mint is dropped, not queued. The hold travels in a shared pointer, and the latch is freed
  // when the last owner lets go, which also covers early returns and exceptions.
  auto hold = latch_.TryHold();
  if (!hold) return;  // the page's preview or mint runs
  StartWork(work, std::make_shared<DetailFlowLatch::Hold>(std::move(*hold)), PageCancelToken);
}

void UITackleMint::OnClickConfirmBtn() { StartFlow(&UITackleMint::OnClickConfirmBtnImplAsync); }

plat::Task<> UITackleMint::OnClickConfirmBtnImplAsync(std::shared_ptr<DetailFlowLatch::Hold> hold, plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UITackleMint> weak = WeakSelfOf(*this);
  if (_selectedTackle == Tackle::LeftTackle) {
    // Without a pending card the slot keeps the card it already has. The pending pointer is
    // cleared afterwards so that a later Confirm can't reuse it.
    if (_pendingLeftTackleDetailInfoViewModel) viewModel->LeftTackleDetailInfoViewModel = _pendingLeftTackleDetailInfoViewModel;
    viewModel->IsSetLeftTackle = true;
    // The pedestal effect and the slot images run beside this flow, so neither holds up the
    // preview request.
    StartWork(&UITackleMint::SetTackleMaterialAsync, false);
    _pendingLeftTackleDetailInfoViewModel.reset();
  } else if (_selectedTackle == Tackle::RightTackle) {
    if (_pendingRightTackleDetailInfoViewModel) viewModel->RightTackleDetailInfoViewModel = _pendingRightTackleDetailInfoViewModel;
    viewModel->IsSetRightTackle = true;
    StartWork(&UITackleMint::SetTackleMaterialAsync, true);
    _pendingRightTackleDetailInfoViewModel.reset();
  }
  // SetTackleStatusAsync reads the slot models and their flags, so it starts only after both have
  // been updated above.
  StartWork(&UITackleMint::SetTackleStatusAsync, plat::CancellationToken());
  PopState();
  // With one slot still empty there is nothing to preview; returning drops the hold, and the other
  // slot can be confirmed.
  if (!viewModel->IsSetLeftTackle || !viewModel->IsSetRightTackle) co_return;
  // A new pair: Mint waits for this pair's own preview.
  SetCenterButton(false, false);
  // The ids are copied before the await, so the pair recorded afterwards is the one that was asked
  // for, even if the slots have changed by then.
  const TackleId left = viewModel->LeftTackleDetailInfoViewModel->TackleId;
  const TackleId right = viewModel->RightTackleDetailInfoViewModel->TackleId;
  // Confirming the same pair again keeps the earlier answer valid while the new request runs. For
  // a different pair the record is cleared, and it stays cleared if the request fails.
  if (!IsPreviewOfCurrentPair()) _previewedPair.reset();
  plat::Task<> preview = viewModel->OnPrepareMintingTackleBoxApiAsync(left, right, token);
  co_await preview;
  const auto self = weak.lock();
  if (!self) co_return;
  // Recording the pair and then comparing it with the slots decides whether this answer may enable
  // Mint. If the slots hold another pair by now, both button flags stay false.
  self->_previewedPair.emplace(left, right);
  const bool current = self->IsPreviewOfCurrentPair();
  self->SetCenterButton(current && viewModel->IsEnableMint, current && !viewModel->IsEnableMint);
  self->SetCostValue(viewModel->ZavoValue, viewModel->SquidValue);
  if (const auto popup = self->probabilityPopup.Get(*self)) {
    plat::Task<> init = popup->InitializeViewAsync(viewModel->ProbabilityPopupViewModel, token);
    co_await init;
  }
  const auto again = weak.lock();
  if (!again) co_return;
  MintViewSetActive(again->probabilityBtnObj.Get(*again), true);
  // The row is measured after SetCostValue has written the new texts, since their length decides
  // its width.
  again->AdjustWidth();
  hold->Release();
}

void UITackleMint::OnClickMintBtn() {
  // The condition is tested at the click itself, so it does not depend on the footer's button
  // being up to date with the slots.
  if (!IsMintAllowed()) return;
  StartFlow(&UITackleMint::OnClickMintBtnImplAsync);
}

plat::Task<> UITackleMint::OnClickMintBtnImplAsync(std::shared_ptr<DetailFlowLatch::Hold> hold, plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UITackleMint> weak = WeakSelfOf(*this);
  // The guard goes up before the request and comes down in two places: below when the request
  // fails, and in OnFinishTackleMint once the animation has ended. In between the coroutine may
  // end while the guard stays up.
  MintViewSetActive(touchGuardObj.Get(*this), true);
  std::exception_ptr failure;
  try {
    plat::Task<> mint = viewModel->OnMintTackleBoxApiAsync(viewModel->LeftTackleDetailInfoViewModel->TackleId,
                                                           viewModel->RightTackleDetailInfoViewModel->TackleId, token);
    co_await mint;
  } catch (...) {
    failure = std::current_exception();
  }
  // The page is locked before the failure is looked at, because the error path needs it to drop
  // the guard. If the page is gone, the error is still passed on.
  const auto self = weak.lock();
  if (failure) {
    // The page stays usable: the guard drops and the failure goes on to the handler.
    if (self) MintViewSetActive(self->touchGuardObj.Get(*self), false);
    std::rethrow_exception(failure);
  }
  if (!self) co_return;
  const auto footer = UIUtil::GetPageFooter();
  const auto header = UIUtil::GetPageHeader();
  if (footer && footer->AnimationPlayer()) (void)footer->AnimationPlayer()->Play("FadeOut");
  if (header && header->AnimationPlayer()) (void)header->AnimationPlayer()->Play("FadeOut");
  // The list holds pointers to the links, not the directors, and each link is resolved in the
  // loop, so one that isn't set is skipped without stopping the others.
  for (const auto* link : {&self->costValueAreaDirector, &self->uiAreaDirector, &self->titleAreaDirector,
                           &self->probabilityBtnDirector, &self->probabilityPopupDirector})
    if (const auto director = link->Get(*self)) director->Play();
  self->StartWork(&UITackleMint::PlayMintAsync);
  if (footer) footer->SetDisplayMode(UIPageFooterDisplayMode::Hide);
  // The page leaves at the animation's end; the flow stays taken until then.
  self->mintHold_ = std::move(*hold);
}

void UITackleMint::OnClickBackBtn() { StartWork(&UITackleMint::OnClickBackBtnImplAsync, GetCancellationTokenOnDestroy()); }

plat::Task<> UITackleMint::OnClickBackBtnImplAsync(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  // The page changes only after the fade has finished. From then on only the local view model is
  // used, so no check of the page is needed.
  plat::Task<> fade = kiv::KivUI::ColorFadeOutAsync(plat::Color(1.0f, 1.0f, 1.0f, 1.0f), 0.0f, 1.0f, nullptr, std::move(token));
  co_await fade;
  if (!viewModel) co_return;
  auto parameter = std::make_shared<UITackleDetailPageParameter>();
  // The detail page is given FirstTackleId and not the pick in either slot.
  parameter->TackleId = viewModel->FirstTackleId;
  parameter->DisplayMode = UITackleDetailDisplayMode::ShelfMode;
  parameter->TackleIdList = viewModel->TackleDetailTackleIdList;
  kiv::KivPage::ChangePage("back", parameter, true, false, true);
}

plat::Task<> UITackleMint::SetTackleStatusAsync(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UITackleMint> weak = WeakSelfOf(*this);
  // A slot that isn't set, or whose card has no image model, gets the blank image explicitly, so a
  // picture shown there earlier doesn't stay.
  const auto imageOf = [](bool isSet, const std::shared_ptr<UITackleDetailInfoViewModel>& card) {
    if (isSet && card && card->UrlImageViewModel) return card->UrlImageViewModel;
    auto blank = std::make_shared<UIUrlImageViewModel>();
    blank->ImageUrl = kBlankTackleImage;
    return blank;
  };
  // The left image is finished before the right one starts, and the page is locked anew for each
  // side because it may go away during the first await. A side without an image link is skipped.
  for (const bool right : {false, true}) {
    const auto self = weak.lock();
    if (!self) co_return;
    const auto image = (right ? self->rightTackleUIUrlImage : self->leftTackleUIUrlImage).Get(*self);
    if (!image) continue;
    const auto model = right ? imageOf(viewModel->IsSetRightTackle, viewModel->RightTackleDetailInfoViewModel)
                             : imageOf(viewModel->IsSetLeftTackle, viewModel->LeftTackleDetailInfoViewModel);
    plat::Task<> init = image->InitializeAsync(model, token);
    co_await init;
  }
}

// --- presentation ---------------------------------------------------------------------------------

void UITackleMint::SetDsr() {
  const auto arrow = dsrArrowRect.Get(*this);
  // The arrow is the condition for the whole meter: without it the number and the status word are
  // not written either. A missing centre link only moves the arrow's reference point to (0, 0).
  if (!arrow || !_viewModel) return;
  const auto centreRect = dsrMeterCenterRect.Get(*this);
  const auto meter = TackleMintGeometry::Meter(_viewModel->DsrNum, centreRect ? centreRect->anchoredPosition : glm::vec2(0.0f));
  if (const auto text = dsrNumText.Get(*this)) text->SetText(meter.numberText);
  arrow->anchoredPosition = meter.position;
  arrow->set_localRotation(glm::angleAxis(glm::radians(meter.rotationZ), glm::vec3(0.0f, 0.0f, 1.0f)));
  if (const auto text = dsrStatusText.Get(*this)) {
    text->SetText(plat::LocalizationSystem::CurrentOrNull() ? kiv::KivLocalize::Str("TackleMintString", meter.statusKey)
                                                            : std::string());
    // Each status's colour style by its own name, so that the shipped table can be checked for it.
    if (meter.colorStyle == "ShortageTxtColor")
      text->SetColor(Style::GetTextColor(kiv::Kiv::H("ShortageTxtColor")));
    else if (meter.colorStyle == "BalanceTxtColor")
      text->SetColor(Style::GetTextColor(kiv::Kiv::H("BalanceTxtColor")));
    else
      text->SetColor(Style::GetTextColor(kiv::Kiv::H("SurplusTxtColor")));
  }
}

void UITackleMint::UpdateSpineBgScale() {
  // The size is stored even when no scale results, so AfterLateUpdate calls this again only after
  // a real change. With no scale the background keeps the one it had.
  lastScreenWidth = plat::Screen::width();
  lastScreenHeight = plat::Screen::height();
  const auto scale = TackleMintGeometry::SpineBgScale(lastScreenWidth, lastScreenHeight);
  if (const auto bg = spineBg.Get(*this); bg && scale) bg->set_localScale(*scale);
}

plat::Task<> UITackleMint::SetTackleMaterialAsync(bool isRight) {
  const std::weak_ptr<UITackleMint> weak = WeakSelfOf(*this);
  const auto image = (isRight ? rightTackleImage : leftTackleImage).Get(*this);
  const auto skeleton = skeletonGraphic.Get(*this);
  // Without the image or the select material the height effect is left out, and the skeleton's own
  // selection animation starts at once.
  if (!image || !tackleSelectMaterial) {
    SetTackleSelect(isRight);
    co_return;
  }
  // Both sides start from the left pedestal's set-up position.
  glm::vec2 screen(0.0f);
  if (skeleton && skeleton->skeletonData())
    if (const auto* bone = skeleton->skeletonData()->FindBone(leftBoneName)) {
      const auto camera = plat::Camera::main();
      screen = plat::WorldToScreenPoint(camera.get(), glm::vec3(bone->x, bone->y, 0.0f));
    }
  // The image's present material is kept so that it can be put back when the effect ends.
  const auto remembered = image->material();
  image->transform().set_localPosition(glm::vec3(screen.x, screen.y - 150.0f, 0.0f));
  // The effect writes "_Height" every frame, so it works on its own copy; writing to the linked
  // material would change every user of it, including the other pedestal.
  auto material = std::make_shared<plat::Material>(*tackleSelectMaterial);
  image->set_material(material);
  if (const auto director = (isRight ? rightTackleDirector : leftTackleDirector).Get(*this)) director->Play();
  float value = TackleMintGeometry::tackleStartValue;
  material->SetFloat("_Height", value);
  float elapsed = 0.0f;
  // The step runs at least once, then until 0.4 s have passed. With 0.2 s frames the value goes
  // 2.5, 6.25, 8.125 and the loop ends; it need not reach 10, because the old material replaces
  // this one right after.
  do {
    const float delta = plat::Time::deltaTime();
    value = TackleMintGeometry::SelectionHeightStep(value, delta);
    material->SetFloat("_Height", value);
    elapsed += delta;
    co_await plat::Yield();
    if (weak.expired()) co_return;
  } while (elapsed < TackleMintGeometry::tackleDuration);
  const auto self = weak.lock();
  if (!self) co_return;
  self->SetTackleSelect(isRight);
  image->set_material(remembered);
}

void UITackleMint::SetTackleSelect(bool isRight) {
  // PlayMintAsync sets this flag, so a selection effect that finishes late can't put its clip on
  // animation track 0 during the mint.
  if (isSkipAnimation) return;
  const auto skeleton = skeletonGraphic.Get(*this);
  if (!skeleton || !skeleton->AnimationState()) return;
  skeleton->AnimationState()->SetAnimation(0, isRight ? "Tackle_R" : "Tackle_L", false);
}

void UITackleMint::AdjustWidth() {
  const auto rect = contValuesRect.Get(*this);
  if (!rect) return;
  // The texts have just changed, and the preferred width is only up to date after the canvases and
  // this row are laid out again. A width of 1000 then gives a horizontal scale of 0.8; the height
  // is set to 1 and z is kept.
  plat::Canvas::ForceUpdateCanvases();
  plat::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
  const float width = plat::LayoutRebuilder::GetPreferredWidth(rect->gameObject());
  rect->set_localScale(glm::vec3(TackleMintGeometry::CostRowScaleX(width), 1.0f, rect->localScale().z));
}

void UITackleMint::OnClickProbabilityButton() {
  if (const auto popup = probabilityPopup.Get(*this)) popup->gameObject().SetActive(!popup->gameObject().activeSelf());
}

plat::Task<> UITackleMint::PlayMintAsync() {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UITackleMint> weak = WeakSelfOf(*this);
  isSkipAnimation = true;
  const auto director = playableDirector.Get(*this);
  if (!director) co_return;
  const bool great = viewModel->IsGreatSuccess();
  // The timeline is assigned before the block below reads it back from the director and puts the
  // parents' animation into its clips.
  director->set_playableAsset(great ? greatSuccessTimeline : successTimeline);
  const auto arguments = TackleMintGeometry::SpineArgumentsOf(MintViewRarity(viewModel->LeftTackleDetailInfoViewModel),
                                                              MintViewRarity(viewModel->RightTackleDetailInfoViewModel));
  if (const auto timeline = std::dynamic_pointer_cast<plat::TimelineAsset>(director->playableAsset())) {
    std::shared_ptr<plat::TrackAsset> track;
    // The first output track with the expected name is used. If there is none, or the asset is no
    // timeline, the clips stay as they are and playback still starts.
    for (const auto& output : timeline->GetOutputTracks())
      if (output && output->name == spineAnimationTrack) {
        track = output;
        break;
      }
    if (track)
      for (auto& clip : track->clips) {
        plat::Task<std::any> load = AssetUtil::LoadTackleMintSpineAssetAsync(great, arguments.left, arguments.right,
                                                                             arguments.word, plat::CancellationToken());
        const std::any asset = co_await load;
        if (const auto skeletonClip = std::dynamic_pointer_cast<plat::SkeletonAnimationClipAsset>(clip.asset)) {
          // The pointer form of any_cast gives null instead of throwing when the loaded asset is
          // missing or of another type; the clip then has no animation reference.
          const auto* reference = std::any_cast<std::shared_ptr<plat::AnimationReferenceAsset>>(&asset);
          skeletonClip->animationReference = reference ? *reference : nullptr;
        }
      }
  }
  // Only the great success waits an extra 1.5 s before its timeline starts.
  if (great) {
    co_await plat::Delay(1.5);
  }
  // Loading and the delay may outlast the page, and the director, held by a strong pointer here,
  // must not start playing for a page that is gone.
  if (weak.expired()) co_return;
  director->Play();
}

// Turns a timeline signal's text into the method to call on the page. The match is on the text in
// the table, so renaming a method does not change which signal reaches it. An unknown name gives
// null, which the caller has to expect.
UITackleMint::SignalReceiverMethod UITackleMint::SignalMethod(std::string_view name) noexcept {
  static constexpr std::pair<std::string_view, SignalReceiverMethod> kReceivers[] = {
      {"OnStartTackleMint", &UITackleMint::OnStartTackleMint},
      {"OnFinishTackleMint", &UITackleMint::OnFinishTackleMint},
  };
  for (const auto& [receiver, method] : kReceivers)
    if (receiver == name) return method;
  return nullptr;
}

// From this signal until OnFinishTackleMint, AfterLateUpdate moves the slot images along with the
// skeleton's bones each frame.
void UITackleMint::OnStartTackleMint() { executeLateUpdateLogic = true; }

void UITackleMint::AfterLateUpdate() {
  // The screen size is compared every frame, so the background also follows a rotation or resize
  // while no mint is running.
  if (plat::Screen::width() != lastScreenWidth || plat::Screen::height() != lastScreenHeight) UpdateSpineBgScale();
  if (executeLateUpdateLogic) ExecuteLateUpdateLogic();
}

void UITackleMint::ExecuteLateUpdateLogic() {
  const auto skeleton = skeletonGraphic.Get(*this);
  if (!skeleton || !skeleton->skeletonData()) return;
  // Both bones are looked up once and looked up again as long as either is missing. They serve
  // only as proof that the bones exist; the positions are read by name below.
  if (!leftBone || !rightBone) {
    rightBone = skeleton->skeletonData()->FindBone(rightBoneName);
    leftBone = skeleton->skeletonData()->FindBone(leftBoneName);
  }
  if (!leftBone || !rightBone) return;
  const auto leftWorld = skeleton->BoneWorldPosition(leftBoneName);
  const auto rightWorld = skeleton->BoneWorldPosition(rightBoneName);
  const auto pageCanvas = PageCanvas();
  const auto camera = pageCanvas ? pageCanvas->worldCamera() : nullptr;
  if (!camera || !leftWorld || !rightWorld) return;
  auto* rect = pageCanvas->gameObject().rectTransformOrNull();
  if (!rect) return;
  // The canvas camera turns the bone's world position into a screen point, which is then expressed
  // in the page rectangle's local coordinates. The result is empty when the point can't be
  // converted.
  const auto local = [&](const glm::vec3& world) {
    return plat::ScreenPointToLocalPointInRectangle(*rect, glm::vec2(camera->WorldToScreenPoint(world)), camera.get());
  };
  const auto place = [&](const std::optional<glm::vec2>& point, float offset, const auto& image, const auto& collect) {
    if (!point) return;
    // For a local y of 3 the left side lands at 3 * 100 - 240 = 60 and the right side at 300 - 236
    // = 64. The image and its collect object get the same position, and without a point both stay
    // where they were.
    const glm::vec3 position(point->x, point->y * 100.0f - offset, 0.0f);
    if (const auto i = image.Get(*this)) i->transform().set_localPosition(position);
    if (const auto c = collect.Get(*this)) c->set_localPosition(position);
  };
  place(local(*leftWorld), 240.0f, leftTackleImage, leftCollect);
  place(local(*rightWorld), 236.0f, rightTackleImage, rightCollect);
}

void UITackleMint::OnFinishTackleMint() {
  // The guard, the latch and the bone following are ended first, so they are off even when the
  // view model is missing and no page change follows.
  MintViewSetActive(touchGuardObj.Get(*this), false);
  mintHold_.reset();
  executeLateUpdateLogic = false;
  const auto viewModel = _viewModel;
  if (const auto header = UIUtil::GetPageHeader()) {
    header->SetDisplayMode(UIPageHeaderDisplayMode::Hide);
    if (const auto player = header->AnimationPlayer()) {
      player->set_enabled(false);
      (void)player->Play("Show");
    }
  }
  if (const auto footer = UIUtil::GetPageFooter()) {
    footer->SetDisplayMode(UIPageFooterDisplayMode::Hide);
    if (const auto player = footer->AnimationPlayer()) {
      player->set_enabled(false);
      (void)player->Play("Show");
    }
  }
  if (!viewModel) return;
  // The next page learns about the result only through this parameter: the display mode and the
  // two minted ids, A before B.
  auto parameter = std::make_shared<UITackleBoxGetPageParameter>();
  parameter->DisplayMode = viewModel->TackleBoxGetDisplayMode;
  parameter->TackleBoxIdList = {viewModel->MintedTackleBoxAId, viewModel->MintedTackleBoxBId};
  kiv::KivPage::ChangePage(kTackleBoxGetEvent, parameter, true, true, false);
}

}  // namespace nerolu
