// Headless camera rendering: the clear flags, the graphics of the canvases the camera
// renders (by sorting order, within the culling mask, culled ones left out), and no
// drawing of screen-overlay canvases.

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RenderTexture.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/render/Camera.h"

namespace plat {
namespace {

constexpr RenderColor kBackground{1, 0, 0, 1};
constexpr RenderColor kBlue{0, 0, 1, 1};
constexpr RenderColor kGreen{0, 1, 0, 1};

class CameraRenderTest : public ::testing::Test {
 protected:
  // Settings is static because it is called to construct the engine, before the other members
  // exist.
  CameraRenderTest() : engine(Settings()) {}
  static EngineSettings Settings() {
    EngineSettings settings;
    // The screen matches the 4 x 4 target, small enough for single pixels to be checked by hand.
    settings.screenWidth = 4;
    settings.screenHeight = 4;
    return settings;
  }
  void SetUp() override {
    cameraObject = GameObject::Create("Camera");
    camera = cameraObject->AddComponent<Camera>();
    camera->set_orthographic(true);
    // The size is half the view height, so 4 world units cover 4 pixels and one unit is one pixel.
    camera->set_orthographicSize(2);  // world (x, y) -> screen (x + 2, y + 2)
    camera->set_clearFlags(CameraClearFlags::SolidColor);
    camera->set_backgroundColor({1, 0, 0, 1});
    target = MakeObject<RenderTexture>(4, 4, 24, RenderTextureFormat::ARGB32);
    camera->set_targetTexture(target);
  }
  // Runs before the members are destroyed, so the engine is still alive while the objects go.
  // Canvases are destroyed before the camera they refer to.
  void TearDown() override {
    for (auto& o : objects) Object::DestroyImmediate(o.get());
    Object::DestroyImmediate(cameraObject.get());
    Object::DestroyImmediate(target.get());
  }
  /// A canvas with one full-screen image of `color`.
  std::shared_ptr<Image> Canvas(RenderMode mode, int order, const Color& color) {
    auto root = GameObject::CreateUI("Canvas");
    objects.push_back(root);
    // Qualified because the helper method has the same name and hides the type inside this class.
    auto canvas = root->AddComponent<plat::Canvas>();
    canvas->set_renderMode(mode);
    // Set in every mode, so an overlay canvas is left undrawn because of its mode and not for want
    // of a camera.
    canvas->set_worldCamera(camera);
    canvas->set_sortingOrder(order);
    // Moves the canvas in front of the camera, which stays at the origin; the 4 x 4 image then
    // covers the whole view.
    root->transform().set_localPosition({0, 0, 5});
    auto child = GameObject::CreateUI("Image", root.get());
    static_cast<RectTransform&>(child->transform()).sizeDelta = {4, 4};
    auto image = child->AddComponent<Image>();
    image->set_color(color);
    return image;
  }

  Engine engine;
  std::shared_ptr<GameObject> cameraObject;
  std::shared_ptr<Camera> camera;
  std::shared_ptr<RenderTexture> target;
  std::vector<std::shared_ptr<GameObject>> objects;
};

TEST_F(CameraRenderTest, ClearFlagsDecideWhatIsKeptOfTheTarget) {
  // Green differs from the red background, so a colour clear that should not happen would show.
  target->FillColor(kGreen);
  camera->set_clearFlags(CameraClearFlags::Depth);
  camera->Render();
  EXPECT_EQ(target->GetPixel(0, 0), kGreen);
  EXPECT_EQ(target->depthClearCount(), 1);
  // The count stays at 1, so this mode clears neither colour nor depth, whereas Depth cleared
  // depth alone.
  camera->set_clearFlags(CameraClearFlags::Nothing);
  camera->Render();
  EXPECT_EQ(target->depthClearCount(), 1);
  camera->set_clearFlags(CameraClearFlags::SolidColor);
  camera->Render();
  EXPECT_EQ(target->GetPixel(3, 3), kBackground);
}

TEST_F(CameraRenderTest, CanvasesDrawBySortingOrderWithinTheCullingMaskAndCulledOnesDrawNothing) {
  // Created first but given the higher order, so blue on top comes from the sorting order and not
  // from the order of creation.
  auto over = Canvas(RenderMode::WorldSpace, 2, {0, 0, 1, 1});
  auto under = Canvas(RenderMode::ScreenSpaceCamera, 1, {0, 1, 0, 1});
  auto overlay = Canvas(RenderMode::ScreenSpaceOverlay, 9, {1, 1, 1, 1});
  camera->Render();
  EXPECT_EQ(target->GetPixel(1, 1), kBlue) << "the higher sorting order draws last";

  over->set_cull(true);
  camera->Render();
  EXPECT_EQ(target->GetPixel(1, 1), kGreen);

  // The layer is set on the image's own object, not on the canvas root. The mask has every bit set
  // but bit 5, and the blue image is still culled, so only the background is left.
  under->gameObject().set_layer(5);
  camera->set_cullingMask(~(1 << 5));
  camera->Render();
  EXPECT_EQ(target->GetPixel(1, 1), kBackground) << "outside the culling mask; the overlay is drawn by no camera";
}

}  // namespace
}  // namespace plat
