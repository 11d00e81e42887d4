// The cell's effects read back from the named material properties on the stepped clock:
// the selection blink, the tackle tint, the broken look, and the zavo shadow's fades,
// approach and swap hiding, with a seeded random generator.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "framework/core/ease/ClampValue.h"
#include "game/deck/cell/FishingDeckCell.h"
#include "game/deck/settings/FishingDeckSettings.h"
#include "game/deck/util/FishingDeckUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SkeletonRenderer.h"
#include "platform/engine/Time.h"
#include "tests/framework/presentation/PresentationEventTestSupport.h"
#include "tests/support/FrameworkScope.h"

namespace nerolu {
namespace {

using Size = FishingDeckZavoShadowSizeType;

// Assembles a single cell with its land, thumbnail and shadow textures, and reads the effects back
// after stepping frames. Bind creates a fresh view model and keeps it in vm, so a test can change
// the mode or the whale flag on the bound cell afterwards. Effects start with a call on the cell
// and then advance frame by frame, each completing at the first frame that reaches its duration.
class DeckCellEffectsTest : public kiv::testing::PresentationEventFixture {
 protected:
  void SetUp() override {
    framework.AddUpdater();
    framework.Start(engine);
    // The shadow's offset and angle are random; a fixed seed makes every run use the same ones.
    FishingDeckCell::SetRandomSeed(48);
    for (const char* layer : {"Land", "Tackle", "DeckIcon", "DeckSelected"})
      if (plat::SortingLayer::NameToID(layer) == 0) (void)plat::SortingLayer::Add(layer);
    settings = FishingDeckSettings::FromJson(R"({"blinkingSpeed": 0.5, "blinkingLowerLimit": 0.1,
      "blinkingUpperLimit": 0.9, "blinkingTackleUpperLimit": 0.6, "blinkingColor": [1, 0.5, 0, 1],
      "blinkingTackleColor": [0.5, 1, 0.5, 1], "baseLandImageSize": 1024})");
    object = plat::GameObject::Create("Cell");
    cell = object->AddComponent<FishingDeckCell>();
    cell->deckSettings = settings;
    cell->deckPosition = 4;
    auto land = plat::GameObject::Create("Land", object.get());
    cell->land.Set(std::shared_ptr<plat::Transform>(land, &land->transform()));
    landRenderer = land->AddComponent<plat::SpriteRenderer>();
    landRenderer->material = std::make_shared<plat::Material>("LandTemplate");
    // The colour parts differ from each other and from white, so a fade that touched more than the
    // alpha would be noticed.
    landRenderer->material->SetColor("_ZavoColor", {0.2f, 0.3f, 0.4f, 1.0f});
    cell->landSprite.Set(landRenderer);
    auto tackle = plat::GameObject::Create("Tackle", object.get());
    cell->tackle.Set(std::shared_ptr<plat::Transform>(tackle, &tackle->transform()));
    thumb = plat::GameObject::Create("Thumb", tackle.get())->AddComponent<plat::SpriteRenderer>();
    cell->tackleThumbnail.Set(thumb);
    cell->tackleSpriteDefaultMaterial = std::make_shared<plat::Material>("TackleSpriteDefault");
    cell->outGameDefaultMaterial = std::make_shared<plat::Material>("OutGameDefault");
    cell->landSpriteSelectedMaterial = std::make_shared<plat::Material>("LandSpriteSelected");
    // The number in each pair is the shadow size it serves: Large finds entry 2, "shadow_l", and
    // Whale entry 3.
    cell->zavoShadowTextureDataList = {{0, "shadow_s"}, {1, "shadow_m"}, {2, "shadow_l"}, {3, "shadow_whale"}};
  }
  void Bind(FishingDeckCellDisplayMode mode) {
    vm = std::make_shared<FishingDeckCellViewModel>();
    vm->DeckPosition = DeckPosition(4);
    vm->DisplayMode = mode;
    vm->LandId = LandId(OptionalText("77"));
    vm->TackleId = TackleId(OptionalText("5"));
    vm->LandImagePoolCenterX = 0.1f;
    vm->LandImagePoolCenterY = 0.2f;
    auto init = cell->InitializeAsync(vm, {});
    engine.RunUntilComplete(init);
  }
  // 0.125 is exact in binary, so frame times add up without rounding: 16 frames are exactly 2 s.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(0.125f);
  }

  test_support::FrameworkScope framework;
  std::shared_ptr<FishingDeckSettings> settings;
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<FishingDeckCell> cell;
  std::shared_ptr<plat::SpriteRenderer> landRenderer;
  std::shared_ptr<plat::SpriteRenderer> thumb;
  std::shared_ptr<FishingDeckCellViewModel> vm;
};

TEST_F(DeckCellEffectsTest, SelectionBlinksTheLandAndTintsTheThumbnailFrameByFrame) {
  Bind(FishingDeckCellDisplayMode::Thumbnail);
  EXPECT_EQ(cell->LandMaterial()->name, "OutGameDefault") << "thumbnail cells draw with their out-game copy";
  const auto outGame = cell->LandMaterial();
  cell->Select();
  EXPECT_EQ(cell->LandMaterial()->name, "LandSpriteSelected");
  EXPECT_EQ(landRenderer->sortingLayerName(), "DeckSelected");
  for (int f = 0; f < 6; ++f) {
    // The first frame after Select draws time zero, so frame f is compared with f * 0.125 s.
    const float t = 0.125f * static_cast<float>(f);
    engine.RunFrame(0.125f);
    const float land = kiv::ClampValue::SineCurveValue(t, 1, 0.5f, 0.1f, 0.9f);
    const float tackle = kiv::ClampValue::SineCurveValue(t, 1, 0.5f, 0.1f, 0.6f);
    EXPECT_FLOAT_EQ(cell->LandMaterial()->GetFloat("_SineCurveValue"), land) << f;
    EXPECT_EQ(cell->LandMaterial()->GetColor("_BlinkColor"), glm::vec4(1, 0.5f, 0, 1));
    EXPECT_FLOAT_EQ(thumb->material->GetFloat("_SineCurveValue"), tackle);
    // The thumbnail's colour is the tint times the curve value, limited to 0 to 1, times 0.8.
    // Green is 1 in the tackle's blink colour, so only the last two factors show here.
    EXPECT_FLOAT_EQ(thumb->color.g, std::clamp(tackle, 0.0f, 1.0f) * 0.8f);
  }
  cell->Select();  // already selected: nothing restarts
  EXPECT_TRUE(cell->HasMaterialUpdate());
  cell->UnSelect();
  EXPECT_FALSE(cell->HasMaterialUpdate());
  // Unselecting puts back the same material object that was in use before, not a new copy.
  EXPECT_EQ(cell->LandMaterial(), outGame);
  EXPECT_EQ(thumb->color, glm::vec4(0, 0, 0, 1));
  EXPECT_EQ(landRenderer->sortingLayerName(), "Land");
  cell->UnSelect();  // not selected: nothing
  // With the blink disabled on the view model, Select leaves the material mode at None.
  vm->IsSelectBlinkDisable = true;
  cell->Select();
  EXPECT_EQ(cell->DisplayMaterialMode(), FishingDeckCellDisplayMaterialMode::None);
}

TEST_F(DeckCellEffectsTest, TintsAndTheBrokenLook) {
  Bind(FishingDeckCellDisplayMode::Thumbnail);
  cell->SetTackleColor({1, 0, 0, 1}, false);
  EXPECT_FALSE(cell->HasMaterialUpdate()) << "without blink the tint is applied once";
  EXPECT_FLOAT_EQ(thumb->material->GetFloat("_SineCurveValue"), 0.6f);
  // Red is 1 in this tint, so the result is 1 * 0.6 * 0.8 = 0.48.
  EXPECT_FLOAT_EQ(thumb->color.r, 0.6f * 0.8f);
  cell->SetTackleColor({1, 0, 0, 1}, true);
  EXPECT_TRUE(cell->HasMaterialUpdate());
  cell->UnSetTackleColor();
  EXPECT_FALSE(cell->HasMaterialUpdate());

  Bind(FishingDeckCellDisplayMode::InGameActive);
  cell->Select();
  // The mode changes while the cell is selected. UnSelect restores the look that fits the mode at
  // that moment, so the land stays broken at -0.7; once the mode is active again, the same pair of
  // calls ends at 0.
  vm->DisplayMode = FishingDeckCellDisplayMode::InGameBreak;
  cell->SetLandColorBreak();
  cell->UnSelect();
  EXPECT_FLOAT_EQ(cell->LandMaterial()->GetFloat("_SineCurveValue"), -0.7f);
  EXPECT_EQ(cell->LandMaterial()->GetColor("_BlinkColor"), FishingDeckCell::BreakColor);
  vm->DisplayMode = FishingDeckCellDisplayMode::InGameActive;
  cell->Select();
  cell->UnSelect();
  EXPECT_FLOAT_EQ(cell->LandMaterial()->GetFloat("_SineCurveValue"), 0.0f);
}

TEST_F(DeckCellEffectsTest, ShadowsFadeInAndOutToTheFrame) {
  Bind(FishingDeckCellDisplayMode::InGameActive);
  const auto material = cell->LandMaterial();
  EXPECT_EQ(cell->ShadowAlpha(), 0);
  auto show = cell->DisplayZavoShadowAsync(Size::Large, true, {});
  // The texture, position and angle are set by the call itself, so they can be read before any
  // frame has run.
  EXPECT_EQ(material->GetTexture("_ZavoTexture"), "shadow_l");
  // Kept to show further down that a second request on a visible shadow does not pick a new
  // position.
  const float x = cell->ZavoPosition().x;
  EXPECT_NEAR(x, cell->DefaultZavoPosition().x, FishingDeckCell::ZavoPositionRange);
  EXPECT_NEAR(cell->DefaultZavoPosition().x, 0.38f, 1e-6f);
  const float angle = material->GetFloat("_ZavoRotate");
  EXPECT_GE(angle, 0.0f);
  EXPECT_LE(angle, 2 * std::numbers::pi_v<float>);
  for (int f = 1; f <= 16; ++f) {  // 2.0 s in frames of 0.125 s
    Frames(1);
    // The alpha grows linearly over 2 s and is cut to a whole number: frame 1 gives 15.9, so 15,
    // frame 8 gives 127.5, so 127, and frame 16 gives 255.
    EXPECT_EQ(cell->ShadowAlpha(), static_cast<int>(255.0f * 0.125f * static_cast<float>(f) / 2.0f)) << f;
    EXPECT_EQ(show.IsCompleted(), f == 16) << f;
  }
  EXPECT_FLOAT_EQ(material->GetColor("_ZavoColor").a, 1.0f);
  EXPECT_FLOAT_EQ(material->GetColor("_ZavoColor").r, 0.2f);
  // Already visible: neither re-randomised nor re-faded.
  auto again = cell->DisplayZavoShadowAsync(Size::Small, true, {});
  EXPECT_TRUE(again.IsCompleted());
  EXPECT_FLOAT_EQ(cell->ZavoPosition().x, x);
  auto hide = cell->DisplayZavoShadowAsync(Size::Small, false, {});
  Frames(6);
  EXPECT_FALSE(hide.IsCompleted()) << "0.8 s is 6.4 frames";
  Frames(1);
  EXPECT_TRUE(hide.IsCompleted());
  EXPECT_EQ(cell->ShadowAlpha(), 0);

  // A newer animation cancels the running one.
  auto first = cell->DisplayZavoShadowAsync(Size::Medium, true, {});
  Frames(4);
  // Started 0.5 s into the 2 s fade. The interrupted operation completes instead of staying
  // pending, so code waiting on it goes on, and the new animation alone brings the alpha to 255.
  auto under = cell->DisplayZavoShadowUnderTackleAsync(Size::Medium, {});
  Frames(1);
  EXPECT_TRUE(first.IsCompleted());
  Frames(8);  // 1 s
  EXPECT_TRUE(under.IsCompleted());
  EXPECT_EQ(cell->ShadowAlpha(), 255);
}

TEST_F(DeckCellEffectsTest, TheShadowTurnsAndSwimsToTheTackle) {
  Bind(FishingDeckCellDisplayMode::InGameActive);
  // This variant shows the shadow at full alpha at once, without a fade.
  cell->DisplayZavoShadow(Size::Small, true);
  EXPECT_EQ(cell->ShadowAlpha(), 255);
  const float home = cell->DefaultZavoPosition().x;
  const float start = cell->ZavoPosition().x;
  // The random offset has to be non-zero, or the approach would complete at once and the turn
  // could not be checked.
  ASSERT_NE(start, home);
  auto approach = cell->ApproachZavoShadowAsync({});
  Frames(4);  // the turn: 0.4 s (3.2 frames)
  // The x value comes first in atan2, so the angle is measured from the y axis.
  const float heading = std::atan2(start, cell->ZavoPosition().y);
  const float turned = cell->LandMaterial()->GetFloat("_ZavoRotate");
  const float pi = std::numbers::pi_v<float>;
  // The shadow may also end up half a turn away from the heading, on the same line but facing the
  // other way.
  EXPECT_TRUE(std::fabs(turned - heading) < 1e-5f || std::fabs(turned - (heading - pi)) < 1e-5f ||
              std::fabs(turned - (heading + pi)) < 1e-5f);
  // 1.2 s is 9.6 frames, so eleven more are enough to complete the swim after the turn.
  Frames(11);  // the swim: 1.2 s
  EXPECT_TRUE(approach.IsCompleted());
  EXPECT_FLOAT_EQ(cell->ZavoPosition().x, home);
  auto still = cell->ApproachZavoShadowAsync({});
  EXPECT_TRUE(still.IsCompleted()) << "at home: no turn and no move";
}

TEST_F(DeckCellEffectsTest, SwapsHideTheWhaleShadowUntilApplied) {
  Bind(FishingDeckCellDisplayMode::Thumbnail);
  vm->IsAppearWhale = true;
  cell->ApplyZavoShadowForCurrentLand();
  EXPECT_FLOAT_EQ(cell->LandMaterial()->GetColor("_ZavoColor").a, 1.0f);
  EXPECT_EQ(cell->LandMaterial()->GetTexture("_ZavoTexture"), "shadow_whale");
  // The whale shadow sits 0.13 to the left of the usual home position: 0.38 - 0.13 = 0.25.
  EXPECT_NEAR(cell->LandMaterial()->GetVector("_ZavoPosition").x, 0.38f - 0.13f, 1e-6f);
  cell->HideZavoShadow();
  EXPECT_FLOAT_EQ(cell->LandMaterial()->GetColor("_ZavoColor").a, 0.0f);
  // A display request does not lift the hiding. ApplyZavoShadowForCurrentLand does, so a swap that
  // calls HideZavoShadow has to end with it or the shadow stays invisible.
  cell->DisplayZavoShadowOutGame(true, Size::Whale);
  EXPECT_FLOAT_EQ(cell->LandMaterial()->GetColor("_ZavoColor").a, 0.0f) << "hidden for the swap";
  cell->ApplyZavoShadowForCurrentLand();
  EXPECT_FLOAT_EQ(cell->LandMaterial()->GetColor("_ZavoColor").a, 1.0f);
}

}  // namespace
}  // namespace nerolu
