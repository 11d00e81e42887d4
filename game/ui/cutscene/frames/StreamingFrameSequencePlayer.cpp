/*
 * Plays numbered frames against a clock of its own while loading them before or beside the play.
 * Setup stores the settings, PrepareAsync downloads, loads and shows the first frame, and
 * PlayAsync then moves the current frame forward; they belong in that order. When streaming, play
 * and loading steer each other: the loader's finished frames tell the play how far it may go, and
 * the current frame number tells the loading how far ahead it may run.
 */
#include "game/ui/cutscene/frames/StreamingFrameSequencePlayer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/presentation/asset/AddressableController.h"
#include "game/ui/cutscene/frames/FrameSequenceSpriteLoader.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Time.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/image/Sprite.h"
#include "platform/text/Format.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

// What the play, the preparation and the loading ahead share; the work the player starts
// holds it, so that it may outlive the component.
struct StreamingFrameSequencePlayer::Stream {
  FrameSequenceSpriteLoader spriteLoader;
  std::weak_ptr<plat::Image> targetImage;
  std::string frameAddressFormat;
  int firstFrameNumber = 0;
  int lastFrameNumber = 0;
  float frameIntervalSeconds = 1.0f / 30.0f;
  int preloadFrameCount = 1;
  int currentFrameNumber = 0;
  // Raised by every preparation and by the end of the component: loading ahead that
  // belongs to an earlier one stops.
  std::size_t generation = 0;
  // The loading ahead of the current preparation (it holds the stream weakly).
  plat::Task<> loadAhead;

  // Frames 1 to 300 with a window of 8 are streamed, as 8 < 300; frames 1 to 8 with the same
  // window all load first.
  [[nodiscard]] bool IsPreloadAllFrames() const { return preloadFrameCount >= lastFrameNumber - firstFrameNumber + 1; }
  [[nodiscard]] std::string AddressOf(int frameNumber) const { return plat::Format(frameAddressFormat, frameNumber); }
  // With the image gone or the frame not loaded, the picture before it stays.
  void ApplyFrame(int frameNumber) const {
    const std::shared_ptr<plat::Image> image = targetImage.lock();
    if (!image) return;
    std::shared_ptr<plat::Sprite> sprite;
    if (spriteLoader.TryGetSprite(frameNumber, sprite)) image->set_spriteName(sprite->name());
  }
};

StreamingFrameSequencePlayer::StreamingFrameSequencePlayer() : stream_(std::make_shared<Stream>()) {}

// The copy gets a stream of its own, so releasing one object's frames does not touch the other's.
// It has no target image until Setup gives it one.
StreamingFrameSequencePlayer::StreamingFrameSequencePlayer(const StreamingFrameSequencePlayer& other)
    : Cloneable(other), stream_(std::make_shared<Stream>()) {
  stream_->frameAddressFormat = other.stream_->frameAddressFormat;
  stream_->firstFrameNumber = other.stream_->firstFrameNumber;
  stream_->lastFrameNumber = other.stream_->lastFrameNumber;
  stream_->frameIntervalSeconds = other.stream_->frameIntervalSeconds;
  stream_->preloadFrameCount = other.stream_->preloadFrameCount;
  stream_->currentFrameNumber = other.stream_->firstFrameNumber;
}

StreamingFrameSequencePlayer::~StreamingFrameSequencePlayer() {
  // Work still under way may hold the stream after the component is gone, so the frames are
  // released here and not left to the stream's own end.
  ++stream_->generation;
  stream_->spriteLoader.ReleaseAll();
}

void StreamingFrameSequencePlayer::Setup(std::weak_ptr<plat::Image> targetImage, std::string frameAddressFormat,
                                         int firstFrameNumber, int lastFrameNumber, float framesPerSecond,
                                         int preloadFrameCount) {
  // Written as a negation so that NaN is refused too. The checks all come before the first write,
  // so a refused call leaves the earlier settings whole.
  if (!(framesPerSecond > 0.0f)) throw std::invalid_argument("StreamingFrameSequencePlayer: frames per second <= 0");
  if (preloadFrameCount < 1) throw std::invalid_argument("StreamingFrameSequencePlayer: preload frame count < 1");
  if (lastFrameNumber < firstFrameNumber) throw std::invalid_argument("StreamingFrameSequencePlayer: last < first");
  stream_->targetImage = std::move(targetImage);
  stream_->frameAddressFormat = std::move(frameAddressFormat);
  stream_->firstFrameNumber = firstFrameNumber;
  stream_->lastFrameNumber = lastFrameNumber;
  stream_->frameIntervalSeconds = 1.0f / framesPerSecond;
  stream_->preloadFrameCount = preloadFrameCount;
  stream_->currentFrameNumber = firstFrameNumber;
}

plat::Task<> StreamingFrameSequencePlayer::PrepareAsync(plat::CancellationToken cancelToken) {
  return PrepareCore(stream_, std::move(cancelToken));
}

plat::Task<> StreamingFrameSequencePlayer::PrepareCore(std::shared_ptr<Stream> stream,
                                                       plat::CancellationToken cancelToken) {
  // Clears the failed marks too, so frames that failed in an earlier preparation are requested
  // again.
  stream->spriteLoader.ReleaseAll();
  stream->currentFrameNumber = stream->firstFrameNumber;
  // Loading ahead from an earlier preparation compares its own number with this one and ends at
  // its next check.
  const std::size_t generation = ++stream->generation;

  std::vector<std::string> addresses;
  addresses.reserve(static_cast<std::size_t>(stream->lastFrameNumber - stream->firstFrameNumber + 1));
  for (int n = stream->firstFrameNumber; n <= stream->lastFrameNumber; ++n) addresses.push_back(stream->AddressOf(n));
  kiv::AddressableController::SizeHandle size =
      co_await kiv::AddressableController::GetDownloadSizeAsync(addresses, cancelToken);
  // The result is read before the handle goes back. A size query that failed counts as nothing to
  // download, and the loads below go on regardless.
  const bool needsDownload =
      size.IsValid() && size.Status() == plat::AsyncOperationStatus::Succeeded && size.Result() >= 1;
  kiv::AddressableController::ReleaseHandle(size.Untyped());
  if (needsDownload) {
    kiv::AddressableController::UntypedHandle download =
        co_await kiv::AddressableController::DownLoadAssetsAsync(std::move(addresses), cancelToken);
    kiv::AddressableController::ReleaseHandle(download);
  }

  if (stream->IsPreloadAllFrames()) {
    std::vector<int> frames;
    for (int n = stream->firstFrameNumber; n <= stream->lastFrameNumber; ++n) frames.push_back(n);
    const Stream* raw = stream.get();
    co_await stream->spriteLoader.LoadFramesAsync([&raw](int n) { return raw->AddressOf(n); }, frames, cancelToken);
  } else {
    // Runs beside the play.
    stream->loadAhead = LoadAheadCore(stream, generation, cancelToken);
    const int first = stream->firstFrameNumber;
    // A failed first frame ends this wait as well. The loading ahead has to be started before it,
    // since that is what requests the frame.
    co_await plat::WaitUntil([&stream, &first] { return stream->spriteLoader.IsFrameLoadFinished(first); },
                             cancelToken);
  }
  stream->ApplyFrame(stream->firstFrameNumber);
}

plat::Task<> StreamingFrameSequencePlayer::LoadAheadCore(std::weak_ptr<Stream> weakStream, std::size_t generation,
                                                         plat::CancellationToken cancelToken) {
  // The stream is held only between waits, so that the task it keeps does not keep it.
  const auto live = [&weakStream, generation] {
    // Gives nothing when the stream is gone or a newer preparation has begun; either ends the
    // loop.
    std::shared_ptr<Stream> stream = weakStream.lock();
    if (stream && stream->generation != generation) stream.reset();
    return stream;
  };
  int f = 0;
  {
    const std::shared_ptr<Stream> stream = live();
    if (!stream) co_return;
    f = stream->firstFrameNumber;
  }
  while (true) {
    plat::Task<> load;
    bool ahead = false;
    {
      const std::shared_ptr<Stream> stream = live();
      if (!stream || f > stream->lastFrameNumber) co_return;
      // With frame 1 on screen and a window of 8, frame 9 is loaded (9 - 1 = 8), while frame 10
      // waits until frame 2 is current.
      ahead = f - stream->currentFrameNumber > stream->preloadFrameCount;
      if (!ahead) load = stream->spriteLoader.LoadFrameAsync(stream->AddressOf(f), f, cancelToken);
    }
    if (ahead) {
      co_await plat::NextFrame(cancelToken);  // not yet: the window is full
    } else {
      co_await load;
      ++f;
    }
  }
}

plat::Task<> StreamingFrameSequencePlayer::PlayAsync(plat::CancellationToken cancelToken) {
  return PlayCore(stream_, std::move(cancelToken));
}

plat::Task<> StreamingFrameSequencePlayer::PlayCore(std::shared_ptr<Stream> stream,
                                                    plat::CancellationToken cancelToken) {
  const int first = stream->firstFrameNumber;
  const int last = stream->lastFrameNumber;
  const float interval = stream->frameIntervalSeconds;
  float elapsed = 0.0f;
  while (stream->currentFrameNumber != last) {
    co_await plat::NextFrame(cancelToken);
    elapsed += plat::Time::deltaTime();
    const int current = stream->currentFrameNumber;
    // With first = 1, an interval of 0.1 s and 0.35 s elapsed, 3 whole intervals have passed and
    // the target is frame 4. The min stops at the last frame; the max keeps the play from stepping
    // back.
    const int passed = static_cast<int>(std::floor(elapsed / interval));
    const int target = std::max(current, std::min(last, first + passed));
    int reached = current;
    // A long tick may pass several frames at once; each must have finished loading or failed, but
    // just the last one reached is shown.
    for (int f = current + 1; f <= target; ++f) {
      // If frame 4 is not finished in that example, reached is 3 and the clock goes back to (3 -
      // 1) * 0.1 = 0.2 s, so the time spent waiting does not make later frames skip.
      if (!stream->spriteLoader.IsFrameLoadFinished(f)) {
        // Hold on the frame before it, and the clock with it.
        elapsed = static_cast<float>(reached - first) * interval;
        break;
      }
      reached = f;
    }
    if (reached == current) continue;
    stream->currentFrameNumber = reached;
    stream->ApplyFrame(reached);
    // At frame 10 this releases the frames below 8 and keeps 8 and 9. A run that was preloaded
    // whole keeps its frames during the play.
    if (!stream->IsPreloadAllFrames()) stream->spriteLoader.ReleaseFramesBefore(reached - KeepBehindFrameCount);
  }
}

void StreamingFrameSequencePlayer::ReleaseAllSprites() { stream_->spriteLoader.ReleaseAll(); }

bool StreamingFrameSequencePlayer::IsPreloadAllFrames() const { return stream_->IsPreloadAllFrames(); }

int StreamingFrameSequencePlayer::CurrentFrameNumber() const { return stream_->currentFrameNumber; }

float StreamingFrameSequencePlayer::FrameIntervalSeconds() const { return stream_->frameIntervalSeconds; }

std::string StreamingFrameSequencePlayer::GetFrameAddress(int frameNumber) const {
  return stream_->AddressOf(frameNumber);
}

const FrameSequenceSpriteLoader& StreamingFrameSequencePlayer::SpriteLoader() const { return stream_->spriteLoader; }

void StreamingFrameSequencePlayer::OnDestroy() {
  // Raising the generation keeps the loading ahead from filling the emptied loader again.
  ++stream_->generation;
  stream_->spriteLoader.ReleaseAll();
}

void StreamingFrameSequencePlayer::RegisterComponent() {
  plat::ComponentRegistry::Register<StreamingFrameSequencePlayer>("StreamingFrameSequencePlayer");
}

}  // namespace nerolu
