/*
 * Loads the wallet settings, starts the repository's load, and forwards balance, NFT and metadata
 * reads to the repository. The start phase settles the settings first, because the repository
 * builds its token tables from them. The reads copy the shared repository pointer before they
 * wait, so the object outlives the call even if the service lets go of its own pointer. The
 * metadata read does more than forward: it picks a URL by network, checks it and then fetches the
 * body over HTTP.
 */
#include "game/wallet/service/LocalUserWalletController.h"

#include <stdexcept>

#include "framework/data/http/KivHttp.h"
#include "framework/presentation/asset/AddressableController.h"
#include "platform/assets/SettingsRegistry.h"
#include "framework/data/model/KivDataModel.h"
#include "game/wallet/LocalUserWalletUtil.h"

namespace nerolu {

LocalUserWalletRepository& LocalUserWalletController::Repository() const {
  if (!repository_) throw std::logic_error("The wallet repository is not set.");
  return *repository_;
}

// An injected loader wins over the asset key. With neither, or when the source yields null,
// default settings are made, so that the load started here does not receive a null pointer.
plat::Task<> LocalUserWalletController::OnAllServiceInitializedAsync(plat::CancellationToken token) {
  if (settingsLoader_) {
    settings_ = co_await settingsLoader_(token);
  } else if (!localUserWalletSettingsRef.AssetGUID().empty()) {
    const auto handle = co_await kiv::AddressableController::LoadAssetAsync<WalletSettings>(
        localUserWalletSettingsRef.AssetGUID(), token);
    settings_ = handle.Result();
    kiv::AddressableController::ReleaseHandle(handle);
  }
  if (!settings_) settings_ = std::make_shared<const WalletSettings>();
  // Asked for only when a store exists, because LocalUserWalletData throws without one. The result
  // is dropped: only the creation matters here.
  if (dataModels_ || kiv::KivDataModel::Container()) (void)LocalUserWalletData();  // the record exists from here on
  co_await InitializeAsync(token);
}

plat::Task<> LocalUserWalletController::InitializeAsync(plat::CancellationToken token) {
  if (isInit_) co_return;
  // Set before the wait, so a second call made while the load is running returns at once; it does
  // not wait for that load to finish.
  isInit_ = true;
  auto repository = repository_;  // kept alive for the load
  co_await repository->LoadAsync(settings_, token);
}

bool LocalUserWalletController::IsWalletCreated() const {
  if (IsDisposed() || !repository_) return false;
  const auto address = repository_->LocalWalletAddress();
  return address && !address->empty();
}

plat::Task<WalletBalance> LocalUserWalletController::GetTokenAsync(ETokenType tokenType, plat::CancellationToken token) {
  auto repository = repository_;
  if (!repository) throw std::logic_error("The wallet repository is not set.");
  // NT is read without a contract address, while the other types need the address and ABI of their
  // row in the token table.
  if (tokenType == ETokenType::NT) co_return co_await repository->GetNativeTokenAsync(token);
  co_return co_await repository->GetTokenAsync(tokenType, token);
}

plat::Task<WalletBalance> LocalUserWalletController::GetTokenAsync(ETokenType tokenType, std::string privateKey,
                                                                   plat::CancellationToken token) {
  auto repository = repository_;
  if (!repository) throw std::logic_error("The wallet repository is not set.");
  if (tokenType == ETokenType::NT) co_return co_await repository->GetNativeTokenUsePkAsync(std::move(privateKey), token);
  co_return co_await repository->GetTokenAsync(tokenType, std::move(privateKey), token);
}

plat::Task<std::shared_ptr<NftTokenIdList>> LocalUserWalletController::GetNftListAsync(ENonFungibleTokenType tokenType,
                                                                                       plat::CancellationToken token) {
  auto repository = repository_;
  if (!repository) throw std::logic_error("The wallet repository is not set.");
  co_return co_await repository->GetNftListAsync(tokenType, token);
}

plat::Task<std::shared_ptr<NftUrlData>> LocalUserWalletController::GetChainTackleJsonAsync(ENonFungibleTokenType tokenType,
                                                                                           std::uint32_t tokenId,
                                                                                           plat::CancellationToken token) {
  auto repository = repository_;
  if (!repository) throw std::logic_error("The wallet repository is not set.");
  std::optional<std::string> url;
  // A repository with no current chain also takes this branch, since it does not count as a main
  // net.
  if (!repository->IsMainNet()) {
    url = repository->GetChainNftJsonURL(tokenType, tokenId);
  } else {
    const auto reply = co_await repository->GetNftTokenUrlAsync(tokenType, tokenId, token);
    // A failed read gives no URL (its text is the failure value, never fetched).
    if (!reply.ErrorMessage || reply.ErrorMessage->empty()) url = reply.TokenUrl;
  }
  // One test covers a type without a metadata path, a failed tokenURI read and a URL that may not
  // be fetched; the caller gets null instead of an exception.
  if (!url || !LocalUserWalletRepository::IsFetchableMetadataUrl(*url)) co_return nullptr;
  const auto body = co_await kiv::KivHttp::GetAsync(*url, false, token, false, std::nullopt, {}, {}, true);
  if (!body || body->empty()) co_return nullptr;
  co_return std::make_shared<NftUrlData>(*body);
}

plat::Task<NativeTokenRead> LocalUserWalletController::GetNativeTokenAsync(LocalUserWalletCacheKind cacheKind,
                                                                           plat::CancellationToken token) {
  const WalletBalance read = co_await LocalUserWalletUtil::GetNativeTokenAsync(cacheKind, token);
  // An absent error becomes empty text, so an empty second field means that the read reported no
  // error.
  co_return NativeTokenRead{read.amount, read.error.value_or("")};
}

}  // namespace nerolu
