// Long taps on the home pickers' cards against the local game server: a tackle or land
// card hides the deck and asks for its detail page with the card and the ids of the list
// in its order, and places nothing; without a page for the event the deck stays shown.
// And the add-cell dialog opens filled from the check before it.

#include "tests/game/home/deckedit/HomeDeckEditPageTestSupport.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/page/parameter/IPageParameter.h"
#include "game/app/pages/UIDetailPageParameters.h"
#include "game/deck/service/FishingDeckSceneBuilder.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/deck/settings/FishingDeckSettings.h"
#include "game/deck/view/FishingDeck.h"
#include "game/ui/card/land/UILandDetailInfo.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/controls/display/UILevelUpText.h"
#include "game/ui/dialog/deck/UIAddNewZoneDialogViewModel.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "game/ui/list/tackle/UICommonTackleList.h"
#include "game/ui/sortfilter/viewmodels/SortFilterViewModels.h"

namespace nerolu::test {
namespace {

// Puts a real deck view beside the home page, so a test can see whether a long tap hides the deck.
// The requests and parameters lists stay empty until RecordPages has replaced the page's
// ChangeDetailPage hook; before that a long tap goes through the page's own handling.
class HomeDeckEditDetailPagesTest : public HomeDeckEditPageTest {
 public:
  void SetUp() override {
    HomeDeckEditPageTest::SetUp();
    // This rig has no detail pages: the home page's settings without the events that the
    // shipped settings map to them, so a long tap finds no page for its event.
    std::ifstream in(std::filesystem::path(NEROLU_PROJECT_ASSETS) / "Game/Page/Home.asset", std::ios::binary);
    auto settings = nlohmann::json::parse(in);
    // The asset's pageAddSettings survive only for a fixture that asks for them through
    // shippedListsAndFooter. The result is written back before a test opens the page, because the
    // page is only opened later by OpenEditor.
    if (!shippedListsAndFooter) settings.erase("pageAddSettings");
    auto& events = settings["eventList"];
    // erase already returns the element after the removed one, so the iterator steps on only when
    // an event is kept. With events x, tackle_detail, y the loop keeps x, erases tackle_detail and
    // stands on y at once.
    for (auto it = events.begin(); it != events.end();)
      it = (*it)["eventName"] == "tackle_detail" || (*it)["eventName"] == "land_detail" ? events.erase(it) : it + 1;
    Put("Game/Page/Home.asset", settings);
  }
  void RegisterMoreServices(plat::di::ContainerBuilder& builder) override {
    HomeDeckEditPageTest::RegisterMoreServices(builder);
    // Settings given inline keep the deck view independent of the values in the deck settings
    // asset.
    deckSettings = FishingDeckSettings::FromJson(
        R"({"landDistanceDefault": 2.0, "baseScale": 1.0, "baseLandImageSize": 512, "deckScale": [{"scale": 1.0}]})");
    // A deck view model that already has settings keeps them; the service below gets the inline
    // ones in either case.
    if (!deck->deckSettings) deck->deckSettings = deckSettings;
    service = FishingDeckSceneBuilder::Build();
    plat::Object::DontDestroyOnLoad(&service->gameObject());  // the page's scene load keeps it
    // The service is wired by hand: view model and settings go in before InjectChild runs, and the
    // view is fetched after it. DeckShown later reads this same view, so the instance registered
    // below must be the one built here.
    service->_viewModel = deck;
    service->_deckSettings = deckSettings;
    service->InjectChild();
    deckView = service->GetFishingDeck();
    builder.RegisterInstance<FishingDeckService>(service);
  }
  void TearDown() override {
    // The cards go first, then the service object, which no scene load removes because it was
    // marked to outlive them. The two frames give the destruction time to finish while the base
    // fixture is still up.
    objects.clear();
    if (service) plat::Object::Destroy(service->gameObject().SharedSelf());
    engine.StepFrames(2);
    HomeDeckEditPageTest::TearDown();
  }

  /// Cell 1 edited with the picker of `kind` shown.
  void EditCellOne(void (UIHome::*open)()) {
    // The deck has to be on the server before the page opens, and cell 1 has to be selected before
    // a picker can be opened for it.
    BuildDeck();
    OpenEditor();
    // Both pickers get fresh sort and filter models before `open` runs, so neither test depends on
    // a filter left from elsewhere.
    viewModel->SortFilterTackleListDialogViewModel = std::make_shared<UISortFilterTackleListDialogViewModel>();
    viewModel->SortFilterLandListDialogViewModel = std::make_shared<UISortFilterLandListDialogViewModel>();
    Centre();
    Select(1);
    (home.get()->*open)();
    // The picker fills its list behind the loading overlay, so the test goes on only once the
    // overlay has closed. The helper returns void because the ASSERT macros need that.
    ASSERT_TRUE(engine.RunUntil([&] { return !kiv::KivUI::IsOpenLoading(); }, 400));
    engine.StepFrames(3);
    ASSERT_TRUE(failures.empty()) << failures.front();
  }
  // Makes a card view on its own object, bound to a view model from the picker's list, so a test
  // can pass it to the page as the tapped card. The object is kept in `objects` and so lives until
  // TearDown.
  template <class View, class Card>
  std::shared_ptr<View> CardView(const std::shared_ptr<Card>& card) {
    auto object = plat::GameObject::CreateUI("Card");
    objects.push_back(object);
    auto view = object->AddComponent<View>();
    view->SetViewModel(card, false);
    return view;
  }
  // Reads the cell area's own active flag. An area that cannot be found also counts as not shown,
  // which is why the tests check for a shown deck before they expect a hidden one.
  [[nodiscard]] bool DeckShown() const {
    const auto area = deckView->deckCellArea.Get(*deckView);
    return area && area->gameObject().activeSelf();
  }
  // Stands in for the detail pages: with this hook set, a long tap finds somewhere to go. Event
  // and parameter are pushed together, so the same index in both lists belongs to one request.
  void RecordPages() {
    home->ChangeDetailPage = [this](const std::string& event, std::shared_ptr<kiv::IPageParameter> parameter) {
      requests.push_back(event);
      parameters.push_back(std::move(parameter));
    };
  }
  // Takes the task by value, so the coroutine stays alive until it has completed or the step limit
  // is reached.
  void Run(plat::Task<> task) { engine.RunUntilComplete(task, 2000); }

  std::shared_ptr<FishingDeckSettings> deckSettings;
  std::shared_ptr<FishingDeckService> service;
  std::shared_ptr<FishingDeck> deckView;
  std::vector<std::shared_ptr<plat::GameObject>> objects;
  std::vector<std::string> requests;
  std::vector<std::shared_ptr<kiv::IPageParameter>> parameters;
};

TEST_F(HomeDeckEditDetailPagesTest, ALongTapOnATackleCardAsksForItsDetailPageWithTheListsOrder) {
  EditCellOne(&UIHome::OnClickSetDeckTackle);
  // BuildDeck adds three tackles. With fewer cards the order of the id list would hardly be
  // tested.
  ASSERT_GE(viewModel->AllTackleDataList.size(), 3u);
  // The ids of the shown rows, card by card.
  std::vector<TackleId> shown;
  for (const auto& row : viewModel->TackleListData)
    if (row && row->TackleDetailDataList)
      for (const auto& card : *row->TackleDetailDataList)
        if (card.DetailInfo) shown.push_back(card.DetailInfo->TackleId);
  // Equal sizes show that the rows leave out no tackle, so `shown` is the complete list in display
  // order.
  ASSERT_EQ(shown.size(), viewModel->AllTackleDataList.size());
  RecordPages();
  ASSERT_TRUE(DeckShown());
  // Taken before the tap, as the comparison at the end needs the value the tap could have changed.
  const auto staged = viewModel->StagedTackleId();
  // The last card is tapped, so a page that simply passed on the first id would fail.
  const auto cardB = CardView<UITackleDetailInfo>(viewModel->AllTackleDataList.back());
  Run(home->OnSelectTackleList(cardB, true, nullptr));
  // Comparing the whole list proves there was exactly one request, which also makes the access to
  // parameters[0] valid.
  ASSERT_EQ(requests, std::vector<std::string>{"tackle_detail"});
  const auto parameter = std::dynamic_pointer_cast<UITackleDetailPageParameter>(parameters[0]);
  ASSERT_NE(parameter, nullptr);
  EXPECT_EQ(parameter->TackleId, cardB->CurrentViewModel()->TackleId);
  EXPECT_EQ(parameter->DisplayMode, UITackleDetailDisplayMode::HomeMode);
  EXPECT_EQ(parameter->TackleIdList, shown);
  EXPECT_FALSE(DeckShown()) << "the deck is hidden while the detail page shows";
  EXPECT_EQ(viewModel->StagedTackleId(), staged) << "a long tap places nothing";
  EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST_F(HomeDeckEditDetailPagesTest, ALongTapOnALandCardAsksForItsDetailPageAndWithoutThatPageTheDeckStays) {
  EditCellOne(&UIHome::OnClickSetDeckLand);
  ASSERT_GE(viewModel->AllLandDataList.size(), 2u);
  // A land card can carry its id in its image view model; that id is preferred and the card's own
  // LandId is the fallback. Null rows and rows without a card list are skipped.
  std::vector<LandId> shown;
  for (const auto& row : viewModel->LandListData)
    if (row && row->LandDetailDataList)
      for (const auto& card : *row->LandDetailDataList)
        if (const auto& c = card.DetailInfo) shown.push_back(c->LandImageViewModel ? c->LandImageViewModel->LandId : c->LandId);
  ASSERT_EQ(shown.size(), viewModel->AllLandDataList.size());
  const auto card = CardView<UILandDetailInfo>(viewModel->AllLandDataList.front());
  const LandId landId = card->CurrentViewModel()->LandId;

  // The home page's settings name no land detail page: nothing changes, the deck stays.
  Run(home->OnSelectLandList(card, true, nullptr));
  // The extra frames give a late page change the chance to show up before the deck and the page
  // name are checked.
  engine.StepFrames(5);
  EXPECT_TRUE(DeckShown());
  EXPECT_EQ(kiv::KivPage::CurrentPageName(), "Home");

  RecordPages();
  // The same card is tapped again, now with the hook in place, so the only difference from the
  // first tap is that a page answers the event.
  Run(home->OnSelectLandList(card, true, nullptr));
  ASSERT_EQ(requests, std::vector<std::string>{"land_detail"});
  const auto parameter = std::dynamic_pointer_cast<UILandDetailPageParameter>(parameters[0]);
  ASSERT_NE(parameter, nullptr);
  EXPECT_EQ(parameter->LandId, landId);
  EXPECT_EQ(parameter->LandIdList, shown);
  EXPECT_FALSE(DeckShown());
  EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST_F(HomeDeckEditDetailPagesTest, TheAddCellDialogOpensFilledFromTheCheckBeforeIt) {
  EditCellOne(&UIHome::OnClickSetDeckTackle);
  int asked = 0;
  // The hook takes the dialog's place and looks at the view model at the moment the dialog would
  // open. It writes to `asked` by reference, so the test has to wait for it before it returns.
  home->OpenAddNewZoneDialog = [this, &asked](plat::CancellationToken) -> plat::Task<std::int64_t> {
    ++asked;
    const auto& dialog = viewModel->AddNewZoneDialogViewModel;
    // A coroutine cannot use the ASSERT macros, since they return plainly; the null case is
    // therefore reported here and guarded by the `if` below.
    EXPECT_NE(dialog, nullptr);
    if (dialog) {
      // BuildDeck opens six cells, so adding one must be announced as a step from 6 to 7.
      EXPECT_EQ(dialog->ZoneNumTextViewModel->BeforeLevel, 6);
      EXPECT_EQ(dialog->ZoneNumTextViewModel->AfterLevel, 7);
      EXPECT_EQ(dialog->IsEnableAddNewZone, viewModel->IsDeckCellIncrementEnable);
      EXPECT_EQ(dialog->ErrorMessage, viewModel->CannotAddDeckCellMessage);
      // A missing cost list counts as no costs, so the dialog must then show zero cost entries.
      EXPECT_EQ(dialog->CostPointViewModelList.size(),
                viewModel->AddDeckCellCostList ? viewModel->AddDeckCellCostList->size() : 0u);
    }
    // Close is neither the Decision nor the Cancel answer; the test ends after what the dialog was
    // given.
    co_return kiv::Kiv::H("Close");
  };
  home->OnClickAddDeckCell(DeckPosition(7));
  // The overlay can also be closed before the dialog was asked for, so the wait needs both
  // conditions.
  ASSERT_TRUE(engine.RunUntil([&] { return asked == 1 && !kiv::KivUI::IsOpenLoading(); }, 600));
  EXPECT_TRUE(failures.empty()) << failures.front();
}

}  // namespace
}  // namespace nerolu::test
