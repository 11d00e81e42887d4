#pragma once
// CommonVibrationEvent: the game's vibration events, each the vibration event named after
// its member, and the table that plays them through the vibration facade.

#include <cstdint>
#include <unordered_map>

#include "framework/core/util/Handle.h"
#include "framework/core/util/Kiv.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

enum class CommonVibrationEventEnum : std::int32_t {
  TestWeakShort = 0,
  TestStrongShort = 1,
  TestWeakLong = 2,
  TestStrongLong = 3,
  TackleHit = 4,
  TackleFight = 5,
  TackleZavoPick = 6,
};

class CommonVibrationEvent {
 public:
  static constexpr std::int64_t TestWeakShort = kiv::Kiv::H("TestWeakShort");
  static constexpr std::int64_t TestStrongShort = kiv::Kiv::H("TestStrongShort");
  static constexpr std::int64_t TestWeakLong = kiv::Kiv::H("TestWeakLong");
  static constexpr std::int64_t TestStrongLong = kiv::Kiv::H("TestStrongLong");
  static constexpr std::int64_t TackleHit = kiv::Kiv::H("TackleHit");
  static constexpr std::int64_t TackleFight = kiv::Kiv::H("TackleFight");
  static constexpr std::int64_t TackleZavoPick = kiv::Kiv::H("TackleZavoPick");

  /// Member to vibration event id, built once per process.
  [[nodiscard]] static const std::unordered_map<CommonVibrationEventEnum, std::int64_t>& EnumToReHashMap();

  /// Plays the member's vibration event; the playing handle (invalid while vibration is
  /// off). A value outside the table fails with std::out_of_range.
  [[nodiscard]] static plat::Task<kiv::Handle> PlayAsync(CommonVibrationEventEnum vibrationEnum,
                                                         plat::CancellationToken token = {});
};

}  // namespace nerolu
