// The game's common sounds and the background music that follows page loads and the
// fishing game's start, played through the sound services on stepped frames.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/event/KivFrameworkEventParameterId.h"
#include "framework/presentation/sound/KivSound.h"
#include "framework/presentation/sound/SoundEventPlayer.h"
#include "framework/presentation/sound/SoundPlayer.h"
#include "game/app/sound/CommonSoundEvent.h"
#include "game/app/sound/GameSoundPlayer.h"
#include "game/app/sound/PlayCommonSoundComponent.h"
#include "tests/framework/presentation/PresentationEventTestSupport.h"

namespace nerolu {
namespace {

using kiv::Kiv;
using kiv::KivEvent;
using kiv::KivFrameworkEvent;
using kiv::KivFrameworkEventParameterId;

// Sets up three clips and a three-entry settings list, starts the sound player, the event player
// and the game player on one root object, and reads the outcome from the two audio sources.
// Effects go from an enum member through its name hash to a call on the effect source. Music is
// driven from outside: a test publishes a page or game event and asks Music() which clip is
// playing, after a stepped frame where music has to start. Each started play is run to completion
// on the engine before its outcome is checked.
nlohmann::json Sound(const std::string& name, const std::string& type, const std::string& clip) {
  return {{"soundEventName", name}, {"type", type}, {"audioFile", clip}, {"delay", 0},
          {"playCount", 0},         {"intervalTime", 0}, {"fadeTime", 0}, {"volumeScale", 1}};
}

class GameSoundTest : public kiv::testing::PresentationEventFixture {
 protected:
  // The paths in the settings must match the ones put here: "Tap" becomes "Sound/Tap.asset", the
  // audioFile of GetWhalleSE. The players are added only once the assets are in place.
  GameSoundTest() {
    for (const char* clip : {"HomeClip", "FishingClip", "Tap"}) {
      Put(std::string("Sound/") + clip + ".asset", nlohmann::json{{"name", clip}, {"length", 60}});
    }
    // BarrelGrailSE has no entry in this list, which gives the PlayAsync test a member that is in
    // the table but has no sound.
    Put("Settings/Sound.asset", nlohmann::json{{"eventList",
                                                {Sound("HomeBgm", "BGM", "Sound/HomeClip.asset"),
                                                 Sound("InGameBgm", "BGM", "Sound/FishingClip.asset"),
                                                 Sound("GetWhalleSE", "SE", "Sound/Tap.asset")}}});
    sound = root->AddComponent<kiv::SoundPlayer>();
    events = root->AddComponent<kiv::SoundEventPlayer>();
    events->soundEventSettingsList = {
        {false, plat::AssetReferenceT<kiv::SoundEventSettings>("Settings/Sound.asset")}};
    facade = std::make_unique<kiv::KivSound>(sound, events);
    player = root->AddComponent<GameSoundPlayer>();
    Start(sound, events, player);
  }
  // Services stop first, while the facade built over the two sound players still exists.
  ~GameSoundTest() override {
    StopServices();
    facade.reset();
  }

  // A null name leaves the parameter out altogether, which is not the same as an empty name. The
  // caller passes the id that fits the event: PageName for a load, NextPageName for a page end.
  static void PublishPage(std::int64_t id, std::int64_t nameId, const char* name) {
    kiv::EventParameter ep(id);
    ep.AddAttribute(KivFrameworkEvent::EventAtt);
    if (name != nullptr) ep.AddParameter(nameId, std::string(name));
    KivEvent::Publish(ep);
  }
  static void PublishInGame(std::int64_t id) {
    kiv::EventParameter ep(id);
    ep.AddAttribute(GameSoundPlayer::InGameEventAtt);
    KivEvent::Publish(ep);
  }
  // A stopped source counts as silent even if it still holds a clip, so an empty text means no
  // music.
  [[nodiscard]] std::string Music() const {
    const auto& source = sound->BgmSource();
    return source->isPlaying() && source->clip() ? source->clip()->name : "";
  }

  std::shared_ptr<kiv::SoundPlayer> sound;
  std::shared_ptr<kiv::SoundEventPlayer> events;
  std::unique_ptr<kiv::KivSound> facade;
  std::shared_ptr<GameSoundPlayer> player;
};

TEST(CommonSoundEventTest, EveryMemberMapsToTheHashOfItsOwnName) {
  const std::pair<CommonSoundEventEnum, const char*> spelt[] = {
      {CommonSoundEventEnum::DecisionButtonSE, "DecisionButtonSE"},
      {CommonSoundEventEnum::HomeBgm, "HomeBgm"},
      {CommonSoundEventEnum::TestBGM, "TestBGM"},
      {CommonSoundEventEnum::GetWhalleSE, "GetWhalleSE"},
      {CommonSoundEventEnum::BrakeResultEffectSE, "BrakeResultEffectSE"},
      {CommonSoundEventEnum::LineBraketEffectSE, "LineBraketEffectSE"},
      {CommonSoundEventEnum::TackleBrakeEffectSE, "TackleBrakeEffectSE"},
      {CommonSoundEventEnum::GreatEnhancementEffect, "GreatEnhancementEffect"},
      {CommonSoundEventEnum::RarelityUpSE, "RarelityUpSE"},
      {CommonSoundEventEnum::TackleBoxAfterMintGreatSuccessEffectSE, "TackleBoxAfterMintGreatSuccessEffectSE"},
      {CommonSoundEventEnum::BarrelGrailSE, "BarrelGrailSE"},
  };
  const auto& map = CommonSoundEvent::EnumToReHashMap();
  for (const auto& [member, name] : spelt) EXPECT_EQ(map.at(member), Kiv::H(name)) << name;
  // 39 members, values 0..38, each with its own hash.
  std::set<std::int64_t> hashes;
  for (std::int32_t value = 0; value <= 38; ++value) {
    ASSERT_EQ(map.count(static_cast<CommonSoundEventEnum>(value)), 1U) << value;
    hashes.insert(map.at(static_cast<CommonSoundEventEnum>(value)));
  }
  // The set can hold at most 39 hashes and the map has at least 39 entries by now. Equality
  // therefore rules out both a shared hash (38 against 39) and an extra entry (39 against 40).
  EXPECT_EQ(hashes.size(), map.size());
  EXPECT_EQ(CommonSoundEvent::GreatEnhancementEffect, Kiv::H("GreatEnhancementEffect"));
}

TEST_F(GameSoundTest, PlayAsyncPlaysTheMembersEventAndRefusesValuesOutsideTheTable) {
  auto play = CommonSoundEvent::PlayAsync(CommonSoundEventEnum::GetWhalleSE);
  engine.RunUntilComplete(play);
  // An empty list must end the test here, because back() on it would be undefined.
  ASSERT_FALSE(sound->SeSource()->calls().empty());
  EXPECT_EQ(sound->SeSource()->calls().back().clip->name, "Tap");
  // No settings for this one: the sound service's case, completing normally.
  auto unset = CommonSoundEvent::PlayAsync(CommonSoundEventEnum::BarrelGrailSE);
  EXPECT_NO_THROW(engine.RunUntilComplete(unset));
  // A button's component plays its editor-chosen member.
  const auto button = root->AddComponent<PlayCommonSoundComponent>();
  button->soundEventId = CommonSoundEventEnum::GetWhalleSE;
  // The clip would be "Tap" again, so the growth of the call list is what shows that the button
  // played.
  const auto before = sound->SeSource()->calls().size();
  auto click = button->PlayAsync();
  engine.RunUntilComplete(click);
  EXPECT_EQ(sound->SeSource()->calls().size(), before + 1);
  // 39 is one past the last member. The call stands outside the check, so the exception has to
  // come out of the running task.
  auto outside = CommonSoundEvent::PlayAsync(static_cast<CommonSoundEventEnum>(39));
  EXPECT_THROW(engine.RunUntilComplete(outside), std::out_of_range);
}

TEST_F(GameSoundTest, MusicFollowsHomeLoadsFishingEntryAndGameStart) {
  PublishPage(KivFrameworkEvent::PostPageLoad, KivFrameworkEventParameterId::PageName, "Shop");
  Step(0.25);
  EXPECT_EQ(Music(), "");
  PublishPage(KivFrameworkEvent::PostPageLoad, KivFrameworkEventParameterId::PageName, "Home");
  Step(0.25);
  EXPECT_EQ(Music(), "HomeClip");

  // Leaving home for another page, or an event without the page name, keeps the music.
  PublishPage(KivFrameworkEvent::PageEnd, KivFrameworkEventParameterId::NextPageName, "Shop");
  PublishPage(KivFrameworkEvent::PageEnd, KivFrameworkEventParameterId::NextPageName, nullptr);
  PublishPage(KivFrameworkEvent::PostPageLoad, KivFrameworkEventParameterId::PageName, nullptr);
  Step(0.25);
  EXPECT_EQ(Music(), "HomeClip");

  // No frame is stepped before the next check, so the music has to stop within Publish itself.
  PublishPage(KivFrameworkEvent::PageEnd, KivFrameworkEventParameterId::NextPageName, "InGame");
  EXPECT_EQ(Music(), "") << "stopped at once";
  // This event carries the same attribute as PostInitGame, so silence here shows that the id is
  // tested as well.
  PublishInGame(Kiv::H("PreInitGame"));
  Step(0.25);
  EXPECT_EQ(Music(), "");
  PublishInGame(GameSoundPlayer::PostInitGame);
  Step(0.25);
  EXPECT_EQ(Music(), "FishingClip");

  // Back home: the home music starts again.
  PublishPage(KivFrameworkEvent::PostPageLoad, KivFrameworkEventParameterId::PageName, "Home");
  Step(0.25);
  EXPECT_EQ(Music(), "HomeClip");
}

TEST_F(GameSoundTest, DisposalRemovesTheSubscriptions) {
  player->Dispose();
  // Both events start music in the test above, so silence after them shows that neither
  // subscription is left.
  PublishInGame(GameSoundPlayer::PostInitGame);
  PublishPage(KivFrameworkEvent::PostPageLoad, KivFrameworkEventParameterId::PageName, "Home");
  Step(0.25);
  EXPECT_EQ(Music(), "");
  EXPECT_TRUE(player->IsDisposed());
}

}  // namespace
}  // namespace nerolu
