// The shop's on-chain purchase against the local chain, with the test payment contract as
// the shop's: the server signs what the contract checks (ethers recovers the server's key
// from the same encoding), the pay call that ethers encodes from the server's arguments is
// taken by the contract, and the registered hash delivers the item once, as the chain paid
// it; reverted, foreign and mismatched payments deliver nothing.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <boost/multiprecision/cpp_int.hpp>
#include <nlohmann/json.hpp>

#include "tests/peers/chain/ChainPeer.h"
#include "tests/peers/gameserver/ChainDeposits.h"
#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/GameResolvers.h"
#include "tests/peers/gameserver/ServerRunOptions.h"
#include "tests/peers/gameserver/ShopSettlement.h"
#include "tests/peers/gameserver/test/PeerTestClient.h"

namespace kiv::test {
namespace {

using json = nlohmann::json;

constexpr const char* kShopPreview =
    "mutation ($id: Int!) { prepareBuyingShopItem(shopItemId: $id) { buyable paymentMethod reasons } }";
constexpr const char* kShopBuyOnChain =
    "mutation ($id: Int!) { buyShopItemOnChain(shopItemId: $id) { amount deadline eventId paymentId r s seller share "
    "shareTo v } }";
constexpr const char* kShopBuy =
    "mutation ($id: Int!) { buyShopItem(shopItemId: $id) { __typename } }";
constexpr const char* kShopRegister = "mutation ($hash: HexBinary!) { registerTransactionHash(transactionHash: $hash) }";
constexpr const char* kShopPaySignature =
    "pay(uint256,uint256,address,uint256,address,uint256,uint256,uint8,bytes32,bytes32)";

std::string Decimal(const std::string& hex) {
  return boost::multiprecision::cpp_int(hex).str();  // cpp_int reads "0x..." as hexadecimal
}

class ShopChainPaymentTest : public PeerTest {
 protected:
  static void SetUpTestSuite() { chain = new ChainPeer(); }
  static void TearDownTestSuite() {
    delete chain;
    chain = nullptr;
  }

  void SetUp() override {
    clock->Set(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                   .count());
    server.EditState([](gameserver::ModelState& s) {
      s.contracts = {{"SHOP_SERVICE", chain->Game().at("pay"), chain->Game().at("payAbi")}};
    });
    server.SetRpcRelay("1337", chain->Url());
    itemId = gameserver::AddOnChainShopItem(server, "0.015");
    buyer = NewPlayerWithWallet("buyer@example.com", 0);
  }

  PeerPlayer NewPlayerWithWallet(const std::string& email, int account) {
    const PeerPlayer p = server.CreatePlayer(email);
    server.EditState([&](gameserver::ModelState& s) { s.players.at(p.userId).social.walletAddress = chain->Account(account); });
    return p;
  }
  json Signed(const PeerPlayer& p) { return As(p, kShopBuyOnChain, {{"id", itemId}}).Data()["buyShopItemOnChain"]; }
  /// Sends the contract's pay call of `args` (encoded by ethers) from `from` with `value`
  /// (the signed amount when empty) and returns its hash.
  static std::string Pay(const json& args, const std::string& from, std::string value = "") {
    const json encoded = chain->Request({{"op", "encode"},
                                         {"signature", kShopPaySignature},
                                         {"args",
                                          {args["paymentId"], args["amount"], args["seller"], args["share"], args["shareTo"],
                                           args["eventId"], args["deadline"], args["v"], args["r"], args["s"]}}});
    if (value.empty()) value = args["amount"].get<std::string>();
    return chain->Rpc("eth_sendTransaction", json::array({{{"from", from},
                                                            {"to", chain->Game().at("pay")},
                                                            {"data", encoded.at("data")},
                                                            {"value", value},
                                                            {"gas", "0x493e0"}}}));
  }
  static std::string Status(const std::string& hash) {
    return chain->Rpc("eth_getTransactionReceipt", json::array({hash})).value("status", "");
  }
  bool Register(const PeerPlayer& p, const std::string& hash) {
    return As(p, kShopRegister, {{"hash", hash}}).Data()["registerTransactionHash"].get<bool>();
  }
  std::vector<gameserver::ShopPurchaseRecord> Purchases(const PeerPlayer& p) {
    std::vector<gameserver::ShopPurchaseRecord> out;
    server.ReadState([&](const gameserver::ModelState& s) { out = s.players.at(p.userId).purchases; });
    return out;
  }
  std::size_t Tackles(const PeerPlayer& p) { return server.TackleIds(p.userId).size(); }
  /// The player's moves into spending recorded for `hash` (the spending history's rows).
  std::size_t DepositsOf(const PeerPlayer& p, const std::string& hash) {
    std::size_t n = 0;
    server.ReadState([&](const gameserver::ModelState& s) {
      for (const auto& t : s.players.at(p.userId).social.transfers)
        n += t.direction == "CHAIN_TO_SPENDING" && t.transactionHash == hash;
    });
    return n;
  }

  static ChainPeer* chain;
  int itemId = 0;
  PeerPlayer buyer;
};

ChainPeer* ShopChainPaymentTest::chain = nullptr;

TEST_F(ShopChainPaymentTest, TheSignedPaymentIsTheContractsAndItsPaymentDeliversTheItemOnce) {
  EXPECT_EQ(As(buyer, kShopPreview, {{"id", itemId}}).Data()["prepareBuyingShopItem"],
            (json{{"buyable", true}, {"paymentMethod", "ON_CHAIN"}, {"reasons", json::array()}}))
      << "paid from the wallet: no spending balance is asked";
  EXPECT_EQ(As(buyer, kShopPreview, {{"id", 1}}).Data()["prepareBuyingShopItem"]["paymentMethod"], "SPENDING");
  EXPECT_EQ(As(buyer, kShopBuy, {{"id", itemId}}).ErrorCode(), "APP_NOT_BUYABLE") << "not sold for spending";

  const json args = Signed(buyer);
  EXPECT_EQ(Decimal(args["amount"]), "15000000000000000") << "0.015 of the native coin in its smallest unit";
  EXPECT_EQ(Decimal(args["eventId"]), std::to_string(itemId));
  // ethers recovers the server's signing key from the contract's own encoding.
  const json recovered = chain->Request(
      {{"op", "recover"},
       {"types", {"uint256", "address", "address", "uint256", "uint256", "address", "uint256", "address", "uint256", "uint256"}},
       {"values",
        {"1337", chain->Game().at("pay"), chain->Account(0), args["paymentId"], args["amount"], args["seller"],
         args["share"], args["shareTo"], args["eventId"], args["deadline"]}},
       {"v", Decimal(args["v"])},
       {"r", args["r"]},
       {"s", args["s"]}});
  EXPECT_EQ(recovered.value("signer", ""), chain->Game().at("paySigner").get<std::string>());

  const std::size_t before = Tackles(buyer);
  const std::string hash = Pay(args, chain->Account(0));
  ASSERT_EQ(Status(hash), "0x1") << "the contract took the server's payment";
  EXPECT_TRUE(Register(buyer, hash));
  EXPECT_EQ(Tackles(buyer), before + 1);
  EXPECT_EQ(DepositsOf(buyer, hash), 0u) << "a delivered payment is no failed deposit in the spending history";
  const auto paid = chain->Request({{"op", "call"},
                                    {"to", chain->Game().at("pay")},
                                    {"signature", "paid(uint256) returns (bool)"},
                                    {"args", {Decimal(args["paymentId"])}}});
  EXPECT_EQ(paid.at("result").at(0), true) << "the chain agrees";
  const auto purchases = Purchases(buyer);
  ASSERT_EQ(purchases.size(), 1u);
  EXPECT_EQ(purchases[0].kind, "onChain");
  EXPECT_EQ(purchases[0].paymentId, Decimal(args["paymentId"]));
  EXPECT_EQ(purchases[0].paidWei, "15000000000000000");
  EXPECT_EQ(purchases[0].transactionHash, hash);

  // The same hash again, and the same payment paid again (the contract refuses it).
  EXPECT_FALSE(Register(buyer, hash));
  const std::string twice = Pay(args, chain->Account(0));
  EXPECT_EQ(Status(twice), "0x0");
  EXPECT_TRUE(Register(buyer, twice));
  EXPECT_EQ(Tackles(buyer), before + 1);
  EXPECT_EQ(Purchases(buyer).size(), 1u);

  // The chain peer's list of what the wallet sent, with the receipts: both payments, the
  // second reverted, each with the value it carried and no token moved.
  const json sent = chain->Request({{"op", "sent"}, {"address", chain->Account(0)}, {"fromNonce", 0}});
  std::map<std::string, json> byHash;
  for (const auto& tx : sent.at("transactions")) byHash[tx.at("hash").get<std::string>()] = tx;
  ASSERT_TRUE(byHash.count(hash) && byHash.count(twice)) << sent.dump();
  EXPECT_EQ(byHash[hash].at("status"), 1);
  EXPECT_EQ(byHash[twice].at("status"), 0);
  EXPECT_EQ(byHash[hash].at("value"), "15000000000000000");
  EXPECT_EQ(byHash[hash].at("to"), chain->Game().at("pay"));
  EXPECT_EQ(byHash[hash].at("transfers"), json::array());
}

TEST_F(ShopChainPaymentTest, RevertedForeignAndLatePaymentsOnTheChain) {
  const PeerPlayer other = NewPlayerWithWallet("other@example.com", 1);
  const std::size_t before = Tackles(buyer);

  // Too little paid: the contract reverts, nothing is delivered.
  const json short_ = Signed(buyer);
  const std::string reverted = Pay(short_, chain->Account(0), "0x1");
  ASSERT_EQ(Status(reverted), "0x0");
  EXPECT_TRUE(Register(buyer, reverted));
  // Another player's own payment, registered by this player: not this player's purchase.
  const std::string foreign = Pay(Signed(other), chain->Account(1));
  ASSERT_EQ(Status(foreign), "0x1");
  EXPECT_TRUE(Register(buyer, foreign));
  // A successful transaction of the wallet that pays nothing to the shop.
  const std::string data = chain->Request({{"op", "encode"},
                                           {"signature", "transfer(address,uint256)"},
                                           {"args", {chain->Account(2), "1"}}})
                               .at("data");
  const std::string transfer = chain->Rpc(
      "eth_sendTransaction",
      json::array({{{"from", chain->Account(0)}, {"to", chain->Token()}, {"data", data}, {"gas", "0x493e0"}}}));
  ASSERT_EQ(Status(transfer), "0x1");
  EXPECT_TRUE(Register(buyer, transfer));
  EXPECT_EQ(Tackles(buyer), before);
  EXPECT_TRUE(Purchases(buyer).empty());

  // Paid in time, registered after the signature's deadline on the server's clock: the
  // chain took the payment, so the item is delivered.
  const json late = Signed(buyer);
  const std::string paid = Pay(late, chain->Account(0));
  ASSERT_EQ(Status(paid), "0x1");
  clock->Advance(3'600'000);
  EXPECT_TRUE(Register(buyer, paid));
  EXPECT_EQ(Tackles(buyer), before + 1);
}

// The receipt's checks one by one, against a chain stub that answers one receipt: only the
// successful payment of the player's wallet, to the shop contract, of the signed id, amount
// and item delivers.
TEST(ShopSettlementTest, OnlyTheShopContractsPaymentOfTheSignedRequestDelivers) {
  constexpr const char* kContract = "0x5FbDB2315678afecb367f032d93F642f64180aa3";
  constexpr const char* kBuyer = "0xf39Fd6e51aad88F6F4ce6aB8827279cffFb92266";
  constexpr const char* kOther = "0x70997970C51812dc3A010C7d01b50e0d17dc79C8";
  // keccak256("Paid(uint256,address,uint256,uint256)"), as ethers.id gives it.
  constexpr const char* kPaidTopic = "0x59e5c638e8e7ab669e805847b18203cf00e4ab4d0688c3da8e486aba4cc4fed2";
  const auto word = [](const std::string& hexDigits) { return std::string(64 - hexDigits.size(), '0') + hexDigits; };
  const auto addressWord = [&](const std::string& address) { return "0x" + word(address.substr(2)); };
  // Payment 0x2a of 0x3e8 wei for shop item 3.
  const json paidReceipt = {{"status", "0x1"},
                            {"from", kBuyer},
                            {"logs",
                             {{{"address", kContract},
                               {"topics", {kPaidTopic, "0x" + word("2a"), addressWord(kBuyer)}},
                               {"data", "0x" + word("3e8") + word("3")}}}}};
  struct Case {
    const char* name;
    std::function<void(json&)> edit;
    bool delivers;
  };
  const std::vector<Case> cases = {
      {"the payment", [](json&) {}, true},
      {"reverted", [](json& r) { r["status"] = "0x0"; }, false},
      {"not mined", [](json& r) { r = nullptr; }, false},
      {"another contract", [&](json& r) { r["logs"][0]["address"] = kOther; }, false},
      {"sent by another wallet", [&](json& r) { r["from"] = kOther; }, false},
      {"another payer in the event", [&](json& r) { r["logs"][0]["topics"][2] = addressWord(kOther); }, false},
      {"another event", [&](json& r) { r["logs"][0]["topics"][0] = "0x" + word("1"); }, false},
      {"an unknown payment id", [&](json& r) { r["logs"][0]["topics"][1] = "0x" + word("2b"); }, false},
      {"another amount", [&](json& r) { r["logs"][0]["data"] = "0x" + word("3e7") + word("3"); }, false},
      {"another item", [&](json& r) { r["logs"][0]["data"] = "0x" + word("3e8") + word("1"); }, false},
      {"a short event", [&](json& r) { r["logs"][0]["data"] = "0x" + word("3e8"); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gameserver::ModelState state;
    gameserver::PlayerState& buyer = gameserver::NewPlayer(state, 0, "buyer@example.com", false);
    buyer.social.walletAddress = kBuyer;
    state.contracts = {{"SHOP_SERVICE", kContract, "[]"}};
    state.chainRelayUpstream = "http://127.0.0.1:1";
    PeerShopItem item{3, "Chain Tackle", "NT", "0.000000000000001", std::nullopt, "Tackle", "2001"};
    item.onChain = true;
    state.shop = {item};
    state.shopPayments[42] = gameserver::ShopPaymentState{3, buyer.id, kBuyer, "1000", 0, false};
    json receipt = paidReceipt;
    c.edit(receipt);
    const gameserver::ChainRpc rpc = [&](const std::string& method, const json&) {
      EXPECT_EQ(method, "eth_getTransactionReceipt");
      return receipt;
    };
    const std::size_t before = buyer.tackles.size();
    EXPECT_EQ(gameserver::SettleShopPaymentHash(state, buyer, "0x" + std::string(64, 'c'), 0, rpc), c.delivers);
    EXPECT_EQ(buyer.tackles.size(), before + (c.delivers ? 1 : 0));
    EXPECT_EQ(state.shopPayments.at(42).settled, c.delivers);
    // Settled once: the same receipt again delivers nothing more.
    EXPECT_FALSE(gameserver::SettleShopPaymentHash(state, buyer, "0x" + std::string(64, 'c'), 0, rpc));
    EXPECT_EQ(buyer.tackles.size(), before + (c.delivers ? 1 : 0));
  }
}

// A hash registered before the chain mined it is tried again on the player's later requests:
// delivered once it is mined, and no longer pending; a chain that does not answer keeps it.
TEST_F(ShopChainPaymentTest, APaymentMinedAfterItsRegistrationIsDeliveredOnALaterRequest) {
  const json args = Signed(buyer);
  const std::size_t before = Tackles(buyer);
  // The receipt's reads go to a relay that has none until the payment is sent.
  json receipt = nullptr;
  bool answering = true;
  const gameserver::ChainRpc rpc = [&](const std::string&, const json&) -> json {
    if (!answering) throw std::runtime_error("the chain does not answer");
    return receipt;
  };
  const std::string hash = "0x" + std::string(64, 'd');
  std::vector<std::string> pending;
  server.EditState([&](gameserver::ModelState& s) {
    auto& p = s.players.at(buyer.userId);
    EXPECT_FALSE(gameserver::SettleShopPaymentHash(s, p, hash, clock->NowMs(), rpc));
    answering = false;
    gameserver::SettlePendingShopPayments(s, p, clock->NowMs(), rpc);
    pending = p.pendingShopHashes;
  });
  EXPECT_EQ(pending, std::vector<std::string>{hash}) << "kept while the chain has no receipt or does not answer";
  const std::string paid = Pay(args, chain->Account(0));
  receipt = chain->Rpc("eth_getTransactionReceipt", json::array({paid}));
  answering = true;
  server.EditState([&](gameserver::ModelState& s) {
    auto& p = s.players.at(buyer.userId);
    gameserver::SettlePendingShopPayments(s, p, clock->NowMs(), rpc);
    gameserver::SettlePendingShopPayments(s, p, clock->NowMs(), rpc);
    pending = p.pendingShopHashes;
  });
  EXPECT_TRUE(pending.empty());
  EXPECT_EQ(Tackles(buyer), before + 1) << "delivered once";
}

// A request that deletes the account leaves nothing to settle after it: the pass after the
// request finds the player gone (it read the deleted player before).
TEST_F(ShopChainPaymentTest, TheAccountDeletedByARequestIsNotSettledAfterIt) {
  EXPECT_TRUE(Register(buyer, "0x" + std::string(64, 'e')));  // not mined: pending
  (void)As(buyer, "mutation { requestServiceUnregistrationEmail { __typename } }").Data();
  const auto code = server.MailedCode("unregistration:buyer@example.com");
  ASSERT_TRUE(code);
  const json gone = As(buyer, "mutation ($i: UnregisterServiceInput!) { unregisterService(unregisterServiceInput: $i) "
                              "{ unregistered } }",
                       {{"i", {{"verificationCode", *code}}}})
                        .Data();
  EXPECT_EQ(gone["unregisterService"]["unregistered"], true);
  server.ReadState([&](const gameserver::ModelState& s) { EXPECT_EQ(s.players.count(buyer.userId), 0u); });
}

TEST(ShopSettlementTest, APriceInTheNativeCoinIsAskedInItsSmallestUnit) {
  struct Row {
    const char* price;
    std::optional<std::string> wei;
  };
  for (const Row& row : std::vector<Row>{{"0.015", "15000000000000000"},
                                         {"1", "1000000000000000000"},
                                         {"12345678.9", "12345678900000000000000000"},
                                         {"0.0000000000000000001", "1"},  // below one unit: rounded up
                                         {"0", "0"},
                                         {"-1", std::nullopt},
                                         {"ten", std::nullopt}}) {
    EXPECT_EQ(gameserver::ShopPriceInWei(row.price), row.wei) << row.price;
  }
}

}  // namespace
}  // namespace kiv::test
