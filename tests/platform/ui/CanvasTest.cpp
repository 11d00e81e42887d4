/*
 * Places canvases against the screen or a camera and checks corners, event cameras, sorting and
 * raycast hits, along with the camera lists they depend on. Small helpers build canvases, cameras
 * and rectangles; rectangles are given in overlay pixels, where world and screen positions agree,
 * so hits can be worked out from the numbers alone. The raycast tests share one scene laid out in
 * a fixture constructor, and a query goes through the event system to the raycasters and comes
 * back as names, topmost first. The scene is rebuilt for each test, so tests may switch parts off
 * freely.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/event/EventSystem.h"
#include "platform/ui/event/GraphicRaycaster.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/layout/RectGeometry.h"
#include "platform/ui/render/Camera.h"
#include "platform/ui/text/Text.h"

namespace plat {
namespace {

// A hundredth of a pixel or unit, which leaves room for float rounding after rotation and
// projection.
constexpr float kEps = 1e-2f;

void ExpectNear(const glm::vec2& actual, const glm::vec2& expected, float eps = kEps) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
}

class CanvasFixture : public ::testing::Test {
 protected:
  // Returns the component; callers reach the object through it when they need a parent or want to
  // destroy the canvas.
  std::shared_ptr<Canvas> MakeCanvas(const std::string& name, GameObject* parent = nullptr) {
    return GameObject::CreateUI(name, parent)->AddComponent<Canvas>();
  }
  std::shared_ptr<Camera> MakeCamera(const std::string& name, glm::vec3 position = glm::vec3(0)) {
    auto go = GameObject::Create(name);
    go->transform().set_localPosition(position);
    return go->AddComponent<Camera>();
  }
  // A rectangle of `size` whose lower-left corner is at `lowerLeft` (overlay pixels).
  std::shared_ptr<GameObject> MakeRect(const std::string& name, GameObject* parent, glm::vec2 lowerLeft,
                                       glm::vec2 size) {
    auto go = GameObject::CreateUI(name, parent);
    auto& rect = static_cast<RectTransform&>(go->transform());
    rect.sizeDelta = size;
    // The pivot is set before the position because the position places the pivot point. With the
    // pivot at (0, 0) that point is the lower-left corner, and a world position keeps the parent's
    // size and anchors out of the result.
    rect.pivot = {0.0f, 0.0f};
    rect.set_position(glm::vec3(lowerLeft, 0.0f));
    return go;
  }

  Engine engine;  // 1080 x 1920
  MemoryLogSink log;
};

TEST_F(CanvasFixture, OverlayRootCanvasCoversTheScreenAndFollowsItsSize) {
  auto canvas = MakeCanvas("Root");
  auto& rect = static_cast<RectTransform&>(canvas->transform());
  // Corner 0 is the lower left and corner 2 the upper right, so these two fix the whole rectangle.
  auto corners = GetWorldCorners(rect);
  ExpectNear(glm::vec2(corners[0]), {0, 0});
  ExpectNear(glm::vec2(corners[2]), {1080, 1920});

  Screen::SetResolution(1920, 1080);
  engine.StepFrame();  // placed again at the late update
  corners = GetWorldCorners(rect);
  ExpectNear(glm::vec2(corners[2]), {1920, 1080});

  Screen::SetResolution(800, 600);
  // Places the canvases at once, with no frame in between, unlike the StepFrame route above.
  Canvas::ForceUpdateCanvases();
  ExpectNear(glm::vec2(GetWorldCorners(rect)[2]), {800, 600});

  // A nested canvas keeps its own placement.
  auto nested = MakeCanvas("Nested", &canvas->gameObject());
  auto& nestedRect = static_cast<RectTransform&>(nested->transform());
  nestedRect.sizeDelta = {10, 10};
  Canvas::ForceUpdateCanvases();
  // The nested rectangle stays centred in the 800 x 600 parent: 400 - 5 = 395 and 300 - 5 = 295.
  // Had it been stretched like a root canvas, this corner would be at (0, 0).
  ExpectNear(glm::vec2(GetWorldCorners(nestedRect)[0]), {395, 295});
}

TEST_F(CanvasFixture, CameraCanvasFillsTheCameraView) {
  for (bool orthographic : {true, false}) {
    SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
    // The camera is moved and turned away from the axes, so the canvas passes only if it follows
    // the camera's position and rotation.
    auto camera = MakeCamera("UICamera", {5, -3, -20});
    camera->transform().set_localRotation(glm::quat(glm::radians(glm::vec3(10, 30, 0))));
    camera->set_orthographic(orthographic);
    auto canvas = MakeCanvas("Root");
    canvas->set_renderMode(RenderMode::ScreenSpaceCamera);
    canvas->set_worldCamera(camera);
    canvas->set_planeDistance(50.0f);
    // Read straight after the setters, with no frame or forced update, so the corners must already
    // reflect the camera and the plane distance.
    const auto corners = GetWorldCorners(static_cast<RectTransform&>(canvas->transform()));
    ExpectNear(WorldToScreenPoint(camera.get(), corners[0]), {0, 0});
    ExpectNear(WorldToScreenPoint(camera.get(), corners[2]), {1080, 1920});
    // The z of a screen point is its depth in front of the camera, so it has to equal the plane
    // distance of 50.
    EXPECT_NEAR(camera->WorldToScreenPoint(corners[1]).z, 50.0f, kEps);
    EXPECT_EQ(canvas->eventCamera(), camera);
    Object::DestroyImmediate(&canvas->gameObject());
    Object::DestroyImmediate(&camera->gameObject());
  }
}

TEST_F(CanvasFixture, EventCameraComesFromTheRootCanvas) {
  auto mainCamera = MakeCamera("Main");
  // A main camera exists in every case, so the null expected in camera mode without a camera shows
  // that only world space falls back to it.
  mainCamera->gameObject().set_tag("MainCamera");
  auto uiCamera = MakeCamera("UI");
  struct Case {
    const char* label;
    RenderMode mode;
    bool withCamera;
    std::shared_ptr<Camera> expected;
  };
  const Case cases[] = {
      {"overlay", RenderMode::ScreenSpaceOverlay, true, nullptr},
      {"camera mode", RenderMode::ScreenSpaceCamera, true, uiCamera},
      {"camera mode without a camera", RenderMode::ScreenSpaceCamera, false, nullptr},
      {"world space", RenderMode::WorldSpace, true, uiCamera},
      {"world space falls back to the main camera", RenderMode::WorldSpace, false, mainCamera},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto root = MakeCanvas("Root");
    root->set_renderMode(c.mode);
    if (c.withCamera) root->set_worldCamera(uiCamera);
    auto nested = MakeCanvas("Nested", &root->gameObject());
    nested->set_renderMode(RenderMode::ScreenSpaceOverlay);  // a nested canvas's own mode does not count
    EXPECT_EQ(root->eventCamera(), c.expected);
    // The nested canvas must give the same answer as its root in every row, although its own mode
    // is set to overlay.
    EXPECT_EQ(nested->eventCamera(), c.expected);
    Object::DestroyImmediate(&root->gameObject());
  }
}

TEST_F(CanvasFixture, NestedCanvasSortsWithItsRootUnlessItOverrides) {
  // The layer is registered before a canvas names it, because an unknown name ends up as
  // "Default", as checked further down.
  const int overlayLayer = SortingLayer::Add("OverlayUI");
  auto root = MakeCanvas("Root");
  root->set_sortingOrder(3);
  auto panel = GameObject::CreateUI("Panel", &root->gameObject());
  auto nested = MakeCanvas("Nested", panel.get());
  EXPECT_TRUE(root->isRootCanvas());
  EXPECT_FALSE(nested->isRootCanvas());
  EXPECT_EQ(nested->rootCanvas(), root.get());
  // Until it overrides sorting, the nested canvas is sorted by its root, with the root's order of
  // 3.
  EXPECT_EQ(nested->sortingCanvas(), root.get());
  EXPECT_EQ(Canvas::FindCanvasAbove(*panel), root.get());

  nested->set_overrideSorting(true);
  nested->set_sortingLayerName("OverlayUI");
  EXPECT_EQ(nested->sortingCanvas(), nested.get());
  EXPECT_EQ(nested->sortingLayerID(), overlayLayer);
  EXPECT_EQ(nested->sortingLayerName(), "OverlayUI");
  nested->set_sortingLayerName("NoSuchLayer");
  EXPECT_EQ(nested->sortingLayerName(), "Default");

  // Being a root depends on the enabled canvases above, so switching one off changes the answer
  // for those below it without touching them.
  root->set_enabled(false);
  EXPECT_TRUE(nested->isRootCanvas()) << "a disabled canvas above does not count";
}

TEST_F(CanvasFixture, CameraStackIsAnOrderedListOfLiveCameras) {
  auto base = MakeCamera("Base");
  auto ui = MakeCamera("UI");
  ui->set_renderType(CameraRenderType::Overlay);
  auto effects = MakeCamera("Effects");
  effects->set_renderType(CameraRenderType::Overlay);
  CameraStack& stack = base->cameraStack();
  EXPECT_FALSE(stack.Contains(ui.get()));
  stack.Add(effects);
  stack.Add(ui);
  // A null camera is ignored, so the list stays at two entries, in the order they were added.
  stack.Add(nullptr);
  EXPECT_EQ(stack.Cameras(), (std::vector<std::shared_ptr<Camera>>{effects, ui}));
  EXPECT_TRUE(stack.Contains(ui.get()));

  // Remove reports whether the camera was in the stack, so the repeated call returns false and
  // leaves the rest alone.
  EXPECT_TRUE(stack.Remove(effects.get()));
  EXPECT_FALSE(stack.Remove(effects.get()));
  EXPECT_EQ(stack.Count(), 1);

  // The stack drops a destroyed camera without a Remove call. The local pointer keeps the
  // component's memory valid, so its address can still be looked up after the frame.
  Object::Destroy(&ui->gameObject());
  engine.StepFrame();
  EXPECT_FALSE(stack.Contains(ui.get()));
  EXPECT_EQ(stack.Count(), 0);
}

TEST_F(CanvasFixture, MainCameraAndCameraOrder) {
  EXPECT_EQ(Camera::main(), nullptr);
  auto late = MakeCamera("Late");
  // Created first but given the greater depth: the list is sorted by ascending depth, so the
  // camera at -1 comes before the one at 5.
  late->set_depth(5);
  auto tagged = MakeCamera("Tagged");
  tagged->gameObject().set_tag("MainCamera");
  tagged->set_depth(-1);
  auto off = MakeCamera("Off");
  // A disabled camera is missing from the list, and an inactive object below likewise stops being
  // the main camera.
  off->set_enabled(false);
  EXPECT_EQ(Camera::main(), tagged);
  EXPECT_EQ(Camera::allCameras(), (std::vector<std::shared_ptr<Camera>>{tagged, late}));
  tagged->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

// --- raycast -----------------------------------------------------------------------------------
//
// Overlay canvas "Back" (order 0) holds A (0,0)-(400,400) and, drawn after it, B
// (200,200)-(600,600), a hidden-to-rays C over all of B's area, and a group "Shielded"
// that blocks no rays holding D; E sits under a nested canvas without a raycaster.
// Overlay canvas "Front" (order 5) holds F (300,300)-(500,500) and a Text G.
// Camera canvas "World" holds H, full screen.
class RaycastFixture : public CanvasFixture {
 protected:
  RaycastFixture() {
    systemObject = GameObject::Create("EventSystem");
    system = systemObject->AddComponent<EventSystem>();

    back = MakeCanvas("Back");
    // The raycaster goes on the canvas object itself. Graphics under a nested canvas are not
    // covered by the one above, which is what E is there to show.
    back->gameObject().AddComponent<GraphicRaycaster>();
    GameObject* b = &back->gameObject();
    MakeRect("A", b, {0, 0}, {400, 400})->AddComponent<Image>();
    MakeRect("B", b, {200, 200}, {400, 400})->AddComponent<Image>();
    MakeRect("C", b, {200, 200}, {400, 400})->AddComponent<Image>()->set_raycastTarget(false);
    auto shielded = GameObject::CreateUI("Shielded", b);
    shielded->AddComponent<CanvasGroup>()->set_blocksRaycasts(false);
    // D spans the whole screen, as E does below, so if either were let through it would appear in
    // every expected list.
    MakeRect("D", shielded.get(), {0, 0}, {1080, 1920})->AddComponent<Image>();
    shieldedIgnoring = MakeRect("D2", shielded.get(), {0, 0}, {100, 100});
    auto ownGroup = shieldedIgnoring->AddComponent<CanvasGroup>();
    // Its own group stops the search before the blocking parent, so this 100 x 100 corner can be
    // hit although D, beside it, cannot.
    ownGroup->set_ignoreParentGroups(true);
    shieldedIgnoring->AddComponent<Image>();
    auto nested = MakeCanvas("NoRaycaster", b);
    MakeRect("E", &nested->gameObject(), {0, 0}, {1080, 1920})->AddComponent<Image>();

    front = MakeCanvas("Front");
    front->set_sortingOrder(5);
    front->gameObject().AddComponent<GraphicRaycaster>();
    MakeRect("F", &front->gameObject(), {300, 300}, {200, 200})->AddComponent<Image>();
    // Added after F, so it lies above F wherever both are hit, from (300, 300) to (400, 400).
    MakeRect("G", &front->gameObject(), {300, 300}, {100, 100})->AddComponent<Text>()->set_text("<b>go</b>");

    camera = MakeCamera("UICamera");
    camera->set_orthographic(true);
    world = MakeCanvas("World");
    world->set_renderMode(RenderMode::ScreenSpaceCamera);
    world->set_worldCamera(camera);
    // Far above the 5 of "Front", yet H is expected last: overlay canvases come before camera
    // canvases whatever their sorting order.
    world->set_sortingOrder(100);
    world->gameObject().AddComponent<GraphicRaycaster>();
    auto h = GameObject::CreateUI("H", &world->gameObject());
    auto& hRect = static_cast<RectTransform&>(h->transform());
    hRect.sizeDelta = {1080, 1920};
    h->AddComponent<Image>();
  }

  // Turns a raycast into object names in hit order. The raw results stay in the member, so a test
  // can look at sorting order, position and camera afterwards.
  std::vector<std::string> HitsAt(glm::vec2 point) {
    PointerEventData pointer;
    pointer.position = point;
    results.push_back(RaycastResult{});  // RaycastAll starts from an empty list
    system->RaycastAll(pointer, results);
    std::vector<std::string> names;
    for (const auto& r : results) {
      // Results refer to objects weakly, so the pointer is locked first and a vanished object
      // gives "?" instead of a null access.
      auto go = r.gameObject.lock();
      names.push_back(go ? go->name() : "?");
    }
    return names;
  }

  std::shared_ptr<GameObject> systemObject;
  std::shared_ptr<EventSystem> system;
  std::shared_ptr<Canvas> back, front, world;
  std::shared_ptr<Camera> camera;
  std::shared_ptr<GameObject> shieldedIgnoring;
  std::vector<RaycastResult> results;
};

using Names = std::vector<std::string>;

TEST_F(RaycastFixture, HitsComeTopmostFirst) {
  struct Case {
    glm::vec2 point;
    Names hits;
    const char* label;
  };
  // The points pick out overlaps: (250, 250) is inside A and B but short of F, which starts at
  // 300; (350, 350) is also inside F and G; (1000, 1800) is beyond all of these.
  const Case cases[] = {
      {{50, 50}, {"D2", "A", "H"}, "a group ignoring its blocking parent lets its graphic be hit"},
      {{250, 250}, {"B", "A", "H"}, "later siblings above earlier ones; C catches no rays"},
      {{350, 350}, {"G", "F", "B", "A", "H"}, "higher sorting order above; overlay above camera canvases"},
      {{1000, 1800}, {"H"}, "only the camera canvas"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(HitsAt(c.point), c.hits);
  }
}

TEST_F(RaycastFixture, SwitchedOffPartsCatchNothing) {
  // Only the raycaster is switched off. The canvas and its images stay enabled, yet F and G can no
  // longer be hit.
  front->gameObject().GetComponent<GraphicRaycaster>()->set_enabled(false);
  EXPECT_EQ(HitsAt({350, 350}), (Names{"B", "A", "H"}));
  // An inactive object removes A, and a disabled canvas removes H although its raycaster is still
  // on.
  back->gameObject().transform().Find("A")->gameObject().SetActive(false);
  world->set_enabled(false);
  EXPECT_EQ(HitsAt({350, 350}), (Names{"B"}));
  // At -1 this canvas falls below "Back" at 0, so G and F now follow B but keep their order among
  // themselves.
  front->set_sortingOrder(-1);
  front->gameObject().GetComponent<GraphicRaycaster>()->set_enabled(true);
  EXPECT_EQ(HitsAt({350, 350}), (Names{"B", "G", "F"}));
}

TEST_F(RaycastFixture, NestedCanvasWithItsOwnRaycasterSortsByItsOverride) {
  auto popup = MakeCanvas("Popup", &back->gameObject());
  // Without the override the popup would sort with "Back" at 0. With it, order 10 puts P first,
  // ahead of D2 in the same corner.
  popup->set_overrideSorting(true);
  popup->set_sortingOrder(10);
  popup->gameObject().AddComponent<GraphicRaycaster>();
  MakeRect("P", &popup->gameObject(), {0, 0}, {100, 100})->AddComponent<Image>();
  EXPECT_EQ(HitsAt({50, 50}), (Names{"P", "D2", "A", "H"}));
  const auto& top = results.front();
  EXPECT_EQ(top.sortingOrder, 10);
  // On an overlay canvas a world position equals the pixel position, so the hit lies exactly at
  // the queried point, and the empty camera reference below belongs to the same mode.
  ExpectNear(glm::vec2(top.worldPosition), {50, 50});
  EXPECT_TRUE(top.eventCamera.expired());
  EXPECT_FALSE(results.back().eventCamera.expired()) << "H is seen through the UI camera";
}

}  // namespace
}  // namespace plat
