/*
 * Fetches the start preparation of a fishing game, plays turbo games on the server and reports
 * finished games to analytics. The service asks the domain, the domain awaits the repository's
 * request and keeps the reply's record as an entity, and the service returns that entity. Only the
 * preparation has a cached flag; the analytics step is static and works from the result alone.
 */
#include "game/domain/game/GameInfo.h"

#include <utility>

#include "framework/data/graphql/GraphQLExtraData.h"
#include "game/domain/common/DomainAnalytics.h"
#include "game/domain/common/DomainCall.h"
#include "game/protocol/FishingOperations.h"
#include "game/protocol/ItemRecords.h"
#include "platform/numeric/NumberParse.h"

namespace nerolu {

plat::Task<std::shared_ptr<PrepareStartingGameApiResult>> GameInfoRepository::PrepareStartingGameAsync(
    plat::CancellationToken token) const {
  return RunOperation(std::make_shared<PrepareStartingGameGraphQLApi>(), "PrepareStartingGameGraphQLApi", std::move(token));
}

plat::Task<std::shared_ptr<DoTurboGameApiResult>> GameInfoRepository::DoTurboGameAsync(plat::CancellationToken token) const {
  auto api = std::make_shared<DoTurboGameGraphQLApi>();
  // The time-out travels with this one request as extra data, so it has to be set before the
  // operation is run; the start preparation sets none.
  auto extra = std::make_shared<kiv::GraphQLExtraData>();
  extra->TimeOutSecOverride = TurboGameTimeOutSec;
  api->SetExtraData(std::move(extra));
  return RunOperation(std::move(api), "DoTurboGameGraphQLApi", std::move(token));
}

plat::Task<> GameInfoDomain::PrepareStartingGameAsync(plat::CancellationToken token) {
  auto result = co_await gameInfoRepository_.PrepareStartingGameAsync(token);
  prepareStartingGameEntity_ = ::nerolu::PrepareStartingGameEntity(result->prepareStartingGame);
}

plat::Task<> GameInfoDomain::DoTurboGameAsync(plat::CancellationToken token) {
  auto result = co_await gameInfoRepository_.DoTurboGameAsync(token);
  doTurboGameEntity_ = ::nerolu::DoTurboGameEntity(result->doTurboGame);
}

plat::Task<PrepareStartingGameEntity> GameInfoService::PrepareStartingGameAsync(plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = gameInfoDomain_;
  // A held preparation is returned without a request until ClearPrepareStartingGameCache lowers
  // the flag. A failed load throws before the flag is raised, so the next call asks again.
  if (isPrepareStartingGameCached_) co_return domain->PrepareStartingGameEntity();
  co_await domain->PrepareStartingGameAsync(token);
  isPrepareStartingGameCached_ = true;
  co_return domain->PrepareStartingGameEntity();
}

plat::Task<DoTurboGameEntity> GameInfoService::DoTurboGameAsync(plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = gameInfoDomain_;
  co_await domain->DoTurboGameAsync(token);
  co_return domain->DoTurboGameEntity();
}

void GameInfoService::SendInGameResultAnalytics(const FinishGameApiResult& result) {
  const auto& game = result.finishGame;
  if (!game || !game->hits) return;
  // Three hits, one SUCCESS, one null and one with another result, give caught 1 and missed 2. An
  // empty hit list still sends the event, with both at 0.
  std::int32_t caught = 0;
  std::int32_t missed = 0;
  for (const auto& hit : *game->hits) {
    // A result outside the known names (a newer server's) counts as missed.
    if (hit && hit->resultValue() == EGameFinishResultHitResult::SUCCESS)
      ++caught;
    else
      ++missed;
  }
  // Only the first yield is reported, not a sum. No yields, a null first entry, a missing amount
  // or text that does not parse all give 0.
  float totalYield = 0;
  if (game->yields && !game->yields->empty()) {
    const auto& first = game->yields->front();
    if (first && first->amount) totalYield = plat::TryParse<float>(*first->amount).value_or(0.0F);
  }
  DomainAnalytics::SendEventCount("FishingEnd", {
                                                    {"cp_play_seconds", game->playSeconds},
                                                    {"cp_spend_energy", game->spentEnergyAmount.value_or("")},
                                                    {"cp_caught_zavo_count", caught},
                                                    {"cp_missed_zavo_count", missed},
                                                    {"cp_total_yield", totalYield},
                                                });
}

}  // namespace nerolu
