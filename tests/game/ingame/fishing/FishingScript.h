#pragma once
// A timed script for the fishing machines: steps at their time (ms since the start) and
// checks of what each cell shows at a time; the runner steps 100 ms frames between them.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/ingame/fishing/FishingTestSupport.h"

namespace nerolu::fishing_test {

enum class Do {
  Hit,       // store a hit: bites in `a` ms, expires in `b` ms; flags broken / revived
  Tap,       // the player's tap and its catch request
  TapMulti,  // the same on the cell's second bite
  Win,
  Lose,
  Break,
  Revive,
  MissTap,   // the input system's miss-tap penalty request; `a` is the expected answer (0/1)
  TimeUp,
};

struct ScriptStep {
  std::int64_t atMs = 0;
  Do what = Do::Hit;
  int cell = 1;
  std::int64_t a = 0;
  std::int64_t b = 0;
  bool broken = false;
  bool revived = false;
  float tackleHp = 3;
};

struct ScriptCheck {
  std::int64_t atMs = 0;
  int cell = 1;
  std::int64_t shown = 0;
  std::int64_t multi = MultiConst::Idle;
};

/// Plays the steps and checks in time order (a step before a check of the same time).
inline void RunScript(FishingFixture& f, const std::vector<ScriptStep>& steps, const std::vector<ScriptCheck>& checks) {
  std::size_t s = 0;
  std::size_t c = 0;
  int hitNumber = 0;
  while (s < steps.size() || c < checks.size()) {
    const std::int64_t nextStep = s < steps.size() ? steps[s].atMs : INT64_MAX;
    const std::int64_t nextCheck = c < checks.size() ? checks[c].atMs : INT64_MAX;
    if (nextStep <= nextCheck) {
      const ScriptStep& step = steps[s++];
      f.FramesUntil(step.atMs);
      switch (step.what) {
        case Do::Hit:
          f.AddHit(step.cell, "hit-" + std::to_string(++hitNumber), step.a, step.b, step.broken, step.revived);
          break;
        case Do::Tap:
          f.Tap(step.cell);
          break;
        case Do::TapMulti:
          f.TapMultiHit(step.cell);
          break;
        case Do::Win:
          f.Result(step.cell, InGameEvent::CatchZavoSuccess, step.tackleHp);
          break;
        case Do::Lose:
          f.Result(step.cell, InGameEvent::CatchZavoFailed, step.tackleHp);
          break;
        case Do::Break:
          f.Result(step.cell, InGameEvent::CatchZavoFailedAndBreak, step.tackleHp);
          break;
        case Do::Revive:
          f.Result(step.cell, InGameEvent::CatchZavoFailedAndBreakAndRepair, step.tackleHp);
          break;
        case Do::MissTap:
          EXPECT_EQ(f.system->TryStartMissTapPenalty(DeckPosition(step.cell)), step.a != 0) << "at " << step.atMs;
          break;
        case Do::TimeUp:
          f.muted = true;
          kiv::KivEvent::Publish(InGameEvent::TimeUp, InGameEvent::EventAtt);
          f.muted = false;
          break;
      }
    } else {
      const ScriptCheck& check = checks[c++];
      f.FramesUntil(check.atMs);
      EXPECT_EQ(f.Shown(check.cell), check.shown) << "cell " << check.cell << " at " << check.atMs << " ms";
      EXPECT_EQ(f.system->CheckMultiHitState(DeckPosition(check.cell), check.multi), true)
          << "multi-hit machine of cell " << check.cell << " at " << check.atMs << " ms";
    }
  }
}

}  // namespace nerolu::fishing_test
