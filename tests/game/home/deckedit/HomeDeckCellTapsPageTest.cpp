// A player's taps on the home page's deck: touches scripted on plat::Input, recognised by
// the gesture dispatcher, hit-tested by the page against the shown lands and handed to
// the cell's own touch trigger, so that the deck publishes its cell event and the page's
// select handler opens the cell's edit, as a pointer on the cell would. With the UI on a
// canvas and an event system playing the touches, a dialog's button over a cell takes the
// tap from the deck.

#include "tests/game/home/deckedit/HomeDeckEditPageTestSupport.h"

#include <memory>
#include <string>
#include <vector>

#include "framework/core/event/KivEvent.h"
#include "framework/core/update/Updater.h"
#include "framework/page/gesture/TouchGestureDispatcher.h"
#include "framework/page/input/TouchChecker.h"
#include "framework/ui/dialog/UIDialogProvider.h"
#include "framework/ui/layer/UILayer.h"
#include "game/deck/FishingDeckConst.h"
#include "game/deck/cell/FishingDeckCell.h"
#include "game/deck/service/FishingDeckSceneBuilder.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/deck/settings/FishingDeckSettings.h"
#include "game/deck/view/FishingDeck.h"
#include "game/ui/facade/UIUtil.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/TouchInputModule.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/event/EventSystem.h"
#include "platform/ui/event/GraphicRaycaster.h"
#include "platform/ui/layout/RectGeometry.h"
#include "platform/ui/render/Camera.h"

namespace nerolu::test {
namespace {

// Frames of 1/16 s: eight of them are exactly the deck's long-tap time.
constexpr float kFrame = 0.0625f;
constexpr int kLongTapFrames = 8;

class HomeDeckCellTapsPageTest : public HomeDeckEditPageTest {
 public:
  void SetUp() override {
    HomeDeckEditPageTest::SetUp();
    auto host = plat::GameObject::Create("Updater");
    plat::Object::DontDestroyOnLoad(host.get());
    updater = host->AddComponent<kiv::Updater>();
    gestures = std::make_shared<kiv::TouchGestureDispatcher>(std::make_shared<kiv::TouchChecker>());
    StartServices(updater, gestures);
    plat::Screen::SetResolution(1080, 1920);
    events = kiv::KivEvent::Subscribe(
        dispatcher.get(),
        [this](const kiv::EventParameter& ep) {
          const auto position = std::to_string(ep.I(FishingDeckConst::EventParameterCellPosition));
          if (ep.Id == FishingDeckConst::ToucheDeckCellEventID) seen.push_back("tap " + position);
          if (ep.Id == FishingDeckConst::LongToucheDeckCellEventID) seen.push_back("long " + position);
        },
        FishingDeckConst::EventAtt);
  }
  void RegisterMoreServices(plat::di::ContainerBuilder& builder) override {
    HomeDeckEditPageTest::RegisterMoreServices(builder);
    deckSettings = FishingDeckSettings::FromJson(R"({"landDistanceDefault": 2.0, "baseScale": 1.0,
        "longTapCheckTimeMilliSeconds": 500, "baseLandImageSize": 512, "deckScale": [{"scale": 1.0}]})");
    deck->deckSettings = deckSettings;
    service = FishingDeckSceneBuilder::Build();
    plat::Object::DontDestroyOnLoad(&service->gameObject());  // the page's scene load keeps it
    service->_viewModel = deck;
    service->_deckSettings = deckSettings;
    service->_touchGestureDispatcher = gestures;
    service->InjectChild();
    deckView = service->GetFishingDeck();
    builder.RegisterInstance<FishingDeckService>(service);
  }
  void TearDown() override {
    kiv::KivEvent::UnSubscribe(events);
    if (service) plat::Object::Destroy(service->gameObject().SharedSelf());
    engine.StepFrames(2);
    HomeDeckEditPageTest::TearDown();
  }

  /// The home page in Idle over the five-land deck, the lands laid on a grid 200 px apart
  /// across and 300 px apart down; the other cells' lands hidden.
  void OpenOnDeck() {
    BuildDeck();
    OpenEditor();
    ASSERT_TRUE(deckView);
    for (int position = 1; position <= 16; ++position) {
      const auto cell = deckView->GetCell(DeckPosition(position));
      ASSERT_TRUE(cell);
      cell->deckSettings = deckSettings;
      const auto land = cell->land.Get(*cell);
      ASSERT_TRUE(land);
      const int index = position - 1;
      land->gameObject().SetActive(position <= 5);
      land->set_position(glm::vec3(200.0f + 200.0f * static_cast<float>(index % 4),
                                   400.0f + 300.0f * static_cast<float>(index / 4), 0.0f));
    }
  }
  [[nodiscard]] glm::vec2 LandPoint(int position) const {
    const auto cell = deckView->GetCell(DeckPosition(position));
    const glm::vec3 world = cell->land.Get(*cell)->position();
    const auto camera = plat::Camera::main();
    return camera ? plat::WorldToScreenPoint(camera.get(), world) : glm::vec2(world.x, world.y);
  }
  /// One frame with the frame dispatcher's update pass, which runs the gesture check.
  void Frame() {
    engine.RunFrame(kFrame);
    updater->UpdateRoot();
  }
  /// A finger down at `point` and held for `frames` frames after the one that sees it go
  /// down, lifted, then frames past the double-tap wait, so that a tap is delivered.
  void Hold(glm::vec2 point, int frames) {
    plat::Input::BeginTouch(0, point);
    for (int i = 0; i <= frames; ++i) Frame();
    plat::Input::EndTouch(0);
    for (int i = 0; i < 8; ++i) Frame();
  }

  std::shared_ptr<kiv::Updater> updater;
  std::shared_ptr<kiv::TouchGestureDispatcher> gestures;
  std::shared_ptr<FishingDeckSettings> deckSettings;
  std::shared_ptr<FishingDeckService> service;
  std::shared_ptr<FishingDeck> deckView;
  kiv::Handle events;
  std::vector<std::string> seen;
};

TEST_F(HomeDeckCellTapsPageTest, AFingerOnACellReachesItAsItsTriggerWouldAndOpensItsEdit) {
  OpenOnDeck();
  ASSERT_TRUE(deckView->IsEnableToucheCell()) << "the page's start turns the cells' touches on";
  struct Row {
    const char* name;
    bool longTapTriggers;
    int position;  // the land the finger goes down on
    glm::vec2 offset;
    int frames;
    std::vector<std::string> expected;
  };
  const glm::vec2 none{0, 0};
  const std::vector<Row> rows{
      {"a tap on cell 3", false, 3, none, 0, {"tap 3"}},
      {"a tap near cell 2's land", false, 2, {60, -40}, 0, {"tap 2"}},
      // Tap-only triggers (the page's own): a held finger is a tap when it lifts.
      {"held to the long-tap time, tap-only triggers", false, 4, none, kLongTapFrames, {"tap 4"}},
      {"held a frame past it, tap-only triggers", false, 1, none, kLongTapFrames + 1, {"tap 1"}},
      // Triggers that take long taps: a long touch at the long-tap time, once, and no tap.
      {"held a frame short of the long-tap time", true, 5, none, kLongTapFrames - 1, {"tap 5"}},
      {"held to the long-tap time", true, 3, none, kLongTapFrames, {"long 3"}},
      {"held a frame past it", true, 2, none, kLongTapFrames + 1, {"long 2"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    deckView->UpdateToucheEventTrigger(row.longTapTriggers);
    seen.clear();
    Hold(LandPoint(row.position) + row.offset, row.frames);
    EXPECT_EQ(seen, row.expected);
    SettleIn(UIHomeStateConst::CenterDeckModify);
    EXPECT_EQ(viewModel->CurrentSelectDeckPosition, DeckPosition(row.position));
    EXPECT_EQ(deckView->CurrentSelectPosition(), DeckPosition(row.position));
  }
  // A tap off the lands is the deck's own: the edited cell is let go, back to the centred deck.
  seen.clear();
  Hold(LandPoint(1) + glm::vec2(0, -150), 0);
  EXPECT_TRUE(seen.empty());
  SettleIn(UIHomeStateConst::CenterDeckIdle);
  EXPECT_EQ(deckView->CurrentSelectPosition(), DeckPosition(DeckPosition::InvalidValue));
  EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST_F(HomeDeckCellTapsPageTest, NothingIsTouchedBetweenCellsOrWhileTheCellTouchesAreOff) {
  OpenOnDeck();
  // Among cells 1, 2 and 5: farther from each land than half the land spacing.
  const glm::vec2 between = (LandPoint(1) + LandPoint(2) + LandPoint(5)) / 3.0f + glm::vec2(30, 0);
  Hold(between, 0);
  EXPECT_TRUE(seen.empty());
  engine.StepFrames(3);
  EXPECT_TRUE(home->CheckState(UIHomeStateConst::Idle));

  deckView->SetEnableToucheCell(false);
  Hold(LandPoint(3), 0);
  deckView->UpdateToucheEventTrigger(true);
  Hold(LandPoint(3), kLongTapFrames + 1);
  EXPECT_TRUE(seen.empty());
  engine.StepFrames(3);
  EXPECT_TRUE(home->CheckState(UIHomeStateConst::Idle));
  EXPECT_EQ(viewModel->CurrentSelectDeckPosition, DeckPosition(DeckPosition::InvalidValue));

  // On again: the same finger reaches the cell.
  deckView->SetEnableToucheCell(true);
  Hold(LandPoint(3), 0);
  EXPECT_EQ(seen, std::vector<std::string>{"tap 3"});
  SettleIn(UIHomeStateConst::CenterDeckModify);
}

TEST_F(HomeDeckCellTapsPageTest, ADialogsButtonOverACellTakesTheTapAndTheCellGetsItOnceTheDialogIsClosed) {
  OpenOnDeck();
  // The framework's UI on one screen canvas, the dialog layer after the page's layers, and
  // the event system playing the device's touches.
  frameworkRoot->AddComponent<plat::Canvas>();
  frameworkRoot->AddComponent<plat::GraphicRaycaster>();
  auto systemObject = plat::GameObject::Create("EventSystem");
  plat::Object::DontDestroyOnLoad(systemObject.get());
  systemObject->AddComponent<plat::EventSystem>();
  systemObject->AddComponent<plat::TouchInputModule>();
  auto dialogLayerObject = plat::GameObject::CreateUI("DialogLayer", frameworkRoot.get());
  auto dialogLayer = dialogLayerObject->AddComponent<kiv::UILayer>();
  dialogLayer->uiLayerList().push_back(
      {plat::GameObject::CreateUI("Dialog", dialogLayerObject.get())->GetComponent<plat::RectTransform>()});
  StartServices(dialogLayer);
  // The tips dialog with a button in its template.
  Put("UI/UITipsDialog.prefab",
      nlohmann::json{{"name", "UITipsDialog"},
                     {"rect", true},
                     {"components", {{{"$type", "UITipsDialog"}}}},
                     {"children",
                      {{{"name", "OkButton"},
                        {"rect", true},
                        {"sizeDelta", {160, 160}},
                        {"components", {{{"$type", "Image"}}, {{"$type", "Button"}}}}}}}});
  Put("Settings/Dialogs.json",
      nlohmann::json{{"dialogSettingsDataList", {{{"name", "Tips"}, {"dialogAssetRef", "UI/UITipsDialog.prefab"}}}}});
  auto dialogs = plat::GameObject::Create("UIDialogProvider")->AddComponent<kiv::UIDialogProvider>();
  plat::Object::DontDestroyOnLoad(&dialogs->gameObject());
  dialogs->DialogSettingsList().emplace_back("Settings/Dialogs.json");
  dialogs->SetDialogUILayerName("Dialog");
  dialogs->SetUILayer(dialogLayer);
  StartServices(dialogs);
  UIUtil ui(dialogs, nullptr, nullptr, loading);

  auto shown = UIUtil::OpenTipsDialogAsync({});
  std::shared_ptr<kiv::UIDialogBase> view;
  ASSERT_TRUE(engine.RunUntil([&] {
    const auto it = dialogs->LoadedInfoMap().find(kiv::Kiv::H("Tips"));
    view = it == dialogs->LoadedInfoMap().end() ? nullptr : it->second->Dialog();
    return view && view->gameObject().activeInHierarchy();
  }));
  const auto ok = view->gameObject().GetComponentInChildren<plat::Button>();
  ASSERT_NE(ok, nullptr);
  ok->transform().set_position(glm::vec3(LandPoint(3), 0.0f));  // over cell 3's land
  int presses = 0;
  ok->onClick().AddListener([&] { ++presses; });

  Hold(LandPoint(3), 0);
  EXPECT_EQ(presses, 1) << "the tap pressed the dialog's button";
  EXPECT_TRUE(seen.empty()) << "and reached no cell";
  engine.StepFrames(3);
  EXPECT_TRUE(home->CheckState(UIHomeStateConst::Idle));
  EXPECT_EQ(viewModel->CurrentSelectDeckPosition, DeckPosition(DeckPosition::InvalidValue));
  // Held to the long-tap time on triggers that take long taps: no long touch either.
  deckView->UpdateToucheEventTrigger(true);
  Hold(LandPoint(3), kLongTapFrames + 1);
  deckView->UpdateToucheEventTrigger(false);
  EXPECT_EQ(presses, 2);
  EXPECT_TRUE(seen.empty());

  // The dialog closed: the same tap is the cell's.
  auto close = view->CloseAsync(kiv::Kiv::H("Decision"), nullptr, {});
  ASSERT_TRUE(engine.RunUntil([&] { return shown.IsCompleted(); }));
  ASSERT_FALSE(view->gameObject().activeInHierarchy());
  Hold(LandPoint(3), 0);
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(seen, std::vector<std::string>{"tap 3"});
  SettleIn(UIHomeStateConst::CenterDeckModify);
  EXPECT_EQ(viewModel->CurrentSelectDeckPosition, DeckPosition(3));
  EXPECT_TRUE(failures.empty()) << failures.front();
  plat::Object::Destroy(&dialogs->gameObject());
  plat::Object::Destroy(systemObject.get());
}

}  // namespace
}  // namespace nerolu::test
