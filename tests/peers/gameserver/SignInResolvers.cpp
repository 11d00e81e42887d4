/*
 * Signs players in with a mailed code, then with a second factor where the account has one. A
 * request stores a code and its expiry under the address in `ModelState`; the sign-in checks that
 * pair, finds or creates the player, and issues a token once the factors pass. Refusals are
 * answered as data with reasons and a type, not as errors. The code survives a refused second
 * factor, so the client can send it again together with the missing one.
 */
#include "tests/peers/gameserver/SignInResolvers.h"

#include <fstream>
#include <random>

#include "tests/peers/gameserver/SecondFactors.h"

namespace kiv::test::gameserver {
namespace {

json SignInTyped(const char* typeName) {
  json j = json::object();
  j["__typename"] = typeName;
  return j;
}

std::string SignInText(const json& in, const char* key) {
  return in.contains(key) && in[key].is_string() ? in[key].get<std::string>() : "";
}

}  // namespace

// A code with no recorded expiry does not expire. Otherwise the expiry moment itself is already
// too late: a code sent at 0 is good through 599999 ms and refused at 600000.
bool MailedCodeAccepted(const ModelState& state, const std::string& email, const std::string& code, std::int64_t nowMs) {
  const auto sent = state.mailedCodes.find(email);
  if (email.empty() || sent == state.mailedCodes.end() || sent->second != code) return false;
  const auto expires = state.mailedCodeExpiresAtMs.find(email);
  return expires == state.mailedCodeExpiresAtMs.end() || nowMs < expires->second;
}

json ResolveRequestSignInUpEmail(Context& c, const json& a) {
  const std::string email = a["emailAddress"].get<std::string>();
  json j = SignInTyped("SignInUpEmailData");
  const auto at = email.find('@');
  // The first '@' must have something on both sides: "a@b" passes, "@b" and "a@" do not.
  const bool valid = at != std::string::npos && at > 0 && at + 1 < email.size();
  j["messages"] = valid ? json::array() : json::array({"The e-mail address is not valid."});
  j["requiresOtp"] = false;
  if (valid) {
    std::random_device rd;
    // Yields 100000 to 999999, so the text has six digits and no leading zero.
    const std::string code = std::to_string(100000 + rd() % 900000);
    // Overwrites any earlier code for the address and restarts its lifetime.
    c.state.mailedCodes[email] = code;
    c.state.mailedCodeExpiresAtMs[email] = c.nowMs + kMailedCodeLifetimeMs;
    if (!c.state.mailLogPath.empty()) std::ofstream(c.state.mailLogPath, std::ios::app) << email << ' ' << code << '\n';
    // Looks at authenticator codes alone; an account with just a passkey answers false here and
    // learns of it from the sign-in.
    if (auto it = c.state.byEmail.find(email); it != c.state.byEmail.end())
      j["requiresOtp"] = c.state.players.at(it->second).otpCode.has_value() ||
                         c.state.players.at(it->second).social.otpSecret.has_value();
  }
  j["resendableAt"] = FormatIsoMs(c.nowMs + 60000);
  j["sent"] = valid;
  return j;
}

json ResolveSignInUp(Context& c, const json& a) {
  const json& in = a["signInUpInput"];
  const std::string email = SignInText(in, "emailAddress");
  json j = SignInTyped("SignInUpData");
  j["accessToken"] = "";
  j["authMethods"] = json::array();
  j["reasons"] = json::array();
  j["type"] = nullptr;  // a refused code gives no sign-in type
  j["userId"] = nullptr;
  // Checked before the account lookup, so no player is created for an address whose code was not
  // proven.
  if (!MailedCodeAccepted(c.state, email, SignInText(in, "verificationCode"), c.nowMs)) {
    j["reasons"].push_back("The verification code is not valid.");
    return j;
  }
  PlayerState* p = nullptr;
  bool signUp = false;
  if (auto it = c.state.byEmail.find(email); it != c.state.byEmail.end()) {
    p = &c.state.players.at(it->second);
  } else {
    p = &NewPlayer(c.state, c.nowMs, email, false);
    signUp = true;
  }
  j["userId"] = std::to_string(p->id);
  // The second factors the account has: a code fixed by the test or the authenticator's
  // time-based code, and its passkeys. Either one given and valid completes the sign-in.
  SocialPlayerState& s = p->social;
  const bool hasOtp = p->otpCode.has_value() || s.otpSecret.has_value();
  const bool hasPasskey = s.webAuthnRegistered;
  if (hasOtp || hasPasskey) {
    const std::string otpToken = SignInText(in, "otpToken");
    const std::string credential = SignInText(in, "webAuthnPublicKeyCredential");
    bool accepted = false;
    // A passkey credential takes precedence: when one is sent, the authenticator code is not
    // looked at, even if the passkey fails.
    if (!credential.empty()) {
      const std::string challenge = s.webAuthnChallenge.value_or("");
      // Copied and cleared before the check, so one challenge serves one attempt, failed or not.
      s.webAuthnChallenge.reset();
      accepted = hasPasskey && !challenge.empty() && CheckPasskeyAssertion(credential, challenge, s.passkeys);
      if (!accepted) j["reasons"].push_back("The passkey is not valid.");
    } else if (!otpToken.empty()) {
      // A fixed code wins over the authenticator secret. Testing `hasOtp` first is what makes
      // dereferencing `otpSecret` valid when there is no fixed code.
      accepted = hasOtp && (p->otpCode ? otpToken == *p->otpCode : OtpCodeAccepted(*s.otpSecret, otpToken, c.nowMs));
      if (!accepted) j["reasons"].push_back("The authenticator code is not valid.");
    }
    // Also reached when no factor was sent; then `reasons` stays empty and `authMethods` tells the
    // client what to ask for. An account with both kinds gets "AUTH_REQUIRED" and both methods.
    if (!accepted) {
      j["type"] = hasPasskey ? "AUTH_REQUIRED" : "OTP_REQUIRED";
      if (hasOtp) j["authMethods"].push_back("OTP");
      if (hasPasskey) j["authMethods"].push_back("WEB_AUTHN");
      return j;
    }
  }
  // The code is used up here, after the last refusal, and cannot sign in twice.
  c.state.mailedCodes.erase(email);
  c.state.mailedCodeExpiresAtMs.erase(email);
  j["accessToken"] = IssueToken(c.state, p->id);
  j["type"] = signUp ? "SIGN_UP" : "SIGN_IN";
  return j;
}

// No code is needed, and each call creates a new player rather than returning to an earlier guest.
json ResolveStartAsGuest(Context& c, const json&) {
  PlayerState& p = NewPlayer(c.state, c.nowMs, "", true);
  json j = SignInTyped("SignInUpData");
  j["accessToken"] = IssueToken(c.state, p.id);
  j["authMethods"] = json::array();
  j["reasons"] = json::array();
  j["type"] = "SIGN_UP";
  j["userId"] = std::to_string(p.id);
  return j;
}

}  // namespace kiv::test::gameserver
