#pragma once
// Scenes and the scene manager. A scene owns its root objects. Loading a scene in
// single mode unloads every other scene except the one that keeps the objects marked
// DontDestroyOnLoad; additive loads keep them. Scenes are built by builders registered
// by name (the asset store registers its scene assets the same way).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace plat {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  [[nodiscard]] const std::string& name() const noexcept { return name_; }
  [[nodiscard]] int handle() const noexcept { return handle_; }
  [[nodiscard]] bool isLoaded() const noexcept { return loaded_; }
  [[nodiscard]] const std::vector<std::shared_ptr<GameObject>>& GetRootGameObjects() const noexcept { return roots_; }

 private:
  friend class SceneManager;
  friend class Object;
  friend class GameObject;
  friend class Engine;

  void AddRoot(std::shared_ptr<GameObject> object);
  std::shared_ptr<GameObject> RemoveRoot(GameObject* object);
  void DestroyAll();

  std::string name_;
  int handle_;
  bool loaded_ = true;
  std::vector<std::shared_ptr<GameObject>> roots_;
};

enum class LoadSceneMode { Single, Additive };

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  SceneManager();
  ~SceneManager();

  /// Registers how the scene called `name` is built when it is loaded.
  void RegisterScene(const std::string& name, Builder builder);
  [[nodiscard]] bool HasScene(const std::string& name) const;

  /// Loads a registered scene now. Single mode first unloads every other scene.
  Scene& LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  /// Loads at the next frame and completes then; fails for an unknown name.
  Task<> LoadSceneAsync(std::string name, LoadSceneMode mode = LoadSceneMode::Single, CancellationToken token = {});
  /// Unloads a loaded scene (destroying its objects); false when it is not loaded.
  bool UnloadScene(const std::string& name);
  Task<> UnloadSceneAsync(std::string name, CancellationToken token = {});

  /// An empty scene, loaded additively.
  Scene& CreateScene(const std::string& name);
  [[nodiscard]] Scene& GetActiveScene() const noexcept { return *active_; }
  bool SetActiveScene(Scene& scene);
  [[nodiscard]] Scene* GetSceneByName(const std::string& name) const;
  [[nodiscard]] int sceneCount() const noexcept { return static_cast<int>(scenes_.size()); }
  [[nodiscard]] Scene& GetSceneAt(int index) const { return *scenes_.at(static_cast<std::size_t>(index)); }
  /// The scene holding the objects kept across loads.
  [[nodiscard]] Scene& DontDestroyOnLoadScene() noexcept { return *persistent_; }

  /// Called after a scene is loaded and before one is unloaded.
  std::function<void(Scene&, LoadSceneMode)> sceneLoaded;
  std::function<void(Scene&)> sceneUnloaded;

  /// Destroys every scene (engine shutdown).
  void DestroyAll();

 private:
  std::vector<std::pair<std::string, Builder>> builders_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  int nextHandle_ = 1;
};

}  // namespace plat
