// The purchase receipts: reading the store's receipt text, the local receipt store on the
// save layer (the file deciphered by openssl), overlapping changes, and the resend against
// the local game server (three failed sends and the skip, "already_processed" in any
// letter case, two receipts of one shop item).

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/pages/shop/iap/IapPurchaseReceiptUtil.h"
#include "platform/async/WhenAll.h"
#include "tests/game/pages/iap/IapTestSupport.h"

namespace nerolu::test {
namespace {

// A row whose reads is false stops after the validity check, so its store, transactionId and
// payload texts are never compared.
struct ReceiptCase {
  const char* text;
  bool reads;
  const char* store;
  const char* transactionId;
  const char* payload;
  bool valid;
};

TEST(IapReceiptText, ReadsTheThreeMembersByExactNameAndIsValidOnlyWithTransactionAndPayload) {
  // A member that is null, missing, a number or an object reads as empty text and leaves the rest
  // of the receipt readable, while broken JSON, an array or a bare null gives no receipt at all. A
  // missing or null Store does not make a receipt invalid.
  const ReceiptCase cases[] = {
      {R"({"Store":"GooglePlay","TransactionID":"GPA.1","Payload":"p"})", true, "GooglePlay", "GPA.1", "p", true},
      {R"({"Store":"GooglePlay","TransactionID":"GPA.1"})", true, "GooglePlay", "GPA.1", "", false},
      {R"({"Store":"GooglePlay","Payload":"p"})", true, "GooglePlay", "", "p", false},
      {R"({"Store":null,"TransactionID":"GPA.1","Payload":"p","Other":1})", true, "", "GPA.1", "p", true},
      {R"({"transactionid":"GPA.1","payload":"p"})", true, "", "", "", false},
      {R"({"TransactionID":7,"Payload":"p"})", true, "", "", "p", false},
      {R"({"TransactionID":"","Payload":"p"})", true, "", "", "p", false},
      {R"({"TransactionID":"GPA.1","Payload":{"json":"inside"}})", true, "", "GPA.1", "", false},
      {"", false, "", "", "", false},
      {"not json", false, "", "", "", false},
      {R"({"TransactionID":"GPA.1")", false, "", "", "", false},
      {R"(["GPA.1","p"])", false, "", "", "", false},
      {"null", false, "", "", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto input = IapPurchaseReceiptUtil::CreateIapReceiptInput(c.text);
    // An assertion rather than an expectation, because the lines below dereference the input; one
    // mismatch ends the whole test, not just this row.
    ASSERT_EQ(input != nullptr, c.reads);
    // Runs for the unreadable rows too, where the input is null and the answer has to be false.
    EXPECT_EQ(IapPurchaseReceiptUtil::IsValidIapReceipt(input), c.valid);
    if (!input) continue;
    // The "?" stands for an unset optional, so a row expecting "" passes only when the member was
    // set to empty text.
    EXPECT_EQ(input->store.value_or("?"), c.store);
    EXPECT_EQ(input->transactionId.value_or("?"), c.transactionId);
    EXPECT_EQ(input->payload.value_or("?"), c.payload);
  }
  EXPECT_FALSE(IapPurchaseReceiptUtil::IsValidIapReceipt(nullptr));
}

TEST(IapReceiptText, AlreadyProcessedIsRecognisedInAnyLetterCaseAndCollectedInLowerCase) {
  struct Case {
    const char* code;
    bool alreadyProcessed;
    std::vector<std::string> collected;
  };
  // Only the letter case may differ: with a space in place of the underscore the code counts as an
  // ordinary error, yet it is still collected in lower case. An empty code adds no entry.
  const Case cases[] = {{"already_processed", true, {"already_processed"}},
                        {"ALREADY_PROCESSED", true, {"already_processed"}},
                        {"Already_Processed", true, {"already_processed"}},
                        {"already processed", false, {"already processed"}},
                        {"RECEIPT_NOT_READY", false, {"receipt_not_ready"}},
                        {"", false, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    std::vector<std::string> codes;
    // Starts as false, so the rows that expect true prove that the call sets it.
    bool shouldContinue = false;
    EXPECT_EQ(IapPurchaseReceiptServerSender::TryHandleAppError(c.code, &codes, shouldContinue), c.alreadyProcessed);
    EXPECT_EQ(shouldContinue, c.alreadyProcessed);
    EXPECT_EQ(codes, c.collected);
    // The code list is optional, and leaving it out must not change the answer.
    bool ignored = false;
    EXPECT_EQ(IapPurchaseReceiptServerSender::TryHandleAppError(c.code, nullptr, ignored), c.alreadyProcessed);
  }
}

using ReceiptStoreTest = IapFixture;

// Joins item id and transaction, as in "102:T3", so that one comparison checks the order, the item
// and the receipt together.
std::vector<std::string> TransactionsOf(const std::vector<LocalIapPurchaseReceiptData>& list) {
  std::vector<std::string> out;
  for (const auto& r : list) out.push_back(std::to_string(r.shopItemId) + ":" + IapPurchaseReceiptUtil::TransactionIdOf(r.receipt));
  return out;
}

TEST_F(ReceiptStoreTest, ReceiptsAreKeptByTransactionNewestFirstAndTheFileIsTheRecordEncrypted) {
  EXPECT_TRUE(Stored().empty()) << "no file reads as an empty list";
  Store(101, "gem_100", Receipt("T1"));
  Store(101, "gem_100", Receipt("T2"));  // a second pending purchase of the same item
  Store(102, "gem_500", Receipt("T3"));
  EXPECT_EQ(TransactionsOf(Stored()), (std::vector<std::string>{"102:T3", "101:T2", "101:T1"}));

  // The same transaction stored again is replaced in its place.
  Store(101, "gem_100", Receipt("T1", "proof-2"));
  // Replacing T1 must not move it to the front as a new receipt would, so it is still looked for
  // at index 2, now with the new proof.
  const auto stored = Stored();
  EXPECT_EQ(TransactionsOf(stored), (std::vector<std::string>{"102:T3", "101:T2", "101:T1"}));
  EXPECT_EQ(stored[2].receipt, Receipt("T1", "proof-2"));

  // Reads the deciphered file directly instead of through the repository, which pins the member
  // names and the order as they are written to disk.
  const nlohmann::json file = DecryptedReceiptFile();
  ASSERT_EQ(file["ReceiptDataList"].size(), 3u) << file.dump();
  EXPECT_EQ(file["ReceiptDataList"][0]["shopItemId"], 102);
  EXPECT_EQ(file["ReceiptDataList"][0]["productId"], "gem_500");
  EXPECT_EQ(file["ReceiptDataList"][2]["receipt"], Receipt("T1", "proof-2"));

  // This repository is created after the receipts were stored, so it can know them only from what
  // was saved.
  IapPurchaseReceiptRepository repository;
  auto remove = repository.RemoveReceiptDataByTransactionIdAsync("T2");
  RunToEnd(remove);
  EXPECT_EQ(TransactionsOf(Stored()), (std::vector<std::string>{"102:T3", "101:T1"})) << "the other receipt of 101 stays";
  // With T2 gone, T1 is the only receipt left for item 101, so the search by item has a single
  // possible answer.
  auto found = repository.FindReceiptDataByShopIdAsync(ShopItemId(101));
  EXPECT_EQ(IapPurchaseReceiptUtil::TransactionIdOf(RunToEnd(found).value().receipt), "T1");
  auto byShop = repository.RemoveReceiptDataByShopIdAsync(ShopItemId(102));
  RunToEnd(byShop);
  EXPECT_EQ(TransactionsOf(Stored()), (std::vector<std::string>{"101:T1"}));

  // Deleting everything removes the file itself, whereas a removal by transaction leaves a file
  // with an empty list, as the end of this test shows.
  auto all = repository.DeleteAllReceiptDataAsync();
  RunToEnd(all);
  EXPECT_FALSE(std::filesystem::exists(kiv::SaveFileSaveLoader::MakePath(SavaDataConst::IapPurchaseReceiptSaveFileName)));
  // Removing what is not stored still writes the file.
  auto missing = repository.RemoveReceiptDataByTransactionIdAsync("T9");
  RunToEnd(missing);
  EXPECT_TRUE(std::filesystem::exists(kiv::SaveFileSaveLoader::MakePath(SavaDataConst::IapPurchaseReceiptSaveFileName)));
  EXPECT_TRUE(DecryptedReceiptFile()["ReceiptDataList"].empty());
}

TEST_F(ReceiptStoreTest, OverlappingChangesEachKeepTheOthers) {
  Store(101, "gem_100", Receipt("T1"));
  Store(102, "gem_500", Receipt("T2"));
  IapPurchaseReceiptRepository repository;
  // Started together: two stores and a removal, each a read, a change and a write.
  std::vector<plat::Task<>> changes;
  // The tasks are collected first and awaited together, so a change that wrote back a list read
  // before another change finished would lose that other change.
  changes.push_back(repository.SaveReceiptDataAsync({103, "chest_1", Receipt("T3")}));
  changes.push_back(repository.RemoveReceiptDataByTransactionIdAsync("T1"));
  changes.push_back(repository.SaveReceiptDataAsync({101, "gem_100", Receipt("T4")}));
  auto all = plat::WhenAll(std::move(changes));
  RunToEnd(all);
  // From T2, T1 the changes apply in the order they were started: T3 goes to the front, T1 drops
  // out, then T4 goes to the front, giving T4, T3, T2.
  EXPECT_EQ(TransactionsOf(Stored()), (std::vector<std::string>{"101:T4", "103:T3", "102:T2"}));
}

TEST_F(ReceiptStoreTest, AReceiptIsSkippedForTheRunAfterThreeFailedSendsAndSentAgainInTheNextRun) {
  Store(101, "gem_100", Receipt("T1"));
  // The refusals match the number of sends the first run may make, so the server has none left
  // when the second run begins.
  peers->server.RefuseIapReceipt("T1", "SERVER_BUSY", 3);
  auto& first = NewRun();
  for (int pass = 1; pass <= 4; ++pass) {
    SCOPED_TRACE(pass);
    std::vector<std::string> codes;
    auto resend = first.sender->SendPendingReceiptsAsync({}, &codes, nullptr);
    const auto result = RunToEnd(resend);
    // The fourth pass still reports a failed item although it sends nothing, so a skipped receipt
    // does not look like a finished one.
    EXPECT_TRUE(result.HasFailedItem);
    EXPECT_FALSE(result.HasResolvedItem());
    // The count runs over all passes: 1, 2, 3 and then still 3, since min(4, 3) is 3.
    EXPECT_EQ(Sends(), static_cast<std::size_t>(std::min(pass, 3))) << "the fourth pass sends nothing";
    EXPECT_EQ(codes, pass <= 3 ? std::vector<std::string>{"server_busy"} : std::vector<std::string>{});
  }
  EXPECT_EQ(TransactionsOf(Stored()), (std::vector<std::string>{"101:T1"})) << "a refused receipt stays";
  EXPECT_TRUE(Granted().empty());

  // The next run counts afresh; the server now accepts it, once.
  auto& second = NewRun();
  auto resend = second.sender->SendPendingReceiptsAsync({}, nullptr, nullptr);
  const auto result = RunToEnd(resend);
  EXPECT_TRUE(result.HasBuyShopItem);
  EXPECT_FALSE(result.HasFailedItem);
  EXPECT_EQ(result.BuyShopItemEntity.BuyShopItemIapResult->typename_.value_or(""), "Tackle");
  EXPECT_TRUE(Stored().empty());
  EXPECT_EQ(Granted(), std::vector<std::string>{"T1"});
}

TEST_F(ReceiptStoreTest, AlreadyProcessedInCapitalsRemovesTheReceiptWithoutReportingItResolved) {
  Store(101, "gem_100", Receipt("T1"));
  // One refusal is enough, because the first such answer already removes the receipt from the
  // store.
  peers->server.RefuseIapReceipt("T1", "ALREADY_PROCESSED", 1);
  auto& run = NewRun();
  std::vector<std::string> codes;
  auto resend = run.sender->SendPendingReceiptsAsync({}, &codes, nullptr);
  const auto result = RunToEnd(resend);
  // The receipt is neither resolved nor failed: nothing was bought by this send, and there is
  // nothing left to retry.
  EXPECT_FALSE(result.HasResolvedItem());
  EXPECT_FALSE(result.HasFailedItem);
  EXPECT_EQ(codes, std::vector<std::string>{"already_processed"});
  EXPECT_TRUE(Stored().empty());
}

TEST_F(ReceiptStoreTest, TwoReceiptsOfOneItemAreBothResolvedAndGrantedOnceEach) {
  Store(102, "gem_500", Receipt("T1"));
  Store(102, "gem_500", Receipt("T2"));
  Store(103, "chest_1", Receipt("T3"));  // sold as buy-and-open: sent as such
  auto& run = NewRun();
  auto resend = run.sender->SendPendingReceiptsAsync({}, nullptr, nullptr);
  const auto result = RunToEnd(resend);
  // Newest first: T3 (buy-and-open), then T2 and T1 (plain): the last one wins.
  EXPECT_TRUE(result.HasBuyShopItem);
  // The result holds one kind of purchase at a time, so the plain purchases sent after T3 clear
  // its buy-and-open mark.
  EXPECT_FALSE(result.HasBuyAndOpenShopItem);
  EXPECT_EQ(result.BuyShopItemEntity.BuyShopItemIapResult->typename_.value_or(""), "Item");
  EXPECT_TRUE(Stored().empty());
  auto granted = Granted();
  // Sorted because this check is about each receipt being granted exactly once, not about the
  // order of the grants.
  std::sort(granted.begin(), granted.end());
  EXPECT_EQ(granted, (std::vector<std::string>{"T1", "T2", "T3"}));
  EXPECT_EQ(peers->Count("buyAndOpenShopItemIap"), 1u);
  EXPECT_EQ(peers->Count("buyShopItemIap"), 2u);

  // Sent once more (the store delivering them again), each is already processed.
  Store(102, "gem_500", Receipt("T1"));
  std::vector<std::string> codes;
  auto again = run.sender->SendPendingReceiptsAsync({}, &codes, nullptr);
  // The repeated receipt is answered as already processed, so it reports nothing resolved and the
  // number of grants stays at three.
  EXPECT_FALSE(RunToEnd(again).HasResolvedItem());
  EXPECT_EQ(codes, std::vector<std::string>{"already_processed"});
  EXPECT_EQ(Granted().size(), 3u) << "a store purchase is granted once";
}

TEST_F(ReceiptStoreTest, UnreadableAndProcessingReceiptsAreNotSent) {
  auto& run = NewRun();
  // With nothing stored the pass ends early and counts as no failure.
  auto empty = run.sender->SendPendingReceiptsAsync({}, nullptr, nullptr);
  EXPECT_FALSE(RunToEnd(empty).HasFailedItem);
  EXPECT_EQ(peers->Count("shopItems"), 0u) << "no receipt: the shop list is not loaded";

  Store(101, "gem_100", "not json");
  Store(102, "gem_500", Receipt("T2", ""));  // no proof
  Store(103, "chest_1", Receipt("T3"));
  // Two passes show that leaving these receipts unsent is stable: the second neither sends nor
  // drops what the first one left.
  for (int pass = 0; pass < 2; ++pass) {
    // The last argument tells the sender which transactions are being processed elsewhere; T3 is a
    // valid receipt and is held back only by this answer.
    auto resend = run.sender->SendPendingReceiptsAsync({}, nullptr, [](const std::string& id) { return id == "T3"; });
    const auto result = RunToEnd(resend);
    EXPECT_TRUE(result.HasFailedItem);
    EXPECT_FALSE(result.HasResolvedItem());
  }
  EXPECT_EQ(Sends(), 0u);
  // Even the receipt that cannot be read stays in the store; not being sendable is no reason to
  // delete it.
  EXPECT_EQ(Stored().size(), 3u);
}

}  // namespace
}  // namespace nerolu::test
