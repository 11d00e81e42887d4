// The verification dialog over its eight modes against the local game server: which panel
// each mode shows first by biometric unlock, the device's biometrics and the second factor
// set up (a passkey, an authenticator or neither), and the result and callbacks that
// follow the player's answers; the passcode interval that skips the pad.

#include "tests/game/ui/dialog/auth/AuthDialogTestSupport.h"

namespace nerolu::test {
namespace {

using Mode = UIAuthenticationDialogDisplayMode;
using Strings = std::vector<std::string>;

enum class SecondFactor { Neither, Passkey, Authenticator };
// What the player does next: enters the passcode, answers the prompt, enters the code.
enum class Act { Passcode, PromptSuccess, PromptCancel, PromptFailed, Code };

struct ModeCase {
  const char* what;
  Mode mode;
  bool biometricOn;
  bool deviceAble;
  SecondFactor factor;
  Strings firstPanels;  // the panels shown once the dialog is up (not waited for after a passkey)
  bool prompted;        // the platform prompt was asked for at once
  std::vector<Act> acts;
  std::int64_t result;  // 0: the dialog stays open
  Strings expectedCallbacks;
  // The panel a caller left in the shared model (what mode 3 shows).
  std::optional<UIAuthenticationDialogViewType> leftPanel = std::nullopt;
};

class AuthenticationDialogModesTest : public AuthDialogFixture {};

TEST_F(AuthenticationDialogModesTest, EachModeAsksForWhatItNamesAndEndsWithItsResultAndCallback) {
  const std::int64_t kSuccess = UIAuthenticationDialogResult::Success;
  const Strings passcode{"Passcode"};
  const Strings code{"TwoStep", "Code"};
  const Strings select{"TwoStep", "SelectAuth"};
  const ModeCase cases[] = {
      {"0, biometric on: the prompt passes", Mode::BiometricAndPassCode, true, true, SecondFactor::Neither, {}, true,
       {Act::PromptSuccess}, kSuccess, {"OnSuccessBiometric"}},
      {"0, biometric on: a cancelled prompt falls back to the passcode", Mode::BiometricAndPassCode, true, true,
       SecondFactor::Neither, {}, true, {Act::PromptCancel, Act::Passcode}, kSuccess, {"OnCorrectPasscode"}},
      {"0, biometric on but a device that cannot: the passcode", Mode::BiometricAndPassCode, true, false,
       SecondFactor::Neither, passcode, false, {Act::Passcode}, kSuccess, {"OnCorrectPasscode"}},
      {"0, a failed prompt is the caller's", Mode::BiometricAndPassCode, true, true, SecondFactor::Neither, {}, true,
       {Act::PromptFailed}, 0, {"OnFailureBiometric"}},
      {"0, biometric off: the passcode", Mode::BiometricAndPassCode, false, true, SecondFactor::Neither, passcode, false,
       {Act::Passcode}, kSuccess, {"OnCorrectPasscode"}},
      {"1, biometric on but a device that cannot: the caller hears it", Mode::PassCodeAndBiometric, true, false,
       SecondFactor::Neither, {}, false, {}, 0, {"OnFailureBiometric"}},
      {"1, biometric off: the passcode, then the prompt", Mode::PassCodeAndBiometric, false, true, SecondFactor::Neither,
       passcode, false, {Act::Passcode, Act::PromptSuccess}, kSuccess, {"OnSuccessBiometric"}},
      {"2, a passkey and biometric on: done after the passkey", Mode::TwoFactorAuthenticationAndPassCode, true, true,
       SecondFactor::Passkey, {}, false, {}, kSuccess, {"OnCorrectPasscode"}},
      {"2, a passkey and biometric off: the passcode after it", Mode::TwoFactorAuthenticationAndPassCode, false, true,
       SecondFactor::Passkey, passcode, false, {Act::Passcode}, kSuccess, {"OnCorrectPasscode"}},
      {"2, an authenticator and biometric on: the code, then the prompt", Mode::TwoFactorAuthenticationAndPassCode, true,
       true, SecondFactor::Authenticator, code, false, {Act::Code, Act::PromptSuccess}, kSuccess, {"OnSuccessBiometric"}},
      {"2, neither: the choice", Mode::TwoFactorAuthenticationAndPassCode, false, true, SecondFactor::Neither, select,
       false, {}, 0, {}},
      {"3: the code panel the model holds", Mode::TwoFactorAuthenticationOnly, true, true, SecondFactor::Authenticator,
       code, false, {Act::Code}, kSuccess, {"OnSuccessTwoStepAuthentication *"}, UIAuthenticationDialogViewType::OptPasscode},
      {"4: the passcode", Mode::PassCodeOnly, true, true, SecondFactor::Neither, passcode, false, {Act::Passcode},
       kSuccess, {"OnCorrectPasscode"}},
      {"5: the prompt", Mode::BiometricOnly, false, true, SecondFactor::Neither, {}, true, {Act::PromptSuccess}, kSuccess,
       {"OnSuccessBiometric"}},
      {"5: a cancelled prompt is the caller's", Mode::BiometricOnly, false, true, SecondFactor::Neither, {}, true,
       {Act::PromptCancel}, 0, {"OnFailureBiometric"}},
      {"6, neither: the choice", Mode::PasskeyOrTwoFactorSelectionAndPassCode, false, true, SecondFactor::Neither,
       select, false, {}, 0, {}},
      {"7, an authenticator: the code and nothing after", Mode::PasskeyOrTwoFactorSelection, false, true,
       SecondFactor::Authenticator, code, false, {Act::Code}, kSuccess, {"OnSuccessTwoStepAuthentication *"}},
      {"7, a passkey, biometric off: no passcode after it", Mode::PasskeyOrTwoFactorSelection, false, true,
       SecondFactor::Passkey, {}, false, {}, kSuccess, {"OnCorrectPasscode"}},
  };
  std::string secret;
  bool passkeySet = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case on a fresh record run (the in-memory flags start over) and device.
    RestartUserRecord();
    plat::native::BiometricPlugin::Reset();
    plat::native::BiometricPlugin::set_answersPrompt(false);
    DeviceCanAuthenticate(c.deviceAble);
    SetBiometricUnlock(c.biometricOn);
    if (c.factor == SecondFactor::Authenticator) {
      // Set up on the server once; a new run of the record learns it again as the
      // start does (the flag lives in memory).
      if (secret.empty()) secret = SetUpAuthenticator();
      LocalUserDataUtil::Repository()->IsEnableOpt = true;
    }
    if (c.factor == SecondFactor::Passkey) {
      if (!passkeySet) SetUpPasskey();
      passkeySet = true;
      LocalUserDataUtil::SetPasskeyEnable(true);
    }
    const std::size_t promptsBefore = Prompts();
    Prepare(c.mode);
    if (c.leftPanel) model->SetViewType(*c.leftPanel);
    auto opening = Open();
    Frames(6);
    // A passkey's sign-in runs on by itself: its panel is not waited for.
    if (c.factor != SecondFactor::Passkey) EXPECT_EQ(Panels(), c.firstPanels);
    EXPECT_EQ(Prompts() > promptsBefore, c.prompted);
    std::string enteredCode;
    for (const Act act : c.acts) {
      switch (act) {
        case Act::Passcode:
          EXPECT_TRUE(RunUntil([&] { return Panels() == Strings{"Passcode"}; }, 600)) << "the pad";
          EXPECT_EQ(LabelText(kKey, "Panel/Passcode/Message"), "Enter your passcode");
          EnterPasscode(kPasscode);
          break;
        case Act::PromptSuccess: Prompt("CallbackSucceeded"); break;
        case Act::PromptCancel: Prompt("CallbackError"); break;
        case Act::PromptFailed: Prompt("CallbackFailed"); break;
        case Act::Code:
          enteredCode = OathCode(secret);
          TypeInto("Panel/Code/Field", enteredCode.substr(0, 3) + " " + enteredCode.substr(3));
          EXPECT_TRUE(Tap(kKey, "Panel/Code/Verify"));
          RunUntil([&] { return !View()->IsDecisionRunning(); });
          Frames(4);
          break;
      }
    }
    EXPECT_EQ(ResultOf(opening, c.result == 0 ? 30 : 600), c.result);
    Strings expected = c.expectedCallbacks;
    for (auto& e : expected)
      if (e.ends_with(" *")) e = e.substr(0, e.size() - 1) + enteredCode;
    EXPECT_EQ(callbacks, expected);
    // Leave the dialog closed for the next case.
    Leave(opening);
    ASSERT_TRUE(opening.IsCompleted());
    EXPECT_TRUE(model->UsePasskeyVerifyWebAuthnApi);
  }
}

TEST_F(AuthenticationDialogModesTest, TheSelectionGreysTheMethodsAlreadySetUp) {
  RestartUserRecord();
  SetUpAuthenticator();
  Prepare(Mode::PasskeyOrTwoFactorSelectionAndPassCode);
  auto opening = Open();
  EXPECT_EQ(Panels(), (Strings{"TwoStep", "SelectAuth"}));
  EXPECT_TRUE(IsInteractable(kKey, "Panel/SelectAuth/Passkey"));
  EXPECT_FALSE(IsInteractable(kKey, "Panel/SelectAuth/GoogleAuth")) << "an authenticator is set up already";
  EXPECT_TRUE(Tap(kKey, "Panel/Back"));
  EXPECT_EQ(ResultOf(opening), UIAuthenticationDialogResult::Failed);
  // Mode 2 offers both again.
  Prepare(Mode::TwoFactorAuthenticationAndPassCode);
  LocalUserDataUtil::Repository()->IsEnableOpt = false;
  auto again = Open();
  EXPECT_TRUE(IsInteractable(kKey, "Panel/SelectAuth/GoogleAuth"));
  EXPECT_TRUE(Tap(kKey, "Panel/Back"));
  EXPECT_EQ(ResultOf(again), UIAuthenticationDialogResult::Failed);
}

TEST_F(AuthenticationDialogModesTest, AWrongPasscodeKeepsThePadAndACorrectOneAMomentAgoSkipsIt) {
  LocalUserDataUtil::SetInputPassCodeIntervalTimeSec(60);
  Prepare(Mode::PassCodeOnly);
  auto first = Open();
  EnterPasscode("000000");
  EXPECT_EQ(LabelText(kKey, "Panel/Passcode/Message"), "The passcode is incorrect.");
  EXPECT_EQ(LabelText(kKey, "Panel/Passcode/Pad/Digits"), "") << "a wrong entry clears the pad";
  EXPECT_EQ(Panels(), Strings{"Passcode"});
  EXPECT_FALSE(first.IsCompleted());
  EnterPasscode(kPasscode);
  EXPECT_EQ(ResultOf(first), UIAuthenticationDialogResult::Success);
  EXPECT_EQ(callbacks, Strings{"OnCorrectPasscode"});

  // Within the interval the pad is skipped: the dialog goes on as after a correct entry.
  utcClock.AdvanceMilliseconds(59000);
  Prepare(Mode::PassCodeOnly);
  auto second = Open();
  EXPECT_EQ(ResultOf(second), UIAuthenticationDialogResult::Success);
  EXPECT_EQ(callbacks, Strings{"OnCorrectPasscode"});

  utcClock.AdvanceMilliseconds(2000);
  Prepare(Mode::PassCodeOnly);
  auto third = Open();
  EXPECT_EQ(Panels(), Strings{"Passcode"}) << "the interval has passed";
  EXPECT_FALSE(third.IsCompleted());
  EnterPasscode(kPasscode);
  EXPECT_EQ(ResultOf(third), UIAuthenticationDialogResult::Success);
}

}  // namespace
}  // namespace nerolu::test
