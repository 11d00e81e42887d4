// The two-step page through its page table: the verification dialog it opens at once, the
// way back its success takes by the page it came from (the settings page greeting, the
// reset page as it was, else "Complete"), a biometric success taken as a correct passcode,
// the dialog's back control, the footer only with an authenticator, and the reset of the
// stored authenticator that no control offers.

#include <string>

#include "game/pages/wallet/settings/UITwoStepAuthenticationMainViewModel.h"
#include "tests/game/pages/wallet/walletsetting/WalletSettingPageSupport.h"

namespace nerolu::test {
namespace {

using Mode = UIAuthenticationDialogDisplayMode;

class TwoStepPageTest : public WalletSettingPageFixture {
 protected:
  /// From `from`, opens the two-step page the way that page does; the page.
  std::shared_ptr<UITwoStepAuthentication> OpenTwoStep(const char* from) {
    if (std::string(from) == "WalletSetting") {
      const auto settings = OpenSettings();
      if (settings) settings->OnClickTwoStepAuthenticationBtn();
    } else {
      GoTo(from);
      kiv::KivPage::ChangePage("two_step_authentication");
    }
    EXPECT_EQ(SettledPage(), "TwoStepAuthentication");
    RunUntilShown(kKey);
    return std::dynamic_pointer_cast<UITwoStepAuthentication>(kiv::KivPage::CurrentPageMainUI());
  }
};

TEST_F(TwoStepPageTest, SuccessReturnsByOriginAndABiometricSuccessCountsAsThePasscode) {
  struct Case {
    const char* from;
    bool biometric;   // the dialog ends with biometrics (biometric unlock on)
    const char* back; // the page shown after the success
    bool greeted;
  };
  const Case cases[] = {
      {"WalletSetting", false, "WalletSetting", true},
      {"WalletSetting", true, "WalletSetting", true},
      {"WalletResetPasscode", false, "WalletResetPasscode", false},
      {"WalletResetPasscode", true, "WalletResetPasscode", false},
      {"Start", false, "Home", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + (c.biometric ? ", biometric" : ", passcode"));
    const auto page = OpenTwoStep(c.from);
    ASSERT_TRUE(page);
    EXPECT_EQ(model->DisplayMode, Mode::PasskeyOrTwoFactorSelectionAndPassCode);
    const auto success = c.biometric ? model->OnSuccessBiometric : model->OnCorrectPasscode;
    ASSERT_TRUE(success) << "the page is never left with nothing to press";
    // The dialog closes, then runs the callback.
    CloseDialogQuietly();
    ClearBanner();
    success();
    EXPECT_EQ(SettledPage(), c.back);
    EXPECT_TRUE(c.greeted ? BannerShows("Settings saved.") : NoBanner());
    if (!c.greeted && std::string(c.back) != "Home") {
      ASSERT_TRUE(Placeholder());
      EXPECT_FALSE(Placeholder()->parameter()) << "back without parameter";
    }
  }
}

TEST_F(TwoStepPageTest, TheDialogsBackLeavesAndTheFooterShowsOnlyWithAnAuthenticator) {
  for (const bool authenticator : {false, true}) {
    SCOPED_TRACE(authenticator ? "authenticator" : "none");
    if (authenticator) SetUpAuthenticator();
    const auto page = OpenTwoStep("WalletResetPasscode");
    ASSERT_TRUE(page);
    EXPECT_EQ(footerModel->DisplayMode,
              authenticator ? UIPageFooterDisplayMode::ShowBackButton : UIPageFooterDisplayMode::Hide);
    if (authenticator) EXPECT_FALSE(footerModel->IsAutoClearCallback);
    ASSERT_TRUE(View());
    View()->OnClickBackButton();
    EXPECT_EQ(SettledPage(), "WalletResetPasscode");
    EXPECT_FALSE(IsShown(kKey));
  }
}

TEST_F(TwoStepPageTest, TheResetForgetsTheStoredAuthenticatorAndAsksForANewCode) {
  SetUpAuthenticator();
  ASSERT_FALSE(LocalUserDataUtil::GetTowStepVerificationOtpUri().empty());
  const auto page = OpenTwoStep("WalletSetting");
  ASSERT_TRUE(page);
  CloseDialogQuietly();
  auto reset = page->ResetTwoStepAuthenticationAsync({});
  RunUntilShown(kKey);
  EXPECT_EQ(LocalUserDataUtil::GetTowStepVerificationOtpUri(), "");
  EXPECT_EQ(LocalUserDataUtil::GetTowStepVerificationSecretKey(), "");
  EXPECT_EQ(model->DisplayMode, Mode::TwoFactorAuthenticationOnly);
  EXPECT_FALSE(page->confirmText.Get(*page)->gameObject().activeSelf());
  ASSERT_TRUE(model->OnSuccessTwoStepAuthentication);
  ASSERT_TRUE(model->OnFailureTwoStepAuthentication);
  model->OnFailureTwoStepAuthentication();
  EXPECT_EQ(changer->CurrentPageName(), "TwoStepAuthentication") << "a failed code does nothing here";
  const auto success = model->OnSuccessTwoStepAuthentication;
  CloseDialogQuietly();
  RunToEnd(reset);
  ClearBanner();
  success("123456");
  EXPECT_EQ(SettledPage(), "WalletSetting");
  EXPECT_TRUE(BannerShows("Settings saved."));
}

}  // namespace
}  // namespace nerolu::test
