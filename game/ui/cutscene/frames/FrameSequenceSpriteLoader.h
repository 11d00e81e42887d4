#pragma once
// FrameSequenceSpriteLoader: loads the numbered still images (frames) of an animation, one
// downloadable image asset per frame, through the addressable controller. It keeps each
// loaded frame's handle under its frame number, remembers the frames whose load failed (not
// requested again until ReleaseAll), and gives handles back all at once or below a frame
// number; a partial release reuses one buffer, so that it allocates nothing once warm.
//
//   FrameSequenceSpriteLoader loader;
//   co_await loader.LoadFramesAsync([](int n) { return AddressOf(n); }, frames, token);
//   std::shared_ptr<plat::Sprite> sprite;
//   if (loader.TryGetSprite(68, sprite)) image->set_spriteName(sprite->name());
//   loader.ReleaseFramesBefore(66);
//
// A load still in flight when the frames are released (or the loader goes) gives its
// handle back as soon as it completes, and a frame already being loaded is not requested
// twice. A cancelled load gives its handle back and fails with the cancellation.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace plat {
class Sprite;
}

namespace nerolu {

class FrameSequenceSpriteLoader {
 public:
  FrameSequenceSpriteLoader();
  ~FrameSequenceSpriteLoader();
  FrameSequenceSpriteLoader(const FrameSequenceSpriteLoader&) = delete;
  FrameSequenceSpriteLoader& operator=(const FrameSequenceSpriteLoader&) = delete;

  /// Starts LoadFrameAsync for every frame number, in order, all at once, and awaits all.
  [[nodiscard]] plat::Task<> LoadFramesAsync(std::function<std::string(int)> addressResolver,
                                             std::span<const int> frameNumbers, plat::CancellationToken cancelToken);
  /// Loads one frame's image unless it is loaded, failed or already loading. A load that
  /// gives no image is released at once and marks the frame failed.
  [[nodiscard]] plat::Task<> LoadFrameAsync(std::string address, int frameNumber, plat::CancellationToken cancelToken);

  /// The frame is loaded or failed.
  [[nodiscard]] bool IsFrameLoadFinished(int frameNumber) const;
  /// True with the image when the frame is loaded; false with none otherwise.
  bool TryGetSprite(int frameNumber, std::shared_ptr<plat::Sprite>& sprite) const;
  /// At least one frame is loaded.
  [[nodiscard]] bool HasAnyLoadedSprite() const;
  /// Gives back every loaded frame below `thresholdFrameNumber`; failed marks stay.
  void ReleaseFramesBefore(int thresholdFrameNumber);
  /// Gives back every handle and forgets the failed marks.
  void ReleaseAll();

  /// How many frames are loaded (held), and how many are marked failed.
  [[nodiscard]] std::size_t LoadedFrameCount() const;
  [[nodiscard]] std::size_t FailedFrameCount() const;

  struct State;

 private:
  static plat::Task<> LoadFrameCore(std::shared_ptr<State> state, std::string address, int frameNumber,
                                    plat::CancellationToken cancelToken);

  std::shared_ptr<State> state_;
};

}  // namespace nerolu
