#pragma once
// The chain settings: one EvmChainSettings per chain (endpoint, chain id, contract
// addresses, fee margin, decimals, pacing limits, token tables), listed in order by the
// controller's EvmChainControllerSettings. Values come from the settings asset; the
// program gives none and changes none.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv {

struct EvmChainSettingsTokenData {
  std::string tokenName;
  std::string tokenAddress;
  std::string tokenAbi;
};

struct EvmChainSettingsSwappableTokenData {
  std::string tokenNameA;
  std::string tokenNameAComment;
  std::string tokenNameB;
  std::string tokenNameBComment;
};

struct EvmChainSettings {
  bool isMainNet = false;
  std::string chainName;
  std::string chainDisplayName;
  std::string chainRpcEndPointUrl;
  std::string chainId;
  std::string uniSwapV2RouterAddress;
  std::string uniSwapV3RouterAddress;
  std::string uniSwapV3QuoterAddress;
  std::string uniSwapV3FactoryAddress;
  std::string wEthAddress;
  std::string bridgeAddress;
  std::int32_t safetyMargin = 0;
  float defaultUniSwapV3Fee = 0;
  std::string scanUrl;
  std::string currencySymbol;
  std::int32_t nativeTokenDecimals = 0;
  std::int32_t chainRequestIntervalMilliSeconds = 0;
  std::int32_t continuousRequesterCountMax = 0;
  std::vector<EvmChainSettingsTokenData> tokenList;
  std::vector<EvmChainSettingsSwappableTokenData> swappableTokenList;

  /// The first token entry named exactly `tokenName`, or none.
  [[nodiscard]] std::optional<EvmChainSettingsTokenData> GetTokenAddress(std::string_view tokenName) const;
};

struct EvmChainControllerSettings {
  std::vector<std::shared_ptr<const EvmChainSettings>> chainSettingsList;

  /// Reads the settings from their JSON text (field names as above; missing fields keep
  /// their defaults). Throws std::runtime_error for a text that is not such an object.
  [[nodiscard]] static EvmChainControllerSettings FromJson(std::string_view json);
};

}  // namespace kiv
