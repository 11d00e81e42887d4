/*
 * Resolves the default camera and light from a scene path, or by a search below the provider, and
 * caches them as weak references. A component set through SetDefaultCamera or SetDefaultLight is
 * used instead of the path while something else owns it.
 */
#include "framework/presentation/camera/CameraProvider.h"

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"
#include "platform/engine/GameObject.h"

namespace kiv {

namespace {

template <class T>
std::shared_ptr<T> FindIn(plat::Component& owner, const std::string& path) {
  plat::GameObject* at = owner.gameObjectOrNull();
  if (!at) return nullptr;
  if (path.empty()) return at->GetComponentInChildren<T>(true);
  plat::Transform* child = at->transform().Find(path);
  // A path that leads nowhere gives null; there is no fallback to the tree search.
  return child && child->gameObjectOrNull() ? child->gameObjectOrNull()->GetComponent<T>() : nullptr;
}

}  // namespace

// The cached reference is not copied, so a copy resolves the path from its own object.
CameraProvider::CameraProvider(const CameraProvider& other)
    : plat::Cloneable<CameraProvider, ServiceLifetimeEventReceiveServiceMonoBehaviorBase>(other),
      defaultCameraPath(other.defaultCameraPath) {}

std::shared_ptr<KivCamera> CameraProvider::GetDefaultCamera() {
  auto camera = defaultCamera_.lock();
  if (!camera) {
    camera = FindIn<KivCamera>(*this, defaultCameraPath);
    // A failed search stores an empty reference, so the next call searches again.
    defaultCamera_ = camera;
  }
  return camera && camera->IsAlive() ? camera : nullptr;
}

LightProvider::LightProvider(const LightProvider& other)
    : plat::Cloneable<LightProvider, ServiceLifetimeEventReceiveServiceMonoBehaviorBase>(other),
      defaultLightPath(other.defaultLightPath) {}

std::shared_ptr<KivLight> LightProvider::GetDefaultLight() {
  auto light = defaultLight_.lock();
  if (!light) {
    light = FindIn<KivLight>(*this, defaultLightPath);
    defaultLight_ = light;
  }
  // A component that is still owned somewhere but no longer alive is reported as null.
  return light && light->IsAlive() ? light : nullptr;
}

plat::Task<std::shared_ptr<KivLight>> LightProvider::Create(std::string, std::int64_t) { co_return nullptr; }

void LightProvider::Delete(Handle) {}

void from_json(const nlohmann::json& j, CameraProvider& provider) {
  ReadOptional(j, "defaultCamera", provider.defaultCameraPath);
}

void from_json(const nlohmann::json& j, LightProvider& provider) {
  ReadOptional(j, "defaultLight", provider.defaultLightPath);
}

}  // namespace kiv
