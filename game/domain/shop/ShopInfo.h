/*
 * Splits shop access into a repository, which returns the raw reply of one server operation per
 * call, and a domain, which stores that reply as an entity and exposes it through a const
 * accessor. The domain's tasks carry no value, so a caller awaits the call first and reads the
 * matching accessor afterwards. The accessors refer to members that the next answer of that kind
 * overwrites; copy an entity that must outlast a later call.
 */
#pragma once
// The shop domain: the shop's item list (replaced by each load, never patched) and the
// latest answer of each kind of purchase. A purchase of one kind (plain or by a store
// receipt) replaces the shared entity, so the other kind's part is empty afterwards.

#include <memory>
#include <optional>
#include <vector>

#include "game/domain/common/Entities.h"
#include "game/protocol/ShopRecords.h"
#include "game/protocol/ValueObjects.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

NEROLU_ENTITY(ShopItemEntity, ShopItem, ShopItem);
NEROLU_ENTITY_LIST(ShopItemEntityList, ShopItemEntity, ShopItems);
// This entity and the next wrap a single record type each; the purchase entities below hold one of
// two and are written out by hand.
NEROLU_ENTITY(PrepareBuyingShopItemEntity, PrepareBuyingShopItemResult, PrepareBuyingShopItemResult);
NEROLU_ENTITY(OnChainPayArgumentsEntity, OnChainPayArguments, OnChainPayArguments);

/// The answer of the last purchase: at most one part holds a record, and it tells the kind.
struct BuyShopItemEntity {
  // Both pointers are null before the first purchase and also after a reply without a record, so
  // test each before use and do not infer one from the other.
  std::shared_ptr<::nerolu::BuyShopItemResult> BuyShopItemResult;
  std::shared_ptr<::nerolu::BuyShopItemIapResult> BuyShopItemIapResult;
  BuyShopItemEntity() = default;
  // The two constructors differ only in the record type of the pointer. A bare nullptr would be
  // ambiguous; pass a typed pointer or use the default constructor.
  explicit BuyShopItemEntity(std::shared_ptr<::nerolu::BuyShopItemResult> r) noexcept : BuyShopItemResult(std::move(r)) {}
  explicit BuyShopItemEntity(std::shared_ptr<::nerolu::BuyShopItemIapResult> r) noexcept
      : BuyShopItemIapResult(std::move(r)) {}
};

/// The answer of the last buy-and-open purchase, shaped like `BuyShopItemEntity`.
struct BuyAndOpenShopItemEntity {
  // Filled by SetBuyAndOpenShopItem, while the receipt part is filled by SetBuyAndOpenShopItemIap;
  // each builds a new entity, so the two are not set together.
  std::shared_ptr<::nerolu::BuyAndOpenShopItemResult> BuyAndOpenShopItemResult;
  std::shared_ptr<::nerolu::BuyAndOpenShopItemIapResult> BuyAndOpenShopItemIapResult;
  BuyAndOpenShopItemEntity() = default;
  explicit BuyAndOpenShopItemEntity(std::shared_ptr<::nerolu::BuyAndOpenShopItemResult> r) noexcept
      : BuyAndOpenShopItemResult(std::move(r)) {}
  explicit BuyAndOpenShopItemEntity(std::shared_ptr<::nerolu::BuyAndOpenShopItemIapResult> r) noexcept
      : BuyAndOpenShopItemIapResult(std::move(r)) {}
};

// Holds no state and stores no reply, so its methods are const. Tokens have no default here: the
// domain passes on the one it was given.
class ShopInfoRepository {
 public:
  using Token = plat::CancellationToken;
  [[nodiscard]] plat::Task<std::shared_ptr<GetShopInfoApiResult>> LoadShopInfoAsync(Token token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<PrepareBuyingShopItemApiResult>> PrepareBuyingShopItemApiAsync(
      ShopItemId id, bool useTicket, Token token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<BuyShopItemApiResult>> BuyShopItemApiAsync(ShopItemId id, bool useTicket,
                                                                                      Token token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<BuyShopItemIapApiResult>> BuyShopItemIapApiAsync(
      ShopItemId id, std::shared_ptr<IapReceiptInput> iapReceipt, Token token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<BuyShopItemOnChainApiResult>> BuyShopItemOnChainApiAsync(ShopItemId id,
                                                                                                    Token token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<BuyAndOpenShopItemApiResult>> BuyAndOpenShopItemApiAsync(
      ShopItemId id, bool useTicket, Token token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<BuyAndOpenShopItemIapApiResult>> BuyAndOpenShopItemIapApiAsync(
      ShopItemId id, std::shared_ptr<IapReceiptInput> iapReceipt, Token token) const;
};

// After each wait the coroutines write to this object, so it must stay alive until every task it
// started has ended, for instance through a shared pointer held by the caller.
class ShopInfoDomain {
 public:
  using Token = plat::CancellationToken;
  // The accessors share their names with the entity types, which hides those types inside the
  // class; that is why the types are written with ::nerolu:: here.
  [[nodiscard]] const ::nerolu::ShopItemEntityList& ShopItemEntityList() const noexcept { return shopItemEntityList_; }
  [[nodiscard]] const ::nerolu::PrepareBuyingShopItemEntity& PrepareBuyingShopItemEntity() const noexcept {
    return prepareBuyingShopItemEntity_;
  }
  // Serves both plain and receipt purchases; look at which part is set to tell them apart.
  [[nodiscard]] const ::nerolu::BuyShopItemEntity& BuyShopItemEntity() const noexcept { return buyShopItemEntity_; }
  [[nodiscard]] const ::nerolu::BuyAndOpenShopItemEntity& BuyAndOpenShopItemEntity() const noexcept {
    return buyAndOpenShopItemEntity_;
  }
  [[nodiscard]] const ::nerolu::OnChainPayArgumentsEntity& OnChainPayArgumentsEntity() const noexcept {
    return onChainPayArgumentsEntity_;
  }

  plat::Task<> LoadShopInfoAsync(Token token = {});
  plat::Task<> PrepareBuyingShopItemApiAsync(ShopItemId id, bool isUseTicket, Token token = {});
  plat::Task<> BuyShopItemApiAsync(ShopItemId id, bool isUseTicket, Token token = {});
  // Despite its different name, this is the receipt form of BuyShopItemApiAsync: it runs
  // BuyShopItemIapApiAsync and stores through SetBuyShopItemIap.
  plat::Task<> BuyIapProductIapAsync(ShopItemId id, std::shared_ptr<IapReceiptInput> iapReceipt, Token token = {});
  plat::Task<> BuyShopItemOnChainApiAsync(ShopItemId id, Token token = {});
  plat::Task<> BuyAndOpenShopItemApiAsync(ShopItemId id, bool isUseTicket, Token token = {});
  plat::Task<> BuyAndOpenShopItemIapApiAsync(ShopItemId id, std::shared_ptr<IapReceiptInput> iapReceipt,
                                            Token token = {});

  // The setters are the last step of the calls above. Being public, they can also store a reply
  // obtained elsewhere, with no request sent.
  void SetShopInfo(const GetShopInfoApiResult& result);
  void SetPrepareBuyingShopItem(const PrepareBuyingShopItemApiResult& result);
  void SetBuyShopItem(const BuyShopItemApiResult& result);
  void SetBuyShopItemIap(const BuyShopItemIapApiResult& result);
  void SetBuyShopItemOnChain(const BuyShopItemOnChainApiResult& result);
  void SetBuyAndOpenShopItem(const BuyAndOpenShopItemApiResult& result);
  void SetBuyAndOpenShopItemIap(const BuyAndOpenShopItemIapApiResult& result);

 private:
  ::nerolu::ShopItemEntityList shopItemEntityList_;
  ::nerolu::PrepareBuyingShopItemEntity prepareBuyingShopItemEntity_;
  ::nerolu::BuyShopItemEntity buyShopItemEntity_;
  ::nerolu::BuyAndOpenShopItemEntity buyAndOpenShopItemEntity_;
  ::nerolu::OnChainPayArgumentsEntity onChainPayArgumentsEntity_;
  ShopInfoRepository shopInfoRepository_;
};

}  // namespace nerolu
