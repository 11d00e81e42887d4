// The shipped "HomeString" table (and any other table the templates name): every key the
// home templates and the home code look up has a text in every locale (its own or its
// fallback's), and the texts with arguments take the arguments the page gives them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/AssetStore.h"
#include "platform/engine/Engine.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/localization/LocalizeStringEvent.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu {
namespace {

namespace fs = std::filesystem;

// Binary mode hands the bytes to the patterns unchanged. A file that can't be opened gives an
// empty string, so it adds no keys instead of failing here.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// An empty `table` means the pattern captures two groups, the table and then the key; otherwise
// group 1 is the key and `table` is used as given. Results add to `keys` across calls, and the set
// drops repeats, so a key used in ten templates is checked once. A missing folder throws from the
// directory iterator.
void Collect(const fs::path& folder, const std::set<std::string>& extensions, const std::regex& pattern,
             const std::string& table, std::set<std::pair<std::string, std::string>>& keys) {
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() || !extensions.contains(entry.path().extension().string())) continue;
    const std::string text = ReadAll(entry.path());
    // The iterator refers into `text`, so the string has to be a named local that outlives the
    // loop.
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
      keys.emplace(table.empty() ? (*it)[1].str() : table, (*it)[table.empty() ? 2 : 1].str());
  }
}

/// (table, key) of every localised text of the templates and of the home page's code.
std::set<std::pair<std::string, std::string>> UsedKeys() {
  const fs::path assets = NEROLU_PROJECT_ASSETS;
  std::set<std::pair<std::string, std::string>> keys;
  // The object must hold "table" first and "key" second with nothing else between the braces; only
  // white space may vary. Both names must be made of letters, digits and underscores.
  Collect(assets, {".prefab", ".scene", ".asset"},
          std::regex(R"re(\{\s*"table"\s*:\s*"(\w+)"\s*,\s*"key"\s*:\s*"(\w+)"\s*\})re"), "", keys);
  // The code folder is found beside the assets folder, so the configured path must not end in a
  // slash: the parent of "a/b/" is "a/b", not "a".
  const fs::path home = assets.parent_path() / "game" / "home";
  // This matches source text, not calls: the key must be a literal and the spacing exactly as
  // here, so a key passed in a variable isn't collected.
  Collect(home, {".cpp", ".h"}, std::regex(R"re(KivLocalize::Str\("HomeString", "(\w+)"\))re"), "HomeString", keys);
  Collect(home, {".cpp", ".h"}, std::regex(R"re(ShowSwapZoneText\("(\w+)"\))re"), "HomeString", keys);
  return keys;
}

// Members are built from top to bottom: the store needs the folder's path for its cache, and the
// localization needs the store. Keep this order, which also tears them down in reverse.
class HomeStringTableTest : public ::testing::Test {
 protected:
  plat::Engine engine;
  test_support::TemporaryFolder folder;
  plat::AssetStore store{plat::AssetStoreSettings{NEROLU_PROJECT_ASSETS, folder.path() / "cache", nullptr}};
  plat::LocalizationSystem localization{store};
};

TEST_F(HomeStringTableTest, EveryKeyTheHomePageUsesHasATextInEveryLocale) {
  const auto keys = UsedKeys();
  // Guards the loop below, which would pass without checking anything if the walk found no keys.
  for (const char* expected : {"DeckCellSetInfoTitle", "StaminaRefillTimeMin", "FishingStartError", "SelectZone"})
    EXPECT_TRUE(keys.contains({"HomeString", expected})) << "the walk finds " << expected;
  // A lookup result beginning with this counts as missing, so a non-empty text alone doesn't pass.
  const std::string missing = "No text for";
  for (const auto& [table, key] : keys) {
    for (const plat::Locale& locale : localization.GetAvailableLocales()) {
      const std::string text = localization.GetLocalizedString(plat::TableReference::ByName(table), key, locale);
      EXPECT_FALSE(text.empty() || text.starts_with(missing)) << table << "/" << key << " in " << locale.code;
    }
  }
}

TEST_F(HomeStringTableTest, TextsWithArgumentsTakeThePagesArguments) {
  using Argument = plat::LocalizeStringEvent::Argument;
  // The minutes are padded to two digits beside hours (5 gives "05m") but not when they stand
  // alone (7 gives "7m"), and the hour isn't padded.
  const struct {
    const char* key;
    std::vector<Argument> arguments;
    const char* locale;
    const char* text;
  } cases[] = {
      {"StaminaRefillTime", {std::int64_t{2}, std::int64_t{5}}, "en-US", "Next refill in 2h 05m"},
      {"StaminaRefillTime", {std::int64_t{0}, std::int64_t{59}}, "ja", "Next refill in 0h 59m"},
      {"StaminaRefillTimeMin", {std::int64_t{7}}, "zh-Hant", "Next refill in 7m"},
      {"DeckCellSetInfoTitle", {std::int64_t{16}}, "zh-CN", "Zone 16"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.locale);
    // The event is given no locale of its own, so the selected one must be set before
    // `RefreshString` builds the text.
    localization.SetSelectedLocale(*localization.GetLocale(c.locale));
    plat::LocalizeStringEvent text;
    text.table = plat::TableReference::ByName("HomeString");
    text.key = c.key;
    text.SetArguments(c.arguments);
    text.RefreshString();
    EXPECT_EQ(text.Text(), c.text);
  }
}

}  // namespace
}  // namespace nerolu
