#pragma once
// SoundPlayer: the framework service (a component of the root scene object) that owns
// the application's two audio sources, one for sound effects and one for music, keeps
// the music and sound-effect volumes, mutes both while the device is in silent mode,
// and plays clips on them. Main thread only.
//
// Scene data: "seSource" and "bgmSource", the paths (child names joined by '/') of the
// objects whose AudioSource it uses; absent: a source added to its own object.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

#include "framework/core/event/EventParameter.h"
#include "framework/core/util/Handle.h"
#include "framework/core/service/ServiceBase.h"
#include "framework/presentation/asset/AddressableController.h"
#include "platform/audio/AudioSource.h"

namespace kiv {

class SoundPlayer : public plat::Cloneable<SoundPlayer, ServiceMonoBehaviourBase> {
 public:
  struct LoadSound {
    std::string Address;
    std::shared_ptr<plat::AudioClip> Clip;
    /// Resident: never unloaded by UnloadClip.
    bool IsOnSite = false;
    AddressableController::UntypedHandle LoadHandle;
  };

  SoundPlayer();
  SoundPlayer(const SoundPlayer& other);

  std::string seSourcePath;
  std::string bgmSourcePath;
  /// The last volumes the two setters accepted.
  float BgmVolume = 1.0f;
  float SeVolume = 1.0f;

  /// Finds (or adds) the two sources.
  plat::Task<> InitializeServiceAsync(plat::CancellationToken cancelToken) override;
  /// Subscribes to framework and lifetime events and applies the silent mode now.
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken cancelToken) override;
  /// Marks the service disposed and ends its subscriptions.
  void Dispose() override;
  /// The page lifetime's end puts the music volume back to BgmVolume.
  void OnLifeTimeEnd(const CommonParameter& ep) override;
  /// OnEnterMannerMode mutes both sources, OnLeaveMannerMode unmutes them.
  void OnKivFrameworkEvent(const EventParameter& ep);

  [[nodiscard]] const std::shared_ptr<plat::AudioSource>& SeSource();
  [[nodiscard]] const std::shared_ptr<plat::AudioSource>& BgmSource();

  /// Volumes outside 0..1 change nothing.
  void SetVolumeBgm(float volume);
  void SetVolumeOneShot(float volume);
  void SetVolumeBgmNoCache(float volume);
  void MuteBgm(bool mute);
  void MuteSe(bool mute);

  /// Switches the music source to `clip` and plays it, unless it holds it already.
  void Play(const std::shared_ptr<plat::AudioClip>& clip);
  /// Stops the music source and clears its clip.
  void StopBgm();
  /// The same, only while the music source holds `clip`.
  void StopBgm(const std::shared_ptr<plat::AudioClip>& clip);
  /// Stops the sound-effect source (every one-shot with it) and clears its clip.
  void StopSe();
  void PauseBgm();
  void ReStartBgm();
  void PauseSe();
  void ReStartSe();
  void PlayOneShot(const std::shared_ptr<plat::AudioClip>& clip, float volumeScale);
  /// Plays `clip` as the sound-effect source's own clip from `startTime` seconds.
  void PlayOneShotFromTime(const std::shared_ptr<plat::AudioClip>& clip, float startTime);

  /// Loads the clip at `address` under Kiv::H(address) unless it is loaded.
  [[nodiscard]] plat::Task<> LoadClip(std::string address, bool isOnSite, plat::CancellationToken token);
  /// Unloads a clip loaded by address that is not resident: what plays it stops, then
  /// its load is given back.
  void UnloadClip(std::int64_t key);
  void PlayOneShot(std::int64_t key);
  void Play(std::int64_t key);
  [[nodiscard]] const std::unordered_map<std::int64_t, LoadSound>& LoadedSounds() const noexcept {
    return loadSoundMap_;
  }

  /// Stops whatever plays `clip` on either source as its own clip.
  void StopUsersOf(const std::shared_ptr<plat::AudioClip>& clip);

 private:
  std::shared_ptr<plat::AudioSource> seSource_;
  std::shared_ptr<plat::AudioSource> bgmSource_;
  std::unordered_map<std::int64_t, LoadSound> loadSoundMap_;
  Handle frameworkEventHandle_ = Handle::InvalidHandle;
  Handle lifeTimeHandle_ = Handle::InvalidHandle;
};

void from_json(const nlohmann::json& j, SoundPlayer& player);

}  // namespace kiv
