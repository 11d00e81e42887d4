/*
 * Gives each easing curve a fixed number and pairs that number with its name. EaseCurve::Evaluate
 * switches on the enumerators to choose a formula, while EnumEntries offers the same set as a
 * compile-time table of values and names.
 */
#pragma once
// Ease: the easing curves that value animations and settings name, by number.

#include <array>
#include <cstdint>

#include "framework/core/util/EnumStr.h"

namespace kiv {

// The numbers are written out because settings refer to curves by them: renumbering would silently
// turn a stored choice into another curve. With the underlying type fixed, any 32-bit number can
// be cast to Ease, including ones without an enumerator; Evaluate treats those as OutQuad.
enum class Ease : std::int32_t {
  Unset = 0,  ///< the default curve (OutQuad)
  Linear = 1,
  InSine = 2,
  OutSine = 3,
  InOutSine = 4,
  InQuad = 5,
  OutQuad = 6,
  InOutQuad = 7,
  InCubic = 8,
  OutCubic = 9,
  InOutCubic = 10,
  InQuart = 11,
  OutQuart = 12,
  InOutQuart = 13,
  InQuint = 14,
  OutQuint = 15,
  InOutQuint = 16,
  InExpo = 17,
  OutExpo = 18,
  InOutExpo = 19,
  InCirc = 20,
  OutCirc = 21,
  InOutCirc = 22,
  InElastic = 23,
  OutElastic = 24,
  InOutElastic = 25,
  InBack = 26,
  OutBack = 27,
  InOutBack = 28,
  InBounce = 29,
  OutBounce = 30,
  InOutBounce = 31,
  Flash = 32,
  InFlash = 33,
  OutFlash = 34,
  InOutFlash = 35,
};

// The unnamed argument only selects this overload by its type; its value is ignored. The size is
// spelled out, 36 for the numbers 0 to 35, so a new enumerator needs a row here and a larger size
// together.
[[nodiscard]] constexpr std::array<EnumEntry<Ease>, 36> EnumEntries(Ease) noexcept {
  return {{{Ease::Unset, "Unset"},           {Ease::Linear, "Linear"},
           {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
           {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},
           {Ease::OutQuad, "OutQuad"},       {Ease::InOutQuad, "InOutQuad"},
           {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
           {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},
           {Ease::OutQuart, "OutQuart"},     {Ease::InOutQuart, "InOutQuart"},
           {Ease::InQuint, "InQuint"},       {Ease::OutQuint, "OutQuint"},
           {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},
           {Ease::OutExpo, "OutExpo"},       {Ease::InOutExpo, "InOutExpo"},
           {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},
           {Ease::InOutCirc, "InOutCirc"},   {Ease::InElastic, "InElastic"},
           {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
           {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
           {Ease::InOutBack, "InOutBack"},   {Ease::InBounce, "InBounce"},
           {Ease::OutBounce, "OutBounce"},   {Ease::InOutBounce, "InOutBounce"},
           {Ease::Flash, "Flash"},           {Ease::InFlash, "InFlash"},
           {Ease::OutFlash, "OutFlash"},     {Ease::InOutFlash, "InOutFlash"}}};
}

}  // namespace kiv
