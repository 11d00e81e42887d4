#pragma once
// The result records of the chain operations: each names its members as the callers
// read them, the error text last; a failure carries the failure value and the failure's
// message, and a success no error text.

#include <optional>
#include <string>
#include <vector>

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

// --- approvals, swaps and the bridge -------------------------------------------------------

enum class ApproveResult { Success = 0, Failed = 1 };
enum class SwapTokenResult { Success = 0, Failed = 1 };

/// The causes a failed swap names in its error text, as their names
/// (EvmChainController::SwapUserErrorKindName).
enum class WalletSwapUserErrorKind {
  OptimalFeeNotFound = 0,
  QuoteFailed = 1,
  TxRejected = 2,
  ReceiptTimeout = 3,
  OnChainRevert = 4,
  Network = 5,
};

/// An approval: Success with its hash and an empty text, or Failed with the failure's text
/// (and the hash when the approval was sent: it reverted or its receipt did not come).
struct ApproveReply {
  ApproveResult Result = ApproveResult::Failed;
  std::string ApproveTransactionHash;
  std::string ErrorMessage;
};

/// A V2 router quote in whole units of the token bought (-1 on failure).
struct UniSwapV2AmountReply {
  plat::Decimal destAmount;
  SwapTokenResult swapTokenResult = SwapTokenResult::Failed;
  std::optional<std::string> ErrorMessage;
};

/// The V3 tier search: the chosen tier in percent, its quote in whole units (-1 when none
/// was quoted), the quoter's gas estimate and whether a pool was found.
struct UniSwapV3FeeSearchReply {
  float OptimalFee = 0;
  plat::Decimal MaxAmount;
  BigInteger GasEstimate;
  bool IsSuccess = false;
};

/// A swap's fee estimate: the expected amount bought, the fee in whole native coins, the
/// gas price and gas as decimal texts ("-1" when unknown). ApprovalRequired: the router may
/// not spend the amount sold yet; the swap itself sends the approval, so the fee of the
/// swap could not be estimated (-1) and the estimate is still a Success.
struct SwapFeeReply {
  plat::Decimal DestAmount;
  plat::Decimal TransactionFee;
  std::string GasPrice;
  std::string EstimatedGas;
  GetGasResult Result = GetGasResult::Failed;
  std::optional<std::string> ErrorMessage;
  bool ApprovalRequired = false;
};

/// A swap quote: the expected amount bought and the estimated fee in whole native coins.
struct SwapQuoteReply {
  plat::Decimal DestAmount;
  plat::Decimal TransactionFee;
  SwapTokenResult Result = SwapTokenResult::Failed;
  std::optional<std::string> ErrorMessage;
  bool ApprovalRequired = false;
};

/// A swap: its hash ("-1" when nothing was sent; the hash when it was sent and then
/// failed), the approval's hash (token input, V2 and V3: empty when none was needed, "-1" before any approval,
/// else the one sent, even when the swap then failed; none for native input), the amount received as text, from
/// the receipt's Transfer logs (none on failure), the result and the error text (a cause's name or a fixed text).
struct SwapReply {
  std::string SwapTransactionHash;
  std::optional<std::string> ApproveTransactionHash;
  std::optional<std::string> ResultValue;
  SwapTokenResult Result = SwapTokenResult::Failed;
  std::optional<std::string> ErrorMessage;
};

/// A bridge deposit: the hash and an empty text, or an empty hash and the failure's text.
struct BridgeReply {
  std::string TransactionHash;
  std::string ErrorMessage;
};

/// The fee of a bridge deposit in whole native coins, or 0 and the failure's text.
struct BridgeFeeReply {
  plat::Decimal Fee;
  std::optional<std::string> ErrorMessage;
};

}  // namespace kiv
