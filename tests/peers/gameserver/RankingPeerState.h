#pragma once
// The local game server's switches for the ranking pages: whether a ranking season and a
// community event run at all, the season's prize flags, and the web base under which the
// event's page and the groups' outside pages are answered (a loopback server's in tests
// that open them).

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kiv::test::gameserver {

/// One reward of a prize: its kind (an EYieldType name, or any text), its text, and for an
/// item its item master (answered with the master's picture; none: an item without master).
struct RankingPrizeYieldSeed {
  std::string type = "UT";
  std::string displayText;
  std::optional<std::string> itemMasterId;
};
struct RankingPrizeSeed {
  int minRank = 1;
  int maxRank = 1;
  std::vector<RankingPrizeYieldSeed> yields;
};

struct RankingPeerState {
  /// False: currentRankingSeason answers null (no season runs).
  bool seasonRunning = true;
  /// False: currentUserGroupRanking answers null (no community event runs).
  bool eventRunning = true;
  bool hasPrizes = true;
  bool hasOverallPrizes = true;
  /// The event's page is "<linkBase>/events/user-groups", a group's "<linkBase>/groups/<id>".
  std::string linkBase = "https://nerolu.invalid";
  /// Set: the season's prize targets (item master ids) in place of its targets.
  std::optional<std::vector<std::string>> prizeTargets;
  /// Set: the prizes per zavo id ("" for the overall prizes; a zavo without an entry has none)
  /// in place of the three fixed UT bands.
  std::optional<std::map<std::string, std::vector<RankingPrizeSeed>>> prizes;
};

}  // namespace kiv::test::gameserver
