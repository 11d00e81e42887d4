#pragma once
// The local game server's seeded inventories and acquisition times. A seeded inventory
// holds `tackles` tackles and, beside them, tackle boxes, zavo, other items and tickets,
// drawn from a generator fixed by the count, so that every filter key of the inventory
// lists occurs: each lure, reel and rarity; broken and usable; skill levels 0 to 3 with
// every skill effect and range; mint counts 0 to 7; equal acquisition times; some listed,
// some on the chain (left out of the tackle list), two tackles and a skill item on the
// deck. `nerolu-gameserver --inventory N` gives every new player one.

#include <cstdint>

namespace kiv::test {
class LocalGameServer;
}

namespace kiv::test::gameserver {

struct ModelState;
struct PlayerState;

/// Adds a seeded inventory to `player`, acquired at or up to two days before `nowMs`.
void SeedInventoryOf(ModelState& state, PlayerState& player, std::int64_t nowMs, int tackles);
/// The same for an existing player of `server`.
void SeedInventory(LocalGameServer& server, std::uint64_t userId, std::int64_t nowMs, int tackles);
/// Every player made from now on starts with a seeded inventory of `tackles` tackles (0: none).
void SetSeededInventory(LocalGameServer& server, int tackles);
/// Every player made from now on with a seeded inventory starts with each tackle (the
/// starting one too) at `level` or above (0: the drawn levels), so that any of them may mint.
void SetSeededInventoryMinLevel(LocalGameServer& server, int level);
/// Every player made from now on with a seeded inventory starts with none of its tackles
/// listed on the market (a listed tackle's page offers no mint).
void SetSeededInventoryUnlisted(LocalGameServer& server);
/// When the player acquired a tackle, tackle box or item (found by its id). Throws
/// std::invalid_argument when the player holds no such holding.
void SetAcquiredAt(LocalGameServer& server, std::uint64_t userId, std::uint64_t holdingId, std::int64_t atMs);

}  // namespace kiv::test::gameserver
