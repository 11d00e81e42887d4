// The deck view, its cells and its service on the stepped clock, with the lands and
// thumbnails downloaded from the loopback image server: binding 1, 6 and 16 cells, land
// scaling from the PNG widths (read here from the IHDR chunk), taps and long taps through
// the cells' pointer triggers and the event bus, flicks and swipes, clips, the newest land
// request winning over a slow one, failed loads loading again, camera presets and the
// facade of single cells.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/event/KivEvent.h"
#include "framework/core/lifetime/LifeTime.h"
#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/cache/CacheContainer.h"
#include "framework/data/cache/WebTextureLoader.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/page/gesture/TouchGestureDispatcher.h"
#include "framework/presentation/camera/CameraProvider.h"
#include "framework/presentation/camera/KivCamera.h"
#include "framework/presentation/asset/AddressableController.h"
#include "game/app/asset/AssetLoader.h"
#include "game/app/asset/AssetUtil.h"
#include "game/deck/FishingDeckConst.h"
#include "game/deck/FishingDeckRegistrations.h"
#include "game/deck/parts/FishingDeckTackle.h"
#include "game/deck/parts/FishingDeckItem.h"
#include "game/deck/parts/FishingDeckLand.h"
#include "game/deck/parts/FishingDeckTapGauge.h"
#include "game/deck/cell/FishingDeckCell.h"
#include "game/deck/cell/FishingDeckCellTouchTrigger.h"
#include "game/deck/service/FishingDeckSceneBuilder.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/deck/settings/FishingDeckSettings.h"
#include "game/deck/util/FishingDeckUtil.h"
#include "game/deck/view/FishingDeck.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SkeletonRenderer.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/SkeletonAtlas.h"
#include "platform/image/Texture2D.h"
#include "platform/ui/graphic/RawImage.h"
#include "tests/framework/presentation/PresentationEventTestSupport.h"
#include "tests/peers/web/NetTestPeers.h"
#include "tests/support/FrameworkScope.h"
#include "tests/support/FrameworkTestSettings.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu {
namespace {

// An eighth of a second is exact in binary, so sums of frames carry no rounding error and a time
// limit falls on a definite frame: two frames are exactly 250 ms and four are exactly 0.5 s. The
// spray test steps more finely, with a step of its own.
constexpr float kSceneStep = 0.125f;

// Encodes a picture of one flat colour, with every channel, alpha included, at 200. The tests
// compare widths and not pixels, so the content is irrelevant and the height can stay small.
std::string ScenePng(int width, int height) {
  const std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4), 200);
  const auto png = plat::EncodePng(width, height, rgba);
  return std::string(png.begin(), png.end());
}

// The width a PNG declares: bytes 16 to 19, big-endian, of its IHDR chunk.
int SceneIhdrWidth(const std::string& png) {
  // A PNG begins with an 8-byte signature and the 4-byte length of its first chunk, so the chunk's
  // type stands at offset 12 and its data, with the width first, at 16. The expectation does not
  // stop the function, so the width is still computed after a mismatch.
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  // Each byte passes through unsigned char before it is widened. Where char is signed, a byte of
  // 0x80 or more would otherwise be sign-extended and spoil the combined value. For a width of
  // 1024 the bytes are 0, 0, 4, 0, and 4 << 8 gives 1024.
  const auto b = [&](int i) { return static_cast<unsigned>(static_cast<unsigned char>(png[static_cast<std::size_t>(i)])); };
  return static_cast<int>((b(16) << 24) | (b(17) << 16) | (b(18) << 8) | b(19));
}

// The numbers expected in the tests follow from these. The deckScale list is picked by the number
// of bound cells: one cell takes the first entry, six take the sixth, and larger decks stay on
// that last one. The deckSortingOrder list is picked by cell position in the same way, so its
// fourth entry, 13, also serves later positions. Change a value here and the expected scales,
// orders, waits or camera positions must change too.
constexpr const char* kSceneSettings = R"({
  "landDistanceDefault": 2.0, "baseScale": 1.0, "verticalAspScale": 0.5, "longTapCheckTimeMilliSeconds": 500,
  "cellMoveTime": 0.5, "baseLandImageSize": 512, "addCellPointEnterColor": [0.5, 0.5, 0.5, 1],
  "deckScale": [{"scale": 1.6, "offsetPos": [0, 1, 0]}, {"scale": 1.5, "offsetPos": [0, 2, 0]},
                {"scale": 1.4}, {"scale": 1.3}, {"scale": 1.2}, {"scale": 1.1, "offsetPos": [0, 6, 0]}],
  "deckSortingOrder": [16, 15, 14, 13],
  "offsetPosList": [{"name": "Home", "offsetPos": [0, -3, -10]}, {"name": "InGame", "offsetPos": [0, 2, -10]}]
})";

// Data runs from the image server through the texture loader into the cells, and from the view
// model through the service into the deck. What the deck reports comes back through the view
// model's callbacks as short strings in calls, which the tests compare in order. Time moves only
// when the engine is stepped, so a test decides on which frame a download, tween or clip is looked
// at.
class DeckSceneTest : public kiv::testing::PresentationEventFixture {
 protected:
  void SetUp() override {
    updater = framework.AddUpdater();
    gestures = framework.AddService(std::make_shared<kiv::TouchGestureDispatcher>(std::make_shared<kiv::TouchChecker>()));
    framework.Start(engine);
    cacheObject = plat::GameObject::Create("Cache");
    cache = cacheObject->AddComponent<kiv::CacheContainer>();
    cache->set_CacheSettings({"ImageCache", 600});
    // The start-up tasks need the engine to run them, and they are finished in order of
    // dependence: the cache first, then the loader built on it, then the facade that is given the
    // loader.
    auto cacheStart = cache->OnAllServiceInitializedAsync({});
    engine.RunUntilComplete(cacheStart);
    loader = std::make_shared<kiv::WebTextureLoader>(cache);
    auto start = loader->OnAllServiceInitializedAsync({});
    engine.RunUntilComplete(start);
    facade.emplace(loader);
    // The widths are the part that matters: the two lands differ so that their scales differ, and
    // the mask and the tackle have widths of their own so that a test can tell which file arrived.
    // The bytes are kept in pngs so that the expected width can be read from what was served.
    for (const auto& [name, width] : {std::pair{"land1024.png", 1024}, std::pair{"land512.png", 512},
                                      std::pair{"mask.png", 64}, std::pair{"tackle.png", 32}}) {
      pngs[name] = ScenePng(width, 8);
      server.ServeFile(name, pngs[name], "image/png");
    }
    pngs["slow.png"] = ScenePng(256, 8);
    // The final argument holds the answer back until OpenGate is called, so a request for this
    // file stays pending for as long as a test needs it.
    server.ServeFile("slow.png", pngs["slow.png"], "image/png", true);

    // The resolution is set through a static call and one of the tests changes it, so it is set
    // again before each test. Its diagonal, about 2202 pixels, is also what the flick distance is
    // measured against.
    plat::Screen::SetResolution(1080, 1920);
    settings = FishingDeckSettings::FromJson(kSceneSettings);
    vm = std::make_shared<FishingDeckViewModel>();
    vm->deckSettings = settings;
    // The callbacks turn a report into text, so one comparison checks the kind of report, the
    // position and the order together. A long tap on cell 1 becomes "long 1" and a short one
    // "select 1".
    vm->OnSelectDeckCellAction = [this](DeckPosition p, bool longTap) {
      calls.push_back((longTap ? "long " : "select ") + std::to_string(p.Value));
    };
    vm->OnUnSelectDeckCellAction = [this](bool other, DeckPosition p) {
      calls.push_back((other ? "unselect other " : "unselect ") + std::to_string(p.Value));
    };
    vm->OnAddDeckCellAction = [this](DeckPosition p) { calls.push_back("add " + std::to_string(p.Value)); };
    vm->OnMoveAction = [this](FishingDeckMoveState s) {
      calls.push_back(s == FishingDeckMoveState::Center ? "move center" : "move default");
    };
    // The service is wired by hand here: its view model, settings, gesture dispatcher and camera
    // provider are all in place before InjectChild runs, and the deck is fetched after that.
    service = FishingDeckSceneBuilder::Build();
    service->_viewModel = vm;
    service->_deckSettings = settings;
    service->_touchGestureDispatcher = gestures;
    cameraObject = plat::GameObject::Create("Camera");
    camera = cameraObject->AddComponent<kiv::KivCamera>();
    cameraProvider = plat::GameObject::Create("CameraProvider")->AddComponent<kiv::CameraProvider>();
    cameraProvider->SetDefaultCamera(camera);
    service->_cameraProvider = cameraProvider;
    service->InjectChild();
    deck = service->GetFishingDeck();
    // Several tests initialise a single cell without going through the service, so the cells are
    // given the settings here. A link is resolved against the object that owns it, which is why
    // the deck is passed to Get.
    for (const auto& link : deck->deckCellList) link.Get(*deck)->deckSettings = settings;
  }
  void TearDown() override {
    // The gate opens first so that a download still held back can finish. The service is then
    // destroyed, and two frames let that destruction and any remaining work run while the texture
    // facade still exists; the facade goes last.
    server.OpenGate();
    plat::Object::Destroy(service->gameObject().SharedSelf());
    engine.StepFrames(2);
    facade.reset();
  }

  // Builds the model of a thumbnail cell whose images come from the loopback server. The tackle id
  // is made from the position, so cell 3 has "903"; without a tackle the id is "-1" and the
  // address is empty. Tests that need another mode or no land image change the returned model
  // before binding it.
  std::shared_ptr<FishingDeckCellViewModel> Cell(int position, const std::string& land, bool tackle = true,
                                                 const std::string& landFile = "land1024.png") {
    auto c = std::make_shared<FishingDeckCellViewModel>();
    c->DeckPosition = DeckPosition(position);
    c->DisplayMode = FishingDeckCellDisplayMode::Thumbnail;
    c->LandId = LandId(OptionalText(land));
    c->LandImageUrl = server.Url("/file/" + landFile);
    c->LandMaskImageUrl = server.Url("/file/mask.png");
    c->TackleId = TackleId(OptionalText(tackle ? "90" + std::to_string(position) : "-1"));
    c->TackleImageUrl = tackle ? server.Url("/file/tackle.png") : std::string();
    // Update runs once the fields above are filled in. Tests that change the model afterwards do
    // not call it again, so their changes reach the cell as they were written.
    c->Update();
    return c;
  }
  // Replaces the whole list with cells at positions 1 to the given count, with the lands "land1",
  // "land2" and so on, and runs the service's initialisation to its end. Calling it again in the
  // same test rebinds the same deck. The cell-count tween is not waited for, so a test that checks
  // the scale must run frames afterwards.
  void Bind(int cells) {
    vm->DeckCellViewModelList.clear();
    for (int p = 1; p <= cells; ++p) vm->DeckCellViewModelList.push_back(Cell(p, "land" + std::to_string(p)));
    auto init = service->InitializeDeckAsync({});
    engine.RunUntilComplete(init);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kSceneStep);
  }
  // The trigger is a component of the land's object, not of the cell's own. It is looked up on
  // each call, so no reference is kept across a rebinding.
  std::shared_ptr<FishingDeckCellTouchTrigger> Trigger(int position) {
    return deck->GetCell(DeckPosition(position))->land.Get(*deck->GetCell(DeckPosition(position)))
        ->gameObject().GetComponent<FishingDeckCellTouchTrigger>();
  }
  // Fills in just the first finger. The vector from begin to now gives the direction and length of
  // the move, and y grows upwards, so a smaller y in now means a move down.
  static kiv::TouchParameter Gesture(kiv::EGestureKind kind, glm::vec2 begin, glm::vec2 now) {
    kiv::TouchParameter p;
    p.FingerStateArray[0].GestureKind = kind;
    p.FingerStateArray[0].TouchBeginPosition = begin;
    p.FingerStateArray[0].TouchPosition = now;
    return p;
  }

  test_support::FrameworkScope framework;
  std::shared_ptr<kiv::Updater> updater;
  std::shared_ptr<kiv::TouchGestureDispatcher> gestures;
  plat::test::LocalHttpServer server;
  std::map<std::string, std::string> pngs;
  // Members are initialised in the order of their declaration and destroyed in reverse. The
  // containers must therefore stand before the facades that take them: models before modelFacade,
  // executor before dataApi.
  std::shared_ptr<kiv::DataModelContainer> models = std::make_shared<kiv::DataModelContainer>();
  kiv::KivDataModel modelFacade{models};
  std::shared_ptr<kiv::DataApiExecutor> executor = std::make_shared<kiv::DataApiExecutor>();
  kiv::KivDataApi dataApi{executor};
  test_support::ScopedEncryptKey key{"DeckSceneTestKey32LettersAndDigt"};
  std::shared_ptr<plat::GameObject> cacheObject;
  std::shared_ptr<kiv::CacheContainer> cache;
  std::shared_ptr<kiv::WebTextureLoader> loader;
  // Optional because the loader it needs exists only after SetUp has started it, and because
  // TearDown has to end it at a chosen point, after the last frames have run.
  std::optional<kiv::KivWebTexture> facade;
  std::shared_ptr<FishingDeckSettings> settings;
  std::shared_ptr<FishingDeckViewModel> vm;
  std::shared_ptr<FishingDeckService> service;
  std::shared_ptr<FishingDeck> deck;
  std::shared_ptr<plat::GameObject> cameraObject;
  std::shared_ptr<kiv::KivCamera> camera;
  std::shared_ptr<kiv::CameraProvider> cameraProvider;
  std::vector<std::string> calls;
};

TEST_F(DeckSceneTest, BindingDecksOfOneSixAndSixteenCells) {
  struct Row {
    int cells;
    float scale;
    glm::vec3 offset;
  };
  // The rows rebind one and the same deck, so the later ones also check that the scale moves on
  // from the previous row's value, from 1.6 to 1.1. Sixteen cells exceed the six deckScale entries
  // and take the last.
  for (const Row& row : {Row{1, 1.6f, {0, 1, 0}}, Row{6, 1.1f, {0, 6, 0}}, Row{16, 1.1f, {0, 6, 0}}}) {
    SCOPED_TRACE(row.cells);
    Bind(row.cells);
    EXPECT_EQ(deck->EnableCellNum(), row.cells);
    // All sixteen positions are looked at in every row, so a cell past the bound count must be
    // inactive and hold no view model, and not merely be left out of the count.
    for (int p = 1; p <= 16; ++p) {
      const auto cell = deck->GetCell(DeckPosition(p));
      EXPECT_EQ(cell->gameObject().activeSelf(), p <= row.cells) << p;
      EXPECT_EQ(cell->CurrentViewModel() != nullptr, p <= row.cells) << p;
      EXPECT_EQ(deck->IsEnableDeckCell(DeckPosition(p)), p <= row.cells);
    }
    // Five frames are 0.625 s, one frame more than the tween needs.
    Frames(5);  // the cell-count tween runs cellMoveTime (0.5 s)
    const auto& t = deck->cellNumScaleOffset.Get(*deck);
    EXPECT_NEAR(t->localScale().x, row.scale, 1e-5f);
    EXPECT_NEAR(t->localPosition().y, row.offset.y, 1e-5f);
  }
  // The spread: each parent at its saved position times landDistanceDefault.
  const auto cell1 = deck->GetCell(DeckPosition(11));  // row 0, column 1: saved (-1, 2, 0)
  // With landDistanceDefault at 2, the saved (-1, 2, 0) becomes (-2, 4, 0).
  EXPECT_EQ(cell1->transform().parent()->localPosition(), glm::vec3(-2, 4, 0));
  // Camera at the preset plus the detail offset.
  EXPECT_EQ(camera->transform().position(), glm::vec3(0, 0, 0));
}

TEST_F(DeckSceneTest, LandsScaleByTheirImageWidthAndSortByPosition) {
  vm->DeckCellViewModelList = {Cell(1, "a", true, "land1024.png"), Cell(2, "b", true, "land512.png"),
                               Cell(6, "c", false, "land512.png")};
  vm->DeckCellViewModelList[2]->LandImageUrl.reset();  // no image: the base size over 1024
  auto init = service->InitializeDeckAsync({});
  engine.RunUntilComplete(init);
  struct Row {
    int position;
    float scale;
    int order;
  };
  // The expected scales are taken from the header of the served files, so they stay right if the
  // widths in SetUp change. The orders come from the position: 1 takes 16, 2 takes 15, and 6 lies
  // past the four entries and takes 13.
  for (const Row& row : {Row{1, 512.0f / SceneIhdrWidth(pngs["land1024.png"]), 16},
                         Row{2, 512.0f / SceneIhdrWidth(pngs["land512.png"]), 15}, Row{6, 512.0f / 1024.0f, 13}}) {
    const auto cell = deck->GetCell(DeckPosition(row.position));
    EXPECT_FLOAT_EQ(cell->land.Get(*cell)->localScale().x, row.scale) << row.position;
    EXPECT_EQ(cell->landSprite.Get(*cell)->sortingOrder, row.order) << row.position;
  }
  const auto first = deck->GetCell(DeckPosition(1));
  // The assertion ends the test here if nothing was loaded, because the lines below dereference
  // the texture.
  ASSERT_TRUE(first->LandTexture());
  EXPECT_EQ(first->LandTexture()->width(), 1024);
  EXPECT_EQ(first->LandMaskTexture()->width(), 64);
  EXPECT_EQ(first->TackleTexture()->width(), 32);
  // The land part holds what the cell loaded; a cell without an image holds nothing.
  ASSERT_TRUE(first->GetLand());
  EXPECT_EQ(first->GetLand()->LandTexture, first->LandTexture());
  EXPECT_EQ(first->GetLand()->LandMaskTexture, first->LandMaskTexture());
  EXPECT_EQ(first->GetLand()->LandSpriteRenderer, first->landSprite.Get(*first));
  // LandSprite is compared with the texture's name, unlike the neighbouring fields, which refer to
  // the objects themselves.
  EXPECT_EQ(first->GetLand()->LandSprite, first->LandTexture()->name());
  EXPECT_EQ(first->GetLand()->ZavoPosition, first->ZavoPosition());
  const auto imageless = deck->GetCell(DeckPosition(6))->GetLand();
  EXPECT_FALSE(imageless->LandTexture);
  EXPECT_FALSE(imageless->LandSpriteRenderer);
  EXPECT_TRUE(first->tackle.Get(*first)->gameObject().activeSelf());
  EXPECT_FALSE(first->loading.Get(*first)->gameObject().activeSelf());
  // The tackle-less cell shows the store bubble, not the tackle.
  const auto empty = deck->GetCell(DeckPosition(6));
  // The model was created with the Thumbnail mode but without a tackle, and by the time it is
  // bound its mode is NoTackle.
  EXPECT_EQ(empty->CurrentViewModel()->DisplayMode, FishingDeckCellDisplayMode::NoTackle);
  EXPECT_TRUE(empty->bubble.Get(*empty)->gameObject().activeSelf());
  EXPECT_FALSE(empty->tackle.Get(*empty)->gameObject().activeSelf());
  // A position past the sorting list takes its last entry; 0 takes the first.
  EXPECT_EQ(FishingDeckCell::GetSafeIndex(4, 9), 3u);
  EXPECT_EQ(FishingDeckCell::GetSafeIndex(4, 0), 0u);
  EXPECT_EQ(FishingDeckCell::GetSafeIndex(0, 3), 0u);
}

TEST_F(DeckSceneTest, PlacedItemsShowTheirPictureOnlyInTheModesThatShowItems) {
  struct Row {
    int position;
    FishingDeckCellDisplayMode mode;
    const char* file;  // null: no item
    bool shown;
  };
  // The fourth row is the telling one: it has an item picture, but its mode does not show items,
  // so the part must stay hidden and its image must get no model. The third is hidden for the
  // other reason, having no item.
  const Row rows[] = {
      {1, FishingDeckCellDisplayMode::Thumbnail, "tackle.png", true},
      {2, FishingDeckCellDisplayMode::NoTackle, "mask.png", true},
      {3, FishingDeckCellDisplayMode::Thumbnail, nullptr, false},
      {4, FishingDeckCellDisplayMode::InGameActive, "tackle.png", false},
  };
  vm->DeckCellViewModelList.clear();
  for (const Row& row : rows) {
    auto model = Cell(row.position, "land" + std::to_string(row.position), row.mode != FishingDeckCellDisplayMode::NoTackle);
    // The mode is set after Cell has run, because Cell writes Thumbnail. The tackle argument above
    // is matched to the mode, so that a NoTackle row really has no tackle.
    model->DisplayMode = row.mode;
    if (row.file != nullptr) model->ItemImageUrl = server.Url(std::string("/file/") + row.file);
    vm->DeckCellViewModelList.push_back(model);
  }
  auto init = service->InitializeDeckAsync({});
  engine.RunUntilComplete(init);
  // The item pictures get 2.5 s of frames beyond the end of the initialisation, so that they have
  // arrived before the textures are checked.
  Frames(20);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.position);
    const auto cell = deck->GetCell(DeckPosition(row.position));
    const auto part = cell->item.Get(*cell)->gameObject().GetComponent<FishingDeckItem>();
    ASSERT_TRUE(part);
    EXPECT_EQ(cell->item.Get(*cell)->gameObject().activeSelf(), row.shown);
    const auto image = part->itemImage.Get(*part);
    ASSERT_TRUE(image);
    const auto model = image->CurrentViewModel();
    if (!row.shown) {
      EXPECT_FALSE(model) << "a hidden item loads nothing";
      continue;
    }
    ASSERT_TRUE(model);
    EXPECT_EQ(model->ImageUrl, server.Url(std::string("/file/") + row.file));
    const auto texture = std::dynamic_pointer_cast<plat::Texture2D>(image->ItemImage()->texture());
    ASSERT_TRUE(texture);
    // The width shows which file arrived, as tackle.png is 32 pixels wide and mask.png 64.
    EXPECT_EQ(texture->width(), SceneIhdrWidth(pngs[row.file]));
  }
}

TEST_F(DeckSceneTest, TheNewestLandRequestWinsAndFailedLoadsLoadAgain) {
  const auto cell = deck->GetCell(DeckPosition(3));
  auto slowModel = Cell(3, "slow", true, "slow.png");
  // This initialisation is left pending on the held download while a second one starts on the same
  // cell. Both are run to their end once the gate is open, so the older one gets its chance to
  // overwrite the newer.
  auto slow = cell->InitializeAsync(slowModel, {});
  Frames(2);
  EXPECT_FALSE(slow.IsCompleted());
  // The newer land has no image (downloads run one at a time): it applies at once.
  auto newModel = Cell(3, "plain", true);
  newModel->LandImageUrl.reset();
  auto newer = cell->InitializeAsync(newModel, {});
  server.OpenGate();
  engine.RunUntilComplete(newer);
  engine.RunUntilComplete(slow);
  Frames(2);
  EXPECT_EQ(cell->CurrentViewModel(), newModel) << "the older initialisation must not bind last";
  EXPECT_EQ(cell->LandTexture(), nullptr) << "the slow land arrived last and must not replace the newer one";
  // Without an image the scale is 512 / 1024, or 0.5. Had the 256-pixel slow land been applied, it
  // would be 512 / 256, or 2.
  EXPECT_FLOAT_EQ(cell->land.Get(*cell)->localScale().x, 0.5f);
  EXPECT_EQ(cell->LoadedLandId(), "plain");

  // A land whose image is missing forgets its id: the same land loads again next time.
  auto missing = Cell(3, "missing", true, "none.png");
  auto first = cell->InitializeAsync(missing, {});
  engine.RunUntilComplete(first);
  // The id "-1" stands for no loaded land. If the failed land's id were kept, the second attempt
  // would look like a land that is already there and nothing would be downloaded.
  EXPECT_EQ(cell->LoadedLandId(), "-1");
  server.ServeFile("none.png", pngs["land1024.png"], "image/png");
  // The address is deleted from the texture facade before the retry, so that nothing kept from the
  // failed request can answer it. The server has the file by now.
  kiv::KivWebTexture::Delete(server.Url("/file/none.png"));
  auto again = cell->InitializeAsync(missing, {});
  engine.RunUntilComplete(again);
  EXPECT_EQ(cell->LoadedLandId(), "missing");
  EXPECT_EQ(cell->LandTexture()->width(), 1024);
}

TEST_F(DeckSceneTest, TapsSelectAtHomeAndLongTapsFireOnceAtTheirTime) {
  Bind(4);
  // Cell touches have to be switched on before a tap has any effect; the end of this test checks
  // the opposite case.
  deck->SetEnableToucheCell(true);
  const plat::PointerEventData press;
  // Tap-only triggers: a pointer up is a tap, published on the bus and received by the deck.
  Trigger(2)->OnPointerUp(press);
  Trigger(3)->OnPointerUp(press);
  Trigger(3)->OnPointerUp(press);  // the selected cell again deselects
  // Cell 2 is selected first. The tap on cell 3 ends that selection with the "other" flag set and
  // then selects 3, and the second tap on 3 ends the selection without the flag. Both deselections
  // carry the position -1 and not that of the cell they leave.
  EXPECT_EQ(calls, (std::vector<std::string>{"select 2", "unselect other -1", "select 3", "unselect -1"}));
  calls.clear();

  // From here the triggers tell short taps from long ones, so a press needs a pointer down, the
  // time it is held and a pointer up. Passing false further down returns them to tap-only, where
  // the pointer up alone is enough.
  deck->UpdateToucheEventTrigger(true);
  struct Row {
    int heldFrames;  // 4 frames = 0.5 s = longTapCheckTimeMilliSeconds
    std::vector<std::string> expected;
  };
  // Three frames are 0.375 s, short of the limit, so the release counts as a normal tap. Four
  // frames reach 0.5 s exactly and already make a long tap. Holding on for five or twelve frames
  // must not fire it again, and the release after a long tap must not add a "select".
  for (const Row& row : {Row{3, {"select 1"}}, Row{4, {"long 1"}}, Row{5, {"long 1"}}, Row{12, {"long 1"}}}) {
    SCOPED_TRACE(row.heldFrames);
    calls.clear();
    // Cell 1 is still selected from the previous row, and another tap on it would deselect it. The
    // selection is ended first, and the report of that is then cleared so that it does not count
    // in this row.
    deck->UnSelectCell(false);
    calls.clear();
    Trigger(1)->OnPointerDown(press);
    Frames(row.heldFrames);
    Trigger(1)->OnPointerUp(press);
    // Two more frames give a late or repeated event the time to show up in calls.
    Frames(2);
    EXPECT_EQ(calls, row.expected);
  }

  // In a game a short tap leaves nothing selected but still reports the cell.
  vm->IsInGame = true;
  calls.clear();
  deck->UnSelectCell(false);
  calls.clear();
  deck->UpdateToucheEventTrigger(false);
  Trigger(4)->OnPointerUp(press);
  EXPECT_EQ(calls, (std::vector<std::string>{"select 4"}));
  EXPECT_FALSE(deck->IsSelected());

  // Touches are ignored while the page has not switched them on.
  deck->SetEnableToucheCell(false);
  calls.clear();
  Trigger(4)->OnPointerUp(press);
  EXPECT_TRUE(calls.empty());
}

TEST_F(DeckSceneTest, EventsCarryTheAttributeAndThePositionAsAnInteger) {
  Bind(2);
  deck->SetEnableToucheCell(true);
  std::vector<std::int32_t> seen;
  auto owner = plat::GameObject::Create("Listener");
  // The listener subscribes to the same event name that the cell publishes under, so it sees the
  // position as it travels on the bus, apart from what the deck makes of it.
  auto handle = kiv::KivEvent::Subscribe(
      owner, kiv::KivEvent::Handler([&seen](const kiv::EventParameter& ep) {
        seen.push_back(ep.I(FishingDeckConst::EventParameterCellPosition));
      }),
      kiv::Kiv::H("FishingDeckService"));
  const auto cell = deck->GetCell(DeckPosition(2));
  // After one frame, 0.125 s, the event has not been sent and the empty cell shows the pressed
  // colour of 0.5 from the settings. After three frames, 0.375 s, the 250 ms are over: the event
  // has gone out once and the colour is back at 1.
  cell->OnAddCell();
  Frames(1);
  EXPECT_TRUE(seen.empty()) << "the add-cell event waits 250 ms";
  EXPECT_FLOAT_EQ(cell->emptyCell.Get(*cell)->color.r, 0.5f);
  Frames(2);
  EXPECT_EQ(seen, (std::vector<std::int32_t>{2}));
  EXPECT_EQ(calls, (std::vector<std::string>{"add 2"}));
  EXPECT_FLOAT_EQ(cell->emptyCell.Get(*cell)->color.r, 1.0f);
  // This event carries the same attribute and a valid position, but another name. The deck must
  // not act on it, so the number of calls stays at one.
  kiv::EventParameter other(kiv::Kiv::H("SomethingElse"));
  other.AddAttribute(FishingDeckConst::EventAtt).AddParameter(FishingDeckConst::EventParameterCellPosition, 1);
  kiv::KivEvent::Publish(other);
  EXPECT_EQ(calls.size(), 1u);
  kiv::KivEvent::UnSubscribe(handle);
}

TEST_F(DeckSceneTest, FlicksAndSwipesMoveTheDeckBetweenDefaultAndCenter) {
  Bind(2);
  deck->SetEnableToucheGesture(true);
  // The diagonal of 1080 by 1920 is about 2203 pixels, and 5 percent of it is about 110. The first
  // row's 50 pixels fall short of that, while the other rows move 200 or 300 pixels and pass.
  vm->FlickEnableDistanceRate = 0.05f;  // of the 2202-pixel diagonal: 110 pixels
  using G = kiv::EGestureKind;
  struct Row {
    G kind;
    glm::vec2 begin, now;
    std::vector<std::string> expected;
    FishingDeckMoveState state;
  };
  // The order of the rows matters, because each starts in the state the one before it left. A move
  // down leads to Center and a move up to Default; a move towards the state the deck is already in
  // reports nothing.
  const Row rows[] = {
      {G::Flick, {500, 1000}, {500, 1050}, {}, FishingDeckMoveState::Default},                // too short
      {G::Flick, {500, 1000}, {500, 1200}, {}, FishingDeckMoveState::Default},                // up in Default
      {G::Swipe, {500, 1000}, {500, 800}, {"move center"}, FishingDeckMoveState::Center},     // down
      {G::Flick, {500, 1000}, {500, 700}, {}, FishingDeckMoveState::Center},                  // down in Center
      {G::Flick, {500, 1000}, {500, 1300}, {"move default"}, FishingDeckMoveState::Default},  // up
  };
  for (const auto& row : rows) {
    calls.clear();
    deck->OnToucheGesture(Gesture(row.kind, row.begin, row.now));
    EXPECT_EQ(calls, row.expected);
    EXPECT_EQ(deck->GetFishingDeckMoveState(), row.state);
  }
  EXPECT_EQ(deck->CurrentAnimState(), "DeckMoveUp");
  // Flicks and swipes alone switched off.
  deck->SetEnableToucheGestureFlickSwipe(false);
  // This swipe goes 500 pixels down from Default and would move the deck to Center if flicks and
  // swipes were still on.
  deck->OnToucheGesture(Gesture(G::Swipe, {500, 1000}, {500, 500}));
  EXPECT_EQ(deck->GetFishingDeckMoveState(), FishingDeckMoveState::Default);
  // A tap on nothing deselects.
  deck->SetEnableToucheCell(true);
  // Cell 1 is selected directly, so that the tap that follows has something to deselect, and the
  // report of the selection is cleared.
  deck->OnToucheCell(DeckPosition(1), false);
  calls.clear();
  deck->OnToucheGesture(Gesture(G::Tap, {10, 10}, {10, 10}));
  EXPECT_EQ(calls, (std::vector<std::string>{"unselect -1"}));
}

TEST_F(DeckSceneTest, ClipsPlayByNameAndAMissingClipCountsAsFinished) {
  Bind(1);
  // The clip and the alpha subscription are in place before a single frame has run. Three frames
  // are 0.375 s, inside the 0.5 s clip; five are 0.625 s, past its end.
  auto open = service->OpenAsync({}, {});
  EXPECT_EQ(deck->CurrentAnimState(), "BlueEntry");
  EXPECT_TRUE(deck->HasAlphaSubscription());
  Frames(3);
  EXPECT_FALSE(open.IsCompleted()) << "BlueEntry lasts 0.5 s";
  Frames(2);
  EXPECT_TRUE(open.IsCompleted());
  auto close = service->CloseAsync(false, {}, {});
  EXPECT_EQ(deck->CurrentAnimState(), "BlueExist");
  Frames(5);
  EXPECT_TRUE(close.IsCompleted());
  EXPECT_FALSE(deck->HasAlphaSubscription());

  // A cancelled open leaves no per-frame alpha step behind.
  plat::CancellationTokenSource source;
  auto cancelled = service->OpenAsync({}, source.Token());
  EXPECT_TRUE(deck->HasAlphaSubscription());
  // The clip would go on for 0.5 s, but a cancelled opening must end within one frame and take its
  // alpha subscription with it.
  source.Cancel();
  Frames(1);
  EXPECT_TRUE(cancelled.IsCompleted());
  EXPECT_FALSE(deck->HasAlphaSubscription());

  // Tile has no clips here: opening ends at once.
  deck->simpleAnimation.Get(*deck)->RemoveState("TileEntry");
  deck->SetBgType(FishingDeckBgType::Tile);
  auto tile = deck->OpenAsync({}, {});
  Frames(1);
  EXPECT_TRUE(tile.IsCompleted());
  // Moves by clip, reported once.
  calls.clear();
  // The second call asks for the state the first is already moving to, so it completes at once,
  // and the single "move center" shows that it neither reports nor starts the move again.
  auto down = deck->PlayPositionAnimation(FishingDeckMoveState::Center, {});
  auto again = deck->PlayPositionAnimation(FishingDeckMoveState::Center, {});
  EXPECT_TRUE(again.IsCompleted());
  Frames(3);
  EXPECT_TRUE(down.IsCompleted());
  EXPECT_EQ(calls, (std::vector<std::string>{"move center"}));
}

TEST_F(DeckSceneTest, ScreenRatiosChooseTheScaleAndPresetsMoveTheCamera) {
  struct Row {
    int w, h;
    float scale;
  };
  // Width over height is 0.5625, 0.45 and 0.75. Just the tall, narrow screen in the middle gets
  // verticalAspScale, 0.5; the other two keep baseScale, 1.
  for (const Row& row : {Row{1080, 1920, 1.0f}, Row{1080, 2400, 0.5f}, Row{1536, 2048, 1.0f}}) {
    plat::Screen::SetResolution(row.w, row.h);
    deck->ChangeDeckScaleFromResolution();
    EXPECT_FLOAT_EQ(deck->resolutionScaleOffset.Get(*deck)->localScale().x, row.scale) << row.w << "x" << row.h;
  }
  // The value 0.45 is cut to one decimal and not rounded, since rounding would give 0.5, the same
  // as the cut value of a 1080 by 1920 screen.
  EXPECT_DOUBLE_EQ(FishingDeck::TruncateNumbers(1080.0 / 2400.0, 1), 0.4);
  service->SetOffsetPosKey("Home");
  EXPECT_EQ(camera->transform().position(), glm::vec3(0, -3, -10));
  // An unknown key counts as a zero preset and does not leave the camera where the last key put
  // it.
  service->SetOffsetPosKey("nope");
  EXPECT_EQ(camera->transform().position(), glm::vec3(0));
  // An unknown key again adds nothing, so the detail offset (1, 2, 3) remains alone. With "InGame"
  // the preset is added to it: (0, 2, -10) + (1, 2, 3) = (1, 4, -7).
  vm->OffsetPosKeyString = "abc";
  vm->DetailOffsetPos = {1, 2, 3};
  auto init = service->InitializeDeckAsync({});
  engine.RunUntilComplete(init);
  EXPECT_EQ(camera->transform().position(), glm::vec3(1, 2, 3));
  vm->OffsetPosKeyString = "InGame";
  auto init2 = service->InitializeDeckAsync({});
  engine.RunUntilComplete(init2);
  EXPECT_EQ(camera->transform().position(), glm::vec3(1, 4, -7));
}

TEST_F(DeckSceneTest, APageEndRestoresTheFlickTimeAndTheCaptureLeavesTheDeckHidden) {
  auto started = service->OnAllServiceInitializedAsync({});
  engine.RunUntilComplete(started);
  // The flick time is set on the model before binding, because it is the binding that hands it to
  // the dispatcher. The dispatcher is not the deck's own, so the end of the page has to put its
  // default back.
  vm->FlickEnableMilliseconds = 400;
  Bind(1);
  EXPECT_EQ(gestures->FlickEnableMilliseconds(), 400);
  kiv::KivEvent::OnLifeTimePageEnd("Home");
  EXPECT_EQ(gestures->FlickEnableMilliseconds(), kiv::TouchGestureDispatcher::DefaultFlickEnableMilliseconds);

  // The test supplies the texture, so it can check that the same object is returned and that it
  // was cleared exactly once. Afterwards the cell area and the background are inactive and the
  // land is fully transparent.
  service->deckCaptureTexture = std::make_shared<plat::RenderTexture>(64, 64, 0, plat::RenderTextureFormat::ARGB32);
  const auto texture = service->GetDeckCaptureTexture("Home");
  EXPECT_EQ(texture, service->deckCaptureTexture);
  EXPECT_EQ(texture->colorClearCount(), 1);
  EXPECT_FALSE(deck->deckCellArea.Get(*deck)->gameObject().activeSelf());
  EXPECT_FALSE(deck->bg.Get(*deck)->gameObject().activeSelf());
  const auto cell = deck->GetCell(DeckPosition(1));
  EXPECT_FLOAT_EQ(cell->landSprite.Get(*cell)->color.a, 0.0f);
  EXPECT_EQ(deck->CurrentAnimState(), "Exist");
  EXPECT_NE(service->DumpDeckInfo().find("DeckPosition:1 IsEnableCell:True\n"), std::string::npos);
}

TEST_F(DeckSceneTest, TheFacadeReachesSingleCellsOnlyWhileAServiceIsRegistered) {
  Bind(2);
  FishingDeckUtil::DisplayTapGauge(DeckPosition(2), 1.5, false);  // no service yet: nothing
  const auto cell = deck->GetCell(DeckPosition(2));
  EXPECT_FALSE(cell->tapGauge.Get(*cell)->gameObject().activeSelf());
  {
    // Constructing the object registers the service for the static functions, and the end of this
    // block takes the registration away again. The same calls before and after the block must
    // therefore do nothing.
    FishingDeckUtil util(service);
    FishingDeckUtil::DisplayTapGauge(DeckPosition(2), 1.5, false);
    // Position 17 lies past the sixteen cells. The call must be ignored, and the gauge of cell 2
    // must keep what it was given.
    FishingDeckUtil::DisplayTapGauge(DeckPosition(17), 1.5, false);
    EXPECT_TRUE(cell->tapGauge.Get(*cell)->gameObject().activeSelf());
    EXPECT_DOUBLE_EQ(cell->TapGaugeSeconds(), 1.5);
    const auto part = cell->tapGauge.Get(*cell)->gameObject().GetComponent<FishingDeckTapGauge>();
    ASSERT_TRUE(part);
    EXPECT_TRUE(part->isDisplay);
    FishingDeckUtil::ShowHitRate(DeckPosition(2), "10", "20", "30", "40");
    FishingDeckUtil::ShowSuccessRate(DeckPosition(2), "75");
    // The four hit rates fill the texts from index 0 on, and the success rate is at index 4. The
    // percent sign is added on the way, so "30" is shown as "30%".
    EXPECT_EQ(cell->HitRateTexts()[2], "30%");
    EXPECT_EQ(cell->HitRateTexts()[4], "75%");
    FishingDeckUtil::HideAllTapGauge();
    EXPECT_FALSE(cell->tapGauge.Get(*cell)->gameObject().activeSelf());
  }
  EXPECT_FALSE(FishingDeckUtil::IsRegistered());
  FishingDeckUtil::ShowHitRate(DeckPosition(2), "a", "b", "c", "d");
  // The text is still the one from inside the block, which shows that the call with "a" did not
  // get through.
  EXPECT_EQ(cell->HitRateTexts()[0], "10%");

  using Z = EZavoType;
  using S = FishingDeckZavoShadowSizeType;
  // Z::X has no size of its own and shares Medium with Z::M, so the mapping cannot be inverted.
  for (auto [z, s] : {std::pair{Z::S, S::Small}, std::pair{Z::M, S::Medium}, std::pair{Z::L, S::Large},
                      std::pair{Z::X, S::Medium}, std::pair{Z::W, S::Whale}})
    EXPECT_EQ(FishingDeckUtil::ConvertZavoTypeToSizeType(z), s);
  try {
    (void)FishingDeckUtil::ConvertZavoTypeToSizeType(Z::NUM);
    ADD_FAILURE() << "NUM has no shadow";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find('5'), std::string::npos);
  }
}


TEST_F(DeckSceneTest, TheSprayFiresWhileTheWhaleIsThereWithItsLengthAndARandomPause) {
  // A fixed seed makes the random pauses the same in every run.
  FishingDeckCell::SetRandomSeed(7);
  const auto cell = deck->GetCell(DeckPosition(1));
  const auto clips = cell->spriteSprayAnimator.Get(*cell);
  ASSERT_TRUE(clips);
  constexpr float kStep = 1.0f / 32.0f;
  // The frames at which the spray clip starts over `seconds`.
  const auto fires = [&](float seconds) {
    std::vector<float> starts;
    bool was = clips->IsPlaying("PlayAnimation");
    if (was) starts.push_back(0.0f);
    for (float t = kStep; t <= seconds + 1e-4f; t += kStep) {
      engine.RunFrame(kStep);
      const bool now = clips->IsPlaying("PlayAnimation");
      if (now && !was) starts.push_back(t);
      was = now;
    }
    return starts;
  };
  struct Row {
    const char* what;
    bool whale;
    std::size_t minFires;
  };
  // Even with the longest pause of 4.066 s there are starts at about 0, 4.1, 8.1 and 12.2 s within
  // the 12.5 s watched, so asking for three leaves one to spare.
  for (const Row& row : {Row{"no whale: the spray is hidden and never fires", false, 0},
                         Row{"a whale: at once, then every 3.066 to 4.066 s", true, 3}}) {
    SCOPED_TRACE(row.what);
    auto c = Cell(1, "land1");
    c->IsAppearWhale = row.whale;
    auto init = cell->InitializeAsync(c, {}, false, false);
    engine.RunUntilComplete(init);
    EXPECT_EQ(cell->spray.Get(*cell)->gameObject().activeSelf(), row.whale);
    const std::vector<float> starts = fires(12.5f);
    if (!row.whale) {
      EXPECT_TRUE(starts.empty());
      continue;
    }
    ASSERT_GE(starts.size(), row.minFires);
    EXPECT_LE(starts.front(), kStep) << "the first spray fires when the cell is bound";
    for (std::size_t i = 1; i < starts.size(); ++i) {
      const float gap = starts[i] - starts[i - 1];
      // Starts are seen only at frame ends, so a measured gap can differ from the real pause by a
      // step or so. The bounds are widened to allow for that.
      EXPECT_GE(gap, 3.066f - kStep) << i;
      EXPECT_LE(gap, 4.066f + 2 * kStep) << i;
    }
  }
  // A new binding ends the running loop: the restarted one fires at once and alone.
  auto again = cell->InitializeAsync(Cell(1, "land1"), {}, false, false);
  auto whale = Cell(1, "land1");
  whale->IsAppearWhale = true;
  auto rebind = cell->InitializeAsync(whale, {}, false, false);
  engine.RunUntilComplete(again);
  engine.RunUntilComplete(rebind);
  const std::vector<float> starts = fires(8.0f);
  ASSERT_FALSE(starts.empty());
  // If an old loop were still alive, its starts would fall between the new ones and some gap would
  // drop below the shortest pause. Eight seconds are long enough for a second start after at most
  // 4.066 s, so there is a gap to compare.
  for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_GE(starts[i] - starts[i - 1], 3.066f - kStep) << i;
}

// The in-game tackle: its skeleton, atlas text and material come from the project's
// skeleton asset through the asset store; the atlas page from an asset address or the
// loopback image server.
class DeckSkeletonSceneTest : public DeckSceneTest {
 protected:
  void SetUp() override {
    DeckSceneTest::SetUp();
    // Sorting layers and registered components are reached through static calls and outlast a
    // single test, so they are added only when absent. NameToID gives 0 for a layer that is not
    // there yet.
    for (const char* layer : {"Land", "Tackle"})
      if (plat::SortingLayer::NameToID(layer) == 0) (void)plat::SortingLayer::Add(layer);
    if (!plat::ComponentRegistry::Contains("SpriteRenderer"))
      plat::ComponentRegistry::Register<plat::SpriteRenderer>("SpriteRenderer");
    host = plat::GameObject::Create("ProjectLifeTimeScope");
    assets = host->AddComponent<AssetLoader>();
    assets->SetLoadingOverlay({});
    assets->SetCurrentPageSource([] { return std::string("InGame"); });
    auto start = assets->OnAllServiceInitializedAsync({});
    engine.RunUntilComplete(start);
    // The static asset functions get their loader only after its start-up has finished.
    util.emplace(assets);
    server.ServeFile("atlas.png", ScenePng(8, 8), "image/png");
  }
  // Takes things down in the reverse order of SetUp. The base class comes last because it steps
  // the frames in which the destruction of the host object is carried out.
  void TearDown() override {
    util->Dispose();
    util.reset();
    assets->Dispose();
    kiv::AddressableController::UnloadAll();
    kiv::AddressableController::Clear();
    plat::Object::Destroy(host);
    DeckSceneTest::TearDown();
  }
  // Builds the model of an active in-game cell at position 1 with no land image. The tackle id is
  // 901 in each call, so binding a second such model counts as the same tackle whatever its atlas.
  static std::shared_ptr<FishingDeckCellViewModel> InGameCell(const std::string& atlasType, std::string atlasUrl,
                                                              EReelType reel = EReelType::MANUAL) {
    auto c = std::make_shared<FishingDeckCellViewModel>();
    c->DeckPosition = DeckPosition(1);
    c->DisplayMode = FishingDeckCellDisplayMode::InGameActive;
    c->LandId = LandId(OptionalText("land1"));
    c->TackleId = TackleId(OptionalText("901"));
    c->ReelType = reel;
    c->Rarity = ETackleRarity::COMMON;
    c->AtlasType = atlasType;
    c->AtlasImageUrl = std::move(atlasUrl);
    c->Update();
    return c;
  }
  // Binds the one cell directly, without the service, and waits for it.
  void Initialize(const std::shared_ptr<FishingDeckCell>& cell, std::shared_ptr<FishingDeckCellViewModel> c) {
    auto init = cell->InitializeAsync(std::move(c), {}, false, false);
    engine.RunUntilComplete(init);
    engine.StepFrames(1);  // the replaced animation object goes at the end of the frame
  }

  std::shared_ptr<plat::GameObject> host;
  std::shared_ptr<AssetLoader> assets;
  std::optional<AssetUtil> util;
  test_support::TemporaryFolder folder;
  // The store keeps its cache in the temporary folder, so folder has to be declared first: it is
  // then created before the store and removed after it. As a member, the store also exists before
  // SetUp starts the loader.
  plat::AssetStore store{plat::AssetStoreSettings{NEROLU_PROJECT_ASSETS, folder.path() / "cache", nullptr}};
};

TEST_F(DeckSkeletonSceneTest, InGameTackleBuildsItsSkeletonFromTheAssetUnderTheClipPlayer) {
  const std::string localAtlas =
      "Assets/Project/Runtime/Asset/Local/Common/Tackle/Spine/MANUAL/SP001/SP001/SP001.png";
  struct Row {
    const char* what;
    std::string atlasType;
    std::string atlasUrl;
    std::string pageName;  // the texture the skeleton's material draws
  };
  // Both rows must end with the same skeleton and page name, though the atlas picture comes from
  // an asset address in one and from the server in the other. In "t-c-7" the third part matches no
  // variant, so the usual skeleton is taken.
  const Row rows[] = {
      {"asset address, short atlas type", "SP-001", localAtlas, "SP001"},
      {"web atlas, third part names no variant", "t-c-7", server.Url("/file/atlas.png"), "SP001"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const auto cell = deck->GetCell(DeckPosition(1));
    const auto tackle = cell->GetTackle();
    ASSERT_TRUE(tackle);
    const auto before = tackle->tackleAnimation.Get(*tackle);
    Initialize(cell, InGameCell(row.atlasType, row.atlasUrl));

    const auto renderer = tackle->tackleAnimation.Get(*tackle);
    ASSERT_TRUE(renderer);
    EXPECT_NE(renderer, before);
    EXPECT_TRUE(before == nullptr || !before->IsAlive()) << "the previous animation object is destroyed";
    EXPECT_EQ(renderer->gameObject().name(), "SpineObject");
    EXPECT_EQ(renderer->transform().parent(), &tackle->TransAnimation()->transform());
    EXPECT_EQ(renderer->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(renderer->transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(cell->tackleSkeletonRenderer, renderer);
    ASSERT_TRUE(cell->tackleMeshRenderer);
    EXPECT_EQ(cell->tackleMeshRenderer->sortingOrder, 16);
    EXPECT_EQ(cell->tackleMeshRenderer->sortingLayerName(), "Tackle");
    // The asset's bones at scale 0.01: the rod 0.4 up, its tip 1.2 above the rod.
    const auto& data = renderer->skeletonData();
    ASSERT_TRUE(data);
    ASSERT_NE(data->FindBone("rod_tip"), nullptr);
    // The tip's world height is the rod's 0.4 plus its own 1.2, or 1.6, with the scale of 0.01
    // already applied.
    EXPECT_NEAR(data->FindBone("rod_tip")->world.y, 1.6f, 1e-5f);
    // The in-game mode plays the default animation looped from its end, without mixing.
    EXPECT_EQ(tackle->TackleAnimation(), renderer->AnimationState());
    const plat::SkeletonTrackEntry* track = renderer->AnimationState()->GetCurrent(0);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->animationName, "idle2");
    EXPECT_TRUE(track->loop);
    EXPECT_FLOAT_EQ(track->mixDuration, 0.0f);
    EXPECT_NEAR(track->animationEnd, 1.6f, 1e-5f);
    EXPECT_GE(track->trackTime, track->animationEnd) << "started from the end of its length";
    EXPECT_TRUE(renderer->gameObject().activeInHierarchy());
    EXPECT_FALSE(cell->tackleThumbnail.Get(*cell)->gameObject().activeSelf());
    // The asset's atlas text: its one page drawn with the texture that came back, its region.
    const auto atlas = cell->TackleSkeletonAtlas();
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->pages().size(), 1U);
    EXPECT_EQ(atlas->pages()[0].name, "SP001.png");
    ASSERT_TRUE(atlas->pages()[0].texture && atlas->pages()[0].material);
    EXPECT_EQ(atlas->pages()[0].texture->name(), row.pageName);
    EXPECT_EQ(atlas->pages()[0].material->GetTexture("_MainTex"), row.pageName);
    ASSERT_NE(atlas->FindRegion("rod"), nullptr);
    EXPECT_EQ(atlas->FindRegion("rod")->width, 4);

    // The same tackle again builds nothing new.
    Initialize(cell, InGameCell(row.atlasType, row.atlasUrl));
    // The renderer is compared by identity: rebuilding an equal one would destroy the object that
    // other parts still refer to.
    EXPECT_EQ(tackle->tackleAnimation.Get(*tackle), renderer);
    // Back to a thumbnail so that the next row loads the tackle again.
    Initialize(cell, Cell(1, "land1"));
  }
}

TEST_F(DeckSkeletonSceneTest, AFailedSkeletonKeepsThePreviousAnimationAndLoadsAgainNextTime) {
  const std::string localAtlas =
      "Assets/Project/Runtime/Asset/Local/Common/Tackle/Spine/MANUAL/SP001/SP001/SP001.png";
  struct Row {
    const char* what;
    std::string atlasType;
    std::string atlasUrl;
    EReelType reel;
  };
  // The rows fail for different reasons: the atlas picture cannot be had in the first three, and
  // no skeleton is found in the last two. Unlike the 7 in the test above, the 1 in "t-c-1" does
  // name a variant, and there is no skeleton for it, so it fails and does not fall back.
  const Row rows[] = {
      {"no such atlas address", "SP-001", "Assets/Project/Runtime/Asset/Local/none.png", EReelType::MANUAL},
      {"the web atlas is missing", "SP-001", server.Url("/file/none.png"), EReelType::MANUAL},
      {"no atlas address", "SP-001", "", EReelType::MANUAL},
      {"no skeleton for the variant", "t-c-1", localAtlas, EReelType::MANUAL},
      {"a reel type without a folder", "SP-001", localAtlas, EReelType::NUM},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const auto cell = deck->GetCell(DeckPosition(1));
    const auto tackle = cell->GetTackle();
    // In the first row this is the animation the scene started with, and in later rows the one
    // built at the end of the row before. Either must survive the failed load.
    const auto before = tackle->tackleAnimation.Get(*tackle);
    Initialize(cell, InGameCell(row.atlasType, row.atlasUrl, row.reel));
    EXPECT_EQ(tackle->tackleAnimation.Get(*tackle), before);
    EXPECT_TRUE(before->IsAlive());
    // The same tackle with a good atlas builds now: the failure did not keep its id.
    Initialize(cell, InGameCell("SP-001", localAtlas));
    const auto built = tackle->tackleAnimation.Get(*tackle);
    ASSERT_TRUE(built);
    EXPECT_EQ(built->gameObject().name(), "SpineObject");
    EXPECT_NE(built, before);
    Initialize(cell, Cell(1, "land1"));
  }
}


TEST_F(DeckSkeletonSceneTest, TheLandPictureIsMadeFromTheLandTemplateUnderTheLandsClipPlayer) {
  const auto cell = deck->GetCell(DeckPosition(1));
  const auto landObject = &cell->land.Get(*cell)->gameObject();
  // The sprite the scene builder made is kept so that the first binding can be shown to replace it
  // with a copy of the template.
  const auto builderSprite = cell->landSprite.Get(*cell);
  struct Row {
    const char* what;
    std::string land;
    bool withImage;
    bool rebuilt;
  };
  std::shared_ptr<plat::SpriteRenderer> previous;
  // The land id decides whether a new object is made: the repeated "land1" keeps its sprite, and
  // "land2" gets a new one even though it has no image.
  for (const Row& row : {Row{"first land, web image", "land1", true, true},
                         Row{"the same land again", "land1", true, false},
                         Row{"another land without image", "land2", false, true}}) {
    SCOPED_TRACE(row.what);
    auto c = Cell(1, row.land);
    if (!row.withImage) c->LandImageUrl.reset();
    auto init = cell->InitializeAsync(c, {}, false, false);
    engine.RunUntilComplete(init);
    // Destruction takes effect at the end of a frame, so without this step the replaced land would
    // still count as alive below.
    engine.StepFrames(1);
    const auto sprite = cell->landSprite.Get(*cell);
    ASSERT_TRUE(sprite);
    EXPECT_NE(sprite, builderSprite);
    EXPECT_EQ(sprite->gameObject().name(), "Land(Clone)");
    EXPECT_EQ(sprite->transform().parent(), &landObject->transform());
    EXPECT_EQ(sprite == previous, !row.rebuilt);
    if (previous && row.rebuilt) {
      EXPECT_FALSE(previous->IsAlive()) << "the previous land object is destroyed";
    }
    EXPECT_TRUE(sprite->gameObject().GetComponent<plat::PolygonCollider2D>());
    EXPECT_EQ(sprite->sortingOrder, 16);
    EXPECT_EQ(sprite->sortingLayerName(), "Land");
    // Counts the live copies under the land's object. A rebinding that added a new copy without
    // removing the old one would give two.
    std::size_t lands = 0;
    for (int i = 0; i < landObject->transform().childCount(); ++i) {
      const plat::GameObject& child = landObject->transform().GetChild(i).gameObject();
      if (child.name() == "Land(Clone)" && child.IsAlive()) ++lands;
    }
    EXPECT_EQ(lands, 1U);
    previous = sprite;
  }
}

// Lands without a tackle of their own (at home or in the game) and broken ones in the game
// show the generic animated tackle of their shape, copied from the project's template.
TEST_F(DeckSkeletonSceneTest, LandsWithoutTheirOwnTackleTakeTheGenericAnimatedTackle) {
  // The component types are registered before any template is copied in this test.
  FishingDeckRegistrations::RegisterComponents();
  using Mode = FishingDeckCellDisplayMode;
  // The mode and the shape are set after Cell has run, since Cell writes Thumbnail. The tackle id
  // is left out just for NoTackle, so the two in-game modes take the generic tackle although the
  // cell has one of its own.
  auto generic = [this](Mode mode, ETackleShapeType shape = ETackleShapeType::Type1) {
    auto c = Cell(1, "land1", mode != Mode::NoTackle);
    c->TackleShapeType = shape;
    c->DisplayMode = mode;
    return c;
  };
  struct Row {
    const char* what;
    Mode mode;
  };
  for (const Row& row : {Row{"a land without tackle", Mode::NoTackle}, Row{"in-game, land only", Mode::InGameLandOnly},
                         Row{"in-game, broken", Mode::InGameBreak}}) {
    SCOPED_TRACE(row.what);
    const auto cell = deck->GetCell(DeckPosition(1));
    const auto tackle = cell->GetTackle();
    ASSERT_TRUE(tackle);
    Initialize(cell, Cell(1, "land1"));  // a thumbnail first, so the mode changes
    const auto before = tackle->tackleAnimation.Get(*tackle);
    Initialize(cell, generic(row.mode));

    const auto renderer = tackle->tackleAnimation.Get(*tackle);
    ASSERT_TRUE(renderer);
    EXPECT_NE(renderer, before);
    EXPECT_TRUE(before == nullptr || !before->IsAlive()) << "the previous animation object is destroyed";
    EXPECT_EQ(renderer->gameObject().name(), "SpineObject(Clone)");
    EXPECT_EQ(renderer->transform().parent(), &tackle->TransAnimation()->transform());
    EXPECT_EQ(renderer->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(cell->tackleSkeletonRenderer, renderer);
    ASSERT_TRUE(cell->tackleMeshRenderer);
    EXPECT_EQ(&cell->tackleMeshRenderer->gameObject(), &renderer->gameObject());
    EXPECT_EQ(cell->tackleMeshRenderer->sortingOrder, 16);
    EXPECT_EQ(cell->tackleMeshRenderer->sortingLayerName(), "Tackle");
    // The template's skeleton at scale 0.01: the float 0.2 up, its top 0.16 above it.
    const auto& data = renderer->skeletonData();
    ASSERT_TRUE(data);
    ASSERT_NE(data->FindBone("float_top"), nullptr);
    // The float's 0.2 and the 0.16 from there to its top add up to 0.36.
    EXPECT_NEAR(data->FindBone("float_top")->world.y, 0.36f, 1e-5f);
    EXPECT_EQ(tackle->TackleAnimation(), renderer->AnimationState());
    // The tackle is built in all three modes, even where it is hidden. InGameBreak is left out of
    // this check because it is not one of the hiding modes.
    if (row.mode != Mode::InGameBreak) {
      EXPECT_FALSE(tackle->gameObject().activeSelf()) << "these modes hide the tackle";
    }
    // The same land and mode again builds nothing new.
    Initialize(cell, generic(row.mode));
    EXPECT_EQ(tackle->tackleAnimation.Get(*tackle), renderer);
  }

  // A shape without a template keeps the animation there is and loads again next time.
  const auto cell = deck->GetCell(DeckPosition(1));
  const auto tackle = cell->GetTackle();
  Initialize(cell, Cell(1, "land1"));
  const auto kept = tackle->tackleAnimation.Get(*tackle);
  ASSERT_TRUE(kept);
  // The value 7 is cast to the shape type to get a shape that has no template. The next call
  // repeats the land and the mode with a known shape, and it has to build, which shows that the
  // failed attempt was not remembered as done.
  Initialize(cell, generic(Mode::InGameLandOnly, static_cast<ETackleShapeType>(7)));
  EXPECT_EQ(tackle->tackleAnimation.Get(*tackle), kept);
  EXPECT_TRUE(kept->IsAlive());
  Initialize(cell, generic(Mode::InGameLandOnly));
  const auto built = tackle->tackleAnimation.Get(*tackle);
  ASSERT_TRUE(built);
  EXPECT_NE(built, kept);
  EXPECT_EQ(built->gameObject().name(), "SpineObject(Clone)");
}

}  // namespace
}  // namespace nerolu
