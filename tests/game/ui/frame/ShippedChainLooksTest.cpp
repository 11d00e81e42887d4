// The chain looks of the shipped page frame: every page's entry recolours the footer and
// the tab bars for a chain kind, so their templates under assets/ hold the sprites of each
// kind the style event carries. The footer (assets/Game/UI/UIPageFooter.prefab) is read as
// the client reads it and recoloured, logging no warning; every tab bar's list is read from
// its file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/event/KivEvent.h"
#include "game/app/style/StyleSettings.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "platform/assets/ObjectTreeReader.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/component/UIComponentTypes.h"
#include "platform/ui/graphic/Image.h"
#include "tests/framework/presentation/PresentationEventTestSupport.h"

namespace nerolu {
namespace {

// Checks that the shipped templates can be recoloured for NoChain, Polygon and Base. The fixture
// reads the footer's template and makes an active copy, and its test publishes the colour event
// once per chain, reading the icons' sprites and the log after each. The tab bars are never
// instantiated: a separate test without the fixture walks the asset folder, picks the tab
// components out of the raw JSON with CollectComponents and looks up a sprite for each of the
// three chains.
class ShippedChainLooksTest : public kiv::testing::PresentationEventFixture {
 protected:
  void SetUp() override {
    // Both registrations come before the template is read, because the file names its components
    // by type.
    plat::UIComponentTypes::RegisterAll();
    GameUIComponentRegistry::RegisterAll();
    std::ifstream in(std::filesystem::path(NEROLU_PROJECT_ASSETS) / "Game/UI/UIPageFooter.prefab", std::ios::binary);
    ASSERT_TRUE(in) << "the footer's template is missing";
    shipped = plat::ObjectTreeReader::ReadDetached(nlohmann::json::parse(in));
    footer = plat::GameObject::Instantiate(*shipped);
    footer->SetActive(true);
  }

  /// The image at `path` below the footer; none when the template has no such object.
  [[nodiscard]] std::shared_ptr<plat::Image> ImageAt(const std::string& path) const {
    // A path that is missing gives null here, and the test asserts on that before it uses the
    // image.
    const auto* found = footer->transform().Find(path);
    return found ? found->gameObject().GetComponent<plat::Image>() : nullptr;
  }

  std::shared_ptr<plat::GameObject> shipped;
  std::shared_ptr<plat::GameObject> footer;
};

TEST_F(ShippedChainLooksTest, EveryChainKindGivesTheButtonsTheirOwnSpritesWithoutAWarning) {
  ASSERT_NE(footer->GetComponent<UIPageFooter>(), nullptr);
  const struct {
    ChangeColorChainEnum chain;
    const char* name;
  } chains[] = {{ChangeColorChainEnum::NoChain, "NoChain"},
                {ChangeColorChainEnum::Polygon, "Polygon"},
                {ChangeColorChainEnum::Base, "Base"}};
  const auto backIcon = ImageAt("Back/FooterBackBtn/Icon");
  const auto centerIcon = ImageAt("Center/FooterCenterBtn/Icon");
  ASSERT_NE(backIcon, nullptr);
  ASSERT_NE(centerIcon, nullptr);
  // Empty at the start, so NoChain only has to have a sprite; after that Polygon is compared with
  // NoChain, and Base with Polygon.
  std::string previousBack;
  for (const auto& c : chains) {
    SCOPED_TRACE(c.name);
    // Made anew in every pass and before the event goes out, so a warning is reported under the
    // chain that caused it.
    plat::MemoryLogSink log;
    const WalletColorArray colours{plat::Color(0.2f, 0.4f, 0.6f, 1), plat::Color(1), plat::Color(1), plat::Color(1),
                                   plat::Color(1)};
    // The sprites are read right after this call with no frame stepped in between, so the footer
    // has to recolour itself while the event is being published.
    kiv::KivEvent::Publish(StyleSettingsEventParameter(ProjectEvent::ChangeUIColor, ProjectEvent::EventAtt, c.chain,
                                                       colours));
    for (const auto& warning : log.OfType(plat::LogType::Warning)) ADD_FAILURE() << warning.condition;
    EXPECT_FALSE(backIcon->spriteName().empty());
    EXPECT_FALSE(centerIcon->spriteName().empty());
    EXPECT_NE(backIcon->spriteName(), previousBack) << "each chain kind has a look of its own";
    previousBack = backIcon->spriteName();
  }
}

/// Every component of `type` in the JSON tree `node`, with the names of the objects down to it.
void CollectComponents(const nlohmann::json& node, const std::string& type, const std::string& path,
                       std::vector<std::pair<std::string, nlohmann::json>>& found) {
  // Builds a path such as "/Footer/Tabs" for the failure message; an object without a name appears
  // as "?".
  const std::string here = path + "/" + node.value("name", std::string("?"));
  // An object without a component array is passed over without an error, and its children are
  // still searched.
  if (const auto it = node.find("components"); it != node.end() && it->is_array())
    for (const auto& component : *it)
      if (component.value("$type", std::string()) == type) found.emplace_back(here, component);
  if (const auto it = node.find("children"); it != node.end() && it->is_array())
    for (const auto& child : *it) CollectComponents(child, type, here, found);
}

// Gathers the tab bars of all templates first and checks them afterwards, so a failure names the
// file and the object path of the bar concerned.
TEST(ShippedChainLooksFilesTest, EveryTabBarHasItsTabSpriteForEachChainKind) {
  std::vector<std::pair<std::string, nlohmann::json>> tabBars;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(NEROLU_PROJECT_ASSETS)) {
    if (entry.path().extension() != ".prefab") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string where = std::filesystem::relative(entry.path(), NEROLU_PROJECT_ASSETS).string();
    std::vector<std::pair<std::string, nlohmann::json>> found;
    // A template that is not valid JSON makes the parser throw, which fails the test instead of
    // passing the file over.
    CollectComponents(nlohmann::json::parse(in), "UIPageListTab", "", found);
    for (auto& [path, component] : found) tabBars.emplace_back(where + ":" + path, std::move(component));
  }
  // With no tab bar found, the loop below would check nothing and pass.
  ASSERT_FALSE(tabBars.empty()) << "no tab bar is shipped";
  for (const auto& [where, component] : tabBars) {
    SCOPED_TRACE(where);
    std::map<int, std::string> sprites;
    // emplace keeps the first sprite and reports false when the chain is already present. An entry
    // without a chainEnum is filed under -1, so two of those count as a duplicate as well.
    for (const auto& entry : component.value("colorDataList", nlohmann::json::array()))
      EXPECT_TRUE(sprites.emplace(entry.value("chainEnum", -1), entry.value("tabButtonSprite", std::string())).second)
          << "a chain kind listed twice";
    for (const int chain : {static_cast<int>(ChangeColorChainEnum::NoChain), static_cast<int>(ChangeColorChainEnum::Polygon),
                            static_cast<int>(ChangeColorChainEnum::Base)}) {
      // An entry with an empty sprite name counts as missing, just like a chain that is not
      // listed.
      const auto it = sprites.find(chain);
      EXPECT_TRUE(it != sprites.end() && !it->second.empty()) << "no tab sprite for chain " << chain;
    }
  }
}

}  // namespace
}  // namespace nerolu
