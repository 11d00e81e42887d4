#pragma once
// IView: what the view updater and the view models use of a view.

#include <cstdint>
#include <memory>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

class IViewModelBase;

class IView {
 public:
  virtual ~IView() = default;

  /// The bound view model, or null.
  [[nodiscard]] virtual std::shared_ptr<IViewModelBase> ViewModel() const = 0;
  /// Binds the model; with `isForceUpdateView` also draws at once and registers the view.
  virtual void SetViewModel(std::shared_ptr<IViewModelBase> viewModel, bool isForceUpdateView) = 0;
  /// The awaitable form of SetViewModel.
  virtual plat::Task<> SetViewModelAsync(std::shared_ptr<IViewModelBase> viewModel,
                                         plat::CancellationToken cancelToken, bool isForceUpdateView) = 0;
  /// Redraws the view for the bits of `updateFlag`.
  virtual plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) = 0;
  /// Redraws the view, then each child view's subtree in turn.
  virtual plat::Task<> UpdateViewRecursionAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) = 0;
  /// Cancelled when the view's object is destroyed.
  [[nodiscard]] virtual plat::CancellationToken DestroyCancellationToken() = 0;
};

}  // namespace kiv
