/*
 * Turns a timeline's time into a frame number through a fixed table and puts that frame's sprite
 * on a bound image. LateUpdate does nothing until an image, a director and at least one loaded
 * frame are there; then it hands the director's time to ApplyFrameAtTime. The number applied last
 * spares repeated sets and is cleared whenever the image or the loaded frames are replaced.
 */
#include "game/ui/cutscene/frames/MysteryBoxFrameSequencePlayer.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/image/Sprite.h"
#include "platform/text/Format.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

namespace {

constexpr int kMysteryBoxKeyframeCount = 1 + MysteryBoxFrameSequencePlayer::BurstFrameCount;

// Times must rise from entry to entry, as ResolveFrameNumber stops at the first that is too late.
// Step i = 6 gives 2.75 + 6 / 24 = 3.0 s and frame 74.
std::array<MysteryBoxFrameSequencePlayer::Keyframe, kMysteryBoxKeyframeCount> BuildMysteryBoxKeyframes() {
  std::array<MysteryBoxFrameSequencePlayer::Keyframe, kMysteryBoxKeyframeCount> keyframes{};
  keyframes[0] = {0.0f, MysteryBoxFrameSequencePlayer::HoldFrameNumber};
  for (int i = 0; i < MysteryBoxFrameSequencePlayer::BurstFrameCount; ++i) {
    // In 32-bit floats, step by step, as the table's times are kept.
    const float offset = static_cast<float>(i) * MysteryBoxFrameSequencePlayer::FrameIntervalSeconds;
    const float time = MysteryBoxFrameSequencePlayer::BurstSequenceStartTimeSeconds + offset;
    keyframes[static_cast<std::size_t>(i) + 1] = {time, MysteryBoxFrameSequencePlayer::BurstFrameStartNumber + i};
  }
  return keyframes;
}

// Has to list the same frames as the keyframe table: a number missing here would not be loaded,
// and its keyframe would leave the old picture standing.
std::array<int, kMysteryBoxKeyframeCount> BuildMysteryBoxRequiredFrames() {
  std::array<int, kMysteryBoxKeyframeCount> frames{};
  frames[0] = MysteryBoxFrameSequencePlayer::HoldFrameNumber;
  for (int i = 0; i < MysteryBoxFrameSequencePlayer::BurstFrameCount; ++i) {
    frames[static_cast<std::size_t>(i) + 1] = MysteryBoxFrameSequencePlayer::BurstFrameStartNumber + i;
  }
  return frames;
}

}  // namespace

std::span<const MysteryBoxFrameSequencePlayer::Keyframe> MysteryBoxFrameSequencePlayer::DefaultKeyframes() {
  static const auto keyframes = BuildMysteryBoxKeyframes();
  return keyframes;
}

std::span<const int> MysteryBoxFrameSequencePlayer::GetRequiredFrameNumbers() {
  static const auto frames = BuildMysteryBoxRequiredFrames();
  return frames;
}

// Passes on the base part alone; the members take their defaults, because the loader cannot be
// copied.
MysteryBoxFrameSequencePlayer::MysteryBoxFrameSequencePlayer(const MysteryBoxFrameSequencePlayer& other)
    : Cloneable(other) {}

void MysteryBoxFrameSequencePlayer::Bind(std::weak_ptr<plat::Image> targetImage,
                                         std::weak_ptr<plat::PlayableDirector> director) {
  targetImage_ = std::move(targetImage);
  director_ = std::move(director);
  // Without this a new image would stay untouched while the time still gives the frame shown on
  // the old one.
  lastAppliedFrameNumber_ = -1;
}

plat::Task<> MysteryBoxFrameSequencePlayer::LoadSpritesAsync(std::string buyAndOpenCode,
                                                             plat::CancellationToken cancelToken) {
  // The loader knows frames by number, not by address: frames of an earlier code would count as
  // loaded, and those of the new code would be skipped.
  ReleaseSprites();
  return spriteLoader_.LoadFramesAsync(
      [code = std::move(buyAndOpenCode)](int frameNumber) { return GetFrameAddress(code, frameNumber); },
      GetRequiredFrameNumbers(), std::move(cancelToken));
}

// A time of 2.8 passes 2.75 (frame 68) and about 2.7917 (69) and stops at about 2.8333, so 69
// shows. After the last keyframe, 80 stays.
int MysteryBoxFrameSequencePlayer::ResolveFrameNumber(double timeSeconds) {
  int frameNumber = HoldFrameNumber;
  for (const Keyframe& keyframe : DefaultKeyframes()) {
    if (static_cast<double>(keyframe.timeSeconds) > timeSeconds) break;
    frameNumber = keyframe.frameNumber;
  }
  return frameNumber;
}

void MysteryBoxFrameSequencePlayer::ApplyFrameAtTime(double timeSeconds) {
  const std::shared_ptr<plat::Image> image = targetImage_.lock();
  if (!image || !spriteLoader_.HasAnyLoadedSprite()) return;
  const int frameNumber = ResolveFrameNumber(timeSeconds);
  if (frameNumber == lastAppliedFrameNumber_) return;
  std::shared_ptr<plat::Sprite> sprite;
  // The number is not noted on this way out, so the next call tries the same frame again.
  if (!spriteLoader_.TryGetSprite(frameNumber, sprite)) return;
  image->set_spriteName(sprite->name());
  lastAppliedFrameNumber_ = frameNumber;
}

void MysteryBoxFrameSequencePlayer::ReleaseSprites() {
  spriteLoader_.ReleaseAll();
  lastAppliedFrameNumber_ = -1;
}

bool MysteryBoxFrameSequencePlayer::IsReady() const {
  return spriteLoader_.HasAnyLoadedSprite() && !targetImage_.expired();
}

std::string MysteryBoxFrameSequencePlayer::GetFrameAddress(std::string_view buyAndOpenCode, int frameNumber) {
  return plat::Format(FrameAddressFormat, buyAndOpenCode, frameNumber);
}

void MysteryBoxFrameSequencePlayer::LateUpdate() {
  const std::shared_ptr<plat::PlayableDirector> director = director_.lock();
  if (!director || targetImage_.expired() || !spriteLoader_.HasAnyLoadedSprite()) return;
  if (director->state() != plat::PlayState::Playing) return;
  ApplyFrameAtTime(director->time());
}

void MysteryBoxFrameSequencePlayer::OnDestroy() { ReleaseSprites(); }

void MysteryBoxFrameSequencePlayer::RegisterComponent() {
  plat::ComponentRegistry::Register<MysteryBoxFrameSequencePlayer>("MysteryBoxFrameSequencePlayer");
}

}  // namespace nerolu
