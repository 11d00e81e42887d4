#pragma once
// The settings assets of named effect events: each event names an effect template and
// how it plays (one effect or a repeating series, after a delay).
//
// JSON: {"isDisable": false, "eventList": [{"effectEventName": "Hit", "type": "Loop",
//        "effectAssetRef": "Effects/Hit.prefab", "delay": 0, "intervalTime": 0.5,
//        "playCount": 3, "createPoolInstanceNum": 1, "isOnSite": false}]}
// `type` is the member's name or number. Missing members keep their defaults.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/core/util/EnumStr.h"
#include "framework/presentation/event/EventSettingsBase.h"
#include "platform/assets/AssetReference.h"
#include "platform/engine/GameObject.h"

namespace kiv {

enum class EffectEventType : int { OneShot = 0, Loop = 1 };

constexpr std::array<EnumEntry<EffectEventType>, 2> EnumEntries(EffectEventType) noexcept {
  return {{{EffectEventType::OneShot, "OneShot"}, {EffectEventType::Loop, "Loop"}}};
}

struct EffectEventSettingsData {
  std::string effectEventName;
  EffectEventType type = EffectEventType::OneShot;
  /// The effect template; its asset id is the address loaded.
  plat::AssetReferenceT<plat::GameObject> effectAssetRef;
  /// Game seconds between the play request and the first effect.
  float delay = 0.0f;
  /// Game seconds between the effects of a Loop event.
  float intervalTime = 0.0f;
  /// Effects of a Loop event; 0 repeats until stopped.
  std::int32_t playCount = 0;
  std::int32_t createPoolInstanceNum = 0;
  /// The template's pool survives the end of a page.
  bool isOnSite = false;
  /// Kiv::H of the template's asset id, set when the asset is loaded: its pool's key.
  std::int64_t AddressHash = 0;
  float EventHeight = 0.0f;
  /// Set once the template's pool has been made through this event.
  bool IsLoading = false;
};

struct EffectEventSettings : EventSettingsBase<EffectEventSettingsData> {};

/// An entry of the event player's settings list (its scene data): a settings asset, skipped
/// when it is for development only.
struct EffectEventSettingsEntry {
  bool isDevelop = false;
  plat::AssetReferenceT<EffectEventSettings> effectEventSettings;
};

void from_json(const nlohmann::json& j, EffectEventSettingsData& data);
void from_json(const nlohmann::json& j, EffectEventSettings& settings);

}  // namespace kiv
