// Back from the deck editor the home page's Idle shows the news and chat areas again, each
// as its server feature says; the edited cell hid both.

#include "tests/game/home/deckedit/HomeDeckEditPageTestSupport.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "game/domain/version/VersionInfo.h"

namespace nerolu::test {
namespace {

// One way back to Idle under one set of server features. The features decide which areas must be
// visible before the edit and again after it.
struct IdleReturnCase {
  const char* name;
  std::vector<std::string> features;
  bool confirm;  // else back to the centred deck, then the deck moved down
};
// GoogleTest finds this overload by argument lookup and prints the case's name in failure messages
// instead of its raw bytes.
void PrintTo(const IdleReturnCase& c, std::ostream* out) { *out << c.name; }

class HomeDeckEditIdleReturnTest : public HomeDeckEditPageTest, public ::testing::WithParamInterface<IdleReturnCase> {
 public:
  // Must run before the page opens. The server state is changed first and the version cache
  // cleared after it, so the next read fetches the new features.
  void Features(std::vector<std::string> features) {
    peer.server.EditState([&](gs::ModelState& state) { state.versions.features = std::move(features); });
    VersionInfoUtil::ClearCache();
    // A chat message is present in every case, so a hidden chat area comes from the missing
    // feature and not from an empty chat.
    peer.server.EditState([](gs::ModelState& state) {
      gs::ChatMessageState message;
      message.id = 1;
      message.message = "Meet at the lake";
      message.url = "https://chat.nerolu.invalid/rooms/1";
      state.topChatMessage = message;
    });  // the services' start read the versions already
  }
  // Checks the whole parent chain, so an area under a hidden parent counts as hidden, as does a
  // path that finds nothing.
  [[nodiscard]] bool AreaShown(const char* path) const {
    const auto* found = home->transform().Find(path);
    return found && found->gameObject().activeInHierarchy();
  }
  [[nodiscard]] static bool Has(const IdleReturnCase& c, const char* feature) {
    return std::find(c.features.begin(), c.features.end(), feature) != c.features.end();
  }
};

TEST_P(HomeDeckEditIdleReturnTest, LeavingTheEditForIdleShowsTheNewsAndChatAreasAsTheFeaturesSay) {
  const IdleReturnCase& c = GetParam();
  const bool news = Has(c, "news");
  const bool chat = Has(c, "chat");
  BuildDeck();
  Features(c.features);
  OpenEditor();
  engine.StepFrames(20);
  // Fixes the starting point: if the areas were wrong before the edit, the checks after the return
  // would prove nothing.
  ASSERT_EQ(AreaShown("NewsArea"), news);
  ASSERT_EQ(AreaShown("ChatArea"), chat);
  Centre();
  Select(3);
  EXPECT_FALSE(AreaShown("NewsArea"));
  EXPECT_FALSE(AreaShown("ChatArea"));
  // Confirm leads straight to Idle. Back stops at the centred deck first, and only moving the deck
  // down leaves for Idle.
  if (c.confirm) {
    home->OnClickModifyDeckConfirmButton();
  } else {
    home->OnClickModifyDeckBackButton();
    SettleIn(UIHomeStateConst::CenterDeckIdle);
    EXPECT_FALSE(AreaShown("NewsArea")) << "the centred deck keeps them hidden";
    home->OnMoveDeck(FishingDeckMoveState::Default);
  }
  SettleIn(UIHomeStateConst::Idle);
  engine.StepFrames(200);  // the entry: banner, footer, deck move and clips, then the areas
  ASSERT_TRUE(failures.empty()) << failures.front();
  EXPECT_EQ(AreaShown("NewsArea"), news);
  EXPECT_EQ(AreaShown("ChatArea"), chat);
}

// The single-feature cases catch areas that are switched together, and the case without features
// catches a return that shows them unconditionally.
INSTANTIATE_TEST_SUITE_P(Cases, HomeDeckEditIdleReturnTest,
                         ::testing::Values(IdleReturnCase{"BothOnConfirmed", {"news", "chat"}, true},
                                           IdleReturnCase{"BothOnBackedOut", {"news", "chat"}, false},
                                           IdleReturnCase{"NewsOnlyConfirmed", {"news"}, true},
                                           IdleReturnCase{"ChatOnlyBackedOut", {"chat"}, false},
                                           IdleReturnCase{"BothOffConfirmed", {}, true}),
                         [](const ::testing::TestParamInfo<IdleReturnCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nerolu::test
