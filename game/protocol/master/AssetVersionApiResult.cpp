#include "game/protocol/master/AssetVersionApiResult.h"

#include <nlohmann/json.hpp>

#include "framework/core/event/KivEvent.h"
#include "framework/data/config/KivEnv.h"
#include "platform/engine/Application.h"

namespace nerolu {

namespace {

constexpr std::size_t kVersionTextLength = 7;  // "0.0.0.0"

std::optional<std::string> OptionalText(const nlohmann::json& entry, const char* key) {
  const auto it = entry.find(key);
  if (it == entry.end() || it->is_null()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

bool AssetVersionApiResult::IsVersionText(const std::string& text) noexcept {
  int parts = 1;
  bool digits = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && digits) {
      ++parts;
      digits = false;
    } else {
      return false;
    }
  }
  return digits && parts == 4;
}

AssetVersionApiResult::AssetVersionApiResult(const std::string& json) {
  if (json.size() == kVersionTextLength && IsVersionText(json)) {
    const std::string app = kiv::KivEnv::GetConfigAppVersion();
    AssetVersionApiResultDataArray.push_back({app, app + ".0"});
    return;
  }
  const auto parsed = nlohmann::json::parse(json);
  if (!parsed.is_array())
    throw nlohmann::json::type_error::create(302, "the asset version table is a JSON array", &parsed);
  for (const auto& entry : parsed) {
    if (!entry.is_object())
      throw nlohmann::json::type_error::create(302, "an asset version entry is a JSON object", &entry);
    AssetVersionApiResultDataArray.push_back({OptionalText(entry, "app"), OptionalText(entry, "asset")});
  }
}

std::string AssetVersionApiResult::GetAssetVersion(const std::string& appVersion) const {
  for (const auto& entry : AssetVersionApiResultDataArray) {
    if (entry.app == appVersion) return entry.asset.value_or(NoAssetVersion);
  }
  kiv::KivEvent::OnError("E0003", "AssetVersionApiResult", "",
                         "server download asset setting not found. please check the server data.", true,
                         plat::CurrentStackTrace());
}

std::string AssetVersionApiResult::Serialize() const {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& entry : AssetVersionApiResultDataArray) {
    nlohmann::json item = nlohmann::json::object();
    item["app"] = entry.app ? nlohmann::json(*entry.app) : nlohmann::json();
    item["asset"] = entry.asset ? nlohmann::json(*entry.asset) : nlohmann::json();
    out.push_back(std::move(item));
  }
  return out.dump();
}

}  // namespace nerolu
