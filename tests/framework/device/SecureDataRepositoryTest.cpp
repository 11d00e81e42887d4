// Secure storage over the secret-manager plug-in: values saved, loaded and deleted in the
// storage file, one retry with a new secret manager after a bridge exception, the
// warning after a second failure, false answers without a retry, and no activity.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/device/securestorage/AndroidSecureDataPreferences.h"
#include "framework/device/securestorage/SecureDataRepository.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/native/AndroidActivity.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/SecretManagerPlugin.h"
#include "platform/native/SecureStorage.h"
#include "tests/support/TemporaryFolder.h"

namespace kiv {
namespace {

using plat::native::AndroidActivity;
using plat::native::NativeBridge;
using plat::native::SecretManagerPlugin;

// Drives the secure data stores against a scripted native bridge, checking both what they return
// and which bridge calls they made. The bridge, the plug-in's storage file and the log listeners
// are static state, so the fixture sets them up before each test and takes them down afterwards.
// Tests script failures or answers by class and method name, call the store, then count
// constructor calls to see whether a new secret manager was made.
const std::string kManager(SecretManagerPlugin::ClassName);

class SecureDataRepositoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NativeBridge::Reset();
    SecretManagerPlugin::SetStorageFile(folder.File("SecureStorage.bin"));
    // The callback captures this and writes to the warnings, so TearDown has to remove it before
    // the fixture's members are destroyed. Other log types are ignored.
    listener = plat::Application::AddLogMessageListener([this](const plat::LogMessage& m) {
      if (m.type == plat::LogType::Warning) warnings.push_back(m.condition);
    });
  }
  void TearDown() override {
    plat::Application::RemoveLogMessageListener(listener);
    SecretManagerPlugin::SetStorageFile({});
    NativeBridge::Reset();
  }
  // Counts the managers constructed since the last NativeBridge::Reset, which is how a retry
  // becomes visible: one for normal use, two after a retry.
  [[nodiscard]] static std::size_t Constructions() {
    return NativeBridge::CallsOf(kManager, std::string(NativeBridge::ConstructorMethod)).size();
  }

  // Members are destroyed in reverse order, so the engine outlives the folder and the collected
  // warnings.
  plat::Engine engine;
  test_support::TemporaryFolder folder;
  std::vector<std::string> warnings;
  int listener = 0;
};

TEST_F(SecureDataRepositoryTest, ValuesRoundTripThroughTheStorageFileAndOneManagerIsKept) {
  AndroidSecureDataPreferences store;
  EXPECT_EQ(store.Load("wallet"), std::nullopt);
  EXPECT_TRUE(store.Save("wallet", "twelve words"));
  EXPECT_EQ(store.Load("wallet"), "twelve words");
  // Reads the file through a separate SecureStorage, which shows that the value reached the disk
  // and is not just held by the store.
  EXPECT_EQ(plat::native::SecureStorage(folder.File("SecureStorage.bin")).Get("wallet"), "twelve words");
  EXPECT_TRUE(store.Delete("wallet"));
  EXPECT_EQ(store.Load("wallet"), std::nullopt);
  // Five calls have gone through the store by now and share one manager. The count is taken before
  // the static repository is used.
  EXPECT_EQ(Constructions(), 1U);
  // The static repository works on the same plug-in.
  EXPECT_TRUE(SecureDataRepository::Save("k", "v"));
  EXPECT_EQ(SecureDataRepository::Load("k"), "v");
  EXPECT_TRUE(SecureDataRepository::Delete("k"));
}

TEST_F(SecureDataRepositoryTest, AFailedCallIsRetriedOnceWithANewSecretManagerWhichIsKept) {
  struct Case {
    const char* method;
  };
  for (const Case c : {Case{"Save"}, Case{"Load"}, Case{"Delete"}}) {
    SCOPED_TRACE(c.method);
    // Clears the recorded calls of the previous case; otherwise the constructor counts below would
    // add up across cases.
    NativeBridge::Reset();
    AndroidSecureDataPreferences store;
    ASSERT_TRUE(store.Save("key", "value"));
    const auto first = store.secretManager();
    // The number counts calls from this point on: in the Save case one Save has already succeeded,
    // yet the next one is the one that fails.
    NativeBridge::FailCall(kManager, c.method, 1);
    const std::string method = c.method;
    if (method == "Save") {
      EXPECT_TRUE(store.Save("key", "value2"));
    } else if (method == "Load") {
      // The replacement manager still finds the value saved through the first one.
      EXPECT_EQ(store.Load("key"), "value");
    } else {
      EXPECT_TRUE(store.Delete("key"));
    }
    EXPECT_NE(store.secretManager(), first) << "the retry's manager is kept";
    // One construction for the first Save and one for the retry.
    EXPECT_EQ(Constructions(), 2U);
    (void)store.Load("key");
    EXPECT_EQ(Constructions(), 2U) << "later calls use the kept manager";
  }
  // Holds for all three cases together: a failure mended by the retry leaves no warning.
  EXPECT_TRUE(warnings.empty());
}

TEST_F(SecureDataRepositoryTest, ASecondFailureIsLoggedAndAnswersFalseOrNull) {
  AndroidSecureDataPreferences store;
  ASSERT_TRUE(store.Save("key", "secret-value"));
  // Failures are counted per method, so all six can be scheduled up front. Call 1 is the first try
  // and call 2 the retry, which uses them up and lets the later Load succeed.
  for (const char* method : {"Save", "Load", "Delete"}) {
    NativeBridge::FailCall(kManager, method, 1, "java.lang.RuntimeException: keystore locked");
    NativeBridge::FailCall(kManager, method, 2, "java.lang.RuntimeException: keystore locked");
  }
  EXPECT_FALSE(store.Save("key", "secret-value"));
  EXPECT_EQ(store.Load("key"), std::nullopt);
  EXPECT_FALSE(store.Delete("key"));
  // Comparing the whole list also proves that the first failure of each call logs no warning: six
  // failures give three lines, in call order.
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "AndroidSecureDataPreferences.Save failed after retry: java.lang.RuntimeException: keystore locked",
                          "AndroidSecureDataPreferences.Load failed after retry: java.lang.RuntimeException: keystore locked",
                          "AndroidSecureDataPreferences.Delete failed after retry: java.lang.RuntimeException: keystore locked"}));
  // The stored value survives and no log line carries it.
  EXPECT_EQ(store.Load("key"), "secret-value");
  for (const auto& line : warnings) EXPECT_EQ(line.find("secret-value"), std::string::npos);
}

TEST_F(SecureDataRepositoryTest, AFalseAnswerIsNoFailureAndIsNotRetried) {
  AndroidSecureDataPreferences store;
  // The bridge answers with text, and "false" reaches the caller as a plain false without an
  // exception. Only an exception leads to a new manager and a second call.
  NativeBridge::SetAnswer(kManager, "Save", "false");
  EXPECT_FALSE(store.Save("key", "value"));
  EXPECT_EQ(NativeBridge::CallsOf(kManager, "Save").size(), 1U);
  EXPECT_EQ(Constructions(), 1U);
}

TEST_F(SecureDataRepositoryTest, WithoutActivityOrContextEveryCallAnswersAtOnce) {
  for (const bool noActivity : {true, false}) {
    SCOPED_TRACE(noActivity ? "no activity" : "no context");
    NativeBridge::Reset();
    if (noActivity) {
      // An empty answer stands for a Java null.
      NativeBridge::SetAnswer(std::string(AndroidActivity::PlayerClass), "currentActivity", std::nullopt);
    } else {
      NativeBridge::SetAnswer(std::string(AndroidActivity::ActivityClass), "getApplicationContext", std::nullopt);
    }
    AndroidSecureDataPreferences store;
    EXPECT_FALSE(store.Save("key", "value"));
    EXPECT_EQ(store.Load("key"), std::nullopt);
    EXPECT_FALSE(store.Delete("key"));
    // Save, Load and Delete each look up the activity once, making 3; a retry would raise this to
    // 6. It also shows that the activity is looked up afresh on each call.
    EXPECT_EQ(NativeBridge::CallsOf(std::string(AndroidActivity::PlayerClass), "currentActivity").size(), 3U)
        << "one look per call: no retry";
    // Without an activity or a context, the store stops before it constructs a manager.
    EXPECT_EQ(Constructions(), 0U);
  }
}

TEST_F(SecureDataRepositoryTest, OtherExceptionsReachTheCaller) {
  AndroidSecureDataPreferences store;
  // The handler answers for the whole class, so methods other than Load get "id" and the store
  // reaches Load, where the exception is thrown.
  NativeBridge::SetHandler(kManager, [](const plat::native::NativeCall& call) -> plat::native::NativeValue {
    if (call.method == "Load") throw std::out_of_range("not a bridge failure");
    return "id";
  });
  // The retry is limited to bridge exceptions; a broader catch would turn this one into an empty
  // result.
  EXPECT_THROW((void)store.Load("key"), std::out_of_range);
}

// Needs no fixture, as the bridge is not scripted here. The Load after the Save shows that false
// really means nothing was kept.
TEST(SecureDataStubTest, TheOtherPlatformsStoreNothing) {
  iOSSecureDataPreferences store;
  EXPECT_FALSE(store.Save("k", "v"));
  EXPECT_EQ(store.Load("k"), std::nullopt);
  EXPECT_FALSE(store.Delete("k"));
}

}  // namespace
}  // namespace kiv
