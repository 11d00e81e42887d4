#pragma once
// The settings assets of named sound events: each event names one audio clip, whether
// it is music (BGM) or a sound effect (SE), and how it plays.
//
// JSON: {"isDisable": false, "eventList": [{"soundEventName": "Se_Tap", "type": "SE",
//        "audioFile": "Sound/Tap.asset", "delay": 0, "playCount": 0, "intervalTime": 0,
//        "fadeTime": 0, "volumeScale": 1}]}
// `type` is the member's name or number. Missing members keep their defaults.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/core/util/EnumStr.h"
#include "framework/presentation/asset/AddressableController.h"
#include "framework/presentation/event/EventSettingsBase.h"
#include "platform/assets/AssetReference.h"
#include "platform/audio/AudioSource.h"

namespace kiv {

enum class TypeOptions : int { BGM = 0, SE = 1 };

constexpr std::array<EnumEntry<TypeOptions>, 2> EnumEntries(TypeOptions) noexcept {
  return {{{TypeOptions::BGM, "BGM"}, {TypeOptions::SE, "SE"}}};
}

struct SoundEventSettingsData {
  std::string soundEventName;
  TypeOptions type = TypeOptions::BGM;
  plat::AssetReferenceT<plat::AudioClip> audioFile;
  /// Game seconds before a tracked play starts (one-shots ignore it).
  float delay = 0.0f;
  /// Plays of a repeating sound effect; 0 repeats until stopped.
  std::int32_t playCount = 0;
  /// Game seconds between the plays of a repeating sound effect; 0: a one-shot.
  float intervalTime = 0.0f;
  /// Music only: fade-in seconds from silence to the music volume.
  float fadeTime = 0.0f;
  /// Sound effects only: volume scale of each play.
  float volumeScale = 1.0f;
  std::int64_t EventNameHash = 0;
  float EventHeight = 0.0f;
  /// Run-time cache: the loaded clip (null until loaded) and its load.
  std::shared_ptr<plat::AudioClip> LoadedClip;
  AddressableController::UntypedHandle LoadHandle;
};

struct SoundEventSettings : EventSettingsBase<SoundEventSettingsData> {};

/// An entry of the event player's settings list (its scene data): a settings asset, skipped
/// when it is for development only.
struct SoundEventSettingsEntry {
  bool isDevelop = false;
  plat::AssetReferenceT<SoundEventSettings> soundEventSettings;
};

void from_json(const nlohmann::json& j, SoundEventSettingsData& data);
void from_json(const nlohmann::json& j, SoundEventSettings& settings);

}  // namespace kiv
