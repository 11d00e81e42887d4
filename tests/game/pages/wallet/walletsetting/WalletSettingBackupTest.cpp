// The settings page's backup row end to end, through the spending tab's own backup flow:
// the choice dialog, the verification dialog with the page's body hidden behind it, the
// backup key on the local game server, the loopback drive peer's sign-in and upload, the
// alerts; every outcome of the spending tab's table, each ending with the rows shown and
// the loading overlay back where it started; only this backup's second factor sent.

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/pages/wallet/settings/UIWalletSetting.h"
#include "game/pages/wallet/settings/UIWalletSettingMainViewModel.h"
#include "game/ui/dialog/auth/UIAuthenticationDialogViewModel.h"
#include "platform/assets/ObjectTreeReader.h"
#include "tests/game/pages/wallet/DriveBackupTestSupport.h"

namespace nerolu::test {
namespace {

class WalletSettingBackupTest : public DriveBackupFixture {
 protected:
  void SetUp() override {
    DriveBackupFixture::SetUp();
    std::ifstream in(std::string(NEROLU_PROJECT_ASSETS) + "/Game/UI/UIWalletSetting.prefab");
    std::stringstream text;
    text << in.rdbuf();
    pageTemplate = plat::ObjectTreeReader::ReadDetached(nlohmann::json::parse(text.str()));
    pageObject = plat::GameObject::Instantiate(*pageTemplate);
    pageObject->SetActive(true);
    page = pageObject->GetComponent<UIWalletSetting>();
    ASSERT_TRUE(page);
    page->Inject(*backupScope->container());
    ASSERT_TRUE(page->ViewModelOfPage());
  }
  void TearDown() override {
    if (pageObject) plat::Object::DestroyImmediate(pageObject.get());
    DriveBackupFixture::TearDown();
  }
  void RegisterPageViewModels(plat::di::ContainerBuilder& builder) override {
    builder.Register<UIWalletSettingMainViewModel>(
        [](plat::di::IObjectResolver& r) { return UIWalletSettingMainViewModel::Create(r); });
  }

  /// The backup row up to the verification dialog: the drive chosen, the body hidden.
  void ChooseDrive() {
    page->OnClickBackupRecoveryPhraseBtn();
    RunUntilShown("SaveRecoveryPhrase");
    EXPECT_TRUE(Tap("SaveRecoveryPhrase", "Panel/Buttons/GoogleDrive"));
    RunUntilShown("Authentication");
    const auto dialog = Model<UIAuthenticationDialogViewModel>();
    EXPECT_EQ(dialog->DisplayMode, UIAuthenticationDialogDisplayMode::PasskeyOrTwoFactorSelection);
    EXPECT_FALSE(dialog->UsePasskeyVerifyWebAuthnApi);
    EXPECT_FALSE(page->IsContentShown()) << "the rows hide behind the dialog";
  }
  /// The dialog closes and then reports `code` as the player's authenticator code.
  void ProveWithCode(const std::string& code) {
    const auto dialog = Model<UIAuthenticationDialogViewModel>();
    const auto success = dialog->OnSuccessTwoStepAuthentication;
    ASSERT_TRUE(success);
    const auto back = dialog->OnClickBackButton;
    dialog->OnClickBackButton = nullptr;
    EXPECT_TRUE(Tap("Authentication", "Panel/Back"));
    RunUntil([&] { return !IsShown("Authentication"); }, 60);
    dialog->OnClickBackButton = back;
    success(code);
  }

  std::shared_ptr<plat::GameObject> pageTemplate, pageObject;
  std::shared_ptr<UIWalletSetting> page;
};

TEST_F(WalletSettingBackupTest, BackupRowsShareTheSpendingTabsOutcomesAndEndWithTheRowsShown) {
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
    ChooseDrive();
    ProveWithCode(row.wrongCode ? WrongCode() : OtpNow());
    if (row.alert) {
      ASSERT_TRUE(RunUntil([&] { return IsShown("Alert"); }, 600));
      EXPECT_EQ(AlertText(), row.alert);
      EXPECT_EQ(LoadingCount(), before) << "the alert is not covered";
      EXPECT_TRUE(page->IsContentShown());
      EXPECT_TRUE(Tap("Alert", "Buttons/Decision"));
    }
    if (row.uploads) {
      ConsentAndRedirect();
      ASSERT_TRUE(RunUntil([&] { return IsShown("Alert"); }, 600));
      EXPECT_EQ(AlertText(), "Your recovery phrase for " + address + " is backed up to Google Drive.");
      EXPECT_EQ(OpenedBackup(otherKey), kBackupPhrase) << "enciphered under the key the server held";
      EXPECT_TRUE(KeyLocked());
      EXPECT_TRUE(Tap("Alert", "Buttons/Decision"));
    } else {
      Frames(30);
      EXPECT_EQ(SignIns(), 0u) << "no upload";
      EXPECT_FALSE(Backup().has_value());
    }
    RunUntil([&] { return !IsShown("Alert"); }, 60);
    EXPECT_TRUE(page->IsContentShown());
    EXPECT_EQ(LoadingCount(), before);
    NativeBridge::Reset();
    OAuthBrowserPlugin::Reset();
  }
}

TEST_F(WalletSettingBackupTest, BackingOutShowsTheRowsAndAStaleAssertionIsNeverSent) {
  // Out of the dialog without proving anything: the rows again, nothing sent.
  const int before = LoadingCount();
  ChooseDrive();
  EXPECT_TRUE(Tap("Authentication", "Panel/Back"));
  RunUntil([&] { return !IsShown("Authentication"); }, 60);
  Frames(10);
  EXPECT_TRUE(page->IsContentShown());
  EXPECT_EQ(LoadingCount(), before);
  const std::size_t calls = Server().Log().size();
  EXPECT_EQ(peers->Count("saveEncryptionKey"), 0u);

  // A passkey assertion left from an earlier sign-in does not go with an authenticator code.
  passkeys->set_SignInPublicKeyCredential(std::string(R"({"id":"stale"})"));
  ChooseDrive();
  ProveWithCode(OtpNow());
  ConsentAndRedirect();
  ASSERT_TRUE(RunUntil([&] { return IsShown("Alert"); }, 600));
  EXPECT_TRUE(Backup().has_value());
  ASSERT_GT(Server().Log().size(), calls);
  for (std::size_t i = calls; i < Server().Log().size(); ++i)
    EXPECT_EQ(Server().Log()[i].variablesJson.find("stale"), std::string::npos);
  EXPECT_TRUE(Tap("Alert", "Buttons/Decision"));
  RunUntil([&] { return !IsShown("Alert"); }, 60);
  EXPECT_EQ(LoadingCount(), before);
}

}  // namespace
}  // namespace nerolu::test
