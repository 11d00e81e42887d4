/*
 * Keeps the mutexes in one static map, so callers naming the same save share a mutex.
 */
#include "game/app/save/SaveFileLocks.h"

#include <map>
#include <memory>

namespace nerolu {

plat::AsyncMutex& SaveFileLocks::For(std::string_view saveName) {
  // Nothing erases entries, so a returned reference outlasts later insertions; std::less<> allows
  // lookup by string_view.
  static std::map<std::string, std::unique_ptr<plat::AsyncMutex>, std::less<>> mutexes;
  auto it = mutexes.find(saveName);
  if (it == mutexes.end()) it = mutexes.emplace(std::string(saveName), std::make_unique<plat::AsyncMutex>()).first;
  return *it->second;
}

plat::Task<plat::AsyncMutex::Lock> SaveFileLocks::LockAsync(std::string_view saveName, plat::CancellationToken token) {
  return For(saveName).LockAsync(std::move(token));
}

}  // namespace nerolu
