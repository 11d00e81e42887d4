// A kind that fixes its slot count: exactly that many simultaneous requests run, one
// more ends at once without taking a slot, and a slot is taken again only once its
// request has ended. Kinds without a fixed count keep growing (BuiltInSystemsTest).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/logic/actionstate/ActionData.h"
#include "framework/logic/actionstate/ActionStateSystemSlots.h"
#include "tests/framework/logic/ActionStateTestSupport.h"

namespace kiv {
namespace {

using testing::PlainOwner;
using SlotLimitPlayer = ActionStatePlayer<PlainOwner>;

/// Counts its updates per slot; never ends a request by itself.
class SlotLimitCountingSystem : public ActionStateSystemSlots<SlotLimitCountingSystem, IAction, IActionSetup> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 4;
    // Makes the declared 4 a hard limit. The growing kind below leaves this member out and is
    // treated as not fixed.
    static constexpr bool IsFixedActionBuffer = true;
    static constexpr const char* ActionName = "Test.SlotLimitCountingSystem";
    static constexpr std::int64_t ActionId = Kiv::H("Test.SlotLimitCountingSystem");
  };
  // No setup is needed: the hooks here work from the slot alone.
  static std::shared_ptr<IActionSetup> CreateSetup(const IActionData& /*entry*/) { return nullptr; }
  void InitializeData(Slot& /*slot*/) {}
  void UpdateData(float /*deltaTime*/, Slot& slot, plat::CancellationToken /*cancelToken*/) {
    // Indexing by slot number stays in range because a fixed kind has no slot beyond
    // ActionBufferSize; on a growing kind this vector would be too short.
    ++updates[static_cast<std::size_t>(slot.DataIndex)];
  }
  std::vector<int> updates = std::vector<int>(Const::ActionBufferSize, 0);
};

/// The same kind with the count declared but not fixed.
class SlotGrowingCountingSystem : public ActionStateSystemSlots<SlotGrowingCountingSystem, IAction, IActionSetup> {
 public:
  struct Const {
    // Without the fixed mark this 4 does not set the starting size either: the growth test finds
    // 32 slots after initialization.
    static constexpr std::int32_t ActionBufferSize = 4;
    static constexpr const char* ActionName = "Test.SlotGrowingCountingSystem";
    static constexpr std::int64_t ActionId = Kiv::H("Test.SlotGrowingCountingSystem");
  };
  static std::shared_ptr<IActionSetup> CreateSetup(const IActionData& /*entry*/) { return nullptr; }
  void InitializeData(Slot& /*slot*/) {}
  void UpdateData(float /*deltaTime*/, Slot& /*slot*/, plat::CancellationToken /*cancelToken*/) {}
};

// A life time of 0 means no end by time, so such a request runs until it is cancelled or
// completed.
std::shared_ptr<ActionData> SlotLimitEntry(float lifeTime) {
  auto entry = std::make_shared<ActionData>();
  entry->lifeTimeSec = lifeTime;
  return entry;
}

class ActionSlotLimitTest : public ::testing::Test {
 protected:
  void TearDown() override { world->TerminateWorld(); }
  std::shared_ptr<SlotLimitPlayer> MakePlayer() {
    // Gives each player an owner of its own, so cancelling or completing by player reaches that
    // player's requests alone.
    return SlotLimitPlayer::Create(std::make_shared<PlainOwner>(), world, nullptr);
  }
  std::shared_ptr<ActionWorld> world = std::make_shared<testing::ProbeWorld>();
};

TEST_F(ActionSlotLimitTest, AFixedKindRunsItsCountAndEndsTheRestAtOnce) {
  auto system = std::make_shared<SlotLimitCountingSystem>();
  system->InitializeSystem();
  ASSERT_EQ(system->Slots().size(), 4u);
  auto player = MakePlayer();
  std::vector<int> ended(6, 0);
  for (int i = 0; i < 6; ++i) {
    // The index is captured by value so each callback marks its own entry; the vector is captured
    // by reference and must outlive the system's requests.
    system->RequestSystem(SlotLimitEntry(1.0f), [&ended, i] { ++ended[static_cast<std::size_t>(i)]; }, player, {});
  }
  EXPECT_EQ(ended, (std::vector<int>{0, 0, 0, 0, 1, 1})) << "the fifth and sixth requests end inside the call";
  EXPECT_EQ(system->Slots().size(), 4u) << "a fixed kind never adds a slot";
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(system->Slots()[i].DataIndex, static_cast<int>(i));
    EXPECT_TRUE(system->Slots()[i].IsUsed);
  }
  // The refused requests did no work: the four slots were each updated once per request
  // made after them (every request runs a zero-time pass), the refused two included.
  EXPECT_EQ(system->updates, (std::vector<int>{6, 5, 4, 3}));

  // The passes made by the requests added no time, so this single step takes all four from 0 to
  // exactly their life time of 1.
  system->UpdateSystem(1.0f, {});
  EXPECT_EQ(ended, (std::vector<int>{1, 1, 1, 1, 1, 1})) << "each accepted request ends once, at its life time";
  // A further pass over the freed slots must not call a callback twice.
  system->UpdateSystem(1.0f, {});
  EXPECT_EQ(ended, (std::vector<int>{1, 1, 1, 1, 1, 1}));
  EXPECT_TRUE(system->IsNoReqData());
}

TEST_F(ActionSlotLimitTest, ASlotIsTakenAgainOnlyAfterItsRequestEnded) {
  auto system = std::make_shared<SlotLimitCountingSystem>();
  system->InitializeSystem();
  // Two players fill the four slots, 0 and 1 for the first, 2 and 3 for the second, so half can be
  // cancelled by player.
  auto first = MakePlayer();
  auto second = MakePlayer();
  int firstEnded = 0;
  int secondEnded = 0;
  int lateEnded = 0;
  for (int i = 0; i < 2; ++i) system->RequestSystem(SlotLimitEntry(0.0f), [&] { ++firstEnded; }, first, {});
  for (int i = 0; i < 2; ++i) system->RequestSystem(SlotLimitEntry(0.0f), [&] { ++secondEnded; }, second, {});
  system->RequestSystem(SlotLimitEntry(0.0f), [&] { ++lateEnded; }, second, {});
  EXPECT_EQ(lateEnded, 1) << "no slot was free";

  system->CancelSystem(first.get());
  EXPECT_EQ(firstEnded, 0) << "a cancel ends at the next pass";
  // The search for a slot comes before the pass. It still finds all four in use and refuses the
  // request, and the pass that follows frees slots 0 and 1.
  system->RequestSystem(SlotLimitEntry(0.0f), [&] { ++lateEnded; }, second, {});
  EXPECT_EQ(lateEnded, 2) << "cancelled slots still hold their requests";
  EXPECT_EQ(firstEnded, 2) << "the refused request's own pass ended the cancelled ones";

  // The same request is accepted now, so its callback stays silent and lateEnded remains 2.
  system->RequestSystem(SlotLimitEntry(0.0f), [&] { ++lateEnded; }, second, {});
  EXPECT_EQ(lateEnded, 2);
  EXPECT_EQ(system->Slots()[0].PlayerKey, second.get()) << "the first free slot in index order is taken";
  EXPECT_TRUE(system->Slots()[0].IsUsed);
  EXPECT_FALSE(system->Slots()[1].IsUsed);

  // Completing ends requests inside the call, with no further pass: the second player's two
  // original ones and the late one in slot 0, which brings lateEnded to 3.
  system->CompleteSystem(second.get());
  EXPECT_EQ(secondEnded, 2);
  EXPECT_EQ(lateEnded, 3);
  EXPECT_EQ(firstEnded, 2) << "nothing ends twice";
}

TEST_F(ActionSlotLimitTest, ADeclaredCountWithoutTheFixedMarkStillGrows) {
  // Checked at compile time, so a change in how the mark is detected stops the build.
  static_assert(SlotLimitCountingSystem::IsFixedActionBuffer());
  static_assert(!SlotGrowingCountingSystem::IsFixedActionBuffer());
  auto system = std::make_shared<SlotGrowingCountingSystem>();
  system->InitializeSystem();
  EXPECT_EQ(system->Slots().size(), 32u);
  auto player = MakePlayer();
  int ended = 0;
  // The first 32 requests fill the starting slots and the other 8 add one each, giving 40; none is
  // refused, so no callback runs yet.
  for (int i = 0; i < 40; ++i) system->RequestSystem(SlotLimitEntry(0.0f), [&] { ++ended; }, player, {});
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(system->Slots().size(), 40u);
  system->CompleteSystem(player.get());
  EXPECT_EQ(ended, 40);
}

TEST(ActionWorldDropTest, ADroppedPlayersRunningRequestsEndInThatFrame) {
  plat::Engine engine;
  auto world = std::make_shared<testing::ProbeWorld>();
  // The log is shared between tests, so entries of an earlier one would spoil the counts below.
  testing::ProbeLog().clear();
  // A life time of 100 seconds is far beyond the few frames stepped here, so an end in the log
  // cannot come from time running out.
  const auto data = testing::DataFrom(R"({"ActionStateList": [{"StateName": "A", "LifeTimeSec": 100, "ActionList": [)" +
                                      testing::Probe("held") + "]}]}");
  auto object = plat::GameObject::Create("Cell");
  // This player's owner is a component on a scene object and goes with it; the other player's
  // plain owner has no object to lose.
  auto scene = ActionStatePlayer<testing::OwnerComponent>::Create(object->AddComponent<testing::OwnerComponent>(), world);
  auto kept = ActionStatePlayer<PlainOwner>::Create(std::make_shared<PlainOwner>(), world);
  // The two players are different template types, so both are cast to their common base to share
  // one list.
  for (ActionStatePlayerBase* player : {static_cast<ActionStatePlayerBase*>(scene.get()),
                                        static_cast<ActionStatePlayerBase*>(kept.get())}) {
    auto setup = player->SetupAsync(data, {});
    ASSERT_TRUE(setup.IsCompletedSuccessfully());
    player->Play(nullptr, false);
  }
  testing::Step(engine, *world, 2);
  ASSERT_EQ(std::count(testing::ProbeLog().begin(), testing::ProbeLog().end(), "end:held"), 0);

  // The test still holds the player itself, so what ends the request is the loss of its owner, not
  // the release of the player.
  plat::Object::Destroy(object);
  testing::Step(engine, *world);
  // Both players log the same text, so the count of 1 says that one request ended, and IsPlaying()
  // below says it was not the kept player's.
  EXPECT_EQ(std::count(testing::ProbeLog().begin(), testing::ProbeLog().end(), "end:held"), 1)
      << "the orphan's request ended; the other player's still runs";
  testing::Step(engine, *world, 2);
  EXPECT_EQ(std::count(testing::ProbeLog().begin(), testing::ProbeLog().end(), "end:held"), 1);
  EXPECT_TRUE(kept->IsPlaying());
  // There is no fixture to do this, so the test ends the world itself while the kept player is
  // still running.
  world->TerminateWorld();
}

}  // namespace
}  // namespace kiv
