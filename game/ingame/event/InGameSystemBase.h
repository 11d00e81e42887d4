#pragma once
// InGameSystemBase: the base of the in-game systems. SetEventEnable subscribes the system
// to the in-game events (plain and awaited, attribute "InGame") and to the framework
// events (attribute "KivFramework", which the device events without attributes reach
// too); each event id becomes a call of one virtual handler, empty here, so a system
// overrides what it acts on. A disposed or finished system calls no handler, even for an
// event already on its way. A cell event published with another record than an
// InGameEventParameter is logged and dropped.
//
// Work a system starts without awaiting it goes through Tasks(), which its disposal
// (FinishSystem, TerminateBase) cancels. Made with std::make_shared. Main thread only.

#include <cstdint>
#include <memory>

#include "framework/core/event/EventParameter.h"
#include "framework/core/util/Handle.h"
#include "framework/logic/system/GameSystemBase.h"
#include "game/ingame/event/InGameEventParameter.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/async/TaskScope.h"

namespace nerolu {

class InGameSystemBase : public kiv::GameSystemBase {
 public:
  ~InGameSystemBase() override;

  /// Does nothing.
  void InitializeBase() override {}
  /// Disposes the system, then SetEventDisable.
  void TerminateBase() override;
  /// The framework's finish (updates off and disposed, unless disposed already), then
  /// SetEventDisable.
  void FinishSystem() override;
  /// Marks the system disposed and cancels its tasks.
  void Dispose() override;

  /// Subscribes the plain in-game, the awaited in-game and the framework handlers, in
  /// that order, with the system as owner. Called first by InitializeSystemAsync.
  void SetEventEnable();
  /// Unsubscribes the framework, the awaited and the plain handles, in that order.
  void SetEventDisable();

  /// The dispatchers the subscriptions call (public for the bus and for tests).
  void OnInGameEvent(const kiv::EventParameter& ep);
  [[nodiscard]] plat::Task<> OnInGameEventAsync(const kiv::EventParameter& ep, plat::CancellationToken token);
  void OnKivFrameworkEvent(const kiv::EventParameter& ep);

  // The handlers, in the order of the event table; all empty here.
  virtual void OnEndLoadEvent(const kiv::EventParameter& /*ep*/) {}
  virtual void OnPostFadeInEvent(const kiv::EventParameter& /*ep*/) {}
  virtual void OnStartMainUIEvent(const kiv::EventParameter& /*ep*/) {}
  virtual void OnPreInitGameEvent(const kiv::EventParameter& /*ep*/) {}
  virtual void OnPostInitGameEvent(const kiv::EventParameter& /*ep*/) {}
  virtual void OnPreStartGameEvent(const kiv::EventParameter& /*ep*/) {}
  virtual void OnPostPreStartGameEvent(const kiv::EventParameter& /*ep*/) {}
  virtual void OnStartGameEvent(const kiv::EventParameter& /*ep*/) {}
  virtual void OnStartPlayCutScene(const kiv::EventParameter& /*ep*/) {}
  virtual void OnEndPlayCutScene(const kiv::EventParameter& /*ep*/) {}
  virtual void OnTimeUpEvent(const kiv::EventParameter& /*ep*/) {}
  virtual void OnFinishGameEvent(const kiv::EventParameter& /*ep*/) {}
  virtual void OnPollGameEvent(const kiv::EventParameter& /*ep*/) {}
  virtual void OnPreAllSkillEffectEvent(const kiv::EventParameter& /*ep*/) {}
  virtual void OnPostAllSkillEffectEvent(const kiv::EventParameter& /*ep*/) {}
  virtual void OnTapHitZavoDeckEvent(const InGameEventParameter& /*ep*/) {}
  virtual void OnTapMultiHitZavoDeckEvent(const InGameEventParameter& /*ep*/) {}
  virtual void OnHitZavoEvent(const InGameEventParameter& /*ep*/) {}
  virtual void OnMultiHitZavoEvent(const InGameEventParameter& /*ep*/) {}
  virtual void OnTryCatchZavoEvent(const InGameEventParameter& /*ep*/) {}
  virtual void OnTryMultiHitCatchZavoEvent(const InGameEventParameter& /*ep*/) {}
  virtual void OnTapMissEvent(const InGameEventParameter& /*ep*/) {}
  virtual void OnCatchZavoSuccessEvent(const InGameEventParameter& /*ep*/) {}
  virtual void OnCatchZavoFailedEvent(const InGameEventParameter& /*ep*/) {}
  virtual void OnCatchZavoFailedAndBreakEvent(const InGameEventParameter& /*ep*/) {}
  virtual void OnCatchZavoFailedAndBreakAndRepairEvent(const InGameEventParameter& /*ep*/) {}
  virtual void OnEntrySeagullEvent(const kiv::EventParameter& /*ep*/) {}
  virtual void OnPlayCutSceneUIEvent(const kiv::EventParameter& /*ep*/) {}
  virtual void OnEnterBackGround() {}
  virtual void OnEnterForeGround(float /*backGroundTimeSec*/) {}
  virtual void OnCrossSeagullEvent(const kiv::EventParameter& /*ep*/) {}
  /// Both complete at once here.
  [[nodiscard]] virtual plat::Task<> OnInitGameEventAsync(const kiv::EventParameter& ep, plat::CancellationToken token);
  [[nodiscard]] virtual plat::Task<> OnPostInitGameEventAsync(const kiv::EventParameter& ep,
                                                              plat::CancellationToken token);

 protected:
  /// The system's background work, cancelled when it is disposed.
  [[nodiscard]] plat::TaskScope& Tasks() noexcept { return tasks_; }

 private:
  kiv::Handle eventHandle_ = kiv::Handle::InvalidHandle;
  kiv::Handle asyncEventHandle_ = kiv::Handle::InvalidHandle;
  kiv::Handle frameworkEventHandle_ = kiv::Handle::InvalidHandle;
  plat::TaskScope tasks_;
  kiv::OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

}  // namespace nerolu
