#pragma once
// SceneObjectData: the base of the components that a scene-object provider creates.
// The provider keeps handle and lifetime in its own records; it does not write them
// into the object and does not call InitializeDgo or Begin, which subclasses and their
// callers use as they need.

#include <memory>
#include <string>

#include "framework/core/util/Handle.h"
#include "framework/core/service/IService.h"
#include "framework/core/lifetime/LifeTime.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace kiv {

/// What every created scene object offers.
class ISceneObjectData {
 public:
  virtual ~ISceneObjectData() = default;
  /// The object's handle; invalid unless its owner sets it.
  [[nodiscard]] virtual Handle GetHandle() const noexcept = 0;
  virtual void SetHandle(Handle handle) noexcept = 0;
  /// The object's name, read on first use and kept.
  [[nodiscard]] virtual const std::string& InstanceName() = 0;
  /// Set-up after creation; empty in the base.
  virtual void InitializeDgo() = 0;
  /// Start of the object's work; empty in the base.
  virtual void Begin() = 0;
};

class SceneObjectData : public plat::Cloneable<SceneObjectData>,
                        public ISceneObjectData,
                        public ILifeTimeObject,
                        public IDisposeObject {
 public:
  SceneObjectData() = default;
  SceneObjectData(const SceneObjectData& other)
      : Cloneable(other), ISceneObjectData(other), ILifeTimeObject(other), IDisposeObject() {}

  [[nodiscard]] std::shared_ptr<ILifeTimeHandle> CurrentLifeTime() const override { return currentLifeTime_; }
  void SetCurrentLifeTime(std::shared_ptr<ILifeTimeHandle> lifeTime) override { currentLifeTime_ = std::move(lifeTime); }
  [[nodiscard]] bool IsDisposed() const noexcept final { return isDisposed_; }
  void SetIsDisposed(bool value) noexcept final {
    isDisposed_ = value;
    MirrorDisposed(value);
  }
  /// Marks the object disposed.
  virtual void Dispose() { SetIsDisposed(true); }

  [[nodiscard]] Handle GetHandle() const noexcept override { return handle_; }
  void SetHandle(Handle handle) noexcept override { handle_ = handle; }
  [[nodiscard]] const std::string& InstanceName() override {
    if (!instanceNameRead_) {
      instanceName_ = gameObject().name();
      instanceNameRead_ = true;
    }
    return instanceName_;
  }
  void InitializeDgo() override {}
  void Begin() override {}

 private:
  Handle handle_;
  std::string instanceName_;
  bool instanceNameRead_ = false;
  std::shared_ptr<ILifeTimeHandle> currentLifeTime_;
  bool isDisposed_ = StartMirroringDisposed();
  OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

}  // namespace kiv
