/*
 * Turns finger reports into presses on deck cells. OnTouchGesture is fed each report: while the
 * finger is down it looks for a long touch through CheckLongTouch, and once it is up it passes a
 * finished tap to TapAt. Both ends find their cell the same way, by collecting the screen points
 * of the shown cells and picking the nearest within a hit radius. The members carry what was
 * learned while the finger was down over to its release, keyed by the touch's time stamp, so
 * reports must arrive in order on one object.
 */
#include "game/deck/input/FishingDeckCellTaps.h"

#include <algorithm>
#include <limits>

#include "framework/page/gesture/TouchParameter.h"
#include "framework/ui/button/TouchUtil.h"
#include "game/deck/cell/FishingDeckCell.h"
#include "game/deck/view/FishingDeck.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/event/EventSystem.h"
#include "platform/ui/event/EventHandlers.h"
#include "platform/ui/event/PointerEventData.h"
#include "platform/ui/layout/RectGeometry.h"

namespace nerolu {

// With lands at x = 0, 100 and 300 on one line, the smallest spacing is 100 and the radius 50. A
// point at x = 140 is 40 from the second land and hits it; a point at x = 200 is 100 from its
// nearest land and hits nothing. A distance equal to the radius still hits, and on a tie the
// earlier land in the list wins.
std::optional<DeckPosition> FishingDeckCellTaps::CellAt(const std::vector<std::pair<DeckPosition, glm::vec2>>& lands,
                                                       glm::vec2 point, float screenShortSide) {
  if (lands.empty()) return std::nullopt;
  float spacing = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < lands.size(); ++i) {
    for (std::size_t j = i + 1; j < lands.size(); ++j) {
      spacing = std::min(spacing, glm::distance(lands[i].second, lands[j].second));
    }
  }
  // One land has no pair, so spacing is still infinite and would make the whole screen a hit; the
  // fixed share of the short side replaces it. For a short side of 1080 the radius is 108.
  const float radius = lands.size() == 1 ? SingleCellHitRadius * screenShortSide : spacing / 2.0f;
  const auto nearest = std::min_element(lands.begin(), lands.end(), [point](const auto& a, const auto& b) {
    return glm::distance(a.second, point) < glm::distance(b.second, point);
  });
  if (glm::distance(nearest->second, point) > radius) return std::nullopt;
  return nearest->first;
}

namespace {

/// Whether the cell shows its add-cell button (the editor's next cell): the button shown, and
/// the cell in its add-cell form (its view model's mode; a cell past the open ones has no
/// view model: its land hidden).
bool DeckCellShowsAddButton(const FishingDeckCell& cell) {
  const auto addButton = cell.addCell.Get(cell);
  if (!addButton || !addButton->gameObject().activeInHierarchy()) return false;
  if (const auto vm = cell.CurrentViewModel()) return vm->DisplayMode == FishingDeckCellDisplayMode::AddButton;
  const auto land = cell.land.Get(cell);
  return !land || !land->gameObject().activeInHierarchy();
}

}  // namespace

std::vector<std::pair<DeckPosition, glm::vec2>> FishingDeckCellTaps::LandPoints(const FishingDeck& deck,
                                                                               const plat::Camera* camera) {
  std::vector<std::pair<DeckPosition, glm::vec2>> points;
  for (const auto& link : deck.deckCellList) {
    const auto cell = link.Get(deck);
    if (!cell) continue;
    // A shown land, or the add-cell button of the next cell (which shows no land).
    const auto land = cell->land.Get(*cell);
    const auto addButton = cell->addCell.Get(*cell);
    const bool addShown = DeckCellShowsAddButton(*cell);
    // The add-cell form takes precedence, so a cell gives at most one point. That matters to
    // CellAt, where two points of one cell would shrink the spacing for the whole deck.
    const bool landShown = !addShown && land && land->gameObject().activeInHierarchy();
    if (!landShown && !addShown) continue;
    // When the land isn't shown, addShown is true, and that implies a button, so the pointer is
    // set here.
    const glm::vec3 world = landShown ? land->position() : addButton->position();
    const glm::vec2 screen = camera ? plat::WorldToScreenPoint(camera, world) : glm::vec2(world.x, world.y);
    points.emplace_back(cell->GetDeckPosition(), screen);
  }
  return points;
}

std::optional<DeckPosition> FishingDeckCellTaps::CellUnder(const FishingDeck& deck, const plat::Camera* camera,
                                                           glm::vec2 point) {
  const int shortSide = std::min(plat::Screen::width(), plat::Screen::height());
  return CellAt(LandPoints(deck, camera), point, static_cast<float>(shortSide));
}

namespace {

// Whether the event system gave the first finger's touch to the UI (the dispatcher's first
// slot is the device's first touch).
bool FirstFingerTakenByUI() {
  // The count is checked first because slot 0 holds no touch when there are none.
  if (plat::Input::touchCount() == 0) return false;
  return plat::EventSystem::IsTouchTakenByUI(plat::Input::GetTouch(0).fingerId);
}

std::shared_ptr<FishingDeckCell> DeckCellAt(const FishingDeck& deck, const plat::Camera* camera, glm::vec2 point) {
  const std::optional<DeckPosition> position = FishingDeckCellTaps::CellUnder(deck, camera, point);
  return position ? deck.GetCell(*position) : nullptr;
}

}  // namespace

bool FishingDeckCellTaps::LongTapAt(const FishingDeck& deck, const plat::Camera* camera, glm::vec2 point) {
  const auto cell = DeckCellAt(deck, camera, point);
  // Refusing the add-cell form here still leaves the touch marked as long by CheckLongTouch, so
  // its release doesn't press the button either.
  if (!cell || DeckCellShowsAddButton(*cell)) return false;
  cell->OnLongToucheCell();
  return true;
}

bool FishingDeckCellTaps::TapAt(const FishingDeck& deck, const plat::Camera* camera, glm::vec2 point) {
  const auto cell = DeckCellAt(deck, camera, point);
  // The add-cell button takes the tap as its press.
  if (cell && DeckCellShowsAddButton(*cell)) {
    cell->OnAddCell();
    return true;
  }
  const auto land = cell ? cell->land.Get(*cell) : nullptr;
  if (!land) return false;
  // Press and current position are the same point, so the pair of events shows no movement. True
  // is returned once the land has been sent both, whether or not a handler took them.
  plat::PointerEventData data;
  data.position = point;
  data.pressPosition = point;
  plat::GameObject* object = &land->gameObject();
  plat::events::ExecuteHierarchy<plat::IPointerDownHandler>(object,
                                                            [&](plat::IPointerDownHandler& h) { h.OnPointerDown(data); });
  plat::events::ExecuteHierarchy<plat::IPointerUpHandler>(object,
                                                          [&](plat::IPointerUpHandler& h) { h.OnPointerUp(data); });
  return true;
}

void FishingDeckCellTaps::OnTouchGesture(const kiv::TouchParameter& touchParameter, const FishingDeck* deck,
                                         const plat::Camera* camera, const Rules& rules) {
  const kiv::FingerState& finger = touchParameter.Finger(0);
  if (finger.State == 1) {
    // A changed stamp also starts a new touch, which covers a finger that went down again without
    // a report of its release in between. The UI's claim is read once, at this first report, and
    // holds for the rest of the touch.
    if (!isFingerDown_ || finger.TouchTime != fingerTouchTime_) {
      isFingerDown_ = true;
      fingerTouchTime_ = finger.TouchTime;
      isFingerLongTapDone_ = false;
      isFingerTakenByUI_ = FirstFingerTakenByUI();
    }
    CheckLongTouch(finger, deck, camera, rules);
    return;
  }
  // The stamp and the UI flag are left as they are, because the tap checks below still need them.
  isFingerDown_ = false;
  if (!deck || touchParameter.GetGestureKind(0) != kiv::EGestureKind::Tap) return;
  if (finger.TouchTime == longTappedTouchTime_) return;  // that touch was a long touch
  // The flag describes the touch stamped in fingerTouchTime_. Comparing stamps keeps an old claim
  // from dropping a later tap that was never reported as down.
  if (isFingerTakenByUI_ && finger.TouchTime == fingerTouchTime_) return;  // the UI's touch
  glm::vec2 point = touchParameter.GetTouchPosition(0);
  // A position of exactly zero is read as not set, and the point where the finger went down stands
  // in.
  if (point == glm::vec2(0.0f)) point = touchParameter.GetTouchBeginPosition(0);
  TapAt(*deck, camera, point);
}

void FishingDeckCellTaps::CheckLongTouch(const kiv::FingerState& finger, const FishingDeck* deck,
                                         const plat::Camera* camera, const Rules& rules) {
  // A null deck returns without marking the touch, so a finger still held when the deck is passed
  // again can yet become a long touch.
  if (isFingerLongTapDone_ || isFingerTakenByUI_ || !deck) return;
  // TouchTime has to be on the same clock as realtimeSinceStartup. With a limit of 0.5 and a touch
  // at 12.0, a report at 12.4 returns and one at 12.5 goes on.
  if (rules.longTapSeconds <= 0.0 || plat::Time::realtimeSinceStartup() - finger.TouchTime < rules.longTapSeconds) return;
  const glm::vec2 now = finger.TouchPosition == glm::vec2(0.0f) ? finger.TouchBeginPosition : finger.TouchPosition;
  // Measures the straight distance from the starting point to the current one, so a finger that
  // strays and comes back within the limit can still count.
  if (kiv::TouchUtil::CheckPanelDistanceRate(glm::length(now - finger.TouchBeginPosition), rules.tapDistanceRate)) return;
  // Both marks are set whatever LongTapAt returns: the first stops later reports from repeating
  // the long touch, the second drops the tap on release even where no cell was hit.
  isFingerLongTapDone_ = true;
  longTappedTouchTime_ = finger.TouchTime;
  LongTapAt(*deck, camera, finger.TouchBeginPosition);
}

}  // namespace nerolu
