#pragma once
// Starting fishing games: the server's start preparation (startable or not with reasons,
// turbo availability, deck and energy), held until a game has been played or the deck
// changed; the turbo game, which the server plays and settles at once (allowed 30 s); and
// the end-of-game analytics event.

#include <memory>

#include "game/domain/common/DomainServiceBase.h"
#include "game/domain/common/Entities.h"
#include "game/protocol/FishingRecords.h"

namespace nerolu {

NEROLU_ENTITY(PrepareStartingGameEntity, PrepareStartingGameResult, PrepareStartingGameResult);
NEROLU_ENTITY(DoTurboGameEntity, GameFinishResult, DoTurboGameResult);

class GameInfoRepository {
 public:
  /// The per-request time-out of a turbo game, whatever the sender's usual one.
  static constexpr std::int32_t TurboGameTimeOutSec = 30;
  [[nodiscard]] plat::Task<std::shared_ptr<PrepareStartingGameApiResult>> PrepareStartingGameAsync(
      plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<DoTurboGameApiResult>> DoTurboGameAsync(plat::CancellationToken token) const;
};

class GameInfoDomain {
 public:
  [[nodiscard]] const ::nerolu::PrepareStartingGameEntity& PrepareStartingGameEntity() const noexcept {
    return prepareStartingGameEntity_;
  }
  [[nodiscard]] const ::nerolu::DoTurboGameEntity& DoTurboGameEntity() const noexcept { return doTurboGameEntity_; }
  plat::Task<> PrepareStartingGameAsync(plat::CancellationToken token);
  plat::Task<> DoTurboGameAsync(plat::CancellationToken token);

 private:
  ::nerolu::PrepareStartingGameEntity prepareStartingGameEntity_;
  ::nerolu::DoTurboGameEntity doTurboGameEntity_;
  GameInfoRepository gameInfoRepository_;
};

class GameInfoService : public DomainServiceBase {
 public:
  explicit GameInfoService(plat::di::IObjectResolver* lifetimeScope = nullptr) : DomainServiceBase(lifetimeScope) {}

  /// The held start preparation, or the server's after a call when none is held.
  [[nodiscard]] plat::Task<PrepareStartingGameEntity> PrepareStartingGameAsync(plat::CancellationToken token = {});
  void ClearPrepareStartingGameCache() noexcept { isPrepareStartingGameCached_ = false; }
  /// Plays a turbo game on the server (never cached).
  [[nodiscard]] plat::Task<DoTurboGameEntity> DoTurboGameAsync(plat::CancellationToken token = {});
  /// Sends "FishingEnd" for the finished game: play seconds, spent energy (the server's
  /// text), caught and missed counts (every hit result but SUCCESS counts as missed), and
  /// the first yield's amount. A result without a hit list sends nothing.
  static void SendInGameResultAnalytics(const FinishGameApiResult& result);

  [[nodiscard]] const std::shared_ptr<GameInfoDomain>& Domain() const noexcept { return gameInfoDomain_; }
  [[nodiscard]] bool IsPrepareStartingGameCached() const noexcept { return isPrepareStartingGameCached_; }

 private:
  std::shared_ptr<GameInfoDomain> gameInfoDomain_ = std::make_shared<GameInfoDomain>();
  bool isPrepareStartingGameCached_ = false;
};

}  // namespace nerolu
