#include "framework/data/config/ConfigData.h"

#include <nlohmann/json.hpp>

namespace kiv {

void ConfigData::SetValue(std::int64_t name, std::string value) {
  for (auto& entry : all) {
    if (entry.name == name) {
      entry.value = std::move(value);
      return;
    }
  }
  all.push_back({name, std::move(value)});
}

void from_json(const nlohmann::json& json, ConfigData& data) {
  data.all.clear();
  const auto& entries = json.at("all");
  if (!entries.is_array()) {
    throw nlohmann::json::type_error::create(302, "config: \"all\" is not a list", &entries);
  }
  data.all.reserve(entries.size());
  for (const auto& entry : entries) {
    const auto& name = entry.at("name");
    const auto& value = entry.at("value");
    if (!name.is_number_integer()) {
      throw nlohmann::json::type_error::create(302, "config: \"name\" is not an integer", &name);
    }
    if (!value.is_string()) {
      throw nlohmann::json::type_error::create(302, "config: \"value\" is not a string", &value);
    }
    data.all.push_back({name.get<std::int64_t>(), value.get<std::string>()});
  }
}

void to_json(nlohmann::json& json, const ConfigData& data) {
  auto entries = nlohmann::json::array();
  for (const auto& entry : data.all) entries.push_back({{"name", entry.name}, {"value", entry.value}});
  json = {{"all", std::move(entries)}};
}

}  // namespace kiv
