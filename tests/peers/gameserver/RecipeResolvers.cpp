// The recipe book's answers to the recipes query, the craft preview and the craft: every
// recipe kind with several materials, unrevealed materials without their item master, the
// avatar gender filter, and crafts that produce several results of any kind.

#include <algorithm>
#include <set>

#include "tests/peers/gameserver/LocalGameServer.h"
#include "tests/peers/gameserver/RecipeBook.h"
#include "tests/peers/gameserver/SocialResolvers.h"

namespace kiv::test::gameserver {

namespace {

json RecipeTyped(const char* typeName) {
  json j = json::object();
  j["__typename"] = typeName;
  return j;
}

std::string RecipeIdText(std::uint64_t id) { return std::to_string(id); }

// The player's items of a master that a craft may consume (none on a deck cell).
std::vector<std::uint64_t> RecipeMaterialItems(const PlayerState& p, const std::string& masterId) {
  // The ids come out in ascending order, because the items are kept in a std::map.
  // RecipeBookPerform relies on this list to choose what it consumes.
  std::vector<std::uint64_t> ids;
  for (const auto& [id, item] : p.items) {
    bool onDeck = false;
    for (const auto& [pos, cell] : p.deck) onDeck = onDeck || cell.itemId == id;
    if (item.itemMasterId == masterId && !onDeck) ids.push_back(id);
  }
  return ids;
}

// Each material is judged on its own against the player's free items. The list, the preview and
// the craft all ask this function, so they agree on what can be crafted.
bool RecipeSufficient(const PlayerState& p, const PeerRecipe& r) {
  for (const auto& m : r.materials)
    if (static_cast<int>(RecipeMaterialItems(p, m.itemMasterId).size()) < m.requiredQuantity) return false;
  return true;
}

// Starts from the general record of the master and overwrites its name and skill with the recipe's
// own, so a test controls what the client shows. A recipe without a product master answers null.
json RecipeProductMasterJson(const PeerRecipe& r) {
  if (!r.productMasterId) return nullptr;
  json master = ItemMasterRecordJson(*r.productMasterId, r.productKind);
  master["name"] = r.name;
  master["hasSkill"] = r.hasSkill;
  if (r.hasSkill) {
    json skill = RecipeTyped("ItemSkill");
    skill["effectType"] = r.skillEffect;
    skill["effectTypeStars"] = 2;
    skill["rangeType"] = r.skillRange;
    skill["rangeTypeStars"] = 3;
    skill["value"] = r.skillValue;
    master["skill"] = skill;
  } else {
    master["skill"] = nullptr;
  }
  return master;
}

json RecipeBookJson(const PlayerState& p, const PeerRecipe& r) {
  json materials = json::array();
  for (const auto& m : r.materials) {
    const int owning = static_cast<int>(RecipeMaterialItems(p, m.itemMasterId).size());
    json material = RecipeTyped("RecipeMaterial");
    // Hiding the master does not hide the counts: the owned and required quantities below are
    // answered for an unrevealed material too. The explicit json(nullptr) gives both branches the
    // same type.
    material["itemMaster"] = m.revealed ? ItemMasterRecordJson(m.itemMasterId, "ZAVO") : json(nullptr);
    material["owningQuantity"] = owning;
    material["requiredQuantity"] = m.requiredQuantity;
    material["sufficient"] = owning >= m.requiredQuantity;
    materials.push_back(material);
  }
  json j = RecipeTyped("Recipe");
  j["amount"] = r.amount;
  j["available"] = RecipeSufficient(p, r);
  j["id"] = RecipeIdText(r.id);
  j["itemMaster"] = RecipeProductMasterJson(r);
  j["kind"] = r.kind;
  j["materials"] = materials;
  j["name"] = r.name;
  return j;
}

// The reference points into the book's recipe vector and is valid only until SetRecipes replaces
// it. An unknown id throws and never yields a default recipe.
const PeerRecipe& RecipeBookEntry(const PeerRecipeBook& book, std::uint64_t id) {
  for (const auto& r : book.recipes)
    if (r.id == id) return r;
  throw AppError("APP_NOT_FOUND", "There is no recipe " + RecipeIdText(id) + ".");
}

// Results set by the test win over the kind. Otherwise one is derived: kind "GT" with amount "3"
// gives a single yield of 3 GT, and TACKLE_BOX gives a box with the default rarity, COMMON.
std::vector<PeerCraftResult> RecipeResults(const PeerRecipe& r) {
  if (!r.results.empty()) return r.results;
  PeerCraftResult one;
  if (r.kind == "UT" || r.kind == "GT" || r.kind == "NT") {
    one.typeName = "Yield";
    one.yieldType = r.kind;
    one.amount = r.amount;
  } else if (r.kind == "TACKLE_BOX") {
    one.typeName = "TackleBox";
  } else {
    one.typeName = "Item";
    // A recipe without a product master still produces an item, of the fallback master "2002".
    one.itemMasterId = r.productMasterId.value_or("2002");
    one.itemKind = r.kind == "AVATAR" ? "AVATAR" : "SKILL_ITEM";
  }
  return {one};
}

// Changes the player as well as building the answer, so it must run exactly once per result. A
// type name other than "Item" and "TackleBox" is handled as a yield.
json RecipeResultJson(Context& c, PlayerState& p, const PeerCraftResult& made) {
  if (made.typeName == "Item") {
    const auto id = AddItemTo(c.state, p, c.nowMs, made.itemMasterId, made.itemKind);
    return ItemRecordJson(p.items.at(id));
  }
  if (made.typeName == "TackleBox") {
    TackleBoxState box;
    box.id = c.state.NewId();
    box.rarity = made.rarity;
    box.createdAtMs = c.nowMs;
    p.tackleBoxes[box.id] = box;
    json j = RecipeTyped("TackleBox");
    j["id"] = RecipeIdText(box.id);
    j["imageUrl"] = "https://assets.nerolu.invalid/tackle-boxes/" + box.rarity + ".png";
    j["name"] = "Capsule " + box.rarity;
    j["rarity"] = box.rarity;
    j["parentTackleA"] = nullptr;
    j["parentTackleB"] = nullptr;
    return j;
  }
  // A text that is no amount pays a default Amount, while the answer below still repeats the text
  // as the test wrote it.
  const Amount amount = Amount::Parse(made.amount).value_or(Amount{});
  if (made.yieldType == "UT" || made.yieldType == "GT" || made.yieldType == "NT") {
    // A reference into the player's state, so the assignment below is the payment. Other yield
    // types skip this and are only reported.
    Amount& balance = SpendingOf(p, made.yieldType);
    balance = balance + amount;
  }
  json j = RecipeTyped("Yield");
  j["amount"] = made.amount;
  j["displayText"] = made.amount + " " + made.yieldType;
  j["item"] = nullptr;
  j["parameters"] = json::array();
  j["type"] = made.yieldType;
  return j;
}

// Entries that are not strings are dropped, and a missing or malformed filter gives an empty list.
// The caller therefore checks separately whether a filter was sent at all.
std::vector<std::string> RecipeGendersOf(const json& a) {
  std::vector<std::string> genders;
  if (!a.contains("query") || !a["query"].is_object()) return genders;
  const json& q = a["query"];
  if (!q.contains("avatarGenders") || !q["avatarGenders"].is_array()) return genders;
  for (const auto& g : q["avatarGenders"])
    if (g.is_string()) genders.push_back(g.get<std::string>());
  return genders;
}

// The id filter and the gender filter narrow the list together, and the recipes keep the order in
// which the test set them.
json RecipeBookList(Context& c, const json& a) {
  PeerRecipeBook& book = *c.state.recipeBook;
  const PlayerState& p = SignedInPlayer(c);
  std::set<std::uint64_t> ids;
  const bool byId = a.contains("query") && a["query"].is_object() && a["query"].contains("ids") && a["query"]["ids"].is_array();
  if (byId)
    for (const auto& id : a["query"]["ids"]) ids.insert(id.get<std::uint64_t>());
  const bool byGender = a.contains("query") && a["query"].is_object() && a["query"].contains("avatarGenders") &&
                        a["query"]["avatarGenders"].is_array();
  const std::vector<std::string> genders = RecipeGendersOf(a);
  // Recorded before matching, so a query that finds no recipe is still visible to the test.
  if (byGender) book.genderQueries.push_back(genders);
  json out = json::array();
  for (const auto& r : book.recipes) {
    if (byId && !ids.count(r.id)) continue;
    if (byGender) {
      if (r.kind != "AVATAR") continue;
      // One common gender is enough: a query for two genders lists a recipe that answers to
      // either. An empty gender list matches nothing, so it returns no recipes, unlike a query
      // without the filter.
      const bool matches = std::any_of(genders.begin(), genders.end(), [&](const std::string& g) {
        return std::find(r.avatarGenders.begin(), r.avatarGenders.end(), g) != r.avatarGenders.end();
      });
      if (!matches) continue;
    }
    out.push_back(RecipeBookJson(p, r));
  }
  return out;
}

// A shortage is reported in the answer and not thrown, and nothing is consumed. Only an unknown
// recipe id is an error here.
json RecipeBookPrepare(Context& c, const json& a) {
  const PlayerState& p = SignedInPlayer(c);
  const PeerRecipe& r = RecipeBookEntry(*c.state.recipeBook, a["recipeId"].get<std::uint64_t>());
  const bool enough = RecipeSufficient(p, r);
  json j = RecipeTyped("PreparePerformingRecipeResult");
  j["performable"] = enough;
  j["reasons"] = enough ? json::array() : json::array({"Not enough materials."});
  j["recipe"] = RecipeBookJson(p, r);
  return j;
}

json RecipeBookPerform(Context& c, const json& a) {
  PlayerState& p = SignedInPlayer(c);
  PeerRecipeBook& book = *c.state.recipeBook;
  const PeerRecipe& r = RecipeBookEntry(book, a["recipeId"].get<std::uint64_t>());
  // Checked before the first item is erased, so a refused craft leaves the player's items
  // untouched and records nothing.
  if (!RecipeSufficient(p, r)) throw AppError("APP_NOT_PERFORMABLE", "Not enough materials.");
  PeerCraft craft{r.id, p.id, {}};
  json used = json::array();
  for (const auto& m : r.materials) {
    // Asked anew for each material, so items already consumed by an earlier one are not offered
    // again.
    auto items = RecipeMaterialItems(p, m.itemMasterId);
    // The lowest ids go first: with items 5, 8 and 11 and 2 required, 5 and 8 are used and 11
    // stays.
    items.resize(static_cast<std::size_t>(m.requiredQuantity));
    for (const auto id : items) {
      p.items.erase(id);
      used.push_back(RecipeIdText(id));
      craft.materialItemIds.push_back(id);
    }
  }
  json out = json::array();
  for (const auto& made : RecipeResults(r)) {
    json j = RecipeTyped("PerformRecipeResult");
    // Every result repeats the full list of used items, so a craft with two results names the same
    // materials twice.
    j["materialItemIds"] = used;
    j["result"] = RecipeResultJson(c, p, made);
    out.push_back(j);
  }
  book.crafts.push_back(std::move(craft));
  return out;
}

// A craft of the fixed recipes, recorded for the report.
void RecipeBookRecordFixedCraft(Context& c, const json& a, const json& out) {
  // The new book stays inactive, so recording a craft does not switch the answers away from the
  // fixed recipes.
  if (!c.state.recipeBook) c.state.recipeBook = std::make_shared<PeerRecipeBook>();
  PeerCraft craft{a["recipeId"].get<std::uint64_t>(), c.player ? c.player->id : 0, {}};
  // The used ids are read from the first result only, and arrive as text, hence the conversion
  // back to numbers.
  if (out.is_array() && !out.empty() && out[0].contains("materialItemIds"))
    for (const auto& id : out[0]["materialItemIds"]) craft.materialItemIds.push_back(std::stoull(id.get<std::string>()));
  c.state.recipeBook->crafts.push_back(std::move(craft));
}

}  // namespace

// Ids are written as text, and a player without crafts gets an empty array.
json CraftsReportJson(const ModelState& state, std::uint64_t playerId) {
  json crafts = json::array();
  if (!state.recipeBook) return crafts;
  for (const auto& craft : state.recipeBook->crafts) {
    if (craft.playerId != playerId) continue;
    json used = json::array();
    for (const auto id : craft.materialItemIds) used.push_back(std::to_string(id));
    crafts.push_back({{"recipeId", std::to_string(craft.recipeId)}, {"materialItemIds", std::move(used)}});
  }
  return crafts;
}

// Reuses a book that so far only recorded fixed crafts, and drops those records, so the lists
// start empty with each call. An empty `recipes` also activates the book: the recipes query then
// lists nothing instead of the fixed two.
std::vector<PeerRecipe> SetRecipes(LocalGameServer& server, std::vector<PeerRecipe> recipes) {
  server.EditState([&](ModelState& s) {
    if (!s.recipeBook) s.recipeBook = std::make_shared<PeerRecipeBook>();
    s.recipeBook->active = true;
    // Ids are filled in before the copy into the book, so the returned recipes carry the same ids
    // as the served ones.
    for (auto& r : recipes)
      if (r.id == 0) r.id = s.NewId();
    s.recipeBook->recipes = recipes;
    s.recipeBook->crafts.clear();
    s.recipeBook->genderQueries.clear();
  });
  return recipes;
}

// Copies the list inside ReadState, so the caller can inspect it later without touching the live
// state.
std::vector<PeerCraft> Crafts(const LocalGameServer& server) {
  std::vector<PeerCraft> crafts;
  server.ReadState([&](const ModelState& s) {
    if (s.recipeBook) crafts = s.recipeBook->crafts;
  });
  return crafts;
}

std::vector<std::vector<std::string>> GenderQueries(const LocalGameServer& server) {
  std::vector<std::vector<std::string>> queries;
  server.ReadState([&](const ModelState& s) {
    if (s.recipeBook) queries = s.recipeBook->genderQueries;
  });
  return queries;
}

// Wraps fields already in the list, so it has to run after they are added; names not found are
// passed over. Run it once per list: a second wrapping would record each fixed craft twice.
void AddRecipeBookRootFields(std::vector<RootField>& fields) {
  using Resolve = std::function<json(Context&, const json&)>;
  const std::pair<const char*, json (*)(Context&, const json&)> answers[] = {
      {"recipes", &RecipeBookList}, {"preparePerformingRecipe", &RecipeBookPrepare}, {"performRecipeV2", &RecipeBookPerform}};
  for (const auto& [name, answer] : answers) {
    for (auto& field : fields) {
      if (field.name != name) continue;
      // Copied before the field is overwritten, so the new resolver can still reach the old one.
      Resolve fixed = field.resolve;
      const bool perform = std::string(name) == "performRecipeV2";
      field.resolve = [fixed, answer, perform](Context& c, const json& a) {
        // Decided on each request, so a book set after the server has started takes effect at
        // once.
        if (c.state.recipeBook && c.state.recipeBook->active) return answer(c, a);
        json out = fixed(c, a);
        // Reached only when the fixed craft returned, so a craft that threw is not recorded.
        if (perform) RecipeBookRecordFixedCraft(c, a, out);
        return out;
      };
    }
  }
}

}  // namespace kiv::test::gameserver
