#pragma once
// UIMarketTestMainViewModel: the market page's view model offline: no footer, header or
// site address is set, the fetches and the header refresh change nothing, and an on-chain
// payment is refused with an error text without reaching the wallet (an offline run sends
// no transaction).

#include <string>

#include "game/pages/shop/market/UIMarketMainViewModel.h"

namespace nerolu {

class UIMarketTestMainViewModel final : public UIMarketMainViewModel {
 public:
  /// The pay slot's answer offline.
  static constexpr const char* OfflinePayError = "On-chain payments are not available offline.";

  plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token) override;
  plat::Task<> OnGetTackleApiAsync(std::string id, plat::CancellationToken token) override;
  plat::Task<> OnGetTackleBoxApiAsync(std::string id, plat::CancellationToken token) override;
  plat::Task<> OnGetOtherItemApiAsync(std::string id, plat::CancellationToken token) override;
  plat::Task<> OnGetHeaderInfoApiAsync(plat::CancellationToken token) override;
  plat::Task<std::string> OnBuyMarketItemOnChainPayApiAsync(::nerolu::PayRequest request,
                                                            plat::CancellationToken token) override;
};

}  // namespace nerolu
