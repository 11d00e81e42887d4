#pragma once
// FrameworkSettings: the framework's settings asset, held by the framework scope and
// registered in its container as an instance. In the scope's scene data it is an
// object: {"productConfigFileRef": "<config asset key>", ...}; every member is optional.

#include <nlohmann/json_fwd.hpp>

#include "platform/assets/AssetReference.h"

namespace kiv {

struct FrameworkSettings {
  /// The encrypted config text asset that the config provider parses. Required: without
  /// a valid key the start reports "F0006".
  plat::AssetReference productConfigFileRef;
  /// Carried by the asset; nothing reads them.
  plat::AssetReference developConfigFileRef;
  plat::AssetReference memorySettingsRef;
  plat::AssetReference runtimeDebugUIRef;
  plat::AssetReference debugLabelBgTexture;
};

void from_json(const nlohmann::json& j, FrameworkSettings& settings);

}  // namespace kiv
