// The client's operations against the local game server: sign-in and sign-up, the profile, and
// the second factors that gate sign-in, the e-mail change and the account's deletion.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/protocol/AccountOperations.h"
#include "game/protocol/AllRecords.h"
#include "game/protocol/PageCommonOperations.h"
#include "tests/framework/device/PasskeyTestAuthenticator.h"
#include "tests/game/protocol_peer/ProtocolPeerTest.h"
#include "tests/peers/gameserver/SecondFactors.h"

namespace nerolu {
namespace {

using test::ProtocolPeerTest;
using test::Text;

// Runs account operations through the client's API classes and checks each answer against the
// local server's own state. The list names the operations these tests cover; setting up the
// authenticator code goes through the fixture's SetUpOtp and not through a direct Run. Both tests
// share the fixture's server and signed-in player, and read mailed codes straight from the server.
// The second test is one long sequence: the authenticator code comes first, then the passkey, the
// address change and the deletion, and each stage relies on the account state left by the one
// before.
const test::ExercisedOperations kAccountRun{
    "ChangeEmailAddressGraphQLApi",
    "GetAvatarsGraphQLApi",
    "GetInvitationBonusInfoGraphQLApi",
    "GetMeGraphQLApi",
    "GetPageCommonInfoGraphQLApi",
    "GetVersionGraphQLApi",
    "InitializeGraphQLApi",
    "MessagePackTestGraphQLApi",
    "PingGraphQLApi",
    "PrepareRegisteringWebAuthnGraphQLApi",
    "PrepareSettingOtpGraphQLApi",
    "PrepareSigningInUsingWebAuthnGraphQLApi",
    "PrepareUnregisteringServiceGraphQLApi",
    "PrepareVerifyingWebAuthnGraphQLApi",
    "RegisterWebAuthnGraphQLApi",
    "RequestChangeEmailAddressEmailGraphQLApi",
    "RequestServiceUnregistrationEmailGraphQLApi",
    "RequestSignInUpEmailGraphQLApi",
    "SetOtpGraphQLApi",
    "SignInUpGraphQLApi",
    "StartAsGuestGraphQLApi",
    "UnregisterServiceGraphQLApi",
    "UnsetOtpGraphQLApi",
    "UpdateMyAvatarGraphQLApi",
    "UpdateMyGenderGraphQLApi",
    "UpdateMyNameGraphQLApi",
    "VerifyOtpGraphQLApi",
    "VerifyWebAuthnGraphQLApi"};

// Covers the account without second factors. Each change is checked in its own answer first and
// then again through GetMe, so a change that was only echoed back would be noticed.
TEST_F(ProtocolPeerTest, SignInAndProfileChangesShowInTheNextReads) {
  // Sign-up by mailed code, then a guest start: each hands out a token of a new player.
  const auto mail = Run<RequestSignInUpEmailGraphQLApi>([](auto& a) { a.SetEmailAddress("new@example.com"); });
  ASSERT_TRUE(mail && mail->requestSignInUpEmail);
  EXPECT_TRUE(mail->requestSignInUpEmail->sent);
  // The answer has to carry a time from which the mail may be requested again.
  EXPECT_FALSE(mail->requestSignInUpEmail->IsResendableAtNull());
  // Stands in for opening the mail: the server keeps the code under the address it was sent to.
  const auto code = server.MailedCode("new@example.com");
  ASSERT_TRUE(code);
  const auto signUp = Run<SignInUpGraphQLApi>([&](auto& a) {
    auto in = std::make_shared<SignInUpInput>();
    in->emailAddress = "new@example.com";
    in->verificationCode = *code;
    a.SetSignInUpInput(in);
  });
  ASSERT_TRUE(signUp && signUp->signInUp && signUp->signInUp->accessToken);
  // The address is new to the server, so the same operation that signs in reports a sign-up.
  EXPECT_EQ(signUp->signInUp->typeValue(), ESignInUpType::SIGN_UP);
  // Ties the token to the returned id. A missing userId becomes "0" and fails the comparison,
  // where an empty string would make stoull throw.
  EXPECT_EQ(server.PlayerOfToken(*signUp->signInUp->accessToken), std::stoull(signUp->signInUp->userId.value_or("0")));
  const auto guest = Run<StartAsGuestGraphQLApi>();
  ASSERT_TRUE(guest && guest->startAsGuest && guest->startAsGuest->accessToken);
  EXPECT_NE(*guest->startAsGuest->accessToken, *signUp->signInUp->accessToken);

  // The fixture's player sets up and changes the profile.
  const auto init = Run<InitializeGraphQLApi>([](auto& a) {
    // From here on the requests act for the fixture's player, not for the two players just
    // created.
    auto in = std::make_shared<InitializeInput>();
    in->avatarId = 2;
    in->name = "Angler";
    a.SetInitializeInput(in);
  });
  ASSERT_TRUE(init && init->initialize);
  EXPECT_TRUE(init->initialize->initialized);
  const auto avatars = Run<GetAvatarsGraphQLApi>([](auto& a) { a.SetSize(EAvatarImageSize::W256); });
  ASSERT_TRUE(avatars && avatars->avatars && avatars->avatars->size() == 8);
  // Eight avatars with 8 as the last id, which makes 3 below a valid choice and 99 an unknown one.
  EXPECT_EQ(avatars->avatars->back()->id, 8);
  // A refusal is a normal answer with updated false and one reason, not a failed request, so the
  // result must still be there.
  const auto refused = Run<UpdateMyAvatarGraphQLApi>([](auto& a) { a.SetAvatarId(99); });
  ASSERT_TRUE(refused && refused->updateMyAvatar);
  EXPECT_FALSE(refused->updateMyAvatar->updated);
  EXPECT_EQ(refused->updateMyAvatar->reasons->size(), 1U);
  const auto avatar = Run<UpdateMyAvatarGraphQLApi>([](auto& a) { a.SetAvatarId(3); });
  ASSERT_TRUE(avatar && avatar->updateMyAvatar && avatar->updateMyAvatar->me && avatar->updateMyAvatar->me->avatar);
  EXPECT_EQ(avatar->updateMyAvatar->me->avatar->id, 3);
  const auto name = Run<UpdateMyNameGraphQLApi>([](auto& a) { a.SetNewName("Captain"); });
  ASSERT_TRUE(name && name->updateMyName && name->updateMyName->me);
  EXPECT_EQ(name->updateMyName->me->name, "Captain");
  const auto gender = Run<UpdateMyGenderGraphQLApi>([](auto& a) { a.SetGender(EGender::FEMALE); });
  ASSERT_TRUE(gender && gender->updateMyGender && gender->updateMyGender->me);
  // The enum is read through genderValue(), the typed view of the member.
  EXPECT_EQ(gender->updateMyGender->me->genderValue(), EGender::FEMALE);
  EXPECT_FALSE(gender->updateMyGender->me->otpEnabled) << "members the selection leaves out keep their defaults";

  const auto me = Run<GetMeGraphQLApi>([](auto& a) { a.SetSize(EAvatarImageSize::W256); });
  ASSERT_TRUE(me && me->me && me->me->avatar && me->energy);
  EXPECT_EQ(me->me->name, "Captain");
  EXPECT_EQ(me->me->genderValue(), EGender::FEMALE);
  EXPECT_EQ(me->me->avatar->id, 3);
  // The requested size has to reach the image address: W256 ends up as its query.
  EXPECT_TRUE(me->me->avatar->imageUrl.value_or("").ends_with("?size=W256"));
  EXPECT_TRUE(me->me->initialized);
  // Ids travel as text, so the numeric user id is converted before comparing.
  EXPECT_EQ(me->me->id, Text(player.userId));
  EXPECT_EQ(me->energy->current, server.EnergyNow(player.userId));
  EXPECT_FALSE(me->inGame);
  const auto versions = Run<GetVersionGraphQLApi>();
  ASSERT_TRUE(versions && versions->versions && versions->lands);
  EXPECT_EQ(versions->versions->android, "1");
  // Compared with the server's own list, so the check holds however many lands the fixture gives
  // the player.
  EXPECT_EQ(versions->lands->size(), server.LandIds(player.userId).size());
  EXPECT_EQ(Run<PingGraphQLApi>()->ping, "pong");
  const auto stats = Run<MessagePackTestGraphQLApi>();
  ASSERT_TRUE(stats && stats->inventoryStats);
  EXPECT_EQ(stats->inventoryStats->tacklesCount, 1);
  ASSERT_TRUE(Run<GetInvitationBonusInfoGraphQLApi>()->invitationBonusInfo);
}

// Takes one account through both factors. The order matters: sign-in is tried with the
// authenticator code before a passkey exists, and the address change comes before the deletion,
// whose mail goes to the new address.
TEST_F(ProtocolPeerTest, SecondFactorsGateSignInEmailChangeAndDeletion) {
  // The returned code is used again for verifying, signing in and deleting, so the test relies on
  // it staying valid throughout. An empty string means the setup failed.
  const std::string code = SetUpOtp();
  ASSERT_FALSE(code.empty());
  EXPECT_TRUE(Run<GetMeGraphQLApi>()->me->otpEnabled);
  EXPECT_EQ(Run<VerifyOtpGraphQLApi>([&](auto& a) { a.SetOtpToken(code); })->verifyOtp, true);
  EXPECT_EQ(Run<VerifyOtpGraphQLApi>([](auto& a) { a.SetOtpToken("no-code"); })->verifyOtp, false);

  // Signing in now asks for the authenticator code.
  Run<RequestSignInUpEmailGraphQLApi>([](auto& a) { a.SetEmailAddress("angler@example.com"); });
  // Signs in with the latest mailed code and an optional authenticator code, so the two calls
  // below differ in the second factor alone.
  const auto signIn = [&](std::optional<std::string> otp) {
    return Run<SignInUpGraphQLApi>([&](auto& a) {
      auto in = std::make_shared<SignInUpInput>();
      in->emailAddress = "angler@example.com";
      in->verificationCode = server.MailedCode("angler@example.com");
      in->otpToken = otp;
      a.SetSignInUpInput(in);
    });
  };
  // The mailed code is right but the second factor is absent: the answer names the missing method
  // and hands out no token. The next call adds the code and gets one.
  const auto asked = signIn(std::nullopt);
  ASSERT_TRUE(asked && asked->signInUp);
  EXPECT_EQ(asked->signInUp->typeValue(), ESignInUpType::OTP_REQUIRED);
  EXPECT_EQ(asked->signInUp->authMethodsValue(), std::vector<EAuthMethod>{EAuthMethod::OTP});
  // Absent and empty both count as no token.
  EXPECT_EQ(asked->signInUp->accessToken.value_or(""), "");
  const auto signedIn = signIn(code);
  EXPECT_EQ(signedIn->signInUp->typeValue(), ESignInUpType::SIGN_IN);
  EXPECT_FALSE(signedIn->signInUp->accessToken.value_or("").empty());

  // A passkey: the options carry a challenge that the credential must answer.
  kiv::test::PasskeyTestAuthenticator authenticator;
  // Builds a registration for a given challenge, so a wrong or outdated challenge can be answered
  // by an otherwise well-formed credential.
  const auto created = [&](const std::string& challenge) {
    return authenticator.MakeRegistration(challenge, kiv::test::gameserver::kWebAuthnRpId, std::to_string(player.userId));
  };
  const auto options = Run<PrepareRegisteringWebAuthnGraphQLApi>();
  ASSERT_TRUE(options && options->prepareRegisteringWebAuthn);
  // The options arrive as JSON text inside the answer and have to be parsed before the challenge
  // can be read.
  const std::string challenge = nlohmann::json::parse(*options->prepareRegisteringWebAuthn)["challenge"];
  // Answers a challenge that was never issued, so registering has to fail.
  EXPECT_EQ(Run<RegisterWebAuthnGraphQLApi>([&](auto& a) { a.SetPublicKeyCredential(created("other")); })->registerWebAuthn,
            false);
  Run<PrepareRegisteringWebAuthnGraphQLApi>();
  EXPECT_EQ(Run<RegisterWebAuthnGraphQLApi>([&](auto& a) {
              a.SetPublicKeyCredential(created(challenge));
            })->registerWebAuthn,
            false)
      << "a new prepare replaces the challenge";
  const auto again = Run<PrepareRegisteringWebAuthnGraphQLApi>();
  // Only this newest challenge may be answered. The attempt before used the first one after a
  // second prepare and was refused.
  const std::string fresh = nlohmann::json::parse(*again->prepareRegisteringWebAuthn)["challenge"];
  EXPECT_EQ(Run<RegisterWebAuthnGraphQLApi>([&](auto& a) {
              a.SetPublicKeyCredential(created(fresh));
            })->registerWebAuthn,
            true);
  // Read through another operation than the registration, so the passkey must be stored on the
  // account.
  EXPECT_TRUE(Run<GetPageCommonInfoGraphQLApi>()->me->webAuthnEnabled);
  const auto verify = Run<PrepareVerifyingWebAuthnGraphQLApi>();
  const auto request = nlohmann::json::parse(*verify->prepareVerifyingWebAuthn);
  // The assertion is made from the whole request. If the authenticator has no answer, the empty
  // string is sent and verifying fails.
  EXPECT_EQ(Run<VerifyWebAuthnGraphQLApi>([&](auto& a) {
              a.SetPublicKeyCredential(authenticator.MakeAssertion(request, kiv::test::gameserver::kWebAuthnRpId).value_or(""));
            })->verifyWebAuthn,
            true);
  Run<RequestSignInUpEmailGraphQLApi>([](auto& a) { a.SetEmailAddress("angler@example.com"); });
  const auto passkeySignIn = Run<PrepareSigningInUsingWebAuthnGraphQLApi>([&](auto& a) {
    auto in = std::make_shared<PrepareSigningInUsingWebAuthnInput>();
    in->emailAddress = "angler@example.com";
    // A passkey sign-in also starts from a mailed code; the request options are handed out in
    // exchange for it.
    in->verificationCode = server.MailedCode("angler@example.com");
    a.SetPrepareSigningInUsingWebAuthnInput(in);
  });
  ASSERT_TRUE(passkeySignIn && passkeySignIn->prepareSigningInUsingWebAuthn);
  EXPECT_TRUE(passkeySignIn->prepareSigningInUsingWebAuthn->webAuthnRequestOptions);

  // The e-mail change of an account with a passkey needs the code mailed to the new address
  // and an assertion of the challenge last issued, which stands in for the authenticator
  // code; each check spends the challenge.
  const auto assertion = [&] {
    // Every call prepares a new challenge, so an assertion made earlier stops being usable once
    // this runs again.
    const auto prepared = Run<PrepareVerifyingWebAuthnGraphQLApi>();
    return authenticator.MakeAssertion(nlohmann::json::parse(*prepared->prepareVerifyingWebAuthn),
                                       kiv::test::gameserver::kWebAuthnRpId);
  };
  const auto mailed = Run<RequestChangeEmailAddressEmailGraphQLApi>([](auto& a) { a.SetEmailAddress("moved@example.com"); });
  ASSERT_TRUE(mailed && mailed->requestChangeEmailAddressEmail);
  EXPECT_TRUE(mailed->requestChangeEmailAddressEmail->sent);
  EXPECT_TRUE(mailed->requestChangeEmailAddressEmail->requiresOtp);
  // Takes both factors as optional, so each call below shows which combination the server accepts.
  // The mailed code is the same in all three, as only one mail is requested.
  const auto change = [&](std::optional<std::string> otp, std::optional<std::string> credential) {
    return Run<ChangeEmailAddressGraphQLApi>([&](auto& a) {
      auto in = std::make_shared<ChangeEmailAddressInput>();
      in->emailAddress = "moved@example.com";
      // Codes for an address change are kept under a prefixed key, apart from the sign-in codes of
      // the same address.
      in->verificationCode = server.MailedCode("email-change:moved@example.com");
      in->otpToken = otp;
      in->webAuthnPublicKeyCredential = credential;
      a.SetChangeEmailAddressInput(in);
    });
  };
  // Made before the refused change on purpose: it is valid at this point and must have become
  // useless by the time it is sent.
  const auto spent = assertion();
  ASSERT_TRUE(spent);
  const auto noPasskey = change(code, std::nullopt);
  EXPECT_FALSE(noPasskey->changeEmailAddress->changed);
  EXPECT_EQ(noPasskey->changeEmailAddress->reasons->size(), 1U) << "the authenticator code alone does not do";
  EXPECT_FALSE(change(std::nullopt, spent)->changeEmailAddress->changed) << "the refused change spent the challenge";
  // A new assertion passes without any authenticator code, although that factor is still switched
  // on.
  EXPECT_TRUE(change(std::nullopt, assertion())->changeEmailAddress->changed);
  EXPECT_EQ(Run<GetMeGraphQLApi>()->me->email, "moved@example.com");

  // The code is right and the secret is wrong, so switching the factor off needs both.
  EXPECT_EQ(Run<UnsetOtpGraphQLApi>([&](auto& a) {
              a.SetOtpToken(code);
              a.SetSecretKey("not-the-secret");
            })->unsetOtp,
            false);

  // Deleting the account: the mailed code and the passkey, then the player and its token are gone.
  const auto prepare = Run<PrepareUnregisteringServiceGraphQLApi>();
  ASSERT_TRUE(prepare && prepare->prepareUnregisteringService);
  EXPECT_TRUE(prepare->prepareUnregisteringService->unregisterable);
  EXPECT_TRUE(prepare->prepareUnregisteringService->requiresOtp);
  EXPECT_TRUE(Run<RequestServiceUnregistrationEmailGraphQLApi>()->requestServiceUnregistrationEmail->sent);
  // The authenticator code goes along in every call, so the outcomes below depend on the mailed
  // code and the passkey alone.
  const auto unregister = [&](std::optional<std::string> verification, std::optional<std::string> credential) {
    return Run<UnregisterServiceGraphQLApi>([&](auto& a) {
      auto in = std::make_shared<UnregisterServiceInput>();
      in->otpToken = code;
      in->verificationCode = verification;
      in->webAuthnPublicKeyCredential = credential;
      a.SetUnregisterServiceInput(in);
    });
  };
  // Stored under the moved address, as the request names none and the account's current one is
  // used.
  const std::optional<std::string> deletionCode = server.MailedCode("unregistration:moved@example.com");
  // A wrong mailed code with a good passkey; the next call turns this around. Each is refused for
  // a single missing part.
  EXPECT_FALSE(unregister("000000x", assertion())->unregisterService->unregistered);
  EXPECT_FALSE(unregister(deletionCode, std::nullopt)->unregisterService->unregistered) << "no passkey";
  // Two refusals must leave the player and its token intact, and the mailed code usable for the
  // call that follows.
  EXPECT_TRUE(server.PlayerOfToken(player.accessToken));
  EXPECT_TRUE(unregister(deletionCode, assertion())->unregisterService->unregistered);
  EXPECT_FALSE(server.PlayerOfToken(player.accessToken));
}

}  // namespace
}  // namespace nerolu
