/*
 * Turns the JSON of one settings asset into three style lists and copies them over a repository's
 * own lists. The parser is strict inside an entry but lenient about a whole list: a missing list
 * is empty, while a broken entry throws. Load turns such an exception into a warning and null, so
 * its caller sees either a complete asset or none. ApplyTo replaces only the source lists, so it
 * has to run before the repository builds its lookup tables from them.
 */
#include "game/app/style/StyleSettingsAsset.h"

#include <any>
#include <exception>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/presentation/asset/AddressableController.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/SettingsRegistry.h"
#include "platform/engine/Application.h"

namespace nerolu {

namespace {

plat::Color ReadStyleColor(const nlohmann::json& j, const std::string& styleName) {
  // Alpha is optional: [0.2, 0.4, 0.6] becomes (0.2, 0.4, 0.6, 1), while two or five numbers
  // throw.
  if (!j.is_array() || j.size() < 3 || j.size() > 4)
    throw std::invalid_argument("style \"" + styleName + "\": a colour is [r, g, b] or [r, g, b, a]");
  plat::Color c{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
  return c;
}

void ReadColorList(const nlohmann::json& j, const char* key, UIColorStyleSettings& out) {
  out.colorStyleSettingList.clear();
  const auto list = j.find(key);
  // An absent or null key leaves the list empty; a present one must hold the inner list, or at()
  // throws.
  if (list == j.end() || list->is_null()) return;
  for (const auto& entry : list->at("colorStyleSettingList")) {
    UIColorStyleSettingData data;
    data.styleName = entry.at("styleName").get<std::string>();
    data.color = ReadStyleColor(entry.at("color"), data.styleName);
    out.colorStyleSettingList.push_back(std::move(data));
  }
}

}  // namespace

void from_json(const nlohmann::json& j, StyleSettingsAsset& settings) {
  ReadColorList(j, "textColorStyleSettings", settings.textColorStyleSettings);
  ReadColorList(j, "imgColorStyleSettings", settings.imgColorStyleSettings);
  settings.textFormatStyleSettings.textFormatStyleList.clear();
  if (const auto formats = j.find("textFormatStyleSettings"); formats != j.end() && !formats->is_null()) {
    for (const auto& entry : formats->at("textFormatStyleList")) {
      settings.textFormatStyleSettings.textFormatStyleList.push_back(
          {entry.at("styleName").get<std::string>(), entry.at("textFormat").get<std::string>()});
    }
  }
}

void StyleSettingsAsset::RegisterSettingsType() { plat::SettingsRegistry::Register<StyleSettingsAsset>(SettingsName); }

std::shared_ptr<const StyleSettingsAsset> StyleSettingsAsset::Load() {
  RegisterSettingsType();
  if (plat::AssetStore::CurrentOrNull() == nullptr) return nullptr;  // no assets to read (some tests)
  try {
    const auto handle = kiv::AddressableController::LoadAsset(AssetAddress);
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // type ends in the warning below.
    if (handle.IsValid() && handle.Status() == plat::AsyncOperationStatus::Succeeded)
      if (const auto* settings = std::any_cast<std::shared_ptr<StyleSettingsAsset>>(&handle.Result()); settings && *settings)
        return *settings;
    plat::Debug::LogWarning(std::string("The style settings did not load from ") + AssetAddress);
  } catch (const std::exception& e) {
    plat::Debug::LogWarning(std::string("The style settings did not load: ") + e.what());
  }
  return nullptr;
}

void StyleSettingsAsset::ApplyTo(StyleSettingsRepository& repository) const {
  repository.textColorStyleSettings = textColorStyleSettings;
  repository.imgColorStyleSettings = imgColorStyleSettings;
  repository.textFormatStyleSettings = textFormatStyleSettings;
}

}  // namespace nerolu
