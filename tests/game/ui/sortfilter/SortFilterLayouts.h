/*
 * Builds the expected shape of each sort-filter dialog as plain data, so that tests can compare a
 * dialog with a table instead of repeating its keys. Three shared key lists feed the builder
 * functions, each of which returns a fresh SfLayout by value. SfAllLayouts then pairs every layout
 * with its dialog key, while SfHelpKeys stands apart as a hand-kept list. The layouts are filled
 * by position, so a change to the order of SfLayout's members affects nearly every builder here.
 */
#pragma once
// The layouts of the nine sort-filter dialogs used by the dialog tests: the sort options
// and filter buttons named by their keys, the sliders and the information buttons.

#include <string>
#include <vector>

#include "tests/game/ui/sortfilter/SortFilterTestSupport.h"

namespace nerolu::test {

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. Being shared by several layouts, an edit here changes the tackle and tackle box
// dialogs together.
inline const std::vector<std::string>& SfRarities() {
  static const std::vector<std::string> keys{"COMMON", "UNCOMMON", "RARE", "EPIC", "LEGENDARY"};
  return keys;
}
inline const std::vector<std::string>& SfEffects() {
  static const std::vector<std::string> keys{"BONUS", "AUTO_REPAIR", "SHIELD", "LURE_BOOST", "REEL_BOOST", "REVIVAL"};
  return keys;
}
// Used together with SfEffects by the tackle, other and item craft layouts, in each case as the
// group right after the effects.
inline const std::vector<std::string>& SfRanges() {
  static const std::vector<std::string> keys{"SELF", "VERTICAL", "HORIZONTAL", "CROSS", "SAME_LURE_TYPE", "ALL"};
  return keys;
}

// Both variants share the sort options and the six filter groups, which hold 3 + 3 + 5 + 2 + 6 + 6
// = 25 keys.
inline SfLayout SfTackleLayout(bool market = false) {
  SfLayout layout{market ? "UISortFilterMarketTackleListDialog" : "UISortFilterTackleListDialog",
                  {"Collect", "Rarity", "TackleLV", "HP", "Mint", "SkillLV"},
                  {{"BUG", "SHRIMP", "ZAVO"}, {"MANUAL", "AUTOMATIC", "HYBRID"}, SfRarities(), {"Available", "Unavailable"},
                   SfEffects(), SfRanges()},
                  true};
  // The market variant keeps the popups and outClick that SfLayout starts with; only the plain
  // dialog gets seven popups, one per filter group plus one for mint times.
  if (!market) {
    layout.popups = {{"lureHelpPopup", "OnClickLureIBtn"},           {"reelHelpPopup", "OnClickReelIBtn"},
                     {"rarityHelpPopup", "OnClickRarityIBtn"},       {"availableHelpPopup", "OnClickAvailableIBtn"},
                     {"skillEffectHelpPopup", "OnClickSkillEffectIBtn"}, {"skillRangeHelpPopup", "OnClickSkillRangeIBtn"},
                     {"mintTimesHelpPopup", "OnClickMintTimesIBtn"}};
    layout.outClick = "OnOutClickIBtn";
  }
  return layout;
}
inline SfLayout SfTackleBoxLayout() {
  return SfLayout{"UISortFilterTackleBoxListDialog", {"Collect", "Rarity"}, {SfRarities()}, false, false,
                  {{"rarityHelpPopup", "OnClickRarityIBtn"}}};
}
inline SfLayout SfOtherLayout() {
  return SfLayout{"UISortFilterOtherListDialog",
                  {"Collect", "Rarity"},
                  {{"XT1", "SKILL_ITEM", "ZAVO", "WHALE"}, SfEffects(), SfRanges()},
                  false,
                  false,
                  {{"typeHelpPopup", "OnClickTypeIBtn"},
                   {"skillEffectHelpPopup", "OnClickSkillEffectIBtn"},
                   {"skillRangeHelpPopup", "OnClickSkillRangeIBtn"}},
                  "OnOutClickIBtn"};
}
inline SfLayout SfZavoLayout() {
  // Members are positional, so the string after the popups must be written out just to reach the
  // final flag.
  return SfLayout{"UISortFilterZavoListDialog", {"ZavoType", "ZavoSize", "Rarity"}, {{}}, false, false,
                  {{"zavoTypeHelpPopup", "OnClickZavoTypeIBtn"}}, "", true};
}
inline SfLayout SfLandLayout() {
  // The rarity keys are spelled out because they differ from SfRarities in letter case, run from
  // high to low and have no common entry.
  return SfLayout{"UISortFilterLandListDialog",
                  {"ItemID", "Commission", "Capacity", "Availability"},
                  {{"Whale", "Legendary", "Epic", "Rare", "Uncommon"}},
                  false,
                  true,
                  {{"availabilityHelpPopup", "OnClickAvailabilityIBtn"}, {"majorZavoHelpPopup", "OnClickMajorZavoIBtn"}}};
}
inline SfLayout SfItemCraftLayout() {
  // The out-click name differs from the one in the tackle and other layouts, so it can't be shared
  // with them.
  return SfLayout{"UISortFilterItemCraftListDialog",
                  {},
                  {SfEffects(), SfRanges()},
                  false,
                  false,
                  {{"skillEffectHelpPopup", "OnClickSkillEffectIBtn"}, {"skillRangeHelpPopup", "OnClickSkillRangeIBtn"}},
                  "OnOutClickSkillRangeIBtn"};
}
inline SfLayout SfTokenCraftLayout() {
  return SfLayout{"UISortFilterTokenCraftListDialog", {}, {{}}, false, false,
                  {{"zavoTypeHelpPopup", "OnClickZavoTypeIBtn"}}, "", true};
}
inline SfLayout SfAvatarCraftLayout() {
  // Stops after the filter groups, leaving every later member at its default.
  return SfLayout{"UISortFilterAvatarCraftListDialog", {}, {{"Male", "Female"}}};
}

/// Every dialog key with its layout.
inline std::vector<std::pair<std::string, SfLayout>> SfAllLayouts() {
  // Each key is the layout's dialog name without the leading "UI" and the trailing "Dialog":
  // "UISortFilterLandListDialog" gives "SortFilterLandList". A new dialog needs an entry here to
  // reach tests that loop over this list.
  return {{"SortFilterTackleList", SfTackleLayout()},     {"SortFilterMarketTackleList", SfTackleLayout(true)},
          {"SortFilterTackleBoxList", SfTackleBoxLayout()}, {"SortFilterOtherList", SfOtherLayout()},
          {"SortFilterZavoList", SfZavoLayout()},         {"SortFilterLandList", SfLandLayout()},
          {"SortFilterItemCraftList", SfItemCraftLayout()}, {"SortFilterTokenCraftList", SfTokenCraftLayout()},
          {"SortFilterAvatarCraftList", SfAvatarCraftLayout()}};
}

/// The help keys of the nine dialogs, for the "HelpString" asset.
inline std::vector<std::string> SfHelpKeys() {
  // Nothing ties these 13 keys to the popups above, so a change to either must be carried over by
  // hand. The seven TackleFilter keys follow the order of the popups in SfTackleLayout.
  return {"iBtn_TackleFilter_Lure",       "iBtn_TackleFilter_Reel",      "iBtn_TackleFilter_Rarity",
          "iBtn_TackleFilter_Available",  "iBtn_TackleFilter_SkillEffect", "iBtn_TackleFilter_SkillRange",
          "iBtn_TackleFilter_MintTimes",  "iBtn_OtherFilter_Type",       "iBtn_ItemCraft_SkillEffect",
          "iBtn_ItemCraft_SkillRange",    "iBtn_TokenCraft_ZavoType",    "iBtn_LandFilter_Availability",
          "iBtn_LandFilter_MajorZavo"};
}

}  // namespace nerolu::test
