/*
 * Fetches the server's version record, keeps it, and answers feature and rate questions from the
 * held copy. A read passes from the service through the domain to the repository's GraphQL
 * request, and isCached_ decides whether that request is made at all. The question methods don't
 * look at isCached_, so after a cleared cache they still answer from the last stored record until
 * a load replaces it. The static facade forwards to the service bound last and falls back to false
 * or zero without one.
 */
#include "game/domain/version/VersionInfo.h"

#include <algorithm>
#include <utility>

#include "framework/core/facade/FacadeSlot.h"
#include "framework/data/graphql/GraphQLExtraData.h"
#include "game/domain/common/DomainCall.h"
#include "game/protocol/AccountOperations.h"

namespace nerolu {

plat::Task<std::shared_ptr<GetVersionApiResult>> VersionInfoRepository::GetVersionAsync(
    bool isDisableFatalError, plat::CancellationToken token) const {
  auto api = std::make_shared<GetVersionGraphQLApi>();
  auto extra = std::make_shared<kiv::GraphQLExtraData>();
  // The flag belongs to this one request, so it is set on the extra data before the api object is
  // moved into RunOperation.
  extra->IsDisableFatalError = isDisableFatalError;
  api->SetExtraData(std::move(extra));
  return RunOperation(std::move(api), "GetVersionGraphQLApi", std::move(token));
}

plat::Task<> VersionInfoDomain::LoadVersionInfoAsync(bool isDisableFatalError, plat::CancellationToken token) {
  auto result = co_await versionInfoRepository_.GetVersionAsync(isDisableFatalError, token);
  SetVersionInfo(std::move(result));
}

ReadTask<VersionInfoEntity> VersionInfoService::GetVersionInfoAsync(bool isDisableFatalError, bool isForce,
                                                                    plat::CancellationToken token) {
  // Dropping the flag before the load means that a forced read which fails leaves the next
  // unforced read to ask the server again.
  if (isForce)
    isCached_ = false;
  else if (isCached_)
    return ReadTask<VersionInfoEntity>::Ready(versionInfoDomain_->VersionInfoEntity());
  return ReadTask<VersionInfoEntity>(LoadAsync(isDisableFatalError, std::move(token)));
}

plat::Task<VersionInfoEntity> VersionInfoService::LoadAsync(bool isDisableFatalError, plat::CancellationToken token) {
  const auto call = BeginCall(token);
  // This shared_ptr copy keeps the domain alive across the suspension points below.
  auto domain = versionInfoDomain_;
  if (!isDisableFatalError) {
    co_await domain->LoadVersionInfoAsync(false, token);
  } else {
    // The caller asked for no fatal handling: a request that stored nothing completes with
    // what was held, uncached, and the caller tells it apart by IsEnable.
    bool stored = true;
    try {
      co_await domain->LoadVersionInfoAsync(true, token);
    } catch (const DomainCallException&) {
      // Only DomainCallException ends in the held entity; any other exception leaves the coroutine
      // with isCached_ untouched.
      stored = false;
    }
    if (!stored) co_return domain->VersionInfoEntity();
  }
  isCached_ = true;
  co_return domain->VersionInfoEntity();
}

bool VersionInfoService::HasFeature(std::string_view featureName) const noexcept {
  const auto& info = versionInfoDomain_->VersionInfoEntity().VersionInfo;
  // Each level of the record may be absent, and null entries in the list are skipped below. A list
  // of null and "chat" matches "chat" but not "Chat".
  if (!info || !info->versions || !info->versions->features) return false;
  const auto& features = *info->versions->features;
  return std::any_of(features.begin(), features.end(),
                     [&](const std::optional<std::string>& f) { return f && *f == featureName; });
}

bool VersionInfoService::IsServiceEndMode() const noexcept { return IsServiceEndModeFeatureEnabled(); }

plat::Decimal VersionInfoService::GetEthUsdRate() const noexcept {
  const auto& info = versionInfoDomain_->VersionInfoEntity().VersionInfo;
  if (!info || !info->usdRates || !info->usdRates->nt) return plat::Decimal::Zero;
  // Zero stands for a missing rate and for unreadable text alike, so a caller can't tell them
  // apart and must not divide by the result untested.
  return plat::Decimal::TryParse(*info->usdRates->nt).value_or(plat::Decimal::Zero);
}

// --- facade ----------------------------------------------------------------------------------

namespace {
// The service the facade object bound last (held weakly).
kiv::FacadeSlot<VersionInfoService> g_versionInfoService{"VersionInfoUtil"};
// The returned shared_ptr keeps the service alive for the whole of the facade call that asked for
// it.
std::shared_ptr<VersionInfoService> Bound() noexcept { return g_versionInfoService.Get(); }
}  // namespace

VersionInfoUtil::VersionInfoUtil(const std::shared_ptr<VersionInfoService>& versionInfoService) {
  g_versionInfoService.Bind(versionInfoService, this);
}

VersionInfoUtil::~VersionInfoUtil() { Dispose(); }

void VersionInfoUtil::Dispose() {
  // Only the facade that bound the service unbinds it (a newer scope may have rebound).
  g_versionInfoService.Unbind(this);
}

void VersionInfoUtil::ClearCache() noexcept {
  if (auto s = Bound()) s->ClearCache();
}

bool VersionInfoUtil::IsServiceEndMode() noexcept {
  auto s = Bound();
  return s && s->IsServiceEndMode();
}

// Name goes unused here: the service's check of the same name already picks the feature, so a pair
// added to the list yields both methods.
#define NEROLU_DEFINE_STATIC_CHECK(Check, Name) \
  bool VersionInfoUtil::Check() noexcept {      \
    auto s = Bound();                           \
    return s && s->Check();                     \
  }
NEROLU_VERSION_FEATURE_CHECKS(NEROLU_DEFINE_STATIC_CHECK)
#undef NEROLU_DEFINE_STATIC_CHECK

plat::Decimal VersionInfoUtil::GetEthUsdRate() noexcept {
  auto s = Bound();
  return s ? s->GetEthUsdRate() : plat::Decimal::Zero;
}

}  // namespace nerolu
