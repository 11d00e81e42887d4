#pragma once
// GlobalNotificationReceiver: receives push messages and in-app messages.
// For now a service whose two phases complete at once; the headless client has no such
// device service behind it.

#include "framework/core/service/ServiceBase.h"

namespace kiv {

class GlobalNotificationReceiver final : public ServiceBase {
 public:
  GlobalNotificationReceiver() = default;
};

}  // namespace kiv
