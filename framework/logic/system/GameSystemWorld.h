#pragma once
// GameSystemWorld: runs game systems in a tree of system groups under the root group
// "Root": initialise, start, update once a frame and terminate, always a group's own
// systems first (in the order added), then its child groups (in the order added).
// After Terminate or Dispose, adding, initialising, starting and updating do nothing.
// The systems belong to whoever builds the world; groups hold them by reference.
// Main thread only.
//
//   world.SystemGroup().AddSystemGroup(std::make_shared<SystemGroup>(Kiv::H("Event")));
//   world.AddSystemToGroupRecursive(Kiv::H("Event"), system);
//   co_await world.InitializeAsync(token);  co_await world.StartRecursiveAsync(token);
//   world.UpdateRecursive(dt, token);       // every frame
//   world.Terminate();

#include <cstdint>
#include <memory>

#include "framework/core/service/IService.h"
#include "framework/core/util/Kiv.h"
#include "framework/logic/system/GameSystemBase.h"
#include "framework/logic/system/SystemGroup.h"
#include "framework/logic/system/SystemGroupBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace kiv {

class GameSystemWorld : public IDisposeObject, public plat::IDisposable {
 public:
  /// The root group's id.
  static constexpr std::int64_t RootGroupId = Kiv::H("Root");

  GameSystemWorld() : systemGroup_(std::make_shared<kiv::SystemGroup>(RootGroupId)) {}
  ~GameSystemWorld() override = default;

  [[nodiscard]] bool IsDisposed() const noexcept final { return isDisposed_; }
  void SetIsDisposed(bool value) noexcept final {
    isDisposed_ = value;
    MirrorDisposed(value);
  }
  /// The root group.
  [[nodiscard]] SystemGroupBase& SystemGroup() const noexcept { return *systemGroup_; }

  /// Appends the system to the group of that id; nothing when disposed or no group has it.
  void AddSystemToGroupRecursive(std::int64_t groupId, std::shared_ptr<GameSystemBase> system);
  /// The root's initialise pass; completes at once when disposed.
  [[nodiscard]] plat::Task<> InitializeAsync(plat::CancellationToken token);
  /// The root's start pass; completes at once when disposed.
  [[nodiscard]] plat::Task<> StartRecursiveAsync(plat::CancellationToken token);
  /// The root's update pass, unless disposed.
  void UpdateRecursive(float deltaTime, plat::CancellationToken token);
  /// The root's terminate pass, then disposed; a second call does nothing.
  void Terminate();
  /// Marks the world disposed only: no system is terminated.
  void Dispose() override { SetIsDisposed(true); }

 private:
  bool isDisposed_ = StartMirroringDisposed();
  std::shared_ptr<SystemGroupBase> systemGroup_;
  OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

}  // namespace kiv
