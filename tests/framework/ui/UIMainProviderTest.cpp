// Page main UIs: handles, lookups by type, caching and lifetime ends, deletion with and
// without keeping the template, the framework-event hooks and the facade's lookup.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/util/KivException.h"
#include "framework/core/lifetime/LifeTime.h"
#include "framework/ui/facade/KivUI.h"
#include "framework/ui/main/UIMainBase.h"
#include "framework/ui/main/UIMainProvider.h"
#include "framework/ui/main/UIMainViewModelBase.h"
#include "platform/assets/ComponentRegistry.h"
#include "tests/framework/ui/UIProviderTestSupport.h"

namespace kiv::test {
namespace {

// Appends a line for each hook call, so a test can compare both the order and the arguments.
// std::to_string writes six decimals, which turns 2.5 seconds into "foreground:2.500000".
class HomeUI : public plat::Cloneable<HomeUI, UIMainBase> {
 public:
  HomeUI() = default;
  HomeUI(const HomeUI& other) = default;
  std::vector<std::string> hooks;
  void OnEnterBackGround() override { hooks.push_back("background"); }
  void OnEnterForeGround(float seconds) override { hooks.push_back("foreground:" + std::to_string(seconds)); }
};
// Derives from HomeUI, so a cast to HomeUI would accept it; a lookup that returns it for HomeUI is
// therefore matching by cast and not by exact type.
class SubHomeUI : public plat::Cloneable<SubHomeUI, HomeUI> {
 public:
  SubHomeUI() = default;
  SubHomeUI(const SubHomeUI& other) = default;
};
class ShopUI : public plat::Cloneable<ShopUI, UIMainBase> {
 public:
  ShopUI() = default;
  ShopUI(const ShopUI& other) = default;
};

class UIMainProviderTest : public ProviderFixture {
 protected:
  // The base set-up runs first because it empties the static asset cache and subscribes the error
  // recorder that the tests read.
  void SetUp() override {
    ProviderFixture::SetUp();
    plat::ComponentRegistry::Register<HomeUI>("HomeUI");
    plat::ComponentRegistry::Register<SubHomeUI>("SubHomeUI");
    plat::ComponentRegistry::Register<ShopUI>("ShopUI");
    // The "$type" in each prefab must equal a name registered above, since that is how the loader
    // finds the component class. The address is built from the same name: HomeUI is stored at
    // "UI/HomeUI.prefab", which Create rebuilds from the type alone.
    for (const char* type : {"HomeUI", "SubHomeUI", "ShopUI"}) {
      Put(std::string("UI/") + type + ".prefab",
          nlohmann::json{{"name", type}, {"rect", true}, {"components", {{{"$type", type}}}}});
    }
  }

  // Runs engine frames until the load ends and returns the new UI's handle. A load that fails is
  // rethrown here by Run.
  Handle Create(const std::string& type, std::int64_t lifeTime = LifeTime::Page) {
    auto task = provider->CreateAsync("UI/" + type + ".prefab", std::make_shared<LifeTimeHandle>(lifeTime), {});
    return Run(task);
  }
  // Counts the valid entries of the static asset cache whose debug name contains the address. The
  // "UI/" prefix matters in this substring search: "UI/HomeUI.prefab" does not occur in
  // "UI/SubHomeUI.prefab", whereas a bare "HomeUI.prefab" would.
  [[nodiscard]] std::size_t RecordsOf(const std::string& address) const {
    const auto& cache = AddressableController::HandleAssetCache();
    return static_cast<std::size_t>(std::count_if(cache.begin(), cache.end(), [&](const auto& h) {
      return h.IsValid() && h.DebugName().find(address) != std::string::npos;
    }));
  }

  // GoogleTest builds a new fixture for each test, so every test gets its own provider and handle
  // values start again at 0.
  std::shared_ptr<UIMainProvider> provider = std::make_shared<UIMainProvider>();
};

TEST_F(UIMainProviderTest, HandlesCountFromZeroAndAFailedLoadUsesOneUp) {
  EXPECT_EQ(Create("HomeUI").Value, 0);
  EXPECT_EQ(Create("ShopUI").Value, 1);
  // This request takes handle value 2 before it fails. The next UI therefore gets 3, and the map
  // ends with three entries: 0, 1 and 3.
  auto missing = provider->CreateAsync("UI/Missing.prefab", std::make_shared<LifeTimeHandle>(LifeTime::Page), {});
  EXPECT_ANY_THROW(Run(missing));
  const Handle next = Create("HomeUI");
  EXPECT_EQ(next.Value, 3);
  EXPECT_EQ(provider->LoadedInfoMap().size(), 3u);

  const auto ui = provider->Get(next);
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->GetHandle(), next);
  EXPECT_EQ(ui->gameObject().name(), "HomeUI");  // no "(Clone)"
  EXPECT_EQ(ui->gameObject().transform().parent(), nullptr);
  EXPECT_EQ(ui->CurrentLifeTime()->LifeTimeId(), LifeTime::Page);
  EXPECT_EQ(provider->LoadedInfoMap().at(next).Address, "UI/HomeUI.prefab");
  EXPECT_FALSE(provider->LoadedInfoMap().at(next).IsCacheEnable);
}

TEST_F(UIMainProviderTest, ATemplateWithoutAMainUIFailsAndGivesItsAssetBack) {
  // The prefab has no component list, so it loads but offers no main UI. The failure thus comes
  // after the asset was loaded, and the provider has to return that asset itself.
  Put("UI/Bare.prefab", nlohmann::json{{"name", "Bare"}, {"rect", true}});
  auto bare = provider->CreateAsync("UI/Bare.prefab", std::make_shared<LifeTimeHandle>(LifeTime::Page), {});
  EXPECT_THROW(Run(bare), KivException);
  EXPECT_TRUE(provider->LoadedInfoMap().empty());
  EXPECT_EQ(RecordsOf("UI/Bare.prefab"), 0u);
  // The failed creation used handle value 0, so the first UI that succeeds gets 1.
  EXPECT_EQ(Create("HomeUI").Value, 1);
}

TEST_F(UIMainProviderTest, UnregisteredHandlesReportTheirErrors) {
  struct Case {
    const char* code;
    std::function<void(UIMainProvider&)> call;
  };
  // Looking up an unknown handle throws, unlike the lookup by type, which returns null when
  // nothing matches. Each operation reports a code of its own.
  const std::vector<Case> cases = {
      {"F0018", [](UIMainProvider& p) { (void)p.Get(Handle{7}); }},
      {"F0019", [](UIMainProvider& p) { p.SetEnableCache(Handle{7}); }},
      {"F0017", [](UIMainProvider& p) { p.Delete(Handle{7}, false); }},
  };
  (void)Create("HomeUI");  // handle 0 is registered; 7 is not
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // The fixture's subscription keeps appending to this list. Clearing it for each case lets the
    // comparison below prove that exactly one code was published, and that it was the expected
    // one.
    errorCodes.clear();
    EXPECT_THROW(c.call(*provider), KivException);
    EXPECT_EQ(errorCodes, std::vector<std::string>{c.code});
  }
}

TEST_F(UIMainProviderTest, GetByTypeMatchesTheExactTypeInHandleOrder) {
  EXPECT_EQ(KivUI::GetMainUI<HomeUI>(), nullptr);  // no facade yet
  // Created first so that it has the lowest handle: if derived types matched, the lookup for
  // HomeUI would return this one.
  const Handle sub = Create("SubHomeUI");
  EXPECT_EQ(provider->Get<HomeUI>(), nullptr);  // a subclass does not match
  const Handle first = Create("HomeUI");
  const Handle second = Create("HomeUI");
  (void)Create("ShopUI");
  EXPECT_EQ(provider->Get<HomeUI>(), provider->Get(first));
  EXPECT_NE(provider->Get<HomeUI>(), provider->Get(second));
  EXPECT_EQ(provider->Get<SubHomeUI>(), provider->Get(sub));

  // The static lookup finds UIs only between the construction of a facade and its Dispose; before
  // and after that it returns null instead of failing.
  KivUI facade{{.mainProvider = provider, .loadingProvider = nullptr}};
  EXPECT_EQ(KivUI::GetMainUI<HomeUI>(), provider->Get(first));
  facade.Dispose();
  EXPECT_EQ(KivUI::GetMainUI<HomeUI>(), nullptr);
}

TEST_F(UIMainProviderTest, LifetimeEndsDeleteOnlyUncachedUIsOfThatLifetime) {
  struct Case {
    const char* name;
    bool cached;
    bool disableLifeTimeDelete;
    std::int64_t uiLifeTime;
    bool survives;
  };
  // A UI goes at the end of a page only if its lifetime is Page, it is not cached and deletion by
  // lifetime is switched on. Each row after the first changes one of these conditions, and each
  // change alone is enough to keep the UI.
  const std::vector<Case> cases = {
      {"plain page UI", false, false, LifeTime::Page, false},
      {"cached page UI", true, false, LifeTime::Page, true},
      {"deletion switched off", false, true, LifeTime::Page, true},
      {"other lifetime", false, false, LifeTime::Scene, true},
  };
  // Started once, before the loop, because the framework scope lives until TearDown; all four
  // cases share this one running provider.
  StartServices(provider);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    provider->IsDisableLifeTimeDelete = c.disableLifeTimeDelete;
    const Handle handle = Create("HomeUI", c.uiLifeTime);
    // A weak pointer, so that the test itself does not keep the UI alive and hide a missing
    // deletion.
    const std::weak_ptr<UIMainBase> ui = provider->Get(handle);
    if (c.cached) provider->SetEnableCache(handle);
    KivEvent::OnLifeTimePageEnd("Home");
    // The checks come after a whole frame, so the UI need not be gone by the time the event call
    // returns.
    engine.StepFrame();
    EXPECT_EQ(provider->LoadedInfoMap().contains(handle), c.survives);
    EXPECT_EQ(plat::IsAlive(ui), c.survives);
    // The template's asset record has to share the UI's fate: present for a survivor, gone with a
    // deleted UI.
    EXPECT_EQ(RecordsOf("UI/HomeUI.prefab") > 0, c.survives);
    // Survivors are removed together with their template. A record left behind would make the
    // count positive in the next case, even if that case released its own.
    if (c.survives) provider->Delete(handle, false);
    engine.StepFrame();
  }
}

TEST_F(UIMainProviderTest, DeleteKeepsTheTemplateOnlyWhenAsked) {
  const Handle kept = Create("HomeUI");
  const std::weak_ptr<UIMainBase> keptUI = provider->Get(kept);
  // With true the UI and its registry entry go, but the loaded template stays, which is why one
  // asset record is still counted below.
  provider->Delete(kept, true);
  engine.StepFrame();
  EXPECT_FALSE(plat::IsAlive(keptUI));
  // Something else may still own the C++ object after its destruction, so either an expired
  // pointer or a disposed object is accepted.
  EXPECT_TRUE(keptUI.expired() || keptUI.lock()->IsDisposed());
  EXPECT_FALSE(provider->LoadedInfoMap().contains(kept));
  EXPECT_EQ(RecordsOf("UI/HomeUI.prefab"), 1u);

  const Handle released = Create("ShopUI");
  provider->Delete(released, false);
  engine.StepFrame();
  EXPECT_EQ(RecordsOf("UI/ShopUI.prefab"), 0u);
  EXPECT_THROW(provider->Delete(released, false), KivException);  // gone from the registry
}

TEST_F(UIMainProviderTest, DeleteOfAUIDestroyedElsewhereReleasesTheEntryAndItsAsset) {
  struct Case {
    const char* name;
    bool isCacheAsset;
    std::size_t records;
  };
  for (const Case& c : {Case{"released", false, 0u}, Case{"asset kept", true, 1u}}) {
    SCOPED_TRACE(c.name);
    const Handle handle = Create("HomeUI");
    // Destroys the object without telling the provider, whose registry still lists the handle.
    // Delete then meets an entry with a dead UI and must still drop the entry and treat the asset
    // as its flag says.
    plat::Object::DestroyImmediate(&provider->Get(handle)->gameObject());
    provider->Delete(handle, c.isCacheAsset);
    EXPECT_FALSE(provider->LoadedInfoMap().contains(handle));
    EXPECT_EQ(RecordsOf("UI/HomeUI.prefab"), c.records);
    EXPECT_THROW(provider->Delete(handle, false), KivException) << "forgotten";
    // Drops the record that the "asset kept" case leaves, so that no case counts the records of
    // another.
    AddressableController::Clear();
  }
}

TEST_F(UIMainProviderTest, ForeachVisitsEveryUIInHandleOrder) {
  (void)Create("ShopUI");
  (void)Create("HomeUI");
  std::vector<std::string> names;
  provider->Foreach([&](UIMainBase& ui) { names.push_back(ui.gameObject().name()); });
  // A null callback is accepted and visits nothing; the list keeps its two names.
  provider->Foreach(nullptr);
  EXPECT_EQ(names, (std::vector<std::string>{"ShopUI", "HomeUI"}));
}

TEST_F(UIMainProviderTest, FrameworkEventsReachTheHooksWhileSubscribed) {
  const auto ui = std::dynamic_pointer_cast<HomeUI>(provider->Get(Create("HomeUI")));
  // Each call publishes three events, of which a subscribed main UI turns two into hook calls. The
  // list therefore grows by 2 for each call while subscribed and by 0 otherwise.
  auto publishPair = [] {
    KivEvent::Publish(KivFrameworkEvent::OnAppBackGround);
    auto parameter = std::make_shared<ParameterMap>();
    parameter->emplace(KivFrameworkEventParameterId::BackGroundTimeSec, 2.5f);
    KivEvent::Publish(KivFrameworkEvent::OnAppForeGround, parameter);
    KivEvent::Publish(KivFrameworkEvent::OnEnterMannerMode);  // ignored by main UIs
  };
  publishPair();
  EXPECT_TRUE(ui->hooks.empty());

  EXPECT_TRUE(ui->InitializeMainUIAsync("", "Home", {}, {}).IsCompleted());
  const Handle subscription = ui->FrameworkEventHandle();
  // A second initialisation keeps the existing subscription. A second subscription would deliver
  // each event twice, giving four entries instead of the two expected below.
  EXPECT_TRUE(ui->InitializeMainUIAsync("", "Home", {}, {}).IsCompleted());
  EXPECT_EQ(ui->FrameworkEventHandle(), subscription);
  publishPair();
  EXPECT_EQ(ui->hooks, (std::vector<std::string>{"background", "foreground:" + std::to_string(2.5f)}));

  EXPECT_TRUE(ui->TerminateMainUIAsync("Shop", "Home", {}).IsCompleted());
  EXPECT_FALSE(ui->FrameworkEventHandle().IsValid());
  publishPair();
  EXPECT_EQ(ui->hooks.size(), 2u);

  // Initialising after a termination subscribes again, so the count goes from 2 to 4.
  EXPECT_TRUE(ui->InitializeMainUIAsync("Shop", "Home", {}, {}).IsCompleted());
  publishPair();
  EXPECT_EQ(ui->hooks.size(), 4u);
}

TEST_F(UIMainProviderTest, PageParameterCacheAndViewModelStartState) {
  const auto ui = provider->Get(Create("HomeUI"));
  EXPECT_FALSE(ui->PageParameterCache.has_value());
  // The cache is a std::any, and any_cast demands the exact stored type. A bare literal would be
  // stored as const char*, and the cast to std::string below would throw.
  ui->SetPageParameterCache(std::string("tab=2"));
  EXPECT_EQ(std::any_cast<std::string>(ui->PageParameterCache), "tab=2");
  ui->ClearPageParameterCache();
  EXPECT_FALSE(ui->PageParameterCache.has_value());
  EXPECT_TRUE(UIMainViewModelBase().WasChangedFlag());
}

}  // namespace
}  // namespace kiv::test
