#pragma once
// The deck cells' hit areas for a player's taps, shared by the pages that show the deck.
// The gesture dispatcher reports a finished tap at a screen point; the cell it lands on
// is pressed and released on its land (the land's touch trigger, as a pointer would), so
// the deck's own tap handling decides what the tap means. A cell showing the add-cell
// button (the editor's next cell, which shows no land) is placed by that button and takes
// a tap as the button's press; it takes no long touch.
//
// A cell's hit area is the part of the screen nearer to its land than to any other shown
// land, up to half the smallest distance between two shown lands (a deck showing one land
// only: `SingleCellHitRadius` of the screen's shorter side). Lands are placed on screen
// through the camera given (none: world x, y are screen points).
//
// An object of the class follows the first finger from one gesture report to the next: a
// finger held within the tap distance for the long-tap time is a long touch of the cell
// under the point where it went down, once, and the tap of that touch is dropped. A touch
// that the UI took (a shown UI element under it when it went down, as the event system
// tells) reaches no cell: neither its tap nor its long touch.

#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "game/protocol/ValueObjects.h"

namespace kiv {
struct FingerState;
struct TouchParameter;
}  // namespace kiv
namespace plat {
class Camera;
}

namespace nerolu {

class FishingDeck;

class FishingDeckCellTaps {
 public:
  static constexpr float SingleCellHitRadius = 0.1f;

  /// How a page reads the finger.
  struct Rules {
    /// A finger held still this long is a long touch; 0 or less: no long touches.
    double longTapSeconds = 0.0;
    /// The farthest a finger may move (a rate of the screen diagonal) and still be held still.
    float tapDistanceRate = 0.0f;
  };

  /// The cell whose hit area holds `point`, among the shown lands' screen points.
  [[nodiscard]] static std::optional<DeckPosition> CellAt(const std::vector<std::pair<DeckPosition, glm::vec2>>& lands,
                                                          glm::vec2 point, float screenShortSide);
  /// The screen points of the deck's shown lands.
  [[nodiscard]] static std::vector<std::pair<DeckPosition, glm::vec2>> LandPoints(const FishingDeck& deck,
                                                                                  const plat::Camera* camera);
  /// The cell whose hit area holds `point` on the screen, among the deck's shown lands.
  [[nodiscard]] static std::optional<DeckPosition> CellUnder(const FishingDeck& deck, const plat::Camera* camera,
                                                             glm::vec2 point);
  /// Presses and releases the land of the cell under `point`; false when no cell is there.
  static bool TapAt(const FishingDeck& deck, const plat::Camera* camera, glm::vec2 point);
  /// A long touch on the cell under `point`, as the cell reports a press held past its
  /// long-tap time; false when no cell is there.
  static bool LongTapAt(const FishingDeck& deck, const plat::Camera* camera, glm::vec2 point);

  /// One gesture report. `deck` null: the finger is followed but nothing reaches a cell
  /// (the page's input is off).
  void OnTouchGesture(const kiv::TouchParameter& touchParameter, const FishingDeck* deck, const plat::Camera* camera,
                      const Rules& rules);

 private:
  void CheckLongTouch(const kiv::FingerState& finger, const FishingDeck* deck, const plat::Camera* camera,
                      const Rules& rules);

  /// The first finger's touch as last seen: down, when it began (the dispatcher's stamp,
  /// which names the touch), whether its long touch was delivered, and whether the UI
  /// took it.
  bool isFingerDown_ = false;
  double fingerTouchTime_ = 0.0;
  bool isFingerLongTapDone_ = false;
  bool isFingerTakenByUI_ = false;
  /// The stamp of the last touch whose long touch was delivered (its tap is dropped).
  double longTappedTouchTime_ = -1.0;
};

}  // namespace nerolu
