/*
 * Converts entropy to recovery phrases, phrases to seeds, and seeds to secp256k1 keys along a
 * derivation path. Phrases are split into views, checked for their word count and looked up in the
 * English list; the checksum is a separate question that only PhraseChecksumMatches answers, so
 * ValidatePhrase and PhraseToSeed accept a phrase whose checksum is wrong. DerivePath starts from
 * MasterKey and feeds each key into DeriveChild. The word list and its reverse index are built on
 * first use and then shared.
 */
#include "framework/chain/accounts/Mnemonic.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <unordered_map>

#include "framework/chain/crypto/Secp256k1.h"
#include "platform/crypto/ByteText.h"
#include "platform/crypto/Digest.h"

// The word list as one text, a word a line (generated at configure time from
// bip39-english.txt beside this file).
extern const char kBip39EnglishWords[];

namespace kiv::chain {

namespace {

const std::unordered_map<std::string_view, int>& EnglishIndex() {
  // The keys are views into the static word text, so they stay valid as long as the map does.
  static const std::unordered_map<std::string_view, int> index = [] {
    std::unordered_map<std::string_view, int> map;
    const auto& words = EnglishWordList();
    for (std::size_t i = 0; i < words.size(); ++i) map.emplace(words[i], static_cast<int>(i));
    return map;
  }();
  return index;
}

// Three words carry 33 bits, 32 of entropy and one of checksum, hence the multiples of three.
bool ValidCount(std::size_t count) { return count >= 12 && count <= 24 && count % 3 == 0; }

// The bytes of a blank at `phrase[i]`: ASCII white space, and the Unicode spaces that a
// pasted text brings (no-break, the typographic and ideographic spaces, the line and
// paragraph separators, the byte-order mark); 0 for anything else.
std::size_t BlankAt(std::string_view phrase, std::size_t i) {
  // Past the end this yields 0 instead of reading out of bounds.
  const auto byte = [&](std::size_t k) { return i + k < phrase.size() ? static_cast<unsigned char>(phrase[i + k]) : 0u; };
  const unsigned c = byte(0);
  if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') return 1;
  if (c == 0xC2 && byte(1) == 0xA0) return 2;                                  // U+00A0
  if (c == 0xE1 && byte(1) == 0x9A && byte(2) == 0x80) return 3;                // U+1680
  if (c == 0xE2 && byte(1) == 0x80 && (byte(2) <= 0x8A || byte(2) == 0xA8 || byte(2) == 0xA9 || byte(2) == 0xAF))
    return 3;                                                                   // U+2000-200A, 2028, 2029, 202F
  if (c == 0xE2 && byte(1) == 0x81 && byte(2) == 0x9F) return 3;                // U+205F
  if (c == 0xE3 && byte(1) == 0x80 && byte(2) == 0x80) return 3;                // U+3000
  if (c == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) return 3;                // U+FEFF
  return 0;
}

// The words of a phrase as views into it (no copies of the secret), in the case typed.
std::vector<std::string_view> SplitAll(std::string_view phrase) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < phrase.size()) {
    while (i < phrase.size()) {
      const std::size_t blank = BlankAt(phrase, i);
      if (blank == 0) break;
      i += blank;
    }
    const std::size_t start = i;
    while (i < phrase.size() && BlankAt(phrase, i) == 0) ++i;
    // Trailing blanks leave i equal to start, and no empty word is added.
    if (i > start) words.push_back(phrase.substr(start, i - start));
  }
  return words;
}

// The words of a phrase as views into it, their count validated.
std::vector<std::string_view> SplitWords(std::string_view phrase) {
  std::vector<std::string_view> words = SplitAll(phrase);
  if (!ValidCount(words.size()))
    throw std::invalid_argument("The recovery phrase must have 12, 15, 18, 21 or 24 words.");
  return words;
}

// A word in lower case (the list's words are ASCII; other bytes stay as they are).
void AppendLower(std::string& out, std::string_view word) {
  for (const char c : word) out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
}

// The word indices of a phrase's words, whatever their case.
std::vector<int> Indices(const std::vector<std::string_view>& words) {
  std::vector<int> out;
  out.reserve(words.size());
  std::string lower;
  for (const auto& word : words) {
    lower.clear();
    AppendLower(lower, word);
    const auto it = EnglishIndex().find(lower);
    if (it == EnglishIndex().end()) {
      // The scratch string holds a word of the phrase, so it is wiped before the throw as well as
      // on the normal way out.
      Wipe(lower);
      throw std::invalid_argument("The recovery phrase has a word that is not in the word list.");
    }
    out.push_back(it->second);
  }
  Wipe(lower);
  return out;
}

}  // namespace

const std::vector<std::string_view>& EnglishWordList() {
  static const std::vector<std::string_view> words = [] {
    std::vector<std::string_view> list;
    std::string_view all(kBip39EnglishWords);
    while (!all.empty()) {
      const auto end = all.find('\n');
      // Without a final newline, end is npos and substr takes the whole remainder, so the last
      // word is still read.
      const std::string_view word = all.substr(0, end);
      if (!word.empty()) list.push_back(word);
      if (end == std::string_view::npos) break;
      all.remove_prefix(end + 1);
    }
    // Words are addressed by 11-bit indices, so a list of any other length would shift or lose
    // words.
    if (list.size() != 2048) throw std::logic_error("the BIP-39 word list must hold 2048 words");
    return list;
  }();
  return words;
}

// The list is the caller's choice, but the functions here that read phrases look words up in the
// English list only.
std::string EntropyToPhrase(std::span<const std::uint8_t> entropy, const std::vector<std::string_view>& wordList) {
  if (entropy.size() < 16 || entropy.size() > 32 || entropy.size() % 4 != 0)
    throw std::invalid_argument("Entropy must be 16, 20, 24, 28 or 32 bytes.");
  if (wordList.size() != 2048) throw std::invalid_argument("A word list must hold 2048 words.");
  const auto checksum = plat::ComputeHash(plat::HashAlgorithm::Sha256, entropy);
  // One checksum bit is added per 32 entropy bits: 16 bytes give 128 + 4 = 132 bits, or 12 words;
  // 32 bytes give 256 + 8 = 264 bits, or 24 words.
  const std::size_t bits = entropy.size() * 8 + entropy.size() / 4;
  const auto bit = [&](std::size_t i) {
    const std::uint8_t byte = i < entropy.size() * 8 ? entropy[i / 8] : checksum[(i - entropy.size() * 8) / 8];
    return (byte >> (7 - i % 8)) & 1;
  };
  std::string phrase;
  for (std::size_t w = 0; w < bits / 11; ++w) {
    int index = 0;
    // Bits are taken most significant first; eleven of them reach 2047 at most, which is always
    // within the list.
    for (std::size_t b = 0; b < 11; ++b) index = (index << 1) | bit(w * 11 + b);
    if (w > 0) phrase += ' ';
    phrase += wordList[static_cast<std::size_t>(index)];
  }
  return phrase;
}

std::vector<std::string> PhraseWords(std::string_view phrase) {
  // Indices also runs in the next statement, purely for its exception on an unknown word.
  const auto views = SplitWords(phrase);
  (void)Indices(views);
  std::vector<std::string> words(views.size());
  for (std::size_t i = 0; i < views.size(); ++i) AppendLower(words[i], views[i]);
  return words;
}

// Neither the count nor the words are checked, so an unfinished phrase can be normalised too. The
// result is never longer than the input, because each single space stands for at least one blank
// byte, and the reserved size is enough.
std::string NormalizePhrase(std::string_view phrase) {
  std::string out;
  out.reserve(phrase.size());
  for (const auto& word : SplitAll(phrase)) {
    if (!out.empty()) out += ' ';
    AppendLower(out, word);
  }
  return out;
}

void ValidatePhrase(std::string_view phrase) { (void)Indices(SplitWords(phrase)); }

// Returns false only for a checksum mismatch; a wrong word count or an unknown word throws
// instead.
bool PhraseChecksumMatches(std::string_view phrase) {
  std::vector<int> indices = Indices(SplitWords(phrase));
  const std::size_t totalBits = indices.size() * 11;
  // For 12 words, 132 / 33 = 4 checksum bits, leaving 128 bits or 16 bytes of entropy.
  const std::size_t checksumBits = totalBits / 33;
  const std::size_t entropyBytes = (totalBits - checksumBits) / 8;
  SecretBytes entropy(entropyBytes);
  std::uint32_t checksum = 0;
  for (std::size_t i = 0; i < totalBits; ++i) {
    // Each index is unpacked from its top bit down, the reverse of the packing in EntropyToPhrase.
    const int bit = (indices[i / 11] >> (10 - i % 11)) & 1;
    if (i < entropyBytes * 8)
      entropy.data()[i / 8] = static_cast<std::uint8_t>(entropy.data()[i / 8] | (bit << (7 - i % 8)));
    else
      checksum = (checksum << 1) | static_cast<std::uint32_t>(bit);
  }
  auto hash = plat::ComputeHash(plat::HashAlgorithm::Sha256, entropy.span());
  // The checksum has at most 8 bits, so the first hash byte suffices: 12 words compare its upper 4
  // bits, 24 words all of it.
  const bool matches = checksum == static_cast<std::uint32_t>(hash[0] >> (8 - checksumBits));
  Wipe(std::span<std::uint8_t>(hash));
  std::fill(indices.begin(), indices.end(), 0);
  return matches;
}

SecretBytes PhraseToSeed(std::string_view phrase, std::string_view passphrase) {
  const std::vector<std::string_view> words = SplitWords(phrase);
  (void)Indices(words);
  // The seed is of the words in lower case joined by single spaces, whatever was typed.
  std::string joined;
  joined.reserve(phrase.size());
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) joined += ' ';
    AppendLower(joined, words[i]);
  }
  // The passphrase enters byte for byte, so case and spaces matter; an empty one leaves the salt
  // as "mnemonic".
  std::string salt = "mnemonic" + std::string(passphrase);
  // BIP-39 fixes the 2048 rounds and 64 bytes; changing either would turn the same phrase into
  // different accounts.
  auto seed = plat::Pbkdf2(plat::HashAlgorithm::Sha512, plat::AsBytes(joined), plat::AsBytes(salt), 2048, 64);
  SecretBytes out(seed);
  Wipe(std::span<std::uint8_t>(seed));
  Wipe(joined);
  Wipe(salt);
  return out;
}

ExtendedKey MasterKey(std::span<const std::uint8_t> seed) {
  // BIP-32 prescribes this HMAC key for secp256k1 whatever the chain, so it must not be adapted.
  static constexpr std::string_view kKey = "Bitcoin seed";
  auto i = plat::ComputeHmac(plat::HashAlgorithm::Sha512, plat::AsBytes(kKey), seed);
  // The first half of the 64-byte HMAC is the key, the second half the chain code.
  ExtendedKey out{SecretBytes(std::span<const std::uint8_t>(i).first(32)),
                  SecretBytes(std::span<const std::uint8_t>(i).subspan(32))};
  Wipe(std::span<std::uint8_t>(i));
  if (!IsValidPrivateKey(out.key.span())) throw std::runtime_error("The seed gives no valid master key.");
  return out;
}

ExtendedKey DeriveChild(const ExtendedKey& parent, std::uint32_t index) {
  SecretBytes data;
  // Indices with the top bit set are hardened: they hash a zero byte and the private key, the
  // others the compressed public key. Both forms fill 33 bytes, and the index takes the last 4 of
  // 37.
  if (index >= 0x80000000u) {
    data = SecretBytes(37);
    data.data()[0] = 0;
    std::copy(parent.key.data(), parent.key.data() + 32, data.data() + 1);
  } else {
    const auto publicKey = PublicKeyCompressed(parent.key.span());
    data = SecretBytes(37);
    std::copy(publicKey.begin(), publicKey.end(), data.data());
  }
  // The index is written big-endian: 44 hardened is 0x8000002C and becomes 80 00 00 2C.
  for (int b = 0; b < 4; ++b) data.data()[33 + b] = static_cast<std::uint8_t>(index >> (24 - 8 * b));
  auto i = plat::ComputeHmac(plat::HashAlgorithm::Sha512, parent.chainCode.span(), data.span());
  // The child starts out as the parent's key because the tweak below adds the left HMAC half to it
  // in place, modulo the curve order.
  ExtendedKey child{SecretBytes(parent.key.span()), SecretBytes(std::span<const std::uint8_t>(i).subspan(32))};
  const bool valid = PrivateKeyTweakAdd(std::span<std::uint8_t, 32>(child.key.data(), 32),
                                        std::span<const std::uint8_t, 32>(i.data(), 32));
  Wipe(std::span<std::uint8_t>(i));
  // A failing index is reported, not skipped, so a path never silently yields the key of a
  // neighbouring index.
  if (!valid) throw std::runtime_error("The derivation gives no valid child key at this index.");
  return child;
}

// "m" alone gives the master key. In "m/44'/0" the loop derives 0x8000002C first and then 0 from
// that child.
ExtendedKey DerivePath(std::span<const std::uint8_t> seed, std::string_view path) {
  if (path.empty() || path[0] != 'm') throw std::invalid_argument("Invalid derivation path.");
  ExtendedKey key = MasterKey(seed);
  std::string_view rest = path.substr(1);
  while (!rest.empty()) {
    // This also catches leftovers of the previous step, such as the "x" in "m/0x".
    if (rest[0] != '/') throw std::invalid_argument("Invalid derivation path.");
    rest.remove_prefix(1);
    std::size_t end = 0;
    while (end < rest.size() && rest[end] >= '0' && rest[end] <= '9') ++end;
    std::uint32_t index = 0;
    const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + end, index);
    // end is 0 for a missing number, as in "m/"; ec reports one too large for 32 bits. Values from
    // 0x80000000 up are refused because the top bit may only come from the hardened mark.
    if (end == 0 || ec != std::errc() || index >= 0x80000000u) throw std::invalid_argument("Invalid derivation path.");
    rest.remove_prefix(end);
    if (!rest.empty() && (rest[0] == '\'' || rest[0] == 'H' || rest[0] == 'h')) {
      index |= 0x80000000u;
      rest.remove_prefix(1);
    }
    key = DeriveChild(key, index);
  }
  return key;
}

}  // namespace kiv::chain
