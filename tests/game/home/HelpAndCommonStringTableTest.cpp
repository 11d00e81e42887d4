// The shipped "HelpString" and "CommonString" tables: every help key the game's code names
// ("iBtn_…") and every common key the home page, its pickers and its list frame look up has
// a text in every locale (its own or its fallback's); a help text opens with its title.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "platform/assets/AssetStore.h"
#include "platform/engine/Engine.h"
#include "platform/localization/LocalizationSystem.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu {
namespace {

namespace fs = std::filesystem;

std::string ReadSource(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The first group of every match of `pattern` in the sources under `folder`.
std::set<std::string> Literals(const fs::path& folder, const std::regex& pattern) {
  std::set<std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const auto ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    const std::string text = ReadSource(entry.path());
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) out.insert((*it)[1].str());
  }
  return out;
}

class HelpAndCommonStringTableTest : public ::testing::Test {
 protected:
  [[nodiscard]] std::string TextOf(const std::string& table, const std::string& key, const plat::Locale& locale) {
    return localization.GetLocalizedString(plat::TableReference::ByName(table), key, locale);
  }
  static bool Missing(const std::string& text) { return text.empty() || text.starts_with("No text for"); }

  const fs::path game = fs::path(NEROLU_PROJECT_ASSETS).parent_path() / "game";
  plat::Engine engine;
  test_support::TemporaryFolder folder;
  plat::AssetStore store{plat::AssetStoreSettings{NEROLU_PROJECT_ASSETS, folder.path() / "cache", nullptr}};
  plat::LocalizationSystem localization{store};
};

TEST_F(HelpAndCommonStringTableTest, EveryHelpKeyOfTheGamesCodeHasATitledTextInEveryLocale) {
  const auto keys = Literals(game, std::regex(R"re("(iBtn_\w+)")re"));
  for (const char* expected : {"iBtn_Home_Energy", "iBtn_Home_AutoZavo", "iBtn_SkillEffect_Revival", "iBtn_LandFilter_MajorZavo"})
    EXPECT_TRUE(keys.contains(expected)) << "the walk finds " << expected;
  for (const auto& key : keys) {
    for (const plat::Locale& locale : localization.GetAvailableLocales()) {
      const std::string text = TextOf("HelpString", key, locale);
      EXPECT_FALSE(Missing(text)) << key << " in " << locale.code;
      EXPECT_NE(text.find("\n---\n"), std::string::npos) << key << ": a title, then the text";
    }
  }
}

TEST_F(HelpAndCommonStringTableTest, EveryCommonKeyOfTheHomePageItsPickersAndItsListsHasATextInEveryLocale) {
  auto keys = Literals(game / "home", std::regex(R"re(CommonStr(?:Array)?\("(\w+)"\))re"));
  for (const char* expected : {"Confirm", "Cancel", "Empty", "TipsMessage"})
    EXPECT_TRUE(keys.contains(expected)) << "the walk finds " << expected;
  // Looked up by a computed key: the picker's filter button, and each list the home
  // page's list frame makes (its title and its empty-list message).
  for (const char* key : {"Filter", "SortFilter"}) keys.insert(key);
  for (const char* kind : {"Tackle", "Land", "Item"}) {
    keys.insert(kind);
    keys.insert(std::string("No") + kind + "List");
  }
  for (const auto& key : keys)
    for (const plat::Locale& locale : localization.GetAvailableLocales())
      EXPECT_FALSE(Missing(TextOf("CommonString", key, locale))) << key << " in " << locale.code;
}

}  // namespace
}  // namespace nerolu
