// The offline home view model's answers for the deck editor: an empty skill summary and
// a fixed land on every cell, so that the editor can be opened without a server.

#include "game/home/viewmodel/UIHomeTestMainViewModel.h"
#include "game/protocol/DeckRecords.h"
#include "game/ui/card/land/UILandDetailInfo.h"
#include "game/ui/controls/gauge/UICircleGauge.h"
#include "game/ui/frame/avatar/UIAvatarParts.h"

namespace nerolu {

std::shared_ptr<DeckSkillEffectSummary> UIHomeTestMainViewModel::GetDeckSkillEffectSummaryFromDeckApiCache(
    DeckPosition) const {
  return std::make_shared<DeckSkillEffectSummary>();
}

std::shared_ptr<UILandDetailInfoViewModel> UIHomeTestMainViewModel::GetLandDetailInfoFromDeckApiCache(
    DeckPosition) const {
  auto land = std::make_shared<UILandDetailInfoViewModel>();
  land->Title = "Pacific Ocean";
  land->IsOriginalOnCurrentEditDeckCell = true;
  land->IsEnableSelect = true;
  land->PlayerRatioViewModel = std::make_shared<UIPlayerRatioNumViewModel>();
  land->PlayerRatioViewModel->UsageRate = 101;
  land->PlayerRatioViewModel->Capacity = 1000;
  land->LandImageViewModel = std::make_shared<UILandImageViewModel>();
  land->LandImageViewModel->LandImageUrl = "Assets/Project/Runtime/Asset/Local/Common/Land/land_template/LandTex.png";
  land->LandImageViewModel->LandMaskImageUrl =
      "Assets/Project/Runtime/Asset/Local/Common/Land/land_template/LandTexMask_1.png";
  land->LandImageViewModel->IsExclamationEnabled = true;
  land->ZavoRateViewModel = std::make_shared<UICircleGaugeViewModel>();
  return land;
}

}  // namespace nerolu
