// The fishing systems' page calls filled from the in-game page's own parts: the cell
// panel, the back-home confirmation, the skip button, a cell's broken look and the
// revival effect's scale; every call does nothing once its part is gone.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/deck/cell/FishingDeckCellViewModel.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/deck/settings/FishingDeckSettings.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "game/ingame/frame/panels/UIInGamePanels.h"
#include "game/ingame/frame/scope/InGameFishingPageHooks.h"
#include "game/ingame/frame/view/UIInGame.h"
#include "game/ingame/frame/viewmodel/UIInGameViewModel.h"
#include "game/ui/controls/point/UIPointIconAndValue.h"
#include "game/ui/parts/ingame/UIInGameZavoStatusViewModel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace nerolu {
namespace {

// Builds a small in-game page by hand and drives it through the calls that MakeInGameFishingPage
// returns. The fixture wires a view with two panels and a skip button, a deck service with two
// cells and a view model, then makes the page from them. Tests act through the page and read the
// outcome from the parts or the cells, stepping the engine where a panel opens or closes. The
// revival scale is computed straight from the deck service, and the last test removes the view
// before repeating the calls.
std::shared_ptr<plat::Transform> FishingHooksTransformOf(const std::shared_ptr<plat::GameObject>& object) {
  // The aliasing constructor gives a pointer to the transform that shares ownership of the
  // GameObject, so the transform cannot dangle while the view holds it.
  return {object, &object->transform()};
}

class FishingPageHooksTest : public ::testing::Test {
 protected:
  FishingPageHooksTest() {
    auto setDisplayObject = plat::GameObject::CreateUI("SetDisplay", viewObject.get());
    auto confirmationObject = plat::GameObject::CreateUI("Confirmation", viewObject.get());
    skipObject = plat::GameObject::CreateUI("SkipButton", viewObject.get());
    // The view's object stays inactive until its parts are assigned, so activation below finds
    // them all in place.
    viewObject->SetActive(false);
    view = viewObject->AddComponent<UIInGame>();
    setDisplay = setDisplayObject->AddComponent<UIInGameSetDisplay>();
    confirmation = confirmationObject->AddComponent<UIInGameConfirmationDisplay>();
    view->setDisplay.Set(setDisplay);
    view->confirmationDisplay.Set(confirmation);
    view->allEffectSkipButton.Set(FishingHooksTransformOf(skipObject));
    viewObject->SetActive(true);
    // Both panels start closed, which the first open and close checks rely on. The skip button is
    // not hidden here, so its test sees what the page itself did.
    setDisplayObject->SetActive(false);
    confirmationObject->SetActive(false);

    deckService->_viewModel = std::make_shared<FishingDeckViewModel>();
    // Cells are pushed in position order, so position p sits at list index p - 1; the broken-cell
    // test depends on this.
    for (int p = 1; p <= 2; ++p) {
      auto cell = std::make_shared<FishingDeckCellViewModel>();
      cell->DeckPosition = DeckPosition(p);
      cell->DisplayMode = FishingDeckCellDisplayMode::InGameActive;
      deckService->_viewModel->DeckCellViewModelList.push_back(cell);
    }
    UIInGameViewModel::Services services;
    services.runtimeState = std::make_shared<InGameRuntimeState>();
    services.zavoStatusViewModel = std::make_shared<UIInGameZavoStatusViewModel>();
    services.pointIconAndValueViewModel = std::make_shared<UIPointIconAndValueViewModel>();
    services.fishingDeckService = deckService;
    services.uiInGame = view;
    viewModel = UIInGameViewModel::Create(services, false);
    page = MakeInGameFishingPage(view, viewModel, deckService);
  }

  // Declared first so that it is constructed before the game objects below and destroyed after
  // them.
  plat::Engine engine;
  std::shared_ptr<plat::GameObject> viewObject = plat::GameObject::CreateUI("UIInGame");
  std::shared_ptr<plat::GameObject> skipObject;
  std::shared_ptr<UIInGame> view;
  std::shared_ptr<UIInGameSetDisplay> setDisplay;
  std::shared_ptr<UIInGameConfirmationDisplay> confirmation;
  std::shared_ptr<FishingDeckService> deckService =
      plat::GameObject::Create("FishingDeckService")->AddComponent<FishingDeckService>();
  std::shared_ptr<UIInGameViewModel> viewModel;
  InGameFishingPage page;
};

TEST_F(FishingPageHooksTest, TheCellPanelAndTheConfirmationOpenAndCloseThroughThePageView) {
  // Stops the test if one of these calls was left unset, before any of them is used.
  ASSERT_TRUE(page.isCellPanelShown && page.openCellPanel && page.closeCellPanel);
  EXPECT_FALSE(page.isCellPanelShown());
  page.openCellPanel(DeckPosition(2));
  // The panel's state is read only after a frame has run, for opening and closing alike.
  engine.StepFrame();
  EXPECT_TRUE(page.isCellPanelShown());
  EXPECT_TRUE(setDisplay->IsOpen());
  page.closeCellPanel();
  engine.StepFrame();
  EXPECT_FALSE(page.isCellPanelShown());

  page.showBackHomeConfirmation();
  engine.StepFrame();
  EXPECT_TRUE(confirmation->gameObject().activeSelf());
  page.hideBackHomeConfirmation();
  engine.StepFrame();
  EXPECT_FALSE(confirmation->gameObject().activeSelf());

  // A bite closes both panels at once.
  page.openCellPanel(DeckPosition(1));
  page.showBackHomeConfirmation();
  engine.StepFrame();
  page.CloseCellPanels();
  engine.StepFrame();
  EXPECT_FALSE(setDisplay->IsOpen());
  EXPECT_FALSE(confirmation->gameObject().activeSelf());
}

TEST_F(FishingPageHooksTest, TheSkipButtonFollowsTheInputAndClicksReachItsHandler) {
  EXPECT_FALSE(skipObject->activeSelf());  // hidden from the page's start
  page.setSkipButtonActive(true);
  EXPECT_TRUE(view->IsAllEffectSkipButtonActive());
  page.setSkipButtonActive(false);
  EXPECT_FALSE(skipObject->activeSelf());
  int clicks = 0;
  view->OnClickAllEffectSkipButton();  // no handler yet: nothing
  // The handler captures a local by reference while the view outlives the test body, so nothing
  // may click the button after this test returns.
  view->OnClickAllEffectSkipButtonAction = [&clicks] { ++clicks; };
  view->OnClickAllEffectSkipButton();
  EXPECT_EQ(clicks, 1);
}

TEST_F(FishingPageHooksTest, ABrokenCellTakesTheBrokenLookAndOnlyThatCell) {
  page.ShowCellBroken(DeckPosition(2));
  // Position 2 is index 1 here; index 0 must keep the look the fixture gave it.
  const auto& cells = deckService->_viewModel->DeckCellViewModelList;
  EXPECT_EQ(cells[0]->DisplayMode, FishingDeckCellDisplayMode::InGameActive);
  EXPECT_EQ(cells[1]->DisplayMode, FishingDeckCellDisplayMode::InGameBreak);
  // No deck view on screen and no tackle: the revival effect has nothing to play over.
  page.PlayRevivalEffect(DeckPosition(2));
}

TEST_F(FishingPageHooksTest, TheRevivalEffectScalesWithTheNumberOfEnabledCells) {
  EXPECT_FLOAT_EQ(InGameRevivalEffectScale(*deckService, 3), 1.0f);  // no settings
  deckService->_deckSettings = FishingDeckSettings::FromJson(R"({"deckScale": [{"scale": 1.6}, {"scale": 1.5}, {"scale": 1.4}]})");
  struct Row {
    int cells;
    float scale;
  };
  // The entry at index cells - 1 is expected: 1 cell gives 1.6 and 3 cells give 1.4. Counts of 0
  // and 4 have no entry among the three and fall back to 1.0.
  for (const Row& row : {Row{1, 1.6f}, Row{2, 1.5f}, Row{3, 1.4f}, Row{4, 1.0f}, Row{0, 1.0f}}) {
    SCOPED_TRACE(row.cells);
    EXPECT_FLOAT_EQ(InGameRevivalEffectScale(*deckService, row.cells), row.scale);
  }
}

TEST_F(FishingPageHooksTest, EveryCallDoesNothingOnceThePageIsGone) {
  plat::Object::Destroy(viewObject.get());
  // Lets a frame pass after Destroy before the fixture drops its own references to the view and
  // the view model.
  engine.StepFrame();
  view.reset();
  viewObject.reset();
  viewModel.reset();
  // Calls without an expectation pass simply by returning; the panel query must answer false.
  page.openCellPanel(DeckPosition(1));
  page.closeCellPanel();
  EXPECT_FALSE(page.isCellPanelShown());
  page.showBackHomeConfirmation();
  page.hideBackHomeConfirmation();
  page.CloseCellPanels();
  page.PlayPopup();
  page.setSkipButtonActive(true);
  // The deck service and its cells are still alive, so an unchanged DisplayMode shows that the
  // call stopped because the page is gone, not for want of a cell.
  page.ShowCellBroken(DeckPosition(1));
  EXPECT_EQ(deckService->_viewModel->DeckCellViewModelList[0]->DisplayMode, FishingDeckCellDisplayMode::InGameActive);
}

}  // namespace
}  // namespace nerolu
