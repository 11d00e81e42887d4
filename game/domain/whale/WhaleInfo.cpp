/*
 * Sends the whale queries and stores their replies as entity lists. Each domain load awaits one
 * repository request and hands the reply to the matching setter, which rebuilds its list whole.
 * The home query fills the same two lists as the separate current-whale and splash loads, so
 * whichever load finished last decides what those accessors return. Freshness isn't tracked here:
 * every load call sends a request.
 */
#include "game/domain/whale/WhaleInfo.h"

#include <utility>

#include "game/protocol/RankingOperations.h"

namespace nerolu {

plat::Task<std::shared_ptr<GetCurrentWhalesApiResult>> WhaleInfoRepository::LoadWhaleInfoAsync(
    plat::CancellationToken token) const {
  return RunOperation(std::make_shared<GetCurrentWhalesGraphQLApi>(), "GetCurrentWhalesGraphQLApi", token);
}

plat::Task<std::shared_ptr<GetWhaleHistoryApiResult>> WhaleInfoRepository::LoadWhaleHistoryAsync(
    std::optional<std::uint64_t> itemMasterId, plat::CancellationToken token) const {
  auto api = std::make_shared<GetWhaleHistoryGraphQLApi>();
  // Without an id the setter isn't called at all, which keeps "no filter" distinct from an id of
  // 0.
  if (itemMasterId) api->SetItemMasterId(*itemMasterId);
  return RunOperation(std::move(api), "GetWhaleHistoryGraphQLApi", token);
}

plat::Task<std::shared_ptr<GetWhaleHistoryWhalesApiResult>> WhaleInfoRepository::LoadWhaleHistoryWhalesAsync(
    plat::CancellationToken token) const {
  return RunOperation(std::make_shared<GetWhaleHistoryWhalesGraphQLApi>(), "GetWhaleHistoryWhalesGraphQLApi", token);
}

plat::Task<std::shared_ptr<GetWhaleSplashesApiResult>> WhaleInfoRepository::LoadWhaleSplashesAsync(
    std::optional<plat::DateTime> checkSince, plat::CancellationToken token) const {
  auto api = std::make_shared<GetWhaleSplashesGraphQLApi>();
  if (checkSince) api->SetCheckSince(*checkSince);
  return RunOperation(std::move(api), "GetWhaleSplashesGraphQLApi", token);
}

plat::Task<std::shared_ptr<GetHomeWhalesInfoApiResult>> WhaleInfoRepository::LoadHomeWhalesInfoAsync(
    std::optional<plat::DateTime> checkSince, plat::CancellationToken token) const {
  auto api = std::make_shared<GetHomeWhalesInfoGraphQLApi>();
  if (checkSince) api->SetCheckSince(*checkSince);
  return RunOperation(std::move(api), "GetHomeWhalesInfoGraphQLApi", token);
}

plat::Task<> WhaleInfoDomain::LoadWhaleInfoAsync(plat::CancellationToken token) {
  // The setter runs only after the await has succeeded, so a request that throws leaves the
  // earlier list in place. The temporary shared_ptr lives until the end of the full expression,
  // which keeps the reference valid inside the setter.
  SetWhaleInfo(*co_await whaleInfoRepository_.LoadWhaleInfoAsync(token));
}

plat::Task<> WhaleInfoDomain::LoadWhaleHistoryAsync(std::optional<std::uint64_t> itemMasterId, plat::CancellationToken token) {
  // The stored list doesn't record which id it was loaded for: after loads for 7 and then 9, only
  // the reply for 9 is held.
  SetWhaleHistory(*co_await whaleInfoRepository_.LoadWhaleHistoryAsync(itemMasterId, token));
}

plat::Task<> WhaleInfoDomain::LoadWhaleHistoryWhalesAsync(plat::CancellationToken token) {
  SetWhaleHistoryWhales(*co_await whaleInfoRepository_.LoadWhaleHistoryWhalesAsync(token));
}

plat::Task<> WhaleInfoDomain::LoadWhaleSplashesAsync(std::optional<plat::DateTime> checkSince, plat::CancellationToken token) {
  SetWhaleSplashes(*co_await whaleInfoRepository_.LoadWhaleSplashesAsync(checkSince, token));
}

plat::Task<> WhaleInfoDomain::LoadHomeWhalesInfoAsync(std::optional<plat::DateTime> checkSince,
                                                      plat::CancellationToken token) {
  SetHomeWhalesInfo(*co_await whaleInfoRepository_.LoadHomeWhalesInfoAsync(checkSince, token));
}

void WhaleInfoDomain::SetWhaleInfo(const GetCurrentWhalesApiResult& result) {
  // Assigning a newly built list drops whales that are missing from the reply; nothing is merged
  // with the earlier contents.
  whaleInfoEntityList_ = WhaleCurrentEntityList(result.currentWhales);
}

void WhaleInfoDomain::SetWhaleHistory(const GetWhaleHistoryApiResult& result) {
  // The type needs its ::nerolu:: qualifier because the accessor of the same name hides it inside
  // the class. WhaleCurrentEntityList has no such accessor and goes unqualified.
  whaleHistoryEntityList_ = ::nerolu::WhaleHistoryEntityList(result.whaleHistory);
}

void WhaleInfoDomain::SetWhaleHistoryWhales(const GetWhaleHistoryWhalesApiResult& result) {
  whaleHistoryWhalesEntityList_ = ::nerolu::WhaleHistoryWhalesEntityList(result.whaleHistoryWhales);
}

void WhaleInfoDomain::SetWhaleSplashes(const GetWhaleSplashesApiResult& result) {
  whaleSplashesEntityList_ = ::nerolu::WhaleSplashesEntityList(result.whaleSplashes);
}

// Both lists come from one result with no suspension between the assignments, so a coroutine
// resumed on the same thread never sees a new whale list beside old splashes.
void WhaleInfoDomain::SetHomeWhalesInfo(const GetHomeWhalesInfoApiResult& result) {
  whaleInfoEntityList_ = WhaleCurrentEntityList(result.currentWhales);
  whaleSplashesEntityList_ = ::nerolu::WhaleSplashesEntityList(result.whaleSplashes);
}

}  // namespace nerolu
