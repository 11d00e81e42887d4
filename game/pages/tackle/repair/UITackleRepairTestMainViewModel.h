#pragma once
// UITackleRepairTestMainViewModel: the tackle repair page's view model while the game runs
// offline. It asks no server and reads no file: the load only takes the target's id, the
// list stays empty, a preview always allows the repair with the target's and the
// material's whole hearts added up, and a commit reports those hearts.

#include "game/pages/tackle/repair/UITackleRepairMainViewModel.h"

namespace nerolu {

class UITackleRepairTestMainViewModel final : public UITackleRepairMainViewModel {
 public:
  plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token) override;
  plat::Task<> OnGetTacklesApiAsync(plat::CancellationToken token) override;
  plat::Task<> FilterTackleListData(plat::CancellationToken token) override;
  plat::Task<> OnGetDeckApiAsync(plat::CancellationToken token) override;
  plat::Task<> OnPrepareRepairingTackleApiAsync(TackleId tackleId, TackleId consumingTackleId,
                                                plat::CancellationToken token) override;
  plat::Task<> OnRepairTackleApiAsync(TackleId tackleId, TackleId consumingTackleId, plat::CancellationToken token) override;
};

}  // namespace nerolu
