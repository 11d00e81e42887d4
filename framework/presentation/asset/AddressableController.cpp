/*
 * Loads, downloads and unloads assets and scenes through the current asset store, and keeps one
 * process-wide state: the initialisation flags, the registered remote catalogue, and records of
 * loaded assets and additive scenes from which UnloadAll gives them back. The usual asynchronous
 * call runs BeginLoad at once, then passes a core coroutine to a wrapper that pairs it with
 * EndLoad. Calls that work on all remote keys need a catalogue loaded first. A separate transform
 * rewrites the start and later matches of internal ids.
 */
#include "framework/presentation/asset/AddressableController.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "platform/assets/AssetExceptions.h"
#include "platform/native/NativeClipboard.h"

namespace kiv {

namespace {

/// The recorded asset handles in load order, with an index by operation so that
/// forgetting a record costs O(1) amortised however many are recorded.
///
/// Forgetting a record leaves a hole; the holes are squeezed out once they outnumber
/// the records left, or when the list is read. Records of one operation are chained
/// in load order from the index, and forgetting takes the first of them.
class AssetRecords {
 public:
  using Handle = AddressableController::UntypedHandle;

  // Appends a record even when the operation is already recorded, so two loads of one operation
  // need two forgets. With A, B, A added, A's chain is first 0, last 2, and the link at 0 points
  // to 2.
  void Add(const Handle& handle) {
    const std::size_t at = handles_.size();
    handles_.push_back(handle);
    links_.push_back(Link{});
    const auto [it, added] = index_.try_emplace(handle.Operation().get(), Chain{at, at});
    if (!added) {
      links_[it->second.last].next = at;
      it->second.last = at;
    }
  }

  // Asks the index, not the list, so holes play no part and nothing is squeezed.
  [[nodiscard]] bool Contains(const Handle& handle) const { return index_.contains(handle.Operation().get()); }

  /// Forgets the first record of the handle's operation; nothing when none is recorded.
  void ForgetFirst(const Handle& handle) {
    const auto it = index_.find(handle.Operation().get());
    if (it == index_.end()) return;
    const std::size_t at = it->second.first;
    const std::size_t next = links_[at].next;
    // The forgotten record was the operation's last one, so its index entry must go; otherwise
    // Contains would still find it.
    if (next == kNone) {
      index_.erase(it);
    } else {
      it->second.first = next;
    }
    links_[at].hole = true;
    // The slot is emptied at once, so a forgotten handle is not held until the next squeeze.
    handles_[at] = Handle();
    ++holes_;
    // Squeezing walks the whole list, so it waits until holes are the majority. With 3 records,
    // the first forget leaves 1 hole against 2 records and does nothing; the second leaves 2
    // against 1 and squeezes.
    if (holes_ > handles_.size() - holes_) Squeeze();
  }

  /// The records in load order, without holes.
  [[nodiscard]] const std::vector<Handle>& List() {
    if (holes_ > 0) Squeeze();
    return handles_;
  }

  /// Hands over the records in load order and forgets them all.
  [[nodiscard]] std::vector<Handle> TakeAll() {
    if (holes_ > 0) Squeeze();
    // This leaves the links and the index pointing at records that are gone, so Clear has to
    // follow before anything else uses them.
    std::vector<Handle> out = std::exchange(handles_, {});
    Clear();
    return out;
  }

  // Drops the records and asks for their memory back, but releases no handle; whoever still needs
  // to release them must have taken them first.
  void Clear() {
    handles_.clear();
    handles_.shrink_to_fit();
    links_.clear();
    links_.shrink_to_fit();
    index_.clear();
    holes_ = 0;
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  struct Link {
    std::size_t next = kNone;
    // Marks a forgotten slot explicitly, because an empty handle in the list could also be one
    // that was recorded that way.
    bool hole = false;
  };
  // Positions of an operation's oldest and newest records; both are equal when there is only one.
  // Forgetting moves the first, adding moves the last.
  struct Chain {
    std::size_t first;
    std::size_t last;
  };

  /// Moves the records down over the holes, keeping their order, and rebuilds the index.
  void Squeeze() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < handles_.size(); ++i) {
      if (links_[i].hole) continue;
      if (kept != i) handles_[kept] = std::move(handles_[i]);
      ++kept;
    }
    handles_.resize(kept);
    // Positions have shifted, so the old links and chains mean nothing now; both are rebuilt from
    // the order of the kept records.
    links_.assign(kept, Link{});
    index_.clear();
    for (std::size_t at = 0; at < kept; ++at) {
      const auto [it, added] = index_.try_emplace(handles_[at].Operation().get(), Chain{at, at});
      if (!added) {
        links_[it->second.last].next = at;
        it->second.last = at;
      }
    }
    holes_ = 0;
  }

  std::vector<Handle> handles_;
  std::vector<Link> links_;  // parallel to handles_
  // The operation's address serves only as a key and is never followed, so different handles of
  // one operation share a chain.
  std::unordered_map<const plat::AsyncOperation*, Chain> index_;
  std::size_t holes_ = 0;
};

/// The controller's process-wide state, made at first use and never replaced.
struct ControllerState {
  bool isInitialized = false;
  bool isLoadingCatalog = false;
  // Version of the last catalogue that loaded successfully; Reset leaves it as it is.
  std::string currentCatalogVersion;
  AssetRecords handleAssetCache;
  // LoadSceneCore adds additive scenes only; a scene loaded in another mode is not recorded, so
  // UnloadAll leaves it alone.
  std::vector<AddressableController::SceneHandle> handleSceneCache;
  // Invalid while no catalogue is registered. Otherwise its reference belongs to this state and is
  // released when it is replaced or reset.
  AddressableController::CatalogHandle handleRemoteContents;
};

// The static object stays in place, so coroutines may keep a reference to it across their waits.
// Its fields can still change during such a wait.
ControllerState& State() {
  static ControllerState state;
  return state;
}

/// A handle of an operation that has already failed with `message`.
template <class R>
plat::AsyncOperationHandle<R> FailedHandle(const std::string& name, const std::string& message) {
  auto operation = std::make_shared<plat::AsyncOperation>(name);
  // Failing the operation up front lets callers look at the handle's status as they would for a
  // real request.
  operation->Fail(std::make_exception_ptr(plat::AssetException(message)));
  return plat::AsyncOperationHandle<R>(std::move(operation));
}

constexpr const char* kNoCatalogue = "No remote catalogue has been loaded";

/// The keys of the registered remote catalogue; empty without one.
std::vector<std::string> RemoteKeys() {
  const auto& handle = State().handleRemoteContents;
  // The status is checked before Result is read, so a missing or failed catalogue gives an empty
  // list. The keys are returned as a copy that a later catalogue change cannot touch.
  if (!handle.IsValid() || handle.Status() != plat::AsyncOperationStatus::Succeeded) return {};
  return handle.Result()->Keys();
}

bool HasRemoteCatalogue() {
  const auto& handle = State().handleRemoteContents;
  return handle.IsValid() && handle.Status() == plat::AsyncOperationStatus::Succeeded;
}

/// Removes the first scene record equal to `handle` (the scene records are few).
void ForgetRecord(std::vector<AddressableController::SceneHandle>& list,
                  const AddressableController::SceneHandle& handle) {
  const auto it = std::find(list.begin(), list.end(), handle);
  if (it != list.end()) list.erase(it);
}

/// Releases a handle's reference when it still holds one (a scene handle turns invalid
/// when its scene goes away, but still holds its reference).
template <class R>
void ReleaseReference(const plat::AsyncOperationHandle<R>& handle) {
  if (handle.Operation() && handle.Operation()->ReferenceCount() > 0) handle.Release();
}

}  // namespace

std::function<void()> AddressableController::BeginLoadAction;
std::function<void()> AddressableController::EndLoadAction;

// --- plumbing -------------------------------------------------------------------------------------

plat::AssetStore& AddressableController::Store() { return plat::AssetStore::Current(); }

// The action is optional: an empty function object would throw when called, hence the test here
// and in EndLoad.
void AddressableController::BeginLoad() {
  if (BeginLoadAction) BeginLoadAction();
}

void AddressableController::EndLoad() {
  if (EndLoadAction) EndLoadAction();
}

// Waits until the operation is done, whether it succeeded or failed, so callers must look at the
// status themselves. Cancellation ends the wait but not the operation. A null operation counts as
// done, even with a cancelled token; a finished one with a cancelled token still fails.
plat::Task<> AddressableController::WaitDone(std::shared_ptr<plat::AsyncOperation> operation,
                                             plat::CancellationToken token) {
  if (!operation) co_return;
  token.ThrowIfCancellationRequested();
  if (operation->IsDone()) co_return;
  // The predicate holds its own shared pointer, which keeps the operation alive as long as it is
  // being polled.
  auto wait = plat::WaitUntil([operation] { return operation->IsDone(); }, plat::PlayerLoopTiming::Update,
                              std::move(token));
  co_await wait;
}

// Runs EndLoad exactly once whether the inner task completes, fails or is cancelled, then passes
// the failure on. Without the catch, a failing unload would leave its BeginLoad without a partner.
plat::Task<> AddressableController::EndLoadAfterVoid(plat::Task<> inner) {
  std::exception_ptr error;
  try {
    co_await inner;
  } catch (...) {
    error = std::current_exception();
  }
  EndLoad();
  if (error) std::rethrow_exception(error);
}

// --- initialisation and catalogue ------------------------------------------------------------------

plat::Task<AddressableController::CatalogHandle> AddressableController::InitializeAsync(plat::CancellationToken token) {
  BeginLoad();
  return EndLoadAfter(InitializeCore(std::move(token)));
}

plat::Task<AddressableController::CatalogHandle> AddressableController::InitializeCore(plat::CancellationToken token) {
  if (State().isInitialized) co_return CatalogHandle();
  // Set before the first wait, so a second call returns an empty handle at once, even while the
  // first is still waiting. Callers must not read an empty handle as a failed initialisation.
  State().isInitialized = true;
  CatalogHandle handle = Store().InitializeAsync();
  plat::Task<> wait = WaitDone(handle.Operation(), std::move(token));
  co_await wait;
  ReleaseReference(handle);
  co_return handle;
}

void AddressableController::Reset() {
  ControllerState& state = State();
  state.isInitialized = false;
  state.isLoadingCatalog = false;
  if (state.handleRemoteContents.IsValid()) {
    // Unregister the catalogue too: a later load could no longer find it to replace it,
    // and the stale locator would stay first in every lookup.
    if (plat::AssetStore* store = plat::AssetStore::CurrentOrNull();
        store != nullptr && state.handleRemoteContents.Status() == plat::AsyncOperationStatus::Succeeded) {
      store->RemoveResourceLocator(state.handleRemoteContents.Result());
    }
    state.handleRemoteContents.Release();
    state.handleRemoteContents = CatalogHandle();
  }
}

// Lifts only the guard against overlapping catalogue loads; the registered catalogue and a load
// already running are not touched.
void AddressableController::ResetLoadCatalog() { State().isLoadingCatalog = false; }

const std::string& AddressableController::GetCurrentCatalogVersion() { return State().currentCatalogVersion; }

// Puts no slash between the domain and the root path, and uses the version twice: for version 7
// the address ends in "/7/catalog_7.bin".
std::string AddressableController::CatalogAddress(std::string_view domain, std::string_view version) {
  std::string address(domain);
  address.append(AssetRootPath).append("/").append(AssetPlatformPath).append("/");
  address.append(version).append("/catalog_").append(version).append(".bin");
  return address;
}

plat::Task<AddressableController::CatalogHandle> AddressableController::LoadContentCatalogAsync(
    std::string domain, std::string version, plat::CancellationToken token) {
  BeginLoad();
  return EndLoadAfter(LoadCatalogCore(std::move(domain), std::move(version), std::move(token)));
}

plat::Task<AddressableController::CatalogHandle> AddressableController::LoadCatalogCore(std::string domain,
                                                                                       std::string version,
                                                                                       plat::CancellationToken token) {
  ControllerState& state = State();
  // Only one catalogue load runs at a time; an overlapping call gets an empty handle and does not
  // wait for the running one.
  if (state.isLoadingCatalog) co_return CatalogHandle();
  state.isLoadingCatalog = true;
  std::exception_ptr error;
  CatalogHandle handle;
  try {
    plat::AssetStore& store = Store();
    handle = store.LoadContentCatalogAsync(CatalogAddress(domain, version));
    plat::Task<> wait = WaitDone(handle.Operation(), std::move(token));
    co_await wait;
    if (handle.IsValid() && handle.Status() == plat::AsyncOperationStatus::Succeeded) {
      // Only a catalogue that loaded replaces the registered one.
      if (state.handleRemoteContents.IsValid()) {
        if (state.handleRemoteContents.Status() == plat::AsyncOperationStatus::Succeeded) {
          // The old locator is read from the old handle, so it has to be removed before that
          // handle is released below.
          store.RemoveResourceLocator(state.handleRemoteContents.Result());
        }
        state.handleRemoteContents.Release();
      }
      store.AddResourceLocator(handle.Result());
      // The state now shares the handle that is also returned to the caller, so a caller that
      // releases it would take away the registered catalogue's reference.
      state.handleRemoteContents = handle;
      state.currentCatalogVersion = version;
    } else {
      ReleaseReference(handle);
    }
  } catch (...) {
    error = std::current_exception();
  }
  // Reached after success, failure and cancellation alike, since the error was only stored above;
  // a flag left set would turn away every later load until a reset.
  state.isLoadingCatalog = false;
  if (error) std::rethrow_exception(error);
  co_return handle;
}

const AddressableController::CatalogHandle& AddressableController::RemoteContentsHandle() {
  return State().handleRemoteContents;
}

std::vector<std::string> AddressableController::GetRemoteContentsAddress() { return RemoteKeys(); }

void AddressableController::ClearDependencyCache() {
  if (!HasRemoteCatalogue()) return;
  auto handle = Store().ClearDependencyCacheAsync(RemoteKeys());
  // Nobody waits for this operation, so its reference is given back by the callback once it
  // completes.
  handle.Completed([](const plat::AsyncOperationHandle<bool>& done) { ReleaseReference(done); });
}

// --- download sizes and downloads -------------------------------------------------------------------

plat::Task<AddressableController::UntypedHandle> AddressableController::AllDownLoadAssetsAsync(
    plat::CancellationToken /*token*/) {
  BeginLoad();
  UntypedHandle handle;
  try {
    handle = HasRemoteCatalogue() ? Store().DownloadDependenciesAsync(RemoteKeys())
                                  : FailedHandle<void>("Download of the remote catalogue", kNoCatalogue);
  } catch (...) {
    EndLoad();
    throw;
  }
  EndLoad();
  return plat::Task<UntypedHandle>::FromResult(handle);
}

plat::Task<AddressableController::UntypedHandle> AddressableController::PreDownLoadAssetsAsync(
    plat::CancellationToken token) {
  BeginLoad();
  return EndLoadAfter(DownloadCore({std::string(PreloadLabel)}, std::move(token)));
}

plat::Task<AddressableController::UntypedHandle> AddressableController::DownLoadAssetsAsync(
    std::vector<std::string> addresses, plat::CancellationToken token) {
  BeginLoad();
  return EndLoadAfter(DownloadCore(std::move(addresses), std::move(token)));
}

// The returned handle still holds its reference and is not recorded, so UnloadAll will not release
// it; that is left to the caller.
plat::Task<AddressableController::UntypedHandle> AddressableController::DownloadCore(std::vector<std::string> keys,
                                                                                     plat::CancellationToken token) {
  UntypedHandle handle = Store().DownloadDependenciesAsync(std::move(keys));
  plat::Task<> wait = WaitDone(handle.Operation(), std::move(token));
  co_await wait;
  co_return handle;
}

plat::Task<AddressableController::SizeHandle> AddressableController::GetAllDownLodAssetsSizeAsync(
    plat::CancellationToken token) {
  BeginLoad();
  if (!HasRemoteCatalogue()) {
    // Even this immediate failure goes through the wrapper, because BeginLoad has already run and
    // needs its partner.
    return EndLoadAfter(plat::Task<SizeHandle>::FromResult(
        FailedHandle<std::int64_t>("Download size of the remote catalogue", kNoCatalogue)));
  }
  return EndLoadAfter(SizeCore(RemoteKeys(), std::move(token)));
}

plat::Task<AddressableController::SizeHandle> AddressableController::GetPreDownLodAssetsSizeAsync(
    plat::CancellationToken token) {
  BeginLoad();
  return EndLoadAfter(SizeCore({std::string(PreloadLabel)}, std::move(token)));
}

plat::Task<AddressableController::SizeHandle> AddressableController::GetDownloadSizeAsync(
    std::string address, plat::CancellationToken token) {
  BeginLoad();
  return EndLoadAfter(SizeCore({std::move(address)}, std::move(token)));
}

plat::Task<AddressableController::SizeHandle> AddressableController::GetDownloadSizeAsync(
    std::vector<std::string> addresses, plat::CancellationToken token) {
  BeginLoad();
  return EndLoadAfter(SizeCore(std::move(addresses), std::move(token)));
}

// As with downloads, the caller has to release the returned handle. A failed query does not throw
// here; it shows in the handle's status.
plat::Task<AddressableController::SizeHandle> AddressableController::SizeCore(std::vector<std::string> keys,
                                                                              plat::CancellationToken token) {
  SizeHandle handle = Store().GetDownloadSizeAsync(std::move(keys));
  plat::Task<> wait = WaitDone(handle.Operation(), std::move(token));
  co_await wait;
  co_return handle;
}

plat::Task<bool> AddressableController::IsAddressExistsAsync(std::string address, plat::CancellationToken token) {
  BeginLoad();
  return EndLoadAfter(ExistsCore(std::move(address), std::move(token)));
}

plat::Task<bool> AddressableController::ExistsCore(std::string address, plat::CancellationToken token) {
  SizeHandle handle = Store().GetDownloadSizeAsync({std::move(address)});
  std::exception_ptr error;
  try {
    plat::Task<> wait = WaitDone(handle.Operation(), std::move(token));
    co_await wait;
  } catch (...) {
    error = std::current_exception();
  }
  if (error) std::rethrow_exception(error);  // canceled: the query keeps running and is not ours to release
  // True means that the query succeeded and nothing is left to download: a size of 0 gives true,
  // while 1024 bytes or a failed query gives false.
  const bool exists = handle.Status() == plat::AsyncOperationStatus::Succeeded && handle.Result() == 0;
  ReleaseReference(handle);
  co_return exists;
}

// --- asset loads ----------------------------------------------------------------------------------------

plat::Task<AddressableController::UntypedHandle> AddressableController::LoadAssetAsync(std::string address,
                                                                                       plat::CancellationToken token) {
  BeginLoad();
  return EndLoadAfter(LoadUntypedCore(std::move(address), std::move(token)));
}

plat::Task<AddressableController::UntypedHandle> AddressableController::LoadUntypedCore(std::string address,
                                                                                       plat::CancellationToken token) {
  UntypedHandle handle = Store().LoadAssetAsync(address);
  // Recorded before the wait, so that a load whose wait is cancelled can still be released by
  // UnloadAll. Failed loads are recorded as well.
  AddHandleCache(handle);
  plat::Task<> wait = WaitDone(handle.Operation(), std::move(token));
  co_await wait;
  co_return handle;
}

AddressableController::UntypedHandle AddressableController::LoadAsset(const std::string& address) {
  UntypedHandle handle = Store().LoadAsset(address);
  AddHandleCache(handle);
  return handle;
}

// Stricter than the handle's own check: the operation must also be recorded here, so handles from
// size queries, downloads or the catalogue give false.
bool AddressableController::IsValid(const UntypedHandle& handle) {
  return handle.IsValid() && State().handleAssetCache.Contains(handle);
}

// Gives back one reference and forgets one record, so an asset loaded twice needs two calls. The
// record is dropped even if the handle has already turned invalid.
void AddressableController::UnLoadAsset(const UntypedHandle& handle) {
  if (handle.IsValid()) handle.Release();
  State().handleAssetCache.ForgetFirst(handle);
}

// Leaves the records untouched, which suits handles that were never recorded, such as those of
// downloads.
void AddressableController::ReleaseHandle(const UntypedHandle& handle) {
  if (handle.IsValid()) handle.Release();
}

void AddressableController::AddHandleCache(const UntypedHandle& handle) { State().handleAssetCache.Add(handle); }

void AddressableController::AddHandleCache(const SceneHandle& handle) { State().handleSceneCache.push_back(handle); }

// --- scenes -------------------------------------------------------------------------------------------------

plat::Task<AddressableController::SceneHandle> AddressableController::LoadSceneAsync(std::string address,
                                                                                     plat::LoadSceneMode mode,
                                                                                     plat::CancellationToken token) {
  BeginLoad();
  return EndLoadAfter(LoadSceneAndCacheAsync(std::move(address), mode, std::move(token)));
}

plat::Task<AddressableController::SceneHandle> AddressableController::LoadSceneAndCacheAsync(
    std::string address, plat::LoadSceneMode mode, plat::CancellationToken /*token*/) {
  // LoadSceneAsync has already called BeginLoad, so a load through it runs the begin action twice,
  // nested. Actions that show or hide something have to count.
  BeginLoad();
  return EndLoadAfter(LoadSceneCore(std::move(address), mode));
}

plat::Task<AddressableController::SceneHandle> AddressableController::LoadSceneCore(std::string address,
                                                                                   plat::LoadSceneMode mode) {
  SceneHandle handle = Store().LoadSceneAsync(address, mode);
  // The wait takes no token, so a scene load cannot be abandoned halfway and is always followed
  // through to the recording step below.
  plat::Task<> wait = WaitDone(handle.Operation(), plat::CancellationToken::None());
  co_await wait;
  if (mode == plat::LoadSceneMode::Additive) AddHandleCache(handle);
  co_return handle;
}

plat::Task<> AddressableController::UnLoadSceneAsync(SceneHandle handle, plat::CancellationToken token) {
  BeginLoad();
  return EndLoadAfterVoid(UnLoadSceneCore(std::move(handle), std::move(token)));
}

// Waits for the unload to finish, ignoring the token, then gives back the references of both the
// unload and the original load. An invalid handle is not unloaded; only its record goes.
plat::Task<> AddressableController::UnLoadSceneCore(SceneHandle handle, plat::CancellationToken /*token*/) {
  if (handle.IsValid()) {
    SceneHandle unload = Store().UnloadSceneAsync(handle);
    plat::Task<> wait = WaitDone(unload.Operation(), plat::CancellationToken::None());
    co_await wait;
    ReleaseReference(unload);
    // The scene is gone by now and its handle may be invalid, so the remaining reference is tested
    // by its count, not by IsValid.
    ReleaseReference(handle);
  }
  ForgetRecord(State().handleSceneCache, handle);
}

// Forgets the record only; the scene stays loaded and UnloadAll no longer knows of it.
void AddressableController::UnLoadSceneHandle(const SceneHandle& handle) {
  ForgetRecord(State().handleSceneCache, handle);
}

// --- everything at once ---------------------------------------------------------------------------------

void AddressableController::UnloadAll() {
  ControllerState& state = State();
  // The records are taken out first, so the loop runs over its own list and anything recorded
  // meanwhile lands in a fresh one.
  const std::vector<UntypedHandle> assets = state.handleAssetCache.TakeAll();
  for (const auto& handle : assets) {
    if (handle.IsValid()) handle.Release();
  }
  const std::vector<SceneHandle> scenes = std::exchange(state.handleSceneCache, {});
  for (const auto& handle : scenes) {
    if (!handle.IsValid()) continue;
    SceneHandle unload = Store().UnloadSceneAsync(handle);
    // Scene unloads are started but not awaited, so scenes may still be present when UnloadAll
    // returns. The callback keeps a copy of the load handle and releases it only after the unload
    // is done.
    unload.Completed([handle](const SceneHandle& done) {
      ReleaseReference(done);
      ReleaseReference(handle);
    });
  }
}

// Forgets all records without releasing or unloading anything, unlike UnloadAll; later only
// holders of the handles can release them.
void AddressableController::Clear() {
  ControllerState& state = State();
  state.handleAssetCache.Clear();
  state.handleSceneCache.clear();
  state.handleSceneCache.shrink_to_fit();
}

bool AddressableController::ClearCache() { return Store().ClearCache(); }

std::string AddressableController::RemoteContentsListing() {
  if (!HasRemoteCatalogue()) return std::string(RemoteContentsNotValidText);
  const std::vector<std::string> keys = RemoteKeys();
  // For the keys "a" and "b" the text is "Remote Contents 2" followed by one line for each key.
  std::string text = "Remote Contents " + std::to_string(keys.size()) + "\n";
  for (const auto& key : keys) text.append(key).append("\n");
  return text;
}

// Writes no log: the listing goes to the clipboard and replaces what was there.
void AddressableController::DumpCheckLogRemoteContentsAddress() {
  plat::native::NativeClipboard::SetText(RemoteContentsListing());
}

// Reading may squeeze the list, and later loads or unloads change it in place, so copy it before
// looping over code that does either.
const std::vector<AddressableController::UntypedHandle>& AddressableController::HandleAssetCache() {
  return State().handleAssetCache.List();
}

const std::vector<AddressableController::SceneHandle>& AddressableController::HandleSceneCache() {
  return State().handleSceneCache;
}

// --- internal-id rewrite -------------------------------------------------------------------------------------

std::string AddressableInternalIdTransform::Apply(const std::string& internalId, const std::string& replaceFrom,
                                                  const std::string& replaceTo) {
  // The text must stand at the start of the id for anything to change, but then every occurrence
  // is replaced: with "aa" to "b", "aa/x/aa" becomes "b/x/b" while "x/aa" stays as it is.
  if (internalId.empty() || replaceFrom.empty() || !internalId.starts_with(replaceFrom)) return internalId;
  std::string out;
  std::size_t start = 0;
  for (std::size_t at = internalId.find(replaceFrom); at != std::string::npos;
       at = internalId.find(replaceFrom, start)) {
    out.append(internalId, start, at - start).append(replaceTo);
    // The search goes on in the source text, not in the output, so a replacement that contains the
    // searched text is not replaced again: "a" to "aa" turns "a/b" into "aa/b".
    start = at + replaceFrom.size();
  }
  out.append(internalId, start, std::string::npos);
  return out;
}

void AddressableInternalIdTransform::Register(const std::string& replaceFrom, const std::string& replaceTo) {
  // An empty argument leaves a transform registered earlier in force, whereas two equal texts
  // remove it, since the rewrite would change nothing.
  if (replaceFrom.empty() || replaceTo.empty()) return;
  if (replaceFrom == replaceTo) {
    Unregister();
    return;
  }
  plat::AssetStore* store = plat::AssetStore::CurrentOrNull();
  if (store == nullptr) return;
  store->SetInternalIdTransform(
      [replaceFrom, replaceTo](const std::string& id) { return Apply(id, replaceFrom, replaceTo); });
}

void AddressableInternalIdTransform::Unregister() {
  // Does nothing without a current store, so it can be called after the store has gone.
  if (plat::AssetStore* store = plat::AssetStore::CurrentOrNull()) store->SetInternalIdTransform(nullptr);
}

}  // namespace kiv
