/*
 * Converts between world and screen points, keeps a stack's live cameras, and draws canvas
 * graphics as flat rectangles into a render texture. The conversions share one pose with the scale
 * removed, one pixel rectangle and one half-height of the view, so the two directions undo each
 * other for a viewport with height. Enabling a camera enters it in a registry and disabling takes
 * it out; the lookups of the main camera and of the active cameras read that registry. Rendering
 * makes its target the active texture for the duration of the pass and then puts the previous one
 * back.
 */
#include "platform/ui/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/engine/GameObject.h"
#include "platform/ui/base/EnabledRegistry.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphic/Graphic.h"
#include "platform/ui/layout/RectGeometry.h"

namespace plat {

namespace {

// Smallest magnitude allowed for the view's half-height, which WorldToScreenPoint divides by.
constexpr float kTinyDistance = 1e-6f;

}  // namespace

// --- CameraStack -------------------------------------------------------------------------

void CameraStack::Add(const std::shared_ptr<Camera>& camera) {
  if (camera) cameras_.push_back(camera);
}

bool CameraStack::Remove(const Camera* camera) {
  // Entries are weak, so each is locked before comparing. A destroyed camera never matches, even
  // while something still holds it, and its entry stays in the vector for the readers to skip.
  for (auto it = cameras_.begin(); it != cameras_.end(); ++it) {
    auto live = it->lock();
    if (live && live.get() == camera && live->IsAlive()) {
      cameras_.erase(it);
      return true;
    }
  }
  return false;
}

bool CameraStack::Contains(const Camera* camera) const {
  if (!camera) return false;
  return std::any_of(cameras_.begin(), cameras_.end(), [&](const std::weak_ptr<Camera>& w) {
    auto live = w.lock();
    return live && live.get() == camera && live->IsAlive();
  });
}

int CameraStack::Count() const { return static_cast<int>(Cameras().size()); }

std::vector<std::shared_ptr<Camera>> CameraStack::Cameras() const {
  std::vector<std::shared_ptr<Camera>> out;
  for (const auto& w : cameras_) {
    if (auto live = w.lock(); live && live->IsAlive()) out.push_back(std::move(live));
  }
  return out;
}

// --- Camera --------------------------------------------------------------------------------

ScreenRect Camera::pixelRect() const {
  // On a 1920 by 1080 screen, a rect of (0.5, 0, 0.5, 1) gives (960, 0, 960, 1080).
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
  const ScreenRect r = pixelRect();
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

glm::mat4 Camera::cameraToWorldMatrix() const {
  glm::mat4 m = transform().localToWorldMatrix();
  // Only the three axis columns are normalised; the translation column stays. Without this, a
  // scaled transform would distort the view distances. A zero-length axis is left as it is to
  // avoid dividing by zero.
  for (int axis = 0; axis < 3; ++axis) {
    glm::vec3 column(m[axis]);
    const float length = glm::length(column);
    if (length > 0.0f) column /= length;
    m[axis] = glm::vec4(column, 0.0f);
  }
  return m;
}

float Camera::HalfHeightAt(float distance) const {
  // Orthographic views ignore the distance. In perspective the half-height grows with it: 60
  // degrees at distance 10 gives 10 * tan(30°), about 5.77, and a negative distance gives a
  // negative result.
  float half = orthographic_ ? orthographicSize_ : distance * std::tan(glm::radians(fieldOfView_) * 0.5f);
  if (std::fabs(half) < kTinyDistance) half = half < 0.0f ? -kTinyDistance : kTinyDistance;
  return half;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec3 p(glm::inverse(cameraToWorldMatrix()) * glm::vec4(world, 1.0f));
  const ScreenRect r = pixelRect();
  // One scale serves both axes, so a wider viewport shows more of the world instead of stretching
  // it. With orthographic size 5 and 1080 pixels of height, a unit is 540 / 5 = 108 pixels, and a
  // point 2 units to the right lands 216 pixels right of the centre.
  const float half = HalfHeightAt(p.z);
  const float pixelsPerUnit = r.height * 0.5f / half;
  return {r.x + r.width * 0.5f + p.x * pixelsPerUnit, r.y + r.height * 0.5f + p.y * pixelsPerUnit, p.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  const ScreenRect r = pixelRect();
  const float half = HalfHeightAt(screen.z);
  const float unitsPerPixel = r.height > 0.0f ? half / (r.height * 0.5f) : 0.0f;
  const glm::vec3 local((screen.x - r.x - r.width * 0.5f) * unitsPerPixel,
                        (screen.y - r.y - r.height * 0.5f) * unitsPerPixel, screen.z);
  return glm::vec3(cameraToWorldMatrix() * glm::vec4(local, 1.0f));
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  const glm::mat4 m = cameraToWorldMatrix();
  Ray ray;
  ray.origin = ScreenToWorldPoint(glm::vec3(screen, nearClipPlane_));
  // Orthographic rays all run parallel to the forward axis; perspective rays fan out from the
  // camera's position, with forward as the fallback when the near point coincides with it.
  if (orthographic_) {
    ray.direction = glm::normalize(glm::vec3(m[2]));
  } else {
    const glm::vec3 toOrigin = ray.origin - glm::vec3(m[3]);
    const float length = glm::length(toOrigin);
    ray.direction = length > 0.0f ? toOrigin / length : glm::normalize(glm::vec3(m[2]));
  }
  return ray;
}

std::shared_ptr<Camera> Camera::main() {
  for (auto& camera : detail::RegistryOf<Camera>().Live()) {
    if (camera->isActiveAndEnabled() && camera->gameObject().tag() == "MainCamera") return camera;
  }
  return nullptr;
}

namespace {

// Walks parents before children, so children are painted over their parents. An inactive object
// ends the walk for its whole subtree.
void CollectGraphics(const GameObject& object, std::vector<std::shared_ptr<Graphic>>& out) {
  if (!object.activeInHierarchy()) return;
  for (auto& graphic : object.GetComponents<Graphic>()) out.push_back(std::move(graphic));
  for (const auto& child : object.children()) {
    if (child) CollectGraphics(*child, out);
  }
}

}  // namespace

void Camera::Render() {
  auto target = targetTexture();
  if (!target) target = RenderTexture::active();
  if (!target) return;
  const auto previous = RenderTexture::active();
  // The clear call names no target, so the texture has to be active before it.
  RenderTexture::set_active(target);
  const RenderColor background{backgroundColor_.r, backgroundColor_.g, backgroundColor_.b, backgroundColor_.a};
  switch (clearFlags_) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor:
      GL::Clear(true, true, background);
      break;
    case CameraClearFlags::Depth:
      GL::Clear(true, false, background);
      break;
    case CameraClearFlags::Nothing:
      break;
  }
  std::vector<std::shared_ptr<Canvas>> canvases;
  for (const auto& canvas : detail::RegistryOf<Canvas>().Live()) {
    if (!canvas->isActiveAndEnabled() || canvas->renderMode() == RenderMode::ScreenSpaceOverlay) continue;
    if (canvas->worldCamera().get() != this) continue;
    canvases.push_back(canvas);
  }
  // A stable sort keeps canvases of equal sorting order in registry order.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const auto& a, const auto& b) { return a->sortingOrder() < b->sortingOrder(); });
  for (const auto& canvas : canvases) {
    std::vector<std::shared_ptr<Graphic>> graphics;
    CollectGraphics(canvas->gameObject(), graphics);
    for (const auto& graphic : graphics) {
      if (!graphic->isActiveAndEnabled() || graphic->cull()) continue;
      // Layer 5, for example, is tested against bit value 32; the default mask of -1 has every bit
      // set.
      if ((cullingMask_ & (1 << graphic->gameObject().layer())) == 0) continue;
      const RectTransform* rect = graphic->rectTransform();
      if (rect == nullptr) continue;
      const auto corners = GetWorldCorners(*rect);
      // Starts inverted so that the first corner replaces both limits. The result is the
      // screen-aligned box around the four corners, so a rotated graphic fills more than its own
      // outline.
      glm::vec2 low{1e30f}, high{-1e30f};
      for (const auto& corner : corners) {
        const glm::vec2 p = plat::WorldToScreenPoint(this, corner);
        low = glm::min(low, p);
        high = glm::max(high, p);
      }
      // Edges are rounded before subtracting, so neighbours that share an edge leave no gap: edges
      // at 10.4 and 20.6 become 10 and 21, a width of 11.
      const int x0 = static_cast<int>(std::lround(low.x));
      const int y0 = static_cast<int>(std::lround(low.y));
      const int x1 = static_cast<int>(std::lround(high.x));
      const int y1 = static_cast<int>(std::lround(high.y));
      const Color& c = graphic->color();
      target->FillRect(x0, y0, x1 - x0, y1 - y0, RenderColor{c.r, c.g, c.b, c.a});
    }
  }
  RenderTexture::set_active(previous);
}

std::vector<std::shared_ptr<Camera>> Camera::allCameras() {
  // Works on a copy, so dropping inactive cameras leaves the registry untouched.
  auto cameras = detail::RegistryOf<Camera>().Live();
  std::erase_if(cameras, [](const auto& c) { return !c->isActiveAndEnabled(); });
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const auto& a, const auto& b) { return a->depth() < b->depth(); });
  return cameras;
}

void Camera::OnEnable() { detail::RegistryOf<Camera>().Add(*this); }
void Camera::OnDisable() { detail::RegistryOf<Camera>().Remove(*this); }

}  // namespace plat
