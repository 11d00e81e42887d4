// The device services as the framework start sees them, the scene names of those that
// are components, and the analytics facade.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/facade/FacadeSlot.h"
#include "framework/device/analytics/AnalyticsController.h"
#include "framework/device/analytics/AppAnalyticsController.h"
#include "framework/device/analytics/AppsFlyerController.h"
#include "framework/device/biometric/BiometricChecker.h"
#include "framework/device/analytics/CrashlyticsController.h"
#include "framework/device/DeviceComponentRegistry.h"
#include "framework/device/notification/GlobalNotificationReceiver.h"
#include "framework/device/analytics/GoogleAnalyticsController.h"
#include "framework/device/drive/GoogleDriveController.h"
#include "framework/device/analytics/KivAnalytics.h"
#include "framework/device/notification/LocalNotificationSender.h"
#include "framework/device/mail/MailAppController.h"
#include "framework/device/passkey/PasskeyController.h"
#include "framework/device/purchase/PurchaseController.h"
#include "framework/device/permission/PermissionRequestAndroid.h"
#include "framework/device/permission/PermissionRequestIOS.h"
#include "framework/device/qr/QRCodeReader.h"
#include "framework/device/qr/QRCodeTextureGenerator.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace kiv {
namespace {

TEST(DeviceServices, TheServicesNotBuiltYetAndTheOnesWithoutNativeWaitsCompleteBothPhasesAtOnce) {
  plat::Engine engine;
  auto object = plat::GameObject::Create("Framework");
  // Plain objects and components are mixed on purpose, since the framework start sees both only as
  // IService. CrashlyticsController is not in the list, because its start waits for an answer from
  // the native side.
  std::vector<std::shared_ptr<IService>> services = {
      std::make_shared<QRCodeTextureGenerator>(),       std::make_shared<QRCodeReader>(),
      std::make_shared<LocalNotificationSender>(),      std::make_shared<GlobalNotificationReceiver>(),
      std::make_shared<PurchaseController>(),           object->AddComponent<GoogleDriveController>(),
      object->AddComponent<PasskeyController>(),        object->AddComponent<MailAppController>(),
      object->AddComponent<BiometricChecker>(),         object->AddComponent<AnalyticsController>(),
      object->AddComponent<AppsFlyerController>(),      object->AddComponent<GoogleAnalyticsController>(),
      object->AddComponent<AppAnalyticsController>()};
  for (auto& service : services) {
    // No frame is stepped anywhere in this test, so a task that needed even one would not be
    // completed here.
    EXPECT_TRUE(service->InitializeServiceAsync({}).IsCompleted());
    // The second phase runs right after the first on the same service, while later entries have
    // not been initialized, so it must not depend on them.
    EXPECT_TRUE(service->OnAllServiceInitializedAsync({}).IsCompleted());
  }
  // The components are destroyed explicitly while the engine, declared first, still exists.
  plat::Object::DestroyImmediate(object.get());
}

TEST(DeviceServices, TheComponentServicesAreNamedForScenes) {
  plat::Engine engine;
  // Creation by name works from a table of registered types, so this has to come before the first
  // Create.
  DeviceComponentRegistry::RegisterAll();
  auto object = plat::GameObject::Create("Framework");
  // Builds a component from the smallest scene entry, one that has just its type name, so each
  // service must cope with having no other fields set.
  auto made = [&](const char* name) {
    return plat::ComponentRegistry::Create(*object, nlohmann::json{{"$type", name}});
  };
  // The cast gives null both when nothing was made and when the name leads to another type, so one
  // check covers the two.
  EXPECT_TRUE(std::dynamic_pointer_cast<AnalyticsController>(made("AnalyticsController")));
  EXPECT_TRUE(std::dynamic_pointer_cast<AppsFlyerController>(made("AppsFlyerController")));
  EXPECT_TRUE(std::dynamic_pointer_cast<CrashlyticsController>(made("CrashlyticsController")));
  // For these names the test asks only that the result is a service and can be cloned, not that it
  // has one exact class.
  for (const char* name : {"GoogleDriveController", "PasskeyController", "GoogleAnalyticsController",
                           "AppAnalyticsController", "MailAppController", "BiometricChecker"}) {
    SCOPED_TRACE(name);
    auto component = made(name);
    // The test must stop on null here, because Clone is called through this pointer below.
    ASSERT_TRUE(component);
    EXPECT_TRUE(std::dynamic_pointer_cast<IService>(component));
    EXPECT_TRUE(component->Clone());  // scene objects may be instantiated
  }
  // The two permission requests are created by name like the services, but are not checked for the
  // service interface.
  EXPECT_TRUE(std::dynamic_pointer_cast<PermissionRequestAndroid>(made("PermissionRequestAndroid")));
  EXPECT_TRUE(std::dynamic_pointer_cast<PermissionRequestIOS>(made("PermissionRequestIOS")));
  plat::Object::DestroyImmediate(object.get());
}

TEST(DeviceServices, KivAnalyticsAnswersTheBoundControllerUntilItsInstanceOrTheControllerEnds) {
  plat::Engine engine;
  auto object = plat::GameObject::Create("Framework");
  auto controller = object->AddComponent<AnalyticsController>();
  // The adapter is there so that the list is not empty before Dispose; otherwise the check that it
  // was emptied would prove nothing.
  controller->Adapters.push_back(object->AddComponent<AppsFlyerController>());
  {
    KivAnalytics facade(controller);
    EXPECT_EQ(KivAnalytics::Controller(), controller);
    // The facade is still alive here, so the null that follows comes from the controller's end
    // alone. Callers of the facade therefore get null and not a disposed controller.
    controller->Dispose();
    EXPECT_EQ(KivAnalytics::Controller(), nullptr);
    EXPECT_TRUE(controller->Adapters.empty());  // a disposed controller lets go of its adapters
  }
  // The first controller is disposed for good, so the opposite case, a facade that ends before its
  // controller, needs a new one.
  auto live = object->AddComponent<AnalyticsController>();
  {
    KivAnalytics facade(live);
    EXPECT_EQ(KivAnalytics::Controller(), live);
  }
  EXPECT_EQ(KivAnalytics::Controller(), nullptr);
  // Bindings are shared by the whole process. A name left behind would be seen by whatever runs
  // next, so both ways of ending must leave the registry empty.
  EXPECT_TRUE(FacadeRegistry::BoundNames().empty());
  plat::Object::DestroyImmediate(object.get());
}

}  // namespace
}  // namespace kiv
