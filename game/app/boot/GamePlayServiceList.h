#pragma once
// GamePlayServiceList: the signed-in game's services, started strictly one at a time:
// each service's first phase in list order, each waited for before the next begins,
// then each service's second phase the same way. (The root services start together
// within a phase; these do not.) A failing phase ends the start with its exception.

#include <memory>
#include <vector>

#include "framework/core/service/IService.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class GamePlayServiceList {
 public:
  void AddService(std::shared_ptr<kiv::IService> service) { services_.push_back(std::move(service)); }
  /// Empties the list (a start that is retried lists its services anew).
  void Clear() noexcept { services_.clear(); }
  [[nodiscard]] const std::vector<std::shared_ptr<kiv::IService>>& Services() const noexcept { return services_; }

  plat::Task<> InitializeServiceAsync(plat::CancellationToken token) {
    const auto services = services_;  // a service that adds to the list does not change this start
    for (const auto& service : services) {
      token.ThrowIfCancellationRequested();
      co_await service->InitializeServiceAsync(token);
    }
    for (const auto& service : services) {
      token.ThrowIfCancellationRequested();
      co_await service->OnAllServiceInitializedAsync(token);
    }
  }

 private:
  std::vector<std::shared_ptr<kiv::IService>> services_;
};

}  // namespace nerolu
