/*
 * Lends variable containers out of a pool and keeps one of them as the global container.
 * InitializeServiceAsync has to run before Create, because it builds the pool and draws the global
 * container from it. A container leaves through CreateVariableContainer and comes back through
 * Release, which detaches it but does not clear it; the clearing waits until it is next handed
 * out.
 */
#include "framework/core/variable/VariableService.h"

#include <algorithm>
#include <stdexcept>

#include "framework/core/variable/KivVariable.h"
#include "framework/core/lifetime/LifeTime.h"

namespace kiv {

// Zero and negative settings both become 0; a plain cast would turn -1 into the largest size_t and
// lift the limit on resting containers.
VariableService::VariableContainerPool::VariableContainerPool(bool collectionCheck, std::int32_t defaultCapacity,
                                                              std::int32_t maxSize)
    : collectionCheck_(collectionCheck), maxSize_(maxSize > 0 ? static_cast<std::size_t>(maxSize) : 0) {
  resting_.reserve(defaultCapacity > 0 ? static_cast<std::size_t>(defaultCapacity) : 0);
}

std::shared_ptr<VariableContainer> VariableService::VariableContainerPool::CreateVariableContainer(
    std::shared_ptr<VariableContainer> parent) {
  ++handle_;
  std::shared_ptr<VariableContainer> container;
  if (!resting_.empty()) {
    container = std::move(resting_.back());
    resting_.pop_back();
  } else {
    container = std::make_shared<VariableContainer>();
    // weak_from_this needs the pool to be owned by a shared_ptr, which is why
    // InitializeServiceAsync builds it with make_shared.
    container->SetObjectPool(weak_from_this());
  }
  container->Clear();
  container->SetParent(std::move(parent));
  container->SetHandle(handle_);
  return container;
}

void VariableService::VariableContainerPool::Release(const std::shared_ptr<VariableContainer>& container) {
  if (!container) return;
  // The search runs before the container is touched, so a refused release leaves it unchanged.
  if (collectionCheck_ && std::find(resting_.begin(), resting_.end(), container) != resting_.end()) {
    throw std::logic_error("Trying to release an object that has already been released to the pool.");
  }
  container->SetParentNull();
  container->SetHandle(Handle::InvalidHandle);
  // With maxSize 32, the 33rd resting candidate fails 32 < 32 and the pool keeps no reference to
  // it.
  if (resting_.size() < maxSize_) resting_.push_back(container);
}

VariableService::VariableService() { KivVariable::Bind(this); }

VariableService::~VariableService() { KivVariable::Unbind(this); }

plat::Task<> VariableService::InitializeServiceAsync(plat::CancellationToken) {
  variableContainerPool_ = std::make_shared<VariableContainerPool>(collectionCheck, defaultCapacity, maxSize);
  globalContainer_ = variableContainerPool_->CreateVariableContainer(nullptr);
  return plat::Task<>::CompletedTask();
}

void VariableService::OnLifeTimeEnd(const CommonParameter& eventParameter) {
  if (eventParameter.Id == LifeTime::Page && globalContainer_) globalContainer_->Clear();
}

void VariableService::Dispose() {
  ServiceLifetimeEventReceiveServiceMonoBehaviorBase::Dispose();
  if (variableContainerPool_) variableContainerPool_->Clear();
  KivVariable::Unbind(this);
}

std::shared_ptr<VariableContainer> VariableService::Create(std::shared_ptr<VariableContainer> parent) {
  if (!variableContainerPool_) throw std::logic_error("the variable service has not been initialised");
  return variableContainerPool_->CreateVariableContainer(std::move(parent));
}

}  // namespace kiv
