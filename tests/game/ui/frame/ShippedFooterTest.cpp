// The shipped page footer (assets/Game/UI/UIPageFooter.prefab): every page's entry
// recolours it for a chain kind, so its template has the back and centre buttons' sprites
// for each kind the style event carries, and no entry logs a warning.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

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

// Loads the shipped footer template and recolours an active copy of it for NoChain, Polygon and
// Base in turn. SetUp prepares the copy, and the test publishes one colour event per chain, then
// reads both button icons and the captured log. The same footer object takes all three events, so
// each look has to replace the one before it.
class ShippedFooterTest : public kiv::testing::PresentationEventFixture {
 protected:
  void SetUp() override {
    plat::UIComponentTypes::RegisterAll();
    GameUIComponentRegistry::RegisterAll();
    std::ifstream in(std::filesystem::path(NEROLU_PROJECT_ASSETS) / "Game/UI/UIPageFooter.prefab", std::ios::binary);
    // A fatal failure in SetUp keeps the test body from running, so the footer is not used when
    // its file cannot be opened.
    ASSERT_TRUE(in) << "the footer's template is missing";
    shipped = plat::ObjectTreeReader::ReadDetached(nlohmann::json::parse(in));
    footer = plat::GameObject::Instantiate(*shipped);
    footer->SetActive(true);
  }

  /// The image at `path` below the footer; none when the template has no such object.
  [[nodiscard]] std::shared_ptr<plat::Image> ImageAt(const std::string& path) const {
    const auto* found = footer->transform().Find(path);
    return found ? found->gameObject().GetComponent<plat::Image>() : nullptr;
  }

  // The template as read from the file; the events are checked on the copy made from it.
  std::shared_ptr<plat::GameObject> shipped;
  std::shared_ptr<plat::GameObject> footer;
};

TEST_F(ShippedFooterTest, EveryChainKindGivesTheButtonsTheirOwnSpritesWithoutAWarning) {
  ASSERT_NE(footer->GetComponent<UIPageFooter>(), nullptr);
  const struct {
    ChangeColorChainEnum chain;
    const char* name;
  } chains[] = {{ChangeColorChainEnum::NoChain, "NoChain"},
                {ChangeColorChainEnum::Polygon, "Polygon"},
                {ChangeColorChainEnum::Base, "Base"}};
  const auto backIcon = ImageAt("Back/FooterBackBtn/Icon");
  const auto centerIcon = ImageAt("Center/FooterCenterBtn/Icon");
  // Both icons are fetched once and kept, so the loop sees the same images change from chain to
  // chain.
  ASSERT_NE(backIcon, nullptr);
  ASSERT_NE(centerIcon, nullptr);
  std::string previousBack;
  for (const auto& c : chains) {
    SCOPED_TRACE(c.name);
    // Has to exist before the event is published, or warnings logged during the recolouring would
    // not be captured.
    plat::MemoryLogSink log;
    const WalletColorArray colours{plat::Color(0.2f, 0.4f, 0.6f, 1), plat::Color(1), plat::Color(1), plat::Color(1),
                                   plat::Color(1)};
    kiv::KivEvent::Publish(StyleSettingsEventParameter(ProjectEvent::ChangeUIColor, ProjectEvent::EventAtt, c.chain,
                                                       colours));
    // Adds one failure per warning with its text, and the pass goes on to check the sprites.
    for (const auto& warning : log.OfType(plat::LogType::Warning)) ADD_FAILURE() << warning.condition;
    EXPECT_FALSE(backIcon->spriteName().empty());
    EXPECT_FALSE(centerIcon->spriteName().empty());
    // The first comparison is with an empty name; the later ones are with the sprite of the chain
    // before.
    EXPECT_NE(backIcon->spriteName(), previousBack) << "each chain kind has a look of its own";
    previousBack = backIcon->spriteName();
  }
}

}  // namespace
}  // namespace nerolu
