#pragma once
// Operations on UI rectangles: stretching, screen rectangles, children by name, and
// moving pivots and anchors without moving the rectangle. Main thread only; no state.
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "platform/engine/Transform.h"

namespace plat {
class Camera;
struct PointerEventData;
}  // namespace plat

namespace kiv {

/// Operations whose first argument is the rectangle (or transform) they work on.
class RectTransformExtension {
 public:
  RectTransformExtension() = delete;

  /// The nine pivot presets.
  enum class PivotPresets : int {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
  };

  /// Screen rectangle: x, y of the bottom-left corner, then width and height.
  struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
  };

  /// Makes the rectangle fill its parent exactly (anchors 0..1, no offsets, centred pivot).
  static void SetStretch2(plat::RectTransform& self);
  /// The screen rectangle seen through `camera` (null: world x and y as they are).
  [[nodiscard]] static ScreenRect GetScreenRect(const plat::RectTransform& self, const plat::Camera* camera);
  /// The screen rectangle seen through the camera that received the event's press.
  [[nodiscard]] static ScreenRect GetScreenRect(const plat::RectTransform& self, const plat::PointerEventData& event);
  /// The screen rectangle seen through the camera of the nearest canvas on or above it.
  [[nodiscard]] static ScreenRect GetScreenRect(const plat::RectTransform& self);
  /// True when the point lies in GetScreenRect(): left and bottom edges in, right and top out.
  [[nodiscard]] static bool IsHitScreenRectAndPos(const plat::RectTransform& self, const glm::vec2& screenPosition);
  /// Activates every child named `childName` and deactivates every other child.
  static void EnableChild(const plat::Transform& self, const std::string& childName);
  /// The first direct child named `childName`, or null.
  [[nodiscard]] static plat::Transform* GetChildByName(const plat::Transform& self, const std::string& childName);
  /// Calls `callBack` with each child that is a rectangle, in child order.
  static void ChildForeach(const plat::Transform& self, const std::function<void(plat::RectTransform&)>& callBack);
  /// The transform itself when so named, else the first match in pre-order below it, or null.
  [[nodiscard]] static plat::Transform* FindRecursive(plat::Transform& self, const std::string& name);

  /// Changes the pivot keeping the rectangle where it is in the world; null is ignored.
  static void SetPivot(plat::RectTransform* self, PivotPresets preset);
  static void SetPivot(plat::RectTransform* self, const glm::vec2& pivot);
  /// Changes the pivot keeping the rectangle where it is within its parent; null is ignored.
  static void SetPivot2(plat::RectTransform* self, PivotPresets preset);
  static void SetPivot2(plat::RectTransform* self, const glm::vec2& pivot);
  /// The preset's pivot; (0, 0) for a value outside the presets.
  [[nodiscard]] static glm::vec2 GetVector2FromPivot(PivotPresets preset);

  /// Changes the pivot and moves the anchored position by the size delta (keeps the place
  /// only while both anchors coincide).
  static void SetPivotWithKeepingPosition(plat::RectTransform& self, const glm::vec2& targetPivot);
  static void SetPivotWithKeepingPosition(plat::RectTransform& self, float x, float y);

  /// Changes the anchors keeping the rectangle where it is within its rectangle parent.
  /// Without one, logs "Parent cannot find." and changes nothing.
  static void SetAnchorWithKeepingPosition(plat::RectTransform& self, const glm::vec2& targetAnchor);
  static void SetAnchorWithKeepingPosition(plat::RectTransform& self, float x, float y);
  static void SetAnchorWithKeepingPosition(plat::RectTransform& self, const glm::vec2& targetMinAnchor,
                                           const glm::vec2& targetMaxAnchor);
  static void SetAnchorWithKeepingPosition(plat::RectTransform& self, float minX, float minY, float maxX, float maxY);
};

}  // namespace kiv
