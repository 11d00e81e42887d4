/*
 * Scrolls a content rectangle behind a view by dragging, gliding and springing back. Bounds
 * measures both rectangles in the view's space, and CalculateOffset turns that measure into the
 * correction that brings the content back to its limits. The drag handlers place the content
 * straight from the pointer, while LateUpdate moves it when no drag is on, derives the velocity
 * during one, and reports changes to the listeners. OnBeginDrag must come before OnDrag, which
 * relies on the start points stored there.
 */
#include "platform/ui/list/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <typeinfo>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/layout/RectGeometry.h"
#include "platform/ui/render/Camera.h"

namespace plat {

namespace {

// How far an over-stretched drag moves the content: less and less as it goes on.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f) return overStretching;
  // The result nears viewSize but never reaches it. An overstretch of 100 in a view of 200 gives
  // (1 - 1/1.275) * 200, about 43, and the sign follows the input.
  return (1.0f - 1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f)) * viewSize *
         (overStretching < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring from `current` towards `target`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when the smoothing time is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // This polynomial stands in for exp(-x). It stays between 0 and 1 for any non-negative x, so a
  // long frame cannot make the spring diverge.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  if ((target - current > 0.0f) == (output > target)) {  // overshot: stop at the target
    output = target;
    velocity = 0.0f;
  }
  return output;
}

Bounds2 BoundsOf(const std::array<glm::vec3, 4>& corners) {
  // The box starts inside out, so the first corner replaces both limits.
  Bounds2 b{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
  for (const auto& c : corners) {
    b.min = glm::min(b.min, glm::vec2(c));
    b.max = glm::max(b.max, glm::vec2(c));
  }
  return b;
}

}  // namespace

// Only the settings and the persistent listeners are taken over. Velocity, drag state and the
// previous measure are left out, so a clone does not continue its source's movement.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Cloneable(other),
      IInitializePotentialDragHandler(other),
      IBeginDragHandler(other),
      IDragHandler(other),
      IEndDragHandler(other),
      horizontal_(other.horizontal_),
      vertical_(other.vertical_),
      movementType_(other.movementType_),
      elasticity_(other.elasticity_),
      inertia_(other.inertia_),
      decelerationRate_(other.decelerationRate_),
      onValueChanged_(other.onValueChanged_.PersistentCopy()) {
  // The references are copied in the body and are given both owners' context through `other`.
  content_.CopyFrom(other.content_, other);
  viewport_.CopyFrom(other.viewport_, other);
}

namespace {

/// A transform as a rectangle, or null; the usual exact type needs no cast search.
template <class T>
auto* AsRect(T* transform) {
  using Rect = std::conditional_t<std::is_const_v<T>, const RectTransform, RectTransform>;
  if (!transform) return static_cast<Rect*>(nullptr);
  // An exact type match makes the static_cast valid; derived rectangle types still go through
  // dynamic_cast.
  if (typeid(*transform) == typeid(RectTransform)) return static_cast<Rect*>(transform);
  return dynamic_cast<Rect*>(transform);
}

}  // namespace

// The scroll object's own rectangle serves as the view when no viewport is set. The result may be
// null, so callers check it.
RectTransform* ScrollRect::ViewRect() const {
  if (auto view = viewport()) return view.get();
  return AsRect(&transform());
}

ScrollRect::Measure ScrollRect::Bounds() const {
  Measure m;
  const RectTransform* view = ViewRect();
  if (view) {
    const glm::vec4 r = view->rect();
    m.view = {{r.x, r.y}, {r.x + r.z, r.y + r.w}};
  }
  const auto content = this->content();
  // Without a content or a view, only what was measured so far is returned.
  if (!content || !view) return m;

  // The content's rectangle in its parent's space, from its anchored placement.
  const glm::vec4 own = content->rect();
  const glm::vec2 scale(content->localScale());
  const auto* parent = AsRect(content->parent());
  glm::vec2 pivotPosition = content->anchoredPosition;
  if (parent) {
    const glm::vec4 p = parent->rect();
    const glm::vec2 parentMin(p.x, p.y), parentSize(p.z, p.w);
    const glm::vec2 anchorMin = parentMin + parentSize * content->anchorMin;
    const glm::vec2 anchorMax = parentMin + parentSize * content->anchorMax;
    // The anchored position counts from a point between the anchors, chosen by the pivot. For a
    // parent from -100 to 100 with anchors 0 and 1 and pivot 0.5, that point is 0.
    pivotPosition += anchorMin + (anchorMax - anchorMin) * content->pivot;
  }
  Bounds2 b{pivotPosition + glm::vec2(own.x, own.y) * scale,
            pivotPosition + glm::vec2(own.x + own.z, own.y + own.w) * scale};
  // When the view is the direct parent, the box is already in the view's space and the matrices
  // are not needed.
  if (parent != view) {
    // Into the viewport's space through the transforms.
    const glm::mat4 toWorld = parent ? parent->localToWorldMatrix() : glm::mat4(1.0f);
    const glm::mat4 toView = glm::inverse(view->localToWorldMatrix()) * toWorld;
    std::array<glm::vec3, 4> corners{glm::vec3(b.min.x, b.min.y, 0), glm::vec3(b.min.x, b.max.y, 0),
                                     glm::vec3(b.max.x, b.max.y, 0), glm::vec3(b.max.x, b.min.y, 0)};
    for (auto& c : corners) c = glm::vec3(toView * glm::vec4(c, 1.0f));
    // The transformed corners may be turned, so a new upright box is put around them.
    b = BoundsOf(corners);
  }
  // A content smaller than the view counts as the view's size, grown about its pivot.
  glm::vec2 size = b.size();
  glm::vec2 center = b.center();
  const glm::vec2 excess = m.view.size() - size;
  for (int axis = 0; axis < 2; ++axis) {
    if (excess[axis] > 0.0f) {
      // Moving the centre keeps the pivot in place while the box grows. With view 100, content 40
      // and pivot 1, the centre drops by 30 and the size becomes 100, which leaves the top edge
      // where it was.
      center[axis] -= excess[axis] * (content->pivot[axis] - 0.5f);
      size[axis] = m.view.size()[axis];
    }
  }
  m.content = {center - size * 0.5f, center + size * 0.5f};
  return m;
}

Bounds2 ScrollRect::viewBounds() const { return Bounds().view; }
Bounds2 ScrollRect::contentBounds() const { return Bounds().content; }

// Returns what must be added to the content, once moved by `delta`, to close a gap at a view edge.
// With a view of 0 to 100 and a content of 0 to 300, a delta of +20 opens a gap on the left and
// yields -20. Bounds makes the content at least as large as the view, so the two edges of an axis
// do not both show a gap. The 0.001 tolerance ignores rounding noise.
glm::vec2 ScrollRect::CalculateOffset(const Measure& m, const glm::vec2& delta) const {
  glm::vec2 offset(0.0f);
  if (movementType_ == MovementType::Unrestricted) return offset;
  const glm::vec2 min = m.content.min + delta;
  const glm::vec2 max = m.content.max + delta;
  if (horizontal_) {
    const float minOffset = m.view.min.x - min.x;
    const float maxOffset = m.view.max.x - max.x;
    if (minOffset < -0.001f) {
      offset.x = minOffset;
    } else if (maxOffset > 0.001f) {
      offset.x = maxOffset;
    }
  }
  if (vertical_) {
    const float minOffset = m.view.min.y - min.y;
    const float maxOffset = m.view.max.y - max.y;
    if (maxOffset > 0.001f) {
      offset.y = maxOffset;
    } else if (minOffset < -0.001f) {
      offset.y = minOffset;
    }
  }
  return offset;
}

namespace {

/// The normalised position on one axis of the view over the content.
float NormalizedOf(const Bounds2& view, const Bounds2& content, int axis) {
  // With nothing to scroll the division below would be by about zero, so the position snaps to 0
  // or 1.
  if (content.size()[axis] <= view.size()[axis] + 0.0001f) return view.min[axis] > content.min[axis] ? 1.0f : 0.0f;
  // With view 0 to 100 and content -50 to 250, this is 50 / 200 = 0.25.
  return (view.min[axis] - content.min[axis]) / (content.size()[axis] - view.size()[axis]);
}

}  // namespace

float ScrollRect::horizontalNormalizedPosition() const {
  const Measure m = Bounds();
  return NormalizedOf(m.view, m.content, 0);
}

float ScrollRect::verticalNormalizedPosition() const {
  const Measure m = Bounds();
  return NormalizedOf(m.view, m.content, 1);
}

glm::vec2 ScrollRect::normalizedPosition() const {
  const Measure m = Bounds();
  return {NormalizedOf(m.view, m.content, 0), NormalizedOf(m.view, m.content, 1)};
}

void ScrollRect::set_normalizedPosition(const glm::vec2& value) {
  SetNormalizedPosition(value.x, 0);
  SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  const auto content = this->content();
  if (!content) return;
  const Measure m = Bounds();
  const float hidden = m.content.size()[axis] - m.view.size()[axis];
  // This inverts NormalizedOf: 0.25 of 200 hidden units puts the content's lower edge 50 below the
  // view's.
  const float contentMin = m.view.min[axis] - value * hidden;
  glm::vec2 position = content->anchoredPosition;
  position[axis] += contentMin - m.content.min[axis];
  // Moves of 0.01 or less are dropped, and the velocity then stays as it was.
  if (std::fabs(position[axis] - content->anchoredPosition[axis]) > 0.01f) {
    const glm::vec2 delta = position - content->anchoredPosition;
    content->anchoredPosition = position;
    // The local position takes the same step as the anchored one. Bounds reads the anchored
    // position while world matrices come from the transform, so the two must move together.
    content->set_localPosition(content->localPosition() + glm::vec3(delta, 0.0f));
    velocity_[axis] = 0.0f;
  }
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
  const auto content = this->content();
  if (!content) return;
  // A locked axis keeps its present value, whatever the caller worked out for it.
  if (!horizontal_) position.x = content->anchoredPosition.x;
  if (!vertical_) position.y = content->anchoredPosition.y;
  if (position == content->anchoredPosition) return;
  const glm::vec2 delta = position - content->anchoredPosition;
  content->anchoredPosition = position;
  content->set_localPosition(content->localPosition() + glm::vec3(delta, 0.0f));
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  // Stops a glide still under way. OnBeginDrag does not touch the velocity, and LateUpdate would
  // otherwise blend the old one into the new drag.
  velocity_ = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !isActiveAndEnabled()) return;
  const auto content = this->content();
  const RectTransform* view = ViewRect();
  if (!content || !view) return;
  const auto camera = eventData.pressEventCamera.lock();
  pointerStartLocalCursor_ =
      ScreenPointToLocalPointInRectangle(*view, eventData.position, camera.get()).value_or(glm::vec2(0.0f));
  contentStartPosition_ = content->anchoredPosition;
  dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
  if (!dragging_ || eventData.button != PointerButton::Left || !isActiveAndEnabled()) return;
  const auto content = this->content();
  const RectTransform* view = ViewRect();
  if (!content || !view) return;
  const auto camera = eventData.pressEventCamera.lock();
  const auto local = ScreenPointToLocalPointInRectangle(*view, eventData.position, camera.get());
  if (!local) return;
  const Measure m = Bounds();
  // The position is taken from the start of the drag, not added up per event, so rounding and
  // clamping do not build up.
  glm::vec2 position = contentStartPosition_ + (*local - pointerStartLocalCursor_);
  // The measure describes the content where it is now, so the delta is relative to its present
  // position, not to the start.
  const glm::vec2 offset = CalculateOffset(m, position - content->anchoredPosition);
  position += offset;
  if (movementType_ == MovementType::Elastic) {
    for (int axis = 0; axis < 2; ++axis) {
      // The line above pulled the content fully back to its limit; this lets it out again by the
      // damped amount. A pull 100 past the edge of a 200 view shows about 43.
      if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], m.view.size()[axis]);
    }
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  // The velocity is kept, so LateUpdate can carry the movement on as a glide.
  dragging_ = false;
}

void ScrollRect::OnEnable() { UpdatePrevData(); }

void ScrollRect::OnDisable() {
  // Later OnDrag calls do nothing until a new OnBeginDrag.
  dragging_ = false;
  velocity_ = glm::vec2(0.0f);
}

// Takes the present state as the baseline, so LateUpdate reports only what changes after enabling.
void ScrollRect::UpdatePrevData() {
  prev_ = Bounds();
  if (auto content = this->content()) prevPosition_ = content->anchoredPosition;
}

void ScrollRect::LateUpdate() {
  const auto content = this->content();
  if (!content) return;
  // Unscaled time keeps scrolling independent of the game's time scale.
  const float dt = Time::unscaledDeltaTime();
  Measure m = Bounds();
  const glm::vec2 offset = CalculateOffset(m, glm::vec2(0.0f));
  if (!dragging_ && dt > 0.0f && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
    glm::vec2 position = content->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
      // Each axis chooses for itself: one may spring back while the other still glides.
      if (movementType_ == MovementType::Elastic && offset[axis] != 0.0f) {
        float speed = velocity_[axis];
        // The target is rebuilt each frame from the remaining offset, and the speed carries over
        // between frames through velocity_.
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity_, dt);
        if (std::fabs(speed) < 1.0f) speed = 0.0f;
        velocity_[axis] = speed;
      } else if (inertia_) {
        // Raising the rate to dt makes the slowdown independent of the frame rate: a rate of 0.25
        // leaves half the speed after 0.5 seconds.
        velocity_[axis] *= std::pow(decelerationRate_, dt);
        // The decay alone would never reach zero, so speeds under one unit per second are cut off.
        if (std::fabs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0.0f;
      }
    }
    if (movementType_ == MovementType::Clamped) {
      // `m` was measured before this move, so the whole step is passed as the delta.
      position += CalculateOffset(m, position - content->anchoredPosition);
    }
    SetContentAnchoredPosition(position);
    m = Bounds();  // the content moved (nothing else changes the measure in between)
  }
  if (dragging_ && inertia_ && dt > 0.0f) {
    const glm::vec2 dragVelocity = (content->anchoredPosition - prevPosition_) / dt;
    // Blending smooths uneven pointer movement: a frame of 0.02 seconds gives the new speed a
    // weight of 0.2, and from 0.1 seconds on it replaces the old one.
    velocity_ = glm::mix(velocity_, dragVelocity, std::min(1.0f, dt * 10.0f));
  }
  if (!(m.view == prev_.view) || !(m.content == prev_.content) || content->anchoredPosition != prevPosition_) {
    // The baseline is stored before the listeners run, so content moved by a listener counts as a
    // change in the next LateUpdate.
    prev_ = m;
    prevPosition_ = content->anchoredPosition;
    onValueChanged_.Invoke(glm::vec2(NormalizedOf(m.view, m.content, 0), NormalizedOf(m.view, m.content, 1)));
  }
}

}  // namespace plat
