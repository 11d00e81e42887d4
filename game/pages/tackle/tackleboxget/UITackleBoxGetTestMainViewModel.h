#pragma once
// UITackleBoxGetTestMainViewModel: the acquisition page's view model while the game runs
// offline: it takes the ids and the box count from the parameter and asks no server, so the
// cut scene plays without pictures or rarities.

#include "game/pages/tackle/tackleboxget/UITackleBoxGetMainViewModel.h"

namespace nerolu {

class UITackleBoxGetTestMainViewModel final : public UITackleBoxGetMainViewModel {
 public:
  plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token) override;
  plat::Task<> OnGetTackleBoxApiAsync(plat::CancellationToken token) override;
};

}  // namespace nerolu
