/*
 * Static entry points that pass data API runs and master data updates to whichever executor and
 * updater are currently bound. Constructing a KivDataApi binds its pair, replacing an earlier one,
 * and Dispose unbinds it. The bindings and the password share one process-wide Slots object, and
 * the password outlasts Dispose.
 */
#include "framework/data/KivDataApi.h"

#include <stdexcept>
#include <utility>

#include "platform/engine/Application.h"

namespace kiv {

namespace {

struct Slots {
  std::shared_ptr<DataApiExecutor> executor;
  std::shared_ptr<IMasterDataUpdater> masterDataUpdater;
  std::string dataApiPassword;
};

// A function-local static is built on first use, so callers do not depend on the initialisation
// order of other statics.
Slots& Bound() {
  static Slots slots;
  return slots;
}

}  // namespace

KivDataApi::KivDataApi(std::shared_ptr<DataApiExecutor> executor, std::shared_ptr<IMasterDataUpdater> masterDataUpdater)
    : executor_(std::move(executor)), masterDataUpdater_(std::move(masterDataUpdater)) {
  Bound().executor = executor_;
  Bound().masterDataUpdater = masterDataUpdater_;
}

KivDataApi::~KivDataApi() = default;

void KivDataApi::Dispose() noexcept {
  // Each slot is emptied only if it still holds this object's own pointer: if B was constructed
  // after A, disposing A leaves B's different executor bound.
  if (Bound().executor == executor_) Bound().executor.reset();
  if (Bound().masterDataUpdater == masterDataUpdater_) Bound().masterDataUpdater.reset();
  executor_.reset();
  masterDataUpdater_.reset();
}

const std::string& KivDataApi::DataApiPassword() noexcept { return Bound().dataApiPassword; }

void KivDataApi::SetDataApiPassword(std::string iv) { Bound().dataApiPassword = std::move(iv); }

plat::Task<> KivDataApi::ExecuteAsync(std::shared_ptr<IDataApi> dataApi, plat::CancellationToken token) {
  // The local shared_ptr keeps the executor alive across the co_await, even if Dispose empties the
  // slot meanwhile.
  const auto executor = Bound().executor;
  if (!executor) {
    // A run that silently did nothing would look like a completed save or request.
    if (dataApi) dataApi->SetResultType(DataApiResultType::Error);
    plat::Debug::LogError("KivDataApi: no data-API executor is bound; the data API was not run");
    throw std::logic_error("KivDataApi: no data-API executor is bound");
  }
  plat::Task<> run = executor->ExecuteAsync(std::move(dataApi), std::move(token));
  co_await run;
}

plat::Task<> KivDataApi::ExecuteDoNotRetryAsync(std::shared_ptr<IDataApi> dataApi, plat::CancellationToken token) {
  plat::Task<> run = ExecuteAsync(std::move(dataApi), std::move(token));
  co_await run;
}

plat::Task<> KivDataApi::UpdateMasterAsync(plat::CancellationToken token) {
  const auto updater = Bound().masterDataUpdater;
  // Having no updater counts as nothing to do and completes normally, whereas a missing executor
  // throws.
  if (!updater) co_return;
  plat::Task<> run = updater->UpdateMasterAsync(std::move(token));
  co_await run;
}

std::shared_ptr<DataApiExecutor> KivDataApi::Executor() noexcept { return Bound().executor; }

}  // namespace kiv
