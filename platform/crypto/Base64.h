#pragma once
// Base64 of RFC 4648 (standard alphabet, "=" padding), on one line.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

/// The Base64 text of `bytes`: standard alphabet, "=" padding, no line breaks
/// (`openssl base64 -A`). Empty bytes give the empty text.
[[nodiscard]] std::string Base64Encode(std::span<const std::uint8_t> bytes);

/// The bytes of a Base64 text, read strictly: only the standard alphabet, a length that
/// is a multiple of 4, at most two "=" and only at the end, no white space or line
/// breaks, and zero bits in the unused low bits of the last character (the one text an
/// encoder writes for those bytes). Anything else throws plat::FormatException. The
/// empty text gives empty bytes.
[[nodiscard]] std::vector<std::uint8_t> Base64Decode(std::string_view text);

}  // namespace plat
