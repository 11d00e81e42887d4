#pragma once
// Owners for tests of weakly held subscriptions: one that is not an engine object and
// reports its own disposal, and one that is a scene component.

#include "framework/core/service/IService.h"
#include "platform/engine/Component.h"

namespace kiv::testing {

class DisposableOwner : public IDisposeObject {
 public:
  [[nodiscard]] bool IsDisposed() const noexcept override { return disposed_; }
  void SetIsDisposed(bool value) noexcept override { disposed_ = value; }

 private:
  bool disposed_ = false;
};

class OwnerComponent : public plat::Behaviour {};

}  // namespace kiv::testing
