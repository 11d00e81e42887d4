/*
 * Plays registered media on the frame clock without a timer or thread: Advance adds the game time
 * since its previous call whenever a method needs the current state, so playback moves on only
 * when the player is used. PlayAsync resets the clock fields and assigns a texture number;
 * GetTexture reports new pictures and ends the media once the last one is taken. The library's
 * settings live in one process-wide record behind a mutex.
 */
#include "platform/video/VideoPlayer.h"

#include <algorithm>
#include <map>

#include "platform/async/Awaitables.h"
#include "platform/engine/Time.h"

namespace plat {

namespace {

// Frames of the stand-in picture per second of media time.
constexpr std::int64_t kFramesPerSecond = 30;

struct LibraryState {
  std::mutex mutex;
  bool initialized = false;
  std::string dataPath;
  std::map<std::string, VideoMediaInfo> media;
  bool stopNeverConfirms = false;
  std::intptr_t nextTexture = 0x1000;
};

LibraryState& Library() {
  static LibraryState state;
  return state;
}

}  // namespace

void VideoLibrary::InitializeCore(std::string dataPath) {
  auto& lib = Library();
  std::lock_guard lock(lib.mutex);
  if (lib.initialized) return;
  lib.initialized = true;
  lib.dataPath = std::move(dataPath);
}

bool VideoLibrary::IsInitialized() {
  std::lock_guard lock(Library().mutex);
  return Library().initialized;
}

std::string VideoLibrary::DataPath() {
  std::lock_guard lock(Library().mutex);
  return Library().dataPath;
}

void VideoLibrary::RegisterMedia(const std::string& uri, VideoMediaInfo info) {
  std::lock_guard lock(Library().mutex);
  Library().media[uri] = info;
}

std::optional<VideoMediaInfo> VideoLibrary::FindMedia(const std::string& uri) {
  std::lock_guard lock(Library().mutex);
  const auto it = Library().media.find(uri);
  if (it == Library().media.end()) return std::nullopt;
  return it->second;
}

void VideoLibrary::SetStopNeverConfirms(bool never) {
  std::lock_guard lock(Library().mutex);
  Library().stopNeverConfirms = never;
}

bool VideoLibrary::StopNeverConfirms() {
  std::lock_guard lock(Library().mutex);
  return Library().stopNeverConfirms;
}

// Initialization, the data path and the texture counter are kept, so a library already set up
// ignores a later InitializeCore and texture numbers go on from where they were.
void VideoLibrary::Reset() {
  std::lock_guard lock(Library().mutex);
  Library().media.clear();
  Library().stopNeverConfirms = false;
}

VideoMediaPlayer::VideoMediaPlayer() = default;
VideoMediaPlayer::~VideoMediaPlayer() = default;

void VideoMediaPlayer::Advance() {
  const double now = plat::Time::time();
  const std::int64_t frame = plat::Time::frameCount();
  if (state_ == VideoState::Playing && info_) {
    time_ += static_cast<std::int64_t>((now - lastClock_) * 1000.0);
    if (time_ >= info_->lengthMilliseconds) {
      // The end shows its last picture first: the media ends once that picture was
      // taken, or with the next frame, as a library that reports the end from its own
      // thread after rendering does. An end that fell before this frame ends it now.
      const std::int64_t overshoot = time_ - info_->lengthMilliseconds;
      time_ = info_->lengthMilliseconds;
      if (endFrame_ < 0) {
        // With a length of 1000 ms and 20 ms frames, a time of 1010 overshoots by 10: the end fell
        // in this frame, and the state stays Playing for the last picture. A time of 1030
        // overshoots by 30, so the end is dated one frame back and the check below ends the media
        // at once.
        const bool earlier = static_cast<double>(overshoot) >= static_cast<double>(plat::Time::deltaTime()) * 1000.0;
        endFrame_ = earlier ? frame - 1 : frame;
      }
      if (frame > endFrame_) state_ = VideoState::Ended;
    }
  }
  // Updated in every state, so time spent paused or stopped is not added when playing goes on.
  lastClock_ = now;
}

VideoState VideoMediaPlayer::state() {
  Advance();
  return state_;
}

void VideoMediaPlayer::SetVolume(int volume) { volume_ = std::clamp(volume, 0, 100); }

void VideoMediaPlayer::SetMedia(std::shared_ptr<VideoMedia> media) {
  // Must come before the media changes: Stop still advances the clock against the old media's
  // length, and it drops the texture.
  Stop();
  media_ = std::move(media);
  info_.reset();
  state_ = VideoState::NothingSpecial;
}

Task<bool> VideoMediaPlayer::PlayAsync() {
  Advance();
  if (!media_) co_return false;
  state_ = VideoState::Opening;
  info_ = VideoLibrary::FindMedia(media_->uri());
  auto frame = NextFrame();
  co_await frame;
  if (!info_ || info_->width == 0 || info_->height == 0) {
    state_ = VideoState::Error;
    co_return false;
  }
  if (info_->neverStarts) {
    // This copy keeps the opened media alive during the wait, so a new media cannot take its
    // address and pass for the same one.
    const std::shared_ptr<VideoMedia> opened = media_;
    auto hang = WaitUntil([this, opened] { return state_ != VideoState::Opening || media_ != opened; });
    co_await hang;
    co_return false;
  }
  time_ = 0;
  lastFrame_ = -1;
  endFrame_ = -1;
  // Restarting the clock here keeps the frame spent opening out of the media time.
  lastClock_ = plat::Time::time();
  {
    std::lock_guard lock(Library().mutex);
    texture_ = Library().nextTexture++;
  }
  state_ = VideoState::Playing;
  co_return true;
}

Task<bool> VideoMediaPlayer::StopAsync() {
  auto frame = NextFrame();
  co_await frame;
  if (VideoLibrary::StopNeverConfirms()) {
    // This wait never ends, so the Stop below is not reached and this call leaves the player as it
    // was.
    auto never = WaitUntil([] { return false; });
    co_await never;
  }
  Stop();
  co_return true;
}

void VideoMediaPlayer::Stop() {
  Advance();
  if (state_ == VideoState::NothingSpecial) return;
  // Leaving Opening is also what releases a PlayAsync waiting on a media that never starts.
  state_ = VideoState::Stopped;
  texture_ = 0;
}

void VideoMediaPlayer::Pause() {
  Advance();
  if (state_ == VideoState::Playing) state_ = VideoState::Paused;
}

void VideoMediaPlayer::Play() {
  Advance();
  if (state_ == VideoState::Paused) state_ = VideoState::Playing;
}

bool VideoMediaPlayer::Size(std::uint32_t track, std::uint32_t& width, std::uint32_t& height) {
  const VideoState s = state();
  if (track != 0 || !info_ || (s != VideoState::Playing && s != VideoState::Paused)) return false;
  width = info_->width;
  height = info_->height;
  return true;
}

std::intptr_t VideoMediaPlayer::GetTexture(std::uint32_t width, std::uint32_t height, bool& updated) {
  updated = false;
  const VideoState s = state();
  if (!info_ || texture_ == 0 || width != info_->width || height != info_->height) return 0;
  if (s != VideoState::Playing && s != VideoState::Paused && s != VideoState::Ended) return 0;
  // Integer division picks the picture: 33 ms gives 990 / 1000 = 0, and 34 ms gives 1020 / 1000 =
  // 1.
  const std::int64_t frame = time_ * kFramesPerSecond / 1000;
  // The last picture is reported as new even if its number was already seen, so a caller that
  // waits for updates gets it.
  updated = frame != lastFrame_ || (s == VideoState::Playing && endFrame_ >= 0);
  lastFrame_ = frame;
  if (s == VideoState::Playing && endFrame_ >= 0) state_ = VideoState::Ended;  // the last picture was taken
  return texture_;
}

std::int64_t VideoMediaPlayer::Time() {
  Advance();
  return time_;
}

void VideoMediaPlayer::SetTime(std::int64_t milliseconds) {
  Advance();
  const std::int64_t length = info_ ? info_->lengthMilliseconds : 0;
  time_ = std::clamp<std::int64_t>(milliseconds, 0, length);
  // Moving back from the end clears the end mark, so a media still playing can reach its end
  // again. With no opened media the length is 0 and the time becomes 0.
  if (time_ < length) endFrame_ = -1;
}

}  // namespace plat
