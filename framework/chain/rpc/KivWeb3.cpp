/*
 * Wraps Ethereum JSON-RPC calls in typed coroutines and signs and sends transactions with a local
 * account. The read operations share one path: check the addresses, build the parameter array as
 * JSON text, await the client, then check the JSON type of the result before converting it.
 * Sending builds on these reads to fill in a missing nonce, gas price and gas limit, in that
 * order, then signs and posts the raw bytes. When the post gets no usable reply, the locally
 * computed hash is used to ask the node whether it has the transaction.
 */
#include "framework/chain/rpc/KivWeb3.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <stdexcept>

#include "framework/chain/crypto/Address.h"
#include "framework/chain/crypto/Hex.h"
#include "framework/chain/numeric/BigIntegerMath.h"
#include "framework/chain/rpc/RpcExceptions.h"
#include "framework/chain/transaction/SignedTransaction.h"
#include "platform/async/Awaitables.h"

namespace kiv {

namespace {

// How many times a send without a usable reply asks the node whether it took the transaction.
constexpr int kKnownLookups = 3;

// Every address a request names is checked before anything is sent: a mistyped
// checksummed address never reaches the node.
nlohmann::json CallObject(const TransactionInput& input) {
  if (input.From) chain::RequireAddressText(*input.From);
  if (input.To) chain::RequireAddressText(*input.To);
  nlohmann::json call = nlohmann::json::object();
  // Absent fields are left out altogether, not sent as zero or null, so the node applies its own
  // defaults. Nonce and type are not forwarded.
  if (input.From) call["from"] = *input.From;
  if (input.To) call["to"] = *input.To;
  if (input.Value) call["value"] = input.Value->ToHex();
  if (input.Gas) call["gas"] = input.Gas->ToHex();
  if (input.GasPrice) call["gasPrice"] = input.GasPrice->ToHex();
  if (!input.Data.empty()) call["data"] = chain::ToHexData(input.Data);
  return call;
}

// Converts a JSON string such as "0x5208" to its number, here 21000. Parsing runs with exceptions
// off: broken JSON yields a discarded value, which is not a string and so raises the same error as
// a wrong type. The second argument only names the quantity in that message.
BigInteger Quantity(const std::string& resultJson, const char* what) {
  const nlohmann::json value = nlohmann::json::parse(resultJson, nullptr, false);
  if (!value.is_string()) throw std::runtime_error(std::string("The node's ") + what + " is not a quantity.");
  return BigInteger::FromHex(value.get<std::string>());
}

}  // namespace

// No explicit authorization is passed, so any comes from the URL's user information. The account
// may be null for reading; only SendTransactionAsync requires one.
KivWeb3::KivWeb3(EvmAccountPtr account, std::string url, bool withDefaultHeaders)
    : account_(std::move(account)), client_(std::move(url), std::nullopt, withDefaultHeaders) {}

plat::Task<BigInteger> KivWeb3::GetBalanceAsync(std::string address, std::string block) {
  chain::RequireAddressText(address);
  const std::string params = nlohmann::json::array({address, block}).dump();
  const std::string result = co_await client_.SendRequestAsync("eth_getBalance", params);
  co_return Quantity(result, "balance");
}

plat::Task<BigInteger> KivWeb3::GetTransactionCountAsync(std::string address, std::string block) {
  chain::RequireAddressText(address);
  const std::string params = nlohmann::json::array({address, block}).dump();
  const std::string result = co_await client_.SendRequestAsync("eth_getTransactionCount", params);
  co_return Quantity(result, "transaction count");
}

plat::Task<BigInteger> KivWeb3::GasPriceAsync() {
  const std::string result = co_await client_.SendRequestAsync("eth_gasPrice", "[]");
  co_return Quantity(result, "gas price");
}

plat::Task<BigInteger> KivWeb3::EstimateGasAsync(TransactionInput input) {
  const std::string params = nlohmann::json::array({CallObject(input)}).dump();
  const std::string result = co_await client_.SendRequestAsync("eth_estimateGas", params);
  co_return Quantity(result, "gas estimate");
}

plat::Task<std::vector<std::uint8_t>> KivWeb3::CallAsync(TransactionInput input) {
  // The call runs against the state of the latest block and, being an eth_call, creates no
  // transaction.
  const std::string params = nlohmann::json::array({CallObject(input), "latest"}).dump();
  const std::string result = co_await client_.SendRequestAsync("eth_call", params);
  const nlohmann::json value = nlohmann::json::parse(result, nullptr, false);
  if (!value.is_string()) throw std::runtime_error("The node's call result is not data.");
  co_return chain::ParseHexData(value.get<std::string>());
}

plat::Task<std::optional<TransactionReceiptInfo>> KivWeb3::GetTransactionReceiptAsync(std::string hash) {
  const std::string params = nlohmann::json::array({hash}).dump();
  const std::string result = co_await client_.SendRequestAsync("eth_getTransactionReceipt", params);
  const nlohmann::json receipt = nlohmann::json::parse(result, nullptr, false);
  // The node answers null while it has no receipt for the hash, for instance before the
  // transaction is mined, and that becomes an empty optional. Unparseable text is discarded rather
  // than null, so it falls through to the throw below.
  if (receipt.is_null()) co_return std::nullopt;
  if (!receipt.is_object()) throw std::runtime_error("The node's receipt is not an object.");
  TransactionReceiptInfo info;
  const auto status = receipt.find("status");
  // A missing or non-string status leaves the field unset, so callers can tell "not reported" from
  // a reported 0.
  if (status != receipt.end() && status->is_string()) info.Status = BigInteger::FromHex(status->get<std::string>());
  if (const auto hash = receipt.find("transactionHash"); hash != receipt.end() && hash->is_string())
    info.TransactionHash = hash->get<std::string>();
  if (const auto logs = receipt.find("logs"); logs != receipt.end() && logs->is_array()) {
    for (const auto& entry : *logs) {
      // Entries that are not objects are skipped, as are topics that are not strings; the rest
      // keep the node's order.
      if (!entry.is_object()) continue;
      TransactionReceiptInfo::Log log;
      log.Address = entry.value("address", "");
      if (const auto topics = entry.find("topics"); topics != entry.end() && topics->is_array())
        for (const auto& topic : *topics)
          if (topic.is_string()) log.Topics.push_back(topic.get<std::string>());
      if (const auto data = entry.find("data"); data != entry.end() && data->is_string())
        log.Data = chain::ParseHexData(data->get<std::string>());
      info.Logs.push_back(std::move(log));
    }
  }
  co_return info;
}

plat::Task<std::string> KivWeb3::SendRawTransactionAsync(std::vector<std::uint8_t> raw) {
  const std::string params = nlohmann::json::array({chain::ToHexData(raw)}).dump();
  const std::string result = co_await client_.SendRequestAsync("eth_sendRawTransaction", params);
  const nlohmann::json hash = nlohmann::json::parse(result, nullptr, false);
  if (!hash.is_string()) throw std::runtime_error("The node's transaction hash is not text.");
  co_return hash.get<std::string>();
}

plat::Task<std::string> KivWeb3::SendTransactionAsync(TransactionInput input) {
  if (!account_) throw std::logic_error("A transaction needs an account to sign it.");
  if (input.To) chain::RequireAddressText(*input.To);
  // Set before the estimate below, so that the node simulates the call as coming from the signing
  // account.
  if (!input.From) input.From = account_->Address();
  // The "pending" count includes transactions still waiting to be mined, so that a further send
  // does not reuse their nonces: with 5 mined and 2 waiting, the next nonce is 7.
  if (!input.Nonce) input.Nonce = co_await GetTransactionCountAsync(account_->Address(), "pending");
  if (!input.GasPrice) input.GasPrice = co_await GasPriceAsync();
  // Comes last because the estimate request carries the sender and gas price filled in above.
  if (!input.Gas) input.Gas = co_await EstimateGasAsync(input);

  chain::UnsignedTransaction tx;
  tx.chainId = chain::ToBig(account_->ChainId());
  tx.nonce = chain::ToBig(*input.Nonce);
  tx.gasPrice = chain::ToBig(*input.GasPrice);
  // With the fee cap and the tip cap both equal to the gas price, a type 2 transaction pays
  // exactly that price per gas. At a price of 30 and a base fee of 20, the tip is min(30, 30 - 20)
  // = 10, and the total is 30.
  tx.maxFeePerGas = tx.gasPrice;
  tx.maxPriorityFeePerGas = tx.gasPrice;
  tx.gasLimit = chain::ToBig(*input.Gas);
  // Without a recipient the field stays empty, which is how Ethereum marks a contract creation.
  if (input.To) {
    const auto to = chain::ParseAddress(*input.To);
    tx.to.assign(to.begin(), to.end());
  }
  tx.value = input.Value ? chain::ToBig(*input.Value) : chain::BigInt(0);
  tx.data = input.Data;
  // Only type 2 takes the EIP-1559 form; an absent type or any other value is signed as a legacy
  // transaction.
  const bool typed = input.Type.value_or(0) == 2;
  const chain::SignedTransaction signed_ =
      typed ? chain::SignEip1559(tx, account_->KeyBytes()) : chain::SignLegacy(tx, account_->KeyBytes());
  const std::string hash = chain::ToHexData(signed_.hash);
  std::exception_ptr lost;
  try {
    // The await has to sit inside the try for its exception to be caught here. Exceptions of other
    // types leave the method directly, with no lookup.
    co_return co_await SendRawTransactionAsync(signed_.raw);
  } catch (const RpcClientNoReplyException&) {
    // C++ does not allow co_await inside a handler, so the exception is stored and the lookups run
    // after the block. The stored one is also what the caller gets if they find nothing.
    lost = std::current_exception();
  }
  // No usable reply: the node may have taken the transaction all the same (the reply lost
  // on its way back). Its hash is known before sending, so the node is asked for it: a
  // transaction it knows was sent, and is followed by its hash like any other. The question
  // is only a read, so one that gets no usable reply is asked again, a second apart, up to
  // kKnownLookups times. When the node does not know it, or never answers, the send failed
  // as it was.
  bool known = false;
  for (int attempt = 1; attempt <= kKnownLookups; ++attempt) {
    if (attempt > 1) co_await plat::Delay(1.0);
    try {
      // Any answer ends the loop, including a "not known"; only a lookup without a usable reply
      // goes round again. Three attempts have two pauses between them, so at most 2 s of delay are
      // added to the time of the requests themselves.
      known = co_await IsTransactionKnownAsync(hash);
      break;
    } catch (const RpcClientNoReplyException&) {
    } catch (const std::exception&) {
      break;  // the node's error, or a reply that is no transaction: not known
    }
  }
  if (!known) std::rethrow_exception(lost);
  co_return hash;
}

// True when the node returns a transaction object, whether or not it is mined yet. Null, other
// JSON types and unparseable text give false, while failures of the request itself pass to the
// caller as exceptions.
plat::Task<bool> KivWeb3::IsTransactionKnownAsync(std::string hash) {
  const std::string params = nlohmann::json::array({hash}).dump();
  const std::string result = co_await client_.SendRequestAsync("eth_getTransactionByHash", params);
  const nlohmann::json transaction = nlohmann::json::parse(result, nullptr, false);
  co_return transaction.is_object();
}

}  // namespace kiv
