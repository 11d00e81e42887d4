#pragma once
// What the game server executable's options set on a LocalGameServer, and the report it
// writes when it stops: scripted hits for every game (read from a JSON file), the
// starter deck of new players, and each player's balances, energy, finished games, deck,
// owned lands and tackles, and how many deck saves (one-cell and whole-deck) it accepted.

#include <string>
#include <string_view>
#include <vector>

#include "tests/peers/gameserver/LocalGameServer.h"

namespace kiv::test::gameserver {

/// Reads a JSON array of hits: each an object with "afterMs" (required), and optionally
/// "durationMs", "position", "zavoType", "weight", "yield", "itemMasterId". Throws
/// std::invalid_argument naming the fault (the hit's index and member).
[[nodiscard]] std::vector<ScriptedHit> ParseScriptedHits(std::string_view jsonText);

/// Every game of a player with no hits of its own scripted gets these hits.
void SetEveryGameHits(LocalGameServer& server, std::vector<ScriptedHit> hits);
/// Whether new players start with their land and tackle on deck position 1.
void SetStarterDeck(LocalGameServer& server, bool on);
/// New players start with `cells` open deck cells and `startUt` UT; each further cell costs
/// `cost` UT. Throws std::invalid_argument for cells outside 1..16 or a text that is no
/// amount of 0 or more.
void SetDeckCellOffer(LocalGameServer& server, int cells, std::string_view cost, std::string_view startUt);

/// Appends every sign-in code mailed from now on to the file at `path`, one
/// "ADDRESS CODE" line each.
void SetMailLog(LocalGameServer& server, std::string path);
/// Timed tackle work (level-ups that take time, costs charged and refused when short, points
/// within their limits, retryable power-ups); new players start with `startUt` UT.
/// std::invalid_argument for an amount that is no decimal of 0 or more.
void SetTimedTackleWork(LocalGameServer& server, std::string_view startUt);

/// Mints cost `mintUt` UT and `mintSquids` squids (items of kind XT1), repairs `repairUt`
/// UT: the previews list the costs and refuse a shortfall with the reason, and the commits
/// charge them. std::invalid_argument for an amount that is no decimal of 0 or more, or a
/// negative squid count.
void SetTackleCosts(LocalGameServer& server, std::string_view mintUt, int mintSquids, std::string_view repairUt);

/// New players start with these spending balances (over the UT of the two options above).
/// std::invalid_argument for an amount that is no decimal of 0 or more.
void SetStartBalance(LocalGameServer& server, const PeerBalance& balance);

/// New players start with authenticator codes set up under `secretBase32` (what a client
/// case types codes of). std::invalid_argument for a text that is not Base32 of at least
/// 16 letters (80 bits).
void SetStartOtpSecret(LocalGameServer& server, const std::string& secretBase32);

/// The game's contracts the contracts query reports, from a JSON array of
/// {"kind", "address", "abiJson" (optional)} (say, a local chain's deployment).
/// std::invalid_argument for another text, or an entry without a kind or an address.
void SetContracts(LocalGameServer& server, std::string_view jsonText);

/// {"players": [{"userId", "guest", "balance": {"gt", "nt", "ut"}, "energy", "energyMax",
///   "finishedGames": [{"gameId", "turbo", "spentEnergy", "utYield", "caught"}],
///   "deckCells": {"open", "added"}, "gameOpen", "walletAddress" (null: none),
///   "transfers": [{"kind", "direction", "status", "value"}], "userGroup", "name" (null: none),
///   "avatarId", "purchases" and "recycles" (ShopSettlement.h), ...}], "requests": [root field, ...]}, players
/// in the order they were made; ids and amounts as decimal texts.
[[nodiscard]] std::string ReportJson(const LocalGameServer& server);

}  // namespace kiv::test::gameserver
