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
//
// Frame pass: beside the slots the system keeps a compact array of what the pass reads
// (the used, cancelled and update-end flags, the life time and the run time), so a frame
// walks that array and reaches a full slot only when it is cancelled, times out or still
// takes update steps. The flags follow the base's calls (a request, UpdateEnd,
// CompleteData, CancelSystem), which are how a kind changes them; the slot's own fields
// stay the record that kinds and tests read. Between visits the run time is kept in the
// array: the slot's ExecutionTimeSec is brought up to date before every hook, before a
// request ends and by Slots(), and a hook that changes it has its change kept.

#include <concepts>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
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

/// A slot's entry in the frame pass's compact array (see ActionStateSystemSlots).
struct ActionSlotPass {
  /// Flags: none for a free slot; a live slot has Used and may add the others.
  static constexpr std::uint8_t Used = 1;
  static constexpr std::uint8_t Canceled = 2;
  static constexpr std::uint8_t UpdateEnded = 4;
  /// A live request that only waits for its life time (the pass's common case).
  static constexpr std::uint8_t Held = Used | UpdateEnded;

  float ExecutionTimeSec = 0.0f;
  /// The life time, or NaN when there is none: `ExecutionTimeSec >= DeadlineSec` is then
  /// the life-time test in one comparison (false against NaN).
  float DeadlineSec = 0.0f;
  std::uint8_t Flags = 0;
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

  ActionStateSystemSlots() = default;
  // The pass array refers to the slots by address: a system stays where it was made.
  ActionStateSystemSlots(const ActionStateSystemSlots&) = delete;
  ActionStateSystemSlots& operator=(const ActionStateSystemSlots&) = delete;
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
    pass_.assign(static_cast<std::size_t>(count), ActionSlotPass{});
    slotAt_.clear();
    slotAt_.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
      Slot& slot = actionData_[static_cast<std::size_t>(i)];
      slot.DataIndex = i;
      slotAt_.push_back(&slot);
    }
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
      Mirror(*slot);
      try {
        static_cast<Derived&>(*this).InitializeData(*slot);
      } catch (...) {
        // A failed request hook leaves no live slot behind; the caller sees the failure.
        Release(*slot);
        Mirror(*slot);
        throw;
      }
      TakeBack(*slot, 0.0f);
      isNoReqData_ = false;
    }
    UpdateSystem(0.0f, plat::CancellationToken());
  }

  /// Advances every live slot; ends the cancelled, timed-out and finished ones. The pass
  /// walks the compact array and reaches a full slot only when it has more to do than
  /// count its run time.
  void UpdateSystem(float deltaTime, plat::CancellationToken cancelToken) override {
    bool idle = true;
    if constexpr (FixedActionBufferConst<typename Derived::Const>) {
      // A fixed set of slots never moves, so the pass walks the array directly.
      ActionSlotPass* const pass = pass_.data();
      const std::size_t count = pass_.size();
      for (std::size_t i = 0; i < count; ++i) PassSlot(pass[i], i, deltaTime, cancelToken, idle);
    } else {
      // By index: a completion callback may make a new request, which may add a slot.
      for (std::size_t i = 0; i < pass_.size(); ++i) PassSlot(pass_[i], i, deltaTime, cancelToken, idle);
    }
    isNoReqData_ = idle;
  }

  /// Completes every live slot of `player` at once, without an update step.
  void CompleteSystem(const IActionStatePlayer* player) override {
    for (std::size_t i = 0; i < pass_.size(); ++i) {
      if (pass_[i].Flags == 0) continue;
      Slot& slot = *slotAt_[i];
      if (slot.IsUsed && slot.PlayerKey == player) CompleteData(slot);
    }
  }

  /// Marks every live slot of `player` cancelled; the next update pass completes it.
  void CancelSystem(const IActionStatePlayer* player) override {
    for (std::size_t i = 0; i < pass_.size(); ++i) {
      if (pass_[i].Flags == 0) continue;
      Slot& slot = *slotAt_[i];
      if (slot.IsUsed && slot.PlayerKey == player) {
        slot.IsCanceled = true;
        pass_[i].Flags |= ActionSlotPass::Canceled;
      }
    }
  }

  /// The slots (for inspection), their run times brought up to date; a slot stays where
  /// it is when more are added.
  [[nodiscard]] const std::deque<Slot>& Slots() const noexcept {
    // Between visits the run times are kept in the pass array; the slots written here
    // are this (never const-made) system's own.
    for (std::size_t i = 0; i < pass_.size(); ++i) slotAt_[i]->ExecutionTimeSec = pass_[i].ExecutionTimeSec;
    return actionData_;
  }

 protected:
  /// Runs the kind's clean-up hook, frees the slot and calls its completion callback; a
  /// free slot is left alone.
  void CompleteData(Slot& slot) {
    if (!slot.IsUsed) return;
    const float runTime = BringUpToDate(slot);
    static_cast<Derived&>(*this).DisposeData(slot);
    std::function<void()> onComplete = std::move(slot.OnComplete);
    Release(slot);
    TakeBack(slot, runTime);
    if (onComplete) onComplete();
  }
  /// Completes the slot unless it now holds another request than `serial`.
  void CompleteData(Slot& slot, std::uint64_t serial) {
    if (slot.Serial == serial) CompleteData(slot);
  }
  /// The update step is not called again for this request.
  void UpdateEnd(Slot& slot) noexcept {
    slot.IsUpdateEnd = true;
    if (slot.IsUsed) pass_[static_cast<std::size_t>(slot.DataIndex)].Flags |= ActionSlotPass::UpdateEnded;
  }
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
  /// One slot of an update pass. `entry` is the slot's pass entry; it may move when a
  /// hook adds a slot, so after a hook the entry is looked up again.
  void PassSlot(ActionSlotPass& entry, std::size_t index, float deltaTime, const plat::CancellationToken& cancelToken,
                bool& idle) {
    const std::uint8_t flags = entry.Flags;
    if (flags == ActionSlotPass::Held) {
      // Only its life time can end it.
      idle = false;
      entry.ExecutionTimeSec += deltaTime;
      if (entry.ExecutionTimeSec >= entry.DeadlineSec) [[unlikely]] EndTimedOut(index, deltaTime, cancelToken);
      return;
    }
    if (flags == 0) return;
    idle = false;
    if (flags == ActionSlotPass::Used) {
      // Still updating: one update step, unless its life time is over.
      const float runTime = entry.ExecutionTimeSec + deltaTime;
      entry.ExecutionTimeSec = runTime;
      if (runTime >= entry.DeadlineSec) [[unlikely]] {
        EndTimedOut(index, deltaTime, cancelToken);
        return;
      }
      Slot& slot = *slotAt_[index];
      slot.ExecutionTimeSec = runTime;
      static_cast<Derived&>(*this).UpdateData(deltaTime, slot, cancelToken);
      // A hook that changed the run time has its change kept.
      if (slot.ExecutionTimeSec != runTime) [[unlikely]] pass_[index].ExecutionTimeSec = slot.ExecutionTimeSec;
      return;
    }
    // Cancelled: it ends now, without counting the frame.
    CompleteData(*slotAt_[index]);
  }

  /// A request whose life time is over: its last update step unless its update has
  /// ended, then its end, unless the step made the slot hold another request.
  void EndTimedOut(std::size_t index, float deltaTime, const plat::CancellationToken& cancelToken) {
    Slot& slot = *slotAt_[index];
    const float runTime = BringUpToDate(slot);
    const std::uint64_t serial = slot.Serial;
    if (!slot.IsUpdateEnd) static_cast<Derived&>(*this).UpdateData(deltaTime, slot, cancelToken);
    if (slot.IsUsed && slot.Serial == serial) {
      CompleteData(slot);
    } else {
      TakeBack(slot, runTime);
    }
  }

  /// The pass array's flags for the slot's own.
  [[nodiscard]] static std::uint8_t PassFlags(const Slot& slot) noexcept {
    if (!slot.IsUsed) return 0;
    return static_cast<std::uint8_t>(ActionSlotPass::Used | (slot.IsCanceled ? ActionSlotPass::Canceled : 0) |
                                     (slot.IsUpdateEnd ? ActionSlotPass::UpdateEnded : 0));
  }
  /// The pass array's deadline for a life time (NaN for none, see ActionSlotPass).
  [[nodiscard]] static float Deadline(float lifeTimeSec) noexcept {
    return lifeTimeSec > 0.0f ? lifeTimeSec : std::numeric_limits<float>::quiet_NaN();
  }
  /// Copies the slot's flags, life time and run time into the pass array.
  void Mirror(const Slot& slot) noexcept {
    ActionSlotPass& entry = pass_[static_cast<std::size_t>(slot.DataIndex)];
    entry.ExecutionTimeSec = slot.ExecutionTimeSec;
    entry.DeadlineSec = Deadline(slot.LifeTimeSec);
    entry.Flags = PassFlags(slot);
  }
  /// Gives the slot its current run time before a hook runs; returns it.
  float BringUpToDate(Slot& slot) noexcept {
    slot.ExecutionTimeSec = pass_[static_cast<std::size_t>(slot.DataIndex)].ExecutionTimeSec;
    return slot.ExecutionTimeSec;
  }
  /// After a hook: the slot's flags and life time into the pass array, and its run time
  /// when the hook changed it from `runTime` (a count made meanwhile in the array stays).
  void TakeBack(const Slot& slot, float runTime) noexcept {
    ActionSlotPass& entry = pass_[static_cast<std::size_t>(slot.DataIndex)];
    entry.Flags = PassFlags(slot);
    entry.DeadlineSec = Deadline(slot.LifeTimeSec);
    if (slot.ExecutionTimeSec != runTime) entry.ExecutionTimeSec = slot.ExecutionTimeSec;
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
    for (std::size_t i = 0; i < pass_.size(); ++i) {
      if (pass_[i].Flags == 0 && !slotAt_[i]->IsUsed) return slotAt_[i];
    }
    if constexpr (FixedActionBufferConst<typename Derived::Const>) {
      return nullptr;
    } else {
      // A slot added at the end leaves the others where they are.
      Slot& added = actionData_.emplace_back();
      added.DataIndex = static_cast<std::int32_t>(actionData_.size() - 1);
      pass_.emplace_back();
      slotAt_.push_back(&added);
      return &added;
    }
  }

  /// The frame pass's compact array and each slot's place, both at the slot's DataIndex.
  std::vector<ActionSlotPass> pass_;
  std::vector<Slot*> slotAt_;

  static inline const std::shared_ptr<IActionSetup> kNoSetup;
};

}  // namespace kiv
