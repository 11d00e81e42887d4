// The dialog provider: settings and start-up, creation from templates on the dialog
// layer, a scripted press answered through the close wait, page-end release of
// non-resident dialogs, shared first creations, dialogs by handle, deletion and errors.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/event/KivEvent.h"
#include "framework/core/util/KivException.h"
#include "framework/core/lifetime/LifeTime.h"
#include "framework/ui/dialog/UIAlertDialog.h"
#include "framework/ui/dialog/UIConfirmDialog.h"
#include "framework/ui/dialog/UIDialogProvider.h"
#include "framework/ui/dialog/UIDialogResult.h"
#include "framework/ui/dialog/UIFatalErrorDialog.h"
#include "framework/ui/layer/UILayer.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/async/CancellationToken.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/animation/ClipAnimation.h"
#include "platform/ui/text/Text.h"
#include "tests/framework/ui/DialogTestSupport.h"

namespace kiv::test {
namespace {

// The alert is marked resident and the confirmation is not, so one start shows both paths: a
// resident dialog gets its instance during start-up, while the other is only registered under its
// name and has no instance until something first uses it.
TEST_F(DialogProviderFixture, StartCreatesResidentDialogsHiddenOnTheLayerAndRegistersTheOthers) {
  // Has to come before Start(), which works through this list. With the list complete, a start
  // registers four names, as NamesNotRegisteredAnswerCancelAndDoNothing counts. Without the last
  // entry the map ends at two, the alert and the confirmation.
  provider->DialogSettingsList().pop_back();  // leave the broken entry out here
  Start();
  EXPECT_EQ(provider->LoadedSettingsList().size(), 1u);
  EXPECT_EQ(AddressableController::HandleAssetCache().size(), 1u);  // the resident template; settings released
  ASSERT_EQ(provider->LoadedInfoMap().size(), 2u);

  const auto alert = Instance(kAlert);
  ASSERT_NE(alert, nullptr);
  EXPECT_TRUE(provider->LoadedInfoMap().at(kAlert)->IsResident);
  EXPECT_FALSE(alert->gameObject().activeSelf());
  EXPECT_EQ(alert->gameObject().transform().parent(), DialogLayer().get());
  EXPECT_EQ(alert->DialogResult(), UIDialogResult::Selecting);
  EXPECT_EQ(Instance(kConfirm), nullptr);
  EXPECT_FALSE(provider->LoadedInfoMap().at(kConfirm)->IsResident);
  // The settings stay readable by name for a dialog that has no instance yet. A name that is not
  // in the settings gives null rather than an error.
  EXPECT_EQ(provider->GetDialogSettingsData(kConfirm)->dialogAssetRef.AssetGUID(), "UI/Confirm.prefab");
  EXPECT_EQ(provider->GetDialogSettingsData(Kiv::H("Nope")), nullptr);
}

TEST_F(DialogProviderFixture, AStartWithABrokenTemplateFailsAtThatEntryKeepingTheEarlierOnes) {
  Put("Settings/Game.json",
      nlohmann::json{{"dialogSettingsDataList",
                      {{{"name", "Broken"}, {"dialogAssetRef", "UI/NoDialog.prefab"}, {"isResident", true}}}}});
  // The phases by hand: what the failing second phase keeps is measured from the end of the first.
  auto initialize = provider->InitializeServiceAsync({});
  Run(initialize);
  // Taken between the two phases, so whatever the first phase still holds is part of the baseline
  // and the later difference counts only the templates kept by the second phase.
  const auto before = AddressableController::HandleAssetCache().size();
  auto all = provider->OnAllServiceInitializedAsync({});
  // A try block instead of EXPECT_THROW because the error id is compared as well as the type.
  try {
    Run(all);
    ADD_FAILURE() << "the start did not fail";
  } catch (const KivException& e) {
    EXPECT_EQ(e.ErrorId(), "Kiv.InstantiatePrefab_1");
  }
  // The broken entry's template was loaded too, so a result of before + 2 would mean that the
  // failure path forgot to release its handle.
  EXPECT_EQ(AddressableController::HandleAssetCache().size(), before + 1);  // only the alert's template is kept
  EXPECT_NE(Instance(kAlert), nullptr);
  EXPECT_FALSE(provider->LoadedInfoMap().contains(Kiv::H("Broken")));
}

// The second entry reuses the name Alert but points to a different template. If it had replaced
// the first registration, the cast to UIAlertDialog below would give null, so the cast shows which
// of the two entries survived.
TEST_F(DialogProviderFixture, ANameListedTwiceFailsTheStartAtTheSecondEntry) {
  Put("Settings/Game.json",
      nlohmann::json{{"dialogSettingsDataList", {{{"name", "Alert"}, {"dialogAssetRef", "UI/Fatal.prefab"}}}}});
  EXPECT_THROW(Start(), std::invalid_argument);
  EXPECT_NE(std::dynamic_pointer_cast<UIAlertDialog>(Instance(kAlert)), nullptr);  // the first registration stays
}

TEST_F(DialogProviderFixture, AScriptedDecisionPressIsTheWaitsAnswer) {
  Start();
  auto get = provider->GetAsync<UIAlertDialog>(kAlert, {});
  const auto alert = Run(get);
  ASSERT_NE(alert, nullptr);
  Open(kAlert);
  EXPECT_TRUE(alert->gameObject().activeSelf());

  // Two waits are started on one showing, before any press, to show that a result is handed to
  // every waiter and not used up by the first one.
  auto wait = provider->WaitCloseAsync(kAlert, {});
  auto second = provider->WaitCloseAsync(kAlert, {});
  // Frames pass without a press, so the wait is shown to depend on the dialog closing and not on
  // time.
  engine.StepFrames(3);
  EXPECT_FALSE(wait.IsCompleted());
  ASSERT_TRUE(ButtonOf(*alert, "Decision").Press());
  // One wait is compared with the hash of the name and the other with the constant. Both can pass
  // only if UIDialogResult::Decision equals Kiv::H("Decision").
  EXPECT_EQ(Run(wait), Kiv::H("Decision"));
  EXPECT_EQ(Run(second), UIDialogResult::Decision);  // every wait sees the same result
  // The waits answer after the close has finished, not at the press: by now the dialog's object is
  // already inactive.
  EXPECT_FALSE(alert->gameObject().activeSelf());

  // A non-resident dialog is created by its first open; its cancel press answers Cancel.
  Open(kConfirm);
  const auto confirm = Instance(kConfirm);
  ASSERT_NE(std::dynamic_pointer_cast<UIConfirmDialog>(confirm), nullptr);
  auto confirmWait = provider->WaitCloseAsync(kConfirm, {});
  ASSERT_TRUE(ButtonOf(*confirm, "Cancel").Press());
  (void)ButtonOf(*confirm, "Decision").Press();  // a later press of the same showing is ignored
  EXPECT_EQ(Run(confirmWait), UIDialogResult::Cancel);
}

// The last child of the layer is the topmost dialog, so the order is read from children().back().
// Opening changes only this order and leaves the other open dialogs active.
TEST_F(DialogProviderFixture, OpeningMovesTheDialogAboveTheOthers) {
  Start();
  Open(kAlert);
  Open(kConfirm);
  EXPECT_EQ(DialogLayer()->gameObject().children().back().get(), &Instance(kConfirm)->gameObject());
  Open(kAlert);  // already open: moved up and opened again
  EXPECT_EQ(DialogLayer()->gameObject().children().back().get(), &Instance(kAlert)->gameObject());
  EXPECT_TRUE(Instance(kConfirm)->gameObject().activeSelf());
}

TEST_F(DialogProviderFixture, NamesNotRegisteredAnswerCancelAndDoNothing) {
  Start();
  const std::int64_t unknown = Kiv::H("Unknown");
  auto wait = provider->WaitCloseAsync(unknown, {});
  // The answer is there without a single frame, which is why Result() can be read directly. A name
  // that is registered but not yet created behaves differently: its wait stays pending, see
  // AWaitStartedBeforeTheFirstCreationWaitsForIt.
  ASSERT_TRUE(wait.IsCompleted());
  EXPECT_EQ(wait.Result(), UIDialogResult::Cancel);
  auto open = provider->OpenAsync(unknown, {});
  EXPECT_TRUE(open.IsCompletedSuccessfully());
  auto get = provider->GetAsync<UIDialogBase>(unknown, {});
  EXPECT_EQ(Run(get), nullptr);
  provider->Delete(unknown);
  // The name is registered here, but the instance is an alert. A type that does not match gives
  // null, the same as an unknown name.
  auto wrongType = provider->GetAsync<UIConfirmDialog>(kAlert, {});
  EXPECT_EQ(Run(wrongType), nullptr);
  // Looking up an unknown name must not insert it. A lookup that added an empty entry would make
  // this five.
  EXPECT_EQ(provider->LoadedInfoMap().size(), 4u);
}

TEST_F(DialogProviderFixture, APageEndReleasesNonResidentDialogsAndAnswersTheirWaitsWithCancel) {
  Start();
  Open(kAlert);
  // The alert is answered and closed first so that it carries a result other than the initial
  // Selecting. Only then can the check after the page end tell a kept result from a reset one.
  ASSERT_TRUE(ButtonOf(*Instance(kAlert), "Cancel").Press());
  engine.RunUntil([&] { return Instance(kAlert)->IsClosed(); });
  Open(kConfirm);
  // Held weakly so that the test itself does not keep the dialog in existence after the provider
  // lets go of it.
  const std::weak_ptr<UIDialogBase> firstConfirm = Instance(kConfirm);
  const auto templatesBefore = AddressableController::HandleAssetCache().size();
  // This source is never cancelled, so the wait on its token can end only through the page end.
  plat::CancellationTokenSource never;
  auto wait = provider->WaitCloseAsync(kConfirm, never.Token());
  engine.StepFrame();

  KivEvent::Publish(LifeTime::Scene, LifeTime::EventAtt);  // other lifetimes are ignored
  EXPECT_NE(Instance(kConfirm), nullptr);
  KivEvent::Publish(LifeTime::Page, LifeTime::EventAtt);
  EXPECT_EQ(Instance(kConfirm), nullptr);
  EXPECT_TRUE(provider->LoadedInfoMap().contains(kConfirm));  // still registered
  // The instance and its template handle go together. Keeping the handle would leave one more
  // cached template after each page that used the dialog.
  EXPECT_EQ(AddressableController::HandleAssetCache().size(), templatesBefore - 1);
  EXPECT_EQ(Run(wait), UIDialogResult::Cancel);  // not left waiting for its token
  EXPECT_FALSE(plat::IsAlive(firstConfirm));

  // The resident alert keeps its instance and its last result.
  ASSERT_NE(Instance(kAlert), nullptr);
  EXPECT_EQ(Instance(kAlert)->DialogResult(), UIDialogResult::Cancel);

  // The next use creates the non-resident dialog anew from its template.
  Open(kConfirm);
  ASSERT_NE(Instance(kConfirm), nullptr);
  EXPECT_NE(Instance(kConfirm), firstConfirm.lock());
  EXPECT_EQ(Instance(kConfirm)->DialogResult(), UIDialogResult::Selecting);
  EXPECT_EQ(AddressableController::HandleAssetCache().size(), templatesBefore);
}

// Three uses overlap one unfinished creation, and each ends in its own way when the page ends: the
// open completes without an error, the get gives null and the wait answers Cancel. Callers must
// therefore accept null from GetAsync even for a registered name.
TEST_F(DialogProviderFixture, ACreationRunningAtAPageEndIsDiscardedAndItsWaitAnswersCancel) {
  Start();
  // Both baselines are taken after the start, so they already include the resident dialogs and
  // their templates.
  const auto layerChildren = DialogLayer()->gameObject().children().size();
  const auto templates = AddressableController::HandleAssetCache().size();
  auto open = provider->OpenAsync(kConfirm, {});
  auto get = provider->GetAsync<UIConfirmDialog>(kConfirm, {});
  auto wait = provider->WaitCloseAsync(kConfirm, {});
  // The page end has to arrive while the creation is running. Had the open already completed, this
  // would only repeat the ordinary release of a created dialog.
  ASSERT_FALSE(open.IsCompleted()) << "the template is still loading";
  KivEvent::Publish(LifeTime::Page, LifeTime::EventAtt);
  Run(open);
  EXPECT_EQ(Run(get), nullptr) << "the use that shared the stale creation gets nothing";
  EXPECT_EQ(Run(wait), UIDialogResult::Cancel);
  // One more frame, so that a late open or a leftover object would show in the checks that follow.
  engine.StepFrame();
  EXPECT_EQ(Instance(kConfirm), nullptr) << "never opened on the next page";
  EXPECT_EQ(DialogLayer()->gameObject().children().size(), layerChildren);
  EXPECT_EQ(AddressableController::HandleAssetCache().size(), templates) << "its template given back";

  // The next page's use creates it afresh.
  Open(kConfirm);
  ASSERT_NE(Instance(kConfirm), nullptr);
  EXPECT_TRUE(Instance(kConfirm)->gameObject().activeSelf());
}

TEST_F(DialogProviderFixture, AWaitStartedBeforeTheFirstCreationWaitsForIt) {
  Start();
  auto wait = provider->WaitCloseAsync(kConfirm, {});
  engine.StepFrames(3);
  EXPECT_FALSE(wait.IsCompleted());
  Open(kConfirm);
  // Calls the dialog's handler directly, without going through the button. The wait, begun when
  // there was no instance, has to pick up the instance that was created later.
  Instance(kConfirm)->OnClickCancel();
  EXPECT_EQ(Run(wait), UIDialogResult::Cancel);
  EXPECT_NE(Instance(kConfirm), nullptr);
}

// The three uses start before the template has loaded. Each count may grow by one in total; a
// creation per caller would give layerChildren + 3 and templates + 3.
TEST_F(DialogProviderFixture, OverlappingFirstUsesShareOneCreation) {
  Start();
  const auto layerChildren = DialogLayer()->gameObject().children().size();
  const auto templates = AddressableController::HandleAssetCache().size();
  auto first = provider->GetAsync<UIConfirmDialog>(kConfirm, {});
  auto second = provider->GetAsync<UIConfirmDialog>(kConfirm, {});
  auto open = provider->OpenAsync(kConfirm, {});
  EXPECT_FALSE(first.IsCompleted());
  const auto a = Run(first);
  const auto b = Run(second);
  Run(open);
  // Checked before the comparison, because two null results would also be equal.
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(Instance(kConfirm), a);
  EXPECT_EQ(DialogLayer()->gameObject().children().size(), layerChildren + 1);
  EXPECT_EQ(AddressableController::HandleAssetCache().size(), templates + 1);
  EXPECT_TRUE(a->gameObject().activeSelf());
}

TEST_F(DialogProviderFixture, ACancelledFirstCreationLeavesTheOverlappingUseToCreateItself) {
  Start();
  plat::CancellationTokenSource firstSource;
  auto first = provider->GetAsync<UIConfirmDialog>(kConfirm, firstSource.Token());
  auto second = provider->GetAsync<UIConfirmDialog>(kConfirm, {});
  // Cancels only the first caller. The second passed its own empty token, so its use must survive
  // and still end with a dialog.
  firstSource.Cancel();
  EXPECT_THROW(Run(first), plat::OperationCanceledException);
  const auto dialog = Run(second);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Instance(kConfirm), dialog);
  // An object left behind by the cancelled creation would show up here as a fourth child.
  EXPECT_EQ(DialogLayer()->gameObject().children().size(), 3u);  // alert, fatal error, confirmation
}

// Cancelling the caller's token throws, whereas a page end or a delete answers
// UIDialogResult::Cancel. A caller can thus tell giving up its own wait from losing the dialog.
TEST_F(DialogProviderFixture, ACancelledWaitEndsWithTheCancellation) {
  Start();
  Open(kAlert);
  plat::CancellationTokenSource source;
  auto wait = provider->WaitCloseAsync(kAlert, source.Token());
  engine.StepFrame();
  source.Cancel();
  EXPECT_THROW(Run(wait), plat::OperationCanceledException);
}

TEST_F(DialogProviderFixture, DeleteForgetsACreatedDialogAndLeavesAnUncreatedOneRegistered) {
  Start();
  provider->Delete(kConfirm);  // no instance: stays
  EXPECT_TRUE(provider->LoadedInfoMap().contains(kConfirm));

  Open(kAlert);
  const std::weak_ptr<UIDialogBase> alert = Instance(kAlert);
  auto wait = provider->WaitCloseAsync(kAlert, {});
  const auto templates = AddressableController::HandleAssetCache().size();
  provider->Delete(kAlert);
  // Unlike a page end, which keeps the name registered for the next use, deleting a created dialog
  // removes the registration as well.
  EXPECT_FALSE(provider->LoadedInfoMap().contains(kAlert));
  // Delete disposes the dialog at once, while the object can still be reached through the weak
  // pointer. That it is gone is checked only after the wait has been run to its end.
  EXPECT_TRUE(alert.lock()->IsDisposed());
  EXPECT_EQ(AddressableController::HandleAssetCache().size(), templates - 1);
  EXPECT_EQ(Run(wait), UIDialogResult::Cancel);
  EXPECT_FALSE(plat::IsAlive(alert));
  provider->Delete(kAlert);  // nothing left
}

TEST_F(DialogProviderFixture, DialogsByHandleAreSeparateInstancesReleasedByDeleteAndDispose) {
  Start();
  auto first = provider->CreateAsync<UIAlertDialog>(kAlert, {});
  EXPECT_EQ(Run(first).Value, 0);
  // A failed creation gives an invalid handle but still uses up a number: the calls get 0, then
  // nothing valid, then 2. Handle values must not be taken for a count of live dialogs.
  auto missing = provider->CreateAsync<UIAlertDialog>(Kiv::H("Nope"), {});
  EXPECT_FALSE(Run(missing).IsValid());
  auto third = provider->CreateAsync<UIAlertDialog>(kAlert, {});
  EXPECT_EQ(Run(third).Value, 2);

  const auto a = provider->Get<UIAlertDialog>(Handle{0});
  const auto b = provider->Get<UIAlertDialog>(Handle{2});
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  // The dialog registered by name and those made by handle share a template but no instance, so
  // closing or deleting one leaves the others alone.
  EXPECT_NE(a, Instance(kAlert));
  EXPECT_EQ(provider->Get<UIConfirmDialog>(Handle{0}), nullptr);
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_EQ(a->gameObject().transform().parent(), DialogLayer().get());

  // A page end leaves them alone.
  KivEvent::Publish(LifeTime::Page, LifeTime::EventAtt);
  EXPECT_NE(provider->Get(Handle{0}), nullptr);

  provider->Delete(Handle{0});
  // One entry remains, the dialog of handle 2. The failed creation left no entry behind, or this
  // would be two.
  EXPECT_EQ(provider->LoadedInfoList().size(), 1u);
  engine.StepFrame();
  // The local a still owns the object, so the weak pointer has not expired. IsAlive is false
  // because the object was destroyed, not because its last reference went away.
  EXPECT_FALSE(plat::IsAlive(std::weak_ptr<UIAlertDialog>(a)));

  // Before the disposal there are now resident dialogs, an opened non-resident one and one by
  // handle, so the empty checks below cover each way a dialog can come about.
  Open(kConfirm);
  provider->Dispose();
  engine.StepFrame();
  EXPECT_TRUE(provider->LoadedInfoMap().empty());
  EXPECT_TRUE(provider->LoadedInfoList().empty());
  EXPECT_TRUE(AddressableController::HandleAssetCache().empty());
  EXPECT_FALSE(plat::IsAlive(std::weak_ptr<UIAlertDialog>(b)));
  EXPECT_TRUE(DialogLayer()->gameObject().children().empty());
}

}  // namespace
}  // namespace kiv::test
