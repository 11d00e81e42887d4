/*
 * Ties a component to its GameObject through a raw back pointer that is null once detached, and
 * lets changes of a behaviour's enabled flag drive the object's activation.
 */
#include "platform/engine/Component.h"

#include <typeinfo>

#include "platform/engine/GameObject.h"

namespace plat {

Component::Component() = default;
// gameObject_ keeps its null default, so a copy starts unattached.
Component::Component(const Component& other) : Object(other, 0) {}
Component::~Component() = default;

GameObject& Component::gameObject() const {
  if (!gameObject_) throw MissingReferenceException("the component has been destroyed");
  return *gameObject_;
}

unsigned char Component::OwnCallbacks() const noexcept { return 0xFF; }  // every one

Transform& Component::transform() const { return gameObject().transform(); }

std::shared_ptr<Component> Component::Clone() const {
  throw std::logic_error(std::string("component cannot be copied into a clone: ") + typeid(*this).name());
}

// The flag changes before RefreshActivation so that the walk sees the new value; setting the same
// value again triggers nothing.
void Behaviour::set_enabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (GameObject* go = gameObjectOrNull()) go->RefreshActivation();
}

bool Behaviour::isActiveAndEnabled() const noexcept {
  const GameObject* go = gameObjectOrNull();
  return enabled_ && go && go->activeInHierarchy();
}

}  // namespace plat
