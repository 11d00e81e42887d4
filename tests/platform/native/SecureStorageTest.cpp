// The secure-storage stand-in: texts by key in one owner-only file, replaced whole.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/native/SecureStorage.h"
#include "tests/support/TemporaryFolder.h"

namespace plat::native {
namespace {

namespace fs = std::filesystem;

fs::perms Permissions(const fs::path& path) { return fs::status(path).permissions(); }

TEST(SecureStorageTest, TextsSurviveANewInstanceAndTheFileIsOwnerOnly) {
  test_support::TemporaryFolder folder;
  const auto file = folder.File("keys/secure.bin");
  {
    SecureStorage storage(file);
    EXPECT_EQ(storage.Get("token"), std::nullopt);
    storage.Set("token", "abc");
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
  EXPECT_EQ(SecureStorage(file).Get("k"), "v");
  EXPECT_EQ(Permissions(file) & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

TEST(SecureStorageTest, ADamagedFileIsReportedAndLeftAsItIs) {
  test_support::TemporaryFolder folder;
  const auto file = folder.File("secure.bin");
  SecureStorage(file).Set("key", "a longer value");
  const auto size = fs::file_size(file);
  for (const auto& cut : {size - 1, std::uintmax_t{6}, std::uintmax_t{2}}) {
    fs::resize_file(file, cut);
    SecureStorage storage(file);
    EXPECT_THROW((void)storage.Get("key"), SecureStorageException) << cut;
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
  EXPECT_EQ(storage.Get("key"), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace plat::native
