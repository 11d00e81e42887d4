// The tackle detail page's attribute-point, skill-unlock and skill power-up flows against the
// local game server (timed tackle work: UT costs, points within what is left, retryable
// power-ups), dialogs scripted: for each flow a table of the dialog's answers ("Decision",
// "Cancel", 0), a refusal and a failing server call, each checked against the requests the
// server saw (one preview and one commit at most, also after a double press), what the
// server then holds, the state stack and the page's buttons afterwards. The power-up's
// retries follow: each retry commits once with the last try's token, the skill level rises
// once, and the tries end where the server's count ends.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/page/facade/KivPage.h"
#include "game/app/pages/UIDetailPageParameters.h"
#include "game/pages/tackle/detail/UITackleDetail.h"
#include "game/pages/tackle/detail/UITackleDetailMainViewModel.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/cutscene/UITacklePowerUpCutSceneViewModel.h"
#include "game/ui/cutscene/UITackleUnlockCutSceneViewModel.h"
#include "game/ui/dialog/tackle/UITacklePowerUpDialogViewModel.h"
#include "game/ui/dialog/tackle/UIUnlockDialogViewModel.h"
#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/control/Button.h"
#include "tests/game/pages/detail/page/DetailPageFixture.h"
#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/ServerRunOptions.h"

namespace nerolu::test {
namespace {

/// What the server holds of the tackle under test.
struct SkillFlowHolding {
  int remainingTenths = 0;
  int lureTenths = 0;
  int reelTenths = 0;
  int skillLevel = 0;
  double skillValue = 0;
  std::string ut;
  bool operator==(const SkillFlowHolding&) const = default;
};

class DetailSkillFlowTest : public DetailPageFixture {
 protected:
  void SetUp() override {
    DetailPageFixture::SetUp();
    previousHandler_ = plat::SetUnobservedExceptionHandler([this](std::exception_ptr e) {
      try {
        std::rethrow_exception(e);
      } catch (const std::exception& error) {
        failures.push_back(error.what());
      } catch (...) {
        failures.push_back("?");
      }
    });
  }
  void TearDown() override {
    plat::SetUnobservedExceptionHandler(previousHandler_);
    DetailPageFixture::TearDown();
  }

  /// A new RARE tackle with 3 points to hand out and the given skill level, the player's UT
  /// balance `ut`, and its detail page opened on the shelf.
  std::shared_ptr<UITackleDetail> OpenSkillTackle(int skillLevel, const char* ut) {
    if (SettledPage() != "Start") {
      kiv::KivPage::ChangePage("back");
      EXPECT_EQ(SettledPage(), "Start");
    }
    peer.server.SetBalance(peer.player.userId, kiv::test::PeerBalance{"0", "0", ut});
    tackle = peer.server.AddTackle(peer.player.userId, "RARE");
    peer.server.EditState([&](kiv::test::gameserver::ModelState& s) {
      auto& t = s.players.at(peer.player.userId).tackles.at(tackle);
      t.level = 7;
      t.skillLevel = skillLevel;
      t.remainingPointTenths = 30;
    });
    LoadHoldings();
    auto parameter = std::make_shared<UITackleDetailPageParameter>();
    parameter->TackleId = TackleId(std::to_string(tackle));
    parameter->TackleIdList = {TackleId(std::to_string(tackle))};
    parameter->DisplayMode = UITackleDetailDisplayMode::ShelfMode;
    ChangeTo("tackle_detail_open", parameter, "TackleDetail");
    auto page = std::dynamic_pointer_cast<UITackleDetail>(kiv::KivPage::CurrentPageMainUI());
    EXPECT_NE(page, nullptr);
    script = std::make_shared<DetailScript>();
    if (page) page->actions = ScriptedActions(script);
    return page;
  }

  /// Tackle work that costs UT and keeps its limits, on the client's clock.
  void StartTimedWork() {
    kiv::test::gameserver::SetTimedTackleWork(peer.server, "0");
    peer.peerClock->Set(std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count());
  }

  SkillFlowHolding Held() const {
    SkillFlowHolding h;
    peer.server.ReadState([&](const kiv::test::gameserver::ModelState& s) {
      const auto& p = s.players.at(peer.player.userId);
      const auto& t = p.tackles.at(tackle);
      h = {t.remainingPointTenths, t.addedPointTenths[0], t.addedPointTenths[1], t.skillLevel, t.skillValue, p.ut.Text()};
    });
    return h;
  }

  static bool Interactable(const std::shared_ptr<UITackleDetail>& page, const kiv::ComponentLink<UIButton>& link) {
    const auto button = link.Get(*page);
    return button && button->Button() && button->Button()->interactable();
  }
  static bool Shown(const std::shared_ptr<UITackleDetail>& page, const kiv::ComponentLink<plat::Transform>& link) {
    const auto part = link.Get(*page);
    return part && part->gameObject().activeSelf();
  }

  /// Presses twice, as an impatient player does, and waits until the flow gave the page back.
  void PressTwice(const std::shared_ptr<UITackleDetail>& page, void (UITackleDetail::*press)()) {
    ((*page).*press)();
    ((*page).*press)();
    ASSERT_TRUE(RunFramesUntil([&] { return !page->IsFlowRunning(); }));
    engine.StepFrames(3);
  }

  std::uint64_t tackle = 0;
  std::shared_ptr<DetailScript> script;
  std::vector<std::string> failures;

 private:
  plat::UnobservedExceptionHandler previousHandler_;
};

/// One row of a flow's table.
struct SkillFlowCase {
  const char* name;
  std::int64_t answer;
  const char* ut;             // the player's UT balance ("0": the server refuses what costs)
  const char* failing;        // a root field the server fails once, or ""
  std::size_t previews;       // requests of the flow's preparation
  std::size_t commits;        // requests of its commit
  bool changed;               // the server's holding moved as the commit says
  std::size_t stackedAfter;
  std::vector<std::string> trace;
  bool fails;                 // a failing call reaches the exception handling
};

TEST_F(DetailSkillFlowTest, AddingPointsSpendsThemOnceAndShowsWhatIsLeft) {
  OpenStart(true);
  StartTimedWork();
  const std::int64_t decision = kiv::Kiv::H("Decision");
  const std::int64_t cancel = kiv::Kiv::H("Cancel");
  const std::vector<SkillFlowCase> cases = {
      {"decided", decision, "10", "", 0, 1, true, 0, {"AddPoint", "Notify:The points were added."}, false},
      {"cancelled", cancel, "10", "", 0, 0, false, 0, {"AddPoint"}, false},
      // Neither answer: the state stays stacked, as the flow leaves it, but the page is free.
      {"not shown", 0, "10", "", 0, 0, false, 1, {"AddPoint"}, false},
      {"failing commit", decision, "10", "consumeRemainingPoint", 0, 1, false, 1, {"AddPoint"}, true},
  };
  for (const SkillFlowCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto page = OpenSkillTackle(1, c.ut);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Interactable(page, page->pointBtn));
    const SkillFlowHolding before = Held();
    const std::size_t commits = peer.Count("consumeRemainingPoint");
    script->Answer("AddPoint", {c.answer});
    if (*c.failing) peer.server.FailNextWithError(c.failing, "E_TEST", "the call failed");
    failures.clear();
    PressTwice(page, &UITackleDetail::OnClickAttributePointButton);
    EXPECT_EQ(peer.Count("consumeRemainingPoint") - commits, c.commits);
    EXPECT_EQ(script->trace, c.trace);
    EXPECT_EQ(page->StateMachine()->StackCount(), c.stackedAfter);
    EXPECT_EQ(failures.empty(), !c.fails) << ::testing::PrintToString(failures);
    const SkillFlowHolding after = Held();
    if (c.changed) {
      // 1 to the lure and 0.5 to the reel, out of the 3 left.
      EXPECT_EQ(after.remainingTenths, 15);
      EXPECT_EQ(after.lureTenths, before.lureTenths + 10);
      EXPECT_EQ(after.reelTenths, before.reelTenths + 5);
      EXPECT_FLOAT_EQ(page->ViewModelOfPage()->RemainingPoint, 1.5f);
      const auto left = page->txtPointIconValue.Get(*page);
      ASSERT_NE(left, nullptr);
      EXPECT_EQ(left->GetText(), "1.5");
    } else {
      EXPECT_EQ(after, before);
      EXPECT_FLOAT_EQ(page->ViewModelOfPage()->RemainingPoint, 3.0f);
    }
    EXPECT_TRUE(Interactable(page, page->pointBtn));
  }

  // More points than are left: the server refuses the commit and keeps them all.
  auto page = OpenSkillTackle(1, "10");
  ASSERT_NE(page, nullptr);
  const SkillFlowHolding before = Held();
  script->points = {"2", "1.5", "0", "0"};
  script->Answer("AddPoint", {decision});
  failures.clear();
  PressTwice(page, &UITackleDetail::OnClickAttributePointButton);
  EXPECT_EQ(Held(), before);
  EXPECT_EQ(failures.size(), 1u) << "the refusal reaches the exception handling";
  const auto log = peer.server.Log();
  ASSERT_FALSE(log.empty());
  ASSERT_EQ(log.back().rootFields, std::vector<std::string>{"consumeRemainingPoint"});
  EXPECT_EQ(log.back().errorCodes, std::vector<std::string>{"APP_INVALID_POINT"});

  // Every point spent: the button stays but cannot be pressed.
  script->points = {"3", "0", "0", "0"};
  script->Answer("AddPoint", {decision});
  PressTwice(page, &UITackleDetail::OnClickAttributePointButton);
  EXPECT_EQ(Held().remainingTenths, 0);
  EXPECT_FALSE(Interactable(page, page->pointBtn));
}

TEST_F(DetailSkillFlowTest, UnlockingTheSkillPreparesOnceCommitsOnceAndTheCutScenesOkShowsIt) {
  OpenStart(true);
  StartTimedWork();
  const std::int64_t decision = kiv::Kiv::H("Decision");
  const std::int64_t cancel = kiv::Kiv::H("Cancel");
  const std::vector<SkillFlowCase> cases = {
      // The unlock's state stays stacked under its cut scene.
      {"decided", decision, "10", "", 1, 1, true, 1, {"Unlock", "UnlockCutScene"}, false},
      {"cancelled", cancel, "10", "", 1, 0, false, 0, {"Unlock"}, false},
      {"not shown", 0, "10", "", 1, 0, false, 1, {"Unlock"}, false},
      // Short of UT: the dialog shows why and can only be closed.
      {"refused", cancel, "0", "", 1, 0, false, 0, {"Unlock"}, false},
      {"failing preview", decision, "10", "prepareUnlockingTackleSkill", 1, 0, false, 0, {}, true},
      {"failing commit", decision, "10", "unlockTackleSkill", 1, 1, false, 1, {"Unlock"}, true},
  };
  const auto dialog = root->Resolve<UIUnlockDialogViewModel>();
  for (const SkillFlowCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto page = OpenSkillTackle(0, c.ut);
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->ViewModelOfPage()->IsUnlockedSkill);
    const SkillFlowHolding before = Held();
    const std::size_t previews = peer.Count("prepareUnlockingTackleSkill");
    const std::size_t commits = peer.Count("unlockTackleSkill");
    script->Answer("Unlock", {c.answer});
    if (*c.failing) peer.server.FailNextWithError(c.failing, "E_TEST", "the call failed");
    failures.clear();
    PressTwice(page, &UITackleDetail::OnClickUnlockSkillButton);
    EXPECT_EQ(peer.Count("prepareUnlockingTackleSkill") - previews, c.previews);
    EXPECT_EQ(peer.Count("unlockTackleSkill") - commits, c.commits);
    EXPECT_EQ(script->trace, c.trace);
    EXPECT_EQ(page->StateMachine()->StackCount(), c.stackedAfter);
    EXPECT_EQ(failures.empty(), !c.fails) << ::testing::PrintToString(failures);
    if (std::string(c.ut) == "0") {
      EXPECT_FALSE(dialog->IsEnableUnlockSKill);
      EXPECT_NE(dialog->ErrorMessage.find("The UT balance is not enough"), std::string::npos) << dialog->ErrorMessage;
    }
    const SkillFlowHolding after = Held();
    if (!c.changed) {
      EXPECT_EQ(after, before);
      continue;
    }
    EXPECT_EQ(after.skillLevel, 1);
    EXPECT_EQ(after.ut, "7") << "the unlock costs 3 UT";
    // The cut scene's OK shows the unlocked skill with the level the server answered.
    const auto scene = page->ViewModelOfPage()->TackleUnlockCutSceneViewModel;
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->OnOkButtonAction);
    EXPECT_FALSE(Shown(page, page->afterUnlockSkillArea));
    auto ok = scene->OnOkButtonAction({});
    engine.RunUntilComplete(ok);
    EXPECT_EQ(page->ViewModelOfPage()->SkillLevel, 1);
    EXPECT_TRUE(Shown(page, page->afterUnlockSkillArea));
    EXPECT_FALSE(Shown(page, page->beforeUnlockSkillArea));
    EXPECT_EQ(peer.Count("unlockTackleSkill") - commits, 1u) << "the OK sends nothing";
  }
}

TEST_F(DetailSkillFlowTest, APowerUpCommitsOnceAndItsRetriesReplaceTheTryUntilTheServersCountEnds) {
  OpenStart(true);
  StartTimedWork();
  const std::int64_t decision = kiv::Kiv::H("Decision");
  const std::int64_t cancel = kiv::Kiv::H("Cancel");
  const std::vector<SkillFlowCase> cases = {
      {"decided", decision, "10", "", 1, 1, true, 1, {"TacklePowerUp", "PowerUpCutScene"}, false},
      {"cancelled", cancel, "10", "", 1, 0, false, 0, {"TacklePowerUp"}, false},
      {"not shown", 0, "10", "", 1, 0, false, 1, {"TacklePowerUp"}, false},
      {"refused", cancel, "0", "", 1, 0, false, 0, {"TacklePowerUp"}, false},
      {"failing preview", decision, "10", "prepareUnlockingTackleSkill", 1, 0, false, 0, {}, true},
      {"failing commit", decision, "10", "unlockTackleSkill", 1, 1, false, 1, {"TacklePowerUp"}, true},
  };
  const auto dialog = root->Resolve<UITacklePowerUpDialogViewModel>();
  for (const SkillFlowCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto page = OpenSkillTackle(1, c.ut);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->ViewModelOfPage()->IsUnlockedSkill);
    const SkillFlowHolding before = Held();
    const std::size_t previews = peer.Count("prepareUnlockingTackleSkill");
    const std::size_t commits = peer.Count("unlockTackleSkill");
    script->Answer("TacklePowerUp", {c.answer});
    if (*c.failing) peer.server.FailNextWithError(c.failing, "E_TEST", "the call failed");
    failures.clear();
    PressTwice(page, &UITackleDetail::OnClickSkillPowerUpButton);
    EXPECT_EQ(peer.Count("prepareUnlockingTackleSkill") - previews, c.previews);
    EXPECT_EQ(peer.Count("unlockTackleSkill") - commits, c.commits);
    EXPECT_EQ(script->trace, c.trace);
    EXPECT_EQ(page->StateMachine()->StackCount(), c.stackedAfter);
    EXPECT_EQ(failures.empty(), !c.fails) << ::testing::PrintToString(failures);
    if (std::string(c.ut) == "0") {
      EXPECT_FALSE(dialog->IsEnablePowerUp);
      EXPECT_NE(dialog->ErrorMessage.find("The UT balance is not enough"), std::string::npos) << dialog->ErrorMessage;
    }
    const SkillFlowHolding after = Held();
    if (!c.changed) {
      EXPECT_EQ(after, before);
      continue;
    }
    EXPECT_EQ(after.skillLevel, 2);
    EXPECT_DOUBLE_EQ(after.skillValue, before.skillValue + 0.5);
    EXPECT_EQ(after.ut, "7");
    EXPECT_EQ(script->retryTokens, std::vector<std::string>{""}) << "a new power-up passes no token";
    EXPECT_EQ(page->ViewModelOfPage()->PowerUpRemainingTimes, 2) << "the server's retry count";
  }
}

TEST_F(DetailSkillFlowTest, EachPowerUpRetryCommitsOnceWithTheLastTokenAndTheFinishKeepsTheLastTry) {
  OpenStart(true);
  StartTimedWork();
  auto page = OpenSkillTackle(1, "10");
  ASSERT_NE(page, nullptr);
  const SkillFlowHolding before = Held();
  const std::size_t commits = peer.Count("unlockTackleSkill");
  const auto vm = page->ViewModelOfPage();
  const auto dialog = root->Resolve<UITacklePowerUpDialogViewModel>();
  const auto scene = vm->TacklePowerUpCutSceneViewModel;
  ASSERT_NE(scene, nullptr);
  script->Answer("TacklePowerUp", {kiv::Kiv::H("Decision")});
  PressTwice(page, &UITackleDetail::OnClickSkillPowerUpButton);
  ASSERT_EQ(peer.Count("unlockTackleSkill") - commits, 1u);
  ASSERT_TRUE(scene->RetryAction);
  ASSERT_TRUE(scene->FinishActionAsync);

  // Two retries, as the server grants: each opens the dialog with the tries left and commits
  // with the token the last try left; the cut scene plays after each.
  for (int retry = 1; retry <= 2; ++retry) {
    SCOPED_TRACE(retry);
    script->Answer("TacklePowerUp", {kiv::Kiv::H("Decision")});
    auto again = scene->RetryAction({});
    engine.RunUntilComplete(again);
    EXPECT_EQ(peer.Count("unlockTackleSkill") - commits, static_cast<std::size_t>(1 + retry));
    EXPECT_EQ(dialog->RemainingTimes, 3 - retry);
    ASSERT_EQ(script->retryTokens.size(), static_cast<std::size_t>(1 + retry));
    EXPECT_FALSE(script->retryTokens.back().empty());
    EXPECT_NE(script->retryTokens.back(), script->retryTokens[static_cast<std::size_t>(retry) - 1]);
    EXPECT_EQ(script->Count("PowerUpCutScene"), static_cast<std::size_t>(1 + retry));
    EXPECT_EQ(vm->PowerUpRemainingTimes, 2 - retry);
  }
  const SkillFlowHolding tried = Held();
  EXPECT_EQ(tried.skillLevel, before.skillLevel + 1) << "retries replace the try, they add no level";
  EXPECT_DOUBLE_EQ(tried.skillValue, before.skillValue + 1.5) << "the third try's increase";
  EXPECT_EQ(tried.ut, "7") << "retries cost nothing more";

  // No try left: a retry opens nothing and sends nothing.
  auto none = scene->RetryAction({});
  engine.RunUntilComplete(none);
  EXPECT_EQ(peer.Count("unlockTackleSkill") - commits, 3u);
  EXPECT_EQ(script->Count("TacklePowerUp"), 3u);

  // The finish keeps the last try and ends the power-up.
  auto finish = scene->FinishActionAsync({});
  engine.RunUntilComplete(finish);
  EXPECT_EQ(vm->PowerUpRemainingTimes, 0);
  EXPECT_EQ(dialog->RemainingTimes, 0);
  EXPECT_TRUE(dialog->RetryToken.empty());
  EXPECT_EQ(vm->SkillLevel, before.skillLevel + 1);
  EXPECT_EQ(Held(), tried);

  // A retry cancelled at its dialog pops the power-up's state and sends nothing.
  script->Answer("TacklePowerUp", {kiv::Kiv::H("Decision"), kiv::Kiv::H("Cancel")});
  PressTwice(page, &UITackleDetail::OnClickSkillPowerUpButton);
  const std::size_t afterSecond = peer.Count("unlockTackleSkill");
  const std::size_t stacked = page->StateMachine()->StackCount();
  auto cancelled = scene->RetryAction({});
  engine.RunUntilComplete(cancelled);
  EXPECT_EQ(peer.Count("unlockTackleSkill"), afterSecond);
  EXPECT_EQ(page->StateMachine()->StackCount(), stacked - 1);
}

}  // namespace
}  // namespace nerolu::test
