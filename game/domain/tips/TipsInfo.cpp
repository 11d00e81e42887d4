/*
 * Reads the tips master table and hands out the domain that holds it. A read passes from the
 * service through the domain to the repository, which prefers a table already in the data-model
 * store and otherwise runs a read-asset call. The service's cache is a plain flag without expiry,
 * and the static facade reaches whichever service was bound last.
 */
#include "game/domain/tips/TipsInfo.h"

#include <utility>

#include "framework/core/facade/FacadeSlot.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/config/KivConfig.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/KivDataModel.h"
#include "game/protocol/master/DataModelJsonAddressConst.h"
#include "game/protocol/master/MasterDataReadAssetApis.h"

namespace nerolu {

void TipsInfoRepository::Inject(plat::di::IObjectResolver* scope) {
  // A null scope leaves the member as it was; if it is empty, the load falls back to the
  // framework's store.
  if (scope != nullptr) dataModelContainer_ = scope->TryResolve<kiv::DataModelContainer>();
}

plat::Task<std::shared_ptr<TipsMasterDataTable>> TipsInfoRepository::LoadTipsInfoMasterDataAsync(
    plat::CancellationToken token) {
  auto container = dataModelContainer_ ? dataModelContainer_ : kiv::KivDataModel::Container();
  // This also answers a forced read: isForce lowers only the service's flag, so a table in the
  // store is returned again without running the asset call.
  if (container && container->Contains<TipsMasterDataTable>()) co_return container->Get<TipsMasterDataTable>();
  const bool isMessagePack = kiv::KivConfig::Bool(kiv::Kiv::H("MessagePackEnable"), false);
  // The check is made for the chosen format, and both answers then select which asset the call
  // reads.
  const bool isRemote = co_await DataModelJsonAddressConst::IsRemoteMasterExist(isMessagePack, token);
  auto api = std::make_shared<TipsMasterDataTableReadAssetApi>(isRemote, isMessagePack);
  co_await kiv::KivDataApi::ExecuteAsync(api, token);
  token.ThrowIfCancellationRequested();  // an answer to a call given up meanwhile is dropped
  co_return api->GetResult();
}

plat::Task<> TipsInfoDomain::InitializeDomainAsync(plat::di::IObjectResolver* scope, plat::CancellationToken) {
  tipsInfoRepository_.Inject(scope);
  // Nothing here waits, so a finished task is returned instead of running a coroutine.
  return plat::Task<>::CompletedTask();
}

plat::Task<> TipsInfoDomain::LoadTipsInfoMasterDataAsync(plat::CancellationToken token) {
  auto table = co_await tipsInfoRepository_.LoadTipsInfoMasterDataAsync(token);
  // Assigned only after the await, so a load that throws leaves the previous table in place.
  SetTipsMasterDataTable(std::move(table));
}

plat::Task<> TipsInfoService::InitializeServiceAsync(plat::CancellationToken token) {
  return tipsInfoDomain_->InitializeDomainAsync(LifetimeScope(), std::move(token));
}

ReadTask<std::shared_ptr<TipsInfoDomain>> TipsInfoService::GetTipsInfoAsync(bool isForce, plat::CancellationToken token) {
  if (isForce)
    isCached_ = false;
  else if (isCached_)
    return ReadTask<std::shared_ptr<TipsInfoDomain>>::Ready(tipsInfoDomain_);
  return ReadTask<std::shared_ptr<TipsInfoDomain>>(LoadAsync(std::move(token)));
}

plat::Task<std::shared_ptr<TipsInfoDomain>> TipsInfoService::LoadAsync(plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = tipsInfoDomain_;
  co_await domain->LoadTipsInfoMasterDataAsync(token);
  isCached_ = true;
  co_return domain;
}

// --- facade ----------------------------------------------------------------------------------

namespace {
// The service the facade object bound last (held weakly; only that object unbinds it).
kiv::FacadeSlot<TipsInfoService> g_tipsInfoService{"TipsInfoUtil"};
}  // namespace

TipsInfoUtil::TipsInfoUtil(const std::shared_ptr<TipsInfoService>& tipsInfoService) {
  // The object passes itself as the owner, which is what Unbind later identifies it by.
  g_tipsInfoService.Bind(tipsInfoService, this);
}

TipsInfoUtil::~TipsInfoUtil() { Dispose(); }

void TipsInfoUtil::Dispose() { g_tipsInfoService.Unbind(this); }

void TipsInfoUtil::ClearCache() noexcept {
  // The shared pointer from Get keeps the service alive for the length of the call.
  if (auto s = g_tipsInfoService.Get()) s->ClearCache();
}

std::shared_ptr<TipsInfoService> TipsInfoUtil::Service() noexcept { return g_tipsInfoService.Get(); }

}  // namespace nerolu
