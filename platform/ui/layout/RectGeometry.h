#pragma once
// Geometry of UI rectangles beyond RectTransform's own fields: corners, and conversions
// between screen points, world points and a rectangle's local points.
//
// A rectangle sits where its transform puts it: its pivot is at the transform's local
// position, and rect() (from the size and the pivot) spans it in the transform's local
// x-y plane. A null camera means a screen-overlay canvas, whose world units are screen
// pixels.

#include <array>
#include <glm/glm.hpp>
#include <optional>

#include "platform/engine/Transform.h"

namespace plat {

class Camera;

/// The four corners in the rectangle's local space: bottom-left, top-left, top-right,
/// bottom-right.
[[nodiscard]] std::array<glm::vec3, 4> GetLocalCorners(const RectTransform& rect);
/// The same corners in world space, through the transform and all its parents.
[[nodiscard]] std::array<glm::vec3, 4> GetWorldCorners(const RectTransform& rect);

/// The screen point (pixels) of a world position seen through `camera`; without a
/// camera the world x and y as they are.
[[nodiscard]] glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& world);

/// Where the ray through `screenPoint` meets the rectangle's plane, in world space;
/// none when the ray runs parallel to the plane or (with a camera) meets it behind the
/// camera.
[[nodiscard]] std::optional<glm::vec3> ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                          const glm::vec2& screenPoint,
                                                                          const Camera* camera);
/// The same point in the rectangle's local space (x and y; the pivot is the origin).
[[nodiscard]] std::optional<glm::vec2> ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                          const glm::vec2& screenPoint,
                                                                          const Camera* camera);
/// True when that local point lies in rect(): left and bottom edges inside, right and
/// top edges outside.
[[nodiscard]] bool RectangleContainsScreenPoint(const RectTransform& rect, const glm::vec2& screenPoint,
                                                const Camera* camera);

}  // namespace plat
