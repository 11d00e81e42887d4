#pragma once
// SceneChanger: the single owner of loaded scenes. It loads the main scene by asset
// address (the engine unloads every loaded scene then), loads further scenes
// additively under handles (0, 1, 2, ... in the order their loads start, never
// reused), unloads them by handle, makes an added scene the active one and moves root
// objects between loaded scenes. A static class; loads go through the
// AddressableController. Main thread only; added-scene loads run one at a time.
//
//   Handle h = co_await SceneChanger::AddSceneAsync("Scene/Deck.scene", token);
//   SceneChanger::SetActiveAddScene(h);
//   co_await SceneChanger::RemoveAddSceneAsync(h);

#include <any>
#include <map>
#include <string>

#include "framework/core/util/Handle.h"
#include "framework/presentation/asset/AddressableController.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Scene.h"

namespace kiv {

class SceneChanger {
 public:
  /// One loaded scene.
  struct LoadSceneData {
    /// The scene's asset address.
    std::string SceneAddress;
    /// The parameter of the main scene; empty for added scenes.
    std::any SceneParameter;
    /// The load handle; its result is the loaded scene.
    AddressableController::SceneHandle LoadSceneHandle;
  };

  /// Orders handles by value (load order).
  struct HandleLess {
    [[nodiscard]] bool operator()(Handle a, Handle b) const noexcept { return a.Value < b.Value; }
  };
  using AddSceneMap = std::map<Handle, LoadSceneData, HandleLess>;

  /// Records `address` and `sceneParameter` at once, loads the scene in single mode and
  /// stores its load handle once loaded. A failed load leaves the new address and
  /// parameter with the previous handle and passes the failure on.
  [[nodiscard]] static plat::Task<> ChangeSceneAsync(std::string address, std::any sceneParameter = {},
                                                     plat::CancellationToken token = {});
  /// Advances the handle seed, loads the scene additively and files it under the new
  /// handle, which it yields. A failed load files nothing (the seed stays advanced).
  [[nodiscard]] static plat::Task<Handle> AddSceneAsync(std::string address, plat::CancellationToken token = {});
  /// Unloads the added scene of `handle` and forgets it once unloaded; a handle not in
  /// the map completes at once. A failed unload keeps the entry.
  [[nodiscard]] static plat::Task<> RemoveAddSceneAsync(Handle handle, plat::CancellationToken token = {});
  /// Removes every added scene of a snapshot of the map, one after another.
  [[nodiscard]] static plat::Task<> RemoveAllAddSceneAsync(plat::CancellationToken token = {});
  /// Makes the added scene of `handle` the active scene; nothing for an unknown handle.
  static void SetActiveAddScene(Handle handle);
  /// Moves every root object of the added scene into the current main scene, in root
  /// order; nothing for an unknown handle or without a loaded main scene.
  static void MoveAddSceneObjectToMainScene(Handle addSceneHandle);
  /// Moves every root object of added scene `from` into added scene `to`; nothing
  /// unless both handles are in the map.
  static void MoveAddSceneObjectToAddScene(Handle from, Handle to);

  /// The main scene's address (the new one as soon as its load starts).
  [[nodiscard]] static const std::string& SceneAddress();
  /// The main scene's parameter.
  [[nodiscard]] static const std::any& SceneParameter();
  /// The main-scene record.
  [[nodiscard]] static const LoadSceneData& CurrentMainSceneData();
  /// The added scenes by handle.
  [[nodiscard]] static const AddSceneMap& LoadAddSceneDataMap();
  /// True when at least one added scene is loaded.
  [[nodiscard]] static bool IsAddSceneExist();
  /// The loaded scene of a load handle; null when it is not (or no longer) loaded.
  [[nodiscard]] static plat::Scene* SceneOf(const AddressableController::SceneHandle& handle);

  /// Forgets every record and restarts the handles (for a fresh engine in tests; the
  /// running program never calls it).
  static void ResetForTest();
};

/// Waiting on scene load handles.
class SceneLoadHandleExtension {
 public:
  /// Completes once the handle reports completion, checked once per frame in the
  /// Update timing; a cancelled token fails the wait.
  [[nodiscard]] static plat::Task<> WaitLoadSceneAsync(AddressableController::SceneHandle handle,
                                                       plat::CancellationToken token = {});
};

}  // namespace kiv
