#pragma once

#include <string>
#include <string_view>

namespace plat {

/// Percent-encodes every byte but the unreserved characters of RFC 3986
/// (A–Z, a–z, 0–9, "-", ".", "_", "~"), with upper-case hex digits, as the
/// runtime's data-string escape does. UTF-8 text is escaped byte by byte.
[[nodiscard]] std::string EscapeDataString(std::string_view text);

/// Decodes each "%XY" (two hex digits, either case) to its byte and leaves
/// everything else as it stands: "+" stays "+", and a "%" not followed by two
/// hex digits is kept. The inverse of EscapeDataString.
[[nodiscard]] std::string UnescapeDataString(std::string_view text);

}  // namespace plat
