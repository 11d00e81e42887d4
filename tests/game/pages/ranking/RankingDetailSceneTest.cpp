// The ranking detail page and the ranking page's buttons as a scene on the local game
// server, driven as a player drives them: the community's member rows as the member list
// draws them (first ten of eleven, in rank order, the player's own row marked after a join);
// the leave-and-join on the real server's previews (accepted, and refused by a closed
// community before anything changes); the reward button pressed through its button.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/page/facade/KivPage.h"
#include "game/app/asset/AssetLoader.h"
#include "game/app/asset/AssetUtil.h"
#include "game/pages/ranking/UIRanking.h"
#include "game/pages/ranking/UIRankingDetailPageParameter.h"
#include "game/pages/ranking/UIRankingReward.h"
#include "game/pages/ranking/detail/UIRankingDetail.h"
#include "game/pages/ranking/detail/UIRankingDetailMainViewModel.h"
#include "game/ui/card/member/UIMemberDetailInfo.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/list/VirtualList.h"
#include "tests/game/pages/ranking/RankingSceneFixture.h"

namespace nerolu::test {
namespace {

class RankingDetailSceneTest : public RankingSceneFixture {
 protected:
  void SetUp() override {
    RankingSceneFixture::SetUp();
    peer.server.EditState([&](ModelState& s) { s.players.at(peer.player.userId).name = "Me"; });
  }

  /// Opens "Ranking" (once), then the detail of `group` as a community row sends it.
  std::shared_ptr<UIRankingDetail> OpenCommunity(std::uint64_t group) {
    if (!pages) {
      OpenStart();
      kiv::KivPage::ChangePage("ranking");
      EXPECT_TRUE(ReachPage("Ranking"));
      engine.StepFrames(30);
    }
    auto parameter = std::make_shared<UIRankingDetailPageParameter>();
    parameter->DisplayMode = RankingDetailDisplayMode::Community;
    parameter->CommunityId = group;
    kiv::KivPage::ChangePage("ranking_detail", parameter, true, false, false);
    EXPECT_TRUE(ReachPage("RankingDetail")) << "still on " << changer->CurrentPageName();
    engine.StepFrames(10);  // the rows bind in the list's late update
    return CurrentPage<UIRankingDetail>();
  }

  struct ShownMember {
    std::string rank, name;
    bool you = false;
    bool operator==(const ShownMember&) const = default;
  };
  static std::string TextOf(const std::shared_ptr<UIText>& text) { return text ? text->GetText() : std::string(); }
  /// The member rows the page shows now, in item order: the list the frame shows, its
  /// virtualised rows that are active, read from their cards.
  static std::vector<ShownMember> ShownMembers(const UIRankingDetail& page, std::size_t* items = nullptr) {
    std::vector<ShownMember> out;
    const auto frame = page.memberListFrame.Get(page);
    const auto list = frame ? frame->ListOf(CommonListType::Member) : nullptr;
    if (!list || !list->gameObject().activeInHierarchy()) return out;
    const auto rows = list->gameObject().GetComponent<plat::VirtualList>();
    if (!rows) return out;
    if (items) *items = rows->ItemCount();
    for (std::size_t i = 0; i < rows->ItemCount(); ++i) {
      const auto row = rows->RowObjectOf(i);
      if (!row || !row->activeInHierarchy()) continue;
      const auto card = row->GetComponentInChildren<UIMemberDetailInfo>();
      if (!card) continue;
      const auto badge = card->youBatchObject.Get(*card);
      out.push_back({TextOf(card->rankNumText.Get(*card)), TextOf(card->userNameText.Get(*card)),
                     badge && badge->gameObject().activeSelf()});
    }
    return out;
  }

  struct Script {
    int dialogs = 0;
    std::vector<std::pair<std::string, std::string>> alerts;
    std::vector<std::string> notifications;
  };
  /// Scripted dialogs: every join dialog is decided, alerts and notifications are recorded.
  static RankingDetailPageActions Decided(const std::shared_ptr<Script>& s) {
    RankingDetailPageActions a = RankingDetailPageActions::Game();
    a.OpenCommunityJoinDialog = [s](plat::CancellationToken) -> plat::Task<std::int64_t> {
      ++s->dialogs;
      co_return kiv::Kiv::H("Decision");
    };
    a.Alert = [s](std::string title, std::string message, plat::CancellationToken) -> plat::Task<> {
      s->alerts.emplace_back(std::move(title), std::move(message));
      co_return;
    };
    a.Notify = [s](std::string key) { s->notifications.push_back(std::move(key)); };
    return a;
  }
  /// Presses the join button as a player does, then steps frames until `ended` holds (the
  /// flow's last call asked), its reply is in, and a few more for the redraw.
  template <class Ended>
  void PressJoin(UIRankingDetail& page, Ended ended) {
    const auto join = page.joinButton.Get(page);
    ASSERT_NE(join, nullptr);
    const auto button = join->gameObject().GetComponent<plat::Button>();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->Press()) << "the join button takes no press";
    ASSERT_TRUE(engine.RunUntil(ended, 3000)) << "the join did not end";
    // The log shows the last call once the server has it; its reply is back once no request
    // is in flight (the fixed frames after that do not wait for one).
    engine.RunUntil([&] { return engine.loop().PendingPoolJobs() == 0; }, 600);
    engine.StepFrames(30);
  }
  [[nodiscard]] std::vector<std::string> MutationsSince(std::size_t from) const {
    std::vector<std::string> out;
    const auto requests = peer.server.Log();
    for (std::size_t i = from; i < requests.size(); ++i)
      if (requests[i].operationType == "mutation")
        for (const auto& f : requests[i].rootFields) out.push_back(f);
    return out;
  }
};

// Eleven members, ten asked: the list shows the first ten items in rank order, the rows in
// view drawn from them. After a join the player, first by catches, shows at the top, marked.
TEST_F(RankingDetailSceneTest, TheCommunityShowsItsMembersAsRowsAndTheJoinedPlayerAtTheTop) {
  for (int i = 1; i <= 11; ++i) AddAngler("Angler" + std::to_string(i), kClub, 12 - i);
  for (int i = 0; i < 20; ++i) peer.server.AddItem(peer.player.userId, "1001", "ZAVO");
  const auto page = OpenCommunity(kClub);
  ASSERT_NE(page, nullptr);
  std::size_t items = 0;
  const auto shown = ShownMembers(*page, &items);
  EXPECT_EQ(items, 10u);
  ASSERT_GE(shown.size(), 3u) << "the member list draws no rows";
  for (std::size_t i = 0; i < shown.size(); ++i)
    EXPECT_EQ(shown[i], (ShownMember{std::to_string(i + 1), "Angler" + std::to_string(i + 1), false})) << i;

  const auto script = std::make_shared<Script>();
  page->Actions = Decided(script);
  const std::size_t before = peer.server.Log().size();
  PressJoin(*page, [&] { return CountSince(before, "currentUserGroupRankingMemberResults") > 0; });
  EXPECT_EQ(script->dialogs, 1);
  EXPECT_TRUE(script->alerts.empty());
  EXPECT_EQ(PlayerGroup(), kClub);
  EXPECT_FALSE(page->joinButton.Get(*page)->gameObject().activeSelf());
  const auto after = ShownMembers(*page, &items);
  EXPECT_EQ(items, 10u);
  ASSERT_GE(after.size(), 2u);
  EXPECT_EQ(after[0], (ShownMember{"1", "Me", true}));
  EXPECT_EQ(after[1], (ShownMember{"2", "Angler1", false}));
}

// A player in another community leaves and joins on the server's own previews, both asked
// before anything changes; a closed community stops the flow with its reason, the player
// staying where they were.
TEST_F(RankingDetailSceneTest, LeaveAndJoinRunsOnTheServersPreviewsAndAClosedCommunityStopsIt) {
  struct Case {
    const char* name;
    bool closed;
    std::vector<std::string> mutations;
    std::optional<std::uint64_t> endsIn;
  } cases[] = {
      {"accepted", false, {"prepareLeavingUserGroup", "prepareJoiningUserGroup", "leaveUserGroup", "joinUserGroup"}, kClub},
      {"closed", true, {"prepareLeavingUserGroup", "prepareJoiningUserGroup"}, kReef},
  };
  AddAngler("Member", kClub, 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PutPlayerInGroup(kReef);
    peer.server.EditState([&](ModelState& s) { s.social.userGroups.at(kClub).acceptsMembers = !c.closed; });
    const auto page = OpenCommunity(kClub);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->ViewModelOfPage()->IsJoinedCommunityMySelf);
    const auto script = std::make_shared<Script>();
    page->Actions = Decided(script);
    const std::size_t before = peer.server.Log().size();
    PressJoin(*page, [&] { return !script->alerts.empty() || CountSince(before, "currentUserGroupRankingMemberResults") > 0; });
    EXPECT_EQ(MutationsSince(before), c.mutations);
    EXPECT_EQ(PlayerGroup(), c.endsIn);
    if (c.closed) {
      ASSERT_EQ(script->alerts.size(), 1u);
      EXPECT_EQ(script->alerts[0].first, "Community");
      EXPECT_EQ(script->alerts[0].second, "This user group takes no new members.");
      EXPECT_TRUE(page->joinButton.Get(*page)->gameObject().activeSelf());
    } else {
      EXPECT_TRUE(script->alerts.empty());
      EXPECT_EQ(script->notifications, std::vector<std::string>{"JoinNotification"});
      const auto rows = ShownMembers(*page);
      ASSERT_EQ(rows.size(), 2u);
      EXPECT_EQ(rows[1], (ShownMember{"2", "Me", true}));
    }
    kiv::KivPage::ChangePage("back");
    ASSERT_TRUE(ReachPage("Ranking"));
  }
}

/// The pressable button called `name` under the current page, as the client's press finds it.
std::shared_ptr<plat::Button> PageButton(const std::string& name) {
  const auto page = kiv::KivPage::CurrentPageMainUI();
  if (!page) return nullptr;
  for (const auto& button : page->gameObject().GetComponentsInChildren<plat::Button>())
    if (button->gameObject().name() == name && button->isActiveAndEnabled()) return button;
  return nullptr;
}

// The reward button, shown in the season mode, opens the reward page when pressed through its
// button: after a switch from the community mode, and so after a join on a community's page
// and the return (which reloads the ranking). The game's asset loader is in place, so the
// prize rows' token icons load over frames as in the client: the tab row's first selection
// rebuilds the rows while the opening's rows still load, and the opening still ends, with the
// season's rows shown.
TEST_F(RankingDetailSceneTest, TheRewardButtonPressedOpensTheRewardPage) {
  auto loaderObject = plat::GameObject::Create("AssetLoader");
  plat::Object::DontDestroyOnLoad(loaderObject.get());
  const auto loader = loaderObject->AddComponent<AssetLoader>();
  loader->SetLoadingOverlay({});
  auto loaderStart = loader->OnAllServiceInitializedAsync({});
  engine.RunUntilComplete(loaderStart);
  AssetUtil assets(loader);
  struct Case {
    const char* name;
    bool detailFirst;
  } cases[] = {{"switched to the season", false}, {"after a join on a community's page", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!pages) {
      OpenStart();
      kiv::KivPage::ChangePageName("Ranking");
      ASSERT_TRUE(ReachPage("Ranking"));
      engine.StepFrames(30);
    }
    if (c.detailFirst) {
      const auto detail = OpenCommunity(kClub);
      ASSERT_NE(detail, nullptr);
      const auto script = std::make_shared<Script>();
      detail->Actions = Decided(script);
      PressJoin(*detail, [&] { return PlayerGroup() == kClub; });
      kiv::KivPage::ChangePage("back");
      ASSERT_TRUE(ReachPage("Ranking"));
      engine.StepFrames(30);
    }
    const auto toSeason = PageButton("SwitchRankingButton");
    ASSERT_NE(toSeason, nullptr);
    ASSERT_TRUE(toSeason->Press());
    engine.StepFrames(30);
    const auto reward = PageButton("RewardButton");
    ASSERT_NE(reward, nullptr) << "no reward button shown";
    ASSERT_TRUE(reward->Press());
    ASSERT_TRUE(ReachPage("RankingReward", 900)) << "still on " << changer->CurrentPageName();
    const auto page = CurrentPage<UIRankingReward>();
    ASSERT_NE(page, nullptr);
    const auto season = page->seasonText.Get(*page);
    ASSERT_NE(season, nullptr);
    EXPECT_TRUE(engine.RunUntil([&] { return !season->GetText().empty(); }, 900)) << "the opening did not end";
    engine.StepFrames(30);
    const auto rows = page->scrollContentBg.Get(*page);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->gameObject().children().size(), 3u) << "the overall prizes' three bands, once";
    kiv::KivPage::ChangePage("back");
    ASSERT_TRUE(ReachPage("Ranking"));
  }
  assets.Dispose();
  loader->Dispose();
}

}  // namespace
}  // namespace nerolu::test
