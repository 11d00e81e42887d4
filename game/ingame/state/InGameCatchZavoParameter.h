#pragma once
// The catch that a deck cell shows: InGameCatchZavoParameter (the catch cut scene's
// texts, images and numbers) and InGameCatchZavoUIParameter (what the page's counters
// book), handed to the cell together as an InGameTackleActionParameter. The catch command
// builds them from the server's catch result.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/protocol/Enums.h"
#include "game/ui/cutscene/InGameYieldParameter.h"
#include "game/ui/cutscene/UIInGameGetCutSceneDisplayMode.h"
#include "platform/numeric/Decimal.h"

namespace nerolu {

/// The numbers given as text are parsed with the invariant number format; a text that is
/// not a number reads 0 (and is logged).
class InGameCatchZavoParameter {
 public:
  InGameCatchZavoParameter() = default;
  /// A catch.
  InGameCatchZavoParameter(UIInGameGetCutSceneDisplayMode displayMode, bool isNew, std::string zavoName,
                           std::string zavoImageUrl, EZavoType zavoType, const std::string& weight,
                           std::int32_t allRank, float tackleHp, float tacklePreHp, std::int32_t zavoRank,
                           const std::string& tokenValue, const std::string& commission,
                           std::shared_ptr<std::vector<InGameYieldParameter>> yieldParameters,
                           std::string tackleImageUrl, std::int32_t rarityStar, std::int32_t whaleType,
                           std::int32_t whaleHitCount, std::int32_t tackleRarityStar, bool tackleRevived);
  /// A miss.
  InGameCatchZavoParameter(UIInGameGetCutSceneDisplayMode displayMode, bool isWhale, std::string zavoName,
                           std::string zavoImageUrl, const std::string& weight, const std::string& tokenValue,
                           const std::string& tokenIncrease, float tackleHp, float tacklePreHp,
                           std::string tackleImageUrl, std::int32_t whaleHitCount, std::int32_t tackleRarityStar);
  /// The tackle only.
  InGameCatchZavoParameter(UIInGameGetCutSceneDisplayMode displayMode, std::string tackleImageUrl, float tackleHp,
                           float tacklePreHp, bool isWhale);

  UIInGameGetCutSceneDisplayMode DisplayMode = UIInGameGetCutSceneDisplayMode::GetZavoMode;
  std::int32_t WhaleType = 0;
  bool IsNew = false;
  std::int32_t WhaleHitCount = 0;
  std::int32_t TackleRarityStar = 0;
  std::string ZavoName;
  std::int32_t RarityStar = 0;
  bool IsWhale = false;
  std::string ZavoImageURL;
  EZavoType ZavoType = EZavoType::S;
  float ZavoWeight = 0;
  std::int32_t AllRank = 0;
  std::int32_t ZavoRank = 0;
  /// The server's amounts, exactly.
  plat::Decimal TokenValue;
  plat::Decimal TokenIncreaseAmount;
  std::int32_t CommissionPercent = 0;
  /// Null when the catch has no yield.
  std::shared_ptr<std::vector<InGameYieldParameter>> YieldParameters;
  std::string TackleImageUrl;
  float TackleHp = 0;
  float TacklePreHp = 0;
  bool IsTackleRevived = false;
};

/// A booked catch: the server's token amounts, exactly.
struct InGameCatchZavoUIParameter {
  EZavoType ZavoType = EZavoType::S;
  plat::Decimal YieldsAmount;
  plat::Decimal TotalToken;
  std::int32_t SCount = 0;
  plat::Decimal SToken;
  std::int32_t MCount = 0;
  plat::Decimal MToken;
  std::int32_t LCount = 0;
  plat::Decimal LToken;
  std::int32_t XCount = 0;
  plat::Decimal XToken;
};

/// The parameter of a deck cell's tackle players: the catch to show and to book.
struct InGameTackleActionParameter {
  std::shared_ptr<InGameCatchZavoParameter> CatchZavoParameter;
  std::shared_ptr<InGameCatchZavoUIParameter> CatchZavoUIParameter;
};

/// Invariant-culture number texts as the catch parameters read them: empty, missing or
/// malformed texts give 0 with a log line naming `what`.
[[nodiscard]] float InGameParseFloat(const std::string& text, const char* what);
[[nodiscard]] double InGameParseDouble(const std::string& text, const char* what);
/// As InGameParseFloat, exactly: for the token amounts a label shows.
[[nodiscard]] plat::Decimal InGameParseDecimal(const std::string& text, const char* what);
[[nodiscard]] std::int32_t InGameParseInt(const std::string& text, const char* what);

}  // namespace nerolu
