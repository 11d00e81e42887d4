/*
 * Narrows a timeline notification step by step: the marker must be a signal emitter, its asset a
 * PlaySoundSignal, and the enum value a key of the common sound map.
 */
#include "game/app/effect/PlaySoundSignal.h"

#include "platform/engine/Application.h"
#include "framework/presentation/sound/KivSound.h"

namespace nerolu {

void PlaySoundSignalReceiver::OnNotify(plat::PlayableDirector&, const plat::Marker& notification) {
  const auto* emitter = dynamic_cast<const plat::SignalEmitter*>(&notification);
  if (emitter == nullptr) return;
  const auto signal = std::dynamic_pointer_cast<PlaySoundSignal>(emitter->asset);
  if (!signal) return;
  const auto& map = CommonSoundEvent::EnumToReHashMap();
  const auto it = map.find(signal->SoundEventEnum);
  // Other markers and signals are passed over silently, but a sound missing from the map is
  // logged.
  if (it == map.end()) {
    plat::Debug::LogWarning("A sound signal names no common sound (" +
                            std::to_string(static_cast<std::int32_t>(signal->SoundEventEnum)) + ").");
    return;
  }
  kiv::KivSound::PlayAsyncFromTime(it->second, signal->StartTime).Forget();  // forget: the sound facade owns the play
}

}  // namespace nerolu
