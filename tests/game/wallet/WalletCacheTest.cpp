// The balance and NFT cache on a stepped UTC clock: freshness at the edge of
// cacheValidTime, UnUseCache, failed reads leaving the row stale, the clears (which lists
// they empty), zeroed rows, and metadata kept per token id.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "game/wallet/cache/LocalUserWalletCacheController.h"
#include "platform/engine/Engine.h"
#include "platform/time/UtcClock.h"

namespace nerolu {
namespace {

using Kind = LocalUserWalletCacheKind;

// Answers the cache's chain reads from plain fields a test can change, and counts each call before
// answering. A cached answer leaves the counters alone, so the tests tell a hit from a read by the
// count rather than by the value.
class FakeReads final : public ILocalUserWalletChainReads {
 public:
  plat::Task<WalletBalance> GetTokenAsync(ETokenType, plat::CancellationToken) override {
    ++tokenReads;
    co_return balance;
  }
  plat::Task<std::shared_ptr<NftTokenIdList>> GetNftListAsync(ENonFungibleTokenType, plat::CancellationToken) override {
    ++listReads;
    // Each read hands out a new list object, so two equal pointers in a test can come only from
    // the cache's own row.
    co_return std::make_shared<NftTokenIdList>(ids);
  }
  plat::Task<std::shared_ptr<NftUrlData>> GetChainTackleJsonAsync(ENonFungibleTokenType, std::uint32_t,
                                                                  plat::CancellationToken) override {
    ++metadataReads;
    // Empty metadata stands for a token the chain knows nothing of: the read completes, but with a
    // null pointer.
    if (metadata.empty()) co_return nullptr;
    co_return std::make_shared<NftUrlData>(metadata);
  }
  // A missing error marks a successful read. The failed reads below put a text in the second half
  // and -1 in the amount.
  WalletBalance balance{plat::Decimal::Parse("1.5"), std::nullopt};
  NftTokenIdList ids{7, 9};
  std::string metadata = R"({"name":"Rod","$app":{"id":"42"}})";
  int tokenReads = 0;
  int listReads = 0;
  int metadataReads = 0;
};

class WalletCacheTest : public ::testing::Test {
 protected:
  // The valid time is in seconds: with 10.0f a row is still fresh at 9999 ms and stale at 10000
  // ms.
  WalletCacheTest() {
    reads = std::make_shared<FakeReads>();
    cache.SetChainReads(reads);
    cache.SetCacheSettings({10.0f});
  }
  template <class T>
  T Run(plat::Task<T> task) {
    // Drives the engine until the coroutine has finished, so the tests can treat each asynchronous
    // read as a plain call.
    return engine.RunUntilComplete(task);
  }
  WalletBalance Token(ETokenType type, Kind kind) { return Run(cache.GetTokenAsync(type, kind, {})); }
  std::shared_ptr<NftTokenIdList> List(Kind kind) {
    return Run(cache.GetNftListAsync(ENonFungibleTokenType::TACKLE, kind, {}));
  }

  plat::Engine engine;
  // The cache is not handed this clock, yet its rows age as the clock is advanced. Declared before
  // the cache, it is also destroyed after it.
  plat::ManualUtcClock clock{plat::ManualUtcClock::DefaultStart()};
  std::shared_ptr<FakeReads> reads;
  LocalUserWalletCacheController cache;
};

TEST_F(WalletCacheTest, BalanceRowsAreFreshForTheValidTimeAndFailedReadsStoreNothing) {
  EXPECT_EQ(Token(ETokenType::GT, Kind::UseCache).amount, plat::Decimal::Parse("1.5"));
  EXPECT_EQ(reads->tokenReads, 1);
  // From here the two sources differ: 1.5 can come only from the stored row, 2 only from a new
  // read.
  reads->balance.amount = plat::Decimal::Parse("2");
  clock.Advance(plat::TimeSpan::FromMilliseconds(9999));
  const auto cached = Token(ETokenType::GT, Kind::UseCache);
  EXPECT_EQ(cached.amount, plat::Decimal::Parse("1.5"));
  // An answer from the row carries an empty error text, not the missing one that the read itself
  // returned.
  EXPECT_EQ(cached.error, std::string());
  EXPECT_EQ(reads->tokenReads, 1);
  clock.Advance(plat::TimeSpan::FromMilliseconds(1));  // exactly the valid time: stale
  EXPECT_EQ(Token(ETokenType::GT, Kind::UseCache).amount, plat::Decimal::Parse("2"));
  EXPECT_EQ(reads->tokenReads, 2);
  // UnUseCache reads the chain even when the row is fresh.
  EXPECT_EQ(Token(ETokenType::GT, Kind::UnUseCache).amount, plat::Decimal::Parse("2"));
  EXPECT_EQ(reads->tokenReads, 3);

  // A failed read returns its pair and leaves the row stale.
  reads->balance = {plat::Decimal::Parse("-1"), std::string("connection refused")};
  const auto failed = Token(ETokenType::UT, Kind::UseCache);
  EXPECT_EQ(failed.amount, plat::Decimal::Parse("-1"));
  EXPECT_EQ(failed.error, "connection refused");
  (void)Token(ETokenType::UT, Kind::UseCache);
  // Both UT calls reached the chain, 3 + 2 = 5: had the failure been stored as fresh, the count
  // would have stopped at 4.
  EXPECT_EQ(reads->tokenReads, 5);

  // A cleared row reads again; NUM has no row and always reads.
  reads->balance = {plat::Decimal::Parse("3"), std::nullopt};
  cache.ClearCache(ETokenType::GT);
  EXPECT_EQ(Token(ETokenType::GT, Kind::UseCache).amount, plat::Decimal::Parse("3"));
  EXPECT_EQ(reads->tokenReads, 6);
  (void)Token(ETokenType::NUM, Kind::UseCache);
  (void)Token(ETokenType::NUM, Kind::UseCache);
  // Two NUM calls with UseCache and no time passing between them still add two reads, 6 + 2 = 8.
  EXPECT_EQ(reads->tokenReads, 8);
}

TEST_F(WalletCacheTest, ZeroedRowsAnswerWithoutReadsUntilReadWithUnUseCache) {
  // With no valid time at all, an answer without a read can only come from the zeroed state and
  // not from a row's age.
  cache.SetCacheSettings({0.0f});
  cache.SetAllZeroCache();
  const auto zero = Token(ETokenType::NT, Kind::UseCache);
  EXPECT_EQ(zero.amount, plat::Decimal());
  EXPECT_EQ(zero.error, std::string());
  // A zeroed list is an empty list, not a null pointer, so it can be dereferenced at once.
  EXPECT_TRUE(List(Kind::UseCache)->empty());
  EXPECT_EQ(reads->tokenReads + reads->listReads, 0);
  // With valid time 0 an ordinary row is always stale.
  EXPECT_EQ(Token(ETokenType::NT, Kind::UnUseCache).amount, plat::Decimal::Parse("1.5"));
  (void)Token(ETokenType::NT, Kind::UseCache);
  // The forced read ended the zeroed state, so the UseCache call after it found an ordinary stale
  // row and read again.
  EXPECT_EQ(reads->tokenReads, 2);
}

TEST_F(WalletCacheTest, ClearsEmptyTheHandedOutListOnlyWhenClearingAll) {
  const auto first = List(Kind::UseCache);
  EXPECT_EQ(*first, (NftTokenIdList{7, 9}));
  EXPECT_EQ(List(Kind::UseCache), first);  // fresh: the row's own list
  EXPECT_EQ(reads->listReads, 1);
  cache.ClearCache(ENonFungibleTokenType::TACKLE);
  EXPECT_EQ(*first, (NftTokenIdList{7, 9}));  // a new list replaced it
  const auto second = List(Kind::UseCache);
  EXPECT_EQ(reads->listReads, 2);
  cache.ClearAllCache();
  // Whoever still holds a list from the cache sees it become empty here, while ClearCache for one
  // type leaves such a list as it was.
  EXPECT_TRUE(second->empty());  // emptied in place
}

TEST_F(WalletCacheTest, MetadataIsKeptPerTokenIdAndAMissIsFetchedAgain) {
  const auto rod = Run(cache.GetChainTackleJsonAsync(ENonFungibleTokenType::TACKLE, 42, {}));
  ASSERT_TRUE(rod);
  EXPECT_EQ(rod->Id(), "42");
  cache.ClearAllCache();
  // The same object comes back after ClearAllCache: that call empties balances and lists but
  // leaves the metadata of a token id in place.
  EXPECT_EQ(Run(cache.GetChainTackleJsonAsync(ENonFungibleTokenType::TACKLE, 42, {})), rod);
  EXPECT_EQ(reads->metadataReads, 1);
  reads->metadata.clear();
  EXPECT_FALSE(Run(cache.GetChainTackleJsonAsync(ENonFungibleTokenType::TACKLE, 43, {})));
  EXPECT_FALSE(Run(cache.GetChainTackleJsonAsync(ENonFungibleTokenType::TACKLE, 43, {})));
  // One read for 42 and two for 43: a null answer is not kept, so a token whose metadata turns up
  // later can still be found.
  EXPECT_EQ(reads->metadataReads, 3);
}

TEST(NftUrlDataTest, ReadsTopLevelAndAppKeysAsTexts) {
  const NftUrlData data(R"({"image":"https://i/1.png","name":null,"$app":{"level":3,"broken":true,"rarity":"RARE"}})");
  EXPECT_EQ(data.ImageUrl(), "https://i/1.png");
  // A key that is present but null gives no value, while the absent id below gives an empty text.
  EXPECT_EQ(data.Name(), std::nullopt);
  EXPECT_EQ(data.Level(), "3");
  EXPECT_EQ(data.Broken(), "true");
  EXPECT_EQ(data.Rarity(), "RARE");
  EXPECT_EQ(data.Id(), "");
  // Without the $app object its keys read as empty texts instead of throwing.
  const NftUrlData bare(R"({"name":"x"})");
  EXPECT_EQ(bare.Level(), "");
  EXPECT_EQ(bare.Name(), "x");
  EXPECT_THROW(NftUrlData("[1]"), std::invalid_argument);
}

}  // namespace
}  // namespace nerolu
