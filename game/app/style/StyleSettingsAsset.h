#pragma once
// StyleSettingsAsset: the game's authored style tables (text colours, image colours and
// text formats by style name), read from one settings asset and handed to the scene's
// StyleSettingsRepository at the start, before the repository builds its lookups.

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "game/app/style/StyleSettings.h"

namespace nerolu {

struct StyleSettingsAsset {
  static constexpr const char* AssetAddress = "Assets/Project/Runtime/Asset/Local/Common/Style/StyleSettings.asset";
  static constexpr const char* SettingsName = "StyleSettings";

  UIColorStyleSettings textColorStyleSettings;
  UIColorStyleSettings imgColorStyleSettings;
  UITextFormatStyleSettings textFormatStyleSettings;

  /// Names the type for the asset reader ("$type": "StyleSettings"); repeated calls do nothing more.
  static void RegisterSettingsType();
  /// The asset at AssetAddress from the current asset store; null without a store, and null
  /// with a warning when it does not load, so the repository keeps the tables it has.
  [[nodiscard]] static std::shared_ptr<const StyleSettingsAsset> Load();
  /// Replaces the repository's three tables with these.
  void ApplyTo(StyleSettingsRepository& repository) const;
};

/// Colours are [r, g, b] or [r, g, b, a] in 0..1; a missing list is empty.
void from_json(const nlohmann::json& j, StyleSettingsAsset& settings);

}  // namespace nerolu
