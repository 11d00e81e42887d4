#pragma once
// ScreenCapture: a picture of the whole screen taken at the end of the current frame
// (after every update and late update, as the engine's end-of-frame capture), stamped
// with the frame it shows. Nothing is drawn headless, so the picture holds only its size
// and frame; tests tell two captures apart by the frame.
//
//   auto picture = co_await ScreenCapture::CaptureAtEndOfFrameAsync(token);

#include <cstdint>
#include <memory>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Object.h"

namespace plat {

/// The captured screen: a texture of the screen's size.
class CapturedScreenTexture final : public Object {
 public:
  CapturedScreenTexture(int width, int height, std::int64_t frameCount)
      : width_(width), height_(height), frameCount_(frameCount) {}
  [[nodiscard]] int width() const noexcept { return width_; }
  [[nodiscard]] int height() const noexcept { return height_; }
  /// The frame whose end the picture shows.
  [[nodiscard]] std::int64_t frameCount() const noexcept { return frameCount_; }

 private:
  int width_;
  int height_;
  std::int64_t frameCount_;
};

class ScreenCapture {
 public:
  /// Waits for the end of the current frame and takes the picture; the token cancels the
  /// wait (OperationCanceledException).
  [[nodiscard]] static Task<std::shared_ptr<CapturedScreenTexture>> CaptureAtEndOfFrameAsync(CancellationToken token);
  /// The number of pictures taken so far in the process.
  [[nodiscard]] static std::int64_t CaptureCount() noexcept;
};

}  // namespace plat
