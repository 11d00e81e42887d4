/*
 * Text and layout arithmetic for result rows, kept free of controls: each function works from its
 * arguments alone.
 */
#include "game/ui/parts/result/ResultTexts.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/numeric/NumberParse.h"
#include "platform/text/Format.h"

namespace nerolu {

std::string ResultTexts::WeightText(std::string_view weight, std::string_view sizeTag) {
  const std::optional<double> value = plat::TryParse<double>(weight);
  if (!value) throw std::invalid_argument("the weight \"" + std::string(weight) + "\" is no number");
  // Groups thousands and keeps at most five decimals: "1234.50" with the tag "<size=20>" ends as
  // "1,234<size=20>.5". A whole number has no point and so gets no tag.
  std::string text = plat::Format("{0:#,##0.#####}", *value);
  if (const auto point = text.find('.'); point != std::string::npos) text.insert(point, sizeTag);
  return text;
}

float ResultTexts::ResultListHeight(std::size_t rows) noexcept {
  return static_cast<float>(rows) * ResultContentHeight + EmptyHeight;
}

std::optional<std::int32_t> ResultTexts::WidthFitPadding(float textWidth, std::int32_t maxWidth) noexcept {
  // Written as a negation so that a NaN width also counts as fitting and never reaches the integer
  // cast.
  if (maxWidth <= 0 || !(textWidth > static_cast<float>(maxWidth))) return std::nullopt;
  // A width of 225 against 200 gives 25 × -0.5 = -12.5, truncated to -12.
  const double padding = std::trunc((static_cast<double>(textWidth) - maxWidth) * -0.5);
  // Converting a double outside the int32 range is undefined, so a huge overflow is clamped first.
  if (padding < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(padding);
}

}  // namespace nerolu
