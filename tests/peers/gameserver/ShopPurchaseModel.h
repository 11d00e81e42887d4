#pragma once
// What the shop sold and recycled, as the report lists it, and the on-chain shop payments
// the server signed (settled from the relayed chain's receipts, ShopSettlement.h).

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace kiv::test::gameserver {

/// One accepted purchase of a shop item.
struct ShopPurchaseRecord {
  std::string kind;  // "token", "store", "buyAndOpen", "buyAndOpenStore" or "onChain"
  int shopItemId = 0;
  std::string costType;  // the currency it was priced in (GT, NT, UT; on chain: the native coin)
  std::string price;     // its price as a decimal text, in costType
  std::uint64_t deliveredId = 0;  // the tackle or item delivered
  std::int64_t atMs = 0;
  std::optional<std::string> transactionId;  // a store purchase's transaction
  std::optional<std::string> paymentId;      // an on-chain purchase's payment id (decimal)
  std::optional<std::string> paidWei;        // what the chain paid, in its smallest unit (decimal)
  std::optional<std::string> transactionHash;
  // A store purchase's later sends of the same receipt, by any player, each answered
  // "already_processed".
  int repeats = 0;
};

/// A purchase record of the fields every kind has.
inline ShopPurchaseRecord PurchaseRecordOf(std::string kind, int shopItemId, std::string costType, std::string price,
                                           std::uint64_t deliveredId, std::int64_t atMs) {
  ShopPurchaseRecord r;
  r.kind = std::move(kind);
  r.shopItemId = shopItemId;
  r.costType = std::move(costType);
  r.price = std::move(price);
  r.deliveredId = deliveredId;
  r.atMs = atMs;
  return r;
}

/// One accepted recycle of a delivered tackle or item.
struct ShopRecycleRecord {
  std::string what;  // "TACKLE" or "ITEM"
  std::uint64_t id = 0;
  std::string recycleUt;  // the UT it granted
  std::int64_t atMs = 0;
};

/// An on-chain shop payment the server signed: the item it buys, for whom and which wallet,
/// the amount in the chain's smallest unit, until when.
struct ShopPaymentState {
  int shopItemId = 0;
  std::uint64_t buyerId = 0;
  std::string payer;       // the buyer's wallet address when it was signed
  std::string amountWei;   // decimal text
  std::int64_t deadlineSec = 0;
  bool settled = false;    // the chain's payment was seen and the item delivered
};

}  // namespace kiv::test::gameserver
