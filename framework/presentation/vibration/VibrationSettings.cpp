/*
 * Fills vibration events and their settings asset from JSON, with a separate reader call for each
 * event member; the string keys are the asset format, so renaming one stops existing assets from
 * supplying that member.
 */
#include "framework/presentation/vibration/VibrationSettings.h"

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"
#include "framework/presentation/event/PresentationJson.h"

namespace kiv {

void from_json(const nlohmann::json& j, VibrationSettingsData& data) {
  ReadOptional(j, "vibrationName", data.vibrationName);
  ReadNumber(j, "intensity", data.intensity);
  ReadNumber(j, "duration", data.duration);
  ReadNumber(j, "intervalTime", data.intervalTime);
  ReadNumber(j, "maxCount", data.maxCount);
  ReadNumber(j, "EventNameHash", data.EventNameHash);
  ReadNumber(j, "EventHeight", data.EventHeight);
}

void from_json(const nlohmann::json& j, VibrationSettings& settings) { ReadEventSettings(j, "VibrationSettings", settings); }

}  // namespace kiv
