#pragma once
// FunctionStateMachine<T>: the framework's hierarchical state machine over an owner
// type T. Every state is a name; what it does is written as operations of the owner
// that FunctionStateTable<T> finds by name, with the state's function name in place
// of {0}: "State_{0}" (entered or stacked: a task started and not awaited, with the
// request's parameter and a token cancelled when the state is left), "State_Check_{0}"
// (false refuses it), "State_End_{0}" (left) and "State_OnPop_{0}" (a state stacked
// above it was popped). A missing operation is skipped.
//
// Each node of the tree is a FunctionStateMachine<T>: the root belongs to the owner,
// and each state is a child node that can hold sub-states of its own. Transitions are
// requested by event id (looked up in the current state's events) or by state id,
// queued, and carried out when the current state is marked ended and a step runs:
// at once when the request asks for it, else on the next update step. States can be
// stacked on the current state without leaving it. Ids are Kiv::H of names.
//
// The owner is held weakly (it must be a framework object, IDisposeObject, or an
// engine component, made by std::make_shared or the engine's factories);
// no operation is called once it is gone, released or disposed. Calls re-enter
// freely: an operation may push, stack or pop during a step. Main thread only.
//
// Failures: an event the current state does not list and a target id that names no
// state throw std::out_of_range; a repeated state or event name while building throws
// std::invalid_argument.
//
//   machine_ = FunctionStateMachine<HomePage>::Create(self, "", nullptr, true);
//   machine_->LoadSettings(settings);
//   machine_->Start();
//   machine_->PushNextState(Kiv::H("next"));

#include <algorithm>
#include <any>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "framework/core/util/Handle.h"
#include "framework/core/util/Kiv.h"
#include "framework/core/update/KivUpdate.h"
#include "framework/core/lifetime/KivWeakOwner.h"
#include "framework/core/update/UpdatePriority.h"
#include "framework/logic/statemachine/FunctionStateMachineBase.h"
#include "framework/logic/statemachine/FunctionStateTable.h"
#include "framework/logic/statemachine/KivState.h"
#include "framework/logic/statemachine/KivStateSettings.h"
#include "framework/presentation/asset/AddressableController.h"
#include "platform/assets/SettingsRegistry.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

/// One stacked state: its id and the cancellation of its operation (null when no
/// operation was started for it).
struct PushStateData {
  std::int64_t StateId = 0;
  std::shared_ptr<plat::CancellationTokenSource> CancellationTokenSource;
};

template <class T>
class FunctionStateMachine : public FunctionStateMachineBase {
  struct PassKey {};

 public:
  using Table = FunctionStateTable<T>;
  /// The no-state id: the current state ended with nothing to follow.
  static constexpr std::int64_t NoneStateId = -1;
  /// The longest previous-state history.
  static constexpr std::int32_t PrevNextStateListMax = 8;

  /// The weak reference to the owner that every node of one tree shares.
  struct OwnerReference {
    KivWeakOwner life;
    std::weak_ptr<T> target;
  };

  /// A root (or a free node): holds `owner` weakly. `funcStateName` empty: the state
  /// name. With `isEnableAutoUpdate` it steps itself once a frame (KivUpdate, at
  /// priority State). `stateUniqName` and `isDisplayDebug` are accepted and not used.
  [[nodiscard]] static std::shared_ptr<FunctionStateMachine> Create(
      const std::shared_ptr<T>& owner, std::string stateName = {}, FunctionStateMachine* parent = nullptr,
      bool isEnableAutoUpdate = false, std::string stateUniqName = {}, std::string funcStateName = {},
      std::int32_t index = 0, bool isDisplayDebug = false, plat::CancellationToken cancelToken = {}) {
    static_assert(KivOwnerType<T>, "an owner is a framework object or an engine component");
    auto ref = std::make_shared<const OwnerReference>(OwnerReference{KivWeakOwner(owner), owner});
    return Create(std::move(ref), std::move(stateName), parent, isEnableAutoUpdate, std::move(stateUniqName),
                  std::move(funcStateName), index, isDisplayDebug, std::move(cancelToken));
  }
  /// The same over an existing owner reference (children are built with it).
  [[nodiscard]] static std::shared_ptr<FunctionStateMachine> Create(
      std::shared_ptr<const OwnerReference> owner, std::string stateName, FunctionStateMachine* parent,
      bool isEnableAutoUpdate, std::string /*stateUniqName*/ = {}, std::string funcStateName = {},
      std::int32_t index = 0, bool /*isDisplayDebug*/ = false, plat::CancellationToken cancelToken = {}) {
    auto machine = std::make_shared<FunctionStateMachine>(PassKey{}, std::move(owner), std::move(stateName), parent,
                                                          std::move(funcStateName), index, std::move(cancelToken));
    if (isEnableAutoUpdate) machine->EnableAutoUpdate();
    return machine;
  }

  FunctionStateMachine(PassKey, std::shared_ptr<const OwnerReference> owner, std::string stateName,
                       FunctionStateMachine* parent, std::string funcStateName, std::int32_t index,
                       plat::CancellationToken cancelToken)
      : Index(index),
        StateName(std::move(stateName)),
        FuncStateName(funcStateName.empty() ? StateName : std::move(funcStateName)),
        StateId(Kiv::H(StateName)),
        owner_(std::move(owner)),
        cancelToken_(std::move(cancelToken)) {
    if (parent != nullptr) parentState_ = parent->weak_from_this_typed();
    childStateMap_.reserve(32);
    eventMap_.reserve(32);
  }
  ~FunctionStateMachine() override { DisableAutoUpdate(); }
  FunctionStateMachine(const FunctionStateMachine&) = delete;
  FunctionStateMachine& operator=(const FunctionStateMachine&) = delete;

  // --- identity ------------------------------------------------------------------------
  /// Given at construction (a cell index for per-cell machines); not read by the machine.
  std::int32_t Index = 0;
  std::string StateName;
  /// The name put into the operation patterns (set it before the state first runs: each
  /// operation is looked up once).
  std::string FuncStateName;
  std::int64_t StateId = 0;
  /// This node is its parent's initial state.
  bool IsInitState = false;

  [[nodiscard]] KivWeakOwner OwnerWeakReference() const override { return owner_ ? owner_->life : KivWeakOwner(); }
  /// Exactly one state operation has been started on this node.
  [[nodiscard]] bool IsFirstState() const noexcept { return changeStateNum_ == 1; }
  [[nodiscard]] const std::shared_ptr<FunctionStateMachine>& CurrentState() const noexcept { return currentState_; }
  [[nodiscard]] std::int64_t CurrentStateId() const noexcept { return currentStateId_; }
  [[nodiscard]] std::int64_t PrevStateId() const noexcept { return prevStateId_; }
  /// The node whose state this is (null for a root).
  [[nodiscard]] std::shared_ptr<FunctionStateMachine> ParentState() const { return parentState_.lock(); }
  /// The state of that id, or null.
  [[nodiscard]] std::shared_ptr<FunctionStateMachine> FindState(std::int64_t stateId) const {
    const auto it = childStateMap_.find(stateId);
    return it == childStateMap_.end() ? nullptr : it->second;
  }
  /// States left, oldest first, and states to return to after going back.
  [[nodiscard]] const std::vector<std::int64_t>& PrevStateList() const noexcept { return prevStateList_; }
  [[nodiscard]] const std::vector<std::int64_t>& NextStateList() const noexcept { return nextStateList_; }
  /// The number of pending transition requests and of stacked states.
  [[nodiscard]] std::size_t QueueCount() const noexcept { return nextQueue_.size(); }
  [[nodiscard]] std::size_t StackCount() const noexcept { return stateStack_.size(); }
  [[nodiscard]] bool IsStart() const noexcept { return isStart_; }

  // --- building ---------------------------------------------------------------------------
  /// A new state of this node (auto-update off, index 0, no token).
  std::shared_ptr<FunctionStateMachine> AddState(const std::string& stateName, bool isInitState = false,
                                                 const std::string& funcStateName = {}) {
    auto child = Create(owner_, stateName, this, false, {}, funcStateName);
    return AddState(child, isInitState);
  }
  /// Adopts `child` as a state of this node; a second state of the same id throws.
  std::shared_ptr<FunctionStateMachine> AddState(const std::shared_ptr<FunctionStateMachine>& child,
                                                 bool isInitState) {
    if (childStateMap_.contains(child->StateId)) {
      throw std::invalid_argument("state added twice: " + child->StateName);
    }
    child->DisableAutoUpdate();
    if (isInitState) initStateId_ = child->StateId;
    child->parentState_ = weak_from_this_typed();
    child->IsInitState = isInitState;
    childStateMap_.emplace(child->StateId, child);
    return child;
  }
  /// The event `eventName` leaves this node (as a state) for `stateName`; a repeated
  /// event throws.
  FunctionStateMachine& AddEvent(std::string_view eventName, std::string_view stateName) {
    if (!eventMap_.emplace(Kiv::H(eventName), Kiv::H(stateName)).second) {
      throw std::invalid_argument("event added twice: " + std::string(eventName));
    }
    return *this;
  }
  /// Tags the state of that id; ignored when there is none.
  FunctionStateMachine& AddTag(std::int64_t stateId, std::string_view tag) {
    if (auto child = FindState(stateId)) child->AddTag(tag);
    return *this;
  }
  /// Tags this node.
  FunctionStateMachine& AddTag(std::string_view tag) {
    if (!tagSet_) tagSet_ = std::make_unique<std::unordered_set<std::int64_t>>();
    tagSet_->insert(Kiv::H(tag));
    return *this;
  }
  /// Builds this node's states (and theirs, recursively) from a settings asset.
  void LoadSettings(const KivStateSettings& settings) {
    const std::int64_t initId = Kiv::H(settings.initState);
    for (const KivStateData& data : settings.stateList) {
      auto child = Create(owner_, data.stateName, this, false, {}, data.stateName);
      child->isAutoChange_ = data.isAutoChange;
      AddState(child, child->StateId == initId);
      for (const KivStateEventData& e : data.eventList) child->AddEvent(e.eventName, e.stateName);
      for (const std::string& tag : data.tagList) child->AddTag(tag);
      if (data.StateSettings) child->LoadSettings(*data.StateSettings);
    }
  }
  /// Loads the settings asset at `address` through the addressable controller, builds
  /// from it and gives the asset back. A failed load (or build) ends the task with that
  /// failure; the tree stays unbuilt when the load failed.
  plat::Task<> LoadSettingsAsync(std::string address, plat::CancellationToken token = {}) {
    auto keep = shared_this();
    plat::Task<AddressableController::AssetHandle<KivStateSettings>> load =
        AddressableController::LoadAssetAsync<KivStateSettings>(std::move(address), std::move(token));
    const AddressableController::AssetHandle<KivStateSettings> handle = co_await load;
    try {
      keep->LoadSettings(*handle.Result());
    } catch (...) {
      AddressableController::UnLoadAsset(handle);
      throw;
    }
    AddressableController::UnLoadAsset(handle);
  }

  // --- running --------------------------------------------------------------------------------
  /// Runs this node and every descendant, then steps while the current state is
  /// ended: the first start enters the initial state before it returns.
  void Start() {
    auto keep = shared_this();
    SetStartRecursive(true);
    RunWhileEnded();
  }
  /// Stops this node and every descendant; queue, stack, state and token stay.
  void Stop() { SetStartRecursive(false); }
  /// Forgets the owner and stops, on this node and every descendant.
  void Release() {
    owner_.reset();
    isStart_ = false;
    for (auto& [id, child] : childStateMap_) child->Release();
  }
  /// Drops states and events, ends the per-frame update, cancels the current state's
  /// token and forgets the owner. Children are not visited.
  void Dispose() override {
    childStateMap_.clear();
    eventMap_.clear();
    SetIsDisposed(true);
    DisableAutoUpdate();
    CancelState();
    owner_.reset();
  }
  /// Steps this node and its current-state chain once a frame.
  void EnableAutoUpdate() {
    if (updateHandle_.IsValid()) return;
    updateHandle_ = KivUpdate::Subscribe(
        UpdatePriority::State, [this](const float& dt) { UpdateStateMachineRecursion(dt); }, this, 0);
  }
  void DisableAutoUpdate() {
    if (updateHandle_.IsValid()) KivUpdate::UnSubscribe(updateHandle_);
  }
  [[nodiscard]] bool IsAutoUpdate() const noexcept { return updateHandle_.IsValid(); }

  /// One step of this node: enters the initial state the first time, fires "auto"
  /// for an auto-change state, and carries out the oldest request once the current
  /// state is ended. The time step is not used.
  void UpdateStateMachine(float /*deltaTime*/ = 0.0f) {
    if (childStateMap_.empty() || !isStart_) return;
    auto keep = shared_this();
    if (!isSetInit_) {
      isSetInit_ = true;
      PushNextStateName(initStateId_, {}, true, true, ExecMode::Exec, false, false, false);
    }
    if (currentState_ && currentState_->isAutoChange_ && !currentState_->isAutoChanged_) {
      currentState_->isAutoChanged_ = true;
      PushNextState(KivState::EventAuto, {}, true, true, false, false, false);
    }
    if (!isSetCurrentStateEnd_) return;

    std::optional<NextStateData> request;
    std::shared_ptr<FunctionStateMachine> target;
    if (!nextQueue_.empty()) {
      request = std::move(nextQueue_.front());
      nextQueue_.pop_front();
      target = FindState(request->StateId);
      if (!target) return;  // the tree was emptied (disposed) since the request
      if (auto owner = LiveOwner()) {
        if (const auto* check = target->template Handler<FunctionStateKind::Check>()) {
          if (!(*check)(*owner, *this)) return;
        }
      }
    }
    if (isSetCurrentStateEnd_) {
      AllPopStackState({});
      CancelStateRecursion();
      isSetCurrentStateEnd_ = false;
      if (auto current = currentState_) {
        if (auto owner = LiveOwner()) {
          if (const auto* end = current->template Handler<FunctionStateKind::End>()) {
            (*end)(*owner, *this, request ? &*request : nullptr);
          }
        }
      }
      currentState_.reset();
    }
    if (!request) {
      if (!currentState_) currentStateId_ = NoneStateId;
      return;
    }
    prevStateId_ = currentStateId_;
    currentStateId_ = request->StateId;
    currentState_ = target;
    target->isAutoChanged_ = false;
    target->ResetInitRecursion();
    isSetCurrentStateEnd_ = false;

    const auto* state = target->template Handler<FunctionStateKind::State>();
    if (state == nullptr) return;
    auto owner = LiveOwner();
    if (!owner) return;
    auto cancel = std::make_shared<StateCancel>(cancelToken_, nullptr);
    cancellationTokenSource_ = cancel;
    ++changeStateNum_;
    plat::Task<> task = (*state)(*owner, *this, request->Parameter, cancel->linked.Token());
    task.Forget();  // forget: the state ends with the machine's linked token; states are called with a live owner
    switch (request->ExecMode) {
      case ExecMode::Next:
        prevStateList_.push_back(prevStateId_);
        break;
      case ExecMode::Prev:
        nextStateList_.push_back(prevStateId_);
        break;
      case ExecMode::Exec:
        if (!request->IsNotAddHistory) prevStateList_.push_back(prevStateId_);
        if (prevStateList_.size() > static_cast<std::size_t>(PrevNextStateListMax)) {
          prevStateList_.erase(prevStateList_.begin());
        }
        nextStateList_.clear();
        break;
      default:
        throw std::out_of_range("unknown ExecMode");
    }
  }
  /// Steps this node, then its current state, then that state's current state, and so
  /// on (a state entered during a step is stepped in the same pass).
  void UpdateStateMachineRecursion(float deltaTime = 0.0f) {
    std::shared_ptr<FunctionStateMachine> node = shared_this();
    while (node) {
      node->UpdateStateMachine(deltaTime);
      node = node->currentState_;
    }
  }

  /// Requests the transition that the current state lists for `eventId`. Ignored when
  /// the id names a state of this node or there is no current state; an event the
  /// current state does not list throws std::out_of_range.
  void PushNextState(std::int64_t eventId, std::any parameter = {}, bool isCurrentStateEnd = true,
                     bool isUpdate = true, bool isClearQueue = false, bool isNotAddHistory = false,
                     bool isForceChange = false) {
    if (childStateMap_.contains(eventId)) return;
    const auto current = FindState(currentStateId_);
    if (!current) return;
    const auto it = current->eventMap_.find(eventId);
    if (it == current->eventMap_.end()) {
      throw std::out_of_range("event not listed on state " + current->StateName);
    }
    PushNextStateName(it->second, std::move(parameter), isCurrentStateEnd, isUpdate, ExecMode::Exec, isClearQueue,
                      isNotAddHistory, isForceChange);
  }
  /// Requests a transition to the state `stateId`. Ignored while stopped, and for the
  /// current state with an empty queue unless forced. With `isCurrentStateEnd` the
  /// current state is marked ended; with `isUpdate` an ended state is left (and the
  /// request carried out) before the call returns. An id that names no state throws
  /// std::out_of_range.
  void PushNextStateName(std::int64_t stateId, std::any parameter = {}, bool isCurrentStateEnd = true,
                         bool isUpdate = true, ExecMode execMode = ExecMode::Exec, bool isClearQueue = false,
                         bool isNotAddHistory = false, bool isForceChange = false) {
    if (!isStart_) return;
    if (!isForceChange && nextQueue_.empty() && stateId == currentStateId_) return;
    const auto child = FindState(stateId);
    if (!child) throw std::out_of_range("no state of id " + std::to_string(stateId) + " in " + StateName);
    auto keep = shared_this();
    if (isClearQueue) nextQueue_.clear();
    isSetInit_ = true;
    nextQueue_.push_back(NextStateData{stateId, child->StateName, std::move(parameter), execMode, isNotAddHistory});
    if (isCurrentStateEnd) isSetCurrentStateEnd_ = true;
    if (isSetCurrentStateEnd_ && isUpdate) RunWhileEnded();
  }
  /// Marks the current state ended (or not): the next step may leave it.
  void SetCurrentStateEnd(bool isEnd) noexcept { isSetCurrentStateEnd_ = isEnd; }
  [[nodiscard]] bool IsCurrentStateEnd() const noexcept { return isSetCurrentStateEnd_; }

  /// Stacks the state `stateId` on the current state without leaving it: its check,
  /// then its state operation with a token cancelled when it is popped or the current
  /// state is left. Ignored while stopped, for the current state with an empty queue,
  /// for an id that names no state and when the check refuses.
  void PushStateStack(std::int64_t stateId, std::any parameter = {}) {
    if (!isStart_ || (nextQueue_.empty() && stateId == currentStateId_)) return;
    const auto child = FindState(stateId);
    if (!child) return;
    auto keep = shared_this();
    std::shared_ptr<StateCancel> cancel;
    if (auto owner = LiveOwner()) {
      if (const auto* check = child->template Handler<FunctionStateKind::Check>()) {
        if (!(*check)(*owner, *this)) return;
      }
    }
    if (auto owner = LiveOwner()) {
      if (const auto* state = child->template Handler<FunctionStateKind::State>()) {
        cancel = std::make_shared<StateCancel>(cancelToken_, cancellationTokenSource_);
        plat::Task<> task = (*state)(*owner, *this, std::move(parameter), cancel->linked.Token());
        task.Forget();  // forget: the state ends with the machine's linked token; states are called with a live owner
      }
    }
    stateStack_.push_back(StackEntry{stateId, std::move(cancel)});
    RunWhileEnded();
  }
  /// Pops the newest stacked state: cancels it and tells the state now on top (or the
  /// current state) through its "State_OnPop_{0}". Nothing when the stack is empty.
  void PopStateStack(const std::any& popParameter = {}) {
    if (stateStack_.empty()) return;
    auto keep = shared_this();
    StackEntry entry = std::move(stateStack_.back());
    stateStack_.pop_back();
    if (entry.cancel) entry.cancel->source.Cancel();
    const auto popped = FindState(entry.stateId);
    if (popped) popped->CancelStateRecursion();
    const auto below = TopState();
    if (!below || !popped) return;
    if (auto owner = LiveOwner()) {
      if (const auto* onPop = below->template Handler<FunctionStateKind::OnPop>()) {
        (*onPop)(*owner, *this, popParameter, popped->StateName);
      }
    }
  }
  /// Pops until the stack is empty; each pop tells the state below it.
  void AllPopStackState(const std::any& popParameter = {}) {
    while (!stateStack_.empty()) PopStateStack(popParameter);
  }
  /// The stacked states, oldest first, as PushStateData.
  [[nodiscard]] std::vector<PushStateData> StateStack() const {
    std::vector<PushStateData> out;
    for (const StackEntry& e : stateStack_) {
      out.push_back(PushStateData{e.stateId, e.cancel ? std::shared_ptr<plat::CancellationTokenSource>(
                                                            e.cancel, &e.cancel->source)
                                                      : nullptr});
    }
    return out;
  }

  // --- history ------------------------------------------------------------------------------
  /// Forward again to the state left by the last step back; ids that name no state
  /// are skipped (dropped). Nothing when there is none.
  void NextState(std::any parameter = {}, bool isCurrentStateEnd = true) {
    const std::optional<std::int64_t> id = TakeLastState(nextStateList_);
    if (!id) return;
    PushNextStateName(*id, std::move(parameter), isCurrentStateEnd, true, ExecMode::Next, false, false, false);
  }
  /// Back to the previous state; ids that name no state (such as the 0 recorded by
  /// the first transition) are skipped (dropped). Nothing when there is none.
  void PrevState(std::any parameter = {}, bool isCurrentStateEnd = true) {
    const std::optional<std::int64_t> id = TakeLastState(prevStateList_);
    if (!id) return;
    PushNextStateName(*id, std::move(parameter), isCurrentStateEnd, true, ExecMode::Prev, false, false, false);
  }
  /// Back to the newest previous state that carries the tag; the newer entries are
  /// dropped. Nothing (but the queue emptied) when none carries it.
  void PrevTagState(std::int64_t tagId, std::any parameter = {}, bool isCurrentStateEnd = true) {
    if (prevStateList_.empty()) return;
    nextQueue_.clear();
    for (std::size_t i = prevStateList_.size(); i-- > 0;) {
      const auto child = FindState(prevStateList_[i]);
      if (!child || !child->HasTag(tagId)) continue;
      const std::int64_t id = prevStateList_[i];
      prevStateList_.erase(prevStateList_.begin() + static_cast<std::ptrdiff_t>(i), prevStateList_.end());
      PushNextStateName(id, std::move(parameter), isCurrentStateEnd, true, ExecMode::Prev, false, false, false);
      return;
    }
  }

  // --- queries -----------------------------------------------------------------------------
  /// Whether the current state carries the tag (false without a current state).
  [[nodiscard]] bool ContainsTag(std::int64_t tagId) const { return currentState_ && currentState_->HasTag(tagId); }
  [[nodiscard]] bool IsNoneState() const noexcept { return currentStateId_ == NoneStateId; }
  /// The state on top of the stack, or the current state when the stack is empty;
  /// empty (0 for the id) when there is neither.
  [[nodiscard]] std::optional<std::string> GetCurrentStateNameWidthStack() const {
    const auto top = TopState();
    return top ? std::optional<std::string>(top->StateName) : std::nullopt;
  }
  [[nodiscard]] std::int64_t GetCurrentStateIdWidthStack() const {
    const auto top = TopState();
    return top ? top->StateId : 0;
  }
  [[nodiscard]] std::optional<std::string> GetCurrentFuncStateNameWidthStack() const {
    const auto top = TopState();
    return top ? std::optional<std::string>(top->FuncStateName) : std::nullopt;
  }

  /// Clears the "initial state requested" mark on this node and its current-state chain.
  void ResetInitRecursion() {
    for (FunctionStateMachine* node = this; node != nullptr; node = node->currentState_.get()) {
      node->isSetInit_ = false;
    }
  }
  /// Cancels the current state's token.
  void CancelState() {
    if (auto cancel = std::exchange(cancellationTokenSource_, nullptr)) cancel->source.Cancel();
  }
  /// Cancels the tokens of this node's current-state chain.
  void CancelStateRecursion() {
    auto keep = shared_this();
    for (FunctionStateMachine* node = this; node != nullptr; node = node->currentState_.get()) node->CancelState();
  }

  /// The current-state chain with each node's stacked states, e.g. "A | A1[B | C]";
  /// "[Loading..]" when there is no current state.
  [[nodiscard]] std::string GetCurrentStateInfoString() const override {
    std::string text;
    AppendInfo(text);
    return text.empty() ? std::string("[Loading..]") : text;
  }
  /// The text cut to `maxLength` characters followed by "..", or the text itself when
  /// it is not longer; empty stays empty.
  [[nodiscard]] static std::optional<std::string> TruncateString(const std::optional<std::string>& text,
                                                                 std::size_t maxLength) {
    if (!text) return std::nullopt;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text->size(); ++i) {
      if ((static_cast<unsigned char>((*text)[i]) & 0xC0u) == 0x80u) continue;  // UTF-8 continuation
      if (chars == maxLength) return text->substr(0, i) + "..";
      ++chars;
    }
    return text;
  }

 private:
  struct StateCancel {
    plat::CancellationTokenSource source;
    plat::CancellationTokenSource linked;
    StateCancel(const plat::CancellationToken& machineToken, const std::shared_ptr<StateCancel>& current)
        : linked(Linked(source, machineToken, current)) {}
    static plat::CancellationTokenSource Linked(const plat::CancellationTokenSource& own,
                                                const plat::CancellationToken& machineToken,
                                                const std::shared_ptr<StateCancel>& current) {
      std::vector<plat::CancellationToken> tokens{own.Token(), machineToken};
      if (current) tokens.push_back(current->linked.Token());
      return plat::CancellationTokenSource::CreateLinkedTokenSource(tokens);
    }
  };
  struct StackEntry {
    std::int64_t stateId = 0;
    std::shared_ptr<StateCancel> cancel;
  };

  std::shared_ptr<FunctionStateMachine> shared_this() {
    return std::static_pointer_cast<FunctionStateMachine>(shared_from_this());
  }
  std::weak_ptr<FunctionStateMachine> weak_from_this_typed() {
    return std::static_pointer_cast<FunctionStateMachine>(weak_from_this().lock());
  }
  /// The owner while it is alive, else null.
  std::shared_ptr<T> LiveOwner() const {
    if (!owner_ || !owner_->life.IsAlive()) return nullptr;
    return owner_->target.lock();
  }
  /// This node's operation of that kind (as a state of its parent), looked up once.
  template <FunctionStateKind K>
  const std::variant_alternative_t<static_cast<std::size_t>(K), typename Table::Entry>* Handler() {
    constexpr auto k = static_cast<std::size_t>(K);
    if (!handlerResolved_[k]) {
      static constexpr std::array<std::string_view, 4> patterns = {"State_", "State_Check_", "State_End_",
                                                                   "State_OnPop_"};
      std::string name(patterns[k]);
      name += FuncStateName;
      handlers_[k] = Table::Of().Find(name, K);
      handlerResolved_[k] = true;
    }
    return handlers_[k] ? &std::get<k>(*handlers_[k]) : nullptr;
  }
  [[nodiscard]] bool HasTag(std::int64_t tagId) const { return tagSet_ && tagSet_->contains(tagId); }
  [[nodiscard]] std::shared_ptr<FunctionStateMachine> TopState() const {
    if (!stateStack_.empty()) return FindState(stateStack_.back().stateId);
    return currentState_;
  }
  void SetStartRecursive(bool isStart) {
    isStart_ = isStart;
    for (auto& [id, child] : childStateMap_) child->SetStartRecursive(isStart);
  }
  /// Steps the tree while the current state is ended and is not the none state.
  void RunWhileEnded() {
    do {
      if (!isStart_) return;
      UpdateStateMachineRecursion(0.0f);
    } while (isSetCurrentStateEnd_ && currentStateId_ != NoneStateId);
  }
  /// Removes trailing ids that name no state, then takes the last one (and empties the
  /// queue); nothing when none is left.
  std::optional<std::int64_t> TakeLastState(std::vector<std::int64_t>& list) {
    while (!list.empty() && !childStateMap_.contains(list.back())) list.pop_back();
    if (list.empty()) return std::nullopt;
    nextQueue_.clear();
    const std::int64_t id = list.back();
    list.pop_back();
    return id;
  }
  void AppendInfo(std::string& text) const {
    if (!currentState_) return;
    if (!text.empty()) text += " | ";
    text += currentState_->StateName;
    currentState_->AppendInfo(text);
    if (!stateStack_.empty()) {
      text += "[";
      for (std::size_t i = 0; i < stateStack_.size(); ++i) {
        if (i > 0) text += " | ";
        const auto s = FindState(stateStack_[i].stateId);
        if (s) text += s->StateName;
      }
      text += "]";
    }
  }

  std::shared_ptr<const OwnerReference> owner_;
  std::weak_ptr<FunctionStateMachine> parentState_;
  std::unordered_map<std::int64_t, std::shared_ptr<FunctionStateMachine>> childStateMap_;
  std::unordered_map<std::int64_t, std::int64_t> eventMap_;
  std::unique_ptr<std::unordered_set<std::int64_t>> tagSet_;
  std::deque<NextStateData> nextQueue_;
  bool isSetCurrentStateEnd_ = false;
  Handle updateHandle_ = Handle::InvalidHandle;
  std::int64_t currentStateId_ = 0;
  std::int64_t prevStateId_ = 0;
  std::shared_ptr<FunctionStateMachine> currentState_;
  bool isAutoChange_ = false;
  std::shared_ptr<StateCancel> cancellationTokenSource_;
  bool isSetInit_ = false;
  std::int64_t initStateId_ = 0;
  bool isStart_ = false;
  std::array<const typename Table::Entry*, 4> handlers_{};
  std::array<bool, 4> handlerResolved_{};
  std::int32_t changeStateNum_ = 0;
  std::vector<StackEntry> stateStack_;
  std::vector<std::int64_t> prevStateList_;
  std::vector<std::int64_t> nextStateList_;
  bool isAutoChanged_ = false;
  plat::CancellationToken cancelToken_;
};

}  // namespace kiv
