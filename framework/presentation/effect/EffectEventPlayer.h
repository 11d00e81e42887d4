#pragma once
// EffectEventPlayer: the framework service (a component of the root scene object) that
// loads the effect-event settings assets at start and plays named effect events, one
// effect or a repeating series after a delay, on top of EffectPlayer. Each play gets a
// Handle (the first is 0) by which it is stopped; a play leaves the play map once it
// has ended and none of the effects it showed is still out of its pool.
//
// Scene data: "effectEventSettingsList": [{"isDevelop": false, "effectEventSettings":
// "<asset id>"}]. The EffectPlayer is the one given with SetEffectPlayer, else the one
// on the same object. Delays and intervals are game (scaled) seconds. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "framework/core/util/Handle.h"
#include "framework/presentation/effect/EffectEventSettings.h"
#include "framework/presentation/effect/EffectPlayer.h"
#include "framework/presentation/event/EventPlayerBase.h"

namespace kiv {

/// A play of an effect event: the effects it showed, each with the pool take it belongs to.
struct PlayingEffectData : EventPlayData {
  struct ShownEffect {
    std::weak_ptr<Effect> effect;
    std::uint32_t take = 0;
    /// True while the effect is still out of its pool on this take.
    [[nodiscard]] bool IsHeld() const;
  };
  std::vector<ShownEffect> PlayEffectList;
};

class EffectEventPlayer
    : public plat::Cloneable<EffectEventPlayer, EventPlayerBase<EffectEventSettings, EffectEventSettingsData,
                                                                EffectPlayer, PlayingEffectData>> {
 public:
  /// Loads the settings assets in list order (entries with isDevelop and assets with
  /// isDisable skipped; a name given twice in one asset fails the start).
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken cancelToken) override;

  /// Makes the pool of the event's template unless it has one.
  [[nodiscard]] plat::Task<> LoadAsync(std::int64_t eventId, plat::CancellationToken token);
  /// Starts a play and returns its handle at once; invalid for an unknown event.
  Handle Play(std::int64_t eventId, const glm::vec3& position, const char* soringLayerName, std::int64_t offsetId,
              float offsetScale, plat::CancellationToken token);
  /// A play awaited to the end of its delay (the first effect shown); a cancelled or
  /// failed template load or delay fails the task.
  [[nodiscard]] plat::Task<Handle> PlayAsync(std::int64_t eventId, glm::vec3 position,
                                             std::optional<std::string> soringLayerName, std::int64_t offsetId,
                                             float offsetScale, plat::CancellationToken token);
  /// Ends the play and gives back the effects it still holds; `handle` becomes invalid.
  void Stop(Handle& handle);
  /// The same for every play of the event.
  void Stop(std::int64_t eventId);
  /// Ends every play requested so far; shown effects stay until released.
  void Stop();

  using ShownEffect = PlayingEffectData::ShownEffect;
  [[nodiscard]] const std::unordered_map<Handle, PlayingEffectData>& PlayingEffects() const noexcept {
    return Plays();
  }

  // --- scene data ---------------------------------------------------------------------------
  using SettingsData = EffectEventSettingsEntry;
  std::vector<SettingsData> effectEventSettingsList;
  /// The player to play on, in place of the one on the same object.
  void SetEffectPlayer(const std::shared_ptr<EffectPlayer>& player) { SetPlayer(player); }

 private:
  struct PlayArgs {
    glm::vec3 position;
    std::optional<std::string> layer;
    std::int64_t offsetId;
    float offsetScale;
  };
  /// Loads the template when the event has not, or when its pool has gone since.
  [[nodiscard]] bool NeedsLoad(const EffectEventSettingsData& data);
  plat::Task<> LoadTemplateAsync(EffectEventSettingsData& data, plat::CancellationToken token);
  /// The template, unless its pool is there.
  plat::Task<> LoadEventAsync(EffectEventSettingsData& data, plat::CancellationToken token) override;
  plat::Task<> PlayDetachedAsync(Handle handle, std::shared_ptr<EffectEventSettings> asset,
                                 EffectEventSettingsData* data, PlayArgs args, plat::CancellationToken token,
                                 plat::CancellationToken service);
  plat::Task<> ShowsAsync(Handle handle, std::shared_ptr<EffectEventSettings> asset, EffectEventSettingsData* data,
                          PlayArgs args, std::shared_ptr<plat::CancellationTokenSource> linked);
  void ShowOne(Handle handle, const EffectEventSettingsData& data, const PlayArgs& args);
  static void ReleaseHeld(PlayingEffectData& play);
  [[nodiscard]] bool HoldsEffects(Handle handle) const;
};

void from_json(const nlohmann::json& j, EffectEventPlayer::SettingsData& data);
void from_json(const nlohmann::json& j, EffectEventPlayer& player);

}  // namespace kiv
