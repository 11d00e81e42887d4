/*
 * Checks an asset reference's key and converts it between its one string and JSON, reading a
 * string, an object or null.
 */
#include "platform/assets/AssetReference.h"

#include <nlohmann/json.hpp>

#include "platform/assets/AssetAddress.h"

namespace plat {

bool AssetReference::RuntimeKeyIsValid() const { return IsValidAssetAddress(guid_); }

void from_json(const nlohmann::json& j, AssetReference& reference) {
  if (j.is_null()) {
    reference = AssetReference();
  } else if (j.is_string()) {
    reference = AssetReference(j.get<std::string>());
  } else if (j.is_object()) {
    const auto it = j.find("guid");
    // An object without "guid", or with a null one, gives an empty reference, not an error.
    reference = AssetReference(it == j.end() || it->is_null() ? std::string() : it->get<std::string>());
  } else {
    throw nlohmann::json::type_error::create(302, "an asset reference is a string, an object or null", &j);
  }
}

void to_json(nlohmann::json& j, const AssetReference& reference) { j = reference.AssetGUID(); }

}  // namespace plat
