#include "game/app/util/OneSignalUtil.h"

#include "game/app/standin/DeviceIntegrations.h"
#include "platform/engine/Application.h"

namespace nerolu {

void OneSignalUtil::ShowInAppMessage(const std::string& messageType) {
  PushMessaging::AddTrigger(ShowMessageTrigger, messageType);
}

void OneSignalUtil::LogOneSignalId() {
  const std::string id = PushMessaging::ServiceUserId();
  plat::Debug::Log("push messaging user id: " + (id.empty() ? std::string("(none)") : id));
}

}  // namespace nerolu
