/*
 * Changes letter case one code point at a time: two templates decode a string, pass each code
 * point through a mapping function and encode the result in the same encoding. The string
 * overloads take their mappings from the code-point overloads. Ill-formed input differs by
 * encoding: UTF-8 is repaired before decoding, while a lone surrogate in UTF-16 is copied through
 * unchanged.
 */
#include "platform/text/TextCase.h"

#include <unicode/uchar.h>
#include <utf8.h>

#include <iterator>

#include "platform/text/Utf16.h"

namespace plat {
namespace {

template <class Map>
std::u16string MapUtf16(std::u16string_view text, Map map) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Each half carries ten bits: D801 DC28 gives 0x10000 + 0x400 + 0x28 = U+10428. The
            // extra increment skips the low half, which would otherwise be read again as a lone
            // surrogate.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            out += static_cast<char16_t>(c);  // a lone surrogate has no case
            continue;
        }
        const char32_t mapped = map(c);
        if (mapped > 0xFFFF) {
            out += static_cast<char16_t>(0xD800 + ((mapped - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((mapped - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(mapped);
        }
    }
    return out;
}

template <class Map>
std::string MapUtf8(std::string_view text, Map map) {
    // The unchecked decoder below does no validation, so a truncated sequence could carry it past
    // the end.
    const std::string valid = SanitizeUtf8(text);
    std::string out;
    out.reserve(valid.size());
    for (auto it = valid.begin(); it != valid.end();) {
        const char32_t c = utf8::unchecked::next(it);
        if (c < 0x80) {
            out += static_cast<char>(map(c));
        } else {
            utf8::unchecked::append(static_cast<std::uint32_t>(map(c)), std::back_inserter(out));
        }
    }
    return out;
}

}  // namespace

char32_t ToUpperInvariant(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
    // ICU would map this to a plain "I".
    if (c == 0x0131) return c;
    return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
}

char32_t ToLowerInvariant(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
    if (c == 0x0130) return c;
    return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
}

std::string ToUpperInvariant(std::string_view utf8) {
    // The lambda picks the overload; the overloaded name alone could not be deduced as Map.
    return MapUtf8(utf8, [](char32_t c) { return ToUpperInvariant(c); });
}
std::string ToLowerInvariant(std::string_view utf8) {
    return MapUtf8(utf8, [](char32_t c) { return ToLowerInvariant(c); });
}
std::u16string ToUpperInvariant(std::u16string_view utf16) {
    return MapUtf16(utf16, [](char32_t c) { return ToUpperInvariant(c); });
}
std::u16string ToLowerInvariant(std::u16string_view utf16) {
    return MapUtf16(utf16, [](char32_t c) { return ToLowerInvariant(c); });
}

}  // namespace plat
