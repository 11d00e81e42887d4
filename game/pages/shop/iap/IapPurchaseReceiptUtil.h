#pragma once
// IapPurchaseReceiptUtil: reads the store's receipt text, a JSON object whose members
// "Store", "TransactionID" and "Payload" are texts (the proof of purchase in "Payload" is
// passed on unchanged), into the GraphQL input of the store-purchase mutations; tells
// whether a receipt can be sent, and whether a shop item is sold as buy-and-open.
//
//   auto input = IapPurchaseReceiptUtil::CreateIapReceiptInput(receiptText);
//   if (IapPurchaseReceiptUtil::IsValidIapReceipt(input)) ... send it ...

#include <memory>
#include <string>
#include <vector>

#include "game/domain/shop/ShopInfo.h"
#include "game/protocol/ShopRecords.h"

namespace nerolu {

class IapPurchaseReceiptUtil {
 public:
  /// The input of a receipt text; null for an empty text, a text that is not JSON, or JSON
  /// that is not an object. Members are matched by exact name; an absent, null or
  /// non-text member becomes empty text. Never throws on bad input.
  [[nodiscard]] static std::shared_ptr<IapReceiptInput> CreateIapReceiptInput(const std::string& receipt);
  /// True when present with a non-empty transaction id and a non-empty payload.
  [[nodiscard]] static bool IsValidIapReceipt(const std::shared_ptr<IapReceiptInput>& input);
  /// The transaction id of a receipt text; empty when it has none or does not read.
  [[nodiscard]] static std::string TransactionIdOf(const std::string& receipt);
  /// True when an item of the list has that id and is sold as buy-and-open.
  [[nodiscard]] static bool IsBuyAndOpenShopItem(const std::vector<ShopItemEntity>& shopItemEntityList,
                                                 ShopItemId shopItemId);
  /// The text in lower case (ASCII), as error codes are compared and passed on.
  [[nodiscard]] static std::string LowerCode(std::string code);
};

}  // namespace nerolu
