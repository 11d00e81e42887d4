/*
 * Turns JSON into a list of named materials and answers lookups by the hash of a name. Parsing
 * fills the public list. The first lookup hashes its names into a private map, and later lookups
 * search only that map, so the list has to be complete before the first call to Get.
 */
#include "game/deck/settings/FishingDeckMaterialSettings.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "framework/core/log/KivLog.h"
#include "framework/core/util/Kiv.h"
#include "platform/assets/MaterialAsset.h"
#include "platform/assets/SettingsRegistry.h"
#include "platform/engine/SkeletonRenderer.h"

namespace nerolu {

void from_json(const nlohmann::json& j, FishingDeckMaterialSettings& settings) {
  if (!j.is_object()) throw std::invalid_argument("FishingDeckMaterialSettings: not a JSON object");
  settings.materialList.clear();
  const auto list = j.find("materialList");
  if (list == j.end() || list->is_null()) return;
  if (!list->is_array()) throw std::invalid_argument("FishingDeckMaterialSettings: \"materialList\" is not a list");
  for (const auto& entry : *list) {
    FishingDeckMaterialData data;
    // A missing name throws here, which leaves the entries read so far in the list.
    data.name = entry.at("name").get<std::string>();
    // Without a material the entry is still listed with a null pointer, so Get returns null for it
    // just as for an unknown name.
    if (const auto material = entry.find("material"); material != entry.end() && !material->is_null()) {
      data.material = std::make_shared<plat::Material>();
      plat::from_json(*material, *data.material);
    }
    settings.materialList.push_back(std::move(data));
  }
}

std::shared_ptr<FishingDeckMaterialSettings> FishingDeckMaterialSettings::FromJson(const std::string& text) {
  auto settings = std::make_shared<FishingDeckMaterialSettings>();
  from_json(nlohmann::json::parse(text), *settings);
  return settings;
}

void FishingDeckMaterialSettings::RegisterSettingsType() {
  plat::SettingsRegistry::Register<FishingDeckMaterialSettings>(SettingsName);
}

std::shared_ptr<plat::Material> FishingDeckMaterialSettings::Get(std::int64_t key) {
  if (!mapBuilt_) {
    // Set once and not reset by from_json, so later changes to materialList do not reach the map.
    mapBuilt_ = true;
    for (const FishingDeckMaterialData& data : materialList) {
      if (!_materialMap.emplace(kiv::Kiv::H(data.name), data.material).second) {
        kiv::KivLog::WarningLog([&data] {
          return "FishingDeckMaterialSettings: the material name \"" + data.name + "\" is listed twice; the first is used";
        });
      }
    }
  }
  const auto it = _materialMap.find(key);
  return it == _materialMap.end() ? nullptr : it->second;
}

}  // namespace nerolu
