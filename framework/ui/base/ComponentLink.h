#pragma once
// ComponentLink: a reference from one component to another component of the same
// object tree that survives copying into a clone. A link set to a component within the
// tree (or read from a template's JSON as a path) is kept as a path from the owner's
// object and found again in the copy; a link to an object outside the tree stays a
// plain weak reference. Paths are "/"-separated steps: ".." goes to the parent, "#n"
// to the n-th child, any other step to the first child of that name; "" is the
// owner's own object.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace kiv {

namespace detail {

/// The object reached from `from` by `path`, or null.
[[nodiscard]] plat::GameObject* FollowObjectPath(plat::GameObject* from, const std::vector<std::string>& path);
/// The steps from `from` to `to` when both belong to one tree; empty optional otherwise.
[[nodiscard]] std::optional<std::vector<std::string>> ObjectPathBetween(const plat::GameObject& from,
                                                                       const plat::GameObject& to);
/// Splits a "/"-separated path into its steps ("" and "." are no steps).
[[nodiscard]] std::vector<std::string> SplitObjectPath(const std::string& path);

}  // namespace detail

template <class T>
class ComponentLink {
 public:
  ComponentLink() = default;

  /// Links to `target` (null clears the link).
  void Set(const std::shared_ptr<T>& target) {
    target_ = target;
    raw_ = target.get();
    path_.reset();
  }
  /// Links by a path from the owner's object; the component is found on first use.
  void SetPath(const std::string& path) {
    target_.reset();
    raw_ = nullptr;
    path_ = detail::SplitObjectPath(path);
  }
  /// True when neither a component nor a path is set.
  [[nodiscard]] bool IsEmpty() const noexcept { return !path_ && target_.expired(); }

  /// The linked component as seen from `owner` (live or destroyed), or null.
  [[nodiscard]] std::shared_ptr<T> Get(const plat::Component& owner) const {
    if (auto target = target_.lock()) return target;
    if (!path_) return nullptr;
    plat::GameObject* object = detail::FollowObjectPath(owner.gameObjectOrNull(), *path_);
    if (!object) return nullptr;
    auto found = object->GetComponent<T>();
    target_ = found;
    raw_ = found.get();
    return found;
  }

  /// As Get, without a share of the component: valid while the component lives, so for
  /// a call that does not destroy it. A live link costs one read of its count (Get's
  /// share is an atomic exchange and a release).
  [[nodiscard]] T* Peek(const plat::Component& owner) const {
    if (!target_.expired()) return raw_;
    if (!path_) return nullptr;
    return Get(owner).get();  // the component's object still owns it
  }

  /// The link for a copy of `ownerOfOther`: a target inside the copied tree becomes a
  /// path, so that the copy links to its own component.
  [[nodiscard]] static ComponentLink CopyFor(const ComponentLink& other, const plat::Component& ownerOfOther) {
    ComponentLink copy;
    if (other.path_) {
      copy.path_ = other.path_;
      return copy;
    }
    auto target = other.target_.lock();
    if (!target) return copy;
    const plat::GameObject* from = ownerOfOther.gameObjectOrNull();
    const plat::GameObject* to = target->gameObjectOrNull();
    if (from && to) {
      if (auto path = detail::ObjectPathBetween(*from, *to)) {
        copy.path_ = std::move(*path);
        return copy;
      }
    }
    copy.target_ = target;
    copy.raw_ = target.get();
    return copy;
  }

 private:
  mutable std::weak_ptr<T> target_;
  mutable T* raw_ = nullptr;  // what target_ points to, read while it has not expired
  std::optional<std::vector<std::string>> path_;
};

}  // namespace kiv
