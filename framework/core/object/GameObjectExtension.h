#pragma once
// Small lookups and edits on scene objects: children by name, recursive searches in
// depth-first pre-order (the object itself first), and components added on demand.
// Names compare as exact, case-sensitive text. Main thread only; no state.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

namespace kiv {

/// Operations whose first argument is the scene object they work on.
class GameObjectExtension {
 public:
  GameObjectExtension() = delete;

  /// The direct children in child order (empty when there are none).
  [[nodiscard]] static std::vector<std::shared_ptr<plat::GameObject>> GetChildren(const plat::GameObject& self);
  /// The first direct child named `childName`, or null.
  [[nodiscard]] static std::shared_ptr<plat::GameObject> GetChild(const plat::GameObject& self,
                                                                  const std::string& childName);
  /// The object itself when so named, else the first match in pre-order below it, or null.
  [[nodiscard]] static std::shared_ptr<plat::GameObject> GetChildRecursion(const plat::GameObject& self,
                                                                           const std::string& childName);

  /// The object's own T, else the first T found in pre-order below it, or null.
  template <class T>
  [[nodiscard]] static std::shared_ptr<T> GetChildRecursion(const plat::GameObject& self) {
    if (auto own = self.GetComponent<T>()) return own;
    for (const auto& child : self.children()) {
      if (auto found = GetChildRecursion<T>(*child)) return found;
    }
    return nullptr;
  }

  /// The first T of every object of the subtree, in pre-order (inactive objects included).
  template <class T>
  [[nodiscard]] static std::vector<std::shared_ptr<T>> GetChildListRecursion(const plat::GameObject& self) {
    std::vector<std::shared_ptr<T>> out;
    Collect<T>(self, out);
    return out;
  }

  /// The same list for behaviours; their enabled state is not looked at.
  template <class T>
  [[nodiscard]] static std::vector<std::shared_ptr<T>> GetChildListRecursionBehaviour(const plat::GameObject& self) {
    static_assert(std::is_base_of_v<plat::Behaviour, T>, "T must be a behaviour");
    return GetChildListRecursion<T>(self);
  }

  /// The first T on the object or on the nearest ancestor that has one, or null.
  template <class T>
  [[nodiscard]] static std::shared_ptr<T> GetComponentUpSearch(const plat::GameObject& self) {
    for (const plat::GameObject* o = &self; o != nullptr; o = o->parent()) {
      if (auto found = o->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  /// The object's T, or a newly added one when it has none.
  template <class T>
  static std::shared_ptr<T> GetOrAddComponent(plat::GameObject& self) {
    if (auto own = self.GetComponent<T>()) return own;
    return self.AddComponent<T>();
  }

  /// Adds a T when the object has none and returns it; null (nothing added) when it had one.
  template <class T>
  static std::shared_ptr<T> AddIfNotFoundComponent(plat::GameObject& self) {
    if (self.GetComponent<T>()) return nullptr;
    return self.AddComponent<T>();
  }

  /// The first child named `childName`; when there is none, a new object of that name
  /// created at the root of the active scene (not made a child of `self`).
  static std::shared_ptr<plat::GameObject> GetOrCreateChild(const plat::GameObject& self, const std::string& childName);
  /// Destroys at once the first child named `childName`; nothing when there is none.
  static void DestroyImmediateChild(const plat::GameObject& self, const std::string& childName);
  /// The names from the root down to the object joined with "/".
  [[nodiscard]] static std::string GetFullPath(const plat::GameObject& self);
  /// GetFullPath of the transform's scene object.
  [[nodiscard]] static std::string GetFullPath(const plat::Transform& self);

 private:
  template <class T>
  static void Collect(const plat::GameObject& o, std::vector<std::shared_ptr<T>>& out) {
    if (auto own = o.GetComponent<T>()) out.push_back(std::move(own));
    for (const auto& child : o.children()) Collect<T>(*child, out);
  }
};

}  // namespace kiv
