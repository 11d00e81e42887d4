// The in-app purchase manager driven as the shop page drives it, over the store stand-in
// and against the local game server: a purchase from the store to the removal of its
// receipt, purchases the user did not start, deferral, each failure, the payload wait,
// buy-and-open, overlapping purchases, letter case, the app stopping at each point of a
// purchase and the next run resolving it, and the bounded product wait. The loading
// overlay's count is back at zero after every road.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "framework/presentation/localize/KivLocalize.h"
#include "game/pages/shop/iap/IapPurchaseReceiptUtil.h"
#include "tests/game/pages/iap/IapTestSupport.h"

namespace nerolu::test {
namespace {

using PurchaseManagerTest = IapFixture;

// Load must return exactly these, in the order of the server's shop items. Item 104 has no entry
// because it is not a store item.
const std::vector<std::string> kAllPrices{"gem_100 $0.99", "gem_500 $4.99", "chest_1 $1.99"};

// Walks one run through three answers: a grant, a refusal that leaves the purchase open, and the
// resend of that open purchase. The store numbers its transactions in order, so the first Buy is
// GPA.0000-1 and the second GPA.0000-2.
TEST_F(PurchaseManagerTest, AUserPurchaseIsGrantedConfirmedAfterAcceptanceAndItsReceiptRemoved) {
  auto& run = NewRun();
  EXPECT_EQ(Load(run), kAllPrices);
  // Must stop the test when nothing was fetched, since back() on an empty list is undefined.
  ASSERT_FALSE(store->productFetches().empty());
  std::vector<std::string> registered;
  for (const auto& d : store->productFetches().back()) registered.push_back(d.id);
  EXPECT_EQ(registered, (std::vector<std::string>{"gem_100", "gem_500", "chest_1"})) << "the non-store item is left out";

  run.shop->Buy("gem_100", false);
  // Checked before a frame has run: the overlay is opened inside the Buy call itself.
  EXPECT_EQ(OpenOverlays(), 1);
  // This mark separates a purchase the user started from one the store delivers on its own. Only
  // the latter raises the manager's alert before completion.
  EXPECT_TRUE(run.manager->IsUserTriggered("gem_100"));
  // The log grows over the whole life of the run, so the counts passed here are totals: 1 now, 2
  // after the refusal, 4 after the reload.
  RunUntilLines(run, 1);
  EXPECT_EQ(run.shop->Lines(), std::vector<std::string>{"complete gem_100 plain Tackle"});
  EXPECT_FALSE(IsAlertShown()) << "a user purchase shows no alert of the manager";
  ASSERT_EQ(store->confirmations().size(), 1u);
  EXPECT_EQ(store->confirmations()[0]->info->transactionId.value(), "GPA.0000-1");
  EXPECT_EQ(Granted(), std::vector<std::string>{"GPA.0000-1"});
  EXPECT_TRUE(Stored().empty());
  EXPECT_EQ(OpenOverlays(), 0);

  // Refused: nothing is confirmed and the receipt stays for the resend.
  peers->server.RefuseIapReceipt("GPA.0000-2", "SERVER_BUSY", 1);
  // The refusal is set up before the purchase and holds for one send; the resend of the same
  // receipt further down is granted.
  run.shop->Buy("gem_100", false);
  RunUntilLines(run, 2);
  // The server answered SERVER_BUSY; the page gets the code in lower case.
  EXPECT_EQ(run.shop->Lines().back(), "refused server_busy");
  EXPECT_EQ(store->confirmations().size(), 1u);
  EXPECT_EQ(Stored().size(), 1u);
  EXPECT_EQ(OpenOverlays(), 0);

  // The next shop load resends it (granted, alert, completion without a product), then the
  // store delivers the still unconfirmed purchase again: already processed, now confirmed.
  auto load = ShopHarness::LoadAsync(run.shop.get(), service, {});
  // The alert has to be taken before the load is run to its end, because the resend that raises it
  // is an earlier step of that load than the store start.
  RunUntilShown("Alert");
  EXPECT_EQ(TakeAlert(), (std::pair<std::string, std::string>{"Purchase", "An earlier purchase has been completed and its item delivered."}));
  RunToEnd(load, 6000);
  // Two lines from before, one for the resend, and one for the store's own delivery of the same
  // purchase.
  RunUntilLines(run, 4);
  EXPECT_EQ(run.shop->Lines(), (std::vector<std::string>{"complete gem_100 plain Tackle", "refused server_busy",
                                                          "complete resend plain Tackle", "refused already_processed"}));
  // One confirmation for each transaction. An already processed answer settles a purchase just as
  // a grant does, whereas server_busy left the count at 1.
  EXPECT_EQ(store->confirmations().size(), 2u);
  EXPECT_TRUE(store->UnfinishedOrders().empty());
  EXPECT_EQ(Granted().size(), 2u) << "granted once however often it was sent";
  EXPECT_TRUE(Stored().empty());
  EXPECT_EQ(OpenOverlays(), 0);
}

TEST_F(PurchaseManagerTest, APurchaseTheUserDidNotStartShowsItsAlertBeforeTheCompletion) {
  // Added before the run exists, so no Buy has marked gem_500 as started by the user.
  store->AddUnfinishedOrder("gem_500", "GPA.old-1", Receipt("GPA.old-1"));
  auto& run = NewRun();
  // The load reaches its end though nobody has taken the alert yet: a purchase delivered by the
  // store does not hold up the price list.
  EXPECT_EQ(Load(run), kAllPrices);
  RunUntilShown("Alert");
  EXPECT_TRUE(run.shop->Lines().empty()) << "the alert comes first";
  EXPECT_EQ(TakeAlert().second, "An earlier purchase has been completed and its item delivered.");
  RunUntilLines(run, 1);
  EXPECT_EQ(run.shop->Lines(), std::vector<std::string>{"complete gem_500 plain Item"});
  EXPECT_EQ(Granted(), std::vector<std::string>{"GPA.old-1"});
  EXPECT_EQ(store->confirmations().size(), 1u);
  EXPECT_EQ(OpenOverlays(), 0);
}

TEST_F(PurchaseManagerTest, ADeferredPurchaseClosesTheOverlayAFrameLaterAndTellsThePageNothing) {
  store->set_deferPurchases(true);
  auto& run = NewRun();
  Load(run);
  // Asks for buy-and-open so that both marks are set and their clearing below means something.
  run.shop->Buy("gem_100", true);
  EXPECT_EQ(OpenOverlays(), 1);
  Frames(4);
  EXPECT_EQ(OpenOverlays(), 0);
  // The harness closes the overlay only in its handlers, and none ran, so the manager itself
  // closed it here.
  EXPECT_TRUE(run.shop->Lines().empty());
  EXPECT_FALSE(run.manager->IsUserTriggered("gem_100"));
  EXPECT_FALSE(run.manager->IsBuyAndOpen("gem_100"));
}

// One run serves the whole loop, so a mark or an overlay left over from one failure would show up
// in the next round.
TEST_F(PurchaseManagerTest, EachStoreFailureReachesThePageOneFrameLaterWithTheIdsCleared) {
  auto& run = NewRun();
  Load(run);
  const PurchaseFailureReason reasons[] = {
      PurchaseFailureReason::PurchasingUnavailable, PurchaseFailureReason::ExistingPurchasePending,
      PurchaseFailureReason::SignatureInvalid,      PurchaseFailureReason::UserCancelled,
      PurchaseFailureReason::PaymentDeclined,       PurchaseFailureReason::DuplicateTransaction,
      PurchaseFailureReason::ValidationFailure};
  std::size_t heard = 0;
  for (const auto reason : reasons) {
    SCOPED_TRACE(static_cast<int>(reason));
    store->set_purchaseFailure(reason);
    run.shop->Buy("gem_500", true);
    RunUntilLines(run, ++heard);
    EXPECT_EQ(run.shop->Lines().back(), "failed gem_500 " + std::to_string(static_cast<int>(reason)));
    EXPECT_FALSE(run.manager->IsUserTriggered("gem_500"));
    EXPECT_FALSE(run.manager->IsBuyAndOpen("gem_500"));
    EXPECT_EQ(OpenOverlays(), 0);
  }
  // Lifts the forced failure, so that the next one comes from the empty id alone.
  store->set_purchaseFailure(std::nullopt);

  // An empty product id: the store names no product.
  run.shop->Buy("", false);
  EXPECT_EQ(run.shop->Lines().size(), heard) << "never inside BuyProduct";
  RunUntilLines(run, ++heard);
  // "none" is what the harness writes for a null product; the number is the failure reason's enum
  // value.
  EXPECT_EQ(run.shop->Lines().back(), "failed none 2");
  EXPECT_EQ(OpenOverlays(), 0);
  EXPECT_EQ(Sends(), 0u);
}

TEST_F(PurchaseManagerTest, BuyingBeforeTheStoreIsReadyFailsWithoutAProductAndForgetsTheRequest) {
  auto& run = NewRun();
  // Only the callbacks are installed. Without InitializeAsync the store is never connected, which
  // is the state under test.
  run.shop->InstallCallbacks();
  run.shop->Buy("gem_100", false);
  EXPECT_TRUE(run.shop->Lines().empty());
  RunUntilLines(run, 1);
  EXPECT_EQ(run.shop->Lines(), std::vector<std::string>{"failed none 8"});
  // The failure carries no product id to look the request up by, so clearing marks by the reported
  // product alone would leave this one behind, and a later delivery would pass for a user
  // purchase.
  EXPECT_FALSE(run.manager->IsUserTriggered("gem_100")) << "the request is forgotten though the store named no product";
  EXPECT_EQ(OpenOverlays(), 0);
}

TEST_F(PurchaseManagerTest, TheReceiptIsSentAsSoonAsItsProofArrivesAndRefusedWhenItNeverDoes) {
  // At 30 frames a second the polls fall near frames 30, 60 and 90, so a proof arriving at frame
  // 65 is missed twice and seen by the third.
  store->set_payloadDelayFrames(65);  // after the second poll of one second, before the third
  auto& run = NewRun();
  Load(run);
  run.shop->Buy("gem_100", false);
  const std::int64_t start = plat::PlayerLoop::Current()->FrameCount();
  RunUntilLines(run, 1);
  const std::int64_t took = plat::PlayerLoop::Current()->FrameCount() - start;
  EXPECT_EQ(run.shop->Lines(), std::vector<std::string>{"complete gem_100 plain Tackle"});
  EXPECT_GE(took, 65);
  // The limit of 120 frames leaves room after the third poll for the send and its answer, yet
  // would catch a wait that always runs its full fifteen polls.
  EXPECT_LT(took, 4 * 30) << "sent at the third poll";

  store->set_payloadDelayFrames(-1);  // never
  run.shop->Buy("gem_100", false);
  const std::int64_t second = plat::PlayerLoop::Current()->FrameCount();
  RunUntilLines(run, 2);
  EXPECT_EQ(run.shop->Lines().back(), "refused receipt_not_ready");
  // Fifteen seconds are 450 frames; two are allowed for rounding at the edges.
  EXPECT_GE(plat::PlayerLoop::Current()->FrameCount() - second, 15 * 30 - 2) << "fifteen polls a second apart";
  // The one send is that of the first purchase.
  EXPECT_EQ(Sends(), 1u) << "a receipt without proof is neither stored nor sent";
  EXPECT_TRUE(Stored().empty());
  EXPECT_EQ(OpenOverlays(), 0);
}

TEST_F(PurchaseManagerTest, OverlappingPurchasesEachCompleteWithTheirOwnAnswer) {
  auto& run = NewRun();
  Load(run);
  // No frame runs between the three calls, so the purchases are in flight together and the overlay
  // count reaches 3.
  run.shop->Buy("gem_100", false);
  run.shop->Buy("gem_500", false);
  run.shop->Buy("chest_1", true);
  EXPECT_EQ(OpenOverlays(), 3);
  RunUntilLines(run, 3);
  auto lines = run.shop->Lines();
  // The order in which the answers arrive is not part of the contract, so the lines are sorted
  // before the comparison.
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"complete chest_1 open BuyAndOpenShopItemResult", "complete gem_100 plain Tackle",
                                             "complete gem_500 plain Item"}));
  EXPECT_EQ(Granted().size(), 3u);
  EXPECT_EQ(store->confirmations().size(), 3u);
  EXPECT_EQ(OpenOverlays(), 0);
}

TEST_F(PurchaseManagerTest, AlreadyProcessedInCapitalsIsConfirmedRemovedAndPassedOnInLowerCase) {
  // The capitals matter: the code has to be recognised whatever its case, or the receipt would
  // stay stored as after any other refusal.
  peers->server.RefuseIapReceipt("GPA.0000-1", "ALREADY_PROCESSED", 1);
  auto& run = NewRun();
  Load(run);
  run.shop->Buy("gem_100", false);
  RunUntilLines(run, 1);
  EXPECT_EQ(run.shop->Lines(), std::vector<std::string>{"refused already_processed"});
  EXPECT_EQ(store->confirmations().size(), 1u);
  EXPECT_TRUE(Stored().empty());
  // The server granted nothing here, so confirmation and removal rest on the answer code alone.
  EXPECT_TRUE(Granted().empty());
  EXPECT_EQ(OpenOverlays(), 0);
}

TEST_F(PurchaseManagerTest, StoppedDuringThePayloadWaitTheNextRunValidatesTheDeliveredPurchase) {
  store->set_payloadDelayFrames(-1);
  auto& first = NewRun();
  Load(first);
  first.shop->Buy("gem_100", false);
  // Frame 40 lies after the first poll and well before the fifteenth, so the stop hits a
  // validation that is still waiting.
  Frames(40);
  EXPECT_EQ(first.manager->RunningValidations(), 1);
  first.Stop();
  // Gives the cancelled wait frames in which to unwind before the state is checked.
  Frames(2);
  kiv::KivUI::CloseLoading(true);  // the app's end takes its overlay along
  EXPECT_TRUE(Stored().empty());
  EXPECT_EQ(Sends(), 0u);
  EXPECT_TRUE(store->confirmations().empty());

  // The proof arrives while no run is active. The delay setting stays at never, so only this
  // transaction has one.
  store->DeliverPayload("GPA.0000-1");
  // The runs are held by pointer, so the reference to the first stays valid when the list grows.
  // The new manager has no mark for gem_100, hence the alert.
  auto& second = NewRun();
  EXPECT_EQ(Load(second), kAllPrices);
  RunUntilShown("Alert");
  EXPECT_EQ(TakeAlert().second, "An earlier purchase has been completed and its item delivered.");
  RunUntilLines(second, 1);
  EXPECT_EQ(second.shop->Lines(), std::vector<std::string>{"complete gem_100 plain Tackle"});
  EXPECT_TRUE(first.shop->Lines().empty());
  EXPECT_EQ(Granted(), std::vector<std::string>{"GPA.0000-1"});
  EXPECT_EQ(store->confirmations().size(), 1u);
  EXPECT_TRUE(Stored().empty());
  EXPECT_EQ(OpenOverlays(), 0);
}

TEST_F(PurchaseManagerTest, AReceiptStoredButNotAnsweredIsResentByTheNextRunThenConfirmed) {
  auto& first = NewRun();
  Load(first);
  // The send fails (a reply error): the receipt was stored first and stays.
  peers->server.FailNextWithError("buyShopItemIap", "APP_INTERNAL", "down for a moment");
  first.shop->Buy("gem_500", false);
  RunUntilLines(first, 1);
  // A failed reply has no refusal code, which leaves the text after "refused" empty.
  EXPECT_EQ(first.shop->Lines(), std::vector<std::string>{"refused "}) << "no code: the page reports it as unsent";
  ASSERT_EQ(Stored().size(), 1u) << "stored before it was sent";
  EXPECT_TRUE(store->confirmations().empty());
  EXPECT_TRUE(Granted().empty());
  EXPECT_EQ(OpenOverlays(), 0);
  first.Stop();
  Frames(2);

  auto& second = NewRun();
  auto load = ShopHarness::LoadAsync(second.shop.get(), service, {});
  RunUntilShown("Alert");
  EXPECT_EQ(TakeAlert().second, "An earlier purchase has been completed and its item delivered.");
  RunToEnd(load, 6000);
  RunUntilLines(second, 2);
  // The resend works from the stored receipt and has no store product, hence "resend". The store
  // then delivers the unconfirmed order, and that second send is what gets it confirmed.
  EXPECT_EQ(second.shop->Lines(), (std::vector<std::string>{"complete resend plain Item", "refused already_processed"}));
  EXPECT_EQ(Granted().size(), 1u);
  EXPECT_EQ(store->confirmations().size(), 1u);
  EXPECT_TRUE(Stored().empty());
  EXPECT_EQ(OpenOverlays(), 0);
}

TEST_F(PurchaseManagerTest, StoppedAfterAcceptanceTheNextRunRemovesTheReceiptAndConfirms) {
  // The state the stop leaves: granted by the server, stored, unconfirmed at the store.
  store->AddUnfinishedOrder("gem_100", "GPA.c-3", Receipt("GPA.c-3"));
  // Rebuilt by hand instead of stopping a run at the right frame. The direct send below goes past
  // the manager, so the server grants the purchase while receipt and order stay open.
  Store(101, "gem_100", Receipt("GPA.c-3"));
  auto send = service->GetBuyShopItemIapAsync(ShopItemId(101), IapPurchaseReceiptUtil::CreateIapReceiptInput(Receipt("GPA.c-3")));
  RunToEnd(send);
  ASSERT_EQ(Granted(), std::vector<std::string>{"GPA.c-3"});

  auto& run = NewRun();
  auto load = ShopHarness::LoadAsync(run.shop.get(), service, {});
  RunUntilShown("Alert");
  EXPECT_EQ(TakeAlert().second, "This purchase has already been processed.");
  RunToEnd(load, 6000);
  // Checked before waiting for the page: the resend has removed the receipt by the end of the
  // load.
  EXPECT_TRUE(Stored().empty());
  RunUntilLines(run, 1);
  // A single line, from the store's delivery. The resend met the same answer but told the user by
  // alert and the page nothing.
  EXPECT_EQ(run.shop->Lines(), std::vector<std::string>{"refused already_processed"});
  EXPECT_EQ(store->confirmations().size(), 1u);
  EXPECT_EQ(Granted().size(), 1u);
  EXPECT_EQ(OpenOverlays(), 0);
}

TEST_F(PurchaseManagerTest, TheFailedResendAlertIsShownOncePerRun) {
  // A text that is no receipt fails on each load and stays stored, which lets the second run below
  // meet it again.
  Store(101, "gem_100", "not json");
  auto& first = NewRun();
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    auto load = ShopHarness::LoadAsync(first.shop.get(), service, {});
    if (visit == 0) {
      RunUntilShown("Alert");
      const auto [title, text] = TakeAlert();
      EXPECT_EQ(title, "Error");
      EXPECT_EQ(text, "Some purchases could not be delivered yet. They will be tried again later.");
      // The generic error text, which the other places show, says nothing of purchases.
      const std::string generic = kiv::KivLocalize::CommonStr("ErrorMessage");
      EXPECT_FALSE(generic.empty() || generic.starts_with("No text for"));
      EXPECT_EQ(generic.find("purchase"), std::string::npos) << generic;
    }
    RunToEnd(load, 6000);
    // On the second visit the resend fails again, but this run has already shown its alert.
    EXPECT_FALSE(IsAlertShown());
  }
  // Whether the alert was shown is remembered by the run and not on disk, so a new run shows it
  // once more.
  auto& second = NewRun();
  auto load = ShopHarness::LoadAsync(second.shop.get(), service, {});
  RunUntilShown("Alert");
  TakeAlert();
  RunToEnd(load, 6000);
  EXPECT_EQ(OpenOverlays(), 0);
}

TEST_F(PurchaseManagerTest, TheProductWaitIsBoundedCancellableAndSkippedWithoutStoreItems) {
  auto& run = NewRun();
  auto none = run.manager->InitializeAsync({}, {});
  EXPECT_FALSE(RunToEnd(none));
  EXPECT_EQ(store->connects(), 0) << "no store item: no store connection";

  // The lambda returns the list by value, so the items outlive the temporary result they are read
  // from.
  const auto items = [&] {
    auto list = service->GetShopInfoAsync(true, {}).AsTask();
    return *RunToEnd(list).List();
  }();
  // Twenty frames are about two thirds of a second, well inside the five-second limit.
  store->set_connectDelayFrames(20);
  auto delayed = run.manager->InitializeAsync(items, {});
  EXPECT_TRUE(RunToEnd(delayed));

  // A fresh run, since the previous one already has its products and would not wait.
  auto& slow = NewRun();
  store->set_connectDelayFrames(100000);
  const std::int64_t start = plat::PlayerLoop::Current()->FrameCount();
  auto bounded = slow.manager->InitializeAsync(items, {});
  EXPECT_FALSE(RunToEnd(bounded, 1000));
  const std::int64_t took = plat::PlayerLoop::Current()->FrameCount() - start;
  EXPECT_GE(took, 5 * 30 - 2);
  // A 50 ms wait is one and a half frames at 30 a second and may take two, so a hundred of them
  // need 150 to 200 frames.
  EXPECT_LE(took, 100 * 2 + 5) << "at most a hundred waits of 50 ms";
  EXPECT_TRUE(slow.manager->GetLocalizedPrice("gem_100").empty());

  auto& cancelled = NewRun();
  plat::CancellationTokenSource source;
  // The connect delay is still far beyond the limit, so only the cancellation can end this wait
  // early. It surfaces as an exception, unlike the timeout, which returns false.
  auto waiting = cancelled.manager->InitializeAsync(items, source.Token());
  Frames(10);
  source.Cancel();
  EXPECT_THROW(RunToEnd(waiting), plat::OperationCanceledException);
}

}  // namespace
}  // namespace nerolu::test
