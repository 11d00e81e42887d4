// Save files on disk: the byte format against the `openssl` command line, versions and
// the migration hook, damaged files, cancellation and replacing a record safely.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/crypto/EncryptionUtil.h"
#include "framework/core/serialize/JsonField.h"
#include "framework/data/save/DownloadAssetVersionSaveDataModel.h"
#include "framework/data/save/KivSave.h"
#include "framework/data/save/KivSystemSaveFileName.h"
#include "framework/data/save/SaveFileCodec.h"
#include "framework/data/save/SaveFileSaveLoader.h"
#include "framework/data/save/SaveFileVersionSettings.h"
#include "platform/async/CancellationToken.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/ByteText.h"
#include "platform/crypto/CryptographicException.h"
#include "platform/crypto/Digest.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/numeric/Exceptions.h"
#include "tests/platform/crypto/CryptoTestSupport.h"
#include "tests/support/FrameworkTestSettings.h"
#include "tests/support/TemporaryFolder.h"

namespace kiv {
namespace {

namespace fs = std::filesystem;
using plat::test::Quote;
using plat::test::ReadFile;
using plat::test::RunCommand;
using plat::test::WriteFile;

// Exactly 32 ASCII characters, so its bytes serve directly as the key of AES-256; the command line
// gets the same bytes as hex through -K, with no password derivation in between.
constexpr const char* kProfileKey = "SaveTestKey32LettersAndDigits012";
constexpr const char* kProfileName = "ProfileSaveFileData";

// The three members are written by name, and the version in the JSON comes from the bases. Reading
// goes through ReadOptional, so a key the text lacks leaves the default: a text without a score
// loads as 5, which differs from the 0 that the migration test stores and so shows whether the
// stored value was really read.
struct ProfileRecord : JsonDataModel<ProfileRecord, SaveFileDataModelBase> {
  std::string name = "nobody";
  std::int32_t score = 5;
  std::vector<std::string> badges;

  friend void to_json(nlohmann::json& j, const ProfileRecord& r) {
    j["name"] = r.name;
    j["score"] = r.score;
    j["badges"] = r.badges;
  }
  friend void from_json(const nlohmann::json& j, ProfileRecord& r) {
    ReadOptional(j, "name", r.name);
    ReadOptional(j, "score", r.score);
    ReadOptional(j, "badges", r.badges);
  }
};

ProfileRecord MakeRecord(std::string name, std::int32_t score) {
  ProfileRecord r;
  r.name = std::move(name);
  r.score = score;
  // The second badge is a three-byte UTF-8 sequence, so each round trip also covers text outside
  // ASCII.
  r.badges = {"gold", "\xe9\x87\xa3"};
  return r;
}

// The four fields of a save file, split by hand rather than by the code under test.
struct FileFields {
  std::int32_t ivLength = 0;
  std::string iv;
  std::int32_t cipherLength = 0;
  std::string cipher;
};

// Shifts bind tighter than the ors, and the top byte is widened to unsigned first, because
// shifting a byte of 0x80 or more into the sign bit of an int is not portable. Bytes 16, 0, 0, 0
// give 16; bytes 0, 0, 0, 0x80 give -2147483648. The caller must make sure that four bytes exist
// at the given position.
std::int32_t LittleEndian(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// The layout is length, vector, length, cipher text. With a 16-byte vector the second length sits
// at offset 20 and the cipher text starts at 24. The cipher text is taken up to the end of the
// file instead of by its stated length, so that comparing the two reveals trailing bytes. Nothing
// is bounds-checked here: pass only files that are known to be well formed.
FileFields Split(const std::vector<std::uint8_t>& bytes) {
  FileFields f;
  f.ivLength = LittleEndian(bytes, 0);
  f.iv.assign(bytes.begin() + 4, bytes.begin() + 4 + f.ivLength);
  f.cipherLength = LittleEndian(bytes, 4 + static_cast<std::size_t>(f.ivLength));
  f.cipher.assign(bytes.begin() + 8 + f.ivLength, bytes.end());
  return f;
}

// Builds one length-prefixed field, low byte first: a text of 200 characters starts with 200, 0,
// 0, 0. Two such fields in a row, vector then cipher text, make up a whole save file.
std::vector<std::uint8_t> Field(std::string_view text) {
  const auto n = static_cast<std::uint32_t>(text.size());
  std::vector<std::uint8_t> out{static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                                static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 24)};
  out.insert(out.end(), text.begin(), text.end());
  return out;
}

// Each test gets its own folder, an engine whose persistent data lives there and an encryption
// key, so the static save functions work on real files without touching those of another test.
class SaveFileTest : public ::testing::Test {
 protected:
  SaveFileTest() : engine_(test_support::PersistentDataIn(folder_)) {}
  void SetUp() override {
    // The hook is static and outlives a test. It is cleared on both sides because a lambda left
    // behind would refer to locals of a finished test, and TearDown runs even when an ASSERT ends
    // the test early.
    SaveFileSaveLoader::OnChangeVersionFunc = nullptr;
  }
  void TearDown() override {
    SaveFileSaveLoader::OnChangeVersionFunc = nullptr;
  }

  // The record is not const because a successful save stamps the version into it. The engine is
  // run until the task has finished, so the file can be inspected as soon as this returns.
  void Save(ProfileRecord& record, std::int32_t version, plat::CancellationToken token = {}) {
    auto task = SaveFileSaveLoader::SaveAsync(kProfileName, version, record, token);
    engine_.RunUntilComplete(task);
  }
  [[nodiscard]] fs::path PathOf(std::string_view name) const { return SaveFileSaveLoader::MakePath(name); }
  // Gives bare names, folders included, without descending into them. The order of a directory
  // iterator is unspecified, so compare the count or sort first.
  [[nodiscard]] std::vector<fs::path> FolderEntries() const {
    std::vector<fs::path> entries;
    for (const auto& e : fs::directory_iterator(folder_.path())) entries.push_back(e.path().filename());
    return entries;
  }

  // The declaration order matters: the engine is built from the folder, so the folder must be
  // constructed before it and, by reverse destruction, is removed after it.
  test_support::TemporaryFolder folder_;
  plat::Engine engine_;
  test_support::ScopedEncryptKey key_{kProfileKey};
};

TEST_F(SaveFileTest, RecordsComeBackAsWrittenThroughEveryEntry) {
  auto record = MakeRecord("angler", 42);
  Save(record, 2);
  EXPECT_EQ(record.version, 2);
  EXPECT_TRUE(KivSave::IsSaveFileExist(kProfileName));
  EXPECT_TRUE(SaveFileSaveLoader::IsFileExist(kProfileName));

  // The pair holds the record and a flag that is false when the stored version equals the
  // requested one. The ASSERT leaves only this lambda, which is enough to keep the lines below it
  // from dereferencing null.
  const auto check = [](const SaveFileSaveLoader::LoadResult<ProfileRecord>& result) {
    ASSERT_NE(result.first, nullptr);
    EXPECT_FALSE(result.second);
    EXPECT_EQ(result.first->version, 2);
    EXPECT_EQ(result.first->name, "angler");
    EXPECT_EQ(result.first->score, 42);
    EXPECT_EQ(result.first->badges, (std::vector<std::string>{"gold", "\xe9\x87\xa3"}));
  };
  check(SaveFileSaveLoader::Load<ProfileRecord>(kProfileName, 2));
  check(KivSave::Read<ProfileRecord>(kProfileName, 2));
  auto async = KivSave::ReadAsync<ProfileRecord>(kProfileName, {}, 2);
  check(engine_.RunUntilComplete(async));

  auto again = MakeRecord("second", 1);
  // Neither this write nor the read after it names a version. Both must settle on the same one,
  // since a mismatch without a hook would yield a null record.
  auto write = KivSave::WriteAsync(kProfileName, again, {});
  engine_.RunUntilComplete(write);
  EXPECT_EQ(KivSave::Read<ProfileRecord>(kProfileName).first->name, "second");
  EXPECT_EQ(FolderEntries().size(), 1u) << "no temporary file is left behind";
}

TEST_F(SaveFileTest, WrittenFileDecryptsWithTheCommandLineToTheRecordJson) {
  ASSERT_EQ(RunCommand("openssl version").status, 0) << "the openssl command line is required";
  auto record = MakeRecord("peer", 7);
  Save(record, 3);
  const auto bytes = ReadFile(PathOf(kProfileName));
  const auto fields = Split(bytes);
  ASSERT_EQ(fields.ivLength, 16);
  ASSERT_EQ(static_cast<std::size_t>(fields.cipherLength), fields.cipher.size()) << "nothing follows the cipher";
  // The vector is stored as plain characters of the password alphabet, and those 16 characters are
  // themselves the 16 bytes the cipher uses.
  for (const char c : fields.iv) EXPECT_NE(EncryptionUtil::PasswordChars.find(c), std::string_view::npos) << c;

  // The cipher text is already Base64, so it goes to the tool unchanged. The -a option makes it
  // decode Base64 and -A makes it accept everything on a single line; without -A it expects short,
  // wrapped lines.
  WriteFile(folder_.File("cipher.b64"), plat::AsBytes(fields.cipher));
  const auto keyHex = plat::ToHexLower(plat::AsBytes(kProfileKey));
  const auto run = RunCommand("openssl enc -d -aes-256-cbc -a -A -K " + keyHex + " -iv " +
                              plat::ToHexLower(plat::AsBytes(fields.iv)) + " -in " +
                              Quote(folder_.File("cipher.b64")) + " -out " + Quote(folder_.File("plain.json")));
  ASSERT_EQ(run.status, 0) << run.output;
  const auto json = nlohmann::json::parse(plat::ToText(ReadFile(folder_.File("plain.json"))));
  // Comparing parsed values ignores the order of keys; the next check then pins the exact text. In
  // the expected value the outer list becomes an object because each element is a pair that starts
  // with a string, while the two bare badge strings become an array.
  EXPECT_EQ(json, (nlohmann::json{{"version", 3}, {"name", "peer"}, {"score", 7}, {"badges", {"gold", "\xe9\x87\xa3"}}}));
  EXPECT_EQ(plat::ToText(ReadFile(folder_.File("plain.json"))), record.SerializeJson(false)) << "one line, as written";

  // And the other way round: a file assembled from the command line's cipher text reads.
  const std::string iv = "Zz09Yy18Xx27Ww36";
  WriteFile(folder_.File("in.json"), plat::AsBytes(R"({"name":"made outside","score":11,"version":3})"));
  const auto enc = RunCommand("openssl enc -aes-256-cbc -a -A -K " + keyHex + " -iv " +
                              plat::ToHexLower(plat::AsBytes(iv)) + " -in " + Quote(folder_.File("in.json")) +
                              " -out " + Quote(folder_.File("in.b64")));
  ASSERT_EQ(enc.status, 0) << enc.output;
  // The -A option also keeps line breaks out of the encrypted output, so the length written in
  // front of it counts Base64 characters only. The version inside the JSON is 3, the one requested
  // below, so the read reports no change.
  auto file = Field(iv);
  const auto cipher = Field(plat::ToText(ReadFile(folder_.File("in.b64"))));
  file.insert(file.end(), cipher.begin(), cipher.end());
  WriteFile(PathOf(kProfileName), file);
  const auto [read, changed] = SaveFileSaveLoader::Load<ProfileRecord>(kProfileName, 3);
  ASSERT_NE(read, nullptr);
  EXPECT_FALSE(changed);
  EXPECT_EQ(read->name, "made outside");
  EXPECT_EQ(read->score, 11);
  EXPECT_TRUE(read->badges.empty()) << "a field the text lacks keeps its default";
}

TEST_F(SaveFileTest, FileSizesAndNamesFollowTheFormat) {
  // 45 bytes are padded to 48, three AES blocks, and 48 bytes become 64 Base64 characters. The
  // file is then 4 + 16 + 4 + 64 = 88 bytes. A change of the text's length can move both numbers.
  const std::string json45 = R"({"version":1,"text":"abcdefghijklmnopqrstuv"})";
  ASSERT_EQ(json45.size(), 45u);
  SaveFileSaveLoader::WriteJsonText(kProfileName, json45, {});
  const auto bytes = ReadFile(PathOf(kProfileName));
  EXPECT_EQ(bytes.size(), 88u);
  EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4)), (std::vector<std::uint8_t>{16, 0, 0, 0}));
  EXPECT_EQ(Split(bytes).cipherLength, 64);
  EXPECT_EQ(SaveFileSaveLoader::ReadJsonText(kProfileName, nullptr), json45);

  // The file name is derived from the save name alone. These literal results pin that derivation,
  // because a different result would leave files already on disk unfindable under their save
  // names.
  EXPECT_EQ(fs::path(SaveFileSaveLoader::MakePath("SaveMarker")),
            folder_.path() / "m979977731421361468.bytes");
  EXPECT_EQ(fs::path(SaveFileSaveLoader::MakePath("SaveCache")), folder_.path() / "6192013082126271246.bytes");
}

// The record and its version are the same for both saves, so only the freshly drawn vector can
// make the cipher texts differ. Each file carries its own vector, which is why the older bytes
// still read once they are put back.
TEST_F(SaveFileTest, TwoWritesOfOneRecordDrawDifferentVectorsAndBothRead) {
  auto record = MakeRecord("twice", 2);
  Save(record, 1);
  const auto first = ReadFile(PathOf(kProfileName));
  Save(record, 1);
  const auto second = ReadFile(PathOf(kProfileName));
  EXPECT_NE(Split(first).iv, Split(second).iv);
  EXPECT_NE(Split(first).cipher, Split(second).cipher);
  for (const auto& bytes : {first, second}) {
    WriteFile(PathOf(kProfileName), bytes);
    EXPECT_EQ(SaveFileSaveLoader::Load<ProfileRecord>(kProfileName, 1).first->name, "twice");
  }
}

TEST_F(SaveFileTest, MissingFilesYieldNothingAndCreateNothing) {
  // The flag is true here although no version was compared: it accompanies every null record in
  // these tests, so callers must check the pointer before using the record.
  const auto [record, changed] = SaveFileSaveLoader::Load<ProfileRecord>("NeverWritten", 1);
  EXPECT_EQ(record, nullptr);
  EXPECT_TRUE(changed);
  EXPECT_TRUE(FolderEntries().empty());
  auto del = KivSave::Delete<ProfileRecord>("NeverWritten", {});
  engine_.RunUntilComplete(del);
  EXPECT_TRUE(FolderEntries().empty());
}

TEST_F(SaveFileTest, StaleVersionWithoutHookIsDiscarded) {
  auto record = MakeRecord("old", 1);
  Save(record, 1);
  // The file holds version 1 and version 2 is requested. With no hook to migrate the record, the
  // read removes the file from its path, and the repeated read finds nothing.
  const auto [read, changed] = SaveFileSaveLoader::Load<ProfileRecord>(kProfileName, 2);
  EXPECT_EQ(read, nullptr);
  EXPECT_TRUE(changed);
  EXPECT_FALSE(fs::exists(PathOf(kProfileName)));
  EXPECT_EQ(SaveFileSaveLoader::Load<ProfileRecord>(kProfileName, 2).first, nullptr);
}

// The hook receives the loaded record by reference to its base and may edit it in place; returning
// true discards it together with its file, and returning false hands it to the caller under the
// new version.
TEST_F(SaveFileTest, MigrationHookKeepsOrDiscardsTheRecord) {
  struct Call {
    std::string name;
    std::int32_t oldVersion = 0;
    std::int32_t newVersion = 0;
  };
  for (const bool discard : {false, true}) {
    SCOPED_TRACE(discard ? "hook discards" : "hook migrates");
    // The score is saved as 0 so that the hook's condition holds, and the three possible values
    // stay apart: 0 as stored, 7 as migrated and 5 as the default of a field that was not read.
    auto record = MakeRecord("v1", 0);
    Save(record, 1);
    std::vector<Call> calls;
    SaveFileSaveLoader::OnChangeVersionFunc = [&](const std::string& name, SaveFileDataModelBase& entity,
                                                  std::int32_t oldVersion, std::int32_t newVersion) {
      calls.push_back({name, oldVersion, newVersion});
      if (auto* profile = dynamic_cast<ProfileRecord*>(&entity); profile != nullptr && profile->score == 0) {
        profile->score = 7;
      }
      return discard;
    };
    const auto [read, changed] = SaveFileSaveLoader::Load<ProfileRecord>(kProfileName, 2);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, kProfileName);
    EXPECT_EQ(calls[0].oldVersion, 1);
    EXPECT_EQ(calls[0].newVersion, 2);
    EXPECT_TRUE(changed);
    if (discard) {
      EXPECT_EQ(read, nullptr);
      EXPECT_FALSE(fs::exists(PathOf(kProfileName)));
    } else {
      ASSERT_NE(read, nullptr);
      EXPECT_EQ(read->version, 2);
      EXPECT_EQ(read->score, 7);
      // With the hook cleared, a load at version 1 succeeds only if the disk still holds version
      // 1. Had the migrated record been written back as version 2, this load would count as stale
      // and yield null.
      SaveFileSaveLoader::OnChangeVersionFunc = nullptr;
      const auto [onDisk, stale] = SaveFileSaveLoader::Load<ProfileRecord>(kProfileName, 1);
      ASSERT_NE(onDisk, nullptr) << "the migrated record is not written back";
      EXPECT_FALSE(stale);
      EXPECT_EQ(onDisk->score, 0);
    }
  }
}

TEST_F(SaveFileTest, FailingHookFailsTheReadAndKeepsTheFile) {
  auto record = MakeRecord("v1", 1);
  Save(record, 1);
  // The return type is spelled out because a body that only throws would be deduced as void, which
  // does not fit a hook that returns bool. The exception reaches the caller, unlike damaged
  // contents, which give a null record, and the file stays for a later attempt.
  SaveFileSaveLoader::OnChangeVersionFunc = [](const std::string&, SaveFileDataModelBase&, std::int32_t,
                                               std::int32_t) -> bool { throw std::runtime_error("hook failed"); };
  EXPECT_THROW((void)SaveFileSaveLoader::Load<ProfileRecord>(kProfileName, 2), std::runtime_error);
  EXPECT_TRUE(fs::exists(PathOf(kProfileName)));
}

TEST_F(SaveFileTest, FilesUnderFourBytesAreDeletedOnReading) {
  // Fewer than four bytes cannot hold even the first length. This test checks only that the file
  // is gone from its own path; the next one shows where its bytes go.
  for (const std::size_t size : {0u, 1u, 3u}) {
    WriteFile(PathOf(kProfileName), std::vector<std::uint8_t>(size, 16));
    const auto [read, changed] = SaveFileSaveLoader::Load<ProfileRecord>(kProfileName, 1);
    EXPECT_EQ(read, nullptr) << size;
    EXPECT_TRUE(changed) << size;
    EXPECT_FALSE(fs::exists(PathOf(kProfileName))) << size << " bytes";
  }
}

// An empty or truncated file is set aside like any unreadable one: kept as
// <file>.unreadable with its bytes, named in one warning.
TEST_F(SaveFileTest, FilesUnderFourBytesAreKeptAsideWithAWarning) {
  std::vector<std::string> warnings;
  const int listener = plat::Application::AddLogMessageListener([&](const plat::LogMessage& m) {
    if (m.type == plat::LogType::Warning) warnings.push_back(m.condition);
  });
  // The suffix is appended to the complete file name, so the path is turned into a string first;
  // joining paths would name an entry inside a folder instead.
  const fs::path aside = PathOf(kProfileName).string() + SaveFileSaveLoader::UnreadableSuffix;
  for (const std::size_t size : {0u, 1u, 3u}) {
    SCOPED_TRACE(size);
    warnings.clear();
    const std::vector<std::uint8_t> bytes(size, 16);
    WriteFile(PathOf(kProfileName), bytes);
    const auto [read, changed] = SaveFileSaveLoader::Load<ProfileRecord>(kProfileName, 1);
    EXPECT_EQ(read, nullptr);
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(ReadFile(aside), bytes);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(std::string("\"") + kProfileName + "\""), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("kept aside as " + aside.string()), std::string::npos) << warnings[0];
  }
  plat::Application::RemoveLogMessageListener(listener);
}

TEST_F(SaveFileTest, UnreadableContentsAreKeptAsideWithAWarningAndYieldNoRecord) {
  const std::string iv = "fixedIv16chars00";
  const std::string goodCipher = EncryptionUtil::EncryptAesBase64(R"({"name":"x","version":1})", iv);
  const auto join = [](std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  std::string flipped = goodCipher;
  // Swapping in A or B always changes the character and keeps the text valid Base64 of the same
  // length, so only decryption can notice. The 24-byte JSON is padded to 32 bytes, or 44
  // characters; index 38 falls in the second cipher block, and changing that block garbles the
  // plain text block that holds the padding.
  flipped[flipped.size() - 6] = flipped[flipped.size() - 6] == 'A' ? 'B' : 'A';
  // The cases follow the reader from the length fields through Base64, vector size and decryption
  // to the JSON and its members. Some need their exact numbers: a length of 200 has four bytes
  // behind it, 20 cipher bytes are not a multiple of 16, and 4294967297 is 2^32 + 1, which would
  // wrap to 1, the very version requested, if it were cut to 32 bits.
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"negative vector length", {0xff, 0xff, 0xff, 0xff, 'a', 'b', 'c', 'd'}},
      {"vector past the end", {20, 0, 0, 0, 'a', 'b', 'c', 'd'}},
      {"no cipher length", Field(iv)},
      {"cipher past the end", join(Field(iv), {200, 0, 0, 0, 'Q', 'Q', '=', '='})},
      {"negative cipher length", join(Field(iv), {0, 0, 0, 0x80})},
      {"cipher not Base64", join(Field(iv), Field("not*base64"))},
      {"vector of 15 bytes", join(Field("fixedIv16chars0"), Field(goodCipher))},
      {"damaged cipher text", join(Field(iv), Field(flipped))},
      {"cipher text not whole blocks", join(Field(iv), Field(plat::Base64Encode(std::vector<std::uint8_t>(20, 1))))},
      {"plain text not JSON", join(Field(iv), Field(EncryptionUtil::EncryptAesBase64("not json", iv)))},
      {"JSON not an object", join(Field(iv), Field(EncryptionUtil::EncryptAesBase64("[1,2]", iv)))},
      {"field of the wrong type", join(Field(iv), Field(EncryptionUtil::EncryptAesBase64(R"({"score":"high"})", iv)))},
      {"version past 32 bits", join(Field(iv), Field(EncryptionUtil::EncryptAesBase64(R"({"version":4294967297})", iv)))},
      {"fractional version", join(Field(iv), Field(EncryptionUtil::EncryptAesBase64(R"({"version":1e300})", iv)))},
  };
  std::vector<std::string> warnings;
  const int listener = plat::Application::AddLogMessageListener([&](const plat::LogMessage& m) {
    if (m.type == plat::LogType::Warning) warnings.push_back(m.condition);
  });
  const fs::path aside = PathOf(kProfileName).string() + SaveFileSaveLoader::UnreadableSuffix;
  // The bytes are written afresh on each call because the previous load moved the file away. The
  // way of loading is passed in, so the synchronous and asynchronous reads meet the same
  // expectations. Warnings are cleared only at the start, so those of the last call can still be
  // examined afterwards.
  const auto check = [&](const char* what, const std::vector<std::uint8_t>& bytes, auto load) {
    warnings.clear();
    WriteFile(PathOf(kProfileName), bytes);
    const auto [read, changed] = load();
    EXPECT_EQ(read, nullptr) << what;
    EXPECT_TRUE(changed) << what;
    EXPECT_FALSE(fs::exists(PathOf(kProfileName))) << what;
    ASSERT_TRUE(fs::exists(aside)) << what;
    EXPECT_EQ(ReadFile(aside), bytes) << what << ": the file kept aside (replacing the earlier one) is as it was";
    ASSERT_EQ(warnings.size(), 1u) << what;
    EXPECT_NE(warnings[0].find(std::string("\"") + kProfileName + "\""), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(aside.string()), std::string::npos) << warnings[0];
    // Neither the plain text nor the cipher text reaches the log.
    for (const char* secret : {"high", "not json", "4294967297", "1e300", "[1,2]", "\"name\":\"x\"", "fixedIv16chars0"})
      EXPECT_EQ(warnings[0].find(secret), std::string::npos) << what << ": " << warnings[0];
  };
  for (const auto& c : cases) {
    check(c.what, c.bytes, [] { return SaveFileSaveLoader::Load<ProfileRecord>(kProfileName, 1); });
    check(c.what, c.bytes, [&] {  // the asynchronous read and the facade the data APIs use
      auto read = KivSave::ReadAsync<ProfileRecord>(kProfileName, {}, 1);
      return engine_.RunUntilComplete(read);
    });
  }

  // The same file under another key: the cipher's failure, not a record.
  EncryptionUtil::SetEncryptKey("AnotherKey32LettersAndDigits0123");
  check("another key", join(Field(iv), Field(goodCipher)),
        [] { return SaveFileSaveLoader::Load<ProfileRecord>(kProfileName, 1); });
  EXPECT_NE(warnings[0].find("do not decrypt"), std::string::npos) << warnings[0];
  plat::Application::RemoveLogMessageListener(listener);

  // A record written afterwards lands in the save file; the one kept aside stays.
  auto fresh = MakeRecord("fresh", 2);
  Save(fresh, 1);
  EXPECT_EQ(SaveFileSaveLoader::Load<ProfileRecord>(kProfileName, 1).first->name, "fresh");
  EXPECT_TRUE(fs::exists(aside));
}

TEST_F(SaveFileTest, CancelledOperationsLeaveTheFileAsItWas) {
  auto old = MakeRecord("old record", 1);
  Save(old, 1);
  const auto before = ReadFile(PathOf(kProfileName));
  plat::CancellationTokenSource cts;
  cts.Cancel();

  auto replacement = MakeRecord("new record", 2);
  // Version 7 differs from the 1 passed to the save, so a stamp made before the token is checked
  // would show.
  replacement.version = 7;
  auto write = SaveFileSaveLoader::SaveAsync(kProfileName, 1, replacement, cts.Token());
  // The engine has not been run since the call: with a token that is already cancelled, the task
  // must come back finished.
  ASSERT_TRUE(write.IsCompleted());
  EXPECT_TRUE(write.IsCanceled());
  EXPECT_EQ(replacement.version, 7) << "a cancelled save changes nothing in the record";
  EXPECT_EQ(ReadFile(PathOf(kProfileName)), before);
  EXPECT_EQ(SaveFileSaveLoader::Load<ProfileRecord>(kProfileName, 1).first->name, "old record");

  auto read = SaveFileSaveLoader::LoadAsync<ProfileRecord>(kProfileName, 1, cts.Token());
  ASSERT_TRUE(read.IsCompleted());
  EXPECT_TRUE(read.IsCanceled());
  auto del = KivSave::Delete<ProfileRecord>(kProfileName, cts.Token());
  ASSERT_TRUE(del.IsCompleted());
  EXPECT_TRUE(del.IsCanceled());
  EXPECT_EQ(ReadFile(PathOf(kProfileName)), before);
  EXPECT_EQ(FolderEntries().size(), 1u);

  // The same deletion with an empty token does remove the file, which shows that the token alone
  // held back the one above.
  auto deleted = KivSave::Delete<ProfileRecord>(kProfileName, {});
  engine_.RunUntilComplete(deleted);
  EXPECT_FALSE(KivSave::IsSaveFileExist(kProfileName));
}

TEST_F(SaveFileTest, FailedReplaceKeepsTheOldFileAndLeavesNoTemporaryFile) {
  // A folder where the file should be: the final rename fails after the new contents were
  // written and flushed.
  fs::create_directory(PathOf(kProfileName));
  auto record = MakeRecord("blocked", 1);
  // The record starts at 4 and the save asks for 5. Keeping 4 after the failure means that a
  // record carries a new version only once its file is really in place.
  record.version = 4;
  auto write = SaveFileSaveLoader::SaveAsync(kProfileName, 5, record, {});
  ASSERT_TRUE(write.IsCompleted());
  EXPECT_TRUE(write.IsFaulted());
  EXPECT_EQ(record.version, 4) << "the record keeps the version of the file it came from";
  EXPECT_TRUE(fs::is_directory(PathOf(kProfileName)));
  EXPECT_EQ(FolderEntries().size(), 1u);
  EXPECT_FALSE(KivSave::IsSaveFileExist(kProfileName)) << "a folder is not a save file";
}

TEST_F(SaveFileTest, TemporaryFilesLeftByACrashAreSweptWhenTheSaveServiceStarts) {
  auto record = MakeRecord("kept", 1);
  Save(record, 1);
  const std::string saved = PathOf(kProfileName).filename().string();
  // What an interrupted write leaves: the temporary file beside its target.
  const std::vector<std::string> stale = {saved + ".Ab12Cd", "m123456.bytes.zzzzzz", "42.bytes.000000"};
  // Near misses that must survive: no .bytes part, a suffix of three or five characters, another
  // extension, and six characters with a hyphen among them.
  const std::vector<std::string> kept = {saved, "notes.txt", "42.bytes.tmp", "42.bytes.Ab12C", "42.png.Ab12Cd",
                                         "x.bytes.Ab-2Cd"};
  const std::vector<std::uint8_t> junk = {1, 2, 3};
  for (const auto& name : stale) WriteFile(folder_.path() / name, junk);
  for (const auto& name : kept) {
    // The real save is listed as kept but must not be overwritten with junk, because the last
    // check loads it.
    if (name != saved) WriteFile(folder_.path() / name, junk);
  }
  fs::create_directory(folder_.path() / "7.bytes.Dir123");  // a folder is never removed

  // Constructing the object is what triggers the sweep. The static functions used by the other
  // tests need no instance, so the variable is not used again.
  [[maybe_unused]] const KivSave service;  // the save service starts
  std::vector<std::string> left;
  for (const auto& entry : FolderEntries()) left.push_back(entry.string());
  std::sort(left.begin(), left.end());
  std::vector<std::string> expected = kept;
  expected.push_back("7.bytes.Dir123");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
  EXPECT_EQ(SaveFileSaveLoader::Load<ProfileRecord>(kProfileName, 1).first->name, "kept");
}

TEST_F(SaveFileTest, FrameworkRecordRoundTrips) {
  DownloadAssetVersionSaveDataModel record;
  record.downloadAssetVersion = "2026.12.1";
  auto write = KivSave::WriteAsync(KivSystemSaveFileName::DownloadAssetVersion, record, {});
  engine_.RunUntilComplete(write);
  // Write and read both leave the version out, so an unchanged result shows that they resolve the
  // same version for this save name.
  const auto [read, changed] =
      KivSave::Read<DownloadAssetVersionSaveDataModel>(KivSystemSaveFileName::DownloadAssetVersion);
  ASSERT_NE(read, nullptr);
  EXPECT_FALSE(changed);
  EXPECT_EQ(read->downloadAssetVersion, "2026.12.1");
  EXPECT_EQ(read->DataModelName(), "DownloadAssetVersionSaveDataModel");
}

TEST(SaveFileVersionSettingsTest, MergeRewritesVersionsAndAppendsNewNames) {
  auto settings = nlohmann::json::parse(R"({"saveFileVersionList":[
      {"saveName":"A","comment":"first","version":1},{"saveName":"B","comment":"second","version":1}]})")
                      .get<SaveFileVersionSettings>();
  SaveFileVersionSettings other;
  other.saveFileVersionList = {{"B", "changed comment", 3}, {"C", "new", 1}};
  // Entries are matched by name. B goes from version 1 to 3 but keeps its own comment, C is
  // unknown and is appended at the end, and A, absent from the other list, stays as it is.
  settings.RewriteAndMarge(&other);
  ASSERT_EQ(settings.saveFileVersionList.size(), 3u);
  EXPECT_EQ(settings.saveFileVersionList[0].version, 1);
  EXPECT_EQ(settings.saveFileVersionList[1].version, 3);
  EXPECT_EQ(settings.saveFileVersionList[1].comment, "second");
  EXPECT_EQ(settings.saveFileVersionList[2].saveName, "C");
  // A null argument is accepted and leaves the list at three entries.
  settings.RewriteAndMarge(nullptr);
  EXPECT_EQ(settings.saveFileVersionList.size(), 3u);
}

}  // namespace
}  // namespace kiv
