#pragma once
// AssetStore: the addressable asset system. Keys (addresses, or asset ids that a
// catalogue maps to addresses) name files below the asset root, or remote content that
// a registered catalogue lists and that is downloaded into a cache on demand.
//
// What a file is loaded as depends on the type asked for:
//   TextAsset    the file as it is (text and bytes), whatever it holds;
//   GameObject   a template: an object tree in the ObjectTreeReader form;
//   any other T  a settings object: the file's JSON read with T's from_json.
// An untyped load decides by the file's extension: ".prefab" is a template, ".asset"
// a settings object of the registered type its "$type" names (SettingsRegistry),
// ".scene" a scene (load it with LoadSceneAsync), anything else a TextAsset.
//
// Loads of the same key and type share one operation and one asset: each load adds a
// reference and each Release gives one back; at zero the asset is unloaded (a
// template is destroyed) and the next load reads the file again. Asynchronous
// operations complete in the Update of a later frame; LoadAsset loads at once.
// Failures fail the operation with an AssetException naming the key or address (and
// the task of ToTask with it).
//
// The local catalogue "catalog.json" at the asset root, if present, maps asset ids to
// addresses (see ResourceLocator). Remote catalogues are fetched by URL from the
// settings' IRemoteContentSource and take part in lookups once added with
// AddResourceLocator. A key resolves to a local file first, then to the first added
// catalogue that lists its address.
//
// One store is current at a time (Current()); it needs a running Engine for its
// asynchronous operations and scenes. Main thread only.
//
// A file that loads a settings type T (LoadAssetAsync<T>, LoadAsset<T>) includes
// SettingsRegistry.h, which reads it; this header holds no JSON header.

#include <any>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets/AsyncOperationHandle.h"
#include "platform/assets/RemoteContentSource.h"
#include "platform/assets/ResourceLocator.h"
#include "platform/assets/TextAsset.h"
#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace plat {

struct AssetStoreSettings {
  /// The folder that local addresses are relative to.
  std::filesystem::path root;
  /// The folder of downloaded content; empty: "AssetCache" under the persistent data path.
  std::filesystem::path cacheFolder;
  /// Where remote catalogues and content come from; null: no remote content.
  std::shared_ptr<IRemoteContentSource> remote;
};

/// A scene loaded from a scene asset.
struct SceneInstance {
  std::string name;  // the scene's name in the SceneManager
  int handle = 0;    // the Scene's handle, unique among the scenes loaded in this run

  /// The scene while it is loaded; null once it has been unloaded.
  [[nodiscard]] Scene* scene() const;
};

namespace detail {

/// What a loader made of a file: the result, and how to unload it (may be empty).
struct LoadedAsset {
  std::any value;
  std::function<void()> unload;
};
using AssetLoader = LoadedAsset (*)(const std::string& address, std::vector<std::uint8_t> bytes);

/// The file's bytes as JSON; throws std::invalid_argument when they are not JSON.
[[nodiscard]] nlohmann::json ParseAssetJson(const std::vector<std::uint8_t>& bytes);
/// Throws std::invalid_argument when `doc` names in "$type" a registered type other than `type`.
void CheckSettingsType(const nlohmann::json& doc, std::type_index type);
/// A settings object of type `type` read from the file's JSON by `read`: ParseAssetJson,
/// then CheckSettingsType, then `read`.
[[nodiscard]] LoadedAsset LoadSettingsAsset(const std::vector<std::uint8_t>& bytes, std::type_index type,
                                            std::any (*read)(const nlohmann::json& doc));

/// `Type`, named through T so that a template body names it only where it is instantiated.
template <class T, class Type>
struct DependentOn {
  using type = Type;
};

}  // namespace detail

class SettingsRegistry;

/// How an asset of type T is made from its file: here, a settings object, read with T's
/// from_json through SettingsRegistry (the loading file includes SettingsRegistry.h).
template <class T>
struct AssetTraits {
  static detail::LoadedAsset Load(const std::string& /*address*/, std::vector<std::uint8_t> bytes) {
    return detail::LoadSettingsAsset(bytes, typeid(T), &Read);
  }

 private:
  static std::any Read(const nlohmann::json& doc) {
    using Registry = typename detail::DependentOn<T, SettingsRegistry>::type;
    return Registry::template ReadSettings<T>(doc);
  }
};

/// Text assets: the file as it is.
template <>
struct AssetTraits<TextAsset> {
  static detail::LoadedAsset Load(const std::string& address, std::vector<std::uint8_t> bytes);
};

/// Templates: the object tree the file describes, destroyed when unloaded.
template <>
struct AssetTraits<GameObject> {
  static detail::LoadedAsset Load(const std::string& address, std::vector<std::uint8_t> bytes);
};

class AssetStore {
 public:
  /// Rewrites the internal id (the URL) of remote content before it is fetched.
  using InternalIdTransform = std::function<std::string(const std::string& internalId)>;

  explicit AssetStore(AssetStoreSettings settings);
  ~AssetStore();
  AssetStore(const AssetStore&) = delete;
  AssetStore& operator=(const AssetStore&) = delete;

  /// The current store; throws std::logic_error when none exists.
  [[nodiscard]] static AssetStore& Current();
  [[nodiscard]] static AssetStore* CurrentOrNull() noexcept;

  [[nodiscard]] const std::filesystem::path& root() const noexcept;
  /// The folder of downloaded content (needs an Engine when the settings gave none).
  [[nodiscard]] std::filesystem::path cacheFolder() const;

  // --- initialisation and loads ------------------------------------------------------
  /// Reads the local catalogue; the result is its locator. Loads initialise on their own.
  [[nodiscard]] AsyncOperationHandle<std::shared_ptr<ResourceLocator>> InitializeAsync();

  /// Starts loading the asset `key` names as a T.
  template <class T>
  [[nodiscard]] AssetHandle<T> LoadAssetAsync(const std::string& key) {
    return AssetHandle<T>(StartLoad(key, typeid(T), &AssetTraits<T>::Load, false));
  }
  /// Starts loading the asset `key` names as what its file is (see above).
  [[nodiscard]] AsyncOperationHandle<> LoadAssetAsync(const std::string& key);
  /// Loads at once; the handle is done. Remote content must have been downloaded.
  template <class T>
  [[nodiscard]] AssetHandle<T> LoadAsset(const std::string& key) {
    return AssetHandle<T>(StartLoad(key, typeid(T), &AssetTraits<T>::Load, true));
  }
  [[nodiscard]] AsyncOperationHandle<> LoadAsset(const std::string& key);
  /// Gives one reference of the handle's operation back (see AsyncOperation::Release).
  static void Release(const AsyncOperationHandle<>& handle) { handle.Release(); }
  /// Completes in the next frame. Assets are unloaded when their last reference is
  /// given back, so nothing unreferenced is left to unload here.
  [[nodiscard]] Task<> UnloadUnusedAssets();

  // --- scenes ------------------------------------------------------------------------------
  /// Loads the scene asset `key` names through the SceneManager (registering its
  /// builder under the scene's name: the file's "name", else the file name without its
  /// extension). The handle is valid while the scene stays loaded.
  [[nodiscard]] AsyncOperationHandle<SceneInstance> LoadSceneAsync(const std::string& key,
                                                                   LoadSceneMode mode = LoadSceneMode::Single);
  /// Unloads a scene loaded by LoadSceneAsync; fails when its handle is not valid.
  [[nodiscard]] AsyncOperationHandle<SceneInstance> UnloadSceneAsync(const AsyncOperationHandle<SceneInstance>& scene);

  // --- catalogues ----------------------------------------------------------------------------
  /// Fetches and reads the remote catalogue at `url` (after the internal-id
  /// transform). The locator is not added by itself: see AddResourceLocator.
  [[nodiscard]] AsyncOperationHandle<std::shared_ptr<ResourceLocator>> LoadContentCatalogAsync(const std::string& url);
  /// Makes a catalogue take part in lookups, after those added before it.
  void AddResourceLocator(std::shared_ptr<ResourceLocator> locator);
  /// Removes an added catalogue; false when it was not added.
  bool RemoveResourceLocator(const std::shared_ptr<ResourceLocator>& locator);
  /// The added catalogues, in order.
  [[nodiscard]] const std::vector<std::shared_ptr<ResourceLocator>>& ResourceLocators() const noexcept;
  /// Installs the rewrite of remote URLs (catalogues and content); null removes it.
  void SetInternalIdTransform(InternalIdTransform transform);
  /// `internalId` as the installed transform rewrites it.
  [[nodiscard]] std::string TransformInternalId(const std::string& internalId) const;

  // --- downloads ----------------------------------------------------------------------------
  /// Bytes still to download for what the keys (addresses, asset ids, labels) name:
  /// 0 for local content and current cached copies. Fails with InvalidKeyException
  /// when a key is known to no catalogue.
  [[nodiscard]] AsyncOperationHandle<std::int64_t> GetDownloadSizeAsync(std::vector<std::string> keys);
  /// Downloads into the cache everything the keys name that is not there yet, as one
  /// union; GetDownloadStatus tells the progress. A copy whose size differs from its
  /// catalogue entry's fails the download.
  [[nodiscard]] AsyncOperationHandle<> DownloadDependenciesAsync(std::vector<std::string> keys);
  /// Deletes the cached copies of what the keys name; the result is true.
  [[nodiscard]] AsyncOperationHandle<bool> ClearDependencyCacheAsync(std::vector<std::string> keys);
  /// Deletes all downloaded content; false when the folder could not be deleted.
  bool ClearCache();

  struct State;

 private:
  std::shared_ptr<AsyncOperation> StartLoad(const std::string& key, std::type_index type, detail::AssetLoader loader,
                                            bool now);

  std::shared_ptr<State> state_;
  AssetStore* previous_ = nullptr;
};

}  // namespace plat
