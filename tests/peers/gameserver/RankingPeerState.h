#pragma once
// The local game server's switches for the ranking pages: whether a ranking season and a
// community event run at all, the season's prize flags, and the web base under which the
// event's page and the groups' outside pages are answered (a loopback server's in tests
// that open them).

#include <string>

namespace kiv::test::gameserver {

struct RankingPeerState {
  /// False: currentRankingSeason answers null (no season runs).
  bool seasonRunning = true;
  /// False: currentUserGroupRanking answers null (no community event runs).
  bool eventRunning = true;
  bool hasPrizes = true;
  bool hasOverallPrizes = true;
  /// The event's page is "<linkBase>/events/user-groups", a group's "<linkBase>/groups/<id>".
  std::string linkBase = "https://nerolu.invalid";
};

}  // namespace kiv::test::gameserver
