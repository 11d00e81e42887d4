/*
 * Runs the page on which one tackle is repaired by using up another. A tap on a list card asks for
 * a preview, an allowed preview opens the Repair button, and Repair leads through dialog, service
 * call and cut scenes back to the detail page. Click handlers are synchronous and start their
 * coroutines through StartWork. The coroutines hold the view model, which keeps target, material
 * and preview, and lock a weak pointer when they need the page after a wait. latch_ admits one
 * repair at a time, and the close-taken flags let each cut scene's close button act once per
 * showing.
 */
#include "game/pages/tackle/repair/UITackleRepair.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/page/parameter/IPageParameter.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/app/pages/UIDetailPageParameters.h"
#include "game/pages/tackle/repair/UITackleRepairMainViewModel.h"
#include "game/protocol/EnumText.h"
#include "game/protocol/Enums.h"
#include "game/ui/card/base/CommonListItemDetailInfoBase.h"
#include "game/ui/card/status/UITackleHp.h"
#include "game/ui/card/status/UITackleStatus.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/cutscene/UIRarityUpCutSceneViewModel.h"
#include "game/ui/cutscene/UIRepairCutSceneViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/list/base/CommonListUtil.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/refresh/PullToRequestFunction.h"
#include "game/ui/list/tackle/UICommonTackleList.h"
#include "platform/async/TaskScope.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/control/Button.h"

namespace nerolu {
namespace {

// Without a localization system the key itself is the text, so "Repair" still labels its button.
std::string TackleRepairCommonText(std::string_view key) {
  if (!plat::LocalizationSystem::CurrentOrNull()) return std::string(key);
  return kiv::KivLocalize::CommonStr(key);
}

std::string TackleRepairText(std::string_view key) {
  if (!plat::LocalizationSystem::CurrentOrNull()) return std::string(key);
  return kiv::KivLocalize::Str("TackleRepairString", key);
}

// A missing card or status counts as 0 hp, and as not broken in TackleRepairIsBroken, so callers
// may pass a target that was not found.
float TackleRepairHpOf(const std::shared_ptr<UITackleDetailInfoViewModel>& card) {
  return card && card->TackleStatusViewModel ? card->TackleStatusViewModel->Hp : 0.0f;
}

bool TackleRepairIsBroken(const std::shared_ptr<UITackleDetailInfoViewModel>& card) {
  return card && card->TackleStatusViewModel && card->TackleStatusViewModel->IsBroken;
}

// Null for no card, for a card of another kind and for a tackle card without a model; callers take
// null as nothing to do.
std::shared_ptr<UITackleDetailInfoViewModel> TackleRepairCardModel(const UICommonListBase::CardPtr& card) {
  const auto tackle = std::dynamic_pointer_cast<UITackleDetailInfo>(card);
  return tackle ? tackle->CurrentViewModel() : nullptr;
}

/// What a load hides or opens and gives back on every exit: the skip-animation request (with
/// its loading overlay), the pull's animation and the hidden rows.
class TackleRepairLoadGuard {
 public:
  // The forced end of list animations lasts exactly as long as this object, so it has to be
  // created before the load starts and live until the new rows are in the frame.
  TackleRepairLoadGuard(std::weak_ptr<UICommonListFrame> frame, std::shared_ptr<PullToRequestFunction> refresh)
      : frame_(std::move(frame)), refresh_(std::move(refresh)) {
    CommonListUtil::SetListAnimationForceEnd(true);
  }
  // A copy would undo everything a second time, and too early, when the first of the two was
  // destroyed.
  TackleRepairLoadGuard(const TackleRepairLoadGuard&) = delete;
  TackleRepairLoadGuard& operator=(const TackleRepairLoadGuard&) = delete;
  // Runs on normal return, early co_return, exception and cancellation alike, because the guard is
  // a local of the loading coroutine. refresh_ is still set only when the load ended before
  // PullEnded was called.
  ~TackleRepairLoadGuard() {
    if (refresh_) {
      // forget: the pull's closing animation runs on its own after a failed load
      refresh_->EndLoading().Forget();
    }
    // Held weakly, because the page and its frame may be gone by the time the load ends.
    if (const auto frame = frame_.lock()) frame->SetListItemDisplayOn();
    CommonListUtil::SetListAnimationForceEnd(false);
  }
  // Called just before the normal flow ends the pull itself; without it the destructor would end
  // the same pull again.
  void PullEnded() noexcept { refresh_.reset(); }

 private:
  std::weak_ptr<UICommonListFrame> frame_;
  std::shared_ptr<PullToRequestFunction> refresh_;
};

/// The touch guard up for as long as it lives.
class TackleRepairTouchGuard {
 public:
  // Accepts null, in which case nothing is shown or hidden. The weak pointer lets the page be
  // destroyed while a cut scene still runs.
  explicit TackleRepairTouchGuard(const std::shared_ptr<plat::Transform>& guard) : guard_(guard) {
    if (guard) guard->gameObject().SetActive(true);
  }
  TackleRepairTouchGuard(const TackleRepairTouchGuard&) = delete;
  TackleRepairTouchGuard& operator=(const TackleRepairTouchGuard&) = delete;
  ~TackleRepairTouchGuard() {
    if (const auto shown = guard_.lock()) shown->gameObject().SetActive(false);
  }

 private:
  std::weak_ptr<plat::Transform> guard_;
};

}  // namespace

// Each link is made anew for the copy, so it does not simply share the source's. The view model,
// the latch, the close flags, listFrameWired_ and the wired refresh function are left out on
// purpose of this list's effect: the copy starts with their defaults, gets its own view model from
// Inject and wires its own list frame.
UITackleRepair::UITackleRepair(const UITackleRepair& other)
    : Cloneable(other),
      urlImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.urlImage, other)),
      tackleHp(kiv::ComponentLink<UITackleHp>::CopyFor(other.tackleHp, other)),
      raritySymbol(kiv::ComponentLink<UIRaritySymbol>::CopyFor(other.raritySymbol, other)),
      listFrame(kiv::ComponentLink<UICommonListFrame>::CopyFor(other.listFrame, other)),
      touchGuard(kiv::ComponentLink<plat::Transform>::CopyFor(other.touchGuard, other)),
      playableDirector(kiv::ComponentLink<plat::PlayableDirector>::CopyFor(other.playableDirector, other)),
      actions(other.actions) {}

// _viewModel may stay null: InitializeMainUIAsync then throws, while the other flows return
// without doing anything.
void UITackleRepair::Inject(plat::di::IObjectResolver& resolver) { _viewModel = resolver.TryResolve<UITackleRepairMainViewModel>(); }

void UITackleRepair::Awake() {
  kiv::UIMainBase::Awake();
  if (const auto guard = touchGuard.Get(*this)) {
    // The guard's own canvas sorts it over the cut scenes.
    auto canvas = guard->gameObject().GetComponent<plat::Canvas>();
    if (!canvas) canvas = guard->gameObject().AddComponent<plat::Canvas>();
    canvas->set_overrideSorting(true);
    canvas->set_sortingLayerName(std::string(TouchGuardSortingLayer));
    // Starts hidden; RarityUpAsync raises it through TackleRepairTouchGuard.
    guard->gameObject().SetActive(false);
  }
}

// --- opening, leaving and coming back -------------------------------------------------------------

plat::Task<> UITackleRepair::InitializeMainUIAsync(std::string beforePageName, std::string, std::any parameter,
                                                   plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) throw std::logic_error("the tackle repair page has no view model");
  const std::weak_ptr<UITackleRepair> weak = WeakSelfOf(*this);
  // Opening without a parameter leaves the cached one in place, though LoadAsync still receives
  // the empty one.
  if (parameter.has_value()) SetPageParameterCache(parameter);
  // The flag belongs to CommonListUtil and not to this page, so opening sets it to a known value
  // first.
  CommonListUtil::SetListAnimationForceEnd(false);
  const auto frame = listFrame.Get(*this);
  const std::weak_ptr<UICommonListFrame> weakFrame = frame;
  // Set before the load, so that a filter pass ending during it can already show the rows hidden
  // below. The view model keeps this action, hence the weak frame.
  viewModel->OnFilteredEndListAction = [weakFrame] {
    if (const auto shown = weakFrame.lock()) shown->SetListItemDisplayOn();
  };
  if (frame) frame->SetListItemDisplayOff();

  plat::Task<> load = viewModel->LoadAsync(beforePageName, parameter, token);
  co_await load;

  {
    // The page may have been destroyed during the load, so members are reached through self from
    // here on. self also keeps the page alive until the parts opened in this block are done.
    const auto self = weak.lock();
    if (!self) co_return;
    if (const auto header = UIUtil::GetPageHeader(); header && viewModel->PageHeaderViewModel)
      header->SetDisplayMode(viewModel->PageHeaderViewModel->DisplayMode);
    self->SetRepairInteractable(false);
    // The select action must be in place before frame->InitializeAsync receives this view model
    // below.
    if (viewModel->ListFrameViewModel)
      viewModel->ListFrameViewModel->OnSelectAction = [weak](CardPtr card, bool isLong, CardPtr previous) {
        const auto page = weak.lock();
        if (!page) return plat::Task<>::CompletedTask();
        return page->OnSelectTackleList(std::move(card), isLong, std::move(previous));
      };
    // Closing the repair cut scene is what moves the page on: OnClickRepairCloseBtn either leaves
    // or starts the rarity-up scene.
    if (viewModel->RepairCutSceneViewModel)
      viewModel->RepairCutSceneViewModel->OnClickCloseBtnAction = [weak]() -> plat::Task<> {
        if (const auto page = weak.lock()) page->OnClickRepairCloseBtn();
        return plat::Task<>::CompletedTask();
      };
    // The parts are awaited together. One whose component or model is missing is left out, so a
    // page without a found target still opens its footer and list.
    std::vector<plat::Task<>> parts;
    parts.push_back(self->OpenFooterAsync(token));
    const auto& target = viewModel->TargetTackleDetailInfoViewModel;
    if (const auto image = self->urlImage.Get(*self); image && target && target->UrlImageViewModel)
      parts.push_back(image->InitializeAsync(target->UrlImageViewModel, token));
    if (const auto stars = self->raritySymbol.Get(*self); stars && target && target->RaritySymbolViewModel)
      parts.push_back(stars->InitializeAsync(target->RaritySymbolViewModel, token));
    if (frame) parts.push_back(frame->InitializeAsync(viewModel->ListFrameViewModel, token));
    plat::Task<> all = plat::WhenAll(std::move(parts));
    co_await all;
  }

  const auto self = weak.lock();
  if (!self) co_return;
  // Opening the footer's buttons may have made Repair usable again: it waits for a preview.
  self->SetRepairInteractable(viewModel->IsRepairReady());
  self->WireListFrame();
  if (frame) {
    const auto lists = frame->CommonLists();
    const auto list = lists.empty() ? nullptr : lists.front();
    auto refresh = list ? list->RefreshFunction() : nullptr;
    // A listener is added only for a refresh function not wired yet. Opening the page again with
    // the same list would otherwise add a second one, and a single pull would load the tackles
    // twice.
    if (refresh != self->_tackleRepairRefreshFunction) {
      self->_tackleRepairRefreshFunction = refresh;
      if (refresh) {
        // The listener is stored in the refresh function's own event; a strong pointer there would
        // make it keep itself alive.
        const std::weak_ptr<PullToRequestFunction> weakRefresh = refresh;
        refresh->OnRefresh().AddListener([weak, weakRefresh] {
          if (const auto page = weak.lock()) page->RefreshItems(weakRefresh.lock());
        });
      }
    }
  }
  const auto& target = viewModel->TargetTackleDetailInfoViewModel;
  // The hearts show the state before the repair until SelectTackleAsync puts in the previewed one.
  self->SetTargetHp(TackleRepairHpOf(target), TackleRepairIsBroken(target));
}

plat::Task<> UITackleRepair::TerminateMainUIAsync(std::string, std::string, plat::CancellationToken) { co_return; }

// The footer comes from UIUtil and is not the page's own, so its model and buttons are set up
// again on return. The list and the chosen material are left as they were.
plat::Task<> UITackleRepair::OnPopPageAsync(std::string, std::string, std::any, bool, plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UITackleRepair> weak = WeakSelfOf(*this);
  viewModel->InitializePageFooterViewModel();
  plat::Task<> footer = OpenFooterAsync(token);
  co_await footer;
  const auto self = weak.lock();
  if (!self) co_return;
  // A material chosen by a long press has had no preview: Repair waits for one.
  self->SetRepairInteractable(viewModel->IsRepairReady());
  if (const auto overlay = self->FindChildByName(std::string(ClickGuardOverlayBackName));
      overlay && overlay->gameObject().activeSelf())
    overlay->gameObject().SetActive(false);
}

// Without a footer nothing opens, and SetRepairInteractable has nothing to switch either. Both
// handlers hold the page weakly, because the footer is not owned by it.
plat::Task<> UITackleRepair::OpenFooterAsync(plat::CancellationToken token) {
  const auto footer = UIUtil::GetPageFooter();
  if (!footer) co_return;
  const std::weak_ptr<UITackleRepair> weak = WeakSelfOf(*this);
  std::vector<plat::Task<>> parts;
  parts.push_back(footer->InitializeAsync(token));
  parts.push_back(footer->OpenCenterAndBackButtonAsync(
      TackleRepairCommonText("Repair"),
      [weak] {
        if (const auto page = weak.lock()) page->OnClickBackBtn();
      },
      [weak] {
        if (const auto page = weak.lock()) page->OnClickRepairBtn();
      },
      false, token));
  plat::Task<> all = plat::WhenAll(std::move(parts));
  co_await all;
}

void UITackleRepair::WireListFrame() {
  if (listFrameWired_) return;
  const auto frame = listFrame.Get(*this);
  if (!frame) return;
  // Set only once a frame is found, so a missing frame is tried again at the next opening. A
  // second wiring would add second listeners, and one click on the arrow would flip the direction
  // twice, back to where it was.
  listFrameWired_ = true;
  const std::weak_ptr<UITackleRepair> weak = WeakSelfOf(*this);
  if (const auto button = frame->functionButton.Get(*frame); button && button->Button())
    button->Button()->onClick().AddListener([weak] {
      if (const auto page = weak.lock()) page->OnClickSortFilterBtn();
    });
  if (const auto button = frame->sortArrowButton.Get(*frame); button && button->Button()) {
    const std::weak_ptr<UICommonListFrame> weakFrame = frame;
    // The frame flips its direction first; the page re-sorts by the flipped one.
    button->Button()->onClick().AddListener([weak, weakFrame] {
      if (const auto shown = weakFrame.lock()) shown->OnClickSortArrowButton();
      if (const auto page = weak.lock()) page->OnClickSortArrow();
    });
  }
}

// --- small helpers ----------------------------------------------------------------------------------

void UITackleRepair::StartWork(std::function<plat::Task<>(UITackleRepair&, plat::CancellationToken)> work) {
  // The inner coroutine lambda captures nothing: page token and work come in as parameters, which
  // live in the coroutine's own frame. Captures would live in the lambda object and could be gone
  // after the first wait.
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UITackleRepair> self, plat::CancellationToken scope,
                                      plat::CancellationToken page,
                                      std::function<plat::Task<>(UITackleRepair&, plat::CancellationToken)> run) -> plat::Task<> {
                                     // Cancelled by whichever comes first, the view's task scope
                                     // or the page's token. The source is a local, so it lasts
                                     // until the work is done.
                                     auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
                                     plat::Task<> task = run(*self.Lock(), linked.Token());
                                     co_await task;
                                   }),
                    PageCancelToken, std::move(work));
}

// Repair is the footer's centre button, as OpenFooterAsync sets it up.
void UITackleRepair::SetRepairInteractable(bool value) const {
  if (const auto footer = UIUtil::GetPageFooter()) footer->SetInteractiveCenterButton(value);
}

void UITackleRepair::SetTargetHp(float hp, bool isBroken) const {
  if (const auto hearts = tackleHp.Get(*this)) hearts->SetHp(hp, true, isBroken);
}

bool UITackleRepair::IsTouchGuardActive() const {
  const auto guard = touchGuard.Get(*this);
  return guard && guard->gameObject().activeSelf();
}

// Walks depth first with its own stack, starting with the page's own transform. Children are
// pushed last to first so the first one is popped first: with children A and B, A and everything
// below it are visited before B. The result is not owned; null means no such name.
plat::Transform* UITackleRepair::FindChildByName(const std::string& name) const {
  std::vector<plat::Transform*> pending{&transform()};
  while (!pending.empty()) {
    plat::Transform* at = pending.back();
    pending.pop_back();
    if (at->gameObject().name() == name) return at;
    for (int i = at->childCount() - 1; i >= 0; --i) pending.push_back(&at->GetChild(i));
  }
  return nullptr;
}

// --- selecting a material ----------------------------------------------------------------------------

bool UITackleRepair::UpdateSelectedDisplayByTackleId(const std::string& tackleId, bool valid, bool notify) {
  const auto viewModel = _viewModel;
  if (!viewModel) return false;
  bool any = false;
  for (const auto& row : viewModel->TackleListViewModel) {
    if (!row || !row->TackleDetailDataList) continue;
    for (const auto& entry : *row->TackleDetailDataList) {
      const auto& card = entry.DetailInfo;
      if (!card) continue;
      const bool selected = valid && card->TackleId.Value && *card->TackleId.Value == tackleId;
      any = any || selected;
      // Cards already in the right state raise no change. Going from A to B in a list of 50
      // touches two cards.
      if (selected == card->IsDisplaySelected) continue;
      card->IsDisplaySelected = selected;
      if (notify) card->SetChanged();
    }
  }
  return any;
}

// The models are marked without notice, and the previously selected card is switched off directly.
// `update` also stores the material and tells the frame; a tap passes false, because
// SelectTackleAsync has stored the material already.
void UITackleRepair::UpdateTackleSelectedState(const CardPtr& card, const CardPtr& previous, bool update) {
  const auto viewModel = _viewModel;
  const auto model = TackleRepairCardModel(card);
  if (!viewModel || !model) return;
  UpdateSelectedDisplayByTackleId(model->TackleId.Value.value_or(std::string()), true, false);
  if (previous && std::dynamic_pointer_cast<UITackleDetailInfo>(previous)) previous->SetSelectDisplay(false);
  if (update) {
    viewModel->SetMaterial(model);
    if (const auto frame = listFrame.Get(*this)) frame->SetCurrentSelectInfo(card);
  }
}

// The selection is matched by id and not by card pointer, so it carries over to rows that a reload
// has rebuilt. A missing, empty or invalid material id unmarks every card.
bool UITackleRepair::ApplySelectedStateForRefresh() {
  const auto viewModel = _viewModel;
  if (!viewModel) return false;
  const TackleId material = viewModel->MaterialTackleId();
  const bool valid = material.Value && !material.Value->empty() && material.IsValid();
  return UpdateSelectedDisplayByTackleId(material.Value.value_or(std::string()), valid, true);
}

// A long press opens the card's detail page, a tap asks for a repair preview. The returned task is
// already complete in every case; the preview runs on its own through StartWork.
plat::Task<> UITackleRepair::OnSelectTackleList(CardPtr card, bool isLongPress, CardPtr previous) {
  const auto model = TackleRepairCardModel(card);
  if (!model || !_viewModel) return plat::Task<>::CompletedTask();
  if (isLongPress) {
    // A long press chooses the card as material too, but no preview is requested for it.
    if (card != previous) UpdateTackleSelectedState(card, previous, true);
    // Switched off even when the card was already selected; OnPopPageAsync switches it on again if
    // the view model still reports ready.
    SetRepairInteractable(false);
    auto parameter = std::make_shared<UITackleDetailPageParameter>();
    parameter->TackleId = model->TackleId;
    parameter->DisplayMode = UITackleDetailDisplayMode::HomeMode;
    parameter->TackleIdList = _viewModel->TackleIdList;
    if (actions.ChangePage) actions.ChangePage(std::string(EventTackleDetail), std::move(parameter), false);
    return plat::Task<>::CompletedTask();
  }
  // Tapping the selected card again keeps it selected and does not ask for its preview a second
  // time.
  if (card == previous) {
    if (const auto frame = listFrame.Get(*this)) frame->SetCurrentSelectInfo(card);
    return plat::Task<>::CompletedTask();
  }
  // A tap while a repair runs changes nothing: the repair goes on with its own material.
  if (latch_.IsHeld()) return plat::Task<>::CompletedTask();
  // This lambda is no coroutine: it copies the cards into SelectTackleAsync's by-value parameters,
  // which keep them alive across its waits.
  StartWork([card, previous](UITackleRepair& page, plat::CancellationToken token) {
    return page.SelectTackleAsync(card, false, previous, std::move(token));
  });
  return plat::Task<>::CompletedTask();
}

plat::Task<> UITackleRepair::SelectTackleAsync(CardPtr card, bool, CardPtr previous, plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  const auto model = TackleRepairCardModel(card);
  if (!viewModel || !model) co_return;
  const std::weak_ptr<UITackleRepair> weak = WeakSelfOf(*this);
  // The new material has no preview yet: Repair waits for its own.
  viewModel->SetMaterial(model);
  SetRepairInteractable(false);
  UpdateTackleSelectedState(card, previous, false);
  // Remembers which material this preview is for, since the view model's may change during the
  // wait. Tap A, then B: when A's answer arrives the current material is B, so A's flow ends below
  // without touching the button or the hearts.
  const TackleId materialId = model->TackleId;
  plat::Task<> preview =
      viewModel->OnPrepareRepairingTackleApiAsync(viewModel->TargetTackleDetailInfoViewModel->TackleId, materialId, token);
  co_await preview;
  const auto self = weak.lock();
  // Another material was chosen meanwhile: its own preview decides.
  if (!self || !(viewModel->MaterialTackleId() == materialId) || !(viewModel->PreviewedTackleId == materialId)) co_return;
  // An allowed preview opens Repair and shows the hearts as they would be after it; a refused one
  // leaves the hearts alone and shows the view model's message.
  if (viewModel->IsEnableRepair) {
    self->SetRepairInteractable(true);
    self->SetTargetHp(viewModel->RepairedTackleHp, viewModel->NewBroken);
    co_return;
  }
  if (!self->actions.OpenAlert) co_return;
  plat::Task<std::int64_t> alert =
      self->actions.OpenAlert(TackleRepairText("TackleRepair"), viewModel->AlertDialogMessage, token);
  (void)co_await alert;
  // Asked anew and not simply set to false, because another material may have been chosen and
  // previewed while the alert was open.
  if (const auto page = weak.lock()) page->SetRepairInteractable(viewModel->IsRepairReady());
}

// --- repairing ------------------------------------------------------------------------------------------

void UITackleRepair::OnClickRepairBtn() {
  const auto viewModel = _viewModel;
  if (!viewModel || !viewModel->IsRepairReady()) return;
  // Taken at the click and not inside the coroutine, so a second click finds it held however late
  // the first flow starts.
  auto hold = latch_.TryHold();
  if (!hold) return;
  // std::function needs a callable that can be copied; the shared pointer lets the hold travel in
  // one without being copied itself.
  auto shared = std::make_shared<Hold>(std::move(*hold));
  StartWork([shared](UITackleRepair& page, plat::CancellationToken token) { return page.RepairAsync(shared, std::move(token)); });
}

// Dialog, service call, cut scene, in that order. The flow ends with the scene; leaving the page
// is up to the scene's close button.
plat::Task<> UITackleRepair::RepairAsync(std::shared_ptr<Hold> hold, plat::CancellationToken token) {
  // The hold ends with this flow, however it ends.
  const Hold own = std::move(*hold);
  const auto viewModel = _viewModel;
  if (!viewModel || !actions.OpenRepairDialog) co_return;
  const std::weak_ptr<UITackleRepair> weak = WeakSelfOf(*this);
  // A copy in the coroutine, so the cut scene player can still be used after the waits without
  // reading the page's members.
  const auto dialogs = actions;
  plat::Task<std::int64_t> dialog = dialogs.OpenRepairDialog(token);
  // Any other answer, including 0 when no dialog could be shown, ends the flow before anything is
  // sent.
  if (co_await dialog != kiv::Kiv::H("Decision")) co_return;
  // Checked again after the dialog: the latch stops taps, but a long press can still change the
  // material, which then has no preview.
  if (!viewModel->IsRepairReady()) co_return;
  plat::Task<> repair = viewModel->OnRepairTackleApiAsync(viewModel->TargetTackleDetailInfoViewModel->TackleId,
                                                          viewModel->MaterialTackleId(), token);
  co_await repair;
  if (!weak.lock()) co_return;
  if (viewModel->IsEnableRepair && dialogs.PlayRepairCutScene) {
    // Reset before the scene plays, so its close button counts once for this showing.
    repairCloseTaken_ = false;
    plat::Task<> scene = dialogs.PlayRepairCutScene(token);
    co_await scene;
  }
}

// The first press decides and later ones are ignored. Without a rarity-up the page is left at
// once; otherwise the rarity-up scene follows, and its own close button leaves.
void UITackleRepair::OnClickRepairCloseBtn() {
  const auto viewModel = _viewModel;
  if (!viewModel || repairCloseTaken_) return;
  repairCloseTaken_ = true;
  if (!viewModel->IsRarityUp) {
    OnClickBackBtn();
    return;
  }
  StartWork([](UITackleRepair& page, plat::CancellationToken token) { return page.RarityUpAsync(std::move(token)); });
}

plat::Task<> UITackleRepair::RarityUpAsync(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UITackleRepair> weak = WeakSelfOf(*this);
  // Up until the rarity-up cut scene has ended, failed or been cancelled.
  const TackleRepairTouchGuard guard(touchGuard.Get(*this));
  // The scene's model is filled completely before PlayRarityCutScene is called further down.
  if (const auto scene = viewModel->RarityUpCutSceneViewModel) {
    const auto& repaired = viewModel->RepairedTackleDetailInfoViewModel;
    const std::string rarityName =
        repaired && repaired->RaritySymbolViewModel ? repaired->RaritySymbolViewModel->RarityType : std::string();
    ETackleRarity rarity = ParseEnum<ETackleRarity>(std::string_view(rarityName));
    // A rarity name that parses to Unknown is shown as COMMON, so the scene gets a definite
    // rarity.
    if (rarity == ETackleRarity::Unknown) rarity = ETackleRarity::COMMON;
    scene->RaritySymbolDirectionViewModel = std::make_shared<UIRaritySymbolDirectionViewModel>(rarity);
    scene->UrlImageViewModel = repaired ? repaired->DefaultUrlImageViewModel : nullptr;
    scene->MaterialTackleDetailInfoViewModel = viewModel->MaterialTackleDetailInfoViewModel;
    scene->TackleHp = TackleRepairHpOf(repaired);
    scene->TargetTackleDetailInfoViewModel = viewModel->TargetTackleDetailInfoViewModel;
    // ChooseTackleRepairMaterials shows a found target's rarity as stars only; for this scene the
    // symbol goes back to its default look.
    if (const auto& target = viewModel->TargetTackleDetailInfoViewModel; target && target->RaritySymbolViewModel)
      target->RaritySymbolViewModel->DisplayType = EUIRaritySymbolDisplayType::Default;
    scene->IsBroken = viewModel->NewBroken;
    rarityUpCloseTaken_ = false;
    // The scene's model keeps this action, so it holds the page weakly. The flag makes a double
    // press leave the page only once.
    scene->OnClickCloseBtnAction = [weak]() -> plat::Task<> {
      const auto page = weak.lock();
      if (page && !page->rarityUpCloseTaken_) {
        page->rarityUpCloseTaken_ = true;
        page->OnClickBackBtn();
      }
      return plat::Task<>::CompletedTask();
    };
  }
  if (const auto director = playableDirector.Get(*this)) {
    // Rewound first, so a director that has played before starts from the beginning.
    director->set_time(0.0);
    director->Play();
  }
  if (actions.PlayRarityCutScene) {
    plat::Task<> scene = actions.PlayRarityCutScene(token);
    co_await scene;
  }
}

void UITackleRepair::OnClickBackBtn() {
  StartWork([](UITackleRepair& page, plat::CancellationToken token) { return page.BackAsync(std::move(token)); });
}

// The one way out for the footer's back button and for both cut scenes' close buttons. The white
// fade is awaited before the page event fires, so the change happens behind it, and the detail
// page opens on the target again.
plat::Task<> UITackleRepair::BackAsync(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UITackleRepair> weak = WeakSelfOf(*this);
  const auto act = actions;
  if (act.FadeOutWhite) {
    plat::Task<> fade = act.FadeOutWhite(token);
    co_await fade;
  }
  if (!weak.lock()) co_return;
  auto parameter = std::make_shared<UITackleDetailPageParameter>();
  parameter->TackleId = viewModel->TargetTackleDetailInfoViewModel->TackleId;
  parameter->DisplayMode = UITackleDetailDisplayMode::ShelfMode;
  // After a repair the material is gone, so the detail page's arrow list no longer holds.
  if (!viewModel->IsRepairSuccess) parameter->TackleIdList = viewModel->TackleDetailTackleIdList;
  if (act.ChangePage) act.ChangePage(std::string(EventBack), std::move(parameter), true);
}

// --- sort, filter and refresh ----------------------------------------------------------------------------

void UITackleRepair::OnClickSortFilterBtn() {
  StartWork([](UITackleRepair& page, plat::CancellationToken token) { return page.SortFilterAsync(std::move(token)); });
}

plat::Task<> UITackleRepair::SortFilterAsync(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel || !actions.OpenSortFilterTackleListDialog) co_return;
  // Copied before the first wait, because the page may be gone when the dialog's turn comes.
  const auto open = actions.OpenSortFilterTackleListDialog;
  plat::Task<> read = viewModel->LoadSortFilterTackleListDataAsync(token);
  co_await read;
  plat::Task<std::int64_t> dialog = open(token);
  // Choices are saved and the list is filtered only on "Decision"; any other answer returns before
  // both.
  if (co_await dialog != kiv::Kiv::H("Decision")) co_return;
  plat::Task<> save = viewModel->SaveSortFilterTackleListDataAsync(token);
  co_await save;
  plat::Task<> filter = viewModel->FilterTackleListData(token);
  co_await filter;
}

void UITackleRepair::OnClickSortArrow() {
  StartWork([](UITackleRepair& page, plat::CancellationToken token) { return page.FilterAsync(std::move(token)); });
}

plat::Task<> UITackleRepair::FilterAsync(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  plat::Task<> filter = viewModel->FilterTackleListData(token);
  co_await filter;
}

// The refresh function may be null when it was destroyed before the listener ran; DataLoadingAsync
// then loads without a pull to animate.
void UITackleRepair::RefreshItems(const std::shared_ptr<PullToRequestFunction>& refreshFunction) {
  StartWork([refreshFunction](UITackleRepair& page, plat::CancellationToken token) {
    return page.DataLoadingAsync(refreshFunction, std::move(token));
  });
}

plat::Task<> UITackleRepair::DataLoadingAsync(std::shared_ptr<PullToRequestFunction> refreshFunction,
                                              plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UITackleRepair> weak = WeakSelfOf(*this);
  // Created before StartLoading, so a failure at any later step still closes the pull and shows
  // the rows again.
  TackleRepairLoadGuard guard(listFrame.Get(*this), refreshFunction);
  if (refreshFunction) refreshFunction->StartLoading();
  plat::Task<> load = viewModel->OnGetTacklesApiAsync(token);
  co_await load;
  if (refreshFunction) {
    // Has to come before EndLoading: from here this flow ends the pull, not the guard.
    guard.PullEnded();
    plat::Task<> end = refreshFunction->EndLoading();
    co_await end;
  }
  const auto self = weak.lock();
  if (!self) co_return;
  if (const auto frame = self->listFrame.Get(*self)) {
    UICommonListBase::SelectAction action = [weak](CardPtr card, bool isLong, CardPtr previous) {
      const auto page = weak.lock();
      if (!page) return plat::Task<>::CompletedTask();
      return page->OnSelectTackleList(std::move(card), isLong, std::move(previous));
    };
    // Hands the reloaded rows to the frame together with the select action, which leads to the
    // same handler as the one set at opening.
    frame->ChangeDisplayType(CommonListType::TackleRepair,
                             CommonListRows::Of(viewModel->TackleListViewModel),
                             std::move(action), false);
  }
  // Repair stays usable while the chosen material is still listed and its preview holds.
  const bool listed = self->ApplySelectedStateForRefresh();
  self->SetRepairInteractable(listed && viewModel->IsRepairReady());
}

}  // namespace nerolu
