#pragma once
// PasskeyTestAuthenticator: a passkey authenticator behind the passkey plug-in stand-in,
// for tests. Installed as the plug-in class's bridge handler, it answers each ceremony
// the way the test scripts it: with a real credential (a P-256 key per credential made
// with OpenSSL, a "none" attestation in CBOR with the RP id hash, the flags and the COSE
// key; assertions signed over the authenticator data and the client data hash, with a
// sign count that rises by one per assertion), or by cancelling, failing, reporting a
// JSON error, answering with a credential kind the client does not take, sending JSON
// that does not parse, or not answering at all. Answers arrive `delayFrames` later.

#include <openssl/evp.h>
#include <openssl/core_names.h>
#include <openssl/bn.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Digest.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/PasskeyPlugin.h"

namespace kiv::test {

inline std::string ToBase64Url(const std::vector<std::uint8_t>& bytes) {
  std::string text = plat::Base64Encode(bytes);
  while (!text.empty() && text.back() == '=') text.pop_back();
  for (char& c : text) {
    if (c == '+') c = '-';
    if (c == '/') c = '_';
  }
  return text;
}

inline std::vector<std::uint8_t> FromBase64Url(std::string text) {
  for (char& c : text) {
    if (c == '-') c = '+';
    if (c == '_') c = '/';
  }
  while (text.size() % 4 != 0) text.push_back('=');
  return plat::Base64Decode(text);
}

inline std::vector<std::uint8_t> TextBytes(const std::string& text) { return {text.begin(), text.end()}; }

class PasskeyTestAuthenticator {
 public:
  enum class Mode { Succeed, Cancel, Fail, JsonError, Unconnected, BadJson, Silent };

  struct Credential {
    std::vector<std::uint8_t> id;
    std::string rpId;
    std::string userId;
    std::shared_ptr<EVP_PKEY> key;
    std::uint32_t signCount = 0;
  };

  /// The next answers: how, after how many frames, and (for Unconnected) by which method.
  Mode mode = Mode::Succeed;
  int delayFrames = 1;
  std::string unconnectedMethod = "OnSignInPasswordCredential";
  /// What the authenticator reports as its attachment (the client always writes "platform").
  std::string reportedAttachment = "cross-platform";

  void Install() {
    plat::native::NativeBridge::SetHandler(std::string(plat::native::PasskeyPlugin::PluginClass),
                                           [this](const plat::native::NativeCall& call) -> plat::native::NativeValue {
                                             if (call.method == "SavePassKey") Register(call);
                                             if (call.method == "SignInPassKey") Assert(call);
                                             return std::nullopt;
                                           });
  }

  /// A new credential for `rpId` answering `challenge`: the registration JSON as the plug-in
  /// sends it (the client keeps its fields), without the bridge.
  std::string MakeRegistration(const std::string& challenge, const std::string& rpId, const std::string& userId) {
    Credential credential;
    credential.rpId = rpId;
    credential.userId = userId;
    credential.key.reset(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), &EVP_PKEY_free);
    credential.id = plat::ComputeHash(plat::HashAlgorithm::Sha256,
                                      TextBytes("credential " + std::to_string(credentials_.size()) + credential.userId));
    credential.id.resize(20);

    std::vector<std::uint8_t> authData = Sha256(credential.rpId);
    authData.push_back(0x45);  // user present, user verified, attested credential data
    AppendCount(authData, credential.signCount);
    authData.insert(authData.end(), 16, 0x00);  // AAGUID
    authData.push_back(static_cast<std::uint8_t>(credential.id.size() >> 8));
    authData.push_back(static_cast<std::uint8_t>(credential.id.size() & 0xFF));
    authData.insert(authData.end(), credential.id.begin(), credential.id.end());
    const std::vector<std::uint8_t> cose = CoseKey(credential.key.get());
    authData.insert(authData.end(), cose.begin(), cose.end());

    std::vector<std::uint8_t> attestation = {0xA3};
    CborText(attestation, "fmt");
    CborText(attestation, "none");
    CborText(attestation, "attStmt");
    attestation.push_back(0xA0);
    CborText(attestation, "authData");
    CborBytes(attestation, authData);

    const std::string clientData = ClientData("webauthn.create", challenge, credential.rpId);
    nlohmann::ordered_json answer;
    answer["rawId"] = ToBase64Url(credential.id);
    answer["id"] = ToBase64Url(credential.id);
    answer["type"] = "public-key";
    answer["authenticatorAttachment"] = reportedAttachment;
    answer["response"] = {{"clientDataJSON", ToBase64Url(TextBytes(clientData))},
                          {"attestationObject", ToBase64Url(attestation)},
                          {"transports", {"internal"}}};
    credentials_.push_back(std::move(credential));
    return answer.dump();
  }

  /// An assertion of the request (its `challenge` and `allowCredentials`) by a credential of
  /// `rpId`, as the plug-in sends it; nothing when no credential may answer.
  std::optional<std::string> MakeAssertion(const nlohmann::json& request, const std::string& rpId) {
    Credential* chosen = nullptr;
    for (auto& credential : credentials_) {
      if (credential.rpId != rpId) continue;
      bool allowed = request.at("allowCredentials").empty();
      for (const auto& entry : request.at("allowCredentials")) {
        if (entry.at("id").get<std::string>() == ToBase64Url(credential.id)) allowed = true;
      }
      if (allowed) chosen = &credential;
    }
    if (chosen == nullptr) return std::nullopt;
    ++chosen->signCount;
    std::vector<std::uint8_t> authData = Sha256(rpId);
    authData.push_back(0x05);  // user present, user verified
    AppendCount(authData, chosen->signCount);
    const std::string clientData = ClientData("webauthn.get", request.at("challenge").get<std::string>(), rpId);
    std::vector<std::uint8_t> signed_ = authData;
    const std::vector<std::uint8_t> clientHash = Sha256(clientData);
    signed_.insert(signed_.end(), clientHash.begin(), clientHash.end());
    nlohmann::ordered_json answer;
    answer["id"] = ToBase64Url(chosen->id);
    answer["rawId"] = ToBase64Url(chosen->id);
    answer["type"] = "public-key";
    answer["authenticatorAttachment"] = reportedAttachment;
    answer["response"] = {{"userHandle", ToBase64Url(TextBytes(chosen->userId))},
                          {"signature", ToBase64Url(Sign(chosen->key.get(), signed_))},
                          {"authenticatorData", ToBase64Url(authData)},
                          {"clientDataJSON", ToBase64Url(TextBytes(clientData))}};
    return answer.dump();
  }

  [[nodiscard]] const std::vector<Credential>& credentials() const noexcept { return credentials_; }
  /// The credentials, for a test that winds a sign count back (a cloned authenticator).
  [[nodiscard]] std::vector<Credential>& credentials() noexcept { return credentials_; }
  /// The options JSON of the latest sign-in, as the plug-in received it.
  [[nodiscard]] const std::string& lastSignInOptions() const noexcept { return lastSignInOptions_; }
  /// The answer text sent last (the plug-in's own JSON, before the client rewrites it).
  [[nodiscard]] const std::string& lastAnswer() const noexcept { return lastAnswer_; }

 private:
  static std::vector<std::uint8_t> Sha256(const std::string& text) {
    return plat::ComputeHash(plat::HashAlgorithm::Sha256, TextBytes(text));
  }

  static std::vector<std::uint8_t> Coordinate(EVP_PKEY* key, const char* name) {
    BIGNUM* bn = nullptr;
    if (EVP_PKEY_get_bn_param(key, name, &bn) != 1) throw std::runtime_error("no EC coordinate");
    std::vector<std::uint8_t> out(32);
    BN_bn2binpad(bn, out.data(), 32);
    BN_free(bn);
    return out;
  }

  static void CborHead(std::vector<std::uint8_t>& out, std::uint8_t major, std::size_t value) {
    if (value < 24) {
      out.push_back(static_cast<std::uint8_t>(major << 5 | value));
    } else if (value < 256) {
      out.push_back(static_cast<std::uint8_t>(major << 5 | 24));
      out.push_back(static_cast<std::uint8_t>(value));
    } else {
      out.push_back(static_cast<std::uint8_t>(major << 5 | 25));
      out.push_back(static_cast<std::uint8_t>(value >> 8));
      out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    }
  }
  static void CborText(std::vector<std::uint8_t>& out, const std::string& text) {
    CborHead(out, 3, text.size());
    out.insert(out.end(), text.begin(), text.end());
  }
  static void CborBytes(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& bytes) {
    CborHead(out, 2, bytes.size());
    out.insert(out.end(), bytes.begin(), bytes.end());
  }

  // COSE_Key of an ES256 P-256 public key: {1: 2, 3: -7, -1: 1, -2: x, -3: y}.
  static std::vector<std::uint8_t> CoseKey(EVP_PKEY* key) {
    std::vector<std::uint8_t> out = {0xA5, 0x01, 0x02, 0x03, 0x26, 0x20, 0x01};
    out.push_back(0x21);
    CborBytes(out, Coordinate(key, OSSL_PKEY_PARAM_EC_PUB_X));
    out.push_back(0x22);
    CborBytes(out, Coordinate(key, OSSL_PKEY_PARAM_EC_PUB_Y));
    return out;
  }

  static void AppendCount(std::vector<std::uint8_t>& out, std::uint32_t count) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(count >> shift));
  }

  static std::string ClientData(const char* type, const std::string& challenge, const std::string& rpId) {
    nlohmann::ordered_json data;
    data["type"] = type;
    data["challenge"] = challenge;
    data["origin"] = "https://" + rpId;
    data["crossOrigin"] = false;
    return data.dump();
  }

  static std::vector<std::uint8_t> Sign(EVP_PKEY* key, const std::vector<std::uint8_t>& message) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    std::size_t length = 0;
    if (EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key) != 1 ||
        EVP_DigestSign(ctx.get(), nullptr, &length, message.data(), message.size()) != 1) {
      throw std::runtime_error("cannot sign");
    }
    std::vector<std::uint8_t> signature(length);
    if (EVP_DigestSign(ctx.get(), signature.data(), &length, message.data(), message.size()) != 1) {
      throw std::runtime_error("cannot sign");
    }
    signature.resize(length);
    return signature;
  }

  // Sends the scripted answer; true when the script asks for a real credential.
  bool Scripted(const std::string& object, bool registration) {
    switch (mode) {
      case Mode::Succeed:
        return true;
      case Mode::Cancel:
        Send(object, registration ? "OnErrorCreateCredentialException" : "OnErrorSignInPassKeyCredentialException",
             "androidx.credentials.exceptions.CreateCredentialCancellationException: the user cancelled");
        return false;
      case Mode::Fail:
        Send(object, registration ? "OnErrorCreateCredentialException" : "OnErrorSignInPassKeyCredentialException",
             "androidx.credentials.exceptions.NoCredentialException");
        return false;
      case Mode::JsonError:
        Send(object, registration ? "OnErrorJsonException" : "OnErrorSignInJsonException", "org.json.JSONException");
        return false;
      case Mode::Unconnected:
        Send(object, unconnectedMethod, R"({"type":"password","id":"player","password":"hunter2"})");
        return false;
      case Mode::BadJson:
        Send(object, registration ? "OnPasskeyRegistered" : "OnSignInPublicKeyCredential", "{\"id\": \"abc\", ");
        return false;
      case Mode::Silent:
        return false;
    }
    return false;
  }

  void Send(const std::string& object, const std::string& method, const std::string& text) {
    lastAnswer_ = text;
    plat::native::NativeBridge::SendMessage(object, method, text, delayFrames);
  }

  void Register(const plat::native::NativeCall& call) {
    const std::string& object = call.arguments.at(2);
    if (!Scripted(object, true)) return;
    const std::map<std::string, std::string> fields = plat::native::PasskeyPlugin::RegistrationFields(call.arguments.at(1));
    Send(object, "OnPasskeyRegistered", MakeRegistration(fields.at("challenge"), fields.at("domain"), fields.at("userId")));
  }

  void Assert(const plat::native::NativeCall& call) {
    lastSignInOptions_ = call.arguments.at(1);
    const std::string& object = call.arguments.at(2);
    if (!Scripted(object, false)) return;
    const nlohmann::json options = nlohmann::json::parse(lastSignInOptions_);
    const auto answer = MakeAssertion(options.at("prepareVerifyingResponse"), options.at("domain").get<std::string>());
    if (!answer) {
      Send(object, "OnErrorSignInPassKeyCredentialException", "androidx.credentials.exceptions.NoCredentialException");
      return;
    }
    Send(object, "OnSignInPublicKeyCredential", *answer);
  }

  std::vector<Credential> credentials_;
  std::string lastSignInOptions_;
  std::string lastAnswer_;
};

}  // namespace kiv::test
