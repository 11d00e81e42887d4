#pragma once
// ConfigData: the JSON document inside the config asset, {"all":[{"name":N,"value":"V"}]},
// where `name` is the signed Kiv::H of the key name and `value` is always a JSON string.
// Members other than all, name and value are ignored.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace kiv {

struct ConfigData {
  /// One entry: a hashed key name and its value as text.
  struct ConfigValue {
    std::int64_t name = 0;
    std::string value;
  };

  /// The entries in file order; of two with one name the later one wins when read.
  std::vector<ConfigValue> all;

  /// Sets the value of the first entry named `name`, or appends a new entry (tools).
  void SetValue(std::int64_t name, std::string value);
};

/// Reads the document; a missing "all", a non-integer name or a non-string value throws
/// nlohmann::json::exception.
void from_json(const nlohmann::json& json, ConfigData& data);
void to_json(nlohmann::json& json, const ConfigData& data);

}  // namespace kiv
