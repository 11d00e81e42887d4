#pragma once
// PlaySoundSignal: a timeline signal that plays one of the common sounds from a start time
// into its clip; PlaySoundSignalReceiver, on the object a signal track is bound to, plays
// it when the timeline passes the signal's marker (without waiting, without a token).

#include <memory>

#include "game/app/sound/CommonSoundEvent.h"
#include "platform/engine/Component.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineAsset.h"

namespace nerolu {

class PlaySoundSignal final : public plat::SignalAsset {
 public:
  CommonSoundEventEnum SoundEventEnum = CommonSoundEventEnum::DecisionButtonSE;
  /// Seconds into the sound.
  float StartTime = 0.0f;
};

class PlaySoundSignalReceiver final : public plat::Cloneable<PlaySoundSignalReceiver>,
                                      public plat::INotificationReceiver {
 public:
  PlaySoundSignalReceiver() = default;
  PlaySoundSignalReceiver(const PlaySoundSignalReceiver& other) : Cloneable(other) {}

  /// Plays the sound of a signal emitter whose asset is a PlaySoundSignal; ignores the rest.
  void OnNotify(plat::PlayableDirector& origin, const plat::Marker& notification) override;
};

}  // namespace nerolu
