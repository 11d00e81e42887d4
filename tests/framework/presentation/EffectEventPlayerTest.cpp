/*
 * Plays effect events through a real player on simulated engine time and checks when effects
 * appear, which pools hold them and which plays are still tracked. The fixture writes JSON assets
 * for prefabs and event lists, puts both components on one root object and starts the effect
 * player before the event player. Tests then issue plays by hashed event name, or by prefab
 * address for the player itself, and advance the clock with Step or RunUntilComplete. What
 * happened is read from a static list of play times, the pools' idle counts and the map of playing
 * effects.
 */
#include "framework/presentation/effect/EffectEventPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/event/KivEvent.h"
#include "framework/presentation/effect/KivEffect.h"
#include "framework/presentation/event/PresentationEventMap.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "tests/framework/presentation/PresentationEventTestSupport.h"

namespace kiv::testing {
namespace {

/// An effect that records the game time of each play and releases itself once dead.
class RecordingEffect : public plat::Cloneable<RecordingEffect, Effect> {
 public:
  RecordingEffect() = default;
  RecordingEffect(const RecordingEffect& other) = default;
  // Static because the played objects are clones the test never creates itself; every instance
  // appends to this one list.
  static inline std::vector<double> plays;
  static inline bool autoRelease = false;
  void Play() override {
    Effect::Play();
    plays.push_back(plat::Time::time());
    if (autoRelease) SetAutoRelease();
  }
};

// The "$type" string must match the name the fixture registers for RecordingEffect. The 0.25 s
// particle duration sets how long an effect lives: the auto-release test expects it still out
// after 0.125 s and back in its pool 0.5 s later.
nlohmann::json Template(const std::string& name, const std::string& layer) {
  return {{"name", name},
          {"components", {{{"$type", "RecordingEffect"}}, {{"$type", "ParticleSystem"}, {"duration", 0.25}},
                          {{"$type", "ParticleSystemRenderer"}, {"sortingLayerName", layer}}}}};
}

// Delay and interval are in seconds. A Loop with a count of 0 has no end, while a Loop with an
// interval of 0 shows a single effect whatever its count.
nlohmann::json Event(const std::string& name, const std::string& type, const std::string& effect, double delay,
                     double interval, int count, bool onSite = false) {
  return {{"effectEventName", name}, {"type", type}, {"effectAssetRef", effect}, {"delay", delay},
          {"intervalTime", interval}, {"playCount", count}, {"isOnSite", onSite}};
}

class EffectEventPlayerTest : public PresentationEventFixture {
 protected:
  EffectEventPlayerTest() {
    // Registered before any prefab is loaded, since the templates name the component only by
    // string.
    plat::ComponentRegistry::Register<RecordingEffect>("RecordingEffect");
    // Statics outlive a test, so plays and the release flag from an earlier test in the same
    // process must be reset here.
    RecordingEffect::plays.clear();
    RecordingEffect::autoRelease = false;
    for (const char* layer : {"Character", "MainUI"}) {
      // An id of 0 is taken to mean that the layer is not there yet, which keeps later fixtures
      // from adding it twice.
      if (plat::SortingLayer::NameToID(layer) == 0) plat::SortingLayer::Add(layer);
    }
    Put("Effects/Hit.prefab", Template("Hit", "Character"));
    Put("Effects/Spark.prefab", Template("Spark", "Character"));
    // "Three" should play at 0.25, 0.75 and 1.25 s. "Resident" is the only on-site event. "Shared"
    // points to Hit here and to Spark in the next asset, so the effect it resolves to tells which
    // asset won.
    Put("Settings/Effects.asset",
        nlohmann::json{{"eventList",
                        {Event("Once", "OneShot", "Effects/Hit.prefab", 0, 0, 0),
                         Event("Three", "Loop", "Effects/Hit.prefab", 0.25, 0.5, 3),
                         Event("NoInterval", "Loop", "Effects/Hit.prefab", 0, 0, 3),
                         Event("Endless", "Loop", "Effects/Spark.prefab", 0, 0.5, 0),
                         Event("Resident", "OneShot", "Effects/Spark.prefab", 0, 0, 0, true),
                         Event("Shared", "OneShot", "Effects/Hit.prefab", 0, 0, 0)}}});
    Put("Settings/More.asset", nlohmann::json{{"eventList", {Event("Shared", "OneShot", "Effects/Spark.prefab", 0, 0, 0),
                                                             Event("Extra", "OneShot", "Effects/Spark.prefab", 0, 0, 0)}}});
    Put("Settings/Off.asset", nlohmann::json{{"isDisable", true},
                                             {"eventList", {Event("Hidden", "OneShot", "Effects/Hit.prefab", 0, 0, 0)}}});
    player = root->AddComponent<EffectPlayer>();
    player->actionStateSystemSettings = std::make_shared<EffectOffsetSettings>(
        EffectOffsetSettings{{{"Head", glm::vec3(1.0f, 2.0f, 0.0f)}}});
    events = root->AddComponent<EffectEventPlayer>();
    // Of these four entries two are loaded: the first, and the third, which lists the same asset
    // as the second but without the flag that gets an entry skipped.
    events->effectEventSettingsList = {{false, plat::AssetReferenceT<EffectEventSettings>("Settings/Effects.asset")},
                                       {true, plat::AssetReferenceT<EffectEventSettings>("Settings/More.asset")},
                                       {false, plat::AssetReferenceT<EffectEventSettings>("Settings/More.asset")},
                                       {false, plat::AssetReferenceT<EffectEventSettings>("Settings/Off.asset")}};
    Start(player);
    Start(events);
  }
  // The destructor body runs before the members are destroyed, so services stop while player and
  // events still exist.
  ~EffectEventPlayerTest() override {
    StopServices();
  }

  // The result is empty when the player has no pool for the address, which the page-end test uses
  // to see that a pool was released.
  [[nodiscard]] std::shared_ptr<EffectPool> Pool(const char* address) const { return player->GetPool(Kiv::H(address)); }

  std::shared_ptr<EffectPlayer> player;
  std::shared_ptr<EffectEventPlayer> events;
};

TEST_F(EffectEventPlayerTest, LoopsShowTheirEffectsByCountAndIntervalAfterTheDelay) {
  // The static KivEffect calls reach these two components only because this object exists; the
  // last test leaves it out on purpose.
  KivEffect facade(events, player);
  auto load = KivEffect::LoadAsync(Kiv::H("Three"));  // the template's pool first, so timing starts at the call
  engine.RunUntilComplete(load);
  const double start = plat::Time::time();
  Handle first = KivEffect::Play(Kiv::H("Three"), glm::vec3(0.0f));
  Handle second = KivEffect::Play(Kiv::H("NoInterval"), glm::vec3(0.0f));
  EXPECT_EQ(first, 0) << "handles start at 0";
  EXPECT_EQ(second, 1);
  // Well past the last expected play at 1.25 s, so a surplus fourth play of the loop would show up
  // in the list.
  Step(3.0);
  std::vector<double> times;
  for (double t : RecordingEffect::plays) times.push_back(t - start);
  // The interval-less loop shows one effect at once; the counted one three, 0.5 s apart after its delay.
  EXPECT_EQ(times, (std::vector<double>{0.0, 0.25, 0.75, 1.25}));
  EXPECT_EQ(KivEffect::Play(Kiv::H("Unknown"), glm::vec3(0.0f)), Handle::InvalidHandle);
}

TEST_F(EffectEventPlayerTest, AnEndlessLoopRunsUntilEachKindOfStop) {
  enum class StopBy { Handle, Event, All };
  auto load = events->LoadAsync(Kiv::H("Endless"), {});
  engine.RunUntilComplete(load);
  // All three rounds share one player and pool, so each must end with no play left in the map.
  // Idle instances carry over from round to round, which is why the checks compare with idleBefore
  // and not with fixed numbers.
  for (const StopBy by : {StopBy::Handle, StopBy::Event, StopBy::All}) {
    SCOPED_TRACE(static_cast<int>(by));
    RecordingEffect::plays.clear();
    Handle handle = events->Play(Kiv::H("Endless"), glm::vec3(0.0f), nullptr, 0, 1.0f, {});
    Step(1.0);
    ASSERT_EQ(RecordingEffect::plays.size(), 3u) << "at 0, 0.5 and 1.0 s";
    const auto pool = Pool("Effects/Spark.prefab");
    const int idleBefore = pool->Pool().CountInactive();
    switch (by) {
      case StopBy::Handle:
        // Stop takes the handle by reference and invalidates it, which makes the second call
        // harmless.
        events->Stop(handle);
        EXPECT_EQ(handle, Handle::InvalidHandle);
        events->Stop(handle);  // again: nothing
        break;
      case StopBy::Event:
        events->Stop(Kiv::H("Endless"));
        break;
      case StopBy::All:
        events->Stop();
        break;
    }
    // Two seconds cover four intervals, so a loop that survived the stop would add plays.
    Step(2.0);
    EXPECT_EQ(RecordingEffect::plays.size(), 3u) << "no effect after the stop";
    // Stopping everything ends the loop but does not return its effects, unlike the other two
    // stops. The play therefore stays in the map until its effects are released by hand.
    if (by == StopBy::All) {
      EXPECT_EQ(pool->Pool().CountInactive(), idleBefore) << "Stop() leaves shown effects out";
      EXPECT_EQ(events->PlayingEffects().size(), 1u) << "its effects are still out";
      for (const auto& [h, play] : events->PlayingEffects()) {
        // Release must not erase the play from the map at once, as that would break the
        // surrounding iteration; the entry is expected gone only after the next Step.
        for (const auto& shown : play.PlayEffectList) shown.effect.lock()->Release();
      }
      Step(0.125);
      EXPECT_TRUE(events->PlayingEffects().empty()) << "the play leaves once its effects are back";
    } else {
      EXPECT_EQ(pool->Pool().CountInactive(), idleBefore + 3) << "the stop gives its effects back";
      EXPECT_TRUE(events->PlayingEffects().empty());
    }
  }
}

TEST_F(EffectEventPlayerTest, EffectsLandAtTheirOffsetOnTheirSortingLayer) {
  struct Case {
    std::int64_t offsetId;
    float scale;
    const char* layer;
    glm::vec3 expected;
    const char* expectedLayer;
  };
  // An offset is multiplied by the scale and added to the position: "Head" is (1, 2, 0), so at
  // scale 2 the effect lands at (3 + 2, 4 + 4, 5) = (5, 8, 5). An unknown offset id leaves the
  // position unchanged.
  const Case cases[] = {
      {0, 1.0f, nullptr, {3.0f, 4.0f, 5.0f}, "Character"},  // no offset: exactly at the position; template layer
      {Kiv::H("Head"), 2.0f, "MainUI", {5.0f, 8.0f, 5.0f}, "MainUI"},
      {Kiv::H("Nowhere"), 2.0f, "MainUI", {3.0f, 4.0f, 5.0f}, "MainUI"},
  };
  // "Once" uses the Hit prefab, so loading it readies the template that the direct player calls
  // below ask for by address.
  auto load = events->LoadAsync(Kiv::H("Once"), {});
  engine.RunUntilComplete(load);
  for (const Case& c : cases) {
    auto effect = player->Play(Kiv::H("Effects/Hit.prefab"), glm::vec3(3.0f, 4.0f, 5.0f), c.layer, c.offsetId, c.scale);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->transform().position(), c.expected);
    EXPECT_EQ(effect->gameObject().GetComponent<plat::ParticleSystemRenderer>()->sortingLayerName(), c.expectedLayer);
    EXPECT_TRUE(effect->gameObject().activeSelf());
    EXPECT_TRUE(effect->IsAlive());
    // Returned to the pool, the instance can serve the next case, which must then overwrite the
    // position and layer left on it.
    effect->Release();
  }
  EXPECT_EQ(player->Play(Kiv::H("Effects/None.prefab"), glm::vec3(0.0f), nullptr, 0, 1.0f), nullptr);
}

TEST_F(EffectEventPlayerTest, APageEndReleasesThePoolsOfOtherEventsAndTheirNextPlayLoadsAgain) {
  events->Play(Kiv::H("Once"), glm::vec3(0.0f), nullptr, 0, 1.0f, {});
  events->Play(Kiv::H("Resident"), glm::vec3(0.0f), nullptr, 0, 1.0f, {});
  Step(0.25);
  // Held across the page end, so the instances must be destroyed by the release itself and not by
  // the last pool pointer going away.
  const auto hitPool = Pool("Effects/Hit.prefab");
  ASSERT_TRUE(hitPool);
  ASSERT_TRUE(Pool("Effects/Spark.prefab"));
  // Weak pointers, so that the test does not keep the instances alive itself.
  std::vector<std::weak_ptr<plat::GameObject>> hitObjects;
  for (const auto& child : root->children()) {
    if (child->name() == "Hit(Clone)") hitObjects.push_back(child);
  }
  ASSERT_EQ(hitObjects.size(), 1u);

  KivEvent::OnLifeTimePageEnd("Home");
  Step(0.125);
  EXPECT_FALSE(Pool("Effects/Hit.prefab")) << "the page pool is gone";
  EXPECT_TRUE(Pool("Effects/Spark.prefab")) << "the on-site pool stays";
  EXPECT_FALSE(plat::IsAlive(hitObjects[0])) << "with its instances";

  RecordingEffect::plays.clear();
  events->Play(Kiv::H("Once"), glm::vec3(0.0f), nullptr, 0, 1.0f, {});
  Step(0.25);
  EXPECT_EQ(RecordingEffect::plays.size(), 1u) << "the template is loaded again";
  EXPECT_TRUE(Pool("Effects/Hit.prefab"));
}

TEST_F(EffectEventPlayerTest, EventsComeFromTheFirstEnabledAssetThatHoldsThem) {
  EXPECT_EQ(events->LoadedSettings().size(), 2u) << "the develop entry and the disabled asset are skipped";
  ASSERT_TRUE(events->FindEvent(Kiv::H("Shared")));
  EXPECT_EQ(events->FindEvent(Kiv::H("Shared"))->effectAssetRef.AssetGUID(), "Effects/Hit.prefab");
  EXPECT_TRUE(events->FindEvent(Kiv::H("Extra")));
  EXPECT_FALSE(events->FindEvent(Kiv::H("Hidden")));

  // The same name in two assets is settled by list order, but twice within one asset makes Start
  // throw.
  Put("Settings/Twice.asset", nlohmann::json{{"eventList", {Event("A", "OneShot", "x", 0, 0, 0),
                                                            Event("A", "OneShot", "y", 0, 0, 0)}}});
  auto object = plat::GameObject::Create("Other");
  auto other = object->AddComponent<EffectEventPlayer>();
  other->effectEventSettingsList = {{false, plat::AssetReferenceT<EffectEventSettings>("Settings/Twice.asset")}};
  EXPECT_THROW(Start(other), DuplicateEventNameException);
}

TEST_F(EffectEventPlayerTest, PlaysLeaveTheMapOnceTheirEffectsAreBackAndStopsLeaveReusedEffectsAlone) {
  RecordingEffect::autoRelease = true;
  // All five are started before time moves, so none can reuse another's instance and the pool
  // grows to five. InstanceCount still reports five once they are all idle.
  for (int i = 0; i < 5; ++i) events->Play(Kiv::H("Once"), glm::vec3(0.0f), nullptr, 0, 1.0f, {});
  Step(0.125);
  EXPECT_EQ(events->PlayingEffects().size(), 5u);
  Step(0.5);
  EXPECT_TRUE(events->PlayingEffects().empty()) << "the effects died and went back: nothing is left to stop";
  EXPECT_EQ(Pool("Effects/Hit.prefab")->InstanceCount(), 5);

  // A play whose effect went back and was taken by another play must not give it back again.
  RecordingEffect::autoRelease = false;
  Handle a = events->Play(Kiv::H("Once"), glm::vec3(0.0f), nullptr, 0, 1.0f, {});
  Step(0.125);
  const auto& shown = events->PlayingEffects().at(a).PlayEffectList;
  ASSERT_EQ(shown.size(), 1u);
  const auto effect = shown[0].effect.lock();
  // No Step follows until after the stop, so play a is still tracked and still lists this effect
  // when the other user has already taken it.
  effect->Release();
  const auto pool = Pool("Effects/Hit.prefab");
  const int idle = pool->Pool().CountInactive();
  auto taken = player->Play(Kiv::H("Effects/Hit.prefab"), glm::vec3(0.0f), nullptr, 0, 1.0f);
  ASSERT_EQ(taken, effect) << "the newest idle instance is taken again";
  events->Stop(a);
  EXPECT_FALSE(taken->IsInPool()) << "the other user keeps it";
  EXPECT_EQ(pool->Pool().CountInactive(), idle - 1);
}

TEST_F(EffectEventPlayerTest, PlayAsyncCompletesWithTheFirstEffectAndFailsWhenCancelled) {
  auto play = events->PlayAsync(Kiv::H("Three"), glm::vec3(0.0f), std::nullopt, 0, 1.0f, {});
  // Completes at the end of the 0.25 s delay with one effect shown; the plays at 0.75 and 1.25 s
  // fall into the Step below.
  const Handle handle = engine.RunUntilComplete(play);
  EXPECT_EQ(handle, 0);
  EXPECT_EQ(RecordingEffect::plays.size(), 1u) << "the first effect is shown when the delay ends";
  Step(2.0);
  EXPECT_EQ(RecordingEffect::plays.size(), 3u) << "the loop goes on after the awaited part";

  plat::CancellationTokenSource cancel;
  auto cancelled = events->PlayAsync(Kiv::H("Three"), glm::vec3(0.0f), std::nullopt, 0, 1.0f, cancel.Token());
  engine.StepFrame();
  // Cancelled after one frame, while the delay is still running, so the play count stays at three.
  cancel.Cancel();
  EXPECT_THROW(engine.RunUntilComplete(cancelled), plat::OperationCanceledException);
  EXPECT_EQ(RecordingEffect::plays.size(), 3u);
}

// The fixture's event player is running and knows "Once", so the empty play list shows that the
// static calls did not reach it. The async form completes with the invalid handle instead of
// throwing.
TEST_F(EffectEventPlayerTest, TheFacadeWithoutAPlayerDoesNothing) {
  Handle handle = KivEffect::Play(Kiv::H("Once"), glm::vec3(0.0f));
  EXPECT_EQ(handle, Handle::InvalidHandle);
  auto play = KivEffect::PlayAsync(Kiv::H("Once"), glm::vec3(0.0f));
  EXPECT_EQ(engine.RunUntilComplete(play), Handle::InvalidHandle);
  KivEffect::Stop();
  EXPECT_TRUE(RecordingEffect::plays.empty());
}

}  // namespace
}  // namespace kiv::testing
