/*
 * Provides float range helpers and value animations that advance once a frame. Both duration-based
 * overloads forward to one coroutine template, which asks EaseCurve for the value at the elapsed
 * fraction, reports it, waits for the next Update and adds that frame's delta time. The interval
 * form has its own loop, because it must hand out each whole number in turn instead of sampling a
 * curve. Nothing is shared between calls: an animation's progress lives in its own coroutine.
 */
#include "framework/core/ease/ClampValue.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <type_traits>

#include "framework/core/ease/EaseCurve.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Time.h"

namespace kiv {
namespace {

// A float truncated toward zero, held to the 32-bit range (not a number gives 0).
std::int32_t TruncateToInt(float value) noexcept {
  // This test comes first because a NaN fails both range comparisons below and would reach the
  // cast, where the result is undefined.
  if (std::isnan(value)) return 0;
  if (value <= -2147483648.0f) return INT32_MIN;
  // INT32_MAX has no exact float, so the bound is 2147483648.0f with >=; the largest float left
  // for the cast is 2147483520.
  if (value >= 2147483648.0f) return INT32_MAX;
  return static_cast<std::int32_t>(value);
}

// The elapsed-time loop of both value forms: T is float or a 32-bit integer.
template <class T>
plat::Task<> RunEase(float start, float end, T endValue, float totalTime, Ease easeType,
                     std::function<void(T)> callback, plat::CancellationToken cancelToken) {
  float elapsed = 0.0f;
  // A totalTime of zero, below zero or NaN skips the loop, so the division never sees zero and the
  // callback gets only endValue.
  while (elapsed < totalTime) {
    const float value = EaseCurve::Lerp(easeType, start, end, elapsed / totalTime);
    if constexpr (std::is_same_v<T, float>) {
      callback(value);
    } else {
      callback(TruncateToInt(value));
    }
    auto nextFrame = plat::NextFrame(plat::PlayerLoopTiming::Update, cancelToken);
    co_await nextFrame;
    elapsed += plat::Time::deltaTime();
  }
  // The end arrives in its own type, not through the float curve: 16777217 would come back from a
  // float as 16777216.
  callback(endValue);
}

}  // namespace

bool ClampValue::Check(float value, float max, float mini) noexcept { return mini <= value && value <= max; }

float ClampValue::Stop(float currentValue, float addValue, float max, float mini) noexcept {
  return Stop(currentValue + addValue, max, mini);
}

float ClampValue::Stop(float currentValue, float max, float mini) noexcept {
  float v = currentValue;
  // A NaN fails both comparisons and is returned unchanged.
  if (v > max) v = max;
  if (v < mini) v = mini;
  return v;
}

float ClampValue::Loop(float currentValue, float addValue, float max, float mini) noexcept {
  float v = currentValue + addValue;
  // With bounds 0 and 360, 350 + 20 = 370 becomes 10, and 5 - 15 = -10 becomes 350. A sum exactly
  // on a bound stays there.
  if (v > max) v = v - max + mini;
  if (v < mini) v = max - (mini - v);
  return v;
}

float ClampValue::Rate(float currentValue, float max, float mini) noexcept {
  // Both branches measure from mini, even when it is the larger bound: max 0, mini 10 and value 3
  // give 7 / 10 = 0.7. Because of fabs, -5 in the range 0 to 10 reads 0.5, the same as 5.
  if (max > mini) return std::fabs((currentValue - mini) / (max - mini));
  if (max < mini) return std::fabs((mini - currentValue) / (mini - max));
  return 1.0f;
}

float ClampValue::SineCurveValue(float time, float amplitude, float frequency, float lowerLimitValue,
                                 float upperLimitValue) noexcept {
  const float angle = (frequency * 6.2831855f) * time;
  const float v = static_cast<float>(std::sin(static_cast<double>(angle))) * amplitude;
  if (v < lowerLimitValue) return lowerLimitValue;
  if (v > upperLimitValue) return upperLimitValue;
  return v;
}

plat::Task<> ClampValue::AddValueWidthEaseAsync(float start, float end, float totalTime, Ease easeType,
                                                std::function<void(float)> callback,
                                                plat::CancellationToken cancelToken) {
  return RunEase<float>(start, end, end, totalTime, easeType, std::move(callback), std::move(cancelToken));
}

plat::Task<> ClampValue::AddValueWidthEaseAsync(std::int32_t start, std::int32_t end, float totalTime, Ease easeType,
                                                std::function<void(std::int32_t)> callback,
                                                plat::CancellationToken cancelToken) {
  return RunEase<std::int32_t>(static_cast<float>(start), static_cast<float>(end), end, totalTime, easeType,
                               std::move(callback), std::move(cancelToken));
}

plat::Task<> ClampValue::AddValueWidthEaseAndIntervalAsync(std::int32_t start, std::int32_t end, Ease easeType,
                                                           float interval, std::function<void(std::int32_t)> callback,
                                                           plat::CancellationToken cancelToken) {
  const std::int32_t direction = start < end ? 1 : -1;
  // The subtraction is done in 64 bits, since the distance between two 32-bit numbers can exceed
  // the 32-bit range.
  const std::int64_t steps = std::llabs(static_cast<std::int64_t>(end) - start);
  const float total = interval * static_cast<float>(steps);
  std::int64_t delivered = 0;  // values passed so far: start, start ± 1, ...
  auto deliverNext = [&] {
    callback(static_cast<std::int32_t>(start + direction * delivered));
    ++delivered;
  };

  // Written as a negation so that a NaN total also lands here instead of entering the frame loop.
  if (!(total > 0.0f)) {
    while (delivered <= steps) deliverNext();
    co_return;
  }

  float elapsed = 0.0f;
  while (true) {
    const bool timeUp = elapsed > total;
    // From 3 to 6 at interval 0.5 on Linear, an eased time of 1.1 has released 3, 4 and 5 (due at
    // 0, 0.5 and 1.0); 6 waits for 1.5. A curve that swings back takes nothing back, as delivered
    // only grows. Past the total, InCirc yields NaN, so timeUp has to be enough by itself to
    // release the rest.
    const float eased = EaseCurve::Lerp(easeType, 0.0f, total, elapsed / total);
    while (delivered <= steps && (timeUp || eased >= interval * static_cast<float>(delivered))) deliverNext();
    if (delivered > steps && (timeUp || eased > total)) co_return;
    auto nextFrame = plat::NextFrame(plat::PlayerLoopTiming::Update, cancelToken);
    co_await nextFrame;
    elapsed += plat::Time::deltaTime();
  }
}

}  // namespace kiv
