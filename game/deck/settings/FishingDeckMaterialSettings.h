#pragma once
// FishingDeckMaterialSettings: the named materials a deck cell swaps between
// ("OutGameDefault", "LandSpriteSelected", "TackleSpriteDefault", ...), looked up by the
// hash of the name (FishingDeckConst's CellMaterialKey constants). Read from JSON by
// FromJson or through the settings registry under "FishingDeckMaterialSettings".

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace plat {
class Material;
}

namespace nerolu {

struct FishingDeckMaterialData {
  std::string name;
  std::shared_ptr<plat::Material> material;
};

class FishingDeckMaterialSettings {
 public:
  static constexpr const char* SettingsName = "FishingDeckMaterialSettings";
  static constexpr const char* AssetAddress = "Game/Deck/FishingDeckMaterialSettings.asset";

  std::vector<FishingDeckMaterialData> materialList;

  /// Reads {"materialList": [{"name", "material": {"name", "shader", "mainTexture"}}]}.
  [[nodiscard]] static std::shared_ptr<FishingDeckMaterialSettings> FromJson(const std::string& text);
  static void RegisterSettingsType();

  /// The material of `Kiv::H(name) == key`, or null for a name the list lacks. The map
  /// is built from the list at the first call; a name listed twice keeps its first
  /// material (the later one is logged and ignored).
  [[nodiscard]] std::shared_ptr<plat::Material> Get(std::int64_t key);

 private:
  std::unordered_map<std::int64_t, std::shared_ptr<plat::Material>> _materialMap;
  bool mapBuilt_ = false;
};

void from_json(const nlohmann::json& j, FishingDeckMaterialSettings& settings);

}  // namespace nerolu
