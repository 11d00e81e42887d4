/*
 * The locale is compared exactly, so "en-GB" takes the year-first layout with the wave dash, just
 * as a locale of another language does.
 */
#include "game/pages/ranking/RankingPeriodText.h"

#include "platform/text/DateTimeFormatter.h"

namespace nerolu {

std::string RankingPeriodText(const plat::DateTime& start, const plat::DateTime& end, std::string_view locale) {
  if (locale == "en-US")
    return plat::FormatDateTime(start, "MMM d, yyyy HH:mm") + " - " + plat::FormatDateTime(end, "MMM d, yyyy HH:mm");
  return plat::FormatDateTime(start, "yyyy/M/d HH:mm") + " \u301C " + plat::FormatDateTime(end, "yyyy/M/d HH:mm");
}

}  // namespace nerolu
