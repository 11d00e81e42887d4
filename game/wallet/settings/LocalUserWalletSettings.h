#pragma once
// The wallet's description of what it supports: the settings asset (read from its JSON by
// address), the runtime rows of the supported tokens and NFT types, the contracts the game
// server reports, and the client's contract kinds.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/protocol/Enums.h"
#include "platform/numeric/Decimal.h"

namespace nerolu {

/// The client's contract kinds, named by the settings rows.
enum class EClientContractKind : std::int32_t {
  GT = 0, UT = 1, ITEM = 2, LAND = 3, TACKLE = 4, TACKLE_BOX = 5, MARKET_SERVICE = 6, SHOP_SERVICE = 7, NT = 8,
  USDC = 9, NUM = 10
};
/// The member's name ("USDC"); the decimal text for a value that names none.
[[nodiscard]] std::string ClientContractKindName(EClientContractKind kind);

struct LocalUserWalletSettingsSupportTokenData {
  std::string tokenName;
  ETokenType tokenType = ETokenType::NUM;
  EClientContractKind contractKind = EClientContractKind::NUM;
  bool isNative = false;
  bool isDisplayWidthChainName = false;
  std::int32_t decimalPlacesNum = 0;
  bool isWalletOnly = false;
  std::string bridgeChainKey;
};

struct LocalUserWalletSettingsSupportNftData {
  std::string tokenName;
  ENonFungibleTokenType tokenType = ENonFungibleTokenType::NUM;
  EClientContractKind contractKind = EClientContractKind::NUM;
};

struct LocalUserWalletSettings {
  float updateIntervalSec = 0;
  float checkTransactionResultMaxIntervalSec = 0;
  std::int32_t marketConfirmationDialogCountDownOffsetTimeSec = 0;
  std::vector<LocalUserWalletSettingsSupportTokenData> supportTokenList;
  std::vector<LocalUserWalletSettingsSupportNftData> supportNftList;

  /// Reads the asset's JSON (members as named above; enumerations by member name).
  /// Throws std::invalid_argument for a text that is not such an object or an unknown name.
  [[nodiscard]] static LocalUserWalletSettings FromJson(std::string_view json);
};
/// The asset's reader (as FromJson, from parsed JSON): what a load by address uses.
void from_json(const nlohmann::json& j, LocalUserWalletSettings& settings);

/// The runtime row of one supported token.
class LocalUserWalletSupportTokenData {
 public:
  explicit LocalUserWalletSupportTokenData(const LocalUserWalletSettingsSupportTokenData& row);

  std::string TokenName;
  bool IsDisplayWidthChainName = false;
  ETokenType TokenType = ETokenType::NUM;
  EClientContractKind ContractKind = EClientContractKind::NUM;
  bool IsNative = false;
  bool IsWalletOnly = false;
  std::int32_t DecimalPlacesNum = 0;
  std::string ContractAddress;
  std::string AbiJson;
  std::string BridgeChainKey;

  /// The value rounded to DecimalPlacesNum places, halves to even.
  [[nodiscard]] plat::Decimal ConvertToDisplayValue(const plat::Decimal& value) const;
  /// (whole part truncated toward zero, the rest rounded to DecimalPlacesNum places, halves to even).
  [[nodiscard]] std::pair<plat::Decimal, plat::Decimal> ConvertToDisplayValueDecimalPlacesOnly(
      const plat::Decimal& value) const;
};

/// The runtime row of one NFT type.
class LocalUserWalletSupportNftData {
 public:
  explicit LocalUserWalletSupportNftData(const LocalUserWalletSettingsSupportNftData& row);

  std::string TokenName;
  ENonFungibleTokenType TokenType = ENonFungibleTokenType::NUM;
  EClientContractKind ContractKind = EClientContractKind::NUM;
  std::string ContractAddress;
  std::string AbiJson;
};

/// One contract the game server reports.
struct LocalUserWalletSupportContractData {
  std::string abiJson;
  std::string address;
  EContractKind contractKind = EContractKind::GT;
};

using SupportTokenMap = std::map<ETokenType, std::shared_ptr<LocalUserWalletSupportTokenData>>;
using SupportNftMap = std::map<ENonFungibleTokenType, std::shared_ptr<LocalUserWalletSupportNftData>>;
using ContractDataMap = std::map<EContractKind, LocalUserWalletSupportContractData>;

}  // namespace nerolu
