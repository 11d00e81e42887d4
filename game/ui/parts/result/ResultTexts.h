#pragma once
// ResultTexts: the rules shared by every view of a finished game's rows and totals (the
// result page, its rows, the past game's summary and the result dialog): the weight with
// its decimals in a smaller size, the width fit of an over-long text and the list height.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace plat {
class HorizontalLayoutGroup;
}

namespace nerolu {

class UIText;

class ResultTexts {
 public:
  /// The height of one result row and the list's fixed part.
  static constexpr float ResultContentHeight = 122.0f;
  static constexpr float EmptyHeight = 36.0f;
  /// The size tags in front of the decimals: a row's weight, and the totals'.
  static constexpr std::string_view RowWeightSizeTag = "<size=20>";
  static constexpr std::string_view TotalWeightSizeTag = "<size=40>";

  /// The weight text parsed as a double (any style, invariant) and written with
  /// "#,##0.#####"; `sizeTag` goes in front of the decimal point when there is one.
  /// A text that is no number throws std::invalid_argument.
  [[nodiscard]] static std::string WeightText(std::string_view weight, std::string_view sizeTag);
  /// Rows × 122 + 36.
  [[nodiscard]] static float ResultListHeight(std::size_t rows) noexcept;
  /// The inner margins (both sides) that spread a text wider than its maximum evenly to
  /// both sides: the overflow × -0.5, truncated; none when it fits or has no maximum.
  [[nodiscard]] static std::optional<std::int32_t> WidthFitPadding(float textWidth, std::int32_t maxWidth) noexcept;

  /// Writes the weight into `text` (`sizeTag` before the decimals), then spreads a text
  /// wider than its maximum evenly to both sides through `group`'s margins. A weight that
  /// is no number throws before anything is written; nothing is written without a text.
  static void ApplyWeightText(const std::shared_ptr<UIText>& text, const std::shared_ptr<plat::HorizontalLayoutGroup>& group,
                              std::string_view weight, std::string_view sizeTag);
  /// The width fit alone, for a text already written.
  static void ApplyWidthFit(const std::shared_ptr<UIText>& text, const std::shared_ptr<plat::HorizontalLayoutGroup>& group);
};

}  // namespace nerolu
