// The server's held replies: a held reply waits for its release while the server answers
// everything else (a second request of the same field too), the log lists the held request
// when it came, the hooks run once each in order; a hold released first holds nothing and
// runs no hook; a stopping server lets a held reply go instead of hanging.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tests/peers/gameserver/test/PeerTestClient.h"

namespace kiv::test {
namespace {

constexpr const char* kGroups = "query { userGroups { id } }";
constexpr const char* kSeason = "query { currentRankingSeason { name } }";

class ReplyHoldTest : public PeerTest {
 protected:
  ReplyHold::Hooks RecordingHooks() {
    return {[this] { Note("held"); }, [this] { Note("releasing"); }};
  }
  void Note(const std::string& what) {
    std::lock_guard lock(mutex);
    notes.push_back(what);
  }
  std::vector<std::string> Notes() {
    std::lock_guard lock(mutex);
    return notes;
  }
  std::future<PeerReply> SendLater(const PeerPlayer& player, const std::string& query) {
    return std::async(std::launch::async, [this, player, query] { return As(player, query); });
  }

  std::mutex mutex;
  std::vector<std::string> notes;
};

TEST_F(ReplyHoldTest, AHeldReplyWaitsForItsReleaseWhileTheServerAnswersTheRest) {
  const auto player = server.CreatePlayer("holder@example.com");
  const auto hold = server.HoldNextReply("userGroups", RecordingHooks());
  auto held = SendLater(player, kGroups);
  ASSERT_TRUE(hold->WaitUntilHeld());
  EXPECT_TRUE(hold->IsHeld());
  EXPECT_EQ(Notes(), (std::vector<std::string>{"held"}));
  EXPECT_EQ(held.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);

  // The hold takes one request: the next of the same field, and any other, are answered.
  EXPECT_EQ(As(player, kGroups).Data()["userGroups"].size(), 3u);
  EXPECT_TRUE(As(player, kSeason).Data().contains("currentRankingSeason"));
  const auto log = server.Log();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].rootFields, (std::vector<std::string>{"userGroups"})) << "logged when it came";
  EXPECT_EQ(log[0].status, 200);
  EXPECT_EQ(held.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);

  hold->Release();
  const PeerReply reply = held.get();
  EXPECT_EQ(reply.Data()["userGroups"].size(), 3u);
  EXPECT_FALSE(hold->IsHeld());
  hold->Release();  // a second release does nothing
  EXPECT_EQ(Notes(), (std::vector<std::string>{"held", "releasing"}));
  EXPECT_EQ(server.Log().size(), 3u);
}

TEST_F(ReplyHoldTest, AHoldReleasedBeforeItsRequestCameHoldsNothing) {
  const auto player = server.CreatePlayer("holder@example.com");
  const auto hold = server.HoldNextReply("currentRankingSeason", RecordingHooks());
  EXPECT_TRUE(As(player, kGroups).answered) << "another field is not held";
  EXPECT_FALSE(hold->IsHeld());
  hold->Release();
  EXPECT_FALSE(hold->WaitUntilHeld(std::chrono::milliseconds(0)));
  EXPECT_TRUE(As(player, kSeason).Data().contains("currentRankingSeason"));
  EXPECT_TRUE(Notes().empty());
}

TEST(ReplyHoldStopTest, AStoppingServerLetsAHeldReplyGo) {
  std::future<PeerReply> held;
  {
    LocalGameServer own(std::make_shared<ManualClock>());
    const auto player = own.CreatePlayer("holder@example.com");
    const auto hold = own.HoldNextReply("userGroups");
    held = std::async(std::launch::async, [port = own.Port(), player] {
      SendOptions o;
      o.token = player.accessToken;
      return SendTo(port, kGroups, json::object(), o);
    });
    ASSERT_TRUE(hold->WaitUntilHeld());
  }
  EXPECT_EQ(held.wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

}  // namespace
}  // namespace kiv::test
