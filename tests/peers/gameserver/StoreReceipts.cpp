/*
 * Recognises store transactions that were granted before and puts new store items on the shop. A
 * repeat is found through the hashes registered on the players and then counted on the matching
 * purchase record, while new items are added under the server's EditState.
 */
#include "tests/peers/gameserver/StoreReceipts.h"

#include <algorithm>
#include <stdexcept>

namespace kiv::test::gameserver {

bool CountRepeatedStoreReceipt(ModelState& state, const std::string& transactionId) {
  // The search matches the whole text, prefix included, so a hash registered without "iap:" is not
  // found.
  const std::string key = "iap:" + transactionId;
  for (auto& [id, player] : state.players) {
    const auto& seen = player.social.registeredHashes;
    if (std::find(seen.begin(), seen.end(), key) == seen.end()) continue;
    for (auto& record : player.purchases)
      if (record.transactionId == transactionId) ++record.repeats;
    // The registered hash alone decides the answer; it is true even when no purchase record
    // carries this transaction.
    return true;
  }
  return false;
}

int AddStoreShopItem(LocalGameServer& server, std::string_view productId) {
  const bool plain = !productId.empty() && productId.size() <= 100 &&
                     std::all_of(productId.begin(), productId.end(), [](char c) {
                       return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                              c == '_' || c == '-';
                     });
  if (!plain)
    throw std::invalid_argument("a store product id is 1 to 100 letters, digits, '.', '_' or '-', got \"" +
                                std::string(productId) + "\"");
  int id = 1;
  server.EditState([&](ModelState& s) {
    for (const auto& item : s.shop) {
      // One above the highest id, so gaps are not filled: ids 1, 2 and 7 give 8, an empty shop
      // gives 1.
      id = std::max(id, item.id + 1);
      // Thrown before the push, so a product already sold leaves the shop unchanged.
      if (item.iap && item.iapProductId == productId)
        throw std::invalid_argument("the store product " + std::string(productId) + " is sold already");
    }
    PeerShopItem item{id, "Store Tackle", "UT", "0", std::nullopt, "Tackle", "2001"};
    item.iap = true;
    item.iapProductId = std::string(productId);
    s.shop.push_back(std::move(item));
  });
  return id;
}

}  // namespace kiv::test::gameserver
