// The full-screen movie as the shop plays it, through the facade on the stepped clock: the
// byte asset copied once to the persistent folder (checked with cmp), a changed asset
// replacing a copy of the same length, the play at the music volume with its callbacks and
// fade, and the ways out when there is no file or the player never starts.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/presentation/video/VlcPlayer.h"
#include "game/app/util/ProjectUtil.h"
#include "game/ui/cutscene/movie/FullScreenMovieFile.h"
#include "game/ui/cutscene/movie/UIFullScreenMovieCutScene.h"
#include "game/ui/facade/UIUtil.h"
#include "platform/engine/Time.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/video/VideoPlayer.h"
#include "tests/game/ui/cutscene/CutSceneTestSupport.h"

namespace nerolu {
namespace {

constexpr const char* kMovieAddress = "Assets/Project/Runtime/Asset/Remote/Movies/Shop/ShopPromotion.bytes";

std::string MovieBytes(char seed, std::size_t size = 300'000) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + static_cast<char>(i * 31));
  return bytes;
}

class FullScreenMovieCutSceneTest : public test::CutSceneFixture {
 protected:
  void SetUp() override {
    CutSceneFixture::SetUp();
    plat::VideoLibrary::Reset();
    localPath = FullScreenMovieFile::LocalPathOf(kMovieAddress);
    std::filesystem::remove(localPath);
    Put(kMovieAddress, MovieBytes('a'));
    plat::VideoLibrary::RegisterMedia("file://" + localPath.string(), {1000, 64, 36});
  }
  void TearDown() override {
    plat::VideoLibrary::Reset();
    CutSceneFixture::TearDown();
  }

  // The asset's bytes beside the copy, and cmp's verdict on the two.
  bool CopyMatches(const std::string& bytes) {
    const auto expected = localPath.parent_path() / "expected.bytes";
    std::ofstream(expected, std::ios::binary) << bytes;
    const std::string command = "cmp -s '" + expected.string() + "' '" + localPath.string() + "'";
    return std::system(command.c_str()) == 0;
  }

  plat::Task<> Play(std::vector<std::string>* log, std::string address = kMovieAddress) {
    UIFullScreenMovieCutSceneParameter parameter;
    parameter.VideoAddress = std::move(address);
    parameter.OnPlayStartAction = [this, log] {
      log->push_back("start");
      const auto view = ViewAs<UIFullScreenMovieCutScene>("FullScreenMovie");
      volumeAtStart = view ? view->vlcPlayer.Get(*view)->volume() : -1;
    };
    parameter.OnPlayFinishAction = [log] { log->push_back("finish"); };
    return UIUtil::PlayFullScreenMovieCutSceneAsync(std::move(parameter), {});
  }

  std::filesystem::path localPath;
  int volumeAtStart = -1;
};

TEST_F(FullScreenMovieCutSceneTest, CopiesTheMovieOnceAndPlaysItAtTheMusicVolumeThenFades) {
  ProjectUtil::SetBgmSoundVolume(0.8f);
  std::vector<std::string> log;
  auto play = Play(&log);
  ASSERT_TRUE(RunUntil([&] { return !log.empty() || play.IsCompleted(); }));
  EXPECT_EQ(log, std::vector<std::string>{"start"});
  EXPECT_EQ(volumeAtStart, 80);
  EXPECT_TRUE(CopyMatches(MovieBytes('a')));
  const auto view = ViewAs<UIFullScreenMovieCutScene>("FullScreenMovie");
  ASSERT_NE(view, nullptr);
  EXPECT_FLOAT_EQ(view->VideoFrameAspectRatio(), 0.5625f) << "9:16 by default";

  // After the video: the finish, then half a second of fading.
  const auto group = view->canvasGroup.Get(*view);
  ASSERT_TRUE(RunUntil([&] { return log.size() == 2; }));
  EXPECT_EQ(log.back(), "finish");
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  int fadeFrames = 0;
  float lastAlpha = 1.0f;
  ASSERT_TRUE(RunUntil([&] {
    if (play.IsCompleted()) return true;
    EXPECT_LE(group->alpha(), lastAlpha);
    lastAlpha = group->alpha();
    ++fadeFrames;
    return false;
  }));
  play.Result();
  EXPECT_NEAR(fadeFrames * plat::Time::deltaTime(), 0.5f, 2 * plat::Time::deltaTime());
  EXPECT_FALSE(IsShown("FullScreenMovie"));

  // The second play finds the copy as it is and leaves it.
  const auto written = std::filesystem::last_write_time(localPath);
  log.clear();
  auto again = Play(&log);
  RunToEnd(again);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "finish"}));
  EXPECT_EQ(std::filesystem::last_write_time(localPath), written);
}

TEST_F(FullScreenMovieCutSceneTest, AChangedMovieOfTheSameLengthReplacesTheCopy) {
  std::vector<std::string> log;
  auto first = Play(&log);
  RunToEnd(first);
  ASSERT_TRUE(CopyMatches(MovieBytes('a')));
  // A new movie under the same name and of the same length, and a copy cut short.
  Put(kMovieAddress, MovieBytes('b'));
  auto second = Play(&log);
  RunToEnd(second);
  EXPECT_TRUE(CopyMatches(MovieBytes('b')));
  std::filesystem::resize_file(localPath, 1000);
  auto third = Play(&log);
  RunToEnd(third);
  EXPECT_TRUE(CopyMatches(MovieBytes('b')));
  std::filesystem::path partial = localPath;
  partial += ".partial";
  EXPECT_FALSE(std::filesystem::exists(partial));
}

TEST_F(FullScreenMovieCutSceneTest, WithoutAFileOrAStartThePlayEndsInsteadOfHanging) {
  // No asset and no copy: nothing to play.
  std::vector<std::string> log;
  auto missing = Play(&log, "Assets/Project/Runtime/Asset/Remote/Movies/Shop/Missing.bytes");
  RunToEnd(missing, 30);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(IsShown("FullScreenMovie"));

  // A file the player opens and never starts: the play ends after the time limit.
  plat::VideoLibrary::RegisterMedia("file://" + localPath.string(), {1000, 64, 36, true});
  auto stuck = Play(&log);
  int frames = 0;
  ASSERT_TRUE(RunUntil([&] {
    ++frames;
    return stuck.IsCompleted();
  }));
  stuck.Result();
  EXPECT_TRUE(log.empty()) << "neither callback without a start";
  EXPECT_GE(frames * plat::Time::deltaTime(), UIFullScreenMovieCutScene::PlayStartTimeoutSeconds);
  EXPECT_FALSE(IsShown("FullScreenMovie"));
}

}  // namespace
}  // namespace nerolu
