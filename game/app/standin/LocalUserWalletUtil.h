#pragma once
// LocalUserWalletUtil: the wallet facade, the questions the start and the common controls
// ask of it until the wallet layer replaces it. Whether a wallet exists is the installed
// local wallet's answer (WalletBalanceFacade); the unit-name table is what SetTokenUnitNames gave (tests
// and settings), empty by default.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "game/protocol/Enums.h"

namespace nerolu {

class LocalUserWalletUtil {
 public:
  /// True when the installed local wallet (WalletBalanceFacade) holds a wallet; false
  /// while none is installed.
  [[nodiscard]] static bool IsWalletCreated();

  /// The display unit of a token or cost name: the unit-name table's entry under
  /// Kiv::H(name), else the name itself, with a leading "$" for every unit except "NT".
  [[nodiscard]] static std::string GetTokenUnitName(std::string_view unitName);
  [[nodiscard]] static std::string GetTokenUnitName(ETokenType tokenType);

  /// Replaces the unit-name table (name -> display unit).
  static void SetTokenUnitNames(const std::map<std::string, std::string>& unitNames);
};

}  // namespace nerolu
