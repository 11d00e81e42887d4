#pragma once
// The video library of the headless engine: media opened from a URI and a media player
// with the states, controls and native texture output a video surface needs. Nothing is
// decoded: a media's length and picture size are what the test or tool registered for its
// URI (VideoLibrary::RegisterMedia); an unregistered URI fails to play. Media time runs on
// the frame clock (scaled game time) while playing, and the player ends (not playing,
// state Ended) after it reached the length: once the last picture was taken through
// GetTexture in that frame, else in the next frame.
//
//   VideoLibrary::InitializeCore(Application::persistentDataPath());
//   VideoMediaPlayer player;
//   player.SetMedia(std::make_shared<VideoMedia>("https://cdn.example/intro.mp4"));
//   const bool started = co_await player.PlayAsync();
//
// Main thread, except StopAsync's completion, which any thread may await.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/async/Task.h"

namespace plat {

enum class VideoState { NothingSpecial, Opening, Playing, Paused, Stopped, Ended, Error };

/// What a URI plays as.
struct VideoMediaInfo {
  std::int64_t lengthMilliseconds = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  /// The media opens and never starts: PlayAsync stays Opening until the player is
  /// stopped or given another media (then it completes with false), as a library that
  /// hangs on a broken file does.
  bool neverStarts = false;
};

class VideoLibrary {
 public:
  /// One-time core set-up with the application's data path; later calls change nothing.
  static void InitializeCore(std::string dataPath);
  [[nodiscard]] static bool IsInitialized();
  [[nodiscard]] static std::string DataPath();

  /// Makes `uri` playable as `info` (tests and tools).
  static void RegisterMedia(const std::string& uri, VideoMediaInfo info);
  [[nodiscard]] static std::optional<VideoMediaInfo> FindMedia(const std::string& uri);
  /// When set, asynchronous stops never complete (a library that hangs on stop).
  static void SetStopNeverConfirms(bool never);
  [[nodiscard]] static bool StopNeverConfirms();
  /// Forgets the registered media and the stop setting (tests).
  static void Reset();
};

/// A media made from a URI.
class VideoMedia {
 public:
  explicit VideoMedia(std::string uri) : uri_(std::move(uri)) {}
  [[nodiscard]] const std::string& uri() const noexcept { return uri_; }

 private:
  std::string uri_;
};

class VideoMediaPlayer {
 public:
  VideoMediaPlayer();
  ~VideoMediaPlayer();
  VideoMediaPlayer(const VideoMediaPlayer&) = delete;
  VideoMediaPlayer& operator=(const VideoMediaPlayer&) = delete;

  [[nodiscard]] VideoState state();
  [[nodiscard]] bool IsPlaying() { return state() == VideoState::Playing; }

  /// 0..100; other values are clamped.
  [[nodiscard]] int Volume() const noexcept { return volume_; }
  void SetVolume(int volume);
  [[nodiscard]] bool Mute() const noexcept { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }

  /// Replaces the current media (the player stops); null releases it.
  void SetMedia(std::shared_ptr<VideoMedia> media);
  [[nodiscard]] const std::shared_ptr<VideoMedia>& media() const noexcept { return media_; }

  /// Opens the media (state Opening) and completes on the next frame with true once it
  /// plays, false (state Error) when there is no media or it cannot be opened. A media
  /// registered as never starting stays Opening; the call completes with false only once
  /// the player stops or changes media.
  [[nodiscard]] Task<bool> PlayAsync();
  /// Completes on the next frame with true once stopped; never when the library was set
  /// to never confirm stops.
  [[nodiscard]] Task<bool> StopAsync();
  void Stop();
  void Pause();
  /// Resumes a paused media.
  void Play();

  /// The size of video track `track` (only 0 exists); false while nothing plays.
  bool Size(std::uint32_t track, std::uint32_t& width, std::uint32_t& height);
  /// The native texture for a picture of that size (0 while nothing plays or for another
  /// size); `updated` tells whether a new frame arrived since the last call.
  std::intptr_t GetTexture(std::uint32_t width, std::uint32_t height, bool& updated);

  /// Media time in milliseconds.
  [[nodiscard]] std::int64_t Time();
  void SetTime(std::int64_t milliseconds);

 private:
  void Advance();

  std::shared_ptr<VideoMedia> media_;
  std::optional<VideoMediaInfo> info_;
  VideoState state_ = VideoState::NothingSpecial;
  int volume_ = 100;
  bool mute_ = false;
  std::int64_t time_ = 0;
  double lastClock_ = 0;
  std::int64_t lastFrame_ = -1;
  std::int64_t endFrame_ = -1;  ///< the frame in which the media reached its end, -1 before
  std::intptr_t texture_ = 0;
};

}  // namespace plat
