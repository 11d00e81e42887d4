// A label's preferred width over texts of many shapes, against widths counted by hand:
// code points of UTF-8 (one to four bytes), tags counted or not, the widest of several
// lines, an empty text and a font size of 0; and the label's rectangle found on a UI
// object and absent on a plain one.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/text/RichText.h"

namespace plat {
namespace {

TEST(TextWidthTest, ThePreferredWidthCountsCodePointsOfTheWidestLine) {
  Engine engine;
  auto label = GameObject::CreateUI("label")->AddComponent<RichText>();
  struct Case {
    const char* text;
    bool richText;
    int fontSize;
    float width;  // code points of the widest line × fontSize × 0.5
  } cases[] = {
      {"", true, 20, 0.0f},
      {"1037.0", true, 20, 60.0f},
      {"Lure Booster 300000", true, 20, 190.0f},
      {"aaaaaaa\xC3\xA9z", true, 20, 90.0f},                   // a two-byte point across the eighth byte
      {"\xE6\xBC\xA2\xE5\xAD\x97\xE6\xBC\xA2\xE5\xAD\x97\xE6\xBC\xA2", true, 10, 25.0f},  // five three-byte points
      {"\xF0\x9F\x8E\xA3 fish", true, 20, 60.0f},              // a four-byte point and five more
      {"<color=#fff>red</color>", true, 20, 30.0f},
      {"<color=#fff>red</color>", false, 20, 230.0f},
      {"a<>b", true, 20, 40.0f},                                // "<>" is no tag
      {"ab\nabcd\nabc", true, 20, 40.0f},
      {"abcd\n", true, 20, 40.0f},
      {"abc", true, 0, 0.0f},
  };
  for (const Case& c : cases) {
    label->set_supportRichText(c.richText);
    label->set_fontSize(c.fontSize);
    label->set_text(std::string(c.text));
    EXPECT_FLOAT_EQ(label->preferredWidth(), c.width) << c.text;
    EXPECT_FLOAT_EQ(label->GetPreferredValues(-1.0f).x, c.width) << c.text;
  }
}

TEST(TextWidthTest, AUiLabelHasItsRectangleAndAPlainObjectsLabelNone) {
  Engine engine;
  auto ui = GameObject::CreateUI("ui")->AddComponent<RichText>();
  ASSERT_NE(ui->rectTransform(), nullptr);
  EXPECT_EQ(static_cast<Transform*>(ui->rectTransform()), &ui->transform());
  auto plain = GameObject::Create("plain")->AddComponent<RichText>();
  EXPECT_EQ(plain->rectTransform(), nullptr);
  EXPECT_EQ(plain->lineCount(), 0);
}

}  // namespace
}  // namespace plat
