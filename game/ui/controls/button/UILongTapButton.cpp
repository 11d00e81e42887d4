/*
 * Runs a hold as a cancellable task: OnButtonDown starts it with a fresh holdSource_, and
 * OnButtonUp, OnDestroy or the next press cancels that source. The task also watches the scope
 * token of tasks_, so either token ends it. Sound and repeats are separate tasks, which lets the
 * click sound play on after a quick release.
 */
#include "game/ui/controls/button/UILongTapButton.h"

#include "game/app/sound/PlayCommonSoundComponent.h"
#include "game/ui/controls/ControlSupport.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UILongTapButton::Awake() {
  if (button.Get(*this) && playCommonSoundComponent_.expired())
    playCommonSoundComponent_ = gameObject().GetComponent<PlayCommonSoundComponent>();
}

void UILongTapButton::SetInteractable(bool value) {
  if (const auto b = button.Get(*this)) b->set_interactable(value);
}

bool UILongTapButton::IsInteractable() const {
  const auto b = button.Get(*this);
  return b && b->IsInteractable();
}

void UILongTapButton::OnButtonDown() {
  if (!IsInteractable()) return;
  if (const auto sound = playCommonSoundComponent_.lock()) {
    // The lambda holds the sound component by shared pointer, so the component object outlives the
    // playback.
    tasks_.Start([sound](plat::CancellationToken token) -> plat::Task<> {
      plat::Task<> play = sound->PlayAsync(token);
      co_await play;
    });
  }
  // The old source must be cancelled before emplace replaces it; otherwise a second press without
  // a release would leave two loops repeating.
  if (holdSource_) holdSource_->Cancel();
  holdSource_.emplace();
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this),
                              [](plat::WeakRef<UILongTapButton> self, plat::CancellationToken scopeToken,
                                 plat::CancellationToken holdToken) -> plat::Task<> {
                                auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scopeToken, holdToken});
                                const plat::CancellationToken token = linked.Token();
                                // The function is copied before the call, so an action that calls
                                // SetOnClickFunc does not destroy the function it is running in.
                                if (auto action = self->onClickFunc_) action();
                                co_await plat::Delay(static_cast<double>(self->pressMs) / 1000.0, token);
                                // With the defaults of 400 and 100 ms the action runs at about 0,
                                // 500, 600 and 700 ms: the first repeat waits for both delays.
                                while (!token.IsCancellationRequested() && self->IsInteractable()) {
                                  co_await plat::Delay(static_cast<double>(self->intervalMs) / 1000.0, token);
                                  // Checked again after the wait, because the button may have been
                                  // disabled meanwhile, for example by the previous run of the
                                  // action.
                                  if (!self->IsInteractable()) break;
                                  if (auto action = self->onClickFunc_) action();
                                }
                              }),
               holdSource_->Token());
}

void UILongTapButton::OnButtonUp() {
  if (holdSource_) holdSource_->Cancel();
}

void UILongTapButton::OnDestroy() {
  if (holdSource_) holdSource_->Cancel();
  tasks_.Dispose();
}

}  // namespace nerolu
