/*
 * Ties component names to the C++ types of the ranking pages and tells the registry how to fill
 * each one from its JSON. A reader first lets the UI base take its own fields, then stores the
 * path of each linked component; nothing is looked up in the scene here. Two string arrays, the
 * frame sprites and the tackle parts, are read by hand because they are lists. The life time
 * scopes take no data and are registered with empty readers.
 */
#include "game/pages/ranking/RankingPageRegistrations.h"

#include <string>

#include <nlohmann/json.hpp>

#include "framework/ui/base/UIBase.h"
#include "game/pages/ranking/UIRanking.h"
#include "game/pages/ranking/UIRankingLifeTimeScope.h"
#include "game/pages/ranking/UIRankingReward.h"
#include "game/pages/ranking/UIRankingRewardLifeTimeScope.h"
#include "game/pages/ranking/detail/UIRankingDetail.h"
#include "game/pages/ranking/detail/UIRankingDetailLifeTimeScope.h"
#include "platform/assets/ComponentRegistry.h"

namespace nerolu {

namespace {

// A key that is absent or holds something other than a string leaves the link as it was and raises
// no error, so a misspelt key shows up only later, as a link without its path. Using find also
// matters because indexing a const JSON object with an absent key is not allowed. T can be any
// type with a fitting SetPath.
template <class T>
void RankingPageLink(const nlohmann::json& j, const char* key, T& target) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) target.SetPath(it->get<std::string>());
}

}  // namespace

void RankingPageRegistrations::RegisterComponents() {
  // The key strings are the contract with the template data. Renaming a C++ member leaves them
  // alone, but a new linked member needs its own line here, or its path is never read.
  plat::ComponentRegistry::Register<UIRanking>("UIRanking", [](UIRanking& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    RankingPageLink(j, "rankingDataArea", ui.rankingDataArea);
    RankingPageLink(j, "outOfTermArea", ui.outOfTermArea);
    RankingPageLink(j, "titleText", ui.titleText);
    RankingPageLink(j, "seasonText", ui.seasonText);
    RankingPageLink(j, "termText", ui.termText);
    RankingPageLink(j, "rewardButton", ui.rewardButton);
    RankingPageLink(j, "eventDetailButton", ui.eventDetailButton);
    RankingPageLink(j, "myCommunityArea", ui.myCommunityArea);
    RankingPageLink(j, "myCommunityNameText", ui.myCommunityNameText);
    RankingPageLink(j, "myCommunityImage", ui.myCommunityImage);
    RankingPageLink(j, "myCommunityFrameImage", ui.myCommunityFrameImage);
    // These are sprite names, not links. The order counts, because the ranking page picks a frame
    // by index: the first three for ranks 1 to 3, the fourth for the rest. An entry that is not a
    // string is skipped and the later ones move up, so "a", null, "b" puts "b" at index 1. Without
    // an array the present list is kept.
    if (const auto it = j.find("myCommunityFrameSprites"); it != j.end() && it->is_array()) {
      ui.myCommunityFrameSprites.clear();
      for (const auto& name : *it)
        if (name.is_string()) ui.myCommunityFrameSprites.push_back(name.get<std::string>());
    }
    RankingPageLink(j, "communityConfirmButton", ui.communityConfirmButton);
    RankingPageLink(j, "listFrame", ui.listFrame);
    RankingPageLink(j, "listFrameZavoTabButton", ui.listFrameZavoTabButton);
    RankingPageLink(j, "tabArea", ui.tabArea);
    RankingPageLink(j, "tabLeftButton", ui.tabLeftButton);
    RankingPageLink(j, "tabRightButton", ui.tabRightButton);
    RankingPageLink(j, "tabSelectedRectTransform", ui.tabSelectedRectTransform);
    RankingPageLink(j, "switchRankingButtonObject", ui.switchRankingButtonObject);
    RankingPageLink(j, "switchRankingButton", ui.switchRankingButton);
  });
  // The empty reader still registers the type under its name; there are just no fields to fill
  // from the JSON.
  plat::ComponentRegistry::Register<UIRankingLifeTimeScope>("UIRankingLifeTimeScope",
                                                             [](UIRankingLifeTimeScope&, const nlohmann::json&) {});
  // Some keys, such as "seasonText", also occur for the ranking page. They do not clash, since
  // each reader gets its own component's JSON.
  plat::ComponentRegistry::Register<UIRankingReward>("UIRankingReward", [](UIRankingReward& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    RankingPageLink(j, "seasonText", ui.seasonText);
    RankingPageLink(j, "termText", ui.termText);
    RankingPageLink(j, "scrollContentBg", ui.scrollContentBg);
    RankingPageLink(j, "rowTemplate", ui.rowTemplate);
    RankingPageLink(j, "rewardPartTemplate", ui.rewardPartTemplate);
    RankingPageLink(j, "listFrameZavoTabButton", ui.listFrameZavoTabButton);
    RankingPageLink(j, "rewardDataArea", ui.rewardDataArea);
    RankingPageLink(j, "outOfTermArea", ui.outOfTermArea);
  });
  plat::ComponentRegistry::Register<UIRankingRewardLifeTimeScope>(
      "UIRankingRewardLifeTimeScope", [](UIRankingRewardLifeTimeScope&, const nlohmann::json&) {});
  plat::ComponentRegistry::Register<UIRankingDetail>("UIRankingDetail", [](UIRankingDetail& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    RankingPageLink(j, "background", ui.background);
    RankingPageLink(j, "normalRankingAreaObject", ui.normalRankingAreaObject);
    RankingPageLink(j, "communityRankingAreaObject", ui.communityRankingAreaObject);
    RankingPageLink(j, "avatarUrlImage", ui.avatarUrlImage);
    RankingPageLink(j, "mainText", ui.mainText);
    RankingPageLink(j, "mainExternalLinkButton", ui.mainExternalLinkButton);
    RankingPageLink(j, "subGroupObject", ui.subGroupObject);
    RankingPageLink(j, "subText", ui.subText);
    RankingPageLink(j, "subExternalLinkButton", ui.subExternalLinkButton);
    RankingPageLink(j, "zavoUrlImage", ui.zavoUrlImage);
    RankingPageLink(j, "zavoNameText", ui.zavoNameText);
    RankingPageLink(j, "zavoImage", ui.zavoImage);
    RankingPageLink(j, "squidImage", ui.squidImage);
    RankingPageLink(j, "weightTxt", ui.weightTxt);
    RankingPageLink(j, "dateTxt", ui.dateTxt);
    RankingPageLink(j, "landTitleTxt", ui.landTitleTxt);
    RankingPageLink(j, "landIdTxt", ui.landIdTxt);
    RankingPageLink(j, "landImage", ui.landImage);
    RankingPageLink(j, "raritySymbol", ui.raritySymbol);
    RankingPageLink(j, "tackleIdTxt", ui.tackleIdTxt);
    // Each path gets a link of its own, made in the vector first and then given its path. Clearing
    // beforehand keeps a second read from appending to the first one's links. Entries that are not
    // strings create no link, so indexes follow the valid paths alone.
    if (const auto it = j.find("tacklePartsArray"); it != j.end() && it->is_array()) {
      ui.tacklePartsArray.clear();
      for (const auto& path : *it) {
        if (!path.is_string()) continue;
        ui.tacklePartsArray.emplace_back();
        ui.tacklePartsArray.back().SetPath(path.get<std::string>());
      }
    }
    RankingPageLink(j, "tackleUrlImage", ui.tackleUrlImage);
    RankingPageLink(j, "communityAvatarUrlImage", ui.communityAvatarUrlImage);
    RankingPageLink(j, "communityMainText", ui.communityMainText);
    RankingPageLink(j, "communityMainExternalLinkButton", ui.communityMainExternalLinkButton);
    RankingPageLink(j, "communityRankText", ui.communityRankText);
    RankingPageLink(j, "communityTotalScoreText", ui.communityTotalScoreText);
    RankingPageLink(j, "memberListFrame", ui.memberListFrame);
    RankingPageLink(j, "joinButton", ui.joinButton);
  });
  plat::ComponentRegistry::Register<UIRankingDetailLifeTimeScope>(
      "UIRankingDetailLifeTimeScope", [](UIRankingDetailLifeTimeScope&, const nlohmann::json&) {});
}

}  // namespace nerolu
