// The local game server's helpers for the holdings' domains: boxes, tackles as the server
// holds them, the zavo collection, the deck's cell count, the mint information, scripted
// mint and repair outcomes and scripted error replies.

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/GameResolvers.h"
#include "tests/peers/gameserver/LocalGameServer.h"

namespace kiv::test {

namespace {
// Works on a const or a mutable state, handing back a reference of the same constness. It refers
// into that state, so it must not outlive the callback. An unknown user throws instead of creating
// a player, as operator[] on the map would.
template <class State>
auto& PlayerIn(State& state, std::uint64_t userId) {
  auto it = state.players.find(userId);
  if (it == state.players.end()) throw std::invalid_argument("no such player: " + std::to_string(userId));
  return it->second;
}
}  // namespace

std::uint64_t LocalGameServer::AddTackleBox(std::uint64_t userId, const std::string& rarity) {
  std::uint64_t id = 0;
  EditState([&](gameserver::ModelState& state) {
    // Only id and rarity are set; the defaults make it a box with no parents, no listing and no
    // token id, created at time 0.
    gameserver::TackleBoxState box;
    box.id = id = state.NewId();
    box.rarity = rarity;
    PlayerIn(state, userId).tackleBoxes[box.id] = box;
  });
  return id;
}

// The map is keyed by id, so the ids come in ascending order.
std::vector<std::uint64_t> LocalGameServer::TackleBoxIds(std::uint64_t userId) const {
  std::vector<std::uint64_t> ids;
  ReadState([&](const gameserver::ModelState& state) {
    for (const auto& [id, box] : PlayerIn(state, userId).tackleBoxes) ids.push_back(id);
  });
  return ids;
}

std::vector<PeerTackle> LocalGameServer::Tackles(std::uint64_t userId) const {
  std::vector<PeerTackle> tackles;
  ReadState([&](const gameserver::ModelState& state) {
    for (const auto& [id, t] : PlayerIn(state, userId).tackles)
      tackles.push_back(PeerTackle{id, t.level, t.durabilityHearts, t.skillLevel, t.mintingCount});
  });
  return tackles;
}

std::vector<std::uint64_t> LocalGameServer::ZavoIds(std::uint64_t userId) const {
  // The time goes first in the pair so that it is the main sort key and the id only breaks ties.
  std::vector<std::pair<std::int64_t, std::uint64_t>> fish;
  ReadState([&](const gameserver::ModelState& state) {
    for (const auto& [id, item] : PlayerIn(state, userId).items)
      if (item.kind == "ZAVO" || item.kind == "WHALE" || item.kind == "XT1") fish.emplace_back(item.ownedAtMs, id);
  });
  // Sorting through reverse iterators leaves the vector in descending order, newest first. Pairs
  // (5, 10), (7, 3), (5, 12) give the ids 3, 12, 10.
  std::sort(fish.rbegin(), fish.rend());
  std::vector<std::uint64_t> ids;
  for (const auto& [at, id] : fish) ids.push_back(id);
  return ids;
}

// Both numbers are stored as given, with no check of one against the other, and the deck's cells
// are left untouched.
void LocalGameServer::SetMaximumDeckItemsCount(std::uint64_t userId, int count, int limit) {
  EditState([&](gameserver::ModelState& state) {
    auto& p = PlayerIn(state, userId);
    p.maximumDeckItemsCount = count;
    p.maximumDeckItemsCountLimit = limit;
  });
}

int LocalGameServer::MaximumDeckItemsCount(std::uint64_t userId) const {
  int count = 0;
  ReadState([&](const gameserver::ModelState& state) { count = PlayerIn(state, userId).maximumDeckItemsCount; });
  return count;
}

void LocalGameServer::SetTackleBoxMintDsr(int dsr) {
  EditState([&](gameserver::ModelState& state) { state.tackleBoxMintDsr = dsr; });
}

// Replaces what is left of an earlier script instead of adding to it, so an empty list clears the
// script. The move empties the parameter, which relies on the edit running once.
void LocalGameServer::ScriptMintOutcomes(std::vector<PeerMintOutcome> outcomes) {
  EditState([&](gameserver::ModelState& state) { state.scriptedMintOutcomes = std::move(outcomes); });
}

void LocalGameServer::ScriptRepairRarityUps(std::vector<bool> rarityUps) {
  EditState([&](gameserver::ModelState& state) { state.scriptedRepairRarityUps = std::move(rarityUps); });
}

// Holds one error per root field: a second call for the same field replaces the one still waiting,
// while other fields keep theirs.
void LocalGameServer::FailNextWithError(const std::string& rootField, const std::string& code, const std::string& message) {
  EditState([&](gameserver::ModelState& state) { state.scriptedErrors[rootField] = {code, message}; });
}

}  // namespace kiv::test
