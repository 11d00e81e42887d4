// The chain client's cryptography against published vectors: Keccak-256, the BIP-39
// English list and vectors (passphrase "TREZOR"), BIP-32 test vector 1, EIP-55
// addresses, RLP and an EIP-155 signature.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "framework/chain/accounts/EvmAccount.h"
#include "framework/chain/accounts/Mnemonic.h"
#include "framework/chain/crypto/Address.h"
#include "framework/chain/crypto/Hex.h"
#include "framework/chain/crypto/Keccak.h"
#include "framework/chain/crypto/Secp256k1.h"
#include "framework/chain/transaction/Rlp.h"
#include "framework/chain/transaction/SignedTransaction.h"

namespace kiv::chain {
namespace {

// Takes hex with or without the 0x prefix; the vectors below mostly leave it out.
std::vector<std::uint8_t> Bytes(std::string_view hex) { return ParseHexData(hex); }
// Output is lower case with 0x in front, so expectations taken from unprefixed vectors add the
// prefix themselves.
std::string Hex(std::span<const std::uint8_t> bytes) { return ToHexData(bytes); }

TEST(KeccakTest, PublishedDigests) {
  // Keccak-256 pads its input differently from the later SHA3-256, so a standard SHA-3 function
  // would fail both digests.
  EXPECT_EQ(Hex(Keccak256(std::string_view())), "0xc5d2460186f7233c927e7db2dcc703c0e500b653ca82273b7bfad8045d85a470");
  EXPECT_EQ(Hex(Keccak256(std::string_view("abc"))),
            "0x4e03657aea45a94fc7d47ba826c8d667c0d1e6e33a64a036ec44f58fa12d6c45");
}

TEST(MnemonicTest, WordListIsTheStandardsEnglishList) {
  // An independent copy: the English list of the system's BIP-39 module.
  FILE* pipe = ::popen("/usr/bin/python3 -c \"import mnemonic; print('\\n'.join(mnemonic.Mnemonic('english').wordlist))\"", "r");
  ASSERT_NE(pipe, nullptr);
  std::string text;
  char buffer[4096];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
  // popen succeeds as long as a shell starts, so a missing interpreter or module shows only in
  // this exit status. It is checked before the text is used.
  ASSERT_EQ(::pclose(pipe), 0) << "python3-mnemonic is installed by scripts/setup.sh";
  std::vector<std::string> reference;
  // The loop header leaves end unset; the body sets it before the step start = end + 1 reads it.
  for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
    end = text.find('\n', start);
    // A last line without a newline runs to the end of the text, and the next step then ends the
    // loop.
    if (end == std::string::npos) end = text.size();
    if (end > start) reference.push_back(text.substr(start, end - start));
  }
  const auto& words = EnglishWordList();
  // A word stands for its position as 11 bits, and 2^11 is 2048, so the order matters as much as
  // the content. Both sizes are asserted first because the loop indexes the two lists together.
  ASSERT_EQ(reference.size(), 2048u);
  ASSERT_EQ(words.size(), 2048u);
  for (std::size_t i = 0; i < words.size(); ++i) ASSERT_EQ(words[i], reference[i]) << "word " << i;
}

// Entropy and seed are hex without a prefix. The seed belongs to the phrase together with the
// passphrase named in the test.
struct Bip39Vector {
  const char* entropy;
  const char* phrase;
  const char* seed;
};

TEST(MnemonicTest, PublishedVectorsWithPassphraseTrezor) {
  // The phrase holds the entropy plus one checksum bit for every 32 bits: 128 + 4 = 132 bits make
  // 12 words, 256 + 8 = 264 make 24. With all bits set, eleven words are index 2047, "zoo"; the
  // last holds seven set bits and the checksum 0101, which is 2037, "wrong".
  const Bip39Vector vectors[] = {
      {"00000000000000000000000000000000",
       "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about",
       "c55257c360c07c72029aebc1b53c05ed0362ada38ead3e3e9efa3708e53495531f09a6987599d18264c1e1c92f2cf141630c7a3c4ab7c81b2f001698e7463b04"},
      {"7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f", "legal winner thank year wave sausage worth useful legal winner thank yellow",
       "2e8905819b8723fe2c1d161860e5ee1830318dbf49a83bd451cfb8440c28bd6fa457fe1296106559a3c80937a1c1069be3a3a5bd381ee6260e8d9739fce1f607"},
      {"80808080808080808080808080808080", "letter advice cage absurd amount doctor acoustic avoid letter advice cage above",
       "d71de856f81a8acc65e6fc851a38d4d7ec216fd0796d0a6827a3ad6ed5511a30fa280f12eb2e47ed2ac03b5c462a0358d18d69fe4f985ec81778c1b370b652a8"},
      {"ffffffffffffffffffffffffffffffff", "zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo wrong",
       "ac27495480225222079d7be181583751e86f571027b0497b5b5d11218e0a8a13332572917f0f8e5a589620c6f15b11c61dee327651a14c34e18231052e48c069"},
      {"9e885d952ad362caeb4efe34a8e91bd2", "ozone drill grab fiber curtain grace pudding thank cruise elder eight picnic",
       "274ddc525802f7c828d8ef7ddbcdc5304e87ac3535913611fbbfa986d0c9e5476c91689f9c8a54fd55bd38606aa6a8595ad213d4c9c9f9aca3fb217069a41028"},
      {"0000000000000000000000000000000000000000000000000000000000000000",
       "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon "
       "abandon abandon abandon abandon abandon abandon abandon abandon abandon art",
       "bda85446c68413707090a52022edd26a1c9462295029f2e60cd7c4f2bbd3097170af7a4d73245cafa9c3cca8d561a7c3de6f5d4a10be8ed2a5e608d68f92fcc8"},
  };
  for (const auto& v : vectors) {
    SCOPED_TRACE(v.phrase);
    EXPECT_EQ(EntropyToPhrase(Bytes(v.entropy)), v.phrase);
    EXPECT_TRUE(PhraseChecksumMatches(v.phrase));
    // The seed is stretched from the phrase text and the passphrase, not from the entropy. Another
    // passphrase raises no error; it simply leads to a different seed and so to different
    // accounts.
    EXPECT_EQ(Hex(PhraseToSeed(v.phrase, "TREZOR").span()), std::string("0x") + v.seed);
  }
}

TEST(MnemonicTest, ChecksumWordCountAndUnknownWords) {
  // "abandon" × 12 has the right words but the wrong last-word checksum.
  const std::string wrongChecksum =
      "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon";
  EXPECT_FALSE(PhraseChecksumMatches(wrongChecksum));
  // PhraseToSeed does not check the checksum, so a caller that takes newly typed phrases has to
  // ask PhraseChecksumMatches itself.
  EXPECT_NO_THROW((void)PhraseToSeed(wrongChecksum)) << "a stored phrase loads as it is";
  // No words, a word count outside the standard, and twelve words of which one is not in the list.
  const char* refused[] = {"", "abandon abandon abandon", ("abandon abandon abandon abandon abandon abandon abandon abandon "
                                                           "abandon abandon abandon zzzz")};
  for (const char* phrase : refused) {
    SCOPED_TRACE(phrase);
    // The exception is caught by hand because its text is inspected: a phrase is a secret, and
    // messages tend to end up in logs.
    try {
      (void)PhraseWords(phrase);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()).find("zzzz"), std::string::npos) << "no word of a phrase reaches a message";
    }
  }
  // Leading, doubled and trailing blanks must not produce empty words, which would push the count
  // past twelve.
  EXPECT_EQ(PhraseWords("  legal winner  thank year wave sausage worth useful legal winner thank yellow \n").size(), 12u);
}

// A phrase is its words in lower case: capitals, runs of blanks and the spaces pasted text
// brings change neither its checksum nor its seed (the published seed of the phrase).
TEST(MnemonicTest, WordsAreReadInLowerCaseWhateverTheBlanks) {
  const std::string canonical = "legal winner thank year wave sausage worth useful legal winner thank yellow";
  const std::string seed =
      "0x2e8905819b8723fe2c1d161860e5ee1830318dbf49a83bd451cfb8440c28bd6fa457fe1296106559a3c80937a1c1069be3a3a5bd381ee6260e8d9739fce1f607";
  // The last entry separates words with Unicode spaces that take several bytes in UTF-8, so
  // splitting on ASCII blanks would glue words together. U+FEFF is not even classed as white space
  // in Unicode and needs a case of its own.
  const std::string typed[] = {
      canonical,
      "LEGAL WINNER THANK YEAR WAVE SAUSAGE WORTH USEFUL LEGAL WINNER THANK YELLOW",
      "Legal wInner thank year wave sausage worth useful legal winner thank Yellow",
      "\tlegal  winner\nthank\r\nyear wave sausage worth useful legal winner thank yellow  ",
      "legal\u00A0winner\u3000thank\u2003year\u202Fwave\u2028sausage\uFEFFworth useful legal winner thank yellow",
  };
  for (const auto& phrase : typed) {
    SCOPED_TRACE(phrase);
    // Normalizing matters because the seed is hashed from the text byte by byte: one capital or
    // extra blank would silently open a different wallet.
    EXPECT_EQ(NormalizePhrase(phrase), canonical);
    EXPECT_EQ(PhraseWords(phrase).front(), "legal");
    EXPECT_TRUE(PhraseChecksumMatches(phrase));
    EXPECT_EQ(Hex(PhraseToSeed(phrase, "TREZOR").span()), seed);
  }
  // Letters outside ASCII are not folded: no word of the list has them.
  EXPECT_THROW((void)PhraseWords("l\u00C9gal winner thank year wave sausage worth useful legal winner thank yellow"),
               std::invalid_argument);
}

TEST(Bip32Test, PublishedVectorOne) {
  // The expected extended private key at one path; both values are hex without a prefix.
  struct Step {
    const char* path;
    const char* chainCode;
    const char* key;
  };
  // An apostrophe and H both mark a hardened step, which adds 2^31 to the index. The plain index
  // 1000000000 is still below that limit. Each path extends the one before, so the first failing
  // row points at the step that went wrong.
  const Step steps[] = {
      {"m", "873dff81c02f525623fd1fe5167eac3a55a049de3d314bb42ee227ffed37d508",
       "e8f32e723decf4051aefac8e2c93c9c5b214313817cdb01a1494b917c8436b35"},
      {"m/0'", "47fdacbd0f1097043b78c63c20c34ef4ed9a111d980047ad16282c7ae6236141",
       "edb2e14f9ee77d26dd93b4ecede8d16ed408ce149b6cd80b0715a2d911a0afea"},
      {"m/0'/1", "2a7857631386ba23dacac34180dd1983734e444fdbf774041578e9b6adb37c19",
       "3c6cb8d0f6a264c91ea8b5030fadaa8e538b020f0a387421a12de9319dc93368"},
      {"m/0H/1/2H", "04466b9cc8e161e966409ca52986c584f07e9dc81f735db683c3ff6ec7b1503f",
       "cbce0d719ecf7431d88e6a89fa1483e02e35092af60c042b1df2ff59fa424dca"},
      {"m/0'/1/2'/2", "cfb71883f01676f587d023cc53a35bc7f88f724b1f8c2892ac1275ac822a3edd",
       "0f479245fb19a38a1954c5c7c0ebab2f9bdfd96a17563ef28a6a4b1a2a764ef4"},
      {"m/0'/1/2'/2/1000000000", "c783e67b921d2beb8f6b389cc646d7263b4145701dadd2161548a8b078e65e9e",
       "471b76e389e528d6de6d816857e012c5455051cad6660850e58372a6c3e6e7c8"},
  };
  const auto seed = Bytes("000102030405060708090a0b0c0d0e0f");
  for (const auto& step : steps) {
    SCOPED_TRACE(step.path);
    // Derivation starts again from the seed for each row; no state is carried from one path to the
    // next.
    const ExtendedKey key = DerivePath(seed, step.path);
    EXPECT_EQ(Hex(key.chainCode.span()), std::string("0x") + step.chainCode);
    EXPECT_EQ(Hex(key.key.span()), std::string("0x") + step.key);
  }
  // A path starts with m, and each slash needs a number after it. 2147483648 is 2^31, the first
  // value beyond the plain indexes, so accepting it would collide with hardened step 0.
  for (const char* bad : {"", "x/0", "m/", "m/a", "m/2147483648"}) EXPECT_THROW((void)DerivePath(seed, bad), std::invalid_argument) << bad;
}

TEST(AddressTest, Eip55ChecksumAndKeys) {
  // The checksum examples of EIP-55, given here in lower case.
  for (const char* address : {"0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed", "0xfB6916095ca1df60bB79Ce92cE3Ea74c37c5d359",
                              "0xdbF03B407c01E7cD3CBea99509d93f8DDDC8C6FB", "0xD1220A0cf47c7B9Be7A2E6BA89F429762e7b9aDb"}) {
    std::string lower = address;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char may hold.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Parsing leaves only the 20 bytes, so the capitals have to be worked out anew from the Keccak
    // hash of the lower-case digits.
    EXPECT_EQ(ToChecksumAddress(ParseAddress(lower)), address);
  }
  EXPECT_THROW((void)ParseAddress("0x1234"), std::invalid_argument);
  // This text has 42 characters, as many as a prefixed address, so a check of the total length
  // alone would let it through.
  EXPECT_THROW((void)ParseAddress("5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed00"), std::invalid_argument);
  // The first account of the common development phrase.
  const auto account = EvmAccount::FromPrivateKeyText("0xa96c63994b28db34f2a83f2685318bef97bf9bc0a8089260553b72727189361a", 1);
  EXPECT_EQ(account->Address(), "0xf39Fd6e51aad88F6F4ce6aB8827279cffFb92266");
  // A private key must lie between 1 and the curve order minus one. Bad numbers and text that is
  // not hex are refused with the same exception type.
  for (const char* bad : {"", "0x00", "0x0000000000000000000000000000000000000000000000000000000000000000",
                          "0xfffffffffffffffffffffffffffffffebaaedce6af48a03bbfd25e8cd0364141", "xyz"})
    EXPECT_THROW((void)EvmAccount::FromPrivateKeyText(bad, 1), std::invalid_argument) << bad;
}

TEST(RlpTest, EncodesStringsAndLists) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    // Only the start of the encoding, so a long input can be listed by its header alone.
    const char* encoded;
  };
  // A single byte below 0x80 stands for itself. Up to 55 bytes take the prefix 0x80 plus the
  // length, so "dog" begins with 0x83 and the byte 0x80 becomes 0x8180. From 56 bytes on, the
  // prefix is 0xb7 plus the size of the length, here 0xb8, followed by the length 0x38.
  const Case cases[] = {
      {{}, "0x80"},
      {{0x00}, "0x00"},
      {{0x7f}, "0x7f"},
      {{0x80}, "0x8180"},
      {{'d', 'o', 'g'}, "0x83646f67"},
      {std::vector<std::uint8_t>(56, 'a'), "0xb838"},
  };
  for (const auto& c : cases) {
    const std::string got = Hex(rlp::EncodeBytes(c.bytes));
    EXPECT_EQ(got.substr(0, std::string(c.encoded).size()), c.encoded);
  }
  // EncodeList expects items that are already encoded; it joins them and adds the list header.
  const std::vector<std::vector<std::uint8_t>> catDog = {rlp::EncodeBytes(std::vector<std::uint8_t>{'c', 'a', 't'}),
                                                         rlp::EncodeBytes(std::vector<std::uint8_t>{'d', 'o', 'g'})};
  // Two items of four bytes each give the header 0xc0 + 8 = 0xc8.
  EXPECT_EQ(Hex(rlp::EncodeList(catDog)), "0xc88363617483646f67");
  // An empty list, 0xc0, must stay distinct from an empty string, 0x80.
  EXPECT_EQ(Hex(rlp::EncodeList({})), "0xc0");
}

TEST(SignedTransactionTest, Eip155PublishedExample) {
  UnsignedTransaction tx;
  tx.chainId = 1;
  tx.nonce = 9;
  tx.gasPrice = BigInt("20000000000");
  tx.gasLimit = 21000;
  tx.to = Bytes("3535353535353535353535353535353535353535");
  tx.value = BigInt("1000000000000000000");
  // The hash is checked before the signature, so a failure here points at the encoding of the
  // fields and not at the signing. Under EIP-155 the hash also covers the chain id, which ties the
  // signature to one chain.
  EXPECT_EQ(Hex(LegacySigningHash(tx)), "0xdaf5a779ae972f972197303d7b574746c7ef83eadac0f2791ad23db92e4c8e53");
  const auto signed_ = SignLegacy(tx, Bytes("4646464646464646464646464646464646464646464646464646464646464646"));
  // The byte 0x25 near the middle is v: chain id 1 * 2 + 35 + recovery id 0 = 37. The header
  // 0xf86c announces 108 bytes of fields.
  EXPECT_EQ(Hex(signed_.raw),
            "0xf86c098504a817c800825208943535353535353535353535353535353535353535880de0b6b3a76400008025a028ef61340bd939bc21"
            "95fe537567866003e1a15d3c71ff63e1590620aa636276a067cbe9d8997f761aecb703304b3800ccf555c9f3dc64214b297fb1966a3b6d83");
}

TEST(SignedTransactionTest, RecoveredSignerIsTheKeysAddress) {
  const auto key = Bytes("ac0974bec39a17e36ba4a6b4d238ff944bacb478cbed5efcae784d7bf4f2ff80");
  UnsignedTransaction tx;
  tx.chainId = 1337;
  // The priority fee may not exceed the maximum fee; equal values are the upper limit. gasPrice
  // stays unset because this transaction form does not use it.
  tx.maxFeePerGas = tx.maxPriorityFeePerGas = 1000;
  tx.gasLimit = 21000;
  const Hash32 digest = Eip1559SigningHash(tx);
  const RecoverableSignature signature = SignRecoverable(digest, key);
  // Recovery uses only the digest and the signature, so a match below proves that the recovery id
  // is right as well as the two numbers.
  const auto publicKey = RecoverPublicKey(digest, signature);
  // Recovery can fail and give an empty result, which must not be dereferenced.
  ASSERT_TRUE(publicKey);
  // The key is the one from the address test above, so the same account must come out.
  EXPECT_EQ(ToChecksumAddress(AddressOfPublicKey(*publicKey)), "0xf39Fd6e51aad88F6F4ce6aB8827279cffFb92266");
  EXPECT_EQ(SignRecoverable(digest, key).s, signature.s) << "RFC 6979: the same digest and key sign the same";
  // The bytes are big-endian. Half the curve order begins with 0x7f, so a low S never has its top
  // bit set. Ethereum refuses the high twin, which would otherwise be a second valid signature for
  // the same digest.
  EXPECT_LT(signature.s[0], 0x80) << "low S";
}

}  // namespace
}  // namespace kiv::chain
