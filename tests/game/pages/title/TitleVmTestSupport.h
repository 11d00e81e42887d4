#pragma once
// Shared by the title view-model tests: the verification dialogs' fixture (the client's
// stacks over the local game server, the local user record over real save files, the
// passkey service in front of the scripted authenticator, config), plus what the title's
// main view model takes from its scope: the version and page-common services, the build
// data and the environment facade, an analytics recorder, and a remote asset catalogue
// served from memory. The model is made by the title scope's factory over that scope.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/data/config/ConfigProvider.h"
#include "framework/data/config/KivConfig.h"
#include "framework/device/analytics/AnalyticsController.h"
#include "framework/device/analytics/IAnalyticsAdapter.h"
#include "framework/device/analytics/KivAnalytics.h"
#include "framework/presentation/asset/AddressableController.h"
#include "game/app/env/EnvUtil.h"
#include "game/domain/ProjectSettings.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/version/VersionInfo.h"
#include "game/pages/title/UIOfflineTitleViewModel.h"
#include "game/pages/title/UITitleMainViewModel.h"
#include "game/ui/dialog/avatar/UIAvatarSelectDialogViewModel.h"
#include "game/ui/dialog/login/UILoginDialogViewModel.h"
#include "platform/di/LifetimeScope.h"
#include "platform/native/PushSdk.h"
#include "tests/game/ui/dialog/auth/AuthDialogTestSupport.h"

namespace nerolu::test {

/// Records the analytics events by name, in order.
class TitleVmAnalyticsRecorder final : public kiv::IAnalyticsAdapter {
 public:
  void SendEventCount(const std::string& eventName, const kiv::AnalyticsEventParameters*) override {
    events.push_back(eventName);
  }
  void SendEventOneShot(const std::string& eventName, const kiv::AnalyticsEventParameters*) override {
    events.push_back(eventName);
  }
  void SendEventOneShotOneDay(const std::string& eventName, const kiv::AnalyticsEventParameters*) override {
    events.push_back(eventName);
  }
  std::vector<std::string> events;
};

class TitleVmFixture : public AuthDialogFixture {
 protected:
  static constexpr const char* kAssetServer = "https://assets.nerolu.invalid/";
  static constexpr const char* kAppVersion = "1.0.0";
  static constexpr const char* kAssetVersion = "1.0.0.3";

  void SetUp() override {
    AuthDialogFixture::SetUp();
    nlohmann::json all = nlohmann::json::array();
    all.push_back({{"name", kiv::Kiv::H("GameServerDomain")}, {"value", kiv::test::gameserver::kWebAuthnRpId}});
    all.push_back({{"name", kiv::Kiv::H("AssetServerUrl")}, {"value", kAssetServer}});
    config->ParseFile(nlohmann::json{{"all", all}}.dump());
    env = std::make_unique<EnvUtil>(EnvUtil::Services{peers->models, peers->sender, {}, peers->loader, userRecord});
    SetBuild("106", "42");
    analyticsObject = plat::GameObject::Create("AnalyticsController");
    analytics = analyticsObject->AddComponent<kiv::AnalyticsController>();
    analytics->Adapters.push_back(recorder);
    analyticsFacade = std::make_unique<kiv::KivAnalytics>(analytics);
    SetAssetTable(kAssetVersion);
    titleScope = plat::di::LifetimeScope::Create<plat::di::LifetimeScope>(
        "TitleScope", deviceScope, [this](plat::di::ContainerBuilder& b) {
          b.RegisterInstance(versions);
          b.RegisterInstance(pageCommon);
          b.RegisterInstance(userRecord);
          b.RegisterInstance(peers->models);
        });
  }
  void TearDown() override {
    vm.reset();
    titleScope.reset();
    kiv::AddressableController::Reset();
    analyticsFacade.reset();
    env.reset();
    AuthDialogFixture::TearDown();
  }

  /// The build the client reports (empty bundle: none).
  void SetBuild(const std::string& appVersion, const std::string& bundleNo) {
    EnvUtil::ReadProjectBuildDataToDataModel(
        nlohmann::json{{"AppVersion", appVersion}, {"BundleNo", bundleNo}, {"StoreVersion", "1.2.0"}}.dump());
  }
  /// The server's app-to-asset table maps this app version to `assetVersion`.
  void SetAssetTable(const std::string& assetVersion, const std::string& android = "106") {
    kiv::test::PeerVersions v;
    v.android = android;
    v.assets = nlohmann::json::array({{{"app", kAppVersion}, {"asset", assetVersion}}}).dump();
    peers->server.SetVersions(v);
  }
  /// A remote catalogue of `assetVersion` whose files have these sizes.
  void ServeCatalogue(const std::string& assetVersion, const std::vector<std::size_t>& sizes) {
    nlohmann::json entries = nlohmann::json::array();
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      const std::string url = std::string(kAssetServer) + "asset/" + assetVersion + "/file" + std::to_string(i);
      server->Put(url, std::string(sizes[i], 'x'));
      entries.push_back({{"address", "Assets/Remote/File" + std::to_string(i) + ".bin"},
                         {"url", url},
                         {"size", sizes[i]},
                         {"hash", "h" + std::to_string(i)},
                         {"labels", nlohmann::json::array()}});
    }
    server->Put(kiv::AddressableController::CatalogAddress(kAssetServer, assetVersion),
                nlohmann::json{{"locatorId", "Remote " + assetVersion}, {"entries", entries}}.dump());
  }

  /// The title scope's model (online or offline by the application's state).
  std::shared_ptr<UITitleMainViewModel> MakeViewModel() {
    vm = UITitleMainViewModel::Create(*titleScope->container());
    login = vm->LoginDialogViewModel;
    return vm;
  }
  /// Makes the model and runs the page load with the version step to its end.
  void LoadPage() {
    MakeViewModel();
    RunAwait(vm->LoadAsync("AppBoot", {}, {}));
    RunUntil([&] { return vm->IsLoadVersionAndDisplayCompleted; });
  }

  /// The root fields of the requests since `from` (the log's index), one entry a request.
  [[nodiscard]] std::vector<std::string> CallsSince(std::size_t from) const {
    std::vector<std::string> calls;
    const auto log = peers->server.Log();
    for (std::size_t i = from; i < log.size(); ++i) {
      std::string joined;
      for (const auto& field : log[i].rootFields) joined += (joined.empty() ? "" : "+") + field;
      calls.push_back(joined);
    }
    return calls;
  }
  [[nodiscard]] std::size_t LogSize() const { return peers->server.Log().size(); }
  /// The variables of the last request that selected `rootField`.
  [[nodiscard]] nlohmann::json LastVariables(const std::string& rootField) const {
    const auto log = peers->server.Log();
    for (auto it = log.rbegin(); it != log.rend(); ++it)
      if (std::find(it->rootFields.begin(), it->rootFields.end(), rootField) != it->rootFields.end())
        return nlohmann::json::parse(it->variablesJson);
    return nullptr;
  }
  /// The access token the last request carried.
  [[nodiscard]] std::string LastToken() const {
    const auto log = peers->server.Log();
    return log.empty() ? "" : log.back().Header("X-App-Access-Token");
  }
  [[nodiscard]] std::size_t EventCount(const std::string& name) const {
    return static_cast<std::size_t>(std::count(recorder->events.begin(), recorder->events.end(), name));
  }

  /// Signs `email` up or in as far as the e-mail code takes it: the send-code and sign-in steps.
  void SignInByMail(const std::string& email) {
    login->EmailAddress = email;
    RunAwait(login->RequestSignInUpEmailAsyncFunc({}));
    ASSERT_FALSE(login->HasErrorMessage()) << login->ErrorMessage.value_or("");
    login->EmailVerificationCode = peers->server.MailedCode(email).value_or("");
    RunAwait(login->SignInUpAsyncFunc({}));
  }
  /// The stored sign-in record (user id, token).
  [[nodiscard]] std::pair<std::string, std::string> Stored() const {
    return {LocalUserDataUtil::GetUserId(), LocalUserDataUtil::GetAccessToken()};
  }

  std::unique_ptr<EnvUtil> env;
  std::shared_ptr<plat::GameObject> analyticsObject;
  std::shared_ptr<kiv::AnalyticsController> analytics;
  std::shared_ptr<TitleVmAnalyticsRecorder> recorder = std::make_shared<TitleVmAnalyticsRecorder>();
  std::unique_ptr<kiv::KivAnalytics> analyticsFacade;
  std::shared_ptr<VersionInfoService> versions = std::make_shared<VersionInfoService>();
  VersionInfoUtil versionFacade{versions};
  std::shared_ptr<PageCommonInfoService> pageCommon =
      std::make_shared<PageCommonInfoService>(std::make_shared<ProjectSettings>());
  std::shared_ptr<plat::di::LifetimeScope> titleScope;
  std::shared_ptr<UITitleMainViewModel> vm;
  std::shared_ptr<UILoginDialogViewModel> login;
};

}  // namespace nerolu::test
