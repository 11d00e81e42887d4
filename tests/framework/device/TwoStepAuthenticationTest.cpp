// The authenticator hand-off over the scripted package manager: the package scan, the
// launch, the store page and the otpauth URI with the app present or not, failures of
// the native calls, and the clipboard's text on the bridge.

#include "framework/device/otp/TwoStepAuthenticationController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/device/otp/TwoStepAuthenticationAndroid.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/native/AndroidActivity.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/NativeClipboard.h"

namespace kiv {
namespace {

using plat::native::AndroidActivity;
using plat::native::NativeBridge;
using plat::native::NativeClipboard;

const std::string kAuthenticator(TwoStepAuthenticationController::PackageName);
const std::string kStore(TwoStepAuthenticationController::GooglePlayAuthenticatorLink);
const std::string kOtpUri = "otpauth://totp/Nerolu:player%40example.com?secret=JBSWY3DPEHPK3PXP&issuer=Nerolu";

class TwoStepAuthenticationTest : public testing::Test {
 protected:
  void SetUp() override {
    NativeBridge::Reset();
    AndroidActivity::Reset();
    NativeClipboard::Reset();
  }
  void TearDown() override {
    NativeBridge::Reset();
    AndroidActivity::Reset();
    NativeClipboard::Reset();
  }
  plat::Engine engine_;
};

TEST_F(TwoStepAuthenticationTest, HandOffWithTheAppPresentOrNot) {
  struct Case {
    const char* name;
    std::function<void()> act;
    bool installed;
    std::vector<std::string> launched;
    std::vector<std::string> opened;
  };
  const std::vector<Case> cases = {
      {"launch or store, present", [] { TwoStepAuthenticationController::OpenStoreOrLaunchApplication(); }, true,
       {kAuthenticator}, {}},
      {"launch or store, absent", [] { TwoStepAuthenticationController::OpenStoreOrLaunchApplication(); }, false, {},
       {kStore}},
      {"otp URI, present", [] { TwoStepAuthenticationController::OpenUrlFromOtpUri(kOtpUri); }, true, {}, {kOtpUri}},
      {"otp URI, absent", [] { TwoStepAuthenticationController::OpenUrlFromOtpUri(kOtpUri); }, false, {}, {kStore}},
      {"store", [] { TwoStepAuthenticationController::OpenStore(); }, true, {}, {kStore}},
      {"launch, present", [] { TwoStepAuthenticationController::LaunchApplication(); }, true, {kAuthenticator}, {}},
      {"launch, absent", [] { TwoStepAuthenticationController::LaunchApplication(); }, false, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NativeBridge::Reset();
    AndroidActivity::Reset();
    std::vector<std::string> packages = {"com.android.chrome", "", "com.google.android.apps.authenticator"};
    if (c.installed) packages.push_back(kAuthenticator);
    packages.push_back("org.example.other");
    AndroidActivity::SetInstalledPackages(packages);
    const std::size_t openedBefore = plat::Application::OpenedUrls().size();
    c.act();
    EXPECT_EQ(AndroidActivity::LaunchedPackages(), c.launched);
    const std::vector<std::string> all = plat::Application::OpenedUrls();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(openedBefore), all.end()), c.opened);
  }
}

TEST_F(TwoStepAuthenticationTest, TheScanMatchesWholeNamesAndAsksWithFlagsZero) {
  AndroidActivity::SetInstalledPackages({"com.google.android.apps.authenticator2.beta", "xcom.google.android.apps.authenticator2"});
  EXPECT_FALSE(TwoStepAuthenticationController::CheckInstalled());
  const auto asked = NativeBridge::CallsOf(std::string(AndroidActivity::PackageManagerClass), "getInstalledApplications");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].arguments, std::vector<std::string>{"0"});
  AndroidActivity::SetInstalledPackages({kAuthenticator});
  EXPECT_TRUE(TwoStepAuthenticationController::CheckInstalled());
}

TEST_F(TwoStepAuthenticationTest, FailedNativeCallsNeverThrow) {
  AndroidActivity::SetInstalledPackages({"com.android.chrome", kAuthenticator});
  struct Case {
    std::string className;
    std::string method;
    int n;
    bool installed;  // what the scan answers
  };
  const std::vector<Case> cases = {
      {std::string(AndroidActivity::PlayerClass), "currentActivity", 1, false},
      {std::string(AndroidActivity::ActivityClass), "getPackageManager", 1, false},
      {std::string(AndroidActivity::PackageManagerClass), "getInstalledApplications", 1, false},
      {std::string(AndroidActivity::ListClass), "size", 1, false},
      // One unreadable entry is skipped; the scan goes on.
      {std::string(AndroidActivity::ListClass), "get", 1, true},
      {std::string(AndroidActivity::ApplicationInfoClass), "packageName", 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.className + "." + c.method);
    NativeBridge::FailCall(c.className, c.method, c.n);
    plat::MemoryLogSink log;
    EXPECT_EQ(TwoStepAuthenticationController::CheckInstalled(), c.installed);
    NativeBridge::Reset();
  }
  // No activity at all answers false.
  NativeBridge::SetAnswer(std::string(AndroidActivity::PlayerClass), "currentActivity", std::nullopt);
  EXPECT_FALSE(TwoStepAuthenticationController::CheckInstalled());
  NativeBridge::Reset();

  // A failed launch only logs.
  NativeBridge::FailCall(std::string(AndroidActivity::ActivityClass), "startActivity", 1);
  plat::MemoryLogSink log;
  TwoStepAuthenticationController::LaunchApplication();
  EXPECT_TRUE(AndroidActivity::LaunchedPackages().empty());
  ASSERT_FALSE(log.messages().empty());
  EXPECT_EQ(log.messages().back().condition, "アプリを開けません");
}

TEST_F(TwoStepAuthenticationTest, TheOtpUriReachesOnlyTheUrlOpener) {
  // Whatever happens on the way, the secret is in no log line and no native call.
  for (const bool installed : {true, false}) {
    SCOPED_TRACE(installed);
    NativeBridge::Reset();
    AndroidActivity::SetInstalledPackages(installed ? std::vector<std::string>{kAuthenticator} : std::vector<std::string>{});
    NativeBridge::FailCall(std::string(AndroidActivity::ListClass), "get", 1);
    plat::MemoryLogSink log;
    TwoStepAuthenticationController::OpenUrlFromOtpUri(kOtpUri);
    for (const auto& message : log.messages()) EXPECT_EQ(message.condition.find("JBSWY3DPEHPK3PXP"), std::string::npos);
    for (const auto& call : NativeBridge::Calls()) {
      for (const auto& argument : call.arguments) EXPECT_EQ(argument.find("JBSWY3DPEHPK3PXP"), std::string::npos);
    }
  }
}

TEST_F(TwoStepAuthenticationTest, TheClipboardIsReadOnTheBridge) {
  EXPECT_EQ(NativeClipboard::GetText(), "");
  NativeClipboard::SetText("JBSW Y3DP EHPK 3PXP");
  EXPECT_EQ(NativeClipboard::GetText(), "JBSW Y3DP EHPK 3PXP");
  EXPECT_EQ(NativeBridge::CallsOf(std::string(NativeClipboard::ClassName), "GetText").size(), 2u);
  // Scripted: another app's text, a native null, a failure.
  NativeBridge::SetAnswer(std::string(NativeClipboard::ClassName), "GetText", "123456");
  EXPECT_EQ(NativeClipboard::GetText(), "123456");
  NativeBridge::SetAnswer(std::string(NativeClipboard::ClassName), "GetText", std::nullopt);
  EXPECT_EQ(NativeClipboard::GetText(), "");
  NativeBridge::ClearAnswer(std::string(NativeClipboard::ClassName), "GetText");
  NativeBridge::FailCall(std::string(NativeClipboard::ClassName), "GetText", 1);
  EXPECT_THROW((void)NativeClipboard::GetText(), plat::native::NativeBridgeException);
  EXPECT_EQ(NativeClipboard::GetText(), "JBSW Y3DP EHPK 3PXP");
}

}  // namespace
}  // namespace kiv
