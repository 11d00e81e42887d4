#pragma once
// The local game server's second factors: RFC 6238 authenticator codes (HMAC-SHA1, 30 s
// steps, six digits) with their key URI and its QR picture, and the WebAuthn checks of
// passkey registrations and assertions (client data, RP id hash, flags, the COSE P-256 key,
// the ES256 signature and the sign count).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/peers/gameserver/SocialModel.h"

namespace kiv::test::gameserver {

/// The relying party the server's passkeys belong to; the origin is "https://" + it.
inline constexpr const char* kWebAuthnRpId = "nerolu.invalid";
inline constexpr const char* kOtpIssuer = "Nerolu";

/// A fresh random 160-bit secret as Base32 text without padding.
[[nodiscard]] std::string NewOtpSecret();
/// The six-digit code of `secretBase32` for the 30-second step `stepOffset` steps from the
/// one holding `nowMs`.
[[nodiscard]] std::string OtpCodeFor(const std::string& secretBase32, std::int64_t nowMs, int stepOffset = 0);
/// Whether `code` is the code of the current step or of one step either side.
[[nodiscard]] bool OtpCodeAccepted(const std::string& secretBase32, const std::string& code, std::int64_t nowMs);
/// The key URI an authenticator app reads: otpauth://totp/Issuer:account?secret=...&issuer=...
[[nodiscard]] std::string OtpKeyUri(const std::string& account, const std::string& secretBase32);
/// A PNG picture of the QR code of `text`, as Base64.
[[nodiscard]] std::string QrPngBase64(const std::string& text);

/// A random 32-byte challenge as base64url text.
[[nodiscard]] std::string NewWebAuthnChallenge();
[[nodiscard]] std::string Base64UrlEncode(const std::vector<std::uint8_t>& bytes);

/// Checks a registration credential JSON against the challenge issued; the new passkey or
/// nothing.
[[nodiscard]] std::optional<PasskeyRecord> CheckPasskeyRegistration(const std::string& credentialJson,
                                                                    const std::string& challenge);
/// Checks an assertion JSON against the challenge and the player's passkeys; on success the
/// passkey's sign count moves to the asserted one.
[[nodiscard]] bool CheckPasskeyAssertion(const std::string& credentialJson, const std::string& challenge,
                                         std::vector<PasskeyRecord>& passkeys);

}  // namespace kiv::test::gameserver
