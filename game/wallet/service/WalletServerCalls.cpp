/*
 * Runs the wallet's server operations along one common path: an API object is created, given its
 * inputs where it needs them, executed and asked for its result. A run that does not succeed, or
 * that succeeds without a reply, ends in a WalletServerError whose text names the operation. No
 * state is kept between calls, since each one builds its own API object.
 */
#include "game/wallet/service/WalletServerCalls.h"

#include <utility>

#include "framework/data/api/KivDataApi.h"
#include "game/protocol/AllRecords.h"
#include "game/protocol/WalletOperations.h"

namespace nerolu {

namespace {

// Owned through IDataApi, so this file compiles no operation's request code.
template <class Api>
std::shared_ptr<Api> NewApi() {
  // The returned pointer shares ownership with owner but points at the concrete type, so the
  // caller can set inputs. The object is deleted through kiv::IDataApi, whose destructor therefore
  // has to be virtual.
  Api* api = new Api();
  std::shared_ptr<kiv::IDataApi> owner(static_cast<kiv::IDataApi*>(api));
  return std::shared_ptr<Api>(std::move(owner), api);
}

// Only the pointer what is kept across the suspension, so pass text that outlives the task, such
// as a string literal.
template <class Api>
plat::Task<decltype(std::declval<Api&>().GetResult())> RunAsync(std::shared_ptr<Api> api, const char* what,
                                                                 plat::CancellationToken token) {
  std::shared_ptr<kiv::IDataApi> run = api;
  co_await kiv::KivDataApi::ExecuteAsync(run, token);
  // Tested before the result type, so a cancelled run surfaces as a cancellation and not as a
  // WalletServerError.
  token.ThrowIfCancellationRequested();
  if (api->ResultType() != kiv::DataApiResultType::Success) throw WalletServerError(std::string(what) + " failed.");
  auto result = api->GetResult();
  if (!result) throw WalletServerError(std::string(what) + " gave no reply.");
  co_return result;
}

}  // namespace

plat::Task<std::shared_ptr<GetWalletInfoApiResult>> WalletServerCalls::GetWalletInfoAsync(plat::CancellationToken token) {
  co_return co_await RunAsync(NewApi<GetWalletInfoGraphQLApi>(), "The wallet information query", token);
}

plat::Task<> WalletServerCalls::UpdateMyWalletAddressAsync(std::string address, plat::CancellationToken token) {
  auto api = NewApi<UpdateMyWalletAddressGraphQLApi>();
  // Inputs must be set before RunAsync starts the request. The reply is dropped, but a missing one
  // still throws.
  api->SetNewWalletAddress(std::move(address));
  (void)co_await RunAsync(api, "The wallet address registration", token);
}

plat::Task<std::shared_ptr<GetSpendingInfoApiResult>> WalletServerCalls::GetSpendingInfoAsync(
    plat::CancellationToken token) {
  co_return co_await RunAsync(NewApi<GetSpendingInfoGraphQLApi>(), "The spending balance query", token);
}

plat::Task<std::shared_ptr<GetSpendingNftInfoApiResult>> WalletServerCalls::GetSpendingNftInfoAsync(
    plat::CancellationToken token) {
  auto api = NewApi<GetSpendingNftInfoGraphQLApi>();
  auto tackles = std::make_shared<TacklesQueryInput>();
  tackles->nftTransferable = true;
  auto boxes = std::make_shared<TackleBoxesQueryInput>();
  boxes->nftTransferable = true;
  auto items = std::make_shared<ItemsQueryInput>();
  items->nftTransferable = true;
  api->SetTacklesInput(tackles);
  api->SetTackleBoxesInput(boxes);
  api->SetItemsInput(items);
  co_return co_await RunAsync(api, "The spending NFT query", token);
}

}  // namespace nerolu
