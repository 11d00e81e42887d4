/*
 * Answers the slots of the market view model with no service, wallet or server call, so the page
 * can run its usual flow offline. The fetches finish at once, and a payment comes back as an error
 * text.
 */
#include "game/pages/shop/market/UIMarketTestMainViewModel.h"

namespace nerolu {

plat::Task<> UIMarketTestMainViewModel::LoadAsync(std::string, std::any, plat::CancellationToken) { co_return; }
plat::Task<> UIMarketTestMainViewModel::OnGetTackleApiAsync(std::string, plat::CancellationToken) { co_return; }
plat::Task<> UIMarketTestMainViewModel::OnGetTackleBoxApiAsync(std::string, plat::CancellationToken) { co_return; }
plat::Task<> UIMarketTestMainViewModel::OnGetOtherItemApiAsync(std::string, plat::CancellationToken) { co_return; }
plat::Task<> UIMarketTestMainViewModel::OnGetHeaderInfoApiAsync(plat::CancellationToken) { co_return; }

plat::Task<std::string> UIMarketTestMainViewModel::OnBuyMarketItemOnChainPayApiAsync(::nerolu::PayRequest,
                                                                                     plat::CancellationToken) {
  // The pending payment is dropped as it is online, so callers find the same state after a
  // refusal.
  PayRequest.reset();
  co_return std::string(OfflinePayError);
}

}  // namespace nerolu
