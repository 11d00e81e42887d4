// The update pass of the slot systems frame by frame: the run time a reader sees through
// Slots() between frames and when a request ends, when a held, updating, cancelled or
// life-less request ends and how often it is updated, a hook that sets its own run time
// back, and requests made by a completion callback in the middle of a pass.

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
using PassPlayer = ActionStatePlayer<PlainOwner>;

constexpr float kStep = 0.25f;

/// Counts its update steps. Setup text "hold" ends its update at the first step, "rewind"
/// keeps updating and sets its run time back to zero at each step, any other keeps updating.
template <class TConst>
class PassScriptSystem : public ActionStateSystemSlots<PassScriptSystem<TConst>, IAction, IActionSetup> {
 public:
  using Base = ActionStateSystemSlots<PassScriptSystem<TConst>, IAction, IActionSetup>;
  using Const = TConst;
  static std::shared_ptr<IActionSetup> CreateSetup(const IActionData& /*entry*/) { return nullptr; }
  void InitializeData(typename Base::Slot& /*slot*/) {}
  void UpdateData(float /*deltaTime*/, typename Base::Slot& slot, plat::CancellationToken /*cancelToken*/) {
    ++updates;
    if (slot.StringParam == "hold") {
      this->UpdateEnd(slot);
    } else if (slot.StringParam == "rewind") {
      slot.ExecutionTimeSec = 0.0f;
    }
  }
  int updates = 0;
};

struct FixedPassConst {
  static constexpr std::int32_t ActionBufferSize = 2;
  static constexpr bool IsFixedActionBuffer = true;
  static constexpr const char* ActionName = "Test.FixedPassScriptSystem";
  static constexpr std::int64_t ActionId = Kiv::H("Test.FixedPassScriptSystem");
};
struct GrowingPassConst {
  static constexpr const char* ActionName = "Test.GrowingPassScriptSystem";
  static constexpr std::int64_t ActionId = Kiv::H("Test.GrowingPassScriptSystem");
};
using FixedPassSystem = PassScriptSystem<FixedPassConst>;
using GrowingPassSystem = PassScriptSystem<GrowingPassConst>;

std::shared_ptr<ActionData> PassEntry(const std::string& text, float lifeTime) {
  auto entry = std::make_shared<ActionData>();
  entry->stringParam = text;
  entry->lifeTimeSec = lifeTime;
  return entry;
}

class ActionSlotPassTest : public ::testing::Test {
 protected:
  void TearDown() override { world->TerminateWorld(); }
  std::shared_ptr<PassPlayer> MakePlayer() { return PassPlayer::Create(std::make_shared<PlainOwner>(), world, nullptr); }
  std::shared_ptr<ActionWorld> world = std::make_shared<testing::ProbeWorld>();
};

TEST_F(ActionSlotPassTest, RunTimesEndsAndUpdateStepsFollowTheFrames) {
  struct Case {
    const char* text;
    float lifeTime;
    int cancelAfterFrame;  // 0: never
    std::vector<float> runTimes;  // read through Slots() after each frame while it runs
    int endFrame;  // 0: runs through all six frames
    float runTimeAtEnd;
    int updates;  // the request's own zero-time step included
  };
  const std::vector<Case> cases = {
      {"hold", 1.0f, 0, {0.25f, 0.5f, 0.75f}, 4, 1.0f, 1},
      {"update", 1.0f, 0, {0.25f, 0.5f, 0.75f}, 4, 1.0f, 5},
      // A cancel ends it at the next pass, without counting that frame.
      {"hold", 1.0f, 2, {0.25f, 0.5f}, 3, 0.5f, 1},
      {"update", 10.0f, 1, {0.25f}, 2, 0.25f, 2},
      // Without a life time only a cancel ends it.
      {"hold", 0.0f, 0, {0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f}, 0, 0.0f, 1},
      // A hook that sets its run time back has the change kept: it never reaches its end.
      {"rewind", 0.5f, 0, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, 0, 0.0f, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " life " + std::to_string(c.lifeTime));
    auto system = std::make_shared<FixedPassSystem>();
    system->InitializeSystem();
    auto player = MakePlayer();
    int frame = 0;
    int endFrame = 0;
    int ends = 0;
    float runTimeAtEnd = -1.0f;
    system->RequestSystem(
        PassEntry(c.text, c.lifeTime),
        [&] {
          ++ends;
          endFrame = frame;
          runTimeAtEnd = system->Slots()[0].ExecutionTimeSec;
        },
        player, {});
    std::vector<float> runTimes;
    for (frame = 1; frame <= 6; ++frame) {
      system->UpdateSystem(kStep, {});
      if (system->Slots()[0].IsUsed) runTimes.push_back(system->Slots()[0].ExecutionTimeSec);
      if (frame == c.cancelAfterFrame) system->CancelSystem(player.get());
    }
    EXPECT_EQ(runTimes, c.runTimes);
    EXPECT_EQ(system->updates, c.updates);
    if (c.endFrame == 0) {
      EXPECT_EQ(ends, 0);
      EXPECT_FALSE(system->IsNoReqData());
    } else {
      EXPECT_EQ(ends, 1);
      EXPECT_EQ(endFrame, c.endFrame);
      EXPECT_EQ(runTimeAtEnd, c.runTimeAtEnd);
      EXPECT_TRUE(system->IsNoReqData());
    }
  }
}

TEST_F(ActionSlotPassTest, RequestsMadeWhileAPassRunsAreCountedByTheirPlaceInIt) {
  // Slot 0 ends in the first frame; its callback makes two requests: the first takes slot
  // 0 again, behind the pass, the second finds every slot in use and adds slot 32, which
  // the same pass reaches after the others.
  auto system = std::make_shared<GrowingPassSystem>();
  system->InitializeSystem();
  auto player = MakePlayer();
  int ends = 0;
  system->RequestSystem(
      PassEntry("hold", kStep),
      [&] {
        ++ends;
        system->RequestSystem(PassEntry("hold", 10.0f), nullptr, player, {});
        system->RequestSystem(PassEntry("hold", 10.0f), nullptr, player, {});
      },
      player, {});
  for (int i = 1; i < 32; ++i) system->RequestSystem(PassEntry("hold", 10.0f), nullptr, player, {});
  ASSERT_EQ(system->Slots().size(), 32u);

  system->UpdateSystem(kStep, {});
  EXPECT_EQ(ends, 1);
  ASSERT_EQ(system->Slots().size(), 33u);
  EXPECT_EQ(system->Slots()[0].ExecutionTimeSec, 0.0f);
  EXPECT_EQ(system->Slots()[1].ExecutionTimeSec, kStep);
  EXPECT_EQ(system->Slots()[31].ExecutionTimeSec, kStep);
  EXPECT_EQ(system->Slots()[32].ExecutionTimeSec, kStep);
  for (const auto& slot : system->Slots()) EXPECT_TRUE(slot.IsUsed && slot.IsUpdateEnd);

  system->UpdateSystem(kStep, {});
  EXPECT_EQ(system->Slots()[0].ExecutionTimeSec, kStep);
  EXPECT_EQ(system->Slots()[1].ExecutionTimeSec, 2 * kStep);
  EXPECT_EQ(system->Slots()[32].ExecutionTimeSec, 2 * kStep);
  EXPECT_EQ(system->updates, 34) << "each request took one step, at its request";
  system->CompleteSystem(player.get());
  EXPECT_TRUE(std::none_of(system->Slots().begin(), system->Slots().end(), [](const auto& s) { return s.IsUsed; }));
}

}  // namespace
}  // namespace kiv
