/*
 * Puts a disposed check in front of each operation and hands the work to the root group, which
 * walks the tree.
 */
#include "framework/logic/system/GameSystemWorld.h"

#include <utility>

namespace kiv {

void GameSystemWorld::AddSystemToGroupRecursive(std::int64_t groupId, std::shared_ptr<GameSystemBase> system) {
  if (isDisposed_) return;
  if (SystemGroupBase* group = systemGroup_->GetSystemGroupRecursive(groupId)) group->AddSystem(std::move(system));
}

plat::Task<> GameSystemWorld::InitializeAsync(plat::CancellationToken token) {
  if (isDisposed_) co_return;
  // This copy lives in the coroutine frame and keeps the root group alive while the pass is
  // suspended, even if the world is destroyed meanwhile; nothing after the await touches the
  // world.
  auto root = systemGroup_;
  plat::Task<> pass = root->InitializeAsyncRecursive(std::move(token));
  co_await pass;
}

plat::Task<> GameSystemWorld::StartRecursiveAsync(plat::CancellationToken token) {
  if (isDisposed_) co_return;
  auto root = systemGroup_;
  plat::Task<> pass = root->StartRecursiveAsync(std::move(token));
  co_await pass;
}

void GameSystemWorld::UpdateRecursive(float deltaTime, plat::CancellationToken token) {
  if (isDisposed_) return;
  systemGroup_->UpdateRecursive(deltaTime, std::move(token));
}

void GameSystemWorld::Terminate() {
  if (isDisposed_) return;
  systemGroup_->TerminateRecursive();
  SetIsDisposed(true);
}

}  // namespace kiv
