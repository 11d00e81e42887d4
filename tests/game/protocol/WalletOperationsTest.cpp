// The Wallet family of operations: the wallet, spending, transfers and the backup key.
// One row each, run against the scripted game-server peer by OperationsTest::CheckFamily.

#include <gtest/gtest.h>

#include <vector>

#include "game/protocol/WalletOperations.h"
#include "tests/game/protocol/OperationsTest.h"

namespace nerolu {
namespace {

using test::kMaxId;
using test::Make;
using test::OperationsTest;
using test::Row;

// Checks the wallet operations from one table: each row pairs an operation type with its name, a
// lambda that fills in its input and the exact JSON body expected for it. The list is handed to
// kWallet as a function, and the one test at the end passes kWallet to CheckFamily. Operations
// without input have an empty lambda and expect an empty object. An input member that a lambda
// leaves unset still stands in the body as null, so a member added to an input type also changes
// the expected text here.
const test::OperationFamily kWallet("Wallet", [] {
  return std::vector<test::OperationRow>{
      Row<GetWalletInfoGraphQLApi>(
          "GetWalletInfoGraphQLApi", [](auto&) {}, "{}"),
      Row<UpdateMyWalletAddressGraphQLApi>(
          "UpdateMyWalletAddressGraphQLApi",
          [](auto& a) { a.SetNewWalletAddress("0x52908400098527886E0F7030069857D2E4169EE7"); },
          R"({"newWalletAddress":"0x52908400098527886E0F7030069857D2E4169EE7"})"),
      Row<GetContractsApiGraphQLApi>(
          "GetContractsApiGraphQLApi", [](auto&) {}, "{}"),
      Row<GetSpendingInfoGraphQLApi>(
          "GetSpendingInfoGraphQLApi", [](auto&) {}, "{}"),
      Row<GetSpendingNftInfoGraphQLApi>(
          "GetSpendingNftInfoGraphQLApi",
          [](auto& a) {
            // Only one member is set, so the expected text shows the others, ids and
            // tackleBoxMintable, written as null rather than left out.
            a.SetTacklesInput(Make<TacklesQueryInput>([](auto& i) { i.nftTransferable = true; }));
            a.SetItemsInput(Make<ItemsQueryInput>([](auto& i) { i.nftTransferable = true; }));
          },
          R"({"tacklesInput":{"ids":null,"nftTransferable":true,"tackleBoxMintable":null},"itemsInput":{"ids":null,"nftTransferable":true}})"),
      Row<GetUsdAutoRatesGraphQLApi>(
          "GetUsdAutoRatesGraphQLApi", [](auto&) {}, "{}"),
      Row<PrepareRequestingTransferringFungibleTokenGraphQLApi>(
          "PrepareRequestingTransferringFungibleTokenGraphQLApi",
          [](auto& a) {
            a.SetRequestTransferringFungibleTokenInput(Make<RequestTransferringFungibleTokenInput>([](auto& i) {
              // Amounts travel as text. A number type could turn this one into exponent form or
              // round it to zero, while the body must repeat it digit for digit.
              i.amount = "0.0000000000000000000000000001";
              // The enumerator goes out by its name, here "NT", not by its number.
              i.SetTokenTypeValue(ETokenType::NT);
            }));
          },
          R"({"requestTransferringFungibleTokenInput":{"amount":"0.0000000000000000000000000001","tokenType":"NT"}})"),
      Row<RequestTransferringFungibleTokenGraphQLApi>(
          "RequestTransferringFungibleTokenGraphQLApi",
          [](auto& a) {
            a.SetRequestTransferringFungibleTokenInput(Make<RequestTransferringFungibleTokenInput>([](auto& i) {
              // The trailing zero has to survive: an amount parsed and printed again as a number
              // would come out as 12.5.
              i.amount = "12.50";
              i.SetTokenTypeValue(ETokenType::UT);
            }));
          },
          R"({"requestTransferringFungibleTokenInput":{"amount":"12.50","tokenType":"UT"}})"),
      Row<PrepareRequestingTransferringNonFungibleTokenGraphQLApi>(
          "PrepareRequestingTransferringNonFungibleTokenGraphQLApi",
          [](auto& a) {
            a.SetRequestTransferringNonFungibleTokenInput(Make<RequestTransferringNonFungibleTokenInput>([](auto& i) {
              // This is 2^53 + 1, the first whole number a double cannot hold. An id passing
              // through a double would arrive as 9007199254740992.
              i.itemId = 9007199254740993ULL;
              i.SetNftTypeValue(ENonFungibleTokenType::TACKLE_BOX);
            }));
          },
          R"({"requestTransferringNonFungibleTokenInput":{"itemId":9007199254740993,"nftType":"TACKLE_BOX"}})"),
      Row<RequestTransferringNonFungibleTokenGraphQLApi>(
          "RequestTransferringNonFungibleTokenGraphQLApi",
          [](auto& a) {
            a.SetRequestTransferringNonFungibleTokenInput(Make<RequestTransferringNonFungibleTokenInput>([](auto& i) {
              // The largest unsigned 64-bit value, 18446744073709551615; as a signed 64-bit number
              // it would be written as -1.
              i.itemId = kMaxId;
              i.SetNftTypeValue(ENonFungibleTokenType::ITEM);
            }));
          },
          R"({"requestTransferringNonFungibleTokenInput":{"itemId":18446744073709551615,"nftType":"ITEM"}})"),
      Row<RegisterTransactionHashGraphQLApi>(
          "RegisterTransactionHashGraphQLApi", [](auto& a) { a.SetTransactionHash("0xabcdef0123"); },
          R"({"transactionHash":"0xabcdef0123"})"),
      Row<SpendingTransferHistoriesGraphQLApi>(
          "SpendingTransferHistoriesGraphQLApi",
          [](auto& a) {
            a.SetSpendingTransferHistoriesQueryInput(Make<SpendingTransferHistoriesQueryInput>([](auto& i) {
              // A list of enumerators becomes an array of their names in the order given.
              i.SetKindsValue(std::vector<EContractKind>{EContractKind::GT, EContractKind::TACKLE});
            }));
          },
          R"({"spendingTransferHistoriesQueryInput":{"kinds":["GT","TACKLE"]}})"),
      Row<EncryptionKeyGraphQLApi>(
          "EncryptionKeyGraphQLApi",
          [](auto& a) {
            // One of the two proofs is given and the other stays null; the next row does it the
            // other way round.
            a.SetAuthAttestationInput(Make<AuthAttestationInput>([](auto& i) { i.otpToken = "112233"; }));
          },
          R"({"authAttestationInput":{"otpToken":"112233","webAuthnPublicKeyCredential":null}})"),
      Row<SaveEncryptionKeyGraphQLApi>(
          "SaveEncryptionKeyGraphQLApi",
          [](auto& a) {
            // The credential is itself JSON text but is sent as a string: the body holds "{}" in
            // quotes, not a nested object.
            a.SetAuthAttestationInput(
                Make<AuthAttestationInput>([](auto& i) { i.webAuthnPublicKeyCredential = "{}"; }));
            // The hyphen and the underscore must reach the body as they are, neither escaped nor
            // replaced.
            a.SetEncryptionKey("q83v_-A");
          },
          R"({"authAttestationInput":{"otpToken":null,"webAuthnPublicKeyCredential":"{}"},"encryptionKey":"q83v_-A"})"),
      Row<LockEncryptionKeyGraphQLApi>(
          "LockEncryptionKeyGraphQLApi", [](auto&) {}, "{}"),
  };
});

// One test covers the whole family, so a new wallet operation needs only a new row above.
TEST_F(OperationsTest, WalletOperationsSendTheirBodiesAndReadTheirRepliesLikeTheirJsonTwins) { CheckFamily(kWallet); }

}  // namespace
}  // namespace nerolu
