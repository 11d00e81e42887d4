// The config asset against the `openssl enc` command line, read through the asset
// controller; typed reads, later duplicates, failures that must not turn into defaults.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/crypto/EncryptionUtil.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/config/ConfigData.h"
#include "framework/data/config/KivConfig.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/MemoryContentServer.h"
#include "platform/crypto/ByteText.h"
#include "platform/crypto/CryptographicException.h"
#include "platform/crypto/Digest.h"
#include "platform/engine/Engine.h"
#include "platform/numeric/Exceptions.h"
#include "tests/platform/crypto/CryptoTestSupport.h"
#include "tests/support/FrameworkTestSettings.h"
#include "tests/support/TemporaryFolder.h"

namespace kiv {
namespace {

using plat::test::Quote;
using plat::test::ReadFile;
using plat::test::RunCommand;
using plat::test::WriteFile;

// Encrypted assets are exchanged with the openssl program in both directions, so the cipher format
// is checked against a second implementation and not only against itself. Document builds the JSON
// with hashed names, and AssetFromCommandLine encrypts it and puts a four-byte length in front.
// Tests about values and document shapes skip the encryption and hand plain JSON to a
// ConfigProvider. The key, the vector and the bound provider are shared by the whole process, so
// the tests have to leave them as they found them.
constexpr const char* kConfigKey = "ConfigTestKey0123456789abcdefXYZ";
// AES-256 takes a key of 32 bytes and CBC a vector of 16. Both texts have one byte per character,
// so their lengths must not change.
constexpr const char* kConfigIv = "ConfigIv16Chars0";

class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The vector is static state of KivConfig; it is kept here so that TearDown can put it back
    // even after a test has changed it.
    previousIv_ = KivConfig::ConfigPassword();
    KivConfig::SetConfigPassword(kConfigIv);
  }
  void TearDown() override { KivConfig::SetConfigPassword(previousIv_); }

  // openssl takes -K and -iv as hex digits, two for each byte: "C" becomes "43".
  static std::string Hex(std::string_view text) { return plat::ToHexLower(plat::AsBytes(text)); }

  /// A config asset as the build tool makes it: `openssl enc` of the JSON, behind its length.
  std::vector<std::uint8_t> AssetFromCommandLine(const std::string& json, std::size_t trailing = 0) {
    const auto plain = folder.File("plain.json");
    std::ofstream(plain, std::ios::binary) << json;
    const auto cipherPath = folder.File("cipher.bin");
    // A key given by -K is used as it is, with no salt header in the output. The default padding
    // fills up to whole blocks of 16, so 100 bytes of JSON give 112 bytes of cipher.
    const auto result = RunCommand("openssl enc -aes-256-cbc -K " + Hex(kConfigKey) + " -iv " + Hex(kConfigIv) + " -in " +
                                   Quote(plain) + " -out " + Quote(cipherPath));
    // ASSERT_EQ can't be used here, because it needs a function that returns void.
    EXPECT_EQ(result.status, 0) << result.output;
    const auto cipher = ReadFile(cipherPath);
    std::vector<std::uint8_t> asset = LengthField(static_cast<std::int32_t>(cipher.size()));
    asset.insert(asset.end(), cipher.begin(), cipher.end());
    // The extra bytes are not counted in the length field, so a reader has to stop at the length
    // and not at the end of the asset.
    asset.insert(asset.end(), trailing, std::uint8_t{0xAB});
    return asset;
  }
  // Writes the lowest byte first: 260 becomes 04 01 00 00. Going through an unsigned value lets
  // the tests write negative lengths too; -1 becomes four bytes of FF.
  static std::vector<std::uint8_t> LengthField(std::int32_t length) {
    const auto raw = static_cast<std::uint32_t>(length);
    return {static_cast<std::uint8_t>(raw), static_cast<std::uint8_t>(raw >> 8), static_cast<std::uint8_t>(raw >> 16),
            static_cast<std::uint8_t>(raw >> 24)};
  }
  // Takes a list of pairs and not a map, so a name can appear twice and the order is kept. The
  // "comment" member is there to show that unknown members do no harm.
  static std::string Document(const std::vector<std::pair<std::string, nlohmann::json>>& entries) {
    auto all = nlohmann::json::array();
    for (const auto& [name, value] : entries) all.push_back({{"name", Kiv::H(name)}, {"value", value}});
    return nlohmann::json{{"all", all}, {"comment", "ignored"}}.dump();
  }

  test_support::TemporaryFolder folder;
  test_support::ScopedEncryptKey key_{kConfigKey};
  std::string previousIv_;
};

TEST_F(ConfigTest, AssetMadeByTheCommandLineIsLoadedByAddressWithTypedReads) {
  ASSERT_EQ(RunCommand("openssl version").status, 0) << "the openssl command line is required";
  plat::Engine engine;
  const auto root = folder.path() / "root";
  std::filesystem::create_directories(root / "Config");
  WriteFile(root / "Config" / "AppConfig.bytes",
            AssetFromCommandLine(Document({{"App.Fps", "60"},
                                           {"GraphQL.EndPoint", "https://game.example/graphql"},
                                           {"GraphQL.TimeOutSec", " 15 "},
                                           {"Touch.Scale", "1.5"},
                                           {"Debug.Enabled", "  tRuE "},
                                           {"App.Fps", "45"}}),
                                 /*trailing=*/7));
  // The provider is given only an address, never this store, which must stay in scope until the
  // parse has ended.
  plat::AssetStore store{plat::AssetStoreSettings{root, folder.path() / "cache",
                                                  std::make_shared<plat::MemoryContentServer>()}};

  auto provider = std::make_shared<ConfigProvider>("Config/AppConfig.bytes");
  KivConfig config{provider};
  auto parse = provider->ParseFileAsync();
  engine.RunUntilComplete(parse);

  // "App.Fps" is in the document twice, first as 60 and then as 45.
  EXPECT_EQ(KivConfig::Int(Kiv::H("App.Fps"), 30), 45) << "a later entry of one name wins";
  EXPECT_EQ(KivConfig::String(Kiv::H("GraphQL.EndPoint")), "https://game.example/graphql");
  // The value is " 15 ", so blanks around a number are accepted; the Bool below also ignores case.
  EXPECT_EQ(KivConfig::Int(Kiv::H("GraphQL.TimeOutSec"), 10), 15);
  EXPECT_EQ(KivConfig::Float(Kiv::H("Touch.Scale"), 1.0f), 1.5f);
  EXPECT_TRUE(KivConfig::Bool(Kiv::H("Debug.Enabled"), false));
  EXPECT_EQ(KivConfig::Int(Kiv::H("GraphQL.RetryMaxCount"), 3), 3) << "a missing key gives the default";
  EXPECT_EQ(KivConfig::String(Kiv::H("HttpBaseUrl"), "fallback"), "fallback");

  config.Dispose();
  EXPECT_EQ(KivConfig::Int(Kiv::H("App.Fps"), 30), 30) << "without a provider every read is its default";
  EXPECT_EQ(KivConfig::String(Kiv::H("GraphQL.EndPoint")), "");
}

TEST_F(ConfigTest, MissingAssetFailsTheParse) {
  plat::Engine engine;
  plat::AssetStore store{plat::AssetStoreSettings{folder.path() / "root", folder.path() / "cache",
                                                  std::make_shared<plat::MemoryContentServer>()}};
  auto provider = std::make_shared<ConfigProvider>("Config/Missing.bytes");
  auto parse = provider->ParseFileAsync();
  // The failure surfaces while the engine runs the task.
  EXPECT_ANY_THROW(engine.RunUntilComplete(parse));
  // A provider without an address has nothing to load, and its task ends without an error.
  ConfigProvider withoutAddress;
  auto nothing = withoutAddress.ParseFileAsync();
  engine.RunUntilComplete(nothing);
}

TEST_F(ConfigTest, UnparsableValuesFailInsteadOfGivingTheDefault) {
  ConfigProvider provider;
  // The parse accepts all four values, since they are kept as text and converted only by a typed
  // read. "2147483648" is one more than the largest 32-bit int, which is why it overflows instead
  // of being a format error.
  provider.ParseFile(Document({{"Int", "12.5"}, {"Big", "2147483648"}, {"Bool", "yes"}, {"Float", "1.5.2"}}));
  EXPECT_THROW((void)provider.GetInt(Kiv::H("Int"), 0), plat::FormatException);
  EXPECT_THROW((void)provider.GetInt(Kiv::H("Big"), 0), plat::OverflowException);
  EXPECT_THROW((void)provider.GetBool(Kiv::H("Bool"), false), plat::FormatException);
  EXPECT_THROW((void)provider.GetFloat(Kiv::H("Float"), 0.0f), plat::FormatException);
  EXPECT_EQ(provider.GetStr(Kiv::H("Int"), ""), "12.5");
}

TEST_F(ConfigTest, LaterParsesReplaceOnlyTheNamesTheyHold) {
  ConfigProvider provider;
  provider.ParseFile(Document({{"A", "1"}, {"B", "2"}}));
  // The second document merges into the first: A keeps 1, while B goes from 2 to 3.
  provider.ParseFile(Document({{"B", "3"}}));
  EXPECT_EQ(provider.GetInt(Kiv::H("A"), 0), 1);
  EXPECT_EQ(provider.GetInt(Kiv::H("B"), 0), 3);
}

TEST_F(ConfigTest, DocumentsOfTheWrongShapeFail) {
  // In order: no JSON at all, no "all" member, "all" as an object, a name given as text, a value
  // given as a number, and an entry without a name.
  const char* documents[] = {"not json", R"({"entries":[]})", R"({"all":{}})", R"({"all":[{"name":"1","value":"v"}]})",
                             R"({"all":[{"name":1,"value":2}]})", R"({"all":[{"value":"v"}]})"};
  for (const char* document : documents) {
    SCOPED_TRACE(document);
    ConfigProvider provider;
    EXPECT_THROW(provider.ParseFile(document), nlohmann::json::exception);
  }
}

TEST_F(ConfigTest, LengthFieldThatDoesNotFitTheBytesIsRejected) {
  ASSERT_EQ(RunCommand("openssl version").status, 0) << "the openssl command line is required";
  const auto good = AssetFromCommandLine(Document({{"A", "1"}}));
  const auto cipherSize = static_cast<std::int32_t>(good.size() - 4);
  // Keeps the cipher bytes and changes only the length in front of them, so a failure can come
  // from nothing but the length.
  const auto withLength = [&](std::int32_t length) {
    auto bytes = LengthField(length);
    bytes.insert(bytes.end(), good.begin() + 4, good.end());
    return bytes;
  };
  // An empty asset, one shorter than the length field, a negative length, a length one byte too
  // long, and the largest int, where adding the four bytes of the field in 32 bits would overflow.
  const std::vector<std::vector<std::uint8_t>> bad = {
      {}, {0x10, 0x00}, withLength(-1), withLength(cipherSize + 1), withLength(std::numeric_limits<std::int32_t>::max())};
  for (const auto& bytes : bad) {
    SCOPED_TRACE(bytes.size());
    EXPECT_THROW((void)KivConfig::ParseConfigFromBytes(bytes), plat::FormatException);
  }
  // This length fits the bytes and passes the first check. It is no multiple of 16, so the cipher
  // refuses it, with another exception type.
  EXPECT_THROW((void)KivConfig::ParseConfigFromBytes(withLength(cipherSize - 1)), plat::CryptographicException)
      << "not whole blocks";
  const plat::TextAsset asset("AppConfig", good);
  KivConfig::SetConfigPassword("AnotherIv16Chars");
  // In CBC the vector affects only the first 16 bytes of the plain text. The padding at the end is
  // still right, so decryption succeeds and the JSON parser is the one to fail.
  EXPECT_THROW(KivConfig::LoadConfigSystem(asset), nlohmann::json::exception)
      << "a wrong vector garbles the first block, which is then not the document";
  // The right vector is put back so that the next failure is down to the key alone.
  KivConfig::SetConfigPassword(kConfigIv);
  EncryptionUtil::SetEncryptKey("AnotherKey0123456789abcdefghijkl");
  EXPECT_THROW(KivConfig::LoadConfigSystem(asset), plat::CryptographicException) << "a wrong key fails the padding";
  // The provider is bound only after decryption and parsing have succeeded. The check also relies
  // on other tests leaving no provider bound.
  EXPECT_EQ(KivConfig::Provider(), nullptr) << "nothing is bound by a failed load";
}

TEST_F(ConfigTest, SavedFileReadsBackAndDecryptsWithTheCommandLine) {
  ASSERT_EQ(RunCommand("openssl version").status, 0) << "the openssl command line is required";
  // The Japanese value takes more bytes than characters, so a length counted in characters would
  // show up here.
  const std::string text = Document({{"App.Version", "1.2.3"}, {"Name", "ネロル"}});
  // Neither "tools" nor "out" exists yet; SaveConfig has to create them.
  const auto path = folder.path() / "tools" / "out" / "config.bytes";
  KivConfig::SaveConfig(text, path);
  EXPECT_EQ(KivConfig::LoadConfig(path), text);

  const auto bytes = ReadFile(path);
  ASSERT_GE(bytes.size(), 4u);
  const std::vector<std::uint8_t> cipher(bytes.begin() + 4, bytes.end());
  // Puts the length together again from its lowest byte up; it must cover all that follows the
  // field.
  EXPECT_EQ(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (bytes[3] << 24), static_cast<int>(cipher.size()));
  WriteFile(folder.File("saved-cipher.bin"), cipher);
  const auto result = RunCommand("openssl enc -d -aes-256-cbc -K " + Hex(kConfigKey) + " -iv " + Hex(kConfigIv) + " -in " +
                                 Quote(folder.File("saved-cipher.bin")) + " -out " + Quote(folder.File("back.json")));
  ASSERT_EQ(result.status, 0) << result.output;
  const auto back = ReadFile(folder.File("back.json"));
  EXPECT_EQ(std::string(back.begin(), back.end()), text);

  EXPECT_THROW((void)KivConfig::LoadConfig(folder.path() / "absent.bytes"), std::filesystem::filesystem_error);
}

TEST_F(ConfigTest, LoadConfigSystemBindsAFreshProvider) {
  ASSERT_EQ(RunCommand("openssl version").status, 0) << "the openssl command line is required";
  KivConfig::LoadConfigSystem(plat::TextAsset("AppConfig", AssetFromCommandLine(Document({{"App.Fps", "24"}}))));
  EXPECT_EQ(KivConfig::Int(Kiv::H("App.Fps"), 30), 24);
  { KivConfig unbind{KivConfig::Provider()}; }
  // The block above wraps the bound provider in a temporary KivConfig, whose destructor unbinds
  // it. Without that, the provider would stay bound for the tests that follow.
  EXPECT_EQ(KivConfig::Int(Kiv::H("App.Fps"), 30), 30);
}

TEST(ConfigDataTest, SetValueReplacesTheFirstEntryOrAppends) {
  ConfigData data;
  data.all = {{1, "a"}, {2, "b"}, {1, "c"}};
  // Name 1 is at index 0 and index 2. Only the first is replaced, so index 2 keeps "c"; name 3
  // isn't there yet and goes to the end.
  data.SetValue(1, "z");
  data.SetValue(3, "n");
  ASSERT_EQ(data.all.size(), 4u);
  EXPECT_EQ(data.all[0].value, "z");
  EXPECT_EQ(data.all[2].value, "c");
  EXPECT_EQ(data.all[3].name, 3);
  EXPECT_EQ(nlohmann::json(data).dump(), R"({"all":[{"name":1,"value":"z"},{"name":2,"value":"b"},{"name":1,"value":"c"},{"name":3,"value":"n"}]})");
}

}  // namespace
}  // namespace kiv
