// Page-common areas: resident areas at start, on-demand creation and reuse, lookups and
// their errors, instances by handle, deletion, disposal, and clean-up of a failed
// creation.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/util/KivException.h"
#include "framework/ui/layer/UILayer.h"
#include "framework/ui/pagecommon/UIPageCommonBase.h"
#include "framework/ui/pagecommon/UIPageCommonProvider.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/ui/animation/ClipAnimation.h"
#include "tests/framework/ui/UIProviderTestSupport.h"

namespace kiv::test {
namespace {

// Checks a provider of areas shared between pages, from start to disposal, against JSON settings
// and templates. Resident areas are created in turn during the second start phase; the others are
// created by their first GetAsync and then reused by name. CreateAsync with only a name makes a
// separate instance under a numbered handle instead. What happened is read from the areas' log and
// counters, from the template cache size before and after a step, and from the error codes. The
// fixture starts the layer itself and leaves the provider for the test to start.
constexpr std::int64_t kHeader = Kiv::H("Header");
constexpr std::int64_t kFooter = Kiv::H("Footer");
constexpr std::int64_t kStreamVideo = Kiv::H("StreamVideo");
constexpr std::int64_t kBroken = Kiv::H("Broken");

// Points at the running fixture's log. It is global because areas are made by the component
// registry and by cloning, where a test has no chance to pass a pointer in. Null switches logging
// off.
std::vector<std::string>* gAreaLog = nullptr;

/// An area that counts and logs its initialisations.
class RecordingArea : public plat::Cloneable<RecordingArea, UIPageCommonBase> {
 public:
  RecordingArea() = default;
  // The count is copied too, so a copy starts at 0 only if its source was never initialised.
  RecordingArea(const RecordingArea& other) = default;
  // Logs the name of the game object, so the entries show which area was initialised and in what
  // order.
  plat::Task<> InitializePageCommonAsync(plat::CancellationToken) override {
    ++initializeCount;
    if (gAreaLog) gAreaLog->push_back("init " + gameObject().name());
    return plat::Task<>::CompletedTask();
  }
  int initializeCount = 0;
};

/// An area whose initialisation fails.
class BrokenArea : public plat::Cloneable<BrokenArea, UIPageCommonBase> {
 public:
  BrokenArea() = default;
  BrokenArea(const BrokenArea& other) = default;
  // This is a plain function and not a coroutine, so the exception leaves the call itself and no
  // failed task is returned. The provider has to clean up in that case as well.
  plat::Task<> InitializePageCommonAsync(plat::CancellationToken) override {
    throw std::runtime_error("no video service");
  }
};

// Both clips play once and there are no children, so two areas differ only in name and component
// type.
nlohmann::json AreaTemplate(const char* name, const char* type) {
  return {{"name", name},
          {"rect", true},
          {"components",
           {{{"$type", type}, {"simpleAnimation", ""}},
            {{"$type", "ClipAnimation"},
             {"states", {{{"name", "OpenUI"}, {"length", 0.3}}, {{"name", "CloseUI"}, {"length", 0.3}}}}}}}};
}

class PageCommonFixture : public ProviderFixture {
 protected:
  // Starts the layer but not the provider, which lets one test run the provider's start phases by
  // hand.
  void SetUp() override {
    ProviderFixture::SetUp();
    gAreaLog = &log;
    plat::ComponentRegistry::Register<RecordingArea>("RecordingArea", [](RecordingArea& ui, const nlohmann::json& j) {
      UIBase::ReadTemplateFields(ui, j);
    });
    plat::ComponentRegistry::Register<BrokenArea>("BrokenArea", [](BrokenArea& ui, const nlohmann::json& j) {
      UIBase::ReadTemplateFields(ui, j);
    });
    plat::ComponentRegistry::Register<plat::ClipAnimation>("ClipAnimation", [](plat::ClipAnimation& a, const nlohmann::json& j) {
      for (const auto& s : j.at("states")) a.AddState(s.at("name").get<std::string>(), s.at("length").get<float>());
    });
    Put("UI/Header.prefab", AreaTemplate("Header", "RecordingArea"));
    Put("UI/Footer.prefab", AreaTemplate("Footer", "RecordingArea"));
    Put("UI/StreamVideo.prefab", AreaTemplate("StreamVideo", "RecordingArea"));
    Put("UI/Broken.prefab", AreaTemplate("Broken", "BrokenArea"));
    // The resident entries are first and third, with an ordinary one between them. The expected
    // log of Header then Footer thus proves both that StreamVideo is skipped and that the list
    // order is kept.
    Put("Settings/PageCommon.json",
        nlohmann::json{{"pageCommonSettingsDataList",
                        {{{"name", "Header"}, {"isResident", true}, {"pageCommonAssetRef", "UI/Header.prefab"}},
                         {{"name", "StreamVideo"}, {"dirName", "Video"}, {"pageCommonAssetRef", "UI/StreamVideo.prefab"}},
                         {{"name", "Footer"}, {"isResident", true}, {"pageCommonAssetRef", "UI/Footer.prefab"}},
                         {{"name", "Broken"}, {"pageCommonAssetRef", "UI/Broken.prefab"}}}}});

    auto layerObject = plat::GameObject::CreateUI("UILayer");
    layer = layerObject->AddComponent<UILayer>();
    layer->uiLayerList().push_back(
        {plat::GameObject::CreateUI("Common", layerObject.get())->GetComponent<plat::RectTransform>()});
    StartServices(layer);

    provider = plat::GameObject::Create("UIPageCommonProvider")->AddComponent<UIPageCommonProvider>();
    provider->PageCommonSettingsList().emplace_back("Settings/PageCommon.json");
    provider->SetPageCommonUILayerName("Common");
    provider->SetUILayer(layer);
  }
  // The log is a member of the fixture, so the global pointer has to be cleared before the fixture
  // goes away.
  void TearDown() override {
    gAreaLog = nullptr;
    ProviderFixture::TearDown();
  }

  void Start() { StartServices(provider); }
  // Runs the request to its end and returns the area; a failed creation is thrown from here.
  std::shared_ptr<UIPageCommonBase> GetArea(std::int64_t nameHash) {
    auto get = provider->GetAsync(nameHash, {});
    return Run(get);
  }
  [[nodiscard]] static bool Active(const UIBase& ui) { return ui.gameObject().activeSelf(); }
  // Names the clip that was played last, even after it has ended, or gives an empty string when
  // none was played.
  [[nodiscard]] static std::string LastState(const UIBase& ui) {
    const auto* state = ui.AnimationPlayer()->currentState();
    return state ? state->name() : "";
  }

  std::vector<std::string> log;
  std::shared_ptr<UILayer> layer;
  std::shared_ptr<UIPageCommonProvider> provider;
};

TEST_F(PageCommonFixture, StartCreatesTheResidentAreasOneAfterAnotherClosedOnTheLayer) {
  Start();
  ASSERT_EQ(log, (std::vector<std::string>{"init Header", "init Footer"}));
  EXPECT_EQ(provider->LoadedInfoMap().size(), 2u);
  EXPECT_FALSE(provider->LoadedInfoMap().contains(kStreamVideo));
  for (const std::int64_t name : {kHeader, kFooter}) {
    const auto area = provider->Get(name);
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(Active(*area));
    // An area plays its close clip as part of being created, unlike a notification banner, which
    // has no current clip at that point.
    EXPECT_EQ(LastState(*area), "CloseUI");
    EXPECT_EQ(area->gameObject().transform().parent(), layer->GetLayer(Kiv::H("Common")).get());
    // Areas held by name carry no valid handle; numbers belong to the instances made through
    // CreateAsync with a name alone.
    EXPECT_FALSE(provider->LoadedInfoMap().at(name).handle.IsValid());
  }
  EXPECT_TRUE(errorCodes.empty());
}

TEST_F(PageCommonFixture, TheResidentAreasAreMadeInTurnNotTogether) {
  // The phases by hand: the test looks into the second phase while it runs.
  auto initialize = provider->InitializeServiceAsync({});
  Run(initialize);
  auto resident = provider->OnAllServiceInitializedAsync({});
  // Stops as soon as the header is recorded, which happens before its close clip is over. That
  // leaves a moment in which the second area must not have begun.
  engine.RunUntil([&] { return provider->LoadedInfoMap().contains(kHeader); });
  EXPECT_FALSE(resident.IsCompleted());
  EXPECT_EQ(log, (std::vector<std::string>{"init Header"}));  // the header is still closing
  Run(resident);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(PageCommonFixture, WithoutALayerTheStartReportsAndCreatesNothing) {
  auto bare = plat::GameObject::Create("Bare")->AddComponent<UIPageCommonProvider>();
  bare->PageCommonSettingsList().emplace_back("Settings/PageCommon.json");
  // Unlike the notification provider, which starts quietly without a layer, this one fails its
  // start with a coded error.
  EXPECT_THROW(StartServices(bare), KivException);
  EXPECT_EQ(errorCodes, (std::vector<std::string>{"F0012"}));
  EXPECT_TRUE(bare->LoadedInfoMap().empty());
  EXPECT_TRUE(log.empty());
}

TEST_F(PageCommonFixture, AnAreaIsCreatedClosedOnItsFirstRequestAndReusedAfterwards) {
  Start();
  // Taken after the start, so the residents' templates are already counted and the later
  // differences concern StreamVideo alone.
  const auto templates = AddressableController::HandleAssetCache().size();
  const auto video = std::dynamic_pointer_cast<RecordingArea>(GetArea(kStreamVideo));
  ASSERT_NE(video, nullptr);
  EXPECT_FALSE(Active(*video));
  EXPECT_EQ(LastState(*video), "CloseUI");
  EXPECT_EQ(AddressableController::HandleAssetCache().size(), templates + 1);

  // Opened by a page; a page's end leaves it as it is, and the next request returns it.
  video->Open();
  // Signals the end of a page to show that a named area outlives it: the next request returns the
  // same object, still open and initialised only once.
  KivEvent::OnLifeTimePageEnd("Home");
  EXPECT_EQ(GetArea(kStreamVideo), video);
  EXPECT_TRUE(Active(*video));
  EXPECT_EQ(video->initializeCount, 1);
  EXPECT_EQ(AddressableController::HandleAssetCache().size(), templates + 1);
  EXPECT_EQ(provider->Get(kStreamVideo), video);
}

TEST_F(PageCommonFixture, OverlappingFirstRequestsShareOneCreation) {
  Start();
  const auto templates = AddressableController::HandleAssetCache().size();
  const auto layerChildren = layer->GetLayer(Kiv::H("Common"))->gameObject().children().size();
  auto first = provider->GetAsync(kStreamVideo, {});
  auto second = provider->GetAsync(kStreamVideo, {});
  ASSERT_FALSE(first.IsCompleted()) << "the template is still loading";
  // Names the asset and the key directly while the requests above are still loading. The key
  // counts as taken from the moment a creation begins, not only once the area is recorded.
  auto direct = provider->CreateAsync("UI/StreamVideo.prefab", kStreamVideo, {});
  EXPECT_THROW(Run(direct), std::invalid_argument) << "a named create does not race the one under way";
  const auto a = Run(first);
  const auto b = Run(second);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::dynamic_pointer_cast<RecordingArea>(a)->initializeCount, 1);
  EXPECT_EQ(AddressableController::HandleAssetCache().size(), templates + 1);
  // One more child on the layer shows that a single instance was made, with no spare one left
  // behind by the second request.
  EXPECT_EQ(layer->GetLayer(Kiv::H("Common"))->gameObject().children().size(), layerChildren + 1);

  // A request that shared a failed creation tries once more itself, and fails alike.
  auto brokenFirst = provider->GetAsync(kBroken, {});
  auto brokenSecond = provider->GetAsync(kBroken, {});
  EXPECT_THROW(Run(brokenFirst), std::runtime_error);
  EXPECT_THROW(Run(brokenSecond), std::runtime_error);
  EXPECT_FALSE(provider->LoadedInfoMap().contains(kBroken));
  EXPECT_EQ(AddressableController::HandleAssetCache().size(), templates + 1);
}

TEST_F(PageCommonFixture, UnknownNamesReportTheirErrors) {
  Start();
  // Get never creates. For a name that is listed but has no instance it reports F0028, while a
  // name missing from the settings gives F0030 in the two calls below.
  EXPECT_THROW((void)provider->Get(kStreamVideo), KivException);  // listed but never requested
  auto unknown = provider->GetAsync(Kiv::H("Nope"), {});
  EXPECT_THROW(Run(unknown), KivException);
  // The settings lookup throws for an unknown name, where the notification provider returns null.
  EXPECT_THROW((void)provider->GetPageCommonSettingsData(Kiv::H("Nope")), KivException);
  EXPECT_EQ(errorCodes, (std::vector<std::string>{"F0028", "F0030", "F0030"}));
  ASSERT_NE(provider->GetPageCommonSettingsData(kStreamVideo), nullptr);
  EXPECT_EQ(provider->GetPageCommonSettingsData(kStreamVideo)->dirName, "Video");
}

TEST_F(PageCommonFixture, DeletingAnAreaReleasesItAndTheNextRequestMakesAFreshOne) {
  Start();
  const auto first = GetArea(kStreamVideo);
  // Counted while StreamVideo is loaded, so the delete has to bring the size down by exactly one.
  const auto templates = AddressableController::HandleAssetCache().size();
  provider->Delete(Kiv::H("Nope"));
  provider->Delete(kStreamVideo);
  EXPECT_TRUE(first->IsDisposed());
  EXPECT_FALSE(provider->LoadedInfoMap().contains(kStreamVideo));
  EXPECT_EQ(AddressableController::HandleAssetCache().size(), templates - 1);
  provider->Delete(kStreamVideo);  // the second time: nothing
  // The old area is disposed at once, but its liveness is checked after a frame. The pointer in
  // first stays valid, which also keeps the comparison with the new area meaningful.
  engine.StepFrame();
  EXPECT_FALSE(first->IsAlive());

  const auto second = GetArea(kStreamVideo);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_TRUE(second->IsAlive());
}

TEST_F(PageCommonFixture, InstancesByHandleAreNewEachTimeAndUseUpTheirNumberOnFailure) {
  Start();
  // Two calls for one name run side by side and are not merged, in contrast to GetAsync: they end
  // as handles 0 and 1 with different instances.
  auto first = provider->CreateAsync(kStreamVideo, {});
  auto second = provider->CreateAsync(kStreamVideo, {});
  EXPECT_EQ(Run(first).Value, 0);
  EXPECT_EQ(Run(second).Value, 1);
  const auto a = provider->Get<RecordingArea>(Handle(0));
  const auto b = provider->Get<RecordingArea>(Handle(1));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->initializeCount, 0);  // no initialisation by handle
  EXPECT_FALSE(Active(*a));
  EXPECT_EQ(LastState(*a), "CloseUI");
  // A handle asked for under the wrong type gives null and no error.
  EXPECT_EQ(provider->Get<BrokenArea>(Handle(0)), nullptr);
  EXPECT_FALSE(provider->LoadedInfoMap().contains(kStreamVideo));

  auto missing = provider->CreateAsync(Kiv::H("Nope"), {});
  EXPECT_THROW(Run(missing), KivException);
  EXPECT_EQ(errorCodes, (std::vector<std::string>{"F0030"}));
  auto fourth = provider->CreateAsync(kHeader, {});
  // The failed call in between used up number 2, so the sequence runs 0, 1, failure, 3. Numbers
  // are not handed out again.
  EXPECT_EQ(Run(fourth).Value, 3);

  // Dispose releases the named areas only; a handle entry goes with its own Delete.
  const auto header = provider->Get(kHeader);
  provider->Dispose();
  EXPECT_TRUE(header->IsDisposed());
  EXPECT_TRUE(provider->LoadedInfoMap().empty());
  EXPECT_EQ(provider->Get<RecordingArea>(Handle(0)), a);
  provider->Delete(Handle(0));
  EXPECT_TRUE(a->IsDisposed());
  EXPECT_EQ(provider->Get<RecordingArea>(Handle(0)), nullptr);
  // Deleting handle 0 leaves its neighbour from the same settings entry in place.
  EXPECT_EQ(provider->Get<RecordingArea>(Handle(1)), b);
}

TEST_F(PageCommonFixture, AFailedCreationLeavesNoRecordNoInstanceAndNoTemplate) {
  Start();
  const auto templates = AddressableController::HandleAssetCache().size();
  auto broken = provider->GetAsync(kBroken, {});
  // The exception of the area arrives unchanged and is not turned into a coded error.
  EXPECT_THROW(Run(broken), std::runtime_error);
  EXPECT_FALSE(provider->LoadedInfoMap().contains(kBroken));
  EXPECT_EQ(AddressableController::HandleAssetCache().size(), templates);
  // A frame is stepped before the scan so that a destroyed instance has left the scene. The loop
  // then looks for one stranded among the root objects.
  engine.StepFrame();
  for (const auto& root : engine.scenes().GetActiveScene().GetRootGameObjects()) {
    EXPECT_NE(root->name(), "Broken");
  }

  // A name registered already is refused before anything loads.
  auto twice = provider->CreateAsync("UI/Header.prefab", kHeader, {});
  // Header was created at the start, so its key is taken; the unchanged cache size shows that the
  // refusal cost no load.
  EXPECT_THROW(Run(twice), std::invalid_argument);
  EXPECT_EQ(AddressableController::HandleAssetCache().size(), templates);
}

}  // namespace
}  // namespace kiv::test
