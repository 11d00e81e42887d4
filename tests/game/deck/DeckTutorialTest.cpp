// The tutorial tap overlay: the hole fitted over the tap gauge, the finger's press cycle
// on the unscaled clock, one instance, and the cell showing it for a tutorial hit only.

#include <gtest/gtest.h>

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "game/deck/cell/FishingDeckCell.h"
#include "game/deck/parts/FishingDeckTapGauge.h"
#include "game/deck/tutorial/TutorialTapOverlay.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {
namespace {

// Builds two separate overlay canvases, one holding the tutorial overlay with its hole and finger,
// the other a 100 by 40 target standing in for the gauge. The tests show the overlay on that
// target, either directly or through a deck cell, and read the result back from the rect
// transforms and the content's active flag. SetUp wires the overlay's references by hand and
// leaves the content inactive, so a later active flag comes from the call under test. The engine
// member is declared before the objects and is therefore destroyed after the fixture's pointers to
// them.
class DeckTutorialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvasObject = plat::GameObject::CreateUI("OverlayCanvas");
    canvasObject->AddComponent<plat::Canvas>()->set_renderMode(plat::RenderMode::ScreenSpaceOverlay);
    auto content = plat::GameObject::CreateUI("Content", canvasObject.get());
    auto hole = plat::GameObject::CreateUI("Hole", content.get());
    auto finger = plat::GameObject::CreateUI("Finger", content.get());
    overlay = canvasObject->AddComponent<TutorialTapOverlay>();
    overlay->overlayCanvas.Set(canvasObject->GetComponent<plat::Canvas>());
    // This shared pointer shares ownership with the game object while pointing at its transform,
    // which is a reference inside the object and has no shared pointer of its own here.
    overlay->contentRoot.Set(std::shared_ptr<plat::Transform>(content, &content->transform()));
    holeRect = hole->GetComponent<plat::RectTransform>();
    fingerRect = finger->GetComponent<plat::RectTransform>();
    fingerRect->sizeDelta = {20, 30};
    overlay->holeRectTransform.Set(holeRect);
    overlay->fingerRectTransform.Set(fingerRect);
    overlay->fingerOffset = {5, 0};
    content->SetActive(false);

    targetCanvas = plat::GameObject::CreateUI("DeckCanvas");
    targetCanvas->AddComponent<plat::Canvas>()->set_renderMode(plat::RenderMode::ScreenSpaceOverlay);
    target = plat::GameObject::CreateUI("Gauge", targetCanvas.get());
    targetRect = target->GetComponent<plat::RectTransform>();
    targetRect->sizeDelta = {100, 40};
    targetRect->set_localPosition({300, 200, 0});
  }
  plat::Engine engine;
  std::shared_ptr<plat::GameObject> canvasObject, targetCanvas, target;
  std::shared_ptr<TutorialTapOverlay> overlay;
  std::shared_ptr<plat::RectTransform> holeRect, fingerRect, targetRect;
};

TEST_F(DeckTutorialTest, TheHoleCoversTheTargetAndTheFingerPressesInCycles) {
  ASSERT_EQ(TutorialTapOverlay::Instance(), overlay);
  overlay->Show(targetRect);
  // The hole comes out square although the target is 100 by 40.
  EXPECT_EQ(holeRect->sizeDelta, glm::vec2(130, 130));
  const glm::vec2 centre = holeRect->anchoredPosition;
  // The offset from the hole's centre can be followed from SetUp: 5 is the x of fingerOffset, and
  // 30 is the finger's height, taken downwards.
  EXPECT_EQ(fingerRect->anchoredPosition, centre + glm::vec2(5, -30));
  EXPECT_TRUE(overlay->contentRoot.Get(*overlay)->gameObject().activeSelf());

  struct Row {
    double t;
    float angle;
  };
  // One cycle lasts 1.2 s: the angle falls from 25 to 0 by 0.35, stays at 0 past 0.4, is back at
  // 25 by 0.7 and rests there. The last two rows are in the next cycle, so 1.55 gives the same
  // angle as 0.35.
  for (const Row& row : {Row{0.0, 25.0f}, Row{0.35, 0.0f}, Row{0.4, 0.0f}, Row{0.449, 0.0f}, Row{0.7, 25.0f},
                         Row{1.0, 25.0f}, Row{1.2, 25.0f}, Row{1.55, 0.0f}})
    EXPECT_NEAR(overlay->SampleFingerAngle(row.t), row.angle, 1e-3f) << row.t;
  // 0.175 is half of the 0.35 s press, and smoothstep(0.5) = 3 * 0.25 - 2 * 0.125 = 0.5, which
  // leaves 12.5 of the 25 degrees.
  EXPECT_NEAR(overlay->SampleFingerAngle(0.175), 12.5f, 1e-3f) << "half way down by the smoothstep";

  // Frames turn the finger on the unscaled clock.
  engine.RunFrame(0.35f);
  // glm::angle gives the amount of turn in radians without its axis, so this checks how far the
  // finger is turned, not which way.
  const float degrees = glm::degrees(glm::angle(fingerRect->localRotation()));
  EXPECT_NEAR(degrees, overlay->SampleFingerAngle(0.35), 0.5f);
  overlay->Hide();
  EXPECT_FALSE(overlay->contentRoot.Get(*overlay)->gameObject().activeSelf());

  // A second overlay removes itself.
  auto second = plat::GameObject::CreateUI("Second")->AddComponent<TutorialTapOverlay>();
  // The second overlay is checked only after a frame has run, which gives its removal time to take
  // effect.
  engine.StepFrames(1);
  EXPECT_EQ(TutorialTapOverlay::Instance(), overlay);
  EXPECT_FALSE(second->IsAlive());
}

TEST_F(DeckTutorialTest, TheCellShowsTheOverlayOnlyForATutorialHit) {
  auto cellObject = plat::GameObject::Create("Cell");
  auto cell = cellObject->AddComponent<FishingDeckCell>();
  cell->tapGauge.Set(std::static_pointer_cast<plat::Transform>(targetRect));
  const auto content = overlay->contentRoot.Get(*overlay);
  cell->DisplayTapGauge(2.0, false);
  EXPECT_FALSE(content->gameObject().activeSelf());
  cell->DisplayTapGauge(2.0, true);
  EXPECT_TRUE(content->gameObject().activeSelf());
  // A time of 0 hides the overlay even though the tutorial flag is still set.
  cell->DisplayTapGauge(0.0, true);
  EXPECT_FALSE(content->gameObject().activeSelf());
  // Shown again first, so that the check after HideTapGauge cannot pass merely because the
  // previous step had hidden it.
  cell->DisplayTapGauge(2.0, true);
  cell->HideTapGauge();
  EXPECT_FALSE(content->gameObject().activeSelf());
}

}  // namespace
}  // namespace nerolu

namespace nerolu {
namespace {

TEST(DeckTapGaugeTest, ATwoSecondGaugeEmptiesOverItsTimeAndHidesAFrameAfter) {
  plat::Engine engine;
  auto area = plat::GameObject::CreateUI("Gauge");
  auto gauge = area->AddComponent<FishingDeckTapGauge>();
  auto image = plat::GameObject::CreateUI("Fill", area.get())->AddComponent<plat::Image>();
  gauge->gaugeAreaObject.Set(std::shared_ptr<plat::Transform>(area, &area->transform()));
  gauge->gaugeImage.Set(image);
  for (double bad : {0.0, -1.0}) {
    gauge->ShowGauge(bad);
    EXPECT_FALSE(gauge->isDisplay);
  }
  gauge->ShowGauge(2.0);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
  // Each frame takes 0.25 / 2.0 = 0.125 off the fill, so frame 8 reaches exactly 0 while the area
  // is still active; only the ninth frame hides it.
  for (int f = 1; f <= 8; ++f) {
    engine.RunFrame(0.25f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f - 0.125f * static_cast<float>(f)) << f;
    EXPECT_TRUE(area->activeSelf());
  }
  engine.RunFrame(0.25f);
  EXPECT_FALSE(area->activeSelf()) << "hidden on the frame after it reached 0";
  EXPECT_FALSE(gauge->isDisplay);
  gauge->ShowGauge(2.0);
  gauge->ShowGauge(0.0);  // a displayed gauge hides
  EXPECT_FALSE(area->activeSelf());
}

}  // namespace
}  // namespace nerolu
