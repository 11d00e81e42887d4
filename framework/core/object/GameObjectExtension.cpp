/*
 * Walks the scene tree down through children() and up through parent() to find objects by name or
 * spell out their path. GetChild looks one level down and serves the create and destroy helpers,
 * while GetChildRecursion searches the whole subtree.
 */
#include "framework/core/object/GameObjectExtension.h"

namespace kiv {

std::vector<std::shared_ptr<plat::GameObject>> GameObjectExtension::GetChildren(const plat::GameObject& self) {
  return self.children();
}

std::shared_ptr<plat::GameObject> GameObjectExtension::GetChild(const plat::GameObject& self,
                                                                const std::string& childName) {
  for (const auto& child : self.children()) {
    if (child->name() == childName) return child;
  }
  return nullptr;
}

std::shared_ptr<plat::GameObject> GameObjectExtension::GetChildRecursion(const plat::GameObject& self,
                                                                         const std::string& childName) {
  if (self.name() == childName) return self.SharedFromThis();
  for (const auto& child : self.children()) {
    // A branch is searched to its end before the next sibling: with children A (holding X) and X,
    // this returns the X under A, whereas GetChild returns the direct one.
    if (auto found = GetChildRecursion(*child, childName)) return found;
  }
  return nullptr;
}

std::shared_ptr<plat::GameObject> GameObjectExtension::GetOrCreateChild(const plat::GameObject& self,
                                                                        const std::string& childName) {
  if (auto child = GetChild(self, childName)) return child;
  return plat::GameObject::Create(childName);
}

void GameObjectExtension::DestroyImmediateChild(const plat::GameObject& self, const std::string& childName) {
  if (auto child = GetChild(self, childName)) plat::Object::DestroyImmediate(child.get());
}

std::string GameObjectExtension::GetFullPath(const plat::GameObject& self) {
  std::string path = self.name();
  // Each step up puts a name in front: Icon, Panel/Icon, Root/Panel/Icon. A root object yields its
  // bare name.
  for (const plat::GameObject* p = self.parent(); p != nullptr; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

std::string GameObjectExtension::GetFullPath(const plat::Transform& self) { return GetFullPath(self.gameObject()); }

}  // namespace kiv
