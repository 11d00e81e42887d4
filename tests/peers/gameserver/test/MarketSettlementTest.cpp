// The server's settlement of a market payment from the relayed chain's receipt, against a
// JSON-RPC stub that answers each hash's receipt: only a successful transaction of the
// buyer's wallet whose receipt carries the market contract's Paid event for the signed
// payment (id, payer, amount, listing) before its deadline moves the listing, and only once.

#include <gtest/gtest.h>

#include <httplib.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/GameResolvers.h"
#include "tests/peers/gameserver/MarketSettlement.h"

namespace kiv::test::gameserver {
namespace {

using json = nlohmann::json;

// keccak256("Paid(uint256,address,uint256,uint256)"), as ethers.id gives it.
constexpr const char* kPaidTopic = "0x59e5c638e8e7ab669e805847b18203cf00e4ab4d0688c3da8e486aba4cc4fed2";
constexpr const char* kContract = "0x5FbDB2315678afecb367f032d93F642f64180aa3";
constexpr const char* kBuyer = "0xf39Fd6e51aad88F6F4ce6aB8827279cffFb92266";
constexpr const char* kOther = "0x70997970C51812dc3A010C7d01b50e0d17dc79C8";
constexpr std::int64_t kNowMs = 1'900'000'000'000;

std::string Word(std::uint64_t value) {
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(value));
  return std::string(48, '0') + buffer;
}
std::string AddressWord(const std::string& address) { return "0x" + std::string(24, '0') + address.substr(2); }
/// A count of wei (a decimal text, up to 256 bits) as a 32-byte word's 64 digits.
std::string WeiWord(const std::string& wei) {
  Amount::Units n(wei);
  std::string digits(64, '0');
  for (std::size_t i = digits.size(); i > 0 && n > 0; --i) {
    digits[i - 1] = "0123456789abcdef"[(n & 15).convert_to<unsigned>()];
    n >>= 4;
  }
  return digits;
}
/// 3 NT in wei: the price of tackle 7.
constexpr const char* kThreeNt = "3000000000000000000";

/// The chain's receipts by hash ("null" for those it does not know).
class ReceiptStub {
 public:
  ReceiptStub() {
    server_.Post("/", [this](const httplib::Request& req, httplib::Response& res) {
      const json request = json::parse(req.body);
      std::lock_guard lock(mutex_);
      const auto it = receipts_.find(request["params"][0].get<std::string>());
      const json reply = {{"jsonrpc", "2.0"}, {"id", request["id"]}, {"result", it == receipts_.end() ? json(nullptr) : it->second}};
      res.set_content(reply.dump(), "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~ReceiptStub() {
    server_.stop();
    thread_.join();
  }
  void Set(const std::string& hash, json receipt) {
    std::lock_guard lock(mutex_);
    receipts_[hash] = std::move(receipt);
  }
  [[nodiscard]] std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::map<std::string, json> receipts_;
};

/// The receipt of the buyer's payment 42 of `wei` for tackle 7.
json PaidReceipt(const std::string& wei = kThreeNt) {
  return {{"status", "0x1"},
          {"from", kBuyer},
          {"logs",
           {{{"address", kContract},
             {"topics", {kPaidTopic, "0x" + Word(42), AddressWord(kBuyer)}},
             {"data", "0x" + WeiWord(wei) + Word(7)}}}}};
}

struct Market {
  ModelState state;
  PlayerState* buyer = nullptr;
  PlayerState* seller = nullptr;

  explicit Market(const std::string& upstream, const std::string& price = "3") {
    buyer = &NewPlayer(state, kNowMs, "buyer@example.com", false);
    seller = &NewPlayer(state, kNowMs, "seller@example.com", false);
    buyer->social.walletAddress = kBuyer;
    state.contracts = {{"MARKET_SERVICE", kContract, "[]"}};
    TackleState tackle;
    tackle.id = 7;
    tackle.listPrice = price;
    seller->tackles[7] = tackle;
    state.marketPayments[42] = MarketPaymentState{"tackle", 7, buyer->id, price, kNowMs / 1000 + 600, 0};
    state.chainRelayUpstream = upstream;
  }
  [[nodiscard]] bool Moved() const { return buyer->tackles.count(7) == 1 && seller->tackles.count(7) == 0; }
};

TEST(MarketSettlementTest, OnlyTheContractsPaymentOfTheSignedRequestMovesTheListing) {
  ReceiptStub chain;
  struct Case {
    const char* name;
    std::function<void(json&)> edit;
    bool moves;
  };
  const std::vector<Case> cases = {
      {"the payment", [](json&) {}, true},
      {"reverted", [](json& r) { r["status"] = "0x0"; }, false},
      {"another contract", [](json& r) { r["logs"][0]["address"] = kOther; }, false},
      {"sent by another wallet", [](json& r) { r["from"] = kOther; }, false},
      {"another payer in the event", [](json& r) { r["logs"][0]["topics"][2] = AddressWord(kOther); }, false},
      {"another event", [](json& r) { r["logs"][0]["topics"][0] = "0x" + Word(1); }, false},
      {"an unknown payment id", [](json& r) { r["logs"][0]["topics"][1] = "0x" + Word(43); }, false},
      {"another amount", [](json& r) { r["logs"][0]["data"] = "0x" + WeiWord("2000000000000000000") + Word(7); }, false},
      {"another listing", [](json& r) { r["logs"][0]["data"] = "0x" + WeiWord(kThreeNt) + Word(8); }, false},
      {"no receipt", [](json& r) { r = nullptr; }, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Market market(chain.Url());
    json receipt = PaidReceipt();
    c.edit(receipt);
    const std::string hash = "0x" + std::string(63, 'a') + std::to_string(n++ % 10);
    chain.Set(hash, receipt);
    SettleMarketPaymentHash(market.state, *market.buyer, hash, kNowMs);
    EXPECT_EQ(market.Moved(), c.moves);
    EXPECT_EQ(market.state.marketPayments.at(42).settled, c.moves);
  }
}

TEST(MarketSettlementTest, APaymentMovesOnceAndNotAfterItsDeadlineNorWithoutTheRelay) {
  ReceiptStub chain;
  const std::string hash = "0x" + std::string(64, 'b');
  chain.Set(hash, PaidReceipt());
  {
    Market market(chain.Url());
    SettleMarketPaymentHash(market.state, *market.buyer, hash, kNowMs);
    ASSERT_TRUE(market.Moved());
    // The seller lists a tackle of the same id again: the settled payment moves nothing more.
    TackleState again;
    again.id = 7;
    again.listPrice = "3";
    market.seller->tackles[7] = again;
    SettleMarketPaymentHash(market.state, *market.buyer, hash, kNowMs);
    EXPECT_EQ(market.seller->tackles.count(7), 1u);
  }
  {
    Market market(chain.Url());
    SettleMarketPaymentHash(market.state, *market.buyer, hash, kNowMs + 601'000);
    EXPECT_FALSE(market.Moved()) << "after the deadline";
  }
  {
    Market market("");
    SettleMarketPaymentHash(market.state, *market.buyer, hash, kNowMs);
    EXPECT_FALSE(market.Moved()) << "without the relay";
  }
}

// The listing price is in NT; the contract is paid in wei (18 places, rounded up). Only
// exactly that amount moves the listing: not one wei less or more, nor the price's whole
// number taken as a count of wei.
TEST(MarketSettlementTest, TheListingPriceIsPaidInWeiExactly) {
  ReceiptStub chain;
  struct Row {
    const char* price;
    const char* wei;
  };
  const std::vector<Row> rows = {
      {"3", kThreeNt},
      {"0.015", "15000000000000000"},
      {"20", "20000000000000000000"},  // beyond 64 bits
      {"0.0000000000000000001", "1"},  // below one wei: rounded up
  };
  int n = 0;
  for (const Row& row : rows) {
    const Amount::Units wei(row.wei);
    const Amount::Units whole(Amount::Parse(row.price)->Ceiling());
    struct Paid {
      const char* name;
      Amount::Units amount;
      bool moves;
    };
    for (const Paid& paid : std::vector<Paid>{{"the price in wei", wei, true},
                                              {"one wei less", wei - 1, false},
                                              {"one wei more", wei + 1, false},
                                              {"the price's whole number as wei", whole, wei == whole}}) {
      SCOPED_TRACE(std::string(row.price) + " NT, " + paid.name);
      Market market(chain.Url(), row.price);
      const std::string hash = "0x" + std::string(62, 'c') + (n < 10 ? "0" : "") + std::to_string(n);
      ++n;
      chain.Set(hash, PaidReceipt(paid.amount.str()));
      SettleMarketPaymentHash(market.state, *market.buyer, hash, kNowMs);
      EXPECT_EQ(market.Moved(), paid.moves);
      EXPECT_EQ(market.state.marketPayments.at(42).settled, paid.moves);
    }
  }
}

}  // namespace
}  // namespace kiv::test::gameserver
