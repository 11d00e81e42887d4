/*
 * Reads the player's deck through a cache and sends changes to it. Calls pass from the service,
 * which owns the cached flag, to the domain, which holds the lists and count of the last deck, and
 * on to the repository, which builds a request object for each call. A reply that carries a whole
 * deck replaces the held one. The flag is raised only after such a reply has been stored, and a
 * successful placement lowers it, since the placement's own reply is not used.
 */
#include "game/domain/deck/DeckInfo.h"

#include <utility>

#include "game/protocol/DeckOperations.h"

namespace nerolu {

// --- repository ------------------------------------------------------------------------------

plat::Task<std::shared_ptr<GetDeckInfoApiResult>> DeckInfoRepository::GetDeckInfoAsync(plat::CancellationToken token) const {
  return RunOperation(std::make_shared<GetDeckInfoGraphQLApi>(), "GetDeckInfoGraphQLApi", token);
}

plat::Task<std::shared_ptr<SetDeckItemApiResult>> DeckInfoRepository::SetDeckItemAsync(
    std::shared_ptr<DeckItemInput> deckItemInput, plat::CancellationToken token) const {
  auto api = std::make_shared<SetDeckItemGraphQLApi>();
  api->SetDeckItemInput(deckItemInput);
  return RunOperation(std::move(api), "SetDeckItemGraphQLApi", token);
}

plat::Task<std::shared_ptr<SetDeckItemsApiResult>> DeckInfoRepository::SetDeckItemsAsync(
    std::vector<std::shared_ptr<DeckItemInput>> deckItemInputs, plat::CancellationToken token) const {
  auto api = std::make_shared<SetDeckItemsGraphQLApi>();
  api->SetDeckItemInputs(deckItemInputs);
  return RunOperation(std::move(api), "SetDeckItemsGraphQLApi", token);
}

plat::Task<std::shared_ptr<IncreaseMaximumDeckItemsCountApiResult>> DeckInfoRepository::IncreaseMaximumDeckItemsCountAsync(
    plat::CancellationToken token) const {
  return RunOperation(std::make_shared<IncreaseMaximumDeckItemsCountGraphQLApi>(),
                      "IncreaseMaximumDeckItemsCountGraphQLApi", token);
}

plat::Task<std::shared_ptr<PrepareIncreasingMaximumDeckItemsCountApiResult>>
DeckInfoRepository::PrepareIncreasingMaximumDeckItemsCountAsync(plat::CancellationToken token) const {
  return RunOperation(std::make_shared<PrepareIncreasingMaximumDeckItemsCountGraphQLApi>(),
                      "PrepareIncreasingMaximumDeckItemsCountGraphQLApi", token);
}

// --- domain ----------------------------------------------------------------------------------

plat::Task<> DeckInfoDomain::LoadDeckInfoAsync(plat::CancellationToken token) {
  auto result = co_await deckInfoRepository_.GetDeckInfoAsync(token);
  SetDeckInfo(*result);
}

void DeckInfoDomain::SetDeckInfo(const GetDeckInfoApiResult& result) { SetDeckInfo(result.deck); }

void DeckInfoDomain::SetDeckInfo(const std::shared_ptr<Deck>& deck) {
  // Checked before the first assignment, so a reply without a deck leaves the previous lists and
  // count together.
  const Deck& d = *Required(deck, "deck");
  // Each of these assignments installs a new list object, so a page that copied the old list goes
  // on reading the old deck until it asks again. An absent array gives a loaded but empty list.
  deckHitRateEntityList_ = ::nerolu::DeckHitRateEntityList(d.hitRates);
  deckSkillEntityList_ = ::nerolu::DeckSkillEntityList(d.skills);
  deckItemEntityList_ = ::nerolu::DeckItemEntityList(d.items);
  MaximumDeckItemsCount = d.maximumDeckItemsCount;
}

plat::Task<> DeckInfoDomain::SetDeckItem(std::shared_ptr<DeckItemInput> deckItemInput, plat::CancellationToken token) {
  (void)co_await deckInfoRepository_.SetDeckItemAsync(std::move(deckItemInput), token);
}

plat::Task<> DeckInfoDomain::SetDeckItems(std::vector<std::shared_ptr<DeckItemInput>> deckItemInputs,
                                          plat::CancellationToken token) {
  (void)co_await deckInfoRepository_.SetDeckItemsAsync(std::move(deckItemInputs), token);
}

plat::Task<> DeckInfoDomain::IncreaseMaximumDeckItemsCount(plat::CancellationToken token) {
  auto result = co_await deckInfoRepository_.IncreaseMaximumDeckItemsCountAsync(token);
  // The reply to the increase carries a whole deck, so hit rates, skills and cells are replaced
  // along with the count.
  SetDeckInfo(result->increaseMaximumDeckItemsCount);
}

plat::Task<> DeckInfoDomain::PrepareIncreasingMaximumDeckItemsCountAsync(plat::CancellationToken token) {
  auto result = co_await deckInfoRepository_.PrepareIncreasingMaximumDeckItemsCountAsync(token);
  SetPrepareIncreasingMaximumDeckItemsCount(*result);
}

void DeckInfoDomain::SetPrepareIncreasingMaximumDeckItemsCount(const PrepareIncreasingMaximumDeckItemsCountApiResult& result) {
  // The record is taken without a check: a reply that lacks it leaves an empty entity, which
  // callers can tell by IsEmpty.
  prepareIncreasingMaximumDeckItemsCountEntity_ =
      ::nerolu::PrepareIncreasingMaximumDeckItemsCountEntity(result.prepareIncreasingMaximumDeckItemsCount);
}

// --- service ---------------------------------------------------------------------------------

DeckInfoService::DeckInfoService(plat::di::IObjectResolver* lifetimeScope) : DomainServiceBase(lifetimeScope) {}

ReadTask<std::shared_ptr<DeckInfoDomain>> DeckInfoService::GetDeckInfoAsync(bool isForce, plat::CancellationToken token) {
  // A forced read lowers the flag before loading, so if that load fails, the next plain read loads
  // again instead of returning the old deck. A hit hands out the shared domain itself, not a copy
  // of its lists.
  if (isForce)
    isCached_ = false;
  else if (isCached_)
    return ReadTask<std::shared_ptr<DeckInfoDomain>>::Ready(deckInfoDomain_);
  return ReadTask<std::shared_ptr<DeckInfoDomain>>(LoadAsync(std::move(token)));
}

plat::Task<std::shared_ptr<DeckInfoDomain>> DeckInfoService::LoadAsync(plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = deckInfoDomain_;
  co_await domain->LoadDeckInfoAsync(token);
  // Reached only when the load succeeded, because a failure throws out of the co_await above.
  isCached_ = true;
  co_return domain;
}

plat::Task<> DeckInfoService::SetDeckItem(std::shared_ptr<DeckItemInput> deckItemInput, plat::CancellationToken token) {
  const auto call = BeginCall(token);
  co_await deckInfoDomain_->SetDeckItem(std::move(deckItemInput), token);
  // Lowered after the await, so a placement that throws leaves the cached state alone.
  isCached_ = false;
}

plat::Task<> DeckInfoService::SetDeckItems(std::vector<std::shared_ptr<DeckItemInput>> deckItemInputs,
                                           plat::CancellationToken token) {
  const auto call = BeginCall(token);
  co_await deckInfoDomain_->SetDeckItems(std::move(deckItemInputs), token);
  isCached_ = false;
}

plat::Task<std::shared_ptr<DeckInfoDomain>> DeckInfoService::IncreaseMaximumDeckItemsCount(plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = deckInfoDomain_;
  co_await domain->IncreaseMaximumDeckItemsCount(token);
  // A deck marked stale by an earlier placement counts as cached again, because the reply just
  // stored came from the server.
  isCached_ = true;
  co_return domain;
}

plat::Task<PrepareIncreasingMaximumDeckItemsCountEntity> DeckInfoService::PrepareIncreasingMaximumDeckItemsCountAsync(
    plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = deckInfoDomain_;
  co_await domain->PrepareIncreasingMaximumDeckItemsCountAsync(token);
  // The returned copy shares its record with the domain. The cached flag stays as it is, since the
  // held deck has not changed.
  co_return domain->PrepareIncreasingMaximumDeckItemsCountEntity();
}

}  // namespace nerolu
