/*
 * A two-state machine, running or holding, that reads and moves the director's clock; the caller
 * must Reset it before each play.
 */
#include "game/ui/cutscene/buyandopen/BarrelSwayLoop.h"

#include "platform/timeline/PlayableDirector.h"

namespace nerolu {

void BarrelSwayLoop::Reset(const BarrelEffect& effect) noexcept {
  remainingLoops_ = effect.SwayLoopCount;
  pauseSeconds_ = effect.SwayLoopPauseSeconds;
  swayPausing_ = false;
  elapsedPauseSeconds_ = 0.0f;
}

BarrelSwayLoop::Step BarrelSwayLoop::Update(plat::PlayableDirector& director, float deltaTime) {
  if (swayPausing_) {
    elapsedPauseSeconds_ += deltaTime;
    if (elapsedPauseSeconds_ < pauseSeconds_) return Step::None;
    swayPausing_ = false;
    director.set_speed(1.0);
    --remainingLoops_;
    director.set_time(SwayLoopStartSeconds);
    return Step::LoopRestarted;
  }
  // With 2 loops drawn the section plays three times; once the count is 0 the timeline runs on
  // past 35/24 s untouched.
  if (remainingLoops_ > 0 && director.time() >= static_cast<double>(SwayLoopEndSeconds)) {
    swayPausing_ = true;
    elapsedPauseSeconds_ = 0.0f;
    director.set_speed(0.0);
    return Step::PauseStarted;
  }
  return Step::None;
}

}  // namespace nerolu
