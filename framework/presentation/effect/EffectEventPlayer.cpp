/*
 * Turns a named effect event into effects taken from EffectPlayer's pools. Play and PlayAsync both
 * end up in ShowsAsync, which shows the effects one by one and then waits until they are back in
 * their pools before it drops the play. The shared state is the play map: its entry holds the
 * play's cancellation source and a record of the effects shown. Code that resumes after a wait
 * looks the entry up again by handle, because a stop may have removed it meanwhile.
 */
#include "framework/presentation/effect/EffectEventPlayer.h"

#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"
#include "framework/presentation/event/PresentationEventMap.h"
#include "framework/presentation/event/PresentationJson.h"
#include "platform/assets/SettingsRegistry.h"
#include "platform/async/Awaitables.h"

namespace kiv {

bool PlayingEffectData::ShownEffect::IsHeld() const {
  const auto shown = effect.lock();
  // An effect object is reused, so the pointer alone does not prove ownership: if this play took
  // it at count 3 and another play takes it later, the count is 4 and this record no longer holds.
  // The qualified IsAlive asks whether the object exists, not whether particles are running.
  return shown && shown->plat::Object::IsAlive() && !shown->IsInPool() && shown->TakeCount() == take;
}

plat::Task<> EffectEventPlayer::OnAllServiceInitializedAsync(plat::CancellationToken cancelToken) {
  co_await LoadSettingsAsync(
      effectEventSettingsList, &SettingsData::effectEventSettings, &EffectEventSettingsData::effectEventName,
      [](EffectEventSettings& asset) {
        // The hash is the key under which the pool is looked up and played, so it is worked out
        // for each event as its asset is loaded.
        for (auto& data : asset.eventList) data.AddressHash = Kiv::H(data.effectAssetRef.AssetGUID());
      },
      std::move(cancelToken));
}

bool EffectEventPlayer::NeedsLoad(const EffectEventSettingsData& data) {
  // IsLoading is set once a load has finished, so false means the template was not loaded yet.
  // When it is true, the pool may still have gone, which calls for another load.
  if (!data.IsLoading) return true;
  const auto player = Player();
  return player && !player->HasPool(data.AddressHash);
}

plat::Task<> EffectEventPlayer::LoadTemplateAsync(EffectEventSettingsData& data, plat::CancellationToken token) {
  const auto player = Player();
  if (!player) throw std::logic_error("EffectEventPlayer has no EffectPlayer");
  co_await player->LoadEffectTemplateAsync(data.effectAssetRef.AssetGUID(), data.createPoolInstanceNum, data.isOnSite,
                                           std::move(token));
  // Set only after the await returns, so a failed or cancelled load leaves it false and the next
  // request tries again.
  data.IsLoading = true;
}

plat::Task<> EffectEventPlayer::LoadEventAsync(EffectEventSettingsData& data, plat::CancellationToken token) {
  if (NeedsLoad(data)) co_await LoadTemplateAsync(data, std::move(token));
}

plat::Task<> EffectEventPlayer::LoadAsync(std::int64_t eventId, plat::CancellationToken token) {
  EffectEventSettingsData* data = FindEvent(eventId);
  if (!data || data->IsLoading) co_return;
  const auto asset = AssetOf(data);  // keeps the record alive across the load
  co_await LoadTemplateAsync(*data, std::move(token));
}

Handle EffectEventPlayer::Play(std::int64_t eventId, const glm::vec3& position, const char* soringLayerName,
                               std::int64_t offsetId, float offsetScale, plat::CancellationToken token) {
  const plat::CancellationToken service = EnsureServiceSource();
  EffectEventSettingsData* data = FindEvent(eventId);
  if (!data) return Handle::InvalidHandle;
  // Registered before the coroutine starts, because the play is looked up by this handle from then
  // on.
  const Handle handle = Register(PlayingEffectData{{eventId, nullptr}, {}});
  // The layer name is copied into a string, since the caller's pointer may be gone by the time a
  // delayed show uses it.
  PlayArgs args{position, soringLayerName ? std::optional<std::string>(soringLayerName) : std::nullopt, offsetId,
                offsetScale};
  // forget: ends with the player's life token, which Dispose cancels; the record is held by value
  PlayDetachedAsync(handle, AssetOf(data), data, std::move(args), std::move(token), service).Forget();
  return handle;
}

plat::Task<> EffectEventPlayer::PlayDetachedAsync(Handle handle, std::shared_ptr<EffectEventSettings> asset,
                                                  EffectEventSettingsData* data, PlayArgs args,
                                                  plat::CancellationToken token, plat::CancellationToken service) {
  auto linked = co_await StartPlayAsync(handle, *data, data->delay, token, service);
  // No linked source means the play is not to go on, so nothing is shown.
  if (!linked) co_return;
  co_await ShowsAsync(handle, std::move(asset), data, std::move(args), std::move(linked));
}

plat::Task<Handle> EffectEventPlayer::PlayAsync(std::int64_t eventId, glm::vec3 position,
                                                std::optional<std::string> soringLayerName, std::int64_t offsetId,
                                                float offsetScale, plat::CancellationToken token) {
  const AwaitedPlay play = co_await BeginAwaitedPlayAsync(eventId, token);
  if (!play.data) co_return Handle::InvalidHandle;
  Emplace(play.handle, PlayingEffectData{{eventId, nullptr}, {}});
  auto linked = LinkedSource(play.handle, token, play.service);
  // Awaited here so that a cancelled delay reaches the caller; the shows then run detached, and
  // the handle comes back without waiting for the repeats.
  co_await AwaitDelayAsync(play.handle, play.data->delay, linked);
  ShowsAsync(play.handle, play.asset, play.data, PlayArgs{position, std::move(soringLayerName), offsetId, offsetScale},
             std::move(linked))
      .Forget();  // forget: ends with the player's life token, which Dispose cancels; the record is held by value
  co_return play.handle;
}

plat::Task<> EffectEventPlayer::ShowsAsync(Handle handle, std::shared_ptr<EffectEventSettings> asset,
                                           EffectEventSettingsData* data, PlayArgs args,
                                           std::shared_ptr<plat::CancellationTokenSource> linked) {
  (void)asset;  // keeps the event's record alive while the play runs
  // Held as a local copy so that it can be tested after a wait before any member is touched, as
  // the player may have ended by then.
  const plat::CancellationToken life = LifeToken();
  try {
    // With playCount 3 and intervalTime 0.5, effects appear at 0, 0.5 and 1.0 seconds, and the
    // loop breaks without a last wait. A playCount of 0 repeats until cancelled. An interval of 0
    // would repeat without a pause, so it falls to the single show below.
    if (data->type == EffectEventType::Loop && data->intervalTime != 0.0f &&
        (data->playCount == 0 || data->playCount > 1)) {
      for (std::int32_t shown = 1;; ++shown) {
        ShowOne(handle, *data, args);
        if (data->playCount != 0 && shown >= data->playCount) break;
        auto wait = plat::Delay(data->intervalTime, linked->Token());
        co_await wait;
        if (life.IsCancellationRequested()) co_return;
      }
    } else {
      ShowOne(handle, *data, args);
    }
  } catch (const plat::OperationCanceledException&) {
  }
  // A cancelled interval also arrives here: the series is over, but effects already shown may
  // still be out, so the entry is not dropped yet.
  if (life.IsCancellationRequested()) co_return;
  // The play has ended: it leaves the map once none of its effects is out any more.
  const auto it = Plays().find(handle);
  if (it == Plays().end()) co_return;
  // The play's own token, not the linked one: cancelling the caller's token ends the series but
  // must not cut short this wait for the shown effects.
  const plat::CancellationToken own = it->second.CancellationTokenSource->Token();
  bool stopped = false;
  try {
    auto wait = plat::WaitUntil([this, handle] { return !HoldsEffects(handle); }, plat::PlayerLoopTiming::Update, own);
    // Tested first so that a play with nothing out is erased at once instead of going through the
    // wait.
    if (HoldsEffects(handle)) co_await wait;
  } catch (const plat::OperationCanceledException&) {
    stopped = true;  // a stop removed the entry itself, or the player ended
  }
  if (!stopped && !life.IsCancellationRequested()) Plays().erase(handle);
}

bool EffectEventPlayer::HoldsEffects(Handle handle) const {
  const auto it = Plays().find(handle);
  // A missing entry counts as holding nothing, which also lets the wait in ShowsAsync finish.
  if (it == Plays().end()) return false;
  for (const auto& shown : it->second.PlayEffectList) {
    if (shown.IsHeld()) return true;
  }
  return false;
}

void EffectEventPlayer::ShowOne(Handle handle, const EffectEventSettingsData& data, const PlayArgs& args) {
  const auto player = Player();
  if (!player) return;
  auto effect = player->Play(data.AddressHash, args.position, args.layer ? args.layer->c_str() : nullptr,
                             args.offsetId, args.offsetScale);
  if (!effect) return;
  const auto it = Plays().find(handle);
  if (it == Plays().end()) return;
  auto& list = it->second.PlayEffectList;
  // Drops records of effects that have gone back, so the list of an endless loop does not grow
  // with each repeat.
  std::erase_if(list, [](const ShownEffect& shown) { return !shown.IsHeld(); });
  // The count is read after the take, so the record stands for this take and no later one.
  list.push_back(ShownEffect{effect, effect->TakeCount()});
}

void EffectEventPlayer::ReleaseHeld(PlayingEffectData& play) {
  for (const auto& shown : play.PlayEffectList) {
    // Effects that went back and were taken by another play fail IsHeld, so stopping this play
    // leaves them alone. IsHeld has just locked the pointer, so the second lock is not null here.
    if (shown.IsHeld()) shown.effect.lock()->Release();
  }
  play.PlayEffectList.clear();
}

void EffectEventPlayer::Stop(Handle& handle) {
  // EndPlay yields nothing for a handle without a play; the caller's handle is made invalid either
  // way.
  if (auto play = EndPlay(handle)) ReleaseHeld(*play);
  handle = Handle::InvalidHandle;
}

// ReleaseHeld is passed along to be applied to the plays ended, so their effects go back as in the
// stop by handle.
void EffectEventPlayer::Stop(std::int64_t eventId) { EndPlays(eventId, &EffectEventPlayer::ReleaseHeld); }

void EffectEventPlayer::Stop() { EndServicePlays(); }

void from_json(const nlohmann::json& j, EffectEventPlayer::SettingsData& data) {
  ReadEventSettingsEntry(j, data, "effectEventSettings", &EffectEventPlayer::SettingsData::effectEventSettings);
}

void from_json(const nlohmann::json& j, EffectEventPlayer& player) { ReadOptional(j, "effectEventSettingsList", player.effectEventSettingsList); }

}  // namespace kiv
