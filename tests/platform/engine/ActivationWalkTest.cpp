// Callbacks that change the hierarchy while an activation walk runs: every later object sees
// the state the hierarchy has at that moment, in the same order as a fresh walk would.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace plat {
namespace {

// Where probes write their calls, or null to record nothing. It is set only around the walk under
// test, so the calls made by building the tree, by stepping frames and by tearing down stay out of
// the expected lists. It points at a local vector and is cleared before that vector goes.
std::vector<std::string>* g_walkCalls = nullptr;

// Records "<label>.<call>:<activeInHierarchy><isActiveAndEnabled>" and runs a hook once.
class WalkProbe : public Cloneable<WalkProbe> {
 public:
  WalkProbe() = default;
  WalkProbe(const WalkProbe& other) = default;
  std::string label;
  std::function<void()> onEnable, onDisable;

 protected:
  void OnEnable() override {
    Note("OnEnable");
    // The hook is taken out of the field before it runs, so a callback that reaches this probe
    // again during the hook finds none. When a's hook moves p under x and then turns x on, a gets
    // a second OnEnable inside its own hook; without the exchange that would repeat the move and
    // recurse.
    if (auto hook = std::exchange(onEnable, nullptr)) hook();
  }
  void OnDisable() override {
    Note("OnDisable");
    if (auto hook = std::exchange(onDisable, nullptr)) hook();
  }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  // Reads both flags at the moment of the call, so an entry also shows the state the callback saw.
  // "p1.OnDisable:00" comes from turning p off, when the object is already inactive;
  // "p1.OnDisable:11" comes from destroying it, when it still counts as active and enabled.
  void Note(const char* what) {
    if (!g_walkCalls) return;
    g_walkCalls->push_back(label + "." + what + ":" + (gameObject().activeInHierarchy() ? "1" : "0") +
                           (isActiveAndEnabled() ? "1" : "0"));
  }
};

// p (two probes) with children a (child a1), b and c; x is an inactive root elsewhere.
struct WalkTree {
  // Members are initialised in the order they are declared, so parents must stand before their
  // children and all objects before the probes added to them. The shared pointers keep an object's
  // memory valid after a callback destroys it, so the hooks and the test can go on using the tree.
  std::shared_ptr<GameObject> p = GameObject::Create("p");
  std::shared_ptr<GameObject> a = GameObject::Create("a", p.get());
  std::shared_ptr<GameObject> a1 = GameObject::Create("a1", a.get());
  std::shared_ptr<GameObject> b = GameObject::Create("b", p.get());
  std::shared_ptr<GameObject> c = GameObject::Create("c", p.get());
  std::shared_ptr<GameObject> x = GameObject::Create("x");
  // p1 is added before p2, and the expected lists rely on that order of behaviours on one object.
  std::shared_ptr<WalkProbe> p1 = Probe(p, "p1"), p2 = Probe(p, "p2"), pa = Probe(a, "a"), pa1 = Probe(a1, "a1"),
                             pb = Probe(b, "b"), pc = Probe(c, "c");
  WalkTree() { x->SetActive(false); }
  static std::shared_ptr<WalkProbe> Probe(const std::shared_ptr<GameObject>& go, const char* label) {
    auto probe = go->AddComponent<WalkProbe>();
    probe->label = label;
    return probe;
  }
};

struct WalkCase {
  const char* name;
  bool turnOn;  // p goes from off to on; otherwise from on to off
  // Puts a callback on one of the tree's probes; it does not change the hierarchy itself. The
  // change happens later, when the walk reaches that probe.
  std::function<void(WalkTree&)> hook;
  std::vector<std::string> expected;
};

TEST(ActivationWalk, CallbacksThatChangeTheHierarchyMidWalkAreSeenByWhatFollows) {
  // Each list follows from who had been reached when the hook ran. When b turns p on again, p1,
  // p2, a, a1 and b have been turned off and are turned on again, while c was still running and
  // gets neither call. When p1 turns p off at once, p2 was never started, so it has nothing to end
  // and stays silent.
  const std::vector<WalkCase> cases = {
      {"on, no hook", true, [](WalkTree&) {},
       {"p1.OnEnable:11", "p2.OnEnable:11", "a.OnEnable:11", "a1.OnEnable:11", "b.OnEnable:11", "c.OnEnable:11"}},
      {"the first of p's behaviours turns p off", true,
       [](WalkTree& t) { t.p1->onEnable = [&t] { t.p->SetActive(false); }; },
       {"p1.OnEnable:11", "p1.OnDisable:00"}},
      {"a turns p off", true, [](WalkTree& t) { t.pa->onEnable = [&t] { t.p->SetActive(false); }; },
       {"p1.OnEnable:11", "p2.OnEnable:11", "a.OnEnable:11", "p1.OnDisable:00", "p2.OnDisable:00", "a.OnDisable:00"}},
      {"a turns c off", true, [](WalkTree& t) { t.pa->onEnable = [&t] { t.c->SetActive(false); }; },
       {"p1.OnEnable:11", "p2.OnEnable:11", "a.OnEnable:11", "a1.OnEnable:11", "b.OnEnable:11"}},
      {"a moves c under the inactive x", true, [](WalkTree& t) { t.pa->onEnable = [&t] { t.c->SetParent(t.x.get()); }; },
       {"p1.OnEnable:11", "p2.OnEnable:11", "a.OnEnable:11", "a1.OnEnable:11", "b.OnEnable:11"}},
      {"a1 takes b under itself", true, [](WalkTree& t) { t.pa1->onEnable = [&t] { t.b->SetParent(t.a1.get()); }; },
       {"p1.OnEnable:11", "p2.OnEnable:11", "a.OnEnable:11", "a1.OnEnable:11", "b.OnEnable:11", "c.OnEnable:11"}},
      {"a disables b's behaviour", true, [](WalkTree& t) { t.pa->onEnable = [&t] { t.pb->set_enabled(false); }; },
       {"p1.OnEnable:11", "p2.OnEnable:11", "a.OnEnable:11", "a1.OnEnable:11", "c.OnEnable:11"}},
      {"off, no hook", false, [](WalkTree&) {},
       {"p1.OnDisable:00", "p2.OnDisable:00", "a.OnDisable:00", "a1.OnDisable:00", "b.OnDisable:00", "c.OnDisable:00"}},
      {"b turns p on again", false, [](WalkTree& t) { t.pb->onDisable = [&t] { t.p->SetActive(true); }; },
       {"p1.OnDisable:00", "p2.OnDisable:00", "a.OnDisable:00", "a1.OnDisable:00", "b.OnDisable:00", "p1.OnEnable:11",
        "p2.OnEnable:11", "a.OnEnable:11", "a1.OnEnable:11", "b.OnEnable:11"}},
      {"a destroys b at once", false, [](WalkTree& t) { t.pa->onDisable = [&t] { Object::DestroyImmediate(t.b.get()); }; },
       {"p1.OnDisable:00", "p2.OnDisable:00", "a.OnDisable:00", "b.OnDisable:00", "b.OnDestroy:00", "a1.OnDisable:00",
        "c.OnDisable:00"}},
      {"p2 moves a under the active x", false,
       [](WalkTree& t) {
         // x is turned on before a moves, so a passes from a parent that is going off to one that
         // is active. The walk had not reached a yet, so a and a1 are still running and must stay
         // so: neither appears in the list, and the walk goes on to b and c.
         t.p2->onDisable = [&t] {
           t.x->SetActive(true);
           t.a->SetParent(t.x.get());
         };
       },
       {"p1.OnDisable:00", "p2.OnDisable:00", "b.OnDisable:00", "c.OnDisable:00"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    // A new engine for each case, declared before the tree so that it outlives the objects in it.
    Engine engine;
    std::vector<std::string> calls;
    WalkTree tree;
    // The tree is created active, so for a turn-on case it is switched off first; otherwise the
    // call under test would change nothing. This happens before recording starts.
    if (test.turnOn) tree.p->SetActive(false);
    engine.StepFrame();
    g_walkCalls = &calls;
    // Installed last, because a hook runs only once and the calls made during setup must not use
    // it up.
    test.hook(tree);
    // The whole expected list is produced inside this one call, including the walks that a hook
    // starts from within it.
    tree.p->SetActive(test.turnOn);
    g_walkCalls = nullptr;
    EXPECT_EQ(calls, test.expected);
    // Whatever the walk left running takes the frame's passes and nothing more.
    engine.StepFrame();
  }
}


// Destruction and parenting reached from a callback, through an ancestor of the object the
// walk is at, or through the object the walk started from.
TEST(ActivationWalk, DestructionAndParentingThroughAnAncestorAreSeenByWhatFollows) {
  // In the first case only p1, p2 and a had been enabled when p is destroyed, so only those three
  // get OnDisable, but all six probes get OnDestroy. The two orders differ: enabling goes depth
  // first (a, a1, b, c), while destruction takes the children of p before the grandchild (a, b, c,
  // a1).
  const std::vector<WalkCase> cases = {
      {"a destroys p at once", true, [](WalkTree& t) { t.pa->onEnable = [&t] { Object::DestroyImmediate(t.p.get()); }; },
       {"p1.OnEnable:11", "p2.OnEnable:11", "a.OnEnable:11", "p1.OnDisable:11", "p2.OnDisable:11", "a.OnDisable:11",
        "p1.OnDestroy:11", "p2.OnDestroy:11", "a.OnDestroy:00", "b.OnDestroy:00", "c.OnDestroy:00", "a1.OnDestroy:00"}},
      {"b moves p under the inactive x", true, [](WalkTree& t) { t.pb->onEnable = [&t] { t.p->SetParent(t.x.get()); }; },
       {"p1.OnEnable:11", "p2.OnEnable:11", "a.OnEnable:11", "a1.OnEnable:11", "b.OnEnable:11", "p1.OnDisable:00",
        "p2.OnDisable:00", "a.OnDisable:00", "a1.OnDisable:00", "b.OnDisable:00"}},
      {"a1 sends a to the scene's root", true, [](WalkTree& t) { t.pa1->onEnable = [&t] { t.a->SetParent(nullptr); }; },
       {"p1.OnEnable:11", "p2.OnEnable:11", "a.OnEnable:11", "a1.OnEnable:11", "b.OnEnable:11", "c.OnEnable:11"}},
      {"a turns x on and p moves under it", true,
       [](WalkTree& t) {
         // The order matters. Moving p under the inactive x first turns off the three probes
         // already started; turning x on then starts all six from the top. When the outer walk
         // resumes after a, it finds a1, b and c already enabled and must not call them a second
         // time.
         t.pa->onEnable = [&t] {
           t.p->SetParent(t.x.get());
           t.x->SetActive(true);
         };
       },
       {"p1.OnEnable:11", "p2.OnEnable:11", "a.OnEnable:11", "p1.OnDisable:00", "p2.OnDisable:00", "a.OnDisable:00",
        "p1.OnEnable:11", "p2.OnEnable:11", "a.OnEnable:11", "a1.OnEnable:11", "b.OnEnable:11", "c.OnEnable:11"}},
      {"b destroys a1 at once while p turns off", false,
       [](WalkTree& t) { t.pb->onDisable = [&t] { Object::DestroyImmediate(t.a1.get()); }; }, {"p1.OnDisable:00", "p2.OnDisable:00", "a.OnDisable:00", "a1.OnDisable:00", "b.OnDisable:00", "a1.OnDestroy:00",
        "c.OnDisable:00"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    Engine engine;
    std::vector<std::string> calls;
    WalkTree tree;
    if (test.turnOn) tree.p->SetActive(false);
    engine.StepFrame();
    g_walkCalls = &calls;
    test.hook(tree);
    // In the first case p is destroyed while its own SetActive is still running, so the call has
    // to return normally from an object that has ended. The tree's shared pointer keeps the memory
    // valid meanwhile.
    tree.p->SetActive(test.turnOn);
    g_walkCalls = nullptr;
    EXPECT_EQ(calls, test.expected);
    // One more frame after the change, so that anything still queued for moved or destroyed
    // objects is run while the tree exists.
    engine.StepFrame();
  }
}

}  // namespace
}  // namespace plat
