/*
 * Builds two ready-wired objects, a ranking card and a prize row, so that tests can bind data to
 * them and read the result from the pieces. Each constructor creates the root object first, adds
 * the component under test, then creates the child objects and links them into the component's
 * fields. The rigs keep shared pointers to those same pieces, so a test sees exactly what the
 * component changes. No data is bound here; that is left to the tests.
 */
#pragma once
// The ranking row and the prize row wired as their templates hold them, shared by the
// ranking card tests and the ranking peer tests.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/ui/card/ranking/UIRankingDetailInfo.h"
#include "game/ui/card/ranking/UIRankingRewardContentPart.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "tests/game/ui/UiTestSupport.h"
#include "tests/game/ui/cards/WalletCardTestSupport.h"

namespace nerolu::test {

struct RankingRig {
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<UIRankingDetailInfo> card;
  std::shared_ptr<plat::Image> bg, rankBg, mvp;
  TextRig rank, name, group, weight, score;
  std::shared_ptr<plat::HorizontalLayoutGroup> weightRow;
  // Pairs a short label with each object, so a test can loop over them and name the one that is in
  // the wrong state.
  std::vector<std::pair<const char*, std::shared_ptr<plat::GameObject>>> parts;

  RankingRig() {
    object = plat::GameObject::CreateUI("Ranking");
    card = object->AddComponent<UIRankingDetailInfo>();
    // The card's background sits on the card's own object, whereas the rank background below is on
    // a child.
    bg = object->AddComponent<plat::Image>();
    card->bgImage.Set(bg);
    rankBg = plat::GameObject::CreateUI("RankBg", object.get())->AddComponent<plat::Image>();
    card->rankBg.Set(rankBg);
    // The four names differ, so the picture that ends up chosen tells which rank branch was taken.
    // The prize row uses the same four.
    card->firstRankBgImg = "rank_1";
    card->secondRankBgImg = "rank_2";
    card->thirdRankBgImg = "rank_3";
    card->otherRankBgImg = "rank_other";
    rank = MakeText("Rank", 100.0f, object.get());
    card->rankNumText.Set(rank.control);
    name = MakeText("Name", 300.0f, object.get());
    card->userNameText.Set(name.control);
    group = MakeText("Group", 300.0f, object.get());
    card->userGroupNameText.Set(group.control);
    auto weightArea = plat::GameObject::CreateUI("WeightRow", object.get());
    weightRow = weightArea->AddComponent<plat::HorizontalLayoutGroup>();
    card->horizontalLayoutGroup.Set(weightRow);
    weight = MakeText("Weight", 1000.0f, object.get());
    weight.control->maxWidth = 60;
    weight.control->isSkipAdjustWidth = true;
    card->weightTxt.Set(weight.control);
    score = MakeText("Score", 300.0f, object.get());
    card->scoreValueText.Set(score.control);
    auto mvpObject = plat::GameObject::CreateUI("Mvp", object.get());
    mvpObject->SetActive(false);  // as the template holds it (the Normal layout never touches it)
    mvp = mvpObject->AddComponent<plat::Image>();
    card->mvpImage.Set(mvp);
    // This comes last because it reuses the group and mvp objects made above. The other three are
    // created here and linked to the card's fields in the same step.
    parts = {{"zavo", LinkedChild(*object, "ZavoArea", card->zavoArea)},
             {"score", LinkedChild(*object, "ScoreArea", card->scoreArea)},
             {"you", LinkedChild(*object, "You", card->youBatchObject)},
             {"group", group.object},
             {"mvp", mvpObject}};
  }
};

struct PrizeRig {
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<UIRankingRewardContent> row;
  std::shared_ptr<plat::GameObject> single, range, bar;
  std::shared_ptr<plat::Image> singleBg;
  std::shared_ptr<plat::HorizontalLayoutGroup> rankArea, rewardGroup;
  TextRig singleText, rangeText;
  std::shared_ptr<plat::RectTransform> rewards;

  PrizeRig() {
    object = plat::GameObject::CreateUI("Prize");
    row = object->AddComponent<UIRankingRewardContent>();
    single = LinkedChild(*object, "Single", row->singleRankObject);
    range = LinkedChild(*object, "Range", row->rankRangeObject);
    bar = LinkedChild(*object, "Bar", row->gameObjectBar);
    // The background is on the single-rank object itself, so it is shown and hidden together with
    // it.
    singleBg = single->AddComponent<plat::Image>();
    row->singleRankBg.Set(singleBg);
    row->firstRankBgImg = "rank_1";
    row->secondRankBgImg = "rank_2";
    row->thirdRankBgImg = "rank_3";
    row->otherRankBgImg = "rank_other";
    rankArea = plat::GameObject::CreateUI("RankArea", object.get())->AddComponent<plat::HorizontalLayoutGroup>();
    row->rankAreaLayoutGroup.Set(rankArea);
    rewardGroup = plat::GameObject::CreateUI("RewardGroup", object.get())->AddComponent<plat::HorizontalLayoutGroup>();
    row->rewardAreaLayoutGroup.Set(rewardGroup);
    singleText = MakeText("SingleText", 100.0f, single.get());
    row->singleRankNumTxt.Set(singleText.control);
    rangeText = MakeText("RangeText", 100.0f, range.get());
    row->rankRangeTxt.Set(rangeText.control);
    // Only the rectangle is kept, since the reward parts are looked up as its children.
    rewards = plat::GameObject::CreateUI("Rewards", object.get())->GetComponent<plat::RectTransform>();
    row->rewardArea.Set(rewards);
    // The reward part's template: a value text only.
    row->rankingRewardContentPartPrefab = plat::GameObject::CreateTemplate("RewardPart", true);
    // The part and its value text both belong to the template, and the link between them is set
    // here, before any row is bound, so a part made from it has a text to write to.
    auto part = row->rankingRewardContentPartPrefab->AddComponent<UIRankingRewardContentPart>();
    auto value = MakeText("Value", 100.0f, row->rankingRewardContentPartPrefab.get());
    part->valueTxt.Set(value.control);
  }
  // Reads the rewards as they are laid out, in child order. A child without the reward part gives
  // "?" instead of being skipped, so the number of entries still equals the number of children,
  // and no children give an empty list.
  [[nodiscard]] std::vector<std::string> RewardTexts() const {
    std::vector<std::string> texts;
    for (int i = 0; i < rewards->childCount(); ++i) {
      const auto part = rewards->GetChild(i).gameObject().GetComponent<UIRankingRewardContentPart>();
      texts.push_back(part ? part->valueTxt.Get(*part)->GetText() : "?");
    }
    return texts;
  }
};

}  // namespace nerolu::test
