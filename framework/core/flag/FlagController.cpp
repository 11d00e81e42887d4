/*
 * Runs each flag operation of the installed adapter, with the four asynchronous ones sharing a
 * single coroutine, RunAsync. They differ only in the Operation value, which selects the adapter
 * call made between the two hooks. The synchronous queries go straight to the adapter through
 * RequireAdapter, except Is, which answers false when there is none.
 */
#include "framework/core/flag/FlagController.h"

#include <exception>
#include <stdexcept>

namespace kiv {

namespace {

std::logic_error NoAdapter() { return std::logic_error("FlagController: no flag data adapter is installed"); }

}  // namespace

// Static, with its arguments taken by value: the coroutine holds its own hooks and a share of the
// adapter, so SetAdapter or a new hook during the wait does not affect it.
plat::Task<> FlagController::RunAsync(std::function<void()> pre, std::function<void()> post,
                                      std::shared_ptr<IFlagDataAdapter> adapter, Operation operation,
                                      std::int64_t flagId, bool value, plat::CancellationToken cancellationToken) {
  // Outside the try block: if this hook throws, neither the adapter nor the post hook runs.
  if (pre) pre();
  std::exception_ptr failure;
  try {
    // Thrown inside the try block so that the post hook still runs.
    if (!adapter) throw NoAdapter();
    plat::Task<> run;
    switch (operation) {
      case Operation::Load: run = adapter->LoadAsync(cancellationToken); break;
      case Operation::Set: run = adapter->SetFlagAsync(flagId, value, cancellationToken); break;
      case Operation::Clear: run = adapter->ClearAsync(cancellationToken); break;
      case Operation::Delete: run = adapter->DeleteAsync(cancellationToken); break;
    }
    co_await run;
  } catch (...) {
    failure = std::current_exception();
  }
  // The post hook closes what the pre hook opened, whatever the adapter did.
  if (post) post();
  // Rethrown only now, so the caller sees the adapter's failure after the post hook has finished.
  if (failure) std::rethrow_exception(failure);
}

plat::Task<> FlagController::LoadAsync(plat::CancellationToken cancellationToken) {
  // The id 0 and false only fill the parameters; RunAsync reads them for Set alone.
  return RunAsync(OnPreAsyncProc, OnPostAsyncProc, flagDataAdapter_, Operation::Load, 0, false,
                  std::move(cancellationToken));
}

plat::Task<> FlagController::SetAsync(std::int64_t flagId, bool value, plat::CancellationToken cancellationToken) {
  return RunAsync(OnPreAsyncProc, OnPostAsyncProc, flagDataAdapter_, Operation::Set, flagId, value,
                  std::move(cancellationToken));
}

plat::Task<> FlagController::ClearAsync(plat::CancellationToken cancellationToken) {
  return RunAsync(OnPreAsyncProc, OnPostAsyncProc, flagDataAdapter_, Operation::Clear, 0, false,
                  std::move(cancellationToken));
}

plat::Task<> FlagController::DeleteAsync(plat::CancellationToken cancellationToken) {
  return RunAsync(OnPreAsyncProc, OnPostAsyncProc, flagDataAdapter_, Operation::Delete, 0, false,
                  std::move(cancellationToken));
}

IFlagDataAdapter& FlagController::RequireAdapter() const {
  if (!flagDataAdapter_) throw NoAdapter();
  return *flagDataAdapter_;
}

bool FlagController::Is(std::int64_t flagId) const { return flagDataAdapter_ && flagDataAdapter_->CheckFlag(flagId); }

void FlagController::ForeachFlag(const IFlagDataAdapter::FlagAction& action) const {
  RequireAdapter().ForeachFlag(action);
}

std::int32_t FlagController::GetAllFlagNum() const { return RequireAdapter().GetAllFlagNum(); }
std::int32_t FlagController::GetAllTrueFlagNum() const { return RequireAdapter().GetAllTrueFlagNum(); }
std::int32_t FlagController::GetAllFalseFlagNum() const { return RequireAdapter().GetAllFalseFlagNum(); }

}  // namespace kiv
