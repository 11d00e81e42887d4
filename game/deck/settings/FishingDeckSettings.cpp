/*
 * Reads the deck settings from JSON, where values left out keep what the members already hold, and
 * builds the loaded form of a background theme. GetBgColorInfoAsync picks a theme by rarity, loads
 * its three sprites in a fixed order and hands their handles to LoadedFishingDeckBgColorInfo. That
 * object then owns the handles and unloads them in OnRelease, while a load that fails midway
 * unloads what it holds before passing the error on.
 */
#include "game/deck/settings/FishingDeckSettings.h"

#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/presentation/asset/AddressableController.h"
#include "game/deck/settings/LoadedFishingDeckBgColorInfo.h"
#include "platform/assets/SettingsRegistry.h"

namespace nerolu {

namespace {

// An absent key and an explicit null both leave `out` untouched, which is how the defaults
// survive. A value of the wrong type is not skipped: get_to throws.
template <class T>
void DeckRead(const nlohmann::json& j, const char* key, T& out) {
  if (const auto it = j.find(key); it != j.end() && !it->is_null()) it->get_to(out);
}

void DeckReadColor(const nlohmann::json& j, const char* key, plat::Color& c) {
  const auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  // A short array sets only its leading channels: [0.5, 0.2] changes r and g and keeps the b and a
  // that `c` came in with. Elements past the fourth are ignored.
  if (it->is_array()) {
    const auto n = it->size();
    if (n > 0) c.r = (*it)[0].get<float>();
    if (n > 1) c.g = (*it)[1].get<float>();
    if (n > 2) c.b = (*it)[2].get<float>();
    if (n > 3) c.a = (*it)[3].get<float>();
    return;
  }
  DeckRead(*it, "r", c.r);
  DeckRead(*it, "g", c.g);
  DeckRead(*it, "b", c.b);
  DeckRead(*it, "a", c.a);
}

// Takes an array or an object with x, y and z. Components left out are 0, so [1, 2] gives (1, 2,
// 0), and any other JSON value, null included, gives the zero vector.
glm::vec3 DeckVec3(const nlohmann::json& j) {
  glm::vec3 v{0.0f};
  if (j.is_array()) {
    for (std::size_t i = 0; i < 3 && i < j.size(); ++i) v[static_cast<glm::length_t>(i)] = j[i].get<float>();
  } else if (j.is_object()) {
    DeckRead(j, "x", v.x);
    DeckRead(j, "y", v.y);
    DeckRead(j, "z", v.z);
  }
  return v;
}

// The old content goes only when the key holds an array, so an empty array empties the list while
// a missing key or another type leaves it alone. If `read` throws, the list keeps the elements
// added before the error.
template <class T, class F>
void DeckReadList(const nlohmann::json& j, const char* key, std::vector<T>& out, F read) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return;
  out.clear();
  for (const auto& e : *it) out.push_back(read(e));
}

// An integer is cast as it stands, without a check that the enum has such a value, and a string
// goes through ParseEnum. Other JSON types, a fractional number among them, become Unknown.
ETackleRarity DeckRarity(const nlohmann::json& j) {
  if (j.is_number_integer()) return static_cast<ETackleRarity>(j.get<std::int32_t>());
  if (j.is_string()) return ParseEnum<ETackleRarity>(std::string_view(j.get_ref<const std::string&>()));
  return ETackleRarity::Unknown;
}

// A failed or cancelled sprite load gives back the sprites loaded before it.
void DeckReleaseAll(const std::vector<plat::AssetHandle<plat::Sprite>>& handles) {
  for (const auto& h : handles) kiv::AddressableController::UnLoadAsset(h.Untyped());
}

}  // namespace

void from_json(const nlohmann::json& j, FishingDeckSettings& s) {
  DeckRead(j, "landDistanceDefault", s.landDistanceDefault);
  DeckRead(j, "blinkingSpeed", s.blinkingSpeed);
  DeckRead(j, "blinkingLowerLimit", s.blinkingLowerLimit);
  DeckRead(j, "blinkingUpperLimit", s.blinkingUpperLimit);
  DeckRead(j, "blinkingTackleUpperLimit", s.blinkingTackleUpperLimit);
  DeckRead(j, "baseScale", s.baseScale);
  DeckRead(j, "verticalAspScale", s.verticalAspScale);
  DeckRead(j, "longTapCheckTimeMilliSeconds", s.longTapCheckTimeMilliSeconds);
  DeckReadColor(j, "blinkingColor", s.blinkingColor);
  DeckReadColor(j, "blinkingTackleColor", s.blinkingTackleColor);
  DeckReadColor(j, "addCellPointEnterColor", s.addCellPointEnterColor);
  DeckReadList(j, "deckScale", s.deckScale, [](const nlohmann::json& e) {
    FishingDeckScaleData d;
    DeckRead(e, "scale", d.scale);
    if (const auto it = e.find("offsetPos"); it != e.end()) d.offsetPos = DeckVec3(*it);
    return d;
  });
  DeckReadList(j, "deckSortingOrder", s.deckSortingOrder, [](const nlohmann::json& e) { return e.get<std::int32_t>(); });
  DeckReadList(j, "offsetPosList", s.offsetPosList, [](const nlohmann::json& e) {
    FishingDeckOffsetPosData d;
    DeckRead(e, "name", d.name);
    if (const auto it = e.find("offsetPos"); it != e.end()) d.offsetPos = DeckVec3(*it);
    return d;
  });
  DeckReadList(j, "inGameDetailOffsetPosList", s.inGameDetailOffsetPosList, DeckVec3);
  DeckReadList(j, "outlineParameterList", s.outlineParameterList, [](const nlohmann::json& e) {
    FishingDeckOutlineMaterialParameter d;
    DeckRead(e, "outlineSpread", d.outlineSpread);
    DeckRead(e, "outlineSmoothness", d.outlineSmoothness);
    return d;
  });
  DeckRead(j, "cellMoveTime", s.cellMoveTime);
  DeckRead(j, "baseLandImageSize", s.baseLandImageSize);
  DeckReadList(j, "bgColorInfoList", s.bgColorInfoList, [](const nlohmann::json& e) {
    FishingDeckBgColorInfoSettingsData d;
    // A missing tackleRarity keeps the struct's COMMON, but an explicit null reaches DeckRarity
    // and becomes Unknown.
    if (const auto it = e.find("tackleRarity"); it != e.end()) d.tackleRarity = DeckRarity(*it);
    DeckRead(e, "homeBgSprite", d.homeBgSprite);
    DeckRead(e, "homeBgFontSprite", d.homeBgFontSprite);
    DeckRead(e, "inGameBgSprite", d.inGameBgSprite);
    DeckReadColor(e, "bgBaseColor", d.bgBaseColor);
    DeckReadColor(e, "inGameBgWaveColor", d.inGameBgWaveColor);
    DeckRead(e, "homeBgMaterialIntensity", d.homeBgMaterialIntensity);
    DeckRead(e, "homeBgSpriteAlphaValue", d.homeBgSpriteAlphaValue);
    return d;
  });
}

std::shared_ptr<FishingDeckSettings> FishingDeckSettings::FromJson(const std::string& text) {
  auto settings = std::make_shared<FishingDeckSettings>();
  from_json(nlohmann::json::parse(text), *settings);
  return settings;
}

void FishingDeckSettings::RegisterSettingsType() {
  plat::SettingsRegistry::Register<FishingDeckSettings>(SettingsName);
}

glm::vec3 FishingDeckSettings::GetOffsetPos(const std::string& offsetName) const {
  for (const auto& entry : offsetPosList)
    if (entry.name == offsetName) return entry.offsetPos;
  return glm::vec3{0.0f};
}

plat::Task<std::shared_ptr<RuntimeFishingDeckBgColorInfoData>> FishingDeckSettings::GetBgColorInfoAsync(
    ETackleRarity tackleRarity, plat::CancellationToken cancelToken) const {
  // Points into bgColorInfoList, so it is valid only while that vector is unchanged. It is read
  // for the last time before the first co_await.
  const FishingDeckBgColorInfoSettingsData* found = nullptr;
  for (const auto& entry : bgColorInfoList)
    if (entry.tackleRarity == tackleRarity) {
      found = &entry;
      break;
    }
  if (!found) co_return nullptr;
  const FishingDeckBgColorInfoSettingsData data = *found;  // the settings may change while loading
  std::vector<plat::AssetHandle<plat::Sprite>> handles;
  // The order has to match the slots in the LoadedFishingDeckBgColorInfo constructor, which
  // assigns handles to sprites by index alone.
  for (const std::string* address : {&data.homeBgSprite, &data.homeBgFontSprite, &data.inGameBgSprite}) {
    std::exception_ptr failure;
    try {
      auto load = kiv::AddressableController::LoadAssetAsync<plat::Sprite>(*address, cancelToken);
      plat::AssetHandle<plat::Sprite> handle = co_await load;
      // Stored before Result is checked, so that a handle whose load failed is unloaded along with
      // the earlier ones. If the co_await itself throws, only the earlier handles are in the list.
      handles.push_back(handle);
      (void)handle.Result();  // a failed load throws its error here
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) {
      DeckReleaseAll(handles);
      std::rethrow_exception(failure);
    }
  }
  co_return std::make_shared<LoadedFishingDeckBgColorInfo>(data, std::move(handles));
}

// Reads the colours from settingsData because the `data` parameter has already been moved from.
// Only the two colours are copied into the base record here; the intensity and the alpha value
// stay in settingsData.
LoadedFishingDeckBgColorInfo::LoadedFishingDeckBgColorInfo(FishingDeckBgColorInfoSettingsData data,
                                                           std::vector<plat::AssetHandle<plat::Sprite>> handles)
    : settingsData(std::move(data)), handles_(std::move(handles)) {
  fishingDeckBgColorInfoData.bgBaseColor = settingsData.bgBaseColor;
  fishingDeckBgColorInfoData.inGameBgWaveColor = settingsData.inGameBgWaveColor;
  std::shared_ptr<const plat::Sprite>* slots[] = {&homeBgSpriteAsset, &homeBgFontSpriteAsset, &inGameBgSpriteAsset};
  std::string* names[] = {&homeBgSprite, &homeBgFontSprite, &inGameBgSprite};
  for (std::size_t i = 0; i < handles_.size() && i < 3; ++i) {
    *slots[i] = handles_[i].Result();
    // The name comes from the loaded sprite, not from the address in the settings, and stays as it
    // was when the handle yields no sprite.
    if (*slots[i]) *names[i] = (*slots[i])->name();
  }
}

void LoadedFishingDeckBgColorInfo::OnRelease() {
  DeckReleaseAll(handles_);
  // Emptying the list means a repeated call has nothing left to unload. The colours and sprite
  // names remain readable afterwards.
  handles_.clear();
  homeBgSpriteAsset.reset();
  homeBgFontSpriteAsset.reset();
  inGameBgSpriteAsset.reset();
}

}  // namespace nerolu
