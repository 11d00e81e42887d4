/*
 * Checks a ScrollRect by setting positions directly and by dragging with the scene's pointer, then
 * reading the content's anchored position and the normalised position. The content is 1800 high in
 * a view of 600, which leaves 1200 to scroll: normalised 1 is the top and 0 the bottom. Setters
 * and drags move the content at once, while change reports, springing back and coasting happen as
 * the engine steps. The listener's values are collected in the fixture's list of changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiTestScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/list/ScrollRect.h"

namespace plat {
namespace {

// A scroll view of 400 x 600 pixels at (100, 100) whose content hangs from the
// viewport's top-left corner: at anchored position (0, 0) the content's top meets
// the viewport's top.
class ScrollRectFixture : public ::testing::Test {
 protected:
  ScrollRectFixture() {
    viewObject = scene.MakeRect("view", nullptr, {100, 100}, {400, 600});
    scroll = viewObject->AddComponent<ScrollRect>();
    auto contentObject = GameObject::CreateUI("content", viewObject.get());
    content = std::static_pointer_cast<RectTransform>(
        std::dynamic_pointer_cast<RectTransform>(contentObject->components().front()));
    // Equal anchors make sizeDelta the content's actual size. With anchors and pivot at the
    // top-left corner and y pointing up, a positive anchored y lifts the content and so scrolls
    // down the list.
    content->anchorMin = content->anchorMax = {0.0f, 1.0f};
    content->pivot = {0.0f, 1.0f};
    content->sizeDelta = {400.0f, 1800.0f};
    scroll->set_content(content);
    scroll->onValueChanged().AddListener([this](glm::vec2 v) { changes.push_back(v); });
  }

  std::vector<glm::vec2> changes;  // outlives the engine
  Engine engine;
  MemoryLogSink sink;
  testing::UiTestScene scene;
  std::shared_ptr<GameObject> viewObject;
  std::shared_ptr<ScrollRect> scroll;
  std::shared_ptr<RectTransform> content;
};

// The vertical value is 1 - y / 1200 for the tall list: y 600 gives 0.5, 1500 gives -0.25 and -300
// gives 1.25, so it is not clamped. The wide list has 800 to scroll, and -400 is half of it.
// Content shorter than the view has no such range and yields just 0 or 1.
TEST_F(ScrollRectFixture, NormalisedPositionMeasuresTheContentAgainstTheViewport) {
  struct Case {
    const char* label;
    glm::vec2 size;
    glm::vec2 anchored;
    glm::vec2 expected;
  };
  const Case cases[] = {
      {"top of a tall list", {400, 1800}, {0, 0}, {0, 1}},
      {"half way down", {400, 1800}, {0, 600}, {0, 0.5f}},
      {"bottom", {400, 1800}, {0, 1200}, {0, 0}},
      {"pulled past the bottom", {400, 1800}, {0, 1500}, {0, -0.25f}},
      {"pulled past the top", {400, 1800}, {0, -300}, {0, 1.25f}},
      {"wide list half way across", {1200, 600}, {-400, 0}, {0.5f, 0}},
      {"short list at the top fits the view", {400, 300}, {0, 0}, {0, 0}},
      {"short list pushed down", {400, 300}, {0, -100}, {0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    content->sizeDelta = c.size;
    content->anchoredPosition = c.anchored;
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.expected.x, 1e-4f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.expected.y, 1e-4f);
  }
}

TEST_F(ScrollRectFixture, SettingThePositionMovesTheContentAndReportsAtTheFrame) {
  // Takes whatever the setup itself reports out of the way, so that the counts below start from
  // zero.
  engine.StepFrame();
  changes.clear();
  const glm::vec3 before = content->localPosition();
  scroll->set_verticalNormalizedPosition(0.25f);
  EXPECT_NEAR(content->anchoredPosition.y, 900.0f, 1e-3f);
  EXPECT_NEAR(content->localPosition().y - before.y, 900.0f, 1e-3f) << "the transform moves along";
  EXPECT_TRUE(changes.empty()) << "reported at the late update";
  engine.StepFrame();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_NEAR(changes[0].y, 0.25f, 1e-4f);
  engine.StepFrame();
  EXPECT_EQ(changes.size(), 1u) << "nothing moved";

  // The offset stays at 900 but the range grows from 1200 to 2400, so the normalised position
  // changes from 0.25 to 0.625 without any scrolling.
  content->sizeDelta.y = 3000.0f;  // the list grew
  engine.StepFrame();
  EXPECT_EQ(changes.size(), 2u) << "a change of the content's size is a change";
}

// A position of 1.5 puts the content 600 px past its top. Unrestricted leaves it there, Clamped
// brings it back within one step, and Elastic is still on its way after one step and settles
// within sixty. The velocity must then be exactly zero in all three cases.
TEST_F(ScrollRectFixture, TheMovementTypeDecidesWhatHappensPastTheEnds) {
  struct Case {
    ScrollRect::MovementType type;
    float afterOneFrameMin;
    float afterOneFrameMax;
  };
  const Case cases[] = {
      {ScrollRect::MovementType::Unrestricted, 1.5f, 1.5f},
      {ScrollRect::MovementType::Clamped, 1.0f, 1.0f},
      {ScrollRect::MovementType::Elastic, 1.0001f, 1.4999f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    scroll->set_movementType(c.type);
    scroll->set_verticalNormalizedPosition(1.5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.5f, 1e-4f) << "setting is not clamped";
    engine.StepFrame();
    EXPECT_GE(scroll->verticalNormalizedPosition(), c.afterOneFrameMin - 1e-4f);
    EXPECT_LE(scroll->verticalNormalizedPosition(), c.afterOneFrameMax + 1e-4f);
    engine.StepFrames(60);
    const float settled = c.type == ScrollRect::MovementType::Unrestricted ? 1.5f : 1.0f;
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), settled, 1e-3f);
    EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f));
    scroll->set_verticalNormalizedPosition(1.0f);
  }
}

TEST_F(ScrollRectFixture, ADragMovesTheContentAlongTheEnabledAxesOnly) {
  scroll->set_horizontal(false);
  // Wider than the view by 800, so there is room to move sideways and only the disabled axis can
  // keep x at 0.
  content->sizeDelta.x = 1200.0f;
  scene.input->Press({300, 300});
  scene.input->MoveTo({300, 320});  // the drag begins here: the move up to it is not scrolled
  EXPECT_TRUE(scroll->isDragging());
  EXPECT_EQ(content->anchoredPosition.y, 0.0f);
  scene.input->MoveTo({200, 620});  // left 100, up 300
  EXPECT_NEAR(content->anchoredPosition.y, 300.0f, 1e-3f);
  EXPECT_EQ(content->anchoredPosition.x, 0.0f);
  scene.input->Release();
  EXPECT_FALSE(scroll->isDragging());
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-4f);
}

// Both types get the same pull of 300 px past the top. Elastic content follows by less than that
// and holds its place while the pointer is down, since the spring acts only after the release.
// Clamped content does not leave its end at all.
TEST_F(ScrollRectFixture, PullingPastAnEndStretchesElasticContentWhichSpringsBack) {
  struct Case {
    ScrollRect::MovementType type;
    bool stretches;
  };
  for (const Case c : {Case{ScrollRect::MovementType::Elastic, true}, Case{ScrollRect::MovementType::Clamped, false}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    scroll->set_movementType(c.type);
    scene.input->Press({300, 600});
    scene.input->MoveTo({300, 580});  // the drag begins
    scene.input->MoveTo({300, 280});  // pull the list down by 300 at its top
    const float pulled = content->anchoredPosition.y;
    if (c.stretches) {
      EXPECT_LT(pulled, -1.0f);
      EXPECT_GT(pulled, -300.0f) << "the rubber band gives less than the pointer moved";
    } else {
      EXPECT_NEAR(pulled, 0.0f, 1e-3f) << "clamped content stops at its end";
    }
    engine.StepFrames(3);
    EXPECT_EQ(content->anchoredPosition.y, pulled) << "held while dragging";
    scene.input->Release();
    engine.StepFrames(60);
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 0.5f);
  }
}

// The flick moves up 60 px per frame. With inertia the content keeps moving after the release
// until its velocity reaches exactly zero; without it the content stays precisely where the
// release left it.
TEST_F(ScrollRectFixture, InertiaCarriesAFlickOnAndDiesAway) {
  for (bool inertia : {true, false}) {
    SCOPED_TRACE(inertia);
    scroll->set_inertia(inertia);
    scroll->set_verticalNormalizedPosition(1.0f);
    engine.StepFrame();
    auto flick = PointerInput::DragAsync(scene.input, {{300, 200}, {300, 260}, {300, 320}, {300, 380}});
    engine.RunUntilComplete(flick);
    const float released = content->anchoredPosition.y;
    engine.StepFrame();
    if (inertia) {
      EXPECT_GT(scroll->velocity().y, 0.0f);
      EXPECT_GT(content->anchoredPosition.y, released) << "coasting on";
      engine.StepFrames(300);
      EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f));
    } else {
      EXPECT_EQ(content->anchoredPosition.y, released);
    }
  }
}

TEST_F(ScrollRectFixture, ADisabledScrollViewIgnoresDrags) {
  scroll->set_enabled(false);
  scene.input->Press({300, 300});
  scene.input->MoveTo({300, 600});
  scene.input->Release();
  EXPECT_EQ(content->anchoredPosition.y, 0.0f);
}

// The copied ScrollRect must refer to the viewport and content inside the copy, found at the same
// places in the tree, while the template's links stay as they were. Plain settings such as the
// movement type are copied too.
TEST_F(ScrollRectFixture, ACloneScrollsItsOwnViewportAndContent) {
  // list -> (header, viewport -> content): links two levels down and to a second child.
  auto original = GameObject::CreateTemplate("list", true);
  auto templateScroll = original->AddComponent<ScrollRect>();
  // Makes the viewport the second child, which is why the copy's viewport is looked up at index 1.
  GameObject::CreateUI("header", original.get());
  auto viewportObject = GameObject::CreateUI("viewport", original.get());
  auto templateViewport = std::dynamic_pointer_cast<RectTransform>(viewportObject->components().front());
  auto templateContent = std::dynamic_pointer_cast<RectTransform>(
      GameObject::CreateUI("content", viewportObject.get())->components().front());
  templateScroll->set_viewport(templateViewport);
  templateScroll->set_content(templateContent);
  templateScroll->set_horizontal(false);
  templateScroll->set_movementType(ScrollRect::MovementType::Clamped);

  auto copy = GameObject::Instantiate(*original, &scene.canvas->transform());
  auto copiedScroll = copy->GetComponent<ScrollRect>();
  auto copiedViewport = copiedScroll->viewport();
  auto copiedContent = copiedScroll->content();
  ASSERT_TRUE(copiedViewport);
  ASSERT_TRUE(copiedContent);
  EXPECT_EQ(&copiedViewport->gameObject(), copy->children().at(1).get());
  EXPECT_EQ(&copiedContent->gameObject(), copy->children().at(1)->children().front().get());
  EXPECT_FALSE(copiedScroll->horizontal());
  EXPECT_EQ(copiedScroll->movementType(), ScrollRect::MovementType::Clamped);
  EXPECT_EQ(templateScroll->content(), templateContent) << "the template keeps its own";
}

}  // namespace
}  // namespace plat
