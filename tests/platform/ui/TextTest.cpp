/*
 * Checks when a Text label turns its stored text into rendered text. Setting the text only marks
 * the label; the layout runs in the next engine frame and passes the stored text through the
 * preprocessor, if there is one. The fixture's engine therefore has to be stepped, or
 * ForceMeshUpdate called, before renderedText is read. A call counter in the preprocessor shows
 * how many layouts ran.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/text/Text.h"

namespace plat {
namespace {

// A preprocessor that brackets what it is given and counts its calls.
class Bracketing : public ITextPreprocessor {
 public:
  std::string PreprocessText(const std::string& text) override {
    ++calls;
    return "[" + text + "]";
  }
  int calls = 0;
};

class RichTextFixture : public ::testing::Test {
 protected:
  Engine engine;
  MemoryLogSink sink;
};

TEST_F(RichTextFixture, ThePreprocessorShapesTheLaidOutTextAtTheFrameNotTheStoredText) {
  auto text = GameObject::CreateUI("label")->AddComponent<Text>();
  auto preprocessor = std::make_shared<Bracketing>();
  text->set_textPreprocessor(preprocessor);
  text->set_text("<b>hi</b>");
  EXPECT_TRUE(text->havePropertiesChanged());
  engine.StepFrame();
  EXPECT_EQ(text->renderedText(), "[<b>hi</b>]");
  EXPECT_EQ(text->text(), "<b>hi</b>") << "the stored text stays as set";
  EXPECT_EQ(preprocessor->calls, 1) << "one layout per change";
  engine.StepFrame();
  EXPECT_EQ(preprocessor->calls, 1) << "no layout without a change";

  text->SetAllDirty();
  engine.StepFrame();
  EXPECT_EQ(preprocessor->calls, 2) << "marking the label lays it out again";

  text->set_textPreprocessor(nullptr);
  // Lays the label out at once, so the rendered text can be read without stepping a frame.
  text->ForceMeshUpdate();
  EXPECT_EQ(text->renderedText(), "<b>hi</b>");
}

TEST_F(RichTextFixture, AHiddenLabelIsLaidOutWhenItShowsAndAGonePreprocessorIsDropped) {
  auto go = GameObject::CreateUI("label");
  auto text = go->AddComponent<Text>();
  auto preprocessor = std::make_shared<Bracketing>();
  text->set_textPreprocessor(preprocessor);
  // Hidden before the text is set: the frame below must skip the label yet keep its mark, so that
  // showing it is enough to get the layout.
  go->SetActive(false);
  text->set_text("x");
  engine.StepFrame();
  EXPECT_EQ(preprocessor->calls, 0);
  EXPECT_EQ(text->renderedText(), "");
  go->SetActive(true);
  engine.StepFrame();
  EXPECT_EQ(text->renderedText(), "[x]");

  // The label does not keep its preprocessor alive; whoever sets one has to hold it for as long as
  // it should apply.
  preprocessor.reset();
  EXPECT_EQ(text->textPreprocessor(), nullptr);
  text->set_text("y");
  engine.StepFrame();
  EXPECT_EQ(text->renderedText(), "y");
}

}  // namespace
}  // namespace plat
