/*
 * Forwards static calls to the executor and updater bound in two file-level slots. The constructor
 * stores both in members and binds them with itself as owner; the slots hold them weakly, so the
 * members keep them alive on the facade's behalf. Each call fetches its service afresh, so a
 * rebinding takes effect from the next call on. A missing executor is an error, while a missing
 * updater makes the update a no-op.
 */
#include "framework/data/api/KivDataApi.h"

#include <stdexcept>
#include <utility>

#include "framework/core/facade/FacadeSlot.h"
#include "platform/engine/Application.h"

namespace kiv {

namespace {

FacadeSlot<DataApiExecutor> g_executor{"KivDataApi.DataApiExecutor"};
FacadeSlot<IMasterDataUpdater> g_masterDataUpdater{"KivDataApi.MasterDataUpdater"};

/// A setting of the build, kept over reboots.
std::string& DataApiIv() {
  static std::string iv;
  return iv;
}

/// The bound updater; none once it is gone or disposed (when it is a framework service).
std::shared_ptr<IMasterDataUpdater> MasterDataUpdater() {
  auto updater = g_masterDataUpdater.Get();
  // The updater interface has no disposal state, so the cast asks for it at run time. An empty
  // slot also fails the cast and falls through to return null.
  if (const auto* service = dynamic_cast<const IDisposeObject*>(updater.get()); service && service->IsDisposed()) {
    return nullptr;
  }
  return updater;
}

}  // namespace

KivDataApi::KivDataApi(std::shared_ptr<DataApiExecutor> executor, std::shared_ptr<IMasterDataUpdater> masterDataUpdater)
    : executor_(std::move(executor)), masterDataUpdater_(std::move(masterDataUpdater)) {
  g_executor.Bind(executor_, this);
  g_masterDataUpdater.Bind(masterDataUpdater_, this);
}

// Dispose may already have run; repeating it is harmless because the resets do nothing on null and
// the slots are unbound by owner.
KivDataApi::~KivDataApi() { Dispose(); }

void KivDataApi::Dispose() noexcept {
  g_executor.Unbind(this);
  g_masterDataUpdater.Unbind(this);
  executor_.reset();
  masterDataUpdater_.reset();
}

const std::string& KivDataApi::DataApiPassword() noexcept { return DataApiIv(); }

void KivDataApi::SetDataApiPassword(std::string iv) { DataApiIv() = std::move(iv); }

plat::Task<> KivDataApi::ExecuteAsync(std::shared_ptr<IDataApi> dataApi, plat::CancellationToken token) {
  // This local shared pointer lives in the coroutine frame and keeps the executor alive until the
  // run ends, even if the facade is disposed meanwhile.
  const auto executor = g_executor.Get();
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
  // Held across the await for the same reason as the executor in ExecuteAsync.
  const auto updater = MasterDataUpdater();
  if (!updater) co_return;
  plat::Task<> run = updater->UpdateMasterAsync(std::move(token));
  co_await run;
}

std::shared_ptr<DataApiExecutor> KivDataApi::Executor() noexcept { return g_executor.Get(); }

}  // namespace kiv
