/*
 * Runs an on-screen deck of cells: binding, touch, clips, scaling and backgrounds. InitializeAsync
 * subscribes to gestures, forces the rest pose, picks the background and then binds the view
 * model, and UpdateViewAsync refills the cells from that model. Cell events and gestures change
 * two pieces of shared state, the selected position (-1 for none) and the move state, and report
 * back through callbacks on the view model. Clips share one player and one current clip name,
 * which the waiting coroutines poll until it ends. After a wait, coroutines check that the deck is
 * still alive before touching its members again.
 */
#include "game/deck/view/FishingDeck.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/core/update/KivUpdate.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/config/KivConfig.h"
#include "framework/page/gesture/TouchGestureDispatcher.h"
#include "framework/page/input/KivInput.h"
#include "framework/ui/button/TouchUtil.h"
#include "framework/ui/facade/KivUI.h"
#include "game/deck/FishingDeckConst.h"
#include "game/deck/background/FishingDeckBgBase.h"
#include "game/deck/cell/FishingDeckCell.h"
#include "game/deck/input/FishingDeckCellTaps.h"
#include "game/deck/settings/FishingDeckSettings.h"
#include "platform/async/Awaitables.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/timeline/Tween.h"
#include "platform/ui/render/Camera.h"

namespace nerolu {

namespace {

// Copies a list of links in order, one for one, resolving each copy against the given owner. The
// copy constructor needs this because a plain vector copy would bypass CopyFor.
template <class T>
std::vector<kiv::ComponentLink<T>> DeckCopyLinks(const std::vector<kiv::ComponentLink<T>>& links,
                                                 const plat::Component& owner) {
  std::vector<kiv::ComponentLink<T>> copies;
  copies.reserve(links.size());
  for (const auto& link : links) copies.push_back(kiv::ComponentLink<T>::CopyFor(link, owner));
  return copies;
}

// Coroutines call this after a suspension. They hold just a weak pointer, so the deck can be
// destroyed while they wait, and a deck that still exists in memory but is no longer alive counts
// as gone too.
bool DeckAlive(const std::weak_ptr<FishingDeck>& weak) {
  const auto deck = weak.lock();
  return deck && deck->IsAlive();
}

// Waits until the deck's current clip has ended, or the deck is gone.
plat::Task<> DeckWaitAnimationEnd(std::weak_ptr<FishingDeck> weak, plat::CancellationToken token) {
  // The predicate reads the deck's current clip name afresh on each poll. If another clip starts
  // during the wait, the wait carries on until that newer clip ends. Capturing weak by reference
  // works because the parameter lives in this coroutine's frame for the whole wait.
  co_await plat::WaitUntil(
      [&weak] {
        const auto deck = weak.lock();
        return !deck || !deck->IsAlive() || deck->IsAnimationEnd();
      },
      plat::PlayerLoopTiming::Update, token);
}

void DeckShow(const std::shared_ptr<plat::Transform>& t, bool shown) {
  if (t) t->gameObject().SetActive(shown);
}

// The open or close clip of a background type: its name followed by Entry or Exist.
std::string DeckClipName(FishingDeckBgType type, const char* suffix) {
  return std::string(FishingDeckBgTypeName(type)) + suffix;
}

}  // namespace

// Copies the scene links, resolved against the source deck, and the animated alpha. Everything
// else starts at its default: no injected objects, no subscriptions, no tweens, no selection.
// Copied handles would let two decks release the same subscription, so a new member of that kind
// should stay out of this list.
FishingDeck::FishingDeck(const FishingDeck& other)
    : Cloneable(other),
      deckCellArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.deckCellArea, other)),
      bg(kiv::ComponentLink<plat::Transform>::CopyFor(other.bg, other)),
      deckCellList(DeckCopyLinks(other.deckCellList, other)),
      simpleAnimation(kiv::ComponentLink<plat::ClipAnimation>::CopyFor(other.simpleAnimation, other)),
      deckAlpha(other.deckAlpha),
      inGameBgWaveList(DeckCopyLinks(other.inGameBgWaveList, other)),
      resolutionScaleOffset(kiv::ComponentLink<plat::Transform>::CopyFor(other.resolutionScaleOffset, other)),
      cellNumScaleOffset(kiv::ComponentLink<plat::Transform>::CopyFor(other.cellNumScaleOffset, other)),
      pinchInOutScaleOffset(kiv::ComponentLink<plat::Transform>::CopyFor(other.pinchInOutScaleOffset, other)) {
  for (const auto& b : other.bgList)
    bgList.push_back(BgData{b.fishingDeckBgType, kiv::ComponentLink<FishingDeckBgBase>::CopyFor(b.bg, other)});
}

void FishingDeck::Awake() {
  ViewBase::Awake();
  for (const auto& cell : Cells()) cell->SaveDefaultPosition();
}

// Stops what could still call into the deck: the scale tweens, the per-frame alpha step and the
// gesture subscription.
void FishingDeck::OnDestroy() {
  ViewBase::OnDestroy();
  for (auto& tween : cellNumTweens_)
    if (tween) tween->Kill();
  cellNumTweens_.clear();
  kiv::KivUpdate::UnSubscribe(updateHandle_);
  // The handle has to go back to the source that issued it. InitializeAsync chooses that source by
  // whether a dispatcher is set, and this repeats the same test, so the dispatcher must not be set
  // or cleared between the two.
  if (inputHandle_.IsValid()) {
    if (_touchGestureDispatcher) {
      _touchGestureDispatcher->UnSubscribe(inputHandle_);
    } else {
      kiv::KivInput::UnSubscribe(inputHandle_);
    }
    inputHandle_ = kiv::Handle();
  }
}

// Resolves the links anew on each call and drops those that find no cell, so callers can use the
// result without null checks. The returned pointers also keep the cells in memory while a
// coroutine is suspended.
std::vector<std::shared_ptr<FishingDeckCell>> FishingDeck::Cells() const {
  std::vector<std::shared_ptr<FishingDeckCell>> cells;
  cells.reserve(deckCellList.size());
  for (const auto& link : deckCellList)
    if (auto cell = link.Get(*this)) cells.push_back(std::move(cell));
  return cells;
}

std::shared_ptr<FishingDeckBgBase> FishingDeck::BgOf(FishingDeckBgType type) const {
  std::shared_ptr<FishingDeckBgBase> found;
  for (const auto& b : bgList)  // a later entry of one type replaces an earlier one
    if (b.fishingDeckBgType == type) found = b.bg.Get(*this);
  return found;
}

// Matches on the position a cell reports, not on its index in the list. The first match wins, and
// null means that no resolved cell has that position.
std::shared_ptr<FishingDeckCell> FishingDeck::GetCell(DeckPosition position) const {
  for (const auto& link : deckCellList)
    if (auto cell = link.Get(*this); cell && cell->GetDeckPosition() == position) return cell;
  return nullptr;
}

bool FishingDeck::IsEnableDeckCell(DeckPosition position) const {
  const auto cell = GetCell(position);
  return cell && cell->IsEnableCell();
}

// Treats a missing player or clip as finished, so waiting on a clip that does not exist ends
// instead of hanging.
bool FishingDeck::IsAnimationEnd() const {
  const auto player = simpleAnimation.Get(*this);
  if (!player) return true;
  const auto* state = player->GetState(currentAnimState_);
  return !state || state->normalizedTime() >= 1.0f;
}

// --- set-up and binding ------------------------------------------------------------------------

plat::Task<> FishingDeck::InitializeAsync(plat::CancellationToken cancelToken) {
  // The guard keeps a repeated initialisation from subscribing a second time. The callback holds a
  // weak pointer, so the subscription does not keep the deck alive.
  if (!inputHandle_.IsValid()) {
    const std::weak_ptr<FishingDeck> weak = std::static_pointer_cast<FishingDeck>(SharedSelf());
    auto action = [weak](const kiv::TouchParameter& p) {
      if (const auto self = weak.lock()) self->OnToucheGesture(p);
    };
    inputHandle_ = _touchGestureDispatcher ? _touchGestureDispatcher->SubscribeMono(action, this, false, 0)
                                           : kiv::KivInput::SubscribeTouchGestureMono(action, this, false, 0);
  }
  if (_touchGestureDispatcher && _viewModel)
    _touchGestureDispatcher->SetFlickEnableMilliseconds(_viewModel->FlickEnableMilliseconds);
  ChangeDeckScaleFromResolution();
  if (const auto pinch = pinchInOutScaleOffset.Get(*this)) ResetOffset(*pinch);
  // Puts the deck at the end of the up clip without playing it, matching the Default state set
  // next. That state is stored without notifying, so set-up is not reported as a move.
  PlayAnimationForce(UpAnimName, 1.0f);
  SetMoveState(FishingDeckMoveState::Default, false);
  UnSelectCell(false);
  const auto vm = _viewModel;
  // Has to run before the background lookup below, which uses the type stored here. Without a view
  // model the deck falls back to Blue.
  SetBgType(vm ? vm->FishingDeckBgType : FishingDeckBgType::Blue);
  const std::weak_ptr<FishingDeck> weak = std::static_pointer_cast<FishingDeck>(SharedSelf());
  if (const auto background = BgOf(fishingDeckBgType_)) {
    auto init = background->InitializeAsync(cancelToken);
    co_await init;
    if (!DeckAlive(weak)) co_return;
  }
  for (const auto& wave : inGameBgWaveList) DeckShow(wave.Get(*this), false);
  // Binding comes last, when the background is initialised and the waves are hidden. The local vm
  // keeps the model alive across the earlier wait.
  if (vm) {
    auto bind = SetViewModelAsync(vm, cancelToken, true);
    co_await bind;
  }
}

// Refills the cells, then restores what the refill may have lost: the blink setting, which is
// stored in the cell view models and so needs them bound first, and the highlight of the selected
// cell.
plat::Task<> FishingDeck::UpdateViewAsync(std::int32_t, plat::CancellationToken cancelToken) {
  const std::weak_ptr<FishingDeck> weak = std::static_pointer_cast<FishingDeck>(SharedSelf());
  auto cells = SetDeckCellViewModelAsync(cancelToken);
  co_await cells;
  if (!DeckAlive(weak)) co_return;
  const auto vm = CurrentViewModel();
  if (!vm) co_return;
  SetSelectBlinkDisable(vm->IsSelectBlinkDisable);
  if (IsSelected()) {
    const auto cell = GetCell(currentSelectPosition_);
    if (cell && cell->CurrentViewModel()) {
      cell->Select();
    } else {
      // The selected position no longer has a bound cell, so the selection is dropped directly.
      // Unlike UnSelectCell, this does not call the view model's unselect callback.
      currentSelectPosition_ = DeckPosition(-1);
    }
  }
}

// Rebinds the cells in two passes, first with null and then with the new view models, and
// afterwards fits the deck's scale to the number of cells in use. Does nothing for a
// background-only deck.
plat::Task<> FishingDeck::SetDeckCellViewModelAsync(plat::CancellationToken cancelToken) {
  const auto vm = CurrentViewModel();
  if (!vm || vm->FishingDeckDisplayType == FishingDeckDisplayType::BgOnly) co_return;
  const auto cellViewModels = vm->DeckCellViewModelList;  // a page may refill the list meanwhile
  // Add buttons take up a position but do not count towards the scale: four filled cells and one
  // add button give 4. If nothing but add buttons or null entries remain, the method returns
  // before the clearing pass and leaves the cells as they were.
  int cellNum = 0;
  for (const auto& c : cellViewModels)
    if (c && c->DisplayMode != FishingDeckCellDisplayMode::AddButton) ++cellNum;
  if (cellNum == 0) co_return;
  const std::weak_ptr<FishingDeck> weak = std::static_pointer_cast<FishingDeck>(SharedSelf());
  const auto cells = Cells();
  {
    // Clearing all cells first means a position absent from the new list is not left with its
    // previous view model. The pass must finish before binding starts, or a late clear could undo
    // a fresh bind.
    std::vector<plat::Task<>> clears;
    clears.reserve(cells.size());
    for (const auto& cell : cells) clears.push_back(cell->InitializeAsync(nullptr, cancelToken));
    co_await plat::WhenAll(std::move(clears));
  }
  if (!DeckAlive(weak)) co_return;
  // Read once and pushed after the clear, after the bind and after the rescale, so the cells end
  // up with this distance whatever those steps did to it. It is 0 without settings.
  const float distance = deckSettings ? deckSettings->landDistanceDefault : 0.0f;
  SetLandDistanceRate(distance);
  {
    std::vector<plat::Task<>> binds;
    for (const auto& c : cellViewModels) {
      if (!c) continue;
      if (const auto cell = GetCell(c->DeckPosition)) binds.push_back(cell->InitializeAsync(c, cancelToken));
    }
    co_await plat::WhenAll(std::move(binds));
  }
  if (!DeckAlive(weak)) co_return;
  SetLandDistanceRate(distance);
  if (deckSettings && !deckSettings->deckScale.empty()) {
    const int last = static_cast<int>(deckSettings->deckScale.size()) - 1;
    // Entry 0 is for one cell, and counts past the table use its last entry. With three entries, 2
    // cells give index 1 and 5 cells give min(4, 15) = 4, clamped to 2.
    const int index = std::clamp(std::min(cellNum - 1, 15), 0, last);
    const auto& entry = deckSettings->deckScale[static_cast<std::size_t>(index)];
    ChangeDeckScaleCellNum(entry.scale, entry.offsetPos);
    SetLandDistanceRate(distance);
    enableCellNum_ = cellNum;
  }
}

// --- touch -------------------------------------------------------------------------------------

void FishingDeck::OnEvent(const kiv::EventParameter& ep) {
  if (!ep.Parameter) return;
  const std::int64_t id = ep.Id;
  if (id != FishingDeckConst::ToucheDeckCellEventID && id != FishingDeckConst::LongToucheDeckCellEventID &&
      id != FishingDeckConst::AddDeckCellEventID)
    return;
  const DeckPosition position(ep.I(FishingDeckConst::EventParameterCellPosition));
  if (id == FishingDeckConst::ToucheDeckCellEventID) {
    OnToucheCell(position, false);
  } else if (id == FishingDeckConst::LongToucheDeckCellEventID) {
    OnToucheCell(position, true);
  } else if (const auto vm = CurrentViewModel(); vm && vm->OnAddDeckCellAction) {
    vm->OnAddDeckCellAction(position);
  }
}

// Outside the in-game short tap, this works as a toggle with one selection at most. With position
// 3 selected, touching 5 unselects 3 with isOtherCellSelect true and then selects 5; touching 5
// again clears it with false. A position without a cell leaves the selection unchanged.
void FishingDeck::OnToucheCell(DeckPosition position, bool isLongTap) {
  if (!enableToucheCell_) return;
  const auto vm = CurrentViewModel();
  // In game a short tap is reported at once and never becomes a held selection. A long tap falls
  // through to the normal selection below.
  if (vm && vm->IsInGame && !isLongTap) {
    UnSelectCell(false);
    if (vm->OnSelectDeckCellAction) vm->OnSelectDeckCellAction(position, false);
    return;
  }
  if (IsSelected() && currentSelectPosition_ == position) {
    UnSelectCell(false);
    return;
  }
  const auto cell = GetCell(position);
  if (!cell) return;
  if (!cell->IsEnableCell() && cell->IsInGameLandOnly()) {
    UnSelectCell(false);
    return;
  }
  // Must come before the new position is stored, because UnSelectCell works on the stored position
  // and resets it to -1. The select callback comes last, so it already sees the new selection on
  // the deck.
  UnSelectCell(true);
  cell->Select();
  currentSelectPosition_ = position;
  if (vm && vm->OnSelectDeckCellAction) vm->OnSelectDeckCellAction(position, isLongTap);
}

// The position is reset before the callback runs, so a callback that calls back into this method
// returns at the first line.
void FishingDeck::UnSelectCell(bool isOtherCellSelect) {
  if (!IsSelected()) return;
  if (const auto cell = GetCell(currentSelectPosition_)) cell->UnSelect();
  currentSelectPosition_ = DeckPosition(-1);
  const auto vm = CurrentViewModel();
  if (vm && vm->OnUnSelectDeckCellAction) vm->OnUnSelectDeckCellAction(isOtherCellSelect, currentSelectPosition_);
}

// Handles flick and swipe as a move between Default and Center, and a tap on empty space as an
// unselect. Gestures are ignored while the deck or its cell area is inactive, during loading, or
// when switched off.
void FishingDeck::OnToucheGesture(const kiv::TouchParameter& p) {
  const auto area = deckCellArea.Get(*this);
  if (!gameObject().activeInHierarchy() || !area || !area->gameObject().activeInHierarchy()) return;
  if (kiv::KivUI::IsOpenLoading() || !enableToucheGesture_) return;
  const auto kind = p.GetGestureKind(0);
  if (kind == kiv::EGestureKind::Flick || kind == kiv::EGestureKind::Swipe) {
    if (!enableToucheGestureFlickSwipe_) return;
    const auto vm = CurrentViewModel();
    const float rate = vm ? vm->FlickEnableDistanceRate : 0.0f;
    // Drags that fail the distance check for the view model's rate are dropped, so small finger
    // movements do not move the deck.
    if (!kiv::TouchUtil::CheckPanelDistanceRate(p.GetTouchBeginNowDistance(0), rate)) return;
    const float beginY = p.GetTouchBeginPosition(0).y;
    const float nowY = p.GetTouchPosition(0).y;
    // Only a drag towards the other state counts. From Default, y must fall or stay level: 900 to
    // 600 moves to Center. From Center, y must rise: 600 to 900 moves back. Any other pairing is
    // ignored.
    if (moveState_ == FishingDeckMoveState::Default && beginY >= nowY) {
      SetMoveState(FishingDeckMoveState::Center, true);
      PlayAnimation(DownAnimName);
    } else if (moveState_ == FishingDeckMoveState::Center && beginY < nowY) {
      SetMoveState(FishingDeckMoveState::Default, true);
      PlayAnimation(UpAnimName);
    }
    return;
  }
  if (kind == kiv::EGestureKind::Tap) {
    if (!IsSelected() || kiv::KivInput::GetPointerOverUIObjectNum(p.GetTouchPosition(0)) != 0) return;
    // A tap on a shown land is its cell's (the land's trigger takes it), not the empty deck's.
    glm::vec2 point = p.GetTouchPosition(0);
    // A touch position of exactly (0, 0) is taken as not available, and the point where the touch
    // began is used instead.
    if (point == glm::vec2(0.0f)) point = p.GetTouchBeginPosition(0);
    const auto camera = plat::Camera::main();
    if (FishingDeckCellTaps::CellUnder(*this, camera.get(), point)) return;
    UnSelectCell(false);
  }
}

void FishingDeck::UpdateToucheEventTrigger(bool isLongTapEnable) {
  longTapTouchTrigger_ = isLongTapEnable;
  for (const auto& cell : Cells()) cell->UpdateToucheEventTrigger(isLongTapEnable);
}

// Stores the state before notifying, so a callback that reads it from the deck gets the new value.
void FishingDeck::SetMoveState(FishingDeckMoveState state, bool notify) {
  moveState_ = state;
  if (!notify) return;
  if (const auto vm = CurrentViewModel(); vm && vm->OnMoveAction) vm->OnMoveAction(state);
}

// --- showing and hiding ------------------------------------------------------------------------

plat::Task<> FishingDeck::OpenAsync(std::function<void()>, plat::CancellationToken cancelToken) {
  // Opening may happen before a view model is bound, in which case the injected one decides
  // whether the cell area is shown.
  const auto vm = CurrentViewModel() ? CurrentViewModel() : _viewModel;
  if (const auto area = deckCellArea.Get(*this)) {
    area->set_localPosition(glm::vec3(0.0f));
    area->gameObject().SetActive(!vm || vm->FishingDeckDisplayType == FishingDeckDisplayType::All);
  }
  DeckShow(bg.Get(*this), true);
  if (!updateHandle_.IsValid()) {
    const std::weak_ptr<FishingDeck> weak = std::static_pointer_cast<FishingDeck>(SharedSelf());
    updateHandle_ = kiv::KivUpdate::SubscribeMono(
        kiv::UpdatePriority::View,
        [weak](float dt) {
          if (const auto self = weak.lock()) self->UpdateAlpha(dt);
        },
        this);
  }
  currentAnimState_ = DeckClipName(fishingDeckBgType_, EntryAnimName);
  PlayAnimation();
  const std::weak_ptr<FishingDeck> weak = std::static_pointer_cast<FishingDeck>(SharedSelf());
  bool cancelled = false;
  // Cancellation is caught and only flagged, so the alive check below runs before the clean-up
  // touches the deck. It is then thrown again for the caller; if the deck is already gone, the
  // coroutine simply ends.
  try {
    auto wait = DeckWaitAnimationEnd(weak, cancelToken);
    co_await wait;
  } catch (const plat::OperationCanceledException&) {
    cancelled = true;
  }
  if (!DeckAlive(weak)) co_return;
  if (cancelled) {
    // A cancelled open leaves no per-frame alpha step behind.
    kiv::KivUpdate::UnSubscribe(updateHandle_);
    throw plat::OperationCanceledException();
  }
  if (const auto player = simpleAnimation.Get(*this)) player->set_animatorEnabled(false);
}

void FishingDeck::OpenForce() {
  PlayAnimationForce(DeckClipName(fishingDeckBgType_, EntryAnimName), 1.0f);
  deckAlpha = 1.0f;
  UpdateAlpha(0.0f);
}

plat::Task<> FishingDeck::CloseAsync(bool, std::function<void()>, plat::CancellationToken cancelToken) {
  currentAnimState_ = DeckClipName(fishingDeckBgType_, ExistAnimName);
  PlayAnimation();
  const std::weak_ptr<FishingDeck> weak = std::static_pointer_cast<FishingDeck>(SharedSelf());
  auto wait = DeckWaitAnimationEnd(weak, cancelToken);
  co_await wait;
  if (!DeckAlive(weak)) co_return;
  // The alpha step is kept until the clip has ended, so the cells follow deckAlpha through the
  // whole close.
  kiv::KivUpdate::UnSubscribe(updateHandle_);
}

void FishingDeck::CloseForce() { PlayAnimationForce(ExistAnimName, 1.0f); }

void FishingDeck::SetActiveDeck(bool isActive) {
  DeckShow(bg.Get(*this), isActive);
  DeckShow(deckCellArea.Get(*this), isActive);
}

void FishingDeck::SetDeckAreaEnable(bool isEnable) { DeckShow(deckCellArea.Get(*this), isEnable); }

void FishingDeck::SetAllBgEnable(bool isEnable) {
  for (const auto& b : bgList)
    if (const auto background = b.bg.Get(*this)) background->gameObject().SetActive(isEnable);
}

// Sets the cells' alpha directly and leaves deckAlpha and beforeDeckAlpha_ alone. UpdateAlpha
// overwrites it only once deckAlpha has moved away from the last value it pushed.
void FishingDeck::SetDeckAlpha(float alpha) {
  for (const auto& cell : Cells()) cell->UpdateAlpha(alpha);
}

// Pushes deckAlpha to the cells only when it differs by more than 0.0001 from the last value
// pushed, so a still deck costs no cell updates per frame.
void FishingDeck::UpdateAlpha(float) {
  if (std::fabs(deckAlpha - beforeDeckAlpha_) <= 0.0001f) return;
  for (const auto& cell : Cells()) cell->UpdateAlpha(deckAlpha);
  beforeDeckAlpha_ = deckAlpha;
}

// --- moves and clips ---------------------------------------------------------------------------

plat::Task<> FishingDeck::PlayPositionAnimation(FishingDeckMoveState moveState, plat::CancellationToken cancelToken) {
  // The state changes before the clip plays, so a second request for the same state returns at
  // once, even while the first clip is still running.
  if (moveState_ == moveState) co_return;
  SetMoveState(moveState, true);
  std::string name = moveState == FishingDeckMoveState::Default ? UpAnimName : DownAnimName;
  auto play = PlayAnimationAsync(std::move(name), cancelToken);
  co_await play;
}

void FishingDeck::PlayPositionAnimationForce(FishingDeckMoveState moveState) {
  if (moveState_ == moveState) return;
  SetMoveState(moveState, true);
  PlayAnimationForce(moveState == FishingDeckMoveState::Default ? UpAnimName : DownAnimName, 1.0f);
}

void FishingDeck::PlayAnimation(const std::string& animState) {
  currentAnimState_ = animState;
  PlayAnimation();
}

void FishingDeck::PlayAnimation() {
  const auto player = simpleAnimation.Get(*this);
  if (!player) return;
  player->set_animatorEnabled(true);
  player->Play(currentAnimState_, true, false);
}

// Plays a clip and disables the animator once it has ended. animState is taken by value because
// the coroutine may outlive the caller's string.
plat::Task<> FishingDeck::PlayAnimationAsync(std::string animState, plat::CancellationToken cancelToken) {
  PlayAnimation(animState);
  const std::weak_ptr<FishingDeck> weak = std::static_pointer_cast<FishingDeck>(SharedSelf());
  auto wait = DeckWaitAnimationEnd(weak, cancelToken);
  co_await wait;
  if (!DeckAlive(weak)) co_return;
  if (const auto player = simpleAnimation.Get(*this)) player->set_animatorEnabled(false);
}

// Jumps to a normalised time of a clip, 1 being its end, within this call. The clip name is stored
// even without a player, so IsAnimationEnd refers to the right clip. The animator is enabled only
// for the evaluation.
void FishingDeck::PlayAnimationForce(const std::string& animState, float time) {
  currentAnimState_ = animState;
  const auto player = simpleAnimation.Get(*this);
  if (!player) return;
  player->set_animatorEnabled(true);
  if (auto* state = player->GetState(animState)) state->set_normalizedTime(time);
  player->Play(animState, false, false);
  player->Evaluate(99.0f);
  player->set_animatorEnabled(false);
}

// --- scaling and layout ------------------------------------------------------------------------

double FishingDeck::TruncateNumbers(double value, int n) {
  const double p = std::pow(10.0, n);
  return std::trunc(value * p) / p;
}

// Compares width-to-height ratios cut to one decimal, so small differences do not matter. The
// default design of 1080 by 1920 gives 0.5. A 1080 by 2400 screen gives 0.45, cut to 0.4, and gets
// the extra vertical factor; 1536 by 2048 gives 0.7 and keeps the base scale. A screen height of 0
// counts as the design ratio.
void FishingDeck::ChangeDeckScaleFromResolution() {
  const double width = kiv::KivConfig::Float(kiv::Kiv::H("DesignWidth"), 1080.0f);
  const double height = kiv::KivConfig::Float(kiv::Kiv::H("DesignHeight"), 1920.0f);
  const double designRatio = TruncateNumbers(width / height, 1);
  const int sw = plat::Screen::width();
  const int sh = plat::Screen::height();
  const double screenRatio = sh > 0 ? TruncateNumbers(static_cast<double>(sw) / sh, 1) : designRatio;
  const float base = deckSettings ? deckSettings->baseScale : 1.0f;
  const float scale = designRatio <= screenRatio ? base : base * (deckSettings ? deckSettings->verticalAspScale : 1.0f);
  if (const auto t = resolutionScaleOffset.Get(*this)) t->set_localScale({scale, scale, 1.0f});
}

void FishingDeck::ChangeDeckScaleCellNum(int deckNum) {
  if (deckNum < 1 || !deckSettings || deckSettings->deckScale.empty()) return;
  // Turns a count starting at 1 into an index and uses the last entry for larger counts. This
  // overload leaves enableCellNum_ unchanged.
  const auto index = std::min(static_cast<std::size_t>(deckNum - 1), deckSettings->deckScale.size() - 1);
  const auto& entry = deckSettings->deckScale[index];
  ChangeDeckScaleCellNum(entry.scale, entry.offsetPos);
}

void FishingDeck::ChangeDeckScaleCellNum(float deckScale, glm::vec3 offset) {
  const auto target = cellNumScaleOffset.Get(*this);
  if (!target) return;
  // Tweens still running from an earlier change are stopped first, or they would keep writing to
  // the same transform. The new ones start from its current scale and position, so an interrupted
  // change continues without a jump.
  for (auto& tween : cellNumTweens_)
    if (tween) tween->Kill();
  cellNumTweens_.clear();
  const float duration = deckSettings ? deckSettings->cellMoveTime : 0.0f;
  const std::weak_ptr<plat::Transform> weak = target;
  const glm::vec3 toScale(deckScale, deckScale, 1.0f);
  if (duration <= 0.0f) {
    target->set_localScale(toScale);
    target->set_localPosition(offset);
    return;
  }
  cellNumTweens_.push_back(plat::TweenRunner::To<glm::vec3>(
      [weak](const glm::vec3& v) {
        if (const auto t = weak.lock()) t->set_localScale(v);
      },
      target->localScale(), toScale, duration));
  cellNumTweens_.push_back(plat::TweenRunner::To<glm::vec3>(
      [weak](const glm::vec3& v) {
        if (const auto t = weak.lock()) t->set_localPosition(v);
      },
      target->localPosition(), offset, duration));
}

void FishingDeck::SetLandDistanceRate(float distanceRate) {
  for (const auto& cell : Cells()) cell->SetLandDistanceRate(distanceRate);
}

void FishingDeck::ResetOffset(plat::Transform& object) {
  object.set_localScale(glm::vec3(1.0f));
  object.set_localPosition(glm::vec3(0.0f));
}

// --- backgrounds -------------------------------------------------------------------------------

void FishingDeck::SetBgType(FishingDeckBgType type) {
  if (const auto current = BgOf(fishingDeckBgType_)) current->gameObject().SetActive(false);
  fishingDeckBgType_ = type;
  if (const auto next = BgOf(type)) {
    next->gameObject().SetActive(true);
    next->fishingDeckViewModel = _viewModel;
  }
}

// Adds to the current position, so calls accumulate: an offset of 10 applied twice moves the
// background by 20.
void FishingDeck::SetBgTypeOffset(glm::vec3 offset) {
  if (const auto current = BgOf(fishingDeckBgType_))
    current->transform().set_localPosition(current->transform().localPosition() + offset);
}

// --- cells in bulk -----------------------------------------------------------------------------

void FishingDeck::UpdateLandDisplayMode() {
  for (const auto& cell : Cells()) cell->UpdateLandDisplayMode();
}

// Writes to the bound cell view models, so cells without one are skipped and a later rebind needs
// this call again.
void FishingDeck::SetSelectBlinkDisable(bool isEnable) {
  for (const auto& cell : Cells())
    if (const auto vm = cell->CurrentViewModel()) vm->IsSelectBlinkDisable = isEnable;
}

void FishingDeck::HideAllTapGauge() {
  for (const auto& cell : Cells()) cell->HideTapGauge();
}

void FishingDeck::HideAllHitRate() {
  for (const auto& cell : Cells()) cell->HideHitRate();
}

void FishingDeck::DisplayAddCell(DeckPosition position) {
  if (const auto cell = GetCell(position)) {
    cell->SetDisplayMode(FishingDeckCellDisplayMode::AddButton);
    cell->gameObject().SetActive(true);
  }
}

// Hides cells in add-button mode and also those without a view model, so empty positions disappear
// as well.
void FishingDeck::UnDisplayAddCell() {
  for (const auto& cell : Cells()) {
    const auto vm = cell->CurrentViewModel();
    if (!vm || vm->DisplayMode == FishingDeckCellDisplayMode::AddButton) cell->gameObject().SetActive(false);
  }
}

}  // namespace nerolu
