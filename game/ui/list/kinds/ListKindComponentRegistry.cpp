/*
 * Teaches the component registry to fill list, row and card components from JSON. RegisterAll
 * hands the registry one reader function per component name; a reader gets a component and its
 * JSON object and copies link paths, sprite names and numbers into the fields. The small Kind
 * helpers do the reading and share one rule: a key that is absent or of the wrong type leaves its
 * field as it was, so a layout names just the parts it has. RegisterRow covers the rows that
 * differ only in the names of their card links, while the transfer history row and the cards have
 * readers of their own.
 */
#include "game/ui/list/kinds/ListKindComponentRegistry.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/ui/card/ranking/UIRankingRewardContentPart.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/image/Sprite.h"

namespace nerolu {
namespace {

// Sets the link's path when `key` holds a string and otherwise leaves the link untouched. Two
// calls on the same link can therefore offer alternative keys: the last one present decides, and
// an absent one does not erase an earlier path.
template <class T>
void KindLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

// Appends one link per string in the array, in array order, after the links already in the list.
template <class T>
void KindLinkList(const nlohmann::json& j, const char* key, std::vector<kiv::ComponentLink<T>>& links) {
  const auto it = j.find(key);
  // A missing key or a single string instead of an array adds nothing.
  if (it == j.end() || !it->is_array()) return;
  // Elements that are not strings are skipped without leaving a gap, so later ones move up: ["a",
  // 3, "b"] yields two links, with "b" at index 1 and not 2.
  for (const auto& path : *it)
    if (path.is_string()) links.emplace_back().SetPath(path.get<std::string>());
}

// Plain-string counterpart of KindLink, for fields that hold a name instead of a path; without a
// string under `key` the field keeps its default.
void KindText(const nlohmann::json& j, const char* key, std::string& value) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) value = it->get<std::string>();
}

// Reads the links shared by cards built on CommonListItemDetailInfoBase. The card readers below
// call it first and then add their own fields; a new card of that base needs the same call, or
// these links stay without a path.
void KindCardBase(CommonListItemDetailInfoBase& c, const nlohmann::json& j) {
  KindLink(j, "bgRect", c.bgRect);
  KindLink(j, "selectButtonRect", c.selectButtonRect);
  KindLink(j, "selectExpansionButton", c.selectExpansionButton);
  KindLink(j, "selectedRect", c.selectedRect);
  KindLink(j, "backClickExpansionButton", c.backClickExpansionButton);
  KindLink(j, "backClickRect", c.backClickRect);
  KindLink(j, "setInfoArea", c.setInfoArea);
  KindLink(j, "setInfoText", c.setInfoText);
}

// Makes a sprite that carries the name from the JSON and an empty image; no pixels are loaded
// here. Returns null when the key is missing or not a string, so users of the result have to
// expect a null sprite.
std::shared_ptr<plat::Sprite> KindSprite(const nlohmann::json& entry, const char* key) {
  const auto it = entry.find(key);
  if (it == entry.end() || !it->is_string()) return nullptr;
  return std::make_shared<plat::Sprite>(it->get<std::string>(), plat::RgbaImage{});
}

/// A row: its list, and the row with the kind's card link names.
template <class Row>
void RegisterRow(const char* listName, const char* rowName, const char* left, const char* right) {
  using List = typename Row::List;
  // The list type comes from Row::List, so a row class must declare the list it belongs to, and
  // each call registers the pair together.
  plat::ComponentRegistry::Register<List>(listName, [](List& c, const nlohmann::json& j) {
    KindLink(j, "refreshFunction", c.refreshFunction);
  });
  // The reader keeps `left` and `right` as bare pointers and runs after RegisterRow has returned,
  // so callers must pass string literals or other text that lives as long as the registration.
  plat::ComponentRegistry::Register<Row>(rowName, [left, right](Row& c, const nlohmann::json& j) {
    KindLink(j, "simpleAnimation", c.simpleAnimation);
    KindLink(j, left, c.cardLeft);
    // Read after the kind's own name and into the same link: when a row carries both keys, the
    // path under "detail" wins.
    KindLink(j, "detail", c.cardLeft);
    // A null `right` marks a row with one card; the check keeps a null key from reaching the JSON
    // lookup.
    if (right) KindLink(j, right, c.cardRight);
    // Integers alone are accepted: 12 becomes CommonListType::Zavo, while "12" or 12.0 leaves the
    // row's default. The number is not checked against the named kinds.
    if (const auto it = j.find("displayListType"); it != j.end() && it->is_number_integer())
      c.displayListType = static_cast<CommonListType>(it->get<int>());
  });
}

}  // namespace

// Only records readers; no JSON is read and no component is created at this point. The quoted
// names are what the data refers to and are independent of the C++ class names, so renaming a
// class must not change its string.
void ListKindComponentRegistry::RegisterAll() {
  using plat::ComponentRegistry;
  // Arguments are the list name, the row name, the key of the left card and the key of the right
  // card, or null for a one-card row.
  RegisterRow<UICommonAvatarCraftListItem>("UICommonAvatarCraftList", "UICommonAvatarCraftListItem", "avatarCraftDetail", nullptr);
  RegisterRow<UICommonCapsuleCraftListItem>("UICommonCapsuleCraftList", "UICommonCapsuleCraftListItem", "capsuleCraftDetail",
                                            nullptr);
  RegisterRow<UICommonZavoListItem>("UICommonZavoList", "UICommonZavoListItem", "zavoDetailLeft", "zavoDetailRight");
  RegisterRow<UICommonZavoTabButtonListItem>("UICommonZavoTabButtonList", "UICommonZavoTabButtonListItem", "zavoTabButton",
                                             nullptr);
  RegisterRow<UICommonItemCraftListItem>("UICommonItemCraftList", "UICommonItemCraftListItem", "itemCraftDetail", nullptr);
  RegisterRow<UICommonItemListItem>("UICommonItemList", "UICommonItemListItem", "itemDetailLeft", "itemDetailRight");
  RegisterRow<UICommonLandListItem>("UICommonLandList", "UICommonLandListItem", "landDetailLeft", "landDetailRight");
  RegisterRow<UICommonMemberListItem>("UICommonMemberList", "UICommonMemberListItem", "memberDetail", nullptr);
  RegisterRow<UICommonOtherListItem>("UICommonOtherList", "UICommonOtherListItem", "otherDetailLeft", "otherDetailRight");
  RegisterRow<UICommonRankingListItem>("UICommonRankingList", "UICommonRankingListItem", "rankingDetail", nullptr);
  RegisterRow<UICommonShopListItem>("UICommonShopList", "UICommonShopListItem", "shopDetail", nullptr);
  // Card keys are not formed by a fixed pattern, as the doubled "DetailInfoDetail" here shows, so
  // they are spelled out for each kind and must match the data exactly.
  RegisterRow<UICommonSwapTokenSelectListItem>("UICommonSwapTokenSelectList", "UICommonSwapTokenSelectListItem",
                                               "swapTokenSelectDetailInfoDetail", nullptr);
  RegisterRow<UICommonTackleBoxListItem>("UICommonTackleBoxList", "UICommonTackleBoxListItem", "tackleBoxDetailLeft",
                                         "tackleBoxDetailRight");
  RegisterRow<UICommonTicketListItem>("UICommonTicketList", "UICommonTicketListItem", "ticketDetailLeft", "ticketDetailRight");
  RegisterRow<UICommonTokenCraftListItem>("UICommonTokenCraftList", "UICommonTokenCraftListItem", "tokenCraftDetailInfoDetail",
                                          nullptr);
  // Registered by hand because the row below has a link that RegisterRow does not know.
  ComponentRegistry::Register<UICommonTransferHistoryList>(
      "UICommonTransferHistoryList",
      [](UICommonTransferHistoryList& c, const nlohmann::json& j) { KindLink(j, "refreshFunction", c.refreshFunction); });
  // Unlike the rows made by RegisterRow, this one reads no "displayListType" and no right card;
  // its type keeps the value the class gives it. "detail" again overrides the kind's own key.
  ComponentRegistry::Register<UICommonTransferHistoryListItem>(
      "UICommonTransferHistoryListItem", [](UICommonTransferHistoryListItem& c, const nlohmann::json& j) {
        KindLink(j, "simpleAnimation", c.simpleAnimation);
        KindLink(j, "tokenTransferHistoryDetail", c.cardLeft);
        KindLink(j, "detail", c.cardLeft);
        KindLink(j, "openWebViewButton", c.openWebViewButton);
      });
  RegisterRow<UICommonTransferNFTListItem>("UICommonTransferNFTList", "UICommonTransferNFTListItem", "transferNftDetail", nullptr);
  RegisterRow<UICommonWhaleHistoryListItem>("UICommonWhaleHistoryList", "UICommonWhaleHistoryListItem", "whaleHistoryDetail",
                                            nullptr);

  ComponentRegistry::Register<UITokenTransferHistoryDetailInfo>(
      "UITokenTransferHistoryDetailInfo", [](UITokenTransferHistoryDetailInfo& c, const nlohmann::json& j) {
        KindCardBase(c, j);
        KindLink(j, "transferSourceText", c.transferSourceText);
        KindLink(j, "transferDestinationText", c.transferDestinationText);
        KindLink(j, "paymentValueText", c.paymentValueText);
        KindLink(j, "paymentTokenText", c.paymentTokenText);
        KindLink(j, "paymentTokenArea", c.paymentTokenArea);
        KindLink(j, "swapPaymentValueText", c.swapPaymentValueText);
        KindLink(j, "swapPaymentTokenText", c.swapPaymentTokenText);
        KindLink(j, "swapGetValueText", c.swapGetValueText);
        KindLink(j, "swapGetTokenText", c.swapGetTokenText);
        KindLink(j, "swapArea", c.swapArea);
        KindLink(j, "transactionDateText", c.transactionDateText);
        KindLink(j, "statusFrameText", c.statusFrameText);
        KindLink(j, "nftIdText", c.nftIdText);
        KindLink(j, "nftImage", c.nftImage);
        KindLink(j, "statusFrame", c.statusFrame);
        KindLink(j, "transferStatusIcon", c.transferStatusIcon);
        KindLink(j, "receiptStatusIcon", c.receiptStatusIcon);
        KindLink(j, "swapStatusIcon", c.swapStatusIcon);
        KindLink(j, "bridgeStatusIcon", c.bridgeStatusIcon);
        KindLink(j, "nftArea", c.nftArea);
      });
  // Two fields here are link lists, whose order follows the JSON arrays, and one is a list of
  // colour entries built below.
  ComponentRegistry::Register<UITransferNFT>("UITransferNFT", [](UITransferNFT& c, const nlohmann::json& j) {
    KindCardBase(c, j);
    KindLink(j, "raritySymbol", c.raritySymbol);
    KindLink(j, "urlImage", c.urlImage);
    KindLink(j, "tackleImage", c.tackleImage);
    KindLink(j, "tackleBoxImage", c.tackleBoxImage);
    KindLink(j, "otherImage", c.otherImage);
    KindLinkList(j, "assetIdList", c.assetIdList);
    KindLinkList(j, "tackleStatusList", c.tackleStatusList);
    KindLink(j, "spendingBtnArea", c.spendingBtnArea);
    KindLink(j, "walletBtnArea", c.walletBtnArea);
    KindLink(j, "spendingTransferButton", c.spendingTransferButton);
    KindLink(j, "walletTransferButton", c.walletTransferButton);
    KindLink(j, "externalTransferButton", c.externalTransferButton);
    KindLink(j, "spendingTransferData", c.spendingTransferData);
    KindLink(j, "walletTransferData", c.walletTransferData);
    // Entries are appended in array order. One without "chainEnum" counts as 0, and one without
    // "buttonSprite" is still added, with a null sprite. Each entry must be an object, since
    // value() throws on other JSON types.
    if (const auto it = j.find("colorDataList"); it != j.end() && it->is_array())
      for (const auto& entry : *it)
        c.colorDataList.push_back({static_cast<ChangeColorChainEnum>(entry.value("chainEnum", 0)), KindSprite(entry, "buttonSprite")});
  });
  ComponentRegistry::Register<UISwapTokenSelectDetailInfo>(
      "UISwapTokenSelectDetailInfo", [](UISwapTokenSelectDetailInfo& c, const nlohmann::json& j) {
        KindCardBase(c, j);
        KindLink(j, "tokenImg", c.tokenImg);
        KindLink(j, "tokenNameText", c.tokenNameText);
        KindLink(j, "selectedImage", c.selectedImage);
        KindLink(j, "disabledObject", c.disabledObject);
        // Same shape as the colour list of UITransferNFT, but the sprite is read from
        // "selectedSprite"; an entry using "buttonSprite" here would get a null sprite.
        if (const auto it = j.find("colorDataList"); it != j.end() && it->is_array())
          for (const auto& entry : *it)
            c.colorDataList.push_back(
                {static_cast<ChangeColorChainEnum>(entry.value("chainEnum", 0)), KindSprite(entry, "selectedSprite")});
      });
  ComponentRegistry::Register<UIRankingDetailInfo>("UIRankingDetailInfo", [](UIRankingDetailInfo& c, const nlohmann::json& j) {
    KindCardBase(c, j);
    KindLink(j, "bgImage", c.bgImage);
    KindLink(j, "rankBg", c.rankBg);
    // The rank backgrounds are sprite names kept as text, whereas "rankBg" is a link to a
    // component.
    KindText(j, "firstRankBgImg", c.firstRankBgImg);
    KindText(j, "secondRankBgImg", c.secondRankBgImg);
    KindText(j, "thirdRankBgImg", c.thirdRankBgImg);
    KindText(j, "otherRankBgImg", c.otherRankBgImg);
    KindLink(j, "rankNumText", c.rankNumText);
    KindLink(j, "avatarUrlImage", c.avatarUrlImage);
    KindLink(j, "userNameText", c.userNameText);
    KindLink(j, "userGroupNameText", c.userGroupNameText);
    KindLink(j, "zavoArea", c.zavoArea);
    KindLink(j, "scoreArea", c.scoreArea);
    KindLink(j, "zavoUrlImage", c.zavoUrlImage);
    KindLink(j, "weightTxt", c.weightTxt);
    KindLink(j, "scoreValueText", c.scoreValueText);
    KindLink(j, "horizontalLayoutGroup", c.horizontalLayoutGroup);
    KindLink(j, "youBatchObject", c.youBatchObject);
    KindLink(j, "mvpImage", c.mvpImage);
  });
  // This part and the reward content below do not call KindCardBase, so selection keys such as
  // "selectButtonRect" have no effect on them.
  ComponentRegistry::Register<UIRankingRewardContentPart>(
      "UIRankingRewardContentPart", [](UIRankingRewardContentPart& c, const nlohmann::json& j) {
        KindLink(j, "tokenImg", c.tokenImg);
        KindLink(j, "urlImage", c.urlImage);
        KindLink(j, "valueTxt", c.valueTxt);
      });
  ComponentRegistry::Register<UIRankingRewardContent>(
      "UIRankingRewardContent", [](UIRankingRewardContent& c, const nlohmann::json& j) {
        KindLink(j, "singleRankObject", c.singleRankObject);
        KindLink(j, "rankRangeObject", c.rankRangeObject);
        KindLink(j, "singleRankBg", c.singleRankBg);
        // Uses the same four background keys as the ranking card, but the linked background is
        // "singleRankBg" instead of "rankBg".
        KindText(j, "firstRankBgImg", c.firstRankBgImg);
        KindText(j, "secondRankBgImg", c.secondRankBgImg);
        KindText(j, "thirdRankBgImg", c.thirdRankBgImg);
        KindText(j, "otherRankBgImg", c.otherRankBgImg);
        KindLink(j, "rankAreaLayoutGroup", c.rankAreaLayoutGroup);
        KindLink(j, "singleRankNumTxt", c.singleRankNumTxt);
        KindLink(j, "rankRangeTxt", c.rankRangeTxt);
        KindLink(j, "rewardAreaLayoutGroup", c.rewardAreaLayoutGroup);
        KindLink(j, "rewardArea", c.rewardArea);
        KindLink(j, "gameObjectBar", c.gameObjectBar);
      });
  // Shares many keys with the ranking card, yet the score is read from "userScoreText", not
  // "scoreValueText"; a layout copied from one card to the other needs that key changed.
  ComponentRegistry::Register<UIMemberDetailInfo>("UIMemberDetailInfo", [](UIMemberDetailInfo& c, const nlohmann::json& j) {
    KindCardBase(c, j);
    KindLink(j, "bgImage", c.bgImage);
    KindLink(j, "rankBg", c.rankBg);
    KindText(j, "firstRankBgImg", c.firstRankBgImg);
    KindText(j, "secondRankBgImg", c.secondRankBgImg);
    KindText(j, "thirdRankBgImg", c.thirdRankBgImg);
    KindText(j, "otherRankBgImg", c.otherRankBgImg);
    KindLink(j, "rankNumText", c.rankNumText);
    KindLink(j, "avatarUrlImage", c.avatarUrlImage);
    KindLink(j, "userNameText", c.userNameText);
    KindLink(j, "youBatchObject", c.youBatchObject);
    KindLink(j, "userScoreText", c.userScoreText);
  });
  // Keys ending in "Txt" and in "Text" are mixed in this card; a misspelt key raises no error and
  // just leaves its link unset.
  ComponentRegistry::Register<UIWhaleHistoryDetailInfo>(
      "UIWhaleHistoryDetailInfo", [](UIWhaleHistoryDetailInfo& c, const nlohmann::json& j) {
        KindCardBase(c, j);
        KindLink(j, "bgImage", c.bgImage);
        KindLink(j, "avatarUrlImage", c.avatarUrlImage);
        KindLink(j, "userNameText", c.userNameText);
        KindLink(j, "dateTimeTxt", c.dateTimeTxt);
        KindLink(j, "whaleUrlImage", c.whaleUrlImage);
        KindLink(j, "hitNumTxt", c.hitNumTxt);
        KindLink(j, "tokenImg", c.tokenImg);
        KindLink(j, "tokenValueTxt", c.tokenValueTxt);
        KindLink(j, "youBatchObject", c.youBatchObject);
      });
}

}  // namespace nerolu
