// The secure-storage stand-in: texts by key in one owner-only file, replaced whole, each
// value sealed with AES-256-GCM under a key file of its own; what a wrong key, a damaged
// entry or a damaged file does.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/native/SecureStorage.h"
#include "tests/support/TemporaryFolder.h"

namespace plat::native {
namespace {

namespace fs = std::filesystem;

// Checks the storage from outside, through the bytes and permissions of its files, as well as
// through its own methods. Tests write with one instance and read with a new one, so an answer
// must come from the disk and not from memory. They then change the file, the key or the folder
// and check what throws, what reads as absent and which bytes stay untouched. Two kinds of damage
// are kept apart: a file whose layout cannot be read may be set aside whole, while a single entry
// that does not open fails alone and stays in place.
fs::perms Permissions(const fs::path& path) { return fs::status(path).permissions(); }

// Reads in binary so that bytes arrive unchanged. A file that cannot be opened gives an empty
// string.
std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary and closes at the end of the statement, so the bytes are written
// before the caller goes on.
void Overwrite(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes; }

TEST(SecureStorageTest, TextsSurviveANewInstanceAndTheFileIsOwnerOnly) {
  test_support::TemporaryFolder folder;
  const auto file = folder.File("keys/secure.bin");
  {
    SecureStorage storage(file);
    EXPECT_EQ(storage.Get("token"), std::nullopt);
    storage.Set("token", "abc");
    // The explicit length keeps the zero byte; built from the literal alone, the string would end
    // after "a".
    storage.Set("binary", std::string("a\0b\nc", 5));
    storage.Set("empty", "");
    storage.Set("token", "replaced");
    EXPECT_TRUE(storage.Remove("empty"));
    EXPECT_FALSE(storage.Remove("never"));
  }
  SecureStorage reopened(file);
  EXPECT_EQ(reopened.Get("token"), "replaced");
  EXPECT_EQ(reopened.Get("binary"), std::string("a\0b\nc", 5));
  EXPECT_EQ(reopened.Get("empty"), std::nullopt);
  // The names come sorted, not in the order of writing: "token" was set first.
  EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{"binary", "token"}));
  EXPECT_EQ(Permissions(file) & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

TEST(SecureStorageTest, AFileFoundReadableByOthersIsTightened) {
  test_support::TemporaryFolder folder;
  const auto file = folder.File("secure.bin");
  SecureStorage(file).Set("k", "v");
  fs::permissions(file, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
  // Opening and reading through a new instance is enough to take the extra permissions away; no
  // write is needed.
  EXPECT_EQ(SecureStorage(file).Get("k"), "v");
  EXPECT_EQ(Permissions(file) & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

TEST(SecureStorageTest, ADamagedFileIsReportedAndLeftAsItIs) {
  test_support::TemporaryFolder folder;
  const auto file = folder.File("secure.bin");
  SecureStorage(file).Set("key", "a longer value");
  const auto size = fs::file_size(file);
  // The cuts shrink step by step: one byte short, then 6 bytes, which ends inside the first length
  // after the 4-byte marker, then 2, which ends inside the marker.
  for (const auto& cut : {size - 1, std::uintmax_t{6}, std::uintmax_t{2}}) {
    fs::resize_file(file, cut);
    SecureStorage storage(file);
    EXPECT_THROW((void)storage.Get("key"), SecureStorageException) << cut;
    // The failed read must not rewrite the file, or what could still be recovered from it would be
    // lost.
    EXPECT_EQ(fs::file_size(file), cut);
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "{\"key\":\"value\"}";
  EXPECT_THROW((void)SecureStorage(file).Keys(), SecureStorageException);
}

TEST(SecureStorageTest, AFailedWriteKeepsTheEntriesAndLeavesNoTemporaryFile) {
  test_support::TemporaryFolder folder;
  const auto file = folder.File("secure.bin");
  SecureStorage storage(file);
  storage.Set("key", "old");
  // The rename over the file cannot succeed once a non-empty folder stands in its place.
  fs::remove(file);
  fs::create_directories(file / "blocker");
  EXPECT_THROW(storage.Set("key", "new"), std::system_error);
  // The failed write must not leave "new" in memory, where it would differ from what was last
  // stored.
  EXPECT_EQ(storage.Get("key"), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(SecureStorageTest, ValuesAreSealedUnderAKeyFileMadeOnFirstUseAndFreshOnEveryWrite) {
  test_support::TemporaryFolder folder;
  const auto file = folder.File("data/secure.bin");
  const auto keyFile = folder.File("settings/secure.key");
  SecureStorage storage(file, keyFile);
  EXPECT_FALSE(fs::exists(keyFile)) << "nothing is made before the first write";
  storage.Set("token", "the value in the clear");
  ASSERT_TRUE(fs::exists(keyFile));
  EXPECT_EQ(Permissions(keyFile) & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  const std::string key = Bytes(keyFile);
  // Asserted before the search below, because an empty key would be found at position 0 of
  // whatever text is searched.
  ASSERT_EQ(key.size(), SecureStorage::KeySize);
  const std::string first = Bytes(file);
  EXPECT_EQ(first.find("the value"), std::string::npos);
  EXPECT_EQ(first.find(key), std::string::npos);
  EXPECT_NE(first.find("token"), std::string::npos) << "names stay readable, bound to their values";
  // The same value written again is sealed under a fresh nonce.
  storage.Set("token", "the value in the clear");
  EXPECT_NE(Bytes(file), first);
  EXPECT_EQ(Bytes(keyFile), key) << "the key is made once";
  EXPECT_EQ(SecureStorage(file, keyFile).Get("token"), "the value in the clear");
}

TEST(SecureStorageTest, AnEntryUnderAnotherKeyOrDamagedIsUnreadableAndKeptAsItIs) {
  test_support::TemporaryFolder folder;
  const auto file = folder.File("secure.bin");
  const auto keyFile = folder.File("keys/secure.key");
  {
    SecureStorage storage(file, keyFile);
    storage.Set("a", "first value");
    storage.Set("b", "second value");
  }
  // The exact bytes to return to, used below to show that writes under another key did not reseal
  // these entries.
  const std::string stored = Bytes(file);
  // Another key (a copied data folder on a machine of its own), or no key file at all.
  for (const auto& other : {folder.File("other.key"), folder.File("missing/none.key")}) {
    SecureStorage storage(file, other);
    // This write creates other.key and rewrites the file, so a and b have to be carried over
    // without being opened. The second path gets no write and stays without a key file.
    if (other.filename() == "other.key") storage.Set("c", "made under the other key");
    EXPECT_THROW((void)storage.Get("a"), SecureStorageException) << other;
    EXPECT_THROW((void)storage.Get("b"), SecureStorageException) << other;
    // A name that is not stored gives null even without the right key; the exception is for
    // entries that exist but do not open.
    EXPECT_EQ(storage.Get("never"), std::nullopt);
    EXPECT_EQ(storage.SetAsideIfUnreadable(), std::nullopt) << "a readable file is not set aside";
  }
  EXPECT_FALSE(fs::exists(folder.File("missing/none.key"))) << "a read makes no key";
  SecureStorage own(file, keyFile);
  EXPECT_EQ(own.Get("a"), "first value") << "the other key's write kept the entries as they were";
  EXPECT_THROW((void)own.Get("c"), SecureStorageException);
  // An entry can be removed although its value cannot be opened with this key. The file then
  // equals the snapshot byte for byte.
  ASSERT_TRUE(own.Remove("c"));
  EXPECT_EQ(Bytes(file), stored);

  // A changed byte in a value, and a value moved to another name: unreadable, and a read
  // leaves the file as it is; writing another entry keeps the damaged one's bytes.
  std::string damaged = stored;
  // "KSS2", then a's name and sealed value (12 + 11 + 16 bytes), then b's name and value.
  const std::size_t at = 4 + (4 + 1) + (4 + 39) + (4 + 1) + 4 + 20;
  // The offset is 81 and b's sealed value starts at 61, so the changed bit lies 20 bytes in: past
  // the 12-byte nonce, within the 12 bytes of encrypted text. The authentication tag then no
  // longer matches.
  damaged[at] = static_cast<char>(damaged[at] ^ 0x01);
  std::string swapped = stored;
  // Byte 8 follows the 4-byte marker and the 4-byte length, and is the whole of a's name. The
  // value's bytes are intact, so it is the binding to the name that makes opening fail.
  swapped[4 + 4] = 'x';  // a's value now under the name "x"
  for (const auto& bytes : {damaged, swapped}) {
    Overwrite(file, bytes);
    SecureStorage storage(file, keyFile);
    // The layout still parses in both cases, so one bad entry does not cause the whole file to be
    // moved away.
    EXPECT_EQ(storage.SetAsideIfUnreadable(), std::nullopt);
    const std::string name = bytes == damaged ? "b" : "x";
    try {
      (void)storage.Get(name);
      // Reached if Get returns instead of throwing.
      ADD_FAILURE() << name << " opened";
    } catch (const SecureStorageException& e) {
      EXPECT_NE(std::string(e.what()).find("\"" + name + "\""), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("cannot be read"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Bytes(file), bytes);
    storage.Set("new", "value");
    // Read through a new instance, so this shows that the bad entry was carried into the rewritten
    // file and neither dropped nor mended.
    EXPECT_THROW((void)SecureStorage(file, keyFile).Get(name), SecureStorageException);
    EXPECT_EQ(SecureStorage(file, keyFile).Get("new"), "value");
  }
}

TEST(SecureStorageTest, AFileThatIsNoStorageIsSetAsideWithAWarningAndStorageStartsEmpty) {
  test_support::TemporaryFolder folder;
  const auto file = folder.File("SecureStorage.bin");
  const auto keyFile = folder.File("secure.key");
  SecureStorage(file, keyFile).Set("key", "a longer value");
  const std::string whole = Bytes(file);
  Engine engine;
  std::vector<std::string> warnings;
  // The listener holds the warnings vector by reference, so it is removed before the test ends.
  const auto listener = Application::AddLogMessageListener([&](const LogMessage& m) {
    if (m.type == LogType::Warning) warnings.push_back(m.condition);
  });
  // Four files without a readable layout: empty, one byte short, half a marker, and text of
  // another format.
  for (const std::string& bytes : {std::string(), whole.substr(0, whole.size() - 1), std::string("KS"),
                                   std::string("{\"key\":\"value\"}")}) {
    Overwrite(file, bytes);
    warnings.clear();
    SecureStorage storage(file, keyFile);
    const auto aside = storage.SetAsideIfUnreadable();
    ASSERT_TRUE(aside) << bytes.size();
    // The name is the same on each pass, so from the second pass on the file set aside earlier is
    // replaced by the new one.
    EXPECT_EQ(aside->string(), file.string() + ".unreadable");
    EXPECT_EQ(Bytes(*aside), bytes) << "moved aside as it was";
    EXPECT_FALSE(fs::exists(file));
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(aside->string()), std::string::npos) << warnings[0];
    EXPECT_EQ(storage.Get("key"), std::nullopt);
    // The same instance goes on working after the move, and its next write makes a fresh file.
    storage.Set("key", "after");
    EXPECT_EQ(SecureStorage(file, keyFile).Get("key"), "after");
  }
  Application::RemoveLogMessageListener(listener);
  // A readable file, or none, is left alone.
  EXPECT_EQ(SecureStorage(file, keyFile).SetAsideIfUnreadable(), std::nullopt);
  EXPECT_EQ(SecureStorage(folder.File("none.bin"), keyFile).SetAsideIfUnreadable(), std::nullopt);
}

TEST(SecureStorageTest, AFileOfTheFirstLayoutIsReadAndSealedAtOnce) {
  test_support::TemporaryFolder folder;
  const auto file = folder.File("secure.bin");
  const auto keyFile = folder.File("secure.key");
  std::string plain = "KSS1";
  for (const std::string part : {"token", "plain secret"}) {
    // Writes the length as four bytes, lowest first: "token" gives 5, 0, 0, 0. One byte is enough
    // for the size because both parts are short.
    for (int i = 0; i < 4; ++i) plain.push_back(static_cast<char>(i == 0 ? part.size() : 0));
    plain += part;
  }
  Overwrite(file, plain);
  SecureStorage storage(file, keyFile);
  EXPECT_EQ(storage.Get("token"), "plain secret");
  // Reading alone rewrote the file: the value is no longer in the clear, though nothing was set.
  EXPECT_EQ(Bytes(file).find("plain secret"), std::string::npos);
  EXPECT_EQ(SecureStorage(file, keyFile).Get("token"), "plain secret");
}

}  // namespace
}  // namespace plat::native
