// The avatar select dialog through the UI facade, on the repository's template, filled as
// the profile page fills it: the avatars the local game server serves, the player's
// current one, and the update delegate bound to the server's updateMyAvatar. The current
// avatar starts checked with confirm off; a press moves the check and enables confirm;
// confirming stores that avatar once on the server and closes with "Decision"; cancel
// sends nothing; a failing update leaves the dialog open for a retry.

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/lifetime/LifeTime.h"
#include "framework/ui/dialog/UIDialogResult.h"
#include "game/domain/common/DomainCall.h"
#include "game/protocol/AccountOperations.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/dialog/avatar/UIAvatarSelectDialog.h"
#include "game/ui/dialog/avatar/UIAvatarSelectDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/avatar/UIAvatarParts.h"
#include "platform/async/Task.h"
#include "tests/game/ui/dialog/DialogTestSupport.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu::test {
namespace {

// Runs the dialog from filling to result against a local server peer. Each test fills the view
// model first, because the dialog is built from what the model holds when it opens, then taps
// named buttons and runs the opening task to its end to read the result. The outcome is checked
// from several sides: the ids given to the update delegate, the requests the server counted, the
// avatar it stored, and the exceptions caught by the unobserved-exception hook. Where a test loops
// over cases, each opening is closed and run out before the next fill.
constexpr const char* kAvatarKey = "AvatarSelect";
constexpr const char* kConfirm = "Buttons/Decision";

class AvatarSelectDialogTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    StartPeers();
    // One picture per avatar id, each with its own dimensions: id 1 gets 5 by 5 and id 8 gets 12
    // by 12.
    for (int id = 1; id <= 8; ++id) peers->web.ServeFile("avatars/" + std::to_string(id) + ".png", PeerPng(4 + id, 4 + id), "image/png");
    // Set after the base set-up, so this handler is the one in force during the test. It captures
    // the fixture, so it must be taken out again before the fixture goes; TearDown does that
    // before the base tears down.
    previousHook = plat::SetUnobservedExceptionHandler([this](std::exception_ptr e) { avatarFailures.push_back(e); });
  }
  void TearDown() override {
    plat::SetUnobservedExceptionHandler(previousHook);
    DialogFixture::TearDown();
  }

  /// What the profile page does before it opens the dialog: the server's avatars into the
  /// grid, the current avatar, the update delegate over updateMyAvatar (a refusal fails it).
  void FillAsThePageDoes(std::int32_t currentAvatarId) {
    auto query = std::make_shared<GetAvatarsGraphQLApi>();
    query->SetSize(EAvatarImageSize::W256);
    auto reading = RunOperation(query, "GetAvatarsGraphQLApi", {});
    const auto reply = RunToEnd(reading);
    // A failed ASSERT leaves only this helper, not the test that called it, and it needs the
    // helper to return void.
    ASSERT_TRUE(reply && reply->avatars);
    const auto model = Model<UIAvatarSelectDialogViewModel>();
    auto& list = model->ProfileIconButtonGroupViewModel->ProfileIconButtonViewModelList;
    // The tests that loop fill again for each case; without the clear, entries of an earlier case
    // would stay in a reused model and the grid would hold 16 icons where 8 are expected.
    list.clear();
    for (const auto& avatar : *reply->avatars) {
      auto entry = std::make_shared<UIProfileIconButtonViewModel>();
      entry->AvatarId = avatar->id;
      entry->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>(
          avatar->imageUrl.value_or(""), std::make_shared<kiv::LifeTimeHandle>(kiv::LifeTime::Page));
      list.push_back(entry);
    }
    model->SelectedAvatarId = currentAvatarId;
    model->UpdateAvatarApiAction = [this](std::int32_t avatarId, plat::CancellationToken token) -> plat::Task<> {
      // Noted before the request goes out, so a try that fails is counted as well.
      sent.push_back(avatarId);
      auto update = std::make_shared<UpdateMyAvatarGraphQLApi>();
      update->SetAvatarId(avatarId);
      auto storing = RunOperation(update, "UpdateMyAvatarGraphQLApi", token);
      const auto result = co_await storing;
      // An answer without the update, or one saying nothing was updated, becomes an exception,
      // which is how the dialog learns that the decision failed.
      if (!result->updateMyAvatar || !result->updateMyAvatar->updated)
        throw std::runtime_error("the server refused avatar " + std::to_string(avatarId));
    };
    // Drops a refresh bound by an earlier case, whose lambda refers to locals of a loop pass that
    // is over.
    model->UpdateProfileIconButtonViewModelAsyncFunc = nullptr;
  }

  /// The avatar the server holds for the player.
  [[nodiscard]] std::uint64_t ServerAvatar() const {
    std::uint64_t id = 0;
    // The id is copied out inside the callback, so no reference to the server's state is kept. An
    // unknown player throws from at() instead of reading as avatar 0.
    peers->server.ReadState([&](const kiv::test::gameserver::ModelState& state) { id = state.players.at(peers->player.userId).avatarId; });
    return id;
  }
  /// The grid's icons, in grid order.
  [[nodiscard]] std::vector<std::shared_ptr<UIProfileIconButton>> Icons() const {
    const auto dialog = DialogAs<UIAvatarSelectDialog>(kAvatarKey);
    const auto grid = dialog ? dialog->profileIconButtonGroup.Get(*dialog) : nullptr;
    // With no dialog or no grid the list is empty, so a size check fails plainly instead of
    // dereferencing null.
    return grid ? grid->ProfileIconButtonGroup : std::vector<std::shared_ptr<UIProfileIconButton>>{};
  }
  /// The ids whose icon is selected and the ids whose check mark shows.
  [[nodiscard]] std::vector<std::int32_t> Selected() const { return DialogAs<UIAvatarSelectDialog>(kAvatarKey)->SelectedAvatarIds(); }
  // Reads the check mark objects themselves, while Selected() asks the dialog; comparing both
  // catches a mark that no longer follows the selection.
  [[nodiscard]] std::vector<std::int32_t> Checked() const {
    std::vector<std::int32_t> ids;
    for (const auto& icon : Icons())
      if (icon->transform().Find("Check")->gameObject().activeSelf()) ids.push_back(icon->CurrentViewModel()->AvatarId);
    return ids;
  }
  /// Presses the icon of `avatarId` as a player's tap; true when it took the press.
  bool TapAvatar(std::int32_t avatarId) {
    for (const auto& icon : Icons())
      if (icon->CurrentViewModel()->AvatarId == avatarId) return icon->Button()->Press();
    ADD_FAILURE() << "no icon of avatar " << avatarId;
    return false;
  }

  // Every id the update delegate was called with, in call order; it can hold more entries than the
  // server stored.
  std::vector<std::int32_t> sent;
  std::vector<std::exception_ptr> avatarFailures;
  plat::UnobservedExceptionHandler previousHook;
};

TEST_F(AvatarSelectDialogTest, TheCurrentAvatarStartsCheckedAndConfirmWaitsForAPress) {
  struct Case {
    std::int32_t current;
    std::vector<std::int32_t> checked;
  };
  // The server offers ids 1 to 8, so 42 matches no icon and the expected list is empty.
  const Case cases[] = {{3, {3}}, {1, {1}}, {8, {8}}, {42, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    FillAsThePageDoes(c.current);
    auto opening = OpenShown(&UIUtil::OpenAvatarSelectDialogAsync, kAvatarKey);
    ASSERT_EQ(Icons().size(), 8u) << "one icon per avatar the server serves";
    EXPECT_EQ(Icons().front()->CurrentViewModel()->AvatarId, 1) << "in the server's order";
    EXPECT_EQ(Selected(), c.checked);
    EXPECT_EQ(Checked(), c.checked);
    EXPECT_FALSE(IsInteractable(kAvatarKey, kConfirm)) << "an avatar that is not offered checks nothing either";
    EXPECT_FALSE(Tap(kAvatarKey, kConfirm));
    EXPECT_TRUE(Tap(kAvatarKey, "Buttons/Cancel"));
    EXPECT_EQ(RunToEnd(opening), kiv::UIDialogResult::Cancel);
  }
  EXPECT_TRUE(sent.empty()) << "cancel sends nothing";
  EXPECT_EQ(peers->Count("updateMyAvatar"), 0u);
  // The current ids 3, 8 and 42 were only written to the view model; the server's own value for
  // the player stays 1.
  EXPECT_EQ(ServerAvatar(), 1u);
}

TEST_F(AvatarSelectDialogTest, ConfirmingStoresThePressedAvatarOnceThenCloses) {
  struct Case {
    std::int32_t current;
    std::vector<std::int32_t> presses;
    bool refresh;
  };
  // The last press wins; pressing the current avatar's icon sends it again.
  const Case cases[] = {{3, {5}, true}, {3, {3}, false}, {2, {7, 4}, true}, {4, {6, 6}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.presses.back());
    FillAsThePageDoes(c.current);
    std::vector<std::string> order;
    const auto model = Model<UIAvatarSelectDialogViewModel>();
    // The server's count runs on across the cases, so each case measures from here: the second one
    // ends at a total of 2, less 1, which is one request.
    const auto requests = peers->Count("updateMyAvatar");
    if (c.refresh) {
      model->UpdateProfileIconButtonViewModelAsyncFunc = [&, requests](plat::CancellationToken) -> plat::Task<> {
        // The text carries the number of updates counted when the refresh runs; one started too
        // early would read "refresh after 0 update".
        order.push_back("refresh after " + std::to_string(peers->Count("updateMyAvatar") - requests) + " update");
        co_return;
      };
    }
    sent.clear();
    auto opening = OpenShown(&UIUtil::OpenAvatarSelectDialogAsync, kAvatarKey);
    // Pressing 7 then 4 leaves only 4, and pressing 6 twice keeps 6, so a repeated press does not
    // switch the choice off.
    for (const std::int32_t id : c.presses) EXPECT_TRUE(TapAvatar(id));
    EXPECT_EQ(Selected(), std::vector<std::int32_t>{c.presses.back()});
    EXPECT_EQ(Checked(), std::vector<std::int32_t>{c.presses.back()}) << "the check mark moved";
    EXPECT_TRUE(IsInteractable(kAvatarKey, kConfirm));
    EXPECT_TRUE(Tap(kAvatarKey, kConfirm));
    EXPECT_EQ(RunToEnd(opening), kiv::UIDialogResult::Decision);
    // One entry even after two presses: choosing an icon sends nothing, only confirming does.
    EXPECT_EQ(sent, std::vector<std::int32_t>{c.presses.back()});
    EXPECT_EQ(peers->Count("updateMyAvatar") - requests, 1u);
    EXPECT_EQ(ServerAvatar(), static_cast<std::uint64_t>(c.presses.back()));
    EXPECT_EQ(order, c.refresh ? std::vector<std::string>{"refresh after 1 update"} : std::vector<std::string>{})
        << "the refresh is started after the server stored the avatar; without one the dialog still closes";
  }
  EXPECT_TRUE(avatarFailures.empty());
}

TEST_F(AvatarSelectDialogTest, AFailingUpdateLeavesTheDialogOpenAndASecondConfirmRetries) {
  FillAsThePageDoes(2);
  bool refreshed = false;
  Model<UIAvatarSelectDialogViewModel>()->UpdateProfileIconButtonViewModelAsyncFunc =
      [&](plat::CancellationToken) -> plat::Task<> {
    refreshed = true;
    co_return;
  };
  // Only the next update fails, so the second confirm below reaches a working server.
  peers->server.FailNextWithError("updateMyAvatar", "INTERNAL_SERVER_ERROR", "the profile store is down");
  auto opening = OpenShown(&UIUtil::OpenAvatarSelectDialogAsync, kAvatarKey);
  EXPECT_TRUE(TapAvatar(6));
  EXPECT_TRUE(Tap(kAvatarKey, kConfirm));
  ASSERT_TRUE(RunUntil([&] { return !IsInteractable(kAvatarKey, kConfirm) || !avatarFailures.empty(); }));
  EXPECT_FALSE(Tap(kAvatarKey, kConfirm)) << "a second press while the update runs is not taken";
  ASSERT_TRUE(RunUntil([&] { return !avatarFailures.empty(); }));
  // Gives a wrong close or a late refresh a chance to show before the state is read.
  Frames(2);
  EXPECT_EQ(peers->Count("updateMyAvatar"), 1u);
  EXPECT_TRUE(IsShown(kAvatarKey)) << "still open, still Selecting";
  EXPECT_FALSE(opening.IsCompleted());
  EXPECT_FALSE(refreshed) << "no refresh after a failed update";
  // The 2 given to the fill is only the view model's current avatar; the server held 1 from the
  // start.
  EXPECT_EQ(ServerAvatar(), 1u) << "the server kept the player's avatar";
  EXPECT_EQ(Selected(), std::vector<std::int32_t>{6}) << "the choice is kept";
  EXPECT_TRUE(IsInteractable(kAvatarKey, kConfirm)) << "confirm comes back";

  EXPECT_TRUE(Tap(kAvatarKey, kConfirm));
  EXPECT_EQ(RunToEnd(opening), kiv::UIDialogResult::Decision);
  // Both tries carry the same id, since the choice outlived the failure and no icon was pressed
  // again.
  EXPECT_EQ(sent, (std::vector<std::int32_t>{6, 6}));
  EXPECT_EQ(ServerAvatar(), 6u);
  EXPECT_TRUE(refreshed);
  // Still the one failure of the first try; the retry added none.
  EXPECT_EQ(avatarFailures.size(), 1u);
}

TEST_F(AvatarSelectDialogTest, AnUnboundDelegateFailsTheDecisionAndKeepsTheDialogOpen) {
  FillAsThePageDoes(2);
  // Must come after the fill, which binds the delegate.
  Model<UIAvatarSelectDialogViewModel>()->UpdateAvatarApiAction = nullptr;
  auto opening = OpenShown(&UIUtil::OpenAvatarSelectDialogAsync, kAvatarKey);
  EXPECT_TRUE(TapAvatar(5));
  EXPECT_TRUE(Tap(kAvatarKey, kConfirm));
  // The failure arrives at the hook, not through the opening task, which stays pending until
  // cancel ends it normally.
  ASSERT_TRUE(RunUntil([&] { return !avatarFailures.empty(); }));
  EXPECT_TRUE(IsShown(kAvatarKey));
  EXPECT_TRUE(Tap(kAvatarKey, "Buttons/Cancel"));
  EXPECT_EQ(RunToEnd(opening), kiv::UIDialogResult::Cancel);
  EXPECT_EQ(peers->Count("updateMyAvatar"), 0u);
}

}  // namespace
}  // namespace nerolu::test
