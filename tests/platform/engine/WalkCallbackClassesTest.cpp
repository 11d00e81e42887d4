// Which life-cycle callbacks the activation walk makes, by the shape of a behaviour's class:
// a class that declares none of its own only changes state, and every class that declares
// one (itself, through a base in between, as a private override, or derived further from a
// copyable class that declares none) gets each call, on every way an object starts and stops.
// Then the walk's own bookkeeping for behaviours stopped and started again within a frame.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace plat {
namespace {

std::vector<std::string>* g_shapeCalls = nullptr;

void NoteShapeCall(const Component& c, const char* what, const std::string& label = {}) {
  if (g_shapeCalls) g_shapeCalls->push_back((label.empty() ? c.gameObject().name() : label) + "." + what);
}

// Counts its frames: it runs its passes whether or not it makes calls.
class Quiet : public Cloneable<Quiet> {
 public:
  Quiet() = default;
  Quiet(const Quiet& other) : Cloneable(other) {}  // a clone counts its own frames
  int updates = 0;

 protected:
  void Update() override { ++updates; }
};

class Loud : public Cloneable<Loud> {
 public:
  Loud() = default;
  Loud(const Loud& other) = default;
  std::string label;  // empty: the object's name
  std::function<void()> onEnable;

 protected:
  void Awake() override { NoteShapeCall(*this, "Awake", label); }
  void OnEnable() override {
    NoteShapeCall(*this, "OnEnable", label);
    if (auto hook = std::exchange(onEnable, nullptr)) hook();
  }
  void OnDisable() override { NoteShapeCall(*this, "OnDisable", label); }
};

class PrivateLoud : public Cloneable<PrivateLoud> {
 public:
  PrivateLoud() = default;
  PrivateLoud(const PrivateLoud& other) = default;

 private:
  void OnEnable() override { NoteShapeCall(*this, "OnEnable"); }
  void OnDisable() override { NoteShapeCall(*this, "OnDisable"); }
};

// Declares its callbacks on a class derived from a copyable one that declares none.
class LoudFromQuiet : public Quiet {
 protected:
  void Awake() override { NoteShapeCall(*this, "Awake"); }
  void OnEnable() override { NoteShapeCall(*this, "OnEnable"); }
  void OnDisable() override { NoteShapeCall(*this, "OnDisable"); }
};

class LoudBase : public Behaviour {
 protected:
  void OnEnable() override { NoteShapeCall(*this, "OnEnable"); }
  void OnDisable() override { NoteShapeCall(*this, "OnDisable"); }
};

// Copyable, declaring nothing itself: its base's callbacks are its own.
class FromLoudBase : public Cloneable<FromLoudBase, LoudBase> {
 public:
  FromLoudBase() = default;
  FromLoudBase(const FromLoudBase& other) = default;
};

struct ShapeCase {
  const char* name;
  std::function<void(GameObject&)> add;
  std::vector<std::string> calls;  // adding, turning off, on, then the clone's own start
};

TEST(WalkCallbackClasses, EveryClassThatDeclaresACallbackGetsItAndOneThatDeclaresNoneOnlyChangesState) {
  const std::vector<std::string> all = {"o.Awake", "o.OnEnable", "o.OnDisable", "o.OnEnable", "o(Clone).Awake",
                                        "o(Clone).OnEnable"};
  const std::vector<std::string> noAwake = {"o.OnEnable", "o.OnDisable", "o.OnEnable", "o(Clone).OnEnable"};
  const std::vector<ShapeCase> cases = {
      {"none of its own", [](GameObject& go) { go.AddComponent<Quiet>(); }, {}},
      {"its own", [](GameObject& go) { go.AddComponent<Loud>(); }, all},
      {"private overrides", [](GameObject& go) { go.AddComponent<PrivateLoud>(); }, noAwake},
      {"a base in between", [](GameObject& go) { go.AddComponent<FromLoudBase>(); }, noAwake},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    Engine engine;
    std::vector<std::string> calls;
    g_shapeCalls = &calls;
    const auto go = GameObject::Create("o");
    test.add(*go);
    engine.StepFrame();
    go->SetActive(false);
    go->SetActive(true);
    const auto clone = GameObject::Instantiate(*go);
    engine.StepFrame();
    g_shapeCalls = nullptr;
    EXPECT_EQ(calls, test.calls);
    if (const auto quiet = go->GetComponent<Quiet>()) {
      EXPECT_EQ(quiet->updates, 2) << "a behaviour that makes no calls still runs its frames";
      EXPECT_EQ(clone->GetComponent<Quiet>()->updates, 1);
    }
  }
}

// Not copyable, so it cannot go through Instantiate: added, turned off and on, and a
// behaviour of a class derived from one that declares none, added to an inactive object.
TEST(WalkCallbackClasses, AClassDerivedFromOneThatDeclaresNoneGetsTheCallbacksItDeclares) {
  Engine engine;
  std::vector<std::string> calls;
  g_shapeCalls = &calls;
  const auto go = GameObject::Create("o");
  const auto derived = go->AddComponent<LoudFromQuiet>();
  go->SetActive(false);
  go->SetActive(true);
  const auto later = GameObject::Create("later");
  later->SetActive(false);
  later->AddComponent<LoudFromQuiet>();
  later->SetActive(true);
  engine.StepFrame();
  g_shapeCalls = nullptr;
  EXPECT_EQ(calls, (std::vector<std::string>{"o.Awake", "o.OnEnable", "o.OnDisable", "o.OnEnable", "later.Awake",
                                             "later.OnEnable"}));
  EXPECT_EQ(derived->updates, 1);
}

// Behaviours that make no calls before and after one whose call changes the object's list:
// those before it have changed state already, those after it are the ones the object had.
TEST(WalkCallbackClasses, ACallMidListChangesNothingOfWhatTheWalkStillHasToVisit) {
  Engine engine;
  std::vector<std::string> calls;
  const auto go = GameObject::Create("o");
  go->SetActive(false);
  const auto before = go->AddComponent<Quiet>();
  const auto loud = go->AddComponent<Loud>();
  const auto after = go->AddComponent<Quiet>();
  const auto last = go->AddComponent<Loud>();
  loud->label = "loud";
  last->label = "last";
  loud->onEnable = [&] {
    EXPECT_TRUE(before->isActiveAndEnabled());
    Object::DestroyImmediate(after.get());
    go->AddComponent<Loud>()->label = "added";
  };
  g_shapeCalls = &calls;
  go->SetActive(true);
  g_shapeCalls = nullptr;
  // The object's own walk, started by the addition, starts the last one before the one added;
  // the destroyed one gets nothing, and nothing is called twice.
  EXPECT_EQ(calls, (std::vector<std::string>{"loud.Awake", "loud.OnEnable", "last.Awake", "last.OnEnable", "o.Awake",
                                             "o.OnEnable"}));
  engine.StepFrame();
  EXPECT_EQ(before->updates, 1);
  EXPECT_EQ(after->updates, 0);
  EXPECT_FALSE(after->IsAlive());
}

// The engine's list, as the pause notice goes over it (in the order the behaviours first
// started), and each behaviour's frames, as behaviours stop and start again within frames.
std::vector<std::string>* g_restartPaused = nullptr;

class RestartProbe : public Cloneable<RestartProbe> {
 public:
  RestartProbe() = default;
  RestartProbe(const RestartProbe& other) = default;
  int updates = 0;

 protected:
  void Update() override { ++updates; }
  void OnApplicationPause(bool) override {
    if (g_restartPaused) g_restartPaused->push_back(gameObject().name());
  }
};

struct RestartRig {
  std::vector<std::shared_ptr<GameObject>> objects;
  std::vector<std::weak_ptr<RestartProbe>> probes;
  void Add(const std::string& name) {
    objects.push_back(GameObject::Create(name));
    probes.push_back(objects.back()->AddComponent<RestartProbe>());
  }
  GameObject& O(std::size_t i) { return *objects[i]; }
};

struct RestartFrame {
  std::function<void(RestartRig&)> run;
  std::vector<std::string> paused;  // the names the pause notice reaches after the frame
  std::vector<int> updates;         // each probe's frames so far (-1: freed)
};

struct RestartCase {
  const char* name;
  std::vector<RestartFrame> frames;
};

TEST(WalkCallbackClasses, BehavioursStoppedAndStartedAgainWithinAFrameKeepTheirPlaceAndTheirFrames) {
  const std::vector<RestartCase> cases = {
      {"off and on twice, then off, in one frame: it leaves once",
       {{[](RestartRig& r) {
           for (int i = 0; i < 2; ++i) {
             r.O(1).SetActive(false);
             r.O(1).SetActive(true);
           }
           r.O(1).SetActive(false);
         },
         {"o0", "o2"},
         {3, 2, 3}},
        {[](RestartRig& r) { r.O(1).SetActive(true); }, {"o0", "o2", "o1"}, {4, 3, 4}}}},
      {"off and on, then destroyed and freed in the same frame",
       {{[](RestartRig& r) {
           r.O(1).SetActive(false);
           r.O(1).SetActive(true);
           Object::DestroyImmediate(&r.O(1));
           r.objects[1].reset();
           r.Add("o3");
         },
         {"o0", "o2", "o3"},
         {3, -1, 3, 1}},
        {[](RestartRig& r) {
           r.O(0).SetActive(false);
           r.O(0).SetActive(true);
         },
         {"o0", "o2", "o3"},
         {4, -1, 4, 2}}}},
      {"kept within a frame, it leaves when it stops in the next",
       {{[](RestartRig& r) {
           r.O(0).SetActive(false);
           r.O(0).SetActive(true);
         },
         {"o0", "o1", "o2"},
         {3, 3, 3}},
        {[](RestartRig& r) { r.O(0).SetActive(false); }, {"o1", "o2"}, {3, 4, 4}},
        {[](RestartRig& r) { r.O(0).SetActive(true); }, {"o1", "o2", "o0"}, {4, 5, 5}}}},
      {"it leaves, comes back at the end, and leaves again behind a newer one",
       {{[](RestartRig& r) { r.O(0).SetActive(false); }, {"o1", "o2"}, {2, 3, 3}},
        {[](RestartRig& r) { r.O(0).SetActive(true); }, {"o1", "o2", "o0"}, {3, 4, 4}},
        {[](RestartRig& r) {
           r.O(0).SetActive(false);
           r.O(0).SetActive(true);
           r.O(0).SetActive(false);
           r.Add("o3");
         },
         {"o1", "o2", "o3"},
         {3, 5, 5, 1}},
        {[](RestartRig& r) { r.O(0).SetActive(true); }, {"o1", "o2", "o3", "o0"}, {4, 6, 6, 2}}}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    Engine engine;
    RestartRig rig;
    for (int i = 0; i < 3; ++i) rig.Add("o" + std::to_string(i));
    engine.StepFrame();
    engine.StepFrame();
    std::vector<std::string> paused;
    for (std::size_t f = 0; f < test.frames.size(); ++f) {
      SCOPED_TRACE("frame " + std::to_string(f));
      test.frames[f].run(rig);
      engine.StepFrame();
      paused.clear();
      g_restartPaused = &paused;
      Application::RaisePause(true);
      g_restartPaused = nullptr;
      EXPECT_EQ(paused, test.frames[f].paused);
      std::vector<int> updates;
      for (const auto& weak : rig.probes) updates.push_back(weak.expired() ? -1 : weak.lock()->updates);
      EXPECT_EQ(updates, test.frames[f].updates);
    }
  }
}

// A behaviour listed by one engine stops while another runs: the running engine's frames
// neither list nor sweep it, and the first engine still has it when it runs again.
TEST(WalkCallbackClasses, ABehaviourOfAnotherEnginesListStoppedWhileANestedEngineRuns) {
  Engine outer;
  RestartRig rig;
  for (int i = 0; i < 3; ++i) rig.Add("o" + std::to_string(i));
  outer.StepFrame();
  {
    Engine nested;
    rig.O(2).SetActive(false);
    rig.O(2).SetActive(true);
    rig.O(2).SetActive(false);
    nested.StepFrames(2);
  }
  rig.O(2).SetActive(true);
  outer.StepFrame();
  std::vector<std::string> paused;
  g_restartPaused = &paused;
  Application::RaisePause(true);
  g_restartPaused = nullptr;
  EXPECT_EQ(paused, (std::vector<std::string>{"o0", "o1", "o2"}));
  EXPECT_EQ(rig.probes[2].lock()->updates, 2);
}

}  // namespace
}  // namespace plat
