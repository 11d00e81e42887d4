// The game's boot: the root registration order, the generator's seed, the game-play
// start (one shared start, the overlay closed on every exit, a retry after failure) and
// the game-play services started one at a time.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/app/boot/AppBooter.h"
#include "game/app/boot/GamePlayServiceList.h"
#include "game/app/boot/ProjectAsyncStartEntryPoint.h"
#include "framework/page/boot/KivBootController.h"
#include "game/app/boot/OrderedSlots.h"
#include "game/app/boot/ProjectLifeTimeScope.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "game/app/boot/ProjectRegistrations.h"
#include "game/app/boot/ProjectService.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/TaskCompletionSource.h"

namespace nerolu {
namespace {

// The constructor's list fixes the order and Fill only sets a value at a named place. Filling c,
// a, d therefore walks as a1, c3, d4, and the empty place b is skipped by the walk and reported by
// Missing.
TEST(OrderedSlotsTest, FilledPlacesRunInTheFixedOrderWhateverTheFillOrder) {
  OrderedSlots<int> slots{"a", "b", "c", "d"};
  slots.Fill("c", 3);
  slots.Fill("a", 1);
  slots.Fill("d", 4);
  std::vector<std::string> seen;
  slots.ForEachFilled([&](const std::string& name, int value) { seen.push_back(name + std::to_string(value)); });
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "c3", "d4"}));
  EXPECT_EQ(slots.Missing(), std::vector<std::string>{"b"});

  EXPECT_THROW(slots.Fill("c", 5), std::logic_error) << "a place is filled once";
  EXPECT_THROW(slots.Fill("e", 5), std::logic_error) << "an unknown name is an installer's fault";
  // A duplicate name is refused at construction. The extra parentheses are needed because braces
  // do not shield the comma from the macro, which would otherwise see another argument.
  EXPECT_THROW((OrderedSlots<int>{"a", "a"}), std::logic_error);
  // Clear empties the places but keeps their names, so all four are missing afterwards, not zero.
  slots.Clear();
  EXPECT_EQ(slots.Missing().size(), 4u);
}

TEST(ProjectRegistrationsTest, RootOrderAndStartListAreTheGamesOwn) {
  const auto root = ProjectRegistrations::RootScope().Names();
  // Turns a name into its index. An absent name gives root.size(), so a missing left-hand name
  // fails the comparisons below.
  auto at = [&](const char* name) { return std::find(root.begin(), root.end(), name) - root.begin(); };
  EXPECT_EQ(root.front(), "RandomGenerator");
  EXPECT_EQ(root.back(), "ProjectAsyncStartEntryPoint");
  EXPECT_LT(at("LocalNotificationCenter"), at("ServiceBuilder")) << "scene services before the domain services";
  EXPECT_LT(at("NotificationBuilder"), at("UIWalletV2WalletMakePasscodeViewModel"));
  const std::vector<std::string> facades{"UIUtil", "EnvUtil", "AssetUtil", "Style", "ProjectUtil",
                                         "LocalUserDataUtil", "EffectUtil", "MarkerUtil", "SaveFileUtil"};
  // std::search needs the nine names as one unbroken run. Another registration placed between two
  // of them fails this check even if their relative order is kept.
  EXPECT_TRUE(std::search(root.begin(), root.end(), facades.begin(), facades.end()) != root.end())
      << "the facades and their build callbacks run in this order";

  const auto services = ProjectRegistrations::RootServices().Names();
  // An assertion that ends the test, since front and back on an empty list would be undefined.
  ASSERT_EQ(services.size(), 19u);
  EXPECT_EQ(services.front(), "ProjectService");
  EXPECT_EQ(services.back(), "VersionInfoService");
  EXPECT_EQ(std::count(services.begin(), services.end(), "LocalUserDataRepository"), 0)
      << "local user data starts ahead of the list";
}

TEST(ProjectRegistrationsTest, SeedIsTheLowWordOfTheTicksAndMayBeNegative) {
  struct Case {
    std::int64_t ticks;
    std::int32_t seed;
  };
  // Only the low 32 bits count, read as signed: 0x80000000 becomes INT32_MIN, and 0x1234ffffffff
  // loses its 0x1234 and leaves 0xffffffff, which is -1. The last case applies the same mask to a
  // far larger tick count.
  for (const Case& c : {Case{0, 0}, Case{0x7fffffff, 0x7fffffff}, Case{0x80000000LL, INT32_MIN},
                        Case{0x1234ffffffffLL, -1}, Case{638400000000000001LL, static_cast<std::int32_t>(638400000000000001LL & 0xffffffff)}}) {
    EXPECT_EQ(RandomSeedFromTicks(c.ticks), c.seed) << c.ticks;
  }
  EXPECT_GT(UtcNowTicks(), 638000000000000000LL) << "ticks count from year one";
}

/// A game-play scope whose build and start the test drives.
struct ScriptedScope final : IGamePlayScope {
  int builds = 0;
  int starts = 0;
  bool failBuild = false;
  // One entry for each start that was reached, in order, so index 0 is the first start and index 1
  // the retry. A start stays open until the test completes its entry.
  std::vector<plat::TaskCompletionSource<>> pending;

  void Build() override {
    // Counted before the throw, so a failed build is included in the total.
    ++builds;
    if (failBuild) throw std::runtime_error("build failed");
  }
  plat::Task<> InitializeAsync(plat::CancellationToken) override {
    ++starts;
    plat::TaskCompletionSource<> done;
    // The stored copy shares its completion with the local one, which is how the test ends the
    // await below. It is stored before the await so that the test finds it as soon as the call
    // returns.
    pending.push_back(done);
    co_await done.GetTask();
  }
};

struct GamePlayStartFixture : ::testing::Test {
  std::shared_ptr<ScriptedScope> scope = std::make_shared<ScriptedScope>();
  int overlay = 0;
  int overlayMax = 0;
  // Declared last because its initialiser uses scope. The first callback opens the overlay and the
  // second closes it; a counter rather than a flag shows overlapping callers and an unbalanced
  // close.
  ProjectService service{scope, {[this] { overlayMax = std::max(overlayMax, ++overlay); }, [this] { --overlay; }}};
};

TEST_F(GamePlayStartFixture, CallersShareOneStartAndTheOverlayClosesOnEveryExit) {
  auto first = service.InitializeGamePlayAsync({});
  auto second = service.InitializeGamePlayAsync({});
  // Each caller opens the overlay for itself, the waiting one included, so two calls give two even
  // though only one start is running.
  EXPECT_EQ(overlay, 2);
  EXPECT_FALSE(second.IsCompleted()) << "a second call waits for the running start";
  ASSERT_EQ(scope->pending.size(), 1u);
  // Completion runs the waiting code inline: both callers finish and both overlays close before
  // the next line, with no engine frame in between.
  scope->pending[0].TrySetResult();
  EXPECT_TRUE(first.IsCompleted());
  EXPECT_TRUE(second.IsCompleted());
  EXPECT_NO_THROW(second.Result());
  EXPECT_EQ(overlay, 0);
  EXPECT_TRUE(service.IsGamePlayStarted());

  // Once a start has succeeded, a further call completes at once and neither builds nor starts the
  // scope again.
  auto third = service.InitializeGamePlayAsync({});
  EXPECT_TRUE(third.IsCompleted());
  EXPECT_EQ(overlay, 0);
  EXPECT_EQ(scope->builds, 1);
  EXPECT_EQ(scope->starts, 1);
}

TEST_F(GamePlayStartFixture, FailedStartReachesEveryCallerAndIsRetried) {
  auto first = service.InitializeGamePlayAsync({});
  auto second = service.InitializeGamePlayAsync({});
  ASSERT_EQ(scope->pending.size(), 1u);
  scope->pending[0].TrySetException(std::make_exception_ptr(std::runtime_error("service failed")));
  // Result rethrows the exception held by the task, so the same failure is seen separately through
  // each caller's task.
  EXPECT_THROW(first.Result(), std::runtime_error);
  EXPECT_THROW(second.Result(), std::runtime_error) << "the waiter ends as the start ends";
  EXPECT_EQ(overlay, 0) << "the overlay closes after a failure too";
  EXPECT_FALSE(service.IsGamePlayStarted());

  auto retry = service.InitializeGamePlayAsync({});
  // The build and the start are remembered separately. The build succeeded the first time, so the
  // retry goes straight to a second InitializeAsync.
  EXPECT_EQ(scope->starts, 2) << "a failed start is started again";
  EXPECT_EQ(scope->builds, 1) << "the built scope is not built twice";
  ASSERT_EQ(scope->pending.size(), 2u);
  scope->pending[1].TrySetResult();
  EXPECT_NO_THROW(retry.Result());
  EXPECT_EQ(overlay, 0);
  EXPECT_TRUE(service.IsGamePlayStarted());
}

TEST_F(GamePlayStartFixture, FailedBuildIsBuiltAgainOnTheNextCall) {
  scope->failBuild = true;
  // The build's exception arrives through the returned task, not out of this call; the test reads
  // it from Result.
  auto first = service.InitializeGamePlayAsync({});
  EXPECT_THROW(first.Result(), std::runtime_error);
  EXPECT_EQ(overlay, 0);
  EXPECT_EQ(scope->starts, 0);

  scope->failBuild = false;
  auto retry = service.InitializeGamePlayAsync({});
  EXPECT_EQ(scope->builds, 2);
  // The failed attempt never reached InitializeAsync, so entry 0 belongs to the retry.
  scope->pending.at(0).TrySetResult();
  EXPECT_NO_THROW(retry.Result());
}

TEST_F(GamePlayStartFixture, CancelledWaiterStopsWaitingWithoutCancellingTheStart) {
  plat::CancellationTokenSource cancel;
  auto first = service.InitializeGamePlayAsync({});
  // Only the second caller carries a token that can be cancelled; the first one runs the start.
  auto waiter = service.InitializeGamePlayAsync(cancel.Token());
  cancel.Cancel();
  EXPECT_THROW(waiter.Result(), plat::OperationCanceledException);
  EXPECT_EQ(overlay, 1) << "only the running start holds the overlay now";
  scope->pending[0].TrySetResult();
  EXPECT_NO_THROW(first.Result());
  EXPECT_EQ(overlay, 0);
  // The peak of two proves that both callers held the overlay at the same time before the
  // cancellation took it down to one.
  EXPECT_EQ(overlayMax, 2);
}

/// A service that records its phases and finishes each when the test says.
struct SteppedService final : kiv::IService {
  // Keeps a pointer to the caller's log, so that services can share one ordered record; the log
  // must outlive them.
  SteppedService(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(&log) {}
  std::string name;
  std::vector<std::string>* log;
  std::vector<plat::TaskCompletionSource<>> pending;
  // Logs first and then suspends, so an entry means that the phase has begun, not that it has
  // ended. Every call adds a new source, and pending.back() is the phase now running.
  plat::Task<> Phase(const char* phase) {
    log->push_back(name + ":" + phase);
    plat::TaskCompletionSource<> done;
    pending.push_back(done);
    co_await done.GetTask();
  }
  plat::Task<> InitializeServiceAsync(plat::CancellationToken) override { return Phase("init"); }
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken) override { return Phase("all"); }
};

TEST(GamePlayServiceListTest, ServicesStartOneAtATimeAndAFailureStopsTheRest) {
  std::vector<std::string> log;
  auto a = std::make_shared<SteppedService>("a", log);
  auto b = std::make_shared<SteppedService>("b", log);
  GamePlayServiceList list;
  list.AddService(a);
  list.AddService(b);
  auto start = list.InitializeServiceAsync({});
  EXPECT_EQ(log, std::vector<std::string>{"a:init"}) << "b waits for a";
  a->pending.back().TrySetResult();
  EXPECT_EQ(log.back(), "b:init");
  b->pending.back().TrySetResult();
  EXPECT_EQ(log.back(), "a:all") << "the second phase begins after every first phase";
  a->pending.back().TrySetResult();
  // Must follow the line above. Ending a's second phase starts b's, which pushes a new source;
  // before that, b's last entry is its first phase, already completed, and the start would stay
  // open.
  b->pending.back().TrySetResult();
  EXPECT_NO_THROW(start.Result());
  EXPECT_EQ(log, (std::vector<std::string>{"a:init", "b:init", "a:all", "b:all"}));

  log.clear();
  // The same list runs again from its first service, and a gets a fresh pending entry to fail.
  auto failing = list.InitializeServiceAsync({});
  a->pending.back().TrySetException(std::make_exception_ptr(std::runtime_error("a failed")));
  EXPECT_THROW(failing.Result(), std::runtime_error);
  // The failure also keeps the second phase from starting, for a as well as for b.
  EXPECT_EQ(log, std::vector<std::string>{"a:init"}) << "no later service starts after a failure";
}

}  // namespace
}  // namespace nerolu

namespace nerolu {
namespace {

/// A service that records its two phases under its name.
struct RecordingService final : kiv::IService {
  RecordingService(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(&log) {}
  std::string name;
  std::vector<std::string>* log;
  // Finishes without suspending, so a start made of such services is complete when its call
  // returns.
  plat::Task<> InitializeServiceAsync(plat::CancellationToken) override {
    log->push_back(name + ":init");
    co_return;
  }
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken) override {
    log->push_back(name + ":all");
    co_return;
  }
};

struct StartFixture : ::testing::Test {
  std::vector<std::string> log;
  ProjectAsyncStartEntryPoint::Dependencies deps;

  void SetUp() override {
    auto step = [this](const char* name) { return [this, name] { log.emplace_back(name); }; };
    auto awaited = [this](const char* name) {
      // A coroutine lambda reads its captures from the closure, not from its own frame. This body
      // never suspends; one that did would need the closure stored in deps to live until it
      // finished.
      return [this, name](plat::CancellationToken) -> plat::Task<> {
        log.emplace_back(name);
        co_return;
      };
    };
    deps.analyticsCountHook = step("analytics");
    deps.migrationHook = step("migration");
    deps.loadSettings = awaited("settings");
    deps.localUserDataRepository = std::make_shared<RecordingService>("localUser", log);
    deps.uiLifeTimeScope = step("uiScope");
    deps.overlayUIs = awaited("overlays");
    deps.rootServices = {std::make_shared<RecordingService>("s1", log), std::make_shared<RecordingService>("s2", log)};
    deps.firstPage = step("firstPage");
    deps.errorHooks = step("errorHooks");
    deps.assetVersion = [] { return std::string("1.0.0.0"); };
    // Logs both arguments, so the expected entry also proves that the text from assetVersion
    // reaches the catalogue step.
    deps.loadCatalog = [this](std::string address, std::string version, plat::CancellationToken) -> plat::Task<> {
      log.push_back("catalog " + address + " " + version);
      co_return;
    };
  }
};

TEST_F(StartFixture, StepsRunInOrderAndRootServicesStartInTwoPhases) {
  ProjectAsyncStartEntryPoint start(deps);
  auto task = start.StartAsync({});
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(log, (std::vector<std::string>{"analytics", "migration", "settings", "localUser:init",
                                           "catalog http://localhost:8080/ 1.0.0.0", "uiScope", "overlays", "s1:init",
                                           "s2:init", "s1:all", "s2:all", "firstPage", "errorHooks"}))
      << "local user data starts alone, ahead of the root services, without its second phase; "
         "the first run's catalogue comes from the development address";
}

TEST_F(StartFixture, FailingStepEndsTheStartThere) {
  // Replaced before the entry point is constructed from deps. This version logs nothing, which
  // leaves the local user data step as the last entry.
  deps.loadCatalog = [](std::string, std::string, plat::CancellationToken) -> plat::Task<> {
    throw std::runtime_error("catalogue unreachable");
    // Never reached, but it makes the lambda a coroutine, so the throw is stored in the task
    // instead of leaving the call directly.
    co_return;
  };
  ProjectAsyncStartEntryPoint start(deps);
  auto task = start.StartAsync({});
  EXPECT_THROW(task.Result(), std::runtime_error);
  EXPECT_EQ(log.back(), "localUser:init") << "no overlay, service, first page or error hook after the failure";
}

}  // namespace
}  // namespace nerolu

namespace nerolu {
namespace {

TEST(ProjectLifeTimeScopeTest, RegistersThePlacesInOrderAndStaysResident) {
  plat::Engine engine;
  // A reference to the shared registry, not a copy. It is cleared before use to drop other
  // installers, and at the end because the callbacks filled below refer to this test's local
  // order.
  auto& root = ProjectRegistrations::RootScope();
  root.Clear();
  std::vector<std::string> order;
  // Filled in reverse on purpose: the scope must run ProjectSettings first because of its place,
  // not because of the time it was filled.
  root.Fill("SaveFileUtil", [&](plat::di::ContainerBuilder&) { order.emplace_back("SaveFileUtil"); });
  root.Fill("ProjectSettings", [&](plat::di::ContainerBuilder&) { order.emplace_back("ProjectSettings"); });
  kiv::KivBootController::RootLifeTimeList().clear();

  auto scope = plat::di::LifetimeScope::Create<ProjectLifeTimeScope>("ProjectLifeTimeScope", nullptr);
  ASSERT_NE(scope->container(), nullptr);
  EXPECT_EQ(order, (std::vector<std::string>{"ProjectSettings", "SaveFileUtil"}));
  // Neither filled callback registers anything, so the generator comes from the scope itself.
  auto random = scope->container()->Resolve<ProjectRandom>();
  EXPECT_EQ(random, scope->container()->Resolve<ProjectRandom>()) << "one generator for the run";
  ASSERT_EQ(kiv::KivBootController::RootLifeTimeList().size(), 1u);
  // The list holds weak references, so the entry is locked and compared by address with the
  // scope's own object.
  EXPECT_EQ(kiv::KivBootController::RootLifeTimeList()[0].lock().get(), &scope->gameObject());

  plat::Object::Destroy(&scope->gameObject());
  kiv::KivBootController::RootLifeTimeList().clear();
  root.Clear();
}

}  // namespace
}  // namespace nerolu

namespace nerolu {
namespace {

TEST(AppBooterTest, LoadsTheNextSceneOnlyAfterHalfASecond) {
  plat::Engine engine;
  int loads = 0;
  engine.scenes().RegisterScene("Next", [&](plat::Scene&) { ++loads; });
  auto go = plat::GameObject::Create("AppBooter");
  // The name is set after AddComponent returns, so the booter has to read it later than that.
  go->AddComponent<AppBooter>()->nextSceneName = "Next";
  engine.FastForward(0.45);
  EXPECT_EQ(loads, 0);
  // The total is now 0.55 seconds, past the half second that 0.45 had not reached.
  engine.FastForward(0.1);
  EXPECT_EQ(loads, 1);
  engine.FastForward(1.0);
  EXPECT_EQ(loads, 1);

  auto early = plat::GameObject::Create("AppBooter");
  early->AddComponent<AppBooter>()->nextSceneName = "Next";
  // Lets one frame pass with the booter alive, so that the destruction falls inside its wait.
  engine.StepFrame();
  plat::Object::Destroy(early.get());
  engine.FastForward(1.0);
  // Still the single load made by the first booter, although a full second has passed.
  EXPECT_EQ(loads, 1) << "a booter destroyed during its wait loads nothing";
}

}  // namespace
}  // namespace nerolu
