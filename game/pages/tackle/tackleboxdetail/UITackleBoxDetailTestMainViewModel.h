#pragma once
// UITackleBoxDetailTestMainViewModel: the tackle box detail page's view model offline: no
// box, the market on GT, an open that only marks the box opened, a listing preview that
// allows the typed price and a listing that only moves the labels' price. No service, no
// analytics.

#include "game/pages/tackle/tackleboxdetail/UITackleBoxDetailMainViewModel.h"

namespace nerolu {

class UITackleBoxDetailTestMainViewModel final : public UITackleBoxDetailMainViewModel {
 public:
  plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token) override;
  plat::Task<> OnGetTackleBoxApiAsync(::nerolu::TackleBoxId tackleBoxId) override;
  plat::Task<> OnOpenTackleBoxApiAsync(::nerolu::TackleBoxId tackleBoxId, plat::CancellationToken token) override;
  plat::Task<> OnGetMarketInfoApiAsync(plat::CancellationToken token) override;
  plat::Task<> OnPrepareListingTackleBoxApiAsync(::nerolu::TackleBoxId tackleBoxId, std::string price,
                                                 plat::CancellationToken token) override;
  plat::Task<> OnListTackleBoxApiAsync(::nerolu::TackleBoxId tackleBoxId, std::string price,
                                       plat::CancellationToken token) override;
  plat::Task<> OnCancelListingTackleBoxApiAsync(::nerolu::TackleBoxId tackleBoxId,
                                                plat::CancellationToken token) override;
};

}  // namespace nerolu
