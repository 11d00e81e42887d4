/*
 * Checks how UI rectangles follow the screen's safe area, how canvases take their sorting layer
 * and how the UI camera joins another camera's stack. Each test or table case creates a
 * plat::Engine before its objects, so no state is carried over in the objects. Components are set
 * up after being added, and the adjusters and the drop-down changer are given one StepFrame before
 * their results are read. The canceler is tested below an adjusted parent, because it undoes what
 * SafeAreaAdjuster did there.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "framework/ui/safearea/SafeAreaAdjuster.h"
#include "framework/ui/safearea/SafeAreaAdjusterCanceler.h"
#include "framework/ui/layer/SubCanvasSortingSetter.h"
#include "framework/ui/camera/UICameraProvider.h"
#include "framework/ui/layer/UIDropDownTemplateSortChanger.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/render/Camera.h"
#include "platform/ui/canvas/Canvas.h"

namespace kiv {
namespace {

using plat::GameObject;
using plat::RectTransform;

// The reference cast throws std::bad_cast if the object was not made as UI. The result refers into
// the object, so the object must outlive it.
RectTransform& Rect(const std::shared_ptr<GameObject>& o) { return dynamic_cast<RectTransform&>(o->transform()); }

// Screen 1000 x 2000 with insets left 50, right 100, bottom 100, top 200.
void NotchedScreen() {
  // The area is given as x, y, width and height, so the insets become 1000 - 50 - 100 = 850 wide
  // and 2000 - 100 - 200 = 1700 high.
  plat::Screen::SetResolution(1000, 2000);
  plat::Screen::set_safeArea({50, 100, 850, 1700});
}

// Screen-space edges (left, bottom, right, top) of a rectangle under a root rectangle.
glm::vec4 Edges(const RectTransform& r, glm::vec2 parentOrigin, glm::vec2 parentSize) {
  // Anchors are fractions of the parent and offsets are absolute, so each edge is origin + anchor
  // * size + offset. With a parent at (50, 100), anchorMin 0 and offsetMin (-50, -100), the lower
  // left corner lands on (0, 0).
  const glm::vec2 lo = parentOrigin + r.anchorMin * parentSize + r.offsetMin();
  const glm::vec2 hi = parentOrigin + r.anchorMax * parentSize + r.offsetMax();
  return {lo.x, lo.y, hi.x, hi.y};
}

// Expected anchors are the safe edges divided by the resolution: left 50 / 1000 and bottom 100 /
// 2000 give 0.05, right 900 / 1000 and top 1800 / 2000 give 0.9. A side that is not chosen stays
// at the screen edge, 0 or 1.
TEST(SafeAreaAdjuster, AnchorsChosenSidesToSafeArea) {
  struct Case {
    bool left, right, top, bottom;
    glm::vec2 min, max;
  };
  const std::vector<Case> cases = {
      {false, false, false, false, {0, 0}, {1, 1}},
      {true, true, true, true, {0.05f, 0.05f}, {0.9f, 0.9f}},
      {true, false, false, false, {0.05f, 0}, {1, 1}},
      {false, false, true, false, {0, 0}, {1, 0.9f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.left << c.right << c.top << c.bottom);
    plat::Engine engine;
    NotchedScreen();
    auto o = GameObject::CreateUI("area");
    Rect(o).sizeDelta = {0, 0};
    auto adjuster = o->AddComponent<SafeAreaAdjuster>();
    adjuster->left = c.left;
    adjuster->right = c.right;
    adjuster->top = c.top;
    adjuster->bottom = c.bottom;
    engine.StepFrame();
    EXPECT_NEAR(Rect(o).anchorMin.x, c.min.x, 1e-6f);
    EXPECT_NEAR(Rect(o).anchorMin.y, c.min.y, 1e-6f);
    EXPECT_NEAR(Rect(o).anchorMax.x, c.max.x, 1e-6f);
    EXPECT_NEAR(Rect(o).anchorMax.y, c.max.y, 1e-6f);
    // The adjuster works through anchors alone, so the offset stays zero.
    EXPECT_EQ(Rect(o).offsetMin(), glm::vec2(0, 0));
  }
}

// The parent covers the safe area, with edges 50, 100, 900 and 1800. Each chosen side of the child
// must reach 0 or the full resolution, while the other sides keep the parent's edges. The
// single-side rows catch sides that are mixed up.
TEST(SafeAreaAdjusterCanceler, ExtendsEachChosenEdgeBackToTheScreenEdge) {
  struct Case {
    bool left, right, top, bottom;
    glm::vec4 edges;  // screen space: left, bottom, right, top
  };
  const std::vector<Case> cases = {
      {false, false, false, false, {50, 100, 900, 1800}},
      {true, true, true, true, {0, 0, 1000, 2000}},
      {true, false, false, false, {0, 100, 900, 1800}},
      {false, true, false, false, {50, 100, 1000, 1800}},
      {false, false, true, false, {50, 100, 900, 2000}},
      {false, false, false, true, {50, 0, 900, 1800}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.left << c.right << c.top << c.bottom);
    plat::Engine engine;
    NotchedScreen();
    auto area = GameObject::CreateUI("area");
    Rect(area).sizeDelta = {0, 0};
    auto adjuster = area->AddComponent<SafeAreaAdjuster>();
    // The parent always adjusts all four sides, whichever sides the child cancels.
    adjuster->left = adjuster->right = adjuster->top = adjuster->bottom = true;
    auto full = GameObject::CreateUI("full", area.get());
    auto& r = Rect(full);
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    auto canceler = full->AddComponent<SafeAreaAdjusterCanceler>();
    canceler->left = c.left;
    canceler->right = c.right;
    canceler->top = c.top;
    canceler->bottom = c.bottom;
    engine.StepFrame();
    // The parent has no offsets and sits directly under the screen, so its anchor times the
    // resolution is its lower left corner: 0.05 * 1000 = 50 and 0.05 * 2000 = 100.
    const glm::vec2 origin = Rect(area).anchorMin * glm::vec2(1000, 2000);
    const glm::vec4 e = Edges(r, origin, Rect(area).size());
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(e[i], c.edges[i], 1e-2f) << i;
    // The extension must come from the offsets, so that the child still stretches with its parent.
    EXPECT_EQ(r.anchorMin, glm::vec2(0, 0));
    EXPECT_EQ(r.anchorMax, glm::vec2(1, 1));
  }
}

TEST(CanvasSorting, SubCanvasSetterAndDropDownChanger) {
  plat::Engine engine;
  plat::SortingLayer::Add("Front");
  auto o = GameObject::CreateUI("sub");
  auto canvas = o->AddComponent<plat::Canvas>();
  auto template_ = plat::GameObject::CreateTemplate("sub", true);
  template_->AddComponent<plat::Canvas>();
  auto setter = template_->AddComponent<SubCanvasSortingSetter>();
  setter->sortingLayerName = "Front";
  setter->sortingOrder = 7;
  // The setter's values are put on the template first because the copy takes them over. The
  // sorting is already applied when Instantiate returns, as no frame is run before the checks.
  auto instance = GameObject::Instantiate(*template_);
  const auto sub = instance->GetComponent<plat::Canvas>();
  EXPECT_TRUE(sub->overrideSorting());
  EXPECT_EQ(sub->sortingLayerName(), "Front");
  EXPECT_EQ(sub->sortingOrder(), 7);

  // Unlike the setter above, the changer is given its layer after being added, and its effect is
  // read after a frame.
  auto changer = o->AddComponent<UIDropDownTemplateSortChanger>();
  changer->newLayer = "Front";
  engine.StepFrame();
  EXPECT_EQ(canvas->sortingLayerName(), "Front");
  auto bare = GameObject::CreateUI("bare");
  bare->AddComponent<UIDropDownTemplateSortChanger>()->newLayer = "Front";
  engine.StepFrame();  // no canvas: nothing to do
}

TEST(UICameraProvider, PushesDefaultCameraOnce) {
  plat::Engine engine;
  auto providerObject = GameObject::Create("provider");
  auto provider = providerObject->AddComponent<UICameraProvider>();
  auto baseCamera = GameObject::Create("main")->AddComponent<plat::Camera>();
  // Without a default camera the push must leave the stack empty instead of adding a null entry.
  provider->PushUICamera(*baseCamera);  // no default camera yet
  EXPECT_EQ(baseCamera->cameraStack().Count(), 0);

  auto uiObject = GameObject::Create("ui camera");
  auto engineCamera = uiObject->AddComponent<plat::Camera>();
  auto uiCamera = uiObject->AddComponent<UICamera>();
  uiCamera->SetEngineCamera(engineCamera);
  provider->SetDefaultCamera(uiCamera);
  EXPECT_EQ(provider->GetDefaultCamera(), uiCamera);
  auto other = GameObject::Create("other")->AddComponent<plat::Camera>();
  baseCamera->cameraStack().Add(other);
  provider->PushUICamera(*baseCamera);
  provider->PushUICamera(*baseCamera);
  // The two are the unrelated camera added by hand and the engine camera behind uiCamera. The
  // second push adds no duplicate, and an entry that was already there is kept.
  EXPECT_EQ(baseCamera->cameraStack().Count(), 2);
  EXPECT_TRUE(baseCamera->cameraStack().Contains(engineCamera.get()));
}

}  // namespace
}  // namespace kiv
