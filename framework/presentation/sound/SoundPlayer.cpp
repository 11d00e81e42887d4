/*
 * Plays music and effects on two audio sources, which are looked up or added on first use and then
 * cached. The clip set on a source serves as the record of what it plays: switching, stopping and
 * unloading all compare against it. Clips loaded by address are kept in a map under the hash of
 * that address, each with the load handle needed to release it. Event subscriptions begin once all
 * services are initialized and end in Dispose.
 */
#include "framework/presentation/sound/SoundPlayer.h"

#include <nlohmann/json.hpp>

#include "framework/core/ease/ClampValue.h"
#include "framework/core/serialize/JsonField.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/lifetime/LifeTime.h"
#include "framework/presentation/hook/PresentationDeviceHook.h"
#include "platform/assets/SettingsRegistry.h"
#include "platform/engine/Transform.h"

namespace kiv {

namespace {

// Walks one child name per round. For "Audio/Bgm" the first slash is at 5, so "Audio" is looked up
// and the search goes on from 6; then "Bgm" is looked up and the end is reached. A missing child
// throws, but an object without an AudioSource is given one.
std::shared_ptr<plat::AudioSource> FindSource(plat::GameObject& root, const std::string& path) {
  plat::GameObject* at = &root;
  std::size_t from = 0;
  while (at && from < path.size()) {
    const std::size_t slash = path.find('/', from);
    plat::Transform* child =
        at->transform().Find(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
    at = child ? child->gameObjectOrNull() : nullptr;
    from = slash == std::string::npos ? path.size() : slash + 1;
  }
  if (!at) throw std::invalid_argument("SoundPlayer: no object at " + path);
  auto source = at->GetComponent<plat::AudioSource>();
  return source ? source : at->AddComponent<plat::AudioSource>();
}

}  // namespace

SoundPlayer::SoundPlayer() { loadSoundMap_.reserve(64); }

// Only the two paths are taken over. The copy starts with volumes of 1 and with no sources, loaded
// clips or subscriptions, so it never releases or unsubscribes what belongs to the other player.
SoundPlayer::SoundPlayer(const SoundPlayer& other)
    : plat::Cloneable<SoundPlayer, ServiceMonoBehaviourBase>(other),
      seSourcePath(other.seSourcePath),
      bgmSourcePath(other.bgmSourcePath) {
  loadSoundMap_.reserve(64);
}

const std::shared_ptr<plat::AudioSource>& SoundPlayer::SeSource() {
  if (!seSource_) seSource_ = seSourcePath.empty() ? gameObject().AddComponent<plat::AudioSource>()
                                                   : FindSource(gameObject(), seSourcePath);
  return seSource_;
}

const std::shared_ptr<plat::AudioSource>& SoundPlayer::BgmSource() {
  if (!bgmSource_) bgmSource_ = bgmSourcePath.empty() ? gameObject().AddComponent<plat::AudioSource>()
                                                      : FindSource(gameObject(), bgmSourcePath);
  return bgmSource_;
}

// Resolving both sources here makes a wrong path fail at start and not at the first sound.
plat::Task<> SoundPlayer::InitializeServiceAsync(plat::CancellationToken) {
  (void)SeSource();
  (void)BgmSource();
  return plat::Task<>::CompletedTask();
}

plat::Task<> SoundPlayer::OnAllServiceInitializedAsync(plat::CancellationToken) {
  frameworkEventHandle_ = KivEvent::Subscribe(
      this, KivEvent::Handler([this](const EventParameter& ep) { OnKivFrameworkEvent(ep); }),
      KivFrameworkEvent::EventAtt);
  lifeTimeHandle_ = KivEvent::Subscribe(
      this, KivEvent::Handler([this](const EventParameter& ep) { OnLifeTimeEnd(ep); }), LifeTime::EventAtt);
  // The events tell only of entering and leaving silent mode, so the state at start has to be
  // queried.
  const bool silent = PresentationDeviceHook::QueryMannerMode();
  MuteBgm(silent);
  MuteSe(silent);
  return plat::Task<>::CompletedTask();
}

void SoundPlayer::Dispose() {
  ServiceMonoBehaviourBase::Dispose();
  // The handlers capture `this`, so they must be gone before the player is destroyed.
  KivEvent::UnSubscribe(frameworkEventHandle_);
  KivEvent::UnSubscribe(lifeTimeHandle_);
  frameworkEventHandle_.SetInvalid();
  lifeTimeHandle_.SetInvalid();
}

void SoundPlayer::OnLifeTimeEnd(const CommonParameter& ep) {
  // Undoes volumes set without caching, such as one left behind by an interrupted fade.
  if (ep.Id == LifeTime::Page) SetVolumeBgmNoCache(BgmVolume);
}

void SoundPlayer::OnKivFrameworkEvent(const EventParameter& ep) {
  if (ep.Id == KivFrameworkEvent::OnEnterMannerMode) {
    MuteBgm(true);
    MuteSe(true);
  } else if (ep.Id == KivFrameworkEvent::OnLeaveMannerMode) {
    MuteBgm(false);
    MuteSe(false);
  }
}

void SoundPlayer::SetVolumeBgm(float volume) {
  // Returning before both assignments keeps BgmVolume equal to the last accepted value.
  if (!ClampValue::Check(volume, 1.0f, 0.0f)) return;
  BgmSource()->set_volume(volume);
  BgmVolume = volume;
}

void SoundPlayer::SetVolumeOneShot(float volume) {
  if (!ClampValue::Check(volume, 1.0f, 0.0f)) return;
  SeSource()->set_volume(volume);
  SeVolume = volume;
}

void SoundPlayer::SetVolumeBgmNoCache(float volume) {
  if (!ClampValue::Check(volume, 1.0f, 0.0f)) return;
  BgmSource()->set_volume(volume);
}

void SoundPlayer::MuteBgm(bool mute) { BgmSource()->set_mute(mute); }
void SoundPlayer::MuteSe(bool mute) { SeSource()->set_mute(mute); }

void SoundPlayer::Play(const std::shared_ptr<plat::AudioClip>& clip) {
  const auto& source = BgmSource();
  // Music that is already set is not restarted. Paused music keeps its clip, so it is not resumed
  // here either; ReStartBgm does that.
  if (source->clip() == clip) return;
  source->set_clip(clip);
  source->Play();
}

void SoundPlayer::StopBgm() {
  const auto& source = BgmSource();
  source->Stop();
  // Without this, a later Play of the same clip would count as already playing and stay silent.
  source->set_clip(nullptr);
}

void SoundPlayer::StopBgm(const std::shared_ptr<plat::AudioClip>& clip) {
  if (BgmSource()->clip() == clip) StopBgm();
}

void SoundPlayer::StopSe() {
  const auto& source = SeSource();
  source->Stop();
  source->set_clip(nullptr);
}

void SoundPlayer::PauseBgm() { BgmSource()->Pause(); }
void SoundPlayer::ReStartBgm() { BgmSource()->Play(); }
void SoundPlayer::PauseSe() { SeSource()->Pause(); }
void SoundPlayer::ReStartSe() { SeSource()->UnPause(); }

void SoundPlayer::PlayOneShot(const std::shared_ptr<plat::AudioClip>& clip, float volumeScale) {
  // The source's own clip is left unchanged, so the comparisons in StopUsersOf do not see
  // one-shots.
  SeSource()->PlayOneShot(clip, volumeScale);
}

void SoundPlayer::PlayOneShotFromTime(const std::shared_ptr<plat::AudioClip>& clip, float startTime) {
  const auto& source = SeSource();
  source->set_clip(clip);
  // The position refers to the clip, so the clip has to be set first.
  source->set_time(startTime);
  source->Play();
}

plat::Task<> SoundPlayer::LoadClip(std::string address, bool isOnSite, plat::CancellationToken token) {
  const std::int64_t key = Kiv::H(address);
  // A clip that is already loaded keeps the isOnSite value of its first load.
  if (loadSoundMap_.contains(key)) co_return;
  auto handle = co_await AddressableController::LoadAssetAsync<plat::AudioClip>(address, std::move(token));
  std::shared_ptr<plat::AudioClip> clip;
  try {
    // If reading the result throws, the load is given back, the map stays unchanged and the caller
    // gets the exception.
    clip = handle.Result();
  } catch (...) {
    AddressableController::UnLoadAsset(handle.Untyped());
    throw;
  }
  if (!loadSoundMap_.try_emplace(key, LoadSound{std::move(address), std::move(clip), isOnSite, handle.Untyped()})
           .second) {
    AddressableController::UnLoadAsset(handle.Untyped());  // loaded meanwhile by another call
  }
}

void SoundPlayer::StopUsersOf(const std::shared_ptr<plat::AudioClip>& clip) {
  // A null clip would match a source that has none.
  if (!clip) return;
  StopBgm(clip);
  if (SeSource()->clip() == clip) StopSe();
}

void SoundPlayer::UnloadClip(std::int64_t key) {
  const auto it = loadSoundMap_.find(key);
  if (it == loadSoundMap_.end() || it->second.IsOnSite) return;
  // Moved out of the map so that the clip and its handle outlast the erased entry until the
  // release below.
  LoadSound sound = std::move(it->second);
  loadSoundMap_.erase(it);
  StopUsersOf(sound.Clip);
  AddressableController::UnLoadAsset(sound.LoadHandle);
}

void SoundPlayer::PlayOneShot(std::int64_t key) {
  // A key that is not loaded plays nothing and starts no load.
  if (const auto it = loadSoundMap_.find(key); it != loadSoundMap_.end()) PlayOneShot(it->second.Clip, 1.0f);
}

void SoundPlayer::Play(std::int64_t key) {
  if (const auto it = loadSoundMap_.find(key); it != loadSoundMap_.end()) Play(it->second.Clip);
}

void from_json(const nlohmann::json& j, SoundPlayer& player) {
  // The paths count only until a source is first resolved, because the result is cached.
  ReadOptional(j, "seSource", player.seSourcePath);
  ReadOptional(j, "bgmSource", player.bgmSourcePath);
}

}  // namespace kiv
