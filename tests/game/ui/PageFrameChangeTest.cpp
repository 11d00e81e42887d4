// The footer over a running page changer: a launcher tap changes to the launcher's page by
// name, and the end of the page it leaves clears every callback the page had set.

#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "framework/page/facade/KivPage.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "platform/engine/GameObject.h"
#include "tests/framework/page/PageTestSupport.h"

namespace nerolu::test {
namespace {

/// The page fixtures' changer with one more page, "TackleList", the launcher's page name.
class FooterPageChangeTest : public kiv::test::PageFixture {
 protected:
  FooterPageChangeTest() { startChanger = false; }
  void SetUp() override {
    PageFixture::SetUp();
    Put("Page/TackleList.asset",
        nlohmann::json{{"$type", "PageSettings"}, {"pageName", "TackleList"}, {"uiRef", "UI/CMain.prefab"}});
    Put("Page/Root.asset",
        nlohmann::json{{"$type", "PageTransitionSettings"},
                       {"category", "Main"},
                       {"pageTransitionDataList",
                        {{{"debugName", "A"}, {"pageSettings", "Page/A.asset"}},
                         {{"debugName", "TackleList"}, {"pageSettings", "Page/TackleList.asset"}}}}});
    Start();
    pages = std::make_unique<kiv::KivPage>(changer);
  }
  void TearDown() override {
    pages.reset();
    PageFixture::TearDown();
  }
  std::unique_ptr<kiv::KivPage> pages;
};

TEST_F(FooterPageChangeTest, ALauncherTapMovesToItsPageAndLeavesNoCallbackSet) {
  if (Stack().empty()) PushPage("A");
  ASSERT_EQ(changer->CurrentPageName(), "A");
  auto footerObject = plat::GameObject::CreateUI("UIPageFooter");
  plat::Object::DontDestroyOnLoad(footerObject.get());
  auto footer = footerObject->AddComponent<UIPageFooter>();
  const auto model = UIPageFooterViewModel::Create();
  footer->_viewModel = model;
  int calls = 0;
  model->OnBackButtonAction = [&] { ++calls; };
  model->OnCenterButtonAction = [&] { ++calls; };
  model->OnDecisionButtonAction = [&] { ++calls; };

  footer->OnTouchLauncherTackleListButton();
  ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "TackleList"; }, 2000));
  EXPECT_FALSE(model->OnBackButtonAction);
  EXPECT_FALSE(model->OnCenterButtonAction);
  EXPECT_FALSE(model->OnDecisionButtonAction);
  footer->OnTouchDecisionButton();
  EXPECT_EQ(calls, 0);
  plat::Object::Destroy(footerObject);
  engine.StepFrame();
}

}  // namespace
}  // namespace nerolu::test
