#pragma once
// SharePlayer: takes a screenshot of what the game's cameras show, writes it as
// "screenshot.png" in the temporary cache folder and hands it, with a text, to the share
// sheet or to the X app (the share plug-in). Screen-overlay canvases are drawn by no
// camera, so they are never in the picture. Main thread; only the file write runs on a
// pool thread.
//
// A screenshot: wait for the end of the frame (on a scene object "Runner"), cull every UI
// renderer under the excluded roots, render the cameras that draw to the screen (by depth;
// each later one over the earlier ones) into a temporary render texture, read it back,
// crop it to the crop area, give the renderers their cull flags back (whatever happened),
// write the PNG, and destroy the runner. A failure propagates after that clean-up and
// nothing is shared.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/device/share/ScreenshotCropArea.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/native/NativeMessage.h"

namespace plat {
class Texture2D;
}

namespace kiv {

class SharePlayer {
 public:
  static constexpr const char* ShareFileName = "screenshot.png";
  /// How long the X plug-in's answer is waited for (real time); a later one is ignored.
  static constexpr double XAnswerTimeoutSeconds = 300.0;

  /// An empty component that hosts the wait for the end of a frame.
  class EndOfFrameRunner final : public plat::Cloneable<EndOfFrameRunner> {};

  using OnComplete = std::function<void(bool)>;

  /// Fire and forget: a full-screen screenshot to the share sheet with the text.
  static void Share(const std::string& shareText);
  static plat::Task<> ShareAsync(std::string shareText, plat::CancellationToken token);
  /// Fire and forget: a screenshot without the excluded objects, cropped, to X with the
  /// text; onComplete gets the plug-in's outcome (false: no X app).
  static void ShareToX(const std::string& shareText, std::vector<std::weak_ptr<plat::GameObject>> excludeFromScreenshot,
                       std::weak_ptr<ScreenshotCropArea> cropArea, OnComplete onComplete);
  static plat::Task<> ShareToXAsync(std::string shareText,
                                    std::vector<std::weak_ptr<plat::GameObject>> excludeFromScreenshot,
                                    std::weak_ptr<ScreenshotCropArea> cropArea, OnComplete onComplete,
                                    plat::CancellationToken token);
  /// The full path of the written PNG.
  static plat::Task<std::string> TakeScreenshot(std::vector<std::weak_ptr<plat::GameObject>> excludeRoots,
                                                std::weak_ptr<ScreenshotCropArea> cropArea,
                                                plat::CancellationToken token);
  /// Hands an existing file to the share sheet or to X.
  static void SharePost(const std::string& filepath, const std::string& shareText);
  static void SharePostToX(const std::string& filepath, const std::string& shareText, OnComplete onComplete);

  /// The rectangle read (x, y from the bottom left, width, height) for a crop area.
  [[nodiscard]] static plat::ScreenRect GetScreenshotReadRect(const ScreenshotCropArea* cropArea);
  /// Renders the screen cameras into a new texture cropped to `cropRect` (the caller
  /// destroys it).
  [[nodiscard]] static std::shared_ptr<plat::Texture2D> RenderScreenToTexture(const plat::ScreenRect& cropRect);
};

}  // namespace kiv
