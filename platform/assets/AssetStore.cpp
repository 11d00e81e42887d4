/*
 * Turns asset keys into loaded objects, from local files or from remote content that is fetched
 * into a cache first, and hands results out through reference-counted operations. A key is
 * resolved to an address and a location, the bytes found there go to a loader chosen by type, and
 * the operation keeps the unload function until its release. Work that takes time runs in
 * coroutines that wait for the next frame and report to their operation. Those that need the
 * store's State hold it weakly and lock it again after each wait, so they fail once the store is
 * destroyed. Loads of the same address and type share one operation through maps of weak pointers.
 */
#include "platform/assets/AssetStore.h"
#include "platform/assets/LocalAssetFiles.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetAddress.h"
#include "platform/assets/AssetExceptions.h"
#include "platform/assets/ContentCache.h"
#include "platform/assets/ObjectTreeReader.h"
#include "platform/assets/SettingsRegistry.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"

namespace plat {

namespace {

// The store built last and not yet destroyed. Each store remembers the one that was current before
// it.
AssetStore* g_current = nullptr;

// The file name without folders and last extension: "levels/arena.scene" gives "arena", and
// "data/a.b.json" gives "a.b".
std::string FileStem(const std::string& address) { return std::filesystem::path(address).stem().string(); }

// Where the content of a key is: a local file, or remote content and its cached copy.
struct Location {
  std::string address;
  std::filesystem::path path;
  // A copy of the catalogue entry, not a pointer into its locator, so a load in progress survives
  // the removal of that locator. Empty for local files.
  std::optional<ContentEntry> remote;
};

// A failure of loading `address`, as an AssetException naming it (cancellation stays).
std::exception_ptr AsLoadFailure(const std::string& address, std::exception_ptr error) {
  // Rethrowing is the way to learn the type behind an exception_ptr. Exceptions that already name
  // the asset or key pass unchanged. A ContentDownloadException reaches the std::exception branch,
  // so callers see an AssetLoadException whose text still contains the URL.
  try {
    std::rethrow_exception(error);
  } catch (const OperationCanceledException&) {
    return error;
  } catch (const AssetLoadException&) {
    return error;
  } catch (const InvalidKeyException&) {
    return error;
  } catch (const std::exception& e) {
    return std::make_exception_ptr(AssetLoadException(address, e.what()));
  } catch (...) {
    return std::make_exception_ptr(AssetLoadException(address, "unknown failure"));
  }
}

// Declared ahead because the maps in State point to it, while its own body needs the complete
// State.
class AssetLoadOperation;

}  // namespace

// All that operations and coroutines need of a store, apart from the AssetStore object itself. The
// store owns it through a shared_ptr and running work holds weak ones, so pending loads do not
// keep a destroyed store's data in existence.
struct AssetStore::State {
  explicit State(AssetStoreSettings s) : settings(std::move(s)) {}

  AssetStoreSettings settings;
  std::optional<ContentCache> cache;
  bool initialized = false;
  // Kept so that each later lookup reports the same broken catalogue without reading the file
  // again.
  std::exception_ptr localError;
  std::shared_ptr<ResourceLocator> local;
  // Searched in the order in which they were added. The first one that knows a GUID or an address
  // wins.
  std::vector<std::shared_ptr<ResourceLocator>> locators;
  InternalIdTransform transform;
  // The loads that later loads of the same address and type share.
  std::map<std::pair<std::string, std::type_index>, std::weak_ptr<AssetLoadOperation>> shared;
  // The same loads by the key they were started with: while one is held, a later load of
  // that key takes it without resolving the key (and checking its file) again. Emptied
  // when the catalogues change, since a key may then name something else.
  std::map<std::pair<std::string, std::type_index>, std::weak_ptr<AssetLoadOperation>> sharedByKey;

  // Builds the cache on first use, so a store that never touches remote content does not ask for
  // the persistent data path. An empty cacheFolder setting selects "AssetCache" below that path.
  ContentCache& Cache() {
    if (!cache) {
      cache.emplace(settings.cacheFolder.empty()
                        ? std::filesystem::path(Application::persistentDataPath()) / "AssetCache"
                        : settings.cacheFolder);
    }
    return *cache;
  }

  std::string Transform(const std::string& id) const { return transform ? transform(id) : id; }

  // Reads the local catalogue once; a broken one fails every lookup, naming itself.
  void EnsureInitialized() {
    if (!initialized) {
      // Set before the reading, so a broken file is parsed once and then reported from localError.
      // A catalogue repaired on disk is not picked up by this store.
      initialized = true;
      const auto path = settings.root / "catalog.json";
      std::error_code ec;
      // A missing catalogue is no error: local becomes an empty locator below, and files under the
      // root can still be loaded by their address.
      if (std::filesystem::is_regular_file(path, ec)) {
        try {
          std::ifstream in(path, std::ios::binary);
          const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
          local = ResourceLocator::Parse(text, "Local", false);
        } catch (const std::exception& e) {
          localError = std::make_exception_ptr(
              AssetException("The local catalogue " + path.string() + " is unusable: " + e.what()));
        }
      }
      // Keeps local non-null after a first call, so the lookups that follow can use it without a
      // check.
      if (!local) local = std::make_shared<ResourceLocator>("Local", std::vector<ContentEntry>{});
    }
    if (localError) std::rethrow_exception(localError);
  }

  [[nodiscard]] bool IsLocalFile(const std::string& address) const {
    // Checked before a path is formed from the text, because SelectRemote passes keys here as the
    // caller gave them. The error_code overload then makes an unreadable path count as absent
    // instead of throwing.
    if (!IsValidAssetAddress(address)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(LocalPath(address), ec);
  }

  // Where a local address's file is: one placed outside the root (LocalAssetFiles), or the
  // root's own.
  [[nodiscard]] std::filesystem::path LocalPath(const std::string& address) const {
    if (auto placed = LocalAssetFiles::Find(address)) return std::move(*placed);
    return settings.root / address;
  }

  // The pointer belongs to a locator in the list and is good only while that locator lives. Code
  // that waits must copy the entry, as Resolve does.
  [[nodiscard]] const ContentEntry* RemoteEntry(const std::string& address) const {
    for (const auto& locator : locators) {
      if (const auto* entry = locator->FindByAddress(address)) return entry;
    }
    return nullptr;
  }

  // Resolves in two steps. First a GUID becomes an address, with the local catalogue asked before
  // the added ones; a key that is no known GUID is taken as the address itself. Then the address
  // gets a location, with a local file preferred to remote content of the same address, so a file
  // under the root overrides a catalogue's download.
  Location Resolve(const std::string& key) {
    if (std::string problem = AssetAddressProblem(key); !problem.empty()) throw InvalidKeyException(key, problem);
    EnsureInitialized();
    std::string address = key;
    if (const auto* entry = local->FindByGuid(key)) {
      address = entry->address;
    } else {
      for (const auto& locator : locators) {
        if (const auto* found = locator->FindByGuid(key)) {
          address = found->address;
          break;
        }
      }
    }
    if (IsLocalFile(address)) return Location{address, LocalPath(address), std::nullopt};
    if (const auto* entry = RemoteEntry(address)) return Location{address, Cache().PathOf(address), *entry};
    // Listed in the local catalogue, but with no file and no remote entry. It still resolves, so
    // that Read fails with "there is no such file" instead of the key being called unknown.
    if (local->FindByAddress(address)) return Location{address, settings.root / address, std::nullopt};
    throw InvalidKeyException(key, "no catalogue knows this key");
  }

  // True only for remote content that the cache lacks. The answer can change while a load waits,
  // so it is asked again right before the bytes are read.
  [[nodiscard]] bool NeedsDownload(const Location& location) {
    return location.remote && !Cache().Contains(*location.remote);
  }

  std::vector<std::uint8_t> Read(const Location& location) {
    std::error_code ec;
    // Checked ahead of opening so that a missing file gets its own message, which differs for a
    // local file and a cached copy.
    if (!std::filesystem::is_regular_file(location.path, ec)) {
      throw AssetLoadException(location.address,
                               location.remote ? "the downloaded copy is missing" : "there is no such file");
    }
    std::ifstream in(location.path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw AssetLoadException(location.address, "the file cannot be read");
    return bytes;
  }

  // The remote entries that the keys name (each once), for sizes and downloads.
  std::vector<ContentEntry> SelectRemote(const std::vector<std::string>& keys) {
    EnsureInitialized();
    std::vector<ContentEntry> out;
    std::set<std::string> seen;
    auto add = [&](const std::string& address) {
      if (IsLocalFile(address)) return;
      const auto* entry = RemoteEntry(address);
      if (entry && seen.insert(entry->address).second) out.push_back(*entry);
    };
    for (const auto& key : keys) {
      bool known = IsLocalFile(key);
      if (!known) {
        for (const auto* entry : local->Select(key)) {
          known = true;
          add(entry->address);
        }
        for (const auto& locator : locators) {
          for (const auto* entry : locator->Select(key)) {
            known = true;
            add(entry->address);
          }
        }
      }
      if (!known) throw InvalidKeyException(key, "no catalogue knows this key");
    }
    return out;
  }
};

namespace {

using State = AssetStore::State;

// Turns a destroyed store into an exception that the calling coroutine passes to its operation.
// The returned pointer keeps the State in existence, so hold it only between waits.
std::shared_ptr<State> Lock(const std::weak_ptr<State>& weak) {
  auto state = weak.lock();
  if (!state) throw AssetException("The asset store was destroyed");
  return state;
}

// The load of one asset, shared by its callers. Before LoadNow runs, StartLoad must have set
// either a location or a resolve error, since LoadNow reads the location as soon as there is no
// error.
class AssetLoadOperation final : public AsyncOperation {
 public:
  AssetLoadOperation(std::weak_ptr<State> store, const std::string& key, std::type_index type,
                     detail::AssetLoader loader)
      : AsyncOperation("Load \"" + key + "\""), store_(std::move(store)), key_(key), type_(type), loader_(loader) {}

  void SetLocation(Location location) { location_ = std::move(location); }
  void SetResolveError(std::exception_ptr error) { resolveError_ = std::move(error); }
  [[nodiscard]] const std::optional<Location>& location() const noexcept { return location_; }

  // False when the store is gone or the key did not resolve. In both cases LoadNow can run at once
  // and fails with the proper reason.
  [[nodiscard]] bool NeedsDownload() const {
    auto store = store_.lock();
    return store && location_ && store->NeedsDownload(*location_);
  }

  // Finishes a local or cached load on the spot. A missing download would need later frames to
  // arrive, so it is refused instead of blocking. The coroutine that still waits for this
  // operation finds it done and stops.
  void WaitForCompletion() override {
    if (IsDone()) return;
    if (NeedsDownload()) throw std::logic_error(DebugName() + " needs a download and completes in a later frame");
    LoadNow();
  }

  // Loads now, failing when the content has not been downloaded.
  void LoadNow() {
    if (IsDone()) return;
    if (resolveError_) return Fail(resolveError_);
    const std::string& address = location_->address;
    detail::LoadedAsset loaded;
    try {
      auto store = Lock(store_);
      if (store->NeedsDownload(*location_)) {
        throw AssetLoadException(address, "it is remote content that has not been downloaded yet");
      }
      loaded = loader_(address, store->Read(*location_));
    } catch (...) {
      // All that can go wrong from locking the store to the loader ends up in the operation, so
      // LoadNow reports a failed load through its status and does not throw it.
      return Fail(AsLoadFailure(address, std::current_exception()));
    }
    // With no reference left, no release will come to unload the asset, so it is unloaded here and
    // the operation fails. Text and settings assets have no unload function, hence the check.
    if (ReferenceCount() <= 0) {
      if (loaded.unload) loaded.unload();
      return Fail(std::make_exception_ptr(AssetException(DebugName() + " was released before it completed")));
    }
    unload_ = std::move(loaded.unload);
    Succeed(std::move(loaded.value));
  }

 protected:
  void OnReleased() override {
    if (auto store = store_.lock(); store && location_) {
      const auto it = store->shared.find({location_->address, type_});
      // Erased only when the entry is this operation. StartLoad may have replaced it with a newer
      // load of the same address after a failure, and that one must stay shared. The same holds
      // for the map by key below.
      if (it != store->shared.end() && it->second.lock().get() == this) store->shared.erase(it);
    }
    if (auto store = store_.lock()) {
      const auto it = store->sharedByKey.find({key_, type_});
      if (it != store->sharedByKey.end() && it->second.lock().get() == this) store->sharedByKey.erase(it);
    }
    // Taken out before the call, so the unload function cannot run a second time.
    if (auto unload = std::exchange(unload_, nullptr)) unload();
  }

 private:
  std::weak_ptr<State> store_;
  std::string key_;
  std::type_index type_;
  detail::AssetLoader loader_;
  std::optional<Location> location_;
  std::exception_ptr resolveError_;
  std::function<void()> unload_;
};

class SceneLoadOperation final : public AsyncOperation {
 public:
  using AsyncOperation::AsyncOperation;
  // A loaded scene's handle lasts as long as the scene.
  [[nodiscard]] bool IsValid() const noexcept override {
    if (!AsyncOperation::IsValid()) return false;
    if (Status() != AsyncOperationStatus::Succeeded) return true;
    // The pointer form of any_cast gives null for a result of another type instead of throwing,
    // which this noexcept method needs.
    const auto* instance = std::any_cast<SceneInstance>(&Result());
    return instance && instance->scene() != nullptr;
  }
  void WaitForCompletion() override {
    if (!IsDone()) throw std::logic_error(DebugName() + " completes in a later frame");
  }
};

// Reports progress in bytes over all entries of one request. The total is fixed at the start, and
// DriveDownload moves the downloaded count.
class DownloadOperation final : public AsyncOperation {
 public:
  DownloadOperation(std::string name, std::int64_t total) : AsyncOperation(std::move(name)), total_(total) {}
  [[nodiscard]] DownloadStatus GetDownloadStatus() const override { return {total_, downloaded_, IsDone()}; }
  [[nodiscard]] float PercentComplete() const override { return GetDownloadStatus().Percent(); }
  void set_downloaded(std::int64_t bytes) noexcept { downloaded_ = bytes; }
  [[nodiscard]] std::int64_t downloaded() const noexcept { return downloaded_; }

 private:
  std::int64_t total_;
  std::int64_t downloaded_ = 0;
};


// Fetches one remote entry into the cache; throws ContentDownloadException naming its URL.
Task<> Download(std::weak_ptr<State> weak, ContentEntry entry, IRemoteContentSource::ProgressCallback progress) {
  std::shared_ptr<IRemoteContentSource> source;
  std::string url;
  {
    // The lock ends with this block, before the fetch is awaited, so a long download does not hold
    // the State. What the fetch needs is copied out first.
    auto state = Lock(weak);
    // The content may have arrived since the caller checked, for example through another download
    // of the same entry. Then nothing is fetched and no progress is reported.
    if (state->Cache().Contains(entry)) co_return;
    source = state->settings.remote;
    url = state->Transform(entry.url);
  }
  if (!source) throw ContentDownloadException(url, "no remote content source is configured");
  auto fetch = source->FetchAsync(url, std::move(progress), CancellationToken::None());
  const std::vector<std::uint8_t> bytes = co_await fetch;
  // Compared before storing, so a truncated or wrong body does not enter the cache. If the
  // catalogue lists 2048 bytes and 2000 arrive, the download fails and names both numbers.
  if (static_cast<std::int64_t>(bytes.size()) != entry.size) {
    throw ContentDownloadException(url, "received " + std::to_string(bytes.size()) + " bytes where the catalogue lists " +
                                            std::to_string(entry.size));
  }
  // Locked anew, since the store may have been destroyed during the fetch. In that case the bytes
  // are dropped and the download fails.
  auto state = Lock(weak);
  try {
    state->Cache().Store(entry, bytes);
  } catch (const AssetException&) {
    throw;
  } catch (const std::exception& e) {
    throw ContentDownloadException(url, std::string("the content cannot be stored: ") + e.what());
  }
}

// Waits for the Update of the next frame; when the wait fails (the loop shuts down),
// fails `op` with that and answers false.
Task<bool> NextFrameOrFail(std::shared_ptr<AsyncOperation> op) {
  std::exception_ptr error;
  try {
    auto frame = NextFrame();
    co_await frame;
  } catch (...) {
    error = std::current_exception();
  }
  if (!error) co_return true;
  op->Fail(error);
  co_return false;
}

// Runs `work` in the Update of the next frame, failing `op` with what the wait or the work throws.
template <class Work>
Task<> NextFrameThen(std::shared_ptr<AsyncOperation> op, Work work) {
  {
    auto ready = NextFrameOrFail(op);  // named: see the coroutine rules
    if (!co_await ready) co_return;
  }
  try {
    work();
  } catch (...) {
    op->Fail(std::current_exception());
  }
}

Task<> DriveLoad(std::weak_ptr<State> weak, std::shared_ptr<AssetLoadOperation> op) {
  {
    auto ready = NextFrameOrFail(op);  // named: see the coroutine rules
    if (!co_await ready) co_return;
  }
  std::exception_ptr error;
  // During the wait, WaitForCompletion or a LoadAsset of the same key may have finished the
  // operation through LoadNow.
  if (op->IsDone()) co_return;
  if (op->NeedsDownload()) {
    const Location location = *op->location();
    try {
      auto download = Download(weak, *location.remote, nullptr);
      co_await download;
    } catch (...) {
      error = std::current_exception();
    }
    if (error) {
      op->Fail(AsLoadFailure(location.address, error));
      co_return;
    }
  }
  op->LoadNow();
}

// Builds and checks the whole scene before it touches the scene manager, so bad JSON or a tree
// that cannot be cloned leaves the registered scenes as they were.
SceneInstance LoadSceneNow(State& state, const Location& location, LoadSceneMode mode) {
  nlohmann::json doc = detail::ParseAssetJson(state.Read(location));
  auto prebuilt = std::make_shared<std::vector<std::shared_ptr<GameObject>>>(ObjectTreeReader::ReadSceneRoots(doc));
  try {
    for (const auto& root : *prebuilt) ObjectTreeReader::CheckCloneable(*root);
  } catch (...) {
    // The trees exist already and nothing else would destroy them when the check fails.
    for (const auto& root : *prebuilt) Object::DestroyImmediate(root.get());
    throw;
  }
  // A non-empty "name" string in the file wins over the file name. A file "levels/arena.scene"
  // with "name": "Final" registers as "Final", and without a name as "arena". This has to be read
  // before the document is moved away below.
  std::string name = FileStem(location.address);
  if (const auto it = doc.find("name"); it != doc.end() && it->is_string() && !it->get<std::string>().empty()) {
    name = it->get<std::string>();
  }
  auto description = std::make_shared<const nlohmann::json>(std::move(doc));
  SceneManager& scenes = Engine::Current().scenes();
  // The builder copies the checked trees into the scene; a later load by name builds them again.
  scenes.RegisterScene(name, [description, prebuilt](Scene&) {
    // Takes the prebuilt trees out, so the first run uses them up and each later run finds the
    // list empty and reads new ones from the kept document.
    std::vector<std::shared_ptr<GameObject>> roots = std::exchange(*prebuilt, {});
    if (roots.empty()) roots = ObjectTreeReader::ReadSceneRoots(*description);
    for (const auto& root : roots) {
      // Copied inactive, so that the copy is awoken under its own name, not as a clone.
      const bool active = root->activeSelf();
      root->SetActive(false);
      auto copy = GameObject::Instantiate(*root);
      copy->set_name(root->name());
      copy->SetActive(active);
    }
    // The trees served only as sources for the copies that now form the scene.
    for (const auto& root : roots) Object::DestroyImmediate(root.get());
  });
  Scene& scene = scenes.LoadScene(name, mode);
  return SceneInstance{name, scene.handle()};
}

Task<> DriveSceneLoad(std::weak_ptr<State> weak, std::shared_ptr<SceneLoadOperation> op, std::string key,
                      LoadSceneMode mode) {
  {
    // Unlike StartLoad, this resolves the key after the wait, so a catalogue added right after
    // LoadSceneAsync in the same frame still counts.
    auto ready = NextFrameOrFail(op);  // named: see the coroutine rules
    if (!co_await ready) co_return;
  }
  std::exception_ptr error;
  std::optional<Location> location;
  bool needsDownload = false;
  try {
    auto state = Lock(weak);
    location = state->Resolve(key);
    needsDownload = state->NeedsDownload(*location);
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    op->Fail(error);
    co_return;
  }
  if (needsDownload) {
    try {
      auto download = Download(weak, *location->remote, nullptr);
      co_await download;
    } catch (...) {
      error = std::current_exception();
    }
    if (error) {
      op->Fail(AsLoadFailure(location->address, error));
      co_return;
    }
  }
  try {
    // The temporary returned by Lock lasts until the end of this full expression, which keeps the
    // State in existence while the scene is built from it.
    op->Succeed(LoadSceneNow(*Lock(weak), *location, mode));
  } catch (...) {
    op->Fail(AsLoadFailure(location->address, std::current_exception()));
  }
}

// Fetches and parses a catalogue but does not add it to the store. The caller gets the locator as
// the result and puts it to use with AddResourceLocator.
Task<> DriveCatalogLoad(std::weak_ptr<State> weak, std::shared_ptr<AsyncOperation> op, std::string url) {
  std::exception_ptr error;
  std::string target = url;
  std::shared_ptr<IRemoteContentSource> source;
  try {
    auto frame = NextFrame();
    co_await frame;
    auto state = Lock(weak);
    target = state->Transform(url);
    source = state->settings.remote;
    if (!source) throw ContentDownloadException(target, "no remote content source is configured");
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    op->Fail(error);
    co_return;
  }
  std::vector<std::uint8_t> bytes;
  try {
    auto fetch = source->FetchAsync(target, nullptr, CancellationToken::None());
    bytes = co_await fetch;
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    op->Fail(error);
    co_return;
  }
  try {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The locator is parsed with the URL as the caller gave it, while a failure names the
    // transformed URL that was really fetched.
    op->Succeed(ResourceLocator::Parse(text, url, true));
  } catch (const std::exception& e) {
    op->Fail(std::make_exception_ptr(ContentDownloadException(target, std::string("the catalogue is unusable: ") + e.what())));
  }
}

Task<> DriveDownload(std::weak_ptr<State> weak, std::shared_ptr<DownloadOperation> op,
                     std::vector<ContentEntry> entries) {
  {
    auto ready = NextFrameOrFail(op);  // named: see the coroutine rules
    if (!co_await ready) co_return;
  }
  std::exception_ptr error;
  // Entries are fetched one after another, and the first failure ends the request. Entries
  // finished before it remain in the cache, so a repeated request skips them.
  for (const ContentEntry& entry : entries) {
    const std::int64_t base = op->downloaded();
    // Held weakly, so a source that keeps the callback for long does not prolong the operation.
    std::weak_ptr<DownloadOperation> watched = op;
    auto progress = [watched, base](std::int64_t received) {
      // The source reports bytes of the current entry only, so the sum of the finished ones is
      // added. With entries of 100 and 50 bytes, 20 bytes into the second gives 100 + 20 = 120.
      if (auto target = watched.lock()) target->set_downloaded(base + received);
    };
    try {
      auto download = Download(weak, entry, std::move(progress));
      co_await download;
    } catch (...) {
      error = std::current_exception();
    }
    if (error) {
      op->Fail(error);
      co_return;
    }
    // Set to the exact sum even if the source reported no progress or the entry was already
    // cached, so the next entry starts from the right base.
    op->set_downloaded(base + entry.size);
  }
  op->Succeed(std::any());
}

Task<> WaitOneFrame() {
  auto frame = NextFrame();
  co_await frame;
}

}  // namespace

// --- loaders ------------------------------------------------------------------------------

namespace detail {

nlohmann::json ParseAssetJson(const std::vector<std::uint8_t>& bytes) {
  try {
    return nlohmann::json::parse(bytes.begin(), bytes.end());
  } catch (const nlohmann::json::parse_error& e) {
    // Given as a plain standard exception without the address, which these helpers do not know.
    // AsLoadFailure adds it when a load fails.
    throw std::invalid_argument(std::string("the file is not valid JSON: ") + e.what());
  }
}

// Rejects a file only when its "$type" is registered for a different type than the one asked for.
// A file without "$type", or with an unregistered name, passes and is left to the reader.
void CheckSettingsType(const nlohmann::json& doc, std::type_index type) {
  if (!doc.is_object()) return;
  const auto it = doc.find("$type");
  if (it == doc.end() || !it->is_string()) return;
  const auto named = it->get<std::string>();
  const auto registered = SettingsRegistry::TypeOf(named);
  if (registered && *registered != type) {
    throw std::invalid_argument("the file holds a \"" + named + "\", not a \"" +
                                SettingsRegistry::NameOf(type).value_or(type.name()) + "\"");
  }
}

LoadedAsset LoadSettingsAsset(const std::vector<std::uint8_t>& bytes, std::type_index type,
                              std::any (*read)(const nlohmann::json& doc)) {
  const nlohmann::json doc = ParseAssetJson(bytes);
  CheckSettingsType(doc, type);
  return {read(doc), nullptr};
}

}  // namespace detail

detail::LoadedAsset AssetTraits<TextAsset>::Load(const std::string& address, std::vector<std::uint8_t> bytes) {
  return {std::make_shared<TextAsset>(FileStem(address), std::move(bytes)), nullptr};
}

detail::LoadedAsset AssetTraits<GameObject>::Load(const std::string& /*address*/, std::vector<std::uint8_t> bytes) {
  std::shared_ptr<GameObject> root = ObjectTreeReader::ReadDetached(detail::ParseAssetJson(bytes));
  // Weak, so the unload function does not itself keep the tree in existence. If the tree is gone
  // by the release, there is nothing to destroy.
  std::weak_ptr<GameObject> weak = root;
  return {root, [weak] {
            if (auto tree = weak.lock()) Object::DestroyImmediate(tree.get());
          }};
}

namespace {

// The untyped loader: what the file is, by its extension.
detail::LoadedAsset LoadAnyAsset(const std::string& address, std::vector<std::uint8_t> bytes) {
  // The comparison is exact, case included: ".prefab" gives a GameObject tree, while ".Prefab",
  // other extensions or none give a TextAsset. A scene is refused because it has to go through the
  // scene manager.
  const std::string extension = std::filesystem::path(address).extension().string();
  if (extension == ".prefab") return AssetTraits<GameObject>::Load(address, std::move(bytes));
  if (extension == ".scene") throw std::invalid_argument("it is a scene: load it with LoadSceneAsync");
  if (extension == ".asset") {
    const nlohmann::json doc = detail::ParseAssetJson(bytes);
    const auto type = doc.is_object() ? doc.find("$type") : doc.end();
    if (type == doc.end() || !type->is_string()) throw std::invalid_argument("the settings file names no \"$type\"");
    auto value = SettingsRegistry::Read(type->get<std::string>(), doc);
    if (!value) throw std::invalid_argument("no settings type \"" + type->get<std::string>() + "\" is registered");
    return {std::move(*value), nullptr};
  }
  return AssetTraits<TextAsset>::Load(address, std::move(bytes));
}

}  // namespace

// Searches by handle, because two loaded scenes can share a name. Null means no engine, a handle
// of 0, or a scene that is no longer loaded.
Scene* SceneInstance::scene() const {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine || handle == 0) return nullptr;
  SceneManager& scenes = engine->scenes();
  for (int i = 0; i < scenes.sceneCount(); ++i) {
    Scene& candidate = scenes.GetSceneAt(i);
    if (candidate.handle() == handle) return &candidate;
  }
  return nullptr;
}

// --- the store ------------------------------------------------------------------------------

AssetStore::AssetStore(AssetStoreSettings settings)
    : state_(std::make_shared<State>(std::move(settings))), previous_(g_current) {
  // Stores nest: a new one becomes current and its destructor brings back the one before. This
  // relies on destruction in the reverse order of creation.
  g_current = this;
}

AssetStore::~AssetStore() { g_current = previous_; }

AssetStore& AssetStore::Current() {
  if (!g_current) throw std::logic_error("no asset store exists");
  return *g_current;
}

AssetStore* AssetStore::CurrentOrNull() noexcept { return g_current; }

const std::filesystem::path& AssetStore::root() const noexcept { return state_->settings.root; }

// May create the cache object, which is why this is not noexcept as root() is.
std::filesystem::path AssetStore::cacheFolder() const { return state_->Cache().folder(); }

AsyncOperationHandle<std::shared_ptr<ResourceLocator>> AssetStore::InitializeAsync() {
  auto op = std::make_shared<AsyncOperation>("Initialization");
  std::weak_ptr<State> weak = state_;
  NextFrameThen(op, [op, weak] {
    auto state = Lock(weak);
    state->EnsureInitialized();
    op->Succeed(state->local);
  }).Forget();  // forget: owns everything it uses (the operation, the store's state held weakly)
  return AsyncOperationHandle<std::shared_ptr<ResourceLocator>>(op);
}

// Looks for a load to share, first by key, then by resolved address, and starts a new one if
// neither fits. It adds a reference for each caller that gets an existing operation. A key that
// does not resolve throws nothing here: the failure arrives through the operation, as any load
// failure does.
std::shared_ptr<AsyncOperation> AssetStore::StartLoad(const std::string& key, std::type_index type,
                                                      detail::AssetLoader loader, bool now) {
  State& state = *state_;
  // A failed load is not shared (the next load tries again), nor, for a load that must
  // finish now, one that is still downloading.
  const auto shareable = [now](const std::shared_ptr<AssetLoadOperation>& existing) {
    // Null when the weak pointer has expired. An operation that has been fully released but still
    // exists must not be handed out, hence IsValid.
    return existing && existing->IsValid() && existing->Status() != AsyncOperationStatus::Failed &&
           !(now && !existing->IsDone() && existing->NeedsDownload());
  };
  if (const auto it = state.sharedByKey.find({key, type}); it != state.sharedByKey.end()) {
    if (auto existing = it->second.lock(); shareable(existing)) {
      existing->Acquire();
      // Completes a load that is still waiting for its frame, so the caller gets a finished
      // operation. It does nothing if the load is done.
      if (now) existing->LoadNow();
      return existing;
    }
  }
  std::optional<Location> location;
  std::exception_ptr error;
  try {
    location = state.Resolve(key);
  } catch (...) {
    error = std::current_exception();
  }
  if (location) {
    // Reached by a different key for the same asset, such as its GUID after a load by address. The
    // type is part of the map key, so a typed and an untyped load of one address stay separate.
    const auto it = state.shared.find({location->address, type});
    auto existing = it == state.shared.end() ? nullptr : it->second.lock();
    if (shareable(existing)) {
      existing->Acquire();
      if (now) existing->LoadNow();
      // Remembers this key as well, so its next load skips the resolving.
      state.sharedByKey.insert_or_assign(std::make_pair(key, type), existing);
      return existing;
    }
  }
  auto op = std::make_shared<AssetLoadOperation>(state_, key, type, loader);
  if (location) {
    // Replaces an entry that was not shareable, such as a failed load. The release of the replaced
    // operation leaves this one in place, because OnReleased compares identities.
    state.shared.insert_or_assign(std::make_pair(location->address, type), op);
    state.sharedByKey.insert_or_assign(std::make_pair(key, type), op);
    op->SetLocation(std::move(*location));
  } else {
    // Not entered in the maps, so the next load of this key resolves it again.
    op->SetResolveError(error);
  }
  if (now) {
    op->LoadNow();
  } else {
    DriveLoad(state_, op).Forget();  // forget: owns everything it uses (the operation and the store's state)
  }
  return op;
}

AsyncOperationHandle<> AssetStore::LoadAssetAsync(const std::string& key) {
  // The void type stands for "untyped" in the sharing maps; what is loaded depends on the
  // extension.
  return AsyncOperationHandle<>(StartLoad(key, typeid(void), &LoadAnyAsset, false));
}

AsyncOperationHandle<> AssetStore::LoadAsset(const std::string& key) {
  return AsyncOperationHandle<>(StartLoad(key, typeid(void), &LoadAnyAsset, true));
}

// Releasing a load unloads its asset at once, so this collects nothing itself and only completes
// after the next frame's Update.
Task<> AssetStore::UnloadUnusedAssets() { return WaitOneFrame(); }

AsyncOperationHandle<SceneInstance> AssetStore::LoadSceneAsync(const std::string& key, LoadSceneMode mode) {
  auto op = std::make_shared<SceneLoadOperation>("Scene load \"" + key + "\"");
  // forget: owns everything it uses (the operation and the store's state)
  DriveSceneLoad(state_, op, key, mode).Forget();
  return AsyncOperationHandle<SceneInstance>(op);
}

AsyncOperationHandle<SceneInstance> AssetStore::UnloadSceneAsync(const AsyncOperationHandle<SceneInstance>& scene) {
  auto op = std::make_shared<AsyncOperation>("Scene unload");
  NextFrameThen(op, [op, scene] {
    // Exceptions thrown in this work are caught by NextFrameThen and become the failure of the
    // unload operation.
    if (!scene.IsValid()) throw AssetException("The scene handle is not valid (released, or its scene is unloaded)");
    if (scene.Status() != AsyncOperationStatus::Succeeded) throw AssetException("The scene did not load");
    // Copied before the unloading, because the scene's handle stops being valid once the scene is
    // gone, and the name is needed for the unload and the instance for the result.
    const SceneInstance instance = scene.Result();
    SceneManager& scenes = Engine::Current().scenes();
    // The scene manager unloads by name: refuse when that would hit another scene.
    if (scenes.GetSceneByName(instance.name) != instance.scene()) {
      throw AssetException("Another scene called \"" + instance.name + "\" was loaded before this one");
    }
    scenes.UnloadScene(instance.name);
    op->Succeed(instance);
  }).Forget();  // forget: owns everything it uses (the operation, the store's state held weakly)
  return AsyncOperationHandle<SceneInstance>(op);
}

AsyncOperationHandle<std::shared_ptr<ResourceLocator>> AssetStore::LoadContentCatalogAsync(const std::string& url) {
  auto op = std::make_shared<AsyncOperation>("Catalogue load \"" + url + "\"");
  DriveCatalogLoad(state_, op, url).Forget();  // forget: owns everything it uses (the operation and the store's state)
  return AsyncOperationHandle<std::shared_ptr<ResourceLocator>>(op);
}

// Adding the same locator object twice has no effect and keeps its place in the search order. A
// null one is refused, since the lookups use each entry without a check.
void AssetStore::AddResourceLocator(std::shared_ptr<ResourceLocator> locator) {
  if (!locator) throw std::invalid_argument("AddResourceLocator needs a locator");
  auto& locators = state_->locators;
  if (std::find(locators.begin(), locators.end(), locator) == locators.end()) {
    locators.push_back(std::move(locator));
    // Only the map by key is emptied. The map by address stays, so a key that still leads to the
    // same address goes on sharing the running load.
    state_->sharedByKey.clear();
  }
}

bool AssetStore::RemoveResourceLocator(const std::shared_ptr<ResourceLocator>& locator) {
  if (std::erase(state_->locators, locator) == 0) return false;
  state_->sharedByKey.clear();
  return true;
}

const std::vector<std::shared_ptr<ResourceLocator>>& AssetStore::ResourceLocators() const noexcept {
  return state_->locators;
}

// Applies to URLs fetched from now on, for content and catalogues alike. Content already cached is
// found by its entry, before the transform is asked.
void AssetStore::SetInternalIdTransform(InternalIdTransform transform) { state_->transform = std::move(transform); }

std::string AssetStore::TransformInternalId(const std::string& internalId) const {
  return state_->Transform(internalId);
}

// Adds up what a download of these keys would still fetch: each remote entry once, cached ones not
// at all. Entries of 100, 50 and 30 bytes with the first cached give 80. An unknown key fails the
// operation.
AsyncOperationHandle<std::int64_t> AssetStore::GetDownloadSizeAsync(std::vector<std::string> keys) {
  auto op = std::make_shared<AsyncOperation>("Download size of " + std::to_string(keys.size()) + " keys");
  std::weak_ptr<State> weak = state_;
  NextFrameThen(op, [op, weak, keys = std::move(keys)] {
    auto state = Lock(weak);
    std::int64_t bytes = 0;
    for (const auto& entry : state->SelectRemote(keys)) {
      if (!state->Cache().Contains(entry)) bytes += entry.size;
    }
    op->Succeed(bytes);
  }).Forget();  // forget: owns everything it uses (the operation, the store's state held weakly)
  return AsyncOperationHandle<std::int64_t>(op);
}

AsyncOperationHandle<> AssetStore::DownloadDependenciesAsync(std::vector<std::string> keys) {
  const std::string name = "Download of " + std::to_string(keys.size()) + " keys";
  std::vector<ContentEntry> entries;
  std::exception_ptr error;
  std::int64_t total = 0;
  // The entries are selected at the call, not in the next frame, because the operation needs its
  // total when it is built. They are copies, so later changes of the catalogues do not affect this
  // download. A failure is kept and reported in the next frame, so callers see it through the
  // operation.
  try {
    for (auto& entry : state_->SelectRemote(keys)) {
      if (state_->Cache().Contains(entry)) continue;
      total += entry.size;
      entries.push_back(std::move(entry));
    }
  } catch (...) {
    error = std::current_exception();
  }
  auto op = std::make_shared<DownloadOperation>(name, total);
  if (error) {
    // forget: owns everything it uses (the operation and the failure)
    NextFrameThen(op, [error] { std::rethrow_exception(error); }).Forget();
  } else {
    // forget: owns everything it uses (the operation and the store's state)
    DriveDownload(state_, op, std::move(entries)).Forget();
  }
  return AsyncOperationHandle<>(op);
}

AsyncOperationHandle<bool> AssetStore::ClearDependencyCacheAsync(std::vector<std::string> keys) {
  auto op = std::make_shared<AsyncOperation>("Cache clear of " + std::to_string(keys.size()) + " keys");
  std::weak_ptr<State> weak = state_;
  NextFrameThen(op, [op, weak, keys = std::move(keys)] {
    auto state = Lock(weak);
    // Removes the cached copies of the remote entries only; local files are not touched. The
    // result is true even if nothing had been cached, while an unknown key fails the operation
    // before the first removal.
    for (const auto& entry : state->SelectRemote(keys)) state->Cache().Remove(entry.address);
    op->Succeed(true);
  }).Forget();  // forget: owns everything it uses (the operation, the store's state held weakly)
  return AsyncOperationHandle<bool>(op);
}

bool AssetStore::ClearCache() { return state_->Cache().Clear(); }

}  // namespace plat
