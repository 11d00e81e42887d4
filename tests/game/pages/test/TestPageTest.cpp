// The test page: opened by its page-settings entry and closed again, online and offline,
// with no parameter, its own and another page's, it shows the empty page bound to the
// view model of its mode, and leaves the header, the footer and the server alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/page/facade/KivPage.h"
#include "game/pages/tackle/params/UITicketDetailPageParameter.h"
#include "game/pages/test/UITest.h"
#include "game/pages/test/UITestMainViewModel.h"
#include "game/pages/test/UITestPageParameter.h"
#include "game/pages/test/UITestTestMainViewModel.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "tests/game/pages/tackle/page/TacklePageFixture.h"

namespace nerolu::test {
namespace {

std::string TestPageAssetText(const std::string& address) {
  std::ifstream in(std::filesystem::path(NEROLU_PROJECT_ASSETS) / address, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class TestPageTest : public TacklePageFixture {
 protected:
  void SetUp() override {
    TacklePageFixture::SetUp();
    for (const char* address : {"Game/Page/Test.asset", "Game/UI/UITest.prefab"})
      Put(address, TestPageAssetText(address));
    // The fixture's page list with the test page's entry, as the game's page settings list it.
    Put("Page/Root.asset",
        nlohmann::json{{"$type", "PageTransitionSettings"},
                       {"category", "Main"},
                       {"pageTransitionDataList",
                        {{{"debugName", "Start"}, {"pageSettings", "Page/Start.asset"}},
                         {{"debugName", "TicketDetail"}, {"pageSettings", "Game/Page/TicketDetail.asset"}},
                         {{"debugName", "LandDetail"}, {"pageSettings", "Game/Page/LandDetail.asset"}},
                         {{"debugName", "TackleList"}, {"pageSettings", "Page/TackleList.asset"}},
                         {{"debugName", "Test"}, {"pageSettings", "Game/Page/Test.asset"}}}}});
  }

  /// Opens the test page from "Start" and closes it again, once per parameter: none, its
  /// own, another page's.
  void OpenAndCloseEach(bool online) {
    struct Row {
      const char* name;
      std::shared_ptr<kiv::IPageParameter> parameter;
    };
    const std::vector<Row> parameters{
        {"none", nullptr},
        {"its own", std::make_shared<UITestPageParameter>()},
        {"another page's", std::make_shared<UITicketDetailPageParameter>(3)},
    };
    OpenStart(online);
    // What the page before left in the frame: a shown header and a footer with its back
    // button.
    header->DisplayMode = UIPageHeaderDisplayMode::Show;
    footer->DisplayMode = UIPageFooterDisplayMode::ShowBackButton;
    for (const Row& row : parameters) {
      SCOPED_TRACE(row.name);
      const std::size_t requests = peer.server.Log().size();
      kiv::KivPage::ChangePageName("Test", row.parameter);
      ASSERT_EQ(SettledPage(), "Test");
      engine.StepFrames(10);
      const auto page = std::dynamic_pointer_cast<UITest>(kiv::KivPage::CurrentPageMainUI());
      ASSERT_NE(page, nullptr);
      const std::shared_ptr<UITestMainViewModel> viewModel = page->ViewModelOfPage();
      ASSERT_NE(viewModel, nullptr);
      const UITestMainViewModel& held = *viewModel;
      if (online)
        EXPECT_EQ(typeid(held), typeid(UITestMainViewModel));
      else
        EXPECT_EQ(typeid(held), typeid(UITestTestMainViewModel));
      EXPECT_EQ(page->ViewModel(), viewModel) << "the view model is bound to the view";
      EXPECT_EQ(header->DisplayMode, UIPageHeaderDisplayMode::Show);
      EXPECT_EQ(footer->DisplayMode, UIPageFooterDisplayMode::ShowBackButton);

      kiv::KivPage::ChangePageName("Start");
      ASSERT_EQ(SettledPage(), "Start");
      engine.StepFrames(3);
      EXPECT_EQ(peer.server.Log().size(), requests) << "the page asked the server nothing";
      EXPECT_EQ(header->DisplayMode, UIPageHeaderDisplayMode::Show);
      EXPECT_EQ(footer->DisplayMode, UIPageFooterDisplayMode::ShowBackButton);
    }
  }
};

TEST_F(TestPageTest, OnlineItOpensAndClosesWithAnyParameterTouchingNeitherFrameNorServer) { OpenAndCloseEach(true); }

TEST_F(TestPageTest, OfflineItOpensAndClosesWithAnyParameterTouchingNeitherFrameNorServer) { OpenAndCloseEach(false); }

}  // namespace
}  // namespace nerolu::test
