// The scriptable native bridge: the call log, canned answers (null included), failures on
// the n-th call, native objects, and answers sent by name to scene objects on a later
// frame; and the plug-in stand-ins that answer through it.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/native/AndroidActivity.h"
#include "platform/native/DeviceNotifications.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/NativeMessage.h"
#include "platform/native/ReviewPlugin.h"
#include "platform/native/SecretManagerPlugin.h"
#include "platform/native/SharePlugin.h"
#include "tests/support/TemporaryFolder.h"

namespace plat::native {
namespace {

class Inbox final : public Cloneable<Inbox>, public NativeMessageReceiver {
 public:
  // Pairs of method and text in order of arrival. frames runs parallel to it: frames[i] is the
  // frame in which got[i] came in.
  std::vector<std::pair<std::string, std::string>> got;
  std::vector<std::int64_t> frames;
  void OnNativeMessage(std::string_view method, const std::string& text) override {
    // The method comes as a view, so it is copied into a string that can outlive the call.
    got.emplace_back(std::string(method), text);
    frames.push_back(Time::frameCount());
  }
};

class NativeBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override { NativeBridge::Reset(); }
  void TearDown() override { NativeBridge::Reset(); }
  Engine engine;
};

TEST_F(NativeBridgeTest, AnswersComeFromTheScriptThenTheHandlerThenTheBuiltInAndEveryCallIsLogged) {
  const NativeBridge::Handler builtIn = [](const NativeCall&) -> NativeValue { return "built-in"; };
  EXPECT_EQ(NativeBridge::CallPlugin("Cls", "m", {"a"}, builtIn), "built-in");
  // A handler answers for the whole class and outranks the built-in passed with the call, so "b"
  // comes back as "handler:b".
  NativeBridge::SetHandler("Cls", [](const NativeCall& call) -> NativeValue { return "handler:" + call.arguments[0]; });
  EXPECT_EQ(NativeBridge::CallPlugin("Cls", "m", {"b"}, builtIn), "handler:b");
  // A canned null differs from having no canned answer: if it counted as none, the next call would
  // fall through to the handler and return "handler:c".
  NativeBridge::SetAnswer("Cls", "m", std::nullopt);
  EXPECT_EQ(NativeBridge::CallPlugin("Cls", "m", {"c"}, builtIn), std::nullopt) << "a canned null stays null";
  EXPECT_EQ(NativeBridge::CallStatic("Cls", "m"), "") << "the static form reads null as empty";
  NativeBridge::ClearAnswer("Cls", "m");
  // A class with no answer, handler or built-in gives null, not an error.
  EXPECT_EQ(NativeBridge::CallStaticValue("Other", "x"), std::nullopt);

  const auto calls = NativeBridge::CallsOf("Cls", "m");
  // The calls with "a", "b" and "c" and the static one without arguments make four; the call to
  // Other brings the whole log to five.
  ASSERT_EQ(calls.size(), 4U);
  EXPECT_EQ(calls[0].arguments, std::vector<std::string>{"a"});
  EXPECT_EQ(NativeBridge::Calls().size(), 5U);
}

// A client calls the bridge every game for as long as it runs: the log keeps the newest
// calls only, the oldest dropped first, and the per-method view reads what is kept.
TEST_F(NativeBridgeTest, TheLogKeepsTheNewestCallsUpToItsLimit) {
  const std::size_t extra = 5;
  for (std::size_t i = 0; i < NativeBridge::CallLogLimit + extra; ++i)
    NativeBridge::CallStatic(i % 2 == 0 ? "Even" : "Odd", "m", {std::to_string(i)});
  const auto calls = NativeBridge::Calls();
  ASSERT_EQ(calls.size(), NativeBridge::CallLogLimit);
  // With 5 calls too many, numbers 0 to 4 are dropped and "5" is first.
  EXPECT_EQ(calls.front().arguments, std::vector<std::string>{std::to_string(extra)});
  EXPECT_EQ(calls.back().arguments, std::vector<std::string>{std::to_string(NativeBridge::CallLogLimit + extra - 1)});
  const auto odd = NativeBridge::CallsOf("Odd", "m");
  // Holds for an even limit: the kept numbers are consecutive, so half are odd. With an odd limit
  // the run from 5 would hold one odd call more than limit / 2.
  ASSERT_EQ(odd.size(), NativeBridge::CallLogLimit / 2);
  EXPECT_EQ(odd.front().arguments, std::vector<std::string>{std::to_string(extra)}) << "call 5 is the oldest kept";
  // An unknown object's call is logged under the same limit.
  EXPECT_THROW(NativeBridge::CallObject("Gone#1", "m"), NativeBridgeException);
  // The failing call is logged although it throws, and it pushes out the oldest entry like a
  // successful one.
  EXPECT_EQ(NativeBridge::Calls().size(), NativeBridge::CallLogLimit);
  EXPECT_EQ(NativeBridge::Calls().back().object, "Gone#1");
}

TEST_F(NativeBridgeTest, ScriptedFailuresHitExactlyTheNthCallOfTheirMethod) {
  // Failures are counted per method from 1, and several can wait at once: this one and the one for
  // call 4 do not replace each other.
  NativeBridge::FailCall("Cls", "m", 2, "java.lang.IllegalStateException: boom");
  NativeBridge::FailCall("Cls", "m", 4);
  const NativeBridge::Handler ok = [](const NativeCall&) -> NativeValue { return "ok"; };
  std::vector<std::string> outcomes;
  // Passes 2 and 4 throw at the first call and skip "other". If "other" shared the count, m would
  // be calls 1, 3, 5 and so on, and the failures would hit different calls.
  for (int i = 0; i < 5; ++i) {
    try {
      (void)NativeBridge::CallPlugin("Cls", "m", {}, ok);
      (void)NativeBridge::CallPlugin("Cls", "other", {}, ok);  // another method counts apart
      outcomes.push_back("ok");
    } catch (const NativeBridgeException& e) {
      outcomes.push_back(e.what());
    }
  }
  EXPECT_EQ(outcomes, (std::vector<std::string>{"ok", "java.lang.IllegalStateException: boom", "ok",
                                                "java.lang.Exception: scripted failure", "ok"}));
  // Counting starts at 1, so a zeroth call can never come and is refused when scripted.
  EXPECT_THROW(NativeBridge::FailCall("Cls", "m", 0), std::invalid_argument);
}

TEST_F(NativeBridgeTest, ObjectsAreMadeLoggedAndCalledAndAnUnknownObjectFails) {
  const auto object = NativeBridge::NewObject("pkg.Thing", {"ctx"});
  ASSERT_TRUE(object);
  // A handle is the class name, "#" and a number. Later calls pass this text to reach the object.
  EXPECT_EQ(*object, "pkg.Thing#1");
  // The answer is set under the class name, and the call on "pkg.Thing#1" finds it there.
  NativeBridge::SetAnswer("pkg.Thing", "get", "42");
  EXPECT_EQ(NativeBridge::CallObject(*object, "get"), "42");
  const auto calls = NativeBridge::Calls();
  ASSERT_EQ(calls.size(), 2U);
  // Making an object is logged as a call too, under a method name reserved for constructors, so
  // the log holds two entries.
  EXPECT_EQ(calls[0].method, NativeBridge::ConstructorMethod);
  EXPECT_EQ(calls[1].object, *object);
  EXPECT_THROW((void)NativeBridge::CallObject("gone#9", "get"), NativeBridgeException);
}

TEST_F(NativeBridgeTest, MessagesReachTheNamedActiveObjectOnALaterFrame) {
  auto target = GameObject::Create("Listener");
  auto inbox = target->AddComponent<Inbox>();
  auto hidden = GameObject::Create("Hidden");
  auto hiddenInbox = hidden->AddComponent<Inbox>();
  hidden->SetActive(false);
  engine.StepFrame();
  // The frame from which both delays below are measured.
  const auto sentAt = Time::frameCount();
  NativeBridge::SendMessage("Listener", "OnAnswer", "first");
  NativeBridge::SendMessage("Listener", "OnAnswer", "third", 3);
  NativeBridge::SendMessage("Hidden", "OnAnswer", "never");
  NativeBridge::SendMessage("Nobody", "OnAnswer", "dropped");
  EXPECT_TRUE(inbox->got.empty()) << "nothing arrives within the sending frame";
  // Four frames outlast the longest delay of 3, so a message wrongly delivered to the inactive
  // object would have had time to show.
  engine.StepFrames(4);
  ASSERT_EQ(inbox->got.size(), 2U);
  EXPECT_EQ(inbox->got[0], (std::pair<std::string, std::string>{"OnAnswer", "first"}));
  // Without a delay argument a message arrives one frame after sending; the one sent with 3
  // arrives at sentAt + 3.
  EXPECT_EQ(inbox->frames[0], sentAt + 1);
  EXPECT_EQ(inbox->got[1].second, "third");
  EXPECT_EQ(inbox->frames[1], sentAt + 3);
  EXPECT_TRUE(hiddenInbox->got.empty());
}

TEST_F(NativeBridgeTest, TheSecretManagerKeepsValuesInTheSecureStorageFileAndLogsNoValue) {
  test_support::TemporaryFolder folder;
  const auto file = folder.File("SecureStorage.bin");
  SecretManagerPlugin::SetStorageFile(file);
  {
    // What another user of the file stored stays readable and is not dropped by writes.
    auto other = SecureStorage::Shared(file);
    other->Set("local.accessToken", "token-1");
  }
  // Handles are fetched in a chain, activity to context to manager. Each is asserted because the
  // next step dereferences it.
  const auto activity = AndroidActivity::CurrentActivity();
  ASSERT_TRUE(activity);
  const auto context = AndroidActivity::ApplicationContext(*activity);
  ASSERT_TRUE(context);
  const auto manager = SecretManagerPlugin::Create(*context);
  ASSERT_TRUE(manager);
  EXPECT_TRUE(SecretManagerPlugin::Save(*manager, "wallet", "phrase words"));
  EXPECT_EQ(SecretManagerPlugin::Load(*manager, "wallet"), "phrase words");
  EXPECT_EQ(SecretManagerPlugin::Load(*manager, "none"), std::nullopt);
  EXPECT_TRUE(SecretManagerPlugin::Delete(*manager, "wallet"));
  EXPECT_EQ(SecretManagerPlugin::Load(*manager, "wallet"), std::nullopt);
  // The path is set for the whole class, so it is cleared before the temporary folder goes out of
  // scope.
  SecretManagerPlugin::SetStorageFile({});

  SecureStorage reread(file);
  EXPECT_EQ(reread.Get("local.accessToken"), "token-1");
  // The saved value contains "phrase", so finding that word in a logged argument would mean a
  // secret had reached the log.
  for (const auto& call : NativeBridge::Calls()) {
    for (const auto& argument : call.arguments) EXPECT_EQ(argument.find("phrase"), std::string::npos);
  }
}

TEST_F(NativeBridgeTest, ADamagedStorageFileFailsTheCallAsTheBridgeDoes) {
  test_support::TemporaryFolder folder;
  const auto file = folder.File("SecureStorage.bin");
  {
    std::ofstream out(file, std::ios::binary);
    out << "not a storage file";
  }
  SecretManagerPlugin::SetStorageFile(file);
  const auto manager = SecretManagerPlugin::Create("context#1");
  // The storage reports damage with its own exception type; callers of the plug-in must see the
  // bridge's type instead.
  EXPECT_THROW((void)SecretManagerPlugin::Load(*manager, "k"), NativeBridgeException);
  SecretManagerPlugin::SetStorageFile({});
}

TEST_F(NativeBridgeTest, ReviewTasksFinishAfterTheirFramesAndLaunchOnlyFromAFinishedRequest) {
  ReviewPlugin::Reset();
  ReviewPlugin::set_frames(2);
  const auto request = ReviewPlugin::RequestReviewFlow();
  EXPECT_FALSE(ReviewPlugin::IsDone(request));
  // An unfinished request is refused. The launch count of 1 further down shows that this attempt
  // was not counted.
  EXPECT_THROW((void)ReviewPlugin::LaunchReviewFlow(request), NativeBridgeException);
  engine.StepFrames(2);
  EXPECT_TRUE(ReviewPlugin::IsDone(request));
  EXPECT_TRUE(ReviewPlugin::IsSuccessful(request));
  (void)ReviewPlugin::LaunchReviewFlow(request);
  EXPECT_EQ(ReviewPlugin::Launches(), 1);
  ReviewPlugin::Reset();
}

TEST_F(NativeBridgeTest, NotificationsAreScheduledShownAndCancelledByTheDeviceClock) {
  DeviceNotifications::Reset();
  ScheduledNotification now;
  now.title = "now";
  const auto first = DeviceNotifications::AddSchedule(now);
  ScheduledNotification later;
  later.title = "later";
  later.delaySeconds = 3600;
  const auto second = DeviceNotifications::AddSchedule(later);
  // Without a delay the first notification is shown at once, yet it still counts as pending until
  // cancelled, hence one shown and two pending.
  EXPECT_EQ(DeviceNotifications::Shown().size(), 1U);
  EXPECT_EQ(DeviceNotifications::Pending().size(), 2U);
  // Takes back the one still waiting for its hour and leaves the one already shown; CancelAll
  // below removes that as well.
  DeviceNotifications::CancelAllScheduled();
  ASSERT_EQ(DeviceNotifications::Pending().size(), 1U);
  EXPECT_EQ(DeviceNotifications::Pending()[0].id, first);
  DeviceNotifications::CancelAll();
  EXPECT_TRUE(DeviceNotifications::Pending().empty());
  EXPECT_NE(first, second);
  DeviceNotifications::Reset();
}

}  // namespace
}  // namespace plat::native
