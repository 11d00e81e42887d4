/*
 * Plays playlist videos by splitting the work between coroutines and the frame callback. PlayWork
 * clears the old picture, chooses a local file or the stream, starts the library and then waits,
 * while Update polls that library and fills in the size and native texture PlayWork waits for.
 * Once PlayWork has made the textures, the same Update turns to copying frames. The stop flag
 * links the two sides: a finished StopAsync raises it and idles Update, and the next PlayWork
 * lowers it. Setup has to come first, because it creates the media player and the cache. Tasks
 * nobody awaits hold the player weakly or own what they use.
 */
#include "framework/presentation/video/VlcPlayer.h"

#include <exception>
#include <optional>
#include <utility>

#include "framework/core/event/EventParameter.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/presentation/hook/PresentationDeviceHook.h"
#include "platform/async/Awaitables.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/native/NativeBridge.h"
#include "platform/ui/graphic/RawImage.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoTexture.h"

namespace kiv {

namespace {

// The handler the bridge made, a value of its own (the callback object's name), kept until
// the next set-up or Reset. It holds no service.
std::optional<AndroidVlcAudioHandler> g_vlcAudioHandler;

// The library's stop as a plain task, so that it can race the time-out.
plat::Task<> AwaitStop(std::shared_ptr<plat::VideoMediaPlayer> player) {
  (void)co_await player->StopAsync();
}

// Wraps the delay as a plain task, so that StopWork can race it against AwaitStop.
plat::Task<> AwaitDelay(double seconds, plat::CancellationToken token) { co_await plat::Delay(seconds, token); }

constexpr std::string_view kFilePrefix = "file://";

}  // namespace

// --- the audio bridge ----------------------------------------------------------------------

void AndroidVlcAudioHandler::CheckSilentMode() {
  plat::native::NativeBridge::CallStatic(std::string(plat::VideoAudioPlugin::ClassName),
                                         std::string(plat::VideoAudioPlugin::IsSilentModeMethod),
                                         {std::string(Activity), callbackObjectName});
}

void VlcAudioBridge::SetupVlcAudio(const std::string& callbackObjectName) {
  // Replaces an earlier handler, so with several players the silent-mode answers go to the object
  // named in the latest call.
  g_vlcAudioHandler.emplace();
  g_vlcAudioHandler->SetupVlcAudio(callbackObjectName);
}

void VlcAudioBridge::CheckSilentMode() {
  // Does nothing before SetupVlcAudio or after Reset.
  if (g_vlcAudioHandler) g_vlcAudioHandler->CheckSilentMode();
}

void VlcAudioBridge::SetCategoryAmbient() {
  if (g_vlcAudioHandler) g_vlcAudioHandler->SetCategoryAmbient();
}

void VlcAudioBridge::Reset() { g_vlcAudioHandler.reset(); }

// --- the player ----------------------------------------------------------------------------

VlcPlayer::VlcPlayer() = default;
VlcPlayer::~VlcPlayer() = default;

plat::WeakRef<VlcPlayer> VlcPlayer::Weak() {
  // The cast shares ownership with SharedSelf, so the reference expires together with the object
  // itself.
  return plat::WeakRef<VlcPlayer>(std::weak_ptr<VlcPlayer>(std::dynamic_pointer_cast<VlcPlayer>(SharedSelf())));
}

void VlcPlayer::Setup() {
  plat::VideoLibrary::InitializeCore(plat::Application::dataPath());
  cacheManager_ = std::make_shared<VlcCacheManager>();
  // A running background download shares the cache manager and can outlive the player. The weak
  // owner is therefore tested first, before OnDownloadComplete is read through `this`.
  cacheManager_->OnDownloadComplete = [owner = std::weak_ptr<plat::Object>(WeakSelf()), this](const std::string& url,
                                                                                                bool ok) {
    if (owner.expired() || !OnDownloadComplete) return;
    OnDownloadComplete(url, ok);
  };
  loopCount = 0;
  mediaPlayer_ = std::make_shared<plat::VideoMediaPlayer>();
  // The events below report only changes, so the mode already in force has to be queried once
  // here.
  if (PresentationDeviceHook::QueryMannerMode()) mediaPlayer_->SetMute(true);
  // Drops the subscription of an earlier Setup, so that a second call does not leave two handlers
  // running.
  KivEvent::UnSubscribe(frameworkEventHandle_);
  frameworkEventHandle_ = KivEvent::Subscribe(
      this,
      KivEvent::Handler([this](const EventParameter& ep) {
        if (!mediaPlayer_) return;
        if (ep.Id == KivFrameworkEvent::OnEnterMannerMode) {
          mediaPlayer_->SetMute(true);
        } else if (ep.Id == KivFrameworkEvent::OnLeaveMannerMode) {
          mediaPlayer_->SetMute(false);
        }
      }),
      KivFrameworkEvent::EventAtt);
  // The handler keeps a copy of the name, so renaming the scene object later does not reach it.
  VlcAudioBridge::SetupVlcAudio(gameObject().name());
}

plat::Task<> VlcPlayer::PlayFromUrlAsync(std::string url, int volume, plat::CancellationToken token) {
  // This method is no coroutine, so a cancelled token throws straight to the caller, before the
  // playlist is replaced.
  token.ThrowIfCancellationRequested();
  urls = {std::move(url)};
  return PlayAsync(0, volume, std::move(token));
}

plat::Task<> VlcPlayer::PlayAsync(int index, int volume, plat::CancellationToken token) {
  // Passing a weak reference keeps a pending play from holding a destroyed player alive.
  return PlayWork(Weak(), index, volume, std::move(token));
}

plat::Task<> VlcPlayer::NextMove() {
  const int count = static_cast<int>(urls.size());
  // Wraps at the end: with 3 entries, index 1 gives 2, and index 2 gives 0 because 2 + 1 >= 3. An
  // empty playlist also gives 0, which PlayWork then rejects as out of range.
  indexUrl_ = indexUrl_ + 1 >= count ? 0 : indexUrl_ + 1;
  return PlayAsync(indexUrl_, 100, {});
}

plat::Task<> VlcPlayer::PlayWork(plat::WeakRef<VlcPlayer> self, int index, int volume, plat::CancellationToken token) {
  self->SetVolume(volume);
  // Update returns at once while this flag is up. Left set by an earlier StopAsync, it would keep
  // the size and texture from being found, and the wait below would run into its time-out.
  self->isStopAsync_->store(false, std::memory_order_release);
  self->indexUrl_ = index;
  // The picture of the previous video goes with its textures: its size and native
  // texture are found again for this one.
  self->DestroyTextures();
  // The wait for the first picture ends when these three are non-zero. Values left from the
  // previous video would end it immediately, with the wrong size and an old native texture.
  self->width_ = 0;
  self->height_ = 0;
  self->initTexture_ = 0;

  // A local share keeps the media player alive across the awaits, even when OnDestroy resets the
  // member meanwhile.
  const std::shared_ptr<plat::VideoMediaPlayer> player = self->mediaPlayer_;
  if (!player) throw std::logic_error("VlcPlayer: Setup has not been called");
  if (player->IsPlaying()) {
    (void)co_await player->StopAsync();
    co_await plat::Delay(0.2, token);
  }
  player->SetMedia(nullptr);

  // Tested only after the previous video has been stopped and its textures destroyed, so a bad
  // index still ends what was playing.
  if (index < 0 || static_cast<std::size_t>(index) >= self->urls.size()) {
    throw std::out_of_range("VlcPlayer: no playlist entry " + std::to_string(index));
  }
  // A copy, so that swapping in the local path leaves the playlist with the remote address, which
  // is also the cache's key.
  std::string url = self->urls[static_cast<std::size_t>(index)];
  if (self->enableCache_ && self->cacheManager_ && VlcCacheManager::IsDownloadableUrl(url)) {
    if (auto local = self->cacheManager_->GetLocalPath(url)) {
      url = std::string(kFilePrefix) + *local;
    } else if (!url.starts_with(kFilePrefix)) {
      // This play still streams from the remote address; the downloaded file serves a later one.
      self->StartBackgroundDownload(url);
    }
  }

  player->SetMedia(std::make_shared<plat::VideoMedia>(url));
  if (!co_await player->PlayAsync()) throw VideoPlayException("the video library cannot play " + url);

  // The frame work finds the size and the first native texture.
  double waited = 0;
  // Update needs at least two frames for this: one to learn the size and a later one to fetch the
  // texture.
  while (self->initTexture_ == 0 || self->width_ == 0 || self->height_ == 0) {
    // The test is strict and comes before the wait. With frames of 0.5 s, a total of 5.0 still
    // waits once more, and 5.5 fails.
    if (waited > TimeOutSec) throw VideoPlayException("no picture within 5 s of playing " + url);
    co_await plat::NextFrame(token);
    waited += plat::Time::deltaTime();
  }

  // Nothing is awaited from here on, so holding the player strongly cannot prolong its life beyond
  // this last step.
  auto me = self.Lock();
  // Setting vlcTexture_ is what switches Update from looking for the first texture to copying
  // frames.
  me->vlcTexture_ = plat::MakeObject<plat::ExternalTexture>(static_cast<int>(me->width_), static_cast<int>(me->height_),
                                                            me->initTexture_, false, true);
  me->renderTexture_ = plat::MakeObject<plat::RenderTexture>(me->vlcTexture_->width(), me->vlcTexture_->height(), 0,
                                                             plat::RenderTextureFormat::ARGB32);
  if (auto screen = me->canvasScreen.lock()) {
    screen->set_texture(me->renderTexture_);
    screen->set_enabled(true);
  }
}

void VlcPlayer::StartBackgroundDownload(const std::string& url) {
  // The source is cancelled before it is replaced, which keeps the player to one background
  // download. The cancelled one makes no OnDownloadComplete call.
  if (downloadCts_) {
    downloadCts_->Cancel();
    downloadCts_->Dispose();
  }
  downloadCts_.emplace();
  // forget: owns everything it uses (the cache and values); cancelled by the next download
  BackgroundDownload(cacheManager_, url, downloadCts_->Token()).Forget();
}

plat::Task<> VlcPlayer::BackgroundDownload(std::shared_ptr<VlcCacheManager> cache, std::string url,
                                           plat::CancellationToken token) {
  // Nobody awaits this task, so exceptions end here.
  try {
    co_await cache->DownloadAsync(std::move(url), std::move(token));
  } catch (const std::exception&) {
    // Failures reach the owner through OnDownloadComplete only.
  }
}

plat::Task<> VlcPlayer::StopAsync(plat::CancellationToken token) {
  // The shared flag is held locally, so both this wait and StopWork can use it after the player is
  // gone.
  const auto stopped = isStopAsync_;
  // Lowered first, so that the wait below does not take an earlier stop's result for its own.
  stopped->store(false, std::memory_order_release);
  if (mediaPlayer_) {
    // forget: owns everything it uses (the player, the flag, the token)
    StopWork(mediaPlayer_, stopped, token).Forget();
  } else {
    stopped->store(true, std::memory_order_release);  // nothing to stop
  }
  double added = 0;
  // Has its own time limit, counted in frame time, and so returns even if StopWork never raises
  // the flag.
  while (!stopped->load(std::memory_order_acquire) && added <= TimeOutSec) {
    co_await plat::NextFrame(token);
    added += plat::Time::deltaTime();
  }
}

plat::Task<> VlcPlayer::StopWork(std::shared_ptr<plat::VideoMediaPlayer> player,
                                 std::shared_ptr<std::atomic<bool>> stopped, plat::CancellationToken token) {
  try {
    (void)co_await plat::WhenAny(AwaitStop(player), AwaitDelay(TimeOutSec, token));
  } catch (const std::exception&) {
    // A failed or cancelled stop still ends the wait below.
  }
  // After a cancellation the flag stays down, so Update keeps running. The waiting caller watches
  // the same token.
  if (!token.IsCancellationRequested()) stopped->store(true, std::memory_order_release);
}

void VlcPlayer::Stop() {
  // Unlike StopAsync, this waits for nothing and leaves the stop flag alone.
  if (mediaPlayer_) mediaPlayer_->Stop();
  DestroyTextures();
  if (auto screen = canvasScreen.lock()) {
    screen->set_texture(nullptr);
    screen->set_enabled(false);
  }
}

void VlcPlayer::Pause() {
  if (mediaPlayer_) mediaPlayer_->Pause();
}

void VlcPlayer::Resume() {
  if (mediaPlayer_) mediaPlayer_->Play();
}

void VlcPlayer::Seek(std::int64_t timeDeltaMilliseconds) {
  // Relative to the current time: at 12000 ms a delta of -5000 asks for 7000. The sum is not
  // clamped here.
  if (mediaPlayer_) mediaPlayer_->SetTime(mediaPlayer_->Time() + timeDeltaMilliseconds);
}

void VlcPlayer::SetTime(std::int64_t milliseconds) {
  if (mediaPlayer_) mediaPlayer_->SetTime(milliseconds);
}

void VlcPlayer::SetVolume(int volume) {
  // Stored even without a media player, because Update sends this value to the library every
  // frame.
  volume_ = volume;
  if (!mediaPlayer_) return;
  mediaPlayer_->SetMute(volume == 0);
  mediaPlayer_->SetVolume(volume);
}

void VlcPlayer::SetMute(bool mute) {
  if (mediaPlayer_) mediaPlayer_->SetMute(mute);
}

plat::Task<> VlcPlayer::WaitEnableDestoryState(plat::CancellationToken token) {
  const std::shared_ptr<plat::VideoMediaPlayer> player = mediaPlayer_;
  if (!player) co_return;
  // There is no time limit: in any state other than these two, the wait goes on until the state
  // changes or the token is cancelled.
  while (true) {
    const plat::VideoState state = player->state();
    if (state == plat::VideoState::Playing || state == plat::VideoState::Stopped) co_return;
    co_await plat::NextFrame(token);
  }
}

bool VlcPlayer::IsFinished() const { return !mediaPlayer_ || !mediaPlayer_->IsPlaying(); }
// Without a media player this and IsFinished are both true, so one is not simply the negation of
// the other then.
bool VlcPlayer::IsPlaying() const { return !mediaPlayer_ || mediaPlayer_->IsPlaying(); }
// The texture exists only from the first picture until the next play, Stop or destruction, so this
// is false while a video is still starting.
bool VlcPlayer::IsCallPlay() const { return !mediaPlayer_ || vlcTexture_ != nullptr; }

bool VlcPlayer::CanPlayVideo() const {
  if (!mediaPlayer_) return false;
  const plat::VideoState state = mediaPlayer_->state();
  return state == plat::VideoState::Playing || state == plat::VideoState::Opening;
}

bool VlcPlayer::IsCached(std::string_view url) const { return cacheManager_ && cacheManager_->IsDownloadComplete(url); }
float VlcPlayer::GetDownloadProgress(std::string_view url) const {
  return cacheManager_ ? cacheManager_->GetDownloadProgress(url) : 0.0f;
}
void VlcPlayer::DeleteCache(std::string_view url) {
  if (cacheManager_) cacheManager_->DeleteCache(url);
}
void VlcPlayer::ClearAllCache() {
  if (cacheManager_) cacheManager_->ClearAllCache();
}
std::int64_t VlcPlayer::GetTotalCacheSize() const { return cacheManager_ ? cacheManager_->GetTotalCacheSize() : 0; }
std::vector<CachedVideoInfo> VlcPlayer::GetCachedVideos() const {
  return cacheManager_ ? cacheManager_->GetCachedVideos() : std::vector<CachedVideoInfo>{};
}
int VlcPlayer::GetCachedVideoCount() const { return cacheManager_ ? cacheManager_->GetCachedVideoCount() : 0; }
void VlcPlayer::DeleteCacheByFilePath(std::string_view path) {
  if (cacheManager_) cacheManager_->DeleteCacheByFilePath(path);
}
int VlcPlayer::DeleteOldCachesUntilSize(float targetSizeMB) {
  return cacheManager_ ? cacheManager_->DeleteOldCachesUntilSize(targetSizeMB) : 0;
}
int VlcPlayer::DeleteOldCachesUntilCount(int maxCount) {
  return cacheManager_ ? cacheManager_->DeleteOldCachesUntilCount(maxCount) : 0;
}

plat::Task<> VlcPlayer::PredownloadAsync(std::string url, plat::CancellationToken token) {
  // Runs on the caller's token rather than downloadCts_, so starting another video does not cancel
  // it. The local share keeps the cache alive until it ends.
  const std::shared_ptr<VlcCacheManager> cache = cacheManager_;
  if (!cache) co_return;
  co_await cache->DownloadAsync(std::move(url), std::move(token));
}

void VlcPlayer::OnChangeSilentMode(const std::string& text) {
  // The comparison is exact, so "True" would unmute.
  if (mediaPlayer_) mediaPlayer_->SetMute(text == "true");
}

void VlcPlayer::OnIsCategoryAmbient(const std::string& text) {
  if (text == "false") VlcAudioBridge::SetCategoryAmbient();
}

void VlcPlayer::OnNativeMessage(std::string_view method, const std::string& text) {
  // The plug-in's answers arrive here by method name; other names are ignored.
  if (method == "OnChangeSilentMode") {
    OnChangeSilentMode(text);
  } else if (method == "OnIsCategoryAmbient") {
    OnIsCategoryAmbient(text);
  }
}

void VlcPlayer::Update() {
  if (isStopAsync_->load(std::memory_order_acquire) || !mediaPlayer_) return;
  plat::VideoMediaPlayer& player = *mediaPlayer_;
  // Calls the library directly instead of this class's SetVolume, which would also change the mute
  // state on every frame.
  player.SetVolume(volume_);
  // Only sends the question; the answer comes back through OnNativeMessage.
  VlcAudioBridge::CheckSilentMode();
  if (player.state() != plat::VideoState::Playing) return;
  if (width_ == 0 || height_ == 0) {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // When the size is not known yet, both fields stay 0 and the next frame asks again.
    if (player.Size(0, width, height)) {
      width_ = width;
      height_ = height;
    }
    return;
  }
  bool updated = false;
  if (!vlcTexture_) {
    // Only hands the native texture over: PlayWork builds vlcTexture_ from it when it resumes.
    // Until then each frame comes back here.
    initTexture_ = player.GetTexture(width_, height_, updated);
    return;
  }
  const std::intptr_t texture = player.GetTexture(width_, height_, updated);
  // Without a new frame the render texture keeps the last picture, and the copy is saved.
  if (!updated || texture == 0) return;
  vlcTexture_->UpdateExternalTexture(texture);
  player.SetVolume(volume_);
  if (renderTexture_) plat::Graphics::Blit(*vlcTexture_, *renderTexture_, -1.0f, -1.0f, 0.0f, 0.0f);
  if (!player.IsPlaying()) AdvancePlaylist();
}

void VlcPlayer::AdvancePlaylist() {
  // The size is cast before subtracting, so an empty playlist gives -1 rather than wrapping to a
  // huge unsigned number. With 2 entries and loopCount 1, the order is 0, 1, then loopCount drops
  // to 0 and 0, 1 play again, and then FinishedMove is called.
  if (indexUrl_ < static_cast<int>(urls.size()) - 1) {
    NextMove().Forget();  // forget: holds the player weakly (PlayWork)
  } else if (loopCount > 0) {
    --loopCount;
    PlayAsync(0, volume_).Forget();  // forget: holds the player weakly (PlayWork)
  } else if (loopCount == -1) {
    PlayAsync(0, volume_).Forget();  // forget: holds the player weakly (PlayWork)
  } else {
    if (FinishedMove) FinishedMove();
    StopAsync().Forget();  // forget: the stop holds the media player and its flag by value
  }
}

void VlcPlayer::DestroyTextures() {
  // Destroys the engine objects explicitly, since other holders may still share the pointers.
  // Calling this again with both empty does nothing.
  if (vlcTexture_) plat::Object::DestroyImmediate(vlcTexture_.get());
  if (renderTexture_) plat::Object::DestroyImmediate(renderTexture_.get());
  vlcTexture_.reset();
  renderTexture_.reset();
}

void VlcPlayer::OnDestroy() {
  KivEvent::UnSubscribe(frameworkEventHandle_);
  // A download in progress may keep the manager alive after this, so its callback is cleared
  // first.
  if (cacheManager_) cacheManager_->OnDownloadComplete = nullptr;
  if (downloadCts_) {
    downloadCts_->Cancel();
    downloadCts_->Dispose();
    downloadCts_.reset();
  }
  DestroyTextures();
  // Drops only this share; a StopWork still running keeps the media player until its stop has
  // ended.
  mediaPlayer_.reset();
}

}  // namespace kiv
