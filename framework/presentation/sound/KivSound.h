#pragma once
// KivSound: the static facade through which every caller plays sound. An instance made
// with the two services binds the facade to them (held weakly by the facade's slots)
// until its Dispose or until another instance binds its own. The guarded calls do nothing
// (or give the invalid handle) without a live (undestroyed, undisposed) service; the two volume setters need the sound player. Main thread only.

#include <cstdint>
#include <memory>

#include "framework/core/util/Handle.h"
#include "framework/presentation/sound/SoundEventPlayer.h"
#include "framework/presentation/sound/SoundPlayer.h"
#include "platform/di/Container.h"

namespace kiv {

class KivSound : public plat::IDisposable {
 public:
  KivSound(const std::shared_ptr<SoundPlayer>& soundPlayer, const std::shared_ptr<SoundEventPlayer>& soundEventPlayer);
  ~KivSound() override;
  KivSound(const KivSound&) = delete;
  KivSound& operator=(const KivSound&) = delete;
  void Dispose() override;

  [[nodiscard]] static std::shared_ptr<SoundPlayer> Player() noexcept;
  [[nodiscard]] static std::shared_ptr<SoundEventPlayer> EventPlayer() noexcept;

  [[nodiscard]] static plat::Task<> LoadAsync(std::int64_t eventId, plat::CancellationToken token = {});
  static void Unload(std::int64_t eventId);
  static void UnloadAll();
  [[nodiscard]] static plat::Task<Handle> PlayAsync(std::int64_t eventId, plat::CancellationToken token = {});
  [[nodiscard]] static plat::Task<> PlayAsyncFromTime(std::int64_t eventId, float startTime,
                                                      plat::CancellationToken token = {});
  static Handle Play(std::int64_t eventId, plat::CancellationToken token = {});
  static void Stop(Handle& handle);
  static void Stop(std::int64_t eventId);
  static void Stop();
  static void StopBgm();
  static void PauseBgm();
  static void ReStartBgm();
  static void PauseSe();
  static void ReStartSe();
  /// Throws std::logic_error without a sound player.
  static void SetVolumeSe(float volume);
  static void SetVolumeBgm(float volume);
};

}  // namespace kiv
