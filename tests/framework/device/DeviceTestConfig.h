#pragma once
// A config facade over given entries, for the device services' tests.

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/data/config/ConfigProvider.h"
#include "framework/data/config/KivConfig.h"

namespace kiv::test {

using ConfigEntries = std::map<std::string, std::string>;

/// Binds KivConfig to a provider holding `entries` (name -> value) while it lives.
class DeviceTestConfig {
 public:
  explicit DeviceTestConfig(const std::map<std::string, std::string>& entries) {
    auto provider = std::make_shared<ConfigProvider>();
    nlohmann::json all = nlohmann::json::array();
    for (const auto& [name, value] : entries) all.push_back({{"name", Kiv::H(name)}, {"value", value}});
    provider->ParseFile(nlohmann::json{{"all", all}}.dump());
    provider_ = provider;
    config_ = std::make_unique<KivConfig>(provider);
  }

 private:
  std::shared_ptr<ConfigProvider> provider_;
  std::unique_ptr<KivConfig> config_;
};

}  // namespace kiv::test
