// Balances and token reads of the chain controller: native coins, ERC-20 balances and
// decimals, ERC-721 counts and token URLs, and amount conversions.

#include "framework/chain/EvmChainController.h"
#include "framework/chain/abi/AbiCodec.h"
#include "framework/chain/numeric/BigIntegerMath.h"
#include "framework/chain/operations/ControllerInternals.h"
#include "framework/chain/rpc/KivWeb3.h"
#include "platform/async/Awaitables.h"
#include "platform/numeric/Exceptions.h"

namespace kiv {

using chain::DecimalsToInt;

// Shared contract read for this file. With an empty abi the function is built from
// fallbackSignature and fallbackOutputs and functionName is ignored; otherwise functionName is
// looked up in the abi and the fallbacks are ignored. web3 is held by reference, so the caller
// must keep it alive until the task ends; the callers here do so with a local that spans the
// co_await.
plat::Task<std::vector<AbiValue>> EvmChainController::CallFunctionAsync(KivWeb3& web3, std::string contractAddress,
                                                                        std::string abi, std::string functionName,
                                                                        std::string fallbackSignature,
                                                                        std::vector<std::string> fallbackOutputs,
                                                                        std::vector<AbiValue> arguments) {
  const chain::AbiFunction function = abi.empty()
                                          ? chain::AbiFunction::FromSignature(fallbackSignature, std::move(fallbackOutputs))
                                          : chain::FindFunction(abi, functionName);
  TransactionInput call;
  // The sender is optional for a read, but a contract can see it and answer accordingly, so it is
  // given when web3 has an account.
  if (web3.Account()) call.From = web3.Account()->Address();
  call.To = contractAddress;
  call.Data = function.EncodeCall(arguments);
  const std::vector<std::uint8_t> data = co_await web3.CallAsync(std::move(call));
  // Decoding uses the same function description that encoded the call, so the output types come
  // from the chosen abi or from the fallback list. Callers still check for an empty result, or
  // index with at(0).
  co_return function.DecodeOutput(data);
}

// Reads the balance in wei and scales it by the current chain's decimals. Failures, a cancellation
// seen after the read included, become a reply with ErrorReturnValue and a message; on success the
// message is nullopt. The bracket sits outside the try, so the load callbacks also surround the
// failure path.
plat::Task<TokenBalanceReply> EvmChainController::GetNativeTokenAsync(EvmAccountPtr account, plat::CancellationToken token) {
  LoadBracket bracket(*this);
  try {
    if (!account) throw std::invalid_argument("A balance read needs an account.");
    // The address is copied out first because the account is moved into CreateWeb3 on the next
    // line.
    const std::string address = account->Address();
    auto web3 = CreateWeb3(std::move(account));
    const BigInteger wei = co_await web3->GetBalanceAsync(address, "latest");
    token.ThrowIfCancellationRequested();
    // With 18 decimals, 1500000000000000000 wei becomes 1.5.
    co_return TokenBalanceReply{chain::ScaleDown(chain::ToBig(wei), RequireChain().nativeTokenDecimals), std::nullopt};
  } catch (...) {
    co_return TokenBalanceReply{ErrorReturnValue, chain::CurrentFailureMessage()};
  }
}

// The wipe guard is declared before the derivation, so the phrase is erased even when SpToAccount
// throws. Such a throw is outside any try here and reaches the awaiting caller as an exception,
// not as an error reply. The guard refers to this coroutine's own copy of the phrase, which lives
// until the balance read has finished.
plat::Task<TokenBalanceReply> EvmChainController::GetNativeTokenUseSpAsync(std::string secretRecoveryPhrase,
                                                                           plat::CancellationToken token) {
  const chain::WipeOnExit wipe(secretRecoveryPhrase);
  auto account = SpToAccount(secretRecoveryPhrase);
  co_return co_await GetNativeTokenAsync(std::move(account), std::move(token));
}

// Private-key counterpart of the phrase form: the key text is wiped on every way out, and a key
// that PkToAccount rejects surfaces as an exception.
plat::Task<TokenBalanceReply> EvmChainController::GetNativeTokenUsePkAsync(std::string privateKey,
                                                                           plat::CancellationToken token) {
  const chain::WipeOnExit wipe(privateKey);
  auto account = PkToAccount(privateKey);
  co_return co_await GetNativeTokenAsync(std::move(account), std::move(token));
}

// Same read as GetNativeTokenAsync, but both the connection and the decimals come from the
// settings passed in, so the controller's current chain is neither needed nor changed. The shared
// pointer held as a parameter keeps the settings alive across the await.
plat::Task<TokenBalanceReply> EvmChainController::GetNativeTokenWithSpecificChainAsync(
    EvmAccountPtr account, std::shared_ptr<const EvmChainSettings> chainSettings, plat::CancellationToken token) {
  LoadBracket bracket(*this);
  try {
    if (!account || !chainSettings) throw std::invalid_argument("A balance read needs an account and a chain.");
    const std::string address = account->Address();
    auto web3 = CreateWeb3WithChainSettings(std::move(account), *chainSettings);
    const BigInteger wei = co_await web3->GetBalanceAsync(address, "latest");
    token.ThrowIfCancellationRequested();
    co_return TokenBalanceReply{chain::ScaleDown(chain::ToBig(wei), chainSettings->nativeTokenDecimals), std::nullopt};
  } catch (...) {
    co_return TokenBalanceReply{ErrorReturnValue, chain::CurrentFailureMessage()};
  }
}

plat::Task<TokenBalanceReply> EvmChainController::GetNativeTokenUseSpWithChainIdAsync(std::string secretRecoveryPhrase,
                                                                                      std::string chainId,
                                                                                      plat::CancellationToken token) {
  const chain::WipeOnExit wipe(secretRecoveryPhrase);
  // The account is derived before the lookup, so a bad phrase or an unparsable chain id throws,
  // while a well-formed id without settings gives the error reply below.
  auto account = SpToAccountWithChainId(secretRecoveryPhrase, chainId);
  auto entry = GetChainSettingsByChainId(chainId);
  if (!entry) co_return TokenBalanceReply{ErrorReturnValue, "Chain settings not found for chainId: " + chainId};
  co_return co_await GetNativeTokenWithSpecificChainAsync(std::move(account), std::move(entry), std::move(token));
}

// Needs two contract reads, the raw balance and then the token's decimals, and combines them into
// one amount. The account is copied rather than moved into CreateWeb3 because the second read
// needs it too.
plat::Task<TokenBalanceReply> EvmChainController::GetTokenAsync(EvmAccountPtr account, std::string contractAddress,
                                                                std::string abi, plat::CancellationToken token) {
  LoadBracket bracket(*this);
  try {
    if (!account) throw std::invalid_argument("A balance read needs an account.");
    auto web3 = CreateWeb3(account);
    // The typed query when no ABI is given, else the ABI's own "balanceOf".
    const FunctionMessage typed = BalanceOfFunction{account->Address()}.ToMessage();
    std::vector<std::string> outputs;
    // Output types are supplied just for the typed query; with a caller's ABI they come from the
    // ABI itself.
    if (abi.empty()) outputs.push_back("uint256");
    std::vector<AbiValue> balance = co_await CallFunctionAsync(*web3, contractAddress, abi,
                                                               std::string(Erc20BalanceOfFunctionName), typed.Signature,
                                                               std::move(outputs), typed.Arguments);
    // A caller's ABI may declare balanceOf with no output or with another type, so the decoded
    // value is checked before it is used as an integer.
    if (balance.empty() || !std::holds_alternative<BigInteger>(balance[0].value))
      throw chain::AbiException("balanceOf returned no integer.");
    token.ThrowIfCancellationRequested();
    // The decimals read opens a load bracket of its own, which calls BeginLoadAction; switching
    // first lets that nested read start on the main thread. The load callbacks therefore run in
    // nested pairs for one token balance.
    co_await plat::SwitchToMainThread();
    const BigInteger decimals = co_await GetSmartContractDecimalsAsync(contractAddress, account, token);
    token.ThrowIfCancellationRequested();
    // A raw balance of 2500000 with 6 decimals becomes 2.5. Decimals outside the 32-bit range make
    // DecimalsToInt throw, which ends in the error reply.
    co_return TokenBalanceReply{chain::ScaleDown(chain::ToBig(balance[0].AsInteger()), DecimalsToInt(decimals)),
                                std::nullopt};
  } catch (...) {
    co_return TokenBalanceReply{ErrorReturnValue, chain::CurrentFailureMessage()};
  }
}

// Derives the account from the phrase and forwards to GetTokenAsync; an empty abi is passed on as
// it is and selects the typed query there.
plat::Task<TokenBalanceReply> EvmChainController::GetTokenUseSpAsync(std::string contractAddress, std::string abi,
                                                                     std::string secretRecoveryPhrase,
                                                                     plat::CancellationToken token) {
  const chain::WipeOnExit wipe(secretRecoveryPhrase);
  auto account = SpToAccount(secretRecoveryPhrase);
  co_return co_await GetTokenAsync(std::move(account), std::move(contractAddress), std::move(abi), std::move(token));
}

// As the phrase form, with the account built from key text. The secret is the third string here
// but the first in the NFT forms, and the compiler cannot tell the strings apart.
plat::Task<TokenBalanceReply> EvmChainController::GetTokenUsePkAsync(std::string contractAddress, std::string abi,
                                                                     std::string privateKey, plat::CancellationToken token) {
  const chain::WipeOnExit wipe(privateKey);
  auto account = PkToAccount(privateKey);
  co_return co_await GetTokenAsync(std::move(account), std::move(contractAddress), std::move(abi), std::move(token));
}

// ERC-721's balanceOf has the same signature as ERC-20's, but it counts whole tokens, so no
// decimals are read and nothing is scaled. A failure is reported as -1, which keeps it distinct
// from a true count of 0.
plat::Task<NftBalanceReply> EvmChainController::GetNftBalanceAsync(EvmAccountPtr account, std::string contractAddress,
                                                                   plat::CancellationToken token) {
  LoadBracket bracket(*this);
  try {
    if (!account) throw std::invalid_argument("A balance read needs an account.");
    auto web3 = CreateWeb3(account);
    std::vector<AbiValue> arguments{AbiValue(account->Address())};
    std::vector<std::string> outputs{"uint256"};
    const auto count = co_await CallFunctionAsync(*web3, contractAddress, std::string(), "balanceOf", "balanceOf(address)",
                                                  std::move(outputs), std::move(arguments));
    token.ThrowIfCancellationRequested();
    // at(0) throws on an empty result, which the catch turns into the -1 reply.
    co_return NftBalanceReply{count.at(0).AsInteger(), std::nullopt};
  } catch (...) {
    co_return NftBalanceReply{BigInteger(-1), chain::CurrentFailureMessage()};
  }
}

// The phrase comes before the contract address here, the reverse of GetTokenUseSpAsync.
plat::Task<NftBalanceReply> EvmChainController::GetNftBalanceUseSpAsync(std::string secretRecoveryPhrase,
                                                                        std::string contractAddress,
                                                                        plat::CancellationToken token) {
  const chain::WipeOnExit wipe(secretRecoveryPhrase);
  auto account = SpToAccount(secretRecoveryPhrase);
  co_return co_await GetNftBalanceAsync(std::move(account), std::move(contractAddress), std::move(token));
}

// The key is wiped after the count has been read, or at once if PkToAccount throws.
plat::Task<NftBalanceReply> EvmChainController::GetNftBalanceUsePkAsync(std::string privateKey, std::string contractAddress,
                                                                        plat::CancellationToken token) {
  const chain::WipeOnExit wipe(privateKey);
  auto account = PkToAccount(privateKey);
  co_return co_await GetNftBalanceAsync(std::move(account), std::move(contractAddress), std::move(token));
}

// The token id is encoded as a uint256 argument, though this parameter limits it to 4294967295.
// The URL is returned as the contract gives it; nothing is fetched from it.
plat::Task<TokenUrlReply> EvmChainController::GetNftTokenUrlAsync(std::uint32_t tokenId, EvmAccountPtr account,
                                                                  std::string contractAddress,
                                                                  plat::CancellationToken token) {
  LoadBracket bracket(*this);
  try {
    auto web3 = CreateWeb3(std::move(account));
    std::vector<AbiValue> arguments{AbiValue(tokenId)};
    std::vector<std::string> outputs{"string"};
    const auto url = co_await CallFunctionAsync(*web3, contractAddress, std::string(), "tokenURI", "tokenURI(uint256)",
                                                std::move(outputs), std::move(arguments));
    token.ThrowIfCancellationRequested();
    co_return TokenUrlReply{url.at(0).AsText(), std::nullopt};
  } catch (...) {
    // The URL field then holds ErrorReturnValue as text, so callers should look at the message to
    // tell a failure from a URL.
    co_return TokenUrlReply{ErrorReturnValue.ToString(), chain::CurrentFailureMessage()};
  }
}

// Forwards to the account form, which has the reply-based error handling; errors in the phrase
// itself are thrown from here.
plat::Task<TokenUrlReply> EvmChainController::GetNftTokenUrlUseSpAsync(std::uint32_t tokenId,
                                                                       std::string secretRecoveryPhrase,
                                                                       std::string contractAddress,
                                                                       plat::CancellationToken token) {
  const chain::WipeOnExit wipe(secretRecoveryPhrase);
  auto account = SpToAccount(secretRecoveryPhrase);
  co_return co_await GetNftTokenUrlAsync(tokenId, std::move(account), std::move(contractAddress), std::move(token));
}

// Key-text form of the same lookup, with the same split between thrown key errors and replied read
// errors.
plat::Task<TokenUrlReply> EvmChainController::GetNftTokenUrlUsePkAsync(std::uint32_t tokenId, std::string privateKey,
                                                                       std::string contractAddress,
                                                                       plat::CancellationToken token) {
  const chain::WipeOnExit wipe(privateKey);
  auto account = PkToAccount(privateKey);
  co_return co_await GetNftTokenUrlAsync(tokenId, std::move(account), std::move(contractAddress), std::move(token));
}

// Throws on failure instead of returning a reply. GetTokenAsync catches that in its own try, while
// the two amount conversions below let it pass to their callers.
plat::Task<BigInteger> EvmChainController::GetSmartContractDecimalsAsync(std::string contractAddress, EvmAccountPtr account,
                                                                         plat::CancellationToken token) {
  LoadBracket bracket(*this);
  auto web3 = CreateWeb3(std::move(account));
  std::vector<std::string> outputs{"uint8"};
  const auto decimals = co_await CallFunctionAsync(*web3, contractAddress, std::string(), "decimals", "decimals()",
                                                   std::move(outputs), std::vector<AbiValue>());
  token.ThrowIfCancellationRequested();
  co_return decimals.at(0).AsInteger();
}

// Turns a typed amount into the token's smallest unit: "1.5" with 6 decimals gives 1500000. The
// text is parsed after the decimals have been read, so malformed text is reported after a network
// call.
plat::Task<BigInteger> EvmChainController::GetStringToDecimalAmountAsync(std::string contractAddress, std::string amount,
                                                                         EvmAccountPtr account,
                                                                         plat::CancellationToken token) {
  LoadBracket bracket(*this);
  const BigInteger decimals = co_await GetSmartContractDecimalsAsync(contractAddress, std::move(account), token);
  token.ThrowIfCancellationRequested();
  const plat::Decimal value = plat::Decimal::Parse(amount);
  co_return chain::FromBig(chain::ScaleUp(value, DecimalsToInt(decimals)));
}

// Follows the same steps as GetStringToDecimalAmountAsync but converts with ScaleUpExact in place
// of ScaleUp. Failures are thrown here too.
plat::Task<BigInteger> EvmChainController::GetStringToExactAmountAsync(std::string contractAddress, std::string amount,
                                                                       EvmAccountPtr account,
                                                                       plat::CancellationToken token) {
  LoadBracket bracket(*this);
  const BigInteger decimals = co_await GetSmartContractDecimalsAsync(contractAddress, std::move(account), token);
  token.ThrowIfCancellationRequested();
  const plat::Decimal value = plat::Decimal::Parse(amount);
  co_return chain::FromBig(chain::ScaleUpExact(value, DecimalsToInt(decimals)));
}

}  // namespace kiv
