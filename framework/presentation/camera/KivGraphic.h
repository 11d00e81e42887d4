#pragma once
// KivGraphic: the static facade over the camera and light providers, through which the
// page changer switches the default camera, its post-processing and the default light
// per page and sets the camera's background colour; also the tangent computation for
// meshes. An instance made with the two providers binds the facade to them (held
// weakly by the facade's slots) until its Dispose or until another instance binds its own. Without a live provider the calls do nothing (the
// background colour reads white), except GetEngineCamera. Main thread only.

#include <memory>

#include "framework/presentation/camera/CameraProvider.h"
#include "platform/di/Container.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/ui/base/Color.h"

namespace kiv {

class KivGraphic : public plat::IDisposable {
 public:
  KivGraphic(const std::shared_ptr<CameraProvider>& cameraProvider, const std::shared_ptr<LightProvider>& lightProvider);
  ~KivGraphic() override;
  KivGraphic(const KivGraphic&) = delete;
  KivGraphic& operator=(const KivGraphic&) = delete;
  void Dispose() override;

  [[nodiscard]] static std::shared_ptr<CameraProvider> Cameras() noexcept;
  [[nodiscard]] static std::shared_ptr<LightProvider> Lights() noexcept;

  /// Shows or hides the default camera's object; showing also resets the camera.
  static void SetEnableCamera(bool enable);
  /// The default camera's post-processing switch; switching on also resets the camera.
  static void SetPostProcessEnable(bool enable);
  static void SetCameraBgColor(const plat::Color& color);
  /// The default camera's background colour; white (1, 1, 1, 1) without a camera.
  [[nodiscard]] static plat::Color GetCameraBgColor();
  /// The default camera's engine camera; throws std::logic_error without the camera
  /// provider or its camera.
  [[nodiscard]] static std::shared_ptr<plat::Camera> GetEngineCamera();
  /// Shows or hides the default light's object; showing also resets the light.
  static void SetEnableLight(bool enable);
  /// Writes per-vertex tangents computed from the mesh's vertices, normals, first UV
  /// channel and triangles.
  static void SolveTangent(plat::Mesh& mesh);
};

}  // namespace kiv
