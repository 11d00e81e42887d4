#pragma once
// The on-chain shop purchase settled from the chain: with a chain relay (--rpc-relay), a hash
// that a player registers is read back from that chain; when it is a successful transaction
// of the player's wallet whose receipt carries the SHOP_SERVICE contract's Paid event for a
// payment the server signed for this player, with its amount and shop item, the shop item
// is delivered, once per payment id, and the purchase recorded (the contract refuses a
// payment after its deadline; one it took is delivered however late it is registered). A
// reverted transaction, another contract, payer, amount or item, an unknown or settled
// payment id delivers nothing.

#include <cstdint>
#include <string>
#include <string_view>

#include "tests/peers/gameserver/ChainDeposits.h"
#include "tests/peers/gameserver/GameModel.h"

namespace kiv::test::gameserver {

/// True when it delivered a shop item. A hash the chain has no receipt for yet (or a chain
/// that does not answer) is kept in the payer's `pendingShopHashes` for a later try; a mined
/// one leaves it.
bool SettleShopPaymentHash(ModelState& state, PlayerState& payer, const std::string& hash, std::int64_t nowMs,
                           const ChainRpc& rpc);
/// Tries the payer's pending hashes again (the server does so around each of the player's
/// requests).
void SettlePendingShopPayments(ModelState& state, PlayerState& payer, std::int64_t nowMs, const ChainRpc& rpc);

/// The amount a price in the chain's native coin (a decimal text: an on-chain shop item's
/// price or a market listing's) asks in the coin's smallest unit (18 places, rounded up), as
/// a decimal text; none for a text that is no amount of 0 or more.
[[nodiscard]] std::optional<std::string> ShopPriceInWei(const std::string& price);

/// Adds an on-chain shop item of the next free id: "Chain Tackle", a tackle priced `price`
/// in the chain's native coin (NT). std::invalid_argument for a text that is no amount above
/// 0. Returns its id.
int AddOnChainShopItem(LocalGameServer& server, std::string_view price);

/// The report's lists of a player's shop purchases ({"kind", "shopItemId", "costType",
/// "price", "deliveredId", and "transactionId" with "repeats" (the later sends of its
/// receipt), "paymentId", "paidWei", "transactionHash" where they apply}) and recycles ({"what", "id", "recycleUt"}); ids and amounts as texts.
[[nodiscard]] json ShopPurchasesReportJson(const PlayerState& player);
[[nodiscard]] json ShopRecyclesReportJson(const PlayerState& player);

}  // namespace kiv::test::gameserver
