#include "platform/time/IsoDateTimeText.h"

#include <date/date.h>

#include <cmath>

#include "platform/time/DateTime.h"

namespace plat::detail {
namespace {

class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}
    [[nodiscard]] bool AtEnd() const { return pos_ >= text_.size(); }
    [[nodiscard]] char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++pos_;
        return true;
    }
    /// Exactly `count` decimal digits.
    std::optional<int> Digits(int count) {
        int value = 0;
        for (int i = 0; i < count; ++i) {
            const char c = Peek();
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
            ++pos_;
        }
        return value;
    }
    /// A fraction of a second written with one or more digits, rounded to ticks.
    std::optional<std::int64_t> FractionTicks() {
        std::int64_t ticks = 0;
        int digits = 0;
        int roundDigit = -1;
        while (Peek() >= '0' && Peek() <= '9') {
            const int d = Peek() - '0';
            if (digits < 7) {
                ticks = ticks * 10 + d;
            } else if (digits == 7) {
                roundDigit = d;
            }
            ++digits;
            ++pos_;
        }
        if (digits == 0) return std::nullopt;
        for (int i = digits; i < 7; ++i) ticks *= 10;
        if (roundDigit >= 5) ++ticks;
        return ticks;
    }
    void SkipSpaces() {
        while (Peek() == ' ' || Peek() == '\t' || Peek() == '\r' || Peek() == '\n') ++pos_;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

std::optional<IsoDateTimeText> ReadIsoDateTimeText(std::string_view text) {
    Cursor in(text);
    in.SkipSpaces();
    const auto year = in.Digits(4);
    if (!year || !in.Take('-')) return std::nullopt;
    const auto month = in.Digits(2);
    if (!month || !in.Take('-')) return std::nullopt;
    const auto day = in.Digits(2);
    if (!day) return std::nullopt;
    const date::year_month_day ymd{date::year{*year}, date::month{static_cast<unsigned>(*month)},
                                   date::day{static_cast<unsigned>(*day)}};
    if (*year < 1 || !ymd.ok()) return std::nullopt;
    const auto days = date::sys_days{ymd}.time_since_epoch().count();
    IsoDateTimeText result;
    result.clockTicks = DateTime::UnixEpochTicks + static_cast<std::int64_t>(days) * TimeSpan::TicksPerDay;

    if (in.Take('T') || in.Take(' ')) {
        const auto hour = in.Digits(2);
        if (!hour || !in.Take(':')) return std::nullopt;
        const auto minute = in.Digits(2);
        if (!minute || *hour > 23 || *minute > 59) return std::nullopt;
        std::int64_t ticks = *hour * TimeSpan::TicksPerHour + *minute * TimeSpan::TicksPerMinute;
        if (in.Take(':')) {
            const auto second = in.Digits(2);
            if (!second || *second > 59) return std::nullopt;
            ticks += *second * TimeSpan::TicksPerSecond;
            if (in.Take('.') || in.Take(',')) {
                const auto fraction = in.FractionTicks();
                if (!fraction) return std::nullopt;
                ticks += *fraction;
            }
        }
        result.clockTicks += ticks;
        if (in.Take('Z') || in.Take('z')) {
            result.offsetMinutes = 0;
            result.utcDesignator = true;
        } else if (in.Peek() == '+' || in.Peek() == '-') {
            const int sign = in.Take('-') ? -1 : (in.Take('+'), 1);
            const auto offHours = in.Digits(2);
            if (!offHours) return std::nullopt;
            int offMinutes = 0;
            const bool colon = in.Take(':');
            if (colon || (in.Peek() >= '0' && in.Peek() <= '9')) {
                const auto m = in.Digits(2);
                if (!m || *m > 59) return std::nullopt;
                offMinutes = *m;
            }
            const int total = *offHours * 60 + offMinutes;
            if (total > 14 * 60) return std::nullopt;
            result.offsetMinutes = sign * total;
        }
    }
    in.SkipSpaces();
    if (!in.AtEnd()) return std::nullopt;
    if (result.clockTicks < 0 || result.clockTicks > DateTime::MaxTicks) return std::nullopt;
    return result;
}

}  // namespace plat::detail
