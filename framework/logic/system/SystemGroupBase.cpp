/*
 * Implements the group tree and its four passes, each handling a group's own systems before
 * descending into its children. Initialising sets the flag that the other three passes test on
 * each system, so it has to run first. The lists must not change during a pass, and the editing
 * methods check for that before touching them.
 */
#include "framework/logic/system/SystemGroupBase.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace kiv {

namespace {

// Removes one match at most: an item added twice stays in the list once, and an absent item
// changes nothing. Shared pointers compare by address.
template <class V, class E>
void EraseFirst(V& list, const E& item) {
  const auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

}  // namespace

// Adding can reallocate a list and erasing shifts its elements; either would break the iterators a
// pass holds, so the change is refused by throwing.
void SystemGroupBase::CheckNotWalking() const {
  if (walking_ > 0) throw std::logic_error("a system group changed while a pass walked it");
}

void SystemGroupBase::SetEnableRecursive(std::int64_t groupId, bool isEnable) {
  if (SystemGroupBase* group = GetSystemGroupRecursive(groupId)) group->IsEnable = isEnable;
}

SystemGroupBase* SystemGroupBase::GetSystemGroupRecursive(std::int64_t groupId) {
  // Tests itself before its children, so with duplicate ids the outer or earlier-added group wins:
  // if children A and B both have id 7, a search for 7 returns A.
  if (GroupId == groupId) return this;
  for (const auto& child : children_) {
    if (SystemGroupBase* found = child->GetSystemGroupRecursive(groupId)) return found;
  }
  return nullptr;
}

void SystemGroupBase::AddSystem(std::shared_ptr<GameSystemBase> system) {
  CheckNotWalking();
  systems_.push_back(std::move(system));
}

void SystemGroupBase::RemoveSystem(const std::shared_ptr<GameSystemBase>& system) {
  CheckNotWalking();
  EraseFirst(systems_, system);
}

void SystemGroupBase::AddSystemGroup(std::shared_ptr<SystemGroupBase> group) {
  CheckNotWalking();
  children_.push_back(std::move(group));
}

void SystemGroupBase::RemoveSystemGroup(const std::shared_ptr<SystemGroupBase>& group) {
  CheckNotWalking();
  EraseFirst(children_, group);
}

void SystemGroupBase::AddSystemGroup(std::int64_t groupId, std::shared_ptr<SystemGroupBase> group) {
  if (SystemGroupBase* target = GetSystemGroupRecursive(groupId)) target->AddSystemGroup(std::move(group));
}

void SystemGroupBase::RemoveSystemGroup(std::int64_t groupId, const std::shared_ptr<SystemGroupBase>& group) {
  if (SystemGroupBase* target = GetSystemGroupRecursive(groupId)) target->RemoveSystemGroup(group);
}

plat::Task<> SystemGroupBase::InitializeAsyncRecursive(plat::CancellationToken token) {
  // Skips the whole subtree, enabled children included.
  if (!IsEnable) co_return;
  // Being a local of the coroutine, the guard lasts across the awaits below, including those on
  // child groups.
  WalkGuard guard(*this);
  for (const auto& system : systems_) {
    system->InitializeBase();
    plat::Task<> init = system->InitializeSystemAsync(token);
    co_await init;
    // Set only after the await, so a system whose initialisation throws stays uninitialised and
    // later passes skip it; the exception also ends this pass before the remaining systems and
    // children.
    system->SetInitialized(true);
  }
  for (const auto& child : children_) {
    plat::Task<> init = child->InitializeAsyncRecursive(token);
    co_await init;
  }
}

plat::Task<> SystemGroupBase::StartRecursiveAsync(plat::CancellationToken token) {
  if (!IsEnable) co_return;
  WalkGuard guard(*this);
  for (const auto& system : systems_) {
    if (!system->IsInitialized()) continue;
    plat::Task<> start = system->StartSystemAsync(token);
    co_await start;
  }
  for (const auto& child : children_) {
    plat::Task<> start = child->StartRecursiveAsync(token);
    co_await start;
  }
}

void SystemGroupBase::UpdateRecursive(float deltaTime, plat::CancellationToken token) {
  if (!IsEnable) return;
  WalkGuard guard(*this);
  for (const auto& system : systems_) {
    // Both flags are read as the loop reaches each system, so if the first system switches off the
    // second, the second is already skipped in this frame.
    if (system->IsUpdateSwitchOn() && system->IsInitialized()) system->UpdateSystem(deltaTime, token);
  }
  for (const auto& child : children_) child->UpdateRecursive(deltaTime, token);
}

void SystemGroupBase::TerminateRecursive() {
  // A disabled group is terminated too: its systems hold subscriptions and state.
  WalkGuard guard(*this);
  for (const auto& system : systems_) {
    // A system that never finished initialising is neither terminated nor disposed here.
    if (!system->IsInitialized()) continue;
    system->TerminateSystem();
    system->Dispose();
  }
  for (const auto& child : children_) child->TerminateRecursive();
}

}  // namespace kiv
