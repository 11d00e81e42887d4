// The in-game panels: their number texts as a table (counts, three-decimal points, signed
// skill percentages with "-" for values approximately zero), the set display's values and
// colours, its item card only with an item, the tab it keeps over closing, idempotent open
// and close, and the confirmation display's buttons.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/app/style/StyleSettings.h"
#include "game/ingame/frame/panels/UIInGamePanels.h"
#include "game/ui/card/item/UIItemDetailInfo.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RichText.h"
#include "tests/game/ingame/InGameTestSupport.h"

namespace nerolu {
namespace {

TEST(InGamePanelTextsTest, NumberTextsFollowTheirFormats) {
  struct Case {
    std::string got;
    std::string want;
  };
  const std::vector<Case> cases{
      {InGamePanelTexts::ZavoCount(0), "×0"},
      {InGamePanelTexts::ZavoCount(3), "×3"},
      {InGamePanelTexts::ZavoCount(1234), "×1234"},
      {InGamePanelTexts::PointValue(0.0f), "0.000"},
      {InGamePanelTexts::PointValue(1.5f), "1.500"},
      {InGamePanelTexts::PointValue(12.34567f), "12.346"},
      {InGamePanelTexts::SkillValue(12.5f), "+12.5%"},
      {InGamePanelTexts::SkillValue(25.0f), "+25%"},
      {InGamePanelTexts::SkillValue(3.14159f), "+3.14%"},
      {InGamePanelTexts::SkillValue(99.999f), "+100%"},
      {InGamePanelTexts::SkillValue(-7.25f), " -7.25%"},
      {InGamePanelTexts::SkillValue(0.0f), "-"},
      {InGamePanelTexts::SkillValue(-0.0f), "-"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
  EXPECT_TRUE(InGamePanelTexts::IsApproximatelyZero(std::numeric_limits<float>::denorm_min() * 7));
  EXPECT_FALSE(InGamePanelTexts::IsApproximatelyZero(1.0e-30f));
}

class InGamePanelsTest : public ingame_test::InGameFixture {
 protected:
  InGamePanelsTest() {
    root = plat::GameObject::CreateUI("SetDisplay");
    display = root->AddComponent<UIInGameSetDisplay>();
    for (auto* link : {&display->bonusValueText, &display->autoRepairValueText, &display->shieldValueText,
                       &display->reelValueText, &display->lureValueText, &display->revivalValueText}) {
      auto object = plat::GameObject::CreateUI("Value", root.get());
      auto label = object->AddComponent<plat::RichText>();
      auto text = object->AddComponent<UIText>();
      text->text.Set(label);
      link->Set(text);
      texts.push_back(text);
    }
    for (auto* link : {&display->statusObject, &display->skillObject, &display->loadingObject}) {
      auto object = plat::GameObject::CreateUI("Part", root.get());
      link->Set(std::shared_ptr<plat::Transform>(object, &object->transform()));
      parts.push_back(object);
    }
    auto itemObject = plat::GameObject::CreateUI("Item", root.get());
    item = itemObject->AddComponent<UIItemDetailInfo>();
    display->itemDetailInfo.Set(item);
    display->_viewModel = model;
    model->OnSelectStatusAction = [this] { selected.push_back(0); };
    model->OnSelectSkillAction = [this] { selected.push_back(1); };
  }
  void Initialize() {
    plat::Task<> init = display->InitializeAsync({});
    engine.RunUntilComplete(init, 20);
    ASSERT_TRUE(init.IsCompletedSuccessfully());
  }
  [[nodiscard]] bool Active(int part) const { return parts[static_cast<std::size_t>(part)]->activeSelf(); }

  std::shared_ptr<plat::GameObject> root;
  std::shared_ptr<UIInGameSetDisplay> display;
  std::shared_ptr<UIInGameSetDisplayViewModel> model = std::make_shared<UIInGameSetDisplayViewModel>();
  std::vector<std::shared_ptr<UIText>> texts;
  std::vector<std::shared_ptr<plat::GameObject>> parts;  // status, skill, loading
  std::shared_ptr<UIItemDetailInfo> item;
  std::vector<int> selected;
};

TEST_F(InGamePanelsTest, TheSetDisplayShowsTheCellsValuesAndHidesAMissingItem) {
  model->BonusValue = 25.0f;
  model->ShieldValue = 12.5f;
  Initialize();
  EXPECT_FALSE(Active(2)) << "loaded";
  EXPECT_FALSE(item->gameObject().activeSelf()) << "no item, no item card";
  const std::vector<std::string> want{"+25%", "-", "+12.5%", "-", "-", "-"};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i]->GetText(), want[i]) << i;
    const std::int64_t style = want[i] == "-" ? UIInGameSetDisplay::NoneColorStyle : UIInGameSetDisplay::PlusColorStyle;
    EXPECT_EQ(texts[i]->GetColor(), Style::GetTextColor(style)) << i;
  }
  display->SetLoading();
  EXPECT_TRUE(Active(2));
  for (const auto& text : texts) EXPECT_EQ(text->GetText(), "-");
}

TEST_F(InGamePanelsTest, TheTabSurvivesClosingAndOpenAndCloseAreIdempotent) {
  Initialize();
  EXPECT_TRUE(Active(0));
  EXPECT_FALSE(Active(1));
  display->OnSelectSkill();
  EXPECT_EQ(model->DisplayMode, 1);
  selected.clear();

  plat::Task<> close = display->CloseAsync({});
  EXPECT_FALSE(display->IsOpen());
  EXPECT_FALSE(Active(0) || Active(1));
  plat::Task<> closeAgain = display->CloseAsync({});
  EXPECT_TRUE(selected.empty());

  plat::Task<> open = display->OpenAsync({});
  EXPECT_TRUE(display->IsOpen());
  EXPECT_TRUE(Active(1)) << "the skill tab again";
  EXPECT_FALSE(Active(0));
  plat::Task<> openAgain = display->OpenAsync({});
  EXPECT_EQ(selected, std::vector<int>{1}) << "opening an open panel changes nothing";

  display->SetDisplayMode(7);
  EXPECT_TRUE(Active(1)) << "an unknown mode changes nothing";
}

TEST_F(InGamePanelsTest, TheConfirmationButtonsCallTheirActionsWhenSet) {
  auto object = plat::GameObject::CreateUI("Confirmation");
  auto confirmation = object->AddComponent<UIInGameConfirmationDisplay>();
  auto confirmationModel = std::make_shared<UIInGameConfirmationDisplayViewModel>();
  confirmation->_viewModel = confirmationModel;
  plat::Task<> init = confirmation->InitializeAsync({});
  engine.RunUntilComplete(init, 5);
  confirmation->OnClickConfirmBtn();  // nothing bound yet
  std::vector<std::string> clicks;
  confirmationModel->OnClickConfirmAction = [&] { clicks.push_back("confirm"); };
  confirmationModel->OnClickContinueAction = [&] { clicks.push_back("continue"); };
  confirmation->OnClickContinueBtn();
  confirmation->OnClickConfirmBtn();
  EXPECT_EQ(clicks, (std::vector<std::string>{"continue", "confirm"}));
}

}  // namespace
}  // namespace nerolu
