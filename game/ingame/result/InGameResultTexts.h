#pragma once
// InGameResultTexts: the texts and sizes of the result page and its rows, kept apart from
// the views so that each rule is one function: the play time, the weight with its size
// tag, the list height, the date line, the width fit of an over-long text, the yield
// line's name key and signed value, the whale reward's amount, and the two share texts.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/protocol/Enums.h"
#include "platform/time/DateTime.h"

namespace nerolu {

struct ShareSettings;

class InGameResultTexts {
 public:
  /// The height of one result row and the list's fixed part.
  static constexpr float ResultContentHeight = 122.0f;
  static constexpr float EmptyHeight = 36.0f;
  /// The size tags in front of the decimals: a row's weight, and the totals'.
  static constexpr std::string_view RowWeightSizeTag = "<size=20>";
  static constexpr std::string_view TotalWeightSizeTag = "<size=40>";

  /// Seconds as a time span's "hh:mm:ss": hours of the day (the span's whole days drop
  /// out), minutes and seconds, each two digits; a negative span shows its magnitude.
  [[nodiscard]] static std::string PlayTimeText(std::int64_t playSeconds);
  /// The weight text parsed as a double (any style, invariant) and written with
  /// "#,##0.#####"; `sizeTag` goes in front of the decimal point when there is one.
  /// A text that is no number throws std::invalid_argument.
  [[nodiscard]] static std::string WeightText(std::string_view weight, std::string_view sizeTag);
  /// Rows × 122 + 36.
  [[nodiscard]] static float ResultListHeight(std::size_t rows) noexcept;
  /// A local time as the date line shows it: "MMM d, yyyy HH:mm" for "en-US", else
  /// "MM/dd/yyyy HH:mm".
  [[nodiscard]] static std::string DateText(std::string_view localeCode, const plat::DateTime& localTime);
  /// The inner margins (both sides) that spread a text wider than its maximum evenly to
  /// both sides: the overflow × -0.5, truncated; none when it fits or has no maximum.
  [[nodiscard]] static std::optional<std::int32_t> WidthFitPadding(float textWidth, std::int32_t maxWidth) noexcept;

  /// The "InGameString" key of a yield line's name; empty for a type without one.
  [[nodiscard]] static std::string_view YieldNameKey(EYieldParameterType type) noexcept;
  /// How a yield line's value shows.
  enum class YieldSign : std::uint8_t { Unchanged, Plus, Minus };
  struct YieldValue {
    std::string text;
    YieldSign sign = YieldSign::Unchanged;
  };
  /// BASE keeps the value and its colour; other types: a value beginning with "-" stays
  /// as it is (minus colour), any other gets "+" in front (plus colour).
  [[nodiscard]] static YieldValue YieldValueText(EYieldParameterType type, std::string_view value);
  /// A whale reward with thousands separators and at most four decimals.
  [[nodiscard]] static std::string WhaleTokenValueText(double tokenValue);

  /// The share sheet's text: the points body, the hashtag lines and a line break.
  [[nodiscard]] static std::string NativeShareText(float zavoPoints, const ShareSettings* settings);
  /// The X text; with an invitation link, the call to action and the link follow the
  /// points after an empty line, and the hashtags and handle close it.
  [[nodiscard]] static std::string XShareText(float zavoPoints, const ShareSettings* settings,
                                              const std::optional<std::string>& invitationUrl);
};

}  // namespace nerolu
