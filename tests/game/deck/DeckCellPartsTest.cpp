// The cell's tackle and land parts: skeleton animations on track 0 with their loop, mix
// and start point, bone positions through the tackle's transform, the offsets recorded at
// wake-up; and the named-material settings the cell takes its materials from.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "game/deck/FishingDeckConst.h"
#include "game/deck/cell/FishingDeckCell.h"
#include "game/deck/parts/FishingDeckBubble.h"
#include "game/deck/parts/FishingDeckItem.h"
#include "game/deck/parts/FishingDeckLand.h"
#include "game/deck/parts/FishingDeckTackle.h"
#include "game/deck/service/FishingDeckSceneBuilder.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/deck/settings/FishingDeckMaterialSettings.h"
#include "game/deck/view/FishingDeck.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SkeletonRenderer.h"
#include "game/ui/controls/button/UIButton.h"
#include "platform/engine/Transform.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/render/Camera.h"
#include "platform/ui/canvas/Canvas.h"

namespace nerolu {
namespace {

// A tackle skeleton: "tip" one unit up from the root (100 JSON units at scale 0.01).
constexpr const char* kPartsSkeleton = R"({
  "bones": [{"name": "root"}, {"name": "tip", "parent": "root", "y": 100}],
  "animations": {"idle1": {"bones": {"tip": {"rotate": [{"time": 2.0}]}}},
                 "hit": {"bones": {"tip": {"rotate": [{"time": 0.8}]}}},
                 "bad": {"bones": {"tip": {"rotate": [{"time": 1.0}]}}}}
})";

// Fixture with one tackle part on a parent object and a skeleton renderer on its "Animation"
// child. The constructor wires them, wakes the part and leaves it linked, so each test starts with
// the same offsets recorded and nothing played yet.
class DeckCellPartsTest : public ::testing::Test {
 protected:
  DeckCellPartsTest() {
    object = plat::GameObject::Create("Tackle");
    // Neither the position nor the scale is the identity, so a bone position that skipped the
    // transform would give a wrong number, and the offsets recorded at wake-up differ from the
    // default ones.
    object->transform().set_localPosition({3.0f, 1.0f, 0.0f});
    object->transform().set_localScale({2.0f, 2.0f, 1.0f});
    auto animationObject = plat::GameObject::Create("Animation", object.get());
    skeleton = animationObject->AddComponent<plat::SkeletonRenderer>();
    skeleton->set_skeletonData(plat::SkeletonData::FromJson(kPartsSkeleton));
    // Linked before the part wakes, as a scene template has it.
    object->SetActive(false);
    // Added while the object is inactive, so the part wakes only at SetActive(true), with both the
    // skeleton link and the transform values above already in place.
    tackle = object->AddComponent<FishingDeckTackle>();
    tackle->tackleAnimation.Set(skeleton);
    object->SetActive(true);
  }
  ~DeckCellPartsTest() override {
    plat::Object::Destroy(object);
    // The engine member is still alive in the destructor body, so this zero-length frame can
    // finish the destruction before the members go.
    engine.RunFrame(0.0f);
  }
  // Gives null when nothing has played on the track. The pointer belongs to the entry current at
  // the time of the call, so read it again after each play.
  [[nodiscard]] const plat::SkeletonTrackEntry* Track0() const { return skeleton->AnimationState()->GetCurrent(0); }

  // Declared first, so it is built before the objects that need it and destroyed after the
  // pointers below have been released.
  plat::Engine engine;
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<plat::SkeletonRenderer> skeleton;
  std::shared_ptr<FishingDeckTackle> tackle;
};

// Checks that the start point is turned into a time by multiplying it with the animation's length:
// "hit" lasts 0.8 s, so a start of 0.5 puts the track at 0.4 s.
TEST_F(DeckCellPartsTest, TackleAnimationsStartOnTrackZeroWithLoopMixAndStartPoint) {
  EXPECT_EQ(tackle->TackleAnimation(), skeleton->AnimationState());
  struct Row {
    TackleAnimKind kind;
    bool loop;
    // A fraction from 0 to 1 of the animation's length, not a number up to 100.
    float startPercent;
    float mix;
    const char* name;
    // Track time runs on past the end of a loop, while animation time wraps. For "idle1", 2 s long
    // and started at 1.0, they are 2.0 and 0.0; "bad" does not loop, so both stay at 1.0.
    float trackTime;
    float animationTime;
  };
  const Row rows[] = {
      {TackleAnimKind::idle1, true, 0.0f, 0.25f, "idle1", 0.0f, 0.0f},
      {TackleAnimKind::hit, false, 0.5f, 0.0f, "hit", 0.4f, 0.4f},
      // A whole loop in: the start of the next loop.
      {TackleAnimKind::idle1, true, 1.0f, 0.1f, "idle1", 2.0f, 0.0f},
      {TackleAnimKind::bad, false, 1.0f, 0.25f, "bad", 1.0f, 1.0f},
  };
  for (const Row& row : rows) {
    tackle->PlayTackleAnimation(row.kind, row.loop, row.startPercent, row.mix);
    const plat::SkeletonTrackEntry* entry = Track0();
    // Fatal, because the checks below dereference the entry.
    ASSERT_NE(entry, nullptr) << row.name;
    EXPECT_EQ(entry->animationName, row.name);
    EXPECT_EQ(entry->loop, row.loop) << row.name;
    EXPECT_FLOAT_EQ(entry->mixDuration, row.mix) << row.name;
    EXPECT_FLOAT_EQ(entry->trackTime, row.trackTime) << row.name;
    // An absolute tolerance, because a wrapped time is compared with zero, where EXPECT_FLOAT_EQ
    // allows almost no rounding error.
    EXPECT_NEAR(entry->AnimationTime(), row.animationTime, 1e-6f) << row.name;
  }
  // An animation the skeleton lacks leaves the track as it was.
  tackle->PlayTackleAnimation(TackleAnimKind::fight2, true, 0.0f, 0.25f);
  // "bad" was the last row played, and "fight2" is not among the three animations of the skeleton.
  EXPECT_EQ(Track0()->animationName, "bad");
  // Frames step the track.
  tackle->PlayTackleAnimation(TackleAnimKind::idle1, true, 0.0f, 0.25f);
  // The animation has just been restarted at 0, so two frames of 0.25 s bring the track to 0.5 s.
  engine.RunFrame(0.25f);
  engine.RunFrame(0.25f);
  EXPECT_FLOAT_EQ(Track0()->trackTime, 0.5f);
}

// The tip is at (0, 1, 0) in skeleton space; scaled by 2 and moved by (3, 1, 0) it comes to (3, 3,
// 0).
TEST_F(DeckCellPartsTest, BonePositionsGoThroughTheTackleTransformAndMissingBonesGiveZero) {
  const glm::vec3 tip = tackle->GetTackleBonePosition("tip");
  EXPECT_NEAR(tip.x, 3.0f, 1e-5f);
  EXPECT_NEAR(tip.y, 3.0f, 1e-5f);  // 1 + 2 × 1
  // A missing bone gives the plain zero vector, not the tackle's own position (3, 1, 0), so a
  // caller can't take the result for a fallback near the tackle.
  EXPECT_EQ(tackle->GetTackleBonePosition("missing"), glm::vec3(0.0f));
  tackle->tackleAnimation.Set(nullptr);
  EXPECT_EQ(tackle->GetTackleBonePosition("tip"), glm::vec3(0.0f));
  tackle->PlayTackleAnimation(TackleAnimKind::idle1, true, 0.0f, 0.25f);  // no skeleton: nothing
  // Only the link was cleared; the fixture still holds the renderer. An empty track therefore
  // shows that the part did not play through an animation state remembered from before.
  EXPECT_EQ(Track0(), nullptr);
}

// SetOffset replaces the local values and does not add to them: the x position becomes 0.5, not
// 3.5. It also must leave the recorded defaults alone, or SetDefaultOffset would have nothing to
// return to.
TEST_F(DeckCellPartsTest, OffsetsReturnToThoseRecordedAtWakeUp) {
  EXPECT_EQ(tackle->DefaultPosition(), glm::vec3(3.0f, 1.0f, 0.0f));
  tackle->SetOffset({0.5f, -0.5f, 0.0f}, {1.5f, 1.5f, 1.0f});
  EXPECT_EQ(object->transform().localPosition(), glm::vec3(0.5f, -0.5f, 0.0f));
  EXPECT_EQ(object->transform().localScale(), glm::vec3(1.5f, 1.5f, 1.0f));
  tackle->SetDefaultOffset();
  EXPECT_EQ(object->transform().localPosition(), glm::vec3(3.0f, 1.0f, 0.0f));
  EXPECT_EQ(object->transform().localScale(), glm::vec3(2.0f, 2.0f, 1.0f));
}

// Builds the whole deck through the scene builder, so a part that is not created or linked there
// fails with the number of its cell.
TEST(DeckCellPartsSceneTest, EveryBuiltCellHasItsTackleAndLandParts) {
  plat::Engine engine;
  const auto service = FishingDeckSceneBuilder::Build(nullptr, {});
  const auto deck = service->fishingDeck.Get(*service);
  ASSERT_TRUE(deck);
  // Deck positions count from 1, so the sixteen cells are 1 to 16.
  for (int position = 1; position <= 16; ++position) {
    const auto cell = deck->GetCell(DeckPosition(position));
    ASSERT_TRUE(cell) << position;
    const auto tacklePart = cell->GetTackle();
    ASSERT_TRUE(tacklePart) << position;
    EXPECT_TRUE(tacklePart->tackleAnimation.Get(*tacklePart)) << position;
    EXPECT_EQ(tacklePart->TackleAnimation(), tacklePart->tackleAnimation.Get(*tacklePart)->AnimationState());
    ASSERT_TRUE(tacklePart->TransAnimation()) << position;
    // The animation component alone is not enough: its "Default" state has to exist by that exact
    // name.
    EXPECT_TRUE(tacklePart->TransAnimation()->HasState("Default")) << position;
    ASSERT_TRUE(cell->GetLand()) << position;
    EXPECT_TRUE(cell->GetLand()->TransAnimation()) << position;
  }
  // A raised cell puts its bubble and item three orders above their own, and back.
  if (plat::SortingLayer::NameToID("DeckSelected") == 0) (void)plat::SortingLayer::Add("DeckSelected");
  const auto cell = deck->GetCell(DeckPosition(5));
  const auto bubble = cell->bubble.Get(*cell)->gameObject().GetComponent<FishingDeckBubble>()->BubbleImage();
  const auto canvas = cell->item.Get(*cell)->gameObject().GetComponent<FishingDeckItem>()->Canvas();
  ASSERT_TRUE(bubble);
  ASSERT_TRUE(canvas);
  // Two different orders show that each renderer is raised from its own base: 4 + 3 = 7 for the
  // bubble and 6 + 3 = 9 for the canvas.
  bubble->sortingOrder = 4;
  canvas->set_sortingOrder(6);
  cell->SetSortingLayer(EProjectSortLayerConst::DeckSelected);
  // The layer has to be registered by now; an id of 0 would equal the default layer, and the
  // checks could not tell a raised cell from a lowered one.
  const int selected = plat::SortingLayer::NameToID("DeckSelected");
  EXPECT_EQ(bubble->sortingLayerID(), selected);
  EXPECT_EQ(bubble->sortingOrder, 7);
  EXPECT_EQ(canvas->sortingLayerID(), selected);
  EXPECT_EQ(canvas->sortingOrder(), 9);
  cell->SetSortingLayer(EProjectSortLayerConst::DeckSelected);  // again: still from the recorded defaults
  // Adding to the current order would give 7 + 3 = 10 here.
  EXPECT_EQ(bubble->sortingOrder, 7);
  cell->SetDefaultSortingLayer();
  EXPECT_EQ(bubble->sortingLayerID(), 0);
  EXPECT_EQ(bubble->sortingOrder, 4);
  EXPECT_EQ(canvas->sortingLayerID(), 0);
  EXPECT_EQ(canvas->sortingOrder(), 6);
  plat::Object::Destroy(&service->gameObject());
  engine.RunFrame(0.0f);
}

// Follows the bubble from its button up to the canvas, then checks what it sets there: the camera,
// the sorting layer, and an order one above the bubble image.
TEST(DeckCellBubbleTest, TheButtonsCanvasGetsACameraThatSeesItAndStaysAboveTheBubble) {
  plat::Engine engine;
  auto seesOther = plat::GameObject::Create("OtherCamera")->AddComponent<plat::Camera>();
  // This camera is created first and has the lower depth, but its mask has only bit 0, while the
  // canvas sits on layer 5 and needs bit 5. A choice made without the mask would land here.
  seesOther->set_cullingMask(1 << 0);
  seesOther->set_depth(0);
  auto seesUi = plat::GameObject::Create("UiCamera")->AddComponent<plat::Camera>();
  seesUi->set_cullingMask(1 << 5);
  seesUi->set_depth(1);

  auto root = plat::GameObject::Create("Bubble");
  // Kept inactive until the image, canvas and button are all linked, so the bubble wakes with
  // everything it looks up.
  root->SetActive(false);
  auto bubble = root->AddComponent<FishingDeckBubble>();
  auto image = plat::GameObject::Create("Image", root.get())->AddComponent<plat::SpriteRenderer>();
  image->sortingOrder = 7;
  image->set_sortingLayerID(3);
  bubble->bubbleImage.Set(image);
  auto canvasObject = plat::GameObject::Create("Canvas", root.get());
  canvasObject->set_layer(5);
  auto canvas = canvasObject->AddComponent<plat::Canvas>();
  auto buttonObject = plat::GameObject::Create("GoToStore", canvasObject.get());
  auto button = buttonObject->AddComponent<UIButton>();
  auto click = buttonObject->AddComponent<plat::Button>();
  button->button.Set(click);
  bubble->goToStoreButton.Set(button);
  // A button no bubble uses: the listeners the button control adds itself.
  auto bareObject = plat::GameObject::Create("BareButton");
  bareObject->SetActive(false);
  auto bareClick = bareObject->AddComponent<plat::Button>();
  bareObject->AddComponent<UIButton>()->button.Set(bareClick);
  // Woken in the same way as the bubble's button, so that the two listener counts can be compared.
  bareObject->SetActive(true);
  root->SetActive(true);
  engine.RunFrame(0.0f);

  EXPECT_EQ(bubble->GoToStoreCanvas(), canvas) << "the nearest canvas above the button";
  EXPECT_EQ(canvas->worldCamera(), seesUi) << "the first camera whose mask holds the canvas layer";
  // Comparing with the bare button keeps the check free of how many listeners the control adds
  // itself; the bubble must add exactly one.
  EXPECT_EQ(click->onClick().GetRuntimeListenerCount(), bareClick->onClick().GetRuntimeListenerCount() + 1)
      << "the bubble listens to its button's clicks";
  EXPECT_EQ(canvas->sortingOrder(), 8);
  EXPECT_EQ(canvas->sortingLayerID(), 3);
  image->sortingOrder = 20;  // the cell is raised
  engine.RunFrame(0.0f);
  // The order follows the image after wake-up too: one frame after the image goes to 20, the
  // canvas is at 20 + 1 = 21.
  EXPECT_EQ(canvas->sortingOrder(), 21);

  // A canvas with a camera keeps it.
  canvas->set_worldCamera(seesOther);
  // The assigned camera does not see layer 5, so a setup that chose afresh would put seesUi back.
  bubble->SetupCanvasEventCamera();
  EXPECT_EQ(canvas->worldCamera(), seesOther);

  // Without a button the bubble never touches a canvas.
  auto plain = plat::GameObject::Create("PlainBubble");
  auto plainBubble = plain->AddComponent<FishingDeckBubble>();
  auto plainCanvas = plain->AddComponent<plat::Canvas>();
  plainBubble->bubbleImage.Set(plain->AddComponent<plat::SpriteRenderer>());
  // The canvas is on the bubble's own object and the image is linked, yet nothing is set: the
  // canvas is reached only through the button.
  engine.RunFrame(0.0f);
  EXPECT_FALSE(plainBubble->GoToStoreCanvas());
  EXPECT_FALSE(plainCanvas->worldCamera());
  EXPECT_EQ(plainCanvas->sortingOrder(), 0);
  for (const auto& object : {root, plain, bareObject}) plat::Object::Destroy(object);
  plat::Object::Destroy(&seesOther->gameObject());
  plat::Object::Destroy(&seesUi->gameObject());
  engine.RunFrame(0.0f);
}

// Reads the real asset from the project's asset folder, so the test depends on that folder being
// present when it runs.
TEST(DeckMaterialSettingsTest, TheGameAssetHoldsEachCellMaterialOnceByItsNameHash) {
  std::ifstream in(std::string(NEROLU_PROJECT_ASSETS) + "/" + FishingDeckMaterialSettings::AssetAddress);
  // Stops with the address in the message, so that a missing file is not reported as a JSON error
  // from empty text.
  ASSERT_TRUE(in) << FishingDeckMaterialSettings::AssetAddress;
  std::stringstream text;
  text << in.rdbuf();
  const auto settings = FishingDeckMaterialSettings::FromJson(text.str());
  struct Row {
    std::int64_t key;
    const char* name;
  };
  // Pairs each key constant with the name it must lead to, so a constant made from another name,
  // or a renamed asset entry, fails here.
  for (const Row row : {Row{FishingDeckConst::CellMaterialKeyOutGameDefault, "OutGameDefault"},
                        Row{FishingDeckConst::CellMaterialKeyLandSpriteSelected, "LandSpriteSelected"},
                        Row{FishingDeckConst::CellMaterialKeyTackleSpriteDefault, "TackleSpriteDefault"}}) {
    const auto material = settings->Get(row.key);
    ASSERT_TRUE(material) << row.name;
    EXPECT_EQ(material->name, row.name);
  }
  // An unknown key gives an empty pointer and does not throw, so callers have to test the result.
  EXPECT_FALSE(settings->Get(kiv::Kiv::H("NotAMaterial")));
}

TEST(DeckMaterialSettingsTest, ANameListedTwiceKeepsItsFirstMaterial) {
  const auto settings = FishingDeckMaterialSettings::FromJson(
      R"({"materialList": [{"name": "A", "material": {"name": "first"}}, {"name": "A", "material": {"name": "second"}},
                           {"name": "B"}]})");
  ASSERT_TRUE(settings->Get(kiv::Kiv::H("A")));
  EXPECT_EQ(settings->Get(kiv::Kiv::H("A"))->name, "first");
  EXPECT_FALSE(settings->Get(kiv::Kiv::H("B")));  // listed without a material
  // A list of the wrong type and an entry without a name throw unrelated exception types; their
  // common base is std::exception.
  EXPECT_THROW((void)FishingDeckMaterialSettings::FromJson(R"({"materialList": 3})"), std::invalid_argument);
  EXPECT_THROW((void)FishingDeckMaterialSettings::FromJson(R"({"materialList": [{"material": {}}]})"),
               nlohmann::json::exception);
}

}  // namespace
}  // namespace nerolu
