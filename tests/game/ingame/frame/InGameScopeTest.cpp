// The in-game page's scope under the game-play scope: what the page's objects and the
// action kinds made in its action world are injected with is what the scope resolves, a
// game-play service reaches the page through the parent, the page's end lets go of all of
// it, and the next page gets its own.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ingame/action/InGameActionWorld.h"
#include "game/ingame/frame/loop/InGameViewController.h"
#include "game/ingame/frame/scope/InGameLifeTimeScope.h"
#include "game/ingame/frame/view/UIInGame.h"
#include "game/ingame/frame/world/ProjectGameSystemWorld.h"
#include "game/ingame/hitsign/InGameHitSignEffectControlSystem.h"
#include "game/ingame/job/InGamePlaySkillEffectActionJobSystem.h"
#include "game/ingame/presentation/cutscene/TackleCutSceneActionStateSystem.h"
#include "game/ingame/presentation/hitsign/HitSignEffectActionStateSystem.h"
#include "game/ingame/presentation/skill/SkillEffectStartActionStateSystems.h"
#include "game/ingame/presentation/tackle/TackleActionWaitActionStateSystem.h"
#include "game/ingame/presentation/tint/TackleMaterialActionStateSystem.h"
#include "game/ingame/presentation/vibration/VibrationActionStateSystem.h"
#include "game/ingame/state/InGameRuntimeState.h"
#include "game/ui/cutscene/UIInGameGetCutSceneViewModel.h"
#include "game/ui/dialog/CutSceneBuilder.h"
#include "platform/di/LifetimeScope.h"
#include "platform/engine/GameObject.h"
#include "tests/game/ingame/InGameTestSupport.h"

namespace nerolu {
namespace {

/// A service of the game-play scope that the page only reaches through its parent.
struct GamePlayMarker {
  std::string name = "game play";
};

/// True when both point at one object's control block (a weak pointer keeps the block, so
/// a later object never shares it).
template <class A, class B>
bool SameObject(const std::weak_ptr<A>& a, const std::weak_ptr<B>& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}

/// What one page's scope resolved, kept weakly so that the page's end can be seen.
struct PageObjects {
  std::weak_ptr<plat::di::Container> container;
  std::weak_ptr<InGameRuntimeState> runtimeState;
  std::weak_ptr<InGameActionWorld> actionWorld;
  std::weak_ptr<ProjectGameSystemWorld> gameWorld;
  std::weak_ptr<InGameViewController> controller;

  [[nodiscard]] std::vector<std::string> Alive() const {
    std::vector<std::string> alive;
    if (!container.expired()) alive.emplace_back("container");
    if (!runtimeState.expired()) alive.emplace_back("runtime state");
    if (!actionWorld.expired()) alive.emplace_back("action world");
    if (!gameWorld.expired()) alive.emplace_back("system world");
    if (!controller.expired()) alive.emplace_back("controller");
    return alive;
  }
};

class InGameScopeTest : public ingame_test::InGameFixture {
 protected:
  InGameScopeTest() {
    // The root scope holds the cut-scene view models, as the game's root scope does.
    root = plat::di::LifetimeScope::Create("ProjectLifeTimeScope", nullptr,
                                           [](plat::di::ContainerBuilder& builder) { CutSceneBuilder::ContainerBuild(builder); });
    gamePlay = plat::di::LifetimeScope::Create("GamePlayLifeTimeScope", root,
                                               [this](plat::di::ContainerBuilder& builder) {
                                                 builder.RegisterInstance(marker);
                                               });
  }
  ~InGameScopeTest() override {
    if (page) EndPage();
    if (gamePlay) plat::Object::Destroy(&gamePlay->gameObject());
    if (root) plat::Object::Destroy(&root->gameObject());
    engine.StepFrame();
  }

  /// The in-game page's object with its view and scope, woken under the game-play scope,
  /// and its loop controller opened over what the scope holds (as the page's start does).
  std::shared_ptr<InGameLifeTimeScope> OpenPage() {
    page = plat::GameObject::Create("UIInGame");
    page->SetActive(false);
    page->AddComponent<UIInGame>();
    auto scope = page->AddComponent<InGameLifeTimeScope>();
    scope->set_parent(gamePlay);
    page->SetActive(true);
    if (!scope->container()) return scope;
    auto& container = *scope->container();
    auto controller = page->AddComponent<InGameViewController>();
    controller->Construct(InGameViewController::Services{
        container.Resolve<InGameRuntimeState>(), nullptr, container.Resolve<ProjectGameSystemWorld>(),
        container.Resolve<InGameActionWorld>(), nullptr, nullptr, scope,
        [](const std::string&, std::shared_ptr<kiv::IPageParameter>) {}});
    plat::Task<> open = controller->InitializeSceneAsync("home", "InGame", {}, pageCancel.Token());
    engine.RunUntilComplete(open);
    return scope;
  }
  /// The page's end: its view ends the game, then its object goes.
  void EndPage() {
    pageCancel.Cancel();
    if (const auto view = page->GetComponent<UIInGame>(); view && view->OnTerminateGame) view->OnTerminateGame();
    plat::Object::Destroy(page.get());
    page.reset();
    engine.StepFrame();
  }
  [[nodiscard]] static PageObjects Keep(const InGameLifeTimeScope& scope) {
    const auto& container = scope.container();
    return {container,
            container->Resolve<InGameRuntimeState>(),
            container->Resolve<InGameActionWorld>(),
            container->Resolve<ProjectGameSystemWorld>(),
            scope.gameObject().GetComponent<InGameViewController>()};
  }
  template <class TKind>
  static std::shared_ptr<TKind> Kind(InGameActionWorld& world) {
    return std::dynamic_pointer_cast<TKind>(world.GetSystem(TKind::Const::ActionId));
  }

  std::shared_ptr<GamePlayMarker> marker = std::make_shared<GamePlayMarker>();
  std::shared_ptr<plat::di::LifetimeScope> root;
  std::shared_ptr<plat::di::LifetimeScope> gamePlay;
  std::shared_ptr<plat::GameObject> page;
  plat::CancellationTokenSource pageCancel;
};

TEST_F(InGameScopeTest, ThePageAndItsKindsShareOneRuntimeStateAndActionWorldAndReachTheGamePlayScope) {
  const auto scope = OpenPage();
  ASSERT_TRUE(scope->container());
  auto& container = *scope->container();
  EXPECT_EQ(scope->parent(), gamePlay) << "the page hangs under the game-play scope";
  EXPECT_EQ(container.TryResolve<GamePlayMarker>(), marker) << "a game-play service reaches the page";
  EXPECT_EQ(gamePlay->container()->TryResolve<InGameRuntimeState>(), nullptr) << "the page's state stays in the page";

  const auto state = container.Resolve<InGameRuntimeState>();
  const auto actionWorld = container.Resolve<InGameActionWorld>();
  EXPECT_EQ(state, scope->RuntimeState());
  EXPECT_EQ(container.Resolve<InGameRuntimeState>(), state) << "one state per page";
  EXPECT_EQ(container.Resolve<InGameActionWorld>(), actionWorld) << "one action world per page";
  const auto controller = page->GetComponent<InGameViewController>();
  EXPECT_EQ(controller->services().actionWorld, actionWorld);

  // Kinds made in the page's action world once it is open are injected from the scope.
  struct Row {
    const char* kind;
    std::shared_ptr<InGameRuntimeState> injected;
  };
  const std::vector<Row> rows = {
      {"TackleActionWait", Kind<TackleActionWaitActionStateSystem>(*actionWorld)->_inGameRuntimeState},
      {"TackleCutScene", Kind<TackleCutSceneActionStateSystem>(*actionWorld)->_inGameRuntimeState},
      {"Vibration", Kind<VibrationActionStateSystem>(*actionWorld)->_inGameRuntimeState},
      {"TackleMaterial", Kind<TackleMaterialActionStateSystem>(*actionWorld)->_inGameRuntimeState},
  };
  for (const Row& row : rows) EXPECT_EQ(row.injected, state) << row.kind;
  EXPECT_EQ(Kind<TackleCutSceneActionStateSystem>(*actionWorld)->_inGameGetCutSceneViewModel,
            root->container()->Resolve<UIInGameGetCutSceneViewModel>())
      << "the page's cut-scene kind shows the root scope's model";
  EXPECT_EQ(Kind<HitSignEffectActionStateSystem>(*actionWorld)->_inGameHitSignEffectControlSystem,
            container.Resolve<InGameHitSignEffectControlSystem>());
  EXPECT_EQ(Kind<PlaySkillEffectActionStateSystem>(*actionWorld)->_inGamePlaySkillEffectActionJobSystem,
            container.Resolve<InGamePlaySkillEffectActionJobSystem>());
}

TEST_F(InGameScopeTest, APageEndLetsGoOfItsObjectsAndTheNextPageGetsItsOwn) {
  PageObjects first;
  const std::weak_ptr<UIInGameGetCutSceneViewModel> rootCutSceneModel =
      root->container()->Resolve<UIInGameGetCutSceneViewModel>();
  {
    const auto scope = OpenPage();
    ASSERT_TRUE(scope->container());
    first = Keep(*scope);
    // Kinds that hold the page's state and cut-scene model live in the action world
    // until the page's end terminates it.
    const auto world = first.actionWorld.lock();
    ASSERT_TRUE(Kind<TackleActionWaitActionStateSystem>(*world));
    ASSERT_TRUE(Kind<TackleCutSceneActionStateSystem>(*world));
  }
  EXPECT_EQ(first.Alive().size(), 5u);
  EndPage();
  EXPECT_EQ(first.Alive(), std::vector<std::string>{}) << "the page's end keeps nothing of it alive";
  EXPECT_FALSE(rootCutSceneModel.expired()) << "the cut-scene model is the root scope's";
  EXPECT_EQ(gamePlay->container()->TryResolve<GamePlayMarker>(), marker) << "the game-play scope outlives the page";

  pageCancel = plat::CancellationTokenSource();
  const auto scope = OpenPage();
  ASSERT_TRUE(scope->container());
  const PageObjects second = Keep(*scope);
  EXPECT_EQ(second.Alive().size(), 5u);
  EXPECT_FALSE(SameObject(first.runtimeState, second.runtimeState));
  EXPECT_FALSE(SameObject(first.actionWorld, second.actionWorld));
  EXPECT_EQ(scope->container()->Resolve<UIInGameGetCutSceneViewModel>(), rootCutSceneModel.lock())
      << "the next page shows the same cut-scene model";
  EXPECT_EQ(scope->container()->TryResolve<GamePlayMarker>(), marker);
  const auto world = second.actionWorld.lock();
  EXPECT_EQ(Kind<TackleActionWaitActionStateSystem>(*world)->_inGameRuntimeState, second.runtimeState.lock())
      << "the new page's kinds take the new page's state";
}

}  // namespace
}  // namespace nerolu
