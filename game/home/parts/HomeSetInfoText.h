#pragma once
// HomeSetInfoText: how the deck cell set-info panel writes a skill-effect value: "-" for a
// value that is zero within float precision, else the percentage with at most two
// decimals and a leading "+" for positive values ("+12.5%", "+3%", " -0.25%"; a value that
// rounds to zero reads "0%"). The caller colours "-" in the none colour, the rest in the
// plus colour.

#include <string>

namespace nerolu {

struct HomeSetInfoText {
  struct SkillValue {
    std::string text;
    bool isNone = false;  // "-": the none colour
  };
  [[nodiscard]] static SkillValue SkillValueText(float skillValue);
  /// Zero within float precision: the difference from 0 is below the larger of 1e-6 times
  /// the value's magnitude and eight times the smallest positive float.
  [[nodiscard]] static bool IsApproximatelyZero(float value);
};

}  // namespace nerolu
