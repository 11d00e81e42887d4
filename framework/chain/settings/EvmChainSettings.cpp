/*
 * Turns the settings JSON into immutable, shared chain entries and looks up tokens by name.
 * FromJson checks the outer object and hands each list entry to ReadChain, which copies fields
 * through Read. Absent fields keep their struct defaults, while a value of the wrong type fails
 * the whole text, so a caller gets the complete list or an exception.
 */
#include "framework/chain/settings/EvmChainSettings.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace kiv {

namespace {

template <class T>
void Read(const nlohmann::json& j, const char* key, T& field) {
  // A missing key and an explicit null are treated alike. A value that cannot convert to T throws
  // a library exception, which FromJson translates.
  const auto it = j.find(key);
  if (it != j.end() && !it->is_null()) it->get_to(field);
}

EvmChainSettings ReadChain(const nlohmann::json& j) {
  // Needed because find on a non-object finds nothing: without this check, an entry such as 5
  // would become a chain with only default values.
  if (!j.is_object()) throw std::runtime_error("A chain settings entry is not an object.");
  EvmChainSettings s;
  Read(j, "isMainNet", s.isMainNet);
  Read(j, "chainName", s.chainName);
  Read(j, "chainDisplayName", s.chainDisplayName);
  Read(j, "chainRpcEndPointUrl", s.chainRpcEndPointUrl);
  // Held as text, so the JSON must quote it: "1" is read, a bare 1 throws.
  Read(j, "chainId", s.chainId);
  Read(j, "uniSwapV2RouterAddress", s.uniSwapV2RouterAddress);
  Read(j, "uniSwapV3RouterAddress", s.uniSwapV3RouterAddress);
  Read(j, "uniSwapV3QuoterAddress", s.uniSwapV3QuoterAddress);
  Read(j, "uniSwapV3FactoryAddress", s.uniSwapV3FactoryAddress);
  Read(j, "wEthAddress", s.wEthAddress);
  Read(j, "bridgeAddress", s.bridgeAddress);
  Read(j, "safetyMargin", s.safetyMargin);
  Read(j, "defaultUniSwapV3Fee", s.defaultUniSwapV3Fee);
  Read(j, "scanUrl", s.scanUrl);
  Read(j, "currencySymbol", s.currencySymbol);
  Read(j, "nativeTokenDecimals", s.nativeTokenDecimals);
  Read(j, "chainRequestIntervalMilliSeconds", s.chainRequestIntervalMilliSeconds);
  Read(j, "continuousRequesterCountMax", s.continuousRequesterCountMax);
  if (const auto tokens = j.find("tokenList"); tokens != j.end() && tokens->is_array()) {
    for (const auto& t : *tokens) {
      EvmChainSettingsTokenData token;
      Read(t, "tokenName", token.tokenName);
      Read(t, "tokenAddress", token.tokenAddress);
      Read(t, "tokenAbi", token.tokenAbi);
      s.tokenList.push_back(std::move(token));
    }
  }
  if (const auto pairs = j.find("swappableTokenList"); pairs != j.end() && pairs->is_array()) {
    for (const auto& p : *pairs) {
      EvmChainSettingsSwappableTokenData pair;
      Read(p, "tokenNameA", pair.tokenNameA);
      Read(p, "tokenNameAComment", pair.tokenNameAComment);
      Read(p, "tokenNameB", pair.tokenNameB);
      Read(p, "tokenNameBComment", pair.tokenNameBComment);
      s.swappableTokenList.push_back(std::move(pair));
    }
  }
  return s;
}

}  // namespace

// Returns a copy of the whole entry, ABI included, so it stays valid independently of this object.
// The comparison is case-sensitive, and of duplicate names the earliest in tokenList wins.
std::optional<EvmChainSettingsTokenData> EvmChainSettings::GetTokenAddress(std::string_view tokenName) const {
  for (const auto& token : tokenList)
    if (token.tokenName == tokenName) return token;
  return std::nullopt;
}

EvmChainControllerSettings EvmChainControllerSettings::FromJson(std::string_view json) {
  // With exceptions off, invalid JSON yields a discarded value, which the object check below also
  // catches.
  const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  if (!j.is_object()) throw std::runtime_error("The chain controller settings are not a JSON object.");
  EvmChainControllerSettings settings;
  try {
    // An absent chainSettingsList gives an empty list, not a failure.
    if (const auto list = j.find("chainSettingsList"); list != j.end() && list->is_array())
      for (const auto& entry : *list) settings.chainSettingsList.push_back(std::make_shared<const EvmChainSettings>(ReadChain(entry)));
  } catch (const nlohmann::json::exception& e) {
    // Callers need to handle only std::runtime_error; the one ReadChain throws for a non-object
    // entry passes this handler unchanged.
    throw std::runtime_error(std::string("The chain controller settings are malformed: ") + e.what());
  }
  return settings;
}

}  // namespace kiv
