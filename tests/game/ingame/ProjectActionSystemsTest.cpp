// The game-wide camera and post-effect actions played by real players in an in-game
// action world over the project factory: a shake that returns the camera, zooms that stay
// (with and without offset), a cancelled shake that stops where it stands, the post
// filter held for a request without life time and reset when any request ends, and a
// request beyond the 32 slots ending at once instead of holding its player for ever.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/logic/actionstate/ActionStatePlayer.h"
#include "framework/logic/actionsystem/WaitTimeActionStateSystem.h"
#include "framework/presentation/camera/CameraProvider.h"
#include "framework/presentation/camera/PostFilterController.h"
#include "game/ingame/action/InGameActionStateSystemFactory.h"
#include "game/ingame/action/InGameActionWorld.h"
#include "game/ingame/frame/scope/InGameLifeTimeScope.h"
#include "game/ingame/frame/action/ProjectActionStateSystems.h"
#include "platform/assets/AssetStore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/render/Camera.h"
#include "platform/ui/render/Volume.h"
#include "tests/game/ingame/InGameActionTestSupport.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestOwners.h"

namespace nerolu {
namespace {

using ProjectActionTestPlayer = kiv::ActionStatePlayer<kiv::testing::OwnerComponent>;
// Both the engine and the action world advance by this much per frame, so every time in these
// tests is a whole number of steps: a life of 0.5 s lasts about 10 frames.
constexpr float kProjectActionStep = 0.05f;

// Builds one element for a state's ActionList. The camera tests pass JSON as text, and dump()
// escapes its quotes so that it stays a string inside the outer object. The post-effect tests pass
// an asset path in the same field.
std::string ProjectActionEntry(const char* name, const std::string& text, float life) {
  return nlohmann::json{{"actionName", name}, {"stringParam", text}, {"lifeTimeSec", life}}.dump();
}

// Wires a camera provider and a post filter into the two project systems of one in-game world.
// Tests start actions with Play, advance time with Seconds, then read the camera, the volume or
// the systems' request slots.
class ProjectActionSystemsTest : public ::testing::Test {
 protected:
  ProjectActionSystemsTest() {
    // The folder must exist first because an ofstream does not create directories. The temporary
    // stream closes at the end of its statement, so the profile is fully written before anything
    // loads it.
    std::filesystem::create_directories(folder.path() / "root/Profiles");
    std::ofstream(folder.path() / "root/Profiles/Sepia.asset") << R"({"name": "Sepia", "settings": {"sepia": 1}})";
    auto cameraObject = plat::GameObject::Create("Camera");
    engineCamera = cameraObject->AddComponent<plat::Camera>();
    engineCamera->set_orthographicSize(5.0f);
    camera = cameraObject->AddComponent<kiv::KivCamera>();
    camera->SetEngineCamera(engineCamera);
    camera->transform().set_localPosition(start);
    objects.push_back(cameraObject);
    auto services = plat::GameObject::Create("Services");
    cameraProvider = services->AddComponent<kiv::CameraProvider>();
    cameraProvider->SetDefaultCamera(camera);
    auto volumeObject = plat::GameObject::Create("Volume");
    volume = volumeObject->AddComponent<plat::Volume>();
    // The post filter test compares against this same pointer after a reset, so it checks identity
    // and not just equal content.
    volume->profile = defaultProfile;
    filter = services->AddComponent<kiv::PostFilterController>();
    filter->set_Volume(volume);
    // The assignment inside the call keeps the task in a member, so it lives as long as the
    // fixture.
    engine.RunUntilComplete(filterStart = filter->InitializeServiceAsync({}), 5);
    objects.push_back(services);
    objects.push_back(volumeObject);

    // The cast gives null if the world returns nothing or another type for the id, and the two
    // setter calls below need both pointers.
    cameraSystem = std::dynamic_pointer_cast<CameraActionStateSystem>(
        world->GetSystem(CameraActionStateSystem::Const::ActionId));
    postSystem = std::dynamic_pointer_cast<PostEffectActionStateSystem>(
        world->GetSystem(PostEffectActionStateSystem::Const::ActionId));
    cameraSystem->SetCameraProvider(cameraProvider);
    postSystem->SetPostFilterController(filter);
  }
  // The body runs before any member is destroyed, so the world ends its actions while the camera,
  // filter and engine still exist.
  ~ProjectActionSystemsTest() override { world->TerminateWorld(); }

  // Takes entries as comma-separated objects without the enclosing brackets. The default state
  // life of 100 s outlasts every action here, so a state does not end by time during a test.
  std::shared_ptr<ProjectActionTestPlayer> Play(const std::string& entries, float stateLife = 100.0f) {
    const auto data = ingame_test::PlayerDataFrom(R"({"ActionStateList": [{"StateName": "A", "LifeTimeSec": )" +
                                                  std::to_string(stateLife) + R"(, "ActionList": [)" + entries +
                                                  "]}]}");
    objects.push_back(plat::GameObject::Create("Owner"));
    auto player = ProjectActionTestPlayer::Create(objects.back()->AddComponent<kiv::testing::OwnerComponent>(), world,
                                                  nullptr);
    // No frame runs between setup and Play, so setup has to finish synchronously.
    auto setup = player->SetupAsync(data, {});
    EXPECT_TRUE(setup.IsCompletedSuccessfully());
    player->Play(nullptr, false);
    return player;
  }
  void Seconds(float seconds) {
    // Rounds because a quotient of two floats can land just under a whole number, and a plain cast
    // would then lose a frame. For example, 0.3 s gives 6 frames.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kProjectActionStep)); ++i) {
      engine.RunFrame(kProjectActionStep);
      world->UpdateFrame(kProjectActionStep, {});
    }
  }
  [[nodiscard]] glm::vec3 Position() const { return camera->transform().localPosition(); }

  // Declared before the asset store, whose initializer reads its path. Members are destroyed in
  // reverse order, so the folder outlives the store.
  test_support::TemporaryFolder folder;
  plat::Engine engine;
  plat::AssetStore assets{plat::AssetStoreSettings{folder.path() / "root", folder.path() / "cache", nullptr}};
  std::shared_ptr<InGameActionWorld> world =
      std::make_shared<InGameActionWorld>(std::make_shared<ProjectActionStateSystemFactory>());
  // Holds the scene objects and each player's owner for the whole test.
  std::vector<std::shared_ptr<plat::GameObject>> objects;
  const glm::vec3 start{1.0f, 2.0f, -10.0f};
  std::shared_ptr<plat::Camera> engineCamera;
  std::shared_ptr<kiv::KivCamera> camera;
  std::shared_ptr<kiv::CameraProvider> cameraProvider;
  std::shared_ptr<plat::Volume> volume;
  std::shared_ptr<plat::VolumeProfile> defaultProfile = std::make_shared<plat::VolumeProfile>();
  std::shared_ptr<kiv::PostFilterController> filter;
  plat::Task<> filterStart;
  std::shared_ptr<CameraActionStateSystem> cameraSystem;
  std::shared_ptr<PostEffectActionStateSystem> postSystem;
};

TEST_F(ProjectActionSystemsTest, TheInGameWorldFindsTheProjectAndFrameworkKinds) {
  ASSERT_NE(cameraSystem, nullptr);
  ASSERT_NE(postSystem, nullptr);
  EXPECT_EQ(cameraSystem->Slots().size(), 32u);
  EXPECT_NE(world->GetSystem(kiv::WaitTimeActionStateSystem::Const::ActionId), nullptr);
  // Looks the camera kind up again in a project world built without the in-game layer.
  ProjectActionWorld plain;
  EXPECT_NE(plain.GetSystem(CameraActionStateSystem::Const::ActionId), nullptr);
}

TEST_F(ProjectActionSystemsTest, AShakeReturnsTheCameraAndAZoomStays) {
  struct Case {
    const char* name;
    std::string text;
    glm::vec3 endPosition;
    float endSize;
  };
  // The last case leaves out kind and offset, and expects a zoom that does not move the camera.
  const std::vector<Case> cases{
      {"shake", R"({"kind": 1, "power": 0.5})", start, 5.0f},
      {"zoom with offset", R"({"kind": 0, "power": 3.0, "offset": {"x": 1, "y": -1, "z": 0}, "easeType": 1})",
       start + glm::vec3(1.0f, -1.0f, 0.0f), 3.0f},
      {"zoom without offset", R"({"power": 7.5})", start, 7.5f},
  };
  for (const Case& c : cases) {
    // All cases share one camera and a zoom stays, so each case must start again from the same
    // position and size.
    camera->transform().set_localPosition(start);
    engineCamera->set_orthographicSize(5.0f);
    auto player = Play(ProjectActionEntry(CameraActionStateSystem::Const::ActionName, c.text, 0.5f));
    // Halfway through the 0.5 s life the shake must be visibly off its start; otherwise a shake
    // that never moved would pass the end check.
    Seconds(0.25f);
    if (std::string(c.name) == "shake") {
      EXPECT_GT(glm::length(Position() - start), 0.01f) << c.name << ": shaking";
    }
    // Brings the total to 0.9 s, which leaves 0.4 s after the action's life for the shake's return
    // move.
    Seconds(0.3f + 0.25f + 0.1f);
    EXPECT_LT(glm::length(Position() - c.endPosition), 1.0e-4f) << c.name;
    EXPECT_NEAR(engineCamera->orthographicSize(), c.endSize, 1.0e-4f) << c.name;
    EXPECT_TRUE(cameraSystem->IsNoReqData()) << c.name;
    // The camera request is over, but the state would run on for its 100 s.
    player->Cancel();
  }
}

TEST_F(ProjectActionSystemsTest, ACancelledShakeStopsWhereItStands) {
  auto player = Play(ProjectActionEntry(CameraActionStateSystem::Const::ActionName, R"({"kind": 1, "power": 1})", 1.0f));
  Seconds(0.3f);
  player->Cancel();
  // One frame lets the cancel take effect before the resting position is read.
  Seconds(0.05f);
  const glm::vec3 stopped = Position();
  // Without this, a camera already back at its start would also pass the comparison below.
  EXPECT_GT(glm::length(stopped - start), 1.0e-3f);
  Seconds(1.0f);
  EXPECT_EQ(Position(), stopped) << "no return move after a cancel";
}

TEST_F(ProjectActionSystemsTest, ThePostFilterHoldsUntilItsRequestEndsAndAnyEndResetsIt) {
  const std::string sepia = ProjectActionEntry(PostEffectActionStateSystem::Const::ActionName, "Profiles/Sepia.asset", 0.0f);
  auto holding = Play(sepia);
  Seconds(1.0f);
  ASSERT_NE(volume->profile, nullptr);
  EXPECT_EQ(volume->profile->name, "Sepia");
  EXPECT_TRUE(volume->gameObject().activeSelf()) << "no life time: on until the player ends it";
  // Names the same profile as the holding request, so the reset below comes from this request
  // ending and not from a different profile.
  auto brief = Play(ProjectActionEntry(PostEffectActionStateSystem::Const::ActionName, "Profiles/Sepia.asset", 0.2f));
  Seconds(0.3f);
  EXPECT_EQ(volume->profile, defaultProfile) << "the brief request's end resets the filter";
  EXPECT_FALSE(volume->gameObject().activeSelf());
  EXPECT_FALSE(postSystem->IsNoReqData()) << "the holding request still runs";
  holding->Cancel();
  Seconds(0.1f);
  EXPECT_TRUE(postSystem->IsNoReqData());
}

TEST_F(ProjectActionSystemsTest, ARequestBeyondTheSlotsEndsAtOnce) {
  std::string entries;
  // Makes 33 entries for 32 slots, all in one state so that they are requested together.
  for (int i = 0; i < 33; ++i) {
    entries += (i ? "," : "") + ProjectActionEntry(PostEffectActionStateSystem::Const::ActionName, "", 0.5f);
  }
  auto player = Play(entries, 0.0f);  // a state without life time ends when its actions have
  // At 0.1 s the other 32 requests are still within their 0.5 s, so one early end must not finish
  // the state.
  Seconds(0.1f);
  EXPECT_TRUE(player->IsPlaying());
  // At 0.7 s in total the slotted requests are over, so only a request that never ended could keep
  // the player going.
  Seconds(0.6f);
  EXPECT_FALSE(player->IsPlaying()) << "the 33rd request ended at once, so the state's actions all ended";
}

TEST(ProjectActionFactoryHookTest, TheStartSequenceGivesEveryInGameFactoryTheProjectParent) {
  EXPECT_EQ(dynamic_cast<ProjectActionStateSystemFactory*>(InGameActionStateSystemFactory::CreateDefaultParent().get()),
            nullptr)
      << "before the start sequence: the framework's default";
  // Installs the maker for the whole process, so the check for the default has to come before it.
  InGameComponentRegistry::RegisterAll();
  const auto parent = InGameActionStateSystemFactory::CreateDefaultParent();
  EXPECT_NE(dynamic_cast<ProjectActionStateSystemFactory*>(parent.get()), nullptr);
  // The first parent is still held here, so the second cannot reuse its address and the pointer
  // comparison is reliable.
  EXPECT_NE(parent, InGameActionStateSystemFactory::CreateDefaultParent()) << "a new parent for each factory";
  // An empty maker brings the default back, so the project parent does not leak into tests that
  // run later in this process.
  InGameActionStateSystemFactory::SetDefaultParentMaker({});
  EXPECT_EQ(dynamic_cast<ProjectActionStateSystemFactory*>(InGameActionStateSystemFactory::CreateDefaultParent().get()),
            nullptr);
}

}  // namespace
}  // namespace nerolu
