// The point values: the stepper in tenths (shortened steps, the way back, the initial
// value as the floor, the plus button on an empty pool) and four steppers over one shared
// pool in a seeded random run that neither loses nor makes points; the signed point text;
// the cost row's title, amount and unit.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/ui/controls/point/UIAddPointValue.h"
#include "game/ui/controls/point/UIConsumePointValue.h"
#include "game/ui/controls/point/UIPointIconAndValue.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/control/Button.h"
#include "tests/game/ui/UiTestSupport.h"

namespace nerolu::test {
namespace {

/// One stepper with its texts and long-tap buttons.
struct Stepper {
  std::shared_ptr<UIAddPointValue> view;
  TextRig maxText;
  TextRig currentText;
  std::shared_ptr<plat::Button> minus, plus;

  // The view counts in whole tenths, so 45 reads as 4.5 here.
  [[nodiscard]] float Value() const { return static_cast<float>(view->CurrentIntValue()) / 10.0f; }
};

/// The allocation dialog's shared pool in tenths, which re-enables every plus button
/// whenever it changes.
struct Pool {
  std::int32_t left = 0;
  // Plain pointers, so the steppers must stay at their addresses while the pool is in use. Fill
  // this once they have reached their final place.
  std::vector<Stepper*> steppers;
  UIAddPointValue::RemainingPointFunc Func() {
    // The callback captures the pool itself, so the pool must not move or die while a stepper may
    // still call it. Without commit it only reports what is left. With commit it takes use off,
    // and a minus step passes a negative use: -10 raises 0 to 10.
    return [this](std::int32_t use, bool commit) {
      if (!commit) return left;
      left -= use;
      // This includes the stepper that made the change, and turns plus off when the pool reaches 0
      // as well as on again.
      for (auto* s : steppers) s->view->SetActivePlusButton(left > 0);
      return left;
    };
  }
};

class AddPointValueTest : public StyledFixture {
 protected:
  // Builds a stepper that is ready to tap. The texts and buttons are bound before InitializeAsync,
  // which writes the first texts and sets the buttons' state. The values are in points, and a null
  // pool function leaves the maximum as the only limit on plus. The caller must add the result to
  // its pool's list, since nothing here does.
  Stepper Make(const std::string& name, float current, float max, UIAddPointValue::RemainingPointFunc pool) {
    Stepper s;
    auto object = plat::GameObject::CreateUI(name);
    s.view = object->AddComponent<UIAddPointValue>();
    s.maxText = MakeText("Max", 100, object.get());
    s.currentText = MakeText("Current", 100, object.get());
    s.view->valueMaxText.Set(s.maxText.control);
    s.view->valueCurrentText.Set(s.currentText.control);
    for (auto* button : {&s.minus, &s.plus}) {
      auto buttonObject = plat::GameObject::CreateUI(button == &s.minus ? "Minus" : "Plus", object.get());
      *button = buttonObject->AddComponent<plat::Button>();
      auto longTap = buttonObject->AddComponent<UILongTapButton>();
      longTap->button.Set(*button);
      (button == &s.minus ? s.view->minusButton : s.view->plusButton).Set(longTap);
    }
    auto model = std::make_shared<UIAddPointValueViewModel>();
    model->CurrentValue = current;
    model->MaxValue = max;
    auto init = s.view->InitializeAsync(model, {}, std::move(pool));
    engine.RunUntilComplete(init);
    return s;
  }
  /// A tap of the minus (-1) or plus (+1) button, through its long-tap press.
  static void Tap(Stepper& s, int direction) {
    auto longTap = (direction < 0 ? s.view->minusButton : s.view->plusButton).Get(*s.view);
    // No frame passes between press and release, so this makes one step and not a held button's
    // repeats.
    longTap->OnButtonDown();
    longTap->OnButtonUp();
  }
};

TEST_F(AddPointValueTest, AShortenedPlusStopsAtTheMaximumAndMinusReturnsExactly) {
  Stepper s = Make("Reel", 4.0f, 4.5f, nullptr);
  EXPECT_EQ(s.maxText.control->GetText(), "/4.5");
  EXPECT_EQ(s.currentText.control->GetText(), "4.0");
  EXPECT_FALSE(s.minus->interactable()) << "minus is off at the initial value";
  EXPECT_TRUE(s.plus->interactable());
  EXPECT_EQ(s.currentText.control->GetColor(), kBlack);
  // A full step is 1.0, or 10 tenths, but only 45 - 40 = 5 are left below the maximum, so the step
  // is cut to 0.5.
  Tap(s, +1);
  EXPECT_FLOAT_EQ(s.Value(), 4.5f);
  EXPECT_EQ(s.currentText.control->GetText(), "4.5");
  EXPECT_EQ(s.currentText.control->GetColor(), kOrange);
  EXPECT_FALSE(s.plus->interactable()) << "at the maximum";
  EXPECT_TRUE(s.minus->interactable());
  Tap(s, -1);
  EXPECT_FLOAT_EQ(s.Value(), 4.0f) << "back exactly to 4.0";
  EXPECT_FLOAT_EQ(s.view->GetConsumePointValue(), 0.0f);
  EXPECT_EQ(s.currentText.control->GetColor(), kBlack);
  Tap(s, -1);
  EXPECT_FLOAT_EQ(s.Value(), 4.0f) << "never below the initial value";
}

TEST_F(AddPointValueTest, ThePoolShortensAStepAndAnEmptyPoolTurnsPlusOff) {
  Pool pool;
  pool.left = 7;
  Stepper s = Make("Lure", 2.0f, 10.0f, pool.Func());
  pool.steppers = {&s};
  // The room to the maximum is 80 tenths and a full step is 10, so the pool's 7 decide: 20 + 7 =
  // 27.
  Tap(s, +1);
  EXPECT_FLOAT_EQ(s.Value(), 2.7f);
  EXPECT_EQ(pool.left, 0);
  EXPECT_FALSE(s.plus->interactable());
  Tap(s, +1);
  EXPECT_FLOAT_EQ(s.Value(), 2.7f);
  EXPECT_EQ(pool.left, 0) << "a refused step takes nothing from the pool";
  EXPECT_FLOAT_EQ(s.view->GetConsumePointValue(), 0.7f);

  Pool empty;
  // This pool lists no steppers, so its callback cannot turn plus off; the view has to do so
  // itself while it initialises.
  Stepper starved = Make("Rod", 1.0f, 10.0f, empty.Func());
  EXPECT_FALSE(starved.plus->interactable()) << "plus starts off on an empty pool";
  // Add is called directly, past the disabled button, so the step itself must refuse.
  starved.view->Add(1);
  EXPECT_FLOAT_EQ(starved.Value(), 1.0f);
  EXPECT_EQ(empty.left, 0) << "the pool is not overdrawn";
}

TEST_F(AddPointValueTest, AfterAShortenedAndAFullStepTheMinusStepsReturnToTheInitialValue) {
  Pool pool;
  pool.left = 7;
  Stepper s = Make("Line", 2.0f, 10.0f, pool.Func());
  pool.steppers = {&s};
  Tap(s, +1);  // shortened: 0.7
  pool.left += 10;  // another stepper gave a point back; the dialog re-enables plus
  s.view->SetActivePlusButton(true);
  Tap(s, +1);  // full: 1.0
  EXPECT_FLOAT_EQ(s.Value(), 3.7f);
  Tap(s, -1);
  EXPECT_FLOAT_EQ(s.Value(), 2.7f);
  // Only 27 - 20 = 7 tenths remain above the initial value, less than a full step. The pool goes
  // from 0 to 10 with the first minus and to 17 with this one.
  Tap(s, -1);
  EXPECT_FLOAT_EQ(s.Value(), 2.0f) << "stops at the initial value instead of changing nothing";
  EXPECT_EQ(pool.left, 17);
  EXPECT_FALSE(s.minus->interactable());
}

TEST_F(AddPointValueTest, FourSteppersOverOnePoolNeitherLoseNorMakePoints) {
  Pool pool;
  pool.left = 123;  // 12.3 points
  // The room up to the maxima is 8.0 + 1.5 + 2.5 + 0.5 = 12.5 points against 12.3 in the pool, so
  // either limit can cut a step.
  const float starts[] = {2.0f, 3.5f, 0.0f, 7.9f};
  const float maxima[] = {10.0f, 5.0f, 2.5f, 8.4f};
  std::vector<Stepper> steppers;
  steppers.reserve(4);
  for (int i = 0; i < 4; ++i) steppers.push_back(Make("S" + std::to_string(i), starts[i], maxima[i], pool.Func()));
  for (auto& s : steppers) pool.steppers.push_back(&s);
  // The fixed seed gives the same presses in each run, so the press number in a failure message
  // can be reproduced.
  std::mt19937 random(36);
  for (int press = 0; press < 2000; ++press) {
    Stepper& s = steppers[random() % 4];
    s.view->Add(random() % 2 == 0 ? 1 : -1);
    std::int32_t allocated = 0;
    for (const auto& each : steppers) {
      const std::int32_t above = each.view->CurrentIntValue() - each.view->InitialIntValue();
      ASSERT_GE(above, 0) << press;
      ASSERT_LE(each.view->CurrentIntValue(), each.view->MaxIntValue()) << press;
      allocated += above;
    }
    ASSERT_GE(pool.left, 0) << press;
    // A tenth is either in the pool or allocated above an initial value. Integers allow an exact
    // comparison here, while the float sum below needs a tolerance.
    ASSERT_EQ(allocated + pool.left, 123) << "press " << press;
    float consumed = 0;
    for (const auto& each : steppers) consumed += each.view->GetConsumePointValue();
    ASSERT_NEAR(consumed, static_cast<float>(allocated) / 10.0f, 1e-4f);
  }
}

TEST(PointIconAndValueTextTest, SignedPointTextsKeepAtMostFourDecimals) {
  // The points exactly: above 2^24, and places beyond the fourth rounded half away from zero.
  const std::pair<const char*, const char*> formats[] = {
      {"0", "0.000"},          {"1.5", "1.5"},     {"2", "2"},
      {"0.123456", "0.1235"},  {"-3.25", "-3.25"}, {"12.00005", "12.0001"},
      {"16777217", "16777217"}, {"123456789.123", "123456789.123"}, {"0.000000000000000001", "0"},
      {"-0.00", "0.000"}};
  // 16777217 is 2^24 + 1, which a float cannot hold, so the text must come from the decimal. An
  // exact zero gives 0.000, with or without a minus sign, while a tiny value that rounds to zero
  // gives a plain 0.
  for (const auto& [value, text] : formats) EXPECT_EQ(PointIconAndValueText::Format(plat::Decimal::Parse(value)), text) << value;
  plat::Engine engine;
  auto object = plat::GameObject::CreateUI("Point");
  auto view = object->AddComponent<UIPointIconAndValue>();
  TextRig text = MakeText("Value", 100, object.get());
  view->txtValue.Set(text.control);
  view->SetValue(plat::Decimal::Zero);
  EXPECT_EQ(text.control->GetText(), "+0.000");
  view->SetValue(plat::Decimal::Parse("-3.25"));
  EXPECT_EQ(text.control->GetText(), "-3.25");
  auto model = std::make_shared<UIPointIconAndValueViewModel>();
  model->Value = plat::Decimal::Parse("12.5");
  auto init = view->InitializeAsync(model, {});
  engine.RunUntilComplete(init);
  EXPECT_EQ(text.control->GetText(), "+12.5");
  model->Value = plat::Decimal::Parse("16777217.25");
  auto again = view->InitializeAsync(model, {});
  engine.RunUntilComplete(again);
  EXPECT_EQ(text.control->GetText(), "+16777217.25");
}

class ConsumePointValueTest : public LocalizedFixture {};

TEST_F(ConsumePointValueTest, TheRowShowsTheKindsTitleTheAmountAndItsUnit) {
  LocalUserWalletUtil::SetTokenUnitNames({{"GT", "NRLU"}, {"NT", "POL"}});
  // The constructor's second argument selects title and unit: a token type, a cost type, a time
  // unit's text, or nothing, which leaves the unit empty. The GT name gains a dollar sign, while
  // the NT name is shown as it was set.
  struct Case {
    std::shared_ptr<UIConsumePointValueViewModel> model;
    const char* title;
    const char* unit;
  } cases[] = {
      {std::make_shared<UIConsumePointValueViewModel>("1,000", ETokenType::NT), "<Token>", "POL"},
      {std::make_shared<UIConsumePointValueViewModel>("1,000", ETokenType::GT), "<Token>", "$NRLU"},
      {std::make_shared<UIConsumePointValueViewModel>("1,000", ECostType::UT), "<Cost>", "$UT"},
      {std::make_shared<UIConsumePointValueViewModel>("1,000", std::string("h")), "<Time>", "<TimeHour>"},
      {std::make_shared<UIConsumePointValueViewModel>("1,000"), "<Other>", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    auto row = plat::GameObject::CreateUI("Row");
    auto view = row->AddComponent<UIConsumePointValue>();
    TextRig title = MakeText("Title", 100, row.get());
    TextRig value = MakeText("Value", 30, row.get());
    TextRig unit = MakeText("Unit", 100, row.get());
    view->titleTxt.Set(title.control);
    view->valueTxt.Set(value.control);
    view->unitTxt.Set(unit.control);
    auto init = view->InitializeAsync(c.model, {});
    engine.RunUntilComplete(init);
    EXPECT_EQ(title.control->GetText(), c.title);
    EXPECT_EQ(value.control->GetText(), "1,000");
    EXPECT_EQ(unit.control->GetText(), c.unit);
    // Undoes any scale set so far, so the 30 / 50 = 0.6 checked below must come from a fit in the
    // next two frames.
    value.label->transform().set_localScale({1, 1, 1});
    engine.StepFrame();
    engine.StepFrame();
    EXPECT_FLOAT_EQ(value.ScaleX(), 30.0f / 50.0f) << "fitted a frame after the redraw";
  }
  // The unit names are static state; setting an empty map keeps them from reaching later tests.
  LocalUserWalletUtil::SetTokenUnitNames({});
}

}  // namespace
}  // namespace nerolu::test
