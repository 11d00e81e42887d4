#pragma once
// KivServiceAsyncStartEntryPointBase: the base of the framework's and the game's start
// entry points. A start lists its services with AddService and starts them with
// InitializeServiceAsync in two phases:
//   1. every service's InitializeServiceAsync is called in list order (each runs to its
//      first real wait before the next is called, then they run on together), and the
//      phase ends when all have completed;
//   2. only then every service's OnAllServiceInitializedAsync, the same way.
// A service listed twice is started twice in each phase. A phase fails as soon as one
// of its tasks fails (the others keep running) and the start ends with that failure.
// Main thread only.

#include <memory>
#include <vector>

#include "framework/core/service/IService.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace kiv {

class KivServiceAsyncStartEntryPointBase : public plat::di::IAsyncStartable {
 public:
  /// Appends `service` to the start list (null is refused with std::invalid_argument).
  void AddService(std::shared_ptr<IService> service);

  /// The two-phase start of the services listed so far. The list is read when it is
  /// called; services added later are not started by it.
  [[nodiscard]] plat::Task<> InitializeServiceAsync(plat::CancellationToken cancelToken);

  /// The start list, in order.
  [[nodiscard]] const std::vector<std::shared_ptr<IService>>& ServiceList() const noexcept { return serviceList_; }

 private:
  std::vector<std::shared_ptr<IService>> serviceList_;
};

}  // namespace kiv
