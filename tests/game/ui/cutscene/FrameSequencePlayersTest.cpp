// The frame-sequence players against frames on a local HTTP server: the loader's handles,
// failed marks and releases; the mystery box's frame for a time (against the oracle's
// 32-bit float keyframes) and its following of a playing director; the streaming player's
// window, its hold on a late frame and its release behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/cutscene/frames/FrameSequenceSpriteLoader.h"
#include "game/ui/cutscene/frames/MysteryBoxFrameSequencePlayer.h"
#include "game/ui/cutscene/frames/StreamingFrameSequencePlayer.h"
#include "platform/async/CancellationToken.h"
#include "platform/engine/GameObject.h"
#include "platform/image/Sprite.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/ui/graphic/Image.h"
#include "tests/game/ui/cutscene/FrameServerSupport.h"

namespace nerolu {
namespace {

using test::FrameServing;

std::string FrameName(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "frame_%04d", n);
  return name;
}

std::string BoxFrame(const std::string& code, int n) { return MysteryBoxFrameSequencePlayer::GetFrameAddress(code, n); }

class FrameSequenceSpriteLoaderTest : public test::FrameServerFixture {};

TEST_F(FrameSequenceSpriteLoaderTest, KeepsHandlesAndFailedMarksAndReleasesBelowAThreshold) {
  const auto address = [](int n) { return "Assets/Remote/Seq/frame_" + std::to_string(n) + ".png"; };
  for (int n = 1; n <= 8; ++n) {
    AddFrame(address(n), n == 4 ? FrameServing::Missing : n >= 7 ? FrameServing::Slow : FrameServing::Served);
  }
  PublishFrames();
  const std::size_t baseline = RecordedHandles();
  FrameSequenceSpriteLoader loader;
  const std::vector<int> frames{1, 2, 3, 4, 5, 6};
  auto load = loader.LoadFramesAsync(address, frames, {});
  ASSERT_TRUE(StepUntil([&] { return load.IsCompleted(); }));
  load.Result();
  EXPECT_EQ(loader.LoadedFrameCount(), 5u);
  EXPECT_EQ(loader.FailedFrameCount(), 1u);
  EXPECT_TRUE(loader.IsFrameLoadFinished(4)) << "a failed frame counts as finished";
  std::shared_ptr<plat::Sprite> sprite;
  EXPECT_FALSE(loader.TryGetSprite(4, sprite));
  EXPECT_EQ(sprite, nullptr);
  ASSERT_TRUE(loader.TryGetSprite(5, sprite));
  EXPECT_EQ(sprite->width(), 2);
  EXPECT_EQ(RecordedHandles(), baseline + 5) << "a failed frame gives its handle back at once";

  // Loaded and failed frames are not asked for again.
  for (const int n : {1, 4}) {
    auto again = loader.LoadFrameAsync(address(n), n, {});
    EXPECT_TRUE(again.IsCompleted()) << n;
  }
  engine.StepFrames(3);
  EXPECT_EQ(RequestsFor(address(1)), 1u);
  EXPECT_EQ(RequestsFor(address(4)), 1u);

  loader.ReleaseFramesBefore(3);
  for (const int n : {1, 2}) EXPECT_FALSE(loader.IsFrameLoadFinished(n)) << n;
  for (const int n : {3, 4, 5, 6}) EXPECT_TRUE(loader.IsFrameLoadFinished(n)) << n << " is kept (4 stays failed)";
  EXPECT_EQ(RecordedHandles(), baseline + 3);

  // A load in flight when everything is released gives its handle back once it lands; a
  // cancelled one gives it back at once.
  auto late = loader.LoadFrameAsync(address(7), 7, {});
  plat::CancellationTokenSource cancel;
  auto cancelled = loader.LoadFrameAsync(address(8), 8, cancel.Token());
  auto twice = loader.LoadFrameAsync(address(7), 7, {});
  EXPECT_TRUE(twice.IsCompleted()) << "a frame on its way is not requested twice";
  loader.ReleaseAll();
  EXPECT_FALSE(loader.IsFrameLoadFinished(4)) << "the failed marks go with everything";
  cancel.Cancel();
  ASSERT_TRUE(StepUntil([&] { return cancelled.IsCompleted(); }));
  EXPECT_TRUE(cancelled.IsCanceled());
  server.OpenGate();
  ASSERT_TRUE(StepUntil([&] { return late.IsCompleted(); }));
  late.Result();
  EXPECT_EQ(loader.LoadedFrameCount(), 0u);
  EXPECT_EQ(RecordedHandles(), baseline);
}

class MysteryBoxFrameSequencePlayerTest : public test::FrameServerFixture {
 protected:
  void SetUp() override {
    for (const char* code : {"box01", "box02"}) {
      for (int n = 1; n <= 80; ++n) {
        const FrameServing serving = std::string(code) == "box01" && n == 70   ? FrameServing::Missing
                                     : std::string(code) == "box01" && n == 75 ? FrameServing::Slow
                                                                                : FrameServing::Served;
        AddFrame(BoxFrame(code, n), serving);
      }
    }
    PublishFrames();
    baseline = RecordedHandles();
    object = plat::GameObject::CreateUI("MysteryBox");
    image = object->AddComponent<plat::Image>();
    image->set_spriteName("editor");
    director = object->AddComponent<plat::PlayableDirector>();
    player = object->AddComponent<MysteryBoxFrameSequencePlayer>();
    player->Bind(image, director);
  }

  std::size_t baseline = 0;
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<plat::Image> image;
  std::shared_ptr<plat::PlayableDirector> director;
  std::shared_ptr<MysteryBoxFrameSequencePlayer> player;
};

TEST_F(MysteryBoxFrameSequencePlayerTest, FrameAddressesAndLookupsFollowTheKeyframeTable) {
  EXPECT_EQ(MysteryBoxFrameSequencePlayer::GetFrameAddress("box01", 68),
            "Assets/Project/Runtime/Asset/Remote/MysteryBox/box01/frame_0068.png");
  EXPECT_EQ(MysteryBoxFrameSequencePlayer::GetFrameAddress("box01", 12345),
            "Assets/Project/Runtime/Asset/Remote/MysteryBox/box01/frame_12345.png");
  const std::vector<int> required(MysteryBoxFrameSequencePlayer::GetRequiredFrameNumbers().begin(),
                                  MysteryBoxFrameSequencePlayer::GetRequiredFrameNumbers().end());
  EXPECT_EQ(required, (std::vector<int>{1, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80}));

  const auto rows = test::FrameOracleRows("frames");
  ASSERT_GT(rows.size(), 40u) << "the oracle ran";
  for (const auto& row : rows) {
    const float time = test::FloatFromOracleBits(row[0]);
    EXPECT_EQ(MysteryBoxFrameSequencePlayer::ResolveFrameNumber(time), std::stoi(row[1])) << "time " << time;
  }
}

TEST_F(MysteryBoxFrameSequencePlayerTest, ShowsTheLoadedFrameOfEachTimeAndHoldsOverAMissingOne) {
  player->ApplyFrameAtTime(0.0f);
  EXPECT_EQ(image->spriteName(), "editor") << "nothing shows before a frame has loaded";

  auto load = player->LoadSpritesAsync("box01", {});
  ASSERT_TRUE(StepUntil([&] { return player->SpriteLoader().LoadedFrameCount() == 12; }));
  EXPECT_FALSE(load.IsCompleted()) << "the load waits for its slow frame";
  EXPECT_TRUE(player->IsReady());
  server.OpenGate();
  ASSERT_TRUE(StepUntil([&] { return load.IsCompleted(); }));
  load.Result();
  EXPECT_EQ(player->SpriteLoader().LoadedFrameCount(), 13u);
  EXPECT_EQ(RecordedHandles(), baseline + 13);
  for (const int n : {2, 30, 67}) EXPECT_EQ(RequestsFor(BoxFrame("box01", n)), 0u) << "frame " << n << " is never used";

  // Each time of the oracle, from frame 1: its frame, or frame 1 still for the missing 70.
  for (const auto& row : test::FrameOracleRows("frames")) {
    const float time = test::FloatFromOracleBits(row[0]);
    const int expected = std::stoi(row[1]);
    player->ApplyFrameAtTime(-1.0f);
    ASSERT_EQ(image->spriteName(), FrameName(1));
    player->ApplyFrameAtTime(time);
    EXPECT_EQ(image->spriteName(), FrameName(expected == 70 ? 1 : expected)) << "time " << time;
    EXPECT_EQ(player->LastAppliedFrameNumber(), expected == 70 ? 1 : expected);
  }
  // Over the missing frame the image keeps the frame before and looks again later.
  player->ApplyFrameAtTime(2.80f);
  player->ApplyFrameAtTime(2.84f);
  EXPECT_EQ(image->spriteName(), FrameName(69));
  player->ApplyFrameAtTime(2.88f);
  EXPECT_EQ(image->spriteName(), FrameName(71));

  // Loading another code gives the first code's frames back; destroying the object, all.
  auto other = player->LoadSpritesAsync("box02", {});
  ASSERT_TRUE(StepUntil([&] { return other.IsCompleted(); }));
  EXPECT_EQ(player->SpriteLoader().LoadedFrameCount(), 14u);
  EXPECT_EQ(RecordedHandles(), baseline + 14);
  EXPECT_EQ(player->LastAppliedFrameNumber(), -1);
  plat::Object::Destroy(object);
  engine.StepFrame();
  EXPECT_EQ(RecordedHandles(), baseline);
}

TEST_F(MysteryBoxFrameSequencePlayerTest, FollowsTheDirectorOnlyWhileItPlays) {
  auto timeline = std::make_shared<plat::TimelineAsset>();
  timeline->fixedDuration = 4.0;
  director->set_playableAsset(timeline);
  auto load = player->LoadSpritesAsync("box02", {});
  ASSERT_TRUE(StepUntil([&] { return load.IsCompleted(); }));
  director->set_time(3.0);
  engine.StepFrame();
  EXPECT_EQ(image->spriteName(), "editor") << "a stopped director moves nothing";

  director->set_time(2.7);
  director->Play();
  std::vector<std::string> shown;
  ASSERT_TRUE(StepUntil([&] { return director->time() >= 3.3 || director->state() != plat::PlayState::Playing; },
                        [&] {
                          const std::string& now = image->spriteName();
                          if (shown.empty() || shown.back() != now) shown.push_back(now);
                          EXPECT_EQ(image->spriteName(),
                                    FrameName(MysteryBoxFrameSequencePlayer::ResolveFrameNumber(director->time())))
                              << "at " << director->time();
                        }));
  EXPECT_EQ(shown.front(), FrameName(1));
  EXPECT_EQ(shown.back(), FrameName(80));
}

// The director's time is a double: one just before a keyframe (which a float would round
// onto it) still shows the frame before; the keyframe's own time shows its frame.
TEST_F(MysteryBoxFrameSequencePlayerTest, TheDirectorsTimeIsComparedWithTheKeyframesWithoutNarrowing) {
  auto timeline = std::make_shared<plat::TimelineAsset>();
  timeline->fixedDuration = 4.0;
  director->set_playableAsset(timeline);
  auto load = player->LoadSpritesAsync("box02", {});
  ASSERT_TRUE(StepUntil([&] { return load.IsCompleted(); }));
  director->Play();
  director->set_speed(0.0);  // the time stays where each case puts it
  const auto keyframes = MysteryBoxFrameSequencePlayer::DefaultKeyframes();
  for (std::size_t k = 1; k < keyframes.size(); ++k) {
    const double at = static_cast<double>(keyframes[k].timeSeconds);
    const double before = std::nextafter(at, 0.0);
    ASSERT_EQ(static_cast<float>(before), keyframes[k].timeSeconds) << "a float rounds the time onto the keyframe";
    const int previous = keyframes[k - 1].frameNumber;
    director->set_time(before);
    engine.StepFrame();
    EXPECT_EQ(image->spriteName(), FrameName(previous)) << "just before keyframe " << k;
    EXPECT_EQ(MysteryBoxFrameSequencePlayer::ResolveFrameNumber(before), previous);
    director->set_time(at);
    engine.StepFrame();
    EXPECT_EQ(image->spriteName(), FrameName(keyframes[k].frameNumber)) << "at keyframe " << k;
  }
}

class StreamingFrameSequencePlayerTest : public test::FrameServerFixture {
 protected:
  static constexpr int kLast = 12;
  static std::string Address(int n) { return "Assets/Remote/Stream/" + FrameName(n) + ".png"; }

  void SetUp() override {
    for (int n = 1; n <= kLast; ++n) {
      // Frame 9 is no asset at all, so nothing is downloaded ahead and every frame loads
      // on its own; frame 6 comes late.
      AddFrame(Address(n), n == 9 ? FrameServing::Unlisted : n == 6 ? FrameServing::Slow : FrameServing::Served);
    }
    PublishFrames();
    baseline = RecordedHandles();
    object = plat::GameObject::CreateUI("Stream");
    image = object->AddComponent<plat::Image>();
    player = object->AddComponent<StreamingFrameSequencePlayer>();
  }

  // The frames the loader holds now.
  std::vector<int> Held() const {
    std::vector<int> held;
    std::shared_ptr<plat::Sprite> sprite;
    for (int n = 1; n <= kLast; ++n)
      if (player->SpriteLoader().TryGetSprite(n, sprite)) held.push_back(n);
    return held;
  }

  std::size_t baseline = 0;
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<plat::Image> image;
  std::shared_ptr<StreamingFrameSequencePlayer> player;
};

TEST_F(StreamingFrameSequencePlayerTest, HoldsFrameAndClockOnALateFrameAndReleasesBehind) {
  constexpr int kWindow = 3;
  // 5 frames per second: each frame stays 12 game frames, longer than a load takes.
  player->Setup(image, "Assets/Remote/Stream/frame_{0:D4}.png", 1, kLast, 5.0f, kWindow);
  EXPECT_FALSE(player->IsPreloadAllFrames());
  EXPECT_EQ(player->GetFrameAddress(7), Address(7));
  auto prepare = player->PrepareAsync({});
  ASSERT_TRUE(StepUntil([&] { return prepare.IsCompleted(); }));
  prepare.Result();
  EXPECT_EQ(image->spriteName(), FrameName(1));

  std::vector<std::string> shownSprites{FrameName(1)};
  std::vector<int> shownAtFrame{0};
  int frame = 0;
  std::size_t peak = 0;
  const auto watch = [&] {
    ++frame;
    if (image->spriteName() != shownSprites.back()) {
      shownSprites.push_back(image->spriteName());
      shownAtFrame.push_back(frame);
    }
    peak = std::max(peak, player->SpriteLoader().LoadedFrameCount());
    for (const int held : Held()) {
      EXPECT_GE(held, player->CurrentFrameNumber() - StreamingFrameSequencePlayer::KeepBehindFrameCount);
      EXPECT_LE(held, player->CurrentFrameNumber() + kWindow);
    }
  };
  auto play = player->PlayAsync({});
  ASSERT_TRUE(StepUntil([&] { return player->CurrentFrameNumber() == 5; }, watch));
  // Frame 6 is late: frame 5 and the clock hold however long it takes.
  for (int i = 0; i < 240; ++i) {
    engine.StepFrame();
    watch();
  }
  EXPECT_EQ(player->CurrentFrameNumber(), 5);
  EXPECT_EQ(image->spriteName(), FrameName(5));
  EXPECT_FALSE(play.IsCompleted());

  // From here on each frame waits for the transfers in flight, so a frame's load takes
  // about a frame: the clock, not the network, sets the pace.
  server.OpenGate();
  ASSERT_TRUE(engine.RunUntil([&] {
    watch();
    return play.IsCompleted();
  }));
  play.Result();
  // One frame after another once it arrives (no jump to make up for the wait); the
  // missing frame 9 is passed over with frame 8 left on screen.
  std::vector<std::string> expected;
  for (const int n : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12}) expected.push_back(FrameName(n));
  EXPECT_EQ(shownSprites, expected);
  // Each frame stays its interval (12 game frames, one less for the float steps), also
  // the ones after the wait: the clock started again from the held frame.
  for (std::size_t i = 1; i < shownAtFrame.size(); ++i) {
    EXPECT_GE(shownAtFrame[i] - shownAtFrame[i - 1], 11) << shownSprites[i];
  }
  EXPECT_EQ(image->spriteName(), FrameName(12));
  EXPECT_LE(peak, static_cast<std::size_t>(kWindow + 3));
  EXPECT_EQ(Held(), (std::vector<int>{10, 11, 12}));

  // A play from the last frame ends at once; destroying the object gives everything back.
  auto again = player->PlayAsync({});
  EXPECT_TRUE(again.IsCompleted());
  plat::Object::Destroy(object);
  engine.StepFrame();
  EXPECT_EQ(RecordedHandles(), baseline);
}

TEST_F(StreamingFrameSequencePlayerTest, PreloadingLoadsEveryFrameFirstAndReleasesNothing) {
  server.OpenGate();
  player->Setup(image, "Assets/Remote/Stream/frame_{0:D4}.png", 1, kLast, 16.0f, kLast);
  EXPECT_TRUE(player->IsPreloadAllFrames());
  auto prepare = player->PrepareAsync({});
  ASSERT_TRUE(StepUntil([&] { return prepare.IsCompleted(); }));
  EXPECT_EQ(Held().size(), static_cast<std::size_t>(kLast - 1)) << "all but the missing frame, before the play";
  // Frames of a long game frame: the player jumps to the frame reached.
  std::vector<int> shownFrames{player->CurrentFrameNumber()};
  auto play = player->PlayAsync({});
  while (!play.IsCompleted()) {
    engine.RunFrame(0.1875f);  // three frame intervals
    shownFrames.push_back(player->CurrentFrameNumber());
  }
  EXPECT_EQ(shownFrames, (std::vector<int>{1, 4, 7, 10, 12}));
  EXPECT_EQ(Held().size(), static_cast<std::size_t>(kLast - 1)) << "nothing released while preloaded";

  // Preparing again starts over at the first frame; releasing gives everything back.
  auto again = player->PrepareAsync({});
  ASSERT_TRUE(StepUntil([&] { return again.IsCompleted(); }));
  EXPECT_EQ(player->CurrentFrameNumber(), 1);
  EXPECT_EQ(image->spriteName(), FrameName(1));
  player->ReleaseAllSprites();
  EXPECT_EQ(RecordedHandles(), baseline);
}

TEST_F(StreamingFrameSequencePlayerTest, SetupRejectsARateOrWindowThatCannotPlay) {
  EXPECT_THROW(player->Setup(image, "f{0}", 1, 5, 0.0f, 2), std::invalid_argument);
  EXPECT_THROW(player->Setup(image, "f{0}", 1, 5, 24.0f, 0), std::invalid_argument);
  EXPECT_THROW(player->Setup(image, "f{0}", 5, 1, 24.0f, 2), std::invalid_argument);
}

}  // namespace
}  // namespace nerolu
