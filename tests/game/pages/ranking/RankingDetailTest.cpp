// The ranking detail page's view model and its join against the local game server, the
// request log proving order and count of the calls: a season result (an angler with and
// without a community and link), a community with its first ten of eleven members, the own
// community, the player mode that asks nothing; the join in both branches with each cancel
// point and refusal, a leave followed by a failed join; and which links may be opened.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/pages/ranking/UIRankingDetailPageParameter.h"
#include "game/pages/ranking/detail/RankingDetailJoinFlow.h"
#include "game/pages/ranking/detail/UIRankingDetailMainViewModel.h"
#include "game/pages/ranking/detail/UIRankingDetailTestMainViewModel.h"
#include "game/protocol/AccountRecords.h"
#include "game/protocol/RankingRecords.h"
#include "game/ui/card/land/UILandDetailInfo.h"
#include "game/ui/card/member/UIMemberDetailInfo.h"
#include "game/ui/card/skill/UITackleParts.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "tests/game/pages/ranking/RankingTestSupport.h"

namespace nerolu::test {
namespace {

using kiv::test::gameserver::ModelState;

// Runs the detail view model and its join flow without the page: the server holds the data, and
// scripted actions stand in for dialogs, alerts and waits. A test seeds players and communities
// first, then creates and loads `detail`, sets the log mark, acts, and compares the calls logged
// since the mark with the expected ones. The mark has to come after the loading whose calls are
// not under test, or those calls join the count. Most checks pair the view model's state with the
// server's, so a join has to show in both.
class RankingDetailTest : public RankingPeerFixture {
 protected:
  // Replaces the previous view model, so no field of an earlier case survives. Create picks the
  // class by the online state at this moment; a test that wants the offline twin has to go offline
  // before calling this.
  void MakeDetail() { detail = UIRankingDetailMainViewModel::Create(*root); }
  // The any holds the shared pointer itself, not the parameter object; a reader has to cast to
  // exactly that pointer type. The community and player tests leave the ranking id at "-1".
  static std::any Parameter(RankingDetailDisplayMode mode, std::optional<std::uint64_t> community,
                            RankingId ranking = RankingId("-1")) {
    auto p = std::make_shared<UIRankingDetailPageParameter>();
    p->DisplayMode = mode;
    p->CommunityId = community;
    p->RankingId = std::move(ranking);
    return std::any(p);
  }
  // The own-community step runs after the load, and tests read IsJoinedCommunityMySelf only once
  // both are done. Seed membership on the server before calling this.
  void OpenCommunity(std::uint64_t group) {
    MakeDetail();
    Run(detail->LoadAsync("Ranking", Parameter(RankingDetailDisplayMode::Community, group), {}));
    Run(detail->OnGetMyCommunityInfoAsync({}));
  }
  /// The season result of the angler called `name`.
  RankingId ResultOf(const std::string& name) {
    // Takes the first row with a matching name, so anglers in one test need distinct names. Rows
    // or users that are null are skipped.
    const RankingSeasonResultsEntity entity = Run(rankings->LoadCurrentRankingSeasonResultsAsync(true, std::nullopt, {}).AsTask());
    for (const auto& r : entity.CurrentRankingSeasonResults)
      if (r && r->user && r->user->name == name) return RankingId(r->id);
    // An ASSERT cannot be used in a function that returns a value, so a missing name records a
    // failure and the test goes on with "-1".
    ADD_FAILURE() << "no result of " << name;
    return RankingId("-1");
  }
  // Lists the root fields of the mutations logged since the mark, in log order, so one comparison
  // proves both which calls went out and their sequence. Queries are left out. The previews are
  // mutations too and therefore appear, although they change no membership.
  [[nodiscard]] std::vector<std::string> Mutations() const {
    std::vector<std::string> out;
    const auto log = server.Log();
    for (std::size_t i = logMark; i < log.size(); ++i)
      if (log[i].operationType == "mutation")
        for (const auto& f : log[i].rootFields) out.push_back(f);
    return out;
  }

  struct Script {
    std::vector<std::int64_t> dialogResults;  // one per opening; "Cancel" when used up
    int dialogs = 0;
    std::vector<std::pair<std::string, std::string>> alerts;
    std::vector<std::string> notifications;
    std::vector<int> waits;
  };
  // Each lambda shares ownership of the script, so the test can read the records after the flow
  // has ended. The coroutine lambdas reach `s` through their closure, not through the coroutine
  // frame, so the actions must outlive the tasks they start.
  RankingDetailPageActions Actions(const std::shared_ptr<Script>& s) {
    RankingDetailPageActions a;
    a.OpenCommunityJoinDialog = [s](plat::CancellationToken) -> plat::Task<std::int64_t> {
      // The index is the number of earlier openings. With one scripted Decision, the first opening
      // reads index 0 and decides; a second reads index 1, past the end, and cancels.
      const std::size_t i = static_cast<std::size_t>(s->dialogs++);
      co_return i < s->dialogResults.size() ? s->dialogResults[i] : kiv::Kiv::H("Cancel");
    };
    a.Alert = [s](std::string title, std::string message, plat::CancellationToken) -> plat::Task<> {
      s->alerts.emplace_back(std::move(title), std::move(message));
      co_return;
    };
    a.ErrorMessage = [] { return std::string("error"); };
    a.Notify = [s](std::string text) { s->notifications.push_back(std::move(text)); };
    // Records the frame count and completes at once, so a join needs no frames stepped here.
    a.WaitFrames = [s](int frames, plat::CancellationToken) -> plat::Task<> {
      s->waits.push_back(frames);
      co_return;
    };
    return a;
  }
  // The temporary actions live until the end of the full expression, which covers the whole Run.
  // The result is true only when the expected join went through, as the cases below check.
  bool Join(const std::shared_ptr<Script>& s) { return Run(RankingDetailJoinFlow::RunAsync(detail, Actions(s), {})); }

  std::shared_ptr<UIRankingDetailMainViewModel> detail;
};

TEST_F(RankingDetailTest, NormalShowsTheAnglersCatchAndOnlyAWebLinkOfTheirCommunity) {
  server.EditState([&](ModelState& s) { s.social.userGroups.at(kHarbour).externalUrl = ""; });
  AddAngler("Grouped", kClub, {{"1001", "12345.5"}});
  AddAngler("Linkless", kHarbour, {{"1002", "3.25"}});
  AddAngler("Alone", std::nullopt, {{"1001", "1"}});
  // The three anglers separate two conditions: having a community and having a link to open.
  // Linkless has the first without the second. The weights are exact in a float (3.25 is 13/4), so
  // parsing the server's text loses nothing.
  struct Case {
    const char* angler;
    std::optional<std::string> group;
    bool link;
    float weight;
  } cases[] = {{"Grouped", "Deep Sea Club", true, 12345.5F}, {"Linkless", "Harbour Anglers", false, 3.25F},
               {"Alone", std::nullopt, false, 1.0F}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angler);
    const RankingId id = ResultOf(c.angler);
    MakeDetail();
    // Set after ResultOf, whose own read of the season results would otherwise be open to counting
    // against the zero expected below.
    MarkLog();
    Run(detail->LoadAsync("Ranking", Parameter(RankingDetailDisplayMode::Normal, std::nullopt, id), {}));
    EXPECT_EQ(Count("currentRankingSeasonResults"), 0u);  // the page's list read is cached
    EXPECT_EQ(detail->UserName, c.angler);
    EXPECT_EQ(detail->RankingId, id);
    EXPECT_FLOAT_EQ(detail->Weight, c.weight);
    EXPECT_FALSE(detail->ZavoName.empty());
    EXPECT_NE(detail->Date, plat::DateTime());
    EXPECT_FALSE(detail->TackleId.empty());
    ASSERT_EQ(detail->TacklePartsViewModelList.size(), 2u);
    EXPECT_EQ(detail->TacklePartsViewModelList[0]->PartsType, ETacklePartsType::LURE);
    EXPECT_EQ(detail->TacklePartsViewModelList[1]->PartsType, ETacklePartsType::REEL);
    ASSERT_NE(detail->RaritySymbolViewModel, nullptr);
    EXPECT_FALSE(detail->RaritySymbolViewModel->RarityType.empty());
    ASSERT_NE(detail->LandImageViewModel, nullptr);
    EXPECT_EQ(detail->LandImageViewModel->LandId.Value.value_or(""), detail->LandId);
    ASSERT_EQ(detail->UserGroup != nullptr, c.group.has_value());
    if (c.group) {
      EXPECT_EQ(detail->UserGroup->name, *c.group);
    }
    // Also called for Alone, whose UserGroup is null: the answer then is an empty string, which
    // stands for nothing to open.
    const std::string link = detail->ExternalLinkToOpen();
    EXPECT_EQ(!link.empty(), c.link) << link;
  }
}

// One real result is seeded, so the lookup misses because of the id and not because the list is
// empty. The fields must keep their initial values and the load must still finish.
TEST_F(RankingDetailTest, AResultIdNoLoadedRowHasChangesNothing) {
  AddAngler("Grouped", kClub, {{"1001", "2"}});
  MakeDetail();
  Run(detail->LoadAsync("Ranking", Parameter(RankingDetailDisplayMode::Normal, std::nullopt, RankingId("999999")), {}));
  EXPECT_TRUE(detail->UserName.empty());
  EXPECT_EQ(detail->Weight, 0.0F);
  EXPECT_EQ(detail->UserGroup, nullptr);
}

TEST_F(RankingDetailTest, CommunityShowsItsRecordAndTheFirstTenOfElevenMembers) {
  for (int i = 0; i < 11; ++i) AddAngler("M" + std::to_string(i), kHarbour, {{"1001", std::to_string(i + 1)}});
  MarkLog();
  OpenCommunity(kHarbour);
  EXPECT_EQ(Count("currentUserGroupRankingResult"), 1u);
  ASSERT_EQ(Count("currentUserGroupRankingMemberResults"), 1u);
  // Reading the limit from the request's variables tells a list requested ten long from a longer
  // one cut down afterwards. The loop covers the whole log, and the last matching request decides.
  bool askedTen = false;
  for (const auto& r : server.Log())
    if (std::find(r.rootFields.begin(), r.rootFields.end(), "currentUserGroupRankingMemberResults") != r.rootFields.end())
      askedTen = r.variablesJson.find("\"limit\":10") != std::string::npos;
  EXPECT_TRUE(askedTen);
  ASSERT_NE(detail->CommunityData, nullptr);
  EXPECT_EQ(detail->CommunityData->CommunityName, "Harbour Anglers");
  EXPECT_EQ(detail->CommunityData->Id, std::to_string(kHarbour));
  EXPECT_FALSE(detail->CommunityData->IsJoined);
  EXPECT_FALSE(detail->ExternalLinkToOpen().empty());
  ASSERT_EQ(detail->MemberListViewModel.size(), 10u);
  // Ranks count from one while items count from zero: item 0 carries rank 1 and item 9 rank 10.
  for (std::size_t i = 0; i < detail->MemberListViewModel.size(); ++i)
    EXPECT_EQ(detail->MemberListViewModel[i]->DetailInfo->RankNum, static_cast<std::int32_t>(i + 1));
  ASSERT_NE(detail->MemberListFrameViewModel, nullptr);
  EXPECT_EQ(detail->MemberListFrameViewModel->DisplayDataList.size(), 10u);
}

TEST_F(RankingDetailTest, TheOwnCommunityIsMarkedJoinedAndTheJoinDoesNothing) {
  JoinInPeer(player.userId, kClub);
  // The catch puts the player in the member ranking. This test adds no other angler, so the front
  // row is expected to be the player's.
  AddCatch(player.userId, "1001", "5");
  OpenCommunity(kClub);
  ASSERT_NE(detail->CommunityData, nullptr);
  EXPECT_TRUE(detail->CommunityData->IsJoined);
  EXPECT_TRUE(detail->IsJoinedCommunityMySelf);
  ASSERT_FALSE(detail->MemberListViewModel.empty());
  EXPECT_TRUE(detail->MemberListViewModel.front()->DetailInfo->IsYou);
}

TEST_F(RankingDetailTest, PlayerModeAndTheOfflineTwinAskNothing) {
  MakeDetail();
  MarkLog();
  // A community id is passed on purpose: the mode, not the presence of an id, decides whether
  // community data is loaded.
  Run(detail->LoadAsync("Ranking", Parameter(RankingDetailDisplayMode::Player, kClub), {}));
  EXPECT_EQ(detail->DisplayMode, RankingDetailDisplayMode::Player);
  EXPECT_EQ(detail->CommunityData, nullptr);
  kiv::Kiv::SetOnline(false);
  MakeDetail();
  EXPECT_NE(std::dynamic_pointer_cast<UIRankingDetailTestMainViewModel>(detail), nullptr);
  Run(detail->LoadAsync("Ranking", Parameter(RankingDetailDisplayMode::Community, kClub), {}));
  EXPECT_EQ(detail->CommunityId, kClub);
  // The online state is global, so it has to be restored for the tests that follow. The checks in
  // between are EXPECTs, which continue after a failure and so still reach this line.
  kiv::Kiv::SetOnline(true);
  // Compares the whole log length, so queries count as well as mutations, across both loads.
  EXPECT_EQ(server.Log().size(), logMark);
}

// Without a community the preview comes first and the dialog second. Accepted therefore logs
// preview and join, cancelled stops after the preview, and refused never uses its scripted
// Decision.
TEST_F(RankingDetailTest, DirectJoinByEachExit) {
  const std::int64_t decision = kiv::Kiv::H("Decision");
  struct Case {
    const char* name;
    bool closed;
    std::vector<std::int64_t> dialog;
    std::vector<std::string> mutations;
    bool joined;
    std::size_t alerts;
  } cases[] = {
      {"accepted", false, {decision}, {"prepareJoiningUserGroup", "joinUserGroup"}, true, 0},
      {"cancelled", false, {}, {"prepareJoiningUserGroup"}, false, 0},
      {"refused", true, {decision}, {"prepareJoiningUserGroup"}, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The accepted case leaves the player in kHarbour; without this reset the next case would take
    // the leave-and-join branch.
    JoinInPeer(player.userId, std::nullopt);
    server.EditState([&](ModelState& s) { s.social.userGroups.at(kHarbour).acceptsMembers = !c.closed; });
    OpenCommunity(kHarbour);
    ASSERT_FALSE(detail->IsJoinedCommunityMySelf);
    auto script = std::make_shared<Script>();
    script->dialogResults = c.dialog;
    MarkLog();
    EXPECT_EQ(Join(script), c.joined);
    EXPECT_EQ(Mutations(), c.mutations);
    EXPECT_EQ(script->alerts.size(), c.alerts);
    EXPECT_EQ(script->dialogs, c.closed ? 0 : 1);  // a refusal opens no dialog
    EXPECT_EQ(script->notifications.size(), c.joined ? 1u : 0u);
    EXPECT_EQ(GroupOfMe(), c.joined ? std::optional<std::uint64_t>(kHarbour) : std::nullopt);
    if (c.joined) {
      EXPECT_EQ(script->waits, std::vector<int>{RankingDetailJoinFlow::DirectJoinWaitFrames});
      // The page is not reopened after the join, so these flags prove that the flow itself updates
      // the view model.
      EXPECT_TRUE(detail->CommunityData->IsJoined);
      EXPECT_TRUE(detail->IsJoinedCommunityMySelf);
    }
    if (c.alerts) {
      EXPECT_EQ(script->alerts[0].first, "Community");
      EXPECT_EQ(script->alerts[0].second, "This user group takes no new members.");
    }
  }
}

TEST_F(RankingDetailTest, LeaveAndJoinRefusedStopsWithEveryReasonBeforeAnyChange) {
  JoinInPeer(player.userId, kClub);
  server.EditState([&](ModelState& s) { s.social.userGroups.at(kHarbour).acceptsMembers = false; });
  OpenCommunity(kHarbour);
  // True although the page shows kHarbour and the player belongs to kClub: this flag means
  // membership in some community, whereas CommunityData->IsJoined concerns the one shown. It
  // selects the leave-and-join branch, where the dialog precedes the previews.
  ASSERT_TRUE(detail->IsJoinedCommunityMySelf);
  // Cancelled: nothing is asked.
  auto cancelled = std::make_shared<Script>();
  MarkLog();
  EXPECT_FALSE(Join(cancelled));
  EXPECT_TRUE(Mutations().empty());
  // Decided: both previews, then the reasons of both, and the player stays.
  auto refused = std::make_shared<Script>();
  refused->dialogResults = {kiv::Kiv::H("Decision")};
  MarkLog();
  EXPECT_FALSE(Join(refused));
  EXPECT_EQ(Mutations(), (std::vector<std::string>{"prepareLeavingUserGroup", "prepareJoiningUserGroup"}));
  // Only the join preview has a reason, so the combined alert holds that one text.
  ASSERT_EQ(refused->alerts.size(), 1u);
  EXPECT_EQ(refused->alerts[0].first, "Community");
  EXPECT_EQ(refused->alerts[0].second, "This user group takes no new members.");
  EXPECT_EQ(GroupOfMe(), kClub);
  EXPECT_TRUE(detail->IsJoinedCommunityMySelf);
  EXPECT_TRUE(refused->notifications.empty());
}

TEST_F(RankingDetailTest, LeaveThenJoinAndLeaveThenAFailedJoin) {
  struct Case {
    const char* name;
    bool joinFails;
  } cases[] = {{"joined", false}, {"join failed", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JoinInPeer(player.userId, kClub);
    // The first case moves the player, so the second starts with new services. `groups` is built
    // from `pageCommon` and has to follow it.
    pageCommon = std::make_shared<PageCommonInfoService>(settings);
    groups = std::make_shared<UserGroupInfoService>(rankings, pageCommon);
    MakeViewModel();
    OpenCommunity(kHarbour);
    ASSERT_TRUE(detail->IsJoinedCommunityMySelf);
    // kHarbour still accepts members, so both previews pass and the error strikes only the join
    // itself, after the leave has gone through.
    if (c.joinFails) server.FailNextWithError("joinUserGroup", "APP_USER_GROUP_CLOSED", "closed");
    auto script = std::make_shared<Script>();
    script->dialogResults = {kiv::Kiv::H("Decision")};
    MarkLog();
    EXPECT_EQ(Join(script), !c.joinFails);
    EXPECT_EQ(Mutations(), (std::vector<std::string>{"prepareLeavingUserGroup", "prepareJoiningUserGroup", "leaveUserGroup",
                                                     "joinUserGroup"}));
    EXPECT_TRUE(script->alerts.empty());
    EXPECT_EQ(script->notifications.size(), c.joinFails ? 0u : 1u);
    // A failed join does not undo the leave: the player ends in no community, and the flag must
    // say so. If it stayed true, the next tap would try to leave again instead of joining
    // directly.
    EXPECT_EQ(detail->IsJoinedCommunityMySelf, !c.joinFails);
    EXPECT_EQ(GroupOfMe(), c.joinFails ? std::nullopt : std::optional<std::uint64_t>(kHarbour));
    if (c.joinFails) {
      // The next tap joins directly: its preview comes first, before the dialog.
      auto next = std::make_shared<Script>();
      MarkLog();
      EXPECT_FALSE(Join(next));
      EXPECT_EQ(next->dialogs, 1);
      EXPECT_EQ(Mutations(), std::vector<std::string>{"prepareJoiningUserGroup"});  // then the dialog, cancelled
    }
  }
}

TEST(RankingDetailLinkTest, OnlyAbsoluteWebAddressesOpen) {
  struct Case {
    const char* url;
    bool opens;
  } cases[] = {
      {"https://example.com/club", true}, {"HTTP://example.com", true},  {"http://a", true},
      {"", false},                        {"example.com", false},        {"//example.com/x", false},
      {"javascript:alert(1)", false},     {"file:///etc/passwd", false}, {"https:///path", false},
      {"https://", false},                {"https://exa mple.com", false}, {"ftp://example.com", false},
      {"intent://x#Intent;end", false},   {"https://a\nb", false},
  };
  for (const auto& c : cases) EXPECT_EQ(UIRankingDetailMainViewModel::IsOpenableWebAddress(c.url), c.opens) << c.url;
}

}  // namespace
}  // namespace nerolu::test
