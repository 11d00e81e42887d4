// The wallet settings page through its page table, opened from a placeholder by either of
// its events: the greeting and the make-passcode step its parameter asks for; what each
// row asks of the player in every verification setting (biometric unlock on or off, the
// device able to check or not, a passkey, an authenticator or neither set up) and where it
// leads; the biometric switch stored before it is shown; the pad's actions dropped when a
// flow ends.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/pages/wallet/onboarding/UIWalletV2WalletMakePasscode.h"
#include "game/pages/wallet/settings/UIWalletSettingMainViewModel.h"
#include "game/ui/dialog/auth/UIBiometricAuthenticationDialog.h"
#include "platform/ui/control/Button.h"
#include "tests/game/pages/wallet/walletsetting/WalletSettingPageSupport.h"

namespace nerolu::test {
namespace {

using Mode = UIAuthenticationDialogDisplayMode;

class WalletSettingPageTest : public WalletSettingPageFixture {
 protected:
  [[nodiscard]] std::shared_ptr<UIWalletV2WalletMakePasscode> MakePasscode(const UIWalletSetting& page) const {
    return page.walletMakePasscode.Get(page);
  }
  /// Presses `digits` on the make-passcode step's pad and lets its waits run.
  void TypeOnStep(const UIWalletSetting& page, const std::string& digits) {
    const auto step = MakePasscode(page);
    ASSERT_TRUE(step);
    for (const char digit : digits) {
      auto* key = step->gameObject().transform().Find(std::string("Pad/Keys/Key") + digit);
      ASSERT_NE(key, nullptr) << digit;
      key->gameObject().GetComponent<plat::Button>()->onClick().Invoke();
      Frames(2);
    }
    Frames(60);
  }
};

TEST_F(WalletSettingPageTest, EitherEventOpensThePageWhichGreetsOrShowsTheMakePasscodeStepAsAsked) {
  struct Case {
    const char* event;
    std::optional<UIWalletSettingPageParameter> parameter;
    bool greeted;
    bool makePasscode;
  };
  const Case cases[] = {
      {"setting_wallet", std::nullopt, false, false},
      {"wallet_setting", UIWalletSettingPageParameter{}, false, false},
      {"setting_wallet", UIWalletSettingPageParameter{true, false}, true, false},
      {"wallet_setting", UIWalletSettingPageParameter{false, true}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.event) + (c.greeted ? " greeted" : "") + (c.makePasscode ? " make-passcode" : ""));
    ClearBanner();
    const auto page = OpenSettings(c.event, c.parameter ? std::make_shared<UIWalletSettingPageParameter>(*c.parameter)
                                                        : nullptr);
    ASSERT_TRUE(page);
    EXPECT_TRUE(c.greeted ? BannerShows("Settings saved.") : NoBanner());
    EXPECT_EQ(page->IsMakePasscodeShown(), c.makePasscode);
    EXPECT_TRUE(page->IsContentShown());
    EXPECT_FALSE(page->IsToggleShownOn()) << "biometric unlock is off";
    ASSERT_TRUE(page->ViewModelOfPage());
    EXPECT_EQ(footerModel->DisplayMode, UIPageFooterDisplayMode::ShowBackButton);
    EXPECT_TRUE(footerModel->IsAutoClearCallback);
    EXPECT_FALSE(footerModel->OnBackButtonAction) << "back is the footer's own";
    if (c.makePasscode) {
      // The step the reset page sends the player to: the new passcode typed twice is
      // stored at once, and the page greets.
      TypeOnStep(*page, "246802");
      EXPECT_TRUE(page->IsMakePasscodeShown()) << "the confirmation still to come";
      TypeOnStep(*page, "246802");
      EXPECT_TRUE(BannerShows("Settings saved."));
      EXPECT_FALSE(page->IsMakePasscodeShown());
      EXPECT_TRUE(RunAwait(LocalUserDataUtil::VerifyPassCodeAsync("246802", {})));
      EXPECT_FALSE(footerModel->OnBackButtonAction) << "the footer's back is the page's own again";
    }
  }
}

// What a row asks for, in order.
enum class Ask { Prompt, Passcode, Offer };
// Where it ends.
enum class End { MakePasscode, BiometricOn, BiometricOff, Refused, ViewPhrase, SecondFactor };

struct Expected {
  std::vector<Ask> asks;
  End end;
};

enum class Row { ChangePasscode, BiometricSwitch, ViewPhrase, DriveBackup };

Expected ExpectedFor(Row row, bool biometricOn, bool deviceAble) {
  switch (row) {
    case Row::ChangePasscode:
      // The prompt where it can run, the passcode where it cannot.
      if (biometricOn && deviceAble) return {{Ask::Prompt}, End::MakePasscode};
      return {{Ask::Passcode}, End::MakePasscode};
    case Row::BiometricSwitch:
      if (biometricOn && deviceAble) return {{Ask::Prompt}, End::BiometricOff};
      // On, but the device can no longer check: the passcode switches it off.
      if (biometricOn) return {{Ask::Passcode}, End::BiometricOff};
      if (deviceAble) return {{Ask::Passcode, Ask::Prompt}, End::BiometricOn};
      return {{Ask::Passcode}, End::Refused};
    case Row::ViewPhrase:
      if (biometricOn && deviceAble) return {{Ask::Prompt}, End::ViewPhrase};
      // Off on a device that can: biometric unlock is offered instead, and accepting it
      // runs the switch.
      if (deviceAble) return {{Ask::Offer, Ask::Passcode, Ask::Prompt}, End::BiometricOn};
      return {{Ask::Passcode}, End::ViewPhrase};
    case Row::DriveBackup:
      // The second factor alone, whatever biometric unlock and the device say.
      return {{}, End::SecondFactor};
  }
  return {};
}

TEST_F(WalletSettingPageTest, EveryRowAsksWhatTheVerificationSettingsGiveAndLeadsOn) {
  enum class Factor { Neither, Authenticator, Passkey };
  const struct {
    Row row;
    const char* name;
  } rows[] = {{Row::ChangePasscode, "change passcode"},
              {Row::BiometricSwitch, "biometric switch"},
              {Row::ViewPhrase, "view phrase"},
              {Row::DriveBackup, "drive backup"}};
  bool authenticatorSet = false, passkeySet = false;
  // The factors in this order: a passkey comes on top of the authenticator.
  for (const Factor factor : {Factor::Neither, Factor::Authenticator, Factor::Passkey}) {
    for (const auto& row : rows) {
      for (const bool biometricOn : {false, true}) {
        for (const bool deviceAble : {false, true}) {
          SCOPED_TRACE(std::string(row.name) + (biometricOn ? ", unlock on" : ", unlock off") +
                       (deviceAble ? ", device able" : ", device unable") +
                       (factor == Factor::Neither ? ", no second factor"
                                                  : factor == Factor::Authenticator ? ", authenticator" : ", passkey"));
          RestartUserRecord();
          plat::native::BiometricPlugin::Reset();
          plat::native::BiometricPlugin::set_answersPrompt(false);
          DeviceCanAuthenticate(deviceAble);
          if (factor != Factor::Neither) {
            if (!authenticatorSet) SetUpAuthenticator();
            authenticatorSet = true;
            LocalUserDataUtil::Repository()->IsEnableOpt = true;
          }
          if (factor == Factor::Passkey) {
            if (!passkeySet) SetUpPasskey();
            passkeySet = true;
            LocalUserDataUtil::SetPasskeyEnable(true);
          }
          // A passkey's sign-in runs on by itself into the backup's key calls: the backup's
          // own tests follow that road.
          if (row.row == Row::DriveBackup && factor == Factor::Passkey) continue;
          SetBiometricUnlock(biometricOn);
          ClearBanner();
          const auto page = OpenSettings();
          ASSERT_TRUE(page);
          EXPECT_EQ(page->IsToggleShownOn(), biometricOn);
          const Expected expected = ExpectedFor(row.row, biometricOn, deviceAble);
          const std::size_t promptsBefore = Prompts();

          switch (row.row) {
            case Row::ChangePasscode: page->OnClickChangePasscode(); break;
            case Row::BiometricSwitch: page->OnClickBiometricAuthBtn(); break;
            case Row::ViewPhrase:
              // The backup row's second choice, as the choice dialog hands it over.
              page->OnClickBackupRecoveryPhraseBtn();
              RunUntilShown("SaveRecoveryPhrase");
              EXPECT_TRUE(Tap("SaveRecoveryPhrase", "Panel/Buttons/RecoveryPhrase"));
              break;
            case Row::DriveBackup:
              page->OnClickBackupRecoveryPhraseBtn();
              RunUntilShown("SaveRecoveryPhrase");
              EXPECT_TRUE(Tap("SaveRecoveryPhrase", "Panel/Buttons/GoogleDrive"));
              break;
          }
          std::size_t prompts = promptsBefore;
          for (const Ask ask : expected.asks) {
            switch (ask) {
              case Ask::Prompt:
                EXPECT_TRUE(RunUntil([&] { return Prompts() > prompts; }, 600)) << "the biometric prompt";
                prompts = Prompts();
                Prompt("CallbackSucceeded");
                break;
              case Ask::Passcode:
                EXPECT_TRUE(RunUntil([&] { return IsShown(kKey) && Panels() == std::vector<std::string>{"Passcode"}; }, 600))
                    << "the pad";
                EnterPasscode(kPasscode);
                break;
              case Ask::Offer:
                RunUntilShown("BiometricAuthentication");
                EXPECT_TRUE(Tap("BiometricAuthentication", "Buttons/Decision"));
                break;
            }
          }
          Frames(20);
          EXPECT_EQ(Prompts() - promptsBefore,
                    static_cast<std::size_t>(std::count(expected.asks.begin(), expected.asks.end(), Ask::Prompt)))
              << "no prompt beyond those asked for";
          const bool stored = RunAwait(LocalUserDataUtil::IsBiometricEnable({}));
          switch (expected.end) {
            case End::MakePasscode:
              EXPECT_TRUE(page->IsMakePasscodeShown());
              EXPECT_EQ(stored, biometricOn);
              break;
            case End::BiometricOn:
            case End::BiometricOff: {
              const bool on = expected.end == End::BiometricOn;
              EXPECT_EQ(stored, on);
              EXPECT_EQ(page->IsToggleShownOn(), on) << "the switch shows what is stored";
              EXPECT_TRUE(BannerShows("Settings saved."));
              EXPECT_EQ(changer->CurrentPageName(), "WalletSetting") << "the phrase is not shown on this road";
              break;
            }
            case End::Refused:
              EXPECT_FALSE(stored);
              EXPECT_FALSE(page->IsToggleShownOn());
              EXPECT_TRUE(BannerShows("Biometric authentication failed."));
              CloseDialogQuietly();
              break;
            case End::ViewPhrase:
              EXPECT_EQ(SettledPage(), "ViewRecoveryPhrase");
              EXPECT_EQ(stored, biometricOn);
              break;
            case End::SecondFactor: {
              const std::vector<std::string> panels =
                  factor == Factor::Authenticator ? std::vector<std::string>{"TwoStep", "Code"}
                                                  : std::vector<std::string>{"TwoStep", "SelectAuth"};
              EXPECT_TRUE(RunUntil([&] { return IsShown(kKey) && Panels() == panels; }, 600));
              EXPECT_EQ(model->DisplayMode, Mode::PasskeyOrTwoFactorSelection);
              EXPECT_FALSE(page->IsContentShown()) << "the rows hide behind the dialog";
              // Backing out shows the rows again and asks the server for no key.
              View()->OnClickBackButton();
              EXPECT_TRUE(RunUntil([&] { return !IsShown(kKey); }, 600));
              EXPECT_TRUE(page->IsContentShown());
              EXPECT_EQ(peers->Count("encryptionKey") + peers->Count("saveEncryptionKey"), 0u);
              EXPECT_EQ(stored, biometricOn);
              break;
            }
          }
          EXPECT_FALSE(model->EnterPasscodeViewModel->OnFinishEnterPasscodeAction) << "the pad's actions are dropped";
          EXPECT_FALSE(IsShown(kKey));
        }
      }
    }
  }
}

TEST_F(WalletSettingPageTest, AFailedOrCancelledCheckLeavesTheSwitchAndMakesNoPasscodeStep) {
  DeviceCanAuthenticate(true);
  SetBiometricUnlock(true);
  const auto page = OpenSettings();
  ASSERT_TRUE(page);
  // Switching off: the prompt fails.
  page->OnClickBiometricAuthBtn();
  ASSERT_TRUE(RunUntil([&] { return Prompts() == 1u; }, 600));
  Prompt("CallbackFailed");
  EXPECT_TRUE(BannerShows("Biometric authentication failed."));
  EXPECT_TRUE(RunAwait(LocalUserDataUtil::IsBiometricEnable({})));
  EXPECT_TRUE(page->IsToggleShownOn());
  CloseDialogQuietly();
  // The passcode change: a cancelled prompt falls back to the pad, and a wrong passcode
  // opens no make-passcode step.
  page->OnClickChangePasscode();
  ASSERT_TRUE(RunUntil([&] { return Prompts() == 2u; }, 600));
  Prompt("CallbackError");
  ASSERT_TRUE(RunUntil([&] { return Panels() == std::vector<std::string>{"Passcode"}; }, 600));
  EnterPasscode("000000");
  EXPECT_FALSE(page->IsMakePasscodeShown());
  EnterPasscode(kPasscode);
  Frames(10);
  EXPECT_TRUE(page->IsMakePasscodeShown());
  // Backing out of the step hides it without a greeting.
  ClearBanner();
  page->walletMakePasscode.Get(*page)->Back();
  EXPECT_FALSE(page->IsMakePasscodeShown());
  EXPECT_TRUE(NoBanner());
}

TEST_F(WalletSettingPageTest, TheTwoStepRowOpensTheTwoStepPageWhoseSuccessComesBackGreeting) {
  const auto page = OpenSettings();
  ASSERT_TRUE(page);
  page->OnClickTwoStepAuthenticationBtn();
  EXPECT_EQ(SettledPage(), "TwoStepAuthentication");
  RunUntilShown(kKey);
  EXPECT_EQ(model->DisplayMode, Mode::PasskeyOrTwoFactorSelectionAndPassCode);
  const auto correct = model->OnCorrectPasscode;
  ASSERT_TRUE(correct);
  CloseDialogQuietly();
  ClearBanner();
  correct();
  EXPECT_EQ(SettledPage(), "WalletSetting");
  EXPECT_TRUE(BannerShows("Settings saved."));
}

}  // namespace
}  // namespace nerolu::test
