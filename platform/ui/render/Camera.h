#pragma once
// Camera: a view into the scene. Headless, it renders nothing; it keeps its projection
// (for conversions between world and screen points), its clear settings, its post-
// processing switch and, for a base camera, the stack of overlay cameras that render
// over its output, in order.
//
// A camera looks along its transform's forward axis (local +z) with local +y up and
// local +x to the right; screen points are pixels from the lower left of the screen.

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Time.h"
#include "platform/ui/base/Color.h"

namespace plat {

/// A half-line in world space; `direction` has length 1.
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  [[nodiscard]] glm::vec3 GetPoint(float distance) const noexcept { return origin + direction * distance; }
};

/// Base cameras render the scene; overlay cameras render over a base camera's output
/// when they are in its stack.
enum class CameraRenderType : int { Base = 0, Overlay = 1 };

/// What a camera fills its view with before it renders.
enum class CameraClearFlags : int { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera;

/// The overlay cameras stacked on a base camera, in rendering order. A list: Add
/// appends even a camera already present (callers test Contains first). Destroyed
/// cameras drop out of it.
class CameraStack {
 public:
  /// Appends `camera` (ignored when null).
  void Add(const std::shared_ptr<Camera>& camera);
  /// Removes the first entry of `camera`; false when it is not in the stack.
  bool Remove(const Camera* camera);
  [[nodiscard]] bool Contains(const Camera* camera) const;
  /// Live cameras in the stack.
  [[nodiscard]] int Count() const;
  /// The live cameras in order.
  [[nodiscard]] std::vector<std::shared_ptr<Camera>> Cameras() const;
  void Clear() noexcept { cameras_.clear(); }

 private:
  std::vector<std::weak_ptr<Camera>> cameras_;
};

class Camera : public Cloneable<Camera> {
 public:
  Camera() = default;
  Camera(const Camera& other) = default;

  // --- projection ----------------------------------------------------------------------
  [[nodiscard]] bool orthographic() const noexcept { return orthographic_; }
  void set_orthographic(bool value) noexcept { orthographic_ = value; }
  /// Half the height of the view in world units, for orthographic cameras (5 by default).
  [[nodiscard]] float orthographicSize() const noexcept { return orthographicSize_; }
  void set_orthographicSize(float size) noexcept { orthographicSize_ = size; }
  /// Vertical field of view in degrees, for perspective cameras (60 by default).
  [[nodiscard]] float fieldOfView() const noexcept { return fieldOfView_; }
  void set_fieldOfView(float degrees) noexcept { fieldOfView_ = degrees; }
  [[nodiscard]] float nearClipPlane() const noexcept { return nearClipPlane_; }
  void set_nearClipPlane(float distance) noexcept { nearClipPlane_ = distance; }
  [[nodiscard]] float farClipPlane() const noexcept { return farClipPlane_; }
  void set_farClipPlane(float distance) noexcept { farClipPlane_ = distance; }
  /// The part of the screen the camera renders to, in fractions of the screen (0, 0, 1, 1).
  [[nodiscard]] const ScreenRect& rect() const noexcept { return rect_; }
  void set_rect(const ScreenRect& viewport) noexcept { rect_ = viewport; }
  /// That part in pixels of the current screen.
  [[nodiscard]] ScreenRect pixelRect() const;
  [[nodiscard]] int pixelWidth() const;
  [[nodiscard]] int pixelHeight() const;
  /// Width over height of the view.
  [[nodiscard]] float aspect() const;

  // --- rendering settings ----------------------------------------------------------------
  [[nodiscard]] CameraRenderType renderType() const noexcept { return renderType_; }
  void set_renderType(CameraRenderType type) noexcept { renderType_ = type; }
  [[nodiscard]] CameraClearFlags clearFlags() const noexcept { return clearFlags_; }
  void set_clearFlags(CameraClearFlags flags) noexcept { clearFlags_ = flags; }
  [[nodiscard]] const Color& backgroundColor() const noexcept { return backgroundColor_; }
  void set_backgroundColor(const Color& color) noexcept { backgroundColor_ = color; }
  /// Whether the render pipeline's post-processing runs for this camera.
  [[nodiscard]] bool renderPostProcessing() const noexcept { return renderPostProcessing_; }
  void set_renderPostProcessing(bool value) noexcept { renderPostProcessing_ = value; }
  /// Bit mask of the object layers this camera sees (all by default).
  [[nodiscard]] int cullingMask() const noexcept { return cullingMask_; }
  void set_cullingMask(int mask) noexcept { cullingMask_ = mask; }
  /// Rendering order among cameras: lower depth renders first.
  [[nodiscard]] float depth() const noexcept { return depth_; }
  void set_depth(float depth) noexcept { depth_ = depth; }

  /// The texture the camera renders into; null: the screen.
  [[nodiscard]] std::shared_ptr<RenderTexture> targetTexture() const { return targetTexture_.lock(); }
  void set_targetTexture(const std::shared_ptr<RenderTexture>& texture) { targetTexture_ = texture; }

  /// Renders the camera now into its target texture, or the active render target when it
  /// has none (nothing is kept for the screen). Headless drawing: the target is cleared
  /// as the clear flags say (Skybox and SolidColor: depth and colour to the background
  /// colour; Depth: depth only; Nothing: nothing), then every enabled, active graphic of
  /// the canvases that this camera renders (screen-space-camera and world-space canvases
  /// whose camera it is), whose layer is in the culling mask and that is not culled,
  /// fills its screen rectangle with its colour: canvases by sorting order, graphics in
  /// hierarchy order. Screen-overlay canvases are drawn by no camera.
  void Render();

  /// The overlay cameras that render over this camera's output.
  [[nodiscard]] CameraStack& cameraStack() noexcept { return stack_; }
  [[nodiscard]] const CameraStack& cameraStack() const noexcept { return stack_; }

  // --- conversions ------------------------------------------------------------------------
  /// The screen point of a world position: x and y in pixels, z the distance in front
  /// of the camera along its forward axis (negative behind it).
  [[nodiscard]] glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  /// The world position at screen point (x, y) and distance z in front of the camera.
  [[nodiscard]] glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  /// The ray from the near plane through a screen point.
  [[nodiscard]] Ray ScreenPointToRay(const glm::vec2& screen) const;
  /// World position and rotation of the camera (scale removed).
  [[nodiscard]] glm::mat4 cameraToWorldMatrix() const;

  // --- cameras of the running engine ----------------------------------------------------------
  /// The first enabled, active camera tagged "MainCamera", or null.
  [[nodiscard]] static std::shared_ptr<Camera> main();
  /// The enabled, active cameras by depth (equal depths in the order they were enabled).
  [[nodiscard]] static std::vector<std::shared_ptr<Camera>> allCameras();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  [[nodiscard]] float HalfHeightAt(float distance) const;

  bool orthographic_ = false;
  float orthographicSize_ = 5.0f;
  float fieldOfView_ = 60.0f;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000.0f;
  ScreenRect rect_{0.0f, 0.0f, 1.0f, 1.0f};
  CameraRenderType renderType_ = CameraRenderType::Base;
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  Color backgroundColor_{0.19f, 0.30f, 0.47f, 0.0f};
  bool renderPostProcessing_ = false;
  int cullingMask_ = -1;
  float depth_ = 0.0f;
  CameraStack stack_;
  std::weak_ptr<RenderTexture> targetTexture_;
};

}  // namespace plat
