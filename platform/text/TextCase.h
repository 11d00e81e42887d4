#pragma once

#include <string>
#include <string_view>

namespace plat {

/// Invariant-culture case mapping as the runtime does it: the simple (one to
/// one) Unicode case mapping of every code point, so lengths never change
/// ("ß" stays "ß"), except that U+0131 (dotless i) stays as it is in upper
/// case and U+0130 (I with dot) in lower case. Covers all of Unicode through
/// ICU's character properties. Ill-formed UTF-8 is read as U+FFFD.
[[nodiscard]] std::string ToUpperInvariant(std::string_view utf8);
[[nodiscard]] std::string ToLowerInvariant(std::string_view utf8);
[[nodiscard]] std::u16string ToUpperInvariant(std::u16string_view utf16);
[[nodiscard]] std::u16string ToLowerInvariant(std::u16string_view utf16);
/// One code point.
[[nodiscard]] char32_t ToUpperInvariant(char32_t codePoint);
[[nodiscard]] char32_t ToLowerInvariant(char32_t codePoint);

}  // namespace plat
