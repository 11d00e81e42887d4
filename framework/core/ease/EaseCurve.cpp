/*
 * Computes the easing curves, one switch case per formula, with small helpers where several cases
 * share one. Many Out forms first shift t by -1, so that they work from the end of the curve. Many
 * InOut forms double t and use one formula below 1 and a shifted one above it, each covering half
 * the height. The functions keep no state, and t is a by-value copy that the cases freely
 * overwrite.
 */
#include "framework/core/ease/EaseCurve.h"

#include <cmath>

namespace kiv {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;
constexpr float kOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = 0.45f;

float OutBounce(float t) {
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// OutBounce run backwards and upside down: at 0.5 it gives 1 - 0.765625 = 0.234375.
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

float InQuad(float t) { return t * t; }
float OutQuad(float t) { return -t * (t - 2.0f); }
// For t = 0.25 the first half gives 0.5 * 0.5 * 0.5 = 0.125; for 0.75 the second half, with t now
// 0.5, gives 0.875.
float InOutQuad(float t) {
  t *= 2.0f;
  if (t < 1.0f) return 0.5f * t * t;
  t -= 1.0f;
  return -0.5f * (t * (t - 2.0f) - 1.0f);
}

}  // namespace

float EaseCurve::Evaluate(Ease ease, float t) noexcept {
  switch (ease) {
    case Ease::Linear:
    case Ease::Flash:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad:
    case Ease::InFlash:
      return InQuad(t);
    case Ease::Unset:
    case Ease::OutQuad:
    case Ease::OutFlash:
      return OutQuad(t);
    case Ease::InOutQuad:
    case Ease::InOutFlash:
      return InOutQuad(t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      t -= 1.0f;
      return t * t * t + 1.0f;
    case Ease::InOutCubic:
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * t * t * t;
      // For a fraction of 0.75, t is 1.5 and becomes -0.5, giving 0.5 * (-0.125 + 2) = 0.9375.
      t -= 2.0f;
      return 0.5f * (t * t * t + 2.0f);
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      t -= 1.0f;
      // The shifted t is negative and an even power loses that sign, hence the outer minus; the
      // cubic and quint forms keep the sign and just add 1.
      return -(t * t * t * t - 1.0f);
    case Ease::InOutQuart:
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * t * t * t * t;
      t -= 2.0f;
      return -0.5f * (t * t * t * t - 2.0f);
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint:
      t -= 1.0f;
      return t * t * t * t * t + 1.0f;
    case Ease::InOutQuint:
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * t * t * t * t * t;
      t -= 2.0f;
      return 0.5f * (t * t * t * t * t + 2.0f);
    case Ease::InExpo:
      // The power is 1/1024 at t = 0, not 0, so the start is pinned. OutExpo misses 1 by the same
      // amount and pins its end.
      return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
      return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t == 0.0f) return 0.0f;
      if (t == 1.0f) return 1.0f;
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f));
      return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t - 1.0f)));
    case Ease::InCirc:
      // A fraction above 1 makes the root's operand negative and the result NaN.
      return -(std::sqrt(1.0f - t * t) - 1.0f);
    case Ease::OutCirc:
      t -= 1.0f;
      return std::sqrt(1.0f - t * t);
    case Ease::InOutCirc:
      t *= 2.0f;
      if (t < 1.0f) return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
      t -= 2.0f;
      return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
    case Ease::InElastic: {
      if (t == 0.0f) return 0.0f;
      if (t == 1.0f) return 1.0f;
      const float s = kElasticPeriod / 4.0f;
      t -= 1.0f;
      return -(std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / kElasticPeriod));
    }
    case Ease::OutElastic: {
      if (t == 0.0f) return 0.0f;
      if (t == 1.0f) return 1.0f;
      // A quarter period of shift puts the sine at -1 when t is 0, so the wave starts from 0. At t
      // = 0.15 the sine peaks and the result is about 1.354, well past the target.
      const float s = kElasticPeriod / 4.0f;
      return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / kElasticPeriod) + 1.0f;
    }
    case Ease::InOutElastic: {
      if (t == 0.0f) return 0.0f;
      if (t == 1.0f) return 1.0f;
      const float s = kElasticInOutPeriod / 4.0f;
      // Maps 0..1 to -1..1. At the midpoint t is 0 and the second formula gives -1 * 0.5 + 1 =
      // 0.5.
      t = t * 2.0f - 1.0f;
      if (t < 0.0f) return -0.5f * (std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / kElasticInOutPeriod));
      return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / kElasticInOutPeriod) * 0.5f + 1.0f;
    }
    case Ease::InBack:
      // Dips below zero first, to about -0.1 near t = 0.42, so Lerp briefly moves away from its
      // target.
      return t * t * ((kOvershoot + 1.0f) * t - kOvershoot);
    case Ease::OutBack:
      t -= 1.0f;
      return t * t * ((kOvershoot + 1.0f) * t + kOvershoot) + 1.0f;
    case Ease::InOutBack: {
      const float s = kOvershoot * 1.525f;
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
      t -= 2.0f;
      return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
    }
    case Ease::InBounce:
      return InBounce(t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      if (t < 0.5f) return InBounce(t * 2.0f) * 0.5f;
      return OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
  }
  // Each case above returns, so only numbers without an enumerator get here.
  return OutQuad(t);
}

}  // namespace kiv
