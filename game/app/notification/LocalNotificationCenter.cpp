/*
 * Turns events about energy and level-ups into device notifications and keeps the stored schedule
 * in step with them. The channel is registered first, and the subscriptions follow once all
 * services are initialized. Each event of interest becomes an operation holding the sender and a
 * copy of the event, and a single Drain loop works through the shared queue. Neither the
 * operations nor Drain use the center itself, so one that is under way can finish after the center
 * has been disposed.
 */
#include "game/app/notification/LocalNotificationCenter.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/event/KivFrameworkEventParameterId.h"
#include "framework/core/log/KivLog.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/app/util/ProjectUtil.h"
#include "platform/time/DateTime.h"

namespace nerolu {
namespace {

using saved::ELocalNotificationKind;

struct Texts {
  const char* title;
  const char* message;
};

// Gives keys into StringTable, not display texts; AddScheduleAsync looks them up when it
// schedules.
Texts TextsOf(ELocalNotificationKind kind) {
  return kind == ELocalNotificationKind::EnergyFullRecovery
             ? Texts{"EnergyFullRecoveryTitle", "EnergyFullRecoveryMessage"}
             : Texts{"LevelUpPossibleTitle", "LevelUpPossibleMessage"};
}

// Energy has a single reminder and needs no id. A level-up is told apart by its tackle, so two
// tackles keep separate entries.
std::optional<std::string> UniqueIdOf(ELocalNotificationKind kind, const kiv::EventParameter& ep) {
  if (kind == ELocalNotificationKind::EnergyFullRecovery) return std::nullopt;
  return ep.T<std::string>(LocalNotificationParameter::TackleId);
}

}  // namespace

plat::Task<> LocalNotificationCenter::InitializeServiceAsync(plat::CancellationToken) {
  // Stops the start here, before an event could queue an operation with a null sender.
  if (!sender) throw std::logic_error("LocalNotificationCenter has no notification sender");
  sender->RegisterChannel(ChannelId, ChannelTitle, Description);
  return plat::Task<>::CompletedTask();
}

plat::Task<> LocalNotificationCenter::OnAllServiceInitializedAsync(plat::CancellationToken) {
  _projectEventHandle = kiv::KivEvent::Subscribe(
      kiv::KivWeakOwner(this), [this](const kiv::EventParameter& ep) { OnProjectEvent(ep); },
      LocalNotificationEvent::EventAtt);
  _frameworkEventHandle = kiv::KivEvent::Subscribe(
      kiv::KivWeakOwner(this), [this](const kiv::EventParameter& ep) { OnKivFrameworkEvent(ep); },
      kiv::KivFrameworkEvent::EventAtt);
  return plat::Task<>::CompletedTask();
}

void LocalNotificationCenter::Dispose() {
  // Unsubscribing comes before the clearing, so no new event can refill the queue. An operation
  // already taken out of it runs on.
  kiv::KivEvent::UnSubscribe(_projectEventHandle);
  kiv::KivEvent::UnSubscribe(_frameworkEventHandle);
  queue_->pending.clear();
  ServiceMonoBehaviourBase::Dispose();
}

void LocalNotificationCenter::OnProjectEvent(const kiv::EventParameter& ep) {
  // The event record is copied: the operation may begin after the publisher's record is gone.
  const kiv::EventParameter copy = ep;
  if (ep.Id == LocalNotificationEvent::UpdateLevelUpTime) {
    Enqueue([s = sender, copy] { return AddScheduleAsync(s, ELocalNotificationKind::LevelUpgrade, copy); });
  } else if (ep.Id == LocalNotificationEvent::RemoveUpdateLevelUpTimeNotification) {
    Enqueue([s = sender, copy] { return RemoveScheduleAsync(s, ELocalNotificationKind::LevelUpgrade, copy); });
  } else if (ep.Id == LocalNotificationEvent::UpdateEnergyFullRecovery) {
    Enqueue([s = sender, copy] { return AddScheduleAsync(s, ELocalNotificationKind::EnergyFullRecovery, copy); });
  }
}

void LocalNotificationCenter::OnKivFrameworkEvent(const kiv::EventParameter& ep) {
  if (ep.Id != kiv::KivFrameworkEvent::PostPageLoad) return;
  if (!ep.HasParameter(kiv::KivFrameworkEventParameterId::PageName)) return;
  // The pointer form of any_cast gives null when the value is not a std::string, so such an event
  // is ignored instead of throwing.
  const auto* page = std::any_cast<std::string>(&ep.Parameter->at(kiv::KivFrameworkEventParameterId::PageName));
  if (page == nullptr || *page != "InGame") return;
  const kiv::EventParameter copy = ep;
  Enqueue([s = sender, copy] { return RemoveScheduleAsync(s, ELocalNotificationKind::EnergyFullRecovery, copy); });
}

void LocalNotificationCenter::Enqueue(Operation operation) {
  queue_->pending.push_back(std::move(operation));
  // The flag is set before Drain is called, so events arriving during an operation only append. If
  // three arrive while the first one waits, the same loop runs all four in order.
  if (!queue_->running) {
    queue_->running = true;
    Drain(queue_).Forget();  // forget: owns everything it uses (the shared queue)
  }
}

plat::Task<> LocalNotificationCenter::Drain(std::shared_ptr<Queue> queue) {
  while (!queue->pending.empty()) {
    // Taken out of the deque before the await, because Enqueue or Dispose may change the deque
    // while the operation is suspended.
    auto operation = std::move(queue->pending.front());
    queue->pending.pop_front();
    std::exception_ptr failure;
    try {
      co_await operation();
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) {
      try {
        std::rethrow_exception(failure);
      } catch (const std::exception& e) {
        kiv::KivLog::ErrorLog(std::string("local notification operation failed: ") + e.what());
      } catch (...) {
        kiv::KivLog::ErrorLog("local notification operation failed");
      }
    }
  }
  // Nothing suspends between the last empty check and this line, so an operation queued later
  // finds the flag down and starts a new loop.
  queue->running = false;
}

plat::Task<> LocalNotificationCenter::AddScheduleAsync(std::shared_ptr<kiv::LocalNotificationSender> sender,
                                                       ELocalNotificationKind kind, kiv::EventParameter ep) {
  const auto target = ep.T<plat::DateTime>(LocalNotificationParameter::Time);
  const auto now = plat::DateTime::UtcNow();
  // A time already past returns before the schedule file is read, so an earlier entry stays as it
  // was.
  if (now > target) co_return;
  const auto uniqueId = UniqueIdOf(kind, ep);
  const auto texts = TextsOf(kind);
  const std::string title = kiv::KivLocalize::Str(StringTable, texts.title);
  const std::string message = kiv::KivLocalize::Str(StringTable, texts.message);
  // Whole seconds, cut off and not rounded: 90.7 seconds ahead gives 90, and less than one second
  // gives 0.
  const std::int64_t delay = (target - now).Ticks() / plat::TimeSpan::TicksPerSecond;

  const auto found = co_await ProjectUtil::GetLocalNotificationScheduleAsync(kind, uniqueId, {});
  // The earlier reminder goes from both the device and the file before the new one is added, which
  // keeps one per kind and id.
  if (found) {
    sender->RemoveSchedule(found->Id);
    co_await ProjectUtil::RemoveLocalNotificationScheduleAsync(kind, uniqueId, {});
  }
  const std::int32_t id = sender->AddSchedule(title, message, 1, delay, ChannelId);
  // Saved last because the id comes from AddSchedule; a later replacement or removal finds the
  // notification by it.
  co_await ProjectUtil::SetLocalNotificationScheduleAsync(kind, id, uniqueId, {});
}

plat::Task<> LocalNotificationCenter::RemoveScheduleAsync(std::shared_ptr<kiv::LocalNotificationSender> sender,
                                                          ELocalNotificationKind kind, kiv::EventParameter ep) {
  // The failure is kept for later, since co_await is not allowed inside a catch handler and the
  // stored entry should go even when the sender throws.
  std::exception_ptr failure;
  std::optional<std::string> uniqueId;
  try {
    uniqueId = UniqueIdOf(kind, ep);
    const auto found = co_await ProjectUtil::GetLocalNotificationScheduleAsync(kind, uniqueId, {});
    if (found) sender->RemoveSchedule(found->Id);
  } catch (...) {
    failure = std::current_exception();
  }
  // Skipped only for a level-up whose tackle id could not be read, as nothing then tells which
  // entry to remove. If the id was read and the lookup failed, the entry is still removed.
  if (kind == ELocalNotificationKind::EnergyFullRecovery || !failure || uniqueId) {
    co_await ProjectUtil::RemoveLocalNotificationScheduleAsync(kind, uniqueId, {});
  }
  // Passed on so that Drain logs it.
  if (failure) std::rethrow_exception(failure);
}

}  // namespace nerolu
