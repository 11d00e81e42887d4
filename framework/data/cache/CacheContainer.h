#pragma once
// CacheContainer: the image cache, a scene-object service. Each image is kept as a PNG
// file in a folder under the persistent data path, named by the signed decimal Kiv::H of
// its key (the image URL; a leading "-" kept, no extension). Start-up deletes the files
// not written or loaded for longer than the configured expiry and learns the keys of the
// rest. A tag groups keys; the keys saved under each tag are kept in the save record
// "SaveCache" (SaveCacheDataModel, held in the data model store).
//
// Main thread only; files are read and written synchronously.
//
//   if (cache->IsCached(url)) texture = cache->LoadTexture2DCache(url);
//   co_await cache->SaveCacheAsync(url, *downloaded, std::string("banner"), token);

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "framework/core/service/ServiceBase.h"
#include "framework/data/cache/CacheContainerSettings.h"
#include "framework/data/cache/SaveCacheDataModel.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/image/Texture2D.h"
#include "platform/di/Container.h"

namespace kiv {

class CacheContainer : public ServiceMonoBehaviourBase {
 public:
  /// Sets the folder and expiry (the editor's value); takes effect before the folder is
  /// first used.
  void set_CacheSettings(CacheContainerSettings settings) { settings_ = std::move(settings); }

  /// Whether the key is known to be cached: saved during this run, or found on disk by
  /// ClearExpiredCache (the disk itself is not looked at).
  [[nodiscard]] bool IsCached(std::string_view key) const;
  /// The cached image of `key` as a new texture, and the file's age renewed; none when
  /// there is no file. A file that does not decode as an image is deleted, its key
  /// forgotten, and none is returned. File-system failures throw.
  [[nodiscard]] std::shared_ptr<plat::Texture2D> LoadTexture2DCache(std::string_view key);
  /// Stores `texture` as the PNG file of `key` (replacing an earlier one) and, when
  /// `tagValue` is given (the empty text counts), records the key under the tag and
  /// writes the tag record. Failures pass to the awaiting caller.
  [[nodiscard]] plat::Task<> SaveCacheAsync(std::string key, const plat::Texture2D& texture,
                                            std::optional<std::string> tagValue, plat::CancellationToken token);
  /// Empties the cache folder (when it exists), forgets every key and deletes the tag
  /// record; nothing at all when the folder does not exist.
  [[nodiscard]] plat::Task<> ClearCacheAsync(plat::CancellationToken token);
  /// Deletes the files older than the expiry and learns the keys of the others; nothing
  /// when the folder does not exist. Files whose names are not signed 64-bit decimal
  /// numbers are expired like the rest but name no key.
  void ClearExpiredCache();

  /// Reads the tag record into the data model store and makes sure the folder exists.
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken cancelToken) override;

  /// The tag record held in the data model store.
  [[nodiscard]] std::shared_ptr<SaveCacheDataModel> GetSaveCacheDataModel() const;

  /// The absolute cache folder: the persistent data path joined with the settings'
  /// folder, computed on first use and kept.
  [[nodiscard]] const std::string& GetDirPath();
  /// The file of `key` in the cache folder, which is created first when missing.
  [[nodiscard]] std::string GetFilePath(std::string_view key);

 private:
  CacheContainerSettings settings_;
  std::unordered_set<std::int64_t> cacheKeys_;
  std::string dirPathCache_;
};

/// The static facade of the image cache; it binds (weakly) the container given to its
/// constructor until Dispose or until another instance binds its own.
class KivCache : public plat::IDisposable {
 public:
  explicit KivCache(std::shared_ptr<CacheContainer> cacheContainer);
  ~KivCache() override;
  KivCache(const KivCache&) = delete;
  KivCache& operator=(const KivCache&) = delete;
  /// Unbinds the facade's container if this instance bound it.
  void Dispose() noexcept override;

  /// The container's ClearCacheAsync; completes at once without a container.
  [[nodiscard]] static plat::Task<> ClearCacheAsync(plat::CancellationToken token = {});
  /// GetTagPathRandom of the tag record in the data model store; none when no store is
  /// bound.
  [[nodiscard]] static std::optional<std::string> GetTagPathRandom(std::string_view tag);
  /// The bound container while it lives, or null.
  [[nodiscard]] static std::shared_ptr<CacheContainer> Container() noexcept;

 private:
  std::weak_ptr<CacheContainer> bound_;
};

}  // namespace kiv
