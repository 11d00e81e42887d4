/*
 * Keeps one process-wide record of the main scene and the added scenes, and runs loads, unloads
 * and root moves against it. A load handle is stored only after the awaited load has passed
 * ThrowIfFailed, so a failed load never enters the added-scene map. Activation and moves look a
 * handle up in that map, turn its load handle into a live scene through SceneOf, and do nothing
 * when either step yields none. Changing the main scene does not alter the map; its entries are
 * removed by handle.
 */
#include "framework/page/scene/SceneChanger.h"

#include <exception>
#include <utility>
#include <vector>

#include "platform/async/Awaitables.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace kiv {

namespace {

struct SceneChangerState {
  SceneChanger::LoadSceneData currentMainSceneData;
  SceneChanger::AddSceneMap loadAddSceneDataMap;
  Handle handleSeed;
};

SceneChangerState& SceneChangerShared() {
  static SceneChangerState state;
  return state;
}

// Validity is tested before the status is read. A failed load rethrows the loader's own exception,
// an invalid handle becomes a runtime_error, and a valid handle in any other status passes.
void ThrowIfFailed(const AddressableController::SceneHandle& handle) {
  if (handle.IsValid() && handle.Status() == plat::AsyncOperationStatus::Failed) {
    std::rethrow_exception(handle.OperationException());
  }
  if (!handle.IsValid()) throw std::runtime_error("the scene load ended without a loaded scene");
}

// Moves the root objects of `from` to the end of `to`'s roots, keeping their order.
// Re-parenting under a scratch object of the target scene and back to the root is
// the engine's way of handing a root to another scene.
void MoveRoots(plat::Scene& from, plat::Scene& to) {
  if (&from == &to) return;
  // The roots are held in a separate vector because re-parenting changes the scene's own roots
  // while the loop runs.
  const std::vector<std::shared_ptr<plat::GameObject>> roots = from.GetRootGameObjects();
  if (roots.empty()) return;
  plat::SceneManager& scenes = plat::Engine::Current().scenes();
  plat::Scene& active = scenes.GetActiveScene();
  // The target is made active just long enough for the anchor to be created in it; the scene that
  // was active before is then restored.
  scenes.SetActiveScene(to);
  std::shared_ptr<plat::GameObject> anchor = plat::GameObject::Create("SceneChangerMoveAnchor");
  scenes.SetActiveScene(active);
  for (const auto& root : roots) {
    root->SetParent(anchor.get(), true);
    root->SetParent(nullptr, true);
  }
  // The anchor is itself a root of the target until now. With X already there and A and B moving
  // in, the roots run X, anchor, A, B; destroying it at once leaves X, A, B.
  plat::Object::DestroyImmediate(anchor.get());
}

}  // namespace

plat::Task<> SceneChanger::ChangeSceneAsync(std::string address, std::any sceneParameter,
                                            plat::CancellationToken token) {
  SceneChangerState& state = SceneChangerShared();
  state.currentMainSceneData.SceneAddress = address;
  state.currentMainSceneData.SceneParameter = std::move(sceneParameter);
  // Checked after the record is written, so a token cancelled beforehand starts no load but still
  // leaves the new address and parameter in place.
  token.ThrowIfCancellationRequested();
  AddressableController::SceneHandle handle =
      co_await AddressableController::LoadSceneAsync(address, plat::LoadSceneMode::Single, token);
  ThrowIfFailed(handle);
  SceneChangerShared().currentMainSceneData.LoadSceneHandle = std::move(handle);
}

plat::Task<Handle> SceneChanger::AddSceneAsync(std::string address, plat::CancellationToken token) {
  SceneChangerState& state = SceneChangerShared();
  // The seed moves before the cancellation check and the load, so a failed attempt uses up its
  // number: if the load for handle 1 fails, the next one gets 2.
  ++state.handleSeed;
  const Handle handle = state.handleSeed;
  LoadSceneData data;
  data.SceneAddress = address;
  token.ThrowIfCancellationRequested();
  AddressableController::SceneHandle loaded =
      co_await AddressableController::LoadSceneAsync(address, plat::LoadSceneMode::Additive, token);
  ThrowIfFailed(loaded);
  data.LoadSceneHandle = std::move(loaded);
  SceneChangerShared().loadAddSceneDataMap[handle] = std::move(data);
  co_return handle;
}

plat::Task<> SceneChanger::RemoveAddSceneAsync(Handle handle, plat::CancellationToken token) {
  auto& map = SceneChangerShared().loadAddSceneDataMap;
  const auto it = map.find(handle);
  if (it == map.end()) co_return;
  // Copied out of the map, since the entry may be gone by the time the await resumes; the erase
  // below goes by key rather than by iterator for the same reason. If the unload throws, the erase
  // is never reached.
  AddressableController::SceneHandle sceneHandle = it->second.LoadSceneHandle;
  co_await AddressableController::UnLoadSceneAsync(sceneHandle, token);
  SceneChangerShared().loadAddSceneDataMap.erase(handle);
}

plat::Task<> SceneChanger::RemoveAllAddSceneAsync(plat::CancellationToken token) {
  // Each removal erases from the map, which would invalidate an iterator walking it, so the
  // handles are collected first. One that has vanished meanwhile is skipped by
  // RemoveAddSceneAsync, while a removal that throws ends the loop and leaves the later scenes in
  // place.
  std::vector<Handle> snapshot;
  for (const auto& [handle, data] : SceneChangerShared().loadAddSceneDataMap) snapshot.push_back(handle);
  for (Handle handle : snapshot) {
    plat::Task<> remove = RemoveAddSceneAsync(handle, token);
    co_await remove;
  }
}

void SceneChanger::SetActiveAddScene(Handle handle) {
  const auto& map = SceneChangerShared().loadAddSceneDataMap;
  const auto it = map.find(handle);
  if (it == map.end()) return;
  if (plat::Scene* scene = SceneOf(it->second.LoadSceneHandle)) plat::Engine::Current().scenes().SetActiveScene(*scene);
}

void SceneChanger::MoveAddSceneObjectToMainScene(Handle addSceneHandle) {
  const auto& map = SceneChangerShared().loadAddSceneDataMap;
  const auto it = map.find(addSceneHandle);
  if (it == map.end()) return;
  plat::Scene* from = SceneOf(it->second.LoadSceneHandle);
  plat::Scene* to = SceneOf(SceneChangerShared().currentMainSceneData.LoadSceneHandle);
  if (from && to) MoveRoots(*from, *to);
}

void SceneChanger::MoveAddSceneObjectToAddScene(Handle from, Handle to) {
  const auto& map = SceneChangerShared().loadAddSceneDataMap;
  const auto source = map.find(from);
  const auto target = map.find(to);
  if (source == map.end() || target == map.end()) return;
  plat::Scene* fromScene = SceneOf(source->second.LoadSceneHandle);
  plat::Scene* toScene = SceneOf(target->second.LoadSceneHandle);
  if (fromScene && toScene) MoveRoots(*fromScene, *toScene);
}

const std::string& SceneChanger::SceneAddress() { return SceneChangerShared().currentMainSceneData.SceneAddress; }

const std::any& SceneChanger::SceneParameter() { return SceneChangerShared().currentMainSceneData.SceneParameter; }

const SceneChanger::LoadSceneData& SceneChanger::CurrentMainSceneData() { return SceneChangerShared().currentMainSceneData; }

const SceneChanger::AddSceneMap& SceneChanger::LoadAddSceneDataMap() { return SceneChangerShared().loadAddSceneDataMap; }

bool SceneChanger::IsAddSceneExist() { return !SceneChangerShared().loadAddSceneDataMap.empty(); }

// A succeeded load is not enough: the scene may have been unloaded since, for instance by a
// single-mode load, while its record remains. That is why isLoaded is asked as well.
plat::Scene* SceneChanger::SceneOf(const AddressableController::SceneHandle& handle) {
  if (!handle.IsValid() || handle.Status() != plat::AsyncOperationStatus::Succeeded) return nullptr;
  plat::Scene* scene = handle.Result().scene();
  return scene && scene->isLoaded() ? scene : nullptr;
}

void SceneChanger::ResetForTest() { SceneChangerShared() = SceneChangerState{}; }

plat::Task<> SceneLoadHandleExtension::WaitLoadSceneAsync(AddressableController::SceneHandle handle,
                                                          plat::CancellationToken token) {
  // The predicate keeps its own copy of the handle across frames. An invalid handle also ends the
  // wait, and the status is not examined, so the caller must check for success.
  auto wait = plat::WaitUntil([handle] { return !handle.IsValid() || handle.IsDone(); },
                                      plat::PlayerLoopTiming::Update, token);
  co_await wait;
}

}  // namespace kiv
