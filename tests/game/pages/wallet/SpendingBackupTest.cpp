// The spending tab's cloud backup of the recovery phrase, end to end: the local game
// server keeps the backup key (with authenticator codes as the second factor), the
// loopback drive peer plays the sign-in and the drive, and the client's dialogs show the
// alerts and the retry offer. Each row runs the backup's two steps as the page does
// (closing the level step 2 hands over) and ends with the loading overlay back where it
// started; the uploaded file is read back from disk with the backup reader and opened
// with the key the server holds.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/device/drive/GoogleDriveController.h"
#include "framework/device/passkey/PasskeyController.h"
#include "framework/ui/facade/KivUI.h"
#include "game/pages/wallet/spending/UIWalletV2TopSpendingTop.h"
#include "game/ui/dialog/auth/UIAuthenticationDialogViewModel.h"
#include "game/wallet/backup/RecoveryPhraseEncryptionController.h"
#include "game/wallet/storage/ISecureDataRepository.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/OAuthBrowserPlugin.h"
#include "platform/native/SecureStorage.h"
#include "platform/net/WebRequest.h"
#include "tests/framework/device/DeviceTestConfig.h"
#include "tests/game/pages/wallet/SpendingTestSupport.h"
#include "tests/peers/web/DriveTestPeer.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu::test {
namespace {

using kiv::test::DriveTestPeer;
using plat::native::NativeBridge;
using plat::native::OAuthBrowserPlugin;

constexpr const char* kBackupPhrase =
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";

class SpendingBackupTest : public SpendingFixture {
 protected:
  void SetUp() override {
    SpendingFixture::SetUp();
    NativeBridge::Reset();
    OAuthBrowserPlugin::Reset();
    storage = std::make_shared<plat::native::SecureStorage>(folder.File("secure.bin"));
    LocalUserWalletSaveFileUtil::SetRepository(std::make_shared<SecureStorageDataRepository>(storage));
    ASSERT_TRUE(LocalUserWalletSaveFileUtil::SaveLocalWalletData({kBackupPhrase}));
    address = LocalUserWalletUtil::LocalWalletAddress().value_or("");
    ASSERT_FALSE(address.empty());

    deviceObject = plat::GameObject::Create("GoogleDriveController");
    drive = deviceObject->AddComponent<kiv::GoogleDriveController>();
    drive->endpoints = drivePeer.EndpointsAs<kiv::GoogleDriveEndpoints>();
    passkeys = plat::GameObject::Create("PasskeyController")->AddComponent<kiv::PasskeyController>();
    cipher = plat::GameObject::Create("RecoveryPhraseEncryptionController")->AddComponent<RecoveryPhraseEncryptionController>();
    backupScope = plat::di::LifetimeScope::Create<plat::di::LifetimeScope>(
        "BackupScope", spendingScope, [this](plat::di::ContainerBuilder& builder) {
          builder.RegisterInstance(drive);
          builder.RegisterInstance(passkeys);
          builder.RegisterInstance(cipher);
          builder.Register<UIWalletV2SpendingTopViewModel>(
              [](plat::di::IObjectResolver& r) { return UIWalletV2SpendingTopViewModel::Create(r); });
        });
    topObject = plat::GameObject::Create("SpendingTop");
    top = topObject->AddComponent<UIWalletV2TopSpendingTop>();
    top->Inject(*backupScope->container());
    ASSERT_TRUE(top->ViewModel());
    EnableOtp();
  }
  void TearDown() override {
    if (topObject) plat::Object::DestroyImmediate(topObject.get());
    backupScope.reset();
    for (auto* object : {deviceObject.get(), passkeys ? &passkeys->gameObject() : nullptr,
                         cipher ? &cipher->gameObject() : nullptr})
      if (object) plat::Object::DestroyImmediate(object);
    LocalUserWalletSaveFileUtil::SetRepository(nullptr);
    NativeBridge::Reset();
    OAuthBrowserPlugin::Reset();
    SpendingFixture::TearDown();
  }

  /// Backup step 1 as the page runs it: the drive prepared, the verification dialog shown;
  /// the player proves himself with an authenticator code and the dialog closes.
  void StepOne(std::optional<std::string> code) {
    auto signIn = top->ImportGoogleDriveAsync();
    RunUntilShown("Authentication");
    const auto dialog = Model<UIAuthenticationDialogViewModel>();
    EXPECT_EQ(dialog->DisplayMode, UIAuthenticationDialogDisplayMode::PasskeyOrTwoFactorSelection);
    EXPECT_FALSE(dialog->UsePasskeyVerifyWebAuthnApi);
    if (code) {
      ASSERT_TRUE(dialog->OnSuccessTwoStepAuthentication);
      dialog->OnSuccessTwoStepAuthentication(*code);
    }
    EXPECT_TRUE(Tap("Authentication", "Panel/Back"));
    RunToEnd(signIn);
  }
  [[nodiscard]] std::string WrongCode() const { return OtpNow() == "000000" ? "111111" : "000000"; }
  /// Backup step 2 as the page runs it, closing the level it hands over.
  void StepTwo() {
    auto upload = top->SavedEncryptionKeyAsync();
    RunToEnd(upload);
    kiv::KivUI::CloseLoading(false);
  }
  /// Step 2 ending in the "Wallet" alert with `message`, answered.
  void StepTwoAnsweringAlert(const std::string& message) {
    auto upload = top->SavedEncryptionKeyAsync();
    ASSERT_TRUE(RunUntil([&] { return IsShown("Alert"); }, 600));
    EXPECT_EQ(AlertText(), message);
    EXPECT_TRUE(Tap("Alert", "Buttons/Decision"));
    RunToEnd(upload);
    kiv::KivUI::CloseLoading(false);
  }
  /// Plays the browser for the latest drive sign-in: consent, then its redirect.
  void ConsentAndRedirect() {
    ASSERT_TRUE(RunUntil([&] { return OAuthBrowserPlugin::LastUrl().has_value(); }, 300));
    auto page = plat::WebRequest::Get(*OAuthBrowserPlugin::LastUrl());
    page->SendWebRequest();
    ASSERT_TRUE(RunUntil([&] { return page->isDone(); }, 300));
    ASSERT_TRUE(OAuthBrowserPlugin::Redirect(page->text()));
  }
  /// The redirect of a refused consent for the latest drive sign-in.
  void DenyAndRedirect() {
    const std::string url = OAuthBrowserPlugin::LastUrl().value_or("");
    const auto at = url.find("&state=");
    ASSERT_NE(at, std::string::npos);
    ASSERT_TRUE(OAuthBrowserPlugin::Redirect(
        "com.googleusercontent.apps.1234-abc:/oauth2redirect?error=access_denied&state=" + url.substr(at + 7)));
  }
  [[nodiscard]] std::size_t SignIns() const {
    return NativeBridge::CallsOf(std::string(OAuthBrowserPlugin::SignInClass), "startAuth").size();
  }
  [[nodiscard]] std::optional<std::string> ServerKey() {
    std::optional<std::string> key;
    Server().ReadState([&](const kiv::test::gameserver::ModelState& s) { key = s.players.at(UserId()).social.encryptionKey; });
    return key;
  }
  [[nodiscard]] bool KeyLocked() {
    bool locked = false;
    Server().ReadState(
        [&](const kiv::test::gameserver::ModelState& s) { locked = s.players.at(UserId()).social.encryptionKeyLocked; });
    return locked;
  }
  /// The drive's backup file, if uploaded.
  [[nodiscard]] std::optional<kiv::test::DriveFile> Backup() const {
    for (const auto& file : drivePeer.Files())
      if (file.name == RecoveryPhraseEncryptionController::BackupFileName(address)) return file;
    return std::nullopt;
  }
  /// The phrase of the uploaded file, written to disk and read back, opened with `key`.
  [[nodiscard]] std::string OpenedBackup(const std::string& key) const {
    const auto file = Backup();
    if (!file) return "";
    const auto path = RecoveryPhraseEncryptionController::WriteBackupFile(folder.path(), address, file->content);
    return cipher->DecryptWithPassword(key, RecoveryPhraseEncryptionController::ReadBackupFile(path));
  }
  /// The description of the open alert ("" when none is shown).
  [[nodiscard]] std::string AlertText() const { return IsShown("Alert") ? LabelText("Alert", "Panel/Description") : ""; }

  DriveTestPeer drivePeer;
  kiv::test::DeviceTestConfig config{{{"GoogleDrive.ApkClientId", "1234-abc"}}};
  test_support::TemporaryFolder folder;
  std::shared_ptr<plat::native::SecureStorage> storage;
  std::string address;
  std::shared_ptr<plat::GameObject> deviceObject, topObject;
  std::shared_ptr<kiv::GoogleDriveController> drive;
  std::shared_ptr<kiv::PasskeyController> passkeys;
  std::shared_ptr<RecoveryPhraseEncryptionController> cipher;
  std::shared_ptr<plat::di::LifetimeScope> backupScope;
  std::shared_ptr<UIWalletV2TopSpendingTop> top;
};

TEST_F(SpendingBackupTest, WithNoKeyOnTheServerAFreshKeyIsSavedThenTheUploadLocksItAndNamesTheAddress) {
  const int before = LoadingCount();
  StepOne(OtpNow());
  StepTwo();
  const auto key = ServerKey();
  ASSERT_TRUE(key.has_value()) << "the fresh key was saved first";
  EXPECT_EQ(RecoveryPhraseEncryptionController::ConvertPasswordToBytes(*key).size(),
            RecoveryPhraseEncryptionController::PasswordSize);
  EXPECT_FALSE(Backup().has_value()) << "nothing goes up before the drive's sign-in";

  ConsentAndRedirect();
  ASSERT_TRUE(RunUntil([&] { return IsShown("Alert"); }, 600));
  EXPECT_EQ(AlertText(), "Your recovery phrase for " + address + " is backed up to Google Drive.");
  EXPECT_TRUE(KeyLocked());
  EXPECT_EQ(peers->Count("lockEncryptionKey"), 1u);
  EXPECT_EQ(OpenedBackup(*key), kBackupPhrase);
  EXPECT_EQ(Backup()->content.rfind("v2.", 0), 0u) << "the cipher's versioned form";
  EXPECT_EQ(Backup()->content.find("abandon"), std::string::npos);
  EXPECT_TRUE(Tap("Alert", "Buttons/Decision"));
  EXPECT_EQ(LoadingCount(), before);
}

TEST_F(SpendingBackupTest, BackupRowsEndWithTheOverlayClosedAndOnlyTheFlowsOwnOutcome) {
  struct Row {
    const char* name;
    bool keyHeld;        // the server holds a key before the backup
    bool locked;         // the server's key may not change
    bool wrongCode;      // the player's code of this backup is not valid
    bool otherKeyKept;   // the save answers saved but keeps another key
    bool uploads;
    const char* alert;   // none for no alert
  };
  const Row rows[] = {
      {"key held", true, false, false, false, true, nullptr},
      {"key held, request refused", true, false, true, false, false, "The authenticator code is not valid."},
      {"no key, save refused with two reasons", false, true, true, false, false,
       "The authenticator code is not valid.\nThe backup key is locked."},
      {"no key, another key kept", false, false, false, true, false,
       "The backup failed: the server kept another backup key. Nothing was uploaded."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    drivePeer.Clear();
    const int before = LoadingCount();
    const std::string otherKey = cipher->GetEncryptionKey().second;
    Server().EditState([&](kiv::test::gameserver::ModelState& s) {
      auto& social = s.players.at(UserId()).social;
      social.encryptionKey = row.keyHeld ? std::optional<std::string>(otherKey) : std::nullopt;
      social.encryptionKeyLocked = row.locked;
      social.encryptionKeyKeptOnSave = row.otherKeyKept ? std::optional<std::string>(otherKey) : std::nullopt;
    });
    StepOne(row.wrongCode ? WrongCode() : OtpNow());
    auto upload = top->SavedEncryptionKeyAsync();
    if (row.alert) {
      ASSERT_TRUE(RunUntil([&] { return IsShown("Alert"); }, 600));
      EXPECT_EQ(AlertText(), row.alert);
      EXPECT_EQ(LoadingCount(), before) << "the alert is not covered";
      EXPECT_TRUE(Tap("Alert", "Buttons/Decision"));
    }
    RunToEnd(upload);
    kiv::KivUI::CloseLoading(false);
    if (row.uploads) {
      ConsentAndRedirect();
      ASSERT_TRUE(RunUntil([&] { return IsShown("Alert"); }, 600));
      EXPECT_EQ(OpenedBackup(otherKey), kBackupPhrase) << "enciphered under the key the server held";
      EXPECT_TRUE(Tap("Alert", "Buttons/Decision"));
    } else {
      Frames(30);
      EXPECT_EQ(SignIns(), 0u) << "no upload";
      EXPECT_FALSE(Backup().has_value());
    }
    RunUntil([&] { return !IsShown("Alert"); }, 60);
    EXPECT_EQ(LoadingCount(), before);
    NativeBridge::Reset();
    OAuthBrowserPlugin::Reset();
  }
}

TEST_F(SpendingBackupTest, FourFailedAttemptsOfferNetworkErrorWhoseDecisionStartsAFreshSeries) {
  const int before = LoadingCount();
  StepOne(OtpNow());
  StepTwo();
  // The first attempt and its three retries: each sign-in is refused by the player.
  for (std::size_t attempt = 1; attempt <= 4; ++attempt) {
    SCOPED_TRACE(attempt);
    ASSERT_TRUE(RunUntil([&] { return SignIns() == attempt; }, 300));
    DenyAndRedirect();
    if (attempt < 4) {
      ASSERT_TRUE(RunUntil([&] { return SignIns() == attempt + 1; }, 300)) << "retried with a new sign-in";
      EXPECT_EQ(LoadingCount(), before + 1) << "one level for the whole series";
    }
  }
  ASSERT_TRUE(RunUntil([&] { return IsShown("Confirm"); }, 600));
  EXPECT_EQ(SignIns(), 4u);
  EXPECT_EQ(LoadingCount(), before + 1);
  EXPECT_TRUE(Tap("Confirm", "Buttons/Decision"));
  ASSERT_TRUE(RunUntil([&] { return SignIns() == 5u; }, 300)) << "a fresh series with a new sign-in";
  ConsentAndRedirect();
  ASSERT_TRUE(RunUntil([&] { return IsShown("Alert"); }, 600));
  ASSERT_TRUE(ServerKey().has_value());
  EXPECT_EQ(OpenedBackup(*ServerKey()), kBackupPhrase);
  EXPECT_TRUE(Tap("Alert", "Buttons/Decision"));
  RunUntil([&] { return !IsShown("Alert"); }, 60);
  EXPECT_EQ(LoadingCount(), before);

  // Giving up after another failed series closes the series' level.
  StepOne(OtpNow());
  StepTwo();
  for (std::size_t attempt = 1; attempt <= 4; ++attempt) {
    ASSERT_TRUE(RunUntil([&] { return SignIns() == 5 + attempt; }, 300));
    DenyAndRedirect();
  }
  ASSERT_TRUE(RunUntil([&] { return IsShown("Confirm"); }, 600));
  EXPECT_TRUE(Tap("Confirm", "Buttons/Cancel"));
  Frames(60);
  EXPECT_EQ(SignIns(), 9u) << "no further attempt";
  EXPECT_EQ(LoadingCount(), before);
}

TEST_F(SpendingBackupTest, OnlyThisBackupsSecondFactorIsSentAndThePasskeyHandlerIsAddedOnce) {
  // A passkey assertion left from an earlier sign-in is not this backup's proof.
  passkeys->set_SignInPublicKeyCredential(std::string(R"({"id":"stale"})"));
  for (int run = 0; run < 3; ++run) StepOne(std::nullopt);
  const int before = LoadingCount();
  StepTwoAnsweringAlert("The authenticator code is required.");
  EXPECT_FALSE(ServerKey().has_value()) << "no second factor: refused";
  ASSERT_FALSE(Server().Log().empty());
  EXPECT_EQ(Server().Log().back().variablesJson.find("stale"), std::string::npos);

  // The error handler closes one level once, however often step 1 ran.
  kiv::KivUI::OpenLoading();
  kiv::KivUI::OpenLoading();
  passkeys->OnErrorSignInPassKeyCredentialExceptionCallbackAction.Raise();
  EXPECT_EQ(LoadingCount(), before + 1);
  kiv::KivUI::CloseLoading(false);

  // A code goes with one backup only: a second step 2 without a new step 1 sends none.
  StepOne(OtpNow());
  StepTwo();
  EXPECT_TRUE(ServerKey().has_value());
  StepTwoAnsweringAlert("The authenticator code is required.");
  EXPECT_EQ(Server().Log().back().variablesJson.find(OtpNow()), std::string::npos);
  EXPECT_EQ(LoadingCount(), before);
}

}  // namespace
}  // namespace nerolu::test
