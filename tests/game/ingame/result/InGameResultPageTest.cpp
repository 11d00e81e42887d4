// The result page on hand-made finish records: each outcome's row, the turbo game, the
// empty game, the offline page; the balloon's overlap rule; the past game's summary with
// its own date.

#include "tests/game/ingame/result/InGameResultPageSupport.h"

#include "game/ingame/result/UICommonResultHistory.h"
#include "game/ui/controls/display/UsdEquivalentText.h"
#include "platform/time/UtcClock.h"
#include "platform/text/DateTimeFormatter.h"

namespace nerolu::test {
namespace {

// Five hits cover the four known results and one unknown name. The new mark needs both a first
// catch and a success: the broken line and the miss are first catches too, yet neither shows it.
TEST_F(InGameResultPageTest, EachOutcomeHasItsIconBackgroundVeilAndNewMark) {
  OpenHome();
  OpenResult(HandMadeFinish({HandMadeHit("SUCCESS", "0.5", true), HandMadeHit("LINE_BROKEN", "2", true),
                             HandMadeHit("TACKLE_BROKEN", "3", false), HandMadeHit("MISS", "4", true),
                             HandMadeHit("Success", "5", true)},
                            true, "12", "0", "10"));
  struct Expected {
    const char* icon;
    const char* bg;
    bool veil;
    bool isNew;
  };
  // The template's look stays for a result the row does not know (named in another case).
  const auto& templateRow = *page->transform().Find("Templates/ResultContent")->gameObject().GetComponent<UIResultContent>();
  const Expected expected[] = {{"result_icon_get", "result_bg_get", false, true},
                               {"result_icon_line_broken", "result_bg_miss", true, false},
                               {"result_icon_tackle_broken", "result_bg_miss", true, false},
                               {"result_icon_miss", "result_bg_miss", true, false},
                               {"", "", true, true}};
  (void)templateRow;
  // Fatal on purpose, since Row(i) below fetches children by index and needs all five.
  ASSERT_EQ(Rows().childCount(), 5);
  for (int i = 0; i < 5; ++i) {
    const auto row = Row(i);
    const auto& t = row->transform();
    EXPECT_EQ(t.Find("Icon")->gameObject().GetComponent<plat::Image>()->spriteName(), expected[i].icon) << i;
    EXPECT_EQ(t.Find("Bg")->gameObject().GetComponent<plat::Image>()->spriteName(), expected[i].bg) << i;
    EXPECT_EQ(t.Find("Filter")->gameObject().activeSelf(), expected[i].veil) << i;
    EXPECT_EQ(t.Find("NewIcon")->gameObject().activeSelf(), expected[i].isNew) << i;
  }
  // "Success" differs from "SUCCESS" only in case and still reads as Unknown, which is why the
  // fifth row keeps the veil and the new mark of the template.
  EXPECT_EQ(page->ViewModelOfPage()->ResultContentViewModelList[4]->State, EGameFinishResultHitResult::Unknown)
      << "the names are read as the server writes them";
  // A turbo game: the logo in place of the play time; a whole weight has no size tag;
  // the energy shows as spent.
  EXPECT_TRUE(Shown("Summary/TurboZavoLogo"));
  EXPECT_FALSE(Shown("Summary/PlayTimeContent"));
  EXPECT_EQ(TextAt("Summary/WeightGroup/WeightTotal"), "12");
  EXPECT_EQ(TextAt("Summary/EnergyPoint/Value"), "-10");
  EXPECT_EQ(TextAt("Summary/ZavoPoint/Value"), "+0.000");
  // The content's height follows the number of rows: 122 for each plus 36 for the margin, so 5
  // rows give 646.
  EXPECT_FLOAT_EQ(page->transform().Find("List/Content")->gameObject().GetComponent<plat::RectTransform>()->sizeDelta.y,
                  5 * 122.0f + 36.0f);
}

TEST_F(InGameResultPageTest, ThePointsTheirDollarsAndTheEnergyKeepTheServersDigits) {
  // Beyond a float's 24 bits; the server's dollar rate of UT is 0.05.
  OpenHome();
  // 16777217 is 2^24 + 1, the first whole number a float cannot hold; it would turn into 16777216.
  // The points have twelve digits, also more than a float keeps.
  OpenResult(HandMadeFinish({HandMadeHit("SUCCESS", "1", true)}, false, "1", "123456789.123", "16777217"));
  const auto viewModel = page->ViewModelOfPage();
  EXPECT_EQ(viewModel->ZavoPoints(), plat::Decimal::Parse("123456789.123"));
  EXPECT_EQ(TextAt("Summary/ZavoPoint/Value"), "+123456789.123");
  EXPECT_EQ(TextAt("Summary/EnergyPoint/Value"), "-16777217");
  // Fatal, because the optional is dereferenced on the next lines.
  ASSERT_TRUE(viewModel->UsdValue.has_value());
  // 123456789.123 * 0.05 = 6172839.45615 exactly. The stored value keeps all five places, and
  // rounding to 6172839.46 happens only in the text.
  EXPECT_EQ(*viewModel->UsdValue, plat::Decimal::Parse("6172839.45615"));
  EXPECT_EQ(UsdEquivalentText::Format(*viewModel->UsdValue), "6172839.46");
  // The share text takes the points without the plus sign that the summary puts before them.
  EXPECT_EQ(InGameResultTexts::NativeShareText(viewModel->ZavoPoints(), nullptr), "123456789.123 $FYNQ");
}

// Each text goes into both the yield and the spent energy, so the two readers are held to the same
// parsing. No page is needed, as both work on the bare record.
TEST(InGameResultPointsTest, TheFinishsPointsAndEnergyReadExactly) {
  struct Case {
    const char* text;
    const char* points;  // as the points part shows them (at most four places)
  };
  // The inputs cover a value past a float's whole numbers, a long fraction, a value of 18 places
  // that shows as 0 once cut to four, a thousands comma and an exponent (2.5e3 is 2500).
  const Case cases[] = {{"16777217", "+16777217"},
                        {"123456789.123", "+123456789.123"},
                        {"0.000000000000000001", "+0"},
                        {"1,234.5", "+1234.5"},
                        {"2.5e3", "+2500"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    GameFinishResult finish;
    auto yield = std::make_shared<Yield>();
    yield->amount = std::string(c.text);
    finish.yields = std::vector<std::shared_ptr<Yield>>{yield};
    finish.spentEnergyAmount = std::string(c.text);
    const plat::Decimal points = UIInGameResultMainViewModel::FinishZavoPoints(finish);
    // Spent energy is returned negative: "16777217" reads as -16777217, and multiplying by minus
    // one has to give back exactly the points read from the same text.
    EXPECT_EQ(points, UIInGameResultMainViewModel::FinishSpentEnergy(finish) * plat::Decimal::MinusOne);
    EXPECT_EQ("+" + PointIconAndValueText::Format(points), c.points);
  }
  EXPECT_EQ(UIInGameResultMainViewModel::FinishZavoPoints(GameFinishResult{}), plat::Decimal::Zero) << "no yields";
  GameFinishResult malformed;
  // Text that is not a number throws and is not taken as zero, unlike a record with no yields,
  // which counts as zero points.
  malformed.spentEnergyAmount = std::string("lots");
  EXPECT_THROW((void)UIInGameResultMainViewModel::FinishSpentEnergy(malformed), std::invalid_argument);
}

// With no rows the height is 0 * 122 + 36 = 36, and the box takes the place of the list's
// background. The game is not turbo, so the play time shows: 185 seconds are 3 minutes and 5
// seconds.
TEST_F(InGameResultPageTest, AGameWithoutHitsShowsTheCoolerBox) {
  OpenHome();
  OpenResult(HandMadeFinish({}, false, "0", "0", "10"));
  EXPECT_EQ(Rows().childCount(), 0);
  EXPECT_TRUE(Shown("List/CoolerBox"));
  EXPECT_FALSE(Shown("List/ZavoAreaBg"));
  EXPECT_FLOAT_EQ(page->transform().Find("List/Content")->gameObject().GetComponent<plat::RectTransform>()->sizeDelta.y,
                  36.0f);
  EXPECT_EQ(TextAt("Summary/PlayTimeContent/PlayTime"), "00:03:05");
}

TEST_F(InGameResultPageTest, OfflineThePageOpensOnItsEmptyViewModel) {
  OpenHome(false);
  // Counted after Home has opened, so that only calls made by opening the result page can change
  // the number.
  const auto usdBefore = peer.Count("usdAutoRates");
  // The record holds a hit and points on purpose: the empty list and the bare "GameID: " below
  // show that offline the page does not use it.
  OpenResult(HandMadeFinish({HandMadeHit("SUCCESS", "1", true)}, false, "1", "1", "10"));
  const auto viewModel = page->ViewModelOfPage();
  ASSERT_NE(viewModel, nullptr);
  const auto& viewModelObject = *viewModel;
  // typeid needs the object itself to give its dynamic type; applied to the shared pointer it
  // would name only the pointer's type.
  EXPECT_EQ(typeid(viewModelObject), typeid(UIInGameResultTestMainViewModel));
  EXPECT_EQ(Rows().childCount(), 0);
  EXPECT_EQ(peer.Count("usdAutoRates"), usdBefore) << "offline asks the server nothing";
  EXPECT_TRUE(Shown("List/CoolerBox"));
  EXPECT_EQ(TextAt("Summary/GameId"), "GameID: ");
  EXPECT_EQ(page->ViewModel(), page->ViewModelOfPage()) << "the opening ran to its end and bound the empty view model";
}

// Each rectangle is x, y, width, height. {10, 0, 10, 10} starts at x = 10, just where the first
// one ends, so they share an edge but no inner point and do not overlap. {2, 2, 1, 1} lies wholly
// inside, which counts as overlap though no edges cross.
TEST(InGameResultOverlapTest, RectanglesOverlapOnlyWhenTheyShareAnInnerPoint) {
  struct Case {
    glm::vec4 a;
    glm::vec4 b;
    bool overlap;
  };
  for (const auto& c : {Case{{0, 0, 10, 10}, {5, 5, 10, 10}, true}, Case{{0, 0, 10, 10}, {10, 0, 10, 10}, false},
                        Case{{0, 0, 10, 10}, {0, 10, 10, 10}, false}, Case{{0, 0, 10, 10}, {2, 2, 1, 1}, true},
                        Case{{0, 0, 10, 10}, {-20, 0, 10, 10}, false}})
    EXPECT_EQ(UIInGameResult::IsOverlapping(c.a, c.b), c.overlap) << c.b.x << "," << c.b.y;
}

/// The summary of one past game from a template of the test.
class PastGameSummaryTest : public InGameResultPageTest {
 protected:
  // Stores a small prefab, loads it and returns the component of a fresh copy. The component's
  // three text fields name child objects, so "Date", "Weight" and "PlayTime" must match the
  // children's names. The copy is kept in object_, which TextOf reads, so this has to run first.
  std::shared_ptr<UICommonResultHistory> MakeSummary() {
    Put("UI/ResultHistory.prefab", std::string(R"({"name": "ResultHistory", "rect": true,
      "components": [{"$type": "UICommonResultHistory", "txtNowDatetime": "Date", "weightTotalText": "Weight",
                      "playTimeText": "PlayTime"}],
      "children": [
        {"name": "Date", "rect": true, "components": [{"$type": "RichText"}, {"$type": "UIText", "text": ""}]},
        {"name": "Weight", "rect": true, "components": [{"$type": "RichText"}, {"$type": "UIText", "text": ""}]},
        {"name": "PlayTime", "rect": true, "components": [{"$type": "RichText"}, {"$type": "UIText", "text": ""}]}]})"));
    auto handle = store.LoadAsset<plat::GameObject>("UI/ResultHistory.prefab");
    EXPECT_EQ(handle.Status(), plat::AsyncOperationStatus::Succeeded);
    object_ = plat::GameObject::Instantiate(*handle.Result());
    return object_->GetComponent<UICommonResultHistory>();
  }
  // Reads from the summary's own copy and not from page, which this fixture's test never opens.
  // The path must exist, as nothing here is checked for null.
  std::string TextOf(const char* path) const {
    return object_->transform().Find(path)->gameObject().GetComponent<UIText>()->GetText();
  }
  std::shared_ptr<plat::GameObject> object_;
};

TEST_F(PastGameSummaryTest, APastGameShowsItsOwnDateAndAPlainSummaryTheTimeOfTheRefresh) {
  // The clock stays put for the whole test, so Now() in the checks gives the same time the summary
  // read at its refresh.
  plat::ManualUtcClock clock(plat::DateTime(2026, 12, 28, 21, 0, 0, 0, plat::DateTimeKind::Utc));
  const auto summary = MakeSummary();
  auto past = std::make_shared<UIResultHistoryViewModel>();
  // About a year before the clock's time, so the two date texts differ in whatever time zone the
  // test runs. It is set in UTC, and the check converts it to local time as the summary does.
  past->PlayedAt = plat::DateTime(2025, 12, 24, 18, 30, 0, 0, plat::DateTimeKind::Utc);
  past->TotalWeight = "1234.5";
  past->PlayTime = "00:03:05";
  auto bind = summary->InitializeAsync(past, {});
  engine.RunUntilComplete(bind, 100);
  const std::string locale = kiv::KivLocalize::GetSelectLocaleCode();
  EXPECT_EQ(TextOf("Date"), InGameResultTexts::DateText(locale, past->PlayedAt->ToLocalTime()));
  EXPECT_NE(TextOf("Date"), InGameResultTexts::DateText(locale, plat::DateTime::Now())) << "not the refresh's time";
  // The whole part gets its thousands comma and the fraction is set off by a size tag; a whole
  // weight such as "12" has no tag.
  EXPECT_EQ(TextOf("Weight"), "1,234<size=40>.5");
  EXPECT_EQ(TextOf("PlayTime"), "00:03:05");

  // A summary that carries no time shows the time of its refresh; the button does nothing.
  auto plain = std::make_shared<UIResultHistoryViewModel>();
  // PlayedAt is left unset, and the same summary is bound a second time, so the first game's date
  // must not remain.
  plain->TotalWeight = "3";
  auto rebind = summary->InitializeAsync(plain, {});
  engine.RunUntilComplete(rebind, 100);
  EXPECT_EQ(TextOf("Date"), InGameResultTexts::DateText(locale, plat::DateTime::Now()));
  summary->OnClickButton();

  // With an action the button runs it.
  int clicks = 0;
  // Set after the view model was bound, so this also shows that the action is looked up at the
  // click. The counter is captured by reference and outlives the clicks.
  plain->OnButtonClicked = [&clicks](plat::CancellationToken) -> plat::Task<> {
    ++clicks;
    co_return;
  };
  summary->OnClickButton();
  // No frame is stepped between the click and this check, so the action has to run within the
  // click itself.
  EXPECT_EQ(clicks, 1);
  // The summary is not under any page, so the test removes it itself and steps a frame to let the
  // destruction finish before TearDown.
  plat::Object::Destroy(object_.get());
  engine.StepFrames(1);
}

}  // namespace
}  // namespace nerolu::test
