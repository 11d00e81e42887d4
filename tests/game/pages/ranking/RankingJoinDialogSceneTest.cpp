// Joining a community from the ranking pages as a player does it: through the client's own
// community join dialog and alert, tapped, against the local game server, whose request log
// proves the order and count of the calls. The ranking page's join from the list of
// communities (cancelled at the list, cancelled at the confirm stage, refused, accepted);
// the community detail's direct join (refused before any dialog, cancelled, accepted, then
// one reload of the ranking on return) and its leave-and-join (cancelled, refused by both
// previews at once with one alert of both reasons, accepted).

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "game/pages/ranking/UIRanking.h"
#include "game/pages/ranking/UIRankingDetailPageParameter.h"
#include "game/pages/ranking/detail/RankingDetailJoinFlow.h"
#include "game/pages/ranking/detail/RankingDetailPageActions.h"
#include "game/pages/ranking/detail/UIRankingDetail.h"
#include "game/pages/ranking/detail/UIRankingDetailMainViewModel.h"
#include "game/ui/controls/text/UIText.h"
#include "tests/game/pages/ranking/RankingSceneFixture.h"

namespace nerolu::test {
namespace {

using AskedFields = std::vector<std::string>;

/// The fields asked, with the run of loads that go out together after `from` sorted, since
/// only their set is fixed.
AskedFields WithParallelTail(AskedFields asked, std::size_t from) {
  if (from < asked.size()) std::sort(asked.begin() + static_cast<std::ptrdiff_t>(from), asked.end());
  return asked;
}

class RankingJoinSceneTest : public RankingSceneFixture {
 protected:
  RankingJoinSceneTest() { clientDialogs = true; }

  static std::string TextOf(const std::shared_ptr<UIText>& text) { return text ? text->GetText() : std::string("<none>"); }

  /// Presses the ranking page's join button and runs frames until the list dialog shows.
  void OpenJoinList(const UIRanking& page) {
    ASSERT_TRUE(PressLinked(page, page.communityConfirmButton));
    ASSERT_TRUE(RunUntilShown(kJoinKey));
    ASSERT_EQ(JoinStage(), "list");
  }
  /// Taps an entry and runs frames until its preview has come back.
  void PickEntry(std::size_t index) {
    const std::size_t before = CountSinceMark("prepareJoiningUserGroup");
    ASSERT_TRUE(TapJoinEntry(index));
    ASSERT_TRUE(engine.RunUntil([&] { return CountSinceMark("prepareJoiningUserGroup") > before; }, 600));
    // The server logs the request when it comes; its reply is back once the dialog takes
    // the join or an alert tells why not (a fixed count of frames does not wait for it).
    ASSERT_TRUE(engine.RunUntil([&] { return IsInteractable(kJoinKey, "Buttons/Join") || IsShown(kAlertKey); }, 600))
        << "the preview did not come back";
    engine.StepFrames(3);
  }
  /// Taps a stage button and runs frames until the dialog shows `stage`.
  void StageTap(const std::string& button, const std::string& stage) {
    ASSERT_TRUE(Tap(kJoinKey, button)) << button;
    ASSERT_TRUE(engine.RunUntil([&] { return JoinStage() == stage; }, 60)) << "still " << JoinStage();
  }
  /// Presses the detail's join button.
  static void PressJoin(const UIRankingDetail& detail) { ASSERT_TRUE(PressLinked(detail, detail.joinButton)); }
};

// --- the ranking page's join from the list ---------------------------------------------------------

TEST_F(RankingJoinSceneTest, TheRankingPageJoinsTheCommunityPickedInTheListDialog) {
  CloseGroup(kReef);
  const auto page = OpenRanking();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->CurrentRankingMode(), UIRanking::RankingMode::CommunityRanking);
  ASSERT_EQ(TextOf(page->myCommunityNameText.Get(*page)), "Unaffiliated");

  {
    SCOPED_TRACE("cancelled at the list");
    MarkLog();
    OpenJoinList(*page);
    EXPECT_FALSE(IsInteractable(kJoinKey, "Buttons/Join")) << "nothing is picked yet";
    EXPECT_TRUE(Tap(kJoinKey, "Buttons/Cancel"));
    EXPECT_TRUE(RunUntilClosed(kJoinKey));
    engine.StepFrames(10);
    EXPECT_EQ(Asked(), (AskedFields{"userGroups"}));
  }
  {
    SCOPED_TRACE("cancelled at the confirm stage");
    MarkLog();
    OpenJoinList(*page);
    PickEntry(1);
    ASSERT_TRUE(IsInteractable(kJoinKey, "Buttons/Join"));
    StageTap("Buttons/Join", "confirm");
    EXPECT_EQ(LabelText(kJoinKey, "ConfirmArea/CommunityName/Label"), "Harbour Anglers");
    StageTap("Buttons/Cancel", "list");
    EXPECT_TRUE(Tap(kJoinKey, "Buttons/Cancel"));
    EXPECT_TRUE(RunUntilClosed(kJoinKey));
    engine.StepFrames(10);
    EXPECT_EQ(Asked(), (AskedFields{"userGroups", "prepareJoiningUserGroup"}));
  }
  {
    SCOPED_TRACE("refused");
    MarkLog();
    OpenJoinList(*page);
    PickEntry(2);
    const auto [title, text] = ReadAndCloseAlert();
    EXPECT_EQ(title, "Community");
    EXPECT_EQ(text, "This user group takes no new members.");
    EXPECT_FALSE(IsInteractable(kJoinKey, "Buttons/Join"));
    EXPECT_TRUE(IsShown(kJoinKey)) << "a refusal keeps the list open";
    EXPECT_TRUE(Tap(kJoinKey, "Buttons/Cancel"));
    EXPECT_TRUE(RunUntilClosed(kJoinKey));
    engine.StepFrames(10);
    EXPECT_EQ(Asked(), (AskedFields{"userGroups", "prepareJoiningUserGroup"}));
  }
  EXPECT_FALSE(PlayerGroup().has_value()) << "nothing joined yet";

  SCOPED_TRACE("accepted");
  MarkLog();
  OpenJoinList(*page);
  PickEntry(1);
  StageTap("Buttons/Join", "confirm");
  EXPECT_TRUE(Tap(kJoinKey, "Buttons/Join"));
  ASSERT_TRUE(RunUntilClosed(kJoinKey));
  ASSERT_TRUE(engine.RunUntil([&] { return TextOf(page->myCommunityNameText.Get(*page)) == "Harbour Anglers"; }, 900));
  EXPECT_EQ(ShownNotification(), "You joined the community");
  engine.StepFrames(20);
  EXPECT_EQ(PlayerGroup(), kHarbour);
  // The join, then the own community and the three lists again, together.
  EXPECT_EQ(WithParallelTail(Asked(), 3),
            WithParallelTail({"userGroups", "prepareJoiningUserGroup", "joinUserGroup", "balance",
                              "currentUserGroupRankingResults", "currentUserGroupRankingGlobalResults",
                              "currentRankingSeasonResults"},
                             3));
  EXPECT_EQ(page->CurrentRankingMode(), UIRanking::RankingMode::CommunityRanking);
}

// --- the community detail's direct join --------------------------------------------------------------

TEST_F(RankingJoinSceneTest, TheDetailJoinsDirectlyAfterItsPreviewAndTheRankingReloadsOnceOnReturn) {
  CloseGroup(kReef);
  const auto page = OpenRanking();
  ASSERT_NE(page, nullptr);
  {
    SCOPED_TRACE("refused before any dialog");
    auto detail = OpenCommunityDetail(*page, kReef);
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(ShownInScene(*detail, detail->joinButton));
    MarkLog();
    PressJoin(*detail);
    const auto [title, text] = ReadAndCloseAlert();
    EXPECT_EQ(title, "Community");
    EXPECT_EQ(text, "This user group takes no new members.");
    engine.StepFrames(20);
    EXPECT_EQ(Dialog(kJoinKey), nullptr) << "the join dialog was never opened";
    EXPECT_EQ(Asked(), (AskedFields{"prepareJoiningUserGroup"}));
    EXPECT_TRUE(ShownInScene(*detail, detail->joinButton));
    Back("Ranking");
  }

  auto detail = OpenCommunityDetail(*page, kHarbour);
  ASSERT_NE(detail, nullptr);
  {
    SCOPED_TRACE("cancelled");
    MarkLog();
    PressJoin(*detail);
    ASSERT_TRUE(RunUntilShown(kJoinKey));
    EXPECT_EQ(JoinStage(), "confirm") << "the community is chosen: no list, no caution";
    EXPECT_EQ(LabelText(kJoinKey, "ConfirmArea/CommunityName/Label"), "Harbour Anglers");
    EXPECT_TRUE(Tap(kJoinKey, "Buttons/Cancel"));
    EXPECT_TRUE(RunUntilClosed(kJoinKey));
    engine.StepFrames(20);
    EXPECT_EQ(Asked(), (AskedFields{"prepareJoiningUserGroup"}));
    EXPECT_TRUE(ShownInScene(*detail, detail->joinButton));
  }

  SCOPED_TRACE("accepted");
  MarkLog();
  PressJoin(*detail);
  ASSERT_TRUE(RunUntilShown(kJoinKey));
  EXPECT_TRUE(Tap(kJoinKey, "Buttons/Join"));
  ASSERT_TRUE(RunUntilClosed(kJoinKey));
  ASSERT_TRUE(engine.RunUntil([&] { return !ShownInScene(*detail, detail->joinButton); }, 900)) << "the join button stays";
  EXPECT_EQ(ShownNotification(), "You joined the community");
  EXPECT_EQ(PlayerGroup(), kHarbour);
  const auto asked = Asked();
  ASSERT_GE(asked.size(), 2u);
  EXPECT_EQ(AskedFields(asked.begin(), asked.begin() + 2), (AskedFields{"prepareJoiningUserGroup", "joinUserGroup"}));
  EXPECT_EQ(CountSinceMark("joinUserGroup"), 1u);
  EXPECT_EQ(CountSinceMark("leaveUserGroup"), 0u);

  MarkLog();
  Back("Ranking");
  engine.StepFrames(30);
  EXPECT_EQ(CountSinceMark("currentUserGroupRankingResults"), 1u) << "one reload on return";
  EXPECT_EQ(CountSinceMark("currentRankingSeasonResults"), 1u);
  EXPECT_EQ(TextOf(page->myCommunityNameText.Get(*page)), "Harbour Anglers");
}

// --- the community detail's leave and join ------------------------------------------------------------

// A join preview answered as the server answers it once the player has left (the slot the
// detail's own tests use): the server judges a preview by where the player is now, so the
// leave-and-join cannot pass its previews there before the leave.
class SceneJoinPreviewAfterLeave final : public UIRankingDetailMainViewModel {
 public:
  plat::Task<bool> OnPrepareJoiningUserGroupApiAsync(std::string, plat::CancellationToken) override {
    CommunityJoinDialogViewModel->IsJoinable = true;
    CommunityJoinDialogViewModel->ErrorMessage.clear();
    co_return true;
  }
};

TEST_F(RankingJoinSceneTest, TheDetailLeavesAndJoinsOnlyOnceBothPreviewsAllowIt) {
  PutPlayerInGroup(kClub);
  const auto page = OpenRanking();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(TextOf(page->myCommunityNameText.Get(*page)), "Deep Sea Club");
  auto detail = OpenCommunityDetail(*page, kHarbour);
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(ShownInScene(*detail, detail->joinButton));
  {
    SCOPED_TRACE("cancelled");
    MarkLog();
    PressJoin(*detail);
    ASSERT_TRUE(RunUntilShown(kJoinKey));
    EXPECT_EQ(JoinStage(), "confirm+caution");
    EXPECT_EQ(LabelText(kJoinKey, "ConfirmArea/CommunityName/Label"), "Harbour Anglers");
    EXPECT_TRUE(Tap(kJoinKey, "Buttons/Cancel"));
    EXPECT_TRUE(RunUntilClosed(kJoinKey));
    engine.StepFrames(20);
    EXPECT_TRUE(Asked().empty()) << "a cancel asks nothing";
  }
  {
    // Meanwhile the player left on another device, and the community stopped taking members:
    // both previews refuse, and one alert gives both reasons before anything changes.
    SCOPED_TRACE("refused by both previews");
    PutPlayerInGroup(std::nullopt);
    CloseGroup(kHarbour);
    MarkLog();
    PressJoin(*detail);
    ASSERT_TRUE(RunUntilShown(kJoinKey));
    EXPECT_TRUE(Tap(kJoinKey, "Buttons/Join"));
    const auto [title, text] = ReadAndCloseAlert();
    EXPECT_EQ(title, "Leave the community");
    EXPECT_EQ(text, "You are in no user group.\nThis user group takes no new members.");
    engine.StepFrames(20);
    EXPECT_EQ(Asked(), (AskedFields{"prepareLeavingUserGroup", "prepareJoiningUserGroup"}));
    EXPECT_FALSE(PlayerGroup().has_value());
    EXPECT_TRUE(ShownInScene(*detail, detail->joinButton));
  }
  Back("Ranking");

  // Accepted: the flow with the game's own dialogs, tapped, and the join preview as after the
  // leave; the leave goes before the join, each once.
  SCOPED_TRACE("accepted");
  PutPlayerInGroup(kClub);
  peer.server.EditState([](kiv::test::gameserver::ModelState& s) { s.social.userGroups.at(kHarbour).acceptsMembers = true; });
  auto viewModel = std::make_shared<SceneJoinPreviewAfterLeave>();
  viewModel->Inject(*rootScope->container());
  auto parameter = std::make_shared<UIRankingDetailPageParameter>();
  parameter->DisplayMode = RankingDetailDisplayMode::Community;
  parameter->CommunityId = kHarbour;
  parameter->RankingId = RankingId("-1");
  auto load = viewModel->LoadAsync("Ranking", std::any(parameter), {});
  engine.RunUntilComplete(load);
  auto mine = viewModel->OnGetMyCommunityInfoAsync({});
  engine.RunUntilComplete(mine);
  ASSERT_TRUE(viewModel->IsJoinedCommunityMySelf);
  MarkLog();
  auto flow = RankingDetailJoinFlow::RunAsync(viewModel, RankingDetailPageActions::Game(), {});
  ASSERT_TRUE(RunUntilShown(kJoinKey));
  EXPECT_EQ(JoinStage(), "confirm+caution");
  EXPECT_TRUE(Tap(kJoinKey, "Buttons/Join"));
  EXPECT_TRUE(engine.RunUntilComplete(flow));
  EXPECT_EQ(Asked(), (AskedFields{"prepareLeavingUserGroup", "leaveUserGroup", "joinUserGroup"}));
  EXPECT_EQ(PlayerGroup(), kHarbour);
  EXPECT_TRUE(viewModel->IsJoinedCommunityMySelf);
  EXPECT_EQ(ShownNotification(), "You joined the community");
}

}  // namespace
}  // namespace nerolu::test
