// The in-game page's scene steps around the game: InitGame bringing the seagull group in
// from the game's own template and setting the camera's zoom, the scene start keeping the
// screen awake and storing the zavo fight's bounds, the scene end putting the screen, the
// camera, the deck's gauges and its select callback back; and the page view's entry and
// exit: the Chinese locales' font material and the stream-video area opened, unlocked,
// stopped, locked and closed. Frames are stepped on the engine's fixed step.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/variable/VariableService.h"
#include "framework/presentation/camera/CameraProvider.h"
#include "framework/presentation/camera/KivCamera.h"
#include "framework/ui/facade/KivUI.h"
#include "framework/ui/layer/UILayer.h"
#include "framework/ui/loading/UILoadingProvider.h"
#include "framework/ui/pagecommon/UIPageCommonProvider.h"
#include "game/app/util/ProjectConst.h"
#include "game/deck/FishingDeckRegistrations.h"
#include "game/deck/animal/AnimalObject.h"
#include "game/deck/cell/FishingDeckCell.h"
#include "game/deck/service/FishingDeckSceneBuilder.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/deck/util/FishingDeckUtil.h"
#include "game/deck/view/FishingDeck.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "game/domain/ProjectSettings.h"
#include "game/ingame/frame/loop/InGameViewController.h"
#include "game/ingame/frame/phase/InGameStateControlSystem.h"
#include "game/ingame/frame/view/UIInGame.h"
#include "game/ingame/settings/InGameSettingsLoader.h"
#include "game/ui/frame/FrameComponentRegistry.h"
#include "game/ui/frame/video/UIStreamVideoPageCommon.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SkeletonRenderer.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/native/ScreenSleep.h"
#include "platform/ui/animation/ClipAnimation.h"
#include "platform/ui/component/UIComponentTypes.h"
#include "platform/ui/graphic/RawImage.h"
#include "platform/ui/render/Camera.h"
#include "platform/ui/text/RichText.h"
#include "tests/game/ingame/InGameTestSupport.h"
#include "tests/support/FrameworkScope.h"

namespace nerolu {
namespace {

using plat::native::ScreenSleep;

// Differs from the 2.0 and 3.0 the tests put on the camera beforehand, so reading it back shows
// that the code under test wrote the zoom. It has an exact float value, which makes the plain
// equality checks sound.
constexpr float kZoom = 7.5f;

/// The game's own assets, a variable service, the animal provider with the game's animal
/// settings, a default camera and the deck built as the game-play scope builds it.
class InGameFrameSceneTest : public ingame_test::InGameFixture {
 protected:
  // Builds the world in dependency order: component types and registrations first, then the
  // services, the framework start, the camera chain, and last the settings and the deck, which are
  // loaded and built through all of these.
  InGameFrameSceneTest() {
    plat::UIComponentTypes::RegisterAll();  // the seagull group's clip players
    FishingDeckRegistrations::Install();
    // The sleep state is reached through static calls and so outlives a test. One test compares
    // the whole request history with an exact two-entry list, so it has to begin from a reset
    // state.
    ScreenSleep::Reset();
    variables = framework.AddComponentService<kiv::VariableService>();
    animals = framework.AddComponentService<AnimalService>();
    // Filled in before the framework starts, so start-up already finds the game's animal settings
    // in the list.
    animals->sceneObjectSettingsList = {plat::AssetReference(FishingDeckRegistrations::AnimalSettingsAddress)};
    framework.Start(engine);

    // Three objects form the chain: the provider hands out the KivCamera, which drives the engine
    // camera. The tests read the zoom at the far end, on the engine camera, so a break anywhere in
    // the chain shows up.
    auto cameraObject = plat::GameObject::Create("MainCamera");
    engineCamera = cameraObject->AddComponent<plat::Camera>();
    auto camera = cameraObject->AddComponent<kiv::KivCamera>();
    camera->SetEngineCamera(engineCamera);
    cameraProvider = plat::GameObject::Create("CameraProvider")->AddComponent<kiv::CameraProvider>();
    cameraProvider->SetDefaultCamera(camera);
    projectSettings->cameraZoomDefault = kZoom;

    // Run to completion here because both the phase machine and the loop controller take their
    // settings from the shared state. The bounds 1.0 and 3.0 checked in the scene test come from
    // this load.
    plat::Task<std::shared_ptr<InGameSettings>> load = LoadInGameSettingsAsync(kInGameSettingsAddress, {});
    state->InGameSettings = engine.RunUntilComplete(load);
    deckService = FishingDeckSceneBuilder::Build();
    // The scene test hangs its select callback on this view model and would dereference null
    // without it.
    deckService->_viewModel = std::make_shared<FishingDeckViewModel>();
  }
  // The deck helper goes before the deck it was built over. The frames are stepped while the
  // engine, a member of the base fixture, is still alive; this class's own members are destroyed
  // after this body and the base's after them.
  ~InGameFrameSceneTest() override {
    deckUtil.reset();
    if (deckService) plat::Object::Destroy(deckService->gameObject().SharedSelf());
    engine.StepFrames(2);
    ScreenSleep::Reset();
  }

  /// The phase machine alone, driven from PreInitGame until InitGame has run its steps.
  std::shared_ptr<InGameStateControlSystem> RunInitGame(std::shared_ptr<AnimalService> animalService,
                                                        std::shared_ptr<const ProjectSettings> settings) {
    // Positional initialisation: the shared state, a display mode fixed to Restart, and five empty
    // entries. The services that InitGame's steps use are then set by name, and animals and
    // settings may be null.
    InGameStateControlSystem::Services services{state, [] { return InGameDisplayMode::Restart; }, {}, {}, {}, {}, {}};
    services.animalService = std::move(animalService);
    services.projectSettings = std::move(settings);
    services.cameraProvider = cameraProvider;
    auto phases = std::make_shared<InGameStateControlSystem>(std::move(services));
    plat::Task<> init = phases->InitializeSystemAsync({});
    engine.RunUntilComplete(init);
    // The handler is called directly instead of through a fired event, so the run starts at
    // PreInitGame with no earlier phase needed.
    phases->OnPreInitGameEvent(kiv::EventParameter{});
    // Waits for the event that follows InitGame, with a limit of 600 so that a stuck phase fails
    // instead of hanging. EXPECT is used because gtest's ASSERT macros return without a value and
    // cannot stand in a function that returns one. The recorder must hold no PreStartGame from an
    // earlier run, or the wait ends at once.
    EXPECT_TRUE(engine.RunUntil([&] { return recorder->Count(InGameEvent::PreStartGame) > 0; }, 600))
        << "InitGame never reached the start of the game";
    // The caller owns the running machine and ends it with TerminateSystem.
    return phases;
  }

  /// The loop controller over the deck, the camera and the settings, its scene started.
  std::shared_ptr<InGameViewController> StartScene() {
    // Starts the scene and returns with its loop ready to be stepped; the caller steps the frames
    // and calls TerminateScene itself.
    controllerObject = plat::GameObject::Create("InGameViewController");
    auto controller = controllerObject->AddComponent<InGameViewController>();
    InGameViewController::Services services;
    services.runtimeState = state;
    // Page changes are recorded by event name instead of being carried out, and the page parameter
    // is dropped. The lambda captures the fixture, so the controller must not call it after the
    // fixture is gone.
    services.changePage = [this](const std::string& event, std::shared_ptr<kiv::IPageParameter>) {
      fired.push_back(event);
    };
    services.fishingDeckService = deckService;
    services.projectSettings = projectSettings;
    services.cameraProvider = cameraProvider;
    controller->Construct(std::move(services));
    plat::Task<> open = controller->InitializeSceneAsync("home", "InGame", {}, pageCancel.Token());
    engine.RunUntilComplete(open);
    return controller;
  }

  // Null both when the provider holds no object under the group's name and when the object is of
  // another type, so a non-null result also proves the type.
  [[nodiscard]] std::shared_ptr<SeagullObject> Seagulls() const {
    return std::dynamic_pointer_cast<SeagullObject>(animals->GetSceneObject(ProjectConst::AnimalSeagullGroup).first);
  }
  // The -1 marks a name that was never stored. It works because the bounds used in these tests are
  // all positive.
  [[nodiscard]] float GlobalFloat(const char* name) const {
    return variables->GlobalContainer()->Get(kiv::Kiv::H(name), -1.0f);
  }

  // Takes its cache path from the base fixture's folder, which is constructed before any member
  // here. Members are destroyed in reverse order, so the asset store outlives the framework and
  // the objects declared below it.
  plat::AssetStore assets{plat::AssetStoreSettings{NEROLU_ASSETS_DIR, folder.path() / "cache", nullptr}};
  test_support::FrameworkScope framework;
  std::shared_ptr<kiv::VariableService> variables;
  std::shared_ptr<AnimalService> animals;
  std::shared_ptr<plat::Camera> engineCamera;
  std::shared_ptr<kiv::CameraProvider> cameraProvider;
  // Created with the member because the constructor body already writes the default zoom into it.
  std::shared_ptr<ProjectSettings> projectSettings = std::make_shared<ProjectSettings>();
  std::shared_ptr<FishingDeckService> deckService;
  std::unique_ptr<FishingDeckUtil> deckUtil;
  plat::CancellationTokenSource pageCancel;
  std::shared_ptr<plat::GameObject> controllerObject;
  std::vector<std::string> fired;
};

TEST_F(InGameFrameSceneTest, InitGameBringsTheGamesSeagullsInBelowTheirPlaceAndZoomsTheCamera) {
  // A starting size other than the expected 7.5, so the check after InitGame cannot pass by
  // chance.
  engineCamera->set_orthographicSize(2.0f);
  const auto phases = RunInitGame(animals, projectSettings);
  EXPECT_EQ(engineCamera->orthographicSize(), kZoom);

  const auto gulls = Seagulls();
  ASSERT_TRUE(gulls) << "the provider made no seagull group from the game's template";
  EXPECT_TRUE(gulls->gameObject().activeSelf());
  EXPECT_EQ(gulls->DefaultPosition(), glm::vec3(0.0f, 10.0f, 0.0f)) << "the template's place";
  // The default position keeps the template's y of 10 while the object itself is placed at 10 - 10
  // = 0.
  EXPECT_EQ(gulls->transform().localPosition(), glm::vec3(0.0f, 0.0f, 0.0f)) << "ten below it";

  // The template's two players carry the clips the seagull presentation plays.
  const auto group = gulls->seagullAnimationPlayer.Get(*gulls);
  const auto cross = gulls->seagullCrossAnimationPlayer.Get(*gulls);
  ASSERT_TRUE(group && cross);
  // A fixed pick makes the entry animation repeatable: with 1 the group plays Seagull2Entry. The
  // source is static, so it is taken away again right after the two calls to keep it from reaching
  // other tests.
  SeagullObject::SetRandomSource([](int) { return 1; });
  gulls->PlayEntryAnim();
  gulls->PlayCrossDefaultAnim();
  SeagullObject::SetRandomSource(nullptr);
  EXPECT_TRUE(group->IsPlaying("Seagull2Entry"));
  EXPECT_TRUE(cross->IsPlaying("SeagullCrossDefault"));
  // The exit and cross clips are looked up, not played: a name missing from the template's player
  // gives null here.
  for (const auto name : SeagullObject::SeagullGroupAnimConst::SeagullExit) EXPECT_NE(group->GetState(name), nullptr);
  for (const auto name : SeagullObject::SeagullGroupAnimConst::SeagullCross) EXPECT_NE(cross->GetState(name), nullptr);
  phases->TerminateSystem();
}

// Covers the three combinations in which at least one of the two services is null; the test above
// covers both being present. Each missing service must skip its own step without holding up the
// start of the game.
TEST_F(InGameFrameSceneTest, InitGameWithoutAnimalsOrSettingsStillStartsAndLeavesTheCamera) {
  struct Case {
    bool withAnimals;
    bool withSettings;
    // The size expected afterwards: 7.5 when the settings are given, otherwise the 2.0 set at the
    // top of the round.
    float zoom;
  };
  for (const Case c : {Case{false, true, kZoom}, Case{true, false, 2.0f}, Case{false, false, 2.0f}}) {
    // Forgets the last round's PreStartGame; otherwise RunInitGame would see its count above zero
    // and return before this round's InitGame had run.
    recorder->seen.clear();
    engineCamera->set_orthographicSize(2.0f);
    const auto phases =
        RunInitGame(c.withAnimals ? animals : nullptr, c.withSettings ? projectSettings : nullptr);
    // The two flags are printed as digits, so a failure ending in 10 means animals without
    // settings.
    EXPECT_EQ(engineCamera->orthographicSize(), c.zoom) << c.withAnimals << c.withSettings;
    EXPECT_EQ(Seagulls() != nullptr, c.withAnimals) << c.withAnimals << c.withSettings;
    phases->TerminateSystem();
    // The provider is shared by the rounds. The second one creates a group and the third expects
    // none, so the group has to be removed in between.
    animals->Remove(ProjectConst::AnimalSeagullGroup);
    engine.StepFrames(1);
  }
}

TEST_F(InGameFrameSceneTest, TheSceneKeepsTheScreenAwakeAndItsEndPutsScreenCameraAndDeckBack) {
  // The static gauge calls below take no deck argument, so the helper has to be built over the
  // deck first. It is kept in the fixture so that the destructor can drop it before the deck.
  deckUtil = std::make_unique<FishingDeckUtil>(deckService);
  const auto controller = StartScene();
  EXPECT_EQ(ScreenSleep::sleepTimeout(), ScreenSleep::NeverSleep);
  // The game's settings name the fight's bounds; they are constants of the global variables.
  EXPECT_EQ(GlobalFloat("ZavoFightRandomTimeMin"), 1.0f);
  // Both bounds differ from the -1 fallback, so they were really stored under the names in the
  // settings.
  EXPECT_EQ(GlobalFloat("ZavoFightRandomTimeMax"), 3.0f);

  // What the game leaves behind: a zoomed camera, a cell's gauge and rates, a select callback.
  engineCamera->set_orthographicSize(3.0f);
  const auto cell = deckService->GetFishingDeck()->GetCell(DeckPosition(1));
  ASSERT_TRUE(cell);
  FishingDeckUtil::DisplayTapGauge(DeckPosition(1), 5.0, false);
  FishingDeckUtil::ShowHitRate(DeckPosition(1), "10", "20", "30", "40");
  // Both displays are asserted to be on first; otherwise finding them off after the scene end
  // would prove nothing.
  ASSERT_TRUE(cell->tapGauge.Get(*cell)->gameObject().activeSelf());
  ASSERT_TRUE(cell->hitRate.Get(*cell)->gameObject().activeSelf());
  int selects = 0;
  // Holds a reference to a local of this test, and counts calls so the end can show that the
  // callback was dropped without being run.
  deckService->_viewModel->OnSelectDeckCellAction = [&selects](DeckPosition, bool) { ++selects; };

  // Raising the flag in the shared state is what ends the loop. The controller notices it while
  // frames are stepped, fires the result event once and stops, but leaves the clean-up to
  // TerminateScene.
  state->IsGameLoopEnd = true;
  engine.StepFrames(2);
  ASSERT_FALSE(controller->IsLoopRunning());
  EXPECT_EQ(fired, std::vector<std::string>{InGameViewController::EventInGameResult});
  EXPECT_EQ(ScreenSleep::sleepTimeout(), ScreenSleep::NeverSleep) << "awake until the page is left";

  controller->TerminateScene();
  EXPECT_EQ(ScreenSleep::sleepTimeout(), ScreenSleep::SystemSetting);
  // The full history, not just the last value: one request at the scene start and one at its end.
  // A repeated request would fail here even though the final timeout was right.
  EXPECT_EQ(ScreenSleep::Requests(), (std::deque<std::int32_t>{ScreenSleep::NeverSleep, ScreenSleep::SystemSetting}));
  // Back from 3.0 to the settings' default zoom of 7.5.
  EXPECT_EQ(engineCamera->orthographicSize(), kZoom);
  EXPECT_FALSE(cell->tapGauge.Get(*cell)->gameObject().activeSelf());
  EXPECT_FALSE(cell->hitRate.Get(*cell)->gameObject().activeSelf());
  EXPECT_FALSE(deckService->_viewModel->OnSelectDeckCellAction) << "a tap after the game reaches no game";
  EXPECT_EQ(selects, 0);
}

// The rows build on each other and share one global container, so their order matters and nothing
// is cleared between them.
TEST_F(InGameFrameSceneTest, TheFirstGamesFightBoundsStayForLaterGames) {
  // A name left empty stores nothing; a stored bound is a constant that later games keep.
  struct Game {
    const char* minName;
    float min;
    const char* maxName;
    float max;
    float expectedMin;
    float expectedMax;
  };
  // Row one has no minimum name, so FightMin still reads as the -1 fallback while FightMax becomes
  // 6. Row two stores FightMin as 2, but its 9 does not replace the 6. Row three's 8 does not
  // replace the 2, and its unnamed maximum changes nothing.
  const Game games[] = {{"", 4.0f, "FightMax", 6.0f, -1.0f, 6.0f},
                        {"FightMin", 2.0f, "FightMax", 9.0f, 2.0f, 6.0f},
                        {"FightMin", 8.0f, "", 9.0f, 2.0f, 6.0f}};
  for (const Game& g : games) {
    InGameSettings settings;
    settings.zavoFightRandomTimeMinName = g.minName;
    settings.zavoFightRandomTimeMin = g.min;
    settings.zavoFightRandomTimeMaxName = g.maxName;
    settings.zavoFightRandomTimeMax = g.max;
    InGameViewController::StoreZavoFightVariables(settings);
    EXPECT_EQ(GlobalFloat("FightMin"), g.expectedMin) << g.min;
    EXPECT_EQ(GlobalFloat("FightMax"), g.expectedMax) << g.max;
  }
}

// --- the page view's entry and exit -----------------------------------------------------------

void PutFile(const std::filesystem::path& path, const nlohmann::json& content) {
  // An output stream does not create missing folders. The stream on the next line is a temporary
  // that closes at the end of its statement, so the file is complete when this returns.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content.dump();
}

/// A page-common provider with the stream-video area on its layer, a localisation system
/// with the game's four locales, and the page view with its time and stamina texts.
class InGamePageEntryTest : public ::testing::Test {
 protected:
  // The default argument lets gtest construct the fixture for the plain tests, while the derived
  // fixture passes false. The prefab file is written either way; the flag decides only whether the
  // provider's settings list the area.
  explicit InGamePageEntryTest(bool listsVideoArea = true) {
    plat::UIComponentTypes::RegisterAll();  // the clip players of templates
    FishingDeckRegistrations::Install();
    FrameComponentRegistry::RegisterAll();
    // The files go under root, the folder the asset store reads from, and are written before the
    // framework starts. The prefab's path below root is the reference that the settings entry
    // uses.
    PutFile(folder.path() / "root/UI/StreamVideo.prefab",
            {{"name", "StreamVideo"},
             {"rect", true},
             {"components",
              {{{"$type", "UIStreamVideoPageCommon"}, {"vlcPlayerRawImage", "Screen"}},
               {{"$type", "ClipAnimation"},
                {"states", {{{"name", "OpenUI"}, {"length", 0.2}}, {{"name", "CloseUI"}, {"length", 0.2}}}}}}}});
    nlohmann::json areas = nlohmann::json::array();
    if (listsVideoArea) areas.push_back({{"name", "StreamVideo"}, {"pageCommonAssetRef", "UI/StreamVideo.prefab"}});
    PutFile(folder.path() / "root/Settings/PageCommon.json", {{"pageCommonSettingsDataList", areas}});
    auto layerObject = plat::GameObject::CreateUI("UILayer");
    layer = layerObject->AddComponent<kiv::UILayer>();
    // The child object is named Common, the same name given to the provider as its layer below;
    // the two must stay equal for the area to find its place.
    layer->uiLayerList().push_back(
        {plat::GameObject::CreateUI("Common", layerObject.get())->GetComponent<plat::RectTransform>()});
    provider = plat::GameObject::Create("UIPageCommonProvider")->AddComponent<kiv::UIPageCommonProvider>();
    provider->PageCommonSettingsList().emplace_back("Settings/PageCommon.json");
    provider->SetPageCommonUILayerName("Common");
    provider->SetUILayer(layer);
    framework.AddService(layer);
    framework.AddService(provider);
    framework.Start(engine);
    // Built after the framework has started, over the same provider. The static KivUI call in
    // Area() reaches that provider through this instance, so it is kept alive for the whole test.
    ui = std::make_unique<kiv::KivUI>(kiv::KivUI::Services{.loadingProvider = loading, .pageCommonProvider = provider});

    auto viewObject = plat::GameObject::CreateUI("UIInGame");
    // The two labels are children of the view's object, and their names must match the paths set
    // on the view below, which is how it finds them.
    timeLabel = plat::GameObject::CreateUI("Time", viewObject.get())->AddComponent<plat::RichText>();
    staminaLabel = plat::GameObject::CreateUI("Stamina", viewObject.get())->AddComponent<plat::RichText>();
    view = viewObject->AddComponent<UIInGame>();
    view->timeTMP.SetPath("Time");
    view->staminaTMP.SetPath("Stamina");
    view->blackOutlineWhiteMaterial = outlined;
  }
  // Takes down the UI entry point, then the view's object, and steps a frame while the engine and
  // the providers still exist as members.
  ~InGamePageEntryTest() override {
    ui.reset();
    plat::Object::Destroy(view->gameObject().SharedSelf());
    engine.StepFrames(1);
  }

  // Runs the asynchronous request to its end and returns the area. Meant for the fixture that
  // lists the area, since asking for an unlisted one is reported as an error.
  [[nodiscard]] std::shared_ptr<UIStreamVideoPageCommon> Area() {
    auto get = kiv::KivUI::GetPageCommonAsync<UIStreamVideoPageCommon>(PageCommonConst::StreamVideo, {});
    return engine.RunUntilComplete(get);
  }

  // Declared first because the engine and the asset store take their paths from it, and so
  // destroyed last. The engine likewise precedes the loading provider, whose game object is
  // created in its member initialiser.
  test_support::TemporaryFolder folder;
  plat::Engine engine{test_support::PersistentDataIn(folder)};
  plat::AssetStore assets{plat::AssetStoreSettings{folder.path() / "root", folder.path() / "cache", nullptr}};
  plat::LocalizationSystem localization{assets};
  std::shared_ptr<kiv::EventDispatcher> events = std::make_shared<kiv::EventDispatcher>();
  test_support::FrameworkScope framework;
  std::shared_ptr<kiv::UILoadingProvider> loading =
      plat::GameObject::Create("UILoadingProvider")->AddComponent<kiv::UILoadingProvider>();
  std::shared_ptr<kiv::UILayer> layer;
  std::shared_ptr<kiv::UIPageCommonProvider> provider;
  std::unique_ptr<kiv::KivUI> ui;
  std::shared_ptr<plat::Material> outlined = std::make_shared<plat::Material>("BlackOutlineWhite");
  std::shared_ptr<plat::RichText> timeLabel;
  std::shared_ptr<plat::RichText> staminaLabel;
  std::shared_ptr<UIInGame> view;
};

TEST_F(InGamePageEntryTest, TheChineseLocalesDrawTheTimeAndStaminaOutlined) {
  // Stands for the material the labels have in the scene, which the other locales must leave in
  // place.
  const auto sceneMaterial = std::make_shared<plat::Material>("Scene");
  struct Case {
    const char* locale;
    bool outlined;
  };
  for (const Case c : {Case{"en-US", false}, Case{"ja", false}, Case{"zh-CN", true}, Case{"zh-Hant", true}}) {
    localization.SetSelectedLocale(*localization.GetLocale(c.locale));
    // Both labels are reset each round, as the outlined material from one Chinese locale would
    // otherwise still be there and let the next one pass untested.
    timeLabel->set_fontSharedMaterial(sceneMaterial);
    staminaLabel->set_fontSharedMaterial(sceneMaterial);
    EXPECT_EQ(UIInGame::IsChineseLocaleSelected(), c.outlined) << c.locale;
    view->ApplyLocaleFontMaterial();
    // For ja both labels must still hold the scene material; for zh-Hant both must hold the view's
    // outlined one. Pointers are compared, so an equal copy of the material would not pass.
    const auto expected = c.outlined ? outlined : sceneMaterial;
    EXPECT_EQ(timeLabel->fontSharedMaterial(), expected) << c.locale;
    EXPECT_EQ(staminaLabel->fontSharedMaterial(), expected) << c.locale;
  }
}

TEST_F(InGamePageEntryTest, EntryOpensAndUnlocksTheVideoAreaAndExitStopsLocksAndClosesIt) {
  // Created locked and closed, as another page leaves it.
  const auto area = Area();
  ASSERT_TRUE(area);
  // Locked by hand so that finding it unlocked after the entry shows the entry did it.
  area->Lock();
  // Named after the prefab's vlcPlayerRawImage path and placed under the area, so that the area
  // finds it as its video surface. It is added before the page entry runs.
  auto screen = plat::GameObject::CreateUI("Screen", &area->gameObject())->AddComponent<plat::RawImage>();

  plat::Task<> entry = view->InitializeMainUIAsync("home", "InGame", {}, {});
  engine.RunUntilComplete(entry);
  EXPECT_TRUE(area->IsOpen());
  EXPECT_FALSE(area->IsLocked()) << "adverts may play during the game";
  screen->set_enabled(true);  // an advert's video on show

  plat::Task<> exit = view->TerminateMainUIAsync("in_game_result", "InGame", {});
  engine.RunUntilComplete(exit);
  // Closing is animated, with a CloseUI clip of 0.2, so some frames are stepped before the final
  // state is checked.
  engine.StepFrames(10);
  EXPECT_FALSE(screen->enabled()) << "the video surface hidden";
  EXPECT_TRUE(area->IsLocked()) << "no advert starts after the game";
  EXPECT_FALSE(area->IsOpen());
}

/// The client's build: a page-common provider that lists no stream-video area.
class InGamePageWithoutVideoAreaTest : public InGamePageEntryTest {
 protected:
  // Everything except the settings entry is set up as in the base fixture, so any difference in
  // behaviour comes from the unlisted area.
  InGamePageWithoutVideoAreaTest() : InGamePageEntryTest(false) {}
};

TEST_F(InGamePageWithoutVideoAreaTest, EntryAndExitSkipTheAreaWithoutReportingAnError) {
  // Asking the provider for an area it does not list reports an error and fails the page.
  EXPECT_FALSE(UIInGame::HasStreamVideoArea());
  plat::Task<> entry = view->InitializeMainUIAsync("home", "InGame", {}, {});
  // EXPECT rather than ASSERT, so the exit is still tried when the entry throws.
  EXPECT_NO_THROW(engine.RunUntilComplete(entry));
  plat::Task<> exit = view->TerminateMainUIAsync("in_game_result", "InGame", {});
  EXPECT_NO_THROW(engine.RunUntilComplete(exit));
}

}  // namespace
}  // namespace nerolu
