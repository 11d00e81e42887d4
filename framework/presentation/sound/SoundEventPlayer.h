#pragma once
// SoundEventPlayer: the framework service (a component of the root scene object) that
// loads the sound-event settings assets at start and plays named sound events through
// SoundPlayer: music switches at once on the music source (with an optional fade-in),
// sound effects play as one-shots, or repeat with an interval. Each tracked play gets a
// Handle (the first is 0); a play leaves the play map once it has ended (a music play
// stays while its clip is on the music source).
//
// Scene data: "soundEventSettingsList": [{"isDevelop": false, "soundEventSettings":
// "<asset id>"}]. The SoundPlayer is the one given with SetSoundPlayer, else the one on
// the same object. Delays, intervals and fades are game (scaled) seconds. Main thread only.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/core/util/Handle.h"
#include "framework/presentation/sound/SoundEventSettings.h"
#include "framework/presentation/event/EventPlayerBase.h"
#include "framework/presentation/sound/SoundPlayer.h"

namespace kiv {

/// A tracked play of a sound event.
struct PlayingSoundData : EventPlayData {
  SoundEventSettingsData* SoundEventSettingData = nullptr;
};

class SoundEventPlayer
    : public plat::Cloneable<SoundEventPlayer, EventPlayerBase<SoundEventSettings, SoundEventSettingsData,
                                                               SoundPlayer, PlayingSoundData>> {
 public:
  /// Loads the settings assets in list order (entries with isDevelop and assets with
  /// isDisable skipped; a name given twice in one asset fails the start).
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken cancelToken) override;

  /// True for a sound effect with an interval of 0, or a count of 1 or less but not 0.
  [[nodiscard]] static bool IsOneShotSE(const SoundEventSettingsData& data) noexcept;

  [[nodiscard]] plat::Task<> LoadAsync(std::int64_t eventId, plat::CancellationToken token);
  /// Stops what plays the event's clip, then gives its load back.
  void Unload(std::int64_t eventId);
  void UnloadAll();
  /// A play awaited to the end of its delay; one-shots play at once and give the
  /// invalid handle. A cancelled delay fails the task.
  [[nodiscard]] plat::Task<Handle> PlayAsync(std::int64_t eventId, plat::CancellationToken token);
  /// The first sound-effect record of the event plays as the sound-effect source's own
  /// clip from `startTime`.
  [[nodiscard]] plat::Task<> PlaySeFromTimeAsync(std::int64_t eventId, float startTime,
                                                 plat::CancellationToken token);
  /// Starts a play and returns its handle at once (invalid for one-shots and unknown ids).
  Handle Play(std::int64_t eventId, plat::CancellationToken token);
  /// Ends the play (music it started stops; a sounding effect plays out); `handle`
  /// becomes invalid, also when the play had ended already.
  void Stop(Handle& handle);
  /// Ends every play of the event, stopping its music or cutting the effect source.
  void Stop(std::int64_t eventId);
  /// Ends every pending delay, repeat and fade, and cuts the effect source; music plays on.
  void Stop();
  /// StopBgm of the sound player with the event's clip.
  void StopBgm(const SoundEventSettingsData& data);

  [[nodiscard]] const std::unordered_map<Handle, PlayingSoundData>& PlayingSounds() const noexcept { return Plays(); }

  // --- scene data ---------------------------------------------------------------------------
  using SettingsData = SoundEventSettingsEntry;
  std::vector<SettingsData> soundEventSettingsList;
  /// The player to play on, in place of the one on the same object.
  void SetSoundPlayer(const std::shared_ptr<SoundPlayer>& player) { SetPlayer(player); }

 private:
  /// Loads the record's clip when it has none; a failed load leaves it empty.
  plat::Task<> LoadEventAsync(SoundEventSettingsData& data, plat::CancellationToken token) override;
  plat::Task<> PlayOneShotAsync(std::shared_ptr<SoundEventSettings> asset, SoundEventSettingsData* data,
                                plat::CancellationToken token);
  plat::Task<> PlayImplAsync(Handle handle, std::shared_ptr<SoundEventSettings> asset, SoundEventSettingsData* data,
                             plat::CancellationToken token, plat::CancellationToken service);
  /// After the delay: the music play or the repeating effect, then the entry leaves.
  plat::Task<> RunAsync(Handle handle, std::shared_ptr<SoundEventSettings> asset, SoundEventSettingsData* data,
                        std::shared_ptr<plat::CancellationTokenSource> linked);
  /// Erases the entry once the music (or effect) source no longer holds `clip`.
  plat::Task<> WatchClipAsync(Handle handle, std::shared_ptr<plat::AudioClip> clip, bool music);
  void Erase(Handle handle);
  void UnloadRecord(SoundEventSettingsData& data);
};

void from_json(const nlohmann::json& j, SoundEventPlayer::SettingsData& data);
void from_json(const nlohmann::json& j, SoundEventPlayer& player);

}  // namespace kiv
