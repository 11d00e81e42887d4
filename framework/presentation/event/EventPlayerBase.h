#pragma once
// EventPlayerBase: what the three event players (effects, sounds, vibrations) share, as a
// base of each: the settings assets loaded at start and the lookup of an event by the
// hash of its name, the player component it plays on, the framework-event subscription,
// and the map of running plays with their cancellation: every play has its own source,
// linked to the player's life, and runs under a linked source that the caller's token and
// the service source (ended by Stop()) also end.
//
// `Settings` is an EventSettingsBase of `Record`; `PlayData` an EventPlayData. A player
// loads what an event plays (LoadEventAsync) before the play starts. Main thread only.

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/core/event/EventParameter.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/service/ServiceBase.h"
#include "framework/core/util/Handle.h"
#include "framework/presentation/asset/AddressableController.h"
#include "framework/presentation/event/EventSettingsBase.h"
#include "framework/presentation/event/PresentationEventMap.h"
#include "platform/assets/AssetReference.h"
#include "platform/async/Awaitables.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

/// What every play of an event player holds: its event and its own cancellation.
struct EventPlayData {
  /// The hash of the event's name.
  std::int64_t EventHash = 0;
  std::shared_ptr<plat::CancellationTokenSource> CancellationTokenSource;
};

template <class Settings, class Record, class PlayerT, class PlayData>
class EventPlayerBase : public ServiceMonoBehaviourBase {
 public:
  /// A loaded settings asset, its events by name hash, and its load.
  struct LoadedSettingData {
    std::shared_ptr<Settings> Asset;
    std::unordered_map<std::int64_t, Record*> EventDataMap;
    AddressableController::UntypedHandle LoadHandle;
  };
  using PlayMap = std::unordered_map<Handle, PlayData>;

  ~EventPlayerBase() override { lifeSource_->Cancel(); }

  /// Gives back every settings asset, ends every play and the subscription, then the base
  /// disposal.
  void Dispose() override {
    for (const auto& loaded : loadedSettingsList_) AddressableController::UnLoadAsset(loaded.LoadHandle);
    loadedSettingsList_.clear();
    EndAll();
    plays_.clear();
    if (frameworkEventHandle_.IsValid()) {
      KivEvent::UnSubscribe(frameworkEventHandle_);
      frameworkEventHandle_.SetInvalid();
    }
    ServiceMonoBehaviourBase::Dispose();
  }

  /// The event's record in the first loaded asset that holds it; null when none does.
  [[nodiscard]] Record* FindEvent(std::int64_t eventId) const {
    for (const auto& loaded : loadedSettingsList_) {
      if (const auto it = loaded.EventDataMap.find(eventId); it != loaded.EventDataMap.end()) return it->second;
    }
    return nullptr;
  }
  [[nodiscard]] const std::vector<LoadedSettingData>& LoadedSettings() const noexcept { return loadedSettingsList_; }

 protected:
  EventPlayerBase() { plays_.reserve(128); }
  /// A copy takes nothing of the running state (plays, loads, sources).
  EventPlayerBase(const EventPlayerBase& other) : ServiceMonoBehaviourBase(other) { plays_.reserve(128); }

  void OnDestroy() override { EndAll(); }

  /// Loads the settings assets of `list` in order (entries with isDevelop or no asset id,
  /// and assets with isDisable, skipped; a skipped asset's handle stays loaded), keying
  /// each asset's events by the hash of `name`; a name given twice in one asset fails.
  /// `prepare` sees each asset before its events are keyed.
  template <class Entry, class Prepare>
  plat::Task<> LoadSettingsAsync(const std::vector<Entry>& list, plat::AssetReferenceT<Settings> Entry::*reference,
                                 std::string Record::*name, Prepare prepare, plat::CancellationToken token) {
    const plat::CancellationToken life = lifeSource_->Token();
    for (const Entry& entry : list) {
      const plat::AssetReferenceT<Settings>& asset = entry.*reference;
      if (entry.isDevelop || asset.AssetGUID().empty()) continue;
      auto handle = co_await AddressableController::LoadAssetAsync<Settings>(asset.AssetGUID(), token);
      if (life.IsCancellationRequested()) co_return;
      std::shared_ptr<Settings> settings = handle.Result();
      if (settings->isDisable) continue;
      LoadedSettingData loaded{settings, {}, handle.Untyped()};
      prepare(*settings);
      loaded.EventDataMap =
          BuildEventDataMap(settings->eventList, [name](const Record& r) -> const std::string& { return r.*name; });
      loadedSettingsList_.push_back(std::move(loaded));
    }
  }

  /// Subscribes OnKivFrameworkEvent to the framework's events until disposal.
  void SubscribeFrameworkEvents() {
    frameworkEventHandle_ = KivEvent::Subscribe(
        this, KivEvent::Handler([this](const EventParameter& ep) { OnKivFrameworkEvent(ep); }),
        KivFrameworkEvent::EventAtt);
  }
  /// A framework event, once subscribed; the base ignores it.
  virtual void OnKivFrameworkEvent(const EventParameter& /*ep*/) {}

  /// The player given with SetPlayer, else the one on the same object; null when gone.
  [[nodiscard]] std::shared_ptr<PlayerT> Player() {
    auto player = player_.lock();
    if (!player && IsAlive() && gameObjectOrNull()) {
      player = gameObject().template GetComponent<PlayerT>();
      player_ = player;
    }
    return player && player->IsAlive() ? player : nullptr;
  }
  void SetPlayer(const std::shared_ptr<PlayerT>& player) { player_ = player; }

  /// The loaded asset whose event list holds `data` (kept alive across a play).
  [[nodiscard]] std::shared_ptr<Settings> AssetOf(const Record* data) const {
    for (const auto& loaded : loadedSettingsList_) {
      const auto& list = loaded.Asset->eventList;
      if (!list.empty() && data >= list.data() && data < list.data() + list.size()) return loaded.Asset;
    }
    return nullptr;
  }

  /// The token of the life of this player: cancelled by its end only.
  [[nodiscard]] plat::CancellationToken LifeToken() const { return lifeSource_->Token(); }
  /// The service source's token, making the source when Stop() has ended the last one.
  plat::CancellationToken EnsureServiceSource() {
    if (!serviceCancellationTokenSource_)
      serviceCancellationTokenSource_ = std::make_shared<plat::CancellationTokenSource>();
    return serviceCancellationTokenSource_->Token();
  }
  /// Ends every play started under the service source (the next play makes a new one).
  void EndServicePlays() {
    if (serviceCancellationTokenSource_) serviceCancellationTokenSource_->Cancel();
    serviceCancellationTokenSource_.reset();
  }

  /// The next play's handle (the first is 0).
  Handle NextHandle() { return ++handleSource_; }
  /// Enters `play` under `handle` with its own source, linked to the player's life.
  void Emplace(Handle handle, PlayData play) {
    play.CancellationTokenSource = std::make_shared<plat::CancellationTokenSource>(
        plat::CancellationTokenSource::CreateLinkedTokenSource({lifeSource_->Token()}));
    plays_.emplace(handle, std::move(play));
  }
  /// Emplace under the next handle.
  Handle Register(PlayData play) {
    const Handle handle = NextHandle();
    Emplace(handle, std::move(play));
    return handle;
  }
  /// The source a play runs under: its own, the caller's token and the service token; null
  /// when the play has left the map.
  [[nodiscard]] std::shared_ptr<plat::CancellationTokenSource> LinkedSource(Handle handle,
                                                                            const plat::CancellationToken& token,
                                                                            const plat::CancellationToken& service) {
    const auto it = plays_.find(handle);
    if (it == plays_.end()) return nullptr;
    return std::make_shared<plat::CancellationTokenSource>(plat::CancellationTokenSource::CreateLinkedTokenSource(
        {it->second.CancellationTokenSource->Token(), token, service}));
  }
  /// Takes the play out of the map and cancels it; nothing for an unknown handle.
  std::optional<PlayData> EndPlay(Handle handle) {
    if (!handle.IsValid()) return std::nullopt;
    const auto it = plays_.find(handle);
    if (it == plays_.end()) return std::nullopt;
    PlayData play = std::move(it->second);
    plays_.erase(it);
    play.CancellationTokenSource->Cancel();
    return play;
  }
  /// Takes every play of the event out of the map, then cancels each and hands it to
  /// `ended` in turn.
  template <class Ended>
  void EndPlays(std::int64_t eventId, Ended ended) {
    std::vector<PlayData> stopped;
    for (auto it = plays_.begin(); it != plays_.end();) {
      if (it->second.EventHash == eventId) {
        stopped.push_back(std::move(it->second));
        it = plays_.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& play : stopped) {
      play.CancellationTokenSource->Cancel();
      ended(play);
    }
  }

  /// What an event plays, loaded before a play of it starts; the base loads nothing.
  virtual plat::Task<> LoadEventAsync(Record& /*data*/, plat::CancellationToken /*token*/) { co_return; }

  /// The start of a play entered with Register: LoadEventAsync, then the event's delay
  /// under the play's linked source, which it gives. Null when the play ended meanwhile:
  /// stopped or cancelled (it leaves the map), or the player ended; a failure of the load
  /// or the delay leaves the map and is rethrown.
  plat::Task<std::shared_ptr<plat::CancellationTokenSource>> StartPlayAsync(Handle handle, Record& data, float delay,
                                                                            plat::CancellationToken token,
                                                                            plat::CancellationToken service) {
    const plat::CancellationToken life = lifeSource_->Token();
    std::shared_ptr<plat::CancellationTokenSource> linked;
    std::exception_ptr failure;
    bool ended = false;
    try {
      co_await LoadEventAsync(data, token);
      if (life.IsCancellationRequested()) co_return nullptr;
      linked = LinkedSource(handle, token, service);
      if (!linked) co_return nullptr;
      if (delay > 0.0f) {
        auto wait = plat::Delay(delay, linked->Token());
        co_await wait;
      }
    } catch (const plat::OperationCanceledException&) {
      ended = true;
    } catch (...) {
      failure = std::current_exception();
      ended = true;
    }
    if (life.IsCancellationRequested()) co_return nullptr;
    if (ended) {
      plays_.erase(handle);
      if (failure) std::rethrow_exception(failure);
      co_return nullptr;
    }
    co_return linked;
  }

  /// An awaited play of an event before it is entered: its record (null for an unknown
  /// event) with its asset, a handle kept for it, and the service token.
  struct AwaitedPlay {
    Record* data = nullptr;
    std::shared_ptr<Settings> asset;
    Handle handle = Handle::InvalidHandle;
    plat::CancellationToken service;
  };
  /// Finds the event and loads it (LoadEventAsync); the end of the player meanwhile fails
  /// the task with cancellation.
  plat::Task<AwaitedPlay> BeginAwaitedPlayAsync(std::int64_t eventId, plat::CancellationToken token) {
    AwaitedPlay play;
    play.service = EnsureServiceSource();
    play.data = FindEvent(eventId);
    if (!play.data) co_return play;
    play.asset = AssetOf(play.data);
    const plat::CancellationToken life = lifeSource_->Token();
    play.handle = NextHandle();
    co_await LoadEventAsync(*play.data, std::move(token));
    if (life.IsCancellationRequested()) throw plat::OperationCanceledException();
    co_return play;
  }
  /// An awaited play's delay under `linked`; a cancelled or failed delay takes the play out
  /// of the map (unless the player has ended) and fails the task.
  plat::Task<> AwaitDelayAsync(Handle handle, float delay, std::shared_ptr<plat::CancellationTokenSource> linked) {
    if (delay <= 0.0f) co_return;
    const plat::CancellationToken life = lifeSource_->Token();
    std::exception_ptr failure;
    try {
      auto wait = plat::Delay(delay, linked->Token());
      co_await wait;
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) {
      if (!life.IsCancellationRequested()) plays_.erase(handle);
      std::rethrow_exception(failure);
    }
  }

  [[nodiscard]] PlayMap& Plays() noexcept { return plays_; }
  [[nodiscard]] const PlayMap& Plays() const noexcept { return plays_; }

 private:
  void EndAll() {
    lifeSource_->Cancel();
    EndServicePlays();
  }

  std::weak_ptr<PlayerT> player_;
  std::vector<LoadedSettingData> loadedSettingsList_;
  Handle handleSource_ = Handle::InvalidHandle;
  PlayMap plays_;
  std::shared_ptr<plat::CancellationTokenSource> serviceCancellationTokenSource_;
  std::shared_ptr<plat::CancellationTokenSource> lifeSource_ = std::make_shared<plat::CancellationTokenSource>();
  Handle frameworkEventHandle_ = Handle::InvalidHandle;
};

}  // namespace kiv
