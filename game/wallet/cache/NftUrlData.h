#pragma once
// NftUrlData: one NFT's metadata document, read on every access. Top-level "image" and
// "name", and the game's keys under "$app". A string comes back unchanged, a number or
// boolean in the JSON writer's text, JSON null as null, a missing key (or a missing or
// non-object "$app") as the empty text.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace nerolu {

class NftUrlData {
 public:
  /// Parses the text; throws std::invalid_argument unless it is a JSON object.
  explicit NftUrlData(std::string_view jsonText);
  ~NftUrlData();
  NftUrlData(const NftUrlData&) = delete;
  NftUrlData& operator=(const NftUrlData&) = delete;

  [[nodiscard]] std::optional<std::string> GetApp(std::string_view key) const;
  [[nodiscard]] std::optional<std::string> Id() const { return GetApp("id"); }
  [[nodiscard]] std::optional<std::string> ImageUrl() const { return Top("image"); }
  [[nodiscard]] std::optional<std::string> Name() const { return Top("name"); }
  [[nodiscard]] std::optional<std::string> Broken() const { return GetApp("broken"); }
  [[nodiscard]] std::optional<std::string> BrokenImageUrl() const { return GetApp("broken_image_url"); }
  [[nodiscard]] std::optional<std::string> DurabilityHearts() const { return GetApp("durability_hearts"); }
  [[nodiscard]] std::optional<std::string> Level() const { return GetApp("level"); }
  [[nodiscard]] std::optional<std::string> MintingCount() const { return GetApp("minting_count"); }
  [[nodiscard]] std::optional<std::string> Rarity() const { return GetApp("rarity"); }
  [[nodiscard]] std::optional<std::string> ReelType() const { return GetApp("reel_type"); }
  [[nodiscard]] std::optional<std::string> SkillEffectType() const { return GetApp("skill_effect_type"); }
  [[nodiscard]] std::optional<std::string> SkillLevel() const { return GetApp("skill_level"); }
  [[nodiscard]] std::optional<std::string> SkillRangeType() const { return GetApp("skill_range_type"); }
  [[nodiscard]] std::optional<std::string> SkillValue() const { return GetApp("skill_value"); }

 private:
  [[nodiscard]] std::optional<std::string> Top(std::string_view key) const;
  struct Json;
  std::unique_ptr<Json> json_;
};

}  // namespace nerolu
