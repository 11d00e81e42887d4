#include "framework/data/model/SaveFileDataModelBase.h"

#include <cstdint>

#include <nlohmann/json.hpp>

namespace kiv {

namespace {

// Reads "version" when present: an integer within the 32-bit range. Anything else (a
// fraction, a number out of range, a text) throws, as a damaged record must not turn into
// some version by a narrowing conversion.
void ReadVersion(const nlohmann::json& json, std::int32_t& version) {
  const auto it = json.find("version");
  if (it == json.end() || it->is_null()) return;
  if (it->is_number_unsigned()) {
    const auto value = it->get<std::uint64_t>();
    if (value <= static_cast<std::uint64_t>(INT32_MAX)) {
      version = static_cast<std::int32_t>(value);
      return;
    }
  } else if (it->is_number_integer()) {
    const auto value = it->get<std::int64_t>();
    if (value >= INT32_MIN && value <= INT32_MAX) {
      version = static_cast<std::int32_t>(value);
      return;
    }
  }
  throw nlohmann::json::type_error::create(302, "a record version is a 32-bit integer", &*it);
}

}  // namespace

std::string SaveFileDataModelBase::SerializeJson(bool /*isMiniSize*/) const {
  nlohmann::json json = ToJson();
  if (!json.is_object()) json = nlohmann::json::object();
  json["version"] = version;
  return json.dump();
}

void SaveFileDataModelBase::DeserializeJson(const std::string& json) {
  const auto parsed = nlohmann::json::parse(json);
  if (!parsed.is_object()) {
    throw nlohmann::json::type_error::create(302, "a save record is a JSON object, not " +
                                                      std::string(parsed.type_name()), &parsed);
  }
  FromJson(parsed);
  ReadVersion(parsed, version);
}

void to_json(nlohmann::json& json, const SaveFileDataModelBase& record) { json["version"] = record.version; }

void from_json(const nlohmann::json& json, SaveFileDataModelBase& record) { ReadVersion(json, record.version); }

}  // namespace kiv
