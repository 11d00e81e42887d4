#pragma once
// PlayCommonSoundComponent: the editor-chosen common sound of a button; the game's button
// controls look for it on their own object and play it.

#include "game/app/sound/CommonSoundEvent.h"
#include "platform/engine/Component.h"

namespace nerolu {

class PlayCommonSoundComponent final : public plat::Cloneable<PlayCommonSoundComponent, plat::Behaviour> {
 public:
  CommonSoundEventEnum soundEventId = CommonSoundEventEnum::DecisionButtonSE;

  /// Plays soundEventId through CommonSoundEvent::PlayAsync.
  [[nodiscard]] plat::Task<> PlayAsync(plat::CancellationToken cancellation = {}) const {
    return CommonSoundEvent::PlayAsync(soundEventId, std::move(cancellation));
  }
};

}  // namespace nerolu
