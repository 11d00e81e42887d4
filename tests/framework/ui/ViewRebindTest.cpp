// A view bound again and again to new models of its class: each forced binding draws the
// new model once and clears its marks, the model knows its view, the view stays registered
// and later passes draw only the model bound last. A view that no engine factory made draws
// when bound but is neither known to its model nor registered.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ViewTestSupport.h"

namespace kiv::test {
namespace {

using ::testing::ElementsAre;

class ViewRebindTest : public ViewFixture {};

TEST_F(ViewRebindTest, EachNewModelIsDrawnOnceAndLaterPassesFollowOnlyTheLastOne) {
  auto view = MakeView("a");
  std::vector<std::shared_ptr<ViewModelBase>> models;
  for (int i = 0; i < 3; ++i) {
    auto model = std::make_shared<ViewModelBase>(true);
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
  Frame();
  EXPECT_THAT(log, ElementsAre("a:1", "a:2", "a:4")) << "the bindings cleared their marks";
  models.front()->SetChanged(16);
  models.back()->SetChanged(8);
  Frame();
  EXPECT_THAT(log, ElementsAre("a:1", "a:2", "a:4", "a:8")) << "only the model bound last is drawn";
  auto unforced = std::make_shared<ViewModelBase>(true);
  unforced->SetChanged(32);
  auto bind = view->SetViewModelAsync(unforced, {}, false);
  ASSERT_TRUE(bind.IsCompletedSuccessfully());
  EXPECT_EQ(unforced->View(), view);
  EXPECT_EQ(log.size(), 4u) << "a binding without force does not draw";
  Frame();
  EXPECT_THAT(log, ElementsAre("a:1", "a:2", "a:4", "a:8", "a:32")) << "the registered view draws its new model's change";
}

TEST_F(ViewRebindTest, AViewThatNoEngineFactoryMadeDrawsButIsNotRegistered) {
  auto view = std::make_shared<RecordingView>();
  view->label = "free";
  view->log = &log;
  for (int i = 0; i < 2; ++i) {
    auto model = std::make_shared<ViewModelBase>(true);
    model->SetChanged(3);
    auto bind = view->SetViewModelAsync(model, {}, true);
    ASSERT_TRUE(bind.IsCompletedSuccessfully());
    EXPECT_EQ(view->ViewModel(), model);
    EXPECT_EQ(model->View(), nullptr);
    EXPECT_EQ(model->ChangeFlag(), 0);
  }
  EXPECT_THAT(log, ElementsAre("free:3", "free:3"));
  EXPECT_EQ(updater->PendingAddCount(), 0u);
  Frame();
  EXPECT_TRUE(updater->Views().empty());
}

}  // namespace
}  // namespace kiv::test
