/*
 * Plays sound events through the event player and checks what reaches the music and effect sources
 * of the sound player. The fixture stores clip and settings assets, then starts both players on
 * one root, the sound player first because the event player acts on its sources. Tests then play
 * events by hashed name, usually after loading them, and step simulated time. They judge the
 * result by the calls the sources recorded, their clip, volume and mute, and the map of tracked
 * plays. Handles link a play to its later stop, and a stop by handle overwrites the caller's
 * variable.
 */
#include "framework/presentation/sound/SoundEventPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/presentation/hook/PresentationDeviceHook.h"
#include "framework/presentation/sound/KivSound.h"
#include "tests/framework/presentation/PresentationEventTestSupport.h"

namespace kiv::testing {
namespace {

using plat::AudioCallKind;

// The defaults describe the plainest record: no delay, count, interval or fade, at full volume
// scale. Each table entry therefore spells out only what its test depends on.
nlohmann::json Sound(const std::string& name, const std::string& type, const std::string& clip, double delay = 0,
                     int count = 0, double interval = 0, double fade = 0, double volumeScale = 1) {
  return {{"soundEventName", name}, {"type", type},         {"audioFile", clip},   {"delay", delay},
          {"playCount", count},     {"intervalTime", interval}, {"fadeTime", fade}, {"volumeScale", volumeScale}};
}

class SoundEventPlayerTest : public PresentationEventFixture {
 protected:
  SoundEventPlayerTest() {
    for (const char* clip : {"Tap", "Bgm1", "Bgm2"}) {
      // The length of 60 far exceeds the time that a test steps through, so no expectation depends
      // on a clip running out by itself.
      Put(std::string("Sound/") + clip + ".asset", nlohmann::json{{"name", clip}, {"length", 60}});
    }
    // Tap carries a delay of 0.5 and a count of 5 that the one-shot rule must ignore. Missing
    // points to a clip that is not stored here, so its first load fails until a test adds the
    // asset.
    Put("Settings/Sound.asset",
        nlohmann::json{{"eventList",
                        {Sound("Tap", "SE", "Sound/Tap.asset", 0.5, 5, 0, 0, 0.5),
                         Sound("Triple", "SE", "Sound/Tap.asset", 0.25, 3, 0.5),
                         Sound("Endless", "SE", "Sound/Tap.asset", 0, 0, 0.5),
                         Sound("Home", "BGM", "Sound/Bgm1.asset", 0, 0, 0, 2),
                         Sound("Shop", "BGM", "Sound/Bgm2.asset"),
                         Sound("Late", "BGM", "Sound/Bgm2.asset", 1.0),
                         Sound("Missing", "BGM", "Sound/None.asset")}}});
    // Home is defined a second time with another clip, so the clip that sounds tells which of the
    // two assets supplied the record.
    Put("Settings/Second.asset", nlohmann::json{{"eventList", {Sound("Home", "BGM", "Sound/Bgm2.asset")}}});
    sound = root->AddComponent<SoundPlayer>();
    events = root->AddComponent<SoundEventPlayer>();
    events->soundEventSettingsList = {{false, plat::AssetReferenceT<SoundEventSettings>("Settings/Sound.asset")},
                                      {false, plat::AssetReferenceT<SoundEventSettings>("Settings/Second.asset")}};
    Start(sound);
    Start(events);
  }
  ~SoundEventPlayerTest() override {
    StopServices();
    // The hook is static and outlives the fixture, so a function set by one test would otherwise
    // still answer in the next.
    PresentationDeviceHook::IsMannerMode = nullptr;
  }

  /// The calls of one kind on a source, as (clip name, time since `from`).
  static std::vector<std::pair<std::string, double>> Calls(const plat::AudioSource& source, AudioCallKind kind,
                                                           double from) {
    std::vector<std::pair<std::string, double>> out;
    for (const auto& call : source.calls()) {
      // A call that carries no clip is listed under an empty name instead of dereferencing null.
      // Nothing is filtered by time: `from` only shifts the results.
      if (call.kind == kind) out.emplace_back(call.clip ? call.clip->name : "", call.time - from);
    }
    return out;
  }
  // Finishes the load before returning, so that a start time read afterwards does not include
  // frames spent on loading.
  void Load(const char* event) {
    auto load = events->LoadAsync(Kiv::H(event), {});
    engine.RunUntilComplete(load);
  }

  std::shared_ptr<SoundPlayer> sound;
  std::shared_ptr<SoundEventPlayer> events;
};

// In the table an effect is one-shot when its interval is 0, whatever its count, or when its count
// is 1 or -1. With an interval of 0.5, a count of 0 or 3 has to be tracked instead, and so has
// music even with a count of 1.
TEST_F(SoundEventPlayerTest, TheOneShotRuleDecidesWhatIsTracked) {
  struct Case {
    TypeOptions type;
    float interval;
    int count;
    bool oneShot;
  };
  const Case cases[] = {
      {TypeOptions::SE, 0.0f, 5, true},   {TypeOptions::SE, 0.5f, 1, true},  {TypeOptions::SE, 0.5f, -1, true},
      {TypeOptions::SE, 0.5f, 0, false},  {TypeOptions::SE, 0.5f, 3, false}, {TypeOptions::BGM, 0.0f, 1, false},
  };
  for (const Case& c : cases) {
    SoundEventSettingsData data;
    data.type = c.type;
    data.intervalTime = c.interval;
    data.playCount = c.count;
    EXPECT_EQ(SoundEventPlayer::IsOneShotSE(data), c.oneShot) << c.interval << " " << c.count;
  }
  // A one-shot plays at once, ignoring its delay, and gives no handle.
  Load("Tap");
  const double start = plat::Time::time();
  EXPECT_EQ(events->Play(Kiv::H("Tap"), {}), Handle::InvalidHandle);
  auto async = events->PlayAsync(Kiv::H("Tap"), {});
  EXPECT_EQ(engine.RunUntilComplete(async), Handle::InvalidHandle);
  const auto shots = Calls(*sound->SeSource(), AudioCallKind::PlayOneShot, start);
  // Two plays give two shots in all, so the record's count of 5 was not applied.
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0], (std::pair<std::string, double>{"Tap", 0.0}));
  EXPECT_EQ(sound->SeSource()->calls().back().volumeScale, 0.5f);
}

TEST_F(SoundEventPlayerTest, ARepeatingEffectPlaysItsCountSpacedByTheIntervalAndThenLeavesTheMap) {
  Load("Triple");
  const double start = plat::Time::time();
  Handle first = events->Play(Kiv::H("Triple"), {});
  EXPECT_EQ(first, 0) << "handles start at 0";
  Step(0.125);
  // At 0.125 s the delay of 0.25 s still runs and nothing has sounded, yet the play is already
  // tracked and could be stopped.
  EXPECT_EQ(events->PlayingSounds().size(), 1u);
  Step(2.0);
  const auto shots = Calls(*sound->SeSource(), AudioCallKind::PlayOneShot, start);
  // Shot k comes at delay + k × interval: 0.25, 0.75 and 1.25. The times are sums of binary
  // fractions, so exact comparison of doubles works.
  EXPECT_EQ(shots, (std::vector<std::pair<std::string, double>>{{"Tap", 0.25}, {"Tap", 0.75}, {"Tap", 1.25}}));
  EXPECT_TRUE(events->PlayingSounds().empty());
  // Stopping the handle of a play that has ended, or that a stop by event removed,
  // does nothing and invalidates it.
  Handle endless = events->Play(Kiv::H("Endless"), {});
  // A stop by event has no access to the caller's variable, so `endless` still holds the old
  // number when the loop below passes it in.
  events->Stop(Kiv::H("Endless"));
  for (Handle* handle : {&first, &endless}) {
    EXPECT_NO_THROW(events->Stop(*handle));
    EXPECT_EQ(*handle, Handle::InvalidHandle);
  }
}

TEST_F(SoundEventPlayerTest, AnEndlessEffectRepeatsUntilEachKindOfStop) {
  Load("Endless");
  Load("Home");
  enum class StopBy { Handle, Event, All };
  for (const StopBy by : {StopBy::Handle, StopBy::Event, StopBy::All}) {
    SCOPED_TRACE(static_cast<int>(by));
    // Music runs beside the effect in each round, to show that none of the three stops reaches it.
    events->Play(Kiv::H("Home"), {});
    // The record must be emptied in each round, because Calls does not drop older entries and
    // shots or stops of an earlier round would be counted again.
    sound->SeSource()->ClearCalls();
    const double start = plat::Time::time();
    Handle handle = events->Play(Kiv::H("Endless"), {});
    Step(1.0);
    EXPECT_EQ(Calls(*sound->SeSource(), AudioCallKind::PlayOneShot, start).size(), 3u) << "at 0, 0.5 and 1.0 s";
    switch (by) {
      case StopBy::Handle:
        events->Stop(handle);
        EXPECT_EQ(handle, Handle::InvalidHandle);
        break;
      case StopBy::Event:
        events->Stop(Kiv::H("Endless"));
        break;
      case StopBy::All:
        // Without an argument the stop covers the effects but not the music, which the check at
        // the end of the round still finds playing.
        events->Stop();
        break;
    }
    Step(2.0);
    // A pattern still running would have added shots at 1.5, 2.0, 2.5 and 3.0 s, making seven.
    EXPECT_EQ(Calls(*sound->SeSource(), AudioCallKind::PlayOneShot, start).size(), 3u);
    // Only the stop by handle lets a sounding one-shot play out.
    EXPECT_EQ(Calls(*sound->SeSource(), AudioCallKind::Stop, start).empty(), by == StopBy::Handle);
    EXPECT_TRUE(sound->BgmSource()->isPlaying()) << "music plays on";
  }
  // After Stop() the next play works with a fresh service source.
  sound->SeSource()->ClearCalls();
  events->Play(Kiv::H("Endless"), {});
  // With a delay of 0 the first shot is made inside Play itself, so one call is recorded without
  // any Step.
  EXPECT_EQ(sound->SeSource()->calls().size(), 1u);
}

TEST_F(SoundEventPlayerTest, MusicSwitchesAtOnceAndAReplayDipsToSilenceAndFadesIn) {
  Load("Home");
  Load("Shop");
  auto& bgm = *sound->BgmSource();
  sound->SetVolumeBgm(0.8f);
  Handle home = events->Play(Kiv::H("Home"), {});
  // Home has a fade time of 2, so two seconds are enough for any fade to end before the volume is
  // read.
  Step(2.0);
  EXPECT_EQ(bgm.clip()->name, "Bgm1");
  EXPECT_FLOAT_EQ(bgm.volume(), 0.8f);

  const double start = plat::Time::time();
  bgm.ClearCalls();
  events->Play(Kiv::H("Home"), {});
  EXPECT_EQ(Calls(bgm, AudioCallKind::Play, start).size(), 0u) << "the clip is not restarted";
  EXPECT_FLOAT_EQ(bgm.volume(), 0.0f);
  Step(1.0);
  // Halfway through the 2 s fade the volume is half of the target: 0.8 × 1.0 / 2.0 = 0.4. The
  // tolerance absorbs float rounding.
  EXPECT_NEAR(bgm.volume(), 0.4f, 1e-5f);
  Step(1.0);
  EXPECT_FLOAT_EQ(bgm.volume(), 0.8f);
  // The fade moves the volume of the source, while the stored level has to stay at 0.8 as the
  // fade's target.
  EXPECT_FLOAT_EQ(sound->BgmVolume, 0.8f);

  events->Play(Kiv::H("Shop"), {});
  EXPECT_EQ(bgm.clip()->name, "Bgm2") << "the old music is cut at once";
  EXPECT_TRUE(bgm.isPlaying());
  // This handle belongs to the first play of Home, which the replay and then Shop have superseded.
  // Stopping it must not touch the source, which now belongs to another play.
  events->Stop(home);
  EXPECT_EQ(bgm.clip()->name, "Bgm2") << "stopping the old play leaves the new music";
  Step(0.125);
  EXPECT_EQ(events->PlayingSounds().size(), 1u) << "only the music on the source is still tracked";
  events->Stop(Kiv::H("Shop"));
  EXPECT_EQ(bgm.clip(), nullptr);
  EXPECT_TRUE(events->PlayingSounds().empty());
}

// Late has a delay of 1.0 s, and an awaited play completes when its music starts. It is therefore
// still open at 0.5 s and done at 1.0 s.
TEST_F(SoundEventPlayerTest, DelaysAndTheirCancellation) {
  Load("Late");
  auto play = events->PlayAsync(Kiv::H("Late"), {});
  Step(0.5);
  EXPECT_FALSE(play.IsCompleted());
  Step(0.5);
  EXPECT_EQ(engine.RunUntilComplete(play), 0);
  EXPECT_EQ(sound->BgmSource()->clip()->name, "Bgm2");

  // Takes Bgm2 off the source first. It would otherwise still be there at the end, and the null
  // check could not tell whether a cancelled play had started it.
  sound->StopBgm();
  plat::CancellationTokenSource cancel;
  auto cancelled = events->PlayAsync(Kiv::H("Late"), cancel.Token());
  // Both plays share one token. The awaited one reports the cancellation as an exception, while
  // the detached one has no awaiter and simply leaves the map.
  Handle detached = events->Play(Kiv::H("Late"), cancel.Token());
  Step(0.5);
  cancel.Cancel();
  EXPECT_THROW(engine.RunUntilComplete(cancelled), plat::OperationCanceledException);
  // The delays would have ended 0.5 s after the cancellation, so a full second goes well past the
  // moment at which the music would have started.
  Step(1.0);
  EXPECT_EQ(sound->BgmSource()->clip(), nullptr) << "neither cancelled play starts its music";
  EXPECT_FALSE(events->PlayingSounds().contains(detached));
}

TEST_F(SoundEventPlayerTest, SilentModeMutesBothSourcesAndVolumesOutsideTheRangeAreIgnored) {
  PresentationDeviceHook::IsMannerMode = [] { return true; };
  // The second phase again by hand: the player reads the ringer when it connects.
  auto second = sound->OnAllServiceInitializedAsync({});
  engine.RunUntilComplete(second);
  EXPECT_TRUE(sound->BgmSource()->mute());
  EXPECT_TRUE(sound->SeSource()->mute());
  // The hook still answers true at this point, so the unmute shows that the event decides by
  // itself.
  KivEvent::Publish(KivFrameworkEvent::OnLeaveMannerMode);
  EXPECT_FALSE(sound->BgmSource()->mute());
  EXPECT_FALSE(sound->SeSource()->mute());
  KivEvent::Publish(KivFrameworkEvent::OnEnterMannerMode);
  EXPECT_TRUE(sound->SeSource()->mute());

  // The static calls below reach the players through this object, so it has to exist before the
  // first of them.
  KivSound facade(sound, events);
  KivSound::SetVolumeBgm(0.5f);
  // A value outside 0 to 1 is dropped, not clamped: the level stays at 0.5 and does not become
  // 1.0. The bound 0.0 itself is accepted further down.
  KivSound::SetVolumeBgm(1.2f);
  KivSound::SetVolumeSe(0.25f);
  KivSound::SetVolumeSe(-0.1f);
  EXPECT_FLOAT_EQ(sound->BgmVolume, 0.5f);
  EXPECT_FLOAT_EQ(sound->BgmSource()->volume(), 0.5f);
  EXPECT_FLOAT_EQ(sound->SeVolume, 0.25f);
  KivSound::SetVolumeBgm(0.0f);
  EXPECT_FLOAT_EQ(sound->BgmVolume, 0.0f);
  EXPECT_TRUE(sound->SeSource()->mute()) << "volumes leave the mute alone";
}

TEST_F(SoundEventPlayerTest, EventsComeFromTheFirstAssetAndAClipThatFailsToLoadIsTriedAgain) {
  Load("Home");
  events->Play(Kiv::H("Home"), {});
  EXPECT_EQ(sound->BgmSource()->clip()->name, "Bgm1") << "the first asset's record";

  events->Play(Kiv::H("Missing"), {});
  // Missing was never loaded beforehand, so the play has to try the load itself, and the step
  // gives it time to fail.
  Step(0.25);
  EXPECT_EQ(sound->BgmSource()->clip(), nullptr) << "no clip: the music source is left without one";
  EXPECT_EQ(events->FindEvent(Kiv::H("Missing"))->LoadedClip, nullptr);
  // The clip name differs from the asset's file name and from the other clips, so the last check
  // can only pass with this new asset.
  Put("Sound/None.asset", nlohmann::json{{"name", "Late"}, {"length", 1}});
  events->Play(Kiv::H("Missing"), {});
  Step(0.25);
  ASSERT_NE(sound->BgmSource()->clip(), nullptr);
  EXPECT_EQ(sound->BgmSource()->clip()->name, "Late");
}

TEST_F(SoundEventPlayerTest, UnloadStopsWhatPlaysTheClipAndOnlyGivesItsLoadBack) {
  Load("Home");
  auto* home = events->FindEvent(Kiv::H("Home"));
  // Clip and load handle are copied before the unload because the record's own clip is null
  // afterwards. The copied handle still turns invalid, so validity follows the load and not the
  // copy.
  const auto clip = home->LoadedClip;
  const auto handle = home->LoadHandle;
  events->Play(Kiv::H("Home"), {});
  ASSERT_EQ(sound->BgmSource()->clip(), clip);
  KivSound facade(sound, events);
  KivSound::Unload(Kiv::H("Home"));
  EXPECT_EQ(sound->BgmSource()->clip(), nullptr) << "the music that played the clip stopped";
  EXPECT_FALSE(handle.IsValid()) << "its only reference was given back";
  EXPECT_EQ(home->LoadedClip, nullptr);
  EXPECT_EQ(clip->name, "Bgm1") << "the clip object itself is the store's, untouched";
  EXPECT_TRUE(events->PlayingSounds().empty());
}

// No facade object is created here, although the fixture's players run. Play answers with the
// invalid handle and the stop and pause calls do nothing, but setting a volume throws.
TEST_F(SoundEventPlayerTest, TheFacadeWithoutServicesIsGuarded) {
  EXPECT_EQ(KivSound::Play(Kiv::H("Home")), Handle::InvalidHandle);
  KivSound::StopBgm();
  KivSound::PauseSe();
  EXPECT_THROW(KivSound::SetVolumeBgm(0.5f), std::logic_error);
}

}  // namespace
}  // namespace kiv::testing
