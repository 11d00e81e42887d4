/*
 * Turns result values into display strings without keeping any state, so each function can be
 * called alone and in any order. Localized names are returned as keys, not as text, and a yield's
 * colour is returned as a sign for the caller to apply. The share texts build on ShareMessage, and
 * XShareText additionally works an invitation link into the finished text.
 */
#include "game/ingame/result/InGameResultTexts.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "game/app/effect/ShareMessage.h"
#include "platform/numeric/NumberParse.h"
#include "platform/text/DateTimeFormatter.h"
#include "platform/text/Format.h"

namespace nerolu {

std::string InGameResultTexts::PlayTimeText(std::int64_t playSeconds) {
  const std::int64_t magnitude = playSeconds < 0 ? -playSeconds : playSeconds;
  // For example, 90061 seconds is 25 hours, 1 minute and 1 second; 25 % 24 leaves 1, so the text
  // is "01:01:01".
  const std::int64_t hours = (magnitude / 3600) % 24;
  const std::int64_t minutes = (magnitude / 60) % 60;
  const std::int64_t seconds = magnitude % 60;
  return plat::Format("{0:D2}:{1:D2}:{2:D2}", hours, minutes, seconds);
}

std::string InGameResultTexts::DateText(std::string_view localeCode, const plat::DateTime& localTime) {
  // The locale must match "en-US" exactly; a bare "en" gets the numeric form.
  return plat::FormatDateTime(localTime, localeCode == "en-US" ? "MMM d, yyyy HH:mm" : "MM/dd/yyyy HH:mm");
}

std::string_view InGameResultTexts::YieldNameKey(EYieldParameterType type) noexcept {
  switch (type) {
    case EYieldParameterType::BASE: return "BaseRewards";
    case EYieldParameterType::TACKLE_RARITY_BONUS: return "TackleRarityBonus";
    case EYieldParameterType::SKILL_BONUS: return "SkillBuff";
    case EYieldParameterType::LAND_COMMISSION: return "InGameCommissions";
    case EYieldParameterType::LAND_OCCUPANCY: return "LandOccupancy";
    default: return {};
  }
}

InGameResultTexts::YieldValue InGameResultTexts::YieldValueText(EYieldParameterType type, std::string_view value) {
  // BASE is tested before the sign, so even a negative base value stays Unchanged.
  if (type == EYieldParameterType::BASE) return {std::string(value), YieldSign::Unchanged};
  if (!value.empty() && value.front() == '-') return {std::string(value), YieldSign::Minus};
  // Only the first character is examined, not the number: "5" becomes "+5", "0" becomes "+0", and
  // an empty value becomes a lone "+".
  return {"+" + std::string(value), YieldSign::Plus};
}

// For example, 1234.5 shows as "1,234.5", and 0 as "0", because only the last integer digit is
// mandatory.
std::string InGameResultTexts::WhaleTokenValueText(const plat::Decimal& tokenValue) { return plat::Format("{0:#,##0.####}", tokenValue); }

std::string InGameResultTexts::NativeShareText(const plat::Decimal& zavoPoints, const ShareSettings* settings) {
  return ShareMessage::FormatTextForNativeShare(zavoPoints, settings);
}

std::string InGameResultTexts::XShareText(const plat::Decimal& zavoPoints, const ShareSettings* settings,
                                          const std::optional<std::string>& invitationUrl) {
  std::string text = ShareMessage::FormatTextForXShare(zavoPoints, settings);
  if (!invitationUrl || invitationUrl->empty()) return text;
  const std::string body = ShareMessage::BuildZavoPointBody(zavoPoints);
  // The X text begins with the same body; what follows it is the hashtags and the handle.
  const std::string rest = text.compare(0, body.size(), body) == 0 ? text.substr(body.size()) : text;
  // The body is cut from the front of the original text before being written again here, so it
  // appears once. If the text did not start with it, rest is the whole text and nothing is lost.
  return body + "\n\n" + ShareMessage::PlayNowCallToAction() + "\n" + *invitationUrl + rest;
}

}  // namespace nerolu
