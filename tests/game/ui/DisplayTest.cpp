// The small displays: the tips pager, the countdown's three forms and its end action, the
// volume row's steps and buttons, the level pair, and the dollar text (its table and
// Python's decimal over random amounts).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ui/controls/display/UICommonTips.h"
#include "game/ui/controls/display/UILevelUpText.h"
#include "game/ui/controls/display/UITimerText.h"
#include "game/ui/controls/display/UIVolumeSetting.h"
#include "game/ui/controls/display/UsdEquivalentText.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/time/UtcClock.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/graphic/Image.h"
#include "tests/game/ui/UiTestSupport.h"

namespace nerolu::test {
namespace {

// Builds the displays as UI objects with child texts, images or buttons linked into them, runs
// them through InitializeAsync, and compares what those children show with fixed strings and
// colours. The engine is created before the objects and runs until the initialising task
// completes, so the checks see the finished state. The views take their values from a view model,
// which a test may change and pass in again. Time for the countdown comes from a clock moved by
// hand, apart from the engine's frames. The dollar text needs no object, as its checks go through
// static functions.
TEST(UICommonTipsTest, TheArrowsWrapBothWaysAndTheWhiteCoverReplacesTheContent) {
  plat::Engine engine;
  auto object = plat::GameObject::CreateUI("Tips");
  auto tips = object->AddComponent<UICommonTips>();
  auto image = plat::GameObject::CreateUI("Picture", object.get())->AddComponent<plat::Image>();
  TextRig message = MakeText("Message", 300, object.get());
  auto main = plat::GameObject::CreateUI("Main", object.get());
  auto white = plat::GameObject::CreateUI("White", object.get());
  tips->tipsImage.Set(image);
  tips->messageText.Set(message.control);
  tips->mainRoot.Set(main->GetComponent<plat::RectTransform>());
  tips->whiteImage.Set(white->GetComponent<plat::RectTransform>());
  tips->OnClickRightBtn();  // no model yet: nothing

  // Pictures and messages are matched by index, so both lists must be filled in the same order.
  auto model = std::make_shared<UICommonTipsViewModel>();
  for (const char* name : {"tip0", "tip1", "tip2"}) {
    model->SpriteList.push_back(std::make_shared<plat::Sprite>(name, plat::RgbaImage{}));
    model->MessageList.push_back(std::string("message of ") + name);
  }
  auto init = tips->InitializeAsync(model, {});
  engine.RunUntilComplete(init);
  EXPECT_EQ(image->spriteName(), "tip0");
  EXPECT_EQ(message.control->GetText(), "message of tip0");
  EXPECT_TRUE(main->activeSelf());
  EXPECT_FALSE(white->activeSelf());
  std::vector<std::string> pages;
  // Starting at page 0, three presses visit 1, 2 and 0 again, which leaves the pager on the first
  // page for the left press below.
  for (int i = 0; i < 3; ++i) {
    tips->OnClickRightBtn();
    pages.push_back(image->spriteName());
  }
  EXPECT_EQ(pages, (std::vector<std::string>{"tip1", "tip2", "tip0"}));
  tips->OnClickLeftBtn();
  EXPECT_EQ(image->spriteName(), "tip2") << "left from the first page wraps to the last";
  EXPECT_EQ(message.control->GetText(), "message of tip2");

  // The same model is passed in again with no pictures, while its three messages stay, so an empty
  // SpriteList alone has to stop the arrows.
  model->IsWhiteImage = true;
  model->SpriteList.clear();
  auto again = tips->InitializeAsync(model, {});
  engine.RunUntilComplete(again);
  EXPECT_FALSE(main->activeSelf());
  EXPECT_TRUE(white->activeSelf());
  // The picture still carries tip2 from the last left press, so an unchanged name shows that the
  // press did not draw.
  tips->OnClickRightBtn();
  EXPECT_EQ(image->spriteName(), "tip2") << "no pictures: the arrows do nothing";
}

class UITimerTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    object = plat::GameObject::CreateUI("Timer");
    timer = object->AddComponent<UITimerText>();
    text = MakeText("Text", 300, object.get());
    timer->timerText.Set(text.control);
  }
  // Sets the limit relative to the clock's present time. The clock stands still until a test
  // advances it, so the text after Init shows exactly `ahead`.
  void Init(plat::TimeSpan ahead, bool seconds) {
    model = std::make_shared<UITimerTextViewModel>();
    model->LimitDateTimeValue = clock.UtcNow() + ahead;
    model->IsDisplaySeconds = seconds;
    // `ends` is not reset here, so it counts over all initialisations within one test.
    model->TimerEndAction = [this] { ++ends; };
    auto init = timer->InitializeAsync(model, {});
    engine.RunUntilComplete(init);
  }
  // Members are destroyed in reverse order, so the engine, declared first, outlives the clock and
  // the timer's objects.
  plat::Engine engine;
  plat::ManualUtcClock clock;
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<UITimerText> timer;
  TextRig text;
  std::shared_ptr<UITimerTextViewModel> model;
  int ends = 0;
};

TEST_F(UITimerTextTest, TheCountdownWritesItsThreeFormsEveryFrame) {
  // With seconds shown, the form is hh:mm:ss and hours do not wrap at a day: 26 * 3600 + 5 * 60 +
  // 9 gives 26:05:09, and 125 hours take three digits. Without them, a time below one hour shows
  // minutes and seconds, and from 3600 s on hours and minutes, so 3599 s is 59m59s and 3600 s is
  // 01h00m.
  struct Case {
    std::int64_t seconds;
    bool displaySeconds;
    const char* expect;
  } cases[] = {
      {26 * 3600 + 5 * 60 + 9, true, "26:05:09"}, {59 * 60 + 59, false, "59m59s"}, {60 * 60, false, "01h00m"},
      {50 * 3600, false, "50h00m"},               {0, true, "00:00:00"},         {125 * 3600, true, "125:00:00"},
      {9, false, "00m09s"},
  };
  for (const auto& c : cases) {
    Init(plat::TimeSpan(c.seconds * plat::TimeSpan::TicksPerSecond), c.displaySeconds);
    EXPECT_EQ(text.control->GetText(), c.expect) << c.seconds;
  }
  // Init is not called again after the clock moves, so the change from 10 to 7 seconds has to come
  // from the frame itself.
  Init(plat::TimeSpan(10 * plat::TimeSpan::TicksPerSecond), true);
  clock.AdvanceMilliseconds(3000);
  engine.StepFrame();
  EXPECT_EQ(text.control->GetText(), "00:00:07") << "rewritten in the frame";
}

TEST_F(UITimerTextTest, TheEndActionRunsOncePerInitialisationAndTheTextKeepsItsLastValue) {
  Init(plat::TimeSpan(0), true);
  EXPECT_EQ(text.control->GetText(), "00:00:00");
  // The limit now lies one second in the past. The text must stay at zero instead of going
  // negative, and five frames past the end must give one call of the action.
  clock.AdvanceMilliseconds(1000);
  engine.StepFrames(5);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(text.control->GetText(), "00:00:00");
  EXPECT_TRUE(timer->HasInvokedEndAction());
  // The model still holds the expired limit, so the countdown ends again as soon as it is
  // re-armed, and the count goes from 1 to 2.
  auto again = timer->InitializeAsync(model, {});
  engine.RunUntilComplete(again);
  engine.StepFrames(3);
  EXPECT_EQ(ends, 2) << "re-armed by InitializeAsync";
  // `ends` cannot record this run, so the timer's own flag is checked instead.
  model->TimerEndAction = nullptr;
  auto bare = timer->InitializeAsync(model, {});
  engine.RunUntilComplete(bare);
  EXPECT_TRUE(timer->HasInvokedEndAction()) << "a missing action still ends the countdown";
}

class UIVolumeSettingTest : public StyledFixture {
 protected:
  void SetUp() override {
    StyledFixture::SetUp();
    auto object = plat::GameObject::CreateUI("Volume");
    volume = object->AddComponent<UIVolumeSetting>();
    // Images are linked in rising order, so steps[i] is lit from volume i + 1 upwards.
    for (int i = 0; i < UIVolumeSetting::MaxVolume; ++i) {
      steps.push_back(plat::GameObject::CreateUI("Step" + std::to_string(i), object.get())->AddComponent<plat::Image>());
      volume->parameters.emplace_back().Set(steps.back());
    }
    minus = plat::GameObject::CreateUI("Minus", object.get())->AddComponent<plat::Button>();
    plus = plat::GameObject::CreateUI("Plus", object.get())->AddComponent<plat::Button>();
    volume->minusButton.Set(minus);
    volume->plusButton.Set(plus);
  }
  // The buttons write the new volume back to this model, which is why the tests read model->Volume
  // after a click.
  void Init(int value) {
    model = std::make_shared<UIVolumeSettingViewModel>();
    model->Volume = value;
    auto init = volume->InitializeAsync(model, {});
    engine.RunUntilComplete(init);
  }
  // Gives how many steps are lit, not which ones, so the test also looks at single steps at both
  // ends of the row.
  [[nodiscard]] int OnSteps() const {
    int n = 0;
    for (const auto& step : steps) n += step->color() == kGreen ? 1 : 0;
    return n;
  }
  std::shared_ptr<UIVolumeSetting> volume;
  std::vector<std::shared_ptr<plat::Image>> steps;
  std::shared_ptr<plat::Button> minus, plus;
  std::shared_ptr<UIVolumeSettingViewModel> model;
};

TEST_F(UIVolumeSettingTest, TheRowStepsWithinZeroToFifteen) {
  EXPECT_EQ(volume->OnColor(), kGreen);
  EXPECT_EQ(volume->OffColor(), kGrey);
  Init(15);
  EXPECT_EQ(OnSteps(), 15);
  EXPECT_FALSE(plus->interactable());
  // Calling the handler directly goes past the button's interactable flag, so the handler has to
  // keep the limit by itself.
  volume->OnClickPlusBtn();
  EXPECT_EQ(model->Volume, 15);
  EXPECT_FALSE(plus->interactable()) << "plus does nothing at 15";
  // From 15 to 14 the fifteenth image, steps[14], goes grey, and plus has to become usable again.
  volume->OnClickMinusBtn();
  EXPECT_EQ(model->Volume, 14);
  EXPECT_EQ(steps[14]->color(), kGrey) << "step 15 off";
  EXPECT_TRUE(plus->interactable());
  EXPECT_EQ(OnSteps(), 14);

  // The lower end mirrors the upper one: minus stays at 0, and the first plus lights steps[0] and
  // frees the minus button.
  Init(0);
  EXPECT_EQ(OnSteps(), 0);
  EXPECT_FALSE(minus->interactable());
  volume->OnClickMinusBtn();
  EXPECT_EQ(model->Volume, 0);
  EXPECT_FALSE(minus->interactable());
  volume->OnClickPlusBtn();
  EXPECT_EQ(model->Volume, 1);
  EXPECT_EQ(steps[0]->color(), kGreen);
  EXPECT_TRUE(minus->interactable());
}

TEST(UILevelUpTextTest, BothLevelsShowAsDecimalDigits) {
  plat::Engine engine;
  auto object = plat::GameObject::CreateUI("Levels");
  auto view = object->AddComponent<UILevelUpText>();
  TextRig before = MakeText("Before", 100, object.get());
  TextRig after = MakeText("After", 100, object.get());
  view->beforeLevelTxt.Set(before.control);
  view->afterLevelTxt.Set(after.control);
  auto model = std::make_shared<UILevelUpTextViewModel>();
  // 9 and 10 cover the change from one digit to two, without padding.
  model->BeforeLevel = 9;
  model->AfterLevel = 10;
  auto init = view->InitializeAsync(model, {});
  engine.RunUntilComplete(init);
  EXPECT_EQ(before.control->GetText(), "9");
  EXPECT_EQ(after.control->GetText(), "10");
}

TEST(UsdEquivalentTextTest, TheDollarTextKeepsTwoToSixDecimalsByTheAmountsSize) {
  // The number of decimals follows the absolute amount before rounding: 0.009999 is below 0.01, so
  // it gets three decimals and shows 0.010, not 0.01. Halves round away from zero: 123456789.125
  // becomes 123456789.13, where rounding to even would give .12. Whole amounts are padded to two
  // decimals.
  struct Case {
    const char* amount;
    const char* expect;
  } cases[] = {{"1234.5", "1234.50"},   {"0.0123", "0.01"},    {"0.00123", "0.001"}, {"0.0000049", "0.000005"},
               {"-0.005", "-0.005"},    {"0.015", "0.02"},     {"0.0001", "0.0001"}, {"123456789.125", "123456789.13"},
               {"0.00001", "0.00001"}, {"0.009999", "0.010"}, {"2", "2.00"}};
  for (const auto& c : cases) EXPECT_EQ(UsdEquivalentText::Format(plat::Decimal::Parse(c.amount)), c.expect) << c.amount;
  // A rate that is zero, missing or negative gives no value instead of a zero amount. With a
  // usable rate the result is the product, 250 * 0.012 = 3.
  EXPECT_FALSE(UsdEquivalentText::CalcUtUsdValue(plat::Decimal(100), plat::Decimal(0)).has_value());
  EXPECT_FALSE(UsdEquivalentText::CalcUtUsdValue(plat::Decimal(100), std::nullopt).has_value());
  EXPECT_FALSE(UsdEquivalentText::CalcUtUsdValue(plat::Decimal(100), plat::Decimal(-1)).has_value());
  EXPECT_EQ(UsdEquivalentText::CalcUtUsdValue(plat::Decimal(250), plat::Decimal::Parse("0.012")),
            plat::Decimal::Parse("3.000"));
}

TEST(UsdEquivalentTextTest, AgreesWithPythonsDecimalOverRandomAmounts) {
  const auto cases = OracleCases("usd", 3600, 400);
  // Without this stop, an empty list would let the loop below pass with nothing compared.
  ASSERT_EQ(cases.size(), 400u) << "the oracle script ran";
  for (const auto& [input, expected] : cases)
    EXPECT_EQ(UsdEquivalentText::Format(plat::Decimal::Parse(input)), expected) << input;
}

}  // namespace
}  // namespace nerolu::test
