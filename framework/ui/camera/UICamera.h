#pragma once
// UICamera: the component on the UI camera object; `engineCamera` is the engine camera
// that renders the UI.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/ui/render/Camera.h"

namespace kiv {

class UICamera : public plat::Cloneable<UICamera> {
 public:
  UICamera() = default;
  UICamera(const UICamera& other) = default;

  /// The engine camera that renders the UI, or null (also once destroyed).
  [[nodiscard]] std::shared_ptr<plat::Camera> EngineCamera() const {
    auto camera = engineCamera_.lock();
    return camera && camera->IsAlive() ? camera : nullptr;
  }
  void SetEngineCamera(const std::shared_ptr<plat::Camera>& camera) { engineCamera_ = camera; }

 private:
  std::weak_ptr<plat::Camera> engineCamera_;
};

}  // namespace kiv
