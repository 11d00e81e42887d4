/*
 * Converts between screen, world and rectangle-local points. A hit test casts a ray through the
 * screen point, meets it with the rectangle's plane, expresses the hit in local axes and compares
 * that with rect(). Each stage hands on an empty result when it has no answer, and the hit test
 * turns that into false.
 */
#include "platform/ui/layout/RectGeometry.h"

#include <cmath>
#include <limits>

#include "platform/ui/render/Camera.h"

namespace plat {

std::array<glm::vec3, 4> GetLocalCorners(const RectTransform& rect) {
  // rect() holds the left and bottom edges in x and y, and the width and height in z and w.
  const glm::vec4 r = rect.rect();
  const float x0 = r.x, y0 = r.y, x1 = r.x + r.z, y1 = r.y + r.w;
  return {glm::vec3(x0, y0, 0.0f), glm::vec3(x0, y1, 0.0f), glm::vec3(x1, y1, 0.0f), glm::vec3(x1, y0, 0.0f)};
}

std::array<glm::vec3, 4> GetWorldCorners(const RectTransform& rect) {
  const glm::mat4 m = rect.localToWorldMatrix();
  auto corners = GetLocalCorners(rect);
  for (auto& c : corners) c = glm::vec3(m * glm::vec4(c, 1.0f));
  return corners;
}

glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& world) {
  if (!camera) return {world.x, world.y};
  return glm::vec2(camera->WorldToScreenPoint(world));
}

namespace {

// The rectangle's plane in world space: its origin (the pivot) and its local x and y axes.
struct RectPlane {
  glm::vec3 origin;
  glm::vec3 xAxis;
  glm::vec3 yAxis;
};

RectPlane PlaneOf(const RectTransform& rect) {
  const glm::mat4 m = rect.localToWorldMatrix();
  // The matrix columns are the images of the local axes and origin. The axes keep their scale,
  // which lets the later solve return local units.
  return {glm::vec3(m[3]), glm::vec3(m[0]), glm::vec3(m[1])};
}

}  // namespace

std::optional<glm::vec3> ScreenPointToWorldPointInRectangle(const RectTransform& rect, const glm::vec2& screenPoint,
                                                            const Camera* camera) {
  Ray ray;
  if (camera) {
    ray = camera->ScreenPointToRay(screenPoint);
  } else {
    // World units are pixels here, so the ray starts at the pointer itself and runs along z.
    ray.origin = glm::vec3(screenPoint, 0.0f);
    ray.direction = glm::vec3(0.0f, 0.0f, 1.0f);
  }
  const RectPlane plane = PlaneOf(rect);
  const glm::vec3 normal = glm::cross(plane.xAxis, plane.yAxis);
  const float normalLength = glm::length(normal);
  if (normalLength <= std::numeric_limits<float>::min()) return std::nullopt;  // collapsed by a zero scale
  const glm::vec3 n = normal / normalLength;
  const float d = glm::dot(n, ray.direction);
  // A ray parallel to the plane would make the division below blow up.
  if (std::fabs(d) < 1e-6f) return std::nullopt;
  const float t = glm::dot(plane.origin - ray.origin, n) / d;
  // Without a camera a negative t is accepted, because an overlay rectangle may lie at a negative
  // z and still be under the pointer.
  if (camera && t < 0.0f) return std::nullopt;
  return ray.GetPoint(t);
}

std::optional<glm::vec2> ScreenPointToLocalPointInRectangle(const RectTransform& rect, const glm::vec2& screenPoint,
                                                            const Camera* camera) {
  const auto world = ScreenPointToWorldPointInRectangle(rect, screenPoint, camera);
  if (!world) return std::nullopt;
  // Solve world - origin = a * xAxis + b * yAxis for the local (a, b).
  const RectPlane plane = PlaneOf(rect);
  const glm::vec3 v = *world - plane.origin;
  const float xx = glm::dot(plane.xAxis, plane.xAxis), xy = glm::dot(plane.xAxis, plane.yAxis),
              yy = glm::dot(plane.yAxis, plane.yAxis);
  // The determinant is zero when the axes are parallel or one has no length, and then no unique
  // (a, b) exists.
  const float det = xx * yy - xy * xy;
  if (std::fabs(det) <= std::numeric_limits<float>::min()) return std::nullopt;
  const float vx = glm::dot(v, plane.xAxis), vy = glm::dot(v, plane.yAxis);
  // With axes (2,0,0) and (0,2,0) and v = (6,4,0), det is 16 and the result is (48/16, 32/16) =
  // (3, 2).
  return glm::vec2((vx * yy - vy * xy) / det, (vy * xx - vx * xy) / det);
}

bool RectangleContainsScreenPoint(const RectTransform& rect, const glm::vec2& screenPoint, const Camera* camera) {
  const auto local = ScreenPointToLocalPointInRectangle(rect, screenPoint, camera);
  if (!local) return false;
  const glm::vec4 r = rect.rect();
  // Half-open ranges keep a point on the shared edge of two adjoining rectangles from hitting
  // both; a rectangle of zero width or height contains nothing.
  return local->x >= r.x && local->x < r.x + r.z && local->y >= r.y && local->y < r.y + r.w;
}

}  // namespace plat
