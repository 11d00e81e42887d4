// The page-common service against the local game server: its guarded, expiring read (what
// each read costs in requests), the events of a load, the wallet's balance read after it,
// the cache switches, the support id and the inventory counts.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "framework/core/event/KivEvent.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/common/DomainCall.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/pagecommon/WalletBalanceFacade.h"
#include "tests/game/domain/InstalledWallet.h"
#include "game/domain/version/VersionInfo.h"
#include "platform/async/TaskCompletionSource.h"
#include "tests/game/domain/DomainPeerFixture.h"

namespace nerolu::test {
namespace {

/// A local wallet whose balance reads the test completes, in any order.
class ScriptedWallet final {
 public:
  bool created = true;
  // One entry per requested read, in order of request. Entries are not removed, so reads[2] is the
  // third read of the test whichever completes first.
  std::deque<plat::TaskCompletionSource<NativeTokenRead>> reads;
  // Grows together with reads, so kinds[i] is what was asked for by reads[i].
  std::vector<LocalUserWalletCacheKind> kinds;

  [[nodiscard]] bool IsWalletCreated() const { return created; }
  plat::Task<NativeTokenRead> GetNativeTokenAsync(LocalUserWalletCacheKind kind, plat::CancellationToken) {
    kinds.push_back(kind);
    // The returned task stays pending until the test completes this entry, which lets a
    // page-common load finish while its balance read is still open.
    reads.emplace_back();
    return reads.back().GetTask();
  }
};

// One received event. An event without a time parameter leaves time empty, which keeps it apart
// from one that carries DateTime::MinValue().
struct Published {
  std::int64_t id = 0;
  std::optional<plat::DateTime> time;
};

class PageCommonServiceTest : public DomainPeerFixture {
 public:
  void SetUp() override {
    DomainPeerFixture::SetUp();
    // The handler writes into this fixture, so the handle is kept for TearDown to end the
    // subscription before the fixture is gone.
    subscription = kiv::KivEvent::Subscribe(
        kiv::KivWeakOwner(object),
        [this](const kiv::EventParameter& ep) {
          Published p{ep.Id, std::nullopt};
          if (ep.HasParameter(PageCommonEvent::Time))
            p.time = std::any_cast<plat::DateTime>(ep.Parameter->at(PageCommonEvent::Time));
          published.push_back(p);
        },
        PageCommonEvent::EventAtt);
  }
  void TearDown() override {
    // The reset is a static call: the installed wallet is not tied to this fixture's lifetime and
    // could otherwise reach the next test.
    WalletBalanceFacade::Reset();
    kiv::KivEvent::UnSubscribe(subscription);
    DomainPeerFixture::TearDown();
  }

  [[nodiscard]] std::size_t CountOf(std::int64_t id) const {
    std::size_t n = 0;
    // The conditional applies to the comparison, not to n: a matching event adds 1 and another
    // adds 0.
    for (const auto& p : published) n += p.id == id ? 1 : 0;
    return n;
  }
  /// Binds the version facade with these features loaded from the peer.
  void LoadFeatures(std::vector<std::string> features) {
    // The peer gets the new features before the version read; in the other order the service would
    // load the previous ones.
    server.SetVersions({"1", "1", "{}", std::move(features)});
    (void)Await(versions->GetVersionInfoAsync(false, true));
  }

  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  PageCommonInfoService service{settings};
  std::shared_ptr<VersionInfoService> versions = std::make_shared<VersionInfoService>();
  // Built from versions, so it must be declared after it.
  VersionInfoUtil facade{versions};
  std::shared_ptr<ScriptedWallet> wallet = std::make_shared<ScriptedWallet>();
  std::vector<Published> published;
  kiv::Handle subscription = kiv::Handle::Invalid;
};

TEST_F(PageCommonServiceTest, ExpiresStrictlyAfterItsSettingAndEveryLoadAnnouncesTheFullEnergyTimeOnce) {
  // Equal texts, 20 of 20, mean full energy, so the event carries the current time instead of a
  // refill time.
  server.SetEnergy(player.userId, "20", "20");
  EXPECT_EQ(service.GetSupportId(), "");
  auto first = service.GetPageCommonInfoAsync(false);
  EXPECT_FALSE(first.IsHit()) << "the first read loads although never forced";
  const auto domain = Await(first);
  EXPECT_EQ(domain, service.Domain());
  EXPECT_EQ(service.GetSupportId(), "S" + std::to_string(player.userId));
  ASSERT_EQ(published.size(), 1U);
  EXPECT_EQ(published[0].id, PageCommonEvent::UpdateEnergyFullRecovery);
  EXPECT_EQ(published[0].time, plat::DateTime::UtcNow()) << "full energy: the time of the load";

  clock.AdvanceMilliseconds(200000);  // exactly the expiry: still fresh
  EXPECT_TRUE(service.GetPageCommonInfoAsync(false).IsHit());
  EXPECT_EQ(published.size(), 1U) << "a hit announces nothing";
  // The age is now 200001 ms, just over the limit. The hit before it did not renew the load time,
  // or this read would be a hit as well.
  clock.AdvanceMilliseconds(1);
  (void)Await(service.GetPageCommonInfoAsync(false));
  EXPECT_EQ(Count("balance"), 2U);
  EXPECT_EQ(CountOf(PageCommonEvent::UpdateEnergyFullRecovery), 2U);

  // Forced and cleared reads load; the switches alone do not hide an expired cache.
  (void)Await(service.GetPageCommonInfoAsync(true));
  service.ClearPageCommonInfoCache();
  (void)Await(service.GetPageCommonInfoAsync(false));
  EXPECT_EQ(Count("balance"), 4U);
  // 300000 ms is past the 200000 ms expiry. Enabling the cache does not change the load time, so
  // the next read still makes a request.
  clock.AdvanceMilliseconds(300000);
  service.ForceEnablePageCommonInfoCache();
  (void)Await(service.GetPageCommonInfoAsync(false));
  EXPECT_EQ(Count("balance"), 5U) << "force-enabled alone, long after the load";
  clock.AdvanceMilliseconds(300000);
  service.ClearPageCommonInfoCache();
  service.ForceEnablePageCommonInfoCache();
  // This call makes the difference from the block before: enabling alone left the cache expired
  // after the same 300000 ms, while resetting its time as well turns the read into a hit.
  service.ResetPageCommonInfoCacheTime();
  EXPECT_TRUE(service.GetPageCommonInfoAsync(false).IsHit());
  // Five loads gave five events; the last read was a hit and added none.
  EXPECT_EQ(CountOf(PageCommonEvent::UpdateEnergyFullRecovery), 5U);
}

TEST_F(PageCommonServiceTest, TheFullEnergyTimeComparesTheTextsAsTheyCame) {
  // Two of the cases below come to this moment. 05:00 at an offset of +02:00 is 03:00 UTC, and
  // "10" against "10.0" is not full because the texts differ, so its refill time counts.
  const auto refill = plat::DateTime(2025, 1, 1, 3, 0, 0, 0, plat::DateTimeKind::Utc);
  struct Case {
    const char* name;
    std::optional<std::string> current, max, fullAt;
    std::optional<plat::DateTime> expect;  // none: now
  } cases[] = {
      {"the same texts", "10", "10", "2025-01-01T03:00:00Z", std::nullopt},
      {"equal numbers, other texts", "10", "10.0", "2025-01-01T03:00:00Z", refill},
      {"a zone is adjusted to UTC", "3", "10", "2025-01-01T05:00:00+02:00", refill},
      {"no full-refill time", "3", "10", std::nullopt, plat::DateTime::MinValue()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Energy energy;
    energy.current = c.current;
    energy.max = c.max;
    energy.willBeFullyRefilledAt = c.fullAt;
    // An empty expectation stands for the current time. The exact comparison relies on a clock
    // that stands still between the two readings.
    EXPECT_EQ(PageCommonInfoService::FullRecoveryTime(energy), c.expect.value_or(plat::DateTime::UtcNow()));
  }
  // As the peer sends it: 10 of 20, one point a minute.
  server.SetEnergyRefillIntervalMs(60000);
  server.SetEnergy(player.userId, "10", "20");
  (void)Await(service.GetPageCommonInfoAsync(false));
  ASSERT_EQ(published.size(), 1U);
  EXPECT_EQ(published[0].time, plat::DateTime::UtcNow().AddTicks(10 * 60 * plat::TimeSpan::TicksPerSecond));
}

TEST_F(PageCommonServiceTest, ReadsOfOneFrameShareOneLoadAndAForcedWaiterLoadsAgain) {
  // All four reads start before any is awaited. The first takes the guard and loads, the next two
  // wait and then find a fresh cache, and the forced one loads whatever the cache holds. That
  // makes two requests and two events for four reads.
  auto a = service.GetPageCommonInfoAsync(false);
  auto b = service.GetPageCommonInfoAsync(false);
  auto c = service.GetPageCommonInfoAsync(false);
  auto forced = service.GetPageCommonInfoAsync(true);
  EXPECT_TRUE(service.IsLoadingPageCommonInfo());
  (void)Await(a);
  (void)Await(b);
  (void)Await(c);
  (void)Await(forced);
  EXPECT_EQ(Count("balance"), 2U);
  EXPECT_EQ(CountOf(PageCommonEvent::UpdateEnergyFullRecovery), 2U);
  EXPECT_FALSE(service.IsLoadingPageCommonInfo());
}

TEST_F(PageCommonServiceTest, AFailedLoadReleasesTheGuardAnnouncesNothingAndTheWaiterLoads) {
  (void)Await(service.GetPageCommonInfoAsync(false));
  const auto stamp = service.PageCommonInfoCacheUtcDateTime();
  const auto balance = service.Domain()->BalanceEntity().Balance;
  // Moves the time on, so that a load stamp renewed by the failed load would differ from the saved
  // one.
  clock.AdvanceMilliseconds(10);
  // The error is meant for the next balance request alone, so the waiter's own load after it can
  // succeed.
  server.FailNextWithError("balance", "APP_BUSY", "Busy.");
  // The forced read must start first: it takes the guard and meets the error while the second read
  // waits behind it.
  auto failing = service.GetPageCommonInfoAsync(true);
  auto waiter = service.GetPageCommonInfoAsync(false);
  EXPECT_THROW((void)Await(failing), DomainCallException);
  EXPECT_EQ(service.Domain()->BalanceEntity().Balance, balance) << "the held records stay";
  EXPECT_EQ(service.PageCommonInfoCacheUtcDateTime(), stamp);
  EXPECT_EQ(CountOf(PageCommonEvent::UpdateEnergyFullRecovery), 1U);
  (void)Await(waiter);  // the cache was cleared by the forced read: the waiter loads
  // The requests are the first load, the failed one and the waiter's. The failed one announced
  // nothing, so there are only two events.
  EXPECT_EQ(Count("balance"), 3U);
  EXPECT_EQ(CountOf(PageCommonEvent::UpdateEnergyFullRecovery), 2U);
  EXPECT_FALSE(service.IsLoadingPageCommonInfo());

  // A cancelled waiter ends before it takes the guard.
  plat::CancellationTokenSource cancel;
  auto loading = service.GetPageCommonInfoAsync(true);
  auto cancelled = service.GetPageCommonInfoAsync(false, cancel.Token());
  // The cancel comes while the other read still holds the guard, and the frame step lets the
  // waiter notice it.
  cancel.Cancel();
  engine.StepFrame();
  EXPECT_THROW((void)Await(cancelled), plat::OperationCanceledException);
  (void)Await(loading);
  // The guard is free once the remaining load ends, so the cancelled waiter did not leave it
  // taken.
  EXPECT_FALSE(service.IsLoadingPageCommonInfo());
}

TEST_F(PageCommonServiceTest, TheWalletBalanceIsReadAfterEachLoadAndAChangeIsAnnouncedOnce) {
  // Both the wallet and the feature must be in place before the page-common read, because that
  // load decides whether a balance is requested.
  InstallWallet(wallet);
  LoadFeatures({"wallet"});
  (void)Await(service.GetPageCommonInfoAsync(false));
  // The awaited load is complete although the wallet has not answered: the balance read runs on
  // after it and is not part of the result.
  ASSERT_EQ(wallet->reads.size(), 1U);
  EXPECT_EQ(wallet->kinds[0], LocalUserWalletCacheKind::UnUseCache);
  EXPECT_FALSE(service.Domain()->BalanceEntity().IsWalletNtLoaded);
  wallet->reads[0].TrySetResult(NativeTokenRead{plat::Decimal::Parse("1.5"), ""});
  // The continuation of the completed read runs in a frame, so the new balance is looked at after
  // this step.
  engine.StepFrame();
  EXPECT_TRUE(service.Domain()->BalanceEntity().IsWalletNtLoaded);
  EXPECT_EQ(service.Domain()->BalanceEntity().WalletNt, plat::Decimal::Parse("1.5"));
  EXPECT_EQ(CountOf(PageCommonEvent::UpdateWalletNt), 1U);

  // The next load keeps the amount, not loaded, until its own read; an equal amount
  // ("1.50") announces nothing.
  (void)Await(service.GetPageCommonInfoAsync(true));
  EXPECT_EQ(service.Domain()->BalanceEntity().WalletNt, plat::Decimal::Parse("1.5"));
  EXPECT_FALSE(service.Domain()->BalanceEntity().IsWalletNtLoaded);
  wallet->reads[1].TrySetResult(NativeTokenRead{plat::Decimal::Parse("1.50"), ""});
  engine.StepFrame();
  EXPECT_TRUE(service.Domain()->BalanceEntity().IsWalletNtLoaded);
  EXPECT_EQ(CountOf(PageCommonEvent::UpdateWalletNt), 1U);

  // Two reads completing in the other order: each compares with what is held then.
  (void)Await(service.GetPageCommonInfoAsync(true));
  (void)Await(service.GetPageCommonInfoAsync(true));
  ASSERT_EQ(wallet->reads.size(), 4U);
  // The later read completes first and changes the held 1.5 to 4, the second announcement. When
  // reads[2] then brings 4, it equals the held amount and the count stays at 2. Compared with the
  // amount at its own start, 1.5, it would have announced again.
  wallet->reads[3].TrySetResult(NativeTokenRead{plat::Decimal::Parse("4"), ""});
  engine.StepFrame();
  wallet->reads[2].TrySetResult(NativeTokenRead{plat::Decimal::Parse("4"), ""});
  engine.StepFrame();
  EXPECT_EQ(service.Domain()->BalanceEntity().WalletNt, plat::Decimal::Parse("4"));
  EXPECT_EQ(CountOf(PageCommonEvent::UpdateWalletNt), 2U);
}

TEST_F(PageCommonServiceTest, AWalletReadThatReportsAnErrorChangesNothing) {
  InstallWallet(wallet);
  LoadFeatures({"wallet"});
  (void)Await(service.GetPageCommonInfoAsync(false));
  wallet->reads[0].TrySetResult(NativeTokenRead{plat::Decimal::Parse("2"), ""});
  engine.StepFrame();
  (void)Await(service.GetPageCommonInfoAsync(true));
  // The error text decides, not the amount: the zero that comes with it must not replace the 2
  // from the first read.
  wallet->reads[1].TrySetResult(NativeTokenRead{plat::Decimal::Zero, "the node did not answer"});
  engine.StepFrame();
  EXPECT_EQ(service.Domain()->BalanceEntity().WalletNt, plat::Decimal::Parse("2"));
  EXPECT_FALSE(service.Domain()->BalanceEntity().IsWalletNtLoaded);
  EXPECT_EQ(CountOf(PageCommonEvent::UpdateWalletNt), 1U);
  // A read that fails outright reaches no one and changes nothing either.
  (void)Await(service.GetPageCommonInfoAsync(true));
  wallet->reads[2].TrySetException(std::make_exception_ptr(std::runtime_error("no chain")));
  engine.StepFrame();
  // The load itself lowered this flag, and a failed read does not raise it again.
  EXPECT_FALSE(service.Domain()->BalanceEntity().IsWalletNtLoaded);
  EXPECT_EQ(CountOf(PageCommonEvent::UpdateWalletNt), 1U);
}

TEST_F(PageCommonServiceTest, WithoutTheWalletFeatureOrALocalWalletNothingIsRead) {
  struct Case {
    const char* name;
    std::vector<std::string> features;
    bool created;
  } cases[] = {{"feature off", {"chat"}, true}, {"feature other case", {"Wallet"}, true}, {"no local wallet", {"wallet"}, false}};
  InstallWallet(wallet);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    wallet->created = c.created;
    LoadFeatures(c.features);
    // A new service for each case has never held a wallet amount, so zero and not loaded is the
    // right expectation each time.
    PageCommonInfoService fresh(settings);
    (void)Await(fresh.GetPageCommonInfoAsync(false));
    (void)Await(fresh.GetPageCommonInfoAsync(true));
    engine.StepFrame();
    // The wallet is shared by the cases, so a read requested in one would also show in those after
    // it.
    EXPECT_TRUE(wallet->reads.empty());
    EXPECT_FALSE(fresh.Domain()->BalanceEntity().IsWalletNtLoaded);
    EXPECT_EQ(fresh.Domain()->BalanceEntity().WalletNt, plat::Decimal::Zero);
  }
  EXPECT_EQ(CountOf(PageCommonEvent::UpdateWalletNt), 0U);
}

TEST_F(PageCommonServiceTest, InventoryCountsNeverExpireAndReloadOnlyWhenForcedOrCleared) {
  server.AddTackle(player.userId);
  server.AddTackleBox(player.userId);
  const auto stats = Await(service.GetInventoryStatsAsync(false));
  // An ASSERT, because the lines below dereference the value and must not run without it.
  ASSERT_TRUE(stats.InventoryStats);
  EXPECT_EQ(stats.InventoryStats->tacklesCount, 2);
  EXPECT_EQ(stats.InventoryStats->tackleBoxesCount, 1);
  // One day, far beyond the 200 seconds after which the page-common cache expires.
  clock.AdvanceMilliseconds(86400000);
  EXPECT_TRUE(service.GetInventoryStatsAsync(false).IsHit());
  // The new tackle exists on the server alone; the client's count stays at 2 until the forced read
  // brings 3.
  server.AddTackle(player.userId);
  EXPECT_EQ(Await(service.GetInventoryStatsAsync(true)).InventoryStats->tacklesCount, 3);
  service.ClearInventoryStatsCache();
  (void)Await(service.GetInventoryStatsAsync(false));
  // The first read, the forced one and the one after the clear each cost a request; the hit a day
  // later cost none.
  EXPECT_EQ(Count("inventoryStats"), 3U);
  EXPECT_EQ(Count("balance"), 0U) << "the counts load on their own";
}

}  // namespace
}  // namespace nerolu::test
