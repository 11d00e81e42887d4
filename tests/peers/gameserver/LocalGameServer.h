#pragma once
// A stand-in game server with state of its own: it answers the client's GraphQL POSTs
// ({"query", "variables"}) on 127.0.0.1, in MessagePack when Accept asks for
// "application/vnd.msgpack" and in JSON otherwise, from a model of players (sign-in,
// balances, energy, holdings, the deck, fishing games, the shop). Its clock is a PeerClock
// that the test steps; tests set and read the model directly, script hits, switch the
// server's error codes, make the next request fail, and read the request log.
//
// The server answers on its own thread; the constructor returns once it serves.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/peers/gameserver/ReplyHold.h"

namespace kiv::test {

namespace gameserver {
struct ModelState;
}

/// A tackle as the server holds it (what the domain tests compare caches with).
struct PeerTackle {
  std::uint64_t id = 0;
  int level = 1;
  double durabilityHearts = 3;
  int skillLevel = 1;
  int mintingCount = 0;
};

/// How a mint ends: one box, or a great success with two (one after each parent).
enum class PeerMintOutcome { OneBox, GreatSuccess };

/// The peer's clock, in milliseconds since the Unix epoch.
class PeerClock {
 public:
  virtual ~PeerClock() = default;
  [[nodiscard]] virtual std::int64_t NowMs() const = 0;
};

/// A clock that moves only when told: what tests use.
class ManualClock final : public PeerClock {
 public:
  /// 2025-01-01T00:00:00Z.
  static constexpr std::int64_t kDefaultStartMs = 1735689600000;

  explicit ManualClock(std::int64_t startMs = kDefaultStartMs) : ms_(startMs) {}
  [[nodiscard]] std::int64_t NowMs() const override { return ms_.load(); }
  void Set(std::int64_t ms) { ms_.store(ms); }
  void Advance(std::int64_t ms) { ms_.fetch_add(ms); }

 private:
  std::atomic<std::int64_t> ms_;
};

/// The wall clock: what the executable uses.
class SystemClock final : public PeerClock {
 public:
  [[nodiscard]] std::int64_t NowMs() const override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  }
};

/// A signed-in player as the tests see it.
struct PeerPlayer {
  std::uint64_t userId = 0;
  std::string accessToken;
};

/// Balances in the three currencies, as decimal texts.
struct PeerBalance {
  std::string gt = "0";
  std::string nt = "0";
  std::string ut = "0";
};

/// A hit that the next game of a player schedules in place of the seeded ones.
struct ScriptedHit {
  std::int64_t afterMs = 0;        // from the start of the game
  std::int64_t durationMs = 3000;  // how long it stays live
  int position = 1;                // the deck cell
  std::string zavoType = "S";      // S, M, L, X or W
  std::string weight = "1.5";      // of the zavo, decimal text
  std::string yield = "1";         // UT paid by its catch, decimal text
  std::string itemMasterId = "1001";
  // What the server already decided about the hit, announced with it and answered by its
  // catch: a line-break percentage (a catch of a hit at 100 or more loses the line), a
  // broken tackle (the catch fails and the tackle loses a heart), a tackle that broke and
  // was revived (the catch fails, the hearts stay).
  std::string lineBreakRate = "0";
  bool tackleBroken = false;
  bool tackleRevived = false;
  // The make-up of the catch's yield: `yield` is its BASE part; a bonus other than "0"
  // adds a TACKLE_RARITY_BONUS or SKILL_BONUS part; with `landCommission` the cell's land
  // takes its commission rate (percent) of the sum as a negative LAND_COMMISSION part. The
  // catch pays the sum of the parts, and the finish lists it under `itemYields`.
  std::string rarityBonus = "0";
  std::string skillBonus = "0";
  bool landCommission = false;
};

/// An advert as the start and poll results list it.
struct PeerAdvert {
  std::string url;
  std::string videoUrl;
};

/// What a player's games announce besides their hits.
struct PeerFishingOptions {
  std::vector<PeerAdvert> ads;
  std::optional<int> autoFishingLevel;
  bool quickFishingAvailable = false;
  bool preventTapWhileNotHit = false;
};

/// One item of the shop and what buying it delivers.
struct PeerShopItem {
  int id = 0;
  std::string name;
  std::string costType = "UT";  // GT, NT or UT
  std::string price = "0";      // decimal text
  std::optional<int> stockQuantity;  // none: unlimited
  std::string delivers = "Tackle";   // "Tackle" or "Item"
  std::string itemMasterId = "2001";  // for "Item"
  bool buyAndOpen = false;  // sold by buyAndOpenShopItem(Iap), which opens it at once
  bool iap = false;          // sold through the platform's store under iapProductId
  std::string iapProductId = {};
  // Paid from the player's wallet to the shop contract (the preview answers ON_CHAIN), its
  // price in the chain's native coin; delivered once the chain's payment is seen.
  bool onChain = false;
};

/// What a shop item offers besides its price: the pack's contents, a bonus (its text, its
/// icon's web or asset address, its stock) and a ticket the player may use for it.
struct PeerShopItemExtras {
  std::vector<std::string> packContents;        // empty: no pack
  std::optional<std::string> bonusDescription;  // none: no bonus
  std::string bonusImageUrl;                    // "http…" or an asset address; empty: no icon
  std::optional<int> bonusInitialStock;
  std::optional<int> bonusStock;
  std::optional<int> ticketAmount;  // none: no usable ticket
  std::string ticketName = "Shop Ticket";
};

/// What the `versions` field answers.
struct PeerVersions {
  std::string android = "1";
  std::string ios = "1";
  // The app-to-asset version table as a JSON document, or "0.0.0.0" while the server has
  // none (the client then takes its own app version followed by ".0").
  std::string assets = "0.0.0.0";
  std::vector<std::string> features;
};

/// What the server saw of one request.
struct LoggedRequest {
  std::string path;
  std::string query;
  std::string operationType;            // "query" or "mutation"; empty when it did not parse
  std::vector<std::string> rootFields;  // field names, in document order
  std::string variablesJson;            // the "variables" member as JSON text ("null" when absent)
  std::multimap<std::string, std::string> headers;
  int status = 0;       // the HTTP status answered (0: none, reset or silent)
  std::vector<std::string> errorCodes;  // the extension codes of the reply's errors

  /// The first header of that name (case as sent), or empty text.
  [[nodiscard]] std::string Header(const std::string& name) const;
};

class LocalGameServer {
 public:
  /// Serves on 127.0.0.1 at an ephemeral port (or `port`); returns once it serves.
  explicit LocalGameServer(std::shared_ptr<PeerClock> clock, int port = 0);
  ~LocalGameServer();
  LocalGameServer(const LocalGameServer&) = delete;
  LocalGameServer& operator=(const LocalGameServer&) = delete;

  [[nodiscard]] int Port() const;
  /// "http://127.0.0.1:PORT"
  [[nodiscard]] std::string BaseUrl() const;
  /// "http://127.0.0.1:PORT/graphql" (every path is served the same way)
  [[nodiscard]] std::string Url() const;

  // --- players -------------------------------------------------------------------------
  /// A player with the starting holdings (one land, one tackle), signed in.
  PeerPlayer CreatePlayer(const std::string& email = "", bool guest = false);
  /// The latest code mailed to the address by requestSignInUpEmail.
  [[nodiscard]] std::optional<std::string> MailedCode(const std::string& email) const;
  /// The player signed in with this token, if any.
  [[nodiscard]] std::optional<std::uint64_t> PlayerOfToken(const std::string& token) const;

  void SetBalance(std::uint64_t userId, const PeerBalance& balance);
  [[nodiscard]] PeerBalance Balance(std::uint64_t userId) const;
  /// Energy now and its maximum, decimal texts; one point refills per refill interval.
  void SetEnergy(std::uint64_t userId, const std::string& current, const std::string& max);
  [[nodiscard]] std::string EnergyNow(std::uint64_t userId) const;
  void SetEnergyRefillIntervalMs(std::int64_t ms);
  void SetTurboGameAvailable(std::uint64_t userId, bool available);
  void SetOtpCode(std::uint64_t userId, std::optional<std::string> code);

  /// Adds a holding and returns its id.
  std::uint64_t AddLand(std::uint64_t userId);
  std::uint64_t AddTackle(std::uint64_t userId, const std::string& rarity = "COMMON");
  /// Marks an owned tackle as minted on the chain under that NFT token id ("ON_CHAIN").
  void SetTackleOnChain(std::uint64_t userId, std::uint64_t tackleId, const std::string& nftTokenId);
  /// The same for an owned tackle box and an owned item (the id text may pass 2^64).
  void SetTackleBoxOnChain(std::uint64_t userId, std::uint64_t boxId, const std::string& nftTokenId);
  void SetItemOnChain(std::uint64_t userId, std::uint64_t itemId, const std::string& nftTokenId);
  std::uint64_t AddItem(std::uint64_t userId, const std::string& itemMasterId, const std::string& kind = "SKILL_ITEM");
  [[nodiscard]] std::vector<std::uint64_t> LandIds(std::uint64_t userId) const;
  [[nodiscard]] std::vector<std::uint64_t> TackleIds(std::uint64_t userId) const;
  [[nodiscard]] std::vector<std::uint64_t> ItemIds(std::uint64_t userId) const;
  /// Puts a land (and optionally a tackle) on a deck cell; no checks.
  void PutOnDeck(std::uint64_t userId, int position, std::uint64_t landId, std::optional<std::uint64_t> tackleId,
                 std::optional<std::uint64_t> itemId = std::nullopt);
  [[nodiscard]] std::vector<int> DeckPositions(std::uint64_t userId) const;
  [[nodiscard]] bool InGame(std::uint64_t userId) const;

  // --- fishing -------------------------------------------------------------------------
  /// The seed of the hits of games that have no scripted hits.
  void SetSeed(std::uint64_t seed);
  /// The hits of this player's next game (replacing the seeded ones once).
  void ScriptHits(std::uint64_t userId, std::vector<ScriptedHit> hits);
  void SetGameLengthMs(std::int64_t ms);
  /// The adverts, auto-fishing level, quick fishing and tap rule of this player's games.
  void SetFishingOptions(std::uint64_t userId, PeerFishingOptions options);
  /// Polls also announce the hits that bite within this many milliseconds (0: a hit is
  /// announced only while it is live).
  void SetHitAnnounceAheadMs(std::int64_t ms);

  void SetVersions(PeerVersions versions);

  // --- shop ----------------------------------------------------------------------------
  void SetShopItems(std::vector<PeerShopItem> items);
  /// The pack, bonus and usable ticket that shop item `shopItemId` answers (none: null).
  void SetShopItemExtras(int shopItemId, PeerShopItemExtras extras);
  [[nodiscard]] std::optional<int> ShopStock(int shopItemId) const;
  /// The next `sends` store receipts of that transaction are refused with `code` (any
  /// text, letter case kept) in the purchase's union, before any other check of the
  /// receipt; 0 lifts the refusal (IapRefusals.cpp).
  void RefuseIapReceipt(const std::string& transactionId, std::string code, int sends);
  /// The store receipts granted so far, by transaction id (each is granted once).
  [[nodiscard]] std::vector<std::string> GrantedIapTransactions(std::uint64_t userId) const;

  // --- the server's own states and faults ----------------------------------------------
  /// Every request inside [beginMs, endMs) answers "APP_MAINTENANCE" with that window
  /// (no end: open-ended).
  void SetMaintenance(std::int64_t beginMs, std::optional<std::int64_t> endMs);
  void ClearMaintenance();
  /// While set, every request answers "APP_MUST_UPGRADE" with this download address.
  void SetMustUpgrade(std::optional<std::string> url);
  /// What `topNews` answers from now on: that title and address, published at the server
  /// clock's start (none: the query answers null).
  void SetTopNews(std::optional<std::pair<std::string, std::string>> titleAndUrl);
  /// Every picture address the server answers lies under kPictureHost, which is never
  /// reachable; while a base is set ("http://127.0.0.1:port/"), they are answered under it
  /// instead (the path after the host kept), so a loopback web server can serve them.
  static constexpr const char* kPictureHost = "https://assets.nerolu.invalid/";
  void SetPictureBaseUrl(std::optional<std::string> base);
  /// The base under which `me` names the player's web profile and invitation dashboard
  /// ("BASE/profile", "BASE/invitations"; a trailing slash is dropped); none: on a host
  /// that nothing serves (WebPages.h).
  void SetWebPageBaseUrl(std::optional<std::string> base);
  /// While on, every signed-in request answers "APP_IN_GAME".
  void SetInGameCode(bool on);
  /// While on, every request answers "APP_TIME_DIFFERENCE".
  void SetTimeDifferenceCode(bool on);
  /// The next request is answered with this HTTP status and no GraphQL body.
  void FailNextWithStatus(int status);
  /// The next request is read, then its connection is reset with no answer.
  void ResetNext();
  /// The next request is read and never answered (until the server stops).
  void SilenceNext();
  /// The reply to the next request selecting `rootField` is held back until the hold is
  /// released (or the server stops); see ReplyHold.h for the hooks.
  std::shared_ptr<ReplyHold> HoldNextReply(const std::string& rootField, ReplyHold::Hooks hooks = {});
  /// From now on appends a line for every GraphQL request answered to the file at `path`:
  /// its root fields joined by "," and the milliseconds from its arrival to its reply's
  /// bytes, a held reply's hold left out ("me,energy 12.4").
  void SetReplyTimesLog(std::string path);

  // --- spending and the chain (SpendingTransfers.cpp) ----------------------------------------
  /// The text usdAutoRates answers as `ut` from now on ("0.05" until set; any text, so a
  /// test can answer "0", a negative rate or no number at all).
  void SetUsdRateUt(std::string rate);
  /// Settles the player's move between spending and the chain that spendingTransferHistories
  /// lists at `newestFirstIndex` (0: the newest): "DONE" or "REVERTED". A reverted
  /// withdrawal of tokens gives the amount back to spending. Throws std::out_of_range for
  /// no such move and std::invalid_argument for another status.
  void SettleTransfer(std::uint64_t userId, std::size_t newestFirstIndex, const std::string& status);

  // --- the chain relay ------------------------------------------------------------------
  /// Relays the JSON-RPC POSTs of "/rpc/<chainId>" to the chain at `upstreamUrl` when they
  /// carry a signed-in player's X-App-Access-Token (401 otherwise; 404 for another chain
  /// id). Relayed requests are logged (path, headers and status) like the others. With a
  /// relay, the signed-in player's registered deposits (registerTransactionHash) are settled
  /// from their receipts on that chain around each of the player's requests: a mined GT, UT
  /// or NT deposit of the player's own address and id is credited to spending once ("DONE"),
  /// any other mined one is "REVERTED" (ChainDeposits.h).
  void SetRpcRelay(std::string chainId, std::string upstreamUrl);

  // --- the holdings' domains (DomainState.cpp) ---------------------------------------------
  /// Adds a tackle box (parents none) and returns its id.
  std::uint64_t AddTackleBox(std::uint64_t userId, const std::string& rarity = "COMMON");
  [[nodiscard]] std::vector<std::uint64_t> TackleBoxIds(std::uint64_t userId) const;
  [[nodiscard]] std::vector<PeerTackle> Tackles(std::uint64_t userId) const;
  /// The zavo collection's ids, newest first.
  [[nodiscard]] std::vector<std::uint64_t> ZavoIds(std::uint64_t userId) const;
  void SetMaximumDeckItemsCount(std::uint64_t userId, int count, int limit);
  [[nodiscard]] int MaximumDeckItemsCount(std::uint64_t userId) const;
  /// What tackleBoxMintInfo answers as `dsr` from now on (50 until set).
  void SetTackleBoxMintDsr(int dsr);
  /// The outcomes of the next mints, in order; once they are used up a mint is a great
  /// success again.
  void ScriptMintOutcomes(std::vector<PeerMintOutcome> outcomes);
  /// Whether each of the next repairs also raises the repaired tackle's rarity a step, in
  /// order; once they are used up a repair keeps the rarity.
  void ScriptRepairRarityUps(std::vector<bool> rarityUps);
  /// The next resolution of `rootField` answers a GraphQL error with this code instead.
  void FailNextWithError(const std::string& rootField, const std::string& code, const std::string& message);
  /// Runs `edit` on the model under the server's lock.
  void EditState(const std::function<void(gameserver::ModelState&)>& edit);
  /// The signed payment of buying another player's listing ("tackle", "tackleBox" or
  /// "item") as the market page hands it over (URL-escaped JSON); its deadline is
  /// SetMarketPaymentSeconds after now. Throws for a listing that cannot be bought.
  [[nodiscard]] std::string SignMarketPayment(std::uint64_t buyerId, const std::string& kind, std::uint64_t holdingId);
  /// Seconds from a market payment's signature to its deadline (600 unless set).
  void SetMarketPaymentSeconds(std::int64_t seconds);
  /// The seconds from an on-chain shop payment's signature to its deadline (600 by default).
  void SetShopPaymentSeconds(std::int64_t seconds);
  /// Whether GET /site/market-payment answers the market site's signed payments
  /// (MarketSitePayments.h); off by default.
  void SetMarketSitePayments(bool on);
  void ReadState(const std::function<void(const gameserver::ModelState&)>& read) const;

  // --- the log -------------------------------------------------------------------------
  [[nodiscard]] std::vector<LoggedRequest> Log() const;
  /// Blocks until `count` requests have been logged (false when `limit` passed first).
  bool WaitForRequests(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace kiv::test
