// Callbacks that add, destroy or reorder objects and components while an activation walk
// runs, where the walk's own snapshot is the only thing that remembers what it still has to
// visit: the walk keeps to the objects and behaviours it started from, calls nothing twice,
// and reads nothing already freed (the test holds no reference to what it destroys, so a
// freed read is caught by the address sanitizer). What a callback destroyed is released
// once the walk has ended.

#include <gtest/gtest.h>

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

// Records "<label>.<call>:<activeInHierarchy><isActiveAndEnabled>" and runs a hook once.
class LifetimeProbe : public Cloneable<LifetimeProbe> {
 public:
  LifetimeProbe() = default;
  LifetimeProbe(const LifetimeProbe& other) = default;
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
// test keeps weak pointers only, so whatever a callback destroys is freed unless the walk
// keeps it.
struct SceneOwnedTree {
  std::weak_ptr<GameObject> p, a, a1, b, c;
  std::weak_ptr<LifetimeProbe> p1, p2, pa, pa1, pb, pc;
  SceneOwnedTree() {
    auto root = GameObject::Create("p");
    auto childA = GameObject::Create("a", root.get());
    auto childA1 = GameObject::Create("a1", childA.get());
    auto childB = GameObject::Create("b", root.get());
    auto childC = GameObject::Create("c", root.get());
    p = root, a = childA, a1 = childA1, b = childB, c = childC;
    p1 = Probe(*root, "p1"), p2 = Probe(*root, "p2"), pa = Probe(*childA, "a"), pa1 = Probe(*childA1, "a1"),
    pb = Probe(*childB, "b"), pc = Probe(*childC, "c");
  }
  static std::shared_ptr<LifetimeProbe> Probe(GameObject& go, const char* label) {
    auto probe = go.AddComponent<LifetimeProbe>();
    probe->label = label;
    return probe;
  }
};

struct LifetimeCase {
  const char* name;
  bool turnOn;  // p goes from off to on; otherwise from on to off
  std::function<void(SceneOwnedTree&)> hook;
  std::vector<std::string> expected;
  // What must be gone (destroyed and released) once the walk has ended.
  std::function<std::vector<std::weak_ptr<Object>>(SceneOwnedTree&)> released;
};

TEST(ActivationWalkLifetime, CallbacksThatAddDestroyOrReorderKeepTheWalkToWhatItStartedFrom) {
  const auto none = [](SceneOwnedTree&) { return std::vector<std::weak_ptr<Object>>{}; };
  const std::vector<LifetimeCase> cases = {
      {"p1 destroys p2 at once", true,
       [](SceneOwnedTree& t) { t.p1.lock()->onEnable = [&t] { Object::DestroyImmediate(t.p2.lock().get()); }; },
       {"p1.OnEnable:11", "p2.OnDestroy:11", "a.OnEnable:11", "a1.OnEnable:11", "b.OnEnable:11", "c.OnEnable:11"},
       [](SceneOwnedTree& t) { return std::vector<std::weak_ptr<Object>>{t.p2}; }},
      {"a destroys b and c at once", false,
       [](SceneOwnedTree& t) {
         t.pa.lock()->onDisable = [&t] {
           Object::DestroyImmediate(t.b.lock().get());
           Object::DestroyImmediate(t.c.lock().get());
         };
       },
       {"p1.OnDisable:00", "p2.OnDisable:00", "a.OnDisable:00", "b.OnDisable:00", "b.OnDestroy:00", "c.OnDisable:00",
        "c.OnDestroy:00", "a1.OnDisable:00"},
       [](SceneOwnedTree& t) { return std::vector<std::weak_ptr<Object>>{t.b, t.c, t.pb, t.pc}; }},
      {"p1 destroys p, which only the scene holds", true,
       [](SceneOwnedTree& t) { t.p1.lock()->onEnable = [&t] { Object::DestroyImmediate(t.p.lock().get()); }; },
       {"p1.OnEnable:11", "p1.OnDisable:11", "p1.OnDestroy:11", "p2.OnDestroy:11", "a.OnDestroy:00", "b.OnDestroy:00",
        "c.OnDestroy:00", "a1.OnDestroy:00"},
       [](SceneOwnedTree& t) { return std::vector<std::weak_ptr<Object>>{t.p, t.a, t.a1, t.b, t.c, t.p1, t.p2, t.pa1}; }},
      {"a1 destroys p, which only the scene holds", true,
       [](SceneOwnedTree& t) { t.pa1.lock()->onEnable = [&t] { Object::DestroyImmediate(t.p.lock().get()); }; },
       {"p1.OnEnable:11", "p2.OnEnable:11", "a.OnEnable:11", "a1.OnEnable:11", "p1.OnDisable:11", "p2.OnDisable:11",
        "a.OnDisable:11", "a1.OnDisable:11", "p1.OnDestroy:11", "p2.OnDestroy:11", "a.OnDestroy:00", "b.OnDestroy:00",
        "c.OnDestroy:00", "a1.OnDestroy:00"},
       [](SceneOwnedTree& t) { return std::vector<std::weak_ptr<Object>>{t.p, t.a, t.a1, t.b, t.c, t.p1, t.pa1, t.pc}; }},
      {"a adds a behaviour to c, which starts c's own at once and nothing twice", true,
       [](SceneOwnedTree& t) {
         t.pa.lock()->onEnable = [&t] { t.c.lock()->AddComponent<LifetimeProbe>(); };
       },
       {"p1.OnEnable:11", "p2.OnEnable:11", "a.OnEnable:11", "c.OnEnable:11", "new.OnEnable:11", "a1.OnEnable:11",
        "b.OnEnable:11"},
       none},
      {"p1 adds a behaviour to p, whose own walk starts the rest first", true,
       [](SceneOwnedTree& t) { t.p1.lock()->onEnable = [&t] { t.p.lock()->AddComponent<LifetimeProbe>(); }; },
       {"p1.OnEnable:11", "p2.OnEnable:11", "new.OnEnable:11", "a.OnEnable:11", "a1.OnEnable:11", "b.OnEnable:11",
        "c.OnEnable:11"},
       none},
      {"a puts c first, and the walk keeps its order", true,
       [](SceneOwnedTree& t) { t.pa.lock()->onEnable = [&t] { t.c.lock()->transform().SetAsFirstSibling(); }; },
       {"p1.OnEnable:11", "p2.OnEnable:11", "a.OnEnable:11", "a1.OnEnable:11", "b.OnEnable:11", "c.OnEnable:11"},
       none},
      {"b destroys a, already walked, and c still turns off", false,
       [](SceneOwnedTree& t) { t.pb.lock()->onDisable = [&t] { Object::DestroyImmediate(t.a.lock().get()); }; },
       {"p1.OnDisable:00", "p2.OnDisable:00", "a.OnDisable:00", "a1.OnDisable:00", "b.OnDisable:00", "a.OnDestroy:00",
        "a1.OnDestroy:00", "c.OnDisable:00"},
       [](SceneOwnedTree& t) { return std::vector<std::weak_ptr<Object>>{t.a, t.a1, t.pa, t.pa1}; }},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    Engine engine;
    std::vector<std::string> calls;
    SceneOwnedTree tree;
    if (test.turnOn) tree.p.lock()->SetActive(false);
    engine.StepFrame();
    g_lifetimeCalls = &calls;
    test.hook(tree);
    // Through a plain pointer, as a caller that holds none: the walk keeps p itself.
    GameObject* root = tree.p.lock().get();
    root->SetActive(test.turnOn);
    g_lifetimeCalls = nullptr;
    EXPECT_EQ(calls, test.expected);
    for (const auto& gone : test.released(tree)) EXPECT_TRUE(gone.expired()) << "released once the walk ended";
    engine.StepFrame();
  }
}

// A walk nested in a callback does not release what the outer walk still reaches: the outer
// walk goes on over the destroyed object it had copied, skipping it, and only its own end
// releases it.
TEST(ActivationWalkLifetime, ANestedWalkLeavesTheReleaseToTheOutermostWalk) {
  Engine engine;
  std::vector<std::string> calls;
  SceneOwnedTree tree;
  auto other = GameObject::Create("x");
  auto px = SceneOwnedTree::Probe(*other, "x");
  engine.StepFrame();
  bool expiredInside = true;
  tree.pa.lock()->onDisable = [&] {
    Object::DestroyImmediate(tree.b.lock().get());
    other->SetActive(false);  // a walk of its own, ended before the outer one
    expiredInside = tree.b.expired();
  };
  g_lifetimeCalls = &calls;
  tree.p.lock()->SetActive(false);
  g_lifetimeCalls = nullptr;
  EXPECT_FALSE(expiredInside) << "b is kept while the outer walk may still reach it";
  EXPECT_TRUE(tree.b.expired());
  EXPECT_EQ(calls, (std::vector<std::string>{"p1.OnDisable:00", "p2.OnDisable:00", "a.OnDisable:00", "b.OnDisable:00",
                                             "b.OnDestroy:00", "x.OnDisable:00", "a1.OnDisable:00", "c.OnDisable:00"}));
  engine.StepFrame();
}

}  // namespace
}  // namespace plat
