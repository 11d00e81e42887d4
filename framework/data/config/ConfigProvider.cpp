#include "framework/data/config/ConfigProvider.h"

#include <nlohmann/json.hpp>

#include "framework/data/config/ConfigData.h"
#include "framework/data/config/KivConfig.h"
#include "platform/numeric/Exceptions.h"
#include "platform/numeric/NumberParse.h"

namespace kiv {

namespace {

/// "True" or "False" in any letter case, surrounding white space allowed.
bool ParseBoolean(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  const auto equalsIgnoringCase = [text](std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      const char c = text[i];
      const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
      if (lower != word[i]) return false;
    }
    return true;
  };
  if (equalsIgnoringCase("true")) return true;
  if (equalsIgnoringCase("false")) return false;
  throw plat::FormatException("String was not recognized as a valid Boolean.");
}

}  // namespace

ConfigProvider::ConfigProvider(std::string configFileAddress) : _configFileAddress(std::move(configFileAddress)) {}

plat::Task<> ConfigProvider::ParseFileAsync(plat::CancellationToken token) {
  if (!_configFileAddress) co_return;
  plat::Task<std::string> load = KivConfig::LoadConfigFromAddressableAsync(*_configFileAddress, std::move(token));
  const std::string json = co_await load;
  ParseFile(json);
}

void ConfigProvider::ParseFile(std::string_view configJson) {
  const auto data = nlohmann::json::parse(configJson).get<ConfigData>();
  for (const auto& entry : data.all) _configValueMap.insert_or_assign(entry.name, LoadedConfigValue{entry.value});
}

const ConfigProvider::LoadedConfigValue* ConfigProvider::Find(std::int64_t key) const {
  const auto found = _configValueMap.find(key);
  return found == _configValueMap.end() ? nullptr : &found->second;
}

std::string ConfigProvider::GetStr(std::int64_t key, std::string def) const {
  const auto* value = Find(key);
  return value ? value->Value : std::move(def);
}

std::int32_t ConfigProvider::GetInt(std::int64_t key, std::int32_t def) const {
  const auto* value = Find(key);
  return value ? plat::Parse<std::int32_t>(value->Value, plat::NumberStyles::Integer) : def;
}

float ConfigProvider::GetFloat(std::int64_t key, float def) const {
  const auto* value = Find(key);
  return value ? plat::Parse<float>(value->Value, plat::NumberStyles::Float | plat::NumberStyles::AllowThousands)
               : def;
}

bool ConfigProvider::GetBool(std::int64_t key, bool def) const {
  const auto* value = Find(key);
  return value ? ParseBoolean(value->Value) : def;
}

}  // namespace kiv
