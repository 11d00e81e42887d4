#pragma once
// UILandDetailTestMainViewModel: the land detail page's view model offline. It takes the
// land's id from the parameter and supplies nothing else: no land, no list, no frame modes.

#include "game/pages/shop/landdetail/UILandDetailMainViewModel.h"

namespace nerolu {

class UILandDetailTestMainViewModel final : public UILandDetailMainViewModel {
 public:
  plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token) override;
  plat::Task<> OnGetLandApiAsync(::nerolu::LandId, plat::CancellationToken) override { co_return; }
};

}  // namespace nerolu
