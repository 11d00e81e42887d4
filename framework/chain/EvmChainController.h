#pragma once
// EvmChainController: the framework's client of the EVM chains.
//
// It holds the chain settings and the current chain (config "DefaultChain" at start, or
// SelectCurrentChain), the process-wide endpoint override, default headers and request
// pacing, and runs the chain operations: recovery phrases and accounts, gas and fees,
// transaction status and the backlog clearing, balances and token reads, and native,
// ERC-20 and ERC-721 sends. Every operation makes its own RPC facade (CreateWeb3) and
// caches nothing; the operations that the player waits on call BeginLoadAction when they
// start and EndLoadAction when they end, however they end.
//
// Failures: the balance, URL, status, fee-estimate and send operations report a failure
// in their result (failure value and the failure's message); account derivation and the
// gas, count, safe-fee, decimals and amount-conversion reads throw. Without a current
// chain every operation fails with the text of NoChainSelectedMessage().
//
// Secrets: phrases and keys never reach a log, an exception text or a request other than
// the signed transaction; the copies the controller makes are wiped after use.

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/chain/EvmChainResults.h"
#include "framework/chain/abi/AbiValue.h"
#include "framework/chain/abi/FunctionMessage.h"
#include "framework/chain/accounts/EvmAccount.h"
#include "framework/chain/numeric/BigInteger.h"
#include "framework/chain/rpc/TransactionInput.h"
#include "framework/chain/settings/EvmChainSettings.h"
#include "framework/core/service/ServiceBase.h"
#include "platform/engine/Component.h"

namespace kiv {

class KivWeb3;

class EvmChainController : public plat::Cloneable<EvmChainController, ServiceMonoBehaviourBase> {
 public:
  EvmChainController();
  /// A clone starts without the actions: they belong to the original's start.
  EvmChainController(const EvmChainController& other);
  ~EvmChainController() override;

  // --- constants ----------------------------------------------------------------------------
  /// The amount reported on failure: -1.
  static const plat::Decimal ErrorReturnValue;
  static constexpr std::uint8_t TransactionTypeEip1559 = 2;
  static constexpr std::string_view Erc20BalanceOfFunctionName = "balanceOf";
  static constexpr std::string_view Erc20TransferFunctionName = "transfer";
  static constexpr std::string_view Erc721TransferFromFunctionName = "transferFrom";
  /// The text of every operation while no chain is selected.
  [[nodiscard]] static std::string NoChainSelectedMessage();

  // --- settings and state -------------------------------------------------------------------
  /// The chains, in order (the settings asset).
  std::shared_ptr<const EvmChainControllerSettings> chainControllerSettings;
  /// The selected chain; null until one is selected.
  std::shared_ptr<const EvmChainSettings> CurrentChainSettings;
  /// Called when an operation begins and when it ends (may be empty).
  std::function<void()> BeginLoadAction;
  std::function<void()> EndLoadAction;
  /// Unix seconds: construction time plus one day.
  [[nodiscard]] std::int64_t Deadline() const noexcept { return deadline_; }

  // --- service life -------------------------------------------------------------------------
  /// Selects the chain named by config "DefaultChain" and installs the request pacing.
  plat::Task<> InitializeServiceAsync(plat::CancellationToken cancellationToken) override;
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken cancellationToken) override;
  void Dispose() override;

  // --- chain selection ----------------------------------------------------------------------
  void SelectCurrentChain(std::string_view chainName);
  [[nodiscard]] std::shared_ptr<const EvmChainSettings> GetChainSettingsByChainId(std::string_view chainId) const;
  [[nodiscard]] std::shared_ptr<const EvmChainSettings> GetCurrentChainSettings() const { return CurrentChainSettings; }

  // --- endpoint and headers (process-wide) --------------------------------------------------
  /// When set (even to ""), the endpoint of every facade made by CreateWeb3.
  static std::optional<std::string> CustomRpcUrl;
  /// CustomRpcUrl when set; otherwise empties the default header list and gives the
  /// current chain's endpoint (throws without a current chain).
  [[nodiscard]] std::string GetRpcUrl();
  static void AddDefaultHeaderValue(std::string key, std::string value, bool isOverride);
  static void ClearDefaultHeaderValue();
  /// Throws plat::FormatException unless both are HTTP tokens; the previous value stays.
  static void SetProductInfoHeaderValue(std::string productName, std::string productVersion);
  static void ClearProductInfoHeaderValue();

  // --- RPC facade ---------------------------------------------------------------------------
  [[nodiscard]] std::unique_ptr<KivWeb3> CreateWeb3(EvmAccountPtr account);
  /// On the entry's endpoint, never CustomRpcUrl, without the default headers.
  [[nodiscard]] std::unique_ptr<KivWeb3> CreateWeb3WithChainSettings(EvmAccountPtr account,
                                                                     const EvmChainSettings& chainSettings);

  // --- pacing -------------------------------------------------------------------------------
  /// Returns when the next request may go: requests pass freely up to the current chain's
  /// continuousRequesterCountMax, then one is paced, at least
  /// chainRequestIntervalMilliSeconds after the previous paced one (a frame-timed wait).
  [[nodiscard]] plat::Task<> WaitChainRequestIntervalAsync(plat::CancellationToken cancellationToken);
  /// Puts the process-wide pacing state back to its start (tests).
  static void ResetRequestPacing() noexcept;

  /// Drops "0x", one byte per pair of hexadecimal digits; an odd last digit is ignored;
  /// plat::FormatException for a character that is not a digit.
  [[nodiscard]] static std::vector<std::uint8_t> HexStringToByteArray(std::string_view hex);

  // --- recovery phrases and accounts --------------------------------------------------------
  [[nodiscard]] CreateSecretRecoveryPhraseReply CreateSecretRecoveryPhrase();
  [[nodiscard]] CreateSecretRecoveryPhraseReply CreateSecretRecoveryPhrase(const std::vector<std::string_view>& wordList,
                                                                         int wordCount);
  /// Whether a phrase typed in may open a wallet: its words are in the list and its
  /// checksum matches (a typo is refused instead of opening another wallet).
  [[nodiscard]] CheckSecretRecoveryPhraseReply CheckSecretRecoveryPhrase(std::string_view secretRecoveryPhrase) const;
  [[nodiscard]] ConvertToPrivateKeyReply ConvertSecretRecoveryPhraseToPrivateKey(std::string_view secretRecoveryPhrase) const;
  [[nodiscard]] ConvertToWalletAddressReply ConvertSecretRecoveryPhraseToWalletAddress(
      std::string_view secretRecoveryPhrase) const;
  [[nodiscard]] std::string ConvertPrivateKeyToWalletAddress(std::string_view privateKey) const;
  /// The account at m/44'/60'/0'/0/0 of the phrase (no passphrase) for the current chain.
  /// A stored phrase loads as it is: its checksum is not checked here.
  [[nodiscard]] EvmAccountPtr SpToAccount(std::string_view secretRecoveryPhrase) const;
  [[nodiscard]] EvmAccountPtr SpToAccountWithChainId(std::string_view secretRecoveryPhrase, std::string_view chainId) const;
  [[nodiscard]] EvmAccountPtr PkToAccount(std::string_view privateKey) const;

  // --- gas, nonce, safe fee, status, backlog ------------------------------------------------
  [[nodiscard]] plat::Task<BigInteger> GetGasPriceAsync(EvmAccountPtr account, plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<BigInteger> GetEstimateGasAsync(EvmAccountPtr account, TransactionInput callInput,
                                                           plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<BigInteger> GetEstimateGasAsync(EvmAccountPtr account, std::string contractAddress,
                                                           FunctionMessage message, plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<BigInteger> GetTransactionCountAsync(EvmAccountPtr account, plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<TransactionSafeFee> GetTransactionSafeFeeAsync(EvmAccountPtr account, TransactionInput callInput,
                                                                          bool isCalculate, plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<TransactionSafeFee> GetTransactionSafeFeeAsync(BigInteger value, std::vector<AbiValue> arguments,
                                                                          EvmAccountPtr account, std::string functionName,
                                                                          std::string contractAddress, std::string abi,
                                                                          bool isCalculate, plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<TransactionSafeFee> GetTransactionSafeFeeAsync(EvmAccountPtr account, FunctionMessage message,
                                                                          std::string contractAddress, bool isCalculate,
                                                                          plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<TransactionStatusReply> GetTransactionStatusAsync(std::string transactionHash, EvmAccountPtr account,
                                                                             plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<TransactionStatusReply> GetTransactionStatusUseSpAsync(std::string transactionHash,
                                                                                  std::string secretRecoveryPhrase,
                                                                                  plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<TransactionStatusReply> GetTransactionStatusUsePkAsync(std::string transactionHash,
                                                                                  std::string privateKey,
                                                                                  plat::CancellationToken token = {});
  /// Replaces the account's transactions stuck in the node's pool (nonces from the
  /// latest count up to the pending count) by empty self-transfers at twice the gas price.
  [[nodiscard]] plat::Task<> ClearTransactionBacklog(std::string secretRecoveryPhrase, plat::CancellationToken token = {});

  // --- balances and token reads -------------------------------------------------------------
  [[nodiscard]] plat::Task<TokenBalanceReply> GetNativeTokenAsync(EvmAccountPtr account, plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<TokenBalanceReply> GetNativeTokenUseSpAsync(std::string secretRecoveryPhrase,
                                                                       plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<TokenBalanceReply> GetNativeTokenUsePkAsync(std::string privateKey,
                                                                       plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<TokenBalanceReply> GetNativeTokenWithSpecificChainAsync(
      EvmAccountPtr account, std::shared_ptr<const EvmChainSettings> chainSettings, plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<TokenBalanceReply> GetNativeTokenUseSpWithChainIdAsync(std::string secretRecoveryPhrase,
                                                                                  std::string chainId,
                                                                                  plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<TokenBalanceReply> GetTokenAsync(EvmAccountPtr account, std::string contractAddress,
                                                            std::string abi, plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<TokenBalanceReply> GetTokenUseSpAsync(std::string contractAddress, std::string abi,
                                                                 std::string secretRecoveryPhrase,
                                                                 plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<TokenBalanceReply> GetTokenUsePkAsync(std::string contractAddress, std::string abi,
                                                                 std::string privateKey, plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<NftBalanceReply> GetNftBalanceAsync(EvmAccountPtr account, std::string contractAddress,
                                                               plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<NftBalanceReply> GetNftBalanceUseSpAsync(std::string secretRecoveryPhrase,
                                                                    std::string contractAddress,
                                                                    plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<NftBalanceReply> GetNftBalanceUsePkAsync(std::string privateKey, std::string contractAddress,
                                                                    plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<TokenUrlReply> GetNftTokenUrlAsync(std::uint32_t tokenId, EvmAccountPtr account,
                                                              std::string contractAddress, plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<TokenUrlReply> GetNftTokenUrlUseSpAsync(std::uint32_t tokenId, std::string secretRecoveryPhrase,
                                                                   std::string contractAddress,
                                                                   plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<TokenUrlReply> GetNftTokenUrlUsePkAsync(std::uint32_t tokenId, std::string privateKey,
                                                                   std::string contractAddress,
                                                                   plat::CancellationToken token = {});
  /// The ERC-20 "decimals" of the contract; failures throw.
  [[nodiscard]] plat::Task<BigInteger> GetSmartContractDecimalsAsync(std::string contractAddress, EvmAccountPtr account,
                                                                     plat::CancellationToken token = {});
  /// The amount text in the token's smallest units (exact, digits beyond the decimals
  /// dropped); failures throw.
  [[nodiscard]] plat::Task<BigInteger> GetStringToDecimalAmountAsync(std::string contractAddress, std::string amount,
                                                                     EvmAccountPtr account, plat::CancellationToken token = {});
  /// As GetStringToDecimalAmountAsync, for an amount that is sent: an amount with more
  /// places than the token's decimals throws std::invalid_argument saying so, not cut.
  [[nodiscard]] plat::Task<BigInteger> GetStringToExactAmountAsync(std::string contractAddress, std::string amount,
                                                                   EvmAccountPtr account, plat::CancellationToken token = {});
  /// Characters after the "." of the float's shortest round-trip text; 0 without a ".".
  [[nodiscard]] static int GetDecimalAmount(float number);

  // --- transfer fees ------------------------------------------------------------------------
  [[nodiscard]] plat::Task<TransactionFeeReply> GetSendNativeTokenTransactionFeeAsync(std::string amount, std::string to,
                                                                                      EvmAccountPtr account,
                                                                                      plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<TransactionFeeReply> GetSendNativeTokenTransactionFeeUseSpAsync(
      std::string amount, std::string to, std::string secretRecoveryPhrase, plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<TransactionFeeReply> GetSendNativeTokenTransactionFeeUsePkAsync(
      std::string amount, std::string to, std::string privateKey, plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<TransactionFeeReply> GetSendTokenTransactionFeeAsync(std::string amount, std::string to,
                                                                                EvmAccountPtr account,
                                                                                std::string contractAddress,
                                                                                plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<TransactionFeeReply> GetSendTokenTransactionFeeUseSpAsync(std::string amount, std::string to,
                                                                                     std::string secretRecoveryPhrase,
                                                                                     std::string contractAddress,
                                                                                     plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<TransactionFeeReply> GetSendTokenTransactionFeeUsePkAsync(std::string amount, std::string to,
                                                                                     std::string privateKey,
                                                                                     std::string contractAddress,
                                                                                     plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<TransactionFeeReply> GetSendNftTransactionFeeAsync(std::uint32_t tokenId, std::string to,
                                                                              EvmAccountPtr account,
                                                                              std::string contractAddress,
                                                                              plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<TransactionFeeReply> GetSendNftTransactionFeeUseSpAsync(std::uint32_t tokenId, std::string to,
                                                                                   std::string secretRecoveryPhrase,
                                                                                   std::string contractAddress,
                                                                                   plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<TransactionFeeReply> GetSendNftTransactionFeeUsePkAsync(std::uint32_t tokenId, std::string to,
                                                                                   std::string privateKey,
                                                                                   std::string contractAddress,
                                                                                   plat::CancellationToken token = {});

  // --- sends --------------------------------------------------------------------------------
  /// Sends are signed as type 2 at the estimate's gas price. A send whose own estimate
  /// failed is not sent. Once the node has accepted the transaction its hash is returned,
  /// even when `token` is cancelled afterwards.
  [[nodiscard]] plat::Task<SendTokenReply> SendNativeTokenAsync(std::string amount, std::string to,
                                                                std::optional<BigInteger> gas, EvmAccountPtr account,
                                                                plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SendTokenReply> SendNativeTokenUseSpAsync(std::string amount, std::string to,
                                                                     std::optional<BigInteger> gas,
                                                                     std::string secretRecoveryPhrase,
                                                                     plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SendTokenReply> SendNativeTokenUsePkAsync(std::string amount, std::string to,
                                                                     std::optional<BigInteger> gas, std::string privateKey,
                                                                     plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SendTokenReply> SendTokenAsync(std::string amount, std::string to, std::optional<BigInteger> gas,
                                                          EvmAccountPtr account, std::string contractAddress,
                                                          std::string abi, plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SendTokenReply> SendTokenUseSpAsync(std::string amount, std::string to,
                                                               std::optional<BigInteger> gas,
                                                               std::string secretRecoveryPhrase,
                                                               std::string contractAddress, std::string abi,
                                                               plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SendTokenReply> SendTokenUsePkAsync(std::string amount, std::string to,
                                                               std::optional<BigInteger> gas, std::string privateKey,
                                                               std::string contractAddress, std::string abi,
                                                               plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SendTokenReply> SendNftAsync(std::uint32_t tokenId, std::string to, std::optional<BigInteger> gas,
                                                        EvmAccountPtr account, std::string contractAddress,
                                                        std::string abi, plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SendTokenReply> SendNftUseSpAsync(std::uint32_t tokenId, std::string to,
                                                             std::optional<BigInteger> gas,
                                                             std::string secretRecoveryPhrase,
                                                             std::string contractAddress, std::string abi,
                                                             plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SendTokenReply> SendNftUsePkAsync(std::uint32_t tokenId, std::string to,
                                                             std::optional<BigInteger> gas, std::string privateKey,
                                                             std::string contractAddress, std::string abi,
                                                             plat::CancellationToken token = {});

  // --- router allowances and approvals ------------------------------------------------------
  /// 2^256 - 1, the approval a swap sends.
  [[nodiscard]] static BigInteger MaxApproveAmount();
  /// The allowance of the V2 (V3) router on the token for the account; failures throw.
  [[nodiscard]] plat::Task<BigInteger> GetAllowanceUniSwapV2Async(std::string tokenAddress, EvmAccountPtr account,
                                                                  plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<BigInteger> GetAllowanceUniSwapV3Async(std::string tokenAddress, EvmAccountPtr account,
                                                                  plat::CancellationToken token = {});
  /// Whether the router may spend `amount` of the token (any failure answers false).
  [[nodiscard]] plat::Task<bool> IsTokenApprovedUniSwapV2Async(std::string tokenAddress, BigInteger amount,
                                                               EvmAccountPtr account, plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<bool> IsTokenApprovedUniSwapV3Async(std::string tokenAddress, BigInteger amount,
                                                               EvmAccountPtr account, plat::CancellationToken token = {});
  /// Sends approve(router, amount) and waits, bounded, for its receipt.
  [[nodiscard]] plat::Task<ApproveReply> ApproveTokenUniSwapV2Async(std::string tokenAddress, BigInteger amount,
                                                                    EvmAccountPtr account, plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<ApproveReply> ApproveTokenUniSwapV2Async(std::string tokenAddress, BigInteger amount,
                                                                    std::string secretRecoveryPhrase,
                                                                    plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<ApproveReply> ApproveTokenUniSwapV3Async(std::string tokenAddress, BigInteger amount,
                                                                    EvmAccountPtr account, plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<ApproveReply> ApproveTokenUniSwapV3Async(std::string tokenAddress, BigInteger amount,
                                                                    std::string secretRecoveryPhrase,
                                                                    plat::CancellationToken token = {});
  /// The maximum (2^256 - 1) approval, and its withdrawal (an allowance of 0).
  [[nodiscard]] plat::Task<ApproveReply> ApproveTokenUniSwapV2Async(std::string tokenAddress, EvmAccountPtr account,
                                                                    plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<ApproveReply> ApproveTokenUniSwapV3Async(std::string tokenAddress, EvmAccountPtr account,
                                                                    plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<ApproveReply> DisapproveTokenUniSwapV2Async(std::string tokenAddress, EvmAccountPtr account,
                                                                       plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<ApproveReply> DisapproveTokenUniSwapV3Async(std::string tokenAddress, EvmAccountPtr account,
                                                                       plat::CancellationToken token = {});
  /// A receipt wait gives up after ReceiptWaitTimeout of frame time, polling every
  /// ReceiptPollInterval; a poll that got no usable reply counts as no receipt yet. The
  /// caller's token ends it sooner.
  static std::chrono::milliseconds ReceiptWaitTimeout;
  static std::chrono::milliseconds ReceiptPollInterval;

  // --- Uniswap quotes, fee estimates and swaps ---------------------------------------------
  /// The V3 fee argument that asks for the tier search.
  static constexpr float AutoFeeValue = -1.0f;
  /// The V3 tiers in search order: label, percent, fee units.
  struct UniSwapV3Tier {
    const char* label;
    float percent;
    std::int32_t units;
  };
  static const std::vector<UniSwapV3Tier>& UniSwapV3Tiers();
  /// Percent × 10000, rounded half away from zero (0.3 gives 3000; a float is the decimal of its shortest text).
  [[nodiscard]] static std::int32_t FeeToScaledInt(float fee);
  /// The lowest output a swap accepts: `quoted` × (100 - slippage) ÷ 100 (a float read as above), rounded
  /// down, exactly in integers for every quote up to 2^256 - 1.
  [[nodiscard]] static BigInteger MinimumAmountOut(const BigInteger& quoted, float slippage);
  /// Unix seconds of a swap's deadline: now + 86400 (V2) or now + 1800 (V3).
  [[nodiscard]] static std::int64_t SwapDeadline(bool v3);
  /// The gas limit of a swap: estimate × safetyMargin ÷ 100.
  [[nodiscard]] static BigInteger SwapGasLimit(const BigInteger& estimate, std::int32_t safetyMargin);
  /// The fee in whole native coins of `gas` at `gasPrice` raised by safetyMargin %.
  [[nodiscard]] static plat::Decimal SwapFee(const BigInteger& gas, const BigInteger& gasPrice, std::int32_t safetyMargin,
                                             std::int32_t nativeDecimals);

  /// The V2 router's getAmountsOut of the amount along [sold, bought], in whole units.
  [[nodiscard]] plat::Task<UniSwapV2AmountReply> GetUniSwapV2ResultAmountImplementAsync(
      std::string sourceValue, std::string sourceTokenAddress, std::string destTokenAddress, EvmAccountPtr account,
      plat::CancellationToken token = {});
  /// The V3 tier: with AutoFeeValue, the pool quoting most (ties to the lower fee); with a
  /// given tier, that tier when its pool exists.
  [[nodiscard]] plat::Task<UniSwapV3FeeSearchReply> GetAutoUniSwapV3FeeAsync(float fee, KivWeb3& web3,
                                                                             std::string tokenIn, std::string tokenOut,
                                                                             BigInteger amountIn);

  enum class SwapDirection { NativeToToken, TokenToNative, TokenToToken };
  /// Fee estimates: read-only (an approval the swap will need is reported, never sent).
  [[nodiscard]] plat::Task<SwapFeeReply> GetSwapUniSwapV2FeeAsync(SwapDirection direction, std::string sourceValue,
                                                                  std::string sourceTokenAddress, std::string destTokenAddress,
                                                                  float slippage, EvmAccountPtr account,
                                                                  plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SwapFeeReply> GetSwapUniSwapV3FeeAsync(SwapDirection direction, std::string sourceValue,
                                                                  std::string sourceTokenAddress, std::string destTokenAddress,
                                                                  float fee, float slippage, EvmAccountPtr account,
                                                                  plat::CancellationToken token = {});
  /// Quotes: the expected amount bought and the fee. Token addresses of the native side are
  /// ignored (the chain's wEthAddress stands for it).
  [[nodiscard]] plat::Task<SwapQuoteReply> GetSwapAmountUseUniSwapV2Async(SwapDirection direction, std::string sourceValue,
                                                                          std::string sourceTokenAddress,
                                                                          std::string destTokenAddress, float slippage,
                                                                          EvmAccountPtr account,
                                                                          plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SwapQuoteReply> GetSwapAmountUseUniSwapV3Async(SwapDirection direction, std::string sourceValue,
                                                                          std::string sourceTokenAddress,
                                                                          std::string destTokenAddress, float fee,
                                                                          float slippage, EvmAccountPtr account,
                                                                          plat::CancellationToken token = {});
  /// The six swaps (account forms; the phrase forms derive the account of the phrase).
  [[nodiscard]] plat::Task<SwapReply> SwapNativeToTokenUseUniSwapV2Async(std::string sourceValue, std::string destTokenAddress,
                                                                         float slippage, EvmAccountPtr account,
                                                                         plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SwapReply> SwapTokenToNativeUseUniSwapV2Async(std::string sourceValue,
                                                                         std::string sourceTokenAddress, float slippage,
                                                                         EvmAccountPtr account,
                                                                         plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SwapReply> SwapTokenToTokenUseUniSwapV2Async(std::string sourceValue,
                                                                        std::string sourceTokenAddress,
                                                                        std::string destTokenAddress, float slippage,
                                                                        EvmAccountPtr account,
                                                                        plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SwapReply> SwapNativeToTokenUseUniSwapV3Async(std::string sourceValue, std::string destTokenAddress,
                                                                         float fee, float slippage, EvmAccountPtr account,
                                                                         plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SwapReply> SwapTokenToNativeUseUniSwapV3Async(std::string sourceValue,
                                                                         std::string sourceTokenAddress, float fee,
                                                                         float slippage, EvmAccountPtr account,
                                                                         plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SwapReply> SwapTokenToTokenUseUniSwapV3Async(std::string sourceValue,
                                                                        std::string sourceTokenAddress,
                                                                        std::string destTokenAddress, float fee,
                                                                        float slippage, EvmAccountPtr account,
                                                                        plat::CancellationToken token = {});
  /// The quotes and swaps of the wallet, signed by the account of the recovery phrase (an
  /// underivable phrase faults the task).
  [[nodiscard]] plat::Task<SwapQuoteReply> GetSwapNativeToTokenAmountUseUniSwapV2Async(
      std::string sourceValue, std::string destTokenAddress, float slippage, std::string secretRecoveryPhrase,
      plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SwapQuoteReply> GetSwapTokenToNativeAmountUseUniSwapV2Async(
      std::string sourceValue, std::string sourceTokenAddress, float slippage, std::string secretRecoveryPhrase,
      plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SwapQuoteReply> GetSwapTokenToTokenAmountUseUniSwapV2Async(
      std::string sourceValue, std::string sourceTokenAddress, std::string destTokenAddress, float slippage,
      std::string secretRecoveryPhrase, plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SwapQuoteReply> GetSwapNativeToTokenAmountUseUniSwapV3Async(
      std::string sourceValue, std::string destTokenAddress, float fee, float slippage, std::string secretRecoveryPhrase,
      plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SwapQuoteReply> GetSwapTokenToNativeAmountUseUniSwapV3Async(
      std::string sourceValue, std::string sourceTokenAddress, float fee, float slippage,
      std::string secretRecoveryPhrase, plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SwapQuoteReply> GetSwapTokenToTokenAmountUseUniSwapV3Async(
      std::string sourceValue, std::string sourceTokenAddress, std::string destTokenAddress, float fee, float slippage,
      std::string secretRecoveryPhrase, plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SwapReply> SwapNativeToTokenUseUniSwapV2Async(std::string sourceValue, std::string destTokenAddress,
                                                                         float slippage, std::string secretRecoveryPhrase,
                                                                         plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SwapReply> SwapTokenToNativeUseUniSwapV2Async(std::string sourceValue,
                                                                         std::string sourceTokenAddress, float slippage,
                                                                         std::string secretRecoveryPhrase,
                                                                         plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SwapReply> SwapTokenToTokenUseUniSwapV2Async(std::string sourceValue,
                                                                        std::string sourceTokenAddress,
                                                                        std::string destTokenAddress, float slippage,
                                                                        std::string secretRecoveryPhrase,
                                                                        plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SwapReply> SwapNativeToTokenUseUniSwapV3Async(std::string sourceValue, std::string destTokenAddress,
                                                                         float fee, float slippage,
                                                                         std::string secretRecoveryPhrase,
                                                                         plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SwapReply> SwapTokenToNativeUseUniSwapV3Async(std::string sourceValue,
                                                                         std::string sourceTokenAddress, float fee,
                                                                         float slippage, std::string secretRecoveryPhrase,
                                                                         plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<SwapReply> SwapTokenToTokenUseUniSwapV3Async(std::string sourceValue,
                                                                        std::string sourceTokenAddress,
                                                                        std::string destTokenAddress, float fee,
                                                                        float slippage, std::string secretRecoveryPhrase,
                                                                        plat::CancellationToken token = {});
  /// Any swap by direction and protocol, signed by the account of the phrase.
  [[nodiscard]] plat::Task<SwapReply> SwapUseSpAsync(bool v3, SwapDirection direction, std::string sourceValue,
                                                     std::string sourceTokenAddress, std::string destTokenAddress, float fee,
                                                     float slippage, std::string secretRecoveryPhrase,
                                                     plat::CancellationToken token = {});

  // --- swap failure texts -------------------------------------------------------------------
  [[nodiscard]] static std::string SwapUserErrorKindName(WalletSwapUserErrorKind kind);
  [[nodiscard]] static std::string GetSwapLocalizedMessageOptimalFeeNotFound();
  [[nodiscard]] static std::string GetSwapLocalizedMessageQuoteFailed();
  [[nodiscard]] static std::string GetSwapLocalizedMessageTxRejected();
  [[nodiscard]] static std::string GetSwapLocalizedMessageReceiptTimeout();
  [[nodiscard]] static std::string GetSwapLocalizedMessageOnChainRevert();
  [[nodiscard]] static std::string GetSwapLocalizedMessageNetwork();
  /// "TxRejected" when the node refused a request (an RPC error reply anywhere in the
  /// exception's chain of nested causes), "Network" otherwise (transport failures,
  /// time-outs, cancellations, anything else, and no exception).
  [[nodiscard]] static std::string GetSwapUserMessageForGenericSwapException(const std::exception_ptr& exception);

  // --- bridge -------------------------------------------------------------------------------
  /// The fee of depositETH(200000, "") of `amount` native coins on the chain with that id.
  [[nodiscard]] plat::Task<BridgeFeeReply> GeBridgeEstimateGasAsync(std::string chainId, std::string privateKey,
                                                                    plat::Decimal amount, plat::CancellationToken token = {});
  /// Sends depositETH(200000, "") with the amount to the chain's bridgeAddress, signed for
  /// the entry's chain id, the gas limit the estimate raised by a fifth; nothing for an
  /// amount of zero or less.
  [[nodiscard]] plat::Task<BridgeReply> BridgeEthToBase(std::string chainId, std::string privateKey, plat::Decimal amount,
                                                        plat::CancellationToken token = {});

 private:
  /// The current chain, or std::logic_error with NoChainSelectedMessage().
  [[nodiscard]] const EvmChainSettings& RequireChain() const;
  /// Calls BeginLoadAction now and EndLoadAction when destroyed.
  class LoadBracket;
  [[nodiscard]] plat::Task<std::vector<AbiValue>> CallFunctionAsync(KivWeb3& web3, std::string contractAddress,
                                                                    std::string abi, std::string functionName,
                                                                    std::string fallbackSignature,
                                                                    std::vector<std::string> fallbackOutputs,
                                                                    std::vector<AbiValue> arguments);
  [[nodiscard]] plat::Task<ApproveReply> ApproveRouterAsync(std::string router, std::string tokenAddress, BigInteger amount,
                                                            EvmAccountPtr account, plat::CancellationToken token);
  [[nodiscard]] plat::Task<SwapReply> SwapV2Async(SwapDirection direction, std::string sourceValue,
                                                  std::string sourceTokenAddress, std::string destTokenAddress,
                                                  float slippage, EvmAccountPtr account, plat::CancellationToken token);
  [[nodiscard]] plat::Task<SwapReply> SwapV3Async(SwapDirection direction, std::string sourceValue,
                                                  std::string sourceTokenAddress, std::string destTokenAddress, float fee,
                                                  float slippage, EvmAccountPtr account, plat::CancellationToken token);

  std::int64_t deadline_ = 0;
  OwnerGuard ownerGuard_{this};
};

}  // namespace kiv
