#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace plat::detail {

/// The fields of an ISO 8601 date-time text: the clock time as written, in
/// ticks since 0001-01-01, and the zone if the text has one.
struct IsoDateTimeText {
    std::int64_t clockTicks = 0;
    /// Minutes east of UTC; set for "Z" (0) and for "+hh:mm" forms.
    std::optional<int> offsetMinutes;
    /// True when the zone was written "Z".
    bool utcDesignator = false;
};

/// Reads "yyyy-MM-dd[(T| )HH:mm[:ss[.f…]]][Z|±hh[:mm]]" with optional white
/// space around; nothing for a text of another shape or an invalid date.
[[nodiscard]] std::optional<IsoDateTimeText> ReadIsoDateTimeText(std::string_view text);

}  // namespace plat::detail
