/*
 * Static front for the one bound Updater: subscriptions are forwarded to it, and refused with an
 * invalid handle while none is bound.
 */
#include "framework/core/KivUpdate.h"

#include <utility>

namespace kiv {

namespace {
// Not owned; the updater must be unbound before it is destroyed, or later calls would use a
// dangling pointer.
Updater* g_updater = nullptr;
}  // namespace

void KivUpdate::Bind(Updater* updater) noexcept { g_updater = updater; }

void KivUpdate::Unbind(const Updater* updater) noexcept {
  // Only the current updater can clear the binding: if B was bound after A, a late Unbind(A)
  // leaves B in place.
  if (g_updater == updater) g_updater = nullptr;
}

bool KivUpdate::IsBound() noexcept { return g_updater != nullptr; }

Handle KivUpdate::Subscribe(UpdatePriority updatePriority, Action action, KivWeakOwner owner,
                            std::int32_t priority) {
  // The request is dropped, not queued, so a caller that comes before Bind must subscribe again.
  if (g_updater == nullptr) return Handle::InvalidHandle;
  return g_updater->Subscribe(updatePriority, std::move(action), std::move(owner), priority);
}

Handle KivUpdate::SubscribeFixed(UpdatePriority updatePriority, Action action, KivWeakOwner owner,
                                 std::int32_t priority) {
  if (g_updater == nullptr) return Handle::InvalidHandle;
  return g_updater->SubscribeFixed(updatePriority, std::move(action), std::move(owner), priority);
}

Handle KivUpdate::SubscribeMono(UpdatePriority updatePriority, Action action, KivWeakOwner owner,
                                std::int32_t priority) {
  return Subscribe(updatePriority, std::move(action), std::move(owner), priority);
}

Handle KivUpdate::SubscribeMonoFixed(UpdatePriority updatePriority, Action action, KivWeakOwner owner,
                                     std::int32_t priority) {
  return SubscribeFixed(updatePriority, std::move(action), std::move(owner), priority);
}

void KivUpdate::UnSubscribe(Handle& handle) {
  if (g_updater == nullptr || !handle.IsValid()) return;
  g_updater->UnSubscribe(handle);
  // Invalidated only after the updater has used it; a repeated call with the same handle then does
  // nothing.
  handle.SetInvalid();
}

}  // namespace kiv
