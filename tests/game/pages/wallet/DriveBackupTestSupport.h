#pragma once
// Shared by the tests of the cloud backup of the recovery phrase (the spending tab's and the
// wallet settings page's, one flow): the spending fixture's local game server (the backup
// key, authenticator codes as the second factor) and wallet, a stored phrase in a secure
// store, the loopback drive peer behind the drive controller, the passkey service and the
// backup cipher in a scope the page's view models join; the table of the backup's outcomes;
// helpers that play the drive's consent, read the server's key and open the uploaded file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/device/drive/GoogleDriveController.h"
#include "framework/device/passkey/PasskeyController.h"
#include "framework/ui/facade/KivUI.h"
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

using kiv::test::DriveTestPeer;
using plat::native::NativeBridge;
using plat::native::OAuthBrowserPlugin;

inline constexpr const char* kBackupPhrase =
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";

/// The backup's outcomes by what the server holds and answers, for every page that offers it.
struct DriveBackupRow {
  const char* name;
  bool keyHeld;        // the server holds a key before the backup
  bool locked;         // the server's key may not change
  bool wrongCode;      // the player's code of this backup is not valid
  bool otherKeyKept;   // the save answers saved but keeps another key
  bool uploads;
  const char* alert;   // none for no alert
};
inline const DriveBackupRow kDriveBackupRows[] = {
    {"key held", true, false, false, false, true, nullptr},
    {"key held, request refused", true, false, true, false, false, "The authenticator code is not valid."},
    {"no key, save refused with two reasons", false, true, true, false, false,
     "The authenticator code is not valid.\nThe backup key is locked."},
    {"no key, another key kept", false, false, false, true, false,
     "The backup failed: the server kept another backup key. Nothing was uploaded."},
};

class DriveBackupFixture : public SpendingFixture {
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
          RegisterPageViewModels(builder);
        });
    EnableOtp();
  }
  void TearDown() override {
    backupScope.reset();
    for (auto* object : {deviceObject.get(), passkeys ? &passkeys->gameObject() : nullptr,
                         cipher ? &cipher->gameObject() : nullptr})
      if (object) plat::Object::DestroyImmediate(object);
    LocalUserWalletSaveFileUtil::SetRepository(nullptr);
    NativeBridge::Reset();
    OAuthBrowserPlugin::Reset();
    SpendingFixture::TearDown();
  }

  [[nodiscard]] std::string WrongCode() const { return OtpNow() == "000000" ? "111111" : "000000"; }
  /// The page's view models in the backup's scope.
  virtual void RegisterPageViewModels(plat::di::ContainerBuilder&) {}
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
  std::shared_ptr<plat::GameObject> deviceObject;
  std::shared_ptr<kiv::GoogleDriveController> drive;
  std::shared_ptr<kiv::PasskeyController> passkeys;
  std::shared_ptr<RecoveryPhraseEncryptionController> cipher;
  std::shared_ptr<plat::di::LifetimeScope> backupScope;
};


}  // namespace nerolu::test
