#include "tests/peers/gameserver/InventorySeed.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/GameResolvers.h"
#include "tests/peers/gameserver/LocalGameServer.h"

namespace kiv::test::gameserver {
namespace {

constexpr std::int64_t kSeedHourMs = 3600000;

// A small fixed generator (64-bit LCG), so that one count always seeds the same inventory.
struct InventorySeedDraw {
  std::uint64_t state;
  std::uint64_t operator()(std::uint64_t bound) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return (state >> 33) % bound;
  }
};

const std::array<const char*, 3> kSeedLures{"BUG", "SHRIMP", "ZAVO"};
const std::array<const char*, 3> kSeedReels{"MANUAL", "AUTOMATIC", "HYBRID"};
const std::array<const char*, 5> kSeedRarities{"COMMON", "UNCOMMON", "RARE", "EPIC", "LEGENDARY"};
const std::array<const char*, 6> kSeedEffects{"BONUS", "AUTO_REPAIR", "SHIELD", "LURE_BOOST", "REEL_BOOST", "REVIVAL"};
const std::array<const char*, 9> kSeedTackleRanges{"SELF",       "VERTICAL_NEIGHBOR", "HORIZONTAL_NEIGHBOR",
                                                   "VERTICAL",   "HORIZONTAL",        "CROSS",
                                                   "SAME_LURE_TYPE", "ALL",           "CROSS_NEIGHBOR"};
const std::array<const char*, 12> kSeedItemRanges{"SELF",           "VERTICAL_NEIGHBOR", "HORIZONTAL_NEIGHBOR",
                                                  "VERTICAL",       "HORIZONTAL",        "CROSS",
                                                  "SAME_LURE_TYPE", "ALL",               "CROSS_NEIGHBOR",
                                                  "BUG_LURE_TYPE",  "SHRIMP_LURE_TYPE",  "ZAVO_LURE_TYPE"};
// Master ids whose text order differs from their number order ("1001" before "301").
const std::array<const char*, 6> kSeedZavoMasters{"301", "302", "303", "1001", "304", "20"};
const std::array<const char*, 5> kSeedOtherMasters{"2001", "2002", "2003", "10001", "2004"};

template <class Player>
std::int64_t& SeedAcquiredAtOf(Player& player, std::uint64_t id) {
  if (auto t = player.tackles.find(id); t != player.tackles.end()) return t->second.createdAtMs;
  if (auto b = player.tackleBoxes.find(id); b != player.tackleBoxes.end()) return b->second.createdAtMs;
  if (auto i = player.items.find(id); i != player.items.end()) return i->second.ownedAtMs;
  throw std::invalid_argument("the player holds nothing with id " + std::to_string(id));
}

}  // namespace

void SeedInventoryOf(ModelState& state, PlayerState& player, std::int64_t nowMs, int tackles) {
  InventorySeedDraw draw{0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(tackles)};
  // Acquired in whole hours up to two days back, so that equal times occur.
  const auto acquired = [&] { return nowMs - static_cast<std::int64_t>(draw(48)) * kSeedHourMs; };
  std::vector<std::uint64_t> deckable;
  for (int i = 0; i < tackles; ++i) {
    TackleState t;
    t.id = state.NewId();
    t.rarity = kSeedRarities[draw(kSeedRarities.size())];
    t.lureType = kSeedLures[static_cast<std::size_t>(i) % kSeedLures.size()];
    t.reelType = kSeedReels[draw(kSeedReels.size())];
    t.level = 1 + static_cast<int>(draw(30));
    t.durabilityHearts = i % 9 == 4 ? 0.0 : 0.5 * static_cast<double>(1 + draw(6));
    t.skillLevel = static_cast<int>(draw(4));
    t.skillEffect = kSeedEffects[draw(kSeedEffects.size())];
    t.skillRange = kSeedTackleRanges[draw(kSeedTackleRanges.size())];
    t.mintingCount = static_cast<int>(draw(8));
    t.createdAtMs = acquired();
    if (i % 11 == 3) {
      t.listPrice = std::to_string(10 + i % 7) + ".5";
      t.listedAtMs = nowMs - kSeedHourMs;
    }
    if (i % 23 == 7) t.nftTokenId = std::to_string(5000 + i);
    if (!t.listPrice && !t.nftTokenId && t.durabilityHearts > 0) deckable.push_back(t.id);
    player.tackles[t.id] = t;
  }
  const int others = std::max(3, tackles / 20);
  for (int i = 0; i < others; ++i) {
    TackleBoxState box;
    box.id = state.NewId();
    box.rarity = kSeedRarities[static_cast<std::size_t>(i) % kSeedRarities.size()];
    box.createdAtMs = acquired();
    if (i % 7 == 2) {
      box.listPrice = "30";
      box.listedAtMs = nowMs - kSeedHourMs;
    }
    player.tackleBoxes[box.id] = box;

    ItemState zavo;
    zavo.id = state.NewId();
    zavo.itemMasterId = kSeedZavoMasters[static_cast<std::size_t>(i) % kSeedZavoMasters.size()];
    zavo.kind = "ZAVO";
    zavo.weight = std::to_string(1 + draw(40)) + "." + std::to_string(draw(100));
    zavo.stars = 1 + static_cast<int>(draw(5));
    zavo.ownedAtMs = acquired();
    player.items[zavo.id] = zavo;

    ItemState item;
    item.id = state.NewId();
    item.itemMasterId = kSeedOtherMasters[static_cast<std::size_t>(i) % kSeedOtherMasters.size()];
    item.kind = i % 5 == 4 ? "VIRTUAL" : "SKILL_ITEM";
    item.stars = 1 + static_cast<int>(draw(5));
    item.skillEffect = kSeedEffects[draw(kSeedEffects.size())];
    item.skillRange = kSeedItemRanges[draw(kSeedItemRanges.size())];
    item.ownedAtMs = acquired();
    if (i % 6 == 1) {
      item.listPrice = "7";
      item.listedAtMs = nowMs - kSeedHourMs;
    }
    player.items[item.id] = item;
  }
  player.tickets.push_back({state.NewId(), "Gold Ticket", 2, 1});
  player.tickets.push_back({state.NewId(), "Capsule Ticket", 0, 3});
  player.tickets.push_back({state.NewId(), "Event Ticket", 1, 0});

  // Two usable tackles on the deck, on lands of their own, the second with a skill item.
  std::uint64_t skillItem = 0;
  for (const auto& [id, item] : player.items)
    if (item.kind == "SKILL_ITEM" && !item.listPrice) skillItem = id;
  for (std::size_t k = 0; k < 2 && k < deckable.size(); ++k) {
    const std::uint64_t land = AddLandTo(state, player);
    DeckCell cell{land, deckable[k], std::nullopt};
    if (k == 1 && skillItem != 0) cell.itemId = skillItem;
    player.deck[static_cast<int>(k) + 2] = cell;
  }
  // Raised and taken off the market after the draws, so that the rest of the inventory is
  // drawn as without it.
  for (auto& [id, t] : player.tackles) {
    if (state.seededInventoryMinLevel > 0) t.level = std::max(t.level, state.seededInventoryMinLevel);
    if (state.seededInventoryUnlisted) {
      t.listPrice.reset();
      t.listedAtMs = 0;
    }
  }
}

void SeedInventory(LocalGameServer& server, std::uint64_t userId, std::int64_t nowMs, int tackles) {
  server.EditState([&](ModelState& state) {
    auto it = state.players.find(userId);
    if (it == state.players.end()) throw std::invalid_argument("no such player: " + std::to_string(userId));
    SeedInventoryOf(state, it->second, nowMs, tackles);
  });
}

void SetSeededInventory(LocalGameServer& server, int tackles) {
  server.EditState([tackles](ModelState& state) { state.seededInventory = tackles; });
}

void SetSeededInventoryMinLevel(LocalGameServer& server, int level) {
  server.EditState([level](ModelState& state) { state.seededInventoryMinLevel = level; });
}

void SetSeededInventoryUnlisted(LocalGameServer& server) {
  server.EditState([](ModelState& state) { state.seededInventoryUnlisted = true; });
}

void SetAcquiredAt(LocalGameServer& server, std::uint64_t userId, std::uint64_t holdingId, std::int64_t atMs) {
  server.EditState([&](ModelState& state) {
    auto it = state.players.find(userId);
    if (it == state.players.end()) throw std::invalid_argument("no such player: " + std::to_string(userId));
    SeedAcquiredAtOf(it->second, holdingId) = atMs;
  });
}

}  // namespace kiv::test::gameserver
