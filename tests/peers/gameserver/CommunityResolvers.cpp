// The community root fields: user groups (join and leave), the ranking season and the
// community event rankings, the whales with their history and splashes, the top chat
// message and the home banners.

#include <algorithm>
#include <set>

#include "tests/peers/gameserver/SocialResolvers.h"

namespace kiv::test::gameserver {

namespace {

json Typed(const char* typeName) {
  json j = json::object();
  j["__typename"] = typeName;
  return j;
}

std::string IdText(std::uint64_t id) { return std::to_string(id); }

json AvatarOf(const PlayerState& p) {
  json j = Typed("Avatar");
  j["id"] = p.avatarId;
  j["imageUrl"] = "https://assets.nerolu.invalid/avatars/" + IdText(p.avatarId) + ".png";
  j["imageUrl256"] = "https://assets.nerolu.invalid/avatars/" + IdText(p.avatarId) + "-256.png";
  return j;
}

// Members are counted by walking the players at each call, so no stored count has to follow joins
// and leaves; a list of groups therefore costs groups times players. A null `me` gives "joined" as
// false.
json GroupJson(const ModelState& state, const UserGroupState& g, const PlayerState* me) {
  int members = 0;
  // An empty userGroupId equals no id, so players without a group add nothing.
  for (const auto& [id, p] : state.players) members += p.social.userGroupId == g.id ? 1 : 0;
  json j = Typed("UserGroup");
  // Three cases: no stored link gives one built from linkBase and the group's id, a stored empty
  // text gives null, and other text is passed on as it stands.
  if (!g.externalUrl) {
    j["externalUrl"] = state.social.ranking.linkBase + "/groups/" + IdText(g.id);
  } else {
    j["externalUrl"] = g.externalUrl->empty() ? json(nullptr) : json(*g.externalUrl);
  }
  j["id"] = IdText(g.id);
  j["joined"] = me && me->social.userGroupId == g.id;
  j["memberCount"] = members;
  j["name"] = g.name;
  return j;
}

json UserJson(const ModelState& state, const PlayerState& p, const PlayerState* me) {
  json j = Typed("User");
  j["avatar"] = AvatarOf(p);
  j["isMe"] = me && me->id == p.id;
  j["name"] = p.name.empty() ? json(nullptr) : json(p.name);
  // A player's group id that is missing from userGroups ends in a null group, not an error;
  // GroupArg is the lookup that throws.
  const auto g = p.social.userGroupId ? state.social.userGroups.find(*p.social.userGroupId) : state.social.userGroups.end();
  j["userGroup"] = g != state.social.userGroups.end() ? GroupJson(state, g->second, me) : json(nullptr);
  return j;
}

// The reference points into the state's group map and holds as long as that group stays there.
const UserGroupState& GroupArg(const ModelState& state, std::uint64_t id) {
  const auto it = state.social.userGroups.find(id);
  if (it == state.social.userGroups.end()) throw AppError("APP_NOT_FOUND", "There is no user group " + IdText(id) + ".");
  return it->second;
}

// The kinds that count as a catch, shared by the season's ranking and both event scores; a kind
// added here changes all three.
bool IsFish(const std::string& kind) { return kind == "ZAVO" || kind == "WHALE" || kind == "XT1"; }

// The pointers lead into the model's players and items, so a Catch must not outlive the request
// that built it or a change that removes the player or the item.
struct Catch {
  const PlayerState* player;
  const ItemState* item;
  Amount weight;
};

// Every catch of the season, heaviest first; the earlier catch first between equals.
std::vector<Catch> SeasonCatches(const ModelState& state, const std::optional<std::uint64_t>& itemMasterId) {
  std::vector<Catch> out;
  for (const auto& [pid, p] : state.players)
    for (const auto& [iid, item] : p.items) {
      if (!IsFish(item.kind)) continue;
      // The term is half open: a catch at exactly seasonSinceMs counts, one at exactly
      // seasonUntilMs does not.
      if (item.ownedAtMs < state.social.seasonSinceMs || item.ownedAtMs >= state.social.seasonUntilMs) continue;
      if (itemMasterId && item.itemMasterId != IdText(*itemMasterId)) continue;
      // A weight that cannot be parsed counts as zero; the catch still takes a rank.
      out.push_back(Catch{&p, &item, Amount::Parse(item.weight).value_or(Amount{})});
    }
  // With weights 5 (time 20), 7 (time 30) and 5 (time 10) the order is 7, then the 5 of time 10,
  // then the 5 of time 20. Catches equal in both keep the order of the walk above, so an unchanged
  // model gives the same ranks again.
  std::stable_sort(out.begin(), out.end(), [](const Catch& a, const Catch& b) {
    if (a.weight != b.weight) return a.weight > b.weight;
    return a.item->ownedAtMs < b.item->ownedAtMs;
  });
  return out;
}

json RankingEntryJson(const ModelState& state, const Catch& entry, int rank, const PlayerState* me) {
  json j = Typed("CurrentRankingSeasonResult");
  j["id"] = IdText(entry.item->id);
  j["itemMaster"] = ItemMasterRecordJson(entry.item->itemMasterId, entry.item->kind);
  // The land here and the tackle below are the first entries of the player's holdings at the time
  // of the request; the catch itself brings only its item and weight.
  j["land"] = entry.player->lands.empty() ? json(nullptr) : LandRecordJson(entry.player->lands.begin()->second);
  j["rank"] = rank;
  j["recordedAt"] = FormatIsoMs(entry.item->ownedAtMs);
  j["tackle"] = entry.player->tackles.empty() ? json(nullptr) : TackleRecordJson(entry.player->tackles.begin()->second);
  j["user"] = UserJson(state, *entry.player, me);
  j["weight"] = entry.weight.Text();
  return j;
}

// The community event: a group's score is its seeded score plus one per catch of its members.
struct GroupScore {
  const UserGroupState* group;
  Amount score;
};

// No term is checked here, unlike in SeasonCatches: a catch counts for as long as it is among a
// member's items, whenever it was taken. A group seeded with 10 whose two members hold 3 and 2
// catches scores 15.
std::vector<GroupScore> GroupScores(const ModelState& state) {
  std::vector<GroupScore> out;
  for (const auto& [id, g] : state.social.userGroups) {
    Amount score = Amount::Parse(g.score).value_or(Amount{});
    for (const auto& [pid, p] : state.players)
      if (p.social.userGroupId == id)
        for (const auto& [iid, item] : p.items) score = score + (IsFish(item.kind) ? Amount::Whole(1) : Amount{});
    out.push_back(GroupScore{&g, score});
  }
  // Equal scores keep the order of the group map and still get different ranks, since a rank is
  // the position in this list.
  std::stable_sort(out.begin(), out.end(), [](const GroupScore& a, const GroupScore& b) { return a.score > b.score; });
  return out;
}

Amount PlayerScore(const PlayerState& p) {
  Amount score;
  for (const auto& [iid, item] : p.items) score = score + (IsFish(item.kind) ? Amount::Whole(1) : Amount{});
  return score;
}

// Without a group id every player is listed; with one, only its members. The two uses give the
// global rank and the rank within a group, so both follow the same score and the same order
// between equals.
std::vector<const PlayerState*> PlayersByScore(const ModelState& state, std::optional<std::uint64_t> groupId) {
  std::vector<const PlayerState*> out;
  for (const auto& [pid, p] : state.players)
    if (!groupId || p.social.userGroupId == groupId) out.push_back(&p);
  // PlayerScore counts the items of both players at each comparison, so the cost grows with the
  // holdings as well as with the number of players.
  std::stable_sort(out.begin(), out.end(),
                   [](const PlayerState* a, const PlayerState* b) { return PlayerScore(*a) > PlayerScore(*b); });
  return out;
}

// `scores` must be the whole sorted list from GroupScores and `index` a position within it,
// because the rank is read off as index + 1: index 0 is rank 1.
json GroupRankingJson(const ModelState& state, const std::vector<GroupScore>& scores, std::size_t index, const PlayerState* me) {
  const GroupScore& s = scores[index];
  json j = Typed("UserGroupRankingResult");
  j["rank"] = static_cast<int>(index + 1);
  j["score"] = s.score.Text();
  const auto members = PlayersByScore(state, s.group->id);
  j["topUser"] = members.empty() ? json(nullptr) : UserJson(state, *members.front(), me);
  j["userGroup"] = GroupJson(state, *s.group, me);
  return j;
}

// `rank` is the place within the player's group and `globalRank` the place among all players; both
// are ints, so a swapped call would compile unnoticed.
json MemberResultJson(const ModelState& state, const PlayerState& p, int rank, int globalRank, const PlayerState* me) {
  json j = Typed("UserGroupRankingMemberResult");
  j["globalRank"] = globalRank;
  j["rank"] = rank;
  j["score"] = PlayerScore(p).Text();
  j["user"] = UserJson(state, p, me);
  return j;
}

// Sorts all players anew at each call and gives 0 for a player who is not among them, a value no
// real rank takes.
int GlobalRankOf(const ModelState& state, const PlayerState& p) {
  const auto all = PlayersByScore(state, std::nullopt);
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i]->id == p.id) return static_cast<int>(i + 1);
  return 0;
}

std::size_t LimitOf(const json& a, std::size_t fallback) {
  if (!a.contains("limit") || a["limit"].is_null()) return fallback;
  // A negative limit is raised to 0 before the cast; -1 turned straight into an unsigned size
  // would be a huge number and lift the limit altogether.
  return static_cast<std::size_t>(std::max<std::int64_t>(0, a["limit"].get<std::int64_t>()));
}

}  // namespace

// Appends the fields to the caller's list. The handlers capture nothing and take what they need
// from the Context, so they can be called long after this function has returned; the two helpers
// below hold `f` by reference and serve only while it runs.
void AddCommunityRootFields(std::vector<RootField>& f) {
  auto query = [&](std::string name, std::function<json(Context&, const json&)> fn,
                   std::vector<std::pair<std::string, std::string>> args = {}) {
    // The first flag tells a query (false) from a mutation (true); the helper below differs from
    // this one in that flag alone.
    f.push_back(RootField{std::move(name), false, false, std::move(args), "", std::move(fn)});
  };
  auto mutation = [&](std::string name, std::function<json(Context&, const json&)> fn,
                      std::vector<std::pair<std::string, std::string>> args = {}) {
    f.push_back(RootField{std::move(name), true, false, std::move(args), "", std::move(fn)});
  };

  // User groups
  query("userGroups", [](Context& c, const json&) {
    const PlayerState& p = SignedInPlayer(c);
    json out = json::array();
    for (const auto& [id, g] : c.state.social.userGroups) out.push_back(GroupJson(c.state, g, &p));
    return out;
  });
  mutation(
      "prepareJoiningUserGroup",
      [](Context& c, const json& a) {
        const PlayerState& p = SignedInPlayer(c);
        json j = Typed("PrepareJoiningUserGroupResult");
        j["reasons"] = json::array();
        j["userGroup"] = nullptr;
        // The group id arrives as text here (unlike the join itself).
        const std::string text = a.contains("userGroupId") && a["userGroupId"].is_string() ? a["userGroupId"].get<std::string>() : "";
        const UserGroupState* group = nullptr;
        // Ids are compared as text, so no parse can fail: "7" finds group 7, while "07" and "abc"
        // find none and lead to the first reason.
        for (const auto& [id, g] : c.state.social.userGroups)
          if (IdText(id) == text) group = &g;
        // Every reason that holds is given, in this order. A player in another group is
        // judged as after leaving it: the client asks this preview together with the leave's
        // before it leaves (the join itself still refuses while the player is in a group).
        if (!group) j["reasons"].push_back("There is no such user group.");
        else if (p.social.userGroupId == group->id) j["reasons"].push_back("You are already in this user group.");
        // Not an alternative to the reasons above: a player who is already in a closed group is
        // told both.
        if (group && !group->acceptsMembers) j["reasons"].push_back("This user group takes no new members.");
        if (group) j["userGroup"] = GroupJson(c.state, *group, &p);
        j["joinable"] = j["reasons"].empty();
        return j;
      },
      {{"userGroupId", "String"}});
  mutation(
      "joinUserGroup",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        // The lookup throws for an unknown id before membership is judged, so such an id gives
        // APP_NOT_FOUND even to a player who is in a group.
        const UserGroupState& g = GroupArg(c.state, a["userGroupId"].get<std::uint64_t>());
        if (p.social.userGroupId) throw AppError("APP_ALREADY_IN_USER_GROUP", "Leave your user group first.");
        if (!g.acceptsMembers) throw AppError("APP_USER_GROUP_CLOSED", "This user group takes no new members.");
        // The id and the copied name change together here and in leaveUserGroup; setting one
        // without the other would leave the player with a name that belongs to no group or a
        // different one.
        p.social.userGroupId = g.id;
        p.social.userGroupName = g.name;
        return GroupJson(c.state, g, &p);
      },
      {{"userGroupId", "BigId!"}});
  mutation("prepareLeavingUserGroup", [](Context& c, const json&) {
    const PlayerState& p = SignedInPlayer(c);
    json j = Typed("PrepareLeavingUserGroupResult");
    // A stored id whose group is not in the model counts as being in no group here, while
    // leaveUserGroup goes by the stored id alone.
    const auto g = p.social.userGroupId ? c.state.social.userGroups.find(*p.social.userGroupId) : c.state.social.userGroups.end();
    const bool in = g != c.state.social.userGroups.end();
    j["leaveable"] = in;
    j["reasons"] = in ? json::array() : json::array({"You are in no user group."});
    j["userGroup"] = in ? GroupJson(c.state, g->second, &p) : json(nullptr);
    return j;
  });
  mutation("leaveUserGroup", [](Context& c, const json&) {
    PlayerState& p = SignedInPlayer(c);
    // Read before the reset, since it is the answer: true when there was a group to leave, false
    // otherwise, with no error for a player in none.
    const bool was = p.social.userGroupId.has_value();
    p.social.userGroupId.reset();
    p.social.userGroupName.clear();
    return json(was);
  });

  // The ranking season
  query("currentRankingSeason", [](Context& c, const json&) {
    SignedInPlayer(c);
    const SocialState& s = c.state.social;
    if (!s.ranking.seasonRunning) return json(nullptr);
    json targets = json::array();
    for (const auto& id : s.seasonTargets) targets.push_back(ItemMasterRecordJson(id, "ZAVO"));
    json j = Typed("RankingSeason");
    j["hasOverallPrizes"] = s.ranking.hasOverallPrizes;
    j["hasPrizes"] = s.ranking.hasPrizes;
    j["name"] = s.seasonName;
    // Unset prize targets fall back to the season's targets; a list that is set but empty stays
    // empty.
    if (s.ranking.prizeTargets) {
      json prizeTargets = json::array();
      for (const auto& id : *s.ranking.prizeTargets) prizeTargets.push_back(ItemMasterRecordJson(id, "ZAVO"));
      j["prizeTargets"] = prizeTargets;
    } else {
      j["prizeTargets"] = targets;
    }
    j["prizes"] = json::array();
    j["targets"] = targets;
    j["termSince"] = FormatIsoMs(s.seasonSinceMs);
    j["termUntil"] = FormatIsoMs(s.seasonUntilMs);
    return j;
  });
  query(
      "currentRankingSeasonPrizes",
      [](Context& c, const json& a) {
        SignedInPlayer(c);
        // A missing and a null itemMasterId both ask for the overall prizes.
        const bool overall = !a.contains("itemMasterId") || a["itemMasterId"].is_null();
        json out = json::array();
        if (const auto& seeded = c.state.social.ranking.prizes) {
          // Seeded prizes are looked up by the item master's id as decimal text; the overall ones
          // have a key of their own.
          const std::string key = overall ? std::string() : IdText(a["itemMasterId"].get<std::uint64_t>());
          const auto found = seeded->find(key);
          // Seeding replaces the computed bands below completely: a key without an entry answers
          // an empty list and not the defaults.
          if (found == seeded->end()) return out;
          for (const auto& p : found->second) {
            json prize = Typed("RankingSeasonPrize");
            prize["maxRank"] = p.maxRank;
            prize["minRank"] = p.minRank;
            prize["yields"] = json::array();
            for (const auto& y : p.yields) {
              json yield = Typed("RankingSeasonPrizeYield");
              yield["amount"] = nullptr;
              yield["displayText"] = y.displayText;
              yield["parameters"] = json::array();
              yield["type"] = y.type;
              json item = nullptr;
              if (y.type == "ITEM") {
                item = Typed("RankingSeasonPrizeYieldItem");
                item["itemMaster"] = y.itemMasterId ? ItemMasterRecordJson(*y.itemMasterId, "SKILL_ITEM") : json(nullptr);
                item["stars"] = 1;
                item["weight"] = nullptr;
              }
              yield["item"] = item;
              prize["yields"].push_back(std::move(yield));
            }
            out.push_back(std::move(prize));
          }
          return out;
        }
        // Each pair is the lowest and highest rank of a band: rank 1, ranks 2 to 3, ranks 4 to 10.
        // No prize is listed beyond rank 10.
        const int bands[][2] = {{1, 1}, {2, 3}, {4, 10}};
        int n = 0;
        for (const auto& band : bands) {
          json yield = Typed("RankingSeasonPrizeYield");
          // `n` is raised before the division, so the overall bands give 1000, 500 and 333 and
          // those of one item master 500, 250 and 166, fractions dropped.
          const std::int64_t amount = (overall ? 1000 : 500) / (++n);
          yield["amount"] = std::to_string(amount);
          yield["displayText"] = std::to_string(amount) + " UT";
          yield["item"] = nullptr;
          yield["parameters"] = json::array();
          yield["type"] = "UT";
          json prize = Typed("RankingSeasonPrize");
          prize["maxRank"] = band[1];
          prize["minRank"] = band[0];
          prize["yields"] = json::array({yield});
          out.push_back(std::move(prize));
        }
        return out;
      },
      {{"itemMasterId", "BigId"}});
  query(
      "currentRankingSeasonResults",
      [](Context& c, const json& a) {
        const PlayerState& me = SignedInPlayer(c);
        std::optional<std::uint64_t> master;
        if (a.contains("itemMasterId") && !a["itemMasterId"].is_null()) master = a["itemMasterId"].get<std::uint64_t>();
        const auto catches = SeasonCatches(c.state, master);
        json out = json::array();
        // Ranks count within the filtered list, so a catch that is first for its item master may
        // stand lower when no master is given.
        for (std::size_t i = 0; i < catches.size(); ++i) out.push_back(RankingEntryJson(c.state, catches[i], static_cast<int>(i + 1), &me));
        return out;
      },
      {{"itemMasterId", "BigId"}});
  query(
      "currentRankingSeasonResult",
      [](Context& c, const json& a) {
        const PlayerState& me = SignedInPlayer(c);
        const std::string id = IdText(a["id"].get<std::uint64_t>());
        // The list is unfiltered, so the rank given for a single catch is its overall one.
        const auto catches = SeasonCatches(c.state, std::nullopt);
        for (std::size_t i = 0; i < catches.size(); ++i)
          if (IdText(catches[i].item->id) == id) return RankingEntryJson(c.state, catches[i], static_cast<int>(i + 1), &me);
        // An unknown id and a catch outside the term both end here with null instead of an error.
        return json(nullptr);
      },
      {{"id", "BigId!"}});

  // The community event
  query("currentUserGroupRanking", [](Context& c, const json&) {
    SignedInPlayer(c);
    if (!c.state.social.ranking.eventRunning) return json(nullptr);
    json j = Typed("UserGroupRanking");
    // The event shows the season's dates as its term; it has none of its own.
    j["termSince"] = FormatIsoMs(c.state.social.seasonSinceMs);
    j["termUntil"] = FormatIsoMs(c.state.social.seasonUntilMs);
    j["url"] = c.state.social.ranking.linkBase + "/events/user-groups";
    return j;
  });
  query("currentUserGroupRankingResults", [](Context& c, const json&) {
    const PlayerState& me = SignedInPlayer(c);
    const auto scores = GroupScores(c.state);
    json out = json::array();
    for (std::size_t i = 0; i < scores.size(); ++i) out.push_back(GroupRankingJson(c.state, scores, i, &me));
    return out;
  });
  query(
      "currentUserGroupRankingResult",
      [](Context& c, const json& a) {
        const PlayerState& me = SignedInPlayer(c);
        const UserGroupState& g = GroupArg(c.state, a["userGroupId"].get<std::uint64_t>());
        // GroupScores lists every group of the model, so a group that passed GroupArg above is met
        // in the loop below.
        const auto scores = GroupScores(c.state);
        for (std::size_t i = 0; i < scores.size(); ++i)
          if (scores[i].group->id == g.id) return GroupRankingJson(c.state, scores, i, &me);
        return json(nullptr);
      },
      {{"userGroupId", "BigId!"}});
  query(
      "currentUserGroupRankingMemberResults",
      [](Context& c, const json& a) {
        const PlayerState& me = SignedInPlayer(c);
        // The player's own group is the default, and a given id replaces it after GroupArg has
        // checked it. With neither, the answer is an empty list.
        std::optional<std::uint64_t> group = me.social.userGroupId;
        if (a.contains("userGroupId") && !a["userGroupId"].is_null()) group = GroupArg(c.state, a["userGroupId"].get<std::uint64_t>()).id;
        json out = json::array();
        if (!group) return out;
        const auto members = PlayersByScore(c.state, group);
        // The limit cuts the list only after it was sorted, so it shortens the answer without
        // changing a rank. The fallback is the full size, which means no cut.
        const std::size_t limit = LimitOf(a, members.size());
        for (std::size_t i = 0; i < members.size() && i < limit; ++i)
          out.push_back(MemberResultJson(c.state, *members[i], static_cast<int>(i + 1), GlobalRankOf(c.state, *members[i]), &me));
        return out;
      },
      {{"userGroupId", "BigId"}, {"limit", "Int"}});
  query(
      "currentUserGroupRankingGlobalResults",
      [](Context& c, const json& a) {
        const PlayerState& me = SignedInPlayer(c);
        const auto all = PlayersByScore(c.state, std::nullopt);
        const std::size_t limit = LimitOf(a, all.size());
        json out = json::array();
        for (std::size_t i = 0; i < all.size() && i < limit; ++i) {
          // Stays 0 for a player in no group. Otherwise the group is sorted again for this row and
          // the player's place in it is looked up by id.
          int rank = 0;
          if (all[i]->social.userGroupId) {
            const auto members = PlayersByScore(c.state, all[i]->social.userGroupId);
            for (std::size_t k = 0; k < members.size(); ++k)
              if (members[k]->id == all[i]->id) rank = static_cast<int>(k + 1);
          }
          // Here the loop's position is the global rank: a player third of all and first in the
          // group is given as rank 1, globalRank 3.
          out.push_back(MemberResultJson(c.state, *all[i], rank, static_cast<int>(i + 1), &me));
        }
        return out;
      },
      {{"limit", "Int"}});
  // Whales, the home page's banners and its top chat message are served with the holdings'
  // domains (DomainResolvers.cpp).
}

}  // namespace kiv::test::gameserver
