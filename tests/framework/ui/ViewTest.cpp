/*
 * Checks how changes marked on a view model become redraws of its view. A model collects marks and
 * bits, a forced binding draws at once and registers the view, and each updater pass visits the
 * registered views, redraws the marked ones and clears their marks. Most tests bind
 * RecordingViews, set marks, run a pass and compare the shared log, whose entries read
 * "label:bits". A view's body can be replaced to make an update slow, failing or re-entrant. Since
 * a forced binding logs a draw itself, many tests clear the log before the step they examine.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "ViewTestSupport.h"
#include "platform/async/Awaitables.h"

namespace kiv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The full state of a model's marks: one for redrawing the view alone, one for redrawing its
// subtree, and the bits that both share.
struct Marks {
  bool changed;
  bool changedAll;
  std::int32_t flag;
};

// The model is constructed with the initial flag, act runs on it once, and then all three marks
// are compared.
struct MarkCase {
  const char* name;
  bool initial;
  std::function<void(ViewModelBase&)> act;
  Marks expected;
};

TEST(ViewModelBaseTest, MarksFollowTheSetAndClearOperations) {
  // Bits are combined by OR and shared by both kinds of mark: 1 and 4 give 5, 2 and 8 give 10. A
  // call without bits sets its mark and leaves the bits as they are, and a model created changed
  // starts with the mark but no bits.
  const MarkCase cases[] = {
      {"fresh", false, [](ViewModelBase&) {}, {false, false, 0}},
      {"created changed", true, [](ViewModelBase&) {}, {true, false, 0}},
      {"bits accumulate", false, [](ViewModelBase& m) { m.SetChanged(1); m.SetChanged(4); }, {true, false, 5}},
      {"all with bits", false, [](ViewModelBase& m) { m.SetChangedAll(2); m.SetChangedAll(8); }, {false, true, 10}},
      {"plain marks keep bits", false, [](ViewModelBase& m) { m.SetChanged(1); m.SetChanged(); m.SetChangedAll(); },
       {true, true, 1}},
      {"clear", true, [](ViewModelBase& m) { m.SetChanged(3); m.SetChangedAll(4); m.ClearChanged(); }, {false, false, 0}},
  };
  for (const MarkCase& c : cases) {
    SCOPED_TRACE(c.name);
    ViewModelBase model(c.initial);
    c.act(model);
    EXPECT_EQ(model.WasChangedFlag(), c.expected.changed);
    EXPECT_EQ(model.WasChangedAllFlag(), c.expected.changedAll);
    EXPECT_EQ(model.ChangeFlag(), c.expected.flag);
  }
}

using ViewUpdaterTest = ViewFixture;

TEST_F(ViewUpdaterTest, ModelBoundWithoutForceIsNeverDrawnByThePass) {
  auto view = MakeView("a");
  auto model = std::make_shared<ViewModelBase>(true);
  // Without force the view is not registered, so no pass ever visits it, although the model is
  // marked and linked to the view. Two frames are run to show that the draw is not merely late.
  view->SetViewModel(model, false);
  EXPECT_EQ(model->View(), view);
  model->SetChanged(1);
  Frame();
  Frame();
  EXPECT_THAT(log, IsEmpty());
  EXPECT_TRUE(updater->Views().empty());
  view->SetViewModel(nullptr, true);  // ignored: the binding stays
  EXPECT_EQ(view->ViewModel(), model);
  EXPECT_TRUE(view->IsEnableView());
}

TEST_F(ViewUpdaterTest, ForcedBindingDrawsOnceAndTheNextPassStartsNothing) {
  auto view = MakeView("a");
  auto model = std::make_shared<ViewModelBase>(true);
  model->SetChanged(6);
  view->SetViewModel(model, true);
  // The draw has happened before any frame ran: the forced binding itself starts it with the
  // model's bits, 2 | 4 = 6, and clears the marks afterwards.
  EXPECT_THAT(log, ElementsAre("a:6"));
  EXPECT_FALSE(model->WasChangedFlag());
  EXPECT_EQ(model->ChangeFlag(), 0);
  Frame();
  EXPECT_THAT(log, ElementsAre("a:6"));
  ASSERT_EQ(updater->Views().size(), 1u);
}

TEST_F(ViewUpdaterTest, BitsSetBeforeOnePassGiveOneRedrawWithTheirUnion) {
  auto view = MakeView("a");
  auto model = std::make_shared<ViewModelBase>(false);
  view->SetViewModel(model, true);
  log.clear();
  // Marks set between two passes collapse into one redraw with 1 | 4 = 5; the second pass finds
  // nothing left to draw.
  model->SetChanged(1);
  model->SetChanged(4);
  Frame();
  EXPECT_THAT(log, ElementsAre("a:5"));
  Frame();
  EXPECT_THAT(log, ElementsAre("a:5"));
}

TEST_F(ViewUpdaterTest, ChangedWinsOverChangedAllAndEveryMarkIsCleared) {
  auto parent = MakeView("p");
  auto child = MakeView("c", parent);
  auto parentModel = std::make_shared<ViewModelBase>();
  auto childModel = std::make_shared<ViewModelBase>();
  parent->SetViewModel(parentModel, true);
  // The child is bound so that a recursive redraw would show as a "c" entry. Its absence below
  // proves that the plain mark won and that only the parent was drawn, with the bits of both
  // marks, 1 | 2 = 3.
  child->SetViewModel(childModel, false);
  log.clear();
  parentModel->SetChanged(1);
  parentModel->SetChangedAll(2);
  Frame();
  EXPECT_THAT(log, ElementsAre("p:3"));
  EXPECT_FALSE(parentModel->WasChangedAllFlag());
  EXPECT_EQ(parentModel->ChangeFlag(), 0);
}

TEST_F(ViewUpdaterTest, BitsWithoutAMarkAreClearedWithoutARedraw) {
  auto view = MakeView("a");
  auto model = std::make_shared<ViewModelBase>();
  view->SetViewModel(model, true);
  log.clear();
  // Stores bits without setting either mark. The pass draws nothing yet still drops the bits, so
  // they cannot leak into a later redraw: marking 1 afterwards would give 1 and not 9.
  model->SetChangeFlag(8);
  Frame();
  EXPECT_THAT(log, IsEmpty());
  EXPECT_EQ(model->ChangeFlag(), 0);
}

TEST_F(ViewUpdaterTest, AChangeThatAnUpdateMakesOnItsOwnModelIsDrawnByTheNextPass) {
  auto view = MakeView("a");
  auto model = std::make_shared<ViewModelBase>();
  view->SetViewModel(model, true);
  log.clear();
  bool again = true;
  view->body = [&](RecordingView&, std::int32_t, plat::CancellationToken) {
    // Marks the model on the first run only; otherwise each pass would cause another. The 16
    // survives because the pass clears the marks before it runs the update; clearing them
    // afterwards would lose a change made inside it.
    if (std::exchange(again, false)) model->SetChanged(16);
    return plat::Task<>::CompletedTask();
  };
  model->SetChanged(1);
  Frame();
  EXPECT_THAT(log, ElementsAre("a:1"));
  EXPECT_TRUE(model->WasChangedFlag());
  Frame();
  EXPECT_THAT(log, ElementsAre("a:1", "a:16"));
}

TEST_F(ViewUpdaterTest, ViewRegisteredDuringAPassIsVisitedInTheSameCall) {
  auto first = MakeView("first");
  auto late = MakeView("late");
  auto firstModel = std::make_shared<ViewModelBase>();
  auto lateModel = std::make_shared<ViewModelBase>();
  first->SetViewModel(firstModel, true);
  // Bound without force, so this view is unregistered when the pass starts and joins only through
  // the body below.
  late->SetViewModel(lateModel, false);
  lateModel->SetChanged(2);
  log.clear();
  first->body = [&](RecordingView&, std::int32_t, plat::CancellationToken) {
    KivView::AddView(late->SharedView());
    return plat::Task<>::CompletedTask();
  };
  firstModel->SetChanged(1);
  // A single direct call, so the second log entry proves that views added during the pass are
  // picked up before it returns.
  updater->ViewUpdate();
  EXPECT_THAT(log, ElementsAre("first:1", "late:2"));
  EXPECT_EQ(updater->Views().size(), 2u);
  EXPECT_EQ(updater->PendingAddCount(), 0u);
}

TEST_F(ViewUpdaterTest, DestroyedRootViewIsDroppedAndItsModelLeftAlone) {
  auto view = MakeView("a");
  auto model = std::make_shared<ViewModelBase>();
  view->SetViewModel(model, true);
  log.clear();
  model->SetChanged(3);
  // A destroyed view is removed without being drawn, and the pass leaves the model's marks alone,
  // so its 3 is still there for another view to draw.
  plat::Object::Destroy(&view->gameObject());
  Frame();
  EXPECT_THAT(log, IsEmpty());
  EXPECT_TRUE(updater->Views().empty());
  EXPECT_TRUE(model->WasChangedFlag());
  EXPECT_EQ(model->ChangeFlag(), 3);
}

TEST_F(ViewUpdaterTest, TwoAddsRegisterTwiceAndOneRemoveDropsBoth) {
  auto view = MakeView("a");
  auto model = std::make_shared<ViewModelBase>();
  view->SetViewModel(model, false);
  KivView::AddView(view->SharedView());
  KivView::AddView(view->SharedView());
  // Additions made before a pass are not checked for duplicates, so the view is listed twice. It
  // is still drawn once, because the first visit clears the marks and the second finds none.
  model->SetChanged(1);
  updater->ViewUpdate();
  EXPECT_EQ(updater->Views().size(), 2u);
  EXPECT_THAT(log, ElementsAre("a:1"));
  KivView::AddView(view->SharedView());  // already walked: ignored
  EXPECT_EQ(updater->PendingAddCount(), 0u);
  // Takes effect at the next pass, where it removes both entries. The model keeps its link to the
  // view.
  view->RemoveViewModel();
  EXPECT_EQ(model->View(), view);
  updater->ViewUpdate();
  EXPECT_TRUE(updater->Views().empty());
}

TEST_F(ViewUpdaterTest, RemoveBeforeAddOfOnePassKeepsTheRegistration) {
  auto view = MakeView("a");
  auto model = std::make_shared<ViewModelBase>();
  view->SetViewModel(model, false);
  updater->AddView(view->SharedView());
  // The pass applies the removals first and the additions after them, whatever the order of the
  // calls. The removal finds nothing to remove, and the view is then added.
  updater->RemoveView(view->SharedView());
  updater->ViewUpdate();
  EXPECT_EQ(updater->Views().size(), 1u);
}

TEST_F(ViewUpdaterTest, RecursiveUpdateWalksEachChildSubtreeInOrderWithTheChildsOwnBits) {
  auto root = MakeView("root");
  auto a = MakeView("a", root);
  auto a1 = MakeView("a1", a);
  auto bare = MakeView("bare", root);
  auto bare1 = MakeView("bare1", bare);
  auto b = MakeView("b", root);
  // "bare" is left without a model on purpose: it is not drawn itself, but the walk must go on
  // through it to "bare1".
  const std::pair<std::shared_ptr<RecordingView>, std::int32_t> bound[] = {{a, 2}, {a1, 4}, {bare1, 8}, {b, 16}};
  for (const auto& [view, bits] : bound) {
    auto model = std::make_shared<ViewModelBase>();
    // Only bits are set, with no mark, so the children are drawn solely because the root's mark
    // for all starts the recursion. Each is drawn with its own bits, not with the root's 1.
    model->SetChangeFlag(bits);
    view->SetViewModel(model, false);
  }
  auto rootModel = std::make_shared<ViewModelBase>();
  root->SetViewModel(rootModel, true);
  log.clear();
  rootModel->SetChangedAll(1);
  Frame();
  EXPECT_THAT(log, ElementsAre("root:1", "a:2", "a1:4", "bare1:8", "b:16"));
  EXPECT_EQ(b->ViewModel()->ChangeFlag(), 16);  // the recursion clears no child marks
}

TEST_F(ViewUpdaterTest, ASlowChildRedrawDoesNotHoldItsSiblings) {
  auto root = MakeView("root");
  auto slow = MakeView("slow", root);
  auto next = MakeView("next", root);
  for (const auto& child : {slow, next}) child->SetViewModel(std::make_shared<ViewModelBase>(), false);
  auto rootModel = std::make_shared<ViewModelBase>();
  root->SetViewModel(rootModel, true);
  log.clear();
  // Suspends for two frames after its log entry. If the walk awaited each child before going on,
  // "next" would be missing from the log right after the single ViewUpdate call.
  slow->body = [](RecordingView&, std::int32_t, plat::CancellationToken token) -> plat::Task<> {
    auto wait = plat::DelayFrame(2, token);
    co_await wait;
  };
  rootModel->SetChangedAll();
  updater->ViewUpdate();
  EXPECT_THAT(log, ElementsAre("root:0", "slow:0", "next:0"));
  // Enough frames for the slow update to finish; its end must not cause any further draws.
  engine.StepFrames(3);
  EXPECT_THAT(log, ElementsAre("root:0", "slow:0", "next:0"));
}

TEST_F(ViewUpdaterTest, DestroyingAViewCancelsTheUpdateThePassStarted) {
  auto view = MakeView("a");
  auto model = std::make_shared<ViewModelBase>();
  view->SetViewModel(model, false);
  // A binding without force does not register the view, so it is added by hand; that way the pass,
  // and not the binding, starts the update.
  updater->AddView(view->SharedView());
  bool cancelled = false;
  view->body = [&](RecordingView&, std::int32_t, plat::CancellationToken token) -> plat::Task<> {
    try {
      // The condition is never true, so the wait can end only through the token, and the flag
      // below can be set only by a cancellation.
      auto wait = plat::WaitUntil([] { return false; }, plat::PlayerLoopTiming::Update, token);
      co_await wait;
    } catch (const plat::OperationCanceledException&) {
      cancelled = true;
    }
  };
  model->SetChanged();
  Frame();
  EXPECT_FALSE(cancelled);
  plat::Object::Destroy(&view->gameObject());
  engine.StepFrames(2);
  EXPECT_TRUE(cancelled);
}

// The updates a view starts without awaiting them run in the view's own scope:
// destroying the view cancels them, whatever token the caller gave (none, or one that
// never cancels).
TEST_F(ViewUpdaterTest, DestroyingAViewCancelsTheUpdatesItStartedItself) {
  // A real token whose source is never cancelled. It shows that the view's own end is linked in
  // even when the caller passes a token.
  plat::CancellationTokenSource never;
  struct Start {
    const char* name;
    std::function<void(RecordingView&)> start;
  };
  const Start starts[] = {
      {"forced binding", [](RecordingView& v) { v.SetViewModel(std::make_shared<ViewModelBase>(), true); }},
      {"recursive update",
       [&never](RecordingView& v) {
         v.SetViewModel(std::make_shared<ViewModelBase>(), false);
         v.UpdateViewRecursionAsync(1, never.Token()).Forget();
       }},
  };
  for (const Start& s : starts) {
    SCOPED_TRACE(s.name);
    auto view = MakeView(s.name);
    bool cancelled = false;
    view->body = [&cancelled](RecordingView&, std::int32_t, plat::CancellationToken token) -> plat::Task<> {
      try {
        auto wait = plat::WaitUntil([] { return false; }, plat::PlayerLoopTiming::Update, token);
        co_await wait;
      } catch (const plat::OperationCanceledException&) {
        cancelled = true;
      }
    };
    s.start(*view);
    engine.StepFrames(2);
    // Proves that the update really started and is still waiting, so the cancellation seen later
    // cannot come from an update that never ran.
    EXPECT_EQ(view->drawCount, 1);
    EXPECT_FALSE(cancelled);
    plat::Object::Destroy(&view->gameObject());
    view.reset();
    engine.StepFrames(2);
    EXPECT_TRUE(cancelled) << "the view's end cancels its update";
  }
  // The cancelled updates must not reach the sink for unobserved failures: ending with the view is
  // not an error.
  EXPECT_THAT(failures, IsEmpty());
}

TEST_F(ViewUpdaterTest, FailedUpdatesAreReportedAndThePassGoesOn) {
  auto throwsDirectly = MakeView("direct");
  auto failsInTask = MakeView("task");
  auto fine = MakeView("fine");
  for (const auto& v : {throwsDirectly, failsInTask, fine}) v->SetViewModel(std::make_shared<ViewModelBase>(), true);
  log.clear();
  // Has no co_return, so it is an ordinary function and throws before any task exists; the pass
  // itself has to catch this.
  throwsDirectly->body = [](RecordingView&, std::int32_t, plat::CancellationToken) -> plat::Task<> {
    throw std::runtime_error("direct");
  };
  // The co_return makes this a coroutine, so the exception is stored in the returned task and does
  // not leave the call. Both kinds must be reported without stopping the pass.
  failsInTask->body = [](RecordingView&, std::int32_t, plat::CancellationToken) -> plat::Task<> {
    throw std::runtime_error("in task");
    co_return;
  };
  for (const auto& v : {throwsDirectly, failsInTask, fine}) v->ViewModel()->SetChanged(1);
  Frame();
  EXPECT_THAT(log, ElementsAre("direct:1", "task:1", "fine:1"));
  ASSERT_EQ(failures.size(), 2u);
  // The marks are gone although the update failed, so a failing view is not redrawn every frame;
  // it needs a new mark.
  EXPECT_FALSE(throwsDirectly->ViewModel()->WasChangedFlag());
}

TEST_F(ViewUpdaterTest, UpdatesThatCallBackIntoTheUpdaterDoNotDisturbThePass) {
  auto caller = MakeView("caller");
  auto gone = MakeView("gone");
  auto last = MakeView("last");
  for (const auto& v : {caller, gone, last}) v->SetViewModel(std::make_shared<ViewModelBase>(), true);
  log.clear();
  // Everything here happens while the outer pass is walking its list: a later view is destroyed,
  // the list is cleared, a nested pass is requested and the updater is disposed. The outer pass
  // must still reach "last", skip "gone" and draw "caller" only once.
  caller->body = [&](RecordingView&, std::int32_t, plat::CancellationToken) {
    plat::Object::DestroyImmediate(&gone->gameObject());
    updater->ClearView();
    updater->ViewUpdate();
    updater->Dispose();
    return plat::Task<>::CompletedTask();
  };
  for (const auto& v : {caller, last}) v->ViewModel()->SetChanged(1);
  updater->ViewUpdate();
  EXPECT_THAT(log, ElementsAre("caller:1", "last:1"));
  EXPECT_TRUE(updater->IsDisposed());
  EXPECT_TRUE(updater->Views().empty());
  // After disposal the updater ignores additions, so nothing becomes pending and a further pass
  // has nothing to visit.
  updater->AddView(last->SharedView());
  EXPECT_EQ(updater->PendingAddCount(), 0u);
  updater->ViewUpdate();
  EXPECT_TRUE(updater->Views().empty());
}

TEST_F(ViewUpdaterTest, KivViewDoesNothingWhenUnbound) {
  auto view = MakeView("a");
  // Unbinds the static entry point, which then has no updater and ignores additions. The updater
  // itself lives on, so constructing another facade with it makes additions arrive again.
  facade.Dispose();
  KivView::AddView(view->SharedView());
  EXPECT_EQ(KivView::Updater(), nullptr);
  EXPECT_EQ(updater->PendingAddCount(), 0u);
  KivView other(updater);
  KivView::AddView(view->SharedView());
  EXPECT_EQ(updater->PendingAddCount(), 1u);
}

TEST_F(ViewUpdaterTest, FailedAsyncBindingNeitherClearsNorRegisters) {
  auto view = MakeView("a");
  auto model = std::make_shared<ViewModelBase>(true);
  model->SetChanged(2);
  view->body = [](RecordingView&, std::int32_t, plat::CancellationToken) -> plat::Task<> {
    throw std::runtime_error("draw failed");
    co_return;
  };
  auto bind = view->SetViewModelAsync(model, {}, true);
  ASSERT_TRUE(bind.IsCompleted());
  // The failure reaches the caller through the binding's task. The model stays bound and marked
  // and the view unregistered, so the same model can be bound again, as happens below.
  EXPECT_THROW(bind.Result(), std::runtime_error);
  EXPECT_EQ(view->ViewModel(), model);
  EXPECT_TRUE(model->WasChangedFlag());
  EXPECT_EQ(updater->PendingAddCount(), 0u);

  view->body = nullptr;
  auto ok = view->SetViewModelAsync(model, {}, true);
  ASSERT_TRUE(ok.IsCompletedSuccessfully());
  EXPECT_FALSE(model->WasChangedFlag());
  EXPECT_EQ(updater->PendingAddCount(), 1u);
}

// A bind whose update is still running ends with the update: only then is the model
// cleared and the view registered, and a later failure still passes on.
TEST_F(ViewUpdaterTest, AsyncBindingWhoseUpdateWaitsEndsWithTheUpdate) {
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "the update fails later" : "the update ends later");
    auto view = MakeView("a");
    auto model = std::make_shared<ViewModelBase>(true);
    model->SetChanged(4);
    std::int32_t drawnFlag = 0;
    view->body = [fails, &drawnFlag](RecordingView&, std::int32_t flag, plat::CancellationToken token) -> plat::Task<> {
      drawnFlag = flag;
      auto wait = plat::NextFrame(token);
      co_await wait;
      if (fails) throw std::runtime_error("draw failed");
    };
    // Read anew in each round, because StepFrames runs no updater pass: the view registered in the
    // first round is still pending, so the second round starts from 1 and not from 0.
    const std::size_t registered = updater->PendingAddCount();
    auto bind = view->SetViewModelAsync(model, {}, true);
    EXPECT_FALSE(bind.IsCompleted());
    EXPECT_EQ(drawnFlag, 4);
    EXPECT_TRUE(model->WasChangedFlag()) << "cleared only once the update has ended";
    EXPECT_EQ(updater->PendingAddCount(), registered);
    engine.StepFrames(2);
    ASSERT_TRUE(bind.IsCompleted());
    EXPECT_EQ(bind.IsFaulted(), fails);
    EXPECT_EQ(model->WasChangedFlag(), fails);
    EXPECT_EQ(updater->PendingAddCount(), registered + (fails ? 0u : 1u));
    (void)bind.Exception();
  }
  // The later failure belongs to the binding's task, where the test observes it; it must not be
  // reported a second time through the sink.
  EXPECT_THAT(failures, IsEmpty());
}

// The updates a view starts itself: a failure, even one thrown before the update's task
// exists, is reported once and leaves the caller alone; a caller's token that cancels
// cancels the update.
TEST_F(ViewUpdaterTest, UpdatesAViewStartsReportFailuresAndFollowTheCallersToken) {
  auto view = MakeView("a");
  view->body = [](RecordingView&, std::int32_t, plat::CancellationToken) -> plat::Task<> {
    throw std::runtime_error("direct");
  };
  // SetViewModel hands back no task, so the sink is the only place where this failure can appear,
  // and the caller goes on undisturbed.
  EXPECT_NO_THROW(view->SetViewModel(std::make_shared<ViewModelBase>(), true));
  view->body = [](RecordingView&, std::int32_t, plat::CancellationToken) -> plat::Task<> {
    throw std::runtime_error("in task");
    co_return;
  };
  view->SetViewModel(std::make_shared<ViewModelBase>(), true);
  ASSERT_EQ(failures.size(), 2u);
  failures.clear();

  plat::CancellationTokenSource caller;
  bool cancelled = false;
  view->body = [&cancelled](RecordingView&, std::int32_t, plat::CancellationToken token) -> plat::Task<> {
    try {
      auto wait = plat::WaitUntil([] { return false; }, plat::PlayerLoopTiming::Update, token);
      co_await wait;
    } catch (const plat::OperationCanceledException&) {
      cancelled = true;
    }
  };
  auto walk = view->UpdateViewRecursionAsync(1, caller.Token());
  engine.StepFrames(2);
  EXPECT_FALSE(cancelled);
  caller.Cancel();
  engine.StepFrames(2);
  EXPECT_TRUE(cancelled);
  // The view is still alive, so the cancellation came from the caller's token and not from the
  // view's end.
  EXPECT_TRUE(view->IsAlive());
  EXPECT_THAT(failures, IsEmpty());
}

TEST_F(ViewUpdaterTest, ForcedModelUpdateKeepsBitsForARecursivePass) {
  auto root = MakeView("root");
  auto child = MakeView("child", root);
  child->SetViewModel(std::make_shared<ViewModelBase>(), false);
  auto model = std::make_shared<ViewModelBase>();
  root->SetViewModel(model, true);
  log.clear();
  model->SetChanged(1);
  model->SetChangedAll(2);
  // Draws the root with 1 | 2 = 3 and clears only the plain mark. The mark for all and the bits
  // stay, so the next pass draws the root with 3 again and then walks to the child, whose own bits
  // are 0.
  auto force = model->UpdateViewForceAsync({});
  ASSERT_TRUE(force.IsCompletedSuccessfully());
  EXPECT_FALSE(model->WasChangedFlag());
  EXPECT_TRUE(model->WasChangedAllFlag());
  Frame();
  EXPECT_THAT(log, ElementsAre("root:3", "root:3", "child:0"));

  // A model that was never bound has no view to draw, and the forced update simply completes.
  ViewModelBase unbound;
  auto none = unbound.UpdateViewForceAsync({});
  EXPECT_TRUE(none.IsCompletedSuccessfully());
}

TEST_F(ViewUpdaterTest, DestroyedChildLeavesItsParentAndTheUpdater) {
  auto root = MakeView("root");
  auto child = MakeView("child", root);
  auto model = std::make_shared<ViewModelBase>();
  child->SetViewModel(model, true);
  ASSERT_EQ(root->ChildViewList().size(), 1u);
  updater->ViewUpdate();
  ASSERT_EQ(updater->Views().size(), 1u);
  // Leaves the parent's list and drops its model at once, while the updater removes its entry only
  // at the next pass.
  plat::Object::DestroyImmediate(&child->gameObject());
  EXPECT_TRUE(root->ChildViewList().empty());
  EXPECT_EQ(child->ViewModel(), nullptr);
  EXPECT_EQ(model->View(), child);  // the back-reference stays
  updater->ViewUpdate();
  EXPECT_TRUE(updater->Views().empty());
}

TEST_F(ViewUpdaterTest, ParentLinkOfATemplateIsFoundAgainInTheCopy) {
  auto tpl = plat::GameObject::CreateTemplate("Panel", true);
  auto parent = tpl->AddComponent<RecordingView>();
  auto childObject = plat::GameObject::CreateUI("Row", tpl.get());
  auto child = childObject->AddComponent<RecordingView>();
  // The link is set inside the template, so the copy has to point to its own parent and not back
  // to the template's.
  child->SetParentView(parent);
  auto copy = plat::GameObject::Instantiate(*tpl);
  auto copiedParent = copy->GetComponent<RecordingView>();
  auto copiedChild = copy->children().at(0)->GetComponent<RecordingView>();
  EXPECT_EQ(copiedChild->ParentView(), copiedParent);
  ASSERT_EQ(copiedParent->ChildViewList().size(), 1u);
  EXPECT_EQ(copiedParent->ChildViewList()[0], copiedChild);
  // The copied child must not join the template's parent, whose list stays empty even though its
  // own child names it as parent.
  EXPECT_TRUE(parent->ChildViewList().empty());
}

}  // namespace
}  // namespace kiv::test
