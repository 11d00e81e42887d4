// The state in the hierarchy that objects and behaviours report, checked against the state
// worked out from the hierarchy itself, after each change and inside every callback; and the
// engine's list of running behaviours as behaviours stop, start again and go within frames.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace plat {
namespace {

// The state from the hierarchy as it stands: active itself and all the way up, alive, and
// the root in a scene and no template.
bool StateFromHierarchy(const GameObject& object) {
  // Walks up to the root and fails at the first object that is off or dead. Template and scene are
  // asked of the root only, since they hold for the whole tree: t1 is on itself, yet gives false
  // because its root t is a template.
  for (const GameObject* go = &object;; go = go->parent()) {
    if (!go->activeSelf() || !go->IsAlive()) return false;
    if (!go->parent()) return !go->IsTemplate() && go->scene() != nullptr;
  }
}

// Holds the watched objects weakly, so watching keeps none of them alive and CheckAll skips those
// already freed. A destroyed object that something still holds is checked too and must report
// inactive.
struct Watch {
  std::vector<std::weak_ptr<GameObject>> objects;
  std::vector<std::string> mismatches;
  int callbackChecks = 0;
  std::string step;

  // Adds the root and its descendants as they stand now. Objects made later, such as clones, have
  // to be tracked by the step that makes them.
  void Track(const std::shared_ptr<GameObject>& root) {
    objects.push_back(root);
    for (const auto& child : root->children()) Track(child);
  }
  void CheckAll(const std::string& where) {
    for (const auto& weak : objects) {
      const auto go = weak.lock();
      if (!go) continue;
      if (go->activeInHierarchy() != StateFromHierarchy(*go))
        mismatches.push_back(step + " / " + where + ": " + go->name() + " reports " +
                             (go->activeInHierarchy() ? "active" : "inactive"));
    }
  }
};
Watch* g_watch = nullptr;

// Checks every watched object from inside each of its callbacks; may run a hook once.
class StateCheck : public Cloneable<StateCheck> {
 public:
  StateCheck() = default;
  StateCheck(const StateCheck& other) = default;
  std::function<void()> onDisable;

 protected:
  void Awake() override { Check("Awake"); }
  void OnEnable() override { Check("OnEnable"); }
  void OnDisable() override {
    Check("OnDisable");
    // The hook is taken out before it runs, so a hook that brings about this same callback again
    // cannot start itself a second time.
    if (auto hook = std::exchange(onDisable, nullptr)) hook();
  }
  void OnDestroy() override { Check("OnDestroy"); }

 private:
  void Check(const char* what) {
    if (!g_watch) return;
    ++g_watch->callbackChecks;
    const GameObject& go = gameObject();
    // Looks at all watched objects and not just this one, so a state that lags behind the
    // hierarchy halfway through a change shows up here.
    g_watch->CheckAll(go.name() + "." + what);
    if (isActiveAndEnabled() != (enabled() && StateFromHierarchy(go)))
      g_watch->mismatches.push_back(g_watch->step + " / " + go.name() + "." + what + ": isActiveAndEnabled");
  }
};

struct StateTree {
  // r: a (a1, a2), b (b1); s inactive with s1; t a template with t1.
  std::shared_ptr<GameObject> r = GameObject::Create("r");
  // Members are initialised in the order of their declaration, so each parent has to stand above
  // its children.
  std::shared_ptr<GameObject> a = GameObject::Create("a", r.get());
  std::shared_ptr<GameObject> a1 = GameObject::Create("a1", a.get());
  std::shared_ptr<GameObject> a2 = GameObject::Create("a2", a.get());
  std::shared_ptr<GameObject> b = GameObject::Create("b", r.get());
  std::shared_ptr<GameObject> b1 = GameObject::Create("b1", b.get());
  std::shared_ptr<GameObject> s = GameObject::Create("s");
  std::shared_ptr<GameObject> s1 = GameObject::Create("s1", s.get());
  std::shared_ptr<GameObject> t = GameObject::CreateTemplate("t");
  std::shared_ptr<GameObject> t1 = GameObject::Create("t1", t.get());
  StateTree() {
    // Turned off before the components are added, so those on s and s1 are first awoken by the
    // step that turns s on.
    s->SetActive(false);
    for (const auto& go : {r, a, a1, a2, b, b1, s, s1, t, t1}) go->AddComponent<StateCheck>();
  }
};

// One change to the tree, with the name its mismatches are reported under. The steps share one
// tree and build on each other, so moving or removing one changes what the later ones meet.
struct StateStep {
  const char* name;
  std::function<void(StateTree&, Watch&, Engine&)> run;
};

TEST(HierarchyState, ReportedStateFollowsEveryChangeAndIsExactInsideEveryCallback) {
  Engine engine;
  Watch watch;
  g_watch = &watch;
  StateTree tree;
  for (const auto& root : {tree.r, tree.s, tree.t}) watch.Track(root);
  const std::vector<StateStep> steps = {
      {"a off", [](StateTree& t, Watch&, Engine&) { t.a->SetActive(false); }},
      {"a1 off under an inactive parent", [](StateTree& t, Watch&, Engine&) { t.a1->SetActive(false); }},
      {"a on, a1 stays off", [](StateTree& t, Watch&, Engine&) { t.a->SetActive(true); }},
      {"b under the inactive s", [](StateTree& t, Watch&, Engine&) { t.b->SetParent(t.s.get()); }},
      {"s on", [](StateTree& t, Watch&, Engine&) { t.s->SetActive(true); }},
      {"b back to the root", [](StateTree& t, Watch&, Engine&) { t.b->SetParent(nullptr); }},
      {"a under b1", [](StateTree& t, Watch&, Engine&) { t.a->SetParent(t.b1.get()); }},
      {"the template cloned under a",
       [](StateTree& t, Watch& w, Engine&) { w.Track(GameObject::Instantiate(*t.t, &t.a->transform())); }},
      {"a cloned at the root with a1 off", [](StateTree& t, Watch& w, Engine&) { w.Track(GameObject::Instantiate(*t.a)); }},
      {"b off while a callback moves a2 under s1 and turns s off",
       [](StateTree& t, Watch&, Engine&) {
         // By now a hangs under b1, so turning b off also concerns b1, a and a2. From within b1's
         // callback the hook moves a2 into the other tree and then turns that tree off, which
         // nests a second change inside the unfinished first one.
         t.b1->GetComponent<StateCheck>()->onDisable = [&t] {
           t.a2->SetParent(t.s1.get());
           t.s->SetActive(false);
         };
         t.b->SetActive(false);
       }},
      {"s on again, b on again", [](StateTree& t, Watch&, Engine&) {
         t.s->SetActive(true);
         t.b->SetActive(true);
       }},
      {"a destroyed at once while its callbacks look on", [](StateTree& t, Watch&, Engine&) { Object::DestroyImmediate(t.a.get()); }},
      {"r kept across loads", [](StateTree& t, Watch&, Engine&) { Object::DontDestroyOnLoad(t.r.get()); }},
      {"b destroyed at the frame's end",
       [](StateTree& t, Watch&, Engine& e) {
         Object::Destroy(t.b.get());
         e.StepFrame();
       }},
      {"s destroyed while its callback moves s1 under r",
       [](StateTree& t, Watch&, Engine&) {
         // s1 has held a2 since the earlier hook, so this takes a subtree of two objects out of s
         // while s is being destroyed.
         t.s->GetComponent<StateCheck>()->onDisable = [&t] { t.s1->SetParent(t.r.get()); };
         Object::DestroyImmediate(t.s.get());
       }},
  };
  for (const auto& step : steps) {
    watch.step = step.name;
    step.run(tree, watch, engine);
    watch.CheckAll("after");
  }
  // watch goes out of scope before the engine, whose teardown still calls back; with the pointer
  // null, Check returns at once and does not touch it.
  g_watch = nullptr;
  EXPECT_TRUE(watch.mismatches.empty()) << ::testing::PrintToString(watch.mismatches);
  EXPECT_GT(watch.callbackChecks, 30);  // the callbacks did look
}

TEST(HierarchyState, AnObjectsRectangleIsItsTransformAsItIsReplacedCopiedAndDestroyed) {
  Engine engine;
  const auto plain = GameObject::Create("plain");
  EXPECT_EQ(plain->rectTransformOrNull(), nullptr);
  plain->AddComponent<RectTransform>();  // a UI element's rectangle replaces the transform
  ASSERT_NE(plain->rectTransformOrNull(), nullptr);
  EXPECT_EQ(plain->rectTransformOrNull(), &plain->transform());
  const auto ui = GameObject::CreateUI("ui");
  EXPECT_EQ(ui->rectTransformOrNull(), &ui->transform());
  const auto clone = GameObject::Instantiate(*ui);
  EXPECT_EQ(clone->rectTransformOrNull(), &clone->transform());
  EXPECT_NE(clone->rectTransformOrNull(), ui->rectTransformOrNull());
  // The local pointer still holds the destroyed object, which now reports no rectangle, so a held
  // object is no promise of a non-null result.
  Object::DestroyImmediate(ui.get());
  EXPECT_EQ(ui->rectTransformOrNull(), nullptr);
}

// The engine's list of running behaviours, as the application's pause notice goes over it.
std::vector<std::string>* g_paused = nullptr;

// Leaves its object's name at each notice, so the recorded names show both who is in the running
// list and in which order.
class PauseProbe : public Behaviour {
 protected:
  void OnApplicationPause(bool) override {
    if (g_paused) g_paused->push_back(gameObject().name());
  }
};

struct SweepRig {
  std::vector<std::shared_ptr<GameObject>> objects;
  std::vector<std::weak_ptr<PauseProbe>> probes;
  void Add(const std::string& name) {
    objects.push_back(GameObject::Create(name));
    probes.push_back(objects.back()->AddComponent<PauseProbe>());
  }
  // Indices follow creation and never shift, as no entry is erased: o6 has index 6 even after o3
  // is gone. The probe must be alive at the call, and the reference lasts only as long as the
  // probe's object keeps it.
  PauseProbe& P(std::size_t i) { return *probes[i].lock(); }
};

using Names = std::vector<std::string>;

struct SweepCase {
  const char* name;
  // One entry per frame: what runs in it, then the names the pause notice reaches after it.
  std::vector<std::pair<std::function<void(SweepRig&)>, Names>> frames;
};

TEST(EngineSweep, RunningBehavioursKeepTheOrderTheyFirstStartedInAndStoppedOnesLeaveAtTheFrameEnd) {
  const std::vector<SweepCase> cases = {
      {"stopped and started again within a frame keeps its place",
       {{[](SweepRig& r) {
           // One is stopped through its component and the other through its object; both run again
           // before the frame ends, so neither loses its place.
           r.P(1).set_enabled(false);
           r.objects[3]->SetActive(false);
           r.P(1).set_enabled(true);
           r.objects[3]->SetActive(true);
         },
         {"o0", "o1", "o2", "o3", "o4", "o5"}}}},
      {"a stopped one leaves; started later it joins at the end",
       {{[](SweepRig& r) { r.P(1).set_enabled(false); }, {"o0", "o2", "o3", "o4", "o5"}},
        {[](SweepRig& r) { r.P(1).set_enabled(true); }, {"o0", "o2", "o3", "o4", "o5", "o1"}}}},
      {"one behind a removed entry stops and starts again later",
       {{[](SweepRig& r) { Object::DestroyImmediate(&r.P(1)); }, {"o0", "o2", "o3", "o4", "o5"}},
        {[](SweepRig& r) { r.P(4).set_enabled(false); }, {"o0", "o2", "o3", "o5"}},
        {[](SweepRig& r) {
           // o4 rejoins behind o5 while o2 leaves, giving o0, o3, o5, o4. In the next frame o5
           // goes off and on at once and so stays ahead of o4.
           r.P(4).set_enabled(true);
           r.objects[2]->SetActive(false);
         },
         {"o0", "o3", "o5", "o4"}},
        {[](SweepRig& r) {
           r.objects[5]->SetActive(false);
           r.objects[5]->SetActive(true);
           r.objects[0]->SetActive(false);
         },
         {"o3", "o5", "o4"}}}},
      {"an object destroyed and freed within the frame",
       {{[](SweepRig& r) {
           r.P(3).set_enabled(false);
           Object::DestroyImmediate(r.objects[3].get());
           // Drops the rig's own reference, so the object can be freed before the frame is
           // stepped. The empty slot stays in objects, which gives the new o6 index 6.
           r.objects[3].reset();
           r.Add("o6");
         },
         {"o0", "o1", "o2", "o4", "o5", "o6"}},
        {[](SweepRig& r) { r.P(6).set_enabled(false); }, {"o0", "o1", "o2", "o4", "o5"}}}},
      {"stopped, a new one added, started again in the same frame",
       {{[](SweepRig& r) {
           // o0 stops before o6 is added and restarts after it, yet keeps the first place; o5 is
           // still off at the frame's end and drops out.
           r.P(0).set_enabled(false);
           r.Add("o6");
           r.P(0).set_enabled(true);
           r.P(5).set_enabled(false);
         },
         {"o0", "o1", "o2", "o3", "o4", "o6"}}}},
      {"all stop, then start again last first",
       {{[](SweepRig& r) {
           for (auto& o : r.objects) o->SetActive(false);
         },
         {}},
        {[](SweepRig& r) {
           // With the list emptied by the frame before, the places follow the order of restarting
           // and not that of creation.
           for (auto it = r.objects.rbegin(); it != r.objects.rend(); ++it) (*it)->SetActive(true);
         },
         {"o5", "o4", "o3", "o2", "o1", "o0"}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    SweepRig rig;
    for (int i = 0; i < 6; ++i) rig.Add("o" + std::to_string(i));
    engine.StepFrame();
    Names paused;
    g_paused = &paused;
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
      c.frames[f].first(rig);
      // The step comes first because stopped behaviours leave at the frame's end; the notice then
      // goes over the settled list.
      engine.StepFrame();
      paused.clear();
      Application::RaisePause(true);
      EXPECT_EQ(paused, c.frames[f].second) << "after frame " << f;
    }
    g_paused = nullptr;
  }
}

}  // namespace
}  // namespace plat
