// The scene-object provider: settings loading, creation by data name under handles,
// lookups by handle and name, removal, lifetime ends, injection and failed loads.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/util/Kiv.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/lifetime/LifeTime.h"
#include "framework/presentation/asset/AddressableController.h"
#include "framework/ui/sceneobject/SceneObjectData.h"
#include "framework/ui/sceneobject/SceneObjectProvider.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/di/Container.h"
#include "platform/di/LifetimeScope.h"
#include "platform/engine/GameObject.h"
#include "tests/framework/presentation/PresentationTestSupport.h"
#include "tests/support/FrameworkScope.h"

namespace kiv::test {
namespace {

/// Something the injection scope provides.
struct ProviderSky {
  // The default value lets a test recognise that the instance resolved from the scope has arrived.
  std::string name = "blue";
};

// The scene object used throughout. Its copy constructor passes on just the base classes, so a
// clone starts with a null sky and a dispose count of 0 whatever its template held. A sky that is
// set therefore proves injection into the clone itself.
class Seagull : public plat::Cloneable<Seagull, SceneObjectData>, public plat::di::IInjectable {
 public:
  Seagull() = default;
  Seagull(const Seagull& other) : Cloneable(other), plat::di::IInjectable(other) {}
  void Inject(plat::di::IObjectResolver& resolver) override { sky = resolver.TryResolve<ProviderSky>(); }
  std::shared_ptr<ProviderSky> sky;
  int disposed = 0;
  void Dispose() override {
    // Counted before the base class runs, so that a test can tell one disposal from two.
    ++disposed;
    SceneObjectData::Dispose();
  }
};

using Provider = SceneObjectProvider<Seagull>;

constexpr std::int64_t kSeagull = Kiv::H("Seagull");
constexpr std::int64_t kCrab = Kiv::H("Crab");
// No settings entry uses this name, which makes it the name for lookups and creations that must
// find nothing.
constexpr std::int64_t kWhale = Kiv::H("Whale");

// Puts the provider on a host object with two settings assets and small prefabs. The provider is
// not started in SetUp, so a test can change the settings list or drive the initialisation itself
// before calling Start.
class SceneObjectProviderTest : public kiv::testing::AssetRootFixture {
 protected:
  void SetUp() override {
    AddressableController::Clear();
    plat::ComponentRegistry::Register<Seagull>("Seagull");
    for (const char* name : {"SeagullA", "SeagullB", "Crab"}) {
      // The templates are inactive, so an active instance shows that the provider switched it on.
      Put(std::string("Animals/") + name + ".prefab",
          nlohmann::json{{"name", name}, {"active", false}, {"components", {{{"$type", "Seagull"}}}}});
    }
    Put("Animals/Rock.prefab", nlohmann::json{{"name", "Rock"}});
    // Seagull is listed twice here and once more in the second asset, each time as a duplicate
    // name. The order matters: the first entry, SeagullA, is the one expected to be used.
    Put("Settings/First.json",
        nlohmann::json{{"sceneObjectDataList",
                        {{{"name", "Crab"}, {"templateRef", "Animals/Crab.prefab"}},
                         {{"name", "Seagull"}, {"templateRef", "Animals/SeagullA.prefab"}},
                         {{"name", "Seagull"}, {"templateRef", "Animals/SeagullB.prefab"}}}}});
    // Two entries are made to fail: Rock loads but has no Seagull component, and no prefab is
    // stored for Ghost's address.
    Put("Settings/Second.json",
        nlohmann::json{{"sceneObjectDataList",
                        {{{"name", "Seagull"}, {"templateRef", "Animals/SeagullB.prefab"}},
                         {{"name", "Rock"}, {"templateRef", "Animals/Rock.prefab"}},
                         {{"name", "Ghost"}, {"templateRef", "Animals/Missing.prefab"}}}}});
    provider = host->AddComponent<Provider>();
    provider->sceneObjectSettingsList = {plat::AssetReference("Settings/First.json"),
                                         plat::AssetReference("Settings/Second.json")};
  }
  void TearDown() override {
    // Tests that never call Start have no container to dispose the provider, so it is done here.
    // The cache is cleared last, after the provider has had the chance to give back its handles.
    if (!framework.container()) provider->Dispose();  // a started scope disposes it
    framework.Dispose();
    AddressableController::Clear();
    plat::ComponentRegistry::Unregister("Seagull");
  }

  void Start() {
    framework.AddService(provider);
    framework.Start(engine);
  }
  // Runs one creation to its end. Each call gets a new LifeTimeHandle, so objects do not share one
  // even when their lifetime is the same. A null parent means the provider's own transform.
  Handle Create(std::int64_t name, std::int64_t lifeTime = LifeTime::Page, plat::Transform* parent = nullptr) {
    auto task = provider->CreateSceneObjectAsync(name, parent, std::make_shared<LifeTimeHandle>(lifeTime), {});
    return engine.RunUntilComplete(task);
  }
  // Returns the object with its handle and creates one if no live object of that name exists.
  Provider::Result GetOrCreate(std::int64_t name) {
    auto task = provider->GetSceneObjectAsync(name, nullptr, std::make_shared<LifeTimeHandle>(LifeTime::Page), {});
    return engine.RunUntilComplete(task);
  }
  // Counts the valid cache records whose debug name contains the address, so 0 means that nothing
  // holds the asset any more. It matches a substring, so an address must not be part of another
  // one.
  [[nodiscard]] std::size_t RecordsOf(const std::string& address) const {
    const auto& cache = AddressableController::HandleAssetCache();
    return static_cast<std::size_t>(std::count_if(cache.begin(), cache.end(), [&](const auto& h) {
      return h.IsValid() && h.DebugName().find(address) != std::string::npos;
    }));
  }
  // Lists the handles in the order of the provider's map. Entries whose object has been destroyed
  // are included for as long as they are registered.
  [[nodiscard]] std::vector<Handle> Registered() const {
    std::vector<Handle> handles;
    for (const auto& [handle, data] : provider->CreatedSceneObjectDataMap()) handles.push_back(handle);
    return handles;
  }

  std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>();
  std::shared_ptr<plat::GameObject> host = plat::GameObject::Create("Animals");
  std::shared_ptr<Provider> provider;
  test_support::FrameworkScope framework;
};

TEST_F(SceneObjectProviderTest, CreationsCountFromOneUnderTheProviderAndActive) {
  Start();
  const Handle first = Create(kSeagull);
  EXPECT_EQ(first.Value, 1);
  const auto [seagull, handle] = provider->GetSceneObject(first);
  ASSERT_NE(seagull, nullptr);
  EXPECT_EQ(handle, first);
  // The first entry of the first asset wins: SeagullA, not SeagullB.
  EXPECT_EQ(seagull->InstanceName(), "SeagullA");
  EXPECT_EQ(seagull->gameObject().transform().parent(), &host->transform());
  EXPECT_TRUE(seagull->gameObject().activeSelf());
  EXPECT_FALSE(seagull->GetHandle().IsValid());  // the provider keeps handles to itself

  const auto parent = plat::GameObject::Create("Beach");
  // An explicit parent replaces the provider's transform, while the handle numbering carries on
  // across parents.
  const Handle second = Create(kSeagull, LifeTime::Page, &parent->transform());
  EXPECT_EQ(second.Value, 2);
  EXPECT_EQ(provider->GetSceneObject(second).first->gameObject().transform().parent(), &parent->transform());
  // The template was loaded once and is kept.
  EXPECT_EQ(RecordsOf("Animals/SeagullA.prefab"), 1u);
}

// The handles are a = 1, crab = 2 and b = 3. A lookup by name gives the earliest match, and
// GetSceneObjectAll keeps the order of creation. The whale creation uses up no number, so the next
// crab gets 4.
TEST_F(SceneObjectProviderTest, LookupsByHandleAndByName) {
  Start();
  const Handle a = Create(kSeagull);
  const Handle crab = Create(kCrab);
  const Handle b = Create(kSeagull);
  struct Case {
    const char* name;
    Provider::Result result;
    bool found;
    Handle handle;
  };
  // The lookups run while the table is being built, so all of them see the same three objects.
  const std::vector<Case> cases = {
      {"by handle", provider->GetSceneObject(crab), true, crab},
      {"by never given handle", provider->GetSceneObject(Handle{42}), false, Handle{0}},
      {"by name, first of several", provider->GetSceneObject(kSeagull), true, a},
      {"by name without objects", provider->GetSceneObject(kWhale), false, Handle{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.result.first != nullptr, c.found);
    EXPECT_EQ(c.result.second, c.handle);
  }
  const auto all = provider->GetSceneObjectAll(kSeagull);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].second, a);
  EXPECT_EQ(all[1].second, b);
  EXPECT_TRUE(provider->GetSceneObjectAll(kWhale).empty());
  EXPECT_EQ(Create(kWhale), Handle{});  // no entry: nothing created, no handle used
  EXPECT_EQ(Create(kCrab).Value, 4);
}

TEST_F(SceneObjectProviderTest, GetSceneObjectAsyncReusesALiveObjectAndReplacesAGoneOne) {
  Start();
  const auto first = GetOrCreate(kSeagull);
  const auto again = GetOrCreate(kSeagull);
  EXPECT_EQ(first.first, again.first);
  EXPECT_EQ(first.second, again.second);
  EXPECT_EQ(provider->CreatedSceneObjectDataMap().size(), 1u);

  // Destroys the object behind the provider's back, leaving its entry registered. The next request
  // must notice this and create a new one under handle 2. The test still holds the old component,
  // so the new one cannot have the same address and the pointer comparison is reliable.
  plat::Object::DestroyImmediate(&first.first->gameObject());
  const auto replaced = GetOrCreate(kSeagull);
  ASSERT_NE(replaced.first, nullptr);
  EXPECT_NE(replaced.first, first.first);
  EXPECT_EQ(replaced.second.Value, 2);

  const auto none = GetOrCreate(kWhale);
  EXPECT_EQ(none.first, nullptr);
  EXPECT_EQ(none.second, Handle{0});
}

TEST_F(SceneObjectProviderTest, RemoveByHandleAndByName) {
  Start();
  const Handle s1 = Create(kSeagull);
  const Handle s2 = Create(kSeagull);
  const Handle crab = Create(kCrab);
  const Handle s3 = Create(kSeagull);
  std::vector<std::weak_ptr<plat::Object>> gulls;
  // Weak pointers are kept so that the test itself does not hold the objects while it checks that
  // they are gone.
  for (const Handle h : {s1, s2, s3}) gulls.push_back(provider->GetSceneObject(h).first->gameObject().WeakSelf());

  provider->Remove(Handle{99});  // unregistered: nothing
  provider->Remove(kWhale);      // no object of that name: nothing
  EXPECT_EQ(Registered().size(), 4u);

  // The crab was created between the gulls, so this covers removing several entries from around
  // one that must stay.
  provider->Remove(kSeagull);
  engine.StepFrame();
  EXPECT_EQ(Registered(), std::vector<Handle>{crab});
  for (const auto& gull : gulls) EXPECT_FALSE(plat::IsAlive(gull));

  provider->Remove(crab);
  // No frame is run after this removal, so the entry has to leave the map during the call.
  EXPECT_TRUE(Registered().empty());
  EXPECT_EQ(Create(kCrab).Value, 5);  // handles are not reused
}

// Three objects cover the cases: a live page object, a live one of another lifetime, and a page
// object destroyed before the event. Just the first may be disposed and unregistered.
TEST_F(SceneObjectProviderTest, ALifetimeEndDestroysOnlyLiveObjectsOfThatLifetime) {
  Start();
  const Handle page = Create(kSeagull, LifeTime::Page);
  const Handle inGame = Create(kSeagull, LifeTime::InGame);
  const Handle gonePage = Create(kCrab, LifeTime::Page);
  // Holding the component lets its dispose count be read after the object has been destroyed.
  const auto pageGull = provider->GetSceneObject(page).first;
  plat::Object::DestroyImmediate(&provider->GetSceneObject(gonePage).first->gameObject());

  KivEvent::OnLifeTimePageEnd("Home");
  engine.StepFrame();
  EXPECT_EQ(pageGull->disposed, 1);
  EXPECT_FALSE(pageGull->IsAlive());
  // The object already gone stays registered; the other lifetime is untouched.
  EXPECT_EQ(Registered(), (std::vector<Handle>{inGame, gonePage}));
  EXPECT_TRUE(provider->GetSceneObject(inGame).first->IsAlive());
}

// Injection is optional. Without a scope the object is still created and its sky stays null; once
// a scope is set, the next object receives the registered instance.
TEST_F(SceneObjectProviderTest, CreatedObjectsAreInjectedFromTheScope) {
  Start();
  auto scope = plat::di::LifetimeScope::Create("Scope", nullptr, [](plat::di::ContainerBuilder& builder) {
    builder.RegisterInstance(std::make_shared<ProviderSky>());
  });
  const auto before = provider->GetSceneObject(Create(kSeagull)).first;
  EXPECT_EQ(before->sky, nullptr);  // no scope yet: created without injection
  provider->SetInjectionLifeTimeScope(scope);
  const auto after = provider->GetSceneObject(Create(kSeagull)).first;
  ASSERT_NE(after->sky, nullptr);
  EXPECT_EQ(after->sky->name, "blue");
}

// Covers a template that cannot be loaded and one that loads but lacks the component. Both must
// throw and leave no registered entry, and the missing address must leave no cache record.
TEST_F(SceneObjectProviderTest, FailedLoadsUseNoHandleAndLeaveNothingBehind) {
  Start();
  struct Case {
    const char* name;
    std::int64_t dataName;
    std::string address;
  };
  const std::vector<Case> cases = {
      {"missing template", Kiv::H("Ghost"), "Animals/Missing.prefab"},
      {"template without the component", Kiv::H("Rock"), "Animals/Rock.prefab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto task = provider->CreateSceneObjectAsync(c.dataName, nullptr, std::make_shared<LifeTimeHandle>(LifeTime::Page), {});
    EXPECT_ANY_THROW(engine.RunUntilComplete(task));
    engine.StepFrame();
    EXPECT_TRUE(Registered().empty());
  }
  EXPECT_EQ(RecordsOf("Animals/Missing.prefab"), 0u);
  // In the Rock case a copy may have been made before the component was found to be absent. It
  // must not remain under the host, which is the default parent.
  for (int i = 0; i < host->transform().childCount(); ++i) {
    EXPECT_NE(host->transform().GetChild(i).gameObject().name(), "Rock");
  }
}

TEST_F(SceneObjectProviderTest, AFailedSettingsLoadFailsTheStartAndALaterStartGoesOn) {
  // The missing asset is placed in the middle, so there is one asset loaded before the failure and
  // one that was not reached.
  provider->sceneObjectSettingsList = {plat::AssetReference("Settings/First.json"),
                                       plat::AssetReference("Settings/Missing.json"),
                                       plat::AssetReference("Settings/Second.json")};
  // The failing first phase by hand: the provider is started again afterwards.
  auto failed = provider->InitializeServiceAsync({});
  EXPECT_ANY_THROW(engine.RunUntilComplete(failed));
  EXPECT_EQ(provider->SceneObjectSettings().size(), 1u);  // what loaded before stays
  // The settings kept from First.json are enough to create objects although initialisation as a
  // whole failed.
  EXPECT_EQ(Create(kSeagull).Value, 1);

  // Supplies the asset that was absent, with an empty list, so that the second start can get past
  // it.
  Put("Settings/Missing.json", nlohmann::json{{"sceneObjectDataList", nlohmann::json::array()}});
  Start();
  // Three, not four: First.json is not added again. Index 2 is Second.json with its three entries,
  // so the settings keep the order of the reference list.
  EXPECT_EQ(provider->SceneObjectSettings().size(), 3u);
  EXPECT_EQ(provider->SceneObjectSettings()[2]->sceneObjectDataList.size(), 3u);
}

// Creating objects from two templates means the provider holds templates as well as settings.
// After Dispose no record may be left for any of the four addresses.
TEST_F(SceneObjectProviderTest, DisposalGivesBackEveryHeldAsset) {
  Start();
  (void)Create(kSeagull);
  (void)Create(kCrab);
  EXPECT_EQ(RecordsOf("Settings/First.json") + RecordsOf("Settings/Second.json"), 2u);
  provider->Dispose();
  EXPECT_TRUE(provider->IsDisposed());
  for (const char* address : {"Settings/First.json", "Settings/Second.json", "Animals/SeagullA.prefab", "Animals/Crab.prefab"}) {
    EXPECT_EQ(RecordsOf(address), 0u) << address;
  }
}

}  // namespace
}  // namespace kiv::test
