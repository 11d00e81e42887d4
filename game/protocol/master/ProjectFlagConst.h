/*
 * Turns a fixed set of flag names into 64-bit ids at compile time, so code can refer to a flag by
 * constant instead of by text.
 */
#pragma once
// ProjectFlagConst: the ids of the game's flags (Kiv::H of each flag's name).

#include <cstdint>

#include "framework/core/util/Kiv.h"

namespace nerolu {

// Each id depends on the quoted text alone: renaming a constant keeps its id, while editing the
// string changes it.
struct ProjectFlagConst {
  static constexpr std::int64_t SampleFlag = kiv::Kiv::H("SampleFlag");
  static constexpr std::int64_t CompleteSignInUp = kiv::Kiv::H("CompleteSignInUp");
  static constexpr std::int64_t SetUserName = kiv::Kiv::H("SetUserName");
  static constexpr std::int64_t WalletCreateOrImport = kiv::Kiv::H("WalletCreateOrImport");
  static constexpr std::int64_t WalletSwapApprove = kiv::Kiv::H("WalletSwapApprove");
  static constexpr std::int64_t DisplayGameStartTips = kiv::Kiv::H("DisplayGameStartTips");
  static constexpr std::int64_t DisplayFirstFishingStartTips = kiv::Kiv::H("DisplayFirstFishingStartTips");
};

}  // namespace nerolu
