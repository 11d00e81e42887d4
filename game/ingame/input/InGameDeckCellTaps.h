#pragma once
// The deck cells' hit areas for a player's taps during a game. The gesture dispatcher
// reports a finished tap at a screen point; the cell it lands on is pressed and released
// on its land (the land's touch trigger, as a pointer would), so the deck's own tap
// handling decides what the tap means.
//
// A cell's hit area is the part of the screen nearer to its land than to any other shown
// land, up to half the smallest distance between two shown lands (a deck showing one land
// only: `SingleCellHitRadius` of the screen's shorter side). Lands are placed on screen
// through the camera given (none: world x, y are screen points).

#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "game/protocol/ValueObjects.h"

namespace plat {
class Camera;
}

namespace nerolu {

class FishingDeck;

struct InGameDeckCellTaps {
  static constexpr float SingleCellHitRadius = 0.1f;

  /// The cell whose hit area holds `point`, among the shown lands' screen points.
  [[nodiscard]] static std::optional<DeckPosition> CellAt(const std::vector<std::pair<DeckPosition, glm::vec2>>& lands,
                                                          glm::vec2 point, float screenShortSide);
  /// The screen points of the deck's shown lands.
  [[nodiscard]] static std::vector<std::pair<DeckPosition, glm::vec2>> LandPoints(const FishingDeck& deck,
                                                                                  const plat::Camera* camera);
  /// Presses and releases the land of the cell under `point`; false when no cell is there.
  static bool TapAt(const FishingDeck& deck, const plat::Camera* camera, glm::vec2 point);
  /// A long touch on the cell under `point`, as the cell reports a press held past its
  /// long-tap time; false when no cell is there.
  static bool LongTapAt(const FishingDeck& deck, const plat::Camera* camera, glm::vec2 point);
};

}  // namespace nerolu
