/*
 * Forwards static sound calls to whichever services the two slots currently hold. The constructor
 * fills the slots and Dispose empties them. Each call takes a shared_ptr from its slot first, so
 * the service stays alive until that call or awaited task ends. Event calls go to the event
 * player, while the music, pause and volume calls go straight to the sound player.
 */
#include "framework/presentation/sound/KivSound.h"

#include <stdexcept>

#include "framework/core/facade/FacadeSlot.h"

namespace kiv {

namespace {

FacadeSlot<SoundPlayer> g_kivSoundPlayer{"KivSound.SoundPlayer"};
FacadeSlot<SoundEventPlayer> g_kivSoundEventPlayer{"KivSound.SoundEventPlayer"};

// Throws instead of returning null, so a volume set too early is reported to the caller and not
// silently lost.
std::shared_ptr<SoundPlayer> RequirePlayer() {
  auto player = g_kivSoundPlayer.Get();
  if (!player) throw std::logic_error("KivSound: the sound player does not exist");
  return player;
}

}  // namespace

KivSound::KivSound(const std::shared_ptr<SoundPlayer>& soundPlayer,
                   const std::shared_ptr<SoundEventPlayer>& soundEventPlayer) {
  g_kivSoundPlayer.Bind(soundPlayer, this);
  g_kivSoundEventPlayer.Bind(soundEventPlayer, this);
}

// After an explicit Dispose this unbinds a second time, with the same owner pointer.
KivSound::~KivSound() { Dispose(); }

void KivSound::Dispose() {
  g_kivSoundPlayer.Unbind(this);
  g_kivSoundEventPlayer.Unbind(this);
}

std::shared_ptr<SoundPlayer> KivSound::Player() noexcept { return g_kivSoundPlayer.Get(); }

std::shared_ptr<SoundEventPlayer> KivSound::EventPlayer() noexcept { return g_kivSoundEventPlayer.Get(); }

plat::Task<> KivSound::LoadAsync(std::int64_t eventId, plat::CancellationToken token) {
  if (auto player = EventPlayer()) co_await player->LoadAsync(eventId, std::move(token));
}

void KivSound::Unload(std::int64_t eventId) {
  if (auto player = EventPlayer()) player->Unload(eventId);
}

void KivSound::UnloadAll() {
  if (auto player = EventPlayer()) player->UnloadAll();
}

plat::Task<Handle> KivSound::PlayAsync(std::int64_t eventId, plat::CancellationToken token) {
  auto player = EventPlayer();
  // An invalid handle does not mean silence: one-shots give it too, although they sound.
  if (!player) co_return Handle::InvalidHandle;
  co_return co_await player->PlayAsync(eventId, std::move(token));
}

plat::Task<> KivSound::PlayAsyncFromTime(std::int64_t eventId, float startTime, plat::CancellationToken token) {
  if (auto player = EventPlayer()) co_await player->PlaySeFromTimeAsync(eventId, startTime, std::move(token));
}

Handle KivSound::Play(std::int64_t eventId, plat::CancellationToken token) {
  auto player = EventPlayer();
  return player ? player->Play(eventId, std::move(token)) : Handle::InvalidHandle;
}

void KivSound::Stop(Handle& handle) {
  if (auto player = EventPlayer()) player->Stop(handle);
}

void KivSound::Stop(std::int64_t eventId) {
  if (auto player = EventPlayer()) player->Stop(eventId);
}

void KivSound::Stop() {
  if (auto player = EventPlayer()) player->Stop();
}

void KivSound::StopBgm() {
  // This bypasses the event player. Clearing the clip on the music source is what lets a tracked
  // music play notice its end and leave the play map.
  if (auto player = Player()) player->StopBgm();
}

void KivSound::PauseBgm() {
  if (auto player = Player()) player->PauseBgm();
}

void KivSound::ReStartBgm() {
  if (auto player = Player()) player->ReStartBgm();
}

void KivSound::PauseSe() {
  if (auto player = Player()) player->PauseSe();
}

void KivSound::ReStartSe() {
  if (auto player = Player()) player->ReStartSe();
}

void KivSound::SetVolumeSe(float volume) { RequirePlayer()->SetVolumeOneShot(volume); }

void KivSound::SetVolumeBgm(float volume) { RequirePlayer()->SetVolumeBgm(volume); }

}  // namespace kiv
