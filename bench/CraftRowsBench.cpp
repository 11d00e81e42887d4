// The craft page's rows and filters over 1,000 recipes of five materials each (every kind,
// some materials unrevealed): UICraftMainViewModel's row building (BuildRows, the recipe
// load's rules) and its four filters with choices set (zavo names, skill effect and range,
// no genders, so the avatar filter is the plain copy it is without a server call), against
// a plain loop over the same records that applies the same rules to plain structs, in one
// run. The ratio line gives the view model over the plain loop (aim: within 2).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "game/pages/craft/UICraftMainViewModel.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/ShopRecords.h"
#include "game/ui/card/recipe/UIRecipeDetailInfo.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "game/ui/sortfilter/viewmodels/SortFilterViewModels.h"

namespace {

using namespace nerolu;

constexpr int kCraftBenchRecipes = 1000;
constexpr int kCraftBenchMaterials = 5;

// Picked by i % 6, so half of the recipes are token kinds (UT, GT, NT), while ITEM, TACKLE_BOX and
// AVATAR get a sixth each.
const char* const kCraftBenchKinds[] = {"UT", "GT", "NT", "ITEM", "TACKLE_BOX", "AVATAR"};
const char* const kCraftBenchEffects[] = {"BONUS", "SHIELD", "LURE_BOOST", "REVIVAL"};
// Indexed by (i / 4) % 4 while the effect uses i % 4, so 16 consecutive recipes pair each effect
// with each range once.
const char* const kCraftBenchRanges[] = {"SELF", "CROSS", "BUG_LURE_TYPE", "ALL"};

std::vector<std::shared_ptr<Recipe>> CraftBenchRecipes() {
  std::vector<std::shared_ptr<Recipe>> recipes;
  for (int i = 0; i < kCraftBenchRecipes; ++i) {
    auto recipe = std::make_shared<Recipe>();
    // The ids start at 2^53 + 1, the first integer a double cannot hold, so they only survive as
    // strings or 64-bit integers.
    recipe->id = std::to_string(9007199254740993LL + i);
    recipe->name = "Recipe " + std::to_string(i);
    recipe->kind = kCraftBenchKinds[i % 6];
    recipe->amount = std::to_string(i % 17) + ".5";
    auto master = std::make_shared<ItemMaster>();
    master->imageUrl = "https://assets.nerolu.invalid/recipes/" + std::to_string(i) + ".png";
    // Every fifth recipe has the flag off but still carries a skill object below, so row building
    // has to look at the flag and not just at the pointer.
    master->hasSkill = i % 5 != 0;
    auto skill = std::make_shared<ItemSkill>();
    skill->effectType = kCraftBenchEffects[i % 4];
    skill->rangeType = kCraftBenchRanges[(i / 4) % 4];
    skill->effectTypeStars = 1 + i % 5;
    skill->rangeTypeStars = 1 + i % 4;
    skill->value = "1.25";
    master->skill = skill;
    recipe->itemMaster = master;
    std::vector<std::shared_ptr<RecipeMaterial>> materials;
    for (int m = 0; m < kCraftBenchMaterials; ++m) {
      auto material = std::make_shared<RecipeMaterial>();
      // A material without an item master is an unrevealed one. The five sums i + m are
      // consecutive, so at most one is a multiple of 7 and at least four materials are revealed.
      // Recipe 0 hides its first material, recipe 3 its last (3 + 4 = 7).
      if ((i + m) % 7 != 0) {
        auto zavo = std::make_shared<ItemMaster>();
        zavo->name = "Zavo " + std::to_string((i + m) % 40);
        zavo->smallImageUrl = "https://assets.nerolu.invalid/zavo/" + std::to_string((i + m) % 40) + ".png";
        material->itemMaster = zavo;
      }
      material->owningQuantity = (i + m) % 4;
      material->requiredQuantity = 1 + m % 3;
      materials.push_back(material);
    }
    recipe->materials = std::move(materials);
    recipes.push_back(recipe);
  }
  return recipes;
}

FilterKeyList CraftBenchKeys(std::vector<std::string> keys) { return std::make_shared<std::vector<std::string>>(std::move(keys)); }

void BM_CraftViewModelRowsAndFilters(benchmark::State& state) {
  const auto recipes = CraftBenchRecipes();
  auto viewModel = std::make_shared<UICraftMainViewModel>();
  // The filters read their choices from these dialog view models, so they are set up before the
  // first filter call.
  viewModel->SortFilterTokenCraftListDialogViewModel = std::make_shared<UISortFilterTokenCraftListDialogViewModel>();
  viewModel->SortFilterItemCraftListDialogViewModel = std::make_shared<UISortFilterItemCraftListDialogViewModel>();
  viewModel->SortFilterAvatarCraftListDialogViewModel = std::make_shared<UISortFilterAvatarCraftListDialogViewModel>();
  viewModel->SortFilterTokenCraftListDialogViewModel->FilterDisplayZavoTypeList = CraftBenchKeys({"Zavo 3", "Zavo 17"});
  // Keys come in mixed case here; the plain loop holds the same choices already in upper case and
  // compares them directly.
  viewModel->SortFilterItemCraftListDialogViewModel->FilterDisplaySkillEffectList = CraftBenchKeys({"shield", "BONUS"});
  viewModel->SortFilterItemCraftListDialogViewModel->FilterDisplaySkillRangeList = CraftBenchKeys({"same_lure_type", "ALL"});
  std::size_t shown = 0;
  for (auto _ : state) {
    auto built = UICraftMainViewModel::BuildRows(recipes);
    // The shown lists are copied from the built rows first and the full lists take them by move
    // afterwards. In the reverse order the shown lists would be filled from moved-from vectors.
    viewModel->TokenCraftListViewModel.assign(built.tokens.begin(), built.tokens.end());
    viewModel->ItemCraftListViewModel.assign(built.items.begin(), built.items.end());
    viewModel->CapsuleCraftListViewModel.assign(built.capsules.begin(), built.capsules.end());
    viewModel->AvatarCraftListViewModel.assign(built.avatars.begin(), built.avatars.end());
    viewModel->AllTokenCraftListViewModelList = std::move(built.tokens);
    viewModel->AllItemCraftListViewModelList = std::move(built.items);
    viewModel->AllCapsuleCraftListViewModelList = std::move(built.capsules);
    viewModel->AllAvatarCraftListViewModelList = std::move(built.avatars);
    viewModel->FilterTokenCraftListData();
    viewModel->FilterItemCraftListData();
    viewModel->FilterCapsuleCraftListData();
    auto avatars = viewModel->FilterAvatarCraftListDataAsync({});
    // Nothing here drives an engine loop, so a task still pending at this point would never
    // finish. The run is then reported as an error instead of timing half the work.
    if (!avatars.IsCompleted()) {
      state.SkipWithError("the avatar filter without genders did not complete at once");
      break;
    }
    shown = viewModel->TokenCraftListViewModel.size() + viewModel->ItemCraftListViewModel.size() +
            viewModel->CapsuleCraftListViewModel.size() + viewModel->AvatarCraftListViewModel.size();
    benchmark::DoNotOptimize(shown);
  }
  // Both benchmarks report this counter; equal values show that the two sides kept the same number
  // of rows, without which the ratio would mean little.
  state.counters["rows_shown"] = static_cast<double>(shown);
}
BENCHMARK(BM_CraftViewModelRowsAndFilters);

/// What a plain row keeps: the same fields the cards show and the filters read.
struct CraftBenchPlainEntry {
  std::string name;
  std::string imageUrl;
  int owning = 0;
  int needed = 0;
  bool fished = false;
};
// Rows own copies of their strings and are held by shared_ptr, so filtering copies pointers and
// not row contents.
struct CraftBenchPlainRow {
  std::string id;
  std::string name;
  std::string imageUrl;
  float amount = 0;
  bool hasSkill = false;
  std::string effect;
  std::string range;
  std::vector<CraftBenchPlainEntry> entries;
};

// The comparison is exact and folds no case: callers pass keys spelled just as the records spell
// them.
bool CraftBenchUpperIn(const std::vector<std::string>& upperKeys, const std::string& name) {
  for (const auto& key : upperKeys)
    if (key == name) return true;
  return false;
}

void BM_PlainRowsAndFilters(benchmark::State& state) {
  const auto recipes = CraftBenchRecipes();
  const std::vector<std::string> zavo = {"Zavo 3", "Zavo 17"};
  const std::vector<std::string> effects = {"SHIELD", "BONUS"};
  const std::vector<std::string> ranges = {"SAME_LURE_TYPE", "ALL"};
  std::size_t shown = 0;
  for (auto _ : state) {
    std::vector<std::shared_ptr<CraftBenchPlainRow>> tokens, items, capsules, avatars;
    for (const auto& recipe : recipes) {
      auto row = std::make_shared<CraftBenchPlainRow>();
      row->id = recipe->id.value_or("");
      row->name = recipe->name.value_or("");
      row->imageUrl = recipe->itemMaster ? recipe->itemMaster->imageUrl.value_or("") : "";
      // Uses the view model's own parser, so number parsing costs the same on both sides of the
      // ratio.
      row->amount = UICraftMainViewModel::ParseInvariantFloat(recipe->amount.value_or(""));
      std::size_t revealed = 0;
      for (const auto& material : *recipe->materials) {
        CraftBenchPlainEntry entry;
        entry.fished = material->itemMaster != nullptr;
        if (entry.fished) {
          entry.name = material->itemMaster->name.value_or("");
          entry.imageUrl = material->itemMaster->smallImageUrl.value_or("");
          ++revealed;
        }
        entry.owning = material->owningQuantity;
        entry.needed = material->requiredQuantity;
        row->entries.push_back(std::move(entry));
      }
      const auto* skill = recipe->itemMaster ? recipe->itemMaster->skill.get() : nullptr;
      // Needs the flag and the skill object together. Without both, effect and range stay empty
      // and the item filter drops the row.
      row->hasSkill = recipe->itemMaster && recipe->itemMaster->hasSkill && skill;
      if (row->hasSkill) {
        row->effect = skill->effectType.value_or("");
        row->range = skill->rangeType.value_or("");
      }
      const std::string kind = recipe->kind.value_or("");
      // Sorts each row by kind and drops it if too little is revealed.
      if (kind == "ITEM" && revealed >= 1) {
        items.push_back(row);
      } else if (kind == "TACKLE_BOX" && revealed >= 1) {
        capsules.push_back(row);
      } else if (kind == "AVATAR" && row->entries.front().fished && revealed >= 2) {
        // An avatar needs its first material revealed and at least two in all. Recipe 35 is an
        // AVATAR (35 % 6 = 5) whose first material is hidden (35 % 7 = 0), so it is dropped.
        // Calling front() relies on each recipe having materials.
        avatars.push_back(row);
      } else if ((kind == "UT" || kind == "GT" || kind == "NT") && revealed >= 1) {
        tokens.push_back(row);
      }
    }
    // Capsules and avatars have no filter choices set, so their shown lists are plain copies.
    std::vector<std::shared_ptr<CraftBenchPlainRow>> tokenShown, itemShown, capsuleShown(capsules), avatarShown(avatars);
    for (const auto& row : tokens) {
      bool keep = false;
      // One matching revealed material is enough. Recipe 1 is kept because its third material is
      // "Zavo 3" (1 + 2). After a match the remaining entries are visited but no longer compared.
      for (const auto& entry : row->entries) keep = keep || (entry.fished && CraftBenchUpperIn(zavo, entry.name));
      if (keep) tokenShown.push_back(row);
    }
    for (const auto& row : items) {
      if (!row->hasSkill || !CraftBenchUpperIn(effects, row->effect)) continue;
      // The single choice SAME_LURE_TYPE stands for three range types. Recipe 9 is an ITEM with
      // SHIELD and BUG_LURE_TYPE: its range is not among the keys itself, yet it passes through
      // this family. Recipe 21, with SHIELD and CROSS, does not.
      const bool family = row->range == "BUG_LURE_TYPE" || row->range == "SHRIMP_LURE_TYPE" || row->range == "ZAVO_LURE_TYPE";
      if (!CraftBenchUpperIn(ranges, row->range) && !(family && CraftBenchUpperIn(ranges, "SAME_LURE_TYPE"))) continue;
      itemShown.push_back(row);
    }
    shown = tokenShown.size() + itemShown.size() + capsuleShown.size() + avatarShown.size();
    benchmark::DoNotOptimize(shown);
  }
  state.counters["rows_shown"] = static_cast<double>(shown);
}
BENCHMARK(BM_PlainRowsAndFilters);

}  // namespace

// A main of its own is needed to hand the ratio reporter to the run. Initialize first removes the
// library's flags from argv, so whatever is left counts as unrecognized and ends the program with
// 1.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The view model's rows and filters over the plain loop's.
  kiv::bench::RatioReporter reporter(std::vector<kiv::bench::RatioReporter::Pair>{
      {"BM_CraftViewModelRowsAndFilters", "BM_PlainRowsAndFilters"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
