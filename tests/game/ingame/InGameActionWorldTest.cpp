// The in-game action world: the kinds its factory lists and the parent it defers to, and
// the request accounting of a fixed-count kind under the world's time scale: every
// accepted request ends exactly once, by its life time, its state's end, a cancel or its
// owner's destruction, and a request beyond the slots ends at once.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/logic/actionstate/ActionStatePlayer.h"
#include "framework/logic/actionsystem/WaitTimeActionStateSystem.h"
#include "game/ingame/action/InGameActionPlayers.h"
#include "game/ingame/action/InGameActionStateSystemFactory.h"
#include "game/ingame/action/InGameActionWorld.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/game/ingame/InGameActionTestSupport.h"
#include "tests/support/TestOwners.h"

namespace nerolu {
namespace {

using ingame_test::CountedRequests;
using ingame_test::CountingEntry;
using ingame_test::InGameCountingActionStateSystem;
using WorldTestPlayer = kiv::ActionStatePlayer<kiv::testing::OwnerComponent>;

// Checks the static list of kinds first, then lookups through worlds built on the factory. An id
// is answered by the factory's own kinds or by its parent, and an id that neither knows comes back
// as null.
TEST(InGameActionWorldTest, TheFactoryListsTheGameKindsAndDefersEveryOtherIdToItsParent) {
  const auto kinds = InGameActionStateSystemFactory::Kinds();
  ASSERT_EQ(kinds.size(), 23u);
  EXPECT_STREQ(kinds.front().ActionName, "Project.SkillEffectActionStateSystem");
  EXPECT_STREQ(kinds[9].ActionName, "Project.DeckCellOffsetActionStateSystem");
  EXPECT_STREQ(kinds.back().ActionName, "Project.PlayItemUseEffectActionStateSystem");
  std::set<std::int64_t> ids;
  for (const auto& kind : kinds) {
    const std::string name = kind.ActionName;
    EXPECT_TRUE(name.starts_with("Project.") && name.ends_with("ActionStateSystem")) << name;
    EXPECT_TRUE(kind.ActionBufferSize == 8 || kind.ActionBufferSize == 32 || kind.ActionBufferSize == 48) << name;
    ids.insert(kiv::Kiv::H(name));
  }
  // A set drops duplicates, so 23 entries from 23 names show that no two names hash to the same
  // id. A lookup by id could not tell two such kinds apart.
  EXPECT_EQ(ids.size(), 23u);
  const auto table = InGameActionStateSystemFactory::Table();
  // Row i of the table must carry the hash of the name of kind i, so a kind added to one list
  // needs its place in the other at the same index.
  for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].ActionId, kiv::Kiv::H(kinds[i].ActionName));

  plat::Engine engine;
  InGameActionWorld defaults;
  EXPECT_NE(defaults.GetSystem(kiv::WaitTimeActionStateSystem::Const::ActionId), nullptr)
      << "the default parent brings the framework's systems";
  // Only CountingParentFactory knows the counting kind. This null shows that the same lookup
  // further down is answered by the parent passed in, not by the world itself.
  EXPECT_EQ(defaults.GetSystem(InGameCountingActionStateSystem::Const::ActionId), nullptr);
  EXPECT_EQ(defaults.GetSystem(kiv::Kiv::H("Project.NoSuchActionStateSystem")), nullptr);

  InGameActionWorld world(std::make_shared<ingame_test::CountingParentFactory>());
  const auto counting = world.GetSystem(InGameCountingActionStateSystem::Const::ActionId);
  ASSERT_NE(counting, nullptr) << "the parent given at construction is searched";
  EXPECT_EQ(world.GetSystem(InGameCountingActionStateSystem::Const::ActionId), counting) << "one system per kind";
  EXPECT_EQ(std::dynamic_pointer_cast<InGameCountingActionStateSystem>(counting)->Slots().size(), 48u);
  EXPECT_NE(world.GetSystem(kiv::WaitTimeActionStateSystem::Const::ActionId), nullptr);
}

// What is expected to end the "hold" and "busy" entries: their own life time of 0.5 s, the end of
// a 1 s state, or nothing within the run.
enum class Ending { LifeTime, StateEnd, Never };

// One parameter row. The step is the unscaled frame time in seconds handed to UpdateFrame, so game
// time advances by step times timeScale per frame.
struct AccountingCase {
  float timeScale;
  float step;
  Ending ending;
};

class InGameActionAccountingTest : public ::testing::TestWithParam<AccountingCase> {};

// Three players each play one state with three entries, which makes nine requests. Tickets follow
// the order of the entries: 0, 3 and 6 are "hold", 1, 4 and 7 are "end", 2, 5 and 8 are "busy".
// The index arithmetic below relies on that order.
TEST_P(InGameActionAccountingTest, EveryAcceptedRequestEndsExactlyOnce) {
  const AccountingCase c = GetParam();
  plat::Engine engine;
  CountedRequests().clear();
  auto world = std::make_shared<InGameActionWorld>(std::make_shared<ingame_test::CountingParentFactory>());
  world->SetTimeScale(c.timeScale);
  // A scale of 0 is expected to act as 0.0001, not as a full stop. At a step of 1/30 the 0.5 s
  // life would then take 150000 frames, far beyond the run, so those cases count as never ending.
  const float scale = std::max(c.timeScale, 0.0001f);
  // The timed entry: 0.5 s of life, no life time under a 1 s state, or no end at all.
  const float life = c.ending == Ending::LifeTime ? 0.5f : 0.0f;
  // The 100 s state outlasts every run: two seconds of unscaled frames at scale 3 make only 6 s of
  // game time.
  const float stateLife = c.ending == Ending::StateEnd ? 1.0f : 100.0f;
  const auto data = ingame_test::PlayerDataFrom(R"({"ActionStateList": [{"StateName": "A", "LifeTimeSec": )" +
                                                std::to_string(stateLife) + R"(, "ActionList": [)" +
                                                CountingEntry("hold", life) + "," + CountingEntry("end", 0.0f) + "," +
                                                CountingEntry("busy", life) + "]}]}");
  std::vector<std::shared_ptr<plat::GameObject>> owners;
  std::vector<std::shared_ptr<WorldTestPlayer>> players;
  for (int i = 0; i < 3; ++i) {
    owners.push_back(plat::GameObject::Create("Owner" + std::to_string(i)));
    players.push_back(WorldTestPlayer::Create(owners.back()->AddComponent<kiv::testing::OwnerComponent>(), world,
                                              InGameActionWorld::GlobalVariables()));
    auto setup = players.back()->SetupAsync(data, {});
    ASSERT_TRUE(setup.IsCompletedSuccessfully());
    players.back()->Play(nullptr, false);
  }
  const auto frame = [&] {
    engine.StepFrame();
    world->UpdateFrame(c.step, {});
  };

  const float endAt = c.ending == Ending::LifeTime ? 0.5f : c.ending == Ending::StateEnd ? 1.0f : 1.0e9f;
  // The first frame on which game time reaches endAt. At scale 3 and step 1/30 a frame is worth
  // 0.1 s, so 0.5 s takes 5 frames. Subtracting 0.001 keeps a float quotient just above 5 from
  // rounding up to 6, and the cap of 1e6 keeps huge quotients within int.
  const int framesToEnd = static_cast<int>(std::min(1.0e6, std::ceil(endAt / (c.step * scale) - 1.0e-3)));
  // Two spare frames follow the expected end, but the run never exceeds two seconds of unscaled
  // frames, which is 60 at 1/30 and 120 at 1/60.
  const int framesRun = std::min(framesToEnd + 2, static_cast<int>(std::lround(2.0f / c.step)));
  int endedOnFrame = -1;
  for (int f = 1; f <= framesRun; ++f) {
    frame();
    // The count must hold at nine from the first frame on, so updating a running request never
    // makes a new one.
    ASSERT_EQ(CountedRequests().size(), 9u);
    if (endedOnFrame < 0 && CountedRequests()[0].ended > 0) endedOnFrame = f;
  }
  // Starting at 1 in steps of 3 visits each player's "end" entry, which completes in its first
  // update whatever the scale or the state's life.
  for (std::size_t i = 1; i < CountedRequests().size(); i += 3) {
    EXPECT_EQ(CountedRequests()[i].ended, 1) << "a kind's own end comes within the request";
  }
  // True only when the cap did not cut the run short, so the end must have been seen. Every scale
  // 0 case and every Never case takes the other branch.
  if (framesToEnd + 2 <= framesRun) {
    ASSERT_GT(endedOnFrame, 0);
    EXPECT_GE(static_cast<float>(endedOnFrame) * c.step * scale, endAt - 1.0e-4f) << "never earlier";
    // One frame of delay is tolerated, but an early end is not.
    EXPECT_LE(endedOnFrame, framesToEnd + 1);
    if (c.ending == Ending::LifeTime) {
      // The execution time was copied from the slot when the request completed. It counts scaled
      // time, so it must cover the whole 0.5 s life at any scale.
      EXPECT_GE(CountedRequests()[0].executionAtEnd, 0.5f - 1.0e-5f);
    }
  } else {
    EXPECT_EQ(endedOnFrame, -1) << "nothing ends before its time";
    // What ends the rest: a cancel for the first player, its owner's destruction for the second,
    // the state's forced end for the third.
    players[0]->Cancel();
    // The three players end in three different ways before the same frame, so the checks below
    // cover each way in a single run.
    plat::Object::Destroy(owners[1]);
    players[2]->Finish();
    frame();
  }
  frame();
  frame();
  // The extra frames give a second completion time to show. A count of 0 would be a lost request
  // and 2 a repeated one.
  for (const auto& request : CountedRequests()) EXPECT_EQ(request.ended, 1) << request.text;
  const auto system = std::dynamic_pointer_cast<InGameCountingActionStateSystem>(
      world->GetSystem(InGameCountingActionStateSystem::Const::ActionId));
  for (const auto& slot : system->Slots()) EXPECT_FALSE(slot.IsUsed);
  world->TerminateWorld();
}

// Three scales, two steps and three endings make 18 cases. Eight of them see the timed end, and
// the other ten rely on cancel, destruction or finish.
INSTANTIATE_TEST_SUITE_P(
    ScalesStepsAndLifeTimes, InGameActionAccountingTest,
    ::testing::Values(AccountingCase{1.0f, 1.0f / 30, Ending::LifeTime}, AccountingCase{1.0f, 1.0f / 60, Ending::LifeTime},
                      AccountingCase{3.0f, 1.0f / 30, Ending::LifeTime}, AccountingCase{3.0f, 1.0f / 60, Ending::LifeTime},
                      AccountingCase{0.0f, 1.0f / 30, Ending::LifeTime}, AccountingCase{0.0f, 1.0f / 60, Ending::LifeTime},
                      AccountingCase{1.0f, 1.0f / 30, Ending::StateEnd}, AccountingCase{1.0f, 1.0f / 60, Ending::StateEnd},
                      AccountingCase{3.0f, 1.0f / 30, Ending::StateEnd}, AccountingCase{3.0f, 1.0f / 60, Ending::StateEnd},
                      AccountingCase{0.0f, 1.0f / 30, Ending::StateEnd}, AccountingCase{0.0f, 1.0f / 60, Ending::StateEnd},
                      AccountingCase{1.0f, 1.0f / 30, Ending::Never}, AccountingCase{1.0f, 1.0f / 60, Ending::Never},
                      AccountingCase{3.0f, 1.0f / 30, Ending::Never}, AccountingCase{3.0f, 1.0f / 60, Ending::Never},
                      AccountingCase{0.0f, 1.0f / 30, Ending::Never}, AccountingCase{0.0f, 1.0f / 60, Ending::Never}));

// State A asks for 49 requests from a kind with 48 slots, and state B asks for one more. No life
// time is set and both states last 100 s, so only the change of state can end a request here.
TEST(InGameActionWorldTest, TheRequestBeyondTheSlotsEndsAtOnceAndTheSlotsComeBack) {
  plat::Engine engine;
  CountedRequests().clear();
  auto world = std::make_shared<InGameActionWorld>(std::make_shared<ingame_test::CountingParentFactory>());
  std::string entries;
  for (int i = 0; i < 49; ++i) entries += (i ? "," : "") + CountingEntry("hold", 0.0f);
  const auto data = ingame_test::PlayerDataFrom(R"({"ActionStateList": [{"StateName": "A", "LifeTimeSec": 100, "ActionList": [)" +
                                                entries + R"(]}, {"StateName": "B", "LifeTimeSec": 100, "ActionList": [)" +
                                                CountingEntry("hold", 0.0f) + "]}]}");
  auto owner = plat::GameObject::Create("Owner");
  auto player = WorldTestPlayer::Create(owner->AddComponent<kiv::testing::OwnerComponent>(), world, nullptr);
  auto setup = player->SetupAsync(data, {});
  ASSERT_TRUE(setup.IsCompletedSuccessfully());
  player->Play(nullptr, false);
  engine.StepFrame();
  world->UpdateFrame(1.0f / 30, {});
  // A request is recorded when its slot is initialized, so 48 records mean that the last entry
  // never reached a slot.
  ASSERT_EQ(CountedRequests().size(), 48u) << "the 49th request took no slot";
  for (const auto& request : CountedRequests()) EXPECT_EQ(request.ended, 0);

  player->ChangeState(kiv::Kiv::H("B"), false);
  engine.StepFrame();
  world->UpdateFrame(1.0f / 30, {});
  for (std::size_t i = 0; i < 48; ++i) EXPECT_EQ(CountedRequests()[i].ended, 1) << "the change of state ended them";
  // State A's slots must be released before B's request is made. In the other order B would find
  // all 48 taken and the count would stay at 48.
  ASSERT_EQ(CountedRequests().size(), 49u) << "a freed slot takes the next state's request";
  EXPECT_EQ(CountedRequests()[48].ended, 0);
  world->TerminateWorld();
}

// The kind name is the same in each call, so the differing answers come from the player alone: its
// class, its owner, or its being gone.
TEST(InGameActionWorldTest, AKindReachesOnlyThePlayerClassItServesWithItsOwner) {
  plat::Engine engine;
  auto world = std::make_shared<InGameActionWorld>();
  using PlainPlayer = kiv::ActionStatePlayer<kiv::testing::DisposableOwner>;
  auto owner = plat::GameObject::Create("Owner");
  auto served = WorldTestPlayer::Create(owner->AddComponent<kiv::testing::OwnerComponent>(), world, nullptr);
  auto other = PlainPlayer::Create(std::make_shared<kiv::testing::DisposableOwner>(), world, nullptr);
  const char* kind = "Project.TestActionStateSystem";
  EXPECT_EQ(InGameActionPlayerAs<WorldTestPlayer>(served, kind), served);
  EXPECT_EQ(InGameActionPlayerAs<WorldTestPlayer>(other, kind), nullptr) << "another class is refused, not cast";
  EXPECT_NE(InGameActionPlayerAs<PlainPlayer>(other, kind), nullptr);
  // The class still matches after this. The null that follows can come only from the disposed
  // owner, not from a failed cast.
  other->Dispose();
  EXPECT_EQ(InGameActionPlayerAs<PlainPlayer>(other, kind), nullptr) << "a player whose owner is gone";
  std::weak_ptr<kiv::IActionStatePlayer> gone;
  EXPECT_EQ(InGameActionPlayerAs<WorldTestPlayer>(gone, kind), nullptr);
  world->TerminateWorld();
}

}  // namespace
}  // namespace nerolu
