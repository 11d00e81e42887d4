#pragma once
// StreamingFrameSequencePlayer: plays a numbered run of image frames (first to last) on an
// image at a fixed frame rate, each frame a downloadable image asset. It either loads every
// frame before playing (when the window ahead covers the whole run) or streams: frames load
// one at a time, never more than the window ahead of the frame on screen, and frames more
// than two behind it are given back. When the next frame is not ready, the frame on screen
// holds and the clock holds with it (it restarts from that frame's start); a frame that
// failed to load is passed over.
//
//   player->Setup(image, "Assets/Remote/Intro/frame_{0:D4}.png", 1, 300, 60, 8);
//   co_await player->PrepareAsync(token);   // the first frame is on screen
//   co_await player->PlayAsync(token);      // the last frame is on screen
//
// Preparing again gives everything back and starts over; so does destroying the object.
// A cancellation ends preparing, the loading ahead or the play with that cancellation.
// Main thread only.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"

namespace plat {
class Image;
}

namespace nerolu {

class FrameSequenceSpriteLoader;

class StreamingFrameSequencePlayer : public plat::Cloneable<StreamingFrameSequencePlayer> {
 public:
  /// Frames kept loaded behind the current one while streaming.
  static constexpr int KeepBehindFrameCount = 2;

  StreamingFrameSequencePlayer();
  /// A copy for a clone: the settings, not the loaded frames.
  StreamingFrameSequencePlayer(const StreamingFrameSequencePlayer& other);
  ~StreamingFrameSequencePlayer() override;

  /// Names the component for templates under its class name.
  static void RegisterComponent();

  /// Stores the values; the frame interval is 1 / framesPerSecond and the current frame
  /// the first. Throws std::invalid_argument for framesPerSecond <= 0, preloadFrameCount
  /// < 1 or lastFrameNumber < firstFrameNumber.
  void Setup(std::weak_ptr<plat::Image> targetImage, std::string frameAddressFormat, int firstFrameNumber,
             int lastFrameNumber, float framesPerSecond, int preloadFrameCount);
  /// Downloads what is missing, loads what is needed and shows the first frame; completes
  /// when the first frame can be shown (loaded or failed).
  [[nodiscard]] plat::Task<> PrepareAsync(plat::CancellationToken cancelToken);
  /// Plays from the current frame; completes when the last frame is current.
  [[nodiscard]] plat::Task<> PlayAsync(plat::CancellationToken cancelToken);
  /// Gives back every loaded frame.
  void ReleaseAllSprites();

  /// The window ahead covers every frame: all load before the play.
  [[nodiscard]] bool IsPreloadAllFrames() const;
  [[nodiscard]] int CurrentFrameNumber() const;
  [[nodiscard]] float FrameIntervalSeconds() const;
  /// Frame n's address: the format with n.
  [[nodiscard]] std::string GetFrameAddress(int frameNumber) const;
  [[nodiscard]] const FrameSequenceSpriteLoader& SpriteLoader() const;

  struct Stream;

 protected:
  void OnDestroy() override;

 private:
  static plat::Task<> PrepareCore(std::shared_ptr<Stream> stream, plat::CancellationToken cancelToken);
  static plat::Task<> LoadAheadCore(std::weak_ptr<Stream> weakStream, std::size_t generation,
                                    plat::CancellationToken cancelToken);
  static plat::Task<> PlayCore(std::shared_ptr<Stream> stream, plat::CancellationToken cancelToken);

  std::shared_ptr<Stream> stream_;
};

}  // namespace nerolu
