#pragma once
// InGameResultTexts: the texts and sizes of the result page and its rows, kept apart from
// the views so that each rule is one function: the play time, the date line, the yield
// line's name key and signed value, the whale reward's amount, and the two share texts.
// The weight, width-fit and list-height rules that the dialogs share are ResultTexts
// (game/ui/parts/result).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/protocol/Enums.h"
#include "platform/numeric/Decimal.h"
#include "platform/time/DateTime.h"

namespace nerolu {

struct ShareSettings;

class InGameResultTexts {
 public:
  /// Seconds as a time span's "hh:mm:ss": hours of the day (the span's whole days drop
  /// out), minutes and seconds, each two digits; a negative span shows its magnitude.
  [[nodiscard]] static std::string PlayTimeText(std::int64_t playSeconds);
  /// A local time as the date line shows it: "MMM d, yyyy HH:mm" for "en-US", else
  /// "MM/dd/yyyy HH:mm".
  [[nodiscard]] static std::string DateText(std::string_view localeCode, const plat::DateTime& localTime);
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
  [[nodiscard]] static std::string WhaleTokenValueText(const plat::Decimal& tokenValue);

  /// The share sheet's text: the points body, the hashtag lines and a line break.
  [[nodiscard]] static std::string NativeShareText(const plat::Decimal& zavoPoints, const ShareSettings* settings);
  /// The X text; with an invitation link, the call to action and the link follow the
  /// points after an empty line, and the hashtags and handle close it.
  [[nodiscard]] static std::string XShareText(const plat::Decimal& zavoPoints, const ShareSettings* settings,
                                              const std::optional<std::string>& invitationUrl);
};

}  // namespace nerolu
