#pragma once
// MysteryBoxFrameSequencePlayer: shows the mystery box of the buy-and-open cut scene on an
// image, frame by frame, in step with the time of that cut scene's timeline director. Only
// the frames its keyframe table uses are loaded (frame 1, then the burst 68..80), each from
// "Assets/Project/Runtime/Asset/Remote/MysteryBox/{code}/frame_{n:D4}.png". The image changes
// only when the frame for the time changes; a frame not loaded (missing, failed, still on
// its way) leaves the image on the frame shown before.
//
//   player->Bind(image, director);
//   co_await player->LoadSpritesAsync("box01", token);
//   player->ApplyFrameAtTime(0);      // then, each late update while the director plays
//
// Its frames are given back when it loads another code, on ReleaseSprites and when its
// object is destroyed. Main thread only.

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "game/ui/cutscene/frames/FrameSequenceSpriteLoader.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"

namespace plat {
class Image;
class PlayableDirector;
}  // namespace plat

namespace nerolu {

class MysteryBoxFrameSequencePlayer : public plat::Cloneable<MysteryBoxFrameSequencePlayer> {
 public:
  static constexpr float BurstSequenceStartTimeSeconds = 2.75f;
  static constexpr float FrameIntervalSeconds = 1.0f / 24.0f;
  static constexpr int BurstFrameStartNumber = 68;
  static constexpr int BurstFrameCount = 13;
  static constexpr int HoldFrameNumber = 1;
  static constexpr std::string_view FrameAddressFormat =
      "Assets/Project/Runtime/Asset/Remote/MysteryBox/{0}/frame_{1:D4}.png";

  /// One keyframe: from `timeSeconds` on, `frameNumber` shows.
  struct Keyframe {
    float timeSeconds;
    int frameNumber;
  };
  /// (0, 1), then (2.75 + i / 24, 68 + i) for i in 0..12, times in 32-bit floats.
  [[nodiscard]] static std::span<const Keyframe> DefaultKeyframes();

  MysteryBoxFrameSequencePlayer() = default;
  /// A copy for a clone: the bindings and the loaded frames stay with the original.
  MysteryBoxFrameSequencePlayer(const MysteryBoxFrameSequencePlayer& other);

  /// Names the component for templates under its class name.
  static void RegisterComponent();

  /// Sets the image and the director, and forgets the frame shown last.
  void Bind(std::weak_ptr<plat::Image> targetImage, std::weak_ptr<plat::PlayableDirector> director);
  /// Gives back every frame, then loads the frames the keyframes use for `buyAndOpenCode`;
  /// completes when each has loaded or failed.
  [[nodiscard]] plat::Task<> LoadSpritesAsync(std::string buyAndOpenCode, plat::CancellationToken cancelToken);
  /// Shows the frame for the time, when there is an image, a loaded frame, the frame
  /// differs from the one shown last and its image is loaded. The director's time is
  /// compared as it is (a double): narrowed to a float, a time just before a keyframe
  /// would round onto it and show the next frame early.
  void ApplyFrameAtTime(double timeSeconds);
  /// Gives back every frame and forgets the frame shown last.
  void ReleaseSprites();
  /// A frame has loaded and an image is set.
  [[nodiscard]] bool IsReady() const;

  /// The frame of the last keyframe whose time is not after `timeSeconds` (frame 1 before
  /// the first keyframe).
  [[nodiscard]] static int ResolveFrameNumber(double timeSeconds);
  [[nodiscard]] static std::string GetFrameAddress(std::string_view buyAndOpenCode, int frameNumber);
  /// 1, then 68..80.
  [[nodiscard]] static std::span<const int> GetRequiredFrameNumbers();

  /// The frame shown last; -1 for none.
  [[nodiscard]] int LastAppliedFrameNumber() const noexcept { return lastAppliedFrameNumber_; }
  [[nodiscard]] const FrameSequenceSpriteLoader& SpriteLoader() const noexcept { return spriteLoader_; }

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  FrameSequenceSpriteLoader spriteLoader_;
  std::weak_ptr<plat::Image> targetImage_;
  std::weak_ptr<plat::PlayableDirector> director_;
  int lastAppliedFrameNumber_ = -1;
};

}  // namespace nerolu
