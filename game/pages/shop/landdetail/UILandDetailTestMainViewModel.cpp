/*
 * Offline load that copies the land's id from the parameter and finishes without looking up a
 * land.
 */
#include "game/pages/shop/landdetail/UILandDetailTestMainViewModel.h"

#include "game/app/pages/UIDetailPageParameters.h"

namespace nerolu {

plat::Task<> UILandDetailTestMainViewModel::LoadAsync(std::string, std::any parameter, plat::CancellationToken) {
  if (const auto given = LandDetailParameterOf(parameter)) LandId = given->LandId;
  co_return;
}

}  // namespace nerolu
