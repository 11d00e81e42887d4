/*
 * Fills the running server with ranking and community data from a JSON document. It works in two
 * phases: the document is read into local values, with faults thrown as they are found, and then
 * those values are written through `EditState`. Switches and names that the document omits keep
 * the server's present values. Groups go in before players, because a player's group name is
 * looked up among the groups already stored.
 */
#include "tests/peers/gameserver/SocialSeed.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/peers/gameserver/GameModel.h"

namespace kiv::test::gameserver {

namespace {

// Absent and null both give the fallback; any other non-text throws with its place, such as
// "groups[0].name must be a text".
std::string SeedText(const nlohmann::json& j, const char* key, const std::string& fallback, const std::string& where) {
  if (!j.contains(key) || j[key].is_null()) return fallback;
  if (!j[key].is_string()) throw std::invalid_argument(where + "." + key + " must be a text");
  return j[key].get<std::string>();
}

// Unlike `SeedText`, a null here is an error and not the fallback.
bool SeedBool(const nlohmann::json& j, const char* key, bool fallback, const std::string& where) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_boolean()) throw std::invalid_argument(where + "." + key + " must be true or false");
  return j[key].get<bool>();
}

// `group` is an index into the group list, turned into a group id when the player is created.
struct SeededAngler {
  std::string name;
  std::optional<std::size_t> group;
  std::vector<std::pair<std::string, std::string>> catches;  // item master, weight
};

}  // namespace

void SeedSocial(LocalGameServer& server, std::string_view jsonText, std::int64_t nowMs) {
  // With `false` as the last argument, malformed text gives a discarded value instead of a parse
  // exception, so it ends in the same `std::invalid_argument` as a document that is no object.
  const nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) throw std::invalid_argument("the social seed must be a JSON object");

  // Everything is read and checked first, so a fault leaves the server as it was.
  const nlohmann::json season = doc.value("season", nlohmann::json::object());
  const nlohmann::json event = doc.value("event", nlohmann::json::object());
  if (!season.is_object() || !event.is_object()) throw std::invalid_argument("season and event must be objects");
  // Unset keeps the server's targets, while an empty array in the document clears them.
  std::optional<std::vector<std::string>> targets;
  if (season.contains("targets")) {
    if (!season["targets"].is_array()) throw std::invalid_argument("season.targets must be an array of ids");
    targets.emplace();
    for (const auto& t : season["targets"]) {
      if (!t.is_string()) throw std::invalid_argument("season.targets must be an array of ids");
      targets->push_back(t.get<std::string>());
    }
  }
  // The type is tested before `value` converts it, since the library would cut 2.5 down to 2
  // without complaint.
  if (season.contains("days") && !season["days"].is_number_integer())
    throw std::invalid_argument("season.days must be a whole number");
  const std::int64_t days = season.value("days", std::int64_t{14});
  if (days <= 0) throw std::invalid_argument("season.days must be 1 or more");

  std::optional<std::vector<UserGroupState>> groups;
  if (doc.contains("groups")) {
    if (!doc["groups"].is_array()) throw std::invalid_argument("groups must be an array");
    groups.emplace();
    for (std::size_t i = 0; i < doc["groups"].size(); ++i) {
      const auto& g = doc["groups"][i];
      const std::string where = "groups[" + std::to_string(i) + "]";
      if (!g.is_object()) throw std::invalid_argument(where + " must be an object");
      UserGroupState state;
      // Ids follow the position in the array: index 0 gets `kFirstSeededId`, index 2 gets
      // 18014398509481987.
      state.id = kFirstSeededId + i;
      state.name = SeedText(g, "name", "Group " + std::to_string(i + 1), where);
      state.score = SeedText(g, "score", "0", where);
      // An absent key leaves the url unset, while null or "" stores an empty text;
      // `UserGroupState` gives the two different meanings.
      if (g.contains("externalUrl")) state.externalUrl = SeedText(g, "externalUrl", "", where);
      state.acceptsMembers = SeedBool(g, "open", true, where);
      groups->push_back(std::move(state));
    }
  }
  std::vector<SeededAngler> players;
  if (doc.contains("players")) {
    if (!doc["players"].is_array()) throw std::invalid_argument("players must be an array");
    // Without groups in the document, the 3 groups that `SocialState` starts with are assumed, so
    // indexes 0 to 2 are accepted. An empty array allows no index at all.
    const std::size_t groupCount = groups ? groups->size() : 3;
    for (std::size_t i = 0; i < doc["players"].size(); ++i) {
      const auto& p = doc["players"][i];
      const std::string where = "players[" + std::to_string(i) + "]";
      if (!p.is_object()) throw std::invalid_argument(where + " must be an object");
      SeededAngler player;
      player.name = SeedText(p, "name", "Angler " + std::to_string(i + 1), where);
      if (p.contains("group") && !p["group"].is_null()) {
        // The parser stores whole numbers of 0 or more as unsigned, so -1 and 1.0 are refused
        // here, before the conversion to an index.
        if (!p["group"].is_number_unsigned() || p["group"].get<std::size_t>() >= groupCount)
          throw std::invalid_argument(where + ".group must be the index of a group");
        player.group = p["group"].get<std::size_t>();
      }
      for (const auto& c : p.value("catches", nlohmann::json::array())) {
        if (!c.is_object()) throw std::invalid_argument(where + ".catches must hold objects");
        // The weight is taken as a text and not checked to be a number.
        player.catches.emplace_back(SeedText(c, "itemMasterId", "1001", where), SeedText(c, "weight", "1", where));
      }
      players.push_back(std::move(player));
    }
  }

  // The present settings are copied out to serve as fallbacks, so a document naming one switch
  // leaves the others alone.
  RankingPeerState switches;
  std::string seasonName;
  server.ReadState([&](const ModelState& s) {
    switches = s.social.ranking;
    seasonName = s.social.seasonName;
  });
  switches.seasonRunning = SeedBool(season, "running", switches.seasonRunning, "season");
  switches.eventRunning = SeedBool(event, "running", switches.eventRunning, "event");
  switches.hasPrizes = SeedBool(season, "hasPrizes", switches.hasPrizes, "season");
  switches.hasOverallPrizes = SeedBool(season, "hasOverallPrizes", switches.hasOverallPrizes, "season");
  switches.linkBase = SeedText(doc, "linkBase", switches.linkBase, "document");
  seasonName = SeedText(season, "name", seasonName, "season");

  server.EditState([&](ModelState& s) {
    SocialState& social = s.social;
    social.ranking = switches;
    social.seasonName = seasonName;
    if (targets) social.seasonTargets = *targets;
    // The season dates are reset on each seeding, even when the document has no season: the start
    // lies one hour before `nowMs`, and the default 14 days put the end 1209600000 ms after it.
    social.seasonSinceMs = nowMs - 3600000;
    social.seasonUntilMs = nowMs + days * 86400000;
    if (groups) {
      // A given list replaces the stored groups as a whole; it is not merged with them.
      social.userGroups.clear();
      for (const auto& g : *groups) social.userGroups[g.id] = g;
    }
  });
  for (std::size_t i = 0; i < players.size(); ++i) {
    const auto made = server.CreatePlayer("seeded-" + std::to_string(i + 1) + "@example.com");
    // Runs parallel to `catches`: `items[k]` is the id made for `catches[k]`, which the weight
    // loop below relies on.
    std::vector<std::uint64_t> items;
    for (const auto& [master, weight] : players[i].catches) items.push_back(server.AddItem(made.userId, master, "ZAVO"));
    server.EditState([&](ModelState& s) {
      auto& p = s.players.at(made.userId);
      p.name = players[i].name;
      if (players[i].group) {
        const std::uint64_t id = kFirstSeededId + *players[i].group;
        p.social.userGroupId = id;
        const auto g = s.social.userGroups.find(id);
        // The name is copied into the player, so it has to be set together with the id; an id
        // without a stored group leaves it empty.
        p.social.userGroupName = g != s.social.userGroups.end() ? g->second.name : std::string();
      }
      for (std::size_t k = 0; k < items.size(); ++k) {
        auto& item = p.items.at(items[k]);
        // `AddItem` is not given the weight or the seeding time, so both are set on the stored
        // item afterwards.
        item.weight = players[i].catches[k].second;
        item.ownedAtMs = nowMs;
      }
    });
  }
}

}  // namespace kiv::test::gameserver
