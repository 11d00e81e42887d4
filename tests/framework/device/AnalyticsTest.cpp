// Analytics, attribution and crash reports: events reach the adapters in order (a
// throwing adapter ends the walk), only count events reach the attribution hook, the SDK
// starts with the config's key, conversion and app-open data set the deep link by the
// first-launch and organic rules, and crash reporting follows the dependency answer
// within a bounded wait.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/device/analytics/AnalyticsController.h"
#include "framework/device/analytics/AppAnalyticsController.h"
#include "framework/device/analytics/AppsFlyerController.h"
#include "framework/device/analytics/CrashlyticsController.h"
#include "framework/device/analytics/GoogleAnalyticsController.h"
#include "framework/device/analytics/KivAnalytics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/native/AttributionSdk.h"
#include "platform/native/CrashReportSdk.h"
#include "platform/native/NativeBridge.h"
#include "tests/framework/device/DeviceTestConfig.h"
#include "tests/support/FrameworkScope.h"

namespace kiv {
namespace {

using plat::native::AttributionSdk;
using plat::native::CrashReportSdk;
using plat::native::NativeBridge;

/// An adapter that records each call as "<who>:<kind>:<event>", or throws.
class RecordingAdapter final : public IAnalyticsAdapter {
 public:
  // The log is held by reference, so several adapters can write into one vector and the order of
  // calls across them can be compared. The vector has to live as long as events are still sent.
  RecordingAdapter(std::string who, std::vector<std::string>& log, bool throws = false)
      : who_(std::move(who)), log_(log), throws_(throws) {}
  void SendEventCount(const std::string& e, const AnalyticsEventParameters*) override { Note("count", e); }
  void SendEventOneShot(const std::string& e, const AnalyticsEventParameters*) override { Note("once", e); }
  void SendEventOneShotOneDay(const std::string& e, const AnalyticsEventParameters*) override { Note("day", e); }

 private:
  // The entry is written before the throw, so a failing adapter still appears in the log as
  // called. Without that order a test could not tell an adapter that threw from one that was
  // skipped.
  void Note(const char* kind, const std::string& e) {
    log_.push_back(who_ + ":" + kind + ":" + e);
    if (throws_) throw std::runtime_error("adapter failed");
  }
  std::string who_;
  std::vector<std::string>& log_;
  bool throws_;
};

// The bridge and both SDKs keep static state, so it is cleared on both sides of each test: before,
// against whatever ran earlier in the process, and after, so that no key, status or queued message
// reaches the next test.
class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NativeBridge::Reset();
    AttributionSdk::Reset();
    CrashReportSdk::Reset();
  }
  void TearDown() override {
    // The services end first, while the SDK state they were started against is still in place; the
    // resets follow.
    framework.Dispose();
    NativeBridge::Reset();
    AttributionSdk::Reset();
    CrashReportSdk::Reset();
  }
  // The engine is declared before the framework scope and so is destroyed after it, because
  // members go in reverse order.
  plat::Engine engine;
  test_support::FrameworkScope framework;
};

TEST_F(AnalyticsTest, EventsReachTheAdaptersInListOrderAndAThrowingAdapterEndsTheWalk) {
  auto controller = framework.object().AddComponent<AnalyticsController>();
  std::vector<std::string> log;
  // Both adapters share one log, so "a" before "b" for each event proves the walk follows the
  // list.
  controller->Adapters = {std::make_shared<RecordingAdapter>("a", log), std::make_shared<RecordingAdapter>("b", log)};
  // The static KivAnalytics calls name no controller; they reach the one that this instance binds.
  KivAnalytics facade(controller);
  KivAnalytics::SendEventCount("open");
  KivAnalytics::SendEventOneShot("first");
  KivAnalytics::SendEventOneShotOneDay("daily");
  EXPECT_EQ(log, (std::vector<std::string>{"a:count:open", "b:count:open", "a:once:first", "b:once:first",
                                           "a:day:daily", "b:day:daily"}));

  log.clear();
  // Position begin() + 1 puts the throwing adapter between "a" and "b". The expected log then ends
  // at "x:count:open", and the absence of "b:count:open" shows that the walk stopped and did not
  // just step over the failure.
  controller->Adapters.insert(controller->Adapters.begin() + 1, std::make_shared<RecordingAdapter>("x", log, true));
  // The exception is not swallowed on the way: it passes through the controller and the facade to
  // whoever sent the event.
  EXPECT_THROW(KivAnalytics::SendEventCount("open"), std::runtime_error);
  EXPECT_EQ(log, (std::vector<std::string>{"a:count:open", "x:count:open"}));

  facade.Dispose();
  log.clear();
  KivAnalytics::SendEventCount("after");  // no controller: nothing, no error
  EXPECT_TRUE(log.empty());
}

TEST_F(AnalyticsTest, OnlyCountEventsReachTheAttributionHookAndTheOtherAdaptersSendNothing) {
  auto attribution = framework.AddComponentService<AppsFlyerController>();
  auto google = framework.AddComponentService<GoogleAnalyticsController>();
  auto app = framework.AddComponentService<AppAnalyticsController>();
  framework.Start(engine);
  auto controller = framework.object().AddComponent<AnalyticsController>();
  // The list holds the same objects that were started as services, so a hook set on attribution
  // below is the one the walk reaches.
  controller->Adapters = {attribution, google, app};
  KivAnalytics facade(controller);

  KivAnalytics::SendEventCount("no hook yet");  // reaches no service and raises nothing
  std::vector<std::pair<std::string, std::string>> hooked;
  attribution->OnSendEventCountAction = [&hooked](const std::string& name, const AnalyticsEventParameters* p) {
    // The pointer is null when the caller passes no parameters, as for "logout", so it is tested
    // before the lookup. The cast needs the exact stored type, which is why the value below is
    // wrapped in std::string: a plain literal would be stored as const char* and the cast would
    // throw.
    hooked.emplace_back(name, p != nullptr ? std::any_cast<std::string>(p->at("id")) : "<null>");
  };
  const AnalyticsEventParameters parameters{{"id", std::string("7")}};
  KivAnalytics::SendEventCount("login", &parameters);
  KivAnalytics::SendEventCount("logout");
  KivAnalytics::SendEventOneShot("tutorial", &parameters);
  KivAnalytics::SendEventOneShotOneDay("daily", &parameters);
  // Five events are sent and two arrive. "no hook yet" came before the hook was set and is not
  // replayed, while "tutorial" and "daily" are one-shot kinds, which do not call the hook even
  // though they carry parameters.
  EXPECT_EQ(hooked, (std::vector<std::pair<std::string, std::string>>{{"login", "7"}, {"logout", "<null>"}}));
}

TEST_F(AnalyticsTest, AnEventsParametersReachTheAdaptersInTheOrderTheCallerGaveThem) {
  auto attribution = framework.AddComponentService<AppsFlyerController>();
  framework.Start(engine);
  auto controller = framework.object().AddComponent<AnalyticsController>();
  controller->Adapters = {attribution};
  KivAnalytics facade(controller);
  std::vector<std::string> names;
  std::string amount;
  attribution->OnSendEventCountAction = [&](const std::string&, const AnalyticsEventParameters* p) {
    // The pointer is followed without a null test, which holds because the only event sent in this
    // test carries parameters.
    for (const auto& [name, value] : *p) names.push_back(name);
    amount = std::any_cast<std::string>(p->at("cp_amount"));  // still looked up by name
  };
  // The names are deliberately out of alphabetical order. A sorted container would hand over
  // af_extra, cp_address, cp_amount, cp_token_type, so the check below can only pass if insertion
  // order is kept.
  AnalyticsEventParameters parameters{{"cp_token_type", std::string("UT")}, {"cp_amount", std::string("1.5")},
                                      {"cp_address", std::string("0xab")}};
  // A name added later goes to the end and not to its sorted place at the front.
  parameters.emplace("af_extra", std::string("last"));
  KivAnalytics::SendEventCount("transfer", &parameters);
  EXPECT_EQ(names, (std::vector<std::string>{"cp_token_type", "cp_amount", "cp_address", "af_extra"}));
  EXPECT_EQ(amount, "1.5");
}

TEST_F(AnalyticsTest, TheAttributionSdkStartsWithTheConfigKeyOrANullKey) {
  {
    // The config is bound only while this object lives, so the inner block ends it before the
    // second half, which starts the service with no config at all.
    test::DeviceTestConfig config(test::ConfigEntries{{"AppsFlyerDevKey", "dev-key-1"}});
    framework.AddComponentService<AppsFlyerController>();
    framework.Start(engine);
    EXPECT_EQ(AttributionSdk::DevKey(), "dev-key-1");
    EXPECT_TRUE(AttributionSdk::IsStarted());
    // Native replies are addressed to a game object by name, so the listener has to be the object
    // that carries the service.
    EXPECT_EQ(AttributionSdk::Listener(), framework.object().name());
    // Disposed inside the block, while the config is still bound. TearDown disposes the same scope
    // again, so Dispose has to bear a second call.
    framework.Dispose();
  }
  AttributionSdk::Reset();
  // The fixture's own scope is already disposed, so the start without a config gets a new one
  // under another name.
  test_support::FrameworkScope without("Attribution");
  without.AddComponentService<AppsFlyerController>();
  without.Start(engine);
  EXPECT_TRUE(AttributionSdk::IsInitialized());
  // A missing key is passed on as null, not as an empty text, and does not stop the SDK from being
  // initialized.
  EXPECT_EQ(AttributionSdk::DevKey(), std::nullopt);
}

TEST_F(AnalyticsTest, ConversionDataSetsTheDeepLinkOnlyForANonOrganicFirstLaunch) {
  struct Case {
    const char* name;
    const char* data;
    bool stored;
    std::optional<std::string> value;
    std::optional<std::string> sub1;
  };
  // Two conditions decide: a first launch and a status other than organic. The second row has no
  // af_status and is still stored, so a missing status does not count as organic. The flag may be
  // a boolean or the text "true" in either case, but the number 1 is refused. An empty
  // deep_link_value counts as no data, and a key that is absent, as deep_link_value in the first
  // row, reads back as null.
  const std::vector<Case> cases = {
      {"non-organic first launch, sub1 only", R"({"is_first_launch":true,"af_status":"Non-organic","deep_link_sub1":"INV42"})",
       true, std::nullopt, "INV42"},
      {"first launch as the text TRUE", R"({"is_first_launch":"TRUE","deep_link_value":"v","deep_link_sub1":"s"})", true,
       "v", "s"},
      {"first launch as the digit 1", R"({"is_first_launch":1,"deep_link_sub1":"s"})", false, {}, {}},
      {"organic first launch", R"({"is_first_launch":true,"af_status":"Organic","deep_link_sub1":"s"})", false, {}, {}},
      {"not the first launch", R"({"is_first_launch":false,"deep_link_sub1":"s"})", false, {}, {}},
      {"no first-launch key", R"({"deep_link_sub1":"s"})", false, {}, {}},
      {"first launch without deep-link data", R"({"is_first_launch":true,"deep_link_value":""})", false, {}, {}},
  };
  auto attribution = framework.AddComponentService<AppsFlyerController>();
  framework.Start(engine);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets its own component, since data stored by an earlier row would make
    // IsDeepLinkDataReceived true for a row that should store nothing. The handler is called
    // directly here, so no frame has to pass.
    auto fresh = framework.object().AddComponent<AppsFlyerController>();  // empty deep-link state
    int raised = 0;
    fresh->AddOnDeepLinkDataReceived([&raised] { ++raised; });
    fresh->onConversionDataSuccess(c.data);
    EXPECT_EQ(fresh->IsDeepLinkDataReceived(), c.stored);
    // The event is tied to storing: one call when data is kept, none when the delivery is dropped.
    EXPECT_EQ(raised, c.stored ? 1 : 0);
    if (c.stored) {
      EXPECT_EQ(fresh->DeepLinkValue(), c.value);
      EXPECT_EQ(fresh->DeepLinkSub1(), c.sub1);
    }
    // Removed before the messages below are sent to this same object by name. It also ends the
    // handler before the loop's local counter, which it refers to, goes out of scope.
    plat::Object::DestroyImmediate(fresh.get());
  }

  // Delivered by the SDK to the listener object on a later frame; an app opened through a
  // link stores its data whatever the launch; a later delivery replaces it and raises again.
  int raised = 0;
  const int id = attribution->AddOnDeepLinkDataReceived([&raised] { ++raised; });
  AttributionSdk::DeliverConversionData(R"({"is_first_launch":"true","af_status":"Non-organic","deep_link_sub1":"A"})");
  EXPECT_FALSE(attribution->IsDeepLinkDataReceived());
  engine.StepFrame();
  EXPECT_EQ(attribution->DeepLinkSub1(), "A");
  AttributionSdk::DeliverAppOpenAttribution(R"({"is_first_launch":false,"af_status":"Organic","deep_link_value":"shop"})");
  engine.StepFrame();
  EXPECT_EQ(attribution->DeepLinkValue(), "shop");
  // A delivery replaces the stored pair as a whole and does not merge into it: "A" from the first
  // message is gone because the second one carries only deep_link_value.
  EXPECT_EQ(attribution->DeepLinkSub1(), std::nullopt);
  // One call for the conversion data and one for the app-open data.
  EXPECT_EQ(raised, 2);
  attribution->RemoveOnDeepLinkDataReceived(id);
  // The data is still stored without a handler; the "B" kept here is what the last check of this
  // test looks for.
  attribution->onAppOpenAttribution(R"({"deep_link_sub1":"B"})");
  EXPECT_EQ(raised, 2) << "a removed handler is not called";

  // Failures and texts that are no JSON object leave the state as it was.
  attribution->onConversionDataFail("network");
  attribution->onAppOpenAttributionFailure("network");
  // The first text fails to parse; "[1,2]" in the next call is valid JSON but has no keys to read.
  // Both errors reach the caller, and neither call touches the stored "B".
  EXPECT_ANY_THROW(attribution->onConversionDataSuccess("not json"));
  EXPECT_ANY_THROW(attribution->onAppOpenAttribution("[1,2]"));
  EXPECT_EQ(attribution->DeepLinkSub1(), "B");
}

TEST_F(AnalyticsTest, CrashReportingFollowsTheDependencyAnswer) {
  struct Case {
    const char* status;
    bool reporting;
  };
  for (const Case c : {Case{"Available", true}, Case{"UnavailableUpdaterequired", false}}) {
    SCOPED_TRACE(c.status);
    // The SDK's flag is static, so without this the second row would still see the reporting
    // switched on by the first.
    CrashReportSdk::Reset();
    // The status has to be set before Start, because the service asks for it while starting.
    CrashReportSdk::set_dependencyStatus(c.status);
    test_support::FrameworkScope scope("CrashReports");  // its own name: answers go by name
    auto crash = scope.AddComponentService<CrashlyticsController>();
    scope.Start(engine);
    EXPECT_EQ(crash->isReporting(), c.reporting);
    // The component's own flag and the SDK's state must agree, so both are checked against the
    // same expectation.
    EXPECT_EQ(CrashReportSdk::IsReportingFatalExceptions(), c.reporting);
    // The user id is passed on in both rows, so it does not depend on whether reporting was
    // switched on.
    crash->SetUserId("support-1");
    EXPECT_EQ(CrashReportSdk::UserId(), "support-1");
  }
}

TEST_F(AnalyticsTest, AnUnansweredDependencyCheckEndsAfterItsBoundAndALateAnswerIsIgnored) {
  CrashReportSdk::set_dependencyStatus("");  // the SDK never answers
  auto crash = framework.AddComponentService<CrashlyticsController>();
  framework.Start(engine);  // completes: the wait is bounded
  EXPECT_FALSE(crash->isReporting());
  // The late answer is sent by hand, under the message name the SDK itself uses and to the object
  // the service sits on, so it takes the normal path.
  NativeBridge::SendMessage(framework.object().name(), std::string(CrashReportSdk::StatusMessage), "Available");
  // The message waits in a queue until a frame runs. The frames make sure it has been delivered,
  // so that the false below means the answer was ignored and not that it is still on its way.
  engine.StepFrames(2);
  EXPECT_FALSE(crash->isReporting());
  EXPECT_FALSE(CrashReportSdk::IsReportingFatalExceptions());
}

}  // namespace
}  // namespace kiv
