#pragma once
// KivUpdate: the static facade of the frame dispatcher (Updater), through which every
// part of the system subscribes to the frame update and the physics step. The Updater
// binds itself when it is made and unbinds in Dispose; without one, every subscribe
// returns the invalid handle and UnSubscribe does nothing.
//
//   handle_ = KivUpdate::Subscribe(UpdatePriority::View, [this](float dt) { Step(dt); }, this);
//   KivUpdate::UnSubscribe(handle_);   // handle_ comes back invalid

#include <cstdint>

#include "framework/core/util/Handle.h"
#include "framework/core/lifetime/KivWeakOwner.h"
#include "framework/core/update/UpdatePriority.h"
#include "framework/core/update/Updater.h"

namespace kiv {

class KivUpdate {
 public:
  using Action = Updater::Action;

  /// Makes the facade forward to `updater` (called by the Updater).
  static void Bind(Updater* updater) noexcept;
  /// Forgets `updater` if it is the bound one.
  static void Unbind(const Updater* updater) noexcept;
  [[nodiscard]] static bool IsBound() noexcept;

  /// The frame update, owned by a framework object.
  [[nodiscard]] static Handle Subscribe(UpdatePriority updatePriority, Action action, KivWeakOwner owner,
                                        std::int32_t priority = 0);
  /// The physics step, owned by a framework object.
  [[nodiscard]] static Handle SubscribeFixed(UpdatePriority updatePriority, Action action, KivWeakOwner owner,
                                             std::int32_t priority = 0);
  /// The frame update, owned by a component.
  [[nodiscard]] static Handle SubscribeMono(UpdatePriority updatePriority, Action action, KivWeakOwner owner,
                                            std::int32_t priority = 0);
  /// The physics step, owned by a component.
  [[nodiscard]] static Handle SubscribeMonoFixed(UpdatePriority updatePriority, Action action, KivWeakOwner owner,
                                                 std::int32_t priority = 0);
  /// Ends the subscription and sets `handle` invalid; ignored without an Updater or
  /// for the invalid handle.
  static void UnSubscribe(Handle& handle);
};

}  // namespace kiv
