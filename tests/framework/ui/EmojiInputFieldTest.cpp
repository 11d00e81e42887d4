/*
 * Checks emoji text on its way from typing to display. Text from the on-screen keyboard reaches
 * the field on a frame step, where broken sequences are mended; the label's preprocessor then
 * turns known sequences into sprite tags when the label is laid out, so tests step a frame before
 * they read the rendered text. Tables of cases drive the mending and the conversion on their own,
 * and fixtures drive them through a running engine. The number in an expected sprite tag is the
 * position of the matching AddSprite call in the fixture, counted from 0. The last tests cover
 * which texture a sprite asset uses after loading.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framework/ui/emoji/EmojiSearch.h"
#include "framework/ui/emoji/EmojiSpriteAssetExtended.h"
#include "framework/ui/emoji/KivEmojiInputField.h"
#include "framework/ui/emoji/KivEmojiTextPreprocessor.h"
#include "framework/ui/emoji/LabelSpriteAsset.h"
#include "framework/ui/emoji/TextSpriteAsset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/text/Utf16.h"
#include "platform/ui/control/InputField.h"
#include "platform/ui/device/TouchScreenKeyboard.h"
#include "platform/ui/text/Text.h"

namespace kiv {
namespace {

// Single code units, so that texts can hold broken pairs.
const std::u16string kHigh(1, static_cast<char16_t>(0xD83D));  // first half of U+1F600
const std::u16string kLow(1, static_cast<char16_t>(0xDE00));   // second half of U+1F600
// Outside the basic plane, so it takes two UTF-16 code units, the same two that kHigh and kLow
// hold singly.
const std::u16string kGrin = u"\U0001F600";
// Each indicator is a surrogate pair of its own, so a flag such as kJ + kP is four code units
// long. The substr calls and character limits below count in these units.
const std::u16string kJ = u"\U0001F1EF";  // regional indicators J, P, U, S
const std::u16string kP = u"\U0001F1F5";
const std::u16string kU = u"\U0001F1FA";
const std::u16string kS = u"\U0001F1F8";
// Eight code units: three pairs with a single-unit joiner between each two.
const std::u16string kFamily = u"\U0001F468\u200D\U0001F469\u200D\U0001F467";  // ZWJ sequence
// Four code units, the thumb in the first two and the modifier in the last two, so substr(0, 3)
// cuts the modifier in half.
const std::u16string kThumbMedium = u"\U0001F44D\U0001F3FD";                    // skin-tone modifier

// The samples are UTF-16 so that they can be cut at any code unit, while rendered texts and change
// events are std::string; this bridges the two.
std::string U8(const std::u16string& text) { return plat::Utf16ToUtf8(text); }

// ---------------------------------------------------------------------------------------
// The mending rules on their own.

struct SanitizeCase {
  const char* name;
  // GoogleTest finds this function by argument-dependent lookup and prints the case's name on a
  // failure instead of the raw bytes of the struct. As a friend it is no member, so the cases
  // still initialize name, source and expected in that order.
  friend void PrintTo(const SanitizeCase& c, std::ostream* os) { *os << c.name; }
  std::u16string source;
  std::u16string expected;
};

class SanitizeTest : public ::testing::TestWithParam<SanitizeCase> {};

TEST_P(SanitizeTest, MendsBrokenSequencesAndReportsWhetherItChangedAnything) {
  const auto& c = GetParam();
  // Starts with other content, so a case that expects an empty or unchanged text also proves that
  // the output is written when there was nothing to mend.
  std::u16string sanitized = u"stale";
  const bool changed = KivEmojiInputField::TrySanitize(c.source, sanitized);
  EXPECT_EQ(sanitized, c.expected);
  // The result must be true exactly when the text differs from the source; callers can rely on it
  // to skip needless updates.
  EXPECT_EQ(changed, c.expected != c.source);
}

// The expected values follow from two steps: lone surrogate halves go first, then the run of
// indicators at the very end is counted and loses its last one if the count is odd. J P U has
// three, so U goes and the flag J P stays. In J a J P the final run has two, so nothing changes
// and the lone J in front is left alone. In J P and half a U, the half goes and the remaining two
// indicators are even.
INSTANTIATE_TEST_SUITE_P(
    Texts, SanitizeTest,
    ::testing::Values(
        SanitizeCase{"Empty", u"", u""}, SanitizeCase{"OneLetter", u"a", u"a"},
        SanitizeCase{"LettersThenLoneHigh", u"ab" + kHigh, u"ab"},
        SanitizeCase{"LoneHighAlone", kHigh, u""},
        SanitizeCase{"LoneLowInTheMiddle", u"a" + kLow + u"b", u"ab"},
        SanitizeCase{"HighBeforeLetter", u"a" + kHigh + u"b", u"ab"},
        SanitizeCase{"ReversedHalves", kLow + kHigh, u""},
        SanitizeCase{"PairAfterLoneHighKeepsThePair", kHigh + kGrin, kGrin},
        SanitizeCase{"ValidPairStays", u"a" + kGrin + u"b", u"a" + kGrin + u"b"},
        SanitizeCase{"FlagStays", kJ + kP, kJ + kP},
        SanitizeCase{"TwoFlagsStay", kJ + kP + kU + kS, kJ + kP + kU + kS},
        SanitizeCase{"ThreeIndicatorsLoseTheLast", kJ + kP + kU, kJ + kP},
        SanitizeCase{"SingleIndicatorBecomesEmpty", kJ, u""},
        SanitizeCase{"LetterThenIndicator", u"a" + kJ, u"a"},
        SanitizeCase{"OnlyTheFinalRunCounts", kJ + u"a" + kJ + kP, kJ + u"a" + kJ + kP},
        SanitizeCase{"FlagLetterIndicator", kJ + kP + u"a" + kU, kJ + kP + u"a"},
        SanitizeCase{"IndicatorBeforeLetterIsNotExamined", kJ + u"a", kJ + u"a"},
        SanitizeCase{"FlagThenHalfOfAnIndicator", kJ + kP + kU + kU.substr(0, 1), kJ + kP},
        SanitizeCase{"ZwjSequenceStays", kFamily, kFamily},
        SanitizeCase{"SkinToneStays", kThumbMedium, kThumbMedium},
        SanitizeCase{"SkinToneCutInHalf", kThumbMedium.substr(0, 3), kThumbMedium.substr(0, 2)}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// The field on a device: the on-screen keyboard delivers text, the field mends it.

class EmojiFieldFixture : public ::testing::Test {
 protected:
  // The order of these calls fixes the tag numbers: grin is 0, jp 1, family 2, thumb-medium 3 and
  // heart 4. Inserting a sprite in the middle shifts the expected tags of the tests.
  EmojiFieldFixture() {
    asset->AddSprite("grin", U"\U0001F600");
    asset->AddSprite("jp", U"\U0001F1EF\U0001F1F5");
    asset->AddSprite("family", U"\U0001F468\u200D\U0001F469\u200D\U0001F467");
    asset->AddSprite("thumb-medium", U"\U0001F44D\U0001F3FD");
    asset->AddSprite("heart", U"\u2764");
    auto fieldObject = plat::GameObject::CreateUI("field");
    auto labelObject = plat::GameObject::CreateUI("label", fieldObject.get());
    label = labelObject->AddComponent<plat::Text>();
    // The sprite asset sits on the label's own object, so the conversion depends on the label
    // being displayed and not on the field.
    labelObject->AddComponent<LabelSpriteAsset>()->set_spriteAsset(asset);
    // The template order: the field is set up before it wakes.
    fieldObject->SetActive(false);
    field = fieldObject->AddComponent<KivEmojiInputField>();
    field->set_textComponent(label);
    field->onValueChanged().AddListener([this](const std::string& text) { changes.push_back(text); });
    fieldObject->SetActive(true);
  }
  // The flag is static and shared by the whole process. Left on, it would give the next test an
  // on-screen keyboard it did not ask for.
  ~EmojiFieldFixture() override { plat::TouchScreenKeyboard::set_isSupported(false); }

  // Selecting takes effect with the next frame, hence the step before the check. Keyboard support
  // has to be chosen before this call, since the tests read the field's keyboard right after it. A
  // failed ASSERT leaves this helper but not the calling test.
  void Focus() {
    field->OnSelect();
    engine.StepFrame();
    ASSERT_TRUE(field->isFocused());
  }

  std::vector<std::string> changes;  // outlives the engine, whose shutdown still ends the edit
  // Declared before the pointers below, so it exists when the constructor creates objects and is
  // destroyed after those pointers are released.
  plat::Engine engine;
  std::shared_ptr<TextSpriteAsset> asset = std::make_shared<TextSpriteAsset>();
  std::shared_ptr<plat::Text> label;
  std::shared_ptr<KivEmojiInputField> field;
};

// One typing session. The limit counts UTF-16 code units and 0 sets none, as the long text of
// WholeSequencesStay shows.
struct KeyboardCase {
  const char* name;
  friend void PrintTo(const KeyboardCase& c, std::ostream* os) { *os << c.name; }
  int characterLimit;
  std::vector<std::u16string> typed;  // the keyboard's text, one frame each
  std::u16string expected;
};

// Uses WithParamInterface because the fixture already derives from ::testing::Test; TestWithParam
// would bring in that base a second time.
class KeyboardTypingTest : public EmojiFieldFixture, public ::testing::WithParamInterface<KeyboardCase> {};

TEST_P(KeyboardTypingTest, TheFieldKeepsNoBrokenSequenceAndRaisesOneChangePerKeyboardChange) {
  const auto& c = GetParam();
  plat::TouchScreenKeyboard::set_isSupported(true);
  field->set_characterLimit(c.characterLimit);
  Focus();
  auto keyboard = field->touchScreenKeyboard();
  ASSERT_TRUE(keyboard);
  // Each entry is the keyboard's whole text after an edit, not the characters added, so a deletion
  // is written as a shorter second entry. The step after it lets the field take over and mend that
  // text before the next one arrives.
  for (const auto& typed : c.typed) {
    keyboard->set_text(typed);
    engine.StepFrame();
  }
  EXPECT_EQ(field->text16(), c.expected);
  EXPECT_EQ(keyboard->text(), c.expected) << "the keyboard holds the mended text";
  // Two entries must give two events. If setting the mended text raised its own event, a case with
  // one broken entry would already count two.
  EXPECT_EQ(changes.size(), c.typed.size()) << "the mended text is set without a change event";
}

// With a limit of 3, "a" and a flag (1 + 4 units) is cut to "a" and J; that lone indicator then
// goes as well, leaving "a". With a limit of 5 the whole text fits. Deleting half of P from "x",
// J, P first drops the half and then J, which has become a single indicator, so "x" remains.
// Deleting all of U's partner from two flags leaves three indicators, of which the first two stay.
INSTANTIATE_TEST_SUITE_P(
    Sequences, KeyboardTypingTest,
    ::testing::Values(
        KeyboardCase{"LoneHighAtTheEnd", 0, {u"ab" + kHigh}, u"ab"},
        KeyboardCase{"LoneLowInTheMiddle", 0, {u"a" + kLow + u"b"}, u"ab"},
        KeyboardCase{"HalfAFlag", 0, {u"a" + kJ}, u"a"},
        KeyboardCase{"ThreeIndicators", 0, {kJ + kP + kU}, kJ + kP},
        KeyboardCase{"WholeSequencesStay", 0, {kGrin + kJ + kP + kFamily + kThumbMedium},
                     kGrin + kJ + kP + kFamily + kThumbMedium},
        KeyboardCase{"FlagCutByTheLimit", 3, {u"a" + kJ + kP}, u"a"},
        KeyboardCase{"FlagFitsTheLimit", 5, {u"a" + kJ + kP}, u"a" + kJ + kP},
        KeyboardCase{"PairCutByTheLimit", 2, {u"ab" + kGrin}, u"ab"},
        KeyboardCase{"DeletingHalfAPair", 0, {u"x" + kGrin, u"x" + kHigh}, u"x"},
        KeyboardCase{"DeletingHalfOfAFlagsLastIndicator", 0, {u"x" + kJ + kP, u"x" + kJ + kP.substr(0, 1)}, u"x"},
        KeyboardCase{"DeletingAWholeIndicator", 0, {u"x" + kJ + kP, u"x" + kJ}, u"x"},
        KeyboardCase{"DeletingThroughTwoFlags", 0, {kJ + kP + kU + kS, kJ + kP + kU}, kJ + kP}),
    [](const auto& info) { return std::string(info.param.name); });

// Goes through the states in which a broken text has to survive: no editing at all, then editing
// without an on-screen keyboard, both for typed text and for text set by code.
TEST_F(EmojiFieldFixture, WithoutAShownOnScreenKeyboardNothingIsMended) {
  const std::u16string broken = u"ab" + kHigh;
  // Not editing, keyboard supported: a text set by code stays as set.
  plat::TouchScreenKeyboard::set_isSupported(true);
  field->set_text(broken);
  EXPECT_EQ(field->text16(), broken);
  plat::TouchScreenKeyboard::set_isSupported(false);

  // Editing with a hardware keyboard.
  field->set_text(u"");
  // Support was switched off before focusing, so the field edits without a keyboard object; the
  // next check makes sure of that before anything is typed.
  Focus();
  ASSERT_FALSE(field->touchScreenKeyboard());
  field->TypeText(u"a" + kJ);
  EXPECT_EQ(field->text16(), u"a" + kJ);
  field->set_text(broken);
  EXPECT_EQ(field->text16(), broken);
}

TEST_F(EmojiFieldFixture, AHiddenOnScreenKeyboardMendsNothing) {
  plat::TouchScreenKeyboard::set_isSupported(true);
  Focus();
  auto keyboard = field->touchScreenKeyboard();
  ASSERT_TRUE(keyboard);
  // Hides the keyboard while the field is still being edited. A keyboard object alone is therefore
  // not enough for mending; it also has to be active.
  keyboard->set_active(false);
  const std::u16string broken = u"a" + kJ;
  field->set_text(broken);
  EXPECT_EQ(field->text16(), broken);
}

TEST_F(EmojiFieldFixture, ADisabledFieldNoLongerMends) {
  plat::TouchScreenKeyboard::set_isSupported(true);
  Focus();
  // Whatever the field subscribes when enabled must be dropped when disabled. A leftover
  // subscription would add up with each cycle, which the event count at the end would show.
  field->set_enabled(false);
  field->set_enabled(true);
  // Focuses again and fetches the keyboard anew, as the earlier edit belongs to the time before
  // the field was disabled.
  Focus();
  auto keyboard = field->touchScreenKeyboard();
  ASSERT_TRUE(keyboard);
  keyboard->set_text(u"a" + kHigh);
  engine.StepFrame();
  EXPECT_EQ(field->text16(), u"a") << "re-enabled, the field mends once more";
  EXPECT_EQ(changes.size(), 1u) << "one listener only after re-enabling";
}

// ---------------------------------------------------------------------------------------
// The field's label: raw while edited on a hardware keyboard, sprites otherwise.

TEST_F(EmojiFieldFixture, TheLabelShowsSpritesUnlessEditedOnAHardwareKeyboard) {
  // The cast gives both sides the same pointer type. It checks that the field itself, not a
  // separate component, preprocesses its label.
  ASSERT_EQ(label->textPreprocessor(), std::dynamic_pointer_cast<plat::ITextPreprocessor>(field));
  // Grin becomes sprite 0, the flag J P sprite 1, and the letters between them pass through
  // unchanged.
  const std::u16string typed = u"a" + kGrin + u"b" + kJ + kP;
  const std::string sprites = "a<sprite=0>b<sprite=1>";
  field->set_text(typed);
  engine.StepFrame();
  EXPECT_EQ(label->text(), U8(typed)) << "the stored text is never changed";
  EXPECT_EQ(label->renderedText(), sprites);

  // Keyboard support is off here, so this focus counts as editing on a hardware keyboard.
  Focus();
  engine.StepFrame();
  EXPECT_EQ(label->renderedText(), U8(typed)) << "editing sees the raw characters";

  field->OnDeselect();
  engine.StepFrame();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(label->renderedText(), sprites) << "laid out again on deselection";

  // Editing started by code (no selection) shows the raw characters as well.
  field->ActivateInputField();
  engine.StepFrame();
  ASSERT_TRUE(field->isFocused());
  EXPECT_EQ(label->renderedText(), U8(typed));
  // Ends the edit first, so that the missing rich text is the one remaining reason for raw
  // characters in the check below.
  field->DeactivateInputField();
  engine.StepFrame();

  label->set_supportRichText(false);
  engine.StepFrame();
  EXPECT_EQ(label->renderedText(), U8(typed)) << "no sprites without rich text";
}

TEST_F(EmojiFieldFixture, EditedOnTheOnScreenKeyboardTheLabelShowsSprites) {
  plat::TouchScreenKeyboard::set_isSupported(true);
  Focus();
  // Same focused state as in the test above; the shown on-screen keyboard alone makes the field
  // collapse sequences while editing.
  EXPECT_TRUE(field->ShouldCollapseSequences());
  field->touchScreenKeyboard()->set_text(u"hi" + kGrin);
  engine.StepFrame();
  EXPECT_EQ(label->renderedText(), "hi<sprite=0>");
}

// ---------------------------------------------------------------------------------------
// The conversion against the grapheme cluster rules.

struct ConvertCase {
  // The text is UTF-16 and the expectation is UTF-8, the form that Convert takes and returns.
  const char* name;
  friend void PrintTo(const ConvertCase& c, std::ostream* os) { *os << c.name; }
  std::u16string text;
  std::string expected;
};

class EmojiSearchTest : public ::testing::TestWithParam<ConvertCase> {
 protected:
  EmojiSearchTest() {
    asset.AddSprite("grin", U"\U0001F600");
    asset.AddSprite("jp", U"\U0001F1EF\U0001F1F5");
    asset.AddSprite("family", U"\U0001F468\u200D\U0001F469\u200D\U0001F467");
    asset.AddSprite("thumb-medium", U"\U0001F44D\U0001F3FD");
    asset.AddSprite("heart", U"\u2764");
    // A sprite for the man alone sets a trap: in the case of man, joiner and woman, which has no
    // sprite of its own, replacing the man would split one perceived character. The whole text
    // must stay as it is.
    asset.AddSprite("man", U"\U0001F468");
  }
  TextSpriteAsset asset;
};

TEST_P(EmojiSearchTest, ReplacesWholeUserPerceivedCharactersOnly) {
  const auto& c = GetParam();
  EXPECT_EQ(EmojiSearch::Convert(asset, U8(c.text)), c.expected);
}

// A cluster is replaced as a whole or not at all. The heart is registered without its presentation
// selector, yet heart, selector and "!" give "<sprite=4>!", so the selector is taken in with the
// heart. The plain thumb stays text, because the asset knows it with the medium tone alone. Half a
// pair stays too: the conversion mends nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, EmojiSearchTest,
    ::testing::Values(
        ConvertCase{"PlainText", u"hello", "hello"},
        ConvertCase{"SurrogatePair", u"a" + kGrin + u"b", "a<sprite=0>b"},
        ConvertCase{"Flag", kJ + kP, "<sprite=1>"},
        ConvertCase{"KnownFlagThenUnknownFlag", kJ + kP + kU + kS, "<sprite=1>" + U8(kU + kS)},
        // Indicators pair from the start of the run: U+J, then a lone P.
        ConvertCase{"IndicatorsPairFromTheRunsStart", kU + kJ + kP, U8(kU + kJ + kP)},
        ConvertCase{"ZwjSequenceIsOneSprite", kFamily, "<sprite=2>"},
        ConvertCase{"ZwjSequenceUnknownIsNotSplit", u"\U0001F468\u200D\U0001F469", U8(u"\U0001F468\u200D\U0001F469")},
        ConvertCase{"SkinTone", kThumbMedium, "<sprite=3>"},
        ConvertCase{"SkinToneUnknownWithoutModifier", u"\U0001F44D", U8(u"\U0001F44D")},
        ConvertCase{"EmojiPresentationSelector", u"\u2764\uFE0F!", "<sprite=4>!"},
        ConvertCase{"MarkupKept", u"<color=red>" + kGrin + u"</color>", "<color=red><sprite=0></color>"},
        ConvertCase{"BrokenPairKept", u"a" + kHigh, U8(u"a" + kHigh)}),
    [](const auto& info) { return std::string(info.param.name); });

// With nothing to look up, even a valid emoji passes through unchanged.
TEST(EmojiSearch, AnAssetWithoutSpritesChangesNothing) {
  TextSpriteAsset empty;
  EXPECT_EQ(EmojiSearch::Convert(empty, U8(kGrin)), U8(kGrin));
}

// ---------------------------------------------------------------------------------------
// Ordinary labels.

class LabelPreprocessorFixture : public ::testing::Test {
 protected:
  LabelPreprocessorFixture() { asset->AddSprite("grin", U"\U0001F600"); }

  // The label comes with its sprite asset but without a preprocessor, so each test decides when to
  // add one. A null parent makes a label that stands alone.
  std::shared_ptr<plat::Text> MakeLabel(plat::GameObject* parent) {
    auto object = plat::GameObject::CreateUI("label", parent);
    auto label = object->AddComponent<plat::Text>();
    object->AddComponent<LabelSpriteAsset>()->set_spriteAsset(asset);
    return label;
  }

  plat::Engine engine;
  std::shared_ptr<TextSpriteAsset> asset = std::make_shared<TextSpriteAsset>();
};

TEST_F(LabelPreprocessorFixture, APlainLabelShowsSprites) {
  auto label = MakeLabel(nullptr);
  // Added with no label assigned, so it has to find the one beside it.
  auto preprocessor = label->gameObject().AddComponent<KivEmojiTextPreprocessor>();
  EXPECT_EQ(preprocessor->text(), label) << "an unset label is the one on the same object";
  EXPECT_EQ(label->textPreprocessor(), std::dynamic_pointer_cast<plat::ITextPreprocessor>(preprocessor));
  label->set_text(U8(u"hi " + kGrin));
  engine.StepFrame();
  EXPECT_EQ(label->renderedText(), "hi <sprite=0>");
  // The same text is laid out again without rich text; a tag would be of no use there, so the
  // characters stay.
  label->set_supportRichText(false);
  engine.StepFrame();
  EXPECT_EQ(label->renderedText(), U8(u"hi " + kGrin));
}

TEST_F(LabelPreprocessorFixture, AnOrdinaryInputFieldsLabelGetsNoPreprocessor) {
  auto fieldObject = plat::GameObject::CreateUI("field");
  auto field = fieldObject->AddComponent<plat::InputField>();
  auto label = MakeLabel(fieldObject.get());
  // Registered before the label became the field's: the next registration takes it back.
  auto preprocessor = label->gameObject().AddComponent<KivEmojiTextPreprocessor>();
  ASSERT_TRUE(label->textPreprocessor());
  // From here on the label belongs to the plain input field. The preprocessor recognizes that at
  // once, but its registration is still the earlier one until it is enabled again.
  field->set_textComponent(label);
  EXPECT_TRUE(preprocessor->IsInputFieldTextComponent());
  preprocessor->set_enabled(false);
  preprocessor->set_enabled(true);
  EXPECT_FALSE(label->textPreprocessor());
  field->set_text(U8(kGrin));
  engine.StepFrame();
  EXPECT_EQ(label->renderedText(), U8(kGrin));
  // Called directly, the preprocessor leaves the text alone too, so the result does not hang on
  // the registration alone.
  EXPECT_EQ(preprocessor->PreprocessText(U8(kGrin)), U8(kGrin));

  // Another label under the field, not its text component, is an ordinary label.
  auto other = MakeLabel(fieldObject.get());
  // Lying under a field is not what counts: this label has the same parent as the first, but the
  // field does not use it as its text component.
  auto otherPreprocessor = other->gameObject().AddComponent<KivEmojiTextPreprocessor>();
  EXPECT_EQ(other->textPreprocessor(), std::dynamic_pointer_cast<plat::ITextPreprocessor>(otherPreprocessor));
}

TEST_F(LabelPreprocessorFixture, AnEmojiInputFieldKeepsItsOwnPreprocessing) {
  auto fieldObject = plat::GameObject::CreateUI("field");
  auto label = MakeLabel(fieldObject.get());
  auto field = fieldObject->AddComponent<KivEmojiInputField>();
  field->set_textComponent(label);
  // The field was added before it had a label, unlike in the fixture above, so the registration is
  // requested explicitly here.
  field->ApplyPreprocessor();
  // Added after the field has registered itself. It must not take the label over, or the field
  // could no longer choose between raw text and sprites while editing.
  auto preprocessor = label->gameObject().AddComponent<KivEmojiTextPreprocessor>();
  EXPECT_EQ(label->textPreprocessor(), std::dynamic_pointer_cast<plat::ITextPreprocessor>(field));
  field->set_text(U8(kGrin));
  engine.StepFrame();
  EXPECT_EQ(label->renderedText(), "<sprite=0>");
}

// ---------------------------------------------------------------------------------------
// The Android sheet.

// A texture as the sprite asset sees it: an engine object it passes on.
class FakeTexture : public plat::Object {
 public:
  FakeTexture() = default;
};

// Four flags in a row: the first three are the setup, and the last is the expected outcome,
// whether the Android sheet takes the place of the own one.
struct SheetCase {
  const char* name;
  friend void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.name; }
  bool overrideAndroid;
  bool androidSheet;
  bool material;
  bool switches;
};

class SpriteSheetTest : public ::testing::TestWithParam<SheetCase> {};

TEST_P(SpriteSheetTest, TheAndroidSheetReplacesTheOwnOnceWhenOverridden) {
  const auto& c = GetParam();
  plat::Engine engine;
  // The two textures are told apart by identity alone, so they need no content.
  auto own = plat::MakeObject<FakeTexture>();
  auto android = plat::MakeObject<FakeTexture>();
  EmojiSpriteAssetExtended asset;
  asset.set_spriteSheet(own);
  // The material starts on the own sheet. When the sheet changes, its texture has to change with
  // it, or the label would draw the new glyphs from the old image.
  if (c.material) asset.set_material(std::make_shared<SpriteMaterial>(SpriteMaterial{own}));
  asset.set_overrideAndroidDefinition(c.overrideAndroid);
  if (c.androidSheet) asset.set_androidSpriteSheet(android);

  // Runs the callbacks in loading order, after all fields are set. The choice of sheet is expected
  // to be complete once Awake returns.
  asset.OnAfterDeserialize();
  asset.Awake();
  const auto expected = c.switches ? android : own;
  EXPECT_EQ(asset.spriteSheet(), expected);
  if (c.material) {
    EXPECT_EQ(asset.material()->mainTexture, expected);
  }
  // With the override off, the Android sheet is given up on loading even if one was set, as in
  // OffWithSheet.
  EXPECT_EQ(asset.androidSpriteSheet(), c.overrideAndroid && c.androidSheet ? android : nullptr);

  // The choice is made once per load.
  asset.set_spriteSheet(own);
  // The own sheet is put back by hand while, in the switching cases, the Android sheet is still
  // held. A second choice in OnEnable would replace it again and fail the check.
  asset.OnEnable();
  EXPECT_EQ(asset.spriteSheet(), own);
}

// The sheet switches when both the override is on and an Android sheet exists; each of the two is
// also tried without the other. The last case switches without a material to update.
INSTANTIATE_TEST_SUITE_P(Settings, SpriteSheetTest,
                         ::testing::Values(SheetCase{"OffWithSheet", false, true, true, false},
                                           SheetCase{"OffWithoutSheet", false, false, true, false},
                                           SheetCase{"OnWithoutSheet", true, false, true, false},
                                           SheetCase{"OnWithSheet", true, true, true, true},
                                           SheetCase{"OnWithSheetNoMaterial", true, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The override is not set here and is off by default. After saving has dropped the sheet, waking
// finds nothing to switch to, and the own sheet stays unset.
TEST(SpriteSheet, SavingWithTheOverrideOffDropsTheAndroidSheet) {
  EmojiSpriteAssetExtended asset;
  asset.set_androidSpriteSheet(plat::MakeObject<FakeTexture>());
  asset.OnBeforeSerialize();
  EXPECT_FALSE(asset.androidSpriteSheet());
  asset.Awake();
  EXPECT_FALSE(asset.spriteSheet());
}

}  // namespace
}  // namespace kiv
