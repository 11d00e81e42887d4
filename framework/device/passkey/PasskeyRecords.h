#pragma once
// The records of a passkey ceremony: the server's options, the controller's inputs, the
// plug-in's answers and the credential JSON kept for the server. JSON keys equal the
// field names. Records read from JSON are read by key: a missing key (or a JSON null)
// leaves the field empty (no text, 0, false, an empty list, a nested record with empty
// fields) and unknown keys are ignored; a text that is not a JSON object, or a field of
// the wrong type, throws PasskeyJsonException. Records written to JSON are written
// compact with every field in declaration order, empty texts as JSON null.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kiv {

/// A text field that may be null.
using PasskeyText = std::optional<std::string>;

/// A passkey JSON text that cannot be read as its record.
class PasskeyJsonException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// --- the server's options -------------------------------------------------------------------------

struct RelyingParty {
  PasskeyText name;
};

struct UserInfo {
  PasskeyText name;
  PasskeyText id;
  PasskeyText displayName;
};

struct PubKeyCredParam {
  PasskeyText type;
  std::int32_t alg = 0;
};

struct AuthenticatorSelection {
  bool requireResidentKey = false;
  PasskeyText userVerification;
};

struct ExcludeCredential {
  PasskeyText type;
  PasskeyText id;
};

/// The options of a registration (the JSON of `prepareRegisteringWebAuthn`). The
/// extensions are not read.
struct PrepareRegistrationResponse {
  PasskeyText challenge;
  /// Milliseconds the ceremony may take; 0 when the server named none.
  std::int32_t timeout = 0;
  RelyingParty rp;
  UserInfo user;
  std::vector<PubKeyCredParam> pubKeyCredParams;
  AuthenticatorSelection authenticatorSelection;
  std::vector<ExcludeCredential> excludeCredentials;

  [[nodiscard]] static PrepareRegistrationResponse FromJson(std::string_view json);
};

/// No fields: whatever the server sent, the plug-in gets an empty object.
struct Extensions {};

struct CredentialDescriptor {
  PasskeyText type;
  PasskeyText id;
};

/// The options of an assertion (the JSON of `prepareVerifyingWebAuthn`, or the field
/// `webAuthnRequestOptions` of `prepareSigningInUsingWebAuthn`).
struct PrepareVerifyingResponse {
  PasskeyText challenge;
  std::int32_t timeout = 0;
  Extensions extensions;
  std::vector<CredentialDescriptor> allowCredentials;
  PasskeyText userVerification;

  [[nodiscard]] static PrepareVerifyingResponse FromJson(std::string_view json);
};

// --- the controller's inputs ----------------------------------------------------------------------

struct PasskeyRegistrationOptions {
  PrepareRegistrationResponse prepareRegistrationResponse;
  PasskeyText serviceName;
  PasskeyText domain;
  /// Overwritten by the controller with the name of its scene object.
  PasskeyText objectName;
};

struct PasskeySignInOptions {
  PrepareVerifyingResponse prepareVerifyingResponse;
  PasskeyText domain;
  /// Overwritten by the controller with the name of its scene object.
  PasskeyText objectName;

  /// The whole record as the plug-in reads it.
  [[nodiscard]] std::string ToJson() const;
};

// --- the plug-in's answers ------------------------------------------------------------------------

struct RegistrationResponseDetail {
  PasskeyText attestationObject;
  PasskeyText clientDataJSON;
};

struct RegistrationResponse {
  PasskeyText id;
  PasskeyText rawId;
  PasskeyText type;
  RegistrationResponseDetail response;

  [[nodiscard]] static RegistrationResponse FromJson(std::string_view json);
};

struct Response {
  PasskeyText clientDataJSON;
  PasskeyText authenticatorData;
  PasskeyText signature;
  PasskeyText userHandle;
};

struct SignInResponse {
  PasskeyText id;
  PasskeyText rawId;
  PasskeyText type;
  Response response;

  [[nodiscard]] static SignInResponse FromJson(std::string_view json);
};

// --- the credential JSON kept for the server ------------------------------------------------------

struct PasskeyRegistrationResponse {
  PasskeyText clientDataJSON;
  PasskeyText attestationObject;
};

struct PasskeyRegistrationData {
  static constexpr std::string_view PlatformAttachment = "platform";

  PasskeyText id;
  PasskeyText rawId;
  PasskeyText type;
  std::string authenticatorAttachment{PlatformAttachment};
  PasskeyRegistrationResponse response;

  /// The plug-in's texts copied, the attachment always "platform".
  [[nodiscard]] static PasskeyRegistrationData From(const RegistrationResponse& answer);
  [[nodiscard]] std::string ToJson() const;
};

struct PasskeyAuthenticationResponse {
  PasskeyText clientDataJSON;
  PasskeyText authenticatorData;
  PasskeyText signature;
  PasskeyText userHandle;
};

struct PasskeyAuthenticationData {
  PasskeyText id;
  PasskeyText rawId;
  PasskeyText type;
  std::string authenticatorAttachment{PasskeyRegistrationData::PlatformAttachment};
  PasskeyAuthenticationResponse response;

  [[nodiscard]] static PasskeyAuthenticationData From(const SignInResponse& answer);
  [[nodiscard]] std::string ToJson() const;
};

/// The challenge named in a base64url client data JSON, or none when it cannot be read.
[[nodiscard]] std::optional<std::string> PasskeyClientDataChallenge(const PasskeyText& clientDataJson);
/// Whether two base64url challenges name the same bytes ("=" padding and the standard
/// alphabet's "+" and "/" accepted).
[[nodiscard]] bool PasskeySameChallenge(std::string_view a, std::string_view b);

}  // namespace kiv
