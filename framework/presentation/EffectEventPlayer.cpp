#include "framework/presentation/EffectEventPlayer.h"

#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"
#include "framework/presentation/PresentationEventMap.h"
#include "platform/assets/SettingsRegistry.h"
#include "platform/async/Awaitables.h"

namespace kiv {

bool EffectEventPlayer::ShownEffect::IsHeld() const {
  const auto shown = effect.lock();
  return shown && shown->plat::Object::IsAlive() && !shown->IsInPool() && shown->TakeCount() == take;
}

EffectEventPlayer::EffectEventPlayer() { playingEffectDataMap_.reserve(128); }

EffectEventPlayer::EffectEventPlayer(const EffectEventPlayer& other)
    : plat::Cloneable<EffectEventPlayer, ServiceMonoBehaviourBase>(other),
      effectEventSettingsList(other.effectEventSettingsList) {
  playingEffectDataMap_.reserve(128);
}

EffectEventPlayer::~EffectEventPlayer() { lifeSource_->Cancel(); }

std::shared_ptr<EffectPlayer> EffectEventPlayer::Player() {
  auto player = effectPlayer_.lock();
  if (!player && IsAlive() && gameObjectOrNull()) {
    player = gameObject().GetComponent<EffectPlayer>();
    effectPlayer_ = player;
  }
  return player && player->IsAlive() ? player : nullptr;
}

plat::Task<> EffectEventPlayer::OnAllServiceInitializedAsync(plat::CancellationToken cancelToken) {
  const plat::CancellationToken life = lifeSource_->Token();
  for (const SettingsData& entry : effectEventSettingsList) {
    if (entry.isDevelop || entry.effectEventSettings.AssetGUID().empty()) continue;
    auto handle = co_await AddressableController::LoadAssetAsync<EffectEventSettings>(
        entry.effectEventSettings.AssetGUID(), cancelToken);
    if (life.IsCancellationRequested()) co_return;
    std::shared_ptr<EffectEventSettings> asset = handle.Result();
    if (asset->isDisable) continue;  // its handle stays loaded
    LoadedEffectEventSettingData loaded{asset, {}, handle.Untyped()};
    for (auto& data : asset->eventList) data.AddressHash = Kiv::H(data.effectAssetRef.AssetGUID());
    loaded.EventDataMap =
        BuildEventDataMap(asset->eventList, [](const EffectEventSettingsData& d) -> const std::string& {
          return d.effectEventName;
        });
    loadedEffectEventSettingsList_.push_back(std::move(loaded));
  }
}

void EffectEventPlayer::EndAll() {
  lifeSource_->Cancel();
  if (serviceCancellationTokenSource_) serviceCancellationTokenSource_->Cancel();
  serviceCancellationTokenSource_.reset();
}

void EffectEventPlayer::Dispose() {
  for (const auto& loaded : loadedEffectEventSettingsList_) AddressableController::UnLoadAsset(loaded.LoadHandle);
  loadedEffectEventSettingsList_.clear();
  EndAll();
  playingEffectDataMap_.clear();
  ServiceMonoBehaviourBase::Dispose();
}

void EffectEventPlayer::OnDestroy() { EndAll(); }

EffectEventSettingsData* EffectEventPlayer::FindEvent(std::int64_t eventId) const {
  for (const auto& loaded : loadedEffectEventSettingsList_) {
    if (const auto it = loaded.EventDataMap.find(eventId); it != loaded.EventDataMap.end()) return it->second;
  }
  return nullptr;
}

std::shared_ptr<EffectEventSettings> EffectEventPlayer::AssetOf(const EffectEventSettingsData* data) const {
  for (const auto& loaded : loadedEffectEventSettingsList_) {
    const auto& list = loaded.Asset->eventList;
    if (!list.empty() && data >= list.data() && data < list.data() + list.size()) return loaded.Asset;
  }
  return nullptr;
}

plat::CancellationToken EffectEventPlayer::EnsureServiceSource() {
  if (!serviceCancellationTokenSource_) serviceCancellationTokenSource_ = std::make_shared<plat::CancellationTokenSource>();
  return serviceCancellationTokenSource_->Token();
}

bool EffectEventPlayer::NeedsLoad(const EffectEventSettingsData& data) {
  if (!data.IsLoading) return true;
  const auto player = Player();
  return player && !player->HasPool(data.AddressHash);
}

plat::Task<> EffectEventPlayer::LoadTemplateAsync(EffectEventSettingsData& data, plat::CancellationToken token) {
  const auto player = Player();
  if (!player) throw std::logic_error("EffectEventPlayer has no EffectPlayer");
  co_await player->LoadEffectTemplateAsync(data.effectAssetRef.AssetGUID(), data.createPoolInstanceNum, data.isOnSite,
                                           std::move(token));
  data.IsLoading = true;
}

plat::Task<> EffectEventPlayer::LoadAsync(std::int64_t eventId, plat::CancellationToken token) {
  EffectEventSettingsData* data = FindEvent(eventId);
  if (!data || data->IsLoading) co_return;
  const auto asset = AssetOf(data);  // keeps the record alive across the load
  co_await LoadTemplateAsync(*data, std::move(token));
}

Handle EffectEventPlayer::Register(std::int64_t eventId) {
  const Handle handle = ++handleSource_;
  auto own = std::make_shared<plat::CancellationTokenSource>(
      plat::CancellationTokenSource::CreateLinkedTokenSource({lifeSource_->Token()}));
  playingEffectDataMap_.emplace(handle, PlayingEffectData{eventId, {}, std::move(own)});
  return handle;
}

Handle EffectEventPlayer::Play(std::int64_t eventId, const glm::vec3& position, const char* soringLayerName,
                               std::int64_t offsetId, float offsetScale, plat::CancellationToken token) {
  const plat::CancellationToken service = EnsureServiceSource();
  EffectEventSettingsData* data = FindEvent(eventId);
  if (!data) return Handle::InvalidHandle;
  const Handle handle = Register(eventId);
  PlayArgs args{position, soringLayerName ? std::optional<std::string>(soringLayerName) : std::nullopt, offsetId,
                offsetScale};
  // forget: ends with the player's life token, which Dispose cancels; the record is held by value
  PlayDetachedAsync(handle, AssetOf(data), data, std::move(args), std::move(token), service).Forget();
  return handle;
}

plat::Task<> EffectEventPlayer::PlayDetachedAsync(Handle handle, std::shared_ptr<EffectEventSettings> asset,
                                                  EffectEventSettingsData* data, PlayArgs args,
                                                  plat::CancellationToken token, plat::CancellationToken service) {
  const plat::CancellationToken life = lifeSource_->Token();
  std::shared_ptr<plat::CancellationTokenSource> linked;
  std::exception_ptr failure;
  bool ended = false;
  try {
    if (NeedsLoad(*data)) co_await LoadTemplateAsync(*data, token);
    if (life.IsCancellationRequested()) co_return;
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
    if (!HoldsEffects(handle)) playingEffectDataMap_.erase(handle);
    if (failure) std::rethrow_exception(failure);
    co_return;
  }
  co_await ShowsAsync(handle, std::move(asset), data, std::move(args), std::move(linked));
}

plat::Task<Handle> EffectEventPlayer::PlayAsync(std::int64_t eventId, glm::vec3 position,
                                                std::optional<std::string> soringLayerName, std::int64_t offsetId,
                                                float offsetScale, plat::CancellationToken token) {
  const plat::CancellationToken service = EnsureServiceSource();
  EffectEventSettingsData* data = FindEvent(eventId);
  if (!data) co_return Handle::InvalidHandle;
  const auto asset = AssetOf(data);
  const plat::CancellationToken life = lifeSource_->Token();
  const Handle handle = ++handleSource_;
  if (NeedsLoad(*data)) co_await LoadTemplateAsync(*data, token);
  if (life.IsCancellationRequested()) throw plat::OperationCanceledException();
  auto own = std::make_shared<plat::CancellationTokenSource>(
      plat::CancellationTokenSource::CreateLinkedTokenSource({life}));
  auto linked = std::make_shared<plat::CancellationTokenSource>(
      plat::CancellationTokenSource::CreateLinkedTokenSource({own->Token(), token, service}));
  playingEffectDataMap_.emplace(handle, PlayingEffectData{eventId, {}, std::move(own)});
  if (data->delay > 0.0f) {
    std::exception_ptr failure;
    try {
      auto wait = plat::Delay(data->delay, linked->Token());
      co_await wait;
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) {
      if (!life.IsCancellationRequested()) playingEffectDataMap_.erase(handle);
      std::rethrow_exception(failure);
    }
  }
  ShowsAsync(handle, asset, data, PlayArgs{position, std::move(soringLayerName), offsetId, offsetScale},
             std::move(linked))
      .Forget();  // forget: ends with the player's life token, which Dispose cancels; the record is held by value
  co_return handle;
}

plat::Task<> EffectEventPlayer::ShowsAsync(Handle handle, std::shared_ptr<EffectEventSettings> asset,
                                           EffectEventSettingsData* data, PlayArgs args,
                                           std::shared_ptr<plat::CancellationTokenSource> linked) {
  (void)asset;  // keeps the event's record alive while the play runs
  const plat::CancellationToken life = lifeSource_->Token();
  try {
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
  if (life.IsCancellationRequested()) co_return;
  // The play has ended: it leaves the map once none of its effects is out any more.
  const auto it = playingEffectDataMap_.find(handle);
  if (it == playingEffectDataMap_.end()) co_return;
  const plat::CancellationToken own = it->second.CancellationTokenSource->Token();
  bool stopped = false;
  try {
    auto wait = plat::WaitUntil([this, handle] { return !HoldsEffects(handle); }, plat::PlayerLoopTiming::Update, own);
    if (HoldsEffects(handle)) co_await wait;
  } catch (const plat::OperationCanceledException&) {
    stopped = true;  // a stop removed the entry itself, or the player ended
  }
  if (!stopped && !life.IsCancellationRequested()) playingEffectDataMap_.erase(handle);
}

bool EffectEventPlayer::HoldsEffects(Handle handle) const {
  const auto it = playingEffectDataMap_.find(handle);
  if (it == playingEffectDataMap_.end()) return false;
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
  const auto it = playingEffectDataMap_.find(handle);
  if (it == playingEffectDataMap_.end()) return;
  auto& list = it->second.PlayEffectList;
  std::erase_if(list, [](const ShownEffect& shown) { return !shown.IsHeld(); });
  list.push_back(ShownEffect{effect, effect->TakeCount()});
}

void EffectEventPlayer::ReleaseHeld(PlayingEffectData& play) {
  for (const auto& shown : play.PlayEffectList) {
    if (shown.IsHeld()) shown.effect.lock()->Release();
  }
  play.PlayEffectList.clear();
}

void EffectEventPlayer::Stop(Handle& handle) {
  if (!handle.IsValid()) return;
  if (const auto it = playingEffectDataMap_.find(handle); it != playingEffectDataMap_.end()) {
    PlayingEffectData play = std::move(it->second);
    playingEffectDataMap_.erase(it);
    play.CancellationTokenSource->Cancel();
    ReleaseHeld(play);
  }
  handle = Handle::InvalidHandle;
}

void EffectEventPlayer::Stop(std::int64_t eventId) {
  std::vector<PlayingEffectData> stopped;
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
    ReleaseHeld(play);
  }
}

void EffectEventPlayer::Stop() {
  if (serviceCancellationTokenSource_) serviceCancellationTokenSource_->Cancel();
  serviceCancellationTokenSource_.reset();
}

void from_json(const nlohmann::json& j, EffectEventPlayer::SettingsData& data) {
  ReadOptional(j, "isDevelop", data.isDevelop);
  ReadOptional(j, "effectEventSettings", data.effectEventSettings);
}

void from_json(const nlohmann::json& j, EffectEventPlayer& player) {
  ReadOptional(j, "effectEventSettingsList", player.effectEventSettingsList);
}

}  // namespace kiv
