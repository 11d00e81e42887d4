// The deck cell set-info panel without its cards: which highlight frame a slot choice and a
// removal show, the item slot hidden by the display mode, the tab pages and the skill values
// in their colours.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/home/parts/UIFishingDeckCellSetInfo.h"
#include "game/ui/parts/home/UIFishingDeckCellSetInfoViewModel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/framework/presentation/PresentationEventTestSupport.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/ui/text/RichText.h"

namespace nerolu {
namespace {

/// A text control over its own label.
struct SetInfoPanelText {
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<UIText> control;
};
// The label is a separate child object, so the control has to be linked to it by hand before it
// can show a text.
SetInfoPanelText MakeSetInfoPanelText(const std::string& name, plat::GameObject* parent) {
  SetInfoPanelText rig;
  rig.object = plat::GameObject::CreateUI(name, parent);
  auto label = plat::GameObject::CreateUI("Label", rig.object.get())->AddComponent<plat::RichText>();
  rig.control = rig.object->AddComponent<UIText>();
  rig.control->text.Set(label);
  rig.control->SetIsSkipAdjustWidth(true);
  return rig;
}

class HomeSetInfoPanelTest : public kiv::testing::PresentationEventFixture {
 protected:
  void SetUp() override {
    PresentationEventFixture::SetUp();
    object = plat::GameObject::CreateUI("SetInfo");
    panel = object->AddComponent<UIFishingDeckCellSetInfo>();
    // Makes a child in the given start state, links the panel to its transform and files the same
    // object under a short name. What the panel switches through the link can therefore be read
    // back through the map.
    const auto frame = [&](const char* name, kiv::ComponentLink<plat::RectTransform>& link, bool active) {
      auto child = plat::GameObject::CreateUI(name, object.get());
      child->SetActive(active);
      link.Set(child->GetComponent<plat::RectTransform>());
      frames[name] = child;
    };
    frame("left", panel->leftSelectBg, false);
    frame("right", panel->rightSelectBg, false);
    frame("middle", panel->middleSelectBg, false);
    frame("emptyTackleBg", panel->emptySelectBg, false);
    frame("emptyItemBg", panel->emptyItemSelectBg, false);
    frame("removeTackle", panel->removeBtnObject, false);
    frame("removeItem", panel->removeItemBtnObject, false);
    // The empty slots and the status page start shown, the skill page hidden. When a test later
    // finds the status page hidden and the skill page shown, the panel itself must have switched
    // them.
    frame("emptyTackle", panel->emptyTackle, true);
    frame("emptyItem", panel->emptyItem, true);
    frame("status", panel->statusObject, true);
    frame("skill", panel->skillObject, false);
    bonus = MakeSetInfoPanelText("Bonus", object.get());
    shield = MakeSetInfoPanelText("Shield", object.get());
    panel->bonusValueText.Set(bonus.control);
    panel->shieldValueText.Set(shield.control);
  }
  /// The highlight frames shown, in the order left, right, middle, empty tackle, empty item.
  [[nodiscard]] std::string Highlights() const {
    std::string shown;
    // Names are joined by one space in this fixed order, so two frames shown at once would give
    // "left right" and none gives an empty string. A single comparison thus checks both that the
    // expected frame is shown and that the others are not.
    for (const char* name : {"left", "right", "middle", "emptyTackleBg", "emptyItemBg"})
      if (frames.at(name)->activeSelf()) shown += std::string(shown.empty() ? "" : " ") + name;
    return shown;
  }
  // Tests fill the view model before this call, because the first draw takes place during the
  // initialisation. The engine is then stepped until the task is done, so the checks can follow
  // directly.
  void Bind() {
    auto init = panel->InitializeAsync(viewModel, {});
    engine.RunUntilComplete(init, 100);
  }

  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<UIFishingDeckCellSetInfo> panel;
  std::map<std::string, std::shared_ptr<plat::GameObject>> frames;
  SetInfoPanelText bonus;
  SetInfoPanelText shield;
  std::shared_ptr<UIFishingDeckCellSetInfoViewModel> viewModel = std::make_shared<UIFishingDeckCellSetInfoViewModel>();
};

TEST_F(HomeSetInfoPanelTest, ASlotChoiceShowsOneFrameAndAnEmptySlotItsOwn) {
  Bind();
  const struct {
    const char* step;
    const char* highlights;
  } steps[] = {
      {"tackle", "emptyTackleBg"},  // the tackle slot is empty
      {"land", "left"},
      {"item", "emptyItemBg"},
      {"showTackle", "emptyItemBg"},
      {"tackle", "right"},
      {"unselect", ""},
      {"item", "emptyItemBg"},
      {"unselect", "emptyItemBg"},  // an empty slot's frame stays
  };
  // The steps run on one panel without a reset, so an expected value depends on the rows before
  // it. Choosing the tackle gives "emptyTackleBg" in the first row but "right" in the fifth,
  // because the fourth row has filled the slot in between; that fourth row leaves the item's frame
  // as it was.
  for (const auto& s : steps) {
    // As a std::string, the step is compared by its characters; comparing the char pointers would
    // compare addresses.
    const std::string step = s.step;
    if (step == "tackle") panel->SelectTackleDetail();
    if (step == "land") panel->SelectLandDetail();
    if (step == "item") panel->SelectItemDetail();
    if (step == "showTackle") panel->ShowTackleDisplay();
    if (step == "unselect") panel->UnSelect();
    EXPECT_EQ(Highlights(), s.highlights) << step;
  }
}

TEST_F(HomeSetInfoPanelTest, RemovingTheTackleHighlightsItsEmptySlotUnlessAnotherFrameIsShown) {
  std::vector<std::string> removed;
  viewModel->OnClickTackleDeSelectAction = [&](const auto&) {
    removed.push_back("tackle");
    return plat::Task<>::CompletedTask();
  };
  viewModel->OnClickItemDeSelectAction = [&](const auto&) {
    removed.push_back("item");
    return plat::Task<>::CompletedTask();
  };
  Bind();
  // Showing the tackle fills the slot and choosing the land puts up the left frame, so the removal
  // happens while another slot is highlighted.
  panel->ShowTackleDisplay();
  panel->SelectLandDetail();
  panel->OnClickRemoveTackleBtn();
  EXPECT_EQ(Highlights(), "left") << "the land stays chosen";
  EXPECT_FALSE(panel->IsSetTackle());
  EXPECT_TRUE(frames.at("emptyTackle")->activeSelf());
  EXPECT_FALSE(frames.at("removeTackle")->activeSelf());

  // With the land's frame taken down first, no other frame is shown when the item goes, and its
  // empty slot gets the highlight.
  panel->UnSelect();
  panel->ShowItemDisplay();
  panel->OnClickRemoveItemBtn();
  EXPECT_EQ(Highlights(), "emptyItemBg");
  EXPECT_EQ(removed, (std::vector<std::string>{"tackle", "item"}));
  EXPECT_EQ(viewModel->ItemDetailInfoViewModel, nullptr);
}

TEST_F(HomeSetInfoPanelTest, TheViewShowsTheSlotsTheTabAndTheSkillValues) {
  viewModel->DisplayMode = UIFishingDeckCellSetInfoDisplayMode::HideItemDetailInfo;
  viewModel->TabMode = UIFishingDeckCellSetInfoTabMode::SkillMode;
  viewModel->BonusValue = 12.5f;
  viewModel->ShieldValue = 0.0f;
  int skillSelected = 0;
  viewModel->OnSelectSkillAction = [&] { ++skillSelected; };
  Bind();
  EXPECT_FALSE(frames.at("emptyItem")->activeSelf()) << "no item slot in this display mode";
  EXPECT_TRUE(frames.at("emptyTackle")->activeSelf());
  EXPECT_FALSE(panel->IsSetItem());
  EXPECT_FALSE(frames.at("status")->activeSelf());
  EXPECT_TRUE(frames.at("skill")->activeSelf());
  EXPECT_EQ(skillSelected, 1);
  EXPECT_EQ(bonus.control->GetText(), "+12.5%");
  EXPECT_EQ(bonus.control->GetColor(), panel->PlusColor());
  EXPECT_EQ(shield.control->GetText(), "-");
  EXPECT_EQ(shield.control->GetColor(), panel->NoneColor());

  // The tab choice also travels back: the panel writes the new mode into the view model, which was
  // set to SkillMode before binding.
  panel->OnSelectStatus();
  EXPECT_TRUE(frames.at("status")->activeSelf());
  EXPECT_EQ(viewModel->TabMode, UIFishingDeckCellSetInfoTabMode::StatusMode);
}

}  // namespace
}  // namespace nerolu
