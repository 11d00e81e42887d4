/*
 * Forwards static calls to the Updater held in one shared slot, so subscribers need no reference
 * to it. The Mono variants pass through their plain counterparts and land in the same tables.
 */
#include "framework/core/update/KivUpdate.h"

#include <utility>

#include "framework/core/facade/FacadeSlot.h"

namespace kiv {

namespace {
FacadeSlot<Updater> g_kivUpdateSlot{"KivUpdate"};
}  // namespace

void KivUpdate::Bind(Updater* updater) noexcept { g_kivUpdateSlot.Bind(updater); }

void KivUpdate::Unbind(const Updater* updater) noexcept {
  g_kivUpdateSlot.Unbind(updater);
}

bool KivUpdate::IsBound() noexcept { return g_kivUpdateSlot.IsBound(); }

Handle KivUpdate::Subscribe(UpdatePriority updatePriority, Action action, KivWeakOwner owner,
                            std::int32_t priority) {
  // The action is discarded here, not kept for an Updater bound later, so a caller that gets the
  // invalid handle has to subscribe again.
  if (g_kivUpdateSlot.Raw() == nullptr) return Handle::InvalidHandle;
  // Exceptions from the Updater, such as std::logic_error before its initialization, pass through
  // to the subscriber.
  return g_kivUpdateSlot.Raw()->Subscribe(updatePriority, std::move(action), std::move(owner), priority);
}

Handle KivUpdate::SubscribeFixed(UpdatePriority updatePriority, Action action, KivWeakOwner owner,
                                 std::int32_t priority) {
  if (g_kivUpdateSlot.Raw() == nullptr) return Handle::InvalidHandle;
  return g_kivUpdateSlot.Raw()->SubscribeFixed(updatePriority, std::move(action), std::move(owner), priority);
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
  if (g_kivUpdateSlot.Raw() == nullptr || !handle.IsValid()) return;
  g_kivUpdateSlot.Raw()->UnSubscribe(handle);
  // The caller's own handle is changed, so a repeated call stops at the test above; with no
  // Updater bound the handle keeps its value.
  handle.SetInvalid();
}

}  // namespace kiv
