#pragma once
// UIDrawLine: draws a fishing line between two moving scene points, used by the catch cut
// scene. After every frame's updates the first line runs from the start point to the end
// point; once broken it runs from the start point to the first break point, and the second
// line from the second break point to the end point. A drawer without both break points
// never breaks. Its template fields are paths: "lineRenderer1", "lineRenderer2",
// "startFollowPoint", "endFollowPoint", "breakFollowPoint1", "breakFollowPoint2".

#include "framework/ui/base/ComponentLink.h"
#include "platform/engine/Component.h"

namespace plat {
class LineRenderer;
class Transform;
}  // namespace plat

namespace nerolu {

class UIDrawLine final : public plat::Cloneable<UIDrawLine> {
 public:
  UIDrawLine() = default;
  UIDrawLine(const UIDrawLine& other);
  /// Names the drawer "UIDrawLine" for templates (the cut scenes' and the pages').
  static void RegisterComponent();

  // --- template fields ------------------------------------------------------------------------
  kiv::ComponentLink<plat::LineRenderer> lineRenderer1;
  kiv::ComponentLink<plat::LineRenderer> lineRenderer2;
  kiv::ComponentLink<plat::Transform> startFollowPoint;
  kiv::ComponentLink<plat::Transform> endFollowPoint;
  /// The two ends of the break (may be absent).
  kiv::ComponentLink<plat::Transform> breakFollowPoint1;
  kiv::ComponentLink<plat::Transform> breakFollowPoint2;

  /// One whole line again: not broken, the second line hidden.
  void Initialize();
  /// Breaks the line and shows the second one; nothing without both break points.
  void BreakLine();
  [[nodiscard]] bool IsLineBreak() const noexcept { return _isLineBreak; }
  /// Lays the lines on the points' current world positions (every frame, after the updates).
  void DrawLines();

 protected:
  void LateUpdate() override { DrawLines(); }

 private:
  bool _isLineBreak = false;
};

}  // namespace nerolu
