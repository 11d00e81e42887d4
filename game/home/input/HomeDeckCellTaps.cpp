/*
 * Joins a touch-gesture subscription to the deck's cell taps. Start subscribes at a given
 * dispatcher or at KivInput, each report then looks up the current deck, works out the tap rules
 * and passes both to taps_, and Stop ends the subscription where it was made.
 */
#include "game/home/input/HomeDeckCellTaps.h"

#include <utility>

#include "framework/page/gesture/TouchGestureDispatcher.h"
#include "framework/page/input/KivInput.h"
#include "framework/ui/facade/KivUI.h"
#include "game/deck/settings/FishingDeckSettings.h"
#include "game/deck/view/FishingDeck.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/render/Camera.h"

namespace nerolu {

HomeDeckCellTaps::HomeDeckCellTaps(DeckSource deck) : deck_(std::move(deck)) {}

HomeDeckCellTaps::~HomeDeckCellTaps() { Stop(); }

void HomeDeckCellTaps::Start(std::shared_ptr<kiv::TouchGestureDispatcher> dispatcher, const plat::Component* owner) {
  // The valid handle marks a running subscription, so a second one cannot replace it and leave the
  // first without a handle to end it.
  if (handle_.IsValid()) return;
  dispatcher_ = std::move(dispatcher);
  auto action = [this](const kiv::TouchParameter& p) { OnTouchGesture(p); };
  handle_ = dispatcher_ ? dispatcher_->SubscribeMono(std::move(action), owner, false, 0)
                        : kiv::KivInput::SubscribeTouchGestureMono(std::move(action), owner, false, 0);
}

void HomeDeckCellTaps::Stop() {
  if (!handle_.IsValid()) return;
  // The handle must go back to the source that issued it, so dispatcher_ is released only
  // afterwards.
  if (dispatcher_) {
    dispatcher_->UnSubscribe(handle_);
  } else {
    kiv::KivInput::UnSubscribe(handle_);
  }
  handle_ = kiv::Handle();
  dispatcher_.reset();
}

void HomeDeckCellTaps::OnTouchGesture(const kiv::TouchParameter& touchParameter) {
  std::shared_ptr<FishingDeck> deck = deck_ ? deck_() : nullptr;
  // A hidden deck, one whose cell touches are off, or the loading overlay over it: the
  // finger is still followed, so that a touch begun meanwhile is not taken for a new one.
  if (deck && (!deck->IsEnableToucheCell() || !deck->gameObject().activeInHierarchy() || kiv::KivUI::IsOpenLoading()))
    deck.reset();
  FishingDeckCellTaps::Rules rules;
  if (deck && deck->IsLongTapTouchTrigger() && deck->deckSettings)
    rules.longTapSeconds = deck->deckSettings->longTapCheckTimeMilliSeconds / 1000.0;
  // The milliseconds above become seconds, 500 giving 0.5. The distance rate is read per report,
  // so a changed dispatcher setting takes effect at once.
  rules.tapDistanceRate =
      dispatcher_ ? dispatcher_->TapEnableDistanceRate() : kiv::TouchGestureDispatcher::DefaultTapEnableDistanceRate;
  const std::shared_ptr<plat::Camera> camera = deck ? plat::Camera::main() : nullptr;
  taps_.OnTouchGesture(touchParameter, deck.get(), camera.get(), rules);
}

}  // namespace nerolu
