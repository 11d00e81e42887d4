#pragma once
// ScrollRect: a scroll view. A content rectangle moves inside a viewport rectangle
// (the scroll view's own rectangle when no viewport is set), dragged by a pointer and
// carried on by inertia after the release; at its ends it springs back (Elastic),
// stops (Clamped) or runs on (Unrestricted).
//
// Geometry: the content is placed by its anchored position within its parent's
// rectangle (anchors, pivot, size and local scale), and its bounds are measured in the
// viewport's local space (through the transforms when the content's parent is not the
// viewport). A content smaller than the viewport along an axis counts as the viewport's
// size there, grown about its pivot. The scroll view moves the content by changing its
// anchored position, and shifts its local position by the same amount.
//
// Normalised position, per axis: 0 when the content's left (bottom) edge meets the
// viewport's, 1 when its right (top) edge does; beyond 0..1 while overscrolled. It is
// not clamped when set: the movement type pulls the content back at LateUpdate.
//
// Each LateUpdate (while enabled, not dragging): Elastic content beyond an end moves
// back with a critically damped spring of `elasticity` seconds; otherwise, with
// inertia, the content coasts at its velocity, which decays by `decelerationRate` per
// second and stops below one unit a second; Clamped content is then kept within its
// ends. While dragging, the velocity follows the drag. onValueChanged reports the
// normalised position at the LateUpdate of every frame in which the position or either
// rectangle changed.

#include <glm/glm.hpp>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/ui/base/ObjectLink.h"
#include "platform/ui/event/EventHandlers.h"
#include "platform/ui/event/UIEvent.h"

namespace plat {

/// An axis-aligned rectangle by its corners.
struct Bounds2 {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  [[nodiscard]] glm::vec2 size() const noexcept { return max - min; }
  [[nodiscard]] glm::vec2 center() const noexcept { return (min + max) * 0.5f; }
  friend bool operator==(const Bounds2&, const Bounds2&) = default;
};

class ScrollRect : public Cloneable<ScrollRect>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  /// What happens at the content's ends.
  enum class MovementType : int { Unrestricted = 0, Elastic = 1, Clamped = 2 };
  using ScrollRectEvent = UIEvent<glm::vec2>;

  ScrollRect() = default;
  /// A clone has the settings, the content and viewport (found again in the copied
  /// tree) and the persistent listeners; it is at rest.
  ScrollRect(const ScrollRect& other);

  // --- rectangles ---------------------------------------------------------------------------
  [[nodiscard]] std::shared_ptr<RectTransform> content() const { return content_.Get(*this); }
  void set_content(const std::shared_ptr<RectTransform>& rect) { content_.Set(rect); }
  /// The viewport as set (null: the scroll view's own rectangle serves).
  [[nodiscard]] std::shared_ptr<RectTransform> viewport() const { return viewport_.Get(*this); }
  void set_viewport(const std::shared_ptr<RectTransform>& rect) { viewport_.Set(rect); }

  // --- settings -------------------------------------------------------------------------------
  [[nodiscard]] bool horizontal() const noexcept { return horizontal_; }
  void set_horizontal(bool value) noexcept { horizontal_ = value; }
  [[nodiscard]] bool vertical() const noexcept { return vertical_; }
  void set_vertical(bool value) noexcept { vertical_ = value; }
  [[nodiscard]] MovementType movementType() const noexcept { return movementType_; }
  void set_movementType(MovementType type) noexcept { movementType_ = type; }
  /// Seconds the elastic spring takes to pull the content back (0.1 by default).
  [[nodiscard]] float elasticity() const noexcept { return elasticity_; }
  void set_elasticity(float seconds) noexcept { elasticity_ = seconds; }
  [[nodiscard]] bool inertia() const noexcept { return inertia_; }
  void set_inertia(bool value) noexcept { inertia_ = value; }
  /// Fraction of the velocity kept after one second (0.135 by default).
  [[nodiscard]] float decelerationRate() const noexcept { return decelerationRate_; }
  void set_decelerationRate(float rate) noexcept { decelerationRate_ = rate; }

  // --- position -----------------------------------------------------------------------------------
  [[nodiscard]] glm::vec2 normalizedPosition() const;
  void set_normalizedPosition(const glm::vec2& value);
  [[nodiscard]] float horizontalNormalizedPosition() const;
  void set_horizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  [[nodiscard]] float verticalNormalizedPosition() const;
  void set_verticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
  /// Content units per second along each axis.
  [[nodiscard]] glm::vec2 velocity() const noexcept { return velocity_; }
  void set_velocity(const glm::vec2& value) noexcept { velocity_ = value; }
  /// Stops the coasting (velocity 0).
  void StopMovement() noexcept { velocity_ = glm::vec2(0.0f); }
  /// Moves the content to an anchored position, along the enabled axes only.
  void SetContentAnchoredPosition(glm::vec2 position);
  /// True between begin drag and end drag.
  [[nodiscard]] bool isDragging() const noexcept { return dragging_; }

  /// The viewport's rectangle and the content's (adjusted) bounds, in viewport space.
  [[nodiscard]] Bounds2 viewBounds() const;
  [[nodiscard]] Bounds2 contentBounds() const;

  /// The normalised position at every change (see above).
  [[nodiscard]] ScrollRectEvent& onValueChanged() noexcept { return onValueChanged_; }

  // --- drag handlers (left button only; derived views may extend them) -------------------
  void OnInitializePotentialDrag(const PointerEventData& eventData) override;
  void OnBeginDrag(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;
  void OnEndDrag(const PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Measure {
    Bounds2 view;
    Bounds2 content;
  };
  [[nodiscard]] RectTransform* ViewRect() const;
  [[nodiscard]] Measure Bounds() const;
  [[nodiscard]] glm::vec2 CalculateOffset(const Measure& m, const glm::vec2& delta) const;
  void SetNormalizedPosition(float value, int axis);
  void UpdatePrevData();

  detail::ObjectLink<RectTransform> content_;
  detail::ObjectLink<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  ScrollRectEvent onValueChanged_;

  glm::vec2 velocity_{0.0f};
  bool dragging_ = false;
  glm::vec2 pointerStartLocalCursor_{0.0f};
  glm::vec2 contentStartPosition_{0.0f};
  Measure prev_{};
  glm::vec2 prevPosition_{0.0f};
};

}  // namespace plat
