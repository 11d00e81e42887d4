#pragma once
// VariableService: the framework service (a component of the framework's resident
// object) that owns the global variable container and a pool of reusable containers.
// The global container is emptied at every end of a page lifetime, so global
// variables live for one page. Containers taken with Create get handles 0, 1, 2, ...
// in order (the global container first), never reused while the service lives.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/service/ServiceLifetimeEventReceiveServiceMonoBehaviorBase.h"
#include "framework/core/variable/VariableContainer.h"

namespace kiv {

class VariableService : public ServiceLifetimeEventReceiveServiceMonoBehaviorBase {
 public:
  /// The pool of containers: released containers rest in it until they are taken again.
  class VariableContainerPool : public IVariableContainerPool,
                                public std::enable_shared_from_this<VariableContainerPool> {
   public:
    VariableContainerPool(bool collectionCheck, std::int32_t defaultCapacity, std::int32_t maxSize);

    /// Advances the handle, takes a resting container (or a new one that knows the
    /// pool), clears it, gives it the parent (recording the parent's handle) and the
    /// new handle.
    [[nodiscard]] std::shared_ptr<VariableContainer> CreateVariableContainer(std::shared_ptr<VariableContainer> parent);
    /// Clears the container's parent and makes its handle invalid, then keeps it for
    /// reuse unless maxSize containers rest already (then it is dropped). With
    /// collectionCheck, releasing a resting container throws std::logic_error.
    void Release(const std::shared_ptr<VariableContainer>& container) override;
    /// Drops every resting container.
    void Clear() noexcept { resting_.clear(); }
    /// The number of resting containers.
    [[nodiscard]] std::size_t CountInactive() const noexcept { return resting_.size(); }

   private:
    bool collectionCheck_;
    std::size_t maxSize_;
    std::vector<std::shared_ptr<VariableContainer>> resting_;
    Handle handle_ = Handle::InvalidHandle;
  };

  /// Binds KivVariable to this service.
  VariableService();
  ~VariableService() override;
  VariableService(const VariableService&) = delete;
  VariableService& operator=(const VariableService&) = delete;

  /// Whether the pool refuses a second release of a resting container.
  bool collectionCheck = true;
  /// Room for resting containers made when the pool is created.
  std::int32_t defaultCapacity = 1;
  /// At most this many released containers are kept for reuse.
  std::int32_t maxSize = 32;

  /// Creates the pool with the settings above and takes the global container from it
  /// (no parent, handle 0).
  plat::Task<> InitializeServiceAsync(plat::CancellationToken cancelToken) override;
  /// Empties the global container when the ended lifetime is the page lifetime.
  void OnLifeTimeEnd(const CommonParameter& eventParameter) override;
  /// The base dispose, then the pool drops its resting containers; unbinds KivVariable.
  void Dispose() override;

  /// A container from the pool whose missing names are looked up in `parent` (none:
  /// no parent). Throws std::logic_error before InitializeServiceAsync.
  [[nodiscard]] std::shared_ptr<VariableContainer> Create(std::shared_ptr<VariableContainer> parent);
  /// The global container; null before InitializeServiceAsync.
  [[nodiscard]] const std::shared_ptr<VariableContainer>& GlobalContainer() const noexcept { return globalContainer_; }

 private:
  std::shared_ptr<VariableContainer> globalContainer_;
  std::shared_ptr<VariableContainerPool> variableContainerPool_;
};

}  // namespace kiv
