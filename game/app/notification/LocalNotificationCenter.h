#pragma once
// LocalNotificationCenter: the device's local reminders of the game: one when the energy
// will be full again, and one per tackle when its running level-up ends. Announced times
// are scheduled through the notification sender and remembered in the schedule save file
// ("LocalNotificationData"), so that a later announcement replaces, and a completion or
// the fishing game's page cancels, the earlier one.
//
// Operations started by events run one after another in arrival order, each to its end
// before the next begins, so that two of them never interleave on the schedule file; a
// failed operation is logged and the next goes on.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/event/EventParameter.h"
#include "framework/core/util/Handle.h"
#include "framework/core/util/Kiv.h"
#include "framework/core/service/ServiceBase.h"
#include "framework/device/notification/LocalNotificationSender.h"
#include "game/protocol/save/SaveRecords.h"
#include "platform/engine/Component.h"

namespace nerolu {

class LocalNotificationParameter {
 public:
  static constexpr std::int64_t Time = kiv::Kiv::H("Time");
  static constexpr std::int64_t TackleId = kiv::Kiv::H("TackleId");
};

class LocalNotificationEvent {
 public:
  static constexpr std::int64_t EventAtt = kiv::Kiv::H("Project");
  static constexpr std::int64_t UpdateEnergyFullRecovery = kiv::Kiv::H("UpdateEnergyFullRecovery");
  static constexpr std::int64_t UpdateLevelUpTime = kiv::Kiv::H("UpdateLevelUpTime");
  static constexpr std::int64_t RemoveUpdateLevelUpTimeNotification = kiv::Kiv::H("RemoveUpdateLevelUpTimeNotification");
};

class LocalNotificationCenter final : public plat::Cloneable<LocalNotificationCenter, kiv::ServiceMonoBehaviourBase> {
 public:
  static constexpr const char* ChannelId = "channelId";
  static constexpr const char* ChannelTitle = "Default Channel";
  static constexpr const char* Description = "Generic notifications";
  static constexpr const char* StringTable = "NotificationString";

  LocalNotificationCenter() = default;
  /// A clone starts without subscriptions or queued operations.
  LocalNotificationCenter(const LocalNotificationCenter& other) : Cloneable(other), sender(other.sender) {}

  /// The notification sender (injected by the root scope).
  std::shared_ptr<kiv::LocalNotificationSender> sender;

  /// Registers the notification channel.
  plat::Task<> InitializeServiceAsync(plat::CancellationToken cancellation) override;
  /// Subscribes to game and framework events.
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken cancellation) override;
  /// Ends both subscriptions and drops the operations not yet begun.
  void Dispose() override;

  void OnProjectEvent(const kiv::EventParameter& eventParameter);
  void OnKivFrameworkEvent(const kiv::EventParameter& eventParameter);

  /// True while an operation runs or waits.
  [[nodiscard]] bool IsBusy() const noexcept { return queue_ && (queue_->running || !queue_->pending.empty()); }

 private:
  using Operation = std::function<plat::Task<>()>;
  struct Queue {
    std::deque<Operation> pending;
    bool running = false;
  };

  void Enqueue(Operation operation);
  static plat::Task<> Drain(std::shared_ptr<Queue> queue);
  static plat::Task<> AddScheduleAsync(std::shared_ptr<kiv::LocalNotificationSender> sender,
                                       saved::ELocalNotificationKind kind, kiv::EventParameter eventParameter);
  static plat::Task<> RemoveScheduleAsync(std::shared_ptr<kiv::LocalNotificationSender> sender,
                                          saved::ELocalNotificationKind kind, kiv::EventParameter eventParameter);

  kiv::Handle _projectEventHandle = kiv::Handle::InvalidHandle;
  kiv::Handle _frameworkEventHandle = kiv::Handle::InvalidHandle;
  std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
};

}  // namespace nerolu
