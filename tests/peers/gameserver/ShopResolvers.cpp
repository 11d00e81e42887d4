// The shop and craft root fields beyond the spending purchase: the on-chain payment's
// signed arguments, in-app purchases reported by receipt (a refusal is the "AppError"
// member of the result union), and recipes that turn owned items into tokens or items.

#include <openssl/sha.h>

#include <cstdio>
#include <set>

#include "tests/peers/gameserver/SocialResolvers.h"

namespace kiv::test::gameserver {

namespace {

json Typed(const char* typeName) {
  json j = json::object();
  j["__typename"] = typeName;
  return j;
}

std::string IdText(std::uint64_t id) { return std::to_string(id); }

std::string TextOf(const json& in, const char* key) {
  return in.is_object() && in.contains(key) && in[key].is_string() ? in[key].get<std::string>() : std::string();
}

std::string Hex(const unsigned char* bytes, std::size_t n) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out = "0x";
  for (std::size_t i = 0; i < n; ++i) {
    out.push_back(kDigits[bytes[i] >> 4]);
    out.push_back(kDigits[bytes[i] & 15]);
  }
  return out;
}

std::string HexNumber(std::uint64_t n) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(n));
  return text;
}

const PeerShopItem& ShopItemOf(const ModelState& s, const json& a) {
  const auto id = a["shopItemId"].get<std::int64_t>();
  for (const auto& item : s.shop)
    if (item.id == id) return item;
  throw AppError("APP_NOT_FOUND", "There is no shop item " + std::to_string(id) + ".");
}

// What a delivered purchase shows in the result union.
json Delivered(Context& c, PlayerState& p, const PeerShopItem& item) {
  if (item.delivers == "Item") return ItemRecordJson(p.items.at(AddItemTo(c.state, p, c.nowMs, item.itemMasterId, "SKILL_ITEM")));
  return TackleRecordJson(p.tackles.at(AddTackleTo(c.state, p, c.nowMs, "COMMON")));
}

json AppErrorJson(const char* code) {
  json j = Typed("AppError");
  j["code"] = code;
  return j;
}

struct RecipeDef {
  std::uint64_t id;
  const char* name;
  const char* kind;              // an ERecipeKind name
  const char* amount;            // what it produces
  const char* materialMasterId;  // the item master it consumes
  int requiredQuantity;
  const char* productMasterId;  // for ITEM
};

const std::vector<RecipeDef>& Recipes() {
  static const std::vector<RecipeDef> recipes = {
      {kFirstSeededId + 30, "Zavo to UT", "UT", "5", "1001", 2, nullptr},
      {kFirstSeededId + 31, "Skill lure", "ITEM", "1", "1002", 1, "2002"},
  };
  return recipes;
}

const RecipeDef& RecipeOf(std::uint64_t id) {
  for (const auto& r : Recipes())
    if (r.id == id) return r;
  throw AppError("APP_NOT_FOUND", "There is no recipe " + IdText(id) + ".");
}

std::vector<std::uint64_t> Materials(const PlayerState& p, const RecipeDef& r) {
  std::vector<std::uint64_t> ids;
  for (const auto& [id, item] : p.items) {
    bool onDeck = false;
    for (const auto& [pos, cell] : p.deck) onDeck = onDeck || cell.itemId == id;
    if (item.itemMasterId == r.materialMasterId && !onDeck) ids.push_back(id);
  }
  return ids;
}

json RecipeJson(const PlayerState& p, const RecipeDef& r) {
  const int owning = static_cast<int>(Materials(p, r).size());
  json material = Typed("RecipeMaterial");
  material["itemMaster"] = ItemMasterRecordJson(r.materialMasterId, "ZAVO");
  material["owningQuantity"] = owning;
  material["requiredQuantity"] = r.requiredQuantity;
  material["sufficient"] = owning >= r.requiredQuantity;
  json j = Typed("Recipe");
  j["amount"] = r.amount;
  j["available"] = owning >= r.requiredQuantity;
  j["id"] = IdText(r.id);
  j["itemMaster"] = r.productMasterId ? ItemMasterRecordJson(r.productMasterId, "SKILL_ITEM") : json(nullptr);
  j["kind"] = r.kind;
  j["materials"] = json::array({material});
  j["name"] = r.name;
  return j;
}

}  // namespace

void AddShopRootFields(std::vector<RootField>& f) {
  auto query = [&](std::string name, std::function<json(Context&, const json&)> fn,
                   std::vector<std::pair<std::string, std::string>> args = {}) {
    f.push_back(RootField{std::move(name), false, false, std::move(args), "", std::move(fn)});
  };
  auto mutation = [&](std::string name, std::function<json(Context&, const json&)> fn,
                      std::vector<std::pair<std::string, std::string>> args = {}) {
    f.push_back(RootField{std::move(name), true, false, std::move(args), "", std::move(fn)});
  };

  // The on-chain payment: arguments that the server signs for the shop contract; nothing
  // is delivered until the payment is seen on the chain.
  mutation(
      "buyShopItemOnChain",
      [](Context& c, const json& a) {
        const PlayerState& p = SignedInPlayer(c);
        const PeerShopItem& item = ShopItemOf(c.state, a);
        if (!p.social.walletAddress) throw AppError("APP_NO_WALLET_ADDRESS", "Register a wallet address first.");
        const Amount price = Amount::Parse(item.price).value_or(Amount{});
        const std::uint64_t paymentId = c.state.NewId();
        const std::string signed_ = IdText(paymentId) + "|" + *p.social.walletAddress + "|" + price.Text();
        unsigned char digest[SHA256_DIGEST_LENGTH];
        SHA256(reinterpret_cast<const unsigned char*>(signed_.data()), signed_.size(), digest);
        json j = Typed("OnChainPayArguments");
        j["amount"] = HexNumber(static_cast<std::uint64_t>(price.Ceiling()));
        j["deadline"] = HexNumber(static_cast<std::uint64_t>(c.nowMs / 1000 + 600));
        j["eventId"] = HexNumber(static_cast<std::uint64_t>(item.id));
        j["paymentId"] = HexNumber(paymentId);
        unsigned char second[SHA256_DIGEST_LENGTH];
        SHA256(digest, sizeof digest, second);
        j["r"] = Hex(digest, sizeof digest);
        j["s"] = Hex(second, sizeof second);
        j["seller"] = "0x000000000000000000000000000000000000dEaD";
        j["share"] = "0x0";
        j["shareTo"] = "0x0000000000000000000000000000000000000000";
        j["v"] = "0x1b";
        return j;
      },
      {{"shopItemId", "Int!"}});

  // In-app purchases: the store's receipt is accepted once; a receipt the store has not
  // confirmed, or one seen before, is refused in the union rather than as a reply error.
  mutation(
      "buyShopItemIap",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        const PeerShopItem& item = ShopItemOf(c.state, a);
        const json& receipt = a["iapReceiptInput"];
        const std::string transaction = TextOf(receipt, "transactionId");
        if (TextOf(receipt, "payload").empty() || transaction.empty()) return AppErrorJson("receipt_not_ready");
        const std::string key = "iap:" + transaction;
        for (const auto& [id, other] : c.state.players)
          for (const auto& seen : other.social.registeredHashes)
            if (seen == key) return AppErrorJson("already_processed");
        p.social.registeredHashes.push_back(key);
        return Delivered(c, p, item);
      },
      {{"iapReceiptInput", "IapReceiptInput!"}, {"shopItemId", "Int!"}});
  f.back().unionName = "BuyShopItemIapResult";

  // Craft
  query(
      "recipes",
      [](Context& c, const json& a) {
        const PlayerState& p = SignedInPlayer(c);
        std::set<std::uint64_t> ids;
        const bool filtered =
            a.contains("query") && a["query"].is_object() && a["query"].contains("ids") && a["query"]["ids"].is_array();
        if (filtered)
          for (const auto& id : a["query"]["ids"]) ids.insert(id.get<std::uint64_t>());
        json out = json::array();
        for (const auto& r : Recipes())
          if (!filtered || ids.count(r.id)) out.push_back(RecipeJson(p, r));
        return out;
      },
      {{"query", "RecipesQueryInput"}});
  mutation(
      "preparePerformingRecipe",
      [](Context& c, const json& a) {
        const PlayerState& p = SignedInPlayer(c);
        const RecipeDef& r = RecipeOf(a["recipeId"].get<std::uint64_t>());
        const bool enough = static_cast<int>(Materials(p, r).size()) >= r.requiredQuantity;
        json j = Typed("PreparePerformingRecipeResult");
        j["performable"] = enough;
        j["reasons"] = enough ? json::array() : json::array({"Not enough materials."});
        j["recipe"] = RecipeJson(p, r);
        return j;
      },
      {{"recipeId", "BigId!"}});
  mutation(
      "performRecipeV2",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        const RecipeDef& r = RecipeOf(a["recipeId"].get<std::uint64_t>());
        auto materials = Materials(p, r);
        if (static_cast<int>(materials.size()) < r.requiredQuantity)
          throw AppError("APP_NOT_PERFORMABLE", "Not enough materials.");
        materials.resize(static_cast<std::size_t>(r.requiredQuantity));
        json used = json::array();
        for (const auto id : materials) {
          p.items.erase(id);
          used.push_back(IdText(id));
        }
        json result;
        if (std::string(r.kind) == "ITEM") {
          const auto id = AddItemTo(c.state, p, c.nowMs, r.productMasterId, "SKILL_ITEM");
          result = ItemRecordJson(p.items.at(id));
        } else {
          Amount& balance = SpendingOf(p, r.kind);
          const Amount amount = Amount::Parse(r.amount).value_or(Amount{});
          balance = balance + amount;
          result = Typed("Yield");
          result["amount"] = amount.Text();
          result["displayText"] = amount.Text() + " " + r.kind;
          result["item"] = nullptr;
          result["parameters"] = json::array();
          result["type"] = r.kind;
        }
        json j = Typed("PerformRecipeResult");
        j["materialItemIds"] = used;
        j["result"] = result;
        return json::array({j});
      },
      {{"recipeId", "BigId!"}});
}

}  // namespace kiv::test::gameserver
