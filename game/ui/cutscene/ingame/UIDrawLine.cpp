/*
 * Draws a line between two followed points, or two separate pieces once it is broken. Initialize
 * sets the whole state, BreakLine changes to the broken one, and DrawLines reads that flag to
 * choose what to lay, taking the points' positions afresh at each call.
 */
#include "game/ui/cutscene/ingame/UIDrawLine.h"

#include <string>

#include <nlohmann/json.hpp>

#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Transform.h"

namespace nerolu {
namespace {

void LayLine(plat::LineRenderer& line, const plat::Transform& from, const plat::Transform& to) {
  // A renderer with more points keeps them; just the first two are set.
  if (line.positionCount() < 2) line.set_positionCount(2);
  line.SetPosition(0, from.position());
  line.SetPosition(1, to.position());
}

}  // namespace

// The break state is copied too, so a copy of a broken line draws as broken.
UIDrawLine::UIDrawLine(const UIDrawLine& other)
    : Cloneable(other),
      lineRenderer1(kiv::ComponentLink<plat::LineRenderer>::CopyFor(other.lineRenderer1, other)),
      lineRenderer2(kiv::ComponentLink<plat::LineRenderer>::CopyFor(other.lineRenderer2, other)),
      startFollowPoint(kiv::ComponentLink<plat::Transform>::CopyFor(other.startFollowPoint, other)),
      endFollowPoint(kiv::ComponentLink<plat::Transform>::CopyFor(other.endFollowPoint, other)),
      breakFollowPoint1(kiv::ComponentLink<plat::Transform>::CopyFor(other.breakFollowPoint1, other)),
      breakFollowPoint2(kiv::ComponentLink<plat::Transform>::CopyFor(other.breakFollowPoint2, other)),
      _isLineBreak(other._isLineBreak) {}

void UIDrawLine::RegisterComponent() {
  plat::ComponentRegistry::Register<UIDrawLine>("UIDrawLine", [](UIDrawLine& drawer, const nlohmann::json& j) {
    const auto link = [&j](const char* key, auto& target) {
      // A key that is missing or not a string leaves its link as it was.
      if (const auto it = j.find(key); it != j.end() && it->is_string()) target.SetPath(it->get<std::string>());
    };
    link("lineRenderer1", drawer.lineRenderer1);
    link("lineRenderer2", drawer.lineRenderer2);
    link("startFollowPoint", drawer.startFollowPoint);
    link("endFollowPoint", drawer.endFollowPoint);
    link("breakFollowPoint1", drawer.breakFollowPoint1);
    link("breakFollowPoint2", drawer.breakFollowPoint2);
  });
}

void UIDrawLine::Initialize() {
  _isLineBreak = false;
  if (const auto second = lineRenderer2.Get(*this)) second->set_enabled(false);
}

void UIDrawLine::BreakLine() {
  // Checked before the flag is set: DrawLines lays nothing for a broken line without both break
  // points, so the line stays whole instead.
  if (!breakFollowPoint1.Get(*this) || !breakFollowPoint2.Get(*this)) return;
  _isLineBreak = true;
  if (const auto second = lineRenderer2.Get(*this)) second->set_enabled(true);
}

void UIDrawLine::DrawLines() {
  const auto start = startFollowPoint.Get(*this);
  const auto end = endFollowPoint.Get(*this);
  if (!start || !end) return;
  const auto first = lineRenderer1.Get(*this);
  if (!_isLineBreak) {
    if (first) LayLine(*first, *start, *end);
    return;
  }
  const auto break1 = breakFollowPoint1.Get(*this);
  const auto break2 = breakFollowPoint2.Get(*this);
  if (!break1 || !break2) return;
  // The stretch between the two break points stays open: with start, breaks and end at x = 0, 4, 6
  // and 10, the pieces run from 0 to 4 and from 6 to 10.
  if (first) LayLine(*first, *start, *break1);
  if (const auto second = lineRenderer2.Get(*this)) LayLine(*second, *break2, *end);
}

}  // namespace nerolu
