/*
 * Turns integers, decimals and binary floating-point values into text by way of a common
 * NumberBuffer of digits, scale and sign. The format is first split into a standard letter with a
 * precision or a custom pattern. The value is then written as digits, by std::to_string,
 * std::to_chars or its own text, and NumberToString or AppendCustomFormat rounds the buffer and
 * lays it out. Rounding has to come before layout, since it can change the scale, empty the digits
 * and drop the sign. Plain G, D and X of integers, and NaN and the infinities, are written without
 * a buffer.
 */
#include "platform/text/NumberFormatter.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "platform/numeric/Exceptions.h"
#include "platform/text/NumberBuffer.h"

namespace plat {
namespace {

// Invariant-culture symbols.
constexpr std::string_view kCurrencySymbol = "\xC2\xA4";  // U+00A4
constexpr std::string_view kPermille = "\xE2\x80\xB0";    // U+2030
constexpr int kDefaultDecimals = 2;                      // number, currency and percent decimal digits
constexpr int kDefaultExponentPrecision = 6;
constexpr int kGroupSize = 3;
constexpr int kDoubleGeneralDigits = 15;  // also the digits custom formats take from a double
constexpr int kFloatGeneralDigits = 7;    // also the digits custom formats take from a float

// The defaults are what an empty format means: G without a precision. The letter keeps its case,
// which later decides between 'E' and 'e' and between upper and lower hex digits.
struct StandardFormat {
    char letter = 'G';
    int precision = -1;  // -1: none given
};

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// A letter followed by up to nine digits is a standard format; anything else
// is a custom format (nullopt).
std::optional<StandardFormat> ParseStandardFormat(std::string_view format) {
    if (format.empty()) return StandardFormat{};
    if (!IsAsciiLetter(format[0])) return std::nullopt;
    const std::string_view digits = format.substr(1);
    // One character that is not a digit makes the whole text a custom format: "N2" is standard,
    // "E+0" is custom. The letter itself is not checked here, so an unknown one is refused later
    // by ThrowBadSpecifier.
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    // Nine digits give at most 999,999,999, which fits an int, so the from_chars result below
    // needs no check.
    if (digits.size() > 9) throw FormatException("Format specifier precision is too large: " + std::string(format));
    int precision = -1;
    if (!digits.empty()) std::from_chars(digits.data(), digits.data() + digits.size(), precision);
    return StandardFormat{format[0], precision};
}

[[noreturn]] void ThrowBadSpecifier(std::string_view format) {
    throw FormatException("Format specifier was invalid: '" + std::string(format) + "'");
}

// Reads "[-]ddd[.ddd][e±dd]" into a buffer; leading zeros are dropped, and
// trailing zeros kept. A zero keeps the scale -(fraction digits) a decimal's
// general format shows.
NumberBuffer ReadDigitsText(std::string_view text, NumberKind kind) {
    constexpr std::size_t kNone = std::string_view::npos;
    NumberBuffer n;
    n.kind = kind;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        n.negative = true;
        ++i;
    }
    const std::size_t begin = i;
    std::size_t point = kNone;
    std::size_t first = kNone;  // the first digit that is not a leading zero
    // Counts all digits, leading zeros included, because the position of the point is measured
    // from the first digit of the text.
    int count = 0;
    int leadingZeros = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            if (point != kNone) throw std::invalid_argument("bad number text");
            point = i;
        } else if (c >= '0' && c <= '9') {
            if (first == kNone) {
                if (c == '0') {
                    ++leadingZeros;
                } else {
                    first = i;
                }
            }
            ++count;
        } else {
            break;
        }
    }
    if (count == 0) throw std::invalid_argument("bad number text");
    // The digits from the first one on, the point left out, copied in one or two pieces.
    if (first != kNone) {
        // When the point lies before the first significant digit, the digits are one unbroken run;
        // otherwise the point splits them. "12.50" is copied as "12" and "50", "0.050" as "50".
        if (point != kNone && point > first) {
            n.digits.assign(text.data() + first, point - first);
            n.digits.append(text.data() + point + 1, i - point - 1);
        } else {
            n.digits.assign(text.data() + first, i - first);
        }
    }
    const int pointPos = point == kNone ? count : static_cast<int>(point - begin);
    int exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        // std::from_chars accepts a minus sign but not a plus sign, so the plus is stepped over
        // here.
        if (i < text.size() && text[i] == '+') ++i;
        const auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), exponent);
        if (ec != std::errc()) throw std::invalid_argument("bad number text");
        i = static_cast<std::size_t>(end - text.data());
    }
    if (i != text.size()) throw std::invalid_argument("bad number text");
    // Leading zeros move the point left of the first kept digit. "0.050" has pointPos 1 and two
    // leading zeros, so the scale is -1 and the value 0.50 × 10^-1. For a decimal "0.00", pointPos
    // 1 less count 3 gives -2, from which the general format writes both fraction zeros.
    n.scale = n.digits.empty() ? (kind == NumberKind::Decimal ? pointPos - count : 0)
                               : pointPos + exponent - leadingZeros;
    return n;
}

// Without digits the scale means nothing, so zero is brought to the one form with scale 0; this
// also discards the fraction length of a zero.
void TrimTrailingZeros(NumberBuffer& n) {
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    if (n.digits.empty()) n.scale = 0;
}

// Exact binary value of `value` rendered by std::to_chars (correctly rounded,
// ties to even), as a buffer.
template <class T>
NumberBuffer FloatDigits(T value, std::chars_format fmt, int precision) {
    // Room for the widest fixed text (a double's 309 integer digits) and the precision;
    // on the stack unless a precision asks for more.
    constexpr std::size_t kStackRoom = 512;
    // The 400 covers the sign, the integer digits, the point and an exponent, and the precision
    // covers the fraction. The stack array is enough up to a precision of 112.
    const std::size_t room = static_cast<std::size_t>(std::max(precision, 0)) + 400;
    char stack[kStackRoom];
    std::string heap;
    char* text = stack;
    if (room > kStackRoom) {
        heap.resize(room);
        text = heap.data();
    }
    // A negative precision asks std::to_chars for the shortest text that reads back as the same
    // value; otherwise the text is rounded to the given precision.
    const auto result = precision < 0 ? std::to_chars(text, text + room, value, fmt)
                                      : std::to_chars(text, text + room, value, fmt, precision);
    NumberBuffer n = ReadDigitsText(std::string_view(text, static_cast<std::size_t>(result.ptr - text)),
                                    NumberKind::FloatingPoint);
    n.negative = std::signbit(value);
    TrimTrailingZeros(n);
    return n;
}

// How many binary digits the finite `value` has after the point: its exact decimal text
// has as many decimal digits after the point, the last of them a 5 when there are any.
template <class T>
int BinaryFractionDigits(T value) {
    int exponent = 0;
    const double mantissa = std::frexp(std::fabs(static_cast<double>(value)), &exponent);
    // A double has 53 significant bits, so scaling the mantissa by 2^53 gives an exact integer; a
    // float widens to double without loss.
    const auto significand = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
    if (significand == 0) return 0;
    // The trailing zero bits are not part of the fraction. For 0.125, frexp gives 0.5 and exponent
    // -2, the significand is 2^52, and -2 + 52 - 53 = -3 means three digits after the point.
    exponent += std::countr_zero(significand) - 53;
    return exponent < 0 ? -exponent : 0;
}

// Reads zeros past the end of the digits, so the layout code may step beyond them: "1" with scale
// 3 is written as 100.
char DigitAt(const NumberBuffer& n, std::size_t i) { return i < n.digits.size() ? n.digits[i] : '0'; }

// Rounds the digits to `pos` digits after the first: halves up unless the
// digits are already correctly rounded; trailing zeros are dropped.
void RoundNumber(NumberBuffer& n, int pos, bool isCorrectlyRounded) {
    // `pos` may be zero or negative. To two decimals, 0.005 has pos 0 and its 5 rounds up to 0.01,
    // while 0.0005 has pos -1 and becomes zero.
    const int size = static_cast<int>(n.digits.size());
    int i = 0;
    while (i < pos && i < size) ++i;
    // Only the first dropped digit decides. When the digits are flagged as correctly rounded, the
    // tail is just cut, because a second rounding could move the value again.
    if (i == pos && i < size && !isCorrectlyRounded && n.digits[static_cast<std::size_t>(i)] >= '5') {
        while (i > 0 && n.digits[static_cast<std::size_t>(i - 1)] == '9') --i;
        if (i > 0) {
            ++n.digits[static_cast<std::size_t>(i - 1)];
        } else {
            // The carry ran through all the kept digits, so the number grows by one place: 9.995
            // to two decimals has digits "9995" and scale 1, and becomes "1" with scale 2, which
            // is 10.00.
            ++n.scale;
            n.digits[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && n.digits[static_cast<std::size_t>(i - 1)] == '0') --i;
    }
    n.digits.resize(static_cast<std::size_t>(i));
    if (i == 0) {
        // Integers and decimals have no negative zero; binary floating point keeps it.
        if (n.kind != NumberKind::FloatingPoint) n.negative = false;
        n.scale = 0;
    }
}

// `minDigits` pads the exponent with zeros and never shortens it: with 3, an exponent of 4 becomes
// "E+004". The sign does not count towards it.
void AppendExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign) {
    out += expChar;
    if (value < 0) {
        out += '-';
        value = -value;
    } else if (positiveSign) {
        out += '+';
    }
    const std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < minDigits) out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
    out += digits;
}

// Expects digits already rounded to `decimals` places; whatever lies beyond them is left out
// without rounding.
void AppendFixed(std::string& out, const NumberBuffer& n, int decimals, bool grouped) {
    int digPos = n.scale;
    std::size_t di = 0;
    if (digPos > 0) {
        for (int k = digPos; k > 0; --k) {
            out += DigitAt(n, di++);
            // k counts the integer digits still to write, this one included. For 1234567 a comma
            // follows at k = 7 and k = 4, giving 1,234,567; k > 1 keeps one from following the
            // units digit.
            if (grouped && k > 1 && (k - 1) % kGroupSize == 0) out += ',';
        }
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += '.';
        // A negative scale stands for zeros between the point and the first digit: 0.05 has scale
        // -1 and gets one. The minimum keeps them within the requested decimals.
        if (digPos < 0) {
            const int zeros = std::min(-digPos, decimals);
            out.append(static_cast<std::size_t>(zeros), '0');
            decimals -= zeros;
        }
        for (; decimals > 0; --decimals) out += DigitAt(n, di++);
    }
}

// `digits` counts all significant digits, the one before the point included, so 1 means no point
// at all.
void AppendScientific(std::string& out, const NumberBuffer& n, int digits, char expChar) {
    std::size_t di = 0;
    out += n.digits.empty() ? '0' : DigitAt(n, di++);
    if (digits != 1) out += '.';
    while (--digits > 0) out += DigitAt(n, di++);
    // The buffer puts the point before its first digit and this form puts it after, hence scale -
    // 1: 12345 has scale 5 and exponent 4. Zero has no meaningful scale and gets exponent 0.
    AppendExponent(out, n.digits.empty() ? 0 : n.scale - 1, expChar, 3, true);
}

void AppendGeneral(std::string& out, const NumberBuffer& n, int maxDigits, char expChar, bool suppressScientific) {
    int digPos = n.scale;
    bool scientific = false;
    // The limits are on the scale, not the exponent shown. 0.0001 has scale -3 and stays plain,
    // while 0.00001 has scale -4 and becomes 1E-05. At the upper end, 15 digits allow scale 15, so
    // 1E+15 with scale 16 is scientific.
    if (!suppressScientific && (digPos > maxDigits || digPos < -3)) {
        digPos = 1;
        scientific = true;
    }
    std::size_t di = 0;
    if (digPos > 0) {
        do {
            out += DigitAt(n, di++);
        } while (--digPos > 0);
    } else {
        out += '0';
    }
    // The second test is for a decimal zero, which has no digits but a negative scale: scale -2
    // writes "0.00".
    if (di < n.digits.size() || digPos < 0) {
        out += '.';
        for (; digPos < 0; ++digPos) out += '0';
        while (di < n.digits.size()) out += n.digits[di++];
    }
    if (scientific) AppendExponent(out, n.scale - 1, expChar, 2, true);
}

// The standard formats C, F, N, E, G and P over a buffer.
std::string NumberToString(NumberBuffer n, char fmt, int maxDigits, bool isCorrectlyRounded,
                           std::string_view format) {
    std::string out;
    switch (fmt) {
        case 'C':
        case 'c': {
            if (maxDigits < 0) maxDigits = kDefaultDecimals;
            RoundNumber(n, n.scale + maxDigits, isCorrectlyRounded);
            // The sign is read after rounding, since RoundNumber clears it when an integer or
            // decimal becomes zero. A decimal -0.001 therefore gets no parentheses at two
            // decimals.
            if (n.negative) out += '(';
            out += kCurrencySymbol;
            AppendFixed(out, n, maxDigits, true);
            if (n.negative) out += ')';
            return out;
        }
        case 'F':
        case 'f':
        case 'N':
        case 'n': {
            if (maxDigits < 0) maxDigits = kDefaultDecimals;
            RoundNumber(n, n.scale + maxDigits, isCorrectlyRounded);
            if (n.negative) out += '-';
            AppendFixed(out, n, maxDigits, Upper(fmt) == 'N');
            return out;
        }
        case 'E':
        case 'e': {
            if (maxDigits < 0) maxDigits = kDefaultExponentPrecision;
            // The precision of E counts digits after the point, while RoundNumber and
            // AppendScientific count all significant digits, so the leading one is added.
            ++maxDigits;
            RoundNumber(n, maxDigits, isCorrectlyRounded);
            if (n.negative) out += '-';
            AppendScientific(out, n, maxDigits, fmt);
            return out;
        }
        case 'G':
        case 'g': {
            const char expChar = fmt == 'G' ? 'E' : 'e';
            if (maxDigits < 1) {
                // Only a missing precision takes this path. With "G0" a decimal goes on below,
                // where RoundNumber drops its trailing zeros: 1.50 shows as 1.5. As no rounding
                // clears the sign here, a negative zero is handled by the test on the digits.
                if (n.kind == NumberKind::Decimal && maxDigits == -1) {
                    // A decimal without precision shows all its digits, trailing zeros included.
                    if (n.negative && !n.digits.empty()) out += '-';
                    AppendGeneral(out, n, maxDigits, expChar, true);
                    return out;
                }
                maxDigits = static_cast<int>(n.digits.size());
            }
            RoundNumber(n, maxDigits, isCorrectlyRounded);
            if (n.negative) out += '-';
            AppendGeneral(out, n, maxDigits, expChar, false);
            return out;
        }
        case 'P':
        case 'p': {
            if (maxDigits < 0) maxDigits = kDefaultDecimals;
            // Multiplies by 100 by moving the point, which leaves the digits exact. This has to
            // precede the rounding, so that the decimals count from the percent value: 0.1234
            // gives 12.34 %.
            n.scale += 2;
            RoundNumber(n, n.scale + maxDigits, isCorrectlyRounded);
            if (n.negative) out += '-';
            AppendFixed(out, n, maxDigits, true);
            out += " %";
            return out;
        }
        default:
            ThrowBadSpecifier(format);
    }
}

// Start of section 0, 1 or 2 of a custom format; 0 when that section is
// absent or empty.
std::size_t FindSection(std::string_view f, int section) {
    if (section == 0) return 0;
    std::size_t src = 0;
    while (src < f.size()) {
        const char ch = f[src++];
        switch (ch) {
            // Semicolons within quotes or after a backslash are text and do not separate sections.
            case '\'':
            case '"':
                while (src < f.size() && f[src++] != ch) {
                }
                break;
            case '\\':
                if (src < f.size()) ++src;
                break;
            case ';':
                if (--section != 0) break;
                // In "0.00;-0.00;zero", section 1 starts at index 5 and section 2 at 11. An empty
                // section, as in "0;;zero", falls back to section 0, which the caller tells from
                // the returned 0 and then adds the minus sign itself.
                if (src < f.size() && f[src] != ';') return src;
                return 0;
            default:
                break;
        }
    }
    return 0;
}

// The symbol takes three bytes in UTF-8. Near the end of the format substr returns fewer bytes,
// which compare unequal.
bool IsPermilleAt(std::string_view f, std::size_t pos) { return f.substr(pos, kPermille.size()) == kPermille; }

// A custom numeric format ("#,##0.00", "0.###E+0", "+0.##;-0.##;0", "0%"), appended to
// `out`; `n` is rounded in place.
void AppendCustomFormat(std::string& out, NumberBuffer& n, std::string_view f) {
    // `out` may already hold the caller's text, so a minus sign has to go in at this place and not
    // at the front.
    const std::size_t start = out.size();
    std::size_t section = FindSection(f, n.digits.empty() ? 2 : (n.negative ? 1 : 0));
    int digitCount = 0;
    int decimalPos = -1;
    int firstDigit = 0;
    int lastDigit = 0;
    bool scientific = false;
    bool thousandSeps = false;
    // Scans the chosen section, then scales and rounds the number. It runs a second time when
    // rounding leaves zero and another section applies; the digits are then empty, so the second
    // pass ends the loop.
    while (true) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scientific = false;
        thousandSeps = false;
        int thousandPos = -1;
        int thousandCount = 0;
        int scaleAdjust = 0;
        std::size_t src = section;
        while (src < f.size()) {
            const char ch = f[src++];
            if (ch == ';') break;
            switch (ch) {
                case '#':
                    ++digitCount;
                    break;
                case '0':
                    // firstDigit is the number of placeholders before the first '0', lastDigit the
                    // number up to and including the last one. For "#,##0.00" they are 3 and 6,
                    // with decimalPos 4.
                    if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    // Commas between digit placeholders group; commas right
                    // before the decimal point (or the end) divide by 1000 each.
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            // Another comma at the same place adds a division by 1000. A comma at
                            // a later place shows that the earlier one stood between digits, so
                            // grouping is switched on and the count starts anew.
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    scaleAdjust += 2;
                    break;
                case '\'':
                case '"':
                    while (src < f.size() && f[src++] != ch) {
                    }
                    break;
                case '\\':
                    if (src < f.size()) ++src;
                    break;
                case 'E':
                case 'e':
                    if ((src < f.size() && f[src] == '0') ||
                        (src + 1 < f.size() && (f[src] == '+' || f[src] == '-') && f[src + 1] == '0')) {
                        // Steps over the sign and the exponent's zeros, which would otherwise be
                        // counted as digit placeholders.
                        while (++src < f.size() && f[src] == '0') {
                        }
                        scientific = true;
                    }
                    break;
                default:
                    if (IsPermilleAt(f, src - 1)) {
                        scaleAdjust += 3;
                        // One byte of the symbol has already been read; this skips the others.
                        src += kPermille.size() - 1;
                    }
                    break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // Commas that end right at the point scale the number: "0,," lowers the scale by 6, so
            // 1234567 is written as 1. In "#,##0" the comma stands at 1 and the point at 4, so it
            // groups.
            if (thousandPos == decimalPos) {
                scaleAdjust -= thousandCount * 3;
            } else {
                thousandSeps = true;
            }
        }
        if (!n.digits.empty()) {
            n.scale += scaleAdjust;
            // The scientific form keeps as many significant digits as there are placeholders. The
            // plain form keeps the integer digits and one digit for each placeholder after the
            // point: 1234.567 with "0.00" has pos 4 + 3 - 1 = 6 and rounds to 1234.57.
            const int pos = scientific ? digitCount : n.scale + digitCount - decimalPos;
            RoundNumber(n, pos, false);
            if (n.digits.empty()) {
                // Rounded to zero: the zero section applies when there is one.
                const std::size_t zeroSection = FindSection(f, 2);
                // Without a zero section the result is 0, so a number that started in the negative
                // section moves to the first one. A decimal -0.01 with "0.0;(0.0)" is then written
                // as 0.0, not (0.0).
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            if (n.kind != NumberKind::FloatingPoint) n.negative = false;
            n.scale = 0;
        }
        break;
    }

    // Both are turned into positions relative to the point, on the scale of digPos, where 1 is the
    // units place and 0 the first decimal. "#,##0.00" gives 1 and -2: zeros are forced from the
    // units to the second decimal.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos = 0;
    int adjust = 0;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        // digPos is the place of the next digit and counts down. A positive adjust is the number
        // of integer digits without a placeholder; a negative one is the number of placeholders
        // before the first digit. For 1234567 with "#,##0.00", digPos is 7 and adjust 3.
        digPos = std::max(n.scale, decimalPos);
        adjust = n.scale - decimalPos;
    }

    std::size_t di = 0;
    bool decimalWritten = false;
    const auto separatorAfterDigit = [&] {
        if (thousandSeps && digPos > 1 && (digPos - 1) % kGroupSize == 0) out += ',';
    };
    std::size_t src = section;
    while (src < f.size()) {
        const char ch = f[src++];
        if (ch == ';') break;
        // The point is in this test for formats with no integer placeholder: ".00" with 12.5 has
        // to write 12 before the point.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // Integer digits beyond the placeholders go at the first one.
            while (adjust > 0) {
                out += DigitAt(n, di++);
                separatorAfterDigit();
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char digit = '\0';
                if (adjust < 0) {
                    ++adjust;
                    // A placeholder ahead of the number's first digit writes nothing until the
                    // first '0' of the format is reached; from there it writes zeros, so 12 with
                    // "0000" gives 0012.
                    digit = digPos <= firstDigit ? '0' : '\0';
                } else if (di < n.digits.size()) {
                    digit = n.digits[di++];
                } else {
                    // When the digits have run out, zeros go on as far as the last '0' of the
                    // format: 5 with "0.0##" gives 5.0.
                    digit = digPos > lastDigit ? '0' : '\0';
                }
                if (digit != '\0') {
                    out += digit;
                    separatorAfterDigit();
                }
                // Counts down even when nothing was written, because the place belongs to the
                // placeholder and not to the output.
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                // The point appears only if something follows it, a forced zero or a remaining
                // digit; 5 with "0.##" gives 5, without a point.
                if (lastDigit < 0 || (decimalPos < digitCount && di < n.digits.size())) {
                    out += '.';
                    decimalWritten = true;
                }
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (src < f.size() && f[src] != ch) out += f[src++];
                if (src < f.size()) ++src;
                break;
            case '\\':
                if (src < f.size()) out += f[src++];
                break;
            case 'E':
            case 'e': {
                // Also reached by a second exponent in the section, since the flag is cleared
                // after the first is written; its letter, sign and zeros are then plain text.
                if (!scientific) {
                    out += ch;
                    if (src < f.size()) {
                        if (f[src] == '+' || f[src] == '-') out += f[src++];
                        while (src < f.size() && f[src] == '0') out += f[src++];
                    }
                    break;
                }
                bool positiveSign = false;
                int minDigits = 0;
                if (src < f.size() && f[src] == '0') {
                    ++minDigits;
                } else if (src + 1 < f.size() && f[src] == '+' && f[src + 1] == '0') {
                    positiveSign = true;
                } else if (src + 1 < f.size() && f[src] == '-' && f[src + 1] == '0') {
                    // sign only when negative
                } else {
                    out += ch;
                    break;
                }
                while (++src < f.size() && f[src] == '0') ++minDigits;
                minDigits = std::min(minDigits, 10);
                // The digits before the point take up decimalPos places, so the exponent is what
                // remains of the scale: 12345 with "0.00E+00" has scale 5 and decimalPos 1 and
                // gives 1.23E+04.
                AppendExponent(out, n.digits.empty() ? 0 : n.scale - decimalPos, ch, minDigits, positiveSign);
                scientific = false;
                break;
            }
            default:
                out += ch;
                break;
        }
    }
    // A negative section of its own is expected to show the sign, so it is added for section 0
    // alone. It goes ahead of leading literals, and empty output gets none.
    if (n.negative && section == 0 && out.size() > start) out.insert(start, 1, '-');
}

std::string NumberToStringFormat(NumberBuffer n, std::string_view f) {
    std::string out;
    AppendCustomFormat(out, n, f);
    return out;
}

std::string FormatInteger(std::uint64_t magnitude, bool negative, int bits, std::string_view format) {
    const auto standard = ParseStandardFormat(format);
    const std::string digits = std::to_string(magnitude);
    if (standard) {
        const char letter = Upper(standard->letter);
        // The full digits are returned as they are, which keeps a 20-digit integer from being
        // rounded or made scientific.
        if (letter == 'G' && standard->precision < 1) return negative ? "-" + digits : digits;
        if (letter == 'D') {
            std::string out = negative ? "-" : "";
            // The precision counts digits without the sign: -42 with "D5" gives -00042.
            if (standard->precision > static_cast<int>(digits.size()))
                out.append(static_cast<std::size_t>(standard->precision) - digits.size(), '0');
            return out + digits;
        }
        if (letter == 'X') {
            // Rebuilds the two's complement pattern from the magnitude and cuts it to the width of
            // the source type: -1 with 8 bits gives FF, not sixteen digits. At 64 bits the mask is
            // skipped, because shifting by the full width is undefined.
            std::uint64_t bitsValue = negative ? ~magnitude + 1 : magnitude;
            if (bits < 64) bitsValue &= (std::uint64_t{1} << bits) - 1;
            char hex[17];
            const auto end = std::to_chars(hex, hex + sizeof hex, bitsValue, 16).ptr;
            std::string out(hex, end);
            if (standard->letter == 'X') std::transform(out.begin(), out.end(), out.begin(), Upper);
            if (standard->precision > static_cast<int>(out.size()))
                out.insert(0, static_cast<std::size_t>(standard->precision) - out.size(), '0');
            return out;
        }
        if (letter == 'R') ThrowBadSpecifier(format);
    }
    NumberBuffer n;
    n.kind = NumberKind::Integer;
    // Zero leaves the buffer empty, the form in which the rounding and the choice of section
    // recognise it.
    if (magnitude != 0) {
        n.digits = digits;
        n.scale = static_cast<int>(digits.size());
        n.negative = negative;
    }
    return standard ? NumberToString(std::move(n), standard->letter, standard->precision, false, format)
                    : NumberToStringFormat(std::move(n), format);
}

template <class T>
void AppendBinaryFloat(std::string& out, T value, std::string_view format, int generalDigits) {
    // NaN and the infinities have no digits. They return before the format is parsed, so a bad
    // format does not throw for them.
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return;
    }
    const auto standard = ParseStandardFormat(format);
    const auto digits = [&](std::chars_format fmt, int precision) {
        // Zero gets an empty buffer without a conversion and keeps its sign bit, so a negative
        // zero can still be shown as -0.
        if (value == 0) {
            NumberBuffer zero;
            zero.kind = NumberKind::FloatingPoint;
            zero.negative = std::signbit(value);
            return zero;
        }
        return FloatDigits(value, fmt, precision);
    };
    if (!standard) {
        // The number is cut to its general digits before the pattern sees it, so 0.1 + 0.2 shows
        // as 0.3 however many placeholders follow. The precision is one less because scientific
        // text has one digit before the point.
        NumberBuffer n = digits(std::chars_format::scientific, generalDigits - 1);
        AppendCustomFormat(out, n, format);
        return;
    }

    char fmt = standard->letter;
    int precision = standard->precision;
    NumberBuffer n;
    switch (Upper(fmt)) {
        case 'R':
            fmt = fmt == 'R' ? 'G' : 'g';
            precision = -1;
            [[fallthrough]];
        case 'G':
            if (precision <= 0) {
                n = digits(std::chars_format::scientific, -1);  // shortest round trip
                // The precision now serves as the limit for scientific notation and must not cut
                // the shortest digits, which can be 17 for a double. The lower bound keeps a short
                // number such as 100000 plain.
                precision = std::max(static_cast<int>(n.digits.size()), generalDigits);
            } else {
                n = digits(std::chars_format::scientific, precision - 1);
            }
            break;
        case 'E':
            if (precision < 0) precision = kDefaultExponentPrecision;
            n = digits(std::chars_format::scientific, precision);
            break;
        case 'F':
        case 'N':
        case 'C':
        case 'P': {
            if (precision < 0) precision = kDefaultDecimals;
            // The fixed formats round a tie of the exact value away from zero: the value
            // is then written with the one digit more that it has (a 5) and rounded here.
            const int decimals = Upper(fmt) == 'P' ? precision + 2 : precision;
            // 0.125 with "F2" has three binary fraction digits, one more than wanted, so it is a
            // tie. It is written in full and rounded up to 0.13, where std::to_chars would give
            // 0.12. P looks two places further, because NumberToString moves the point by two.
            if (value != 0 && BinaryFractionDigits(value) == decimals + 1) {
                n = digits(std::chars_format::fixed, decimals + 1);
                out += NumberToString(std::move(n), fmt, precision, false, format);
                return;
            }
            n = digits(std::chars_format::fixed, decimals);
            break;
        }
        default:
            ThrowBadSpecifier(format);
    }
    // These digits come rounded from std::to_chars, and the flag keeps RoundNumber from rounding
    // them again.
    out += NumberToString(std::move(n), fmt, precision, true, format);
}

template <class T>
std::string FormatBinaryFloat(T value, std::string_view format, int generalDigits) {
    std::string out;
    AppendBinaryFloat(out, value, format, generalDigits);
    return out;
}

}  // namespace

std::string FormatNumberBuffer(NumberBuffer number, std::string_view format) {
    const auto standard = ParseStandardFormat(format);
    if (!standard) return NumberToStringFormat(std::move(number), format);
    const char letter = Upper(standard->letter);
    if (letter == 'D' || letter == 'X' || letter == 'R') ThrowBadSpecifier(format);
    return NumberToString(std::move(number), standard->letter, standard->precision, false, format);
}

NumberBuffer DecimalTextToNumberBuffer(std::string_view text) { return ReadDigitsText(text, NumberKind::Decimal); }

std::string FormatSignedInteger(std::int64_t value, int bits, std::string_view format) {
    const bool negative = value < 0;
    // Negating in unsigned arithmetic also works for the smallest value, whose magnitude of 2^63
    // does not fit a signed 64-bit integer.
    const std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return FormatInteger(magnitude, negative, bits, format);
}

std::string FormatUnsignedInteger(std::uint64_t value, std::string_view format) {
    // With 64 bits the hex form is not masked; the value of a narrower unsigned type already fits
    // its own width.
    return FormatInteger(value, false, 64, format);
}

std::string FormatDecimal(const Decimal& value, std::string_view format) {
    // Goes through the decimal's text, so trailing zeros in that text reach the buffer and show
    // under G. The text has to be plain digits with an optional exponent, or ReadDigitsText throws
    // std::invalid_argument.
    return FormatNumberBuffer(DecimalTextToNumberBuffer(value.ToString()), format);
}

std::string FormatDouble(double value, std::string_view format) {
    return FormatBinaryFloat(value, format, kDoubleGeneralDigits);
}

std::string FormatFloat(float value, std::string_view format) {
    // The value stays a float, so the shortest digits are those that identify a float: 0.1f gives
    // 0.1, not the longer digits of its double value.
    return FormatBinaryFloat(value, format, kFloatGeneralDigits);
}

// Custom formats are written straight into `out`; the standard ones still build a string of their
// own first.
void AppendDouble(std::string& out, double value, std::string_view format) {
    AppendBinaryFloat(out, value, format, kDoubleGeneralDigits);
}

void AppendFloat(std::string& out, float value, std::string_view format) {
    AppendBinaryFloat(out, value, format, kFloatGeneralDigits);
}

// Formats decimal text as the double it denotes, without converting it. On false `out` is
// unchanged, and the caller has to format the value another way.
bool TryAppendDecimalTextAsDouble(std::string& out, std::string_view text, std::string_view format) {
    // Short enough that the value is far inside a double's normal range.
    constexpr std::size_t kMaxText = 40;
    // Standard formats are turned down, and so is an empty one, which counts as G. A letter with
    // more than nine digits throws FormatException here instead of returning false.
    if (text.empty() || text.size() > kMaxText || ParseStandardFormat(format)) return false;
    std::size_t i = text[0] == '-' ? 1 : 0;
    const std::size_t integerBegin = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    // Digits are required on both sides of a point, so ".5" and "5." are refused, as are exponents
    // and a leading plus sign.
    if (i == integerBegin) return false;
    if (i < text.size()) {
        if (text[i] != '.') return false;
        const std::size_t fractionBegin = ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        if (i == fractionBegin || i != text.size()) return false;
    }
    NumberBuffer n = ReadDigitsText(text, NumberKind::FloatingPoint);
    // Trimmed before the digits are counted, so "1.5000000000000000000" passes with two digits; it
    // also matches the buffers FloatDigits produces.
    TrimTrailingZeros(n);
    // More digits than a double keeps: its 15-digit rendering may differ from the text.
    if (n.digits.size() > static_cast<std::size_t>(kDoubleGeneralDigits)) return false;
    // A zero keeps its sign, as the double "-0" reads as does.
    AppendCustomFormat(out, n, format);
    return true;
}

}  // namespace plat
