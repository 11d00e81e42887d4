#pragma once
// Small facilities of the game used by several pages: the skill-effect help texts, the
// rewrite of asset locations to the configured asset server, the boot page parameter and
// the debug hooks (all empty in this build).

#include <memory>
#include <string>

#include "framework/page/parameter/GlobalPageParameterGenerator.h"
#include "game/protocol/Enums.h"

namespace nerolu {

class SkillEffectHelpPopupContent {
 public:
  /// The localisation table the texts live in.
  static constexpr const char* TableName = "HelpString";
  /// The key of an effect type's help text; empty for types without one.
  [[nodiscard]] static std::string Key(EItemSkillEffectType type);
  [[nodiscard]] static std::string Key(ETackleSkillEffectType type);
  /// The text of the key in "HelpString"; empty text for types without one.
  [[nodiscard]] static std::string Get(EItemSkillEffectType type);
  [[nodiscard]] static std::string Get(ETackleSkillEffectType type);
};

class ProjectAddressableUtil {
 public:
  /// Rewrites locations from config "AssetServerInternalIdReplaceFrom" to config
  /// "AssetServerUrl" (nothing when either is empty; equal values remove the rewrite).
  static void RegisterProductionInternalIdTransform();
  static void UnregisterProductionInternalIdTransform();
};

/// The game's boot page parameter: none, so the page changer uses its caller's default.
class ProjectGlobalPageParameterGenerator final : public kiv::GlobalPageParameterGenerator {
 public:
  [[nodiscard]] std::shared_ptr<kiv::IPageParameter> Generate() override { return nullptr; }
};

/// The debug hooks: every operation is empty and every question answers false.
class ProjectDebugUtil {
 public:
  static inline bool IsDebugNetworkMaintenanceError = false;
  static inline bool IsDebugNetworkMustUpgradeError = false;
  static inline bool IsDebugNetworkUnauthorizedError = false;
  static inline bool IsDebugNetworkInGameError = false;

  static void AddDebugMenu() {}
  static void SetInnerVersion() {}
  static void LoadSaveData() {}
  static void CheckDebugServerError() {}
  static void EnableAutoFishing() {}
  static void SetForceServiceEndMode() {}
  static void SetForceFeatureEnabled() {}
  static void LoadMaintenanceDebugHeader() {}
  static void SetMaintenanceDebugHeader() {}
  [[nodiscard]] static bool IsForceServiceEndMode() { return false; }
  [[nodiscard]] static bool IsForceFeatureEnabled(const std::string& /*featureName*/) { return false; }
};

}  // namespace nerolu
