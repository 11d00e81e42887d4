/*
 * Starts the push SDK when an app id is configured and routes its two events to replaceable
 * delegates. The delegates are looked up when an event arrives, so they may be set before or after
 * initialization.
 */
#include "framework/device/notification/GlobalNotificationReceiver.h"

#include "framework/core/util/Kiv.h"
#include "framework/data/config/KivConfig.h"

namespace kiv {

using plat::native::PushSdk;

plat::Task<> GlobalNotificationReceiver::InitializeServiceAsync(plat::CancellationToken) {
  const std::string appId = KivConfig::String(Kiv::H("OneSignal.ApkAppId"), "");
  if (appId.empty()) return plat::Task<>::CompletedTask();
  PushSdk::Initialize(appId);
  // The handlers hold a raw this and can be called after this object is gone, so each tests the
  // weak pointer before touching a member.
  std::weak_ptr<bool> alive = alive_;
  PushSdk::SetHandlers(
      [this, alive](const plat::native::PushNotification& notification) {
        if (!alive.expired()) HandleNotificationClicked(notification);
      },
      [this, alive](plat::native::PushWillDisplayEvent& event) {
        if (alive.expired()) {
          event.PreventDefault();  // as with no will-show delegate
          return;
        }
        HandleNotificationWillShow(event);
      });
  return plat::Task<>::CompletedTask();
}

void GlobalNotificationReceiver::Login(const std::string& userId) { PushSdk::Login(userId); }

void GlobalNotificationReceiver::HandleNotificationClicked(const plat::native::PushNotification& notification) {
  if (OnNotificationClicked) OnNotificationClicked(notification);
}

void GlobalNotificationReceiver::HandleNotificationWillShow(plat::native::PushWillDisplayEvent& event) {
  if (!OnNotificationWillShow) {
    event.PreventDefault();
    return;
  }
  OnNotificationWillShow(event);
}

void GlobalNotificationReceiver::Dispose() {
  // This is the only strong reference, so dropping it expires the handlers' weak pointers at once.
  alive_.reset();
  ServiceBase::Dispose();
}

}  // namespace kiv
