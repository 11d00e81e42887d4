// The result history page as a scene on the project's page settings and template: the
// header and the footer's back button are set and the scroll content keeps only its message
// (nothing fills the list of past games); given games stand as cards in list order before
// the message, and a card opens the result dialog with the nine sample results; offline the
// header and footer keep their modes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/page/facade/KivPage.h"
#include "framework/ui/component/UIComponentRegistry.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/ingame/result/UICommonResultHistory.h"
#include "game/ingame/result/UIInGameResultLifeTimeScope.h"
#include "game/pages/PagesComponentRegistry.h"
#include "game/pages/ranking/resulthistory/UIResultHistory.h"
#include "game/pages/ranking/resulthistory/UIResultHistoryMainViewModel.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "game/ui/dialog/result/UIResultDialogViewModel.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/parts/result/UIResultContentViewModel.h"
#include "platform/assets/EngineComponentTypes.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/timeline/TimelineComponentTypes.h"
#include "platform/ui/component/UIComponentTypes.h"
#include "platform/ui/control/Button.h"
#include "tests/framework/page/PageTestSupport.h"

namespace nerolu::test {
namespace {

// Reads the bytes unchanged. A file that can't be opened gives an empty string rather than a
// failure here, so a wrong address only shows up later.
std::string ResultHistoryAssetText(const std::string& address) {
  std::ifstream in(std::filesystem::path(NEROLU_PROJECT_ASSETS) / address, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Opens the page on real assets with view models the test owns. SetUp fills the asset store, and
// Open builds the container and scope and walks from Start to the history page. A test can
// therefore set header and footer modes before calling Open and read them afterwards.
class ResultHistoryPageTest : public kiv::test::PageFixture {
 protected:
  // Set in the constructor because googletest runs it before SetUp. Open calls Start() itself,
  // once the container and scope exist.
  ResultHistoryPageTest() { startChanger = false; }

  void SetUp() override {
    PageFixture::SetUp();
    kiv::UIComponentRegistry::RegisterAll();
    plat::UIComponentTypes::RegisterAll();
    plat::TimelineComponentTypes::RegisterAll();
    plat::EngineComponentTypes::RegisterAll();
    GameUIComponentRegistry::RegisterAll();
    PagesComponentRegistry::RegisterAll();
  // The result parts (the summary cards, the whale panels).
  InGameResultComponentRegistry::RegisterAll();
    // The result parts (the summary cards, the whale panels).
    InGameResultComponentRegistry::RegisterAll();
    // The online flag is static state that outlives a test, so it is kept here for TearDown to
    // restore after Open has changed it.
    wasOnline_ = kiv::Kiv::IsOnline();
    for (const char* address : {"Game/Page/ResultHistory.asset", "Game/UI/UIResultHistory.prefab", "Game/UI/UIPageFooter.prefab"})
      Put(address, ResultHistoryAssetText(address));
    Put("Page/Start.asset", nlohmann::json{{"$type", "PageSettings"}, {"pageName", "Start"}, {"uiRef", "UI/CMain.prefab"}});
    // The two debugName values are the names Open uses, first through firstPageName and then
    // through ChangePageName. Renaming one here means changing it there as well.
    Put("Page/Root.asset", nlohmann::json{{"$type", "PageTransitionSettings"},
                                          {"category", "Main"},
                                          {"pageTransitionDataList",
                                           {{{"debugName", "Start"}, {"pageSettings", "Page/Start.asset"}},
                                            {{"debugName", "ResultHistory"}, {"pageSettings", "Game/Page/ResultHistory.asset"}}}}});
    changer->firstPageName = "Start";
    localization = std::make_unique<plat::LocalizationSystem>(store);
  }
  // Releases things in the reverse of the order Open made them: the page facade, the scope, then
  // its parent container. The container is checked for null because a test may end before Open has
  // built it.
  void TearDown() override {
    pages.reset();
    scope.reset();
    if (root) root->Dispose();
    kiv::Kiv::SetOnline(wasOnline_);
    PageFixture::TearDown();
  }

  // Returns null when the current page is not a UIResultHistory. The checks inside are EXPECTs
  // because googletest's ASSERT macros can't be used in a function that returns a value, so each
  // test asserts the pointer before using it.
  std::shared_ptr<UIResultHistory> Open(bool online) {
    kiv::Kiv::SetOnline(online);
    plat::di::ContainerBuilder builder;
    // Registers the fixture's own instances, so what the page resolves from the container is the
    // same object the test inspects.
    builder.RegisterInstance<UIPageHeaderViewModel>(header);
    builder.RegisterInstance<UIPageFooterViewModel>(footer);
    builder.RegisterInstance<UIResultDialogViewModel>(dialog);
    root = builder.Build();
    // The scope takes the container as its parent, so the container has to be built first.
    scope = std::make_unique<GamePlayLifeTimeScope>(root);
    scope->Build();
    Start();
    pages = std::make_unique<kiv::KivPage>(changer);
    changer->ChangeFirstPage();
    // Waits for the name as well as for the change to end. The second wait depends on this: an
    // idle changer still standing on Start must not pass for the history page.
    EXPECT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "Start"; }, 3000));
    kiv::KivPage::ChangePageName("ResultHistory");
    EXPECT_TRUE(
        engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "ResultHistory"; }, 3000));
    engine.StepFrames(3);
    return std::dynamic_pointer_cast<UIResultHistory>(kiv::KivPage::CurrentPageMainUI());
  }

  /// The live children of the scroll content: the message by name, cards by their weight.
  static std::vector<std::string> Content(const UIResultHistory& page) {
    std::vector<std::string> names;
    const auto content = page.scrollContentBg.Get(page);
    // A missing scroll content gives an empty list, which differs from the single message that an
    // empty history shows.
    if (!content) return names;
    for (int i = 0; i < content->childCount(); ++i) {
      const auto& child = content->GetChild(i);
      // A child whose object is no longer alive can still be counted by childCount, so it is
      // skipped to keep removed items out of the result.
      if (!child.gameObject().IsAlive()) continue;
      const auto card = child.gameObject().GetComponent<UICommonResultHistory>();
      const auto model = card ? card->CurrentViewModel() : nullptr;
      // A card with weight 12.5 becomes "card:12.5", and one without a view model "card:?".
      // Anything else gives its object name, such as "Txt_Message". Sibling order is kept, so one
      // comparison checks both content and position.
      names.push_back(card ? "card:" + (model ? model->TotalWeight : std::string("?")) : child.gameObject().name());
    }
    return names;
  }

  std::shared_ptr<UIPageHeaderViewModel> header = std::make_shared<UIPageHeaderViewModel>();
  std::shared_ptr<UIPageFooterViewModel> footer = std::make_shared<UIPageFooterViewModel>();
  std::shared_ptr<UIResultDialogViewModel> dialog = std::make_shared<UIResultDialogViewModel>();
  std::unique_ptr<plat::LocalizationSystem> localization;
  std::shared_ptr<plat::di::Container> root;
  // Declared after the container and before the page facade, so that even without TearDown's
  // resets the members would be destroyed in the same order.
  std::unique_ptr<GamePlayLifeTimeScope> scope;
  std::unique_ptr<kiv::KivPage> pages;
  bool wasOnline_ = true;
};

TEST_F(ResultHistoryPageTest, TheEmptyListLeavesOnlyTheMessageUnderTheFrame) {
  // Both modes start at values other than the ones expected below, so the checks pass only if
  // opening the page really sets them.
  header->DisplayMode = UIPageHeaderDisplayMode::Hide;
  footer->DisplayMode = UIPageFooterDisplayMode::ShowLauncher;
  const auto page = Open(true);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->ViewModelOfPage()->ResultHistoryViewModelList.empty()) << "nothing fills the list";
  EXPECT_EQ(Content(*page), (std::vector<std::string>{"Txt_Message"}));
  EXPECT_EQ(header->DisplayMode, UIPageHeaderDisplayMode::Show);
  EXPECT_EQ(footer->DisplayMode, UIPageFooterDisplayMode::ShowBackButton);
  EXPECT_EQ(footer->SelectMode, UIPageFooterSelectMode::None);
  EXPECT_TRUE(footer->IsAutoClearCallback);
}

TEST_F(ResultHistoryPageTest, GivenGamesStandBeforeTheMessageAndEachOpensTheSampleResults) {
  const auto page = Open(true);
  ASSERT_NE(page, nullptr);
  // A reference to the page's own list, not a copy, so the games added here are there when the
  // opening runs again.
  auto& games = page->ViewModelOfPage()->ResultHistoryViewModelList;
  for (const char* weight : {"12.5", "7.25"}) {
    auto game = std::make_shared<UIResultHistoryViewModel>();
    game->TotalWeight = weight;
    games.push_back(game);
  }
  // The cards are made at opening: the page's opening runs again over the given games.
  auto reopen = page->InitializeMainUIAsync("Start", "ResultHistory", {}, {});
  engine.RunUntilComplete(reopen, 600);
  // Stops here if the opening failed or did not finish within the limit, since the content checked
  // next would then mean nothing.
  ASSERT_TRUE(reopen.IsCompletedSuccessfully());
  engine.StepFrames(2);
  // The first opening had no games, so both cards come from the second one. The message still
  // appears once and stays last.
  EXPECT_EQ(Content(*page), (std::vector<std::string>{"card:12.5", "card:7.25", "Txt_Message"}));
  for (const auto& game : games) EXPECT_TRUE(static_cast<bool>(game->OnButtonClicked));

  const auto content = page->scrollContentBg.Get(*page);
  // Child 1 is the second card, "card:7.25". The click goes through its button's event rather than
  // calling OnButtonClicked directly, so the link between the two is tested as well.
  const auto button = content->GetChild(1).gameObject().GetComponent<plat::Button>();
  ASSERT_NE(button, nullptr);
  button->onClick().Invoke();
  engine.StepFrames(3);
  // An ASSERT, because the loop below indexes nine entries and would read past the end of a
  // shorter list.
  ASSERT_EQ(dialog->ResultContentViewModelList.size(), 9u);
  // The total belongs to the sample results, not to the clicked game, whose weight was 7.25.
  EXPECT_EQ(dialog->TotalWeight, "987654.65432");
  // Rows stand in the dialog's order. The picture numbers begin 1, 4, 2, 5, 3 while the weights
  // climb steadily from 10.0 to 90.0, so a list sorted by picture would fail. Only the last row is
  // marked new.
  const struct {
    const char* zavo;
    const char* weight;
    EGameFinishResultHitResult state;
    bool isNew;
  } expected[] = {{"Zavo_001", "10.0", EGameFinishResultHitResult::SUCCESS, false},
                  {"Zavo_004", "20.0", EGameFinishResultHitResult::MISS, false},
                  {"Zavo_002", "30.0", EGameFinishResultHitResult::TACKLE_BROKEN, false},
                  {"Zavo_005", "40.0", EGameFinishResultHitResult::LINE_BROKEN, false},
                  {"Zavo_003", "50.0", EGameFinishResultHitResult::SUCCESS, false},
                  {"Zavo_006", "60.0", EGameFinishResultHitResult::SUCCESS, false},
                  {"Zavo_007", "70.0", EGameFinishResultHitResult::SUCCESS, false},
                  {"Zavo_008", "80.0", EGameFinishResultHitResult::SUCCESS, false},
                  {"Zavo_009", "90.0", EGameFinishResultHitResult::SUCCESS, true}};
  for (std::size_t i = 0; i < 9; ++i) {
    // Adds the row's picture name to any failure message, as the checks below are the same for all
    // nine rows.
    SCOPED_TRACE(expected[i].zavo);
    const auto& result = *dialog->ResultContentViewModelList[i];
    EXPECT_EQ(result.ZavoUrlImageViewModel->ImageUrl,
              std::string("Assets/Project/Runtime/Asset/Local/Common/Texture/CommonNonAtlas/") + expected[i].zavo + ".png");
    // All nine results share one tackle picture, so it is written here instead of in the table.
    EXPECT_EQ(result.TackleUrlImageViewModel->ImageUrl, "Assets/Project/Runtime/Asset/Local/Common/Tackle/Texture/00005.png");
    EXPECT_EQ(result.Weight, expected[i].weight);
    EXPECT_EQ(result.State, expected[i].state);
    EXPECT_EQ(result.IsNew, expected[i].isNew);
  }
}

TEST_F(ResultHistoryPageTest, OfflineTheHeaderAndFooterKeepTheirModes) {
  // The same starting modes as in the online test, but here they must survive the opening. The
  // page itself still opens offline and shows its message.
  header->DisplayMode = UIPageHeaderDisplayMode::Hide;
  footer->DisplayMode = UIPageFooterDisplayMode::ShowLauncher;
  const auto page = Open(false);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(header->DisplayMode, UIPageHeaderDisplayMode::Hide);
  EXPECT_EQ(footer->DisplayMode, UIPageFooterDisplayMode::ShowLauncher);
  EXPECT_EQ(Content(*page), (std::vector<std::string>{"Txt_Message"}));
}

}  // namespace
}  // namespace nerolu::test
