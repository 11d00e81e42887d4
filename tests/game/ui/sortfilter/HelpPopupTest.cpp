// The help pop-up: its text split into sections (checked against an independent parse with
// the regular-expression library), the sections it builds, the layout one frame after it is
// shown (once per content), the table sections and the table rows' amounts.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/ui/help/HelpText.h"
#include "game/ui/help/UIHelpPopup.h"
#include "game/ui/help/UITableColumnTableColumn.h"
#include "platform/assets/ObjectTreeReader.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/list/ScrollRect.h"
#include "tests/game/ui/sortfilter/SortFilterTestSupport.h"

namespace nerolu {
namespace {

/// The reference: split with a regular expression, the title and body with the patterns
/// "<([^\n]*)>" and ">\r?\n([\s\S]*)" (a carriage return belongs to the title line).
std::vector<HelpTextSection> ReferenceHelpParse(const std::string& text, const std::vector<std::int32_t>& skip) {
  std::vector<std::string> pieces;
  const std::regex cut("---");
  // The -1 asks for the text between the matches. "------<A>\nx---" gives "", "" and "<A>\nx"
  // here, and the trailing rule below adds a fourth, empty piece.
  std::sregex_token_iterator it(text.begin(), text.end(), cut, -1), end;
  for (; it != end; ++it) pieces.push_back(*it);
  // The split keeps a trailing empty piece that the token iterator drops.
  if (text.size() >= 3 && text.compare(text.size() - 3, 3, "---") == 0) pieces.emplace_back();
  if (text.empty()) pieces.emplace_back();
  std::vector<HelpTextSection> sections;
  // The match is greedy within one line, so it runs from the first '<' to the last '>' there:
  // "<a<b>c>" has the title "a<b>c".
  const std::regex title("<([^\\n]*)>");
  // The body starts after the first '>' that stands right before a line break, so "<T> tail\nbody"
  // has a title but no body. [\s\S] is used because a dot does not match line breaks.
  const std::regex body(">\\r?\\n([\\s\\S]*)");
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // A skipped piece still uses up its number: with 0 skipped, the section B keeps index 1.
    if (std::find(skip.begin(), skip.end(), static_cast<std::int32_t>(i)) != skip.end()) continue;
    HelpTextSection s;
    s.index = static_cast<std::int32_t>(i);
    std::smatch m;
    if (std::regex_search(pieces[i], m, title)) s.title = m[1];
    std::string b;
    if (std::regex_search(pieces[i], m, body)) b = m[1];
    const auto first = b.find_first_not_of(" \t\r\n");
    const auto last = b.find_last_not_of(" \t\r\n");
    // Only a body that is nothing but the marker makes a table, with blanks and line breaks around
    // it ignored: " {{Table}} \r\n" counts.
    s.isTable = first != std::string::npos && b.substr(first, last - first + 1) == "{{Table}}";
    if (!s.isTable) s.body = b;
    sections.push_back(s);
  }
  return sections;
}

// Every text is checked twice: in full against the reference parse, and by its titles against a
// written list. A mistake made by both parsers alike would still show up in the titles.
TEST(HelpTextTest, SectionsTitlesAndBodiesAgreeWithTheReferenceParse) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::int32_t> skip;
    std::vector<std::string> titles;
  };
  const std::vector<Case> cases{
      {"LF then CR LF", "<A>\nfirst\n---\n<B>\r\nsecond", {}, {"A", "B"}},
      {"skip 0", "<A>\nfirst\n---\n<B>\r\nsecond", {0}, {"B"}},
      {"skip both", "<A>\nfirst\n---\n<B>\r\nsecond", {0, 1}, {}},
      {"table", "<Fees>\r\n {{Table}} \r\n---\n<After>\nbody", {}, {"Fees", "After"}},
      {"no marks", "plain words", {}, {""}},
      {"empty pieces", "------<A>\nx---", {}, {"", "", "A", ""}},
      {"widest title on one line", "<a<b>c>\nbody<x>", {}, {"a<b>c"}},
      {"a title on a later line", "no mark\n< T >\nbody", {}, {" T "}},
      {"a carriage return inside the title line", "<T>\rstill title>\nbody", {}, {"T>\rstill title"}},
      {"a '>' without a line break first", "<T> tail\nbody", {}, {"T"}},
      {"four dashes", "<A>\nx----<B>\ny", {}, {"A", "B"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = ParseHelpText(c.text, "", c.skip);
    const auto want = ReferenceHelpParse(c.text, c.skip);
    // Fatal, because the loop below uses one index for both lists.
    ASSERT_EQ(got.size(), want.size());
    std::vector<std::string> titles;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].index, want[i].index);
      EXPECT_EQ(got[i].title, want[i].title);
      EXPECT_EQ(got[i].body, want[i].body);
      EXPECT_EQ(got[i].isTable, want[i].isTable);
      titles.push_back(got[i].title);
    }
    EXPECT_EQ(titles, c.titles);
  }
  const auto two = ParseHelpText("<A>\nfirst\n---\n<B>\r\nsecond", "", {});
  // The line break before the dashes belongs to the first body, while the carriage return after
  // <B> belongs to neither the title nor the body.
  EXPECT_EQ(two[0].body, "first\n");
  EXPECT_EQ(two[1].body, "second");
  EXPECT_TRUE(ParseHelpText("<Fees>\n{{Table}}\n", "", {})[0].body.empty()) << "a table section has no body";
}

TEST(HelpTextTest, TheVariableReplacesEveryPlaceholderOnlyWhenGiven) {
  const std::string text = "<Up to {0}>\n{0} tries, then {0} more";
  const auto five = ParseHelpText(text, "5", {});
  // The replacement covers the title as well as the body, and every occurrence in it.
  EXPECT_EQ(five[0].title, "Up to 5");
  EXPECT_EQ(five[0].body, "5 tries, then 5 more");
  EXPECT_EQ(ParseHelpText(text, "", {})[0].body, "{0} tries, then {0} more");
}

// The row's amounts keep every digit up to the format's five places: above 2^24, with
// eighteen places, and at the decimal's widest.
TEST(HelpTextTest, TableRowAmountsUseThousandsAndUpToFiveDecimals) {
  struct AmountCase {
    const char* amount;
    // The unit picks the suffix: GT and UT are written with a dollar sign, NT without one.
    ETokenType unit;
    const char* text;
  };
  // 1.234567 is rounded at the fifth place to 1.23457, 2.50 loses its trailing zero and 10^-18
  // comes out as 0. 16777217 is 2^24 + 1, the first whole number a float cannot hold, and the last
  // amount is 2^96 - 1.
  const AmountCase cases[] = {
      {"1234.5", ETokenType::GT, "1,234.5 $GT"},
      {"0", ETokenType::GT, "0 $GT"},
      {"2.50", ETokenType::GT, "2.5 $GT"},
      {"1.234567", ETokenType::GT, "1.23457 $GT"},
      {"1000000", ETokenType::NT, "1,000,000 NT"},
      {"1234567.12346", ETokenType::UT, "1,234,567.12346 $UT"},
      {"16777217", ETokenType::UT, "16,777,217 $UT"},
      {"0.000000000000000001", ETokenType::NT, "0 NT"},
      {"12345678901.123456789012345678", ETokenType::NT, "12,345,678,901.12346 NT"},
      {"79228162514264337593543950335", ETokenType::UT, "79,228,162,514,264,337,593,543,950,335 $UT"},
  };
  for (const AmountCase& c : cases)
    EXPECT_EQ(UITableColumnTableColumn::AmountText(plat::Decimal::Parse(c.amount), c.unit), c.text) << c.amount;
}

// Splits a pop-up's life into steps that a test takes in order: MakePopup gives a hidden copy,
// Build fills it from a view model, and the test shows it and steps frames to get the layout.
class HelpPopupFixture : public test::SortFilterFixture {
 protected:
  void SetUp() override {
    SortFilterFixture::SetUp();
    StartProvider({});
  }
  /// A live pop-up whose sections are `sectionHeight` high, hidden.
  std::shared_ptr<UIHelpPopup> MakePopup(float sectionHeight) {
    // The detached template is kept in the fixture, so it lives as long as the copies made from it
    // are in use.
    templates.push_back(plat::ObjectTreeReader::ReadDetached(test::SfHelpPopup("Popup", sectionHeight)));
    auto popup = kiv::Kiv::InstantiatePrefab<UIHelpPopup>(templates.back());
    // Hidden straight away, so that the layout belongs to the showing that the test itself starts.
    popup->gameObject().SetActive(false);
    return popup;
  }
  void Build(const std::shared_ptr<UIHelpPopup>& popup, const std::shared_ptr<UIHelpPopupViewModel>& model) {
    auto init = popup->InitializeViewAsync(model, {});
    // Waits for the sections to be built. The layout is not part of this; it follows once the
    // pop-up is shown.
    engine.RunUntilComplete(init);
  }
  static plat::RectTransform& Rect(const std::shared_ptr<UIHelpPopup>& popup, const std::string& path) {
    // The path must exist and lead to an object with a RectTransform, as neither is checked here.
    return static_cast<plat::RectTransform&>(test::SortFilterFixture::SfFind(popup->gameObject(), path)->transform());
  }
  static std::string Sections(const std::shared_ptr<UIHelpPopupViewModel>& model) {
    std::string titles;
    // Brackets around each title let one string comparison cover both the number and the order of
    // the sections, as in "[A][B]".
    for (const auto& s : model->PopupContentDataList) titles += "[" + s->Title + "]";
    return titles;
  }
  std::vector<std::shared_ptr<plat::GameObject>> templates;
};

TEST_F(HelpPopupFixture, OneFrameAfterShowingTheBackgroundFitsTheContentUpToMaxHeight) {
  struct Case {
    int sections;
    float sectionHeight;
    float background;
    bool scrolls;
  };
  // The background is the content plus 92: 3 * 100 + 92 = 392. 4 * 185 + 92 = 832 just reaches the
  // maximum and does not scroll yet, while 4 * 250 + 92 = 1092 is cut to 832 and does.
  for (const Case c : {Case{3, 100, 392, false}, Case{4, 185, 832, false}, Case{4, 250, 832, true}}) {
    SCOPED_TRACE(c.sections * c.sectionHeight);
    auto popup = MakePopup(c.sectionHeight);
    auto model = std::make_shared<UIHelpPopupViewModel>();
    std::string text;
    // The separator goes in front of every section but the first; one at the end would add an
    // empty section and spoil the height.
    for (int i = 0; i < c.sections; ++i) text += (i ? "---" : "") + std::string("<S") + std::to_string(i) + ">\nbody";
    model->PopupStringContent = text;
    Build(popup, model);
    EXPECT_FALSE(model->IsSetLayout);
    popup->gameObject().SetActive(true);
    const auto group = popup->gameObject().GetComponent<plat::CanvasGroup>();
    EXPECT_EQ(group->alpha(), 0.0f) << "hidden until laid out";
    // The layout comes one frame after the showing, so two steps are enough to see it finished.
    engine.StepFrames(2);
    EXPECT_TRUE(model->IsSetLayout);
    EXPECT_EQ(group->alpha(), 1.0f);
    // The content keeps its full height even where the background is cut, 1000 in the last case,
    // which is what leaves something to scroll.
    EXPECT_FLOAT_EQ(Rect(popup, "Scroll/Content").sizeDelta.y, static_cast<float>(c.sections) * c.sectionHeight);
    EXPECT_FLOAT_EQ(popup->BgHeight(), c.background);
    const auto scroll = test::SortFilterFixture::SfFind(popup->gameObject(), "Scroll")->GetComponent<plat::ScrollRect>();
    EXPECT_EQ(scroll->vertical(), c.scrolls);
    // The pointer sits under the button's centre; the balloon keeps its place without an offset.
    EXPECT_FLOAT_EQ(Rect(popup, "Area/Pointer").localPosition().x, 120.0f);
    EXPECT_FLOAT_EQ(Rect(popup, "Area").localPosition().y, 0.0f);
  }
}

TEST_F(HelpPopupFixture, SectionsFollowTheTextAndItsSkipListAndALaterShowLaysOutOnlyNewContent) {
  auto popup = MakePopup(100);
  auto model = std::make_shared<UIHelpPopupViewModel>();
  model->PopupStringContent = "<A>\nfirst\n---\n<B>\r\nsecond";
  model->HeightOffset = 230;
  Build(popup, model);
  EXPECT_EQ(Sections(model), "[A][B]");
  EXPECT_EQ(model->PopupContentDataList[1]->Content, "second");
  // This reference is used again after the second build, which replaces the children but keeps the
  // Content object.
  auto& content = popup->gameObject().transform().Find("Scroll")->Find("Content")->gameObject();
  ASSERT_EQ(content.children().size(), 2u);
  EXPECT_TRUE(test::SortFilterFixture::SfFind(*content.children()[0], "Bar")->activeSelf());
  EXPECT_FALSE(test::SortFilterFixture::SfFind(*content.children()[1], "Bar")->activeSelf()) << "the last separator is hidden";

  popup->gameObject().SetActive(true);
  engine.StepFrames(2);
  EXPECT_EQ(popup->LayoutCount(), 1);
  // -300 + 230 puts the balloon at -70; with no offset set, the other layout test finds it at 0.
  EXPECT_FLOAT_EQ(Rect(popup, "Area").localPosition().y, -300.0f + 230.0f) << "the button's height plus the offset";
  // A click outside only hides the pop-up; its sections and its finished layout stay for the next
  // showing.
  popup->OnClickOut();
  EXPECT_FALSE(popup->gameObject().activeSelf());
  popup->gameObject().SetActive(true);
  engine.StepFrames(2);
  EXPECT_EQ(popup->LayoutCount(), 1) << "the same content is laid out once";
  EXPECT_EQ(popup->gameObject().GetComponent<plat::CanvasGroup>()->alpha(), 1.0f);

  // New content: the old sections go, the next showing lays out again.
  popup->gameObject().SetActive(false);
  // Skipping index 0 leaves just B, taken from the same text, so the skip list alone is enough to
  // change the content.
  model->SkipIndexList = {0};
  model->SetChanged();
  // Rebuilt while hidden, so the second layout waits for the showing below.
  Build(popup, model);
  EXPECT_EQ(Sections(model), "[B]");
  // The old sections must have left by the end of the build; if they stayed, there would be 2 + 1
  // = 3 children.
  EXPECT_EQ(content.children().size(), 1u);
  popup->gameObject().SetActive(true);
  engine.StepFrames(2);
  EXPECT_EQ(popup->LayoutCount(), 2);
  EXPECT_FLOAT_EQ(popup->BgHeight(), 100.0f + UIHelpPopup::Padding);
}

TEST_F(HelpPopupFixture, TableSectionsGrowByRowAndACancelledLayoutStillTurnsOpaque) {
  // Two row counts show that the table's height follows the rows and is not fixed.
  for (const std::size_t rows : {3u, 5u}) {
    auto popup = MakePopup(100);
    auto model = std::make_shared<UIHelpPopupViewModel>();
    model->PopupStringContent = "<Fees>\r\n{{Table}}\r\n---\n<Note>\nplain";
    model->TableColumnViewModelList = TableColumnModels{};
    for (std::size_t i = 0; i < rows; ++i) model->TableColumnViewModelList->push_back(std::make_shared<UITableColumnTableColumnViewModel>());
    Build(popup, model);
    auto& content = popup->gameObject().transform().Find("Scroll")->Find("Content")->gameObject();
    auto* table = test::SortFilterFixture::SfFind(*content.children()[0], "Table");
    ASSERT_TRUE(table->activeSelf());
    // The background is one row taller than the data, plus 2: 3 rows give 4 * 66 + 2 = 266 and 5
    // rows give 6 * 66 + 2 = 398.
    EXPECT_FLOAT_EQ(static_cast<plat::RectTransform&>(test::SortFilterFixture::SfFind(*table, "Bg")->transform()).sizeDelta.y,
                    static_cast<float>((rows + 1) * 66 + 2));
    EXPECT_EQ(test::SortFilterFixture::SfFind(*table, "Rows")->children().size(), rows);
    EXPECT_FALSE(test::SortFilterFixture::SfFind(*content.children()[1], "Table")->activeSelf()) << "a text section has no table";
  }
  auto popup = MakePopup(100);
  auto model = std::make_shared<UIHelpPopupViewModel>();
  model->PopupStringContent = "<A>\nx";
  Build(popup, model);
  plat::CancellationTokenSource source;
  // The layout is started directly, without showing the pop-up, so that the test holds the token
  // that cancels it. The alpha is already 0 when the call returns.
  auto layout = popup->SetPopupLayoutAsync(source.Token());
  EXPECT_EQ(popup->gameObject().GetComponent<plat::CanvasGroup>()->alpha(), 0.0f);
  source.Cancel();
  engine.RunUntil([&] { return layout.IsCompleted(); });
  // Cancelling must still bring the alpha back, or the pop-up would stay invisible the next time
  // it is active.
  EXPECT_EQ(popup->gameObject().GetComponent<plat::CanvasGroup>()->alpha(), 1.0f);
  // A cancelled layout does not count as done, so the content is still marked as not laid out.
  EXPECT_FALSE(model->IsSetLayout);
}

TEST_F(HelpPopupFixture, TheHelpTableAssetGivesMultiSectionCrLfTexts) {
  // The text has to be in the table before it is looked up below. Its second section starts with a
  // line break after the dashes, which must not hide the title.
  PutHelpTexts({"iBtn_Home_Energy"}, "<Energy>\r\nRefills over time.\r\n---\r\n<Limit>\r\nUp to {0}.");
  auto popup = MakePopup(100);
  auto model = std::make_shared<UIHelpPopupViewModel>();
  model->PopupStringContent = kiv::KivLocalize::Str("HelpString", "iBtn_Home_Energy");
  model->Variable = "12";
  Build(popup, model);
  EXPECT_EQ(Sections(model), "[Energy][Limit]");
  // The carriage return and line feed before the dashes stay in the content, as the single line
  // feed does in the plain parse.
  EXPECT_EQ(model->PopupContentDataList[0]->Content, "Refills over time.\r\n");
  EXPECT_EQ(model->PopupContentDataList[1]->Content, "Up to 12.");
}

}  // namespace
}  // namespace nerolu
