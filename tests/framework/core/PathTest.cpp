/*
 * Checks path building, file reading and writing, folder listing and one JSON-read settings type
 * against real files and a local HTTP server. Tests using the fixture get an engine of their own,
 * whose persistent data folder is the root for the files they write. Expected bytes are written
 * and inspected with plain streams, so an error in the code under test cannot cancel itself out
 * between its own write and read. Failures are checked by exception type: invalid_argument for a
 * refused path, filesystem_error for the disk, WebRequestException for a download.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/file/DirectoryNameListSettings.h"
#include "framework/core/file/DirectoryUtil.h"
#include "framework/core/file/FileUtils.h"
#include "framework/core/file/PathUtil.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/net/WebRequest.h"
#include "tests/peers/web/NetTestPeers.h"

namespace kiv {
namespace {

namespace fs = std::filesystem;

// A fresh engine whose persistent data folder (removed with it) holds the test's files.
class FileFixture : public ::testing::Test {
 protected:
  [[nodiscard]] std::string Root() const { return plat::Application::persistentDataPath(); }
  [[nodiscard]] std::string In(const std::string& relative) const { return Root() + "/" + relative; }
  // Reads in binary mode, so no newline translation hides what is on disk. A file that cannot be
  // opened gives an empty vector rather than an error.
  static std::vector<std::uint8_t> RawBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Replaces any earlier content, and the bytes are flushed when the stream is destroyed on
  // return. Missing parent folders are not created and a failed open goes unreported, so tests
  // create folders first.
  static void WriteRaw(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  plat::Engine engine;
};

// --- PathUtil --------------------------------------------------------------------------------

TEST(PathUtil, AddFileNameEndPathPutsTheSuffixBeforeTheExtension) {
  struct Case {
    const char* path;
    const char* expected;
  };
  // Only the last dot of the last component starts an extension: "a/b.tar.gz" splits before ".gz",
  // while the dot in "dir.v2/file" belongs to the folder and the suffix goes at the end. The
  // result is also tidied: "a//b.png" loses its doubled slash and "dir/file." its trailing dot.
  const std::vector<Case> cases = {
      {"dir/file.txt", "dir/file_x.txt"}, {"file.txt", "file_x.txt"},     {"dir/file", "dir/file_x"},
      {"dir.v2/file", "dir.v2/file_x"},   {"a/b.tar.gz", "a/b.tar_x.gz"}, {"/file.txt", "/file_x.txt"},
      {"a//b.png", "a/b_x.png"},          {"dir/file.", "dir/file_x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(PathUtil::AddFileNameEndPath(c.path, "_x"), c.expected);
  }
  EXPECT_EQ(PathUtil::GetFilePathWithoutExtension("dir/sub/file.txt"), "dir/sub/file");
  EXPECT_EQ(PathUtil::GetFilePathWithoutExtension("file.txt"), "file");
}

TEST_F(FileFixture, SavePathIsTheFilesFolderFollowedDirectlyByThePath) {
  // The expected root is canonicalised because GetSaveRootPath returns the resolved form; a data
  // folder reached through a symbolic link would otherwise compare unequal.
  const std::string root = fs::weakly_canonical(Root()).string();
  EXPECT_EQ(PathUtil::GetSaveRootPath(), root);
  EXPECT_EQ(PathUtil::GetSavePath("/a.bytes"), root + "/a.bytes");
  EXPECT_EQ(PathUtil::GetSavePath("a.bytes"), root + "a.bytes") << "without the leading / the name runs on";
  // Joined to a root of /r/s this would normalise to /r/a.bytes, outside the save folder, so it is
  // refused rather than resolved.
  EXPECT_THROW((void)PathUtil::GetSavePath("/../a.bytes"), std::invalid_argument);
}

TEST_F(FileFixture, FolderPathsStayInsideTheirFolder) {
  plat::Application::set_streamingAssetsPath("/app/streaming");
  // "Assets" appears twice on purpose. Cutting at the first one would give /work, cutting at the
  // last gives /work/Assets/game, which the git paths below build on.
  plat::Application::set_dataPath("/work/Assets/game/Assets");

  EXPECT_EQ(PathUtil::GetStreamingAssetsPath("audio/a.ogg"), "/app/streaming/audio/a.ogg");
  // The address has a fixed prefix and does not use the streaming folder set above.
  EXPECT_EQ(PathUtil::StreamingAssetURLForPath("audio/a.ogg"), "file:///android_asset/audio/a.ogg");
  EXPECT_EQ(PathUtil::GetAssetRootPath(), "/work/Assets/game/Assets/");
  EXPECT_EQ(PathUtil::GetAssetPath("Settings/x.json"), "/work/Assets/game/Assets/Settings/x.json");
  EXPECT_EQ(PathUtil::GetGitPath("Tools/gen"), "/work/Assets/game/Tools/gen") << "only the last /Assets goes";
  EXPECT_EQ(PathUtil::GetGitSavePath("a.json"), "/work/Assets/game/SaveData/a.json");
  // Two dots are refused only as a whole path component, not inside a name.
  EXPECT_EQ(PathUtil::GetStreamingAssetsPath("name..with..dots"), "/app/streaming/name..with..dots");

  struct Case {
    const char* name;
    std::string (*join)(std::string_view);
  };
  // The order matters: the absolute-path loop below picks entries by index.
  const std::vector<Case> joins = {
      {"streaming", &PathUtil::GetStreamingAssetsPath},
      {"url", &PathUtil::StreamingAssetURLForPath},
      {"asset", &PathUtil::GetAssetPath},
      {"git", &PathUtil::GetGitPath},
      {"git save", &PathUtil::GetGitSavePath},
  };
  for (const auto& join : joins) {
    // The second path goes down one folder and then up two. The third, "a/..", resolves to the
    // folder itself and is still refused, so the rule is about the component, not only where the
    // path ends up.
    for (const char* escaping : {"../secret", "a/../../secret", "a/.."}) {
      SCOPED_TRACE(std::string(join.name) + " " + escaping);
      EXPECT_THROW((void)join.join(escaping), std::invalid_argument);
    }
  }
  // Index 2, the asset join, is left out, so nothing is asserted here about absolute paths given
  // to it.
  for (const auto& join : {joins[0], joins[1], joins[3], joins[4]}) {
    SCOPED_TRACE(join.name);
    EXPECT_THROW((void)join.join("/etc/passwd"), std::invalid_argument) << "an absolute path would replace the folder";
  }
}

TEST_F(FileFixture, IsFileExistIsTrueForFilesOnly) {
  WriteRaw(In("present.bin"), {1});
  fs::create_directories(In("folder"));
  EXPECT_TRUE(PathUtil::IsFileExist(In("present.bin")));
  EXPECT_FALSE(PathUtil::IsFileExist(In("folder")));
  EXPECT_FALSE(PathUtil::IsFileExist(In("missing.bin")));
}

// --- FileUtils -------------------------------------------------------------------------------

TEST_F(FileFixture, WriteCreatesMissingFoldersAndReadsBack) {
  const std::string text = In("new/nested/file.txt");
  ASSERT_TRUE(FileUtils::WriteString("h\xC3\xA9llo\n", text));
  std::string read;
  ASSERT_TRUE(FileUtils::ReadString(read, text));
  EXPECT_EQ(read, "h\xC3\xA9llo\n");
  // The raw bytes are compared because ReadString strips a byte-order mark, so the round trip
  // above would pass even if one had been written.
  EXPECT_EQ(RawBytes(text), (std::vector<std::uint8_t>{'h', 0xC3, 0xA9, 'l', 'l', 'o', '\n'})) << "no byte-order mark";

  // Zeros catch code that stops at a terminator; 10 and 13 catch newline translation.
  const std::vector<std::uint8_t> bytes = {0, 255, 0, 10, 13, 0};
  const std::string binary = In("other/data.bin");
  ASSERT_TRUE(FileUtils::WriteBinary(bytes, binary));
  std::vector<std::uint8_t> back;
  ASSERT_TRUE(FileUtils::ReadBinary(back, binary));
  EXPECT_EQ(back, bytes);

  ASSERT_TRUE(FileUtils::WriteBinary({7}, binary));
  // The vector still holds six bytes from the earlier read, so this also shows that reading
  // replaces the content instead of appending.
  ASSERT_TRUE(FileUtils::ReadBinary(back, binary));
  EXPECT_EQ(back, std::vector<std::uint8_t>{7}) << "a shorter write truncates";
}

TEST_F(FileFixture, ReadStringHonoursByteOrderMarks) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::string expected;
  };
  // The UTF-32 LE mark FF FE 00 00 begins with the UTF-16 LE mark FF FE, so the longer one has to
  // be tried first. In the big-endian case D83D DE00 is a surrogate pair for U+1F600, four bytes
  // in UTF-8. A stray FF becomes U+FFFD, and that literal is split because "b" would be read as
  // another hex digit.
  const std::vector<Case> cases = {
      {"utf-8 mark", {0xEF, 0xBB, 0xBF, 'a', 'b'}, "ab"},
      {"utf-16 le", {0xFF, 0xFE, 'a', 0, 0xE9, 0}, "a\xC3\xA9"},
      {"utf-16 be", {0xFE, 0xFF, 0, 'a', 0xD8, 0x3D, 0xDE, 0x00}, "a\xF0\x9F\x98\x80"},
      {"utf-32 le", {0xFF, 0xFE, 0, 0, 'z', 0, 0, 0}, "z"},
      {"ill-formed utf-8",
       {'a', 0xFF, 'b'},
       "a\xEF\xBF\xBD"
       "b"},
      {"empty", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteRaw(In("text.txt"), c.bytes);
    // Starting from a non-empty string makes the empty file prove that the output is cleared.
    std::string read = "stale";
    ASSERT_TRUE(FileUtils::ReadString(read, In("text.txt")));
    EXPECT_EQ(read, c.expected);
  }
}

TEST_F(FileFixture, FailuresAreThrownWithTheSystemError) {
  std::vector<std::uint8_t> bytes;
  std::string text;
  // A try block is used instead of EXPECT_THROW so that the error code can be inspected.
  try {
    (void)FileUtils::ReadBinary(bytes, In("missing.bin"));
    FAIL() << "a missing file is a failure";
  } catch (const fs::filesystem_error& e) {
    EXPECT_EQ(e.code().value(), ENOENT);
  }
  EXPECT_THROW((void)FileUtils::ReadString(text, In("no/such/folder.txt")), fs::filesystem_error);
  EXPECT_THROW((void)FileUtils::WriteString("x", "no-folder-part.txt"), fs::filesystem_error);
  EXPECT_FALSE(fs::exists("no-folder-part.txt"));
  // A regular file stands where a folder is needed, so creating the parent must fail.
  WriteRaw(In("blocker"), {1});
  EXPECT_THROW((void)FileUtils::WriteBinary({1}, In("blocker/inside.bin")), fs::filesystem_error)
      << "the folder to create is a file";
}

TEST_F(FileFixture, WebAddressesAreDownloadedAndBrokenDownloadsFail) {
  plat::Engine engine;
  plat::test::LocalHttpServer server;
  std::string text;
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(FileUtils::ReadString(text, server.Url("/hello")));
  EXPECT_EQ(text, "hello body");
  // At 70000 bytes the body does not fit in a single 64 KiB buffer, so it has to be assembled from
  // pieces.
  EXPECT_TRUE(FileUtils::ReadBinary(bytes, server.Url("/large/70000")));
  EXPECT_EQ(bytes, std::vector<std::uint8_t>(70000, 'x'));

  // This marker goes into both failing string reads and must come out unchanged, so callers keep
  // their old value when a download throws.
  text = "kept";
  for (const char* path : {"/status/404", "/truncated"}) {
    SCOPED_TRACE(path);
    EXPECT_THROW((void)FileUtils::ReadString(text, server.Url(path)), plat::WebRequestException);
    EXPECT_THROW((void)FileUtils::ReadBinary(bytes, server.Url(path)), plat::WebRequestException);
  }
  EXPECT_EQ(text, "kept") << "nothing partial is returned";
  EXPECT_THROW((void)FileUtils::ReadBinary(bytes, "file://" + In("blocker")), plat::WebRequestException)
      << "only http and https are fetched";
}

TEST_F(FileFixture, AsyncReadsPollTheDownloadOnceAFrameWhileFramesGoOn) {
  plat::test::LocalHttpServer server;
  auto hello = FileUtils::ReadStringAsync(server.Url("/hello"));
  EXPECT_FALSE(hello.IsCompleted()) << "the read does not block the caller";
  EXPECT_EQ(engine.RunUntilComplete(hello), "hello body");
  auto large = FileUtils::ReadBinaryAsync(server.Url("/large/70000"));
  EXPECT_EQ(engine.RunUntilComplete(large), std::vector<std::uint8_t>(70000, 'x'));
  // The HTTP error does not surface at the call but when the task's result is taken.
  auto missing = FileUtils::ReadStringAsync(server.Url("/status/404"));
  EXPECT_THROW((void)engine.RunUntilComplete(missing), plat::WebRequestException);

  // A reply that never comes: frames keep running, and cancelling ends the read.
  plat::CancellationTokenSource cts;
  auto silent = FileUtils::ReadBinaryAsync(server.Url("/silent"), cts.Token());
  // The three earlier reads account for three requests, so the fourth is the silent one. Waiting
  // for it ensures the request has reached the server before frames are counted.
  ASSERT_TRUE(server.WaitForRequests(4));
  const auto frame = plat::Time::frameCount();
  engine.StepFrames(3);
  EXPECT_EQ(plat::Time::frameCount(), frame + 3);
  EXPECT_FALSE(silent.IsCompleted());
  cts.Cancel();
  // One frame is allowed after Cancel for the polling read to notice it and end.
  engine.StepFrame();
  EXPECT_TRUE(silent.IsCanceled());

  WriteRaw(In("local.txt"), {0xEF, 0xBB, 0xBF, 'h', 'i'});
  auto local = FileUtils::ReadStringAsync(In("local.txt"));
  // No frame has been stepped since the call, and Result is read directly below, so an incomplete
  // task must stop the test here.
  ASSERT_TRUE(local.IsCompleted()) << "a local file is read at once";
  EXPECT_EQ(local.Result(), "hi");
}

TEST_F(FileFixture, DataPathIsTheApplicationsDataPathSetting) {
  EXPECT_EQ(PathUtil::DataPath(), plat::Application::persistentDataPath()) << "by default the persistent data path";
  EXPECT_EQ(PathUtil::GetAssetRootPath(), Root() + "/");
  plat::Application::set_dataPath("/app/data");
  EXPECT_EQ(PathUtil::GetAssetPath("a.json"), "/app/data/a.json");
  plat::EngineSettings settings;
  settings.dataPath = "/bundle";
  // Built while the fixture's engine still exists; the newer engine's settings are the ones the
  // path functions then see.
  plat::Engine configured(settings);
  EXPECT_EQ(PathUtil::DataPath(), "/bundle");
}

TEST_F(FileFixture, DeleteRemovesFilesAndToleratesMissingOnes) {
  WriteRaw(In("gone.bin"), {1, 2});
  EXPECT_TRUE(FileUtils::Delete(In("gone.bin")));
  EXPECT_FALSE(fs::exists(In("gone.bin")));
  // Deleting again still returns true: the result means the file is absent, not that this call
  // removed it. The next line extends this to a missing parent folder.
  EXPECT_TRUE(FileUtils::Delete(In("gone.bin")));
  EXPECT_TRUE(FileUtils::Delete(In("never/was.bin")));
  fs::create_directories(In("folder"));
  // The folder is empty, which std::filesystem::remove would delete, so the refusal has to come
  // from an explicit check.
  EXPECT_THROW((void)FileUtils::Delete(In("folder")), fs::filesystem_error);
  EXPECT_TRUE(fs::is_directory(In("folder"))) << "a folder is not deleted";
}

// --- DirectoryUtil -----------------------------------------------------------------------------

TEST_F(FileFixture, DirectoryListings) {
  plat::Application::set_dataPath(In("Assets"));
  fs::create_directories(In("Assets/Scripts/Core/Inner"));
  fs::create_directories(In("Assets/Scripts/Ui"));
  WriteRaw(In("Assets/Scripts/readme.txt"), {});
  WriteRaw(In("Assets/Scripts/Main.cpp"), {});
  WriteRaw(In("Assets/Scripts/Core/Core.h"), {});
  WriteRaw(In("Assets/Scripts/Core/Inner/Deep.cpp"), {});
  WriteRaw(In("Assets/Scripts/Core/Inner/Deep.cpp.bak"), {});

  auto names = DirectoryUtil::GetDirectoryNameArray("Scripts");
  // Directory iteration order is unspecified, so results are sorted before comparing.
  std::sort(names.begin(), names.end());
  // Only direct subfolders count: "Inner" lies one level deeper and the two files beside "Core"
  // are skipped.
  EXPECT_EQ(names, (std::vector<std::string>{"Core", "Ui"}));
  EXPECT_THROW((void)DirectoryUtil::GetDirectoryNameArray("../.."), std::invalid_argument);
  EXPECT_THROW((void)DirectoryUtil::GetDirectoryNameArray("Missing"), fs::filesystem_error);

  const std::string rootDir = In("Assets/Scripts");
  // Unlike the name listing, this takes a full path and descends into subfolders. Files ending in
  // .h and .cpp are kept, and the final extension decides, so "Deep.cpp.bak" is dropped along with
  // "readme.txt".
  auto files = DirectoryUtil::GetDirectoryCsFilePathArray(rootDir);
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{rootDir + "/Core/Core.h", rootDir + "/Core/Inner/Deep.cpp",
                                             rootDir + "/Main.cpp"}));
}

TEST(DirectoryNameListSettings, ReadFromTheAssetJson) {
  const auto settings = nlohmann::json::parse(R"({"directoryNameList": ["Pages", "Dialogs"]})")
                            .get<DirectoryNameListSettings>();
  EXPECT_EQ(settings.DirectoryNameList(), (std::vector<std::string>{"Pages", "Dialogs"}));
  // A missing key gives an empty list instead of a JSON exception.
  EXPECT_TRUE(nlohmann::json::object().get<DirectoryNameListSettings>().DirectoryNameList().empty());
}

}  // namespace
}  // namespace kiv
