// The tackle, deck-cell and craft confirmations end to end against the local game server:
// each view model filled from the server's preview as its page fills it (the level-up, the
// boost, the skill unlock, the points, the repair, the new cell, the recipe), the dialog
// opened through UIUtil, its decision tapped, and the server's state changed once by the
// operation the delegate ran.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/recipe/RecipeInfo.h"
#include "game/domain/tackle/TackleInfo.h"
#include "game/protocol/CommonRecords.h"
#include "game/protocol/DeckRecords.h"
#include "game/protocol/ShopRecords.h"
#include "game/protocol/TackleRecords.h"
#include "game/ui/dialog/craft/UITokenCraftDialogViewModel.h"
#include "game/ui/controls/display/UILevelUpText.h"
#include "game/ui/controls/point/UIConsumePointValue.h"
#include "game/ui/dialog/deck/UIAddNewZoneDialogViewModel.h"
#include "game/ui/dialog/tackle/UIRepairDialogViewModel.h"
#include "game/ui/dialog/tackle/UITackleAddPointDialogViewModel.h"
#include "game/ui/dialog/tackle/UITackleBoostDialogViewModel.h"
#include "game/ui/dialog/tackle/UITackleLevelUpDialogViewModel.h"
#include "game/ui/dialog/tackle/UIUnlockDialogViewModel.h"
#include "tests/game/ui/dialog/tackle/TackleDialogTestSupport.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu {
namespace {

using kiv::test::gameserver::kFirstSeededId;
using kiv::test::gameserver::ModelState;

// The result of an opening closed by its decision button. The pages act on this value, as the
// repair and new cell tests do below.
const std::int64_t kPeerDecision = kiv::Kiv::H("Decision");

/// The preview's reasons as the pages show them: one per line.
std::string PeerReasonsText(const std::optional<std::vector<std::optional<std::string>>>& reasons) {
  // No list gives an empty text. The break is added just when something is already there: "A", "B"
  // become "A\nB", "A" and a null become "A\n", and a null followed by "B" gives "B" without a
  // leading break.
  std::string text;
  if (!reasons) return text;
  for (const auto& reason : *reasons) {
    if (!text.empty()) text += "\n";
    text += reason.value_or("");
  }
  return text;
}

/// The preview's costs as cost rows.
std::vector<std::shared_ptr<UIConsumePointValueViewModel>> PeerCostRows(const std::optional<std::vector<std::shared_ptr<Cost>>>& costs) {
  // No list gives no rows, a null entry is skipped, and a cost without an amount counts as "0".
  // The result may therefore be empty, which callers needing a single cost must check before
  // taking front().
  std::vector<std::shared_ptr<UIConsumePointValueViewModel>> rows;
  if (!costs) return rows;
  for (const auto& cost : *costs)
    if (cost) rows.push_back(std::make_shared<UIConsumePointValueViewModel>(cost->amount.value_or("0"), cost->typeValue()));
  return rows;
}

/// What the server holds of one tackle (nothing when it is gone).
struct PeerTackleView {
  // The zeros are also what a missing tackle gives, so a test about a tackle being gone must look
  // at `exists`.
  int level = 0;
  int skillLevel = 0;
  double durabilityHearts = 0;
  bool exists = false;
};

// Connects the three repositories to the local game server. The tests change or read the server's
// state directly, while the previews and the operations go through the repositories as in the
// game.
class TackleDialogPeerTest : public test::TackleDialogFixture {
 protected:
  // The base fixture has to be up before the peers start; the test bodies use `peers` without
  // checking it.
  void SetUp() override {
    TackleDialogFixture::SetUp();
    StartPeers();
  }
  template <class T>
  T Await(plat::Task<T> task) {
    // The task is a parameter held by value, so it lives until RunToEnd has finished with it, even
    // when the caller passes a temporary.
    return RunToEnd(task);
  }
  // Reads the server's own list instead of anything the client holds, so the checks see what was
  // really stored. Its name hides the protocol's Tackle record inside the class, which is why that
  // record is written ::nerolu::Tackle below.
  PeerTackleView Tackle(std::uint64_t id) const {
    for (const auto& t : peers->server.Tackles(peers->player.userId))
      if (t.id == id) return {t.level, t.skillLevel, t.durabilityHearts, true};
    return {};
  }
  /// Taps the decision of `key` and runs the opening to its end.
  std::int64_t Decide(plat::Task<std::int64_t>& opening, const std::string& key) {
    // Checked before the tap, so a preview that wrongly disabled the button fails here with a
    // clear cause.
    EXPECT_TRUE(IsInteractable(key, "Buttons/Decision"));
    EXPECT_TRUE(Tap(key, "Buttons/Decision"));
    return RunToEnd(opening);
  }

  // The tests' delegates reach these through `this`, so an opening has to end while the fixture is
  // still alive.
  TackleInfoRepository tackles;
  DeckInfoRepository decks;
  RecipeInfoRepository recipes;
};

// The pattern of the tests below: add a tackle, ask for the preview, copy it into the view model,
// confirm, then compare the server's state and the number of operations it received.
TEST_F(TackleDialogPeerTest, TheLevelUpPreviewFillsTheDialogAndItsDecisionRaisesTheLevelOnce) {
  const auto id = peers->server.AddTackle(peers->player.userId);
  const TackleId tackleId(id);
  const auto preview = Await(tackles.PrepareUpgradingTackleLevelAsync(tackleId, {}))->prepareUpgradingTackleLevel;
  // Stops the test here, because the lines that follow dereference the preview.
  ASSERT_TRUE(preview);
  auto m = Model<UITackleLevelUpDialogViewModel>();
  m->TackleId = tackleId;
  m->LevelUpTextViewModel = std::make_shared<UILevelUpTextViewModel>();
  m->LevelUpTextViewModel->BeforeLevel = preview->currentLevel;
  // The server may leave out the new level; the current one is then shown on both sides instead of
  // an invented value.
  m->LevelUpTextViewModel->AfterLevel = preview->newLevel.value_or(preview->currentLevel);
  m->CostPointList = PeerCostRows(preview->costs);
  m->IsEnableLevelUp = preview->upgradable;
  m->ErrorMessage = PeerReasonsText(preview->reasons);
  // A coroutine lambda finds its captures in the lambda object, not in its own frame. The view
  // model must therefore keep this action until the task it returned has ended. The parameters are
  // taken by value and are not affected.
  m->LevelUpApiAction = [this](TackleId target, plat::CancellationToken token) -> plat::Task<> {
    co_await tackles.UpgradeTackleLevelAsync(target, token);
  };
  auto opening = OpenShown(&UIUtil::OpenTackleLevelUpDialogAsync, "TackleLevelUp");
  // The level shown comes from the preview, while the level checked after the decision comes from
  // the server; both must be 2.
  EXPECT_EQ(LabelText("TackleLevelUp", "Panel/Level/After/Label"), "2");
  EXPECT_EQ(Decide(opening, "TackleLevelUp"), kPeerDecision);
  EXPECT_EQ(Tackle(id).level, 2);
  // The state alone would not show a repeated request that the server turned down, so the requests
  // are counted as well.
  EXPECT_EQ(peers->Count("upgradeTackleLevel"), 1u);
}

TEST_F(TackleDialogPeerTest, TheBoostPreviewFillsTheDialogAndItsDecisionFinishesTheUpgradeOnce) {
  const auto id = peers->server.AddTackle(peers->player.userId);
  const TackleId tackleId(id);
  const auto preview = Await(tackles.PrepareBoostingTackleLevelUpgradeAsync(tackleId, {}))->prepareBoostingTackleLevelUpgrade;
  ASSERT_TRUE(preview);
  auto m = Model<UITackleBoostDialogViewModel>();
  m->TackleId = tackleId;
  m->IsEnableBoost = preview->boostable;
  m->ErrorMessage = PeerReasonsText(preview->reasons);
  m->LimitTimeData = std::make_shared<UITimerTextViewModel>();
  // The end of the wait is set by the test, one hour ahead, and does not come from the preview.
  // The level below is reached without waiting for it.
  m->LimitTimeData->LimitDateTimeValue = plat::DateTime::UtcNow().AddSeconds(3600);
  const auto rows = PeerCostRows(preview->costs);
  // The boost dialog takes a single cost, so the first row is used, and null when there is none,
  // as front() on an empty list is undefined.
  m->CostPointData = rows.empty() ? nullptr : rows.front();
  m->LevelUpValueData = std::make_shared<UILevelUpTextViewModel>();
  m->LevelUpValueData->BeforeLevel = preview->currentLevel;
  m->LevelUpValueData->AfterLevel = preview->newLevel.value_or(preview->currentLevel);
  m->BoostApiAction = [this](TackleId target, plat::CancellationToken token) -> plat::Task<> {
    co_await tackles.BoostTackleLevelUpgradeAsync(target, token);
  };
  auto opening = OpenShown(&UIUtil::OpenTackleBoostDialogAsync, "TackleBoost");
  // The cost as the server priced it in the preview, carried through PeerCostRows to the label.
  EXPECT_EQ(LabelText("TackleBoost", "Panel/Cost/Value/Label"), "2");
  EXPECT_EQ(Decide(opening, "TackleBoost"), kPeerDecision);
  EXPECT_EQ(Tackle(id).level, 2);
  EXPECT_EQ(peers->Count("boostTackleLevelUpgrade"), 1u);
}

// Here the skill level is what must change on the server, and the dialog again takes one cost or
// null.
TEST_F(TackleDialogPeerTest, TheUnlockPreviewFillsTheDialogAndItsDecisionRaisesTheSkillOnce) {
  const auto id = peers->server.AddTackle(peers->player.userId);
  const TackleId tackleId(id);
  const auto preview = Await(tackles.PrepareUnlockingTackleSkillAsync(tackleId, {}))->prepareUnlockingTackleSkill;
  ASSERT_TRUE(preview);
  auto m = Model<UIUnlockDialogViewModel>();
  m->TackleId = tackleId;
  m->IsEnableUnlockSKill = preview->unlockable;
  m->ErrorMessage = PeerReasonsText(preview->reasons);
  const auto rows = PeerCostRows(preview->costs);
  m->CostPointViewModel = rows.empty() ? nullptr : rows.front();
  m->UnlockApiAction = [this](TackleId target, plat::CancellationToken token) -> plat::Task<> {
    co_await tackles.UnlockTackleSkillAsync(target, std::nullopt, token);
  };
  auto opening = OpenShown(&UIUtil::OpenUnlockDialogAsync, "Unlock");
  EXPECT_EQ(Decide(opening, "Unlock"), kPeerDecision);
  EXPECT_EQ(Tackle(id).skillLevel, 2);
  EXPECT_EQ(peers->Count("unlockTackleSkill"), 1u);
}

// Follows the points from the server to the dialog and back. The server counts in whole tenths,
// the protocol sends decimal texts, and the dialog works with floats, so each step has its own
// form of the same number.
TEST_F(TackleDialogPeerTest, ThePointsTheTackleHasLeftAreHandedOutAndTheServerKeepsThemOnce) {
  const auto id = peers->server.AddTackle(peers->player.userId);
  peers->server.EditState([&](ModelState& state) {
    // 25 tenths are the 2.5 points that the dialog shows as available.
    state.players.at(peers->player.userId).tackles.at(id).remainingPointTenths = 25;
  });
  const auto read = Await(tackles.GetTackleInfoAsync(nullptr, {}));
  std::shared_ptr<::nerolu::Tackle> record;
  // The record holds its id as text, so the number is converted for the comparison. The shared
  // pointer is copied, which keeps the record after the loop's temporary list is gone.
  for (const auto& t : read->tackles.value_or(std::vector<std::shared_ptr<::nerolu::Tackle>>{}))
    if (t && t->id == std::to_string(id)) record = t;
  ASSERT_TRUE(record);
  // A missing number counts as 0. A text that is no number would make stof throw and so fail the
  // test.
  const auto number = [](const std::optional<std::string>& text) { return std::stof(text.value_or("0")); };
  auto m = Model<UITackleAddPointDialogViewModel>();
  m->TackleId = TackleId(id);
  m->AvailablePoint = number(record->remainingPoint);
  const float cap = number(record->attributePointLimit);
  // Pairs each slot of the view model with the record's text for the same attribute, so that one
  // loop can fill all four. The order, lure, reel, line, rod, is also that of the server's added
  // points checked below.
  const std::pair<std::shared_ptr<UIAddPointValueViewModel>*, std::optional<std::string>*> attributes[] = {
      {&m->LureData, &record->lurePoint}, {&m->ReelData, &record->reelPoint},
      {&m->LineData, &record->linePoint}, {&m->RodData, &record->rodPoint}};
  for (const auto& [data, current] : attributes) {
    *data = std::make_shared<UIAddPointValueViewModel>();
    (*data)->CurrentValue = number(*current);
    (*data)->MaxValue = cap;
  }
  m->ConsumeRemainingPointApiAction = [this](TackleId target, std::shared_ptr<ConsumeRemainingPointInput> points,
                                             plat::CancellationToken token) -> plat::Task<> {
    co_await tackles.ConsumeRemainingPointAsync(target, std::move(points), token);
  };
  auto opening = OpenShown(&UIUtil::OpenAddPointDialogAsync, "TackleAddPoint");
  EXPECT_EQ(LabelText("TackleAddPoint", "Panel/Available/Label"), "2.5");
  // Each press adds one point, or what is left when that is less. Of 2.5 points the lure takes 1.0
  // and leaves 1.5, the rod takes 1.0 and leaves 0.5, and the last press gives the rod just that
  // 0.5, so it ends at 1.5.
  EXPECT_TRUE(PressLongTap("TackleAddPoint", "Panel/Lure/Plus"));
  EXPECT_TRUE(PressLongTap("TackleAddPoint", "Panel/Rod/Plus"));
  EXPECT_TRUE(PressLongTap("TackleAddPoint", "Panel/Rod/Plus"));
  EXPECT_EQ(Decide(opening, "TackleAddPoint"), kPeerDecision);
  EXPECT_EQ(peers->Count("consumeRemainingPoint"), 1u);
  peers->server.ReadState([&](const ModelState& state) {
    const auto& t = state.players.at(peers->player.userId).tackles.at(id);
    // 10 tenths for the lure and 15 for the rod make up the 25 that were available, so nothing is
    // lost or counted twice.
    EXPECT_EQ(t.remainingPointTenths, 0);
    EXPECT_EQ(t.addedPointTenths[0], 10);
    EXPECT_EQ(t.addedPointTenths[1], 0);
    EXPECT_EQ(t.addedPointTenths[2], 0);
    EXPECT_EQ(t.addedPointTenths[3], 15);
  });
  for (const auto& request : peers->server.Log()) {
    // The log also holds the other requests of this test. An empty list of root fields must be
    // ruled out before front() is called.
    if (request.rootFields.empty() || request.rootFields.front() != "consumeRemainingPoint") continue;
    const auto points = nlohmann::json::parse(request.variablesJson)["points"];
    // The amounts travel as texts with one decimal, so they are compared as strings and not as
    // numbers.
    EXPECT_EQ(points["lurePoint"], "1.0");
    EXPECT_EQ(points["reelPoint"], "0.0") << "an untouched attribute is sent as 0.0";
    EXPECT_EQ(points["linePoint"], "0.0");
    EXPECT_EQ(points["rodPoint"], "1.5");
  }
  // An exact comparison works here, because 2.5, 1.0 and 0.5 have exact binary forms and leave no
  // rounding error.
  EXPECT_EQ(m->AvailablePoint, 0.0f);
}

// The repair dialog just asks: it gets no action to run, and its result tells the page whether to
// repair. The test plays the page's part after the decision.
TEST_F(TackleDialogPeerTest, TheRepairPreviewIsConfirmedAndThePageRepairsOnce) {
  const auto id = peers->server.AddTackle(peers->player.userId);
  const auto consumed = peers->server.AddTackle(peers->player.userId);
  // Worn down to nothing, so that there is something to repair.
  peers->server.EditState([&](ModelState& state) { state.players.at(peers->player.userId).tackles.at(id).durabilityHearts = 0; });
  // The order of the two ids matters: the first tackle is repaired, the second is used up for it.
  const auto preview = Await(tackles.PrepareRepairingTackleAsync(TackleId(id), TackleId(consumed), {}))->prepareRepairingTackle;
  ASSERT_TRUE(preview);
  ASSERT_TRUE(preview->repairable);
  auto m = Model<UIRepairDialogViewModel>();
  m->InformationViewModel = std::make_shared<UIHelpPopupViewModel>();
  m->InformationViewModel->PopupStringContent = "Repairing spends another tackle";
  auto opening = OpenShown(&UIUtil::OpenRepairDialogAsync, "Repair");
  // Stops the test unless the decision was taken, since the repair below must follow from it.
  ASSERT_EQ(Decide(opening, "Repair"), kPeerDecision);
  // The repair page repairs on "Decision".
  Await(tackles.RepairTackleApiAsync(TackleId(id), TackleId(consumed), {}));
  EXPECT_EQ(Tackle(id).durabilityHearts, 3);
  // The repair has two effects, and both are checked: full hearts on one tackle and the other
  // gone.
  EXPECT_FALSE(Tackle(consumed).exists);
  EXPECT_EQ(peers->Count("repairTackle"), 1u);
}

// As with the repair, the dialog just confirms and the page sends the operation, so the request
// comes after the opening has ended.
TEST_F(TackleDialogPeerTest, TheNewCellPreviewFillsTheDialogAndThePageAddsOneCell) {
  peers->server.SetMaximumDeckItemsCount(peers->player.userId, 4, 16);
  const auto preview = Await(decks.PrepareIncreasingMaximumDeckItemsCountAsync({}))->prepareIncreasingMaximumDeckItemsCount;
  ASSERT_TRUE(preview);
  auto m = Model<UIAddNewZoneDialogViewModel>();
  m->ZoneNumTextViewModel = std::make_shared<UILevelUpTextViewModel>();
  m->ZoneNumTextViewModel->BeforeLevel = preview->currentCount;
  m->ZoneNumTextViewModel->AfterLevel = preview->newCount.value_or(preview->currentCount);
  m->CostPointViewModelList = PeerCostRows(preview->costs);
  m->IsEnableAddNewZone = preview->increasable;
  m->ErrorMessage = PeerReasonsText(preview->reasons);
  auto opening = OpenShown(&UIUtil::OpenAddNewZoneDialogAsync, "AddNewZone");
  EXPECT_EQ(LabelText("AddNewZone", "Panel/Costs/Cost1/Value/Label"), "10");
  // The preview has a single cost, so the second cost place must stay hidden instead of showing an
  // empty row.
  EXPECT_FALSE(IsObjectShown("AddNewZone", "Panel/Costs/Cost2"));
  // The number in the sentence is the count before the change, the 4 set above.
  EXPECT_EQ(LabelText("AddNewZone", "Panel/Content/Label"), "You have 4 zones. Add one more zone to your deck?");
  ASSERT_EQ(Decide(opening, "AddNewZone"), kPeerDecision);
  Await(decks.IncreaseMaximumDeckItemsCountAsync({}));
  EXPECT_EQ(peers->server.MaximumDeckItemsCount(peers->player.userId), 5);
  EXPECT_EQ(peers->Count("increaseMaximumDeckItemsCount"), 1u);
}

// The same recipe is previewed twice, with too little material and then with enough. The button
// thus follows the server's answer and not a value set by the test.
TEST_F(TackleDialogPeerTest, TheRecipePreviewGatesTheDecisionAndThePerformSpendsTheMaterialsOnce) {
  const RecipeId recipe(kFirstSeededId + 30);  // two zavo 1001 into UT
  peers->server.AddItem(peers->player.userId, "1001", "ZAVO");
  // Used for both previews. A missing preview gives an empty name and a disabled decision, and
  // calling it again overwrites what the first one left in the shared view model.
  const auto fill = [&](const std::shared_ptr<PreparePerformingRecipeResult>& preview) {
    auto m = Model<UITokenCraftDialogViewModel>();
    m->TokenCraftDetailInfoViewModel->RecipeId = recipe;
    m->TokenCraftDetailInfoViewModel->Name = preview && preview->recipe ? preview->recipe->name.value_or("") : "";
    m->IsEnableCraft = preview && preview->performable;
    // The recipe to perform arrives as `target`, from the view model's RecipeId, so the action
    // need not capture the local `recipe`.
    m->PerformRecipeApiAction = [this](RecipeId target, plat::CancellationToken token) -> plat::Task<> {
      co_await recipes.PerformRecipeAsync(target, token);
    };
  };
  // One zavo of two: the preview says no, and the decision takes no press.
  fill(Await(recipes.PreparePerformingRecipeAsync(recipe, {}))->preparePerformingRecipe);
  auto refused = OpenShown(&UIUtil::OpenTokenCraftDialogAsync, "TokenCraft");
  EXPECT_FALSE(Tap("TokenCraft", "Buttons/Decision"));
  EXPECT_TRUE(Tap("TokenCraft", "Buttons/Cancel"));
  // The refused opening must end before the same dialog is opened again.
  RunToEnd(refused);
  // Neither the refused press nor the cancel may have reached the server.
  EXPECT_EQ(peers->Count("performRecipeV2"), 0u);

  // The second of the two needed. The preview has to be asked for again, because the first answer
  // does not change by itself.
  peers->server.AddItem(peers->player.userId, "1001", "ZAVO");
  fill(Await(recipes.PreparePerformingRecipeAsync(recipe, {}))->preparePerformingRecipe);
  auto opening = OpenShown(&UIUtil::OpenTokenCraftDialogAsync, "TokenCraft");
  EXPECT_EQ(Decide(opening, "TokenCraft"), kPeerDecision);
  EXPECT_EQ(peers->Count("performRecipeV2"), 1u);
  // Empty proves that both were taken: the player had no others, and one left over would still be
  // listed.
  EXPECT_TRUE(peers->server.ZavoIds(peers->player.userId).empty()) << "the two zavo were spent";
}

}  // namespace
}  // namespace nerolu
