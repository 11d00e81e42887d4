/*
 * Fits root canvases to the screen or to a camera's view, and answers which canvas governs another
 * one. Those answers come from walking up the parent chain past disabled canvases, so they follow
 * reparenting and enabling without a cached root. An enabled canvas is entered in a shared
 * registry, through which all of them can be placed at once. Setters that affect placement apply
 * it straight away on an active canvas, and the late update repeats it each frame.
 */
#include "platform/ui/canvas/Canvas.h"

#include <cmath>
#include <typeinfo>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/base/EnabledRegistry.h"
#include "platform/ui/render/Camera.h"

namespace plat {

void Canvas::set_renderMode(RenderMode mode) {
  renderMode_ = mode;
  if (isActiveAndEnabled()) UpdatePlacement();
}

void Canvas::set_worldCamera(const std::shared_ptr<Camera>& camera) {
  worldCamera_ = camera;
  if (isActiveAndEnabled()) UpdatePlacement();
}

void Canvas::set_planeDistance(float distance) {
  planeDistance_ = distance;
  if (isActiveAndEnabled()) UpdatePlacement();
}

std::string Canvas::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID_); }
void Canvas::set_sortingLayerName(const std::string& name) { sortingLayerID_ = SortingLayer::NameToID(name); }

// The search starts on `object` itself, so a caller that wants a canvas strictly above passes the
// parent. Disabled canvases are stepped over, not treated as the end of the chain.
Canvas* Canvas::FindCanvasAbove(const GameObject& object) {
  // Every canvas asks this of its parent every frame (isRootCanvas, from LateUpdate): the
  // walk reads the components in place, with no list or shared pointers made, and tells a
  // canvas by its exact type (the class is final), cheaper than a cast that searches.
  for (const GameObject* go = &object; go; go = go->parent()) {
    for (const auto& component : go->components()) {
      if (!component) continue;
      Component& candidate = *component;
      if (typeid(candidate) != typeid(Canvas)) continue;
      auto* canvas = static_cast<Canvas*>(&candidate);
      if (canvas->enabled() && canvas->IsAlive()) return canvas;
    }
  }
  return nullptr;
}

bool Canvas::isRootCanvas() const {
  const GameObject* parent = gameObject().parent();
  return !parent || !FindCanvasAbove(*parent);
}

Canvas* Canvas::rootCanvas() const {
  // The parent needs no null check in the loop: a canvas that is not a root has a parent and an
  // enabled canvas above it.
  auto* root = const_cast<Canvas*>(this);
  while (!root->isRootCanvas()) root = FindCanvasAbove(*root->gameObject().parent());
  return root;
}

Canvas* Canvas::sortingCanvas() const {
  auto* canvas = const_cast<Canvas*>(this);
  while (!canvas->overrideSorting_ && !canvas->isRootCanvas()) canvas = FindCanvasAbove(*canvas->gameObject().parent());
  return canvas;
}

std::shared_ptr<Camera> Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  switch (root->renderMode_) {
    case RenderMode::ScreenSpaceOverlay:
      return nullptr;
    case RenderMode::ScreenSpaceCamera:
      return root->worldCamera();
    case RenderMode::WorldSpace:
      if (auto camera = root->worldCamera()) return camera;
      return Camera::main();
  }
  return nullptr;
}

void Canvas::UpdatePlacement() {
  // A nested canvas keeps the rectangle its own transform gives it, as does one in world space.
  if (!IsAlive() || renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) return;
  auto* rect = dynamic_cast<RectTransform*>(&transform());
  if (!rect) return;
  const auto camera = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera() : nullptr;
  rect->anchorMin = glm::vec2(0.0f);
  rect->anchorMax = glm::vec2(0.0f);
  rect->pivot = glm::vec2(0.5f);
  if (camera && camera->IsAlive()) {
    const ScreenRect view = camera->pixelRect();
    const glm::mat4 toWorld = camera->cameraToWorldMatrix();
    const float halfHeight = camera->orthographic()
                                 ? camera->orthographicSize()
                                 : planeDistance_ * std::tan(glm::radians(camera->fieldOfView()) * 0.5f);
    // World units per pixel. With a 60 degree field of view at distance 100, half the height is
    // 100 * tan(30°), about 57.7, so a view 1080 pixels high gives about 0.107. A view of no
    // height falls back to 1 and avoids the division by zero.
    const float scale = view.height > 0.0f ? 2.0f * halfHeight / view.height : 1.0f;
    rect->sizeDelta = glm::vec2(view.width, view.height);
    rect->anchoredPosition = rect->sizeDelta * 0.5f;
    rect->set_localRotation(glm::quat_cast(glm::mat3(toWorld)));
    rect->set_localScale(glm::vec3(scale));
    // The canvas's centre lies `planeDistance_` along the camera matrix's third column from the
    // camera's position.
    rect->set_position(glm::vec3(toWorld[3]) + glm::vec3(toWorld[2]) * planeDistance_);
  } else {
    const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    rect->sizeDelta = screen;
    rect->anchoredPosition = screen * 0.5f;
    rect->set_localRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    rect->set_localScale(glm::vec3(1.0f));
    // The pivot is the centre, so a 1920 by 1080 screen puts it at (960, 540, 0) and the
    // lower-left corner at the origin.
    rect->set_position(glm::vec3(screen * 0.5f, 0.0f));
  }
}

void Canvas::ForceUpdateCanvases() {
  for (const auto& canvas : detail::RegistryOf<Canvas>().Live()) {
    if (canvas->isActiveAndEnabled()) canvas->UpdatePlacement();
  }
}

void Canvas::OnEnable() {
  detail::RegistryOf<Canvas>().Add(*this);
  UpdatePlacement();
}

void Canvas::OnDisable() { detail::RegistryOf<Canvas>().Remove(*this); }

void Canvas::LateUpdate() { UpdatePlacement(); }

}  // namespace plat
