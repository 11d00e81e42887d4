#pragma once
// TransactionInput: a transaction or call as the chain operations build it; fields left
// empty are filled in by the transaction manager (nonce, gas, fees) or left out of a call.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/chain/numeric/BigInteger.h"

namespace kiv {

struct TransactionInput {
  std::optional<std::string> From;
  std::optional<std::string> To;
  std::optional<BigInteger> Value;
  std::optional<BigInteger> Gas;
  /// The gas price; a type-2 transaction pays it as both its max fee and its max
  /// priority fee (see KivWeb3::SendTransactionAsync).
  std::optional<BigInteger> GasPrice;
  std::optional<BigInteger> Nonce;
  std::vector<std::uint8_t> Data;
  /// 2 for EIP-1559, 0 (or none) for a legacy EIP-155 transaction.
  std::optional<std::uint8_t> Type;
};

}  // namespace kiv
