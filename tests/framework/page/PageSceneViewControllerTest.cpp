// Page scene view controllers: the per-frame update switch, background and foreground
// notices between set-up and tear-down, and disposal.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/update/Updater.h"
#include "tests/framework/page/PageTestSupport.h"

namespace kiv::test {
namespace {

// Fixture that drives one recording controller by hand. The updater is registered before the
// framework starts, and an update pass happens when a test calls UpdateRoot. The controller's
// notices list is what the tests read to see which callbacks arrived and in what order.
class PageSceneViewControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    updater = plat::GameObject::Create("Updater")->AddComponent<Updater>();
    framework.AddService(updater);  // driven by hand, one update pass at a time
    framework.Start(engine);
    controller = plat::GameObject::Create("Deck")->AddComponent<RecordingViewController>();
  }

  // The seconds travel as an event parameter and come back in the notice text, so 12.5f is
  // recorded as "foreground:12.500000".
  void Foreground(float seconds) {
    EventParameter ep(KivFrameworkEvent::OnAppForeGround);
    ep.AddParameter(KivFrameworkEventParameterId::BackGroundTimeSec, seconds);
    KivEvent::Publish(ep);
  }

  // Declared first, so it is built before the other members and destroyed after them.
  plat::Engine engine;
  test_support::FrameworkScope framework;
  std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>();
  std::shared_ptr<Updater> updater;
  std::shared_ptr<RecordingViewController> controller;
};

TEST_F(PageSceneViewControllerTest, EnableUpdateKeepsOneSubscriptionThatReachesTheOverride) {
  controller->EnableUpdate(false);  // nothing to remove
  EXPECT_FALSE(controller->UpdaterHandle().IsValid());
  controller->EnableUpdate(true);
  const Handle first = controller->UpdaterHandle();
  // A second enable must keep the existing handle. An extra subscription would show as two notices
  // after the single pass below.
  controller->EnableUpdate(true);
  EXPECT_EQ(controller->UpdaterHandle(), first);
  updater->UpdateRoot();
  EXPECT_EQ(controller->notices.size(), 1u);

  controller->EnableUpdate(false);
  EXPECT_FALSE(controller->UpdaterHandle().IsValid());
  // This pass proves the removal: the count stays at 1.
  updater->UpdateRoot();
  EXPECT_EQ(controller->notices.size(), 1u);
}

TEST_F(PageSceneViewControllerTest, NoticesArriveBetweenSetUpAndTearDownWithTheEventsTime) {
  // The scene is not initialized yet, so this notice must not be recorded.
  Foreground(3.0f);
  EXPECT_TRUE(controller->notices.empty());

  auto init = controller->InitializeSceneAsync("A", "B", std::any(), plat::CancellationToken());
  engine.RunUntilComplete(init);
  KivEvent::Publish(KivFrameworkEvent::OnAppBackGround);
  Foreground(12.5f);
  // An unrelated framework event on the same bus must add no third notice.
  KivEvent::Publish(KivFrameworkEvent::PostPageLoad, KivFrameworkEvent::EventAtt);
  EXPECT_EQ(controller->notices, (std::vector<std::string>{"background", "foreground:12.500000"}));

  controller->TerminateScene();
  EXPECT_FALSE(controller->FrameworkEventHandle().IsValid());
  Foreground(1.0f);
  EXPECT_EQ(controller->notices.size(), 2u);
}

TEST_F(PageSceneViewControllerTest, DisposalIsIdempotentAndFollowsTheObjectsDestruction) {
  // The explicit std::string matters because any_cast succeeds just for the exact stored type.
  controller->SetPageParameterCache(std::string("kept"));
  EXPECT_EQ(std::any_cast<std::string>(controller->PageParameterCache), "kept");
  controller->Dispose();
  controller->Dispose();
  EXPECT_TRUE(controller->IsDisposed());

  auto other = plat::GameObject::Create("Other")->AddComponent<RecordingViewController>();
  other->EnableUpdate(true);
  // Nothing here calls Dispose on this controller; its disposal is checked once the engine has
  // stepped a frame.
  plat::Object::Destroy(&other->gameObject());
  engine.StepFrame();
  EXPECT_TRUE(other->IsDisposed());
  // The dispatcher drops the update of a disposed controller by itself.
  updater->UpdateRoot();
  EXPECT_TRUE(other->notices.empty());
}

}  // namespace
}  // namespace kiv::test
