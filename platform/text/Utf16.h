#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

/// UTF-8 to UTF-16. Ill-formed input is decoded as the runtime's UTF-8
/// decoder does: each maximal ill-formed subsequence becomes one U+FFFD.
[[nodiscard]] std::u16string Utf8ToUtf16(std::string_view utf8);
/// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
[[nodiscard]] std::string Utf16ToUtf8(std::u16string_view utf16);
/// The text with each maximal ill-formed subsequence replaced by U+FFFD
/// (well-formed text is returned unchanged).
[[nodiscard]] std::string SanitizeUtf8(std::string_view utf8);
/// Number of UTF-16 code units of the text: the runtime's string length.
[[nodiscard]] std::size_t Utf16Length(std::string_view utf8);
/// The runtime's Substring(start, length) on UTF-16 units; throws
/// std::out_of_range when start + length passes the end.
[[nodiscard]] std::u16string Utf16Substring(std::u16string_view text, std::size_t start, std::size_t length);
/// Substring(start, length) on the UTF-16 form of a UTF-8 text, returned as
/// UTF-8; a surrogate pair cut in half becomes U+FFFD. Throws std::out_of_range.
[[nodiscard]] std::string Utf16Substring(std::string_view utf8, std::size_t start, std::size_t length);
/// Substring(start): from a UTF-16 unit to the end.
[[nodiscard]] std::string Utf16Substring(std::string_view utf8, std::size_t start);

}  // namespace plat
