// A player's taps on the deck during a game: touches scripted on plat::Input, recognised
// by the gesture dispatcher on the framework's frame update, routed by the in-game input
// to the deck cell under the finger and delivered to that cell's land as a press and a
// release, so the deck reports the cell to its view model as it does for a real touch.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/page/input/TouchChecker.h"
#include "framework/page/gesture/TouchGestureDispatcher.h"
#include "framework/core/update/Updater.h"
#include "framework/ui/facade/KivUI.h"
#include "game/deck/cell/FishingDeckCell.h"
#include "game/deck/input/FishingDeckCellTaps.h"
#include "game/deck/service/FishingDeckSceneBuilder.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/deck/settings/FishingDeckSettings.h"
#include "game/deck/view/FishingDeck.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "game/ingame/input/InGameUserInputEventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "tests/game/ingame/InGameTestSupport.h"
#include "tests/support/FrameworkScope.h"

namespace nerolu {
namespace {

TEST(DeckCellHitAreaTest, ATapBelongsToTheNearestLandWithinHalfTheLandSpacing) {
  using Lands = std::vector<std::pair<DeckPosition, glm::vec2>>;
  const Lands three{{DeckPosition(1), {0, 0}}, {DeckPosition(2), {100, 0}}, {DeckPosition(5), {0, 100}}};
  struct Row {
    const char* name;
    Lands lands;
    glm::vec2 point;
    std::optional<int> expected;
  };
  const std::vector<Row> rows{
      {"on a land", three, {0, 0}, 1},
      {"near the second land", three, {90, 10}, 2},
      {"just inside the half spacing", three, {0, 49}, 1},
      {"just past the half spacing of the farthest pair", three, {0, 151}, std::nullopt},
      {"between two lands, nearer the first", three, {30, 40}, 1},
      {"far from every land", three, {500, 500}, std::nullopt},
      {"no land shown", {}, {0, 0}, std::nullopt},
      {"one land, within a tenth of the short side", {{DeckPosition(7), {540, 960}}}, {600, 1000}, 7},
      {"one land, past a tenth of the short side", {{DeckPosition(7), {540, 960}}}, {540, 1080}, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto found = FishingDeckCellTaps::CellAt(row.lands, row.point, 1080.0f);
    if (row.expected) {
      ASSERT_TRUE(found.has_value());
      EXPECT_EQ(found->Value, *row.expected);
    } else {
      EXPECT_FALSE(found.has_value());
    }
  }
}

constexpr const char* kTapDeckSettings = R"({
  "landDistanceDefault": 2.0, "baseScale": 1.0, "longTapCheckTimeMilliSeconds": 500, "baseLandImageSize": 512,
  "deckScale": [{"scale": 1.0}]
})";

class DeckCellTapTest : public ingame_test::InGameFixture {
 protected:
  void SetUp() override {
    // No loading overlay in this scene: the deck's gesture check reads "not shown".
    ui.reset();
    ui = std::make_unique<kiv::KivUI>(kiv::KivUI::Services{});
    auto host = plat::GameObject::Create("Framework");
    updater = host->AddComponent<kiv::Updater>();
    framework.AddService(updater);  // driven by hand, one update pass a frame
    gestures = framework.AddService(std::make_shared<kiv::TouchGestureDispatcher>(std::make_shared<kiv::TouchChecker>()));
    framework.Start(engine);
    plat::Screen::SetResolution(1080, 1920);
    settings = FishingDeckSettings::FromJson(kTapDeckSettings);
    deckViewModel->deckSettings = settings;
    deckViewModel->IsInGame = true;
    service = FishingDeckSceneBuilder::Build();
    service->_viewModel = deckViewModel;
    service->_deckSettings = settings;
    service->_touchGestureDispatcher = gestures;
    service->InjectChild();
    deck = service->GetFishingDeck();
    plat::Task<> bind = service->InitializeDeckAsync({});
    engine.RunUntilComplete(bind);
    // The lands spread on a grid; without a camera their world x, y are screen points.
    int index = 0;
    for (const auto& link : deck->deckCellList) {
      const auto cell = link.Get(*deck);
      ASSERT_TRUE(cell);
      cell->deckSettings = settings;
      const auto land = cell->land.Get(*cell);
      ASSERT_TRUE(land);
      land->gameObject().SetActive(true);
      land->set_position(glm::vec3(200.0f + 200.0f * static_cast<float>(index % 4),
                                   400.0f + 300.0f * static_cast<float>(index / 4), 0.0f));
      ++index;
    }
    deck->UpdateToucheEventTrigger(true);

    InGameUserInputEventSystem::Services services;
    services.runtimeState = state;
    services.fishingDeckViewModel = deckViewModel;
    services.fishingDeck = [this] { return deck; };
    services.touchGestureDispatcher = gestures;
    input = std::make_shared<InGameUserInputEventSystem>(std::move(services));
    plat::Task<> init = input->InitializeSystemAsync({});
    engine.RunUntilComplete(init);
    // Seen after the input system's own binding, which stays in place.
    auto bound = deckViewModel->OnSelectDeckCellAction;
    deckViewModel->OnSelectDeckCellAction = [this, bound](DeckPosition position, bool isLongTap) {
      selected.push_back((isLongTap ? "long " : "tap ") + std::to_string(position.Value));
      if (bound) bound(position, isLongTap);
    };
  }
  void TearDown() override {
    input->TerminateSystem();
    plat::Object::Destroy(service->gameObject().SharedSelf());
    engine.StepFrames(2);
  }

  [[nodiscard]] glm::vec2 LandPoint(int position) const {
    const auto cell = deck->GetCell(DeckPosition(position));
    const glm::vec3 world = cell->land.Get(*cell)->position();
    return {world.x, world.y};
  }
  // A finger down at `from`, moved to `to` a frame later, lifted a frame after that; then
  // frames past the double-tap wait, so that a tap is delivered.
  void Touch(glm::vec2 from, glm::vec2 to) {
    plat::Input::BeginTouch(0, from);
    Frame();
    if (to != from) plat::Input::MoveTouch(0, to);
    Frame();
    plat::Input::EndTouch(0);
    for (int i = 0; i < 8; ++i) Frame();
  }
  // One frame of 50 ms with the frame dispatcher's update pass.
  void Frame() {
    engine.RunFrame(0.05f);
    updater->UpdateRoot();
  }

  test_support::FrameworkScope framework;
  std::shared_ptr<kiv::Updater> updater;
  std::shared_ptr<kiv::TouchGestureDispatcher> gestures;
  std::shared_ptr<FishingDeckSettings> settings;
  std::shared_ptr<FishingDeckViewModel> deckViewModel = std::make_shared<FishingDeckViewModel>();
  std::shared_ptr<FishingDeckService> service;
  std::shared_ptr<FishingDeck> deck;
  std::shared_ptr<InGameUserInputEventSystem> input;
  std::vector<std::string> selected;
};

TEST_F(DeckCellTapTest, ATapReachesTheCellUnderTheFingerOnlyWhileInputIsOn) {
  // Before the game's start input is off: the deck hears nothing.
  Touch(LandPoint(6), LandPoint(6));
  EXPECT_TRUE(selected.empty());

  input->SetEnableInput(true);
  struct Row {
    const char* name;
    glm::vec2 from;
    glm::vec2 to;
    std::vector<std::string> expected;
  };
  const std::vector<Row> rows{
      {"on cell 6's land", LandPoint(6), LandPoint(6), {"tap 6"}},
      {"near cell 11's land", LandPoint(11) + glm::vec2(40, -30), LandPoint(11) + glm::vec2(40, -30), {"tap 11"}},
      {"on cell 1", LandPoint(1), LandPoint(1), {"tap 1"}},
      {"on the last cell", LandPoint(16), LandPoint(16), {"tap 16"}},
      {"off the deck", {1060, 40}, {1060, 40}, {}},
      {"a flick across the deck", LandPoint(2), LandPoint(2) + glm::vec2(0, 400), {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    selected.clear();
    Touch(row.from, row.to);
    EXPECT_EQ(selected, row.expected);
  }

  // Off again (a cut scene, TimeUp): taps do nothing.
  input->SetEnableInput(false);
  selected.clear();
  Touch(LandPoint(6), LandPoint(6));
  EXPECT_TRUE(selected.empty());
}

TEST_F(DeckCellTapTest, TheEditorsAddCellButtonTakesATapAsItsPressAndNoLongTouch) {
  // Four open cells; the fifth, bound in its add-cell form, shows the button (no land) where
  // its land would be.
  // The cells past it are hidden, as the editor hides them.
  for (int position = 5; position <= 16; ++position) {
    const auto cell = deck->GetCell(DeckPosition(position));
    cell->land.Get(*cell)->gameObject().SetActive(false);
    if (position > 5) cell->gameObject().SetActive(false);
  }
  const auto addCell = deck->GetCell(DeckPosition(5));
  auto addModel = std::make_shared<FishingDeckCellViewModel>();
  addModel->DisplayMode = FishingDeckCellDisplayMode::AddButton;
  plat::Task<> bindAdd = addCell->InitializeAsync(addModel, {});
  engine.RunUntilComplete(bindAdd);
  deck->DisplayAddCell(DeckPosition(5));
  const auto button = addCell->addCell.Get(*addCell);
  ASSERT_TRUE(button && button->gameObject().activeInHierarchy());
  button->set_position(glm::vec3(200.0f, 700.0f, 0.0f));
  std::vector<int> added;
  deckViewModel->OnAddDeckCellAction = [&](DeckPosition position) { added.push_back(position.Value); };

  const glm::vec2 onButton(205.0f, 690.0f);
  const auto under = FishingDeckCellTaps::CellUnder(*deck, nullptr, onButton);
  ASSERT_TRUE(under.has_value());
  EXPECT_EQ(under->Value, 5);
  EXPECT_FALSE(FishingDeckCellTaps::LongTapAt(*deck, nullptr, onButton));
  EXPECT_TRUE(FishingDeckCellTaps::TapAt(*deck, nullptr, onButton));
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(added, std::vector<int>{5});
  // The open cells' lands still take their own taps, not the button's.
  const auto first = FishingDeckCellTaps::CellUnder(*deck, nullptr, LandPoint(1));
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->Value, 1);
}

}  // namespace
}  // namespace nerolu
