// The deck's places in the game-play scope: filled before the page frame's, so the real
// deck view model answers the frame's colour interface; the facade lives as long as the
// scope, and the service's scene object goes with it. Started offline, the scope runs the
// deck's and the animals' services after the wallet's, both phases.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/util/Kiv.h"
#include "framework/presentation/asset/AddressableController.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/app/util/ProjectConst.h"
#include "game/deck/FishingDeckRegistrations.h"
#include "game/deck/animal/AnimalObject.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/deck/settings/FishingDeckSettings.h"
#include "game/deck/util/FishingDeckUtil.h"
#include "game/deck/view/FishingDeck.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "game/ui/frame/FrameRegistrations.h"
#include "game/wallet/storage/ISecureDataRepository.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/di/LifetimeScope.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/native/SecureStorage.h"
#include "tests/framework/presentation/PresentationEventTestSupport.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu {
namespace {


// A component of an animal's template that takes the deck view model from whatever
// container injects the animal.
class AnimalScopeProbe : public plat::Cloneable<AnimalScopeProbe, plat::Component>, public plat::di::IInjectable {
 public:
  AnimalScopeProbe() = default;
  // The copy passes only the bases on, so a clone starts with no view model and a count of 0.
  // Whatever the test reads from an instance was therefore done to that instance, not inherited
  // from its template.
  AnimalScopeProbe(const AnimalScopeProbe& other) : Cloneable(other), plat::di::IInjectable(other) {}
  // Resolving through the container that is handed in shows which scope did the injecting, and the
  // counter shows how often.
  void Inject(plat::di::IObjectResolver& resolver) override {
    viewModel = resolver.Resolve<FishingDeckViewModel>();
    ++injections;
  }
  std::shared_ptr<FishingDeckViewModel> viewModel;
  int injections = 0;
};

class DeckRegistrationsTest : public kiv::testing::PresentationEventFixture {};

TEST_F(DeckRegistrationsTest, TheDeckFillsItsPlacesBeforeTheFrameAndEndsWithTheScope) {
  FishingDeckRegistrations::Install();
  FrameRegistrations::InstallRootRegistrations();
  FishingDeckRegistrations::Install();  // a second call changes nothing
  auto scope = std::make_unique<GamePlayLifeTimeScope>();
  scope->Build();
  const auto container = scope->Container();
  const auto vm = container->Resolve<FishingDeckViewModel>();
  ASSERT_TRUE(vm);
  // Asking by interface must give the very object that asking by class gives, not a second view
  // model.
  EXPECT_EQ(std::dynamic_pointer_cast<FishingDeckViewModel>(container->Resolve<IFishingDeckViewModel>()), vm);
  EXPECT_EQ(vm->deckSettings, container->Resolve<FishingDeckSettings>());
  const auto service = container->Resolve<FishingDeckService>();
  ASSERT_TRUE(service);
  EXPECT_EQ(service->GetFishingDeck()->_viewModel, vm) << "the deck is injected when the scope is built";
  EXPECT_TRUE(FishingDeckUtil::IsRegistered());
  // A weak pointer watches the scene object without keeping it alive.
  const std::weak_ptr<plat::Object> object = service->gameObject().SharedSelf();
  // The test still holds the service here, so it is the scope's end that has to destroy the
  // object, not the loss of a last reference. One frame runs before the checks, which leaves room
  // for a destroy that completes with the frame.
  scope.reset();
  engine.StepFrames(1);
  EXPECT_FALSE(FishingDeckUtil::IsRegistered());
  EXPECT_FALSE(plat::IsAlive(object));
}

// The game's assets (the wallet's settings) copied under a temporary root, with a seagull
// group template and its provider settings beside them.
class DeckScopeStartTest : public ::testing::Test {
 protected:
  // Everything process-wide is set before a test builds its scope: the bound dispatcher, the
  // offline flag and the wallet's repository, whose file lies in the temporary folder.
  void SetUp() override {
    kiv::KivEvent::Bind(dispatcher.get());
    wasOnline_ = kiv::Kiv::IsOnline();
    kiv::Kiv::SetOnline(false);
    LocalUserWalletSaveFileUtil::SetRepository(std::make_shared<SecureStorageDataRepository>(
        std::make_shared<plat::native::SecureStorage>(folder.File("secure.bin"))));
    // In these JSON lists the outer braces make an array and the inner ones its single object, so
    // losing a pair changes the structure the loader sees. The "$type" value names the component
    // to create.
    PutJson("Animals/SeagullGroup.prefab",
            nlohmann::json{{"name", "SeagullGroup"}, {"position", {1, 2, 3}}, {"components", {{{"$type", "SeagullObject"}}}}});
    // The templateRef has to repeat the address the template was written under just above.
    PutJson("Animals/Settings.json", nlohmann::json{{"sceneObjectDataList",
                                                     {{{"name", "SeagullGroup"}, {"templateRef", "Animals/SeagullGroup.prefab"}}}}});
  }
  // Undoes the global state while the members still exist: assets are unloaded before the store
  // goes, and the dispatcher is unbound before it is disposed, since it was bound by raw pointer.
  void TearDown() override {
    LocalUserWalletSaveFileUtil::SetRepository(nullptr);
    kiv::AddressableController::UnloadAll();
    kiv::AddressableController::Clear();
    kiv::Kiv::SetOnline(wasOnline_);
    kiv::KivEvent::Unbind(dispatcher.get());
    dispatcher->Dispose();
  }
  // The tests add files of their own, so they work on a copy and leave the project's assets
  // untouched. The folder comes as a parameter because this runs from a member initializer.
  static std::filesystem::path CopyGameAssets(const test_support::TemporaryFolder& into) {
    const auto root = into.path() / "root";
    std::filesystem::copy(NEROLU_PROJECT_ASSETS, root, std::filesystem::copy_options::recursive);
    return root;
  }
  // Creates missing folders and replaces an existing file. The stream is a temporary, so the file
  // is flushed and closed by the end of the statement, before anything loads it.
  void PutJson(const std::string& address, const nlohmann::json& content) const {
    const auto path = assetRoot / address;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content.dump();
  }

  // The order of these members matters: the asset root is copied into the folder, and the store is
  // built from both. Destruction runs in reverse, so the store is gone before the folder.
  plat::Engine engine;
  test_support::TemporaryFolder folder;
  std::filesystem::path assetRoot = CopyGameAssets(folder);
  plat::AssetStore store{plat::AssetStoreSettings{assetRoot, folder.path() / "cache", nullptr}};
  std::shared_ptr<kiv::EventDispatcher> dispatcher = std::make_shared<kiv::EventDispatcher>();

 private:
  bool wasOnline_ = true;
};

TEST_F(DeckScopeStartTest, TheDeckAndTheAnimalsStartAfterTheWalletAndEndWithTheScope) {
  FishingDeckRegistrations::Install();
  auto scope = std::make_unique<GamePlayLifeTimeScope>();
  scope->Build();
  const auto container = scope->Container();
  const auto deck = container->Resolve<FishingDeckService>();
  const auto animals = container->Resolve<AnimalService>();
  ASSERT_TRUE(deck);
  ASSERT_TRUE(animals);
  // The list is in start order. Its size is asserted first because the lines after it index up to
  // 6.
  const auto& services = scope->Services().Services();
  ASSERT_EQ(services.size(), 7U) << "the five wallet services, then the deck's and the animals'";
  // The cast compares addresses as IService, since a base part may lie at another address than the
  // whole object.
  EXPECT_EQ(services[5].get(), static_cast<kiv::IService*>(deck.get()));
  EXPECT_EQ(services[6].get(), static_cast<kiv::IService*>(animals.get()));
  EXPECT_TRUE(deck->gameObject().activeSelf());
  EXPECT_TRUE(animals->gameObject().activeSelf());
  EXPECT_EQ(deck->GetFishingDeck()->_viewModel, container->Resolve<FishingDeckViewModel>());
  EXPECT_TRUE(FishingDeckUtil::IsRegistered());

  // The settings have to be in place before InitializeAsync, whose first phase loads them.
  animals->sceneObjectSettingsList = {plat::AssetReference("Animals/Settings.json")};
  auto start = scope->InitializeAsync({});
  engine.RunUntilComplete(start);
  // The first phase loaded the provider's settings: the group can be made.
  ASSERT_EQ(animals->SceneObjectSettings().size(), 1U);
  // Needs the loaded settings, because the group's name is matched to its template there.
  auto activate = AnimalUtil::ActiveAnimalAsync(animals, ProjectConst::AnimalSeagullGroup, {0, -10, 0}, {});
  engine.RunUntilComplete(activate);
  const auto gulls = animals->GetSceneObject(ProjectConst::AnimalSeagullGroup).first;
  ASSERT_TRUE(gulls);
  // Taken before the page ends, so that the group's destruction can be seen afterwards.
  const std::weak_ptr<plat::Object> gullObject = gulls->gameObject().SharedSelf();
  // The second phase subscribed to the lifetime ends: the page's end takes the group away.
  kiv::KivEvent::OnLifeTimePageEnd("");  // no page is open: the current page's name is empty
  engine.StepFrames(1);
  EXPECT_TRUE(animals->CreatedSceneObjectDataMap().empty());
  EXPECT_FALSE(plat::IsAlive(gullObject));

  // As with the group, weak pointers show that both scene objects end with the scope even while
  // the test holds the services.
  const std::weak_ptr<plat::Object> deckObject = deck->gameObject().SharedSelf();
  const std::weak_ptr<plat::Object> animalObject = animals->gameObject().SharedSelf();
  scope.reset();
  engine.StepFrames(1);
  EXPECT_FALSE(plat::IsAlive(deckObject));
  EXPECT_FALSE(plat::IsAlive(animalObject));
  EXPECT_FALSE(FishingDeckUtil::IsRegistered());
}

TEST_F(DeckScopeStartTest, AnimalsAreInjectedFromTheGamePlayScope) {
  // The type name must be registered before the template is loaded, and must equal the "$type" in
  // the JSON below.
  plat::ComponentRegistry::Register<AnimalScopeProbe>("AnimalScopeProbe");
  // The probe sits on a child, not on the group's root, so injection has to reach down through the
  // hierarchy to be counted.
  PutJson("Animals/ProbedGroup.prefab",
          nlohmann::json{{"name", "SeagullGroup"},
                         {"components", {{{"$type", "SeagullObject"}}}},
                         {"children", {{{"name", "Gull"}, {"components", {{{"$type", "AnimalScopeProbe"}}}}}}}});
  PutJson("Animals/ProbedSettings.json",
          nlohmann::json{{"sceneObjectDataList",
                          {{{"name", "SeagullGroup"}, {"templateRef", "Animals/ProbedGroup.prefab"}}}}});
  FishingDeckRegistrations::Install();
  auto scope = std::make_unique<GamePlayLifeTimeScope>();
  scope->Build();
  const auto container = scope->Container();
  const auto animals = container->Resolve<AnimalService>();
  ASSERT_TRUE(animals);
  // The animals' service has a scope of its own, and its container is the one that injects the
  // groups.
  const auto animalScope = animals->GamePlayLifeTimeScope();
  ASSERT_TRUE(animalScope && animalScope->container());
  EXPECT_EQ(animalScope->container()->parent(), container) << "the animals' scope sits over the game-play container";
  EXPECT_EQ(animalScope->transform().parent(), &animals->transform()) << "and ends with the service's object";

  animals->sceneObjectSettingsList = {plat::AssetReference("Animals/ProbedSettings.json")};
  auto start = scope->InitializeAsync({});
  engine.RunUntilComplete(start);
  auto activate = AnimalUtil::ActiveAnimalAsync(animals, ProjectConst::AnimalSeagullGroup, {0, -10, 0}, {});
  engine.RunUntilComplete(activate);
  const auto gulls = animals->GetSceneObject(ProjectConst::AnimalSeagullGroup).first;
  ASSERT_TRUE(gulls);
  const auto probe = gulls->gameObject().GetComponentInChildren<AnimalScopeProbe>(true);
  ASSERT_TRUE(probe);
  // The instance began at 0, so 1 means that it was injected exactly once.
  EXPECT_EQ(probe->injections, 1);
  EXPECT_EQ(probe->viewModel, container->Resolve<FishingDeckViewModel>()) << "the game-play scope's one view model";
  // A second activation within the page hands back the same, already injected, group.
  auto again = AnimalUtil::ActiveAnimalAsync(animals, ProjectConst::AnimalSeagullGroup, {0, -5, 0}, {});
  engine.RunUntilComplete(again);
  // The second call asks for another height, yet neither a new group nor a new injection may
  // result.
  EXPECT_EQ(animals->GetSceneObject(ProjectConst::AnimalSeagullGroup).first, gulls);
  EXPECT_EQ(probe->injections, 1);

  const std::weak_ptr<plat::Object> scopeObject = animalScope->gameObject().SharedSelf();
  // Held weakly, because the check below asks for no owner at all; a strong local copy would keep
  // the container alive and fail it.
  const std::weak_ptr<plat::di::Container> animalContainer = animalScope->container();
  scope.reset();
  engine.StepFrames(1);
  EXPECT_FALSE(plat::IsAlive(scopeObject));
  EXPECT_TRUE(animalContainer.expired()) << "nothing keeps the game-play container alive after the scope";
  // The registry is shared by the whole process, so the test's type is taken out again for the
  // tests that follow.
  plat::ComponentRegistry::Unregister("AnimalScopeProbe");
}

}  // namespace
}  // namespace nerolu
