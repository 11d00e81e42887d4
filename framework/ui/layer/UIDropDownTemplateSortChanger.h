#pragma once
// UIDropDownTemplateSortChanger: keeps an opened drop-down list on a chosen sorting layer.
#include <string>

#include "platform/engine/Component.h"

namespace kiv {

/// Every frame, moves the canvas on its object (when it has one) to `newLayer`; a
/// drop-down list's template gets such a canvas while the list is open.
class UIDropDownTemplateSortChanger : public plat::Cloneable<UIDropDownTemplateSortChanger> {
 public:
  UIDropDownTemplateSortChanger() = default;
  UIDropDownTemplateSortChanger(const UIDropDownTemplateSortChanger& other) = default;

  std::string newLayer;  ///< the sorting layer name to apply

 protected:
  void Update() override;
};

}  // namespace kiv
