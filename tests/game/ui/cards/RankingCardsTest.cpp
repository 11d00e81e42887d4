// The ranking row in its three layouts, the prize row with its reward parts, the member
// card and the whale history card: rank backgrounds, MVP and group texts by mode, the own
// entry's badge and tint both ways on rebinding, scores and weights as "#,##0.#####", the
// negative padding of an over-wide weight, prize paddings and rebuilt reward parts, the
// whale's 12-hour dates by locale and its "#,##0.####" rewards.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/protocol/AccountRecords.h"
#include "game/ui/card/member/UIMemberDetailInfo.h"
#include "game/ui/card/ranking/UIRankingDetailInfo.h"
#include "game/ui/card/whale/UIWhaleHistoryDetailInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/image/Sprite.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "tests/game/ui/UiTestSupport.h"
#include "tests/game/ui/cards/RankingCardRigs.h"
#include "tests/game/ui/cards/WalletCardTestSupport.h"

namespace nerolu::test {
namespace {

// Tests in this file build a small object tree with linked components, bind view models to it
// through Bind, and read the results straight off the labels, images and active flags. Most of
// them rebind one card over a table of cases, so a later case also shows whether something an
// earlier case switched on or wrote is put back. The prize row test builds a new rig for each case
// and makes an earlier binding itself. Bind returns once the initialisation has finished, but
// objects destroyed by a rebinding still need one more frame to go.
constexpr plat::Color kWhiteTint{1, 1, 1, 1};

class RankingCardsTest : public WalletCardFixture {
 protected:
  // Runs the engine until the card's initialisation task completes, so expectations may follow the
  // call directly. The model is taken by value: a caller that passes its own pointer still holds
  // the same model afterwards and can compare it.
  template <class Card, class Model>
  void Bind(Card& card, std::shared_ptr<Model> model) {
    auto init = card.InitializeAsync(std::move(model), {});
    engine.RunUntilComplete(init);
  }
  // Gives the two name fields different texts, "angler" and "display", so a test can tell which of
  // them the card read. Group, weight and the own-entry flag stay at the model's defaults until a
  // test sets them.
  static std::shared_ptr<UIRankingDetailInfoViewModel> Entry(RankingDetailDisplayMode mode, std::int32_t rank) {
    auto model = std::make_shared<UIRankingDetailInfoViewModel>();
    model->DisplayMode = mode;
    model->RankNum = rank;
    model->UserName = "angler";
    model->ScoreModeDisplayName = "display";
    model->Score = "10";
    return model;
  }
};

TEST_F(RankingCardsTest, RanksPickTheirBackgroundAndEachModeItsAreaGroupTextAndMvpMark) {
  using Mode = RankingDetailDisplayMode;
  struct Case {
    Mode mode;
    std::int32_t rank;
    bool withGroup;
    const char* background;
    // Names of the active parts in rig order, each followed by a space, so one comparison catches
    // a part that is missing as well as one that should be hidden.
    const char* shown;
    const char* name;
  };
  // Ranks 1 to 3 have their own background, and 0, 4 and 100 share rank_other. Only Player mode
  // marks an MVP, and only at rank 1: {Player, 1} with a group gives "score group mvp ", {Player,
  // 4} gives "score group ". Community shows neither group nor MVP even at rank 1 with a group
  // set.
  const Case cases[] = {
      {Mode::Normal, 1, true, "rank_1", "zavo group ", "angler"},
      {Mode::Normal, 2, false, "rank_2", "zavo ", "angler"},
      {Mode::Normal, 3, true, "rank_3", "zavo group ", "angler"},
      {Mode::Community, 1, true, "rank_1", "score ", "display"},
      {Mode::Community, 0, true, "rank_other", "score ", "display"},
      {Mode::Player, 1, true, "rank_1", "score group mvp ", "display"},
      {Mode::Player, 1, false, "rank_1", "score mvp ", "display"},  // no group name: the group text hides
      {Mode::Player, 4, true, "rank_other", "score group ", "display"},
      {Mode::Player, 100, false, "rank_other", "score ", "display"},
  };
  RankingRig rig;
  engine.RunFrame(kStep);
  // The same card goes through all the cases, so parts must be hidden as well as shown: the second
  // case has to drop the group text of the first, and the Player case of rank 4 comes after two
  // that showed the MVP mark.
  for (const Case& c : cases) {
    auto model = Entry(c.mode, c.rank);
    // Both group sources are filled with different names, which lets the text check below tell
    // that Normal mode reads UserGroup while Player mode reads ScoreModeGroupName.
    if (c.withGroup) {
      auto group = std::make_shared<UserGroup>();
      group->name = "The Reelers";
      model->UserGroup = group;
      model->ScoreModeGroupName = "Casters";
    }
    Bind(*rig.card, model);
    const std::string what = std::to_string(static_cast<int>(c.mode)) + "/" + std::to_string(c.rank);
    EXPECT_EQ(rig.rankBg->spriteName(), c.background) << what;
    EXPECT_EQ(rig.rank.control->GetText(), std::to_string(c.rank)) << what;
    EXPECT_EQ(ShownNames(rig.parts), c.shown) << what;
    EXPECT_EQ(rig.name.control->GetText(), c.name) << what;
    // Community hides the group text, so what its label holds is left unchecked there.
    if (c.withGroup && c.mode != Mode::Community) {
      EXPECT_EQ(rig.group.control->GetText(), c.mode == Mode::Normal ? "The Reelers" : "Casters") << what;
    }
  }
}

TEST_F(RankingCardsTest, ScoresAndWeightsReadGroupedWithFiveDecimalsAndAnOverWideWeightGetsEvenNegativePaddings) {
  struct ScoreCase {
    const char* score;
    const char* shown;
  };
  // Five decimals round 0.000001 down to "0" and 12.3456789 up to "12.34568". Exponents and
  // parentheses are read as numbers, so "(7)" becomes "-7", while a text that is no number, such
  // as "--", is shown as it came.
  const ScoreCase scores[] = {{"1234567.891", "1,234,567.891"}, {"0.000001", "0"}, {"12.3456789", "12.34568"},
                              {"--", "--"},                      {"", ""},         {"1e3", "1,000"},
                              {"-42.5", "-42.5"},                {"(7)", "-7"}};
  RankingRig rig;
  engine.RunFrame(kStep);
  for (const ScoreCase& c : scores) {
    auto model = Entry(RankingDetailDisplayMode::Community, 5);
    model->Score = c.score;
    Bind(*rig.card, model);
    EXPECT_EQ(rig.score.control->GetText(), c.shown) << c.score;
    // The same text is checked on the free function, so a failure here means the formatting is
    // wrong and a failure only above means the card's use of it is.
    EXPECT_EQ(RankingScoreText(c.score), c.shown) << c.score;
  }

  // The label measures a fixed advance per character; the maximum width is 60 units.
  struct WeightCase {
    float weight;
    const char* shown;
  };
  // A float holds these three weights exactly, so the expected texts don't depend on a conversion
  // error.
  const WeightCase weights[] = {{1234.5f, "1,234.5"}, {0.5f, "0.5"}, {1234567.0f, "1,234,567"}};
  for (const WeightCase& c : weights) {
    // A weight that fits leaves the paddings alone, so they are set again before each binding;
    // otherwise the negative value of an earlier over-wide text would still be there.
    rig.weightRow->paddingLeft = 5.0f;
    rig.weightRow->paddingRight = 5.0f;
    auto model = Entry(RankingDetailDisplayMode::Normal, 5);
    model->Weight = c.weight;
    Bind(*rig.card, model);
    EXPECT_EQ(rig.weight.control->GetText(), c.shown);
    const float over = rig.weight.control->GetTextWidth() - 60.0f;
    // Half the excess goes to each side as a whole number, cut toward zero: 15 units over gives
    // -7.5 and so -7. A text that fits keeps the 5 set above.
    const float expected = over > 0.0f ? static_cast<float>(static_cast<int>(-over * 0.5f)) : 5.0f;
    EXPECT_FLOAT_EQ(rig.weightRow->paddingLeft, expected) << c.shown << " over by " << over;
    EXPECT_FLOAT_EQ(rig.weightRow->paddingRight, expected) << c.shown;
  }
  // 40 and 3 units over the maximum: -20 and -1 (half of 3, truncated toward zero); no
  // maximum at all: the padding stays.
  const float width = rig.weight.control->GetTextWidth();
  // An excess of 0 is a text exactly as wide as its maximum, which still counts as fitting; the
  // padding changes only from there on up.
  for (const auto& [over, padding] : std::vector<std::pair<int, float>>{{40, -20.0f}, {3, -1.0f}, {0, 5.0f}, {-1, 5.0f}}) {
    rig.weightRow->paddingLeft = 5.0f;
    rig.weightRow->paddingRight = 5.0f;
    // Sets the maximum so that the text exceeds it by the wanted amount: a width of 90 with 40
    // over gives a maximum of 50, and -1 gives 91, one unit to spare.
    rig.weight.control->maxWidth = static_cast<std::int32_t>(width) - over;
    auto model = Entry(RankingDetailDisplayMode::Normal, 5);
    // This must stay the last weight of the loop above, because the width was measured from that
    // text.
    model->Weight = 1234567.0f;
    Bind(*rig.card, model);
    EXPECT_FLOAT_EQ(rig.weightRow->paddingLeft, padding) << over;
    EXPECT_FLOAT_EQ(rig.weightRow->paddingRight, padding) << over;
  }
  // The paddings need no reset here: the last case, one unit under its maximum, ended with both at
  // 5.
  rig.weight.control->maxWidth = 0;
  auto unbounded = Entry(RankingDetailDisplayMode::Normal, 5);
  unbounded->Weight = 1234567.0f;
  Bind(*rig.card, unbounded);
  EXPECT_FLOAT_EQ(rig.weightRow->paddingLeft, 5.0f) << "a text without a maximum width never overflows";
}

TEST_F(RankingCardsTest, TheOwnEntrysBadgeAndTintSwitchBothWaysOnRebinding) {
  RankingRig rig;
  engine.RunFrame(kStep);
  // The middle step is the one that needs the card to write the plain state explicitly, since the
  // image still has the own tint and the badge is still active from the step before.
  for (const bool you : {true, false, true}) {
    auto model = Entry(RankingDetailDisplayMode::Player, 2);
    model->IsYou = you;
    Bind(*rig.card, model);
    EXPECT_EQ(rig.card->youBatchObject.Get(*rig.card)->gameObject().activeSelf(), you);
    EXPECT_EQ(rig.bg->color(), you ? kOwnTint : kWhiteTint);
  }
}


// A reward part shows the token icon or the picture its model has (the other hidden) and
// always its value; one redrawn without an image model hides what an earlier model showed.
TEST_F(RankingCardsTest, ARewardPartShowsOnlyTheImageItsModelHasAndAlwaysItsValue) {
  auto object = plat::GameObject::CreateUI("RewardPart");
  auto part = object->AddComponent<UIRankingRewardContentPart>();
  auto iconObject = plat::GameObject::CreateUI("Token", object.get());
  auto icon = iconObject->AddComponent<UITokenImg>();
  icon->drawingImage.Set(iconObject->AddComponent<plat::Image>());
  part->tokenImg.Set(icon);
  auto pictureObject = plat::GameObject::CreateUI("Picture", object.get());
  part->urlImage.Set(pictureObject->AddComponent<UIUrlImage>());
  auto value = MakeText("Value", 200.0f, object.get());
  part->valueTxt.Set(value.control);
  // Makes a new token model for each case with its sprite already set, so the test needs no source
  // to load one from.
  const auto coin = [] {
    auto model = std::make_shared<UITokenImgViewModel>(ETokenType::GT);
    model->CachedSprite = std::make_shared<plat::Sprite>("coin_gt", plat::RgbaImage{});
    return model;
  };
  struct Case {
    const char* name;
    bool token;
    const char* value;
    bool iconShown;
  };
  // The order matters: the middle case must hide the icon the first one showed, and the last must
  // bring it back on the same part.
  const Case cases[] = {
      {"token prize", true, "500 GT", true},
      {"neither image", false, "1 ticket", false},
      {"token again", true, "20 GT", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto model = std::make_shared<UIRankingRewardContentPartViewModel>();
    if (c.token) model->TokenImgViewModel = coin();
    model->Value = c.value;
    Bind(*part, model);
    EXPECT_EQ(iconObject->activeSelf(), c.iconShown);
    // No case sets a picture model, so the picture has to be hidden throughout, also where the
    // token icon is hidden as well.
    EXPECT_FALSE(pictureObject->activeSelf());
    EXPECT_EQ(value.control->GetText(), c.value);
    // Compares pointers: the part must report the very model of this binding, not the one before
    // it.
    EXPECT_EQ(part->CurrentViewModel(), model);
  }
}

TEST_F(RankingCardsTest, PrizeRowsShowTheirRankBlockWithItsPaddingsAndRebuildTheirRewardParts) {
  const auto part = [](const char* value) {
    auto model = std::make_shared<UIRankingRewardContentPartViewModel>();
    model->Value = value;
    return model;
  };
  struct Case {
    std::int32_t single;
    std::optional<std::string> range;
    std::vector<std::string> values;
    const char* shown;
    float rankLeft;
    float rewardLeft;
  };
  // A single rank wins over a range, as the last case shows with both set. The single block goes
  // with paddings 36 and 110, the range block with 0 and 76.
  const Case cases[] = {
      {2, std::nullopt, {}, "single ", 36, 110},
      {0, std::string("4-10"), {"100", "200", "300"}, "range ", 0, 76},
      {0, std::nullopt, {"5"}, "", 7, 7},  // neither: no rank block, the parts still built
      {1, std::string("ignored"), {"1", "2", "3"}, "single ", 36, 110},
  };
  for (const Case& c : cases) {
    PrizeRig rig;
    // Both blocks start hidden, so one that is active at the end was switched on by a binding.
    rig.single->SetActive(false);
    rig.range->SetActive(false);
    // 7 is a value that neither rank block writes, so finding it at the end proves that the
    // padding was left untouched.
    rig.rankArea->paddingLeft = 7;
    rig.rewardGroup->paddingLeft = 7;
    engine.RunFrame(kStep);
    // An earlier binding with other parts on the same row.
    auto earlier = std::make_shared<UIRankingRewardContentViewModel>();
    // Two parts, a count that no case has, so leftover or reused parts would show in the number of
    // texts as well as in their content.
    earlier->RankingRewardContentPartViewModelList = {part("old"), part("old")};
    Bind(*rig.row, earlier);
    engine.RunFrame(kStep);
    auto model = std::make_shared<UIRankingRewardContentViewModel>();
    model->SingleRank = c.single;
    model->RankRange = c.range;
    for (const auto& value : c.values) model->RankingRewardContentPartViewModelList.push_back(part(value.c_str()));
    Bind(*rig.row, model);
    engine.RunFrame(kStep);  // the earlier parts go at the end of the frame
    EXPECT_EQ(ShownNames({{"single", rig.single}, {"range", rig.range}}), c.shown) << c.single;
    EXPECT_FLOAT_EQ(rig.rankArea->paddingLeft, c.rankLeft) << c.single;
    EXPECT_FLOAT_EQ(rig.rewardGroup->paddingLeft, c.rewardLeft) << c.single;
    // With an empty list the whole container must be off, although the earlier binding had two
    // parts to show in it.
    EXPECT_EQ(rig.rewards->gameObject().activeSelf(), !c.values.empty()) << c.single;
    EXPECT_EQ(rig.RewardTexts(), c.values) << c.single << ": exactly this update's parts, in order";
    if (c.single == 2) {
      EXPECT_EQ(rig.singleBg->spriteName(), "rank_2");
      EXPECT_EQ(rig.singleText.control->GetText(), "2");
    }
    // The range label is checked only where the range is shown; the last case has a range too, but
    // its single rank hides it.
    if (c.range && c.single == 0) {
      EXPECT_EQ(rig.rangeText.control->GetText(), *c.range);
    }
    rig.row->HiddenBar();
    EXPECT_FALSE(rig.bar->activeSelf());
  }
}

// One card is rebound over five members. The own entry alternates in the first four, so the second
// and fourth must undo the tint and badge of the case before.
TEST_F(RankingCardsTest, MemberCardsShowRankScoreAndTheOwnEntryAndRestoreTheWhiteBackground) {
  auto object = plat::GameObject::CreateUI("Member");
  auto card = object->AddComponent<UIMemberDetailInfo>();
  auto bg = object->AddComponent<plat::Image>();
  card->bgImage.Set(bg);
  auto rankBg = plat::GameObject::CreateUI("RankBg", object.get())->AddComponent<plat::Image>();
  card->rankBg.Set(rankBg);
  // The background names are settings of the card, so the test picks its own short ones and looks
  // for them on the image.
  card->firstRankBgImg = "m1";
  card->secondRankBgImg = "m2";
  card->thirdRankBgImg = "m3";
  card->otherRankBgImg = "mx";
  auto rank = MakeText("Rank", 100.0f, object.get());
  auto name = MakeText("Name", 300.0f, object.get());
  auto score = MakeText("Score", 300.0f, object.get());
  card->rankNumText.Set(rank.control);
  card->userNameText.Set(name.control);
  card->userScoreText.Set(score.control);
  auto you = LinkedChild(*object, "You", card->youBatchObject);
  engine.RunFrame(kStep);
  struct Case {
    std::int32_t rank;
    const char* score;
    bool you;
    const char* background;
    const char* shown;
  };
  // Rank 0 gets the same background as rank 4. Scores follow the five-decimal rule, so "1.000001"
  // reads "1"; an empty score stays empty and "abc" is shown unchanged.
  const Case cases[] = {{1, "98765.4321", true, "m1", "98,765.4321"}, {2, "1.000001", false, "m2", "1"},
                        {3, "", true, "m3", ""},                      {0, "abc", false, "mx", "abc"},
                        {4, "1000000", false, "mx", "1,000,000"}};
  for (const Case& c : cases) {
    auto model = std::make_shared<UIMemberDetailInfoViewModel>();
    model->RankNum = c.rank;
    model->Score = c.score;
    model->UserName = "member " + std::to_string(c.rank);
    model->IsYou = c.you;
    Bind(*card, model);
    EXPECT_EQ(rankBg->spriteName(), c.background);
    EXPECT_EQ(rank.control->GetText(), std::to_string(c.rank));
    EXPECT_EQ(score.control->GetText(), c.shown) << c.score;
    EXPECT_EQ(name.control->GetText(), "member " + std::to_string(c.rank));
    EXPECT_EQ(you->activeSelf(), c.you);
    EXPECT_EQ(bg->color(), c.you ? kOwnTint : kWhiteTint);
    // Holds for the own entry as well as for the others: a member card can't be selected.
    EXPECT_FALSE(card->IsEnableSelect());
  }
}

TEST_F(RankingCardsTest, WhaleCardsReadTheirCatchTimeByLocaleInTwelveHoursAndTheirRewardWithFourDecimals) {
  auto object = plat::GameObject::CreateUI("Whale");
  auto card = object->AddComponent<UIWhaleHistoryDetailInfo>();
  auto bg = object->AddComponent<plat::Image>();
  card->bgImage.Set(bg);
  auto date = MakeText("Date", 300.0f, object.get());
  auto hits = MakeText("Hits", 100.0f, object.get());
  auto value = MakeText("Value", 300.0f, object.get());
  auto name = MakeText("Name", 300.0f, object.get());
  card->dateTimeTxt.Set(date.control);
  card->hitNumTxt.Set(hits.control);
  card->tokenValueTxt.Set(value.control);
  card->userNameText.Set(name.control);
  auto you = LinkedChild(*object, "You", card->youBatchObject);
  engine.RunFrame(kStep);
  struct Case {
    const char* locale;
    plat::DateTime at;
    const char* shown;
  };
  // The locale changes only the order of the date parts. In both, the month is unpadded and the
  // day has two digits, so 3 February gives "2/03" and "2/03" after the year. The two last cases
  // are the edges of the 12-hour clock: 0:30 reads 12:30 AM, and 12:00 reads 12:00 PM.
  const Case dates[] = {
      {"en-US", plat::DateTime(2025, 2, 3, 21, 5, 0), "2/03/2025, 9:05 PM"},
      {"ja", plat::DateTime(2025, 2, 3, 21, 5, 0), "2025/2/03, 9:05 PM"},
      {"en-US", plat::DateTime(2025, 11, 23, 0, 30, 0), "11/23/2025, 12:30 AM"},
      {"ja", plat::DateTime(2025, 11, 23, 12, 0, 0), "2025/11/23, 12:00 PM"},
  };
  for (const Case& c : dates) {
    // Has to come before the binding, which writes the date text that is read right after it.
    SelectLocale(c.locale);
    auto model = std::make_shared<UIWhaleHistoryDetailInfoViewModel>();
    model->DateTime = c.at;
    Bind(*card, model);
    EXPECT_EQ(date.control->GetText(), c.shown) << c.locale;
  }
  // The last date case left "ja" selected; the amounts below are expected under "en-US".
  SelectLocale("en-US");
  struct ValueCase {
    const char* value;
    std::int32_t hits;
    const char* shown;
  };
  // The server's amount exactly: above 2^24 and with eighteen places too.
  const ValueCase values[] = {{"1234.56789", 0, "1,234.5679"},
                              {"0.00004", 3, "0"},
                              {"1000000", 12, "1,000,000"},
                              {"-2.5", 1, "-2.5"},
                              {"16777217.0625", 2, "16,777,217.0625"},
                              {"123456789012.123456789012345678", 4, "123,456,789,012.1235"}};
  for (const ValueCase& c : values) {
    auto model = std::make_shared<UIWhaleHistoryDetailInfoViewModel>();
    // Parsed from text so that no digit is lost before the card sees the amount; a floating-point
    // literal would already have rounded the long ones.
    model->TokenValue = plat::Decimal::Parse(c.value);
    model->HitNum = c.hits;
    model->UserName = "catcher";
    // Only the second amount is the own entry, so the third must take the badge and tint away
    // again.
    model->IsYou = c.hits == 3;
    Bind(*card, model);
    EXPECT_EQ(value.control->GetText(), c.shown) << c.value;
    EXPECT_EQ(hits.control->GetText(), std::to_string(c.hits));
    EXPECT_EQ(name.control->GetText(), "catcher");
    EXPECT_EQ(you->activeSelf(), c.hits == 3);
    EXPECT_EQ(bg->color(), c.hits == 3 ? kOwnTint : kWhiteTint);
  }
}

}  // namespace
}  // namespace nerolu::test
