/*
 * Asks the game server for its dollar rates through RunWalletApiAsync and turns the UT rate's text
 * into a decimal, ending with no value at the first step that has nothing usable.
 */
#include "game/pages/wallet/WalletUsdRate.h"

#include <memory>

#include "game/pages/wallet/backup/WalletApiReplies.h"
#include "game/protocol/WalletOperations.h"
#include "platform/numeric/NumberParse.h"

namespace nerolu {

plat::Task<std::optional<plat::Decimal>> ReadUtUsdRateAsync(plat::CancellationToken cancel) {
  auto api = std::make_shared<GetUsdAutoRatesGraphQLApi>();
  plat::Task<bool> run = RunWalletApiAsync(api, cancel);
  const bool ok = co_await run;
  if (!ok) co_return std::nullopt;
  const auto& rates = api->GetResult()->usdAutoRates;
  // A reply may lack the rates as a whole or just the UT one; both are tested before the text is
  // dereferenced.
  if (!rates || !rates->ut) co_return std::nullopt;
  const auto rate = plat::TryParse<plat::Decimal>(*rates->ut, plat::NumberStyles::Any);
  if (!rate || !(*rate > plat::Decimal())) co_return std::nullopt;
  co_return rate;
}

}  // namespace nerolu
