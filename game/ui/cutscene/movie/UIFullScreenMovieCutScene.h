#pragma once
// UIFullScreenMovieCutScene, key "FullScreenMovie": one video over the whole screen, with no
// buttons and no skip, fading itself out when the video ends. The video is a downloadable
// asset of raw bytes; InitializeAsync keeps its local copy in the persistent data folder
// (FullScreenMovieFile: written once, replaced only when its content differs) and the
// framework's video player plays that file at the music volume.
//
// The play never hangs: with no local file, without a video player, when the player fails
// to start or reports no start within PlayStartTimeoutSeconds of frame time, the play ends
// at once (without the start and finish callbacks). Otherwise: the start callback, the
// video to its end, the finish callback, the fade-out, the end of the play.
//
// Template fields (paths from the cut scene's object): "backgroundImage" (Image),
// "videoSurface" (RawImage), "videoFrame" (RectTransform whose width follows the aspect
// ratio), "canvasGroup" (CanvasGroup over the view), "vlcPlayer" (VlcPlayer; without one,
// the first preparation makes one on a child object, as templates do not copy it).

#include <memory>
#include <string>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/cutscene/UICutSceneBase.h"
#include "game/ui/cutscene/UIGameCutScene.h"
#include "game/ui/cutscene/movie/UIFullScreenMovieCutSceneParameter.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {
class VlcPlayer;
}
namespace plat {
class CanvasGroup;
class Image;
class RawImage;
class RectTransform;
}  // namespace plat

namespace nerolu {

class UIFullScreenMovieCutScene : public UIGameCutScene<UIFullScreenMovieCutScene, void, kiv::UIActiveCutScene> {
 public:
  /// Frame time within which the video player must report the start of the video.
  static constexpr float PlayStartTimeoutSeconds = 10.0f;

  UIFullScreenMovieCutScene() = default;
  /// A copy for a clone: the parts are found again in the copy; nothing is set up.
  UIFullScreenMovieCutScene(const UIFullScreenMovieCutScene& other);
  /// Names the view for templates under its class name.
  static void RegisterComponent();

  kiv::ComponentLink<plat::Image> backgroundImage;
  kiv::ComponentLink<plat::RawImage> videoSurface;
  kiv::ComponentLink<plat::RectTransform> videoFrame;
  kiv::ComponentLink<plat::CanvasGroup> canvasGroup;
  kiv::ComponentLink<kiv::VlcPlayer> vlcPlayer;

  /// Keeps the parameter, makes the view opaque, fits the frame, sets the video player up
  /// the first time, and prepares the local copy of the video.
  plat::Task<> InitializeAsync(UIFullScreenMovieCutSceneParameter parameter, plat::CancellationToken cancelToken);
  using UIGameCutScene::InitializeAsync;
  /// The local copy of `videoAddress` (see FullScreenMovieFile::PrepareAsync).
  [[nodiscard]] plat::Task<std::string> PrepareVideoFileAsync(std::string videoAddress,
                                                              plat::CancellationToken cancelToken);
  /// Plays the video to its end, fades out, and ends the play.
  plat::Task<> PlayAsync(plat::CancellationToken cancelToken) override;
  /// Ends the play, switches the surface off, stops a video that still plays, hides the view.
  plat::Task<> EndPlayAsync(plat::CancellationToken cancelToken) override;

  [[nodiscard]] const std::shared_ptr<UIFullScreenMovieCutSceneParameter>& Parameter() const noexcept {
    return parameter_;
  }
  [[nodiscard]] const std::string& LocalVideoFilePath() const noexcept { return localVideoFilePath_; }
  [[nodiscard]] float VideoFrameAspectRatio() const noexcept { return videoFrameAspectRatio_; }
  [[nodiscard]] bool IsVideoPlayerSetup() const noexcept { return isVideoPlayerSetup_; }

 private:
  plat::Task<> PlayCoreAsync(plat::CancellationToken cancelToken);

  std::shared_ptr<UIFullScreenMovieCutSceneParameter> parameter_;
  std::string localVideoFilePath_;
  float videoFrameAspectRatio_ = UIFullScreenMovieCutSceneParameter{}.AspectRatio;
  bool isVideoPlayerSetup_ = false;
};

}  // namespace nerolu
