// The input field and its validation: the active variant, the paste button, CheckFlag
// and CheckEmpty with the bubble and the background, a tap outside the bubble.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/ui/controls/input/InputFieldValidator.h"
#include "game/ui/controls/input/UIErrorSpeechBubble.h"
#include "game/ui/controls/input/UIInputField.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/device/Clipboard.h"
#include "platform/ui/graphic/Image.h"
#include "tests/game/ui/UiTestSupport.h"

namespace nerolu::test {
namespace {

class InputFieldTest : public ::testing::Test {
 protected:
  // Builds a field with its three input variants, and a validator with its background and bubble,
  // all under one root. The links are set by hand here, before any test calls the field.
  void SetUp() override {
    root = plat::GameObject::CreateUI("Field");
    field = root->AddComponent<UIInputField>();
    // The three variants are left switched on. A test chooses another one by switching objects
    // off, and with no change the no-button variant is the active one.
    for (auto* input : {&noBtn, &leftBtn, &rightBtn})
      *input = plat::GameObject::CreateUI("Input", root.get())->AddComponent<plat::InputField>();
    field->noBtnInputField.Set(noBtn);
    field->leftBtnInputField.Set(leftBtn);
    field->rightBtnInputField.Set(rightBtn);

    validator = root->AddComponent<InputFieldValidator>();
    bg = plat::GameObject::CreateUI("Bg", root.get())->AddComponent<plat::Image>();
    auto bubbleObject = plat::GameObject::CreateUI("Bubble", root.get());
    // The bubble and its close catcher begin switched off, so a test that finds them on knows that
    // the validator switched them on.
    bubbleObject->SetActive(false);
    canvas = bubbleObject->AddComponent<plat::Canvas>();
    bubble = bubbleObject->AddComponent<UIErrorSpeechBubble>();
    bubble->myCanvas.Set(canvas);
    bubble->inputFieldBg.Set(bg);
    close = plat::GameObject::CreateUI("Close", bubbleObject.get());
    close->SetActive(false);
    bubble->closeButton.Set(close->GetComponent<plat::RectTransform>());
    message = MakeText("Message", 300, bubbleObject.get());
    bubble->messageText.Set(message.control);
    validator->bgImage.Set(bg);
    // The validator reads the no-button input, so the CheckEmpty checks have to set their text on
    // noBtn.
    validator->inputField.Set(noBtn);
    validator->errorSpeechBubble.Set(bubble);
    field->inputFieldValidator.Set(validator);
  }
  [[nodiscard]] bool BubbleShown() const { return bubble->gameObject().activeSelf(); }

  // Declared first, so the engine is built before the objects below and destroyed after them.
  plat::Engine engine;
  std::shared_ptr<plat::GameObject> root;
  std::shared_ptr<UIInputField> field;
  std::shared_ptr<plat::InputField> noBtn, leftBtn, rightBtn;
  std::shared_ptr<InputFieldValidator> validator;
  std::shared_ptr<plat::Image> bg;
  std::shared_ptr<plat::Canvas> canvas;
  std::shared_ptr<UIErrorSpeechBubble> bubble;
  std::shared_ptr<plat::GameObject> close;
  TextRig message;
};

TEST_F(InputFieldTest, TheActiveVariantIsTheFirstSwitchedOnOneAndTheRightOneOtherwise) {
  // The variants are tried in the order no-button, left, right. With the first off and the other
  // two on, left wins.
  noBtn->gameObject().SetActive(false);
  EXPECT_EQ(field->InputField(), leftBtn) << "left and right on, no-button off";
  EXPECT_EQ(field->InputField(), leftBtn) << "remembered";

  // A second field is needed because the first remembers its answer. It has no left variant and
  // its no-button one is off, which leaves the right one.
  auto other = plat::GameObject::CreateUI("Other")->AddComponent<UIInputField>();
  auto a = plat::GameObject::CreateUI("A")->AddComponent<plat::InputField>();
  auto b = plat::GameObject::CreateUI("B")->AddComponent<plat::InputField>();
  a->gameObject().SetActive(false);
  other->noBtnInputField.Set(a);
  other->rightBtnInputField.Set(b);
  EXPECT_EQ(other->InputField(), b);

  int left = 0;
  field->OnClickLeftButtonAction = [&left] { ++left; };
  field->OnClickLeftBtn();
  // Only the left action was set, so this click has no handler to call and must simply do nothing;
  // the count of 1 belongs to the left click.
  field->OnClickRightBtn();  // no action set: nothing
  EXPECT_EQ(left, 1);
}

TEST_F(InputFieldTest, PasteReplacesTheTextWithTheClipboardsEvenWhenItIsEmpty) {
  noBtn->set_text("old");
  plat::Clipboard::set_text("0x52908400098527886E0F7030069857D2E4169EE7");
  field->OnClickPasteBtn();
  EXPECT_EQ(noBtn->text(), "0x52908400098527886E0F7030069857D2E4169EE7");
  // An empty clipboard is pasted like other text: it clears the field and does not leave the
  // previous address in place.
  plat::Clipboard::set_text("");
  field->OnClickPasteBtn();
  EXPECT_EQ(noBtn->text(), "");
}

TEST_F(InputFieldTest, CheckFlagClearsTheLastErrorAndShowsTheNewOne) {
  EXPECT_EQ(canvas->sortingLayerName(), "Default");
  EXPECT_FALSE(validator->CheckFlag(false, "Address must be 42 characters"));
  EXPECT_EQ(bg->color(), InputFieldValidator::ErrorBgColor);
  EXPECT_TRUE(BubbleShown());
  EXPECT_TRUE(close->activeSelf()) << "with its tap-outside catcher";
  EXPECT_EQ(message.control->GetText(), "Address must be 42 characters");
  // There is no Reset between the two failures. The second message must replace the first in a
  // bubble that is already open.
  EXPECT_FALSE(validator->CheckFlag(false, "Amount too large"));
  EXPECT_EQ(message.control->GetText(), "Amount too large");
  // A passing check undoes the last error, both colour and bubble. The message passed along is not
  // used, because nothing is wrong.
  EXPECT_TRUE(validator->CheckFlag(true, "unused"));
  EXPECT_EQ(bg->color(), InputFieldValidator::NormalBgColor);
  EXPECT_FALSE(BubbleShown());

  validator->Error(true);
  EXPECT_EQ(bg->color(), InputFieldValidator::ErrorBgColor);
  EXPECT_FALSE(BubbleShown()) << "colour only";
  // Clears the colour left by Error, so that the empty check below starts from a normal field.
  validator->Reset();

  // No text has been set on the input yet, so it counts as empty and the validator supplies its
  // own message.
  EXPECT_FALSE(validator->CheckEmpty());
  EXPECT_EQ(message.control->GetText(), "No value entered");
  noBtn->set_text("x");
  EXPECT_TRUE(validator->CheckEmpty());
  EXPECT_FALSE(BubbleShown());

  // Opens the bubble again only to give the outside tap something to close. The tap also switches
  // off the catcher and returns the background to white.
  validator->CheckFlag(false, "again");
  bubble->OnClickOut();
  EXPECT_FALSE(BubbleShown());
  EXPECT_FALSE(close->activeSelf());
  EXPECT_EQ(bg->color(), plat::Color(1, 1, 1, 1));
}

TEST(InputFieldValidatorTest, ColourCodesParseOrFallBackToWhite) {
  // The code is read as three hexadecimal channels: ff, b6 and c1 are 255, 182 and 193. Text that
  // cannot be parsed gives the normal colour instead of an error.
  EXPECT_EQ(InputFieldValidator::GetColor("#ffb6c1"), InputFieldValidator::ErrorBgColor);
  EXPECT_EQ(InputFieldValidator::GetColor("not a colour"), InputFieldValidator::NormalBgColor);
}

}  // namespace
}  // namespace nerolu::test
