// The account root fields: the profile, the e-mail change, the account deletion, the
// authenticator codes and the passkeys.

#include <cctype>
#include <cstdio>
#include <random>

#include "tests/peers/gameserver/AccountProofs.h"
#include "tests/peers/gameserver/NameRule.h"
#include "tests/peers/gameserver/SecondFactors.h"
#include "tests/peers/gameserver/SignInResolvers.h"
#include "tests/peers/gameserver/SocialResolvers.h"

namespace kiv::test::gameserver {

namespace {

// Avatar ids run from 1 to this number, both in the list sent out and in the check of a chosen
// one.
constexpr int kAvatarCount = 8;

json Typed(const char* typeName) {
  json j = json::object();
  j["__typename"] = typeName;
  return j;
}

// Kept as text because a code may begin with zeros: "004217" must not shrink to 4217.
std::string RandomDigits(int count) {
  std::random_device rd;
  std::string out;
  for (int i = 0; i < count; ++i) out.push_back(static_cast<char>('0' + rd() % 10));
  return out;
}

// A loose test: exactly one @ with something on either side. "a@b" passes, while "@b", "a@" and
// "a@b@c" are refused.
bool IsEmail(const std::string& email) {
  const auto at = email.find('@');
  return at != std::string::npos && at > 0 && at + 1 < email.size() && email.find('@', at + 1) == std::string::npos;
}

// A missing key, a value that is not a string and an input that is not an object all give an empty
// string, so callers handle them like a blank field. The contains test has to come first, because
// reading a missing key from a const object is not allowed.
std::string TextOf(const json& in, const char* key) {
  return in.is_object() && in.contains(key) && in[key].is_string() ? in[key].get<std::string>() : std::string();
}

json AvatarJson(int id) {
  json j = Typed("Avatar");
  j["id"] = id;
  j["imageUrl"] = "https://assets.nerolu.invalid/avatars/" + std::to_string(id) + ".png";
  j["imageUrl256"] = "https://assets.nerolu.invalid/avatars/" + std::to_string(id) + "-256.png";
  return j;
}

// The player is written out as it stands now, so callers make their change before calling. An
// empty list of reasons is what marks the update as done.
json UpdateResult(const PlayerState& p, const std::vector<std::string>& reasons) {
  json j = Typed("UpdateMyResult");
  j["me"] = PlayerMyselfJson(p);
  j["reasons"] = reasons;
  j["updated"] = reasons.empty();
  return j;
}

json EmailSent(const char* type, bool sent, std::vector<std::string> messages, bool requiresOtp, std::int64_t resendableAtMs) {
  json j = Typed(type);
  j["messages"] = std::move(messages);
  j["requiresOtp"] = requiresOtp;
  j["resendableAt"] = FormatIsoMs(resendableAtMs);
  j["sent"] = sent;
  return j;
}

// The second factor an input proves: the authenticator code when codes are on, else nothing
// is asked. Gives the refusals.
std::vector<std::string> OtpRefusals(const PlayerState& p, const std::string& otpToken, std::int64_t nowMs) {
  if (!p.social.otpSecret) return {};
  if (otpToken.empty()) return {"The authenticator code is required."};
  if (!OtpCodeAccepted(*p.social.otpSecret, otpToken, nowMs)) return {"The authenticator code is not valid."};
  return {};
}

// Credential ids are raw bytes, which JSON text cannot carry, hence the base64url form. The same
// list serves to exclude passkeys at registration and to allow them at an assertion.
json CredentialDescriptors(const SocialPlayerState& s) {
  json list = json::array();
  for (const auto& passkey : s.passkeys) list.push_back({{"type", "public-key"}, {"id", Base64UrlEncode(passkey.credentialId)}});
  return list;
}

// Creation options: a fresh single-use challenge, the relying party, the player, ES256 and
// the passkeys already held.
std::string RegistrationOptions(PlayerState& p) {
  // A player has one challenge slot, shared by registration and assertion. Issuing new options of
  // either sort replaces the challenge before it, so just the latest options can be answered.
  p.social.webAuthnChallenge = NewWebAuthnChallenge();
  json options = json::object();
  options["challenge"] = *p.social.webAuthnChallenge;
  // WebAuthn counts this in milliseconds, so the client is given five minutes.
  options["timeout"] = 300000;
  options["rp"] = {{"name", "Nerolu"}, {"id", kWebAuthnRpId}};
  const std::string userId = std::to_string(p.id);
  // The user id goes out as the bytes of its decimal text: player 42 becomes the two characters
  // "42", then base64url. An account without an address or a name shows the id in its place, so
  // neither field is blank.
  options["user"] = {{"id", Base64UrlEncode(std::vector<std::uint8_t>(userId.begin(), userId.end()))},
                     {"name", p.email.empty() ? userId : p.email},
                     {"displayName", p.name.empty() ? userId : p.name}};
  options["pubKeyCredParams"] = json::array({{{"type", "public-key"}, {"alg", -7}}});
  options["authenticatorSelection"] = {{"requireResidentKey", false}, {"userVerification", "preferred"}};
  // Lets an authenticator that already holds one of these decline to make another.
  // registerWebAuthn still checks for duplicates itself.
  options["excludeCredentials"] = CredentialDescriptors(p.social);
  options["attestation"] = "none";
  options["extensions"] = json::object();
  return options.dump();
}

// Request options: a fresh single-use challenge and the passkeys that may answer it.
std::string AssertionOptions(SocialPlayerState& s) {
  s.webAuthnChallenge = NewWebAuthnChallenge();
  json options = json::object();
  options["challenge"] = *s.webAuthnChallenge;
  options["timeout"] = 300000;
  options["rpId"] = kWebAuthnRpId;
  options["allowCredentials"] = CredentialDescriptors(s);
  options["userVerification"] = "preferred";
  options["extensions"] = json::object();
  return options.dump();
}

}  // namespace

// Takes 0x or 0X and 40 hex digits in either case, without testing a checksum. The length is
// tested first, which keeps the reads of the first two characters in range. The cast to unsigned
// char matters because isxdigit is undefined for negative values.
bool IsEthAddress(const std::string& address) {
  if (address.size() != 42 || address[0] != '0' || (address[1] != 'x' && address[1] != 'X')) return false;
  for (std::size_t i = 2; i < address.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(address[i]))) return false;
  return true;
}

// Adds to an object the caller has already begun. A missing wallet is written as an explicit null,
// while the group is added just for a player who has one.
void DecorateMyself(const PlayerState& p, json& me) {
  me["gender"] = p.social.gender;
  me["walletAddress"] = p.social.walletAddress ? json(*p.social.walletAddress) : json(nullptr);
  // Either field turns the flag on; setOtp fills the first.
  me["otpEnabled"] = p.social.otpSecret.has_value() || p.otpCode.has_value();
  me["webAuthnEnabled"] = p.social.webAuthnRegistered;
  // Tells that a key is saved, without sending the key.
  me["encryptionKeySaved"] = p.social.encryptionKey.has_value();
  if (p.social.userGroupId) {
    json group = Typed("UserGroup");
    group["externalUrl"] = "https://nerolu.invalid/groups/" + std::to_string(*p.social.userGroupId);
    group["id"] = std::to_string(*p.social.userGroupId);
    group["joined"] = true;
    group["memberCount"] = 0;
    group["name"] = p.social.userGroupName;
    me["userGroup"] = group;
  }
}

// Appends to the caller's list. The two helpers differ in the second value alone, which marks a
// mutation, and both leave the field closed; the fields that need no signed-in player are opened
// afterwards. The helpers hold a reference to the list and are used within this call, while the
// resolvers capture nothing and can outlive it.
void AddAccountRootFields(std::vector<RootField>& f) {
  auto query = [&](std::string name, std::function<json(Context&, const json&)> fn,
                   std::vector<std::pair<std::string, std::string>> args = {}) {
    f.push_back(RootField{std::move(name), false, false, std::move(args), "", std::move(fn)});
  };
  auto mutation = [&](std::string name, std::function<json(Context&, const json&)> fn,
                      std::vector<std::pair<std::string, std::string>> args = {}) {
    f.push_back(RootField{std::move(name), true, false, std::move(args), "", std::move(fn)});
  };

  // Profile
  query("avatars", [](Context& c, const json&) {
    // The result is dropped, since the list is the same for every player.
    SignedInPlayer(c);
    json out = json::array();
    for (int id = 1; id <= kAvatarCount; ++id) out.push_back(AvatarJson(id));
    return out;
  });
  query("invitationBonusInfo", [](Context& c, const json&) {
    SignedInPlayer(c);
    json j = Typed("InvitationBonusInfo");
    j["nextInviterBonuses"] = json::array();
    j["referralShopItems"] = json::array();
    return j;
  });
  mutation(
      "updateMyAvatar",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        const auto id = a["avatarId"].get<std::int64_t>();
        // The range is tested on the signed number, before the cast: -1 would otherwise turn into
        // a huge unsigned id. 0 and 9 are refused, 1 to 8 are stored.
        if (id < 1 || id > kAvatarCount) return UpdateResult(p, {"There is no avatar " + std::to_string(id) + "."});
        p.avatarId = static_cast<std::uint64_t>(id);
        return UpdateResult(p, {});
      },
      {{"avatarId", "Int!"}});
  mutation(
      "updateMyGender",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        // A null or absent gender leaves the stored one as it is, and the reply still counts as
        // updated.
        if (a.contains("gender") && a["gender"].is_string()) p.social.gender = a["gender"].get<std::string>();
        return UpdateResult(p, {});
      },
      {{"gender", "Gender"}});
  mutation(
      "updateMyName",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        const std::string name = a["name"].get<std::string>();
        const std::vector<std::string> reasons = NameRefusals(c.state, name);
        // Stored before the reply is built, so the reply shows the new name, or the old one next
        // to the reasons.
        if (reasons.empty()) p.name = name;
        return UpdateResult(p, reasons);
      },
      {{"name", "String!"}});

  // E-mail change
  mutation(
      "requestChangeEmailAddressEmail",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        const std::string email = a["emailAddress"].get<std::string>();
        std::vector<std::string> messages;
        // The form is tested first, so a malformed address is not looked up and at most one
        // message is given.
        if (!IsEmail(email)) messages.emplace_back("The e-mail address is not valid.");
        else if (c.state.byEmail.count(email)) messages.emplace_back("The e-mail address is already in use.");
        const bool sent = messages.empty();
        if (sent) {
          // The assignments run from right to left: the new code is stored with the player under
          // this address, then copied to the shared map under a prefixed key. Asking again for the
          // same address replaces its code, while a code for another address stays open until a
          // change succeeds.
          c.state.mailedCodes[kEmailChangeMail + email] = p.social.emailChangeCodes[email] = RandomDigits(6);
          LogMailedAccountCode(c.state, email, p.social.emailChangeCodes[email]);
        }
        // Another mail is announced as possible one minute from now, whether or not this one was
        // sent.
        return EmailSent("RequestEmailResult", sent, messages, p.social.otpSecret.has_value(), c.nowMs + 60000);
      },
      {{"emailAddress", "String!"}});
  mutation(
      "changeEmailAddress",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        const json& in = a["changeEmailAddressInput"];
        const std::string email = TextOf(in, "emailAddress");
        json j = Typed("ChangeEmailAddressResult");
        j["authMethods"] = p.social.otpSecret ? json::array({"OTP"}) : json::array();
        // A passkey proves the account in place of the authenticator code.
        j["otpTokenReasons"] = p.social.webAuthnRegistered ? json::array() : json(OtpRefusals(p, TextOf(in, "otpToken"), c.nowMs));
        j["reasons"] = json::array();
        j["verificationCodeReasons"] = json::array();
        // Runs whatever the other checks say, so an attempt with a wrong verification code spends
        // the challenge too, and the next attempt needs new assertion options.
        j["webAuthnReasons"] = PasskeyProofRefusals(p, TextOf(in, "webAuthnPublicKeyCredential"));
        // The client reads no passkey reasons of its own: they stand among the others too.
        for (const auto& reason : j["webAuthnReasons"]) j["reasons"].push_back(reason);
        // Looked up by the address given now, so a code mailed to one address does not confirm
        // another.
        const auto code = p.social.emailChangeCodes.find(email);
        if (code == p.social.emailChangeCodes.end() || code->second != TextOf(in, "verificationCode"))
          j["verificationCodeReasons"].push_back("The verification code is not valid.");
        // The passkey reasons need no test of their own here, because they were copied into the
        // general ones above.
        const bool ok = j["otpTokenReasons"].empty() && j["verificationCodeReasons"].empty() && j["reasons"].empty();
        if (ok) {
          // Must come before the address is overwritten, or the old one would stay listed as
          // taken. For a player without an address there is normally nothing to erase.
          c.state.byEmail.erase(p.email);
          p.email = email;
          // A guest's first address makes the account a registered one.
          p.guest = false;
          c.state.byEmail[email] = p.id;
          // Drops the codes for other addresses as well, so one mailed earlier cannot move the
          // account a second time.
          p.social.emailChangeCodes.clear();
          c.state.mailedCodes.erase(kEmailChangeMail + email);
        }
        j["changed"] = ok;
        return j;
      },
      {{"changeEmailAddressInput", "ChangeEmailAddressInput!"}});

  // Account deletion
  mutation("requestServiceUnregistrationEmail", [](Context& c, const json&) {
    PlayerState& p = SignedInPlayer(c);
    const bool sent = !p.guest && !p.email.empty();
    if (sent) {
      // A new request replaces the previous code. It is stored with the player first, and the
      // stored text is then copied to the shared map.
      c.state.mailedCodes[kUnregistrationMail + p.email] = *(p.social.unregistrationCode = RandomDigits(6));
      LogMailedAccountCode(c.state, p.email, *p.social.unregistrationCode);
    }
    return EmailSent("RequestServiceUnregistrationEmailResult", sent,
                     sent ? std::vector<std::string>{} : std::vector<std::string>{"The account has no e-mail address."},
                     p.social.otpSecret.has_value(), c.nowMs + 60000);
  });
  // This reports and changes nothing. unregisterService tests for a game again, since one may have
  // started in between.
  mutation("prepareUnregisteringService", [](Context& c, const json&) {
    PlayerState& p = SignedInPlayer(c);
    json j = Typed("PrepareUnregisteringServiceResult");
    j["reasons"] = p.game ? json::array({"A fishing game is in progress."}) : json::array();
    j["requiresOtp"] = p.social.otpSecret.has_value();
    j["unregisterable"] = !p.game.has_value();
    return j;
  });
  mutation(
      "unregisterService",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        const json& in = a["unregisterServiceInput"];
        json j = Typed("UnregisterServiceResult");
        j["otpTokenReasons"] = p.social.webAuthnRegistered ? json::array() : json(OtpRefusals(p, TextOf(in, "otpToken"), c.nowMs));
        j["reasons"] = p.game ? json::array({"A fishing game is in progress."}) : json::array();
        // Passkey refusals go straight into the general reasons here. As with the e-mail change,
        // the challenge is spent even when another check fails.
        for (const auto& reason : PasskeyProofRefusals(p, TextOf(in, "webAuthnPublicKeyCredential"))) j["reasons"].push_back(reason);
        j["verificationCodeReasons"] = json::array();
        // A guest has no address to mail a code to: it deletes without one.
        if (!p.guest && (!p.social.unregistrationCode || *p.social.unregistrationCode != TextOf(in, "verificationCode")))
          j["verificationCodeReasons"].push_back("The verification code is not valid.");
        const bool ok = j["otpTokenReasons"].empty() && j["reasons"].empty() && j["verificationCodeReasons"].empty();
        j["unregistered"] = ok;
        if (ok) {
          // The player is a reference into the map erased from at the end, so the id is copied and
          // everything that reads the player happens before that. The order is: record, mailed
          // code, address, tokens, context, player.
          const std::uint64_t id = p.id;
          RecordDeletedPlayer(c.state, p, c.nowMs);
          c.state.mailedCodes.erase(kUnregistrationMail + p.email);
          c.state.byEmail.erase(p.email);
          // A player may hold several tokens, so the whole map is walked. Erasing invalidates the
          // iterator, so the loop goes on from the one that erase returns.
          for (auto it = c.state.tokens.begin(); it != c.state.tokens.end();)
            it = it->second == id ? c.state.tokens.erase(it) : std::next(it);
          // Cleared before the record goes, so that the context is not left pointing at an erased
          // player.
          c.player = nullptr;
          c.state.players.erase(id);
        }
        return j;
      },
      {{"unregisterServiceInput", "UnregisterServiceInput!"}});

  // Authenticator codes: RFC 6238 on the server's clock, one step either side.
  mutation("prepareSettingOtp", [](Context& c, const json&) {
    PlayerState& p = SignedInPlayer(c);
    // A secret in use is not replaced; unsetOtp has to remove it first.
    if (p.social.otpSecret) throw AppError("APP_OTP_ALREADY_SET", "Authenticator codes are already set up.");
    // Kept apart from the active secret until setOtp has seen a working code, so an abandoned
    // set-up does not start asking the player for codes. Preparing again replaces the pending
    // secret.
    p.social.pendingOtpSecret = NewOtpSecret();
    const std::string uri = OtpKeyUri(p.email.empty() ? std::to_string(p.id) : p.email, *p.social.pendingOtpSecret);
    json j = Typed("PrepareSettingOtpResult");
    j["otpUri"] = uri;
    j["qrcode"] = QrPngBase64(uri);
    // The bytes of the secret text; the reply writer sends them as binary.
    j["secretKey"] = json::binary(std::vector<std::uint8_t>(p.social.pendingOtpSecret->begin(), p.social.pendingOtpSecret->end()));
    return j;
  });
  mutation(
      "setOtp",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        const std::string secret = a["secretKey"].get<std::string>();
        // The secret sent back must be the one prepared last, so a client cannot bring its own,
        // and an older QR code stops working once a new one is made.
        if (!p.social.pendingOtpSecret || *p.social.pendingOtpSecret != secret)
          throw AppError("APP_OTP_NOT_PREPARED", "Prepare the authenticator set-up first.");
        // A wrong code keeps the pending secret, so the player can try again without scanning
        // anew.
        if (!OtpCodeAccepted(secret, a["otpToken"].get<std::string>(), c.nowMs)) return json(false);
        p.social.otpSecret = secret;
        p.social.pendingOtpSecret.reset();
        return json(true);
      },
      {{"otpToken", "String!"}, {"secretKey", "String!"}});
  mutation(
      "unsetOtp",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        // Removal takes both the secret and a current code. The tests run in this order so that
        // the secret is read just when there is one, and each failure gives the same false.
        if (!p.social.otpSecret || *p.social.otpSecret != a["secretKey"].get<std::string>() ||
            !OtpCodeAccepted(*p.social.otpSecret, a["otpToken"].get<std::string>(), c.nowMs))
          return json(false);
        p.social.otpSecret.reset();
        return json(true);
      },
      {{"otpToken", "String!"}, {"secretKey", "String!"}});
  mutation(
      "verifyOtp",
      [](Context& c, const json& a) {
        const PlayerState& p = SignedInPlayer(c);
        // With codes switched off the answer is false, not an error. Nothing is stored, so a good
        // code here does not count for a later change.
        return json(p.social.otpSecret.has_value() &&
                    OtpCodeAccepted(*p.social.otpSecret, a["otpToken"].get<std::string>(), c.nowMs));
      },
      {{"otpToken", "String!"}});

  // Passkeys: WebAuthn ceremonies with single-use challenges; every answer spends the
  // challenge, right or wrong.
  mutation("prepareRegisteringWebAuthn", [](Context& c, const json&) { return json(RegistrationOptions(SignedInPlayer(c))); });
  mutation(
      "registerWebAuthn",
      [](Context& c, const json& a) {
        SocialPlayerState& s = SignedInPlayer(c).social;
        // Copied out before the reset because the check below still needs it.
        const std::string challenge = s.webAuthnChallenge.value_or("");
        s.webAuthnChallenge.reset();
        auto passkey = CheckPasskeyRegistration(a["publicKeyCredential"].get<std::string>(), challenge);
        if (!passkey) return json(false);
        // Keeps each credential id in the list once. The challenge is already spent here, so a
        // refused duplicate needs new options before another try.
        for (const auto& held : s.passkeys)
          if (held.credentialId == passkey->credentialId) return json(false);
        s.passkeys.push_back(std::move(*passkey));
        // From now on the e-mail change and the deletion ask for a passkey assertion and no longer
        // for the authenticator code.
        s.webAuthnRegistered = true;
        return json(true);
      },
      {{"publicKeyCredential", "JsonString!"}});
  mutation("prepareVerifyingWebAuthn", [](Context& c, const json&) {
    PlayerState& p = SignedInPlayer(c);
    // Tested before new options are made, so the refusal leaves a registration challenge that is
    // still open untouched.
    if (!p.social.webAuthnRegistered) throw AppError("APP_NO_PASSKEY", "No passkey is registered.");
    return json(AssertionOptions(p.social));
  });
  mutation(
      "verifyWebAuthn",
      [](Context& c, const json& a) {
        SocialPlayerState& s = SignedInPlayer(c).social;
        const std::string challenge = s.webAuthnChallenge.value_or("");
        s.webAuthnChallenge.reset();
        return json(s.webAuthnRegistered && CheckPasskeyAssertion(a["publicKeyCredential"].get<std::string>(), challenge, s.passkeys));
      },
      {{"publicKeyCredential", "JsonString!"}});
  mutation(
      "prepareSigningInUsingWebAuthn",
      [](Context& c, const json& a) {
        const json& in = a["prepareSigningInUsingWebAuthnInput"];
        const std::string email = TextOf(in, "emailAddress");
        json j = Typed("PrepareSigningInUsingWebAuthnResult");
        j["reasons"] = json::array();
        // Stays null unless both tests below pass, so a reply holds either options or a reason.
        j["webAuthnRequestOptions"] = nullptr;
        const auto player = c.state.byEmail.find(email);
        // The mailed code is tested first, so the reply speaks of passkeys just to a caller who
        // has read the account's mail. The lookup above is not followed until its result has been
        // compared with the end.
        if (!MailedCodeAccepted(c.state, email, TextOf(in, "verificationCode"), c.nowMs)) {
          j["reasons"].push_back("The verification code is not valid.");
        } else if (player == c.state.byEmail.end() || !c.state.players.at(player->second).social.webAuthnRegistered) {
          j["reasons"].push_back("No passkey is registered for the account.");
        } else {
          // Nobody is signed in yet, so the challenge is stored with the player the address
          // belongs to and not with the caller's context.
          j["webAuthnRequestOptions"] = AssertionOptions(c.state.players.at(player->second).social);
        }
        return j;
      },
      {{"prepareSigningInUsingWebAuthnInput", "PrepareSigningInUsingWebAuthnInput!"}});
  // Acts on the field added last, so it must directly follow that field's mutation call.
  f.back().open = true;
  mutation("ping", [](Context&, const json&) { return json("pong"); });
  f.back().open = true;
}

}  // namespace kiv::test::gameserver
