#pragma once
// GameSystemBase: a long-lived object that owns one concern of a running game, run by
// a GameSystemWorld: initialised (InitializeBase, then InitializeSystemAsync), started,
// updated once a frame while both its update switch and IsInitialized hold, and
// terminated (TerminateSystem, then Dispose). A game's own system base supplies
// InitializeBase and TerminateBase; the world calls only the first.
//
// Made with std::make_shared (the world and the frame dispatcher hold systems weakly
// where they need to). Main thread only.

#include "framework/core/service/IService.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace kiv {

class GameSystemBase : public IDisposeObject, public plat::IDisposable {
 public:
  ~GameSystemBase() override = default;

  [[nodiscard]] bool IsDisposed() const noexcept final { return isDisposed_; }
  void SetIsDisposed(bool value) noexcept final {
    isDisposed_ = value;
    MirrorDisposed(value);
  }

  /// A flag for the game's own use; no pass reads it.
  [[nodiscard]] bool IsManualInitialize() const noexcept { return isManualInitialize_; }
  void SetManualInitialize(bool value) noexcept { isManualInitialize_ = value; }
  /// Set by the initialise pass once the system's initialisation has finished; gates
  /// start, update and terminate.
  [[nodiscard]] bool IsInitialized() const noexcept { return isInitialized_; }
  void SetInitialized(bool value) noexcept { isInitialized_ = value; }
  /// The update switch (on at construction) and IsInitialized both set.
  [[nodiscard]] bool IsUpdateEnable() const noexcept { return isUpdateEnable_ && isInitialized_; }
  /// The update switch alone.
  [[nodiscard]] bool IsUpdateSwitchOn() const noexcept { return isUpdateEnable_; }
  void SetUpdateEnable() noexcept { isUpdateEnable_ = true; }
  void SetUpdateDisable() noexcept { isUpdateEnable_ = false; }

  /// Called by the initialise pass before InitializeSystemAsync.
  virtual void InitializeBase() = 0;
  /// The counterpart of InitializeBase, for the game's own use; no pass calls it.
  virtual void TerminateBase() = 0;

  /// Ends the system by itself: unless disposed already, switches updates off and
  /// disposes it.
  virtual void FinishSystem();
  /// Completes at once in the base.
  [[nodiscard]] virtual plat::Task<> InitializeSystemAsync(plat::CancellationToken token);
  /// Does nothing in the base.
  virtual void TerminateSystem() {}
  /// Completes at once in the base.
  [[nodiscard]] virtual plat::Task<> StartSystemAsync(plat::CancellationToken token);
  /// Once a frame with the frame's time step in seconds; does nothing in the base.
  virtual void UpdateSystem(float /*deltaTime*/, plat::CancellationToken /*token*/) {}
  /// Sets IsDisposed.
  void Dispose() override { SetIsDisposed(true); }

 private:
  bool isManualInitialize_ = false;
  bool isInitialized_ = false;
  bool isUpdateEnable_ = true;
  bool isDisposed_ = StartMirroringDisposed();
  OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

/// Marks a control system (no behaviour; the world reads none of the marks).
struct GameControlSystemAttribute {};
/// Marks an event system.
struct GameEventSystemAttribute {};
/// Marks a job system.
struct GameJobSystemAttribute {};

}  // namespace kiv
