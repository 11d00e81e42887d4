#include "framework/core/update/KivUpdate.h"

#include <utility>

#include "framework/core/facade/FacadeSlot.h"

namespace kiv {

namespace {
FacadeSlot<Updater> g_slot{"KivUpdate"};
}  // namespace

void KivUpdate::Bind(Updater* updater) noexcept { g_slot.Bind(updater); }

void KivUpdate::Unbind(const Updater* updater) noexcept {
  g_slot.Unbind(updater);
}

bool KivUpdate::IsBound() noexcept { return g_slot.IsBound(); }

Handle KivUpdate::Subscribe(UpdatePriority updatePriority, Action action, KivWeakOwner owner,
                            std::int32_t priority) {
  if (g_slot.Raw() == nullptr) return Handle::InvalidHandle;
  return g_slot.Raw()->Subscribe(updatePriority, std::move(action), std::move(owner), priority);
}

Handle KivUpdate::SubscribeFixed(UpdatePriority updatePriority, Action action, KivWeakOwner owner,
                                 std::int32_t priority) {
  if (g_slot.Raw() == nullptr) return Handle::InvalidHandle;
  return g_slot.Raw()->SubscribeFixed(updatePriority, std::move(action), std::move(owner), priority);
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
  if (g_slot.Raw() == nullptr || !handle.IsValid()) return;
  g_slot.Raw()->UnSubscribe(handle);
  handle.SetInvalid();
}

}  // namespace kiv
