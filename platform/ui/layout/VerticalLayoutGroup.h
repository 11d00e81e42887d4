#pragma once
// VerticalLayoutGroup: a column of its active children, top to bottom, with padding and
// spacing. Headless it keeps its settings for those who size the column around its children;
// nothing places the children.

#include "platform/engine/Component.h"

namespace plat {

class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup> {
 public:
  VerticalLayoutGroup() = default;
  VerticalLayoutGroup(const VerticalLayoutGroup& other) = default;

  float paddingLeft = 0.0f;
  float paddingRight = 0.0f;
  float paddingTop = 0.0f;
  /// Space below the last child.
  float paddingBottom = 0.0f;
  float spacing = 0.0f;
};

}  // namespace plat
