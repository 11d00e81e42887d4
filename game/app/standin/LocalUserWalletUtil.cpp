/*
 * Answers wallet and unit-name questions from the wallet facade and a process-wide table keyed by
 * name hash.
 */
#include "game/app/standin/LocalUserWalletUtil.h"

#include <unordered_map>

#include "framework/core/util/Kiv.h"
#include "game/domain/pagecommon/WalletBalanceFacade.h"
#include "game/protocol/EnumText.h"

namespace nerolu {

namespace {
std::unordered_map<std::int64_t, std::string>& UnitNames() {
  static std::unordered_map<std::int64_t, std::string> table;
  return table;
}
}  // namespace

bool LocalUserWalletUtil::IsWalletCreated() { return WalletBalanceFacade::IsWalletCreated(); }

std::string LocalUserWalletUtil::GetTokenUnitName(std::string_view unitName) {
  const auto& table = UnitNames();
  const auto it = table.find(kiv::Kiv::H(unitName));
  std::string unit = it != table.end() ? it->second : std::string(unitName);
  // The test is on the name asked for, not on the unit found: "NT" mapped to "X" gives "X", while
  // an unmapped "ABC" gives "$ABC".
  if (unitName == "NT") return unit;
  return "$" + unit;
}

std::string LocalUserWalletUtil::GetTokenUnitName(ETokenType tokenType) { return GetTokenUnitName(EnumText(tokenType)); }

void LocalUserWalletUtil::SetTokenUnitNames(const std::map<std::string, std::string>& unitNames) {
  auto& table = UnitNames();
  // Names left out of the new map fall back to themselves again.
  table.clear();
  for (const auto& [name, unit] : unitNames) table[kiv::Kiv::H(name)] = unit;
}

}  // namespace nerolu
