#pragma once
// SecretRedactor: keeps secrets and player data out of the engine log.
//
// What the data layer logs of replies and variables is their structure only (member names
// and value types), unless a developer build asks for values (SetLogValues, a setting
// given at start-up). Even then, a header or member whose name says it holds a secret (an
// access token, a password, a recovery phrase or seed, a PIN, a private or encryption
// key, a JWT, a session, an OTP, a QR code...) is written as "***".

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kiv {

class SecretRedactor {
 public:
  /// What a redacted value is written as.
  static constexpr const char* Mask = "***";

  /// True when `name` (a header or member name) names a secret. Names compare without
  /// case, "-" and "_"; the short marks "pin", "jwt" and "seed" must be whole words of the
  /// name (camelCase, "_", "-" and digits separate words), so "shipping" is no PIN.
  [[nodiscard]] static bool IsSecretName(std::string_view name);
  /// `value`, or Mask when `name` names a secret and `value` is not empty.
  [[nodiscard]] static std::string RedactValue(std::string_view name, std::string_view value);
  /// A copy of `json` in which the value of every member whose name names a secret, at any
  /// depth, is Mask.
  [[nodiscard]] static nlohmann::ordered_json RedactJson(const nlohmann::ordered_json& json);
  /// The structure of `json`: objects keep their member names, arrays their length and the
  /// structure of their first element, and every other value becomes its type name
  /// ("<string>", "<number>", "<bool>", "<null>", "<binary>").
  [[nodiscard]] static nlohmann::ordered_json StructureOf(const nlohmann::ordered_json& json);
  /// What the data layer logs of `json`: its structure, or (values logged) the redacted copy.
  [[nodiscard]] static nlohmann::ordered_json ForLog(const nlohmann::ordered_json& json);

  /// Whether logs show values (secrets still masked); off unless a developer build turns it on.
  [[nodiscard]] static bool LogValues() noexcept;
  static void SetLogValues(bool logValues) noexcept;
};

}  // namespace kiv
