/*
 * Answers the repair page's calls at once from values already in memory: a preview stores its sum
 * in RepairedTackleHp and the commit reads it from there, so the preview has to come first.
 */
#include "game/pages/tackle/repair/UITackleRepairTestMainViewModel.h"

#include <cmath>

#include "game/pages/tackle/params/PageParameterOf.h"
#include "game/pages/tackle/params/UITackleRepairPageParameter.h"
#include "game/ui/card/status/UITackleStatus.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/cutscene/UIRepairCutSceneViewModel.h"

namespace nerolu {
namespace {

// Counts whole hearts only, and 0 for a missing card or a card without a status. Cutting each card
// before adding matters: 12.7 and 5.9 give 12 + 5 = 17, not 18.
float TackleRepairOfflineWholeHp(const std::shared_ptr<UITackleDetailInfoViewModel>& card) {
  return card && card->TackleStatusViewModel ? std::trunc(card->TackleStatusViewModel->Hp) : 0.0f;
}

}  // namespace

plat::Task<> UITackleRepairTestMainViewModel::LoadAsync(std::string, std::any parameter, plat::CancellationToken) {
  // A parameter of another kind leaves the target's id as it was.
  if (const auto given = PageParameterOf<UITackleRepairPageParameter>(parameter))
    TargetTackleDetailInfoViewModel->TackleId = given->TackleId;
  co_return;
}

plat::Task<> UITackleRepairTestMainViewModel::OnGetTacklesApiAsync(plat::CancellationToken) { co_return; }
plat::Task<> UITackleRepairTestMainViewModel::FilterTackleListData(plat::CancellationToken) { co_return; }
plat::Task<> UITackleRepairTestMainViewModel::OnGetDeckApiAsync(plat::CancellationToken) { co_return; }

plat::Task<> UITackleRepairTestMainViewModel::OnPrepareRepairingTackleApiAsync(TackleId, TackleId consumingTackleId,
                                                                               plat::CancellationToken) {
  IsEnableRepair = true;
  RepairedTackleHp =
      TackleRepairOfflineWholeHp(TargetTackleDetailInfoViewModel) + TackleRepairOfflineWholeHp(MaterialTackleDetailInfoViewModel);
  // IsRepairReady compares this id with the chosen material, so without it an allowed preview
  // would still not count.
  PreviewedTackleId = std::move(consumingTackleId);
  co_return;
}

plat::Task<> UITackleRepairTestMainViewModel::OnRepairTackleApiAsync(TackleId, TackleId, plat::CancellationToken) {
  if (RepairCutSceneViewModel) RepairCutSceneViewModel->TackleHp = RepairedTackleHp;
  // The repaired card may have no status yet, so one is made before its hearts are written.
  if (!RepairedTackleDetailInfoViewModel->TackleStatusViewModel)
    RepairedTackleDetailInfoViewModel->TackleStatusViewModel = std::make_shared<UITackleStatusViewModel>();
  RepairedTackleDetailInfoViewModel->TackleStatusViewModel->Hp = RepairedTackleHp;
  co_return;
}

}  // namespace nerolu
