/*
 * Supplies the default steps of a system, which complete without doing any work, and its
 * self-ending path.
 */
#include "framework/logic/system/GameSystemBase.h"

namespace kiv {

void GameSystemBase::FinishSystem() {
  if (IsDisposed()) return;
  // The group's update pass tests this switch, not IsDisposed, so clearing it is what stops
  // further updates.
  isUpdateEnable_ = false;
  Dispose();
}

plat::Task<> GameSystemBase::InitializeSystemAsync(plat::CancellationToken /*token*/) { co_return; }

plat::Task<> GameSystemBase::StartSystemAsync(plat::CancellationToken /*token*/) { co_return; }

}  // namespace kiv
