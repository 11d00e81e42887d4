#pragma once
// The player's web pages that `me` names (the web profile and the invitation dashboard):
// by default on a host that nothing serves; while a base is set (ModelState::webPageBaseUrl,
// say a loopback TLS server's "https://127.0.0.1:PORT/page"), every reply names them under
// it instead, the path after the host kept ("BASE/profile", "BASE/invitations").

#include <string>

#include "tests/peers/gameserver/GameSchema.h"

namespace kiv::test::gameserver {

inline constexpr const char* kWebPageHost = "https://nerolu.invalid";

/// Rewrites the `webProfileUrl` and `invitationDashboardUrl` members anywhere in `data` that
/// lie on kWebPageHost to lie under `base` (no trailing slash).
void RebaseWebPages(ojson& data, const std::string& base);

}  // namespace kiv::test::gameserver
