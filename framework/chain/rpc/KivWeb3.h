#pragma once
// KivWeb3: the client facade one chain operation uses: the Ethereum reads, estimates and
// sends it needs over one KivRpcClient, and the account's transaction manager, which
// fills in what a transaction leaves open (nonce, gas, fees), signs it for the account's
// chain id and sends it raw.
//
// Fees of a type-2 (EIP-1559) transaction: the max fee per gas and the max priority fee
// per gas are both the transaction's GasPrice (the safe gas price of the estimate), so a
// send never pays more per gas than the estimate said; a legacy transaction pays GasPrice.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/chain/accounts/EvmAccount.h"
#include "framework/chain/numeric/BigInteger.h"
#include "framework/chain/rpc/KivRpcClient.h"
#include "framework/chain/rpc/TransactionInput.h"
#include "platform/async/Task.h"

namespace kiv {

/// What the operations read of a receipt.
struct TransactionReceiptInfo {
  struct Log {
    std::string Address;
    std::vector<std::string> Topics;  ///< "0x" and 64 hexadecimal digits each
    std::vector<std::uint8_t> Data;
  };
  std::optional<BigInteger> Status;  ///< none when the receipt has no status field
  std::string TransactionHash;
  std::vector<Log> Logs;
};

class KivWeb3 {
 public:
  /// A facade for `account` (may be null for reads only) on `url`.
  KivWeb3(EvmAccountPtr account, std::string url, bool withDefaultHeaders = true);

  [[nodiscard]] KivRpcClient& Client() noexcept { return client_; }
  [[nodiscard]] const EvmAccountPtr& Account() const noexcept { return account_; }

  [[nodiscard]] plat::Task<BigInteger> GetBalanceAsync(std::string address, std::string block = "latest");
  [[nodiscard]] plat::Task<BigInteger> GetTransactionCountAsync(std::string address, std::string block = "latest");
  [[nodiscard]] plat::Task<BigInteger> GasPriceAsync();
  [[nodiscard]] plat::Task<BigInteger> EstimateGasAsync(TransactionInput input);
  /// eth_call at the latest block; the returned bytes.
  [[nodiscard]] plat::Task<std::vector<std::uint8_t>> CallAsync(TransactionInput input);
  /// The receipt, or none while the node has none.
  [[nodiscard]] plat::Task<std::optional<TransactionReceiptInfo>> GetTransactionReceiptAsync(std::string hash);
  /// eth_sendRawTransaction; the hash the node gives back.
  [[nodiscard]] plat::Task<std::string> SendRawTransactionAsync(std::vector<std::uint8_t> raw);

  /// The transaction manager: fills the nonce (the pending count), the gas (an
  /// estimate) and the gas price (eth_gasPrice) when left open, signs with the account
  /// and sends. Throws std::logic_error without an account. A send whose request got no
  /// usable reply (a transport failure or a time-out) counts as sent when the node then
  /// knows the signed transaction by its hash; else it fails with that failure.
  [[nodiscard]] plat::Task<std::string> SendTransactionAsync(TransactionInput input);
  /// eth_getTransactionByHash: whether the node knows the transaction (pending or mined).
  [[nodiscard]] plat::Task<bool> IsTransactionKnownAsync(std::string hash);

 private:
  EvmAccountPtr account_;
  KivRpcClient client_;
};

}  // namespace kiv
