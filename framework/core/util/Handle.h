#pragma once
// Handle: the integer through which containers hand out what they own. -1 is
// invalid; a container's seed starts invalid and is incremented before each issue, so
// its first handle is 0. Handles are never reused within one container.

#include <cstdint>
#include <functional>

namespace kiv {

struct Handle {
  static constexpr std::int32_t Invalid = -1;
  static const Handle InvalidHandle;

  std::int32_t Value = Invalid;

  constexpr Handle() noexcept = default;
  constexpr Handle(std::int32_t value) noexcept : Value(value) {}  // NOLINT: converts from an int
  constexpr operator std::int32_t() const noexcept { return Value; }

  [[nodiscard]] constexpr bool IsValid() const noexcept { return Value != Invalid; }
  constexpr void SetInvalid() noexcept { Value = Invalid; }

  /// A valid handle steps by one; the invalid handle steps to 0 either way.
  constexpr Handle& operator++() noexcept {
    Value = IsValid() ? Value + 1 : 0;
    return *this;
  }
  constexpr Handle operator++(int) noexcept {
    Handle old = *this;
    ++*this;
    return old;
  }
  constexpr Handle& operator--() noexcept {
    Value = IsValid() ? Value - 1 : 0;
    return *this;
  }
  constexpr Handle operator--(int) noexcept {
    Handle old = *this;
    --*this;
    return old;
  }

  friend constexpr bool operator==(Handle a, Handle b) noexcept { return a.Value == b.Value; }
  friend constexpr bool operator==(Handle a, std::int32_t b) noexcept { return a.Value == b; }
};

inline constexpr Handle Handle::InvalidHandle{Handle::Invalid};

}  // namespace kiv

template <>
struct std::hash<kiv::Handle> {
  std::size_t operator()(kiv::Handle h) const noexcept { return std::hash<std::int32_t>()(h.Value); }
};
