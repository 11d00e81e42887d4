/*
 * Turns a screen point into the deck cell it falls on and passes a tap or a long touch to that
 * cell. LandPoints gathers the shown lands on screen, CellAt picks the nearest one within reach,
 * and TapAt and LongTapAt act on the result. No state is kept: the points are worked out anew for
 * each tap, so a moved camera or a hidden land counts at once.
 */
#include "game/ingame/input/InGameDeckCellTaps.h"

#include <algorithm>
#include <limits>

#include "game/deck/cell/FishingDeckCell.h"
#include "game/deck/view/FishingDeck.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectGeometry.h"

namespace nerolu {

std::optional<DeckPosition> InGameDeckCellTaps::CellAt(const std::vector<std::pair<DeckPosition, glm::vec2>>& lands,
                                                       glm::vec2 point, float screenShortSide) {
  if (lands.empty()) return std::nullopt;
  // Starts at infinity so that the first pair replaces it. With a single land the loops find no
  // pair, which is why the radius below takes another source in that case.
  float spacing = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < lands.size(); ++i) {
    for (std::size_t j = i + 1; j < lands.size(); ++j) {
      spacing = std::min(spacing, glm::distance(lands[i].second, lands[j].second));
    }
  }
  // Lands at x 100, 300 and 700 have a smallest distance of 200, so the radius is 100: a tap at
  // 390 is 90 from the second land and hits, one at 450 is 150 away and hits nothing. A single
  // land on a screen with a shorter side of 1080 has a radius of 108.
  const float radius = lands.size() == 1 ? SingleCellHitRadius * screenShortSide : spacing / 2.0f;
  const auto nearest = std::min_element(lands.begin(), lands.end(), [point](const auto& a, const auto& b) {
    return glm::distance(a.second, point) < glm::distance(b.second, point);
  });
  // A point exactly on the radius still counts. Where two areas touch, min_element keeps the land
  // that comes first in the list.
  if (glm::distance(nearest->second, point) > radius) return std::nullopt;
  return nearest->first;
}

std::vector<std::pair<DeckPosition, glm::vec2>> InGameDeckCellTaps::LandPoints(const FishingDeck& deck,
                                                                               const plat::Camera* camera) {
  std::vector<std::pair<DeckPosition, glm::vec2>> points;
  for (const auto& link : deck.deckCellList) {
    const auto cell = link.Get(deck);
    if (!cell) continue;
    const auto land = cell->land.Get(*cell);
    // Tested through the hierarchy, so a land under an inactive parent is left out as well and
    // does not shrink the radius of the others.
    if (!land || !land->gameObject().activeInHierarchy()) continue;
    const glm::vec3 world = land->position();
    const glm::vec2 screen = camera ? plat::WorldToScreenPoint(camera, world) : glm::vec2(world.x, world.y);
    points.emplace_back(cell->GetDeckPosition(), screen);
  }
  return points;
}

namespace {

std::shared_ptr<FishingDeckCell> DeckCellAt(const FishingDeck& deck, const plat::Camera* camera, glm::vec2 point) {
  const auto points = InGameDeckCellTaps::LandPoints(deck, camera);
  const int shortSide = std::min(plat::Screen::width(), plat::Screen::height());
  const std::optional<DeckPosition> position = InGameDeckCellTaps::CellAt(points, point, static_cast<float>(shortSide));
  return position ? deck.GetCell(*position) : nullptr;
}

}  // namespace

bool InGameDeckCellTaps::LongTapAt(const FishingDeck& deck, const plat::Camera* camera, glm::vec2 point) {
  const auto cell = DeckCellAt(deck, camera, point);
  if (!cell) return false;
  cell->OnLongToucheCell();
  return true;
}

bool InGameDeckCellTaps::TapAt(const FishingDeck& deck, const plat::Camera* camera, glm::vec2 point) {
  const auto cell = DeckCellAt(deck, camera, point);
  // A cell without a land cannot be pressed, so it is reported like a miss, before any event is
  // sent.
  const auto land = cell ? cell->land.Get(*cell) : nullptr;
  if (!land) return false;
  plat::PointerEventData data;
  // The press and the current position are the same point, so the handlers see a pointer that has
  // not moved.
  data.position = point;
  data.pressPosition = point;
  plat::GameObject* object = &land->gameObject();
  plat::events::ExecuteHierarchy<plat::IPointerDownHandler>(object,
                                                            [&](plat::IPointerDownHandler& h) { h.OnPointerDown(data); });
  plat::events::ExecuteHierarchy<plat::IPointerUpHandler>(object,
                                                          [&](plat::IPointerUpHandler& h) { h.OnPointerUp(data); });
  return true;
}

}  // namespace nerolu
