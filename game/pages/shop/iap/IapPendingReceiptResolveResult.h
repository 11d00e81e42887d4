#pragma once
// IapPendingReceiptResolveResult: what one resend pass of the stored receipts resolved.
// Only the last receipt resolved in the pass is kept (as the plain or the buy-and-open
// answer, which clears the other flag); HasFailedItem, once set, stays for the pass.

#include "game/domain/shop/ShopInfo.h"

namespace nerolu {

struct IapPendingReceiptResolveResult {
  bool HasBuyShopItem = false;
  ::nerolu::BuyShopItemEntity BuyShopItemEntity;
  bool HasBuyAndOpenShopItem = false;
  ::nerolu::BuyAndOpenShopItemEntity BuyAndOpenShopItemEntity;
  bool HasFailedItem = false;

  [[nodiscard]] bool HasResolvedItem() const noexcept { return HasBuyShopItem || HasBuyAndOpenShopItem; }
};

}  // namespace nerolu
