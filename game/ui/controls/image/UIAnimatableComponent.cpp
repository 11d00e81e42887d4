/*
 * Starts a named clip and reports its end, with page-animation operations that finish at once for
 * subclasses to override.
 */
#include "game/ui/controls/image/UIAnimatableComponent.h"

namespace nerolu {

void UIAnimatableComponent::PlayAnimation() {
  const auto player = simpleAnimation.Get(*this);
  if (!player) return;
  player->set_enabled(true);
  // Repeated calls while the clip runs leave it running instead of starting it over.
  if (player->IsPlaying(CurrentAnimState)) return;
  player->Play(CurrentAnimState, true, true);
}

bool UIAnimatableComponent::IsAnimationEnd() const {
  const auto player = simpleAnimation.Get(*this);
  // Nothing to play counts as ended, so a caller that polls for the end does not wait forever.
  if (!player) return true;
  const auto* state = player->GetState(CurrentAnimState);
  return !state || state->normalizedTime() >= 1.0f;
}

// These defaults never call the callback; an override that takes one has to call it itself.
plat::Task<> UIAnimatableComponent::OpenAsync(std::function<void()>, plat::CancellationToken) { co_return; }
plat::Task<> UIAnimatableComponent::CloseAsync(bool, std::function<void()>, plat::CancellationToken) { co_return; }
plat::Task<> UIAnimatableComponent::BackOpenAsync(std::function<void()>, plat::CancellationToken) { co_return; }
plat::Task<> UIAnimatableComponent::BackCloseAsync(bool, std::function<void()>, plat::CancellationToken) { co_return; }
plat::Task<> UIAnimatableComponent::OnPushOpenAnimationAsync(std::string, std::string, plat::CancellationToken) {
  co_return;
}
plat::Task<> UIAnimatableComponent::OnPopOpenAnimationAsync(std::string, std::string, plat::CancellationToken) {
  co_return;
}

}  // namespace nerolu
