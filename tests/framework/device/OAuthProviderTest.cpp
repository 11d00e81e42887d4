// The browser sign-in providers over the scripted OAuth plug-in: availability, where the
// redirect goes, the result callbacks and the plug-in's failures.

#include "framework/device/drive/OAuthProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/NativeMessage.h"
#include "platform/native/OAuthBrowserPlugin.h"

namespace kiv {
namespace {

using plat::native::NativeBridge;
using plat::native::OAuthBrowserPlugin;

// Drives the Android and Editor sign-in providers against a scripted bridge and checks what
// reaches the plug-in, which game object gets the redirect, and whether a failure ends in a
// callback or in the log. Data comes back on two separate paths: the redirect is delivered while
// the engine runs, as a native message to a named object where RedirectInbox records it, and
// results go through the success and error callbacks, which the tests trigger by hand. Bridge and
// plug-in hold static state, so the fixture resets both around each test.
class RedirectInbox final : public plat::Cloneable<RedirectInbox>, public plat::NativeMessageReceiver {
 public:
  std::vector<std::pair<std::string, std::string>> got;
  void OnNativeMessage(std::string_view method, const std::string& text) override {
    got.emplace_back(std::string(method), text);
  }
};

class OAuthProviderTest : public testing::Test {
 protected:
  // Scripted failures, recorded calls and the platform switch are static and would leak into the
  // next test. The first test never sets the platform yet expects it to be available, so it counts
  // on this reset leaving Android on.
  void SetUp() override {
    NativeBridge::Reset();
    OAuthBrowserPlugin::Reset();
  }
  void TearDown() override {
    NativeBridge::Reset();
    OAuthBrowserPlugin::Reset();
  }

  // Callbacks that record what they were given.
  IOAuthProvider::Callback Into(std::vector<std::string>& out) {
    // The lambda keeps a reference, so the vector must outlive the provider. The fixture's members
    // do, because the providers are locals of the test bodies.
    return [&out](const std::string& text) { out.push_back(text); };
  }

  plat::Engine engine;
  std::vector<std::string> successes;
  std::vector<std::string> errors;
};

TEST_F(OAuthProviderTest, AndroidSignInOpensTheBrowserAndTheRedirectReachesTheLatestRegistration) {
  auto upload = plat::GameObject::Create("DriveUpload");
  auto uploadInbox = upload->AddComponent<RedirectInbox>();
  auto download = plat::GameObject::Create("DriveDownload");
  auto downloadInbox = download->AddComponent<RedirectInbox>();

  const auto provider = OAuthProviderFactory::CreateProvider();
  ASSERT_TRUE(provider->IsAvailable());
  provider->SetCallback("DriveUpload", "OnAuthUploadCallback");
  provider->SetCallback("DriveDownload", "OnAuthDownloadCallback");  // the latest registration wins
  provider->StartAuthentication("https://accounts.example/auth?x=1", "com.example", Into(successes), Into(errors));

  const auto started = NativeBridge::CallsOf(std::string(OAuthBrowserPlugin::SignInClass), "startAuth");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].arguments, (std::vector<std::string>{"https://accounts.example/auth?x=1", "com.example"}));
  EXPECT_TRUE(errors.empty());

  ASSERT_TRUE(OAuthBrowserPlugin::Redirect("com.example:/oauth2redirect?code=1"));
  // The message is not expected to be in the inbox when Redirect returns; the engine has to run
  // first, with 5 as the limit.
  ASSERT_TRUE(engine.RunUntil([&] { return !downloadInbox->got.empty(); }, 5));
  EXPECT_EQ(downloadInbox->got[0], (std::pair<std::string, std::string>{"OnAuthDownloadCallback",
                                                                         "com.example:/oauth2redirect?code=1"}));
  EXPECT_TRUE(uploadInbox->got.empty());

  // The redirect by itself called neither callback. The provider's user passes the outcome on,
  // which the test does here.
  provider->OnAuthCallback("Upload completed successfully");
  provider->OnAuthError("Upload failed");
  EXPECT_EQ(successes, std::vector<std::string>{"Upload completed successfully"});
  EXPECT_EQ(errors, std::vector<std::string>{"Upload failed"});
}

TEST_F(OAuthProviderTest, OffAndroidNothingIsKeptAndLaterAnswersCallNobody) {
  OAuthBrowserPlugin::set_isAndroid(false);
  OAuthProvider_Android provider;
  EXPECT_FALSE(provider.IsAvailable());
  provider.SetCallback("DriveUpload", "OnAuthUploadCallback");
  provider.StartAuthentication("https://a", "s", Into(successes), Into(errors));
  EXPECT_EQ(errors, std::vector<std::string>{"Android platform not available"});
  // The refused sign-in reported its error but kept neither callback, so errors stays at one
  // entry.
  provider.OnAuthCallback("late");
  provider.OnAuthError("late");
  EXPECT_TRUE(successes.empty());
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_TRUE(NativeBridge::Calls().empty()) << "no plug-in is touched off Android";
}

TEST_F(OAuthProviderTest, PlugInFailuresAreLoggedOrReportedToTheErrorCallback) {
  // The sink must exist before the first provider and outlive both blocks, because the logged
  // errors are compared as one list at the end.
  plat::MemoryLogSink log;
  {
    // The classes cannot be reached: logged, and a sign-in reports the platform missing.
    NativeBridge::FailCall(std::string(OAuthBrowserPlugin::SignInClass),
                           std::string(OAuthBrowserPlugin::FindClassMethod), 1, "java.lang.ClassNotFoundException");
    OAuthProvider_Android provider;
    EXPECT_TRUE(provider.IsAvailable()) << "availability is the platform's, not the handles'";
    provider.StartAuthentication("https://a", "s", Into(successes), Into(errors));
    EXPECT_EQ(errors, std::vector<std::string>{"Android platform not available"});
    // Without its handles the provider skips the registration quietly: no call reaches the
    // redirect class, and no log line is added.
    provider.SetCallback("o", "m");
    EXPECT_TRUE(NativeBridge::CallsOf(std::string(OAuthBrowserPlugin::RedirectClass), "setCallback").empty());
  }
  errors.clear();
  {
    OAuthProvider_Android provider;
    // This provider is built before the failures are scripted, so its start succeeds and the two
    // calls themselves break.
    NativeBridge::FailCall(std::string(OAuthBrowserPlugin::RedirectClass), "setCallback", 1, "setCallback broke");
    NativeBridge::FailCall(std::string(OAuthBrowserPlugin::SignInClass), "startAuth", 1, "no browser");
    provider.SetCallback("o", "m");
    provider.StartAuthentication("https://a", "s", Into(successes), Into(errors));
    EXPECT_EQ(errors, std::vector<std::string>{"no browser"});
  }
  std::vector<std::string> logged;
  // SetCallback takes no error callback, so its failure is logged. The text of the failed
  // startAuth went to the caller and is therefore absent here.
  for (const plat::LogMessage& m : log.OfType(plat::LogType::Error)) logged.push_back(m.condition);
  EXPECT_EQ(logged, (std::vector<std::string>{"[Android] Failed to initialize OAuth: java.lang.ClassNotFoundException",
                                              "[Android] Failed to set callback: setCallback broke"}));
}

TEST_F(OAuthProviderTest, EditorProviderIsNeverAvailableAndKeepsItsCallbacks) {
  OAuthProvider_Editor provider;
  EXPECT_FALSE(provider.IsAvailable());
  // Unlike the Android provider off its platform, this one stores the callbacks even though it
  // reports the error at once, so the later OnAuthCallback is heard.
  provider.StartAuthentication("https://a", "s", Into(successes), Into(errors));
  EXPECT_EQ(errors, std::vector<std::string>{"OAuth not available in Editor"});
  provider.OnAuthCallback("ok");
  EXPECT_EQ(successes, std::vector<std::string>{"ok"});
  EXPECT_TRUE(NativeBridge::Calls().empty());
}

}  // namespace
}  // namespace kiv
