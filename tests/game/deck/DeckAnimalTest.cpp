// The ambient seagulls: made once by the animal provider from their template and placed
// at their default position plus the offset; their clips chosen with a scripted draw.

#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include <nlohmann/json.hpp>

#include "framework/core/event/EventDispatcher.h"
#include "framework/presentation/asset/AddressableController.h"
#include "game/app/util/ProjectConst.h"
#include "game/deck/animal/AnimalObject.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/framework/presentation/PresentationTestSupport.h"
#include "tests/support/FrameworkScope.h"

namespace nerolu {
namespace {

// Exercises the animal service with a seagull prefab described in JSON, and checks where the
// object is placed and which clips it plays. Setup stores the prefab and the settings that name it
// and registers the component type the prefab mentions, all before the framework starts the
// service. Clip choices go through a static random source that reads the fixture's queue, so a
// test scripts them by filling it. Teardown clears the static hooks, so the source cannot be
// called once the fixture it captured is gone.
class DeckAnimalTest : public kiv::testing::AssetRootFixture {
 protected:
  void SetUp() override {
    kiv::AddressableController::Clear();
    // The prefab names its component by this string, so the type must be known before the template
    // is loaded.
    plat::ComponentRegistry::Register<SeagullObject>("SeagullObject");
    Put("Animals/SeagullGroup.prefab",
        nlohmann::json{{"name", "SeagullGroup"}, {"active", false}, {"position", {1, 2, 3}},
                       {"components", {{{"$type", "SeagullObject"}}}}});
    Put("Animals/Settings.json",
        nlohmann::json{{"sceneObjectDataList", {{{"name", "SeagullGroup"}, {"templateRef", "Animals/SeagullGroup.prefab"}}}}});
    service = host->AddComponent<AnimalService>();
    service->sceneObjectSettingsList = {plat::AssetReference("Animals/Settings.json")};
    framework.AddService(service);
    framework.Start(engine);
    // Returns an index below `count`, which is three for each kind of clip drawn. An empty queue
    // gives 0, the first clip, so tests that do not care about clips need no script.
    SeagullObject::SetRandomSource([this](int count) {
      EXPECT_EQ(count, 3);
      const int v = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.pop_front();
      return v;
    });
  }
  void TearDown() override {
    // The source captured `this`, so it is removed before the fixture is destroyed.
    SeagullObject::SetRandomSource(nullptr);
    framework.Dispose();
    kiv::AddressableController::Clear();
    plat::ComponentRegistry::Unregister("SeagullObject");
  }
  // Runs the activation to its end and then fetches the object by id. The result is null if there
  // is none or it is of another type, so callers check it first.
  std::shared_ptr<SeagullObject> Activate(glm::vec3 offset) {
    auto task = AnimalUtil::ActiveAnimalAsync(service, ProjectConst::AnimalSeagullGroup, offset, {});
    engine.RunUntilComplete(task);
    const auto found = service->GetSceneObject(ProjectConst::AnimalSeagullGroup);
    return std::dynamic_pointer_cast<SeagullObject>(found.first);
  }

  std::shared_ptr<kiv::EventDispatcher> dispatcher = std::make_shared<kiv::EventDispatcher>();
  std::shared_ptr<plat::GameObject> host = plat::GameObject::Create("Animals");
  std::shared_ptr<AnimalService> service;
  test_support::FrameworkScope framework;
  std::deque<int> draws;
};

TEST_F(DeckAnimalTest, TheGroupIsMadeOnceAndPlacedAtItsDefaultPlusTheOffset) {
  const auto gulls = Activate({0, -10, 0});
  ASSERT_TRUE(gulls);
  EXPECT_TRUE(gulls->gameObject().activeSelf());
  const glm::vec3 home = gulls->DefaultPosition();
  // The offset is added to the default position, not to the current one. With a default height of
  // 2, the first call gives -8 and the second 7; adding up the offsets would give -3.
  EXPECT_EQ(gulls->transform().localPosition(), home + glm::vec3(0, -10, 0));
  const auto again = Activate({0, 5, 0});
  EXPECT_EQ(again, gulls) << "the same object within one page";
  EXPECT_EQ(gulls->transform().localPosition(), home + glm::vec3(0, 5, 0));
  EXPECT_EQ(service->CreatedSceneObjectDataMap().size(), 1u);
  AnimalUtil::DeActiveAnimal(service, ProjectConst::AnimalSeagullGroup);
  // The map is looked at after a frame has run. Deactivating drops the object from it, so it does
  // more than hide the gulls.
  engine.StepFrames(1);
  EXPECT_TRUE(service->CreatedSceneObjectDataMap().empty());
}

TEST_F(DeckAnimalTest, TheExitClipMatchesTheEntryAndCrossingsDrawAfresh) {
  // Built by hand without the service, with two separate players, so group clips and crossings can
  // be checked apart.
  auto object = plat::GameObject::Create("Gulls");
  auto gulls = object->AddComponent<SeagullObject>();
  auto group = plat::GameObject::Create("Group", object.get())->AddComponent<plat::ClipAnimation>();
  auto cross = plat::GameObject::Create("Cross", object.get())->AddComponent<plat::ClipAnimation>();
  // States are added under the names the class itself plays, taken from its own arrays.
  for (auto name : SeagullObject::SeagullGroupAnimConst::SeagullEntry) group->AddState(std::string(name), 1.0f);
  for (auto name : SeagullObject::SeagullGroupAnimConst::SeagullExit) group->AddState(std::string(name), 1.0f);
  for (auto name : SeagullObject::SeagullGroupAnimConst::SeagullCross) cross->AddState(std::string(name), 1.0f);
  cross->AddState("SeagullCrossDefault", 0.5f);
  gulls->seagullAnimationPlayer.Set(group);
  gulls->seagullCrossAnimationPlayer.Set(cross);

  gulls->PlayExitAnim();  // before any entry: the first exit
  EXPECT_EQ(group->currentState()->name(), "Seagull1Exit");
  // Entry takes 1 and plays the second clip. Exit repeats that index without drawing, which leaves
  // 2 for the crossing and its third clip. Had the exit drawn, it would have played the third exit
  // and left the crossing with the first.
  draws = {1, 2};
  gulls->PlayEntryAnim();
  EXPECT_EQ(group->currentState()->name(), "Seagull2Entry");
  gulls->PlayExitAnim();
  EXPECT_EQ(group->currentState()->name(), "Seagull2Exit");
  gulls->PlayCrossAnim();
  EXPECT_EQ(cross->currentState()->name(), "Seagull3Cross");
  // Plays a fixed clip, with no draw involved.
  gulls->PlayCrossDefaultAnim();
  EXPECT_EQ(cross->currentState()->name(), "SeagullCrossDefault");
}

}  // namespace
}  // namespace nerolu
