#pragma once
// How the list pages match their entries against a sort-filter selection. Pure functions:
// the pages hand in what they know of an entry (its enumeration member names and numbers)
// and the chosen keys of each filter group. Within a group an entry passes when it matches
// any chosen key; a group without keys lets every entry pass; an entry is kept when it
// passes every group.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nerolu {

using SortFilterKeys = std::vector<std::string>;

/// `key` in upper case (ASCII letters).
[[nodiscard]] std::string SortFilterUpper(std::string_view key);
/// True when no key is chosen or one key, upper-cased, equals `memberName`.
[[nodiscard]] bool SortFilterKeyMatches(const SortFilterKeys& keys, std::string_view memberName);
/// True when no key is chosen or one key equals `name` exactly.
[[nodiscard]] bool SortFilterExactMatches(const SortFilterKeys& keys, std::string_view name);

/// What the tackle list knows of one tackle.
struct TackleFilterFacts {
  std::string lureType;     // e.g. "BUG"
  std::string reelType;     // e.g. "HYBRID"
  std::string rarity;       // e.g. "EPIC"
  bool isAvailable = true;
  std::string skillEffect;  // e.g. "SHIELD"
  std::string skillRange;   // e.g. "CROSS"
  std::int32_t skillLevel = 0;
  std::int32_t mintCount = 0;
};

struct TackleFilterSelection {
  SortFilterKeys lure, reel, rarity, available, skillEffect, skillRange;
  float mintTimesBottom = 0.0f;
  float mintTimesTop = 7.0f;
};

/// The key of the available tackles; compared exactly.
inline constexpr std::string_view kAvailableFilterKey = "Available";

/// Only one chosen key filters: "Available" keeps the available tackles, any other key the
/// unavailable ones; none or several keep all.
[[nodiscard]] bool TackleAvailabilityPasses(const SortFilterKeys& keys, bool isAvailable);
/// A skill group with keys refuses tackles below skill level 1.
[[nodiscard]] bool TackleSkillPasses(const SortFilterKeys& keys, std::string_view memberName, std::int32_t skillLevel);
/// Both ends included.
[[nodiscard]] bool MintTimesPasses(float bottom, float top, std::int32_t mintCount);
[[nodiscard]] bool TackleFilterPasses(const TackleFilterSelection& selection, const TackleFilterFacts& tackle);
/// `selection` with its lure, reel, rarity, skill-effect and skill-range keys in upper case
/// (the available keys are compared exactly and stay as they are): made once for a pass
/// over many tackles.
[[nodiscard]] TackleFilterSelection TackleFilterUpperCased(TackleFilterSelection selection);
/// TackleFilterPasses for a selection made by TackleFilterUpperCased: the same result,
/// without upper-casing a key at each comparison.
[[nodiscard]] bool TackleFilterPassesUpperCased(const TackleFilterSelection& upperCased, const TackleFilterFacts& tackle);

/// Other items: the kind name contains an upper-cased type key; the skill groups let only
/// skill items (kind "SKILL_ITEM") through, by upper-cased equality.
struct OtherItemFilterFacts {
  std::string kind;         // e.g. "SKILL_ITEM"
  std::string skillEffect;
  std::string skillRange;
};
[[nodiscard]] bool OtherItemFilterPasses(const SortFilterKeys& type, const SortFilterKeys& skillEffect,
                                         const SortFilterKeys& skillRange, const OtherItemFilterFacts& item);

/// The class with the highest catch rate among Whale, Legendary, Epic, Rare and Uncommon,
/// a tie going to the class named earlier.
struct LandCatchRates {
  double whale = 0, legendary = 0, epic = 0, rare = 0, uncommon = 0;
};
[[nodiscard]] std::string LandMajorZavo(const LandCatchRates& rates);
/// The major zavo equals a chosen key exactly (no key: every land).
[[nodiscard]] bool LandMajorZavoPasses(const SortFilterKeys& keys, const LandCatchRates& rates);
/// The usage rate in percent is at most availability × 10.
[[nodiscard]] bool LandAvailabilityPasses(float availability, double usageRatePercent);

/// Item recipes and items: effect and range by upper-cased equality, the range key
/// SAME_LURE_TYPE also letting BUG_LURE_TYPE, SHRIMP_LURE_TYPE and ZAVO_LURE_TYPE through;
/// an entry without a skill passes no group that has keys.
struct ItemSkillFacts {
  bool hasSkill = false;
  std::string skillEffect;
  std::string skillRange;
};
[[nodiscard]] bool ItemSkillRangeMatches(const SortFilterKeys& keys, std::string_view range);
[[nodiscard]] bool ItemCraftFilterPasses(const SortFilterKeys& skillEffect, const SortFilterKeys& skillRange,
                                         const ItemSkillFacts& entry);

/// A token recipe passes when one of its zavo materials' names equals a chosen key.
[[nodiscard]] bool TokenCraftFilterPasses(const SortFilterKeys& zavoKeys, const std::vector<std::string>& zavoNames);

/// The upper-cased gender keys the craft page sends to the recipe query.
[[nodiscard]] std::vector<std::string> AvatarCraftGenders(const SortFilterKeys& keys);

}  // namespace nerolu
