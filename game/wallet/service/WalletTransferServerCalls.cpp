/*
 * Runs six wallet transfer operations against the game server, each as a coroutine that builds a
 * fresh API object, sets its input and hands it to RunTransferCallAsync. That helper alone
 * executes the call, checks the outcome and turns a failure into an exception, so the public
 * methods differ just in operation, input and the text used in errors. No state is kept between
 * calls: a preview leaves nothing behind for the request that may follow it.
 */
#include "game/wallet/service/WalletTransferServerCalls.h"

#include <utility>
#include <vector>

#include "framework/data/api/KivDataApi.h"
#include "game/protocol/AllRecords.h"
#include "game/protocol/WalletOperations.h"

namespace nerolu {

namespace {

// Owned through IDataApi, so this file compiles no operation's request code.
template <class Api>
std::shared_ptr<Api> NewTransferApi() {
  // The first shared_ptr takes ownership as IDataApi, so the object is deleted through that base,
  // which therefore needs a virtual destructor. The returned pointer shares that ownership but
  // points at the concrete Api, so callers can still reach its setters and GetResult.
  Api* api = new Api();
  std::shared_ptr<kiv::IDataApi> owner(static_cast<kiv::IDataApi*>(api));
  return std::shared_ptr<Api>(std::move(owner), api);
}

// The task's type follows from the Api's own GetResult, so a new operation needs no change here.
// The api is taken by value because the coroutine frame must keep it alive across the await;
// `what` is kept as a bare pointer, so pass a string literal. It begins the error text, as in "The
// NFT withdrawal failed."
template <class Api>
plat::Task<decltype(std::declval<Api&>().GetResult())> RunTransferCallAsync(std::shared_ptr<Api> api, const char* what,
                                                                             plat::CancellationToken token) {
  std::shared_ptr<kiv::IDataApi> run = api;
  co_await kiv::KivDataApi::ExecuteAsync(run, token);
  // Checked before the result type, so that a call cancelled meanwhile ends as a cancellation and
  // not as a WalletServerError.
  token.ThrowIfCancellationRequested();
  if (api->ResultType() != kiv::DataApiResultType::Success) throw WalletServerError(std::string(what) + " failed.");
  auto result = api->GetResult();
  // A run can succeed and still carry no result; throwing here means callers never receive a null
  // pointer.
  if (!result) throw WalletServerError(std::string(what) + " gave no reply.");
  co_return result;
}

// Shared by the preview and the request, so both send the same fields for the same arguments. The
// amount stays text and is passed on without being parsed or range-checked.
std::shared_ptr<RequestTransferringFungibleTokenInput> FungibleInput(ETokenType tokenType, std::string amount) {
  auto input = std::make_shared<RequestTransferringFungibleTokenInput>();
  input->amount = std::move(amount);
  input->SetTokenTypeValue(tokenType);
  return input;
}

std::shared_ptr<RequestTransferringNonFungibleTokenInput> NonFungibleInput(ENonFungibleTokenType nftType,
                                                                           std::uint64_t itemId) {
  auto input = std::make_shared<RequestTransferringNonFungibleTokenInput>();
  input->itemId = itemId;
  input->SetNftTypeValue(nftType);
  return input;
}

}  // namespace

plat::Task<std::shared_ptr<RegisterTransactionHashApiResult>> WalletTransferServerCalls::RegisterTransactionHashAsync(
    std::string transactionHash, plat::CancellationToken token) {
  auto api = NewTransferApi<RegisterTransactionHashGraphQLApi>();
  api->SetTransactionHash(std::move(transactionHash));
  co_return co_await RunTransferCallAsync(api, "The transaction hash registration", token);
}

plat::Task<std::shared_ptr<SpendingTransferHistoriesApiResult>> WalletTransferServerCalls::SpendingTransferHistoriesAsync(
    plat::CancellationToken token) {
  auto api = NewTransferApi<SpendingTransferHistoriesGraphQLApi>();
  auto input = std::make_shared<SpendingTransferHistoriesQueryInput>();
  // The kinds are fixed here and callers cannot choose them; to have another kind in the history,
  // add it to this list.
  input->SetKindsValue(std::vector<EContractKind>{EContractKind::NT, EContractKind::GT, EContractKind::UT,
                                                  EContractKind::TACKLE, EContractKind::TACKLE_BOX, EContractKind::ITEM});
  api->SetSpendingTransferHistoriesQueryInput(input);
  co_return co_await RunTransferCallAsync(api, "The spending history query", token);
}

plat::Task<std::shared_ptr<PrepareRequestingTransferringFungibleTokenApiResult>>
WalletTransferServerCalls::PrepareFungibleAsync(ETokenType tokenType, std::string amount, plat::CancellationToken token) {
  auto api = NewTransferApi<PrepareRequestingTransferringFungibleTokenGraphQLApi>();
  api->SetRequestTransferringFungibleTokenInput(FungibleInput(tokenType, std::move(amount)));
  co_return co_await RunTransferCallAsync(api, "The token withdrawal preview", token);
}

plat::Task<std::shared_ptr<RequestTransferringFungibleTokenApiResult>> WalletTransferServerCalls::RequestFungibleAsync(
    ETokenType tokenType, std::string amount, plat::CancellationToken token) {
  auto api = NewTransferApi<RequestTransferringFungibleTokenGraphQLApi>();
  // The input is built anew from the arguments, so the caller must pass the same token type and
  // amount it previewed.
  api->SetRequestTransferringFungibleTokenInput(FungibleInput(tokenType, std::move(amount)));
  co_return co_await RunTransferCallAsync(api, "The token withdrawal", token);
}

plat::Task<std::shared_ptr<PrepareRequestingTransferringNonFungibleTokenApiResult>>
WalletTransferServerCalls::PrepareNonFungibleAsync(ENonFungibleTokenType nftType, std::uint64_t itemId,
                                                   plat::CancellationToken token) {
  auto api = NewTransferApi<PrepareRequestingTransferringNonFungibleTokenGraphQLApi>();
  api->SetRequestTransferringNonFungibleTokenInput(NonFungibleInput(nftType, itemId));
  co_return co_await RunTransferCallAsync(api, "The NFT withdrawal preview", token);
}

plat::Task<std::shared_ptr<RequestTransferringNonFungibleTokenApiResult>> WalletTransferServerCalls::RequestNonFungibleAsync(
    ENonFungibleTokenType nftType, std::uint64_t itemId, plat::CancellationToken token) {
  auto api = NewTransferApi<RequestTransferringNonFungibleTokenGraphQLApi>();
  api->SetRequestTransferringNonFungibleTokenInput(NonFungibleInput(nftType, itemId));
  co_return co_await RunTransferCallAsync(api, "The NFT withdrawal", token);
}

}  // namespace nerolu
