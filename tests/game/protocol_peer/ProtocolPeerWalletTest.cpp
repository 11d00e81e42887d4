// The client's operations against the local game server: moves to the chain and their history,
// spending, the backup key, and the spending NFT reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/protocol/AccountOperations.h"
#include "game/protocol/AllRecords.h"
#include "game/protocol/WalletOperations.h"
#include "tests/game/protocol_peer/ProtocolPeerTest.h"

namespace nerolu {
namespace {

using test::ProtocolPeerTest;
using test::Text;

// Checks wallet operations by following state through the peer: each test makes changes, then
// reads them back through other operations or the server's own model. The first test moves a token
// and a tackle out of spending and expects both in the history, so its balances and entry order
// rest on the order of the calls. The second goes from no second factor, through saving a key, to
// a lock that later saves cannot pass. The third compares filtered and unfiltered holdings.
// Refusals here are ordinary answers with a false flag, because Run fails on error codes.
const test::ExercisedOperations kWalletRun{
    "EncryptionKeyGraphQLApi",
    "GetContractsApiGraphQLApi",
    "GetMeGraphQLApi",
    "GetSpendingInfoGraphQLApi",
    "GetSpendingNftInfoGraphQLApi",
    "GetUsdAutoRatesGraphQLApi",
    "GetWalletInfoGraphQLApi",
    "LockEncryptionKeyGraphQLApi",
    "PrepareRequestingTransferringFungibleTokenGraphQLApi",
    "PrepareRequestingTransferringNonFungibleTokenGraphQLApi",
    "PrepareSettingOtpGraphQLApi",
    "RegisterTransactionHashGraphQLApi",
    "RequestTransferringFungibleTokenGraphQLApi",
    "RequestTransferringNonFungibleTokenGraphQLApi",
    "SaveEncryptionKeyGraphQLApi",
    "SetOtpGraphQLApi",
    "SpendingTransferHistoriesGraphQLApi",
    "UpdateMyWalletAddressGraphQLApi"};

TEST_F(ProtocolPeerTest, MovesToTheChainChangeSpendingAndShowInTheHistory) {
  // The first text is the GT balance and the last the UT balance, as the results below show: 5 GT
  // and 10.5 UT.
  server.SetBalance(player.userId, {"5", "0", "10.5"});
  const auto wallet = Run<GetWalletInfoGraphQLApi>();
  ASSERT_TRUE(wallet && wallet->contracts && wallet->me);
  EXPECT_EQ(wallet->contracts->size(), 9U);
  EXPECT_EQ(wallet->contracts->back()->kindValue(), EContractKind::NT);
  // No address is set yet; the update below supplies the one that the history later shows.
  EXPECT_FALSE(wallet->me->walletAddress);
  EXPECT_EQ(Run<GetContractsApiGraphQLApi>()->contracts->size(), 9U);
  EXPECT_EQ(Run<GetUsdAutoRatesGraphQLApi>()->usdAutoRates->ut, "0.05");

  const std::string address = "0x52908400098527886E0F7030069857D2E4169EE7";
  // An address this short is refused with updated == false, and the full address is still accepted
  // afterwards.
  EXPECT_FALSE(Run<UpdateMyWalletAddressGraphQLApi>([](auto& a) { a.SetNewWalletAddress("0x12"); })->updateMyWalletAddress->updated);
  const auto updated = Run<UpdateMyWalletAddressGraphQLApi>([&](auto& a) { a.SetNewWalletAddress(address); });
  EXPECT_EQ(updated->updateMyWalletAddress->me->walletAddress, address);
  EXPECT_EQ(Run<GetWalletInfoGraphQLApi>()->me->walletAddress, address);

  // Makes a new input for each call, so the preview and the request do not share one object.
  const auto tokenInput = [](const char* amount, ETokenType type) {
    auto in = std::make_shared<RequestTransferringFungibleTokenInput>();
    in->amount = amount;
    in->SetTokenTypeValue(type);
    return in;
  };
  // 20 is more than the 10.5 UT held, so the preview must say that the move cannot be requested.
  const auto tooMuch = Run<PrepareRequestingTransferringFungibleTokenGraphQLApi>(
      [&](auto& a) { a.SetRequestTransferringFungibleTokenInput(tokenInput("20", ETokenType::UT)); });
  EXPECT_FALSE(tooMuch->prepareRequestingTransferringFungibleToken->requestable);
  const auto preview = Run<PrepareRequestingTransferringFungibleTokenGraphQLApi>(
      [&](auto& a) { a.SetRequestTransferringFungibleTokenInput(tokenInput("2.25", ETokenType::UT)); });
  ASSERT_TRUE(preview->prepareRequestingTransferringFungibleToken->requestable);
  // Refers into `preview`, which has to outlive it.
  const auto& fee = preview->prepareRequestingTransferringFungibleToken->costs->front();
  EXPECT_EQ(fee->typeValue(), ECostType::GT);
  EXPECT_EQ(fee->amount, "1");
  const auto moved = Run<RequestTransferringFungibleTokenGraphQLApi>(
      [&](auto& a) { a.SetRequestTransferringFungibleTokenInput(tokenInput("2.25", ETokenType::UT)); });
  ASSERT_TRUE(moved->requestTransferringFungibleToken->success);
  // The amount and the fee come from different balances: 10.5 - 2.25 = 8.25 UT, and 5 - 1 = 4 GT.
  // The earlier previews must have taken nothing, or these sums would be lower.
  EXPECT_EQ(moved->requestTransferringFungibleToken->balance->ut, "8.25");
  EXPECT_EQ(moved->requestTransferringFungibleToken->balance->gt, "4");
  // The same balance is checked in the reply, in the server's model and in a separate read, so a
  // reply that was not stored would show.
  EXPECT_EQ(server.Balance(player.userId).ut, "8.25");
  EXPECT_EQ(Run<GetSpendingInfoGraphQLApi>()->balance->ut, "8.25");

  // Read before the transfer, because the player's list is empty afterwards while the id is still
  // needed for the repeat and the history.
  const std::uint64_t tackle = server.TackleIds(player.userId).front();
  const auto nftInput = [&] {
    auto in = std::make_shared<RequestTransferringNonFungibleTokenInput>();
    in->itemId = tackle;
    in->SetNftTypeValue(ENonFungibleTokenType::TACKLE);
    return in;
  };
  EXPECT_TRUE(Run<PrepareRequestingTransferringNonFungibleTokenGraphQLApi>([&](auto& a) {
                a.SetRequestTransferringNonFungibleTokenInput(nftInput());
              })->prepareRequestingTransferringNonFungibleToken->requestable);
  EXPECT_TRUE(Run<RequestTransferringNonFungibleTokenGraphQLApi>([&](auto& a) {
                a.SetRequestTransferringNonFungibleTokenInput(nftInput());
              })->requestTransferringNonFungibleToken->success);
  EXPECT_TRUE(server.TackleIds(player.userId).empty());
  // The tackle has already left the player, so the same request is now refused.
  EXPECT_FALSE(Run<RequestTransferringNonFungibleTokenGraphQLApi>([&](auto& a) {
                 a.SetRequestTransferringNonFungibleTokenInput(nftInput());
               })->requestTransferringNonFungibleToken->success)
      << "a tackle moves once";

  // "0x" and 64 hexadecimal digits, 66 characters in all.
  const std::string hash = "0x" + std::string(64, 'a');
  EXPECT_EQ(Run<RegisterTransactionHashGraphQLApi>([&](auto& a) { a.SetTransactionHash(hash); })->registerTransactionHash, true);
  // Registering the same hash again answers false and adds no second history entry, as the count
  // of three below shows.
  EXPECT_EQ(Run<RegisterTransactionHashGraphQLApi>([&](auto& a) { a.SetTransactionHash(hash); })->registerTransactionHash, false);

  const auto history = Run<SpendingTransferHistoriesGraphQLApi>();
  // One entry each for the token, the tackle and the hash, newest first. The refused repeats leave
  // no entry, so a fourth would mean that one of them was recorded.
  ASSERT_TRUE(history->spendingTransferHistories && history->spendingTransferHistories->size() == 3);
  const auto& latest = *history->spendingTransferHistories->front();
  EXPECT_EQ(latest.directionValue(), ESpendingTransferHistoryDirection::CHAIN_TO_SPENDING);
  EXPECT_EQ(latest.transactionHash, hash);
  // The list is held by pointer and so are its entries, hence one dereference before the index and
  // one after it.
  const auto& nft = *(*history->spendingTransferHistories)[1];
  EXPECT_EQ(nft.kindValue(), EContractKind::TACKLE);
  EXPECT_EQ(nft.idValue, Text(tackle));
  // The address stored by the update above; without that step there would be nothing to match
  // here.
  EXPECT_EQ(nft.oppositeAddress, address);
  const auto& token = *history->spendingTransferHistories->back();
  EXPECT_EQ(token.decimalValue, "2.25");
  EXPECT_EQ(token.statusValue(), ESpendingTransferHistoryStatus::TRANSACTING);
  const auto onlyTackles = Run<SpendingTransferHistoriesGraphQLApi>([](auto& a) {
    auto in = std::make_shared<SpendingTransferHistoriesQueryInput>();
    // Of the three entries only the tackle's has this kind, so one must remain.
    in->SetKindsValue(std::vector<EContractKind>{EContractKind::TACKLE});
    a.SetSpendingTransferHistoriesQueryInput(in);
  });
  EXPECT_EQ(onlyTackles->spendingTransferHistories->size(), 1U);
}

TEST_F(ProtocolPeerTest, TheBackupKeyNeedsASecondFactorAndStaysOnceLocked) {
  // Leaves otpToken empty when given nullopt, which lets the same helper stand for a player who
  // sends no code.
  const auto attest = [](std::optional<std::string> otp) {
    auto in = std::make_shared<AuthAttestationInput>();
    in->otpToken = std::move(otp);
    return in;
  };
  const auto save = [&](std::optional<std::string> otp, const char* key) {
    return Run<SaveEncryptionKeyGraphQLApi>([&](auto& a) {
      a.SetAuthAttestationInput(attest(otp));
      a.SetEncryptionKey(key);
    });
  };
  // Comes before SetUpOtp on purpose: a well-formed key is still refused while the player has no
  // second factor.
  EXPECT_FALSE(save(std::nullopt, "a2V5")->saveEncryptionKey->saved) << "no second factor is set up";
  // One code serves the rest of the test, because the manual clock it was computed from is not
  // moved here.
  const std::string code = SetUpOtp();
  EXPECT_FALSE(save("bad", "a2V5")->saveEncryptionKey->saved);
  // The code is right this time, so the refusal comes from the key text alone.
  EXPECT_FALSE(save(code, "not base64!")->saveEncryptionKey->saved);
  // Ten characters without "=" padding: the peer must accept the unpadded form and give it back
  // unchanged.
  const auto saved = save(code, "a2V5LW9uZQ");
  ASSERT_TRUE(saved->saveEncryptionKey->saved);
  EXPECT_EQ(saved->saveEncryptionKey->savedEncryptionKey, "a2V5LW9uZQ");
  EXPECT_TRUE(Run<GetMeGraphQLApi>()->me->encryptionKeySaved);
  const auto read = Run<EncryptionKeyGraphQLApi>([&](auto& a) { a.SetAuthAttestationInput(attest(code)); });
  EXPECT_TRUE(read->encryptionKey->ok);
  EXPECT_EQ(read->encryptionKey->encryptionKey, "a2V5LW9uZQ");
  // A key is saved by now, so its absence from this answer is due to the bad code and not to there
  // being nothing to show.
  const auto refused = Run<EncryptionKeyGraphQLApi>([&](auto& a) { a.SetAuthAttestationInput(attest("bad")); });
  EXPECT_FALSE(refused->encryptionKey->ok);
  EXPECT_FALSE(refused->encryptionKey->encryptionKey) << "a refused read shows no key";
  EXPECT_TRUE(Run<LockEncryptionKeyGraphQLApi>()->lockEncryptionKey);
  // Both the code and the key text are acceptable, so only the lock can refuse this. The answer
  // still carries the first key, which shows that it was not replaced.
  const auto locked = save(code, "b3RoZXI");
  EXPECT_FALSE(locked->saveEncryptionKey->saved);
  EXPECT_EQ(locked->saveEncryptionKey->savedEncryptionKey, "a2V5LW9uZQ");
}

TEST_F(ProtocolPeerTest, SpendingNftInfoAnswersEachHoldingFilteredByItsOwnQuery) {
  const auto tackle = server.TackleIds(player.userId).front();
  // From here each kind of holding has two entries, so a filter that was ignored would show as a
  // count of 2.
  const auto other = server.AddTackle(player.userId, "RARE");
  const auto box = server.AddTackleBox(player.userId, "EPIC");
  (void)server.AddTackleBox(player.userId);
  const auto item = server.AddItem(player.userId, "5001", "ZAVO");
  (void)server.AddItem(player.userId, "3001");

  // Each list obeys its own variable: one tackle by id, every box, one item by id.
  const auto info = Run<GetSpendingNftInfoGraphQLApi>([&](auto& api) {
    auto tackles = std::make_shared<TacklesQueryInput>();
    // Asks for the second tackle, not the first, so an answer that merely returned the first entry
    // would fail.
    tackles->ids = std::vector<std::uint64_t>{other};
    api.SetTacklesInput(tackles);
    // A query without ids sets no limit, so both boxes are expected, with the one added first at
    // the front.
    api.SetTackleBoxesInput(std::make_shared<TackleBoxesQueryInput>());
    auto items = std::make_shared<ItemsQueryInput>();
    items->ids = std::vector<std::uint64_t>{item};
    api.SetItemsInput(items);
  });
  ASSERT_TRUE(info && info->tackles && info->tackleBoxes && info->items);
  ASSERT_EQ(info->tackles->size(), 1U);
  EXPECT_EQ(info->tackles->front()->id, Text(other));
  EXPECT_EQ(info->tackleBoxes->size(), 2U);
  EXPECT_EQ(info->tackleBoxes->front()->id, Text(box));
  ASSERT_EQ(info->items->size(), 1U);
  EXPECT_EQ(info->items->front()->id, Text(item));
  ASSERT_TRUE(info->items->front()->itemMaster);
  EXPECT_EQ(info->items->front()->itemMaster->kindValue(), EItemMasterKind::ZAVO);

  // Without filters every holding comes back.
  const auto all = Run<GetSpendingNftInfoGraphQLApi>();
  ASSERT_TRUE(all && all->tackles && all->items);
  // The player's first tackle and the RARE one. The search that follows looks for the first by id,
  // so it does not depend on the order of the list.
  EXPECT_EQ(all->tackles->size(), 2U);
  EXPECT_NE(std::find_if(all->tackles->begin(), all->tackles->end(), [&](const auto& t) { return t->id == Text(tackle); }),
            all->tackles->end());
  EXPECT_EQ(all->items->size(), 2U);
}

}  // namespace
}  // namespace nerolu
