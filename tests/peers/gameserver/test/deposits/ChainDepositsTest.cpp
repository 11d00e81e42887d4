// Deposits into spending settled from their receipts on the local chain: the game's GT and
// native deposits of the player's own address and id are credited once, in the token's
// places; a deposit of another address or id, a call that is no deposit, and a reverted
// deposit are "REVERTED" with nothing credited; a hash the chain has not mined stays pending.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tests/peers/chain/ChainPeer.h"
#include "tests/peers/gameserver/ChainDeposits.h"
#include "tests/peers/gameserver/GameModel.h"

namespace kiv::test::gameserver {
namespace {

constexpr std::uint64_t kPlayerId = 9007199254740993ULL;

class ChainDepositsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { chain = new ChainPeer(); }
  static void TearDownTestSuite() {
    delete chain;
    chain = nullptr;
  }

  void SetUp() override {
    const auto& game = chain->Game();
    state.contracts = {{"GT", game.at("token"), ""}, {"UT", chain->Token(), ""}, {"NT", game.at("native"), ""}};
    player.id = kPlayerId;
    player.social.walletAddress = chain->Account(0);
  }

  /// Sends a transaction from `from` (the chain's accounts are unlocked) and returns its hash.
  static std::string Send(const std::string& from, const std::string& to, const std::string& signature,
                          const nlohmann::json& args, const std::string& value = "0x0") {
    const std::string data = chain->Request({{"op", "encode"}, {"signature", signature}, {"args", args}}).at("data");
    return chain->Rpc(
        "eth_sendTransaction",
        nlohmann::json::array({{{"from", from}, {"to", to}, {"data", data}, {"value", value}, {"gas", "0x493e0"}}}));
  }

  static TransferRecord Registered(const std::string& hash) {
    return TransferRecord{"UT", "CHAIN_TO_SPENDING", "TRANSACTING", std::nullopt, std::nullopt, hash, 0, std::nullopt};
  }

  static ChainPeer* chain;
  ModelState state;
  PlayerState player;
  ChainRpc rpc = HttpChainRpc(chain->Url());
};

ChainPeer* ChainDepositsTest::chain = nullptr;

TEST_F(ChainDepositsTest, EachMinedDepositIsSettledFromItsReceiptAndCreditedOnlyWhenItIsThePlayersOwn) {
  const std::string gt = chain->Game().at("token");
  const std::string native = chain->Game().at("native");
  const std::string id = std::to_string(kPlayerId);
  const std::string me = chain->Account(0);
  struct Row {
    const char* name;
    std::string hash;
    const char* status;
    const char* kind;  // after settling
    std::optional<std::string> value;
    const char* gt;  // the spending balances after it
    const char* nt;
  };
  // Run in order: each row's balances include the rows before it.
  const std::vector<Row> rows{
      {"GT of the player's address and id",
       Send(me, gt, "transferToServer(uint256,uint256)", nlohmann::json::array({"2500000000000000000", id})), "DONE",
       "GT", "2.5", "2.5", "0"},
      {"native coin of the player",
       Send(me, native, "transferToServer(uint256)", nlohmann::json::array({id}), "0xde0b6b3a7640000"), "DONE", "NT",
       "1", "2.5", "1"},
      {"GT of another player's id",
       Send(me, gt, "transferToServer(uint256,uint256)", nlohmann::json::array({"1000000000000000000", "12345"})),
       "REVERTED", "UT", std::nullopt, "2.5", "1"},
      {"native coin of another address",
       Send(chain->Account(1), native, "transferToServer(uint256)", nlohmann::json::array({id}), "0x1"), "REVERTED",
       "UT", std::nullopt, "2.5", "1"},
      {"a plain token transfer to the server",
       Send(me, gt, "transfer(address,uint256)", nlohmann::json::array({chain->Account(2), "1000"})), "REVERTED", "UT",
       std::nullopt, "2.5", "1"},
      {"a deposit beyond the wallet's GT (reverted)",
       Send(me, gt, "transferToServer(uint256,uint256)", nlohmann::json::array({"999999000000000000000000", id})),
       "REVERTED", "UT", std::nullopt, "2.5", "1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TransferRecord record = Registered(row.hash);
    EXPECT_TRUE(SettleChainDeposit(state, player, record, rpc));
    EXPECT_EQ(record.status, row.status);
    EXPECT_EQ(record.kind, row.kind);
    EXPECT_EQ(record.decimalValue, row.value);
    EXPECT_EQ(player.gt.Text(), row.gt);
    EXPECT_EQ(player.nt.Text(), row.nt);
    // Settled once: a second pass over the same record changes nothing.
    EXPECT_FALSE(SettleChainDeposit(state, player, record, rpc));
    EXPECT_EQ(player.gt.Text(), row.gt);
    EXPECT_EQ(player.nt.Text(), row.nt);
  }
}

TEST_F(ChainDepositsTest, AHashNotMinedStaysPendingAndThePassOverThePlayersMovesCreditsEachOnce) {
  const std::string gt = chain->Game().at("token");
  const std::string id = std::to_string(kPlayerId);
  player.social.transfers.push_back(Registered("0x" + std::string(64, '7')));
  player.social.transfers.push_back(Registered(Send(chain->Account(0), gt, "transferToServer(uint256,uint256)",
                                                    nlohmann::json::array({"750000000000000000", id}))));
  // A move the other way is not the pass's.
  player.social.transfers.push_back(
      TransferRecord{"GT", "SPENDING_TO_CHAIN", "TRANSACTING", "1", std::nullopt, std::nullopt, 0, std::nullopt});
  for (int pass = 0; pass < 3; ++pass) SettleChainDeposits(state, player, rpc);
  EXPECT_EQ(player.social.transfers[0].status, "TRANSACTING");
  EXPECT_EQ(player.social.transfers[1].status, "DONE");
  EXPECT_EQ(player.social.transfers[1].decimalValue, std::optional<std::string>("0.75"));
  EXPECT_EQ(player.social.transfers[2].status, "TRANSACTING");
  EXPECT_EQ(player.gt.Text(), "0.75");

  // A chain that does not answer leaves every move pending.
  player.social.transfers.push_back(Registered("0x" + std::string(64, '8')));
  SettleChainDeposits(state, player, HttpChainRpc("http://127.0.0.1:1"));
  EXPECT_EQ(player.social.transfers[3].status, "TRANSACTING");
  EXPECT_EQ(player.gt.Text(), "0.75");
}

}  // namespace
}  // namespace kiv::test::gameserver
