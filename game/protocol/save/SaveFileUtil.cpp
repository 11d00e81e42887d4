#include "game/protocol/save/SaveFileUtil.h"

#include "framework/core/facade/FacadeSlot.h"
#include "framework/data/cache/CacheContainer.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/presentation/asset/AddressableController.h"
#include "game/protocol/save/SaveDataApis.h"
#include "game/protocol/save/SaveDataHooks.h"
#include "platform/engine/PlayerPrefs.h"

namespace nerolu {

namespace {

// The flag controller of the facade object that bound it last (held weakly).
kiv::FacadeSlot<kiv::FlagController> g_saveFileFlagController{"SaveFileUtil.FlagController"};

template <class Api>
plat::Task<> Delete(plat::CancellationToken token) {
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(std::make_shared<Api>(), std::move(token));
  co_await run;
}

plat::Task<> Step(const SaveDataHooks::AsyncStep& hook, plat::CancellationToken token) {
  if (!hook) co_return;
  plat::Task<> run = hook(std::move(token));
  co_await run;
}

}  // namespace

SaveFileUtil::SaveFileUtil(std::shared_ptr<kiv::FlagController> flagController)
    : flagController_(std::move(flagController)) {
  g_saveFileFlagController.Bind(flagController_, this);
}

SaveFileUtil::~SaveFileUtil() { Dispose(); }

void SaveFileUtil::Dispose() noexcept { g_saveFileFlagController.Unbind(this); }

plat::Task<> SaveFileUtil::AllSaveFileDeleteAsync(bool isReboot, plat::CancellationToken token) {
  // 1. The game's own files, under their default names.
  co_await Delete<LocalNotificationDataDeleteApi>(token);
  co_await Delete<UISettingDataDeleteApi>(token);
  co_await Delete<UISortFilterZavoListDataDeleteApi>(token);
  co_await Delete<UISortFilterItemCraftListDataDeleteApi>(token);
  co_await Delete<UISortFilterAvatarCraftListDataDeleteApi>(token);
  co_await Delete<UISortFilterLandListDataDeleteApi>(token);
  co_await Delete<UISortFilterMarketTackleListDataDeleteApi>(token);
  co_await Delete<UISortFilterOtherListDataDeleteApi>(token);
  co_await Delete<UISortFilterTackleBoxListDataDeleteApi>(token);
  co_await Delete<UISortFilterTackleListDataDeleteApi>(token);
  co_await Delete<UISortFilterTokenCraftListDataDeleteApi>(token);
  co_await Delete<WalletTransactionHistoryDataDeleteApi>(token);
  co_await Delete<IapPurchaseReceiptDataDeleteApi>(token);
  co_await Delete<NewsDataDeleteApi>(token);
  co_await Delete<ShopPromotionDataDeleteApi>(token);
  co_await Delete<AppReviewDataDeleteApi>(token);
  // 2. The wallet's local transactions.
  co_await Step(SaveDataHooks::DeleteWalletTransactionDataAsync, token);
  // 3. The flag file; the flags in memory stay until the next start.
  if (const auto flags = g_saveFileFlagController.Get()) {
    plat::Task<> run = flags->DeleteAsync(token);
    co_await run;
  }
  // 4. The local user data.
  co_await Step(SaveDataHooks::ClearUserDataAsync, token);
  co_await Step(SaveDataHooks::ClearTowStepVerificationOtpUriAsync, token);
  co_await Step(SaveDataHooks::ClearTowStepVerificationSecretKeyAsync, token);
  // 5. The recovery phrase in secure storage.
  if (SaveDataHooks::DeleteLocalWalletData) SaveDataHooks::DeleteLocalWalletData();
  // 6. The image cache.
  {
    plat::Task<> run = kiv::KivCache::ClearCacheAsync(token);
    co_await run;
  }
  // 7. The asset caches.
  (void)kiv::AddressableController::ClearCache();
  kiv::AddressableController::ClearDependencyCache();
  // 8. The player preferences.
  plat::PlayerPrefs::DeleteAll();
  // 9. The default request headers, the access token among them.
  if (SaveDataHooks::ClearNetHeader) SaveDataHooks::ClearNetHeader();
  // 10. The reboot.
  if (isReboot && SaveDataHooks::RebootGame) SaveDataHooks::RebootGame();
}

}  // namespace nerolu
