#pragma once
// The state behind the local game server: players with their balances, energy, holdings,
// deck and running game, the mailed sign-in codes, the shop and the server-wide switches.
// Plain data, copied whole so that a request that fails validation leaves no trace.

#include <chrono>
#include <compare>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <boost/multiprecision/cpp_int.hpp>

#include "tests/peers/gameserver/LocalGameServer.h"
#include "tests/peers/gameserver/ShopPurchaseModel.h"
#include "tests/peers/gameserver/SocialModel.h"

namespace kiv::test::gameserver {

/// A decimal amount as the server keeps token balances: any value of the 96-bit decimal
/// (a scale of 0 to 28 places), kept exactly as a count of 10^-28 units.
struct Amount {
  using Units = boost::multiprecision::int256_t;
  static constexpr int kPlaces = 28;
  Units units = 0;

  /// 10^28: the units of one.
  [[nodiscard]] static const Units& One();
  /// Reads "12", "-0.5", "0.0000000000000000000000000001"; none for anything else (more than
  /// 28 places, or beyond the decimal's range).
  [[nodiscard]] static std::optional<Amount> Parse(std::string_view text);
  [[nodiscard]] static Amount Whole(std::int64_t n) { return Amount{Units(n) * One()}; }
  /// n millionths.
  [[nodiscard]] static Amount Millionths(std::int64_t n) { return Amount{Units(n) * One() / 1000000}; }
  /// The shortest text: "12", "0.5", "-3.25".
  [[nodiscard]] std::string Text() const;
  /// The smallest whole number not below the amount.
  [[nodiscard]] std::int64_t Ceiling() const;

  friend Amount operator+(const Amount& a, const Amount& b) { return Amount{a.units + b.units}; }
  friend Amount operator-(const Amount& a, const Amount& b) { return Amount{a.units - b.units}; }
  friend bool operator==(const Amount& a, const Amount& b) { return a.units == b.units; }
  friend std::strong_ordering operator<=>(const Amount& a, const Amount& b) {
    if (a.units < b.units) return std::strong_ordering::less;
    return a.units == b.units ? std::strong_ordering::equal : std::strong_ordering::greater;
  }
};

/// ISO 8601 texts of the peer's clock: "2025-01-01T00:00:05Z", "...05.250Z".
[[nodiscard]] std::string FormatIsoMs(std::int64_t ms);
/// Reads "YYYY-MM-DDTHH:MM:SS[.fff][Z|+HH:MM|-HH:MM]"; none when malformed.
[[nodiscard]] std::optional<std::int64_t> ParseIsoMs(std::string_view text);

struct LandState {
  std::uint64_t id = 0;
  std::string name;
  int capacity = 100;
  int usageRate = 40;
  double commissionRate = 5;
  double sRate = 50, mRate = 30, lRate = 15, xRate = 4, wRate = 1;
  std::string majorZavoType = "S";
};

struct TackleState {
  std::uint64_t id = 0;
  std::string rarity = "COMMON";
  std::string lureType = "BUG";
  std::string reelType = "MANUAL";
  int level = 1;
  double durabilityHearts = 3;
  std::int64_t createdAtMs = 0;
  int skillLevel = 1;
  std::string skillEffect = "BONUS", skillRange = "SELF";  // TackleSkillEffectType, TackleSkillRangeType names
  int mintingCount = 0;
  // The points still to hand out, and those handed out to lure, reel, line and rod (on top
  // of the initial 10 each), in tenths.
  int remainingPointTenths = 0;
  int addedPointTenths[4] = {0, 0, 0, 0};
  // On the market while listed: the asked price as a decimal text, and since when.
  std::optional<std::string> listPrice;
  std::int64_t listedAtMs = 0;
  // Minted on the chain: its NFT token id; the tackle then answers "ON_CHAIN".
  std::optional<std::string> nftTokenId;
  // Timed work (ModelState::timedTackleWork): when the running level-up ends, when the
  // tackle may mint again, the skill's value, and the running power-up's retry token with
  // the retries it has left.
  std::optional<std::int64_t> levelUpEndsAtMs;
  std::optional<std::int64_t> mintableAtMs;
  double skillValue = 1;
  double powerUpBaseValue = 1;
  std::optional<std::string> powerUpRetryToken;
  int powerUpRetriesLeft = 0;
  int powerUpAttempts = 0;
  // Whether a deck cell holds it, and the clock, as of the start of the request (SettleTackleWork).
  bool onDeck = false;
  std::int64_t settledAtMs = 0;

  bool operator==(const TackleState&) const = default;
};

struct TackleBoxState {
  std::uint64_t id = 0;
  std::string rarity = "COMMON";
  std::uint64_t parentA = 0;  // 0: none (a bought box)
  std::uint64_t parentB = 0;
  std::int64_t createdAtMs = 0;
  // On the market while listed: the asked price as a decimal text, and since when.
  std::optional<std::string> listPrice;
  std::int64_t listedAtMs = 0;
  // Minted on the chain: its NFT token id (any width); the box then answers "ON_CHAIN".
  std::optional<std::string> nftTokenId;
};

struct ItemState {
  std::uint64_t id = 0;
  std::string itemMasterId;
  std::string kind = "SKILL_ITEM";  // an EItemMasterKind name
  std::string weight = "0";
  int stars = 1;
  std::string skillEffect = "BONUS", skillRange = "SELF";  // a skill item's ItemSkillEffectType, ItemSkillRangeType
  std::int64_t ownedAtMs = 0;
  // On the market while listed: the asked price as a decimal text, and since when.
  std::optional<std::string> listPrice;
  std::int64_t listedAtMs = 0;
  // Minted on the chain: its NFT token id (any width); the item then answers "ON_CHAIN".
  std::optional<std::string> nftTokenId;
  // Whether a deck cell holds it, as of the start of the request (SettleTackleWork).
  bool onDeck = false;
};

struct DeckCell {
  std::uint64_t landId = 0;
  std::optional<std::uint64_t> tackleId;
  std::optional<std::uint64_t> itemId;
};

struct HitState {
  std::uint64_t id = 0;
  std::int64_t hitAtMs = 0;
  std::int64_t expiresAtMs = 0;
  int position = 1;
  std::string zavoType = "S";
  std::string weight = "1";
  Amount yield;
  std::string itemMasterId;
  bool caught = false;
  bool firstCatch = false;
  std::string lineBreakRate = "0";
  bool tackleBroken = false;
  bool tackleRevived = false;
  bool settled = false;  // a catch was answered without the zavo (line or tackle broke)
  // How the finish lists a hit that got away: "MISS" untapped, "LINE_BROKEN" or
  // "TACKLE_BROKEN" when its catch lost the line or the tackle.
  std::string lostAs = "MISS";
  // The parts of `yield` (the sum of them) as the catch lists them: type, amount, rate.
  struct YieldPart {
    std::string type;
    Amount amount;
    std::string rate = "1";
  };
  std::vector<YieldPart> yieldParts;
};

struct GameState {
  std::uint64_t id = 0;
  std::int64_t startedAtMs = 0;
  std::int64_t willEndAtMs = 0;
  Amount spentEnergy;
  std::vector<HitState> hits;
};

/// A game the server finished (played to its end or turbo): what the report lists.
struct FinishedGameState {
  std::uint64_t id = 0;
  bool turbo = false;
  Amount spentEnergy;
  Amount utYield;  // the UT its finish result paid
  int caughtCount = 0;
};

/// One game as the server saw it over its life, for the report: when it started, how often
/// it was settled (once is right) and the requests refused as repeats of its settled parts.
struct GameLedgerEntry {
  std::int64_t startedAtMs = 0;
  bool turbo = false;
  int settlements = 0;
  int finishRepeats = 0;  // finishGame after it was settled (answered APP_NOT_IN_GAME)
  int catchRepeats = 0;   // catchZavo of a hit already caught or lost
};

struct TicketState {
  std::uint64_t id = 0;
  std::string name;
  int allPurposeAmount = 0;
  int purposeLimitedAmount = 0;
};

/// Holds a reply back until the test opens it (the peer's thread waits; the test steps its
/// frames meanwhile).
struct ReplyGate {
  void Open() {
    {
      std::lock_guard lock(mutex);
      open = true;
    }
    cv.notify_all();
  }
  void Wait() {
    std::unique_lock lock(mutex);
    arrived = true;
    cv.notify_all();
    cv.wait(lock, [this] { return open; });
  }
  /// Whether a request reached the gate within `limit`.
  bool WaitArrived(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex);
    return cv.wait_for(lock, limit, [this] { return arrived; });
  }
  std::mutex mutex;
  std::condition_variable cv;
  bool open = false;
  bool arrived = false;
};

// One accepted repair, as the report shows it: the hearts before and after.
struct RepairRecord {
  std::uint64_t tackleId = 0;
  std::uint64_t consumedTackleId = 0;
  double heartsBefore = 0;
  double heartsAfter = 0;
  bool enhanced = false;
};

struct PlayerState {
  std::uint64_t id = 0;
  std::string email;
  bool guest = false;
  std::string name;
  bool initialized = false;
  std::uint64_t avatarId = 1;
  std::optional<std::string> otpCode;
  Amount gt, nt, ut;
  Amount energy = Amount::Whole(20);
  Amount energyMax = Amount::Whole(20);
  std::int64_t energyAtMs = 0;  // when `energy` was last settled
  std::map<std::uint64_t, LandState> lands;
  std::map<std::uint64_t, TackleState> tackles;
  std::map<std::uint64_t, ItemState> items;
  std::map<std::uint64_t, TackleBoxState> tackleBoxes;
  std::map<int, DeckCell> deck;  // by position 1..16
  bool deckListedLastCellFirst = false;  // the deck's lists come from the highest position down
  int setDeckItemCalls = 0;   // accepted one-cell deck saves
  int setDeckItemsCalls = 0;  // accepted whole-deck saves
  int maximumDeckItemsCount = 16;
  int maximumDeckItemsCountLimit = 16;
  int deckCellIncreases = 0;  // accepted cell additions
  bool turboGameAvailable = false;
  std::optional<GameState> game;
  std::optional<std::vector<ScriptedHit>> scriptedHits;
  PeerFishingOptions fishing;
  Amount missedWhaleRewards;  // what the missed whales of this player left in the pool
  std::set<std::string> caughtMasters;  // item masters caught before, for `firstCatch`
  SocialPlayerState social;
  std::vector<TicketState> tickets;  // in the order the server lists them
  // What a buy-and-open purchase delivered and may still be recycled: tackle or item id ->
  // the UT that recycling it grants.
  std::map<std::uint64_t, Amount> recyclable;
  std::vector<FinishedGameState> finishedGames;  // oldest first
  std::map<std::uint64_t, GameLedgerEntry> gameLedger;  // every game started, by id
  std::uint64_t lastGameId = 0;  // the game a finishGame without an open game repeats
  std::vector<RepairRecord> repairs;  // accepted repairs, oldest first
  std::vector<ShopPurchaseRecord> purchases;  // accepted shop purchases, oldest first
  std::vector<ShopRecycleRecord> recycles;    // accepted recycles, oldest first
  // Registered hashes the chain had no receipt for yet: tried again as shop payments on
  // the player's later requests (ShopSettlement.h).
  std::vector<std::string> pendingShopHashes;
};

struct HomeBannerState {
  std::string imageUrl;
  std::string kind = "URL";  // an EHomeBannerKind name
  std::string url;
};

struct ChatMessageState {
  std::uint64_t id = 0;
  std::optional<std::string> message;
  bool isNew = false;
  std::string url;
};

/// The server's top news; an empty publishedAtMs is sent as an empty time.
struct TopNewsState {
  std::string title = "Welcome to Nerolu";
  std::string url = "https://nerolu.invalid/news/1";
  std::optional<std::int64_t> publishedAtMs = ManualClock::kDefaultStartMs;
};

struct WhaleState {
  std::uint64_t id = 0;
  std::string itemMasterId = "9001";
  int difficulty = 1;
  int hitCount = 0;
  std::string reward = "100";  // decimal text
  std::int64_t appearsSinceMs = 0;
};

struct WhaleCatchState {
  WhaleState whale;  // as it was when caught
  std::int64_t caughtAtMs = 0;
  std::string userName;
  bool isMe = false;
};

/// One of the game's contracts as the contracts query reports it.
struct ContractState {
  std::string kind;
  std::string address;
  std::string abiJson;
};

// A market payment the server signed: the listing it buys, for whom, until when.
struct MarketPaymentState {
  std::string kind;  // "tackle", "tackleBox" or "item"
  std::uint64_t holdingId = 0;
  std::uint64_t buyerId = 0;
  std::string listPrice;
  std::int64_t deadlineSec = 0;
  // How many transaction hashes the buyer had reported when it was signed: the purchase
  // waits for one more (the wallet reports the payment's hash once it is sent).
  std::size_t hashesAtSignature = 0;
  // The chain's payment of it was seen and the listing moved (MarketSettlement.cpp).
  bool settled = false;
};

struct PeerRecipeBook;
struct PeerNameRule;

struct ModelState {
  std::map<std::uint64_t, PlayerState> players;
  // The game's contracts; while empty, the query reports nine placeholder contracts.
  std::vector<ContractState> contracts;
  // The chain whose payment contract the server's payment signatures are for.
  std::uint64_t chainId = 1337;
  std::map<std::string, std::uint64_t> tokens;     // access token -> player
  std::map<std::string, std::uint64_t> byEmail;    // e-mail -> player
  std::map<std::string, std::string> mailedCodes;  // e-mail -> latest code
  std::map<std::string, std::int64_t> mailedCodeExpiresAtMs;  // e-mail -> when its code lapses
  std::string mailLogPath;  // when set, each mailed sign-in code is appended: "address code"
  std::vector<PeerShopItem> shop;
  std::map<int, PeerShopItemExtras> shopExtras;  // shop item id -> pack, bonus and ticket
  PeerVersions versions;
  // Ids above 2^53, so that a reader that rounds them through a double shows it.
  std::uint64_t nextId = 9007199254740993ULL;
  std::uint64_t seed = 1;
  std::int64_t gameLengthMs = 60000;
  // The hits of every game of every player that has none scripted of its own.
  std::optional<std::vector<ScriptedHit>> everyGameHits;
  // A new player starts with its land and tackle on deck position 1.
  bool starterDeck = false;
  // A new player starts with a seeded inventory of this many tackles and more (none: 0).
  int seededInventory = 0;
  // With a seeded inventory, every tackle the new player starts with is at this level or
  // above (0: the drawn levels).
  int seededInventoryMinLevel = 0;
  // With a seeded inventory, none of the new player's tackles is listed on the market.
  bool seededInventoryUnlisted = false;
  // Tackle work as the live server does it: level-ups that take time (ended by the clock or
  // a boost, each granting points), costs charged from the balances (refused with reasons
  // when short), points spent within what is left and the attribute limit, power-ups that
  // can be retried with a token. Off: every tackle operation is free and immediate.
  bool timedTackleWork = false;
  std::string tackleWorkStartUt;  // what a new player holds in UT with it on (empty: nothing)
  // When set: a new player starts with this many open deck cells and this UT in spending,
  // and each further cell costs this UT (taken from the balance; refused when it is short).
  // (The amounts are kept as texts: an Amount member would make the whole state over-aligned.)
  struct DeckCellOffer {
    int cells = 16;
    std::string cost = "0";
    std::string startUt = "0";
    [[nodiscard]] Amount Cost() const { return Amount::Parse(cost).value_or(Amount{}); }
    [[nodiscard]] Amount StartUt() const { return Amount::Parse(startUt).value_or(Amount{}); }
  };
  std::optional<DeckCellOffer> deckCellOffer;
  // When set: a new player starts with these spending balances (decimal texts), in place of
  // any other option's UT.
  struct StartBalance {
    std::string gt = "0";
    std::string nt = "0";
    std::string ut = "0";
  };
  std::optional<StartBalance> startBalance;
  // When set: a new player starts with authenticator codes on, under this Base32 secret.
  std::optional<std::string> startOtpSecret;
  std::int64_t hitAnnounceAheadMs = 0;
  std::int64_t energyRefillMs = 600000;
  std::optional<std::int64_t> maintenanceBeginMs;
  std::optional<std::int64_t> maintenanceEndMs;
  bool maintenance = false;
  std::optional<std::string> mustUpgradeUrl;
  std::optional<std::string> pictureBaseUrl;  // replaces the picture host in replies
  bool inGameCode = false;
  bool timeDifferenceCode = false;
  SocialState social;
  std::vector<HomeBannerState> homeBanners;
  std::optional<ChatMessageState> topChatMessage;
  std::optional<TopNewsState> topNews = TopNewsState{};  // none: the query answers null
  std::vector<WhaleState> currentWhales;
  std::vector<WhaleCatchState> whaleCatches;  // oldest first
  // What tackleBoxMintInfo answers as `dsr`.
  int tackleBoxMintDsr = 50;
  // The outcomes of the next mints and whether the next repairs raise the rarity, front
  // first; once used up, a mint makes two boxes and a repair keeps the rarity.
  std::vector<PeerMintOutcome> scriptedMintOutcomes;
  std::vector<bool> scriptedRepairRarityUps;
  // When set: what a mint (UT and squids, items of kind XT1) and a repair (UT) cost; the
  // previews list the costs and refuse a shortfall with the reason, the commits refuse it
  // too and charge the balances. Unset: the mint preview lists a fixed UT cost that nothing
  // charges, and repairs are free. (Amounts as texts, as for DeckCellOffer.)
  struct TackleCosts {
    std::string mintUt = "20";
    int mintSquids = 0;
    std::string repairUt = "0";
  };
  std::optional<TackleCosts> tackleCosts;
  // Root field -> the error (code, message) its next resolution answers instead, once.
  std::map<std::string, std::pair<std::string, std::string>> scriptedErrors;
  // While set, a turbo game's reply waits until the gate opens (then the gate is dropped).
  std::shared_ptr<ReplyGate> turboReplyGate;

  // The market payments signed so far, by payment id, and the seconds from a signature to
  // its payment's deadline.
  std::map<std::uint64_t, MarketPaymentState> marketPayments;
  std::int64_t marketPaymentSeconds = 600;
  // The chain that --rpc-relay names ("": none): registered market payments are settled
  // from its receipts (MarketSettlement.cpp).
  std::string chainRelayUpstream;

  // Store receipts refused on purpose: transaction id -> (code, sends still refused).
  std::map<std::string, std::pair<std::string, int>> iapRefusals;

  // Recipes a test set, with the crafts they saw (RecipeBook.h); none: the fixed recipes.
  std::shared_ptr<PeerRecipeBook> recipeBook;

  // The rule a new user name is judged by (NameRule.h); none: only empty and long names
  // are refused.
  std::shared_ptr<PeerNameRule> nameRule;

  // Where `me` names the player's web pages (WebPages.h); none: on a host nothing serves.
  std::optional<std::string> webPageBaseUrl;
  // The on-chain shop payments signed so far, by payment id, and the seconds from a
  // signature to its payment's deadline.
  std::map<std::uint64_t, ShopPaymentState> shopPayments;
  std::int64_t shopPaymentSeconds = 600;

  std::uint64_t NewId() { return nextId++; }
};

}  // namespace kiv::test::gameserver
