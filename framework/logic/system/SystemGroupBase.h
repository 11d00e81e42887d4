#pragma once
// SystemGroupBase: a node of a game-system world's tree of groups: its own systems in
// the order added, then its child groups in the order added. Every pass visits a
// group's systems first and then its children; a disabled group is skipped with its
// whole subtree. The lists must not change while a pass walks them: adding or
// removing then throws std::logic_error (which ends the pass). Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/logic/system/GameSystemBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

class SystemGroupBase {
 public:
  explicit SystemGroupBase(std::int64_t groupId) noexcept : GroupId(groupId) {}
  virtual ~SystemGroupBase() = default;
  SystemGroupBase(const SystemGroupBase&) = delete;
  SystemGroupBase& operator=(const SystemGroupBase&) = delete;

  /// The group's id, a Kiv::H hash.
  std::int64_t GroupId = 0;
  /// False: every pass skips this group and its subtree.
  bool IsEnable = true;

  [[nodiscard]] const std::vector<std::shared_ptr<GameSystemBase>>& SystemList() const noexcept { return systems_; }
  [[nodiscard]] const std::vector<std::shared_ptr<SystemGroupBase>>& SystemGroupChildList() const noexcept {
    return children_;
  }

  void SetEnable(bool isEnable) noexcept { IsEnable = isEnable; }
  /// Sets IsEnable of the group of that id (this one or a descendant); nothing when none.
  void SetEnableRecursive(std::int64_t groupId, bool isEnable);
  /// This group when it has the id, else the first descendant (depth first, in list
  /// order) that has it; null when none.
  [[nodiscard]] SystemGroupBase* GetSystemGroupRecursive(std::int64_t groupId);

  /// Appends a system (the same one may be added twice).
  void AddSystem(std::shared_ptr<GameSystemBase> system);
  /// Removes the first occurrence.
  void RemoveSystem(const std::shared_ptr<GameSystemBase>& system);
  /// Appends a child group.
  void AddSystemGroup(std::shared_ptr<SystemGroupBase> group);
  /// Removes the first occurrence of a child group.
  void RemoveSystemGroup(const std::shared_ptr<SystemGroupBase>& group);
  /// The same on the group of that id; nothing when none has it.
  void AddSystemGroup(std::int64_t groupId, std::shared_ptr<SystemGroupBase> group);
  void RemoveSystemGroup(std::int64_t groupId, const std::shared_ptr<SystemGroupBase>& group);

  /// Initialises each system in turn (InitializeBase, InitializeSystemAsync awaited,
  /// IsInitialized set), then each child group. A failure ends the pass.
  [[nodiscard]] plat::Task<> InitializeAsyncRecursive(plat::CancellationToken token);
  /// Starts each initialised system in turn, then each child group.
  [[nodiscard]] plat::Task<> StartRecursiveAsync(plat::CancellationToken token);
  /// Updates each system whose update switch is on and that is initialised, then each
  /// child group. A failure leaves the pass of this frame at that point.
  void UpdateRecursive(float deltaTime, plat::CancellationToken token);
  /// Terminates (TerminateSystem, then Dispose) each initialised system, then each
  /// child group, enabled or not.
  void TerminateRecursive();

 private:
  /// Counts the passes walking the lists.
  class WalkGuard {
   public:
    explicit WalkGuard(SystemGroupBase& group) noexcept : group_(group) { ++group_.walking_; }
    ~WalkGuard() { --group_.walking_; }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;

   private:
    SystemGroupBase& group_;
  };
  void CheckNotWalking() const;

  std::vector<std::shared_ptr<GameSystemBase>> systems_;
  std::vector<std::shared_ptr<SystemGroupBase>> children_;
  int walking_ = 0;
};

}  // namespace kiv
