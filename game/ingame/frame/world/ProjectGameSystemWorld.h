#pragma once
// ProjectGameSystemWorld: the game-system world of one fishing game. It holds the fourteen
// in-game systems by their place and puts each into its group: the four event systems
// (server request, user input, random event, time) into "Event", the four control systems
// (game phase, tackle state, advertisement, hit sign) into "Control" and the six job
// systems (cut scene, tackle, skill effect, land, random job, multi hit) into "Job", each
// group in that order. A place left empty (a system this build does not make) is skipped.
// The groups must exist before AddSystemAll; a system whose group is missing is not added.
// Main thread only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/logic/system/GameSystemWorld.h"
#include "game/ingame/event/InGameSystemBase.h"

namespace nerolu {

class ProjectGameSystemWorld final : public kiv::GameSystemWorld {
 public:
  /// The fourteen places, in declaration order.
  enum class Place : std::size_t {
    ServerRequestEvent,
    UserInputEvent,
    RandomEvent,
    TimeEvent,
    StateControl,
    TackleStateControl,
    AdvertisementControl,
    HitSignEffectControl,
    PlayCutSceneActionJob,
    PlayTackleActionJob,
    PlaySkillEffectActionJob,
    PlayLandActionJob,
    PlayRandomJob,
    TackleMultiHitActionJob,
  };
  static constexpr std::size_t PlaceCount = 14;

  /// One row of the placement table: the place, the group it runs in, its type's name.
  struct Placement {
    Place place;
    std::int64_t groupId;
    std::string_view systemName;
  };
  /// The order in which AddSystemAll adds the places (Event, Control, Job rows).
  [[nodiscard]] static const std::array<Placement, PlaceCount>& Placements() noexcept;

  /// Puts `system` into its place (replacing what was there).
  void SetSystem(Place place, std::shared_ptr<InGameSystemBase> system);
  [[nodiscard]] const std::shared_ptr<InGameSystemBase>& System(Place place) const noexcept {
    return systems_[static_cast<std::size_t>(place)];
  }
  /// Adds every filled place to its group, in the placement table's order.
  void AddSystemAll();

 private:
  std::array<std::shared_ptr<InGameSystemBase>, PlaceCount> systems_{};
  kiv::OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

}  // namespace nerolu
