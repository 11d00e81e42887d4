// The title in service-end mode with a stored recovery phrase, against the local game
// server: start shows the notice with the phrase button; its decision opens the title's
// phrase panel (built from the title's template), which asks the wallet passcode unless
// biometric unlock let the player in, warns, and shows the phrase masked until held; the
// close hides the panel and leaves no word of the phrase in it.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/flag/FlagController.h"
#include "framework/core/flag/KivFlag.h"
#include "game/app/fade/UICloudFadeViewModel.h"
#include "game/pages/title/UITitle.h"
#include "game/ui/dialog/system/UIDownloadStartConfirmationDialogViewModel.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "game/ui/parts/wallet/UIDisplaySecretPhraseViewModel.h"
#include "game/ui/parts/wallet/UIEnterPasscode.h"
#include "game/ui/parts/wallet/UIPressAndReleaseTrigger.h"
#include "game/ui/parts/wallet/UIServiceEndRecoveryPhrasePanel.h"
#include "game/wallet/storage/ISecureDataRepository.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"
#include "platform/assets/ObjectTreeReader.h"
#include "platform/engine/SecureScreen.h"
#include "platform/native/BiometricPlugin.h"
#include "platform/ui/control/Button.h"
#include "tests/game/pages/title/TitleVmTestSupport.h"
#include "tests/support/MemoryFlagAdapter.h"

namespace nerolu::test {
namespace {

// Both tests hold the task returned by the title's start and step frames by hand, because that one
// task spans the notice, the panel and the close. The fixture stores this phrase and closes the
// service, then OpenTitle builds the view and hangs the panel under it. From there the tests press
// the panel's own buttons and read its areas and rows back. The wallet repository and the
// secure-screen record are static, so they are set or reset around each test.
constexpr const char* kTitlePanelPhrase = "legal winner thank year wave sausage worth useful legal winner thank yellow";

// SetUp prepares the stored phrase and the server, but the title is built only when a test calls
// OpenTitle. That leaves room to set the device up first, as the biometric test does.
class TitleRecoveryPhrasePanelTest : public TitleVmFixture {
 protected:
  void SetUp() override {
    TitleVmFixture::SetUp();
    flagController->SetAdapter(flagStore);
    ServeCatalogue(kAssetVersion, {});
    // Registration comes before OpenTitle reads the template, since the panel, its buttons and its
    // triggers are then looked up on the built objects and never added by hand.
    GameUIComponentRegistry::RegisterAll();
    UIServiceEndRecoveryPhrasePanel::RegisterComponent();
    plat::SecureScreen::Reset();
    // The repository must be in place before the save below, which goes through the same static
    // utility. TearDown takes it out again so that it does not outlive the fixture.
    LocalUserWalletSaveFileUtil::SetRepository(std::make_shared<SecureStorageDataRepository>(secure));
    ASSERT_TRUE(LocalUserWalletSaveFileUtil::SaveLocalWalletData({kTitlePanelPhrase}));
    kiv::test::PeerVersions v;
    v.android = "106";
    v.assets = nlohmann::json::array({{{"app", kAppVersion}, {"asset", kAssetVersion}}}).dump();
    v.features = {"service_closed"};
    // The feature has to be on the server before OpenTitle loads the page, or its closing check
    // for service-end mode fails.
    peers->server.SetVersions(v);
  }
  void TearDown() override {
    if (titleObject) plat::Object::Destroy(titleObject);
    titleObject.reset();
    title.reset();
    LocalUserWalletSaveFileUtil::SetRepository(nullptr);
    plat::SecureScreen::Reset();
    TitleVmFixture::TearDown();
  }

  /// The title in service-end mode, with the phrase panel of the title's template.
  void OpenTitle() {
    LoadPage();
    titleObject = plat::GameObject::CreateUI("UITitle");
    title = titleObject->AddComponent<UITitle>();
    UITitle::Services services;
    services.viewModel = vm;
    services.cloudFadeViewModel = cloudFade;
    services.downloadStartConfirmationDialogViewModel = Model<UIDownloadStartConfirmationDialogViewModel>();
    services.dataModelContainer = peers->models;
    services.biometricChecker = biometric;
    title->Construct(services);
    std::ifstream file(std::string(NEROLU_PROJECT_ASSETS) + "/Game/UI/UITitle.prefab");
    const auto root = nlohmann::json::parse(file);
    // Only the root's direct children are searched. If none has this name, panelTemplate stays
    // null and the assertion below stops the set-up.
    for (const auto& child : root["children"])
      if (child["name"] == "RecoveryPhrasePanel") panelTemplate = plat::ObjectTreeReader::ReadDetached(child);
    ASSERT_TRUE(panelTemplate);
    panelObject = plat::GameObject::Instantiate(*panelTemplate, &titleObject->transform());
    panel = panelObject->GetComponent<UIServiceEndRecoveryPhrasePanel>();
    // The view gets the panel before its update and before any start, so the notice's decision has
    // a panel to open.
    title->serviceEndRecoveryPhrasePanel.Set(panel);
    auto update = title->UpdateViewAsync(0, {});
    RunToEnd(update);
    ASSERT_TRUE(title->IsServiceEndMode());
  }
  // The path is relative to the panel. The click is invoked on the button directly, since the
  // panel is a child of the title and not a dialog that Tap could name.
  void PressOnPanel(const std::string& path) {
    const auto* at = panelObject->transform().Find(path);
    ASSERT_TRUE(at) << path;
    at->gameObject().GetComponent<plat::Button>()->onClick().Invoke();
  }
  // True only when the panel and the area itself are both active; a path that finds nothing counts
  // as not shown.
  [[nodiscard]] bool PanelShows(const std::string& area) const {
    const auto* at = panelObject->transform().Find(area);
    return panelObject->activeSelf() && at && at->gameObject().activeSelf();
  }
  /// The words the phrase rows show, joined by spaces.
  [[nodiscard]] std::string ShownWords() const {
    // Inactive rows are skipped and the rest are read in child order, so rows "legal" and "winner"
    // give "legal winner", which compares directly with the stored phrase.
    std::string words;
    for (const auto& row : panelObject->transform().Find("Phrase/Display/Rows")->gameObject().children()) {
      if (!row->activeSelf()) continue;
      if (!words.empty()) words += ' ';
      words += row->transform().Find("Name")->gameObject().GetComponent<plat::Text>()->text();
    }
    return words;
  }
  /// Start, then the notice's decision (the phrase button).
  plat::Task<> StartToThePanel() {
    // The task is returned still running. The caller must keep it, press Close and then run it to
    // its end.
    auto start = title->OnStartGameImplAsync({});
    RunUntilShown("Alert");
    EXPECT_TRUE(Tap("Alert", "Buttons/Decision"));
    Frames(5);
    return start;
  }

  std::shared_ptr<test_support::MemoryFlagAdapter> flagStore = std::make_shared<test_support::MemoryFlagAdapter>();
  std::shared_ptr<kiv::FlagController> flagController = std::make_shared<kiv::FlagController>();
  // Members are initialised in declaration order, so this must stay below flagController, which it
  // takes.
  kiv::KivFlag flags{flagController};
  std::shared_ptr<UICloudFadeViewModel> cloudFade = std::make_shared<UICloudFadeViewModel>();
  std::shared_ptr<plat::GameObject> titleObject, panelTemplate, panelObject;
  std::shared_ptr<UITitle> title;
  std::shared_ptr<UIServiceEndRecoveryPhrasePanel> panel;
};

TEST_F(TitleRecoveryPhrasePanelTest, TheNoticeLeadsThroughThePasscodeAndTheWarningToTheMaskedPhrase) {
  OpenTitle();
  auto start = StartToThePanel();
  ASSERT_TRUE(PanelShows("Passcode")) << "no biometric unlock: the passcode first";
  // One key is pressed per digit, and the digit completes the key's name: '1' would press
  // "Passcode/Pad/Keys/Key1".
  for (const char digit : std::string(kPasscode)) PressOnPanel(std::string("Passcode/Pad/Keys/Key") + digit);
  const auto pad = panelObject->transform().Find("Passcode/Pad")->gameObject().GetComponent<UIEnterPasscode>();
  // These frames let the passcode check begin. Without them the wait below could pass at once,
  // because it only asks that no check is running.
  Frames(12);
  ASSERT_TRUE(RunUntil([&] { return !pad->IsChecking(); }));
  Frames(2);
  ASSERT_TRUE(PanelShows("Warning"));
  PressOnPanel("Warning/Next");
  Frames(3);
  ASSERT_TRUE(PanelShows("Phrase"));
  // Twelve words give twelve groups of seven dashes, whatever each word's length, so "year" and
  // "thank" look the same.
  EXPECT_EQ(ShownWords(), "------- ------- ------- ------- ------- ------- ------- ------- ------- ------- ------- -------");
  EXPECT_TRUE(plat::SecureScreen::isSet());
  const auto reveal = panelObject->transform().Find("Phrase/Reveal")->gameObject().GetComponent<UIPressAndReleaseTrigger>();
  ASSERT_TRUE(reveal);
  // The words are readable only between pointer down and pointer up, so the comparison has to sit
  // between the two calls.
  reveal->OnPointerDown({});
  EXPECT_EQ(ShownWords(), kTitlePanelPhrase);
  reveal->OnPointerUp({});
  EXPECT_FALSE(start.IsCompleted()) << "the phrase stays until the close";
  PressOnPanel("Close");
  RunToEnd(start);
  EXPECT_FALSE(panelObject->activeSelf());
  // Hiding the panel is not enough: the view model outlives the close, so its phrase list must be
  // emptied too.
  EXPECT_FALSE(panel->PhraseViewModel()->PhraseList.has_value());
  EXPECT_FALSE(plat::SecureScreen::isSet());
}

TEST_F(TitleRecoveryPhrasePanelTest, BiometricUnlockSkipsThePasscodeAndTheCloseEndsAtTheWarning) {
  // Both settings are made before the title opens: the player's choice to unlock this way, and a
  // device able to do it.
  SetBiometricUnlock(true);
  DeviceCanAuthenticate(true);
  OpenTitle();
  auto start = title->OnStartGameImplAsync({});
  RunUntilShown("Alert");
  EXPECT_TRUE(Tap("Alert", "Buttons/Decision"));
  // The title needs a few frames after the tap to reach its biometric wait, and the prompt's
  // answer is delivered only then.
  Frames(4);
  Prompt("CallbackSucceeded");
  Frames(3);
  ASSERT_TRUE(PanelShows("Warning")) << "the biometric check let the player in";
  EXPECT_FALSE(PanelShows("Passcode"));
  // Closing at the warning must also complete the start task, though the phrase area was never
  // reached.
  PressOnPanel("Close");
  RunToEnd(start);
  EXPECT_FALSE(panelObject->activeSelf());
  // This looks at the whole record of changes since the reset in SetUp, so even a brief switch on
  // and off would fail it.
  EXPECT_TRUE(plat::SecureScreen::Changes().empty()) << "no phrase was shown";
}

}  // namespace
}  // namespace nerolu::test
