/*
 * Turns event ids into sound on the SoundPlayer. A lookup finds the record, its clip is loaded if
 * needed, and the play then takes one of two paths: a one-shot is handed over and forgotten, while
 * other plays get an entry in the play map. Tracked plays wait out their delay, run as music or as
 * a repeating effect, and lose their entry at the end. Stops work by cancelling and removing
 * entries, so a coroutine that wakes up looks for its entry before going on. Several coroutines
 * copy the life token before waiting and test it before touching members again.
 */
#include "framework/presentation/sound/SoundEventPlayer.h"

#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/core/ease/ClampValue.h"
#include "framework/core/serialize/JsonField.h"
#include "framework/presentation/event/PresentationEventMap.h"
#include "framework/presentation/event/PresentationJson.h"
#include "platform/assets/SettingsRegistry.h"
#include "platform/async/Awaitables.h"

namespace kiv {

plat::Task<> SoundEventPlayer::OnAllServiceInitializedAsync(plat::CancellationToken cancelToken) {
  co_await LoadSettingsAsync(
      soundEventSettingsList, &SettingsData::soundEventSettings, &SoundEventSettingsData::soundEventName,
      [](SoundEventSettings&) {}, std::move(cancelToken));
}

bool SoundEventPlayer::IsOneShotSE(const SoundEventSettingsData& data) noexcept {
  // With an interval of 0.5, a count of 1 or -1 is a one-shot, while 0 repeats without end and 3
  // plays three times. With an interval of 0 the count is ignored and the effect sounds once. The
  // repeat loop in RunAsync therefore sees only a count of 0 or of 2 and more, with an interval
  // that is not 0.
  return data.type == TypeOptions::SE && (data.intervalTime == 0.0f || (data.playCount != 0 && data.playCount < 2));
}

plat::Task<> SoundEventPlayer::LoadEventAsync(SoundEventSettingsData& data, plat::CancellationToken token) {
  // A record holds at most one load, which matches the single release in UnloadRecord.
  if (data.LoadedClip) co_return;
  auto handle = co_await AddressableController::LoadAssetAsync<plat::AudioClip>(data.audioFile.AssetGUID(),
                                                                                std::move(token));
  if (handle.Status() != plat::AsyncOperationStatus::Succeeded || data.LoadedClip) {
    // A failed load leaves the record without a clip (the next play tries again); a
    // load that another play finished first gives its reference back.
    AddressableController::UnLoadAsset(handle.Untyped());
    co_return;
  }
  // Clip and load handle are set together, because UnloadRecord takes a present clip as the sign
  // that there is a load to give back.
  data.LoadedClip = handle.Result();
  data.LoadHandle = handle.Untyped();
}

void SoundEventPlayer::Erase(Handle handle) { Plays().erase(handle); }

plat::Task<> SoundEventPlayer::LoadAsync(std::int64_t eventId, plat::CancellationToken token) {
  SoundEventSettingsData* data = FindEvent(eventId);
  if (!data) co_return;
  // Holds the settings asset, and with it the record that `data` points into, until the load has
  // ended.
  const auto asset = AssetOf(data);
  co_await LoadEventAsync(*data, std::move(token));
}

void SoundEventPlayer::UnloadRecord(SoundEventSettingsData& data) {
  if (!data.LoadedClip) return;
  // Plays of the record end first, and whatever holds its clip stops.
  for (auto it = Plays().begin(); it != Plays().end();) {
    if (it->second.SoundEventSettingData == &data) {
      it->second.CancellationTokenSource->Cancel();
      // Erasing already yields the next entry, so only the other branch advances the iterator.
      it = Plays().erase(it);
    } else {
      ++it;
    }
  }
  if (auto player = Player()) player->StopUsersOf(data.LoadedClip);
  // The clip is cleared before the release, so the record no longer offers it and the next play
  // loads it again.
  data.LoadedClip.reset();
  AddressableController::UnLoadAsset(data.LoadHandle);
  data.LoadHandle = {};
}

void SoundEventPlayer::Unload(std::int64_t eventId) {
  if (SoundEventSettingsData* data = FindEvent(eventId)) UnloadRecord(*data);
}

void SoundEventPlayer::UnloadAll() {
  for (const auto& loaded : LoadedSettings()) {
    for (auto& data : loaded.Asset->eventList) UnloadRecord(data);
  }
}

plat::Task<> SoundEventPlayer::PlayOneShotAsync(std::shared_ptr<SoundEventSettings> asset,
                                                SoundEventSettingsData* data, plat::CancellationToken token) {
  (void)asset;  // keeps the record alive across the load
  // Copied into the coroutine before the wait, so that it can be tested afterwards without
  // touching the player.
  const plat::CancellationToken life = LifeToken();
  co_await LoadEventAsync(*data, std::move(token));
  if (life.IsCancellationRequested()) co_return;
  if (auto player = Player()) player->PlayOneShot(data->LoadedClip, data->volumeScale);
}

plat::Task<Handle> SoundEventPlayer::PlayAsync(std::int64_t eventId, plat::CancellationToken token) {
  // The token is passed as a copy because LinkedSource needs it again below.
  const AwaitedPlay play = co_await BeginAwaitedPlayAsync(eventId, token);
  SoundEventSettingsData* data = play.data;
  if (!data) co_return Handle::InvalidHandle;
  if (IsOneShotSE(*data)) {
    if (auto player = Player()) player->PlayOneShot(data->LoadedClip, data->volumeScale);
    co_return Handle::InvalidHandle;
  }
  Emplace(play.handle, PlayingSoundData{{eventId, nullptr}, data});
  auto linked = LinkedSource(play.handle, token, play.service);
  // The caller receives the handle only after this wait. Until then the play can be ended through
  // its event id, the general Stop or the token.
  co_await AwaitDelayAsync(play.handle, data->delay, linked);
  // forget: ends with the player's life token, which Dispose cancels; the record is held by value
  RunAsync(play.handle, play.asset, data, std::move(linked)).Forget();
  co_return play.handle;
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
  // The entry exists before the load and the delay begin, so the returned handle can already stop
  // the play during both.
  const Handle handle = Register(PlayingSoundData{{eventId, nullptr}, data});
  // forget: ends with the player's life token, which Dispose cancels; the record is held by value
  PlayImplAsync(handle, AssetOf(data), data, std::move(token), service).Forget();
  return handle;
}

plat::Task<> SoundEventPlayer::PlayImplAsync(Handle handle, std::shared_ptr<SoundEventSettings> asset,
                                             SoundEventSettingsData* data, plat::CancellationToken token,
                                             plat::CancellationToken service) {
  auto linked = co_await StartPlayAsync(handle, *data, data->delay, token, service);
  // Without a linked source the play does not go on, and nothing is put on a source.
  if (!linked) co_return;
  co_await RunAsync(handle, std::move(asset), data, std::move(linked));
}

plat::Task<> SoundEventPlayer::RunAsync(Handle handle, std::shared_ptr<SoundEventSettings> asset,
                                        SoundEventSettingsData* data,
                                        std::shared_ptr<plat::CancellationTokenSource> linked) {
  (void)asset;  // keeps the record alive while the play runs
  const plat::CancellationToken life = LifeToken();
  auto player = Player();
  if (!player) {
    Erase(handle);
    co_return;
  }
  // The fade callback holds the player weakly, so a running fade does not keep it alive by itself.
  const std::weak_ptr<SoundPlayer> weakPlayer = player;
  try {
    if (data->type == TypeOptions::BGM) {
      player->Play(data->LoadedClip);
      if (data->fadeTime > 0.0f) {
        // With a BgmVolume of 0.8 and a fadeTime of 2, the linear fade is at 0.4 after one second.
        // The steps use the setter that leaves BgmVolume alone, so the target volume is not
        // overwritten by the fade's own values.
        plat::Task<> fade = ClampValue::AddValueWidthEaseAsync(
            0.0f, player->BgmVolume, data->fadeTime, Ease::Linear,
            [weakPlayer](float v) {
              if (auto p = weakPlayer.lock()) p->SetVolumeBgmNoCache(v);
            },
            linked->Token());
        co_await fade;
      }
    } else {
      for (std::int32_t remaining = data->playCount;;) {
        player->PlayOneShot(data->LoadedClip, data->volumeScale);
        // A playCount of 3 plays with `remaining` at 3, 2 and 1 and then breaks, which gives three
        // plays and two waits. For a count of 0 the first test fails, so `remaining` is never
        // decremented and cannot overflow.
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
  // A cancelled wait or fade arrives here as well. If the caller's token was the cause, the entry
  // may still be in the map: an effect is then erased, while music keeps sounding and stays
  // tracked.
  if (life.IsCancellationRequested()) co_return;
  if (Plays().find(handle) == Plays().end()) co_return;  // a stop removed it
  if (data->type == TypeOptions::BGM) {
    // The music play stays while its clip is on the music source, so that Stop(handle)
    // and Stop(id) still stop it.
    co_await WatchClipAsync(handle, data->LoadedClip, true);
  } else {
    Erase(handle);
  }
}

plat::Task<> SoundEventPlayer::WatchClipAsync(Handle handle, std::shared_ptr<plat::AudioClip> clip, bool music) {
  const plat::CancellationToken life = LifeToken();
  const auto it = Plays().find(handle);
  if (it == Plays().end()) co_return;
  // The watch listens to the play's own token and not to the caller's, so cancelling the token
  // given to Play does not end the tracking of music that still sounds.
  const plat::CancellationToken own = it->second.CancellationTokenSource->Token();
  const std::weak_ptr<SoundPlayer> weakPlayer = Player();
  auto holds = [weakPlayer, clip, music] {
    auto p = weakPlayer.lock();
    // The null test matters because a source without a clip would compare equal to a null clip,
    // and the watch would wait on an empty source. With it, a play whose load failed loses its
    // entry at once.
    if (!p || !clip || !p->IsAlive()) return false;
    return (music ? p->BgmSource() : p->SeSource())->clip() == clip;
  };
  try {
    // The predicate refers to `holds` by reference, which is valid because both live in this
    // coroutine until the wait is over.
    auto wait = plat::WaitUntil([&holds] { return !holds(); }, plat::PlayerLoopTiming::Update, own);
    if (holds()) co_await wait;
  } catch (const plat::OperationCanceledException&) {
    co_return;  // stopped: the stop removed the entry, or the player ended
  }
  if (!life.IsCancellationRequested()) Erase(handle);
}

plat::Task<> SoundEventPlayer::PlaySeFromTimeAsync(std::int64_t eventId, float startTime,
                                                   plat::CancellationToken token) {
  EnsureServiceSource();
  const plat::CancellationToken life = LifeToken();
  std::vector<std::shared_ptr<SoundEventSettings>> assets;
  // The assets are copied because the settings list may change during a load. Each round looks its
  // asset up again in the current list and passes over one that has gone.
  for (const auto& loaded : LoadedSettings()) assets.push_back(loaded.Asset);
  for (const auto& asset : assets) {
    SoundEventSettingsData* data = nullptr;
    for (const auto& loaded : LoadedSettings()) {
      if (loaded.Asset != asset) continue;
      if (const auto it = loaded.EventDataMap.find(eventId); it != loaded.EventDataMap.end()) data = it->second;
    }
    if (!data) continue;
    co_await LoadEventAsync(*data, token);
    if (life.IsCancellationRequested()) co_return;
    // A music record with this id does not end the search, and the next asset is tried.
    if (data->type != TypeOptions::SE) continue;
    // Tracked while its clip is the effect source's own, so that Stop(id) cuts it.
    const Handle handle = Register(PlayingSoundData{{eventId, nullptr}, data});
    if (auto player = Player()) player->PlayOneShotFromTime(data->LoadedClip, startTime);
    // forget: ends with the player's life token and the play's own token; the clip is held by value
    WatchClipAsync(handle, data->LoadedClip, false).Forget();
    co_return;
  }
}

// Passing the clip makes the sound player stop only if that clip is still on the music source, so
// ending an older play does not cut music that has replaced it.
void SoundEventPlayer::StopBgm(const SoundEventSettingsData& data) {
  if (auto player = Player()) player->StopBgm(data.LoadedClip);
}

void SoundEventPlayer::Stop(Handle& handle) {
  // No entry means the play has already ended, and then no source is touched. For an effect,
  // removing the entry ends further repeats.
  if (const auto play = EndPlay(handle); play && play->SoundEventSettingData->type == TypeOptions::BGM) {
    StopBgm(*play->SoundEventSettingData);
  }
  handle = Handle::InvalidHandle;
}

void SoundEventPlayer::Stop(std::int64_t eventId) {
  EndPlays(eventId, [this](const PlayingSoundData& play) {
    if (play.SoundEventSettingData->type == TypeOptions::BGM) {
      StopBgm(*play.SoundEventSettingData);
    } else if (auto player = Player()) {
      // All effects share one source, so this also cuts those of other events. One-shots started
      // by Play have no entry, so an id alone does not find them.
      player->StopSe();
    }
  });
}

void SoundEventPlayer::Stop() {
  // Plays are ended before the source is cut, so that no pending repeat is left to sound
  // afterwards.
  EndServicePlays();
  if (auto player = Player()) player->StopSe();
}

void from_json(const nlohmann::json& j, SoundEventPlayer::SettingsData& data) {
  ReadEventSettingsEntry(j, data, "soundEventSettings", &SoundEventPlayer::SettingsData::soundEventSettings);
}

void from_json(const nlohmann::json& j, SoundEventPlayer& player) { ReadOptional(j, "soundEventSettingsList", player.soundEventSettingsList); }

}  // namespace kiv
