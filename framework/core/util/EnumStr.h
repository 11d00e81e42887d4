#pragma once
// EnumStr<T>: the name text of each value of an enumeration, cached per type.
//
// An enumeration is given names by an `EnumEntries` function declared next to it (found
// by argument-dependent lookup) that returns its values with their names, in order of
// declaration:
//
//   enum class Fruit { Apple, Pear };
//   constexpr std::array<kiv::EnumEntry<Fruit>, 2> EnumEntries(Fruit) noexcept {
//     return {{{Fruit::Apple, "Apple"}, {Fruit::Pear, "Pear"}}};
//   }
//
// The same table serves parsing by name (ParseUtil::TryParseEnum, ObjectFuncMapper).

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

namespace kiv {

/// One named value of an enumeration.
template <class T>
struct EnumEntry {
  T Value;
  std::string_view Name;
};

/// An enumeration whose values are named by an `EnumEntries(T)` function.
template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T value) {
  { *std::begin(EnumEntries(value)) } -> std::convertible_to<const EnumEntry<T>&>;
};

template <NamedEnum T>
class EnumStr {
 public:
  /// The name of `value`; for two names of one value, the one listed first.
  /// Throws std::out_of_range for a value that is not a member of T.
  [[nodiscard]] static const std::string& Get(T value) {
    const auto& cache = Cache();
    auto it = cache.find(value);
    if (it == cache.end()) {
      throw std::out_of_range("the value " + std::to_string(static_cast<std::underlying_type_t<T>>(value)) +
                              " is not a member of the enumeration");
    }
    return it->second;
  }

  /// The member of T named exactly `name` (letter case counts), if any.
  [[nodiscard]] static std::optional<T> FindByName(std::string_view name) {
    for (const auto& entry : EnumEntries(T{})) {
      if (entry.Name == name) return entry.Value;
    }
    return std::nullopt;
  }

 private:
  static const std::unordered_map<T, std::string>& Cache() {
    static const std::unordered_map<T, std::string> cache = [] {
      const auto entries = EnumEntries(T{});
      std::unordered_map<T, std::string> map;
      map.reserve(std::size(entries));
      for (const auto& entry : entries) map.try_emplace(entry.Value, entry.Name);
      return map;
    }();
    return cache;
  }
};

}  // namespace kiv
