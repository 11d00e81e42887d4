/*
 * Keeps the game world, the command cache and the command server reachable through static calls.
 * Each lives in its own slot, filled by a facade's constructor and emptied by its Dispose. Callers
 * need no facade object, but what they get depends on whether one is bound at that moment.
 */
#include "game/ingame/command/InGameUtil.h"

#include "framework/core/facade/FacadeSlot.h"

namespace nerolu {

namespace {

// The slot is a function-local static, so it is built on the first call and is ready whichever
// code asks first.
kiv::FacadeSlot<kiv::GameSystemWorld>& InGameWorldSlot() {
  static kiv::FacadeSlot<kiv::GameSystemWorld> slot("InGameUtil.InGameWorld");
  return slot;
}
kiv::FacadeSlot<InGameCommandCache>& CommandCacheSlot() {
  static kiv::FacadeSlot<InGameCommandCache> slot("InGameCommandUtil.Cache");
  return slot;
}
kiv::FacadeSlot<InGameCommandServer>& CommandServerSlot() {
  static kiv::FacadeSlot<InGameCommandServer> slot("InGameCommandUtil.CommandServer");
  return slot;
}

}  // namespace

InGameUtil::InGameUtil(const std::shared_ptr<kiv::GameSystemWorld>& inGameWorld) {
  InGameWorldSlot().Bind(inGameWorld, this);
}
// Dispose may already have been called by hand, in which case Unbind runs a second time with the
// same owner.
InGameUtil::~InGameUtil() { Dispose(); }
void InGameUtil::Dispose() { InGameWorldSlot().Unbind(this); }

// The `::nerolu::` prefix picks the free function; the bare name would find this member and call
// itself without end.
std::int32_t InGameUtil::CreateInGameSeed() { return ::nerolu::CreateInGameSeed(); }

void InGameUtil::SetEnableEventSystem(bool isEnable) {
  if (const auto world = InGameWorldSlot().Get()) world->SystemGroup().SetEnableRecursive(EventGroupId, isEnable);
}

InGameCommandUtil::InGameCommandUtil(const std::shared_ptr<InGameCommandCache>& cache,
                                     const std::shared_ptr<InGameCommandServer>& commandServer) {
  CommandCacheSlot().Bind(cache, this);
  CommandServerSlot().Bind(commandServer, this);
}
InGameCommandUtil::~InGameCommandUtil() { Dispose(); }
void InGameCommandUtil::Dispose() {
  CommandCacheSlot().Unbind(this);
  CommandServerSlot().Unbind(this);
}

std::shared_ptr<InGameCommandCache> InGameCommandUtil::Cache() { return CommandCacheSlot().Get(); }
std::shared_ptr<InGameCommandServer> InGameCommandUtil::CommandServer() { return CommandServerSlot().Get(); }

}  // namespace nerolu
