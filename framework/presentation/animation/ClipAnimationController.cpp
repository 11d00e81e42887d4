/*
 * Drives a clip animation held only weakly: each play cross-fades to a state, then looks at its
 * normalised time once a frame until the end or target is reached. The awaited play reports
 * through its task and obeys the caller's token, while the target play is started and forgotten
 * and obeys the controller's own token source. Neither coroutine touches the controller after its
 * first wait.
 */
#include "framework/presentation/animation/ClipAnimationController.h"

#include <stdexcept>

#include "platform/async/Awaitables.h"
#include "platform/engine/Time.h"

namespace kiv {

ClipAnimationController::ClipAnimationController(std::shared_ptr<plat::ClipAnimation> clipAnimation)
    : clipAnimation_(std::move(clipAnimation)) {}

ClipAnimationController::~ClipAnimationController() {
  // Ends the target play only; an awaited Play goes on until its own token or its animation ends
  // it.
  if (playCancellationTokenSource_) playCancellationTokenSource_->Cancel();
}

plat::ClipAnimationState* ClipAnimationController::GetState(const std::string& name) const {
  auto player = clipAnimation_.lock();
  return player ? player->GetState(name) : nullptr;
}

void ClipAnimationController::Stop() {
  if (auto player = clipAnimation_.lock()) player->Stop();
}

plat::Task<> ClipAnimationController::Play(std::string name, float fadeLength, plat::CancellationToken token) {
  const std::weak_ptr<plat::ClipAnimation> weak = clipAnimation_;
  auto player = weak.lock();
  // A missing state is an error here, whereas the target play and Set quietly do nothing.
  if (!player || !player->HasState(name)) throw std::invalid_argument("no animation state " + name);
  if (plat::ClipAnimationState* state = player->GetState(name)) state->set_speed(1.0f);
  player->CrossFade(name, fadeLength);
  // The strong reference is dropped before waiting, so a running play does not keep the animation
  // alive; each frame locks the weak pointer anew.
  player.reset();
  for (;;) {
    auto frame = plat::NextFrame(token);
    co_await frame;
    auto live = weak.lock();
    plat::ClipAnimationState* state = live ? live->GetState(name) : nullptr;
    // An animation or state that has gone away also completes the task normally, so completion
    // alone does not prove that the clip reached its end.
    if (!state || state->normalizedTime() >= 1.0f) co_return;
  }
}

void ClipAnimationController::Play(const std::string& name, float toNormalizedTime, float fadeLength) {
  if (playCancellationTokenSource_) playCancellationTokenSource_->Cancel();
  playCancellationTokenSource_ = std::make_unique<plat::CancellationTokenSource>();
  // forget: holds the animation weakly; the next Play or the controller's end cancels it
  PlayToAsync(name, toNormalizedTime, fadeLength, playCancellationTokenSource_->Token()).Forget();
}

plat::Task<> ClipAnimationController::PlayToAsync(std::string name, float target, float fadeLength,
                                                  plat::CancellationToken token) {
  const std::weak_ptr<plat::ClipAnimation> weak = clipAnimation_;
  auto player = weak.lock();
  if (!player || !player->HasState(name)) co_return;
  float t = player->GetState(name)->normalizedTime();
  player->Stop();
  // Starting exactly on the target counts as backwards: from 0.5 to 0.5 gives false. Backwards,
  // the speed is 0 and the loop below moves the time itself.
  const bool forwards = t < target;
  plat::ClipAnimationState* state = player->GetState(name);
  state->set_speed(forwards ? 1.0f : 0.0f);
  player->CrossFade(name, fadeLength);
  // The time read before Stop is written back after the cross-fade, so that play goes on from
  // where the state stood.
  state->set_normalizedTime(t);
  player.reset();
  for (;;) {
    auto frame = plat::NextFrame(token);
    co_await frame;
    auto live = weak.lock();
    state = live ? live->GetState(name) : nullptr;
    if (!state) co_return;
    if (!forwards) {
      t -= state->length() * plat::Time::deltaTime();
      state->set_normalizedTime(t);
    }
    if (forwards ? state->normalizedTime() >= target : state->normalizedTime() < target) {
      state->set_speed(0.0f);
      co_return;
    }
  }
}

void ClipAnimationController::Set(const std::string& name, float normalizeTime, plat::CancellationToken) {
  auto player = clipAnimation_.lock();
  if (!player || !player->HasState(name)) return;
  plat::ClipAnimationState* state = player->GetState(name);
  state->set_normalizedTime(normalizeTime);
  player->CrossFade(name, 0.0f);
  // Written again after the cross-fade so that the pose asked for is the one evaluated, whatever
  // the fade did to the time.
  state->set_normalizedTime(normalizeTime);
  player->Evaluate(0.0f);
  state->set_speed(0.0f);
}

}  // namespace kiv
