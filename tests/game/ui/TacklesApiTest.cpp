// UIProjectMainViewModelBase.GetTacklesApiAsync against the local game server: rows of two
// cards, on-chain tackles left out, deck zones, new marks (marker and acquisition age),
// the market's token type, the forced path, single flight and the mark cleared after a
// failure.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/event/KivEvent.h"
#include "framework/data/marker/MarkerController.h"
#include "framework/data/model/DataModelContainer.h"
#include "game/app/util/MarkerUtil.h"
#include "game/app/util/ProjectUtil.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/facade/UIProjectMainViewModelBase.h"
#include "game/ui/list/tackle/UICommonTackleList.h"
#include "platform/engine/Application.h"
#include "tests/game/domain/DomainPeerFixture.h"
#include "tests/support/FrameworkScope.h"
#include "tests/support/FrameworkTestSettings.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu::test {
namespace {

// Runs the view model with real page-common, deck and tackle services against the local server.
// The services, the new marks and the project settings share one settings object, and the client
// clock is moved apart from the server's so tests can choose a tackle's age.
class TacklesApiFixture : public DomainPeerFixture {
 public:
  void SetUp() override {
    DomainPeerFixture::SetUp();
    // Set before the services start, so what they store goes to this test's own folder and no
    // marker is left over for the next test.
    plat::Application::set_persistentDataPath(folder.path().string());
    // With this setting a tackle acquired 1 hour ago still counts as new and one acquired 25 hours
    // ago does not.
    settings->acquiredTimeElapsed = {24, 6};
    markers = scope.AddService(std::make_shared<kiv::MarkerController>());
    // The marker controller is added to the scope before the scope starts, and MarkerUtil is built
    // only after that, on a controller that is running.
    scope.Start(engine);
    markerUtil = std::make_unique<MarkerUtil>(markers);
    projectUtil = std::make_unique<ProjectUtil>(std::make_shared<kiv::DataModelContainer>(), settings,
                                                std::make_shared<ProjectLocalizeSettings>());
    viewModel.PageCommonInfoService = pageCommon;
    viewModel.DeckInfoService = deck;
    viewModel.TackleInfoService = tackles;
    land = server.AddLand(player.userId);
    // The player's starting tackles are minted on the chain, so never listed.
    for (const auto id : server.TackleIds(player.userId)) server.SetTackleOnChain(player.userId, id, std::to_string(id + 1));
  }
  void TearDown() override {
    // Takes things down in the reverse order of SetUp: ProjectUtil was made last and goes first,
    // and the base fixture goes after both.
    projectUtil->Dispose();
    markerUtil->Dispose();
    DomainPeerFixture::TearDown();
  }

  /// The client clock `hours` after the peer's now (tackles are acquired at the peer's now).
  void HoursLater(double hours) {
    // The time is counted from the server's now and not from the client clock, so calls don't add
    // up: HoursLater(25) after HoursLater(1) means 25 hours, not 26. One hour is 3,600,000 ms.
    clock.Set(plat::DateTime::FromUnixTimeMilliseconds(peerClock->NowMs() + static_cast<std::int64_t>(hours * 3600000.0)));
  }
  // Runs the call to its end and returns the rows. Without arguments it is the plain, unforced
  // read that may use cached data.
  UIProjectMainViewModelBase::TackleRows Rows(bool mintable = false, bool force = false) {
    return Await(viewModel.GetTacklesApiAsync(mintable, force, {}));
  }
  // Keeps the grouping into rows, so a comparison checks the pairing as well as the order of the
  // ids.
  static std::vector<std::vector<std::string>> IdsOfRows(const UIProjectMainViewModelBase::TackleRows& rows) {
    std::vector<std::vector<std::string>> out;
    for (const auto& row : rows) {
      auto& ids = out.emplace_back();
      for (const auto& card : *row->TackleDetailDataList) ids.push_back(card.DetailInfo->TackleId.Value.value_or(""));
    }
    return out;
  }

  // Declared before the scope and the services, so the folder is destroyed after them.
  test_support::TemporaryFolder folder;
  test_support::ScopedEncryptKey key{"TacklesApiTestKey0123456789abcdZ"};
  test_support::FrameworkScope scope;
  std::shared_ptr<kiv::MarkerController> markers;
  std::unique_ptr<MarkerUtil> markerUtil;
  // Has to stay above the two services that take it in their initialisers, because members are
  // initialised in the order they are declared. Below them it would still be unset when they read
  // it.
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  std::unique_ptr<ProjectUtil> projectUtil;
  std::shared_ptr<PageCommonInfoService> pageCommon = std::make_shared<PageCommonInfoService>(settings);
  std::shared_ptr<DeckInfoService> deck = std::make_shared<DeckInfoService>();
  std::shared_ptr<TackleInfoService> tackles = std::make_shared<TackleInfoService>(settings);
  UIProjectMainViewModelBase viewModel;
  std::uint64_t land = 0;
};

TEST_F(TacklesApiFixture, RowsOfTwoWithoutOnChainTacklesWithZonesNewMarksAndTheMarketToken) {
  std::vector<std::string> ids;
  for (int i = 0; i < 6; ++i) ids.push_back(std::to_string(server.AddTackle(player.userId)));
  // The on-chain tackle is the third of six, so it must be left out before the pairing: the five
  // left give two pairs and a single one, and ids[3] moves up to start the second row.
  server.SetTackleOnChain(player.userId, std::stoull(ids[2]), "77");
  server.PutOnDeck(player.userId, 1, land, std::nullopt);  // no tackle: matches none
  // Zones and tackles are crossed, zone 2 with the last tackle and zone 3 with the first, so a
  // zone taken from the list position would be noticed.
  server.PutOnDeck(player.userId, 2, land, std::stoull(ids[5]));
  server.PutOnDeck(player.userId, 3, land, std::stoull(ids[0]));
  // The marker is set for ids[1] only, so in the first row one card is new and the other is not,
  // though both have the same age.
  Await(MarkerUtil::SetTackleListTackleMarkerAsync(ids[1], true, {}));
  HoursLater(1);

  const auto rows = Rows();
  EXPECT_EQ(IdsOfRows(rows), (std::vector<std::vector<std::string>>{{ids[0], ids[1]}, {ids[3], ids[4]}, {ids[5]}}));
  const auto card = [&](std::size_t row, std::size_t col) { return (*rows[row]->TackleDetailDataList)[col].DetailInfo; };
  EXPECT_EQ(card(0, 0)->ZoneNum, 3);
  EXPECT_EQ(card(2, 0)->ZoneNum, 2);
  EXPECT_EQ(card(0, 1)->ZoneNum, 0) << "not in the deck: unset";
  EXPECT_TRUE(card(0, 0)->IsDisplayNewIcon);
  EXPECT_FALSE(card(0, 1)->IsDisplayNewIcon) << "its tackle-list marker is set";
  // Result is read without running the engine, which works because Rows above has already loaded
  // the page-common info and this unforced call finds it cached.
  const auto marketToken = pageCommon->GetPageCommonInfoAsync(false, {}).Result()->MarketInfoEntity().Record()->tokenTypeValue();
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r]->TackleDetailDataList->size(); ++c)
      EXPECT_EQ(card(r, c)->SellLabelViewModel->TokenType, marketToken);

  // A day later nothing is new any more.
  HoursLater(25);
  // This card has no marker, so only its age can have changed the answer. The read is not forced,
  // so the marks are worked out against the moved clock even for cached tackles.
  const auto later = Rows();
  EXPECT_FALSE((*later[0]->TackleDetailDataList)[0].DetailInfo->IsDisplayNewIcon);
}

TEST_F(TacklesApiFixture, RowCountsFollowTheCardCount) {
  const struct {
    int tackles;
    std::vector<std::size_t> widths;
  } cases[] = {{0, {}}, {1, {1}}, {2, {2}}, {5, {2, 2, 1}}};
  // Counts the tackles added so far over all cases, because the server keeps them from one case to
  // the next. The cases must therefore go up in number: the step from 2 to 5 adds three.
  int added = 0;
  for (const auto& c : cases) {
    for (; added < c.tackles; ++added) server.AddTackle(player.userId);
    std::vector<std::size_t> widths;
    // Forced, because tackles were added after the last read and a cached answer would still give
    // the old count.
    for (const auto& row : Rows(false, true)) widths.push_back(row->TackleDetailDataList->size());
    EXPECT_EQ(widths, c.widths) << c.tackles;
  }
}

TEST_F(TacklesApiFixture, ForceClearsThePageCommonCacheAndAnnouncesBeforeTheTacklesLoad) {
  server.AddTackle(player.userId);
  (void)Rows();
  // Taken after the first read has filled the caches. The page-common requests are counted by
  // their "balance" query.
  const auto pageCommonReads = Count("balance");
  std::vector<std::size_t> tackleReadsAtAnnouncement;
  auto handle = kiv::KivEvent::Subscribe(
      events.get(),
      [&](const kiv::EventParameter& e) {
        // Notes how long the server's log is at the moment of the announcement. If it equals the
        // length taken just before the call, no request had gone out yet.
        if (e.Id == kiv::Kiv::H("UpdateTackleListCache")) tackleReadsAtAnnouncement.push_back(server.Log().size());
      });
  const auto before = server.Log().size();
  (void)Rows(false, true);
  // Ends the subscription before the next forced read, which would add a second announcement, and
  // before the locals the handler refers to go away.
  kiv::KivEvent::UnSubscribe(handle);
  ASSERT_EQ(tackleReadsAtAnnouncement.size(), 1u);
  EXPECT_EQ(tackleReadsAtAnnouncement[0], before) << "announced before anything else was asked";
  EXPECT_GT(server.Log().size(), before) << "the forced read asks the server";
  (void)Rows();
  EXPECT_GT(Count("balance"), pageCommonReads) << "the cleared page-common cache loads again";

  // Mintable only: the server's mintable query.
  (void)Rows(true, true);
  // Looks at the variables of the last tackles query, so the flag must reach the server and not
  // only filter the answer.
  EXPECT_EQ(LastVariables("tackles")["tacklesInput"]["tackleBoxMintable"], true);
}

TEST_F(TacklesApiFixture, OverlappingCallsRunOneAfterTheOtherAndAFailureClearsTheMark) {
  server.AddTackle(player.userId);
  // Both calls are started before any frame runs, so the second meets the first one's mark, which
  // is set within the call itself.
  auto first = viewModel.GetTacklesApiAsync(false, true, {});
  auto second = viewModel.GetTacklesApiAsync(false, true, {});
  EXPECT_TRUE(viewModel.IsGetTacklesApiAsyncExecuting());
  engine.RunUntil([&] { return first.IsCompleted(); });
  EXPECT_FALSE(second.IsCompleted()) << "the second starts only after the first returned";
  (void)Await(second);
  EXPECT_FALSE(viewModel.IsGetTacklesApiAsyncExecuting());

  plat::CancellationTokenSource cancel;
  // The call is started and then cancelled, so the failure comes from a call that has already set
  // the mark.
  auto cancelled = viewModel.GetTacklesApiAsync(false, true, cancel.Token());
  cancel.Cancel();
  EXPECT_ANY_THROW((void)Await(cancelled));
  EXPECT_FALSE(viewModel.IsGetTacklesApiAsyncExecuting()) << "a failed call clears the mark";
  // A plain read has to complete after the failure. The one tackle added at the start gives the
  // one row.
  EXPECT_EQ(Rows().size(), 1u) << "later calls do not wait for ever";
}

}  // namespace
}  // namespace nerolu::test
