/*
 * Drives an engine frame by frame and checks its behaviour mostly through the order of recorded
 * callbacks. Probe components append their life-cycle calls to the vector that a shared pointer
 * names, and a test empties that vector between steps, so each expected list covers just the
 * latest step. Tests on the fixture share its setup of engine, log and vector; the shutdown test
 * builds its own, because it has to watch the engine being destroyed. Other checks read state
 * directly, such as logged exceptions, cancelled tokens, loaded scenes and positions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/async/Awaitables.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"

namespace plat {
namespace {

std::vector<std::string>* g_calls = nullptr;

// Records every life-cycle call as "<object>.<call>".
class Probe : public Cloneable<Probe> {
 public:
  Probe() = default;
  Probe(const Probe& other) = default;
  std::string tag = "probe";
  bool throwInUpdate = false;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    if (throwInUpdate) throw std::runtime_error("update broke");
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) {
    // The name is read at the moment of the call, so a clone reports under its own name, as in
    // "Dialog(Clone).Awake".
    if (g_calls) g_calls->push_back(gameObject().name() + "." + what);
  }
};

// calls is declared before the engine and so outlives it, and the destructor body clears g_calls
// before any member goes. Callbacks made while the engine is torn down are therefore not recorded.
class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture() { g_calls = &calls; }
  ~EngineFixture() override { g_calls = nullptr; }

  // Hands over the calls so far and leaves the vector empty but in place, so g_calls stays valid
  // and the next Take holds only what came later.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }

  std::vector<std::string> calls;
  // With the frame delta equal to the physics step, each StepFrame owes exactly one FixedUpdate,
  // which the expected lists rely on.
  static EngineSettings Settings() {
    EngineSettings s;
    s.stepDelta = 0.02f;
    s.fixedDeltaTime = 0.02f;
    return s;
  }
  Engine engine{Settings()};
  MemoryLogSink log;
};

using Calls = std::vector<std::string>;

TEST_F(EngineFixture, LifeCycleOrderFromCreationToDestruction) {
  auto go = GameObject::Create("a");
  go->AddComponent<Probe>();
  EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));
  engine.StepFrame();
  EXPECT_EQ(Take(), (Calls{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  // The frame spent inactive adds no calls, and coming back gives OnEnable alone: Awake and Start
  // are not repeated.
  go->SetActive(false);
  engine.StepFrame();
  go->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"a.OnDisable", "a.OnEnable"}));
  // The object still gets the next frame's updates, and OnDisable and OnDestroy follow them. The
  // local pointer keeps the memory, so IsAlive can be asked even after destruction.
  Object::Destroy(go);
  EXPECT_TRUE(go->IsAlive()) << "destruction waits for the end of the frame";
  engine.StepFrame();
  EXPECT_EQ(Take(), (Calls{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_FALSE(go->IsAlive());
}

TEST_F(EngineFixture, InactiveObjectIsAwokenWhenFirstActivatedAndDisabledComponentGetsNoUpdate) {
  auto parent = GameObject::Create("p");
  parent->SetActive(false);
  auto child = GameObject::Create("c", parent.get());
  auto probe = child->AddComponent<Probe>();
  EXPECT_TRUE(Take().empty());
  // Disabling before the first activation separates two calls that otherwise come together:
  // turning the parent on gives Awake whatever the enabled flag says, while OnEnable waits for the
  // component to be enabled.
  probe->set_enabled(false);
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"c.Awake"}));
  engine.StepFrame();
  EXPECT_TRUE(Take().empty());
  probe->set_enabled(true);
  engine.StepFrame();
  EXPECT_EQ(Take(), (Calls{"c.OnEnable", "c.Start", "c.FixedUpdate", "c.Update", "c.LateUpdate"}));
}

// Records only its late updates: it leaves the other passes after their defaults ran once.
class LateOnlyProbe : public Cloneable<LateOnlyProbe> {
 public:
  LateOnlyProbe() = default;
  LateOnlyProbe(const LateOnlyProbe& other) = default;

 protected:
  void LateUpdate() override {
    if (g_calls) g_calls->push_back(gameObject().name() + ".LateUpdate");
  }
};

TEST_F(EngineFixture, APassSkipsBehavioursWithoutItsCallbackAndTakesThemBackWhenTheyRunAgain) {
  // Created first, so its LateUpdate comes before the other object's in each frame; being left out
  // of the other passes must not change that order.
  auto lateOnly = GameObject::Create("l");
  lateOnly->AddComponent<LateOnlyProbe>();
  auto full = GameObject::Create("f");
  full->AddComponent<Probe>();
  Take();
  for (int i = 0; i < 3; ++i) engine.StepFrame();
  EXPECT_EQ(Take(), (Calls{"f.Start", "f.FixedUpdate", "f.Update", "l.LateUpdate", "f.LateUpdate", "f.FixedUpdate", "f.Update",
                           "l.LateUpdate", "f.LateUpdate", "f.FixedUpdate", "f.Update", "l.LateUpdate", "f.LateUpdate"}));

  // Stopped during a frame's passes and running again: every pass it uses takes it back.
  lateOnly->SetActive(false);
  full->SetActive(false);
  engine.StepFrame();
  EXPECT_EQ(Take(), (Calls{"f.OnDisable"}));
  lateOnly->SetActive(true);
  full->SetActive(true);
  engine.StepFrame();
  EXPECT_EQ(Take(), (Calls{"f.OnEnable", "f.FixedUpdate", "f.Update", "l.LateUpdate", "f.LateUpdate"}));
  // Off and on again between two frames: no pass loses or doubles it.
  full->SetActive(false);
  full->SetActive(true);
  lateOnly->SetActive(false);
  lateOnly->SetActive(true);
  engine.StepFrame();
  EXPECT_EQ(Take(), (Calls{"f.OnDisable", "f.OnEnable", "f.FixedUpdate", "f.Update", "l.LateUpdate", "f.LateUpdate"}));
}

// The phases of one frame, with a wait and a behaviour at each timing.
TEST_F(EngineFixture, FramePhasesRunInOrder) {
  auto go = GameObject::Create("b");
  go->AddComponent<Probe>();
  engine.StepFrame();
  Take();
  // The lambda captures nothing, so the coroutine needs only the fixture's vector and not the
  // closure, which is gone after this statement. Each wait resumes ahead of the behaviours of its
  // phase, and the loop's return to FixedUpdate falls in the next frame.
  auto waits = [](std::vector<std::string>& out) -> Task<> {
    for (;;) {
      co_await Yield(PlayerLoopTiming::FixedUpdate);
      out.push_back("wait.FixedUpdate");
      co_await Yield(PlayerLoopTiming::Update);
      out.push_back("wait.Update");
      co_await Yield(PlayerLoopTiming::LateUpdate);
      out.push_back("wait.LateUpdate");
      co_await Yield(PlayerLoopTiming::PostLateUpdate);
      out.push_back("wait.PostLateUpdate");
    }
  }(calls);
  Take();
  engine.StepFrame();
  EXPECT_EQ(Take(), (Calls{"wait.FixedUpdate", "b.FixedUpdate", "wait.Update", "b.Update", "wait.LateUpdate",
                           "b.LateUpdate", "wait.PostLateUpdate"}));
}

TEST_F(EngineFixture, PhysicsStepsFollowScaledTime) {
  auto go = GameObject::Create("f");
  go->AddComponent<Probe>();
  engine.RunFrame(0.05f);  // 0.05 s owes two 0.02 s steps, 0.01 s carried
  auto fixed = [&] { return std::count(calls.begin(), calls.end(), std::string("f.FixedUpdate")); };
  EXPECT_EQ(fixed(), 2);
  Take();
  engine.RunFrame(0.01f);  // 0.01 + 0.01 carried makes one more
  EXPECT_EQ(fixed(), 1);
  Take();
  // At scale zero the 0.05 s frame adds no scaled time, so no physics step falls due.
  Time::set_timeScale(0.0f);
  engine.RunFrame(0.05f);
  EXPECT_EQ(fixed(), 0);
}

TEST_F(EngineFixture, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
  auto a = GameObject::Create("a");
  a->AddComponent<Probe>()->throwInUpdate = true;
  auto b = GameObject::Create("b");
  b->AddComponent<Probe>();
  engine.StepFrame();
  const auto calls = Take();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "b.Update"), calls.end());
  const auto exceptions = log.OfType(LogType::Exception);
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_EQ(exceptions[0].condition, "std::runtime_error: update broke");
}

TEST_F(EngineFixture, UnawaitedTaskFailureReachesTheLogStream) {
  []() -> Task<> {
    // Suspending first moves the throw into StepFrame, after Forget has let the task go, so no
    // caller is left to catch it.
    co_await NextFrame();
    throw std::logic_error("forgotten");
  }().Forget();
  engine.StepFrame();
  const auto exceptions = log.OfType(LogType::Exception);
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_EQ(exceptions[0].condition, "std::logic_error: forgotten");
}

TEST_F(EngineFixture, DestroyedOwnerIsSeenAsGoneAndItsTokenCancels) {
  auto go = GameObject::Create("owner");
  auto probe = go->AddComponent<Probe>();
  std::weak_ptr<GameObject> weakGo = go;
  std::weak_ptr<Probe> weakProbe = probe;
  const CancellationToken token = probe->GetCancellationTokenOnDestroy();
  probe.reset();
  go.reset();
  EXPECT_TRUE(IsAlive(weakGo)) << "the scene owns the object";
  // The pointer from lock() lives until the end of the statement: it keeps the object valid during
  // the call and lets go right after, so that expired() can hold below.
  Object::DestroyImmediate(weakGo.lock().get());
  EXPECT_FALSE(IsAlive(weakGo));
  EXPECT_FALSE(IsAlive(weakProbe));
  EXPECT_TRUE(weakGo.expired()) << "nobody else kept it";
  EXPECT_TRUE(token.IsCancellationRequested());
}

TEST_F(EngineFixture, InstantiateCopiesTheTreeAndAwakesAfterTheWholeTreeExists) {
  auto tmpl = GameObject::CreateTemplate("Dialog");
  tmpl->AddComponent<Probe>()->tag = "copied";
  auto live = GameObject::Create("Dialog");
  live->AddComponent<Probe>()->tag = "copied";
  GameObject::Create("Button", live.get())->AddComponent<Probe>();
  Take();
  // Only the root's name gets the "(Clone)" suffix. Calls run parent first, with each object's
  // Awake and OnEnable side by side.
  auto copy = GameObject::Instantiate(*live);
  EXPECT_EQ(copy->name(), "Dialog(Clone)");
  ASSERT_EQ(copy->children().size(), 1u);
  EXPECT_EQ(copy->children()[0]->name(), "Button");
  EXPECT_EQ(copy->GetComponent<Probe>()->tag, "copied");
  EXPECT_EQ(Take(), (Calls{"Dialog(Clone).Awake", "Dialog(Clone).OnEnable", "Button.Awake", "Button.OnEnable"}));
  auto templateChild = GameObject::Create("Label", tmpl.get());
  templateChild->AddComponent<Probe>();
  EXPECT_TRUE(Take().empty()) << "children of a template are inert";
  auto fromTemplate = GameObject::Instantiate(*tmpl);
  ASSERT_EQ(fromTemplate->children().size(), 1u);
  EXPECT_EQ(Take(), (Calls{"Dialog(Clone).Awake", "Dialog(Clone).OnEnable", "Label.Awake", "Label.OnEnable"}));
  EXPECT_EQ(fromTemplate->name(), "Dialog(Clone)");
  EXPECT_TRUE(fromTemplate->activeInHierarchy());
  EXPECT_FALSE(tmpl->activeInHierarchy()) << "templates get no life-cycle calls";
}

TEST_F(EngineFixture, ObjectsKeptAcrossSceneLoadsSurviveASingleLoad) {
  // The builder runs as part of the load, and what it creates without a parent becomes a root of
  // the scene being loaded.
  engine.scenes().RegisterScene("Title", [](Scene&) { GameObject::Create("title-root"); });
  auto kept = GameObject::Create("kept");
  auto lost = GameObject::Create("lost");
  Object::DontDestroyOnLoad(kept.get());
  engine.scenes().LoadScene("Title");
  EXPECT_TRUE(kept->IsAlive());
  EXPECT_FALSE(lost->IsAlive());
  Scene& title = engine.scenes().GetActiveScene();
  EXPECT_EQ(title.name(), "Title");
  ASSERT_EQ(title.GetRootGameObjects().size(), 1u);
  EXPECT_EQ(title.GetRootGameObjects()[0]->name(), "title-root");
  engine.scenes().RegisterScene("Overlay", [](Scene&) { GameObject::Create("overlay-root"); });
  // An additive load leaves the active scene as it was. UnloadScene returns whether it unloaded
  // something, so a second call for the same name gives false.
  engine.scenes().LoadScene("Overlay", LoadSceneMode::Additive);
  EXPECT_EQ(engine.scenes().GetActiveScene().name(), "Title");
  EXPECT_TRUE(engine.scenes().UnloadScene("Overlay"));
  EXPECT_FALSE(engine.scenes().UnloadScene("Overlay"));
}

TEST_F(EngineFixture, SetParentKeepsWorldPositionWhenAsked) {
  auto a = GameObject::Create("a");
  a->transform().set_localPosition({10, 0, 0});
  auto b = GameObject::Create("b");
  b->transform().set_localPosition({3, 4, 0});
  // World x stays 3 under a parent at 10, so local x becomes 3 - 10 = -7. With the flag false, c
  // below keeps local x 1 and lands at 10 + 1 = 11.
  b->SetParent(a.get(), true);
  EXPECT_FLOAT_EQ(b->transform().localPosition().x, -7.0f);
  EXPECT_FLOAT_EQ(b->transform().position().x, 3.0f);
  auto c = GameObject::Create("c");
  c->transform().set_localPosition({1, 0, 0});
  c->SetParent(a.get(), false);
  EXPECT_FLOAT_EQ(c->transform().position().x, 11.0f);
  EXPECT_EQ(c->transform().GetSiblingIndex(), 1);
  c->transform().SetAsFirstSibling();
  EXPECT_EQ(a->children()[0].get(), c.get());
}

TEST_F(EngineFixture, SortingLayersAndLayersByName) {
  const int ui = SortingLayer::Add("UI");
  auto go = GameObject::Create("s");
  auto r = go->AddComponent<SpriteRenderer>();
  r->set_sortingLayerName("UI");
  EXPECT_EQ(r->sortingLayerID(), ui);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
}

TEST(EngineShutdown, DestroysObjectsAndEndsWaits) {
  std::vector<std::string> calls;
  g_calls = &calls;
  bool waitEnded = false;
  {
    // No frame is stepped in this block, so the expected calls hold no Start. Leaving the block
    // destroys the engine while calls and waitEnded still exist, as both are written to during
    // that teardown.
    Engine engine;
    GameObject::Create("x")->AddComponent<Probe>();
    [](bool& flag) -> Task<> {
      try {
        co_await Delay(100.0);
      } catch (const OperationCanceledException&) {
        flag = true;
      }
    }(waitEnded).Forget();
  }
  g_calls = nullptr;
  EXPECT_EQ(calls, (Calls{"x.Awake", "x.OnEnable", "x.OnDisable", "x.OnDestroy"}));
  EXPECT_TRUE(waitEnded);
}

}  // namespace
}  // namespace plat
