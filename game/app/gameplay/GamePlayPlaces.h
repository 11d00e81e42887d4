#pragma once
// GamePlayPlaces: the registration places that the layers above the application layer
// fill for the game-play scope (a layer registers its part without this layer including
// it). GamePlayLifeTimeScope registers the filled places, in their fixed order, after its
// own registrations; a place left empty registers nothing.

#include <functional>

#include "game/app/boot/OrderedSlots.h"
#include "platform/di/Container.h"

namespace nerolu {

class GamePlayPlaces {
 public:
  using Registration = std::function<void(plat::di::ContainerBuilder&)>;
  /// The game-play scope's registration places, in registration order.
  [[nodiscard]] static OrderedSlots<Registration>& Places();
};

}  // namespace nerolu
