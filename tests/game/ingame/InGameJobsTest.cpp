// The cut-scene, skill-effect and seagull jobs over the authored action and state assets:
// the opening cut scenes in order and their skip, queued passes with their start and end
// events (direct plays publish none), one skill effect at a time, and the seagull entry's
// "AdditionalTime" handshake. A missing asset plays nothing and completes its caller.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/event/KivEvent.h"
#include "framework/core/util/Kiv.h"
#include "framework/logic/actionstate/ActionStateSettings.h"
#include "framework/logic/actionstate/ActionStateSettingsAssetParser.h"
#include "framework/logic/actionstate/KivActionState.h"
#include "game/deck/view/FishingDeck.h"
#include "game/ingame/action/InGameActionWorld.h"
#include "game/ingame/event/InGameEvent.h"
#include "game/ingame/job/InGamePlayCutSceneActionJobSystem.h"
#include "game/ingame/job/InGamePlayRandomJobSystem.h"
#include "game/ingame/job/InGamePlaySkillEffectActionJobSystem.h"
#include "game/ingame/settings/InGameSettingsLoader.h"
#include "platform/assets/AssetStore.h"
#include "tests/game/ingame/InGameTestSupport.h"

namespace nerolu {
namespace {

// Thirty frames make one second, so the frame counts in these cases divide by 30: Frames(60) is
// two seconds.
constexpr float kJobStep = 1.0f / 30;
const std::string kActionFolder = "Assets/Project/Runtime/Asset/Local/Page/InGame/Action/";

/// The authored action asset `<folder>/<name>.asset`; null when there is none.
plat::Task<std::shared_ptr<kiv::ActionStateSettings>> AuthoredAction(std::string folder, std::string name) {
  // The inner parentheses join the strings before the path operator applies. "CutScene" and
  // "AllSkillEffect" give CutScene/AllSkillEffect.asset below kActionFolder.
  const std::filesystem::path path = std::filesystem::path(NEROLU_ASSETS_DIR) / (kActionFolder + folder + "/" + name + ".asset");
  // Null rather than an error, so that a loader can stand for an action that has no asset.
  if (!std::filesystem::exists(path)) co_return nullptr;
  std::ifstream in(path);
  auto settings = std::make_shared<kiv::ActionStateSettings>();
  // The asset is read as JSON into the settings made above. Malformed text makes parse throw,
  // unlike a missing file.
  nlohmann::json::parse(in).get_to(*settings);
  co_return settings;
}

class InGameJobsTest : public ingame_test::InGameFixture {
 protected:
  // Runs after the member initialisers, so the asset store and parser already exist when the
  // settings are loaded.
  InGameJobsTest() {
    parser->Initialize();
    plat::Task<std::shared_ptr<InGameSettings>> load = LoadInGameSettingsAsync(kInGameSettingsAddress, {});
    auto loaded = engine.RunUntilComplete(load);
    // An ASSERT macro returns from its function and cannot be used in a constructor. The failure
    // is recorded here, and the check below keeps a null from replacing the settings in `state`.
    EXPECT_NE(loaded, nullptr);
    if (loaded) state->InGameSettings = loaded;
  }
  // The world is ended in the destructor body, while the jobs, parser and action state are still
  // alive; members are destroyed after it.
  ~InGameJobsTest() override { world->TerminateWorld(); }

  /// One frame: the engine, the jobs, then the action world.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine.RunFrame(kJobStep);
      // Jobs update in the order they were initialised and ahead of the world, so an action that a
      // job starts in this step is seen by the world in the same frame.
      for (const auto& job : jobs) job->UpdateSystem(kJobStep, {});
      world->UpdateFrame(kJobStep, {});
    }
  }
  template <class T>
  void Initialize(const std::shared_ptr<T>& job) {
    // The job stays in this list until the fixture is destroyed, so Frames goes on updating it
    // even after a case has terminated it.
    jobs.push_back(job);
    plat::Task<> init = job->InitializeSystemAsync({});
    engine.RunUntilComplete(init, 50);
    // A failed ASSERT leaves this helper but not the test that called it, so the cases check the
    // players they need themselves.
    ASSERT_TRUE(init.IsCompletedSuccessfully());
  }
  /// Frames until `task` is done (false after `limit`).
  bool FramesUntil(plat::Task<>& task, int limit) {
    // Completion is tested before each frame, so a finished task costs none. The task cannot be
    // left to the engine alone, because the jobs and the action world advance through Frames.
    for (int i = 0; i < limit && !task.IsCompleted(); ++i) Frames(1);
    return task.IsCompleted();
  }

  // The cache lies in the fixture's temporary folder, apart from the authored assets.
  plat::AssetStore assets{plat::AssetStoreSettings{NEROLU_ASSETS_DIR, folder.path() / "cache", nullptr}};
  std::shared_ptr<kiv::ActionStateSettingsAssetParser> parser = std::make_shared<kiv::ActionStateSettingsAssetParser>();
  // Takes the parser, which must therefore stay declared above it.
  kiv::KivActionState actionState{parser};
  std::shared_ptr<InGameActionWorld> world = std::make_shared<InGameActionWorld>();
  std::vector<std::shared_ptr<InGameSystemBase>> jobs;
};

// With `withSkill` false just the AllSkillEffect action is missing, so one case can meet an absent
// asset and a present one side by side. Other kinds load the item-use action.
InGamePlayCutSceneActionJobSystem::ActionLoader CutSceneLoader(bool withSkill = true) {
  return [withSkill](InGameCutSceneKind kind, plat::CancellationToken) -> plat::Task<std::shared_ptr<kiv::ActionStateSettings>> {
    // `withSkill` lives in the lambda object and not in the coroutine's frame, so it is read
    // before the first co_await.
    if (kind == InGameCutSceneKind::AllSkillEffect && !withSkill) co_return nullptr;
    const std::string name = kind == InGameCutSceneKind::AllSkillEffect ? "AllSkillEffect" : "AllItemUseEffect";
    co_return co_await AuthoredAction("CutScene", name);
  };
}

TEST_F(InGameJobsTest, TheOpeningCutScenesPlayInOrderAndTheSkipCancelsTheOneOnShow) {
  auto job = std::make_shared<InGamePlayCutSceneActionJobSystem>(state, world, CutSceneLoader());
  Initialize(job);
  ASSERT_NE(job->Player(InGameCutSceneKind::AllItemUseEffect), nullptr);
  ASSERT_NE(job->Player(InGameCutSceneKind::AllSkillEffect), nullptr);
  EXPECT_EQ(job->GetCurrentPlayCutSceneKind(), InGameCutSceneKind::AllSkillEffect) << "the zero value before any play";

  std::vector<std::string> ended;
  plat::Task<> items = job->PlayCutSceneAsync(InGameCutSceneKind::AllItemUseEffect, {}, [&] { ended.push_back("items"); }, {});
  // One second of play. With the limit of 120 further frames below, the scene must last more than
  // one second and at most five.
  Frames(30);
  EXPECT_FALSE(items.IsCompleted()) << "the item-use scene lasts its states' times";
  EXPECT_EQ(job->GetCurrentPlayCutSceneKind(), InGameCutSceneKind::AllItemUseEffect);
  ASSERT_TRUE(FramesUntil(items, 120));
  EXPECT_EQ(ended, std::vector<std::string>{"items"});
  // The end of a play resets the current kind to None, which is not the value seen before the
  // first play.
  EXPECT_EQ(job->GetCurrentPlayCutSceneKind(), InGameCutSceneKind::None);

  plat::Task<> skills = job->PlayCutSceneAsync(InGameCutSceneKind::AllSkillEffect, {}, [&] { ended.push_back("skills"); }, {});
  Frames(10);
  job->CancelCurrentPlayCutScene(job->GetCurrentPlayCutSceneKind());
  EXPECT_EQ(job->GetCurrentPlayCutSceneKind(), InGameCutSceneKind::None);
  // The limit of two frames proves that the stop ended the wait, since the scene was cancelled
  // after a third of a second.
  ASSERT_TRUE(FramesUntil(skills, 2)) << "the awaiting caller goes on in the first frame after the stop";
  // Nothing is on show by now. The counts below confirm that this extra cancel publishes no event
  // either.
  job->CancelCurrentPlayCutScene(InGameCutSceneKind::AllSkillEffect);
  EXPECT_EQ(recorder->Count(InGameEvent::StartPlayCutScene), 0) << "direct plays publish no cut-scene event";
  EXPECT_EQ(recorder->Count(InGameEvent::EndPlayCutScene), 0);
  job->TerminateSystem();
}

TEST_F(InGameJobsTest, QueuedCutScenesPlayInOnePassBetweenOneStartAndOneEnd) {
  auto job = std::make_shared<InGamePlayCutSceneActionJobSystem>(state, world, CutSceneLoader());
  Initialize(job);
  // The queue is served from PlayWait, and this event takes the job there. The ASSERT stops the
  // case if it did not.
  kiv::KivEvent::Publish(InGameEvent::PostInitGame, InGameEvent::EventAtt);
  ASSERT_TRUE(job->CheckState(InGamePlayCutSceneActionJobSystemStateConst::PlayWait));
  std::vector<std::string> ended;
  job->PlayCutScene(InGameCutSceneKind::AllItemUseEffect, {}, [&] { ended.push_back("items"); });
  job->PlayCutScene(InGameCutSceneKind::AllSkillEffect, {}, [&] { ended.push_back("skills"); });
  // Checked before any frame has run: the first request publishes the start event at once, and the
  // second joins its pass without another.
  EXPECT_EQ(recorder->Count(InGameEvent::StartPlayCutScene), 1);
  Frames(40);
  job->PlayCutScene(InGameCutSceneKind::AllItemUseEffect, {}, [&] { ended.push_back("late"); });
  // Return to PlayWait marks the end of the pass. The bound of 600 frames, or 20 seconds, keeps a
  // stuck pass from hanging the case, and the checks below then fail.
  for (int i = 0; i < 600 && !job->CheckState(InGamePlayCutSceneActionJobSystemStateConst::PlayWait); ++i) Frames(1);
  EXPECT_EQ(ended, (std::vector<std::string>{"items", "skills", "late"})) << "a request during the pass joins it";
  EXPECT_EQ(recorder->Count(InGameEvent::StartPlayCutScene), 1);
  EXPECT_EQ(recorder->Count(InGameEvent::EndPlayCutScene), 1);
  EXPECT_TRUE(state->CutScenePlayRequestQueue.empty());

  job->PlayCutScene(InGameCutSceneKind::AllItemUseEffect, {}, [&] { ended.push_back("again"); });
  EXPECT_EQ(recorder->Count(InGameEvent::StartPlayCutScene), 2) << "back in PlayWait, a request starts a new pass";
  job->TerminateSystem();
}

TEST_F(InGameJobsTest, ACutSceneWithoutItsAssetOrMachineCompletesItsCallerUnplayed) {
  // Replaced before the job is created, so it is set up from empty settings instead of those
  // loaded by the fixture.
  state->InGameSettings = std::make_shared<InGameSettings>();  // no state settings: no machine
  auto job = std::make_shared<InGamePlayCutSceneActionJobSystem>(state, world, CutSceneLoader(false));
  Initialize(job);
  EXPECT_EQ(job->Player(InGameCutSceneKind::AllSkillEffect), nullptr);
  int ended = 0;
  plat::Task<> skills = job->PlayCutSceneAsync(InGameCutSceneKind::AllSkillEffect, {}, [&] { ++ended; }, {});
  // Complete on return, with no frame run: a caller that awaits a missing scene is not held up.
  EXPECT_TRUE(skills.IsCompletedSuccessfully());
  EXPECT_EQ(ended, 1);
  // The item-use asset does exist here, so this request depends on the missing machine alone. Its
  // callback also runs before the call returns.
  job->PlayCutScene(InGameCutSceneKind::AllItemUseEffect, {}, [&] { ++ended; });
  EXPECT_EQ(ended, 2) << "no machine to queue for";
  EXPECT_EQ(recorder->Count(InGameEvent::StartPlayCutScene), 0);
  job->TerminateSystem();
}

TEST_F(InGameJobsTest, OneSkillEffectPlaysAtATimeAndACancelFreesItsSlotOnce) {
  auto deckObject = plat::GameObject::Create("FishingDeck");
  auto service = deckObject->AddComponent<FishingDeckService>();
  // The job is given the service, so the service gets its deck before the job is built.
  service->fishingDeck.Set(deckObject->AddComponent<FishingDeck>());
  auto job = std::make_shared<InGamePlaySkillEffectActionJobSystem>(
      state, world,
      [](ETackleSkillEffectType type, plat::CancellationToken) -> plat::Task<std::shared_ptr<kiv::ActionStateSettings>> {
        if (type == ETackleSkillEffectType::TEST) co_return nullptr;
        // The enum value indexes the table of names, and the name found there is the asset's file
        // name. An asset must therefore be named exactly like its enumerator.
        co_return co_await AuthoredAction("Skill", std::string(EnumTraits<ETackleSkillEffectType>::names[static_cast<int>(type)]));
      },
      service, nullptr);
  Initialize(job);
  EXPECT_NE(state->SkillEffectStateDataArray[0].ActionPlayer, nullptr);
  EXPECT_EQ(state->SkillEffectStateDataArray[7].ActionPlayer, nullptr) << "no asset, no player";

  std::vector<std::string> ended;
  EXPECT_TRUE(job->PlayAction(ETackleSkillEffectType::BONUS, nullptr, [&] { ended.push_back("bonus"); }));
  // The refused request returns false and its callback is dropped: "refused" must not appear in
  // `ended` when the first effect finishes.
  EXPECT_FALSE(job->PlayAction(ETackleSkillEffectType::SHIELD, nullptr, [&] { ended.push_back("refused"); }))
      << "one effect at a time";
  // PlayAction takes the slot at once, but the play state and the player are checked after a frame
  // has let the job start it.
  Frames(1);
  EXPECT_EQ(state->SkillEffectStateDataArray[0].PlayState, InGameSkillEffectPlayState::Play);
  EXPECT_TRUE(state->SkillEffectStateDataArray[0].ActionPlayer->IsPlaying());
  int frames = 0;
  // Counts the frames until the callback runs and gives up after 200, so an effect that does not
  // end fails the case instead of hanging it.
  while (ended.empty() && frames < 200) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(ended, std::vector<std::string>{"bonus"});
  // Two seconds need 60 counted frames; the single frame run before the loop is not included.
  EXPECT_GE(static_cast<float>(frames) * kJobStep, 2.0f) << "the effect lasts its states' times";
  EXPECT_FALSE(job->IsPlayingSkillEffect());

  EXPECT_TRUE(job->PlayAction(ETackleSkillEffectType::SHIELD, nullptr, [&] { ended.push_back("shield"); }));
  Frames(3);
  job->CancelAction(-1);
  EXPECT_TRUE(job->IsPlayingSkillEffect()) << "-1 cancels nothing";
  job->CancelAction(static_cast<int>(ETackleSkillEffectType::SHIELD));
  EXPECT_FALSE(job->IsPlayingSkillEffect());
  // Three more seconds give a second completion time to show up, because a cancelled effect must
  // not call its callback again when its normal end would come.
  Frames(90);
  EXPECT_EQ(ended, (std::vector<std::string>{"bonus", "shield"})) << "the cancelled effect completed once";

  // Accepted although the loader gives this type no asset. The request still takes the slot and
  // frees it in the next frame.
  EXPECT_TRUE(job->PlayAction(ETackleSkillEffectType::TEST, nullptr, [&] { ended.push_back("test"); }));
  Frames(1);
  EXPECT_EQ(ended.back(), "test") << "an effect without a player completes at its start";
  EXPECT_FALSE(job->IsPlayingSkillEffect());
}

TEST_F(InGameJobsTest, ASeagullEntryDuringAVisitLengthensItAndOtherwiseStartsOne) {
  auto job = std::make_shared<InGamePlayRandomJobSystem>(
      state, world, [](InGameRandomActionKind kind, plat::CancellationToken) -> plat::Task<std::shared_ptr<kiv::ActionStateSettings>> {
        // Every kind other than SeagullCross uses the entry-and-exit action.
        const std::string name = kind == InGameRandomActionKind::SeagullCross ? "SeagullCross" : "SeagullEntryAndExit";
        co_return co_await AuthoredAction("Random", name);
      });
  Initialize(job);
  const auto seagull = job->Player(InGameRandomActionKind::SeagullEntryAndExit);
  const auto cross = job->Player(InGameRandomActionKind::SeagullCross);
  ASSERT_NE(seagull, nullptr);
  ASSERT_NE(cross, nullptr);
  const std::int64_t additional = kiv::Kiv::H("AdditionalTime");

  kiv::KivEvent::Publish(InGameEvent::EntrySeagull, InGameEvent::EventAtt);
  // Read without running a frame, so the event has to start the action while it is being
  // published.
  EXPECT_EQ(seagull->CurrentStateName(), std::optional<std::string>("Entry"));
  // The default is 0 too, so this holds whether the variable is unset or zero. The 10 expected
  // after the second entry must really have been written.
  EXPECT_EQ(seagull->GetVariableContainer()->Get(additional, 0.0f), 0.0f);
  kiv::KivEvent::Publish(InGameEvent::EntrySeagull, InGameEvent::EventAtt);
  EXPECT_EQ(seagull->GetVariableContainer()->Get(additional, 0.0f), 10.0f) << "a second entry lengthens the visit";
  EXPECT_EQ(seagull->CurrentStateName(), std::optional<std::string>("Entry")) << "and does not restart it";

  kiv::KivEvent::Publish(InGameEvent::CrossSeagull, InGameEvent::EventAtt);
  EXPECT_TRUE(cross->IsPlaying());
  EXPECT_EQ(cross->CurrentStateName(), std::optional<std::string>("Cross"));
  Frames(60);
  kiv::KivEvent::Publish(InGameEvent::CrossSeagull, InGameEvent::EventAtt);
  // No frame runs after the second event, so the crossing must be back in its state as soon as the
  // publication returns.
  EXPECT_EQ(cross->CurrentStateName(), std::optional<std::string>("Cross")) << "a running crossing starts again";
}

}  // namespace
}  // namespace nerolu
