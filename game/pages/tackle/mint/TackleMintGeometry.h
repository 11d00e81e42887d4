#pragma once
// TackleMintGeometry: the numbers the tackle mint page draws with, apart from the scene so
// that they can be checked alone: the DSR meter's arrow (position on its half circle,
// rotation, status word and colour style), the skeletal background's scale for a screen,
// the cost row's horizontal scale, one frame of the pedestal selection effect, and the
// arguments of the mint animation's asset for a pair of parent rarities.
//
//   const auto meter = TackleMintGeometry::Meter(dsr, centre);
//   arrow->anchoredPosition = meter.position;
//   if (auto scale = TackleMintGeometry::SpineBgScale(w, h)) bg->localScale = *scale;

#include <cstdint>
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace nerolu {

class TackleMintGeometry {
 public:
  static constexpr std::int32_t dsrMin = 5;
  static constexpr std::int32_t dsrMax = 95;
  static constexpr float dsrMeterRadius = 62.0f;
  static constexpr float dsrMeterStartAngle = 180.0f;
  static constexpr float dsrMeterEndAngle = 0.0f;
  static constexpr float dsrArrowRotationStart = 90.0f;
  static constexpr float dsrArrowRotationEnd = -90.0f;
  static constexpr float tackleStartValue = 2.5f;
  static constexpr float tackleEndValue = 10.0f;
  static constexpr float tackleDuration = 0.4f;
  static constexpr float spineBgScaleX = 2.0f;
  static constexpr float spineBgScaleY = 1.3f;
  static constexpr std::int32_t defaultScreenWidth = 1080;
  static constexpr std::int32_t defaultScreenHeight = 1920;
  static constexpr float maxWidth = 800.0f;

  /// Where the meter's arrow stands for one DSR value.
  struct DsrMeter {
    /// The number as received, in plain decimal.
    std::string numberText;
    /// The arrow's anchored position (centre + radius on the half circle).
    glm::vec2 position{0.0f};
    /// The arrow's angle on the half circle and its rotation about z, in degrees.
    float angle = 0.0f;
    float rotationZ = 0.0f;
    /// The key of the status word in "TackleMintString" and the name of its colour style.
    std::string statusKey;
    std::string colorStyle;
  };
  [[nodiscard]] static DsrMeter Meter(std::int32_t dsr, glm::vec2 centre);

  /// The background's scale for a screen, or none when it stays as it is.
  [[nodiscard]] static std::optional<glm::vec3> SpineBgScale(std::int32_t width, std::int32_t height);

  /// The cost row's horizontal scale for its preferred width (at most 1).
  [[nodiscard]] static float CostRowScaleX(float preferredWidth);

  /// The selection effect's "_Height" after one frame of `deltaSeconds` from `value`.
  [[nodiscard]] static float SelectionHeightStep(float value, float deltaSeconds);

  /// The mint animation asset's arguments: each parent's rarity position + 1 as text, and
  /// the left parent's rarity in lower case turned into upper camel case ("RARE" gives
  /// "Rare"). A rarity text that names no rarity counts as position 0.
  struct SpineArguments {
    std::string left;
    std::string right;
    std::string word;
  };
  [[nodiscard]] static SpineArguments SpineArgumentsOf(const std::string& leftRarity, const std::string& rightRarity);
};

}  // namespace nerolu
