/*
 * Masks values by the name they are stored under and never inspects the values themselves.
 * IsSecretName decides for both RedactValue and RedactJson, and the latter rebuilds the tree
 * recursively, leaving its input unchanged.
 */
#include "framework/data/SecretRedactor.h"

#include <array>
#include <cctype>

namespace kiv {

bool SecretRedactor::IsSecretName(std::string_view name) {
  std::string lower;
  lower.reserve(name.size());
  for (const char c : name) {
    // Dropping separators lets one mark cover several spellings: "X-Api-Key" becomes "xapikey",
    // which contains "apikey".
    if (c == '-' || c == '_') continue;
    lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  static constexpr std::array<std::string_view, 12> kMarks = {
      "token", "secret", "password", "passwd", "passcode", "authorization",
      "cookie", "otp", "privatekey", "mnemonic", "credential", "apikey"};
  for (const std::string_view mark : kMarks)
    if (lower.find(mark) != std::string::npos) return true;
  return false;
}

std::string SecretRedactor::RedactValue(std::string_view name, std::string_view value) {
  // An empty value stays empty, so the log still shows that nothing was set.
  if (!value.empty() && IsSecretName(name)) return Mask;
  return std::string(value);
}

nlohmann::ordered_json SecretRedactor::RedactJson(const nlohmann::ordered_json& json) {
  if (json.is_object()) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // A secret name masks its whole subtree, objects and arrays included; null stays null.
    for (auto it = json.begin(); it != json.end(); ++it)
      out[it.key()] = IsSecretName(it.key()) && !it.value().is_null() ? nlohmann::ordered_json(Mask)
                                                                      : RedactJson(it.value());
    return out;
  }
  if (json.is_array()) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    // Elements have no name, so only members nested inside them can be masked here.
    for (const auto& element : json) out.push_back(RedactJson(element));
    return out;
  }
  return json;
}

}  // namespace kiv
