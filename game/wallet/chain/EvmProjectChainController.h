#pragma once
// EvmProjectChainController: the framework's chain controller with the calls of the game's
// contracts: deposits into spending (the contracts' transferToServer, tagged with the
// player's user id) with their fee estimates, the NFT ids an account owns (tokensOfOwner),
// and the game server's spending balances.
//
// Each chain operation comes in three forms: the recovery phrase's account (UseSp), a
// private key's (UsePk) or a given account. Fee estimates and deposits report failures in
// their result; a deposit is sent only after its own estimate succeeded, and once the node
// has taken the transaction its hash is returned even if cancellation comes later. The
// NFT list and the spending balance let failures through.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/chain/EvmChainController.h"
#include "game/wallet/chain/PayRequest.h"
#include "platform/numeric/Decimal.h"

namespace nerolu {

enum class SendSpendingTokenResult : std::int32_t { Success = 0, Failed = 1 };

/// A deposit: (transaction hash, result, error text); the hash is "-1" when nothing was sent.
struct SendSpendingTokenReply {
  std::string TransactionHash;
  SendSpendingTokenResult Result = SendSpendingTokenResult::Failed;
  std::optional<std::string> ErrorMessage;
};

/// The server-held balances.
struct LocalUserWalletSpendingInfo {
  LocalUserWalletSpendingInfo() = default;
  /// From the amount texts in the order UT, GT, NT (plat::FormatException for a bad text).
  LocalUserWalletSpendingInfo(std::string_view ut, std::string_view gt, std::string_view nt);
  plat::Decimal CoinUtValue;
  plat::Decimal CoinGtValue;
  plat::Decimal CoinNtValue;
};

class EvmProjectChainController : public plat::Cloneable<EvmProjectChainController, kiv::EvmChainController> {
 public:
  using Account = kiv::EvmAccountPtr;
  using Fee = kiv::TransactionFeeReply;
  using Gas = std::optional<kiv::BigInteger>;

  static constexpr std::string_view Erc20ExtTransferToServerName = "transferToServer";
  static constexpr std::string_view Erc721ExtTransferToServerName = "transferToServer";
  static constexpr std::string_view Erc721TokensOfOwnerExtensionFunctionName = "tokensOfOwner";
  static constexpr std::string_view PayName = "pay";

  /// Registers the component type "EvmProjectChainController" (its fields as the base's).
  static void RegisterComponents();

  /// Starts as the base does, except that the process-wide request pacing stays with the
  /// framework's controller when that one installed it (this controller ends with the
  /// game-play scope; the pacing must not end with it).
  plat::Task<> InitializeServiceAsync(plat::CancellationToken cancellationToken) override;

  EvmProjectChainController() = default;
  EvmProjectChainController(const EvmProjectChainController& other) : Cloneable(other) {}

  // --- native coin ---
  [[nodiscard]] plat::Task<Fee> GetTransferNativeTokenToServerTransactionFeeUseSpAsync(
      std::string sendValue, std::string secretRecoveryPhrase, std::string contractAddress, plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<Fee> GetTransferNativeTokenToServerTransactionFeeUsePkAsync(
      std::string sendValue, std::string privateKey, std::string contractAddress, plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<Fee> GetTransferNativeTokenToServerTransactionFeeAsync(std::string sendValue, Account account,
                                                                                  std::string contractAddress,
                                                                                  plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SendSpendingTokenReply> TransferNativeTokenToServerUseSpAsync(
      std::string sendValue, Gas gas, std::string secretRecoveryPhrase, std::string contractAddress, std::string abi,
      plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SendSpendingTokenReply> TransferNativeTokenToServerUsePkAsync(
      std::string sendValue, Gas gas, std::string privateKey, std::string contractAddress, std::string abi,
      plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SendSpendingTokenReply> TransferNativeTokenToServerAsync(std::string sendValue, Gas gas,
                                                                                   Account account,
                                                                                   std::string contractAddress,
                                                                                   std::string abi,
                                                                                   plat::CancellationToken token = {});
  // --- fungible tokens ---
  [[nodiscard]] plat::Task<Fee> GetTransferTokenToServerTransactionFeeUseSpAsync(
      std::string sendValue, std::string secretRecoveryPhrase, std::string contractAddress, plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<Fee> GetTransferTokenToServerTransactionFeeUsePkAsync(
      std::string sendValue, std::string privateKey, std::string contractAddress, plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<Fee> GetTransferTokenToServerTransactionFeeAsync(std::string sendValue, Account account,
                                                                            std::string contractAddress,
                                                                            plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SendSpendingTokenReply> TransferTokenToServerUseSpAsync(
      std::string sendValue, Gas gas, std::string secretRecoveryPhrase, std::string contractAddress, std::string abi,
      plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SendSpendingTokenReply> TransferTokenToServerUsePkAsync(
      std::string sendValue, Gas gas, std::string privateKey, std::string contractAddress, std::string abi,
      plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SendSpendingTokenReply> TransferTokenToServerAsync(std::string sendValue, Gas gas,
                                                                             Account account, std::string contractAddress,
                                                                             std::string abi,
                                                                             plat::CancellationToken token = {});
  // --- NFTs ---
  [[nodiscard]] plat::Task<Fee> GetTransferNftToServerTransactionFeeUseSpAsync(
      std::uint32_t tokenId, std::string secretRecoveryPhrase, std::string contractAddress, plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<Fee> GetTransferNftToServerTransactionFeeUsePkAsync(
      std::uint32_t tokenId, std::string privateKey, std::string contractAddress, plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<Fee> GetTransferNftToServerTransactionFeeAsync(std::uint32_t tokenId, Account account,
                                                                          std::string contractAddress,
                                                                          plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SendSpendingTokenReply> TransferNftToServerUseSpAsync(
      std::uint32_t tokenId, Gas gas, std::string secretRecoveryPhrase, std::string contractAddress, std::string abi,
      plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SendSpendingTokenReply> TransferNftToServerUsePkAsync(
      std::uint32_t tokenId, Gas gas, std::string privateKey, std::string contractAddress, std::string abi,
      plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SendSpendingTokenReply> TransferNftToServerAsync(std::uint32_t tokenId, Gas gas,
                                                                           Account account, std::string contractAddress,
                                                                           std::string abi,
                                                                           plat::CancellationToken token = {});
  // --- NFT list, spending ---
  [[nodiscard]] plat::Task<std::vector<std::uint32_t>> GetNftListUseSpAsync(std::string secretRecoveryPhrase,
                                                                            std::string contractAddress, std::string abi,
                                                                            plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<std::vector<std::uint32_t>> GetNftListUsePkAsync(std::string privateKey,
                                                                            std::string contractAddress, std::string abi,
                                                                            plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<std::vector<std::uint32_t>> GetNftListAsync(Account account, std::string contractAddress,
                                                                       std::string abi, plat::CancellationToken token = {});
  /// The game server's spending balances; a failed query throws (its stale record is never used).
  [[nodiscard]] plat::Task<LocalUserWalletSpendingInfo> LoadSpendingBalance(plat::CancellationToken token = {});

  // --- server-signed payments (EvmProjectChainControllerPay.cpp) ---
  // The contract's "pay" with the request's ten values, carrying Amount as the value. A
  // request that Validate refuses, and a payment whose own estimate failed, is not sent:
  // the result is Failed with the text. The caller's ABI is used as it is.
  [[nodiscard]] plat::Task<Fee> GetPayAsyncTransactionFeeAsync(PayRequest payRequest, std::string secretRecoveryPhrase,
                                                               std::string contractAddress, std::string abi,
                                                               plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<Fee> GetPayAsyncTransactionFeeAsync(PayRequest payRequest, Account account,
                                                               std::string contractAddress, std::string abi,
                                                               plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SendSpendingTokenReply> PayUseSpAsync(PayRequest payRequest, Gas gas,
                                                                 std::string secretRecoveryPhrase,
                                                                 std::string contractAddress, std::string abi,
                                                                 plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SendSpendingTokenReply> PayUsePkAsync(PayRequest payRequest, Gas gas, std::string privateKey,
                                                                 std::string contractAddress, std::string abi,
                                                                 plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SendSpendingTokenReply> PayAsync(PayRequest payRequest, Gas gas, Account account,
                                                            std::string contractAddress, std::string abi,
                                                            plat::CancellationToken token = {});

  /// The built-in ABIs used when a deposit's ABI text is empty.
  static const char* const NativeTransferToServerAbi;
  static const char* const TokenTransferToServerAbi;
  static const char* const NftTransferToServerAbi;

 private:
  enum class Deposit { Native, Token, Nft };
  [[nodiscard]] plat::Task<Fee> EstimateAsync(Deposit kind, std::string sendValue, std::uint32_t tokenId, Account account,
                                              std::string contractAddress, plat::CancellationToken token);
  [[nodiscard]] plat::Task<SendSpendingTokenReply> SendAsync(Deposit kind, std::string sendValue, std::uint32_t tokenId,
                                                             Gas gas, Account account, std::string contractAddress,
                                                             std::string abi, plat::CancellationToken token);

  kiv::OwnerGuard ownerGuard_{this};
};

}  // namespace nerolu
