// Page tasks: creation from templates under the container with handles from 0,
// overlapping creations, lookups and deletion with their errors, the lifetime sweep
// with its cache and switch-off, and failed creations.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/event/KivEvent.h"
#include "framework/core/util/KivException.h"
#include "framework/core/lifetime/LifeTime.h"
#include "framework/page/task/TaskBase.h"
#include "framework/page/task/TaskContainer.h"
#include "platform/assets/AssetExceptions.h"
#include "platform/assets/ComponentRegistry.h"
#include "tests/framework/ui/UIProviderTestSupport.h"

namespace kiv::test {
namespace {

// Carries a label from the template file, so a test can tell which template a task was made from
// even when handles overlap.
class PageTask : public plat::Cloneable<PageTask, TaskBase> {
 public:
  PageTask() = default;
  // Tasks are copies of the template's component, so the label has to be copied here by hand;
  // without it each created task would have an empty label.
  PageTask(const PageTask& other) : Cloneable(other), label(other.label) {}
  std::string label;
};

class TaskContainerTest : public ProviderFixture {
 protected:
  void SetUp() override {
    ProviderFixture::SetUp();
    // The reader fills a new component from its JSON entry, and a missing "label" gives an empty
    // string. The type has to be registered before a template that names it is loaded.
    plat::ComponentRegistry::Register<PageTask>(
        "PageTask", [](PageTask& task, const nlohmann::json& j) { task.label = j.value("label", ""); });
    Put("Task/Battle.prefab", TaskTemplate("BattleTask", "battle"));
    Put("Task/Shop.prefab", TaskTemplate("ShopTask", "shop"));
    // Loads as a game object but has no task component, which lets a test fail a creation after
    // its load has succeeded.
    Put("Task/Empty.prefab", nlohmann::json{{"name", "Empty"}});
    container = plat::GameObject::Create("TaskContainer")->AddComponent<TaskContainer>();
    StartServices(container);
  }

  static nlohmann::json TaskTemplate(const char* name, const char* label) {
    // The innermost braces build one component object and the pair around it makes the array, so
    // each template has exactly one PageTask.
    return {{"name", name}, {"components", {{{"$type", "PageTask"}, {"label", label}}}}};
  }
  Handle Create(const std::string& address, std::int64_t lifeTime = LifeTime::Page) {
    // Each task gets a lifetime handle of its own; the page lifetime is the default because most
    // tests here do not depend on it.
    auto create = container->CreateAsync(address, std::make_shared<LifeTimeHandle>(lifeTime));
    return Run(create);
  }
  [[nodiscard]] std::string Label(Handle handle) const {
    // The handle has to name a PageTask. Get throws for an unknown handle, but a task of another
    // type would make the cast null and the access invalid.
    return std::dynamic_pointer_cast<PageTask>(container->Get(handle))->label;
  }

  std::shared_ptr<TaskContainer> container;
};

TEST_F(TaskContainerTest, TasksAreMadeUnderTheContainerWithHandlesFromZero) {
  const Handle battle = Create("Task/Battle.prefab");
  const Handle shop = Create("Task/Shop.prefab", LifeTime::InGame);
  EXPECT_EQ(battle.Value, 0);
  EXPECT_EQ(shop.Value, 1);

  const auto task = container->Get(battle);
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->InstanceName(), "BattleTask");
  EXPECT_EQ(task->gameObject().transform().parent(), &container->gameObject().transform());
  EXPECT_EQ(task->CurrentLifeTime()->LifeTimeId(), LifeTime::Page);
  EXPECT_FALSE(task->IsDisposed());
  EXPECT_EQ(Label(shop), "shop");
  // The map is keyed by the plain number inside the handle, hence at(0) for the first task.
  EXPECT_EQ(container->LoadedInfoMap().at(0).Address, "Task/Battle.prefab");
  // The template was given back at once: the controller records nothing.
  EXPECT_TRUE(AddressableController::HandleAssetCache().empty());
  // The entry outlives its load handle: the address stays for reference, while the template itself
  // is no longer held by the container.
  EXPECT_FALSE(container->LoadedInfoMap().at(0).LoadHandle.IsValid());

  std::vector<std::string> seen;
  container->Foreach([&](TaskBase& t) { seen.push_back(t.InstanceName()); });
  // Tasks are visited in handle order, so creation order is also the order of the visit.
  EXPECT_EQ(seen, (std::vector<std::string>{"BattleTask", "ShopTask"}));
  // An empty function is accepted and ignored; calling it would throw std::bad_function_call.
  container->Foreach({});
}

TEST_F(TaskContainerTest, OverlappingCreationsEachKeepTheHandleTheyStartedWith) {
  // Both creations are started before a frame is stepped, so they are pending at the same time.
  auto battle = container->CreateAsync("Task/Battle.prefab", std::make_shared<LifeTimeHandle>(LifeTime::Page));
  auto shop = container->CreateAsync("Task/Shop.prefab", std::make_shared<LifeTimeHandle>(LifeTime::Page));
  ASSERT_FALSE(battle.IsCompleted());
  const Handle battleHandle = Run(battle);
  const Handle shopHandle = Run(shop);
  EXPECT_EQ(battleHandle.Value, 0);
  EXPECT_EQ(shopHandle.Value, 1);
  ASSERT_EQ(container->LoadedInfoMap().size(), 2u);
  // Equal handle values alone would not show a mix-up; the labels prove that each handle leads to
  // the task of its own address.
  EXPECT_EQ(Label(battleHandle), "battle");
  EXPECT_EQ(Label(shopHandle), "shop");
  EXPECT_EQ(Create("Task/Battle.prefab").Value, 2);
}

TEST_F(TaskContainerTest, DeleteDestroysTheTaskAndInvalidatesTheCallersHandle) {
  Handle handle = Create("Task/Battle.prefab");
  // Held weakly, so the test does not keep the task alive and can watch it go.
  const std::weak_ptr<TaskBase> task = container->Get(handle);
  container->Delete(handle);
  // Delete takes the handle by reference and invalidates the caller's variable. Copies of the
  // handle keep their old number, which the next test makes use of.
  EXPECT_FALSE(handle.IsValid());
  // The task counts as disposed at once, but the object exists until the next frame; that is why
  // lock() can still be dereferenced here and the liveness check follows the step.
  EXPECT_TRUE(task.lock()->IsDisposed());
  engine.StepFrame();
  EXPECT_FALSE(plat::IsAlive(task));
  EXPECT_TRUE(container->LoadedInfoMap().empty());
  // Handles are not reused.
  EXPECT_EQ(Create("Task/Battle.prefab").Value, 1);
}

TEST_F(TaskContainerTest, UnknownHandlesAreReportedAndStopTheCall) {
  Handle kept = Create("Task/Battle.prefab");
  Handle deleted = kept;
  container->Delete(deleted);
  EXPECT_THROW(container->Delete(deleted), KivException);   // the invalid handle
  // Has the number of the deleted task, so it looks valid but has no record. It takes the same
  // error path as an invalidated handle.
  Handle stale{0};
  EXPECT_THROW(container->Delete(stale), KivException);
  // A failed Delete leaves the caller's handle unchanged.
  EXPECT_EQ(stale.Value, 0);
  EXPECT_THROW((void)container->Get(Handle{7}), KivException);
  EXPECT_THROW(container->SetEnableCache(Handle{7}), KivException);
  // Each failed call reports exactly one code before throwing: F0007 for the two deletions, F0010
  // for Get and F0013 for SetEnableCache.
  EXPECT_EQ(errorCodes, (std::vector<std::string>{"F0007", "F0007", "F0010", "F0013"}));
}

TEST_F(TaskContainerTest, DeleteLeavesOtherHoldersOfTheTemplateAlone) {
  auto other = AddressableController::LoadAsset<plat::GameObject>("Task/Battle.prefab");
  Handle handle = Create("Task/Battle.prefab");
  container->Delete(handle);
  engine.StepFrame();
  EXPECT_TRUE(other.IsValid());
  EXPECT_NE(other.Result(), nullptr);
  // The one record left belongs to the load made by the test; the container's own use of the
  // template added none that lasts.
  EXPECT_EQ(AddressableController::HandleAssetCache().size(), 1u);
  AddressableController::UnLoadAsset(other.Untyped());
}

// One row of the sweep: which lifetime ends, how the container is set up beforehand, and which of
// the three tasks should be left.
struct SweepCase {
  const char* name;
  std::int64_t ended;
  // When true, the second task is marked as cached before the lifetime ends; the first page task
  // stays unmarked for comparison.
  bool cacheFirst;
  bool disabled;
  std::vector<bool> survivors;  // the page task, the cached-or-not page task, the in-game task
};

class TaskSweepTest : public TaskContainerTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(TaskSweepTest, ALifetimeEndDeletesItsUncachedTasks) {
  const SweepCase& c = GetParam();
  const Handle page = Create("Task/Battle.prefab");
  const Handle second = Create("Task/Shop.prefab");
  const Handle inGame = Create("Task/Battle.prefab", LifeTime::InGame);
  if (c.cacheFirst) container->SetEnableCache(second);
  container->SetIsDisableLifeTimeDelete(c.disabled);
  // Taken before the sweep, because Get throws for a task that has been deleted, and held weakly
  // so that it does not keep tasks alive.
  const std::vector<std::weak_ptr<TaskBase>> tasks = {container->Get(page), container->Get(second),
                                                      container->Get(inGame)};
  // The end of a page has its own call, which takes a page name; the other lifetimes are published
  // directly as events with the lifetime attribute.
  if (c.ended == LifeTime::Page) {
    KivEvent::OnLifeTimePageEnd("Home");
  } else {
    KivEvent::Publish(c.ended, LifeTime::EventAtt);
  }
  // Deleted tasks are destroyed by the end of the frame, so liveness can be compared only after
  // this step.
  engine.StepFrame();
  const std::vector<Handle> handles = {page, second, inGame};
  for (std::size_t i = 0; i < handles.size(); ++i) {
    SCOPED_TRACE(i);
    // Record and object have to agree: a task that lost its record but lived on, or the reverse,
    // fails one of the two checks.
    EXPECT_EQ(container->LoadedInfoMap().contains(handles[i].Value), c.survivors[i]);
    EXPECT_EQ(plat::IsAlive(tasks[i]), c.survivors[i]);
  }
}

// In the second row the page lifetime ends with the second task cached: the first task goes, the
// cached one stays, and the third stays because its lifetime is InGame, giving {false, true,
// true}.
INSTANTIATE_TEST_SUITE_P(
    Lifetimes, TaskSweepTest,
    ::testing::Values(SweepCase{"PageEnd", LifeTime::Page, false, false, {false, false, true}},
                      SweepCase{"PageEndKeepsTheCachedTask", LifeTime::Page, true, false, {false, true, true}},
                      SweepCase{"InGameEnd", LifeTime::InGame, false, false, {true, true, false}},
                      SweepCase{"OtherLifetime", LifeTime::Scene, false, false, {true, true, true}},
                      SweepCase{"SwitchedOff", LifeTime::Page, false, true, {true, true, true}}),
    [](const ::testing::TestParamInfo<SweepCase>& info) { return std::string(info.param.name); });

TEST_F(TaskContainerTest, FailedCreationsRecordNothingButUseTheirHandle) {
  auto missing = container->CreateAsync("Task/Missing.prefab", std::make_shared<LifeTimeHandle>(LifeTime::Page));
  // The load itself fails here, so the asset exception passes through. The template without a task
  // loads, and its failure is the container's own KivException.
  EXPECT_THROW(Run(missing), plat::AssetException);
  auto empty = container->CreateAsync("Task/Empty.prefab", std::make_shared<LifeTimeHandle>(LifeTime::Page));
  EXPECT_THROW(Run(empty), KivException);
  EXPECT_TRUE(container->LoadedInfoMap().empty());
  // The empty template did load, so this also shows that a failure after the load gives the
  // template back.
  EXPECT_TRUE(AddressableController::HandleAssetCache().empty());
  // The two failures used handles 0 and 1.
  EXPECT_EQ(Create("Task/Battle.prefab").Value, 2);
}

TEST_F(TaskContainerTest, ACancelledCreationRecordsNothing) {
  plat::CancellationTokenSource source;
  auto create = container->CreateAsync("Task/Battle.prefab", std::make_shared<LifeTimeHandle>(LifeTime::Page),
                                       source.Token());
  // Cancelled before a frame is stepped, while the creation is still pending.
  source.Cancel();
  EXPECT_THROW(Run(create), plat::OperationCanceledException);
  EXPECT_TRUE(container->LoadedInfoMap().empty());
}

}  // namespace
}  // namespace kiv::test
