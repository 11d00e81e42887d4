#pragma once
// Updater: the frame dispatcher. It keeps three tables of subscribers, called with the
// frame's time step once per frame update (UpdateRoot), once per physics step
// (FixedUpdateRoot) and once per late update (LateUpdateRoot); the framework scope's
// tick entry points drive them. Each table runs its groups in UpdatePriority order and,
// within a group, higher `priority` values first.
//
// Subscribers whose owner is gone or that were unsubscribed are skipped from then on
// and leave the tables lazily. A handler that throws ends the pass (the remaining
// handlers and groups wait for the next pass) and the failure reaches the caller of
// the pass. Main thread only. Subscribing before InitializeServiceAsync is an error.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/core/util/Handle.h"
#include "framework/core/subject/KivSubject.h"
#include "framework/core/lifetime/KivWeakOwner.h"
#include "framework/core/service/ServiceBase.h"
#include "framework/core/update/UpdatePriority.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

class Updater : public ServiceMonoBehaviourBase {
 public:
  /// A subscriber: receives the time step in seconds (the fixed step in physics steps).
  using Action = KivObserver<float>::ActionType;

  /// Binds KivUpdate to this dispatcher.
  Updater();
  ~Updater() override;

  /// Creates the fifteen subjects (five groups in three tables).
  plat::Task<> InitializeServiceAsync(plat::CancellationToken cancelToken) override;
  /// Forgets every handle and unbinds KivUpdate; ends with the base Dispose.
  void Dispose() override;

  /// Subscribes to the frame update; returns the subscription's handle. Handles of one
  /// dispatcher are 0, 1, 2, ... across the three tables. Throws std::logic_error
  /// before InitializeServiceAsync.
  [[nodiscard]] Handle Subscribe(UpdatePriority updatePriority, Action action, KivWeakOwner owner,
                                 std::int32_t priority = 0);
  /// Subscribes to the physics step.
  [[nodiscard]] Handle SubscribeFixed(UpdatePriority updatePriority, Action action, KivWeakOwner owner,
                                      std::int32_t priority = 0);
  /// Subscribes to the late update.
  [[nodiscard]] Handle SubscribePost(UpdatePriority updatePriority, Action action, KivWeakOwner owner,
                                     std::int32_t priority = 0);
  /// Ends a subscription of any table at once; an unknown handle is ignored.
  void UnSubscribe(Handle handle);

  /// The passes: the frame update, the physics step and the late update.
  void UpdateRoot();
  void FixedUpdateRoot();
  void LateUpdateRoot();

  /// True once InitializeServiceAsync has created the subjects.
  [[nodiscard]] bool IsInitialize() const noexcept { return isInitialize_; }
  /// The number of subscriptions the handle table holds.
  [[nodiscard]] std::size_t CountSubscription() const noexcept { return subscribeInfos_.size(); }

 private:
  static constexpr std::size_t GroupCount = static_cast<std::size_t>(UpdatePriority::Num);
  using Table = std::array<std::unique_ptr<KivSubject<float>>, GroupCount>;

  struct SubscribeInfo {
    UpdatePriority Priority;
    Handle handle;
    std::shared_ptr<KivObserver<float>> Observer;
  };

  Handle Add(Table& table, UpdatePriority updatePriority, Action action, KivWeakOwner owner, std::int32_t priority);
  void Pass(Table& table);
  void Sweep();

  Table listenerTable_;
  Table fixedListenerTable_;
  Table postListenerTable_;
  Handle handleSeed_ = Handle::InvalidHandle;
  /// The handle table, ordered by handle (handles only grow, so additions append).
  std::vector<SubscribeInfo> subscribeInfos_;
  bool isInitialize_ = false;
  /// Set when a notification purged destroyed observers whose handles are still held.
  bool sweepPending_ = false;
};

}  // namespace kiv
