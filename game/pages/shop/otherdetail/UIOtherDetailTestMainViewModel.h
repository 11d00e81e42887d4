#pragma once
// UIOtherDetailTestMainViewModel: the other-item detail page's view model offline: no item,
// the market on UT, deck cell 1, a listing preview that allows the typed price and a
// listing that only moves the labels' price. No service, no analytics.

#include "game/pages/shop/otherdetail/UIOtherDetailMainViewModel.h"

namespace nerolu {

class UIOtherDetailTestMainViewModel final : public UIOtherDetailMainViewModel {
 public:
  plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token) override;
  plat::Task<> OnGetOtherItemApiAsync(std::string id, plat::CancellationToken token) override;
  plat::Task<> OnGetMarketInfoApiAsync(plat::CancellationToken token) override;
  plat::Task<> OnGetDeckApiAsync(plat::CancellationToken token) override;
  plat::Task<> OnPrepareListingItemApiAsync(ItemId id, std::string price, plat::CancellationToken token) override;
  plat::Task<> OnListItemApiAsync(ItemId id, std::string price, plat::CancellationToken token) override;
  plat::Task<> OnCancelListingItemApiAsync(ItemId id, plat::CancellationToken token) override;
};

}  // namespace nerolu
