/*
 * Answers the root fields of a GraphQL-style game peer from an in-memory model. FindRootField maps
 * a field name to a handler. The handlers registered here work on the Context of the call, which
 * holds the model state, the current time and the signed-in player, if there is one. The record
 * builders turn that state into JSON with a __typename. A normal game runs from startGame through
 * pollGame and catchZavo to finishGame, with its state in the player's game, while doTurboGame
 * does the whole course in one call. Energy is stored as a value with a timestamp, so it has to go
 * through EnergyAt or SettleEnergy before it is used.
 */
#include "tests/peers/gameserver/GameResolvers.h"

#include "tests/peers/gameserver/InventorySeed.h"
#include "tests/peers/gameserver/RecipeBook.h"
#include "tests/peers/gameserver/SecondFactors.h"
#include "tests/peers/gameserver/SignInResolvers.h"
#include "tests/peers/gameserver/SocialResolvers.h"
#include "tests/peers/gameserver/TackleJsonCache.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

namespace kiv::test::gameserver {

namespace {

// The .invalid top-level domain is reserved and never resolves, so a client that follows one of
// these image URLs reaches no real host.
constexpr const char* kAssets = "https://assets.nerolu.invalid/";
// Used for three things that have to agree: the check in StartRefusals, the deduction in
// SpendEnergy and the spentEnergy written into each game.
constexpr std::int64_t kEnergyPerGame = 1;

std::string IdText(std::uint64_t id) { return std::to_string(id); }

// Each record starts here so that it carries its __typename, which lets a client tell apart the
// members of a union such as the result of buyShopItem.
json Typed(const char* typeName) {
  json j = json::object();
  j["__typename"] = typeName;
  return j;
}

// An empty string in the state means "not set" and goes out as null, as for a guest without an
// email.
json OrNull(const std::string& s) { return s.empty() ? json(nullptr) : json(s); }

// Goes through whole millionths, so a double is rounded to six decimals before it becomes text:
// 0.25 becomes 250000 millionths. Rounding, not truncation, keeps a product that lands just below
// a whole number from losing its last digit.
std::string RateText(double rate) { return Amount::Millionths(std::llround(rate * 1e6)).Text(); }

// Despite its name this has no fallback value: text that does not parse throws
// std::invalid_argument, with `what` naming the field. That makes a wrong amount in a script or a
// shop entry show up at once instead of counting as zero.
Amount ParseAmountOr(const std::string& text, const char* what) {
  auto a = Amount::Parse(text);
  if (!a) throw std::invalid_argument(std::string("not a decimal amount for ") + what + ": " + text);
  return *a;
}

// A 64-bit mixer (splitmix64) for the seeded hits.
std::uint64_t Mix(std::uint64_t& s) {
  // Moves the caller's state forward on every call, so the number and order of calls decide all
  // later values. The same starting state gives the same sequence.
  std::uint64_t z = (s += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// --- records ---------------------------------------------------------------------------

json BalanceJson(const PlayerState& p) {
  json j = Typed("Balance");
  j["gt"] = p.gt.Text();
  j["nt"] = p.nt.Text();
  j["ut"] = p.ut.Text();
  return j;
}

// Works out the energy at this moment without writing it back, so asking for it does not change
// the player.
json EnergyJson(const Context& c, const PlayerState& p) {
  const std::int64_t refill = c.state.energyRefillMs;
  const Amount current = EnergyAt(p, c.nowMs, refill);
  json j = Typed("Energy");
  j["current"] = current.Text();
  j["max"] = p.energyMax.Text();
  // With full energy there is nothing to wait for, and a refill interval of 0 or less means no
  // refill runs; both report the current time. This branch also keeps the divisions below from
  // dividing by zero.
  if (current >= p.energyMax || refill <= 0) {
    j["willBeRefilledAt"] = FormatIsoMs(c.nowMs);
    j["willBeFullyRefilledAt"] = FormatIsoMs(c.nowMs);
  } else {
    // Refill times are counted from energyAtMs in whole intervals, not from now. With energyAtMs
    // 0, refill 1000, now 2500, energy 1 and max 5: steps is 2, current is 3 and missing is 2, so
    // the next point comes at 3000 and the last at 4000.
    const std::int64_t steps = std::max<std::int64_t>(0, (c.nowMs - p.energyAtMs) / refill);
    const Amount missing = p.energyMax - current;
    // Rounded up because a point arrives whole: if 1.5 is missing, two more intervals have to pass
    // before the energy is full.
    const std::int64_t points = missing.Ceiling();
    j["willBeRefilledAt"] = FormatIsoMs(p.energyAtMs + (steps + 1) * refill);
    j["willBeFullyRefilledAt"] = FormatIsoMs(p.energyAtMs + (steps + points) * refill);
  }
  return j;
}

json ItemMasterJson(const std::string& id, const std::string& kind, const std::string& skillEffect = "BONUS",
                    const std::string& skillRange = "SELF") {
  // The same three kinds are listed in inventoryStats and AddItemTo. A new catchable kind has to
  // be added in all three places, or its weight, category and counts will disagree. KindOfZavoType
  // maps hits to these names.
  const bool fish = kind == "ZAVO" || kind == "WHALE" || kind == "XT1";
  json j = Typed("ItemMaster");
  j["availableForDeck"] = kind == "SKILL_ITEM";
  j["hasSkill"] = kind == "SKILL_ITEM";
  j["hasWeight"] = fish;
  j["id"] = id;
  j["imageUrl"] = std::string(kAssets) + "item-masters/" + id + ".png";
  j["smallImageUrl"] = std::string(kAssets) + "item-masters/" + id + "-small.png";
  j["inventoryCategory"] = fish ? "ZAVO" : "OTHERS";
  j["kind"] = kind;
  j["listableOnMarket"] = true;
  j["name"] = (fish ? "Zavo " : "Item ") + id;
  // The skill arguments matter only for a SKILL_ITEM; for other kinds the skill is null and the
  // arguments are ignored. This is why callers that have only a master id and a kind can rely on
  // the defaults.
  if (kind == "SKILL_ITEM") {
    json skill = Typed("ItemSkill");
    skill["effectType"] = skillEffect;
    skill["effectTypeStars"] = 1;
    skill["rangeType"] = skillRange;
    skill["rangeTypeStars"] = 1;
    skill["value"] = "1";
    j["skill"] = skill;
  } else {
    j["skill"] = nullptr;
  }
  j["transferableToChain"] = false;
  return j;
}

json ItemJson(const ItemState& i) {
  json j = Typed("Item");
  j["id"] = IdText(i.id);
  j["itemMaster"] = ItemMasterJson(i.itemMasterId, i.kind, i.skillEffect, i.skillRange);
  // The list price decides whether the item is listed at all, so listedAt goes out only together
  // with a price; without one, any stored listedAtMs is ignored.
  j["listPrice"] = i.listPrice ? json(*i.listPrice) : json(nullptr);
  j["listedAt"] = i.listPrice ? json(FormatIsoMs(i.listedAtMs)) : json(nullptr);
  j["ownedAt"] = FormatIsoMs(i.ownedAtMs);
  j["methodAvailabilities"] = ItemAvailabilitiesJson(i);
  j["mine"] = true;
  j["nftTokenId"] = i.nftTokenId ? json(*i.nftTokenId) : json(nullptr);
  j["stars"] = i.stars;
  // A token id outranks a list price: an item that has both is reported as ON_CHAIN.
  j["status"] = i.nftTokenId ? "ON_CHAIN" : i.listPrice ? "FOR_SALE" : "USABLE";
  j["weight"] = i.weight;
  return j;
}

// Describes a zavo that is not, or not necessarily, an item of the player: the missed hit of
// catchZavo and the hit lines of a finish result. It therefore has no id and no ownership fields.
json SampleItemJson(const std::string& masterId, const std::string& kind, const std::string& weight) {
  json j = Typed("SampleItem");
  j["itemMaster"] = ItemMasterJson(masterId, kind);
  j["stars"] = 1;
  j["weight"] = weight;
  return j;
}

json LandJson(const LandState& l) {
  json j = Typed("Land");
  j["capacity"] = l.capacity;
  j["commissionRate"] = l.commissionRate;
  j["id"] = IdText(l.id);
  j["lRate"] = l.lRate;
  j["mRate"] = l.mRate;
  j["majorZavoType"] = l.majorZavoType;
  j["name"] = l.name;
  // Derived from the id by keeping its last five digits, so land 1234567 shows token 34567. Two
  // lands whose ids differ by a multiple of 100000 would show the same token.
  j["nftTokenId"] = IdText(l.id % 100000);
  j["sRate"] = l.sRate;
  j["usageRate"] = l.usageRate;
  j["xRate"] = l.xRate;
  j["wRate"] = l.wRate;
  j["imageUrl"] = std::string(kAssets) + "lands/" + IdText(l.id) + ".png";
  j["maskImageUrl"] = std::string(kAssets) + "lands/" + IdText(l.id) + "-mask.png";
  j["imagePoolCenterX"] = 0.5;
  j["imagePoolCenterY"] = 0.5;
  return j;
}

// Gives the shape with default values; TackleJson then overwrites the four skill fields with those
// of the tackle.
json TackleSkillJson() {
  json j = Typed("TackleSkill");
  j["effectType"] = "BONUS";
  j["level"] = 1;
  j["rangeType"] = "SELF";
  j["value"] = "1";
  return j;
}

/// Tenths as the server writes a point count ("0", "12", "10.5").
std::string PointTenthsText(int tenths) {
  // Splits whole and tenth with integer arithmetic, so no floating-point noise can show: 105 gives
  // "10" and a remainder of 5, hence "10.5", while 120 has remainder 0 and gives "12".
  const std::string whole = std::to_string(tenths / 10);
  return tenths % 10 == 0 ? whole : whole + "." + std::to_string(tenths % 10);
}

json TackleJson(const TackleState& t) {
  const std::string base = std::string(kAssets) + "tackles/" + IdText(t.id);
  json j = Typed("Tackle");
  j["atlasImageUrl"] = base + "-atlas.png";
  j["atlasType"] = "default";
  j["attributePointLimit"] = "100";
  j["broken"] = t.durabilityHearts <= 0;
  j["brokenImageUrl"] = base + "-broken.png";
  j["createdAt"] = FormatIsoMs(t.createdAtMs);
  // One heart is shown as ten points, so 2.5 hearts give 25 against the fixed maximum of 30, which
  // stands for three hearts.
  j["displayDurability"] = RateText(t.durabilityHearts * 10);
  j["displayMaxDurability"] = "30";
  j["durabilityHearts"] = t.durabilityHearts;
  j["id"] = IdText(t.id);
  j["imageUrl"] = base + ".png";
  j["initialLinePoint"] = "10";
  j["initialLurePoint"] = "10";
  j["initialReelPoint"] = "10";
  j["initialRodPoint"] = "10";
  j["level"] = t.level;
  j["levelUpgradeWillEndAt"] = t.levelUpEndsAtMs ? json(FormatIsoMs(*t.levelUpEndsAtMs)) : json(nullptr);
  // Each attribute starts at 100 tenths, matching the initial points of "10" above, and adds what
  // was spent on it: 25 added tenths give 125, hence "12.5". The indexes of addedPointTenths are 0
  // lure, 1 reel, 2 line and 3 rod, which is not the order of the fields here.
  j["linePoint"] = PointTenthsText(100 + t.addedPointTenths[2]);
  j["listPrice"] = t.listPrice ? json(*t.listPrice) : json(nullptr);
  j["listedAt"] = t.listPrice ? json(FormatIsoMs(t.listedAtMs)) : json(nullptr);
  j["lurePoint"] = PointTenthsText(100 + t.addedPointTenths[0]);
  j["lureType"] = t.lureType;
  j["methodAvailabilities"] = TackleAvailabilitiesJson(t);
  j["mine"] = true;
  j["mintableAt"] = t.mintableAtMs ? json(FormatIsoMs(*t.mintableAtMs)) : json(nullptr);
  j["mintingCount"] = t.mintingCount;
  j["nftTokenId"] = t.nftTokenId ? json(*t.nftTokenId) : json(nullptr);
  j["notifications"] = json::array();
  j["rarity"] = t.rarity;
  j["reelPoint"] = PointTenthsText(100 + t.addedPointTenths[1]);
  j["reelType"] = t.reelType;
  j["remainingPoint"] = PointTenthsText(t.remainingPointTenths);
  j["rodPoint"] = PointTenthsText(100 + t.addedPointTenths[3]);
  j["skill"] = TackleSkillJson();
  j["skill"]["level"] = t.skillLevel;
  j["skill"]["effectType"] = t.skillEffect;
  j["skill"]["rangeType"] = t.skillRange;
  j["skill"]["value"] = Amount::Millionths(std::llround(t.skillValue * 1e6)).Text();
  // Same precedence as for items: on chain first, then for sale, then usable.
  j["status"] = t.nftTokenId ? "ON_CHAIN" : t.listPrice ? "FOR_SALE" : "USABLE";
  j["tackleBox"] = nullptr;
  j["upgradingLevel"] = t.levelUpEndsAtMs.has_value();
  return j;
}

json MyselfJson(const PlayerState& p) {
  json avatar = Typed("Avatar");
  avatar["id"] = p.avatarId;
  avatar["imageUrl"] = std::string(kAssets) + "avatars/" + IdText(p.avatarId) + ".png";
  json code = Typed("InvitationCode");
  // The initialize handler rebuilds this "INV" plus id text to recognise a code, so the two forms
  // have to change together.
  code["code"] = "INV" + IdText(p.id);
  code["consumedQuantity"] = 0;
  code["quantity"] = nullptr;
  code["stockQuantity"] = nullptr;
  code["url"] = "https://nerolu.invalid/invite/INV" + IdText(p.id);
  json j = Typed("Myself");
  // The player's game kinds, as the start preparation reports them too.
  j["autoFishingLevel"] = p.fishing.autoFishingLevel ? json(*p.fishing.autoFishingLevel) : json(nullptr);
  j["avatar"] = avatar;
  j["email"] = OrNull(p.email);
  j["encryptionKeySaved"] = false;
  j["gender"] = "SECRET";
  j["guest"] = p.guest;
  j["id"] = IdText(p.id);
  j["initialized"] = p.initialized;
  j["invitationCode"] = code;
  j["invitationDashboardUrl"] = "https://nerolu.invalid/invitations";
  j["name"] = OrNull(p.name);
  // A one-time code and a stored OTP secret are two separate ways to have the factor, and either
  // one is enough to report it as enabled.
  j["otpEnabled"] = p.otpCode.has_value() || p.social.otpSecret.has_value();
  j["webAuthnEnabled"] = false;
  j["quickFishingAvailable"] = p.fishing.quickFishingAvailable;
  j["supportId"] = "S" + IdText(p.id);
  j["turboGameAvailable"] = p.turboGameAvailable;
  j["userGroup"] = nullptr;
  j["walletAddress"] = nullptr;
  j["maximumDeckItemsCount"] = p.maximumDeckItemsCount;
  j["maximumDeckItemsCountLimit"] = p.maximumDeckItemsCountLimit;
  j["webProfileUrl"] = "https://nerolu.invalid/profile";
  // Runs last, when the record is filled, so whatever it writes to a field set above replaces that
  // value.
  DecorateMyself(p, j);
  return j;
}

// A skill here reaches its own cell and no neighbour, so the range is a list of that one position.
json PositionsJson(int position) { return json::array({position}); }

// Builds three parallel lists, items, hitRates and skills, with one entry per deck cell in
// ascending position, since the deck is an ordered map. A cell whose land, tackle or item id is
// not found among the player's holdings still gets its entries, with null or zero in place of the
// missing part.
json DeckJson(const PlayerState& p) {
  json items = json::array();
  json hitRates = json::array();
  json skills = json::array();
  for (const auto& [position, cell] : p.deck) {
    const LandState* land = nullptr;
    if (auto it = p.lands.find(cell.landId); it != p.lands.end()) land = &it->second;
    const TackleState* tackle = nullptr;
    if (cell.tackleId)
      if (auto it = p.tackles.find(*cell.tackleId); it != p.tackles.end()) tackle = &it->second;
    const ItemState* item = nullptr;
    if (cell.itemId)
      if (auto it = p.items.find(*cell.itemId); it != p.items.end()) item = &it->second;

    json deckItem = Typed("DeckItem");
    deckItem["item"] = item ? ItemJson(*item) : json(nullptr);
    deckItem["land"] = land ? LandJson(*land) : json(nullptr);
    deckItem["position"] = position;
    deckItem["tackle"] = tackle ? TackleJson(*tackle) : json(nullptr);
    items.push_back(deckItem);

    json rate = Typed("DeckHitRate");
    rate["lRate"] = RateText(land ? land->lRate : 0);
    rate["mRate"] = RateText(land ? land->mRate : 0);
    rate["position"] = position;
    rate["sRate"] = RateText(land ? land->sRate : 0);
    rate["xRate"] = RateText(land ? land->xRate : 0);
    hitRates.push_back(rate);

    json summary = Typed("DeckSkillEffectSummary");
    // All effects start at "0" so that each key is present even on an empty cell; only the bonus
    // is raised afterwards.
    for (const char* k : {"autoRepair", "bonus", "lineBoost", "lureBoost", "reelBoost", "revival", "rodBoost", "shield"})
      summary[k] = "0";
    // Counts one bonus point for each of tackle and item: a cell with both shows "2", which
    // matches the value "1" in each of the two skill records below.
    if (tackle || item) summary["bonus"] = std::to_string((tackle ? 1 : 0) + (item ? 1 : 0));
    json skill = Typed("DeckSkill");
    skill["effectSummary"] = summary;
    skill["position"] = position;
    skill["positionsInRange"] = PositionsJson(position);
    if (item) {
      json s = Typed("ItemDeckSkill");
      s["effectType"] = "BONUS";
      s["positionsInRange"] = PositionsJson(position);
      s["rangeType"] = "SELF";
      s["value"] = "1";
      skill["itemSkill"] = s;
    } else {
      skill["itemSkill"] = nullptr;
    }
    if (tackle) {
      json s = Typed("TackleDeckSkill");
      s["effectType"] = "BONUS";
      s["level"] = 1;
      s["positionsInRange"] = PositionsJson(position);
      s["rangeType"] = "SELF";
      s["value"] = "1";
      skill["tackleSkill"] = s;
    } else {
      skill["tackleSkill"] = nullptr;
    }
    skills.push_back(skill);
  }
  // All three lists are turned together, so the entry at a given index still describes the same
  // cell in each. A client that goes by `position` sees the same deck in both orders.
  if (p.deckListedLastCellFirst) {
    std::reverse(items.begin(), items.end());
    std::reverse(hitRates.begin(), hitRates.end());
    std::reverse(skills.begin(), skills.end());
  }
  json j = Typed("Deck");
  j["hitRates"] = hitRates;
  j["items"] = items;
  j["maximumDeckItemsCount"] = p.maximumDeckItemsCount;
  j["skills"] = skills;
  return j;
}

// With parameters, the whole amount is put down as a single BASE part at rate 1. Totals are sent
// without parts, and CatchYieldJson asks for none when it fills in the parts of a scripted hit
// itself.
json YieldJson(Amount amount, const char* type, bool withParameters) {
  json j = Typed("Yield");
  j["amount"] = amount.Text();
  j["displayText"] = amount.Text() + " " + type;
  j["item"] = nullptr;
  json parameters = json::array();
  if (withParameters) {
    json base = Typed("YieldParameter");
    base["amount"] = amount.Text();
    base["rate"] = "1";
    base["type"] = "BASE";
    parameters.push_back(base);
  }
  j["parameters"] = parameters;
  j["type"] = type;
  return j;
}

// S, M and L, and any other text, fall through to ZAVO; only X and W have a kind of their own.
std::string KindOfZavoType(const std::string& zavoType) {
  if (zavoType == "X") return "XT1";
  if (zavoType == "W") return "WHALE";
  return "ZAVO";
}

// Adds up the caught hits by size in the fixed order of kTypes. Sizes without a catch get no line,
// but the total is sent even when it is zero. Two caught S at 1 and one caught L at 4 give the
// lines S with count 2 and sum 2, L with count 1 and sum 4, and a total of 6.
json SummaryJson(const GameState& g) {
  static const char* const kTypes[] = {"S", "M", "L", "X", "W"};
  json lines = json::array();
  Amount total;
  for (const char* type : kTypes) {
    int count = 0;
    Amount sum;
    for (const auto& h : g.hits)
      if (h.caught && h.zavoType == type) {
        ++count;
        sum = sum + h.yield;
      }
    total = total + sum;
    if (count == 0) continue;
    json line = Typed("GameSummaryZavoTypeSummary");
    line["count"] = count;
    line["zavoType"] = type;
    line["yields"] = json::array({YieldJson(sum, "UT", false)});
    lines.push_back(line);
  }
  json j = Typed("GameSummary");
  j["zavoTypeSummaries"] = lines;
  j["yields"] = json::array({YieldJson(total, "UT", false)});
  return j;
}

// Hits store a deck position and not a tackle id, so the tackle is looked up through the deck each
// time. Returns null if the cell does not exist, has no tackle, or names one the player does not
// hold. The pointer leads into the player's own tackles.
const TackleState* TackleAt(const PlayerState& p, int position) {
  auto cell = p.deck.find(position);
  if (cell == p.deck.end() || !cell->second.tackleId) return nullptr;
  auto it = p.tackles.find(*cell->second.tackleId);
  return it == p.tackles.end() ? nullptr : &it->second;
}

json HitJson(const PlayerState& p, const HitState& h) {
  const TackleState* tackle = TackleAt(p, h.position);
  json j = Typed("GameHit");
  j["currentWhaleHitWeight"] = h.zavoType == "W" ? json(1) : json(nullptr);
  j["expiresAt"] = FormatIsoMs(h.expiresAtMs);
  j["zavoType"] = h.zavoType;
  j["hitAt"] = FormatIsoMs(h.hitAtMs);
  j["id"] = IdText(h.id);
  j["lineBreakRate"] = h.lineBreakRate;
  j["position"] = h.position;
  j["tackleBroken"] = h.tackleBroken;
  // The hearts are read from the tackle as it is now, not as it was when the hit was scheduled, so
  // a break earlier in the game shows in later hits. Without a tackle the value is 0.
  j["tackleDurabilityHearts"] = tackle ? tackle->durabilityHearts : 0.0;
  j["tackleRevived"] = h.tackleRevived;
  return j;
}

// A hit can be caught from its start until it expires, while the game lasts.
bool IsLive(const GameState& g, const HitState& h, std::int64_t now) {
  // The start is included and both ends are excluded: a hit from 10000 to 12000 can be caught at
  // 10000 but not at 12000. `settled` shuts out a hit that was already lost to a break.
  return !h.caught && !h.settled && h.hitAtMs <= now && now < h.expiresAtMs && now < g.willEndAtMs;
}

// A poll announces the live hits and, ahead by the server's announce time, those to come.
bool IsAnnounced(const Context& c, const GameState& g, const HitState& h) {
  // Differs from IsLive in its start alone. With a hit at 10000 and an announce time of 3000,
  // polls show it from 7000 on, yet a catch before 10000 is still a miss.
  return !h.caught && !h.settled && h.hitAtMs - c.state.hitAnnounceAheadMs <= c.nowMs && c.nowMs < h.expiresAtMs &&
         c.nowMs < g.willEndAtMs;
}

json AdsJson(const PlayerState& p) {
  json ads = json::array();
  for (const auto& ad : p.fishing.ads) {
    json a = Typed("Advertisement");
    a["url"] = ad.url;
    a["videoUrl"] = ad.videoUrl;
    ads.push_back(a);
  }
  return ads;
}

json PollJson(const Context& c, const PlayerState& p) {
  // The player must have a game. The pollGame handler makes sure of this through inGame, and
  // startGame by storing the game before it calls this.
  const GameState& g = *p.game;
  json hits = json::array();
  for (const auto& h : g.hits)
    if (IsAnnounced(c, g, h)) hits.push_back(HitJson(p, h));
  json deckSkills = DeckJson(p)["skills"];
  json j = Typed("GamePollResult");
  j["ads"] = AdsJson(p);
  j["autoFishingLevel"] = p.fishing.autoFishingLevel ? json(*p.fishing.autoFishingLevel) : json(nullptr);
  j["currentEnergy"] = EnergyAt(p, c.nowMs, c.state.energyRefillMs).Text();
  j["deckSkills"] = deckSkills;
  j["hits"] = hits;
  j["inGame"] = true;
  j["preventTapWhileNotHit"] = p.fishing.preventTapWhileNotHit;
  j["quickFishingAvailable"] = p.fishing.quickFishingAvailable;
  j["willEndAt"] = FormatIsoMs(g.willEndAtMs);
  return j;
}

// --- rules -----------------------------------------------------------------------------

PlayerState& Me(Context& c) {
  // The sign-in check of the handlers that need a player. Some of them call it without using the
  // result, just so that it throws when nobody is signed in.
  if (!c.player) throw AppError("APP_UNAUTHORIZED", "Unauthorized");
  return *c.player;
}

bool HasTackleOnDeck(const PlayerState& p) {
  for (const auto& [pos, cell] : p.deck)
    if (cell.tackleId && p.tackles.count(*cell.tackleId)) return true;
  return false;
}

// Collects each reason that applies instead of stopping at the first. prepareStartingGame reports
// the list, and startGame and doTurboGame refuse with the same list, so a client sees the same
// answer before and at the start.
std::vector<std::string> StartRefusals(const Context& c, const PlayerState& p) {
  std::vector<std::string> reasons;
  if (!HasTackleOnDeck(p)) reasons.emplace_back("There is no tackle on the deck.");
  if (EnergyAt(p, c.nowMs, c.state.energyRefillMs) < Amount::Whole(kEnergyPerGame))
    reasons.emplace_back("There is not enough energy.");
  return reasons;
}

// Besides preventing a second game, this keeps the deck fixed while one runs. Hits refer to cells
// by position, so a changed deck would tie a scheduled hit to another tackle.
void RefuseWhileInGame(const PlayerState& p) {
  if (p.game) throw AppError("APP_IN_GAME", "A fishing game is in progress.");
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  // The newline goes in front of each line except the first, so the text has no trailing break and
  // an empty list gives an empty string.
  for (const auto& l : lines) s += (s.empty() ? "" : "\n") + l;
  return s;
}

// The parts of a scripted hit's yield: BASE, the two bonuses that are not 0, and the
// land's commission of their sum; the hit pays the sum of all parts.
void ScriptYieldParts(const PlayerState& p, const ScriptedHit& s, HitState& h) {
  // h.yield must already hold the base amount, because it is read here and replaced by the paid
  // amount at the end. Example: base 10, rarity 2 and skill 3 give a gross of 15; a commission
  // rate of 10 takes 1.5, so the hit pays 13.5.
  const Amount base = h.yield;
  h.yieldParts.push_back({"BASE", base, "1"});
  Amount gross = base;
  const Amount rarity = ParseAmountOr(s.rarityBonus, "a scripted hit's rarity bonus");
  if (!(rarity == Amount{})) h.yieldParts.push_back({"TACKLE_RARITY_BONUS", rarity, "1"});
  const Amount skill = ParseAmountOr(s.skillBonus, "a scripted hit's skill bonus");
  if (!(skill == Amount{})) h.yieldParts.push_back({"SKILL_BONUS", skill, "1"});
  gross = gross + rarity + skill;
  Amount paid = gross;
  // No commission is taken if the position has no deck cell or the cell's land is not the
  // player's; the hit then pays the gross amount.
  if (s.landCommission) {
    const auto cell = p.deck.find(s.position);
    const auto land = cell == p.deck.end() ? p.lands.end() : p.lands.find(cell->second.landId);
    if (land != p.lands.end()) {
      // commissionRate is a percentage, which is why the divisor below has a factor of 100 besides
      // the million. A rate of 10 becomes 10000000 millionths, and divided by 100000000 that is a
      // tenth of the gross.
      const auto millionths = static_cast<std::int64_t>(std::llround(land->second.commissionRate * 1000000.0));
      const Amount commission{gross.units * millionths / (Amount::Units(100) * 1000000)};
      // Stored as a negative amount so that the parts add up to what the hit pays, as the rule
      // above requires. Its rate is the percentage itself, not a fraction.
      h.yieldParts.push_back({"LAND_COMMISSION", Amount{} - commission, Amount::Millionths(millionths).Text()});
      paid = paid - commission;
    }
  }
  h.yield = paid;
}

// A catch's yield with its parts (a hit that was not scripted pays its BASE alone).
json CatchYieldJson(const HitState& h) {
  // For a scripted hit the amount at the top is the paid sum, and the parts come from yieldParts
  // in the order ScriptYieldParts added them: BASE, bonuses, commission.
  if (h.yieldParts.empty()) return YieldJson(h.yield, "UT", true);
  json j = YieldJson(h.yield, "UT", false);
  json parameters = json::array();
  for (const auto& part : h.yieldParts) {
    json line = Typed("YieldParameter");
    line["amount"] = part.amount.Text();
    line["rate"] = part.rate;
    line["type"] = part.type;
    parameters.push_back(line);
  }
  j["parameters"] = parameters;
  return j;
}

// Decides all hits of a game at its start, so polling and catching merely compare times with this
// plan. A script of the player's own goes before the server-wide one, and the seeded plan is used
// if neither is set. A script that is set but empty counts as a script and gives a game without
// hits.
std::vector<HitState> ScheduleHits(Context& c, PlayerState& p, std::int64_t start) {
  std::vector<HitState> hits;
  const std::vector<ScriptedHit>* scripted =
      p.scriptedHits ? &*p.scriptedHits : (c.state.everyGameHits ? &*c.state.everyGameHits : nullptr);
  if (scripted) {
    for (const auto& s : *scripted) {
      HitState h;
      h.id = c.state.NewId();
      // Script times are relative: afterMs counts from the start of the game and durationMs from
      // the hit itself.
      h.hitAtMs = start + s.afterMs;
      h.expiresAtMs = h.hitAtMs + s.durationMs;
      h.position = s.position;
      h.zavoType = s.zavoType;
      h.weight = s.weight;
      h.yield = ParseAmountOr(s.yield, "a scripted hit's yield");
      // Must follow the line that sets the yield, which it takes as the base.
      ScriptYieldParts(p, s, h);
      h.itemMasterId = s.itemMasterId;
      h.lineBreakRate = s.lineBreakRate;
      h.tackleBroken = s.tackleBroken;
      h.tackleRevived = s.tackleRevived;
      hits.push_back(h);
    }
    // Has to come after the loop, because `scripted` may point into the very list that is dropped
    // here.
    p.scriptedHits.reset();  // a player's own script is for one game; the server-wide one stays
    return hits;
  }
  std::vector<int> positions;
  for (const auto& [pos, cell] : p.deck)
    if (cell.tackleId) positions.push_back(pos);
  // Seeded hits need a tackle to bite on. Leaving here also keeps the seed as it was, so such a
  // game does not shift the hits of later ones.
  if (positions.empty()) return hits;
  static const char* const kTypes[] = {"S", "M", "L"};
  static const std::int64_t kYields[] = {1, 2, 4};
  // Works on a copy that is written back after the loop. The order of the draws below is part of
  // the result: adding, removing or swapping one changes all later hits for the same seed.
  std::uint64_t s = c.state.seed;
  const int count = 6;
  // Dividing by count + 1 leaves a gap after the last hit. A game of 70000 ms gives a spacing of
  // 10000, so the hits start up to 999 ms before 10000, 20000 and so on to 60000, and the last one
  // expires before the game ends. The lower bound of 1 keeps the times moving forward in very
  // short games.
  const std::int64_t spacing = std::max<std::int64_t>(1, c.state.gameLengthMs / (count + 1));
  for (int k = 0; k < count; ++k) {
    HitState h;
    h.id = c.state.NewId();
    h.hitAtMs = start + spacing * (k + 1) - static_cast<std::int64_t>(Mix(s) % 1000);
    // Leaves a window of 2000 to 3999 ms for the catch.
    h.expiresAtMs = h.hitAtMs + 2000 + static_cast<std::int64_t>(Mix(s) % 2000);
    h.position = positions[Mix(s) % positions.size()];
    // A single draw picks size, yield and master together: 0 is S, 1 UT and 1001; 1 is M, 2 UT and
    // 1002; 2 is L, 4 UT and 1003.
    const std::size_t type = Mix(s) % 3;
    h.zavoType = kTypes[type];
    // The draw gives 50 to 499 hundredths; times 10000 that is millionths, so the weight lies
    // between 0.50 and 4.99.
    h.weight = Amount::Millionths(static_cast<std::int64_t>(50 + Mix(s) % 450) * 10000).Text();
    h.yield = Amount::Whole(kYields[type]);
    h.itemMasterId = std::to_string(1001 + type);
    hits.push_back(h);
  }
  // Carries the sequence on to the next game. Without this, each seeded game would repeat the same
  // draws.
  c.state.seed = Mix(s);
  return hits;
}

void SpendEnergy(Context& c, PlayerState& p) {
  // Settling first puts the points refilled so far into p.energy; otherwise the cost would come
  // off an outdated value. With 0 stored and two intervals passed, the energy settles to 2 and
  // then drops to 1. Callers have to run StartRefusals before this, as nothing here stops the
  // result from going below zero.
  SettleEnergy(p, c.nowMs, c.state.energyRefillMs);
  p.energy = p.energy - Amount::Whole(kEnergyPerGame);
}

// Gives the caught zavo of a hit to the player: the item, its yield, the first-catch mark.
void Land(Context& c, PlayerState& p, HitState& h) {
  // Does not check whether the hit may be caught: catchZavo tests that beforehand, and doTurboGame
  // lands all hits on purpose. The hit is changed in place because the summary and the finish
  // result read `caught` and `firstCatch` from it later.
  h.caught = true;
  // insert reports true only if the master was not in the set yet, so of two hits with the same
  // master in one game just the first is marked.
  h.firstCatch = p.caughtMasters.insert(h.itemMasterId).second;
  ItemState item;
  item.id = c.state.NewId();
  item.itemMasterId = h.itemMasterId;
  item.kind = KindOfZavoType(h.zavoType);
  item.weight = h.weight;
  item.ownedAtMs = c.nowMs;
  p.items[item.id] = item;
  p.ut = p.ut + h.yield;
  // A whale caught in a game is the whale that is out: it becomes a splash and leaves.
  if (h.zavoType == "W" && !c.state.currentWhales.empty()) {
    WhaleCatchState splash;
    // The whale is copied into the splash before the erase below removes it from the list.
    splash.whale = c.state.currentWhales.front();
    splash.caughtAtMs = c.nowMs;
    splash.userName = p.name;
    splash.isMe = true;
    c.state.whaleCatches.push_back(std::move(splash));
    c.state.currentWhales.erase(c.state.currentWhales.begin());
  }
}

// Builds the result from the hits as they stand and changes nothing, so a normal game and a turbo
// game can share it. Total and weight take in caught hits alone, while the hit list also shows the
// lost ones.
json FinishJson(const PlayerState& p, const GameState& g, std::int64_t endMs, bool turbo) {
  json hits = json::array();
  json itemYields = json::array();
  Amount total;
  Amount weight;
  for (const auto& h : g.hits) {
    // The end is the earlier of the finish and the planned end. If a game is finished at 25000, an
    // uncaught hit due at 30000 is left out rather than reported as lost.
    if (h.hitAtMs > std::min(endMs, g.willEndAtMs) && !h.caught) continue;  // never came
    const TackleState* tackle = TackleAt(p, h.position);
    json line = Typed("GameFinishResultHit");
    line["item"] = SampleItemJson(h.itemMasterId, KindOfZavoType(h.zavoType), h.weight);
    line["firstCatch"] = h.firstCatch;
    // For a hit that catchZavo settled, lostAs says whether the line or the tackle broke.
    line["result"] = h.caught ? "SUCCESS" : h.lostAs;
    line["tackle"] = tackle ? TackleJson(*tackle) : json(nullptr);
    hits.push_back(line);
    if (h.caught) {
      total = total + h.yield;
      weight = weight + ParseAmountOr(h.weight, "a hit's weight");
      json itemYield = Typed("ItemYield");
      itemYield["count"] = 1;
      itemYield["itemMaster"] = ItemMasterJson(h.itemMasterId, KindOfZavoType(h.zavoType));
      itemYield["weight"] = h.weight;
      itemYield["yields"] = json::array({CatchYieldJson(h)});
      itemYields.push_back(itemYield);
    }
  }
  json j = Typed("GameFinishResult");
  j["gameId"] = IdText(g.id);
  j["hits"] = hits;
  j["itemYields"] = itemYields;
  // Whole seconds, rounded down: 12900 ms count as 12. Because of the earlier-end rule, a finish
  // sent long after the planned end adds no play time.
  j["playSeconds"] = (std::min(endMs, g.willEndAtMs) - g.startedAtMs) / 1000;
  j["spentEnergyAmount"] = g.spentEnergy.Text();
  j["totalWeight"] = weight.Text();
  j["turbo"] = turbo;
  j["yields"] = json::array({YieldJson(total, "UT", false)});
  return j;
}

/// Keeps what the finish result of `g` paid, for the report: the UT of its caught hits.
void RecordFinished(PlayerState& p, const GameState& g, bool turbo) {
  // Creates the ledger entry if there is none yet. startGame has already made one for its game,
  // whereas a turbo game gets its entry here.
  GameLedgerEntry& ledger = p.gameLedger[g.id];
  ledger.startedAtMs = g.startedAtMs;
  ledger.turbo = turbo;
  // Counts how often a game was paid out; one run through finishGame or doTurboGame adds one.
  ++ledger.settlements;
  // finishGame needs this id after the game is gone, to book a repeated finish to the right ledger
  // entry.
  p.lastGameId = g.id;
  FinishedGameState done;
  done.id = g.id;
  done.turbo = turbo;
  done.spentEnergy = g.spentEnergy;
  for (const auto& h : g.hits) {
    if (!h.caught) continue;
    done.utYield = done.utYield + h.yield;
    ++done.caughtCount;
  }
  p.finishedGames.push_back(done);
}

void CheckDeckInput(const PlayerState& p, const json& in, int position) {
  // Positions start at 1 and go up to the player's own limit, both included. A land is required
  // for a cell; tackle and item may be left out or null.
  if (position < 1 || position > p.maximumDeckItemsCount)
    throw AppError("APP_INVALID_DECK_ITEM", "Position " + std::to_string(position) + " is not open on the deck.");
  if (!p.lands.count(in["landId"].get<std::uint64_t>()))
    throw AppError("APP_INVALID_DECK_ITEM", "The land " + in["landId"].dump() + " is not the player's.");
  if (in.contains("tackleId") && !in["tackleId"].is_null() && !p.tackles.count(in["tackleId"].get<std::uint64_t>()))
    throw AppError("APP_INVALID_DECK_ITEM", "The tackle " + in["tackleId"].dump() + " is not the player's.");
  if (in.contains("itemId") && !in["itemId"].is_null()) {
    auto it = p.items.find(in["itemId"].get<std::uint64_t>());
    if (it == p.items.end()) throw AppError("APP_INVALID_DECK_ITEM", "The item " + in["itemId"].dump() + " is not the player's.");
    // Caught zavos are items too, so owning the item is not enough: only the skill kind may go on
    // a cell.
    if (it->second.kind != "SKILL_ITEM")
      throw AppError("APP_INVALID_DECK_ITEM", "The item " + in["itemId"].dump() + " cannot be put on the deck.");
  }
}

// Leaves tackle or item empty when the field is missing or null. It checks no ownership, so
// CheckDeckInput has to run first.
DeckCell CellOf(const json& in) {
  DeckCell cell;
  cell.landId = in["landId"].get<std::uint64_t>();
  if (in.contains("tackleId") && !in["tackleId"].is_null()) cell.tackleId = in["tackleId"].get<std::uint64_t>();
  if (in.contains("itemId") && !in["itemId"].is_null()) cell.itemId = in["itemId"].get<std::uint64_t>();
  return cell;
}

// Each land, tackle and item stands on one cell at most.
void CheckNoDoubles(const std::map<int, DeckCell>& deck) {
  // Has to see the whole deck as it would be after the change. One new cell can be valid by itself
  // and still repeat a land that stands on a cell the request did not mention.
  std::set<std::uint64_t> lands, tackles, items;
  for (const auto& [pos, cell] : deck) {
    if (!lands.insert(cell.landId).second)
      throw AppError("APP_INVALID_DECK_ITEM", "The land " + IdText(cell.landId) + " is on the deck twice.");
    if (cell.tackleId && !tackles.insert(*cell.tackleId).second)
      throw AppError("APP_INVALID_DECK_ITEM", "The tackle " + IdText(*cell.tackleId) + " is on the deck twice.");
    if (cell.itemId && !items.insert(*cell.itemId).second)
      throw AppError("APP_INVALID_DECK_ITEM", "The item " + IdText(*cell.itemId) + " is on the deck twice.");
  }
}

// Returns an empty set both for a missing filter and for an empty list, so callers also have to
// ask HasIdFilter.
std::set<std::uint64_t> IdFilter(const json& args) {
  std::set<std::uint64_t> ids;
  if (args.contains("query") && args["query"].is_object() && args["query"].contains("ids") &&
      args["query"]["ids"].is_array())
    for (const auto& id : args["query"]["ids"]) ids.insert(id.get<std::uint64_t>());
  return ids;
}

// Tells "no filter" from "a filter without ids": without `ids` the lists return everything, while
// an empty `ids` list matches nothing.
bool HasIdFilter(const json& args) {
  return args.contains("query") && args["query"].is_object() && args["query"].contains("ids") &&
         args["query"]["ids"].is_array();
}

// --- shop ------------------------------------------------------------------------------

PeerShopItem* FindShopItem(ModelState& s, int id) {
  for (auto& item : s.shop)
    if (item.id == id) return &item;
  return nullptr;
}

// Returns a reference so a purchase can deduct from it directly. Any cost type other than GT and
// NT, including an unknown one, means UT.
Amount& Wallet(PlayerState& p, const std::string& costType) {
  if (costType == "GT") return p.gt;
  if (costType == "NT") return p.nt;
  return p.ut;
}

json OptionalInt(const std::optional<int>& value) { return value ? json(*value) : json(nullptr); }

/// The pack, bonus and usable ticket of a shop item, or nulls without extras.
void ShopItemExtrasJson(json& j, const PeerShopItem& item, const PeerShopItemExtras* extras) {
  j["availableTicket"] = nullptr;
  j["pack"] = nullptr;
  j["shopItemBonus"] = nullptr;
  // The three nulls are written first so the keys exist in each case; an extra replaces its null
  // only if it is set.
  if (!extras) return;
  if (!extras->packContents.empty()) {
    json pack = Typed("ShopItemPack");
    pack["contents"] = extras->packContents;
    pack["max"] = "10";
    pack["maxUsd"] = "1";
    pack["min"] = "1";
    pack["minUsd"] = "0.1";
    pack["rates"] = json::array();
    j["pack"] = pack;
  }
  if (extras->bonusDescription) {
    json bonus = Typed("ShopItemBonus");
    bonus["description"] = *extras->bonusDescription;
    bonus["imageUrl"] = extras->bonusImageUrl;
    bonus["initialStockQuantity"] = OptionalInt(extras->bonusInitialStock);
    bonus["stockQuantity"] = OptionalInt(extras->bonusStock);
    j["shopItemBonus"] = bonus;
  }
  if (extras->ticketAmount) {
    json ticket = Typed("Ticket");
    // Ticket ids are derived from the shop item: item 7 offers ticket "907".
    ticket["id"] = std::to_string(900 + item.id);
    ticket["imageUrl"] = std::string(kAssets) + "ticket/" + std::to_string(item.id) + ".png";
    ticket["name"] = extras->ticketName;
    ticket["smallImageUrl"] = std::string(kAssets) + "ticket/" + std::to_string(item.id) + "-small.png";
    json userTicket = Typed("UserTicket");
    userTicket["allPurposeAmount"] = *extras->ticketAmount;
    userTicket["amount"] = *extras->ticketAmount;
    userTicket["purposeLimitedAmount"] = 0;
    userTicket["ticket"] = ticket;
    j["availableTicket"] = userTicket;
  }
}

json ShopItemJson(const PeerShopItem& item, const PlayerState* p, const PeerShopItemExtras* extras = nullptr) {
  const Amount price = ParseAmountOr(item.price, "a shop price");
  json cost = Typed("Cost");
  cost["amount"] = price.Text();
  // The cast is there only to reuse Wallet, which takes a mutable player; the balance is read and
  // not changed. Without a player nothing is payable.
  cost["payable"] = p ? Wallet(const_cast<PlayerState&>(*p), item.costType) >= price : false;
  cost["ticket"] = nullptr;
  cost["type"] = item.costType;
  json j = Typed("ShopItem");
  j["availableTicket"] = nullptr;
  j["buyAndOpen"] = item.buyAndOpen;
  j["buyAndOpenCode"] = item.buyAndOpen ? json("OPEN-" + std::to_string(item.id)) : json(nullptr);
  j["iap"] = item.iap;
  j["iapProductId"] = item.iap ? json(item.iapProductId) : json(nullptr);
  j["costType"] = item.costType;
  j["costs"] = json::array({cost});
  j["description"] = item.name + " (" + item.delivers + ")";
  j["id"] = item.id;
  j["imageUrl"] = std::string(kAssets) + "shop/" + std::to_string(item.id) + ".png";
  j["initialStockQuantity"] = item.stockQuantity ? json(*item.stockQuantity) : json(nullptr);
  j["name"] = item.name;
  j["pack"] = nullptr;
  j["price"] = price.Text();
  j["referralUt"] = "0";
  j["shopItemBonus"] = nullptr;
  j["stockQuantity"] = item.stockQuantity ? json(*item.stockQuantity) : json(nullptr);
  // Runs after the rest because it writes availableTicket, pack and shopItemBonus again, with
  // their real values if the item has extras.
  ShopItemExtrasJson(j, item, extras);
  return j;
}

std::vector<std::string> BuyRefusals(const PeerShopItem& item, PlayerState& p) {
  std::vector<std::string> reasons;
  // An item without a stock quantity is unlimited. Like StartRefusals, this gathers all reasons,
  // so a sold-out item the player cannot afford gives two.
  if (item.stockQuantity && *item.stockQuantity <= 0) reasons.emplace_back("The item is sold out.");
  // An item paid on chain is paid from the player's wallet, not from spending.
  if (!item.onChain && Wallet(p, item.costType) < ParseAmountOr(item.price, "a shop price"))
    reasons.emplace_back("The " + item.costType + " balance is not enough.");
  return reasons;
}

// The common lookup of both purchase mutations. It returns the item in the state itself, and an
// unknown id ends in an error before anything is changed.
PeerShopItem& ShopItemArg(Context& c, const json& args) {
  const int id = static_cast<int>(args["shopItemId"].get<std::int64_t>());
  PeerShopItem* item = FindShopItem(c.state, id);
  if (!item) throw AppError("APP_NOT_FOUND", "There is no shop item " + std::to_string(id) + ".");
  return *item;
}

// --- the table -------------------------------------------------------------------------

std::vector<RootField> BuildRootFields() {
  // The order of the table matters. The loop after the sign-in fields and the later f.back() lines
  // mark entries by where they stand, and FindRootField takes the first entry with a matching
  // name.
  std::vector<RootField> f;
  auto query = [&](std::string name, std::function<json(Context&, const json&)> fn,
                   std::vector<std::pair<std::string, std::string>> args = {}) {
    f.push_back(RootField{std::move(name), false, false, std::move(args), "", std::move(fn)});
  };
  auto mutation = [&](std::string name, std::function<json(Context&, const json&)> fn,
                      std::vector<std::pair<std::string, std::string>> args = {}) {
    f.push_back(RootField{std::move(name), true, false, std::move(args), "", std::move(fn)});
  };

  // Sign-in
  mutation("requestSignInUpEmail", &ResolveRequestSignInUpEmail, {{"emailAddress", "String!"}});
  mutation("signInUp", &ResolveSignInUp, {{"signInUpInput", "SignInUpInput!"}});
  mutation("startAsGuest", &ResolveStartAsGuest);
  // Marks everything registered so far, which at this point is the three sign-in fields. A field
  // that needs a signed-in player has to be added below this line.
  for (auto& field : f) field.open = true;
  mutation(
      "initialize",
      [](Context& c, const json& a) {
        PlayerState& p = Me(c);
        const json& in = a["initializeInput"];
        // Faults in the input come back as reason lists and not as an error, so a form can show
        // each next to its field.
        json j = Typed("InitializeResult");
        j["avatarReasons"] = json::array();
        j["invitationCodeReasons"] = json::array();
        j["nameReasons"] = json::array();
        j["reasons"] = json::array();
        const std::string name = in["name"].get<std::string>();
        if (name.empty()) j["nameReasons"].push_back("The name must not be empty.");
        // The limit counts the bytes of the string, not its characters; in UTF-8 a letter outside
        // ASCII takes two bytes or more.
        if (name.size() > 64) j["nameReasons"].push_back("The name is too long.");
        if (in.contains("invitationCode") && in["invitationCode"].is_string() &&
            !in["invitationCode"].get<std::string>().empty()) {
          const std::string code = in["invitationCode"].get<std::string>();
          bool known = false;
          // A code is known if it belongs to another player in the state. The player's own code is
          // refused through the id comparison.
          for (const auto& [id, other] : c.state.players) known = known || (id != p.id && code == "INV" + IdText(id));
          if (!known) j["invitationCodeReasons"].push_back("The invitation code is not valid.");
        }
        // Nothing is stored unless both lists are empty, so a refused attempt leaves the old name,
        // avatar and initialized flag in place.
        const bool ok = j["nameReasons"].empty() && j["invitationCodeReasons"].empty();
        if (ok) {
          p.name = name;
          p.avatarId = in["avatarId"].get<std::uint64_t>();
          p.initialized = true;
        }
        j["initialized"] = ok;
        return j;
      },
      {{"initializeInput", "InitializeInput!"}});

  // The player
  query("me", [](Context& c, const json&) { return MyselfJson(Me(c)); });
  query("energy", [](Context& c, const json&) { return EnergyJson(c, Me(c)); });
  query("inGame", [](Context& c, const json&) { return json(Me(c).game.has_value()); });
  query("balance", [](Context& c, const json&) { return BalanceJson(Me(c)); });
  query("topNews", [](Context& c, const json&) {
    Me(c);
    if (!c.state.topNews) return json(nullptr);
    const TopNewsState& news = *c.state.topNews;
    json j = Typed("NewsItem");
    j["publishedAt"] = news.publishedAtMs ? FormatIsoMs(*news.publishedAtMs) : std::string();
    j["title"] = news.title;
    j["url"] = news.url;
    return j;
  });
  query("marketInfo", [](Context& c, const json&) {
    Me(c);
    json j = Typed("MarketInfo");
    j["tokenType"] = "NT";
    return j;
  });
  query("inventoryStats", [](Context& c, const json&) {
    const PlayerState& p = Me(c);
    int zavo = 0, others = 0;
    // The conditional picks one of the two counters itself, and the increment then applies to that
    // variable.
    for (const auto& [id, item] : p.items) (item.kind == "ZAVO" || item.kind == "WHALE" || item.kind == "XT1" ? zavo : others)++;
    json j = Typed("InventoryStats");
    j["zavoCollectionCount"] = zavo;
    j["itemsCount"] = others;
    j["tackleBoxesCount"] = static_cast<int>(p.tackleBoxes.size());
    j["tacklesCount"] = static_cast<int>(p.tackles.size());
    j["ticketsCount"] = static_cast<int>(p.tickets.size());
    return j;
  });
  query("versions", [](Context& c, const json&) {
    json j = Typed("Versions");
    j["android"] = c.state.versions.android;
    j["ios"] = c.state.versions.ios;
    j["assets"] = c.state.versions.assets;
    j["features"] = c.state.versions.features;
    return j;
  });
  // Applies to the field registered just before it, so it has to stay directly behind that field;
  // an entry added in between would become the open one.
  f.back().open = true;
  // The version query (versions, lands, usdRates) is read before sign-in.
  query("usdRates", [](Context&, const json&) {
    json j = Typed("UsdRates");
    j["nt"] = "0.01";
    return j;
  });
  f.back().open = true;

  // Deck and holdings
  query("deck", [](Context& c, const json&) { return DeckJson(Me(c)); });
  query(
      "lands",
      [](Context& c, const json& a) {
        if (!c.player) return json::array();  // before sign-in: no lands of one's own
        const PlayerState& p = *c.player;
        const auto ids = IdFilter(a);
        json out = json::array();
        for (const auto& [id, land] : p.lands)
          if (!HasIdFilter(a) || ids.count(id)) out.push_back(LandJson(land));
        // Paging runs after the id filter, so offset and limit count the matching lands. With five
        // matches, offset 2 and limit 2 return the third and fourth. A missing or null limit means
        // no limit, whereas a limit of 0 gives an empty page.
        if (a.contains("query") && a["query"].is_object()) {
          const json& q = a["query"];
          const auto offset = q.contains("offset") && !q["offset"].is_null() ? q["offset"].get<std::int64_t>() : 0;
          const auto limit = q.contains("limit") && !q["limit"].is_null() ? q["limit"].get<std::int64_t>() : -1;
          json paged = json::array();
          for (std::size_t i = 0; i < out.size(); ++i) {
            const auto k = static_cast<std::int64_t>(i);
            if (k >= offset && (limit < 0 || k < offset + limit)) paged.push_back(out[i]);
          }
          return paged;
        }
        return out;
      },
      {{"query", "LandsQueryInput"}});
  f.back().open = true;
  query(
      "tackles",
      [](Context& c, const json& a) {
        const PlayerState& p = Me(c);
        const auto ids = IdFilter(a);
        json out = json::array();
        const bool mintable = a.contains("query") && a["query"].is_object() &&
                              a["query"].contains("tackleBoxMintable") && a["query"]["tackleBoxMintable"] == true;
        const bool transferable = IsNftTransferableQuery(a);
        for (const auto& [id, t] : p.tackles) {
          // With timed tackle work the list keeps what the rarity's limit allows, as the mint does.
          const bool mintsLeft = c.state.timedTackleWork ? t.mintingCount < TackleMintLimit(t) : IsMintable(t);
          // The conditions narrow each other: a tackle has to pass the id filter and, if asked
          // for, still have mints left.
          if ((HasIdFilter(a) && !ids.count(id)) || (mintable && !mintsLeft)) continue;
          // A tackle that is already on chain or is listed for sale is left out of the
          // transferable list. One that stands on the deck stays in, and the availability added
          // below is told so.
          if (transferable && (t.nftTokenId || t.listPrice)) continue;
          // `j` is a separate object even when it comes from the cache, so adding the transfer
          // availability does not alter what the cache holds.
          json j = c.tackleJsons ? c.tackleJsons->Of(t) : TackleJson(t);
          if (transferable) AddTransferAvailability(j, "TackleMethodAvailability", "tackleMethod", !IsOnDeck(p, id, false));
          out.push_back(std::move(j));
        }
        return out;
      },
      {{"query", "TacklesQueryInput"}});
  query(
      "items",
      [](Context& c, const json& a) {
        const PlayerState& p = Me(c);
        const auto ids = IdFilter(a);
        json out = json::array();
        const bool transferable = IsNftTransferableQuery(a);
        for (const auto& [id, item] : p.items) {
          if (HasIdFilter(a) && !ids.count(id)) continue;
          if (transferable && (item.nftTokenId || item.listPrice)) continue;
          json j = ItemJson(item);
          if (transferable) AddTransferAvailability(j, "ItemMethodAvailability", "itemMethod", !IsOnDeck(p, id, true));
          out.push_back(std::move(j));
        }
        return out;
      },
      {{"query", "ItemsQueryInput"}});
  mutation(
      "setDeckItem",
      [](Context& c, const json& a) {
        PlayerState& p = Me(c);
        RefuseWhileInGame(p);
        const json& in = a["deckItemInput"];
        const int position = static_cast<int>(in["position"].get<std::int64_t>());
        CheckDeckInput(p, in, position);
        // The change is tried on a copy and stored after the last check. An error on the way
        // leaves the deck and the call counter untouched.
        std::map<int, DeckCell> deck = p.deck;
        // Replaces the whole cell: an input without a tackleId takes the tackle off that position
        // instead of keeping it.
        deck[position] = CellOf(in);
        CheckNoDoubles(deck);
        p.deck = std::move(deck);
        ++p.setDeckItemCalls;
        const json items = DeckJson(p)["items"];
        for (const auto& item : items)
          if (item["position"] == position) return item;
        return json(nullptr);
      },
      {{"deckItemInput", "DeckItemInput!"}});
  mutation(
      "setDeckItems",
      [](Context& c, const json& a) {
        PlayerState& p = Me(c);
        RefuseWhileInGame(p);
        // Starts from an empty deck, unlike setDeckItem, so positions the request leaves out end
        // up without a cell and an empty list clears the deck.
        std::map<int, DeckCell> deck;
        for (const auto& in : a["deckItemInputs"]) {
          const int position = static_cast<int>(in["position"].get<std::int64_t>());
          CheckDeckInput(p, in, position);
          // Without this test the later of two inputs for the same position would silently replace
          // the earlier one in the map.
          if (deck.count(position))
            throw AppError("APP_INVALID_DECK_ITEM", "Position " + std::to_string(position) + " is given twice.");
          deck[position] = CellOf(in);
        }
        CheckNoDoubles(deck);
        p.deck = std::move(deck);
        ++p.setDeckItemsCalls;
        return DeckJson(p);
      },
      {{"deckItemInputs", "[DeckItemInput!]!"}});

  // Fishing
  mutation("prepareStartingGame", [](Context& c, const json&) {
    // Reports what startGame would decide, without spending energy or creating a game; the reasons
    // come back as data and not as an error.
    PlayerState& p = Me(c);
    RefuseWhileInGame(p);
    const auto reasons = StartRefusals(c, p);
    json j = Typed("PrepareStartingGameResult");
    j["autoFishingLevel"] = nullptr;
    j["reasons"] = reasons;
    j["startable"] = reasons.empty();
    j["turboGameAvailable"] = p.turboGameAvailable;
    j["balance"] = BalanceJson(p);
    j["deck"] = DeckJson(p);
    j["energy"] = EnergyJson(c, p);
    return j;
  });
  mutation(
      "startGame",
      [](Context& c, const json&) {
        PlayerState& p = Me(c);
        RefuseWhileInGame(p);
        // Checked again here although a client may have called prepareStartingGame, because energy
        // and deck can have changed since then.
        const auto reasons = StartRefusals(c, p);
        if (!reasons.empty()) throw AppError("APP_CANNOT_START_GAME", Joined(reasons));
        // Comes after all refusals, so a game that is turned down costs nothing.
        SpendEnergy(c, p);
        GameState g;
        g.id = c.state.NewId();
        g.startedAtMs = c.nowMs;
        g.willEndAtMs = c.nowMs + c.state.gameLengthMs;
        g.spentEnergy = Amount::Whole(kEnergyPerGame);
        g.hits = ScheduleHits(c, p, c.nowMs);
        p.gameLedger[g.id].startedAtMs = g.startedAtMs;
        p.lastGameId = g.id;
        // The game is moved away here, so its id and start time are copied to the ledger first.
        // PollJson then reads it from the player.
        p.game = std::move(g);
        return PollJson(c, p);
      },
      {{"clientTime", "DateTime"}});
  // The guard shared by the handlers that need a running game; it tests the sign-in first and then
  // the game.
  auto inGame = [](Context& c) -> PlayerState& {
    PlayerState& p = Me(c);
    if (!p.game) throw AppError("APP_NOT_IN_GAME", "No fishing game is in progress.");
    return p;
  };
  mutation("pollGame", [inGame](Context& c, const json&) { return PollJson(c, inGame(c)); });
  mutation(
      "catchZavo",
      [inGame](Context& c, const json& a) {
        // A catch that fails is still a normal reply. An unknown hit id gives null for both
        // `caught` and `missed`; a known hit that is not live gives `missed`, and since it is not
        // settled then, a tap that came too early can be repeated once the hit has started.
        PlayerState& p = inGame(c);
        const std::string hitId = a["hitId"].get<std::string>();
        HitState* hit = nullptr;
        for (auto& h : p.game->hits)
          if (IdText(h.id) == hitId) hit = &h;
        // Counts a second catch for a hit whose outcome is fixed. Such a hit is no longer live, so
        // the repeat changes neither items nor balance.
        if (hit && (hit->caught || hit->settled)) ++p.gameLedger[p.game->id].catchRepeats;
        json j = Typed("CatchResult");
        const bool live = hit && IsLive(*p.game, *hit, c.nowMs);
        // What the server decided for the hit: the line or the tackle may break.
        const bool lineBreaks = live && ParseAmountOr(hit->lineBreakRate, "a hit's line-break rate") >= Amount::Whole(100);
        const bool broken = live && hit->tackleBroken;
        const bool revived = live && hit->tackleRevived;
        const bool caught = live && !lineBreaks && !broken && !revived;
        if (caught) Land(c, p, *hit);
        if (live && !caught) {
          hit->settled = true;
          // A broken or revived tackle decides the reason even if the line would have broken as
          // well.
          hit->lostAs = broken || revived ? "TACKLE_BROKEN" : "LINE_BROKEN";
        }
        TackleState* tackle = nullptr;
        if (hit) {
          auto cell = p.deck.find(hit->position);
          if (cell != p.deck.end() && cell->second.tackleId)
            if (auto it = p.tackles.find(*cell->second.tackleId); it != p.tackles.end()) tackle = &it->second;
        }
        // Costs one heart and stops at zero. A hit marked only as revived loses the catch but no
        // durability.
        if (broken && tackle) tackle->durabilityHearts = std::max(0.0, tackle->durabilityHearts - 1.0);
        const bool missedWhale = hit && !caught && hit->zavoType == "W";
        // The reward is added only while the hit is live. Since a lost hit is settled above, a
        // repeated call reports an added amount of "0" and does not pay again.
        if (missedWhale && live) p.missedWhaleRewards = p.missedWhaleRewards + hit->yield;
        // Reads back the item Land has just stored by taking the last entry, which requires that a
        // new id sorts after all ids the player already holds.
        j["caught"] = caught ? ItemJson(std::prev(p.items.end())->second) : json(nullptr);
        j["firstCatch"] = caught && hit->firstCatch;
        j["missed"] = !caught && hit ? SampleItemJson(hit->itemMasterId, KindOfZavoType(hit->zavoType), hit->weight)
                                     : json(nullptr);
        if (missedWhale) {
          json whale = Typed("MissedCurrentWhale");
          whale["addedRewardAmount"] = live ? hit->yield.Text() : "0";
          whale["currentRewardAmount"] = p.missedWhaleRewards.Text();
          j["missedCurrentWhale"] = whale;
        } else {
          j["missedCurrentWhale"] = nullptr;
        }
        j["overallRank"] = nullptr;
        j["rankByItemMaster"] = nullptr;
        // Built after Land, so the summary already includes this catch.
        j["summary"] = SummaryJson(*p.game);
        j["tackle"] = tackle ? TackleJson(*tackle) : json(nullptr);
        j["tackleBroken"] = broken;
        j["tackleRevived"] = revived;
        j["yields"] = caught ? json::array({CatchYieldJson(*hit)}) : json::array();
        return j;
      },
      {{"hitId", "String!"}});
  mutation("currentGameSummary", [inGame](Context& c, const json&) { return SummaryJson(*inGame(c).game); });
  mutation("currentGameDeck", [inGame](Context& c, const json&) { return DeckJson(inGame(c)); });
  mutation("finishGame", [inGame](Context& c, const json&) {
    // A finish after the game was settled repeats it (a client whose reply was lost).
    if (PlayerState& me = Me(c); !me.game && me.lastGameId != 0) ++me.gameLedger[me.lastGameId].finishRepeats;
    PlayerState& p = inGame(c);
    json j = FinishJson(p, *p.game, c.nowMs, false);
    RecordFinished(p, *p.game, false);
    // Both calls above read the game by reference, so it can be dropped only after they are done.
    p.game.reset();
    return j;
  });
  mutation("doTurboGame", [](Context& c, const json&) {
    HoldTurboReply(c);
    PlayerState& p = Me(c);
    RefuseWhileInGame(p);
    // The same rules as startGame apply, with this extra permission. The game lives in a local
    // variable and is not stored in p.game, so polls and catches do not see it.
    if (!p.turboGameAvailable) throw AppError("APP_TURBO_GAME_UNAVAILABLE", "Turbo games are not available.");
    const auto reasons = StartRefusals(c, p);
    if (!reasons.empty()) throw AppError("APP_CANNOT_START_GAME", Joined(reasons));
    SpendEnergy(c, p);
    GameState g;
    g.id = c.state.NewId();
    g.startedAtMs = c.nowMs;
    g.willEndAtMs = c.nowMs + c.state.gameLengthMs;
    g.spentEnergy = Amount::Whole(kEnergyPerGame);
    g.hits = ScheduleHits(c, p, c.nowMs);
    // Lands each hit without looking at its time, line-break rate or tackle flags, so even a
    // scripted break counts as caught here.
    for (auto& h : g.hits) Land(c, p, h);
    // Passes the planned end in place of the current time, as no time has passed. This makes a
    // 70000 ms game report 70 play seconds.
    json j = FinishJson(p, g, g.willEndAtMs, true);
    RecordFinished(p, g, true);
    return j;
  });

  // Shop
  query("shopItems", [](Context& c, const json&) {
    const PlayerState& p = Me(c);
    json out = json::array();
    for (const auto& item : c.state.shop) {
      const auto extras = c.state.shopExtras.find(item.id);
      out.push_back(ShopItemJson(item, &p, extras == c.state.shopExtras.end() ? nullptr : &extras->second));
    }
    return out;
  });
  mutation(
      "prepareBuyingShopItem",
      [](Context& c, const json& a) {
        PlayerState& p = Me(c);
        PeerShopItem& item = ShopItemArg(c, a);
        // The same list decides in buyShopItem. An item paid on chain can be buyable here although
        // its balance is short, since BuyRefusals skips the balance for it.
        const auto reasons = BuyRefusals(item, p);
        json j = Typed("PrepareBuyingShopItemResult");
        j["buyable"] = reasons.empty();
        j["costs"] = ShopItemJson(item, &p)["costs"];
        j["paymentMethod"] = item.onChain ? "ON_CHAIN" : "SPENDING";
        j["reasons"] = reasons;
        return j;
      },
      {{"shopItemId", "Int!"}, {"useTicket", "Boolean"}});
  mutation(
      "buyShopItem",
      [](Context& c, const json& a) {
        PlayerState& p = Me(c);
        PeerShopItem& item = ShopItemArg(c, a);
        // On-chain items have to be refused before the deduction below, because their balance was
        // not checked.
        if (item.onChain) throw AppError("APP_NOT_BUYABLE", "The item is paid on chain.");
        const auto reasons = BuyRefusals(item, p);
        if (!reasons.empty()) throw AppError("APP_NOT_BUYABLE", Joined(reasons));
        Amount& wallet = Wallet(p, item.costType);
        // From here on the state changes, and the refusals above have made sure that stock and
        // balance are sufficient.
        wallet = wallet - ParseAmountOr(item.price, "a shop price");
        if (item.stockQuantity) --*item.stockQuantity;
        // Anything that does not deliver "Item" delivers a COMMON tackle. The id is kept for the
        // purchase record and for finding the new record in the right collection for the reply.
        const auto id = item.delivers == "Item" ? AddItemTo(c.state, p, c.nowMs, item.itemMasterId, "SKILL_ITEM")
                                                : AddTackleTo(c.state, p, c.nowMs, "COMMON");
        p.purchases.push_back(PurchaseRecordOf("token", item.id, item.costType, item.price, id, c.nowMs));
        if (item.delivers == "Item") return ItemJson(p.items.at(id));
        return TackleJson(p.tackles.at(id));
      },
      {{"shopItemId", "Int!"}, {"useTicket", "Boolean"}});
  // The reply is either an Item or a Tackle, so the field carries the name of the union, and the
  // __typename in the record tells which it is.
  f.back().unionName = "BuyShopItemResult";
  // These calls receive the same table after the fields above are in it. If one of them adds a
  // name that is already there, the earlier entry is the one FindRootField returns.
  AddAccountRootFields(f);
  AddWalletRootFields(f);
  AddCommunityRootFields(f);
  AddShopRootFields(f);
  AddMarketPurchaseRootFields(f);
  AddRecipeBookRootFields(f);
  return f;
}

}  // namespace

// The builders above have internal linkage, so other source files reach them through these thin
// forwards.
json TackleRecordJson(const TackleState& tackle) { return TackleJson(tackle); }
json ItemMasterRecordJson(const std::string& id, const std::string& kind) { return ItemMasterJson(id, kind); }
json ItemRecordJson(const ItemState& item) { return ItemJson(item); }
json DeckRecordJson(const PlayerState& player) { return DeckJson(player); }
PlayerState& SignedInPlayer(Context& c) { return Me(c); }

const RootField* FindRootField(const std::string& name) {
  // The three specialised lookups come first, so an entry there takes the place of one with the
  // same name in the table below.
  if (const RootField* tackleWork = FindTackleDetailRootField(name)) return tackleWork;
  if (const RootField* domain = FindDomainRootField(name)) return domain;
  if (const RootField* frame = FindFrameRootField(name)) return frame;
  // Built once, on the first lookup that gets this far, and not changed afterwards, so the
  // returned pointers stay valid. An unknown name gives null.
  static const std::vector<RootField> fields = BuildRootFields();
  for (const auto& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

// Adds one whole point per full interval since energyAtMs and stops at the maximum: 4.5 of 5 after
// one interval is 5, not 5.5. Energy already above the maximum is returned as it is and not cut
// down. If the time lies before energyAtMs, no steps are counted.
Amount EnergyAt(const PlayerState& p, std::int64_t nowMs, std::int64_t refillMs) {
  if (p.energy >= p.energyMax || refillMs <= 0) return p.energy;
  const std::int64_t steps = std::max<std::int64_t>(0, (nowMs - p.energyAtMs) / refillMs);
  const Amount refilled = p.energy + Amount::Whole(steps);
  return refilled >= p.energyMax ? p.energyMax : refilled;
}

void SettleEnergy(PlayerState& p, std::int64_t nowMs, std::int64_t refillMs) {
  // Has to be taken before energyAtMs moves, because it is computed from the old timestamp.
  const Amount current = EnergyAt(p, nowMs, refillMs);
  if (current >= p.energyMax || refillMs <= 0) {
    // At full energy the waiting time so far does not count, so the first interval after the next
    // spending starts now.
    p.energyAtMs = nowMs;
  } else {
    // Moves on by whole intervals and not to the present, which keeps the time already waited.
    // With refill 1000, a stamp of 0 and now 2500, the new stamp is 2000, so the next point is 500
    // ms away.
    p.energyAtMs += std::max<std::int64_t>(0, (nowMs - p.energyAtMs) / refillMs) * refillMs;
  }
  p.energy = current;
}

// Registers the player and fills it in place, so the returned reference is the player held in the
// state. The optional start settings come after the basic holdings and can overwrite each other,
// so their order counts.
PlayerState& NewPlayer(ModelState& state, std::int64_t nowMs, const std::string& email, bool guest) {
  PlayerState p;
  p.id = state.NewId();
  p.email = email;
  p.guest = guest;
  p.energyAtMs = nowMs;
  PlayerState& stored = state.players[p.id] = std::move(p);
  // Players without an email are left out of the index; otherwise they would all share the empty
  // key.
  if (!email.empty()) state.byEmail[email] = stored.id;
  const std::uint64_t land = AddLandTo(state, stored);
  const std::uint64_t tackle = AddTackleTo(state, stored, nowMs, "COMMON");
  // Land and tackle have to exist before this, since the cell holds their ids. Position 1 is the
  // first valid one.
  if (state.starterDeck) stored.deck[1] = DeckCell{land, tackle, std::nullopt};
  if (state.seededInventory > 0) SeedInventoryOf(state, stored, nowMs, state.seededInventory);
  if (state.timedTackleWork && !state.tackleWorkStartUt.empty()) stored.ut = *Amount::Parse(state.tackleWorkStartUt);
  if (state.deckCellOffer) {
    stored.maximumDeckItemsCount = state.deckCellOffer->cells;
    stored.ut = state.deckCellOffer->StartUt();
  }
  // Comes after the other two settings that touch UT, so a start balance wins over both. Text that
  // does not parse counts as zero here.
  if (state.startBalance) {
    stored.gt = Amount::Parse(state.startBalance->gt).value_or(Amount{});
    stored.nt = Amount::Parse(state.startBalance->nt).value_or(Amount{});
    stored.ut = Amount::Parse(state.startBalance->ut).value_or(Amount{});
  }
  if (state.startOtpSecret) stored.social.otpSecret = *state.startOtpSecret;
  return stored;
}

std::string IssueToken(ModelState& state, std::uint64_t playerId) {
  // Tokens are drawn from the system's random source and not from state.seed, so signing in does
  // not shift the seeded hits.
  std::random_device rd;
  static const char* const kHex = "0123456789abcdef";
  std::string token;
  for (int i = 0; i < 40; ++i) token += kHex[rd() % 16];
  // Adds a token without removing earlier ones, so a player can be signed in with several at once.
  state.tokens[token] = playerId;
  return token;
}

std::uint64_t AddLandTo(ModelState& state, PlayerState& player) {
  LandState l;
  l.id = state.NewId();
  // Numbered by what the player holds at this moment: the first land is "Land 1".
  l.name = "Land " + std::to_string(player.lands.size() + 1);
  player.lands[l.id] = l;
  return l.id;
}

// Sets only id, rarity and creation time; the other fields keep the defaults of TackleState. The
// returned id serves callers that place or report the new tackle.
std::uint64_t AddTackleTo(ModelState& state, PlayerState& player, std::int64_t nowMs, const std::string& rarity) {
  TackleState t;
  t.id = state.NewId();
  t.rarity = rarity;
  t.createdAtMs = nowMs;
  player.tackles[t.id] = t;
  return t.id;
}

std::uint64_t AddItemTo(ModelState& state, PlayerState& player, std::int64_t nowMs, const std::string& itemMasterId,
                        const std::string& kind) {
  ItemState i;
  i.id = state.NewId();
  i.itemMasterId = itemMasterId;
  i.kind = kind;
  i.ownedAtMs = nowMs;
  // Only the catchable kinds have a weight, in line with hasWeight in ItemMasterJson; other items
  // keep the default of ItemState.
  if (kind == "ZAVO" || kind == "WHALE" || kind == "XT1") i.weight = "1";
  player.items[i.id] = i;
  return i.id;
}

}  // namespace kiv::test::gameserver

namespace kiv::test::gameserver {

json PlayerMyselfJson(const PlayerState& p) { return MyselfJson(p); }
json PlayerBalanceJson(const PlayerState& p) { return BalanceJson(p); }
json LandRecordJson(const LandState& l) { return LandJson(l); }
// Gives a mutable reference to the balance, so a caller changes the player's money directly; as in
// Wallet, an unknown currency means UT.
Amount& SpendingOf(PlayerState& p, const std::string& currency) { return Wallet(p, currency); }

}  // namespace kiv::test::gameserver
