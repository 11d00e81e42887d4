// The boot controller: the boot-end flag and its waits, the asset-download flag, and the
// reboot: one per frame, the resident objects torn down, the reboot scene, the 60 ms
// wait and the restart scene, and a failed reboot recorded with its cause.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/page/boot/KivBootController.h"
#include "framework/page/boot/KivStartup.h"
#include "framework/page/scene/SceneChanger.h"
#include "platform/async/CancellationToken.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "tests/framework/ui/UIProviderTestSupport.h"

namespace kiv::test {
namespace {

// Drives the static calls of KivBootController and KivStartup against an engine stepped by hand.
// Each test begins with one resident host whose controller knows both scenes and which sits in
// RootLifeTimeList. A reboot empties that list, passes the Reboot scene and ends in Restart, so a
// test that goes on from there must build a new host itself. The controller and the scene changer
// are reset both before and after a test, because what they hold is reached through static calls.
class BootControllerTest : public ProviderFixture {
 protected:
  void SetUp() override {
    ProviderFixture::SetUp();
    SceneChanger::ResetForTest();
    KivBootController::ResetForTest();
    Put("Scene/Reboot.scene", nlohmann::json{{"name", "Reboot"}, {"roots", {{{"name", "RebootRoot"}}}}});
    Put("Scene/Restart.scene", nlohmann::json{{"name", "Restart"}, {"roots", {{{"name", "RestartRoot"}}}}});
    host = plat::GameObject::Create("Framework");
    plat::Object::DontDestroyOnLoad(host.get());
    boot = host->AddComponent<KivBootController>();
    boot->SetRebootScene(plat::AssetReference("Scene/Reboot.scene"));
    boot->SetReStartScene(plat::AssetReference("Scene/Restart.scene"));
    // The list keeps its own share of the host, so a test can drop host and boot and still have a
    // framework for the reboot to tear down.
    KivBootController::RootLifeTimeList().push_back(host);
  }
  void TearDown() override {
    // A test may have dropped host, and a reboot may have destroyed the object while host still
    // points to it, so both are checked first.
    if (host && host->IsAlive()) plat::Object::DestroyImmediate(host.get());
    KivBootController::ResetForTest();
    SceneChanger::ResetForTest();
    ProviderFixture::TearDown();
  }

  // Goes through Engine::Current instead of a fixture member, so the captureless lambdas given to
  // RunUntil can call it.
  [[nodiscard]] static std::string MainSceneName() {
    return plat::Engine::Current().scenes().GetActiveScene().name();
  }

  std::shared_ptr<plat::GameObject> host;
  std::shared_ptr<KivBootController> boot;
};

TEST_F(BootControllerTest, TheAssetDownloadFlagIsSeenOnceAndCheckingDoesNotClearIt) {
  EXPECT_FALSE(KivBootController::IsAssetDownloadAfterBootCheckOnly());
  KivBootController::SetAssetDownloadAfterBoot();
  EXPECT_TRUE(KivBootController::IsAssetDownloadAfterBootCheckOnly());
  EXPECT_TRUE(KivBootController::IsAssetDownloadAfterBootCheckOnly());
  // Unlike the check-only query, this one consumes the flag: the first call returns true and
  // clears it, so the second returns false.
  EXPECT_TRUE(KivBootController::IsAssetDownloadAfterBoot());
  EXPECT_FALSE(KivBootController::IsAssetDownloadAfterBoot());
  EXPECT_FALSE(KivBootController::IsAssetDownloadAfterBootCheckOnly());
}

TEST_F(BootControllerTest, WaitBootEndCompletesAtTheFirstCheckAfterTheFlagAndObservesItsToken) {
  EXPECT_EQ(KivBootController::Instance(), boot);
  plat::CancellationTokenSource source;
  auto waiting = boot->WaitBootEnd();
  auto cancelled = boot->WaitBootEnd(source.Token());
  // Constructing startup stores boot for the static KivStartup calls, so it comes before the
  // static wait; Dispose at the end takes it away again.
  KivStartup startup(boot);
  auto viaStartup = KivStartup::WaitBootEnd();
  engine.StepFrames(3);
  EXPECT_FALSE(waiting.IsCompleted());
  EXPECT_FALSE(KivStartup::IsBootEnd());
  // Cancelling ends only the wait that was given the token: one frame later it is complete and its
  // Result throws, while the other two go on until the flag is set.
  source.Cancel();
  engine.StepFrame();
  ASSERT_TRUE(cancelled.IsCompleted());
  EXPECT_THROW(cancelled.Result(), plat::OperationCanceledException);

  boot->SetBootEnd();
  EXPECT_TRUE(KivStartup::IsBootEnd());
  EXPECT_FALSE(waiting.IsCompleted()) << "the flag is tested once a frame";
  engine.StepFrame();
  EXPECT_TRUE(waiting.IsCompleted());
  EXPECT_TRUE(viaStartup.IsCompleted());
  EXPECT_TRUE(boot->WaitBootEnd().IsCompleted()) << "a wait begun after the flag ends at its first check";

  startup.Dispose();
  EXPECT_FALSE(KivStartup::IsBootEnd()) << "without a stored boot controller";
}

TEST_F(BootControllerTest, TwoRebootsInOneFrameMakeOneThatTearsDownAndPassesTheRebootSceneForSixtyMilliseconds) {
  auto resident = plat::GameObject::Create("Resident");
  plat::Object::DontDestroyOnLoad(resident.get());
  KivBootController::RootLifeTimeList().push_back(resident);
  // Weak pointers watch both objects without keeping them alive, so the strong ones can be dropped
  // and the reboot's own teardown is what gets tested.
  std::weak_ptr<plat::GameObject> weakHost = host, weakResident = resident;
  resident.reset();
  host.reset();

  KivBootController::RebootGame();
  KivBootController::RebootGame();
  EXPECT_EQ(KivBootController::Instance(), nullptr) << "a reboot under way is not started again";
  EXPECT_TRUE(KivBootController::RootLifeTimeList().empty());
  boot.reset();

  ASSERT_TRUE(engine.RunUntil([] { return MainSceneName() == "Reboot"; }, 20));
  EXPECT_FALSE(plat::IsAlive(weakHost));
  EXPECT_FALSE(plat::IsAlive(weakResident));
  // Taken when the Reboot scene is first seen, so the difference below covers the wait and the few
  // frames around it. With frames of 0.02 s it must be at least 0.06 and below 0.14.
  const double rebootAt = plat::Time::time();
  ASSERT_TRUE(engine.RunUntil([] { return MainSceneName() == "Restart"; }, 20));
  EXPECT_GE(plat::Time::time() - rebootAt, 0.06);
  EXPECT_LT(plat::Time::time() - rebootAt, 0.06 + 4.0 * plat::Time::deltaTime()) << "no longer than the wait needs";
  EXPECT_FALSE(KivStartup::IsBootFailed());
  KivBootController::RebootGame();  // no boot controller yet: nothing happens
  engine.StepFrames(3);
  EXPECT_EQ(MainSceneName(), "Restart");
}

TEST_F(BootControllerTest, AFailedRebootIsRecordedWithItsCause) {
  // Nothing was put under this path, while the reboot scene stays valid, so the recorded cause has
  // to name the restart scene.
  boot->SetReStartScene(plat::AssetReference("Scene/Missing.scene"));
  host.reset();
  boot.reset();
  KivBootController::RebootGame();
  ASSERT_TRUE(engine.RunUntil([] { return KivStartup::IsBootFailed(); }, 30));
  const std::string cause = KivStartup::BootFailure().value_or("");
  EXPECT_NE(cause.find("reboot"), std::string::npos) << cause;
  EXPECT_NE(cause.find("Scene/Missing.scene"), std::string::npos) << cause;
  // With a failure recorded, the wait is complete without a frame being run and its Result throws,
  // so a caller is not left waiting for a boot end.
  auto wait = KivStartup::WaitBootEnd();
  ASSERT_TRUE(wait.IsCompleted());
  EXPECT_THROW(wait.Result(), std::runtime_error);
}

// The count carries over from one reboot to the next, so the steps are one sequence and their
// order matters: the last step is refused only because the two before it counted 1 and 2.
TEST_F(BootControllerTest, FailuresOfOneCauseInARowRebootUntilTheLimitAndThenEndTheBoots) {
  // Each step: a reboot after a failure (or a plain one), what it counts, and whether it
  // reboots; after each reboot a new framework wakes, as the restart scene's would.
  const struct {
    std::optional<std::string> cause;  // none: a plain reboot
    int counted;
    bool reboots;
  } steps[] = {
      {"plat::FormatException: save file: cut short", 1, true},
      {"plat::FormatException: save file: cut short", 2, true},
      {"std::runtime_error: another failure", 1, true},  // another cause starts the count again
      {"plat::FormatException: save file: cut short", 1, true},
      {std::nullopt, 0, true},  // so does a plain reboot
      {"plat::FormatException: save file: cut short", 1, true},
      {"plat::FormatException: save file: cut short", 2, true},
      {"plat::FormatException: save file: cut short", 3, false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.cause.value_or("a plain reboot") + " counted " + std::to_string(step.counted));
    const auto before = boot;
    if (step.cause) {
      KivBootController::RebootGameAfterFailure(*step.cause);
    } else {
      KivBootController::RebootGame();
    }
    // The count is up to date as soon as the call returns, before a frame is run.
    EXPECT_EQ(KivBootController::ConsecutiveFailures(), step.counted);
    if (!step.reboots) {
      EXPECT_EQ(KivBootController::Instance(), before) << "no reboot started";
      ASSERT_TRUE(KivStartup::IsBootFailed());
      EXPECT_EQ(*KivStartup::BootFailure(), "the start failed 3 times in a row: " + *step.cause);
      engine.StepFrames(5);
      EXPECT_NE(MainSceneName(), "Reboot");
      break;
    }
    ASSERT_TRUE(engine.RunUntil([] { return MainSceneName() == "Restart"; }, 30));
    EXPECT_FALSE(KivStartup::IsBootFailed());
    // The reboot tore the old framework down, so the next step needs a new controller with both
    // scenes set and its host in the list, as SetUp makes it.
    host = plat::GameObject::Create("Framework");
    plat::Object::DontDestroyOnLoad(host.get());
    boot = host->AddComponent<KivBootController>();
    boot->SetRebootScene(plat::AssetReference("Scene/Reboot.scene"));
    boot->SetReStartScene(plat::AssetReference("Scene/Restart.scene"));
    KivBootController::RootLifeTimeList().push_back(host);
  }
  KivBootController::ResetForTest();
  EXPECT_EQ(KivBootController::ConsecutiveFailures(), 0);
}

// A start that went through (its first page, the one it leads to and one more reached since
// the boot controller woke) forgets the failures before: a later failure of the same cause,
// say a lost reply long into play, counts 1 again. Fewer pages keep the count.
TEST_F(BootControllerTest, AFailureAfterTheStartWentThroughCountsAnew) {
  const std::string cause = "kiv::KivException: APP_";
  KivBootController::RebootGameAfterFailure(cause);
  ASSERT_EQ(KivBootController::ConsecutiveFailures(), 1);
  ASSERT_TRUE(engine.RunUntil([] { return MainSceneName() == "Restart"; }, 30));
  // The rows build on each other. The count enters at 1; two pages are too few to clear it, so the
  // first row gives 2. The second row clears it and counts 1, where a kept count would reach 3 and
  // refuse the reboot. The third clears the 1 left by the second.
  const struct {
    int pages;    // reached since the new boot controller woke
    int counted;  // by the next failure of the cause
  } rows[] = {{2, 2}, {KivBootController::StartThroughPages, 1}, {KivBootController::StartThroughPages + 4, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.pages) + " pages");
    host = plat::GameObject::Create("Framework");
    plat::Object::DontDestroyOnLoad(host.get());
    boot = host->AddComponent<KivBootController>();
    boot->SetRebootScene(plat::AssetReference("Scene/Reboot.scene"));
    boot->SetReStartScene(plat::AssetReference("Scene/Restart.scene"));
    KivBootController::RootLifeTimeList().push_back(host);
    // Pages count from the waking of the controller made just above, so they are noted after
    // AddComponent and before the failure.
    for (int i = 0; i < row.pages; ++i) KivBootController::NotePageReached();
    KivBootController::RebootGameAfterFailure(cause);
    EXPECT_EQ(KivBootController::ConsecutiveFailures(), row.counted);
    EXPECT_FALSE(KivStartup::IsBootFailed());
    ASSERT_TRUE(engine.RunUntil([] { return MainSceneName() == "Restart"; }, 30));
  }
}

}  // namespace
}  // namespace kiv::test
