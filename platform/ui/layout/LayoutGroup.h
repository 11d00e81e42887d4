#pragma once
// Layout: the layout-element queries and horizontal rows. A layout element answers the
// sizes a row asks of it (-1 where it does not drive that size); a horizontal layout
// group places its active children left to right, padding and spacing between them,
// each as wide as its preferred width (a child's layout element with the highest
// priority answers it, else a label's preferred width, else its own width).
// LayoutRebuilder::ForceRebuildLayoutImmediate lays one row out at once; headless
// nothing lays rows out on its own.

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace plat {

/// What a component tells the layout of its object.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  /// Called before the horizontal sizes are read.
  virtual void CalculateLayoutInputHorizontal() = 0;
  /// Called before the vertical sizes are read.
  virtual void CalculateLayoutInputVertical() = 0;
  [[nodiscard]] virtual float minWidth() const = 0;
  [[nodiscard]] virtual float preferredWidth() const = 0;
  [[nodiscard]] virtual float flexibleWidth() const = 0;
  [[nodiscard]] virtual float minHeight() const = 0;
  [[nodiscard]] virtual float preferredHeight() const = 0;
  [[nodiscard]] virtual float flexibleHeight() const = 0;
  [[nodiscard]] virtual int layoutPriority() const = 0;
};

class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup> {
 public:
  HorizontalLayoutGroup() = default;
  HorizontalLayoutGroup(const HorizontalLayoutGroup& other) = default;

  float paddingLeft = 0.0f;
  /// Space after the last child (read by those who size the row around its children).
  float paddingRight = 0.0f;
  float spacing = 0.0f;
  /// Whether the row sets its children's widths (true) or only places them.
  bool childControlWidth = true;

  /// Places the children now.
  void SetLayoutHorizontal();
};

class LayoutRebuilder {
 public:
  /// Lays out the row of `rect`'s object at once (nothing without an enabled group).
  static void ForceRebuildLayoutImmediate(RectTransform& rect);
  /// The preferred width of `object` as a row asks it (see the header comment).
  [[nodiscard]] static float GetPreferredWidth(GameObject& object);
};

}  // namespace plat
