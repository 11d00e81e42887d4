/*
 * Checks ComputeHash, ComputeHmac, Pbkdf2 and the hex helpers against published vectors, and
 * Pbkdf2 also against Python's hashlib. Most vectors are rows of a case struct that a
 * parameterized test runs through one function and compares as lower-case hex, so ToHexLower
 * underlies nearly all results here. The PrintTo overloads give googletest a short label for a
 * failing row. The hashlib comparison writes its cases to a file, runs a script over them and
 * matches the output line by line, so keys and lines must stay in the same order. That test needs
 * python3 on the path.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/crypto/ByteText.h"
#include "platform/crypto/CryptographicException.h"
#include "platform/crypto/Digest.h"
#include "tests/platform/crypto/CryptoTestSupport.h"

namespace plat {
namespace {

using test::FromHex;

// Labels for test output only; hashlib's spellings are chosen separately in the Pbkdf2 comparison.
// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new algorithm.
const char* Name(HashAlgorithm a) {
  switch (a) {
    case HashAlgorithm::Md5: return "MD5";
    case HashAlgorithm::Sha1: return "SHA-1";
    case HashAlgorithm::Sha256: return "SHA-256";
    case HashAlgorithm::Sha512: return "SHA-512";
  }
  // Reached only for a value that is none of the cases above.
  return "?";
}

struct HashCase {
  HashAlgorithm algorithm;
  // Owns its text, since some rows build a message of a million letters on the spot.
  std::string message;
  const char* digest;
};

// Googletest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// HashCase. It prints the size and not the message, which keeps the million-letter rows out of the
// log.
void PrintTo(const HashCase& c, std::ostream* os) {
  *os << Name(c.algorithm) << " of " << c.message.size() << " bytes";
}

class HashVectors : public ::testing::TestWithParam<HashCase> {};

TEST_P(HashVectors, MatchThePublishedDigest) {
  const HashCase& c = GetParam();
  const auto digest = ComputeHash(c.algorithm, AsBytes(c.message));
  // Ties DigestSize to what ComputeHash really returns, for each algorithm that has a row.
  EXPECT_EQ(digest.size(), DigestSize(c.algorithm));
  EXPECT_EQ(ToHexLower(digest), c.digest);
}

// 56 bytes. The padding adds at least one byte and an 8-byte length, and 56 + 1 + 8 = 65 exceeds
// the 64-byte block, so SHA-1 and SHA-256 must run a second block for the padding alone.
const std::string k448 = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
// 112 bytes, the same edge for SHA-512: its length field takes 16 bytes, and 112 + 1 + 16 = 129
// exceeds the 128-byte block.
const std::string k896 =
    "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu";

// FIPS 180-2 examples (appendices A to C).
INSTANTIATE_TEST_SUITE_P(
    Fips180, HashVectors,
    ::testing::Values(
        HashCase{HashAlgorithm::Sha1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        HashCase{HashAlgorithm::Sha1, k448, "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        HashCase{HashAlgorithm::Sha256, "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        HashCase{HashAlgorithm::Sha256, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        HashCase{HashAlgorithm::Sha256, k448, "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        HashCase{HashAlgorithm::Sha256, std::string(1000000, 'a'),
                 "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        HashCase{HashAlgorithm::Sha512, "abc",
                 "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
                 "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"},
        HashCase{HashAlgorithm::Sha512, k896,
                 "8e959b75dae313da8cf4f72814fc143f8f7779c6eb9f7fa17299aeadb6889018"
                 "501d289e4900f7e4331b99dec4b5433ac7d329eeb6dd26545e96e55b874be909"},
        HashCase{HashAlgorithm::Sha512, std::string(1000000, 'a'),
                 "e718483d0ce769644e2e42c7bc15b4638e1f98b13b2044285632a803afa973eb"
                 "de0ff244877ea60a4cb0432ce577c31beb009c5c2c49aa2e4eadb217ad8cc09b"}));

// RFC 1321, appendix A.5.
INSTANTIATE_TEST_SUITE_P(
    Rfc1321, HashVectors,
    ::testing::Values(HashCase{HashAlgorithm::Md5, "", "d41d8cd98f00b204e9800998ecf8427e"},
                    HashCase{HashAlgorithm::Md5, "a", "0cc175b9c0f1b6a831c399e269772661"},
                    HashCase{HashAlgorithm::Md5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
                    HashCase{HashAlgorithm::Md5, "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
                    HashCase{HashAlgorithm::Md5, "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
                    HashCase{HashAlgorithm::Md5, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                             "d174ab98d277d9f5a5611c2c9f419d9f"},
                    HashCase{HashAlgorithm::Md5,
                             "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
                             "57edf4a22be3c955ac49da2e2107b67a"}));

// The first check reuses a row of the RFC 1321 table, which shows that the helper is plain MD5
// over the text with nothing added.
TEST(Md5HexLower, NamesATextByTheDigestOfItsUtf8Bytes) {
  EXPECT_EQ(Md5HexLower("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
  // A text beyond ASCII is hashed as its UTF-8 bytes ("é" is C3 A9).
  EXPECT_EQ(Md5HexLower("\xC3\xA9"), ToHexLower(ComputeHash(HashAlgorithm::Md5, FromHex("c3a9"))));
  const std::string name = Md5HexLower("https://example.com/videos/Intro.MP4?v=2");
  // 16 digest bytes make 32 digits. The character set below has no capitals, so it also fails on
  // upper-case hex, and it shows that the slashes, colon and question mark of the address do not
  // reach the name.
  EXPECT_EQ(name.size(), 32u);
  EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST(ToHexLower, WritesTwoLowerCaseDigitsPerByte) {
  EXPECT_EQ(ToHexLower({}), "");
  // 00 and 0f check that a leading zero digit is kept, f0 and ff the high digit, and 9a both a
  // decimal digit and a letter.
  EXPECT_EQ(ToHexLower(FromHex("00 0f f0 ff 9a")), "000ff0ff9a");
}

// One row holds the expected MAC for both hash functions, because RFC 4231 lists them for the same
// key and data.
struct HmacCase {
  const char* name;
  std::vector<std::uint8_t> key;
  std::vector<std::uint8_t> data;
  const char* sha256;
  const char* sha512;
};

// Shows the case name instead of a dump of the key and data bytes.
void PrintTo(const HmacCase& c, std::ostream* os) { *os << c.name; }

class HmacVectors : public ::testing::TestWithParam<HmacCase> {};

TEST_P(HmacVectors, MatchRfc4231) {
  const HmacCase& c = GetParam();
  EXPECT_EQ(ToHexLower(ComputeHmac(HashAlgorithm::Sha256, c.key, c.data)), c.sha256);
  EXPECT_EQ(ToHexLower(ComputeHmac(HashAlgorithm::Sha512, c.key, c.data)), c.sha512);
}

// The parentheses matter: they ask for n copies of b, while braces would be read as a list of two
// elements.
std::vector<std::uint8_t> Repeat(std::uint8_t b, std::size_t n) { return std::vector<std::uint8_t>(n, b); }
// Copies the bytes into a vector, so that a row owns its key and data like the rows built with
// Repeat and FromHex.
std::vector<std::uint8_t> Text(const char* s) {
  const auto bytes = AsBytes(s);
  return {bytes.begin(), bytes.end()};
}

// RFC 4231, section 4 (test case 5 truncates its output and is left out).
INSTANTIATE_TEST_SUITE_P(
    Rfc4231, HmacVectors,
    ::testing::Values(
        HmacCase{"case 1", Repeat(0x0b, 20), Text("Hi There"),
                 "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7",
                 "87aa7cdea5ef619d4ff0b4241a1d6cb02379f4e2ce4ec2787ad0b30545e17cde"
                 "daa833b7d6b8a702038b274eaea3f4e4be9d914eeb61f1702e696c203a126854"},
        HmacCase{"case 2: key shorter than the output", Text("Jefe"), Text("what do ya want for nothing?"),
                 "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843",
                 "164b7a7bfcf819e2e395fbe73b56e0a387bd64222e831fd610270cd7ea250554"
                 "9758bf75c05a994a6d034f65f8f0e6fdcaeab1a34d4a6b4b636e070a38bce737"},
        HmacCase{"case 3", Repeat(0xaa, 20), Repeat(0xdd, 50),
                 "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe",
                 "fa73b0089d56a284efb0f0756c890be9b1b5dbdd8ee81a3655f83e33b2279d39"
                 "bf3e848279a722c806b485a47e67c807b946a337bee8942674278859e13292fb"},
        HmacCase{"case 4", FromHex("0102030405060708090a0b0c0d0e0f10111213141516171819"), Repeat(0xcd, 50),
                 "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b",
                 "b0ba465637458c6990e5a8c5f61d4af7e576d97ff94b872de76f8050361ee3db"
                 "a91ca5c11aa25eb4d679275cc5788063a5f19741120c4f2de2adebeb10a298dd"},
        HmacCase{"case 6: key longer than a block", Repeat(0xaa, 131),
                 Text("Test Using Larger Than Block-Size Key - Hash Key First"),
                 "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54",
                 "80b24263c7c1a3ebb71493c1dd7be8b49b46d1f41b4aeec1121b013783f8f352"
                 "6b56d037e05f2598bd0fd2215d6a1e5295e64f73f63f0aec8b915a985d786598"},
        HmacCase{"case 7: key and data longer than a block", Repeat(0xaa, 131),
                 Text("This is a test using a larger than block-size key and a larger than block-size data. The key "
                      "needs to be hashed before being used by the HMAC algorithm."),
                 "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2",
                 "e37b6a775dc87dbaa4dfa9f96e5e3ffddebd71f8867289865df5a32d20cdc944"
                 "b6022cac3c4982b10d5eeb55c3e4de15134676fb6de0446065c97440fa8c6a58"}));

// SHA-1 stands apart from the table because HmacCase has fields for SHA-256 and SHA-512 only. The
// inputs are those of cases 1 and 2 there.
TEST(ComputeHmac, Sha1MatchesRfc2202) {
  EXPECT_EQ(ToHexLower(ComputeHmac(HashAlgorithm::Sha1, Repeat(0x0b, 20), Text("Hi There"))),
            "b617318655057264e28bc0b6fb378c8ef146be00");
  EXPECT_EQ(ToHexLower(ComputeHmac(HashAlgorithm::Sha1, Text("Jefe"), Text("what do ya want for nothing?"))),
            "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
}

// An empty key is accepted as input and must not be taken for a missing one, which would turn this
// into an exception.
TEST(ComputeHmac, EmptyKeyAndDataAreAValidMac) {
  // HMAC-SHA256 with an empty key over empty data (the key is zero-padded to a block).
  EXPECT_EQ(ToHexLower(ComputeHmac(HashAlgorithm::Sha256, {}, {})),
            "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

struct Pbkdf2Case {
  HashAlgorithm algorithm;
  // Password and salt are std::string because one row has a NUL inside each. With the s suffix
  // "pass\0word" keeps its 9 bytes; converted from a plain literal it would end after "pass".
  std::string password;
  std::string salt;
  std::uint32_t iterations;
  std::size_t length;
  const char* key;
};

// Password and salt are left out of the label, so rows with equal algorithm, count and length look
// alike and are told apart by their index.
void PrintTo(const Pbkdf2Case& c, std::ostream* os) {
  *os << Name(c.algorithm) << " c=" << c.iterations << " dkLen=" << c.length;
}

class Pbkdf2Vectors : public ::testing::TestWithParam<Pbkdf2Case> {};

TEST_P(Pbkdf2Vectors, DeriveThePublishedKey) {
  const Pbkdf2Case& c = GetParam();
  // Argument order is password, salt, iterations, length. Password and salt have the same type, so
  // swapping them would compile and show up only as a wrong key.
  const auto key = Pbkdf2(c.algorithm, AsBytes(c.password), AsBytes(c.salt), c.iterations, c.length);
  EXPECT_EQ(key.size(), c.length);
  EXPECT_EQ(ToHexLower(key), c.key);
}

using namespace std::string_literals;

// The RFC 6070 inputs with HMAC-SHA-256 and HMAC-SHA-512, and RFC 7914 section 11.
INSTANTIATE_TEST_SUITE_P(
    Sha256, Pbkdf2Vectors,
    ::testing::Values(
        Pbkdf2Case{HashAlgorithm::Sha256, "password", "salt", 1, 32,
                   "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
        Pbkdf2Case{HashAlgorithm::Sha256, "password", "salt", 2, 32,
                   "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
        Pbkdf2Case{HashAlgorithm::Sha256, "password", "salt", 4096, 32,
                   "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
        Pbkdf2Case{HashAlgorithm::Sha256, "passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
                   "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
        Pbkdf2Case{HashAlgorithm::Sha256, "pass\0word"s, "sa\0lt"s, 4096, 16, "89b69d0516f829893c696226650a8687"},
        Pbkdf2Case{HashAlgorithm::Sha256, "passwd", "salt", 1, 64,
                   "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                   "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"}));

// One iteration returns the first HMAC as it is, two is the smallest count that combines a second
// one by XOR, and 4096 exercises the long loop. 64 bytes is exactly one SHA-512 output.
INSTANTIATE_TEST_SUITE_P(
    Sha512, Pbkdf2Vectors,
    ::testing::Values(Pbkdf2Case{HashAlgorithm::Sha512, "password", "salt", 1, 64,
                               "867f70cf1ade02cff3752599a3a53dc4af34c7a669815ae5d513554e1c8cf252"
                               "c02d470a285a0501bad999bfe943c08f050235d7d68b1da55e63f73b60a57fce"},
                    Pbkdf2Case{HashAlgorithm::Sha512, "password", "salt", 2, 64,
                               "e1d9c16aa681708a45f5c7c4e215ceb66e011a2e9f0040713f18aefdb866d53c"
                               "f76cab2868a39b9f7840edce4fef5a82be67335c77a6068e04112754f27ccf4e"},
                    Pbkdf2Case{HashAlgorithm::Sha512, "password", "salt", 4096, 64,
                               "d197b1b33db0143e018b12f3d1d1479e6cdebdcc97c5c0f87f6902e072f457b5"
                               "143f30602641b3d55cd335988cb36b84376060ecd532e039b742a239434af2d5"}));

// Against python3's hashlib: passwords around and above a block (hashed first when
// longer), empty inputs, and derived lengths over several blocks, for every algorithm.
TEST(Pbkdf2, MatchesPythonsHashlibAcrossBlockEdges) {
  const HashAlgorithm algorithms[] = {HashAlgorithm::Md5, HashAlgorithm::Sha1, HashAlgorithm::Sha256, HashAlgorithm::Sha512};
  // HMAC blocks are 64 bytes for MD5, SHA-1 and SHA-256 and 128 for SHA-512, so the list has each
  // size with its neighbours on both sides, the empty password and one far longer than either
  // block.
  const std::size_t passwordLengths[] = {0, 1, 63, 64, 65, 127, 128, 129, 300};
  // Length 1 cuts a single output short, while 65 needs a second SHA-512 output for one byte. 130
  // takes nine MD5 outputs of 16 bytes, the last cut to 2. The 200-byte salt is longer than a
  // block of any of the algorithms.
  const struct {
    std::size_t salt;
    std::uint32_t iterations;
    std::size_t length;
  } shapes[] = {{0, 1, 1}, {8, 3, 63}, {16, 2, 65}, {200, 1000, 130}};
  std::string lines;
  std::vector<std::vector<std::uint8_t>> keys;
  for (const auto algorithm : algorithms) {
    for (const std::size_t passwordLength : passwordLengths) {
      for (const auto& shape : shapes) {
        std::string password(passwordLength, '\0');
        // Steps through byte values 1, 8, 15 and so on, wrapping at 256. At i = 73 the value is
        // 512, which becomes 0, so passwords of 127 bytes or more also contain a NUL.
        for (std::size_t i = 0; i < passwordLength; ++i) password[i] = static_cast<char>((i * 7 + 1) & 0xFF);
        std::string salt(shape.salt, '\0');
        for (std::size_t i = 0; i < shape.salt; ++i) salt[i] = static_cast<char>((i * 13 + 5) & 0xFF);
        // Each key is pushed in the same pass that appends its line below. The two are matched by
        // position later, so neither may be skipped or reordered alone.
        keys.push_back(Pbkdf2(algorithm, AsBytes(password), AsBytes(salt), shape.iterations, shape.length));
        // These are the names hashlib accepts, unlike the labels from Name.
        const char* name = algorithm == HashAlgorithm::Md5    ? "md5"
                           : algorithm == HashAlgorithm::Sha1 ? "sha1"
                           : algorithm == HashAlgorithm::Sha256 ? "sha256" : "sha512";
        // The script splits on blanks, so an empty field would vanish and shift the others; "-"
        // stands in for it and cannot be mistaken for hex. An empty password with the second shape
        // gives "md5 - 05121f2c39465360 3 63".
        lines += std::string(name) + " " + (password.empty() ? "-" : ToHexLower(AsBytes(password))) + " " +
                 (salt.empty() ? "-" : ToHexLower(AsBytes(salt))) + " " + std::to_string(shape.iterations) + " " +
                 std::to_string(shape.length) + "\n";
      }
    }
  }
  // The process id keeps test processes running at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("kiv-pbkdf2-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  test::WriteFile(folder / "cases.txt", std::vector<std::uint8_t>(lines.begin(), lines.end()));
  // Prints one line of hex per input line, in input order. The helper h turns "-" back into empty
  // bytes.
  const std::string script =
      "import hashlib,sys\n"
      "for l in open(sys.argv[1]):\n"
      "    a,p,s,c,n=l.split()\n"
      "    h=lambda t: b'' if t=='-' else bytes.fromhex(t)\n"
      "    print(hashlib.pbkdf2_hmac(a,h(p),h(s),int(c),int(n)).hex())\n";
  test::WriteFile(folder / "reference.py", std::vector<std::uint8_t>(script.begin(), script.end()));
  const auto reference = test::RunCommand("python3 " + test::Quote(folder / "reference.py") + " " + test::Quote(folder / "cases.txt"));
  // Removed before the status check, because a failing ASSERT returns from the test at once and
  // would leave the folder behind. The output is already in memory.
  std::filesystem::remove_all(folder);
  ASSERT_EQ(reference.status, 0) << reference.output;
  std::size_t at = 0;
  for (const auto& key : keys) {
    const std::size_t end = reference.output.find('\n', at);
    // Must be fatal: if a line is missing, end is npos, end + 1 wraps to 0 and the next key would
    // be compared with the first line again.
    ASSERT_NE(end, std::string::npos);
    // The loop variable is a reference into keys, so the pointer difference is its index. Each
    // algorithm has 9 * 4 = 36 cases: case 41 is 36 + 4 + 1, that is SHA-1, the 1-byte password
    // and the second shape.
    EXPECT_EQ(ToHexLower(key), reference.output.substr(at, end - at)) << "case " << (&key - keys.data());
    at = end + 1;
  }
}

// Invalid counts and lengths must throw and not return an empty or weakly derived key.
TEST(Pbkdf2, ZeroIterationsOrLengthFail) {
  EXPECT_THROW((void)Pbkdf2(HashAlgorithm::Sha256, AsBytes("p"), AsBytes("s"), 0, 32), CryptographicException);
  EXPECT_THROW((void)Pbkdf2(HashAlgorithm::Sha256, AsBytes("p"), AsBytes("s"), 1, 0), CryptographicException);
  // 0x80000000 is 2147483648, one more than a signed 32-bit int can hold, so this count must be
  // refused although the parameter type can carry it.
  EXPECT_THROW((void)Pbkdf2(HashAlgorithm::Sha512, AsBytes("p"), AsBytes("s"), 0x80000000u, 32),
               CryptographicException);
}

}  // namespace
}  // namespace plat
