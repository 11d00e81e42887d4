/*
 * Looks the volume up on first use and sends profile swaps and visibility changes through that one
 * accessor. InitializeServiceAsync has to run before SetDefaultVolumeProfile, which until then
 * would write a null profile.
 */
#include "framework/presentation/camera/PostFilterController.h"

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace kiv {

// Copies the path alone; the cached volume and default profile stay empty, so a clone finds its
// own volume below its own object.
PostFilterController::PostFilterController(const PostFilterController& other)
    : plat::Cloneable<PostFilterController, ServiceMonoBehaviourBase>(other), volumePath(other.volumePath) {}

std::shared_ptr<plat::Volume> PostFilterController::Volume() {
  auto volume = volume_.lock();
  if (!volume && gameObjectOrNull()) {
    plat::GameObject* at = &gameObject();
    if (!volumePath.empty()) {
      plat::Transform* child = at->transform().Find(volumePath);
      at = child ? child->gameObjectOrNull() : nullptr;
    }
    if (at) volume = at->GetComponent<plat::Volume>();
    volume_ = volume;
  }
  // The weak pointer can still lock a destroyed volume that someone else holds, so liveness is
  // tested separately.
  return volume && volume->IsAlive() ? volume : nullptr;
}

plat::Task<> PostFilterController::InitializeServiceAsync(plat::CancellationToken) {
  if (auto volume = Volume()) {
    defaultProfile_ = volume->profile;
    volume->gameObject().SetActive(false);
  }
  return plat::Task<>::CompletedTask();
}

void PostFilterController::ActivePostFilter(bool active) {
  if (auto volume = Volume()) volume->gameObject().SetActive(active);
}

void PostFilterController::SetVolumeProfile(std::shared_ptr<plat::VolumeProfile> profile) {
  if (auto volume = Volume()) volume->profile = std::move(profile);
}

void PostFilterController::SetDefaultVolumeProfile() {
  if (auto volume = Volume()) volume->profile = defaultProfile_;
}

void from_json(const nlohmann::json& j, PostFilterController& controller) {
  ReadOptional(j, "volume", controller.volumePath);
}

}  // namespace kiv
