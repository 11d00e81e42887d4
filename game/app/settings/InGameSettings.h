#pragma once
// InGameSettings: the in-game settings asset (values set in the editor).
//
// The in-game background reads its wave pace: every waveSpeedChangeIntervalSec (whole
// seconds) it draws whether the waves run at the normal or the fast pace (fast when the
// draw of 0..99 is at most waveSpeedChangePercent) and eases to it over
// waveSpeedAccelerationSec.
//
// The fishing game's tuning values come from the asset alone: none has a value of its own
// in code but missTapEscapesZavoShadow (true). The state-settings assets of the in-game
// machines are named in the asset by address (the *Address fields, as read);
// LoadInGameSettingsAsync (game/ingame) loads them into the matching fields, which stay
// null when the asset names none.
//
// JSON form: an object with the field names below (the state settings by their names
// without "Address"); missing fields keep their defaults, a field of the wrong type throws.

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "framework/logic/statemachine/KivStateSettings.h"

namespace nerolu {

struct InGameSettings {
  float waveSpeedChangeIntervalSec = 10.0f;
  std::int32_t waveSpeedChangePercent = 30;
  std::int32_t waveSpeedNormalMilliSec = 1000;
  std::int32_t waveSpeedFastMilliSec = 500;
  float waveSpeedAccelerationSec = 1.0f;

  // State-settings assets of the in-game machines (null: the machine is not made).
  std::shared_ptr<kiv::KivStateSettings> inGameServerStateSettings;
  std::shared_ptr<kiv::KivStateSettings> inGameHitSignEffectStateSettings;
  std::shared_ptr<kiv::KivStateSettings> inGameRandomStateSettings;
  std::shared_ptr<kiv::KivStateSettings> inGameCutSceneStateSettings;
  std::shared_ptr<kiv::KivStateSettings> inGameAdvertisementStateSettings;
  std::shared_ptr<kiv::KivStateSettings> inGameStateSettings;
  std::shared_ptr<kiv::KivStateSettings> inGameTackleStateSettings;
  std::shared_ptr<kiv::KivStateSettings> inGameTackleMultiHitStateSettings;
  std::shared_ptr<kiv::KivStateSettings> inGameUserInputStateSettings;
  // Their addresses as the asset names them (empty: none).
  std::string inGameServerStateSettingsAddress;
  std::string inGameHitSignEffectStateSettingsAddress;
  std::string inGameRandomStateSettingsAddress;
  std::string inGameCutSceneStateSettingsAddress;
  std::string inGameAdvertisementStateSettingsAddress;
  std::string inGameStateSettingsAddress;
  std::string inGameTackleStateSettingsAddress;
  std::string inGameTackleMultiHitStateSettingsAddress;
  std::string inGameUserInputStateSettingsAddress;

  /// Seconds between polls of a running game.
  float pollingInterval = 0;
  float hitSignEffectInterval = 0;
  float hitSignEffectZavoShadowRate = 0;
  float hitSignEffectZavoShadowEndRate = 0;
  float hitSignEffectZavoPickRate = 0;
  float hitSignEffectZavoPickEndRate = 0;
  float seagullRandomEventInterval = 0;
  float hitZavoSeagullEntryRate = 0;
  float notHitZavoSeagullEntryRate = 0;
  /// Seconds a timed advert display lasts.
  float displayAdIntervalSec = 0;
  /// A miss tap scares the cell's zavo shadow away.
  bool missTapEscapesZavoShadow = true;
  /// The bounds of a zavo fight's random time, stored at the game's start as constant
  /// global variables under Kiv::H of their names (for settings data that reads values by
  /// variable name). An empty name stores nothing.
  std::string zavoFightRandomTimeMinName;
  float zavoFightRandomTimeMin = 0;
  std::string zavoFightRandomTimeMaxName;
  float zavoFightRandomTimeMax = 0;
};

void from_json(const nlohmann::json& j, InGameSettings& value);

}  // namespace nerolu
