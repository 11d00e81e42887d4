/*
 * Fills the dialog settings structs from JSON; nlohmann finds these from_json overloads by
 * argument type, so they must stay in the same namespace as the structs.
 */
#include "framework/ui/dialog/UIDialogSettings.h"

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"

namespace kiv {

void from_json(const nlohmann::json& j, UIDialogSettingsData& data) {
  ReadOptional(j, "name", data.name);
  ReadOptional(j, "dialogAssetRef", data.dialogAssetRef);
  ReadOptional(j, "isResident", data.isResident);
}

void from_json(const nlohmann::json& j, UIDialogSettings& settings) {
  ReadOptional(j, "dialogSettingsDataList", settings.dialogSettingsDataList);
}

}  // namespace kiv
