/*
 * Builds the surroundings the settings page tests share and drives a page through them. SetUp puts
 * the project's prefabs, page assets and string tables into the test store, starts the loading,
 * localization, mail and dialog services, and registers the view models and the peer's data models
 * in a root scope. OpenStart then builds the gameplay scope from that root and opens the first
 * page, so it has to run before the page and press helpers. Those request a change or press a
 * button, and Settle steps the engine until the loading overlay is gone; the query helpers read
 * what is then shown.
 */
#include "tests/game/pages/settings/SettingsPageFixture.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/boot/FrameworkComponentRegistry.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/device/mail/MailAppController.h"
#include "framework/page/facade/KivPage.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/presentation/localize/LocalizeController.h"
#include "framework/ui/component/UIComponentRegistry.h"
#include "framework/ui/dialog/UIDialogBase.h"
#include "framework/ui/dialog/UIDialogProvider.h"
#include "framework/ui/facade/KivUI.h"
#include "framework/ui/loading/UILoadingProvider.h"
#include "game/app/env/EnvUtil.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/app/user/LocalUserDataRepository.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/pages/PagesComponentRegistry.h"
#include "game/protocol/save/SaveRecords.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "game/ui/dialog/document/UICreditsDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/avatar/UIAvatarParts.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/assets/EngineComponentTypes.h"
#include "platform/di/Container.h"
#include "platform/di/LifetimeScope.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/native/SecureStorage.h"
#include "platform/ui/component/UIComponentTypes.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/text/Text.h"

namespace nerolu::test {
namespace {

// Reads the file byte for byte; one that can't be opened gives an empty string and no error.
std::string SettingsPageAssetText(const std::string& address) {
  std::ifstream in(std::filesystem::path(NEROLU_PROJECT_ASSETS) / address, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Set in the constructor so that it is in place before SetUp runs; OpenStart opens the first page
// itself once the test has chosen online or offline.
SettingsPageFixture::SettingsPageFixture() { startChanger = false; }

SettingsPageFixture::~SettingsPageFixture() = default;

void SettingsPageFixture::SetUp() {
  PageFixture::SetUp();
  kiv::UIComponentRegistry::RegisterAll();
  kiv::FrameworkComponentRegistry::RegisterAll();
  // The loading overlay, which every server call raises.
  Put("UI/Loading.prefab", nlohmann::json{{"name", "Loading"}, {"rect", true}, {"components", {{{"$type", "UILoading"}}}}});
  Put("Settings/Loading.json",
      nlohmann::json{{"loadingSettingsDataList",
                      {{{"name", "Loading"}, {"loadingAssetRef", "UI/Loading.prefab"}, {"isFrameworkUI", true}}}}});
  loadingObject = plat::GameObject::Create("UILoadingProvider");
  plat::Object::DontDestroyOnLoad(loadingObject.get());
  loading = loadingObject->AddComponent<kiv::UILoadingProvider>();
  loading->SettingsList().emplace_back("Settings/Loading.json");
  loading->SetUILayerName("Header");
  loading->SetUILayer(layer);
  StartServices(loading);

  // The assets name their components by type, so the types are registered before a page or dialog
  // is created from them.
  plat::UIComponentTypes::RegisterAll();
  plat::EngineComponentTypes::RegisterAll();
  GameUIComponentRegistry::RegisterAll();
  PagesComponentRegistry::RegisterAll();
  // The online flag is shared by the whole process; TearDown puts this value back after OpenStart
  // has changed it.
  wasOnline_ = kiv::Kiv::IsOnline();
  for (const char* address : {"Game/UI/Dialog/document/UICreditsDialog.prefab", "Game/Page/SettingOther.asset", "Game/UI/UISettingOther.prefab", "Game/Page/Legal.asset",
                              "Game/UI/UILegal.prefab", "Game/UI/UIPageFooter.prefab", "Game/UI/UIPageHeader.prefab",
                              "Localization/CommonString.json", "Localization/MailString.json",
                              "Localization/SettingOtherString.json"})
    Put(address, SettingsPageAssetText(address));
  Put("Page/Start.asset", nlohmann::json{{"$type", "PageSettings"}, {"pageName", "Start"}, {"uiRef", "UI/CMain.prefab"}});
  const nlohmann::json pageList = {{{"debugName", "Start"}, {"pageSettings", "Page/Start.asset"}},
                                   {{"debugName", "SettingOther"}, {"pageSettings", "Game/Page/SettingOther.asset"}},
                                   {{"debugName", "Legal"}, {"pageSettings", "Game/Page/Legal.asset"}}};
  Put("Page/Root.asset",
      nlohmann::json{{"$type", "PageTransitionSettings"}, {"category", "Main"}, {"pageTransitionDataList", pageList}});
  changer->firstPageName = "Start";

  localization = std::make_unique<plat::LocalizationSystem>(store);
  auto localizationObject = plat::GameObject::Create("Localization");
  plat::Object::DontDestroyOnLoad(localizationObject.get());
  localizeController = localizationObject->AddComponent<kiv::LocalizeController>();
  localizeController->commonTableName = "CommonString";
  localizeController->commonLocalizeStringTables = {plat::TableReference::ByName("CommonString"),
                                                    plat::TableReference::ByName("MailString"),
                                                    plat::TableReference::ByName("SettingOtherString")};
  localizeFacade = std::make_unique<kiv::KivLocalize>(localizeController);
  StartServices(localizeController);
  // The expected mail texts are English. The locale is set only if the active list has en-US;
  // otherwise the selection stays as it was.
  if (const auto locale = kiv::KivLocalize::GetLocaleFromActiveLocaleList("en-US")) kiv::KivLocalize::SetSelectLocale(*locale);

  // The fixture keeps these pointers and registers the same instances in the root scope, so a test
  // can seed a value before a page opens and read back what the page wrote.
  header = std::make_shared<UIPageHeaderViewModel>();
  footer = std::make_shared<UIPageFooterViewModel>();
  credits = std::make_shared<UICreditsDialogViewModel>();
  auto mailObject = plat::GameObject::Create("MailAppController");
  plat::Object::DontDestroyOnLoad(mailObject.get());
  mailer = mailObject->AddComponent<kiv::MailAppController>();
  StartServices(mailer);

  peer.Start(engine);
  plat::Object::DontDestroyOnLoad(peer.object.get());
  plat::Object::DontDestroyOnLoad(peer.cacheObject.get());
  rootScope = plat::di::LifetimeScope::Create<plat::di::LifetimeScope>(
      "RootScope", nullptr, [this](plat::di::ContainerBuilder& builder) {
        builder.RegisterInstance<kiv::DataModelContainer>(peer.models);
        builder.RegisterInstance<kiv::MailAppController>(mailer);
        builder.RegisterInstance<UIPageHeaderViewModel>(header);
        builder.RegisterInstance<UIPageFooterViewModel>(footer);
        builder.RegisterInstance<UICreditsDialogViewModel>(credits);
      });
  plat::Object::DontDestroyOnLoad(&rootScope->gameObject());
  // The credits dialog alone, on the header layer.
  Put("Settings/Dialog.json",
      nlohmann::json{{"dialogSettingsDataList",
                      {{{"name", "Credits"}, {"dialogAssetRef", "Game/UI/Dialog/document/UICreditsDialog.prefab"}}}}});
  auto dialogObject = plat::GameObject::Create("UIDialogProvider");
  plat::Object::DontDestroyOnLoad(dialogObject.get());
  dialogs = dialogObject->AddComponent<kiv::UIDialogProvider>();
  dialogs->DialogSettingsList().emplace_back("Settings/Dialog.json");
  dialogs->SetDialogUILayerName("Header");
  dialogs->SetUILayer(layer);
  // Needs the finished root scope: dialogs are injected from it, and the credits view model is
  // registered there.
  dialogs->SetDialogInjectionLifeTimeScope(rootScope);
  StartServices(dialogs);
  loadingFacade = std::make_unique<kiv::KivUI>(kiv::KivUI::Services{.loadingProvider = loading, .dialogProvider = dialogs});
  uiUtil = std::make_unique<UIUtil>(dialogs, nullptr, nullptr, nullptr);
  env = std::make_unique<EnvUtil>(EnvUtil::Services{peer.models, {}, {}, {}, {}});
  EnvUtil::ReadProjectBuildDataToDataModel(R"({"AppVersion":"1.4.0","BundleNo":"7","StoreVersion":"1.4.0"})");
  userRecord = std::make_shared<LocalUserDataRepository>(
      peer.models, std::make_shared<plat::native::SecureStorage>(root() / "secure/storage.bin"));
  userFacade = std::make_unique<LocalUserDataUtil>(userRecord);
  SetStoredAssetVersion("");
}

// The pages and the gameplay scope go first, while the peer and the services they use still exist.
// The peer is stopped before the base teardown because stopping it takes the engine. userFacade
// and env can still be null if SetUp ended early.
void SettingsPageFixture::TearDown() {
  pages.reset();
  scope.reset();
  if (userFacade) userFacade->Dispose();
  if (env) env->Dispose();
  peer.Stop(engine);
  kiv::Kiv::SetOnline(wasOnline_);
  PageFixture::TearDown();
  uiUtil.reset();
  localizeFacade.reset();
  loadingFacade.reset();
  plat::ComponentRegistry::Unregister("UILoading");
}

void SettingsPageFixture::SetStoredAssetVersion(const std::string& version) {
  // An existing record is changed in place and keeps its other fields; a new one is made when the
  // container has none.
  auto record = peer.models->Contains<LocalUserData>() ? peer.models->Get<LocalUserData>() : std::make_shared<LocalUserData>();
  record->DownloadAssetVersion = version;
  peer.models->Set<LocalUserData>(record);
}

void SettingsPageFixture::OpenStart(bool online) {
  // Set before the scope is built and the first page opens, so both see the chosen mode.
  kiv::Kiv::SetOnline(online);
  scope = std::make_unique<GamePlayLifeTimeScope>(rootScope->container());
  scope->Build();
  Start();
  pages = std::make_unique<kiv::KivPage>(changer);
  changer->ChangeFirstPage();
  ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "Start"; }, 3000));
}

void SettingsPageFixture::ChangeToPage(const std::string& page) {
  kiv::KivPage::ChangePageName(page);
  // ChangePageName only requests the change. Waiting for the name as well as for the end of
  // changing keeps a change that has not begun from passing as a finished one.
  ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == page; }, 3000))
      << "still on " << changer->CurrentPageName();
  Settle();
}

void SettingsPageFixture::Settle() {
  // Two frames let a press start its call and raise the overlay; checked at once, the overlay
  // could still be closed and the wait would end too early. The three frames after the wait let
  // the code behind the reply run on, such as the opening of a mail.
  engine.StepFrames(2);
  EXPECT_TRUE(engine.RunUntil([] { return !kiv::KivUI::IsOpenLoading(); }, 3000));
  engine.StepFrames(3);
}

std::string SettingsPageFixture::SettledPage() {
  // A wait that runs out is not reported here; the name returned is then whatever the changer
  // holds, and the caller compares it.
  engine.RunUntil([&] { return !changer->IsPageChanging(); }, 3000);
  return changer->CurrentPageName();
}

// False covers a missing page, a wrong path and an object without a button; otherwise the button
// itself says whether it took the press.
bool SettingsPageFixture::Press(const std::string& path) {
  const auto page = kiv::KivPage::CurrentPageMainUI();
  if (!page) return false;
  plat::Transform* at = page->gameObject().transform().Find(path);
  const auto button = at ? at->gameObject().GetComponent<plat::Button>() : nullptr;
  if (!button) return false;
  return button->Press();
}

// A missing header or icon also gives false, so the tests check the header for null before they
// read this answer. activeSelf is the icon's own flag and says nothing about its parents.
bool SettingsPageFixture::HeaderShowsPlayerIcon() {
  const auto shown = UIUtil::GetPageHeader();
  const auto icon = shown ? shown->playerIconBtn.Get(*shown) : nullptr;
  return icon && icon->gameObject().activeSelf();
}

bool SettingsPageFixture::IsCreditsShown() const {
  const auto it = dialogs->LoadedInfoMap().find(kiv::Kiv::H("Credits"));
  const auto dialog = it == dialogs->LoadedInfoMap().end() ? nullptr : it->second->Dialog();
  // A decided dialog counts as closed even if its object is still active.
  return dialog && dialog->gameObject().activeInHierarchy() && !dialog->IsDecided();
}

std::string SettingsPageFixture::CreditsShown() const {
  const auto it = dialogs->LoadedInfoMap().find(kiv::Kiv::H("Credits"));
  const auto dialog = it == dialogs->LoadedInfoMap().end() ? nullptr : it->second->Dialog();
  plat::Transform* at = dialog ? dialog->gameObject().transform().Find("Panel/Scroll/Content/ContentText") : nullptr;
  const auto label = at ? at->gameObject().GetComponent<plat::Text>() : nullptr;
  // The marker differs from an empty string, which is what a dialog without credits text shows.
  return label ? label->text() : std::string("<none>");
}

std::vector<std::string> SettingsPageFixture::OpenedSince(std::size_t from) {
  const auto all = plat::Application::OpenedUrls();
  // Stops an index past the end before the iterator arithmetic. With three addresses, from 2 gives
  // the last one and from 3 gives an empty list.
  if (from >= all.size()) return {};
  return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
}

}  // namespace nerolu::test
