/*
 * Computes placement on demand from local position, rotation and scale, walking up the parents
 * with no cached world matrix. The hierarchy itself lives in the game objects: parent, child and
 * sibling calls go through them and return their transforms. Rectangles add a second walk, in
 * which a size depends on the parent's size up to the screen.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace plat {

glm::mat4 Transform::localToWorldMatrix() const {
  // A point is scaled first, then rotated, then moved; the parent's matrix goes on the left so
  // that it applies last.
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.0f), localScale_);
  if (const Transform* p = parent()) return p->localToWorldMatrix() * local;
  return local;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

void Transform::set_position(const glm::vec3& world) {
  if (const Transform* p = parent()) {
    // The w of 1 lets the inverse undo the parent's translation as well as its rotation and scale.
    localPosition_ = glm::vec3(glm::inverse(p->localToWorldMatrix()) * glm::vec4(world, 1.0f));
  } else {
    localPosition_ = world;
  }
}

glm::vec3 Transform::lossyScale() const {
  glm::vec3 scale = localScale_;
  // Multiplies per axis and ignores rotation, so it is inexact under a rotated parent with uneven
  // scale.
  for (const Transform* p = parent(); p; p = p->parent()) scale *= p->localScale_;
  return scale;
}

Transform* Transform::parent() const {
  const GameObject* go = gameObjectOrNull();
  if (!go || !go->parent()) return nullptr;
  return &go->parent()->transform();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  gameObject().SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return static_cast<int>(gameObject().children().size()); }

Transform& Transform::GetChild(int index) const {
  return gameObject().children().at(static_cast<std::size_t>(index))->transform();
}

int Transform::GetSiblingIndex() const {
  const GameObject& go = gameObject();
  const auto& siblings = go.parent() ? go.parent()->children() : go.scene()->GetRootGameObjects();
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == &go) return static_cast<int>(i);
  }
  return -1;
}

void Transform::SetSiblingIndex(int index) {
  GameObject& go = gameObject();
  // Root objects are left where they are.
  if (!go.parent()) return;
  auto& siblings = go.parent()->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == &go; });
  if (it == siblings.end()) return;
  auto self = std::move(*it);
  siblings.erase(it);
  // The index counts positions after removal: moving A to 1 in [A, B, C] gives [B, A, C].
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, std::move(self));
}

// The oversized index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::Find(const std::string& name) const {
  // "a/b/c": each step the first direct child of that name, inactive ones included.
  const Transform* at = this;
  std::size_t start = 0;
  while (at != nullptr) {
    const std::size_t slash = name.find('/', start);
    const std::string step = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (const auto& child : at->gameObject().children()) {
      if (child->name() == step) {
        next = &child->transform();
        break;
      }
    }
    // The last step returns its match or null. Earlier steps commit to their first match, without
    // trying a later child of the same name.
    if (slash == std::string::npos) return const_cast<Transform*>(next);
    at = next;
    start = slash + 1;
  }
  return nullptr;
}

std::shared_ptr<Component> Transform::Clone() const { return MakeObject<Transform>(*this); }

// Moves the lower-left corner and keeps offsetMax. With size 100, pivot 0.5 and position 0,
// changing the offset from -50 to -30 gives size 80 and position 10, so the upper right stays at
// 50.
void RectTransform::set_offsetMin(const glm::vec2& v) noexcept {
  const glm::vec2 delta = v - offsetMin();
  sizeDelta -= delta;
  anchoredPosition += delta * (glm::vec2(1.0f) - pivot);
}

void RectTransform::set_offsetMax(const glm::vec2& v) noexcept {
  const glm::vec2 delta = v - offsetMax();
  sizeDelta += delta;
  anchoredPosition += delta * pivot;
}

glm::vec2 RectTransform::size() const {
  glm::vec2 parentSize(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  // Without a RectTransform parent the screen is the parent rectangle. Anchors 0 to 1 with a
  // sizeDelta of -20 in a parent 200 wide give 180.
  if (const auto* p = dynamic_cast<const RectTransform*>(parent())) parentSize = p->size();
  return sizeDelta + (anchorMax - anchorMin) * parentSize;
}

glm::vec4 RectTransform::rect() const {
  const glm::vec2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

std::shared_ptr<Component> RectTransform::Clone() const { return MakeObject<RectTransform>(*this); }

}  // namespace plat
