#pragma once
// Shared by the e-mail change and account deletion page tests: the verification dialog's
// fixture (the local game server, the local user record over real save files, the scripted
// passkey authenticator, the notification banner, every dialog of the game) with a page
// changer whose graph holds the client's two pages (their page settings, templates, footer
// and header) beside a placeholder "Start" that fires "change_email" and "delete_account".
// The pages' scopes join a game-play scope holding the verification dialog's view model and
// the device's services. The flag store records what is set and when, the wipe's reboot is
// recorded, and the latest player record comes from the server's `me`.
//
// Account kinds, made on the server and on the device as the game leaves them: a guest, a
// plain account (an address, no second factor), one with an authenticator, one with a
// passkey, and one with both.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/flag/FlagController.h"
#include "framework/core/flag/KivFlag.h"
#include "framework/data/save/SaveFileSaveLoader.h"
#include "framework/page/change/PageChanger.h"
#include "framework/page/facade/KivPage.h"
#include "framework/page/scene/SceneChanger.h"
#include "framework/page/settings/PageSettingsBase.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/app/util/ProjectUtil.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/shop/ShopInfoService.h"
#include "game/pages/PagesComponentRegistry.h"
#include "game/pages/boot/UIPlaceholderPage.h"
#include "game/protocol/AccountOperations.h"
#include "game/protocol/master/ProjectFlagConst.h"
#include "game/protocol/save/SaveDataHooks.h"
#include "game/protocol/save/SaveFileUtil.h"
#include "game/ui/controls/input/UIInputField.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/di/Container.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/text/Text.h"
#include "tests/game/ui/dialog/WithPageChanger.h"
#include "tests/game/ui/dialog/auth/AuthDialogTestSupport.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu::test {

enum class AccountKind { Guest, Plain, Authenticator, Passkey, Both };

inline const char* AccountKindName(AccountKind kind) {
  switch (kind) {
    case AccountKind::Guest: return "guest";
    case AccountKind::Plain: return "plain";
    case AccountKind::Authenticator: return "authenticator";
    case AccountKind::Passkey: return "passkey";
    case AccountKind::Both: return "authenticator and passkey";
  }
  return "?";
}

/// A flag store in memory that notes each change, and whether every watched save file was
/// still there when it came.
class AccountRecordingFlags final : public kiv::IFlagDataAdapter {
 public:
  AccountRecordingFlags(std::vector<std::string>& log, std::vector<std::string> watched)
      : log_(log), watched_(std::move(watched)) {}
  plat::Task<> LoadAsync(plat::CancellationToken) override { co_return; }
  bool CheckFlag(std::int64_t id) override { return set_.contains(id); }
  plat::Task<> SetFlagAsync(std::int64_t id, bool value, plat::CancellationToken) override {
    std::string name = id == ProjectFlagConst::CompleteSignInUp ? "CompleteSignInUp"
                       : id == ProjectFlagConst::SetUserName    ? "SetUserName"
                                                                : std::to_string(id);
    bool allThere = true;
    for (const auto& file : watched_) allThere = allThere && std::filesystem::exists(kiv::SaveFileSaveLoader::MakePath(file));
    log_.push_back(name + (value ? " on" : " off") + (allThere ? "" : " (files already gone)"));
    if (value)
      set_.insert(id);
    else
      set_.erase(id);
    co_return;
  }
  plat::Task<> ClearAsync(plat::CancellationToken) override {
    set_.clear();
    co_return;
  }
  plat::Task<> DeleteAsync(plat::CancellationToken) override {
    log_.push_back("flag file deleted");
    set_.clear();
    co_return;
  }
  void ForeachFlag(const FlagAction&) override {}
  std::int32_t GetAllFlagNum() override { return static_cast<std::int32_t>(set_.size()); }
  std::int32_t GetAllTrueFlagNum() override { return static_cast<std::int32_t>(set_.size()); }
  std::int32_t GetAllFalseFlagNum() override { return 0; }

 private:
  std::vector<std::string>& log_;
  std::vector<std::string> watched_;
  std::set<std::int64_t> set_;
};

class AccountPagesFixture : public WithPageChanger<AuthDialogFixture> {
 protected:
  /// Save files the wipe removes, written before each test.
  inline static const std::vector<std::string> kSaveFiles = {"SettingUISettingSaveFileData", "LocalNotificationData",
                                                             "IapPurchaseReceiptSaveData", "AppReviewDataSaveFileData"};

  void SetUp() override {
    AuthDialogFixture::SetUp();
    PagesComponentRegistry::RegisterAll();
    project = std::make_unique<ProjectUtil>(peers->models, std::make_shared<ProjectSettings>(), nullptr);
    flags = std::make_shared<AccountRecordingFlags>(log, kSaveFiles);
    flagController->SetAdapter(flags);
    for (const auto& name : kSaveFiles) kiv::SaveFileSaveLoader::WriteJsonText(name, R"({"version":1})", {});
    SaveDataHooks::RebootGame = [this] { log.push_back("reboot"); };
    RunAwait(kiv::KivFlag::SetAsync(ProjectFlagConst::CompleteSignInUp, true, {}));
    RunAwait(kiv::KivFlag::SetAsync(ProjectFlagConst::SetUserName, true, {}));
    log.clear();
    StartPages();
  }
  void TearDown() override {
    pages.reset();
    kiv::SceneChanger::ResetForTest();
    gamePlay.reset();
    gamePlayRoot.reset();
    SaveDataHooks::RebootGame = nullptr;
    saveFiles.Dispose();
    if (project) project->Dispose();
    AuthDialogFixture::TearDown();
  }

  static std::string SourceAssetText(const std::string& address) {
    std::ifstream in(std::filesystem::path(NEROLU_PROJECT_ASSETS) / address, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void PutClientPage(const std::string& address) {
    const auto asset = nlohmann::json::parse(SourceAssetText(address));
    Put(address, asset);
    const std::string ui = asset["uiRef"].get<std::string>();
    Put(ui, SourceAssetText(ui));
  }

  void StartPages() {
    kiv::SceneChanger::ResetForTest();
    kiv::PageSettingsBase::RegisterSettingsTypes();
    for (const char* address : {"Game/UI/UIPageFooter.prefab", "Game/UI/UIPageHeader.prefab",
                                "Localization/ChangeEmailString.json"})
      Put(address, SourceAssetText(address));
    Put("UI/AccountPlaceholder.prefab",
        nlohmann::json{{"name", "Placeholder"}, {"rect", true}, {"components", {{{"$type", "UIPlaceholderPage"}}}}});
    Put("Page/Start.asset", nlohmann::json{{"$type", "PageSettings"},
                                           {"pageName", "Start"},
                                           {"uiRef", "UI/AccountPlaceholder.prefab"},
                                           {"eventList",
                                            {{{"eventName", "change_email"}, {"pageName", "ChangeEmail"}},
                                             {{"eventName", "delete_account"}, {"pageName", "DeleteAccount"}}}}});
    PutClientPage("Game/Page/ChangeEmail.asset");
    PutClientPage("Game/Page/DeleteAccount.asset");
    const nlohmann::json list = {{{"debugName", "Start"}, {"pageSettings", "Page/Start.asset"}},
                                 {{"debugName", "ChangeEmail"}, {"pageSettings", "Game/Page/ChangeEmail.asset"}},
                                 {{"debugName", "DeleteAccount"}, {"pageSettings", "Game/Page/DeleteAccount.asset"}}};
    Put("Page/AccountRoot.asset",
        nlohmann::json{{"$type", "PageTransitionSettings"}, {"category", "Main"}, {"pageTransitionDataList", list}});

    footerModel = std::make_shared<UIPageFooterViewModel>();
    plat::di::ContainerBuilder builder;
    builder.RegisterInstance(model);
    builder.RegisterInstance(biometric);
    builder.RegisterInstance(passkeys);
    builder.RegisterInstance<UIPageFooterViewModel>(footerModel);
    builder.RegisterInstance<UIPageHeaderViewModel>(std::make_shared<UIPageHeaderViewModel>());
    builder.RegisterInstance<ShopInfoService>(shop);
    builder.RegisterInstance<PageCommonInfoService>(pageCommon);
    gamePlayRoot = builder.Build();
    gamePlay = std::make_unique<GamePlayLifeTimeScope>(gamePlayRoot);
    gamePlay->Build();
    StartPageChangerOn("Start", "Page/AccountRoot.asset");
  }

  // --- accounts ---------------------------------------------------------------------------------
  /// Makes the signed-in player an account of `kind` and loads `me`. Its authenticator
  /// secret, when it has one.
  std::optional<std::string> MakeAccount(AccountKind kind) {
    std::optional<std::string> secret;
    if (kind == AccountKind::Guest) {
      peers->server.EditState([&](kiv::test::gameserver::ModelState& state) {
        auto& p = state.players.at(peers->player.userId);
        state.byEmail.erase(p.email);
        p.email.clear();
        p.guest = true;
      });
    }
    if (kind == AccountKind::Authenticator || kind == AccountKind::Both) secret = SetUpAuthenticator();
    if (kind == AccountKind::Passkey || kind == AccountKind::Both) SetUpPasskey();
    LoadMe();
    EXPECT_EQ(ProjectUtil::IsGuestUser(), kind == AccountKind::Guest);
    return secret;
  }
  void LoadMe() {
    auto me = std::make_shared<GetMeGraphQLApi>();
    RunAwait(kiv::KivDataApi::ExecuteAsync(me, {}));
  }
  [[nodiscard]] std::string ServerEmail() const {
    std::string email;
    peers->server.ReadState([&](const kiv::test::gameserver::ModelState& state) {
      const auto it = state.players.find(peers->player.userId);
      email = it == state.players.end() ? "<deleted>" : it->second.email;
    });
    return email;
  }
  [[nodiscard]] bool PlayerDeleted() const { return ServerEmail() == "<deleted>"; }
  /// The variables of every request of `field` since there were `from` of them.
  [[nodiscard]] std::vector<nlohmann::json> Variables(const std::string& field, std::size_t from = 0) const {
    std::vector<nlohmann::json> all;
    for (const auto& request : peers->server.Log())
      for (const auto& name : request.rootFields)
        if (name == field) all.push_back(nlohmann::json::parse(request.variablesJson));
    if (from >= all.size()) return {};
    return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
  }

  // --- the pages --------------------------------------------------------------------------------
  /// Planted in a view model's reply field before a request: the reply replaces it. The
  /// server answers on its own thread, so a test waits for that, never for a frame count.
  static constexpr const char* kAwaitingReply = "\x01 awaiting the reply";
  /// Runs frames until `done` holds (an upper bound only: a held condition ends it at once).
  template <class F>
  bool WaitFor(F done) {
    return RunUntil(done, 30000);
  }
  std::string SettledPage() {
    Frames(3);
    EXPECT_TRUE(RunUntil([&] { return !changer->IsPageChanging(); }, 3000));
    Frames(3);
    return changer->CurrentPageName();
  }
  /// Runs frames until no page change runs, and a few more for what follows a reply.
  void Settle() {
    Frames(2);
    RunUntil([&] { return !changer->IsPageChanging(); }, 6000);
    Frames(10);
  }
  /// Runs frames until `page` is shown and settled.
  bool ReachesPage(const std::string& page) {
    const bool reached = WaitFor([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == page; });
    Frames(5);
    return reached;
  }
  void Open(const char* event, const char* page) {
    kiv::KivPage::ChangePage(event);
    ASSERT_TRUE(ReachesPage(page)) << "still on " << changer->CurrentPageName();
    Settle();
  }
  [[nodiscard]] static std::shared_ptr<UIPageFooter> Footer() { return UIUtil::GetPageFooter(); }
  [[nodiscard]] static bool CentreUsable() {
    const auto footer = Footer();
    const auto button = footer ? footer->centerButton.Get(*footer) : nullptr;
    return button && button->interactable();
  }
  [[nodiscard]] static std::string CentreText() {
    const auto footer = Footer();
    const auto button = footer ? footer->centerButton.Get(*footer) : nullptr;
    const auto label = button ? button->gameObject().GetComponentInChildren<plat::Text>(true) : nullptr;
    return label ? label->text() : "<none>";
  }
  void PressCentre() {
    const auto footer = Footer();
    const auto button = footer ? footer->centerButton.Get(*footer) : nullptr;
    ASSERT_TRUE(button && button->Press()) << "the footer's centre button did not take the press";
    Settle();
  }
  static void Type(const std::shared_ptr<UIInputField>& field, const std::string& text) {
    ASSERT_TRUE(field);
    const auto input = field->InputField();
    ASSERT_TRUE(input);
    input->set_text(text);
  }
  [[nodiscard]] static bool Shown(const std::shared_ptr<UIInputField>& field) {
    return field && field->gameObject().activeInHierarchy();
  }
  /// The field's error bubble text while it shows ("" when it is hidden).
  [[nodiscard]] static std::string Bubble(const std::shared_ptr<UIInputField>& field) {
    const auto validator = field ? field->Validator() : nullptr;
    const auto bubble = validator ? validator->errorSpeechBubble.Get(*validator) : nullptr;
    if (!bubble || !bubble->gameObject().activeInHierarchy()) return "";
    const auto label = bubble->gameObject().GetComponentInChildren<plat::Text>(true);
    return label ? label->text() : "";
  }
  /// Presses the left button of `field`.
  void PressLeft(const std::shared_ptr<UIInputField>& field) {
    ASSERT_TRUE(field);
    plat::Transform* at = field->gameObject().transform().Find("LeftButton");
    const auto button = at ? at->gameObject().GetComponent<plat::Button>() : nullptr;
    ASSERT_TRUE(button && button->Press());
  }
  [[nodiscard]] bool AlertShows(const std::string& text) {
    return WaitFor([&] { return IsShown("Alert") && LabelText("Alert", "Panel/Description") == text; });
  }
  void CloseAlert() {
    EXPECT_TRUE(Tap("Alert", "Buttons/Decision"));
    Settle();
  }
  [[nodiscard]] bool BannerShows(const std::string& text) {
    return WaitFor([&] { return ShownNotification() == text; });
  }
  void ClearBanner() {
    if (ShownNotification().empty()) return;
    RunAwait(kiv::KivUI::CloseNotificationAsync({}));
    RunUntil([&] { return ShownNotification().empty(); }, 600);
  }
  /// Whether no banner shows a few frames on.
  [[nodiscard]] bool NoBanner() {
    Frames(20);
    return ShownNotification().empty();
  }
  [[nodiscard]] static bool FilesThere() {
    for (const auto& name : kSaveFiles)
      if (!std::filesystem::exists(kiv::SaveFileSaveLoader::MakePath(name))) return false;
    return true;
  }
  [[nodiscard]] static bool AnyFileThere() {
    for (const auto& name : kSaveFiles)
      if (std::filesystem::exists(kiv::SaveFileSaveLoader::MakePath(name))) return true;
    return false;
  }

  std::vector<std::string> log;
  std::shared_ptr<AccountRecordingFlags> flags;
  std::shared_ptr<kiv::FlagController> flagController = std::make_shared<kiv::FlagController>();
  kiv::KivFlag flagFacade{flagController};
  SaveFileUtil saveFiles{flagController};
  std::unique_ptr<ProjectUtil> project;
  std::shared_ptr<plat::di::Container> gamePlayRoot;
  std::unique_ptr<GamePlayLifeTimeScope> gamePlay;
  std::shared_ptr<UIPageFooterViewModel> footerModel;
  std::shared_ptr<ShopInfoService> shop = std::make_shared<ShopInfoService>();
  std::shared_ptr<PageCommonInfoService> pageCommon =
      std::make_shared<PageCommonInfoService>(std::make_shared<ProjectSettings>());
};

}  // namespace nerolu::test
