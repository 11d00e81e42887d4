#include "tests/game/pages/craft/CraftPageFixture.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/page/facade/KivPage.h"
#include "framework/ui/component/UIComponentRegistry.h"
#include "framework/ui/facade/KivUI.h"
#include "framework/ui/loading/UILoadingProvider.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/recipe/RecipeInfo.h"
#include "game/domain/ticket/TicketInfo.h"
#include "game/pages/PagesComponentRegistry.h"
#include "game/pages/craft/UICraft.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "game/ui/cutscene/UIAvatarCraftCutSceneViewModel.h"
#include "game/ui/cutscene/UICapsuleCraftCutSceneViewModel.h"
#include "game/ui/cutscene/UIItemCraftCutSceneViewModel.h"
#include "game/ui/cutscene/UITokenCraftCutSceneViewModel.h"
#include "game/ui/dialog/craft/UIAvatarCraftDialogViewModel.h"
#include "game/ui/dialog/craft/UICapsuleCraftDialogViewModel.h"
#include "game/ui/dialog/craft/UIItemCraftDialogViewModel.h"
#include "game/ui/dialog/craft/UITokenCraftDialogViewModel.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/sortfilter/viewmodels/SortFilterViewModels.h"
#include "platform/assets/EngineComponentTypes.h"
#include "platform/async/Awaitables.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/timeline/TimelineComponentTypes.h"
#include "platform/ui/component/UIComponentTypes.h"

namespace nerolu::test {
namespace {

std::string CraftPageAssetText(const std::string& address) {
  std::ifstream in(std::filesystem::path(NEROLU_PROJECT_ASSETS) / address, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// Waits while the script holds its dialogs open, then answers the opener's next result.
plat::Task<std::int64_t> CraftScriptAnswerAsync(std::shared_ptr<CraftScript> script, std::string opener,
                                                plat::CancellationToken token, std::string traced = {}) {
  script->trace.push_back(traced.empty() ? opener : traced);
  co_await plat::WaitUntil([&script] { return !script->holdDialogs; }, token);
  auto& queue = script->answers[opener];
  if (queue.empty()) co_return 0;
  const std::int64_t result = queue.front();
  queue.pop_front();
  co_return result;
}

/// A craft dialog: a "Decision" first runs the perform bound on its model with the card's recipe.
template <class Dialog>
plat::Task<std::int64_t> CraftScriptDialogAsync(std::shared_ptr<CraftScript> script, std::shared_ptr<Dialog> dialog,
                                                std::string opener, RecipeId recipe, plat::CancellationToken token) {
  plat::Task<std::int64_t> answer = CraftScriptAnswerAsync(script, opener, token);
  const std::int64_t result = co_await answer;
  if (result == kiv::Kiv::H("Decision") && dialog->PerformRecipeApiAction) {
    plat::Task<> perform = dialog->PerformRecipeApiAction(recipe, token);
    co_await perform;
  }
  co_return result;
}

}  // namespace

std::size_t CraftScript::Count(const std::string& entry) const {
  std::size_t n = 0;
  for (const auto& e : trace) n += e == entry ? 1 : 0;
  return n;
}

std::int64_t CraftPageFixture::Decision() { return kiv::Kiv::H("Decision"); }
std::int64_t CraftPageFixture::Cancel() { return kiv::Kiv::H("Cancel"); }

CraftPageFixture::CraftPageFixture() : settings(std::make_shared<ProjectSettings>()) { startChanger = false; }
CraftPageFixture::~CraftPageFixture() = default;

void CraftPageFixture::SetUp() {
  PageFixture::SetUp();
  kiv::UIComponentRegistry::RegisterAll();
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
  loadingFacade = std::make_unique<kiv::KivUI>(kiv::KivUI::Services{.loadingProvider = loading});

  plat::UIComponentTypes::RegisterAll();
  plat::TimelineComponentTypes::RegisterAll();
  plat::EngineComponentTypes::RegisterAll();
  GameUIComponentRegistry::RegisterAll();
  PagesComponentRegistry::RegisterAll();
  wasOnline_ = kiv::Kiv::IsOnline();
  for (const char* address :
       {"Game/Page/Craft.asset", "Game/UI/UICraft.prefab", "Game/UI/List/UICraftTokenCraftList.prefab",
        "Game/UI/List/UICraftItemCraftList.prefab", "Game/UI/List/UICraftCapsuleCraftList.prefab",
        "Game/UI/List/UICraftAvatarCraftList.prefab", "Assets/Project/Runtime/Asset/Local/Page/Craft/CraftStateSettings.asset",
        "Game/UI/UIPageFooter.prefab", "Game/UI/UIPageHeader.prefab"})
    Put(address, CraftPageAssetText(address));
  Put("Page/Start.asset", nlohmann::json{{"$type", "PageSettings"},
                                         {"pageName", "Start"},
                                         {"uiRef", "UI/CMain.prefab"},
                                         {"eventList", {{{"eventName", "craft_open"}, {"pageName", "Craft"}}}}});
  Put("Page/TackleList.asset",
      nlohmann::json{{"$type", "PageSettings"}, {"pageName", "TackleList"}, {"uiRef", "UI/TackleListHolder.prefab"}});
  Put("UI/TackleListHolder.prefab",
      nlohmann::json{{"name", "UITackleList"}, {"rect", true}, {"components", {{{"$type", "UIPlaceholderPage"}}}}});
  nlohmann::json pageList = {{{"debugName", "Start"}, {"pageSettings", "Page/Start.asset"}},
                             {{"debugName", "Craft"}, {"pageSettings", "Game/Page/Craft.asset"}},
                             {{"debugName", "TackleList"}, {"pageSettings", "Page/TackleList.asset"}}};
  Put("Page/Root.asset",
      nlohmann::json{{"$type", "PageTransitionSettings"}, {"category", "Main"}, {"pageTransitionDataList", pageList}});
  changer->firstPageName = "Start";
  localization = std::make_unique<plat::LocalizationSystem>(store);
  saveKey = std::make_unique<test_support::ScopedEncryptKey>("CraftPageTestKey0123456789abcdeZ");
  dataModelFacade = std::make_unique<kiv::KivDataModel>(dataModels);
  dataApiFacade = std::make_unique<kiv::KivDataApi>(dataApiExecutor);
  peer.Start(engine);
  plat::Object::DontDestroyOnLoad(peer.object.get());
  plat::Object::DontDestroyOnLoad(peer.cacheObject.get());
}

void CraftPageFixture::TearDown() {
  pages.reset();
  scope.reset();
  if (root) root->Dispose();
  if (recipeScope) recipeScope->Dispose();
  peer.Stop(engine);
  if (dataApiFacade) dataApiFacade->Dispose();
  if (dataModelFacade) dataModelFacade->Dispose();
  saveKey.reset();
  kiv::Kiv::SetOnline(wasOnline_);
  PageFixture::TearDown();
  loadingFacade.reset();
  plat::ComponentRegistry::Unregister("UILoading");
}

CraftPageActions CraftPageFixture::ScriptedActions() {
  CraftPageActions a;
  const auto s = script;
  const std::weak_ptr<UITokenCraftDialogViewModel> token = tokenDialog;
  const std::weak_ptr<UIItemCraftDialogViewModel> item = itemDialog;
  const std::weak_ptr<UICapsuleCraftDialogViewModel> capsule = capsuleDialog;
  const std::weak_ptr<UIAvatarCraftDialogViewModel> avatar = avatarDialog;
  a.OpenTokenCraftDialog = [s, token](plat::CancellationToken t) {
    const auto d = token.lock();
    return CraftScriptDialogAsync(s, d, "TokenCraft", d->TokenCraftDetailInfoViewModel->RecipeId, std::move(t));
  };
  a.OpenItemCraftDialog = [s, item](plat::CancellationToken t) {
    const auto d = item.lock();
    return CraftScriptDialogAsync(s, d, "ItemCraft", d->ItemCraftDetailInfoViewModel->RecipeId, std::move(t));
  };
  a.OpenCapsuleCraftDialog = [s, capsule](plat::CancellationToken t) {
    const auto d = capsule.lock();
    return CraftScriptDialogAsync(s, d, "CapsuleCraft", d->CapsuleCraftDetailInfoViewModel->RecipeId, std::move(t));
  };
  a.OpenAvatarCraftDialog = [s, avatar](plat::CancellationToken t) {
    const auto d = avatar.lock();
    return CraftScriptDialogAsync(s, d, "AvatarCraft", d->AvatarCraftDetailInfoViewModel->RecipeId, std::move(t));
  };
  auto reveal = [s](const char* name) {
    return [s, name](plat::CancellationToken token) -> plat::Task<> {
      // The frame's own copy: the closure may be gone when the wait resumes.
      const auto script = s;
      script->trace.push_back(std::string("Reveal:") + name);
      co_await plat::WaitUntil([&script] { return !script->holdReveals; }, token);
    };
  };
  a.PlayTokenCraftCutScene = reveal("Token");
  a.PlayItemCraftCutScene = reveal("Item");
  a.PlayCapsuleCraftCutScene = reveal("Capsule");
  a.PlayAvatarCraftCutScene = reveal("Avatar");
  a.OpenSortFilterTokenCraftListDialog = [s](plat::CancellationToken t) { return CraftScriptAnswerAsync(s, "TokenFilter", t); };
  a.OpenSortFilterItemCraftListDialog = [s](plat::CancellationToken t) { return CraftScriptAnswerAsync(s, "ItemFilter", t); };
  a.OpenSortFilterAvatarCraftListDialog = [s](plat::CancellationToken t) { return CraftScriptAnswerAsync(s, "AvatarFilter", t); };
  a.OpenAlert = [s](std::string title, std::string message, std::string, plat::CancellationToken t) {
    return CraftScriptAnswerAsync(s, "Alert", std::move(t), "Alert:" + title + "|" + message);
  };
  a.ChangePage = [s](const std::string& event, std::shared_ptr<kiv::IPageParameter> parameter) {
    s->trace.push_back("Page:" + event);
    s->pageParameters.push_back(parameter);
    kiv::KivPage::ChangePage(event, std::move(parameter), true, false, false);
  };
  return a;
}

void CraftPageFixture::OpenStart(bool online) {
  kiv::Kiv::SetOnline(online);
  pageCommon = std::make_shared<PageCommonInfoService>(settings);
  tickets = std::make_shared<TicketInfoService>(settings);
  itemService = std::make_shared<ItemInfoService>(settings);
  plat::di::ContainerBuilder scopeBuilder;
  scopeBuilder.RegisterInstance<ItemInfoService>(itemService);
  recipeScope = scopeBuilder.Build();
  recipes = std::make_shared<RecipeInfoService>(recipeScope.get());
  auto started = recipes->InitializeServiceAsync({});
  engine.RunUntilComplete(started);
  header = std::make_shared<UIPageHeaderViewModel>();
  footer = std::make_shared<UIPageFooterViewModel>();
  tokenChoices = std::make_shared<UISortFilterTokenCraftListDialogViewModel>();
  itemChoices = std::make_shared<UISortFilterItemCraftListDialogViewModel>();
  avatarChoices = std::make_shared<UISortFilterAvatarCraftListDialogViewModel>();
  tokenDialog = std::make_shared<UITokenCraftDialogViewModel>();
  itemDialog = std::make_shared<UIItemCraftDialogViewModel>();
  capsuleDialog = std::make_shared<UICapsuleCraftDialogViewModel>();
  avatarDialog = std::make_shared<UIAvatarCraftDialogViewModel>();
  tokenReveal = std::make_shared<UITokenCraftCutSceneViewModel>();
  plat::di::ContainerBuilder builder;
  builder.RegisterInstance<ProjectSettings>(settings);
  builder.RegisterInstance<PageCommonInfoService>(pageCommon);
  builder.RegisterInstance<TicketInfoService>(tickets);
  builder.RegisterInstance<ItemInfoService>(itemService);
  builder.RegisterInstance<RecipeInfoService>(recipes);
  builder.RegisterInstance<UISortFilterTokenCraftListDialogViewModel>(tokenChoices);
  builder.RegisterInstance<UISortFilterItemCraftListDialogViewModel>(itemChoices);
  builder.RegisterInstance<UISortFilterAvatarCraftListDialogViewModel>(avatarChoices);
  builder.RegisterInstance<UITokenCraftDialogViewModel>(tokenDialog);
  builder.RegisterInstance<UIItemCraftDialogViewModel>(itemDialog);
  builder.RegisterInstance<UICapsuleCraftDialogViewModel>(capsuleDialog);
  builder.RegisterInstance<UIAvatarCraftDialogViewModel>(avatarDialog);
  builder.RegisterInstance<UITokenCraftCutSceneViewModel>(tokenReveal);
  builder.RegisterInstance<UIItemCraftCutSceneViewModel>(std::make_shared<UIItemCraftCutSceneViewModel>());
  builder.RegisterInstance<UICapsuleCraftCutSceneViewModel>(std::make_shared<UICapsuleCraftCutSceneViewModel>());
  builder.RegisterInstance<UIAvatarCraftCutSceneViewModel>(std::make_shared<UIAvatarCraftCutSceneViewModel>());
  builder.RegisterInstance<UIPageHeaderViewModel>(header);
  builder.RegisterInstance<UIPageFooterViewModel>(footer);
  root = builder.Build();
  scope = std::make_unique<GamePlayLifeTimeScope>(root);
  scope->Build();
  Start();
  pages = std::make_unique<kiv::KivPage>(changer);
  changer->ChangeFirstPage();
  ASSERT_TRUE(RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "Start"; }));
}

std::shared_ptr<UICraft> CraftPageFixture::Page() const {
  return std::dynamic_pointer_cast<UICraft>(kiv::KivPage::CurrentPageMainUI());
}

void CraftPageFixture::OpenCraft(std::shared_ptr<kiv::IPageParameter> parameter) {
  kiv::KivPage::ChangePage("craft_open", std::move(parameter));
  ASSERT_TRUE(RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "Craft" && Page(); }))
      << "still on " << changer->CurrentPageName();
  Page()->Actions = ScriptedActions();
  Frames(30);
}

bool CraftPageFixture::RunUntil(const std::function<bool()>& done, int frames) { return engine.RunUntil(done, frames); }
void CraftPageFixture::Frames(int n) { engine.StepFrames(n); }

}  // namespace nerolu::test
