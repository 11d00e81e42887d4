// Local and push notifications: channels of high importance, schedules at local now plus
// the delay with the badge and icons, cancellation by id and all at once; the push
// service started only with an app id, its login, and the foreground rule (not shown
// without a will-show delegate).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/device/notification/GlobalNotificationReceiver.h"
#include "framework/device/notification/LocalNotificationSender.h"
#include "platform/engine/Engine.h"
#include "platform/native/DeviceNotifications.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/PushSdk.h"
#include "platform/time/UtcClock.h"
#include "tests/framework/device/DeviceTestConfig.h"
#include "tests/support/FrameworkScope.h"

namespace kiv {
namespace {

using plat::native::DeviceNotifications;
using plat::native::NativeBridge;
using plat::native::PushNotification;
using plat::native::PushSdk;

class NotificationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NativeBridge::Reset();
    DeviceNotifications::Reset();
    PushSdk::Reset();
  }
  void TearDown() override {
    framework.Dispose();
    NativeBridge::Reset();
    DeviceNotifications::Reset();
    PushSdk::Reset();
  }
  plat::Engine engine;
  // Time stands still until Advance is called, which is what allows fire times to be compared to
  // the exact tick.
  plat::ManualUtcClock clock;
  test_support::FrameworkScope framework;
};

TEST_F(NotificationTest, SchedulesFireAtLocalNowPlusTheDelayAndCancelByIdOrAll) {
  LocalNotificationSender::RegisterChannel("channelId", "Default Channel", "Generic notifications");
  ASSERT_EQ(DeviceNotifications::Channels().size(), 1U);
  EXPECT_EQ(DeviceNotifications::Channels()[0].importance, 4);
  EXPECT_EQ(DeviceNotifications::Channels()[0].title, "Default Channel");

  // Read before scheduling, but equal to the senders' own now because the clock does not move
  // between the calls.
  const auto now = plat::DateTime::Now();
  const auto atOnce = LocalNotificationSender::AddSchedule("Stamina", "Full", 1, 0, "channelId");
  const auto inAnHour = LocalNotificationSender::AddSchedule("Zavo", "Biting", 1, 3600, "channelId");
  const auto& schedules = DeviceNotifications::Schedules();
  ASSERT_EQ(schedules.size(), 2U);
  EXPECT_EQ(schedules[0].fireTimeTicks, now.Ticks());
  EXPECT_EQ(schedules[1].fireTimeTicks, now.AddSeconds(3600).Ticks());
  // The caller passes the badge and channel but no icons; the sender fills in the same two names
  // for every schedule.
  for (const auto& s : schedules) {
    EXPECT_EQ(s.badgeCount, 1);
    EXPECT_EQ(s.smallIcon, "icon_s");
    EXPECT_EQ(s.largeIcon, "icon_l");
    EXPECT_EQ(s.channelId, "channelId");
  }
  ASSERT_EQ(DeviceNotifications::Shown().size(), 1U) << "0 seconds fires at once";
  EXPECT_EQ(DeviceNotifications::Shown()[0].id, atOnce);
  // This lands exactly on the second fire time, so a notification due at the current moment counts
  // as due.
  clock.Advance(plat::TimeSpan::FromSeconds(3600));
  EXPECT_EQ(DeviceNotifications::Shown().size(), 2U);

  LocalNotificationSender::RemoveSchedule(inAnHour);
  // Both had been shown by now, yet the first is still listed: showing a notification does not
  // take it off the pending list, only removal does.
  ASSERT_EQ(DeviceNotifications::Pending().size(), 1U);
  EXPECT_EQ(DeviceNotifications::Pending()[0].id, atOnce);

  (void)LocalNotificationSender::AddSchedule("Later", "x", 1, 7200, "channelId");
  // At this point one shown notification and one due two hours later are pending, so both kinds
  // have to go.
  LocalNotificationSender::AllClear();
  EXPECT_TRUE(DeviceNotifications::Pending().empty()) << "neither scheduled nor shown ones are left";
  EXPECT_EQ(NativeBridge::CallsOf(std::string(DeviceNotifications::ClassName), "CancelAllScheduledNotifications").size(),
            1U);
}

TEST_F(NotificationTest, AFailingNotificationServiceReachesTheCaller) {
  NativeBridge::FailCall(std::string(DeviceNotifications::ClassName), "SendNotification", 1);
  EXPECT_THROW((void)LocalNotificationSender::AddSchedule("t", "m", 1, 10, "c"),
               plat::native::NativeBridgeException);
  // The exception passes through AddSchedule and no half-made schedule is left behind.
  EXPECT_TRUE(DeviceNotifications::Schedules().empty());
}

TEST_F(NotificationTest, WithoutAnAppIdNoPushServiceStarts) {
  // No configuration is set up in this test, so the receiver finds no app id when the framework
  // starts.
  auto receiver = framework.AddService(std::make_shared<GlobalNotificationReceiver>());
  framework.Start(engine);
  EXPECT_FALSE(PushSdk::IsInitialized());
  EXPECT_FALSE(PushSdk::HasHandlers());
  // Not even a harmless native call is made; the check relies on the reset in SetUp.
  EXPECT_TRUE(NativeBridge::Calls().empty());
}

TEST_F(NotificationTest, ThePushServiceRelaysItsEventsAndHidesForegroundPushesWithoutADelegate) {
  // The id has to be in place before Start, which is when the receiver reads it.
  test::DeviceTestConfig config(test::ConfigEntries{{"OneSignal.ApkAppId", "app-1"}});
  auto receiver = framework.AddService(std::make_shared<GlobalNotificationReceiver>());
  framework.Start(engine);
  EXPECT_EQ(PushSdk::AppId(), "app-1");

  receiver->Login("user-7");
  EXPECT_EQ(PushSdk::ExternalId(), "user-7");

  PushSdk::ReceiveInForeground({"n1", "Catch", "A whale"});
  PushSdk::Click({"n1", "Catch", "A whale"});  // no click delegate: nothing
  // The events are checked only after a frame has run.
  engine.StepFrame();
  EXPECT_TRUE(PushSdk::Displayed().empty()) << "not shown without a will-show delegate";
  // Hiding is an explicit call on the event; without it the push would be displayed, as n2 is
  // below.
  EXPECT_EQ(NativeBridge::CallsOf(std::string(PushSdk::ClassName), "preventDefault").size(), 1U);

  std::vector<std::string> clicked;
  receiver->OnNotificationClicked = [&clicked](const PushNotification& n) { clicked.push_back(n.notificationId); };
  // An empty delegate is enough to change the outcome: once one is set, the receiver no longer
  // prevents the display and the decision is the delegate's.
  receiver->OnNotificationWillShow = [](plat::native::PushWillDisplayEvent&) {};  // leaves the display to it
  PushSdk::ReceiveInForeground({"n2", "t", "b"});
  PushSdk::Click({"n2", "t", "b"});
  engine.StepFrame();
  // Only n2 is displayed; setting a delegate later does not bring back n1, which was hidden
  // before.
  ASSERT_EQ(PushSdk::Displayed().size(), 1U);
  EXPECT_EQ(PushSdk::Displayed()[0].notificationId, "n2");
  EXPECT_EQ(clicked, std::vector<std::string>{"n2"});

  // After Dispose the subscriptions stay, acting as without delegates.
  framework.Dispose();
  // n3 is hidden as n1 was, and its click reaches no one, so both counts stay at 1 although the
  // delegates were set earlier.
  PushSdk::ReceiveInForeground({"n3", "t", "b"});
  PushSdk::Click({"n3", "t", "b"});
  engine.StepFrame();
  EXPECT_EQ(PushSdk::Displayed().size(), 1U);
  EXPECT_EQ(clicked.size(), 1U);
}

}  // namespace
}  // namespace kiv
