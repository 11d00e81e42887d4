#pragma once
// ActionStateConst: the constants of the action-state runtime: the invalid state id,
// buffer sizes, the "prev"/"next" keywords and the four reserved finish state ids.

#include <cstdint>
#include <string_view>

#include "framework/core/util/Kiv.h"

namespace kiv {

class ActionStateConst {
 public:
  /// Frames that the JSON parser waits before it hands its result back.
  static constexpr std::int32_t SetupDelayFrame = 1;
  /// No state.
  static constexpr std::int64_t InvalidStateId = -1;
  /// Initial capacity of a parsed data's state map.
  static constexpr std::int32_t DefaultStateBufferSize = 32;
  /// Keyword: the state before the last change.
  static constexpr std::int64_t SystemStateKeyWorkPrevStateId = Kiv::H("prev");
  /// Keyword: the state after the current one in its settings list.
  static constexpr std::int64_t SystemStateKeyWordNextStateId = Kiv::H("next");
  static constexpr std::int64_t FinishSuccess = Kiv::H("FinishSuccess");
  static constexpr std::int64_t FinishFailed = Kiv::H("FinishFailed");
  static constexpr std::int64_t FinishCancel = Kiv::H("FinishCancel");
  static constexpr std::int64_t Finish = Kiv::H("Finish");

  /// True for the names of the four reserved finish states ("prev" and "next" are not).
  [[nodiscard]] static constexpr bool IsSystemStateName(std::string_view name) noexcept {
    const std::int64_t id = Kiv::H(name);
    return id == Finish || id == FinishSuccess || id == FinishFailed || id == FinishCancel;
  }
};

}  // namespace kiv
