/*
 * Keeps one table that ties each system place to its group, and walks it to hand the filled places
 * to the base world. Places are filled through SetSystem first and AddSystemAll comes after, since
 * filling a place only stores the pointer and reaches no group by itself.
 */
#include "game/ingame/frame/world/ProjectGameSystemWorld.h"

#include <utility>

#include "game/ingame/frame/world/SystemGroupName.h"

namespace nerolu {

const std::array<ProjectGameSystemWorld::Placement, ProjectGameSystemWorld::PlaceCount>&
ProjectGameSystemWorld::Placements() noexcept {
  // Built on the first call and shared by reference afterwards. A new place needs an enum entry, a
  // higher PlaceCount and a row here; a row left out would be zero-filled, which reads as
  // ServerRequestEvent with group id 0.
  static const std::array<Placement, PlaceCount> table{{
      {Place::ServerRequestEvent, SystemGroupName::Event, "InGameServerRequestEventSystem"},
      {Place::UserInputEvent, SystemGroupName::Event, "InGameUserInputEventSystem"},
      {Place::RandomEvent, SystemGroupName::Event, "InGameRandomEventSystem"},
      {Place::TimeEvent, SystemGroupName::Event, "InGameTimeEventSystem"},
      {Place::StateControl, SystemGroupName::Control, "InGameStateControlSystem"},
      {Place::TackleStateControl, SystemGroupName::Control, "InGameTackleStateControlSystem"},
      {Place::AdvertisementControl, SystemGroupName::Control, "InGameAdvertisementControlSystem"},
      {Place::HitSignEffectControl, SystemGroupName::Control, "InGameHitSignEffectControlSystem"},
      {Place::PlayCutSceneActionJob, SystemGroupName::Job, "InGamePlayCutSceneActionJobSystem"},
      {Place::PlayTackleActionJob, SystemGroupName::Job, "InGamePlayTackleActionJobSystem"},
      {Place::PlaySkillEffectActionJob, SystemGroupName::Job, "InGamePlaySkillEffectActionJobSystem"},
      {Place::PlayLandActionJob, SystemGroupName::Job, "InGamePlayLandActionJobSystem"},
      {Place::PlayRandomJob, SystemGroupName::Job, "InGamePlayRandomJobSystem"},
      {Place::TackleMultiHitActionJob, SystemGroupName::Job, "InGameTackleMultiHitActionJobSystem"},
  }};
  return table;
}

void ProjectGameSystemWorld::SetSystem(Place place, std::shared_ptr<InGameSystemBase> system) {
  systems_[static_cast<std::size_t>(place)] = std::move(system);
}

void ProjectGameSystemWorld::AddSystemAll() {
  for (const Placement& row : Placements()) {
    // The system is found by the row's place, not by the row's number, so rows can be reordered
    // without touching the enum.
    if (const auto& system = System(row.place)) AddSystemToGroupRecursive(row.groupId, system);
  }
}

}  // namespace nerolu
