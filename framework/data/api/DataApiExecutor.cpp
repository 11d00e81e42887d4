#include "framework/data/api/DataApiExecutor.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "framework/data/hook/DataUiHook.h"
#include "platform/async/Awaitables.h"

namespace kiv {

namespace {

/// Keeps the data API alive until its run has completed; a failure nobody observed goes to
/// the unobserved-failure hook.
plat::Task<> KeepUntilDone(std::shared_ptr<IDataApi> dataApi, plat::Task<> run) {
  co_await run;
  (void)dataApi;
}

void CloseLoadingIfWanted(const IDataApi& dataApi) {
  if (DataApiExecutor::IsLoadingWanted(dataApi) && DataUiHook::closeLoading) DataUiHook::closeLoading(false);
}

}  // namespace

bool DataApiExecutor::IsLoadingWanted(const IDataApi& dataApi) {
  const auto extraData = dataApi.ExtraData();
  return !extraData || !extraData->IsDisableLoading();
}

plat::Task<> DataApiExecutor::ExecuteAsync(std::shared_ptr<IDataApi> dataApi, plat::CancellationToken token) {
  if (!dataApi) throw std::invalid_argument("DataApiExecutor::ExecuteAsync: no data API");
  if (IsLoadingWanted(*dataApi) && DataUiHook::openLoading) DataUiHook::openLoading();

  std::exception_ptr failure;
  plat::Task<> run;
  try {
    dataApi->SetResultType(DataApiResultType::Executing);
    try {
      run = dataApi->ExecuteAsync(token);
    } catch (...) {
      run = plat::Task<>::FromException(std::current_exception());
    }
    IDataApi& api = *dataApi;
    const plat::Task<>& running = run;
    auto finished = plat::WaitUntil(
        [&api, &running] { return api.ResultType() != DataApiResultType::Executing || running.IsCompleted(); },
        plat::PlayerLoopTiming::Update, token);
    co_await finished;
    if (running.IsCompleted()) {
      if (std::exception_ptr runFailure = run.Exception()) {
        // The run failed: whatever it set, it ends as Error and the failure reaches the caller.
        dataApi->SetResultType(DataApiResultType::Error);
        failure = runFailure;
      } else if (dataApi->ResultType() == DataApiResultType::Executing) {
        // The run ended without a result (nothing found): it ends as Error.
        dataApi->SetResultType(DataApiResultType::Error);
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }

  CloseLoadingIfWanted(*dataApi);
  // forget: owns everything it uses (the data API and its running task)
  if (run.IsValid() && !run.IsCompleted()) KeepUntilDone(dataApi, std::move(run)).Forget();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace kiv
