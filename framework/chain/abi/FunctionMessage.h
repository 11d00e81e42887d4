#pragma once
// Contract-function messages: a function (its signature text) with its arguments, and
// optionally the sender, the native value sent along and the transaction type; and the
// typed messages of the token standards that the chain operations build.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/chain/abi/AbiValue.h"
#include "framework/chain/numeric/BigInteger.h"

namespace kiv {

struct FunctionMessage {
  std::string Signature;  ///< "transfer(address,uint256)"
  std::vector<AbiValue> Arguments;
  std::optional<std::string> FromAddress;
  std::optional<BigInteger> AmountToSend;
  std::optional<std::uint8_t> TransactionType;

  /// Selector and encoded arguments; throws chain::AbiException when they do not fit.
  [[nodiscard]] std::vector<std::uint8_t> Encode() const;
};

/// ERC-20 "balanceOf(address)" returning uint256, marked as a type-2 message.
struct BalanceOfFunction {
  std::string Account;
  [[nodiscard]] FunctionMessage ToMessage() const;
};

/// ERC-20 "transfer(address,uint256)" returning bool.
struct TransferFunction {
  std::string To;
  BigInteger Value;
  std::optional<std::uint8_t> TransactionType;
  [[nodiscard]] FunctionMessage ToMessage() const;
};

/// ERC-721 "transferFrom(address,address,uint256)".
struct TransferFromFunction {
  std::string From;
  std::string To;
  BigInteger TokenId;
  std::optional<std::uint8_t> TransactionType;
  [[nodiscard]] FunctionMessage ToMessage() const;
};

}  // namespace kiv
