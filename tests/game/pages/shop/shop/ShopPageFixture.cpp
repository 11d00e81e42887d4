/*
 * Runs the real shop page inside a test: SetUp fills the asset store with the project's own shop
 * files and prepares a store catalog, a loading overlay and a server peer. OpenStart then builds
 * one run's services and view models into a container. Dialogs, cut scenes, notices and errors are
 * replaced by actions that write to a shared script's trace and take their answers from its
 * queues, so a test queues answers, presses a buy button and reads the trace. A run goes
 * OpenStart, OpenShop, then the presses; Restart swaps the run's objects for new ones while the
 * page changer, script, store front and peer stay.
 */
#include "tests/game/pages/shop/shop/ShopPageFixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/device/purchase/PurchaseController.h"
#include "framework/page/facade/KivPage.h"
#include "framework/ui/component/UIComponentRegistry.h"
#include "framework/ui/facade/KivUI.h"
#include "framework/ui/loading/UILoadingProvider.h"
#include "game/app/asset/AssetLoader.h"
#include "game/app/asset/AssetUtil.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/shop/ShopInfoService.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/domain/tacklebox/TackleBoxInfoService.h"
#include "game/domain/ticket/TicketInfo.h"
#include "game/pages/PagesComponentRegistry.h"
#include "game/pages/shop/iap/IapPurchaseManager.h"
#include "game/pages/shop/iap/IapPurchaseReceiptRepository.h"
#include "game/pages/shop/iap/IapPurchaseReceiptServerSender.h"
#include "game/pages/shop/shop/UIShop.h"
#include "game/pages/shop/shop/UIShopMainViewModel.h"
#include "game/pages/shop/shop/UIShopStateConst.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "game/ui/card/shop/UIShopDetailInfo.h"
#include "game/ui/controls/button/UIBuyButton.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/cutscene/UIBuyAndOpenCutSceneViewModel.h"
#include "game/ui/cutscene/UIRewardsCutSceneViewModel.h"
#include "game/ui/dialog/market/UIMarketConfirmationDialogViewModel.h"
#include "game/ui/dialog/market/UIMarketPurchaseDialogViewModel.h"
#include "game/ui/dialog/shop/UIAlertZavoButtonDialogViewModel.h"
#include "game/ui/dialog/shop/UITShopBuyDialogViewModel.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "platform/assets/EngineComponentTypes.h"
#include "platform/async/Awaitables.h"
#include "platform/di/Container.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/image/ImageCodec.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/native/DevicePlatform.h"
#include "platform/native/StoreService.h"
#include "platform/timeline/TimelineComponentTypes.h"
#include "platform/ui/component/UIComponentTypes.h"
#include "platform/ui/control/Button.h"

namespace nerolu::test {
namespace {

// Reads in binary so that the bytes reach the store unchanged. A file that cannot be opened gives
// an empty string here, not an error.
std::string ShopPageAssetText(const std::string& address) {
  std::ifstream in(std::filesystem::path(NEROLU_PROJECT_ASSETS) / address, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// Waits while the script holds its dialogs open, then answers the opener's next result.
plat::Task<std::int64_t> ShopScriptAnswerAsync(std::shared_ptr<ShopScript> script, std::string opener,
                                               plat::CancellationToken token, std::string traced = {}) {
  // The trace entry is written before the wait, so a test that holds the dialogs can already see
  // which one is open.
  script->trace.push_back(traced.empty() ? opener : traced);
  // The queue is read only after the hold ends, so an answer pushed while the dialog is held still
  // counts.
  co_await plat::WaitUntil([&script] { return !script->holdDialogs; }, token);
  auto& queue = script->answers[opener];
  // An opener without a queued answer, even one never mentioned in the script, returns 0 at once
  // instead of hanging the test.
  if (queue.empty()) co_return 0;
  const std::int64_t result = queue.front();
  queue.pop_front();
  co_return result;
}

/// The buy dialog: a "Decision" first runs the purchase bound on its model with the card's id.
plat::Task<std::int64_t> ShopScriptBuyAsync(std::shared_ptr<ShopScript> script, std::shared_ptr<UITShopBuyDialogViewModel> dialog,
                                            plat::CancellationToken token) {
  plat::Task<std::int64_t> answer = ShopScriptAnswerAsync(script, "Buy", token);
  const std::int64_t result = co_await answer;
  // The purchase is awaited before the answer is returned, so the page goes on only after the buy
  // action has ended. Any other answer, or a model without an action or a card, skips the
  // purchase.
  if (result == kiv::Kiv::H("Decision") && dialog->BuyShopItemApiAction && dialog->ShopDetailInfoViewModel) {
    plat::Task<> buy = dialog->BuyShopItemApiAction(dialog->ShopDetailInfoViewModel->Id, token);
    co_await buy;
  }
  co_return result;
}

/// The confirmation dialog: a "Decision" runs the bound payment; an error text keeps it open
/// (recorded) and the next queued answer closes it.
plat::Task<std::int64_t> ShopScriptConfirmAsync(std::shared_ptr<ShopScript> script,
                                                std::shared_ptr<UIMarketConfirmationDialogViewModel> dialog,
                                                plat::CancellationToken token) {
  // Each round takes one queued answer, and only "Decision" can lead to another round, so an empty
  // queue (0) ends the loop. For example, with "Decision" then "Cancel" queued and a first payment
  // that fails with "x", the trace holds "Confirm" twice, confirmErrors holds "x" and the result
  // is "Cancel".
  for (;;) {
    plat::Task<std::int64_t> answer = ShopScriptAnswerAsync(script, "Confirm", token);
    const std::int64_t result = co_await answer;
    if (result != kiv::Kiv::H("Decision") || !dialog->OnDecisionFuncAsync) co_return result;
    // Cleared before each payment, so a retry does not run with the previous round's error still
    // on the model.
    dialog->ErrorMessage.clear();
    plat::Task<std::string> pay = dialog->OnDecisionFuncAsync(token);
    std::string error = co_await pay;
    if (error.empty()) co_return result;
    // The model gets its copy first, because the next line moves the text away.
    dialog->ErrorMessage = error;
    script->confirmErrors.push_back(std::move(error));
  }
}

}  // namespace

// Compares whole entries, so those that carry text must be given in full: with the trace "Buy",
// "Confirm", "Confirm", counting "Confirm" gives 2, while "Complete" does not match
// "Complete:Rod".
std::size_t ShopScript::Count(const std::string& entry) const {
  std::size_t n = 0;
  for (const auto& e : trace) n += e == entry ? 1 : 0;
  return n;
}

std::int64_t ShopPageFixture::Decision() { return kiv::Kiv::H("Decision"); }
std::int64_t ShopPageFixture::Cancel() { return kiv::Kiv::H("Cancel"); }

// The base fixture is told not to start the changer; OpenStart calls Start itself, after the
// container and the scope exist.
ShopPageFixture::ShopPageFixture() : settings(std::make_shared<ProjectSettings>()) { startChanger = false; }
ShopPageFixture::~ShopPageFixture() = default;

void ShopPageFixture::SetUp() {
  PageFixture::SetUp();
  kiv::UIComponentRegistry::RegisterAll();
  Put("UI/Loading.prefab", nlohmann::json{{"name", "Loading"}, {"rect", true}, {"components", {{{"$type", "UILoading"}}}}});
  Put("Settings/Loading.json",
      nlohmann::json{{"loadingSettingsDataList",
                      {{{"name", "Loading"}, {"loadingAssetRef", "UI/Loading.prefab"}, {"isFrameworkUI", true}}}}});
  // The provider's object is marked to survive scene loads, since one provider serves the whole
  // test, across page changes and restarts.
  loadingObject = plat::GameObject::Create("UILoadingProvider");
  plat::Object::DontDestroyOnLoad(loadingObject.get());
  loading = loadingObject->AddComponent<kiv::UILoadingProvider>();
  loading->SettingsList().emplace_back("Settings/Loading.json");
  loading->SetUILayerName("Header");
  loading->SetUILayer(layer);
  StartServices(loading);
  loadingFacade = std::make_unique<kiv::KivUI>(kiv::KivUI::Services{.loadingProvider = loading});

  // The component types are registered before any page is opened, because the prefabs name their
  // components by type.
  plat::UIComponentTypes::RegisterAll();
  plat::TimelineComponentTypes::RegisterAll();
  plat::EngineComponentTypes::RegisterAll();
  GameUIComponentRegistry::RegisterAll();
  PagesComponentRegistry::RegisterAll();
  // The online flag is global to the process and OpenStart changes it, so the old value is kept
  // here for TearDown to put back.
  wasOnline_ = kiv::Kiv::IsOnline();
  // These are copied from the project under the same addresses the game uses, so a change to a
  // shipped page, prefab or text shows up in the tests.
  for (const char* address :
       {"Game/Page/Shop.asset", "Game/UI/UIShop.prefab", "Game/UI/List/UIShopList.prefab",
        "Assets/Project/Runtime/Asset/Local/Page/Shop/ShopStateSettings.asset", "Game/UI/UIPageFooter.prefab",
        "Game/UI/UIPageHeader.prefab", "Localization/ShopString.json", "Localization/SettingProfileString.json",
        "Localization/CommonString.json"})
    Put(address, ShopPageAssetText(address));
  // The start page is made up for the tests. Its "shop_open" event is the one OpenShop raises, so
  // the names here and there must stay equal.
  Put("Page/Start.asset", nlohmann::json{{"$type", "PageSettings"},
                                         {"pageName", "Start"},
                                         {"uiRef", "UI/CMain.prefab"},
                                         {"eventList", {{{"eventName", "shop_open"}, {"pageName", "Shop"}}}}});
  nlohmann::json pageList = {{{"debugName", "Start"}, {"pageSettings", "Page/Start.asset"}},
                             {{"debugName", "Shop"}, {"pageSettings", "Game/Page/Shop.asset"}}};
  Put("Page/Root.asset",
      nlohmann::json{{"$type", "PageTransitionSettings"}, {"category", "Main"}, {"pageTransitionDataList", pageList}});
  changer->firstPageName = "Start";
  localization = std::make_unique<plat::LocalizationSystem>(store);
  saveKey = std::make_unique<test_support::ScopedEncryptKey>("ShopPageTestKey0123456789abcdefZ");
  dataModelFacade = std::make_unique<kiv::KivDataModel>(dataModels);
  dataApiFacade = std::make_unique<kiv::KivDataApi>(dataApiExecutor);
  // Files written under the persistent path land in the fixture's save folder. Restart does not
  // touch it, so a later run finds what an earlier one saved.
  plat::Application::set_persistentDataPath(saveFolder.path().string());
  plat::native::DevicePlatform::set_current(plat::native::RuntimePlatform::Android);
  // The store controller is shared by the process, so it is reset before this test takes its
  // instance, and again in TearDown so that the catalog does not reach the next test.
  plat::native::StoreController::Reset();
  storeFront = plat::native::StoreController::Instance();
  // The third product is available but has an empty price text, for tests of an item whose price
  // the store does not tell.
  storeFront->SetCatalog({plat::native::StoreProduct{{"gem_100", "gem_100", {}}, {"$0.99", "USD"}, true},
                           plat::native::StoreProduct{{"chest_1", "chest_1", {}}, {"$1.99", "USD"}, true},
                           plat::native::StoreProduct{{"unpriced", "unpriced", {}}, {"", "USD"}, true}});
  // The token icons the buy buttons load.
  const std::vector<std::uint8_t> rgba(4 * 4 * 4, 0x7F);
  // The buffer holds 4 x 4 pixels of 4 bytes, 64 bytes of one value. The icons only have to
  // decode; their look does not matter.
  const auto png = plat::EncodePng(4, 4, rgba);
  for (const char* file : {"common_icon_coin_zavo.png", "common_icon_coin_nrlu.png", "common_icon_coin_native.png",
                           "common_icon_coin_usdc.png"})
    Put(std::string(AssetLoader::LocalAssetRootDir) + "/Common/Texture/Common/" + file, std::string(png.begin(), png.end()));
  loaderObject = plat::GameObject::Create("Loader");
  plat::Object::DontDestroyOnLoad(loaderObject.get());
  assetLoader = loaderObject->AddComponent<AssetLoader>();
  // The loader's start is run to its end before AssetUtil is built on it, so no page can ask for
  // an asset from a half-started loader.
  auto started = assetLoader->OnAllServiceInitializedAsync({});
  engine.RunUntilComplete(started);
  assets = std::make_unique<AssetUtil>(assetLoader);
  peer.Start(engine);
  plat::Object::DontDestroyOnLoad(peer.object.get());
  plat::Object::DontDestroyOnLoad(peer.cacheObject.get());
}

// Takes down one run, users before what they use: the manager before the purchase controller it
// was built on, and the scope before its parent container. The pointers are null afterwards, so a
// second call, as when TearDown follows Restart, or a call before the first OpenStart does
// nothing.
void ShopPageFixture::EndRun() {
  if (manager) manager->Dispose();
  if (purchases) purchases->Dispose();
  scope.reset();
  if (root) root->Dispose();
  root.reset();
  manager.reset();
  purchases.reset();
}

void ShopPageFixture::TearDown() {
  if (HasFailure())  // what the server saw, to tell a client fault from a peer fault
    for (const auto& r : peer.server.Log()) {
      std::string line = r.operationType + " status " + std::to_string(r.status) + ":";
      for (const auto& f : r.rootFields) line += " " + f;
      for (const auto& c : r.errorCodes) line += " [" + c + "]";
      std::printf("%s %s\n", line.c_str(), r.variablesJson.c_str());
    }
  // The page facade goes before the run's services, and the peer stops only after both, so the
  // services are disposed while the server still runs.
  pages.reset();
  EndRun();
  peer.Stop(engine);
  assets.reset();
  if (loaderObject) plat::Object::DestroyImmediate(loaderObject.get());
  if (dataApiFacade) dataApiFacade->Dispose();
  if (dataModelFacade) dataModelFacade->Dispose();
  saveKey.reset();
  plat::native::StoreController::Reset();
  kiv::Kiv::SetOnline(wasOnline_);
  PageFixture::TearDown();
  loadingFacade.reset();
  plat::ComponentRegistry::Unregister("UILoading");
}

// Builds the actions from the view models the fixture holds at this moment, so OpenStart must
// create the models first and call this again for each run. The models are captured weakly, so the
// container's actions do not keep them alive; the fixture's members do, and they must still hold
// them when a dialog opens.
ShopPageActions ShopPageFixture::ScriptedActions() {
  ShopPageActions a;
  const auto s = script;
  const std::weak_ptr<UITShopBuyDialogViewModel> buy = buyDialog;
  const std::weak_ptr<UIAlertZavoButtonDialogViewModel> zavo = zavoAlert;
  const std::weak_ptr<UIMarketConfirmationDialogViewModel> confirm = confirmation;
  const std::weak_ptr<UIMarketPurchaseDialogViewModel> done = complete;
  const std::weak_ptr<UIRewardsCutSceneViewModel> reward = rewards;
  const std::weak_ptr<UIBuyAndOpenCutSceneViewModel> open = opened;
  a.OpenTShopBuyDialog = [s, buy](plat::CancellationToken t) { return ShopScriptBuyAsync(s, buy.lock(), std::move(t)); };
  // The trace entry carries the texts the model has on opening, while the answer comes from the
  // plain "Zavo" queue: title "A" and content "B" are traced as "Zavo:A|B".
  a.OpenAlertZavoButtonDialog = [s, zavo](plat::CancellationToken t) {
    const auto d = zavo.lock();
    return ShopScriptAnswerAsync(s, "Zavo", std::move(t), "Zavo:" + d->Title + "|" + d->Content);
  };
  a.OpenMarketConfirmationDialog = [s, confirm](plat::CancellationToken t) {
    return ShopScriptConfirmAsync(s, confirm.lock(), std::move(t));
  };
  a.OpenMarketPurchaseDialog = [s, done](plat::CancellationToken t) {
    return ShopScriptAnswerAsync(s, "Complete", std::move(t), "Complete:" + done.lock()->ItemName);
  };
  a.PlayRewardsCutScene = [s, reward](plat::CancellationToken) -> plat::Task<> {
    s->trace.push_back("Rewards");
    // The scene's play callback runs at once and the task is already complete, so the reward flow
    // goes on without waiting for an animation.
    if (const auto scene = reward.lock(); scene && scene->OnPlayAction) scene->OnPlayAction();
    return plat::Task<>::CompletedTask();
  };
  a.PlayBuyAndOpenCutScene = [s, open](plat::CancellationToken) -> plat::Task<> {
    s->trace.push_back("Open");
    const auto scene = open.lock();
    if (scene && scene->OnChangeTimelineAction) scene->OnChangeTimelineAction();
    // The choice is written after the timeline callback, so the callback cannot overwrite it
    // before the caller reads it. Without a queued choice, UserAction keeps the value it had.
    if (scene && !s->openChoices.empty()) {
      scene->UserAction = s->openChoices.front();
      s->openChoices.pop_front();
    }
    return plat::Task<>::CompletedTask();
  };
  a.PlayFullScreenMovie = [s](UIFullScreenMovieCutSceneParameter movie, plat::CancellationToken token) -> plat::Task<> {
    // This lambda is itself a coroutine, and its captures live in the lambda object, not in the
    // coroutine's frame. The local copy keeps the script alive during the wait even if the action
    // is destroyed meanwhile.
    const auto script = s;
    script->trace.push_back("Movie:" + movie.VideoAddress);
    co_await plat::WaitUntil([&script] { return !script->holdMovie; }, token);
  };
  // The third text is left out of the trace, so a test cannot check it there.
  a.OpenAlert = [s](std::string title, std::string message, std::string, plat::CancellationToken t) {
    return ShopScriptAnswerAsync(s, "Alert", std::move(t), "Alert:" + title + "|" + message);
  };
  a.ShowNotification = [s](const std::string& text) { s->trace.push_back("Notice:" + text); };
  // The suffix records where the error leads: code "E1" gives "Error:E1:title" when it returns to
  // the title and "Error:E1:stay" when it does not.
  a.ReportError = [s](const std::string& code, bool returnToTitle) {
    s->trace.push_back("Error:" + code + (returnToTitle ? ":title" : ":stay"));
  };
  return a;
}

// Builds a complete set of services and view models for one run. The first call also starts the
// page changer and waits for the start page; a later call, from Restart, only replaces the
// objects.
void ShopPageFixture::OpenStart(bool online) {
  kiv::Kiv::SetOnline(online);
  // Must be read before anything is built: the page facade is created once, at the end of the
  // first call, and tells later calls apart.
  const bool first = !pages;
  pageCommon = std::make_shared<PageCommonInfoService>(settings);
  tickets = std::make_shared<TicketInfoService>(settings);
  itemService = std::make_shared<ItemInfoService>(settings);
  tackles = std::make_shared<TackleInfoService>(settings);
  boxes = std::make_shared<TackleBoxInfoService>(settings, pageCommon, tackles);
  shop = std::make_shared<ShopInfoService>();
  header = std::make_shared<UIPageHeaderViewModel>();
  footer = std::make_shared<UIPageFooterViewModel>();
  buyDialog = std::make_shared<UITShopBuyDialogViewModel>();
  zavoAlert = std::make_shared<UIAlertZavoButtonDialogViewModel>();
  rewards = std::make_shared<UIRewardsCutSceneViewModel>();
  opened = std::make_shared<UIBuyAndOpenCutSceneViewModel>();
  confirmation = std::make_shared<UIMarketConfirmationDialogViewModel>();
  complete = std::make_shared<UIMarketPurchaseDialogViewModel>();
  purchases = std::make_shared<kiv::PurchaseController>();
  receipts = std::make_shared<IapPurchaseReceiptRepository>();
  sender = std::make_shared<IapPurchaseReceiptServerSender>();
  // The sender is wired by hand because it is not registered in the container. It must share the
  // receipts and the shop service with the manager, or the two would work on different data.
  sender->Inject(receipts, shop);
  manager = std::make_shared<IapPurchaseManager>(purchases, sender, receipts, shop);
  plat::di::ContainerBuilder builder;
  builder.RegisterInstance<ProjectSettings>(settings);
  builder.RegisterInstance<PageCommonInfoService>(pageCommon);
  builder.RegisterInstance<TicketInfoService>(tickets);
  builder.RegisterInstance<ItemInfoService>(itemService);
  builder.RegisterInstance<TackleInfoService>(tackles);
  builder.RegisterInstance<TackleBoxInfoService>(boxes);
  builder.RegisterInstance<ShopInfoService>(shop);
  builder.RegisterInstance<UIPageHeaderViewModel>(header);
  builder.RegisterInstance<UIPageFooterViewModel>(footer);
  builder.RegisterInstance<UITShopBuyDialogViewModel>(buyDialog);
  builder.RegisterInstance<UIAlertZavoButtonDialogViewModel>(zavoAlert);
  builder.RegisterInstance<UIRewardsCutSceneViewModel>(rewards);
  builder.RegisterInstance<UIBuyAndOpenCutSceneViewModel>(opened);
  builder.RegisterInstance<UIMarketConfirmationDialogViewModel>(confirmation);
  builder.RegisterInstance<UIMarketPurchaseDialogViewModel>(complete);
  builder.RegisterInstance<IapPurchaseManager>(manager);
  // Registered last, once every model the actions capture exists.
  builder.RegisterInstance<ShopPageActions>(std::make_shared<ShopPageActions>(ScriptedActions()));
  root = builder.Build();
  scope = std::make_unique<GamePlayLifeTimeScope>(root);
  scope->Build();
  // On a restart the changer already runs and stands on the start page, so starting it again is
  // skipped.
  if (!first) return;
  Start();
  pages = std::make_unique<kiv::KivPage>(changer);
  changer->ChangeFirstPage();
  ASSERT_TRUE(RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "Start"; }));
}

// Works only from the start page, whose settings define the event. It waits for the shop's UI as
// well as the page name, then runs ten more frames. A failed ASSERT leaves only this helper, not
// the test that called it.
void ShopPageFixture::OpenShop() {
  kiv::KivPage::ChangePage("shop_open", nullptr);
  ASSERT_TRUE(RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "Shop" && Page(); }))
      << "still on " << changer->CurrentPageName();
  Frames(10);
}

void ShopPageFixture::LeaveShop() {
  kiv::KivPage::ChangePageName("Start", nullptr, true, false, false, "Color");
  ASSERT_TRUE(RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "Start"; }))
      << "still on " << changer->CurrentPageName();
  Frames(2);
}

// Acts like closing and reopening the game: the services, view models and data models are new,
// while the store front, the server peer, the script and the saved files stay as they were.
void ShopPageFixture::Restart() {
  // The page is left first, while the services it was given are still alive.
  if (changer->CurrentPageName() == "Shop") LeaveShop();
  EndRun();
  // Disposed by hand because the assignment below builds the new facade before it destroys the old
  // one.
  if (dataModelFacade) dataModelFacade->Dispose();
  dataModels = std::make_shared<kiv::DataModelContainer>();
  dataModelFacade = std::make_unique<kiv::KivDataModel>(dataModels);
  OpenStart(kiv::Kiv::IsOnline());
}

// Null while the current page is not the shop. Vm, Frame, CardOf and Idle all rest on this, so
// they can be polled during a page change.
std::shared_ptr<UIShop> ShopPageFixture::Page() const {
  return std::dynamic_pointer_cast<UIShop>(kiv::KivPage::CurrentPageMainUI());
}

std::shared_ptr<UIShopMainViewModel> ShopPageFixture::Vm() const {
  const auto page = Page();
  return page ? page->ViewModelOfPage() : nullptr;
}

std::shared_ptr<UICommonListFrame> ShopPageFixture::Frame() const {
  const auto page = Page();
  return page ? page->listFrame.Get(*page) : nullptr;
}

std::shared_ptr<UIShopDetailInfo> ShopPageFixture::CardOf(int shopItemId) const {
  const auto frame = Frame();
  if (!frame) return nullptr;
  // The search takes in inactive children too, so the active check below is needed: a hidden card
  // may still carry the model of the wanted item.
  for (const auto& card : frame->gameObject().GetComponentsInChildren<UIShopDetailInfo>(true)) {
    const auto model = card ? card->CurrentViewModel() : nullptr;
    if (model && model->Id == ShopItemId(shopItemId) && card->gameObject().activeInHierarchy()) return card;
  }
  return nullptr;
}

bool ShopPageFixture::PressBuy(int shopItemId) {
  // The card shows once its row has loaded (its picture's load ended).
  (void)RunUntil([&] { return CardOf(shopItemId) != nullptr; }, 3000);
  // Looked up again because the wait's result is ignored; if the card never came within 3000
  // frames, each step below passes null on and the method returns false.
  const auto card = CardOf(shopItemId);
  const auto buy = card ? card->BuyButton() : nullptr;
  const auto control = buy ? buy->buyButton.Get(*buy) : nullptr;
  const auto button = control ? control->Button() : nullptr;
  if (!button) return false;
  // Invokes the click handlers directly, without a pointer event, so true means that the click was
  // sent, not that a purchase began. The caller has to run frames for the rest.
  button->onClick().Invoke();
  return true;
}

// True only when the page is back at its item list with no state stacked on top and no flow
// running. The state machine is checked for null before it is used, so this can be polled while
// the page is still opening.
bool ShopPageFixture::Idle() const {
  const auto page = Page();
  return page && page->StateMachine() && page->CheckState(UIShopStateConst::SelectList) &&
         page->StateMachine()->StackCount() == 0 && !page->IsFlowRunning();
}

// Returns whether the condition came true within the given number of frames, so callers can assert
// on it.
bool ShopPageFixture::RunUntil(const std::function<bool()>& done, int frames) { return engine.RunUntil(done, frames); }
void ShopPageFixture::Frames(int n) { engine.StepFrames(n); }
int ShopPageFixture::OpenOverlays() const { return loading->OpenCounter(); }

}  // namespace nerolu::test
