// The scene changer: main scenes by address, added scenes under handles that are never
// reused, removal by handle and of all, the active added scene, moving roots between
// scenes, and what failed loads leave behind.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/page/scene/SceneChanger.h"
#include "platform/engine/Engine.h"
#include "tests/framework/ui/UIProviderTestSupport.h"

namespace kiv::test {
namespace {

// Scene state lives in static members of SceneChanger, so it is reset on both sides of each test.
// The four scene files have distinct names and root names, which lets RootsOf show where an object
// ended up.
class SceneChangerTest : public ProviderFixture {
 protected:
  void SetUp() override {
    ProviderFixture::SetUp();
    // Also brings the handle counter back to 0; the tests below compare exact handle values and
    // would otherwise depend on which test ran before.
    SceneChanger::ResetForTest();
    Put("Scene/Main.scene", nlohmann::json{{"name", "Main"}, {"roots", {{{"name", "MainRoot"}}}}});
    Put("Scene/Other.scene", nlohmann::json{{"name", "Other"}, {"roots", {{{"name", "OtherRoot"}}}}});
    // Has two roots, so that moving them can show whether their order is kept.
    Put("Scene/One.scene", nlohmann::json{{"name", "One"}, {"roots", {{{"name", "OneA"}}, {{"name", "OneB"}}}}});
    Put("Scene/Two.scene", nlohmann::json{{"name", "Two"}, {"roots", {{{"name", "TwoA"}}}}});
  }
  void TearDown() override {
    SceneChanger::ResetForTest();
    ProviderFixture::TearDown();
  }

  // The default is an empty any, which stands for a scene without a parameter.
  void Main(const std::string& address, std::any parameter = {}) {
    auto change = SceneChanger::ChangeSceneAsync(address, std::move(parameter));
    Run(change);
  }
  Handle Add(const std::string& address) {
    auto add = SceneChanger::AddSceneAsync(address);
    return Run(add);
  }
  void Remove(Handle handle) {
    auto remove = SceneChanger::RemoveAddSceneAsync(handle);
    Run(remove);
  }
  static std::vector<std::string> RootsOf(const std::string& sceneName) {
    std::vector<std::string> names;
    plat::Scene* scene = plat::Engine::Current().scenes().GetSceneByName(sceneName);
    // A scene that is not loaded gives the same empty list as a loaded scene without roots. Tests
    // that need the difference ask GetSceneByName directly.
    if (!scene) return names;
    for (const auto& root : scene->GetRootGameObjects()) {
      if (root->IsAlive()) names.push_back(root->name());
    }
    return names;
  }
};

TEST_F(SceneChangerTest, AddedScenesGetHandlesInLoadOrderThatAreNeverReused) {
  Main("Scene/Main.scene");
  EXPECT_FALSE(SceneChanger::IsAddSceneExist());
  const Handle one = Add("Scene/One.scene");
  const Handle two = Add("Scene/Two.scene");
  EXPECT_EQ(one.Value, 0);
  EXPECT_EQ(two.Value, 1);
  EXPECT_TRUE(SceneChanger::IsAddSceneExist());
  EXPECT_EQ(SceneChanger::LoadAddSceneDataMap().at(one).SceneAddress, "Scene/One.scene");
  // Adding a scene without a parameter records an empty any, not a missing entry.
  EXPECT_FALSE(SceneChanger::LoadAddSceneDataMap().at(one).SceneParameter.has_value());

  Remove(one);
  Remove(two);
  EXPECT_FALSE(SceneChanger::IsAddSceneExist());
  EXPECT_EQ(plat::Engine::Current().scenes().GetSceneByName("One"), nullptr);
  // Handles 0 and 1 are free again and the map is empty, yet the counter goes on to 2. A stale
  // handle can therefore not come to name a newer scene.
  EXPECT_EQ(Add("Scene/One.scene").Value, 2);
}

TEST_F(SceneChangerTest, RemovingUnknownHandlesOrAnEmptyMapCompletesAtOnce) {
  Main("Scene/Main.scene");
  const Handle one = Add("Scene/One.scene");
  Remove(one);
  // The handle was valid once but has no record now. The task is complete without a frame being
  // stepped, so callers need not check the handle first.
  auto again = SceneChanger::RemoveAddSceneAsync(one);
  EXPECT_TRUE(again.IsCompleted());
  auto all = SceneChanger::RemoveAllAddSceneAsync();
  EXPECT_TRUE(all.IsCompleted());
  EXPECT_EQ(RootsOf("Main"), (std::vector<std::string>{"MainRoot"}));
}

TEST_F(SceneChangerTest, RemoveAllTakesEveryAddedSceneOneAfterAnother) {
  Main("Scene/Main.scene");
  (void)Add("Scene/One.scene");
  (void)Add("Scene/Two.scene");
  auto all = SceneChanger::RemoveAllAddSceneAsync();
  Run(all);
  EXPECT_FALSE(SceneChanger::IsAddSceneExist());
  // The count of 1 is the main scene, which RemoveAllAddSceneAsync leaves loaded.
  EXPECT_EQ(plat::Engine::Current().scenes().sceneCount(), 1);
}

TEST_F(SceneChangerTest, TheMainSceneRecordsItsAddressAndParameterAsSoonAsItsLoadStarts) {
  auto change = SceneChanger::ChangeSceneAsync("Scene/Main.scene", std::string("boot"));
  // Checked before any frame is stepped: address and parameter are set by the call itself, not
  // when the scene has arrived.
  EXPECT_EQ(SceneChanger::SceneAddress(), "Scene/Main.scene");
  EXPECT_EQ(std::any_cast<std::string>(SceneChanger::SceneParameter()), "boot");
  EXPECT_FALSE(change.IsCompleted());
  Run(change);
  EXPECT_NE(SceneChanger::SceneOf(SceneChanger::CurrentMainSceneData().LoadSceneHandle), nullptr);

  // A main scene replaces every loaded scene, added ones included; their records stay.
  (void)Add("Scene/One.scene");
  Main("Scene/Other.scene");
  EXPECT_EQ(plat::Engine::Current().scenes().GetSceneByName("One"), nullptr);
  // IsAddSceneExist reports records, not loaded scenes: "One" is gone from the engine, but its
  // entry stays until it is removed through its handle.
  EXPECT_TRUE(SceneChanger::IsAddSceneExist());
}

TEST_F(SceneChangerTest, AnAddedSceneCanBecomeTheActiveScene) {
  Main("Scene/Main.scene");
  const Handle one = Add("Scene/One.scene");
  // No scene was added under 7, and the call leaves the active scene as it was.
  SceneChanger::SetActiveAddScene(Handle(7));
  EXPECT_EQ(plat::Engine::Current().scenes().GetActiveScene().name(), "Main");
  SceneChanger::SetActiveAddScene(one);
  EXPECT_EQ(plat::Engine::Current().scenes().GetActiveScene().name(), "One");
}

TEST_F(SceneChangerTest, RootsMoveBetweenLoadedScenesInTheirOrder) {
  Main("Scene/Main.scene");
  const Handle one = Add("Scene/One.scene");
  const Handle two = Add("Scene/Two.scene");

  // An unknown handle at either end, target here and source on the next line, moves nothing at
  // all.
  SceneChanger::MoveAddSceneObjectToAddScene(one, Handle(9));
  SceneChanger::MoveAddSceneObjectToAddScene(Handle(9), two);
  EXPECT_EQ(RootsOf("One"), (std::vector<std::string>{"OneA", "OneB"}));

  SceneChanger::MoveAddSceneObjectToAddScene(one, two);
  EXPECT_TRUE(RootsOf("One").empty());
  // Moved roots are appended behind those of the target and keep their own order. The next move
  // relies on the same rule, carrying all three on behind MainRoot.
  EXPECT_EQ(RootsOf("Two"), (std::vector<std::string>{"TwoA", "OneA", "OneB"}));

  SceneChanger::MoveAddSceneObjectToMainScene(two);
  EXPECT_TRUE(RootsOf("Two").empty());
  EXPECT_EQ(RootsOf("Main"), (std::vector<std::string>{"MainRoot", "TwoA", "OneA", "OneB"}));
  // Moved objects live on with the main scene when their own scene goes.
  Remove(two);
  // Gives deferred destruction a frame to take effect, so an object wrongly destroyed along with
  // scene "Two" would be missing from the count of 4.
  engine.StepFrame();
  EXPECT_EQ(RootsOf("Main").size(), 4u);
}

TEST_F(SceneChangerTest, WaitingOnALoadHandleEndsInTheFrameItCompletes) {
  Main("Scene/Main.scene");
  // Loaded straight from the store, so SceneChanger holds no record of it and the wait is tested
  // by itself.
  const auto handle = plat::AssetStore::Current().LoadSceneAsync("Scene/Two.scene", plat::LoadSceneMode::Additive);
  auto wait = SceneLoadHandleExtension::WaitLoadSceneAsync(handle);
  EXPECT_FALSE(wait.IsCompleted());
  Run(wait);
  EXPECT_TRUE(handle.IsDone());
  EXPECT_NE(plat::Engine::Current().scenes().GetSceneByName("Two"), nullptr);

  plat::CancellationTokenSource source;
  const auto other = plat::AssetStore::Current().LoadSceneAsync("Scene/One.scene", plat::LoadSceneMode::Additive);
  auto cancelled = SceneLoadHandleExtension::WaitLoadSceneAsync(other, source.Token());
  source.Cancel();
  EXPECT_THROW(Run(cancelled), plat::OperationCanceledException);
  // The token was given to the wait and not to the load, so these frames let the load run on
  // before the fixture is torn down.
  engine.StepFrames(3);
}

TEST_F(SceneChangerTest, FailedLoadsPassTheirFailureOnAndLeaveTheDocumentedState) {
  Main("Scene/Main.scene");
  const auto mainHandle = SceneChanger::CurrentMainSceneData().LoadSceneHandle;

  auto change = SceneChanger::ChangeSceneAsync("Scene/Missing.scene", std::string("p"));
  EXPECT_ANY_THROW(Run(change));
  EXPECT_EQ(SceneChanger::SceneAddress(), "Scene/Missing.scene");
  // After a failure the two fields disagree: the address already names the missing scene, while
  // the handle is still that of "Main". Code reading both must not assume they belong together.
  EXPECT_EQ(SceneChanger::CurrentMainSceneData().LoadSceneHandle, mainHandle);

  auto add = SceneChanger::AddSceneAsync("Scene/Missing.scene");
  EXPECT_ANY_THROW(Run(add));
  EXPECT_FALSE(SceneChanger::IsAddSceneExist());
  EXPECT_EQ(Add("Scene/One.scene").Value, 1);  // the failed load used handle 0
}

}  // namespace
}  // namespace kiv::test
