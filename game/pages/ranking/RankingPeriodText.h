#pragma once
// The period of a ranking season or community event as the ranking pages show it: in
// "en-US" "Jan 5, 2026 09:00 - Jan 19, 2026 09:00", in every other locale
// "2026/1/5 09:00 〜 2026/1/19 09:00". Both times are shown as given (the callers pass
// local times).

#include <string>
#include <string_view>

#include "platform/time/DateTime.h"

namespace nerolu {

[[nodiscard]] std::string RankingPeriodText(const plat::DateTime& start, const plat::DateTime& end, std::string_view locale);

}  // namespace nerolu
