#pragma once
// WebTextureLoader: images from the web as shared textures. Each URL is downloaded once
// and kept under its handle Kiv::H(url) for every caller that asks for it, read from and
// written to the image cache (CacheContainer), retried with growing time-outs and, when
// the caller wants it, after asking the user ("NetWorkError"). A texture belongs to the
// loader and is destroyed by Delete or when the lifetime of its entry ends; an entry
// takes the longest lifetime any caller asked for once it is loaded.
//
//   const auto handle = co_await KivWebTexture::CreateAsync(url, pageLifeTime, true, false, "LandImageTag", token);
//   if (auto texture = KivWebTexture::Get(handle)) Show(texture);
//
// Downloads run one at a time; a caller of a URL whose load is running waits for that
// load. Time-outs are counted on the frame clock, so a stepped clock walks through them.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/core/lifetime/LifeTime.h"
#include "framework/core/service/ServiceLifetimeEventReceiveServiceBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/image/Texture2D.h"
#include "platform/di/Container.h"

namespace plat {
class WebRequest;
}

namespace kiv {

class CacheContainer;

class WebTextureLoader : public ServiceLifetimeEventReceiveServiceBase {
 public:
  /// One URL's entry; the flags describe its last load.
  struct LoadedInfo {
    std::string Url;
    std::shared_ptr<plat::Texture2D> Texture;
    std::shared_ptr<ILifeTimeHandle> CurrentLifeTime;
    bool IsLoadEnd = false;
    bool IsCanceled = false;
    bool IsLoadFailed = false;
    /// Which load the entry was made for: a load finds its own entry only while this
    /// holds its number, so an entry deleted and made again meanwhile is left alone.
    std::uint64_t LoadSerial = 0;
  };

  /// One default request header.
  struct Header {
    std::string key;
    std::string value;
  };

  static constexpr std::int32_t DefaultTimeOutSec = 10;
  static constexpr std::int32_t DefaultRetryMaxCount = 3;
  static constexpr std::int32_t DefaultRetryIntervalSec = 3;

  explicit WebTextureLoader(std::shared_ptr<CacheContainer> cacheContainer);

  /// Subscribes to lifetime ends and reads "WebTextureTimeOutSec", "WebTextureRetryMaxCount"
  /// and "WebTextureRetryIntervalSec" from the config.
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken cancelToken) override;
  /// Deletes every entry of the lifetime that ended.
  void OnLifeTimeEnd(const CommonParameter& ep) override;

  /// Loads `url` (from the entry, the image cache or the network) and answers its handle.
  /// An empty URL reports "F0021" and fails. With no retries left the user is asked
  /// "NetWorkError" when `isRetryUIDisplay` is set: "Decision" starts a new series,
  /// "Cancel" reports "F0022" and fails; without the dialog the entry is marked failed
  /// and the handle answered. A cancellation during the send or the wait for a free slot
  /// answers the handle (entry marked cancelled) when `isCancelReturnValue` is set, else
  /// fails; during any other wait it fails.
  [[nodiscard]] plat::Task<std::int64_t> CreateAsync(std::string url, std::shared_ptr<ILifeTimeHandle> lifeTime,
                                                     bool isCancelReturnValue, bool isRetryUIDisplay,
                                                     std::optional<std::string> tag, plat::CancellationToken token);

  /// The texture of `url` when its entry holds one: taken as CreateAsync takes a held
  /// texture (the entry's flags cleared, `lifeTime` promoted), without a coroutine; none
  /// when the entry holds no texture (then CreateAsync loads it).
  std::shared_ptr<plat::Texture2D> TakeHeld(std::string_view url, const std::shared_ptr<ILifeTimeHandle>& lifeTime);
  /// As TakeHeld of the URL whose handle (Kiv::H of the URL) is `handle`.
  std::shared_ptr<plat::Texture2D> TakeHeld(std::int64_t handle, const std::shared_ptr<ILifeTimeHandle>& lifeTime);
  [[nodiscard]] bool IsLoading(std::string_view url) const;
  [[nodiscard]] bool IsLoading(std::int64_t handle) const;
  [[nodiscard]] bool IsLoaded(std::string_view url) const;
  [[nodiscard]] bool IsLoaded(std::int64_t handle) const;
  /// True when there is no entry, or its last load was cancelled.
  [[nodiscard]] bool IsCanceled(std::int64_t handle) const;
  [[nodiscard]] bool IsFailed(std::int64_t handle) const;
  /// The entry's texture, or none.
  [[nodiscard]] std::shared_ptr<plat::Texture2D> Get(std::int64_t handle) const;
  /// The number of entries and the bytes of the pixel data of their textures.
  [[nodiscard]] std::pair<std::int32_t, std::int32_t> GetCacheInfo() const;
  /// Completes once the entry exists and its load has ended (frame by frame, no token).
  [[nodiscard]] plat::Task<> WaitLoadEndAsync(std::int64_t handle);
  /// Destroys the entry's texture and forgets the entry.
  void Delete(std::int64_t handle);
  void Delete(std::string_view url);

  /// Appends a header sent with every request (an empty value is not sent); with
  /// `isOverride` every header of that key is removed first.
  void AddDefaultHeaderValue(std::string key, std::string value, bool isOverride);
  void ClearDefaultHeaderValue() { _defaultHeaderList.clear(); }
  [[nodiscard]] const std::vector<Header>& DefaultHeaders() const noexcept { return _defaultHeaderList; }

  /// Done and ended with a connection or protocol error.
  [[nodiscard]] static bool IsErrorRequest(const plat::WebRequest& request);
  /// Done and succeeded.
  [[nodiscard]] static bool IsCompleteRequest(const plat::WebRequest& request);

  /// Loads past the wait for a free slot (0 or 1).
  [[nodiscard]] std::int32_t LoadExecProcNum() const noexcept { return _loadExecProcNum; }
  [[nodiscard]] std::int32_t TimeOutSec() const noexcept { return _timeOutSce; }
  [[nodiscard]] std::int32_t RetryMaxCount() const noexcept { return _retryMaxCount; }
  [[nodiscard]] std::int32_t RetryIntervalSec() const noexcept { return _retryIntervalSec; }

  /// Called with each request just before it is sent (diagnostics and tests).
  std::function<void(const plat::WebRequest&)> onRequestPrepared;

 private:
  LoadedInfo* Find(std::int64_t handle);
  /// The entry of `handle` while it is still the one made for load `serial`.
  LoadedInfo* FindLoad(std::int64_t handle, std::uint64_t serial);
  [[nodiscard]] const LoadedInfo* Find(std::int64_t handle) const;
  /// The entry takes `lifeTime` when it ranks before the entry's own.
  static void Promote(LoadedInfo& info, const std::shared_ptr<ILifeTimeHandle>& lifeTime);
  /// Steps 8 to 12 of a load: the cache, then the attempts; the guard is the caller's.
  plat::Task<std::int64_t> LoadAsync(std::int64_t handle, std::uint64_t serial, std::string url, bool isCancelReturnValue,
                                     bool isRetryUIDisplay, std::optional<std::string> tag,
                                     plat::CancellationToken token);

  std::int32_t _timeOutSce = DefaultTimeOutSec;
  std::int32_t _retryMaxCount = DefaultRetryMaxCount;
  std::int32_t _retryIntervalSec = DefaultRetryIntervalSec;
  std::int32_t _loadExecProcNum = 0;
  std::uint64_t lastLoadSerial_ = 0;
  std::unordered_map<std::int64_t, LoadedInfo> _loadedInfoMap;
  std::vector<std::int64_t> _removeMapKeyList;
  std::vector<Header> _defaultHeaderList;
  std::shared_ptr<CacheContainer> _cacheContainer;
};

/// The static facade of the web texture loader, which an instance binds (held weakly by the
/// facade's slot) until its Dispose or until another instance binds its own; without a live
/// loader every operation answers its default (handle 0, not loading, cancelled, not
/// failed, no texture, (0, 0)).
class KivWebTexture : public plat::IDisposable {
 public:
  /// Makes `loader` the facade's loader until Dispose.
  explicit KivWebTexture(std::shared_ptr<WebTextureLoader> loader);
  ~KivWebTexture() override;
  KivWebTexture(const KivWebTexture&) = delete;
  KivWebTexture& operator=(const KivWebTexture&) = delete;
  void Dispose() noexcept override;

  [[nodiscard]] static plat::Task<std::int64_t> CreateAsync(std::string url, std::shared_ptr<ILifeTimeHandle> lifeTime,
                                                            bool isCancelReturnValue, bool isRetryUIDisplay,
                                                            std::optional<std::string> tag = std::nullopt,
                                                            plat::CancellationToken token = {});
  /// WebTextureLoader::TakeHeld of the bound loader (none without one).
  static std::shared_ptr<plat::Texture2D> TakeHeld(std::string_view url, const std::shared_ptr<ILifeTimeHandle>& lifeTime);
  /// WebTextureLoader::TakeHeld of a handle (Kiv::H of a URL), for a caller that keeps it.
  static std::shared_ptr<plat::Texture2D> TakeHeld(std::int64_t handle, const std::shared_ptr<ILifeTimeHandle>& lifeTime);
  [[nodiscard]] static bool IsLoading(std::string_view url);
  [[nodiscard]] static bool IsCanceled(std::int64_t handle);
  [[nodiscard]] static bool IsFailed(std::int64_t handle);
  [[nodiscard]] static std::shared_ptr<plat::Texture2D> Get(std::int64_t handle);
  [[nodiscard]] static std::pair<std::int32_t, std::int32_t> GetCacheInfo();
  static void Delete(std::string_view url);

  /// The bound loader, or null.
  [[nodiscard]] static std::shared_ptr<WebTextureLoader> Loader() noexcept;

 private:
  std::shared_ptr<WebTextureLoader> bound_;
};

}  // namespace kiv
