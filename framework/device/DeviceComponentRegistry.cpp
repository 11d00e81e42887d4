#include "framework/device/DeviceComponentRegistry.h"

#include <nlohmann/json.hpp>

#include "framework/device/AnalyticsController.h"
#include "framework/device/AppAnalyticsController.h"
#include "framework/device/AppsFlyerController.h"
#include "framework/device/BiometricChecker.h"
#include "framework/device/CrashlyticsController.h"
#include "framework/device/GoogleAnalyticsController.h"
#include "framework/device/GoogleDriveController.h"
#include "framework/device/MailAppController.h"
#include "framework/device/PasskeyController.h"
#include "platform/assets/ComponentRegistry.h"

namespace kiv {

namespace {

template <class T>
void RegisterPlain(const char* name) {
  plat::ComponentRegistry::Register<T>(name, [](T&, const nlohmann::json&) {});
}

}  // namespace

void DeviceComponentRegistry::RegisterAll() {
  RegisterPlain<AnalyticsController>("AnalyticsController");
  RegisterPlain<GoogleDriveController>("GoogleDriveController");
  RegisterPlain<PasskeyController>("PasskeyController");
  RegisterPlain<AppsFlyerController>("AppsFlyerController");
  RegisterPlain<GoogleAnalyticsController>("GoogleAnalyticsController");
  RegisterPlain<AppAnalyticsController>("AppAnalyticsController");
  RegisterPlain<MailAppController>("MailAppController");
  RegisterPlain<BiometricChecker>("BiometricChecker");
  RegisterPlain<CrashlyticsController>("CrashlyticsController");
}

}  // namespace kiv
