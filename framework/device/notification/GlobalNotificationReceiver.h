#pragma once
// GlobalNotificationReceiver: starts the push-message service, ties the device to the
// player (Login with the user id) and relays the service's events: a clicked
// notification to OnNotificationClicked, a notification arriving while the app is in the
// foreground to OnNotificationWillShow, which then decides on its display; without that
// delegate the notification is not shown.
//
// Phase one reads "OneSignal.ApkAppId"; an empty id starts no push service and
// subscribes nothing. The subscriptions outlive Dispose (as the service keeps them);
// after it they act as if no delegate were set.

#include <functional>
#include <memory>
#include <string>

#include "framework/core/service/ServiceBase.h"
#include "platform/native/PushSdk.h"

namespace kiv {

class GlobalNotificationReceiver final : public ServiceBase {
 public:
  GlobalNotificationReceiver() = default;

  std::function<void(const plat::native::PushNotification&)> OnNotificationClicked;
  std::function<void(plat::native::PushWillDisplayEvent&)> OnNotificationWillShow;

  plat::Task<> InitializeServiceAsync(plat::CancellationToken token) override;
  /// Logs the push service in under the external user id `userId` (no service instance
  /// is needed: the push service is one per process).
  static void Login(const std::string& userId);

  void HandleNotificationClicked(const plat::native::PushNotification& notification);
  void HandleNotificationWillShow(plat::native::PushWillDisplayEvent& event);

  void Dispose() override;

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kiv
