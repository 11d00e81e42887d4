#pragma once
// SecretRedactor: keeps secrets out of the engine log. A header or JSON member whose name
// says it holds a secret (an access token, a password, a cookie, an OTP code, a key...) is
// written as "***" in every dump the data layer logs.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kiv {

class SecretRedactor {
 public:
  /// What a redacted value is written as.
  static constexpr const char* Mask = "***";

  /// True when `name` (a header or member name, compared without case) names a secret.
  [[nodiscard]] static bool IsSecretName(std::string_view name);
  /// `value`, or Mask when `name` names a secret and `value` is not empty.
  [[nodiscard]] static std::string RedactValue(std::string_view name, std::string_view value);
  /// A copy of `json` in which the value of every member whose name names a secret, at any
  /// depth, is Mask.
  [[nodiscard]] static nlohmann::ordered_json RedactJson(const nlohmann::ordered_json& json);
};

}  // namespace kiv
