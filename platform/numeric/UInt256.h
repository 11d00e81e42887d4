#pragma once
// UInt256: an unsigned 256-bit integer held as four 64-bit words (least significant
// first), the width of an ERC-721 token id. The arithmetic behind parsing and printing
// lives in the implementation (Boost.Multiprecision), so including this header stays cheap.

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

class UInt256 {
 public:
  constexpr UInt256() = default;
  constexpr UInt256(std::uint64_t value) : words_{value, 0, 0, 0} {}  // NOLINT(google-explicit-constructor): exact widening

  /// The value of a text of decimal digits only (no sign, blank or separator), or none
  /// for an empty text, any other character or a value above 2^256 - 1.
  [[nodiscard]] static std::optional<UInt256> TryParse(std::string_view decimal);
  /// The largest value, 2^256 - 1.
  [[nodiscard]] static constexpr UInt256 Max() {
    UInt256 max;
    max.words_ = {~0ull, ~0ull, ~0ull, ~0ull};
    return max;
  }

  /// Plain decimal digits, without leading zeros ("0" for zero).
  [[nodiscard]] std::string ToString() const;
  /// The value when it fits 64 bits.
  [[nodiscard]] std::optional<std::uint64_t> ToUInt64() const noexcept {
    if (words_[1] != 0 || words_[2] != 0 || words_[3] != 0) return std::nullopt;
    return words_[0];
  }
  [[nodiscard]] constexpr const std::array<std::uint64_t, 4>& Words() const noexcept { return words_; }

  friend constexpr bool operator==(const UInt256&, const UInt256&) = default;
  friend constexpr std::strong_ordering operator<=>(const UInt256& a, const UInt256& b) noexcept {
    for (int i = 3; i >= 0; --i)
      if (a.words_[i] != b.words_[i]) return a.words_[i] <=> b.words_[i];
    return std::strong_ordering::equal;
  }

 private:
  std::array<std::uint64_t, 4> words_{};
};

}  // namespace plat
