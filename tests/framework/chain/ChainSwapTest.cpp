// Swaps, quotes, approvals and the bridge deposit against the real Uniswap V2 and V3
// contracts on a local chain (deployed from their published bytecode), with ethers
// calling the same contracts as the reference; and the swap arithmetic and failure
// classification as tables.

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/chain/EvmChainController.h"
#include "framework/chain/numeric/BigIntegerMath.h"
#include "framework/chain/rpc/KivRpcClient.h"
#include "framework/chain/rpc/KivWeb3.h"
#include "framework/chain/rpc/RpcExceptions.h"
#include "platform/async/Task.h"
#include "platform/time/DateTime.h"
#include "tests/framework/chain/ChainTestFixture.h"
#include "tests/peers/chain/ChainPeer.h"
#include "tests/peers/chain/ScriptedRpcServer.h"
#include "framework/chain/abi/AbiCodec.h"
#include "framework/chain/crypto/Hex.h"

namespace kiv::test {
namespace {

using Direction = EvmChainController::SwapDirection;
// First topic of an ERC-20 Transfer log. The event indexes its sender and receiver, so a matching
// log has three topics and carries the amount in its data. It is compared as text, so it must stay
// in the lower case the node writes.
constexpr const char* kTransferTopic = "0xddf252ad1be2c89b69c2b068fc378daa952ba7f163c4a11628f55a4df523b3ef";

// --- arithmetic and classification --------------------------------------------------------

TEST(ChainSwapArithmeticTest, MinimumOutputsFeesAndGasLimits) {
  // Amounts are decimal text because some are wider than a built-in integer; BigInteger::Parse
  // reads them and ToString gives the text to compare.
  struct MinCase {
    const char* quoted;
    float slippage;
    const char* minimum;
  };
  // The minimum is the quoted amount less the slippage percent: 1000000 at 0.5 % keeps 99.5 %,
  // which is 995000. Zero slippage keeps the amount as it is, and 100 % gives a minimum of zero,
  // which accepts any output.
  const MinCase minimums[] = {
      {"1000000", 0.5f, "995000"},
      {"2000000", 1.0f, "1980000"},
      {"1000000", 5.0f, "950000"},
      {"999", 0.0f, "999"},
      {"1000000", 100.0f, "0"},
      // Beyond a double's 53 bits and a decimal's 96: still exact, in integers.
      {"1606938044258990275541962092341162602522202993782792835301376", 0.5f,
       "1598903354037695324164252281879456789509591978813878871124869"},
  };
  for (const auto& c : minimums)
    EXPECT_EQ(EvmChainController::MinimumAmountOut(BigInteger::Parse(c.quoted), c.slippage).ToString(), c.minimum)
        << c.quoted << " at " << c.slippage << " %";

  // Fee units are the percent times 10000, the form the V3 contracts take as uint24: 0.3 % becomes
  // 3000. 0.01, 0.05 and 0.3 have no exact float, so a plain truncating cast could land one unit
  // low.
  const std::pair<float, int> tiers[] = {{0.01f, 100}, {0.05f, 500}, {0.3f, 3000}, {1.0f, 10000}};
  for (const auto& [percent, units] : tiers) EXPECT_EQ(EvmChainController::FeeToScaledInt(percent), units) << percent;

  // The second argument is a percentage of the estimate, not an addition to it: 150000 at 120 is
  // 150000 * 120 / 100 = 180000, and 99 lowers the limit to 148500.
  EXPECT_EQ(EvmChainController::SwapGasLimit(150000, 120).ToString(), "180000");
  EXPECT_EQ(EvmChainController::SwapGasLimit(150000, 99).ToString(), "148500");
  EXPECT_EQ(EvmChainController::SwapGasLimit(150001, 100).ToString(), "150001");
  // The fee applies the margin to the gas first: 21000 at 120 % is 25200, times a gas price of
  // 1000000007 wei is 25200000176400 wei, and shifting by 18 decimals gives 0.0000252000001764.
  EXPECT_EQ(EvmChainController::SwapFee(21000, BigInteger::Parse("1000000007"), 120, 18).ToString(), "0.0000252000001764");
  // 64 hex digits of f are 256 set bits, the largest uint256. Allowances read later in the
  // approval test are compared with this same value.
  EXPECT_EQ(EvmChainController::MaxApproveAmount().ToHex(), "0x" + std::string(64, 'f'));
}

// The minimum outputs and fee tiers over the whole range of amounts, against exact
// rational arithmetic in python3: a percent float is the decimal of its shortest text.
TEST(ChainSwapArithmeticTest, MinimumOutputsAndTiersAreExactAgainstPython) {
  // 2^256 - 1, the widest amount a uint256 can hold. The multiplication by the kept percentage
  // must not wrap at 256 bits on the way to the result.
  const std::string max256 = chain::FromBig((chain::BigInt(1) << 256) - 1).ToString();
  const char* const quotes[] = {"1000000000000000000000000", "0", "1", "7", "999", "123456789", "1000000000000000000",
                                "340282366920938463463374607431768211455", "10000000000000000000000000000001"};
  // The last two entries lie outside 0 to 100 on purpose. 150 % would keep less than nothing and
  // must give zero; -0.5 % raises the minimum above the quote, so 999 becomes 999 * 201 / 200 =
  // 1003.995, cut to 1003.
  const char* const percents[] = {"0.3", "0.5", "1", "0.01", "0.05", "0.1", "2.5", "3.3", "12.34", "49.99",
                                  "99.99", "100", "0", "0.001", "33.333", "150", "-0.5"};
  std::vector<std::string> quoted(std::begin(quotes), std::end(quotes));
  quoted.push_back(max256);
  // A second value near the top of the range, with its high bit set and low digits that are not
  // all ones, so that a sign mistake or a lost low digit shows.
  quoted.push_back(chain::FromBig((chain::BigInt(1) << 255) + 12345).ToString());
  std::string input;
  // All the "min" lines come first, amount by amount and percent by percent, then the "tier"
  // lines. Python answers one line per input line, so the checking loops below must walk both
  // lists in this same order.
  for (const auto& q : quoted)
    for (const char* p : percents) input += "min " + q + " " + p + "\n";
  for (const char* p : percents) input += "tier " + std::string(p) + "\n";
  // The script multiplies before its single floor division, so nothing is rounded early: 7 at
  // 12.34 % keeps 4383/50 percent, and 7 * 4383 // 5000 = 6. Tiers round half away from zero by
  // working on the absolute value and putting the sign back, so -0.5 gives -5000.
  const std::string script =
      "import sys\n"
      "from fractions import Fraction\n"
      "for line in sys.stdin:\n"
      "    w = line.split()\n"
      "    if w[0] == 'min':\n"
      "        kept = 100 - Fraction(w[2])\n"
      "        print(max(0, int(w[1]) * kept.numerator // (100 * kept.denominator)) if kept > 0 else 0)\n"
      "    else:\n"
      "        v = abs(Fraction(w[1])) * 10000\n"
      "        u = int(v) + (1 if v - int(v) >= Fraction(1, 2) else 0)\n"
      "        print(-u if Fraction(w[1]) < 0 else u)\n";
  // The process id in the name keeps test processes that run at the same time from overwriting
  // each other's script and cases.
  const auto folder = std::filesystem::temp_directory_path() / ("kiv-swap-arith-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    // Both streams are temporaries, destroyed at the end of their own statement. That flushes and
    // closes the files before python opens them.
    std::ofstream(folder / "exact.py") << script;
    std::ofstream(folder / "cases.txt") << input;
  }
  // popen gives a pipe in one direction only, and it is used here for the output, so the cases
  // reach python through a redirected file.
  const std::string command = "/usr/bin/python3 '" + (folder / "exact.py").string() + "' < '" + (folder / "cases.txt").string() + "'";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  // The read loop ends when fread returns zero, at the end of python's output. Draining the pipe
  // before pclose matters, since python could otherwise block on a full pipe or lose its reader.
  char buffer[4096];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  // pclose returns the command's exit status, so a missing interpreter or an error in the script
  // stops the test here instead of showing up as many wrong amounts.
  ASSERT_EQ(::pclose(pipe), 0);
  std::filesystem::remove_all(folder);
  std::istringstream answers(output);
  std::string expected;
  for (const auto& q : quoted) {
    for (const char* p : percents) {
      // Running out of answers is fatal: from there on expected would no longer belong to the
      // amount and percent being checked.
      ASSERT_TRUE(std::getline(answers, expected));
      // stof turns the text into the nearest float, and the controller has to get back to the
      // decimal that was typed. Widening 0.3f to a double gives about 0.3000000119, which would
      // already change the result for the 25-digit amount.
      EXPECT_EQ(EvmChainController::MinimumAmountOut(BigInteger::Parse(q), std::stof(p)).ToString(), expected)
          << q << " at " << p << " %";
    }
  }
  // The tier answers follow directly after the last minimum in the stream, so this loop carries on
  // reading where the loops above stopped.
  for (const char* p : percents) {
    ASSERT_TRUE(std::getline(answers, expected));
    EXPECT_EQ(std::to_string(EvmChainController::FeeToScaledInt(std::stof(p))), expected) << p << " %";
  }
  // The case the double got wrong: 996,999,999,880,791,000,000,000.
  EXPECT_EQ(EvmChainController::MinimumAmountOut(BigInteger::Parse("1000000000000000000000000"), 0.3f).ToString(),
            "997000000000000000000000");
}

TEST(ChainSwapArithmeticTest, DeadlinesAreTakenPerTransaction) {
  // The fixture needs a chain to build its controller, but deadlines involve no request, so the
  // address does not have to answer.
  ChainFixture f(LocalChain("http://127.0.0.1:1/"));
  // The expected values start from the same clock the controller reads. The exact comparisons rely
  // on that clock standing still until Advance moves it.
  const std::int64_t now = plat::DateTime::UtcNow().ToUnixTimeSeconds();
  // The flag selects the allowance of time: false gives a day (86400 seconds), true gives half an
  // hour (1800 seconds).
  EXPECT_EQ(EvmChainController::SwapDeadline(false), now + 86400);
  EXPECT_EQ(EvmChainController::SwapDeadline(true), now + 1800);
  // Moving the clock shows that the deadline is computed at each call. One computed once and kept
  // would still be 60 seconds behind here, and a long-running wallet would end up sending expired
  // swaps.
  f.clock.Advance(plat::TimeSpan::FromSeconds(60));
  EXPECT_EQ(EvmChainController::SwapDeadline(false), now + 60 + 86400) << "a later swap gets a later deadline";
  EXPECT_EQ(EvmChainController::SwapDeadline(true), now + 60 + 1800);
}

// Wraps an exception the way layered catch blocks do. throw_with_nested attaches the exception
// being handled, so the inner one has to be rethrown and caught first. The inner pointer must not
// be null, because rethrow_exception requires a real exception.
std::exception_ptr Nested(std::exception_ptr inner, const char* outer) {
  try {
    try {
      std::rethrow_exception(inner);
    } catch (...) {
      std::throw_with_nested(std::runtime_error(outer));
    }
  } catch (...) {
    return std::current_exception();
  }
  // Not reached, since the inner block always throws; it gives the function a return on each path
  // the compiler sees.
  return nullptr;
}

TEST(ChainSwapClassificationTest, GenericFailuresAreRejectionsOrNetwork) {
  // An error reply means the node was reached and said no, which is a rejection. The transport
  // failure below means no usable answer came, which is a network problem. The table checks that
  // wrapping either one does not change its kind.
  const auto rpcError = std::make_exception_ptr(RpcResponseException(-32000, "insufficient funds", ""));
  const auto transport = std::make_exception_ptr(RpcClientUnknownException("Error occurred"));
  const struct {
    const char* name;
    std::exception_ptr exception;
    const char* key;
  } cases[] = {
      {"no exception", nullptr, "Network"},
      {"an RPC error reply", rpcError, "TxRejected"},
      {"an RPC error reply wrapped twice", Nested(Nested(rpcError, "estimate"), "swap"), "TxRejected"},
      {"a transport failure", transport, "Network"},
      {"a transport failure wrapped", Nested(transport, "swap"), "Network"},
      {"a time-out", std::make_exception_ptr(RpcClientTimeoutException("Rpc timeout after 20000 milliseconds")), "Network"},
      {"a cancellation", std::make_exception_ptr(plat::OperationCanceledException()), "Network"},
      {"anything else", std::make_exception_ptr(std::runtime_error("boom")), "Network"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EvmChainController::GetSwapUserMessageForGenericSwapException(c.exception), c.key) << c.name;

  // In the tests the localized messages come back as their bare keys. The failure tests below
  // compare ErrorMessage with these same words, so a changed key has to be changed there too.
  const std::pair<std::string, std::string> names[] = {
      {EvmChainController::GetSwapLocalizedMessageOptimalFeeNotFound(), "OptimalFeeNotFound"},
      {EvmChainController::GetSwapLocalizedMessageQuoteFailed(), "QuoteFailed"},
      {EvmChainController::GetSwapLocalizedMessageTxRejected(), "TxRejected"},
      {EvmChainController::GetSwapLocalizedMessageReceiptTimeout(), "ReceiptTimeout"},
      {EvmChainController::GetSwapLocalizedMessageOnChainRevert(), "OnChainRevert"},
      {EvmChainController::GetSwapLocalizedMessageNetwork(), "Network"},
  };
  for (const auto& [name, expected] : names) EXPECT_EQ(name, expected);
}

// The tier search's choice over scripted factory and quoter answers: per tier a pool or
// none, and a quote, or an unreadable answer (a failed call).
TEST(ChainTierSearchTest, PicksTheBestQuoteAndTheLowerFeeOnATie) {
  constexpr const char* kFactory = "0x00000000000000000000000000000000000000f1";
  constexpr const char* kQuoter = "0x00000000000000000000000000000000000000f2";
  constexpr const char* kIn = "0x00000000000000000000000000000000000000a1";
  constexpr const char* kOut = "0x00000000000000000000000000000000000000a2";
  // Quotes are zero or more, so negative markers cannot be mistaken for one. A tier that is absent
  // from a case's map is also answered as having no pool.
  constexpr long kNoPool = -1;
  constexpr long kFails = -2;
  // Amounts are raw units read with 18 decimals: a quote of 1000 is reported as 0.000000000000001.
  // When nothing is found, the search reports an amount of -1 and the chain's default tier, 0.3
  // here, so callers must look at IsSuccess and not at the fee.
  const struct {
    const char* name;
    float fee;
    std::map<int, long> quotes;  // fee units -> quote, kNoPool or kFails
    bool found;
    float chosen;
    const char* amount;
  } cases[] = {
      {"a tie goes to the lower fee", EvmChainController::AutoFeeValue, {{500, 1000}, {3000, 1000}}, true, 0.05f, "0.000000000000001"},
      {"the better quote wins", EvmChainController::AutoFeeValue, {{500, 1000}, {3000, 1001}}, true, 0.3f, "0.000000000000001001"},
      {"only the 1 % pool", EvmChainController::AutoFeeValue, {{10000, 7}}, true, 1.0f, "0.000000000000000007"},
      {"a failing tier is passed over", EvmChainController::AutoFeeValue, {{100, kFails}, {3000, 5}}, true, 0.3f, "0.000000000000000005"},
      {"pools quoting nothing", EvmChainController::AutoFeeValue, {{500, 0}, {3000, 0}}, false, 0.3f, "-1"},
      {"no pool at all", EvmChainController::AutoFeeValue, {}, false, 0.3f, "-1"},
      {"a given tier with its pool", 0.05f, {{500, 9}, {3000, 90}}, true, 0.05f, "0.000000000000000009"},
      {"a given tier without a pool", 1.0f, {{500, 9}}, false, 0.3f, "-1"},
  };
  // A selector is the first four bytes of the call data. It is the only thing that tells the
  // handler below which contract function is being called.
  const auto getPool = chain::Selector("getPool(address,address,uint24)");
  const auto quote = chain::Selector("quoteExactInputSingle((address,address,uint256,uint24,uint160))");
  // Encodes a number as one 32-byte ABI word in hex, the shape in which eth_call returns a uint or
  // an address.
  const auto word = [](long value) { return chain::ToHexData(chain::ToWord(chain::BigInt(value))); };
  for (const auto& c : cases) {
    // Each case gets its own server and controller, so tiers or answers remembered from an earlier
    // case cannot affect the next one.
    ScriptedRpcServer server;
    EvmChainSettings settings = LocalChain(server.Url());
    settings.uniSwapV3FactoryAddress = kFactory;
    settings.uniSwapV3QuoterAddress = kQuoter;
    settings.defaultUniSwapV3Fee = 0.3f;
    ChainFixture f(settings);
    ScriptedRpcServer::Reply reply;
    std::vector<int> quoted;
    // The handler captures by reference the case, the list of quoted tiers and the helpers. That
    // holds because the search runs to its end inside this loop pass, while they are all still
    // alive.
    reply.handler = [&](const nlohmann::json& params) -> nlohmann::json {
      const std::vector<std::uint8_t> data = chain::ParseHexData(params[0]["data"].get<std::string>());
      // Calls that are neither getPool nor the quote are taken to be decimals() and answered with
      // 18, so both tokens scale alike.
      if (!std::equal(getPool.begin(), getPool.end(), data.begin()) && !std::equal(quote.begin(), quote.end(), data.begin()))
        return word(18);  // decimals
      // The quote's only argument is a tuple of fixed-size fields, which the ABI encodes in place
      // without an offset word. The fee therefore starts at byte 4 + 96 = 100, and for getPool at
      // byte 4 + 64 = 68.
      const bool isPool = std::equal(getPool.begin(), getPool.end(), data.begin());
      // The fee is the third word of getPool's arguments and the fourth of the quote's.
      const std::size_t at = 4 + 32 * (isPool ? 2 : 3);
      const int units = static_cast<int>(chain::FromBytes(std::span(data).subspan(at, 32)));
      const auto entry = c.quotes.find(units);
      // The factory answers the zero address when there is no pool. Any other word counts as a
      // pool here, because the search needs to know only that one exists.
      if (isPool) return word(entry == c.quotes.end() || entry->second == kNoPool ? 0 : 0xbeef);
      // Recorded before the failure check, so a tier whose quote fails still counts as asked and
      // is covered by the check on quotes without a pool.
      quoted.push_back(units);
      // An empty result has no word to decode, which stands for a quote call that failed. In an
      // automatic search such a tier is skipped and the others still compete.
      if (entry == c.quotes.end() || entry->second == kFails) return "0x";
      // The quoter returns four values and the amount is the first. The other three are sent as
      // zero words of 64 hex digits each, because a shorter answer could not be decoded.
      return word(entry->second) + std::string(64 * 3, '0');
    };
    server.Answer("eth_call", reply);
    // No account is needed, since the search only reads from the chain.
    auto web3 = f.controller->CreateWeb3(nullptr);
    auto search = f.controller->GetAutoUniSwapV3FeeAsync(c.fee, *web3, kIn, kOut, BigInteger(1000000));
    const UniSwapV3FeeSearchReply found = f.Run(search);
    // For a tie at 1000 the 0.05 % tier must win over 0.3 %, while 1001 against 1000 is already
    // enough for the dearer tier to win: the quotes are compared as they are, and the fee matters
    // only when they are equal.
    EXPECT_EQ(found.IsSuccess, c.found) << c.name;
    EXPECT_EQ(found.OptimalFee, c.chosen) << c.name;
    EXPECT_EQ(found.MaxAmount.ToString(), c.amount) << c.name;
    for (const int units : quoted) EXPECT_TRUE(c.quotes.count(units)) << c.name << ": no quote without a pool";
    // The fixture counts load actions as they begin and end. The counts must match on failing
    // searches too, or a caller's busy display would stay on.
    EXPECT_EQ(f.begun, f.ended) << c.name;
  }
}

// --- against the local chain --------------------------------------------------------------

EvmChainSettings SwapChain(const ChainPeer& peer) {
  // The contract addresses are looked up by name from the peer's own deployment, so the controller
  // and the ethers reference calls use the same contracts.
  EvmChainSettings chain = LocalChain(peer.Url());
  chain.uniSwapV2RouterAddress = peer.Swap("v2Router");
  chain.uniSwapV3RouterAddress = peer.Swap("v3Router");
  chain.uniSwapV3QuoterAddress = peer.Swap("quoter");
  chain.uniSwapV3FactoryAddress = peer.Swap("v3Factory");
  chain.wEthAddress = peer.Swap("weth");
  chain.bridgeAddress = peer.Swap("bridge");
  // Searches that find nothing answer this tier, and the tests below check for 0.3 in that case.
  chain.defaultUniSwapV3Fee = 0.3f;
  return chain;
}

// Fixture for the tests on the local chain. It joins the controller under test with a peer that
// asks the same chain independently, so balances, quotes and receipts are not checked against the
// controller's own reading of them.
class ChainSwapTest : public ::testing::Test {
 protected:
  ChainSwapTest() : peer(true), f(SwapChain(peer)), account(f.controller->SpToAccount(ChainPeer::kPhrase)) {
    // A static setting, shared by every controller in the process. Polling five times a second
    // keeps the many waits for a receipt short; the destructor sets it back.
    EvmChainController::ReceiptPollInterval = std::chrono::milliseconds(200);
    // The routers compare deadlines with the chain's block time, which is the wall clock.
    f.clock.Set(plat::DateTime::FromUnixTimeSeconds(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count()));
  }
  // Puts the static waiting times back to 120 seconds and 1 second. Doing it here covers tests
  // that shorten the timeout and then leave early through a failed ASSERT.
  ~ChainSwapTest() override {
    EvmChainController::ReceiptWaitTimeout = std::chrono::seconds(120);
    EvmChainController::ReceiptPollInterval = std::chrono::seconds(1);
  }

  // The peer passes contract integers as decimal text, because a JSON number could not carry 256
  // bits without losing digits.
  chain::BigInt Big(const nlohmann::json& decimalText) { return chain::BigInt(decimalText.get<std::string>()); }
  // The node answers in hex, unlike the peer's contract calls, so this goes through FromHex. The
  // result is in wei at the latest mined block.
  chain::BigInt NativeBalance() {
    return chain::ToBig(BigInteger::FromHex(peer.Rpc("eth_getBalance", {account->Address(), "latest"}).get<std::string>()));
  }
  // Raw units, not scaled by the token's decimals: one whole tka is 10^18 here, one whole ttk is
  // 10^6.
  chain::BigInt TokenBalance(const std::string& token) {
    return Big(Reference(token, "balanceOf(address) view returns (uint256)", {account->Address()})[0]);
  }
  // Lets ethers make a read-only call and returns the list of return values. A single value is at
  // [0]; for a function that returns an array, [0] is that whole array and [0][1] its second
  // element.
  nlohmann::json Reference(const std::string& to, const std::string& signature, nlohmann::json args) {
    return peer.Request({{"op", "call"}, {"to", to}, {"signature", signature}, {"args", std::move(args)}})["result"];
  }
  // The quoter's answer for one tier, with the amount in raw units and the fee in units such as
  // 3000. The doubled braces in the arguments make a list holding one tuple. The final "0" sets no
  // price limit.
  chain::BigInt V3Quote(const std::string& in, const std::string& out, const std::string& amount, int units) {
    return Big(Reference(peer.Swap("quoter"),
                         "quoteExactInputSingle((address tokenIn,address tokenOut,uint256 amountIn,uint24 fee,uint160 "
                         "sqrtPriceLimitX96)) returns (uint256,uint160,uint32,uint256)",
                         {{in, out, amount, units, "0"}})[0]);
  }
  // The Transfer logs of `token` in the receipt: into and out of `address`.
  std::pair<chain::BigInt, chain::BigInt> Transfers(const nlohmann::json& receipt, const std::string& token,
                                                    const std::string& address) {
    // Sums are kept because one receipt can hold several transfers of the same token for the
    // address, and a transfer to itself counts on both sides.
    chain::BigInt in = 0;
    chain::BigInt out = 0;
    // The peer may give addresses in mixed checksum case while the node writes logs in lower case,
    // so both sides are lowered before comparing text.
    auto lower = [](std::string s) {
      for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return s;
    };
    // An indexed address fills a 32-byte topic: 24 zero digits and then its 40 hex digits.
    // substr(2) drops the address's own 0x so that it does not end up in the middle.
    const std::string padded = "0x000000000000000000000000" + lower(address).substr(2);
    for (const auto& log : receipt["logs"]) {
      // Passes over logs of other contracts and other events. The size check comes before
      // topics[0] is read, so a log without topics is skipped and not indexed.
      if (lower(log["address"]) != lower(token) || log["topics"].size() != 3 || log["topics"][0] != kTransferTopic) continue;
      const chain::BigInt value = chain::ToBig(BigInteger::FromHex(log["data"].get<std::string>()));
      if (log["topics"][2] == padded) in += value;
      if (log["topics"][1] == padded) out += value;
    }
    return {in, out};
  }
  // What the sender really paid, in wei. The gas limit would overstate it, because unused gas is
  // given back.
  chain::BigInt GasCost(const nlohmann::json& receipt) {
    return chain::ToBig(BigInteger::FromHex(receipt["gasUsed"].get<std::string>())) *
           chain::ToBig(BigInteger::FromHex(receipt["effectiveGasPrice"].get<std::string>()));
  }
  // Counts mined transactions only, as it asks for "latest". The difference between two readings
  // is the number of transactions the account had mined in between.
  BigInteger Nonce() { return BigInteger::FromHex(peer.Rpc("eth_getTransactionCount", {account->Address(), "latest"}).get<std::string>()); }

  // The order of these members matters. They are built in the order declared: the peer's address
  // and contracts are needed to configure the controller, and the controller turns the phrase into
  // the account.
  ChainPeer peer;
  ChainFixture f;
  EvmAccountPtr account;
};

TEST_F(ChainSwapTest, SixSwapsMoveWhatTheirReceiptsSay) {
  const std::string weth = peer.Swap("weth");
  const std::string tka = peer.Swap("tka");
  const std::string ttk = peer.Swap("ttk");
  // The order of the rows matters too. The first tka sale through each router needs an approval,
  // and that approval is for the maximum, so the next tka sale through the same router expects
  // none.
  const struct {
    bool v3;
    Direction direction;
    const char* amount;
    std::string sold;    // empty: native
    std::string bought;  // empty: native
    bool approvalExpected;
  } swaps[] = {
      {false, Direction::NativeToToken, "0.5", "", tka, false},
      {false, Direction::TokenToNative, "100", tka, "", true},
      {false, Direction::TokenToToken, "250.5", tka, ttk, false},
      {true, Direction::NativeToToken, "0.25", "", tka, false},
      {true, Direction::TokenToNative, "300", tka, "", true},
      {true, Direction::TokenToToken, "42", tka, ttk, false},
  };
  for (const auto& s : swaps) {
    SCOPED_TRACE(std::string(s.v3 ? "V3 " : "V2 ") + s.amount + " " + (s.sold.empty() ? "native" : s.sold) + " -> " +
                 (s.bought.empty() ? "native" : s.bought));
    // Everything is read before the swap and compared as a difference afterwards, because the six
    // swaps share one account and build on each other's balances.
    const BigInteger nonceBefore = Nonce();
    const chain::BigInt nativeBefore = NativeBalance();
    const chain::BigInt soldBefore = s.sold.empty() ? 0 : TokenBalance(s.sold);
    const chain::BigInt boughtBefore = s.bought.empty() ? 0 : TokenBalance(s.bought);
    const int begun = f.begun;

    // An empty token address stands for the native currency. The automatic fee matters to the V3
    // rows, where the tier is searched for.
    auto task = f.controller->SwapUseSpAsync(s.v3, s.direction, s.amount, s.sold, s.bought, EvmChainController::AutoFeeValue,
                                             0.5f, ChainPeer::kPhrase);
    const SwapReply reply = f.Run(task);
    ASSERT_EQ(reply.Result, SwapTokenResult::Success) << reply.ErrorMessage.value_or("");
    EXPECT_GT(f.begun, begun);
    EXPECT_EQ(f.begun, f.ended) << "every load action ended";

    const nlohmann::json receipt = peer.Rpc("eth_getTransactionReceipt", {reply.SwapTransactionHash});
    ASSERT_EQ(receipt["status"], "0x1");
    // The nonce counts what was actually sent: one for the swap and one more for an approval. An
    // approval sent without need would show here even if the reply kept quiet about it.
    const BigInteger sent = BigInteger::FromHex(peer.Rpc("eth_getTransactionCount", {account->Address(), "latest"}).get<std::string>());
    const int approvals = s.approvalExpected ? 1 : 0;
    EXPECT_EQ(chain::ToBig(sent) - chain::ToBig(nonceBefore), 1 + approvals) << "an approval only when needed";

    // The approval, when one was needed, was mined in the block before the swap's.
    chain::BigInt approvalCost = 0;
    if (s.approvalExpected) {
      // The swap is sent only after the approval has its receipt, so the approval sits one block
      // earlier. Its hash is taken from the chain and not from the reply, which makes the
      // comparison below a real check of what the reply claims.
      const auto block = chain::ToBig(BigInteger::FromHex(receipt["blockNumber"].get<std::string>())) - 1;
      const nlohmann::json previous = peer.Rpc("eth_getBlockByNumber", {chain::FromBig(block).ToHex(), false});
      const std::string approvalHash = previous["transactions"][0];
      const nlohmann::json approval = peer.Rpc("eth_getTransactionReceipt", {approvalHash});
      EXPECT_EQ(approval["status"], "0x1");
      EXPECT_EQ(approval["to"], [&] {
        std::string t = s.sold;
        for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return t;
      }());
      approvalCost = GasCost(approval);
      EXPECT_EQ(reply.ApproveTransactionHash, approvalHash) << "V2 and V3 report the approval they sent";
    } else if (!s.sold.empty()) {
      // The approval hash has distinct forms: the hash when one was sent, an empty string when the
      // token was already approved, and no value at all for native input, as checked at the end of
      // the loop.
      EXPECT_EQ(reply.ApproveTransactionHash, "") << "already approved";
    }
    // The change in native balance with the gas of the swap and of any approval added back,
    // leaving what the swap itself moved. Selling 0.5 native must give exactly
    // -500000000000000000.
    const chain::BigInt nativeDelta = NativeBalance() - nativeBefore + GasCost(receipt) + approvalCost;
    const std::string router = peer.Swap(s.v3 ? "v3Router" : "v2Router");
    chain::BigInt received = 0;
    int boughtDecimals = 18;
    if (s.sold.empty()) {
      EXPECT_EQ(-nativeDelta, chain::ScaleUp(plat::Decimal::Parse(s.amount), 18)) << "the amount sold, nothing refunded";
    } else {
      // The balance change and the Transfer logs must tell the same story, and the amount must be
      // exactly what was typed. tka, the only token sold in the table, has 18 decimals.
      const auto [in, out] = Transfers(receipt, s.sold, account->Address());
      EXPECT_EQ(in, 0);
      EXPECT_EQ(soldBefore - TokenBalance(s.sold), out);
      EXPECT_EQ(out, chain::ScaleUp(plat::Decimal::Parse(s.amount), 18));
    }
    if (s.bought.empty()) {
      // The pool pays WETH to the router, which unwraps it to the account.
      received = Transfers(receipt, weth, router).first;
      EXPECT_GT(received, 0);
      EXPECT_EQ(nativeDelta, received);
    } else {
      received = Transfers(receipt, s.bought, account->Address()).first;
      EXPECT_GT(received, 0);
      EXPECT_EQ(TokenBalance(s.bought) - boughtBefore, received);
      // ttk has 6 decimals. Scaling its amount by 18 would make it a trillion times too small.
      boughtDecimals = s.bought == ttk ? 6 : 18;
    }
    ASSERT_TRUE(reply.ResultValue);
    if (!s.v3) {
      // What the receipt delivered, to four decimals, grouped.
      std::string digits = *reply.ResultValue;
      // Grouping commas have to go before parsing. For "1,234.5678" the text left is 9 characters
      // long with the point at index 4, and the difference of 5 is the point plus four decimals.
      std::erase(digits, ',');
      EXPECT_EQ(plat::Decimal::Parse(digits),
                plat::Decimal::Round(chain::ScaleDown(received, boughtDecimals), 4, plat::MidpointRounding::AwayFromZero));
      EXPECT_EQ(digits.size() - digits.find('.'), 5u) << *reply.ResultValue;
    } else {
      // What the receipt delivered, in full.
      EXPECT_EQ(plat::Decimal::Parse(*reply.ResultValue), chain::ScaleDown(received, boughtDecimals));
    }
    if (s.sold.empty()) {
      EXPECT_FALSE(reply.ApproveTransactionHash) << "native input: no approval";
    }
  }
}

TEST_F(ChainSwapTest, QuotesMatchTheContractsAndSendNothing) {
  const std::string weth = peer.Swap("weth");
  const std::string tka = peer.Swap("tka");
  const std::string ttk = peer.Swap("ttk");
  // Read again at the end of the test: an unchanged value proves that no quote or search sent a
  // transaction.
  const BigInteger nonce = Nonce();

  // V2: the router's own answer, called by ethers on the same chain.
  auto v2 = f.controller->GetUniSwapV2ResultAmountImplementAsync("1.5", weth, tka, account);
  const UniSwapV2AmountReply v2Reply = f.Run(v2);
  ASSERT_EQ(v2Reply.swapTokenResult, SwapTokenResult::Success) << v2Reply.ErrorMessage.value_or("");
  // getAmountsOut answers one amount per token in the path. [0] takes the returned array out of
  // the result list; its element 0 is the input and element 1 is what the router would pay out.
  const auto amounts = Reference(peer.Swap("v2Router"), "getAmountsOut(uint256,address[]) view returns (uint256[])",
                                 {"1500000000000000000", {weth, tka}})[0];
  EXPECT_EQ(v2Reply.destAmount, chain::ScaleDown(Big(amounts[1]), 18));
  // ttk has 6 decimals, so a seventh decimal place cannot be expressed and is refused, not
  // rounded. The next call has exactly six places and must pass.
  auto tooPrecise = f.controller->GetUniSwapV2ResultAmountImplementAsync("0.1234567", ttk, tka, account);
  EXPECT_EQ(f.Run(tooPrecise).ErrorMessage, "invalid decimals value.");
  auto sixDigits = f.controller->GetUniSwapV2ResultAmountImplementAsync("0.123456", ttk, tka, account);
  EXPECT_EQ(f.Run(sixDigits).swapTokenResult, SwapTokenResult::Success);

  // V3 tier search: a small amount does best in the cheap shallow pool, a large one in the
  // deep pool despite its fee; each answer is the quoter's for the tier chosen.
  auto web3 = f.controller->CreateWeb3(account);
  // The amounts are 0.001 and 5 ether. For the small one the lower fee decides; for the large one
  // the price shift in the shallow pool costs more than the fee saves.
  const struct {
    const char* wei;
    float tier;
    int units;
    int otherUnits;
  } searches[] = {{"1000000000000000", 0.05f, 500, 3000}, {"5000000000000000000", 0.3f, 3000, 500}};
  for (const auto& c : searches) {
    auto search = f.controller->GetAutoUniSwapV3FeeAsync(EvmChainController::AutoFeeValue, *web3, weth, tka,
                                                         BigInteger::Parse(c.wei));
    const UniSwapV3FeeSearchReply found = f.Run(search);
    ASSERT_TRUE(found.IsSuccess) << c.wei;
    EXPECT_EQ(found.OptimalFee, c.tier) << c.wei;
    const chain::BigInt best = V3Quote(weth, tka, c.wei, c.units);
    EXPECT_EQ(found.MaxAmount, chain::ScaleDown(best, 18));
    // Checks the pools themselves: if the other tier quoted the same or more, the choice above
    // would prove nothing about the search.
    EXPECT_GT(best, V3Quote(weth, tka, c.wei, c.otherUnits)) << "the other tier quotes less";
    EXPECT_GT(chain::ToBig(found.GasEstimate), 0);
  }
  // A given tier is checked for its pool; no pool at all, or only one whose quote reverts,
  // finds nothing and answers the chain's default tier.
  const struct {
    float fee;
    std::string in;
    std::string out;
    bool found;
  } given[] = {{0.3f, weth, tka, true}, {1.0f, weth, tka, false}, {EvmChainController::AutoFeeValue, ttk, weth, false}};
  for (const auto& c : given) {
    auto search = f.controller->GetAutoUniSwapV3FeeAsync(c.fee, *web3, c.in, c.out, BigInteger::Parse("1000000"));
    const UniSwapV3FeeSearchReply found = f.Run(search);
    EXPECT_EQ(found.IsSuccess, c.found) << c.fee;
    if (!c.found) {
      EXPECT_EQ(found.OptimalFee, 0.3f);
    }
  }

  // Quotes and estimates of a token the routers may not spend yet: the approval is
  // reported, not sent.
  auto v2Quote = f.controller->GetSwapAmountUseUniSwapV2Async(Direction::TokenToNative, "10", tka, "", 0.5f, account);
  const SwapQuoteReply v2Q = f.Run(v2Quote);
  EXPECT_EQ(v2Q.Result, SwapTokenResult::Success) << v2Q.ErrorMessage.value_or("");
  EXPECT_TRUE(v2Q.ApprovalRequired);
  EXPECT_EQ(v2Q.DestAmount, chain::ScaleDown(Big(Reference(peer.Swap("v2Router"),
                                                           "getAmountsOut(uint256,address[]) view returns (uint256[])",
                                                           {"10000000000000000000", {tka, weth}})[0][1]),
                                             18));
  auto v3Quote = f.controller->GetSwapAmountUseUniSwapV3Async(Direction::TokenToToken, "10", tka, ttk,
                                                              EvmChainController::AutoFeeValue, 0.5f, account);
  const SwapQuoteReply v3Q = f.Run(v3Quote);
  EXPECT_EQ(v3Q.Result, SwapTokenResult::Success) << v3Q.ErrorMessage.value_or("");
  EXPECT_TRUE(v3Q.ApprovalRequired);
  // The automatic search is expected to settle on the 0.3 % pool for this pair, so the reference
  // asks for 3000 units. The output is ttk, hence the scale of 6.
  EXPECT_EQ(v3Q.DestAmount, chain::ScaleDown(V3Quote(tka, ttk, "10000000000000000000", 3000), 6));
  EXPECT_GT(v3Q.TransactionFee, plat::Decimal::Zero);
  // Native input needs no allowance, so the swap can be simulated right away and its gas
  // estimated, which is why a fee above zero is expected.
  auto nativeQuote = f.controller->GetSwapAmountUseUniSwapV2Async(Direction::NativeToToken, "0.1", "", tka, 0.5f, account);
  const SwapQuoteReply nativeQ = f.Run(nativeQuote);
  EXPECT_EQ(nativeQ.Result, SwapTokenResult::Success);
  EXPECT_FALSE(nativeQ.ApprovalRequired);
  EXPECT_GT(nativeQ.TransactionFee, plat::Decimal::Zero) << "the swap's gas was estimated";
  // A failed quote reports -1 as its amount. Zero would read as a real answer.
  auto noPool = f.controller->GetSwapAmountUseUniSwapV3Async(Direction::TokenToNative, "1", ttk, "",
                                                             EvmChainController::AutoFeeValue, 0.5f, account);
  const SwapQuoteReply noPoolQ = f.Run(noPool);
  EXPECT_EQ(noPoolQ.Result, SwapTokenResult::Failed);
  EXPECT_EQ(noPoolQ.DestAmount, plat::Decimal::MinusOne);

  EXPECT_EQ(Nonce(), nonce) << "quotes send nothing";
  EXPECT_EQ(TokenBalance(tka), TokenBalance(tka));
  // ApprovalRequired was true for this router above, and its allowance is still zero, so the
  // approval was reported and not made.
  EXPECT_EQ(Big(Reference(tka, "allowance(address,address) view returns (uint256)", {account->Address(), peer.Swap("v2Router")})[0]), 0);
  EXPECT_EQ(f.begun, f.ended);
}

TEST_F(ChainSwapTest, ApprovalsAreSentOnlyBelowTheAmount) {
  const std::string tka = peer.Swap("tka");
  // This approves exactly 1000 raw units, not the maximum, which makes the edge testable: 1000 is
  // covered by the allowance and 1001 is not.
  auto approve = f.controller->ApproveTokenUniSwapV2Async(tka, BigInteger(1000), account);
  const ApproveReply approved = f.Run(approve);
  ASSERT_EQ(approved.Result, ApproveResult::Success) << approved.ErrorMessage;
  EXPECT_EQ(peer.Rpc("eth_getTransactionReceipt", {approved.ApproveTransactionHash})["status"], "0x1");
  EXPECT_EQ(approved.ErrorMessage, "");
  const struct {
    int amount;
    bool approved;
  } checks[] = {{1, true}, {1000, true}, {1001, false}};
  for (const auto& c : checks) {
    auto is = f.controller->IsTokenApprovedUniSwapV2Async(tka, BigInteger(c.amount), account);
    EXPECT_EQ(f.Run(is), c.approved) << c.amount;
  }
  // An allowance belongs to one spender. What the V2 router may spend says nothing about the V3
  // router, so even a single unit is not approved there.
  auto v3 = f.controller->IsTokenApprovedUniSwapV3Async(tka, BigInteger(1), account);
  EXPECT_FALSE(f.Run(v3)) << "the other router";

  // A swap of more than the allowance approves the maximum first.
  const BigInteger before = Nonce();
  // One tka is 10^18 raw units, far above the 1000 allowed, so the nonce must rise by two: the
  // approval and the swap.
  auto swap = f.controller->SwapTokenToNativeUseUniSwapV2Async("1", tka, 1.0f, account);
  const SwapReply swapped = f.Run(swap);
  ASSERT_EQ(swapped.Result, SwapTokenResult::Success) << swapped.ErrorMessage.value_or("");
  ASSERT_TRUE(swapped.ApproveTransactionHash && !swapped.ApproveTransactionHash->empty());
  EXPECT_EQ(chain::ToBig(Nonce()) - chain::ToBig(before), 2);
  // The allowance is still the full maximum although the swap has just spent one tka, so the token
  // is expected not to count down a maximum allowance. Later swaps can then go without a new
  // approval.
  EXPECT_EQ(Reference(tka, "allowance(address,address) view returns (uint256)", {account->Address(), peer.Swap("v2Router")})[0],
            chain::ToBig(EvmChainController::MaxApproveAmount()).str());

  // Withdrawing leaves an allowance of zero, so the token has to be approved again before this
  // router can sell it.
  auto withdraw = f.controller->DisapproveTokenUniSwapV2Async(tka, account);
  ASSERT_EQ(f.Run(withdraw).Result, ApproveResult::Success);
  EXPECT_EQ(Reference(tka, "allowance(address,address) view returns (uint256)", {account->Address(), peer.Swap("v2Router")})[0],
            "0");

  // The wallet's phrase forms sign with the phrase's account; a phrase that gives none
  // faults the task instead of answering.
  auto byPhrase = f.controller->GetSwapNativeToTokenAmountUseUniSwapV2Async("0.1", tka, 0.5f, ChainPeer::kPhrase);
  EXPECT_EQ(f.Run(byPhrase).Result, SwapTokenResult::Success);
  auto badPhrase = f.controller->GetSwapNativeToTokenAmountUseUniSwapV2Async("0.1", tka, 0.5f, "not a phrase");
  EXPECT_ANY_THROW(f.Run(badPhrase));

  // An approval whose receipt does not come fails, bounded, and keeps its hash.
  EvmChainController::ReceiptWaitTimeout = std::chrono::seconds(2);
  // With the miner stopped the node still takes the transaction but does not mine it, so the wait
  // for the receipt runs into the two-second limit set above.
  peer.Rpc("miner_stop");
  auto pending = f.controller->ApproveTokenUniSwapV3Async(tka, BigInteger(5), account);
  const ApproveReply unconfirmed = f.Run(pending);
  // Mining starts again before the checks, so that a failed check does not leave the chain
  // standing still.
  peer.Rpc("miner_start");
  EXPECT_EQ(unconfirmed.Result, ApproveResult::Failed);
  // Failed here means not confirmed, not unsent. The node still knows the transaction and may mine
  // it later, so the hash must reach the caller.
  EXPECT_FALSE(unconfirmed.ApproveTransactionHash.empty());
  EXPECT_TRUE(peer.Rpc("eth_getTransactionByHash", {unconfirmed.ApproveTransactionHash}).is_object());

  // A closed port fails before sending: no hash.
  EvmChainController::CustomRpcUrl = "http://127.0.0.1:1/";
  auto closed = f.controller->ApproveTokenUniSwapV2Async(tka, BigInteger(5), account);
  const ApproveReply refused = f.Run(closed);
  EXPECT_EQ(refused.Result, ApproveResult::Failed);
  EXPECT_EQ(refused.ApproveTransactionHash, "");
  EXPECT_FALSE(refused.ErrorMessage.empty());
  EvmChainController::CustomRpcUrl.reset();
}

TEST_F(ChainSwapTest, EachFailureKindFromARealCause) {
  const std::string tka = peer.Swap("tka");
  const std::string ttk = peer.Swap("ttk");
  const float autoFee = EvmChainController::AutoFeeValue;

  // ttk's only pool against WETH is the 1 % one, and it has no price. The automatic search passes
  // over its failed quote and is left with nothing, so the cause is the missing tier.
  auto noPool = f.controller->SwapTokenToNativeUseUniSwapV3Async("1", ttk, autoFee, 0.5f, account);
  const SwapReply noPoolReply = f.Run(noPool);
  EXPECT_EQ(noPoolReply.ErrorMessage, "OptimalFeeNotFound");
  // A swap that sent nothing reports "-1" as its hash, not an empty string. Callers have to tell
  // this from a real hash before looking up a receipt.
  EXPECT_EQ(noPoolReply.SwapTransactionHash, "-1");
  EXPECT_FALSE(noPoolReply.ResultValue);

  // With the tier given, the same pool passes the check that it exists, and the failure comes one
  // step later, at the quote. That gives a different message from the search above.
  auto reverting = f.controller->SwapTokenToNativeUseUniSwapV3Async("1", ttk, 1.0f, 0.5f, account);
  EXPECT_EQ(f.Run(reverting).ErrorMessage, "QuoteFailed") << "the 1 % pool exists but has no price";

  auto tooMuch = f.controller->SwapNativeToTokenUseUniSwapV2Async("5000", tka, 0.5f, account);
  const SwapReply rejected = f.Run(tooMuch);
  EXPECT_EQ(rejected.ErrorMessage, "TxRejected") << "more than the balance: the node refuses";
  EXPECT_EQ(rejected.SwapTransactionHash, "-1");

  auto decimals = f.controller->SwapTokenToTokenUseUniSwapV2Async("0.1234567", ttk, tka, 0.5f, account);
  const SwapReply decimalsReply = f.Run(decimals);
  EXPECT_EQ(decimalsReply.ErrorMessage, "invalid decimals value.");
  // The amount is checked before any approval is sent. The "-1" shows that the token's allowance
  // was not touched for a swap that could not go ahead.
  EXPECT_EQ(decimalsReply.ApproveTransactionHash, "-1");

  // A gas limit below what the swap burns: mined, reverted.
  auto lowMargin = std::make_shared<EvmChainSettings>(*f.controller->CurrentChainSettings);
  // A margin of 50 sets the gas limit to half the estimate: 150000 would become 75000. The
  // settings are copied first, so the shared original keeps its normal margin.
  lowMargin->safetyMargin = 50;
  const auto normal = f.controller->CurrentChainSettings;
  f.controller->CurrentChainSettings = lowMargin;
  auto outOfGas = f.controller->SwapNativeToTokenUseUniSwapV3Async("0.01", tka, 0.3f, 0.5f, account);
  const SwapReply reverted = f.Run(outOfGas);
  // The normal settings go back before the checks, since the ASSERT below can leave the test early
  // and the swaps that follow need a sufficient gas limit.
  f.controller->CurrentChainSettings = normal;
  EXPECT_EQ(reverted.ErrorMessage, "OnChainRevert");
  // A reverted swap was mined and cost gas, so its hash is reported, unlike the swaps above that
  // were refused before sending.
  ASSERT_NE(reverted.SwapTransactionHash, "-1") << "the hash of the mined transaction stays";
  EXPECT_EQ(peer.Rpc("eth_getTransactionReceipt", {reverted.SwapTransactionHash})["status"], "0x0");

  // A stopped miner: the receipt never comes and the bounded wait gives up.
  EvmChainController::ReceiptWaitTimeout = std::chrono::seconds(3);
  peer.Rpc("miner_stop");
  auto stuck = f.controller->SwapNativeToTokenUseUniSwapV2Async("0.01", tka, 0.5f, account);
  const SwapReply timedOut = f.Run(stuck);
  EXPECT_EQ(timedOut.ErrorMessage, "ReceiptTimeout");
  ASSERT_NE(timedOut.SwapTransactionHash, "-1") << "it may still be mined";
  EXPECT_TRUE(peer.Rpc("eth_getTransactionByHash", {timedOut.SwapTransactionHash}).is_object());
  peer.Rpc("miner_start");

  EvmChainController::CustomRpcUrl = "http://127.0.0.1:1/";
  auto closed = f.controller->SwapNativeToTokenUseUniSwapV2Async("0.01", tka, 0.5f, account);
  EXPECT_EQ(f.Run(closed).ErrorMessage, "Network");
  EvmChainController::CustomRpcUrl.reset();

  plat::CancellationTokenSource cancel;
  // Cancelled before the swap begins. It has no message of its own and falls under "Network", as
  // in the classification table.
  cancel.Cancel();
  auto cancelled = f.controller->SwapNativeToTokenUseUniSwapV3Async("0.01", tka, 0.3f, 0.5f, account, cancel.Token());
  EXPECT_EQ(f.Run(cancelled).ErrorMessage, "Network");
  // After this many kinds of failure the counts must still agree: each error path has to end the
  // load action it began.
  EXPECT_EQ(f.begun, f.ended);
}

TEST_F(ChainSwapTest, AV3QuoteOrEstimateWithoutAPoolNamesTheCause) {
  const std::string tka = peer.Swap("tka");
  const std::string ttk = peer.Swap("ttk");
  // An empty address is the native side, as in the swap table. The first case fails after the
  // tiers are searched, the second at the pool check for the tier given.
  const struct {
    const char* name;
    Direction direction;
    std::string sold;
    std::string bought;
    float fee;
  } cases[] = {
      {"no pool at any tier", Direction::TokenToNative, ttk, "", EvmChainController::AutoFeeValue},
      {"no pool at the given tier", Direction::NativeToToken, "", tka, 1.0f},
  };
  for (const auto& c : cases) {
    auto quote = f.controller->GetSwapAmountUseUniSwapV3Async(c.direction, "1", c.sold, c.bought, c.fee, 0.5f, account);
    const SwapQuoteReply quoted = f.Run(quote);
    EXPECT_EQ(quoted.Result, SwapTokenResult::Failed) << c.name;
    EXPECT_EQ(quoted.ErrorMessage, "OptimalFeeNotFound") << c.name;
    // The quote, the fee estimate and the swap are three separate entry points with their own
    // reply types. All must give the same cause, so the user reads one explanation whichever call
    // comes first.
    auto estimate = f.controller->GetSwapUniSwapV3FeeAsync(c.direction, "1", c.sold, c.bought, c.fee, 0.5f, account);
    const SwapFeeReply estimated = f.Run(estimate);
    EXPECT_EQ(estimated.Result, GetGasResult::Failed) << c.name;
    EXPECT_EQ(estimated.ErrorMessage, "OptimalFeeNotFound") << c.name;
    // The swap itself says the same.
    auto swap = c.direction == Direction::TokenToNative
                    ? f.controller->SwapTokenToNativeUseUniSwapV3Async("1", c.sold, c.fee, 0.5f, account)
                    : f.controller->SwapNativeToTokenUseUniSwapV3Async("1", c.bought, c.fee, 0.5f, account);
    EXPECT_EQ(f.Run(swap).ErrorMessage, "OptimalFeeNotFound") << c.name;
  }
  EXPECT_EQ(f.begun, f.ended);
}

// Every transaction a V3 swap signs is in its reply (the approval it sent first, as V2
// does), and the amount it reports is what its receipt delivered, even when the price
// moved between its quote and its transaction.
TEST_F(ChainSwapTest, AV3SwapReportsItsApprovalAndWhatItReceived) {
  const std::string weth = peer.Swap("weth");
  const std::string tka = peer.Swap("tka");
  const std::string router = peer.Swap("v3Router");
  auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };

  // Another player buys from the same pool between this swap's quote and its transaction:
  // a relay lets that purchase through just before the swap's own transaction.
  const std::string other = peer.Account(1);
  // Call data for the rival purchase: 2 ether of WETH input for tka in the 0.3 % pool, the tier
  // the swap below names, so it moves that swap's own price. The zeros set no minimum output and
  // no price limit, so it goes through at any price.
  const std::string otherSwap = peer.Request(
      {{"op", "encode"},
       {"signature", "exactInputSingle((address,address,uint24,address,uint256,uint256,uint160))"},
       {"args", {{weth, tka, 3000, other, "2000000000000000000", "0", "0"}}}})["data"];
  ScriptedRpcServer relay;
  // exchange sets the flag and returns its old value in one step, so exactly one call sees false
  // and sends the purchase, even if requests come in together.
  std::atomic<bool> moved{false};
  // The relay answers just the methods listed here and the raw send below. If the controller
  // starts to use another method, it has to be added, or the swap fails for a reason unrelated to
  // prices.
  for (const char* method : {"eth_gasPrice", "eth_estimateGas", "eth_getBalance", "eth_call", "eth_getTransactionCount",
                             "eth_getTransactionReceipt", "eth_chainId", "eth_blockNumber"}) {
    ScriptedRpcServer::Reply forward;
    // method is captured by value because the loop variable is gone by the time the relay calls
    // the handler.
    forward.handler = [this, method](const nlohmann::json& params) { return peer.Rpc(method, params); };
    relay.Answer(method, forward);
  }
  ScriptedRpcServer::Reply send;
  send.handler = [&](const nlohmann::json& params) {
    // The purchase goes out when the swap's signed transaction arrives, so the quote and the
    // minimum output are already fixed. The value 0x1bc16d674ec80000 is 2 * 10^18 wei and must
    // match the amount in the call data, since the router wraps it to pay the pool.
    if (!moved.exchange(true))
      peer.Rpc("eth_sendTransaction",
               {{{"from", other}, {"to", router}, {"value", "0x1bc16d674ec80000"}, {"gas", "0x7a120"}, {"data", otherSwap}}});
    return peer.Rpc("eth_sendRawTransaction", params);
  };
  relay.Answer("eth_sendRawTransaction", send);
  EvmChainController::CustomRpcUrl = relay.Url();
  // Taken straight from the peer before the swap starts, so it is the price without the rival
  // purchase.
  const chain::BigInt quoted = V3Quote(weth, tka, "500000000000000000", 3000);
  // The 50 % slippage lets the swap succeed after the price has moved; a tight limit could make it
  // revert. The given 0.3 % tier keeps it in the pool that the other purchase shifts.
  auto late = f.controller->SwapNativeToTokenUseUniSwapV3Async("0.5", tka, 0.3f, 50.0f, account);
  const SwapReply moving = f.Run(late);
  EvmChainController::CustomRpcUrl.reset();
  ASSERT_EQ(moving.Result, SwapTokenResult::Success) << moving.ErrorMessage.value_or("");
  // Without the rival purchase the comparisons below would not test a moved price at all.
  ASSERT_TRUE(moved.load());
  EXPECT_FALSE(moving.ApproveTransactionHash) << "native input: no approval";
  const nlohmann::json receipt = peer.Rpc("eth_getTransactionReceipt", {moving.SwapTransactionHash});
  const chain::BigInt received = Transfers(receipt, tka, account->Address()).first;
  ASSERT_GT(received, 0);
  EXPECT_LT(received, quoted) << "the price moved against the swap";
  ASSERT_TRUE(moving.ResultValue);
  // A reply that repeated the quote would fail here, because the received amount was just shown to
  // be smaller.
  EXPECT_EQ(plat::Decimal::Parse(*moving.ResultValue), chain::ScaleDown(received, 18)) << "what arrived, not the quote";

  const BigInteger before = Nonce();
  auto first = f.controller->SwapTokenToNativeUseUniSwapV3Async("300", tka, 0.3f, 0.5f, account);
  const SwapReply approved = f.Run(first);
  ASSERT_EQ(approved.Result, SwapTokenResult::Success) << approved.ErrorMessage.value_or("");
  EXPECT_EQ(chain::ToBig(Nonce()) - chain::ToBig(before), 2) << "an approval, then the swap";
  ASSERT_TRUE(approved.ApproveTransactionHash && !approved.ApproveTransactionHash->empty()) << "the approval is reported";
  // Looks up the reported hash on the chain and compares recipient and call data, which proves
  // that this transaction is the approval of the V3 router for the maximum, not merely some
  // transaction of the account.
  const nlohmann::json approval = peer.Rpc("eth_getTransactionByHash", {*approved.ApproveTransactionHash});
  ASSERT_TRUE(approval.is_object());
  EXPECT_EQ(approval["to"], lower(tka));
  EXPECT_EQ(approval["input"], peer.Request({{"op", "encode"},
                                             {"signature", "approve(address,uint256)"},
                                             {"args", {router, chain::ToBig(EvmChainController::MaxApproveAmount()).str()}}})["data"]);
  EXPECT_EQ(peer.Rpc("eth_getTransactionReceipt", {*approved.ApproveTransactionHash})["status"], "0x1");
  EXPECT_NE(*approved.ApproveTransactionHash, approved.SwapTransactionHash);

  // The allowance left by the swap before is enough, so the approval hash is present but empty.
  auto again = f.controller->SwapTokenToNativeUseUniSwapV3Async("1", tka, 0.3f, 0.5f, account);
  const SwapReply noApproval = f.Run(again);
  ASSERT_EQ(noApproval.Result, SwapTokenResult::Success) << noApproval.ErrorMessage.value_or("");
  EXPECT_EQ(noApproval.ApproveTransactionHash, "") << "already approved: none sent";
}

TEST_F(ChainSwapTest, BridgeDepositIsRecordedAndSignedForTheEntry) {
  // The bridge calls take a private key and not an account. ethers derives it from the same
  // phrase, so the deposits come from the fixture's account.
  const std::string key = peer.Request({{"op", "wallet"}, {"phrase", ChainPeer::kPhrase}})["privateKey"];
  auto fee = f.controller->GeBridgeEstimateGasAsync("1337", key, plat::Decimal::Parse("0.5"));
  const BridgeFeeReply estimated = f.Run(fee);
  // The message is streamed only when the check fails, and then ErrorMessage has a value, so the
  // dereference is valid.
  EXPECT_FALSE(estimated.ErrorMessage) << *estimated.ErrorMessage;
  EXPECT_GT(estimated.Fee, plat::Decimal::Zero);

  auto deposit = f.controller->BridgeEthToBase("1337", key, plat::Decimal::Parse("0.5"));
  const BridgeReply sent = f.Run(deposit);
  ASSERT_EQ(sent.ErrorMessage, "");
  const nlohmann::json tx = peer.Rpc("eth_getTransactionByHash", {sent.TransactionHash});
  // Hex for 1337, the chain id passed in as text. It shows that the transaction is signed for that
  // chain.
  EXPECT_EQ(tx["chainId"], "0x539");
  EXPECT_EQ(BigInteger::FromHex(tx["value"].get<std::string>()).ToString(), "500000000000000000");
  const std::string data = tx["input"];
  EXPECT_EQ(data, peer.Request({{"op", "encode"}, {"signature", "depositETH(uint32,bytes)"}, {"args", {200000, "0x"}}})["data"].get<std::string>());
  // Reads entry 0, so this must be the first deposit on the peer's chain. It also shows that the
  // fee estimate above left no deposit behind.
  const auto recorded = Reference(peer.Swap("bridge"), "deposits(uint256) view returns (address,uint256,uint32,bytes)", {0});
  EXPECT_EQ(recorded[0], account->Address());
  EXPECT_EQ(recorded[1], "500000000000000000");
  EXPECT_EQ(recorded[2], "200000");
  EXPECT_EQ(recorded[3], "0x");

  // Sent as typed, down to one wei; a place more than ether has is refused by the estimate
  // and by the deposit, and nothing is sent.
  auto wei = f.controller->BridgeEthToBase("1337", key, plat::Decimal::Parse("0.000000000000000001"));
  const BridgeReply weiSent = f.Run(wei);
  ASSERT_EQ(weiSent.ErrorMessage, "");
  EXPECT_EQ(BigInteger::FromHex(peer.Rpc("eth_getTransactionByHash", {weiSent.TransactionHash})["value"].get<std::string>())
                .ToString(),
            "1");
  const std::string refusal = "The amount 0.0000000000000000001 has more decimal places than the token's 18.";
  // One decimal place more than 18. Rounding would send a different amount from the one typed, so
  // both the estimate and the deposit refuse with the same text.
  auto finerFee = f.controller->GeBridgeEstimateGasAsync("1337", key, plat::Decimal::Parse("0.0000000000000000001"));
  EXPECT_EQ(f.Run(finerFee).ErrorMessage, refusal);
  const auto nonce = peer.Rpc("eth_getTransactionCount", {account->Address(), "latest"});
  auto finer = f.controller->BridgeEthToBase("1337", key, plat::Decimal::Parse("0.0000000000000000001"));
  const BridgeReply finerSent = f.Run(finer);
  EXPECT_EQ(finerSent.ErrorMessage, refusal);
  EXPECT_EQ(finerSent.TransactionHash, "");
  EXPECT_EQ(peer.Rpc("eth_getTransactionCount", {account->Address(), "latest"}), nonce);

  auto unknown = f.controller->BridgeEthToBase("5", key, plat::Decimal::Parse("0.5"));
  EXPECT_EQ(f.Run(unknown).ErrorMessage, "Chain settings not found for chainId: 5");
  // A zero amount is neither sent nor reported as an error: both fields come back empty. An empty
  // ErrorMessage alone therefore does not prove a deposit; the transaction hash has to be checked
  // as well.
  auto nothing = f.controller->BridgeEthToBase("1337", key, plat::Decimal::Zero);
  const BridgeReply empty = f.Run(nothing);
  EXPECT_EQ(empty.TransactionHash, "");
  EXPECT_EQ(empty.ErrorMessage, "");
}

}  // namespace
}  // namespace kiv::test
