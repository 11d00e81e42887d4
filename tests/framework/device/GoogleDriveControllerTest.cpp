// The recovery-phrase backup against the loopback OAuth and Drive server, with the OAuth
// plug-in stand-in playing the browser: upload with retries, in-place update, restore by
// folder and name, redirect routing by the sign-in's state, and the bounded waits.

#include "framework/device/drive/GoogleDriveController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/OAuthBrowserPlugin.h"
#include "platform/net/WebRequest.h"
#include "tests/framework/device/DeviceTestConfig.h"
#include "tests/peers/web/DriveTestPeer.h"

namespace kiv {
namespace {

using plat::native::NativeBridge;
using plat::native::OAuthBrowserPlugin;
using test::DriveFile;
using test::DriveTestPeer;

const std::string kName = "DO_NOT_DELETE_wallet_recovery_0xabc.txt";

// The plug-in and bridge keep static state, so both are reset before and after every test. A test
// starts an operation, plays the browser through the helpers, then steps engine_ until the
// callbacks have filled the counters and lists below.
class GoogleDriveControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    NativeBridge::Reset();
    OAuthBrowserPlugin::Reset();
    // The name matters: redirects are registered under this object name plus a method name, as the
    // first backup test checks.
    object_ = plat::GameObject::Create("GoogleDriveController");
    drive_ = object_->AddComponent<GoogleDriveController>();
    // Set before any sign-in, so that the consent address and the Drive requests lead to the
    // loopback peer.
    drive_->endpoints = peer_.EndpointsAs<GoogleDriveEndpoints>();
  }
  void TearDown() override {
    object_.reset();
    NativeBridge::Reset();
    OAuthBrowserPlugin::Reset();
  }

  // Registers either the upload or the restore method for redirects. Calling it again replaces the
  // receiver, so the last call decides where the next redirect arrives.
  void Initialize(bool upload) {
    auto task = upload ? drive_->InitializeUploadAsync({}) : drive_->InitializeDownloadAsync({});
    engine_.RunUntilComplete(task, 10);
  }

  // Counts from the last bridge reset, so the number grows through a whole test and a retry shows
  // as an increase of one.
  [[nodiscard]] std::size_t SignIns() const {
    return NativeBridge::CallsOf(std::string(OAuthBrowserPlugin::SignInClass), "startAuth").size();
  }

  // Plays the browser for the latest sign-in: consent on the peer's page, then its redirect.
  void ConsentAndRedirect() {
    // Only the newest sign-in can be answered here; with two pending, the earlier one stays open.
    // A failed ASSERT leaves this helper but not the test that called it.
    const std::optional<std::string> url = OAuthBrowserPlugin::LastUrl();
    ASSERT_TRUE(url.has_value());
    auto page = plat::WebRequest::Get(*url);
    page->SendWebRequest();
    ASSERT_TRUE(engine_.RunUntil([&] { return page->isDone(); }, 200));
    ASSERT_TRUE(OAuthBrowserPlugin::Redirect(page->text()));
  }

  // The redirect of a denied consent for the latest sign-in.
  void DenyAndRedirect() {
    const std::string url = OAuthBrowserPlugin::LastUrl().value();
    // The 7 is the length of "&state=". The state has to be echoed: a redirect whose state matches
    // no pending sign-in is dropped, and the error callback these tests wait for would not come.
    const std::string state = url.substr(url.find("&state=") + 7);
    ASSERT_TRUE(OAuthBrowserPlugin::Redirect("com.googleusercontent.apps.1234-abc:/oauth2redirect?error=access_denied&state=" +
                                             state));
  }

  // The start callback belongs to the redirect, not to this call: four denied redirects raise
  // starts_ to 4, while an upload whose redirect has not come leaves it at 0.
  void Upload(const std::string& text, bool manualRetry = false) {
    drive_->StartAuthenticationAndUploadWithRetry(
        kName, text, [this] { ++starts_; }, [this](const std::string& t) { finished_.push_back(t); },
        [this](const std::string& t, std::int32_t n) { errors_.emplace_back(t, n); },
        [this](const std::string& t, std::int32_t n) { maxed_.emplace_back(t, n); }, manualRetry);
  }

  // Members are destroyed from the bottom up, so the peer, the configuration and the engine
  // outlive the controller that works with them.
  DriveTestPeer peer_;
  // This id also fixes the scheme com.googleusercontent.apps.1234-abc, which the denied and forged
  // redirects spell out by hand, so they must change together.
  test::DeviceTestConfig config_{{{"GoogleDrive.ApkClientId", "1234-abc"}}};
  plat::Engine engine_;
  std::shared_ptr<plat::GameObject> object_;
  std::shared_ptr<GoogleDriveController> drive_;
  int starts_ = 0;
  std::vector<std::string> finished_;
  // Holds the message and the number of the failed attempt, 1 to 3, for failures that will be
  // retried; the failure that ends a series goes to maxed_ instead.
  std::vector<std::pair<std::string, std::int32_t>> errors_;
  std::vector<std::pair<std::string, std::int32_t>> maxed_;
};

// The one configured value ends up on opposite sides: in front of the domain for the client id,
// and behind the reversed domain for the redirect.
TEST(GoogleDriveConstTest, ClientIdAndRedirectUriFromTheConfigValue) {
  EXPECT_EQ(GoogleDriveConst::ClientId("1234-abc"), "1234-abc.apps.googleusercontent.com");
  EXPECT_EQ(GoogleDriveConst::RedirectUri("1234-abc"), "com.googleusercontent.apps.1234-abc:/oauth2redirect");
}

TEST_F(GoogleDriveControllerTest, BackupCreatesTheFolderAndFileThenUpdatesInPlaceFromMemory) {
  // A file of that name elsewhere in the Drive is not the backup.
  peer_.AddFile(DriveFile{"elsewhere", kName, "text/plain", {"root"}, "old"});
  Initialize(true);
  const auto registered = NativeBridge::CallsOf(std::string(OAuthBrowserPlugin::RedirectClass), "setCallback");
  // A single registration carries the object and method names by which the plug-in hands the
  // redirect back.
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(registered[0].arguments, (std::vector<std::string>{"GoogleDriveController", "OnAuthUploadCallback"}));

  Upload("phrase one");
  ASSERT_EQ(SignIns(), 1u);
  EXPECT_EQ(NativeBridge::CallsOf(std::string(OAuthBrowserPlugin::SignInClass), "startAuth")[0].arguments[1],
            "com.googleusercontent.apps.1234-abc");
  ConsentAndRedirect();
  // Waiting for an error as well lets a failed upload stop here at once and show up in the next
  // check, instead of using up all 300 frames.
  ASSERT_TRUE(engine_.RunUntil([&] { return !finished_.empty() || !errors_.empty(); }, 300));
  EXPECT_EQ(finished_, std::vector<std::string>{"Upload completed successfully"});
  EXPECT_EQ(starts_, 1);

  std::vector<DriveFile> files = peer_.Files();
  // The peer lists files in order of creation: 0 is the decoy in the root, 1 the new folder, 2 the
  // backup inside it.
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[1].name, "Nerolu Backup");
  EXPECT_EQ(files[2].name, kName);
  EXPECT_EQ(files[2].parents, std::vector<std::string>{files[1].id});
  EXPECT_EQ(files[2].content, "phrase one");
  EXPECT_EQ(files[2].mimeType, "text/plain");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(plat::Application::persistentDataPath()) / kName))
      << "the phrase never touches the device's storage";

  Upload("phrase two");
  // The second upload signs in afresh, so it needs its own consent before anything is sent.
  ConsentAndRedirect();
  ASSERT_TRUE(engine_.RunUntil([&] { return finished_.size() == 2; }, 300));
  files = peer_.Files();
  // A second file would make this 4, and a second folder with its own file 5.
  ASSERT_EQ(files.size(), 3u) << "the folder is found and the file replaced in place";
  EXPECT_EQ(files[2].content, "phrase two");
  EXPECT_EQ(files[0].content, "old");
}

TEST_F(GoogleDriveControllerTest, FailedUploadsAreRetriedThreeTimesEachWithANewSignIn) {
  Initialize(true);
  Upload("phrase");
  // On entry to round n there have been n sign-ins. The denial reports error n, and the retry
  // brings the count to n + 1, so the loop ends with the fourth sign-in open.
  for (std::int32_t attempt = 1; attempt <= 3; ++attempt) {
    ASSERT_EQ(SignIns(), static_cast<std::size_t>(attempt));
    DenyAndRedirect();
    ASSERT_TRUE(engine_.RunUntil([&] { return errors_.size() == static_cast<std::size_t>(attempt); }, 10));
    EXPECT_EQ(errors_.back(), (std::pair<std::string, std::int32_t>{"Failed to extract code from callback URL", attempt}));
    engine_.StepFrames(20);  // under a second of game time: no new sign-in yet
    EXPECT_EQ(SignIns(), static_cast<std::size_t>(attempt));
    // At 30 frames a second, the 20 frames above are about 0.67 s and these 20 reach about 1.33 s,
    // so the retry has to fall around the one-second mark.
    ASSERT_TRUE(engine_.RunUntil([&] { return SignIns() == static_cast<std::size_t>(attempt) + 1; }, 20));
  }
  DenyAndRedirect();
  ASSERT_TRUE(engine_.RunUntil([&] { return !maxed_.empty(); }, 10));
  // The number is that of the retries used up, 3, although four sign-ins were made.
  EXPECT_EQ(maxed_[0], (std::pair<std::string, std::int32_t>{"Failed to extract code from callback URL", 3}));
  engine_.StepFrames(60);
  EXPECT_EQ(SignIns(), 4u) << "no retry after the last";
  EXPECT_EQ(starts_, 4);

  // A new request without manualRetry keeps the count: its first failure is the last.
  Upload("phrase");
  DenyAndRedirect();
  ASSERT_TRUE(engine_.RunUntil([&] { return maxed_.size() == 2; }, 10));

  // RetryLastUpload starts a fresh series, which a success ends.
  drive_->RetryLastUpload();
  DenyAndRedirect();
  // Three errors came from the first series and none from the second request, which went straight
  // to maxed_, so the fourth entry belongs to this new series.
  ASSERT_TRUE(engine_.RunUntil([&] { return errors_.size() == 4; }, 10));
  EXPECT_EQ(errors_.back().second, 1);
  // Four sign-ins from the first series, one from the second request, one from RetryLastUpload and
  // one from its automatic retry make 7.
  ASSERT_TRUE(engine_.RunUntil([&] { return SignIns() == 7; }, 60));
  ConsentAndRedirect();
  ASSERT_TRUE(engine_.RunUntil([&] { return !finished_.empty(); }, 300));
  // The failure before this success had raised the count to 1. RetryLastUpload took no arguments,
  // so the text and the callbacks are those of the last request.
  EXPECT_EQ(drive_->retryCount(), 0);
  EXPECT_EQ(peer_.Files().back().content, "phrase");
}

TEST_F(GoogleDriveControllerTest, RestoreReadsByFolderAndNameAndReportsWhatIsMissing) {
  Initialize(false);
  struct Case {
    const char* what;
    std::vector<DriveFile> files;
    std::string name;
    std::string text;
    std::vector<std::string> successes;
    std::vector<std::string> errors;
  };
  // A name with a slash is looked up as folder and file, a bare name anywhere in the Drive. In the
  // first case a file of the same name sits in the root ahead of the right one, so a search by
  // name alone would return "not this".
  const std::vector<Case> cases = {
      {"in the folder",
       {{"d1", "Nerolu Backup", "application/vnd.google-apps.folder", {}, ""},
        {"f-other", kName, "text/plain", {"root"}, "not this"},
        {"f1", kName, "text/plain", {"d1"}, "the phrase"}},
       "Nerolu Backup/" + kName,
       "the phrase",
       {"Download completed successfully"},
       {}},
      {"folder without the file",
       {{"d1", "Nerolu Backup", "application/vnd.google-apps.folder", {}, ""}},
       "Nerolu Backup/" + kName,
       "",
       {},
       {"File not found in folder: " + kName}},
      {"no folder", {}, "Nerolu Backup/" + kName, "", {}, {"Folder not found: Nerolu Backup"}},
      {"anywhere", {{"f9", kName, "text/plain", {"root"}, "anywhere text"}}, kName, "anywhere text",
       {"Download completed successfully"}, {}},
      {"nowhere", {}, kName, "", {}, {"File not found"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases that expect nothing to be found need the previous case's files gone.
    peer_.Clear();
    Initialize(false);
    for (const DriveFile& f : c.files) peer_.AddFile(f);
    std::vector<std::string> successes;
    std::vector<std::string> errors;
    auto task = drive_->StartAuthenticationAndDownload(
        c.name, [&](const std::string& t) { successes.push_back(t); }, [&](const std::string& t) { errors.push_back(t); });
    const std::optional<std::string> url = OAuthBrowserPlugin::LastUrl();
    ASSERT_TRUE(url.has_value());
    auto page = plat::WebRequest::Get(*url);
    page->SendWebRequest();
    ASSERT_TRUE(engine_.RunUntil([&] { return page->isDone(); }, 200));
    ASSERT_TRUE(OAuthBrowserPlugin::Redirect(page->text()));
    // Failures give an empty text whatever the cause, so the error list is what tells a missing
    // folder from a missing file.
    EXPECT_EQ(engine_.RunUntilComplete(task, 300), c.text);
    EXPECT_EQ(successes, c.successes);
    EXPECT_EQ(errors, c.errors);
  }
}

TEST_F(GoogleDriveControllerTest, ARestoresRedirectReachesTheRestoreEvenThroughTheUploadEntry) {
  peer_.AddFile(DriveFile{"d1", "Nerolu Backup", "application/vnd.google-apps.folder", {}, ""});
  peer_.AddFile(DriveFile{"f1", kName, "text/plain", {"d1"}, "the phrase"});
  Initialize(false);
  Initialize(true);  // the latest registration: redirects arrive at the upload entry
  Upload("must not be uploaded");
  auto task = drive_->StartAuthenticationAndDownload("Nerolu Backup/" + kName, {}, {});
  ConsentAndRedirect();  // the restore's sign-in is the latest one
  EXPECT_EQ(engine_.RunUntilComplete(task, 300), "the phrase");
  EXPECT_EQ(starts_, 0) << "the upload never began";
  // Creating or updating a file would need another method than GET, so this shows that the pending
  // upload wrote nothing.
  for (const test::DriveSeen& seen : peer_.DriveRequests()) EXPECT_EQ(seen.method, "GET") << seen.path;

  // A redirect of no pending sign-in is dropped.
  plat::MemoryLogSink log;
  ASSERT_TRUE(OAuthBrowserPlugin::Redirect("com.googleusercontent.apps.1234-abc:/oauth2redirect?code=x&state=forged"));
  // The unknown state costs one warning, and the upload still waiting for its own redirect gets
  // neither a result nor an error.
  engine_.StepFrames(3);
  EXPECT_EQ(log.OfType(plat::LogType::Warning).size(), 1u);
  EXPECT_TRUE(finished_.empty());
  EXPECT_TRUE(errors_.empty());
}

TEST_F(GoogleDriveControllerTest, WaitsEndWithATimeOutOrTheCallersToken) {
  // An abandoned restore sign-in ends with an empty text.
  Initialize(false);
  std::vector<std::string> errors;
  auto abandoned =
      drive_->StartAuthenticationAndDownload(kName, {}, [&](const std::string& t) { errors.push_back(t); });
  engine_.StepFrames(60);
  EXPECT_FALSE(abandoned.IsCompleted());
  // Seconds become frames at 30 a second, with one more second as slack. The 60 frames already
  // stepped count towards the wait too.
  const int frames = static_cast<int>(GoogleDriveController::DownloadTimeoutSeconds * 30) + 30;
  EXPECT_EQ(engine_.RunUntilComplete(abandoned, frames), "");
  EXPECT_EQ(errors, std::vector<std::string>{"Sign-in timed out"});

  // The caller's token ends it too.
  plat::CancellationTokenSource cancel;
  auto cancelled = drive_->StartAuthenticationAndDownload(kName, {}, {}, cancel.Token());
  engine_.StepFrames(2);
  cancel.Cancel();
  // Five frames are enough because the token ends the wait, not the time limit.
  EXPECT_EQ(engine_.RunUntilComplete(cancelled, 5), "");

  // Off the phone the provider never becomes available: the wait ends, nothing is registered.
  OAuthBrowserPlugin::set_isAndroid(false);
  auto init = drive_->InitializeUploadAsync({});
  engine_.RunUntilComplete(init, static_cast<int>(GoogleDriveController::ProviderWaitSeconds * 30) + 30);
  // The one registration is from the Initialize(false) at the top of this test; the upload entry
  // added none.
  EXPECT_EQ(NativeBridge::CallsOf(std::string(OAuthBrowserPlugin::RedirectClass), "setCallback").size(), 1u);
  Upload("phrase");
  ASSERT_TRUE(engine_.RunUntil([&] { return !errors_.empty(); }, 5));
  // The missing platform is reported like any failed attempt, as number 1 of its series.
  EXPECT_EQ(errors_[0], (std::pair<std::string, std::int32_t>{"Android platform not available", 1}));
}

}  // namespace
}  // namespace kiv
