/*
 * Collects the graphics of one canvas that lie under a screen point, each with the sorting keys
 * that EventSystem::RaycastAll later compares. Raycast fills a RaycastPass and walks down from the
 * canvas that governs sorting, which may sit above the raycaster's own. Enabling and disabling the
 * component adds it to and removes it from the registry that RaycastAll goes through.
 */
#include "platform/ui/event/GraphicRaycaster.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/base/EnabledRegistry.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphic/Graphic.h"
#include "platform/ui/layout/RectGeometry.h"
#include "platform/ui/render/Camera.h"

namespace plat {

namespace {

struct RaycastPass {
  const Canvas* canvas;        // the canvas whose graphics are tested
  const GameObject* sortRoot;  // the object of the canvas it sorts with
  const Camera* camera;
  std::weak_ptr<Camera> weakCamera;
  glm::vec2 point;
  int sortingLayer;
  int sortingOrder;
  // Counts enabled graphics in drawing order, including those that miss or belong to another
  // canvas, so depths agree between raycasters that share a sorting root. If the root draws A, a
  // nested canvas without its own sorting draws B, then the root draws C, they get 1, 2 and 3
  // whichever raycaster reports them.
  int depth = 0;
  std::vector<RaycastResult>* results;

  // Walks the subtree in drawing order; a nested canvas with its own sorting is
  // another drawing group and is left out.
  void Visit(const GameObject& go) {
    if (!go.activeInHierarchy()) return;
    // The root is exempt because it may itself override sorting, and the walk would otherwise stop
    // at once.
    if (&go != sortRoot) {
      for (const auto& nested : go.GetComponents<Canvas>()) {
        if (nested->enabled() && nested->overrideSorting()) return;
      }
    }
    for (const auto& graphic : go.GetComponents<Graphic>()) {
      if (!graphic->enabled()) continue;
      ++depth;
      if (Canvas::FindCanvasAbove(go) != canvas || !graphic->Raycast(point, camera)) continue;
      RaycastResult hit;
      hit.gameObject = go.SharedFromThis();
      hit.graphic = std::static_pointer_cast<Graphic>(graphic->SharedSelf());
      hit.eventCamera = weakCamera;
      hit.screenPosition = point;
      if (const RectTransform* rect = graphic->rectTransform()) {
        if (auto world = ScreenPointToWorldPointInRectangle(*rect, point, camera)) hit.worldPosition = *world;
      }
      // Column 3 of the matrix is the camera's position in the world. Without a camera the
      // distance keeps its default.
      if (camera) hit.distance = glm::distance(glm::vec3(camera->cameraToWorldMatrix()[3]), hit.worldPosition);
      hit.sortingLayer = sortingLayer;
      hit.sortingOrder = sortingOrder;
      hit.depth = depth;
      results->push_back(std::move(hit));
    }
    for (const auto& child : go.children()) Visit(*child);
  }
};

}  // namespace

Canvas* GraphicRaycaster::canvas() const {
  auto own = gameObject().GetComponent<Canvas>();
  return own ? own.get() : nullptr;
}

void GraphicRaycaster::Raycast(const glm::vec2& screenPoint, std::vector<RaycastResult>& results) const {
  if (!isActiveAndEnabled()) return;
  const Canvas* target = canvas();
  if (!target || !target->isActiveAndEnabled()) return;
  // This local share keeps the camera alive during the walk, which uses a raw pointer; the hits
  // store a weak one.
  const auto camera = target->eventCamera();
  const Canvas* sorting = target->sortingCanvas();
  RaycastPass pass{target,
                   &sorting->gameObject(),
                   camera.get(),
                   camera,
                   screenPoint,
                   sorting->sortingLayerID(),
                   sorting->sortingOrder(),
                   0,
                   &results};
  pass.Visit(sorting->gameObject());
}

void GraphicRaycaster::OnEnable() { detail::RegistryOf<GraphicRaycaster>().Add(*this); }
void GraphicRaycaster::OnDisable() { detail::RegistryOf<GraphicRaycaster>().Remove(*this); }

}  // namespace plat
