/*
 * Exercises the dependency container through factories whose products write to a shared log, so
 * that the order of calls and disposals can be compared as plain lists. A builder collects
 * registrations, Build turns them into a container, and resolving runs a factory, which may
 * resolve its own dependencies through the resolver it is handed. Later tests let engine frames
 * drive entry points, and tie containers to scope components on scene objects. The logged types
 * keep a reference to the log, so it has to outlive everything a container made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/Awaitables.h"
#include "platform/di/Container.h"
#include "platform/di/LifetimeScope.h"
#include "platform/engine/Engine.h"

namespace plat::di {
namespace {

using Log = std::vector<std::string>;

// The interface through which dependents see a greeter. Being polymorphic, it also lets a test
// cast back to the concrete type and compare identities.
class IGreeter {
 public:
  virtual ~IGreeter() = default;
  virtual std::string Greet() = 0;
};

class Greeter : public IGreeter, public IDisposable {
 public:
  Greeter(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
  std::string Greet() override { return "hello from " + name_; }
  // The entry comes from Dispose and not from a destructor, so the log shows when the container
  // ended an object, even if a test still shares ownership of it.
  void Dispose() override { log_.push_back("dispose " + name_); }

 private:
  Log& log_;
  std::string name_;
};

// A dependent whose factory has to resolve an IGreeter first. It shares ownership of the greeter,
// so the pointer stays valid whatever the container does with its own.
class Needs : public IDisposable {
 public:
  Needs(Log& log, std::shared_ptr<IGreeter> g) : log_(log), greeter(std::move(g)) {}
  void Dispose() override { log_.push_back("dispose needs"); }
  Log& log_;
  std::shared_ptr<IGreeter> greeter;
};

TEST(Container, ResolvesByInterfaceAndFallsBackToTheParent) {
  Log log;
  ContainerBuilder rootBuilder;
  // One registration under two types: Needs asks for the interface, while the identity check
  // further down asks for the concrete class.
  rootBuilder.Register<Greeter>([&](IObjectResolver&) { return std::make_shared<Greeter>(log, "root"); })
      .As<IGreeter>()
      .AsSelf();
  auto root = rootBuilder.Build();

  ContainerBuilder childBuilder;
  childBuilder.Register<Needs>([&](IObjectResolver& r) { return std::make_shared<Needs>(log, r.Resolve<IGreeter>()); });
  auto child = childBuilder.Build(root);

  auto needs = child->Resolve<Needs>();
  EXPECT_EQ(needs->greeter->Greet(), "hello from root");
  EXPECT_EQ(child->Resolve<Needs>(), needs) << "singletons are made once";
  // Compares addresses: the child got its greeter by falling back to the root, so both paths must
  // end at the root's single instance and not at a copy made for the child.
  EXPECT_EQ(root->Resolve<Greeter>().get(), dynamic_cast<Greeter*>(needs->greeter.get()));
  EXPECT_EQ(root->TryResolve<Needs>(), nullptr) << "a parent does not see its child's registrations";
}

TEST(Container, UnresolvableTypesAreNamedInTheError) {
  ContainerBuilder b;
  b.Register<Needs>([](IObjectResolver& r) {
    // Static because the lambda captures nothing and a Needs would keep the reference after the
    // factory returned. Here none is made: resolving the IGreeter argument throws first.
    static Log log;
    return std::make_shared<Needs>(log, r.Resolve<IGreeter>());
  });
  auto c = b.Build();
  try {
    (void)c->Resolve<Needs>();
    FAIL() << "expected a ResolveException";
  } catch (const ResolveException& e) {
    // The expected text is the demangled type name as GCC and Clang spell an anonymous namespace.
    EXPECT_NE(std::string(e.what()).find("plat::di::(anonymous namespace)::IGreeter"), std::string::npos) << e.what();
  }
  ContainerBuilder twice;
  // The return type is written out because a lambda that only returns nullptr would otherwise
  // deduce std::nullptr_t.
  twice.Register<Greeter>([](IObjectResolver&) -> std::shared_ptr<Greeter> { return nullptr; });
  twice.Register<Greeter>([](IObjectResolver&) -> std::shared_ptr<Greeter> { return nullptr; });
  auto ambiguous = twice.Build();
  try {
    (void)ambiguous->Resolve<Greeter>();
    FAIL() << "expected a ResolveException";
  } catch (const ResolveException& e) {
    EXPECT_NE(std::string(e.what()).find("2 registrations"), std::string::npos) << e.what();
  }
}

TEST(Container, ResolveAllGivesEveryRegistrationOfATypeInRegistrationOrder) {
  Log log;
  ContainerBuilder rootBuilder;
  rootBuilder.Register<Greeter>([&](IObjectResolver&) { return std::make_shared<Greeter>(log, "root"); })
      .As<IGreeter>();
  auto root = rootBuilder.Build();
  ContainerBuilder b;
  // The name "a" appears twice on purpose, to show that equal registrations are not merged. The
  // loop variable is captured by value because the factories run after the loop has ended.
  for (const char* name : {"c", "a", "b", "a"}) {
    b.Register<Greeter>([&log, name](IObjectResolver&) { return std::make_shared<Greeter>(log, name); })
        .As<IGreeter>();
  }
  auto c = b.Build(root);
  std::vector<std::string> greetings;
  for (const auto& g : c->ResolveAll<IGreeter>()) greetings.push_back(g->Greet());
  EXPECT_EQ(greetings, (std::vector<std::string>{"hello from c", "hello from a", "hello from b", "hello from a"}))
      << "registered twice, resolved twice: each registration is its own singleton";
  // Vectors of shared pointers compare by address, so equality means that the second call returned
  // the same four objects.
  EXPECT_EQ(c->ResolveAll<IGreeter>(), c->ResolveAll<IGreeter>());
  EXPECT_THROW((void)c->Resolve<IGreeter>(), ResolveException) << "one of several is ambiguous";
  // The root still answers with its own greeter alone, and that one was absent from the child's
  // four: answers of a child and its parent are not joined.
  ASSERT_EQ(root->ResolveAll<IGreeter>().size(), 1u);
  EXPECT_TRUE(c->ResolveAll<Needs>().empty());

  ContainerBuilder empty;
  auto child = empty.Build(root);
  ASSERT_EQ(child->ResolveAll<IGreeter>().size(), 1u) << "the nearest scope that has any answers";
  EXPECT_EQ(child->ResolveAll<IGreeter>().front()->Greet(), "hello from root");
  c->Dispose();
  // Creation followed registration (c, a, b, a), so disposal reads a, b, a, c. The root's greeter
  // is missing because only the child was disposed.
  EXPECT_EQ(log, (Log{"dispose a", "dispose b", "dispose a", "dispose c"})) << "newest first";
}

TEST(Container, VerificationResolvesEveryRegistrationAtBuildAndNamesWhatIsMissing) {
  Log log;
  int made = 0;
  ContainerBuilder lazy;
  lazy.Register<Needs>([&](IObjectResolver& r) {
    ++made;
    return std::make_shared<Needs>(log, r.Resolve<IGreeter>());
  });
  auto unverified = lazy.Build();
  EXPECT_EQ(made, 0) << "without verification nothing is made before it is asked for";

  ContainerBuilder verified;
  verified.VerifyOnBuild();
  // Registered under its own type only, so it can be made but does not answer to IGreeter. That is
  // what makes the next registration fail.
  verified.Register<Greeter>([&](IObjectResolver&) { return std::make_shared<Greeter>(log, "first"); });
  verified.Register<Needs>([&](IObjectResolver& r) {
    ++made;
    return std::make_shared<Needs>(log, r.Resolve<IGreeter>());
  });
  try {
    (void)verified.Build();
    FAIL() << "expected a ResolveException";
  } catch (const ResolveException& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("cannot make plat::di::(anonymous namespace)::Needs"), std::string::npos) << what;
    EXPECT_NE(what.find("IGreeter"), std::string::npos) << what;
  }
  // The counter goes up before the dependency is resolved, so the failed attempt counts as one.
  EXPECT_EQ(made, 1);
  EXPECT_EQ(log, (Log{"dispose first"})) << "what the failed build made is disposed";

  log.clear();
  ContainerBuilder complete;
  complete.VerifyOnBuild();
  complete.Register<Greeter>([&](IObjectResolver&) { return std::make_shared<Greeter>(log, "g"); }).As<IGreeter>();
  complete.Register<Needs>([&](IObjectResolver& r) { return std::make_shared<Needs>(log, r.Resolve<IGreeter>()); });
  auto built = complete.Build();
  built->Dispose();
  EXPECT_EQ(log, (Log{"dispose needs", "dispose g"})) << "made in registration order, disposed newest first";
}

// Counts before it throws, so the counter shows attempts and not successes.
class FailingTick : public ITickable {
 public:
  explicit FailingTick(int& ticks) : ticks_(ticks) {}
  void Tick() override {
    ++ticks_;
    throw std::runtime_error("tick failed");
  }

 private:
  int& ticks_;
};

TEST(ContainerEntryPoints, AFailingTickIsReportedAndTicksAgainNextFrame) {
  Engine engine;
  std::vector<std::string> logged;
  Application::AddLogMessageListener([&](const LogMessage& m) { logged.push_back(m.condition); });
  int ticks = 0;
  ContainerBuilder b;
  b.RegisterEntryPoint<FailingTick>([&](IObjectResolver&) { return std::make_shared<FailingTick>(ticks); });
  auto c = b.Build();
  engine.StepFrames(3);
  EXPECT_EQ(ticks, 3);
  // Counts only the messages that contain the exception's text, so other log output cannot disturb
  // the result: three frames, three reports.
  EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                          [](const std::string& m) { return m.find("tick failed") != std::string::npos; }),
            3);
  c->Dispose();
}

struct Cycle {
  std::shared_ptr<Cycle> self;
};

TEST(Container, CircularDependencyIsAnError) {
  ContainerBuilder b;
  // The factory needs a finished Cycle to make the first one. The container has to notice that the
  // type is already being made, or the calls would recurse without end.
  b.Register<Cycle>([](IObjectResolver& r) { return std::make_shared<Cycle>(Cycle{r.Resolve<Cycle>()}); });
  auto c = b.Build();
  EXPECT_THROW((void)c->Resolve<Cycle>(), ResolveException);
}

TEST(Container, DisposesWhatItMadeNewestFirstButNotInstances) {
  Log log;
  {
    ContainerBuilder b;
    auto instance = std::make_shared<Greeter>(log, "instance");
    b.RegisterInstance(instance);
    // With As and no AsSelf this greeter answers to the interface only. Resolving Greeter below
    // therefore finds just the instance; two candidates would be ambiguous and throw.
    b.Register<Greeter>([&](IObjectResolver&) { return std::make_shared<Greeter>(log, "made"); }).As<IGreeter>();
    b.Register<Needs>([&](IObjectResolver& r) { return std::make_shared<Needs>(log, r.Resolve<IGreeter>()); });
    auto c = b.Build();
    (void)c->Resolve<Greeter>();
    (void)c->Resolve<Needs>();  // made after the greeter it needs
    c->Dispose();
    EXPECT_TRUE(c->IsDisposed());
  }
  // Checked after the block has destroyed the container too: its end adds no second round of
  // disposals after the explicit one, and the registered instance never appears.
  EXPECT_EQ(log, (Log{"dispose needs", "dispose made"}));
}

// Entry points and their phases, driven by the engine's frames.
class Phases : public IAsyncStartable, public ITickable, public IFixedTickable, public ILateTickable,
               public IPostLateTickable {
 public:
  explicit Phases(Log& log) : log_(log) {}
  // Logs on both sides of a one-frame wait, so a test can see in which frame, and where among the
  // other phases, the coroutine resumes.
  Task<> StartAsync(CancellationToken token) override {
    log_.push_back("start");
    co_await NextFrame(token);
    log_.push_back("start resumed");
  }
  void Tick() override { log_.push_back("tick"); }
  void FixedTick() override { log_.push_back("fixed"); }
  void LateTick() override { log_.push_back("late"); }
  void PostLateTick() override { log_.push_back("post"); }

 private:
  Log& log_;
};

TEST(ContainerEntryPoints, BuildCallbacksRunFirstThenPhasesEachFrame) {
  Engine engine;
  Log log;
  ContainerBuilder b;
  b.RegisterEntryPoint<Phases>([&](IObjectResolver&) { return std::make_shared<Phases>(log); });
  b.RegisterBuildCallback([&](IObjectResolver&) { log.push_back("callback"); });
  auto c = b.Build();
  // Build runs the callback at once but starts no entry point; "start" appears only with the first
  // frame.
  EXPECT_EQ(log, (Log{"callback"}));
  log.clear();
  engine.RunFrame(0.02f);
  EXPECT_EQ(log, (Log{"fixed", "start", "tick", "late", "post"}));
  log.clear();
  engine.RunFrame(0.02f);
  // Ticks were queued at build, the resumed wait afterwards: queue order decides.
  EXPECT_EQ(log, (Log{"fixed", "tick", "start resumed", "late", "post"}));
  log.clear();
  c->Dispose();
  engine.RunFrame(0.02f);
  EXPECT_TRUE(log.empty()) << "a disposed container's entry points stop";
}

TEST(ContainerEntryPoints, StartTokenIsCancelledByDisposal) {
  Engine engine;
  struct Waiter : IAsyncStartable {
    bool canceled = false;
    Task<> StartAsync(CancellationToken token) override {
      try {
        // A wait far longer than the few frames stepped here, so only cancellation can end it
        // within the test.
        co_await Delay(100.0, token);
      } catch (const OperationCanceledException&) {
        canceled = true;
      }
    }
  };
  // The test keeps its own reference so that the flag can still be read after the container has
  // been disposed.
  auto waiter = std::make_shared<Waiter>();
  ContainerBuilder b;
  b.RegisterEntryPoint<Waiter>([&](IObjectResolver&) { return waiter; });
  auto c = b.Build();
  engine.StepFrames(2);
  c->Dispose();
  engine.StepFrame();
  EXPECT_TRUE(waiter->canceled);
}

class AppScope : public LifetimeScope {
 public:
  Log* log = nullptr;

 protected:
  void Configure(ContainerBuilder& b) override {
    b.Register<Greeter>([this](IObjectResolver&) { return std::make_shared<Greeter>(*log, "app"); }).As<IGreeter>();
  }
};

TEST(LifetimeScopes, ChildScopeResolvesFromItsParentAndIsDisposedWithItsObject) {
  Engine engine;
  Log log;
  auto go = GameObject::Create("app");
  // Kept inactive while the component is added and given its log, so the pointer is in place
  // before activation brings the scope up.
  go->SetActive(false);
  auto app = go->AddComponent<AppScope>();
  app->log = &log;
  go->SetActive(true);
  ASSERT_TRUE(app->container());

  auto page = LifetimeScope::Create("page", app, [&](ContainerBuilder& b) {
    b.Register<Needs>([&](IObjectResolver& r) { return std::make_shared<Needs>(log, r.Resolve<IGreeter>()); });
  });
  EXPECT_EQ(page->container()->Resolve<Needs>()->greeter->Greet(), "hello from app");
  Object::DestroyImmediate(&page->gameObject());
  // Only the page's own object has ended. The greeter it used belongs to the app scope and goes
  // with that scope's object below.
  EXPECT_EQ(log, (Log{"dispose needs"}));
  Object::DestroyImmediate(go.get());
  EXPECT_EQ(log, (Log{"dispose needs", "dispose app"}));
}

}  // namespace
}  // namespace plat::di
