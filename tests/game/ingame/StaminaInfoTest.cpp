// The energy panel: the first draw counts up in half a second and later draws wait for it;
// after that every draw shows the model at once; an empty maximum fills nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/ingame/stamina/UIInGameStaminaInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/text/RichText.h"
#include "tests/game/ingame/InGameTestSupport.h"

namespace nerolu {
namespace {

class StaminaInfoTest : public ingame_test::InGameFixture {
 protected:
  // Builds the smallest panel the view can draw on: a text, and a gauge with its two images. The
  // references are set by hand, and all of them before a test calls InitializeAsync.
  StaminaInfoTest() {
    root = plat::GameObject::CreateUI("Stamina");
    auto textObject = plat::GameObject::CreateUI("Text", root.get());
    label = textObject->AddComponent<plat::RichText>();
    text = textObject->AddComponent<UIText>();
    text->text.Set(label);
    auto gaugeObject = plat::GameObject::CreateUI("Gauge", root.get());
    gauge = gaugeObject->AddComponent<UIGauge>();
    current = plat::GameObject::CreateUI("Current", gaugeObject.get())->AddComponent<plat::Image>();
    gauge->addValue.Set(plat::GameObject::CreateUI("Add", gaugeObject.get())->AddComponent<plat::Image>());
    gauge->currentValue.Set(current);
    view = root->AddComponent<UIInGameStaminaInfo>();
    view->deckNumTxt.Set(text);
    view->deckNumGauge.Set(gauge);
  }
  // A hidden image counts as 0, whatever its anchor was last set to. While it is shown, the right
  // anchor is the filled share of the gauge.
  [[nodiscard]] float Fill() const {
    return current->gameObject().activeSelf() ? current->rectTransform()->anchorMax.x : 0.0f;
  }
  std::shared_ptr<plat::GameObject> root;
  std::shared_ptr<plat::RichText> label;
  std::shared_ptr<UIText> text;
  std::shared_ptr<UIGauge> gauge;
  std::shared_ptr<plat::Image> current;
  std::shared_ptr<UIInGameStaminaInfo> view;
  std::shared_ptr<UIInGameStaminaInfoViewModel> model = std::make_shared<UIInGameStaminaInfoViewModel>();
};

TEST_F(StaminaInfoTest, TheFirstDrawCountsUpAndLaterDrawsShowTheModelAtOnce) {
  model->DeckNumGaugeValue = Stamina(plat::Decimal::Parse("12.5"));
  model->DeckNumGaugeMaxValue = Stamina(plat::Decimal::Parse("20"));
  plat::Task<> init = view->InitializeAsync(model, {});
  engine.RunUntilComplete(init);
  EXPECT_TRUE(view->IsAnimationPlaying());
  // The start of the count-up is already drawn when initialising ends: the value is at 0 and the
  // maximum at its full 20.
  EXPECT_EQ(text->GetText(), "0.0/20.0");
  // A draw during the count-up changes nothing.
  model->DeckNumGaugeValue = Stamina(plat::Decimal::Parse("3"));
  // The model now says 3, but the running count-up keeps both its text and its target, so it still
  // ends at 12.5.
  plat::Task<> during = view->UpdateViewAsync(1, {});
  EXPECT_EQ(text->GetText(), "0.0/20.0");
  engine.RunUntil([&] { return !view->IsAnimationPlaying(); }, 100);
  EXPECT_EQ(text->GetText(), "12.5/20.0") << "counted to the value of the first draw";
  model->DeckNumGaugeValue = Stamina(plat::Decimal::Parse("12.5"));
  plat::Task<> later = view->UpdateViewAsync(1, {});
  EXPECT_EQ(text->GetText(), "12.5/20.0");
  // 12.5 of 20 is 0.625 of the gauge.
  EXPECT_FLOAT_EQ(Fill(), 0.625f);
}

TEST_F(StaminaInfoTest, TheFillAndTheTextOfEdgeValues) {
  // A default Stamina is an empty maximum: the rate is 0 instead of the result of a division by
  // zero.
  EXPECT_FLOAT_EQ(UIInGameStaminaInfo::FillRate(Stamina(plat::Decimal::Parse("5")), Stamina()), 0.0f);
  // A negative maximum counts as empty too; dividing would give -5.
  EXPECT_FLOAT_EQ(UIInGameStaminaInfo::FillRate(Stamina(plat::Decimal::Parse("5")), Stamina(plat::Decimal::Parse("-1"))), 0.0f);
  EXPECT_FLOAT_EQ(UIInGameStaminaInfo::FillRate(Stamina(plat::Decimal::Parse("5")), Stamina(plat::Decimal::Parse("10"))), 0.5f);
  EXPECT_EQ(UIInGameStaminaInfo::StaminaText(12.5f, 20.0f), "12.5/20.0");
  // The text is kept to one decimal, so 7.04 shows as 7.0.
  EXPECT_EQ(UIInGameStaminaInfo::StaminaText(7.04f, 20.0f), "7.0/20.0");
  // An empty maximum is still written out, although it fills nothing.
  EXPECT_EQ(UIInGameStaminaInfo::StaminaText(0.0f, 0.0f), "0.0/0.0");
}

}  // namespace
}  // namespace nerolu
