/*
 * Drives one audio source through play, one-shot, pause, resume and stop on engine time, then
 * compares the recorded calls with that sequence. The steps build on each other, so changing one
 * frame time shifts each later expected position.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace plat {
namespace {

TEST(AudioSourceTest, PlaysPausesAndRecordsEveryCallWithItsFrameTime) {
  Engine engine;
  auto source = GameObject::Create("Bgm")->AddComponent<AudioSource>();
  const auto song = std::make_shared<AudioClip>(AudioClip{"Song", 2.0f});
  const auto tap = std::make_shared<AudioClip>(AudioClip{"Tap", 0.25f});
  source->set_clip(song);
  source->set_volume(1.5f);
  EXPECT_EQ(source->volume(), 1.0f) << "clamped to 0..1";
  source->set_volume(0.5f);
  source->Play();
  engine.RunFrame(0.25f);
  source->PlayOneShot(tap, 0.5f);
  engine.RunFrame(0.25f);
  source->Pause();
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  EXPECT_FALSE(source->isPlaying());
  // Three seconds exceed the 2-second clip, so a clock that kept running while paused would show
  // up in the checks below.
  engine.FastForward(3.0);
  source->UnPause();
  engine.RunFrame(0.25f);
  EXPECT_FLOAT_EQ(source->time(), 0.75f) << "the pause does not count";
  EXPECT_TRUE(source->isPlaying());
  // Position 0.75 plus 2.0 gives 2.75, beyond the song's 2.0 seconds.
  engine.FastForward(2.0);
  EXPECT_FALSE(source->isPlaying()) << "past the clip's end";
  source->Stop();
  EXPECT_EQ(source->time(), 0.0f);

  const auto& calls = source->calls();
  const std::vector<AudioCallKind> kinds = {AudioCallKind::Play, AudioCallKind::PlayOneShot, AudioCallKind::Pause,
                                            AudioCallKind::UnPause, AudioCallKind::Stop};
  ASSERT_EQ(calls.size(), kinds.size());
  for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(calls[i].kind, kinds[i]) << i;
  EXPECT_EQ(calls[1].clip, tap);
  EXPECT_EQ(calls[1].volumeScale, 0.5f);
  EXPECT_EQ(calls[1].volume, 0.5f);
  // One RunFrame(0.25f) lies between Play and PlayOneShot, hence one frame and 0.25 seconds.
  EXPECT_DOUBLE_EQ(calls[1].time - calls[0].time, 0.25);
  EXPECT_EQ(calls[1].frame, calls[0].frame + 1);
}

}  // namespace
}  // namespace plat
