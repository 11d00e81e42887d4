// The tackle operations of the detail page: level-ups (timed, ended by the clock or a boost),
// skill unlocks and power-ups (retried with a token), attribute points, and the method
// availabilities of tackles and items with the conditions behind them. With the model's
// timedTackleWork switch off they stay free and immediate, as the other peers' tests expect.

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tests/peers/gameserver/GameResolvers.h"

namespace kiv::test::gameserver {

namespace {

// Seconds, while the clock is in milliseconds: 7200 is two hours and is multiplied by 1000 before
// it is added to `nowMs`.
constexpr std::int64_t kTackleWorkLevelUpSeconds = 7200;
// Points are whole tenths, which keeps the sums exact: 30 is 3.0 points a level, and an attribute
// starts at 100 (10.0) and ends at 1000 (100.0), which leaves room for 900 added tenths.
constexpr int kTackleWorkPointTenthsPerLevel = 30;
constexpr int kTackleWorkPointLimitTenths = 1000;
constexpr int kTackleWorkInitialPointTenths = 100;
constexpr int kTackleWorkPowerUpRetries = 2;
constexpr int kTackleWorkMintLevel = 5;
// The costs are texts because they go into the answers as they stand. They are also parsed with
// Amount::Parse and dereferenced unchecked, so each must stay a valid decimal.
const char* const kTackleWorkLevelUpCost = "5";
const char* const kTackleWorkBoostCost = "2";
const char* const kTackleWorkSkillCost = "3";

json TackleWorkTyped(const char* typeName) {
  json j = json::object();
  j["__typename"] = typeName;
  return j;
}

std::string TackleWorkIdText(std::uint64_t id) { return std::to_string(id); }

// Returns a reference into the player's own map, so what a resolver changes on it is kept. An id
// the player does not own throws before anything is changed.
TackleState& TackleWorkArg(PlayerState& p, const json& args) {
  const auto id = args["tackleId"].get<std::uint64_t>();
  auto it = p.tackles.find(id);
  if (it == p.tackles.end()) throw AppError("APP_NOT_FOUND", "The tackle " + TackleWorkIdText(id) + " is not the player's.");
  return it->second;
}

json TackleWorkCost(const char* type, const std::string& amount, bool payable) {
  json cost = TackleWorkTyped("Cost");
  cost["amount"] = amount;
  cost["payable"] = payable;
  cost["ticket"] = nullptr;
  cost["type"] = type;
  return cost;
}

/// The UT cost of an operation: payable when the balance covers it (always, without timed work).
json TackleWorkCosts(const Context& c, const PlayerState& p, const char* amount) {
  // The switch is tested first, so without timed work the balance does not matter.
  const bool payable = !c.state.timedTackleWork || p.ut >= *Amount::Parse(amount);
  return json::array({TackleWorkCost("UT", amount, payable)});
}

/// Why the balance does not cover `amount` (nothing without timed work).
std::vector<std::string> TackleWorkShortBalance(const Context& c, const PlayerState& p, const char* amount) {
  if (c.state.timedTackleWork && p.ut < *Amount::Parse(amount))
    return {"The UT balance is not enough: " + std::string(amount) + " UT are needed."};
  return {};
}

// Does not look at the balance itself; callers must have passed the matching refusals first.
void TackleWorkCharge(PlayerState& p, const char* amount) { p.ut = p.ut - *Amount::Parse(amount); }

bool TackleWorkUpgrading(const TackleState& t) { return t.levelUpEndsAtMs.has_value(); }

// The shared end of a level-up, reached by the clock in SettleTackleWork or by a boost. Clearing
// the end time keeps the next settling from granting the same level again.
void TackleWorkCompleteLevelUp(TackleState& t) {
  t.levelUpEndsAtMs.reset();
  ++t.level;
  t.remainingPointTenths += kTackleWorkPointTenthsPerLevel;
}

// Gathers every reason instead of stopping at the first, so the prepare answer can list them all
// and the mutation can put them into one error. An empty result means the level-up may start.
std::vector<std::string> TackleWorkLevelUpRefusals(const Context& c, const PlayerState& p, const TackleState& t) {
  std::vector<std::string> reasons;
  if (t.listPrice) reasons.emplace_back("The tackle is listed on the market.");
  if (t.durabilityHearts <= 0) reasons.emplace_back("The tackle is broken.");
  if (TackleWorkUpgrading(t)) reasons.emplace_back("A level-up is running.");
  for (auto& r : TackleWorkShortBalance(c, p, kTackleWorkLevelUpCost)) reasons.push_back(std::move(r));
  return reasons;
}

// Without timed work both checks fall away and the result is empty, so the resolvers can call this
// in either mode.
std::vector<std::string> TackleWorkBoostRefusals(const Context& c, const PlayerState& p, const TackleState& t) {
  std::vector<std::string> reasons;
  if (c.state.timedTackleWork && !TackleWorkUpgrading(t)) reasons.emplace_back("No level-up is running.");
  for (auto& r : TackleWorkShortBalance(c, p, kTackleWorkBoostCost)) reasons.push_back(std::move(r));
  return reasons;
}

// The listing check does not look at the timedTackleWork switch, so callers must skip this
// function when timed work is off.
std::vector<std::string> TackleWorkSkillRefusals(const Context& c, const PlayerState& p, const TackleState& t) {
  std::vector<std::string> reasons;
  if (t.listPrice) reasons.emplace_back("The tackle is listed on the market.");
  for (auto& r : TackleWorkShortBalance(c, p, kTackleWorkSkillCost)) reasons.push_back(std::move(r));
  return reasons;
}

// Puts one space between reasons and none before the first; no reasons give an empty text.
std::string TackleWorkJoinedReasons(const std::vector<std::string>& reasons) {
  std::string out;
  for (const auto& r : reasons) out += (out.empty() ? "" : " ") + r;
  return out;
}

json TackleWorkCondition(const std::string& reason, bool pass) {
  json j = TackleWorkTyped("MethodAvailabilityCondition");
  j["pass"] = pass;
  j["reason"] = reason;
  return j;
}

// A single failed condition makes the method unavailable, and an empty list leaves it available.
// The conditions are read before they are moved into the answer.
json TackleWorkAvailability(const char* type, const char* memberName, const char* method, json conditions) {
  bool available = true;
  for (const auto& condition : conditions) available = available && condition["pass"].get<bool>();
  json j = TackleWorkTyped(type);
  j["available"] = available;
  j["conditions"] = std::move(conditions);
  j[memberName] = method;
  return j;
}

/// The increase of the n-th try of a power-up (0.5, 1, 1.5, ...).
double TackleWorkPowerUpIncrement(int attempt) { return 0.5 * (attempt + 1); }

// Builds the table that FindTackleDetailRootField searches. Operations with a prepare step share
// the same refusal function between both halves, so what the page is told and what the mutation
// enforces agree.
std::vector<RootField> BuildTackleDetailRootFields() {
  std::vector<RootField> f;
  auto mutation = [&](std::string name, std::function<json(Context&, const json&)> fn,
                      std::vector<std::pair<std::string, std::string>> args) {
    f.push_back(RootField{std::move(name), true, false, std::move(args), "", std::move(fn)});
  };
  const std::vector<std::pair<std::string, std::string>> tackleIdArg = {{"tackleId", "BigId!"}};

  mutation(
      "prepareUpgradingTackleLevel",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        TackleState& t = TackleWorkArg(p, a);
        const auto reasons = c.state.timedTackleWork ? TackleWorkLevelUpRefusals(c, p, t) : std::vector<std::string>{};
        json j = TackleWorkTyped("PrepareUpgradingTackleLevelResult");
        j["costs"] = TackleWorkCosts(c, p, kTackleWorkLevelUpCost);
        // Time is a cost beside the UT one, payable whatever the balance. It is listed only when
        // the level-up really takes time.
        if (c.state.timedTackleWork) j["costs"].push_back(TackleWorkCost("TIME", std::to_string(kTackleWorkLevelUpSeconds), true));
        j["currentLevel"] = t.level;
        j["newLevel"] = t.level + 1;
        j["reasons"] = reasons;
        j["upgradable"] = reasons.empty();
        return j;
      },
      tackleIdArg);
  mutation(
      "upgradeTackleLevel",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        TackleState& t = TackleWorkArg(p, a);
        // Without timed work the level rises at once: no refusals, no charge and no end time.
        if (!c.state.timedTackleWork) {
          ++t.level;
          return TackleRecordJson(t);
        }
        // The refusals come before the charge, so a refused level-up takes no UT. They also keep a
        // running level-up from being paid for and restarted.
        const auto reasons = TackleWorkLevelUpRefusals(c, p, t);
        if (!reasons.empty()) throw AppError("APP_NOT_UPGRADABLE", TackleWorkJoinedReasons(reasons));
        TackleWorkCharge(p, kTackleWorkLevelUpCost);
        // The level itself does not rise here. At a clock of 1,000,000 the end is 8,200,000, and
        // the level comes when SettleTackleWork sees that time or a boost ends it early.
        t.levelUpEndsAtMs = c.nowMs + kTackleWorkLevelUpSeconds * 1000;
        return TackleRecordJson(t);
      },
      tackleIdArg);
  mutation(
      "prepareBoostingTackleLevelUpgrade",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        TackleState& t = TackleWorkArg(p, a);
        const auto reasons = TackleWorkBoostRefusals(c, p, t);
        // Decides whether there is a next level to name: in timed mode `newLevel` is null unless a
        // level-up is running.
        const bool running = !c.state.timedTackleWork || TackleWorkUpgrading(t);
        json j = TackleWorkTyped("PrepareBoostingTackleLevelUpgradeResult");
        j["boostable"] = reasons.empty();
        j["costs"] = TackleWorkCosts(c, p, kTackleWorkBoostCost);
        j["currentLevel"] = t.level;
        j["newLevel"] = running ? json(t.level + 1) : json(nullptr);
        j["reasons"] = reasons;
        return j;
      },
      tackleIdArg);
  mutation(
      "boostTackleLevelUpgrade",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        TackleState& t = TackleWorkArg(p, a);
        if (!c.state.timedTackleWork) {
          ++t.level;
          return TackleRecordJson(t);
        }
        const auto reasons = TackleWorkBoostRefusals(c, p, t);
        if (!reasons.empty()) throw AppError("APP_NOT_BOOSTABLE", TackleWorkJoinedReasons(reasons));
        TackleWorkCharge(p, kTackleWorkBoostCost);
        // Has the same effect as the clock running out: the end time goes, and the level and its
        // points come at once.
        TackleWorkCompleteLevelUp(t);
        return TackleRecordJson(t);
      },
      tackleIdArg);
  mutation(
      "prepareUnlockingTackleSkill",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        TackleState& t = TackleWorkArg(p, a);
        const auto reasons = c.state.timedTackleWork ? TackleWorkSkillRefusals(c, p, t) : std::vector<std::string>{};
        json j = TackleWorkTyped("PrepareUnlockingTackleSkillResult");
        j["costs"] = TackleWorkCosts(c, p, kTackleWorkSkillCost);
        j["currentSkillLevel"] = t.skillLevel;
        // In timed mode the double is rounded to whole millionths, 1.5 becoming 1500000, so a
        // value a hair below its decimal is not cut short. Otherwise the level doubles as the
        // value.
        j["currentSkillValue"] = c.state.timedTackleWork ? Amount::Millionths(std::llround(t.skillValue * 1e6)).Text() : std::to_string(t.skillLevel);
        j["newSkillLevel"] = t.skillLevel + 1;
        j["reasons"] = reasons;
        j["unlockable"] = reasons.empty();
        return j;
      },
      tackleIdArg);
  mutation(
      "unlockTackleSkill",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        TackleState& t = TackleWorkArg(p, a);
        json j = TackleWorkTyped("UnlockTackleSkillResult");
        // A null token counts as none, so the call is then a fresh unlock or power-up.
        const bool hasToken = a.contains("retryToken") && a["retryToken"].is_string();
        if (!c.state.timedTackleWork) {
          j["costs"] = TackleWorkCosts(c, p, kTackleWorkSkillCost);
          j["oldSkillLevel"] = t.skillLevel;
          j["oldSkillValue"] = static_cast<double>(t.skillLevel);
          ++t.skillLevel;
          j["newSkillLevel"] = t.skillLevel;
          j["newSkillValue"] = static_cast<double>(t.skillLevel);
          j["reasons"] = json::array();
          j["retryToken"] = hasToken ? a["retryToken"] : json(nullptr);
          j["retryable"] = false;
          j["retryableCount"] = 0;
          j["skillValueIncrement"] = 1.0;
          return j;
        }
        // Worked out before the charge, so `payable` tells of the balance the call began with:
        // exactly 3 UT still reads as payable.
        j["costs"] = TackleWorkCosts(c, p, kTackleWorkSkillCost);
        // Taken before any change. On a retry the old value is therefore the last try's result,
        // and the old level equals the new one.
        j["oldSkillLevel"] = t.skillLevel;
        j["oldSkillValue"] = t.skillValue;
        if (hasToken) {
          // A retry replaces the last try's increase; it costs nothing more.
          if (!t.powerUpRetryToken || a["retryToken"].get<std::string>() != *t.powerUpRetryToken || t.powerUpRetriesLeft <= 0)
            throw AppError("APP_INVALID_RETRY_TOKEN", "The retry token is not the running power-up's.");
          // A retry leaves the level and `powerUpBaseValue` alone; only the try count moves, which
          // gives the larger increase below.
          --t.powerUpRetriesLeft;
          ++t.powerUpAttempts;
        } else {
          const auto reasons = TackleWorkSkillRefusals(c, p, t);
          if (!reasons.empty()) throw AppError("APP_NOT_UNLOCKABLE", TackleWorkJoinedReasons(reasons));
          TackleWorkCharge(p, kTackleWorkSkillCost);
          // Must be read before the level rises: the first unlock, from level 0, gets no retries,
          // and later power-ups get two.
          const bool powerUp = t.skillLevel > 0;
          ++t.skillLevel;
          // The base is the value as it stands, so starting another power-up keeps the last try's
          // result and gives up the retries left on it.
          t.powerUpBaseValue = t.skillValue;
          t.powerUpAttempts = 0;
          t.powerUpRetriesLeft = powerUp ? kTackleWorkPowerUpRetries : 0;
        }
        // Adding to the base, not to the current value, is what replaces the last try. From a
        // value of 0.5 a power-up gives 1.0, its first retry 0.5 + 1.0 = 1.5 and its second 0.5 +
        // 1.5 = 2.0.
        const double increment = TackleWorkPowerUpIncrement(t.powerUpAttempts);
        t.skillValue = t.powerUpBaseValue + increment;
        const bool retryable = t.powerUpRetriesLeft > 0;
        // The try count in the token makes each token good for one retry. Tackle 7 raised to skill
        // level 2 gets "retry-7-2-0", then "retry-7-2-1", and after the second retry none.
        if (retryable)
          t.powerUpRetryToken = "retry-" + TackleWorkIdText(t.id) + "-" + std::to_string(t.skillLevel) + "-" +
                                std::to_string(t.powerUpAttempts);
        else
          t.powerUpRetryToken.reset();
        j["newSkillLevel"] = t.skillLevel;
        j["newSkillValue"] = t.skillValue;
        j["reasons"] = json::array();
        j["retryToken"] = retryable ? json(*t.powerUpRetryToken) : json(nullptr);
        j["retryable"] = retryable;
        j["retryableCount"] = t.powerUpRetriesLeft;
        j["skillValueIncrement"] = increment;
        return j;
      },
      {{"retryToken", "String"}, {"tackleId", "BigId!"}});
  mutation(
      "consumeRemainingPoint",
      [](Context& c, const json& a) {
        TackleState& t = TackleWorkArg(SignedInPlayer(c), a);
        // Each attribute's points as a decimal text of at most one decimal, in tenths, added to
        // the attribute and taken from what the tackle has left (never below nothing).
        const auto tenthsOf = [&](const char* name) {
          const json& points = a["points"];
          // An attribute that is absent or not a text adds nothing; it is not an error.
          if (!points.is_object() || !points.contains(name) || !points[name].is_string()) return 0;
          const auto amount = Amount::Parse(points[name].get<std::string>());
          // Ten times the units must divide evenly by one whole: "2.5" gives 25 tenths, while
          // "2.55" leaves a remainder and is refused.
          const Amount::Units tenths = amount ? amount->units * 10 : Amount::Units(0);
          if (!amount || tenths % Amount::One() != 0)
            throw AppError("APP_INVALID_POINT", std::string("The ") + name + " is no count of tenths.");
          return static_cast<int>(tenths / Amount::One());
        };
        // All four are parsed and checked before the tackle is touched, so one bad attribute
        // leaves the others unspent too.
        const int added[4] = {tenthsOf("lurePoint"), tenthsOf("reelPoint"), tenthsOf("linePoint"), tenthsOf("rodPoint")};
        int spent = 0;
        for (const int tenths : added) {
          // Checked for each attribute, since a negative one could otherwise hide behind a
          // positive one in the sum.
          if (tenths < 0) throw AppError("APP_INVALID_POINT", "Points cannot be taken back.");
          spent += tenths;
        }
        // The remaining points and the limit bind only in timed mode. An attribute with 880 tenths
        // added may take 20 more (100 + 880 + 20 = 1000), but 30 would pass the limit.
        if (c.state.timedTackleWork) {
          if (spent > t.remainingPointTenths) throw AppError("APP_INVALID_POINT", "More points than the tackle has left.");
          for (int i = 0; i < 4; ++i)
            if (kTackleWorkInitialPointTenths + t.addedPointTenths[i] + added[i] > kTackleWorkPointLimitTenths)
              throw AppError("APP_INVALID_POINT", "An attribute would pass its limit.");
        }
        // The clamp matters without timed work, where more may be spent than is left; in timed
        // mode the check above has ruled that out.
        t.remainingPointTenths = std::max(0, t.remainingPointTenths - spent);
        for (int i = 0; i < 4; ++i) t.addedPointTenths[i] += added[i];
        return TackleRecordJson(t);
      },
      {{"points", "ConsumeRemainingPointInput!"}, {"tackleId", "BigId!"}});
  return f;
}

}  // namespace

// Brings every tackle and item up to the given clock and deck. The availability builders receive
// neither a clock nor a player, so they rely on the `onDeck` and `settledAtMs` written here, and
// this has to run before they do.
void SettleTackleWork(ModelState& state, std::int64_t nowMs) {
  for (auto& [playerId, p] : state.players) {
    for (auto& [id, t] : p.tackles) {
      t.onDeck = std::any_of(p.deck.begin(), p.deck.end(), [&](const auto& cell) { return cell.second.tackleId == id; });
      t.settledAtMs = nowMs;
      // The end time itself counts as over. A tackle has at most one level-up running, so one run
      // adds at most one level, however late it comes.
      if (t.levelUpEndsAtMs && nowMs >= *t.levelUpEndsAtMs) TackleWorkCompleteLevelUp(t);
    }
    for (auto& [id, item] : p.items)
      item.onDeck = std::any_of(p.deck.begin(), p.deck.end(), [&](const auto& cell) { return cell.second.itemId == id; });
  }
}

// Reads only the tackle, so the deck and the cool time are as of the last SettleTackleWork.
json TackleAvailabilitiesJson(const TackleState& t) {
  const bool listed = t.listPrice.has_value();
  const bool broken = t.durabilityHearts <= 0;
  // A cool time that ends exactly at the settled clock is over.
  const bool coolingDown = t.mintableAtMs && *t.mintableAtMs > t.settledAtMs;
  const bool onDeck = t.onDeck;
  const bool upgrading = TackleWorkUpgrading(t);
  const bool levelled = t.level >= kTackleWorkMintLevel;
  const int mintLimit = TackleMintLimit(t);
  const bool mintsLeft = t.mintingCount < mintLimit;
  // The answer depends on these alone, and the tackle lists answer it for every tackle (300
  // in the soak's inventory): each of the server's threads keeps the ones it built.
  const unsigned key = static_cast<unsigned>(listed) | static_cast<unsigned>(broken) << 1 |
                       static_cast<unsigned>(coolingDown) << 2 | static_cast<unsigned>(onDeck) << 3 |
                       static_cast<unsigned>(upgrading) << 4 | static_cast<unsigned>(levelled) << 5 |
                       static_cast<unsigned>(mintsLeft) << 6 | static_cast<unsigned>(mintLimit) << 7;
  // Being thread_local, the map needs no lock. The mint limit fills the key's top bits, so it
  // cannot collide with the seven flags: a COMMON tackle at level 5, never minted and otherwise
  // idle, has key 32 + 64 + 128 = 224. Anything new that the conditions depend on must join the
  // key, or a tackle gets another's answer.
  thread_local std::unordered_map<unsigned, json> built;
  if (const auto it = built.find(key); it != built.end()) return it->second;
  const char* type = "TackleMethodAvailability";
  const auto entry = [&](const char* method, json conditions) {
    return TackleWorkAvailability(type, "tackleMethod", method, std::move(conditions));
  };
  json out = json::array();
  out.push_back(entry("LIST_FOR_SALE", json::array({TackleWorkCondition("It is not listed yet.", !listed),
                                                    TackleWorkCondition("It is not on the deck.", !onDeck),
                                                    TackleWorkCondition("No level-up is running.", !upgrading)})));
  // The limit appears in the reason text, which is why the key holds the number as well as
  // `mintsLeft`.
  out.push_back(entry("MINT", json::array({TackleWorkCondition("Level " + std::to_string(kTackleWorkMintLevel) + " or above.", levelled),
                                           TackleWorkCondition("Minted fewer than " + std::to_string(mintLimit) + " times.",
                                                     mintsLeft),
                                           TackleWorkCondition("The mint cool time is over.", !coolingDown)})));
  // Repair is the one method that needs a broken tackle, so `broken` is passed as it is here and
  // negated for the level-up.
  out.push_back(entry("REPAIR", json::array({TackleWorkCondition("It is not listed.", !listed), TackleWorkCondition("It is broken.", broken)})));
  out.push_back(entry("TRANSFER", json::array({TackleWorkCondition("It is not listed.", !listed),
                                               TackleWorkCondition("It is not on the deck.", !onDeck)})));
  out.push_back(entry("UNLOCK_SKILL", json::array({TackleWorkCondition("It is not listed.", !listed),
                                                   TackleWorkCondition("No level-up is running.", !upgrading)})));
  out.push_back(entry("UPGRADE_LEVEL", json::array({TackleWorkCondition("It is not listed.", !listed),
                                                    TackleWorkCondition("It is not broken.", !broken),
                                                    TackleWorkCondition("No level-up is running.", !upgrading)})));
  built.emplace(key, out);
  return out;
}

json ItemAvailabilitiesJson(const ItemState& item) {
  const bool listed = item.listPrice.has_value();
  json out = json::array();
  json onDeck = TackleWorkAvailability("ItemMethodAvailability", "itemMethod", "SET_ON_DECK", json::array());
  // With no conditions the method would come out as available, so the flag is set afterwards by
  // kind: only a SKILL_ITEM goes on the deck.
  onDeck["available"] = item.kind == "SKILL_ITEM";
  out.push_back(std::move(onDeck));
  out.push_back(TackleWorkAvailability("ItemMethodAvailability", "itemMethod", "LIST_FOR_SALE",
                             json::array({TackleWorkCondition("It is not listed yet.", !listed),
                                          TackleWorkCondition("It is not on the deck.", !item.onDeck)})));
  out.push_back(TackleWorkAvailability("ItemMethodAvailability", "itemMethod", "TRANSFER",
                             json::array({TackleWorkCondition("It is not listed.", !listed),
                                          TackleWorkCondition("It is not on the deck.", !item.onDeck)})));
  return out;
}

// Read by both the availabilities and the refusals, so the number shown and the number enforced
// stay the same.
int TackleMintLimit(const TackleState& tackle) { return tackle.rarity == "COMMON" ? 1 : 7; }

// Takes the clock as an argument, unlike the availabilities, which use the settled one. Each
// reason names the tackle, so the reasons of several tackles can be told apart; an empty result
// means it may be minted from.
std::vector<std::string> TackleMintRefusals(const TackleState& t, std::int64_t nowMs) {
  const std::string name = "The tackle " + TackleWorkIdText(t.id);
  std::vector<std::string> reasons;
  if (t.level < kTackleWorkMintLevel) reasons.push_back(name + " is below level " + std::to_string(kTackleWorkMintLevel) + ".");
  if (t.durabilityHearts <= 0) reasons.push_back(name + " is broken.");
  if (t.listPrice) reasons.push_back(name + " is listed on the market.");
  if (t.mintableAtMs && *t.mintableAtMs > nowMs) reasons.push_back(name + " waits for its mint cool time.");
  if (t.mintingCount >= TackleMintLimit(t)) reasons.push_back(name + " was minted from too often.");
  return reasons;
}

// The table is built once, on the first call, and not changed afterwards, so the returned pointers
// stay valid. An unknown name gives null.
const RootField* FindTackleDetailRootField(const std::string& name) {
  static const std::vector<RootField> fields = BuildTackleDetailRootFields();
  for (const auto& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

}  // namespace kiv::test::gameserver
