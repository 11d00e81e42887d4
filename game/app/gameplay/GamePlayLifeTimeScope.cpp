/*
 * Builds the container of the signed-in game, starts its services and takes everything down again.
 * Build creates four controllers on scene objects, registers them with the wallet's types,
 * installs the static hooks, builds the container and fills the start list; InitializeAsync then
 * runs that list and connects the loading overlay and the balance facade. Dispose undoes both, and
 * Build and the destructor both go through it. The hooks and the current-container slot are shared
 * by the whole process, so an earlier scope is to be disposed before the next one is built.
 */
#include "game/app/gameplay/GamePlayLifeTimeScope.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "framework/chain/EvmChainController.h"
#include "framework/core/facade/FacadeSlot.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/page/facade/KivPage.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/boot/ProjectLifeTimeScope.h"
#include "game/app/env/EnvUtil.h"
#include "game/app/gameplay/GamePlayPlaces.h"
#include "game/app/user/LocalUserDataRepository.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/protocol/save/SaveDataHooks.h"
#include "game/protocol/save/SaveRecords.h"
#include "game/domain/pagecommon/WalletBalanceFacade.h"
#include "game/protocol/master/GameMasterData.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/WalletAppHooks.h"
#include "game/wallet/backup/RecoveryPhraseEncryptionController.h"
#include "game/wallet/cache/LocalUserWalletCacheController.h"
#include "game/wallet/chain/EvmProjectChainController.h"
#include "game/wallet/history/WalletTransactionHistoryInfoService.h"
#include "game/wallet/service/LocalUserWalletController.h"
#include "platform/assets/SettingsRegistry.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

using Resolver = plat::di::IObjectResolver;

namespace {

// Records the new object in the list before the component is added, so Dispose still destroys it
// when AddComponent throws.
template <class T>
std::shared_ptr<T> OnObject(std::vector<std::shared_ptr<plat::GameObject>>& objects, const char* name) {
  auto object = plat::GameObject::Create(name);
  objects.push_back(object);
  return object->AddComponent<T>();
}

// The container of the scope that lives now (held weakly: the scope owns it).
kiv::FacadeSlot<plat::di::Container> g_gamePlayContainer{"GamePlayLifeTimeScope"};
// The wallet's read, keeping the wallet alive until it ends.
plat::Task<NativeTokenRead> ReadNativeToken(std::shared_ptr<LocalUserWalletController> wallet,
                                            LocalUserWalletCacheKind cacheKind, plat::CancellationToken token) {
  // The wallet is a by-value parameter and so lives in the coroutine's frame; the hook that
  // started the read can return while it is suspended.
  co_return co_await wallet->GetNativeTokenAsync(cacheKind, std::move(token));
}

// The page-common domain's view of the wallet (held weakly: a wallet that is gone counts as none).
void InstallWalletBalanceHooks(const std::weak_ptr<LocalUserWalletController>& wallet) {
  // Both hooks lock the weak pointer anew on each call, so they notice a wallet that has gone
  // since they were installed. This one then answers false.
  WalletBalanceFacade::IsWalletCreatedHook = [wallet] {
    const auto live = wallet.lock();
    return live && live->IsWalletCreated();
  };
  WalletBalanceFacade::GetNativeTokenHook = [wallet](LocalUserWalletCacheKind cacheKind, plat::CancellationToken token) {
    auto live = wallet.lock();
    // A missing wallet gives a task that has already failed instead of a throw from the hook, so
    // the caller meets the error where it awaits.
    if (!live)
      return plat::Task<NativeTokenRead>::FromException(
          std::make_exception_ptr(std::logic_error("no local wallet is installed")));
    return ReadNativeToken(std::move(live), cacheKind, std::move(token));
  };
}
}  // namespace

void GamePlayLifeTimeScope::RegisterComponents() {
  EvmProjectChainController::RegisterComponents();
  plat::SettingsRegistry::Register<LocalUserWalletSettings>("LocalUserWalletSettings");
  plat::SettingsRegistry::Register<LocalUserWalletCacheSettings>("LocalUserWalletCacheSettings");
}

GamePlayLifeTimeScope::GamePlayLifeTimeScope(std::weak_ptr<plat::di::Container> parent) : parent_(std::move(parent)) {}

GamePlayLifeTimeScope::~GamePlayLifeTimeScope() { Dispose(); }

void GamePlayLifeTimeScope::Build() {
  Dispose();  // a build after a failed one starts clean
  auto parent = parent_.lock();
  // A parent that was not given or has expired is replaced by the current root scope's container.
  // With neither, parent stays null and the container is built without one.
  if (!parent)
    if (auto root = ProjectLifeTimeScope::Current()) parent = root->container();
  std::shared_ptr<kiv::EvmChainController> frameworkChain =
      parent ? parent->TryResolve<kiv::EvmChainController>() : nullptr;

  auto projectChain = OnObject<EvmProjectChainController>(objects_, "EvmProjectChainController");
  // The game's chain controller works with the framework controller's settings when there is one;
  // otherwise its own stay untouched.
  if (frameworkChain) projectChain->chainControllerSettings = frameworkChain->chainControllerSettings;
  auto walletController = OnObject<LocalUserWalletController>(objects_, "LocalUserWalletController");
  auto cache = OnObject<LocalUserWalletCacheController>(objects_, "LocalUserWalletCacheController");
  // Only the references are set here. They have to be in place before InitializeAsync starts the
  // services.
  walletController->localUserWalletSettingsRef = plat::AssetReference(WalletSettingsAssetId);
  cache->cacheSettingsRef = plat::AssetReference(WalletCacheSettingsAssetId);
  auto encryption = OnObject<RecoveryPhraseEncryptionController>(objects_, "RecoveryPhraseEncryptionController");

  plat::di::ContainerBuilder builder;
  builder.VerifyOnBuild();
  builder.RegisterComponent(projectChain);
  builder.RegisterComponent(walletController);
  builder.RegisterComponent(cache);
  builder.RegisterComponent(encryption);
  // The repository takes two chain controllers. Without a framework one, the game's own fills both
  // positions.
  builder.Register<LocalUserWalletRepository>([frameworkChain, projectChain](Resolver&) {
    return LocalUserWalletRepository::Create(frameworkChain ? frameworkChain : projectChain, projectChain);
  });
  builder.Register<LocalUserWalletUtil>([](Resolver& r) {
    return std::make_shared<LocalUserWalletUtil>(r.Resolve<LocalUserWalletController>(),
                                                 r.Resolve<LocalUserWalletCacheController>());
  });
  // Runs as part of builder.Build, when the wallet's parts can be resolved and tied together. The
  // controller gets its repository before the cache receives it as the source of chain reads. The
  // last resolve drops its result: it is there to have the facade created during the build and not
  // at its first use.
  builder.RegisterBuildCallback([](Resolver& r) {
    auto controller = r.Resolve<LocalUserWalletController>();
    controller->Inject(r.Resolve<LocalUserWalletRepository>(), nullptr);  // the settings load by address
    // The data models are optional: without a registered container the controller is left without
    // one and the build goes on.
    if (auto models = r.TryResolve<kiv::DataModelContainer>()) controller->SetDataModelContainer(std::move(models));
    auto cache = r.Resolve<LocalUserWalletCacheController>();
    cache->SetChainReads(controller);
    (void)r.Resolve<LocalUserWalletUtil>();
  });
  builder.Register<WalletTransactionHistoryInfoService>(
      [](Resolver& r) { return WalletTransactionHistoryInfoService::Create(r); });
  builder.Register<WalletTransactionHistoryInfoUtil>([](Resolver& r) {
    return std::make_shared<WalletTransactionHistoryInfoUtil>(r.Resolve<WalletTransactionHistoryInfoService>());
  });
  // Creates the history facade during the build too, for the same reason as the wallet facade
  // above.
  builder.RegisterBuildCallback([](Resolver& r) { (void)r.Resolve<WalletTransactionHistoryInfoUtil>(); });
  // The places write into the same builder before it builds, so their types and the wallet's end
  // up in one container and can resolve each other.
  GamePlayPlaces::Places().ForEachFilled(
      [&builder](const std::string&, const GamePlayPlaces::Registration& registration) { registration(builder); });

  // The hooks are installed ahead of builder.Build, so factories and build callbacks already find
  // them. They capture nothing of this scope and ask the static facades at each call, which gives
  // them the current user and server. A hook added here also needs its reset in Dispose.
  WalletAppHooks::GetUserId = [] { return LocalUserDataUtil::GetUserId(); };
  WalletAppHooks::GetAccessToken = [] { return LocalUserDataUtil::GetAccessToken(); };
  WalletAppHooks::GetGameServerUrl = [] { return EnvUtil::GetGameServerUrl(); };
  WalletAppHooks::GetAppTitle = [] {
    const auto models = kiv::KivDataModel::Container();
    // Before the master data is in the model container the title is an empty string, not an error.
    return models && models->Contains<GameMasterData>() ? models->Get<GameMasterData>()->AppTitle : std::string();
  };
  WalletAppHooks::OpenLoading = [] { kiv::KivUI::OpenLoading(); };
  WalletAppHooks::CloseLoading = [] { kiv::KivUI::CloseLoading(false); };
  // Loads the user data first, so the record read afterwards is filled. A missing repository,
  // record or list gives an empty vector. As a coroutine the lambda must stay without captures:
  // those would live in the closure and not in the coroutine's frame.
  WalletAppHooks::LoadSendToServerTransactionHashes = [](plat::CancellationToken token) -> plat::Task<std::vector<std::string>> {
    co_await LocalUserDataUtil::LoadLocalUserDataAsync(token);
    const auto users = LocalUserDataUtil::Repository();
    const auto record = users ? users->GetLocalUserData() : nullptr;
    co_return record && record->SendToServerTransactionHashList ? *record->SendToServerTransactionHashList
                                                                 : std::vector<std::string>();
  };
  WalletAppHooks::AddSendToServerTransactionHash = [](std::string hash, plat::CancellationToken token) {
    return LocalUserDataUtil::AddSendToServerTransactionHashAsync(std::move(hash), std::move(token));
  };
  WalletAppHooks::RemoveSendToServerTransactionHash = [](std::string hash, plat::CancellationToken token) {
    return LocalUserDataUtil::RemoveSendToServerTransactionHashAsync(std::move(hash), std::move(token));
  };
  WalletAppHooks::IsCurrentPage = [](const std::string& page) { return kiv::KivPage::IsCurrentPage(page); };
  WalletAppHooks::SetActiveCenterLoading = [](bool active) { kiv::KivUI::SetActiveCenterLoading(active); };
  // Deleting every save file takes the wallet history along (nothing once the scope ended).
  SaveDataHooks::DeleteWalletTransactionDataAsync = [](plat::CancellationToken token) {
    return LocalUserWalletUtil::DeleteWalletTransactionDataAsync(std::move(token));
  };

  // A throw here or further down leaves the scene objects and hooks in place until Dispose runs,
  // which the next Build does first.
  container_ = builder.Build(parent);
  // Bound before the service entries below run, so code they call can already reach this container
  // through CurrentContainer.
  g_gamePlayContainer.Bind(container_, this);
  services_.Clear();
  // The order of these calls is the start order, so moving a line changes which service is up when
  // the next one starts.
  services_.AddService(container_->Resolve<WalletTransactionHistoryInfoService>());
  services_.AddService(walletController);
  services_.AddService(cache);
  services_.AddService(projectChain);
  services_.AddService(encryption);
  // The deck's and the animals' services, after the wallet's.
  GamePlayPlaces::ServicePlaces().ForEachFilled([this](const std::string& name, const GamePlayPlaces::ServiceEntry& entry) {
    auto service = entry(*container_);
    // An empty place is skipped, but a filled one has to give a service. Null ends the build with
    // the place's name in the error.
    if (!service) throw std::logic_error("The game-play service place " + name + " gave no service.");
    services_.AddService(std::move(service));
  });
}

plat::Task<> GamePlayLifeTimeScope::InitializeAsync(plat::CancellationToken token) {
  const auto container = container_;  // the scope's objects live until the start ends
  co_await services_.InitializeServiceAsync(token);
  // Without a built container there is no chain controller or wallet to connect.
  if (!container) co_return;
  auto projectChain = container->Resolve<EvmProjectChainController>();
  // Set only after the services have started, so chain loads during the start do not reach the
  // overlay through these actions.
  projectChain->BeginLoadAction = [] { kiv::KivUI::OpenLoading(); };
  projectChain->EndLoadAction = [] { kiv::KivUI::CloseLoading(false); };
  // Comes last, so the page-common domain sees the wallet only once its service has started.
  InstallWalletBalanceHooks(container->Resolve<LocalUserWalletController>());
}

std::shared_ptr<plat::di::Container> GamePlayLifeTimeScope::CurrentContainer() { return g_gamePlayContainer.Get(); }

// Withdraws the ways in first, the balance facade and the current container, then disposes the
// container, and only then destroys the scene objects whose components it was given. Repeated
// calls are expected, and a scope that was never built passes through with nothing to release.
void GamePlayLifeTimeScope::Dispose() {
  WalletBalanceFacade::Reset();
  g_gamePlayContainer.Unbind(this);
  if (container_) container_->Dispose();
  container_.reset();
  services_.Clear();
  // Destroyed at once, because Build calls Dispose and then creates objects with the same names
  // straight away.
  for (const auto& object : objects_) plat::Object::DestroyImmediate(object.get());
  objects_.clear();
  // The braced list needs one pointer type, so only hooks of the same signature can share this
  // loop; the others are reset one by one below.
  for (auto* hook : {&WalletAppHooks::GetUserId, &WalletAppHooks::GetAccessToken, &WalletAppHooks::GetGameServerUrl,
                     &WalletAppHooks::GetAppTitle})
    *hook = nullptr;
  WalletAppHooks::OpenLoading = nullptr;
  WalletAppHooks::CloseLoading = nullptr;
  WalletAppHooks::LoadSendToServerTransactionHashes = nullptr;
  WalletAppHooks::AddSendToServerTransactionHash = nullptr;
  WalletAppHooks::RemoveSendToServerTransactionHash = nullptr;
  WalletAppHooks::IsCurrentPage = nullptr;
  WalletAppHooks::SetActiveCenterLoading = nullptr;
  SaveDataHooks::DeleteWalletTransactionDataAsync = nullptr;
}

}  // namespace nerolu
