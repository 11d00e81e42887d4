#pragma once
// Small helpers of the common controls: a component's weak self of its own type, the
// text of a format argument as the controls' numbered placeholders take it, and the
// placeholder replacement itself.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/text/Format.h"

namespace nerolu {

/// `object` as a weak pointer of its own type (empty for an object no factory made).
template <class T>
[[nodiscard]] std::weak_ptr<T> WeakSelfOf(const T& object) {
  return std::static_pointer_cast<T>(object.SharedSelf());
}

/// The text form of one argument: texts as they are, numbers as the invariant culture
/// writes them by default.
[[nodiscard]] inline std::string ArgumentText(std::string_view value) { return std::string(value); }
[[nodiscard]] inline std::string ArgumentText(const std::string& value) { return value; }
[[nodiscard]] inline std::string ArgumentText(const char* value) { return value ? value : ""; }
template <class T>
  requires std::is_arithmetic_v<T>
[[nodiscard]] std::string ArgumentText(T value) {
  return plat::ToString(value);
}

/// For each index i in order, replaces every "{i}" of `format` by `args[i]`. Sequential:
/// a placeholder that an earlier argument brings in is replaced by a later one; one
/// without an argument stays.
[[nodiscard]] std::string ReplacePlaceholders(std::string format, const std::vector<std::string>& args);

}  // namespace nerolu
