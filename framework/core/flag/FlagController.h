#pragma once
// FlagController: the flag service. It forwards every operation to the flag data
// adapter that the game installs and wraps each asynchronous one in two hooks, which
// the start sequence sets to opening and closing the counted loading overlay:
//
//   flags->OnPreAsyncProc = [] { KivUI::OpenLoading(); };
//   flags->OnPostAsyncProc = [] { KivUI::CloseLoading(); };
//   flags->SetAdapter(adapter);
//   co_await flags->LoadAsync(token);
//
// Every asynchronous operation runs the pre hook, awaits the adapter, then runs the
// post hook, also when the adapter (or a missing adapter) failed, so that the
// overlay's count always comes back; the failure then passes to the caller. Each
// operation uses the hooks and the adapter in place when it starts. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/core/flag/IFlagDataAdapter.h"
#include "framework/core/service/ServiceBase.h"

namespace kiv {

class FlagController : public ServiceBase {
 public:
  /// Run before each asynchronous operation, when set.
  std::function<void()> OnPreAsyncProc;
  /// Run after each asynchronous operation, when set, whether it succeeded or failed.
  std::function<void()> OnPostAsyncProc;

  /// Installs the adapter (null uninstalls it).
  void SetAdapter(std::shared_ptr<IFlagDataAdapter> adapter) noexcept { flagDataAdapter_ = std::move(adapter); }
  /// The installed adapter, or null.
  [[nodiscard]] const std::shared_ptr<IFlagDataAdapter>& Adapter() const noexcept { return flagDataAdapter_; }

  /// The adapter's LoadAsync, SetFlagAsync, ClearAsync and DeleteAsync between the
  /// hooks. Without an adapter they fail with std::logic_error (after the pre hook,
  /// before the post hook).
  [[nodiscard]] plat::Task<> LoadAsync(plat::CancellationToken cancellationToken);
  [[nodiscard]] plat::Task<> SetAsync(std::int64_t flagId, bool value, plat::CancellationToken cancellationToken);
  [[nodiscard]] plat::Task<> ClearAsync(plat::CancellationToken cancellationToken);
  [[nodiscard]] plat::Task<> DeleteAsync(plat::CancellationToken cancellationToken);

  /// The adapter's CheckFlag; false without an adapter.
  [[nodiscard]] bool Is(std::int64_t flagId) const;
  /// Passed to the adapter; std::logic_error without one.
  void ForeachFlag(const IFlagDataAdapter::FlagAction& action) const;
  [[nodiscard]] std::int32_t GetAllFlagNum() const;
  [[nodiscard]] std::int32_t GetAllTrueFlagNum() const;
  [[nodiscard]] std::int32_t GetAllFalseFlagNum() const;

 private:
  enum class Operation { Load, Set, Clear, Delete };
  static plat::Task<> RunAsync(std::function<void()> pre, std::function<void()> post,
                               std::shared_ptr<IFlagDataAdapter> adapter, Operation operation, std::int64_t flagId,
                               bool value, plat::CancellationToken cancellationToken);
  IFlagDataAdapter& RequireAdapter() const;

  std::shared_ptr<IFlagDataAdapter> flagDataAdapter_;
};

}  // namespace kiv
