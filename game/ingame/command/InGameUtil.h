#pragma once
// The in-game facades: InGameUtil over the game-system world (the seed of a new game, the
// switch of the "Event" system group) and InGameCommandUtil over the command cache and
// server. Each instance, made by the in-game scope, binds its facade and unbinds it in
// Dispose; without one, the switch does nothing and the getters answer null.

#include <cstdint>
#include <memory>

#include "framework/logic/system/GameSystemWorld.h"
#include "game/ingame/command/InGameCommands.h"

namespace nerolu {

class InGameUtil {
 public:
  /// The id of the system group that holds the event systems.
  static constexpr std::int64_t EventGroupId = kiv::Kiv::H("Event");

  explicit InGameUtil(const std::shared_ptr<kiv::GameSystemWorld>& inGameWorld);
  ~InGameUtil();
  InGameUtil(const InGameUtil&) = delete;
  InGameUtil& operator=(const InGameUtil&) = delete;
  void Dispose();

  /// The low 32 bits of the current UTC time's tick count.
  [[nodiscard]] static std::int32_t CreateInGameSeed();
  /// Switches the group "Event" (searched through the tree) of the bound world.
  static void SetEnableEventSystem(bool isEnable);
};

class InGameCommandUtil {
 public:
  InGameCommandUtil(const std::shared_ptr<InGameCommandCache>& cache,
                    const std::shared_ptr<InGameCommandServer>& commandServer);
  ~InGameCommandUtil();
  InGameCommandUtil(const InGameCommandUtil&) = delete;
  InGameCommandUtil& operator=(const InGameCommandUtil&) = delete;
  void Dispose();

  [[nodiscard]] static std::shared_ptr<InGameCommandCache> Cache();
  [[nodiscard]] static std::shared_ptr<InGameCommandServer> CommandServer();
};

}  // namespace nerolu
