/*
 * Fills the effect event structs from JSON: one overload reads a single event record, the other
 * passes a whole settings asset to ReadEventSettings.
 */
#include "framework/presentation/effect/EffectEventSettings.h"

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"
#include "framework/presentation/event/PresentationJson.h"

namespace kiv {

// AddressHash and IsLoading are not read, since they are running state set once the asset is
// loaded and its pool made.
void from_json(const nlohmann::json& j, EffectEventSettingsData& data) {
  ReadOptional(j, "effectEventName", data.effectEventName);
  ReadEnumField(j, "type", data.type);
  ReadOptional(j, "effectAssetRef", data.effectAssetRef);
  ReadNumber(j, "delay", data.delay);
  ReadNumber(j, "intervalTime", data.intervalTime);
  ReadNumber(j, "playCount", data.playCount);
  ReadNumber(j, "createPoolInstanceNum", data.createPoolInstanceNum);
  ReadOptional(j, "isOnSite", data.isOnSite);
  ReadNumber(j, "EventHeight", data.EventHeight);
}

void from_json(const nlohmann::json& j, EffectEventSettings& settings) { ReadEventSettings(j, "EffectEventSettings", settings); }

}  // namespace kiv
