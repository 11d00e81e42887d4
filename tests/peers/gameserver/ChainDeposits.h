#pragma once
// Deposits from the chain into spending: a registered transaction hash is settled from its
// receipt on the chain the server relays to, and spending is credited once on success.

#include <functional>
#include <optional>
#include <string>

#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/GameSchema.h"
#include "tests/peers/gameserver/SocialModel.h"

namespace kiv::test::gameserver {

/// One JSON-RPC call to the chain: the method and its parameters in, the call's result out
/// (null when the chain answers null). Throws when the chain does not answer or answers an
/// error.
using ChainRpc = std::function<json(const std::string& method, const json& params)>;

/// A JSON-RPC client of the chain at `url` ("http://host:port").
[[nodiscard]] ChainRpc HttpChainRpc(std::string url);

/// Settles `record`, a TRANSACTING move from the chain to `p`'s spending, from its
/// transaction's receipt: nothing while the chain has no receipt yet (false); else the move
/// becomes "DONE" and the amount is credited when the receipt succeeded and holds the game
/// contract's deposit event for a fungible token (GT, UT, NT) from the player's registered
/// address with the player's id; every other mined outcome is "REVERTED" with nothing
/// credited. NFT deposits are left as they are. True once the record is settled.
bool SettleChainDeposit(const ModelState& state, PlayerState& p, TransferRecord& record, const ChainRpc& rpc);

/// Settles every TRANSACTING move from the chain of `p` that the chain has a receipt for; a
/// chain that does not answer leaves the moves pending for a later try.
void SettleChainDeposits(const ModelState& state, PlayerState& p, const ChainRpc& rpc);

}  // namespace kiv::test::gameserver
