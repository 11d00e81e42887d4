/*
 * Runs the opening and closing sequences of a tab's content around activating its game object. On
 * the asynchronous path the pre-open hook runs before activation, so it can prepare data before
 * anything shows, and the post-close hook runs after deactivation. One token is passed through
 * each asynchronous sequence, and a hook that throws ends the sequence where it stands.
 */
#include "framework/ui/tab/UITabContentBase.h"

#include "platform/engine/GameObject.h"

namespace kiv {

void UITabContentBase::Open() {
  gameObject().SetActive(true);
  OnOpenSync();
  OnOpenAnimationSync();
}

void UITabContentBase::Close() {
  OnCloseSync();
  OnCloseAnimationSync();
  // Deactivation comes last so that the close hooks still work on an active object.
  gameObject().SetActive(false);
}

// Awaited tasks are named: gcc 12 destroys an awaited temporary twice when it throws.
plat::Task<> UITabContentBase::OpenAsync(plat::CancellationToken token) {
  token.ThrowIfCancellationRequested();
  plat::Task<> preOpen = OnPreOpenAsync(token);
  co_await preOpen;
  // A hook that ignored the token may return after the opening was superseded: a
  // cancelled opening never shows the content.
  token.ThrowIfCancellationRequested();
  gameObject().SetActive(true);
  // From here on a failure leaves the object active; hiding it again takes a close or
  // OnCancelAndReset.
  plat::Task<> animation = OnOpenAnimationAsync(token);
  co_await animation;
  plat::Task<> postOpen = OnPostOpenAsync(token);
  co_await postOpen;
}

plat::Task<> UITabContentBase::CloseAsync(plat::CancellationToken token) {
  token.ThrowIfCancellationRequested();
  plat::Task<> preClose = OnPreCloseAsync(token);
  co_await preClose;
  plat::Task<> closeAnimation = OnCloseAnimationAsync(token);
  co_await closeAnimation;
  // Unlike the opening, the token is not checked again here: once the close animation returns
  // normally, the object is hidden.
  gameObject().SetActive(false);
  plat::Task<> postClose = OnPostCloseAsync(token);
  co_await postClose;
}

void UITabContentBase::OnCancelAndReset() { gameObject().SetActive(false); }

plat::Task<> UITabContentBase::CheckedCompletion(plat::CancellationToken token) {
  token.ThrowIfCancellationRequested();
  co_return;
}

plat::Task<> UITabContentBase::OnPreOpenAsync(plat::CancellationToken token) { return CheckedCompletion(token); }
plat::Task<> UITabContentBase::OnOpenAnimationAsync(plat::CancellationToken token) { return CheckedCompletion(token); }
plat::Task<> UITabContentBase::OnPostOpenAsync(plat::CancellationToken token) { return CheckedCompletion(token); }
plat::Task<> UITabContentBase::OnPreCloseAsync(plat::CancellationToken token) { return CheckedCompletion(token); }
plat::Task<> UITabContentBase::OnCloseAnimationAsync(plat::CancellationToken token) { return CheckedCompletion(token); }
plat::Task<> UITabContentBase::OnPostCloseAsync(plat::CancellationToken token) { return CheckedCompletion(token); }

}  // namespace kiv
