// The text control's fit over a table of layouts, each given a run of texts in turn (short,
// long, empty, multi-byte, tagged, two-line), checked after every set against the fit as
// the rules measure it: scale, both rectangles, the overflow mode and the kept fitting width.
// A short text is fitted without a measure; it must land where a measured fit lands, also
// after a longer text has widened and shrunk the label.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/ui/controls/text/UIText.h"
#include "platform/engine/Engine.h"
#include "tests/game/ui/UiTestSupport.h"

namespace nerolu::test {
namespace {

struct Layout {
  float labelWidth;
  int fontSize;
  int maxWidth;
  int originalWidth;
  bool wrap;
  bool overrideWidth;
};

/// What a measured fit leaves, tracked beside the control.
struct Fitted {
  float scale = 1.0f;
  glm::vec2 labelSize{};
  float ownWidth = 100.0f;
  plat::TextOverflowModes overflow = plat::TextOverflowModes::Ellipsis;
  float cache = 0.0f;
};

/// The fit from the label's measured width, as the control's rules state it.
void MeasuredFit(const Layout& layout, const plat::RichText& label, Fitted& f) {
  if (f.cache == 0.0f) f.cache = layout.originalWidth != 0 ? static_cast<float>(layout.originalWidth) : f.labelSize.x * f.scale;
  const float p = label.preferredWidth();
  const auto max = static_cast<float>(layout.maxWidth);
  const auto own = [&](float width) {
    if (layout.overrideWidth) f.ownWidth = (layout.maxWidth < 1 || width < max) ? width : max;
  };
  if (layout.maxWidth >= 1 && p <= max) {
    f.scale = 1.0f;
    own(p);
    return;
  }
  f.overflow = plat::TextOverflowModes::Overflow;
  float w = f.cache;
  if (layout.maxWidth >= 1) {
    if (layout.wrap) {
      f.scale = 1.0f;
      f.labelSize = {max, label.GetPreferredValues(max).y};
      own(max);
      return;
    }
    w = max;
    f.cache = max;
  }
  f.labelSize.x = std::max(f.cache, 2.0f * std::ceil(p / 2.0f));
  const float ratio = w / p;
  f.scale = ratio < 1.0f ? ratio : 1.0f;
  own(p);
}

TEST(UITextFitTableTest, EveryTextLandsWhereTheMeasuredFitPutsIt) {
  const Layout layouts[] = {
      {300, 20, 0, 0, false, false},   {300, 20, 0, 0, false, true},    {190, 20, 0, 0, false, false},
      {189, 20, 0, 0, false, false},   {157.6f, 15, 0, 0, false, false}, {158, 15, 0, 0, false, false},
      {150, 20, 0, 120, false, false}, {150, 20, 200, 0, false, false}, {150, 20, 190, 0, false, false},
      {150, 20, 189, 0, false, true},  {150, 20, 200, 0, true, false},  {150, 20, 200, 0, true, true},
      {150, 15, 100, 0, false, false}, {300, 0, 0, 0, false, false},    {300, 0, 50, 0, false, true},
  };
  const std::vector<std::string> texts = {
      "Lure Booster 300123",  // 19 bytes: 190 at size 20
      std::string(40, 'x'),  "", "#300123", std::string(21, 'y'), "日本語の名前",  // 18 bytes, 6 code points
      "<color=#f00>Rare</color>", std::string(30, 'z'), "two\nlines of text", "a",
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(::testing::Message() << "label " << layout.labelWidth << ", font " << layout.fontSize << ", max "
                                      << layout.maxWidth << ", original " << layout.originalWidth << ", wrap "
                                      << layout.wrap << ", override " << layout.overrideWidth);
    plat::Engine engine;
    TextRig rig = MakeText("Text", layout.labelWidth);
    rig.label->set_fontSize(layout.fontSize);
    rig.OwnRect().sizeDelta.x = 100.0f;
    rig.control->maxWidth = layout.maxWidth;
    rig.control->originalWidth = layout.originalWidth;
    rig.control->isWrapWhenOverMaxWidth = layout.wrap;
    rig.control->isOverrideWidth = layout.overrideWidth;
    Fitted expected;
    expected.labelSize = rig.LabelRect().sizeDelta;
    for (const std::string& text : texts) {
      SCOPED_TRACE(text);
      rig.label->set_overflowMode(plat::TextOverflowModes::Ellipsis);  // a fit that takes the overflow path resets it
      expected.overflow = plat::TextOverflowModes::Ellipsis;
      rig.control->SetText(text);
      MeasuredFit(layout, *rig.label, expected);
      EXPECT_FLOAT_EQ(rig.ScaleX(), expected.scale);
      EXPECT_FLOAT_EQ(rig.LabelRect().sizeDelta.x, expected.labelSize.x);
      EXPECT_FLOAT_EQ(rig.LabelRect().sizeDelta.y, expected.labelSize.y);
      EXPECT_FLOAT_EQ(rig.OwnRect().sizeDelta.x, expected.ownWidth);
      EXPECT_EQ(rig.label->overflowMode(), expected.overflow);
      EXPECT_FLOAT_EQ(rig.control->CachedOriginalWidth(), expected.cache);
    }
  }
}

}  // namespace
}  // namespace nerolu::test
