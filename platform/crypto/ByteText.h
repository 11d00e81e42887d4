#pragma once
// Views between UTF-8 text and bytes, for the byte-oriented crypto operations.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace plat {

/// The bytes of a text (its UTF-8 code units), without copying; valid while `text` is.
[[nodiscard]] inline std::span<const std::uint8_t> AsBytes(std::string_view text) noexcept {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

/// A text holding exactly these bytes (no decoding or validation of UTF-8).
[[nodiscard]] inline std::string ToText(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace plat
