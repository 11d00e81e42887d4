/*
 * Fills an InGameSettings from its JSON object, one field at a time and straight into the caller's
 * value. State settings arrive only as addresses; the pointers of the same names are left for a
 * later loading step.
 */
#include "game/app/settings/InGameSettings.h"

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"

namespace nerolu {

namespace {

// A number outside its field's range throws json::out_of_range rather than wrapping.
template <class T>
void ReadInGameField(const nlohmann::json& j, const char* name, T& field) {
  // The field's own type drives the conversion, so changing a member's type in the struct also
  // changes what JSON is accepted.
  kiv::ReadOptional(j, name, field);
}

}  // namespace

// Not all-or-nothing: if pollingInterval throws, the wave fields and addresses read before it are
// already overwritten. A missing key keeps whatever value held on entry, so pass a fresh object to
// get the declared defaults.
void from_json(const nlohmann::json& j, InGameSettings& value) {
  // Rejects arrays, null and plain values before any field is touched; 302 is the JSON library's
  // own id for a wrong type.
  if (!j.is_object()) throw nlohmann::json::type_error::create(302, "the in-game settings are not an object", &j);
  ReadInGameField(j, "waveSpeedChangeIntervalSec", value.waveSpeedChangeIntervalSec);
  ReadInGameField(j, "waveSpeedChangePercent", value.waveSpeedChangePercent);
  ReadInGameField(j, "waveSpeedNormalMilliSec", value.waveSpeedNormalMilliSec);
  ReadInGameField(j, "waveSpeedFastMilliSec", value.waveSpeedFastMilliSec);
  ReadInGameField(j, "waveSpeedAccelerationSec", value.waveSpeedAccelerationSec);
  // Key and member differ here: the text under "inGameServerStateSettings" goes to
  // inGameServerStateSettingsAddress, and the pointer inGameServerStateSettings stays as it was.
  // The same holds for the eight keys after it.
  ReadInGameField(j, "inGameServerStateSettings", value.inGameServerStateSettingsAddress);
  ReadInGameField(j, "inGameHitSignEffectStateSettings", value.inGameHitSignEffectStateSettingsAddress);
  ReadInGameField(j, "inGameRandomStateSettings", value.inGameRandomStateSettingsAddress);
  ReadInGameField(j, "inGameCutSceneStateSettings", value.inGameCutSceneStateSettingsAddress);
  ReadInGameField(j, "inGameAdvertisementStateSettings", value.inGameAdvertisementStateSettingsAddress);
  ReadInGameField(j, "inGameStateSettings", value.inGameStateSettingsAddress);
  ReadInGameField(j, "inGameTackleStateSettings", value.inGameTackleStateSettingsAddress);
  ReadInGameField(j, "inGameTackleMultiHitStateSettings", value.inGameTackleMultiHitStateSettingsAddress);
  ReadInGameField(j, "inGameUserInputStateSettings", value.inGameUserInputStateSettingsAddress);
  // In a fresh object, a key left out from here to displayAdIntervalSec means 0.
  ReadInGameField(j, "pollingInterval", value.pollingInterval);
  ReadInGameField(j, "hitSignEffectInterval", value.hitSignEffectInterval);
  ReadInGameField(j, "hitSignEffectZavoShadowRate", value.hitSignEffectZavoShadowRate);
  ReadInGameField(j, "hitSignEffectZavoShadowEndRate", value.hitSignEffectZavoShadowEndRate);
  ReadInGameField(j, "hitSignEffectZavoPickRate", value.hitSignEffectZavoPickRate);
  ReadInGameField(j, "hitSignEffectZavoPickEndRate", value.hitSignEffectZavoPickEndRate);
  ReadInGameField(j, "seagullRandomEventInterval", value.seagullRandomEventInterval);
  ReadInGameField(j, "hitZavoSeagullEntryRate", value.hitZavoSeagullEntryRate);
  ReadInGameField(j, "notHitZavoSeagullEntryRate", value.notHitZavoSeagullEntryRate);
  ReadInGameField(j, "displayAdIntervalSec", value.displayAdIntervalSec);
  ReadInGameField(j, "missTapEscapesZavoShadow", value.missTapEscapesZavoShadow);
  ReadInGameField(j, "zavoFightRandomTimeMinName", value.zavoFightRandomTimeMinName);
  ReadInGameField(j, "zavoFightRandomTimeMin", value.zavoFightRandomTimeMin);
  ReadInGameField(j, "zavoFightRandomTimeMaxName", value.zavoFightRandomTimeMaxName);
  ReadInGameField(j, "zavoFightRandomTimeMax", value.zavoFightRandomTimeMax);
}

}  // namespace nerolu
