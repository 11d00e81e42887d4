#pragma once
// The shop service: the shop's item list, cached until forced or cleared (no expiry, no
// load guard), and the single entry of every purchase, each answered with the shop
// domain's latest entity of its kind. No purchase touches the cached list.
// ShopInfoUtil tells from a list whether the shop holds anything to take without paying.

#include <memory>
#include <vector>

#include "game/domain/common/DomainServiceBase.h"
#include "game/domain/common/ReadTask.h"
#include "game/domain/shop/ShopInfo.h"

namespace nerolu {

class ShopInfoService : public DomainServiceBase {
 public:
  using Token = plat::CancellationToken;
  explicit ShopInfoService(plat::di::IObjectResolver* lifetimeScope = nullptr) : DomainServiceBase(lifetimeScope) {}

  [[nodiscard]] ReadTask<ShopItemEntityList> GetShopInfoAsync(bool isForce, Token token = {});
  void ClearShopItemEntityListCache() noexcept { isShopItemEntityListCached_ = false; }

  [[nodiscard]] plat::Task<PrepareBuyingShopItemEntity> GetPrepareBuyingShopItemAsync(ShopItemId id, bool isUseTicket,
                                                                                      Token token = {});
  [[nodiscard]] plat::Task<BuyShopItemEntity> GetBuyShopItemAsync(ShopItemId id, bool isUseTicket, Token token = {});
  [[nodiscard]] plat::Task<BuyShopItemEntity> GetBuyShopItemIapAsync(ShopItemId id,
                                                                     std::shared_ptr<IapReceiptInput> iapReceipt,
                                                                     Token token = {});
  [[nodiscard]] plat::Task<OnChainPayArgumentsEntity> GetBuyShopItemOnChainAsync(ShopItemId id, Token token = {});
  [[nodiscard]] plat::Task<BuyAndOpenShopItemEntity> GetBuyAndOpenShopItemAsync(ShopItemId id, bool isUseTicket,
                                                                               Token token = {});
  [[nodiscard]] plat::Task<BuyAndOpenShopItemEntity> GetBuyAndOpenShopItemIapAsync(
      ShopItemId id, std::shared_ptr<IapReceiptInput> iapReceipt, Token token = {});

  [[nodiscard]] const std::shared_ptr<ShopInfoDomain>& Domain() const noexcept { return shopInfoDomain_; }
  [[nodiscard]] bool IsShopItemEntityListCached() const noexcept { return isShopItemEntityListCached_; }

 private:
  plat::Task<ShopItemEntityList> LoadAsync(Token token);

  std::shared_ptr<ShopInfoDomain> shopInfoDomain_ = std::make_shared<ShopInfoDomain>();
  bool isShopItemEntityListCached_ = false;
};

class ShopInfoUtil {
 public:
  /// True at the first item that is not sold for a store purchase and either offers a
  /// usable ticket (amount above 0) or costs nothing (its price text parses, with the
  /// platform's decimal rules, as 0); false when none does.
  [[nodiscard]] static bool HasTicketOrFreeShopItem(const std::vector<ShopItemEntity>& shopItemEntityList);
};

}  // namespace nerolu
