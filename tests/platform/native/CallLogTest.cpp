// The stand-ins' records of calls: a client that runs for hours calls them every game, so
// each keeps the newest entries up to the bridge's log limit, the oldest dropped first,
// while the state a stand-in answers from (the notifications not cancelled) stays whole.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/native/AndroidActivity.h"
#include "platform/native/AttributionSdk.h"
#include "platform/native/DeviceNotifications.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/PushSdk.h"
#include "platform/native/ScreenSleep.h"
#include "platform/native/SharePlugin.h"
#include "platform/native/StoreService.h"
#include "platform/native/Vibrator.h"
#include "platform/native/WebView.h"

namespace plat::native {
namespace {

class CallLogTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }
  static void ResetAll() {
    NativeBridge::Reset();
    AttributionSdk::Reset();
    ScreenSleep::Reset();
    Vibrator::Reset();
    PushSdk::Reset();
    SharePlugin::Reset();
    AndroidActivity::Reset();
    DeviceNotifications::Reset();
    StoreController::Reset();
  }

  /// The entries of a record, each turned into the text of the call's number.
  template <class Log, class Key>
  static std::vector<std::string> Keys(const Log& log, Key key) {
    // Walks the record front to back, so the keys keep its order. Log needs nothing but range-for,
    // which lets records of different container types share this helper.
    std::vector<std::string> out;
    for (const auto& entry : log) out.push_back(key(entry));
    return out;
  }

  // As a fixture member the engine exists before SetUp and outlives TearDown, and the test can
  // step its frames.
  Engine engine;
};

TEST_F(CallLogTest, EachRecordKeepsTheNewestCallsUpToTheLimit) {
  const std::size_t limit = NativeBridge::CallLogLimit;
  // Calls are numbered from 0 to limit + 2, so 0, 1 and 2 must be dropped and "3" must be the
  // oldest key left.
  const std::size_t extra = 3;
  const auto view = GameObject::Create("View")->AddComponent<WebView>();
  const auto store = StoreController::Instance();
  // The launched-packages row fills both handles in its setUp and reads them in its call. They are
  // declared out here because the lambdas hold them by reference.
  std::string activity;
  std::string manager;

  struct Case {
    const char* record;
    std::function<void()> setUp;
    std::function<void(std::size_t)> call;  // call i, recorded with the key to_string(i)
    std::function<std::vector<std::string>()> keys;
  };
  const auto number = [](std::size_t i) { return std::to_string(i); };
  // Rows whose record holds numbers store i + 1, since a timeout of 0 is refused, and subtract 1
  // when reading back: call 3 sets a timeout of 4, which gives the key "3".
  const Case cases[] = {
      {"attribution events", {}, [&](std::size_t i) { AttributionSdk::LogEvent(number(i), {{"level", "1"}}); },
       [] { return Keys(AttributionSdk::Events(), [](const AttributionEvent& e) { return e.name; }); }},
      {"screen-sleep requests", {}, [](std::size_t i) { ScreenSleep::set_sleepTimeout(static_cast<std::int32_t>(i + 1)); },
       [] { return Keys(ScreenSleep::Requests(), [](std::int32_t v) { return std::to_string(v - 1); }); }},
      {"vibrator pulses", [] { Vibrator::Install(); },
       [&](std::size_t i) {
         // The pulse goes in as a raw bridge call, which the handler from Vibrator::Install turns
         // into a record. Call 3 sends "oneshot:4:-1" and is read back as 4 - 1.
         NativeBridge::CallStatic(std::string(Vibrator::VibratorClass), "vibrate",
                                  {"vibrator#1", "oneshot:" + std::to_string(i + 1) + ":-1"});
       },
       [] { return Keys(Vibrator::Pulses(), [](const VibrationPulse& p) { return std::to_string(p.milliseconds - 1); }); }},
      {"push notifications shown", [] { PushSdk::Initialize("app"); },
       [&](std::size_t i) { PushSdk::ReceiveInForeground(PushNotification{number(i), "title", "body"}); },
       [] { return Keys(PushSdk::Displayed(), [](const PushNotification& n) { return n.notificationId; }); }},
      {"share requests", {},
       [&](std::size_t i) {
         // Alternates the two ways to share, which must land in one record in the order of the
         // calls.
         if (i % 2 == 0) {
           SharePlugin::Share(number(i), "subject", "https://example.test/", "");
         } else {
           SharePlugin::ShareToX(number(i), "https://example.test/", "", "Nobody");
         }
       },
       [] { return Keys(SharePlugin::Requests(), [](const ShareRequest& r) { return r.text; }); }},
      {"launched packages",
       [&] {
         // The handles are fetched after the loop's bridge reset. A missing answer becomes an
         // empty handle here instead of an exception.
         activity = AndroidActivity::CurrentActivity().value_or("");
         manager = AndroidActivity::PackageManager(activity).value_or("");
       },
       [&](std::size_t i) {
         // The package is declared installed before its launch intent is looked up; starting that
         // intent is what adds the name to the record.
         AndroidActivity::SetInstalledPackages({number(i)});
         AndroidActivity::StartActivity(activity, AndroidActivity::LaunchIntentForPackage(manager, number(i)).value_or(""));
       },
       [] { return AndroidActivity::LaunchedPackages(); }},
      {"notification schedules", {},
       [&](std::size_t i) { (void)DeviceNotifications::AddSchedule(ScheduledNotification{.title = number(i), .delaySeconds = 60}); },
       [] { return Keys(DeviceNotifications::Schedules(), [](const ScheduledNotification& n) { return n.title; }); }},
      {"notification removals", {},
       [](std::size_t i) { DeviceNotifications::RemoveSchedule(static_cast<std::int32_t>(i)); },
       [] { return Keys(DeviceNotifications::Removals(), [](std::int32_t id) { return std::to_string(id); }); }},
      {"web-view loads", {}, [&](std::size_t i) { view->LoadHTMLString(number(i), ""); },
       [&] { return Keys(view->loads(), [](const WebView::LoadRecord& r) { return r.html; }); }},
      {"web-view scripts", {}, [&](std::size_t i) { view->EvaluateJavaScript(number(i), {}); },
       [&] { return Keys(view->evaluatedScripts(), [](const std::string& s) { return s; }); }},
      {"store product fetches", {},
       [&](std::size_t i) { store->FetchProducts({ProductDefinition{number(i), number(i), StoreProductType::Consumable}}); },
       [&] {
         // A fetch is recorded as the list of products asked for. This row asks for one product at
         // a time, so the first id is the call's number.
         return Keys(store->productFetches(), [](const std::vector<ProductDefinition>& f) { return f.at(0).id; });
       }},
      {"store confirmations", {},
       [&](std::size_t i) {
         store->ConfirmPurchase(std::make_shared<const StoreOrder>(StoreOrder{.info = OrderInfo{number(i), {}}}));
       },
       [&] {
         // Reads info without a check because this row's orders are all built with one.
         return Keys(store->confirmations(), [](const StoreOrderPtr& o) { return o->info->transactionId.value_or(""); });
       }},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    NativeBridge::Reset();  // one stand-in's handlers at a time (the vibrator's answers the activity's class)
    // Has to follow the reset, which would otherwise take away the handler that setUp installs.
    if (c.setUp) c.setUp();
    for (std::size_t i = 0; i < limit + extra; ++i) c.call(i);
    engine.StepFrame();  // the stand-ins that answer on a later frame
    const std::vector<std::string> keys = c.keys();
    // An EXPECT rather than an ASSERT, so that one failing record does not hide the rows after it.
    EXPECT_EQ(keys.size(), limit);
    // front() and back() are undefined on an empty vector; the size check above has already
    // reported the failure.
    if (keys.empty()) continue;
    EXPECT_EQ(keys.front(), std::to_string(extra)) << "the oldest calls are gone";
    EXPECT_EQ(keys.back(), std::to_string(limit + extra - 1)) << "the newest is last";
  }
}

TEST_F(CallLogTest, NotificationsNotCancelledAreKeptWholeBeyondTheLimit) {
  const std::size_t count = NativeBridge::CallLogLimit + 3;
  std::vector<std::int32_t> ids;
  // The ids are kept in the order of scheduling so that the checks below can name a notification
  // by its position.
  for (std::size_t i = 0; i < count; ++i)
    ids.push_back(DeviceNotifications::AddSchedule(ScheduledNotification{.title = std::to_string(i), .delaySeconds = 60}));
  ASSERT_EQ(DeviceNotifications::Pending().size(), count);
  EXPECT_EQ(DeviceNotifications::Pending().front().title, "0") << "the first schedule is still pending";

  // Removing the second entry, not an end one, shows both that the right id goes and that its
  // neighbours close up: position 1 must now hold ids[2].
  DeviceNotifications::RemoveSchedule(ids[1]);
  const auto pending = DeviceNotifications::Pending();
  ASSERT_EQ(pending.size(), count - 1);
  EXPECT_EQ(pending[0].id, ids[0]);
  EXPECT_EQ(pending[1].id, ids[2]) << "the cancelled one is gone, the order kept";
  EXPECT_TRUE(DeviceNotifications::Shown().empty()) << "none has come due";

  DeviceNotifications::CancelAllScheduled();
  EXPECT_TRUE(DeviceNotifications::Pending().empty());
  // Cancelling empties the pending list but not the history, which still holds as many schedules
  // as the limit allows.
  EXPECT_EQ(DeviceNotifications::Schedules().size(), NativeBridge::CallLogLimit) << "the record of calls stays";
}

}  // namespace
}  // namespace plat::native
