/*
 * Tests the action world and its system factories: how an id finds its system, how frame time
 * reaches systems, and when systems and players are let go. Worlds are driven by hand through
 * UpdateFrame, with small recording systems added directly or a default world that makes systems
 * on demand. Player tests follow a fixed order: parse the data, create the player on a world,
 * finish SetupAsync, call Play, then step the world. What the world does is read back from
 * Systems() and Players(), and from counters and references the tests keep for themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/FrameworkScope.h"
#include "framework/core/variable/KivVariable.h"
#include "framework/core/variable/VariableService.h"
#include "framework/logic/actionsystem/DefaultActionWorld.h"
#include "framework/logic/actionsystem/EmptyActionStateSystem.h"
#include "framework/logic/actionsystem/SetVariableActionStateSystem.h"
#include "framework/logic/actionsystem/WaitTimeActionStateSystem.h"
#include "platform/di/LifetimeScope.h"
#include "tests/framework/logic/ActionStateTestSupport.h"

namespace kiv {
namespace {

using testing::DataFrom;
using testing::OwnerComponent;
using testing::PlainOwner;

/// A system that records the frame times it is updated with and stays busy.
class TimeRecorder : public ActionStateSystemBase {
 public:
  static constexpr std::int64_t Id = Kiv::H("Test.TimeRecorder");
  [[nodiscard]] std::string ActionName() const override { return "Test.TimeRecorder"; }
  [[nodiscard]] std::int64_t ActionId() const override { return Id; }
  // The world asks this before an update, so a test can switch the recorder between busy and
  // skipped through `idle`.
  [[nodiscard]] bool IsNoReqData() const override { return idle; }
  void InitializeSystem() override { ++initialized; }
  void UpdateSystem(float deltaTime, plat::CancellationToken) override { times.push_back(deltaTime); }
  bool idle = false;
  int initialized = 0;
  std::vector<float> times;
};

/// Factories of distinct types with one entry each, for the search-order tests.
template <int N>
class NumberedFactory : public ActionStateSystemFactoryBase {
 public:
  // Each N is a type of its own, so the typeid handed to the base tells the factories apart when
  // it removes children by type.
  NumberedFactory(std::shared_ptr<ActionStateSystemFactoryBase> parent, std::int64_t id,
                  std::optional<FactoryList> children = std::nullopt)
      : ActionStateSystemFactoryBase(typeid(NumberedFactory), std::move(parent), Table(id), std::move(children)) {}
  static inline int created = 0;

 private:
  // An id of 0 gives an empty table, for tests where just the factory's type and its links matter.
  static std::vector<ActionSystemFactoryData> Table(std::int64_t id) {
    if (id == 0) return {};
    return {ActionSystemFactoryData{id, [] {
                                      ++created;
                                      return std::shared_ptr<ActionStateSystemBase>(
                                          std::make_shared<EmptyActionStateSystem>());
                                    }}};
  }
};

TEST(ActionStateSystemFactory, SearchesItsTableThenItsChildrenThenItsParent) {
  using Root = NumberedFactory<1>;
  using Child = NumberedFactory<2>;
  using Leaf = NumberedFactory<3>;
  const std::int64_t rootId = Kiv::H("root"), childId = Kiv::H("child"), leafId = Kiv::H("leaf");
  auto root = std::make_shared<Root>(nullptr, rootId);
  auto child = std::make_shared<Child>(root, childId);
  // The leaf has no parent and reaches `child` through its children list, while `child` reaches
  // `root` as its parent. The two kinds of link can so be told apart.
  auto leaf = std::make_shared<Leaf>(nullptr, leafId, ActionStateSystemFactoryBase::FactoryList{child});

  struct Case {
    std::shared_ptr<ActionStateSystemFactoryBase> factory;
    std::int64_t id;
    bool noParent;
    bool found;
  };
  // The leaf finds childId in its child, but not rootId: a search that goes down into a child does
  // not climb on to that child's parent. Asked directly, `child` finds rootId in its parent unless
  // noParent is true.
  const Case cases[] = {
      {leaf, leafId, false, true},   {leaf, childId, false, true},  {child, rootId, false, true},
      {child, rootId, true, false},  {leaf, rootId, false, false},  {leaf, Kiv::H("none"), false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.factory->CreateActionSystem(c.id, c.noParent) != nullptr, c.found)
        << "id " << c.id << " noParent " << c.noParent;
  }
  // Both results live until the end of the statement, so two separate systems cannot share an
  // address by chance.
  EXPECT_NE(root->CreateActionSystem(rootId, false), root->CreateActionSystem(rootId, false))
      << "a new system on every call";
}

TEST(ActionStateSystemFactory, ANewFactoryRemovesItsKindFromItsParentsChildren) {
  using Parent = NumberedFactory<4>;
  using Kind = NumberedFactory<5>;
  using Other = NumberedFactory<6>;
  // The explicit empty list gives the parent children to push into; the constructor's default is
  // nullopt.
  auto parent = std::make_shared<Parent>(nullptr, 0, ActionStateSystemFactoryBase::FactoryList{});
  parent->Children()->push_back(std::make_shared<Kind>(nullptr, 0));
  parent->Children()->push_back(std::make_shared<Other>(nullptr, 0));
  // Constructing it is the whole step: the base constructor removes the parent's Kind child. Of
  // the two children just Other is left, hence the size of 1.
  auto replacement = std::make_shared<Kind>(parent, 0);
  ASSERT_EQ(parent->Children()->size(), 1u);
  EXPECT_NE(std::dynamic_pointer_cast<Other>(parent->Children()->front()), nullptr)
      << "only factories of the new one's type go, and it does not add itself";
}

TEST(ActionStateSystemFactory, DuplicateIdsInOneTableFail) {
  struct Twice : ActionStateSystemFactoryBase {
    Twice()
        : ActionStateSystemFactoryBase(typeid(Twice), nullptr,
                                       {ActionSystemFactoryData{7, &EmptyActionStateSystem::Create},
                                        ActionSystemFactoryData{7, &EmptyActionStateSystem::Create}},
                                       std::nullopt) {}
  };
  // The table is checked while the factory is constructed, so a repeated id fails there and not at
  // a later lookup.
  EXPECT_THROW(Twice{}, std::invalid_argument);
}

TEST(ActionWorldTest, SystemsAreMadeOnceOnFirstUseAndAfreshAfterTermination) {
  DefaultActionWorld world;
  const std::int64_t wait = WaitTimeActionStateSystem::Const::ActionId;
  // Holding `first` keeps the old system alive past the termination. Its disposed state can then
  // be read, and the later system cannot reuse its address.
  const auto first = world.GetSystem(wait);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->ActionName(), "KivFramework.ActionState.WaitTimeActionStateSystem");
  EXPECT_EQ(world.GetSystem(wait), first);
  EXPECT_EQ(world.GetSystem(Kiv::H("Unknown")), nullptr);
  EXPECT_EQ(world.GetSystem(Kiv::H("Unknown")), nullptr);
  EXPECT_EQ(world.Systems().size(), 1u) << "an unknown id creates nothing";
  // One system per id: adding a second one by hand is refused once GetSystem has made the first.
  EXPECT_THROW(world.AddSystem(WaitTimeActionStateSystem::Create()), std::invalid_argument);

  world.SetTimeScale(3.0f);
  // Termination disposes the systems but leaves the world usable: the time scale stays, and the
  // next GetSystem makes a new system.
  world.TerminateWorld();
  EXPECT_TRUE(first->IsDisposed());
  EXPECT_FLOAT_EQ(world.TimeScale(), 3.0f);
  const auto second = world.GetSystem(wait);
  EXPECT_NE(second, first);
  EXPECT_FALSE(second->IsDisposed());
}

TEST(ActionWorldTest, FrameTimesAreScaledAndIdleSystemsSkipped) {
  struct Case {
    float timeScale;
    float expected;
  };
  // A 0.1 frame at scale 3 arrives as 0.3. Scales of 0 and -2 both arrive as 0.00001, so a system
  // is never updated with a zero or negative time.
  const Case cases[] = {{1.0f, 0.1f}, {3.0f, 0.3f}, {0.0f, 0.00001f}, {-2.0f, 0.00001f}};
  for (const Case& c : cases) {
    // Without a factory the world holds just the systems that AddSystem gives it, and AddSystem
    // also initializes them.
    ActionWorld world(nullptr);
    auto recorder = std::make_shared<TimeRecorder>();
    world.AddSystem(recorder);
    EXPECT_EQ(recorder->initialized, 1);
    world.SetTimeScale(c.timeScale);
    world.UpdateFrame(0.1f, {});
    recorder->idle = true;
    world.UpdateFrame(0.1f, {});
    ASSERT_EQ(recorder->times.size(), 1u) << "an idle system is skipped";
    EXPECT_FLOAT_EQ(recorder->times[0], c.expected) << "time scale " << c.timeScale;
  }
}

/// A system whose update ends its world (as a completion that closes the page may), then
/// goes on writing to itself.
class WorldEnder : public ActionStateSystemBase {
 public:
  static constexpr std::int64_t Id = Kiv::H("Test.WorldEnder");
  [[nodiscard]] std::string ActionName() const override { return "Test.WorldEnder"; }
  [[nodiscard]] std::int64_t ActionId() const override { return Id; }
  [[nodiscard]] bool IsNoReqData() const override { return false; }
  void UpdateSystem(float, plat::CancellationToken) override {
    // The weak pointer avoids a cycle, since the world owns this system. The lines after the call
    // still write to members, so the world must hold a reference until the update returns.
    if (const auto live = world.lock()) live->TerminateWorld();
    ++updates;
    if (seen != nullptr) *seen = updates;
  }
  std::weak_ptr<ActionWorld> world;
  int updates = 0;
  // Points to a counter in the test, which can still be read once the system is destroyed.
  int* seen = nullptr;
};

TEST(ActionWorldTest, ASystemThatEndsItsWorldInItsUpdateOutlivesTheUpdate) {
  auto world = std::make_shared<ActionWorld>(nullptr);
  int seen = 0;
  std::weak_ptr<WorldEnder> weak;
  {
    // The inner block drops the test's own reference, so afterwards the world alone decides how
    // long the system lives.
    auto ender = std::make_shared<WorldEnder>();
    ender->world = world;
    ender->seen = &seen;
    world->AddSystem(ender);
    weak = ender;
  }
  world->UpdateFrame(0.1f, {});
  EXPECT_EQ(seen, 1) << "the update ran to its end on a live system";
  EXPECT_TRUE(weak.expired()) << "and the ended world let go of it afterwards";
  world->UpdateFrame(0.1f, {});
  EXPECT_EQ(seen, 1);
}

TEST(ActionWorldTest, PlayersWhoseOwnerIsGoneAreDroppedWithoutBeingCancelled) {
  plat::Engine engine;
  auto world = std::make_shared<DefaultActionWorld>();
  // A life time of 100 seconds keeps the state from ending by itself during the few short frames
  // here.
  const auto data = DataFrom(R"({"ActionStateList": [{"StateName": "A", "LifeTimeSec": 100}]})");
  auto object = plat::GameObject::Create("Cell");
  auto component = object->AddComponent<OwnerComponent>();
  auto plain = std::make_shared<PlainOwner>();

  auto scene = ActionStatePlayer<OwnerComponent>::Create(component, world);
  auto kept = ActionStatePlayer<PlainOwner>::Create(plain, world);
  auto ownerless = ActionStatePlayer<PlainOwner>::Create(nullptr, world);
  // The casts give the list one element type, as players of different owner types are different
  // classes.
  for (ActionStatePlayerBase* player : {static_cast<ActionStatePlayerBase*>(scene.get()),
                                        static_cast<ActionStatePlayerBase*>(kept.get()),
                                        static_cast<ActionStatePlayerBase*>(ownerless.get())}) {
    auto setup = player->SetupAsync(data, {});
    ASSERT_TRUE(setup.IsCompletedSuccessfully());
    player->Play(nullptr, false);
  }
  // Drops the test's reference to the plain owner; the one held by `kept` remains.
  plain.reset();
  EXPECT_NE(kept->Owner(), nullptr) << "a plain owner is kept alive by its player";
  world->UpdateFrame(0.1f, {});
  EXPECT_EQ(world->Players().size(), 2u) << "the ownerless player goes in the first pass";

  plat::Object::Destroy(object);
  // An engine frame runs between the destroy and the world's pass, which then finds the scene
  // player's owner gone.
  engine.StepFrame();
  world->UpdateFrame(0.1f, {});
  ASSERT_EQ(world->Players().size(), 1u);
  EXPECT_EQ(world->Players()[0].get(), kept.get());
  EXPECT_TRUE(scene->IsPlaying()) << "the orphan is neither cancelled nor ended";

  // Unlike a dropped orphan, a player still in the list when the world ends is disposed.
  world->TerminateWorld();
  EXPECT_TRUE(kept->IsDisposed());
  EXPECT_EQ(kept->Owner(), nullptr) << "a disposed player lets its owner go";
  EXPECT_TRUE(world->Players().empty());
}

TEST(ActionWorldTest, SystemsTakeTheirServicesFromTheInjectionScope) {
  plat::Engine engine;
  test_support::FrameworkScope framework;
  auto service = framework.AddComponentService<VariableService>();
  auto bound = framework.AddComponentService<VariableService>();  // started last: the facade's service
  framework.Start(engine);
  ASSERT_EQ(KivVariable::Service(), bound.get());
  // The scope registers `service`, while the facade uses `bound`. The container that receives the
  // value therefore shows which way the system got its service.
  auto scope = plat::di::LifetimeScope::Create("Scope", nullptr, [&](plat::di::ContainerBuilder& builder) {
    builder.RegisterComponent(service);
  });

  DefaultActionWorld world;
  // Set before the first request, as the default world makes its systems on first use.
  world.SetSystemInjectLifeTimeScope(scope);
  auto data = DataFrom(std::string(R"({"ActionStateList": [{"StateName": "A", "ActionList": [)") +
                       testing::Action("SetVariableActionStateSystem",
                                       R"({"variableName": "Mood", "variableValue": "calm", "isGlobal": true})") +
                       "]}]}");
  // The world lives on the stack, so this pointer must not delete it; the empty deleter lets the
  // player take it as a shared pointer.
  auto worldPtr = std::shared_ptr<ActionWorld>(&world, [](ActionWorld*) {});
  auto player = ActionStatePlayer<PlainOwner>::Create(std::make_shared<PlainOwner>(), worldPtr);
  auto setup = player->SetupAsync(data, {});
  ASSERT_TRUE(setup.IsCompletedSuccessfully());
  player->Play(nullptr, false);
  world.UpdateFrame(0.1f, {});
  EXPECT_EQ(service->GlobalContainer()->Get(Kiv::H("Mood"), std::string()), "calm");
  EXPECT_EQ(bound->GlobalContainer()->Get(Kiv::H("Mood"), std::string()), "");
  world.TerminateWorld();
}

}  // namespace
}  // namespace kiv
