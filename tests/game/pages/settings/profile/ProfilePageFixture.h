#pragma once
// The profile page's fixture: the settings pages' fixture with the game's own page
// settings, template and texts of "SettingProfile" (stand-ins for the pages its events
// name), the domain services and the shared dialog view models in a scope under the root
// one, the server's feature list read into the version service, and scripted dialogs,
// notifications, clipboard and browser (UISettingProfilePageActions from the container).

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/page/facade/KivPage.h"
#include "framework/ui/dialog/UIDialogResult.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/ranking/RankingInfoService.h"
#include "game/domain/usergroup/UserGroupInfo.h"
#include "game/domain/version/VersionInfo.h"
#include "game/pages/settings/profile/UISettingProfile.h"
#include "game/pages/settings/profile/UISettingProfileMainViewModel.h"
#include "game/pages/settings/profile/UISettingProfilePageActions.h"
#include "game/ui/controls/button/UIBlueSettingButton.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/avatar/UIAvatarSelectDialogViewModel.h"
#include "game/ui/dialog/community/UICommunityJoinDialogViewModel.h"
#include "game/ui/dialog/community/UICommunityLeaveDialogViewModel.h"
#include "game/ui/frame/avatar/UIAvatarParts.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/di/Container.h"
#include "platform/di/LifetimeScope.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "tests/game/pages/settings/SettingsPageFixture.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu::test {

inline std::string ProfileAssetText(const std::string& address) {
  std::ifstream in(std::filesystem::path(NEROLU_PROJECT_ASSETS) / address, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// What the page asked of the world outside, and how the dialogs answer.
struct ProfileWorld {
  using Dialog = std::function<plat::Task<std::int64_t>(plat::CancellationToken)>;
  Dialog avatar, join, leave;
  std::vector<std::string> opened;  // "avatar", "join", "leave", in order
  std::vector<std::string> notes;
  std::vector<std::string> copied;
  std::vector<std::string> browsed;

  static Dialog Answer(std::int64_t result) {
    return [result](plat::CancellationToken) -> plat::Task<std::int64_t> { co_return result; };
  }
};

class ProfilePageFixture : public SettingsPageFixture {
 protected:
  void SetUp() override {
    SettingsPageFixture::SetUp();
    for (const char* address : {"Game/Page/SettingProfile.asset", "Game/UI/UISettingProfile.prefab",
                                "Localization/SettingProfileString.json", "Localization/WalletString.json"})
      Put(address, ProfileAssetText(address));
    for (const char* page : {"Setting", "SettingUserNameInput"})
      Put(std::string("Page/") + page + ".asset",
          nlohmann::json{{"$type", "PageSettings"}, {"pageName", page}, {"uiRef", "UI/CMain.prefab"}});
    Put("Page/Root.asset", nlohmann::json{{"$type", "PageTransitionSettings"},
                                          {"category", "Main"},
                                          {"pageTransitionDataList", PageList()}});
    header->PlayerIconBtnViewModel = playerIcon;
    footer->PlayerIconBtnViewModel = playerIcon;
    peer.server.EditState([this](kiv::test::gameserver::ModelState& s) {
      s.players[peer.player.userId].name = "Angler";
    });
  }
  void TearDown() override {
    if (HasFailure())  // what the page logged, to tell a page fault from a test fault
      for (const auto& m : log.messages()) std::cout << "log: " << m.condition << "\n";
    pages.reset();
    scope.reset();
    if (services) services->Dispose();
    services.reset();
    SettingsPageFixture::TearDown();
  }

  /// The page graph: "Start", the profile page and the stand-ins its events name; more
  /// entries for a test that opens other pages.
  virtual nlohmann::json PageList() {
    return {{{"debugName", "Start"}, {"pageSettings", "Page/Start.asset"}},
            {{"debugName", "SettingProfile"}, {"pageSettings", "Game/Page/SettingProfile.asset"}},
            {{"debugName", "Setting"}, {"pageSettings", "Page/Setting.asset"}},
            {{"debugName", "SettingUserNameInput"}, {"pageSettings", "Page/SettingUserNameInput.asset"}}};
  }

  /// The server's features, read into the version service.
  void SetFeatures(std::vector<std::string> features) {
    peer.server.SetVersions({"1", "1", "0.0.0.0", std::move(features)});
    auto read = versions->GetVersionInfoAsync(false, true);
    ASSERT_TRUE(engine.RunUntil([&] { return read.IsCompleted(); }, 1000));
  }
  /// The server's features, then the scopes and "Start".
  void OpenProfileStart(bool online, std::vector<std::string> features = {"community"}) {
    SetFeatures(std::move(features));
    kiv::Kiv::SetOnline(online);
    plat::di::ContainerBuilder builder;
    builder.RegisterInstance<ProjectSettings>(settings);
    builder.RegisterInstance<PageCommonInfoService>(pageCommon);
    builder.RegisterInstance<RankingInfoService>(rankings);
    builder.RegisterInstance<UserGroupInfoService>(groups);
    builder.RegisterInstance<VersionInfoService>(versions);
    builder.RegisterInstance<UIAvatarSelectDialogViewModel>(avatarDialog);
    builder.RegisterInstance<UICommunityJoinDialogViewModel>(joinDialog);
    builder.RegisterInstance<UICommunityLeaveDialogViewModel>(leaveDialog);
    builder.RegisterInstance<UISettingProfilePageActions>(std::make_shared<UISettingProfilePageActions>(Actions()));
    services = builder.Build(rootScope->container());
    scope = std::make_unique<GamePlayLifeTimeScope>(services);
    scope->Build();
    Start();
    pages = std::make_unique<kiv::KivPage>(changer);
    changer->ChangeFirstPage();
    ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "Start"; }, 3000));
  }

  /// Opens the profile page by name (as the header's icon does) and waits until it settled.
  std::shared_ptr<UISettingProfile> OpenProfile(bool online = true, std::vector<std::string> features = {"community"}) {
    OpenProfileStart(online, std::move(features));
    if (HasFatalFailure()) return nullptr;
    return ShowProfile();
  }
  /// Changes to the profile page (from wherever the test is) and waits until it settled.
  std::shared_ptr<UISettingProfile> ShowProfile() {
    ChangeToPage("SettingProfile");
    auto page = std::dynamic_pointer_cast<UISettingProfile>(kiv::KivPage::CurrentPageMainUI());
    EXPECT_NE(page, nullptr);
    return page;
  }
  /// Back to "Start", then a new visit of the profile page.
  std::shared_ptr<UISettingProfile> ReopenProfile() {
    ChangeToPage("Start");
    return ShowProfile();
  }

  UISettingProfilePageActions Actions() {
    UISettingProfilePageActions actions;
    const auto w = world;
    const auto dialog = [w](const char* name, ProfileWorld::Dialog ProfileWorld::*slot) {
      return [w, name, slot](plat::CancellationToken token) -> plat::Task<std::int64_t> {
        w->opened.emplace_back(name);
        const auto run = (*w).*slot;
        if (!run) co_return 0;
        plat::Task<std::int64_t> answer = run(token);
        co_return co_await answer;
      };
    };
    actions.OpenAvatarSelectDialog = dialog("avatar", &ProfileWorld::avatar);
    actions.OpenCommunityJoinDialog = dialog("join", &ProfileWorld::join);
    actions.OpenCommunityLeaveDialog = dialog("leave", &ProfileWorld::leave);
    actions.Notify = [w](std::string text) { w->notes.push_back(std::move(text)); };
    actions.CopyToClipboard = [w](std::string text) { w->copied.push_back(std::move(text)); };
    actions.OpenUrl = [w](std::string url) { w->browsed.push_back(std::move(url)); };
    return actions;
  }

  /// A join dialog that picks `id` (running the page's preview as the dialog does) and
  /// closes with `result`.
  ProfileWorld::Dialog PickAndClose(std::string id, std::int64_t result) {
    const auto dialog = joinDialog;
    return [dialog, id, result](plat::CancellationToken token) -> plat::Task<std::int64_t> {
      dialog->CommunityId = id;
      if (!id.empty() && dialog->PrepareJoiningUserGroupApiAction) {
        plat::Task<> preview = dialog->PrepareJoiningUserGroupApiAction(id, token);
        co_await preview;
      }
      co_return result;
    };
  }

  [[nodiscard]] static std::string RowText(const UISettingProfile& page, const kiv::ComponentLink<UIBlueSettingButton>& row) {
    const auto button = row.Get(page);
    const auto label = button ? button->ContentText() : nullptr;
    return label ? label->GetText() : std::string("<no row>");
  }
  [[nodiscard]] static bool Shown(const UISettingProfile& page, const kiv::ComponentLink<UIBlueSettingButton>& row) {
    const auto button = row.Get(page);
    return button && button->gameObject().activeSelf();
  }
  [[nodiscard]] static bool Shown(const UISettingProfile& page, const kiv::ComponentLink<plat::Transform>& object) {
    const auto target = object.Get(page);
    return target && target->gameObject().activeSelf();
  }
  /// The community the server has the player in (0: none).
  std::uint64_t ServerGroup() {
    std::uint64_t id = 0;
    peer.server.EditState([&](kiv::test::gameserver::ModelState& s) {
      id = s.players[peer.player.userId].social.userGroupId.value_or(0);
    });
    return id;
  }

  plat::MemoryLogSink log;
  std::shared_ptr<ProfileWorld> world = std::make_shared<ProfileWorld>();
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  std::shared_ptr<PageCommonInfoService> pageCommon = std::make_shared<PageCommonInfoService>(settings);
  std::shared_ptr<RankingInfoService> rankings = std::make_shared<RankingInfoService>(settings);
  std::shared_ptr<UserGroupInfoService> groups = std::make_shared<UserGroupInfoService>(rankings, pageCommon);
  std::shared_ptr<VersionInfoService> versions = std::make_shared<VersionInfoService>();
  VersionInfoUtil versionFacade{versions};
  std::shared_ptr<UIPlayerIconBtnViewModel> playerIcon = std::make_shared<UIPlayerIconBtnViewModel>();
  std::shared_ptr<UIAvatarSelectDialogViewModel> avatarDialog = std::make_shared<UIAvatarSelectDialogViewModel>();
  std::shared_ptr<UICommunityJoinDialogViewModel> joinDialog = std::make_shared<UICommunityJoinDialogViewModel>();
  std::shared_ptr<UICommunityLeaveDialogViewModel> leaveDialog = std::make_shared<UICommunityLeaveDialogViewModel>();
  std::shared_ptr<plat::di::Container> services;
};

}  // namespace nerolu::test
