#pragma once
// The local game server's sign-in: mailed codes (random, one at a time per address, valid
// for kMailedCodeLifetimeMs, each written to the mail log when one is set), signInUp with
// the code and the account's second factors (authenticator codes, passkey assertions
// against the challenge prepareSigningInUsingWebAuthn issued), and the guest start.

#include <cstdint>
#include <string>

#include "tests/peers/gameserver/GameResolvers.h"

namespace kiv::test::gameserver {

/// How long a mailed sign-in code is accepted after it was sent.
inline constexpr std::int64_t kMailedCodeLifetimeMs = 10 * 60 * 1000;

[[nodiscard]] json ResolveRequestSignInUpEmail(Context& c, const json& args);
[[nodiscard]] json ResolveSignInUp(Context& c, const json& args);
[[nodiscard]] json ResolveStartAsGuest(Context& c, const json& args);

/// Whether `code` is the unexpired code last mailed to `email`.
[[nodiscard]] bool MailedCodeAccepted(const ModelState& state, const std::string& email, const std::string& code,
                                      std::int64_t nowMs);

}  // namespace kiv::test::gameserver
