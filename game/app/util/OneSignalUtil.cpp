/*
 * Sets the trigger for in-app messages and logs the push user id, writing "(none)" when the SDK
 * returns an empty one.
 */
#include "game/app/util/OneSignalUtil.h"

#include "platform/engine/Application.h"
#include "platform/native/PushSdk.h"

namespace nerolu {

void OneSignalUtil::ShowInAppMessage(const std::string& messageType) {
  plat::native::PushSdk::AddTrigger(ShowMessageTrigger, messageType);
}

void OneSignalUtil::LogOneSignalId() {
  const std::string id = plat::native::PushSdk::OneSignalId();
  plat::Debug::Log("push messaging user id: " + (id.empty() ? std::string("(none)") : id));
}

}  // namespace nerolu
