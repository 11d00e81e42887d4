#pragma once
// The key texts that generated master-data tables hash for their lookups: a text as it is,
// a number in its decimal form.

#include <string>
#include <string_view>
#include <type_traits>

namespace kiv {

struct MasterDataKey {
  static std::string Text(std::string_view text) { return std::string(text); }
  template <class T>
    requires std::is_arithmetic_v<T>
  static std::string Text(T value) {
    if constexpr (std::is_same_v<T, bool>) {
      return value ? "True" : "False";
    } else {
      return std::to_string(value);
    }
  }
};

}  // namespace kiv
