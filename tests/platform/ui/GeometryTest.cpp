/*
 * Checks rectangle corners, hit tests and camera projection against positions worked out by hand
 * on a 1080 x 1920 screen. Rectangles are tested both with a null camera, where world x and y are
 * screen pixels, and through a camera, where a screen point becomes a ray that must meet the
 * rectangle's plane. Conversions are also run there and back, so the two directions must agree
 * with each other.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/layout/RectGeometry.h"
#include "platform/ui/render/Camera.h"

namespace plat {
namespace {

constexpr float kGeometryEps = 1e-3f;

// The tolerance holds for each axis on its own, not for the distance between the points.
void ExpectNearGeometry(const glm::vec3& actual, const glm::vec3& expected, float eps = kGeometryEps) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}
void ExpectNearGeometry(const glm::vec2& actual, const glm::vec2& expected, float eps = kGeometryEps) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
}

// Takes degrees, while glm builds the quaternion from radians; the turn about x is applied first,
// then y, then z.
glm::quat Euler(float x, float y, float z) { return glm::quat(glm::radians(glm::vec3(x, y, z))); }

class GeometryFixture : public ::testing::Test {
 protected:
  // `position` is where the pivot point lies, relative to the parent. With pivot {0, 0} it is
  // therefore the lower-left corner.
  std::shared_ptr<RectTransform> MakeRect(const std::string& name, glm::vec2 size, glm::vec2 pivot, glm::vec3 position,
                                          GameObject* parent = nullptr) {
    auto go = GameObject::CreateUI(name, parent);
    auto rect = go->GetComponent<RectTransform>();
    rect->sizeDelta = size;
    rect->pivot = pivot;
    rect->set_localPosition(position);
    return rect;
  }
  // An unrotated camera looks along +z. Euler(90, 0, 0) turns that to -y, straight down.
  std::shared_ptr<Camera> MakeCamera(glm::vec3 position, glm::quat rotation, bool orthographic) {
    auto go = GameObject::Create("camera");
    go->transform().set_localPosition(position);
    go->transform().set_localRotation(rotation);
    auto camera = go->AddComponent<Camera>();
    camera->set_orthographic(orthographic);
    return camera;
  }

  Engine engine;  // 1080 x 1920
  MemoryLogSink log;
};

// The expected corners are relative to the parent's position; the test adds that offset.
struct CornerCase {
  const char* label;
  glm::vec2 pivot;
  glm::quat rotation;
  glm::vec3 parentScale;
  glm::vec3 bottomLeft;
  glm::vec3 topRight;
};

// A quarter turn takes (x, y) to (-y, x), so the far corner (100, 50) of the rectangle lands on
// (-50, 100).
TEST_F(GeometryFixture, WorldCornersFollowPivotRotationAndParentScale) {
  const CornerCase cases[] = {
      {"centre pivot", {0.5f, 0.5f}, Euler(0, 0, 0), glm::vec3(1), {-50, -25, 0}, {50, 25, 0}},
      {"lower-left pivot", {0.0f, 0.0f}, Euler(0, 0, 0), glm::vec3(1), {0, 0, 0}, {100, 50, 0}},
      {"upper-right pivot", {1.0f, 1.0f}, Euler(0, 0, 0), glm::vec3(1), {-100, -50, 0}, {0, 0, 0}},
      {"quarter turn", {0.0f, 0.0f}, Euler(0, 0, 90), glm::vec3(1), {0, 0, 0}, {-50, 100, 0}},
      {"parent scaled twice", {0.0f, 0.0f}, Euler(0, 0, 0), glm::vec3(2), {0, 0, 0}, {200, 100, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto parent = GameObject::CreateUI("parent");
    parent->transform().set_localPosition({10, 20, 0});
    parent->transform().set_localScale(c.parentScale);
    auto rect = MakeRect("rect", {100, 50}, c.pivot, {0, 0, 0}, parent.get());
    rect->set_localRotation(c.rotation);
    const auto corners = GetWorldCorners(*rect);
    // The same for every row, because the parent's scale enlarges its child but does not move the
    // parent itself.
    const glm::vec3 offset(10, 20, 0);
    ExpectNearGeometry(corners[0], c.bottomLeft + offset);
    ExpectNearGeometry(corners[2], c.topRight + offset);
    // top-left and bottom-right complete the rectangle
    ExpectNearGeometry(corners[1] + corners[3], corners[0] + corners[2]);
    Object::DestroyImmediate(parent);
  }
}

TEST_F(GeometryFixture, WorldCornersStayWhenThePivotMovesWithThePosition) {
  auto rect = MakeRect("rect", {100, 50}, {0.5f, 0.5f}, {300, 400, 0});
  const auto before = GetWorldCorners(*rect);
  rect->pivot = {0.0f, 0.0f};
  // The pivot went from the centre to the lower-left corner, half the size away, so the position
  // has to follow by (-50, -25). Without this the rectangle would shift by (50, 25).
  rect->set_position(rect->position() + glm::vec3(-50, -25, 0));
  const auto after = GetWorldCorners(*rect);
  for (int i = 0; i < 4; ++i) ExpectNearGeometry(after[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i)]);
}

struct ContainsCase {
  glm::vec2 screen;
  bool inside;
  const char* label;
};

// The left and bottom edges belong to the rectangle, the right and top ones do not, so a point on
// the edge shared by two adjoining rectangles is in just one of them.
TEST_F(GeometryFixture, OverlayRectangleContainsItsLowerLeftEdgesOnly) {
  // 200 x 100 with its lower-left corner at (500, 500), in overlay (screen pixel) space.
  auto rect = MakeRect("rect", {200, 100}, {0.0f, 0.0f}, {500, 500, 0});
  const ContainsCase cases[] = {
      {{500, 500}, true, "lower-left corner"},    {{699.9f, 599.9f}, true, "just inside the top right"},
      {{700, 550}, false, "right edge"},          {{600, 600}, false, "top edge"},
      {{499.9f, 550}, false, "left of the rect"}, {{600, 550}, true, "middle"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(RectangleContainsScreenPoint(*rect, c.screen, nullptr), c.inside);
  }
  // Measured from the pivot, here the lower-left corner: (550 - 500, 520 - 500) = (50, 20).
  const auto local = ScreenPointToLocalPointInRectangle(*rect, {550, 520}, nullptr);
  ASSERT_TRUE(local.has_value());
  ExpectNearGeometry(*local, {50, 20});
}

TEST_F(GeometryFixture, LocalPointOfARotatedAndFlattenedRectangle) {
  auto rect = MakeRect("rect", {200, 100}, {0.5f, 0.5f}, {540, 960, 0});
  rect->set_localRotation(Euler(0, 0, 90));
  // A zero scale leaves the full transform without an inverse, so the local point cannot be had by
  // simply inverting it.
  rect->set_localScale({2, 1, 0});  // z scale 0 still leaves a usable plane
  // The point lies 30 left of and 40 above the pivot: 40 / 2 = 20 along local x and 30 / 1 = 30
  // along local y.
  const auto local = ScreenPointToLocalPointInRectangle(*rect, {540 - 30, 960 + 40}, nullptr);
  ASSERT_TRUE(local.has_value());
  // The local x axis points up the screen (length 2), the local y axis to the left.
  ExpectNearGeometry(*local, {20, 30});

  auto edgeOn = MakeRect("edge-on", {200, 100}, {0.5f, 0.5f}, {540, 960, 0});
  // Turned this way the plane is seen from its edge and runs along the view direction, so there is
  // no single point to return.
  edgeOn->set_localRotation(Euler(0, 90, 0));
  EXPECT_FALSE(ScreenPointToLocalPointInRectangle(*edgeOn, {540, 960}, nullptr).has_value());
}

struct ProjectionCase {
  const char* label;
  bool orthographic;
  glm::vec3 cameraPosition;
  glm::quat cameraRotation;
  glm::vec3 world;
};

TEST_F(GeometryFixture, WorldAndScreenPointsConvertBothWays) {
  const ProjectionCase cases[] = {
      {"perspective at the origin", false, {0, 0, 0}, Euler(0, 0, 0), {1, 2, 10}},
      {"perspective turned and moved", false, {3, -2, 5}, Euler(20, -35, 10), {-4, 1, 30}},
      {"orthographic", true, {0, 0, -10}, Euler(0, 0, 0), {2, -3, 5}},
      {"orthographic looking down", true, {0, 10, 0}, Euler(90, 0, 0), {1, 0, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto camera = MakeCamera(c.cameraPosition, c.cameraRotation, c.orthographic);
    // The z of the result is the depth in front of the camera; the way back needs it to pick one
    // point on the line of sight.
    const glm::vec3 screen = camera->WorldToScreenPoint(c.world);
    ExpectNearGeometry(camera->ScreenToWorldPoint(screen), c.world);
    // Drops the depth, so the ray only gives the line through the point, not the point itself.
    const Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, kGeometryEps);
    // This is the distance to the point nearest `c.world` only because the direction has length 1,
    // as checked above.
    const float along = glm::dot(c.world - ray.origin, ray.direction);
    // A wider tolerance, since an error in the direction grows with the distance, which is about
    // 26 units from the camera in the turned case.
    ExpectNearGeometry(ray.GetPoint(along), c.world, 1e-2f);
    Object::DestroyImmediate(&camera->gameObject());
  }
}

TEST_F(GeometryFixture, KnownScreenPoints) {
  // Straight down from 10 up: the ground origin is the screen centre, 10 in front.
  auto down = MakeCamera({0, 10, 0}, Euler(90, 0, 0), false);
  ExpectNearGeometry(down->WorldToScreenPoint({0, 0, 0}), {540, 960, 10});
  // A 90-degree view 10 away spans the screen height over 20 world units; looking down,
  // the camera's up is world +z.
  down->set_fieldOfView(90.0f);
  // Half the view is 10 * tan(45°) = 10 units high, so a point 10 units up reaches the top row,
  // 1920, and its mirror image reaches 0.
  ExpectNearGeometry(down->WorldToScreenPoint({0, 0, 10}), {540, 1920, 10});
  ExpectNearGeometry(down->WorldToScreenPoint({0, 0, -10}), {540, 0, 10});
  // An orthographic size of 960 makes one world unit one pixel.
  auto ortho = MakeCamera({0, 0, 0}, Euler(0, 0, 0), true);
  // The size is half the height of the view: 2 * 960 units over 1920 pixels.
  ortho->set_orthographicSize(960.0f);
  ExpectNearGeometry(ortho->WorldToScreenPoint({-540, -960, 3}), {0, 0, 3});
  // A camera drawing to the right half of the screen.
  ortho->set_rect({0.5f, 0.0f, 0.5f, 1.0f});
  EXPECT_EQ(ortho->pixelWidth(), 540);
  EXPECT_FLOAT_EQ(ortho->aspect(), 540.0f / 1920.0f);
  // The view starts at pixel 540 and is 540 wide, so its centre is 540 + 270 = 810.
  ExpectNearGeometry(ortho->WorldToScreenPoint({0, 0, 1}), {810, 960, 1});
}

TEST_F(GeometryFixture, CameraSeenRectanglesMeetTheRayInFrontOnly) {
  auto camera = MakeCamera({0, 0, 0}, Euler(0, 0, 0), false);
  auto ahead = MakeRect("ahead", {4, 4}, {0.5f, 0.5f}, {0, 0, 10});
  auto behind = MakeRect("behind", {4, 4}, {0.5f, 0.5f}, {0, 0, -10});
  const glm::vec2 centre(540, 960);
  EXPECT_TRUE(RectangleContainsScreenPoint(*ahead, centre, camera.get()));
  // The line through the screen centre does cross this rectangle, but behind the camera, so a
  // crossing at a negative distance must not count.
  EXPECT_FALSE(RectangleContainsScreenPoint(*behind, centre, camera.get()));
  const auto onPlane = ScreenPointToWorldPointInRectangle(*ahead, camera->WorldToScreenPoint({1, 1, 10}), camera.get());
  ASSERT_TRUE(onPlane.has_value());
  ExpectNearGeometry(*onPlane, {1, 1, 10});
  ExpectNearGeometry(WorldToScreenPoint(camera.get(), {1, 1, 10}), glm::vec2(camera->WorldToScreenPoint({1, 1, 10})));
  // Without a camera x and y pass through unchanged and z is dropped.
  ExpectNearGeometry(WorldToScreenPoint(nullptr, {7, 8, 9}), {7, 8});
}

}  // namespace
}  // namespace plat
