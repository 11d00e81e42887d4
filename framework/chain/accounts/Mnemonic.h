#pragma once
// Recovery phrases (BIP-39, English) and HD keys (BIP-32) of the chain client: a phrase
// from entropy, the seed of a phrase, and the private key at a derivation path such as
// m/44'/60'/0'/0/0 (BIP-44, Ethereum).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/chain/crypto/SecretBytes.h"

namespace kiv::chain {

/// The 2,048 words of the standard's English list, in order.
[[nodiscard]] const std::vector<std::string_view>& EnglishWordList();

/// The phrase of 16, 20, 24, 28 or 32 bytes of entropy (12 to 24 words), words joined by
/// single spaces, from `wordList` (2,048 words). Throws std::invalid_argument otherwise.
[[nodiscard]] std::string EntropyToPhrase(std::span<const std::uint8_t> entropy,
                                          const std::vector<std::string_view>& wordList = EnglishWordList());

// A phrase is read as its words in lower case, split at runs of blanks (ASCII white space
// and the Unicode spaces of pasted text), surrounding blanks dropped: "TEST  Test\u3000test"
// reads as "test test test" everywhere here, its seed included.

/// The words of a phrase in lower case (copies the caller owns and should wipe). Throws
/// std::invalid_argument when the count is not 12, 15, 18, 21 or 24 or a word is not in
/// the list (naming neither the phrase nor the word, so nothing of it reaches a log).
[[nodiscard]] std::vector<std::string> PhraseWords(std::string_view phrase);
/// The phrase as it is stored and shown: its words in lower case joined by single spaces.
/// Nothing is validated (a phrase of no words gives the empty text). The caller owns the
/// copy and should wipe it.
[[nodiscard]] std::string NormalizePhrase(std::string_view phrase);
/// Throws as PhraseWords does, without copying the words.
void ValidatePhrase(std::string_view phrase);
/// True when the phrase's last bits match its checksum (BIP-39). Throws as PhraseWords.
[[nodiscard]] bool PhraseChecksumMatches(std::string_view phrase);

/// The 64-byte BIP-39 seed of the phrase's words (in lower case, joined by single spaces)
/// and passphrase.
[[nodiscard]] SecretBytes PhraseToSeed(std::string_view phrase, std::string_view passphrase = {});

/// A BIP-32 extended private key: the key and the chain code.
struct ExtendedKey {
  SecretBytes key;        // 32 bytes
  SecretBytes chainCode;  // 32 bytes
};

/// The master key of a seed.
[[nodiscard]] ExtendedKey MasterKey(std::span<const std::uint8_t> seed);
/// The child at `index` (hardened when index ≥ 2^31). Throws std::runtime_error for the
/// (astronomically rare) invalid child.
[[nodiscard]] ExtendedKey DeriveChild(const ExtendedKey& parent, std::uint32_t index);
/// The key at a path "m/44'/60'/0'/0/0" ("'" or "H" marks a hardened step). Throws
/// std::invalid_argument for a malformed path.
[[nodiscard]] ExtendedKey DerivePath(std::span<const std::uint8_t> seed, std::string_view path);

}  // namespace kiv::chain
