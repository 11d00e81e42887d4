/*
 * Turns a deposit request into one contract call, in two steps that share their inputs:
 * EstimateAsync prices the call, and SendAsync runs that estimate itself before it builds and
 * sends the transaction. The public deposit and fee methods only obtain an account, from a phrase,
 * a key or the caller, and pick the deposit kind. Both steps turn exceptions raised in their main
 * body into a failed reply, while the NFT list and the spending balance let them through. The user
 * id, the loading overlay and the selected chain are shared state, read at the time of each call.
 */
#include "game/wallet/chain/EvmProjectChainController.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <utility>

#include "framework/chain/abi/AbiCodec.h"
#include "framework/chain/numeric/BigIntegerMath.h"
#include "framework/chain/operations/ControllerInternals.h"
#include "framework/chain/rpc/KivRpcClient.h"
#include "framework/chain/rpc/KivWeb3.h"
#include "game/protocol/AllRecords.h"
#include "platform/assets/ComponentRegistry.h"
#include "game/wallet/WalletAppHooks.h"
#include "game/wallet/chain/NftTokenId.h"
#include "game/wallet/service/WalletServerCalls.h"

namespace nerolu {

using kiv::AbiValue;
using kiv::BigInteger;

// The inputs listed here must stay in step with the signature in EstimateAsync and the argument
// list in SendAsync. The native form has no amount input, because the coins travel as the
// transaction's value.
const char* const EvmProjectChainController::NativeTransferToServerAbi =
    R"([{"type":"function","name":"transferToServer","inputs":[{"name":"userId","type":"uint256","internalType":"uint256"}],"outputs":[{"name":"","type":"bool","internalType":"bool"}],"stateMutability":"payable"}])";
// The amount comes first and the user id second. Both are uint256, so swapped arguments would
// still encode without an error.
const char* const EvmProjectChainController::TokenTransferToServerAbi =
    R"([{"type":"function","name":"transferToServer","inputs":[{"name":"amount","type":"uint256","internalType":"uint256"},{"name":"userId","type":"uint256","internalType":"uint256"}],"outputs":[{"name":"","type":"bool","internalType":"bool"}],"stateMutability":"nonpayable"}])";
// Has the same input types as the token form, but the first number is a token id. SendAsync
// attaches no value to this call even though it is declared payable.
const char* const EvmProjectChainController::NftTransferToServerAbi =
    R"([{"type":"function","name":"transferToServer","inputs":[{"name":"tokenId","type":"uint256","internalType":"uint256"},{"name":"userId","type":"uint256","internalType":"uint256"}],"outputs":[],"stateMutability":"payable"}])";

namespace {

// The begin and end hooks of the controller, balanced however the operation ends.
class HookBracket {
 public:
  // The end hook is copied before the begin hook runs, so the bracket closes with the action that
  // was set when it opened, even if the controller's hook is replaced during an await.
  explicit HookBracket(const kiv::EvmChainController& controller) : end_(controller.EndLoadAction) {
    if (controller.BeginLoadAction) controller.BeginLoadAction();
  }
  // Runs when the coroutine's locals are destroyed, so a normal return and an exception both reach
  // it. The hook must not throw, since an exception leaving a destructor ends the process.
  ~HookBracket() {
    if (end_) end_();
  }
  // Not copyable, because a copy would run the end hook a second time.
  HookBracket(const HookBracket&) = delete;
  HookBracket& operator=(const HookBracket&) = delete;

 private:
  std::function<void()> end_;
};

// The counted loading overlay of the native and token deposits.
class OverlayBracket {
 public:
  // Unlike HookBracket, this keeps no copy: the close hook is looked up again when the bracket
  // ends.
  OverlayBracket() {
    if (WalletAppHooks::OpenLoading) WalletAppHooks::OpenLoading();
  }
  ~OverlayBracket() {
    if (WalletAppHooks::CloseLoading) WalletAppHooks::CloseLoading();
  }
  OverlayBracket(const OverlayBracket&) = delete;
  OverlayBracket& operator=(const OverlayBracket&) = delete;
};

// The player's id as the number the contracts expect. A missing id throws instead of becoming 0,
// so a deposit is not tagged with a user who does not exist; the callers' handlers turn the
// exception into a failed reply.
BigInteger UserId() {
  const std::string text = WalletAppHooks::Text(WalletAppHooks::GetUserId);
  if (text.empty()) throw std::invalid_argument("The user id is not set.");
  return BigInteger::Parse(text);
}

// The gas price and gas limit stay null along with the Failed result, and SendAsync tests all
// three before it uses an estimate.
kiv::TransactionFeeReply FailedFee(std::string message) {
  return {kiv::EvmChainController::ErrorReturnValue, std::nullopt, std::nullopt, kiv::GetGasResult::Failed,
          std::move(message)};
}

// A native amount text in the smallest units of the chain's native coin, exactly: more
// places than the coin has are refused (std::invalid_argument), not cut.
BigInteger NativeUnits(const kiv::EvmChainSettings* chain, std::string_view sendValue) {
  // Callers pass the raw pointer of CurrentChainSettings, which is null while no chain is
  // selected; the decimals below cannot be read without it.
  if (!chain) throw std::logic_error(kiv::EvmChainController::NoChainSelectedMessage());
  // For a coin with 18 decimals, "1.5" becomes 1500000000000000000. A text with 19 decimal places
  // is refused, because cutting it would deposit a different amount than was entered.
  return kiv::chain::FromBig(kiv::chain::ScaleUpExact(kiv::chain::ParseAmountText(sendValue), chain->nativeTokenDecimals));
}

// The error value is converted to text because this reply carries the hash as a string, where the
// fee reply holds a number.
SendSpendingTokenReply FailedDeposit(std::string message) {
  return {kiv::EvmChainController::ErrorReturnValue.ToString(), SendSpendingTokenResult::Failed, std::move(message)};
}

}  // namespace

// Has to run before an asset that names this component type is loaded, as the registry finds the
// type by this string.
void EvmProjectChainController::RegisterComponents() {
  plat::ComponentRegistry::Register<EvmProjectChainController>(
      "EvmProjectChainController", [](EvmProjectChainController& controller, const nlohmann::json& fields) {
        // A missing or non-object field leaves the controller's settings pointer as it was.
        // Otherwise the object is written back to text for FromJson, and the result is held as
        // shared const data.
        const auto settings = fields.find("chainControllerSettings");
        if (settings != fields.end() && settings->is_object())
          controller.chainControllerSettings = std::make_shared<const kiv::EvmChainControllerSettings>(
              kiv::EvmChainControllerSettings::FromJson(settings->dump()));
      });
}

plat::Task<> EvmProjectChainController::InitializeServiceAsync(plat::CancellationToken cancellationToken) {
  // Saved before the base start, which may install its own pacing function. Reading it afterwards
  // could no longer tell whether another controller had set one.
  auto pacing = kiv::KivRpcClient::WaitIntervalFunc;
  co_await EvmChainController::InitializeServiceAsync(std::move(cancellationToken));
  // Restored only if one existed. When this controller is the first to start, whatever the base
  // start set stays in place.
  if (pacing) kiv::KivRpcClient::WaitIntervalFunc = std::move(pacing);
}

// The three texts have the same type, so the compiler cannot catch a wrong order. One text that
// does not parse fails the whole construction.
LocalUserWalletSpendingInfo::LocalUserWalletSpendingInfo(std::string_view ut, std::string_view gt, std::string_view nt)
    : CoinUtValue(plat::Decimal::Parse(ut)), CoinGtValue(plat::Decimal::Parse(gt)), CoinNtValue(plat::Decimal::Parse(nt)) {}

// Builds the same call that SendAsync would send and asks the base class for its price, without
// sending anything. For a token deposit contractAddress is both the token whose units are used and
// the call's target. sendValue is read for native and token deposits, tokenId only for NFTs.
plat::Task<kiv::TransactionFeeReply> EvmProjectChainController::EstimateAsync(Deposit kind, std::string sendValue,
                                                                             std::uint32_t tokenId, Account account,
                                                                             std::string contractAddress,
                                                                             plat::CancellationToken token) {
  // An NFT deposit already holds a bracket in SendAsync, so its hooks run nested: begin, begin,
  // end, end. Hooks must therefore count or tolerate nested calls.
  HookBracket bracket(*this);
  try {
    kiv::FunctionMessage message;
    // Read inside the try, so that a missing or malformed id is reported in the reply like any
    // other failure.
    const BigInteger userId = UserId();
    switch (kind) {
      case Deposit::Native:
        // The native coin has the chain's decimals: the deposit contract is no token.
        message.Signature = "transferToServer(uint256)";
        // The amount goes into the value and not into the arguments, which hold only the user id.
        message.AmountToSend = NativeUnits(CurrentChainSettings.get(), sendValue);
        message.Arguments = {AbiValue(userId)};
        break;
      case Deposit::Token: {
        // The signature text must have no spaces or parameter names, since a function's selector
        // is the hash of exactly this text.
        message.Signature = "transferToServer(uint256,uint256)";
        // The token's own units apply here, not the chain's native decimals. The arguments are
        // copied because contractAddress is needed again for the fee query.
        const BigInteger amount = co_await GetStringToExactAmountAsync(contractAddress, sendValue, account, token);
        message.Arguments = {AbiValue(amount), AbiValue(userId)};
        break;
      }
      // An NFT deposit moves one whole item, so there is no amount to scale and sendValue is
      // ignored.
      case Deposit::Nft:
        message.Signature = "transferToServer(uint256,uint256)";
        message.Arguments = {AbiValue(BigInteger(tokenId)), AbiValue(userId)};
        break;
    }
    message.FromAddress = account->Address();
    message.TransactionType = TransactionTypeEip1559;
    const kiv::TransactionSafeFee fee = co_await GetTransactionSafeFeeAsync(account, message, contractAddress, true, token);
    // A cancel that arrives during the fee query throws here, inside the try, so the caller gets a
    // Failed reply and not an exception.
    token.ThrowIfCancellationRequested();
    co_return kiv::TransactionFeeReply{fee.TransactionFee, fee.GasPrice, fee.EstimatedGas, kiv::GetGasResult::Success,
                                       std::nullopt};
  } catch (...) {
    // The message is taken inside the handler, while the exception is still the current one.
    co_return FailedFee(kiv::chain::CurrentFailureMessage());
  }
}

// Runs in a fixed order: estimate, encode, send. Any failure before a hash exists gives a Failed
// reply. gas replaces only the estimated gas limit; null means the estimate's own limit is used.
// An empty abi selects the built-in one for the kind.
plat::Task<SendSpendingTokenReply> EvmProjectChainController::SendAsync(Deposit kind, std::string sendValue,
                                                                       std::uint32_t tokenId, Gas gas, Account account,
                                                                       std::string contractAddress, std::string abi,
                                                                       plat::CancellationToken token) {
  // Exactly one of the two is filled. They are declared outside the try so that the overlay or the
  // hooks stay open until the reply has been made. Native and token deposits still run the
  // controller's hooks, but only around the estimate.
  std::optional<OverlayBracket> overlay;
  std::optional<HookBracket> hooks;
  if (kind == Deposit::Nft) hooks.emplace(*this);
  else overlay.emplace();
  // Declared outside the try because the handler uses it to tell a failure before the send from
  // one after it.
  std::optional<std::string> hash;
  try {
    // The values are passed as copies and not moved, because the amount, the account and the
    // address are all needed again to build the transaction.
    const Fee estimate = co_await EstimateAsync(kind, sendValue, tokenId, account, contractAddress, token);
    // Sent only at the estimate the player saw: a failed estimate ends the deposit.
    if (estimate.Result != kiv::GetGasResult::Success || !estimate.GasPrice || !estimate.EstimatedGas)
      throw std::runtime_error(estimate.ErrorMessage.value_or("The transaction fee could not be estimated."));
    // A caller's own ABI must take the same arguments in the same order as the built-in one,
    // because the encoding below does not adapt to it.
    if (abi.empty())
      abi = kind == Deposit::Native ? NativeTransferToServerAbi
                                    : (kind == Deposit::Token ? TokenTransferToServerAbi : NftTransferToServerAbi);
    auto web3 = CreateWeb3(account);
    // This one name serves all three kinds, since the ERC-721 constant holds the same text. The
    // chosen ABI decides the parameters.
    const kiv::chain::AbiFunction function = kiv::chain::FindFunction(abi, Erc20ExtTransferToServerName);
    const BigInteger userId = UserId();
    kiv::TransactionInput input;
    input.From = account->Address();
    input.To = contractAddress;
    input.Type = TransactionTypeEip1559;
    // If the caller gives 90000 and the estimate says 60000, the limit is 90000; with no caller
    // value it is 60000. The price in the next line comes from the estimate either way.
    input.Gas = gas ? *gas : *estimate.EstimatedGas;
    input.GasPrice = *estimate.GasPrice;
    switch (kind) {
      case Deposit::Native: {
        // Converted again because the estimate returns only fee figures. The same text and chain
        // settings give the same number as before.
        input.Value = NativeUnits(CurrentChainSettings.get(), sendValue);
        input.Data = function.EncodeCall(std::vector<AbiValue>{AbiValue(userId)});
        break;
      }
      case Deposit::Token: {
        // May suspend and may fail. No hash is set at this point, so a failure here ends as a
        // Failed reply with nothing sent.
        const BigInteger amount = co_await GetStringToExactAmountAsync(contractAddress, sendValue, account, token);
        input.Data = function.EncodeCall(std::vector<AbiValue>{AbiValue(amount), AbiValue(userId)});
        break;
      }
      // No value is set, so the call carries only the token id and the user id.
      case Deposit::Nft:
        input.Data = function.EncodeCall(std::vector<AbiValue>{AbiValue(BigInteger(tokenId)), AbiValue(userId)});
        break;
    }
    // From the moment the hash is stored the deposit counts as sent. The send is not given the
    // cancellation token, and no cancellation check follows it, so the hash is not lost to a late
    // cancel.
    hash = co_await web3->SendTransactionAsync(std::move(input));
    co_return SendSpendingTokenReply{*hash, SendSpendingTokenResult::Success, std::nullopt};
  } catch (...) {
    // Reporting Failed for a transaction the node has already taken could lead the player to
    // deposit a second time.
    if (hash) co_return SendSpendingTokenReply{*hash, SendSpendingTokenResult::Success, std::nullopt};
    co_return FailedDeposit(kiv::chain::CurrentFailureMessage());
  }
}

// --- the three forms -----------------------------------------------------------------------

#define KIV_WALLET_SP(account, phrase) \
  const kiv::chain::WipeOnExit wipe(phrase); \
  auto account = SpToAccount(phrase)
// The wipe guard is declared before the account is derived, so it also runs when the derivation
// throws. It acts on the coroutine's own parameter, and as the result is awaited in the same body,
// it ends only after the operation has finished. The caller's own copy of the text is not touched.
#define KIV_WALLET_PK(account, key) \
  const kiv::chain::WipeOnExit wipe(key); \
  auto account = PkToAccount(key)

// The 0 passed below fills the token id slot, which the native branch never reads.
plat::Task<kiv::TransactionFeeReply> EvmProjectChainController::GetTransferNativeTokenToServerTransactionFeeUseSpAsync(
    std::string sendValue, std::string phrase, std::string contractAddress, plat::CancellationToken token) {
  KIV_WALLET_SP(account, phrase);
  co_return co_await EstimateAsync(Deposit::Native, std::move(sendValue), 0, std::move(account), std::move(contractAddress), token);
}
plat::Task<kiv::TransactionFeeReply> EvmProjectChainController::GetTransferNativeTokenToServerTransactionFeeUsePkAsync(
    std::string sendValue, std::string key, std::string contractAddress, plat::CancellationToken token) {
  KIV_WALLET_PK(account, key);
  co_return co_await EstimateAsync(Deposit::Native, std::move(sendValue), 0, std::move(account), std::move(contractAddress), token);
}
plat::Task<kiv::TransactionFeeReply> EvmProjectChainController::GetTransferNativeTokenToServerTransactionFeeAsync(
    std::string sendValue, Account account, std::string contractAddress, plat::CancellationToken token) {
  // There is no secret to guard in this form, so it hands back the inner task directly without a
  // coroutine of its own.
  return EstimateAsync(Deposit::Native, std::move(sendValue), 0, std::move(account), std::move(contractAddress), std::move(token));
}
// Derives the account once and uses it for both the estimate and the send.
plat::Task<SendSpendingTokenReply> EvmProjectChainController::TransferNativeTokenToServerUseSpAsync(
    std::string sendValue, Gas gas, std::string phrase, std::string contractAddress, std::string abi,
    plat::CancellationToken token) {
  KIV_WALLET_SP(account, phrase);
  co_return co_await SendAsync(Deposit::Native, std::move(sendValue), 0, std::move(gas), std::move(account),
                               std::move(contractAddress), std::move(abi), token);
}
plat::Task<SendSpendingTokenReply> EvmProjectChainController::TransferNativeTokenToServerUsePkAsync(
    std::string sendValue, Gas gas, std::string key, std::string contractAddress, std::string abi,
    plat::CancellationToken token) {
  KIV_WALLET_PK(account, key);
  co_return co_await SendAsync(Deposit::Native, std::move(sendValue), 0, std::move(gas), std::move(account),
                               std::move(contractAddress), std::move(abi), token);
}
plat::Task<SendSpendingTokenReply> EvmProjectChainController::TransferNativeTokenToServerAsync(
    std::string sendValue, Gas gas, Account account, std::string contractAddress, std::string abi,
    plat::CancellationToken token) {
  return SendAsync(Deposit::Native, std::move(sendValue), 0, std::move(gas), std::move(account), std::move(contractAddress),
                   std::move(abi), std::move(token));
}

// contractAddress must be the token's own contract, because the amount is scaled by asking that
// address.
plat::Task<kiv::TransactionFeeReply> EvmProjectChainController::GetTransferTokenToServerTransactionFeeUseSpAsync(
    std::string sendValue, std::string phrase, std::string contractAddress, plat::CancellationToken token) {
  KIV_WALLET_SP(account, phrase);
  co_return co_await EstimateAsync(Deposit::Token, std::move(sendValue), 0, std::move(account), std::move(contractAddress), token);
}
plat::Task<kiv::TransactionFeeReply> EvmProjectChainController::GetTransferTokenToServerTransactionFeeUsePkAsync(
    std::string sendValue, std::string key, std::string contractAddress, plat::CancellationToken token) {
  KIV_WALLET_PK(account, key);
  co_return co_await EstimateAsync(Deposit::Token, std::move(sendValue), 0, std::move(account), std::move(contractAddress), token);
}
plat::Task<kiv::TransactionFeeReply> EvmProjectChainController::GetTransferTokenToServerTransactionFeeAsync(
    std::string sendValue, Account account, std::string contractAddress, plat::CancellationToken token) {
  return EstimateAsync(Deposit::Token, std::move(sendValue), 0, std::move(account), std::move(contractAddress), std::move(token));
}
// sendValue is in whole units as text, for example "2.5". It is scaled once for the estimate and
// once more for the transaction.
plat::Task<SendSpendingTokenReply> EvmProjectChainController::TransferTokenToServerUseSpAsync(
    std::string sendValue, Gas gas, std::string phrase, std::string contractAddress, std::string abi,
    plat::CancellationToken token) {
  KIV_WALLET_SP(account, phrase);
  co_return co_await SendAsync(Deposit::Token, std::move(sendValue), 0, std::move(gas), std::move(account),
                               std::move(contractAddress), std::move(abi), token);
}
plat::Task<SendSpendingTokenReply> EvmProjectChainController::TransferTokenToServerUsePkAsync(
    std::string sendValue, Gas gas, std::string key, std::string contractAddress, std::string abi,
    plat::CancellationToken token) {
  KIV_WALLET_PK(account, key);
  co_return co_await SendAsync(Deposit::Token, std::move(sendValue), 0, std::move(gas), std::move(account),
                               std::move(contractAddress), std::move(abi), token);
}
// The caller keeps responsibility for the account here; this form neither derives it nor wipes
// anything.
plat::Task<SendSpendingTokenReply> EvmProjectChainController::TransferTokenToServerAsync(
    std::string sendValue, Gas gas, Account account, std::string contractAddress, std::string abi,
    plat::CancellationToken token) {
  return SendAsync(Deposit::Token, std::move(sendValue), 0, std::move(gas), std::move(account), std::move(contractAddress),
                   std::move(abi), std::move(token));
}

// The empty amount passed below is never parsed, since the NFT branch uses only the token id.
plat::Task<kiv::TransactionFeeReply> EvmProjectChainController::GetTransferNftToServerTransactionFeeUseSpAsync(
    std::uint32_t tokenId, std::string phrase, std::string contractAddress, plat::CancellationToken token) {
  KIV_WALLET_SP(account, phrase);
  co_return co_await EstimateAsync(Deposit::Nft, {}, tokenId, std::move(account), std::move(contractAddress), token);
}
plat::Task<kiv::TransactionFeeReply> EvmProjectChainController::GetTransferNftToServerTransactionFeeUsePkAsync(
    std::uint32_t tokenId, std::string key, std::string contractAddress, plat::CancellationToken token) {
  KIV_WALLET_PK(account, key);
  co_return co_await EstimateAsync(Deposit::Nft, {}, tokenId, std::move(account), std::move(contractAddress), token);
}
plat::Task<kiv::TransactionFeeReply> EvmProjectChainController::GetTransferNftToServerTransactionFeeAsync(
    std::uint32_t tokenId, Account account, std::string contractAddress, plat::CancellationToken token) {
  return EstimateAsync(Deposit::Nft, {}, tokenId, std::move(account), std::move(contractAddress), std::move(token));
}
// NFT deposits show the controller's begin and end hooks for the whole operation in place of the
// loading overlay.
plat::Task<SendSpendingTokenReply> EvmProjectChainController::TransferNftToServerUseSpAsync(
    std::uint32_t tokenId, Gas gas, std::string phrase, std::string contractAddress, std::string abi,
    plat::CancellationToken token) {
  KIV_WALLET_SP(account, phrase);
  co_return co_await SendAsync(Deposit::Nft, {}, tokenId, std::move(gas), std::move(account), std::move(contractAddress),
                               std::move(abi), token);
}
plat::Task<SendSpendingTokenReply> EvmProjectChainController::TransferNftToServerUsePkAsync(
    std::uint32_t tokenId, Gas gas, std::string key, std::string contractAddress, std::string abi,
    plat::CancellationToken token) {
  KIV_WALLET_PK(account, key);
  co_return co_await SendAsync(Deposit::Nft, {}, tokenId, std::move(gas), std::move(account), std::move(contractAddress),
                               std::move(abi), token);
}
plat::Task<SendSpendingTokenReply> EvmProjectChainController::TransferNftToServerAsync(
    std::uint32_t tokenId, Gas gas, Account account, std::string contractAddress, std::string abi,
    plat::CancellationToken token) {
  // An empty abi text still works here, as SendAsync then takes the built-in NFT one.
  return SendAsync(Deposit::Nft, {}, tokenId, std::move(gas), std::move(account), std::move(contractAddress), std::move(abi),
                   std::move(token));
}

// Unlike the deposits, the list has no built-in ABI to fall back on, so abi must contain
// tokensOfOwner.
plat::Task<std::vector<std::uint32_t>> EvmProjectChainController::GetNftListUseSpAsync(std::string phrase,
                                                                                     std::string contractAddress,
                                                                                     std::string abi,
                                                                                     plat::CancellationToken token) {
  KIV_WALLET_SP(account, phrase);
  co_return co_await GetNftListAsync(std::move(account), std::move(contractAddress), std::move(abi), token);
}
plat::Task<std::vector<std::uint32_t>> EvmProjectChainController::GetNftListUsePkAsync(std::string key,
                                                                                     std::string contractAddress,
                                                                                     std::string abi,
                                                                                     plat::CancellationToken token) {
  KIV_WALLET_PK(account, key);
  co_return co_await GetNftListAsync(std::move(account), std::move(contractAddress), std::move(abi), token);
}

#undef KIV_WALLET_SP
#undef KIV_WALLET_PK

// Makes a read-only call, so it needs no gas, fee or user id. There is no handler: a node error, a
// missing function or a cancel reaches the caller as an exception, which keeps a failed read
// distinct from an empty list.
plat::Task<std::vector<std::uint32_t>> EvmProjectChainController::GetNftListAsync(Account account,
                                                                                std::string contractAddress,
                                                                                std::string abi,
                                                                                plat::CancellationToken token) {
  // Closes the loading hooks on the exception path too, which matters because nothing here
  // catches.
  HookBracket bracket(*this);
  auto web3 = CreateWeb3(account);
  const kiv::chain::AbiFunction function = kiv::chain::FindFunction(abi, Erc721TokensOfOwnerExtensionFunctionName);
  kiv::TransactionInput input;
  input.From = account->Address();
  input.To = contractAddress;
  // The owner is passed as an argument; the From address alone would not tell the function whose
  // tokens to list.
  input.Data = function.EncodeCall(std::vector<AbiValue>{AbiValue(account->Address())});
  const std::vector<std::uint8_t> answer = co_await web3->CallAsync(std::move(input));
  // Checked after the await because the call itself is not given the token.
  token.ThrowIfCancellationRequested();
  std::vector<std::uint32_t> ids;
  const auto decoded = function.DecodeOutput(answer);
  // An answer with no decoded values counts as owning nothing. It also keeps front() below from
  // being called on an empty result.
  if (decoded.empty()) co_return ids;
  for (const auto& id : decoded.front().AsList()) {
    // The chain's id is a big integer while the game keeps ids in 32 bits, so each one goes
    // through this conversion and not a plain cast.
    ids.push_back(NftTokenId::FromChain(id.AsInteger()));
  }
  co_return ids;
}

// Asks the game server and not the chain, so it needs neither an account nor a selected chain.
plat::Task<LocalUserWalletSpendingInfo> EvmProjectChainController::LoadSpendingBalance(plat::CancellationToken token) {
  const auto result = co_await WalletServerCalls::GetSpendingInfoAsync(token);
  // A reply without a balance is an error and not a balance of zero, so the player is not shown an
  // empty wallet by mistake.
  if (!result->balance) throw WalletServerError("The spending balance reply has no balance.");
  const auto& b = *result->balance;
  // An amount the server left out is passed on as empty text, and the parser decides what becomes
  // of it. The order must stay UT, GT, NT to match the constructor.
  co_return LocalUserWalletSpendingInfo(b.ut.value_or(""), b.gt.value_or(""), b.nt.value_or(""));
}

}  // namespace nerolu
