// Moves between spending and the chain as tests drive them: the holdings that may move
// (the nftTransferable queries), the UT dollar rate and the settlement of a move.

#include <stdexcept>

#include "tests/peers/gameserver/GameResolvers.h"
#include "tests/peers/gameserver/LocalGameServer.h"
#include "tests/peers/gameserver/SocialResolvers.h"

namespace kiv::test::gameserver {

// Only a literal JSON true counts, so a null query, an absent member or false all give false. The
// contains and is_object checks must come first: on a const json, operator[] with an absent key is
// undefined.
bool IsNftTransferableQuery(const json& args) {
  return args.contains("query") && args["query"].is_object() && args["query"].contains("nftTransferable") &&
         args["query"]["nftTransferable"] == true;
}

// Entries already in the record stay; the array is created only when the member is absent or no
// array. `methodField` is the key that carries the method name.
void AddTransferAvailability(json& record, const char* typeName, const char* methodField, bool available) {
  json transfer = json::object();
  transfer["__typename"] = typeName;
  transfer["available"] = available;
  transfer["conditions"] = json::array();
  transfer[methodField] = "TRANSFER";
  if (!record.contains("methodAvailabilities") || !record["methodAvailabilities"].is_array())
    record["methodAvailabilities"] = json::array();
  record["methodAvailabilities"].push_back(std::move(transfer));
}

// A deck cell holds both a tackle id and an item id. `item` picks which one is compared, so a
// tackle and an item with the same number are not mixed up.
bool IsOnDeck(const PlayerState& player, std::uint64_t id, bool item) {
  for (const auto& [position, cell] : player.deck)
    if ((item ? cell.itemId : cell.tackleId) == id) return true;
  return false;
}

}  // namespace kiv::test::gameserver

namespace kiv::test {

void LocalGameServer::SetUsdRateUt(std::string rate) {
  EditState([&](gameserver::ModelState& s) { s.social.usdRateUt = std::move(rate); });
}

// The index counts back from the newest move: of three moves, 0 is the last one in the list and 2
// the first.
void LocalGameServer::SettleTransfer(std::uint64_t userId, std::size_t newestFirstIndex, const std::string& status) {
  if (status != "DONE" && status != "REVERTED")
    throw std::invalid_argument("A move settles as DONE or REVERTED, not " + status + ".");
  EditState([&](gameserver::ModelState& s) {
    auto& player = s.players.at(userId);
    auto& transfers = player.social.transfers;
    if (newestFirstIndex >= transfers.size()) throw std::out_of_range("The player has no such move.");
    auto& move = transfers[transfers.size() - 1 - newestFirstIndex];
    // A settled move stays settled, so a reverted one cannot be refunded twice.
    if (move.status == "DONE" || move.status == "REVERTED") throw std::out_of_range("The move is settled already.");
    move.status = status;
    // Only a move out of spending is refunded. Without a readable amount just the status changes.
    // SpendingOf gives a reference, so the sum lands in the player's own balance.
    if (status == "REVERTED" && move.direction == "SPENDING_TO_CHAIN" && move.decimalValue) {
      const auto amount = gameserver::Amount::Parse(*move.decimalValue);
      if (amount) {
        gameserver::Amount& balance = gameserver::SpendingOf(player, move.kind);
        balance = balance + *amount;
      }
    }
  });
}

}  // namespace kiv::test
