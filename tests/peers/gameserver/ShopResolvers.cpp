// The shop and craft root fields beyond the spending purchase: the on-chain payment's
// signed arguments, in-app purchases reported by receipt (a refusal is the "AppError"
// member of the result union), and recipes that turn owned items into tokens or items.

#include <cryptopp/keccak.h>
#include <openssl/sha.h>
#include <secp256k1.h>
#include <secp256k1_recovery.h>

#include <cstdio>
#include <set>

#include "tests/peers/gameserver/IapRefusals.h"
#include "tests/peers/gameserver/StoreReceipts.h"
#include "tests/peers/gameserver/ShopSettlement.h"
#include "tests/peers/gameserver/SocialResolvers.h"

namespace kiv::test::gameserver {

namespace {

// Starts a reply object with its type name. Replies of union fields need it, because the client
// tells AppError from a delivered tackle or item by __typename.
json Typed(const char* typeName) {
  json j = json::object();
  j["__typename"] = typeName;
  return j;
}

// Ids go out as decimal text because a 64-bit id can exceed what a JSON reader holding numbers as
// doubles keeps exactly (2^53).
std::string IdText(std::uint64_t id) { return std::to_string(id); }

// A missing key, a non-object input and a value that is not a string all give an empty text, so
// callers need just one emptiness check.
std::string TextOf(const json& in, const char* key) {
  return in.is_object() && in.contains(key) && in[key].is_string() ? in[key].get<std::string>() : std::string();
}

// Fixed width: two digits per byte, leading zeros kept, so 0x0a 0xff gives "0x0aff" and a 32-byte
// r or s has 66 characters. HexNumber, in contrast, drops leading zeros.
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
  // The longest text is "0x", 16 digits and the terminator, 19 characters, so 24 are enough for
  // every 64-bit value.
  char text[24];
  std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(n));
  return text;
}

// The server's payment signature: keccak256 of abi.encode(chain id, payment contract,
// payer, paymentId, amount, seller, share, shareTo, eventId, deadline) signed with the
// server's own key (the test payment contract checks it with ecrecover).
constexpr unsigned char kPaySignerKey[32] = {0x8b, 0x3a, 0x35, 0x0c, 0xf5, 0xc3, 0x4c, 0x91, 0x94, 0xca, 0x85,
                                             0x82, 0x9a, 0x2d, 0xf0, 0xec, 0x31, 0x53, 0xbe, 0x03, 0x18, 0xb5,
                                             0xe2, 0xd3, 0x34, 0x8e, 0x87, 0x20, 0x92, 0xed, 0xff, 0xba};

// Appends one big-endian 32-byte ABI word: 24 zero bytes, then the 8 bytes of n, highest first.
// For n = 258 the word ends in 01 02.
void PayWordOfNumber(std::vector<unsigned char>& out, std::uint64_t n) {
  for (int i = 0; i < 24; ++i) out.push_back(0);
  for (int i = 7; i >= 0; --i) out.push_back(static_cast<unsigned char>(n >> (8 * i)));
}

/// A whole number of 0 or more below 2^255 as one 32-byte word.
void PayWordOfUnits(std::vector<unsigned char>& out, Amount::Units n) {
  unsigned char word[32] = {};
  // Fills from the last byte backwards, so the number ends up right-aligned and the untouched
  // front stays zero. Zero skips the loop and leaves an all-zero word.
  for (int i = 31; i >= 0 && n > 0; --i) {
    word[i] = static_cast<unsigned char>((n & 0xff).convert_to<unsigned>());
    n >>= 8;
  }
  out.insert(out.end(), word, word + 32);
}

// Writes a whole number as minimal hex. The digits come out lowest first and are reversed at the
// end: 26 gives 'a', then '1', and so "0x1a".
std::string HexUnits(Amount::Units n) {
  // Without this, zero would skip the loop and come out as "0x" with no digit.
  if (n <= 0) return "0x0";
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string digits;
  while (n > 0) {
    digits.push_back(kDigits[(n & 15).convert_to<unsigned>()]);
    n >>= 4;
  }
  return "0x" + std::string(digits.rbegin(), digits.rend());
}

// An ABI address word is 12 zero bytes followed by the 20 address bytes. The text must be "0x" and
// 40 hex digits, in either letter case; a text of another length is encoded as the zero address.
void PayWordOfAddress(std::vector<unsigned char>& out, const std::string& address) {
  for (int i = 0; i < 12; ++i) out.push_back(0);
  const std::string digits = address.size() == 42 ? address.substr(2) : std::string(40, '0');
  for (std::size_t i = 0; i < 40; i += 2) out.push_back(static_cast<unsigned char>(std::stoi(digits.substr(i, 2), nullptr, 16)));
}

// The three values ecrecover takes beside the digest. v is 27 plus the recovery id, which says
// which of the possible public keys made the signature.
struct PaySignature {
  unsigned char r[32];
  unsigned char s[32];
  int v = 27;
};

// Hashes the encoded words as they are, with no message prefix, and signs the digest. The
// verifying contract has to build the same bytes, or ecrecover gives it a different signer.
PaySignature SignPayment(const std::vector<unsigned char>& encoded) {
  unsigned char digest[32];
  // Keccak-256 as Ethereum uses it. The standardized SHA3-256 pads differently and would give
  // another digest for the same bytes.
  CryptoPP::Keccak_256 keccak;
  keccak.CalculateDigest(digest, encoded.data(), encoded.size());
  // Created on the first signature and kept for the life of the process, so later calls reuse it.
  static secp256k1_context* const context = secp256k1_context_create(SECP256K1_CONTEXT_SIGN);
  secp256k1_ecdsa_recoverable_signature signature;
  // With no nonce function given, the library derives the nonce from key and digest, so signing
  // the same words twice gives the same signature.
  if (!secp256k1_ecdsa_sign_recoverable(context, &signature, digest, kPaySignerKey, nullptr, nullptr))
    throw std::runtime_error("the payment could not be signed");
  unsigned char compact[64];
  int recovery = 0;
  secp256k1_ecdsa_recoverable_signature_serialize_compact(context, compact, &recovery, &signature);
  PaySignature out;
  std::copy(compact, compact + 32, out.r);
  std::copy(compact + 32, compact + 64, out.s);
  out.v = 27 + recovery;
  return out;
}

// The returned reference points into the state's shop list, so it holds only while that list is
// not changed. An unknown id throws, which ends the calling resolver before it has changed
// anything.
const PeerShopItem& ShopItemOf(const ModelState& s, const json& a) {
  const auto id = a["shopItemId"].get<std::int64_t>();
  for (const auto& item : s.shop)
    if (item.id == id) return item;
  throw AppError("APP_NOT_FOUND", "There is no shop item " + std::to_string(id) + ".");
}

// What a delivered purchase shows in the result union.
json Delivered(Context& c, PlayerState& p, const PeerShopItem& item) {
  // The Add calls return the new holding's id, which is looked up again to render it. Whatever
  // does not deliver "Item" becomes a new COMMON tackle, and the item's itemMasterId is then not
  // used.
  if (item.delivers == "Item") return ItemRecordJson(p.items.at(AddItemTo(c.state, p, c.nowMs, item.itemMasterId, "SKILL_ITEM")));
  return TackleRecordJson(p.tackles.at(AddTackleTo(c.state, p, c.nowMs, "COMMON")));
}

// A refusal sent as ordinary result data. Throwing AppError instead would turn it into an error of
// the whole reply, which the in-app purchase avoids.
json AppErrorJson(const char* code) {
  json j = Typed("AppError");
  j["code"] = code;
  return j;
}

// One material and one product per recipe. For a kind other than "ITEM", kind is also the currency
// name handed to SpendingOf, and amount is parsed and credited; for "ITEM" amount is only
// displayed, and performing the recipe adds one item.
struct RecipeDef {
  std::uint64_t id;
  const char* name;
  const char* kind;              // an ERecipeKind name
  const char* amount;            // what it produces
  const char* materialMasterId;  // the item master it consumes
  int requiredQuantity;
  const char* productMasterId;  // for ITEM
};

// Built once and never changed, so the references RecipeOf hands out stay valid. A new recipe
// needs an id of its own, since RecipeOf stops at the first match.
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

// The ids of the player's items this recipe could consume, in ascending order because the items
// are kept in an ordered map. Preview, listing and crafting all count through here, so they agree
// on what is enough.
std::vector<std::uint64_t> Materials(const PlayerState& p, const RecipeDef& r) {
  std::vector<std::uint64_t> ids;
  for (const auto& [id, item] : p.items) {
    bool onDeck = false;
    // An item placed in any deck cell is left out, so crafting does not pull an item from under
    // the deck.
    for (const auto& [pos, cell] : p.deck) onDeck = onDeck || cell.itemId == id;
    if (item.itemMasterId == r.materialMasterId && !onDeck) ids.push_back(id);
  }
  return ids;
}

json RecipeJson(const PlayerState& p, const RecipeDef& r) {
  // Example: a recipe needs 2 and the player has 3 matching items, one of them on the deck. That
  // gives an owning quantity of 2, which is still sufficient; with two on the deck it would be 1
  // and not.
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
  // Null for recipes that pay out a currency, which have no product item.
  j["itemMaster"] = r.productMasterId ? ItemMasterRecordJson(r.productMasterId, "SKILL_ITEM") : json(nullptr);
  j["kind"] = r.kind;
  j["materials"] = json::array({material});
  j["name"] = r.name;
  return j;
}

}  // namespace

// Appends the shop and craft fields to the root field list. The two helpers differ only in the
// flag that marks a mutation; they hold f by reference but are used just during this call, while
// the handlers stored in f capture nothing.
void AddShopRootFields(std::vector<RootField>& f) {
  auto query = [&](std::string name, std::function<json(Context&, const json&)> fn,
                   std::vector<std::pair<std::string, std::string>> args = {}) {
    f.push_back(RootField{std::move(name), false, false, std::move(args), "", std::move(fn)});
  };
  auto mutation = [&](std::string name, std::function<json(Context&, const json&)> fn,
                      std::vector<std::pair<std::string, std::string>> args = {}) {
    f.push_back(RootField{std::move(name), true, false, std::move(args), "", std::move(fn)});
  };

  // The on-chain payment: arguments that the server signs with its own key for the shop
  // contract (SHOP_SERVICE of the contracts) and the signed-in player's wallet; nothing is
  // delivered until the payment is seen on the chain (ShopSettlement.h). An item sold on
  // chain asks its price in the native coin's smallest unit (18 places); any other item is
  // signed for its whole price as that unit's count.
  mutation(
      "buyShopItemOnChain",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        const PeerShopItem& item = ShopItemOf(c.state, a);
        // The wallet address is one of the signed words, so there is nothing to sign without it.
        if (!p.social.walletAddress) throw AppError("APP_NO_WALLET_ADDRESS", "Register a wallet address first.");
        // Only on-chain items with a stock quantity can be sold out here; one without a quantity
        // passes. Signing does not lower the stock.
        if (item.onChain && item.stockQuantity && *item.stockQuantity <= 0)
          throw AppError("APP_NOT_BUYABLE", "The item is sold out.");
        const Amount price = Amount::Parse(item.price).value_or(Amount{});
        // An on-chain price of "0.5" becomes 500000000000000000. For other items the price is
        // rounded up to a whole count, so "2.5" is signed as 3.
        const std::string amountWei =
            item.onChain ? ShopPriceInWei(item.price).value_or("0") : std::to_string(price.Ceiling());
        // The signed word, the hex amount in the reply and the text kept in the payment state all
        // come from amountWei, so the three cannot differ.
        const Amount::Units amount(amountWei);
        // Each request gets an id of its own, so asking twice for the same item records two
        // separate payments.
        const std::uint64_t paymentId = c.state.NewId();
        // The chain counts in seconds and the server in milliseconds. At 1700000500 ms with 600
        // seconds allowed, the deadline is 1700000 + 600 = 1700600.
        const std::int64_t deadlineSec = c.nowMs / 1000 + c.state.shopPaymentSeconds;
        // A negative value cast to unsigned would become a deadline in the very far future, so it
        // is held at 0.
        const auto deadline = static_cast<std::uint64_t>(deadlineSec < 0 ? 0 : deadlineSec);
        const std::string seller = "0x000000000000000000000000000000000000dEaD";
        const std::string shareTo = "0x0000000000000000000000000000000000000000";
        // Stays empty when no SHOP_SERVICE contract is set, which PayWordOfAddress encodes as the
        // zero address. With several entries the last one counts.
        std::string payContract;
        for (const auto& contract : c.state.contracts)
          if (contract.kind == "SHOP_SERVICE") payContract = contract.address;
        // Ten words of 32 bytes, 320 bytes in all. Their order and widths are part of the
        // agreement with the contract: swapping two of them changes the digest, and the signature
        // no longer fits.
        std::vector<unsigned char> encoded;
        PayWordOfNumber(encoded, c.state.chainId);
        PayWordOfAddress(encoded, payContract);
        PayWordOfAddress(encoded, *p.social.walletAddress);
        PayWordOfNumber(encoded, paymentId);
        PayWordOfUnits(encoded, amount);
        PayWordOfAddress(encoded, seller);
        // The share and its receiver are signed as zero and must match the "share" and "shareTo"
        // of the reply, which the client passes on to the contract.
        PayWordOfNumber(encoded, 0);
        PayWordOfAddress(encoded, shareTo);
        PayWordOfNumber(encoded, static_cast<std::uint64_t>(item.id));
        PayWordOfNumber(encoded, deadline);
        const PaySignature signature = SignPayment(encoded);
        // Kept under the payment id and marked unsettled. The wallet is stored as it was at
        // signing, so a later change of the player's address does not alter what was signed.
        c.state.shopPayments[paymentId] =
            ShopPaymentState{item.id, p.id, *p.social.walletAddress, amountWei, deadlineSec, false};
        json j = Typed("OnChainPayArguments");
        j["amount"] = HexUnits(amount);
        j["deadline"] = HexNumber(deadline);
        j["eventId"] = HexNumber(static_cast<std::uint64_t>(item.id));
        j["paymentId"] = HexNumber(paymentId);
        j["r"] = Hex(signature.r, sizeof signature.r);
        j["s"] = Hex(signature.s, sizeof signature.s);
        j["seller"] = seller;
        j["share"] = "0x0";
        j["shareTo"] = shareTo;
        j["v"] = HexNumber(static_cast<std::uint64_t>(signature.v));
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
        // Asked before the receipt itself is looked at. A refusal returns before anything is
        // delivered or recorded for this transaction.
        if (const auto refusal = TakeIapRefusal(c.state, transaction)) {
          json refused = AppErrorJson("");
          refused["code"] = *refusal;
          return refused;
        }
        if (TextOf(receipt, "payload").empty() || transaction.empty()) return AppErrorJson("receipt_not_ready");
        // A repeat has to return before Delivered runs, or one receipt would hand out a second
        // tackle or item.
        if (CountRepeatedStoreReceipt(c.state, transaction)) return AppErrorJson("already_processed");
        // The prefix keeps store transactions apart from the other hashes held in the same list.
        p.social.registeredHashes.push_back("iap:" + transaction);
        json delivered = Delivered(c, p, item);
        // The rendered id is text, so it is turned back into a number for the record.
        ShopPurchaseRecord record = PurchaseRecordOf("store", item.id, item.costType, item.price, std::stoull(delivered["id"].get<std::string>()), c.nowMs);
        record.transactionId = transaction;
        p.purchases.push_back(std::move(record));
        return delivered;
      },
      {{"iapReceiptInput", "IapReceiptInput!"}, {"shopItemId", "Int!"}});
  // Applies to the field added last, so this line has to stay directly behind the buyShopItemIap
  // registration. A field registered in between would get the union name instead.
  f.back().unionName = "BuyShopItemIapResult";

  // Craft
  query(
      "recipes",
      [](Context& c, const json& a) {
        const PlayerState& p = SignedInPlayer(c);
        std::set<std::uint64_t> ids;
        // No id list means all recipes, while an empty list means none. Ids that match no recipe
        // are passed over without an error.
        const bool filtered =
            a.contains("query") && a["query"].is_object() && a["query"].contains("ids") && a["query"]["ids"].is_array();
        if (filtered)
          for (const auto& id : a["query"]["ids"]) ids.insert(id.get<std::uint64_t>());
        // Filled in the order of Recipes(), not in the order asked, and an id given twice yields
        // one entry because the ids are gathered in a set.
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
        // The same test performRecipeV2 makes, but nothing is consumed or reserved, so the answer
        // can be out of date by the time the recipe is performed.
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
        // Counted afresh instead of relying on an earlier preview. The check below throws before
        // the first item is erased, so a refused recipe costs nothing.
        auto materials = Materials(p, r);
        if (static_cast<int>(materials.size()) < r.requiredQuantity)
          throw AppError("APP_NOT_PERFORMABLE", "Not enough materials.");
        // Keeps the lowest ids. Of matching items 5, 9 and 12 with 2 required, 5 and 9 are used up
        // and 12 stays.
        materials.resize(static_cast<std::size_t>(r.requiredQuantity));
        json used = json::array();
        for (const auto id : materials) {
          // The loop runs over a separate list of ids, so erasing from the item map does not
          // disturb it.
          p.items.erase(id);
          used.push_back(IdText(id));
        }
        json result;
        if (std::string(r.kind) == "ITEM") {
          const auto id = AddItemTo(c.state, p, c.nowMs, r.productMasterId, "SKILL_ITEM");
          result = ItemRecordJson(p.items.at(id));
        } else {
          // A reference into the player's balances, so the assignment below credits the player
          // directly: 2.5 UT plus the recipe's 5 leaves 7.5.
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
        // The field answers with a list, here of one result, even though one recipe is performed
        // per call.
        return json::array({j});
      },
      {{"recipeId", "BigId!"}});
}

}  // namespace kiv::test::gameserver

namespace kiv::test::gameserver {

namespace {

// --- market purchases ----------------------------------------------------------------------

/// A listed holding of another player: its seller and asked price.
struct MarketListingFound {
  // Null means no such listing. Otherwise it points into the state's players, so use it before
  // that map changes.
  PlayerState* seller = nullptr;
  std::string listPrice;
};

// The member pointer picks which of the three holding maps to search, so tackles, boxes and items
// share one search.
template <class Holding>
MarketListingFound FindMarketListingIn(std::map<std::uint64_t, Holding> PlayerState::*holdings, ModelState& s,
                                       std::uint64_t id) {
  for (auto& [playerId, player] : s.players) {
    const auto& map = player.*holdings;
    // A holding without a list price is not on the market and counts as not found. The buyer's own
    // holdings are searched too, so that an own listing gets its own refusal instead of "already
    // sold".
    if (const auto it = map.find(id); it != map.end() && it->second.listPrice) return {&player, *it->second.listPrice};
  }
  return {};
}

// Any kind other than "tackle" and "tackleBox" is searched among the items.
MarketListingFound FindMarketListing(ModelState& s, const std::string& kind, std::uint64_t id) {
  if (kind == "tackle") return FindMarketListingIn(&PlayerState::tackles, s, id);
  if (kind == "tackleBox") return FindMarketListingIn(&PlayerState::tackleBoxes, s, id);
  return FindMarketListingIn(&PlayerState::items, s, id);
}

/// Why `buyer` may not buy the listing at `listPrice` (none: it may).
std::vector<std::string> MarketPurchaseRefusals(const MarketListingFound& found, const PlayerState& buyer,
                                                const std::string& listPrice) {
  // Returns at once, since the checks below need a seller. The other two reasons can both apply
  // and are then listed together.
  if (!found.seller) return {"The listing has already been sold."};
  std::vector<std::string> reasons;
  if (found.seller == &buyer) reasons.emplace_back("You cannot buy your own listing.");
  // Both prices are parsed and compared as amounts, not as text.
  if (Amount::Parse(listPrice) != Amount::Parse(found.listPrice)) reasons.emplace_back("The list price has changed.");
  return reasons;
}

// Percent-encodes every byte except letters, digits and - _ . ~ so that the text can stand in a
// URL: {" becomes %7B%22.
std::string MarketUrlEscape(const std::string& text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  // The bytes must be unsigned: a negative char is not a valid argument for isalnum and would give
  // a wrong index after the shift.
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
      continue;
    }
    out.push_back('%');
    out.push_back(kDigits[c >> 4]);
    out.push_back(kDigits[c & 15]);
  }
  return out;
}

// Used both to declare the argument and to read it, so the two names cannot drift apart.
const char* MarketIdArgument(const std::string& kind) {
  return kind == "tackle" ? "tackleId" : kind == "tackleBox" ? "tackleBoxId" : "itemId";
}

/// Moves the sold holding to the buyer, off the market.
template <class Holding>
void MoveMarketHolding(std::map<std::uint64_t, Holding> PlayerState::*holdings, PlayerState& seller, PlayerState& buyer,
                       std::uint64_t id) {
  // The map node itself changes owner, so the holding keeps its id and contents. The id must be in
  // the seller's map, because an empty node has no mapped value; the purchase handler has just
  // found it there.
  auto node = (seller.*holdings).extract(id);
  // Clearing the price is what takes the holding off the market, since FindMarketListingIn looks
  // for nothing else.
  node.mapped().listPrice.reset();
  node.mapped().listedAtMs = 0;
  (buyer.*holdings).insert(std::move(node));
}

// The cost shows the price the client sent, even when the listing now asks another. payable
// follows the refusal reasons alone; no balance is looked at.
json MarketPreviewJson(const char* typeName, const std::vector<std::string>& reasons, const std::string& listPrice) {
  json cost = Typed("Cost");
  cost["amount"] = listPrice;
  cost["payable"] = reasons.empty();
  cost["type"] = "NT";
  json j = Typed(typeName);
  j["buyable"] = reasons.empty();
  j["costs"] = json::array({cost});
  j["listPrice"] = listPrice;
  j["reasons"] = reasons;
  return j;
}

}  // namespace

// Signs a payment for a listing and returns its arguments as URL-escaped JSON. It moves nothing:
// it leaves an entry in marketPayments, which the buy mutation later requires. An unknown buyer id
// makes at() throw.
std::string SignMarketPayment(ModelState& state, std::int64_t nowMs, std::uint64_t buyerId, const std::string& kind,
                              std::uint64_t holdingId) {
  PlayerState& buyer = state.players.at(buyerId);
  const MarketListingFound found = FindMarketListing(state, kind, holdingId);
  // The listing's own price is passed in, so a changed price cannot be the reason here; a missing
  // listing or the buyer's own one can.
  const auto reasons = MarketPurchaseRefusals(found, buyer, found.listPrice);
  if (!reasons.empty()) throw AppError("APP_NOT_BUYABLE", reasons.front());
  if (!buyer.social.walletAddress) throw AppError("APP_NO_WALLET_ADDRESS", "Register a wallet address first.");
  // The listing price is in the native coin (NT); the contract is paid in its smallest unit.
  const Amount::Units amount(ShopPriceInWei(found.listPrice).value_or("0"));
  const std::uint64_t paymentId = state.NewId();
  const std::int64_t deadline = nowMs / 1000 + state.marketPaymentSeconds;
  // A seller without a registered wallet gets a fixed placeholder address, so the listing can
  // still be signed for.
  const std::string seller = found.seller->social.walletAddress.value_or("0x000000000000000000000000000000000000dEaD");
  const std::string shareTo = "0x0000000000000000000000000000000000000000";
  std::string payContract;
  for (const auto& contract : state.contracts)
    if (contract.kind == "MARKET_SERVICE") payContract = contract.address;
  // The same ten words in the same order as buyShopItemOnChain, with the MARKET_SERVICE contract
  // and with the holding's id as the event id.
  std::vector<unsigned char> encoded;
  PayWordOfNumber(encoded, state.chainId);
  PayWordOfAddress(encoded, payContract);
  PayWordOfAddress(encoded, *buyer.social.walletAddress);
  PayWordOfNumber(encoded, paymentId);
  PayWordOfUnits(encoded, amount);
  PayWordOfAddress(encoded, seller);
  PayWordOfNumber(encoded, 0);
  PayWordOfAddress(encoded, shareTo);
  PayWordOfNumber(encoded, holdingId);
  PayWordOfNumber(encoded, static_cast<std::uint64_t>(deadline < 0 ? 0 : deadline));
  const PaySignature signature = SignPayment(encoded);
  // The number of hashes the buyer has reported so far is stored too; the purchase compares
  // against it to see that another one came after signing.
  state.marketPayments[paymentId] =
      MarketPaymentState{kind, holdingId, buyerId, found.listPrice, deadline, buyer.social.registeredHashes.size()};
  // No __typename here, because this object leaves as escaped text and not as a typed reply.
  json j = json::object();
  j["amount"] = HexUnits(amount);
  j["deadline"] = HexNumber(static_cast<std::uint64_t>(deadline < 0 ? 0 : deadline));
  j["eventId"] = HexNumber(holdingId);
  j["paymentId"] = HexNumber(paymentId);
  j["r"] = Hex(signature.r, sizeof signature.r);
  j["s"] = Hex(signature.s, sizeof signature.s);
  j["seller"] = seller;
  j["share"] = "0x0";
  j["shareTo"] = shareTo;
  j["v"] = HexNumber(static_cast<std::uint64_t>(signature.v));
  return MarketUrlEscape(j.dump());
}

// Registers a preview and a purchase for each of the three holding kinds from one table, so a new
// kind also needs a branch in FindMarketListing, MarketIdArgument and the purchase handler.
void AddMarketPurchaseRootFields(std::vector<RootField>& f) {
  auto mutation = [&](std::string name, std::function<json(Context&, const json&)> fn,
                      std::vector<std::pair<std::string, std::string>> args) {
    f.push_back(RootField{std::move(name), true, false, std::move(args), "", std::move(fn)});
  };
  struct Kind {
    const char* kind;
    const char* prepare;
    const char* buy;
    const char* previewType;
  };
  static constexpr Kind kinds[] = {
      {"tackle", "prepareBuyingMarketTackle", "buyMarketTackle", "PrepareBuyingMarketTackleResult"},
      {"tackleBox", "prepareBuyingMarketTackleBox", "buyMarketTackleBox", "PrepareBuyingMarketTackleBoxResult"},
      {"item", "prepareBuyingMarketItem", "buyMarketItem", "PrepareBuyingMarketItemResult"},
  };
  for (const Kind& k : kinds) {
    // Copied into a string that the handlers capture by value, because they run long after this
    // loop has ended.
    const std::string kind = k.kind;
    const std::vector<std::pair<std::string, std::string>> args = {{"listPrice", "Decimal!"}, {MarketIdArgument(kind), "BigId!"}};
    // The preview: buyable exactly when nothing refuses; the cost is the asked price in NT.
    mutation(
        k.prepare,
        [kind, typeName = std::string(k.previewType)](Context& c, const json& a) {
          PlayerState& buyer = SignedInPlayer(c);
          const auto id = a[MarketIdArgument(kind)].get<std::uint64_t>();
          const std::string listPrice = a["listPrice"].get<std::string>();
          // The preview searches and compares without changing anything, and a missing listing
          // comes back as a reason rather than an error.
          const auto reasons = MarketPurchaseRefusals(FindMarketListing(c.state, kind, id), buyer, listPrice);
          return MarketPreviewJson(typeName.c_str(), reasons, listPrice);
        },
        args);
    // The purchase: once the buyer holds an unexpired signed payment for the listing and has
    // reported its hash; the holding moves to the buyer and leaves the market, so a second
    // purchase finds it sold.
    mutation(
        k.buy,
        [kind](Context& c, const json& a) {
          PlayerState& buyer = SignedInPlayer(c);
          const auto id = a[MarketIdArgument(kind)].get<std::uint64_t>();
          const std::string listPrice = a["listPrice"].get<std::string>();
          const MarketListingFound found = FindMarketListing(c.state, kind, id);
          const auto reasons = MarketPurchaseRefusals(found, buyer, listPrice);
          // The missing seller separates the two codes: a listing that is gone is already sold,
          // while an own listing or a changed price is not buyable.
          if (!reasons.empty()) throw AppError(found.seller ? "APP_NOT_BUYABLE" : "APP_ALREADY_SOLD", reasons.front());
          const MarketPaymentState* paid = nullptr;
          // Kind, holding and buyer must all match, so a payment signed for another player does
          // not count. With several matches the last one in map order is used.
          for (const auto& [paymentId, payment] : c.state.marketPayments)
            if (payment.kind == kind && payment.holdingId == id && payment.buyerId == buyer.id) paid = &payment;
          // The missing payment is tested first, since paid is read right after. With 3 hashes at
          // signing, 3 now is still unpaid and 4 passes.
          if (!paid || buyer.social.registeredHashes.size() <= paid->hashesAtSignature)
            throw AppError("APP_NOT_PAID", "The listing has not been paid.");
          // The deadline itself is still in time: for 1700600 seconds, 1700600000 ms passes and
          // one millisecond later is refused.
          if (paid->deadlineSec * 1000 < c.nowMs) throw AppError("APP_PAYMENT_EXPIRED", "The payment deadline has passed.");
          if (kind == "tackle") {
            // The move comes before the reply, which reads the holding from the buyer's map.
            MoveMarketHolding(&PlayerState::tackles, *found.seller, buyer, id);
            return TackleRecordJson(buyer.tackles.at(id));
          }
          if (kind == "tackleBox") {
            MoveMarketHolding(&PlayerState::tackleBoxes, *found.seller, buyer, id);
            json j = Typed("TackleBox");
            j["id"] = IdText(id);
            return j;
          }
          MoveMarketHolding(&PlayerState::items, *found.seller, buyer, id);
          return ItemRecordJson(buyer.items.at(id));
        },
        args);
  }
}

}  // namespace kiv::test::gameserver
