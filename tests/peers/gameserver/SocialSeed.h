#pragma once
// Bulk seeding of the community side of the local game server from a JSON document, for the
// executable's --social FILE and for tests:
//
//   {"season": {"running": true, "name": "Season 1", "targets": ["1001", "1002"],
//               "hasPrizes": true, "hasOverallPrizes": true, "days": 14},
//    "event": {"running": true},
//    "linkBase": "http://127.0.0.1:8080",
//    "groups": [{"name": "Deep Sea Club", "score": "120.5", "externalUrl": null, "open": true}],
//    "players": [{"name": "Heavy", "group": 0, "catches": [{"itemMasterId": "1001", "weight": "12.5"}]}]}
//
// Every member is optional. "groups" replaces the seeded groups (ids from the seeded first id
// on, in order; "externalUrl" null: no outside page, absent: one under the link base);
// "players" adds signed-up players (a "group" is an index into the groups), each catch a
// zavo held since `nowMs`. The season runs from an hour before `nowMs` for "days" days (14).

#include <cstdint>
#include <string_view>

#include "tests/peers/gameserver/LocalGameServer.h"

namespace kiv::test::gameserver {

/// Throws std::invalid_argument naming the fault; the server is then left as it was.
void SeedSocial(LocalGameServer& server, std::string_view jsonText, std::int64_t nowMs);

}  // namespace kiv::test::gameserver
