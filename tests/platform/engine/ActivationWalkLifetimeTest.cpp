// Callbacks that add, destroy or reorder objects and components while an activation walk
// runs, where the walk's own copies are the only thing that remembers what it still has to
// visit: the walk keeps to the objects and behaviours it started from, calls nothing twice,
// and reads nothing already freed (the test holds plain pointers only, so a freed read is
// caught by the address sanitizer). What a callback destroyed is released once the walk has
// ended.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace plat {
namespace {

std::vector<std::string>* g_lifetimeCalls = nullptr;
// The labels of the probes released so far.
std::vector<std::string> g_released;

// Records "<label>.<call>:<activeInHierarchy><isActiveAndEnabled>" and runs a hook once.
class LifetimeProbe : public Cloneable<LifetimeProbe> {
 public:
  LifetimeProbe() = default;
  LifetimeProbe(const LifetimeProbe& other) = default;
  ~LifetimeProbe() override { g_released.push_back(label); }
  std::string label = "new";  // until the test names it: a behaviour added mid-walk
  std::function<void()> onEnable, onDisable;

 protected:
  void OnEnable() override {
    Note("OnEnable");
    if (auto hook = std::exchange(onEnable, nullptr)) hook();
  }
  void OnDisable() override {
    Note("OnDisable");
    if (auto hook = std::exchange(onDisable, nullptr)) hook();
  }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) {
    if (!g_lifetimeCalls) return;
    g_lifetimeCalls->push_back(label + "." + what + ":" + (gameObject().activeInHierarchy() ? "1" : "0") +
                               (isActiveAndEnabled() ? "1" : "0"));
  }
};

// p (probes p1, p2) with children a (child a1), b and c, all owned by the scene alone: the
// test keeps plain pointers only, so whatever a callback destroys is freed unless the walk
// keeps it.
struct SceneOwnedTree {
  GameObject *p, *a, *a1, *b, *c;
  LifetimeProbe *p1, *p2, *pa, *pa1, *pb, *pc;
  SceneOwnedTree() {
    p = GameObject::Create("p").get();
    a = GameObject::Create("a", p).get();
    a1 = GameObject::Create("a1", a).get();
    b = GameObject::Create("b", p).get();
    c = GameObject::Create("c", p).get();
    p1 = Probe(*p, "p1"), p2 = Probe(*p, "p2"), pa = Probe(*a, "a"), pa1 = Probe(*a1, "a1"), pb = Probe(*b, "b"),
    pc = Probe(*c, "c");
  }
  static LifetimeProbe* Probe(GameObject& go, const char* label) {
    auto* probe = go.AddComponent<LifetimeProbe>().get();
    probe->label = label;
    return probe;
  }
};

struct LifetimeCase {
  const char* name;
  bool turnOn;  // p goes from off to on; otherwise from on to off
  std::function<void(SceneOwnedTree&)> hook;
  std::vector<std::string> expected;
  // The probes released (with what the callbacks destroyed) once the walk has ended.
  std::vector<std::string> released;
};

TEST(ActivationWalkLifetime, CallbacksThatAddDestroyOrReorderKeepTheWalkToWhatItStartedFrom) {
  const std::vector<LifetimeCase> cases = {
      {"p1 destroys p2 at once", true,
       [](SceneOwnedTree& t) { t.p1->onEnable = [&t] { Object::DestroyImmediate(t.p2); }; },
       {"p1.OnEnable:11", "p2.OnDestroy:11", "a.OnEnable:11", "a1.OnEnable:11", "b.OnEnable:11", "c.OnEnable:11"},
       {"p2"}},
      {"a destroys b and c at once", false,
       [](SceneOwnedTree& t) {
         t.pa->onDisable = [&t] {
           Object::DestroyImmediate(t.b);
           Object::DestroyImmediate(t.c);
         };
       },
       {"p1.OnDisable:00", "p2.OnDisable:00", "a.OnDisable:00", "b.OnDisable:00", "b.OnDestroy:00", "c.OnDisable:00",
        "c.OnDestroy:00", "a1.OnDisable:00"},
       {"b", "c"}},
      {"p1 destroys p, which only the scene holds", true,
       [](SceneOwnedTree& t) { t.p1->onEnable = [&t] { Object::DestroyImmediate(t.p); }; },
       {"p1.OnEnable:11", "p1.OnDisable:11", "p1.OnDestroy:11", "p2.OnDestroy:11", "a.OnDestroy:00", "b.OnDestroy:00",
        "c.OnDestroy:00", "a1.OnDestroy:00"},
       {"p1", "p2", "a", "a1", "b", "c"}},
      {"a1 destroys p, which only the scene holds", true,
       [](SceneOwnedTree& t) { t.pa1->onEnable = [&t] { Object::DestroyImmediate(t.p); }; },
       {"p1.OnEnable:11", "p2.OnEnable:11", "a.OnEnable:11", "a1.OnEnable:11", "p1.OnDisable:11", "p2.OnDisable:11",
        "a.OnDisable:11", "a1.OnDisable:11", "p1.OnDestroy:11", "p2.OnDestroy:11", "a.OnDestroy:00", "b.OnDestroy:00",
        "c.OnDestroy:00", "a1.OnDestroy:00"},
       {"p1", "p2", "a", "a1", "b", "c"}},
      {"a adds a behaviour to c, which starts c's own at once and nothing twice", true,
       [](SceneOwnedTree& t) {
         t.pa->onEnable = [&t] { t.c->AddComponent<LifetimeProbe>(); };
       },
       {"p1.OnEnable:11", "p2.OnEnable:11", "a.OnEnable:11", "c.OnEnable:11", "new.OnEnable:11", "a1.OnEnable:11",
        "b.OnEnable:11"},
       {}},
      {"p1 adds a behaviour to p, whose own walk starts the rest first", true,
       [](SceneOwnedTree& t) { t.p1->onEnable = [&t] { t.p->AddComponent<LifetimeProbe>(); }; },
       {"p1.OnEnable:11", "p2.OnEnable:11", "new.OnEnable:11", "a.OnEnable:11", "a1.OnEnable:11", "b.OnEnable:11",
        "c.OnEnable:11"},
       {}},
      {"a puts c first, and the walk keeps its order", true,
       [](SceneOwnedTree& t) { t.pa->onEnable = [&t] { t.c->transform().SetAsFirstSibling(); }; },
       {"p1.OnEnable:11", "p2.OnEnable:11", "a.OnEnable:11", "a1.OnEnable:11", "b.OnEnable:11", "c.OnEnable:11"},
       {}},
      {"b destroys a, already walked, and c still turns off", false,
       [](SceneOwnedTree& t) { t.pb->onDisable = [&t] { Object::DestroyImmediate(t.a); }; },
       {"p1.OnDisable:00", "p2.OnDisable:00", "a.OnDisable:00", "a1.OnDisable:00", "b.OnDisable:00", "a.OnDestroy:00",
        "a1.OnDestroy:00", "c.OnDisable:00"},
       {"a", "a1"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    Engine engine;
    std::vector<std::string> calls;
    SceneOwnedTree tree;
    if (test.turnOn) tree.p->SetActive(false);
    engine.StepFrame();
    g_lifetimeCalls = &calls;
    g_released.clear();
    test.hook(tree);
    tree.p->SetActive(test.turnOn);
    g_lifetimeCalls = nullptr;
    EXPECT_EQ(calls, test.expected);
    auto released = g_released;
    std::sort(released.begin(), released.end());
    auto expectedReleased = test.released;
    std::sort(expectedReleased.begin(), expectedReleased.end());
    EXPECT_EQ(released, expectedReleased) << "released once the walk ended";
    engine.StepFrame();
  }
}

// A walk nested in a callback ends before the outer one: what a callback destroyed before
// it stays readable for the outer walk, which still has it in its copy.
TEST(ActivationWalkLifetime, ANestedWalkLeavesTheReleaseToTheOutermostWalk) {
  Engine engine;
  std::vector<std::string> calls;
  SceneOwnedTree tree;
  GameObject* other = GameObject::Create("x").get();
  SceneOwnedTree::Probe(*other, "x");
  tree.p->SetActive(false);
  engine.StepFrame();
  tree.p1->onEnable = [&] {
    Object::DestroyImmediate(tree.p2);
    other->SetActive(false);  // a walk of its own
  };
  g_released.clear();
  g_lifetimeCalls = &calls;
  tree.p->SetActive(true);
  g_lifetimeCalls = nullptr;
  EXPECT_EQ(g_released, std::vector<std::string>{"p2"});
  EXPECT_EQ(calls, (std::vector<std::string>{"p1.OnEnable:11", "p2.OnDestroy:11", "x.OnDisable:00", "a.OnEnable:11",
                                             "a1.OnEnable:11", "b.OnEnable:11", "c.OnEnable:11"}));
  engine.StepFrame();
}

}  // namespace
}  // namespace plat
