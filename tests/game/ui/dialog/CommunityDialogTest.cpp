// The community join and leave dialogs as the client shows them, opened through UIUtil and
// driven by taps on named objects, with the page's side (the list, the previews, the join
// and the leave) played against the local game server: the list's two stages ten frames
// apart, the refusals (one reason, two reasons at once, none), the handler each button runs
// in each mode and stage, the direct modes whose join button is always pressable, the
// outside links that reach the browser only as web addresses, and the leave dialog's copy
// of the id, its preview and its second confirmation.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/ui/notification/UINotificationProvider.h"
#include "game/domain/usergroup/UserGroupInfo.h"
#include "game/protocol/AccountRecords.h"
#include "game/protocol/RankingOperations.h"
#include "game/ui/dialog/community/UICommunityJoinDialog.h"
#include "game/ui/dialog/community/UICommunityLeaveDialog.h"
#include "game/ui/dialog/document/UIExternalLinkDialogViewModel.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Application.h"
#include "platform/ui/device/Clipboard.h"
#include "tests/game/ui/dialog/DialogTestSupport.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu {
namespace {

using Json = nlohmann::json;
using kiv::test::gameserver::kFirstSeededId;
using kiv::test::gameserver::ModelState;

constexpr const char* kJoinKey = "CommunityJoin";
constexpr const char* kLeaveKey = "CommunityLeave";
constexpr const char* kAlertKey = "Alert";
const std::int64_t kDecision = kiv::Kiv::H("Decision");
const std::int64_t kCancel = kiv::Kiv::H("Cancel");

/// The server's reasons as the pages show them: one per line.
std::string CommunityReasonsText(const Reasons& reasons) {
  std::string text;
  if (!reasons) return text;
  for (const auto& reason : *reasons) {
    if (!text.empty()) text += "\n";
    text += reason.value_or("");
  }
  return text;
}

class CommunityDialogFixture : public test::DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    StartPeers();
    StartNotifications();
    peers->server.EditState([](ModelState& s) { s.social.userGroups.at(kFirstSeededId + 2).externalUrl = ""; });
  }

  /// The client's dialog settings, with a least external-link dialog where they list none
  /// (its own tests press its buttons; here it only answers).
  std::string DialogSettingsAddress() override {
    std::ifstream in(root() / "Game/UI/Dialog.asset");
    Json settings = Json::parse(in);
    auto& list = settings["dialogSettingsDataList"];
    const bool listed = std::any_of(list.begin(), list.end(), [](const Json& e) { return e.value("name", "") == "ExternalLink"; });
    if (!listed) {
      Put("Tests/UIExternalLinkDialog.prefab",
          Json{{"name", "UIExternalLinkDialog"}, {"rect", true}, {"components", Json::array({{{"$type", "UIExternalLinkDialog"}}})}});
      list.push_back({{"name", "ExternalLink"}, {"dialogAssetRef", "Tests/UIExternalLinkDialog.prefab"}});
    }
    Put("Tests/CommunityDialogs.asset", settings);
    return "Tests/CommunityDialogs.asset";
  }


  // --- the page's side, against the server --------------------------------------------------------
  template <class T>
  T Await(plat::Task<T> task) {
    return RunToEnd(task);
  }
  [[nodiscard]] std::shared_ptr<UICommunityJoinDialogViewModel> JoinModel() const { return Model<UICommunityJoinDialogViewModel>(); }
  [[nodiscard]] std::shared_ptr<UICommunityLeaveDialogViewModel> LeaveModel() const {
    return Model<UICommunityLeaveDialogViewModel>();
  }
  /// One entry per community the server lists, in its order.
  std::vector<std::shared_ptr<UICommonCommunityContentViewModel>> ServerCommunities() {
    const auto [ok, result] = Await(repository.LoadUserGroupsAsync({}));
    EXPECT_TRUE(ok && result && result->userGroups);
    std::vector<std::shared_ptr<UICommonCommunityContentViewModel>> list;
    if (!result || !result->userGroups) return list;
    for (const auto& group : *result->userGroups) {
      auto entry = std::make_shared<UICommonCommunityContentViewModel>();
      entry->CommunityId = group->id.value_or("");
      entry->CommunityName = group->name.value_or("");
      entry->ExternalLinkUrl = group->externalUrl.value_or("");
      list.push_back(entry);
    }
    return list;
  }
  /// The page's join preview: the server's answer into the view model.
  void UseServerJoinPreview() {
    const auto vm = JoinModel();
    std::weak_ptr<UICommunityJoinDialogViewModel> weak = vm;
    vm->PrepareJoiningUserGroupApiAction = [this, weak](std::string id, plat::CancellationToken token) -> plat::Task<> {
      ++previews;
      const auto [ok, result] = co_await repository.PrepareJoiningUserGroupAsync(id, token);
      const auto model = weak.lock();
      if (!ok || !result || !result->prepareJoiningUserGroup || !model) throw std::runtime_error("the join preview failed");
      const auto& answer = *result->prepareJoiningUserGroup;
      model->IsJoinable = answer.joinable;
      model->CommunityName = answer.userGroup ? answer.userGroup->name.value_or("") : "";
      model->ErrorMessage = answer.joinable ? "" : CommunityReasonsText(answer.reasons);
      ++previewAnswers;
    };
  }
  /// The list page's filling before it opens the dialog.
  void FillDefaultMode() {
    const auto vm = JoinModel();
    vm->DisplayMode = UICommunityJoinDialogDisplayMode::Default;
    vm->CommunityContentViewModelList = ServerCommunities();
    UseServerJoinPreview();
  }
  /// What the page does on "Decision": joins the community the dialog chose.
  void JoinChosen() {
    const auto [ok, joined] = Await(repository.JoinUserGroupAsync(std::stoull(JoinModel()->CommunityId), {}));
    EXPECT_TRUE(ok && joined && joined->joinUserGroup);
  }
  void PutPlayerInGroup(std::uint64_t groupId) {
    peers->server.EditState([&](ModelState& s) {
      auto& p = s.players.at(peers->player.userId);
      p.social.userGroupId = groupId;
      p.social.userGroupName = s.social.userGroups.at(groupId).name;
    });
  }
  [[nodiscard]] std::optional<std::uint64_t> PlayerGroup() const {
    std::optional<std::uint64_t> group;
    peers->server.ReadState([&](const ModelState& s) { group = s.players.at(peers->player.userId).social.userGroupId; });
    return group;
  }

  // --- the join dialog ---------------------------------------------------------------------------
  [[nodiscard]] std::shared_ptr<UICommunityJoinDialog> JoinDialog() const { return DialogAs<UICommunityJoinDialog>(kJoinKey); }
  [[nodiscard]] std::vector<std::shared_ptr<UICommonCommunityContent>> Entries() const {
    const auto dialog = JoinDialog();
    return dialog ? dialog->CommunityContents() : std::vector<std::shared_ptr<UICommonCommunityContent>>{};
  }
  /// Taps the entry at `index` as a player would (its own button).
  bool TapEntry(std::size_t index) {
    const auto entries = Entries();
    if (index >= entries.size()) {
      ADD_FAILURE() << "no entry " << index;
      return false;
    }
    return entries[index]->gameObject().GetComponent<plat::Button>()->Press();
  }
  bool TapEntryLink(std::size_t index) {
    const auto entries = Entries();
    if (index >= entries.size()) {
      ADD_FAILURE() << "no entry " << index;
      return false;
    }
    auto* link = entries[index]->gameObject().transform().Find("Link");
    return link && link->gameObject().GetComponent<plat::Button>()->Press();
  }
  /// "+" the entry's marker shown, "-" hidden; one character per entry.
  [[nodiscard]] std::string Markers() const {
    std::string look;
    for (const auto& entry : Entries()) look += entry->Selected() && entry->Selected()->activeSelf() ? "+" : "-";
    return look;
  }
  [[nodiscard]] float ContentHeight() const {
    auto* content = Find(kJoinKey, "ListArea/Scroll/Content");
    return content ? content->GetComponent<plat::RectTransform>()->sizeDelta.y : -1.0f;
  }
  /// "list" or "confirm" (with "+caution" when the caution is shown), as the dialog shows it.
  [[nodiscard]] std::string Stage() const {
    std::string stage = IsObjectShown(kJoinKey, "ListArea") ? "list" : "";
    if (IsObjectShown(kJoinKey, "ConfirmArea")) stage += stage.empty() ? "confirm" : "+confirm";
    if (IsObjectShown(kJoinKey, "ConfirmArea/LeaveCaution")) stage += "+caution";
    return stage;
  }
  [[nodiscard]] std::string Handlers() const {
    const auto dialog = JoinDialog();
    return dialog ? std::string(dialog->JoinButtonHandler()) + " / " + dialog->CancelButtonHandler() : "?";
  }
  /// Taps a stage button and counts the frames until the stage changes (-1: not within 30).
  int FramesUntilStageChange(const std::string& button) {
    const std::string before = Stage();
    EXPECT_TRUE(Tap(kJoinKey, button)) << button;
    for (int frame = 1; frame <= 30; ++frame) {
      Frame();
      if (Stage() != before) return frame;
    }
    return -1;
  }
  /// Runs frames until the alert is shown; its title and text.
  std::pair<std::string, std::string> ShownAlert() {
    RunUntilShown(kAlertKey);
    return {LabelText(kAlertKey, "Panel/Title"), LabelText(kAlertKey, "Panel/Description")};
  }
  void CloseAlert() {
    EXPECT_TRUE(Tap(kAlertKey, "Buttons/Decision"));
    RunUntil([&] { return !IsShown(kAlertKey); });
  }
  /// Runs frames until `count` previews have had the server's answer.
  void RunUntilPreviewed(int count) {
    EXPECT_TRUE(RunUntil([&] { return previewAnswers >= count; }));
    Frame();
  }

  UserGroupInfoRepository repository;
  int previews = 0;
  int previewAnswers = 0;
};

// --- the list, its stages and the join --------------------------------------------------------------

TEST_F(CommunityDialogFixture, TheListOffersTheServersCommunitiesAndJoinsTheChosenOneInStagesTenFramesApart) {
  FillDefaultMode();
  auto opening = OpenShown(&UIUtil::OpenCommunityJoinDialogAsync, kJoinKey);
  ASSERT_EQ(Entries().size(), 3u);
  EXPECT_FLOAT_EQ(ContentHeight(), 3 * 124 + 36);
  EXPECT_EQ(Stage(), "list");
  EXPECT_EQ(LabelText(kJoinKey, "Buttons/Join/Contents/Label"), "Join");
  EXPECT_EQ(Handlers(), "OnClickJoinButton / OnClickCancelButton");
  EXPECT_FALSE(IsInteractable(kJoinKey, "Buttons/Join")) << "nothing is chosen yet";
  EXPECT_EQ(LabelText(kJoinKey, "ListArea/Scroll/Content/Bg/CommunityContent/Name/Label"), "Deep Sea Club");
  EXPECT_EQ(Markers(), "---");

  // The first pick, then another: one marker, the later preview decides.
  EXPECT_TRUE(TapEntry(0));
  RunUntilPreviewed(1);
  EXPECT_EQ(Markers(), "+--");
  EXPECT_TRUE(IsInteractable(kJoinKey, "Buttons/Join"));
  EXPECT_TRUE(TapEntry(1));
  RunUntilPreviewed(2);
  EXPECT_EQ(Markers(), "-+-");
  EXPECT_EQ(JoinModel()->CommunityId, std::to_string(kFirstSeededId + 1));
  EXPECT_EQ(JoinModel()->CommunityName, "Harbour Anglers");
  EXPECT_TRUE(IsInteractable(kJoinKey, "Buttons/Join"));

  // Join: the confirm stage ten frames after the tap, with the chosen name.
  EXPECT_EQ(FramesUntilStageChange("Buttons/Join"), 10);
  EXPECT_EQ(Stage(), "confirm");
  EXPECT_EQ(LabelText(kJoinKey, "ConfirmArea/CommunityName/Label"), "Harbour Anglers");
  EXPECT_EQ(LabelText(kJoinKey, "Buttons/Join/Contents/Label"), "Confirm");
  EXPECT_EQ(Handlers(), "OnClickConfirmButton / OnClickBackButton");

  // Back: the list ten frames later, the choice, the marker and the join button kept.
  EXPECT_EQ(FramesUntilStageChange("Buttons/Cancel"), 10);
  EXPECT_EQ(Stage(), "list");
  EXPECT_EQ(Handlers(), "OnClickJoinButton / OnClickCancelButton");
  EXPECT_EQ(Markers(), "-+-");
  EXPECT_TRUE(IsInteractable(kJoinKey, "Buttons/Join"));
  EXPECT_EQ(LabelText(kJoinKey, "Buttons/Join/Contents/Label"), "Join");
  EXPECT_EQ(FramesUntilStageChange("Buttons/Join"), 10);
  EXPECT_EQ(LabelText(kJoinKey, "ConfirmArea/CommunityName/Label"), "Harbour Anglers");

  // Confirm closes with "Decision"; the page joins the chosen community.
  EXPECT_TRUE(Tap(kJoinKey, "Buttons/Join"));
  EXPECT_EQ(RunToEnd(opening), kDecision);
  JoinChosen();
  EXPECT_EQ(PlayerGroup(), kFirstSeededId + 1);
}

TEST_F(CommunityDialogFixture, AStageTapWhileTheStageChangesCountsForNothing) {
  FillDefaultMode();
  auto opening = OpenShown(&UIUtil::OpenCommunityJoinDialogAsync, kJoinKey);
  EXPECT_TRUE(TapEntry(2));
  RunUntilPreviewed(1);
  EXPECT_TRUE(Tap(kJoinKey, "Buttons/Join"));
  Frames(5);
  EXPECT_TRUE(Tap(kJoinKey, "Buttons/Cancel")) << "the press is taken, and ignored";
  Frames(5);
  EXPECT_EQ(Stage(), "confirm");
  Frames(20);
  EXPECT_EQ(Stage(), "confirm") << "no back step followed";
  EXPECT_FALSE(opening.IsCompleted()) << "nor a cancel";
  EXPECT_TRUE(Tap(kJoinKey, "Buttons/Join"));
  EXPECT_EQ(RunToEnd(opening), kDecision);
}

// The player picks a community whose preview answers late (a refusal), then another: the
// previews run one after the other, the later pick's answer decides and the earlier's
// refusal is never shown, so the confirm stage names the community that will be joined.
TEST_F(CommunityDialogFixture, TheLatestPickDecidesWhenAnEarlierPreviewAnswersLate) {
  peers->server.EditState([](ModelState& s) { s.social.userGroups.at(kFirstSeededId).acceptsMembers = false; });
  FillDefaultMode();
  const auto server = JoinModel()->PrepareJoiningUserGroupApiAction;
  const std::string slow = std::to_string(kFirstSeededId);
  std::vector<std::string> asked;
  std::vector<std::string> answered;
  JoinModel()->PrepareJoiningUserGroupApiAction = [server, slow, &asked, &answered](std::string id,
                                                                                   plat::CancellationToken t) -> plat::Task<> {
    asked.push_back(id);
    if (id == slow) co_await plat::DelayFrame(20, t);
    co_await server(id, t);
    answered.push_back(id);
  };
  auto opening = OpenShown(&UIUtil::OpenCommunityJoinDialogAsync, kJoinKey);
  EXPECT_TRUE(TapEntry(0));
  Frames(2);
  EXPECT_TRUE(TapEntry(1));
  EXPECT_FALSE(IsInteractable(kJoinKey, "Buttons/Join")) << "the join waits for the latest pick's answer";
  EXPECT_TRUE(RunUntil([&] { return answered.size() == 2; }));
  Frames(3);
  EXPECT_EQ(asked, (std::vector<std::string>{slow, std::to_string(kFirstSeededId + 1)}));
  EXPECT_EQ(answered, asked) << "one after the other";
  EXPECT_TRUE(IsInteractable(kJoinKey, "Buttons/Join"));
  EXPECT_FALSE(IsShown(kAlertKey)) << "the earlier pick's refusal is not shown";
  EXPECT_EQ(Markers(), "-+-");
  EXPECT_TRUE(JoinModel()->IsJoinable);
  EXPECT_EQ(JoinModel()->CommunityName, "Harbour Anglers");
  EXPECT_EQ(FramesUntilStageChange("Buttons/Join"), 10);
  EXPECT_EQ(LabelText(kJoinKey, "ConfirmArea/CommunityName/Label"), "Harbour Anglers");
  EXPECT_TRUE(Tap(kJoinKey, "Buttons/Join"));
  EXPECT_EQ(RunToEnd(opening), kDecision);
  EXPECT_EQ(JoinModel()->CommunityId, std::to_string(kFirstSeededId + 1));
}

TEST_F(CommunityDialogFixture, AnEmptyListLeavesOnlyCancelAndAReopeningRebuildsTheList) {
  const auto vm = JoinModel();
  vm->DisplayMode = UICommunityJoinDialogDisplayMode::Default;
  vm->CommunityContentViewModelList = ServerCommunities();
  UseServerJoinPreview();
  auto first = OpenShown(&UIUtil::OpenCommunityJoinDialogAsync, kJoinKey);
  ASSERT_EQ(Entries().size(), 3u);
  EXPECT_TRUE(Tap(kJoinKey, "Buttons/Cancel"));
  EXPECT_EQ(RunToEnd(first), kCancel);

  vm->CommunityContentViewModelList.clear();
  auto second = OpenShown(&UIUtil::OpenCommunityJoinDialogAsync, kJoinKey);
  Frames(2);  // the earlier entries go at the end of a frame
  EXPECT_EQ(Entries().size(), 0u);
  auto* holder = Find(kJoinKey, "ListArea/Scroll/Content/Bg");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->transform().childCount(), 0);
  EXPECT_FLOAT_EQ(ContentHeight(), 36);
  EXPECT_FALSE(Tap(kJoinKey, "Buttons/Join"));
  EXPECT_TRUE(Tap(kJoinKey, "Buttons/Cancel"));
  EXPECT_EQ(RunToEnd(second), kCancel);
  EXPECT_EQ(previews, 0);
}

// --- refusals ---------------------------------------------------------------------------------------

// A refusal with reasons shows them, one per line, in the framework's alert titled
// "Community"; one without reasons shows nothing. Either way the join button stays
// unpressable and the dialog open.
TEST_F(CommunityDialogFixture, ARefusedPreviewShowsEveryReasonOnItsOwnLineAndKeepsJoinUnpressable) {
  struct Case {
    const char* name;
    bool inGroup;           // the player is in the chosen community already
    bool closed;            // the chosen community takes no new members
    bool dropReasons;       // the page's preview passes no message on
    const char* alertText;  // nullptr: no alert
  };
  const Case cases[] = {
      {"two reasons at once", true, true, false, "You are already in this user group.\nThis user group takes no new members."},
      {"one reason", false, true, false, "This user group takes no new members."},
      {"in that group", true, false, false, "You are already in this user group."},
      {"no message", true, true, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    peers->server.EditState([&](ModelState& s) {
      auto& p = s.players.at(peers->player.userId);
      p.social.userGroupId.reset();
      if (c.inGroup) p.social.userGroupId = kFirstSeededId + 1;
      s.social.userGroups.at(kFirstSeededId + 1).acceptsMembers = !c.closed;
    });
    FillDefaultMode();
    if (c.dropReasons) {
      const auto server = JoinModel()->PrepareJoiningUserGroupApiAction;
      JoinModel()->PrepareJoiningUserGroupApiAction = [server, this](std::string id, plat::CancellationToken t) -> plat::Task<> {
        co_await server(std::move(id), t);
        JoinModel()->ErrorMessage.clear();
      };
    }
    previews = 0;
    const std::size_t asked = peers->Count("prepareJoiningUserGroup");
    auto opening = OpenShown(&UIUtil::OpenCommunityJoinDialogAsync, kJoinKey);
    EXPECT_TRUE(TapEntry(1));
    EXPECT_TRUE(RunUntil([&] { return peers->Count("prepareJoiningUserGroup") > asked; }));
    if (c.alertText) {
      const auto [title, text] = ShownAlert();
      EXPECT_EQ(title, "Community");
      EXPECT_EQ(text, c.alertText);
      EXPECT_EQ(LabelText(kAlertKey, "Buttons/Decision/Label"), "OK");
      CloseAlert();
    } else {
      Frames(30);
      EXPECT_FALSE(IsShown(kAlertKey));
    }
    EXPECT_FALSE(JoinModel()->IsJoinable);
    EXPECT_FALSE(IsInteractable(kJoinKey, "Buttons/Join"));
    EXPECT_EQ(Stage(), "list");
    EXPECT_TRUE(IsShown(kJoinKey)) << "a refusal never closes the dialog";
    EXPECT_TRUE(Tap(kJoinKey, "Buttons/Cancel"));
    EXPECT_EQ(RunToEnd(opening), kCancel);
  }
}

TEST_F(CommunityDialogFixture, AFailingPreviewKeepsTheJoinButtonAndReachesTheFailureHook) {
  FillDefaultMode();
  auto opening = OpenShown(&UIUtil::OpenCommunityJoinDialogAsync, kJoinKey);
  EXPECT_TRUE(TapEntry(0));
  RunUntilPreviewed(1);
  ASSERT_TRUE(IsInteractable(kJoinKey, "Buttons/Join"));
  // The page's next preview fails (its call to the server threw).
  JoinModel()->PrepareJoiningUserGroupApiAction = [this](std::string, plat::CancellationToken) -> plat::Task<> {
    ++previews;
    throw std::runtime_error("the join preview failed");
    co_return;
  };
  const std::size_t before = failures.size();
  EXPECT_TRUE(TapEntry(2));
  EXPECT_TRUE(RunUntil([&] { return failures.size() > before; }));
  EXPECT_TRUE(IsInteractable(kJoinKey, "Buttons/Join")) << "the button stays as the last answer left it";
  EXPECT_FALSE(IsShown(kAlertKey));
  EXPECT_TRUE(IsShown(kJoinKey));
  EXPECT_TRUE(Tap(kJoinKey, "Buttons/Cancel"));
  EXPECT_EQ(RunToEnd(opening), kCancel);
}

// --- the direct modes ----------------------------------------------------------------------------------

// The ranking detail page ran the preview and names the community; the dialog shows the
// confirm stage at once, the join button pressable even after a Default opening left it
// unpressable on the same dialog object; cancel is the dialog base's.
TEST_F(CommunityDialogFixture, TheDirectModesConfirmTheChosenCommunityWithAPressableJoinButton) {
  struct Case {
    UICommunityJoinDialogDisplayMode mode;
    const char* stage;
    bool confirm;
  };
  const Case cases[] = {
      {UICommunityJoinDialogDisplayMode::DirectJoin, "confirm", true},
      {UICommunityJoinDialogDisplayMode::LeaveAndJoin, "confirm+caution", true},
      {UICommunityJoinDialogDisplayMode::DirectJoin, "confirm", false},
      {UICommunityJoinDialogDisplayMode::LeaveAndJoin, "confirm+caution", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stage) + (c.confirm ? ", confirmed" : ", cancelled"));
    // A Default opening that ends with nothing chosen leaves the join button unpressable.
    FillDefaultMode();
    auto list = OpenShown(&UIUtil::OpenCommunityJoinDialogAsync, kJoinKey);
    ASSERT_FALSE(IsInteractable(kJoinKey, "Buttons/Join"));
    EXPECT_TRUE(Tap(kJoinKey, "Buttons/Cancel"));
    EXPECT_EQ(RunToEnd(list), kCancel);
    const auto kept = JoinDialog();

    const bool leaveFirst = c.mode == UICommunityJoinDialogDisplayMode::LeaveAndJoin;
    peers->server.EditState([&](ModelState& s) { s.players.at(peers->player.userId).social.userGroupId.reset(); });
    if (leaveFirst) PutPlayerInGroup(kFirstSeededId);
    const auto vm = JoinModel();
    vm->DisplayMode = c.mode;
    vm->CommunityId = std::to_string(kFirstSeededId + 2);
    vm->CommunityName = "Reef Walkers";
    auto opening = OpenShown(&UIUtil::OpenCommunityJoinDialogAsync, kJoinKey);
    EXPECT_EQ(JoinDialog(), kept) << "the same dialog object";
    EXPECT_EQ(Stage(), c.stage);
    EXPECT_EQ(LabelText(kJoinKey, "ConfirmArea/CommunityName/Label"), "Reef Walkers");
    EXPECT_EQ(LabelText(kJoinKey, "Buttons/Join/Contents/Label"), "Confirm");
    EXPECT_EQ(Handlers(), "OnClickConfirmButton / OnClickCancel");
    EXPECT_TRUE(IsInteractable(kJoinKey, "Buttons/Join"));
    if (!c.confirm) {
      EXPECT_TRUE(Tap(kJoinKey, "Buttons/Cancel"));
      EXPECT_EQ(RunToEnd(opening), kCancel);
      continue;
    }
    EXPECT_TRUE(Tap(kJoinKey, "Buttons/Join"));
    EXPECT_EQ(RunToEnd(opening), kDecision);
    // The page's part: in LeaveAndJoin it previews leaving and leaves, then joins.
    if (leaveFirst) {
      const auto [ok, preview] = Await(repository.PrepareLeavingUserGroupAsync({}));
      ASSERT_TRUE(ok && preview && preview->prepareLeavingUserGroup);
      vm->IsLeaveable = preview->prepareLeavingUserGroup->leaveable;
      vm->LeaveErrorMessage = CommunityReasonsText(preview->prepareLeavingUserGroup->reasons);
      EXPECT_TRUE(vm->IsLeaveable);
      const auto [left, leave] = Await(repository.LeaveUserGroupAsync({}));
      EXPECT_TRUE(left && leave && leave->leaveUserGroup);
    }
    JoinChosen();
    EXPECT_EQ(PlayerGroup(), kFirstSeededId + 2);
  }
}

// --- outside links ----------------------------------------------------------------------------------

// An entry shows its link button only with an address; a tap asks through the external-link
// dialog (with the address in its view model) and the browser gets the address only on
// "Decision"; an address that is no absolute http(s) one reaches neither the question nor
// the browser. The join dialog stays open throughout.
TEST_F(CommunityDialogFixture, OutsideLinksReachTheBrowserOnlyAsWebAddressesAndOnlyOnDecision) {
  struct Case {
    const char* url;
    bool asked;           // the external-link dialog asks about it
    std::int64_t answer;  // what the player answers when asked
    bool opened;
  };
  const Case cases[] = {
      {"https://community.nerolu.invalid/deep-sea", true, kDecision, true},
      {"http://community.nerolu.invalid/harbour?from=app", true, kDecision, true},
      {"https://community.nerolu.invalid/deep-sea", true, kCancel, false},
      {"javascript:alert(document.cookie)", false, kDecision, false},
      {"nerolu.invalid/groups/1", false, kDecision, false},
      {"file:///data/data/app/secrets", false, kDecision, false},
      {"intent://scan/#Intent;scheme=zxing;end", false, kDecision, false},
      {"https://community.nerolu.invalid/a b", false, kDecision, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    peers->server.EditState([&](ModelState& s) { s.social.userGroups.at(kFirstSeededId).externalUrl = c.url; });
    FillDefaultMode();
    const std::size_t openedBefore = plat::Application::OpenedUrls().size();
    auto opening = OpenShown(&UIUtil::OpenCommunityJoinDialogAsync, kJoinKey);
    EXPECT_TRUE(IsObjectShown(kJoinKey, "ListArea/Scroll/Content/Bg/CommunityContent/Link"));
    EXPECT_FALSE(Entries().at(2)->gameObject().transform().Find("Link")->gameObject().activeSelf())
        << "the community without an outside page shows no link button";
    Model<UIExternalLinkDialogViewModel>()->ExternalLink = "stale";
    EXPECT_TRUE(TapEntryLink(0));
    const bool asked = RunUntil([&] { return IsShown("ExternalLink"); }, 30);
    EXPECT_EQ(asked, c.asked);
    if (asked) {
      EXPECT_EQ(Model<UIExternalLinkDialogViewModel>()->ExternalLink, c.url);
      auto answer = Dialog("ExternalLink")->CloseAsync(c.answer, nullptr, {});
      RunToEnd(answer);
    } else {
      EXPECT_EQ(Model<UIExternalLinkDialogViewModel>()->ExternalLink, "stale");
    }
    Frames(10);
    const auto opened = plat::Application::OpenedUrls();
    if (c.opened) {
      ASSERT_EQ(opened.size(), openedBefore + 1);
      EXPECT_EQ(opened.back(), c.url);
    } else {
      EXPECT_EQ(opened.size(), openedBefore);
    }
    EXPECT_TRUE(IsShown(kJoinKey));
    EXPECT_EQ(previews, 0) << "a link tap is no pick";
    EXPECT_TRUE(Tap(kJoinKey, "Buttons/Cancel"));
    EXPECT_EQ(RunToEnd(opening), kCancel);
  }
}

// --- leaving ------------------------------------------------------------------------------------------

class CommunityLeaveFixture : public CommunityDialogFixture {
 protected:
  /// The profile settings page's filling: the player's community and the server's preview.
  void FillLeave(const std::string& name, const std::string& id) {
    const auto vm = LeaveModel();
    vm->CommunityNameButtonViewModel->ContentText = name;
    vm->CommunityIdButtonViewModel->ContentText = id;
    std::weak_ptr<UICommunityLeaveDialogViewModel> weak = vm;
    vm->PrepareLeavingUserGroupApiAction = [this, weak](plat::CancellationToken token) -> plat::Task<> {
      ++leavePreviews;
      const auto [ok, result] = co_await repository.PrepareLeavingUserGroupAsync(token);
      const auto model = weak.lock();
      if (!ok || !result || !result->prepareLeavingUserGroup || !model) throw std::runtime_error("the leave preview failed");
      model->IsLeaveable = result->prepareLeavingUserGroup->leaveable;
      model->AlertDialogMessage = model->IsLeaveable ? "" : CommunityReasonsText(result->prepareLeavingUserGroup->reasons);
    };
  }
  /// Runs frames until the leave button's work (the preview and its alert) has ended.
  void RunUntilLeaveSettled() {
    EXPECT_TRUE(RunUntil([&] {
      const auto dialog = DialogAs<UICommunityLeaveDialog>(kLeaveKey);
      return dialog && !dialog->IsDecisionRunning();
    }));
  }
  [[nodiscard]] std::string LeaveStage() const {
    if (IsObjectShown(kLeaveKey, "ButtonArea") && !IsObjectShown(kLeaveKey, "MessageArea")) return "rows";
    if (!IsObjectShown(kLeaveKey, "ButtonArea") && IsObjectShown(kLeaveKey, "MessageArea")) return "confirmation";
    return "?";
  }
  int leavePreviews = 0;
};

TEST_F(CommunityLeaveFixture, LeavingTakesAPreviewThatAllowsItThenASecondPress) {
  PutPlayerInGroup(kFirstSeededId + 1);
  const std::string id = std::to_string(kFirstSeededId + 1);
  FillLeave("Harbour Anglers", id);
  auto opening = OpenShown(&UIUtil::OpenCommunityLeaveDialogAsync, kLeaveKey);
  EXPECT_EQ(LeaveStage(), "rows");
  EXPECT_EQ(LabelText(kLeaveKey, "Header/Label"), "Community");
  EXPECT_EQ(LabelText(kLeaveKey, "ButtonArea/CommunityName/Text/Label"), "Harbour Anglers");
  EXPECT_EQ(LabelText(kLeaveKey, "ButtonArea/CommunityId/Text/Label"), id);
  EXPECT_EQ(LabelText(kLeaveKey, "Buttons/Leave/Contents/Label"), "Leave");
  EXPECT_EQ(LabelText(kLeaveKey, "MessageArea/Message/Label"), "Leave Harbour Anglers?");

  // The id row copies the id and says so.
  plat::Clipboard::set_text("");
  EXPECT_TRUE(Tap(kLeaveKey, "ButtonArea/CommunityId"));
  EXPECT_EQ(plat::Clipboard::text(), id);
  EXPECT_TRUE(RunUntil([&] { return ShownNotification() == "Copied"; }));
  EXPECT_EQ(leavePreviews, 0);

  // The first press previews; the server allows it: the confirmation stage.
  EXPECT_TRUE(Tap(kLeaveKey, "Buttons/Leave"));
  EXPECT_TRUE(RunUntil([&] { return LeaveStage() == "confirmation"; }));
  EXPECT_EQ(leavePreviews, 1);
  EXPECT_EQ(LabelText(kLeaveKey, "Header/Label"), "Confirmation");
  EXPECT_EQ(LabelText(kLeaveKey, "Buttons/Leave/Contents/Label"), "Leave the community");
  Frames(5);
  EXPECT_FALSE(opening.IsCompleted()) << "the preview alone never closes";

  // The second press closes with "Decision"; the page leaves.
  EXPECT_TRUE(Tap(kLeaveKey, "Buttons/Leave"));
  EXPECT_EQ(RunToEnd(opening), kDecision);
  EXPECT_EQ(leavePreviews, 1);
  const auto [ok, left] = Await(repository.LeaveUserGroupAsync({}));
  EXPECT_TRUE(ok && left && left->leaveUserGroup);
  EXPECT_FALSE(PlayerGroup().has_value());

  // A reopening starts at the first stage again.
  FillLeave("Harbour Anglers", id);
  auto again = OpenShown(&UIUtil::OpenCommunityLeaveDialogAsync, kLeaveKey);
  EXPECT_EQ(LeaveStage(), "rows");
  EXPECT_EQ(LabelText(kLeaveKey, "Buttons/Leave/Contents/Label"), "Leave");
  EXPECT_TRUE(Tap(kLeaveKey, "Buttons/Cancel"));
  EXPECT_EQ(RunToEnd(again), kCancel);
}

TEST_F(CommunityLeaveFixture, ARefusedLeaveShowsTheServersReasonAndKeepsTheFirstStage) {
  FillLeave("Deep Sea Club", std::to_string(kFirstSeededId));  // the player is in no community
  auto opening = OpenShown(&UIUtil::OpenCommunityLeaveDialogAsync, kLeaveKey);
  EXPECT_TRUE(Tap(kLeaveKey, "Buttons/Leave"));
  const auto [title, text] = ShownAlert();
  EXPECT_EQ(title, "Leave the community");
  EXPECT_EQ(text, "You are in no user group.");
  EXPECT_FALSE(IsInteractable(kLeaveKey, "Buttons/Leave")) << "the guard holds while the alert is up";
  CloseAlert();
  RunUntilLeaveSettled();
  EXPECT_EQ(LeaveStage(), "rows");
  EXPECT_EQ(LabelText(kLeaveKey, "Header/Label"), "Community");
  // Another refused press shows the alert again, never a close.
  EXPECT_TRUE(Tap(kLeaveKey, "Buttons/Leave"));
  ShownAlert();
  CloseAlert();
  RunUntilLeaveSettled();
  EXPECT_EQ(leavePreviews, 2);
  EXPECT_FALSE(opening.IsCompleted());
  EXPECT_TRUE(Tap(kLeaveKey, "Buttons/Cancel"));
  EXPECT_EQ(RunToEnd(opening), kCancel);
}

}  // namespace
}  // namespace nerolu
