/*
 * Backs the account changes with the passkey proof, the mail log and the record of deleted
 * players, all kept in state the caller passes in.
 */
#include "tests/peers/gameserver/AccountProofs.h"

#include <fstream>

#include "tests/peers/gameserver/SecondFactors.h"

namespace kiv::test::gameserver {

std::vector<std::string> PasskeyProofRefusals(PlayerState& player, const std::string& credentialJson) {
  SocialPlayerState& s = player.social;
  if (!s.webAuthnRegistered) return {};
  const std::string challenge = s.webAuthnChallenge.value_or("");
  // Cleared before any test, so a missing credential spends the challenge as well and new options
  // must be requested.
  s.webAuthnChallenge.reset();
  if (credentialJson.empty()) return {"The passkey is required."};
  if (challenge.empty() || !CheckPasskeyAssertion(credentialJson, challenge, s.passkeys))
    return {"The passkey could not be verified."};
  return {};
}

void LogMailedAccountCode(const ModelState& state, const std::string& address, const std::string& code) {
  if (!state.mailLogPath.empty()) std::ofstream(state.mailLogPath, std::ios::app) << address << ' ' << code << '\n';
}

void RecordDeletedPlayer(ModelState& state, const PlayerState& player, std::int64_t nowMs) {
  // Copies the fields, so it has to run before the player is erased.
  state.social.deletedPlayers.push_back(DeletedPlayerRecord{player.id, player.guest, player.email, player.name, nowMs});
}

}  // namespace kiv::test::gameserver
