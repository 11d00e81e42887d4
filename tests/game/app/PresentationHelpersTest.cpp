// The effect facade over the framework's effect player and the asset store, the revival
// balloon on stepped frames, material overrides, render-texture clearing, the share
// texts, timeline sound signals through the sound services and the vibration table.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/presentation/effect/EffectPlayer.h"
#include "framework/presentation/sound/KivSound.h"
#include "framework/presentation/sound/SoundEventPlayer.h"
#include "framework/presentation/sound/SoundPlayer.h"
#include "framework/presentation/vibration/KivVibration.h"
#include "framework/presentation/vibration/VibrationEventPlayer.h"
#include "framework/presentation/vibration/VibrationPlayer.h"
#include "game/app/asset/AssetLoader.h"
#include "game/app/effect/CommonVibrationEvent.h"
#include "game/app/effect/EffectUtil.h"
#include "game/app/effect/PlaySoundSignal.h"
#include "game/app/effect/RenderTextureBufferCleaner.h"
#include "game/app/effect/RevivalEffect.h"
#include "game/app/effect/ShareMessage.h"
#include "game/app/effect/SpineUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/RenderTexture.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineAsset.h"
#include "tests/framework/presentation/PresentationEventTestSupport.h"

namespace nerolu {
namespace {

using kiv::Kiv;

// Checks presentation helpers by what they leave behind: positions, scales, colours, pixels,
// recorded audio calls and formatted texts. Tests that need stored assets or running services
// share a fixture: they put JSON under asset addresses, add components to its root object, start
// them and move time in explicit steps. The rest work on objects they create themselves. Much of
// the code is reached through static functions, so the bound facades, the official account and the
// active render target outlive a single call and are put back before a test ends.
const std::string kTemplates = "Assets/Project/Runtime/Asset/Local/Common/Effect/Particle/Template/";

// Holds a started effect player with one loadable template and one named offset. The static
// EffectUtil functions reach this player once a test constructs an EffectUtil over it.
class EffectUtilTest : public kiv::testing::PresentationEventFixture {
 protected:
  EffectUtilTest() {
    // HitStart is the one template with a document in the store, so it is the one that gets loaded
    // and played; the other addresses are compared as strings.
    Put(kTemplates + "HitStart.template",
        nlohmann::json{{"name", "HitStart"},
                       {"components", {{{"$type", "Effect"}}, {{"$type", "ParticleSystem"}, {"duration", 0.25}}}}});
    player = root->AddComponent<kiv::EffectPlayer>();
    // The offset is found by the hash of its name: Play is given Kiv::H("Head") and raises the
    // effect by 2 units times the scale.
    player->actionStateSystemSettings =
        std::make_shared<kiv::EffectOffsetSettings>(kiv::EffectOffsetSettings{{{"Head", glm::vec3(0.0f, 2.0f, 0.0f)}}});
    Start(player);
  }
  std::shared_ptr<kiv::EffectPlayer> player;
};

TEST_F(EffectUtilTest, EveryMemberHasItsAddressAndHashAndPlaysOnceLoaded) {
  // Binds the static functions to the player until Dispose. The address and key maps don't depend
  // on it.
  EffectUtil facade(player);
  ASSERT_EQ(EffectUtil::EffectAddressMap().size(), 20u);
  // A sample of the 20 members, mixing plain names with ones that carry underscores, since the
  // member's spelling goes into the address unchanged.
  const std::pair<EffectId, const char*> rows[] = {
      {EffectId::HitStart, "HitStart"},
      {EffectId::BoostUp_002, "BoostUp_002"},
      {EffectId::ef_Repair_skill_mark, "ef_Repair_skill_mark"},
      {EffectId::HitLoop, "HitLoop"},
      {EffectId::ef_RevivalEffect, "ef_RevivalEffect"},
  };
  for (const auto& [id, name] : rows) {
    const std::string address = kTemplates + name + ".template";
    EXPECT_EQ(EffectUtil::EffectAddressMap().at(id), address);
    // The key hashes the whole address, folder and extension included, not the bare effect name.
    EXPECT_EQ(EffectUtil::EffectKeyMap().at(id), Kiv::H(address));
  }

  // Not loaded: nothing is shown.
  EXPECT_EQ(EffectUtil::Play(EffectId::HitStart, glm::vec3(1, 1, 0), nullptr, 0), nullptr);
  // The load has to run to its end first: the same Play call returned null a moment ago and
  // returns an effect once the template is there.
  auto load = EffectUtil::LoadEffectTemplateAsync(EffectId::HitStart, 1, false, {});
  engine.RunUntilComplete(load);
  auto effect = EffectUtil::Play(EffectId::HitStart, glm::vec3(1, 1, 0), nullptr, Kiv::H("Head"), 0.5f);
  ASSERT_NE(effect, nullptr);
  // Worked through: (1, 1, 0) + (0, 2, 0) x 0.5 = (1, 2, 0).
  EXPECT_EQ(effect->gameObject().transform().position(), glm::vec3(1, 2, 0)) << "position + offset x scale";
  // The second overload takes the hashed address instead of the enum member and finds the same
  // loaded template.
  auto byKey = EffectUtil::Play(EffectUtil::EffectKeyMap().at(EffectId::HitStart), glm::vec3(0), nullptr, 0, 1.0f);
  EXPECT_NE(byKey, nullptr);

  // An id without a map entry throws, unlike a known id that isn't loaded, which answers null.
  EXPECT_THROW((void)EffectUtil::Play(static_cast<EffectId>(30), glm::vec3(0), nullptr, 0), std::out_of_range);
  facade.Dispose();
  // HitStart is mapped and played before, so this throw comes from the missing facade and not from
  // the id.
  EXPECT_THROW((void)EffectUtil::Play(EffectId::HitStart, glm::vec3(0), nullptr, 0), std::logic_error);
  EXPECT_EQ(EffectUtil::EffectAddressMap().size(), 20u) << "the maps stay";
}

/// A revival effect built as its template describes it: a scaled visual root holding the
/// balloon's sprite and its label.
class RevivalEffectTest : public kiv::testing::PresentationEventFixture {
 protected:
  RevivalEffectTest() {
    // The label's text comes from this table: key Revival, locale en-US.
    Put("Localization/InGameString.json",
        nlohmann::json{{"name", "InGameString"}, {"entries", {{"Revival", {{"en-US", "Revived!"}}}}}});
    object = plat::GameObject::Create("ef_RevivalEffect");
    // Both the balloon and the label hang below Visual, so scaling that one transform scales them
    // together.
    auto visual = plat::GameObject::Create("Visual", object.get());
    auto balloon = plat::GameObject::Create("Balloon", visual.get());
    auto text = plat::GameObject::Create("Label", visual.get());
    bg = balloon->AddComponent<plat::SpriteRenderer>();
    // Three different colour channels and a half alpha let the tests see that Play raises the
    // alpha to 1 and leaves the colour as it was.
    bg->color = glm::vec4(0.2f, 0.4f, 0.6f, 0.5f);
    label = text->AddComponent<plat::Text>();
    effect = object->AddComponent<RevivalEffect>();
    // The paths start below the effect's own object, so the balloon is "Visual/Balloon" without
    // the object's name in front.
    effect->visualRootPath = "Visual";
    effect->bgRendererPath = "Visual/Balloon";
    effect->labelPath = "Visual/Label";
    root = &visual->transform();
  }
  // Reads x alone and takes it for the whole scale.
  [[nodiscard]] float Scale() const { return root->localScale().x; }

  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<plat::SpriteRenderer> bg;
  std::shared_ptr<plat::Text> label;
  plat::LocalizationSystem localization{store};
  std::shared_ptr<RevivalEffect> effect;
  // Points into the Visual object without owning it. In this class the name hides the root object
  // of the shared fixture.
  plat::Transform* root = nullptr;
};

TEST_F(RevivalEffectTest, TheBalloonPopsUpHoldsAndFadesOverTwoSeconds) {
  effect->Play();
  EXPECT_EQ(label->text(), "Revived!");
  // Play sets the starting pose at once, before a frame has been stepped.
  EXPECT_EQ(Scale(), 0.0f);
  EXPECT_EQ(bg->color.a, 1.0f);
  EXPECT_TRUE(effect->IsAlive());
  float peak = 0.0f;
  // Four steps of 0.125 s. The scale is sampled after each one because the overshoot has gone
  // again by the last, where it rests at 1.
  for (int i = 0; i < 4; ++i) {  // the scale-in, 0.5 s
    Step(kStep);
    peak = std::max(peak, Scale());
  }
  EXPECT_GT(peak, 1.0f) << "the back-out ease overshoots";
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  // 0.5 + 1.25 = 1.75 s since Play, a quarter second before the end, so the alpha must lie
  // strictly between 0 and 1.
  Step(1.25);  // into the fade
  EXPECT_LT(bg->color.a, 1.0f);
  EXPECT_GT(bg->color.a, 0.0f);
  EXPECT_EQ(bg->color.r, 0.2f) << "the colour is kept, only the alpha changes";
  // Sprite and label fade in step; an exact comparison works because both carry the same alpha.
  EXPECT_EQ(label->color().a, bg->color.a);
  EXPECT_TRUE(effect->IsAlive());
  Step(0.25);  // 2.0 s in all
  EXPECT_FALSE(effect->IsAlive());
  EXPECT_EQ(bg->color.a, 0.0f);
}

// Covers a replay during a run, then a stop halfway. Play must drop the running animation, or the
// old one would end the balloon early.
TEST_F(RevivalEffectTest, ASecondPlayRestartsTheBalloonAndStopLeavesItWhereItStands) {
  effect->Play();
  Step(1.0);
  effect->Play();
  EXPECT_EQ(Scale(), 0.0f);
  EXPECT_EQ(bg->color.a, 1.0f);
  // This is 2.875 s after the first Play but 1.875 s after the second, so a balloon still on the
  // first clock would be dead by now.
  Step(1.875);
  EXPECT_TRUE(effect->IsAlive()) << "2.0 s from the second play, not the first";
  Step(0.125);
  EXPECT_FALSE(effect->IsAlive());

  effect->Play();
  // One second is past the 0.5 s scale-in and before the fade, so scale and alpha both stand at 1.
  Step(1.0);  // holding
  effect->Stop();
  EXPECT_FALSE(effect->IsAlive());
  // 1.0 + 1.5 = 2.5 s exceeds the balloon's 2.0 s. Had Stop only cleared the alive state, the fade
  // would have taken the alpha to 0.
  Step(1.5);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_EQ(bg->color.a, 1.0f);
}

// Overrides are kept per original material, with at most one replacement each.
TEST(SpineUtilTest, OverridesReplaceAndClearPerMaterial) {
  plat::Engine engine;
  auto object = plat::GameObject::Create("Tackle");
  auto renderer = object->AddComponent<plat::SkeletonRenderer>();
  auto skin = std::make_shared<plat::Material>("Skin");
  auto eyes = std::make_shared<plat::Material>("Eyes");
  auto gold = std::make_shared<plat::Material>("Gold");
  auto grey = std::make_shared<plat::Material>("Grey");
  SpineUtil::OverrideMaterial(*renderer, skin, gold);
  SpineUtil::OverrideMaterial(*renderer, skin, grey);  // replaces
  SpineUtil::OverrideMaterial(*renderer, eyes, gold);
  // Three calls leave two entries, skin to grey and eyes to gold, because the second call for skin
  // overwrote the first.
  EXPECT_EQ(renderer->CustomMaterialOverride().size(), 2u);
  EXPECT_EQ(renderer->DrawnMaterial(skin), grey);
  SpineUtil::ClearOverrideMaterial(*renderer, skin);
  SpineUtil::ClearOverrideMaterial(*renderer, skin);  // none left: nothing
  // Without an override the original material is drawn again, while the entry for the other
  // material stays.
  EXPECT_EQ(renderer->DrawnMaterial(skin), skin);
  EXPECT_EQ(renderer->DrawnMaterial(eyes), gold);
  // Leaving out the material drops all overrides of this renderer.
  SpineUtil::ClearOverrideMaterial(*renderer);
  EXPECT_TRUE(renderer->CustomMaterialOverride().empty());
}

TEST(RenderTextureBufferCleanerTest, ClearsColourAndDepthOnStartAndKeepsTheActiveTarget) {
  plat::Engine engine;
  // The third argument is the number of depth bits: 24 gives a depth buffer to clear, 0 gives
  // none.
  auto withDepth = plat::MakeObject<plat::RenderTexture>(4, 2, 24, plat::RenderTextureFormat::ARGB32);
  auto colourOnly = plat::MakeObject<plat::RenderTexture>(2, 2, 0, plat::RenderTextureFormat::ARGB32);
  auto screen = plat::MakeObject<plat::RenderTexture>(1, 1, 0, plat::RenderTextureFormat::ARGB32);
  // Colour and depth get values other than the cleared ones, otherwise the checks after Start
  // would prove nothing.
  withDepth->FillColor({1, 0.5f, 0.25f, 1});
  withDepth->FillDepth(0.3f);
  // Clearing has to switch the active target for a moment; with a third texture active, a missing
  // restore shows up.
  plat::RenderTexture::set_active(screen);

  auto object = plat::GameObject::Create("Cleaner");
  auto cleaner = object->AddComponent<RenderTextureBufferCleaner>();
  cleaner->rt = withDepth;
  engine.StepFrame();  // Start
  // (3, 1) is the last pixel of the 4 x 2 texture, the one farthest from the origin.
  EXPECT_EQ(withDepth->GetPixel(3, 1), (plat::RenderColor{0, 0, 0, 0}));
  EXPECT_EQ(withDepth->GetDepth(0, 0), plat::RenderTexture::ClearedDepth);
  EXPECT_EQ(plat::RenderTexture::active(), screen);

  // A texture without storage gets it; one without depth bits clears its colour only.
  cleaner->rt = colourOnly;
  EXPECT_FALSE(colourOnly->IsCreated());
  cleaner->ClearBuffer();
  EXPECT_TRUE(colourOnly->IsCreated());
  EXPECT_EQ(colourOnly->colorClearCount(), 1);
  EXPECT_EQ(colourOnly->depthClearCount(), 0);

  // A null texture makes ClearBuffer a no-op that leaves the active target alone as well.
  cleaner->rt = nullptr;
  cleaner->ClearBuffer();  // nothing
  EXPECT_EQ(plat::RenderTexture::active(), screen);

  auto idle = plat::GameObject::Create("Idle");
  auto off = idle->AddComponent<RenderTextureBufferCleaner>();
  // With the flag off, the first frame must leave the texture as it is. The fill comes after the
  // component is added but before that frame, so the white pixel shows Start didn't clear.
  off->clearOnStart = false;
  off->rt = withDepth;
  withDepth->FillColor({1, 1, 1, 1});
  engine.StepFrame();
  EXPECT_EQ(withDepth->GetPixel(0, 0), (plat::RenderColor{1, 1, 1, 1}));
  // The active target is static; it is released here so that later code doesn't draw to this
  // test's screen.
  plat::RenderTexture::set_active(nullptr);
}

TEST(ShareMessageTest, TextsFollowTheTable) {
  // Set before the table is built, since the rows call the formatters while they are being
  // initialised.
  ShareMessage::SetOfficialAccount("@nerolu_official");
  // The first list goes into the ordinary share texts, the second into the buy-and-open text.
  const ShareSettings two{{"#Nerolu", "#FishToEarn"}, {"#BuyAndOpen"}};
  // Settings that exist but hold no hashtags, as opposed to a null pointer; both leave the hashtag
  // lines out.
  const ShareSettings none{};
  const std::string body = "body";
  const std::vector<std::string> tags{"#a", "#b"};
  const std::string empty;
  struct Row {
    const char* what;
    std::string text;
    std::string expected;
  };
  // Amounts are rounded to four decimals at most (12.34567 becomes 12.3457) and drop trailing
  // zeros, except that a native share of 0 reads 0.000. Each hashtag ends with a line break, and
  // so does an account that follows hashtags; after a bare body the account closes the text
  // without one. The amounts are parsed as decimals because a float couldn't hold 123456789.123.
  const Row rows[] = {
      {"native share of 0", ShareMessage::FormatTextForNativeShare(0, &two), "0.000 $FYNQ\n#Nerolu\n#FishToEarn\n"},
      {"native share, four decimals at most", ShareMessage::FormatTextForNativeShare(plat::Decimal::Parse("12.34567"), nullptr),
       "12.3457 $FYNQ"},
      {"X share without hashtags", ShareMessage::FormatTextForXShare(plat::Decimal::Parse("12.5"), &none), "12.5 $FYNQ\n@nerolu_official"},
      {"X share with hashtags", ShareMessage::FormatTextForXShare(3, &two),
       "3 $FYNQ\n#Nerolu\n#FishToEarn\n@nerolu_official\n"},
      {"the points exactly above 2^24", ShareMessage::BuildZavoPointBody(plat::Decimal::Parse("123456789.123")),
       "123456789.123 $FYNQ"},
      {"eighteen places, to four", ShareMessage::BuildZavoPointBody(plat::Decimal::Parse("0.000000000000000001")),
       "0 $FYNQ"},
      {"buy and open without settings", ShareMessage::FormatBuyAndOpenTextForXShare(nullptr), ""},
      {"buy and open", ShareMessage::FormatBuyAndOpenTextForXShare(&two), "#BuyAndOpen\n"},
      {"no body, no tags, account", ShareMessage::FormatShareText(nullptr, nullptr, true), "@nerolu_official"},
      {"an empty body counts as absent", ShareMessage::FormatShareText(&empty, &tags, true), "#a\n#b\n@nerolu_official\n"},
      {"body only", ShareMessage::FormatShareText(&body, nullptr, false), "body"},
      {"tags only, account", ShareMessage::FormatHashtagsForXShare(&tags, true), "#a\n#b\n@nerolu_official\n"},
      {"tags only", ShareMessage::FormatHashtagsForXShare(&tags, false), "#a\n#b\n"},
  };
  for (const auto& row : rows) EXPECT_EQ(row.text, row.expected) << row.what;
  // A null list joins to an empty text instead of failing.
  EXPECT_EQ(ShareMessage::JoinHashtags(nullptr), "");
  // The account is static and would otherwise turn up in share texts made later.
  ShareMessage::SetOfficialAccount("");
}

// Builds one entry of a sound settings file. Only the event name and the clip address vary, so a
// recorded call can be traced back to its event by the clip.
nlohmann::json Sound(const std::string& name, const std::string& clip) {
  return {{"soundEventName", name}, {"type", "SE"},      {"audioFile", clip}, {"delay", 0},
          {"playCount", 0},         {"intervalTime", 0}, {"fadeTime", 0},     {"volumeScale", 1}};
}

// Runs the two sound services with a settings file of two events, each with its own clip.
class SoundSignalTest : public kiv::testing::PresentationEventFixture {
 protected:
  SoundSignalTest() {
    // Ten seconds leave ample room for a start at 1.5 s and the step that follows.
    Put("Sound/Barrel.asset", nlohmann::json{{"name", "Barrel"}, {"length", 10}});
    Put("Sound/Revival.asset", nlohmann::json{{"name", "Revival"}, {"length", 2}});
    // The event names match what the code under test asks for; each one leads to its clip through
    // the audioFile address.
    Put("Settings/Sound.asset", nlohmann::json{{"eventList",
                                                {Sound("BarrelRareSE", "Sound/Barrel.asset"),
                                                 Sound("RevivalSE", "Sound/Revival.asset")}}});
    sound = root->AddComponent<kiv::SoundPlayer>();
    events = root->AddComponent<kiv::SoundEventPlayer>();
    events->soundEventSettingsList = {{false, plat::AssetReferenceT<kiv::SoundEventSettings>("Settings/Sound.asset")}};
    facade = std::make_unique<kiv::KivSound>(sound, events);
    Start(sound, events);
  }
  // The body runs before any member is destroyed, so both players still exist when the services
  // stop. The facade goes after that.
  ~SoundSignalTest() override {
    StopServices();
    facade.reset();
  }
  std::shared_ptr<kiv::SoundPlayer> sound;
  std::shared_ptr<kiv::SoundEventPlayer> events;
  std::unique_ptr<kiv::KivSound> facade;
};

TEST_F(SoundSignalTest, ASoundSignalPlaysItsSoundFromItsStartTime) {
  auto signal = std::make_shared<PlaySoundSignal>();
  // The enum member leads to the event of the same name in the settings, and from there to the
  // Barrel clip.
  signal->SoundEventEnum = CommonSoundEventEnum::BarrelRareSE;
  signal->StartTime = 1.5f;
  auto timeline = std::make_shared<plat::TimelineAsset>();
  auto emitter = std::make_shared<plat::SignalEmitter>("Barrel", 0.25);
  emitter->asset = signal;
  timeline->markers.push_back(emitter);
  auto other = std::make_shared<plat::SignalEmitter>("Other", 0.5);
  other->asset = std::make_shared<plat::SignalAsset>();  // not a sound signal: ignored
  timeline->markers.push_back(other);
  // A marker that isn't a signal emitter at all; the receiver must not react to it either.
  timeline->markers.push_back(std::make_shared<plat::Marker>("Plain", 0.5));

  auto object = plat::GameObject::Create("Cutscene");
  auto director = object->AddComponent<plat::PlayableDirector>();
  // Playback starts from the explicit Play call below, not from waking up.
  director->playOnAwake = false;
  // The receiver sits on the director's own object, where it gets the signals the timeline emits.
  object->AddComponent<PlaySoundSignalReceiver>();
  director->Play(timeline);
  // One second carries the timeline past the markers at 0.25 s and 0.5 s.
  Step(1.0);

  const auto& source = sound->SeSource();
  // Exactly one call: the plain signal and the plain marker made no sound.
  ASSERT_EQ(source->calls().size(), 1u);
  const auto& call = source->calls().front();
  ASSERT_NE(call.clip, nullptr);
  EXPECT_EQ(call.clip->name, "Barrel");
  // The source has moved on since the call, so that time is added to the start. If the call came
  // at 0.25 s and the clock now reads 1.0 s, 0.75 s has played and the source stands at 2.25 s.
  const double playedSince = plat::Time::time() - call.time;
  EXPECT_NEAR(source->time(), 1.5 + playedSince, 1e-4) << "from 1.5 s into the clip";
}

TEST_F(SoundSignalTest, TheRevivalEffectStartsTheRevivalSoundWithItsBalloon) {
  Put("Localization/InGameString.json",
      nlohmann::json{{"name", "InGameString"}, {"entries", {{"Revival", {{"en-US", "Revived!"}}}}}});
  plat::LocalizationSystem localization{store};
  auto object = plat::GameObject::Create("ef_RevivalEffect");
  // No child objects and no paths are set up, so the effect must cope with missing visual root,
  // sprite and label.
  auto effect = object->AddComponent<RevivalEffect>();
  effect->Play();
  Step(0.5);
  const auto& calls = sound->SeSource()->calls();
  ASSERT_FALSE(calls.empty());
  ASSERT_NE(calls.back().clip, nullptr);
  // Looks at the latest call, as the number of calls before it doesn't matter here.
  EXPECT_EQ(calls.back().clip->name, "Revival");
  EXPECT_TRUE(effect->IsAlive()) << "the balloon runs without its parts as well";
}

TEST(CommonVibrationEventTest, EveryMemberPlaysTheEventNamedAfterIt) {
  const std::pair<CommonVibrationEventEnum, const char*> rows[] = {
      {CommonVibrationEventEnum::TestWeakShort, "TestWeakShort"},
      {CommonVibrationEventEnum::TestStrongShort, "TestStrongShort"},
      {CommonVibrationEventEnum::TestWeakLong, "TestWeakLong"},
      {CommonVibrationEventEnum::TestStrongLong, "TestStrongLong"},
      {CommonVibrationEventEnum::TackleHit, "TackleHit"},
      {CommonVibrationEventEnum::TackleFight, "TackleFight"},
      {CommonVibrationEventEnum::TackleZavoPick, "TackleZavoPick"},
  };
  // Comparing the sizes catches a map entry that has no row here, which the loop alone would pass
  // over.
  ASSERT_EQ(CommonVibrationEvent::EnumToReHashMap().size(), std::size(rows));
  for (const auto& [member, name] : rows) EXPECT_EQ(CommonVibrationEvent::EnumToReHashMap().at(member), Kiv::H(name));
  EXPECT_EQ(CommonVibrationEvent::TackleFight, Kiv::H("TackleFight"));
  plat::Engine engine;
  // 7 has no entry in the map. The call itself returns a task, and the exception comes out when
  // that task is run.
  auto outside = CommonVibrationEvent::PlayAsync(static_cast<CommonVibrationEventEnum>(7));
  EXPECT_THROW(engine.RunUntilComplete(outside), std::out_of_range);
  // With vibration not set up the facade answers the invalid handle.
  auto off = CommonVibrationEvent::PlayAsync(CommonVibrationEventEnum::TackleHit);
  EXPECT_EQ(engine.RunUntilComplete(off), kiv::Handle::InvalidHandle);
}

}  // namespace
}  // namespace nerolu
