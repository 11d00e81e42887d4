/*
 * Lays out, measures and searches UI rectangles. The screen rectangle overloads all end in the one
 * taking a camera pointer, and the hit test uses the one that looks up a canvas. Pivot and anchor
 * overloads turn their arguments into vectors for one working overload per family, which reads the
 * old values before overwriting them because its correction is computed from the difference.
 */
#include "framework/core/object/RectTransformExtension.h"

#include <array>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/event/PointerEventData.h"
#include "platform/ui/layout/RectGeometry.h"
#include "platform/ui/render/Camera.h"

namespace kiv {

void RectTransformExtension::SetStretch2(plat::RectTransform& self) {
  self.anchorMin = {0.0f, 0.0f};
  self.anchorMax = {1.0f, 1.0f};
  self.set_localPosition({0.0f, 0.0f, 0.0f});
  self.sizeDelta = {0.0f, 0.0f};
  self.pivot = {0.5f, 0.5f};
  self.set_offsetMin({0.0f, 0.0f});
  self.set_offsetMax({0.0f, 0.0f});
}

RectTransformExtension::ScreenRect RectTransformExtension::GetScreenRect(const plat::RectTransform& self,
                                                                         const plat::Camera* camera) {
  // Two opposite corners suffice: (100, 50) and (300, 150) on screen give x 100, y 50, width 200,
  // height 100.
  const auto corners = plat::GetWorldCorners(self);
  const glm::vec2 bl = plat::WorldToScreenPoint(camera, corners[0]);
  const glm::vec2 tr = plat::WorldToScreenPoint(camera, corners[2]);
  return {bl.x, bl.y, tr.x - bl.x, tr.y - bl.y};
}

RectTransformExtension::ScreenRect RectTransformExtension::GetScreenRect(const plat::RectTransform& self,
                                                                         const plat::PointerEventData& event) {
  // The locked pointer keeps the camera alive for the call; an expired one yields null, and the
  // result is then in plain world coordinates.
  const auto camera = event.pressEventCamera.lock();
  return GetScreenRect(self, camera.get());
}

RectTransformExtension::ScreenRect RectTransformExtension::GetScreenRect(const plat::RectTransform& self) {
  // The walk starts at the rectangle's own object and stops at the first canvas, so a nested
  // canvas wins over those above it.
  for (const plat::GameObject* o = &self.gameObject(); o != nullptr; o = o->parent()) {
    if (const auto canvas = o->GetComponent<plat::Canvas>()) {
      const auto camera =
          canvas->renderMode() == plat::RenderMode::ScreenSpaceOverlay ? nullptr : canvas->worldCamera();
      return GetScreenRect(self, camera.get());
    }
  }
  return GetScreenRect(self, static_cast<const plat::Camera*>(nullptr));
}

bool RectTransformExtension::IsHitScreenRectAndPos(const plat::RectTransform& self, const glm::vec2& screenPosition) {
  const ScreenRect r = GetScreenRect(self);
  // With x 0 and width 100, a point at 0 hits and one at 100 misses, so rectangles that share an
  // edge never both claim it.
  return screenPosition.x >= r.x && screenPosition.x < r.x + r.width && screenPosition.y >= r.y &&
         screenPosition.y < r.y + r.height;
}

void RectTransformExtension::EnableChild(const plat::Transform& self, const std::string& childName) {
  const auto children = self.gameObject().children();
  for (const auto& child : children) child->SetActive(child->name() == childName);
}

plat::Transform* RectTransformExtension::GetChildByName(const plat::Transform& self, const std::string& childName) {
  for (const auto& child : self.gameObject().children()) {
    if (child->name() == childName) return &child->transform();
  }
  return nullptr;
}

void RectTransformExtension::ChildForeach(const plat::Transform& self,
                                          const std::function<void(plat::RectTransform&)>& callBack) {
  const auto children = self.gameObject().children();
  for (const auto& child : children) {
    // Children with a plain transform fail the cast and are skipped; an empty callBack throws
    // std::bad_function_call at the first rectangle.
    if (auto* rect = dynamic_cast<plat::RectTransform*>(&child->transform())) callBack(*rect);
  }
}

plat::Transform* RectTransformExtension::FindRecursive(plat::Transform& self, const std::string& name) {
  if (self.gameObject().name() == name) return &self;
  // Each subtree is searched to the bottom before the next sibling, so a match deep under the
  // first child wins over a direct second child.
  for (const auto& child : self.gameObject().children()) {
    if (auto* found = FindRecursive(child->transform(), name)) return found;
  }
  return nullptr;
}

void RectTransformExtension::SetPivot(plat::RectTransform* self, PivotPresets preset) {
  SetPivot(self, GetVector2FromPivot(preset));
}

void RectTransformExtension::SetPivot(plat::RectTransform* self, const glm::vec2& pivot) {
  if (self == nullptr) return;
  const glm::vec2 size = self->size();
  const glm::vec2 p = self->pivot;
  // Width 200 and pivot x going from 0.5 to 0 give -100 in local units. The zero w keeps the
  // matrix's translation out, so only rotation and scale act on the shift.
  const glm::vec4 local(size.x * (pivot.x - p.x), size.y * (pivot.y - p.y), 0.0f, 0.0f);
  const glm::vec3 d(self->localToWorldMatrix() * local);
  const glm::vec3 world = self->position();
  self->pivot = pivot;
  // The position is that of the pivot point, so it has to travel with the pivot for the edges to
  // stay put.
  self->set_position(world + d);
}

void RectTransformExtension::SetPivot2(plat::RectTransform* self, PivotPresets preset) {
  SetPivot2(self, GetVector2FromPivot(preset));
}

void RectTransformExtension::SetPivot2(plat::RectTransform* self, const glm::vec2& pivot) {
  if (self == nullptr) return;
  const glm::vec2 size = self->size();
  const glm::vec2 p = self->pivot;
  const glm::vec3 scale = self->localScale();
  // This shift is old minus new, hence the subtraction below. Scale is applied by hand, before the
  // rotation, because no matrix is used here.
  const glm::vec3 v =
      self->localRotation() * glm::vec3(size.x * (p.x - pivot.x) * scale.x, size.y * (p.y - pivot.y) * scale.y, 0.0f);
  self->pivot = pivot;
  self->set_localPosition(self->localPosition() - v);
}

glm::vec2 RectTransformExtension::GetVector2FromPivot(PivotPresets preset) {
  // Rows are in the order of the enum values: MiddleRight, 5, gives (1, 0.5).
  static constexpr std::array<glm::vec2, 9> kPivots{{{0.0f, 1.0f},
                                                     {0.5f, 1.0f},
                                                     {1.0f, 1.0f},
                                                     {0.0f, 0.5f},
                                                     {0.5f, 0.5f},
                                                     {1.0f, 0.5f},
                                                     {0.0f, 0.0f},
                                                     {0.5f, 0.0f},
                                                     {1.0f, 0.0f}}};
  const int index = static_cast<int>(preset);
  // An integer cast to the enum can lie outside 0 to 8, so it is checked before indexing.
  if (index < 0 || index >= static_cast<int>(kPivots.size())) return {0.0f, 0.0f};
  return kPivots[static_cast<std::size_t>(index)];
}

void RectTransformExtension::SetPivotWithKeepingPosition(plat::RectTransform& self, const glm::vec2& targetPivot) {
  const glm::vec2 p = self.pivot;
  self.pivot = targetPivot;
  // With sizeDelta.x 80, moving the pivot from 0 to 1 adds 80; scale and rotation do not enter.
  self.anchoredPosition += (targetPivot - p) * self.sizeDelta;
}

void RectTransformExtension::SetPivotWithKeepingPosition(plat::RectTransform& self, float x, float y) {
  SetPivotWithKeepingPosition(self, glm::vec2(x, y));
}

void RectTransformExtension::SetAnchorWithKeepingPosition(plat::RectTransform& self, const glm::vec2& targetAnchor) {
  SetAnchorWithKeepingPosition(self, targetAnchor, targetAnchor);
}

void RectTransformExtension::SetAnchorWithKeepingPosition(plat::RectTransform& self, float x, float y) {
  SetAnchorWithKeepingPosition(self, glm::vec2(x, y), glm::vec2(x, y));
}

void RectTransformExtension::SetAnchorWithKeepingPosition(plat::RectTransform& self, float minX, float minY,
                                                          float maxX, float maxY) {
  SetAnchorWithKeepingPosition(self, glm::vec2(minX, minY), glm::vec2(maxX, maxY));
}

void RectTransformExtension::SetAnchorWithKeepingPosition(plat::RectTransform& self,
                                                          const glm::vec2& targetMinAnchor,
                                                          const glm::vec2& targetMaxAnchor) {
  const auto* parent = dynamic_cast<const plat::RectTransform*>(self.parent());
  // A missing parent and one with a plain transform both end here, before anything is written.
  if (parent == nullptr) {
    plat::Debug::LogError("Parent cannot find.");
    return;
  }
  const glm::vec2 oldMin = self.anchorMin;
  const glm::vec2 oldMax = self.anchorMax;
  self.anchorMin = targetMinAnchor;
  self.anchorMax = targetMaxAnchor;
  const glm::vec2 parentSize = parent->size();
  // How far each anchor corner travels: parent width 800 and x anchors going from 0.5 and 0.5 to 0
  // and 1 give -400 and 400.
  const glm::vec2 d0 = (targetMinAnchor - oldMin) * parentSize;
  const glm::vec2 d1 = (targetMaxAnchor - oldMax) * parentSize;
  // The anchored span grew by d1 - d0, so sizeDelta gives up as much: 200 becomes -600 and the
  // width stays 200.
  self.sizeDelta += d0 - d1;
  const glm::vec2 p = self.pivot;
  // The reference point lies between the anchor corners in proportion to the pivot, so their
  // shifts are weighted by it; at pivot 0.5, -400 and 400 cancel.
  self.anchoredPosition -= d1 * p + d0 * (glm::vec2(1.0f) - p);
}

}  // namespace kiv
