#pragma once
// HomeDeckCellTaps: the home page's taps on the deck's cells. The deck's cells are objects
// of the scene, which the page's pointer events do not reach, so the page reads the
// player's finger from the touch-gesture dispatcher and hands a finished tap (and, while
// the cells' triggers take long taps, a finger held for the deck's long-tap time) to the
// cell under it, on the cell's own touch trigger (FishingDeckCellTaps).
//
// Nothing reaches a cell while the deck's cell touches are off, while the deck is hidden
// or while the loading overlay is open, nor from a touch that the UI over the deck took
// (the event system's answer, FishingDeckCellTaps). Main thread only.

#include <functional>
#include <memory>

#include "framework/core/util/Handle.h"
#include "game/deck/input/FishingDeckCellTaps.h"

namespace kiv {
class TouchGestureDispatcher;
struct TouchParameter;
}  // namespace kiv
namespace plat {
class Component;
}

namespace nerolu {

class FishingDeck;

class HomeDeckCellTaps {
 public:
  using DeckSource = std::function<std::shared_ptr<FishingDeck>()>;

  explicit HomeDeckCellTaps(DeckSource deck);
  ~HomeDeckCellTaps();
  HomeDeckCellTaps(const HomeDeckCellTaps&) = delete;
  HomeDeckCellTaps& operator=(const HomeDeckCellTaps&) = delete;

  /// Follows the gestures of `dispatcher` (null: the one KivInput reaches) for as long as
  /// `owner` (the page) lives; a second call while following changes nothing.
  void Start(std::shared_ptr<kiv::TouchGestureDispatcher> dispatcher, const plat::Component* owner);
  /// Stops following the gestures (also at destruction).
  void Stop();
  [[nodiscard]] bool IsStarted() const noexcept { return handle_.IsValid(); }

  /// One gesture report (the subscription's entry; public for the page's tests).
  void OnTouchGesture(const kiv::TouchParameter& touchParameter);

 private:
  DeckSource deck_;
  std::shared_ptr<kiv::TouchGestureDispatcher> dispatcher_;
  kiv::Handle handle_;
  FishingDeckCellTaps taps_;
};

}  // namespace nerolu
