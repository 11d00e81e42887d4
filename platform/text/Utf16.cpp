/*
 * Converts between UTF-8 and UTF-16 and measures or cuts UTF-8 text in UTF-16 units. Each
 * conversion first repairs its input, then hands it to the unchecked utfcpp functions, which rely
 * on well-formed text; that order must stay. The UTF-8 substring overloads convert to UTF-16, cut
 * there and convert back, so each call costs time in proportion to the whole text.
 */
#include "platform/text/Utf16.h"

#include <utf8.h>

#include <iterator>
#include <stdexcept>

namespace plat {
namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";  // U+FFFD

bool InRange(unsigned char c, unsigned char lo, unsigned char hi) { return c >= lo && c <= hi; }

// Length of the well-formed sequence at `pos`, or 0 with `consumed` set to
// the length of the maximal ill-formed subpart (at least 1).
std::size_t WellFormedLength(std::string_view s, std::size_t pos, std::size_t& consumed) {
    const auto lead = static_cast<unsigned char>(s[pos]);
    if (lead < 0x80) return 1;
    std::size_t trails = 0;
    // These bounds apply to the first trail byte only; later ones take the full 80 to BF. Raising
    // the lower bound after E0 and F0 rejects overlong forms, which is also why the leads C0 and
    // C1 are left out below.
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (InRange(lead, 0xC2, 0xDF)) {
        trails = 1;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        trails = 2;
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;  // no surrogates
    } else if (InRange(lead, 0xF0, 0xF4)) {
        trails = 3;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
    } else {
        consumed = 1;
        return 0;
    }
    for (std::size_t k = 1; k <= trails; ++k) {
        const std::size_t at = pos + k;
        const bool ok = at < s.size() && InRange(static_cast<unsigned char>(s[at]), k == 1 ? lo : 0x80,
                                                 k == 1 ? hi : 0xBF);
        if (!ok) {
            // The byte that failed is not consumed, since it may start a valid sequence. For E2 82
            // 41 the check fails at k = 2, so E2 82 becomes one U+FFFD and 41 is still read as
            // "A".
            consumed = k;
            return 0;
        }
    }
    return trails + 1;
}

// Works in place because a surrogate and U+FFFD both take one unit, so no index shifts.
std::u16string ReplaceLoneSurrogates(std::u16string_view text) {
    std::u16string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char16_t c = out[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < out.size() && out[i + 1] >= 0xDC00 && out[i + 1] <= 0xDFFF) {
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            out[i] = u'\uFFFD';
        }
    }
    return out;
}

}  // namespace

std::string SanitizeUtf8(std::string_view utf8) {
    if (utf8::is_valid(utf8.begin(), utf8.end())) return std::string(utf8);
    std::string out;
    out.reserve(utf8.size() + 8);
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        std::size_t consumed = 0;
        const std::size_t len = WellFormedLength(utf8, pos, consumed);
        if (len > 0) {
            out.append(utf8.substr(pos, len));
            pos += len;
        } else {
            out += kReplacementUtf8;
            pos += consumed;
        }
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    const std::string valid = SanitizeUtf8(utf8);
    std::u16string out;
    // Enough for the whole result: no UTF-8 sequence yields more UTF-16 units than it has bytes.
    out.reserve(valid.size());
    utf8::unchecked::utf8to16(valid.begin(), valid.end(), std::back_inserter(out));
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    const std::u16string valid = ReplaceLoneSurrogates(utf16);
    std::string out;
    out.reserve(valid.size());
    utf8::unchecked::utf16to8(valid.begin(), valid.end(), std::back_inserter(out));
    return out;
}

std::size_t Utf16Length(std::string_view utf8) {
    const std::string valid = SanitizeUtf8(utf8);
    std::size_t units = 0;
    for (auto it = valid.begin(); it != valid.end();) units += utf8::unchecked::next(it) > 0xFFFF ? 2 : 1;
    return units;
}

std::u16string Utf16Substring(std::u16string_view text, std::size_t start, std::size_t length) {
    // Comparing with the remaining length avoids start + length, which could wrap around for huge
    // values.
    if (start > text.size() || length > text.size() - start)
        throw std::out_of_range("Utf16Substring: range passes the end of the text");
    return std::u16string(text.substr(start, length));
}

std::string Utf16Substring(std::string_view utf8, std::size_t start, std::size_t length) {
    return Utf16ToUtf8(Utf16Substring(Utf8ToUtf16(utf8), start, length));
}

std::string Utf16Substring(std::string_view utf8, std::size_t start) {
    const std::u16string text = Utf8ToUtf16(utf8);
    // A start equal to the size is allowed and gives an empty string.
    if (start > text.size()) throw std::out_of_range("Utf16Substring: start passes the end of the text");
    return Utf16ToUtf8(std::u16string_view(text).substr(start));
}

}  // namespace plat
