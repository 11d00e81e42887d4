#pragma once
// GamePlayPlaces: the registration places that the layers above the application layer
// fill for the game-play scope (a layer registers its part without this layer including
// it). GamePlayLifeTimeScope registers the filled places, in their fixed order, after its
// own registrations; a place left empty registers nothing.
//
// The service places name the scope's services that live above this layer (the fishing
// deck's and the ambient animals'): each filled place gives the service to start, taken
// from the scope's built container (where a registration place registered it; the entry
// also does what the service needs before its start, such as injecting its children).
// The scope starts them after the wallet's services, in the places' order.

#include <functional>
#include <memory>

#include "framework/core/service/IService.h"

#include "game/app/boot/OrderedSlots.h"
#include "platform/di/Container.h"

namespace nerolu {

class GamePlayPlaces {
 public:
  using Registration = std::function<void(plat::di::ContainerBuilder&)>;
  /// The game-play scope's registration places, in registration order.
  [[nodiscard]] static OrderedSlots<Registration>& Places();

  using ServiceEntry = std::function<std::shared_ptr<kiv::IService>(plat::di::IObjectResolver&)>;
  /// The game-play services of the layers above, in start order: "FishingDeckService", "AnimalService".
  [[nodiscard]] static OrderedSlots<ServiceEntry>& ServicePlaces();
};

}  // namespace nerolu
