#pragma once
// SubCanvasSortingSetter: when its object is created, makes the canvas on that object
// sort on its own with the given sorting layer and order.
#include <string>

#include "platform/engine/Component.h"

namespace kiv {

/// Gives a nested canvas its own sorting.
class SubCanvasSortingSetter : public plat::Cloneable<SubCanvasSortingSetter> {
 public:
  SubCanvasSortingSetter() = default;
  SubCanvasSortingSetter(const SubCanvasSortingSetter& other) = default;

  std::string sortingLayerName = "Default";  ///< the sorting layer by name
  int sortingOrder = 0;                      ///< the order within that layer

 protected:
  void Awake() override;
};

}  // namespace kiv
