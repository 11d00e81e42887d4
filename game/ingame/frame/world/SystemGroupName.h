#pragma once
// SystemGroupName: the ids of the three system groups of a fishing game. The loop adds
// them to the world's root group in the order Event, Job, Control, which is their run order.

#include <cstdint>

#include "framework/core/util/Kiv.h"

namespace nerolu {

class SystemGroupName {
 public:
  static constexpr std::int64_t Event = kiv::Kiv::H("Event");
  static constexpr std::int64_t Control = kiv::Kiv::H("Control");
  static constexpr std::int64_t Job = kiv::Kiv::H("Job");
};

}  // namespace nerolu
