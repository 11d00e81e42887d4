// Router allowances and approvals, the Uniswap V2 and V3 quotes, fee estimates and swaps,
// and the bridge deposit of the chain controller.
//
// Amounts are exact: amount texts are decimal × 10^decimals into 256 bits, minimum
// outputs integer products, and the amount a swap (V2 or V3) reports as received is what the
// receipt's Transfer logs delivered. Quotes and fee estimates only read the chain; the
// approval a token swap needs is sent by the swap itself, after the player confirmed it.

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "framework/chain/EvmChainController.h"
#include "framework/chain/abi/AbiCodec.h"
#include "framework/chain/crypto/Address.h"
#include "framework/chain/crypto/Hex.h"
#include "framework/chain/numeric/BigIntegerMath.h"
#include "framework/chain/operations/ControllerInternals.h"
#include "framework/chain/rpc/KivWeb3.h"
#include "framework/chain/rpc/RpcExceptions.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Time.h"
#include "platform/time/DateTime.h"

namespace kiv {

// WaitForReceipt reads both settings once when it starts, so changing them affects only waits that
// begin later. With 120 s and 1 s an unmined transaction is asked about for two minutes, roughly
// once a second.
std::chrono::milliseconds EvmChainController::ReceiptWaitTimeout{std::chrono::seconds(120)};
std::chrono::milliseconds EvmChainController::ReceiptPollInterval{std::chrono::seconds(1)};

namespace {

using chain::AbiFunction;
using chain::BigInt;

// Topic 0 of the ERC-20 Transfer event. It must stay lower case, because TransferredTo lowers the
// log's topic before comparing the two texts.
constexpr std::string_view kTransferTopic = "0xddf252ad1be2c89b69c2b068fc378daa952ba7f163c4a11628f55a4df523b3ef";
// Both deadlines are added to the current Unix time by SwapDeadline: 24 hours for V2, 30 minutes
// for V3. Past it the router reverts the swap, so this bounds how long a stuck transaction can
// still execute at an old price.
constexpr std::int64_t kV2DeadlineSeconds = 86400;
constexpr std::int64_t kV3DeadlineSeconds = 1800;
// Passed as the first argument of depositETH. It is separate from the gas limit of the deposit
// transaction itself, which BridgeEthToBase derives from an estimate.
constexpr std::uint32_t kBridgeMinGasLimit = 200000;

// A swap failure whose text is the reply's error text as it stands.
class SwapStop : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The arguments of a call as a list (a braced list would not survive the coroutines'
// suspension points with every compiler).
template <class... T>
std::vector<AbiValue> Args(T&&... values) {
  // Each argument is forwarded, so an lvalue is copied and a temporary is moved. A nested Args
  // wrapped in an AbiValue becomes a list, which serves both for address[] parameters and for
  // tuples.
  std::vector<AbiValue> out;
  out.reserve(sizeof...(T));
  (out.emplace_back(std::forward<T>(values)), ...);
  return out;
}

// Finds a contract function by its short key. The table is built once, on the first call, and is
// not changed afterwards, so a returned reference stays valid across the suspension points of the
// coroutines that hold it.
const AbiFunction& Fn(std::string_view which) {
  static const std::vector<std::pair<std::string_view, AbiFunction>> table = [] {
    std::vector<std::pair<std::string_view, AbiFunction>> t;
    // The signature must be the canonical ABI form, without spaces or parameter names, since the
    // call's selector is derived from that text. The outputs decide how many values DecodeOutput
    // yields and thus which indexes callers may read.
    auto add = [&t](std::string_view key, std::string_view signature, std::vector<std::string> outputs) {
      t.emplace_back(key, AbiFunction::FromSignature(signature, std::move(outputs)));
    };
    add("decimals", "decimals()", {"uint8"});
    add("allowance", "allowance(address,address)", {"uint256"});
    add("approve", "approve(address,uint256)", {"bool"});
    add("getAmountsOut", "getAmountsOut(uint256,address[])", {"uint256[]"});
    add("swapExactETHForTokens", "swapExactETHForTokens(uint256,address[],address,uint256)", {"uint256[]"});
    add("swapExactTokensForETH", "swapExactTokensForETH(uint256,uint256,address[],address,uint256)", {"uint256[]"});
    add("swapExactTokensForTokens", "swapExactTokensForTokens(uint256,uint256,address[],address,uint256)", {"uint256[]"});
    add("getPool", "getPool(address,address,uint24)", {"address"});
    // The inner parentheses make the five values one tuple argument, so callers wrap them in a
    // list of their own. The fourth output is the quoter's gas estimate, which the fee search
    // reads as index 3.
    add("quoteExactInputSingle", "quoteExactInputSingle((address,address,uint256,uint24,uint160))",
        {"uint256", "uint160", "uint32", "uint256"});
    // This form of the tuple has no deadline field. The V3 swap gets its deadline from the first
    // argument of multicall instead.
    add("exactInputSingle", "exactInputSingle((address,address,uint24,address,uint256,uint256,uint160))", {"uint256"});
    add("multicall", "multicall(uint256,bytes[])", {"bytes[]"});
    add("refundETH", "refundETH()", {});
    add("unwrapWETH9", "unwrapWETH9(uint256,address)", {});
    add("depositETH", "depositETH(uint32,bytes)", {});
    return t;
  }();
  for (const auto& [key, fn] : table)
    if (key == which) return fn;
  // Reached only through a key that is not in the table, which is a programming error rather than
  // a chain failure.
  throw std::logic_error("unknown contract function");
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Checksummed addresses mix upper and lower case, so the same address can arrive in two spellings;
// a plain comparison would call them different.
bool SameAddress(std::string_view a, std::string_view b) { return Lower(std::string(a)) == Lower(std::string(b)); }

// Runs a read-only contract call and decodes its outputs. The target and arguments are taken by
// value so that they live in the coroutine frame; the client is a reference and must outlive the
// await, as must the text behind the function key.
plat::Task<std::vector<AbiValue>> Call(KivWeb3& web3, std::string to, std::string_view function,
                                       std::vector<AbiValue> arguments) {
  const AbiFunction& fn = Fn(function);
  TransactionInput input;
  // Without an account the call goes out with no sender. With one, the contract sees the player's
  // address as the caller.
  if (web3.Account()) input.From = web3.Account()->Address();
  input.To = std::move(to);
  input.Data = fn.EncodeCall(arguments);
  const auto reply = co_await web3.CallAsync(std::move(input));
  co_return fn.DecodeOutput(reply);
}

plat::Task<int> ReadDecimals(KivWeb3& web3, std::string token) {
  const auto reply = co_await Call(web3, std::move(token), "decimals", Args());
  // An empty reply makes at(0) throw, so a contract that returns nothing fails here instead of
  // being treated as having zero decimals.
  co_return chain::DecimalsToInt(reply.at(0).AsInteger());
}

std::int64_t UnixNow() { return plat::DateTime::UtcNow().ToUnixTimeSeconds(); }

// The amount of `token` the receipt's Transfer logs moved to `recipient`.
BigInt TransferredTo(const TransactionReceiptInfo& receipt, std::string_view token, std::string_view recipient) {
  // The total stays zero if no log matches. Several matching logs add up, for example when a token
  // pays out in two transfers.
  BigInt total = 0;
  const std::string to = Lower(std::string(recipient));
  for (const auto& log : receipt.Logs) {
    // An ERC-20 transfer has exactly three topics: the event, the sender and the recipient. An
    // ERC-721 transfer shares the event hash but has four, so the size test keeps a token id from
    // being added as an amount.
    if (log.Topics.size() != 3 || !SameAddress(log.Address, token) || Lower(log.Topics[0]) != kTransferTopic) continue;
    const std::string topic = Lower(log.Topics[2]);
    // An indexed address is padded to 32 bytes, so just its last 40 hex digits are compared. The
    // recipient text must have at least 40 characters, or taking its tail throws.
    if (topic.size() < 40 || topic.substr(topic.size() - 40) != to.substr(to.size() - 40)) continue;
    total += chain::FromBytes(log.Data);
  }
  return total;
}

// "{0:N4}": four decimals rounded half away from zero, thousands grouped.
std::string FormatN4(const plat::Decimal& amount) {
  // Worked example: 1234567.89125 rounds to 1234567.8913, splits into "1234567" and "8913", and
  // comes out as "1,234,567.8913".
  const plat::Decimal rounded = plat::Decimal::Round(amount, 4, plat::MidpointRounding::AwayFromZero);
  std::string text = rounded.ToString();
  const bool negative = !text.empty() && text[0] == '-';
  // The sign is taken off before grouping because it would count as a digit: "-123" would
  // otherwise become "-,123".
  if (negative) text.erase(0, 1);
  auto point = text.find('.');
  std::string whole = point == std::string::npos ? text : text.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
  // Rounding left at most four digits, so this only pads and cuts nothing: "5" becomes "5000", and
  // a whole number gets "0000".
  fraction.resize(4, '0');
  std::string grouped;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // A comma goes in wherever the number of digits still to come is a multiple of three. The test
    // for i > 0 keeps it from leading the text: "123456" gets one comma, before the 4.
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
    grouped += whole[i];
  }
  return (negative ? "-" : "") + grouped + "." + fraction;
}

// Builds the reply for every failed swap. A missing hash, meaning the node accepted no swap
// transaction, becomes the error value's text; the approval hash passes through as given, and the
// received amount is left without a value.
SwapReply FailedSwap(std::optional<std::string> hash, std::optional<std::string> approveHash, std::string text) {
  return SwapReply{hash.value_or(EvmChainController::ErrorReturnValue.ToString()), std::move(approveHash), std::nullopt,
                   SwapTokenResult::Failed, std::move(text)};
}

// Fills the amount, the fee and both gas texts with the error value, so a failed estimate cannot
// be read as a free one. The approval flag is false because the failure leaves that question open.
SwapFeeReply FailedFee(std::optional<std::string> text) {
  const std::string minus = EvmChainController::ErrorReturnValue.ToString();
  return SwapFeeReply{EvmChainController::ErrorReturnValue, EvmChainController::ErrorReturnValue, minus, minus,
                      GetGasResult::Failed, std::move(text), false};
}

// Turns the typed text into the token's smallest unit with integer arithmetic: "1.5" with 6
// decimals gives 1500000.
BigInteger Units(std::string_view amountText, int decimals) {
  return chain::FromBig(chain::ScaleUp(chain::ParseAmountText(amountText), decimals));
}

// The digits after the "." of the amount text itself.
int FractionDigits(std::string_view amountText) {
  // Digits are counted as typed, so trailing zeros count too: "1.500" has three, while "2" and
  // "2." have none.
  const auto point = amountText.find('.');
  return point == std::string_view::npos ? 0 : static_cast<int>(amountText.size() - point - 1);
}

// The two sides of a swap, checked before anything is sent (a mistyped checksummed
// address would otherwise read as a missing pool).
void RequireSwapAddresses(std::string_view sold, std::string_view bought) {
  // Each call throws on a text it refuses. Callers substitute the wrapped token's address first,
  // so an empty native side has been filled in by the time it gets here.
  chain::RequireAddressText(sold);
  chain::RequireAddressText(bought);
}

// A percent given as a float, exactly as the decimal its shortest round-trip text names
// (0.3f is 0.3, not 0.300000011920928955078125): digits × 10^-scale.
struct ExactPercent {
  // The value is digits ÷ 10^scale. For example 0.05f becomes 5 with scale 2, and 100.0f becomes
  // 100 with scale 0.
  BigInt digits;
  int scale = 0;
};

ExactPercent PercentOf(float percent) {
  // Infinity and NaN must stop here: to_chars writes them as letters, which the loop below would
  // take for digits.
  if (!std::isfinite(percent)) throw std::invalid_argument("The percent is not a finite number.");
  char buffer[64];
  // Fixed notation keeps an exponent out of the text, which the loop could not read: 0.00001f is
  // written "0.00001" and not "1e-05". Without a given precision, to_chars writes the shortest
  // text that reads back as the same float.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, percent, std::chars_format::fixed);
  if (error != std::errc()) throw std::invalid_argument("The percent has no text.");
  ExactPercent out;
  bool negative = false;
  bool fraction = false;
  for (const char* c = buffer; c != end; ++c) {
    if (*c == '-') {
      negative = true;
    } else if (*c == '.') {
      fraction = true;
    } else {
      // Digits on both sides of the point go into one integer, and only those after it raise the
      // scale. "0.05" runs through 0, 0, 5 and ends as digits 5, scale 2.
      out.digits = out.digits * 10 + (*c - '0');
      if (fraction) ++out.scale;
    }
  }
  // The sign is applied last, because adding positive digits to a number already negative would
  // give the wrong magnitude.
  if (negative) out.digits = -out.digits;
  return out;
}

}  // namespace

// --- arithmetic ---------------------------------------------------------------------------

BigInteger EvmChainController::MaxApproveAmount() { return chain::FromBig((BigInt(1) << 256) - 1); }

const std::vector<EvmChainController::UniSwapV3Tier>& EvmChainController::UniSwapV3Tiers() {
  // Each row holds a label, the percent and the units the contracts expect; the last two must
  // agree with FeeToScaledInt, as 0.05 and 500 do. Order matters as well: on equal quotes the fee
  // search keeps the earlier tier.
  static const std::vector<UniSwapV3Tier> tiers = {
      {"0.01%", 0.01f, 100}, {"0.05%", 0.05f, 500}, {"0.3%", 0.3f, 3000}, {"1%", 1.0f, 10000}};
  return tiers;
}

// Converts a fee percent to the integer the V3 contracts take, where 1% is 10000. For 0.05f the
// digits are 5 and the scale 2, so 5 × 10000 ÷ 100 = 500. Pools are looked up by this exact
// number, so an error of one unit would find no pool.
std::int32_t EvmChainController::FeeToScaledInt(float fee) {
  const ExactPercent percent = PercentOf(fee);
  // digits × 10000 ÷ 10^scale, a half rounded away from zero.
  const BigInt scaled = abs(percent.digits) * 10000;
  const BigInt unit = chain::PowerOfTen(percent.scale);
  BigInt units = scaled / unit;
  // Rounding works on the magnitude, and the sign returns at the end. For 0.00005 the quotient is
  // 0 and the remainder 50000; doubled, it reaches the unit of 100000, so the result is 1.
  if ((scaled % unit) * 2 >= unit) ++units;
  // Checked while the value is still a big integer, since the cast below could not report an
  // overflow.
  if (units > std::numeric_limits<std::int32_t>::max()) throw std::out_of_range("The fee tier is out of range.");
  return static_cast<std::int32_t>(percent.digits < 0 ? -units : units);
}

// Gives the least output a swap accepts. With 1000000 quoted and 0.5 slippage, the percent is 5
// with scale 1, so whole is 1000, kept is 995 and the result is 995000.
BigInteger EvmChainController::MinimumAmountOut(const BigInteger& quoted, float slippage) {
  const ExactPercent percent = PercentOf(slippage);
  // quoted × (100 - slippage) ÷ 100, rounded down, all in integers.
  const BigInt whole = 100 * chain::PowerOfTen(percent.scale);
  // Both terms are on the scale of the percent's digits, which is why 100 was multiplied by the
  // same power of ten.
  const BigInt kept = whole - percent.digits;
  // A slippage of 100 percent or more leaves a minimum of zero, which means that the swap accepts
  // any output.
  if (kept <= 0) return BigInteger(0);
  return chain::FromBig(chain::ToBig(quoted) * kept / whole);
}

// Uses this machine's UTC clock, whereas the router compares the deadline with the block's
// timestamp. Call it just before encoding the transaction, so that earlier waits do not use up the
// allowance of time.
std::int64_t EvmChainController::SwapDeadline(bool v3) { return UnixNow() + (v3 ? kV3DeadlineSeconds : kV2DeadlineSeconds); }

// The margin is a percentage of the whole, not an addition: an estimate of 150000 with a margin of
// 120 gives 180000. The division comes last and drops any remainder.
BigInteger EvmChainController::SwapGasLimit(const BigInteger& estimate, std::int32_t safetyMargin) {
  return chain::FromBig(chain::ToBig(estimate) * safetyMargin / 100);
}

// Applies the same margin as SwapGasLimit, so the fee shown covers the limit that is sent. For
// 150000 gas at 1000000000 wei and a margin of 120, that is 180000000000000 wei, or 0.00018 with
// 18 decimals.
plat::Decimal EvmChainController::SwapFee(const BigInteger& gas, const BigInteger& gasPrice, std::int32_t safetyMargin,
                                          std::int32_t nativeDecimals) {
  return chain::ScaleDown(chain::ToBig(gas) * chain::ToBig(gasPrice) * safetyMargin / 100, nativeDecimals);
}

// --- allowances and approvals -------------------------------------------------------------

namespace {

// Polls for the receipt of a sent transaction, bounded by ReceiptWaitTimeout of frame time.
// A poll without a usable reply (the transport failed or timed out) tells nothing about
// the transaction, which may well be mined: the wait goes on. An error object in the reply
// is the node's answer and ends it.
plat::Task<TransactionReceiptInfo> WaitForReceipt(KivWeb3& web3, std::string hash, plat::CancellationToken token) {
  // The settings are kept in milliseconds, while the clock and the delay work in seconds, hence
  // the conversion to double.
  const double timeout = std::chrono::duration<double>(EvmChainController::ReceiptWaitTimeout).count();
  const double interval = std::chrono::duration<double>(EvmChainController::ReceiptPollInterval).count();
  const double start = plat::Time::realtimeSinceStartup();
  while (true) {
    // Cancelling ends only the waiting. The transaction has already been sent and can still be
    // mined.
    token.ThrowIfCancellationRequested();
    // Declared inside the loop so that each pass starts empty; a poll that got no reply then falls
    // through to the time check below.
    std::optional<TransactionReceiptInfo> receipt;
    try {
      receipt = co_await web3.GetTransactionReceiptAsync(hash);
    } catch (const RpcClientNoReplyException&) {
    }
    if (receipt) {
      // Callers pass the receipt's hash on to the player, so a receipt that came without one gets
      // the hash that was polled.
      if (receipt->TransactionHash.empty()) receipt->TransactionHash = hash;
      co_return std::move(*receipt);
    }
    // Tested after the poll, so even a zero timeout asks the node once. The wait can overrun the
    // limit by the time the last delay and poll take.
    if (plat::Time::realtimeSinceStartup() - start >= timeout) throw TransactionReceiptTimeoutException(hash);
    co_await plat::Delay(interval, token);
  }
}

// A receipt without a status counts as not successful, just like status 0. Every success reported
// for an approval or a swap depends on this test.
bool Mined(const TransactionReceiptInfo& receipt) { return receipt.Status && *receipt.Status == BigInteger(1); }

}  // namespace

// Asks the token contract how much of the account's balance the V2 router may spend, in the
// token's smallest unit. Failures are thrown, and each caller decides what they mean.
plat::Task<BigInteger> EvmChainController::GetAllowanceUniSwapV2Async(std::string tokenAddress, EvmAccountPtr account,
                                                                      plat::CancellationToken token) {
  const std::string router = RequireChain().uniSwapV2RouterAddress;
  auto web3 = CreateWeb3(account);
  const auto reply = co_await Call(*web3, tokenAddress, "allowance", Args(AbiValue(account->Address()), AbiValue(router)));
  // Checked once the reply is in, so a cancelled caller gets an exception rather than a result it
  // no longer wants.
  token.ThrowIfCancellationRequested();
  co_return reply.at(0).AsInteger();
}

plat::Task<BigInteger> EvmChainController::GetAllowanceUniSwapV3Async(std::string tokenAddress, EvmAccountPtr account,
                                                                      plat::CancellationToken token) {
  // The V3 router is a different spender, so an allowance given to the V2 router does not show up
  // here and each needs its own approval.
  const std::string router = RequireChain().uniSwapV3RouterAddress;
  auto web3 = CreateWeb3(account);
  const auto reply = co_await Call(*web3, tokenAddress, "allowance", Args(AbiValue(account->Address()), AbiValue(router)));
  token.ThrowIfCancellationRequested();
  co_return reply.at(0).AsInteger();
}

plat::Task<bool> EvmChainController::IsTokenApprovedUniSwapV2Async(std::string tokenAddress, BigInteger amount,
                                                                   EvmAccountPtr account, plat::CancellationToken token) {
  try {
    const BigInteger allowance = co_await GetAllowanceUniSwapV2Async(tokenAddress, account, token);
    // The second test makes a zero allowance count as not approved even when the amount asked
    // about is zero.
    co_return allowance >= amount && !allowance.IsZero();
  } catch (...) {
    // A failed or cancelled read is answered as "not approved", so false does not prove that the
    // allowance is too small.
    co_return false;
  }
}

plat::Task<bool> EvmChainController::IsTokenApprovedUniSwapV3Async(std::string tokenAddress, BigInteger amount,
                                                                   EvmAccountPtr account, plat::CancellationToken token) {
  try {
    // Same rule as for V2, applied to the V3 router's allowance.
    const BigInteger allowance = co_await GetAllowanceUniSwapV3Async(tokenAddress, account, token);
    co_return allowance >= amount && !allowance.IsZero();
  } catch (...) {
    co_return false;
  }
}

// Sends an approval for the given router and waits until it is mined. Failures inside the try come
// back as a Failed reply, not as an exception, so callers must look at the result.
plat::Task<ApproveReply> EvmChainController::ApproveRouterAsync(std::string router, std::string tokenAddress,
                                                                BigInteger amount, EvmAccountPtr account,
                                                                plat::CancellationToken token) {
  // Held in the coroutine frame, so it ends on every way out, by reply or by exception. Brackets
  // nest: a swap that needs an approval opens this one inside its own.
  LoadBracket bracket(*this);
  // Declared outside the try so that the handler can still report the hash when the failure comes
  // after sending. An empty hash in a failed reply means that sending did not complete.
  std::string hash;
  try {
    auto web3 = CreateWeb3(account);
    TransactionInput input;
    input.From = account->Address();
    input.To = tokenAddress;
    // The transaction goes to the token contract, and the router appears only as the spender.
    // Swapping the two would send the approval to the wrong contract.
    input.Data = Fn("approve").EncodeCall(Args(AbiValue(router), AbiValue(amount)));
    input.Type = TransactionTypeEip1559;
    hash = co_await web3->SendTransactionAsync(std::move(input));
    // The wait matters to the swaps: their gas estimate runs against the chain's state and would
    // fail until the allowance is there.
    const TransactionReceiptInfo receipt = co_await WaitForReceipt(*web3, hash, token);
    if (!Mined(receipt)) co_return ApproveReply{ApproveResult::Failed, hash, "The approval was reverted on chain."};
    co_return ApproveReply{ApproveResult::Success, hash, std::string()};
  } catch (...) {
    // A receipt time-out lands here too, with the hash set, so a Failed result with a hash may
    // belong to an approval that is mined later.
    co_return ApproveReply{ApproveResult::Failed, hash, chain::CurrentFailureMessage()};
  }
}

plat::Task<ApproveReply> EvmChainController::ApproveTokenUniSwapV2Async(std::string tokenAddress, BigInteger amount,
                                                                        EvmAccountPtr account, plat::CancellationToken token) {
  std::string router;
  // The router is looked up in its own try, because ApproveRouterAsync can only report failures
  // that happen inside it. Missing chain settings thus become a Failed reply as well.
  try {
    router = RequireChain().uniSwapV2RouterAddress;
  } catch (...) {
    co_return ApproveReply{ApproveResult::Failed, std::string(), chain::CurrentFailureMessage()};
  }
  co_return co_await ApproveRouterAsync(router, std::move(tokenAddress), std::move(amount), std::move(account), token);
}

plat::Task<ApproveReply> EvmChainController::ApproveTokenUniSwapV2Async(std::string tokenAddress, BigInteger amount,
                                                                        std::string secretRecoveryPhrase,
                                                                        plat::CancellationToken token) {
  // Set up before the account is derived, so the guard also covers a phrase that SpToAccount
  // refuses. It reaches this coroutine's own copy of the phrase, not a copy the caller kept.
  const chain::WipeOnExit wipe(secretRecoveryPhrase);
  // Outside any try, so a phrase that cannot be turned into an account throws to the caller
  // instead of giving a Failed reply.
  auto account = SpToAccount(secretRecoveryPhrase);
  co_return co_await ApproveTokenUniSwapV2Async(std::move(tokenAddress), std::move(amount), std::move(account), token);
}

plat::Task<ApproveReply> EvmChainController::ApproveTokenUniSwapV3Async(std::string tokenAddress, BigInteger amount,
                                                                        EvmAccountPtr account, plat::CancellationToken token) {
  std::string router;
  try {
    // Does what the V2 overload does but with the V3 router, the spender the V3 swap checks before
    // it sends.
    router = RequireChain().uniSwapV3RouterAddress;
  } catch (...) {
    co_return ApproveReply{ApproveResult::Failed, std::string(), chain::CurrentFailureMessage()};
  }
  co_return co_await ApproveRouterAsync(router, std::move(tokenAddress), std::move(amount), std::move(account), token);
}

plat::Task<ApproveReply> EvmChainController::ApproveTokenUniSwapV3Async(std::string tokenAddress, BigInteger amount,
                                                                        std::string secretRecoveryPhrase,
                                                                        plat::CancellationToken token) {
  // The phrase is needed only to derive the account; everything after that works with the account
  // alone.
  const chain::WipeOnExit wipe(secretRecoveryPhrase);
  auto account = SpToAccount(secretRecoveryPhrase);
  co_return co_await ApproveTokenUniSwapV3Async(std::move(tokenAddress), std::move(amount), std::move(account), token);
}

// --- V2 quote and V3 tier search ----------------------------------------------------------

plat::Task<UniSwapV2AmountReply> EvmChainController::GetUniSwapV2ResultAmountImplementAsync(
    std::string sourceValue, std::string sourceTokenAddress, std::string destTokenAddress, EvmAccountPtr account,
    plat::CancellationToken token) {
  LoadBracket bracket(*this);
  try {
    const std::string router = RequireChain().uniSwapV2RouterAddress;
    auto web3 = CreateWeb3(account);
    // The source decimals are needed before the amount can be scaled, the destination decimals
    // only to turn the quote back into a readable number.
    const int sourceDecimals = co_await ReadDecimals(*web3, sourceTokenAddress);
    token.ThrowIfCancellationRequested();
    // An amount finer than the token's smallest unit is refused: "0.1234567" has seven places and
    // cannot be held by a token with 6 decimals.
    if (FractionDigits(sourceValue) > sourceDecimals)
      co_return UniSwapV2AmountReply{ErrorReturnValue, SwapTokenResult::Failed, "invalid decimals value."};
    const int destDecimals = co_await ReadDecimals(*web3, destTokenAddress);
    token.ThrowIfCancellationRequested();
    const BigInteger amountIn = Units(sourceValue, sourceDecimals);
    // The router takes the path as one address[] argument, hence the list inside the list. The
    // pair is quoted directly, with no token in between.
    const auto amounts = co_await Call(*web3, router, "getAmountsOut",
                                       Args(AbiValue(amountIn), AbiValue(Args(sourceTokenAddress, destTokenAddress))));
    token.ThrowIfCancellationRequested();
    const auto& list = amounts.at(0).AsList();
    // The router returns one amount for each path entry, starting with the input, so the last one
    // is the output. The test protects back(), which is undefined on an empty list.
    if (list.empty()) throw std::runtime_error("The router gave no amounts.");
    co_return UniSwapV2AmountReply{chain::ScaleDown(chain::ToBig(list.back().AsInteger()), destDecimals),
                                   SwapTokenResult::Success, std::nullopt};
  } catch (...) {
    co_return UniSwapV2AmountReply{ErrorReturnValue, SwapTokenResult::Failed, chain::CurrentFailureMessage()};
  }
}

// Finds the fee tier whose pool pays the most for the amount, or checks the one tier given. The
// source amount must already be in the token's smallest unit. Problems are reported through
// IsSuccess and a negative MaxAmount, apart from missing chain settings and an unusable fee, which
// throw.
plat::Task<UniSwapV3FeeSearchReply> EvmChainController::GetAutoUniSwapV3FeeAsync(float fee, KivWeb3& web3,
                                                                                 std::string tokenIn, std::string tokenOut,
                                                                                 BigInteger amountIn) {
  const EvmChainSettings& chain = RequireChain();
  // The answer when nothing was found: the chain's default fee, the error value as amount, no gas
  // and IsSuccess false.
  const UniSwapV3FeeSearchReply none{chain.defaultUniSwapV3Fee, ErrorReturnValue, BigInteger(0), false};
  LoadBracket bracket(*this);
  int destDecimals = 0;
  try {
    // Read before the search, since no quote could be turned into an amount without it; a failure
    // ends the search as unsuccessful.
    destDecimals = co_await ReadDecimals(web3, tokenOut);
  } catch (...) {
    co_return none;
  }
  // An exact float comparison works because the value is a marker that callers pass on unchanged,
  // not the result of a calculation.
  const bool automatic = fee == AutoFeeValue;
  // Uniswap orders a pair by address value. For hex texts of equal length, comparing them in lower
  // case gives the same order, whereas mixed case would not.
  const bool inFirst = Lower(tokenIn) < Lower(tokenOut);
  const std::string token0 = inFirst ? tokenIn : tokenOut;
  const std::string token1 = inFirst ? tokenOut : tokenIn;
  std::vector<UniSwapV3Tier> tiers;
  if (automatic) {
    tiers = UniSwapV3Tiers();
  } else {
    // Starts from the first table row and replaces the percent and the units; the label keeps that
    // row's text, which the search does not use.
    UniSwapV3Tier given = UniSwapV3Tiers().front();
    given.percent = fee;
    given.units = FeeToScaledInt(fee);
    tiers.push_back(given);
  }
  UniSwapV3FeeSearchReply best = none;
  // Starting from zero means a pool that quotes nothing cannot win.
  BigInt bestAmount = 0;
  for (const auto& tier : tiers) {
    // A tier whose look-up or quote fails is passed over: another may still quote.
    try {
      const auto pool = co_await Call(web3, chain.uniSwapV3FactoryAddress, "getPool",
                                      Args(AbiValue(token0), AbiValue(token1), AbiValue(tier.units)));
      const std::string address = pool.at(0).AsText();
      // The factory answers with the zero address when the pair has no pool at this tier.
      if (address.empty() || address == "0x" || SameAddress(address, "0x0000000000000000000000000000000000000000")) continue;
      // Recorded before quoting, so a given tier with a pool but no usable quote returns success
      // with the negative error amount. The fee estimate relies on this to tell a failed quote
      // from a missing pool. An automatic search skips this and stays unsuccessful until a tier
      // quotes.
      if (!automatic) best = UniSwapV3FeeSearchReply{fee, ErrorReturnValue, BigInteger(0), true};
      // Uses the tokens in trading order, not the sorted pair, because the direction decides the
      // price. The closing 0 sets no price limit.
      const auto quote = co_await Call(
          web3, chain.uniSwapV3QuoterAddress, "quoteExactInputSingle",
          Args(AbiValue(Args(tokenIn, tokenOut, AbiValue(amountIn), AbiValue(tier.units), AbiValue(0)))));
      const BigInt amountOut = chain::ToBig(quote.at(0).AsInteger());
      // Compared as raw integers, so two quotes that would look alike after scaling are still told
      // apart. A tie keeps the earlier tier.
      if (amountOut > bestAmount) {
        bestAmount = amountOut;
        best = UniSwapV3FeeSearchReply{tier.percent, chain::ScaleDown(amountOut, destDecimals), quote.at(3).AsInteger(), true};
      }
    } catch (...) {
    }
  }
  co_return best;
}

// --- fee estimates and quotes -------------------------------------------------------------

plat::Task<SwapFeeReply> EvmChainController::GetSwapUniSwapV2FeeAsync(SwapDirection direction, std::string sourceValue,
                                                                      std::string sourceTokenAddress,
                                                                      std::string destTokenAddress, float slippage,
                                                                      EvmAccountPtr account, plat::CancellationToken token) {
  LoadBracket bracket(*this);
  try {
    const EvmChainSettings& chain = RequireChain();
    // The native coin has no token contract, so its side of the pair is traded as the wrapped
    // token, and whatever address the caller gave for it is replaced.
    if (direction == SwapDirection::NativeToToken) sourceTokenAddress = chain.wEthAddress;
    if (direction == SwapDirection::TokenToNative) destTokenAddress = chain.wEthAddress;
    RequireSwapAddresses(sourceTokenAddress, destTokenAddress);
    auto web3 = CreateWeb3(account);
    const bool nativeIn = direction == SwapDirection::NativeToToken;
    // Native input is scaled with 18 decimals without asking a contract; for a token the value is
    // replaced by its own decimals.
    int sourceDecimals = 18;
    if (!nativeIn) sourceDecimals = co_await ReadDecimals(*web3, sourceTokenAddress);
    token.ThrowIfCancellationRequested();
    if (FractionDigits(sourceValue) > (nativeIn ? chain.nativeTokenDecimals : sourceDecimals))
      co_return FailedFee("invalid decimals value.");
    const int destDecimals = co_await ReadDecimals(*web3, destTokenAddress);
    const BigInteger amountIn = Units(sourceValue, sourceDecimals);
    const AbiValue path(Args(sourceTokenAddress, destTokenAddress));
    const auto amounts = co_await Call(*web3, chain.uniSwapV2RouterAddress, "getAmountsOut", Args(AbiValue(amountIn), path));
    token.ThrowIfCancellationRequested();
    // With a path of two tokens the router returns two amounts: index 0 is the input and index 1
    // the output.
    const BigInteger quoted = amounts.at(0).AsList().at(1).AsInteger();
    const plat::Decimal expected = chain::ScaleDown(chain::ToBig(quoted), destDecimals);
    // The minimum goes only into the call data used for the gas estimate; the amount shown to the
    // player is the full quote.
    const BigInteger minimum = MinimumAmountOut(quoted, slippage);
    const BigInteger gasPrice = co_await web3->GasPriceAsync();
    token.ThrowIfCancellationRequested();
    if (!nativeIn) {
      const BigInteger allowance = co_await GetAllowanceUniSwapV2Async(sourceTokenAddress, account, token);
      // Without enough allowance the router could not pull the tokens and the gas estimate would
      // fail. The reply therefore stops early: it is a success with the quote and the gas price,
      // the error value for fee and gas, and the approval flag set.
      if (allowance < amountIn)
        co_return SwapFeeReply{expected, ErrorReturnValue, gasPrice.ToString(), ErrorReturnValue.ToString(),
                               GetGasResult::Success, std::nullopt, true};
    }
    TransactionInput input;
    input.From = account->Address();
    input.To = chain.uniSwapV2RouterAddress;
    const AbiValue to(account->Address());
    const AbiValue deadline(SwapDeadline(false));
    if (nativeIn) {
      // For native input the amount sold travels as the transaction's value, so the function takes
      // one argument fewer than the token variants.
      input.Data = Fn("swapExactETHForTokens").EncodeCall(Args(AbiValue(minimum), path, to, deadline));
      input.Value = amountIn;
    } else {
      input.Data = Fn(direction == SwapDirection::TokenToNative ? "swapExactTokensForETH" : "swapExactTokensForTokens")
                       .EncodeCall(Args(AbiValue(amountIn), AbiValue(minimum), path, to, deadline));
    }
    // The node simulates the swap to estimate it, so a swap that would revert, such as one the
    // balance cannot cover, already fails here.
    const BigInteger gas = co_await web3->EstimateGasAsync(std::move(input));
    token.ThrowIfCancellationRequested();
    // The fee includes the safety margin, while the gas text is the bare estimate, so multiplying
    // the two gas texts gives less than the fee when the margin is above 100.
    co_return SwapFeeReply{expected, SwapFee(gas, gasPrice, chain.safetyMargin, chain.nativeTokenDecimals),
                           gasPrice.ToString(), gas.ToString(), GetGasResult::Success, std::nullopt, false};
  } catch (...) {
    co_return FailedFee(chain::CurrentFailureMessage());
  }
}

plat::Task<SwapFeeReply> EvmChainController::GetSwapUniSwapV3FeeAsync(SwapDirection direction, std::string sourceValue,
                                                                      std::string sourceTokenAddress,
                                                                      std::string destTokenAddress, float fee,
                                                                      float slippage, EvmAccountPtr account,
                                                                      plat::CancellationToken token) {
  (void)slippage;  // the expected amount is the quote itself
  LoadBracket bracket(*this);
  const EvmChainSettings& chain = RequireChain();
  if (direction == SwapDirection::NativeToToken) sourceTokenAddress = chain.wEthAddress;
  if (direction == SwapDirection::TokenToNative) destTokenAddress = chain.wEthAddress;
  // Only a refused address becomes a failed reply here. Failures of the decimals, gas price and
  // allowance reads further down are thrown, so callers must be ready for both.
  try {
    RequireSwapAddresses(sourceTokenAddress, destTokenAddress);
  } catch (const std::invalid_argument& e) {
    co_return FailedFee(std::string(e.what()));
  }
  auto web3 = CreateWeb3(account);
  const bool nativeIn = direction == SwapDirection::NativeToToken;
  int sourceDecimals = 18;
  if (!nativeIn) sourceDecimals = co_await ReadDecimals(*web3, sourceTokenAddress);
  token.ThrowIfCancellationRequested();
  const BigInteger amountIn = Units(sourceValue, sourceDecimals);
  // The gas figure comes from the quoter and not from a simulated router call, so an estimate is
  // possible even before the player has approved the token.
  const UniSwapV3FeeSearchReply search =
      co_await GetAutoUniSwapV3FeeAsync(fee, *web3, sourceTokenAddress, destTokenAddress, amountIn);
  if (!search.IsSuccess) co_return FailedFee(GetSwapLocalizedMessageOptimalFeeNotFound());
  // A negative amount is the search's sign that the given tier has a pool but could not be quoted.
  if (search.MaxAmount < plat::Decimal::Zero) co_return FailedFee(GetSwapLocalizedMessageQuoteFailed());
  const BigInteger gasPrice = co_await web3->GasPriceAsync();
  token.ThrowIfCancellationRequested();
  bool approvalRequired = false;
  if (!nativeIn) {
    const BigInteger allowance = co_await GetAllowanceUniSwapV3Async(sourceTokenAddress, account, token);
    // A missing approval only sets the flag; unlike the V2 estimate, the fee is still filled in.
    approvalRequired = allowance < amountIn;
  }
  co_return SwapFeeReply{search.MaxAmount, SwapFee(search.GasEstimate, gasPrice, chain.safetyMargin, chain.nativeTokenDecimals),
                         gasPrice.ToString(), search.GasEstimate.ToString(), GetGasResult::Success, std::nullopt,
                         approvalRequired};
}

plat::Task<SwapQuoteReply> EvmChainController::GetSwapAmountUseUniSwapV2Async(SwapDirection direction, std::string sourceValue,
                                                                              std::string sourceTokenAddress,
                                                                              std::string destTokenAddress, float slippage,
                                                                              EvmAccountPtr account,
                                                                              plat::CancellationToken token) {
  // The estimate supplies the fee and the approval flag in every direction, but it decides the
  // amount and the result only for token to token.
  const SwapFeeReply estimate = co_await GetSwapUniSwapV2FeeAsync(direction, sourceValue, sourceTokenAddress,
                                                                  destTokenAddress, slippage, account, token);
  if (direction == SwapDirection::TokenToToken)
    co_return SwapQuoteReply{estimate.DestAmount, estimate.TransactionFee,
                             estimate.Result == GetGasResult::Success ? SwapTokenResult::Success : SwapTokenResult::Failed,
                             estimate.ErrorMessage, estimate.ApprovalRequired};
  const std::string weth = RequireChain().wEthAddress;
  std::string sold = direction == SwapDirection::NativeToToken ? weth : sourceTokenAddress;
  std::string bought = direction == SwapDirection::TokenToNative ? weth : destTokenAddress;
  // With a native side the amount comes from a separate quote, which needs no allowance or
  // balance. A failed gas estimate thus still leaves a usable amount, with the error value as its
  // fee.
  const UniSwapV2AmountReply amount =
      co_await GetUniSwapV2ResultAmountImplementAsync(sourceValue, std::move(sold), std::move(bought), account, token);
  co_return SwapQuoteReply{amount.destAmount, estimate.TransactionFee, amount.swapTokenResult, amount.ErrorMessage,
                           estimate.ApprovalRequired};
}

plat::Task<SwapQuoteReply> EvmChainController::GetSwapAmountUseUniSwapV3Async(SwapDirection direction, std::string sourceValue,
                                                                              std::string sourceTokenAddress,
                                                                              std::string destTokenAddress, float fee,
                                                                              float slippage, EvmAccountPtr account,
                                                                              plat::CancellationToken token) {
  // No second quote is made: the estimate's amount is already the best tier's quote, so its result
  // and message are passed on.
  const SwapFeeReply estimate = co_await GetSwapUniSwapV3FeeAsync(direction, sourceValue, sourceTokenAddress,
                                                                  destTokenAddress, fee, slippage, account, token);
  co_return SwapQuoteReply{estimate.DestAmount, estimate.TransactionFee,
                           estimate.Result == GetGasResult::Success ? SwapTokenResult::Success : SwapTokenResult::Failed,
                           estimate.ErrorMessage, estimate.ApprovalRequired};
}

// --- swaps --------------------------------------------------------------------------------

namespace {

// Prices, signs and sends one swap transaction and waits for its receipt; `hash` holds the
// hash once the node has accepted it.
plat::Task<TransactionReceiptInfo> SendSwap(KivWeb3& web3, const EvmChainSettings& chain, TransactionInput input,
                                            std::optional<std::string>& hash, plat::CancellationToken token) {
  // Gets a copy, because the same input is completed and sent below. A swap that would revert
  // fails at this step, before anything is sent or any gas is spent.
  const BigInteger estimate = co_await web3.EstimateGasAsync(input);
  token.ThrowIfCancellationRequested();
  // The margin leaves room for the swap to use more gas than estimated when the pool's state
  // changes before it is mined.
  input.Gas = EvmChainController::SwapGasLimit(estimate, chain.safetyMargin);
  input.GasPrice = co_await web3.GasPriceAsync();
  token.ThrowIfCancellationRequested();
  input.Type = EvmChainController::TransactionTypeEip1559;
  // The caller's optional is set only after the send has returned. If it is still empty in the
  // caller's handler, the swap has no known transaction; if it is set, the failure came during the
  // wait.
  hash = co_await web3.SendTransactionAsync(std::move(input));
  co_return co_await WaitForReceipt(web3, *hash, token);
}

// Names the cause of a failure inside SendSwap. An error reply from the gas estimate or the
// receipt poll also counts as TxRejected, not just one from the send itself.
std::string ClassifySending(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const RpcResponseException&) {
    return EvmChainController::GetSwapLocalizedMessageTxRejected();
  } catch (const TransactionReceiptTimeoutException&) {
    return EvmChainController::GetSwapLocalizedMessageReceiptTimeout();
  } catch (...) {
    return EvmChainController::GetSwapUserMessageForGenericSwapException(e);
  }
}

}  // namespace

plat::Task<SwapReply> EvmChainController::SwapV2Async(SwapDirection direction, std::string sourceValue,
                                                      std::string sourceTokenAddress, std::string destTokenAddress,
                                                      float slippage, EvmAccountPtr account, plat::CancellationToken token) {
  // The steps must keep their order: check the addresses, quote, approve, build with a fresh
  // deadline, send, then read the receipt. Failures inside the try end in a Failed reply with the
  // hashes known by then.
  LoadBracket bracket(*this);
  const bool nativeIn = direction == SwapDirection::NativeToToken;
  // Member 2 on failure: the approval's hash once one was sent, else "-1" (token input).
  std::optional<std::string> approveHash;
  // Kept apart from the success value because the two differ when no approval was sent: a success
  // reports an empty text, a failure the error value. For native input both stay without a value.
  std::optional<std::string> failedApproveHash;
  if (!nativeIn) failedApproveHash = ErrorReturnValue.ToString();
  // Lives outside the try so that every handler can report the hash of a swap that was sent before
  // the failure.
  std::optional<std::string> hash;
  try {
    const EvmChainSettings& chain = RequireChain();
    if (nativeIn) sourceTokenAddress = chain.wEthAddress;
    if (direction == SwapDirection::TokenToNative) destTokenAddress = chain.wEthAddress;
    RequireSwapAddresses(sourceTokenAddress, destTokenAddress);
    auto web3 = CreateWeb3(account);
    int sourceDecimals = 18;
    if (!nativeIn) sourceDecimals = co_await ReadDecimals(*web3, sourceTokenAddress);
    token.ThrowIfCancellationRequested();
    if (FractionDigits(sourceValue) > (nativeIn ? chain.nativeTokenDecimals : sourceDecimals))
      throw SwapStop("invalid decimals value.");
    const BigInteger amountIn = Units(sourceValue, sourceDecimals);
    const AbiValue path(Args(sourceTokenAddress, destTokenAddress));
    const auto amounts = co_await Call(*web3, chain.uniSwapV2RouterAddress, "getAmountsOut", Args(AbiValue(amountIn), path));
    token.ThrowIfCancellationRequested();
    // The quote is read before any approval is sent. If the price falls past the slippage while
    // the approval is being mined, this minimum makes the swap fail instead of accepting less.
    const BigInteger minimum = MinimumAmountOut(amounts.at(0).AsList().at(1).AsInteger(), slippage);
    if (!nativeIn) {
      // From here on a token swap that succeeds reports at least an empty text, meaning that no
      // approval was needed.
      approveHash = std::string();
      const BigInteger allowance = co_await GetAllowanceUniSwapV2Async(sourceTokenAddress, account, token);
      // Asks for the maximum rather than for this amount, so later swaps of the same token through
      // this router normally find enough allowance and skip the extra transaction.
      if (allowance < amountIn) {
        const ApproveReply approval = co_await ApproveTokenUniSwapV2Async(sourceTokenAddress, MaxApproveAmount(), account, token);
        // Stored before the result is checked: an approval that was sent but reverted or timed out
        // still has a hash the player needs to see.
        if (!approval.ApproveTransactionHash.empty()) approveHash = failedApproveHash = approval.ApproveTransactionHash;
        // The approval's own message is shown here, not one of the failure kind names.
        if (approval.Result != ApproveResult::Success) throw SwapStop(approval.ErrorMessage);
      }
      if (direction == SwapDirection::TokenToToken) {
        // Reads the allowance again, because a mined approval does not prove that the token
        // recorded one. Only zero stops the swap here; an allowance that is merely too small is
        // left to the gas estimate.
        const BigInteger now = co_await GetAllowanceUniSwapV2Async(sourceTokenAddress, account, token);
        if (now.IsZero()) throw SwapStop("Allowance is zero, transaction will fail.");
      }
    }
    TransactionInput input;
    input.From = account->Address();
    input.To = chain.uniSwapV2RouterAddress;
    const AbiValue to(account->Address());
    // Computed after the approval wait, which may take up to ReceiptWaitTimeout, so the swap gets
    // its full deadline.
    const AbiValue deadline(SwapDeadline(false));
    if (nativeIn) {
      input.Data = Fn("swapExactETHForTokens").EncodeCall(Args(AbiValue(minimum), path, to, deadline));
      input.Value = amountIn;
    } else {
      input.Data = Fn(direction == SwapDirection::TokenToNative ? "swapExactTokensForETH" : "swapExactTokensForTokens")
                       .EncodeCall(Args(AbiValue(amountIn), AbiValue(minimum), path, to, deadline));
    }
    TransactionReceiptInfo receipt;
    try {
      // Has its own handler so that only failures of pricing, sending and waiting are sorted by
      // ClassifySending; those of the earlier reads go to the generic handler at the end.
      receipt = co_await SendSwap(*web3, chain, std::move(input), hash, token);
    } catch (...) {
      co_return FailedSwap(hash, failedApproveHash, ClassifySending(std::current_exception()));
    }
    // The transaction was mined but without success, so its hash is still reported, though the
    // swap itself moved no tokens.
    if (!Mined(receipt)) co_return FailedSwap(hash, failedApproveHash, GetSwapLocalizedMessageOnChainRevert());
    // Native output reaches the router as WETH, which it unwraps to the account.
    const std::string recipient = direction == SwapDirection::TokenToNative ? chain.uniSwapV2RouterAddress : account->Address();
    int destDecimals = chain.nativeTokenDecimals;
    if (direction != SwapDirection::TokenToNative) destDecimals = co_await ReadDecimals(*web3, destTokenAddress);
    // Counts the transfers of the bought token to the recipient, so a token that keeps part of
    // each transfer shows what its log says was delivered, not the quote.
    const plat::Decimal received = chain::ScaleDown(TransferredTo(receipt, destTokenAddress, recipient), destDecimals);
    // The amount is display text with grouping and four decimals, for instance "1,234.5000", and
    // is not meant to be parsed back into an exact number.
    co_return SwapReply{receipt.TransactionHash, nativeIn ? std::nullopt : approveHash, FormatN4(received),
                        SwapTokenResult::Success, std::string()};
  } catch (const SwapStop& stop) {
    // The text of a SwapStop is already meant for the player, so it passes unchanged; the handler
    // after it turns other exceptions into a kind name.
    co_return FailedSwap(hash, failedApproveHash, stop.what());
  } catch (...) {
    co_return FailedSwap(hash, failedApproveHash, GetSwapUserMessageForGenericSwapException(std::current_exception()));
  }
}

plat::Task<SwapReply> EvmChainController::SwapV3Async(SwapDirection direction, std::string sourceValue,
                                                      std::string sourceTokenAddress, std::string destTokenAddress,
                                                      float fee, float slippage, EvmAccountPtr account,
                                                      plat::CancellationToken token) {
  // Follows the same steps as the V2 swap, with a tier search before the quote and several router
  // calls packed into one transaction.
  LoadBracket bracket(*this);
  const bool nativeIn = direction == SwapDirection::NativeToToken;
  const bool nativeOut = direction == SwapDirection::TokenToNative;
  // Member 2, as in V2: every approval the swap sent is the player's to record; "-1" on a
  // failure before any (token input), empty when none was needed.
  std::optional<std::string> approveHash;
  std::optional<std::string> failedApproveHash;
  if (!nativeIn) failedApproveHash = ErrorReturnValue.ToString();
  std::optional<std::string> hash;
  try {
    const EvmChainSettings& chain = RequireChain();
    if (nativeIn) sourceTokenAddress = chain.wEthAddress;
    if (nativeOut) destTokenAddress = chain.wEthAddress;
    RequireSwapAddresses(sourceTokenAddress, destTokenAddress);
    auto web3 = CreateWeb3(account);
    int sourceDecimals = 18;
    if (!nativeIn) sourceDecimals = co_await ReadDecimals(*web3, sourceTokenAddress);
    const BigInteger amountIn = Units(sourceValue, sourceDecimals);
    const UniSwapV3FeeSearchReply search =
        co_await GetAutoUniSwapV3FeeAsync(fee, *web3, sourceTokenAddress, destTokenAddress, amountIn);
    if (!search.IsSuccess) throw SwapStop(GetSwapLocalizedMessageOptimalFeeNotFound());
    // The tiers are handed around as float percents, and the contracts need the integer again:
    // 0.3f goes back to exactly 3000, as the conversion works in decimals.
    const std::int32_t units = FeeToScaledInt(search.OptimalFee);
    int destDecimals = 18;
    if (!nativeOut) destDecimals = co_await ReadDecimals(*web3, destTokenAddress);
    token.ThrowIfCancellationRequested();
    BigInteger amountOut;
    try {
      // Quoted once more because the search returns a scaled amount, while the minimum needs the
      // raw integer. For a given tier, the search may also have succeeded without any quote.
      const auto quote = co_await Call(
          *web3, chain.uniSwapV3QuoterAddress, "quoteExactInputSingle",
          Args(AbiValue(Args(sourceTokenAddress, destTokenAddress, AbiValue(amountIn), AbiValue(units), AbiValue(0)))));
      amountOut = quote.at(0).AsInteger();
    } catch (...) {
      // Rethrown as a SwapStop so that the player sees QuoteFailed; the generic handler would name
      // a rejection or a network failure.
      throw SwapStop(GetSwapLocalizedMessageQuoteFailed());
    }
    token.ThrowIfCancellationRequested();
    const BigInteger minimum = MinimumAmountOut(amountOut, slippage);
    if (!nativeIn) {
      approveHash = std::string();
      const BigInteger allowance = co_await GetAllowanceUniSwapV3Async(sourceTokenAddress, account, token);
      // The V3 router's allowance is tested and approved here; one given to the V2 router does not
      // help.
      if (allowance < amountIn) {
        const ApproveReply approval = co_await ApproveTokenUniSwapV3Async(sourceTokenAddress, MaxApproveAmount(), account, token);
        if (!approval.ApproveTransactionHash.empty()) approveHash = failedApproveHash = approval.ApproveTransactionHash;
        if (approval.Result != ApproveResult::Success) throw SwapStop(approval.ErrorMessage);
      }
      if (direction == SwapDirection::TokenToToken) {
        const BigInteger now = co_await GetAllowanceUniSwapV3Async(sourceTokenAddress, account, token);
        if (now.IsZero()) throw SwapStop("Allowance is zero, transaction will fail.");
      }
    }
    // For native output the router itself must receive the wrapped token, because unwrapWETH9 can
    // only unwrap what the router holds. Otherwise the pool pays the account directly.
    const std::string recipient = nativeOut ? chain.uniSwapV3RouterAddress : account->Address();
    AbiValue::List calls;
    // The tuple order is sold token, bought token, fee, recipient, amount, minimum and price
    // limit. The quoter's tuple puts the amount before the fee, so the two lists are not
    // interchangeable.
    calls.emplace_back(Fn("exactInputSingle").EncodeCall(Args(AbiValue(Args(
        sourceTokenAddress, destTokenAddress, AbiValue(units), recipient, AbiValue(amountIn), AbiValue(minimum), AbiValue(0))))));
    // Comes after the swap so that it returns native coin the swap left unspent in the router;
    // there would be nothing certain to refund earlier.
    if (nativeIn) calls.emplace_back(Fn("refundETH").EncodeCall(Args()));
    // Must follow the swap that brings in the wrapped tokens. It pays native coin to the account
    // and reverts if the router holds less than the minimum.
    if (nativeOut)
      calls.emplace_back(
          Fn("unwrapWETH9").EncodeCall(Args(AbiValue(minimum), AbiValue(account->Address()))));
    TransactionInput input;
    input.From = account->Address();
    input.To = chain.uniSwapV3RouterAddress;
    // All calls run in one transaction under one deadline: if the unwrapping or refund fails, the
    // swap is undone as well.
    input.Data = Fn("multicall").EncodeCall(Args(AbiValue(SwapDeadline(true)), AbiValue(std::move(calls))));
    if (nativeIn) input.Value = amountIn;
    TransactionReceiptInfo receipt;
    try {
      receipt = co_await SendSwap(*web3, chain, std::move(input), hash, token);
    } catch (...) {
      co_return FailedSwap(hash, failedApproveHash, ClassifySending(std::current_exception()));
    }
    if (!Mined(receipt)) co_return FailedSwap(hash, failedApproveHash, GetSwapLocalizedMessageOnChainRevert());
    // What the pool delivered, which the price may have moved away from the quote: the
    // receipt's Transfer logs to the recipient (the router, for WETH it unwraps).
    const plat::Decimal received = chain::ScaleDown(TransferredTo(receipt, destTokenAddress, recipient), destDecimals);
    // Here the amount is the plain decimal text, without the grouping and rounding of the V2
    // reply.
    co_return SwapReply{receipt.TransactionHash, approveHash, received.ToString(), SwapTokenResult::Success, std::nullopt};
  } catch (const SwapStop& stop) {
    co_return FailedSwap(hash, failedApproveHash, stop.what());
  } catch (...) {
    co_return FailedSwap(hash, failedApproveHash, GetSwapUserMessageForGenericSwapException(std::current_exception()));
  }
}

plat::Task<SwapReply> EvmChainController::SwapNativeToTokenUseUniSwapV2Async(std::string sourceValue,
                                                                             std::string destTokenAddress, float slippage,
                                                                             EvmAccountPtr account,
                                                                             plat::CancellationToken token) {
  // The empty source address is a placeholder: SwapV2Async replaces the native side with the
  // chain's wrapped token before it checks the addresses.
  co_return co_await SwapV2Async(SwapDirection::NativeToToken, std::move(sourceValue), std::string(),
                                 std::move(destTokenAddress), slippage, std::move(account), token);
}

plat::Task<SwapReply> EvmChainController::SwapTokenToNativeUseUniSwapV2Async(std::string sourceValue,
                                                                             std::string sourceTokenAddress, float slippage,
                                                                             EvmAccountPtr account,
                                                                             plat::CancellationToken token) {
  // Here the bought side is left empty for the same reason; the router unwraps the output, so the
  // account receives native coin.
  co_return co_await SwapV2Async(SwapDirection::TokenToNative, std::move(sourceValue), std::move(sourceTokenAddress),
                                 std::string(), slippage, std::move(account), token);
}

plat::Task<SwapReply> EvmChainController::SwapTokenToTokenUseUniSwapV2Async(std::string sourceValue,
                                                                            std::string sourceTokenAddress,
                                                                            std::string destTokenAddress, float slippage,
                                                                            EvmAccountPtr account,
                                                                            plat::CancellationToken token) {
  co_return co_await SwapV2Async(SwapDirection::TokenToToken, std::move(sourceValue), std::move(sourceTokenAddress),
                                 std::move(destTokenAddress), slippage, std::move(account), token);
}

plat::Task<SwapReply> EvmChainController::SwapNativeToTokenUseUniSwapV3Async(std::string sourceValue,
                                                                             std::string destTokenAddress, float fee,
                                                                             float slippage, EvmAccountPtr account,
                                                                             plat::CancellationToken token) {
  // The fee may be the automatic marker, in which case SwapV3Async picks the tier with the highest
  // quote.
  co_return co_await SwapV3Async(SwapDirection::NativeToToken, std::move(sourceValue), std::string(),
                                 std::move(destTokenAddress), fee, slippage, std::move(account), token);
}

plat::Task<SwapReply> EvmChainController::SwapTokenToNativeUseUniSwapV3Async(std::string sourceValue,
                                                                             std::string sourceTokenAddress, float fee,
                                                                             float slippage, EvmAccountPtr account,
                                                                             plat::CancellationToken token) {
  // The empty destination is filled with the wrapped token, which the transaction unwraps for the
  // account after the swap.
  co_return co_await SwapV3Async(SwapDirection::TokenToNative, std::move(sourceValue), std::move(sourceTokenAddress),
                                 std::string(), fee, slippage, std::move(account), token);
}

plat::Task<SwapReply> EvmChainController::SwapTokenToTokenUseUniSwapV3Async(std::string sourceValue,
                                                                            std::string sourceTokenAddress,
                                                                            std::string destTokenAddress, float fee,
                                                                            float slippage, EvmAccountPtr account,
                                                                            plat::CancellationToken token) {
  co_return co_await SwapV3Async(SwapDirection::TokenToToken, std::move(sourceValue), std::move(sourceTokenAddress),
                                 std::move(destTokenAddress), fee, slippage, std::move(account), token);
}

plat::Task<SwapReply> EvmChainController::SwapUseSpAsync(bool v3, SwapDirection direction, std::string sourceValue,
                                                         std::string sourceTokenAddress, std::string destTokenAddress,
                                                         float fee, float slippage, std::string secretRecoveryPhrase,
                                                         plat::CancellationToken token) {
  // The guard is in place before the phrase is used and stays until the swap has finished, so it
  // covers failures as well.
  const chain::WipeOnExit wipe(secretRecoveryPhrase);
  auto account = SpToAccount(secretRecoveryPhrase);
  // V2 has no fee tiers, so the fee argument is ignored on the V2 path.
  if (v3)
    co_return co_await SwapV3Async(direction, std::move(sourceValue), std::move(sourceTokenAddress),
                                   std::move(destTokenAddress), fee, slippage, std::move(account), token);
  co_return co_await SwapV2Async(direction, std::move(sourceValue), std::move(sourceTokenAddress),
                                 std::move(destTokenAddress), slippage, std::move(account), token);
}

// --- bridge -------------------------------------------------------------------------------

namespace {

// Builds the deposit for both the estimate and the real transaction, so the fee shown belongs to
// the same call that is sent later. Gas is left unset here.
TransactionInput DepositInput(const EvmAccount& account, const EvmChainSettings& chain, const plat::Decimal& amount) {
  TransactionInput input;
  input.From = account.Address();
  input.To = chain.bridgeAddress;
  // Sent as typed: an amount with more places than ether has is refused, not cut.
  input.Value = chain::FromBig(chain::ScaleUpExact(amount, 18));
  // The bytes argument is empty, so no extra data travels with the deposit. The amount is not an
  // argument either: it is the value of the transaction.
  input.Data = Fn("depositETH").EncodeCall(
      Args(AbiValue(kBridgeMinGasLimit), AbiValue(AbiValue::Bytes{})));
  input.Type = EvmChainController::TransactionTypeEip1559;
  return input;
}

}  // namespace

plat::Task<BridgeFeeReply> EvmChainController::GeBridgeEstimateGasAsync(std::string chainId, std::string privateKey,
                                                                        plat::Decimal amount, plat::CancellationToken token) {
  const chain::WipeOnExit wipe(privateKey);
  try {
    // The settings are looked up by the given chain id, so the deposit does not depend on which
    // chain the controller currently uses.
    const auto chain = GetChainSettingsByChainId(chainId);
    if (!chain) throw std::runtime_error("Chain settings not found for chainId: " + chainId);
    const auto account = EvmAccount::FromPrivateKeyText(privateKey, BigInteger::Parse(chain->chainId));
    auto web3 = CreateWeb3WithChainSettings(account, *chain);
    const BigInteger gas = co_await web3->EstimateGasAsync(DepositInput(*account, *chain, amount));
    const BigInteger gasPrice = co_await web3->GasPriceAsync();
    token.ThrowIfCancellationRequested();
    // A margin of 100 adds nothing, so this is the bare estimate. BridgeEthToBase sends a limit of
    // 120 percent: for 100000 gas the fee covers 100000, while the limit is 120000.
    co_return BridgeFeeReply{SwapFee(gas, gasPrice, 100, 18), std::nullopt};
  } catch (...) {
    // The zero fee alone does not tell failure from success; callers must look at the message,
    // which has no value on success.
    co_return BridgeFeeReply{plat::Decimal::Zero, chain::CurrentFailureMessage()};
  }
}

plat::Task<BridgeReply> EvmChainController::BridgeEthToBase(std::string chainId, std::string privateKey,
                                                            plat::Decimal amount, plat::CancellationToken token) {
  const chain::WipeOnExit wipe(privateKey);
  // A zero or negative amount returns a default reply before the bracket opens, and before any
  // settings are read or requests made.
  if (amount <= plat::Decimal::Zero) co_return BridgeReply{};
  LoadBracket bracket(*this);
  try {
    const auto chain = GetChainSettingsByChainId(chainId);
    if (!chain) throw std::runtime_error("Chain settings not found for chainId: " + chainId);
    // Signed for the entry's own chain id: the deposit cannot be replayed on another chain.
    const auto account = EvmAccount::FromPrivateKeyText(privateKey, BigInteger::Parse(chain->chainId));
    auto web3 = CreateWeb3WithChainSettings(account, *chain);
    TransactionInput input = DepositInput(*account, *chain, amount);
    // Passes a copy, since the input is still needed for the limit and the send. A deposit that
    // would revert fails here, before it costs anything.
    const BigInteger gas = co_await web3->EstimateGasAsync(input);
    token.ThrowIfCancellationRequested();
    // Adds a fifth to the estimate in integer arithmetic: 100000 becomes 120000. The factor is
    // fixed here and does not use the chain's safety margin.
    input.Gas = chain::FromBig(chain::ToBig(gas) * 120 / 100);
    const std::string hash = co_await web3->SendTransactionAsync(std::move(input));
    // No receipt is awaited, so a hash says that the node took the deposit, not that it was mined
    // or has arrived on the other chain.
    co_return BridgeReply{hash, std::string()};
  } catch (...) {
    co_return BridgeReply{std::string(), chain::CurrentFailureMessage()};
  }
}

}  // namespace kiv
