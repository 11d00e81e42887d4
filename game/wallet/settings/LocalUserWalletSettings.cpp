/*
 * Turns the wallet settings JSON into plain settings rows, and those rows into the runtime rows
 * the wallet works with. FromJson parses the text and hands the tree to from_json, which fills the
 * settings through three small readers that treat an absent key and a null alike. JSON errors and
 * unknown names both surface as std::invalid_argument. The runtime constructors copy a row's
 * fields and leave ContractAddress and AbiJson empty, since the settings hold neither.
 */
#include "game/wallet/settings/LocalUserWalletSettings.h"

#include <nlohmann/json.hpp>

#include <array>
#include <stdexcept>

#include "game/protocol/EnumText.h"

namespace nerolu {

namespace {

// The position of a name is its EClientContractKind value, in both directions: "TACKLE" sits at
// index 4 and TACKLE is 4. Keep the order and the length in step with the enum.
constexpr std::array<std::string_view, 11> kClientKindNames = {
    "GT", "UT", "ITEM", "LAND", "TACKLE", "TACKLE_BOX", "MARKET_SERVICE", "SHOP_SERVICE", "NT", "USDC", "NUM"};

// Accepts a member's name or its integer value. An integer is cast without checking that a member
// has it, while a text that parses to Unknown throws. Any other JSON type fails in
// get<std::string>, and from_json converts that error.
template <class E>
E EnumMember(const nlohmann::json& j, const char* key, E fallback) {
  const auto it = j.find(key);
  if (it == j.end() || it->is_null()) return fallback;
  if (it->is_number_integer()) return static_cast<E>(it->get<std::int32_t>());
  const std::string text = it->get<std::string>();
  const E value = ParseEnum<E>(std::string_view(text));
  if (value == E::Unknown) throw std::invalid_argument(std::string("unknown member for ") + key);
  return value;
}

EClientContractKind ClientKind(const nlohmann::json& j) {
  const auto it = j.find("contractKind");
  if (it == j.end() || it->is_null()) return EClientContractKind::NUM;
  if (it->is_number_integer()) return static_cast<EClientContractKind>(it->get<std::int32_t>());
  const auto text = it->get<std::string>();
  // The match is exact and case-sensitive; the index found is the enum value, so "USDC" gives 9.
  for (std::size_t i = 0; i < kClientKindNames.size(); ++i)
    if (kClientKindNames[i] == text) return static_cast<EClientContractKind>(i);
  throw std::invalid_argument("unknown client contract kind " + text);
}

template <class T>
T Value(const nlohmann::json& j, const char* key, T fallback) {
  const auto it = j.find(key);
  return it == j.end() || it->is_null() ? fallback : it->get<T>();
}

}  // namespace

std::string ClientContractKindName(EClientContractKind kind) {
  const auto i = static_cast<std::size_t>(kind);
  // A negative value becomes a huge size_t and so fails the same bound check: 9 gives "USDC", 11
  // gives "11" and -1 gives "-1".
  return i < kClientKindNames.size() ? std::string(kClientKindNames[i]) : std::to_string(static_cast<int>(kind));
}

LocalUserWalletSettings LocalUserWalletSettings::FromJson(std::string_view json) {
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(json);
  } catch (const nlohmann::json::exception& e) {
    throw std::invalid_argument(std::string("wallet settings are not JSON: ") + e.what());
  }
  LocalUserWalletSettings s;
  from_json(j, s);
  return s;
}

void from_json(const nlohmann::json& j, LocalUserWalletSettings& s) {
  if (!j.is_object()) throw std::invalid_argument("wallet settings are not an object");
  // Rows are appended below, so without this reset a reused object would keep its old rows. If a
  // later step throws, `s` is left partly filled.
  s = LocalUserWalletSettings();
  try {
    s.updateIntervalSec = Value<float>(j, "updateIntervalSec", 0);
    s.checkTransactionResultMaxIntervalSec = Value<float>(j, "checkTransactionResultMaxIntervalSec", 0);
    s.marketConfirmationDialogCountDownOffsetTimeSec =
        Value<std::int32_t>(j, "marketConfirmationDialogCountDownOffsetTimeSec", 0);
    // A missing list counts as an empty one, so settings without tokens are valid.
    for (const auto& row : j.value("supportTokenList", nlohmann::json::array())) {
      LocalUserWalletSettingsSupportTokenData t;
      t.tokenName = Value<std::string>(row, "tokenName", "");
      t.tokenType = EnumMember(row, "tokenType", ETokenType::NUM);
      t.contractKind = ClientKind(row);
      t.isNative = Value<bool>(row, "isNative", false);
      t.isDisplayWidthChainName = Value<bool>(row, "isDisplayWidthChainName", false);
      t.decimalPlacesNum = Value<std::int32_t>(row, "decimalPlacesNum", 0);
      t.isWalletOnly = Value<bool>(row, "isWalletOnly", false);
      t.bridgeChainKey = Value<std::string>(row, "bridgeChainKey", "");
      s.supportTokenList.push_back(std::move(t));
    }
    for (const auto& row : j.value("supportNftList", nlohmann::json::array())) {
      LocalUserWalletSettingsSupportNftData n;
      n.tokenName = Value<std::string>(row, "tokenName", "");
      n.tokenType = EnumMember(row, "tokenType", ENonFungibleTokenType::NUM);
      n.contractKind = ClientKind(row);
      s.supportNftList.push_back(std::move(n));
    }
  } catch (const nlohmann::json::exception& e) {
    throw std::invalid_argument(std::string("wallet settings: ") + e.what());
  }
}

LocalUserWalletSupportTokenData::LocalUserWalletSupportTokenData(const LocalUserWalletSettingsSupportTokenData& row)
    : TokenName(row.tokenName),
      IsDisplayWidthChainName(row.isDisplayWidthChainName),
      TokenType(row.tokenType),
      ContractKind(row.contractKind),
      IsNative(row.isNative),
      IsWalletOnly(row.isWalletOnly),
      DecimalPlacesNum(row.decimalPlacesNum),
      BridgeChainKey(row.bridgeChainKey) {}

plat::Decimal LocalUserWalletSupportTokenData::ConvertToDisplayValue(const plat::Decimal& value) const {
  // Halves go to the even neighbour: with 2 places, 2.345 becomes 2.34 and 2.355 becomes 2.36.
  return plat::Decimal::Round(value, DecimalPlacesNum, plat::MidpointRounding::ToEven);
}

std::pair<plat::Decimal, plat::Decimal> LocalUserWalletSupportTokenData::ConvertToDisplayValueDecimalPlacesOnly(
    const plat::Decimal& value) const {
  // Truncating toward zero gives both parts the sign of the value: with 1 place, -1.25 splits into
  // -1 and -0.25, and the second part rounds to -0.2.
  const plat::Decimal whole = plat::Decimal::Truncate(value);
  return {whole, plat::Decimal::Round(value - whole, DecimalPlacesNum, plat::MidpointRounding::ToEven)};
}

LocalUserWalletSupportNftData::LocalUserWalletSupportNftData(const LocalUserWalletSettingsSupportNftData& row)
    : TokenName(row.tokenName), TokenType(row.tokenType), ContractKind(row.contractKind) {}

}  // namespace nerolu
