#pragma once
// LocalNotificationSender: schedules the phone's local notifications.
// For now a service whose two phases complete at once; the headless client has no such
// device service behind it.

#include "framework/core/ServiceBase.h"

namespace kiv {

class LocalNotificationSender final : public ServiceBase {
 public:
  LocalNotificationSender() = default;
};

}  // namespace kiv
