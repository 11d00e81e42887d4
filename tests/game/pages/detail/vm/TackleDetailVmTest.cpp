// The tackle detail view model against the local game server with timed tackle work: the
// load's order and what it shows, the availability texts with and without a wallet, the
// mint rules, and each operation's preview and commit (one request each, the server's
// state changed once, the analytics parameters), then the offline twin.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/pages/tackle/detail/DetailPageTexts.h"
#include "game/pages/tackle/detail/UITackleDetailMainViewModel.h"
#include "game/pages/tackle/detail/UITackleDetailTestMainViewModel.h"
#include "game/protocol/TackleRecords.h"
#include "game/ui/card/label/UISellLabel.h"
#include "game/ui/card/skill/UISkillValue.h"
#include "game/ui/controls/display/UILevelUpText.h"
#include "game/ui/controls/display/UITimerText.h"
#include "game/ui/controls/point/UIAddPointValue.h"
#include "game/ui/controls/point/UIConsumePointValue.h"
#include "game/ui/controls/point/UIPointValue.h"
#include "tests/game/pages/detail/vm/DetailVmTestSupport.h"

namespace nerolu::test {
namespace {

using kiv::test::gameserver::DeckCell;
using kiv::test::gameserver::PlayerState;
using kiv::test::gameserver::TackleState;

// The rich-text tags that the view model puts around a condition line that is not met; expected
// messages are built from them so that each tag pair is visible.
constexpr const char* kRed = "<color=#FF0000>";
constexpr const char* kEnd = "</color>";

// Gives each test one RARE tackle owned by the player, fresh from the server, and the steps to
// open its detail page.
class TackleDetailVmTest : public DetailVmFixture {
 protected:
  // The tackle can only be added once the base SetUp has made the server and the player. Its
  // number is kept in two forms: tackleId for the server's model and id for the client's calls.
  void SetUp() override {
    DetailVmFixture::SetUp();
    tackleId = server.AddTackle(player.userId, "RARE");
    id = TackleId(std::to_string(tackleId));
  }
  /// A page's view model after the tackle list loaded the owned tackles (as the page opens from it).
  std::shared_ptr<UITackleDetailMainViewModel> Make() {
    // Offline, the list read is skipped, so making the view model sends nothing. The service is
    // handed to the lambda as a parameter and not captured, because a coroutine copies its
    // parameters into its frame, while captures stay in the lambda object, which may be gone when
    // the task resumes.
    if (kiv::Kiv::IsOnline())
      Run([](std::shared_ptr<TackleInfoService> service) -> plat::Task<> { (void)co_await service->GetTackleInfoAsync(true); }(tackles));
    // Which view model comes out depends on the online flag at this moment, so a test that wants
    // the offline twin must switch the flag before calling Make.
    return UITackleDetailMainViewModel::Create(*root);
  }
  // The std::any holds exactly a shared_ptr to UITackleDetailPageParameter; any_cast matches exact
  // types, so a reader has to ask for that same type. The id list holds just the one tackle.
  std::any Param(UITackleDetailDisplayMode mode = UITackleDetailDisplayMode::ShelfMode) const {
    auto p = std::make_shared<UITackleDetailPageParameter>();
    p->TackleId = id;
    p->DisplayMode = mode;
    p->TackleIdList = {id};
    return p;
  }
  // Make plus a finished load, the usual starting point. Server edits meant to show on the page
  // must come before this call.
  std::shared_ptr<UITackleDetailMainViewModel> Loaded(UITackleDetailDisplayMode mode = UITackleDetailDisplayMode::ShelfMode) {
    auto vm = Make();
    Run(vm->LoadAsync("tackle_list", Param(mode), {}));
    return vm;
  }
  void PutOnDeck(int position) {
    // Places the tackle on the player's first land, so the player needs at least one. The position
    // used as key is what the page shows as ZoneNum: PutOnDeck(3) leads to 3.
    EditPlayer([&](PlayerState& p) { p.deck[position] = DeckCell{p.lands.begin()->first, tackleId, std::nullopt}; });
  }
  // Checks the type as well as the value: a missing key throws from at(), and a number stored as
  // anything but std::int32_t throws from any_cast.
  static std::int32_t IntParam(const DetailVmEvent& e, const char* key) { return std::any_cast<std::int32_t>(e.parameters.at(key)); }
  // The point amounts and prices are sent as text, so they must be stored as std::string; a
  // character pointer would make the cast throw.
  static std::string TextParam(const DetailVmEvent& e, const char* key) { return std::any_cast<std::string>(e.parameters.at(key)); }

  std::uint64_t tackleId = 0;
  TackleId id;
};

TEST_F(TackleDetailVmTest, LoadReadsTackleDeckAndMarketInOrderAndAppliesTheServersState) {
  // Listing, level and deck place are set on the server before the page exists, so whatever the
  // expectations find has come through the load.
  EditTackle(tackleId, [](TackleState& t) {
    t.listPrice = "12.5";
    t.listedAtMs = 1;
    t.level = 7;
  });
  PutOnDeck(3);
  // The mark is taken before Loaded, so the list read in Make falls into the window together with
  // the load's own reads.
  const std::size_t from = LogSize();
  auto vm = Loaded(UITackleDetailDisplayMode::ShelfMode);

  const auto fields = RootFieldsSince(from);
  // Gives the first position of a name, or fields.size() if it is absent. The assertion below
  // rules that out for the tackles read, and an absent deck read would fail the comparison with
  // marketInfo, as nothing is greater than the size.
  const auto at = [&](const char* name) { return std::find(fields.begin(), fields.end(), name) - fields.begin(); };
  ASSERT_LT(at("tackles"), static_cast<long>(fields.size()));
  EXPECT_LT(at("tackles"), at("deck"));
  EXPECT_LT(at("deck"), at("marketInfo"));

  EXPECT_EQ(vm->DisplayMode, UITackleDetailDisplayMode::SellMode) << "a listed tackle opens in sell mode";
  EXPECT_TRUE(vm->IsShowSellLabel);
  EXPECT_EQ(vm->SellLabelViewModel->PriceValue, "12.5");
  EXPECT_EQ(vm->ZoneNum, 3);
  EXPECT_EQ(vm->TackleLevelValue, 7);
  EXPECT_EQ(vm->TackleMintMaxValue, 7);
  EXPECT_FALSE(vm->ListingAvailability);
  // Each condition has its own line and only those not met are red. The tackle is listed and on
  // the deck, so the first two are wrapped; no level-up runs, so the third stays plain.
  EXPECT_EQ(vm->ListingUnavailableMessage, std::string(kRed) + "・It is not listed yet." + kEnd + "\n" + kRed +
                                               "・It is not on the deck." + kEnd + "\n・No level-up is running.");
  EXPECT_TRUE(vm->LevelUpAvailability == false) << "a listed tackle cannot level up";
  // The load also fills the shared sell dialog, which nobody opened yet; the pointers are asserted
  // first because the next line goes through them.
  ASSERT_TRUE(sell->DetailInfoDisplayData && sell->DetailInfoDisplayData->TackleDetailInfoData);
  EXPECT_EQ(sell->DetailInfoDisplayData->TackleDetailInfoData->TackleStatusViewModel->Level, 7);
  ASSERT_TRUE(editPrice->DetailInfoDisplayData);
  // Compares pointers, not contents: with one label object, a price change on the page shows in
  // the dialog without another copy step.
  EXPECT_EQ(editPrice->DetailInfoDisplayData->TackleDetailInfoData->SellLabelViewModel, vm->SellLabelViewModel)
      << "the edit-price card shares the page's label";
  EXPECT_EQ(transfer->AssetId, std::to_string(tackleId));
  EXPECT_EQ(footer->DisplayMode, UIPageFooterDisplayMode::ShowBackButton);

  // A load with a parameter of another type keeps what the first one set; home mode survives a load.
  Run(vm->LoadAsync("tackle_list", std::any(42), {}));
  EXPECT_EQ(vm->TackleId, id);
  EXPECT_EQ(vm->TackleIdList.size(), 1u);
  // A second view model over the same server state. The tackle is still listed, which turned shelf
  // mode into sell mode above, but home mode is kept while the sell label is shown all the same.
  auto home = Loaded(UITackleDetailDisplayMode::HomeMode);
  EXPECT_EQ(home->DisplayMode, UITackleDetailDisplayMode::HomeMode);
  EXPECT_TRUE(home->IsShowSellLabel);
}

// Runs the four combinations of wallet and deck place. A free tackle can be transferred only with
// a wallet, and a tackle on the deck cannot be transferred either way.
TEST_F(TackleDetailVmTest, TransferAvailabilityFollowsTheWalletRule) {
  struct Case {
    const char* name;
    bool wallet;
    bool onDeck;
    bool available;
    std::string message;
  };
  const std::string free = "・It is not listed.\n・It is not on the deck.";
  const std::string deckFail = std::string("・It is not listed.\n") + kRed + "・It is not on the deck." + kEnd;
  // Without a wallet the last line is wrapped in red whatever its own state. When the tackle is on
  // the deck that line is red already, so the expected text has two opening and two closing tags.
  const std::vector<Case> cases = {
      {"wallet, free tackle: the server decides", true, false, true, free},
      {"wallet, on the deck: the failing line is red", true, true, false, deckFail},
      {"no wallet, free tackle: never, last line red", false, false, false,
       std::string("・It is not listed.\n") + kRed + "・It is not on the deck." + kEnd},
      {"no wallet, failing last line: wrapped twice", false, true, false,
       std::string("・It is not listed.\n") + kRed + kRed + "・It is not on the deck." + kEnd + kEnd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetWalletCreated(c.wallet);
    // The server and the wallet store live on across the cases, so each one clears the deck before
    // placing the tackle; otherwise the second case's cell would still be there in the third.
    EditPlayer([&](PlayerState& p) {
      p.deck.clear();
      if (c.onDeck) p.deck[1] = DeckCell{p.lands.begin()->first, tackleId, std::nullopt};
    });
    auto vm = Make();
    Run(vm->LoadAsync("", Param(), {}));
    // The availabilities are asked for again after the load, so the texts checked below are those
    // of this call under the wallet state just set.
    Run(vm->OnGetTackleMethodAvailabilitiesApiAsync(true, id, {}));
    EXPECT_EQ(vm->TransferAvailability, c.available);
    EXPECT_EQ(vm->TransferUnavailableMessage, c.message);
  }
}

// Feeds hand-made tackles straight into SetTackle, so the mint rules are checked on their own,
// without edits to the server's model.
TEST_F(TackleDetailVmTest, MintRulesByRarityLevelCountAndCoolTime) {
  struct Case {
    const char* name;
    const char* rarity;
    int level;
    int minted;
    // Whole hours relative to the peer's clock: positive is still ahead, negative is past, and
    // nullopt leaves the tackle without a mintable time.
    std::optional<int> coolHours;  // the mintable time from now
    bool enable;
    bool coolTime;
    int max;
  };
  // A common tackle may be minted once and needs level 5: level 4 is refused, and so is level 9
  // with one mint done. A rare one has seven mints: at 2 of 7, three hours ahead blocks and shows
  // the cool time, one hour past allows. At 7 of 7 the cool time stays hidden although three hours
  // remain, because waiting would not help.
  const std::vector<Case> cases = {
      {"common level 5, no cool time", "COMMON", 5, 0, std::nullopt, true, false, 1},
      {"common level 4", "COMMON", 4, 0, std::nullopt, false, false, 1},
      {"common minted once", "COMMON", 9, 1, std::nullopt, false, false, 1},
      {"rare cooling down", "RARE", 6, 2, 3, false, true, 7},
      {"rare cool time over", "RARE", 6, 2, -1, true, false, 7},
      {"rare minted seven times", "RARE", 6, 7, 3, false, false, 7},
  };
  // One view model serves all the cases, so each SetTackle has to overwrite both flags; a value
  // left from the case before would fail the next one.
  auto vm = Make();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto t = std::make_shared<Tackle>();
    t->id = "5";
    t->rarity = c.rarity;
    t->level = c.level;
    t->mintingCount = c.minted;
    t->remainingPoint = "0";
    // For 3 this is now plus 10,800,000 ms, for -1 now minus 3,600,000 ms. The LL suffix makes the
    // multiplication 64-bit.
    if (c.coolHours) t->mintableAt = kiv::test::gameserver::FormatIsoMs(peerClock->NowMs() + *c.coolHours * 3600000LL);
    vm->SetTackle(t);
    EXPECT_EQ(vm->IsEnableMint, c.enable);
    EXPECT_EQ(vm->IsShowMintCoolTime, c.coolTime);
    EXPECT_EQ(vm->TackleMintMaxValue, c.max);
  }
}

// The preview looks at the level to be reached, not the current one: from 9 the next level is 10,
// which releases skill 1, while from 10 the next is 11, which releases none and gives skill number
// 0.
TEST_F(TackleDetailVmTest, LevelUpPreviewNamesTheSkillLevelAndTheTimeInHours) {
  struct Case {
    int level;
    int skillNum;
    bool release;
  };
  // The expected time text for 7200 seconds comes from the reference script, so the test does not
  // depend on the C++ formatting it checks.
  const auto hours = Oracle({{"hours", {"7200"}}})["hours"][0].get<std::string>();
  // The three releasing cases fit next level / 5 - 1: 10 gives 1, 15 gives 2 and 30 gives 5.
  for (const Case c : {Case{9, 1, true}, Case{10, 0, false}, Case{14, 2, true}, Case{29, 5, true}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    EditTackle(tackleId, [&](TackleState& t) { t.level = c.level; });
    auto vm = Make();
    Run(vm->LoadAsync("", Param(), {}));
    Run(vm->OnGetTackleDetailApiAsync(true, id, {}));
    // This call writes the shared levelUp dialog, which is why the expectations read levelUp and
    // not the view model. The dialog outlives the cases, so every field checked must be set anew
    // each time.
    Run(vm->OnPrepareUpgradingTackleLevelApiAsync(id, {}));
    EXPECT_TRUE(vm->IsEnableLevelUp);
    EXPECT_EQ(levelUp->SkillNum, c.skillNum);
    EXPECT_EQ(levelUp->IsReleaseSkill, c.release);
    EXPECT_EQ(levelUp->LevelUpTextViewModel->BeforeLevel, c.level);
    EXPECT_EQ(levelUp->LevelUpTextViewModel->AfterLevel, c.level + 1);
    // The order of the list matters to the reader: the UT cost comes first and the duration
    // second. The size is asserted before the entries are indexed.
    ASSERT_EQ(levelUp->CostPointList.size(), 2u);
    EXPECT_EQ(levelUp->CostPointList[0]->ConsumeType, EUIConsumeType::Cost);
    EXPECT_EQ(levelUp->CostPointList[0]->Value, "5");
    EXPECT_EQ(levelUp->CostPointList[1]->ConsumeType, EUIConsumeType::Time);
    EXPECT_EQ(levelUp->CostPointList[1]->Value, hours);
    // The balance of 100 covers the cost of 5, so there is no need to offer the purchase.
    EXPECT_FALSE(levelUp->IsShowBuyZavoButton);
  }
}

TEST_F(TackleDetailVmTest, HourTextsMatchTheShortestSinglePrecisionForm) {
  // Besides round results (86400 is 24, 5400 is 1.5) the list has values such as 1 and 3601, whose
  // quotient by 3600 has no exact binary form; there the number of digits printed shows whether
  // single precision was kept.
  const std::vector<std::string> seconds = {"7200", "5400", "1", "100000", "86400", "0.5", "3601", "123456789"};
  const auto expected = Oracle({{"hours", seconds}})["hours"];
  for (std::size_t i = 0; i < seconds.size(); ++i)
    EXPECT_EQ(DetailPageTexts::FloatText(DetailPageTexts::FloatOf(seconds[i]) / 3600.0f), expected[i].get<std::string>())
        << seconds[i] << " s";
  // Text after the number is an error: the whole string must be a number, so "1.5x" throws and is
  // not read as 1.5.
  EXPECT_THROW((void)DetailPageTexts::FloatOf(std::string("1.5x")), std::exception);
}

TEST_F(TackleDetailVmTest, LevelUpTakesTimeAndABoostEndsItOnce) {
  auto vm = Loaded();
  // The preview comes first because the commit is started through the delegate found in the dialog
  // after it, as the page's user would do.
  Run(vm->OnPrepareUpgradingTackleLevelApiAsync(id, {}));
  ASSERT_TRUE(levelUp->LevelUpApiAction);
  // Read before the commit, since the limit time is expected to be exactly 7,200,000 ms later; the
  // clock must not move in between.
  const std::int64_t startMs = peerClock->NowMs();
  Run(levelUp->LevelUpApiAction(id, {}));
  EXPECT_EQ(Count("upgradeTackleLevel"), 1u);
  // The cost is taken at the start of the level-up: 100 - 5 = 95, while the level is still 1.
  EXPECT_EQ(PeerUt(), "95");
  EXPECT_EQ(PeerTackle(tackleId).level, 1) << "the level moves when the level-up ends";
  EXPECT_EQ(vm->LevelUpLimitTime, plat::DateTime::FromUnixTimeMilliseconds(startMs + 7200 * 1000));
  ASSERT_TRUE(boost->LimitTimeData);
  // The boost dialog counts down to the same moment as the page, set by the level-up commit
  // without a separate preview.
  EXPECT_EQ(boost->LimitTimeData->LimitDateTimeValue, vm->LevelUpLimitTime);
  ASSERT_EQ(EventNames(), std::vector<std::string>{"TackleLevelUp"});
  // The level-up event carries the level at its start, 1; the boost event further down carries the
  // level reached, 2.
  EXPECT_EQ(IntParam(recorder->events[0], "cp_tackle_level"), 1);

  Run(vm->OnGetTackleDetailApiAsync(true, id, {}));
  EXPECT_TRUE(vm->IsUpgradingLevel);
  Run(vm->OnGetTackleMethodAvailabilitiesApiAsync(false, id, {}));
  EXPECT_FALSE(vm->LevelUpAvailability);

  // The boost is previewed while the level-up runs; it costs 2 and shows the step from 1 to 2.
  Run(vm->OnPrepareBoostingTackleLevelUpgradeAsync(id, {}));
  EXPECT_TRUE(boost->IsEnableBoost);
  EXPECT_EQ(boost->ErrorMessage, "");
  EXPECT_EQ(boost->CostPointData->Value, "2");
  EXPECT_EQ(boost->LevelUpValueData->BeforeLevel, 1);
  EXPECT_EQ(boost->LevelUpValueData->AfterLevel, 2);
  Run(boost->BoostApiAction(id, {}));
  EXPECT_EQ(Count("boostTackleLevelUpgrade"), 1u);
  const TackleState after = PeerTackle(tackleId);
  EXPECT_EQ(after.level, 2);
  // The boost ends the timer and does not merely shorten it: the level is 2, no end time is left,
  // and the balance is 95 - 2 = 93.
  EXPECT_FALSE(after.levelUpEndsAtMs);
  EXPECT_EQ(PeerUt(), "93");
  EXPECT_EQ(vm->TackleLevelValue, 2);
  // After the commit the dialog already shows the next step, 2 to 3, although no new preview was
  // asked for.
  EXPECT_EQ(boost->LevelUpValueData->BeforeLevel, 2);
  EXPECT_EQ(boost->LevelUpValueData->AfterLevel, 3);
  // The level gained brings 3 points, and the add-point dialog must offer the same amount as the
  // page shows.
  EXPECT_FLOAT_EQ(vm->RemainingPoint, 3.0f);
  EXPECT_FLOAT_EQ(addPoint->AvailablePoint, 3.0f);
  ASSERT_EQ(EventNames(), (std::vector<std::string>{"TackleLevelUp", "TackleBoost"}));
  EXPECT_EQ(IntParam(recorder->events[1], "cp_tackle_level"), 2);

  // Without a running level-up there is nothing to boost: the reasons, no new level.
  Run(vm->OnPrepareBoostingTackleLevelUpgradeAsync(id, {}));
  EXPECT_FALSE(boost->IsEnableBoost);
  EXPECT_EQ(boost->ErrorMessage, "No level-up is running.");
  EXPECT_TRUE(boost->IsShowBuyZavoButton);
}

TEST_F(TackleDetailVmTest, ALevelUpEndsByTheClock) {
  auto vm = Loaded();
  Run(vm->OnPrepareUpgradingTackleLevelApiAsync(id, {}));
  Run(levelUp->LevelUpApiAction(id, {}));
  // One second before the end of the 7200 the level-up still runs. With one more second the clock
  // stands exactly on the end time, and that already counts as finished. The page is read again
  // after each move, and no boost or other commit is needed for the level and its 3 points to
  // arrive.
  SecondsLater(7199);
  Run(vm->OnGetTackleDetailApiAsync(true, id, {}));
  EXPECT_TRUE(vm->IsUpgradingLevel);
  EXPECT_EQ(vm->TackleLevelValue, 1);
  SecondsLater(1);
  Run(vm->OnGetTackleDetailApiAsync(true, id, {}));
  EXPECT_FALSE(vm->IsUpgradingLevel);
  EXPECT_EQ(vm->TackleLevelValue, 2);
  EXPECT_FLOAT_EQ(vm->RemainingPoint, 3.0f);
}

TEST_F(TackleDetailVmTest, AShortBalanceRefusesWithReasonsAndTheCommitChangesNothing) {
  // One UT short of the cost of 5, set before the load so that the page starts from this balance.
  EditPlayer([](PlayerState& p) { p.ut = *kiv::test::gameserver::Amount::Parse("4"); });
  auto vm = Loaded();
  Run(vm->OnPrepareUpgradingTackleLevelApiAsync(id, {}));
  EXPECT_FALSE(vm->IsEnableLevelUp);
  EXPECT_EQ(vm->AlertDialogMessage, "The UT balance is not enough: 5 UT are needed.");
  EXPECT_TRUE(levelUp->IsShowBuyZavoButton);
  // The commit is tried in spite of the refused preview. The exception must reach the caller, and
  // afterwards the balance is still 4, no end time is set and no event is recorded.
  EXPECT_ANY_THROW(Run(levelUp->LevelUpApiAction(id, {})));
  EXPECT_EQ(PeerUt(), "4");
  EXPECT_FALSE(PeerTackle(tackleId).levelUpEndsAtMs);
  EXPECT_TRUE(recorder->events.empty()) << "a failed commit counts nothing";
}

// Follows one paid power-up and its two free retries. The tries left go 3, 2, 1, 0, and each
// answer leaves in the dialog the token that the next retry has to send.
TEST_F(TackleDetailVmTest, PowerUpRetriesWithTheTokenUntilNoneAreLeft) {
  auto vm = Loaded();
  Run(vm->OnPreparePowerUpSkillApiAsync(id, {}));
  EXPECT_TRUE(powerUp->IsEnablePowerUp);
  EXPECT_EQ(powerUp->RemainingTimes, 3);
  EXPECT_FLOAT_EQ(powerUp->MinRange, 0.1f);
  EXPECT_FLOAT_EQ(powerUp->MaxRange, 2.0f);
  ASSERT_TRUE(powerUp->PowerUpApiAction);

  // The first try pays 3 UT (100 to 97), lifts the skill from level 1 to 2, and fills the page,
  // the cut scene and the token together.
  Run(powerUp->PowerUpApiAction(id, powerUp->RetryToken, {}));  // no token yet: a new power-up
  EXPECT_EQ(PeerUt(), "97");
  EXPECT_EQ(vm->PowerUpRemainingTimes, 2);
  EXPECT_EQ(powerUpScene->RemainingTimes, 2);
  EXPECT_FLOAT_EQ(powerUpScene->PowerUpValue, 0.5f);
  EXPECT_FALSE(powerUp->RetryToken.empty());
  EXPECT_EQ(vm->SkillLevel, 2);
  EXPECT_FLOAT_EQ(vm->SkillPowerViewModel->SkillPowerValue, 1.5f);

  // Each pass reads the token from the dialog again, as the answer before it left it there. After
  // the last try the token is empty, so a further call would be a new power-up.
  for (const int left : {1, 0}) {
    Run(powerUp->PowerUpApiAction(id, powerUp->RetryToken, {}));
    EXPECT_EQ(vm->PowerUpRemainingTimes, left);
  }
  EXPECT_EQ(PeerUt(), "97") << "retries cost nothing more";
  EXPECT_TRUE(powerUp->RetryToken.empty());
  EXPECT_EQ(PeerTackle(tackleId).skillLevel, 2) << "retries replace the try, not the level";
  // The retries change the power from 1.5 to 2.5 while the level stays at 2.
  EXPECT_FLOAT_EQ(vm->SkillPowerViewModel->SkillPowerValue, 2.5f);
  // Power-ups go out under the same root field as the skill's unlock. The request variables tell a
  // new one from a retry: the first has no token or a null one, the second a string.
  const auto sent = RequestsOf("unlockTackleSkill");
  ASSERT_EQ(sent.size(), 3u);
  const auto first = nlohmann::json::parse(sent[0].variablesJson);
  EXPECT_TRUE(!first.contains("retryToken") || first["retryToken"].is_null()) << "a new power-up sends no token";
  EXPECT_TRUE(nlohmann::json::parse(sent[1].variablesJson)["retryToken"].is_string());
  ASSERT_EQ(recorder->events.size(), 3u);
  // Each try is counted, retries too, with the tries left after it: 2 for the first, 0 for the
  // third.
  EXPECT_EQ(IntParam(recorder->events[0], "cp_power_up_remaining_times"), 2);
  EXPECT_EQ(IntParam(recorder->events[2], "cp_power_up_remaining_times"), 0);
  EXPECT_TRUE(recorder->events[0].parameters.count("cp_is_great_success"));

  // A token the server did not hand out is refused.
  EXPECT_ANY_THROW(Run(vm->OnPowerUpSkillApiAsync(id, std::string("made-up"), {})));
}

TEST_F(TackleDetailVmTest, PowerUpRangeFollowsTheSkillEffect) {
  struct Case {
    const char* effect;
    float min;
    float max;
  };
  // Values that no case expects, so a range that the first preview did not write would be seen.
  powerUp->MinRange = 7;
  powerUp->MaxRange = 8;
  // The order of the cases matters. ITEM_USE sets no range of its own and expects 1 to 10 only
  // because REVIVAL ran just before it; each case has a new view model, but all of them share this
  // dialog.
  for (const Case c : {Case{"REVIVAL", 1, 10}, Case{"ITEM_USE", 1, 10}, Case{"SHIELD", 0.1f, 2}}) {
    SCOPED_TRACE(c.effect);
    EditTackle(tackleId, [&](TackleState& t) { t.skillEffect = c.effect; });
    auto vm = Loaded();
    Run(vm->OnPreparePowerUpSkillApiAsync(id, {}));
    EXPECT_FLOAT_EQ(powerUp->MinRange, c.min) << "ITEM_USE keeps the range the last preview set";
    EXPECT_FLOAT_EQ(powerUp->MaxRange, c.max);
  }
}

TEST_F(TackleDetailVmTest, UnlockReloadsTheTackleAndFillsTheCutScene) {
  // Skill level 0 is the locked state; the unlock brings it to 1.
  EditTackle(tackleId, [](TackleState& t) { t.skillLevel = 0; });
  auto vm = Loaded();
  EXPECT_FALSE(vm->IsUnlockedSkill);
  Run(vm->OnPrepareUnlockingTackleSkillApiAsync(id, {}));
  EXPECT_TRUE(unlock->IsEnableUnlockSKill);
  EXPECT_EQ(unlock->CostPointViewModel->Value, "3");
  ASSERT_TRUE(unlock->UnlockApiAction);
  // The commit sends a single unlock request, and the page then shows the new skill from the
  // tackle it read again.
  Run(unlock->UnlockApiAction(id, {}));
  EXPECT_EQ(Count("unlockTackleSkill"), 1u);
  EXPECT_TRUE(vm->IsUnlockedSkill);
  EXPECT_EQ(vm->SkillLevel, 1);
  // The cut scene is filled by the commit, so it can play at once. The effect is the page's own
  // object, which the pointer comparison below confirms.
  ASSERT_TRUE(unlockScene->SkillPowerViewModel);
  EXPECT_FLOAT_EQ(unlockScene->SkillPowerViewModel->SkillPowerValue, 1.5f);
  EXPECT_EQ(unlockScene->SkillEffectViewModel, vm->SkillEffectViewModel);
  ASSERT_EQ(EventNames(), std::vector<std::string>{"TackleSkillUnlock"});
  // This event is sent with a null parameter pointer, not with an empty set.
  EXPECT_FALSE(recorder->events[0].hasParameters);
}

TEST_F(TackleDetailVmTest, AddPointsSpendsWithinWhatIsLeft) {
  // The server counts points in tenths, so 25 is the 2.5 that the dialog offers.
  EditTackle(tackleId, [](TackleState& t) { t.remainingPointTenths = 25; });
  auto vm = Loaded();
  EXPECT_FLOAT_EQ(addPoint->AvailablePoint, 2.5f);
  auto points = std::make_shared<ConsumeRemainingPointInput>();
  points->lurePoint = "1.5";
  points->reelPoint = "0";
  points->linePoint = "0";
  points->rodPoint = "0.5";
  // Points are spent directly, with no preview step. The request asks for 1.5 + 0.5 = 2.0 of 2.5,
  // which leaves 5 tenths. Lure then reads 11.5 and rod 10.5, so both started from 10.
  Run(addPoint->ConsumeRemainingPointApiAction(id, points, {}));
  EXPECT_EQ(PeerTackle(tackleId).remainingPointTenths, 5);
  EXPECT_FLOAT_EQ(vm->RemainingPoint, 0.5f);
  EXPECT_FLOAT_EQ(vm->LurePointValueViewModel->AddValue, 1.5f);
  EXPECT_FLOAT_EQ(addPoint->LureData->CurrentValue, 11.5f);
  EXPECT_FLOAT_EQ(addPoint->RodData->CurrentValue, 10.5f);
  ASSERT_EQ(EventNames(), std::vector<std::string>{"TackleAddPoint"});
  EXPECT_EQ(TextParam(recorder->events[0], "cp_lure_point"), "1.5");
  EXPECT_EQ(TextParam(recorder->events[0], "cp_rod_point"), "0.5");

  // The rod's 0.5 is still set in the same input object, so this asks for 1.5 in all. The refusal
  // must leave the 5 tenths and the single recorded event as they were.
  points->lurePoint = "1";  // more than the half point left
  EXPECT_ANY_THROW(Run(addPoint->ConsumeRemainingPointApiAction(id, points, {})));
  EXPECT_EQ(PeerTackle(tackleId).remainingPointTenths, 5);
  EXPECT_EQ(recorder->events.size(), 1u);
}

TEST_F(TackleDetailVmTest, ListingIsRefusedAtZeroThenListedOnceAndWithdrawn) {
  auto vm = Loaded();
  // A price of zero is refused in the preview, with the reason in the page's alert text and no
  // exception.
  Run(vm->OnPrepareListingTackleApiAsync(id, "0", {}));
  EXPECT_FALSE(vm->IsEnableListing);
  EXPECT_EQ(vm->AlertDialogMessage, "The price must be above zero: 0");

  Run(vm->OnPrepareListingTackleApiAsync(id, "12.50", {}));
  EXPECT_TRUE(vm->IsEnableListing);
  // The price is shown in its shortest form, so "12.50" becomes "12.5"; that form is what is sent
  // and stored.
  EXPECT_EQ(confirmSell->ListPriceValue, "12.5");
  EXPECT_EQ(confirmSell->TransactionFee, "0.05");
  EXPECT_EQ(confirmSell->ArtistRoyalties, "0.025");
  EXPECT_EQ(confirmSell->OceanConservationValue, "0") << "a fee the preview lacks reads 0";
  EXPECT_EQ(confirmSell->UIConfirmTackleSellDialogNftType, UIConfirmTackleSellDialogNftType::Tackle);
  ASSERT_TRUE(confirmSell->ListingApiAction);
  // The commit takes the asset and the price from the dialog itself, so this also checks that the
  // preview left both there ready to use.
  Run(confirmSell->ListingApiAction(ObjectId(confirmSell->AssetId), confirmSell->ListPriceValue, {}));
  EXPECT_EQ(Count("listTackle"), 1u);
  EXPECT_EQ(PeerTackle(tackleId).listPrice, std::optional<std::string>("12.5"));
  EXPECT_EQ(vm->SellLabelViewModel->PriceValue, "12.5");
  ASSERT_EQ(EventNames(), std::vector<std::string>{"MarketList"});
  EXPECT_EQ(TextParam(recorder->events[0], "cp_item_type"), "Tackle");
  EXPECT_EQ(TextParam(recorder->events[0], "cp_market_price"), "12.5");

  Run(vm->OnGetMarketInfoApiAsync({}));  // the page-common cache is full again
  // With the cache filled by the read above, a further market read would send nothing. The count
  // therefore rises by exactly one after the withdrawal only if the withdrawal emptied the cache.
  const std::size_t marketReads = Count("marketInfo");
  Run(vm->OnCancelListingTackleApiAsync(id, {}));
  EXPECT_FALSE(PeerTackle(tackleId).listPrice);
  EXPECT_EQ(recorder->events.size(), 1u) << "a withdrawal counts nothing";
  Run(vm->OnGetMarketInfoApiAsync({}));
  EXPECT_EQ(Count("marketInfo"), marketReads + 1) << "the withdrawal cleared the page-common cache";
}

TEST_F(TackleDetailVmTest, ADelegateOutlivingItsPageEndsWithoutACall) {
  auto vm = Loaded();
  Run(vm->OnPrepareUpgradingTackleLevelApiAsync(id, {}));
  ASSERT_TRUE(levelUp->LevelUpApiAction);
  // This drops the test's only reference. The cancellation below shows that the delegate does not
  // keep the view model alive and notices that it is gone before any request or event is made.
  vm.reset();  // the page closed; the shared dialog keeps its delegate
  EXPECT_THROW(Run(levelUp->LevelUpApiAction(id, {})), plat::OperationCanceledException);
  EXPECT_EQ(Count("upgradeTackleLevel"), 0u);
  EXPECT_TRUE(recorder->events.empty());
}

TEST_F(TackleDetailVmTest, OfflineTwinAnswersEverySlotWithoutTheServer) {
  // Must come before Make, which reads the flag to choose the view model. TearDown puts the flag
  // back for later tests.
  kiv::Kiv::SetOnline(false);
  auto vm = Make();
  ASSERT_TRUE(std::dynamic_pointer_cast<UITackleDetailTestMainViewModel>(vm));
  const std::size_t from = LogSize();
  Run(vm->LoadAsync("", Param(UITackleDetailDisplayMode::MarketMode), {}));
  EXPECT_EQ(vm->DisplayMode, UITackleDetailDisplayMode::MarketMode);
  EXPECT_TRUE(vm->ListingAvailability && vm->MintAvailability && vm->RepairAvailability && vm->TransferAvailability &&
              vm->UnlockSkillAvailability && vm->LevelUpAvailability);
  // Fixed sample texts, the same whatever the tackle's state, since nothing is asked of the
  // server.
  EXPECT_EQ(vm->TransferUnavailableMessage, "・aaa\n・bbb\n・ccc");
  EXPECT_EQ(vm->ZoneNum, 1);
  EXPECT_EQ(confirmSell->ListPriceUnit, ETokenType::NT);

  Run(vm->OnPrepareUpgradingTackleLevelApiAsync(id, {}));
  EXPECT_TRUE(vm->IsEnableLevelUp);
  Run(vm->OnPrepareListingTackleApiAsync(id, "3.3", {}));
  EXPECT_EQ(confirmSell->ListPriceValue, "3.3");
  Run(vm->OnPreparePowerUpSkillApiAsync(id, {}));
  EXPECT_EQ(vm->PowerUpRemainingTimes, 3);
  // No token means a new power-up: the tries left go from 3 to 2 and the skill reaches level 1.
  // The retry below sends the twin's fixed token and leaves the level at 1.
  Run(vm->OnPowerUpSkillApiAsync(id, std::nullopt, {}));
  EXPECT_EQ(vm->PowerUpRemainingTimes, 2);
  EXPECT_EQ(vm->SkillLevel, 1);
  EXPECT_FLOAT_EQ(vm->SkillPowerViewModel->SkillPowerValue, 0.7f);
  EXPECT_EQ(powerUp->RetryToken, UITackleDetailTestMainViewModel::kOfflineRetryToken);
  Run(vm->OnPowerUpSkillApiAsync(id, powerUp->RetryToken, {}));
  EXPECT_EQ(vm->SkillLevel, 1) << "a retry keeps the level";
  // The offline boost takes the new level from the dialog's AfterLevel, so the test puts a 4 there
  // by hand and expects the page to show it.
  boost->LevelUpValueData = std::make_shared<UILevelUpTextViewModel>();
  boost->LevelUpValueData->AfterLevel = 4;
  Run(vm->OnBoostTackleLevelUpgradeApiAsync(id, {}));
  EXPECT_EQ(vm->TackleLevelValue, 4);
  // These calls have no result to compare; they are run so that the check of the log size covers
  // them as well.
  Run(vm->OnGetTackleDetailApiAsync(true, id, {}));
  Run(vm->OnCancelListingTackleApiAsync(id, {}));
  Run(vm->OnGetHeaderInfoApiAsync({}));
  Run(vm->OnUnlockTackleSkillApiAsync(id, {}));
  EXPECT_EQ(LogSize(), from) << "offline, no request reaches the server";
  EXPECT_TRUE(recorder->events.empty()) << "offline, no analytics";
}

}  // namespace
}  // namespace nerolu::test
