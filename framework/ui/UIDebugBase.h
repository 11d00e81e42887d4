#pragma once
// UIDebugBase: the base of the runtime debug panel. Page main UIs hold a slot of this
// type; the framework itself neither reads nor writes it.

#include "framework/ui/UIBase.h"

namespace kiv {

class UIDebugBase : public plat::Cloneable<UIDebugBase, UIBase> {
 public:
  UIDebugBase() = default;
  UIDebugBase(const UIDebugBase& other) = default;
};

}  // namespace kiv
