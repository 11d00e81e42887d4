// The reply times log (SetReplyTimesLog, --reply-times): one line for every GraphQL request
// answered, with its root fields and milliseconds, none for a request failed on purpose (no
// reply was made); a held reply's line is written once it goes, and leaves the hold out.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "tests/peers/gameserver/test/PeerTestClient.h"

namespace kiv::test {
namespace {

class ReplyTimesTest : public PeerTest {
 protected:
  void SetUp() override {
    path = std::filesystem::temp_directory_path() /
           ("reply-times-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log");
    std::filesystem::remove(path);
    server.SetReplyTimesLog(path.string());
  }
  void TearDown() override { std::filesystem::remove(path); }

  /// Each line as (root fields, milliseconds); a line that is not "FIELDS MS" fails the test.
  std::vector<std::pair<std::string, double>> Lines() const {
    std::vector<std::pair<std::string, double>> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line);
      std::string fields, rest;
      double ms = -1;
      words >> fields >> ms;
      EXPECT_FALSE(words.fail()) << line;
      EXPECT_FALSE(words >> rest) << line;
      EXPECT_GE(ms, 0.0) << line;
      out.emplace_back(fields, ms);
    }
    return out;
  }
  static std::vector<std::string> Fields(const std::vector<std::pair<std::string, double>>& lines) {
    std::vector<std::string> out;
    for (const auto& [fields, ms] : lines) out.push_back(fields);
    return out;
  }

  std::filesystem::path path;
};

TEST_F(ReplyTimesTest, EveryAnsweredRequestIsALineWithItsRootFields) {
  const auto player = server.CreatePlayer("timed@example.com");
  EXPECT_TRUE(As(player, "query { userGroups { id } currentRankingSeason { name } }").answered);
  EXPECT_TRUE(As(player, "query { me { id } }").answered);
  server.FailNextWithStatus(503);
  EXPECT_EQ(As(player, "query { me { id } }").status, 503);
  EXPECT_TRUE(As(player, "query { me { nosuchfield } }").answered) << "a refused selection is answered";
  EXPECT_TRUE(Send("query {").answered) << "an unreadable document is answered";
  EXPECT_EQ(Fields(Lines()), (std::vector<std::string>{"userGroups,currentRankingSeason", "me", "me", "-"}));
}

TEST_F(ReplyTimesTest, AHeldReplyIsTimedWithoutItsHold) {
  const auto player = server.CreatePlayer("timed@example.com");
  const auto hold = server.HoldNextReply("userGroups");
  auto held = std::async(std::launch::async, [&] { return As(player, "query { userGroups { id } }"); });
  ASSERT_TRUE(hold->WaitUntilHeld());
  // The hold lasts while other requests are answered, each as slow as the held one's own
  // answer or slower: the held line stays under the hold's time.
  const auto holdStart = std::chrono::steady_clock::now();
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(As(player, "query { userGroups { id name } me { id } }").answered);
  const std::chrono::duration<double, std::milli> holdMs = std::chrono::steady_clock::now() - holdStart;
  EXPECT_EQ(Lines().size(), 20u) << "no line before the held reply goes";
  hold->Release();
  EXPECT_TRUE(held.get().answered);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines.back().first, "userGroups");
  EXPECT_LT(lines.back().second, holdMs.count() / 2) << "the hold took " << holdMs.count() << " ms";
}

}  // namespace
}  // namespace kiv::test
