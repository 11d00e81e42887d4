#pragma once
// What the local game server asks of an account change beyond the codes: a passkey
// account proves an e-mail change or a deletion with an assertion of the challenge it was
// last given (spent by the check, right or wrong); the codes mailed for those changes go to
// the mail log like the sign-in codes; and each deleted player is remembered for the
// report.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/peers/gameserver/GameModel.h"

namespace kiv::test::gameserver {

/// The refusals of `credentialJson` for an account change of `player`: none when the player
/// has no passkey; else the assertion must be there and check out against the challenge
/// issued last, which the check spends.
[[nodiscard]] std::vector<std::string> PasskeyProofRefusals(PlayerState& player, const std::string& credentialJson);
/// Appends "ADDRESS CODE" to the mail log when one is set.
void LogMailedAccountCode(const ModelState& state, const std::string& address, const std::string& code);
/// Remembers `player` as deleted at `nowMs`, for the report.
void RecordDeletedPlayer(ModelState& state, const PlayerState& player, std::int64_t nowMs);

}  // namespace kiv::test::gameserver
