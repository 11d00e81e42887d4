#pragma once
// VlcPlayer: plays videos from URLs onto a render texture that a raw image shows. A
// scene-object service driven by its owner:
//
//   player->Setup();
//   co_await player->PlayFromUrlAsync(url, 40, token);   // completes with the first picture
//   ... each frame: if (player->IsFinished()) co_await player->StopAsync(token);
//
// It keeps a playlist (`urls`) with a loop count, plays a video that the download cache
// (VlcCacheManager) holds complete from "file://" and its local path, and streams any
// other downloadable video while the cache downloads it in the background (one download
// at a time: a new video cancels the previous one's). It mutes while the device is in
// silent mode (the framework's manner-mode events and, every frame, the audio plug-in's
// answer to "IsSilentMode"). Every frame of a playing video is copied from the library's
// native texture into the render texture, mirrored on both axes.
//
// Budgets on the frame clock (scaled game time): PlayAsync fails when the video shows no
// picture within TimeOutSec of playing; StopAsync returns after TimeOutSec when the
// library never confirms the stop.
//
// Main thread. Work the player starts itself holds it weakly and ends quietly once it
// is destroyed.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/util/Handle.h"
#include "framework/core/service/ServiceBase.h"
#include "framework/presentation/video/VlcCacheManager.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/TaskScope.h"
#include "platform/video/VideoAudioPlugin.h"

namespace plat {
class ExternalTexture;
class RawImage;
class RenderTexture;
class VideoMediaPlayer;
}  // namespace plat

namespace kiv {

/// The audio side of the video player on the phone: silent-mode queries answered by
/// messages to the player's scene object.
class IVlcAudioHandler {
 public:
  virtual ~IVlcAudioHandler() = default;
  virtual void SetupVlcAudio(const std::string& callbackObjectName) = 0;
  virtual void CheckSilentMode() = 0;
  virtual void SetCategoryAmbient() = 0;
};

/// Asks the audio plug-in "IsSilentMode" with the activity and the callback object's name.
class AndroidVlcAudioHandler final : public IVlcAudioHandler {
 public:
  static constexpr std::string_view Activity = "currentActivity";
  std::string callbackObjectName;
  void SetupVlcAudio(const std::string& name) override { callbackObjectName = name; }
  void CheckSilentMode() override;
  void SetCategoryAmbient() override {}
};

/// Does nothing: that platform's player follows the ringer by itself.
class IOSVlcAudioHandler final : public IVlcAudioHandler {
 public:
  void SetupVlcAudio(const std::string&) override {}
  void CheckSilentMode() override {}
  void SetCategoryAmbient() override {}
  static void SetNoBackup(const std::string&) {}
};

/// Holds one audio handler for the process.
class VlcAudioBridge {
 public:
  /// Makes an AndroidVlcAudioHandler for `callbackObjectName` and keeps it.
  static void SetupVlcAudio(const std::string& callbackObjectName);
  static void CheckSilentMode();
  static void SetCategoryAmbient();
  /// Forgets the handler (tests).
  static void Reset();
};

/// A play that could not start or showed no picture in time.
class VideoPlayException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class VlcPlayer : public ServiceMonoBehaviourBase, public plat::NativeMessageReceiver {
 public:
  static constexpr int TimeOutSec = 5;
  static constexpr int DefaultVolume = 40;

  VlcPlayer();
  ~VlcPlayer() override;

  /// The playlist.
  std::vector<std::string> urls;
  /// Shows the video; set by the scene. Optional.
  std::weak_ptr<plat::RawImage> canvasScreen;
  /// 0 plays the playlist once, N > 0 repeats it N more times, -1 for ever.
  int loopCount = 0;
  /// Called when the playlist has ended.
  std::function<void()> FinishedMove;
  /// (url, success) of each background download the cache finished.
  std::function<void(const std::string&, bool)> OnDownloadComplete;

  /// Initialises the video library, creates the cache and the media player, follows the
  /// silent mode, and sets up the audio bridge with this object's name.
  void Setup();

  /// Plays `url` alone; fails at once when `token` is cancelled.
  plat::Task<> PlayFromUrlAsync(std::string url, int volume, plat::CancellationToken token = {});
  /// Plays urls[index]; completes when its first picture is shown. Fails with
  /// VideoPlayException when the library cannot play it or no picture comes within
  /// TimeOutSec, with std::out_of_range for an index outside the playlist.
  plat::Task<> PlayAsync(int index, int volume, plat::CancellationToken token = {});
  /// Plays the next entry of the playlist (the first after the last) at volume 100.
  plat::Task<> NextMove();
  /// Stops the library asynchronously, waiting at most TimeOutSec of frame time.
  plat::Task<> StopAsync(plat::CancellationToken token = {});
  /// Stops at once, destroys the textures and hides the screen.
  void Stop();
  void Pause();
  void Resume();
  void Seek(std::int64_t timeDeltaMilliseconds);
  void SetTime(std::int64_t milliseconds);
  /// 0 mutes, anything else unmutes; the library clamps to 0..100.
  void SetVolume(int volume);
  void SetMute(bool mute);
  void SetLoop() { loopCount = -1; }
  void SetLoopCount(int count) { loopCount = count; }
  void SetCacheEnabled(bool enabled) { enableCache_ = enabled; }
  /// Waits until the library is Playing or Stopped (at once without a media player).
  plat::Task<> WaitEnableDestoryState(plat::CancellationToken token = {});

  /// True without a media player, else whether it is not playing.
  [[nodiscard]] bool IsFinished() const;
  /// True without a media player, else whether it plays.
  [[nodiscard]] bool IsPlaying() const;
  /// True without a media player, else whether the video texture exists.
  [[nodiscard]] bool IsCallPlay() const;
  /// The library is Playing or Opening (false before Setup).
  [[nodiscard]] bool CanPlayVideo() const;
  [[nodiscard]] VlcCacheManager* CacheManager() const { return cacheManager_.get(); }

  // --- the cache, neutral without one ----------------------------------------------------
  [[nodiscard]] bool IsCached(std::string_view url) const;
  [[nodiscard]] float GetDownloadProgress(std::string_view url) const;
  void DeleteCache(std::string_view url);
  void ClearAllCache();
  [[nodiscard]] std::int64_t GetTotalCacheSize() const;
  [[nodiscard]] std::vector<CachedVideoInfo> GetCachedVideos() const;
  [[nodiscard]] int GetCachedVideoCount() const;
  void DeleteCacheByFilePath(std::string_view path);
  int DeleteOldCachesUntilSize(float targetSizeMB);
  int DeleteOldCachesUntilCount(int maxCount);
  plat::Task<> PredownloadAsync(std::string url, plat::CancellationToken token = {});

  // --- messages of the audio plug-in ----------------------------------------------------
  /// "true" mutes, anything else unmutes.
  void OnChangeSilentMode(const std::string& text);
  /// "false" sets the ambient audio category through the bridge.
  void OnIsCategoryAmbient(const std::string& text);
  void OnNativeMessage(std::string_view method, const std::string& text) override;

  // --- what the player holds (inspection) -----------------------------------------------
  [[nodiscard]] const std::shared_ptr<plat::VideoMediaPlayer>& vlcMediaPlayer() const noexcept { return mediaPlayer_; }
  [[nodiscard]] const std::shared_ptr<plat::ExternalTexture>& vlcTexture() const noexcept { return vlcTexture_; }
  [[nodiscard]] const std::shared_ptr<plat::RenderTexture>& renderTexture() const noexcept { return renderTexture_; }
  [[nodiscard]] int indexUrl() const noexcept { return indexUrl_; }
  [[nodiscard]] int volume() const noexcept { return volume_; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  static plat::Task<> PlayWork(plat::WeakRef<VlcPlayer> self, int index, int volume, plat::CancellationToken token);
  static plat::Task<> StopWork(std::shared_ptr<plat::VideoMediaPlayer> player,
                               std::shared_ptr<std::atomic<bool>> stopped, plat::CancellationToken token);
  static plat::Task<> BackgroundDownload(std::shared_ptr<VlcCacheManager> cache, std::string url,
                                         plat::CancellationToken token);
  [[nodiscard]] plat::WeakRef<VlcPlayer> Weak();
  void DestroyTextures();
  void StartBackgroundDownload(const std::string& url);
  void AdvancePlaylist();

  std::shared_ptr<plat::VideoMediaPlayer> mediaPlayer_;
  std::shared_ptr<plat::ExternalTexture> vlcTexture_;
  std::shared_ptr<plat::RenderTexture> renderTexture_;
  std::uint32_t height_ = 0;
  std::uint32_t width_ = 0;
  std::intptr_t initTexture_ = 0;
  int indexUrl_ = 0;
  Handle frameworkEventHandle_;
  // Set by the stop work once the library's stop has ended (or its own 5 s passed).
  std::shared_ptr<std::atomic<bool>> isStopAsync_ = std::make_shared<std::atomic<bool>>(false);
  int volume_ = DefaultVolume;
  std::shared_ptr<VlcCacheManager> cacheManager_;
  bool enableCache_ = true;
  std::optional<plat::CancellationTokenSource> downloadCts_;
};

}  // namespace kiv
