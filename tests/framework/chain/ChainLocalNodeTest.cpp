// The chain operations against a local chain with real contracts (a 6-decimal ERC-20 and
// an ERC-721), checked against the chain itself and against ethers as the independent
// encoder and signer.

#include <gtest/gtest.h>

#include "framework/chain/EvmChainController.h"
#include "framework/chain/abi/AbiCodec.h"
#include "framework/chain/accounts/Mnemonic.h"
#include "framework/chain/crypto/Address.h"
#include "framework/chain/crypto/Hex.h"
#include "framework/chain/numeric/BigIntegerMath.h"
#include "framework/chain/rpc/KivWeb3.h"
#include "framework/chain/transaction/SignedTransaction.h"
#include "tests/framework/chain/ChainTestFixture.h"
#include "tests/peers/chain/ChainPeer.h"
#include "tests/peers/chain/ScriptedRpcServer.h"

#include <atomic>
#include <cctype>
#include <functional>

namespace kiv::test {
namespace {

// The phrase comes from the peer, so the account the controller derives from it is the node's
// account 0, which holds the coins, tokens and NFTs used below.
constexpr const char* kPhrase = ChainPeer::kPhrase;

// GoogleTest builds a new fixture object for each test. The tests count on exact starting
// holdings: 1000000 tokens and three NFTs.
class ChainLocalNodeTest : public ::testing::Test {
 protected:
  ChainLocalNodeTest() : f(LocalChain(peer.Url())) {}

  // Asks the node directly and not through the controller, so the result can be used to check the
  // controller's own balance. Wei have 18 decimals: 10000000000000000 wei come back as 0.01.
  plat::Decimal NodeBalance(const std::string& address) {
    const auto wei = peer.Rpc("eth_getBalance", {address, "latest"}).get<std::string>();
    return chain::ScaleDown(chain::ToBig(BigInteger::FromHex(wei)), 18);
  }
  nlohmann::json NodeTransaction(const std::string& hash) { return peer.Rpc("eth_getTransactionByHash", {hash}); }
  // Turns a hexadecimal JSON-RPC quantity into an integer. A null value, as for a transaction the
  // node doesn't know, makes get<std::string>() throw, which fails the test.
  BigInteger Quantity(const nlohmann::json& value) { return BigInteger::FromHex(value.get<std::string>()); }
  // The peer encodes the call, giving the expected calldata without using the code under test.
  // Callers write integers as decimal strings, so large values don't depend on the range of a JSON
  // number.
  std::string Encode(const std::string& signature, nlohmann::json args) {
    return peer.Request({{"op", "encode"}, {"signature", signature}, {"args", std::move(args)}})["data"];
  }

  // Must stay declared before f: members are initialized in declaration order, and f is built from
  // peer.Url().
  ChainPeer peer;
  ChainFixture f;
};

TEST_F(ChainLocalNodeTest, SeededPhraseGivesTheNodesAccountAndBalance) {
  const auto account = f.controller->SpToAccount(kPhrase);
  EXPECT_EQ(account->Address(), peer.Account(0));
  // Checking the private key as well as the address compares the whole derivation with the
  // reference wallet, not just its end result.
  const auto reference = peer.Request({{"op", "wallet"}, {"phrase", kPhrase}});
  EXPECT_EQ(account->Address(), reference["address"].get<std::string>());
  EXPECT_EQ(account->PrivateKey(), reference["privateKey"].get<std::string>());

  auto balance = f.controller->GetNativeTokenUseSpAsync(kPhrase);
  const TokenBalanceReply reply = f.Run(balance);
  // GoogleTest evaluates the streamed part only when the check fails, so the empty optional isn't
  // dereferenced on the normal path. Many checks below rely on this.
  EXPECT_FALSE(reply.ErrorMessage) << *reply.ErrorMessage;
  EXPECT_EQ(reply.Balance, NodeBalance(account->Address()));
  EXPECT_LT(reply.Balance, plat::Decimal(1000)) << "the deployments cost gas";
  EXPECT_GT(reply.Balance, plat::Decimal(999));
  EXPECT_EQ(f.begun, 1);
  EXPECT_EQ(f.ended, 1);

  // No node is expected to answer at this port, so a lookup by chain id that used the custom URL
  // would fail instead of returning the same balance.
  EvmChainController::CustomRpcUrl = "http://127.0.0.1:1/";
  auto byChainId = f.controller->GetNativeTokenUseSpWithChainIdAsync(kPhrase, "1337");
  EXPECT_EQ(f.Run(byChainId).Balance, reply.Balance) << "the entry's endpoint, not the custom one";
  EvmChainController::CustomRpcUrl.reset();
  // The settings have no entry for chain 5. The reply then carries -1 as its balance and a message
  // that names the id.
  auto unknown = f.controller->GetNativeTokenUseSpWithChainIdAsync(kPhrase, "5");
  const TokenBalanceReply missing = f.Run(unknown);
  EXPECT_EQ(missing.Balance, plat::Decimal::MinusOne);
  EXPECT_EQ(missing.ErrorMessage, "Chain settings not found for chainId: 5");
  // The first balance call and the "1337" lookup account for the two; the lookup of chain 5 adds
  // none.
  EXPECT_EQ(f.begun, 2) << "no load actions without an entry";
}

TEST_F(ChainLocalNodeTest, CreatedPhrasesMatchTheReferenceDerivation) {
  // The first phrase is a well-known BIP-39 test phrase, which gives a repeatable case beside the
  // two newly created ones.
  std::vector<std::string> phrases = {"legal winner thank year wave sausage worth useful legal winner thank yellow",
                                      f.controller->CreateSecretRecoveryPhrase().SecretRecoveryPhrase,
                                      f.controller->CreateSecretRecoveryPhrase().SecretRecoveryPhrase};
  for (const auto& phrase : phrases) {
    // Round trip through the words: split and joined again, the phrase gives one account.
    std::string rejoined;
    // The words are joined with two spaces on purpose. A BIP-39 seed is computed from the phrase's
    // text, so SpToAccount has to normalize the spacing to reach the account that the reference
    // derives from the untouched phrase.
    for (const auto& word : chain::PhraseWords(phrase)) rejoined += (rejoined.empty() ? "" : "  ") + word;
    const auto account = f.controller->SpToAccount(rejoined);
    const auto reference = peer.Request({{"op", "wallet"}, {"phrase", phrase}});
    EXPECT_EQ(account->Address(), reference["address"].get<std::string>());
    EXPECT_EQ(account->PrivateKey(), reference["privateKey"].get<std::string>());
  }
}

TEST_F(ChainLocalNodeTest, TokenAndNftReads) {
  auto token = f.controller->GetTokenUseSpAsync(peer.Token(), "", kPhrase);
  const TokenBalanceReply balance = f.Run(token);
  EXPECT_FALSE(balance.ErrorMessage) << *balance.ErrorMessage;
  EXPECT_EQ(balance.Balance, plat::Decimal(1000000)) << "10^12 units of a 6-decimal token";
  const std::string abi =
      R"([{"type":"function","name":"balanceOf","inputs":[{"name":"account","type":"address"}],"outputs":[{"type":"uint256"}]}])";
  auto withAbi = f.controller->GetTokenUseSpAsync(peer.Token(), abi, kPhrase);
  EXPECT_EQ(f.Run(withAbi).Balance, plat::Decimal(1000000));
  // This ABI is valid but describes only decimals. The controller has to report the missing
  // function, with -1 as the balance, and not fall back to a balanceOf of its own.
  auto noBalanceOf = f.controller->GetTokenUseSpAsync(peer.Token(), R"([{"type":"function","name":"decimals"}])", kPhrase);
  const TokenBalanceReply refused = f.Run(noBalanceOf);
  EXPECT_EQ(refused.Balance, plat::Decimal::MinusOne);
  EXPECT_EQ(refused.ErrorMessage, "Function balanceOf not found in the contract ABI.");
  const auto account = f.controller->SpToAccount(kPhrase);
  auto decimals = f.controller->GetSmartContractDecimalsAsync(peer.Token(), account);
  EXPECT_EQ(f.Run(decimals), BigInteger(6));
  // The refused call counts here too: an error path that began a load action without ending it
  // would leave the two counters apart.
  EXPECT_EQ(f.begun, f.ended);

  auto count = f.controller->GetNftBalanceUseSpAsync(kPhrase, peer.Nft());
  EXPECT_EQ(f.Run(count).Balance, BigInteger(3));
  auto url = f.controller->GetNftTokenUrlUseSpAsync(2, kPhrase, peer.Nft());
  const TokenUrlReply tokenUrl = f.Run(url);
  EXPECT_EQ(tokenUrl.TokenUrl, "https://nft.example/meta/2");
  EXPECT_FALSE(tokenUrl.ErrorMessage);
  // Token 99 doesn't exist, so the contract reverts the read. The reply signals this with the text
  // "-1" as its URL and an error that names the failed eth_call.
  auto missing = f.controller->GetNftTokenUrlUseSpAsync(99, kPhrase, peer.Nft());
  const TokenUrlReply none = f.Run(missing);
  EXPECT_EQ(none.TokenUrl, "-1");
  ASSERT_TRUE(none.ErrorMessage);
  EXPECT_NE(none.ErrorMessage->find("eth_call"), std::string::npos) << *none.ErrorMessage;
  // Account 2 is an ordinary account without code. An eth_call to it succeeds with empty data, so
  // the reply must be -1: a zero would look like a contract in which the account owns nothing.
  auto notAContract = f.controller->GetNftBalanceUseSpAsync(kPhrase, peer.Account(2));
  EXPECT_EQ(f.Run(notAContract).Balance, BigInteger(-1));
}

TEST_F(ChainLocalNodeTest, NativeTokenAndNftSendsReachSuccess) {
  const std::string to = peer.Account(1);
  const auto account = f.controller->SpToAccount(kPhrase);
  // Read before any send, because the check near the end compares the recipient's gain with this
  // value.
  const plat::Decimal before = NodeBalance(to);

  auto estimate = f.controller->GetSendNativeTokenTransactionFeeUseSpAsync("0.01", to, kPhrase);
  const TransactionFeeReply fee = f.Run(estimate);
  ASSERT_EQ(fee.Result, GetGasResult::Success) << *fee.ErrorMessage;
  // 21000 is the fixed gas cost of a plain transfer to an account without code.
  EXPECT_EQ(*fee.EstimatedGas, BigInteger(21000));
  const BigInteger nodePrice = Quantity(peer.Rpc("eth_gasPrice"));
  // The expected price is the node's price plus 20 percent, multiplied before it is divided so
  // that integer division loses less. A node price of 2000000000 gives 2400000000.
  EXPECT_EQ(*fee.GasPrice, chain::FromBig(chain::ToBig(nodePrice) * 120 / 100));

  auto native = f.controller->SendNativeTokenUseSpAsync("0.01", to, std::nullopt, kPhrase);
  const SendTokenReply nativeSent = f.Run(native);
  ASSERT_EQ(nativeSent.Result, SendTokenResult::Success) << *nativeSent.ErrorMessage;
  auto token = f.controller->SendTokenUseSpAsync("1.5", to, std::nullopt, kPhrase, peer.Token(), "");
  const SendTokenReply tokenSent = f.Run(token);
  ASSERT_EQ(tokenSent.Result, SendTokenResult::Success) << *tokenSent.ErrorMessage;
  // This send brings its own gas limit, unlike the two before it, which pass nullopt and leave the
  // gas to the controller. The mined transaction is checked for exactly 200000 further down.
  auto nft = f.controller->SendNftUseSpAsync(1, to, BigInteger(200000), kPhrase, peer.Nft(), "");
  const SendTokenReply nftSent = f.Run(nft);
  ASSERT_EQ(nftSent.Result, SendTokenResult::Success) << *nftSent.ErrorMessage;

  for (const auto* sent : {&nativeSent, &tokenSent, &nftSent}) {
    auto status = f.controller->GetTransactionStatusUseSpAsync(sent->TransactionHash, kPhrase);
    EXPECT_EQ(f.Run(status).Status, WalletTransactionStatus::Success) << sent->TransactionHash;
    const auto tx = NodeTransaction(sent->TransactionHash);
    // The node reports addresses in lower case while Address() is in checksummed mixed case.
    // Parsing and encoding it again gives both sides one form, so the strings can be compared.
    EXPECT_EQ(tx["from"].get<std::string>(), chain::ToHexData(chain::ParseAddress(account->Address())));
    EXPECT_EQ(tx["type"], "0x2");
    // With the priority fee equal to the maximum fee, the price paid per gas is the full maximum
    // whatever the base fee is. The match with the estimate also needs the node's gas price to
    // stay the same across the sends.
    EXPECT_EQ(Quantity(tx["maxFeePerGas"]), *fee.GasPrice) << "the estimate's safe price";
    EXPECT_EQ(Quantity(tx["maxPriorityFeePerGas"]), *fee.GasPrice);
  }
  EXPECT_EQ(Quantity(NodeTransaction(nativeSent.TransactionHash)["value"]), BigInteger::Parse("10000000000000000"));
  // The token has 6 decimals, so "1.5" must be encoded as 1500000 units. An amount scaled by the
  // native coin's 18 decimals would show up here.
  EXPECT_EQ(NodeTransaction(tokenSent.TransactionHash)["input"], Encode("transfer(address,uint256)", {to, "1500000"}));
  EXPECT_EQ(NodeTransaction(nftSent.TransactionHash)["input"],
            Encode("transferFrom(address,address,uint256)", {account->Address(), to, "1"}));
  EXPECT_EQ(Quantity(NodeTransaction(nftSent.TransactionHash)["gas"]), BigInteger(200000)) << "the caller's gas";

  // The sender pays the gas, so the recipient gains exactly 0.01.
  EXPECT_EQ(NodeBalance(to), before + plat::Decimal::Parse("0.01"));
  auto tokens = f.controller->GetTokenUseSpAsync(peer.Token(), "", kPhrase);
  // 1000000 tokens less the 1.5 sent leave 999998.5; likewise, one of the three NFTs is gone
  // below.
  EXPECT_EQ(f.Run(tokens).Balance, plat::Decimal::Parse("999998.5"));
  auto nfts = f.controller->GetNftBalanceUseSpAsync(kPhrase, peer.Nft());
  EXPECT_EQ(f.Run(nfts).Balance, BigInteger(2));
  EXPECT_EQ(f.begun, f.ended);

  // Sending the same NFT again fails in its estimate and is not sent.
  auto again = f.controller->SendNftUseSpAsync(1, to, std::nullopt, kPhrase, peer.Nft(), "");
  // Token 1 now belongs to the recipient, so transferFrom from this account reverts. Passing
  // nullopt matters: it makes the controller estimate the gas, which is where the revert shows
  // before anything is sent.
  const SendTokenReply refused = f.Run(again);
  EXPECT_EQ(refused.Result, SendTokenResult::Failed);
  EXPECT_EQ(refused.TransactionHash, "-1");
}

TEST_F(ChainLocalNodeTest, StatusIsPendingWhileTheMinerStandsAndFailOnARevert) {
  const std::string to = peer.Account(1);
  // With the miner stopped, the transaction stays in the pool and has no receipt. The send still
  // counts as a success, since it only reports that the node accepted the transaction.
  peer.Rpc("miner_stop");
  auto send = f.controller->SendNativeTokenUseSpAsync("0.02", to, std::nullopt, kPhrase);
  const SendTokenReply sent = f.Run(send);
  ASSERT_EQ(sent.Result, SendTokenResult::Success) << *sent.ErrorMessage;
  auto pending = f.controller->GetTransactionStatusUseSpAsync(sent.TransactionHash, kPhrase);
  const TransactionStatusReply waiting = f.Run(pending);
  EXPECT_EQ(waiting.Status, WalletTransactionStatus::Pending);
  EXPECT_FALSE(waiting.ErrorMessage);
  peer.Rpc("miner_start");
  // The test doesn't wait here: it counts on the block being mined by the time the status is asked
  // for.
  auto mined = f.controller->GetTransactionStatusUseSpAsync(sent.TransactionHash, kPhrase);
  EXPECT_EQ(f.Run(mined).Status, WalletTransactionStatus::Success);

  // A transfer of more tokens than the account holds, sent with a gas of its own so that
  // no estimate stops it: the chain mines it reverted.
  const auto account = f.controller->SpToAccount(kPhrase);
  // Going through web3 directly allows a transaction with a fixed gas limit and a hand-built call,
  // without the controller's own token send.
  auto web3 = f.controller->CreateWeb3(account);
  TransactionInput input;
  input.To = peer.Token();
  input.Gas = BigInteger(100000);
  input.Type = 2;
  // The amount is 10^15 units, or 1000000000 tokens at 6 decimals, against the 1000000 tokens the
  // account holds.
  const std::vector<AbiValue> arguments = {AbiValue(to), AbiValue(BigInteger::Parse("1000000000000000"))};
  input.Data = chain::AbiFunction::FromSignature("transfer(address,uint256)").EncodeCall(arguments);
  auto reverting = web3->SendTransactionAsync(input);
  // A hash comes back even though the call will revert: sending doesn't execute the transaction,
  // so the failure can be read only from its receipt.
  const std::string hash = f.Run(reverting);
  auto failed = f.controller->GetTransactionStatusUseSpAsync(hash, kPhrase);
  EXPECT_EQ(f.Run(failed).Status, WalletTransactionStatus::Fail);

  // Fail means the chain mined the transaction and it reverted, while Error means the status could
  // not be determined. A text that is no hash must give Error.
  auto malformed = f.controller->GetTransactionStatusUseSpAsync("not a hash", kPhrase);
  const TransactionStatusReply error = f.Run(malformed);
  EXPECT_EQ(error.Status, WalletTransactionStatus::Error);
  EXPECT_TRUE(error.ErrorMessage);
}

// A transaction hash is "0x" and 64 hexadecimal digits: anything else is no transaction the
// node will ever know, so its status is an error at once, without a request.
TEST_F(ChainLocalNodeTest, AMalformedHashIsAnErrorAndAsksTheNodeNothing) {
  ScriptedRpcServer relay;
  ScriptedRpcServer::Reply forward;
  // The handler reaches the peer through this. The relay is a local of the test, so it is gone
  // before the fixture destroys the peer.
  forward.handler = [this](const nlohmann::json& params) { return peer.Rpc("eth_getTransactionReceipt", params); };
  relay.Answer("eth_getTransactionReceipt", forward);
  EvmChainController::CustomRpcUrl = relay.Url();
  // One digit short of a full hash, so the cases below can sit right at the limit: 63 digits, 65
  // digits, 64 characters ending in a "g", and 64 digits without the prefix.
  const std::string digits63(63, 'a');
  const char* const malformed[] = {"0x12", "", "0x", "12", "not a hash"};
  std::vector<std::string> cases(std::begin(malformed), std::end(malformed));
  cases.push_back("0x" + digits63);
  cases.push_back("0x" + digits63 + "ab");
  cases.push_back("0x" + digits63 + "g");
  cases.push_back(digits63 + "a");  // the digits without "0x"
  for (const auto& hash : cases) {
    auto status = f.controller->GetTransactionStatusUseSpAsync(hash, kPhrase);
    const TransactionStatusReply reply = f.Run(status);
    EXPECT_EQ(reply.Status, WalletTransactionStatus::Error) << '"' << hash << '"';
    ASSERT_TRUE(reply.ErrorMessage) << hash;
    // The message has to quote the rejected text exactly, so a user can see which hash was meant.
    EXPECT_NE(reply.ErrorMessage->find("\"" + hash + "\""), std::string::npos) << *reply.ErrorMessage;
  }
  EXPECT_TRUE(relay.SeenRequests().empty()) << "no request for a malformed hash";
  EXPECT_EQ(f.begun, f.ended);

  // A well-formed hash the node does not know is still pending, in either case of digits.
  for (const std::string& unknown : {"0x" + std::string(64, 'a'), "0x" + std::string(64, 'A')}) {
    auto status = f.controller->GetTransactionStatusUseSpAsync(unknown, kPhrase);
    const TransactionStatusReply reply = f.Run(status);
    EXPECT_EQ(reply.Status, WalletTransactionStatus::Pending) << unknown;
    EXPECT_FALSE(reply.ErrorMessage);
  }
  // One request for each well-formed hash. This also proves that the controller really talks to
  // the relay, without which the empty list above would say nothing.
  EXPECT_EQ(relay.SeenRequests().size(), 2u);
}

// An address in mixed case is a checksummed one: a letter whose case is off (a typo, or a
// tampered text) is refused, by the same rule as ethers, before any request goes out; all
// lower or all upper case digits carry no checksum and stay accepted.
TEST_F(ChainLocalNodeTest, AMistypedChecksummedAddressIsRefusedAndNothingIsSent) {
  const std::string valid = peer.Account(1);
  // Changes the case of the first letter after "0x" and leaves the rest alone. The search starts
  // at index 2 because the "x" is itself a letter. The result is a bad checksum only while letters
  // of both cases remain, as text in a single case carries no checksum.
  auto flipFirstLetter = [](std::string text) {
    for (std::size_t i = 2; i < text.size(); ++i) {
      if (std::isalpha(static_cast<unsigned char>(text[i]))) {
        text[i] = static_cast<char>(std::islower(static_cast<unsigned char>(text[i])) ? std::toupper(text[i]) : std::tolower(text[i]));
        break;
      }
    }
    return text;
  };
  auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  // Starts after the prefix so that "0x" doesn't become "0X", which would test the prefix and not
  // the digits.
  auto upper = [](std::string text) {
    for (std::size_t i = 2; i < text.size(); ++i) text[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
    return text;
  };
  const std::string flipped = flipFirstLetter(valid);
  // An address made only of decimal digits would come back unchanged, and the refusals below would
  // then be tested with a valid address.
  ASSERT_NE(flipped, valid);
  // The two literal pairs differ in the case of a single letter. No expected verdict is written
  // beside the texts, because ethers decides each one in the loop.
  const std::string texts[] = {valid,
                               lower(valid),
                               upper(valid),
                               flipped,
                               "0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed",
                               "0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAeD",
                               "0xfB6916095ca1df60bB79Ce92cE3Ea74c37c5d359",
                               "0xfB6916095ca1df60bB79Ce92cE3Ea74c37c5D359",
                               "0x" + std::string(39, 'a'),
                               "0x" + std::string(39, 'a') + "g",
                               ""};
  for (const auto& text : texts) {
    bool ethersAccepts = true;
    try {
      (void)peer.Request({{"op", "address"}, {"text", text}});
    } catch (const std::runtime_error&) {
      ethersAccepts = false;
    }
    // Only std::invalid_argument counts as a refusal by ParseAddress. Any other exception leaves
    // the loop and fails the test.
    bool accepted = true;
    try {
      (void)chain::ParseAddress(text);
    } catch (const std::invalid_argument&) {
      accepted = false;
    }
    EXPECT_EQ(accepted, ethersAccepts) << '"' << text << '"';
  }

  // Every entry that takes an address, over a relay that records what reaches it.
  ScriptedRpcServer relay;
  // The relay can answer everything a send or a read needs. If an entry let a bad address pass,
  // the call would go through and be recorded, not stop at an unanswered method.
  for (const char* method : {"eth_gasPrice", "eth_estimateGas", "eth_sendRawTransaction", "eth_getBalance", "eth_call",
                             "eth_getTransactionCount", "eth_getTransactionReceipt"}) {
    ScriptedRpcServer::Reply forward;
    forward.handler = [this, method](const nlohmann::json& params) { return peer.Rpc(method, params); };
    relay.Answer(method, forward);
  }
  EvmChainController::CustomRpcUrl = relay.Url();
  const auto account = f.controller->SpToAccount(kPhrase);
  // Asked of the peer directly, so that this request doesn't appear among those the relay has
  // seen.
  const BigInteger nonce = Quantity(peer.Rpc("eth_getTransactionCount", {account->Address(), "latest"}));
  const std::string badToken = flipFirstLetter(peer.Token());
  const std::string badNft = flipFirstLetter(peer.Nft());
  // Each row pairs a call with the address its error must name. In "token send of a contract" the
  // recipient is valid, so the message has to name badToken. The lambdas are coroutines that use
  // their captures through the closure stored here, so a task must finish while entries is alive.
  const struct {
    const char* name;
    std::function<plat::Task<std::optional<std::string>>()> run;
    std::string named;
  } entries[] = {
      {"native send", [&]() -> plat::Task<std::optional<std::string>> {
         co_return (co_await f.controller->SendNativeTokenAsync("0.01", flipped, std::nullopt, account)).ErrorMessage;
       }, flipped},
      {"native fee", [&]() -> plat::Task<std::optional<std::string>> {
         co_return (co_await f.controller->GetSendNativeTokenTransactionFeeAsync("0.01", flipped, account)).ErrorMessage;
       }, flipped},
      {"token send to", [&]() -> plat::Task<std::optional<std::string>> {
         co_return (co_await f.controller->SendTokenAsync("1", flipped, std::nullopt, account, peer.Token(), "")).ErrorMessage;
       }, flipped},
      {"token send of a contract", [&]() -> plat::Task<std::optional<std::string>> {
         co_return (co_await f.controller->SendTokenAsync("1", valid, std::nullopt, account, badToken, "")).ErrorMessage;
       }, badToken},
      {"NFT send to", [&]() -> plat::Task<std::optional<std::string>> {
         co_return (co_await f.controller->SendNftAsync(2, flipped, std::nullopt, account, peer.Nft(), "")).ErrorMessage;
       }, flipped},
      {"NFT send of a contract", [&]() -> plat::Task<std::optional<std::string>> {
         co_return (co_await f.controller->SendNftAsync(2, valid, std::nullopt, account, badNft, "")).ErrorMessage;
       }, badNft},
      {"token balance", [&]() -> plat::Task<std::optional<std::string>> {
         co_return (co_await f.controller->GetTokenAsync(account, badToken, "")).ErrorMessage;
       }, badToken},
      {"NFT balance", [&]() -> plat::Task<std::optional<std::string>> {
         co_return (co_await f.controller->GetNftBalanceAsync(account, badNft)).ErrorMessage;
       }, badNft},
  };
  for (const auto& entry : entries) {
    auto task = entry.run();
    const std::optional<std::string> error = f.Run(task);
    ASSERT_TRUE(error) << entry.name << ": refused";
    EXPECT_NE(error->find(entry.named), std::string::npos) << entry.name << ": " << *error;
    // Looking for "checksum" tells this refusal apart from another failure that happens to mention
    // the same address.
    EXPECT_NE(error->find("checksum"), std::string::npos) << entry.name << ": " << *error;
  }
  EXPECT_TRUE(relay.SeenRequests().empty()) << "nothing reached the node; first: " << relay.SeenRequests().front().method;
  // An unchanged transaction count on the chain confirms, independently of the relay, that no
  // transaction of this account was mined.
  EXPECT_EQ(Quantity(peer.Rpc("eth_getTransactionCount", {account->Address(), "latest"})), nonce);
  EXPECT_EQ(f.begun, f.ended);

  // All lower and all upper case: sent, to the same account.
  const plat::Decimal before = NodeBalance(valid);
  // CustomRpcUrl still points at the relay, so these sends take the same route as the refused
  // ones. Two transfers of 0.01 to one account add up to the 0.02 checked below.
  for (const std::string& to : {lower(valid), upper(valid)}) {
    auto send = f.controller->SendNativeTokenAsync("0.01", to, std::nullopt, account);
    const SendTokenReply sent = f.Run(send);
    EXPECT_EQ(sent.Result, SendTokenResult::Success) << to << ": " << sent.ErrorMessage.value_or("");
  }
  EXPECT_EQ(NodeBalance(valid), before + plat::Decimal::Parse("0.02"));
}

// The chain does not count its pool in the "pending" transaction count, so the controller
// reaches it through a relay that does: the relay forwards every request and adds the
// transactions this test left in the pool to the "pending" count.
class PoolCountingRelay {
 public:
  // The handlers keep a pointer to this object, so it has to stay at one address while the server
  // runs. The atomic member already makes it impossible to copy.
  explicit PoolCountingRelay(ChainPeer& peer) : peer_(peer) {
    for (const char* method : {"eth_gasPrice", "eth_estimateGas", "eth_sendRawTransaction", "eth_getBalance", "eth_call",
                               "eth_getTransactionReceipt"}) {
      ScriptedRpcServer::Reply forward;
      forward.handler = [this, method](const nlohmann::json& params) { return peer_.Rpc(method, params); };
      server.Answer(method, forward);
    }
    ScriptedRpcServer::Reply count;
    count.handler = [this](const nlohmann::json& params) {
      const auto latest = BigInteger::FromHex(peer_.Rpc("eth_getTransactionCount", {params[0], "latest"}).get<std::string>());
      // Any tag other than "pending" gets the chain's own count. For "pending", a latest count of
      // 7 with three pooled transactions gives 10.
      if (params[1] != "pending") return nlohmann::json(latest.ToHex());
      return nlohmann::json(chain::FromBig(chain::ToBig(latest) + pooled.load()).ToHex());
    };
    server.Answer("eth_getTransactionCount", count);
  }
  ScriptedRpcServer server;
  // Raised by the test after each send and read by the server's handler, hence atomic.
  std::atomic<int> pooled{0};

 private:
  ChainPeer& peer_;
};

TEST_F(ChainLocalNodeTest, TheBacklogIsReplacedAtTwiceTheGasPrice) {
  PoolCountingRelay relay(peer);
  EvmChainController::CustomRpcUrl = relay.server.Url();
  const std::string to = peer.Account(2);
  const auto account = f.controller->SpToAccount(kPhrase);
  // With nothing pooled, the "pending" and "latest" counts are equal, so there is no nonce to
  // replace. The loop below checks that no raw transaction went out.
  auto noBacklog = f.controller->ClearTransactionBacklog(kPhrase);
  f.Run(noBacklog);
  // The account's next free nonce, which the first stuck transfer will take. The replacements are
  // expected to start from it as well.
  const BigInteger confirmed = Quantity(peer.Rpc("eth_getTransactionCount", {account->Address(), "latest"}));
  for (const auto& seen : relay.server.SeenRequests())
    EXPECT_NE(seen.method, "eth_sendRawTransaction") << "nothing is sent without a backlog";

  peer.Rpc("miner_stop");
  const plat::Decimal before = NodeBalance(to);
  std::vector<std::string> stuck;
  for (int i = 0; i < 3; ++i) {
    auto send = f.controller->SendNativeTokenUseSpAsync("0.5", to, std::nullopt, kPhrase);
    const SendTokenReply sent = f.Run(send);
    ASSERT_EQ(sent.Result, SendTokenResult::Success) << *sent.ErrorMessage;
    stuck.push_back(sent.TransactionHash);
    // Has to follow each send: the next one takes its nonce from the "pending" count. Without the
    // step, the second transfer would reuse the first one's nonce instead of queuing behind it.
    ++relay.pooled;
  }
  const BigInteger gasPrice = Quantity(peer.Rpc("eth_gasPrice"));

  // The miner is still stopped, so the replacements meet the stuck transfers in the pool. At a
  // node price of 2000000000 the transfers offer 2400000000 and the replacements 4000000000,
  // enough for the node to prefer them.
  auto clear = f.controller->ClearTransactionBacklog(kPhrase);
  f.Run(clear);
  peer.Rpc("miner_start");

  // Three nonces were used up, one for each replacement. A nonce can be mined only once, so the
  // stuck transfers can no longer get a receipt.
  EXPECT_EQ(Quantity(peer.Rpc("eth_getTransactionCount", {account->Address(), "latest"})),
            chain::FromBig(chain::ToBig(confirmed) + 3));
  EXPECT_EQ(NodeBalance(to), before) << "the stuck transfers were replaced, not mined";
  for (const auto& hash : stuck) EXPECT_TRUE(peer.Rpc("eth_getTransactionReceipt", {hash}).is_null()) << hash;
  int replacements = 0;
  for (const auto& seen : relay.server.SeenRequests()) {
    if (seen.method != "eth_sendRawTransaction") continue;
    const auto decoded = peer.Request({{"op", "decode"}, {"raw", seen.body["params"][0]}});
    // Only the replacements are legacy transactions. The three original sends are of type 2 and
    // are skipped, though the relay recorded them too.
    if (decoded["type"] != 0) continue;
    // A replacement is a transfer of nothing from the account to itself: it uses up the nonce at
    // the least gas and moves no funds.
    EXPECT_EQ(decoded["from"], account->Address());
    EXPECT_EQ(decoded["to"], account->Address());
    EXPECT_EQ(decoded["value"], "0");
    EXPECT_EQ(decoded["gasLimit"], "21000");
    EXPECT_EQ(decoded["gasPrice"], chain::FromBig(chain::ToBig(gasPrice) * 2).ToString());
    // The replacements must go out in nonce order without gaps: confirmed, confirmed + 1,
    // confirmed + 2.
    EXPECT_EQ(decoded["nonce"], static_cast<int>(chain::ToBig(confirmed)) + replacements);
    EXPECT_EQ(decoded["chainId"], "1337");
    auto status = f.controller->GetTransactionStatusUseSpAsync(decoded["hash"], kPhrase);
    EXPECT_EQ(f.Run(status).Status, WalletTransactionStatus::Success);
    ++replacements;
  }
  EXPECT_EQ(replacements, 3);
}

// Comparing raw bytes works because both signers derive the signature's nonce from the key and the
// message; a random one would give different bytes each time.
TEST_F(ChainLocalNodeTest, SignedTransactionsAreByteEqualToTheReferenceSigner) {
  const auto account = f.controller->SpToAccount(kPhrase);
  const std::string data = Encode("transfer(address,uint256)", {peer.Account(1), "1500000"});
  struct Case {
    int type;
    const char* value;
  };
  // Zero is worth its own cases in both types: RLP writes it as an empty string, not as a zero
  // byte.
  for (const Case c : {Case{2, "10000000000000000"}, Case{0, "0"}, Case{2, "0"}}) {
    chain::UnsignedTransaction tx;
    tx.chainId = 1337;
    tx.nonce = 42;
    // All three price fields are filled for either type, whereas the reference below gets only the
    // fields that belong to the type being signed.
    tx.gasPrice = tx.maxFeePerGas = tx.maxPriorityFeePerGas = chain::BigInt("2400000000");
    tx.gasLimit = 65000;
    const auto to = chain::ParseAddress(peer.Token());
    tx.to.assign(to.begin(), to.end());
    tx.value = chain::BigInt(c.value);
    tx.data = chain::ParseHexData(data);
    const auto ours = c.type == 2 ? chain::SignEip1559(tx, account->KeyBytes()) : chain::SignLegacy(tx, account->KeyBytes());
    nlohmann::json fields = {{"type", c.type},       {"chainId", "1337"},  {"nonce", 42},     {"gasLimit", "65000"},
                             {"to", peer.Token()},   {"value", c.value},   {"data", data}};
    if (c.type == 2) {
      fields["maxFeePerGas"] = "2400000000";
      fields["maxPriorityFeePerGas"] = "2400000000";
    } else {
      fields["gasPrice"] = "2400000000";
    }
    const auto reference = peer.Request({{"op", "sign"}, {"key", account->PrivateKey()}, {"tx", fields}});
    EXPECT_EQ(chain::ToHexData(ours.raw), reference["raw"].get<std::string>()) << "type " << c.type;
    // The sender isn't a field of the raw transaction; it is recovered from the signature. A
    // matching "from" therefore shows that the signature is valid for this key.
    const auto decoded = peer.Request({{"op", "decode"}, {"raw", chain::ToHexData(ours.raw)}});
    EXPECT_EQ(decoded["from"], account->Address());
    EXPECT_EQ(decoded["hash"], chain::ToHexData(ours.hash));
    EXPECT_EQ(decoded["type"], c.type);
  }
}

TEST_F(ChainLocalNodeTest, CalldataIsEqualToTheReferenceEncoder) {
  struct Case {
    const char* signature;
    std::vector<AbiValue> ours;
    nlohmann::json reference;
  };
  const std::string a = peer.Account(1);
  // The last case mixes static and dynamic types, which tests the offsets: a string, an array with
  // a negative number, and two tuples with a bytes field, one of them empty. Tuples are written as
  // lists on both sides. The string's length must count UTF-8 bytes: its 8 characters take 10.
  const Case cases[] = {
      {"transfer(address,uint256)", {AbiValue(a), AbiValue(BigInteger::Parse("1100000000000000000"))}, {a, "1100000000000000000"}},
      {"transferFrom(address,address,uint256)", {AbiValue(a), AbiValue(peer.Account(2)), AbiValue(7)}, {a, peer.Account(2), "7"}},
      {"tokenURI(uint256)", {AbiValue(4294967295u)}, {"4294967295"}},
      {"balanceOf(address)", {AbiValue(a)}, {a}},
      {"f(string,int256[],(address,bytes)[2],bool)",
       {AbiValue("nerolu ✓"), AbiValue(AbiValue::List{AbiValue(-1), AbiValue(2)}),
        AbiValue(AbiValue::List{AbiValue(AbiValue::List{AbiValue(a), AbiValue(AbiValue::Bytes{1, 2, 3})}),
                                AbiValue(AbiValue::List{AbiValue(a), AbiValue(AbiValue::Bytes{})})}),
        AbiValue(true)},
       nlohmann::json::array({"nerolu ✓", nlohmann::json::array({"-1", "2"}),
                              nlohmann::json::array({nlohmann::json::array({a, "0x010203"}), nlohmann::json::array({a, "0x"})}),
                              true})},
  };
  for (const auto& c : cases) {
    // EncodeCall's result includes the four-byte selector, so a wrongly normalized signature would
    // fail here as well as a wrong argument.
    const auto ours = chain::AbiFunction::FromSignature(c.signature).EncodeCall(c.ours);
    EXPECT_EQ(chain::ToHexData(ours), Encode(c.signature, c.reference)) << c.signature;
  }
}

}  // namespace
}  // namespace kiv::test
