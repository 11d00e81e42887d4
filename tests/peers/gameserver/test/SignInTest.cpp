// The local game server's sign-in: a refused e-mail code answers no sign-in type, mailed
// codes lapse, and an account's second factors (authenticator codes checked against
// oathtool's, passkeys) decide the reply's type and methods and withhold the token until
// one of them is given and valid.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/SecondFactors.h"
#include "tests/peers/gameserver/SignInResolvers.h"
#include "tests/peers/gameserver/test/OperationTexts.h"
#include "tests/peers/gameserver/test/PeerTestClient.h"

namespace kiv::test {
namespace {

std::string SignInOathtool(const std::string& secret, std::int64_t atMs) {
  const std::string command = "oathtool --totp -b -N '@" + std::to_string(atMs / 1000) + "' " + secret;
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::array<char, 64> buffer{};
  while (pipe && fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

class SignInTest : public PeerTest {
 protected:
  static constexpr const char* kEmail = "angler@example.com";

  /// Mails a fresh code to kEmail; the input that signs in with it.
  json MailedInput() {
    EXPECT_EQ(Send(ops::kRequestSignInUpEmail, {{"emailAddress", kEmail}}).Data()["requestSignInUpEmail"]["sent"], true);
    return {{"emailAddress", kEmail}, {"verificationCode", server.MailedCode(kEmail).value()}};
  }
  json SignIn(const json& input) { return Send(ops::kSignInUp, {{"signInUpInput", input}}).Data()["signInUp"]; }
};

TEST_F(SignInTest, ARefusedCodeAnswersNoTypeAndACodeLapsesAfterItsLifetime) {
  json input = MailedInput();
  json wrong = input;
  wrong["verificationCode"] = "000000x";
  const json refused = SignIn(wrong);
  EXPECT_TRUE(refused["type"].is_null()) << refused.dump();
  EXPECT_EQ(refused["accessToken"], "");
  EXPECT_EQ(refused["reasons"], json::array({"The verification code is not valid."}));
  EXPECT_TRUE(refused["userId"].is_null());

  // Just inside the lifetime the code serves; a new code just past it does not.
  clock->Advance(gameserver::kMailedCodeLifetimeMs - 1);
  EXPECT_EQ(SignIn(input)["type"], "SIGN_UP");
  input = MailedInput();
  clock->Advance(gameserver::kMailedCodeLifetimeMs);
  const json lapsed = SignIn(input);
  EXPECT_TRUE(lapsed["type"].is_null());
  EXPECT_EQ(lapsed["accessToken"], "");
}

TEST_F(SignInTest, SecondFactorsDecideTheTypeAndWithholdTheTokenUntilOneIsValid) {
  const PeerPlayer player = server.CreatePlayer(kEmail);
  const std::string secret = gameserver::NewOtpSecret();
  const struct {
    const char* name;
    bool otp;
    bool passkey;
    const char* type;
    json methods;
  } cases[] = {
      {"authenticator", true, false, "OTP_REQUIRED", json::array({"OTP"})},
      {"passkey", false, true, "AUTH_REQUIRED", json::array({"WEB_AUTHN"})},
      {"both", true, true, "AUTH_REQUIRED", json::array({"OTP", "WEB_AUTHN"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.EditState([&](gameserver::ModelState& state) {
      auto& s = state.players.at(player.userId).social;
      s.otpSecret = c.otp ? std::optional<std::string>(secret) : std::nullopt;
      s.webAuthnRegistered = c.passkey;
    });
    json input = MailedInput();
    const json asked = SignIn(input);
    EXPECT_EQ(asked["type"], c.type);
    EXPECT_EQ(asked["authMethods"], c.methods);
    EXPECT_EQ(asked["accessToken"], "");
    EXPECT_EQ(asked["userId"], std::to_string(player.userId));

    // A credential that is no assertion of a registered passkey never signs in.
    json forged = input;
    forged["webAuthnPublicKeyCredential"] = R"({"id":"AAAA","rawId":"AAAA","type":"public-key","response":{}})";
    const json refusedPasskey = SignIn(forged);
    EXPECT_EQ(refusedPasskey["accessToken"], "");
    EXPECT_EQ(refusedPasskey["type"], c.type);
    EXPECT_EQ(refusedPasskey["reasons"], json::array({"The passkey is not valid."}));

    // The authenticator's code of another moment is refused; the current one signs in
    // only where the account has an authenticator.
    json stale = input;
    stale["otpToken"] = SignInOathtool(secret, clock->NowMs() - 5 * 60 * 1000);
    EXPECT_EQ(SignIn(stale)["accessToken"], "");
    json current = input;
    current["otpToken"] = SignInOathtool(secret, clock->NowMs());
    const json withCode = SignIn(current);
    if (c.otp) {
      EXPECT_EQ(withCode["type"], "SIGN_IN");
      EXPECT_NE(withCode["accessToken"], "");
      EXPECT_EQ(server.PlayerOfToken(withCode["accessToken"].get<std::string>()), player.userId);
    } else {
      EXPECT_EQ(withCode["accessToken"], "");
      EXPECT_EQ(withCode["reasons"], json::array({"The authenticator code is not valid."}));
    }
  }
}

}  // namespace
}  // namespace kiv::test
