// The shipped style tables: every style name the client's code looks up (read from the
// sources, following the few lookups that go through a helper) is in the table it is
// looked up in, and the start hands the shipped tables to the scene's repository.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/page/boot/KivBootController.h"
#include "game/app/boot/ProjectRegistrations.h"
#include "game/app/style/StyleSettings.h"
#include "game/app/style/StyleSettingsAsset.h"
#include "platform/assets/AssetStore.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu {
namespace {

namespace fs = std::filesystem;

// Checks the shipped style tables against the code that reads them. One test scans the sources
// under game/ as text, turns the colour lookups it finds into pairs of style name and table, and
// resolves each pair through the style facade over a repository filled from the shipped asset. The
// others check how the asset is parsed and that the repository made by the start-up registrations
// holds the same colours. The scan understands literal names and the hand-kept tables below, so a
// new kind of indirect lookup needs a row there or the first test fails.
enum class Table { Text, Image };

// One style name at one lookup. A lookup that can yield several names gives several uses with the
// same `where`.
struct Use {
  std::string name;
  Table table;
  // File name and argument text, shown as the trace when a check on this use fails.
  std::string where;
};

/// A lookup whose argument names no style itself: where the names come from instead.
struct Indirection {
  const char* file;      ///< the file's name
  const char* argument;  ///< the lookup's argument, as written
  const char* source;    ///< a pattern whose first group is a style name, searched in `sourceFile`
  // Sought in the folder of the file that holds the lookup, so a row cannot point elsewhere by
  // file name alone.
  const char* sourceFile;
};

// File and argument must both match to the letter, so renaming a variable at a lookup makes it
// unfollowed until its row is changed too. For example, a lookup in UITackleParts.cpp with the
// argument `kiv::Kiv::H(styleName)` takes its names from each `Tint("...")` in that same file. The
// two named constants are read from the header that defines them.
constexpr Indirection kIndirections[] = {
    {"UITackleParts.cpp", "kiv::Kiv::H(styleName)", R"re(Tint\("(\w+)"\))re", "UITackleParts.cpp"},
    {"UIFishingDeckCellSetInfo.cpp", "kiv::Kiv::H(styleName)", R"re(SetInfoTextColor\("(\w+)"\))re",
     "UIFishingDeckCellSetInfo.cpp"},
    {"UIInGamePanels.cpp", "ZavoColorStyle(shown)", R"re(return kiv::Kiv::H\("(\w+)"\))re", "UIInGamePanels.cpp"},
    {"UIInGamePanels.cpp", "PlusColorStyle", R"re(PlusColorStyle = kiv::Kiv::H\("(\w+)"\))re", "UIInGamePanels.h"},
    {"UIInGamePanels.cpp", "NoneColorStyle", R"re(NoneColorStyle = kiv::Kiv::H\("(\w+)"\))re", "UIInGamePanels.h"},
    {"UITackleDetailCheckLevel.cpp", "kiv::Kiv::H(style)", R"re(colour\("(\w+)"\))re", "UITackleDetailCheckLevel.cpp"},
    {"UIRarityUpCutScene.cpp", "kiv::Kiv::H(kRarityStyles[static_cast<std::size_t>(rarity)])", R"re("(Rarity_\w+)")re",
     "UIRarityUpCutScene.cpp"},
};

/// The rarity overload's styles: each rarity text, and anything else.
constexpr const char* kRarityStyles[] = {"Rarity_Common", "Rarity_Uncommon", "Rarity_Rare",
                                         "Rarity_Epic",   "Rarity_Legendary", "Transparent"};

// Takes the folder above the assets as the project root, so game/ must lie beside the assets
// folder. The macro must not end in a slash, or the parent would be the assets folder itself.
fs::path SourceRoot() { return fs::path(NEROLU_PROJECT_ASSETS).parent_path(); }

// A file that cannot be opened gives empty text, not an error. For an indirection's source this
// means no names, and the lookup is then reported as unfollowed.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The text between the parenthesis at `open` and its match.
std::string Argument(const std::string& text, std::size_t open) {
  // Counts nesting from the parenthesis at `open`. In `f(H("a"))` with `open` at 1, the depth goes
  // 1, 2, 1, 0, and the text returned is `H("a")`.
  int depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && --depth == 0) return text.substr(open + 1, i - open - 1);
  }
  // No match before the end of the text: the rest is the argument.
  return text.substr(open + 1);
}

// Collects the first group of each match, in text order and with repeats, so the pattern must have
// a group.
std::vector<std::string> Matches(const std::string& text, const std::regex& pattern) {
  std::vector<std::string> found;
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) found.push_back((*it)[1]);
  return found;
}

/// Every style lookup of the client's code under game/ (the style facade itself aside);
/// a lookup the walk cannot follow is reported in `unfollowed`.
std::vector<Use> StyleUses(std::vector<std::string>& unfollowed) {
  // Accepts only word characters between the quotes, so a literal with spaces or punctuation is
  // not taken for a style name.
  static const std::regex literal(R"re("(\w+)")re");
  std::vector<Use> uses;
  const fs::path game = SourceRoot() / "game";
  for (const auto& entry : fs::recursive_directory_iterator(game)) {
    const fs::path& path = entry.path();
    if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h")) continue;
    // The facade's own declarations contain the call text searched for below and would be taken
    // for lookups. Only files directly in this folder are skipped.
    if (path.parent_path() == game / "app" / "style") continue;
    const std::string text = ReadAll(path);
    const std::string file = path.filename().string();
    for (const auto& [call, table] : {std::pair{"Style::GetTextColor(", Table::Text},
                                      std::pair{"Style::GetImageColor(", Table::Image}}) {
      for (std::size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
        // The call text ends with its opening parenthesis, so the last character of the match is
        // the index Argument needs.
        const std::string argument = Argument(text, at + std::string(call).size() - 1);
        const std::string where = file + ": " + argument;
        // Literals in the argument come first. A conditional such as `H(on ? "A" : "B")` gives
        // both names, so both branches are checked.
        std::vector<std::string> names = Matches(argument, literal);
        // This argument selects the rarity overload, whose style depends on a run-time text, so
        // all the styles it may pick count as used.
        if (names.empty() && argument.starts_with("std::string_view(")) names.assign(std::begin(kRarityStyles), std::end(kRarityStyles));
        if (names.empty()) {
          for (const Indirection& via : kIndirections) {
            // Rows are tried only when the argument itself gave no name. There is no early exit,
            // so if two rows matched, the later one would decide.
            if (file != via.file || argument != via.argument) continue;
            names = Matches(ReadAll(path.parent_path() / via.sourceFile), std::regex(via.source));
          }
        }
        if (names.empty()) unfollowed.push_back(where);
        // The table comes from the call, so a name used for both text and images must be in both
        // tables.
        for (const std::string& name : names) uses.push_back({name, table, where});
      }
    }
  }
  return uses;
}

class StyleSettingsAssetTest : public ::testing::Test {
 protected:
  plat::Engine engine;
  test_support::TemporaryFolder folder;
  // Built from the folder's path, so `folder` must stay declared above it; it is then also
  // destroyed after the store.
  plat::AssetStore assets{plat::AssetStoreSettings{NEROLU_PROJECT_ASSETS, folder.path() / "cache", nullptr}};
};

TEST_F(StyleSettingsAssetTest, EveryStyleTheClientLooksUpIsInTheShippedTableItIsLookedUpIn) {
  std::vector<std::string> unfollowed;
  const std::vector<Use> uses = StyleUses(unfollowed);
  // The message is evaluated only when the check fails, which is when the list has a first element
  // to show.
  EXPECT_TRUE(unfollowed.empty()) << "style lookups naming no style the walk can follow, first: " << unfollowed.front();
  // The walk itself: a direct lookup, a lookup through a helper, the rarity overload.
  std::set<std::pair<std::string, Table>> seen;
  // A scan that found nothing would leave the loop over the uses with nothing to check and the
  // test would pass. The five names looked for here guard against that.
  for (const Use& use : uses) seen.emplace(use.name, use.table);
  for (const auto& expected : {std::pair{std::string("TextLegendColor"), Table::Text},
                               std::pair{std::string("TextSub3Color"), Table::Text},
                               std::pair{std::string("SquidColor"), Table::Image},
                               std::pair{std::string("ManualReelColor"), Table::Image},
                               std::pair{std::string("Transparent"), Table::Image}}) {
    EXPECT_TRUE(seen.contains(expected)) << expected.first;
  }

  const auto shipped = StyleSettingsAsset::Load();
  ASSERT_NE(shipped, nullptr);
  auto host = plat::GameObject::Create("Styles");
  auto repository = host->AddComponent<StyleSettingsRepository>();
  // Initialising builds the lookups from the settings lists, so the shipped lists must be applied
  // before it runs.
  shipped->ApplyTo(*repository);
  auto build = repository->InitializeServiceAsync({});
  engine.RunUntilComplete(build);
  Style style(repository);
  for (const Use& use : uses) {
    SCOPED_TRACE(use.where);
    const bool text = use.table == Table::Text;
    // Reset for each use, so a lookup that throws cannot leave the previous colour to be compared.
    plat::Color colour{};
    EXPECT_NO_THROW(colour = text ? Style::GetTextColor(kiv::Kiv::H(use.name)) : Style::GetImageColor(kiv::Kiv::H(use.name)))
        << (text ? "text" : "image") << " colour style \"" << use.name << "\" is not in the shipped tables";
    // Not throwing is not enough: a facade without a live repository answers magenta for any name.
    // This check shows that the colour came from the tables.
    EXPECT_NE(colour, Style::Magenta) << use.name;
  }
  // Unbinds the facade before the repository's object is destroyed.
  style.Dispose();
  plat::Object::Destroy(host.get());
}

TEST_F(StyleSettingsAssetTest, ReadingRefusesAMalformedColourAndKeepsTheOrderOfTheEntries) {
  // `textNames` is compared only for inputs that read; for refused ones it stays empty.
  struct Case {
    const char* json;
    bool reads;
    std::vector<std::string> textNames;
  };
  // The first case lists B before A, so sorting by name would show. A null section reads as an
  // empty one, while a colour with two components, or none at all, is refused.
  const Case cases[] = {
      {R"({"textColorStyleSettings": {"colorStyleSettingList": [
           {"styleName": "B", "color": [1, 0, 0]}, {"styleName": "A", "color": [0, 1, 0, 0.5]}]}})",
       true, {"B", "A"}},
      {R"({"imgColorStyleSettings": null})", true, {}},
      {R"({"textColorStyleSettings": {"colorStyleSettingList": [{"styleName": "A", "color": [1, 0]}]}})", false, {}},
      {R"({"textColorStyleSettings": {"colorStyleSettingList": [{"styleName": "A"}]}})", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    StyleSettingsAsset read;
    if (!c.reads) {
      // Accepts any exception type, since what matters is that the asset does not read.
      EXPECT_ANY_THROW(nlohmann::json::parse(c.json).get_to(read));
      continue;
    }
    nlohmann::json::parse(c.json).get_to(read);
    std::vector<std::string> names;
    for (const auto& e : read.textColorStyleSettings.colorStyleSettingList) names.push_back(e.styleName);
    EXPECT_EQ(names, c.textNames);
  }
  // The loop's assets are gone by now, so the first case is read again to look at its colours:
  // three components get an alpha of 1, and a fourth is kept as given.
  StyleSettingsAsset read;
  nlohmann::json::parse(cases[0].json).get_to(read);
  EXPECT_EQ(read.textColorStyleSettings.colorStyleSettingList[0].color, (plat::Color{1, 0, 0, 1})) << "alpha defaults to 1";
  EXPECT_EQ(read.textColorStyleSettings.colorStyleSettingList[1].color, (plat::Color{0, 1, 0, 0.5f}));
}

TEST_F(StyleSettingsAssetTest, TheStartGivesTheScenesRepositoryTheShippedTables) {
  auto& root = ProjectRegistrations::RootScope();
  auto& services = ProjectRegistrations::RootServices();
  // Scope, services and the life-time list are shared by the whole process, so they are emptied
  // before and after; otherwise registrations from other tests could mix with these.
  root.Clear();
  services.Clear();
  kiv::KivBootController::RootLifeTimeList().clear();
  ProjectRegistrations::InstallLayerRegistrations();
  const auto* place = root.Get("StyleSettingsRepository");
  ASSERT_NE(place, nullptr);
  // The registration is a callable found by name. Running it on a builder of our own resolves the
  // repository without starting a scene.
  plat::di::ContainerBuilder builder;
  (*place)(builder);
  const auto container = builder.Build();
  const auto repository = container->Resolve<StyleSettingsRepository>();
  // Nothing here applies the shipped lists by hand, so matching colours below can come only from
  // the registration.
  auto build = repository->InitializeServiceAsync({});
  engine.RunUntilComplete(build);
  const auto shipped = StyleSettingsAsset::Load();
  ASSERT_NE(shipped, nullptr);
  for (const auto& entry : shipped->textColorStyleSettings.colorStyleSettingList)
    EXPECT_EQ(repository->GetTextColor(entry.StyleNameHash()), entry.color) << entry.styleName;
  for (const auto& entry : shipped->imgColorStyleSettings.colorStyleSettingList)
    EXPECT_EQ(repository->GetImageColor(entry.StyleNameHash()), entry.color) << entry.styleName;
  // The list holds weak references: objects already gone are skipped, and the rest must be
  // destroyed before the list is cleared, as it is the way to reach them here.
  for (const auto& weak : kiv::KivBootController::RootLifeTimeList())
    if (const auto object = weak.lock()) plat::Object::Destroy(object.get());
  kiv::KivBootController::RootLifeTimeList().clear();
  root.Clear();
  services.Clear();
}

}  // namespace
}  // namespace nerolu
