#pragma once
// DataApiExecutor: the service that runs a data API behind the counted loading overlay and
// waits, once per frame in the Update timing, until the data API reports its result.
//
// The overlay is opened (DataUiHook::openLoading) unless the extra data disables it, and
// closed once (not forced) however the wait ends. A run whose task fails before it sets a
// result ends as Error and its failure reaches the caller; a run that completes without
// setting a result ends as Error without a failure. Cancelling the token ends the wait
// with plat::OperationCanceledException (the data API observes the token itself).
//
//   co_await executor->ExecuteAsync(api, token);
//   if (api->ResultType() == DataApiResultType::Success) use(api->GetResult());

#include <memory>

#include "framework/core/service/ServiceBase.h"
#include "framework/data/api/IDataApi.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

class DataApiExecutor : public ServiceBase {
 public:
  /// Runs `dataApi` (its ExecuteAsync with `token`) as described above; the executor keeps
  /// the object alive until its run has completed, also past the executor's own end.
  [[nodiscard]] plat::Task<> ExecuteAsync(std::shared_ptr<IDataApi> dataApi, plat::CancellationToken token = {});

  /// Whether the overlay is wanted for `dataApi`: no extra data, or extra data that does
  /// not disable loading.
  [[nodiscard]] static bool IsLoadingWanted(const IDataApi& dataApi);
};

}  // namespace kiv
