/*
 * Finds a scene object by name and hands a method name and text to its receiving components before
 * returning. SendNativeMessage goes through the scenes in turn, using FindActive as a depth-first
 * search of each one's object tree, and stops at the first match.
 */
#include "platform/native/NativeMessage.h"

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace plat {

namespace {

GameObject* FindActive(const std::vector<std::shared_ptr<GameObject>>& objects, std::string_view name) {
  for (const auto& object : objects) {
    // Skipping an inactive object skips its whole subtree as well.
    if (!object || !object->activeInHierarchy()) continue;
    if (object->name() == name) return object.get();
    // Children are tried before later siblings: with roots A (child X) and X, the child of A is
    // returned.
    if (GameObject* found = FindActive(object->children(), name)) return found;
  }
  return nullptr;
}

}  // namespace

bool SendNativeMessage(std::string_view objectName, std::string_view method, const std::string& text) {
  Engine* engine = Engine::CurrentOrNull();
  if (engine == nullptr) return false;
  SceneManager& scenes = engine->scenes();
  GameObject* target = nullptr;
  for (int i = 0; i < scenes.sceneCount() && target == nullptr; ++i) {
    target = FindActive(scenes.GetSceneAt(i).GetRootGameObjects(), objectName);
  }
  // Searched last, so an object of the same name in a loaded scene wins.
  if (target == nullptr) target = FindActive(scenes.DontDestroyOnLoadScene().GetRootGameObjects(), objectName);
  if (target == nullptr) return false;
  for (const auto& component : target->GetComponents<Component>()) {
    if (auto* receiver = dynamic_cast<NativeMessageReceiver*>(component.get())) receiver->OnNativeMessage(method, text);
  }
  // True means the object was found, even if none of its components is a receiver.
  return true;
}

}  // namespace plat
