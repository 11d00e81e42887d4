#pragma once
// JsonNumberText: JSON numbers written with exact digits. nlohmann's JSON keeps numbers as
// integers or doubles, and a double cannot hold an amount such as 12345678901234567.89;
// an exact number is therefore kept as a marked binary value holding its digits, and
// DumpJson writes those digits as the number itself. Every other value is written as
// nlohmann writes it, with the same layout.
//
//   variables["amount"] = JsonNumberText::Make(decimal);
//   const std::string body = JsonNumberText::DumpJson(payload, 2);   // "amount": 12345678901234567.89

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/numeric/Decimal.h"

namespace kiv {

class JsonNumberText {
 public:
  /// The binary subtype that marks an exact number.
  static constexpr std::uint64_t Subtype = 0x4E;  // 'N'

  /// A JSON value that DumpJson writes as the decimal's own digits (its scale kept).
  [[nodiscard]] static nlohmann::ordered_json Make(const plat::Decimal& value);
  /// The digits of a value made by Make; none for any other value.
  [[nodiscard]] static std::optional<std::string> Digits(const nlohmann::ordered_json& value);

  /// The JSON text of `json` as `json.dump(indent)` writes it, exact numbers as digits.
  /// With `replaceInvalidUtf8` text that is not UTF-8 is written with U+FFFD (for logs);
  /// without, it throws nlohmann's type_error as dump does.
  [[nodiscard]] static std::string DumpJson(const nlohmann::ordered_json& json, int indent = -1,
                                            bool replaceInvalidUtf8 = false);
};

}  // namespace kiv
