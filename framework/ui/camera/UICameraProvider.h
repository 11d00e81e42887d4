#pragma once
// UICameraProvider: the service that knows the UI camera and stacks it on base cameras.
#include <memory>

#include "framework/core/service/ServiceBase.h"
#include "framework/ui/camera/UICamera.h"
#include "platform/ui/render/Camera.h"

namespace kiv {

/// Service component holding the default UI camera.
class UICameraProvider : public ServiceMonoBehaviourBase {
 public:
  UICameraProvider() = default;

  /// The default UI camera, or null (also once destroyed).
  [[nodiscard]] std::shared_ptr<UICamera> GetDefaultCamera() const;
  /// Sets the default UI camera (a value of the scene).
  void SetDefaultCamera(const std::shared_ptr<UICamera>& camera) { defaultCamera_ = camera; }
  /// Appends the default UI camera's engine camera to `baseCamera`'s stack unless it is
  /// already there; nothing without a default camera.
  void PushUICamera(plat::Camera& baseCamera) const;
  /// Nothing belongs to a lifetime.
  void OnLifeTimeEnd(const CommonParameter&) override {}

 private:
  std::weak_ptr<UICamera> defaultCamera_;
};

}  // namespace kiv
