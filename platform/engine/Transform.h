#pragma once
// Transform: the placement of a scene object relative to its parent, and the entry to
// its place in the hierarchy. RectTransform adds the rectangle of a UI element.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Component.h"

namespace plat {

class Transform : public Component {
 public:
  Transform() = default;

  [[nodiscard]] const glm::vec3& localPosition() const noexcept { return localPosition_; }
  void set_localPosition(const glm::vec3& v) noexcept { localPosition_ = v; }
  [[nodiscard]] const glm::quat& localRotation() const noexcept { return localRotation_; }
  void set_localRotation(const glm::quat& q) noexcept { localRotation_ = q; }
  [[nodiscard]] const glm::vec3& localScale() const noexcept { return localScale_; }
  void set_localScale(const glm::vec3& v) noexcept { localScale_ = v; }

  /// Local-to-world matrix through every parent.
  [[nodiscard]] glm::mat4 localToWorldMatrix() const;
  [[nodiscard]] glm::vec3 position() const;
  void set_position(const glm::vec3& world);
  [[nodiscard]] glm::vec3 lossyScale() const;

  /// The parent's transform, or null at the root.
  [[nodiscard]] Transform* parent() const;
  /// Re-parents the object (null: to the scene root). With `worldPositionStays` the
  /// world position, rotation and scale are kept; without, the local values are.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  [[nodiscard]] int childCount() const;
  [[nodiscard]] Transform& GetChild(int index) const;
  [[nodiscard]] int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  /// The first direct child with this name, or null.
  [[nodiscard]] Transform* Find(const std::string& name) const;

  [[nodiscard]] std::shared_ptr<Component> Clone() const override;
  /// Copies the placement (for clones); the copy is attached to nothing.
  Transform(const Transform& other) = default;

 private:
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
};

/// The rectangle of a UI element: anchors within the parent rectangle, a pivot, a size
/// delta and an anchored position, as the UI toolkit lays them out.
class RectTransform : public Transform {
 public:
  RectTransform() = default;

  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 sizeDelta{100.0f, 100.0f};
  glm::vec2 anchoredPosition{0.0f, 0.0f};

  /// Lower-left corner relative to the lower-left anchor.
  [[nodiscard]] glm::vec2 offsetMin() const noexcept { return anchoredPosition - sizeDelta * pivot; }
  void set_offsetMin(const glm::vec2& v) noexcept;
  /// Upper-right corner relative to the upper-right anchor.
  [[nodiscard]] glm::vec2 offsetMax() const noexcept {
    return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot);
  }
  void set_offsetMax(const glm::vec2& v) noexcept;

  /// The rectangle (x, y, width, height) in local space, pivot at the origin; the
  /// parent's size decides the stretched part.
  [[nodiscard]] glm::vec4 rect() const;
  /// The size given the parent's rectangle (sizeDelta plus the anchors' spread).
  [[nodiscard]] glm::vec2 size() const;

  [[nodiscard]] std::shared_ptr<Component> Clone() const override;
  RectTransform(const RectTransform& other) = default;
};

}  // namespace plat
