// A text control set again to the text it measured last fits without measuring or laying
// the label out again; whatever the fit reads or writes, changed in between (the label's
// metrics and rectangle, the settings, the control's rectangle, the label's text set behind
// its back), gives the fit a full fit gives. Two rigs take the same steps; at the end the
// second one's label is fitted by a new control with the same settings, which has measured
// nothing, and both must end alike.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/ui/controls/text/UIText.h"
#include "platform/engine/Engine.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "tests/game/ui/UiTestSupport.h"

namespace nerolu::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::string Chars(int n) { return std::string(static_cast<std::size_t>(n), 'x'); }

/// Counts the label's layouts.
struct CountingPreprocessor : plat::ITextPreprocessor {
  int calls = 0;
  std::string PreprocessText(const std::string& text) override {
    ++calls;
    return text;
  }
};

struct Setting {
  int maxWidth = 0;
  bool wrapWhenOver = false;
  bool overrideWidth = false;
  bool dynamicMaxWidth = false;
};

void Configure(UIText& control, const Setting& setting) {
  control.originalWidth = 150;  // the fitting width does not come from the rectangle a fit left
  control.maxWidth = setting.maxWidth;
  control.isWrapWhenOverMaxWidth = setting.wrapWhenOver;
  control.isOverrideWidth = setting.overrideWidth;
  control.isDynamicMaxWidthAdjust = setting.dynamicMaxWidth;
}

TextRig MakeRig(const Setting& setting) {
  TextRig rig = MakeText("Text", 150.0f);
  Configure(*rig.control, setting);
  rig.OwnRect().sizeDelta = {100.0f, 30.0f};
  return rig;
}

void ExpectAlike(const TextRig& kept, const TextRig& fitted, const std::string& what) {
  EXPECT_EQ(kept.label->text(), fitted.label->text()) << what;
  EXPECT_EQ(kept.LabelRect().sizeDelta, fitted.LabelRect().sizeDelta) << what;
  EXPECT_EQ(kept.label->transform().localScale(), fitted.label->transform().localScale()) << what;
  EXPECT_EQ(kept.OwnRect().sizeDelta, fitted.OwnRect().sizeDelta) << what;
  EXPECT_EQ(kept.label->overflowMode(), fitted.label->overflowMode()) << what;
  EXPECT_EQ(kept.label->enableWordWrapping(), fitted.label->enableWordWrapping()) << what;
  EXPECT_EQ(kept.control->maxWidth, fitted.control->maxWidth) << what;
}

TEST(TextFitKeepTest, AChangeOfAnythingTheFitUsesFitsAgain) {
  struct Case {
    const char* name;
    Setting setting;
    int chars;
    std::function<void(TextRig&)> change;
    std::string second;  // empty: the same text again
  };
  const auto same = [](TextRig&) {};
  const Case cases[] = {
      {"nothing, shrunk", {0, false, false, false}, 30, same, ""},
      {"nothing, wrapped", {200, true, false, false}, 40, same, ""},
      {"font size", {0, false, false, false}, 20, [](TextRig& r) { r.label->set_fontSize(30); }, ""},
      {"font size within the maximum", {400, false, true, false}, 12, [](TextRig& r) { r.label->set_fontSize(80); }, ""},
      {"label width", {0, false, false, false}, 30, [](TextRig& r) { r.LabelRect().sizeDelta.x = 90.0f; }, ""},
      {"label height, wrapped", {200, true, false, false}, 40, [](TextRig& r) { r.LabelRect().sizeDelta.y = 5.0f; }, ""},
      {"label scale", {0, false, false, false}, 30, [](TextRig& r) { r.label->transform().set_localScale({1.0f, 2.0f, 1.0f}); }, ""},
      {"maximum width", {200, false, false, false}, 30, [](TextRig& r) { r.control->maxWidth = 250; }, ""},
      {"rich text switch", {0, false, false, false}, 0,
       [](TextRig& r) { r.label->set_supportRichText(false); }, ""},
      {"line spacing, wrapped", {200, true, false, false}, 40, [](TextRig& r) { r.label->set_lineSpacing(50.0f); }, ""},
      {"overflow mode", {0, false, false, false}, 30,
       [](TextRig& r) { r.label->set_overflowMode(plat::TextOverflowModes::Ellipsis); }, ""},
      {"word wrapping", {200, true, false, false}, 40, [](TextRig& r) { r.label->set_enableWordWrapping(false); }, ""},
      {"wrap switch", {200, true, false, false}, 40, [](TextRig& r) { r.control->isWrapWhenOverMaxWidth = false; }, ""},
      {"override switch", {200, false, false, false}, 12, [](TextRig& r) { r.control->isOverrideWidth = true; }, ""},
      {"own width, overridden", {200, false, true, false}, 12, [](TextRig& r) { r.OwnRect().sizeDelta.x = 33.0f; }, ""},
      {"own width, dynamic maximum", {0, false, false, true}, 30, [](TextRig& r) { r.OwnRect().sizeDelta.x = 260.0f; }, ""},
      {"label text set behind, then the fitted text", {0, false, false, false}, 30,
       [](TextRig& r) { r.label->set_text(Chars(5)); }, ""},
      {"label text set behind, then that text", {0, false, false, false}, 30,
       [](TextRig& r) { r.label->set_text(Chars(8)); }, Chars(8)},
      {"another text", {0, false, false, false}, 30, same, Chars(40)},
  };
  plat::Engine engine;
  for (const Case& c : cases) {
    TextRig kept = MakeRig(c.setting);
    TextRig fitted = MakeRig(c.setting);
    engine.RunFrame(kFrame);
    const std::string first = c.chars > 0 ? Chars(c.chars) : "<color=#f00>abc</color>";
    for (TextRig* rig : {&kept, &fitted}) rig->control->SetText(first);
    engine.RunFrame(kFrame);
    const std::string second = c.second.empty() ? first : c.second;
    for (TextRig* rig : {&kept, &fitted}) {
      c.change(*rig);
      rig->control->SetText(second);
    }
    const auto fresh = fitted.object->AddComponent<UIText>();
    const UIText& old = *fitted.control;  // the settings as the case left them
    Configure(*fresh, {old.maxWidth, old.isWrapWhenOverMaxWidth, old.isOverrideWidth, old.isDynamicMaxWidthAdjust});
    fresh->text.Set(fitted.label);
    fresh->SetText(second);
    ExpectAlike(kept, fitted, c.name);
    engine.RunFrame(kFrame);
    ExpectAlike(kept, fitted, std::string(c.name) + ", a frame later");
    EXPECT_EQ(kept.label->renderedText(), fitted.label->renderedText()) << c.name;
    for (TextRig* rig : {&kept, &fitted}) plat::Object::Destroy(rig->object);
    engine.RunFrame(kFrame);
  }
}

TEST(TextFitKeepTest, TheSameTextIsNotLaidOutAgainAndAnotherOneIs) {
  plat::Engine engine;
  TextRig rig = MakeRig({200, true, false, false});  // a wrapped fit lays the label out
  const auto counter = std::make_shared<CountingPreprocessor>();
  rig.label->set_textPreprocessor(counter);
  engine.RunFrame(kFrame);
  const std::string text = Chars(40);
  rig.control->SetText(text);
  engine.RunFrame(kFrame);
  const int afterFirst = counter->calls;
  const auto size = rig.LabelRect().sizeDelta;
  for (int i = 0; i < 3; ++i) {
    rig.control->SetText(text);
    std::string moved = text;
    rig.control->SetText(std::move(moved));
  }
  EXPECT_EQ(counter->calls, afterFirst) << "the same text keeps its fit";
  EXPECT_EQ(rig.LabelRect().sizeDelta, size);
  rig.control->SetText(Chars(60));
  EXPECT_EQ(counter->calls, afterFirst + 1) << "another text is fitted (and laid out) at once";
  EXPECT_EQ(rig.LabelRect().sizeDelta, glm::vec2(200.0f, 60.0f));
  rig.label->set_enableWordWrapping(false);
  rig.label->SetAllDirty();
  rig.control->AdjustWidth();
  EXPECT_EQ(counter->calls, afterFirst + 2) << "a label marked for layout is laid out by the wrapping fit";
  EXPECT_TRUE(rig.label->enableWordWrapping());
  // An animated set of the fitted text starts its reveal all the same.
  rig.control->SetText(Chars(60), true);
  EXPECT_LT(rig.label->text().size(), 60u) << "the reveal starts from the first code point";
  plat::Object::Destroy(rig.object);
  engine.RunFrame(kFrame);
}

}  // namespace
}  // namespace nerolu::test
