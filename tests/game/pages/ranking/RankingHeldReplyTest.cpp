// A slow reply overtaken by what the player does next, on the ranking page against the local
// game server: the server holds one reply back until the test lets it go (the stepped clock
// runs on meanwhile), the player changes the zavo tab or the mode, and the late reply, once
// released, replaces no rows: what the player chose since stays drawn, and a pull gives its
// skip-animation level back all the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/pages/ranking/UIRanking.h"
#include "game/pages/ranking/UIRankingMainViewModel.h"
#include "game/ui/card/ranking/UIRankingDetailInfo.h"
#include "game/ui/card/zavo/UIZavoDetailInfo.h"
#include "game/ui/list/base/CommonListUtil.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "tests/game/pages/ranking/RankingSceneFixture.h"

namespace nerolu::test {
namespace {

using kiv::test::gameserver::ModelState;
using HeldMode = UIRanking::RankingMode;

class RankingHeldReplyTest : public RankingSceneFixture {
 protected:
  RankingHeldReplyTest() { clientDialogs = true; }

  void AddAnglerWithCatch(const std::string& name, const std::string& master, const std::string& weight) {
    const auto other = peer.server.CreatePlayer(name + "@example.com");
    peer.server.EditState([&](ModelState& s) { s.players.at(other.userId).name = name; });
    const auto id = peer.server.AddItem(other.userId, master, "ZAVO");
    peer.server.EditState([&](ModelState& s) { s.players.at(other.userId).items.at(id).weight = weight; });
  }
  /// A zavo tab as the tab list shows it (`all`: the tab of every zavo).
  std::shared_ptr<UIZavoTabButton> Tab(std::uint64_t id, bool all) {
    auto object = plat::GameObject::CreateUI("Tab");
    cards.push_back(object);
    auto tab = object->AddComponent<UIZavoTabButton>();
    auto model = std::make_shared<UIZavoTabButtonViewModel>();
    model->Id = id;
    model->IsAll = all;
    tab->SetViewModel(model, false);
    return tab;
  }
  /// What the list shows now: each season row's angler, "player:" and the angler of a
  /// player row, "community:" and the name of a community row.
  static std::vector<std::string> Shown(const UIRanking& page) {
    std::vector<std::string> out;
    const auto frame = page.listFrame.Get(page);
    const auto model = frame ? frame->CurrentViewModel() : nullptr;
    if (!model) return out;
    for (const auto& row : model->DisplayDataList)
      if (const auto* r = std::any_cast<std::shared_ptr<UICommonRankingListItemViewModel>>(&row)) {
        const auto& info = *(*r)->DetailInfo;
        switch (info.DisplayMode) {
          case RankingDetailDisplayMode::Community: out.push_back("community:" + info.ScoreModeDisplayName); break;
          case RankingDetailDisplayMode::Player: out.push_back("player:" + info.ScoreModeDisplayName); break;
          default: out.push_back(info.UserName); break;
        }
      }
    return out;
  }
  static bool AllPlayerRows(const std::vector<std::string>& rows) {
    return !rows.empty() && std::all_of(rows.begin(), rows.end(), [](const std::string& r) { return r.starts_with("player:"); });
  }
};

struct HeldCase {
  const char* name;
  HeldMode mode;                        // the mode the page shows when the reply is held
  const char* heldField;                // the root field whose next reply is held
  bool pull;                            // the held request is a pull (else the 1002 tab's load)
  std::vector<std::string> drawnAfter;  // the season rows the player's choice ends with (none: player rows)
  // Whether the list shows what only the held reply holds.
  bool (*showsHeldReply)(const std::vector<std::string>& shown);
};

class RankingHeldReplyCaseTest : public RankingHeldReplyTest, public testing::WithParamInterface<HeldCase> {};

// The client sends one operation at a time, so a load the player's choice needs goes out only
// after the held reply: the choice then draws, and the held reply, which came first, drew
// nothing in between.
TEST_P(RankingHeldReplyCaseTest, ALateReplyOfALeftTabOrModeReplacesNoRows) {
  const HeldCase& c = GetParam();
  AddAnglerWithCatch("Heavy", "1001", "9");
  AddAnglerWithCatch("Other", "1002", "4");
  const auto page = OpenRanking();
  ASSERT_NE(page, nullptr);
  page->SetRankingMode(c.mode);
  engine.StepFrames(5);
  // A catch after the opening: only a reload of every zavo's rows shows it.
  AddAnglerWithCatch("Late", "1001", "20");
  MarkLog();
  const auto hold = HoldNextReply(c.heldField);
  if (c.pull)
    page->RefreshItems(nullptr);
  else
    (void)page->OnClickZavoTabButton(Tab(1002, false), false, nullptr);
  ASSERT_TRUE(engine.RunUntil([&] { return hold->IsHeld(); }, 120)) << "the request did not come";

  // The player goes on while the reply is held back: the stepped clock does not wait for it.
  if (c.mode == HeldMode::CommunityRanking)
    page->OnClickTabRightButton();
  else
    (void)page->OnClickZavoTabButton(c.pull ? Tab(1002, false) : Tab(0, true), false, nullptr);
  engine.StepFrames(20);
  ASSERT_TRUE(hold->IsHeld());
  EXPECT_FALSE(c.showsHeldReply(Shown(*page)));

  hold->Release();
  bool replaced = false;
  const auto done = [&] {
    const auto shown = Shown(*page);
    replaced = replaced || c.showsHeldReply(shown);
    const bool drawn = c.drawnAfter.empty() ? AllPlayerRows(shown) : shown == c.drawnAfter;
    return drawn && CommonListUtil::ForceEndCount() == 0 && !kiv::KivUI::IsOpenLoading();
  };
  ASSERT_TRUE(engine.RunUntil(done, 240)) << "the player's choice did not draw";
  for (int i = 0; i < 30; ++i) {
    engine.StepFrame();
    (void)done();
  }
  EXPECT_FALSE(replaced) << "the late reply drew its rows";
  EXPECT_TRUE(done());
  if (c.mode == HeldMode::NormalRanking) {
    EXPECT_EQ(page->SelectedZavoTabButtonId(), c.pull ? std::optional<std::uint64_t>(1002) : std::nullopt);
    EXPECT_EQ(page->ViewModelOfPage()->RankingListViewModel.size(), c.drawnAfter.size());
  } else {
    EXPECT_EQ(page->CurrentRankingMode(), HeldMode::PlayerRanking);
  }
  // The held request first, then (after a pull) the tab's own load; nothing else.
  const auto log = peer.server.Log();
  std::vector<std::string> variables;
  for (std::size_t i = mark; i < log.size(); ++i) {
    ASSERT_EQ(log[i].rootFields, std::vector<std::string>{c.heldField});
    variables.push_back(log[i].variablesJson);
  }
  ASSERT_EQ(variables.size(), c.mode == HeldMode::NormalRanking && c.pull ? 2u : 1u);
  EXPECT_EQ(variables.back().find("1002") != std::string::npos, c.mode == HeldMode::NormalRanking) << variables.back();
}

INSTANTIATE_TEST_SUITE_P(
    Overtaken, RankingHeldReplyCaseTest,
    testing::Values(
        HeldCase{"PullOfEveryZavoThenThe1002Tab", HeldMode::NormalRanking, "currentRankingSeasonResults", true, {"Other"},
                 [](const std::vector<std::string>& shown) { return std::find(shown.begin(), shown.end(), "Late") != shown.end(); }},
        HeldCase{"The1002TabsLoadThenEveryZavo", HeldMode::NormalRanking, "currentRankingSeasonResults", false,
                 {"Heavy", "Other"},
                 [](const std::vector<std::string>& shown) { return shown == std::vector<std::string>{"Other"}; }},
        HeldCase{"PullOfTheCommunitiesThenThePlayerTab", HeldMode::CommunityRanking, "currentUserGroupRankingResults", true,
                 {},
                 [](const std::vector<std::string>& shown) {
                   return std::any_of(shown.begin(), shown.end(), [](const std::string& r) { return r.starts_with("community:"); });
                 }}),
    [](const testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nerolu::test
