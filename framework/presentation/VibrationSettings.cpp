/*
 * Fills the settings of one vibration event, or of a whole settings asset with its event list,
 * from JSON, writing into an object that the caller supplies.
 */
#include "framework/presentation/VibrationSettings.h"

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"
#include "framework/presentation/PresentationJson.h"

namespace kiv {

void from_json(const nlohmann::json& j, VibrationSettingsData& data) {
  ReadOptional(j, "vibrationName", data.vibrationName);
  ReadNumber(j, "intensity", data.intensity);
  ReadNumber(j, "duration", data.duration);
  ReadNumber(j, "intervalTime", data.intervalTime);
  ReadNumber(j, "maxCount", data.maxCount);
  // This key and the next start with a capital, unlike those above; the data has to spell them the
  // same way.
  ReadNumber(j, "EventNameHash", data.EventNameHash);
  ReadNumber(j, "EventHeight", data.EventHeight);
}

void from_json(const nlohmann::json& j, VibrationSettings& settings) {
  // Comes first, so the reads below start from a checked value.
  RequireObject(j, "VibrationSettings");
  ReadOptional(j, "outputDirPath", settings.outputDirPath);
  ReadOptional(j, "namespaceName", settings.namespaceName);
  ReadOptional(j, "category", settings.category);
  ReadOptional(j, "isDisable", settings.isDisable);
  ReadOptional(j, "eventList", settings.eventList);
}

}  // namespace kiv
