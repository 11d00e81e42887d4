// Recovery phrases, keys and accounts of the chain controller.

#include "framework/chain/EvmChainController.h"
#include "framework/chain/accounts/Mnemonic.h"
#include "framework/chain/operations/ControllerInternals.h"
#include "platform/crypto/SecureRandom.h"

namespace kiv {

namespace {
// The BIP-44 path of Ethereum's first address: purpose 44', coin type 60', account 0', change 0,
// index 0. Another path would turn the same phrase into a different key and address.
constexpr std::string_view kDerivationPath = "m/44'/60'/0'/0/0";

BigInteger ParseChainId(std::string_view chainId) {
  try {
    return BigInteger::Parse(chainId);
  } catch (const std::invalid_argument&) {
    throw std::invalid_argument("The chain id \"" + std::string(chainId) + "\" is not a decimal integer.");
  }
}

// The chain id takes no part in the key derivation; it is just attached to the finished account,
// so one phrase yields the same key for any chain id.
EvmAccountPtr DeriveAccount(std::string_view phrase, BigInteger chainId) {
  const chain::SecretBytes seed = chain::PhraseToSeed(phrase);
  const chain::ExtendedKey key = chain::DerivePath(seed.span(), kDerivationPath);
  return EvmAccount::FromPrivateKey(key.key.span(), std::move(chainId));
}
}  // namespace

CreateSecretRecoveryPhraseReply EvmChainController::CreateSecretRecoveryPhrase() {
  return CreateSecretRecoveryPhrase(chain::EnglishWordList(), 12);
}

CreateSecretRecoveryPhraseReply EvmChainController::CreateSecretRecoveryPhrase(
    const std::vector<std::string_view>& wordList, int wordCount) {
  CreateSecretRecoveryPhraseReply reply;
  try {
    if (wordCount < 12 || wordCount > 24 || wordCount % 3 != 0)
      throw std::invalid_argument("The word count must be 12, 15, 18, 21 or 24.");
    // In BIP-39 three words carry 32 bits of entropy, so 12 words need 12 * 4 / 3 = 16 bytes and
    // 24 need 32. The check above must come first: it makes the division exact and keeps a
    // negative count from becoming a huge size.
    chain::SecretBytes entropy(static_cast<std::size_t>(wordCount) * 4 / 3);
    plat::FillRandomBytes(entropy.span());
    reply.SecretRecoveryPhrase = chain::EntropyToPhrase(entropy.span(), wordList);
    reply.Result = CreateSecretRecoveryPhraseResult::Success;
  } catch (...) {
    // A failed reply must not carry a phrase, so whatever was stored is wiped before the error is
    // filled in.
    chain::Wipe(reply.SecretRecoveryPhrase);
    reply.Result = CreateSecretRecoveryPhraseResult::Failed;
    reply.ErrorMessage = chain::CurrentFailureMessage();
  }
  return reply;
}

CheckSecretRecoveryPhraseReply EvmChainController::CheckSecretRecoveryPhrase(std::string_view secretRecoveryPhrase) const {
  CheckSecretRecoveryPhraseReply reply;
  try {
    if (!chain::PhraseChecksumMatches(secretRecoveryPhrase))
      throw std::invalid_argument("The recovery phrase's checksum does not match: a word may be mistyped.");
    reply.Result = CreateSecretRecoveryPhraseResult::Success;
  } catch (...) {
    // Result keeps its default-constructed value here; CurrentFailureMessage rethrows the
    // exception in flight, so it must be called inside a catch block.
    reply.ErrorMessage = chain::CurrentFailureMessage();
  }
  return reply;
}

ConvertToPrivateKeyReply EvmChainController::ConvertSecretRecoveryPhraseToPrivateKey(
    std::string_view secretRecoveryPhrase) const {
  ConvertToPrivateKeyReply reply;
  try {
    // SpToAccount needs a current chain for the account's chain id, so without one this lands in
    // the catch.
    reply.PrivateKey = SpToAccount(secretRecoveryPhrase)->PrivateKey();
    reply.Result = ConvertSecretRecoveryPhraseToPrivateKeyResult::Success;
  } catch (...) {
    reply.ErrorMessage = chain::CurrentFailureMessage();
  }
  return reply;
}

ConvertToWalletAddressReply EvmChainController::ConvertSecretRecoveryPhraseToWalletAddress(
    std::string_view secretRecoveryPhrase) const {
  ConvertToWalletAddressReply reply;
  try {
    reply.WalletAddress = SpToAccount(secretRecoveryPhrase)->Address();
    reply.Result = ConvertSecretRecoveryPhraseToWalletAddressResult::Success;
  } catch (...) {
    // This reply gets no failure text: the caller has Result and the empty address to go by.
    reply.WalletAddress.clear();
  }
  return reply;
}

// Unlike the phrase conversions above, failures leave this method as exceptions.
std::string EvmChainController::ConvertPrivateKeyToWalletAddress(std::string_view privateKey) const {
  return PkToAccount(privateKey)->Address();
}

EvmAccountPtr EvmChainController::SpToAccount(std::string_view secretRecoveryPhrase) const {
  // The phrase is decoded first, so a bad phrase fails as such with or without a chain.
  chain::ValidatePhrase(secretRecoveryPhrase);
  return DeriveAccount(secretRecoveryPhrase, ParseChainId(RequireChain().chainId));
}

// Takes the chain id from the caller, so RequireChain is not consulted.
EvmAccountPtr EvmChainController::SpToAccountWithChainId(std::string_view secretRecoveryPhrase,
                                                         std::string_view chainId) const {
  return DeriveAccount(secretRecoveryPhrase, ParseChainId(chainId));
}

EvmAccountPtr EvmChainController::PkToAccount(std::string_view privateKey) const {
  return EvmAccount::FromPrivateKeyText(privateKey, ParseChainId(RequireChain().chainId));
}

}  // namespace kiv
