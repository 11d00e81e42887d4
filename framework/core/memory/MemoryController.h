#pragma once
// MemoryController: answers the system's low-memory warning by unloading every loaded
// asset that nothing references any more, then running a full collection (plat::GC). It
// releases nothing itself.

#include <optional>

#include "framework/core/service/ServiceBase.h"

namespace kiv {

class MemoryController : public ServiceBase {
 public:
  /// Subscribes to the engine's low-memory notification; completes at once.
  plat::Task<> InitializeServiceAsync(plat::CancellationToken token) override;
  /// Removes the subscription, then the base Dispose.
  void Dispose() override;

  /// What a low-memory warning does: asks the current asset store (if any) to unload
  /// unused assets, then collects (the allocator's free memory goes back to the system).
  static void OnLowMemory();

 private:
  std::optional<int> _lowMemoryListener;
};

}  // namespace kiv
