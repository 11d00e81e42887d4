// A lifetime scope built over a container that no scope component owns: it resolves
// through that container, injects scene objects from it, keeps its own instances apart,
// and refuses to build over a container that has ended.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/di/Container.h"
#include "platform/di/LifetimeScope.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace plat::di {
namespace {

using Log = std::vector<std::string>;

struct Weather : IDisposable {
  // In the initialiser, the name inside the parentheses is the parameter, which hides the member,
  // so the argument is moved into the field. Forecast does the same with its pointer.
  Weather(Log& log, std::string name) : log_(log), name(std::move(name)) {}
  void Dispose() override { log_.push_back("dispose " + name); }
  Log& log_;
  std::string name;
};

struct Forecast : IDisposable {
  Forecast(Log& log, std::shared_ptr<Weather> weather) : log_(log), weather(std::move(weather)) {}
  void Dispose() override { log_.push_back("dispose forecast"); }
  Log& log_;
  std::shared_ptr<Weather> weather;
};

// A scene component that records what injection gave it; a null pointer means that Inject has not
// run.
class WeatherProbe : public Cloneable<WeatherProbe, Component>, public IInjectable {
 public:
  WeatherProbe() = default;
  // Passes the source to both bases but leaves the weather out, so a copy starts with a null
  // pointer until it is injected itself.
  WeatherProbe(const WeatherProbe& other) : Cloneable(other), IInjectable(other) {}
  void Inject(IObjectResolver& resolver) override { weather = resolver.Resolve<Weather>(); }
  std::shared_ptr<Weather> weather;
};

class ScopeOverContainerTest : public ::testing::Test {
 protected:
  std::shared_ptr<Container> BuildParent(const std::string& name) {
    ContainerBuilder builder;
    // The name is captured by value because the factory runs on the first resolve, after this
    // function and its argument are gone.
    builder.Register<Weather>([this, name](IObjectResolver&) { return std::make_shared<Weather>(log, name); });
    return builder.Build();
  }
  bool HasRoot(const std::string& name) {
    for (const auto& root : engine.scenes().GetActiveScene().GetRootGameObjects())
      if (root->IsAlive() && root->name() == name) return true;
    return false;
  }

  Log log;  // outlives the engine, whose end destroys the scopes still there
  Engine engine;
};

TEST_F(ScopeOverContainerTest, ResolvesAndInjectsFromTheParentAndDisposesOnlyItsOwn) {
  const auto parent = BuildParent("sunny");
  auto scope = LifetimeScope::CreateOver("Animals", parent, [this](ContainerBuilder& builder) {
    builder.Register<Forecast>(
        [this](IObjectResolver& r) { return std::make_shared<Forecast>(log, r.Resolve<Weather>()); });
  });
  ASSERT_TRUE(scope->container());
  EXPECT_EQ(scope->container()->parent(), parent);
  EXPECT_EQ(scope->container()->Resolve<Weather>(), parent->Resolve<Weather>()) << "one instance, the parent's";
  EXPECT_EQ(scope->container()->Resolve<Forecast>()->weather->name, "sunny");
  EXPECT_EQ(parent->TryResolve<Forecast>(), nullptr) << "the scope's registrations stay in the scope";

  auto gull = GameObject::Create("Gull");
  auto chick = GameObject::Create("Chick");
  chick->transform().SetParent(&gull->transform());
  // The probe sits on the child while injection is called on its parent object, so the test also
  // shows that the whole subtree is reached.
  const auto probe = chick->AddComponent<WeatherProbe>();
  scope->container()->InjectGameObject(*gull);
  ASSERT_NE(probe->weather, nullptr);
  EXPECT_EQ(probe->weather, parent->Resolve<Weather>());

  Object::DestroyImmediate(&scope->gameObject());
  EXPECT_EQ(log, (Log{"dispose forecast"})) << "the parent's instances outlive the scope";
  parent->Dispose();
  EXPECT_EQ(log, (Log{"dispose forecast", "dispose sunny"}));
}

TEST_F(ScopeOverContainerTest, AnEndedParentIsRefusedAndLeavesNoObject) {
  struct Case {
    const char* name;
    bool keepParent;  // false: the last owner let go of it
  };
  for (const Case& c : {Case{"disposed", true}, Case{"gone", false}}) {
    SCOPED_TRACE(c.name);
    auto parent = BuildParent("rain");
    // Holding only a weak pointer lets the two cases differ: a disposed parent can still be locked
    // but has ended, while a released one has expired.
    const std::weak_ptr<Container> weak = parent;
    if (c.keepParent) parent->Dispose();
    else parent.reset();
    EXPECT_THROW((void)LifetimeScope::CreateOver("Ended", weak), ResolveException);
    // Creating a scope involves a scene object of that name, so a refused build must not leave it
    // behind among the roots.
    EXPECT_FALSE(HasRoot("Ended"));
  }
}

TEST_F(ScopeOverContainerTest, AParentEndingAfterTheBuildFailsResolutionInsteadOfAnsweringStale) {
  const auto parent = BuildParent("fog");
  auto scope = LifetimeScope::CreateOver("Animals", parent);
  // The scope was built over a live parent, so its own container exists; the error can only show
  // at the next request that has to go up.
  parent->Dispose();
  EXPECT_THROW((void)scope->container()->Resolve<Weather>(), ResolveException);
  auto gull = GameObject::Create("Gull");
  gull->AddComponent<WeatherProbe>();
  // The exception starts in the probe's Inject, where it resolves Weather, and must pass through
  // the walk over the object instead of leaving the field silently null.
  EXPECT_THROW(scope->container()->InjectGameObject(*gull), ResolveException);
}

TEST_F(ScopeOverContainerTest, ABuildRefusedOnceMayBeTriedAgainOverALiveParent) {
  auto scope = LifetimeScope::Create("Late", nullptr);
  scope->DisposeScope();  // built as a root at creation; start again over a container
  auto ended = BuildParent("hail");
  // The local pointer keeps the container allocated, so the refusal below comes from its disposal
  // and not from an expired pointer.
  ended->Dispose();
  scope->set_parentContainer(ended);
  EXPECT_THROW(scope->Build(), ResolveException);
  // A refused build leaves no half-made container, which is what lets the same scope be given
  // another parent and built again.
  EXPECT_EQ(scope->container(), nullptr);
  const auto parent = BuildParent("snow");
  scope->set_parentContainer(parent);
  scope->Build();
  ASSERT_TRUE(scope->container());
  EXPECT_EQ(scope->container()->Resolve<Weather>()->name, "snow");
}

}  // namespace
}  // namespace plat::di
