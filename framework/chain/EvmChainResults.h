#pragma once
// The result records of the chain operations: each names its members as the callers
// read them, the error text last; a failure carries the failure value and the failure's
// message, and a success no error text.

#include <optional>
#include <string>

#include "framework/chain/numeric/BigInteger.h"
#include "platform/numeric/Decimal.h"

namespace kiv {

enum class CreateSecretRecoveryPhraseResult { Success = 0, Failed = 1 };
enum class ConvertSecretRecoveryPhraseToWalletAddressResult { Success = 0, Failed = 1 };
enum class ConvertSecretRecoveryPhraseToPrivateKeyResult { Success = 0, Failed = 1 };
enum class SendTokenResult { Success = 0, Failed = 1 };
enum class GetGasResult { Success = 0, Failed = 1 };
enum class WalletTransactionStatus { Pending = 0, Success = 1, Fail = 2, Error = 3 };

struct CreateSecretRecoveryPhraseReply {
  std::string SecretRecoveryPhrase;
  CreateSecretRecoveryPhraseResult Result = CreateSecretRecoveryPhraseResult::Failed;
  std::optional<std::string> ErrorMessage;
};

struct ConvertToPrivateKeyReply {
  std::string PrivateKey;
  ConvertSecretRecoveryPhraseToPrivateKeyResult Result = ConvertSecretRecoveryPhraseToPrivateKeyResult::Failed;
  std::optional<std::string> ErrorMessage;
};

struct ConvertToWalletAddressReply {
  std::string WalletAddress;
  ConvertSecretRecoveryPhraseToWalletAddressResult Result = ConvertSecretRecoveryPhraseToWalletAddressResult::Failed;
};

/// A phrase check: Success when every word is in the list and the checksum matches.
struct CheckSecretRecoveryPhraseReply {
  CreateSecretRecoveryPhraseResult Result = CreateSecretRecoveryPhraseResult::Failed;
  std::optional<std::string> ErrorMessage;
};

/// A native or ERC-20 balance in whole coins or tokens.
struct TokenBalanceReply {
  plat::Decimal Balance;
  std::optional<std::string> ErrorMessage;
};

/// An ERC-721 balance: a count.
struct NftBalanceReply {
  BigInteger Balance;
  std::optional<std::string> ErrorMessage;
};

struct TokenUrlReply {
  std::string TokenUrl;
  std::optional<std::string> ErrorMessage;
};

struct TransactionStatusReply {
  WalletTransactionStatus Status = WalletTransactionStatus::Pending;
  std::optional<std::string> ErrorMessage;
};

/// The safe fee of a transaction: the fee in whole native coins (0 when not calculated),
/// the raised gas price and the gas estimate.
struct TransactionSafeFee {
  plat::Decimal TransactionFee;
  BigInteger GasPrice;
  BigInteger EstimatedGas;
};

/// A send's fee estimate.
struct TransactionFeeReply {
  plat::Decimal TransactionFee;
  std::optional<BigInteger> GasPrice;
  std::optional<BigInteger> EstimatedGas;
  GetGasResult Result = GetGasResult::Failed;
  std::optional<std::string> ErrorMessage;
};

struct SendTokenReply {
  std::string TransactionHash;
  SendTokenResult Result = SendTokenResult::Failed;
  std::optional<std::string> ErrorMessage;
};

}  // namespace kiv
