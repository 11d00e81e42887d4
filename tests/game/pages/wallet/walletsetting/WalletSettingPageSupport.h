#pragma once
// Shared by the wallet settings page's tests: the verification dialog's fixture (the local
// game server, the local user record over real save files with a passcode, the scripted
// biometric prompt and passkey authenticator, the notification banner) with a page changer
// whose graph holds the client's settings and two-step pages (their own page tables and
// templates, without the frame parts) beside placeholder pages: "Start" (which fires
// "setting_wallet", "wallet_setting" and "two_step_authentication"), "ViewRecoveryPhrase",
// "WalletResetPasscode" (which fires "two_step_authentication") and "Home". The pages' scopes
// join a game-play scope holding the dialog's view model and the device's services.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/page/change/PageChanger.h"
#include "framework/page/facade/KivPage.h"
#include "framework/page/scene/SceneChanger.h"
#include "framework/page/settings/PageSettingsBase.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/pages/PagesComponentRegistry.h"
#include "game/pages/boot/UIPlaceholderPage.h"
#include "game/pages/wallet/settings/UITwoStepAuthentication.h"
#include "game/pages/wallet/settings/UIWalletSetting.h"
#include "game/pages/wallet/settings/UIWalletSettingPageParameter.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/di/Container.h"
#include "tests/game/ui/dialog/WithPageChanger.h"
#include "tests/game/ui/dialog/auth/AuthDialogTestSupport.h"

namespace nerolu::test {

class WalletSettingPageFixture : public WithPageChanger<AuthDialogFixture> {
 protected:
  void SetUp() override {
    AuthDialogFixture::SetUp();
    PagesComponentRegistry::RegisterAll();
    StartPages();
  }
  void TearDown() override {
    pages.reset();
    kiv::SceneChanger::ResetForTest();
    gamePlay.reset();
    gamePlayRoot.reset();
    AuthDialogFixture::TearDown();
  }

  static std::string SourceAssetText(const std::string& address) {
    const char* source = std::getenv("KIV_SOURCE_DIR");
    std::ifstream in(std::filesystem::path(source ? source : ".") / "assets" / address, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  /// The client's page table `address`, its frame parts left out.
  void PutClientPage(const std::string& address) {
    auto asset = nlohmann::json::parse(SourceAssetText(address));
    asset.erase("pageAddSettings");
    Put(address, asset);
    const std::string ui = asset["uiRef"].get<std::string>();
    Put(ui, SourceAssetText(ui));
  }
  void PutPlaceholderPage(const std::string& page, const nlohmann::json& events) {
    Put("Page/" + page + ".asset", nlohmann::json{{"$type", "PageSettings"},
                                                  {"pageName", page},
                                                  {"uiRef", "UI/WalletSettingPlaceholder.prefab"},
                                                  {"eventList", events}});
  }

  void StartPages() {
    kiv::SceneChanger::ResetForTest();
    kiv::PageSettingsBase::RegisterSettingsTypes();
    Put("UI/WalletSettingPlaceholder.prefab",
        nlohmann::json{{"name", "Placeholder"}, {"rect", true}, {"components", {{{"$type", "UIPlaceholderPage"}}}}});
    PutPlaceholderPage("Start", {{{"eventName", "setting_wallet"}, {"pageName", "WalletSetting"}},
                                 {{"eventName", "wallet_setting"}, {"pageName", "WalletSetting"}},
                                 {{"eventName", "two_step_authentication"}, {"pageName", "TwoStepAuthentication"}}});
    PutPlaceholderPage("ViewRecoveryPhrase", {{{"eventName", "back"}, {"pageName", ""}}});
    PutPlaceholderPage("WalletResetPasscode",
                       {{{"eventName", "two_step_authentication"}, {"pageName", "TwoStepAuthentication"}}});
    PutPlaceholderPage("Home", nlohmann::json::array());
    PutClientPage("Game/Page/WalletSetting.asset");
    PutClientPage("Game/Page/TwoStepAuthentication.asset");
    nlohmann::json list = nlohmann::json::array();
    for (const char* page : {"Start", "ViewRecoveryPhrase", "WalletResetPasscode", "Home"})
      list.push_back({{"debugName", page}, {"pageSettings", std::string("Page/") + page + ".asset"}});
    list.push_back({{"debugName", "WalletSetting"}, {"pageSettings", "Game/Page/WalletSetting.asset"}});
    list.push_back({{"debugName", "TwoStepAuthentication"}, {"pageSettings", "Game/Page/TwoStepAuthentication.asset"}});
    Put("Page/WalletSettingRoot.asset",
        nlohmann::json{{"$type", "PageTransitionSettings"}, {"category", "Main"}, {"pageTransitionDataList", list}});

    // What the pages' scopes take from the game-play scope.
    footerModel = std::make_shared<UIPageFooterViewModel>();
    plat::di::ContainerBuilder builder;
    builder.RegisterInstance(model);
    builder.RegisterInstance(biometric);
    builder.RegisterInstance(passkeys);
    builder.RegisterInstance<UIPageFooterViewModel>(footerModel);
    builder.RegisterInstance<UIPageHeaderViewModel>(std::make_shared<UIPageHeaderViewModel>());
    gamePlayRoot = builder.Build();
    gamePlay = std::make_unique<GamePlayLifeTimeScope>(gamePlayRoot);
    gamePlay->Build();

    StartPageChangerOn("Start", "Page/WalletSettingRoot.asset");
  }

  /// Runs frames until no page change is under way; the page shown then.
  std::string SettledPage() {
    Frames(3);
    EXPECT_TRUE(RunUntil([&] { return !changer->IsPageChanging(); }, 600));
    Frames(2);
    return changer->CurrentPageName();
  }
  /// Moves to `page` by name (the page left becomes the previous page).
  void GoTo(const char* page) {
    if (changer->CurrentPageName() == page) return;
    kiv::KivPage::ChangePageName(page);
    ASSERT_EQ(SettledPage(), page);
  }
  /// From `from`, fires `event`; the settings page it opens.
  std::shared_ptr<UIWalletSetting> OpenSettings(const char* event = "setting_wallet",
                                                std::shared_ptr<kiv::IPageParameter> parameter = nullptr,
                                                const char* from = "Start") {
    GoTo(from);
    kiv::KivPage::ChangePage(event, std::move(parameter));
    EXPECT_EQ(SettledPage(), "WalletSetting");
    return std::dynamic_pointer_cast<UIWalletSetting>(kiv::KivPage::CurrentPageMainUI());
  }
  [[nodiscard]] std::shared_ptr<UIPlaceholderPage> Placeholder() const {
    return std::dynamic_pointer_cast<UIPlaceholderPage>(kiv::KivPage::CurrentPageMainUI());
  }
  /// Takes the banner down if it shows.
  void ClearBanner() {
    if (ShownNotification().empty()) return;
    RunAwait(kiv::KivUI::CloseNotificationAsync({}));
    RunUntil([&] { return ShownNotification().empty(); }, 600);
  }
  /// Whether the banner comes up with `text` (frames run until it does).
  bool BannerShows(const std::string& text) {
    return RunUntil([&] { return ShownNotification() == text; }, 300);
  }
  /// Whether no banner shows a few frames on.
  bool NoBanner() {
    Frames(10);
    return ShownNotification().empty();
  }
  /// Closes the verification dialog (if open) without its back callback.
  void CloseDialogQuietly() {
    const auto back = model->OnClickBackButton;
    model->OnClickBackButton = nullptr;
    for (int tries = 0; tries < 20 && View() && View()->gameObject().activeInHierarchy(); ++tries) {
      View()->OnClickBackButton();
      Frames(10);
    }
    model->OnClickBackButton = back;
  }

  std::shared_ptr<plat::di::Container> gamePlayRoot;
  std::unique_ptr<GamePlayLifeTimeScope> gamePlay;
  std::shared_ptr<UIPageFooterViewModel> footerModel;
};

}  // namespace nerolu::test
