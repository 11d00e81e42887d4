// The loading overlay: creation from settings, the shared open counter and its flags,
// the visible part and the centre spinner, the dots, lookups and their errors, the
// instances made by handle, deletion, and GuardLoading.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/util/KivException.h"
#include "framework/ui/facade/KivUI.h"
#include "framework/ui/layer/UILayer.h"
#include "framework/ui/loading/UILoadingAsyncExtention.h"
#include "framework/ui/loading/UILoadingBase.h"
#include "framework/ui/loading/UILoadingProvider.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/engine/Time.h"
#include "platform/ui/text/Text.h"
#include "tests/framework/ui/UIProviderTestSupport.h"

namespace kiv::test {
namespace {

// Overlays are looked up by the hash of their settings name, not of their object name: the one
// called "Loading" here has an object named LoadingOverlay.
constexpr std::int64_t kLoading = Kiv::H("Loading");
constexpr std::int64_t kConfirming = Kiv::H("Confirming");

// A second overlay type, so that lookups which ask for the wrong type can be told apart from
// lookups of unknown names.
class OtherLoading : public plat::Cloneable<OtherLoading, UILoadingBase> {
 public:
  OtherLoading() = default;
  OtherLoading(const OtherLoading& other) = default;
};

/// An overlay whose set-up fails.
class FailingLoading : public plat::Cloneable<FailingLoading, UILoadingBase> {
 public:
  FailingLoading() = default;
  FailingLoading(const FailingLoading& other) = default;
  // This is an ordinary function and not a coroutine, so the exception leaves the call itself and
  // no task is ever returned. The creating code has to cope with that as well as with a failed
  // task.
  plat::Task<> InitializeLoadingAsync(plat::CancellationToken) override {
    throw std::runtime_error("no spinner");
  }
};

// Every inner pair begins with a string, which makes the JSON library build an object from the
// braces. The components default to an explicit empty array, since empty braces would give null.
nlohmann::json Child(const char* name, bool active = true, nlohmann::json components = nlohmann::json::array()) {
  return {{"name", name}, {"rect", true}, {"active", active}, {"components", std::move(components)}};
}

// Sets up a started layer service and a provider that is configured but not yet started. Each test
// calls Start itself, which leaves room to change the settings before.
class LoadingFixture : public ProviderFixture {
 protected:
  void SetUp() override {
    ProviderFixture::SetUp();
    // The component types are registered before a template is loaded, because a template names its
    // components by these strings through "$type".
    plat::ComponentRegistry::Register<UILoading>("UILoading",
                                                 [](UILoading& ui, const nlohmann::json& j) {
                                                   UILoadingBase::ReadTemplateFields(ui, j);
                                                 });
    plat::ComponentRegistry::Register<OtherLoading>("OtherLoading", [](OtherLoading& ui, const nlohmann::json& j) {
      UILoadingBase::ReadTemplateFields(ui, j);
    });
    plat::ComponentRegistry::Register<FailingLoading>("FailingLoading");
    plat::ComponentRegistry::Register<plat::Text>("Text", [](plat::Text& text, const nlohmann::json& j) {
      text.set_text(j.value("text", ""));
    });
    // The full overlay: a front picture, a centre spinner and a visible part that contains the
    // text. The text is nested, so its path is "Display/Text", while the other three are direct
    // children.
    Put("UI/Loading.prefab",
        nlohmann::json{{"name", "LoadingOverlay"},
                       {"rect", true},
                       {"components",
                        {{{"$type", "UILoading"},
                          {"frontToon", "Front"},
                          {"loadingDisplayObject", "Display"},
                          {"centerLoading", "Center"},
                          {"loadingText", "Display/Text"}}}},
                       {"children",
                        {Child("Front"), Child("Center"),
                         {{"name", "Display"},
                          {"rect", true},
                          {"children", {Child("Text", true, {{{"$type", "Text"}, {"text", "Busy"}}})}}}}}});
    // No spinner: the front picture is left alone.
    Put("UI/Plain.prefab", nlohmann::json{{"name", "Plain"},
                                          {"rect", true},
                                          {"components", {{{"$type", "OtherLoading"}, {"frontToon", "Front"}}}},
                                          {"children", {Child("Front")}}});
    // Four entries cover the choices made at the start: Loading and Confirming are framework
    // overlays and get created, Off is disabled, and Game waits for a load that asks for the
    // others. Confirming, Off and Game share one template.
    Put("Settings/Loading.json",
        nlohmann::json{{"loadingSettingsDataList",
                        {{{"name", "Loading"}, {"loadingAssetRef", "UI/Loading.prefab"}, {"isFrameworkUI", true}},
                         {{"name", "Confirming"}, {"loadingAssetRef", "UI/Plain.prefab"}, {"isFrameworkUI", true}},
                         {{"name", "Off"},
                          {"loadingAssetRef", "UI/Plain.prefab"},
                          {"isFrameworkUI", true},
                          {"isDisable", true}},
                         {{"name", "Game"}, {"loadingAssetRef", "UI/Plain.prefab"}, {"isFrameworkUI", false}}}}});

    auto layerObject = plat::GameObject::CreateUI("UILayer");
    layer = layerObject->AddComponent<UILayer>();
    layer->uiLayerList().push_back({plat::GameObject::CreateUI("Overlay", layerObject.get())->GetComponent<plat::RectTransform>()});
    // The layer service starts before the provider, whose start puts its overlays on the layer
    // named "Overlay" and so needs the layer map to be filled.
    StartServices(layer);

    provider = plat::GameObject::Create("UILoadingProvider")->AddComponent<UILoadingProvider>();
    provider->SettingsList().emplace_back("Settings/Loading.json");
    provider->SetUILayerName("Overlay");
    provider->SetUILayer(layer);
  }
  void TearDown() override {
    // The time scale is global and one test sets it to zero; without this, scaled time would stand
    // still in the tests after it.
    plat::Time::set_timeScale(1.0f);
    ProviderFixture::TearDown();
  }

  void Start() { StartServices(provider); }
  [[nodiscard]] std::shared_ptr<UILoadingBase> UI(std::int64_t nameHash) const { return provider->Get(nameHash); }
  [[nodiscard]] bool Shown(std::int64_t nameHash) const { return UI(nameHash)->IsOpen(); }

  std::shared_ptr<UILayer> layer;
  std::shared_ptr<UILoadingProvider> provider;
};

TEST_F(LoadingFixture, StartCreatesTheEnabledFrameworkOverlaysHiddenOnTheLayer) {
  Start();
  EXPECT_EQ(provider->LoadedSettingsList().size(), 1u);
  EXPECT_EQ(AddressableController::HandleAssetCache().size(), 2u);  // the two templates; the settings were released
  EXPECT_EQ(provider->LoadedInfoMap().size(), 2u);
  EXPECT_FALSE(provider->LoadedInfoMap().contains(Kiv::H("Off")));
  EXPECT_FALSE(provider->LoadedInfoMap().contains(Kiv::H("Game")));

  const auto ui = UI(kLoading);
  EXPECT_FALSE(ui->gameObject().activeSelf());
  EXPECT_EQ(ui->gameObject().name(), "LoadingOverlay");
  EXPECT_EQ(ui->gameObject().transform().parent(), layer->GetLayer(Kiv::H("Overlay")).get());
  EXPECT_FALSE(ui->CenterLoading()->activeSelf());
  EXPECT_FALSE(ui->FrontToon()->activeSelf());
  // The base text is still empty although the label says "Busy": it is not picked up when the
  // overlay is created, only once the overlay has been opened.
  EXPECT_TRUE(ui->BaseText().empty());
  EXPECT_FALSE(ui->GetHandle().IsValid());
  EXPECT_EQ(provider->Get<OtherLoading>(kConfirming), UI(kConfirming));
  // The overlay exists but has another type, which gives null. An unknown name throws instead, so
  // callers have two outcomes to handle.
  EXPECT_EQ(provider->Get<OtherLoading>(kLoading), nullptr);

  // The first argument selects the group: false loads the entries that are not framework UI, here
  // just Game, and adds them to those already loaded.
  auto game = provider->LoadSettingsUIAsync(false, {});
  Run(game);
  EXPECT_TRUE(provider->LoadedInfoMap().contains(Kiv::H("Game")));
  auto again = provider->LoadSettingsUIAsync(true, {});
  EXPECT_THROW(Run(again), std::invalid_argument);  // the loading provider does not skip loaded names
}

TEST_F(LoadingFixture, LookupsAndAMissingLayerReportTheirErrors) {
  Start();
  EXPECT_THROW((void)provider->Get(Kiv::H("Nope")), KivException);
  EXPECT_THROW((void)provider->Get<UILoading>(Kiv::H("Nope")), KivException);
  // Each failed lookup reports its code once, the typed form no differently from the plain one.
  EXPECT_EQ(errorCodes, (std::vector<std::string>{"F0011", "F0011"}));

  errorCodes.clear();
  // This provider was given no layer. Loading from settings and creating by name both fail with
  // the same code, and neither leaves an entry in the map.
  auto bare = plat::GameObject::Create("Bare")->AddComponent<UILoadingProvider>();
  auto load = bare->LoadSettingsUIAsync(true, {});
  EXPECT_THROW(Run(load), KivException);
  auto named = bare->CreateAsync("UI/Plain.prefab", "Plain", {});
  EXPECT_THROW(Run(named), KivException);
  EXPECT_EQ(errorCodes, (std::vector<std::string>{"F0029", "F0029"}));
  EXPECT_TRUE(bare->LoadedInfoMap().empty());
}

TEST_F(LoadingFixture, ATemplateWithoutAnOverlayFailsAndGivesItsAssetBack) {
  Start();
  Put("UI/Empty.prefab", nlohmann::json{{"name", "Empty"}, {"rect", true}});
  // The template itself loads, and only then is the overlay found to be absent, so the asset is
  // already held at the point of failure. An equal cache size shows that it was released.
  const auto before = AddressableController::HandleAssetCache().size();
  auto named = provider->CreateAsync("UI/Empty.prefab", "Empty", {});
  EXPECT_THROW(Run(named), KivException);
  EXPECT_FALSE(provider->LoadedInfoMap().contains(Kiv::H("Empty")));
  EXPECT_EQ(AddressableController::HandleAssetCache().size(), before);
}

TEST_F(LoadingFixture, NamesAreCheckedBeforeLoadingAndAFailedSetUpLeavesNothingBehind) {
  Start();
  Put("UI/Failing.prefab", nlohmann::json{{"name", "Failing"}, {"rect", true}, {"components", {{{"$type", "FailingLoading"}}}}});
  const auto templates = AddressableController::HandleAssetCache().size();
  const auto layerChildren = layer->GetLayer(Kiv::H("Overlay"))->gameObject().children().size();
  // Checks that everything is back to the counts taken above, after a frame in which pending
  // destruction can take effect. Matching on part of the name also finds a copy whose name has
  // something added to it.
  const auto settle = [&] {
    engine.StepFrame();
    EXPECT_EQ(AddressableController::HandleAssetCache().size(), templates);
    EXPECT_EQ(layer->GetLayer(Kiv::H("Overlay"))->gameObject().children().size(), layerChildren);
    for (const auto& root : engine.scenes().GetActiveScene().GetRootGameObjects()) {
      EXPECT_EQ(root->name().find("Failing"), std::string::npos) << "the copy was destroyed";
    }
  };

  // The clash with the overlay from the settings is found before any loading, so the task is
  // complete on return. The exception still arrives through the task and not from the call.
  auto registered = provider->CreateAsync("UI/Plain.prefab", "Loading", {});
  EXPECT_TRUE(registered.IsCompleted()) << "refused before anything loads";
  EXPECT_THROW(Run(registered), std::invalid_argument);
  settle();

  // The first creation is still under way and not awaited when the second asks for the same name.
  // The name must therefore be reserved when creation begins, not when it ends, or both would go
  // on to load.
  auto first = provider->CreateAsync("UI/Plain.prefab", "Extra", {});
  auto second = provider->CreateAsync("UI/Plain.prefab", "Extra", {});
  EXPECT_TRUE(second.IsCompleted()) << "a name being created is taken";
  EXPECT_THROW(Run(second), std::invalid_argument);
  Run(first);
  EXPECT_TRUE(provider->LoadedInfoMap().contains(Kiv::H("Extra")));
  // Deleting the overlay brings the asset and child counts back to the baseline that settle
  // compares with.
  provider->Delete(Kiv::H("Extra"));
  settle();

  auto failing = provider->CreateAsync("UI/Failing.prefab", "Failing", {});
  EXPECT_THROW(Run(failing), std::runtime_error);
  EXPECT_FALSE(provider->LoadedInfoMap().contains(Kiv::H("Failing")));
  settle();
  // The failed attempt must also give up its reservation. If it did not, this second creation
  // under the same name would be refused as a duplicate.
  auto again = provider->CreateAsync("UI/Plain.prefab", "Failing", {});
  Run(again);
  EXPECT_TRUE(provider->LoadedInfoMap().contains(Kiv::H("Failing"))) << "a failed name is free again";
}

TEST_F(LoadingFixture, AnEmptySettingsListStartsWithNothing) {
  provider->SettingsList().clear();
  Start();
  auto game = provider->LoadSettingsUIAsync(false, {});
  // Nothing is left to load, so the task completes without a frame being stepped.
  EXPECT_TRUE(game.IsCompleted());
  EXPECT_TRUE(provider->LoadedInfoMap().empty());
  // Opening or closing a name that is not loaded is ignored and does not move the counter.
  provider->Open(kLoading);
  provider->Close(kLoading, false);
  EXPECT_EQ(provider->OpenCounter(), 0);
}

enum class Op { Open, OpenConfirming, Close, CloseForce, Disable, Enable, OpenUnknown, CloseUnknown };
// One operation and the state expected right after it. The last member defaults to false because
// most sequences never show the second overlay.
struct Step {
  Op op;
  int counter;
  bool loadingShown;
  bool confirmingShown = false;
};
struct CounterCase {
  const char* name;
  std::vector<Step> steps;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name with it; otherwise
// it would fall back to dumping the bytes of the struct. It has to stay in the same namespace as
// CounterCase.
void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.name; }

class LoadingCounterTest : public LoadingFixture, public ::testing::WithParamInterface<CounterCase> {};

// All names share one counter. Each step runs one operation and then checks the counter and both
// overlays, so a wrong state is reported at the step that caused it and not only at the end.
TEST_P(LoadingCounterTest, OneCounterDecidesWhatIsShown) {
  Start();
  int index = 0;
  for (const Step& step : GetParam().steps) {
    SCOPED_TRACE("step " + std::to_string(index++));
    switch (step.op) {
      case Op::Open: provider->Open(kLoading); break;
      case Op::OpenConfirming: provider->Open(kConfirming); break;
      case Op::Close: provider->Close(kLoading, false); break;
      case Op::CloseForce: provider->Close(kLoading, true); break;
      case Op::Disable: provider->DisableLoading(); break;
      case Op::Enable: provider->EnableLoading(); break;
      case Op::OpenUnknown: provider->Open(Kiv::H("Nope")); break;
      case Op::CloseUnknown: provider->Close(Kiv::H("Nope"), true); break;
    }
    EXPECT_EQ(provider->OpenCounter(), step.counter);
    EXPECT_EQ(Shown(kLoading), step.loadingShown);
    EXPECT_EQ(Shown(kConfirming), step.confirmingShown);
  }
}

// The counter may go below zero: a close before any open gives -1, and the next open shows the
// overlay at 0. A forced close sets the counter to 0 whatever it was, so after two opens the next
// open counts as 1. While loading is disabled, opens are not counted but closes are. In the last
// sequence Confirming raises the counter from 1 to 2 without being shown, because Loading is
// already up; after the forced close it is the first open and does appear.
INSTANTIATE_TEST_SUITE_P(
    Sequences, LoadingCounterTest,
    ::testing::Values(
        CounterCase{"NestedOpens", {{Op::Open, 1, true}, {Op::Open, 2, true}, {Op::Close, 1, true}, {Op::Close, 0, false}}},
        CounterCase{"CloseBeforeAnyOpen", {{Op::Close, -1, false}, {Op::Open, 0, true}, {Op::Close, -1, false}}},
        CounterCase{"LateCloseAfterAForcedClose",
                    {{Op::Open, 1, true}, {Op::Open, 2, true}, {Op::CloseForce, 0, false}, {Op::Open, 1, true},
                     {Op::Close, 0, false}}},
        CounterCase{"DisabledOpensDoNotCount",
                    {{Op::Disable, 0, false}, {Op::Open, 0, false}, {Op::Close, -1, false}, {Op::Enable, -1, false},
                     {Op::Open, 0, true}}},
        CounterCase{"DisableKeepsAShownOverlay", {{Op::Open, 1, true}, {Op::Disable, 1, true}, {Op::Close, 0, false}}},
        CounterCase{"UnknownNamesChangeNothing",
                    {{Op::Open, 1, true}, {Op::OpenUnknown, 1, true}, {Op::CloseUnknown, 1, true}, {Op::Close, 0, false}}},
        CounterCase{"ASecondNameOnlyCountsWhileTheFirstIsShown",
                    {{Op::Open, 1, true, false}, {Op::OpenConfirming, 2, true, false}, {Op::CloseForce, 0, false, false},
                     {Op::OpenConfirming, 1, false, true}}}),
    [](const ::testing::TestParamInfo<CounterCase>& info) { return std::string(info.param.name); });

TEST_F(LoadingFixture, TheDisplayFlagActsAtTheNextFirstOpenAndTheForcedFormAtOnce) {
  Start();
  const auto display = UI(kLoading)->LoadingDisplayObject();
  // The flag is stored and has no effect on the visible part until the next first open. The
  // overlay as a whole still opens; only its display object stays hidden.
  provider->SetLoadingDisplayEnable(false);
  provider->Open(kLoading);
  EXPECT_TRUE(Shown(kLoading));
  EXPECT_FALSE(display->activeSelf());

  // The forced form switches the object now and leaves the stored flag at false, so its effect
  // lasts only until the next first open.
  provider->SetLoadingDisplayEnableForce(true);
  EXPECT_TRUE(display->activeSelf());
  EXPECT_FALSE(provider->IsDisplayEnable());

  provider->Open(kLoading);  // not a first open: the visible part stays
  EXPECT_TRUE(display->activeSelf());
  // The counter stands at 2, so a plain close would only lower it to 1. The forced one brings it
  // to 0, which makes the following open a first open that applies the stored flag again.
  provider->Close(kLoading, true);
  provider->Open(kLoading);
  EXPECT_FALSE(display->activeSelf());
}

// The front picture follows the spinner on an overlay that has one. Without a spinner the call
// leaves the picture as it was, so it stays active even when asked to hide.
TEST_F(LoadingFixture, TheCentreSpinnerCarriesTheFrontPictureOnlyWhenItExists) {
  Start();
  struct Case {
    const char* name;
    std::int64_t overlay;
    bool isActive;
    bool frontAfter;
  };
  const std::vector<Case> cases = {
      {"spinner shown", kLoading, true, true},
      {"spinner hidden", kLoading, false, false},
      {"no spinner, show", kConfirming, true, true},    // front started active and stays
      {"no spinner, hide", kConfirming, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto ui = UI(c.overlay);
    ui->SetActiveCenterLoading(c.isActive);
    EXPECT_EQ(ui->FrontToon()->activeSelf(), c.frontAfter);
    if (ui->CenterLoading()) {
      EXPECT_EQ(ui->CenterLoading()->activeSelf(), c.isActive);
    }
  }

  // The static calls reach the provider handed over here. The table left the spinner of Loading
  // hidden, so seeing it active afterwards proves that the call got through.
  KivUI facade{{.mainProvider = nullptr, .loadingProvider = provider}};
  KivUI::SetActiveCenterLoading(true);
  EXPECT_TRUE(UI(kLoading)->CenterLoading()->activeSelf());
}

TEST_F(LoadingFixture, DotsStepByRealTimeOnlyWhileShown) {
  Start();
  // With scaled time stopped, dots that still advance must be driven by real time.
  plat::Time::set_timeScale(0.0f);
  provider->Open(kLoading);
  const auto ui = UI(kLoading);
  const auto text = ui->LoadingText();
  engine.FastForward(1.0);
  // One second gives two dots, and the text is the base text with that many dots added. The base
  // stays "Busy", so dots are not piled on top of earlier ones.
  EXPECT_EQ(ui->DotsCount(), 2);
  EXPECT_EQ(text->text(), "Busy..");
  EXPECT_EQ(ui->BaseText(), "Busy");

  provider->Close(kLoading, false);
  // The count must hold at 2 while the overlay is closed, even though a further second passes.
  engine.FastForward(1.0);
  EXPECT_EQ(ui->DotsCount(), 2);

  provider->Open(kLoading);
  engine.FastForward(0.8);  // carries on: three, then none
  EXPECT_EQ(ui->DotsCount(), 0);
  EXPECT_EQ(text->text(), "Busy");
}

TEST_F(LoadingFixture, InstancesByHandleAreSeparateAndOutliveDispose) {
  Start();
  // The type argument does not restrict what is created: Confirming is an OtherLoading, yet the
  // request succeeds and gets handle 0.
  auto first = provider->CreateAsync<UILoading>(kConfirming, {});
  EXPECT_EQ(Run(first).Value, 0);
  auto missing = provider->CreateAsync<UILoading>(Kiv::H("Nope"), {});
  EXPECT_FALSE(Run(missing).IsValid());
  // The failed request in between used up number 1 although it returned an invalid handle, so this
  // one gets 2 and a lookup of handle 1 finds nothing.
  auto second = provider->CreateAsync<UILoading>(kConfirming, {});
  EXPECT_EQ(Run(second).Value, 2);

  const auto a = provider->Get<OtherLoading>(Handle{0});
  const auto b = provider->Get<OtherLoading>(Handle{2});
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  // An instance made by handle is a separate copy, not the overlay registered under the name, and
  // like that one it starts hidden on the layer.
  EXPECT_NE(a, UI(kConfirming));
  EXPECT_EQ(provider->Get(Handle{1}), nullptr);
  EXPECT_EQ(provider->Get<UILoading>(Handle{0}), nullptr);  // not a UILoading
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_EQ(a->gameObject().transform().parent(), layer->GetLayer(Kiv::H("Overlay")).get());

  provider->Delete(Handle{0});
  EXPECT_EQ(provider->LoadedInfoList().size(), 1u);
  // Repeating the deletion is harmless: the entry is gone, and the other instance must not be
  // removed in its place.
  provider->Delete(Handle{0});  // nothing left under it
  EXPECT_EQ(provider->LoadedInfoList().size(), 1u);

  const std::weak_ptr<UILoadingBase> named = UI(kLoading);
  // Dispose clears the overlays held by name only. The instance under handle 2 stays in the list
  // and alive until it is deleted through its handle.
  provider->Dispose();
  engine.StepFrame();
  EXPECT_TRUE(provider->LoadedInfoMap().empty());
  EXPECT_FALSE(plat::IsAlive(named));
  EXPECT_EQ(provider->LoadedInfoList().size(), 1u);
  EXPECT_TRUE(plat::IsAlive(std::weak_ptr<OtherLoading>(b)));
}

TEST_F(LoadingFixture, DeletingANameTwiceDoesNothingTheSecondTime) {
  Start();
  // A weak reference, so that the test does not itself keep the overlay alive.
  const std::weak_ptr<UILoadingBase> ui = UI(kLoading);
  const auto before = AddressableController::HandleAssetCache().size();
  provider->Delete(kLoading);
  provider->Delete(kLoading);
  provider->Delete(Kiv::H("Never"));
  engine.StepFrame();
  EXPECT_FALSE(plat::IsAlive(ui));
  EXPECT_FALSE(provider->LoadedInfoMap().contains(kLoading));
  // One template fewer after three calls: the first deletion releases the asset, while the
  // repeated and the unknown name release nothing. Confirming keeps its own template.
  EXPECT_EQ(AddressableController::HandleAssetCache().size(), before - 1);
  provider->Open(kLoading);  // no longer loaded: ignored
  EXPECT_EQ(provider->OpenCounter(), 0);
}

TEST_F(LoadingFixture, GuardLoadingOpensOnceAndClosesOnceWhateverTheOutcome) {
  Start();
  KivUI facade{{.mainProvider = nullptr, .loadingProvider = provider}};
  struct Case {
    const char* name;
    int outcome;  // 0 result, 1 failure, 2 cancellation
  };
  for (const Case c : {Case{"result", 0}, Case{"failure", 1}, Case{"cancellation", 2}}) {
    SCOPED_TRACE(c.name);
    // A source can be completed only once, so each outcome gets a new one.
    plat::TaskCompletionSource<int> source;
    auto guarded = UILoadingAsyncExtention::GuardLoading(source.GetTask());
    // The overlay opens within the call, before the guarded task has an outcome. Since every round
    // expects exactly 1, a close missed in the round before would show up here as well.
    EXPECT_EQ(provider->OpenCounter(), 1);
    EXPECT_TRUE(KivUI::IsOpenLoading());
    if (c.outcome == 0) (void)source.TrySetResult(7);
    if (c.outcome == 1) (void)source.TrySetException(std::make_exception_ptr(std::runtime_error("boom")));
    if (c.outcome == 2) (void)source.TrySetCanceled();
    // One frame lets the continuation run that closes the overlay and passes the outcome on.
    engine.StepFrame();
    ASSERT_TRUE(guarded.IsCompleted());
    EXPECT_EQ(provider->OpenCounter(), 0);
    EXPECT_FALSE(KivUI::IsOpenLoading());
    // The outcome comes out unchanged: the value 7, the original exception type, or a cancellation
    // that is still reported as one.
    if (c.outcome == 0) {
      EXPECT_EQ(guarded.Result(), 7);
    }
    if (c.outcome == 1) {
      EXPECT_THROW((void)guarded.Result(), std::runtime_error);
    }
    if (c.outcome == 2) {
      EXPECT_THROW((void)guarded.Result(), plat::OperationCanceledException);
    }
  }

  // With a task that is already complete, the guard finishes in the same call. No frame is
  // stepped, and the open and the close must already have cancelled out to 0.
  plat::TaskCompletionSource<> done;
  (void)done.TrySetResult();
  auto immediate = UILoadingAsyncExtention::GuardLoading(done.GetTask());
  EXPECT_TRUE(immediate.IsCompleted());
  EXPECT_EQ(provider->OpenCounter(), 0);
}

}  // namespace
}  // namespace kiv::test
