// The tackle upgrade dialogs' own rules, opened through UIUtil and read as a player sees
// them: the buy-zavo offer over the page's flag, the server's "buy_zavo_button" feature and
// the local wallet (and the add-cell dialog, which has no flag of its own), its press
// closing the dialog with "Cancel" before the wallet page is changed to, the native-coin
// form handing its guide to the browser; the boost's count-down closing the dialog once,
// also when it ran out before the opening; the power-up's two modes with their signed
// percentages; the level-up's cost rows (scrolling past three, rebuilt on every opening)
// and its skill line.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "game/ui/controls/display/UILevelUpText.h"
#include "game/ui/controls/point/UIConsumePointValue.h"
#include "game/ui/dialog/deck/UIAddNewZoneDialogViewModel.h"
#include "game/ui/dialog/tackle/UITackleBoostDialogViewModel.h"
#include "game/ui/dialog/tackle/UITackleLevelUpDialog.h"
#include "game/ui/dialog/tackle/UITackleLevelUpDialogViewModel.h"
#include "game/ui/dialog/tackle/UITacklePowerUpDialog.h"
#include "game/ui/dialog/tackle/UITacklePowerUpDialogViewModel.h"
#include "game/ui/dialog/tackle/UIUnlockDialogViewModel.h"
#include "platform/engine/Application.h"
#include "platform/ui/list/ScrollRect.h"
#include "tests/game/ui/dialog/tackle/TackleDialogTestSupport.h"

namespace nerolu {
namespace {

// Fills the shared view models, opens each tackle dialog through UIUtil, reads labels and object
// states by path, and ends the opening with a tap or by moving the clock. The models are fetched
// by type from the fixture and must be filled before the opening. A model is used again by later
// openings, so a test sets again each field whose old value would disturb it. An opening's result
// is the hash of the decision's name, which RunToEnd returns for comparison with this constant.
// Two tests walk the same four dialogs through UpgradeOfferCases.
const std::int64_t kUpgradeCancel = kiv::Kiv::H("Cancel");

class TackleUpgradeDialogTest : public test::TackleDialogFixture {};

/// One upgrade dialog, filled as a page fills it with the action not possible.
struct UpgradeOfferCase {
  // The dialog's name, used both to look up its objects by path and to mark the failing case in a
  // trace.
  const char* key;
  // A plain function pointer, so the UIUtil openers go into the table as they are.
  plat::Task<std::int64_t> (*open)(plat::CancellationToken);
  // Also a plain pointer: the lambdas in the table capture nothing and reach the models through
  // the fixture they are handed.
  void (*fillRefused)(test::TackleDialogFixture&, bool isShowBuyZavoButton);
};

// Built anew for each caller. Each filler turns its own enabling flag off, sets the same two-line
// error and passes the caller's offer flag on, so one set of expectations fits the four dialogs.
std::vector<UpgradeOfferCase> UpgradeOfferCases() {
  using F = test::TackleDialogFixture;
  return {
      {"TackleLevelUp", &UIUtil::OpenTackleLevelUpDialogAsync,
       [](F& f, bool show) {
         auto m = f.ModelOf<UITackleLevelUpDialogViewModel>();
         m->IsEnableLevelUp = false;
         m->ErrorMessage = "Not enough ZAVO\nLevel cap";
         m->IsShowBuyZavoButton = show;
       }},
      {"TackleBoost", &UIUtil::OpenTackleBoostDialogAsync,
       [](F& f, bool show) {
         auto m = f.ModelOf<UITackleBoostDialogViewModel>();
         m->IsEnableBoost = false;
         m->ErrorMessage = "Not enough ZAVO\nLevel cap";
         m->IsShowBuyZavoButton = show;
         m->LimitTimeData = std::make_shared<UITimerTextViewModel>();
         // The boost dialog closes itself when its count-down ends. Two hours ahead keeps that
         // from happening before the test taps Cancel.
         m->LimitTimeData->LimitDateTimeValue = plat::DateTime::UtcNow().AddSeconds(7200);
       }},
      {"TacklePowerUp", &UIUtil::OpenTacklePowerUpDialogAsync,
       [](F& f, bool show) {
         auto m = f.ModelOf<UITacklePowerUpDialogViewModel>();
         m->IsEnablePowerUp = false;
         m->ErrorMessage = "Not enough ZAVO\nLevel cap";
         m->IsShowBuyZavoButton = show;
       }},
      {"Unlock", &UIUtil::OpenUnlockDialogAsync,
       [](F& f, bool show) {
         auto m = f.ModelOf<UIUnlockDialogViewModel>();
         m->IsEnableUnlockSKill = false;
         m->ErrorMessage = "Not enough ZAVO\nLevel cap";
         m->IsShowBuyZavoButton = show;
       }},
  };
}

/// Where each dialog's error label is.
std::string UpgradeErrorLabel(const std::string& key) {
  // The level-up nests its error one object deeper than the other three dialogs do.
  return key == "TackleLevelUp" ? "Panel/ErrorArea/Error/Label" : "Panel/Error/Label";
}

TEST_F(TackleUpgradeDialogTest, TheBuyZavoOfferNeedsThePagesFlagTheServersFeatureAndAWallet) {
  struct Inputs {
    bool flag, feature, wallet;
  };
  // Six of the eight combinations: all three on, each one missing alone, none, and the feature
  // alone. The rows with a single input missing show that no condition is skipped, since the other
  // two are then met.
  const std::vector<Inputs> inputs = {{true, true, true},   {false, true, true}, {true, false, true}, {true, true, false},
                                      {false, false, false}, {false, true, false}};
  for (const auto& in : inputs) {
    // With the feature off the list still holds another name, so an offer that merely asked
    // whether the list has entries would be caught.
    SetFeatures(in.feature ? std::vector<std::string>{"buy_zavo_button"} : std::vector<std::string>{"wallet"});
    SetWalletCreated(in.wallet);
    for (const auto& c : UpgradeOfferCases()) {
      SCOPED_TRACE(std::string(c.key) + " flag " + std::to_string(in.flag) + " feature " + std::to_string(in.feature) +
                   " wallet " + std::to_string(in.wallet));
      // The model is filled before the opening, and again on each pass, because the flag changes
      // from row to row.
      c.fillRefused(*this, in.flag);
      auto opening = OpenShown(c.open, c.key);
      EXPECT_EQ(IsObjectShown(c.key, "Panel/BuyZavo"), in.flag && in.feature && in.wallet);
      // These checks do not depend on the row: a refused upgrade keeps its decision disabled and
      // its error visible even where the offer is hidden.
      EXPECT_FALSE(IsInteractable(c.key, "Buttons/Decision"));
      EXPECT_EQ(LabelText(c.key, UpgradeErrorLabel(c.key)), "Not enough ZAVO\nLevel cap");
      EXPECT_TRUE(IsObjectShown(c.key, UpgradeErrorLabel(c.key)));
      EXPECT_TRUE(Tap(c.key, "Buttons/Cancel"));
      // The opening has to end here, because the next row opens the same dialog again.
      EXPECT_EQ(RunToEnd(opening), kUpgradeCancel);
    }
    // The add-cell dialog has no flag: the feature and the wallet alone decide, whatever the
    // player's zavo.
    SCOPED_TRACE("AddNewZone");
    auto zone = Model<UIAddNewZoneDialogViewModel>();
    zone->IsEnableAddNewZone = false;
    zone->IsEnoughZavo = true;
    zone->ErrorMessage = "The deck is full";
    auto opening = OpenShown(&UIUtil::OpenAddNewZoneDialogAsync, "AddNewZone");
    // The second row tells the two rules apart: with the flag off and the feature and wallet on,
    // the four dialogs above hide the offer while this one shows it.
    EXPECT_EQ(IsObjectShown("AddNewZone", "Panel/BuyZavo"), in.feature && in.wallet);
    EXPECT_FALSE(IsInteractable("AddNewZone", "Buttons/Decision"));
    EXPECT_EQ(LabelText("AddNewZone", "Panel/Error/Label"), "The deck is full");
    EXPECT_TRUE(Tap("AddNewZone", "Buttons/Cancel"));
    EXPECT_EQ(RunToEnd(opening), kUpgradeCancel);
  }
}

TEST_F(TackleUpgradeDialogTest, APossibleUpgradeHidesTheOfferAndTheError) {
  SetFeatures({"buy_zavo_button"});
  SetWalletCreated(true);
  auto m = Model<UIUnlockDialogViewModel>();
  m->IsEnableUnlockSKill = true;
  // The flag, the feature and the wallet all speak for the offer, so the possible upgrade is the
  // one reason left for hiding it.
  m->IsShowBuyZavoButton = true;
  auto opening = OpenShown(&UIUtil::OpenUnlockDialogAsync, "Unlock");
  EXPECT_FALSE(IsObjectShown("Unlock", "Panel/BuyZavo"));
  EXPECT_FALSE(IsObjectShown("Unlock", "Panel/Error"));
  EXPECT_TRUE(IsInteractable("Unlock", "Buttons/Decision"));
  EXPECT_TRUE(Tap("Unlock", "Buttons/Cancel"));
  EXPECT_EQ(RunToEnd(opening), kUpgradeCancel);
}

TEST_F(TackleUpgradeDialogTest, BuyingZavoClosesTheDialogWithCancelThenChangesToTheWalletPageOnce) {
  SetFeatures({"buy_zavo_button"});
  SetWalletCreated(true);
  for (const auto& c : UpgradeOfferCases()) {
    SCOPED_TRACE(c.key);
    // The list belongs to the fixture and would still hold the previous dialog's change, which
    // would break the count of one below.
    pageChanges.clear();
    c.fillRefused(*this, true);
    auto opening = OpenShown(c.open, c.key);
    bool decidedAtPageChange = false;
    // The hook looks at the dialog at the very moment of the page change. Asked after the opening
    // has ended, IsDecided would be true whichever of the two came first.
    UIBuyZavo::ChangePageHook = [&](const UIBuyZavo::WalletPageChange& change) {
      decidedAtPageChange = Dialog(c.key)->IsDecided();
      pageChanges.push_back(change);
    };
    EXPECT_TRUE(Tap(c.key, "Panel/BuyZavo"));
    EXPECT_EQ(RunToEnd(opening), kUpgradeCancel);
    // Gives a second page change time to arrive. Without these frames the count could be taken too
    // early to notice one.
    Frames(3);
    // Fatal on a mismatch, because the lines below read the first element.
    ASSERT_EQ(pageChanges.size(), 1u);
    EXPECT_TRUE(decidedAtPageChange) << "the page changed before the dialog's cancel ran";
    EXPECT_EQ(pageChanges[0].pageName, "WalletV2Top");
    EXPECT_TRUE(pageChanges[0].fromBuyZavo);
    EXPECT_TRUE(pageChanges[0].isCancelSamePage);
    EXPECT_FALSE(pageChanges[0].isNotPushPageHistory);
    EXPECT_FALSE(pageChanges[0].isEnableFade);
    EXPECT_EQ(pageChanges[0].fadeName, "Color");
  }
}

TEST_F(TackleUpgradeDialogTest, TheNativeCoinFormOpensItsGuideAndRunsNoAction) {
  SetFeatures({"wallet"});
  // The control is built by hand with no dialog around it, so its button reference has to be set
  // here as well.
  auto object = plat::GameObject::CreateUI("GetCoin");
  auto button = object->AddComponent<plat::Button>();
  auto control = object->AddComponent<UIBuyZavo>();
  // Selects the form that opens the guide address. In this form the press must leave the bound
  // action alone, which the counter shows by staying at 0.
  control->isBuyEth = true;
  control->guidePageUrl = "https://guide.example.com/get-coin";
  control->button.Set(button);
  int actions = 0;
  control->OnClickBuyZavoButtonAction = [&] { ++actions; };
  control->OnClickBuyZavoButton();
  Frames(3);
  EXPECT_EQ(actions, 0);
  EXPECT_TRUE(pageChanges.empty());
  const auto urls = plat::Application::OpenedUrls();
  // Calling back() on an empty vector is undefined, so the test stops here if nothing was opened.
  // Reading the last entry keeps earlier openings out of the comparison.
  ASSERT_FALSE(urls.empty());
  EXPECT_EQ(urls.back(), "https://guide.example.com/get-coin");

  // Switched off by the server: the form hides itself when it becomes enabled.
  SetFeatures({"disable_get_eth_button"});
  // The object is already active, so it is switched off first to make the next call a real change
  // to enabled. It then reads inactive although it was just activated, because the form turned
  // itself off.
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_FALSE(object->activeSelf());
  plat::Object::DestroyImmediate(object.get());
}

TEST_F(TackleUpgradeDialogTest, TheBoostClosesWithCancelOnceWhenItsCountDownRunsOut) {
  auto m = Model<UITackleBoostDialogViewModel>();
  m->IsEnableBoost = true;
  m->LimitTimeData = std::make_shared<UITimerTextViewModel>();
  // The end is 90 seconds ahead, shown as 00:01:30. After 89 seconds one is left, 00:00:01, and
  // the dialog must still be open. Two more make 91, one past the end, and it closes.
  m->LimitTimeData->LimitDateTimeValue = plat::DateTime::UtcNow().AddSeconds(90);
  auto opening = OpenShown(&UIUtil::OpenTackleBoostDialogAsync, "TackleBoost");
  Frames(2);
  EXPECT_EQ(LabelText("TackleBoost", "Panel/Timer/Text/Label"), "00:01:30");
  clock.Advance(plat::TimeSpan::FromSeconds(89));
  Frames(2);
  EXPECT_EQ(LabelText("TackleBoost", "Panel/Timer/Text/Label"), "00:00:01");
  EXPECT_FALSE(opening.IsCompleted());
  clock.Advance(plat::TimeSpan::FromSeconds(2));
  EXPECT_EQ(RunToEnd(opening, 10), kUpgradeCancel);
  // Later frames close nothing again: the next opening stays until its own end.
  m->LimitTimeData->LimitDateTimeValue = plat::DateTime::UtcNow().AddSeconds(60);
  auto again = OpenShown(&UIUtil::OpenTackleBoostDialogAsync, "TackleBoost");
  // A close left over from the first opening would end this one during these frames, long before
  // its own minute is up.
  Frames(10);
  EXPECT_FALSE(again.IsCompleted());
  EXPECT_TRUE(Tap("TackleBoost", "Buttons/Decision"));
  Frames(5);
  EXPECT_FALSE(again.IsCompleted()) << "no delegate: the decision does not close";
  // 61 seconds pass an end that was set 60 seconds ahead, so the close comes from this opening's
  // own count-down.
  clock.Advance(plat::TimeSpan::FromSeconds(61));
  EXPECT_EQ(RunToEnd(again, 10), kUpgradeCancel);
}

TEST_F(TackleUpgradeDialogTest, ABoostWhoseEndPassedBeforeTheOpeningClosesOnItsFirstFrame) {
  auto m = Model<UITackleBoostDialogViewModel>();
  m->IsEnableBoost = true;
  m->BoostApiAction = nullptr;
  m->LimitTimeData = std::make_shared<UITimerTextViewModel>();
  // The time left is negative from the start. The count-down never passes from running to
  // finished, so the close has to come from finding it already over.
  m->LimitTimeData->LimitDateTimeValue = plat::DateTime::UtcNow().AddSeconds(-5);
  // Calls the opener directly instead of OpenShown, since this dialog is not expected to stay on
  // screen.
  auto opening = UIUtil::OpenTackleBoostDialogAsync({});
  EXPECT_EQ(RunToEnd(opening, 12), kUpgradeCancel);
}

TEST_F(TackleUpgradeDialogTest, ThePowerUpShowsTheRangeAloneOnItsFirstTryAndTheLastIncreaseOnARetry) {
  struct ModeCase {
    std::int32_t maxTimes, remaining;
    float powerUp, minRange, maxRange;
    // True where the remaining tries differ from the maximum: 3 of 3 is a first try, 2 of 3 a
    // retry.
    bool retry;
    const char* value;
    const char* range;
    const char* explanation;
  };
  // The texts pin the number format: trailing zeros go, so 2.0 reads +2%, and zero gets a space in
  // place of the plus sign. 0.125 is exact in binary and a true tie at two places; +0.13% shows it
  // rounds away from zero, where half to even would give 0.12.
  const std::vector<ModeCase> cases = {
      {3, 3, 1.5f, 0.1f, 2.0f, false, "", "+0.1%\u301C+2%", ""},
      {3, 2, 1.5f, 0.1f, 2.0f, true, "+1.5%", "+0.1%\u301C+2%", "You can try 2 more times"},
      {3, 1, 2.0f, 1.0f, 10.0f, true, "+2%", "+1%\u301C+10%", "You can try 1 more times"},
      {3, 0, 0.0f, 1.0f, 10.0f, true, " 0%", "+1%\u301C+10%", "You can try 0 more times"},
      {5, 4, 0.125f, 0.1f, 2.0f, true, "+0.13%", "+0.1%\u301C+2%", "You can try 4 more times"},
  };
  auto m = Model<UITacklePowerUpDialogViewModel>();
  m->IsEnablePowerUp = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.remaining) + " of " + std::to_string(c.maxTimes));
    m->MaxRemainingTimes = c.maxTimes;
    m->RemainingTimes = c.remaining;
    m->PowerUpValue = c.powerUp;
    m->MinRange = c.minRange;
    m->MaxRange = c.maxRange;
    auto opening = OpenShown(&UIUtil::OpenTacklePowerUpDialogAsync, "TacklePowerUp");
    EXPECT_EQ(IsObjectShown("TacklePowerUp", "Panel/PowerUpValue"), c.retry);
    EXPECT_EQ(IsObjectShown("TacklePowerUp", "Panel/RetryExplanation"), c.retry);
    // On a first try both objects are hidden, so the empty texts in the first row are not
    // compared.
    if (c.retry) {
      EXPECT_EQ(LabelText("TacklePowerUp", "Panel/PowerUpValue/Label"), c.value);
      EXPECT_EQ(LabelText("TacklePowerUp", "Panel/RetryExplanation/Label"), c.explanation);
    }
    EXPECT_EQ(LabelText("TacklePowerUp", "Panel/Range/Label"), c.range);
    EXPECT_TRUE(Tap("TacklePowerUp", "Buttons/Cancel"));
    EXPECT_EQ(RunToEnd(opening), kUpgradeCancel);
  }
  // A negative number keeps its own minus sign behind a leading space. The result has no percent
  // sign, so the labels above get theirs outside this function.
  EXPECT_EQ(UITacklePowerUpDialog::FormatPercent(-1.25f), " -1.25");
}

TEST_F(TackleUpgradeDialogTest, TheLevelUpScrollsItsCostsPastThreeRowsAndRebuildsThemOnEveryOpening) {
  auto m = Model<UITackleLevelUpDialogViewModel>();
  m->IsEnableLevelUp = true;
  m->LevelUpTextViewModel = std::make_shared<UILevelUpTextViewModel>();
  m->LevelUpTextViewModel->BeforeLevel = 4;
  m->LevelUpTextViewModel->AfterLevel = 5;
  // Gives each row its own value, so a count of 3 yields 100, 200 and 300 and a wrong order or a
  // leftover row shows.
  const auto costs = [](int count) {
    std::vector<std::shared_ptr<UIConsumePointValueViewModel>> rows;
    for (int i = 0; i < count; ++i) rows.push_back(std::make_shared<UIConsumePointValueViewModel>(std::to_string(100 * (i + 1))));
    return rows;
  };
  // The order matters: 3 to 4 crosses the scrolling limit, 0 must clear the four rows before it,
  // and 2 must build rows again from none.
  for (const int count : {3, 4, 0, 2}) {
    SCOPED_TRACE(count);
    m->CostPointList = costs(count);
    auto opening = OpenShown(&UIUtil::OpenTackleLevelUpDialogAsync, "TackleLevelUp");
    Frames(2);
    auto* content = Find("TackleLevelUp", "Panel/CostList/Viewport/Content");
    ASSERT_NE(content, nullptr);
    std::vector<std::string> shown;
    for (int i = 0; i < content->transform().childCount(); ++i) {
      auto& row = content->transform().GetChild(i).gameObject();
      // Children that are switched off do not count as rows, so the check concerns what a player
      // sees and not how many objects the list keeps.
      if (!row.activeInHierarchy()) continue;
      auto* value = row.transform().Find("Value/Label");
      // A row without its label gives a readable mismatch here instead of a null dereference.
      shown.push_back(value ? value->gameObject().GetComponent<plat::Text>()->text() : "<none>");
    }
    std::vector<std::string> expected;
    for (int i = 0; i < count; ++i) expected.push_back(std::to_string(100 * (i + 1)));
    EXPECT_EQ(shown, expected);
    // The limit is strict: three rows stay fixed and the fourth turns scrolling on.
    EXPECT_EQ(Find("TackleLevelUp", "Panel/CostList")->GetComponent<plat::ScrollRect>()->vertical(), count > 3);
    EXPECT_EQ(LabelText("TackleLevelUp", "Panel/Level/Before/Label"), "4");
    EXPECT_EQ(LabelText("TackleLevelUp", "Panel/Level/After/Label"), "5");
    EXPECT_TRUE(Tap("TackleLevelUp", "Buttons/Cancel"));
    EXPECT_EQ(RunToEnd(opening), kUpgradeCancel);
  }
}

TEST_F(TackleUpgradeDialogTest, TheLevelUpNamesTheSkillItReleasesOnlyWhenItReleasesOne) {
  auto m = Model<UITackleLevelUpDialogViewModel>();
  m->IsEnableLevelUp = true;
  m->CostPointList.clear();
  m->IsReleaseSkill = true;
  m->SkillNum = 3;
  auto opening = OpenShown(&UIUtil::OpenTackleLevelUpDialogAsync, "TackleLevelUp");
  EXPECT_TRUE(IsObjectShown("TackleLevelUp", "Panel/ReleaseSkill"));
  EXPECT_EQ(LabelText("TackleLevelUp", "Panel/ReleaseSkill/Message/Label"), "Skill 3 is released at this level");
  EXPECT_FALSE(IsObjectShown("TackleLevelUp", "Panel/ErrorArea"));
  EXPECT_TRUE(Tap("TackleLevelUp", "Buttons/Cancel"));
  EXPECT_EQ(RunToEnd(opening), kUpgradeCancel);

  m->IsReleaseSkill = false;
  // A number other than the 3 shown before, so a refresh of the hidden line would change its text
  // and be noticed.
  m->SkillNum = 4;
  auto second = OpenShown(&UIUtil::OpenTackleLevelUpDialogAsync, "TackleLevelUp");
  EXPECT_FALSE(IsObjectShown("TackleLevelUp", "Panel/ReleaseSkill"));
  EXPECT_EQ(LabelText("TackleLevelUp", "Panel/ReleaseSkill/Message/Label"), "Skill 3 is released at this level")
      << "the line is not refreshed when no skill is released";
  EXPECT_TRUE(Tap("TackleLevelUp", "Buttons/Cancel"));
  EXPECT_EQ(RunToEnd(second), kUpgradeCancel);
}

}  // namespace
}  // namespace nerolu
