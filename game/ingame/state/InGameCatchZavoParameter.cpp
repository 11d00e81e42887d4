/*
 * Turns the server's catch data into the values that the cut scene reads. The number texts all go
 * through one decimal parse, so the four readers differ only in the type they convert to, and the
 * whole-number reader also in the extra checks it makes. A text that fails becomes zero, so a bad
 * field costs one value and not the whole catch. The three constructors fill different sets of
 * fields, and whatever a constructor leaves out keeps the default given in the class.
 */
#include "game/ingame/state/InGameCatchZavoParameter.h"

#include <cmath>
#include <optional>
#include <utility>

#include "framework/core/log/KivLog.h"
#include "framework/core/log/KivLogTag.h"
#include "platform/numeric/Decimal.h"

namespace nerolu {

namespace {

// Gives an empty optional instead of zero on failure, so that a caller can tell a bad text from a
// real "0" and supply the zero of its own type.
std::optional<plat::Decimal> ParseCatchNumber(const std::string& text, const char* what) {
  std::optional<plat::Decimal> value = plat::Decimal::TryParse(text);
  if (!value) {
    kiv::KivLog::WarningLog([&] { return std::string("the catch's ") + what + " \"" + text + "\" is not a number; 0 is used"; },
                            kiv::KivLogTag::ProjectLogTagHash);
  }
  return value;
}

}  // namespace

float InGameParseFloat(const std::string& text, const char* what) {
  const auto value = ParseCatchNumber(text, what);
  return value ? value->ToSingle() : 0.0f;
}

plat::Decimal InGameParseDecimal(const std::string& text, const char* what) {
  return ParseCatchNumber(text, what).value_or(plat::Decimal::Zero);
}

double InGameParseDouble(const std::string& text, const char* what) {
  const auto value = ParseCatchNumber(text, what);
  return value ? value->ToDouble() : 0.0;
}

std::int32_t InGameParseInt(const std::string& text, const char* what) {
  const auto value = ParseCatchNumber(text, what);
  // The failed parse is already logged by ParseCatchNumber, so no second line is written here.
  if (!value) return 0;
  const double d = value->ToDouble();
  // The range is tested before the cast because converting an out-of-range double to an integer is
  // undefined behaviour. What counts is the value, not the spelling: "3.0" gives 3, while "2.5"
  // and "2147483648" are logged and give 0.
  if (d != std::trunc(d) || d < -2147483648.0 || d > 2147483647.0) {
    kiv::KivLog::WarningLog([&] { return std::string("the catch's ") + what + " \"" + text + "\" is not a whole number; 0 is used"; },
                            kiv::KivLogTag::ProjectLogTagHash);
    return 0;
  }
  return static_cast<std::int32_t>(d);
}

// IsWhale is derived from zavoType here, so the two agree. TokenIncreaseAmount is not set and
// stays at its default. The yield vector is shared with the caller, not copied.
InGameCatchZavoParameter::InGameCatchZavoParameter(
    UIInGameGetCutSceneDisplayMode displayMode, bool isNew, std::string zavoName, std::string zavoImageUrl,
    EZavoType zavoType, const std::string& weight, std::int32_t allRank, float tackleHp, float tacklePreHp,
    std::int32_t zavoRank, const std::string& tokenValue, const std::string& commission,
    std::shared_ptr<std::vector<InGameYieldParameter>> yieldParameters, std::string tackleImageUrl,
    std::int32_t rarityStar, std::int32_t whaleType, std::int32_t whaleHitCount, std::int32_t tackleRarityStar,
    bool tackleRevived)
    : DisplayMode(displayMode),
      WhaleType(whaleType),
      IsNew(isNew),
      WhaleHitCount(whaleHitCount),
      TackleRarityStar(tackleRarityStar),
      ZavoName(std::move(zavoName)),
      RarityStar(rarityStar),
      IsWhale(zavoType == EZavoType::W),
      ZavoImageURL(std::move(zavoImageUrl)),
      ZavoType(zavoType),
      ZavoWeight(InGameParseFloat(weight, "weight")),
      AllRank(allRank),
      ZavoRank(zavoRank),
      TokenValue(InGameParseDecimal(tokenValue, "token value")),
      CommissionPercent(InGameParseInt(commission, "commission")),
      YieldParameters(std::move(yieldParameters)),
      TackleImageUrl(std::move(tackleImageUrl)),
      TackleHp(tackleHp),
      TacklePreHp(tacklePreHp),
      IsTackleRevived(tackleRevived) {}

// ZavoType is not set and stays S even when isWhale is true, so code that handles such an object
// has to ask IsWhale.
InGameCatchZavoParameter::InGameCatchZavoParameter(UIInGameGetCutSceneDisplayMode displayMode, bool isWhale,
                                                   std::string zavoName, std::string zavoImageUrl,
                                                   const std::string& weight, const std::string& tokenValue,
                                                   const std::string& tokenIncrease, float tackleHp, float tacklePreHp,
                                                   std::string tackleImageUrl, std::int32_t whaleHitCount,
                                                   std::int32_t tackleRarityStar)
    : DisplayMode(displayMode),
      WhaleHitCount(whaleHitCount),
      TackleRarityStar(tackleRarityStar),
      ZavoName(std::move(zavoName)),
      IsWhale(isWhale),
      ZavoImageURL(std::move(zavoImageUrl)),
      ZavoWeight(InGameParseFloat(weight, "weight")),
      TokenValue(InGameParseDecimal(tokenValue, "token value")),
      TokenIncreaseAmount(InGameParseDecimal(tokenIncrease, "token increase")),
      TackleImageUrl(std::move(tackleImageUrl)),
      TackleHp(tackleHp),
      TacklePreHp(tacklePreHp) {}

// Parses no text and so logs nothing; the name, weight and token fields keep their defaults.
InGameCatchZavoParameter::InGameCatchZavoParameter(UIInGameGetCutSceneDisplayMode displayMode,
                                                   std::string tackleImageUrl, float tackleHp, float tacklePreHp,
                                                   bool isWhale)
    : DisplayMode(displayMode),
      IsWhale(isWhale),
      TackleImageUrl(std::move(tackleImageUrl)),
      TackleHp(tackleHp),
      TacklePreHp(tacklePreHp) {}

}  // namespace nerolu
