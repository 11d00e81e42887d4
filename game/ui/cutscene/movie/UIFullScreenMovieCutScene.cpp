/*
 * Plays one local video file over the screen and fades the view out. The calls must come in order:
 * InitializeAsync leaves the parameter, the file path and a set-up player in the members,
 * PlayAsync lets PlayCoreAsync use them, and EndPlayAsync stops and hides everything. A missing
 * file or player is logged and ends the play normally, while a cancellation leaves as an
 * exception.
 */
#include "game/ui/cutscene/movie/UIFullScreenMovieCutScene.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "framework/core/log/KivLog.h"
#include "framework/presentation/video/VlcPlayer.h"
#include "game/app/util/ProjectUtil.h"
#include "game/ui/cutscene/GameCutSceneRegistration.h"
#include "game/ui/cutscene/movie/FullScreenMovieFile.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/graphic/RawImage.h"

namespace nerolu {

// Members not listed keep their in-class defaults, so a clone starts with isVideoPlayerSetup_
// false and sets up its own player. A new link must be added here, or it stays empty in clones.
UIFullScreenMovieCutScene::UIFullScreenMovieCutScene(const UIFullScreenMovieCutScene& other)
    : UIGameCutScene(other),
      backgroundImage(kiv::ComponentLink<plat::Image>::CopyFor(other.backgroundImage, other)),
      videoSurface(kiv::ComponentLink<plat::RawImage>::CopyFor(other.videoSurface, other)),
      videoFrame(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.videoFrame, other)),
      canvasGroup(kiv::ComponentLink<plat::CanvasGroup>::CopyFor(other.canvasGroup, other)),
      vlcPlayer(kiv::ComponentLink<kiv::VlcPlayer>::CopyFor(other.vlcPlayer, other)) {}

void UIFullScreenMovieCutScene::RegisterComponent() {
  RegisterGameCutSceneComponent<UIFullScreenMovieCutScene>(
      "UIFullScreenMovieCutScene", {}, [](UIFullScreenMovieCutScene& c, const nlohmann::json& j) {
        // A new link needs its key here as well as its entry in the copy constructor.
        GameCutSceneLink(j, "backgroundImage", c.backgroundImage);
        GameCutSceneLink(j, "videoSurface", c.videoSurface);
        GameCutSceneLink(j, "videoFrame", c.videoFrame);
        GameCutSceneLink(j, "canvasGroup", c.canvasGroup);
        GameCutSceneLink(j, "vlcPlayer", c.vlcPlayer);
      });
}

plat::Task<> UIFullScreenMovieCutScene::InitializeAsync(UIFullScreenMovieCutSceneParameter parameter,
                                                        plat::CancellationToken cancelToken) {
  NoteCall("InitializeAsync", cancelToken);
  cancelToken.ThrowIfCancellationRequested();
  parameter_ = std::make_shared<UIFullScreenMovieCutSceneParameter>(std::move(parameter));
  // The fade-out of an earlier play leaves the alpha at 0; without this reset a second play would
  // be invisible.
  if (const auto group = canvasGroup.Get(*this)) group->set_alpha(1.0f);
  videoFrameAspectRatio_ = parameter_->AspectRatio;
  if (const auto frame = videoFrame.Get(*this); frame && videoFrameAspectRatio_ > 0.0f) {
    // The height is kept and the width follows: a height of 1000 with a ratio of 1.5 gives 1500. A
    // ratio of zero or less leaves the template's width.
    frame->sizeDelta.x = frame->sizeDelta.y * videoFrameAspectRatio_;
  }
  // The flag outlives a single play, so initialising the same view again reuses the player without
  // a second Setup.
  if (!isVideoPlayerSetup_) {
    if (!vlcPlayer.Get(*this)) {
      // The video player is a service of the scene and is not copied with templates: the
      // first preparation gives the view one of its own.
      auto playerObject = plat::GameObject::Create("VlcPlayer", &gameObject());
      vlcPlayer.Set(playerObject->AddComponent<kiv::VlcPlayer>());
    }
    if (const auto player = vlcPlayer.Get(*this)) {
      player->Setup();
      player->SetCacheEnabled(false);
      isVideoPlayerSetup_ = true;
    }
  }
  localVideoFilePath_ = co_await PrepareVideoFileAsync(parameter_->VideoAddress, cancelToken);
}

plat::Task<std::string> UIFullScreenMovieCutScene::PrepareVideoFileAsync(std::string videoAddress,
                                                                         plat::CancellationToken cancelToken) {
  return FullScreenMovieFile::PrepareAsync(std::move(videoAddress), std::move(cancelToken));
}

plat::Task<> UIFullScreenMovieCutScene::PlayAsync(plat::CancellationToken cancelToken) {
  plat::Task<> start = UIGameCutScene::PlayAsync(cancelToken);  // notes the call, clears the end, shows
  co_await start;
  // EndPlayAsync switches the object off, so a replay has to switch it on again.
  gameObject().SetActive(true);
  plat::Task<> play = PlayCoreAsync(cancelToken);
  co_await play;
  // Also reached when PlayCoreAsync returns early, so a movie that could not play still ends; an
  // exception skips it.
  OnPlayEnd();
}

plat::Task<> UIFullScreenMovieCutScene::PlayCoreAsync(plat::CancellationToken cancelToken) {
  std::error_code error;
  // PrepareAsync returns a path even when the load failed, so the file's existence has to be
  // tested here.
  if (localVideoFilePath_.empty() || !std::filesystem::is_regular_file(localVideoFilePath_, error)) {
    kiv::KivLog::WarningLog("the full-screen movie has no local file and ends at once");
    co_return;
  }
  const std::shared_ptr<kiv::VlcPlayer> player = vlcPlayer.Get(*this);
  if (!player || !isVideoPlayerSetup_) {
    kiv::KivLog::WarningLog("the full-screen movie has no video player and ends at once");
    co_return;
  }
  // The cast drops the fraction: 0.5 becomes 50.
  const int volume = static_cast<int>(ProjectUtil::BgmSoundVolume() * 100.0f);
  plat::Task<> started = player->PlayFromUrlAsync("file://" + localVideoFilePath_, volume, cancelToken);
  float waited = 0.0f;
  // Polled frame by frame because a plain co_await on the start could not time out. The time is
  // the sum of frame times, so at 60 frames a second the limit is about 600 frames.
  while (!started.IsCompleted() && waited < PlayStartTimeoutSeconds) {
    co_await plat::NextFrame(cancelToken);
    waited += plat::Time::deltaTime();
  }
  if (!started.IsCompleted() || started.IsFaulted()) {
    kiv::KivLog::WarningLog("the full-screen movie did not start and ends at once");
    player->Stop();
    // The stopped start fails soon after; its failure is taken here, not left unobserved.
    for (int frame = 0; frame < 10 && !started.IsCompleted(); ++frame) co_await plat::NextFrame(cancelToken);
    if (started.IsCompleted()) (void)started.Exception();
    co_return;
  }
  co_await started;  // cancellation passes on

  if (parameter_ && parameter_->OnPlayStartAction) parameter_->OnPlayStartAction();
  // The local shared_ptr keeps the player alive during the wait, and the lambda's reference stays
  // valid because the coroutine frame holds it.
  co_await plat::WaitUntil([&player] { return player->IsFinished(); }, cancelToken);
  if (parameter_ && parameter_->OnPlayFinishAction) parameter_->OnPlayFinishAction();

  // A duration of zero or less skips the loop, so the division below never sees zero and the view
  // stays opaque until it is hidden.
  const float duration = parameter_ ? parameter_->FadeOutDurationSeconds : 0.0f;
  float elapsed = 0.0f;
  while (elapsed < duration) {
    co_await plat::NextFrame(cancelToken);
    elapsed += plat::Time::deltaTime();
    // With a duration of 0.5, an elapsed 0.2 gives alpha 0.6; a last frame that overshoots to 0.52
    // gives -0.04, clamped to 0.
    if (const auto group = canvasGroup.Get(*this)) group->set_alpha(std::clamp(1.0f - elapsed / duration, 0.0f, 1.0f));
  }
}

plat::Task<> UIFullScreenMovieCutScene::EndPlayAsync(plat::CancellationToken cancelToken) {
  NoteCall("EndPlayAsync", cancelToken);
  // Names kiv::UICutSceneBase directly, so any override in UIGameCutScene is passed over; that is
  // why NoteCall is made here.
  plat::Task<> end = kiv::UICutSceneBase::EndPlayAsync(cancelToken);  // guard off, play ended
  co_await end;
  // Switched off before the awaited stop, so the last picture does not linger while the player
  // stops.
  if (const auto surface = videoSurface.Get(*this)) surface->set_enabled(false);
  // After a video that ran to its end there is normally nothing to stop; this serves a play that
  // was cut short.
  if (const auto player = vlcPlayer.Get(*this); player && isVideoPlayerSetup_ && player->IsPlaying()) {
    plat::Task<> stop = player->StopAsync(cancelToken);
    co_await stop;
  }
  // Comes last because a player made by InitializeAsync sits on a child object, which would be
  // deactivated along with the view while still stopping.
  gameObject().SetActive(false);
}

}  // namespace nerolu
