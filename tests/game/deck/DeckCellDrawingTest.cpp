// How a deck cell of the built deck scene draws its effects: the tackle animation's fill and
// the thumbnail's outline through per-renderer property blocks (the shared materials left
// alone), the blink of one thumbnail not reaching the others, the broken look of a
// land-only cell, the drawing order of a raised cell, the sprite mask and the deck fade,
// all read back from the named properties on the stepped clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/ease/ClampValue.h"
#include "game/deck/cell/FishingDeckCell.h"
#include "game/deck/parts/FishingDeckBubble.h"
#include "game/deck/parts/FishingDeckIcon.h"
#include "game/deck/parts/FishingDeckItem.h"
#include "game/deck/parts/FishingDeckTackle.h"
#include "game/deck/service/FishingDeckSceneBuilder.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/deck/settings/FishingDeckSettings.h"
#include "game/deck/view/FishingDeck.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SkeletonRenderer.h"
#include "platform/engine/SpriteMask.h"
#include "platform/engine/Time.h"
#include "platform/ui/canvas/Canvas.h"
#include "tests/framework/presentation/PresentationEventTestSupport.h"
#include "tests/support/FrameworkScope.h"

namespace nerolu {
namespace {

using Mode = FishingDeckCellDisplayMode;
using plat::SpriteMaskInteraction;

// Builds the whole deck scene and gives its sixteen cells the same settings and the same three
// material objects. That sharing is the point: an effect on one cell has to go into a property
// block or a private material copy, or it would show up on the others. Bind loads a cell from a
// view model, and BindInGame adds the skeletal renderers afterwards. Tests then call the cell,
// step frames where an effect is animated, and read the result from the renderer, its block or its
// material.
class DeckCellDrawingTest : public kiv::testing::PresentationEventFixture {
 protected:
  void SetUp() override {
    framework.AddUpdater();
    framework.Start(engine);
    // Layers that already have an id are skipped, so setting up the fixture again does not
    // register them twice.
    for (const char* layer : {"Land", "Tackle", "DeckIcon", "DeckSelected", "DeckOver"})
      if (plat::SortingLayer::NameToID(layer) == 0) (void)plat::SortingLayer::Add(layer);
    // The upper limits differ, 0.9 for the land and 0.6 for the tackle, so a value read back shows
    // which one was used. deckSortingOrder is indexed by position minus one: position 3 gets 20.
    settings = FishingDeckSettings::FromJson(R"({"blinkingSpeed": 0.5, "blinkingLowerLimit": 0.1,
      "blinkingUpperLimit": 0.9, "blinkingTackleUpperLimit": 0.6, "blinkingColor": [1, 0.5, 0, 1],
      "blinkingTackleColor": [0.5, 1, 0.5, 1], "baseLandImageSize": 1024, "deckSortingOrder": [40, 30, 20, 10],
      "outlineParameterList": [{"outlineSpread": 1.5, "outlineSmoothness": 0.25},
                               {"outlineSpread": 2.5, "outlineSmoothness": 0.5},
                               {"outlineSpread": 3.5, "outlineSmoothness": 0.75}]})");
    // A known zero on the shared materials lets a test detect a blink or broken value that was
    // written to them by mistake.
    outGame->SetFloat("_SineCurveValue", 0.0f);
    tackleSprite->SetFloat("_SineCurveValue", 0.0f);
    service = FishingDeckSceneBuilder::Build(nullptr, {});
    deck = service->fishingDeck.Get(*service);
    // Positions count from 1 to 16. The cells get the same pointers, not copies, so comparing a
    // renderer's material with these fields tells whether the cell still draws the shared one.
    for (int position = 1; position <= 16; ++position) {
      const auto cell = deck->GetCell(DeckPosition(position));
      cell->deckSettings = settings;
      cell->outGameDefaultMaterial = outGame;
      cell->landSpriteSelectedMaterial = selected;
      cell->tackleSpriteDefaultMaterial = tackleSprite;
      cell->zavoShadowTextureDataList = {{3, "shadow_whale"}};
    }
  }
  // The frame of zero length lets the destruction of the scene be processed without moving the
  // clock on.
  void TearDown() override {
    plat::Object::Destroy(&service->gameObject());
    engine.RunFrame(0.0f);
  }
  // Every binding uses land "77" and tackle "5"; only the position and the mode vary. The
  // initialisation is run to its end before the cell is handed back.
  std::shared_ptr<FishingDeckCell> Bind(int position, Mode mode) {
    const auto cell = deck->GetCell(DeckPosition(position));
    auto vm = std::make_shared<FishingDeckCellViewModel>();
    vm->DeckPosition = DeckPosition(position);
    vm->DisplayMode = mode;
    vm->LandId = LandId(OptionalText("77"));
    vm->TackleId = TackleId(OptionalText("5"));
    auto init = cell->InitializeAsync(vm, {});
    engine.RunUntilComplete(init);
    return cell;
  }
  // An in-game cell whose skeletal tackle is in place (the cell builds one from assets; the
  // scene here has none, so the renderers are put where the build would put them).
  std::shared_ptr<FishingDeckCell> BindInGame(int position, Mode mode) {
    const auto cell = Bind(position, Mode::InGameActive);
    auto object = plat::GameObject::Create("SpineObject", &cell->gameObject());
    cell->tackleMeshRenderer = object->AddComponent<plat::MeshRenderer>();
    cell->tackleSkeletonRenderer = object->AddComponent<plat::SkeletonRenderer>();
    const auto part = cell->GetTackle();
    part->tackleAnimation.Set(cell->tackleSkeletonRenderer);
    // The mode is changed on the bound view model after the load, so no second initialisation runs
    // and the renderers placed above stay in use. The cell reads the mode from here when it later
    // decides how to look.
    cell->CurrentViewModel()->DisplayMode = mode;
    return cell;
  }
  // Reads the renderer's property block, not its material, because that is where the tackle's fill
  // is written.
  static float Fill(const FishingDeckCell& cell) {
    return cell.tackleMeshRenderer->PropertyBlock().GetFloat(FishingDeckCell::FillPhaseId);
  }
  static glm::vec4 FillColor(const FishingDeckCell& cell) {
    return cell.tackleMeshRenderer->PropertyBlock().GetColor(FishingDeckCell::FillColorId);
  }

  test_support::FrameworkScope framework;
  std::shared_ptr<FishingDeckSettings> settings;
  // Created with the fixture, so they exist before SetUp hands them to the cells.
  std::shared_ptr<plat::Material> outGame = std::make_shared<plat::Material>("OutGameDefault");
  std::shared_ptr<plat::Material> selected = std::make_shared<plat::Material>("LandSpriteSelected");
  std::shared_ptr<plat::Material> tackleSprite = std::make_shared<plat::Material>("TackleSpriteDefault");
  std::shared_ptr<FishingDeckService> service;
  std::shared_ptr<FishingDeck> deck;
};

TEST_F(DeckCellDrawingTest, ABlinkingTintFillsTheTackleAnimationFrameByFrameThroughItsPropertyBlock) {
  const auto cell = BindInGame(2, Mode::InGameActive);
  const glm::vec4 red(1, 0, 0, 1);
  cell->SetTackleColor(red, true);
  for (int f = 0; f < 8; ++f) {
    engine.RunFrame(kStep);
    // Frame f shows the curve at f steps, not f + 1: the first frame after the call draws time
    // zero and the clock advances afterwards. The last argument is the tackle's upper limit, 0.6,
    // and not the land's 0.9.
    const float expected = kiv::ClampValue::SineCurveValue(kStep * static_cast<float>(f), 1, 0.5f, 0.1f, 0.6f);
    EXPECT_FLOAT_EQ(Fill(*cell), expected) << "frame " << f;
    EXPECT_EQ(FillColor(*cell), red);
  }
  EXPECT_TRUE(cell->HasMaterialUpdate());
  // The skeletal tackle is tinted through the fill properties alone; the sine value belongs to the
  // sprite materials.
  EXPECT_FALSE(cell->tackleMeshRenderer->PropertyBlock().HasProperty("_SineCurveValue"));

  // Without blink: applied once at the tackle's upper limit, no per-frame work.
  const glm::vec4 blue(0, 0, 1, 1);
  cell->SetTackleColor(blue, false);
  EXPECT_FALSE(cell->HasMaterialUpdate());
  // Read before any frame has run, so the fill was written by the call itself.
  EXPECT_FLOAT_EQ(Fill(*cell), 0.6f);
  EXPECT_EQ(FillColor(*cell), blue);
  engine.RunFrame(kStep);
  EXPECT_FLOAT_EQ(Fill(*cell), 0.6f);
}

// What remains after the tint depends on the display mode: a broken cell keeps its fill at the
// tackle's upper limit, 0.6, while the active and land-only cells return to 0. The fill colour
// goes back to white in all three.
TEST_F(DeckCellDrawingTest, UnsettingTheTintLeavesTheBrokenTackleFilledAndClearsTheOthers) {
  struct Row {
    Mode mode;
    float fill;
  };
  const Row rows[] = {{Mode::InGameActive, 0.0f}, {Mode::InGameBreak, 0.6f}, {Mode::InGameLandOnly, 0.0f}};
  int position = 1;
  for (const Row& row : rows) {
    // Each row takes the next position, so no cell carries over a tint from the row before.
    const auto cell = BindInGame(position++, row.mode);
    cell->SetTackleColor({1, 0, 0, 1}, true);
    // Lets the blink write to the block first, so the values checked below come from the unset and
    // not from an untouched block.
    engine.RunFrame(kStep);
    engine.RunFrame(kStep);
    cell->UnSetTackleColor();
    EXPECT_FALSE(cell->HasMaterialUpdate());
    EXPECT_FLOAT_EQ(Fill(*cell), row.fill) << static_cast<int>(row.mode);
    EXPECT_EQ(FillColor(*cell), glm::vec4(1.0f)) << "the tint before it: the cell's own white";
  }
}

TEST_F(DeckCellDrawingTest, ASelectedThumbnailBlinksAloneAndTheSharedMaterialsStayAsAuthored) {
  const auto a = Bind(1, Mode::Thumbnail);
  const auto b = Bind(2, Mode::Thumbnail);
  const auto thumbA = a->tackleThumbnail.Get(*a);
  const auto thumbB = b->tackleThumbnail.Get(*b);
  // Both thumbnails begin on the very same material object; without this the checks on the second
  // one would prove nothing.
  ASSERT_EQ(thumbA->material, tackleSprite);
  a->Select();
  for (int f = 0; f < 4; ++f) engine.RunFrame(kStep);
  // Four frames were run and the first drew time zero, so the value stands at three steps. It is
  // read from the thumbnail's current material, which is a copy by now.
  EXPECT_FLOAT_EQ(thumbA->material->GetFloat("_SineCurveValue"),
                  kiv::ClampValue::SineCurveValue(3 * kStep, 1, 0.5f, 0.1f, 0.6f));
  EXPECT_FLOAT_EQ(tackleSprite->GetFloat("_SineCurveValue"), 0.0f) << "the shared thumbnail material";
  EXPECT_EQ(thumbB->material, tackleSprite);
  EXPECT_EQ(thumbB->color, glm::vec4(1.0f)) << "the other thumbnail does not blink";
  a->UnSelect();
  EXPECT_EQ(thumbA->color, glm::vec4(0, 0, 0, 1));

  // A land-only cell draws the shared land material until it is painted broken.
  const auto landOnly = Bind(3, Mode::InGameLandOnly);
  const auto other = Bind(4, Mode::InGameLandOnly);
  const auto landRenderer = landOnly->landSprite.Get(*landOnly);
  ASSERT_EQ(landRenderer->material, outGame);
  EXPECT_EQ(landRenderer->color, glm::vec4(1, 1, 1, 0.4f));
  // Painting the land broken first gives the cell a material of its own. Written to the shared
  // one, the -0.7 would make the land of cell 4 look broken too.
  landOnly->SetLandColorBreak();
  EXPECT_FLOAT_EQ(landOnly->LandMaterial()->GetFloat("_SineCurveValue"), -0.7f);
  EXPECT_EQ(landOnly->LandMaterial()->GetColor("_BlinkColor"), FishingDeckCell::BreakColor);
  EXPECT_NE(landOnly->LandMaterial(), outGame);
  EXPECT_FLOAT_EQ(outGame->GetFloat("_SineCurveValue"), 0.0f);
  EXPECT_EQ(other->LandMaterial(), outGame);
}

// The entry is position minus one, held within the list: position 0 would give -1 and takes the
// first entry, position 17 would give 16 and takes the third.
TEST_F(DeckCellDrawingTest, OutlinesComeFromTheEntryOfThePositionClampedToTheList) {
  struct Row {
    std::int32_t position;
    float spread;
    float smoothness;
  };
  const Row rows[] = {{0, 1.5f, 0.25f}, {1, 1.5f, 0.25f}, {2, 2.5f, 0.5f}, {3, 3.5f, 0.75f}, {17, 3.5f, 0.75f}};
  const auto cell = Bind(5, Mode::Thumbnail);
  const auto thumb = cell->tackleThumbnail.Get(*cell);
  for (const Row& row : rows) {
    cell->SetOutlineParameter(row.position);
    // DrawnFloat gives the value the renderer would draw with, so the outline shows here although
    // the shared material does not have the property.
    EXPECT_FLOAT_EQ(thumb->DrawnFloat(FishingDeckCell::OutLineSpreadId), row.spread) << row.position;
    EXPECT_FLOAT_EQ(thumb->DrawnFloat(FishingDeckCell::SmoothnessId), row.smoothness) << row.position;
  }
  EXPECT_EQ(thumb->material, tackleSprite) << "an outline never copies the shared material";
  EXPECT_FALSE(tackleSprite->HasProperty("_OutLineSpread"));

  // Without entries nothing is written.
  const auto bare = Bind(6, Mode::Thumbnail);
  // The settings are replaced after the load, so the absence of a block also shows that loading a
  // thumbnail does not create one.
  bare->deckSettings = FishingDeckSettings::FromJson("{}");
  bare->SetOutlineParameter(2);
  EXPECT_FALSE(bare->tackleThumbnail.Get(*bare)->HasPropertyBlock());
}

// Raising moves the parts to one common layer, where their order alone decides what covers what.
// Each part therefore gets an offset on top of its own default: 0 for the land, 1 for the tackle,
// 2 for the icon and 3 for the bubble, item and spray.
TEST_F(DeckCellDrawingTest, ARaisedCellLiftsEachPartAboveItsOwnDefaultAndComesBack) {
  const auto cell = BindInGame(3, Mode::InGameActive);
  const auto land = cell->landSprite.Get(*cell);
  const auto thumb = cell->tackleThumbnail.Get(*cell);
  const auto iconSprite = cell->IconSprite();
  const auto bubble = cell->bubble.Get(*cell)->gameObject().GetComponent<FishingDeckBubble>()->BubbleImage();
  const auto canvas = cell->item.Get(*cell)->gameObject().GetComponent<FishingDeckItem>()->Canvas();
  const auto spray = cell->SpraySprite();
  const auto mesh = cell->tackleMeshRenderer;
  ASSERT_TRUE(iconSprite && bubble && canvas && spray);
  // What the loads recorded: the land and the icon at the cell's order (position 3: 20).
  EXPECT_EQ(land->sortingLayerName(), "Land");
  EXPECT_EQ(land->sortingOrder, 20);
  EXPECT_EQ(iconSprite->sortingLayerName(), "DeckIcon");
  EXPECT_EQ(iconSprite->sortingOrder, 20);
  // This renderer was added after the load, so its starting layer and order are set by hand; they
  // are the ones it has to return to.
  mesh->set_sortingLayerName("Tackle");
  mesh->sortingOrder = 20;

  cell->SetSortingLayer(EProjectSortLayerConst::DeckOver);
  const int over = plat::SortingLayer::NameToID("DeckOver");
  struct Row {
    const char* part;
    int layer;
    int order;
  };
  // The rows copy the values while the cell is raised. Build them before the defaults are
  // restored, or they would hold the restored ones.
  const Row raised[] = {{"land", land->sortingLayerID(), land->sortingOrder},
                        {"mesh", mesh->sortingLayerID(), mesh->sortingOrder},
                        {"thumbnail", thumb->sortingLayerID(), thumb->sortingOrder},
                        {"icon", iconSprite->sortingLayerID(), iconSprite->sortingOrder},
                        {"bubble", bubble->sortingLayerID(), bubble->sortingOrder},
                        {"item", canvas->sortingLayerID(), canvas->sortingOrder()},
                        {"spray", spray->sortingLayerID(), spray->sortingOrder}};
  // Same sequence as the rows above. The first four parts start from 20 and give 20, 21, 21 and
  // 22; the last three start from 0 and give 3.
  const int expectedOrder[] = {20, 21, 21, 22, 3, 3, 3};
  for (std::size_t i = 0; i < std::size(raised); ++i) {
    EXPECT_EQ(raised[i].layer, over) << raised[i].part;
    EXPECT_EQ(raised[i].order, expectedOrder[i]) << raised[i].part;
  }

  cell->SetDefaultSortingLayer();
  const int landLayer = plat::SortingLayer::NameToID("Land");
  const int tackleLayer = plat::SortingLayer::NameToID("Tackle");
  EXPECT_EQ(land->sortingLayerID(), landLayer);
  EXPECT_EQ(land->sortingOrder, 20);
  EXPECT_EQ(mesh->sortingLayerID(), tackleLayer);
  EXPECT_EQ(mesh->sortingOrder, 20);
  EXPECT_EQ(iconSprite->sortingLayerName(), "DeckIcon");
  EXPECT_EQ(iconSprite->sortingOrder, 20);
  // The bubble's own default is layer id 0 with order 0, unlike the land and the icon, which
  // return to named layers at the cell's order.
  EXPECT_EQ(bubble->sortingLayerID(), 0);
  EXPECT_EQ(bubble->sortingOrder, 0);
  EXPECT_EQ(canvas->sortingOrder(), 0);
  EXPECT_EQ(spray->sortingLayerID(), over) << "the spray is not put back";

  // Selecting raises to DeckSelected; unselecting restores; a new binding starts from the defaults.
  cell->CurrentViewModel()->DisplayMode = Mode::InGameActive;
  cell->Select();
  EXPECT_EQ(land->sortingLayerName(), "DeckSelected");
  // 20 + 2 once more: the offset is added to the recorded default, so raising a cell repeatedly
  // does not push the order higher each time.
  EXPECT_EQ(iconSprite->sortingOrder, 22);
  cell->UnSelect();
  EXPECT_EQ(land->sortingLayerName(), "Land");
  // Left raised on purpose, so that the new binding is what has to bring the parts back.
  cell->SetSortingLayer(EProjectSortLayerConst::DeckOver);
  (void)Bind(3, Mode::InGameActive);
  EXPECT_EQ(land->sortingLayerName(), "Land");
  EXPECT_EQ(bubble->sortingLayerID(), 0);
}

TEST_F(DeckCellDrawingTest, TheMaskClipsTheLandFromItsLoadAndTheOtherPartsOnRequest) {
  const auto cell = BindInGame(4, Mode::InGameActive);
  const auto land = cell->landSprite.Get(*cell);
  const auto iconSprite = cell->IconSprite();
  const auto bubble = cell->bubble.Get(*cell)->gameObject().GetComponent<FishingDeckBubble>()->BubbleImage();
  const auto animation = cell->tackleSkeletonRenderer;
  // The flag includes inactive children in the search, so the mask is found even if its object is
  // switched off.
  const auto mask = cell->land.Get(*cell)->gameObject().GetComponentInChildren<plat::SpriteMask>(true);
  ASSERT_TRUE(mask) << "every cell's land has its sprite mask";
  EXPECT_TRUE(mask->Clips(land->maskInteraction, land->sortingLayerID(), land->sortingOrder));
  EXPECT_EQ(land->maskInteraction, SpriteMaskInteraction::VisibleInsideMask) << "the land is masked from its load";
  EXPECT_EQ(iconSprite->maskInteraction, SpriteMaskInteraction::None);
  // The land is already masked before the first pass, so that pass shows a change on the other
  // parts only. The third pass shows that masking can be switched on again after it was off.
  for (const bool enable : {true, false, true}) {
    cell->SetEnableMask(enable);
    const auto expected = enable ? SpriteMaskInteraction::VisibleInsideMask : SpriteMaskInteraction::None;
    EXPECT_EQ(land->maskInteraction, expected);
    EXPECT_EQ(iconSprite->maskInteraction, expected);
    EXPECT_EQ(bubble->maskInteraction, expected);
    EXPECT_EQ(animation->maskInteraction, expected);
  }
  // Parts that are missing are skipped.
  cell->icon.Set(nullptr);
  cell->bubble.Set(nullptr);
  cell->SetEnableMask(false);
  EXPECT_EQ(land->maskInteraction, SpriteMaskInteraction::None);
}

// The fade replaces the alpha and leaves red, green and blue alone. A land-only cell keeps its
// fixed 0.4 even when full opacity is requested.
TEST_F(DeckCellDrawingTest, TheDeckFadeSetsTheLandsAlphaExceptOnLandOnlyCells) {
  const auto cell = Bind(7, Mode::Thumbnail);
  const auto land = cell->landSprite.Get(*cell);
  land->color = glm::vec4(0.2f, 0.4f, 0.6f, 1.0f);
  cell->UpdateAlpha(0.25f);
  EXPECT_EQ(land->color, glm::vec4(0.2f, 0.4f, 0.6f, 0.25f)) << "the colour is kept";
  const auto landOnly = Bind(8, Mode::InGameLandOnly);
  landOnly->UpdateAlpha(1.0f);
  EXPECT_EQ(landOnly->landSprite.Get(*landOnly)->color, glm::vec4(1, 1, 1, 0.4f));
}

}  // namespace
}  // namespace nerolu
