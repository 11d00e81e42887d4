#pragma once
// ObjectLink: a component's reference to another component of its object tree that a
// clone finds again in the copied tree. Copied with CopyFrom, a link to a component
// under the same root as its owner is kept as a path (steps up, then child indexes)
// and resolved against the copy's owner on first use; any other link is kept as it is.

#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace plat::detail {

template <class T>
class ObjectLink {
 public:
  /// Links to `target` (null clears the link).
  void Set(const std::shared_ptr<T>& target) {
    target_ = target;
    path_.reset();
  }

  /// The linked component, resolved against `owner` after a copy; null when unset or
  /// destroyed.
  [[nodiscard]] std::shared_ptr<T> Get(const Component& owner) const {
    if (path_) Resolve(owner);
    auto target = target_.lock();
    return target && target->IsAlive() ? target : nullptr;
  }

  /// Takes `other` (owned by `otherOwner`) for a copy of that owner.
  void CopyFrom(const ObjectLink& other, const Component& otherOwner) {
    target_.reset();
    path_.reset();
    auto target = other.Get(otherOwner);
    if (!target) return;
    const GameObject* from = otherOwner.gameObjectOrNull();
    const GameObject* to = target->gameObjectOrNull();
    if (!from || !to) return;
    // Steps down from the nearest common ancestor to the target.
    std::vector<int> down;
    int up = 0;
    for (const GameObject* base = from; base; base = base->parent(), ++up) {
      down.clear();
      const GameObject* at = to;
      while (at && at != base) {
        const GameObject* parent = at->parent();
        if (!parent) break;
        const auto& siblings = parent->children();
        int index = 0;
        while (index < static_cast<int>(siblings.size()) && siblings[index].get() != at) ++index;
        down.insert(down.begin(), index);
        at = parent;
      }
      if (at == base) {
        int componentIndex = 0;
        for (const auto& c : to->components()) {
          if (c.get() == target.get()) break;
          if (std::dynamic_pointer_cast<T>(c)) ++componentIndex;
        }
        path_ = Path{up, std::move(down), componentIndex};
        return;
      }
    }
    target_ = target;  // outside the owner's tree: the same component
  }

 private:
  struct Path {
    int up;
    std::vector<int> down;
    int componentIndex;
  };

  void Resolve(const Component& owner) const {
    const GameObject* at = owner.gameObjectOrNull();
    if (!at) return;
    const Path path = *path_;
    path_.reset();
    for (int i = 0; i < path.up && at; ++i) at = at->parent();
    for (int index : path.down) {
      if (!at || index >= static_cast<int>(at->children().size())) return;
      at = at->children()[index].get();
    }
    if (!at) return;
    const auto candidates = at->GetComponents<T>();
    if (path.componentIndex < static_cast<int>(candidates.size())) target_ = candidates[path.componentIndex];
  }

  mutable std::weak_ptr<T> target_;
  mutable std::optional<Path> path_;
};

}  // namespace plat::detail
