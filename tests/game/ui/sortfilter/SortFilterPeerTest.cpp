// The zavo filter buttons made from what the local game server serves today: the player's
// zavo items (through ItemInfoService) for the zavo list, the token recipes' materials
// (through RecipeInfoService) for the token craft list, and the recipe match on them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/domain/ProjectSettings.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/recipe/RecipeInfo.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/ShopRecords.h"
#include "game/ui/sortfilter/controls/SortFilterControls.h"
#include "game/ui/sortfilter/dialogs/UISortFilterDialogBase.h"
#include "game/ui/sortfilter/matching/SortFilterMatching.h"
#include "tests/game/domain/DomainPeerFixture.h"

namespace nerolu::test {
namespace {

class SortFilterPeerTest : public DomainPeerFixture {
 protected:
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  ItemInfoService items{settings};
  RecipeInfoService recipes;
};

TEST_F(SortFilterPeerTest, ServedZavoAndTokenRecipeMaterialsGiveOneButtonPerMaster) {
  server.AddItem(player.userId, "1002", "ZAVO");
  server.AddItem(player.userId, "1001", "ZAVO");
  server.AddItem(player.userId, "1002", "ZAVO");
  server.AddItem(player.userId, "3001");  // a skill item: the page lists only its zavo
  const ItemEntityList held = Await(items.GetItemInfoAsync(false));
  std::vector<std::shared_ptr<ItemMaster>> zavo;
  for (const auto& entity : *held.Items)
    if (entity.Item && entity.Item->itemMaster && entity.Item->itemMaster->kind == "ZAVO") zavo.push_back(entity.Item->itemMaster);
  ASSERT_EQ(zavo.size(), 3u);
  const auto buttons = ZavoFilterButtonModels(zavo);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0]->ZavoName, "Zavo 1001");
  EXPECT_EQ(buttons[1]->ZavoName, "Zavo 1002");
  EXPECT_EQ(buttons[1]->UrlImageViewModel->ImageUrl, *zavo[0]->smallImageUrl) << "the master's small picture";

  const RecipeInfoEntityList list = Await(recipes.GetRecipeInfoAsync(false));
  std::vector<std::shared_ptr<ItemMaster>> materials;
  std::vector<std::string> tokenRecipeZavo;
  for (const auto& entity : *list.RecipeInfos) {
    if (!entity.RecipeInfo || entity.RecipeInfo->kind != "UT" || !entity.RecipeInfo->materials) continue;
    for (const auto& m : *entity.RecipeInfo->materials) {
      if (!m) continue;
      materials.push_back(m->itemMaster);
      if (m->itemMaster) tokenRecipeZavo.push_back(m->itemMaster->name.value_or(""));
    }
  }
  const auto materialButtons = ZavoFilterButtonModels(materials);
  ASSERT_EQ(materialButtons.size(), 1u);
  EXPECT_EQ(materialButtons[0]->ZavoName, "Zavo 1001");
  EXPECT_TRUE(TokenCraftFilterPasses({materialButtons[0]->ZavoName}, tokenRecipeZavo));
  EXPECT_FALSE(TokenCraftFilterPasses({"Zavo 1002"}, tokenRecipeZavo));
}

}  // namespace
}  // namespace nerolu::test
