/*
 * Builds the world a detail page test runs in and takes it down again, and supplies the scripted
 * dialogs. SetUp fills the asset store and starts the framework services. OpenStart then builds
 * the domain services, the containers and the first page, and ChangeTo fires an event that opens
 * the page under test. ScriptedActions binds a DetailScript to the dialog models held by the root
 * container, so it needs OpenStart to have run. The script is shared: the test queues answers in
 * it, and the actions write back what the page asked for. Online state and component registration
 * are static, so TearDown has to undo them.
 */
#include "tests/game/pages/detail/page/DetailPageFixture.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/data/marker/MarkerController.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/presentation/localize/LocalizeController.h"
#include "framework/page/facade/KivPage.h"
#include "framework/ui/component/UIComponentRegistry.h"
#include "framework/ui/facade/KivUI.h"
#include "framework/ui/loading/UILoadingProvider.h"
#include "game/app/asset/AssetLoader.h"
#include "game/app/asset/AssetUtil.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/app/style/StyleSettings.h"
#include "game/app/style/StyleSettingsAsset.h"
#include "game/app/util/MarkerUtil.h"
#include "game/app/util/ProjectUtil.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/domain/tacklebox/TackleBoxInfoService.h"
#include "game/pages/PagesComponentRegistry.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "game/ui/dialog/CutSceneBuilder.h"
#include "game/ui/dialog/DialogBuilder.h"
#include "game/ui/dialog/market/UIConfirmTackleSellDialogViewModel.h"
#include "game/ui/dialog/market/UIEditTacklePriceDialogViewModel.h"
#include "game/ui/dialog/market/UITackleSellDialogViewModel.h"
#include "game/ui/dialog/tackle/UITackleAddPointDialogViewModel.h"
#include "game/ui/dialog/tackle/UITackleBoostDialogViewModel.h"
#include "game/ui/dialog/tackle/UITackleLevelUpDialogViewModel.h"
#include "game/ui/dialog/tackle/UITacklePowerUpDialogViewModel.h"
#include "game/ui/dialog/tackle/UIUnlockDialogViewModel.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/assets/EngineComponentTypes.h"
#include "platform/async/Awaitables.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/timeline/TimelineComponentTypes.h"
#include "platform/ui/component/UIComponentTypes.h"

namespace nerolu::test {
namespace {

// Reads one file below the project's asset folder in binary mode, so its bytes reach the store
// unaltered. A file that cannot be opened gives an empty string and raises no error here.
std::string DetailPageAssetText(const std::string& address) {
  std::ifstream in(std::filesystem::path(NEROLU_PROJECT_ASSETS) / address, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// Waits while the script holds its dialogs open, then answers the opener's next result.
plat::Task<std::int64_t> DetailScriptAnswerAsync(std::shared_ptr<DetailScript> script, std::string opener,
                                                 plat::CancellationToken token, std::string traced = {}) {
  // The trace entry is written before the wait, so a test that holds the dialogs can already see
  // which one was opened. `traced` changes only this entry; the answer is still looked up under
  // `opener`.
  script->trace.push_back(traced.empty() ? opener : traced);
  // The lambda refers to this coroutine's own copy of the pointer, which lives as long as the wait
  // does. Clearing holdDialogs releases every waiting dialog, as they all test the same flag.
  co_await plat::WaitUntil([&script] { return !script->holdDialogs; }, token);
  // Indexing creates an empty queue for an opener the test never mentioned, which then answers 0.
  // With two results queued, the first opening takes the first, the second takes the other, and a
  // third gets 0.
  auto& queue = script->answers[opener];
  if (queue.empty()) co_return 0;
  const std::int64_t result = queue.front();
  queue.pop_front();
  co_return result;
}

}  // namespace

// Compares whole entries, so Count("Alert") does not find "Alert:title|message"; an alert or a
// notification has to be given with its full text.
std::size_t DetailScript::Count(const std::string& entry) const {
  std::size_t n = 0;
  for (const auto& each : trace) n += each == entry ? 1 : 0;
  return n;
}

// The same key that the scripted actions compare a result with, so an answer queued through it
// makes a committing dialog run its commit.
std::int64_t DetailPageFixture::Decision() { return kiv::Kiv::H("Decision"); }
std::int64_t DetailPageFixture::Cancel() { return kiv::Kiv::H("Cancel"); }

// The settings exist from construction, because SetUp writes to them and OpenStart hands the same
// object to the services. The changer is held back, since the first page needs the containers that
// OpenStart builds before it calls Start.
DetailPageFixture::DetailPageFixture() : settings(std::make_shared<ProjectSettings>()) { startChanger = false; }

// Defined here because the header only forward-declares several types held by unique_ptr, and
// destroying those needs the complete types included above.
DetailPageFixture::~DetailPageFixture() = default;

// Everything a page may look up is put in the store or started here, before any page opens. The
// order matters: assets come before the services that read them, and services before the facades
// that rely on them being ready.
void DetailPageFixture::SetUp() {
  PageFixture::SetUp();
  kiv::UIComponentRegistry::RegisterAll();
  Put("UI/Loading.prefab", nlohmann::json{{"name", "Loading"}, {"rect", true}, {"components", {{{"$type", "UILoading"}}}}});
  // The settings name the prefab by the address it was just stored under, and the provider below
  // is given the address of these settings; the three strings have to agree.
  Put("Settings/Loading.json",
      nlohmann::json{{"loadingSettingsDataList",
                      {{{"name", "Loading"}, {"loadingAssetRef", "UI/Loading.prefab"}, {"isFrameworkUI", true}}}}});
  loadingObject = plat::GameObject::Create("UILoadingProvider");
  plat::Object::DontDestroyOnLoad(loadingObject.get());
  loading = loadingObject->AddComponent<kiv::UILoadingProvider>();
  // The settings address and the layer are set before StartServices, so that the provider has them
  // when it is started.
  loading->SettingsList().emplace_back("Settings/Loading.json");
  loading->SetUILayerName("Header");
  loading->SetUILayer(layer);
  StartServices(loading);
  loadingFacade = std::make_unique<kiv::KivUI>(kiv::KivUI::Services{.loadingProvider = loading});

  // Page settings and prefabs name their types as text, so the types are registered before any
  // page that uses them is opened.
  plat::UIComponentTypes::RegisterAll();
  plat::TimelineComponentTypes::RegisterAll();
  plat::EngineComponentTypes::RegisterAll();
  GameUIComponentRegistry::RegisterAll();
  PagesComponentRegistry::RegisterAll();
  // Remembered before OpenStart overwrites this static state, so that TearDown can put it back for
  // the tests that follow.
  wasOnline_ = kiv::Kiv::IsOnline();
  // Each string serves twice, as the path below the asset folder and as the store address. A
  // further page needs its settings, prefab and tables listed here as well as an entry in the page
  // list below.
  for (const char* address :
       {"Game/Page/TackleDetail.asset", "Game/UI/UITackleDetail.prefab", "Game/Page/TackleBoxDetail.asset",
        "Game/UI/UITackleBoxDetail.prefab", "Game/Page/OtherDetail.asset", "Game/UI/UIOtherDetail.prefab",
        "Game/Page/TackleRepair.asset", "Game/UI/UITackleRepair.prefab", "Game/Page/TackleMint.asset",
        "Game/UI/UITackleMint.prefab", "Game/UI/UIPageFooter.prefab", "Game/UI/UIPageHeader.prefab",
        "Localization/HelpString.json", "Localization/CommonString.json", "Localization/TackleDetailString.json",
        "Localization/TackleBoxDetailString.json", "Localization/OtherDetailString.json",
        "Assets/Project/Runtime/Asset/Local/Page/TackleDetail/TackleDetailStateSettings.asset",
        "Assets/Project/Runtime/Asset/Local/Page/TackleBoxDetail/TackleBoxDetailStateSettings.asset",
        "Assets/Project/Runtime/Asset/Local/OtherDetail/OtherDetailStateSettings.asset"})
    Put(address, DetailPageAssetText(address));
  // The wallet page stands in as a plain page: the detail pages only fire its event.
  Put("Page/WalletV2Top.asset",
      nlohmann::json{{"$type", "PageSettings"}, {"pageName", "WalletV2Top"}, {"uiRef", "UI/CMain.prefab"}});
  // One event entry for "Start". The detail pages hang on that page's events, so a test has to be
  // back on "Start" before it can open another one through them.
  const auto overlay = [](const char* event, const char* page) {
    return nlohmann::json{{"eventName", event}, {"pageName", page}, {"isOverlay", true}, {"isOverlayBackPageInactive", true}};
  };
  Put("Page/Start.asset", nlohmann::json{{"$type", "PageSettings"},
                                         {"pageName", "Start"},
                                         {"uiRef", "UI/CMain.prefab"},
                                         {"eventList",
                                          {overlay("tackle_detail_open", "TackleDetail"),
                                           overlay("tackle_box_detail_open", "TackleBoxDetail"),
                                           overlay("other_detail_open", "OtherDetail")}}});
  // The outermost braces make this an array holding one object. Without them it would be a plain
  // object, and the push_back calls below would throw.
  nlohmann::json pageList = {{{"debugName", "Start"}, {"pageSettings", "Page/Start.asset"}}};
  // The address is put together from the name, so "TackleMint" gives "Game/Page/TackleMint.asset",
  // which has to be among the addresses stored above.
  for (const char* page : {"TackleDetail", "TackleBoxDetail", "OtherDetail", "TackleRepair", "TackleMint"})
    pageList.push_back({{"debugName", page}, {"pageSettings", std::string("Game/Page/") + page + ".asset"}});
  pageList.push_back({{"debugName", "WalletV2Top"}, {"pageSettings", "Page/WalletV2Top.asset"}});
  Put("Page/Root.asset",
      nlohmann::json{{"$type", "PageTransitionSettings"}, {"category", "Main"}, {"pageTransitionDataList", pageList}});
  // Has to name an entry of the page list; OpenStart waits for this same name.
  changer->firstPageName = "Start";
  localization = std::make_unique<plat::LocalizationSystem>(store);
  // The common table and the detail pages' tables, English selected.
  localizeObject = plat::GameObject::Create("Localization");
  plat::Object::DontDestroyOnLoad(localizeObject.get());
  localizeController = localizeObject->AddComponent<kiv::LocalizeController>();
  localizeController->commonTableName = "CommonString";
  // Each name belongs to a Localization/<name>.json stored above.
  for (const char* table : {"CommonString", "HelpString", "TackleDetailString", "TackleBoxDetailString", "OtherDetailString"})
    localizeController->commonLocalizeStringTables.push_back(plat::TableReference::ByName(table));
  localizeFacade = std::make_unique<kiv::KivLocalize>(localizeController);
  StartServices(localizeController);
  // Done after the controller has started, as the locale is looked up in its active list. If the
  // list lacks it, the selection stays as it was; tests that compare English texts depend on it.
  if (const auto locale = kiv::KivLocalize::GetLocaleFromActiveLocaleList("en-US")) kiv::KivLocalize::SetSelectLocale(*locale);
  styleHost = plat::GameObject::Create("Styles");
  plat::Object::DontDestroyOnLoad(styleHost.get());
  styles = styleHost->AddComponent<StyleSettingsRepository>();
  // The shipped style tables: the cards and the check list colour by style name.
  Put(StyleSettingsAsset::AssetAddress, DetailPageAssetText(StyleSettingsAsset::AssetAddress));
  // The type is registered before Load, which has to turn the stored text into that type. When
  // Load returns nothing, the repository simply gets no styles.
  StyleSettingsAsset::RegisterSettingsType();
  if (const auto shipped = StyleSettingsAsset::Load()) shipped->ApplyTo(*styles);
  // The repository is not passed to StartServices, so its two start steps are run by hand, in this
  // order and each to its end, before the Style facade is built on it.
  auto styleStart = styles->InitializeServiceAsync({});
  engine.RunUntilComplete(styleStart);
  auto stylesReady = styles->OnAllServiceInitializedAsync({});
  engine.RunUntilComplete(stylesReady);
  style = std::make_unique<Style>(styles);
  settings->reloadBackGroundTimeSec = 30;
  project = std::make_unique<ProjectUtil>(nullptr, settings, nullptr);
  saveKey = std::make_unique<test_support::ScopedEncryptKey>("GameSaveTestKey0123456789abcdefZ");
  dataModelFacade = std::make_unique<kiv::KivDataModel>(dataModels);
  dataApiFacade = std::make_unique<kiv::KivDataApi>(dataApiExecutor);
  markers = std::make_shared<kiv::MarkerController>();
  StartServices(markers);
  markerUtil = std::make_unique<MarkerUtil>(markers);
  // The game's asset loader, through which the cards load their pictures.
  loaderObject = plat::GameObject::Create("Loader");
  plat::Object::DontDestroyOnLoad(loaderObject.get());
  assetLoader = loaderObject->AddComponent<AssetLoader>();
  // Started by hand like the styles; the facade is made only once the loader has finished.
  auto loaderStart = assetLoader->OnAllServiceInitializedAsync({});
  engine.RunUntilComplete(loaderStart);
  assets = std::make_unique<AssetUtil>(assetLoader);
  // The peer's objects are marked persistent only after Start, which is why those two lines cannot
  // move above it.
  peer.Start(engine);
  plat::Object::DontDestroyOnLoad(peer.object.get());
  plat::Object::DontDestroyOnLoad(peer.cacheObject.get());
}

// Takes things down from the users to the used: pictures and pages first, then the scope, then the
// root container it was built on, then the peer and the facades. The engine must still be usable
// when the peer stops, so the base class comes after that.
void DetailPageFixture::TearDown() {
  assets.reset();
  if (assetLoader) assetLoader->Dispose();
  pages.reset();
  scope.reset();
  // Null when a test ended without calling OpenStart.
  if (root) root->Dispose();
  peer.Stop(engine);
  project->Dispose();
  style.reset();
  markerUtil.reset();
  if (dataApiFacade) dataApiFacade->Dispose();
  if (dataModelFacade) dataModelFacade->Dispose();
  saveKey.reset();
  localizeFacade.reset();
  kiv::Kiv::SetOnline(wasOnline_);
  PageFixture::TearDown();
  // Released only after the base tear-down, so the loading facade is still there while the base
  // class takes down what it owns.
  loadingFacade.reset();
  // The component registry is static and outlives this fixture, so the name is taken out again for
  // the next test.
  plat::ComponentRegistry::Unregister("UILoading");
}

// The online state is set first, so services and pages are built under it. The members keep the
// very instances that are registered, which lets a test inspect or load the services the pages
// use.
void DetailPageFixture::OpenStart(bool online) {
  kiv::Kiv::SetOnline(online);
  pageCommon = std::make_shared<PageCommonInfoService>(settings);
  tackleService = std::make_shared<TackleInfoService>(settings);
  // Takes the two services made before it, so it has to follow them.
  tackleBoxService = std::make_shared<TackleBoxInfoService>(settings, pageCommon, tackleService);
  itemService = std::make_shared<ItemInfoService>(settings);
  deckService = std::make_shared<DeckInfoService>();
  header = std::make_shared<UIPageHeaderViewModel>();
  footer = std::make_shared<UIPageFooterViewModel>();
  plat::di::ContainerBuilder builder;
  builder.RegisterInstance<ProjectSettings>(settings);
  builder.RegisterInstance<PageCommonInfoService>(pageCommon);
  builder.RegisterInstance<TackleInfoService>(tackleService);
  builder.RegisterInstance<TackleBoxInfoService>(tackleBoxService);
  builder.RegisterInstance<ItemInfoService>(itemService);
  builder.RegisterInstance<DeckInfoService>(deckService);
  builder.RegisterInstance<UIPageHeaderViewModel>(header);
  builder.RegisterInstance<UIPageFooterViewModel>(footer);
  // These builders add to the same container, so the dialog models that ScriptedActions resolves
  // from `root` come from here.
  DialogBuilder::ContainerBuild(builder);
  CutSceneBuilder::ContainerBuild(builder);
  root = builder.Build();
  // The scope resolves from the root container, so the root is built first and released last.
  scope = std::make_unique<GamePlayLifeTimeScope>(root);
  scope->Build();
  Start();
  pages = std::make_unique<kiv::KivPage>(changer);
  changer->ChangeFirstPage();
  // Both conditions are needed, as the name alone could match while a change is still running. A
  // failed ASSERT leaves only this function; the calling test goes on unless it checks for a fatal
  // failure.
  ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "Start"; }, 3000));
}

void DetailPageFixture::ChangeTo(const std::string& event, std::shared_ptr<kiv::IPageParameter> parameter,
                                 const std::string& page) {
  // `event` has to belong to the page that is current now. The parameter is moved into the call
  // and is empty afterwards.
  kiv::KivPage::ChangePage(event, std::move(parameter));
  ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == page; }, 3000))
      << "still on " << changer->CurrentPageName();
  // The parts' set-up (balloons, footer) takes a few frames before the page draws.
  engine.StepFrames(30);
}

std::string DetailPageFixture::SettledPage() {
  // The result is not checked: if the change has not ended after 3000 frames, the name current at
  // that moment is returned, and the caller's comparison has to catch it.
  engine.RunUntil([&] { return !changer->IsPageChanging(); }, 3000);
  return changer->CurrentPageName();
}

// Needs OpenStart, which creates the services. Each load is driven to its end before the next
// begins, tackles before boxes because the box service is built on the tackle service.
void DetailPageFixture::LoadHoldings() {
  auto tackles = tackleService->GetTackleInfoAsync(true).AsTask();
  engine.RunUntilComplete(tackles);
  auto boxes = tackleBoxService->GetTackleBoxInfoAsync(true).AsTask();
  engine.RunUntilComplete(boxes);
  auto items = itemService->GetItemInfoAsync(true).AsTask();
  engine.RunUntilComplete(items);
}

bool DetailPageFixture::RunFramesUntil(const std::function<bool()>& done, int frames) {
  // Frames wait for the server's replies, so a request never outlives its time-out.
  return engine.RunUntil(done, frames);
}

// Every committing action has the same shape: wait for the scripted answer, run the model's
// delegate on a "Decision", and only then return the result. The page therefore continues after
// the commit, and an exception from the commit reaches it through the dialog's task.
DetailPageActions DetailPageFixture::ScriptedActions(std::shared_ptr<DetailScript> script) {
  DetailPageActions a;
  const auto opener = [script](const char* name) {
    return [script, name = std::string(name)](plat::CancellationToken token) {
      return DetailScriptAnswerAsync(script, name, std::move(token));
    };
  };
  // Resolved once, here, and kept alive by the lambdas. This works only if the page binds its
  // delegates on these same instances.
  const auto sell = root->Resolve<UITackleSellDialogViewModel>();
  const auto edit = root->Resolve<UIEditTacklePriceDialogViewModel>();
  const auto confirm = root->Resolve<UIConfirmTackleSellDialogViewModel>();
  const auto levelUp = root->Resolve<UITackleLevelUpDialogViewModel>();
  const auto boost = root->Resolve<UITackleBoostDialogViewModel>();
  const auto addPoint = root->Resolve<UITackleAddPointDialogViewModel>();
  const auto unlock = root->Resolve<UIUnlockDialogViewModel>();
  const auto powerUp = root->Resolve<UITacklePowerUpDialogViewModel>();
  // The price dialogs leave the typed price in their model.
  a.OpenTackleSellDialog = [script, sell](plat::CancellationToken token) {
    // Written on opening, whatever the answer will be, and read from the script each time, so a
    // test can change the price between two openings.
    sell->Price = script->price;
    return DetailScriptAnswerAsync(script, "TackleSell", std::move(token));
  };
  a.OpenEditTacklePriceDialog = [script, edit](plat::CancellationToken token) {
    edit->Price = script->price;
    return DetailScriptAnswerAsync(script, "EditTacklePrice", std::move(token));
  };
  // A confirmation's "Decision" commits through the model's delegate before it closes.
  a.OpenConfirmTackleSellDialog = [script, confirm](plat::CancellationToken token) -> plat::Task<std::int64_t> {
    // The captures live in the lambda object and not in the coroutine, so the returned actions
    // must not be replaced or destroyed while this task is still running.
    plat::Task<std::int64_t> answer = DetailScriptAnswerAsync(script, "ConfirmTackleSell", token);
    const std::int64_t result = co_await answer;
    // "Cancel" and 0 run nothing, and a "Decision" with no delegate bound is returned without a
    // commit.
    if (result == kiv::Kiv::H("Decision") && confirm->ListingApiAction) {
      // The asset and price are read from the model after the answer arrives, so they are the
      // values it holds when the dialog closes.
      plat::Task<> list = confirm->ListingApiAction(ObjectId(confirm->AssetId), confirm->ListPriceValue, token);
      co_await list;
    }
    co_return result;
  };
  // Only answers; unlike its neighbours it runs no delegate, so whatever follows a "Decision" is
  // up to the page.
  a.OpenRevokeTackleSellDialog = opener("RevokeTackleSell");
  a.OpenTackleLevelUpDialog = [script, levelUp](plat::CancellationToken token) -> plat::Task<std::int64_t> {
    plat::Task<std::int64_t> answer = DetailScriptAnswerAsync(script, "TackleLevelUp", token);
    const std::int64_t result = co_await answer;
    if (result == kiv::Kiv::H("Decision") && levelUp->LevelUpApiAction) {
      plat::Task<> commit = levelUp->LevelUpApiAction(levelUp->TackleId, token);
      co_await commit;
    }
    co_return result;
  };
  a.OpenTackleBoostDialog = [script, boost](plat::CancellationToken token) -> plat::Task<std::int64_t> {
    plat::Task<std::int64_t> answer = DetailScriptAnswerAsync(script, "TackleBoost", token);
    const std::int64_t result = co_await answer;
    if (result == kiv::Kiv::H("Decision") && boost->BoostApiAction) {
      plat::Task<> commit = boost->BoostApiAction(boost->TackleId, token);
      co_await commit;
    }
    co_return result;
  };
  // The add-point dialog hands over the points the player spread.
  a.OpenAddPointDialog = [script, addPoint](plat::CancellationToken token) -> plat::Task<std::int64_t> {
    plat::Task<std::int64_t> answer = DetailScriptAnswerAsync(script, "AddPoint", token);
    const std::int64_t result = co_await answer;
    if (result == kiv::Kiv::H("Decision") && addPoint->ConsumeRemainingPointApiAction) {
      auto points = std::make_shared<ConsumeRemainingPointInput>();
      // The order of the script's array is fixed here. Its default of 1, 0.5, 0, 0 spends 1.5
      // points, so a tackle with 3 points keeps 1.5, or 15 tenths on the server.
      points->lurePoint = script->points[0];
      points->reelPoint = script->points[1];
      points->linePoint = script->points[2];
      points->rodPoint = script->points[3];
      plat::Task<> commit = addPoint->ConsumeRemainingPointApiAction(addPoint->TackleId, std::move(points), token);
      co_await commit;
    }
    co_return result;
  };
  a.OpenUnlockDialog = [script, unlock](plat::CancellationToken token) -> plat::Task<std::int64_t> {
    plat::Task<std::int64_t> answer = DetailScriptAnswerAsync(script, "Unlock", token);
    const std::int64_t result = co_await answer;
    if (result == kiv::Kiv::H("Decision") && unlock->UnlockApiAction) {
      plat::Task<> commit = unlock->UnlockApiAction(unlock->TackleId, token);
      co_await commit;
    }
    co_return result;
  };
  // Each power-up dialog passes back the retry token the last try left (none the first time).
  a.OpenTacklePowerUpDialog = [script, powerUp](plat::CancellationToken token) -> plat::Task<std::int64_t> {
    plat::Task<std::int64_t> answer = DetailScriptAnswerAsync(script, "TacklePowerUp", token);
    const std::int64_t result = co_await answer;
    if (result == kiv::Kiv::H("Decision") && powerUp->PowerUpApiAction) {
      // Recorded before the commit runs, so a failing commit still leaves its token, while a
      // cancelled dialog leaves none. One power-up with two retries gives three entries, the first
      // of them empty.
      script->retryTokens.push_back(powerUp->RetryToken);
      plat::Task<> commit = powerUp->PowerUpApiAction(powerUp->TackleId, powerUp->RetryToken, token);
      co_await commit;
    }
    co_return result;
  };
  // Cut scenes finish at once: they take no queued answer and are not held by holdDialogs, so the
  // flow moves on right after the trace entry.
  a.PlayTackleUnlockCutScene = [script](plat::CancellationToken) {
    script->trace.push_back("UnlockCutScene");
    return plat::Task<>::CompletedTask();
  };
  a.PlayTacklePowerUpCutScene = [script](plat::CancellationToken) {
    script->trace.push_back("PowerUpCutScene");
    return plat::Task<>::CompletedTask();
  };
  a.PlayTackleBoxOpenCutScene = [script](plat::CancellationToken) {
    script->trace.push_back("TackleBoxOpenCutScene");
    return plat::Task<>::CompletedTask();
  };
  a.OpenAlert = [script](std::string title, std::string message, plat::CancellationToken token) {
    // The trace holds title and message, such as "Alert:Title|Text", but the answer comes from the
    // queue named plain "Alert", whatever the text.
    return DetailScriptAnswerAsync(script, "Alert", std::move(token), "Alert:" + title + "|" + message);
  };
  a.Notify = [script](std::string text) { script->trace.push_back("Notify:" + text); };
  // Only records the request, so the page under test stays open. An event and its parameter share
  // the same index in the two lists, and neither appears in `trace`.
  a.ChangePage = [script](const std::string& event, std::shared_ptr<kiv::IPageParameter> parameter, bool) {
    script->pageEvents.push_back(event);
    script->pageParameters.push_back(std::move(parameter));
  };
  // A fixed rule, so the footer does not depend on the state of the game around the page.
  a.FooterRule = [] { return DetailPageFooterRule{true, true, false, false}; };
  return a;
}

}  // namespace nerolu::test
