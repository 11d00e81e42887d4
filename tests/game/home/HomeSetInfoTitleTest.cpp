// The deck cell set-info panel's title and buttons: the title is the table's entry with the
// deck position as its argument, redrawn with every position; the buttons of the empty
// slots and the remove buttons reach the view model's actions.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/home/parts/UIFishingDeckCellSetInfo.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/parts/home/UIFishingDeckCellSetInfoViewModel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/text/RichText.h"
#include "tests/game/ui/CardTestSupport.h"

namespace nerolu {
namespace {

// Sets up the string tables and the localisation first, then a panel whose title and four buttons
// are linked by hand. The view model is left to the tests, which fill it before they initialise
// the panel.
class HomeSetInfoTitleTest : public test::CardViewFixture {
 protected:
  void SetUp() override {
    CardViewFixture::SetUp();
    nlohmann::json home;
    // The English entry pads the number to two digits and the Japanese one does not, so position 3
    // gives "Zone 03" but position 1 gives "ゾーン1".
    home["DeckCellSetInfoTitle"] = {{"en-US", "Zone {0:00}"}, {"ja", "ゾーン{0}"}};
    // The controller below names this table as its common one, so it is put in place even though
    // it has no entries.
    Put("Localization/CommonString.json", nlohmann::json{{"name", "CommonString"}, {"entries", nlohmann::json::object()}});
    Put("Localization/HomeString.json", nlohmann::json{{"name", "HomeString"}, {"entries", home}});
    auto localization = plat::GameObject::Create("Localization");
    localizeController = localization->AddComponent<kiv::LocalizeController>();
    localizeController->commonTableName = "CommonString";
    localizeController->commonLocalizeStringTables = {plat::TableReference::ByName("CommonString"),
                                                      plat::TableReference::ByName("HomeString")};
    localizeFacade = std::make_unique<kiv::KivLocalize>(localizeController);
    Start(localizeController);
    SelectLocale("en-US");

    object = plat::GameObject::CreateUI("SetInfo");
    panel = object->AddComponent<UIFishingDeckCellSetInfo>();
    auto titleObject = plat::GameObject::CreateUI("Title", object.get());
    auto label = plat::GameObject::CreateUI("Label", titleObject.get())->AddComponent<plat::RichText>();
    title = titleObject->AddComponent<UIText>();
    title->text.Set(label);
    title->SetIsSkipAdjustWidth(true);
    panel->titleText.Set(title);
    // Holds just the table and the key; the deck position is filled in by the panel when it draws.
    plat::LocalizeStringEvent text;
    text.table = plat::TableReference::ByName("HomeString");
    text.key = "DeckCellSetInfoTitle";
    panel->titleLocalizeStringEvent = text;
    emptyTackle = ButtonChild("EmptyTackle", panel->emptyTackle);
    emptyItem = ButtonChild("EmptyItem", panel->emptyItem);
    removeTackle = ButtonChild("RemoveTackle", panel->removeBtnObject);
    removeItem = ButtonChild("RemoveItem", panel->removeItemBtnObject);
  }
  // The panel's link and the returned button belong to the same child object, so invoking the
  // button tests the listener that the panel attached through its link.
  std::shared_ptr<plat::Button> ButtonChild(const char* name, kiv::ComponentLink<plat::RectTransform>& link) {
    auto child = plat::GameObject::CreateUI(name, object.get());
    link.Set(child->GetComponent<plat::RectTransform>());
    return child->AddComponent<plat::Button>();
  }
  void Initialize() {
    plat::Task<> init = panel->InitializeAsync(viewModel, {});
    engine.RunUntilComplete(init, 100);
  }

  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<UIFishingDeckCellSetInfo> panel;
  std::shared_ptr<UIText> title;
  std::shared_ptr<plat::Button> emptyTackle, emptyItem, removeTackle, removeItem;
  std::shared_ptr<UIFishingDeckCellSetInfoViewModel> viewModel = std::make_shared<UIFishingDeckCellSetInfoViewModel>();
};

TEST_F(HomeSetInfoTitleTest, TheTitleNamesTheDeckPositionInTheSelectedLocale) {
  viewModel->DeckPosition = DeckPosition(3);
  Initialize();
  EXPECT_EQ(title->GetText(), "Zone 03");
  const struct {
    int position;
    const char* locale;
    const char* expect;
  } redraws[] = {{12, "en-US", "Zone 12"}, {16, "ja", "ゾーン16"}, {1, "ja", "ゾーン1"}};
  // The locale and the position change before the model is marked as changed, and the title is
  // read after the next frame has redrawn it. The rows cover a new position in the same locale,
  // both changing together, and a new position while Japanese stays selected.
  for (const auto& r : redraws) {
    SelectLocale(r.locale);
    viewModel->DeckPosition = DeckPosition(r.position);
    viewModel->SetChanged();
    FrameAndUpdate();
    EXPECT_EQ(title->GetText(), r.expect) << r.position;
  }
}

TEST_F(HomeSetInfoTitleTest, TheSlotAndRemoveButtonsReachTheViewModelsActionsOnce) {
  std::vector<std::string> calls;
  // The list is captured by reference and the name by value, so the inner function stays valid
  // after record returns. Its argument is generic, which lets one recorder serve all four actions.
  const auto record = [&calls](const char* name) {
    return [&calls, name](const auto&) {
      calls.emplace_back(name);
      return plat::Task<>::CompletedTask();
    };
  };
  viewModel->OnClickTackleDetailAction = record("tackle");
  viewModel->OnClickItemDetailAction = record("item");
  viewModel->OnClickTackleDeSelectAction = record("remove tackle");
  viewModel->OnClickItemDeSelectAction = record("remove item");
  Initialize();
  Initialize();  // a second initialisation adds no second listener
  // The buttons are invoked in the order of the expected list. Had the second initialisation added
  // its own listeners, names would appear twice and the exact comparison would fail.
  for (const auto& button : {emptyTackle, emptyItem, removeTackle, removeItem}) button->onClick().Invoke();
  FrameAndUpdate();
  EXPECT_EQ(calls, (std::vector<std::string>{"tackle", "item", "remove tackle", "remove item"}));
}

}  // namespace
}  // namespace nerolu
