// The page frame end to end: a page loaded from its settings by the page changer adds the
// header and the footer from their templates; both are injected from the game-play scope
// and work against the local game server. The header shows the server's balances, a shop
// purchase's fall at once and a craft's announced rise counted up with its label; the
// footer's launcher tap changes page, and the page's end clears the footer's callbacks.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/page/facade/KivPage.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/app/util/ProjectConst.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/recipe/RecipeInfo.h"
#include "game/domain/shop/ShopInfoService.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "game/ui/frame/FrameRegistrations.h"
#include "game/ui/frame/avatar/UIAvatarParts.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/text/RichText.h"
#include "platform/ui/component/UIComponentTypes.h"
#include "tests/framework/page/PageTestSupport.h"
#include "tests/game/ui/UiPeerSupport.h"
#include "tests/peers/gameserver/SocialModel.h"

namespace nerolu::test {
namespace {

constexpr float kFrameEndToEndStep = 0.125f;

/// A value text of the header template: a UIText over its label child.
nlohmann::json FrameEndToEndText(const char* name) {
  return {{"name", name},
          {"rect", true},
          {"components", {{{"$type", "UIText"}, {"text", "Label"}}}},
          {"children", {{{"name", "Label"}, {"rect", true}, {"components", {{{"$type", "RichText"}, {"fontSize", 20}}}}}}}};
}

/// The page changer over pages "Frame" (first; header and footer added on the "Header"
/// layer) and "TackleList" (the footer launcher's page), with a game-play scope under a
/// root container holding the page-common service and the shared avatar view model.
class PageFrameEndToEndTest : public kiv::test::PageFixture {
 protected:
  PageFrameEndToEndTest() { startChanger = false; }

  void SetUp() override {
    PageFixture::SetUp();
    plat::UIComponentTypes::RegisterAll();
    GameUIComponentRegistry::RegisterAll();
    plat::ComponentRegistry::Register<plat::RichText>(
        "RichText", [](plat::RichText& t, const nlohmann::json& j) { t.set_fontSize(j.value("fontSize", 14)); });
    FrameRegistrations::InstallRootRegistrations();

    Put("UI/FrameHeader.prefab",
        nlohmann::json{{"name", "UIPageHeader"},
                       {"rect", true},
                       {"components",
                        {{{"$type", "UIPageHeader"},
                          {"coinUtValueTxt", "UtValue"},
                          {"coinGtValueTxt", "GtValue"},
                          {"coinNtValueTxt", "NtValue"},
                          {"coinUtDiffTxt", "UtDiff"}}}},
                       {"children",
                        {FrameEndToEndText("UtValue"), FrameEndToEndText("GtValue"), FrameEndToEndText("NtValue"),
                         FrameEndToEndText("UtDiff")}}});
    Put("UI/FrameFooter.prefab",
        nlohmann::json{{"name", "UIPageFooter"}, {"rect", true}, {"components", {{{"$type", "UIPageFooter"}}}}});
    Put("Page/Frame.asset",
        nlohmann::json{{"$type", "PageSettings"},
                       {"pageName", "Frame"},
                       {"uiRef", "UI/AMain.prefab"},
                       {"pageAddSettings",
                        {{"pageAddUIList",
                          {{{"layerName", "Header"}, {"partsUiRef", "UI/FrameHeader.prefab"}},
                           {{"layerName", "Header"}, {"partsUiRef", "UI/FrameFooter.prefab"}}}}}}});
    Put("Page/TackleList.asset",
        nlohmann::json{{"$type", "PageSettings"}, {"pageName", "TackleList"}, {"uiRef", "UI/CMain.prefab"}});
    Put("Page/Root.asset",
        nlohmann::json{{"$type", "PageTransitionSettings"},
                       {"category", "Main"},
                       {"pageTransitionDataList",
                        {{{"debugName", "Frame"}, {"pageSettings", "Page/Frame.asset"}},
                         {{"debugName", "TackleList"}, {"pageSettings", "Page/TackleList.asset"}}}}});
    changer->firstPageName = "Frame";

    // The client's stacks live over page changes, as the framework's objects do.
    peer.Start(engine);
    plat::Object::DontDestroyOnLoad(peer.object.get());
    plat::Object::DontDestroyOnLoad(peer.cacheObject.get());
    service = std::make_shared<PageCommonInfoService>(settings);
    plat::di::ContainerBuilder builder;
    builder.RegisterInstance<PageCommonInfoService>(service);
    builder.RegisterInstance<ItemInfoService>(items);
    builder.Register<UIPlayerIconBtnViewModel>(
        [](plat::di::IObjectResolver&) { return std::make_shared<UIPlayerIconBtnViewModel>(); });
    root = builder.Build();
    scope = std::make_unique<GamePlayLifeTimeScope>(root);
    scope->Build();

    Start();
    pages = std::make_unique<kiv::KivPage>(changer);
  }
  void TearDown() override {
    pages.reset();
    scope.reset();
    if (root) root->Dispose();
    peer.Stop(engine);
    plat::ComponentRegistry::Unregister("RichText");
    PageFixture::TearDown();
  }

  template <class T>
  T Await(plat::Task<T> task) {
    return engine.RunUntilComplete(task, 2000);
  }
  void Await(plat::Task<> task) { engine.RunUntilComplete(task, 2000); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kFrameEndToEndStep);
  }
  [[nodiscard]] static std::string Shown(const std::shared_ptr<UIText>& text) {
    return text && text->Text() ? text->Text()->text() : std::string("<none>");
  }

  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  UiPeerStack peer;
  std::shared_ptr<PageCommonInfoService> service;
  std::shared_ptr<ItemInfoService> items = std::make_shared<ItemInfoService>(settings);
  std::shared_ptr<plat::di::Container> root;
  std::unique_ptr<GamePlayLifeTimeScope> scope;
  std::unique_ptr<kiv::KivPage> pages;
};

TEST_F(PageFrameEndToEndTest, AnAddedHeaderAndFooterShowTheServersBalancesCountAPurchaseAndLeaveWithThePage) {
  peer.server.SetBalance(peer.player.userId, {"30", "0", "1200.5"});
  kiv::test::PeerShopItem rod;
  rod.id = 1;
  rod.name = "Rod";
  rod.costType = "GT";
  rod.price = "10";
  peer.server.SetShopItems({rod});
  peer.server.AddItem(peer.player.userId, "1001");
  peer.server.AddItem(peer.player.userId, "1001");
  if (Stack().empty()) PushPage("Frame");
  ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "Frame"; }, 2000));

  // The page's added parts by their ids, injected from the game-play scope.
  const auto header = kiv::KivPage::GetAddUI<UIPageHeader>(ProjectConst::PageHeaderId);
  const auto footer = kiv::KivPage::GetAddUI<UIPageFooter>(ProjectConst::PageFooterId);
  ASSERT_NE(header, nullptr);
  ASSERT_NE(footer, nullptr);
  const auto headerModel = header->CurrentViewModel();
  const auto footerModel = footer->CurrentViewModel();
  ASSERT_NE(headerModel, nullptr);
  ASSERT_NE(footerModel, nullptr);
  EXPECT_EQ(headerModel, scope->Container()->Resolve<UIPageHeaderViewModel>());
  EXPECT_EQ(footerModel, scope->Container()->Resolve<UIPageFooterViewModel>());
  EXPECT_EQ(headerModel->_pageCommonInfoService, service);
  EXPECT_EQ(footer->_pageCommonInfoService, service);
  ASSERT_NE(headerModel->PlayerIconBtnViewModel, nullptr);
  EXPECT_EQ(headerModel->PlayerIconBtnViewModel, footerModel->PlayerIconBtnViewModel) << "one avatar for both";

  // The page shows the header with the server's balances: written at once.
  auto diffGroup = header->transform().Find("UtDiff")->gameObject().AddComponent<plat::CanvasGroup>();
  header->coinUtDiffCanvasGroup.Set(diffGroup);
  headerModel->DisplayMode = UIPageHeaderDisplayMode::Show;
  headerModel->IsValueUpdate = true;
  Await(headerModel->UpdateBalanceAsync({}));
  Await(header->InitializeAsync({}));
  const auto ut = header->coinUtValueTxt.Get(*header);
  const auto gt = header->coinGtValueTxt.Get(*header);
  const auto nt = header->coinNtValueTxt.Get(*header);
  const auto utLabel = header->coinUtDiffTxt.Get(*header);
  EXPECT_EQ(Shown(ut), "1200.5");
  EXPECT_EQ(Shown(gt), "30");
  EXPECT_EQ(Shown(nt), "---") << "no wallet";
  EXPECT_EQ(peer.Count("balance"), 1u);

  // A shop purchase of 10 GT (the shop service), then a craft of 5 UT the page announces;
  // the page reloads the header from the server.
  ShopInfoService shop;
  const auto bought = Await(shop.GetBuyShopItemAsync(ShopItemId(1), false));
  ASSERT_TRUE(bought.BuyShopItemResult);
  RecipeInfoService recipes(root.get());
  Await(recipes.InitializeServiceAsync({}));
  const auto crafted = Await(recipes.PerformRecipeAsync(RecipeId(kiv::test::gameserver::kFirstSeededId + 30)));
  ASSERT_EQ(crafted.PerformRecipeResult.size(), 1u);
  EXPECT_EQ(peer.server.Balance(peer.player.userId).ut, "1205.5");
  header->PlayIncreaseAnimation(ETokenType::UT, plat::Decimal::Parse("5"));
  service->ClearPageCommonInfoCache();
  Await(headerModel->UpdateBalanceAsync({}));
  EXPECT_EQ(peer.Count("balance"), 2u);
  auto redraw = header->UpdateViewAsync(0, {});
  Await(std::move(redraw));
  EXPECT_EQ(Shown(gt), "20") << "the purchase's fall is written at once";
  Frames(4);
  EXPECT_EQ(Shown(ut), "1200.5") << "the announced rise waits for its own count";

  header->StartPendingIncreaseAnimations();
  ASSERT_NE(utLabel, nullptr);
  EXPECT_TRUE(utLabel->gameObject().activeSelf());
  EXPECT_EQ(Shown(utLabel), "+5.0") << "one decimal, as the shown text has";
  Frames(2);
  EXPECT_NE(Shown(ut), "1200.5");
  EXPECT_NE(Shown(ut), "1205.5");
  Frames(2);
  EXPECT_EQ(Shown(ut), "1205.5");
  EXPECT_TRUE(utLabel->gameObject().activeSelf()) << "the label stays 0.5 s after the count";
  Frames(8);
  EXPECT_FALSE(utLabel->gameObject().activeSelf());
  EXPECT_FALSE(header->IsTokenAnimActive(ETokenType::UT));

  // The page sets the footer's callbacks; the launcher tap moves to the tackle list, and the
  // end of the page it leaves clears them all.
  int calls = 0;
  footerModel->OnBackButtonAction = [&] { ++calls; };
  footerModel->OnCenterButtonAction = [&] { ++calls; };
  footerModel->OnInactiveCenterButtonAction = [&] { ++calls; };
  footerModel->OnCancelButtonAction = [&] { ++calls; };
  footerModel->OnDecisionButtonAction = [&] { ++calls; };
  footer->OnTouchLauncherTackleListButton();
  ASSERT_TRUE(
      engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "TackleList"; }, 2000));
  EXPECT_FALSE(footerModel->OnBackButtonAction);
  EXPECT_FALSE(footerModel->OnCenterButtonAction);
  EXPECT_FALSE(footerModel->OnInactiveCenterButtonAction);
  EXPECT_FALSE(footerModel->OnCancelButtonAction);
  EXPECT_FALSE(footerModel->OnDecisionButtonAction);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace nerolu::test
