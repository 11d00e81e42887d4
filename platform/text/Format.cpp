/*
 * Builds text from a composite format by scanning it once from left to right and appending to a
 * single output string. Literal runs and doubled braces are copied; an item in braces is parsed
 * into an index, a width and a format text, and the argument at that index then appends itself.
 * FormatArg::AppendTo chooses the formatter from the type the variant holds. Padding comes last,
 * because it needs the length of the finished item.
 */
#include "platform/text/Format.h"

#include "platform/text/Utf16.h"

namespace plat {
namespace {

// Inherits from the lambdas it is given and merges their call operators into one overload set, so
// std::visit picks the lambda by the type held.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

[[noreturn]] void ThrowBadComposite(std::string_view format) {
    throw FormatException("Input string was not in a correct format: '" + std::string(format) + "'");
}

// Exclusive limit, tested after each digit: the value before a step is at most 999,999, so value *
// 10 + 9 stays within an int.
constexpr int kMaxIndexOrWidth = 1'000'000;

}  // namespace

void FormatArg::AppendTo(std::string& out, std::string_view format) const {
    std::visit(Overloaded{
                   [&](const Signed& v) { out += FormatSignedInteger(v.value, v.bits, format); },
                   [&](std::uint64_t v) { out += FormatUnsignedInteger(v, format); },
                   [&](bool v) { out += v ? "True" : "False"; },
                   [&](char v) { out += v; },
                   [&](float v) { out += FormatFloat(v, format); },
                   [&](double v) { out += FormatDouble(v, format); },
                   [&](std::string_view v) { out += v; },
                   [&](const DateTime* v) { out += FormatDateTime(*v, format); },
                   [&](const DateTimeOffset* v) { out += FormatDateTimeOffset(*v, format); },
                   [&](const TimeSpan& v) { out += FormatTimeSpan(v, format); },
                   [&](const Decimal* v) { out += FormatDecimal(*v, format); },
               },
               value_);
}

std::string FormatComposite(std::string_view format, std::span<const FormatArg> args) {
    // No reservation: a short result stays in the string's inline storage (no heap).
    std::string out;
    std::size_t pos = 0;
    const std::size_t len = format.size();
    const auto skipSpaces = [&] {
        while (pos < len && format[pos] == ' ') ++pos;
    };
    const auto readNumber = [&]() -> int {
        // At least one digit is required, so "{}" and "{0,}" are malformed.
        if (pos >= len || format[pos] < '0' || format[pos] > '9') ThrowBadComposite(format);
        int value = 0;
        while (pos < len && format[pos] >= '0' && format[pos] <= '9') {
            value = value * 10 + (format[pos++] - '0');
            if (value >= kMaxIndexOrWidth) ThrowBadComposite(format);
        }
        return value;
    };
    while (pos < len) {
        const char ch = format[pos];
        if (ch == '}') {
            if (pos + 1 < len && format[pos + 1] == '}') {
                out += '}';
                pos += 2;
                continue;
            }
            ThrowBadComposite(format);
        }
        if (ch != '{') {
            const std::size_t next = format.find_first_of("{}", pos);
            const std::size_t end = next == std::string_view::npos ? len : next;
            out.append(format.substr(pos, end - pos));
            pos = end;
            continue;
        }
        if (pos + 1 < len && format[pos + 1] == '{') {
            out += '{';
            pos += 2;
            continue;
        }
        ++pos;
        const int index = readNumber();
        skipSpaces();
        int width = 0;
        bool leftAlign = false;
        if (pos < len && format[pos] == ',') {
            ++pos;
            skipSpaces();
            if (pos < len && format[pos] == '-') {
                leftAlign = true;
                ++pos;
            }
            width = readNumber();
            skipSpaces();
        }
        std::string_view itemFormat;
        if (pos < len && format[pos] == ':') {
            const std::size_t start = ++pos;
            // The item format ends at the first '}', with no escape for braces: in "{0:N2}}}" the
            // item is "{0:N2}" and the other two braces give one literal brace.
            while (pos < len && format[pos] != '}') {
                if (format[pos] == '{') ThrowBadComposite(format);
                ++pos;
            }
            itemFormat = format.substr(start, pos - start);
        }
        if (pos >= len || format[pos] != '}') ThrowBadComposite(format);
        ++pos;
        // Tested after the whole item is parsed, so a malformed item is reported before a missing
        // argument.
        if (index >= static_cast<int>(args.size()))
            throw FormatException("Index (zero based) must be greater than or equal to zero and less than the size "
                                  "of the argument list: {" + std::to_string(index) + "}");
        const std::size_t itemStart = out.size();
        args[static_cast<std::size_t>(index)].AppendTo(out, itemFormat);
        // Alignment counts characters as the runtime does: in UTF-16 units.
        const std::size_t itemLength = Utf16Length(std::string_view(out).substr(itemStart));
        // The width is a minimum, so a longer item is never cut. With "{0,6}" and 42, four spaces
        // are inserted at itemStart, ahead of the item but behind the text already written;
        // "{0,-6}" appends them.
        if (static_cast<std::size_t>(width) > itemLength) {
            const std::size_t pad = static_cast<std::size_t>(width) - itemLength;
            if (leftAlign) {
                out.append(pad, ' ');
            } else {
                out.insert(itemStart, pad, ' ');
            }
        }
    }
    return out;
}

}  // namespace plat
