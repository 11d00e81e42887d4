// The server's join preview judges a player in another group as after leaving it (the client
// asks it together with the leave preview, before it leaves): it refuses the player's own
// group, a closed group and an unknown one, every reason that holds; the join itself still
// refuses while the player is in a group, and goes through after the leave.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/test/OperationTexts.h"
#include "tests/peers/gameserver/test/PeerTestClient.h"

namespace kiv::test {
namespace {

constexpr const char* kPreview = R"gql(mutation($g: String!) {
  prepareJoiningUserGroup(userGroupId: $g) { joinable reasons userGroup { id name } }
})gql";
constexpr const char* kJoin = "mutation($g: BigId!) { joinUserGroup(userGroupId: $g) { id } }";

class UserGroupJoinTest : public PeerTest {
 protected:
  static constexpr std::uint64_t kClub = gameserver::kFirstSeededId;
  static constexpr std::uint64_t kHarbour = kClub + 1;

  PeerPlayer Guest() {
    const json guest = Send(ops::kStartAsGuest, json::object()).Data()["startAsGuest"];
    return PeerPlayer{std::stoull(guest["userId"].get<std::string>()), guest["accessToken"]};
  }
  void PutIn(const PeerPlayer& p, std::optional<std::uint64_t> group) {
    server.EditState([&](gameserver::ModelState& s) {
      auto& social = s.players.at(p.userId).social;
      social.userGroupId = group;
      social.userGroupName = group ? s.social.userGroups.at(*group).name : std::string();
    });
  }
  std::optional<std::uint64_t> GroupOf(const PeerPlayer& p) {
    std::optional<std::uint64_t> group;
    server.ReadState([&](const gameserver::ModelState& s) { group = s.players.at(p.userId).social.userGroupId; });
    return group;
  }
};

TEST_F(UserGroupJoinTest, APreviewJudgesAPlayerInAnotherGroupAsAfterLeavingIt) {
  struct Case {
    const char* name;
    std::optional<std::uint64_t> in;  // the player's group
    std::string asked;                // the previewed group's id
    bool closed;                      // the previewed group takes no new members
    std::vector<std::string> reasons;
  } cases[] = {
      {"in none", std::nullopt, std::to_string(kClub), false, {}},
      {"in another", kHarbour, std::to_string(kClub), false, {}},
      {"in another, closed", kHarbour, std::to_string(kClub), true, {"This user group takes no new members."}},
      {"in this one", kClub, std::to_string(kClub), false, {"You are already in this user group."}},
      {"in this one, closed", kClub, std::to_string(kClub), true,
       {"You are already in this user group.", "This user group takes no new members."}},
      {"unknown", kHarbour, "42", false, {"There is no such user group."}},
  };
  const PeerPlayer p = Guest();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PutIn(p, c.in);
    server.EditState([&](gameserver::ModelState& s) { s.social.userGroups.at(kClub).acceptsMembers = !c.closed; });
    const json preview = As(p, kPreview, {{"g", c.asked}}).Data()["prepareJoiningUserGroup"];
    EXPECT_EQ(preview["reasons"], json(c.reasons));
    EXPECT_EQ(preview["joinable"], c.reasons.empty());
    EXPECT_EQ(GroupOf(p), c.in) << "a preview changes nothing";
  }
}

// The preview's answer holds once the player has left: the join refused while still in the
// other group goes through after the leave.
TEST_F(UserGroupJoinTest, TheJoinAPreviewAllowedGoesThroughAfterTheLeave) {
  const PeerPlayer p = Guest();
  PutIn(p, kHarbour);
  ASSERT_TRUE(As(p, kPreview, {{"g", std::to_string(kClub)}}).Data()["prepareJoiningUserGroup"]["joinable"].get<bool>());
  EXPECT_EQ(As(p, kJoin, {{"g", std::to_string(kClub)}}).ErrorCode(), "APP_ALREADY_IN_USER_GROUP");
  EXPECT_EQ(GroupOf(p), kHarbour);
  (void)As(p, "mutation { leaveUserGroup }").Data();
  EXPECT_EQ(As(p, kJoin, {{"g", std::to_string(kClub)}}).Data()["joinUserGroup"]["id"], std::to_string(kClub));
  EXPECT_EQ(GroupOf(p), kClub);
}

}  // namespace
}  // namespace kiv::test
