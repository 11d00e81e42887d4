#pragma once
// Store purchases on the executable's shop: store items sold under a product id of the
// platform's store, and the receipts they are paid with, each granted once per store
// transaction however often and by whomever it is sent; every later send answers
// "already_processed" and is counted on the purchase it repeats (the report's "repeats").

#include <string>
#include <string_view>

#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/LocalGameServer.h"

namespace kiv::test::gameserver {

/// Whether a receipt of this store transaction was granted before, to any player. A repeat
/// is counted on the purchase record of that grant.
[[nodiscard]] bool CountRepeatedStoreReceipt(ModelState& state, const std::string& transactionId);

/// Adds a store item of the next free id: "Store Tackle", a tackle sold through the
/// platform's store under `productId` (letters, digits, '.', '_' and '-', up to 100).
/// std::invalid_argument for another text. Returns its id.
int AddStoreShopItem(LocalGameServer& server, std::string_view productId);

}  // namespace kiv::test::gameserver
