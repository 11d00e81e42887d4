// The home page's Idle state and its extras through the page changer against the local game
// server, on the stepped clock: the whale button's sprites and timelines, the clips Idle
// shows at once on opening and plays when it comes back from another state (with the
// footer's opening), the two help balloons, the list frame's pull-to-refresh and the crash
// reporter's user id.

#include "tests/game/home/HomePageFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/device/analytics/CrashlyticsController.h"
#include "framework/ui/base/UIBase.h"
#include "game/app/env/EnvUtil.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/home/state/UIHomeStateConst.h"
#include "game/home/viewmodel/UIHomeMainViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/help/UIHelpPopup.h"
#include "game/ui/list/base/CommonListUtil.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/refresh/PullToRequestFunction.h"
#include "game/ui/sortfilter/viewmodels/SortFilterViewModels.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/native/CrashReportSdk.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/ui/animation/ClipAnimation.h"
#include "platform/ui/graphic/Image.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu::test {
namespace {

// Builds a minimal list prefab: the root carries the given list component, whose refreshFunction
// names the child "Refresh" by path, and that child carries the pull control. The extra braces
// around a single component keep "components" an array instead of collapsing it into an object.
nlohmann::json ListTemplate(const char* name, const char* type) {
  return {{"name", name},
          {"rect", true},
          {"components", {{{"$type", type}, {"refreshFunction", "Refresh"}}}},
          {"children", {{{"name", "Refresh"}, {"rect", true}, {"components", {{{"$type", "PullToRequestFunction"}}}}}}}};
}

// Runs on the base fixture's trimmed page rig but gives the page a small list frame of its own,
// and adds helpers that change the server's whales and features and look up parts of the open page
// by path.
class HomePageIdleTest : public HomePageTest {
 protected:
  // The base SetUp has to run first: it stores a page without lists under the same address, and
  // the Put below replaces it.
  void SetUp() override {
    HomePageTest::SetUp();
    // The page as shipped, with the pickers' list frame placed over three plain lists.
    std::ifstream in(std::filesystem::path(NEROLU_PROJECT_ASSETS) / "Game/UI/UIHome.prefab", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto page = nlohmann::json::parse(text.str());
    // A path from the page's root, so it must match the names of the "ListArea" child and of the
    // "ListFrame" placed under it below.
    for (auto& component : page["components"])
      if (component["$type"] == "UIHome") component["commonListFrame"] = "ListArea/ListFrame";
    for (auto& child : page["children"]) {
      if (child["name"] != "ListArea") continue;
      // Replaces the shipped children altogether. The order of displayList matters, because the
      // pull test expects CommonLists() to give tackle, land and item at indices 0, 1 and 2.
      child["children"] = nlohmann::json::array(
          {{{"name", "ListFrame"},
            {"rect", true},
            {"components",
             {{{"$type", "UICommonListFrame"},
               {"listScrollArea", "Lists"},
               {"displayList",
                {{{"listType", 0}, {"list", "Test/TackleList.prefab"}},
                 {{"listType", 5}, {"list", "Test/LandList.prefab"}},
                 {{"listType", 14}, {"list", "Test/ItemList.prefab"}}}}}}},
            {"children", {{{"name", "Lists"}, {"rect", true}}}}}});
    }
    Put("Game/UI/UIHome.prefab", page);
    Put("Test/TackleList.prefab", ListTemplate("TackleList", "UICommonTackleList"));
    Put("Test/LandList.prefab", ListTemplate("LandList", "UICommonLandList"));
    Put("Test/ItemList.prefab", ListTemplate("ItemList", "UICommonItemList"));
    // Done before any test calls OpenHome, so the page's first fetch already finds a filled cell
    // and an empty feature list.
    PlaceOneCell();
    Features({});
  }
  // The support id function set by the crash reporter test captures the fixture and is held
  // statically, so it must be cleared before the fixture is destroyed. The reporter's recorded
  // user id is static as well.
  void TearDown() override {
    EnvUtil::SetGetSupportIdFunc(nullptr);
    plat::native::CrashReportSdk::Reset();
    HomePageTest::TearDown();
  }

  // Replaces the server's whole feature list; it doesn't add to it.
  void Features(std::vector<std::string> features) {
    peer.server.EditState([&](kiv::test::gameserver::ModelState& state) { state.versions.features = std::move(features); });
  }
  // Clearing first means repeated calls with true still leave exactly one whale, each time with a
  // new id. The open page doesn't notice until its next whale update.
  void WhaleOut(bool out) {
    peer.server.EditState([out](kiv::test::gameserver::ModelState& state) {
      state.currentWhales.clear();
      if (!out) return;
      kiv::test::gameserver::WhaleState whale;
      whale.id = state.NewId();
      whale.reward = "250";
      state.currentWhales.push_back(whale);
    });
  }
  // Paths start at the home page's transform, and "." is the page itself. Gives null when the path
  // isn't found, and needs an opened page.
  template <class T>
  [[nodiscard]] std::shared_ptr<T> At(const char* path) const {
    const auto* found = home->transform().Find(path);
    return found ? found->gameObject().GetComponent<T>() : nullptr;
  }
  // Looks at activeInHierarchy, so an object under an inactive parent counts as hidden even if it
  // is active itself. An unknown path also gives false.
  [[nodiscard]] bool Shown(const char* path) const {
    const auto* found = home->transform().Find(path);
    return found && found->gameObject().activeInHierarchy();
  }
  // False as well when there is no director at the path.
  [[nodiscard]] bool Playing(const char* path) const {
    const auto director = At<plat::PlayableDirector>(path);
    return director && director->state() == plat::PlayState::Playing;
  }
  void CheckIdleEntry(bool tipsSeen);
  /// The root fields of the requests since `from`.
  [[nodiscard]] std::vector<std::string> RootFields(std::size_t from) const {
    std::vector<std::string> out;
    const auto log = peer.server.Log();
    // `from` is a log size taken before the action under test, so requests logged earlier are
    // skipped.
    for (std::size_t i = from; i < log.size(); ++i)
      for (const auto& field : log[i].rootFields) out.push_back(field);
    return out;
  }
};

TEST_F(HomePageIdleTest, TheWhaleButtonLoopsAndShowsItsSpriteWhileAWhaleIsOutAndTheBalloonLoopsAfterItsEntry) {
  // With this flag already set the page opens straight into Idle instead of passing through
  // GameStart. It must be set before OpenHome.
  flagAdapter->set.insert(ProjectFlagConst::DisplayGameStartTips);
  WhaleOut(true);
  OpenHome(true);
  const auto button = At<plat::Image>("WhaleRewardBtn");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->spriteName(), home->whaleRewardBtnAppearSprite);
  EXPECT_TRUE(Playing("WhaleRewardBtn/LoopTimeline"));
  EXPECT_TRUE(Playing("WhaleRewardBtn/BaloonTimeline")) << "Idle plays the balloon's entry on opening";
  EXPECT_FALSE(Playing("WhaleRewardBtn/BaloonLoopTimeline")) << "the loop waits for the entry's end";
  // The entry's end and the loop's start are expected together, so once the loop is seen the entry
  // must have stopped.
  ASSERT_TRUE(engine.RunUntil([&] { return Playing("WhaleRewardBtn/BaloonLoopTimeline"); }, 120));
  EXPECT_FALSE(Playing("WhaleRewardBtn/BaloonTimeline")) << "the entry ends and stops";

  // The whale is caught elsewhere: the next whale update stops the button's loop.
  WhaleOut(false);
  // The change takes two steps: the update brings the server's state into the view model, and only
  // the redraw carries it over to the sprite, timelines and texts. Checking the page between the
  // two would still show the old whale.
  const auto viewModel = home->services().viewModel;
  auto update = viewModel->UpdateHomeWhaleInfoAsync(true, {});
  engine.RunUntilComplete(update, 3000);
  ASSERT_FALSE(viewModel->IsAppearWhale);
  auto redraw = home->UpdateViewAsync(0, {});
  engine.RunUntilComplete(redraw, 3000);
  EXPECT_FALSE(Playing("WhaleRewardBtn/LoopTimeline"));
  EXPECT_EQ(button->spriteName(), home->whaleRewardBtnDisappearSprite);
  EXPECT_FALSE(Shown("WhaleRewardBtn/Baloon"));
  EXPECT_TRUE(Shown("WhaleRewardBtn/HistoryText"));
}

TEST_F(HomePageIdleTest, WithoutAWhaleTheButtonShowsItsOtherSpriteAndDoesNotLoop) {
  flagAdapter->set.insert(ProjectFlagConst::DisplayGameStartTips);
  // WhaleOut isn't called, so this relies on the local server starting with no whale out.
  OpenHome(true);
  const auto button = At<plat::Image>("WhaleRewardBtn");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->spriteName(), home->whaleRewardBtnDisappearSprite);
  // Gives a loop that starts a few frames late the chance to show up before its absence is
  // checked.
  engine.StepFrames(10);
  EXPECT_FALSE(Playing("WhaleRewardBtn/LoopTimeline"));
}

/// Opens the page straight into Idle (tips seen) or through GameStart, and checks when the
/// clips and the balloon stand in their end poses.
void HomePageIdleTest::CheckIdleEntry(bool tipsSeen) {
  if (tipsSeen) flagAdapter->set.insert(ProjectFlagConst::DisplayGameStartTips);
  OpenHome(true);
  const bool atOnce = tipsSeen;  // on opening straight into Idle everything ends at once
  const auto cellInfo = At<plat::ClipAnimation>("DeckCellInfoArea");
  const auto list = At<plat::ClipAnimation>("ListArea");
  ASSERT_NE(cellInfo, nullptr);
  ASSERT_NE(list, nullptr);
  // Comparing with atOnce checks both routes with one line: after opening straight into Idle the
  // clip must have ended, and after GameStart it must still be unfinished, because Idle has only
  // just been entered.
  EXPECT_EQ(kiv::UIBase::IsAnimationEnd(cellInfo, UIHome::ExistDeckCellSetInfoClip), atOnce);
  EXPECT_EQ(kiv::UIBase::IsAnimationEnd(list, UIHome::ExistListAreaClip), atOnce);
  EXPECT_EQ(Playing("WhaleRewardBtn/BaloonTimeline"), atOnce);
  // The balloon comes last, once the clips, the deck's move and the footer's opening have ended.
  ASSERT_TRUE(engine.RunUntil([&] { return Playing("WhaleRewardBtn/BaloonTimeline"); }, 200));
  EXPECT_TRUE(kiv::UIBase::IsAnimationEnd(cellInfo, UIHome::ExistDeckCellSetInfoClip));
  EXPECT_TRUE(kiv::UIBase::IsAnimationEnd(list, UIHome::ExistListAreaClip));
  // The deck's move plays on the page's root object, hence the path ".".
  EXPECT_TRUE(kiv::UIBase::IsAnimationEnd(At<plat::ClipAnimation>("."), UIHome::HomeDeckUpClip));
}

TEST_F(HomePageIdleTest, OpeningStraightIntoIdleShowsTheEndPosesAtOnce) { CheckIdleEntry(true); }

TEST_F(HomePageIdleTest, IdleAfterGameStartPlaysTheClipsWithTheFooterThenTheBalloon) { CheckIdleEntry(false); }

TEST_F(HomePageIdleTest, EachInformationButtonTogglesItsOwnHelpBalloon) {
  flagAdapter->set.insert(ProjectFlagConst::DisplayGameStartTips);
  OpenHome(true);
  const auto viewModel = home->services().viewModel;
  // Names the other balloon too, so that a button opening both, or the wrong one, is caught.
  struct Case {
    const char* path;
    const char* other;
    void (UIHome::*toggle)();
    std::shared_ptr<UIHelpPopupViewModel> model;
  };
  // Built after OpenHome because the models come from the opened page's view model. Each round
  // ends with its balloon closed, so the second starts from the same state as the first.
  const Case cases[] = {
      {"StaminaHelpPopup", "AutoZavoHelpPopup", &UIHome::OnClickStaminaInformation, viewModel->StaminaHelpPopupViewModel},
      {"AutoZavoHelpPopup", "StaminaHelpPopup", &UIHome::OnClickAutoZavoInformation, viewModel->AutoZavoHelpPopupViewModel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto popup = At<UIHelpPopup>(c.path);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->CurrentViewModel(), c.model) << "bound when the page opened";
    EXPECT_FALSE(Shown(c.path));
    ((*home).*c.toggle)();
    // The first toggle opens the balloon and the second, below, closes it.
    EXPECT_TRUE(Shown(c.path));
    EXPECT_FALSE(Shown(c.other));
    ((*home).*c.toggle)();
    EXPECT_FALSE(Shown(c.path));
  }
}

TEST_F(HomePageIdleTest, APullReloadsTheShownListFromTheServerAndGivesTheOverlayLevelBack) {
  flagAdapter->set.insert(ProjectFlagConst::DisplayGameStartTips);
  OpenHome(true);
  // The pickers' sort-filter settings, which the dialogs' registrations give the page's scope.
  const auto viewModel = home->services().viewModel;
  viewModel->SortFilterTackleListDialogViewModel = std::make_shared<UISortFilterTackleListDialogViewModel>();
  viewModel->SortFilterLandListDialogViewModel = std::make_shared<UISortFilterLandListDialogViewModel>();
  const auto frame = At<UICommonListFrame>("ListArea/ListFrame");
  ASSERT_NE(frame, nullptr);
  // Same order as displayList in SetUp, so the index picks the list kind in the checks that
  // follow.
  const auto lists = frame->CommonLists();
  ASSERT_EQ(lists.size(), 3u);
  EXPECT_EQ(home->TackleRefreshFunction(), lists[0]->RefreshFunction());
  EXPECT_EQ(home->LandRefreshFunction(), lists[1]->RefreshFunction());
  EXPECT_EQ(home->ItemRefreshFunction(), lists[2]->RefreshFunction());
  ASSERT_NE(home->TackleRefreshFunction(), nullptr);

  struct Case {
    CommonListType shown;
    std::shared_ptr<PullToRequestFunction> control;
    const char* fetched;  // the server field the reload asks for
  };
  const Case cases[] = {
      {CommonListType::Tackle, home->TackleRefreshFunction(), "tackles"},
      {CommonListType::Land, home->LandRefreshFunction(), "lands"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CommonListTypeName(c.shown));
    // The list is shown before the log's size is taken, so requests logged during the switch
    // aren't mistaken for the reload's.
    frame->ChangeDisplayType(c.shown, {}, nullptr, true);
    const auto before = peer.server.Log().size();
    // The count is static and must be back at zero between rounds; a level left over would keep
    // the rows' entry animation switched off and spoil the next check.
    EXPECT_EQ(CommonListUtil::ForceEndCount(), 0);
    // Stands in for the player's pull by firing the control's event directly.
    c.control->OnRefresh().Invoke();
    ASSERT_TRUE(engine.RunUntil([&] { return CommonListUtil::ForceEndCount() == 1; }, 5))
        << "the rows skip their entry animation during the reload";
    // Rise and fall are awaited separately: waiting for zero alone would succeed at once, before
    // the reload had begun.
    ASSERT_TRUE(engine.RunUntil([&] { return CommonListUtil::ForceEndCount() == 0; }, 400));
    const auto fields = RootFields(before);
    // Only asks that the field is among those requested; the reload may fetch others besides.
    EXPECT_NE(std::find(fields.begin(), fields.end(), c.fetched), fields.end()) << ::testing::PrintToString(fields);
    EXPECT_EQ(frame->CurrentListType(), c.shown);
  }

  // A reload whose fetch fails (the connection is reset) gives its level back all the same.
  frame->ChangeDisplayType(CommonListType::Tackle, {}, nullptr, true);
  // Armed just before the pull so that the reload's request is the one that meets the reset.
  peer.server.ResetNext();
  home->TackleRefreshFunction()->OnRefresh().Invoke();
  ASSERT_TRUE(engine.RunUntil([&] { return CommonListUtil::ForceEndCount() == 1; }, 5));
  // The bound is far wider than the 400 of a successful reload, leaving room for the failure to be
  // handled.
  ASSERT_TRUE(engine.RunUntil([&] { return CommonListUtil::ForceEndCount() == 0; }, 3000));
  EXPECT_EQ(changer->CurrentPageName(), "Home");
  EXPECT_EQ(frame->CurrentListType(), CommonListType::Tackle);
}

TEST_F(HomePageIdleTest, OpeningThePageGivesTheCrashReporterThePlayersSupportId) {
  flagAdapter->set.insert(ProjectFlagConst::DisplayGameStartTips);
  // The recorded id is static, so a value from an earlier test would break the empty check below.
  plat::native::CrashReportSdk::Reset();
  const auto reporterObject = plat::GameObject::Create("CrashlyticsController");
  const auto reporter = reporterObject->AddComponent<kiv::CrashlyticsController>();
  EnvUtil env(EnvUtil::Services{{}, {}, {}, {}, {}});
  env.SetCrashReporter(reporter);
  // Resolves the service at each call rather than once: root is still null for the first call,
  // which gives an empty id, and is built by the time the page opens.
  EnvUtil::SetGetSupportIdFunc([this]() -> std::string {
    const auto pageCommon = root ? root->TryResolve<PageCommonInfoService>() : nullptr;
    return pageCommon ? pageCommon->GetSupportId() : std::string();
  });
  EnvUtil::SetCrashlyticsToSupportId();
  EXPECT_EQ(plat::native::CrashReportSdk::UserId(), "") << "no support id before the player is known";
  OpenHome(true);
  // The test doesn't call SetCrashlyticsToSupportId again, so the id can only have arrived through
  // opening the page. A player with id 42 would give "S42".
  EXPECT_EQ(plat::native::CrashReportSdk::UserId(), "S" + std::to_string(peer.player.userId));
  env.Dispose();
}

}  // namespace
}  // namespace nerolu::test
