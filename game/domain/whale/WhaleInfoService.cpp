/*
 * Serves the whale lists from the domain while they are fresh and loads them again otherwise. Each
 * getter follows one pattern: an expired stamp or a forced read clears the flag, a flag still set
 * answers at once, and anything else starts the matching load coroutine. The loads set flag and
 * stamp only after the request has succeeded. The home pair shares its two lists with the single
 * reads, so its flag is true only while both of theirs are.
 */
#include "game/domain/whale/WhaleInfoService.h"

#include <stdexcept>
#include <utility>

namespace nerolu {

WhaleInfoService::WhaleInfoService(std::shared_ptr<const ProjectSettings> projectSettings,
                                   plat::di::IObjectResolver* lifetimeScope)
    : DomainServiceBase(lifetimeScope), projectSettings_(std::move(projectSettings)) {
  // Expired dereferences the settings on each read, so a null pointer is refused here at
  // construction.
  if (!projectSettings_) throw std::invalid_argument("WhaleInfoService needs the project settings");
}

ReadTask<WhaleCurrentEntityList> WhaleInfoService::GetWhaleCurrentAsync(bool isForce, plat::CancellationToken token) {
  // Clearing also drops the home pair, since the coming load replaces one of its halves. On the
  // very first read the flag is false, so the load runs whatever Expired says of the default
  // stamp.
  if (Expired(whaleCurrentCacheUtcDateTime_) || isForce)
    ClearInfoCache();
  else if (isInfoCached_)
    return ReadTask<WhaleCurrentEntityList>::Ready(whaleInfoDomain_->WhaleInfoEntityList());
  return ReadTask<WhaleCurrentEntityList>(LoadCurrentAsync(std::move(token)));
}

plat::Task<WhaleCurrentEntityList> WhaleInfoService::LoadCurrentAsync(plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = whaleInfoDomain_;
  co_await domain->LoadWhaleInfoAsync(token);
  // Set after the await, so a load that throws leaves the list uncached and the next read tries
  // again.
  isInfoCached_ = true;
  whaleCurrentCacheUtcDateTime_ = plat::DateTime::UtcNow();
  co_return domain->WhaleInfoEntityList();
}

ReadTask<WhaleHistoryEntityList> WhaleInfoService::GetWhaleHistoryAsync(std::optional<std::uint64_t> itemMasterId,
                                                                        bool isForce, plat::CancellationToken token) {
  // The id plays no part in this test. After a load for id 7, an unforced read for id 9 gets the
  // list for 7 while it is fresh, so a caller that changes the id has to pass isForce.
  if (Expired(whaleHistoryCacheUtcDateTime_) || isForce)
    ClearHistoryCache();
  else if (isHistoryCached_)
    return ReadTask<WhaleHistoryEntityList>::Ready(whaleInfoDomain_->WhaleHistoryEntityList());
  return ReadTask<WhaleHistoryEntityList>(LoadHistoryAsync(itemMasterId, std::move(token)));
}

plat::Task<WhaleHistoryEntityList> WhaleInfoService::LoadHistoryAsync(std::optional<std::uint64_t> itemMasterId,
                                                                      plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = whaleInfoDomain_;
  co_await domain->LoadWhaleHistoryAsync(itemMasterId, token);
  isHistoryCached_ = true;
  // The stamp is taken when the reply has been stored, so time spent waiting for the server
  // doesn't shorten the list's fresh period.
  whaleHistoryCacheUtcDateTime_ = plat::DateTime::UtcNow();
  co_return domain->WhaleHistoryEntityList();
}

ReadTask<WhaleHistoryWhalesEntityList> WhaleInfoService::GetWhaleHistoryWhalesAsync(bool isForce,
                                                                                    plat::CancellationToken token) {
  // This list has its own flag and stamp; reloading the history doesn't refresh it, nor the other
  // way round.
  if (Expired(whaleHistoryWhalesCacheUtcDateTime_) || isForce)
    ClearHistoryWhalesCache();
  else if (isHistoryWhalesCached_)
    return ReadTask<WhaleHistoryWhalesEntityList>::Ready(whaleInfoDomain_->WhaleHistoryWhalesEntityList());
  return ReadTask<WhaleHistoryWhalesEntityList>(LoadHistoryWhalesAsync(std::move(token)));
}

plat::Task<WhaleHistoryWhalesEntityList> WhaleInfoService::LoadHistoryWhalesAsync(plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = whaleInfoDomain_;
  co_await domain->LoadWhaleHistoryWhalesAsync(token);
  isHistoryWhalesCached_ = true;
  whaleHistoryWhalesCacheUtcDateTime_ = plat::DateTime::UtcNow();
  co_return domain->WhaleHistoryWhalesEntityList();
}

ReadTask<WhaleSplashesEntityList> WhaleInfoService::GetWhaleSplashesAsync(std::optional<plat::DateTime> checkSince,
                                                                          bool isForce, plat::CancellationToken token) {
  // As with the history id, a different checkSince alone doesn't cause a load. Clearing here makes
  // the home pair stale too, because it contains the splashes.
  if (Expired(whaleSplashesCacheUtcDateTime_) || isForce)
    ClearSplashesCache();
  else if (isSplashesCached_)
    return ReadTask<WhaleSplashesEntityList>::Ready(whaleInfoDomain_->WhaleSplashesEntityList());
  return ReadTask<WhaleSplashesEntityList>(LoadSplashesAsync(checkSince, std::move(token)));
}

plat::Task<WhaleSplashesEntityList> WhaleInfoService::LoadSplashesAsync(std::optional<plat::DateTime> checkSince,
                                                                        plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = whaleInfoDomain_;
  co_await domain->LoadWhaleSplashesAsync(checkSince, token);
  isSplashesCached_ = true;
  whaleSplashesCacheUtcDateTime_ = plat::DateTime::UtcNow();
  co_return domain->WhaleSplashesEntityList();
}

ReadTask<HomeWhalesInfo> WhaleInfoService::GetHomeWhalesInfoAsync(std::optional<plat::DateTime> checkSince, bool isForce,
                                                                  plat::CancellationToken token) {
  // Only the home flag is dropped, not those of the two single lists. If the home load then fails,
  // they can still answer from what they held.
  if (Expired(whaleHomeWhalesInfoCacheUtcDateTime_) || isForce)
    isHomeWhalesInfoCached_ = false;
  else if (isHomeWhalesInfoCached_)
    return ReadTask<HomeWhalesInfo>::Ready(
        HomeWhalesInfo(whaleInfoDomain_->WhaleInfoEntityList(), whaleInfoDomain_->WhaleSplashesEntityList()));
  return ReadTask<HomeWhalesInfo>(LoadHomeAsync(checkSince, std::move(token)));
}

plat::Task<HomeWhalesInfo> WhaleInfoService::LoadHomeAsync(std::optional<plat::DateTime> checkSince,
                                                           plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = whaleInfoDomain_;
  co_await domain->LoadHomeWhalesInfoAsync(checkSince, token);
  // Setting all three flags lets a following unforced read of the current whales or the splashes
  // answer without a request of its own.
  isInfoCached_ = isSplashesCached_ = isHomeWhalesInfoCached_ = true;
  // One clock reading serves all three stamps, so the pair and its two halves expire together
  // unless a single load renews one of them.
  const auto now = plat::DateTime::UtcNow();
  whaleHomeWhalesInfoCacheUtcDateTime_ = now;
  whaleCurrentCacheUtcDateTime_ = now;
  whaleSplashesCacheUtcDateTime_ = now;
  co_return HomeWhalesInfo(domain->WhaleInfoEntityList(), domain->WhaleSplashesEntityList());
}

}  // namespace nerolu
