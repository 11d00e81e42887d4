// The title's sign-in steps as the login dialog runs them, against the local game server:
// what each sends (the server's log), what it writes back into the dialog's model, what it
// stores on the device and when; e-mail codes with no second factor, an authenticator code,
// a passkey through the scripted authenticator, the choice of both, a guest, the name form.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/app/user/LocalUserDataUtil.h"
#include "game/ui/frame/avatar/UIAvatarParts.h"
#include "platform/native/PushSdk.h"
#include "tests/game/pages/title/TitleVmTestSupport.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu::test {
namespace {

class TitleVmSignInTest : public TitleVmFixture {
 protected:
  void SetUp() override {
    TitleVmFixture::SetUp();
    LoadPage();
    // The device has a player stored from before: a refused or unfinished step keeps it.
    RunAwait(LocalUserDataUtil::SaveSignInUpAsync("earlier-user", "earlier-token", {}));
  }
  /// Gives the server's existing player (angler@example.com) these second factors.
  void SetSecondFactors(bool otp, bool passkey) {
    peers->server.EditState([&](kiv::test::gameserver::ModelState& state) {
      auto& s = state.players.at(peers->player.userId).social;
      s.otpSecret = otp ? std::optional<std::string>(otpSecret) : std::nullopt;
      s.webAuthnRegistered = passkey;
    });
  }
  const std::string otpSecret = kiv::test::gameserver::NewOtpSecret();
  const std::pair<std::string, std::string> earlier{"earlier-user", "earlier-token"};
};

TEST_F(TitleVmSignInTest, AMailedCodeSignsUpStoringTheRecordAndTheRequestsFollowIt) {
  const std::size_t from = LogSize();
  // A refused address: the server's message, and nothing else happens.
  login->EmailAddress = "no-at-sign";
  RunAwait(login->RequestSignInUpEmailAsyncFunc({}));
  EXPECT_EQ(login->ErrorMessage, "The e-mail address is not valid.");

  // A wrong code: the code itself was refused (no type), the reason is kept, the device
  // keeps its earlier record, and no registration is counted.
  login->EmailAddress = "new@example.com";
  RunAwait(login->RequestSignInUpEmailAsyncFunc({}));
  EXPECT_EQ(login->ErrorMessage, std::nullopt);
  login->EmailVerificationCode = "000000x";
  RunAwait(login->SignInUpAsyncFunc({}));
  EXPECT_TRUE(login->IsMailAuth);
  EXPECT_EQ(login->ErrorMessage, "The verification code is not valid.");
  EXPECT_EQ(Stored(), earlier);
  EXPECT_EQ(EventCount("CompleteRegistration"), 0u);

  // The mailed code: a new account, stored, the headers and the push service follow it.
  login->EmailVerificationCode = peers->server.MailedCode("new@example.com").value();
  RunAwait(login->SignInUpAsyncFunc({}));
  EXPECT_FALSE(login->IsMailAuth);
  EXPECT_FALSE(login->IsRequireGoogleAuth);
  EXPECT_FALSE(login->IsRequirePasskey);
  EXPECT_EQ(login->ErrorMessage, std::nullopt);
  EXPECT_EQ(EventCount("CompleteRegistration"), 1u);
  const auto [userId, token] = Stored();
  ASSERT_FALSE(token.empty());
  EXPECT_EQ(peers->server.PlayerOfToken(token), std::stoull(userId));
  EXPECT_EQ(plat::native::PushSdk::ExternalId(), userId);

  RunAwait(login->GetMeAsyncFunc({}));
  EXPECT_EQ(LastToken(), token);
  EXPECT_FALSE(login->IsInitialized);
  EXPECT_EQ(CallsSince(from), (std::vector<std::string>{"requestSignInUpEmail", "requestSignInUpEmail", "signInUp",
                                                         "signInUp", "me+energy+inGame"}));
  EXPECT_EQ(LastVariables("signInUp")["signInUpInput"],
            (nlohmann::json{{"emailAddress", "new@example.com"},
                            {"verificationCode", login->EmailVerificationCode},
                            {"otpToken", nullptr},
                            {"webAuthnPublicKeyCredential", nullptr}}));

  // Signing the same address in again is no registration.
  SignInByMail("new@example.com");
  EXPECT_EQ(EventCount("CompleteRegistration"), 1u);
  EXPECT_EQ(Stored().first, userId);
}

// The reply's type and methods decide the dialog's flags; a reply asking for a second
// factor stores nothing and counts as a registration step.
TEST_F(TitleVmSignInTest, TheSignInReplySetsTheSecondFactorFlags) {
  const struct {
    const char* name;
    bool otp, passkey;
    bool requireGoogleAuth, requirePasskey;
  } cases[] = {
      {"none", false, false, false, false},
      {"authenticator", true, false, true, false},
      {"passkey", false, true, false, true},
      {"both", true, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetSecondFactors(c.otp, c.passkey);
    RunAwait(LocalUserDataUtil::SaveSignInUpAsync("earlier-user", "earlier-token", {}));
    const std::size_t registrations = EventCount("CompleteRegistration");
    login->IsMailAuth = true;
    SignInByMail("angler@example.com");
    EXPECT_FALSE(login->IsMailAuth);
    EXPECT_EQ(login->IsRequireGoogleAuth, c.requireGoogleAuth);
    EXPECT_EQ(login->IsRequirePasskey, c.requirePasskey);
    const bool secondStep = c.otp || c.passkey;
    // No reasons with the request for a second factor: the empty text, not null.
    EXPECT_EQ(login->ErrorMessage, secondStep ? std::optional<std::string>("") : std::nullopt);
    EXPECT_EQ(EventCount("CompleteRegistration"), registrations + (secondStep ? 1u : 0u));
    if (secondStep)
      EXPECT_EQ(Stored(), earlier);
    else
      EXPECT_EQ(peers->server.PlayerOfToken(Stored().second), peers->player.userId);
  }
}

TEST_F(TitleVmSignInTest, AnAuthenticatorCodeCompletesTheSignInWithoutTouchingTheFlags) {
  SetSecondFactors(true, false);
  SignInByMail("angler@example.com");
  ASSERT_TRUE(login->IsRequireGoogleAuth);
  const std::size_t from = LogSize();

  login->GoogleAuthCode = OathCode(otpSecret, -300);
  RunAwait(login->SignInUpWidthOpthAsyncFunc({}));
  EXPECT_EQ(login->ErrorMessage, "The authenticator code is not valid.");
  EXPECT_EQ(Stored(), earlier);

  login->GoogleAuthCode = OathCode(otpSecret);
  RunAwait(login->SignInUpWidthOpthAsyncFunc({}));
  EXPECT_EQ(login->ErrorMessage, std::nullopt);
  EXPECT_TRUE(login->IsRequireGoogleAuth);  // the code step leaves the flags as they were
  EXPECT_EQ(peers->server.PlayerOfToken(Stored().second), peers->player.userId);
  EXPECT_EQ(CallsSince(from), (std::vector<std::string>{"signInUp", "signInUp"}));
  const auto input = LastVariables("signInUp")["signInUpInput"];
  EXPECT_EQ(input["otpToken"], login->GoogleAuthCode);
  EXPECT_EQ(input["verificationCode"], login->EmailVerificationCode);
  EXPECT_EQ(EventCount("CompleteRegistration"), 1u);  // the e-mail step's only
}

TEST_F(TitleVmSignInTest, APasskeySignsInThroughTheAuthenticatorAndACancelStoresNothing) {
  SetUpPasskey();  // registered for the server's player while signed in as it
  SetSecondFactors(false, true);
  RunAwait(LocalUserDataUtil::SaveSignInUpAsync("earlier-user", "earlier-token", {}));

  // The player cancels the prompt: false, the loading overlay closed, nothing stored.
  SignInByMail("angler@example.com");
  ASSERT_TRUE(login->IsRequirePasskey);
  authenticator.mode = kiv::test::PasskeyTestAuthenticator::Mode::Cancel;
  std::size_t from = LogSize();
  EXPECT_FALSE(RunAwait(login->SignInUpWithPasskeyAsyncFunc({})));
  EXPECT_FALSE(kiv::KivUI::IsOpenLoading());
  EXPECT_EQ(Stored(), earlier);
  EXPECT_EQ(CallsSince(from), std::vector<std::string>{"prepareSigningInUsingWebAuthn"});

  authenticator.mode = kiv::test::PasskeyTestAuthenticator::Mode::Succeed;
  from = LogSize();
  EXPECT_TRUE(RunAwait(login->SignInUpWithPasskeyAsyncFunc({})));
  EXPECT_FALSE(kiv::KivUI::IsOpenLoading());
  EXPECT_EQ(CallsSince(from), (std::vector<std::string>{"prepareSigningInUsingWebAuthn", "signInUp"}));
  const auto input = LastVariables("signInUp")["signInUpInput"];
  EXPECT_EQ(input["emailAddress"], "angler@example.com");
  EXPECT_TRUE(input["webAuthnPublicKeyCredential"].is_string());
  EXPECT_EQ(login->ErrorMessage, std::nullopt);
  EXPECT_EQ(peers->server.PlayerOfToken(Stored().second), peers->player.userId);

  // The code was spent by that sign-in: the prepare step offers no options, and no prompt shows.
  from = LogSize();
  EXPECT_FALSE(RunAwait(login->SignInUpWithPasskeyAsyncFunc({})));
  EXPECT_EQ(CallsSince(from), std::vector<std::string>{"prepareSigningInUsingWebAuthn"});
}

TEST_F(TitleVmSignInTest, AGuestIsStoredThenTheNameFormInitialisesIt) {
  std::size_t from = LogSize();
  EXPECT_TRUE(RunAwait(login->StartAsGuestAsyncFunc({})));
  const auto [userId, token] = Stored();
  EXPECT_NE(token, "earlier-token");
  EXPECT_EQ(peers->server.PlayerOfToken(token), std::stoull(userId));
  RunAwait(login->GetMeAsyncFunc({}));
  EXPECT_FALSE(login->IsInitialized);
  ASSERT_TRUE(login->ProfileIconButtonViewModel);
  EXPECT_FALSE(vm->SupportId.empty());
  EXPECT_EQ(CallsSince(from), (std::vector<std::string>{"startAsGuest", "me+energy+inGame"}));

  // The avatar choice: the server's avatars, the current one selected; a choice is stored
  // and becomes the login dialog's avatar.
  from = LogSize();
  RunAwait(login->GetAvatarsAsyncFunc({}));
  const auto select = Model<UIAvatarSelectDialogViewModel>();
  const auto& offered = select->ProfileIconButtonGroupViewModel->ProfileIconButtonViewModelList;
  ASSERT_GE(offered.size(), 2u);
  EXPECT_EQ(select->SelectedAvatarId, login->ProfileIconButtonViewModel->AvatarId);
  EXPECT_EQ(LastVariables("avatars"), (nlohmann::json{{"size", "W256"}}));
  const std::int32_t chosen = offered.back()->AvatarId;
  ASSERT_TRUE(select->UpdateAvatarApiAction);
  RunAwait(select->UpdateAvatarApiAction(chosen, {}));
  EXPECT_EQ(login->ProfileIconButtonViewModel->AvatarId, chosen);

  // A refused name and a refused invitation code: both messages, and initialize still runs.
  login->UserName = "";
  login->InvitationCode = "INV-unknown";
  RunAwait(login->SetUserNameAsyncFunc({}));
  RunAwait(login->InitializeAsyncFunc({}));
  EXPECT_EQ(login->ErrorMessage, "The name must not be empty.");
  EXPECT_EQ(login->InvitationCodeErrorMessage, "The invitation code is not valid.");

  // Then a name and another player's invitation code: the avatar id goes as an unsigned number.
  login->UserName = "Angler Two";
  login->InvitationCode = "INV" + std::to_string(peers->player.userId);
  RunAwait(login->SetUserNameAsyncFunc({}));
  RunAwait(login->InitializeAsyncFunc({}));
  EXPECT_EQ(login->ErrorMessage, std::nullopt);
  EXPECT_EQ(login->InvitationCodeErrorMessage, std::nullopt);
  const auto input = LastVariables("initialize")["initializeInput"];
  EXPECT_EQ(input["avatarId"], static_cast<std::uint64_t>(chosen));
  EXPECT_TRUE(input["avatarId"].is_number_unsigned());
  EXPECT_EQ(input["name"], "Angler Two");
  EXPECT_EQ(CallsSince(from), (std::vector<std::string>{"avatars", "updateMyAvatar", "updateMyName", "initialize",
                                                         "updateMyName", "initialize"}));
  RunAwait(login->GetMeAsyncFunc({}));
  EXPECT_TRUE(login->IsInitialized);
}

TEST_F(TitleVmSignInTest, AReturningPlayersRecordTellsInitialisedAndARunningGame) {
  // The device holds the server's player (initialised on the server by the test).
  RunAwait(LocalUserDataUtil::SaveSignInUpAsync(std::to_string(peers->player.userId), peers->player.accessToken, {}));
  EnvUtil::SetNetHeaderFromUserData();
  peers->server.EditState([&](kiv::test::gameserver::ModelState& state) {
    auto& p = state.players.at(peers->player.userId);
    p.initialized = true;
    p.game.emplace();
  });
  std::size_t from = LogSize();
  RunAwait(vm->OnGetMeApiAsync({}));
  EXPECT_TRUE(login->IsInitialized);
  EXPECT_TRUE(vm->IsInGame());
  // A running game reloads the page-common information before the title resumes it.
  EXPECT_TRUE(RunAwait(vm->CheckPlayInGame({})));
  const auto calls = CallsSince(from);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], "me+energy+inGame");
  EXPECT_NE(calls[1].find("energy"), std::string::npos) << calls[1];

  peers->server.EditState([&](kiv::test::gameserver::ModelState& state) { state.players.at(peers->player.userId).game.reset(); });
  RunAwait(vm->OnGetMeApiAsync({}));
  from = LogSize();
  EXPECT_FALSE(RunAwait(vm->CheckPlayInGame({})));
  EXPECT_TRUE(CallsSince(from).empty());
}

}  // namespace
}  // namespace nerolu::test
