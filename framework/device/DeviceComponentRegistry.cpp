/*
 * Binds component names to C++ types so that scene data can refer to device services by name.
 * RegisterAll makes one registration per type: types without settings go through RegisterPlain,
 * whose reader ignores the JSON, while the mail and web view components bring readers that copy
 * one setting each.
 */
#include "framework/device/DeviceComponentRegistry.h"

#include <nlohmann/json.hpp>

#include "framework/device/analytics/AnalyticsController.h"
#include "framework/device/analytics/AppAnalyticsController.h"
#include "framework/device/analytics/AppsFlyerController.h"
#include "framework/device/biometric/BiometricChecker.h"
#include "framework/device/analytics/CrashlyticsController.h"
#include "framework/device/analytics/GoogleAnalyticsController.h"
#include "framework/device/drive/GoogleDriveController.h"
#include "framework/device/mail/MailAppController.h"
#include "framework/device/passkey/PasskeyController.h"
#include "framework/device/passkey/PasskeyReceiver.h"
#include "framework/device/permission/PermissionRequestAndroid.h"
#include "framework/device/permission/PermissionRequestIOS.h"
#include "framework/device/share/ScreenshotCropArea.h"
#include "framework/device/webview/WebViewController.h"
#include "platform/assets/ComponentRegistry.h"

namespace kiv {

namespace {

// The empty reader changes nothing on the component, so JSON members given for such a type are
// neither read nor reported here. A type that gains a setting needs its own Register call with a
// reader, as MailAppController has.
template <class T>
void RegisterPlain(const char* name) {
  plat::ComponentRegistry::Register<T>(name, [](T&, const nlohmann::json&) {});
}

}  // namespace

void DeviceComponentRegistry::RegisterAll() {
  RegisterPlain<AnalyticsController>("AnalyticsController");
  RegisterPlain<GoogleDriveController>("GoogleDriveController");
  RegisterPlain<PasskeyController>("PasskeyController");
  RegisterPlain<PasskeyReceiver>("PasskeyReceiver");
  RegisterPlain<AppsFlyerController>("AppsFlyerController");
  RegisterPlain<GoogleAnalyticsController>("GoogleAnalyticsController");
  RegisterPlain<AppAnalyticsController>("AppAnalyticsController");
  plat::ComponentRegistry::Register<MailAppController>(
      "MailAppController", [](MailAppController& mail, const nlohmann::json& j) {
        // The current value is the fallback, so a missing member leaves it as it was. A member
        // that cannot convert to the field's type makes value() throw a type error.
        mail.mailSettings = j.value("mailSettings", mail.mailSettings);
      });
  RegisterPlain<BiometricChecker>("BiometricChecker");
  RegisterPlain<CrashlyticsController>("CrashlyticsController");
  plat::ComponentRegistry::Register<WebViewController>(
      "WebViewController", [](WebViewController& view, const nlohmann::json& j) {
        view.fileName = j.value("fileName", view.fileName);
      });
  RegisterPlain<ScreenshotCropArea>("ScreenshotCropArea");
  RegisterPlain<PermissionRequestAndroid>("PermissionRequestAndroid");
  RegisterPlain<PermissionRequestIOS>("PermissionRequestIOS");
}

}  // namespace kiv
