// The home page's stamina panel and set-info panel as the page's template places them,
// against the local game server: the panel counts up to the player's energy after the page
// opens, the tick redraws it, a player without tackles sees the zero mode; the set-info
// panel starts with its title and the empty slots.

#include "tests/game/home/HomePageFixture.h"

#include <gtest/gtest.h>

#include <string>

#include "game/home/parts/UIFishingDeckCellSetInfo.h"
#include "game/home/parts/UIHomePartViewModels.h"
#include "game/home/parts/UIHomeStaminaInfo.h"
#include "game/home/viewmodel/UIHomeMainViewModel.h"
#include "framework/ui/view/KivView.h"
#include "framework/ui/view/ViewUpdater.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/text/RichText.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu::test {
namespace {

class HomePageStaminaTest : public HomePageTest {
 protected:
  void Energy(std::int64_t current, std::int64_t max) {
    const auto user = peer.player.userId;
    peer.server.EditState([&](kiv::test::gameserver::ModelState& state) {
      auto& player = state.players.at(user);
      player.energy = kiv::test::gameserver::Amount::Whole(current);
      player.energyMax = kiv::test::gameserver::Amount::Whole(max);
    });
  }
  [[nodiscard]] plat::GameObject* Object(const char* path) const {
    auto* found = home->transform().Find(path);
    return found ? &found->gameObject() : nullptr;
  }
  [[nodiscard]] bool Shown(const char* path) const {
    const auto* object = Object(path);
    return object && object->activeInHierarchy();
  }
  [[nodiscard]] std::string Label(const char* path) const {
    const auto* object = Object(path);
    const auto label = object ? object->GetComponent<plat::RichText>() : nullptr;
    return label ? label->text() : std::string("(no label)");
  }
  [[nodiscard]] float Fill() const {
    const auto* object = Object("StaminaInfo/Gauge/Current");
    const auto image = object ? object->GetComponent<plat::Image>() : nullptr;
    if (!image) return -1.0f;
    return object->activeSelf() ? image->rectTransform()->anchorMax.x : 0.0f;
  }
  /// A few frames, then the view updater's pass: views of changed models redraw.
  void FramesAndRedraw() {
    engine.StepFrames(2);
    updater->ViewUpdate();
  }
  /// Runs frames until the panel's count-up has ended.
  void FinishCount() {
    const auto panel = home->staminaInfo.Get(*home);
    ASSERT_NE(panel, nullptr) << "the template places the stamina panel";
    ASSERT_TRUE(engine.RunUntil([&] { return !panel->IsAnimationPlaying(); }, 200));
  }

  std::shared_ptr<kiv::ViewUpdater> updater = std::make_shared<kiv::ViewUpdater>();
  kiv::KivView viewFacade{updater};
};

TEST_F(HomePageStaminaTest, ThePanelCountsUpToThePlayersEnergyAndTheTickRedrawsIt) {
  flagAdapter->set.insert(ProjectFlagConst::DisplayGameStartTips);
  PlaceOneCell();
  Energy(7, 20);
  OpenHome(true);
  FinishCount();
  EXPECT_EQ(Label("StaminaInfo/DeckNum/Label"), "7.0/20.0");
  EXPECT_FLOAT_EQ(Fill(), 0.35f);
  EXPECT_FALSE(Shown("StaminaInfo/InitGame"));
  // The page's tick marks the model changed; a direct draw shows a new value at once.
  const auto stamina = home->services().viewModel->StaminaInfoViewModel;
  stamina->DeckNumGaugeValue = Stamina(plat::Decimal(12));
  home->UpdateStamina(2.0f);
  FramesAndRedraw();
  EXPECT_EQ(Label("StaminaInfo/DeckNum/Label"), "12.0/20.0");
  EXPECT_FLOAT_EQ(Fill(), 0.6f);
}

TEST_F(HomePageStaminaTest, APlayerWithoutTacklesSeesTheZeroModeAfterTheFirstTick) {
  flagAdapter->set.insert(ProjectFlagConst::DisplayGameStartTips);
  const auto user = peer.player.userId;
  peer.server.EditState([&](kiv::test::gameserver::ModelState& state) { state.players.at(user).tackles.clear(); });
  OpenHome(true);
  FinishCount();
  home->UpdateStamina(2.0f);
  FramesAndRedraw();
  EXPECT_TRUE(Shown("StaminaInfo/InitGame"));
  EXPECT_FALSE(Shown("StaminaInfo/Full"));
  EXPECT_FALSE(Shown("StaminaInfo/NotFull"));
  EXPECT_EQ(Label("StaminaInfo/DeckNum/Label"), "0.0/0.0");
  EXPECT_FLOAT_EQ(Fill(), 0.0f);
}

TEST_F(HomePageStaminaTest, TheSetInfoPanelOpensWithItsTitleAndTheEmptySlots) {
  flagAdapter->set.insert(ProjectFlagConst::DisplayGameStartTips);
  PlaceOneCell();
  OpenHome(true);
  const auto panel = home->deckCellSetInfo.Get(*home);
  ASSERT_NE(panel, nullptr) << "the template places the set-info panel";
  EXPECT_FALSE(panel->IsSetTackle());
  EXPECT_TRUE(Shown("DeckCellSetInfo/Status/EmptyTackle"));
  EXPECT_FALSE(Shown("DeckCellSetInfo/Status/TackleCard"));
  EXPECT_FALSE(Shown("DeckCellSetInfo/Skill"));
  EXPECT_EQ(Label("DeckCellSetInfo/Skill/Bonus/Label"), "-") << "no effect yet";
  // Without tables the title reports its missing entry by key.
  EXPECT_NE(Label("DeckCellSetInfo/Title/Label").find("DeckCellSetInfoTitle"), std::string::npos);
}

}  // namespace
}  // namespace nerolu::test
