// The create-wallet dialog opened through UIUtil on its real template: its three roads, and
// the restore from the cloud backup against the local game server (the second factor, the
// backup password, the player record) and the loopback OAuth and Drive server, with backups
// written outside the client (the first format by the openssl command line, the current one
// by Python), the authentication dialog's answer scripted through its view model's callbacks.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/data/api/KivDataApi.h"
#include "framework/device/drive/GoogleDriveController.h"
#include "game/protocol/AccountOperations.h"
#include "game/protocol/AllRecords.h"
#include "game/ui/dialog/UIDialogLongPressClose.h"
#include "game/ui/dialog/auth/UIAuthenticationDialogViewModel.h"
#include "game/ui/dialog/wallet/UIConfirmCreateWalletDialog.h"
#include "game/ui/dialog/wallet/UIConfirmCreateWalletDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/parts/wallet/UIWalletV2SecretPhraseViewModel.h"
#include "game/wallet/backup/RecoveryPhraseEncryptionController.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/OAuthBrowserPlugin.h"
#include "platform/net/WebRequest.h"
#include "tests/game/app/AppTestSupport.h"
#include "tests/game/ui/dialog/wallet/WalletDialogTestSupport.h"
#include "tests/game/wallet/RecoveryPhraseRows.h"
#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/SecondFactors.h"
#include "tests/peers/web/DriveTestPeer.h"
#include "tests/platform/crypto/CryptoTestSupport.h"

namespace nerolu::test {
namespace {

namespace gs = kiv::test::gameserver;
using kiv::test::DriveFile;

// The phrase and the address below belong together: the address goes into the player record and,
// through kBackupName, into the name of the file the restore looks for. Change one and the other
// has to follow, or the successful cases look for a file of another wallet.
constexpr const char* kRestorePhrase =
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";
constexpr const char* kRestoreAddress = "0x9858EfFD232B4033E47d90003D41EC34EcaEda94";
// Serves as the id of the folder in the Drive peer, as the parent of the backup file, and as the
// text searched for in the logged queries.
constexpr const char* kBackupFolderId = "folder-backup";
// Built at start-up from constants, and ahead of kBackupPath, which is initialised from it. The
// order of these two definitions matters, since strings in one source file are constructed from
// top to bottom.
const std::string kBackupName = std::string("DO_NOT_DELETE_wallet_recovery_") + kRestoreAddress + ".txt";
const std::string kBackupPath = "Nerolu Backup/" + kBackupName;

/// A backup text of `phrase` under `password` as another writer makes it.
std::string OutsideBackup(const std::string& format, const std::string& password, const std::string& phrase,
                          const std::string& appKey) {
  const char* source = std::getenv("KIV_SOURCE_DIR");
  EXPECT_NE(source, nullptr);
  const auto script = std::filesystem::path(source) / "tests/game/ui/dialog/wallet/make_backup.py";
  // The phrase travels over standard input, and printf '%s' adds no newline that would become part
  // of the encrypted text. It stands between single quotes, so it may not hold one itself; the
  // password and the key are passed bare and must each be a single plain shell word.
  std::string command = "printf '%s' '" + phrase + "' | python3 " + plat::test::Quote(script) + " " + format + " " + password;
  // The legacy format needs the application key as a further argument. For v2 the key is dropped,
  // which is why the passkey test can pass an empty one.
  if (format == "legacy") command += " " + appKey;
  const auto made = plat::test::RunCommand(command);
  // EXPECT and not ASSERT, because gtest's ASSERT macros can't be used in a function that returns
  // a value. After a failed run the output is still returned, so the case goes on with that text
  // as its backup.
  EXPECT_EQ(made.status, 0) << made.output;
  return made.output;
}

// Holds one player whose record, authenticator secret and backup password agree with each other,
// so a test changes just the fact it is about. The restore reports back through two shared
// objects: IsFinishDownloadData on the dialog's view model and SecretPhrase on phraseModel.
class CreateWalletDialogTest : public WalletDialogFixture {
 protected:
  void SetUp() override {
    WalletDialogFixture::SetUp();
    // The recorded native calls and the browser plugin's last URL are static state, so they are
    // emptied before anything here can add to them.
    plat::native::NativeBridge::Reset();
    plat::native::OAuthBrowserPlugin::Reset();
    StartPeers();
    // The client id is in place before the Drive controller's component is added below, and
    // TearDown takes it away after that component is gone.
    config = std::make_unique<ScopedConfig>(std::vector<std::pair<std::string, std::string>>{{"GoogleDrive.ApkClientId", "1234-abc"}});
    driveObject = plat::GameObject::Create("GoogleDriveController");
    drive = driveObject->AddComponent<kiv::GoogleDriveController>();
    // Points the controller at the loopback peer, so sign-in and file requests stay on this
    // machine.
    drive->endpoints = drivePeer.EndpointsAs<kiv::GoogleDriveEndpoints>();
    encryptionObject = plat::GameObject::Create("RecoveryPhraseEncryptionController");
    encryption = encryptionObject->AddComponent<RecoveryPhraseEncryptionController>();
    StartServices(encryption);
    // This one value is used on both sides: the outside scripts encrypt backups under it, and the
    // player record below returns it to the restore. A further call to GetEncryptionKey gives
    // another password, so the value has to be kept here.
    password = encryption->GetEncryptionKey().second;

    model = Model<UIConfirmCreateWalletDialogViewModel>();
    model->SetSecretPhraseViewModel(phraseModel);
    model->BindRestoreServices(drive, encryption, nullptr);
    // what the page binds through the wallet facade: the address in the player record
    model->GetSavedServerWalletAddressAsync = [](plat::CancellationToken token) -> plat::Task<std::optional<std::string>> {
      auto api = std::make_shared<GetMeGraphQLApi>();
      co_await kiv::KivDataApi::ExecuteAsync(api, token);
      // An answer without a result, or with a result but no player in it, counts as no saved
      // address. The result is tested first because the second test reads through it.
      if (!api->GetResult() || !api->GetResult()->me) co_return std::nullopt;
      co_return api->GetResult()->me->walletAddress;
    };
    otpSecret = gs::NewOtpSecret();
    // Gives the record the three facts a successful restore depends on: the address that names the
    // file, the secret that CurrentCode computes from, and the password of the backup. The player
    // must already exist, since at() throws for an unknown id.
    peers->server.EditState([&](gs::ModelState& s) {
      auto& p = s.players.at(peers->player.userId);
      p.social.walletAddress = kRestoreAddress;
      p.social.otpSecret = otpSecret;
      p.social.encryptionKey = password;
    });
  }
  // Goes backwards through SetUp: the Drive component's reference before its object, then the
  // configuration, then the base fixture. The native state is emptied last, so calls recorded
  // while the base shuts down don't reach the next test.
  void TearDown() override {
    drive.reset();
    driveObject.reset();
    encryptionObject.reset();
    config.reset();
    WalletDialogFixture::TearDown();
    plat::native::NativeBridge::Reset();
    plat::native::OAuthBrowserPlugin::Reset();
  }

  // Computed from the peer's clock and not the machine's, because the server checks the code
  // against its own time. Ask for it at the moment of use, as a code held for long can fall out of
  // its time window.
  [[nodiscard]] std::string CurrentCode() const { return gs::OtpCodeFor(otpSecret, peers->peerClock->NowMs()); }
  [[nodiscard]] std::shared_ptr<UIAuthenticationDialogViewModel> Auth() const {
    return Model<UIAuthenticationDialogViewModel>();
  }
  // The folder is added in both cases. With inFolder false the file keeps its name but sits under
  // the root, so a lookup by name alone would find it and a lookup inside the folder would not.
  void PutBackup(const std::string& text, bool inFolder = true) {
    drivePeer.AddFile(DriveFile{kBackupFolderId, "Nerolu Backup", "application/vnd.google-apps.folder", {}, ""});
    drivePeer.AddFile(DriveFile{"backup-file", kBackupName, "text/plain", {inFolder ? kBackupFolderId : "root"}, text});
  }
  /// Opens the dialog, goes to the import area and presses the drive button; the opening's
  /// result.
  std::int64_t ChooseGoogleDrive() {
    auto opening = OpenShown(&UIUtil::OpenConfirmCreateWalletDialogAsync, "ConfirmCreateWallet");
    EXPECT_TRUE(Tap("ConfirmCreateWallet", "Panel/SelectArea/ImportWallet"));
    // One frame lets the import area take the place of the select area before its button is
    // pressed.
    Frame();
    EXPECT_TRUE(Tap("ConfirmCreateWallet", "Panel/ImportArea/GoogleDrive"));
    return RunToEnd(opening);
  }
  /// Plays the browser for the drive's latest sign-in, when one is waiting.
  void ConsentWhenAsked(std::size_t signInsBefore) {
    // Counts the sign-ins started since the last bridge reset. The history grows over the cases of
    // a table, so the caller compares with a count taken beforehand; with 3 earlier sign-ins, the
    // fourth is the one to answer.
    const auto signIns = [] {
      return plat::native::NativeBridge::CallsOf(std::string(plat::native::OAuthBrowserPlugin::SignInClass), "startAuth").size();
    };
    // Ends on a new sign-in or on a finished restore. Running into the limit is no failure here:
    // an alert that is still open holds the finish flag down, and the caller deals with that alert
    // next.
    if (!RunUntil([&] { return signIns() > signInsBefore || model->IsFinishDownloadData; }, 600)) return;
    // The restore ended without asking for consent, as it can when the player backs out, so there
    // is no browser page to play.
    if (signIns() == signInsBefore) return;
    const auto url = plat::native::OAuthBrowserPlugin::LastUrl();
    ASSERT_TRUE(url.has_value());
    // Fetching the URL takes the place of the player's browser: the peer's answer is the redirect
    // text, which is handed to the plugin as the system would hand it over. An ASSERT that fails
    // in this helper leaves the helper but not the calling test.
    auto page = plat::WebRequest::Get(*url);
    page->SendWebRequest();
    ASSERT_TRUE(RunUntil([&] { return page->isDone(); }, 300));
    ASSERT_TRUE(plat::native::OAuthBrowserPlugin::Redirect(page->text()));
  }

  // Declared ahead of the controllers, so it is built before SetUp asks for its endpoints and
  // destroyed after the members below it.
  kiv::test::DriveTestPeer drivePeer;
  std::unique_ptr<ScopedConfig> config;
  std::shared_ptr<plat::GameObject> driveObject;
  std::shared_ptr<kiv::GoogleDriveController> drive;
  std::shared_ptr<plat::GameObject> encryptionObject;
  std::shared_ptr<RecoveryPhraseEncryptionController> encryption;
  std::shared_ptr<UIConfirmCreateWalletDialogViewModel> model;
  // Bound to the dialog's view model in SetUp. The restore leaves the phrase it found here, and an
  // empty text stands for none.
  std::shared_ptr<UIWalletV2SecretPhraseViewModel> phraseModel = std::make_shared<UIWalletV2SecretPhraseViewModel>();
  std::string password;
  std::string otpSecret;
};

TEST_F(CreateWalletDialogTest, TheThreeRoadsCloseWithTheirResultsAndTheAreasFollowTheServer) {
  struct Case {
    const char* what;
    bool enableCreate;
    bool keySaved;
    std::vector<const char*> taps;
    std::int64_t result;
  };
  const Case cases[] = {
      {"create", true, false, {"Panel/SelectArea/CreateNewWallet"}, UIConfirmCreateWalletDialogResult::Create},
      {"import typed, no backup", false, false,
       {"Panel/SelectArea/ImportWallet", "Panel/ImportArea/FromRecoveryPhrase"}, UIConfirmCreateWalletDialogResult::Import},
      {"import typed, backup held", true, true,
       {"Panel/SelectArea/ImportWallet", "Panel/ImportArea/FromRecoveryPhrase"}, UIConfirmCreateWalletDialogResult::Import},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The record is changed before the dialog opens, because the opening reads from it whether a
    // key is saved.
    peers->server.EditState([&](gs::ModelState& s) {
      auto& p = s.players.at(peers->player.userId);
      if (c.keySaved) p.social.encryptionKey = password; else p.social.encryptionKey.reset();
    });
    model->IsEnableCreateWallet = c.enableCreate;
    auto opening = OpenShown(&UIUtil::OpenConfirmCreateWalletDialogAsync, "ConfirmCreateWallet");
    EXPECT_EQ(model->IsEncryptionKeySaved, c.keySaved) << "read from the player record";
    EXPECT_EQ(IsObjectShown("ConfirmCreateWallet", "Panel/SelectArea/CreateNewWallet"), c.enableCreate);
    EXPECT_EQ(IsObjectShown("ConfirmCreateWallet", "Panel/SelectArea/AlreadyAssociated"), !c.enableCreate);
    EXPECT_FALSE(IsObjectShown("ConfirmCreateWallet", "Panel/ImportArea"));
    // After the first tap the import area should have replaced the select area, with the Drive
    // button shown just when a key is saved. The create road has a single tap and closes at once,
    // so the check at index 1 is not reached for it.
    for (std::size_t i = 0; i < c.taps.size(); ++i) {
      if (i == 1) {
        EXPECT_FALSE(IsObjectShown("ConfirmCreateWallet", "Panel/SelectArea"));
        EXPECT_EQ(IsObjectShown("ConfirmCreateWallet", "Panel/ImportArea/GoogleDrive"), c.keySaved);
      }
      EXPECT_TRUE(Tap("ConfirmCreateWallet", c.taps[i]));
      Frame();
    }
    EXPECT_EQ(RunToEnd(opening), c.result);
  }
}

TEST_F(CreateWalletDialogTest, EveryEndingOfTheRestoreClosesItsOverlayAndSetsTheFinishFlag) {
  // The rows name their fields, and designated initialisers must follow the order of declaration,
  // so a new field has to be placed with that in mind. Fields a row leaves out keep the defaults:
  // right code, file in the folder, no alert, no phrase found.
  struct Case {
    const char* what;
    std::string backup;     // the text in the drive (none when empty)
    bool inFolder = true;
    bool rightCode = true;
    bool refusedSilently = false;
    bool serverFails = false;
    bool backsOut = false;
    bool passkey = false;
    std::string alertTitle;  // empty: no alert
    std::string alertMessage;
    std::string phrase;      // what the page finds
  };
  const std::string noFile = "No backup file was found at " + kBackupPath + ".";
  const std::string badFile = "The backup file at " + kBackupPath + " could not be opened.";
  const std::string appKey = "UiPeerStackKey32LettersAndDigits";  // the framework key while the peers run
  // A second call gives a fresh password. The rows for another password depend on it differing
  // from the one in the player record.
  const std::string otherPassword = encryption->GetEncryptionKey().second;
  // The endings fall into three groups: an alert and no phrase, no alert and no phrase, and no
  // alert with the phrase restored. Both backup formats appear among the failures and among the
  // successes.
  std::vector<Case> cases = {
      {.what = "the server refuses without reasons", .backup = OutsideBackup("v2", password, kRestorePhrase, appKey),
       .refusedSilently = true},
      {.what = "the server refuses with its reasons", .backup = OutsideBackup("v2", password, kRestorePhrase, appKey),
       .rightCode = false, .alertTitle = "Wallet", .alertMessage = "The authenticator code is not valid."},
      {.what = "no backup file", .alertTitle = "Error", .alertMessage = noFile},
      {.what = "the file outside the backup folder", .backup = OutsideBackup("v2", password, kRestorePhrase, appKey),
       .inFolder = false, .alertTitle = "Error", .alertMessage = noFile},
      {.what = "a backup under another password", .backup = OutsideBackup("v2", otherPassword, kRestorePhrase, appKey),
       .alertTitle = "Error", .alertMessage = badFile},
      {.what = "a first-format backup under another password",
       .backup = OutsideBackup("legacy", otherPassword, kRestorePhrase, appKey), .alertTitle = "Error", .alertMessage = badFile},
      {.what = "a damaged backup", .backup = "v2.AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", .alertTitle = "Error",
       .alertMessage = badFile},
      {.what = "the server call fails", .backup = OutsideBackup("v2", password, kRestorePhrase, appKey), .serverFails = true},
      {.what = "the player backs out of the second factor", .backsOut = true},
      {.what = "a current backup restores", .backup = OutsideBackup("v2", password, kRestorePhrase, appKey),
       .phrase = kRestorePhrase},
      {.what = "a first-format backup restores", .backup = OutsideBackup("legacy", password, kRestorePhrase, appKey),
       .phrase = kRestorePhrase},
  };
  // A backup opens, in either format, only when it holds a phrase the wallet would store;
  // any other is a backup that does not open, and the page gets no phrase to make a
  // passcode for.
  std::vector<std::string> names;  // the added rows' names, alive as long as the table
  // The reservation is needed, not a matter of speed. Case keeps a bare pointer into these
  // strings, and a growing vector would move them; a short string stores its characters inside
  // itself, so its pointer would dangle. The factor 2 stands for the two formats.
  names.reserve(2 * RecoveryPhraseRows().size());
  for (const char* format : {"v2", "legacy"}) {
    for (const RecoveryPhraseRow& row : RecoveryPhraseRows()) {
      names.push_back(std::string(format) + ": " + row.name);
      Case c{.what = names.back().c_str(), .backup = OutsideBackup(format, password, row.text, appKey)};
      // A storable row must come back exactly as written. The others decrypt with the right
      // password and must still give the same alert as a file that can't be opened.
      if (row.storable) {
        c.phrase = row.text;
      } else {
        c.alertTitle = "Error";
        c.alertMessage = badFile;
      }
      cases.push_back(std::move(c));
    }
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts the case from an empty Drive. A row without a backup text gets neither the file nor
    // the folder.
    drivePeer.Clear();
    if (!c.backup.empty()) PutBackup(c.backup, c.inFolder);
    // Written for each row, false included, so a silent refusal set by one case doesn't last into
    // the next.
    peers->server.EditState([&](gs::ModelState& s) {
      s.players.at(peers->player.userId).social.encryptionKeyRefusedSilently = c.refusedSilently;
    });
    // Arms one failure of the key request, which this case's own restore uses up.
    if (c.serverFails) peers->server.FailNextWithError("encryptionKey", "APP_INTERNAL", "the key store is down");
    // A leftover phrase makes the empty result meaningful: in the failing cases the restore has to
    // clear the field, not just leave it alone.
    phraseModel->SecretPhrase = "left from before";
    model->IsFinishDownloadData = false;
    // Taken before the dialog opens, so a sign-in started at any point of this restore counts as
    // new.
    const std::size_t signIns =
        plat::native::NativeBridge::CallsOf(std::string(plat::native::OAuthBrowserPlugin::SignInClass), "startAuth").size();

    // The dialog closes with its result before the restore has fetched anything; the rest runs
    // behind the authentication dialog, whose callbacks are called directly below.
    EXPECT_EQ(ChooseGoogleDrive(), UIConfirmCreateWalletDialogResult::GoogleDrive);
    const auto auth = Auth();
    ASSERT_TRUE(auth);
    EXPECT_EQ(auth->DisplayMode, UIAuthenticationDialogDisplayMode::PasskeyOrTwoFactorSelection);
    EXPECT_FALSE(auth->UsePasskeyVerifyWebAuthnApi) << "the restore sends the assertion itself";
    ASSERT_TRUE(auth->OnSuccessTwoStepAuthentication && auth->OnClickBackButton && auth->OnCorrectPasscode);
    // the authentication dialog's answer
    if (c.backsOut) {
      auth->OnClickBackButton();
    } else {
      auth->OnSuccessTwoStepAuthentication(c.rightCode ? CurrentCode() : "000000");
      EXPECT_GE(OpenOverlays(), 1) << "the overlay is up while the restore runs";
    }
    ConsentWhenAsked(signIns);
    if (!c.alertTitle.empty()) {
      ASSERT_TRUE(RunUntil([&] { return IsAlertShown(); })) << "the alert";
      // The flag has to wait for TakeAlert. If it rose earlier, the page would go on while the
      // player is still reading the message.
      EXPECT_FALSE(model->IsFinishDownloadData) << "the page waits for the alert";
      const auto [title, message] = TakeAlert();
      EXPECT_EQ(title, c.alertTitle);
      EXPECT_EQ(message, c.alertMessage);
    }
    ASSERT_TRUE(RunUntil([&] { return model->IsFinishDownloadData; }));
    // Two more frames give a late second alert or an overlay left open the chance to show up
    // before the checks.
    Frames(2);
    EXPECT_FALSE(IsAlertShown());
    EXPECT_EQ(OpenOverlays(), 0);
    EXPECT_EQ(phraseModel->SecretPhrase, c.phrase);
    EXPECT_TRUE(model->EncryptionKey.empty()) << "the password does not stay in the view model";
    // Looks at the rows whose file is in the right folder but does not open. For them the lookup
    // must have come as far as a Drive query naming the folder's id.
    if (!c.backup.empty() && c.inFolder && c.alertTitle == "Error") {
      bool lookedInFolder = false;
      for (const auto& seen : drivePeer.DriveRequests())
        lookedInFolder |= seen.params.count("q") && seen.params.find("q")->second.find(kBackupFolderId) != std::string::npos;
      EXPECT_TRUE(lookedInFolder) << "the file is looked up inside the backup folder";
    }
  }
}

TEST_F(CreateWalletDialogTest, APasskeySignInRestoresWithTheCredentialAndNoCode) {
  // With the authenticator secret removed and a passkey registered, a code can't be what lets this
  // restore through.
  peers->server.EditState([&](gs::ModelState& s) {
    auto& p = s.players.at(peers->player.userId);
    p.social.otpSecret.reset();
    p.social.webAuthnRegistered = true;
  });
  // Stands in for the device's passkey prompt. The id in this answer is what the request log is
  // searched for at the end.
  model->SignInPublicKeyCredential = [] { return std::string(R"({"id":"cred-1","type":"public-key"})"); };
  PutBackup(OutsideBackup("v2", password, kRestorePhrase, ""));
  const std::size_t signIns =
      plat::native::NativeBridge::CallsOf(std::string(plat::native::OAuthBrowserPlugin::SignInClass), "startAuth").size();
  EXPECT_EQ(ChooseGoogleDrive(), UIConfirmCreateWalletDialogResult::GoogleDrive);
  Auth()->OnCorrectPasscode();
  ConsentWhenAsked(signIns);
  ASSERT_TRUE(RunUntil([&] { return model->IsFinishDownloadData; }));
  EXPECT_EQ(phraseModel->SecretPhrase, kRestorePhrase);
  EXPECT_EQ(OpenOverlays(), 0);
  bool sentCredential = false;
  // Each key request overwrites the flag, so the last one in the log decides whether the
  // credential was sent.
  for (const auto& r : peers->server.Log())
    if (!r.rootFields.empty() && r.rootFields[0] == "encryptionKey")
      sentCredential = r.variablesJson.find("cred-1") != std::string::npos;
  EXPECT_TRUE(sentCredential);
  EXPECT_EQ(phraseModel->TakeSecretPhrase(), kRestorePhrase);
  EXPECT_TRUE(phraseModel->SecretPhrase.empty()) << "handed over once";
}

TEST_F(CreateWalletDialogTest, AHeldPressOnTheGuardClosesWithCancelAndAnEarlyReleaseDoesNot) {
  auto opening = OpenShown(&UIUtil::OpenConfirmCreateWalletDialogAsync, "ConfirmCreateWallet");
  auto* guardObject = Find("ConfirmCreateWallet", "TouchGuardUnder");
  ASSERT_NE(guardObject, nullptr);
  const auto guard = guardObject->GetComponent<UIDialogLongPressClose>();
  ASSERT_TRUE(guard);
  guard->BeginPress();
  // At 30 frames a second this holds for 0.5 - 0.067 = 0.433 seconds, just short of the half
  // second that closes the dialog.
  RunSeconds(0.5 - 2.0 / 30.0);
  guard->EndPress();
  RunSeconds(1.0);
  EXPECT_FALSE(opening.IsCompleted()) << "released one frame early";
  guard->BeginPress();
  // If the first press still counted, the total would now be about 0.83 seconds and the dialog
  // would have closed. The 0.2 seconds that follow bring this press alone to 0.6, past the limit.
  RunSeconds(0.4);
  EXPECT_FALSE(opening.IsCompleted()) << "a new press waits the whole time again";
  RunSeconds(0.2);
  EXPECT_EQ(RunToEnd(opening), kiv::Kiv::H("Cancel"));
}

}  // namespace
}  // namespace nerolu::test
