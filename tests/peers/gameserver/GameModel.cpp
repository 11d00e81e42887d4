/*
 * Converts amounts and times between text and exact integers. An amount is a count of 10^-28
 * units, so parsing and printing never pass through floating point. A time is milliseconds since
 * 1970 in UTC, split into whole days and a rest within the day, and the two calendar helpers turn
 * the days into a date and back. Both parsers must use up the whole text and answer none
 * otherwise.
 */
#include "tests/peers/gameserver/GameModel.h"

#include <cstdio>

namespace kiv::test::gameserver {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // The year is counted from March, so January and February belong to the year before and a leap
  // day comes last.
  y -= m <= 2;
  // Division truncates towards zero, so negative years are shifted first to round down: year -1
  // falls in era -1 as year 399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // March is month 0 here; the unsigned sum with -3 wraps round to the right value. April, month
  // 1, gives 155 / 5 = 31 days before it.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days. For 1970-01-01, era 4 and day 135080 give 584388 + 135080
  // - 719468 = 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365. On the era's last day, 146096, the final term
  // keeps the result at 399 instead of 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

}  // namespace

const Amount::Units& Amount::One() {
  static const Units one = boost::multiprecision::pow(Units(10), kPlaces);
  return one;
}

std::optional<Amount> Amount::Parse(std::string_view text) {
  // The largest magnitude of the 96-bit decimal: 2^96 - 1.
  static const Units kMax = (Units(1) << 96) - 1;
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  const std::size_t intStart = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  const std::size_t intDigits = i - intStart;
  // 2^96 - 1 has 29 digits, so longer texts are refused before they are accumulated. Leading zeros
  // count towards the limit.
  if (intDigits == 0 || intDigits > 29) return std::nullopt;
  Units whole = 0;
  for (std::size_t k = intStart; k < i; ++k) whole = whole * 10 + (text[k] - '0');
  Units frac = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    const std::size_t fracStart = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    const std::size_t fracDigits = i - fracStart;
    if (fracDigits == 0 || fracDigits > static_cast<std::size_t>(kPlaces)) return std::nullopt;
    for (std::size_t k = fracStart; k < i; ++k) frac = frac * 10 + (text[k] - '0');
    // Scales the fraction to 28 places: "5" becomes 5 followed by 27 zeros.
    for (std::size_t k = fracDigits; k < static_cast<std::size_t>(kPlaces); ++k) frac *= 10;
  }
  if (i != text.size() || whole > kMax) return std::nullopt;
  const Units units = whole * One() + frac;
  return Amount{negative ? Units(-units) : units};
}

std::string Amount::Text() const {
  // The sign is set aside first, because -0.5 has a whole part of 0 and would lose its minus.
  const bool negative = units < 0;
  const Units abs = negative ? Units(-units) : units;
  std::string s = (abs / One()).str();
  const Units frac = abs % One();
  if (frac != 0) {
    std::string f = frac.str();
    // The number's text has no leading zeros, so they are put back: 0.05 would otherwise print as
    // 0.5.
    f.insert(0, static_cast<std::size_t>(kPlaces) - f.size(), '0');
    while (!f.empty() && f.back() == '0') f.pop_back();
    s += "." + f;
  }
  return negative ? "-" + s : s;
}

std::int64_t Amount::Ceiling() const {
  Units whole = units / One();  // truncated towards zero
  // Truncation already rounds negative amounts up, so only positive ones need the step: 2.1 gives
  // 3, -2.1 gives -2.
  if (units > 0 && units % One() != 0) ++whole;
  return whole.convert_to<std::int64_t>();
}

std::string FormatIsoMs(std::int64_t ms) {
  std::int64_t days = ms / 86400000;
  std::int64_t rest = ms % 86400000;
  // Times before 1970 leave a negative rest, so a day is borrowed: -1 ms becomes day -1 with
  // 86399999 ms, the last millisecond of 1969.
  if (rest < 0) {
    rest += 86400000;
    --days;
  }
  std::int64_t y;
  unsigned m, d;
  CivilFromDays(days, y, m, d);
  const auto h = static_cast<int>(rest / 3600000);
  const auto mi = static_cast<int>(rest / 60000 % 60);
  const auto s = static_cast<int>(rest / 1000 % 60);
  const auto f = static_cast<int>(rest % 1000);
  char buf[40];
  if (f == 0)
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02d:%02d:%02dZ", static_cast<long long>(y), m, d, h, mi, s);
  else
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<long long>(y), m, d, h, mi, s,
                  f);
  return buf;
}

std::optional<std::int64_t> ParseIsoMs(std::string_view t) {
  auto num = [&](std::size_t at, std::size_t n, int& out) {
    if (at + n > t.size()) return false;
    out = 0;
    for (std::size_t k = at; k < at + n; ++k) {
      if (!IsDigit(t[k])) return false;
      out = out * 10 + (t[k] - '0');
    }
    return true;
  };
  int y, mo, d, h, mi, s;
  // The length test must come before the direct reads of t[4] to t[16]; num checks its own bounds.
  if (!num(0, 4, y) || t.size() < 19 || t[4] != '-' || !num(5, 2, mo) || t[7] != '-' || !num(8, 2, d) ||
      (t[10] != 'T' && t[10] != 't' && t[10] != ' ') || !num(11, 2, h) || t[13] != ':' || !num(14, 2, mi) ||
      t[16] != ':' || !num(17, 2, s))
    return std::nullopt;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) return std::nullopt;
  std::size_t i = 19;
  std::int64_t fracMs = 0;
  if (i < t.size() && t[i] == '.') {
    ++i;
    int digits = 0;
    while (i < t.size() && IsDigit(t[i])) {
      // Digits after the third are dropped, not rounded: ".9999" gives 999 ms.
      if (digits < 3) fracMs = fracMs * 10 + (t[i] - '0');
      ++digits;
      ++i;
    }
    if (digits == 0) return std::nullopt;
    // Short fractions are scaled up, so ".5" gives 500 ms.
    for (int k = digits; k < 3; ++k) fracMs *= 10;
  }
  // A text without a zone is read as UTC.
  std::int64_t offsetMin = 0;
  if (i < t.size() && (t[i] == 'Z' || t[i] == 'z')) {
    ++i;
  } else if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    const int sign = t[i] == '-' ? -1 : 1;
    int oh, om;
    if (!num(i + 1, 2, oh) || i + 3 >= t.size() || t[i + 3] != ':' || !num(i + 4, 2, om)) return std::nullopt;
    offsetMin = sign * (oh * 60 + om);
    i += 6;
  }
  if (i != t.size()) return std::nullopt;
  const std::int64_t days = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
  // Subtracting the offset turns local time into UTC: 09:00 at +09:00 is 00:00Z.
  return ((days * 24 + h) * 60 + mi - offsetMin) * 60000 + static_cast<std::int64_t>(s) * 1000 + fracMs;
}

}  // namespace kiv::test::gameserver
