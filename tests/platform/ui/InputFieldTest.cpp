/*
 * Drives an InputField with taps, typing calls and an on-screen keyboard, and checks its text,
 * caret and events. The fixture writes five of the field's events into one log as "name text", so
 * a test can compare both what was reported and in which order. Editing starts with the frame, so
 * a tap or an activation is followed by an engine step before anything is typed. Typed text
 * reaches the field at once, whereas keyboard text is picked up by the next step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/text/Utf16.h"
#include "platform/ui/control/InputField.h"
#include "platform/ui/device/TouchScreenKeyboard.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/text/Text.h"

namespace plat {
namespace {

using Log = std::vector<std::string>;

// "a" + U+1F600 (a surrogate pair) + "b".
const std::u16string kEmojiText = u"a\U0001F600b";

class InputFieldFixture : public ::testing::Test {
 protected:
  InputFieldFixture() {
    fieldObject = scene.MakeRect("field", nullptr, {100, 100}, {600, 100});
    field = fieldObject->AddComponent<InputField>();
    auto labelObject = GameObject::CreateUI("label", fieldObject.get());
    label = labelObject->AddComponent<Text>();
    label->set_raycastTarget(false);
    auto placeholderObject = GameObject::CreateUI("placeholder", fieldObject.get());
    placeholder = placeholderObject->AddComponent<Text>();
    field->set_textComponent(label);
    field->set_placeholder(placeholder);
    for (auto* event : {&field->onValueChanged(), &field->onEndEdit(), &field->onSubmit(), &field->onSelect(),
                        &field->onDeselect()}) {
      // The five events share one type, so each is told apart by its address. The name is a string
      // literal, so the listener can safely keep the bare pointer.
      const char* name = event == &field->onValueChanged() ? "changed"
                         : event == &field->onEndEdit()    ? "end"
                         : event == &field->onSubmit()     ? "submit"
                         : event == &field->onSelect()     ? "select"
                                                           : "deselect";
      event->AddListener([this, name](const std::string& text) { log.push_back(std::string(name) + " " + text); });
    }
  }
  // Keyboard support is static state that would carry over into the next test.
  ~InputFieldFixture() override { TouchScreenKeyboard::set_isSupported(false); }

  // Taps the field and lets it start editing.
  void Focus() {
    // The click selects the field, and the step begins the edit with the whole text selected.
    // Clearing the log hides the "select" entry from the tests. A failed ASSERT leaves this helper
    // only; the calling test goes on.
    scene.input->Click({150, 150});
    engine.StepFrame();
    ASSERT_TRUE(field->isFocused());
    log.clear();
  }

  Log log;  // outlives the engine, whose shutdown still ends the edit
  Engine engine;
  MemoryLogSink sink;
  testing::UiTestScene scene;
  std::shared_ptr<GameObject> fieldObject;
  std::shared_ptr<InputField> field;
  std::shared_ptr<Text> label;
  std::shared_ptr<Text> placeholder;
};

TEST_F(InputFieldFixture, SettingTheTextNotifiesOnlyRealChangesAndShowsItOnTheLabel) {
  field->set_text("hello");
  EXPECT_EQ(log, (Log{"changed hello"}));
  EXPECT_EQ(label->text(), "hello");
  EXPECT_FALSE(placeholder->enabled());
  field->set_text("hello");
  EXPECT_EQ(log.size(), 1u) << "the same text is no change";
  field->SetTextWithoutNotify("quiet");
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(field->text(), "quiet");
  EXPECT_EQ(label->text(), "quiet");
  field->set_text("");
  EXPECT_TRUE(placeholder->enabled()) << "the placeholder shows while the text is empty";

  field->set_contentType(InputField::ContentType::Password);
  field->SetTextWithoutNotify(kEmojiText);
  EXPECT_EQ(label->text(), "***") << "one mask per character, a surrogate pair being one";
}

// A limit of 0 means no limit. With 3, "a" takes one unit and the pair the other two, so "b" is
// cut. With 2, one unit is left after "a", and the pair is dropped rather than halved.
TEST_F(InputFieldFixture, TheCharacterLimitCountsUnitsAndNeverSplitsAPair) {
  struct Case {
    int limit;
    std::u16string given;
    std::u16string kept;
  };
  const Case cases[] = {
      {0, kEmojiText, kEmojiText},     {4, kEmojiText, kEmojiText},
      {3, kEmojiText, u"a\U0001F600"}, {2, kEmojiText, u"a"},  // the pair does not fit whole
      {1, kEmojiText, u"a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    // The first two cases hand in the same text, which would count as no change without this
    // reset.
    field->SetTextWithoutNotify(u"");
    field->set_characterLimit(c.limit);
    field->set_text(c.given);
    EXPECT_EQ(field->text16(), c.kept);
  }
}

TEST_F(InputFieldFixture, TappingStartsEditingAtTheNextLateUpdateAndSelectsTheText) {
  field->SetTextWithoutNotify("abc");
  scene.input->Click({150, 150});
  EXPECT_EQ(scene.system->currentSelectedGameObject(), fieldObject);
  EXPECT_EQ(log, (Log{"select abc"}));
  EXPECT_FALSE(field->isFocused()) << "editing starts with the frame";
  engine.StepFrame();
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(field->selectionAnchorPosition(), 0);
  EXPECT_EQ(field->selectionFocusPosition(), 3);

  EXPECT_TRUE(field->TypeText("x"));
  EXPECT_EQ(field->text(), "x") << "typing replaces the selection";
}

// Positions count UTF-16 units: after "a", the pair and "b" the caret stands at 4. Backspace from
// 3 removes units 1 and 2 together and leaves the caret at 1, and Delete then takes the "b" that
// follows it.
TEST_F(InputFieldFixture, TypingAndDeletingMoveTheCaretInUtf16Units) {
  Focus();
  field->MoveTextEnd(false);
  EXPECT_TRUE(field->TypeText(kEmojiText));
  EXPECT_EQ(field->text16(), kEmojiText);
  EXPECT_EQ(field->caretPosition(), 4);
  field->set_caretPosition(3);  // after the pair
  EXPECT_TRUE(field->Backspace());
  EXPECT_EQ(field->text16(), u"ab") << "backspace takes the whole pair";
  EXPECT_EQ(field->caretPosition(), 1);
  EXPECT_TRUE(field->Delete());
  EXPECT_EQ(field->text16(), u"a");
  field->set_caretPosition(99);
  EXPECT_EQ(field->caretPosition(), 1) << "positions stay within the text";
  // The pair arrives as one change, so three characters give three entries. The literal is split
  // before "b", which is a hex digit and would be read into the \x80 escape.
  EXPECT_EQ(log, (Log{"changed a", "changed a\xF0\x9F\x98\x80",
                      "changed a\xF0\x9F\x98\x80"
                      "b",
                      "changed ab", "changed a"}));

  field->set_characterLimit(2);
  EXPECT_TRUE(field->TypeText(u"\U0001F600"));
  EXPECT_EQ(field->text16(), u"a") << "a pair that does not fit is left out whole";
  EXPECT_TRUE(field->TypeText("b\tc"));
  EXPECT_EQ(field->text16(), u"ab") << "tabs are dropped, the limit stops the rest";
}

// The validator returns the unit to insert, or 0 to drop it. A caret it moves itself must stay
// where it was put: in "ab1" the caret is at 2 after "b", then the "1" is refused and the caret
// ends at 0.
TEST_F(InputFieldFixture, TheValidatorFiltersEachTypedUnit) {
  // Letters and spaces only; anything else is dropped and sends the caret home.
  field->set_onValidateInput([this](std::u16string_view, int, char16_t c) -> char16_t {
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u' ' || c == u'\u3000') return c;
    field->set_caretPosition(0);
    return 0;
  });
  Focus();
  struct Case {
    const char* typed;
    const char* text;
    int caret;
  };
  const Case cases[] = {
      {"ab", "ab", 2},
      {"ab1", "ab", 0},
      {"a\xE3\x80\x80"
       "b",
       "a\xE3\x80\x80"
       "b",
       3},
      {"\xC3\xA9", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    field->SetTextWithoutNotify("");
    field->set_caretPosition(0);
    field->TypeText(c.typed);
    EXPECT_EQ(field->text(), c.text);
    EXPECT_EQ(field->caretPosition(), c.caret);
  }
}

// The log tells the three endings apart. Submit reports "submit" before "end", cancel puts the old
// text back and reports that as a change before "end", and a tap elsewhere adds "deselect" after
// "end".
TEST_F(InputFieldFixture, SubmitCancelAndDeselectEndTheEdit) {
  field->SetTextWithoutNotify("old");
  Focus();
  // Focus() leaves "old" selected, so typing now would replace it. Moving to the end drops the
  // selection, and "!" is appended.
  field->MoveTextEnd(false);
  field->TypeText("!");
  EXPECT_TRUE(field->SubmitKey());
  EXPECT_EQ(log, (Log{"changed old!", "submit old!", "end old!"}));
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(field->TypeText("x")) << "no typing once editing ended";

  field->ActivateInputField();
  engine.StepFrame();
  log.clear();
  field->TypeText("new");
  EXPECT_TRUE(field->CancelKey());
  EXPECT_EQ(field->text(), "old!") << "cancel restores the text the edit began with";
  EXPECT_EQ(log, (Log{"changed n", "changed ne", "changed new", "changed old!", "end old!"}))
      << "each typed character is a change";

  field->ActivateInputField();
  engine.StepFrame();
  log.clear();
  scene.input->Click({1000, 1800});  // outside the field
  EXPECT_EQ(log, (Log{"end old!", "deselect old!"}));
  EXPECT_FALSE(field->isFocused());
}

// At each step the field takes the keyboard's text, cuts it to the limit and writes the result
// back. Support is switched on before Focus() so that the edit opens with a keyboard.
TEST_F(InputFieldFixture, TheOnScreenKeyboardFeedsTheFieldEachFrameUntilItCloses) {
  TouchScreenKeyboard::set_isSupported(true);
  field->SetTextWithoutNotify("ab");
  field->set_characterLimit(4);
  Focus();
  auto keyboard = field->touchScreenKeyboard();
  ASSERT_TRUE(keyboard);
  EXPECT_TRUE(keyboard->active());
  EXPECT_TRUE(TouchScreenKeyboard::visible());
  EXPECT_EQ(keyboard->text(), u"ab");
  EXPECT_EQ(field->caretPosition(), 2) << "the caret goes to the end";
  EXPECT_FALSE(field->TypeText("x")) << "the keyboard is the only way to type";

  // Half a surrogate pair, as a keyboard may hand it over, is kept as it came.
  keyboard->set_text(u"ab\xD83D");
  EXPECT_EQ(field->text16(), u"ab") << "taken at the frame";
  engine.StepFrame();
  EXPECT_EQ(field->text16(), u"ab\xD83D");
  EXPECT_EQ(log.size(), 1u);

  keyboard->set_text(u"ab\U0001F600cd");
  engine.StepFrame();
  EXPECT_EQ(field->text16(), u"ab\U0001F600") << "limited to four units";
  EXPECT_EQ(keyboard->text(), u"ab\U0001F600") << "the keyboard shows what the field took";

  keyboard->Done();
  // Cleared after Done(), so the entries below come from the step. Unlike SubmitKey(), a finished
  // keyboard also gives up the selection.
  log.clear();
  engine.StepFrame();
  EXPECT_EQ(log, (Log{"submit ab\xF0\x9F\x98\x80", "end ab\xF0\x9F\x98\x80", "deselect ab\xF0\x9F\x98\x80"}));
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(field->touchScreenKeyboard());
  EXPECT_EQ(scene.system->currentSelectedGameObject(), nullptr);
}

// Keyboard text arrives as a whole but is filtered unit by unit: of "a1b2\nc" the validator drops
// both digits and the field the line break. The result is reported as one change, where TypeText()
// reports each character.
TEST_F(InputFieldFixture, TheKeyboardTextPassesTheValidatorUnitByUnit) {
  TouchScreenKeyboard::set_isSupported(true);
  field->set_onValidateInput(
      [](std::u16string_view, int, char16_t c) -> char16_t { return c >= u'0' && c <= u'9' ? 0 : c; });
  Focus();
  auto keyboard = field->touchScreenKeyboard();
  ASSERT_TRUE(keyboard);
  keyboard->set_text(u"a1b2\nc");
  engine.StepFrame();
  EXPECT_EQ(field->text(), "abc") << "digits filtered, the line break dropped";
  EXPECT_EQ(keyboard->text(), u"abc");
  EXPECT_EQ(log, (Log{"changed abc"}));
}

TEST_F(InputFieldFixture, CancellingTheKeyboardRestoresTheText) {
  TouchScreenKeyboard::set_isSupported(true);
  field->SetTextWithoutNotify("keep");
  Focus();
  // This handle keeps the keyboard object alive, so its status can be read after the edit has
  // ended.
  auto keyboard = field->touchScreenKeyboard();
  ASSERT_TRUE(keyboard);
  keyboard->set_text(u"typed");
  engine.StepFrame();
  EXPECT_EQ(field->text(), "typed");
  keyboard->Cancel();
  engine.StepFrame();
  EXPECT_EQ(field->text(), "keep");
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(keyboard->active());
  EXPECT_EQ(keyboard->status(), TouchScreenKeyboardStatus::Canceled);
}

TEST_F(InputFieldFixture, ANonInteractableFieldDoesNotStartEditing) {
  field->set_interactable(false);
  scene.input->Click({150, 150});
  field->ActivateInputField();
  // Editing starts at a step, so without this one the check below would hold for an interactable
  // field too.
  engine.StepFrame();
  EXPECT_FALSE(field->isFocused());
}

// The copied field must refer to the copy's label, not the template's. The limit is copied as
// well: 8 units keep "second!!" of the nine given.
TEST_F(InputFieldFixture, ACloneShowsItsTextOnItsOwnLabel) {
  auto original = GameObject::CreateTemplate("template", true);
  auto templateField = original->AddComponent<InputField>();
  auto templateLabel = GameObject::CreateUI("label", original.get())->AddComponent<Text>();
  templateField->set_textComponent(templateLabel);
  templateField->SetTextWithoutNotify("first");
  templateField->set_characterLimit(8);

  auto copy = GameObject::Instantiate(*original);
  auto copiedField = copy->GetComponent<InputField>();
  auto copiedLabel = copy->children().front()->GetComponent<Text>();
  ASSERT_EQ(copiedField->textComponent(), copiedLabel);
  copiedField->set_text("second!!!");
  EXPECT_EQ(copiedLabel->text(), "second!!");
  EXPECT_EQ(templateLabel->text(), "first");
}

// With a replacement set, breaks and tabs are swapped one unit for one, so "\r\n" gives two
// spaces. The swap comes before the validator, which therefore records spaces; the "#" it refuses
// is in its record but not in the text.
TEST_F(InputFieldFixture, LineBreaksAndTabsBecomeTheChosenUnitOnBothTypingRoadsAndPassTheValidator) {
  field->set_lineBreakReplacement(u' ');
  std::u16string validated;
  field->set_onValidateInput([&validated](std::u16string_view, int, char16_t c) -> char16_t {
    validated.push_back(c);
    return c == u'#' ? 0 : c;
  });
  Focus();
  EXPECT_TRUE(field->TypeText("a\tb\r\nc#"));
  EXPECT_EQ(field->text(), "a b  c");
  EXPECT_EQ(validated, u"a b  c#") << "the replacement goes through the validator as typed";

  TouchScreenKeyboard::set_isSupported(true);
  // The open edit began without a keyboard, so it is closed and a new one is started now that
  // support is on.
  field->DeactivateInputField();
  field->SetTextWithoutNotify("");
  Focus();
  auto keyboard = field->touchScreenKeyboard();
  ASSERT_TRUE(keyboard);
  keyboard->set_text(u"x\ny\tz");
  engine.StepFrame();
  EXPECT_EQ(field->text(), "x y z");
}

// Backspace() returns true in all three calls, so only the events tell them apart: a deletion logs
// "changed ", a press on empty text raises the counter, and a press at the start of "b" does
// neither.
TEST_F(InputFieldFixture, ABackspaceOnAnEmptyFieldIsReportedAndChangesNothing) {
  int empty = 0;
  field->onBackspaceWhenEmpty().AddListener([&empty](const std::string& text) {
    EXPECT_EQ(text, "");
    ++empty;
  });
  Focus();
  EXPECT_TRUE(field->TypeText("a"));
  EXPECT_TRUE(field->Backspace());
  EXPECT_EQ(empty, 0) << "a deletion that changed the text";
  EXPECT_TRUE(field->Backspace());
  EXPECT_EQ(empty, 1);
  EXPECT_TRUE(field->TypeText("b"));
  field->set_caretPosition(0);
  EXPECT_TRUE(field->Backspace());
  EXPECT_EQ(empty, 1) << "the caret at the start of a text is not an empty field";
  EXPECT_EQ(log, (Log{"changed a", "changed ", "changed b"}));
}

}  // namespace
}  // namespace plat
