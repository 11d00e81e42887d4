// The stand-in video library on the stepped clock: opening, playing to the end, the
// native texture's update flag, controls, and a stop that never confirms.

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/video/VideoPlayer.h"

namespace plat {
namespace {

// The library's registered media and switches are static and outlive a test, so they are reset
// both before and after each one. The engine is declared before the player and is therefore
// destroyed after it.
class VideoPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VideoLibrary::Reset();
    // The values are the length in milliseconds, then the picture's width and height.
    VideoLibrary::RegisterMedia("file:///v/clip.mp4", {1000, 64, 32});
    VideoLibrary::RegisterMedia("https://cdn.example/long.mp4", {60000, 8, 8});
  }
  void TearDown() override { VideoLibrary::Reset(); }

  // Returns whether the media really began to play. PlayAsync only begins the opening, so the
  // state is checked before any frame runs; the result comes from stepping the engine until the
  // task ends.
  bool Start(const char* uri) {
    player_.SetMedia(std::make_shared<VideoMedia>(uri));
    auto play = player_.PlayAsync();
    EXPECT_EQ(player_.state(), VideoState::Opening);
    return engine_.RunUntilComplete(play);
  }

  Engine engine_;
  VideoMediaPlayer player_;
};

TEST_F(VideoPlayerTest, ARegisteredMediaPlaysToItsEndOnTheFrameClock) {
  ASSERT_TRUE(Start("file:///v/clip.mp4"));
  EXPECT_TRUE(player_.IsPlaying());
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  ASSERT_TRUE(player_.Size(0, width, height));
  EXPECT_EQ(width, 64u);
  EXPECT_EQ(height, 32u);
  EXPECT_FALSE(player_.Size(1, width, height)) << "one video track";

  bool updated = false;
  // The handle is given only for the video's own size, and the flag tells whether a new picture
  // has come since the last call. Asking again in the same frame gives the same handle with the
  // flag cleared.
  const std::intptr_t texture = player_.GetTexture(64, 32, updated);
  EXPECT_NE(texture, 0);
  EXPECT_TRUE(updated) << "the first frame";
  EXPECT_EQ(player_.GetTexture(64, 32, updated), texture);
  EXPECT_FALSE(updated) << "no new frame within the same frame";
  EXPECT_EQ(player_.GetTexture(16, 16, updated), 0) << "another size";
  engine_.StepFrames(3);
  EXPECT_EQ(player_.GetTexture(64, 32, updated), texture);
  EXPECT_TRUE(updated);

  player_.Pause();
  const std::int64_t paused = player_.Time();
  engine_.StepFrames(5);
  EXPECT_EQ(player_.Time(), paused) << "time stands while paused";
  player_.Play();
  // From 900 the end is 100 ms away, about three frames. Nobody takes the last picture here, which
  // holds the end back by one more frame, so six frames leave room to spare.
  player_.SetTime(900);
  engine_.StepFrames(6);  // 0.2 s at 30 frames a second
  EXPECT_EQ(player_.state(), VideoState::Ended);
  EXPECT_FALSE(player_.IsPlaying());
  EXPECT_EQ(player_.Time(), 1000);
}

TEST_F(VideoPlayerTest, TheEndShowsItsLastPictureBeforeThePlayerEnds) {
  // 1000 ms at frames of 1/30 s: the frame that reaches the end still plays until its
  // picture is taken, as a library reporting the end after rendering it does.
  ASSERT_TRUE(Start("file:///v/clip.mp4"));
  bool updated = false;
  (void)player_.GetTexture(64, 32, updated);
  // The state is read on each pass to show that polling alone does not end the player at 1000 ms.
  while (player_.Time() < 1000) {
    engine_.StepFrame();
    (void)player_.state();
  }
  EXPECT_EQ(player_.state(), VideoState::Playing);
  EXPECT_NE(player_.GetTexture(64, 32, updated), 0);
  EXPECT_TRUE(updated) << "the last picture";
  // Taking the last picture ends the player at once, with no frame in between.
  EXPECT_EQ(player_.state(), VideoState::Ended);

  // Nobody takes the last picture: the player ends with the next frame.
  player_.SetMedia(std::make_shared<VideoMedia>("file:///v/clip.mp4"));
  auto play = player_.PlayAsync();
  ASSERT_TRUE(engine_.RunUntilComplete(play));
  while (player_.Time() < 1000) engine_.StepFrame();
  EXPECT_EQ(player_.state(), VideoState::Playing);
  engine_.StepFrame();
  EXPECT_EQ(player_.state(), VideoState::Ended);
}

TEST_F(VideoPlayerTest, UnknownOrMissingMediaFailToPlay) {
  EXPECT_FALSE(Start("https://cdn.example/unknown.mp4"));
  EXPECT_EQ(player_.state(), VideoState::Error);
  VideoMediaPlayer empty;
  auto play = empty.PlayAsync();
  // With no media set, the task still completes, with false, so a caller waiting on it is not left
  // hanging.
  EXPECT_FALSE(engine_.RunUntilComplete(play));
}

TEST_F(VideoPlayerTest, AMediaThatNeverStartsStaysOpeningUntilStoppedOrReplaced) {
  // The fourth value marks a media that is known to the library but never gets past opening.
  VideoLibrary::RegisterMedia("file:///v/broken.mp4", {1000, 64, 32, true});
  // Both ways out of a stuck opening are tried on the same player: a stop first, then a new media
  // in its place.
  for (const bool replace : {false, true}) {
    player_.SetMedia(std::make_shared<VideoMedia>("file:///v/broken.mp4"));
    auto play = player_.PlayAsync();
    engine_.StepFrames(300);
    EXPECT_FALSE(play.IsCompleted());
    EXPECT_EQ(player_.state(), VideoState::Opening);
    EXPECT_FALSE(player_.IsPlaying());
    bool updated = true;
    EXPECT_EQ(player_.GetTexture(64, 32, updated), 0) << "no picture while opening";
    if (replace) {
      player_.SetMedia(std::make_shared<VideoMedia>("file:///v/clip.mp4"));
    } else {
      player_.Stop();
    }
    // Whichever way is taken, the pending play must finish with false; otherwise its waiter would
    // wait forever.
    EXPECT_FALSE(engine_.RunUntilComplete(play));
  }
  // The player goes on to play a sound media afterwards.
  EXPECT_TRUE(Start("file:///v/clip.mp4"));
}

TEST_F(VideoPlayerTest, StopsConfirmUnlessTheLibraryIsToldNeverTo) {
  ASSERT_TRUE(Start("file:///v/clip.mp4"));
  auto stop = player_.StopAsync();
  EXPECT_TRUE(engine_.RunUntilComplete(stop));
  EXPECT_EQ(player_.state(), VideoState::Stopped);
  bool updated = true;
  EXPECT_EQ(player_.GetTexture(64, 32, updated), 0);

  // The wait below is 300 frames, 10 s at 30 frames a second. This media lasts 60 s, so it cannot
  // reach its end meanwhile and IsPlaying still tells whether the stop took effect.
  ASSERT_TRUE(Start("https://cdn.example/long.mp4"));
  VideoLibrary::SetStopNeverConfirms(true);
  auto hanging = player_.StopAsync();
  engine_.StepFrames(300);
  EXPECT_FALSE(hanging.IsCompleted());
  EXPECT_TRUE(player_.IsPlaying());
  player_.Stop();  // the synchronous stop always works
  EXPECT_EQ(player_.state(), VideoState::Stopped);
}

TEST_F(VideoPlayerTest, VolumeIsClampedAndMuteIsItsOwnSwitch) {
  for (const auto& [given, kept] : {std::pair{-5, 0}, std::pair{40, 40}, std::pair{250, 100}}) {
    player_.SetVolume(given);
    EXPECT_EQ(player_.Volume(), kept) << given;
  }
  player_.SetMute(true);
  EXPECT_TRUE(player_.Mute());
  // Still the 100 kept from the last case: muting does not touch the stored volume, so unmuting
  // has nothing to restore.
  EXPECT_EQ(player_.Volume(), 100);
  VideoLibrary::InitializeCore("/data/one");
  VideoLibrary::InitializeCore("/data/two");
  EXPECT_TRUE(VideoLibrary::IsInitialized());
  EXPECT_EQ(VideoLibrary::DataPath(), "/data/one") << "set once";
}

}  // namespace
}  // namespace plat
