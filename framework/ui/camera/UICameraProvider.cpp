/*
 * Hands out the default UI camera while it is alive and puts its engine camera on a base camera's
 * stack, where the Contains check keeps repeated pushes to one entry.
 */
#include "framework/ui/camera/UICameraProvider.h"

namespace kiv {

std::shared_ptr<UICamera> UICameraProvider::GetDefaultCamera() const {
  auto camera = defaultCamera_.lock();
  return camera && camera->IsAlive() ? camera : nullptr;
}

void UICameraProvider::PushUICamera(plat::Camera& baseCamera) const {
  const auto uiCamera = GetDefaultCamera();
  if (!uiCamera) return;
  const auto engineCamera = uiCamera->EngineCamera();
  if (!engineCamera) return;
  plat::CameraStack& stack = baseCamera.cameraStack();
  if (!stack.Contains(engineCamera.get())) stack.Add(engineCamera);
}

}  // namespace kiv
