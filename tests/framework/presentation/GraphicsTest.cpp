/*
 * Checks the camera, light, post filter, mesh, texture and clip helpers against small scenes built
 * in code. The camera and light functions of KivGraphic are static and answer from the providers
 * handed to a facade object, so a test controls what they see by when it constructs and disposes
 * that object. Services such as the post filter read their fields during Start, so these are set
 * beforehand. Clip playback moves only when Step runs frames, which makes each position
 * predictable to within one frame.
 */
#include "framework/presentation/camera/KivGraphic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "framework/presentation/animation/ClipAnimationController.h"
#include "framework/presentation/camera/PostFilterController.h"
#include "framework/presentation/render/MeshSortLayerSetter.h"
#include "framework/presentation/render/TextureExtensions.h"
#include "platform/assets/ObjectTreeReader.h"
#include "tests/framework/presentation/PresentationEventTestSupport.h"

namespace kiv::testing {
namespace {

class GraphicsTest : public PresentationEventFixture {
 protected:
  /// A camera object at `position` turned by `pitchDegrees` about x (positive looks down).
  std::shared_ptr<KivCamera> MakeCamera(const glm::vec3& position, float pitchDegrees) {
    auto object = plat::GameObject::Create("Camera", root.get());
    object->AddComponent<plat::Camera>();
    object->transform().set_position(position);
    // Turning +z about x by an angle p gives (0, -sin p, cos p): 90 points straight down, and 45
    // gives about (0, -0.71, 0.71).
    object->transform().set_localRotation(glm::angleAxis(glm::radians(pitchDegrees), glm::vec3(1.0f, 0.0f, 0.0f)));
    return object->AddComponent<KivCamera>();
  }
};

TEST_F(GraphicsTest, TheGroundPointOfTheCamerasForwardRay) {
  struct Case {
    glm::vec3 position;
    float pitch;
    bool found;
    glm::vec3 point;
  };
  // From (0, 10, -10) at 45° the ray falls 10 while it moves 10 along +z, so it meets y = 0 at z =
  // 0. The last case shifts only x and expects the same shift in the result.
  const Case cases[] = {
      {{0, 10, 0}, 90.0f, true, {0, 0, 0}},     // straight down
      {{0, 10, 0}, -90.0f, false, {0, 0, 0}},   // straight up
      {{0, 10, 0}, 0.0f, false, {0, 0, 0}},     // parallel to the ground
      {{0, 10, -10}, 45.0f, true, {0, 0, 0}},   // 45° down towards +z
      {{3, 10, -10}, 45.0f, true, {3, 0, 0}},
  };
  for (const Case& c : cases) {
    auto camera = MakeCamera(c.position, c.pitch);
    // The start value of 7 exposes a point left untouched: the cases without a hit expect zero, so
    // the call has to write its output on failure too.
    glm::vec3 point(7.0f);
    EXPECT_EQ(camera->GetScreenPointToXZPlanePosition(point), c.found) << c.pitch;
    EXPECT_NEAR(point.x, c.point.x, 1e-4f);
    EXPECT_NEAR(point.y, c.point.y, 1e-4f);
    EXPECT_NEAR(point.z, c.point.z, 1e-4f);
  }
  // The XY plane: a camera 10 behind it looking along +z meets it at its own x and y.
  auto camera = MakeCamera({2, 3, -10}, 0.0f);
  glm::vec3 point;
  EXPECT_TRUE(camera->GetScreenPointToXYPlanePosition(point));
  EXPECT_NEAR(glm::distance(point, glm::vec3(2, 3, 0)), 0.0f, 1e-4f);
}

TEST_F(GraphicsTest, CameraAndLightSwitchesThroughTheFacade) {
  EXPECT_EQ(KivGraphic::GetCameraBgColor(), plat::Color(1, 1, 1, 1)) << "white without a provider";
  KivGraphic::SetEnableCamera(false);  // nothing to switch: no failure

  auto camera = MakeCamera({0, 0, 0}, 0.0f);
  auto engineCamera = camera->EngineCamera();
  // Skybox differs from SolidColor, so the checks below can tell that hiding keeps the mode while
  // showing the camera again changes it.
  engineCamera->set_clearFlags(plat::CameraClearFlags::Skybox);
  auto light = plat::GameObject::Create("Light", root.get())->AddComponent<KivLight>();
  auto cameras = root->AddComponent<CameraProvider>();
  auto lights = root->AddComponent<LightProvider>();
  // From here until Dispose the static calls reach the camera and light above, which sit below the
  // object that holds both providers.
  KivGraphic facade(cameras, lights);

  KivGraphic::SetEnableCamera(false);
  EXPECT_FALSE(camera->gameObject().activeSelf());
  EXPECT_EQ(engineCamera->clearFlags(), plat::CameraClearFlags::Skybox) << "hiding leaves the clear mode";
  KivGraphic::SetEnableCamera(true);
  EXPECT_TRUE(camera->gameObject().activeSelf());
  EXPECT_EQ(engineCamera->clearFlags(), plat::CameraClearFlags::SolidColor);
  KivGraphic::SetPostProcessEnable(false);
  EXPECT_FALSE(engineCamera->renderPostProcessing());
  KivGraphic::SetCameraBgColor(plat::Color(0.1f, 0.2f, 0.3f, 1.0f));
  EXPECT_EQ(KivGraphic::GetCameraBgColor(), plat::Color(0.1f, 0.2f, 0.3f, 1.0f));
  EXPECT_EQ(KivGraphic::GetEngineCamera(), engineCamera);
  KivGraphic::SetEnableLight(false);
  EXPECT_FALSE(light->gameObject().activeSelf());
  KivGraphic::SetEnableLight(true);
  EXPECT_TRUE(light->gameObject().activeSelf());
  // With the providers released, GetEngineCamera throws, whereas GetCameraBgColor answered with a
  // default colour before the facade existed.
  facade.Dispose();
  EXPECT_THROW((void)KivGraphic::GetEngineCamera(), std::logic_error);
}

TEST_F(GraphicsTest, ThePostFilterSwapsProfilesAndRestoresTheOneFoundAtStart) {
  auto volumeObject = plat::GameObject::Create("Volume", root.get());
  auto volume = volumeObject->AddComponent<plat::Volume>();
  const auto original = std::make_shared<plat::VolumeProfile>(plat::VolumeProfile{"Default", {}});
  // The profile has to be in place before Start, because the controller takes whatever the volume
  // holds at that moment as its default.
  volume->profile = original;
  auto filter = root->AddComponent<PostFilterController>();
  filter->volumePath = "Volume";
  Start(filter);
  EXPECT_EQ(filter->DefaultProfile(), original);
  EXPECT_FALSE(volumeObject->activeSelf()) << "hidden at start";

  const auto blur = std::make_shared<plat::VolumeProfile>(plat::VolumeProfile{"Blur", {{"intensity", 0.5f}}});
  filter->SetVolumeProfile(blur);
  filter->ActivePostFilter(true);
  EXPECT_EQ(volume->profile, blur);
  EXPECT_TRUE(volumeObject->activeSelf());
  filter->SetDefaultVolumeProfile();
  filter->ActivePostFilter(false);
  EXPECT_EQ(volume->profile, original);

  // This controller gets no volumePath, so it has to start without a volume and ignore a profile
  // set on it.
  auto bare = plat::GameObject::Create("Bare")->AddComponent<PostFilterController>();
  Start(bare);
  bare->SetVolumeProfile(blur);  // no volume: nothing
  EXPECT_EQ(bare->Volume(), nullptr);
}

TEST_F(GraphicsTest, MeshLayersTangentsAndResizing) {
  // An id of 0 is taken to mean that the layer is not known yet; the check keeps a layer that is
  // already there from being added twice.
  if (plat::SortingLayer::NameToID("Bg") == 0) plat::SortingLayer::Add("Bg");
  const auto tree = plat::ObjectTreeReader::ReadDetached(nlohmann::json{
      {"name", "Ground"},
      {"components", {{{"$type", "MeshRenderer"}}, {{"$type", "MeshSortLayerSetter"}, {"layerName", "Bg"}}}}});
  // Nothing is started here: the renderer must carry the layer as soon as Instantiate returns.
  auto ground = plat::GameObject::Instantiate(*tree);
  EXPECT_EQ(ground->GetComponent<plat::MeshRenderer>()->sortingLayerName(), "Bg");

  // A unit quad in the XY plane with UVs equal to x and y: the v direction is +y.
  plat::Mesh mesh;
  mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  mesh.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  mesh.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Seven indices make two whole triangles. In the first, the edges (1, 0, 0) and (1, 1, 0) have
  // the UV steps (1, 0) and (1, 1), so v grows along +y. Vertices 0 and 2 belong to both triangles
  // and must still end with a tangent of length 1.
  mesh.triangles = {0, 1, 2, 0, 2, 3, 1};  // the trailing index is no whole triangle
  KivGraphic::SolveTangent(mesh);
  ASSERT_EQ(mesh.tangents.size(), 4u);
  for (const auto& t : mesh.tangents) {
    EXPECT_NEAR(glm::distance(t, glm::vec4(0, 1, 0, 1)), 0.0f, 1e-5f);
  }

  auto texture = plat::MakeObject<plat::Texture2D>(4, 2);
  // One marked byte keeps a blank result from passing as a copy. Only the case of an unchanged
  // size is covered here.
  texture->GetRawTextureData()[5] = 9;
  const auto same = TextureExtensions::GetResized(*texture, 4, 2);
  EXPECT_TRUE(std::ranges::equal(same->GetRawTextureData(), texture->GetRawTextureData()));
}

TEST_F(GraphicsTest, TheClipControllerPlaysToTheEndAndToATargetBothWays) {
  auto animation = root->AddComponent<plat::ClipAnimation>();
  animation->AddState("Open", 1.0f);
  ClipAnimationController controller(animation);
  plat::Task<> play = controller.Play(std::string("Open"), 0.0f, plat::CancellationToken{});
  Step(0.5);
  EXPECT_FALSE(play.IsCompleted());
  // Four frames of 0.125 ran before and five run now, 1.125 in all, which is one frame past the
  // clip's length of 1.
  Step(0.625);
  EXPECT_TRUE(play.IsCompleted());

  controller.Set("Open", 0.0f);
  // The position advances by 0.125 a frame, so it may pass the target by up to one frame; the
  // tolerance of 0.13 is just above that.
  controller.Play("Open", 0.5f, 0.0f);
  Step(1.0);
  EXPECT_NEAR(controller.GetState("Open")->normalizedTime(), 0.5f, 0.13f) << "paused at the target going forwards";
  const float forwards = controller.GetState("Open")->normalizedTime();
  Step(0.5);
  EXPECT_FLOAT_EQ(controller.GetState("Open")->normalizedTime(), forwards) << "and stays";
  controller.Play("Open", 0.25f, 0.0f);
  Step(1.0);
  // The target lies below the current position, so the clip runs backwards. In steps of 0.125 it
  // goes through 0.25 itself and may stop at 0.125, which is inside the accepted range of 0.12 to
  // 0.25.
  EXPECT_LT(controller.GetState("Open")->normalizedTime(), 0.25f);
  EXPECT_GT(controller.GetState("Open")->normalizedTime(), 0.25f - 0.13f) << "and backwards";
}

}  // namespace
}  // namespace kiv::testing
