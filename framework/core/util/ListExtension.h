#pragma once
// ListExtension: moving one element of a list to another place, and the empty test.

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace kiv {

class ListExtension {
 public:
  /// Moves the element at oldIndex so that it ends at newIndex (the others keep their
  /// order). False without change when newIndex is outside the list or equals oldIndex;
  /// std::out_of_range, without change, when oldIndex is outside the list.
  template <class T>
  static bool ChangeOrder(std::vector<T>& list, std::int32_t oldIndex, std::int32_t newIndex) {
    if (newIndex < 0 || newIndex > static_cast<std::int64_t>(list.size()) - 1 || oldIndex == newIndex) return false;
    if (oldIndex < 0 || static_cast<std::size_t>(oldIndex) >= list.size()) {
      throw std::out_of_range("index " + std::to_string(oldIndex) + " is outside the list");
    }
    Move(list, static_cast<std::size_t>(oldIndex), static_cast<std::size_t>(newIndex));
    return true;
  }

  /// Moves the first element that meets the condition to newIndex; true also when it
  /// stood there already. False without change when newIndex is outside the list;
  /// std::out_of_range, without change, when no element meets the condition.
  template <class T, std::predicate<const T&> Condition>
  static bool ChangeOrder(std::vector<T>& list, Condition condition, std::int32_t newIndex) {
    if (newIndex < 0 || newIndex > static_cast<std::int64_t>(list.size()) - 1) return false;
    const auto it = std::find_if(list.begin(), list.end(), [&](const T& item) { return condition(item); });
    if (it == list.end()) throw std::out_of_range("no element of the list meets the condition");
    Move(list, static_cast<std::size_t>(it - list.begin()), static_cast<std::size_t>(newIndex));
    return true;
  }

  /// True when there is no list or it has no elements.
  template <class T>
  [[nodiscard]] static bool IsNullOrEmpty(const std::vector<T>* list) noexcept {
    return list == nullptr || list->empty();
  }

 private:
  template <class T>
  static void Move(std::vector<T>& list, std::size_t from, std::size_t to) {
    const auto begin = list.begin();
    if (from < to) {
      std::rotate(begin + static_cast<std::ptrdiff_t>(from), begin + static_cast<std::ptrdiff_t>(from) + 1,
                  begin + static_cast<std::ptrdiff_t>(to) + 1);
    } else if (from > to) {
      std::rotate(begin + static_cast<std::ptrdiff_t>(to), begin + static_cast<std::ptrdiff_t>(from),
                  begin + static_cast<std::ptrdiff_t>(from) + 1);
    }
  }
};

}  // namespace kiv
