#pragma once
// AddressableController: the framework's one front end to the addressable asset system
// (the current plat::AssetStore). Every settings asset, template, text asset and scene
// that the program loads by address goes through it. It initialises the asset system
// once, loads the remote content catalogue of one asset version, measures and
// downloads what is not on the device yet, loads and releases assets and scenes, and
// records the handles it loads so that a reboot can release them all at once.
//
// A static class: process-wide state, no instance. Main thread only; every wait tests
// the operation's done flag once per frame in the Update timing, with the caller's
// token (a cancelled token fails the wait; the operation itself keeps running).
//
// Operations that open a loading phase call BeginLoadAction first and EndLoadAction
// exactly once when they end, whatever the way out (result, early return, failure,
// cancellation); the start sequence binds them to the counted loading overlay.
//
// Loads do not look at the load's status: a failed load comes back as its failed
// handle (Status() Failed; Result() rethrows the load's AssetException), recorded like
// any other. Reading the asset of such a handle therefore fails the reader.
//
//   auto handle = co_await AddressableController::LoadAssetAsync<MySettings>(address, token);
//   const std::shared_ptr<MySettings>& settings = handle.Result();
//   ...
//   AddressableController::UnLoadAsset(handle);

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/AssetStore.h"
#include "platform/assets/AsyncOperationHandle.h"
#include "platform/assets/ResourceLocator.h"
#include "platform/async/Awaitables.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Scene.h"

namespace kiv {

class AddressableController {
 public:
  using UntypedHandle = plat::AsyncOperationHandle<>;
  using CatalogHandle = plat::AsyncOperationHandle<std::shared_ptr<plat::ResourceLocator>>;
  using SizeHandle = plat::AsyncOperationHandle<std::int64_t>;
  using SceneHandle = plat::AsyncOperationHandle<plat::SceneInstance>;
  template <class T>
  using AssetHandle = plat::AssetHandle<T>;

  /// First folder of the remote catalogue path.
  static constexpr std::string_view AssetRootPath = "asset";
  /// Platform folder of the remote catalogue path, below AssetRootPath.
  static constexpr std::string_view AssetPlatformPath = "Android";
  /// The label of the content downloaded ahead of play.
  static constexpr std::string_view PreloadLabel = "preload";
  /// What DumpCheckLogRemoteContentsAddress puts on the clipboard without a catalogue.
  static constexpr std::string_view RemoteContentsNotValidText =
      "Remote contents not valid. please download remote catalog.";

  /// Called when a loading operation starts; none by default.
  static std::function<void()> BeginLoadAction;
  /// Called once when it ends; none by default.
  static std::function<void()> EndLoadAction;

  // --- initialisation and catalogue ----------------------------------------------------
  /// Initialises the asset system once (reads its local catalogue). The first call
  /// returns the (released) initialisation handle; later calls an empty handle at once.
  [[nodiscard]] static plat::Task<CatalogHandle> InitializeAsync(plat::CancellationToken token);
  /// Forgets initialisation and catalogue-loading state, unregisters the remote
  /// catalogue and releases its handle (the recorded version stays).
  static void Reset();
  /// Clears the catalogue-loading flag.
  static void ResetLoadCatalog();
  /// The asset version of the last remote catalogue that loaded; empty before.
  [[nodiscard]] static const std::string& GetCurrentCatalogVersion();
  /// Loads the remote catalogue at CatalogAddress(domain, version) and registers it in
  /// place of the one registered before. When another catalogue load runs, returns an
  /// empty handle at once. A catalogue that fails to load leaves the registered one
  /// and the recorded version as they were; the failed handle is returned released.
  [[nodiscard]] static plat::Task<CatalogHandle> LoadContentCatalogAsync(std::string domain, std::string version,
                                                                         plat::CancellationToken token);
  /// domain + "asset/Android/" + version + "/catalog_" + version + ".bin" (the domain
  /// is expected to end in a slash).
  [[nodiscard]] static std::string CatalogAddress(std::string_view domain, std::string_view version);
  /// The handle of the registered remote catalogue (empty when none).
  [[nodiscard]] static const CatalogHandle& RemoteContentsHandle();
  /// The text of every key of the remote catalogue, in its order; empty without one.
  [[nodiscard]] static std::vector<std::string> GetRemoteContentsAddress();
  /// Starts deleting the downloaded copies of every key of the remote catalogue and
  /// returns without waiting; nothing without a catalogue.
  static void ClearDependencyCache();

  // --- download sizes and downloads ---------------------------------------------------------
  /// Starts downloading everything the remote catalogue names and returns the handle
  /// at once (the caller follows it and releases it). Without a catalogue: a failed handle.
  [[nodiscard]] static plat::Task<UntypedHandle> AllDownLoadAssetsAsync(plat::CancellationToken token);
  /// Downloads everything labelled "preload"; completes with the done handle.
  [[nodiscard]] static plat::Task<UntypedHandle> PreDownLoadAssetsAsync(plat::CancellationToken token);
  /// Downloads what the addresses name; completes with the done handle.
  [[nodiscard]] static plat::Task<UntypedHandle> DownLoadAssetsAsync(std::vector<std::string> addresses,
                                                                     plat::CancellationToken token);
  /// Bytes still to download for the whole remote catalogue (without one: a failed handle).
  [[nodiscard]] static plat::Task<SizeHandle> GetAllDownLodAssetsSizeAsync(plat::CancellationToken token);
  /// Bytes still to download for the label "preload".
  [[nodiscard]] static plat::Task<SizeHandle> GetPreDownLodAssetsSizeAsync(plat::CancellationToken token);
  /// Bytes still to download for one address, or for several; the caller releases the handle.
  [[nodiscard]] static plat::Task<SizeHandle> GetDownloadSizeAsync(std::string address, plat::CancellationToken token);
  [[nodiscard]] static plat::Task<SizeHandle> GetDownloadSizeAsync(std::vector<std::string> addresses,
                                                                   plat::CancellationToken token);
  /// True when the address is known and nothing of it is left to download.
  [[nodiscard]] static plat::Task<bool> IsAddressExistsAsync(std::string address, plat::CancellationToken token);

  // --- asset loads ------------------------------------------------------------------------------
  /// Loads the asset at `address` as a T and records its handle (begin/end).
  template <class T>
  [[nodiscard]] static plat::Task<AssetHandle<T>> LoadAssetAsync(std::string address, plat::CancellationToken token) {
    BeginLoad();
    return EndLoadAfter(LoadAssetAndCacheAsync<T>(std::move(address), std::move(token)));
  }
  /// Loads the asset at `address` as what its file is and records its handle (begin/end).
  [[nodiscard]] static plat::Task<UntypedHandle> LoadAssetAsync(std::string address, plat::CancellationToken token);
  /// Starts the load, records it at once, waits until it is done and returns it.
  template <class T>
  [[nodiscard]] static plat::Task<AssetHandle<T>> LoadAssetAndCacheAsync(std::string address,
                                                                         plat::CancellationToken token) {
    AssetHandle<T> handle = Store().LoadAssetAsync<T>(address);
    AddHandleCache(handle.Untyped());
    plat::Task<> wait = WaitDone(handle.Operation(), std::move(token));
    co_await wait;
    co_return handle;
  }
  /// Loads at once (the call blocks until the load completes) and records the handle.
  template <class T>
  [[nodiscard]] static AssetHandle<T> LoadAsset(const std::string& address) {
    return LoadAssetAndCache<T>(address);
  }
  [[nodiscard]] static UntypedHandle LoadAsset(const std::string& address);
  /// The synchronous loader behind LoadAsset.
  template <class T>
  [[nodiscard]] static AssetHandle<T> LoadAssetAndCache(const std::string& address) {
    AssetHandle<T> handle = Store().LoadAsset<T>(address);
    AddHandleCache(handle.Untyped());
    return handle;
  }

  /// True when the handle is valid and recorded.
  [[nodiscard]] static bool IsValid(const UntypedHandle& handle);
  /// Releases the handle when it is valid and forgets its first record; O(1) amortised.
  static void UnLoadAsset(const UntypedHandle& handle);
  /// Releases a valid handle without touching the records.
  static void ReleaseHandle(const UntypedHandle& handle);
  /// Appends to the asset records (no check for duplicates) or the scene records.
  static void AddHandleCache(const UntypedHandle& handle);
  static void AddHandleCache(const SceneHandle& handle);

  // --- scenes ---------------------------------------------------------------------------------------
  /// Loads a scene through LoadSceneAndCacheAsync (begin/end); the token is not used.
  [[nodiscard]] static plat::Task<SceneHandle> LoadSceneAsync(std::string address, plat::LoadSceneMode mode,
                                                              plat::CancellationToken token);
  /// Loads a scene and records its handle when additive (begin/end); the token is not used.
  [[nodiscard]] static plat::Task<SceneHandle> LoadSceneAndCacheAsync(std::string address, plat::LoadSceneMode mode,
                                                                      plat::CancellationToken token);
  /// Unloads a valid scene handle's scene, releases the handle and forgets it (begin/end).
  [[nodiscard]] static plat::Task<> UnLoadSceneAsync(SceneHandle handle, plat::CancellationToken token);
  /// Forgets a scene handle without unloading its scene.
  static void UnLoadSceneHandle(const SceneHandle& handle);

  // --- everything at once ---------------------------------------------------------------------------
  /// Releases every valid recorded asset handle in order, then starts unloading the
  /// scene of every valid recorded scene handle without waiting; empties both records.
  static void UnloadAll();
  /// Empties both records without releasing anything.
  static void Clear();
  /// Deletes the downloaded content from the device; false when it could not be deleted.
  static bool ClearCache();
  /// Puts a listing of the remote catalogue's keys on the system clipboard.
  static void DumpCheckLogRemoteContentsAddress();
  /// The text DumpCheckLogRemoteContentsAddress puts on the clipboard.
  [[nodiscard]] static std::string RemoteContentsListing();

  /// The recorded asset handles, in load order.
  [[nodiscard]] static const std::vector<UntypedHandle>& HandleAssetCache();
  /// The recorded additive scene handles, in load order.
  [[nodiscard]] static const std::vector<SceneHandle>& HandleSceneCache();

 private:
  /// The current asset store; throws std::logic_error when none exists.
  static plat::AssetStore& Store();
  static void BeginLoad();
  static void EndLoad();
  /// Waits (once per frame, Update) until the operation is done.
  static plat::Task<> WaitDone(std::shared_ptr<plat::AsyncOperation> operation, plat::CancellationToken token);

  /// Awaits `inner`, then calls EndLoad whatever the outcome, and passes the outcome on.
  template <class R>
  static plat::Task<R> EndLoadAfter(plat::Task<R> inner) {
    std::exception_ptr error;
    std::optional<R> result;
    try {
      result.emplace(co_await inner);
    } catch (...) {
      error = std::current_exception();
    }
    EndLoad();
    if (error) std::rethrow_exception(error);
    co_return std::move(*result);
  }
  static plat::Task<> EndLoadAfterVoid(plat::Task<> inner);

  static plat::Task<CatalogHandle> InitializeCore(plat::CancellationToken token);
  static plat::Task<CatalogHandle> LoadCatalogCore(std::string domain, std::string version,
                                                   plat::CancellationToken token);
  static plat::Task<UntypedHandle> DownloadCore(std::vector<std::string> keys, plat::CancellationToken token);
  static plat::Task<SizeHandle> SizeCore(std::vector<std::string> keys, plat::CancellationToken token);
  static plat::Task<bool> ExistsCore(std::string address, plat::CancellationToken token);
  static plat::Task<UntypedHandle> LoadUntypedCore(std::string address, plat::CancellationToken token);
  static plat::Task<SceneHandle> LoadSceneCore(std::string address, plat::LoadSceneMode mode);
  static plat::Task<> UnLoadSceneCore(SceneHandle handle, plat::CancellationToken token);
};

/// A process-wide rewrite of the internal ids (URLs) of remote content, installed in
/// the current asset store, which keeps at most one.
class AddressableInternalIdTransform {
 public:
  /// With either text empty: nothing (the rewrite installed before stays). With equal
  /// texts: removes the rewrite. Otherwise installs a rewrite under which an id that is
  /// not empty and starts with `replaceFrom` has every occurrence of `replaceFrom`
  /// replaced by `replaceTo`; other ids pass unchanged.
  static void Register(const std::string& replaceFrom, const std::string& replaceTo);
  /// Removes any rewrite: ids are resolved unchanged again.
  static void Unregister();
  /// `internalId` as the rewrite from `replaceFrom` to `replaceTo` gives it.
  [[nodiscard]] static std::string Apply(const std::string& internalId, const std::string& replaceFrom,
                                         const std::string& replaceTo);
};

}  // namespace kiv
