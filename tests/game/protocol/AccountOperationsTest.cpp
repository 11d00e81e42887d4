// The Account family of operations: sign-in and sign-up, the profile, second factors and passkeys, versions and pings.
// One row each, run against the scripted game-server peer by OperationsTest::CheckFamily.

#include <gtest/gtest.h>

#include <vector>

#include "game/protocol/AccountOperations.h"
#include "tests/game/protocol/OperationsTest.h"

namespace nerolu {
namespace {

using test::kMaxId;
using test::Make;
using test::OperationsTest;
using test::Row;

// Registers the Account table under its family name and builds its rows when CheckFamily asks for
// them. A row pairs an operation's name with a callback that sets its variables and with the JSON
// text those variables must come out as. The callbacks only fill in variables; sending, reading
// the reply and comparing are left to RunRow in the fixture. The name also picks the reply
// fixtures and the manifest entry, so it has to be spelled as it is there. The lambda captures
// nothing, because the family keeps it as a plain function pointer.
const test::OperationFamily kAccount("Account", [] {
  // An operation that takes no variables has an empty callback and expects "{}": the body still
  // carries a "variables" object, with nothing in it.
  return std::vector<test::OperationRow>{
      Row<RequestSignInUpEmailGraphQLApi>(
          "RequestSignInUpEmailGraphQLApi", [](auto& a) { a.SetEmailAddress("player@nerolu.invalid"); },
          R"({"emailAddress":"player@nerolu.invalid"})"),
      Row<SignInUpGraphQLApi>(
          "SignInUpGraphQLApi",
          [](auto& a) {
            // Only two of the record's four members are set. The expected text lists the other two
            // as null, so an unset member must be written and not dropped.
            a.SetSignInUpInput(Make<SignInUpInput>([](auto& i) {
              i.emailAddress = "player@nerolu.invalid";
              i.verificationCode = "123456";
            }));
          },
          R"({"signInUpInput":{"emailAddress":"player@nerolu.invalid","verificationCode":"123456","otpToken":null,"webAuthnPublicKeyCredential":null}})"),
      Row<StartAsGuestGraphQLApi>(
          "StartAsGuestGraphQLApi", [](auto&) {}, "{}"),
      Row<PrepareSigningInUsingWebAuthnGraphQLApi>(
          "PrepareSigningInUsingWebAuthnGraphQLApi",
          [](auto& a) {
            // verificationCode stays unset here, so this row covers the null form of a member that
            // the sign-in row above sends as text.
            a.SetPrepareSigningInUsingWebAuthnInput(
                Make<PrepareSigningInUsingWebAuthnInput>([](auto& i) { i.emailAddress = "a@b.c"; }));
          },
          R"({"prepareSigningInUsingWebAuthnInput":{"emailAddress":"a@b.c","verificationCode":null}})"),
      Row<InitializeGraphQLApi>(
          "InitializeGraphQLApi",
          [](auto& a) {
            a.SetInitializeInput(Make<InitializeInput>([](auto& i) {
              // The expected text shows the id as 18446744073709551615, which is 2^64 - 1. A
              // writer that narrowed ids to 32 bits would send 4294967295 and fail here.
              i.avatarId = kMaxId;
              i.name = "Angler";
            }));
          },
          R"({"initializeInput":{"avatarId":18446744073709551615,"invitationCode":null,"name":"Angler"}})"),
      Row<GetMeGraphQLApi>(
          "GetMeGraphQLApi", [](auto&) {}, "{}"),
      Row<GetAvatarsGraphQLApi>(
          "GetAvatarsGraphQLApi", [](auto& a) { a.SetSize(EAvatarImageSize::W256); }, R"({"size":"W256"})"),
      Row<GetInvitationBonusInfoGraphQLApi>(
          "GetInvitationBonusInfoGraphQLApi", [](auto&) {}, "{}"),
      Row<UpdateMyAvatarGraphQLApi>(
          "UpdateMyAvatarGraphQLApi", [](auto& a) { a.SetAvatarId(-3); }, R"({"avatarId":-3})"),
      Row<UpdateMyGenderGraphQLApi>(
          "UpdateMyGenderGraphQLApi", [](auto& a) { a.SetGender(EGender::FEMALE); }, R"({"gender":"FEMALE"})"),
      Row<UpdateMyNameGraphQLApi>(
          "UpdateMyNameGraphQLApi", [](auto& a) { a.SetNewName("Captain \"Z\""); }, R"({"newName":"Captain \"Z\""})"),
      Row<RequestChangeEmailAddressEmailGraphQLApi>(
          "RequestChangeEmailAddressEmailGraphQLApi", [](auto& a) { a.SetEmailAddress(std::nullopt); },
          R"({"emailAddress":null})"),
      Row<ChangeEmailAddressGraphQLApi>(
          "ChangeEmailAddressGraphQLApi",
          [](auto& a) {
            a.SetChangeEmailAddressInput(Make<ChangeEmailAddressInput>([](auto& i) {
              i.emailAddress = "new@nerolu.invalid";
              // Codes are text. Sent as a number, "000111" would arrive as 111, so the expected
              // value keeps its quotes and its leading zeros.
              i.otpToken = "000111";
              i.verificationCode = "654321";
            }));
          },
          R"({"changeEmailAddressInput":{"emailAddress":"new@nerolu.invalid","otpToken":"000111","verificationCode":"654321","webAuthnPublicKeyCredential":null}})"),
      Row<RequestServiceUnregistrationEmailGraphQLApi>(
          "RequestServiceUnregistrationEmailGraphQLApi", [](auto&) {}, "{}"),
      Row<PrepareUnregisteringServiceGraphQLApi>(
          "PrepareUnregisteringServiceGraphQLApi", [](auto&) {}, "{}"),
      Row<UnregisterServiceGraphQLApi>(
          "UnregisterServiceGraphQLApi",
          [](auto& a) {
            // The credential is itself JSON, but it travels as a string: {"id":"k"} has to arrive
            // with its quotes escaped, not as a nested object. The two members left unset are the
            // other proofs, sent as null.
            a.SetUnregisterServiceInput(
                Make<UnregisterServiceInput>([](auto& i) { i.webAuthnPublicKeyCredential = R"({"id":"k"})"; }));
          },
          R"({"unregisterServiceInput":{"otpToken":null,"verificationCode":null,"webAuthnPublicKeyCredential":"{\"id\":\"k\"}"}})"),
      Row<PrepareSettingOtpGraphQLApi>(
          "PrepareSettingOtpGraphQLApi", [](auto&) {}, "{}"),
      Row<SetOtpGraphQLApi>(
          "SetOtpGraphQLApi",
          [](auto& a) {
            // Token and key are two separate variables here, not members of one input record, so
            // no wrapping name appears in the expected text.
            a.SetOtpToken("123456");
            a.SetSecretKey("JBFHX9CSUMMI2IFV");
          },
          R"({"otpToken":"123456","secretKey":"JBSWY3DPEHPK3PXP"})"),
      Row<UnsetOtpGraphQLApi>(
          "UnsetOtpGraphQLApi",
          [](auto& a) {
            // The key is set before the token, the reverse of the row for setting the OTP. RunRow
            // compares parsed nlohmann::json objects, which ignore key order, so the order of
            // these calls does not decide the result.
            a.SetSecretKey("JBFHX9CSUMMI2IFV");
            a.SetOtpToken("654321");
          },
          R"({"secretKey":"JBSWY3DPEHPK3PXP","otpToken":"654321"})"),
      Row<VerifyOtpGraphQLApi>(
          "VerifyOtpGraphQLApi", [](auto& a) { a.SetOtpToken("000000"); }, R"({"otpToken":"000000"})"),
      Row<PrepareRegisteringWebAuthnGraphQLApi>(
          "PrepareRegisteringWebAuthnGraphQLApi", [](auto&) {}, "{}"),
      Row<RegisterWebAuthnGraphQLApi>(
          "RegisterWebAuthnGraphQLApi",
          [](auto& a) { a.SetPublicKeyCredential(R"({"id":"cred","type":"public-key"})"); },
          R"({"publicKeyCredential":"{\"id\":\"cred\",\"type\":\"public-key\"}"})"),
      Row<PrepareVerifyingWebAuthnGraphQLApi>(
          "PrepareVerifyingWebAuthnGraphQLApi", [](auto&) {}, "{}"),
      Row<VerifyWebAuthnGraphQLApi>(
          "VerifyWebAuthnGraphQLApi", [](auto& a) { a.SetPublicKeyCredential("{}"); },
          R"({"publicKeyCredential":"{}"})"),
      Row<GetVersionGraphQLApi>(
          "GetVersionGraphQLApi", [](auto&) {}, "{}"),
      Row<PingGraphQLApi>(
          "PingGraphQLApi", [](auto&) {}, "{}"),
      Row<MessagePackTestGraphQLApi>(
          "MessagePackTestGraphQLApi", [](auto&) {}, "{}"),
  };
});

// Fails for a manifest operation of this family without a row as well as for a row the manifest
// does not list, so a new operation needs both.
TEST_F(OperationsTest, AccountOperationsSendTheirBodiesAndReadTheirRepliesLikeTheirJsonTwins) { CheckFamily(kAccount); }

}  // namespace
}  // namespace nerolu
