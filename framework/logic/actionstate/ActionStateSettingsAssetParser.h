#pragma once
// ActionStateSettingsAssetParser: the parser of action-state settings assets. It
// merges a definition over its chain of parents into ActionStatePlayerData and keeps
// one result per unique id until the page lifetime ends. Main thread only; a parse
// never waits, so the whole parse completes within the call.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "framework/core/event/CommonParameter.h"
#include "framework/core/util/Handle.h"
#include "framework/core/service/IService.h"
#include "framework/logic/actionstate/ActionStateSettings.h"
#include "framework/logic/actionstate/IActionStateDataParser.h"
#include "platform/di/Container.h"

namespace kiv {

class ActionStateSettingsAssetParser : public IActionStateDataParser,
                                       public IDisposeObject,
                                       public ILifeTimeObject,
                                       public plat::IDisposable {
 public:
  ActionStateSettingsAssetParser();

  /// Subscribes to the ends of lifetimes (the parser must be held by a shared pointer).
  void Initialize() override;
  /// `srcData` must hold a non-null std::shared_ptr<ActionStateSettings> (otherwise
  /// std::bad_any_cast or std::invalid_argument, and nothing is cached for the id).
  /// Returns the cached result of Kiv::H(uniqId) unless `isForceParse`; a new parse
  /// replaces the cached one.
  [[nodiscard]] plat::Task<std::shared_ptr<ActionStatePlayerData>> ParseAsync(
      std::any srcData, std::string uniqId, std::string filePath, bool isForceParse,
      plat::CancellationToken cancelToken) override;
  /// Empties the cache at the end of the page lifetime; ignores other events.
  void OnLifeTimeEnd(const CommonParameter& eventParameter);

  /// Merges `settings` (its parents first) into `data`. Throws std::invalid_argument
  /// for a cyclic chain of parents.
  static void Merge(const ActionStateSettings& settings, ActionStatePlayerData& data);

  [[nodiscard]] std::shared_ptr<ILifeTimeHandle> CurrentLifeTime() const override { return currentLifeTime_; }
  void SetCurrentLifeTime(std::shared_ptr<ILifeTimeHandle> lifeTime) override {
    currentLifeTime_ = std::move(lifeTime);
  }
  [[nodiscard]] bool IsDisposed() const noexcept final { return isDisposed_; }
  void SetIsDisposed(bool value) noexcept final {
    isDisposed_ = value;
    MirrorDisposed(value);
  }
  /// Does nothing.
  void Dispose() override {}

  /// The number of cached results.
  [[nodiscard]] std::size_t CacheCount() const noexcept { return cache_.size(); }

 private:
  static void MergeChain(const ActionStateSettings& settings, ActionStatePlayerData& data,
                         std::unordered_set<const ActionStateSettings*>& chain);

  std::unordered_map<std::int64_t, std::shared_ptr<ActionStatePlayerData>> cache_;
  std::shared_ptr<ILifeTimeHandle> currentLifeTime_;
  bool isDisposed_ = StartMirroringDisposed();
  Handle subscription_ = Handle::InvalidHandle;
  OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

}  // namespace kiv
