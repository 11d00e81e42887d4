#pragma once
// OrderedSlots<T>: a fixed, ordered list of named places that later layers fill. The
// names and their order are given once, where the order is decided; an installer fills a
// place by name (a layer above registers its part without this layer including it), and
// a reader walks the filled places in the fixed order. A name that is not in the list,
// or a place filled twice, is a fault of the installer and throws std::logic_error.

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nerolu {

template <class T>
class OrderedSlots {
 public:
  OrderedSlots(std::initializer_list<std::string_view> names) {
    slots_.reserve(names.size());
    for (auto name : names) {
      for (const auto& s : slots_) {
        if (s.name == name) throw std::logic_error("slot named twice: " + std::string(name));
      }
      slots_.push_back(Slot{std::string(name), std::nullopt});
    }
  }

  /// Fills the place `name`; throws when there is no such place or it is filled already.
  void Fill(std::string_view name, T value) {
    Slot& slot = Find(name);
    if (slot.value) throw std::logic_error("slot filled twice: " + slot.name);
    slot.value = std::move(value);
  }

  /// Empties every place (a reboot makes the registrations anew).
  void Clear() {
    for (auto& s : slots_) s.value.reset();
  }

  [[nodiscard]] bool IsFilled(std::string_view name) const { return Find(name).value.has_value(); }
  [[nodiscard]] const T* Get(std::string_view name) const {
    const Slot& slot = Find(name);
    return slot.value ? &*slot.value : nullptr;
  }
  [[nodiscard]] std::size_t size() const noexcept { return slots_.size(); }

  /// The place names in their fixed order.
  [[nodiscard]] std::vector<std::string> Names() const {
    std::vector<std::string> out;
    out.reserve(slots_.size());
    for (const auto& s : slots_) out.push_back(s.name);
    return out;
  }
  /// The places not filled, in order.
  [[nodiscard]] std::vector<std::string> Missing() const {
    std::vector<std::string> out;
    for (const auto& s : slots_) {
      if (!s.value) out.push_back(s.name);
    }
    return out;
  }

  /// Calls f(name, value) for each filled place, in the fixed order.
  template <class F>
  void ForEachFilled(F&& f) const {
    for (const auto& s : slots_) {
      if (s.value) f(s.name, *s.value);
    }
  }

 private:
  struct Slot {
    std::string name;
    std::optional<T> value;
  };

  Slot& Find(std::string_view name) {
    for (auto& s : slots_) {
      if (s.name == name) return s;
    }
    throw std::logic_error("no slot named " + std::string(name));
  }
  const Slot& Find(std::string_view name) const { return const_cast<OrderedSlots*>(this)->Find(name); }

  std::vector<Slot> slots_;
};

}  // namespace nerolu
