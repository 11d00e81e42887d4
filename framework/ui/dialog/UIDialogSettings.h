#pragma once
// UIDialogSettings: the settings asset that lists dialogs by name.
//
// JSON: {"dialogSettingsDataList": [{"name": "Alert", "dialogAssetRef": ref,
//                                    "isResident": true}, ...]}
// Missing members take their defaults.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets/AssetReference.h"

namespace kiv {

/// One dialog of the list.
struct UIDialogSettingsData {
  /// The dialog's name; Kiv::H of it is the dialog's key.
  std::string name;
  /// The dialog's template; its asset id is the address it loads from.
  plat::AssetReference dialogAssetRef;
  /// Created at start and kept for the whole run (true), or created on first use and
  /// released at each page end (false).
  bool isResident = false;
};

struct UIDialogSettings {
  /// The dialogs, in registration order.
  std::vector<UIDialogSettingsData> dialogSettingsDataList;
};

void from_json(const nlohmann::json& j, UIDialogSettingsData& data);
void from_json(const nlohmann::json& j, UIDialogSettings& settings);

}  // namespace kiv
