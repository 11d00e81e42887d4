// A view bound again and again to new models of its class: each forced binding draws the
// new model once and clears its marks, the model knows its view, the view stays registered
// and later passes draw only the model bound last. A view that no engine factory made draws
// when bound but is neither known to its model nor registered.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ViewTestSupport.h"
#include "platform/async/TaskCompletionSource.h"

namespace kiv::test {
namespace {

using ::testing::ElementsAre;

class ViewRebindTest : public ViewFixture {};

TEST_F(ViewRebindTest, EachNewModelIsDrawnOnceAndLaterPassesFollowOnlyTheLastOne) {
  auto view = MakeView("a");
  std::vector<std::shared_ptr<ViewModelBase>> models;
  for (int i = 0; i < 3; ++i) {
    auto model = std::make_shared<ViewModelBase>(true);
    // Each model gets a bit of its own (1, 2, 4), so a log entry tells which model was drawn.
    model->SetChanged(1 << i);
    auto bind = view->SetViewModelAsync(model, {}, true);
    ASSERT_TRUE(bind.IsCompletedSuccessfully());
    EXPECT_EQ(model->View(), view);
    EXPECT_EQ(view->ViewModel(), model);
    EXPECT_FALSE(model->WasChangedFlag());
    EXPECT_EQ(model->ChangeFlag(), 0);
    models.push_back(model);
  }
  EXPECT_THAT(log, ElementsAre("a:1", "a:2", "a:4"));
  // The view is registered by now, so this pass visits it; marks left over from a binding would
  // show up as an extra entry.
  Frame();
  EXPECT_THAT(log, ElementsAre("a:1", "a:2", "a:4")) << "the bindings cleared their marks";
  // Both an old model and the current one are marked. Only 8 reaches the log: a replaced model no
  // longer has a view that draws it, so its 16 never appears.
  models.front()->SetChanged(16);
  models.back()->SetChanged(8);
  Frame();
  EXPECT_THAT(log, ElementsAre("a:1", "a:2", "a:4", "a:8")) << "only the model bound last is drawn";
  auto unforced = std::make_shared<ViewModelBase>(true);
  unforced->SetChanged(32);
  // Binding without force neither draws nor registers. The next pass still draws 32, because the
  // earlier forced bindings left the view in the updater's list.
  auto bind = view->SetViewModelAsync(unforced, {}, false);
  ASSERT_TRUE(bind.IsCompletedSuccessfully());
  EXPECT_EQ(unforced->View(), view);
  EXPECT_EQ(log.size(), 4u) << "a binding without force does not draw";
  Frame();
  EXPECT_THAT(log, ElementsAre("a:1", "a:2", "a:4", "a:8", "a:32")) << "the registered view draws its new model's change";
}

TEST_F(ViewRebindTest, AViewThatNoEngineFactoryMadeDrawsButIsNotRegistered) {
  // Built with make_shared instead of MakeView, so no engine object owns it; the label and log
  // have to be set by hand.
  auto view = std::make_shared<RecordingView>();
  view->label = "free";
  view->log = &log;
  for (int i = 0; i < 2; ++i) {
    auto model = std::make_shared<ViewModelBase>(true);
    model->SetChanged(3);
    auto bind = view->SetViewModelAsync(model, {}, true);
    ASSERT_TRUE(bind.IsCompletedSuccessfully());
    EXPECT_EQ(view->ViewModel(), model);
    // The link is one-sided here: the view knows its model, but the model gets no view back. The
    // draw and the clearing of the marks happen all the same.
    EXPECT_EQ(model->View(), nullptr);
    EXPECT_EQ(model->ChangeFlag(), 0);
  }
  EXPECT_THAT(log, ElementsAre("free:3", "free:3"));
  EXPECT_EQ(updater->PendingAddCount(), 0u);
  Frame();
  EXPECT_TRUE(updater->Views().empty());
}

class ItemModel : public ViewModelBase {};
class SpecialItemModel : public ItemModel {};
class OtherModel : public ViewModelBase {};

TEST_F(ViewRebindTest, TheBoundModelIsReadAsItsOwnClassOrADerivedOneAndSharesItsOwner) {
  auto view = MakeView("a");
  EXPECT_EQ(view->ViewModelAs<ItemModel>(), nullptr) << "none bound";
  // The typed read follows the inheritance of the bound object: a SpecialItemModel counts as an
  // ItemModel, a plain ViewModelBase does not, and a mismatch gives null. Reading as ViewModelBase
  // works for every row.
  const struct {
    const char* bound;
    std::shared_ptr<ViewModelBase> model;
    bool asItem, asOther;
  } cases[] = {
      {"its class", std::make_shared<ItemModel>(), true, false},
      {"a derived class", std::make_shared<SpecialItemModel>(), true, false},
      {"another class", std::make_shared<OtherModel>(), false, true},
      {"the base class", std::make_shared<ViewModelBase>(), false, false},
  };
  for (const auto& c : cases) {
    auto bind = view->SetViewModelAsync(c.model, {}, true);
    ASSERT_TRUE(bind.IsCompletedSuccessfully()) << c.bound;
    // Taken after the binding, so it already includes the view's reference. The typed read must
    // add exactly one to it, which shows that it shares ownership and makes no copy.
    const long owners = c.model.use_count();
    const auto item = view->ViewModelAs<ItemModel>();
    EXPECT_EQ(item != nullptr, c.asItem) << c.bound;
    if (item) {
      EXPECT_EQ(item.get(), c.model.get()) << c.bound;
      EXPECT_EQ(c.model.use_count(), owners + 1) << c.bound << ": the result shares the model's owner";
    }
    EXPECT_EQ(view->ViewModelAs<OtherModel>() != nullptr, c.asOther) << c.bound;
    EXPECT_NE(view->ViewModelAs<ViewModelBase>(), nullptr) << c.bound;
  }
}

TEST_F(ViewRebindTest, ABindingHoldsTheViewOnlyWhileItsUpdateStillRuns) {
  auto view = MakeView("a");
  auto bind = view->SetViewModelAsync(std::make_shared<ViewModelBase>(true), {}, true);
  ASSERT_TRUE(bind.IsCompletedSuccessfully());
  Frame();  // the registration joins the updater's list
  // The baseline is read only after a frame, once the updater's own reference has settled; taken
  // earlier, it could differ from the later counts for reasons unrelated to the binding.
  const long owners = view.use_count();

  auto model = std::make_shared<ViewModelBase>(true);
  auto again = view->SetViewModelAsync(model, {}, true);
  ASSERT_TRUE(again.IsCompletedSuccessfully());
  EXPECT_EQ(model->View(), view);
  EXPECT_EQ(view.use_count(), owners) << "the model links its view weakly";

  // Keeps the update open until the test completes it, so the owner count can be read while the
  // binding is still running.
  plat::TaskCompletionSource<void> gate;
  view->body = [&](RecordingView&, std::int32_t, plat::CancellationToken) { return gate.GetTask(); };
  auto pending = view->SetViewModelAsync(model, {}, true);
  ASSERT_FALSE(pending.IsCompleted());
  EXPECT_GT(view.use_count(), owners) << "held until the update ends";
  gate.TrySetResult();
  engine.StepFrame();
  ASSERT_TRUE(pending.IsCompletedSuccessfully());
  // The finished task may still hold on to state of its own; dropping it first lets the count be
  // compared with the baseline.
  pending = plat::Task<>();
  EXPECT_EQ(view.use_count(), owners);

  // Gone with its object (the updater lets it go at its next pass): the model no longer
  // reaches it.
  plat::Object::DestroyImmediate(&view->gameObject());
  view.reset();
  Frame();
  EXPECT_EQ(model->View(), nullptr);
}

}  // namespace
}  // namespace kiv::test
