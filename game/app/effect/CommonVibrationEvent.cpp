/*
 * Maps vibration enum members to hashed event ids and plays the chosen id through the vibration
 * facade.
 */
#include "game/app/effect/CommonVibrationEvent.h"

#include <stdexcept>
#include <string>

#include "framework/presentation/vibration/KivVibration.h"

namespace nerolu {

const std::unordered_map<CommonVibrationEventEnum, std::int64_t>& CommonVibrationEvent::EnumToReHashMap() {
  using E = CommonVibrationEventEnum;
  // A new enum member needs an entry here as well as its constant; without one PlayAsync throws.
  static const std::unordered_map<E, std::int64_t> map{
      {E::TestWeakShort, TestWeakShort}, {E::TestStrongShort, TestStrongShort}, {E::TestWeakLong, TestWeakLong},
      {E::TestStrongLong, TestStrongLong}, {E::TackleHit, TackleHit},         {E::TackleFight, TackleFight},
      {E::TackleZavoPick, TackleZavoPick},
  };
  return map;
}

plat::Task<kiv::Handle> CommonVibrationEvent::PlayAsync(CommonVibrationEventEnum vibrationEnum,
                                                        plat::CancellationToken token) {
  const auto& map = EnumToReHashMap();
  const auto it = map.find(vibrationEnum);
  if (it == map.end()) {
    // This is a coroutine, so the exception travels in the task and reaches the caller on await,
    // not at the call itself.
    throw std::out_of_range("no common vibration event " + std::to_string(static_cast<std::int32_t>(vibrationEnum)));
  }
  co_return co_await kiv::KivVibration::PlayAsync(it->second, std::move(token));
}

}  // namespace nerolu
