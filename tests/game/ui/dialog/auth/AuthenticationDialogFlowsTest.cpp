// The verification dialog's set-up and second-factor flows against the local game server:
// an authenticator linked through the Download and Link panels (the server's QR picture
// read back by zbarimg, the secret copied without blanks, pasted codes, wrong and stale
// codes made by oathtool, "SetEnableOpt", then the passcode), the secret gone from the
// dialog and the save file after the close, code checks, a passkey registered and then
// asserted with the server checking the signature, a tampered signature and a replayed
// answer refused with "PassKeyError", the one opening that leaves the passkey check to
// its caller, the back button, and the offline repository.

#include "tests/game/ui/dialog/auth/AuthDialogTestSupport.h"

namespace nerolu::test {
namespace {

using Mode = UIAuthenticationDialogDisplayMode;
using Strings = std::vector<std::string>;

class AuthenticationDialogFlowsTest : public AuthDialogFixture {};

TEST_F(AuthenticationDialogFlowsTest, AnAuthenticatorIsLinkedThroughTheDownloadAndLinkPanelsThenThePasscodeFollows) {
  Prepare(Mode::TwoFactorAuthenticationAndPassCode);
  auto opening = Open();
  ASSERT_EQ(Panels(), (Strings{"TwoStep", "SelectAuth"}));
  TapAndSettle("Panel/SelectAuth/GoogleAuth");
  EXPECT_EQ(Panels(), (Strings{"TwoStep", "Download"}));
  EXPECT_EQ(LabelText(kKey, "Panel/Download/Message"), "Install Google Authenticator to protect your wallet.");
  TapAndSettle("Panel/Download/Next");
  ASSERT_EQ(Panels(), (Strings{"TwoStep", "Link"}));

  // The picture is the server's QR code of the key URI; the secret is the URI's.
  const std::string secret = model->SecretKey;
  ASSERT_EQ(secret.size(), 32u);
  EXPECT_EQ(ShownQrText(), model->OtpUri);
  EXPECT_NE(model->OtpUri.find("secret=" + secret), std::string::npos);
  EXPECT_EQ(LabelText(kKey, "Panel/Link/SecretKey"), secret);
  EXPECT_FALSE(IsInteractable(kKey, "Panel/Link/Verify")) << "nothing entered yet";

  // The copy takes the blanks out of the secret as shown.
  Find(kKey, "Panel/Link/SecretKey")->GetComponent<plat::Text>()->set_text(secret.substr(0, 4) + " " + secret.substr(4));
  TapAndSettle("Panel/Link/Copy");
  EXPECT_EQ(plat::native::NativeClipboard::GetText(), secret);

  // A stale code, pasted: refused, the caller hears it, the dialog stays.
  const std::size_t setOtpCalls = peers->Count("setOtp");
  plat::native::NativeClipboard::SetText(OathCode(secret, -90));
  TapAndSettle("Panel/Link/Field/Paste");
  EXPECT_EQ(FieldText("Panel/Link/Field"), OathCode(secret, -90));
  EXPECT_TRUE(IsInteractable(kKey, "Panel/Link/Verify"));
  TapAndSettle("Panel/Link/Verify");
  EXPECT_EQ(peers->Count("setOtp"), setOtpCalls + 1);
  EXPECT_EQ(callbacks, Strings{"OnFailureTwoStepAuthentication"});
  EXPECT_FALSE(LocalUserDataUtil::IsOptEnable());
  EXPECT_EQ(Panels(), (Strings{"TwoStep", "Link"}));

  // Blanks only: nothing is sent.
  TypeInto("Panel/Link/Field", "   ");
  TapAndSettle("Panel/Link/Verify");
  EXPECT_EQ(peers->Count("setOtp"), setOtpCalls + 1);

  // The current code with a blank between its groups: set up, then the passcode.
  const std::string code = OathCode(secret);
  TypeInto("Panel/Link/Field", code.substr(0, 3) + " " + code.substr(3));
  TapAndSettle("Panel/Link/Verify");
  EXPECT_TRUE(LocalUserDataUtil::IsOptEnable()) << "SetEnableOpt was announced";
  EXPECT_EQ(LocalUserDataUtil::GetTowStepVerificationOtpUri(), model->OtpUri);
  EXPECT_EQ(Panels(), Strings{"Passcode"});
  EXPECT_EQ(FieldText("Panel/Link/Field"), "");
  EnterPasscode(kPasscode);
  EXPECT_EQ(ResultOf(opening), UIAuthenticationDialogResult::Success);
  EXPECT_EQ(callbacks, (Strings{"OnFailureTwoStepAuthentication", "OnCorrectPasscode"}));

  // The secret is gone from the shared model and the dialog; neither it nor the key URI is
  // in the save file.
  EXPECT_EQ(model->SecretKey, "");
  EXPECT_EQ(model->QrCode, "");
  EXPECT_EQ(LabelText(kKey, "Panel/Link/SecretKey"), "");
  EXPECT_EQ(View()->qrCodeImg.Get(*View())->texture(), nullptr);
  const std::string file = UserFile().dump();
  EXPECT_EQ(file.find(secret), std::string::npos) << file;
  EXPECT_EQ(file.find("otpauth"), std::string::npos) << file;
}

TEST_F(AuthenticationDialogFlowsTest, OnlyTheCurrentCodeOfTheAuthenticatorPasses) {
  const std::string secret = SetUpAuthenticator();
  peers->peerClock->Advance(12000);  // inside a step
  Prepare(Mode::PasskeyOrTwoFactorSelection);
  auto opening = Open();
  ASSERT_EQ(Panels(), (Strings{"TwoStep", "Code"}));
  EXPECT_FALSE(IsInteractable(kKey, "Panel/Code/Verify"));
  const struct {
    const char* what;
    std::string code;
  } refused[] = {{"stale", OathCode(secret, -90)}, {"ahead", OathCode(secret, 90)}, {"another secret's", OathCode("JBSWY3DPEHPK3PXPJBSWY3DPEHPK3PXP")}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.what);
    TypeInto("Panel/Code/Field", r.code);
    TapAndSettle("Panel/Code/Verify");
    EXPECT_TRUE(IsObjectShown(kKey, "Panel/Code/Field/Bubble"));
    EXPECT_EQ(LabelText(kKey, "Panel/Code/Field/Bubble/Message"), "The code is incorrect or has expired.");
    EXPECT_EQ(FieldText("Panel/Code/Field"), r.code) << "the field keeps the code";
    EXPECT_FALSE(opening.IsCompleted());
  }
  EXPECT_EQ(callbacks, Strings{});
  // The check-code paste, then the right code.
  const std::string code = OathCode(secret);
  plat::native::NativeClipboard::SetText(code);
  TapAndSettle("Panel/Code/Field/Paste");
  TapAndSettle("Panel/Code/Verify");
  EXPECT_EQ(ResultOf(opening), UIAuthenticationDialogResult::Success);
  EXPECT_EQ(callbacks, Strings{"OnSuccessTwoStepAuthentication " + code});
  EXPECT_EQ(FieldText("Panel/Code/Field"), "");
}

TEST_F(AuthenticationDialogFlowsTest, APasskeyIsRegisteredThenAssertedAndTheServerChecksIt) {
  Prepare(Mode::PasskeyOrTwoFactorSelectionAndPassCode);
  auto opening = Open();
  ASSERT_EQ(Panels(), (Strings{"TwoStep", "SelectAuth"}));
  TapAndSettle("Panel/SelectAuth/Passkey");
  RunUntil([&] { return Panels() == Strings{"Passcode"}; });
  EXPECT_EQ(peers->Count("registerWebAuthn"), 1u);
  EXPECT_EQ(peers->Count("verifyWebAuthn"), 1u);
  EXPECT_TRUE(model->VerifyWebAuthn);
  EXPECT_TRUE(LocalUserDataUtil::IsPasskeyEnable());
  EXPECT_EQ(authenticator.credentials().size(), 1u);
  EXPECT_EQ(authenticator.credentials()[0].signCount, 1u);
  EnterPasscode(kPasscode);
  EXPECT_EQ(ResultOf(opening), UIAuthenticationDialogResult::Success);
  EXPECT_EQ(callbacks, Strings{"OnCorrectPasscode"});
  EXPECT_EQ(ShownNotification(), "");

  // One caller sends the assertion itself: this opening does not ask the server...
  Prepare(Mode::PasskeyOrTwoFactorSelection);
  model->UsePasskeyVerifyWebAuthnApi = false;
  auto own = Open();
  EXPECT_EQ(ResultOf(own), UIAuthenticationDialogResult::Success);
  EXPECT_EQ(peers->Count("verifyWebAuthn"), 1u);
  EXPECT_TRUE(passkeys->SignInPublicKeyCredential().has_value());
  EXPECT_TRUE(model->UsePasskeyVerifyWebAuthnApi) << "on again after the close";
  // ...and the next caller's opening does.
  Prepare(Mode::PasskeyOrTwoFactorSelection);
  auto next = Open();
  EXPECT_EQ(ResultOf(next), UIAuthenticationDialogResult::Success);
  EXPECT_EQ(peers->Count("verifyWebAuthn"), 2u);
  EXPECT_EQ(callbacks, Strings{"OnCorrectPasscode"});
}

TEST_F(AuthenticationDialogFlowsTest, ATamperedSignatureOrAReplayedAnswerEndsWithPassKeyError) {
  SetUpPasskey();
  // The plug-in's answer passes through the test on its way back.
  std::string lastGood;
  enum class Twist { None, Tamper, Replay } twist = Twist::None;
  plat::native::NativeBridge::SetHandler(
      std::string(plat::native::PasskeyPlugin::PluginClass), [&](const plat::native::NativeCall& call) -> plat::native::NativeValue {
        if (call.method != "SignInPassKey") return std::nullopt;
        const auto options = nlohmann::json::parse(call.arguments.at(1));
        auto answer = authenticator.MakeAssertion(options.at("prepareVerifyingResponse"), options.at("domain").get<std::string>());
        if (!answer) return std::nullopt;
        std::string sent = *answer;
        if (twist == Twist::Tamper) {
          auto j = nlohmann::json::parse(sent);
          auto signature = kiv::test::FromBase64Url(j["response"]["signature"].get<std::string>());
          signature[signature.size() / 2] ^= 0x01;
          j["response"]["signature"] = kiv::test::ToBase64Url(signature);
          sent = j.dump();
        } else if (twist == Twist::Replay) {
          sent = lastGood;
        } else {
          lastGood = sent;
        }
        plat::native::NativeBridge::SendMessage(call.arguments.at(2), "OnSignInPublicKeyCredential", sent, 1);
        return std::nullopt;
      });
  Prepare(Mode::PasskeyOrTwoFactorSelection);
  auto good = Open();
  ASSERT_EQ(ResultOf(good), UIAuthenticationDialogResult::Success);
  ASSERT_FALSE(lastGood.empty());

  for (const Twist t : {Twist::Tamper, Twist::Replay}) {
    SCOPED_TRACE(t == Twist::Tamper ? "tampered" : "replayed");
    twist = t;
    Prepare(Mode::PasskeyOrTwoFactorSelection);
    auto opening = Open();
    // A replayed answer names an old challenge: the passkey service waits for its own
    // until the options' time-out.
    EXPECT_TRUE(RunUntil([&] { return ShownNotification() == "The passkey could not be used. Try again."; }, 12000));
    EXPECT_FALSE(opening.IsCompleted());
    EXPECT_EQ(Panels(), (Strings{"TwoStep", "Passkey"})) << "the dialog keeps its panel";
    EXPECT_EQ(callbacks, Strings{});
    Leave(opening);
    EXPECT_EQ(ResultOf(opening), UIAuthenticationDialogResult::Failed);
    auto hide = kiv::KivUI::CloseNotificationAsync({});
    RunToEnd(hide);
    EXPECT_TRUE(RunUntil([&] { return ShownNotification().empty(); }, 600)) << "the banner goes";
  }
}

TEST_F(AuthenticationDialogFlowsTest, BackLeavesTheDownloadPanelForTheChoiceAndElsewhereFailsEmptyingTheFields) {
  Prepare(Mode::TwoFactorAuthenticationAndPassCode);
  auto opening = Open();
  TapAndSettle("Panel/SelectAuth/GoogleAuth");
  ASSERT_EQ(Panels(), (Strings{"TwoStep", "Download"}));
  TapAndSettle("Panel/Back");
  EXPECT_EQ(Panels(), (Strings{"TwoStep", "SelectAuth"}));
  EXPECT_FALSE(opening.IsCompleted());
  TapAndSettle("Panel/SelectAuth/GoogleAuth");
  TapAndSettle("Panel/Download/Next");
  TypeInto("Panel/Link/Field", "999999");
  TapAndSettle("Panel/Link/Verify");  // refused: the caller hears it
  TypeInto("Panel/Code/Field", "123456");
  TapAndSettle("Panel/Back");
  EXPECT_EQ(ResultOf(opening), UIAuthenticationDialogResult::Failed);
  EXPECT_EQ(callbacks, (Strings{"OnFailureTwoStepAuthentication", "OnClickBackButton"}));
  EXPECT_EQ(FieldText("Panel/Link/Field"), "");
  EXPECT_EQ(FieldText("Panel/Code/Field"), "");
  EXPECT_FALSE(Find(kKey, "Panel/Link/Field/Bubble")->activeSelf());
  EXPECT_EQ(model->SecretKey, "");
}

class AuthenticationDialogOfflineTest : public AuthDialogFixture {
 protected:
  void SetUp() override {
    AuthDialogFixture::SetUp();
    kiv::Kiv::SetOnline(false);  // before the one repository is made
  }
};

TEST_F(AuthenticationDialogOfflineTest, OfflineTheSetUpIsCannedAndPasskeysAreRefusedWithoutAServerCall) {
  const std::size_t requests = peers->server.Log().size();
  Prepare(Mode::PasskeyOrTwoFactorSelectionAndPassCode);
  auto opening = Open();
  ASSERT_NE(std::dynamic_pointer_cast<UIAuthenticationDialogOfflineRepository>(Repository()), nullptr);
  TapAndSettle("Panel/SelectAuth/Passkey");
  EXPECT_EQ(ShownNotification(), "The passkey could not be used. Try again.");
  EXPECT_EQ(Panels(), (Strings{"TwoStep", "SelectAuth"}));
  TapAndSettle("Panel/SelectAuth/GoogleAuth");
  TapAndSettle("Panel/Download/Next");
  EXPECT_EQ(LabelText(kKey, "Panel/Link/SecretKey"), UIAuthenticationDialogOfflineRepository::DemoSecretKey);
  EXPECT_EQ(ShownQrText(), "") << "a blank picture";
  TypeInto("Panel/Link/Field", "1");
  TapAndSettle("Panel/Link/Verify");
  EXPECT_EQ(Panels(), Strings{"Passcode"});
  EnterPasscode(kPasscode);
  EXPECT_EQ(ResultOf(opening), UIAuthenticationDialogResult::Success);
  EXPECT_EQ(callbacks, Strings{"OnCorrectPasscode"});
  EXPECT_EQ(peers->server.Log().size(), requests) << "no server call offline";
}

}  // namespace
}  // namespace nerolu::test
