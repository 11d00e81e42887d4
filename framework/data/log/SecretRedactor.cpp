/*
 * Decides what of a JSON value or header may appear in a log. ForLog picks one of two recursive
 * copies by a process-wide flag: the bare structure by default, or the values with secret members
 * masked. IsSecretName makes the decision for both RedactValue and RedactJson, first by substrings
 * of the joined name and then by whole words. The input is never changed.
 */
#include "framework/data/log/SecretRedactor.h"

#include <array>
#include <atomic>
#include <cctype>
#include <vector>

#include "framework/data/json/JsonNumberText.h"

namespace kiv {

namespace {

// Relaxed access is enough because the flag stands alone: no other data is published through it.
std::atomic<bool> g_logValues{false};

// Marks found anywhere in the name (lower case, without "-" and "_").
constexpr std::array<std::string_view, 17> kMarks = {
    "token",      "secret",  "password", "passwd",   "passcode",      "authorization", "cookie",  "privatekey", "privkey",
    "mnemonic",   "credential", "apikey", "encryptionkey", "phrase", "session", "qrcode", "otp"};
// Marks that must be whole words: as substrings they hide in harmless names.
constexpr std::array<std::string_view, 3> kWordMarks = {"pin", "jwt", "seed"};

// The words of a name: camelCase humps, runs of letters between "_", "-", digits and other
// characters; lower case.
std::vector<std::string> Words(std::string_view name) {
  // Splits in one pass. "pinCode" gives "pin" and "code", "PIN2" gives "pin", and "shipping" stays
  // one word.
  std::vector<std::string> words;
  std::string current;
  const auto flush = [&] {
    if (!current.empty()) words.push_back(std::move(current));
    // A moved-from string has an unspecified value, so it must be cleared before the next word is
    // collected.
    current.clear();
  };
  for (std::size_t i = 0; i < name.size(); ++i) {
    // The character functions are undefined for negative values, which a plain char can hold for
    // bytes above 127, hence the casts here and below.
    const auto c = static_cast<unsigned char>(name[i]);
    if (!std::isalpha(c)) {
      flush();
      continue;
    }
    const bool upper = std::isupper(c) != 0;
    const bool prevLower = i > 0 && std::islower(static_cast<unsigned char>(name[i - 1])) != 0;
    const bool nextLower = i + 1 < name.size() && std::islower(static_cast<unsigned char>(name[i + 1])) != 0;
    const bool prevUpper = i > 0 && std::isupper(static_cast<unsigned char>(name[i - 1])) != 0;
    // A capital starts a word after a small letter, or as the last capital of a run before a small
    // letter. In "JWTToken" the second T follows a capital and precedes "o", so "jwt" ends there
    // and "token" begins.
    if (upper && (prevLower || (prevUpper && nextLower))) flush();  // "pinCode", "JWTToken"
    current.push_back(static_cast<char>(std::tolower(c)));
  }
  flush();
  return words;
}

}  // namespace

bool SecretRedactor::IsSecretName(std::string_view name) {
  std::string lower;
  lower.reserve(name.size());
  // Joining the parts lets one mark cover several spellings: "private_key", "Private-Key" and
  // "privateKey" all become "privatekey".
  for (const char c : name) {
    if (c == '-' || c == '_') continue;
    lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  for (const std::string_view mark : kMarks)
    if (lower.find(mark) != std::string::npos) return true;
  // Needs the original name, since the lower-case copy has lost the humps and separators that
  // divide words.
  for (const std::string& word : Words(name))
    for (const std::string_view mark : kWordMarks)
      if (word == mark) return true;
  return false;
}

std::string SecretRedactor::RedactValue(std::string_view name, std::string_view value) {
  // An empty value stays empty, which lets the log show that nothing was set.
  if (!value.empty() && IsSecretName(name)) return Mask;
  return std::string(value);
}

nlohmann::ordered_json SecretRedactor::RedactJson(const nlohmann::ordered_json& json) {
  if (json.is_object()) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // A secret member is masked whole, even when it is an object or array, without looking inside.
    // Null stays null, but an empty string is masked here, unlike in RedactValue.
    for (auto it = json.begin(); it != json.end(); ++it)
      out[it.key()] = IsSecretName(it.key()) && !it.value().is_null() ? nlohmann::ordered_json(Mask)
                                                                      : RedactJson(it.value());
    return out;
  }
  if (json.is_array()) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    // Elements have no name of their own, so only named members inside them can be masked.
    for (const auto& element : json) out.push_back(RedactJson(element));
    return out;
  }
  return json;
}

nlohmann::ordered_json SecretRedactor::StructureOf(const nlohmann::ordered_json& json) {
  if (json.is_object()) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (auto it = json.begin(); it != json.end(); ++it) out[it.key()] = StructureOf(it.value());
    return out;
  }
  if (json.is_array()) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    // The length takes the first place and the shape of the first element the second: [1, 2, 3]
    // becomes ["<array of 3>", "<number>"], and an empty array only ["<array of 0>"].
    out.push_back("<array of " + std::to_string(json.size()) + ">");
    if (!json.empty()) out.push_back(StructureOf(json.front()));
    return out;
  }
  if (json.is_string()) return "<string>";
  if (json.is_boolean()) return "<bool>";
  if (json.is_null()) return "<null>";
  // Exact numbers are stored as marked binary values, so they must be recognised before the binary
  // fallback.
  if (json.is_number() || JsonNumberText::Digits(json)) return "<number>";
  return "<binary>";
}

nlohmann::ordered_json SecretRedactor::ForLog(const nlohmann::ordered_json& json) {
  return LogValues() ? RedactJson(json) : StructureOf(json);
}

bool SecretRedactor::LogValues() noexcept { return g_logValues.load(std::memory_order_relaxed); }

void SecretRedactor::SetLogValues(bool logValues) noexcept { g_logValues.store(logValues, std::memory_order_relaxed); }

}  // namespace kiv
