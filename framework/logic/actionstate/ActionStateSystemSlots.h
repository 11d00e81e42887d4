#pragma once
// ActionStateSystemSlots: the shape shared by the action-state systems: a pool of
// request slots, a setup object parsed from the action's setup text and the same
// request, update, complete and cancel rules. A system derives from it (CRTP) and supplies:
//   struct Const { static constexpr const char* ActionName; static constexpr std::int64_t ActionId; };
//   static std::shared_ptr<TSetup> CreateSetup(const IActionData& entry);  // may return null
//   void InitializeData(Slot& slot);                                         // request hook
//   void UpdateData(float deltaTime, Slot& slot, plat::CancellationToken);   // update step
// and may declare `void DisposeData(Slot& slot)` (clean-up when a request ends) and add
// leading slot fields through TExtra.
//
// Slot count: a kind whose Const declares `IsFixedActionBuffer = true` together with
// `ActionBufferSize` gets exactly that many slots when it is initialised and never more:
// a request that finds every slot in use is logged and completed at once (its player
// would otherwise wait for a callback that never comes). Any other kind starts with
// ActionBufferSize (32) slots and adds one whenever a request finds all in use.

#include <concepts>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/core/log/KivLog.h"
#include "framework/logic/actionstate/ActionStateSystemBase.h"

namespace kiv {

/// No system-specific slot fields.
struct NoActionSlotFields {};

/// What every update pass reads of a slot, kept together at the front of it.
struct ActionSlotHead {
  bool IsUsed = false;
  bool IsCanceled = false;
  bool IsUpdateEnd = false;
  float LifeTimeSec = 0.0f;
  float ExecutionTimeSec = 0.0f;
  /// Counts the requests the slot has held, so a stale completion finds it changed.
  std::uint64_t Serial = 0;
};

/// A kind's Const that fixes its slot count (see ActionStateSystemSlots).
template <class TConst>
concept FixedActionBufferConst = requires {
  { TConst::ActionBufferSize } -> std::convertible_to<std::int32_t>;
  requires TConst::IsFixedActionBuffer;
};

template <class Derived, class TActionData, class TSetup, class TExtra = NoActionSlotFields>
class ActionStateSystemSlots : public ActionStateSystemBase {
 public:
  /// Slots made when the system is initialised; more are added as requests need them.
  static constexpr std::int32_t ActionBufferSize = 32;
  /// True when the kind's slot count is fixed at its Const::ActionBufferSize.
  [[nodiscard]] static constexpr bool IsFixedActionBuffer() noexcept {
    return FixedActionBufferConst<typename Derived::Const>;
  }
  /// The slots made at initialisation: the kind's fixed count, else ActionBufferSize.
  [[nodiscard]] static constexpr std::int32_t InitialActionBufferSize() noexcept {
    if constexpr (FixedActionBufferConst<typename Derived::Const>) {
      return static_cast<std::int32_t>(Derived::Const::ActionBufferSize);
    } else {
      return ActionBufferSize;
    }
  }

  /// One request slot, kept by value in the system's array (its flags, times and serial
  /// in ActionSlotHead).
  struct Slot : ActionSlotHead, TExtra {
    std::int32_t DataIndex = 0;
    std::int32_t ActionIndex = 0;
    std::shared_ptr<TActionData> Action;
    std::shared_ptr<TSetup> ActionSetup;
    /// The requesting player (its identity is PlayerKey).
    std::weak_ptr<IActionStatePlayer> Player;
    const IActionStatePlayer* PlayerKey = nullptr;
    std::function<void()> OnComplete;
    float StartDelaySec = 0.0f;
    std::string StringParam;
    plat::CancellationToken CancelToken;

    [[nodiscard]] bool IsNoneLifeTime() const noexcept { return LifeTimeSec <= 0.0f; }
  };

  [[nodiscard]] bool IsNoReqData() const override { return isNoReqData_; }
  [[nodiscard]] std::string ActionName() const override { return Derived::Const::ActionName; }
  [[nodiscard]] std::int64_t ActionId() const override { return Derived::Const::ActionId; }

  /// Parses the entry's setup and stores it in the entry (null for systems without one).
  [[nodiscard]] plat::Task<> SetupSystemAsync(std::shared_ptr<IActionData> srcData,
                                              plat::CancellationToken /*cancelToken*/) override {
    if (srcData) srcData->SetActionSetup(Derived::CreateSetup(*srcData));
    co_return;
  }

  /// Creates and numbers the slots.
  void InitializeSystem() override {
    constexpr std::int32_t count = InitialActionBufferSize();
    actionData_.assign(static_cast<std::size_t>(count), Slot{});
    for (std::int32_t i = 0; i < count; ++i) actionData_[static_cast<std::size_t>(i)].DataIndex = i;
  }

  /// Takes the first free slot (a new one when all are in use and the count is not
  /// fixed), runs the request hook, then a zero-time update pass. A request that finds
  /// no slot of a fixed-count kind is logged and its callback runs at once. std::bad_cast
  /// for a settings or setup object of another system's kind.
  void RequestSystem(const std::shared_ptr<IActionData>& srcData, std::function<void()> onComplete,
                     const std::shared_ptr<IActionStatePlayer>& player, plat::CancellationToken cancelToken) override {
    std::shared_ptr<TActionData> action;
    if (const std::shared_ptr<IAction> source = srcData ? srcData->Action() : nullptr) {
      action = std::dynamic_pointer_cast<TActionData>(source);
      if (!action) throw std::bad_cast();
    }
    std::shared_ptr<TSetup> setup;
    if (const std::shared_ptr<IActionSetup>& source = srcData ? srcData->ActionSetup() : kNoSetup) {
      setup = std::dynamic_pointer_cast<TSetup>(source);
      if (!setup) throw std::bad_cast();
    }
    if (Slot* slot = FreeSlot(); slot == nullptr) {
      KivLog::WarningLog([] {
        // Appended piece by piece: gcc 12 at -O3 misreads the bounds of a chain of '+'.
        std::string text = "every request slot of ";
        text += Derived::Const::ActionName;
        text += " is in use (";
        text += std::to_string(InitialActionBufferSize());
        text += "); the request ends at once";
        return text;
      });
      if (onComplete) onComplete();
    } else {
      slot->ActionIndex = srcData ? srcData->ActionIndex() : 0;
      slot->Action = std::move(action);
      slot->ActionSetup = std::move(setup);
      slot->Player = player;
      slot->PlayerKey = player.get();
      slot->OnComplete = std::move(onComplete);
      slot->IsCanceled = false;
      slot->IsUpdateEnd = false;
      slot->IsUsed = true;
      slot->StartDelaySec = srcData ? srcData->StartDelaySec() : 0.0f;
      slot->LifeTimeSec = srcData ? srcData->LifeTimeSec() : 0.0f;
      // Assigned in place, so a reused slot keeps its text buffer.
      if (srcData) {
        slot->StringParam = srcData->StringParam();
      } else {
        slot->StringParam.clear();
      }
      slot->CancelToken = std::move(cancelToken);
      slot->ExecutionTimeSec = 0.0f;
      ++slot->Serial;
      try {
        static_cast<Derived&>(*this).InitializeData(*slot);
      } catch (...) {
        // A failed request hook leaves no live slot behind; the caller sees the failure.
        Release(*slot);
        throw;
      }
      isNoReqData_ = false;
    }
    UpdateSystem(0.0f, plat::CancellationToken());
  }

  /// Advances every live slot; ends the cancelled, timed-out and finished ones.
  void UpdateSystem(float deltaTime, plat::CancellationToken cancelToken) override {
    bool idle = true;
    if constexpr (FixedActionBufferConst<typename Derived::Const>) {
      // A fixed set of slots never moves, so the pass walks it directly.
      for (Slot& slot : actionData_) UpdateSlot(slot, deltaTime, cancelToken, idle);
    } else {
      // By index: a completion callback may make a new request, which may add a slot.
      for (std::size_t i = 0; i < actionData_.size(); ++i) UpdateSlot(actionData_[i], deltaTime, cancelToken, idle);
    }
    isNoReqData_ = idle;
  }

  /// Completes every live slot of `player` at once, without an update step.
  void CompleteSystem(const IActionStatePlayer* player) override {
    for (std::size_t i = 0; i < actionData_.size(); ++i) {
      Slot& slot = actionData_[i];
      if (slot.IsUsed && slot.PlayerKey == player) CompleteData(slot);
    }
  }

  /// Marks every live slot of `player` cancelled; the next update pass completes it.
  void CancelSystem(const IActionStatePlayer* player) override {
    for (Slot& slot : actionData_) {
      if (slot.IsUsed && slot.PlayerKey == player) slot.IsCanceled = true;
    }
  }

  /// The slots (for inspection); a slot stays where it is when more are added.
  [[nodiscard]] const std::deque<Slot>& Slots() const noexcept { return actionData_; }

 protected:
  /// Runs the kind's clean-up hook, frees the slot and calls its completion callback; a
  /// free slot is left alone.
  void CompleteData(Slot& slot) {
    if (!slot.IsUsed) return;
    static_cast<Derived&>(*this).DisposeData(slot);
    std::function<void()> onComplete = std::move(slot.OnComplete);
    Release(slot);
    if (onComplete) onComplete();
  }
  /// Completes the slot unless it now holds another request than `serial`.
  void CompleteData(Slot& slot, std::uint64_t serial) {
    if (slot.Serial == serial) CompleteData(slot);
  }
  /// The update step is not called again for this request.
  static void UpdateEnd(Slot& slot) noexcept { slot.IsUpdateEnd = true; }
  /// The kind's clean-up of a request that ends (completed, cancelled or dropped), run
  /// while the slot still holds it; a kind that needs one declares its own.
  static void DisposeData(Slot& /*slot*/) noexcept {}
  /// The requesting player's variables (null without player or container).
  [[nodiscard]] static std::shared_ptr<VariableContainer> PlayerVariables(const Slot& slot) {
    const auto player = slot.Player.lock();
    return player ? player->GetVariableContainer() : nullptr;
  }

  std::deque<Slot> actionData_;
  bool isNoReqData_ = false;

 private:
  /// One slot of an update pass.
  void UpdateSlot(Slot& slot, float deltaTime, const plat::CancellationToken& cancelToken, bool& idle) {
    if (!slot.IsUsed) return;
    idle = false;
    if (slot.IsCanceled) {
      CompleteData(slot);
      return;
    }
    slot.ExecutionTimeSec += deltaTime;
    if (slot.LifeTimeSec > 0.0f && slot.ExecutionTimeSec >= slot.LifeTimeSec) {
      const std::uint64_t serial = slot.Serial;
      if (!slot.IsUpdateEnd) static_cast<Derived&>(*this).UpdateData(deltaTime, slot, cancelToken);
      if (slot.IsUsed && slot.Serial == serial) CompleteData(slot);
      return;
    }
    if (!slot.IsUpdateEnd) static_cast<Derived&>(*this).UpdateData(deltaTime, slot, cancelToken);
  }

  static void Release(Slot& slot) {
    slot.OnComplete = nullptr;
    slot.IsUsed = false;
    slot.Player.reset();
    slot.PlayerKey = nullptr;
    slot.Action.reset();
    slot.ActionSetup.reset();
    slot.CancelToken = plat::CancellationToken();
  }

  /// The first free slot; a new one when all are in use, unless the count is fixed.
  Slot* FreeSlot() {
    for (Slot& slot : actionData_) {
      if (!slot.IsUsed) return &slot;
    }
    if constexpr (FixedActionBufferConst<typename Derived::Const>) {
      return nullptr;
    } else {
      Slot& added = actionData_.emplace_back();
      added.DataIndex = static_cast<std::int32_t>(actionData_.size() - 1);
      return &added;
    }
  }

  static inline const std::shared_ptr<IActionSetup> kNoSetup;
};

}  // namespace kiv
