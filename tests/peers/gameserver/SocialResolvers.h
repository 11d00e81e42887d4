#pragma once
// The root fields of the account, wallet, community, ranking, whale, home-page, in-app
// purchase, on-chain purchase and craft features, added to the served table by GameResolvers; and the record builders of
// GameResolvers that they share.

#include <string>
#include <vector>

#include "tests/peers/gameserver/GameResolvers.h"

namespace kiv::test::gameserver {

void AddAccountRootFields(std::vector<RootField>& fields);
void AddWalletRootFields(std::vector<RootField>& fields);
void AddCommunityRootFields(std::vector<RootField>& fields);
void AddShopRootFields(std::vector<RootField>& fields);
/// The market purchase: previews with their refusal reasons and the purchases themselves,
/// of another player's listed tackle, tackle box or item (ShopResolvers.cpp).
void AddMarketPurchaseRootFields(std::vector<RootField>& fields);
/// The payment of a market purchase as the market page hands it to the wallet: the
/// URL-escaped JSON text of its arguments, signed with the server's key for the
/// MARKET_SERVICE contract, its amount the listing price (in NT) in the native coin's
/// smallest unit (`ShopPriceInWei`), its deadline `marketPaymentSeconds` after `nowMs`; recorded in
/// `marketPayments`. Throws AppError for a listing that cannot be bought.
[[nodiscard]] std::string SignMarketPayment(ModelState& state, std::int64_t nowMs, std::uint64_t buyerId,
                                            const std::string& kind, std::uint64_t holdingId);

/// Fills the members of a `Myself` that the account and community state decide.
void DecorateMyself(const PlayerState& player, json& me);

// Builders of GameResolvers, shared so that every field shows one model the same way.
/// The signed-in player; without one, the "APP_UNAUTHORIZED" error.
PlayerState& SignedInPlayer(Context& c);
[[nodiscard]] json PlayerMyselfJson(const PlayerState& p);
[[nodiscard]] json PlayerBalanceJson(const PlayerState& p);
[[nodiscard]] json TackleRecordJson(const TackleState& t);
[[nodiscard]] json ItemRecordJson(const ItemState& i);
[[nodiscard]] json ItemMasterRecordJson(const std::string& id, const std::string& kind);
[[nodiscard]] json LandRecordJson(const LandState& l);
/// The spending balance of a currency ("GT", "NT", anything else UT).
[[nodiscard]] Amount& SpendingOf(PlayerState& p, const std::string& currency);

}  // namespace kiv::test::gameserver
