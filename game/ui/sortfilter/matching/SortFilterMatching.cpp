/*
 * Decides whether list entries satisfy the chosen filter keys, with functions that keep no state
 * between calls. Key matching comes in two forms: one upper-cases the chosen key at each
 * comparison, the other expects keys already converted. The tackle filter runs on the second form,
 * so a caller with many tackles converts the selection once and reuses it, while the one-off entry
 * point converts and then forwards. The remaining filters take raw keys and combine the small
 * group matchers, where one refusing group rejects the entry.
 */
#include "game/ui/sortfilter/matching/SortFilterMatching.h"

#include <algorithm>
#include <array>
#include <utility>

namespace nerolu {

std::string SortFilterUpper(std::string_view key) {
  std::string upper(key);
  // Plain arithmetic on a to z, independent of the locale: digits, underscores and the bytes of
  // multi-byte characters pass through unchanged.
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

namespace {

/// Keys already in upper case: equality is the upper-cased comparison.
bool SortFilterUpperCasedKeyMatches(const SortFilterKeys& upperKeys, std::string_view memberName) {
  if (upperKeys.empty()) return true;
  return std::any_of(upperKeys.begin(), upperKeys.end(), [&](const std::string& k) { return k == memberName; });
}

/// A skill group with keys refuses tackles below skill level 1; `matches` compares the name.
template <class Matches>
bool SortFilterSkillGroupPasses(const SortFilterKeys& keys, std::int32_t skillLevel, Matches&& matches) {
  // Tested before the level, so a tackle at skill level 0 still passes a group without keys.
  if (keys.empty()) return true;
  return skillLevel >= 1 && matches();
}

}  // namespace

bool SortFilterKeyMatches(const SortFilterKeys& keys, std::string_view memberName) {
  if (keys.empty()) return true;
  // Only the key is converted, so `memberName` must arrive in upper case: key "Bug" matches "BUG"
  // but would not match "Bug".
  return std::any_of(keys.begin(), keys.end(), [&](const std::string& k) { return SortFilterUpper(k) == memberName; });
}

bool SortFilterExactMatches(const SortFilterKeys& keys, std::string_view name) {
  if (keys.empty()) return true;
  return std::any_of(keys.begin(), keys.end(), [&](const std::string& k) { return k == name; });
}

bool TackleAvailabilityPasses(const SortFilterKeys& keys, bool isAvailable) {
  if (keys.size() != 1) return true;
  // The two booleans must agree: "Available" with an unavailable tackle gives true == false and
  // refuses it, while any other key gives false == false and keeps it.
  return (keys.front() == kAvailableFilterKey) == isAvailable;
}

bool TackleSkillPasses(const SortFilterKeys& keys, std::string_view memberName, std::int32_t skillLevel) {
  return SortFilterSkillGroupPasses(keys, skillLevel, [&] { return SortFilterKeyMatches(keys, memberName); });
}

bool MintTimesPasses(float bottom, float top, std::int32_t mintCount) {
  const auto count = static_cast<float>(mintCount);
  // With bottom 2 and top 4, counts 2, 3 and 4 pass; a bottom above the top lets no count through.
  return count >= bottom && count <= top;
}

bool TackleFilterPasses(const TackleFilterSelection& s, const TackleFilterFacts& t) {
  return TackleFilterPassesUpperCased(TackleFilterUpperCased(s), t);
}

TackleFilterSelection TackleFilterUpperCased(TackleFilterSelection selection) {
  // The pointers refer to the by-value parameter, so the caller's selection keeps its spelling.
  // Adding the available keys here would break TackleAvailabilityPasses, which would then read
  // "AVAILABLE" as the key for unavailable tackles.
  for (auto* keys : {&selection.lure, &selection.reel, &selection.rarity, &selection.skillEffect, &selection.skillRange})
    for (auto& key : *keys) key = SortFilterUpper(key);
  return selection;
}

bool TackleFilterPassesUpperCased(const TackleFilterSelection& s, const TackleFilterFacts& t) {
  const auto skill = [&](const SortFilterKeys& keys, std::string_view name) {
    return SortFilterSkillGroupPasses(keys, t.skillLevel, [&] { return SortFilterUpperCasedKeyMatches(keys, name); });
  };
  return SortFilterUpperCasedKeyMatches(s.lure, t.lureType) && SortFilterUpperCasedKeyMatches(s.reel, t.reelType) &&
         SortFilterUpperCasedKeyMatches(s.rarity, t.rarity) && TackleAvailabilityPasses(s.available, t.isAvailable) &&
         skill(s.skillEffect, t.skillEffect) && skill(s.skillRange, t.skillRange) &&
         MintTimesPasses(s.mintTimesBottom, s.mintTimesTop, t.mintCount);
}

bool OtherItemFilterPasses(const SortFilterKeys& type, const SortFilterKeys& skillEffect, const SortFilterKeys& skillRange,
                           const OtherItemFilterFacts& item) {
  const bool typePasses =
      type.empty() || std::any_of(type.begin(), type.end(), [&](const std::string& k) {
        // A substring search, not equality: key "Item" becomes "ITEM" and is found in
        // "SKILL_ITEM".
        return item.kind.find(SortFilterUpper(k)) != std::string::npos;
      });
  if (!typePasses) return false;
  const bool isSkillItem = item.kind == "SKILL_ITEM";
  if (!skillEffect.empty() && !(isSkillItem && SortFilterKeyMatches(skillEffect, item.skillEffect))) return false;
  if (!skillRange.empty() && !(isSkillItem && SortFilterKeyMatches(skillRange, item.skillRange))) return false;
  return true;
}

std::string LandMajorZavo(const LandCatchRates& rates) {
  const std::array<std::pair<const char*, double>, 5> classes{{{"Whale", rates.whale},
                                                               {"Legendary", rates.legendary},
                                                               {"Epic", rates.epic},
                                                               {"Rare", rates.rare},
                                                               {"Uncommon", rates.uncommon}}};
  const auto* best = &classes.front();
  // The strict comparison keeps the earlier class on a tie: epic 40 and rare 40 give "Epic", and
  // rates that are all zero give "Whale".
  for (const auto& c : classes)
    if (c.second > best->second) best = &c;
  return best->first;
}

bool LandMajorZavoPasses(const SortFilterKeys& keys, const LandCatchRates& rates) {
  return SortFilterExactMatches(keys, LandMajorZavo(rates));
}

bool LandAvailabilityPasses(float availability, double usageRatePercent) {
  // Availability 5 admits usage up to and including 50 percent.
  return usageRatePercent <= static_cast<double>(availability) * 10.0;
}

bool ItemSkillRangeMatches(const SortFilterKeys& keys, std::string_view range) {
  if (keys.empty()) return true;
  const bool lureFamily = range == "BUG_LURE_TYPE" || range == "SHRIMP_LURE_TYPE" || range == "ZAVO_LURE_TYPE";
  return std::any_of(keys.begin(), keys.end(), [&](const std::string& k) {
    const std::string upper = SortFilterUpper(k);
    // The family key widens the match in one direction only: SAME_LURE_TYPE accepts
    // "BUG_LURE_TYPE", but the key BUG_LURE_TYPE does not accept "SAME_LURE_TYPE".
    return upper == range || (upper == "SAME_LURE_TYPE" && lureFamily);
  });
}

bool ItemCraftFilterPasses(const SortFilterKeys& skillEffect, const SortFilterKeys& skillRange, const ItemSkillFacts& e) {
  if (!skillEffect.empty() && !(e.hasSkill && SortFilterKeyMatches(skillEffect, e.skillEffect))) return false;
  if (!skillRange.empty() && !(e.hasSkill && ItemSkillRangeMatches(skillRange, e.skillRange))) return false;
  return true;
}

bool TokenCraftFilterPasses(const SortFilterKeys& zavoKeys, const std::vector<std::string>& zavoNames) {
  if (zavoKeys.empty()) return true;
  // With keys chosen, a recipe without any zavo names is refused, because any_of over an empty
  // range is false.
  return std::any_of(zavoNames.begin(), zavoNames.end(),
                     [&](const std::string& name) { return SortFilterExactMatches(zavoKeys, name); });
}

std::vector<std::string> AvatarCraftGenders(const SortFilterKeys& keys) {
  std::vector<std::string> genders;
  genders.reserve(keys.size());
  // One result per key in the same order, duplicates included; no keys give an empty list.
  for (const auto& k : keys) genders.push_back(SortFilterUpper(k));
  return genders;
}

}  // namespace nerolu
