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
#include "tests/game/pages/wallet/DriveBackupTestSupport.h"
#include "tests/game/pages/wallet/SpendingTestSupport.h"
#include "tests/peers/web/DriveTestPeer.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu::test {
namespace {

class SpendingBackupTest : public DriveBackupFixture {
 protected:
  void SetUp() override {
    DriveBackupFixture::SetUp();
    topObject = plat::GameObject::Create("SpendingTop");
    top = topObject->AddComponent<UIWalletV2TopSpendingTop>();
    top->Inject(*backupScope->container());
    ASSERT_TRUE(top->ViewModel());
  }
  void TearDown() override {
    if (topObject) plat::Object::DestroyImmediate(topObject.get());
    DriveBackupFixture::TearDown();
  }
  void RegisterPageViewModels(plat::di::ContainerBuilder& builder) override {
    builder.Register<UIWalletV2SpendingTopViewModel>(
        [](plat::di::IObjectResolver& r) { return UIWalletV2SpendingTopViewModel::Create(r); });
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
  std::shared_ptr<plat::GameObject> topObject;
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
  for (const DriveBackupRow& row : kDriveBackupRows) {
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
