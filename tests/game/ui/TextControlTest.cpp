// The text control: fitting with and without a maximum, wrapping and the width override;
// placeholders; the typewriter reveal frame by frame (code points, cancellation); the
// Chinese line spacing; the number shortening against its table and Python's decimal;
// the label metrics; AdjustTextWidth and MaxRatioWidthLayoutElement.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/GameUIComponentRegistry.h"
#include "game/ui/controls/text/AdjustTextWidth.h"
#include "game/ui/controls/text/MaxRatioWidthLayoutElement.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/text/Utf16.h"
#include "platform/ui/component/UIComponentTypes.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "tests/game/ui/UiTestSupport.h"

namespace nerolu::test {
namespace {

// At font size 20 each code point is 10 wide in these metrics, so Chars(30) is a text 300 wide.
// The widths expected below are worked out from this.
std::string Chars(int n) { return std::string(static_cast<std::size_t>(n), 'x'); }

TEST(RichTextTest, MetricsCountCodePointsNotTagsAndWrapByWords) {
  plat::Engine engine;
  auto object = plat::GameObject::CreateUI("Label");
  auto label = object->AddComponent<plat::RichText>();
  label->set_fontSize(20);
  label->set_text("<color=#f00>ab</color>日本");
  EXPECT_FLOAT_EQ(label->preferredWidth(), 40.0f) << "four code points, tags not counted";
  label->set_supportRichText(false);
  // As typed, the opening tag has 12 code points, the closing tag 8 and the visible text 4, which
  // makes 24.
  EXPECT_FLOAT_EQ(label->preferredWidth(), 24.0f * 10.0f) << "tags shown as typed count";
  label->set_supportRichText(true);
  label->set_text("abcd abcd abcd abcd abcd abcd");
  label->set_enableWordWrapping(true);
  label->rectTransform()->sizeDelta = {200.0f, 30.0f};
  EXPECT_EQ(label->lineCount(), 2);
  EXPECT_FLOAT_EQ(label->preferredHeight(), 40.0f);
  // Four words with their spaces are 19 code points, 190 wide; a fifth would need 240. The space
  // at the break is not counted, so the second line is 9 code points wide.
  EXPECT_EQ(label->LineWidths(200.0f), (std::vector<float>{190.0f, 90.0f}));
  // Only three code points fit into 35, so each word of four splits into 30 and 10, and six words
  // make twelve lines.
  EXPECT_EQ(label->LineWidths(35.0f), (std::vector<float>{30.0f, 10.0f, 30.0f, 10.0f, 30.0f, 10.0f, 30.0f, 10.0f, 30.0f,
                                                           10.0f, 30.0f, 10.0f}))
      << "a word wider than the line breaks between code points";
  label->set_lineSpacing(50.0f);
  // Line spacing of 50 adds 20 to the 40 that the two lines take without it.
  EXPECT_FLOAT_EQ(label->preferredHeight(), 60.0f);
  label->set_text("one\ntwo three");
  label->set_enableWordWrapping(false);
  // The widest line counts, "two three" with nine code points. A line break in the text starts a
  // new line even with wrapping off.
  EXPECT_FLOAT_EQ(label->preferredWidth(), 90.0f);
  EXPECT_EQ(label->lineCount(), 2);
  label->set_text("");
  EXPECT_EQ(label->lineCount(), 0);
  EXPECT_EQ(label->GetPreferredValues(100.0f), glm::vec2(0.0f, 0.0f));
}

// One layout and the result it must give. A width of 0 means that the maximum or the original
// width is not set. A negative chars picks the text of six words, which can wrap, while a positive
// one gives a single long word.
struct FitCase {
  const char* name;
  float labelWidth;
  int maxWidth;
  int originalWidth;
  bool wrap;
  bool overrideWidth;
  int chars;
  float expectScale;
  float expectLabelWidth;
  float expectLabelHeight;
  float expectOwnWidth;  // the control's own rectangle (100 unless overridden)
};

TEST(UITextFitTest, ShrinksWrapsAndOverridesAsTheLayoutAsks) {
  // The limit is the maximum if there is one, then the original width, then the label's rectangle.
  // A text 300 wide shrinks by 200/300 into a maximum of 200, and by half into a rectangle of 150.
  // With the override but no maximum, the control's own rectangle takes the full 300 although the
  // label is scaled.
  const FitCase cases[] = {
      {"within the maximum", 150, 200, 0, false, false, 10, 1.0f, 150, 30, 100},
      {"over the maximum shrinks into it", 150, 200, 0, false, false, 30, 200.0f / 300.0f, 300, 30, 100},
      {"over the maximum wraps at it", 150, 200, 0, true, false, -1, 1.0f, 200, 40, 100},
      {"no maximum, narrower than the original width", 150, 0, 0, false, false, 10, 1.0f, 150, 30, 100},
      {"no maximum, wider shrinks to the original width", 150, 0, 0, false, false, 30, 0.5f, 300, 30, 100},
      {"the layout's original width wins over the rectangle", 150, 0, 120, false, false, 24, 0.5f, 240, 30, 100},
      {"override within the maximum", 150, 200, 0, false, true, 12, 1.0f, 150, 30, 120},
      {"override over the maximum", 150, 200, 0, false, true, 30, 200.0f / 300.0f, 300, 30, 200},
      {"override without a maximum", 150, 0, 0, false, true, 30, 0.5f, 300, 30, 300},
      {"override of a wrapped text", 150, 200, 0, true, true, -1, 1.0f, 200, 40, 200},
  };
  // Each layout starts with a new control, because a fit changes the label's scale and size and
  // would carry over to the next one.
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    plat::Engine engine;
    TextRig rig = MakeText("Text", c.labelWidth);
    rig.control->maxWidth = c.maxWidth;
    rig.control->originalWidth = c.originalWidth;
    rig.control->isWrapWhenOverMaxWidth = c.wrap;
    rig.control->isOverrideWidth = c.overrideWidth;
    const std::string text = c.chars < 0 ? "abcd abcd abcd abcd abcd abcd" : Chars(c.chars);
    rig.control->SetText(text);
    EXPECT_EQ(rig.control->GetText(), text);
    EXPECT_FLOAT_EQ(rig.ScaleX(), c.expectScale);
    // A shrunk label gets the text's full width and is then scaled down, so 300 times 2/3 is shown
    // as 200. A text that fits leaves the label's 150 alone.
    EXPECT_FLOAT_EQ(rig.LabelRect().sizeDelta.x, c.expectLabelWidth);
    EXPECT_FLOAT_EQ(rig.LabelRect().sizeDelta.y, c.expectLabelHeight);
    EXPECT_FLOAT_EQ(rig.OwnRect().sizeDelta.x, c.expectOwnWidth);
    EXPECT_EQ(rig.label->overflowMode(), plat::TextOverflowModes::Overflow);
    // The control's width never passes the limit it was given.
    const float shown = rig.label->preferredWidth() * rig.ScaleX();
    if (c.maxWidth > 0 && !c.wrap) {
      // The small allowance covers rounding, since 300 times a float of 2/3 need not be exactly
      // 200.
      EXPECT_LE(shown, static_cast<float>(c.maxWidth) + 1e-3f);
    }
  }
}

TEST(UITextFitTest, AShrunkTextKeepsTheMaximumAsItsWidthAndNarrowerTextsReturnToScaleOne) {
  plat::Engine engine;
  TextRig rig = MakeText("Text", 150);
  rig.control->maxWidth = 200;
  rig.control->SetText(Chars(40));
  EXPECT_FLOAT_EQ(rig.ScaleX(), 0.5f);
  // The control keeps 200, the maximum, as its width and not the label's 150. The text was 400
  // wide, hence the scale of 0.5.
  EXPECT_FLOAT_EQ(rig.control->CachedOriginalWidth(), 200.0f);
  // The scale is worked out anew for each text, so a short text after a long one must not stay
  // shrunk.
  rig.control->SetText(Chars(5));
  EXPECT_FLOAT_EQ(rig.ScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(rig.control->GetTextWidth(), 50.0f);
  rig.control->SetText("");
  EXPECT_FLOAT_EQ(rig.ScaleX(), 1.0f) << "a preferred width of 0 leaves the scale at 1";
}

TEST(UITextFitTest, SkippedOrGroupSizedTextsAreNotFittedAndTheDynamicMaximumFollowsTheRectangle) {
  plat::Engine engine;
  TextRig skipped = MakeText("Skipped", 150);
  // Set before the text, since SetText is what does the fitting.
  skipped.control->SetIsSkipAdjustWidth(true);
  skipped.control->SetText(Chars(40));
  EXPECT_FLOAT_EQ(skipped.ScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(skipped.LabelRect().sizeDelta.x, 150.0f);

  TextRig grouped = MakeText("Grouped", 150);
  auto group = grouped.object->AddComponent<plat::HorizontalLayoutGroup>();
  grouped.control->horizontalLayoutGroup.Set(group);
  grouped.control->SetText(Chars(40));
  EXPECT_FLOAT_EQ(grouped.ScaleX(), 1.0f) << "the enabled group sizes it";
  // With the group disabled, the same control fits again. The text of 300 shrinks to the label's
  // first 150, so the earlier unfitted text of 400 did not change the width it measures against.
  group->set_enabled(false);
  grouped.control->SetText(Chars(30));
  EXPECT_FLOAT_EQ(grouped.ScaleX(), 0.5f);

  TextRig dynamic = MakeText("Dynamic", 150);
  dynamic.control->isDynamicMaxWidthAdjust = true;
  dynamic.control->isOverrideWidth = true;
  // The fraction shows how the rectangle becomes a whole maximum: 250.4 gives 250. A text of 500
  // then shrinks by exactly half.
  dynamic.OwnRect().sizeDelta.x = 250.4f;
  dynamic.control->SetText(Chars(50));
  EXPECT_EQ(dynamic.control->MaxWidth(), 250);
  EXPECT_FLOAT_EQ(dynamic.ScaleX(), 0.5f);
  EXPECT_FLOAT_EQ(dynamic.OwnRect().sizeDelta.x, 250.4f) << "no override with a dynamic maximum";
}

TEST(UITextTest, PlaceholdersAreReplacedInOrderAndColoursAndOffsetsApply) {
  plat::Engine engine;
  TextRig rig = MakeText("Text", 150);
  rig.control->SetText("{0}%", false, 12);
  EXPECT_EQ(rig.control->GetText(), "12%");
  // A double is written without padding zeros, 1.5 and not 1.500000, and numbers and strings can
  // be mixed.
  rig.control->SetText("{0}%〜{1}%", false, 1.5, std::string("30"));
  EXPECT_EQ(rig.control->GetText(), "1.5%〜30%");
  rig.control->SetText("{0} and {2}", false, "a");
  EXPECT_EQ(rig.control->GetText(), "a and {2}") << "a placeholder without an argument stays";
  // The arguments are put in one after the other, each over the whole text so far: "{0}" becomes
  // "{1}", and the second argument then replaces that with "b".
  rig.control->SetText("{0}", false, "{1}", "b");
  EXPECT_EQ(rig.control->GetText(), "b") << "an earlier argument's placeholder is replaced by a later one";

  rig.control->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
  // Changes only the alpha; the red, green and blue set just before stay.
  rig.control->SetAlpha(0.5f);
  EXPECT_EQ(rig.control->GetColor(), plat::Color(0.2f, 0.4f, 0.6f, 0.5f));
  rig.OwnRect().anchoredPosition = {3.0f, 9.0f};
  // Sets x to the offset and y to 0, so the earlier y of 9 is lost.
  rig.control->SetOffsetX(-7.0f);
  EXPECT_EQ(rig.OwnRect().anchoredPosition, glm::vec2(-7.0f, 0.0f));
}

class UITextRevealTest : public ::testing::Test {
 protected:
  // One step is 15.625 ms, just over the 15 ms a code point waits. As 1/64 is exact in binary,
  // adding up frames brings no rounding drift.
  static constexpr float kStep = 1.0f / 64.0f;  // 15.6 ms: one code point a frame
  /// Frames until the label stops changing; the texts seen after the call and each frame.
  std::vector<std::string> Watch(const TextRig& rig, int frames) {
    // The list starts with the text already on the label, because an animated SetText puts the
    // first code point there before any frame runs. Later entries are added only when the text
    // changes.
    std::vector<std::string> seen{rig.label->text()};
    for (int i = 0; i < frames; ++i) {
      engine.RunFrame(kStep);
      if (rig.label->text() != seen.back()) {
        seen.push_back(rig.label->text());
        // Records only the changes seen after a frame. The caller adds the time of the first text
        // itself, and the list is not emptied between calls.
        times.push_back(plat::Time::time());
      }
    }
    return seen;
  }
  plat::Engine engine;
  std::vector<double> times;
};

TEST_F(UITextRevealTest, EachCodePointFollowsTheLastAfterFifteenMillisecondsOfGameTime) {
  TextRig rig = MakeText("Text", 150);
  rig.control->maxWidth = 200;
  rig.control->SetText(Chars(30), true);
  EXPECT_FLOAT_EQ(rig.ScaleX(), 200.0f / 300.0f) << "fitted for the full text before the reveal";
  EXPECT_EQ(rig.label->text(), "x");
  times.push_back(plat::Time::time());
  // The first code point is there already and the other 29 need a frame each, so 40 frames leave
  // some to spare and would show any text added too much.
  const auto seen = Watch(rig, 40);
  ASSERT_EQ(seen.size(), 30u);
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], Chars(static_cast<int>(i) + 1));
  // The gap is measured in game time, with an allowance for rounding.
  for (std::size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 0.015 - 1e-6);
  EXPECT_FLOAT_EQ(rig.ScaleX(), 200.0f / 300.0f) << "not fitted again during the reveal";

  // Scaled game time: at half speed a step takes two frames.
  plat::Time::set_timeScale(0.5f);
  rig.control->SetText("abc", true);
  // A frame now adds only 7.8 ms of game time, below the 15 ms needed, so the text stays at "a"
  // until the second frame brings it to 15.6 ms.
  engine.RunFrame(kStep);
  EXPECT_EQ(rig.label->text(), "a");
  engine.RunFrame(kStep);
  EXPECT_EQ(rig.label->text(), "ab");
  // The time scale is shared by the whole program and would slow the tests that follow.
  plat::Time::set_timeScale(1.0f);
}

TEST_F(UITextRevealTest, ARevealStepsByCodePointSoUtf8IsNeverCutInsideACharacter) {
  TextRig rig = MakeText("Text", 150);
  // The text mixes characters of three bytes, four bytes and one byte, so a reveal by bytes would
  // stop inside one of them.
  rig.control->SetText("日本語🎣!", true);
  const auto seen = Watch(rig, 10);
  EXPECT_EQ(seen, (std::vector<std::string>{"日", "日本", "日本語", "日本語🎣", "日本語🎣!"}));
  // SanitizeUtf8 changes broken sequences, so a text that comes back unchanged was not cut inside
  // a character.
  for (const auto& text : seen) EXPECT_EQ(plat::SanitizeUtf8(text), text);
}

TEST_F(UITextRevealTest, ANewerAnimatedSetOrTheControlsEndStopsTheRevealWhereItStands) {
  TextRig rig = MakeText("Text", 150);
  rig.control->SetText("abcdef", true);
  engine.RunFrame(kStep);
  EXPECT_EQ(rig.label->text(), "ab");
  // The new text replaces the old at once with its own first code point, though the first reveal
  // still had four to go.
  rig.control->SetText("xyz", true);
  EXPECT_EQ(rig.label->text(), "x");
  const auto seen = Watch(rig, 10);
  EXPECT_EQ(seen.back(), "xyz") << "the first reveal adds nothing more";
  // The two texts share no letter, so anything the first reveal still wrote would be found here.
  for (const auto& text : seen) EXPECT_EQ(text.find_first_of("abcdef"), std::string::npos);

  rig.control->SetText("", true);
  EXPECT_EQ(rig.label->text(), "") << "an empty text is set and never revealed";

  rig.control->SetText("12345", true);
  engine.RunFrame(kStep);
  // The control lives on until the end of the next frame, so that frame still reveals one more:
  // "1" in the call, "12" after the first frame and "123" in this one.
  plat::Object::Destroy(rig.control);  // at the end of the next frame
  engine.RunFrame(kStep);
  const std::string left = rig.label->text();
  EXPECT_EQ(left, "123");
  Watch(rig, 10);
  EXPECT_EQ(rig.label->text(), left) << "a cancelled reveal keeps what it revealed";
}

class UITextLocaleTest : public LocalizedFixture {};

TEST_F(UITextLocaleTest, ChineseLocalesWidenTheLineSpacingWhenAControlStarts) {
  struct Case {
    const char* locale;
    float spacing;
  } cases[] = {{"en-US", 5.0f}, {"zh-CN", 55.0f}, {"zh-Hant", 55.0f}, {"ja", 5.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    // The locale is chosen before the control is made, because the spacing is adjusted when the
    // control starts.
    SelectLocale(c.locale);
    TextRig rig = MakeText("Text", 150);
    // Chinese locales add 50 to the label's own spacing and don't replace it, so 5 becomes 55. It
    // has to be set before the first frame, in which the control starts.
    rig.label->set_lineSpacing(5.0f);
    engine.StepFrame();
    EXPECT_FLOAT_EQ(rig.label->lineSpacing(), c.spacing);
    engine.StepFrame();
    // Adding the 50 again on the second frame would give 105.
    EXPECT_FLOAT_EQ(rig.label->lineSpacing(), c.spacing) << "once, at the start";
  }
  // The selected locale would otherwise stay on Japanese, the last case, for whatever runs next.
  SelectLocale("en-US");
}

TEST(UITextStartTest, ARegisteredControlFitsAgainOnTheFrameAfterItStarts) {
  plat::Engine engine;
  TextRig rig = MakeText("Text", 150);
  rig.control->isResisterAdjustWidthEvent = true;
  // SetText never runs here, so only the registered adjustment can fit the text: 300 into the
  // label's 150 gives 0.5, one frame after the start.
  rig.label->set_text(Chars(30));  // set behind the control's back
  engine.StepFrame();
  EXPECT_FLOAT_EQ(rig.ScaleX(), 1.0f) << "not yet on the start frame";
  engine.StepFrame();
  EXPECT_FLOAT_EQ(rig.ScaleX(), 0.5f);
}

// Digits on both sides of the point are counted, without the point: 9999.99 has six and stays,
// 123456.7 has seven and becomes 123K. Digits are cut off and not rounded, so 999999.5 gives 999K
// and 99.995 gives 99.99. Negative amounts keep their thousands, and text that is no number comes
// back as it was.
TEST(RoundDecimalToDigitsTest, ShortensWithKAndMAsTheStepsSay) {
  struct Case {
    const char* text;
    int digits;
    const char* expect;
  } cases[] = {
      {"123456", 6, "123456"},   {"123456.7", 6, "123K"},   {"1234567", 6, "1M"},      {"9999.99", 6, "9999.99"},
      {"12.3456789", 6, "12.3456"}, {"0.000001", 6, "0"},  {"-1234567", 6, "-1234567"}, {"abc", 6, "abc"},
      {"", 6, ""},               {"999999.5", 6, "999K"},   {"12345", 4, "12K"},       {"10000", 4, "10K"},
      {"1000.5", 4, "1000"},     {"99.995", 4, "99.99"},      {"1.23456", 3, "1.23"},    {"0.123", 2, "0.1"},
      // A fraction of zeros leaves the integer part whole (not "1" for 1000).
      {"1000.000", 6, "1000"},   {"-100000", 6, "-100000"}, {"2500000.9", 6, "2M"},    {"10000.0", 5, "10K"},
  };
  for (const auto& c : cases) EXPECT_EQ(UIText::RoundDecimalToDigits(c.text, c.digits), c.expect) << c.text << " " << c.digits;
}

TEST(RoundDecimalToDigitsTest, AgreesWithPythonsDecimalOverRandomAmounts) {
  const auto cases = OracleCases("shorten", 36, 400);
  // If the script gave no cases, the loop below would have nothing to compare and the test would
  // pass.
  ASSERT_EQ(cases.size(), 400u) << "the oracle script ran";
  for (const auto& [input, expected] : cases) EXPECT_EQ(UIText::RoundDecimalToDigits(input, 6), expected) << input;
}

TEST(AdjustTextWidthTest, FitsToTheMeasuredWidthEveryFrameUntilReset) {
  plat::Engine engine;
  auto object = plat::GameObject::CreateUI("Fit");
  auto labelObject = plat::GameObject::CreateUI("Label", object.get());
  auto label = labelObject->AddComponent<plat::RichText>();
  label->set_fontSize(20);
  label->rectTransform()->sizeDelta = {100.0f, 30.0f};
  auto fit = object->AddComponent<AdjustTextWidth>();
  fit->text.Set(label);
  fit->isResisterAdjustWidthEvent = true;
  label->set_text(Chars(20));
  // The text is 200 wide against a measured width of 100, so the label grows to 200 and is scaled
  // by half: what is shown stays 100 wide.
  engine.StepFrame();
  EXPECT_FLOAT_EQ(label->transform().localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(label->rectTransform()->sizeDelta.x, 200.0f);
  label->set_text(Chars(5));
  engine.StepFrame();
  EXPECT_FLOAT_EQ(label->transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(label->rectTransform()->sizeDelta.x, 100.0f) << "never narrower than the measured width";
  fit->ResetOriginalWidth();
  // The scale is set by hand after the reset to show that the new measurement includes it: a
  // rectangle of 100 at scale 0.5 counts as 50.
  label->transform().set_localScale({0.5f, 1.0f, 1.0f});
  fit->AdjustWidth();
  EXPECT_FLOAT_EQ(fit->OriginalWidth(), 50.0f) << "measured again: rectangle × scale";
}

TEST(MaxRatioWidthLayoutElementTest, LimitsTheTextToItsShareOfTheRow) {
  plat::Engine engine;
  auto row = plat::GameObject::CreateUI("Row");
  row->GetComponent<plat::RectTransform>()->sizeDelta = {400.0f, 30.0f};
  auto mine = plat::GameObject::CreateUI("Mine", row.get())->AddComponent<plat::RichText>();
  auto other = plat::GameObject::CreateUI("Other", row.get())->AddComponent<plat::RichText>();
  mine->set_fontSize(20);
  other->set_fontSize(20);
  // The element sits on the same object as the text, so both offer a preferred width and the
  // element's priority of 2 has to win.
  auto element = mine->gameObject().AddComponent<MaxRatioWidthLayoutElement>();
  element->targetText.Set(mine);
  // Without an opponent the text gets the row times the ratio. With an active one it gets what the
  // opponent leaves: 400 - 20 reserved - 100 is 280. The ratio then caps the opponent: its 300 is
  // cut to half of 380, which leaves 190. An inactive opponent leaves the whole 380.
  struct Case {
    const char* name;
    bool withRow;
    bool withOpponent;
    bool opponentActive;
    float ratio;
    float reserved;
    int mineChars;
    int otherChars;
    float expect;
  } cases[] = {
      {"no row: unbounded", false, false, true, 0.5f, 0, 60, 0, 600},
      {"half the row", true, false, true, 0.5f, 0, 30, 0, 200},
      {"no ratio: unbounded", true, false, true, 0.0f, 0, 60, 0, 600},
      {"the opponent takes its width", true, true, true, 0.5f, 20, 40, 10, 280},
      {"the opponent's share is capped", true, true, true, 0.5f, 20, 40, 30, 190},
      {"an inactive opponent takes nothing", true, true, false, 0.5f, 20, 40, 30, 380},
      {"no ratio: the opponent takes all it needs", true, true, true, 0.0f, 0, 40, 30, 100},
      {"never below 0", true, true, true, 0.0f, 500, 10, 10, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one element, so each sets every input again and clears a link with null; a
    // link left from the case before would change the result.
    element->baseRectTransform.Set(c.withRow ? row->GetComponent<plat::RectTransform>() : nullptr);
    element->opponentText.Set(c.withOpponent ? other : nullptr);
    other->gameObject().SetActive(c.opponentActive);
    element->maxWidthRatio = c.ratio;
    element->reservedWidth = c.reserved;
    mine->set_text(Chars(c.mineChars));
    other->set_text(Chars(c.otherChars));
    // Asks the layout system and not the element, so the choice between the text's own width and
    // the element's limit is tested too.
    EXPECT_FLOAT_EQ(plat::LayoutRebuilder::GetPreferredWidth(mine->gameObject()), c.expect);
    EXPECT_EQ(element->minWidth(), 0.0f);
    // A negative value means the element has no say in the flexible width, while the minimum of 0
    // lets the text shrink fully.
    EXPECT_EQ(element->flexibleWidth(), -1.0f);
    EXPECT_EQ(element->layoutPriority(), 2);
  }
}

class ControlTemplateTest : public kiv::testing::AssetRootFixture {};

TEST_F(ControlTemplateTest, ATemplatesControlsLinkToTheirOwnPartsInEveryCopy) {
  // The component types are registered before the prefab is loaded, because the prefab names its
  // components by type and they must be known when it is read.
  plat::UIComponentTypes::RegisterAll();
  GameUIComponentRegistry::RegisterAll();
  plat::ComponentRegistry::Register<plat::RichText>("RichText", [](plat::RichText& t, const nlohmann::json& j) {
    t.set_fontSize(j.value("fontSize", 14));
  });
  // The control's "text" holds only the name of its child, "Label". The link has to be found again
  // inside each copy.
  Put("UI/Price.prefab",
      nlohmann::json{{"name", "Price"},
                     {"rect", true},
                     {"components", {{{"$type", "UIText"}, {"text", "Label"}, {"maxWidth", 100}, {"isOverrideWidth", true}}}},
                     {"children", {{{"name", "Label"}, {"rect", true}, {"components", {{{"$type", "RichText"}, {"fontSize", 20}}}}}}}});
  auto handle = store.LoadAsset<plat::GameObject>("UI/Price.prefab");
  ASSERT_EQ(handle.Status(), plat::AsyncOperationStatus::Succeeded);
  // Two copies of one template get texts of different length, so a label shared between them would
  // show the wrong scale in one.
  const auto first = plat::GameObject::Instantiate(*handle.Result());
  const auto second = plat::GameObject::Instantiate(*handle.Result());
  auto a = first->GetComponent<UIText>();
  auto b = second->GetComponent<UIText>();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  a->SetText(Chars(20));
  b->SetText(Chars(5));
  ASSERT_NE(a->Text(), b->Text()) << "each copy drives its own label";
  EXPECT_EQ(a->Text()->gameObject().name(), "Label");
  EXPECT_FLOAT_EQ(a->Text()->transform().localScale().x, 0.5f) << "200 wide into the maximum of 100";
  EXPECT_FLOAT_EQ(b->Text()->transform().localScale().x, 1.0f);
  // With the width override the second copy's own rectangle takes the width of its text: five code
  // points, 50 wide, which is within the maximum.
  EXPECT_FLOAT_EQ(second->GetComponent<plat::RectTransform>()->sizeDelta.x, 50.0f);
  // The registry is shared by the whole program, so this test's own reader for RichText is taken
  // out again.
  plat::ComponentRegistry::Unregister("RichText");
}

}  // namespace
}  // namespace nerolu::test
