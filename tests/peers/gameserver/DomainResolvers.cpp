// The root fields of the holdings' domains: opening deck cells, the zavo collection, the
// tackle operations (level upgrades, boosts, skill unlocks, points, repairs with their
// refusals, costs and scripted rarity-ups), the tackle boxes (the mint information, minting
// from two parent tackles with rates by their rarities, costs and scripted outcomes, opening
// into a tackle), the market listings of tackles, boxes and items, the shop's buy-and-open
// purchases and the recycling of what they delivered. Every change is made to the model, so
// that later reads answer what the mutations did.

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/peers/gameserver/GameResolvers.h"
#include "tests/peers/gameserver/IapRefusals.h"
#include "tests/peers/gameserver/StoreReceipts.h"
#include "tests/peers/gameserver/SocialResolvers.h"
#include "tests/peers/gameserver/WhaleMasters.h"

namespace kiv::test::gameserver {

namespace {

// A tackle may be a parent while its count is below this, so counts 0 and 1 pass and 2 is refused.
constexpr int kMaxMintingCount = 2;
constexpr double kMaxDurabilityHearts = 3;

std::string IdText(std::uint64_t id) { return std::to_string(id); }

json Typed(const char* typeName) {
  json j = json::object();
  j["__typename"] = typeName;
  return j;
}

// One fixed UT price that is marked payable without a look at any balance; a caller that knows the
// balance has to overwrite "payable", as the deck cell preview does.
json CostsJson(const char* amount) {
  json cost = Typed("Cost");
  cost["amount"] = amount;
  cost["payable"] = true;
  cost["ticket"] = nullptr;
  cost["type"] = "UT";
  return json::array({cost});
}

// Goes through whole millionths, so 2.5 becomes 2500000 of them. Rounding matters: a plain cast
// would lose a millionth whenever the product lands just below a whole number.
std::string DecimalText(double value) { return Amount::Millionths(std::llround(value * 1e6)).Text(); }

json Reasons(const std::vector<std::string>& reasons) { return json(reasons); }

bool IsFish(const ItemState& item) { return item.kind == "ZAVO" || item.kind == "WHALE" || item.kind == "XT1"; }

// The reference leads into the player's tackle map, so changes through it are stored. It holds
// until that very tackle is erased; adding or erasing others does not disturb it.
TackleState& TackleArg(PlayerState& p, const json& args, const char* name) {
  const auto id = args[name].get<std::uint64_t>();
  auto it = p.tackles.find(id);
  if (it == p.tackles.end()) throw AppError("APP_NOT_FOUND", "The tackle " + IdText(id) + " is not the player's.");
  return it->second;
}

bool OnDeck(const PlayerState& p, std::uint64_t tackleId) {
  return std::any_of(p.deck.begin(), p.deck.end(), [&](const auto& cell) { return cell.second.tackleId == tackleId; });
}

// A given `tackleId` means the box has just been opened into that tackle and fills "openedAt" and
// "tackle"; without it both are null.
json TackleBoxJson(const PlayerState& p, const TackleBoxState& box, std::optional<std::uint64_t> tackleId) {
  // A box keeps its parents by id only, and a parent may have been consumed by a repair or
  // recycled since; it then shows as null here, and so does its count below.
  auto parent = [&](std::uint64_t id) {
    auto it = p.tackles.find(id);
    return it == p.tackles.end() ? json(nullptr) : TackleRecordJson(it->second);
  };
  auto mintingCount = [&](std::uint64_t id) {
    auto it = p.tackles.find(id);
    return it == p.tackles.end() ? json(nullptr) : json(it->second.mintingCount);
  };
  json j = Typed("TackleBox");
  j["createdAt"] = FormatIsoMs(box.createdAtMs);
  j["id"] = IdText(box.id);
  j["imageUrl"] = "https://assets.nerolu.invalid/tackle-boxes/" + IdText(box.id) + ".png";
  j["listPrice"] = box.listPrice ? json(*box.listPrice) : json(nullptr);
  j["listedAt"] = box.listPrice ? json(FormatIsoMs(box.listedAtMs)) : json(nullptr);
  j["mine"] = true;
  j["nftTokenId"] = box.nftTokenId ? json(*box.nftTokenId) : json(nullptr);
  j["openedAt"] = tackleId ? json(FormatIsoMs(box.createdAtMs)) : json(nullptr);
  j["parentTackleA"] = parent(box.parentA);
  j["parentTackleAMintingCount"] = mintingCount(box.parentA);
  j["parentTackleB"] = parent(box.parentB);
  j["parentTackleBMintingCount"] = mintingCount(box.parentB);
  j["rarity"] = box.rarity;
  // The token id is tested before the price, so a box that has both shows ON_CHAIN.
  j["status"] = box.nftTokenId ? "ON_CHAIN" : box.listPrice ? "FOR_SALE" : "USABLE";
  if (tackleId) {
    json tackle = Typed("Tackle");
    tackle["id"] = IdText(*tackleId);
    j["tackle"] = tackle;
  } else {
    j["tackle"] = nullptr;
  }
  json rate = Typed("TackleRarityRate");
  // A single entry with rate 1, since opening the box involves no draw of a rarity.
  rate["rarity"] = box.rarity;
  rate["rate"] = "1";
  j["tackleRarityRates"] = json::array({rate});
  return j;
}

// A whale's item master, named for the three whales the game knows.
json WhaleMasterJson(const std::string& id) {
  json j = ItemMasterRecordJson(id, "WHALE");
  // An id without a known name keeps the name that ItemMasterRecordJson gave it.
  if (std::string name = WhaleMasterName(id); !name.empty()) j["name"] = std::move(name);
  return j;
}

json CurrentWhaleJson(const WhaleState& w) {
  json j = Typed("CurrentWhale");
  j["appearsSince"] = FormatIsoMs(w.appearsSinceMs);
  j["currentHitCount"] = w.hitCount;
  j["currentRewardAmount"] = w.reward;
  j["difficulty"] = w.difficulty;
  j["id"] = IdText(w.id);
  j["itemMaster"] = WhaleMasterJson(w.itemMasterId);
  return j;
}

json WhaleCatchJson(const WhaleCatchState& c) {
  // The user is built from the catch record, which supplies a name and an isMe flag; the avatar is
  // therefore the same for every catcher.
  json avatar = Typed("Avatar");
  avatar["id"] = 1;
  avatar["imageUrl"] = "https://assets.nerolu.invalid/avatars/1.png";
  json user = Typed("User");
  user["avatar"] = avatar;
  user["isMe"] = c.isMe;
  user["name"] = c.userName;
  json j = Typed("WhaleHistoryRecord");
  j["actualRewardAmount"] = c.whale.reward;
  j["appearsSince"] = FormatIsoMs(c.whale.appearsSinceMs);
  j["caughtAt"] = FormatIsoMs(c.caughtAtMs);
  j["difficulty"] = c.whale.difficulty;
  j["hitCount"] = c.whale.hitCount;
  j["id"] = IdText(c.whale.id);
  j["itemMaster"] = WhaleMasterJson(c.whale.itemMasterId);
  j["rewardAmount"] = c.whale.reward;
  j["user"] = user;
  return j;
}

/// Why the two tackles may not mint: with timed tackle work every rule of a parent (level,
/// condition, listing, cool time, count by rarity); without it only the plain count.
std::vector<std::string> MintRefusals(const Context& c, const PlayerState& p, std::uint64_t a, std::uint64_t b) {
  // The reasons are gathered in a fixed order and not cut short. The preview shows them all, while
  // the mint itself reports the first, so the order decides which message a refused mint carries.
  // With one tackle given twice, the loop judges it twice and its own reasons appear twice.
  std::vector<std::string> reasons;
  if (a == b) reasons.emplace_back("The parents must be two tackles.");
  for (const auto id : {a, b}) {
    auto it = p.tackles.find(id);
    if (it == p.tackles.end()) {
      reasons.push_back("The tackle " + IdText(id) + " is not the player's.");
    } else if (c.state.timedTackleWork) {
      for (auto& reason : TackleMintRefusals(it->second, c.nowMs)) reasons.push_back(std::move(reason));
    } else if (!IsMintable(it->second)) {
      reasons.push_back("The tackle " + IdText(id) + " was minted from too often.");
    }
  }
  return reasons;
}

// --- what mints and repairs cost and give -----------------------------------------------

const char* const kMintRepairRarities[] = {"COMMON", "UNCOMMON", "RARE", "EPIC", "LEGENDARY"};
// The index of the last name in the list above. A rarity added there needs this raised too, or it
// would be read as COMMON.
constexpr int kMintRepairTopRarity = 4;

/// A rarity's step, COMMON 0 to LEGENDARY 4; any other name counts as COMMON.
int MintRepairRarityStep(const std::string& rarity) {
  for (int step = 0; step <= kMintRepairTopRarity; ++step)
    if (rarity == kMintRepairRarities[step]) return step;
  return 0;
}

/// The chances of the minted box's rarity, from the parents' rarities: parents of one rarity
/// give that rarity at 90 % and the next one up at 10 % (two LEGENDARY parents: LEGENDARY
/// only); parents of two rarities give the lower at 60 % and the higher at 40 %.
json MintBoxRarityRates(const std::string& rarityA, const std::string& rarityB) {
  const int a = MintRepairRarityStep(rarityA), b = MintRepairRarityStep(rarityB);
  // Ordering by step makes the result independent of which parent comes first: RARE with COMMON
  // gives COMMON 60 and RARE 40, EPIC twice gives EPIC 90 and LEGENDARY 10. The top rarity has a
  // case of its own because low + 1 would run past the list.
  const int low = std::min(a, b), high = std::max(a, b);
  std::vector<std::pair<int, const char*>> rates;
  if (low != high)
    rates = {{low, "60"}, {high, "40"}};
  else if (low == kMintRepairTopRarity)
    rates = {{low, "100"}};
  else
    rates = {{low, "90"}, {low + 1, "10"}};
  // These rates are only shown in the preview; mintTackleBox gives a box the rarity of a parent
  // and does not draw from them.
  json out = json::array();
  for (const auto& [step, rate] : rates) {
    json entry = Typed("TackleBoxRarityRate");
    entry["rarity"] = kMintRepairRarities[step];
    entry["rate"] = rate;
    out.push_back(entry);
  }
  return out;
}

json MintRepairCost(const char* type, const std::string& amount, bool payable) {
  json cost = Typed("Cost");
  cost["amount"] = amount;
  cost["payable"] = payable;
  cost["ticket"] = nullptr;
  cost["type"] = type;
  return cost;
}

/// The squids (items of kind XT1) a cost may take: neither listed nor on the chain, oldest first.
std::vector<std::uint64_t> MintRepairSpendableSquids(const PlayerState& p) {
  // Pairs sort by time and then by id, which settles equal times: (50, 9), (50, 4) and (20, 7) are
  // spent as 7, 4, 9.
  std::vector<std::pair<std::int64_t, std::uint64_t>> squids;
  for (const auto& [id, item] : p.items)
    if (item.kind == "XT1" && !item.listPrice && !item.nftTokenId) squids.emplace_back(item.ownedAtMs, id);
  std::sort(squids.begin(), squids.end());
  std::vector<std::uint64_t> ids;
  for (const auto& [at, id] : squids) ids.push_back(id);
  return ids;
}

// A cost text that cannot be parsed counts as zero, so the balance always covers it and nothing is
// taken.
Amount MintRepairUt(const std::string& text) { return Amount::Parse(text).value_or(Amount{}); }

/// The mint's costs as its preview lists them.
json MintCostsJson(const Context& c, const PlayerState& p) {
  // Without configured costs the preview still names 20 UT, but MintShortfalls finds nothing
  // missing and ChargeMint takes nothing.
  if (!c.state.tackleCosts) return CostsJson("20");
  const ModelState::TackleCosts& costs = *c.state.tackleCosts;
  // "payable" is judged for UT and squids separately, so one entry may be payable while the other
  // is not.
  json out = json::array({MintRepairCost("UT", costs.mintUt, p.ut >= MintRepairUt(costs.mintUt))});
  if (costs.mintSquids > 0)
    out.push_back(MintRepairCost("XT1", std::to_string(costs.mintSquids),
                                 MintRepairSpendableSquids(p).size() >= static_cast<std::size_t>(costs.mintSquids)));
  return out;
}

/// Why the balances do not cover a mint (nothing while the costs are not charged).
std::vector<std::string> MintShortfalls(const Context& c, const PlayerState& p) {
  std::vector<std::string> reasons;
  if (!c.state.tackleCosts) return reasons;
  const ModelState::TackleCosts& costs = *c.state.tackleCosts;
  if (p.ut < MintRepairUt(costs.mintUt))
    reasons.push_back("The UT balance is not enough: " + costs.mintUt + " UT are needed.");
  const std::size_t squids = MintRepairSpendableSquids(p).size();
  // The count is tested for being positive before the cast, since a negative number turned into an
  // unsigned size would demand an enormous number of squids.
  if (costs.mintSquids > 0 && squids < static_cast<std::size_t>(costs.mintSquids))
    reasons.push_back("Not enough squids: " + std::to_string(costs.mintSquids) + " are needed, " + std::to_string(squids) +
                      " are held.");
  return reasons;
}

// To be called only after MintShortfalls came back empty. It checks no balance itself: UT would be
// taken below the price, and too few squids would throw at squids.at() with the UT already gone.
void ChargeMint(const Context& c, PlayerState& p) {
  if (!c.state.tackleCosts) return;
  const ModelState::TackleCosts& costs = *c.state.tackleCosts;
  p.ut = p.ut - MintRepairUt(costs.mintUt);
  // The ids are a list of their own, so erasing items in the loop does not disturb it. The oldest
  // spendable squids go first.
  const auto squids = MintRepairSpendableSquids(p);
  for (int i = 0; i < costs.mintSquids; ++i) p.items.erase(squids.at(static_cast<std::size_t>(i)));
}

/// Why the material may not repair the tackle: itself, listed, upgrading its level, on the
/// deck, or a balance short of the repair's cost.
std::vector<std::string> RepairRefusals(const Context& c, const PlayerState& p, const TackleState& target,
                                        const TackleState& material) {
  // Apart from the balance and the comparison of the two ids, the rules look at the material
  // alone, because it is the tackle that disappears. The target may be on the deck or listed.
  std::vector<std::string> reasons;
  if (target.id == material.id) reasons.emplace_back("A tackle cannot repair itself.");
  if (material.listPrice) reasons.emplace_back("The consumed tackle is listed on the market.");
  if (material.levelUpEndsAtMs) reasons.emplace_back("The consumed tackle is upgrading its level.");
  if (OnDeck(p, material.id)) reasons.emplace_back("The consumed tackle is on the deck.");
  if (c.state.tackleCosts && p.ut < MintRepairUt(c.state.tackleCosts->repairUt))
    reasons.push_back("The UT balance is not enough: " + c.state.tackleCosts->repairUt + " UT are needed.");
  return reasons;
}

template <class Value>
std::optional<Value> NextScripted(std::vector<Value>& script) {
  // Every call uses up one entry from the front of the script, so the order of calls decides who
  // gets which outcome. An empty script gives nothing, and the caller sets its default with
  // value_or.
  if (script.empty()) return std::nullopt;
  Value next = script.front();
  script.erase(script.begin());
  return next;
}

// --- market listings -------------------------------------------------------------------

template <class Holding>
Holding& HoldingArg(std::map<std::uint64_t, Holding>& holdings, const json& args, const char* name, const char* what) {
  // Like TackleArg, but for any of the player's id-keyed maps; `what` only words the error. The
  // result refers to the stored holding, so List and Unlist act on the model directly.
  const auto id = args[name].get<std::uint64_t>();
  auto it = holdings.find(id);
  if (it == holdings.end()) throw AppError("APP_NOT_FOUND", std::string("The ") + what + " " + IdText(id) + " is not the player's.");
  return it->second;
}

bool ItemOnDeck(const PlayerState& p, std::uint64_t itemId) {
  return std::any_of(p.deck.begin(), p.deck.end(), [&](const auto& cell) { return cell.second.itemId == itemId; });
}

/// Why a holding may not be listed at `price`: a price that is no positive decimal, one
/// listed already, one in use on the deck.
template <class Holding>
std::vector<std::string> ListingRefusals(const Holding& h, const std::string& price, bool onDeck) {
  // A price that is no number and one that is zero or negative get the same reason. The deck state
  // is passed in because the holding itself does not know whether a cell uses it.
  std::vector<std::string> reasons;
  const auto amount = Amount::Parse(price);
  if (!amount || *amount <= Amount{}) reasons.push_back("The price must be above zero: " + price);
  if (h.listPrice) reasons.emplace_back("It is listed already.");
  if (onDeck) reasons.emplace_back("It is on the deck.");
  return reasons;
}

std::string JoinedReasons(const std::vector<std::string>& reasons) {
  std::string out;
  for (const auto& r : reasons) out += (out.empty() ? "" : " ") + r;
  return out;
}

// Five and two and a half percent, for display in the preview; listing a holding deducts nothing.
json MarketFeesJson() {
  json out = json::array();
  for (const auto& [kind, rate] : {std::pair{"TRANSACTION_FEE", "0.05"}, std::pair{"ARTIST_ROYALTIES", "0.025"}}) {
    json fee = Typed("MarketFee");
    fee["kind"] = kind;
    fee["rate"] = rate;
    out.push_back(fee);
  }
  return out;
}

/// The preview of a listing; `member` names the holding's field and `record` is its record.
template <class Holding>
json PrepareListingJson(const char* type, const char* member, const Holding& h, json record, const std::string& price,
                        bool onDeck) {
  // The preview and List take their reasons from the same function, so both judge an unchanged
  // holding alike. The caller builds `record` beforehand, since each kind of holding has its own.
  const auto reasons = ListingRefusals(h, price, onDeck);
  const auto amount = Amount::Parse(price);
  json j = Typed(type);
  j["fees"] = MarketFeesJson();
  j[member] = std::move(record);
  // A readable price is shown in Amount's own form; an unreadable one is echoed as it was sent,
  // next to the reason that refuses it.
  j["listPrice"] = amount ? json(amount->Text()) : json(price);
  j["reasons"] = reasons;
  j["sellable"] = reasons.empty();
  return j;
}

template <class Holding>
void List(Holding& h, const std::string& price, bool onDeck, std::int64_t nowMs) {
  const auto reasons = ListingRefusals(h, price, onDeck);
  if (!reasons.empty()) throw AppError("APP_NOT_SELLABLE", JoinedReasons(reasons));
  // Dereferenced without a test because ListingRefusals has already refused a price that does not
  // parse; this line must stay below that check.
  h.listPrice = Amount::Parse(price)->Text();
  h.listedAtMs = nowMs;
}

template <class Holding>
void Unlist(Holding& h) {
  // The presence of listPrice is what marks a holding as listed, for the box status as well as for
  // refusals, so withdrawing means resetting it. The time goes with it.
  if (!h.listPrice) throw AppError("APP_NOT_LISTED", "It is not listed.");
  h.listPrice.reset();
  h.listedAtMs = 0;
}

// --- buy-and-open and recycling --------------------------------------------------------

const PeerShopItem& BuyAndOpenItemArg(const ModelState& s, const json& a) {
  // The result refers to an entry of the shop list, so no entry may be added or removed while a
  // purchase uses it; changing its stock number is harmless.
  const auto id = a["shopItemId"].get<std::int64_t>();
  for (const auto& item : s.shop)
    if (item.id == id) {
      // An item that exists but is not opened on purchase has its own error code, apart from that
      // of an unknown id.
      if (!item.buyAndOpen) throw AppError("APP_NOT_BUY_AND_OPEN", "The shop item " + std::to_string(id) + " is not opened on purchase.");
      return item;
    }
  throw AppError("APP_NOT_FOUND", "There is no shop item " + std::to_string(id) + ".");
}

/// Delivers the item and opens it: the record inside, its rank and what recycling it grants
/// (half the price, in UT; one UT counts as one dollar here).
json OpenedJson(Context& c, PlayerState& p, const PeerShopItem& item) {
  const Amount price = Amount::Parse(item.price).value_or(Amount{});
  // Half of the smallest units, so a price of 5 grants 2.5 and an odd last unit is dropped.
  const Amount recycleUt{price.units / 2};
  json result;
  std::uint64_t id = 0;
  // Whatever is not delivered as "Item" becomes a COMMON tackle.
  if (item.delivers == "Item") {
    id = AddItemTo(c.state, p, c.nowMs, item.itemMasterId, "SKILL_ITEM");
    result = ItemRecordJson(p.items.at(id));
  } else {
    id = AddTackleTo(c.state, p, c.nowMs, "COMMON");
    result = TackleRecordJson(p.tackles.at(id));
  }
  // The grant is stored by id alone, with no mark of the kind, so tackle and item ids must not
  // collide. Recycle accepts only ids that have an entry here, which keeps other holdings from
  // being recycled.
  p.recyclable[id] = recycleUt;
  json shopItem = Typed("ShopItem");
  shopItem["buyAndOpen"] = true;
  shopItem["buyAndOpenCode"] = "OPEN-" + std::to_string(item.id);
  shopItem["id"] = item.id;
  shopItem["name"] = item.name;
  json j = Typed("BuyAndOpenShopItemResult");
  j["recyclable"] = true;
  j["recycleUsd"] = recycleUt.Text();
  j["recycleUt"] = recycleUt.Text();
  j["result"] = result;
  j["resultRank"] = "COMMON";
  j["shopItem"] = shopItem;
  return j;
}

// A receipt that is no object, a missing key and a value that is no text all give empty text,
// which the store purchase treats as not ready.
std::string ReceiptText(const json& receipt, const char* key) {
  return receipt.is_object() && receipt.contains(key) && receipt[key].is_string() ? receipt[key].get<std::string>()
                                                                                  : std::string();
}

// An error given as an answer instead of thrown: it is one of the members of the store purchase's
// result union, and the client tells it by its "__typename".
json AppErrorMember(const char* code) {
  json j = Typed("AppError");
  j["code"] = code;
  return j;
}

/// Recycles a delivered tackle or item: it leaves the holdings and its UT is granted.
template <class Holding>
json Recycle(PlayerState& p, std::map<std::uint64_t, Holding>& holdings, std::uint64_t id, const char* what, bool onDeck,
             std::int64_t nowMs) {
  // All refusals stand before the first change, so a refused recycle leaves the balance, the
  // holding and the grant untouched.
  auto it = holdings.find(id);
  if (it == holdings.end()) throw AppError("APP_NOT_FOUND", std::string("The ") + what + " " + IdText(id) + " is not the player's.");
  auto grant = p.recyclable.find(id);
  if (grant == p.recyclable.end()) throw AppError("APP_NOT_RECYCLABLE", std::string("The ") + what + " " + IdText(id) + " cannot be recycled.");
  if (it->second.listPrice) throw AppError("APP_NOT_RECYCLABLE", std::string("The ") + what + " " + IdText(id) + " is listed.");
  if (onDeck) throw AppError("APP_NOT_RECYCLABLE", std::string("The ") + what + " " + IdText(id) + " is on the deck.");
  json j = Typed("RecycleResult");
  j["recycleUt"] = grant->second.Text();
  // Read before the grant is added below. With a balance of 10 and a grant of 2.5 the answer shows
  // 10 before and 12.5 after.
  j["utBalanceBefore"] = p.ut.Text();
  p.ut = p.ut + grant->second;
  j["utBalanceAfter"] = p.ut.Text();
  // `what` is turned into a std::string for the comparison; comparing the bare pointers would
  // compare addresses, not letters. The record also has to be written before the grant is erased,
  // as it reads the amount from it.
  p.recycles.push_back(ShopRecycleRecord{what == std::string("tackle") ? "TACKLE" : "ITEM", id, grant->second.Text(), nowMs});
  holdings.erase(it);
  // Removing the grant along with the holding keeps the same id from being paid out a second time.
  p.recyclable.erase(grant);
  return j;
}

// Collects name, arguments and handler of each field; the handlers run later, with the Context of
// their request. They capture nothing, so they do not depend on the local helpers and argument
// lists below.
std::vector<RootField> BuildDomainRootFields() {
  std::vector<RootField> f;
  auto query = [&](std::string name, std::function<json(Context&, const json&)> fn,
                   std::vector<std::pair<std::string, std::string>> args = {}) {
    f.push_back(RootField{std::move(name), false, false, std::move(args), "", std::move(fn)});
  };
  auto mutation = [&](std::string name, std::function<json(Context&, const json&)> fn,
                      std::vector<std::pair<std::string, std::string>> args = {}) {
    f.push_back(RootField{std::move(name), true, false, std::move(args), "", std::move(fn)});
  };
  // Pairs of an argument's name and its GraphQL type. The "!" marks an argument that must be
  // given, and the handlers read those without testing for presence; the ones without it are
  // tested first.
  const std::vector<std::pair<std::string, std::string>> tackleIdArg = {{"tackleId", "BigId!"}};
  const std::vector<std::pair<std::string, std::string>> parentArgs = {{"parentTackleAId", "BigId!"},
                                                                       {"parentTackleBId", "BigId!"}};
  const std::vector<std::pair<std::string, std::string>> repairArgs = {{"consumingTackleId", "BigId!"},
                                                                       {"tackleId", "BigId!"}};

  // The deck's cell count
  mutation("prepareIncreasingMaximumDeckItemsCount", [](Context& c, const json&) {
    const PlayerState& p = SignedInPlayer(c);
    const bool increasable = p.maximumDeckItemsCount < p.maximumDeckItemsCountLimit;
    json j = Typed("PrepareIncreasingMaximumDeckItemsCountResult");
    // Without an offer the preview names 10 UT, while the increase itself then charges nothing.
    const std::string cost = c.state.deckCellOffer ? c.state.deckCellOffer->Cost().Text() : std::string("10");
    j["costs"] = CostsJson(cost.c_str());
    // CostsJson marks its entry payable in any case, so the true state of the balance is written
    // over it. A short balance shows up here only and not among the reasons, which speak of the
    // cell count alone.
    if (c.state.deckCellOffer) j["costs"][0]["payable"] = p.ut >= c.state.deckCellOffer->Cost();
    j["currentCount"] = p.maximumDeckItemsCount;
    j["increasable"] = increasable;
    j["newCount"] = increasable ? json(p.maximumDeckItemsCount + 1) : json(nullptr);
    j["reasons"] = increasable ? Reasons({}) : Reasons({"Every cell of the deck is open."});
    return j;
  });
  mutation("increaseMaximumDeckItemsCount", [](Context& c, const json&) {
    PlayerState& p = SignedInPlayer(c);
    if (p.maximumDeckItemsCount >= p.maximumDeckItemsCountLimit)
      throw AppError("APP_NOT_INCREASABLE", "Every cell of the deck is open.");
    // Reached only while a cell is left to open, so a full deck is never charged. The balance is
    // compared before it is reduced, and both happen before the count goes up.
    if (c.state.deckCellOffer) {
      if (p.ut < c.state.deckCellOffer->Cost()) throw AppError("APP_NOT_ENOUGH_BALANCE", "Not enough UT for another cell.");
      p.ut = p.ut - c.state.deckCellOffer->Cost();
    }
    ++p.maximumDeckItemsCount;
    ++p.deckCellIncreases;
    return DeckRecordJson(p);
  });

  // The home page's banners and top chat message
  query("homeBanners", [](Context& c, const json&) {
    (void)SignedInPlayer(c);
    json out = json::array();
    for (const auto& b : c.state.homeBanners) {
      json j = Typed("HomeBanner");
      j["imageUrl"] = b.imageUrl;
      j["kind"] = b.kind;
      j["url"] = b.url;
      out.push_back(j);
    }
    return out;
  });
  query("topChatMessage", [](Context& c, const json&) {
    (void)SignedInPlayer(c);
    if (!c.state.topChatMessage) return json(nullptr);
    const auto& m = *c.state.topChatMessage;
    json j = Typed("ChatMessage");
    j["id"] = IdText(m.id);
    j["isNew"] = m.isNew;
    j["message"] = m.message ? json(*m.message) : json(nullptr);
    j["url"] = m.url;
    return j;
  });

  // Whales: out now, caught (newest first), their kinds, and the catches since a time
  query("currentWhales", [](Context& c, const json&) {
    (void)SignedInPlayer(c);
    json out = json::array();
    for (const auto& w : c.state.currentWhales) out.push_back(CurrentWhaleJson(w));
    return out;
  });
  query(
      "whaleSplashes",
      [](Context& c, const json& a) {
        (void)SignedInPlayer(c);
        // A time that is missing or is no number sets no bound, and the whole list is answered.
        const bool since = a.contains("checkSince") && a["checkSince"].is_number();
        json out = json::array();
        // Nothing is sorted here: newest first holds because the walk starts at the back, and so
        // depends on catches being added in order of time.
        for (auto it = c.state.whaleCatches.rbegin(); it != c.state.whaleCatches.rend(); ++it)
          if (!since || it->caughtAtMs >= a["checkSince"].get<std::int64_t>()) out.push_back(WhaleCatchJson(*it));
        return out;
      },
      {{"checkSince", "DateTime"}});
  query(
      "whaleHistory",
      [](Context& c, const json& a) {
        (void)SignedInPlayer(c);
        // As with the splashes, an argument that is no number is treated as not given. The number
        // is compared as text, because that is how the whale keeps its item master.
        const bool byMaster = a.contains("itemMasterId") && a["itemMasterId"].is_number();
        json out = json::array();
        for (auto it = c.state.whaleCatches.rbegin(); it != c.state.whaleCatches.rend(); ++it)
          if (!byMaster || it->whale.itemMasterId == std::to_string(a["itemMasterId"].get<std::uint64_t>()))
            out.push_back(WhaleCatchJson(*it));
        return out;
      },
      {{"itemMasterId", "BigId"}});
  query("whaleHistoryWhales", [](Context& c, const json&) {
    (void)SignedInPlayer(c);
    // A vector with a search instead of a set, so that the kinds come in the order in which they
    // were first caught: catches of A, B, A give A, B.
    std::vector<std::string> masters;
    for (const auto& k : c.state.whaleCatches)
      if (std::find(masters.begin(), masters.end(), k.whale.itemMasterId) == masters.end())
        masters.push_back(k.whale.itemMasterId);
    json out = json::array();
    for (const auto& m : masters) out.push_back(WhaleMasterJson(m));
    return out;
  });

  // The zavo collection, newest first unless asked otherwise
  query(
      "zavoCollection",
      [](Context& c, const json& a) {
        const PlayerState& p = SignedInPlayer(c);
        std::vector<const ItemState*> fish;
        for (const auto& [id, item] : p.items)
          if (IsFish(item)) fish.push_back(&item);
        // Only this exact value turns the order round; any other or missing one leaves newest
        // first.
        const bool ascending = a.contains("query") && a["query"].is_object() &&
                               a["query"].contains("orderBy") &&
                               a["query"]["orderBy"] == "CREATED_AT_ASC";
        // The id settles catches of the same time. std::sort does not keep the order of equal
        // elements, so without it they could change places.
        std::sort(fish.begin(), fish.end(), [&](const ItemState* x, const ItemState* y) {
          const auto kx = std::make_pair(x->ownedAtMs, x->id), ky = std::make_pair(y->ownedAtMs, y->id);
          return ascending ? kx < ky : kx > ky;
        });
        json out = json::array();
        for (const ItemState* item : fish) out.push_back(ItemRecordJson(*item));
        return out;
      },
      {{"query", "ZavoCollectionQueryInput"}});

  // Tackles (the level-ups, skills and points are TackleDetailResolvers.cpp's)
  mutation(
      "prepareRepairingTackle",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        TackleState& t = TackleArg(p, a, "tackleId");
        const TackleState& material = TackleArg(p, a, "consumingTackleId");
        const auto reasons = RepairRefusals(c, p, t, material);
        json j = Typed("PrepareRepairingTackleResult");
        j["currentBroken"] = t.durabilityHearts <= 0;
        j["currentDurabilityHearts"] = DecimalText(t.durabilityHearts);
        // The new values describe a repair that goes through and are given even when reasons speak
        // against it; "repairable" tells whether it would.
        j["newBroken"] = false;
        j["newDurabilityHearts"] = DecimalText(kMaxDurabilityHearts);
        j["reasons"] = Reasons(reasons);
        j["repairable"] = reasons.empty();
        return j;
      },
      repairArgs);
  mutation(
      "repairTackle",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        TackleState& t = TackleArg(p, a, "tackleId");
        const TackleState& consumed = TackleArg(p, a, "consumingTackleId");
        // These two refusals hold in every mode. Self-repair in particular must never pass: the
        // tackle would be erased below while `t` still refers to it.
        if (t.id == consumed.id) throw AppError("APP_NOT_REPAIRABLE", "A tackle cannot repair itself.");
        if (OnDeck(p, consumed.id)) throw AppError("APP_NOT_REPAIRABLE", "The consumed tackle is on the deck.");
        // With timed tackle work or charged costs the commit refuses all that the preview does.
        if (c.state.timedTackleWork || c.state.tackleCosts)
          if (const auto reasons = RepairRefusals(c, p, t, consumed); !reasons.empty())
            throw AppError("APP_NOT_REPAIRABLE", JoinedReasons(reasons));
        if (c.state.tackleCosts) p.ut = p.ut - MintRepairUt(c.state.tackleCosts->repairUt);
        // The record takes the consumed tackle's id and the old hearts now, because the next two
        // lines overwrite the one and erase the other.
        RepairRecord record{t.id, consumed.id, t.durabilityHearts, kMaxDurabilityHearts, false};
        t.durabilityHearts = kMaxDurabilityHearts;
        // From here on `consumed` refers to nothing and must not be read. `t` stays valid, since
        // erasing one entry of a std::map leaves references to the others alone.
        p.tackles.erase(consumed.id);
        // A scripted rarity-up lifts the tackle one step; a LEGENDARY one has none above it.
        const int step = MintRepairRarityStep(t.rarity);
        // The script is read before the rarity is looked at, so the repair of a LEGENDARY tackle
        // uses up an entry as well, even though it cannot rise.
        const bool enhanced = NextScripted(c.state.scriptedRepairRarityUps).value_or(false) && step < kMintRepairTopRarity;
        if (enhanced) t.rarity = kMintRepairRarities[step + 1];
        record.enhanced = enhanced;
        p.repairs.push_back(record);
        json j = Typed("RepairTackleResult");
        j["enhanced"] = enhanced;
        j["tackle"] = TackleRecordJson(t);
        return j;
      },
      repairArgs);

  // Tackle boxes
  query(
      "tackleBoxes",
      [](Context& c, const json& a) {
        const PlayerState& p = SignedInPlayer(c);
        // An id filter applies only when "ids" is a list. An empty list counts as a filter that
        // nothing matches and gives no boxes.
        const bool filtered = a.contains("query") && a["query"].is_object() && a["query"].contains("ids") &&
                              a["query"]["ids"].is_array();
        json out = json::array();
        for (const auto& [id, box] : p.tackleBoxes) {
          if (filtered &&
              std::none_of(a["query"]["ids"].begin(), a["query"]["ids"].end(),
                           [&](const json& want) { return want.get<std::uint64_t>() == id; }))
            continue;
          // When transferable boxes are asked for, those already on the chain and those on the
          // market drop out.
          if (IsNftTransferableQuery(a) && (box.nftTokenId || box.listPrice)) continue;
          out.push_back(TackleBoxJson(p, box, std::nullopt));
        }
        return out;
      },
      {{"query", "TackleBoxesQueryInput"}});
  query(
      "tackleBoxMintInfo",
      [](Context& c, const json&) {
        (void)SignedInPlayer(c);
        json j = Typed("TackleBoxMintInfo");
        j["dsr"] = c.state.tackleBoxMintDsr;
        return j;
      },
      {});
  mutation(
      "prepareMintingTackleBox",
      [](Context& c, const json& a) {
        const PlayerState& p = SignedInPlayer(c);
        const auto idA = a["parentTackleAId"].get<std::uint64_t>(), idB = a["parentTackleBId"].get<std::uint64_t>();
        auto reasons = MintRefusals(c, p, idA, idB);
        // The preview adds the missing balances to the rule refusals, so the player sees both at
        // once; the mint stops at the rules and looks at balances only when they hold.
        for (auto& shortfall : MintShortfalls(c, p)) reasons.push_back(std::move(shortfall));
        auto parent = [&](std::uint64_t id) {
          json t = Typed("Tackle");
          t["id"] = IdText(id);
          return t;
        };
        // A parent the player does not hold counts as COMMON, so the rates can still be shown; the
        // reasons already name it as missing.
        auto rarityOf = [&](std::uint64_t id) {
          auto it = p.tackles.find(id);
          return it == p.tackles.end() ? std::string("COMMON") : it->second.rarity;
        };
        json j = Typed("PrepareMintingTackleBoxResult");
        j["costs"] = MintCostsJson(c, p);
        j["mintable"] = reasons.empty();
        j["parentTackleA"] = parent(idA);
        j["parentTackleB"] = parent(idB);
        j["reasons"] = reasons;
        j["tackleBoxRarityRates"] = MintBoxRarityRates(rarityOf(idA), rarityOf(idB));
        return j;
      },
      parentArgs);
  mutation(
      "mintTackleBox",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        const auto idA = a["parentTackleAId"].get<std::uint64_t>(), idB = a["parentTackleBId"].get<std::uint64_t>();
        const auto reasons = MintRefusals(c, p, idA, idB);
        // Both checks end before anything is charged or counted, so a refused mint changes
        // nothing. They also ensure that the two parents differ and exist, on which the at() calls
        // below rely.
        if (!reasons.empty()) throw AppError("APP_NOT_MINTABLE", reasons.front());
        if (const auto shortfalls = MintShortfalls(c, p); !shortfalls.empty())
          throw AppError("APP_NOT_MINTABLE", JoinedReasons(shortfalls));
        ChargeMint(c, p);
        // Each parent counts the mint and waits its cool time before the next.
        for (const auto parent : {idA, idB}) {
          TackleState& t = p.tackles.at(parent);
          ++t.mintingCount;
          // The time is written in either mode, but without timed tackle work MintRefusals looks
          // at the count alone and so does not wait for it.
          t.mintableAtMs = c.nowMs + kTackleMintCoolTimeMs;
        }
        json out = json::array();
        // A great success (unless scripted otherwise) makes two boxes, one after each
        // parent's rarity; a plain mint makes the first of them only.
        const bool great = NextScripted(c.state.scriptedMintOutcomes).value_or(PeerMintOutcome::GreatSuccess) ==
                           PeerMintOutcome::GreatSuccess;
        // With a COMMON first parent and a RARE second one, a great success gives a COMMON and a
        // RARE box, a plain mint the COMMON one. Both boxes name the same two parents.
        for (const auto parent : great ? std::vector<std::uint64_t>{idA, idB} : std::vector<std::uint64_t>{idA}) {
          TackleBoxState box;
          box.id = c.state.NewId();
          box.rarity = p.tackles.at(parent).rarity;
          box.parentA = idA;
          box.parentB = idB;
          box.createdAtMs = c.nowMs;
          p.tackleBoxes[box.id] = box;
          // The parents were counted above, so the minting counts shown in the box already include
          // this mint.
          out.push_back(TackleBoxJson(p, box, std::nullopt));
        }
        return out;
      },
      parentArgs);
  mutation(
      "openTackleBox",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        const auto id = a["tackleBoxId"].get<std::uint64_t>();
        auto it = p.tackleBoxes.find(id);
        if (it == p.tackleBoxes.end()) throw AppError("APP_NOT_FOUND", "The tackle box " + IdText(id) + " is not the player's.");
        // A copy, because the entry is erased two lines below while the answer still needs its
        // parents, rarity and times.
        const TackleBoxState box = it->second;
        if (box.listPrice) throw AppError("APP_LISTED", "The tackle box " + IdText(id) + " is listed on the market.");
        p.tackleBoxes.erase(it);
        // "NUM" is a box rarity that is not handed on to a tackle; such a box opens as COMMON. Any
        // other rarity carries over unchanged.
        const auto tackleId = AddTackleTo(c.state, p, c.nowMs, box.rarity == "NUM" ? "COMMON" : box.rarity);
        json j = TackleRecordJson(p.tackles.at(tackleId));
        j["tackleBox"] = TackleBoxJson(p, box, tackleId);
        return j;
      },
      {{"tackleBoxId", "BigId!"}});
  // Market listings: a listed holding shows its price and "FOR_SALE" until it is withdrawn.
  const auto listingArgs = [](const char* idName) {
    // The field is named per kind of holding, so the tackle and the box listings share this pair
    // of arguments and differ in the id's name.
    return std::vector<std::pair<std::string, std::string>>{{"listPrice", "Decimal!"}, {idName, "BigId!"}};
  };
  mutation(
      "prepareListingTackle",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        const TackleState& t = HoldingArg(p.tackles, a, "tackleId", "tackle");
        return PrepareListingJson("PrepareListingTackleResult", "tackle", t, TackleRecordJson(t),
                                  a["listPrice"].get<std::string>(), OnDeck(p, t.id));
      },
      listingArgs("tackleId"));
  mutation(
      "listTackle",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        TackleState& t = HoldingArg(p.tackles, a, "tackleId", "tackle");
        // The deck is looked at again here, since the tackle may have been put on it after the
        // preview.
        List(t, a["listPrice"].get<std::string>(), OnDeck(p, t.id), c.nowMs);
        return TackleRecordJson(t);
      },
      listingArgs("tackleId"));
  mutation(
      "cancelListingTackle",
      [](Context& c, const json& a) {
        TackleState& t = HoldingArg(SignedInPlayer(c).tackles, a, "tackleId", "tackle");
        Unlist(t);
        return TackleRecordJson(t);
      },
      tackleIdArg);
  mutation(
      "prepareListingTackleBox",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        const TackleBoxState& box = HoldingArg(p.tackleBoxes, a, "tackleBoxId", "tackle box");
        // Deck cells hold tackles and items but no boxes, so the deck never stands in the way of
        // listing a box.
        return PrepareListingJson("PrepareListingTackleBoxResult", "tackleBox", box, TackleBoxJson(p, box, std::nullopt),
                                  a["listPrice"].get<std::string>(), false);
      },
      listingArgs("tackleBoxId"));
  mutation(
      "listTackleBox",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        TackleBoxState& box = HoldingArg(p.tackleBoxes, a, "tackleBoxId", "tackle box");
        List(box, a["listPrice"].get<std::string>(), false, c.nowMs);
        return TackleBoxJson(p, box, std::nullopt);
      },
      listingArgs("tackleBoxId"));
  mutation(
      "cancelListingTackleBox",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        TackleBoxState& box = HoldingArg(p.tackleBoxes, a, "tackleBoxId", "tackle box");
        Unlist(box);
        return TackleBoxJson(p, box, std::nullopt);
      },
      {{"tackleBoxId", "BigId!"}});
  mutation(
      "prepareListingItem",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        const ItemState& item = HoldingArg(p.items, a, "itemId", "item");
        return PrepareListingJson("PrepareListingItemResult", "item", item, ItemRecordJson(item),
                                  a["listPrice"].get<std::string>(), ItemOnDeck(p, item.id));
      },
      {{"itemId", "BigId!"}, {"listPrice", "Decimal!"}});
  mutation(
      "listItem",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        ItemState& item = HoldingArg(p.items, a, "itemId", "item");
        // Items are sought in the deck by itemId, tackles by tackleId; using the wrong one of the
        // two lookups would let a holding in use be listed.
        List(item, a["listPrice"].get<std::string>(), ItemOnDeck(p, item.id), c.nowMs);
        return ItemRecordJson(item);
      },
      {{"itemId", "BigId!"}, {"listPrice", "Decimal!"}});
  mutation(
      "cancelListingItem",
      [](Context& c, const json& a) {
        ItemState& item = HoldingArg(SignedInPlayer(c).items, a, "itemId", "item");
        Unlist(item);
        return ItemRecordJson(item);
      },
      {{"itemId", "BigId!"}});

  // Buy-and-open: paid from spending (or by a store receipt), delivered already opened.
  mutation(
      "buyAndOpenShopItem",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        const PeerShopItem& item = BuyAndOpenItemArg(c.state, a);
        const Amount price = Amount::Parse(item.price).value_or(Amount{});
        // A reference to the player's balance in the item's own currency, so the subtraction below
        // changes the model.
        Amount& wallet = SpendingOf(p, item.costType);
        std::vector<std::string> reasons;
        // An item without a stock number never sells out, and the loop below leaves it without
        // one.
        if (item.stockQuantity && *item.stockQuantity <= 0) reasons.emplace_back("The item is sold out.");
        if (wallet < price) reasons.push_back("The " + item.costType + " balance is not enough.");
        if (!reasons.empty()) throw AppError("APP_NOT_BUYABLE", JoinedReasons(reasons));
        wallet = wallet - price;
        // `item` is read-only, so its stock is lowered by finding the same entry again through the
        // changeable state.
        for (auto& stocked : c.state.shop)
          if (stocked.id == item.id && stocked.stockQuantity) --*stocked.stockQuantity;
        json opened = OpenedJson(c, p, item);
        // The delivered id is taken from the answer, where it stands as text, and so has to be
        // turned back into a number.
        p.purchases.push_back(PurchaseRecordOf("buyAndOpen", item.id, item.costType, item.price,
                                                 std::stoull(opened["result"]["id"].get<std::string>()), c.nowMs));
        return opened;
      },
      {{"shopItemId", "Int!"}, {"useTicket", "Boolean"}});
  mutation(
      "buyAndOpenShopItemIap",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        const PeerShopItem& item = BuyAndOpenItemArg(c.state, a);
        const json& receipt = a["iapReceiptInput"];
        const std::string transaction = ReceiptText(receipt, "transactionId");
        // Asked before the receipt is examined, so a refusal from here wins over
        // "receipt_not_ready" and "already_processed".
        if (const auto refusal = TakeIapRefusal(c.state, transaction)) {
          json refused = AppErrorMember("");
          refused["code"] = *refusal;
          return refused;
        }
        // Both the payload and the transaction id are needed. An incomplete receipt is turned away
        // before the repeat check sees it, and nothing is delivered.
        if (ReceiptText(receipt, "payload").empty() || transaction.empty()) return AppErrorMember("receipt_not_ready");
        if (CountRepeatedStoreReceipt(c.state, transaction)) return AppErrorMember("already_processed");
        // The prefix keeps a store's transaction id from being mistaken for a chain hash in the
        // same list.
        p.social.registeredHashes.push_back("iap:" + transaction);
        // Payment was made at the store, so no spending balance is charged here; the delivery
        // itself is the same as for a purchase from spending.
        json opened = OpenedJson(c, p, item);
        ShopPurchaseRecord record = PurchaseRecordOf("buyAndOpenStore", item.id, item.costType, item.price,
                                  std::stoull(opened["result"]["id"].get<std::string>()), c.nowMs);
        record.transactionId = transaction;
        p.purchases.push_back(std::move(record));
        return opened;
      },
      {{"iapReceiptInput", "IapReceiptInput!"}, {"shopItemId", "Int!"}});
  // Applies to the field added last, so this line must directly follow the store purchase; a field
  // put in between would receive the union's name instead.
  f.back().unionName = "BuyAndOpenShopItemIapResult";
  mutation(
      "recycle",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        const auto id = a["whatId"].get<std::uint64_t>();
        const std::string what = a["what"].get<std::string>();
        // `what` selects both the map and the matching deck lookup. Any value other than the two
        // handled here ends in the not-found error below.
        if (what == "TACKLE") return Recycle(p, p.tackles, id, "tackle", OnDeck(p, id), c.nowMs);
        if (what == "ITEM") return Recycle(p, p.items, id, "item", ItemOnDeck(p, id), c.nowMs);
        throw AppError("APP_NOT_FOUND", "The player holds no ticket " + IdText(id) + ".");
      },
      {{"what", "RecycleWhat!"}, {"whatId", "BigId!"}, {"amount", "Int"}});
  return f;
}

}  // namespace

// Looks at the count alone; condition, listing and cool time are judged in MintRefusals when timed
// tackle work is on.
bool IsMintable(const TackleState& tackle) { return tackle.mintingCount < kMaxMintingCount; }

const RootField* FindDomainRootField(const std::string& name) {
  // Built at the first call and not changed afterwards, so the returned pointers stay valid for
  // the rest of the run. The initialisation of a local static happens once even if several threads
  // arrive together. An unknown name gives null.
  static const std::vector<RootField> fields = BuildDomainRootFields();
  for (const auto& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

}  // namespace kiv::test::gameserver
