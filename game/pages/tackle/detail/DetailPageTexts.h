#pragma once
// DetailPageTexts: the texts the detail pages' view models build from server records:
// availability messages (one "・" line per condition, a failing one in red), the
// no-wallet decoration of a message's last line, reasons one per line, the market fee
// rates of a listing preview, and the number texts of the records (read strictly, written
// in the shortest form that reads back as the same 32-bit float).
//
//   DetailPageTexts::AvailabilityMessage(entry.conditions);   // "・a\n<color=#FF0000>・b</color>"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nerolu {

struct MethodAvailabilityCondition;
struct MarketFee;
class UIConfirmTackleSellDialogViewModel;

class DetailPageTexts {
 public:
  static constexpr std::string_view kErrorColorOpen = "<color=#FF0000>";
  static constexpr std::string_view kErrorColorClose = "</color>";
  static constexpr std::string_view kConditionBullet = "・";

  /// Each condition as "・reason" (passing) or "<color=#FF0000>・reason</color>" (failing),
  /// joined with "\n"; none gives the empty text.
  [[nodiscard]] static std::string AvailabilityMessage(
      const std::optional<std::vector<std::shared_ptr<MethodAvailabilityCondition>>>& conditions);
  /// The message with its last line (split on "\n", empty parts kept) wrapped in red.
  [[nodiscard]] static std::string DecorateLastLineAsError(std::string_view message);
  /// The reasons joined with "\n" (a null reason adds an empty line).
  [[nodiscard]] static std::string JoinReasons(const std::optional<std::vector<std::optional<std::string>>>& reasons);
  /// The four fee rates of the confirmation dialog: for each kind the rate of the first fee
  /// of that kind, "0" when there is none; a kind that names none of the four counts as a
  /// transaction fee.
  static void ApplyListingFees(const std::optional<std::vector<std::shared_ptr<MarketFee>>>& fees,
                               UIConfirmTackleSellDialogViewModel& dialog);
  /// A decimal text of a record as a float; an absent text reads 0; a text that is no
  /// number throws plat::FormatException.
  [[nodiscard]] static float FloatOf(const std::optional<std::string>& text);
  /// The shortest text that reads back as `value` ("1.5", "2", "0.1").
  [[nodiscard]] static std::string FloatText(float value);
};

}  // namespace nerolu
