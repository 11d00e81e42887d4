/*
 * Stands in for the mint view model's server calls with fixed answers, so the page can be walked
 * through offline. Loading takes over only the left parent's id, the preview permits each pair,
 * and the mint yields two blank box records.
 */
#include "game/pages/tackle/mint/UITackleMintTestMainViewModel.h"

#include <utility>

#include "game/pages/tackle/params/PageParameterOf.h"
#include "game/pages/tackle/params/UITackleMintPageParameter.h"
#include "game/protocol/TackleBoxRecords.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"

namespace nerolu {

plat::Task<> UITackleMintTestMainViewModel::LoadAsync(std::string, std::any parameter, plat::CancellationToken) {
  if (const auto given = PageParameterOf<UITackleMintPageParameter>(parameter)) {
    IsSetLeftTackle = true;
    IsSetRightTackle = false;
    LeftTackleDetailInfoViewModel->TackleId = given->TackleId;
  } else {
    IsSetLeftTackle = false;
    IsSetRightTackle = false;
  }
  co_return;
}

plat::Task<> UITackleMintTestMainViewModel::OnPrepareMintingTackleBoxApiAsync(::nerolu::TackleId, ::nerolu::TackleId,
                                                                             plat::CancellationToken) {
  // Only the permission changes; the costs and the probability popup keep the values they had.
  IsEnableMint = true;
  // With nothing to await, this co_return is what makes the function a coroutine.
  co_return;
}

plat::Task<> UITackleMintTestMainViewModel::OnMintTackleBoxApiAsync(::nerolu::TackleId, ::nerolu::TackleId,
                                                                   plat::CancellationToken) {
  TackleBoxGetDisplayMode = UITackleBoxGetDisplayMode::OneTackleBox;
  TackleBoxList = {std::make_shared<TackleBox>(), std::make_shared<TackleBox>()};
  co_return;
}

}  // namespace nerolu
