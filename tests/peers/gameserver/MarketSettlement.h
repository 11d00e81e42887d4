#pragma once
// The market payment settled from the chain: with a chain relay (--rpc-relay), a hash that
// a player registers is read back from that chain; when it is a successful transaction of
// the player's wallet whose receipt carries the MARKET_SERVICE contract's Paid event for a
// payment the server signed for this player, with its amount (the listing price in the
// native coin's smallest unit) and listing, before its
// deadline, the listing moves to the player, once per payment id. A reverted transaction,
// another contract, another payer, amount or listing, an unknown or settled payment id
// moves nothing.

#include <cstdint>
#include <string>

#include "tests/peers/gameserver/GameModel.h"

namespace kiv::test::gameserver {

void SettleMarketPaymentHash(ModelState& state, PlayerState& payer, const std::string& hash, std::int64_t nowMs);

}  // namespace kiv::test::gameserver
