#pragma once
// ClampValue: small numeric operations on 32-bit floats (range test, clamping,
// wrapping, position within a range, a clamped sine wave) and value animations that
// run over frames and report every intermediate value to a callback.
//
// Every operation that takes a range takes the upper bound `max` before the lower
// bound `mini`. The animations run on the main thread: their first step inside the
// call, the later ones in the Update phase of later frames.

#include <cstdint>
#include <functional>

#include "framework/core/ease/Ease.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

class ClampValue {
 public:
  /// True when mini <= value <= max; false when any operand is not a number.
  [[nodiscard]] static bool Check(float value, float max, float mini) noexcept;
  /// currentValue + addValue, lowered to max, then raised to mini (mini when max < mini).
  [[nodiscard]] static float Stop(float currentValue, float addValue, float max, float mini) noexcept;
  /// currentValue lowered to max, then raised to mini.
  [[nodiscard]] static float Stop(float currentValue, float max, float mini) noexcept;
  /// currentValue + addValue wrapped back once across whichever bound it crossed (a
  /// step longer than the range can end outside it).
  [[nodiscard]] static float Loop(float currentValue, float addValue, float max, float mini) noexcept;
  /// Where currentValue lies between the bounds, as |offset from the lower / range|
  /// (not clamped); 1 when the bounds are equal or not numbers.
  [[nodiscard]] static float Rate(float currentValue, float max, float mini) noexcept;
  /// sin(frequency * 2π * time) * amplitude, clamped to the limits.
  [[nodiscard]] static float SineCurveValue(float time, float amplitude, float frequency, float lowerLimitValue,
                                            float upperLimitValue) noexcept;

  /// Animates from start to end over totalTime seconds of scaled game time: the eased
  /// value at the elapsed fraction goes to the callback at once and then once a frame;
  /// the last call, on the frame where totalTime has elapsed, passes exactly `end`.
  /// Cancellation fails the task at the next frame wait without passing `end`; a
  /// callback failure fails the task.
  [[nodiscard]] static plat::Task<> AddValueWidthEaseAsync(float start, float end, float totalTime, Ease easeType,
                                                           std::function<void(float)> callback,
                                                           plat::CancellationToken cancelToken = {});
  /// The same with whole numbers: eased values are passed truncated toward zero.
  [[nodiscard]] static plat::Task<> AddValueWidthEaseAsync(std::int32_t start, std::int32_t end, float totalTime,
                                                           Ease easeType, std::function<void(std::int32_t)> callback,
                                                           plat::CancellationToken cancelToken = {});
  /// Counts one unit at a time from start to end, both included: the value n units
  /// from start is passed once the eased time (between 0 and interval × |end − start|)
  /// reaches interval × n; start at once. All values that fell due by a frame are
  /// passed in that frame, and every value is passed by the first frame on which the
  /// elapsed time exceeds the total; the task completes once end has been passed and
  /// the eased time or the elapsed time exceeds the total. With start equal to end, or
  /// an interval of 0 or less, every value is passed at once.
  [[nodiscard]] static plat::Task<> AddValueWidthEaseAndIntervalAsync(std::int32_t start, std::int32_t end,
                                                                      Ease easeType, float interval,
                                                                      std::function<void(std::int32_t)> callback,
                                                                      plat::CancellationToken cancelToken = {});
};

}  // namespace kiv
