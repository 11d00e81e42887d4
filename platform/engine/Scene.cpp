/*
 * Owns the loaded scenes and swaps them by running registered builders. The manager keeps one
 * active scene, which new objects join, and holds the persistent scene outside the list, so
 * lookups, counts and unloads by name do not touch it. Loading and unloading are ordered so that
 * the active pointer refers to a living scene while callbacks and object destruction run.
 */
#include "platform/engine/Scene.h"

#include <algorithm>
#include <stdexcept>

#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"

namespace plat {

void Scene::AddRoot(std::shared_ptr<GameObject> object) { roots_.push_back(std::move(object)); }

std::shared_ptr<GameObject> Scene::RemoveRoot(GameObject* object) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == object; });
  if (it == roots_.end()) return nullptr;
  auto strong = std::move(*it);
  roots_.erase(it);
  return strong;
}

void Scene::DestroyAll() {
  // Later roots first, so objects created last go first.
  while (!roots_.empty()) {
    // This copy keeps the root alive during its destruction and lets the next check see whether it
    // is still listed, so it is popped at most once.
    auto root = roots_.back();
    Object::DestroyImmediate(root.get());
    if (!roots_.empty() && roots_.back() == root) roots_.pop_back();
  }
  loaded_ = false;
}

// The persistent scene takes handle 0; listed scenes count up from 1, starting with "Main".
SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", 0)) {
  scenes_.push_back(std::make_unique<Scene>("Main", nextHandle_++));
  active_ = scenes_.front().get();
}

SceneManager::~SceneManager() { DestroyAll(); }

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
  for (auto& [n, b] : builders_) {
    // Registering a name again replaces its builder, so names stay unique.
    if (n == name) {
      b = std::move(builder);
      return;
    }
  }
  builders_.emplace_back(name, std::move(builder));
}

bool SceneManager::HasScene(const std::string& name) const {
  return std::any_of(builders_.begin(), builders_.end(), [&](const auto& e) { return e.first == name; });
}

Scene& SceneManager::CreateScene(const std::string& name) {
  scenes_.push_back(std::make_unique<Scene>(name, nextHandle_++));
  return *scenes_.back();
}

Scene& SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  auto it = std::find_if(builders_.begin(), builders_.end(), [&](const auto& e) { return e.first == name; });
  if (it == builders_.end()) throw std::invalid_argument("scene is not registered: " + name);
  // A copy, because the builder may itself register scenes and so move or replace the stored one.
  Builder builder = it->second;
  if (mode == LoadSceneMode::Single) {
    // Keep the old scenes until the new one exists, as the engine does.
    std::vector<std::unique_ptr<Scene>> old;
    old.swap(scenes_);
    scenes_.push_back(std::make_unique<Scene>(name, nextHandle_++));
    // The active pointer moves to the new scene before the old ones are destroyed, so it never
    // dangles.
    active_ = scenes_.back().get();
    for (auto& s : old) {
      if (sceneUnloaded) sceneUnloaded(*s);
      s->DestroyAll();
    }
  } else {
    scenes_.push_back(std::make_unique<Scene>(name, nextHandle_++));
  }
  Scene& scene = *scenes_.back();
  Scene* previousActive = active_;
  active_ = &scene;  // objects the builder creates land in the new scene
  builder(scene);
  // An additive load borrows the active role only while building; a single load keeps it.
  if (mode == LoadSceneMode::Additive) active_ = previousActive;
  if (sceneLoaded) sceneLoaded(scene, mode);
  return scene;
}

Task<> SceneManager::LoadSceneAsync(std::string name, LoadSceneMode mode, CancellationToken token) {
  // An unknown name fails before the frame is awaited. The name is taken by value so that it
  // outlives the suspension.
  if (!HasScene(name)) throw std::invalid_argument("scene is not registered: " + name);
  co_await NextFrame(token);
  LoadScene(name, mode);
}

bool SceneManager::UnloadScene(const std::string& name) {
  // Several loaded scenes may share a name; the earliest in the list is unloaded.
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s->name() == name; });
  if (it == scenes_.end()) return false;
  std::unique_ptr<Scene> scene = std::move(*it);
  // The scene leaves the list first, so the callback no longer finds it by this entry, while the
  // local pointer keeps it alive.
  scenes_.erase(it);
  if (sceneUnloaded) sceneUnloaded(*scene);
  scene->DestroyAll();
  if (active_ == scene.get()) {
    // Unloading the last scene creates an empty "Main", since GetActiveScene must have something
    // to return.
    if (scenes_.empty()) scenes_.push_back(std::make_unique<Scene>("Main", nextHandle_++));
    active_ = scenes_.front().get();
  }
  return true;
}

Task<> SceneManager::UnloadSceneAsync(std::string name, CancellationToken token) {
  co_await NextFrame(token);
  // Looked up after the frame, so a scene loaded in the meantime is found.
  if (!UnloadScene(name)) throw std::invalid_argument("scene is not loaded: " + name);
}

bool SceneManager::SetActiveScene(Scene& scene) {
  for (auto& s : scenes_) {
    // Compared by address, so the persistent scene is refused with false.
    if (s.get() == &scene) {
      active_ = &scene;
      return true;
    }
  }
  return false;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  for (auto& s : scenes_) {
    if (s->name() == name) return s.get();
  }
  return nullptr;
}

void SceneManager::DestroyAll() {
  // Latest scenes go first and the persistent one last. The emptied scenes stay in the list.
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) (*it)->DestroyAll();
  persistent_->DestroyAll();
}

}  // namespace plat
