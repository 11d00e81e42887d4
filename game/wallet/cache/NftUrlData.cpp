/*
 * Parses one metadata document at construction and keeps the JSON tree, so every later lookup is a
 * plain search of that tree with no second parse.
 */
#include "game/wallet/cache/NftUrlData.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace nerolu {

// Defined here so that the header needs no JSON library include; this is also why the destructor
// is defined in this file.
struct NftUrlData::Json {
  nlohmann::json value;
};

namespace {
std::optional<std::string> TextOf(const nlohmann::json& object, std::string_view key) {
  const auto it = object.find(key);
  if (it == object.end()) return std::string();
  if (it->is_null()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}
}  // namespace

NftUrlData::NftUrlData(std::string_view jsonText) : json_(std::make_unique<Json>()) {
  // With exceptions off, malformed text yields a discarded value, so it fails the same check as
  // valid JSON that is not an object, such as an array.
  json_->value = nlohmann::json::parse(jsonText, nullptr, false);
  if (json_->value.is_discarded() || !json_->value.is_object())
    throw std::invalid_argument("the NFT metadata is not a JSON object");
}

NftUrlData::~NftUrlData() = default;

std::optional<std::string> NftUrlData::Top(std::string_view key) const { return TextOf(json_->value, key); }

std::optional<std::string> NftUrlData::GetApp(std::string_view key) const {
  const auto app = json_->value.find("$app");
  if (app == json_->value.end() || !app->is_object()) return std::string();
  return TextOf(*app, key);
}

}  // namespace nerolu
