// The home page as shipped, list frame, lists, rows and page footer included, against the
// local game server: the footer comes with the page and carries the game's footer view
// model; editing a cell shows the footer's confirm and back buttons; the tackle picker
// shows the player's tackles in rows of two cards made from the shipped row template; a
// press of a card's select button stages that tackle on the cell, and a press of the
// footer's confirm button saves the deck with it.

#include "tests/game/home/deckedit/HomeDeckEditPageTestSupport.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/ui/button/KivExpansionButton.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/home/parts/UIFishingDeckCellSetInfo.h"
#include "game/ui/card/land/UILandDetailInfo.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/sortfilter/viewmodels/SortFilterViewModels.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/event/PointerEventData.h"
#include "platform/ui/list/VirtualList.h"

namespace nerolu::test {
namespace {

using json = nlohmann::json;

class HomeShippedListsPageTest : public HomeDeckEditPageTest {
 protected:
  HomeShippedListsPageTest() { shippedListsAndFooter = true; }

  /// The button called `name` under `root` (inactive ones included), or null.
  static std::shared_ptr<plat::Button> ButtonNamed(const plat::GameObject& root, const std::string& name) {
    std::shared_ptr<plat::Button> found;
    for (const auto& button : root.GetComponentsInChildren<plat::Button>(true)) {
      if (button->gameObject().name() != name) continue;
      EXPECT_EQ(found, nullptr) << "two buttons are called " << name;
      found = button;
    }
    return found;
  }
  static bool Pressable(const std::shared_ptr<plat::Button>& button) {
    return button && button->isActiveAndEnabled() && button->IsInteractable();
  }
  /// The shown tackle cards of the tackle list's rows: tackle id -> card.
  [[nodiscard]] std::map<std::string, std::shared_ptr<UITackleDetailInfo>> ShownTackleCards() const {
    std::map<std::string, std::shared_ptr<UITackleDetailInfo>> out;
    const auto frame = home->CommonListFrame();
    const auto list = frame ? frame->ListOf(CommonListType::Tackle) : nullptr;
    const auto rows = list ? list->gameObject().GetComponent<plat::VirtualList>() : nullptr;
    if (!rows || !list->gameObject().activeInHierarchy()) return out;
    for (std::size_t p = 0; p < rows->PoolSize(); ++p) {
      const auto row = rows->PoolRow(p);
      if (!row || !row->activeInHierarchy()) continue;
      for (const auto& card : row->GetComponentsInChildren<UITackleDetailInfo>()) {
        const auto model = card->CurrentViewModel();
        if (model && model->TackleId.Value) out[*model->TackleId.Value] = card;
      }
    }
    return out;
  }
};

TEST_F(HomeShippedListsPageTest, ThePickerShowsThePlayersTacklesInRowsWhoseCardsAndTheFootersConfirmPlaceAndSaveOne) {
  BuildDeck();
  OpenEditor();
  viewModel->SortFilterTackleListDialogViewModel = std::make_shared<UISortFilterTackleListDialogViewModel>();
  viewModel->SortFilterLandListDialogViewModel = std::make_shared<UISortFilterLandListDialogViewModel>();
  viewModel->SortFilterItemListDialogViewModel = std::make_shared<UISortFilterItemCraftListDialogViewModel>();
  ASSERT_TRUE(failures.empty()) << failures.front();

  // The footer came with the page, bound to the game's one footer view model.
  const auto footer = UIUtil::GetPageFooter();
  ASSERT_NE(footer, nullptr);
  EXPECT_EQ(footer->CurrentViewModel(), scope->Container()->Resolve<UIPageFooterViewModel>());
  const auto confirm = ButtonNamed(footer->gameObject(), "FooterCenterBtn");
  const auto back = ButtonNamed(footer->gameObject(), "FooterBackBtn");
  ASSERT_TRUE(confirm && back);
  // The list frame made its three lists from the shipped list templates.
  const auto frame = home->CommonListFrame();
  ASSERT_NE(frame, nullptr);
  for (const auto kind : {CommonListType::Tackle, CommonListType::Land, CommonListType::Item}) {
    const auto list = frame->ListOf(kind);
    ASSERT_NE(list, nullptr) << CommonListTypeName(kind);
    EXPECT_NE(list->gameObject().GetComponent<plat::VirtualList>(), nullptr) << CommonListTypeName(kind);
  }

  Centre();
  Select(1);
  EXPECT_EQ(footer->CurrentViewModel()->DisplayMode, UIPageFooterDisplayMode::ShowCenterButtonAndBackButton);
  EXPECT_TRUE(confirm->isActiveAndEnabled() && !confirm->IsInteractable()) << "the confirm waits for a change";
  EXPECT_TRUE(Pressable(back));

  home->OnClickSetDeckTackle();
  ASSERT_TRUE(engine.RunUntil([&] { return ShownTackleCards().size() >= 2 && !kiv::KivUI::IsOpenLoading(); }, 400));
  engine.StepFrames(3);
  ASSERT_TRUE(failures.empty()) << failures.front();
  std::set<std::string> owned;
  for (const auto id : peer.server.TackleIds(peer.player.userId)) owned.insert(Text(id));
  std::set<std::string> shown;
  for (const auto& [id, card] : ShownTackleCards()) shown.insert(id);
  EXPECT_EQ(shown, owned) << "every tackle the player owns, two to a row";

  // A press of tackle B's select button (B sits on cell 5) stages it on cell 1.
  const auto cards = ShownTackleCards();
  const auto cardB = cards.find(Text(b));
  ASSERT_NE(cardB, cards.end());
  const auto select = ButtonNamed(cardB->second->gameObject(), "TackleCardSelectBtn");
  ASSERT_TRUE(select);
  EXPECT_TRUE(select->Press());
  ASSERT_TRUE(engine.RunUntil([&] { return viewModel->StagedTackleId() == TackleId(b); }, 200))
      << "the card's button reaches the page's selection";

  // The footer's confirm saves the deck with B on cell 1.
  const auto from = LogSize();
  EXPECT_TRUE(confirm->Press());
  SettleIn(UIHomeStateConst::Idle);
  ASSERT_TRUE(failures.empty()) << failures.front();
  const auto sent = SentDecksSince(from);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Deck([this](json& d) {
              d[0]["tackleId"] = b;
              d[4].erase("tackleId");
            }))
      << sent[0].dump();
}

TEST_F(HomeShippedListsPageTest, TheEditPanelsLandCardTakesATapThroughItsSelectButtonAndOpensTheLandPicker) {
  BuildDeck();
  OpenEditor();
  viewModel->SortFilterTackleListDialogViewModel = std::make_shared<UISortFilterTackleListDialogViewModel>();
  viewModel->SortFilterLandListDialogViewModel = std::make_shared<UISortFilterLandListDialogViewModel>();
  viewModel->SortFilterItemListDialogViewModel = std::make_shared<UISortFilterItemCraftListDialogViewModel>();
  Centre();
  Select(1);
  // The tackle picker first, so that only the land card's tap can bring the land picker.
  const auto frame = home->CommonListFrame();
  ASSERT_NE(frame, nullptr);
  home->OnClickSetDeckTackle();
  ASSERT_TRUE(engine.RunUntil(
      [&] { return frame->gameObject().activeSelf() && frame->CurrentListType() == CommonListType::Tackle && !kiv::KivUI::IsOpenLoading(); },
      400));
  engine.StepFrames(3);

  const auto panel = home->deckCellSetInfo.Get(*home);
  ASSERT_NE(panel, nullptr);
  const auto landCard = panel->landDetailInfo.Get(*panel);
  ASSERT_NE(landCard, nullptr);
  const auto select = std::dynamic_pointer_cast<kiv::KivExpansionButton>(ButtonNamed(landCard->gameObject(), "LandCardSelectBtn"));
  ASSERT_TRUE(Pressable(select)) << "the panel's land card has a select button that takes taps";
  EXPECT_TRUE(landCard->IsEnableSelect());
  // A finger's tap: down on the button, up a frame later.
  plat::PointerEventData touch;
  touch.position = touch.pressPosition = glm::vec2(select->transform().position());
  select->OnPointerDown(touch);
  engine.StepFrames(1);
  select->OnPointerUp(touch);
  ASSERT_TRUE(engine.RunUntil(
      [&] { return frame->CurrentListType() == CommonListType::Land && !kiv::KivUI::IsOpenLoading(); }, 400))
      << "the land picker opens";
  EXPECT_TRUE(frame->gameObject().activeSelf());
  const auto landFrame = panel->leftSelectBg.Get(*panel);
  EXPECT_TRUE(landFrame && landFrame->gameObject().activeSelf()) << "the land slot is the highlighted one";
  ASSERT_TRUE(failures.empty()) << failures.front();
}

}  // namespace
}  // namespace nerolu::test
