// The tackle, deck-cell and craft confirmations as one table, each opened through UIUtil and
// pressed as a player would: the decision closes with "Decision" after its delegate ran once
// (a second press while it runs is not taken), Cancel closes with "Cancel" without the
// delegate, a failing delegate leaves the dialog open for a retry that then closes it, and
// the dialogs' answer without a delegate (the upgrades stay open, the others close).

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/ui/dialog/UIDialogResult.h"
#include "game/ui/dialog/craft/UIAvatarCraftDialogViewModel.h"
#include "game/ui/dialog/craft/UICapsuleCraftDialogViewModel.h"
#include "game/ui/dialog/craft/UIItemCraftDialogViewModel.h"
#include "game/ui/dialog/craft/UITokenCraftDialogViewModel.h"
#include "game/ui/dialog/deck/UIAddNewZoneDialogViewModel.h"
#include "game/ui/dialog/tackle/UIRepairDialogViewModel.h"
#include "game/ui/dialog/tackle/UITackleAddPointDialogViewModel.h"
#include "game/ui/dialog/tackle/UITackleBoostDialogViewModel.h"
#include "game/ui/dialog/tackle/UITackleLevelUpDialogViewModel.h"
#include "game/ui/dialog/tackle/UITacklePowerUpDialogViewModel.h"
#include "game/ui/dialog/tackle/UIUnlockDialogViewModel.h"
#include "platform/async/TaskCompletionSource.h"
#include "tests/game/ui/dialog/tackle/TackleDialogTestSupport.h"

namespace nerolu {
namespace {

// An opening's task yields a std::int64_t, so the tests compare it with the value that Kiv::H
// makes of the result's name.
const std::int64_t kTableDecision = kiv::Kiv::H("Decision");
const std::int64_t kTableCancel = kiv::Kiv::H("Cancel");

/// A page's delegate: counts its runs, fails when told, holds until released when gated.
struct TableDelegateProbe {
  // Raised before a run fails or waits, so a refused run counts as well: one failure and one retry
  // give 2.
  int calls = 0;
  // Works for one run only. The retry after a failure goes through without the test touching the
  // probe again.
  bool failNext = false;
  // While empty, a run ends at once. When set, the run stays suspended until the test calls
  // TrySetResult on it.
  std::optional<plat::TaskCompletionSource<>> gate;
  std::vector<std::string> seen;  // what each run was given (the tackle, recipe or points)

  // A coroutine that takes its text by value, so the string lives in the coroutine frame and
  // outlasts the temporary the lambda built. A throw in here goes to the task's promise, not
  // straight out to the lambda.
  plat::Task<> Run(std::string given) {
    ++calls;
    seen.push_back(std::move(given));
    if (failNext) {
      // Cleared before the throw, because nothing after it runs; otherwise the retry would be
      // refused too.
      failNext = false;
      throw std::runtime_error("the server refused");
    }
    if (gate) {
      // Kept in a local so that the gate's task lives in the coroutine frame for as long as the
      // run is suspended.
      plat::Task<> wait = gate->GetTask();
      co_await wait;
    }
  }
};

class TackleDialogsTableTest : public test::TackleDialogFixture {};

/// One dialog of the table: how to open it, how a page fills it (the action possible, the
/// delegate bound to the probe or none), and its answer to a decision without a delegate.
struct TableDialogCase {
  // Names the dialog for opening, finding and tapping, and labels the row in a failure's trace.
  const char* key;
  plat::Task<std::int64_t> (*open)(plat::CancellationToken);
  /// Fills the view model; binds the probe when given. False when the dialog has no delegate.
  std::function<bool(test::TackleDialogFixture&, TableDelegateProbe*)> fill;
  /// The decision's result without a delegate: nullopt when the dialog stays open.
  std::optional<std::int64_t> withoutDelegate;
  /// What the delegate is given ("" for none).
  const char* given;
};

// Builds the table anew for each test. The fill functions write to singleton view models that
// outlive one opening, so each one sets again the values its dialog needs instead of relying on
// what an earlier opening left there.
std::vector<TableDialogCase> TableDialogCases() {
  using F = test::TackleDialogFixture;
  return {
      {"TackleLevelUp", &UIUtil::OpenTackleLevelUpDialogAsync,
       [](F& f, TableDelegateProbe* probe) {
         auto m = f.ModelOf<UITackleLevelUpDialogViewModel>();
         m->TackleId = TackleId("7");
         m->IsEnableLevelUp = true;
         // Drops the delegate of an earlier fill, whose captured probe may already be gone. With a
         // null probe the slot stays null, which is the case without a delegate.
         m->LevelUpApiAction = nullptr;
         // The lambda holds a bare pointer, so the probe must outlive the opening; the tests
         // declare it first in the loop body for that. An id without a value is recorded as "",
         // which then differs from the row's expected text instead of throwing.
         if (probe) m->LevelUpApiAction = [probe](TackleId id, plat::CancellationToken) { return probe->Run(id.Value.value_or("")); };
         return true;
       },
       std::nullopt, "7"},
      {"TackleBoost", &UIUtil::OpenTackleBoostDialogAsync,
       [](F& f, TableDelegateProbe* probe) {
         auto m = f.ModelOf<UITackleBoostDialogViewModel>();
         m->TackleId = TackleId("8");
         m->IsEnableBoost = true;
         m->LimitTimeData = std::make_shared<UITimerTextViewModel>();
         // The limit is set one hour ahead of the current UTC time, so the timer still has time
         // left when the dialog opens.
         m->LimitTimeData->LimitDateTimeValue = plat::DateTime::UtcNow().AddSeconds(3600);
         m->BoostApiAction = nullptr;
         if (probe) m->BoostApiAction = [probe](TackleId id, plat::CancellationToken) { return probe->Run(id.Value.value_or("")); };
         return true;
       },
       std::nullopt, "8"},
      {"TacklePowerUp", &UIUtil::OpenTacklePowerUpDialogAsync,
       [](F& f, TableDelegateProbe* probe) {
         auto m = f.ModelOf<UITacklePowerUpDialogViewModel>();
         m->TackleId = TackleId("9");
         m->RetryToken = "retry-1";
         m->IsEnablePowerUp = true;
         m->PowerUpApiAction = nullptr;
         if (probe)
           m->PowerUpApiAction = [probe](TackleId id, std::string retry, plat::CancellationToken) {
             // Joins both arguments, so the single comparison with "9/retry-1" checks the tackle
             // and the retry token together.
             return probe->Run(id.Value.value_or("") + "/" + retry);
           };
         return true;
       },
       std::nullopt, "9/retry-1"},
      {"Unlock", &UIUtil::OpenUnlockDialogAsync,
       [](F& f, TableDelegateProbe* probe) {
         auto m = f.ModelOf<UIUnlockDialogViewModel>();
         m->TackleId = TackleId("10");
         m->IsEnableUnlockSKill = true;
         m->UnlockApiAction = nullptr;
         if (probe) m->UnlockApiAction = [probe](TackleId id, plat::CancellationToken) { return probe->Run(id.Value.value_or("")); };
         return true;
       },
       std::nullopt, "10"},
      {"TackleAddPoint", &UIUtil::OpenAddPointDialogAsync,
       [](F& f, TableDelegateProbe* probe) {
         auto m = f.ModelOf<UITackleAddPointDialogViewModel>();
         m->TackleId = TackleId("11");
         // Leaves room for the step the decision needs: 2 points are free and the lure stands at 1
         // of 5. A decision writes the rest of the pool back to the model, so a second opening in
         // the same test needs this set again.
         m->AvailablePoint = 2.0f;
         m->LureData->CurrentValue = 1.0f;
         m->LureData->MaxValue = 5.0f;
         m->ConsumeRemainingPointApiAction = nullptr;
         if (probe)
           m->ConsumeRemainingPointApiAction = [probe](TackleId id, std::shared_ptr<ConsumeRemainingPointInput>,
                                                       plat::CancellationToken) { return probe->Run(id.Value.value_or("")); };
         return true;
       },
       kTableDecision, "11"},
      {"Repair", &UIUtil::OpenRepairDialogAsync, [](F&, TableDelegateProbe*) { return false; }, kTableDecision, ""},
      {"AddNewZone", &UIUtil::OpenAddNewZoneDialogAsync,
       [](F& f, TableDelegateProbe*) {
         auto m = f.ModelOf<UIAddNewZoneDialogViewModel>();
         m->IsEnableAddNewZone = true;
         // Nothing was bound and the probe is ignored. False tells the tests to expect no runs and
         // to skip the failure cases.
         return false;
       },
       kTableDecision, ""},
      {"ItemCraft", &UIUtil::OpenItemCraftDialogAsync,
       [](F& f, TableDelegateProbe* probe) {
         auto m = f.ModelOf<UIItemCraftDialogViewModel>();
         // The recipe id sits in the nested detail model, not on the dialog's own model as
         // TackleId does. The four craft rows use different ids, 21 to 24, so a delegate given
         // another row's recipe would show up.
         m->ItemCraftDetailInfoViewModel->RecipeId = RecipeId("21");
         m->IsEnableCraft = true;
         m->PerformRecipeApiAction = nullptr;
         if (probe) m->PerformRecipeApiAction = [probe](RecipeId id, plat::CancellationToken) { return probe->Run(id.Value.value_or("")); };
         return true;
       },
       kTableDecision, "21"},
      {"TokenCraft", &UIUtil::OpenTokenCraftDialogAsync,
       [](F& f, TableDelegateProbe* probe) {
         auto m = f.ModelOf<UITokenCraftDialogViewModel>();
         m->TokenCraftDetailInfoViewModel->RecipeId = RecipeId("22");
         m->IsEnableCraft = true;
         m->PerformRecipeApiAction = nullptr;
         if (probe) m->PerformRecipeApiAction = [probe](RecipeId id, plat::CancellationToken) { return probe->Run(id.Value.value_or("")); };
         return true;
       },
       kTableDecision, "22"},
      {"CapsuleCraft", &UIUtil::OpenCapsuleCraftDialogAsync,
       [](F& f, TableDelegateProbe* probe) {
         auto m = f.ModelOf<UICapsuleCraftDialogViewModel>();
         m->CapsuleCraftDetailInfoViewModel->RecipeId = RecipeId("23");
         m->IsEnableCraft = true;
         m->PerformRecipeApiAction = nullptr;
         if (probe) m->PerformRecipeApiAction = [probe](RecipeId id, plat::CancellationToken) { return probe->Run(id.Value.value_or("")); };
         return true;
       },
       kTableDecision, "23"},
      {"AvatarCraft", &UIUtil::OpenAvatarCraftDialogAsync,
       [](F& f, TableDelegateProbe* probe) {
         auto m = f.ModelOf<UIAvatarCraftDialogViewModel>();
         m->AvatarCraftDetailInfoViewModel->RecipeId = RecipeId("24");
         m->IsEnableCraft = true;
         m->PerformRecipeApiAction = nullptr;
         if (probe) m->PerformRecipeApiAction = [probe](RecipeId id, plat::CancellationToken) { return probe->Run(id.Value.value_or("")); };
         return true;
       },
       kTableDecision, "24"},
  };
}

/// The add-point decision takes presses only after a real step: one point to the lure.
void TableTakeAStepWhenNeeded(test::TackleDialogFixture& f, const std::string& key) {
  // A fatal assertion leaves only this helper, not the calling test, which goes on to its own
  // checks of the decision button.
  if (key == "TackleAddPoint") ASSERT_TRUE(f.PressLongTap(key, "Panel/Lure/Plus"));
}

TEST_F(TackleDialogsTableTest, TheDecisionRunsTheDelegateOnceThenClosesWithDecision) {
  for (const auto& c : TableDialogCases()) {
    SCOPED_TRACE(c.key);
    TableDelegateProbe probe;
    // Set before the press, since a run looks at the gate once. Without it the delegate would end
    // at once and there would be no running state to press against.
    probe.gate.emplace();
    const bool hasDelegate = c.fill(*this, &probe);
    auto opening = OpenShown(c.open, c.key);
    TableTakeAStepWhenNeeded(*this, c.key);
    ASSERT_TRUE(IsInteractable(c.key, "Buttons/Decision"));
    EXPECT_TRUE(Tap(c.key, "Buttons/Decision"));
    if (hasDelegate) {
      // Fatal, because the checks below only mean something while a run is being held by the gate.
      ASSERT_TRUE(RunUntil([&] { return probe.calls > 0; }, 120)) << "the delegate did not run";
      // The page's work changes what the dialog shows meanwhile: the view redraws.
      if (const auto shown = Dialog(c.key)->ViewModel()) shown->SetChanged();
      Frames(3);
      EXPECT_FALSE(IsInteractable(c.key, "Buttons/Decision")) << "the decision looks live while its delegate runs";
      // A second press while the first decision runs is not taken.
      Tap(c.key, "Buttons/Decision");
      // The second press is judged by its effect: these frames give a press taken by mistake time
      // to start a run, which would raise the count to 2.
      Frames(30);
      EXPECT_EQ(probe.calls, 1);
      EXPECT_FALSE(opening.IsCompleted()) << "closed before the delegate's work ended";
      // Ends the held run. Only from here on may the opening complete.
      probe.gate->TrySetResult();
    }
    EXPECT_EQ(RunToEnd(opening), kTableDecision);
    EXPECT_EQ(probe.calls, hasDelegate ? 1 : 0);
    // Comparing the whole list checks both that there was one run and what it was given.
    if (hasDelegate) EXPECT_EQ(probe.seen, std::vector<std::string>{c.given});
  }
  // Stands after the loop, so one check covers the failures of all rows.
  EXPECT_TRUE(failures.empty());
}

TEST_F(TackleDialogsTableTest, CancelClosesWithCancelAndRunsNoDelegate) {
  for (const auto& c : TableDialogCases()) {
    SCOPED_TRACE(c.key);
    TableDelegateProbe probe;
    // The probe is bound so that a wrong run would be counted. The returned flag is not needed, as
    // the count must be 0 with or without a delegate.
    c.fill(*this, &probe);
    auto opening = OpenShown(c.open, c.key);
    EXPECT_TRUE(Tap(c.key, "Buttons/Cancel"));
    EXPECT_EQ(RunToEnd(opening), kTableCancel);
    EXPECT_EQ(probe.calls, 0);
  }
}

TEST_F(TackleDialogsTableTest, AFailingDelegateLeavesTheDialogOpenAndARetryCloses) {
  for (const auto& c : TableDialogCases()) {
    SCOPED_TRACE(c.key);
    TableDelegateProbe probe;
    probe.failNext = true;
    if (!c.fill(*this, &probe)) continue;  // no delegate to fail
    // Emptied for each row: an entry left by the row before would end the wait below too early and
    // spoil the count of exactly one.
    failures.clear();
    auto opening = OpenShown(c.open, c.key);
    TableTakeAStepWhenNeeded(*this, c.key);
    // Read after opening and before the press, so the check below asks only that the failure
    // changed nothing, whatever value the dialog opened with.
    const std::int64_t before = Dialog(c.key)->DialogResult();
    EXPECT_TRUE(Tap(c.key, "Buttons/Decision"));
    ASSERT_TRUE(RunUntil([&] { return !failures.empty(); }, 120)) << "the failure did not reach the failure hook";
    Frames(3);
    EXPECT_FALSE(opening.IsCompleted());
    EXPECT_TRUE(IsShown(c.key));
    EXPECT_EQ(Dialog(c.key)->DialogResult(), before) << "the failed decision left a result behind";
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_EQ(probe.calls, 1);
    ASSERT_TRUE(IsInteractable(c.key, "Buttons/Decision")) << "the decision did not come back after the failure";
    // No new step is taken before the retry, so in the add-point dialog the step made before the
    // failure must still count.
    EXPECT_TRUE(Tap(c.key, "Buttons/Decision"));
    EXPECT_EQ(RunToEnd(opening), kTableDecision);
    // The refused run and the retry.
    EXPECT_EQ(probe.calls, 2);
  }
}

// Each dialog is first decided with success and then opened again, so that a "Decision" result
// kept from the first opening would be noticed when the second one fails.
TEST_F(TackleDialogsTableTest, AFailureInALaterOpeningLeavesTheDialogInProgressNotDecided) {
  for (const auto& c : TableDialogCases()) {
    SCOPED_TRACE(c.key);
    TableDelegateProbe probe;
    if (!c.fill(*this, &probe)) continue;  // no delegate to fail
    auto first = OpenShown(c.open, c.key);
    TableTakeAStepWhenNeeded(*this, c.key);
    EXPECT_TRUE(Tap(c.key, "Buttons/Decision"));
    EXPECT_EQ(RunToEnd(first), kTableDecision);

    failures.clear();
    // Set only after the first opening has closed, or the first decision would take the failure.
    probe.failNext = true;
    // Binds the same probe again, so its count goes on from 1, and restores what the first
    // decision changed: the add-point pool is back at 2 points instead of the 1 left over.
    c.fill(*this, &probe);
    auto again = OpenShown(c.open, c.key);
    TableTakeAStepWhenNeeded(*this, c.key);
    EXPECT_TRUE(Tap(c.key, "Buttons/Decision"));
    ASSERT_TRUE(RunUntil([&] { return !failures.empty(); }, 120));
    Frames(3);
    EXPECT_TRUE(IsShown(c.key));
    // Compared with a fixed value, not with one read before the press: if the old "Decision" were
    // still there at opening, a before-and-after comparison would pass all the same.
    EXPECT_EQ(Dialog(c.key)->DialogResult(), kiv::UIDialogResult::Selecting) << "a failed decision reads as taken";
    ASSERT_TRUE(IsInteractable(c.key, "Buttons/Decision"));
    EXPECT_TRUE(Tap(c.key, "Buttons/Decision"));
    EXPECT_EQ(RunToEnd(again), kTableDecision);
    // One run in the first opening, then the refused one and its retry in the second.
    EXPECT_EQ(probe.calls, 3);
  }
}

TEST_F(TackleDialogsTableTest, WithoutADelegateTheUpgradesStayOpenAndTheOthersClose) {
  for (const auto& c : TableDialogCases()) {
    SCOPED_TRACE(c.key);
    // A null probe leaves the delegate slots empty.
    c.fill(*this, nullptr);
    auto opening = OpenShown(c.open, c.key);
    TableTakeAStepWhenNeeded(*this, c.key);
    EXPECT_TRUE(Tap(c.key, "Buttons/Decision"));
    // Gives a dialog that would close the time to do so, so that finding it still open below means
    // something.
    Frames(40);
    if (c.withoutDelegate) {
      EXPECT_EQ(RunToEnd(opening), *c.withoutDelegate);
    } else {
      EXPECT_FALSE(opening.IsCompleted());
      // Shows that the dialog still answers its buttons, and closes it before the next row opens.
      EXPECT_TRUE(Tap(c.key, "Buttons/Cancel"));
      EXPECT_EQ(RunToEnd(opening), kTableCancel);
    }
  }
  // A decision without a delegate must not be reported as a failure either.
  EXPECT_TRUE(failures.empty());
}

}  // namespace
}  // namespace nerolu
