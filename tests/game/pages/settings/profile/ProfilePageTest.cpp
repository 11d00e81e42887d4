// The profile page as a scene on the local game server: the rows `me` fills and the
// server's features hide, the support id's toggle, the avatar change reaching the header
// and footer icon, the community join and leave with their notifications (only for a
// change the server accepted), and the offline twin.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/ui/dialog/UIDialogResult.h"
#include "game/pages/settings/profile/UISettingProfileTestMainViewModel.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "tests/game/pages/settings/profile/ProfilePageFixture.h"
#include "tests/peers/gameserver/SocialModel.h"

namespace nerolu::test {
namespace {

using kiv::UIDialogResult;
using kiv::test::gameserver::kFirstSeededId;

// Drives the profile page the way a player would and compares what it shows with what the server
// holds. A test that needs a dialog first puts a coroutine in `world` to play the dialog's part,
// then presses a row by its path and lets the page settle before checking. Results are read from
// the page's rows, from the server's state and call counts, and from the lists in `world` of
// opened dialogs, copies and notes. Those lists and counts add up over a test, so loops clear them
// or compare with an earlier count.
class ProfilePageTest : public ProfilePageFixture {};

TEST_F(ProfilePageTest, RowsComeFromMeAndTheServersFeaturesHideThem) {
  // The flags do not all work the same way: "community" and "beginners_guide" show their row when
  // listed, while "disable_invitation" hides one, so an empty list still shows the invitation
  // code.
  const struct {
    const char* name;
    std::vector<std::string> features;
    bool community;
    bool invitation;
    bool guide;
  } cases[] = {
      {"community on", {"community"}, true, true, false},
      {"nothing on", {}, false, true, false},
      {"invitations off, guide on", {"community", "disable_invitation", "beginners_guide"}, true, false, true},
  };
  OpenProfileStart(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to come before the page is reopened, because the expectations below are for a page
    // opened under this feature list.
    SetFeatures(c.features);
    const auto page = ReopenProfile();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Shown(*page, page->profileCommunityButton), c.community);
    EXPECT_EQ(Shown(*page, page->profileInvitationCodeButton), c.invitation);
    EXPECT_EQ(Shown(*page, page->beginnersGuideObject), c.guide);
    EXPECT_EQ(RowText(*page, page->profileNameButton), "Angler");
    // Checked in every case, also where the row is hidden: the features decide only whether the
    // row shows, and its text is filled regardless.
    EXPECT_EQ(RowText(*page, page->profileCommunityButton), "Unaffiliated");
    EXPECT_EQ(RowText(*page, page->profileInvitationCodeButton), "INV" + std::to_string(peer.player.userId));
    EXPECT_EQ(RowText(*page, page->profileSupportIdButton), "") << "the support id starts hidden";
    EXPECT_TRUE(Shown(*page, page->profileWebViewButton)) << "`me` names a web profile";
    EXPECT_EQ(header->DisplayMode, UIPageHeaderDisplayMode::Hide);
    EXPECT_EQ(footer->DisplayMode, UIPageFooterDisplayMode::ShowBackButton);
    // A navigation of a start without the page parameter opens no dialog.
    EXPECT_TRUE(world->opened.empty());
  }
}

TEST_F(ProfilePageTest, TheNameRowAndTheSettingButtonOpenTheirPagesAndBackReturns) {
  const struct {
    const char* button;
    const char* page;
  } cases[] = {{"Rows/Name", "SettingUserNameInput"}, {"Buttons/SettingButton", "Setting"}};
  OpenProfileStart(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    ASSERT_NE(ReopenProfile(), nullptr);
    ASSERT_TRUE(Press(c.button));
    EXPECT_EQ(SettledPage(), c.page);
    kiv::KivPage::HistoryBack();
    EXPECT_EQ(SettledPage(), "SettingProfile");
  }
}

TEST_F(ProfilePageTest, TheSupportIdShowsAndCopiesThenHidesThenShowsAgain) {
  const auto page = OpenProfile();
  ASSERT_NE(page, nullptr);
  const std::string id = "S" + std::to_string(peer.player.userId);
  // The taps act on one page and build on each other. `copied` is the whole list so far: one entry
  // after the first tap, still one after the hiding tap, two after the third.
  const struct {
    std::string shown;
    std::vector<std::string> copied;
  } taps[] = {
      {id, {id}},
      {"", {id}},
      {id, {id, id}},
  };
  for (const auto& tap : taps) {
    ASSERT_TRUE(Press("Rows/SupportId"));
    Settle();
    EXPECT_EQ(RowText(*page, page->profileSupportIdButton), tap.shown);
    EXPECT_EQ(world->copied, tap.copied);
    // Expects one "Copied" per copy made so far, so the hiding tap must add no note.
    EXPECT_EQ(world->notes, std::vector<std::string>(tap.copied.size(), "Copied"));
  }
}

TEST_F(ProfilePageTest, AChosenAvatarReachesTheServerThePageAndTheSharedPlayerIcon) {
  OpenProfileStart(true);
  // The cancelled pass has to run first: it expects the avatar to be still 1, and the second pass
  // leaves 3 on the server.
  for (const bool decide : {false, true}) {
    SCOPED_TRACE(decide ? "Decision" : "cancelled");
    const auto page = ReopenProfile();
    ASSERT_NE(page, nullptr);
    const auto dialog = avatarDialog;
    // A coroutine lambda's captures live in the closure, not in the coroutine's frame, so the
    // closure must outlive the running task. It is replaced only in the next pass, after this one
    // has settled.
    world->avatar = [dialog, decide](plat::CancellationToken token) -> plat::Task<std::int64_t> {
      if (!decide) co_return UIDialogResult::Cancel;
      // The dialog stores the pick through the page's delegate, then closes.
      plat::Task<> update = dialog->UpdateAvatarApiAction(3, token);
      // Finishing the update before returning Decision means the server already has avatar 3 when
      // the page handles the result.
      co_await update;
      co_return UIDialogResult::Decision;
    };
    const std::size_t updates = Calls("updateMyAvatar");
    // Reset by hand so that a true value further down can only come from this pass.
    playerIcon->IsUpdate = false;
    const auto iconBefore = playerIcon->UrlImageViewModel;
    ASSERT_TRUE(Press("Rows/Avatar"));
    Settle();
    EXPECT_EQ(world->opened, std::vector<std::string>{"avatar"});
    // The dialog was offered every avatar of the server, the player's own marked.
    EXPECT_EQ(avatarDialog->ProfileIconButtonGroupViewModel->ProfileIconButtonViewModelList.size(), 8u);
    // Holds in both passes: the mark is still 1 after the pick of 3 was stored.
    EXPECT_EQ(avatarDialog->SelectedAvatarId, 1);
    EXPECT_EQ(Calls("updateMyAvatar") - updates, decide ? 1u : 0u);
    const auto& shown = page->ViewModelOfPage()->ProfileIconButtonViewModel;
    EXPECT_EQ(shown->AvatarId, decide ? 3 : 1);
    // Compares the objects, not their contents: the button must be bound to the very view model
    // the page now holds.
    EXPECT_EQ(page->profileIconButton.Get(*page)->CurrentViewModel(), shown) << "the avatar button shows the new one";
    std::uint64_t stored = 0;
    peer.server.EditState([&](kiv::test::gameserver::ModelState& s) { stored = s.players[peer.player.userId].avatarId; });
    EXPECT_EQ(stored, decide ? 3u : 1u);
    if (decide) {
      ASSERT_NE(playerIcon->UrlImageViewModel, nullptr);
      EXPECT_EQ(playerIcon->UrlImageViewModel->ImageUrl, shown->UrlImageViewModel->ImageUrl);
      // Equal addresses alone would also pass if both were still the old picture, so the new id is
      // looked for as well.
      EXPECT_NE(shown->UrlImageViewModel->ImageUrl.find("avatars/3"), std::string::npos);
      EXPECT_TRUE(playerIcon->IsUpdate) << "the header and footer reload the picture";
    } else {
      EXPECT_EQ(playerIcon->UrlImageViewModel, iconBefore);
      EXPECT_FALSE(playerIcon->IsUpdate);
    }
    // The next pass expects exactly one "avatar" in this list.
    world->opened.clear();
  }
}

TEST_F(ProfilePageTest, JoinAndLeaveNotifyOnlyWhatTheServerAccepted) {
  peer.server.EditState([](kiv::test::gameserver::ModelState& s) {
    s.social.userGroups[kFirstSeededId + 2].acceptsMembers = false;  // refuses at the join itself
  });
  const std::string deepSea = std::to_string(kFirstSeededId);
  // The accepted join comes last, since a joined player's next tap opens the leave dialog instead.
  // `joins` is the number of calls sent: a cancelled and a refused join both end with group 0 and
  // no note, and only the count (0 against 1) tells them apart.
  const struct {
    const char* name;
    ProfileWorld::Dialog dialog;
    std::size_t joins;
    std::uint64_t group;
    const char* row;
    std::vector<std::string> notes;
  } joins[] = {
      {"cancelled", PickAndClose(deepSea, UIDialogResult::Cancel), 0, 0, "Unaffiliated", {}},
      {"closed without a pick", PickAndClose("", UIDialogResult::Decision), 0, 0, "Unaffiliated", {}},
      {"refused by the server", PickAndClose(std::to_string(kFirstSeededId + 2), UIDialogResult::Decision), 1, 0,
       "Unaffiliated", {}},
      {"accepted", PickAndClose(deepSea, UIDialogResult::Decision), 1, kFirstSeededId, "Deep Sea Club",
       {"You joined the community"}},
  };
  const auto page = OpenProfile();
  ASSERT_NE(page, nullptr);
  for (const auto& c : joins) {
    SCOPED_TRACE(c.name);
    world->notes.clear();
    world->opened.clear();
    world->join = c.dialog;
    const std::size_t before = Calls("joinUserGroup");
    ASSERT_TRUE(Press("Rows/Community"));
    Settle();
    EXPECT_EQ(world->opened, std::vector<std::string>{"join"});
    // The dialog offered the server's groups, in its order.
    ASSERT_EQ(joinDialog->CommunityContentViewModelList.size(), 3u);
    EXPECT_EQ(joinDialog->CommunityContentViewModelList[0]->CommunityName, "Deep Sea Club");
    EXPECT_EQ(joinDialog->CommunityContentViewModelList[0]->CommunityId, deepSea);
    EXPECT_EQ(Calls("joinUserGroup") - before, c.joins);
    EXPECT_EQ(ServerGroup(), c.group);
    EXPECT_EQ(RowText(*page, page->profileCommunityButton), c.row);
    EXPECT_EQ(world->notes, c.notes);
  }
  ASSERT_TRUE(page->ViewModelOfPage()->IsJoinedCommunity);
  // No tap has opened the leave dialog yet, so its name and id must already be filled in once the
  // join is done.
  EXPECT_EQ(leaveDialog->CommunityNameButtonViewModel->ContentText, "Deep Sea Club");
  EXPECT_EQ(leaveDialog->CommunityIdButtonViewModel->ContentText, deepSea);

  // Joined, the next tap offers the leave; a cancel changes nothing, a decision leaves.
  const auto leaveDialogModel = leaveDialog;
  // Builds a dialog that asks for the leave preview first and gives `result` only if the preview
  // allows leaving; otherwise it cancels. The "left" case therefore also fails when the preview
  // says no. Both captures are copies because the returned closure outlives this call.
  const auto leaveWith = [leaveDialogModel](std::int64_t result) -> ProfileWorld::Dialog {
    return [leaveDialogModel, result](plat::CancellationToken token) -> plat::Task<std::int64_t> {
      plat::Task<> preview = leaveDialogModel->PrepareLeavingUserGroupApiAction(token);
      co_await preview;
      co_return leaveDialogModel->IsLeaveable ? result : UIDialogResult::Cancel;
    };
  };
  // The cancel goes first, while the player is still a member; after the real leave a tap would
  // offer the join again.
  const struct {
    const char* name;
    std::int64_t result;
    std::uint64_t group;
    const char* row;
    std::vector<std::string> notes;
  } leaves[] = {
      {"leave cancelled", UIDialogResult::Cancel, kFirstSeededId, "Deep Sea Club", {}},
      {"left", UIDialogResult::Decision, 0, "Unaffiliated", {"You left the community"}},
  };
  for (const auto& c : leaves) {
    SCOPED_TRACE(c.name);
    world->notes.clear();
    world->opened.clear();
    world->leave = leaveWith(c.result);
    ASSERT_TRUE(Press("Rows/Community"));
    Settle();
    EXPECT_EQ(world->opened, std::vector<std::string>{"leave"});
    EXPECT_EQ(ServerGroup(), c.group);
    EXPECT_EQ(RowText(*page, page->profileCommunityButton), c.row);
    EXPECT_EQ(world->notes, c.notes);
  }
  EXPECT_FALSE(page->ViewModelOfPage()->IsJoinedCommunity);
}

TEST_F(ProfilePageTest, ALeaveTheServerRefusesChangesNothingAndTellsNothing) {
  const auto page = OpenProfile();
  ASSERT_NE(page, nullptr);
  // The page believes the player joined; the server has them in no group.
  page->ViewModelOfPage()->IsJoinedCommunity = true;
  // Answers at once without a preview, so the page goes on to send the leave and the refusal comes
  // from that call.
  world->leave = ProfileWorld::Answer(UIDialogResult::Decision);
  ASSERT_TRUE(Press("Rows/Community"));
  Settle();
  EXPECT_EQ(world->opened, std::vector<std::string>{"leave"});
  EXPECT_EQ(Calls("leaveUserGroup"), 1u);
  EXPECT_TRUE(world->notes.empty());
  // The flag set by hand above survives, which shows that a refused leave does not clear it.
  EXPECT_TRUE(page->ViewModelOfPage()->IsJoinedCommunity);
}

TEST_F(ProfilePageTest, OfflineTheTwinSendsNothingAndAnswersThePreviewItself) {
  OpenProfileStart(false);
  std::vector<std::size_t> before;
  // (`me` is not among them: the shared header's page-common query selects it too.)
  const char* fields[] = {"avatars", "userGroups", "prepareJoiningUserGroup", "joinUserGroup"};
  // Counted after the start page is up but before the profile opens, so queries the profile sends
  // while loading would show up too.
  for (const char* field : fields) before.push_back(Calls(field));
  const auto page = ShowProfile();
  ASSERT_NE(page, nullptr);
  // The cast succeeds only if the offline start gave the page the twin as its view model.
  EXPECT_NE(std::dynamic_pointer_cast<UISettingProfileTestMainViewModel>(page->ViewModelOfPage()), nullptr);
  world->join = PickAndClose(std::to_string(kFirstSeededId), UIDialogResult::Decision);
  ASSERT_TRUE(Press("Rows/Community"));
  Settle();
  // This text and the joinable flag come from the twin, as the unchanged `prepareJoiningUserGroup`
  // count below confirms.
  EXPECT_EQ(joinDialog->ErrorMessage, "TestErrorMessage");
  EXPECT_TRUE(joinDialog->IsJoinable);
  EXPECT_TRUE(world->notes.empty()) << "nothing was joined";
  EXPECT_EQ(RowText(*page, page->profileNameButton), "");
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(Calls(fields[i]), before[i]) << fields[i];
}

}  // namespace
}  // namespace nerolu::test
