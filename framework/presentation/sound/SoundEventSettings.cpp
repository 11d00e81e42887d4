/*
 * Fills sound event records and their settings assets from JSON. The cached clip and its load
 * handle are not read, so a new record starts without a clip.
 */
#include "framework/presentation/sound/SoundEventSettings.h"

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"
#include "framework/presentation/event/PresentationJson.h"

namespace kiv {

void from_json(const nlohmann::json& j, SoundEventSettingsData& data) {
  ReadOptional(j, "soundEventName", data.soundEventName);
  ReadEnumField(j, "type", data.type);
  ReadOptional(j, "audioFile", data.audioFile);
  ReadNumber(j, "delay", data.delay);
  ReadNumber(j, "playCount", data.playCount);
  ReadNumber(j, "intervalTime", data.intervalTime);
  ReadNumber(j, "fadeTime", data.fadeTime);
  ReadNumber(j, "volumeScale", data.volumeScale);
  // Taken from the JSON as it stands; this function does not derive it from soundEventName.
  ReadNumber(j, "EventNameHash", data.EventNameHash);
  ReadNumber(j, "EventHeight", data.EventHeight);
}

void from_json(const nlohmann::json& j, SoundEventSettings& settings) { ReadEventSettings(j, "SoundEventSettings", settings); }

}  // namespace kiv
