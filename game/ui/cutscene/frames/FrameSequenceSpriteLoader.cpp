/*
 * Loads numbered sprite frames by address and keeps their asset handles until they are released.
 * The loader and its running loads share one State, so a load can finish after the loader is gone.
 * A frame number moves from loading to loaded or failed, and the queries read those sets.
 * ReleaseAll empties them and raises the generation, by which a late load knows that its handle is
 * no longer wanted.
 */
#include "game/ui/cutscene/frames/FrameSequenceSpriteLoader.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "framework/presentation/asset/AddressableController.h"
#include "platform/assets/AssetStore.h"
#include "platform/async/Awaitables.h"
#include "platform/async/WhenAll.h"
#include "platform/image/Sprite.h"

namespace nerolu {

// A number is meant to be in at most one of the loaded, failed and loading collections. Each
// handle in the map is owed one UnLoadAsset call.
struct FrameSequenceSpriteLoader::State {
  std::map<int, plat::AssetHandle<plat::Sprite>> handlesByFrameNumber;
  std::set<int> failedFrameNumbers;
  std::set<int> loadingFrameNumbers;
  // Scratch list of ReleaseFramesBefore, kept here so that its capacity is reused between calls.
  std::vector<int> releaseFrameNumberBuffer;
  // Raised by every ReleaseAll: a load begun before it gives its handle back on completion.
  std::uint64_t generation = 0;
};

FrameSequenceSpriteLoader::FrameSequenceSpriteLoader() : state_(std::make_shared<State>()) {}

FrameSequenceSpriteLoader::~FrameSequenceSpriteLoader() { ReleaseAll(); }

plat::Task<> FrameSequenceSpriteLoader::LoadFramesAsync(std::function<std::string(int)> addressResolver,
                                                        std::span<const int> frameNumbers,
                                                        plat::CancellationToken cancelToken) {
  std::vector<plat::Task<>> loads;
  loads.reserve(frameNumbers.size());
  // Loader and span are used only in this loop, ahead of the await; each load gets its own
  // reference to the state and its own address text.
  for (const int frameNumber : frameNumbers) {
    loads.push_back(LoadFrameCore(state_, addressResolver(frameNumber), frameNumber, cancelToken));
  }
  plat::Task<> all = plat::WhenAll(std::move(loads));
  co_await all;
}

plat::Task<> FrameSequenceSpriteLoader::LoadFrameAsync(std::string address, int frameNumber,
                                                       plat::CancellationToken cancelToken) {
  return LoadFrameCore(state_, std::move(address), frameNumber, std::move(cancelToken));
}

plat::Task<> FrameSequenceSpriteLoader::LoadFrameCore(std::shared_ptr<State> state, std::string address,
                                                      int frameNumber, plat::CancellationToken cancelToken) {
  // Returns at once for a known number, even while another call is still loading it, so completion
  // here does not mean that the sprite is ready. A failed frame is not tried again until
  // ReleaseAll clears the failures.
  if (state->handlesByFrameNumber.contains(frameNumber) || state->failedFrameNumbers.contains(frameNumber) ||
      state->loadingFrameNumbers.contains(frameNumber)) {
    co_return;
  }
  // Checked before anything is registered, so a cancelled request leaves nothing to undo.
  cancelToken.ThrowIfCancellationRequested();
  plat::AssetHandle<plat::Sprite> handle = plat::AssetStore::Current().LoadAssetAsync<plat::Sprite>(address);
  // From here the handle must either end up in the map or be unloaded on the way out.
  kiv::AddressableController::AddHandleCache(handle.Untyped());
  const std::uint64_t generation = state->generation;
  state->loadingFrameNumbers.insert(frameNumber);
  std::exception_ptr failure;
  try {
    co_await plat::WaitUntil([&handle] { return handle.IsDone(); }, cancelToken);
  } catch (...) {
    failure = std::current_exception();
  }
  // After a ReleaseAll the same number may be loading again. If frame 5 began in generation 0 and
  // was requested anew in generation 1, the mark belongs to the newer load and must stay.
  if (state->generation == generation) state->loadingFrameNumbers.erase(frameNumber);
  // A cancelled wait gives the handle back and rethrows, without marking the frame as failed, so
  // it can be requested again. A load outdated by ReleaseAll ends quietly.
  if (failure || state->generation != generation) {
    kiv::AddressableController::UnLoadAsset(handle.Untyped());
    if (failure) std::rethrow_exception(failure);
    co_return;
  }
  if (handle.Status() == plat::AsyncOperationStatus::Succeeded && handle.Result()) {
    state->handlesByFrameNumber.emplace(frameNumber, std::move(handle));
  } else {
    // A load that ends without a sprite is recorded, not thrown, so the other frames of a batch go
    // on.
    kiv::AddressableController::UnLoadAsset(handle.Untyped());
    state->failedFrameNumbers.insert(frameNumber);
  }
}

// A failed frame counts as finished, so a caller polling for it does not wait forever;
// TryGetSprite tells the two apart.
bool FrameSequenceSpriteLoader::IsFrameLoadFinished(int frameNumber) const {
  return state_->handlesByFrameNumber.contains(frameNumber) || state_->failedFrameNumbers.contains(frameNumber);
}

bool FrameSequenceSpriteLoader::TryGetSprite(int frameNumber, std::shared_ptr<plat::Sprite>& sprite) const {
  const auto it = state_->handlesByFrameNumber.find(frameNumber);
  if (it == state_->handlesByFrameNumber.end() || !it->second.IsValid() || !it->second.Result()) {
    sprite.reset();
    return false;
  }
  sprite = it->second.Result();
  return true;
}

bool FrameSequenceSpriteLoader::HasAnyLoadedSprite() const { return !state_->handlesByFrameNumber.empty(); }

void FrameSequenceSpriteLoader::ReleaseFramesBefore(int thresholdFrameNumber) {
  std::vector<int>& buffer = state_->releaseFrameNumberBuffer;
  buffer.clear();
  for (const auto& [frameNumber, handle] : state_->handlesByFrameNumber) {
    // The map is ordered by frame number, so the first one at or above the threshold ends the
    // search: with 3, 8, 10 and 12 loaded and a threshold of 10, frames 3 and 8 go.
    if (frameNumber >= thresholdFrameNumber) break;
    buffer.push_back(frameNumber);
  }
  // Erasing happens in a second pass because removing the current entry would break the loop over
  // the map. Failures and running loads are left as they are.
  for (const int frameNumber : buffer) {
    const auto it = state_->handlesByFrameNumber.find(frameNumber);
    kiv::AddressableController::UnLoadAsset(it->second.Untyped());
    state_->handlesByFrameNumber.erase(it);
  }
}

void FrameSequenceSpriteLoader::ReleaseAll() {
  for (const auto& [frameNumber, handle] : state_->handlesByFrameNumber) {
    kiv::AddressableController::UnLoadAsset(handle.Untyped());
  }
  state_->handlesByFrameNumber.clear();
  state_->failedFrameNumbers.clear();
  state_->loadingFrameNumbers.clear();
  // Makes loads still waiting unload their own handles when they resume; they are not in the map,
  // so the loop above cannot reach them.
  ++state_->generation;
}

std::size_t FrameSequenceSpriteLoader::LoadedFrameCount() const { return state_->handlesByFrameNumber.size(); }

std::size_t FrameSequenceSpriteLoader::FailedFrameCount() const { return state_->failedFrameNumbers.size(); }

}  // namespace nerolu
