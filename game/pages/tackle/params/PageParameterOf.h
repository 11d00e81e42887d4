#pragma once
// PageParameterOf<T>: the page parameter a page was handed, when it is of the page's own
// type T; null for any other object or none. The page changer hands a parameter as a
// std::any holding either the interface pointer or the record's own pointer.
//
//   if (auto p = PageParameterOf<UITackleListPageParameter>(parameter)) DisplayMode = p->DisplayMode;

#include <any>
#include <memory>

#include "framework/page/parameter/IPageParameter.h"

namespace nerolu {

template <class T>
[[nodiscard]] std::shared_ptr<T> PageParameterOf(const std::any& parameter) {
  if (const auto* typed = std::any_cast<std::shared_ptr<T>>(&parameter)) return *typed;
  if (const auto* base = std::any_cast<std::shared_ptr<kiv::IPageParameter>>(&parameter))
    return std::dynamic_pointer_cast<T>(*base);
  return nullptr;
}

}  // namespace nerolu
