/*
 * Computes the mint page's layout numbers as pure functions of their arguments and the header's
 * constants, with no scene access and no state kept between calls.
 */
#include "game/pages/tackle/mint/TackleMintGeometry.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <numbers>

#include "framework/core/util/Kiv.h"
#include "game/protocol/EnumText.h"
#include "game/protocol/Enums.h"

namespace nerolu {

TackleMintGeometry::DsrMeter TackleMintGeometry::Meter(std::int32_t dsr, glm::vec2 centre) {
  DsrMeter meter;
  meter.numberText = std::to_string(dsr);
  // The text above keeps the raw value while the arrow uses the clamped one: 120 reads "120" but
  // stands at 95, with angle 0 and rotation -90. A value of 50 gives t = 45/90 = 0.5, angle 90, a
  // position 62 above the centre and rotation 0.
  const std::int32_t clamped = std::clamp(dsr, dsrMin, dsrMax);
  const float t = std::clamp(static_cast<float>(clamped - dsrMin) / static_cast<float>(dsrMax - dsrMin), 0.0f, 1.0f);
  meter.angle = dsrMeterStartAngle + (dsrMeterEndAngle - dsrMeterStartAngle) * t;
  const double radians = static_cast<double>(meter.angle) * std::numbers::pi / 180.0;
  meter.position = centre + dsrMeterRadius * glm::vec2(static_cast<float>(std::cos(radians)),
                                                       static_cast<float>(std::sin(radians)));
  meter.rotationZ = dsrArrowRotationStart + (dsrArrowRotationEnd - dsrArrowRotationStart) * t;
  if (clamped <= 34) {
    meter.statusKey = "Shortage";
    meter.colorStyle = "ShortageTxtColor";
  } else if (clamped <= 64) {
    meter.statusKey = "Balance";
    meter.colorStyle = "BalanceTxtColor";
  } else {
    meter.statusKey = "Surplus";
    meter.colorStyle = "SurplusTxtColor";
  }
  return meter;
}

std::optional<glm::vec3> TackleMintGeometry::SpineBgScale(std::int32_t width, std::int32_t height) {
  // Height is tested first, so 1080x2400 gives (1, 1.3, 1) and 1920x1080 gives (2, 1, 1). A
  // smaller portrait screen such as 720x1280 matches no case and yields no scale.
  if (height > defaultScreenHeight) return glm::vec3(1.0f, spineBgScaleY, 1.0f);
  if (width == defaultScreenWidth && height == defaultScreenHeight) return glm::vec3(1.0f);
  if (width > height) return glm::vec3(spineBgScaleX, 1.0f, 1.0f);
  return std::nullopt;
}

float TackleMintGeometry::CostRowScaleX(float preferredWidth) {
  // The negated comparison also sends NaN to 1. A width of 1000 gives 0.8.
  if (!(preferredWidth > maxWidth)) return 1.0f;
  return std::min(1.0f, maxWidth / preferredWidth);
}

float TackleMintGeometry::SelectionHeightStep(float value, float deltaSeconds) {
  // Closes a share of the remaining distance: from 2.5, a 0.1 s frame gives 2.5 + 7.5 * 0.25 =
  // 4.375.
  return value + (tackleEndValue - value) * (deltaSeconds / tackleDuration);
}

TackleMintGeometry::SpineArguments TackleMintGeometry::SpineArgumentsOf(const std::string& leftRarity,
                                                                        const std::string& rightRarity) {
  const auto positionOf = [](const std::string& rarity) {
    const auto& names = EnumTraits<ETackleRarity>::names;
    const auto it = std::find(std::begin(names), std::end(names), rarity);
    return it == std::end(names) ? 0 : static_cast<int>(std::distance(std::begin(names), it));
  };
  SpineArguments arguments;
  arguments.left = std::to_string(positionOf(leftRarity) + 1);
  arguments.right = std::to_string(positionOf(rightRarity) + 1);
  std::string lower = leftRarity;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  arguments.word = kiv::Kiv::SnakeToUpperCamel(lower);
  return arguments;
}

}  // namespace nerolu
