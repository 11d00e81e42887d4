// Setting texts by copy and by move, and the countdown's text across frames on the stepped
// clock: it is right after every change of the shown time and of its form, it is written
// again over a text that someone else changed.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/ui/controls/display/UITimerText.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/time/UtcClock.h"
#include "tests/game/ui/UiTestSupport.h"

namespace nerolu::test {
namespace {

TEST(TextSetTest, ACopiedTextGoesIntoTheLabelsStorageAndAMovedOneIsTaken) {
  plat::Engine engine;
  TextRig rig = MakeText("Text", 400.0f);
  const std::string first(40, 'a');  // past the strings' inline storage
  rig.control->SetText(first);
  const char* storage = rig.label->text().data();
  const std::string second(40, 'b');
  rig.control->SetText(second);
  EXPECT_EQ(rig.label->text(), second);
  EXPECT_EQ(rig.label->text().data(), storage) << "a copy of the same length reuses the label's storage";
  EXPECT_EQ(second, std::string(40, 'b')) << "the caller's text is untouched";
  std::string third(40, 'c');
  const char* moved = third.data();
  rig.control->SetText(std::move(third));
  EXPECT_EQ(rig.label->text(), std::string(40, 'c'));
  EXPECT_EQ(rig.label->text().data(), moved) << "a moved text is taken as it is";

  // Both forms mark the label for layout only when the text changes, and fit it.
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(rig.label->renderedText(), std::string(40, 'c'));
  const std::string same(40, 'c');
  rig.control->SetText(same);
  EXPECT_FALSE(rig.label->havePropertiesChanged());
  const std::string wide(1000, 'w');  // 1000 × 20 × 0.5 = 10000 wide at font size 20
  rig.control->SetText(wide);
  EXPECT_TRUE(rig.label->havePropertiesChanged());
  EXPECT_FLOAT_EQ(rig.ScaleX(), 400.0f / 10000.0f) << "shrunk into the original width";
  rig.control->SetText(std::string("short"));
  EXPECT_FLOAT_EQ(rig.ScaleX(), 1.0f);
}

class CountdownFramesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    object = plat::GameObject::CreateUI("Timer");
    timer = object->AddComponent<UITimerText>();
    text = MakeText("Text", 300, object.get());
    timer->timerText.Set(text.control);
  }
  void Init(std::int64_t seconds, bool withSeconds) {
    model = std::make_shared<UITimerTextViewModel>();
    model->LimitDateTimeValue = clock.UtcNow() + plat::TimeSpan(seconds * plat::TimeSpan::TicksPerSecond);
    model->IsDisplaySeconds = withSeconds;
    auto init = timer->InitializeAsync(model, {});
    engine.RunUntilComplete(init);
  }
  plat::Engine engine;
  plat::ManualUtcClock clock;
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<UITimerText> timer;
  TextRig text;
  std::shared_ptr<UITimerTextViewModel> model;
};

TEST_F(CountdownFramesTest, TheTextFollowsEachShownSecondItsFormAndANewModel) {
  Init(3600 + 2, true);
  EXPECT_EQ(text.control->GetText(), "01:00:02");
  struct Step {
    int milliseconds;      // clock advance before the frame
    int toggleSeconds;     // 1: the model's form flips before the frame
    const char* expect;
  } steps[] = {
      {400, 0, "01:00:01"},   // 3601.6 s left: the second shown changes
      {300, 0, "01:00:01"},   // 3601.3 s: the same second
      {0, 1, "01h00m"},       // the same time in the other form
      {0, 1, "01:00:01"},     // and back
      {1400, 1, "59m59s"},    // 3599.9 s, without seconds: under an hour
      {1000, 1, "00:59:58"},  // 3598.9 s, with seconds again
  };
  for (const Step& s : steps) {
    clock.AdvanceMilliseconds(s.milliseconds);
    if (s.toggleSeconds) model->IsDisplaySeconds = !model->IsDisplaySeconds;
    engine.StepFrame();
    EXPECT_EQ(text.control->GetText(), s.expect) << s.milliseconds << " " << s.toggleSeconds;
  }
  // A new model with the same time left in the same form writes the same text.
  Init(3598, true);
  clock.AdvanceMilliseconds(100);
  engine.StepFrame();
  EXPECT_EQ(text.control->GetText(), "00:59:57");
  Init(3598 + 24 * 3600 * 5, true);
  EXPECT_EQ(text.control->GetText(), "120:59:58") << "hours past a hundred";
}

TEST_F(CountdownFramesTest, AnOverwrittenTextIsWrittenAgainInTheNextFrame) {
  Init(90, false);
  EXPECT_EQ(text.control->GetText(), "01m30s");
  text.control->SetText("something else");
  engine.StepFrame();
  EXPECT_EQ(text.control->GetText(), "01m30s") << "the same second shown is still set every frame";
  for (int i = 0; i < 5; ++i) {
    clock.AdvanceMilliseconds(1000);
    engine.StepFrame();
  }
  EXPECT_EQ(text.control->GetText(), "01m25s");
}

TEST(CountdownFormatTest, TheFormsMatchTheirPatternsOverEdgeValues) {
  struct Case {
    std::int64_t seconds;
    bool withSeconds;
    const char* expect;
  } cases[] = {
      {0, true, "00:00:00"},         {0, false, "00m00s"},        {9, true, "00:00:09"},
      {10, false, "00m10s"},         {59 * 60 + 59, false, "59m59s"}, {3600, false, "01h00m"},
      {99 * 3600 + 59 * 60, false, "99h59m"}, {100 * 3600, true, "100:00:00"},
      {1000000LL * 3600 + 61, true, "1000000:01:01"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UITimerText::FormatRemaining(plat::TimeSpan(c.seconds * plat::TimeSpan::TicksPerSecond), c.withSeconds), c.expect)
        << c.seconds;
}

}  // namespace
}  // namespace nerolu::test
