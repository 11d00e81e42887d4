// The ranking reward page's view model against the local game server: the first table with
// and without overall prizes and with neither, single-rank and range rows, each yield kind
// (and one the client does not know) to its token, item rewards with and without a master,
// prize targets that are no number, no season and a season that ended; the token mapping of
// every kind (the two enumerations' orders differ).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/pages/ranking/UIRankingRewardMainViewModel.h"
#include "game/pages/ranking/UIRankingRewardTestMainViewModel.h"
#include "game/ui/card/ranking/UIRankingDetailInfo.h"
#include "game/ui/card/ranking/UIRankingRewardContentPart.h"
#include "game/ui/card/zavo/UIZavoDetailInfo.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "tests/game/pages/ranking/RankingTestSupport.h"

namespace nerolu::test {
namespace {

using kiv::test::gameserver::ModelState;
using kiv::test::gameserver::RankingPrizeSeed;
using kiv::test::gameserver::RankingPrizeYieldSeed;

// Each test seeds the server's prizes, runs LoadAsync on the reward view model and reads the tabs
// and rows it leaves behind. The base SetUp must run first, because the model is created from the
// root it prepares.
class RankingRewardTest : public RankingPeerFixture {
 protected:
  void SetUp() override {
    RankingPeerFixture::SetUp();
    MakeRewardViewModel();
  }
  // Create takes the root as it stands now, so a test that swaps a service or goes offline calls
  // MakeViewModel first and then this.
  void MakeRewardViewModel() { reward = UIRankingRewardMainViewModel::Create(*root); }
  // Replaces the tables, the targets and the overall flag together, so nothing of an earlier
  // seeding stays. The map's key is the item master id as text, and the empty key holds the
  // overall table.
  void Prizes(std::map<std::string, std::vector<RankingPrizeSeed>> prizes, std::vector<std::string> targets, bool overall) {
    server.EditState([&](ModelState& s) {
      s.social.ranking.prizes = std::move(prizes);
      s.social.ranking.prizeTargets = std::move(targets);
      s.social.ranking.hasOverallPrizes = overall;
    });
  }
  std::shared_ptr<UIRankingRewardMainViewModel> reward;
};

TEST_F(RankingRewardTest, TheFirstTableIsTheOverallOneOrTheFirstTargetsOrTheOverallOneWithNeither) {
  const RankingPrizeSeed one{1, 1, {{"UT", "100 UT", std::nullopt}}};
  const struct {
    bool overall;
    std::vector<std::string> targets;
    std::vector<bool> allTab;  // per tab
    // The second case lists 1002 before 1001 and expects 1002, so the first table follows the
    // server's order of targets and not the smallest id.
    std::optional<std::string> asked;  // item master id of the first table; none: overall
  } cases[] = {
      {true, {"1001", "1002"}, {true, false, false}, std::nullopt},
      {false, {"1002", "1001"}, {false, false}, "1002"},
      {false, {}, {}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "overall " << c.overall << ", " << c.targets.size() << " targets");
    Prizes({{"", {one}}, {"1001", {one}}, {"1002", {one}}}, c.targets, c.overall);
    // The ranking service keeps the season in a cache. A new one for each case, made before the
    // two view models, stops a case from reading what the one before it loaded.
    rankings = std::make_shared<RankingInfoService>(settings);
    MakeViewModel();
    MakeRewardViewModel();
    // Marked after the models are built, so the count below covers the load alone.
    MarkLog();
    Run(reward->LoadAsync("Ranking", {}, {}));
    ASSERT_TRUE(reward->IsRankingTerm);
    // Stops the test on a wrong size, since the loop below indexes the tabs by the expected count.
    ASSERT_EQ(reward->ZavoTabButtonViewList.size(), c.allTab.size());
    for (std::size_t i = 0; i < c.allTab.size(); ++i) EXPECT_EQ(reward->ZavoTabButtonViewList[i]->IsAll, c.allTab[i]);
    EXPECT_EQ(reward->ZavoTabButtonListViewModel.size(), c.allTab.size());
    for (const auto& entry : reward->ZavoTabButtonListViewModel)
      EXPECT_TRUE(entry->ZavoTabButton->IsEnableSelect && entry->ZavoTabButton->IsEnableBackClick);
    EXPECT_EQ(Count("currentRankingSeasonPrizes"), 1u);
    // The null default makes a variable that was left out equal to one sent as null; both mean the
    // overall table.
    const auto sent = LastVariables("currentRankingSeasonPrizes").value("itemMasterId", nlohmann::json());
    if (c.asked) {
      // The id may travel as a JSON string or as a number, and either form passes.
      EXPECT_TRUE(sent == *c.asked || sent == std::stoull(*c.asked)) << sent.dump();
    } else {
      EXPECT_TRUE(sent.is_null()) << sent.dump();
    }
    // Holds for the third case too: with no tabs at all, the overall table is still asked for once
    // and its single row shown.
    EXPECT_EQ(reward->RankingRewardContentViewModelList.size(), 1u);
  }
  EXPECT_EQ(footer->DisplayMode, UIPageFooterDisplayMode::ShowBackButton);
  EXPECT_EQ(footer->SelectMode, UIPageFooterSelectMode::None);
}

// The prizes are seeded as ranks 1, 11-50 and 4-10, and the rows are expected in that same order,
// so the view model must not sort them by rank.
TEST_F(RankingRewardTest, RowsRanksAndEveryYieldKind) {
  Prizes({{"",
           {{1, 1,
             {{"GT", "5 GT", std::nullopt},
              {"UT", "100 UT", std::nullopt},
              {"NT", "1 NT", std::nullopt},
              {"NUM", "3", std::nullopt},
              {"GEM", "2 GEM", std::nullopt},
              {"ITEM", "Lure", std::string("3001")},
              {"ITEM", "Mystery", std::nullopt}}},
            {11, 50, {{"UT", "10 UT", std::nullopt}}},
            {4, 10, {}}}}},
         {}, true);
  Run(reward->LoadAsync("", {}, {}));
  const auto& rows = reward->RankingRewardContentViewModelList;
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->SingleRank, 1);
  EXPECT_FALSE(rows[0]->RankRange.has_value());
  // A range row is told apart by SingleRank 0 together with a filled RankRange; a single-rank row
  // has the rank and no range.
  EXPECT_EQ(rows[1]->SingleRank, 0);
  EXPECT_EQ(rows[1]->RankRange.value_or(""), "11-50");
  EXPECT_EQ(rows[2]->RankRange.value_or(""), "4-10");
  // A prize without yields still gets its row, only with no parts in it.
  EXPECT_TRUE(rows[2]->RankingRewardContentPartViewModelList.empty());

  const auto& parts = rows[0]->RankingRewardContentPartViewModelList;
  ASSERT_EQ(parts.size(), 7u);
  const struct {
    // GEM is the kind the client does not know: it falls back to the GT token but keeps its own
    // text, "2 GEM". Each part has either a token or a picture model, never both.
    std::optional<ETokenType> token;  // none: an item picture
    const char* value;
  } expected[] = {{ETokenType::GT, "5 GT"}, {ETokenType::UT, "100 UT"}, {ETokenType::NT, "1 NT"}, {ETokenType::NUM, "3"},
                  {ETokenType::GT, "2 GEM"}, {std::nullopt, "Lure"},       {std::nullopt, "Mystery"}};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    SCOPED_TRACE(expected[i].value);
    EXPECT_EQ(parts[i]->Value, expected[i].value);
    if (expected[i].token) {
      ASSERT_NE(parts[i]->TokenImgViewModel, nullptr);
      EXPECT_EQ(parts[i]->TokenImgViewModel->TokenType(), *expected[i].token);
      EXPECT_EQ(parts[i]->UrlImageViewModel, nullptr);
    } else {
      EXPECT_EQ(parts[i]->TokenImgViewModel, nullptr);
      ASSERT_NE(parts[i]->UrlImageViewModel, nullptr);
    }
  }
  EXPECT_FALSE(parts[5]->UrlImageViewModel->ImageUrl.empty());
  EXPECT_TRUE(parts[6]->UrlImageViewModel->ImageUrl.empty()) << "an item without master has no picture";
}

// ITEM has no token and throws, so a caller must branch off item yields before converting, while
// an unknown kind is accepted and becomes GT.
TEST_F(RankingRewardTest, TokenOfEachYieldKind) {
  const struct {
    EYieldType yield;
    ETokenType token;
  } cases[] = {{EYieldType::GT, ETokenType::GT}, {EYieldType::UT, ETokenType::UT}, {EYieldType::NT, ETokenType::NT},
               {EYieldType::NUM, ETokenType::NUM}, {EYieldType::Unknown, ETokenType::GT}};
  for (const auto& c : cases) EXPECT_EQ(UIRankingRewardMainViewModel::ConvertTokenType(c.yield), c.token);
  EXPECT_THROW((void)UIRankingRewardMainViewModel::ConvertTokenType(EYieldType::ITEM), std::out_of_range);
}

// The last target is 2 to the power of 64, one more than an unsigned 64-bit id can hold, so it is
// dropped like "abc". Of three targets only 1001 remains, which with the overall tab makes two.
TEST_F(RankingRewardTest, PrizeTargetsThatAreNoNumberGetNoTab) {
  Prizes({{"", {}}}, {"abc", "1001", "18446744073709551616"}, true);
  Run(reward->LoadAsync("", {}, {}));
  ASSERT_EQ(reward->ZavoTabButtonViewList.size(), 2u);
  EXPECT_TRUE(reward->ZavoTabButtonViewList[0]->IsAll);
  EXPECT_EQ(reward->ZavoTabButtonViewList[1]->Id, 1001u);
}

TEST_F(RankingRewardTest, NoSeasonOrAnEndedOneIsOutOfTermAndAsksNoPrizes) {
  Switches(false, true);
  MarkLog();
  Run(reward->LoadAsync("", {}, {}));
  EXPECT_FALSE(reward->IsRankingTerm);
  EXPECT_EQ(Count("currentRankingSeasonPrizes"), 0u);

  Switches(true, true);
  // The season is switched on here but ended one second before the server's now, so the end time
  // alone puts it out of term.
  server.EditState([&](ModelState& s) { s.social.seasonUntilMs = peerClock->NowMs() - 1000; });
  // Without this the second load could answer from the season state cached by the first and never
  // see the edit.
  rankings->ClearCurrentRankingSeasonCache();
  MakeRewardViewModel();
  MarkLog();
  Run(reward->LoadAsync("", {}, {}));
  EXPECT_FALSE(reward->IsRankingTerm);
  EXPECT_EQ(Count("currentRankingSeasonPrizes"), 0u);
}

// No second load is run after the clock moves, so IsSeasonOver has to compare the season's end
// with the current time when it is called, not return a result fixed at loading.
TEST_F(RankingRewardTest, ASeasonThatEndsMidVisitIsOver) {
  Run(reward->LoadAsync("", {}, {}));
  ASSERT_TRUE(reward->IsRankingTerm);
  EXPECT_FALSE(reward->IsSeasonOver());
  clock.Advance(plat::TimeSpan::FromDays(15));
  EXPECT_TRUE(reward->IsSeasonOver());
}

TEST_F(RankingRewardTest, OfflineTwinLoadsNothing) {
  // Must come before the models are made, because Create chooses the offline twin by this switch.
  kiv::Kiv::SetOnline(false);
  MakeViewModel();
  MakeRewardViewModel();
  ASSERT_NE(std::dynamic_pointer_cast<UIRankingRewardTestMainViewModel>(reward), nullptr);
  MarkLog();
  Run(reward->LoadAsync("", {}, {}));
  EXPECT_FALSE(reward->IsRankingTerm);
  EXPECT_TRUE(reward->ZavoTabButtonViewList.empty());
  EXPECT_TRUE(reward->RankingRewardContentViewModelList.empty());
  // Compares the whole log with the mark, so a request of any kind fails the test, not just one
  // for prizes.
  EXPECT_EQ(server.Log().size(), logMark);
}

}  // namespace
}  // namespace nerolu::test
