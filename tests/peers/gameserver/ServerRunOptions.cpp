/*
 * Turns the test server's run options into model state, and the state back into a JSON report.
 * Each setter that takes numbers or JSON checks them first, throws std::invalid_argument naming
 * the fault, and calls EditState only when everything holds, so a refused option leaves the model
 * unchanged. ParseScriptedHits touches no server; its result is handed to SetEveryGameHits.
 * ReportJson goes the other way and gathers players, requests and deleted accounts through the
 * server's reading calls.
 */
#include "tests/peers/gameserver/ServerRunOptions.h"

#include <cstdint>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/RecipeBook.h"
#include "tests/peers/gameserver/ShopSettlement.h"

namespace kiv::test::gameserver {

namespace {

using RunJson = nlohmann::json;

// The index counts from 0, so "hit 0" is the first entry of the array.
std::string RunOptionHitFault(std::size_t index, const std::string& what) {
  return "hit " + std::to_string(index) + ": " + what;
}

// A missing member gives the fallback unchecked, or throws when `required`. A member that is
// present must be valid: null, 5.0 and -1 all throw instead of falling back.
std::int64_t RunOptionWholeMember(const RunJson& hit, std::size_t index, const char* name, std::int64_t fallback,
                         bool required) {
  const auto it = hit.find(name);
  if (it == hit.end()) {
    if (required) throw std::invalid_argument(RunOptionHitFault(index, std::string("\"") + name + "\" is missing"));
    return fallback;
  }
  // An unsigned JSON number too large for int64 turns negative in the conversion, so the same test
  // refuses it.
  if (!it->is_number_integer() || it->get<std::int64_t>() < 0)
    throw std::invalid_argument(RunOptionHitFault(index, std::string("\"") + name + "\" must be a whole number, 0 or more"));
  return it->get<std::int64_t>();
}

// An empty text counts as a fault, not as a request for the fallback.
std::string RunOptionTextMember(const RunJson& hit, std::size_t index, const char* name, std::string fallback) {
  const auto it = hit.find(name);
  if (it == hit.end()) return fallback;
  if (!it->is_string() || it->get_ref<const std::string&>().empty())
    throw std::invalid_argument(RunOptionHitFault(index, std::string("\"") + name + "\" must be a text"));
  return it->get<std::string>();
}

}  // namespace

// Each hit starts from ScriptedHit's own defaults, which serve as the fallbacks, so [{"afterMs":
// 500}] is enough for one hit. One bad entry throws and the whole list is lost; an empty array
// gives an empty list.
std::vector<ScriptedHit> ParseScriptedHits(std::string_view jsonText) {
  const RunJson doc = RunJson::parse(jsonText, nullptr, false);
  if (doc.is_discarded()) throw std::invalid_argument("the hits are not JSON");
  if (!doc.is_array()) throw std::invalid_argument("the hits must be a JSON array");
  std::vector<ScriptedHit> hits;
  for (std::size_t i = 0; i < doc.size(); ++i) {
    const RunJson& item = doc[i];
    if (!item.is_object()) throw std::invalid_argument(RunOptionHitFault(i, "not an object"));
    ScriptedHit hit;
    hit.afterMs = RunOptionWholeMember(item, i, "afterMs", 0, true);
    hit.durationMs = RunOptionWholeMember(item, i, "durationMs", hit.durationMs, false);
    // The member reader lets 0 through, which is fine for afterMs but not for a duration.
    if (hit.durationMs == 0) throw std::invalid_argument(RunOptionHitFault(i, "\"durationMs\" must be above 0"));
    // Kept in 64 bits until the range is checked; narrowed first, a number such as 4294967297
    // would become 1 and pass.
    const std::int64_t position = RunOptionWholeMember(item, i, "position", hit.position, false);
    if (position < 1 || position > 16) throw std::invalid_argument(RunOptionHitFault(i, "\"position\" must be 1 to 16"));
    hit.position = static_cast<int>(position);
    hit.zavoType = RunOptionTextMember(item, i, "zavoType", hit.zavoType);
    if (hit.zavoType != "S" && hit.zavoType != "M" && hit.zavoType != "L" && hit.zavoType != "X" &&
        hit.zavoType != "W")
      throw std::invalid_argument(RunOptionHitFault(i, "\"zavoType\" must be S, M, L, X or W"));
    hit.weight = RunOptionTextMember(item, i, "weight", hit.weight);
    hit.yield = RunOptionTextMember(item, i, "yield", hit.yield);
    // Both amounts get the same test. The pairs hold references to the hit's own texts, and the
    // parsed amount serves only the check: the hit keeps the text as it was written.
    for (const auto& [name, text] : {std::pair<const char*, const std::string&>{"weight", hit.weight},
                                     std::pair<const char*, const std::string&>{"yield", hit.yield}}) {
      const auto amount = Amount::Parse(text);
      if (!amount || amount->units < 0)
        throw std::invalid_argument(RunOptionHitFault(i, std::string("\"") + name + "\" must be a decimal text, 0 or more"));
    }
    hit.itemMasterId = RunOptionTextMember(item, i, "itemMasterId", hit.itemMasterId);
    hits.push_back(std::move(hit));
  }
  return hits;
}

// Replaces the earlier list instead of adding to it, so an empty list clears it. The lambda moves
// from the local `hits` by reference, so it counts on EditState running it before returning.
void SetEveryGameHits(LocalGameServer& server, std::vector<ScriptedHit> hits) {
  server.EditState([&](ModelState& state) { state.everyGameHits = std::move(hits); });
}

void SetStarterDeck(LocalGameServer& server, bool on) {
  server.EditState([on](ModelState& state) { state.starterDeck = on; });
}

// The two amounts are parsed before anything is tested, but the count of cells is judged first, so
// with several faults the message names that one.
void SetDeckCellOffer(LocalGameServer& server, int cells, std::string_view cost, std::string_view startUt) {
  const auto costAmount = Amount::Parse(cost);
  const auto startAmount = Amount::Parse(startUt);
  if (cells < 1 || cells > 16) throw std::invalid_argument("the open cells must be 1 to 16");
  if (!costAmount || costAmount->units < 0 || !startAmount || startAmount->units < 0)
    throw std::invalid_argument("the cost and the UT must be decimal texts, 0 or more");
  // Stored as the parsed amount's own text, not the caller's spelling.
  server.EditState([&](ModelState& state) { state.deckCellOffer = ModelState::DeckCellOffer{cells, costAmount->Text(), startAmount->Text()}; });
}

void SetMailLog(LocalGameServer& server, std::string path) {
  server.EditState([&](ModelState& state) { state.mailLogPath = std::move(path); });
}

// Giving the starting UT also switches timed work on; this function offers no way to switch it
// off.
void SetTimedTackleWork(LocalGameServer& server, std::string_view startUt) {
  const auto amount = Amount::Parse(startUt);
  if (!amount || amount->units < 0) throw std::invalid_argument("the UT must be a decimal text, 0 or more");
  server.EditState([&](ModelState& state) {
    state.timedTackleWork = true;
    state.tackleWorkStartUt = amount->Text();
  });
}

// All three costs are set together, so a caller who wants to change one must pass the other two
// again.
void SetTackleCosts(LocalGameServer& server, std::string_view mintUt, int mintSquids, std::string_view repairUt) {
  const auto mint = Amount::Parse(mintUt);
  const auto repair = Amount::Parse(repairUt);
  if (!mint || mint->units < 0 || !repair || repair->units < 0)
    throw std::invalid_argument("the UT costs must be decimal texts, 0 or more");
  if (mintSquids < 0) throw std::invalid_argument("the squid cost must be 0 or more");
  server.EditState([&](ModelState& state) {
    state.tackleCosts = ModelState::TackleCosts{mint->Text(), mintSquids, repair->Text()};
  });
}

void SetStartBalance(LocalGameServer& server, const PeerBalance& balance) {
  // Filled completely before EditState, so a bad third amount cannot leave the first two in the
  // model.
  ModelState::StartBalance start;
  // Each pair ties a given text to the field it fills; `into` is a reference, so the assignment
  // below writes into `start`.
  for (const auto& [text, into] : {std::pair<const std::string&, std::string&>{balance.gt, start.gt},
                                   std::pair<const std::string&, std::string&>{balance.nt, start.nt},
                                   std::pair<const std::string&, std::string&>{balance.ut, start.ut}}) {
    const auto amount = Amount::Parse(text);
    if (!amount || amount->units < 0) throw std::invalid_argument("\"" + text + "\" is no decimal text of 0 or more");
    into = amount->Text();
  }
  server.EditState([&](ModelState& state) { state.startBalance = start; });
}

// Takes upper-case letters and 2 to 7 without '=' padding, the alphabet that OtpCodeFor decodes,
// so a secret stored here does not make it throw. 16 letters of 5 bits are 80 bits.
void SetStartOtpSecret(LocalGameServer& server, const std::string& secretBase32) {
  const bool base32 = secretBase32.size() >= 16 && secretBase32.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ234567") ==
                                                       std::string::npos;
  if (!base32) throw std::invalid_argument("\"" + secretBase32 + "\" is no Base32 secret of 16 letters or more");
  server.EditState([&](ModelState& state) { state.startOtpSecret = secretBase32; });
}

void SetContracts(LocalGameServer& server, std::string_view jsonText) {
  const RunJson doc = RunJson::parse(jsonText, nullptr, false);
  if (doc.is_discarded() || !doc.is_array()) throw std::invalid_argument("the contracts are no JSON array");
  std::vector<ContractState> contracts;
  for (std::size_t i = 0; i < doc.size(); ++i) {
    const RunJson& entry = doc[i];
    // Gives empty text when the entry is no object, the member is missing or it is no string, so
    // an entry such as 5 ends in the error below rather than in an exception from the JSON
    // library.
    const auto text = [&](const char* name) {
      const auto it = entry.is_object() ? entry.find(name) : entry.end();
      return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // The "abiJson" text may be missing and is then empty; only the kind and the address are
    // demanded.
    ContractState contract{text("kind"), text("address"), text("abiJson")};
    if (contract.kind.empty() || contract.address.empty())
      throw std::invalid_argument("contract " + std::to_string(i) + ": a \"kind\" and an \"address\" text are needed");
    contracts.push_back(std::move(contract));
  }
  // The new list takes the place of the contracts set before; an empty array removes them.
  server.EditState([&](ModelState& state) { state.contracts = std::move(contracts); });
}

// Reads the players in one ReadState, then energies, log and deleted accounts in calls of their
// own. The report is therefore not one snapshot: if the server still answers requests meanwhile,
// its parts can show different moments.
std::string ReportJson(const LocalGameServer& server) {
  // Lists are made with array() because a default RunJson is null, and an empty list would then
  // print as null instead of [].
  RunJson players = RunJson::array();
  std::vector<std::uint64_t> ids;
  server.ReadState([&](const ModelState& state) {
    for (const auto& [id, p] : state.players) {
      RunJson player;
      // Ids are written as text, so a reader that holds numbers as doubles cannot round one above
      // 2^53.
      player["userId"] = std::to_string(id);
      player["guest"] = p.guest;
      player["email"] = p.email;
      // Amounts go out through Text() as decimal texts, so no fraction passes through a
      // floating-point number.
      player["balance"] = {{"gt", p.gt.Text()}, {"nt", p.nt.Text()}, {"ut", p.ut.Text()}};
      player["energyMax"] = p.energyMax.Text();
      RunJson games = RunJson::array();
      // Lists the finished games with their results; the ledger further down also has those that
      // were only started, so the two lists can differ in length.
      for (const auto& g : p.finishedGames) {
        games.push_back({{"gameId", std::to_string(g.id)},
                         {"turbo", g.turbo},
                         {"spentEnergy", g.spentEnergy.Text()},
                         {"utYield", g.utYield.Text()},
                         {"caught", g.caughtCount}});
      }
      player["finishedGames"] = std::move(games);
      // Every game started, with how often it was settled and the repeats refused.
      RunJson ledger = RunJson::array();
      for (const auto& [gameId, g] : p.gameLedger)
        ledger.push_back({{"gameId", std::to_string(gameId)},
                          {"startedAtMs", g.startedAtMs},
                          {"turbo", g.turbo},
                          {"settlements", g.settlements},
                          {"finishRepeats", g.finishRepeats},
                          {"catchRepeats", g.catchRepeats}});
      player["games"] = std::move(ledger);
      RunJson deck = RunJson::array();
      for (const auto& [position, cell] : p.deck) {
        // The tackle starts as null and is replaced only when the cell holds one, so "tackleId" is
        // present for each cell.
        RunJson entry{{"position", position}, {"landId", std::to_string(cell.landId)}, {"tackleId", nullptr}};
        if (cell.tackleId) entry["tackleId"] = std::to_string(*cell.tackleId);
        deck.push_back(std::move(entry));
      }
      player["deck"] = std::move(deck);
      RunJson lands = RunJson::array();
      for (const auto& [landId, land] : p.lands) lands.push_back(std::to_string(landId));
      player["landIds"] = std::move(lands);
      RunJson tackles = RunJson::array();
      for (const auto& [tackleId, tackle] : p.tackles) tackles.push_back(std::to_string(tackleId));
      player["tackleIds"] = std::move(tackles);
      // Each holding's state: a tackle's level, running level-up, points and listing; a
      // box's and an item's listing (null while not listed).
      const auto listing = [](const std::optional<std::string>& price) { return price ? RunJson(*price) : RunJson(nullptr); };
      RunJson tackleStates = RunJson::array();
      for (const auto& [tackleId, t] : p.tackles)
        tackleStates.push_back({{"id", std::to_string(tackleId)},
                                {"level", t.level},
                                {"upgrading", t.levelUpEndsAtMs.has_value()},
                                {"skillLevel", t.skillLevel},
                                {"remainingPointTenths", t.remainingPointTenths},
                                {"addedPointTenths", {t.addedPointTenths[0], t.addedPointTenths[1], t.addedPointTenths[2],
                                                      t.addedPointTenths[3]}},
                                {"listPrice", listing(t.listPrice)},
                                {"rarity", t.rarity},
                                {"hearts", t.durabilityHearts},
                                {"mintingCount", t.mintingCount}});
      player["tackles"] = std::move(tackleStates);
      // A minted box names its two parents; a bought or seeded one has none.
      RunJson boxStates = RunJson::array();
      for (const auto& [boxId, box] : p.tackleBoxes) {
        RunJson parents = RunJson::array();
        // A parentA of 0 stands for no parents and leaves the list empty; otherwise both ids are
        // written, in the order A, B.
        if (box.parentA != 0) parents = {std::to_string(box.parentA), std::to_string(box.parentB)};
        boxStates.push_back({{"id", std::to_string(boxId)}, {"listPrice", listing(box.listPrice)}, {"parents", parents}});
      }
      player["tackleBoxes"] = std::move(boxStates);
      RunJson repairs = RunJson::array();
      for (const auto& r : p.repairs)
        repairs.push_back({{"tackleId", std::to_string(r.tackleId)},
                           {"consumedTackleId", std::to_string(r.consumedTackleId)},
                           {"heartsBefore", r.heartsBefore},
                           {"heartsAfter", r.heartsAfter},
                           {"enhanced", r.enhanced}});
      player["repairs"] = std::move(repairs);
      RunJson itemStates = RunJson::array();
      for (const auto& [itemId, item] : p.items)
        itemStates.push_back({{"id", std::to_string(itemId)}, {"listPrice", listing(item.listPrice)}});
      player["items"] = std::move(itemStates);
      player["crafts"] = CraftsReportJson(state, id);
      player["deckSaves"] = {{"setDeckItem", p.setDeckItemCalls}, {"setDeckItems", p.setDeckItemsCalls}};
      player["deckCells"] = {{"open", p.maximumDeckItemsCount}, {"added", p.deckCellIncreases}};
      // Tells only whether a game is running; its details come into the report through the lists
      // of games.
      player["gameOpen"] = p.game.has_value();
      player["walletAddress"] = p.social.walletAddress ? RunJson(*p.social.walletAddress) : RunJson(nullptr);
      RunJson transfers = RunJson::array();
      // The value is the decimal amount if the transfer has one, else the id, and empty text when
      // it has neither, so "value" is always a text.
      for (const auto& t : p.social.transfers)
        transfers.push_back({{"kind", t.kind}, {"direction", t.direction}, {"status", t.status},
                             {"value", t.decimalValue ? RunJson(*t.decimalValue) : RunJson(t.idValue.value_or(""))}});
      player["transfers"] = std::move(transfers);
      player["registeredHashes"] = p.social.registeredHashes;
      player["purchases"] = ShopPurchasesReportJson(p);
      player["recycles"] = ShopRecyclesReportJson(p);
      // The community the player is in (null while in none), by id and by the name `me` shows.
      player["userGroup"] = p.social.userGroupId
                                ? RunJson{{"id", std::to_string(*p.social.userGroupId)}, {"name", p.social.userGroupName}}
                                : RunJson(nullptr);
      // The name and the avatar the player chose (null and the first avatar until then).
      player["name"] = p.name.empty() ? RunJson(nullptr) : RunJson(p.name);
      player["avatarId"] = p.avatarId;
      players.push_back(std::move(player));
      // Pushed together with the player, so ids[i] belongs to players[i]; the loop after this read
      // uses that to add each energy once ReadState has returned.
      ids.push_back(id);
    }
  });
  // The energy as the player would read it now (refills settled on the server's clock).
  for (std::size_t i = 0; i < ids.size(); ++i) players[i]["energy"] = server.EnergyNow(ids[i]);
  // Every request's root fields in the order they came ("requests": ["startAsGuest", ...]).
  RunJson requests = RunJson::array();
  // The log is flattened: a request with two root fields adds two entries, and the report does not
  // show that they came together.
  for (const auto& request : server.Log())
    for (const auto& field : request.rootFields) requests.push_back(field);
  // The accounts deleted while it ran, in order.
  RunJson deleted = RunJson::array();
  // Deleted accounts have a list of their own in the state, so they are read from there and not
  // from the players above.
  server.ReadState([&](const ModelState& state) {
    for (const auto& d : state.social.deletedPlayers)
      deleted.push_back({{"userId", std::to_string(d.id)}, {"guest", d.guest}, {"email", d.email}, {"name", d.name},
                         {"deletedAtMs", d.deletedAtMs}});
  });
  // The default nlohmann object sorts its keys, so members print in alphabetical order whatever
  // the order of assignment. dump throws on text that is not valid UTF-8, so the names and emails
  // in the state have to be.
  return RunJson{{"players", std::move(players)}, {"requests", std::move(requests)}, {"deletedPlayers", std::move(deleted)}}
             .dump(2) +
         "\n";
}

}  // namespace kiv::test::gameserver
