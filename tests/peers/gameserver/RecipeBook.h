#pragma once
// Recipes that tests set on the local game server: every recipe kind, with several
// materials each (revealed or not), the avatar genders an avatar recipe answers to, and
// what a craft yields. While a book is set, it replaces the two fixed recipes of the
// recipes query, the craft preview and the craft; each craft is recorded in the book.
//
//   SetRecipes(server, {PeerRecipe{.name = "Zavo to GT", .kind = "GT", .amount = "3",
//                                   .materials = {{"1001", 2}, {"1002", 1, false}}}});
//   ... a craft ...
//   server.ReadState([](const ModelState& s) { /* s.recipeBook->crafts */ });

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/peers/gameserver/GameResolvers.h"

namespace kiv::test {
class LocalGameServer;
}

namespace kiv::test::gameserver {

/// One material: the item master it consumes and how many. An unrevealed material answers
/// without its item master (the player has not caught that zavo yet).
struct PeerRecipeMaterial {
  std::string itemMasterId{};
  int requiredQuantity = 1;
  bool revealed = true;
};

/// One thing a craft produces: "Yield" (`yieldType` "UT", "GT", "NT" or anything the test
/// wants the client to meet, and `amount`, paid into spending for UT, GT and NT), "Item"
/// (a new item of `itemMasterId` and `itemKind`) or "TackleBox" (a new box of `rarity`).
struct PeerCraftResult {
  std::string typeName = "Yield";
  std::string yieldType = "UT";
  std::string amount = "1";
  std::string itemMasterId{};
  std::string itemKind = "SKILL_ITEM";
  std::string rarity = "COMMON";
};

struct PeerRecipe {
  std::uint64_t id = 0;  // 0: a new id is given by SetRecipes
  std::string name{};
  std::string kind = "UT";  // an ERecipeKind name
  std::string amount = "1";
  std::vector<PeerRecipeMaterial> materials{};
  /// The recipe's own item master (what an ITEM, TACKLE_BOX or AVATAR recipe shows), and
  /// the kind and skill that master answers with.
  std::optional<std::string> productMasterId{};
  std::string productKind = "SKILL_ITEM";
  std::string skillEffect = "BONUS", skillRange = "SELF", skillValue = "1";
  bool hasSkill = true;
  /// The genders whose avatar filter lists this recipe (upper-case Gender names).
  std::vector<std::string> avatarGenders{};
  /// What a craft produces; empty: one result by kind (a yield of `amount` for UT, GT and
  /// NT, an item of the product master for ITEM and AVATAR, a box for TACKLE_BOX).
  std::vector<PeerCraftResult> results{};
};

/// One accepted craft (of the book's recipes or the fixed ones): the recipe, the player and
/// the material items it consumed.
struct PeerCraft {
  std::uint64_t recipeId = 0;
  std::uint64_t playerId = 0;
  std::vector<std::uint64_t> materialItemIds;
};

struct PeerRecipeBook {
  /// Set by SetRecipes: the book answers in place of the fixed recipes. A book that only
  /// records the crafts of the fixed recipes is not active.
  bool active = false;
  std::vector<PeerRecipe> recipes;
  std::vector<PeerCraft> crafts;
  /// The gender lists the avatar filter was asked with, in order.
  std::vector<std::vector<std::string>> genderQueries;
};

/// Sets the served recipes (ids given to those without one, above 2^53 like every id);
/// returns the recipes with their ids.
std::vector<PeerRecipe> SetRecipes(LocalGameServer& server, std::vector<PeerRecipe> recipes);
/// The crafts accepted since the book was set (none without a book).
[[nodiscard]] std::vector<PeerCraft> Crafts(const LocalGameServer& server);
/// The avatar gender lists asked for since the book was set.
[[nodiscard]] std::vector<std::vector<std::string>> GenderQueries(const LocalGameServer& server);

/// The player's crafts as the run report lists them: recipe id and used material ids.
[[nodiscard]] json CraftsReportJson(const ModelState& state, std::uint64_t playerId);

/// Wraps the recipe fields of `fields` so that a set book answers them (GameResolvers).
void AddRecipeBookRootFields(std::vector<RootField>& fields);

}  // namespace kiv::test::gameserver
