// The player preferences: values of three kinds by key, kept in one file under the
// persistent data path that is replaced whole on every change; the device language.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/support/TemporaryFolder.h"

namespace plat {
namespace {

// Points each engine at a temporary folder of the test's own. The folder is a member while the
// engines are locals of the test bodies, so it outlives them and a second engine finds the file
// the first one left.
class PlayerPrefsTest : public ::testing::Test {
 protected:
  EngineSettings Settings() const {
    EngineSettings settings;
    settings.persistentDataPath = folder.path().string();
    return settings;
  }
  // Reads the raw bytes past PlayerPrefs, so a test sees what is on disk and not what the engine
  // holds in memory. A file that can't be opened gives an empty string.
  std::string FileText() const {
    std::ifstream in(folder.File("PlayerPrefs.json"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  test_support::TemporaryFolder folder;
};

TEST_F(PlayerPrefsTest, ValuesOfEachKindSurviveARestartAndOtherKindsReadAsTheDefault) {
  {
    // This engine ends with the block, before the next one is made, so the values read below had
    // to pass through the file.
    Engine engine(Settings());
    PlayerPrefs::SetInt("count", -42);
    PlayerPrefs::SetFloat("volume", 0.25f);
    // Bytes outside ASCII must come back unchanged. The space after the last escape is needed: a
    // hex escape takes as many hex digits as follow, and the "a" of "angler" is one.
    PlayerPrefs::SetString("name", "\xe9\x87\xa3 angler");
    PlayerPrefs::SetInt("count", 7);  // replaces
  }
  Engine engine(Settings());
  EXPECT_EQ(PlayerPrefs::FilePath(), folder.File("PlayerPrefs.json").string());
  EXPECT_EQ(PlayerPrefs::GetInt("count"), 7);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "\xe9\x87\xa3 angler");

  // A key holds one kind; another kind, or no key, gives the caller's default.
  EXPECT_EQ(PlayerPrefs::GetInt("volume", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("count", "none"), "none");
  // The integer 7 is not converted to 7.0: the stored kind has to match, even between the two
  // number kinds.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("count", 2.5f), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 11), 11);
  EXPECT_TRUE(PlayerPrefs::HasKey("name"));
  EXPECT_FALSE(PlayerPrefs::HasKey("missing"));

  // The file holds exactly the current values and nothing is left beside it.
  EXPECT_EQ(nlohmann::json::parse(FileText()),
            (nlohmann::json{{"count", 7}, {"volume", 0.25}, {"name", "\xe9\x87\xa3 angler"}}));
  // Counts the folder's entries: one means that replacing the file left no temporary file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllRemoveWhatTheyName) {
  Engine engine(Settings());
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetString("b", "two");
  PlayerPrefs::DeleteKey("a");
  // Deleting a key that was not set must neither fail nor disturb "b".
  PlayerPrefs::DeleteKey("never set");
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetString("b"), "two");

  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  // Deleting everything removes the file itself and does not leave an empty one.
  EXPECT_FALSE(std::filesystem::exists(folder.File("PlayerPrefs.json")));
  PlayerPrefs::DeleteAll();  // nothing left to delete is no error
  PlayerPrefs::SetInt("after", 3);
  EXPECT_EQ(PlayerPrefs::GetInt("after"), 3);
}

TEST_F(PlayerPrefsTest, DamagedFileReadsAsNoPreferencesAndTheNextChangeRewritesItWhole) {
  // A cut-off object, valid JSON whose top level is an array, and bytes that are no JSON. The
  // first still shows a readable "a", yet nothing is salvaged from it.
  for (const std::string& damaged : {std::string("{\"a\":1,"), std::string("[1,2]"), std::string("\x01\x02", 2)}) {
    SCOPED_TRACE(damaged);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the engine below starts and can read the file.
    std::ofstream(folder.File("PlayerPrefs.json"), std::ios::binary | std::ios::trunc) << damaged;
    Engine engine(Settings());
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("a", 5), 5);
    PlayerPrefs::SetInt("b", 2);
    // Parsing would throw if any damaged text were left around the new value.
    EXPECT_EQ(nlohmann::json::parse(FileText()), (nlohmann::json{{"b", 2}}));
  }
}

TEST(ApplicationTest, SystemLanguageIsEnglishUntilSetAndBelongsToItsEngine) {
  {
    Engine engine;
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::English);
    Application::set_systemLanguage(SystemLanguage::ChineseTraditional);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::ChineseTraditional);
  }
  Engine next;
  EXPECT_EQ(Application::systemLanguage(), SystemLanguage::English) << "a new engine starts from the default";
}

}  // namespace
}  // namespace plat
