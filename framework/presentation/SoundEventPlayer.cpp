/*
 * Turns numeric event ids into sound plays. Settings assets loaded at service start give each id a
 * record, the record's clip is loaded on first use, and the sounding itself is left to a
 * SoundPlayer on the same game object. A play that can be stopped has an entry in
 * playingEffectDataMap_, and its waits end through linked cancellation tokens. Those tokens draw
 * on the play's own source, the service source that Stop() cancels, and the life source that ends
 * the whole player. Coroutines keep a copy of the life token to learn, after a wait, whether
 * members may still be touched.
 */
#include "framework/presentation/SoundEventPlayer.h"

#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/core/ease/ClampValue.h"
#include "framework/core/serialize/JsonField.h"
#include "framework/presentation/PresentationEventMap.h"
#include "platform/assets/SettingsRegistry.h"
#include "platform/async/Awaitables.h"

namespace kiv {

SoundEventPlayer::SoundEventPlayer() { playingEffectDataMap_.reserve(128); }

// Beyond the base part, a clone takes only the configured list. Loaded assets and running plays
// stay with the original, so a clone has to load its own assets before it can find an event.
SoundEventPlayer::SoundEventPlayer(const SoundEventPlayer& other)
    : plat::Cloneable<SoundEventPlayer, ServiceMonoBehaviourBase>(other),
      soundEventSettingsList(other.soundEventSettingsList) {
  playingEffectDataMap_.reserve(128);
}

// Coroutines that are still suspended hold copies of this token; cancelling it tells them not to
// use the destroyed members when they resume.
SoundEventPlayer::~SoundEventPlayer() { lifeSource_->Cancel(); }

// The component is cached weakly, so the lookup runs again only when the cache is empty or
// expired. Callers must handle null, which also covers a cached component that is no longer alive.
std::shared_ptr<SoundPlayer> SoundEventPlayer::Player() {
  auto player = soundPlayer_.lock();
  if (!player && IsAlive() && gameObjectOrNull()) {
    player = gameObject().GetComponent<SoundPlayer>();
    soundPlayer_ = player;
  }
  return player && player->IsAlive() ? player : nullptr;
}

// Assets load one after another in list order. That order matters later, because FindEvent takes
// the first asset that holds an id.
plat::Task<> SoundEventPlayer::OnAllServiceInitializedAsync(plat::CancellationToken cancelToken) {
  const plat::CancellationToken life = lifeSource_->Token();
  for (const SettingsData& entry : soundEventSettingsList) {
    if (entry.isDevelop || entry.soundEventSettings.AssetGUID().empty()) continue;
    auto handle = co_await AddressableController::LoadAssetAsync<SoundEventSettings>(
        entry.soundEventSettings.AssetGUID(), cancelToken);
    // The player may have ended during the load, so this check comes before any member is written.
    if (life.IsCancellationRequested()) co_return;
    std::shared_ptr<SoundEventSettings> asset = handle.Result();
    if (asset->isDisable) continue;
    LoadedSoundEventSettingData loaded{asset, {}, handle.Untyped()};
    // The map's values point into asset->eventList, so that list must not grow or shrink
    // afterwards. Keeping the asset in the same entry keeps the records alive.
    loaded.EventDataMap =
        BuildEventDataMap(asset->eventList, [](const SoundEventSettingsData& d) -> const std::string& {
          return d.soundEventName;
        });
    loadedSoundEventSettingsList_.push_back(std::move(loaded));
  }
}

// The life source is cancelled but not replaced, so this end is final, while the service source
// can be made again by the next play.
void SoundEventPlayer::EndAll() {
  lifeSource_->Cancel();
  if (serviceCancellationTokenSource_) serviceCancellationTokenSource_->Cancel();
  serviceCancellationTokenSource_.reset();
}

void SoundEventPlayer::Dispose() {
  for (const auto& loaded : loadedSoundEventSettingsList_) AddressableController::UnLoadAsset(loaded.LoadHandle);
  loadedSoundEventSettingsList_.clear();
  // Cancelling comes before the map is cleared, so a play that resumes sees its life ended and
  // leaves the map alone.
  EndAll();
  playingEffectDataMap_.clear();
  ServiceMonoBehaviourBase::Dispose();
}

void SoundEventPlayer::OnDestroy() { EndAll(); }

// When two assets define the same id, the one loaded first wins; an unknown id gives null. The
// record is handed out as mutable because loading stores the clip in it.
SoundEventSettingsData* SoundEventPlayer::FindEvent(std::int64_t eventId) const {
  for (const auto& loaded : loadedSoundEventSettingsList_) {
    if (const auto it = loaded.EventDataMap.find(eventId); it != loaded.EventDataMap.end()) return it->second;
  }
  return nullptr;
}

// Finds the owner by address: with three records, data() to data() + 2 match and data() + 3 does
// not. Callers hold the returned pointer across their waits, so the raw record pointer stays valid
// even if Dispose empties the list.
std::shared_ptr<SoundEventSettings> SoundEventPlayer::AssetOf(const SoundEventSettingsData* data) const {
  for (const auto& loaded : loadedSoundEventSettingsList_) {
    const auto& list = loaded.Asset->eventList;
    if (!list.empty() && data >= list.data() && data < list.data() + list.size()) return loaded.Asset;
  }
  return nullptr;
}

// Made on demand because Stop() drops the cancelled source; a play started afterwards gets a fresh
// one and is not cancelled from the start.
plat::CancellationToken SoundEventPlayer::EnsureServiceSource() {
  if (!serviceCancellationTokenSource_) serviceCancellationTokenSource_ = std::make_shared<plat::CancellationTokenSource>();
  return serviceCancellationTokenSource_->Token();
}

// True for an effect that sounds once. With an interval of 0.5, a count of 1 is a one-shot, while
// 0 (endless) and 3 are repeats. With an interval of 0 any count plays once, which also keeps the
// repeat loop in RunAsync from running without a pause.
bool SoundEventPlayer::IsOneShotSE(const SoundEventSettingsData& data) noexcept {
  return data.type == TypeOptions::SE && (data.intervalTime == 0.0f || (data.playCount != 0 && data.playCount < 2));
}

plat::Task<> SoundEventPlayer::LoadClipAsync(SoundEventSettingsData& data, plat::CancellationToken token) {
  if (data.LoadedClip) co_return;
  auto handle = co_await AddressableController::LoadAssetAsync<plat::AudioClip>(data.audioFile.AssetGUID(),
                                                                                std::move(token));
  if (handle.Status() != plat::AsyncOperationStatus::Succeeded || data.LoadedClip) {
    // A failed load leaves the record without a clip (the next play tries again); a
    // load that another play finished first gives its reference back.
    AddressableController::UnLoadAsset(handle.Untyped());
    co_return;
  }
  // The record keeps a single load reference however many plays share the clip, and UnloadRecord
  // gives that one back.
  data.LoadedClip = handle.Result();
  data.LoadHandle = handle.Untyped();
}

// Enters the play before its sound starts, so a stop can already find it. Its own source is linked
// to the life source, so ending the player also cancels each play registered here.
Handle SoundEventPlayer::Register(std::int64_t eventId, SoundEventSettingsData* data) {
  const Handle handle = ++handleSource_;
  auto own = std::make_shared<plat::CancellationTokenSource>(
      plat::CancellationTokenSource::CreateLinkedTokenSource({lifeSource_->Token()}));
  playingEffectDataMap_.emplace(handle, PlayingSoundData{eventId, data, std::move(own)});
  return handle;
}

void SoundEventPlayer::Erase(Handle handle) { playingEffectDataMap_.erase(handle); }

plat::Task<> SoundEventPlayer::LoadAsync(std::int64_t eventId, plat::CancellationToken token) {
  SoundEventSettingsData* data = FindEvent(eventId);
  if (!data) co_return;
  // Unused by name, but it keeps the record's asset alive in the coroutine while the clip loads.
  const auto asset = AssetOf(data);
  co_await LoadClipAsync(*data, std::move(token));
}

void SoundEventPlayer::UnloadRecord(SoundEventSettingsData& data) {
  if (!data.LoadedClip) return;
  // Plays of the record end first, and whatever holds its clip stops.
  for (auto it = playingEffectDataMap_.begin(); it != playingEffectDataMap_.end();) {
    // Compared by record address, not by event id, since the same id may exist in another asset
    // whose plays must go on.
    if (it->second.SoundEventSettingData == &data) {
      it->second.CancellationTokenSource->Cancel();
      it = playingEffectDataMap_.erase(it);
    } else {
      ++it;
    }
  }
  if (auto player = Player()) player->StopUsersOf(data.LoadedClip);
  // An empty clip pointer is what makes the next LoadClipAsync load again instead of returning
  // early.
  data.LoadedClip.reset();
  AddressableController::UnLoadAsset(data.LoadHandle);
  data.LoadHandle = {};
}

void SoundEventPlayer::Unload(std::int64_t eventId) {
  if (SoundEventSettingsData* data = FindEvent(eventId)) UnloadRecord(*data);
}

// Walks the records themselves rather than the id maps, so a record hidden behind an earlier
// asset's equal id is unloaded too.
void SoundEventPlayer::UnloadAll() {
  for (auto& loaded : loadedSoundEventSettingsList_) {
    for (auto& data : loaded.Asset->eventList) UnloadRecord(data);
  }
}

// The play gets no entry in the map, so neither Stop(handle) nor Stop(id) can find it. The
// caller's token covers only the clip load.
plat::Task<> SoundEventPlayer::PlayOneShotAsync(std::shared_ptr<SoundEventSettings> asset,
                                                SoundEventSettingsData* data, plat::CancellationToken token) {
  (void)asset;  // keeps the record alive across the load
  const plat::CancellationToken life = lifeSource_->Token();
  co_await LoadClipAsync(*data, std::move(token));
  if (life.IsCancellationRequested()) co_return;
  if (auto player = Player()) player->PlayOneShot(data->LoadedClip, data->volumeScale);
}

// The caller waits for the clip load and the delay, not for the sound to finish. The entry is
// added only after the load, whereas Play enters it first and returns at once.
plat::Task<Handle> SoundEventPlayer::PlayAsync(std::int64_t eventId, plat::CancellationToken token) {
  // Taken before the load so that a Stop() during the load still cancels this play; asking
  // afterwards would return a new, uncancelled source.
  const plat::CancellationToken service = EnsureServiceSource();
  SoundEventSettingsData* data = FindEvent(eventId);
  if (!data) co_return Handle::InvalidHandle;
  const auto asset = AssetOf(data);
  const plat::CancellationToken life = lifeSource_->Token();
  const Handle next = ++handleSource_;
  co_await LoadClipAsync(*data, token);
  if (life.IsCancellationRequested()) throw plat::OperationCanceledException();
  auto player = Player();
  // A one-shot skips the delay and returns the invalid handle, so that value does not mean that
  // nothing was played.
  if (IsOneShotSE(*data)) {
    if (player) player->PlayOneShot(data->LoadedClip, data->volumeScale);
    co_return Handle::InvalidHandle;
  }
  auto own = std::make_shared<plat::CancellationTokenSource>(
      plat::CancellationTokenSource::CreateLinkedTokenSource({life}));
  auto linked = std::make_shared<plat::CancellationTokenSource>(
      plat::CancellationTokenSource::CreateLinkedTokenSource({own->Token(), token, service}));
  playingEffectDataMap_.emplace(next, PlayingSoundData{eventId, data, std::move(own)});
  if (data->delay > 0.0f) {
    std::exception_ptr failure;
    try {
      auto wait = plat::Delay(data->delay, linked->Token());
      co_await wait;
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) {
      // A cancelled or failed delay must not leave an entry behind, but after the player's end the
      // map may be gone, so it is then left alone. The caller gets the exception either way.
      if (!life.IsCancellationRequested()) Erase(next);
      std::rethrow_exception(failure);
    }
  }
  // forget: ends with the player's life token, which Dispose cancels; the record is held by value
  RunAsync(next, asset, data, std::move(linked)).Forget();
  co_return next;
}

Handle SoundEventPlayer::Play(std::int64_t eventId, plat::CancellationToken token) {
  const plat::CancellationToken service = EnsureServiceSource();
  SoundEventSettingsData* data = FindEvent(eventId);
  if (!data) return Handle::InvalidHandle;
  if (IsOneShotSE(*data)) {
    // forget: ends with the player's life token, which Dispose cancels; the record is held by value
    PlayOneShotAsync(AssetOf(data), data, std::move(token)).Forget();
    return Handle::InvalidHandle;
  }
  // Registered before the load starts, so the returned handle can stop the play while its clip is
  // still loading.
  const Handle handle = Register(eventId, data);
  // forget: ends with the player's life token, which Dispose cancels; the record is held by value
  PlayImplAsync(handle, AssetOf(data), data, std::move(token), service).Forget();
  return handle;
}

plat::Task<> SoundEventPlayer::PlayImplAsync(Handle handle, std::shared_ptr<SoundEventSettings> asset,
                                             SoundEventSettingsData* data, plat::CancellationToken token,
                                             plat::CancellationToken service) {
  const plat::CancellationToken life = lifeSource_->Token();
  std::shared_ptr<plat::CancellationTokenSource> linked;
  std::exception_ptr failure;
  bool ended = false;
  try {
    co_await LoadClipAsync(*data, token);
    if (life.IsCancellationRequested()) co_return;
    // Looked up only after the load, because a stop or an unload may have removed the entry
    // meanwhile; in that case the play ends silently.
    const auto it = playingEffectDataMap_.find(handle);
    if (it == playingEffectDataMap_.end()) co_return;
    linked = std::make_shared<plat::CancellationTokenSource>(plat::CancellationTokenSource::CreateLinkedTokenSource(
        {it->second.CancellationTokenSource->Token(), token, service}));
    if (data->delay > 0.0f) {
      auto wait = plat::Delay(data->delay, linked->Token());
      co_await wait;
    }
  } catch (const plat::OperationCanceledException&) {
    ended = true;
  } catch (...) {
    failure = std::current_exception();
    ended = true;
  }
  if (life.IsCancellationRequested()) co_return;
  if (ended) {
    Erase(handle);
    if (failure) std::rethrow_exception(failure);
    co_return;
  }
  co_await RunAsync(handle, std::move(asset), data, std::move(linked));
}

// Plays music once with an optional fade-in, or repeats an effect. Holding the linked source as a
// parameter keeps it alive for as long as the waits use its token.
plat::Task<> SoundEventPlayer::RunAsync(Handle handle, std::shared_ptr<SoundEventSettings> asset,
                                        SoundEventSettingsData* data,
                                        std::shared_ptr<plat::CancellationTokenSource> linked) {
  (void)asset;  // keeps the record alive while the play runs
  const plat::CancellationToken life = lifeSource_->Token();
  auto player = Player();
  if (!player) {
    Erase(handle);
    co_return;
  }
  const std::weak_ptr<SoundPlayer> weakPlayer = player;
  try {
    if (data->type == TypeOptions::BGM) {
      player->Play(data->LoadedClip);
      // The volume rises evenly from 0 to BgmVolume: with a volume of 0.8 and a fadeTime of 2 it
      // is about 0.4 after one second.
      if (data->fadeTime > 0.0f) {
        plat::Task<> fade = ClampValue::AddValueWidthEaseAsync(
            0.0f, player->BgmVolume, data->fadeTime, Ease::Linear,
            [weakPlayer](float v) {
              if (auto p = weakPlayer.lock()) p->SetVolumeBgmNoCache(v);
            },
            linked->Token());
        co_await fade;
      }
    } else {
      // With a playCount of 3 the sound plays at remaining 3, 2 and 1 and breaks after the third,
      // so there are two waits and none at the end. A playCount of 0 never breaks on the count and
      // repeats until cancelled.
      for (std::int32_t remaining = data->playCount;;) {
        player->PlayOneShot(data->LoadedClip, data->volumeScale);
        if (data->playCount != 0 && remaining-- == 1) break;
        auto wait = plat::Delay(data->intervalTime, linked->Token());
        co_await wait;
        if (life.IsCancellationRequested()) co_return;
        player = weakPlayer.lock();
        if (!player) break;
      }
    }
  } catch (const plat::OperationCanceledException&) {
  }
  if (life.IsCancellationRequested()) co_return;
  if (playingEffectDataMap_.find(handle) == playingEffectDataMap_.end()) co_return;  // a stop removed it
  if (data->type == TypeOptions::BGM) {
    // The music play stays while its clip is on the music source, so that Stop(handle)
    // and Stop(id) still stop it.
    co_await WatchClipAsync(handle, data->LoadedClip, true);
  } else {
    Erase(handle);
  }
}

plat::Task<> SoundEventPlayer::WatchClipAsync(Handle handle, std::shared_ptr<plat::AudioClip> clip, bool music) {
  const plat::CancellationToken life = lifeSource_->Token();
  const auto it = playingEffectDataMap_.find(handle);
  if (it == playingEffectDataMap_.end()) co_return;
  // Only the play's own token ends the watch. Stop() and the caller's token do not, so music that
  // is still on its source keeps its entry.
  const plat::CancellationToken own = it->second.CancellationTokenSource->Token();
  const std::weak_ptr<SoundPlayer> weakPlayer = Player();
  // Captures no this, so the check can still run after this object is gone. A missing clip or
  // player counts as not held, which ends the watch.
  auto holds = [weakPlayer, clip, music] {
    auto p = weakPlayer.lock();
    if (!p || !clip || !p->IsAlive()) return false;
    return (music ? p->BgmSource() : p->SeSource())->clip() == clip;
  };
  try {
    auto wait = plat::WaitUntil([&holds] { return !holds(); }, plat::PlayerLoopTiming::Update, own);
    // Waits only if the clip is on the source right now; otherwise the entry is removed at once.
    if (holds()) co_await wait;
  } catch (const plat::OperationCanceledException&) {
    co_return;  // stopped: the stop removed the entry, or the player ended
  }
  if (!life.IsCancellationRequested()) Erase(handle);
}

// Unlike FindEvent, this goes past a record of another type and tries the later assets, playing
// the first SE record with the id.
plat::Task<> SoundEventPlayer::PlaySeFromTimeAsync(std::int64_t eventId, float startTime,
                                                   plat::CancellationToken token) {
  EnsureServiceSource();
  const plat::CancellationToken life = lifeSource_->Token();
  // A copy, because the member list can change during the clip load; it also keeps the records
  // alive across that wait.
  std::vector<std::shared_ptr<SoundEventSettings>> assets;
  for (const auto& loaded : loadedSoundEventSettingsList_) assets.push_back(loaded.Asset);
  for (const auto& asset : assets) {
    SoundEventSettingsData* data = nullptr;
    // The current list is searched again for each asset, so one that was dropped during an earlier
    // wait is skipped.
    for (const auto& loaded : loadedSoundEventSettingsList_) {
      if (loaded.Asset != asset) continue;
      if (const auto it = loaded.EventDataMap.find(eventId); it != loaded.EventDataMap.end()) data = it->second;
    }
    if (!data) continue;
    co_await LoadClipAsync(*data, token);
    if (life.IsCancellationRequested()) co_return;
    if (data->type != TypeOptions::SE) continue;
    // Tracked while its clip is the effect source's own, so that Stop(id) cuts it.
    const Handle handle = Register(eventId, data);
    if (auto player = Player()) player->PlayOneShotFromTime(data->LoadedClip, startTime);
    // forget: ends with the player's life token and the play's own token; the clip is held by value
    WatchClipAsync(handle, data->LoadedClip, false).Forget();
    co_return;
  }
}

void SoundEventPlayer::StopBgm(const SoundEventSettingsData& data) {
  if (auto player = Player()) player->StopBgm(data.LoadedClip);
}

// The entry leaves the map before the cancel, so a resumed play finds itself removed and stops
// there. Music is stopped on the player, while an effect loses only its remaining repeats. A valid
// handle is reset even if its play had already ended.
void SoundEventPlayer::Stop(Handle& handle) {
  if (!handle.IsValid()) return;
  if (const auto it = playingEffectDataMap_.find(handle); it != playingEffectDataMap_.end()) {
    PlayingSoundData play = std::move(it->second);
    playingEffectDataMap_.erase(it);
    play.CancellationTokenSource->Cancel();
    if (play.SoundEventSettingData->type == TypeOptions::BGM) StopBgm(*play.SoundEventSettingData);
  }
  handle = Handle::InvalidHandle;
}

void SoundEventPlayer::Stop(std::int64_t eventId) {
  // Matches are collected first and cancelled after the walk, because a cancel may resume a play
  // that changes the map.
  std::vector<PlayingSoundData> stopped;
  for (auto it = playingEffectDataMap_.begin(); it != playingEffectDataMap_.end();) {
    if (it->second.EventHash == eventId) {
      stopped.push_back(std::move(it->second));
      it = playingEffectDataMap_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& play : stopped) {
    play.CancellationTokenSource->Cancel();
    if (play.SoundEventSettingData->type == TypeOptions::BGM) {
      StopBgm(*play.SoundEventSettingData);
    } else if (auto player = Player()) {
      // Reached only for plays with an entry, so an id whose sounds were all one-shots does not
      // get here.
      player->StopSe();
    }
  }
}

// Cancels pending delays, fades and repeats through the service source. The entries are not erased
// here, as the plays do that when they resume, and no music stop is called.
void SoundEventPlayer::Stop() {
  if (serviceCancellationTokenSource_) serviceCancellationTokenSource_->Cancel();
  serviceCancellationTokenSource_.reset();
  if (auto player = Player()) player->StopSe();
}

void from_json(const nlohmann::json& j, SoundEventPlayer::SettingsData& data) {
  ReadOptional(j, "isDevelop", data.isDevelop);
  ReadOptional(j, "soundEventSettings", data.soundEventSettings);
}

// Only the list of references is read here; the assets behind it load later, in
// OnAllServiceInitializedAsync.
void from_json(const nlohmann::json& j, SoundEventPlayer& player) {
  ReadOptional(j, "soundEventSettingsList", player.soundEventSettingsList);
}

}  // namespace kiv
