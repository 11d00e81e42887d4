#pragma once
// The settings assets of named vibration events: each event gives a pulse strength, a
// pulse length, a pause between pulses and a number of pulses (or endless pulsing).
//
// JSON: {"isDisable": false, "eventList": [{"vibrationName": "Bite", "intensity": 0.5,
//        "duration": 0.2, "intervalTime": 0.1, "maxCount": 3}]}
// Missing members keep their defaults (all 0).

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/presentation/event/EventSettingsBase.h"
#include "platform/assets/AssetReference.h"

namespace kiv {

struct VibrationSettingsData {
  std::string vibrationName;
  /// Pulse strength from 0 to 1.
  float intensity = 0.0f;
  /// Seconds of each pulse; the pattern also waits this long after starting a pulse.
  float duration = 0.0f;
  /// Seconds of pause after each pulse.
  float intervalTime = 0.0f;
  /// Pulses; below 1 pulses until stopped.
  std::int32_t maxCount = 0;
  std::int64_t EventNameHash = 0;
  float EventHeight = 0.0f;
};

struct VibrationSettings : EventSettingsBase<VibrationSettingsData> {};

/// An entry of the event player's settings list (its scene data): a settings asset, skipped
/// when it is for development only.
struct VibrationSettingsEntry {
  bool isDevelop = false;
  plat::AssetReferenceT<VibrationSettings> vibrationSettings;
};

void from_json(const nlohmann::json& j, VibrationSettingsData& data);
void from_json(const nlohmann::json& j, VibrationSettings& settings);

}  // namespace kiv
